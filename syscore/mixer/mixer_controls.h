// The five mixer-control calls the volume code uses, with the usual
// tinyalsa signatures and meaning: controls are numbered in the card's
// element-list order, and setting one value reads the element, changes
// that value and writes the element back.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

struct mixer;
struct mixer_ctl;

// Opens the control interface of sound card `card`; null when it fails.
struct mixer* mixer_open(unsigned int card);
void mixer_close(struct mixer* mixer);
// Control number `id` of the card; null when there is none.
struct mixer_ctl* mixer_get_ctl(struct mixer* mixer, unsigned int id);
// Number of values the control holds (2 for a stereo volume); 0 for null.
unsigned int mixer_ctl_get_num_values(struct mixer_ctl* ctl);
// Sets value `id` of the control; 0 on success, a negative errno otherwise.
int mixer_ctl_set_value(struct mixer_ctl* ctl, unsigned int id, int value);

#ifdef __cplusplus
}
#endif
