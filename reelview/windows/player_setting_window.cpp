/*
 * Builds the settings rows and carries their changes to the decoder. While the window is open the
 * rows write only to globals such as gPlayerAspectRatio and gAudioTrack; the constructor notes the
 * old ratio, rotation and speed, and the destructor compares and applies what differs. The quit
 * row takes another path: its action queues a confirmation dialog, and that dialog's OK action
 * stops the decoder and returns EVENT_QUIT. drawPlayerHints is shared with the main player window.
 */
#include "player_setting_window.h"

#include "picture_rect.h"
#include "player_skin.h"
#include "player_texts.h"
#include "player_window.h"
#include "reelview.h"
#include "screenwrapper.h"
#include "skin.h"
#include "status_bar.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <cstdio>

using namespace player;

namespace {

constexpr int kHintsX = 30;
constexpr int kHintGap = 24;

}  // namespace

void drawPlayerHints() {
    // x advances by what each drawn item returns plus the gap, so an icon that failed to load
    // leaves no hole in the bar.
    int x = kHintsX;
    const struct {
        ZorvikSurface* icon;
        int text;
    } hints[] = {{gTipA, STRING_OPEN}, {gTipB, STRING_BACK}, {gTipMenu, STRING_MENU}};
    for (const auto& hint : hints) {
        if (hint.icon) x += draw_stat_icon_item_left(hint.icon, x, getLangStr(hint.text)) + kHintGap;
    }
}

int AspectRatioHandler::changeValue(int evt) {
    // An event other than LEFT or RIGHT changes nothing, except that a ratio outside the three
    // known ones falls back to the default.
    if (evt != KEY_LEFT && evt != KEY_RIGHT) {
        if (gPlayerAspectRatio != RATIO_DEFAULT && gPlayerAspectRatio != RATIO4_3 && gPlayerAspectRatio != RATIO16_9)
            gPlayerAspectRatio = RATIO_DEFAULT;
        return 1;
    }
    const bool right = evt == KEY_RIGHT;
    // RIGHT goes Default, 4:3, 16:9 and round to Default; LEFT runs the same ring backwards.
    switch (gPlayerAspectRatio) {
        case RATIO_DEFAULT:
            gPlayerAspectRatio = right ? RATIO4_3 : RATIO16_9;
            break;
        case RATIO4_3:
            gPlayerAspectRatio = right ? RATIO16_9 : RATIO_DEFAULT;
            break;
        case RATIO16_9:
            gPlayerAspectRatio = right ? RATIO_DEFAULT : RATIO4_3;
            break;
        default:
            gPlayerAspectRatio = RATIO_DEFAULT;
            break;
    }
    return 1;
}

const char* AspectRatioHandler::getShowValue() {
    switch (gPlayerAspectRatio) {
        case RATIO4_3:
            return getLangStr(STRING_RATIO_4_3);
        case RATIO16_9:
            return getLangStr(STRING_RATIO_16_9);
        default:
            return getLangStr(STRING_RATIO_DEFAULT);
    }
}

AudioTrackHandler::AudioTrackHandler(int max) : mMaxTrack(max) { tprintf("AudioTrackHandler max track %d\n", max); }

int AudioTrackHandler::changeValue(int evt) {
    // Stops at both ends instead of wrapping: with mMaxTrack 3, RIGHT goes 0, 1, 2 and stays at 2.
    // With 0 or 1 tracks RIGHT does nothing.
    if (evt == KEY_LEFT && gAudioTrack > 0) --gAudioTrack;
    if (evt == KEY_RIGHT && gAudioTrack < mMaxTrack - 1) ++gAudioTrack;
    return 1;
}

const char* AudioTrackHandler::getShowValue() {
    // The text lives in the handler, so the returned pointer stays valid after the call, until the
    // next call overwrites it. Text longer than 31 bytes is cut.
    snprintf(mDispBuf, sizeof mDispBuf, "%s %d", getLangStr(STRING_AUDIOTRACK), gAudioTrack);
    return mDispBuf;
}

QuitAction::QuitAction(Reelview* player, const char* currentdir)
    : Action(-1), mPlayer(player), mCurrentDir(currentdir ? currentdir : "") {}

int QuitAction::dowork(void* item) {
    (void)item;
    if (mPlayer) mPlayer->stop();
    // An unknown folder leaves the remembered one as it was.
    if (!mCurrentDir.empty()) gSavedDir = mCurrentDir;
    tprintf("quit mediaplayer\n");
    return EVENT_QUIT;
}

QuitDialogAction::QuitDialogAction(Reelview* player, const char* currentdir)
    : Action(-1), mPlayer(player), mCurrentDir(currentdir ? currentdir : "") {}

