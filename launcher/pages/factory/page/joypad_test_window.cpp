/*
 * Shows both sticks live and leads the user through adjusting one of them. Two samplers, one per
 * pad port, are tied to the shared mCalibration, and each frame draws whatever step that object
 * has reached. Key A opens a pop-up whose choice comes back through SDL's event queue as a user
 * event, and it is that event which chooses the stick. Key B is handed to mCalibration, whose
 * answer decides whether the window closes. The samplers run from the end of the constructor to
 * the start of the destructor.
 */
#include "joypad_test_window.h"

#include <SDL2/SDL.h>

#include <string>

#include "key_test_rules.h"
#include "key_test_window.h"
#include "langutil.h"
#include "list_rows.h"
#include "popup_window.h"
#include "screenwrapper.h"
#include "serial_port.h"
#include "shared_files.h"
#include "skin.h"
#include "status_bar.h"
#include "text_draw.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_path.h"
#include "zorvik_action.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

namespace {

// Top edge of both pad pictures. drawStick measures the spots from it as well, so pads and spots
// move together when it changes.
constexpr int kLiveY = 210;
// The main loop's fast pace while the left half sends frames.
constexpr int kBoostMs = 3000;

// The stick choice: posts the chosen stick to the window and closes the pop-up.
class JoypadSelectAction : public Action {
public:
    explicit JoypadSelectAction(int stick) : Action(-1), mStick(stick) {}
    // The stick number itself travels in the event's pointer field, not an address, so there is
    // nothing to free and the action may be gone by the time the event is read.
    // JoypadTestWindow::eventHandling casts it back the same way.
    int dowork(void*) override {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_USEREVENT;
        event.user.code = EVENT_POPUP_RETURN_VALUE;
        event.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(mStick));
        SDL_PushEvent(&event);
        return EVENT_CLOSE_WINDOW;
    }

private:
    int mStick;
};

// A picture that is null counts as 0 wide, so the position sums in drawStick need no checks of
// their own.
int widthOf(ZorvikSurface* s) { return s ? s->getWidth() : 0; }
int heightOf(ZorvikSurface* s) { return s ? s->getHeight() : 0; }

void drawCentred(TTF_Font* font, SDL_Rect box, const char* text, SDL_Color colour) {
    DrawString(font, box, text, colour, ALIGN_CENTER, false);
}

}  // namespace

// mCalibration is declared before the samplers in the class and must stay so: they are constructed
// with it, and members are destroyed in reverse order. Only the left sampler gets a callback,
// which asks for the fast pace for another 3000 ms.
JoypadTestWindow::JoypadTestWindow()
    : ZorvisWindow(STRING_ADJUST_JOYSTICK, MENU_JOYSTICK_TEST),
      mCalibration(kLeftStickCalibration, kRightStickCalibration),
      mLeft(mCalibration, Stick::kLeft, kLeftPadPort, [] { touchBoostFps(kBoostMs); }),
      mRight(mCalibration, Stick::kRight, kRightPadPort) {
    mSpot = LoadZorvikSurface(gThemePath, "skin/joypad-spot.png");
    mPad = LoadZorvikSurface(gThemePath, "skin/joypad-pad.png");
    mAHint = LoadZorvikSurface(gThemePath, "skin/tips-A.png");
    mBHint = LoadZorvikSurface(gThemePath, "skin/tips-B.png");
    mLeft.start();
    mRight.start();
}

// Both samplers stop before anything else is torn down, since they were built on mCalibration.
JoypadTestWindow::~JoypadTestWindow() {
    mLeft.stop();
    mRight.stop();
    for (ZorvikSurface* picture : {mSpot, mPad, mAHint, mBHint}) delete picture;
}

// Takes at most one event per call and never waits; -1 keeps the window open. Keys act on release,
// from the gamepad and the keyboard alike.
int JoypadTestWindow::eventHandling() {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return -1;
    if (event.type == SDL_JOYBUTTONUP) return handleKey(joyButtonToKey(event.jbutton.button));
    if (event.type == SDL_KEYUP) return handleKey(sdlKeyToKey(event.key.keysym.sym));
    if (event.type == SDL_USEREVENT && event.user.code == EVENT_POPUP_RETURN_VALUE)
        mCalibration.choose(static_cast<int>(reinterpret_cast<intptr_t>(event.user.data1)));
    return -1;
}

int JoypadTestWindow::handleKey(int key) {
    if (key == kTestKeyA) {
        auto* menu = new TextMenu("skin/bg-menu-item.png", nullptr, 6, 0);
        // The numbers 1 and 2 are what mCalibration.choose receives once the pop-up returns.
        menu->mItemList.push_back(new TextMenuItem(getLangStr(STRING_LEFT_JOYSTICK), new JoypadSelectAction(1), true));
        menu->mItemList.push_back(new TextMenuItem(getLangStr(STRING_RIGHT_JOYSTICK), new JoypadSelectAction(2), true));
        SDL_Rect rect = {353, 300, 604, 120};
        menu->updateRectAndNum(rect, 2);
        menu->setDrawNum(false);
        menu->setDrawThumb(false);
        menu->setDrawStatNum(false);
        menu->mEnableUpLoop = false;
        pushWindow(new PopUpWindow(STRING_ADJUST_JOYSTICK, menu, "skin/bg-menu-03.png"));
        tprintf("popup joypad selection\n");
        return -1;
    }
    // pressB is called only for key 2 and may do its work without closing; any result but kClose
    // leaves the window up.
    if (key == 2 && mCalibration.pressB() == BResult::kClose) return EVENT_CLOSE_WINDOW;
    return -1;
}

