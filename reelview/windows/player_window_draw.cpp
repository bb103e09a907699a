// The player window's picture: transparent where the video shows, the
// skin background around it, the bars, the browser and the panels.
#include "panel_values.h"
#include "player_setting_window.h"
#include "player_texts.h"
#include "player_window.h"
#include "screenwrapper.h"
#include "skin.h"
#include "status_bar.h"
#include "text_draw.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

using namespace player;

namespace {

// Compared with ">", so an age of 1499 ms still shows the panel and 1500 hides it.
constexpr uint64_t kFullscreenPanelMs = 1499;

// The skin background around the video area (650, 85, 610, 360).
const SDL_Rect kAroundVideo[] = {{0, 0, 650, 720}, {650, 0, 610, 85}, {650, 445, 610, 275}, {1260, 0, 20, 720}};

// Source and target are the same rectangle, so the parts line up when the picture has the screen's
// size. picture must not be null.
void drawPart(ZorvikSurface* picture, SDL_Rect part) { picture->render(&part, &part, false, nullptr); }

int widthOf(ZorvikSurface* picture) { return picture ? picture->getWidth() : 0; }

}  // namespace

void PlayerWindow::updateTimes() {
    // While paused, the last times stay on show.
    if (!mPlaying) return;
    const int duration = mPlayer.getDurationMS();
    const int position = mPlayer.getPositionMS();
    // Zero or negative readings are ignored, so the last usable value is kept.
    if (duration > 0) mDurationMS = duration;
    if (position > 0) mPositionMS = position;
}

void PlayerWindow::drawProgress(ZorvikSurface* bar, int x, int y, int length) {
    drawPictureAt(bar, x, y);
    // Just the empty bar is drawn until both times are known; mPositionMS starts at -1.
    if (mDurationMS <= 0 || mPositionMS <= 0 || !mProgressMiddle) return;
    const int lw = widthOf(mProgressLeft);
    const int rw = widthOf(mProgressRight);
    const int mw = mProgressMiddle->getWidth();
    drawPictureAt(mProgressLeft, x, y);
    const int pieces = progressPieces(length, lw + rw, mw, mPositionMS, mDurationMS);
    // The filled part is a left cap, repeated middle pieces and a right cap. With lw 6, mw 4 and
    // 10 pieces, the middles start at x + 6 to x + 42 and the right cap at x + 46.
    for (int k = 0; k < pieces; ++k) drawPictureAt(mProgressMiddle, x + lw + k * mw, y);
    drawPictureAt(mProgressRight, x + lw + pieces * mw, y);
}

void PlayerWindow::drawTimes(int x, int y) {
    const int height = gListFontSubtxt ? TTF_FontHeight(gListFontSubtxt) : 0;
    // mDispBuf serves both texts, so the position has to be drawn before the duration is
    // formatted.
    formatPositionText(mPositionMS, mDispBuf, sizeof mDispBuf);
    DrawString(gListFontSubtxt, SDL_Rect{x, y, 600, height}, mDispBuf, gListColorTxt, ALIGN_TOP_LEFT, false);
    formatDurationText(mDurationMS, mDispBuf, sizeof mDispBuf);
    // The box ends at 1240, where both bars end: 670 + 570 in the window and 40 + 1200 in full
    // screen.
    DrawString(gListFontSubtxt, SDL_Rect{1240 - 600, y, 600, height}, mDispBuf, gListColorTxt, ALIGN_TOP_RIGHT, false);
}

void PlayerWindow::drawControlPanel() {
    drawPictureAt(mCtlPanelBG, 650, 455);
    drawPictureAt(mFullscreen, 705, 540);
    drawPictureAt(mPrevious, 815, 540);
    drawPictureAt(mPlaying ? mPause : mPlay, 925, 540);
    drawPictureAt(mNext, 1035, 540);
    drawPictureAt(mConfig, 1145, 540);
    drawPictureAt(mTipSelect, 695, 610);
    drawPictureAt(mTipL, 829, 610);
    drawPictureAt(mTipStart, 915, 610);
    drawPictureAt(mTipR, 1049, 610);
    drawPictureAt(mTipMenu, 1135, 610);
    // Comes before the bar and the times, so both use the same fresh values.
    updateTimes();
    drawProgress(mProgressBG, 670, 475, 570);
    drawTimes(670, 497);
}

void PlayerWindow::drawFullscreenCtrlPanel() {
    drawPictureAt(mCtlPanelBGFull, 20, 596);
    updateTimes();
    drawProgress(mProgressBGFull, 40, 616, 1200);
    drawTimes(40, 638);
}

void PlayerWindow::draw() {
    SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_NONE);
    // Alpha 0 leaves pixels that nothing draws over transparent, which is what lets the video
    // layer show through.
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 0);
    SDL_RenderClear(gRenderer);

    if (mFullscreenMode) {
        // A key at 10000 shows the panel up to 11499. Outside that time the whole frame stays
        // clear for the video.
        if (mFullscreenShowCtrlMS == 0 || systemms() - mFullscreenShowCtrlMS > kFullscreenPanelMs) return;
        if (!mFileName.empty() && mProgressTitleFull) {
            drawPictureAt(mProgressTitleFull, 20, 20);
            SDL_Rect title = {20, 20, mProgressTitleFull->getWidth(), mProgressTitleFull->getHeight()};
            DrawString(gListFontSubtxt, title, mFileName.c_str(), gListColorTxt, ALIGN_CENTER, false);
        }
        drawFullscreenCtrlPanel();
        return;
    }

    // Before the first video the background covers everything. Afterwards the video area is left
    // clear, even when paused, so the decoder's picture is not painted over.
    if (!mPlayed) {
        drawPictureAt(background, 0, 0);
        drawPictureAt(mPlayerBG, 650, 85);
    } else if (background) {
        for (const SDL_Rect& part : kAroundVideo) drawPart(background, part);
    }
    if (!mPlaying && (!mPlayed || background)) drawPictureAt(mIconPlay, 895, 205);

    draw_nav_bar(getTitle());
    drawPlayerHints();
    drawControlPanel();

    const SDL_Rect browser = {0, 80, 620, 580};
    // Returns before mMenu->draw(), because the reading thread may still be changing the rows.
    if (sLoading.load(std::memory_order_acquire)) {
        DrawString(gListFontTxt, browser, getLangStr(STRING_READING_FILES), gListColorTxt, ALIGN_CENTER, false);
        return;
    }
    // getTitle() gave the bar null in this case, so the name is drawn here, in a box ending at 620
    // like the browser.
    if (!mCurrentName.empty()) {
        const int height = gStatFont ? TTF_FontHeight(gStatFont) : 0;
        DrawString(gStatFont, SDL_Rect{90, 27, 530, height}, mCurrentName.c_str(), gListColorTxt, ALIGN_TOP_LEFT,
                   false);
    }
    mMenu->draw();
}
