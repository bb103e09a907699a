/*
 * Plays the theme's music at rising volumes and takes the tester's verdict. A timer raises mLevel
 * and posts a refresh, while the window's thread reads the level to choose the text and to decide
 * whether A counts. quit stops the timer before it restores the volume.
 */
#include "sound_test_window.h"

#include <SDL2/SDL_mixer.h>

#include "factory_events.h"
#include "launcher_key_shm.h"
#include "page_background.h"
#include "settings_table.h"
#include "skin.h"
#include "slotctl.h"
#include "test_results.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

namespace {

constexpr Uint32 kStepMs = 6000;
constexpr int kSteps = 3;
// The player's background volume runs 0 to 20 and plays at most at half the mixer's maximum.
constexpr int kBackgroundMusicMax = MIX_MAX_VOLUME / 2;

const char* const kStepTexts[kSteps] = {"Play Music in 1/3 of max volume", "Play Music in 2/3 of max volume",
                                        "Play Music in max volume"};

// Multiplies before dividing to keep precision: with a maximum of 128, levels 0, 1 and 2 give 42,
// 85 and 128, and level 3 starts again at 42.
int stepVolume(int level) { return (level % kSteps + 1) * MIX_MAX_VOLUME / kSteps; }

// Passing counts only once every step has been heard.
bool allStepsPlayed(int level) { return level >= kSteps; }

void playStepVolume(int level) {
    const int volume = stepVolume(level);
    Mix_VolumeMusic(volume);
    tprintf("play music vollume %d\n", volume);
}

}  // namespace

SoundTestWindow::SoundTestWindow(std::string serial)
    : FactoryTestWindow(std::move(serial)), mTimer([this] { return nextStep(); }) {}

void SoundTestWindow::start() {
    Mix_PauseMusic();
    if (gBGMMusic) Mix_PlayMusic(gBGMMusic, -1);
    playStepVolume(mLevel);
    mTimer.start(kStepMs);
}

bool SoundTestWindow::nextStep() {
    playStepVolume(++mLevel);
    if (postEventCode(EVENT_REFRESH) < 0) tprintf("Failed to push SDL event\n");
    return true;
}

int SoundTestWindow::eventHandling() {
    SDL_Event event;
    if (!waitFactoryEvent(&event)) return -1;
    const int key = factoryCode(event);
    // mLevel reaches 3 after three timer steps, 18 seconds in; until then A is ignored.
    if (key == KEY_A && allStepsPlayed(mLevel)) return verdict(kSoundTest, kVerdictPass);
    if (key == KEY_B) return verdict(kSoundTest, kVerdictFail);
    return -1;
}

void SoundTestWindow::draw() {
    draw_back_internal("", "", "");
    // One read per frame, so the step's text and the A line agree even if the timer moves on
    // meanwhile.
    const int level = mLevel;
    drawLine(60, kStepTexts[level % kSteps]);
    // Character 6, counted from 0, is the key's letter.
    drawLine(100, "Press B when fail", 6, 1);
    if (allStepsPlayed(level)) drawLine(140, "Press A when pass", 6, 1);
}

void SoundTestWindow::quit() {
    mTimer.stop();  // no step may change the volume once it is restored
    const SettingInfo& bgm = settingInfo(SETTING_BGMVOL);
    KeyShmInfo* shm = launcherKeyShm();
    // Without the shared memory the setting's default stands in for the stored level.
    const int level = isKeyShmAttached(shm) ? GetKeyShm(shm, MONITOR_BGM_VOLUME) : bgm.defaultValue;
    const int volume = level * kBackgroundMusicMax / bgm.maximum;
    if (gBGMMusic) Mix_PlayMusic(gBGMMusic, -1);
    Mix_VolumeMusic(volume);
    tprintf("restore volume %d\n", volume);
}
