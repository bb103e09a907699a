/*
 * Hands the page factory functions that build the factory windows, so a window is made when it is
 * opened and not at registration.
 */
#include "factory_pages.h"

#include "device_serial.h"
#include "hardware_test_menu.h"
#include "joypad_test_window.h"
#include "key_test_window.h"
#include "page_factory.h"
#include "window_types.h"

namespace {

ListMenu* hardwareTestPage(MenuWindow*) {
    // Room for ten characters and the zero byte.
    char serial[11];
    formatDeviceSerial(readDeviceSerial(), serial);
    return new HardwareTestMenu(serial);
}

ZorvisWindow* joystickWindow(int, int) { return new JoypadTestWindow(); }

}  // namespace

ZorvisWindow* newIoTestWindow(int, int) { return new KeyTestWindow2(); }

void registerFactoryPages() {
    registerPage(MENU_HW_TEST, hardwareTestPage);
    registerWindow(MENU_JOYSTICK_TEST, joystickWindow);
}
