#include "progress_dialog.h"

#include "langutil.h"
#include "scan_state.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "zorvik_action.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <string>

namespace {

constexpr int kDotCount = 4;
constexpr Uint32 kFrameMs = 100;

}  // namespace

ProgressDialog::ProgressDialog(int titleId, Action* action, bool freeAction)
    : mDialogTitleStrIdx(titleId),
      mNotifyBG(loadFloatPicture("skin/pop-bg.png")),
      mAction(action),
      mFreeAction(freeAction) {
    // Raised before the thread exists, so the first draw cannot take a job
    // that has not started yet for one that is done.
    sScanning.store(true, std::memory_order_release);
    mThread = SDL_CreateThread(dialog_thread, "dialogthread", this);
    if (!mThread) {
        tprintf("create dialogthread fail: %s\n", SDL_GetError());
        mWorkDone.store(true, std::memory_order_release);
        sScanning.store(false, std::memory_order_release);
    }
}

ProgressDialog::~ProgressDialog() {
    quit();  // a dialog deleted unclosed still outlives its work
    delete mNotifyBG;
    if (mFreeAction && mAction) {
        tprintf("delete %p\n", static_cast<void*>(mAction));
        delete mAction;
    }
}

int ProgressDialog::dialog_thread(void* dialog) {
    auto* self = static_cast<ProgressDialog*>(dialog);
    tprintf("progress dialog thread start\n");
    tprintf("ProgressDialog %p dowork\n", static_cast<void*>(self->mAction));
    self->mAction->dowork(nullptr);
    self->mWorkDone.store(true, std::memory_order_release);
    endScanning();
    tprintf("progress dialog thread end\n");
    return 0;
}

int ProgressDialog::eventHandling() { return EVENT_CLOSE_WINDOW; }

void ProgressDialog::quit() {
    if (!mThread) return;
    tprintf("ProgressDialog quit\n");
    SDL_WaitThread(mThread, nullptr);
    mThread = nullptr;
    tprintf("ProgressDialog quited\n");
}

bool ProgressDialog::busy() const {
    // Another job may clear the shared flag first; the animation then still
    // runs until this dialog's own work is done, so quit never waits on a
    // frozen screen.
    return !mWorkDone.load(std::memory_order_acquire) || sScanning.load(std::memory_order_acquire);
}

void ProgressDialog::drawFrame(ZorvikSurface* dot) {
    // Dimmed as behind every other dialog: at full light the page's rows,
    // cut at the panel's edges, would read as part of the dialog.
    drawBackdrop(true);
    SDL_Rect text = {0, 370, 1280, 43};
    if (mNotifyBG) {
        const SDL_Point p = centredOnScreen(mNotifyBG->getWidth(), mNotifyBG->getHeight());
        drawPictureAt(mNotifyBG, p.x, p.y);
        text = {p.x, 370, mNotifyBG->getWidth(), 43};
    }
    DrawString(gPopupFontTxt, text, getLangStr(mDialogTitleStrIdx), gPopupColorTxt, ALIGN_CENTER, false);
    if (dot) drawPictureAt(dot, (1280 - dot->getWidth()) / 2, 355);
}

void ProgressDialog::draw() {
    if (!busy()) return;
    // Entry 0 stays empty: the animation cycles blank, dot 1 .. dot 4.
    ZorvikSurface* dots[kDotCount + 1] = {nullptr};
    for (int i = 1; i <= kDotCount; ++i) {
        const std::string name = "skin/progress-dot" + std::to_string(i) + ".png";
        dots[i] = loadFloatPicture(name.c_str());
    }
    for (int n = 0; busy(); ++n) {
        drawFrame(dots[n % (kDotCount + 1)]);
        ScreenUpdateAndFlip();
        waitFrameWhile(kFrameMs, [this] { return busy(); });
    }
    for (ZorvikSurface* dot : dots) delete dot;
}
