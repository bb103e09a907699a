/*
 * Answers the mixer calls from card descriptions held in memory and writes a line of text for the
 * calls it gets, so a test can compare the exact sequence. A test first describes its cards, then
 * runs the code that opens them, then reads the log. Opening copies the description into a new
 * handle, so later changes to the cards do not reach a handle that is already open. One mutex
 * guards both the cards and the log.
 */
#include "mixer_recorder.h"

#include "mixer_controls.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

// In sCards these are templates with a null owner; the copies in an open mixer get theirs in
// mixer_open. failAt is the value index whose set fails, or -1 for none.
struct mixer_ctl {
    struct mixer* owner;
    unsigned int id;
    unsigned int numValues;
    int failAt;
};

struct mixer {
    unsigned int card;
    std::vector<mixer_ctl> ctls;
};

namespace {

std::mutex sLock;
std::map<unsigned int, std::vector<mixer_ctl>> sCards;
std::string sLog;

// The caller must hold sLock. Taking it here would deadlock, since std::mutex is not recursive.
void record(const std::string& line) { sLog += line + "\n"; }

}  // namespace

namespace mixer_recorder {

void reset() {
    std::lock_guard<std::mutex> hold(sLock);
    sCards.clear();
    sLog.clear();
}

void addCard(unsigned int card, unsigned int ctlCount) {
    std::lock_guard<std::mutex> hold(sLock);
    std::vector<mixer_ctl>& ctls = sCards[card];
    // Adding a card number again replaces its controls instead of appending to them.
    ctls.clear();
    for (unsigned int id = 0; id < ctlCount; ++id) ctls.push_back({nullptr, id, 2, -1});
}

void setControl(unsigned int card, unsigned int id, unsigned int numValues, int failAt) {
    std::lock_guard<std::mutex> hold(sLock);
    std::vector<mixer_ctl>& ctls = sCards[card];
    // Replaces the whole description, so the defaults from addCard are gone; an id beyond the
    // card's controls changes nothing.
    if (id < ctls.size()) ctls[id] = {nullptr, id, numValues, failAt};
}

std::string log() {
    std::lock_guard<std::mutex> hold(sLock);
    return sLog;
}

}  // namespace mixer_recorder

extern "C" struct mixer* mixer_open(unsigned int card) {
    std::lock_guard<std::mutex> hold(sLock);
    auto found = sCards.find(card);
    if (found == sCards.end()) {
        record("open " + std::to_string(card) + " failed");
        return nullptr;
    }
    record("open " + std::to_string(card));
    mixer* m = new mixer{card, found->second};
    // Done once the copy sits in its final place, so that each control can name its card in the
    // log lines.
    for (mixer_ctl& ctl : m->ctls) ctl.owner = m;
    return m;
}

extern "C" void mixer_close(struct mixer* m) {
    std::lock_guard<std::mutex> hold(sLock);
    record(m ? "close " + std::to_string(m->card) : "close null");
    delete m;
}

extern "C" struct mixer_ctl* mixer_get_ctl(struct mixer* m, unsigned int id) {
    std::lock_guard<std::mutex> hold(sLock);
    // A null handle leaves no line in the log, unlike in mixer_close, which records "close null".
    if (!m) return nullptr;
    std::string line = "get_ctl " + std::to_string(m->card) + " " + std::to_string(id);
    if (id >= m->ctls.size()) {
        record(line + " none");
        return nullptr;
    }
    record(line);
    return &m->ctls[id];
}

extern "C" unsigned int mixer_ctl_get_num_values(struct mixer_ctl* ctl) {
    std::lock_guard<std::mutex> hold(sLock);
    if (!ctl) return 0;
    record("num_values " + std::to_string(ctl->owner->card) + " " + std::to_string(ctl->id) + " = " +
           std::to_string(ctl->numValues));
    return ctl->numValues;
}

extern "C" int mixer_ctl_set_value(struct mixer_ctl* ctl, unsigned int id, int value) {
    std::lock_guard<std::mutex> hold(sLock);
    if (!ctl) return -EINVAL;
    std::string line = "set " + std::to_string(ctl->owner->card) + " " + std::to_string(ctl->id) + " [" +
                       std::to_string(id) + "] = " + std::to_string(value);
    // A set fails past the control's last value or at failAt: with 2 values and failAt 1, index 0
    // succeeds and 1 fails. A failAt of -1 matches no index a control has. The value itself is
    // only logged, not stored.
    bool fails = id >= ctl->numValues || static_cast<int>(id) == ctl->failAt;
    record(fails ? line + " failed" : line);
    return fails ? -EINVAL : 0;
}
