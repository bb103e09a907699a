#include "hardware_test_menu.h"

#include <sys/time.h>

#include "card_bench.h"
#include "lcd_test_window.h"
#include "list_rows.h"
#include "page_background.h"
#include "screenwrapper.h"
#include "sd_card_test_window.h"
#include "skin.h"
#include "sound_test_window.h"
#include "storage_devices.h"
#include "stress_start.h"
#include "test_results.h"
#include "text_draw.h"
#include "usb_key_test_window.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <unistd.h>

namespace {

const char* const kRows[] = {"Key Test", "LCD Test", "Sound Test", "Usb Host Test", "SD Card Test", "Stress Test"};
constexpr int kRowHeight = 96;
constexpr int kStressRow = 5;
// The right-hand column ends 40 pixels before the list's edge: its rows'
// frames end 10 pixels before it, and the column keeps inside them the 30
// pixels the labels keep from the list's left edge.
constexpr int kColumnEndInset = 40;

uint32_t nowSeconds() {
    timeval now = {};
    gettimeofday(&now, nullptr);
    return static_cast<uint32_t>(now.tv_sec);
}

SDL_Color verdictColour(int verdict) {
    if (verdict == kVerdictPass) return kPassColor;
    if (verdict == kVerdictFail) return kWarnColor;
    return kInactiveColor;
}

// On SPI NAND the card is a device of its own, and without it there is nothing to test.
bool cardMissing() { return storage_devices::systemOnSpiNand() && !isCardMounted(); }

// Started here and pushed as they are: their init does not run.
template <class TestWindow>
int pushStarted(TestWindow* window) {
    window->start();
    if (gWinList) {
        gWinList->push_back(window);
    } else {
        window->quit();
        delete window;
    }
    return -1;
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
        case kKeyTest:
            return -1;  // the IO test is the System page's; this row opens nothing
        case kLcdTest:
            if (gWinList) gWinList->push_back(new LCDTestWindow(mSerial));
            return -1;
        case kSoundTest:
            return pushStarted(new SoundTestWindow(mSerial));
        case kUsbHostTest:
            return pushStarted(new SDLKeyTestWindow(mSerial));
        case kSdCardTest:
            if (cardMissing()) return -1;
            return pushStarted(new SDCardTestWindow(mSerial));
        case kStressRow:
            if (access(kStressRom, F_OK) != 0) return -1;
            draw_back_internal("", "", "");
            DrawString(gListFontTxt, {0, 0, 1280, 720}, "LOADING", gListColorTxt, ALIGN_CENTER, false);
            ScreenUpdateAndFlip();
            // A line that cannot be handed off keeps the menu.
            return startStressTest(nowSeconds()) == 0 ? EVENT_QUIT_MAINUI : -1;
        default:
            return -1;
    }
}

SDL_Color HardwareTestMenu::labelColor(int index) {
    if (index != kSdCardTest || !cardMissing()) return TextMenu::labelColor(index);
    tprintf("systemOnSPINand %d, isSDCardMounted %d\n", 1, 0);
    return kInactiveColor;
}

void HardwareTestMenu::draw() {
    TextMenu::draw();
    // Verdicts and the run time end at one edge inside the rows; the
    // field reaches back to the middle of the list, which even the longest
    // run time ("run 2147483647s") leaves well clear of the labels.
    // Each on its label's line.
    const int end = mRect.x + mRect.w - kColumnEndInset;
    const int start = mRect.x + mRect.w / 2;
    const int fontHeight = TTF_FontHeight(gListFontTxt);
    for (int i = mPageStartPos; i <= mPageEndPos && i < getListNum(); ++i) {
        const int top = mRect.y + kRowHeight * (i - mPageStartPos) + (kRowHeight - fontHeight) / 2 - 2;
        const SDL_Rect box = {start, top, end - start, fontHeight};
        if (i == kStressRow) {
            const std::string text = "run " + std::to_string(mStressRunSeconds) + "s";
            DrawString(gListFontTxt, box, text.c_str(), gListColorTxt, ALIGN_TOP_RIGHT, false);
        } else {
            DrawString(gListFontTxt, box, verdictText(gTestStatus[i]), verdictColour(gTestStatus[i]), ALIGN_TOP_RIGHT,
                       false);
        }
    }
}
