// Mixer controls over alsa-lib's control interface (no mixer abstraction:
// the callers address controls by their raw element index).
#include "mixer_controls.h"

#include <alsa/asoundlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <vector>

// One control of an open card. It owns its info record, which freeMixer releases, and reaches the
// card's handle through owner, so a control pointer must not be used after mixer_close.
struct mixer_ctl {
    struct mixer* owner = nullptr;
    snd_ctl_elem_info_t* info = nullptr;
};

// ctls gets its size once, in loadControls, before any caller sees the mixer. It must not grow
// later: mixer_get_ctl hands out pointers into it.
struct mixer {
    snd_ctl_t* handle = nullptr;
    std::vector<mixer_ctl> ctls;
};

namespace {

// Also takes a half-built mixer: info is null for controls that were never reached, and handle is
// null when the open failed.
void freeMixer(mixer* m) {
    for (mixer_ctl& ctl : m->ctls) {
        if (ctl.info) snd_ctl_elem_info_free(ctl.info);
    }
    if (m->handle) snd_ctl_close(m->handle);
    delete m;
}

// Fills one info record per element, in the card's list order.
int loadControls(mixer* m) {
    snd_ctl_elem_list_t* list = nullptr;
    if (snd_ctl_elem_list_malloc(&list) < 0) return -1;
    // With no space allocated yet, this first call only reports how many elements there are; the
    // second one below fills in their ids. A card with no elements skips the second call and still
    // opens, with an empty ctls.
    int rc = snd_ctl_elem_list(m->handle, list);
    unsigned int count = rc < 0 ? 0 : snd_ctl_elem_list_get_count(list);
    if (rc >= 0 && count > 0) {
        rc = snd_ctl_elem_list_alloc_space(list, count);
        if (rc >= 0) rc = snd_ctl_elem_list(m->handle, list);
    }
    if (rc >= 0) {
        m->ctls.resize(count);
        for (unsigned int i = 0; i < count && rc >= 0; ++i) {
            mixer_ctl& ctl = m->ctls[i];
            ctl.owner = m;
            rc = snd_ctl_elem_info_malloc(&ctl.info);
            if (rc < 0) break;
            // The numid alone picks the element; the query on the next line then fills in the rest
            // of the record, such as type, value count and range.
            snd_ctl_elem_info_set_numid(ctl.info, snd_ctl_elem_list_get_numid(list, i));
            rc = snd_ctl_elem_info(m->handle, ctl.info);
        }
    }
    // Reached on success and failure alike. After a failure the records made so far stay in m, and
    // the caller releases them with freeMixer.
    snd_ctl_elem_list_free_space(list);
    snd_ctl_elem_list_free(list);
    return rc < 0 ? -1 : 0;
}

}  // namespace

extern "C" struct mixer* mixer_open(unsigned int card) {
    // A missing card is an ordinary answer here; looking for its control
    // device first keeps alsa-lib from printing its own error for it.
    char device[48];
    std::snprintf(device, sizeof device, "/dev/snd/controlC%u", card);
    if (access(device, F_OK) != 0) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "hw:%u", card);
    mixer* m = new (std::nothrow) mixer;
    if (!m) return nullptr;
    if (snd_ctl_open(&m->handle, name, 0) < 0) {
        // Keeps freeMixer from closing a handle that was never opened.
        m->handle = nullptr;
        freeMixer(m);
        return nullptr;
    }
    if (loadControls(m) != 0) {
        freeMixer(m);
        return nullptr;
    }
    return m;
}

extern "C" void mixer_close(struct mixer* m) {
    if (m) freeMixer(m);
}

extern "C" struct mixer_ctl* mixer_get_ctl(struct mixer* m, unsigned int id) {
    // Ids run from 0, so a card with 4 controls accepts 0 to 3 and answers null for 4.
    if (!m || id >= m->ctls.size()) return nullptr;
    return &m->ctls[id];
}

extern "C" unsigned int mixer_ctl_get_num_values(struct mixer_ctl* ctl) {
    if (!ctl) return 0;
    return snd_ctl_elem_info_get_count(ctl->info);
}

extern "C" int mixer_ctl_set_value(struct mixer_ctl* ctl, unsigned int id, int value) {
    // Here id is the index of a value inside the control, such as the channel of a stereo volume,
    // and not the control's number.
    if (!ctl || id >= snd_ctl_elem_info_get_count(ctl->info)) return -EINVAL;

    snd_ctl_elem_value_t* elem = nullptr;
    if (snd_ctl_elem_value_malloc(&elem) < 0) return -ENOMEM;
    snd_ctl_elem_id_t* elemId = nullptr;
    if (snd_ctl_elem_id_malloc(&elemId) < 0) {
        snd_ctl_elem_value_free(elem);
        return -ENOMEM;
    }
    // The value record has to name the same element as the info record, or the read and write
    // below would not address this control.
    snd_ctl_elem_info_get_id(ctl->info, elemId);
    snd_ctl_elem_value_set_id(elem, elemId);
    snd_ctl_elem_id_free(elemId);

    snd_ctl_t* handle = ctl->owner->handle;
    // A write sends all values of the element together, so the current ones are read first. With 5
    // 5 on the card, setting value 0 to 30 writes 30 5; without the read the second value would go
    // out as 0.
    int rc = snd_ctl_elem_read(handle, elem);
    if (rc >= 0) {
        switch (snd_ctl_elem_info_get_type(ctl->info)) {
            case SND_CTL_ELEM_TYPE_BOOLEAN:
                // Any nonzero value switches the control on, so 5 is written as 1.
                snd_ctl_elem_value_set_boolean(elem, id, value != 0);
                break;
            case SND_CTL_ELEM_TYPE_INTEGER:
                // Out-of-range integers are refused, not clamped. The negative rc skips the write
                // below but still reaches the free.
                if (value < snd_ctl_elem_info_get_min(ctl->info) || value > snd_ctl_elem_info_get_max(ctl->info)) {
                    rc = -EINVAL;
                } else {
                    snd_ctl_elem_value_set_integer(elem, id, value);
                }
                break;
            case SND_CTL_ELEM_TYPE_ENUMERATED:
                snd_ctl_elem_value_set_enumerated(elem, id, static_cast<unsigned int>(value));
                break;
            case SND_CTL_ELEM_TYPE_BYTES:
                snd_ctl_elem_value_set_byte(elem, id, static_cast<unsigned char>(value));
                break;
            default:
                rc = -EINVAL;
                break;
        }
    }
    if (rc >= 0) rc = snd_ctl_elem_write(handle, elem);
    snd_ctl_elem_value_free(elem);
    // alsa-lib may return a positive number for a write that changed something; callers are
    // promised 0 for success, so it is folded here.
    return rc < 0 ? rc : 0;
}
