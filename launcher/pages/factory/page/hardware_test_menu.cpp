#include "hardware_test_menu.h"

#include <sys/time.h>

#include "lcd_test_window.h"
#include "list_rows.h"
#include "page_background.h"
#include "screenwrapper.h"
#include "skin.h"
#include "stress_start.h"
#include "test_results.h"
#include "text_draw.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <unistd.h>

namespace {

const char* const kRows[] = {"Key Test", "LCD Test", "Sound Test", "Usb Host Test", "SD Card Test", "Stress Test"};
constexpr int kRowHeight = 96;
constexpr int kStressRow = 5;

uint32_t nowSeconds() {
    timeval now = {};
    gettimeofday(&now, nullptr);
    return static_cast<uint32_t>(now.tv_sec);
}

SDL_Color verdictColour(int verdict) {
    if (verdict == kVerdictPass) return {0, 200, 0, 255};
    if (verdict == kVerdictFail) return {220, 0, 0, 255};
    return {64, 64, 64, 255};
}

}  // namespace

HardwareTestMenu::HardwareTestMenu(std::string serial)
    : TextMenu("skin/list-item-1line-sort-bg-f.png", "skin/list-item-1line-sort-bg-n.png", 6, 0),
      mSerial(std::move(serial)) {
    readHardwareTestStatus(kTestResultFile, mSerial, gTestStatus);
    for (const char* label : kRows) mItemList.push_back(new TextMenuItem(label, nullptr, false));
    setDrawNum(false);
    setDrawStatNum(false);
    tprintf("HardwareTestMenu\n");
    uint32_t start = 0;
    const int read = readStressStart(kStressStartFile, &start);
    if (read == 4) {
        const uint32_t now = nowSeconds();
        mStressRunSeconds = stressRunSeconds(now, start);
        tprintf("tv_sec=%u, ms=%u, mStressRunSeconds=%d\n", now, start, mStressRunSeconds);
    } else if (read >= 0) {
        tprintf("readed %d bytes data %u\n", read, start);
    } else {
        tprintf("open stress fail\n");
    }
}

HardwareTestMenu::~HardwareTestMenu() { freeListItem(); }

void HardwareTestMenu::freeListItem() {
    tprintf("HardwareTestMenu::freeListItem\n");
    TextMenu::freeListItem();
}

int HardwareTestMenu::select() {
    switch (mCurrentPos) {
        case kLcdTest:
            if (gWinList) gWinList->push_back(new LCDTestWindow(mSerial));
            return -1;
        case kStressRow:
            if (access(kStressRom, F_OK) != 0) return -1;
            draw_back_internal("", "", "");
            DrawString(gListFontTxt, {0, 0, 1280, 720}, "LOADING", gListColorTxt, ALIGN_CENTER, false);
            ScreenUpdateAndFlip();
            // A line that cannot be handed off keeps the menu.
            return startStressTest(nowSeconds()) == 0 ? EVENT_QUIT_MAINUI : -1;
        default:
            return -1;  // the IO test opens from the System page; the others are not built here
    }
}

void HardwareTestMenu::draw() {
    TextMenu::draw();
    for (int i = mPageStartPos; i <= mPageEndPos && i < getListNum(); ++i) {
        // Centred 90 pixels before the list's right edge, wide enough for "UNTEST" in the list font.
        const SDL_Rect box = {mRect.x + mRect.w - 160, mRect.y + kRowHeight * (i - mPageStartPos), 140, kRowHeight};
        if (i == kStressRow) {
            const std::string text = "run " + std::to_string(mStressRunSeconds) + "s";
            DrawString(gListFontTxt, box, text.c_str(), gListColorTxt, ALIGN_CENTER, false);
        } else {
            DrawString(gListFontTxt, box, verdictText(gTestStatus[i]), verdictColour(gTestStatus[i]), ALIGN_CENTER,
                       false);
        }
    }
}