void JoypadTestWindow::draw() {
    if (background) background->render(nullptr, nullptr, false, nullptr);
    draw_nav_bar(getLangStr(STRING_ADJUST_JOYSTICK));
    // Read once, so that the hints and the body of one frame agree even if the step changes during
    // drawing.
    const int step = mCalibration.step();
    if (stat_bar_bg) drawPictureAt(stat_bar_bg, 0, 650);
    int x = 24;
    // The A hint appears only in the live step. Without it x stays 24 and the B hint moves into
    // its place.
    if (step == kStepLive && mAHint) x = draw_stat_icon_item_left(mAHint, x, getLangStr(STRING_ADJUST_JOYSTICK)) + 34;
    if (mBHint) draw_stat_icon_item_left(mBHint, x, getLangStr(STRING_EXIT));
    if (step == kStepLive) {
        drawLive();
    } else {
        drawPhase(step);
    }
}

void JoypadTestWindow::drawPhase(int step) {
    if (step == kStepLeftDone || step == kStepRightDone) {
        drawCentred(gListFontHuge, {0, 150, 1280, 60}, getLangStr(STRING_ADJUST_COMPLETE), gListColorSubtxt);
        // "Please press", "B-key" (in the sequence colour) and "to exit" as
        // one sentence: a space between the parts, the whole line centred.
        const char* parts[3] = {getLangStr(STRING_PLEASE_PRESS), getLangStr(STRING_B_KEY), getLangStr(STRING_TO_EXIT)};
        const std::string line = std::string(parts[0]) + " " + parts[1] + " " + parts[2];
        int w = 0, h = 0, space = 0;
        // If either text cannot be measured, the sentence is drawn whole in one colour, because
        // the parts cannot be placed without the widths.
        if (TTF_SizeUTF8(gListFontTxt, line.c_str(), &w, &h) != 0 || TTF_SizeUTF8(gListFontTxt, " ", &space, &h) != 0) {
            drawCentred(gListFontTxt, {0, 330, 1280, 120}, line.c_str(), gListColorTxt);
            return;
        }
        // A sentence 400 pixels wide starts at x 440 and so ends at 840, as far from the right
        // edge as from the left.
        int x = (1280 - w) / 2;
        for (int i = 0; i < 3; ++i) {
            // DrawString's result serves as the width of the part just drawn; adding one space
            // gives the start of the next.
            x += DrawString(gListFontTxt, {x, 330, 1280 - x, 120}, parts[i], i == 1 ? gListColorSeq : gListColorTxt,
                            ALIGN_TOP_LEFT, false) +
                 space;
        }
        return;
    }
    const bool left = step < kStepRightWait;
    drawCentred(gListFontHuge, {0, 150, 1280, 60}, getLangStr(left ? STRING_LEFT_JOYSTICK : STRING_RIGHT_JOYSTICK),
                gListColorSubtxt);
    // Steps 3 and 7 ask for the stick to be released; the other steps that get this far ask for it
    // to be rotated.
    const bool resting = step == 3 || step == 7;
    SDL_Rect box = {0, 330, 1280, 120};
    DrawStringLines(gListFontTxt, box, getLangStr(resting ? STRING_RELEASE_STICK_PROMPT : STRING_ROTATE_STICK_PROMPT),
                    gListColorTxt, ALIGN_CENTER);
}

void JoypadTestWindow::drawLive() {
    drawPictureAt(mPad, 150, kLiveY);
    drawPictureAt(mPad, 830, kLiveY);
    drawStick(Stick::kLeft, 150);
    drawStick(Stick::kRight, 830);
}

void JoypadTestWindow::drawStick(Stick side, int baseX) {
    int x = 0, y = 0;
    mCalibration.liveReading(side, &x, &y);
    const PadCalibration cal = mCalibration.stored(side);
    AxisView vx = liveAxis(x, cal.x_zero, cal.x_min, cal.x_max, widthOf(mPad), widthOf(mSpot));
    AxisView vy = liveAxis(y, cal.y_zero, cal.y_min, cal.y_max, heightOf(mPad), heightOf(mSpot));
    // Needs both axes, so it runs after the two liveAxis calls and before the offsets are used.
    keepInCircle(vx, vy, widthOf(mPad), heightOf(mPad), widthOf(mSpot), heightOf(mSpot));
    // The spot's centre lies at the pad's centre plus the offset. With a pad 300 wide at 150, a
    // spot 60 wide and an offset of 20, the spot's left edge is 150 + 150 + 20 - 30 = 290.
    drawPictureAt(mSpot, baseX + widthOf(mPad) / 2 + vx.offset - widthOf(mSpot) / 2,
                  kLiveY + heightOf(mPad) / 2 + vy.offset - heightOf(mSpot) / 2);
    const std::string xText = "X: " + std::to_string(vx.value), yText = "Y: " + std::to_string(vy.value);
    DrawString(gListFontTxt, {side == Stick::kLeft ? 150 : 829, 567, 160, 60}, xText.c_str(), gListColorTxt,
               ALIGN_TOP_LEFT, false);
    DrawString(gListFontTxt, {side == Stick::kLeft ? 315 : 995, 567, 106, 60}, yText.c_str(), gListColorTxt,
               ALIGN_TOP_RIGHT, false);
}

// Without a window list nothing is opened, and the result is still 0.
int openJoypadTestWindow() {
    if (gWinList) gWinList->push_back(new JoypadTestWindow());
    return 0;
}
