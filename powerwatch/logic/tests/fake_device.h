// A recording stand-in for every seam of the daemon: one journal of what
// the logic did to the device, in order, and a clock the test moves.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "seams.h"
#include "slotctl.h"

namespace powerwatch {

// Implements all seven seams in one object, so the calls of different interfaces end up in a
// single journal in call order. Commands, file changes, saves, hardware settings and log lines are
// journaled; queries such as findPid, exists, slot and charging are not, except readLines.
// Commands have no effect of their own: a killall leaves the process in the map, and a test adds
// or changes state by hand.
class FakeDevice : public Clock,
                   public Shell,
                   public FlagFiles,
                   public Processes,
                   public Settings,
                   public Hardware,
                   public Log {
public:
    // All seven references point back at this object, so they hold only as long as it lives.
    FakeDevice() : seams{*this, *this, *this, *this, *this, *this, *this} {
        // Gives each slot a defined value before the three that the tests rely on are set.
        for (std::atomic<int>& slot : slots) slot = 0;
        slots[MONITOR_VOLUME] = 10;
        slots[MONITOR_BRIGHTNESS] = 6;
        slots[MONITOR_DIM_TIME] = 300;
    }

    // Clock: sleeping moves the time on.
    long nowMs() override { return now; }
    // Returns at once, so the sleeps of the logic show up in the measured times: wifi_stop makes
    // its caller 1000 ms later.
    void sleepMs(long ms) override { now += ms; }

    void run(const char* line) override {
        note(std::string("sh ") + line);
        // Called after the entry is written and with the mutex free, so a hook may press keys or
        // use the fake itself. The mutex is not recursive.
        if (onRun) onRun(line);
    }
    int readLines(const char* line, std::vector<std::string>* lines) override {
        note(std::string("read ") + line);
        // Without a function set, the command counts as not started and the caller's vector stays
        // untouched.
        if (!readOutput) return -1;
        *lines = readOutput(line);
        return 0;
    }

    bool exists(const char* path) override {
        // Runs before the lookup and outside the lock, so a hook can act between the question and
        // its answer.
        if (onExists) onExists(path);
        std::lock_guard<std::mutex> lock(mMutex);
        return files.count(path) != 0;
    }
    void create(const char* path) override {
        note(std::string("create ") + path);
        std::lock_guard<std::mutex> lock(mMutex);
        files.insert(path);
    }
    void remove(const char* path) override {
        // Journaled even when the file is absent, which is why the suspend flag can be removed
        // several times in one expected list.
        note(std::string("remove ") + path);
        std::lock_guard<std::mutex> lock(mMutex);
        files.erase(path);
    }

    int findPid(const char* word, int, int withArgs) override {
        std::lock_guard<std::mutex> lock(mMutex);
        // Looks for the exact word, not for a part of it. A process added as cmd_to_run.sh with
        // byArgs is stored as args:cmd_to_run.sh and is found only when withArgs is not 0.
        auto found = running.find(std::string(withArgs ? "args:" : "") + word);
        return found == running.end() ? -1 : found->second;
    }

    int slot(int index) override { return slots[index]; }
    void setSlot(int index, int value) override { slots[index] = value; }
    int saveOne(const char* key, int value) override {
        note("save " + std::string(key) + "=" + std::to_string(value));
        return saveOneResult;
    }
    void saveAll() override { note("save all"); }

    void setVolume(int volume) override { note("volume " + std::to_string(volume)); }
    void setBrightnessLevel(int level) override { note("brightness " + std::to_string(level)); }
    void setRawBacklight(int raw) override { note("raw " + std::to_string(raw)); }
    void setLedEffectLR(int effect) override { note("led lr " + std::to_string(effect)); }
    void setLedEffectM(int effect) override { note("led m " + std::to_string(effect)); }
    bool charging() override { return isCharging; }
    bool usbOnline() override { return isUsbOnline; }
    int batteryCapacity() override { return capacity; }

    void write(const std::string& message) override { note("log " + message); }

    void note(const std::string& entry) {
        std::lock_guard<std::mutex> lock(mMutex);
        journal.push_back(entry);
    }
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<std::string> taken;
        // Swapping empties the journal, so the next call returns only later entries.
        taken.swap(journal);
        return taken;
    }
    // The journal without its log lines.
    std::vector<std::string> takeActions() {
        std::vector<std::string> actions;
        // The log lines are taken out of the journal as well and cannot be read afterwards.
        for (std::string& entry : take()) {
            if (entry.compare(0, 4, "log ") != 0) actions.push_back(entry);
        }
        return actions;
    }
    bool hasFile(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        // Unlike exists, this does not call onExists, so a check in a test sets off no hook.
        return files.count(path) != 0;
    }
    void addFile(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        files.insert(path);
    }
    // A process the finder sees: by program path, or with withArgs by its
    // whole command line.
    void addProcess(const std::string& word, int pid, bool byArgs = false) {
        std::lock_guard<std::mutex> lock(mMutex);
        // Adding the same word again replaces its number.
        running[(byArgs ? "args:" : "") + word] = pid;
    }

    Seams seams;
    std::atomic<long> now{100000};
    std::atomic<int> slots[MONITOR_VALUE_MAX];
    std::atomic<int> saveOneResult{0};
    std::atomic<bool> isCharging{false};
    std::atomic<bool> isUsbOnline{false};
    std::atomic<int> capacity{80};
    std::function<void(const std::string&)> onRun;
    std::function<void(const std::string&)> onExists;
    std::function<std::vector<std::string>(const std::string&)> readOutput;

private:
    std::mutex mMutex;
    std::vector<std::string> journal;
    std::set<std::string> files;
    std::map<std::string, int> running;
};

}  // namespace powerwatch
