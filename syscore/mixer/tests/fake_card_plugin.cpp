// An alsa-lib control plugin that plays a sound card with four controls,
// so the mixer-control library runs against alsa-lib itself in tests. Each
// write is appended to /tmp/fake_card.log as "<name>: <values>".
#include <alsa/asoundlib.h>
#include <alsa/control_external.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One control with its current state. count may be at most 2, the size of values. For an
// enumerated control, maximum is the number of the last choice.
struct FakeControl {
    const char* name;
    int type;
    unsigned int count;
    long minimum, maximum;
    long values[2];
};

// The order matters: it is the list order the card reports, so Speaker Volume is control 1, and a
// control's position also serves as its key. Writes change this table and nothing restores it, so
// the values shown here hold only until the first write in the process.
FakeControl sControls[] = {
    {"Speaker Switch", SND_CTL_ELEM_TYPE_BOOLEAN, 1, 0, 1, {0, 0}},
    {"Speaker Volume", SND_CTL_ELEM_TYPE_INTEGER, 2, 0, 63, {5, 5}},
    {"Headphone Gain", SND_CTL_ELEM_TYPE_INTEGER, 1, 0, 175, {0, 0}},
    {"Output Route", SND_CTL_ELEM_TYPE_ENUMERATED, 1, 0, 2, {0, 0}},
};
constexpr unsigned int kControlCount = sizeof sControls / sizeof sControls[0];

// Opens and closes the file for each write, so a line can be read as soon as the write returns,
// and a test may delete the file between writes.
void logWrite(const FakeControl& control) {
    FILE* log = std::fopen("/tmp/fake_card.log", "a");
    if (!log) return;
    std::fprintf(log, "%s:", control.name);
    for (unsigned int i = 0; i < control.count; ++i) std::fprintf(log, " %ld", control.values[i]);
    std::fprintf(log, "\n");
    std::fclose(log);
}

int elemCount(snd_ctl_ext_t*) { return kControlCount; }

int elemList(snd_ctl_ext_t*, unsigned int offset, snd_ctl_elem_id_t* id) {
    snd_ctl_elem_id_set_interface(id, SND_CTL_ELEM_IFACE_MIXER);
    // The name is what findElem later looks an element up by, so names in the table must be
    // unique.
    if (offset < kControlCount) snd_ctl_elem_id_set_name(id, sControls[offset].name);
    return 0;
}

// Turns an element id into the table index that the callbacks below use directly as their
// subscript. Only the name is compared.
snd_ctl_ext_key_t findElem(snd_ctl_ext_t*, const snd_ctl_elem_id_t* id) {
    const char* name = snd_ctl_elem_id_get_name(id);
    for (unsigned int i = 0; i < kControlCount; ++i) {
        if (std::strcmp(name, sControls[i].name) == 0) return i;
    }
    return SND_CTL_EXT_KEY_NOT_FOUND;
}

int getAttribute(snd_ctl_ext_t*, snd_ctl_ext_key_t key, int* type, unsigned int* acc, unsigned int* count) {
    *type = sControls[key].type;
    *acc = SND_CTL_EXT_ACCESS_READWRITE;
    *count = sControls[key].count;
    return 0;
}

int getIntegerInfo(snd_ctl_ext_t*, snd_ctl_ext_key_t key, long* imin, long* imax, long* istep) {
    *imin = sControls[key].minimum;
    *imax = sControls[key].maximum;
    *istep = 1;
    return 0;
}

// Choices are numbered from 0, so a maximum of 2 means 3 items.
int getEnumeratedInfo(snd_ctl_ext_t*, snd_ctl_ext_key_t key, unsigned int* items) {
    *items = static_cast<unsigned int>(sControls[key].maximum + 1);
    return 0;
}

int getEnumeratedName(snd_ctl_ext_t*, snd_ctl_ext_key_t, unsigned int item, char* name, size_t maxLength) {
    std::snprintf(name, maxLength, "Route %u", item);
    return 0;
}

