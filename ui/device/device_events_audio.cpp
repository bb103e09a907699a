// Re-opening the mixer's output after an audio device came or went.
#include "device_events.h"

#include "audio_volume.h"
#include "bt_headset_volume.h"
#include "key_click.h"
#include "shared_files.h"
#include "skin.h"
#include "slotctl.h"
#include "ui_hooks.h"
#include "zorvik_logger.h"

#include <SDL2/SDL_mixer.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Just the existence of this file counts; it selects the 48000 Hz rate for a headset.
constexpr const char* kHeadphone48kFlag = "/mnt/SDCARD/bt_headphone_48000";
constexpr int kDefaultRate = 44100;
constexpr int kHeadphone48kRate = 48000;
constexpr Uint32 kAudioRestartPauseMs = 50;

// "XX:XX:XX:XX:XX:XX" in hexadecimal: nothing else goes into the device name.
bool isBluetoothAddress(const std::string& address) {
    // Six pairs of digits and five colons make 17 characters. The colons belong at indexes 2, 5,
    // 8, 11 and 14, where i % 3 is 2.
    if (address.size() != 17) return false;
    for (size_t i = 0; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (i % 3 == 2 ? c != ':' : !std::isxdigit(c)) return false;
    }
    return true;
}

// The volume slot; false without an attached key shared memory.
bool volumeLevel(int& level) {
    KeyShmInfo* shm = gStatusBarSources.keyShm;
    if (!isKeyShmAttached(shm)) return false;
    level = GetKeyShm(shm, MONITOR_VOLUME);
    // A negative reading counts as no volume. level has been overwritten by then, so callers must
    // go by the result.
    return level >= 0;
}

// The connected audio device's address, or "" when there is none.
std::string connectedHeadset() {
    std::string address;
    if (!gStatusBarSources.getSpecifcBTDev) return address;
    if (gStatusBarSources.getSpecifcBTDev("audio", address) <= 0) return "";
    // An empty address passes through and means no headset. A malformed one is logged and treated
    // the same way, so it does not reach the device name.
    if (!address.empty() && !isBluetoothAddress(address)) {
        tprintf("bad bluetooth address %s\n", address.c_str());
        return "";
    }
    return address;
}

// AUDIODEV names the headset, and SDL's audio starts again to read it.
int useHeadset(const std::string& address) {
    char device[2048];
    snprintf(device, sizeof(device), "bluealsa:HCI=hci0,DEV=%s,PROFILE=a2dp", address.c_str());
    tprintf("use bluetooth : %s\n", device);
    setenv("AUDIODEV", device, 1);
    const int rate = access(kHeadphone48kFlag, F_OK) == 0 ? kHeadphone48kRate : kDefaultRate;
    tprintf("quit audio for bluealsa\n");
    // Runs after reopenAudio has closed the mixer and after AUDIODEV is set, so the restarted
    // audio finds the new name.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Delay(kAudioRestartPauseMs);
    tprintf("init audio for bluealsa\n");
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_Delay(kAudioRestartPauseMs);
    return rate;
}

}  // namespace

// Closes the mixer, picks the headset or the default device, and opens the output again. Both
// event codes take the same path. The volume is read once at the start and used for the speaker
// and, later, for the headset.
void reopenAudio(int code) {
    (void)code;
    int volume = 0;
    const bool haveVolume = volumeLevel(volume);
    // The speaker volume is left alone while the suspend flag exists.
    if (haveVolume && access(kSuspendFlag, F_OK) != 0) sunxi_set_volume(volume);
    Mix_CloseAudio();
    const std::string headset = connectedHeadset();
    int rate = kDefaultRate;
    if (headset.empty()) {
        // Overwrites a headset name that an earlier call may have left in the environment.
        setenv("AUDIODEV", "default", 1);
    } else {
        rate = useHeadset(headset);
    }
    // Signed 16-bit little-endian stereo, in chunks of 64 sample frames.
    if (Mix_OpenAudio(rate, AUDIO_S16LSB, 2, 64) != 0) {
        tprintf("open auido fail: %s\n", SDL_GetError());
        smixeropend.store(false);
        Mix_PauseMusic();
        // A failed open is reported as a disconnect just when a headset was the chosen output.
        if (!headset.empty() && gStatusBarSources.setBtDevDisconnected) {
            gStatusBarSources.setBtDevDisconnected(headset);
        }
        return;
    }
    // Closing the mixer stopped playback, so the music starts over; -1 loops it without end.
    if (gBGMMusic) Mix_PlayMusic(gBGMMusic, -1);
    smixeropend.store(true);
    if (headset.empty()) {
        remove_bt_volume_dev();
        return;
    }
    create_bt_volume_dev();
    // Comes after create_bt_volume_dev, so the level is applied once the headset's volume device
    // has been set up.
    if (haveVolume) sunxi_set_bt_volume(volume);
}
