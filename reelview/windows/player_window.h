// The player's main window: the file browser on the left, the video area
// (650, 85, 610, 360) on the right, through which the decoder's picture on
// the video layer shows, with the control panel below it; in full-screen
// mode the picture fills the screen and a panel shows for 1.5 s after a
// key. Keys become decoder commands; the end of a video starts the next.
#pragma once

#include "player_browser.h"
#include "reelview.h"
#include "zorvik_window.h"

#include <atomic>
#include <cstdint>
#include <string>

class ZorvikSurface;

// The window's receiver of decoder notices, on the watch thread: an end of
// video is kept (so it survives another window on top) and posted.
class PlayerWindowHnadler : public ReelviewHandler {
public:
    void onPlayComplete() override;
    void onSeekComplete() override;
    // True once per end reported since the last call.
    bool takeComplete() { return mCompletePending.exchange(false); }
    void forgetComplete() { mCompletePending.store(false); }

private:
    std::atomic<bool> mCompletePending{false};
};

class PlayerWindow : public ZorvisWindow {
public:
    // savedir: the folder the browser opens at (null for the root).
    PlayerWindow(const char* savedir, DecoderHost& host);
    ~PlayerWindow() override;
    PlayerWindow(const PlayerWindow&) = delete;
    PlayerWindow& operator=(const PlayerWindow&) = delete;

    int eventHandling() override;
    void draw() override;
    void quit() override {}
    void init() override;
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    // Runs while the window is on top: an end of video reported meanwhile,
    // and a video that could not be played.
    void refresh() override;
    // Null while the window draws the row's name itself.
    const char* getTitle() const;

    bool isFullscreen() const { return mFullscreenMode; }
    bool isPlaying() const { return mPlaying; }
    bool playCurrentPos();
    bool playNextPos();
    bool playPreviousPos();
    void getFileName();

private:
    // Starts the decoder for path (row index in the folder shown, or -1);
    // false when it could not be played (a notice says so).
    bool startVideo(const std::string& path, int index);
    bool startRow(int index);
    bool playStep(int step);
    void playOrPause();
    void playChosenFile();
    void nextOrPrevious(bool next);
    void markKey();
    void cannotPlay(const std::string& reason);
    int handleCode(int code);
    void drawControlPanel();
    void drawFullscreenCtrlPanel();
    void updateTimes();
    void drawProgress(ZorvikSurface* bar, int x, int y, int length);
    void drawTimes(int x, int y);

public:
    PlayerFileBrowserMenu* mMenu;
    ZorvikSurface* mPlayerBG;
    ZorvikSurface* mCtlPanelBG;
    ZorvikSurface* mFullscreen;
    ZorvikSurface* mPrevious;
    ZorvikSurface* mNext;
    ZorvikSurface* mPlay;
    ZorvikSurface* mPause;
    ZorvikSurface* mConfig;
    ZorvikSurface* mTipL;
    ZorvikSurface* mTipR;
    ZorvikSurface* mTipMenu;
    ZorvikSurface* mTipStart;
    ZorvikSurface* mTipSelect;
    ZorvikSurface* mProgressBG;
    ZorvikSurface* mProgressBGFull;
    ZorvikSurface* mProgressLeft;
    ZorvikSurface* mProgressMiddle;
    ZorvikSurface* mProgressRight;
    ZorvikSurface* mIconPlay;
    ZorvikSurface* mProgressTitleFull;
    ZorvikSurface* mCtlPanelBGFull;
    bool mFullscreenMode = false;
    bool mPlaying = false;
    int mDurationMS = 0;
    int mPositionMS = -1;
    PlayerWindowHnadler mHandler;
    Reelview mPlayer;
    char mDispBuf[32] = {};
    bool mPlayed = false;
    int mPlayIndex = -1;
    uint64_t mFullscreenShowCtrlMS = ~uint64_t{0};
    std::string mFileName;
    uint64_t mLastPlayedTime = 0;
    std::string mCurrentName;
    int mCurrentNameIdx = -1;
};

// The part of path after its last "/" (all of it without one).
std::string baseName(const std::string& path);
