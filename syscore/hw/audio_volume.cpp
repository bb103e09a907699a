/*
 * Spreads one volume level over card 0, card 1 when it is readable, and the headset.
 * sunxi_set_volume converts the level separately for each card and passes the raw value to
 * setCardControl, which opens the card, writes the control and closes it within the call. No mixer
 * handle or level is kept between calls, and a failure on one card does not stop the outputs after
 * it.
 */
#include "audio_volume.h"

#include "bt_headset_volume.h"
#include "mixer_controls.h"
#include "settings_table.h"
#include "sound_devices.h"
#include "zorvik_logger.h"

#include <cstdio>

// A host process that loads this code without the mixer library leaves
// these null; the cards then count as not opening.
#pragma weak mixer_open
#pragma weak mixer_close
#pragma weak mixer_get_ctl
#pragma weak mixer_ctl_get_num_values
#pragma weak mixer_ctl_set_value

namespace audio_volume {

namespace {

constexpr int kTopLevel = settingInfo(SETTING_VOL).maximum;
constexpr unsigned int kCardZeroControl = 3;
constexpr unsigned int kCardOneControl = 9;

struct mixer* openCard(unsigned int card) {
    // A weak function that was not linked has a null address, so all five are tested before the
    // first is called.
    bool haveMixer = mixer_open && mixer_close && mixer_get_ctl && mixer_ctl_get_num_values && mixer_ctl_set_value;
    return haveMixer ? mixer_open(card) : nullptr;
}

// Sets every value of one control; the first refused value ends it.
void setCardControl(unsigned int card, unsigned int control, int value) {
    struct mixer* mixer = openCard(card);
    if (!mixer) {
        tprintf("fail to open mixer %d\n", static_cast<int>(card));
        return;
    }
    struct mixer_ctl* ctl = mixer_get_ctl(mixer, control);
    if (!ctl) {
        tprintf("fail to open mixer %d ctl %d\n", static_cast<int>(card), static_cast<int>(control));
        mixer_close(mixer);
        return;
    }
    unsigned int numValues = mixer_ctl_get_num_values(ctl);
    tprintf("set card %d ctl %d to %d, num_ctl_values %d\n", static_cast<int>(card), static_cast<int>(control), value,
            static_cast<int>(numValues));
    for (unsigned int index = 0; index < numValues; ++index) {
        if (mixer_ctl_set_value(ctl, index, value) != 0) {
            std::fprintf(stderr, "Error: invalid value\n");
            break;
        }
    }
    mixer_close(mixer);
}

}  // namespace

// Card 0's control attenuates: 63 is the quietest setting, 0 the loudest.
int cardZeroValue(int level) {
    if (level <= 0) return 63;
    if (level > kTopLevel) return 0;
    // With a top level of 20, level 10 gives 38 * 10 / 20 = 19 and level 1 gives 36; level 0 then
    // jumps to 63.
    return 38 * (kTopLevel - level) / kTopLevel;
}

int cardOneValue(int level) {
    int held = level < 0 ? 0 : level > kTopLevel ? kTopLevel : level;
    // Clamping first keeps the result within 0 to 175: with a top level of 20, level 10 gives 1750
    // / 20 = 87.
    return held * 175 / kTopLevel;
}

}  // namespace audio_volume

extern "C" int sunxi_set_volume(int level) {
    audio_volume::setCardControl(0, audio_volume::kCardZeroControl, audio_volume::cardZeroValue(level));
    if (sound_devices::secondCardReadable()) {
        audio_volume::setCardControl(1, audio_volume::kCardOneControl, audio_volume::cardOneValue(level));
    }
    sunxi_set_bt_volume(level);
    return 0;
}

extern "C" int sunxi_init(void) { return 0; }

extern "C" int sunxi_uninit(void) { return 0; }

extern "C" void enableSound(void) {}
