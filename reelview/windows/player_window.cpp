/*
 * Turns keys and decoder notices into playback. eventHandling takes a code from the browser, or
 * straight from the event queue in full screen, and handleCode maps it to a command. Starting a
 * video takes two steps: startVideo resets and prepares the decoder, then the caller calls play()
 * and records the outcome in mPlaying. An end of video travels as a flag in the handler plus a
 * posted event, and the first of handleCode and refresh to take the flag starts the next video.
 * While sLoading is set, the reading thread owns the browser's rows.
 */
#include "player_window.h"

#include "notify_window.h"
#include "picture_rect.h"
#include "player_events.h"
#include "player_setting_window.h"
#include "player_skin.h"
#include "player_texts.h"
#include "screenwrapper.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

using namespace player;

namespace {

constexpr uint64_t kPlayFileGapMs = 200;

void postPlayerEvent(int code) {
    // Zero counts as a failure too, not just a negative result.
    if (postEventCode(code) <= 0) tprintf("Failed to push play SDL event\n");
}

}  // namespace

// "/mnt/a.mp4" gives "a.mp4"; a path ending in "/" gives an empty string.
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PlayerWindowHnadler::onPlayComplete() {
    // Set before the event is posted, so whoever receives the event finds the flag. If the post
    // fails, refresh still sees it.
    mCompletePending.store(true);
    postPlayerEvent(EVENT_PLAY_COMPLETE);
}

void PlayerWindowHnadler::onSeekComplete() { postPlayerEvent(EVENT_SEEK_COMPLETE); }

PlayerWindow::PlayerWindow(const char* savedir, DecoderHost& host)
    : ZorvisWindow(STRING_MEDIAPLAYER, -1),
      mMenu(new PlayerFileBrowserMenu("/mnt/", savedir, this)),
      mPlayerBG(loadSkinPicture("skin/bg-video-window.png")),
      mCtlPanelBG(loadSkinPicture("skin/bg-control-panel.png")),
      mFullscreen(loadSkinPicture("skin/btn-full-screen.png")),
      mPrevious(loadSkinPicture("skin/btn-previous.png")),
      mNext(loadSkinPicture("skin/btn-next.png")),
      mPlay(loadSkinPicture("skin/btn-play.png")),
      mPause(loadSkinPicture("skin/btn-pause.png")),
      mConfig(loadSkinPicture("skin/btn-config.png")),
      mTipL(loadSkinPicture("skin/tips-L.png")),
      mTipR(loadSkinPicture("skin/tips-R.png")),
      mTipMenu(loadSkinPicture("skin/tips-MENU.png")),
      mTipStart(loadSkinPicture("skin/tips-START.png")),
      mTipSelect(loadSkinPicture("skin/tips-SELECT.png")),
      mProgressBG(loadSkinPicture("skin/progress-bg.png")),
      mProgressBGFull(loadSkinPicture("skin/progress-bg-full.png")),
      mProgressLeft(loadSkinPicture("skin/progress-slider-left.png")),
      mProgressMiddle(loadSkinPicture("skin/progress-slider-middle.png")),
      mProgressRight(loadSkinPicture("skin/progress-slider-right.png")),
      mIconPlay(loadSkinPicture("skin/icon-player.png")),
      mProgressTitleFull(loadSkinPicture("skin/bg-full-screen-title.png")),
      mCtlPanelBGFull(loadSkinPicture("skin/bg-control-panel-full.png")),
      mPlayer(&mHandler, host) {
    SDL_Rect area = {0, 80, 620, 580};
    mMenu->setRect(area);
}

PlayerWindow::~PlayerWindow() {
    for (ZorvikSurface* picture : {mPlayerBG,      mCtlPanelBG,     mFullscreen,    mPrevious,   mNext,
                                   mPlay,          mPause,          mConfig,        mTipL,       mTipR,
                                   mTipMenu,       mTipStart,       mTipSelect,     mProgressBG, mProgressBGFull,
                                   mProgressLeft,  mProgressMiddle, mProgressRight, mIconPlay,   mProgressTitleFull,
                                   mCtlPanelBGFull})
        delete picture;
    // No report may reach the window while it goes.
    mPlayer.stopWatch();
    // The members go after this body in reverse order of declaration, so mPlayer is destroyed
    // before the mHandler it was given.
    delete mMenu;
}

void PlayerWindow::init() {
    // Set before the thread starts, so no key or draw reaches the rows while they are being read.
    sLoading.store(true);
    SDL_Thread* reader = SDL_CreateThread(prepare_player_browser_thread, "rombrowser", mMenu);
    if (reader) {
        // Nobody joins the thread; sLoading is how the window learns that the rows are ready.
        SDL_DetachThread(reader);
    } else {
        tprintf("create rombrowser thread fail: %s\n", SDL_GetError());
        // Without a thread the folder is read here, which blocks the window until it is done.
        prepare_player_browser_thread(mMenu);
    }
    mPlayer.init();
}

