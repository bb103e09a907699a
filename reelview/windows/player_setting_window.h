// The player's settings window (MENU): Quit, Aspect Ratio and AudioTrack.
// Closing it applies a changed ratio and track to the decoder. The quit
// dialog's actions end the program.
#pragma once

#include "player_settings.h"
#include "setting_handlers.h"
#include "setting_menu.h"
#include "zorvik_action.h"
#include "zorvik_window.h"

#include <string>

class PlayerWindow;
class Reelview;
class ZorvikSurface;

class AspectRatioHandler : public ValueHandler {
public:
    // LEFT: Default, 16:9, 4:3, Default; RIGHT the other way. 1.
    int changeValue(int evt) override;
    int saveValue() override { return 1; }
    const char* getShowValue() override;
};

class AudioTrackHandler : public ValueHandler {
public:
    explicit AudioTrackHandler(int max);
    // LEFT and RIGHT step gAudioTrack within 0 .. max - 1. 1.
    int changeValue(int evt) override;
    int saveValue() override { return 1; }
    const char* getShowValue() override;

    int mMaxTrack;
    char mDispBuf[32] = {};
};

// Ends the program: the decoder stopped, the folder remembered. 55.
class QuitAction : public Action {
public:
    // currentdir may be null; a copy is kept.
    QuitAction(Reelview* player, const char* currentdir);
    int dowork(void* item) override;

    Reelview* mPlayer;
    std::string mCurrentDir;
};

// Queues the quit dialog and closes the settings window. 57.
class QuitDialogAction : public Action {
public:
    QuitDialogAction(Reelview* player, const char* currentdir);
    int dowork(void* item) override;

    Reelview* mPlayer;
    std::string mCurrentDir;
};

// The confirmation "Quit MediaPlayer?" whose OK runs a QuitAction.
ZorvisWindow* quitDialog(Reelview* player, const char* currentdir);

class PlayerSettingWindow : public ZorvisWindow {
public:
    PlayerSettingWindow(Reelview* player, const char* currentdir, PlayerWindow* win);
    // Applies what changed, then frees the rows.
    ~PlayerSettingWindow() override;
    PlayerSettingWindow(const PlayerSettingWindow&) = delete;
    PlayerSettingWindow& operator=(const PlayerSettingWindow&) = delete;

    int eventHandling() override { return mMenu.eventHandling(); }
    void draw() override;
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    ZorvikSurface* mLeftArrowF;
    ZorvikSurface* mLeftArrowN;
    ZorvikSurface* mRightArrowF;
    ZorvikSurface* mRightArrowN;
    ZorvikSurface* mTextBG;
    ZorvikSurface* mSelBG;
    ZorvikSurface* mNormalBG;
    SettingMenu mMenu;
    Reelview* mPlayer;
    PlayerWindow* mParentWindow;
    PLAYER_ASPECT_RATIO mOldAspectRatio;
    PLAYER_ROTATION mOldRotation;
    PLAYER_SPEED mOldSpeed;

private:
    void applyChanges();
};

// The hint bar of the player's windows: A, B and MENU with their texts.
void drawPlayerHints();