int QuitDialogAction::dowork(void* item) {
    (void)item;
    // The dialog's QuitAction copies the folder string, so it does not depend on this action,
    // which belongs to a row of the settings window.
    add2PopupList(quitDialog(mPlayer, mCurrentDir.empty() ? nullptr : mCurrentDir.c_str()));
    return EVENT_POP_WINDOW;
}

ZorvisWindow* quitDialog(Reelview* player, const char* currentdir) {
    auto* dialog =
        new DialogWindow(STRING_MEDIAPLAYER, STRING_QUIT_PROMPT, false, new QuitAction(player, currentdir), nullptr);
    dialog->mOkTextIdx = STRING_OK;
    dialog->mCancelTextIdx = STRING_CANCEL;
    return dialog;
}

PlayerSettingWindow::PlayerSettingWindow(Reelview* player, const char* currentdir, PlayerWindow* win)
    : ZorvisWindow(STRING_SETTING, -1),
      mLeftArrowF(loadSkinPicture("skin/ic-left-arrow-a.png")),
      mLeftArrowN(loadSkinPicture("skin/ic-left-arrow-n.png")),
      mRightArrowF(loadSkinPicture("skin/ic-right-arrow-a.png")),
      mRightArrowN(loadSkinPicture("skin/ic-right-arrow-n.png")),
      mTextBG(loadSkinPicture("skin/bg-setting-textfield.png")),
      mSelBG(loadSkinPicture("skin/bg-list-long-a.png")),
      mNormalBG(loadSkinPicture("skin/bg-list-long-n.png")),
      mPlayer(player),
      mParentWindow(win),
      mOldAspectRatio(gPlayerAspectRatio),
      mOldRotation(gPlayerRotation),
      mOldSpeed(gPlayerSpeed) {
    // Read from the decoder before the rows exist, so the track row starts at the current track.
    // player must not be null here.
    gAudioTrack = player->getAudioTrack();
    // Both value rows share these pictures, which the window owns and deletes itself.
    ValueRowLook look;
    look.leftArrow = mLeftArrowF;
    look.leftArrowN = mLeftArrowN;
    look.rightArrow = mRightArrowF;
    look.rightArrowN = mRightArrowN;
    look.textBG = mTextBG;
    SDL_Rect area = {0, 80, 1280, 580};
    mMenu.setRect(area);
    mMenu.appendRow(new SettingItem(mSelBG, mNormalBG, STRING_QUIT, "", nullptr, nullptr,
                                    new QuitDialogAction(player, currentdir)));
    mMenu.appendRow(new SettingValueItem(mSelBG, mNormalBG, look, STRING_ASPECT_RATIO, new AspectRatioHandler()));
    mMenu.appendRow(new SettingValueItem(mSelBG, mNormalBG, look, STRING_AUDIOTRACK,
                                         new AudioTrackHandler(player->getAudioTrackNum())));
}

PlayerSettingWindow::~PlayerSettingWindow() {
    // Whatever way the window closes, changed values are applied; there is no cancel.
    applyChanges();
    // The rows borrow the pictures: they go first.
    mMenu.freeListItem();
    for (ZorvikSurface* picture : {mLeftArrowF, mLeftArrowN, mRightArrowF, mRightArrowN, mTextBG, mSelBG, mNormalBG})
        delete picture;
}

void PlayerSettingWindow::applyChanges() {
    // The parent's full-screen state chooses the display rectangle, so without a parent the new
    // ratio stays in the global alone.
    if (gPlayerAspectRatio != mOldAspectRatio && mParentWindow)
        setPlayerDisplayRect(mParentWindow->isFullscreen(), mPlayer);
    // Rotation and speed have no row here; they are sent on just when their globals moved while
    // the window was open.
    if (gPlayerRotation != mOldRotation) {
        tprintf("set rotation %d\n", gPlayerRotation);
        mPlayer->setRotation(gPlayerRotation);
    }
    if (gPlayerSpeed != mOldSpeed) {
        tprintf("set speed %d\n", gPlayerSpeed);
        mPlayer->setPlaySpeed(gPlayerSpeed);
    }
    // Compared with the decoder's present track instead of a saved one, so no switch is sent when
    // it already plays the chosen track.
    if (mPlayer->getAudioTrack() != gAudioTrack) {
        tprintf("set audio track %d\n", gAudioTrack);
        mPlayer->switchAudio(gAudioTrack);
    }
}

void PlayerSettingWindow::draw() {
    drawPictureAt(background, 0, 0);
    draw_nav_bar(getLangStr(mTitleStrIdx));
    drawPlayerHints();
    mMenu.draw();
}