// alsa-lib uses this for boolean controls as well as integer ones, so it also serves Speaker
// Switch.
int readInteger(snd_ctl_ext_t*, snd_ctl_ext_key_t key, long* value) {
    for (unsigned int i = 0; i < sControls[key].count; ++i) value[i] = sControls[key].values[i];
    return 0;
}

// Takes all the control's values at once and logs them all, which is how a test sees whether the
// untouched channel kept its value. Returning 1 reports a change, and it does so even when the new
// values equal the old.
int writeInteger(snd_ctl_ext_t*, snd_ctl_ext_key_t key, long* value) {
    for (unsigned int i = 0; i < sControls[key].count; ++i) sControls[key].values[i] = value[i];
    logWrite(sControls[key]);
    return 1;
}

int readEnumerated(snd_ctl_ext_t*, snd_ctl_ext_key_t key, unsigned int* items) {
    items[0] = static_cast<unsigned int>(sControls[key].values[0]);
    return 0;
}

int writeEnumerated(snd_ctl_ext_t*, snd_ctl_ext_key_t key, unsigned int* items) {
    // Only the first item is kept, which is enough because the one enumerated control has a count
    // of 1.
    sControls[key].values[0] = items[0];
    logWrite(sControls[key]);
    return 1;
}

// The card never raises events, so the answer is always that none is waiting; poll_fd is -1 to
// match.
int readEvent(snd_ctl_ext_t*, snd_ctl_elem_id_t*, unsigned int*) { return -EAGAIN; }

// Releases the record allocated when the plugin was opened; alsa-lib calls it when the control
// handle is closed.
void closeCard(snd_ctl_ext_t* ext) { std::free(ext); }

// Filled by a lambda so that fields are set by name and the callbacks the card does not offer stay
// null.
const snd_ctl_ext_callback_t kCallbacks = [] {
    snd_ctl_ext_callback_t callbacks{};
    callbacks.close = closeCard;
    callbacks.elem_count = elemCount;
    callbacks.elem_list = elemList;
    callbacks.find_elem = findElem;
    callbacks.get_attribute = getAttribute;
    callbacks.get_integer_info = getIntegerInfo;
    callbacks.get_enumerated_info = getEnumeratedInfo;
    callbacks.get_enumerated_name = getEnumeratedName;
    callbacks.read_integer = readInteger;
    callbacks.write_integer = writeInteger;
    callbacks.read_enumerated = readEnumerated;
    callbacks.write_enumerated = writeEnumerated;
    callbacks.read_event = readEvent;
    return callbacks;
}();

}  // namespace

extern "C" {

// The macro supplies the function's name and its parameters, among them handlep, root, conf, name
// and mode. The name zfakecard has to match the type used in the alsa configuration.
SND_CTL_PLUGIN_DEFINE_FUNC(zfakecard) {
    static_cast<void>(root);
    static_cast<void>(conf);
    // Zeroed memory, so fields not set below start out as 0 or null.
    auto* ext = static_cast<snd_ctl_ext_t*>(std::calloc(1, sizeof(snd_ctl_ext_t)));
    if (!ext) return -ENOMEM;
    ext->version = SND_CTL_EXT_VERSION;
    ext->card_idx = 0;
    std::strcpy(ext->id, "Fake");
    std::strcpy(ext->driver, "fake");
    std::strcpy(ext->name, "Fake card");
    std::strcpy(ext->longname, "Fake card for tests");
    std::strcpy(ext->mixername, "Fake mixer");
    ext->poll_fd = -1;
    ext->callback = &kCallbacks;
    int rc = snd_ctl_ext_create(ext, name, mode);
    if (rc < 0) {
        // No handle was made, so closeCard will not run and the record must be freed here. After
        // success it belongs to the handle.
        std::free(ext);
        return rc;
    }
    *handlep = ext->handle;
    return 0;
}

// Exports the version symbol that alsa-lib looks for when it loads a plugin.
SND_CTL_PLUGIN_SYMBOL(zfakecard)

}  // extern "C"
