// The on-screen keyboard on the widget demo, as the Wi-Fi password page
// opens it: OK or START hands the text over and closes it, B closes it.
// Its action tells the length it was given, never the text.
#include "ime_window.h"
#include "menu_actions.h"
#include "text_ids.h"
#include "widget_pages.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class ConfirmAction : public Action {
public:
    ConfirmAction() : Action(MENU_KEYBOARD) {}
    int dowork(void* arg) override {
        printf("keyboard confirmed %zu\n", strlen(static_cast<const char*>(arg)));
        fflush(stdout);
        return EVENT_CLOSE_WINDOW;
    }
};

int openKeyboard(void*) {
    pushWindow(new ImeWindow(STRING_WIFI, new ConfirmAction(), STRING_CONNECT, ""));
    return -1;
}

Action* keyboardAction() { return new GeneralAction(-1, openKeyboard, nullptr, false); }
DemoPageRegistration sKeyboard("Keyboard window", 70, keyboardAction);

std::string describeKeyboard(ZorvisWindow* window) {
    auto* keyboard = dynamic_cast<ImeWindow*>(window);
    if (!keyboard) return "";
    const ImeWidget& w = keyboard->widget();
    return "keyboard key=" + std::to_string(w.selectedKeyId()) + " shift=" + std::to_string(w.shift() ? 1 : 0) +
           " symbol=" + std::to_string(w.symbol() ? 1 : 0) + " len=" + std::to_string(w.textLength());
}
DemoPageRegistration sKeyboardDescriber(describeKeyboard);

}  // namespace