const char* PlayerWindow::getTitle() const { return mCurrentName.empty() ? getLangStr(mTitleStrIdx) : nullptr; }

void PlayerWindow::getFileName() {
    // Keyed on the row, not only its position: a new folder shows its own
    // name at once.
    FileAction* action = mMenu->actionAt(mMenu->getCurrentPos());
    if (!action) {
        mCurrentName.clear();
        mCurrentNameIdx = -1;
        return;
    }
    std::string name = baseName(action->mPath);
    // The ".." row leaves the name empty, so getTitle falls back to the window's own title.
    mCurrentName = name == ".." ? "" : name;
    mCurrentNameIdx = mMenu->getCurrentPos();
}

void PlayerWindow::cannotPlay(const std::string& reason) {
    tprintf("cannot play %s: %s\n", mFileName.c_str(), reason.c_str());
    mPlaying = false;
    mMenu->setPlayIndex(-1);
    const std::string text = "Cannot play " + mFileName;
    add2PopupList(new NotifyWindow(text.c_str(), getLangStr(STRING_OK), nullptr));
}

bool PlayerWindow::startVideo(const std::string& path, int index) {
    // Drops an end reported for the previous video; otherwise it would skip the one starting now.
    // An event still queued for it then finds no flag and does nothing.
    mHandler.forgetComplete();
    mPlayer.reset();
    mPlayer.init();
    mPlayer.setUrl(path.c_str());
    const int prepared = mPlayer.prepare();
    setPlayerDisplayRect(mFullscreenMode, &mPlayer);
    // Set before a failure is handled, because cannotPlay puts this name in the notice.
    mFileName = baseName(path);
    mMenu->setPlayIndex(index);
    std::string reason;
    // When prepare fails without a stored reason, the result is false and no notice appears.
    if (prepared < 0 && mPlayer.takeFailure(reason)) {
        cannotPlay(reason);
        return false;
    }
    return prepared >= 0;
}

bool PlayerWindow::startRow(int index) {
    FileAction* action = mMenu->actionAt(index);
    if (!action || action->mFileType != FILE_TYPE_VIDEO) return false;
    return startVideo(action->mPath, index);
}

bool PlayerWindow::playCurrentPos() {
    if (mMenu->getListNum() == 0) return false;
    return startRow(mMenu->getCurrentPos());
}

bool PlayerWindow::playStep(int step) {
    // Counts from the last played row, or from the cursor when there is none. With row 4 played, a
    // folder at 5 and a video at 6, a step of 1 starts row 6. It does not wrap: past either end
    // the result is false.
    const int from = mPlayIndex >= 0 ? mPlayIndex : mMenu->getCurrentPos();
    for (int i = from + step; i >= 0 && i < mMenu->getListNum(); i += step) {
        FileAction* action = mMenu->actionAt(i);
        if (!action || action->mFileType != FILE_TYPE_VIDEO) continue;
        // The row counts as played even when it fails: the next step goes past it.
        mPlayIndex = i;
        return startRow(i);
    }
    return false;
}

bool PlayerWindow::playNextPos() { return playStep(1); }
bool PlayerWindow::playPreviousPos() { return playStep(-1); }

void PlayerWindow::markKey() {
    if (mFullscreenMode) mFullscreenShowCtrlMS = systemms();
}

void PlayerWindow::playOrPause() {
    // Three cases: a playing video pauses, a loaded one resumes without being prepared again, and
    // with nothing loaded the cursor's row is started. A folder under the cursor leaves mPlaying
    // false.
    if (mPlaying) {
        mPlaying = false;
        mPlayer.pause();
    } else if (mPlayer.getUrl()) {
        mPlaying = mPlayer.play() >= 0;
    } else if (playCurrentPos()) {
        mPlaying = mPlayer.play() >= 0;
    }
    if (mPlaying) {
        mPlayed = true;
        mPlayIndex = mMenu->getCurrentPos();
    } else {
        mMenu->setPlayIndex(-1);
    }
}

void PlayerWindow::playChosenFile() {
    const uint64_t now = systemms();
    tprintf("event play file %ld\n", static_cast<long>(now));
    // Taken before the gap check, so an ignored press uses up its choice and cannot start a video
    // later.
    const std::string chosen = takeChosenVideo();
    // With the last work finished at 5000, a press handled at 5200 is ignored and one at 5201
    // counts.
    if (chosen.empty() || now - mLastPlayedTime <= kPlayFileGapMs) return;
    // Taken after the work: a second press queued while a start blocked
    // the window comes within the gap and is ignored.
    struct Stamp {
        uint64_t& at;
        // Runs on each return below, the pause branch included.
        ~Stamp() { at = systemms(); }
    } stamp{mLastPlayedTime};
    const char* current = mPlayer.getUrl();
    // Choosing the loaded video again toggles pause instead of starting it over.
    if (current && chosen == current) {
        if (mPlaying) {
            mPlaying = false;
            mPlayer.pause();
            return;  // the marker stays, as the pause marker
        }
        mPlaying = mPlayer.play() >= 0;
    } else {
        if (current) mPlayer.stop();
        // The chosen video plays even when the cursor has moved since.
        int index = -1;
        // Searched by path. If the folder shown no longer holds the video, index stays -1: it
        // still plays, and the next step counts from the cursor.
        for (int i = 0; i < mMenu->getListNum() && index < 0; ++i) {
            FileAction* action = mMenu->actionAt(i);
            if (action && action->mPath == chosen) index = i;
        }
        mPlaying = startVideo(chosen, index) && mPlayer.play() >= 0;
        if (mPlaying) mPlayIndex = index;
    }
    if (mPlaying) {
        mPlayed = true;
    } else {
        mMenu->setPlayIndex(-1);
    }
}

void PlayerWindow::nextOrPrevious(bool next) {
    // Before a first video is loaded, the previous and next keys do nothing.
    if (!mPlayer.getUrl()) return;
    mPlayer.stop();
    // With no further video in that direction nothing starts, and the player stays stopped with
    // its row marker cleared.
    const bool started = next ? playNextPos() : playPreviousPos();
    mPlaying = started && mPlayer.play() >= 0;
    if (mPlaying) {
        mPlayed = true;
    } else {
        mMenu->setPlayIndex(-1);
    }
}

void PlayerWindow::refresh() {
    std::string reason;
    if (mPlayer.takeFailure(reason)) cannotPlay(reason);
    // takeComplete clears the flag as it reads it, so one end of video moves on by one step even
    // if its event arrives as well.
    if (mHandler.takeComplete()) nextOrPrevious(true);
}

int PlayerWindow::eventHandling() {
    int code;
    if (mFullscreenMode) {
        // The browser gets no keys in full screen, so its cursor stays put.
        code = wait_event(nullptr);
        if (code == KEY_B) {
            mFullscreenMode = false;
            setPlayerDisplayRect(false, &mPlayer);
            return 0;
        }
    } else if (sLoading.load(std::memory_order_acquire)) {
        // The reading thread owns the rows: keys meanwhile are dropped.
        wait_event(nullptr);
        return -1;
    } else {
        code = mMenu->eventHandling();
        // Refreshed after each browser event, since a key may have moved the cursor or changed the
        // folder.
        getFileName();
    }
    return handleCode(code);
}

int PlayerWindow::handleCode(int code) {
    switch (code) {
        case KEY_Y:
            return 0;
        case KEY_UP:
        case KEY_DOWN:
            markKey();
            return 0;
        case KEY_LEFT:
        case KEY_RIGHT:
            if (mPlaying) code == KEY_LEFT ? mPlayer.fastBackward() : mPlayer.fastForward();
            markKey();
            return code;
        case KEY_START:
            playOrPause();
            markKey();
            return 0;
        case KEY_SELECT_COIN:
            // A paused video can neither enter nor leave full screen with this key; KEY_B still
            // leaves it.
            if (mPlaying) {
                mFullscreenMode = !mFullscreenMode;
                // All bits set keeps the panel hidden until a key: the unsigned subtraction in
                // draw() wraps, so a clock of 1000000 gives an age of 1000001 ms, far over the
                // limit.
                if (mFullscreenMode) mFullscreenShowCtrlMS = ~uint64_t{0};
                setPlayerDisplayRect(mFullscreenMode, &mPlayer);
            }
            return 0;
        case KEY_MENU_KEY:
            pushWindow(new PlayerSettingWindow(&mPlayer, mMenu->getCurrentDir(), this));
            return 0;
        case KEY_HOTKEY1:
            nextOrPrevious(false);
            return 0;
        case KEY_HOTKEY2:
            nextOrPrevious(true);
            return 0;
        case EVENT_PLAY_COMPLETE:
            if (mHandler.takeComplete()) nextOrPrevious(true);
            return 0;
        case EVENT_PLAY_FILE:
            playChosenFile();
            return 0;
        case EVENT_CLOSE_WINDOW:
            // The browser's close request becomes a quit question instead of being passed on.
            pushWindow(quitDialog(&mPlayer, mMenu->getCurrentDir()));
            return 0;
        default:
            return code;
    }
}
