/*
 * Runs the installed program in a scratch folder and follows it through what it prints. layOut has
 * to come before Switcher::start, which changes into that folder and hands it to the child as
 * working folder. Drawings are told apart by counting the line printed for the first row, and a
 * pause in the output marks the end of one. Key presses rely on both: count, send, wait for a
 * higher count, then for silence. The colour tests judge pixels read from the screen, and MotorTap
 * stands in for the motor's file while it lives.
 */
#include "switcher_run.h"

#include <SDL2/SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fntest {

const char kFolder[] = "/tmp/fn";
const char kAudioFile[] = "/tmp/fn-audio.raw";
const char kScene[] = "/usr/zorvik/scene";
const char kSwitch[] = "/sys/class/gpio/gpio243/value";
const char kMotor[] = "/sys/class/gpio/gpio227/value";

namespace {

const char kInstalled[] = "/usr/zorvik/scenepick";

// Shift 16 picks red, 8 green and 0 blue: for 0x12AB34, shift 8 gives 0xAB.
int channel(long rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

}  // namespace

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that does not open gives an empty list, the same as an empty folder.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(dir);
    }
    // readdir gives no fixed order, so comparisons need the sort.
    std::sort(names.begin(), names.end());
    return names;
}

// The plain file has to go first, as mkfifo fails on a name that exists.
MotorTap::MotorTap() {
    devsim::removePath(kMotor);
    EXPECT_EQ(mkfifo(kMotor, 0666), 0);
    // Opened first and without blocking, so the program's opens for writing
    // go through at once.
    mFd = open(kMotor, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(mFd, 0);
}

// Puts a regular file holding 0 back, so later code does not meet a FIFO without a reader, where
// opening for writing would block.
MotorTap::~MotorTap() {
    close(mFd);
    devsim::removePath(kMotor);
    devsim::writeFile(kMotor, "0\n");
}

std::string MotorTap::written() {
    std::string text;
    char buffer[64];
    // The loop ends on 0 when no writer has the FIFO open, or on -1 when one has but nothing is
    // waiting. Reading consumes the text, so each call returns just what is new.
    for (ssize_t got; (got = read(mFd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    return text;
}

// The ASSERT macros leave only this function when they fail; the calling test goes on unless it
// checks for a fatal failure.
void layOut(const std::string& scriptsJson, const std::map<std::string, std::string>& scripts) {
    ASSERT_EQ(devsim::removePath(kFolder), 0);
    ASSERT_EQ(devsim::makeFolders(kFolder), 0);
    // The entries are removed one by one so that the scene folder itself stays in place.
    for (const std::string& name : folderEntries(kScene))
        ASSERT_EQ(devsim::removePath(std::string(kScene) + "/" + name), 0);
    for (const char* file : {"skin", "click.wav", "DingTalkJinBuTi-Regular.ttf"}) {
        std::string from = std::string(kInstalled) + "/" + file, to = std::string(kFolder) + "/" + file;
        ASSERT_EQ(symlink(from.c_str(), to.c_str()), 0) << to;
    }
    ASSERT_EQ(devsim::writeFile(std::string(kFolder) + "/scripts.json", scriptsJson), 0);
    for (const auto& [name, text] : scripts)
        ASSERT_EQ(devsim::writeFile(std::string(kFolder) + "/" + name, text, 0755), 0);
}

// 0x40E0A0 passes; white fails because its red is too high.
bool isAccent(long rgb) { return channel(rgb, 8) > 0xD0 && channel(rgb, 16) < 0x80 && channel(rgb, 0) > 0x80; }
// Green must lead red by more than 0x18: 0x203C30 passes, since 0x3C is above 0x38. The bright
// accent passes too, so a probe that must tell the two apart needs isAccent as well.
bool isFocusFill(long rgb) { return channel(rgb, 8) > 0x38 && channel(rgb, 8) > channel(rgb, 16) + 0x18; }
// Dark, with blue at least as strong as red and green: 0x202428 passes, and so does pure black.
bool isPlainRow(long rgb) {
    int r = channel(rgb, 16), g = channel(rgb, 8), b = channel(rgb, 0);
    return r < 0x40 && g < 0x40 && b < 0x48 && b >= r && g <= b;
}
bool isWhite(long rgb) { return channel(rgb, 16) > 0xE0 && channel(rgb, 8) > 0xE0 && channel(rgb, 0) > 0xE0; }
int lightness(long rgb) { return channel(rgb, 16) + channel(rgb, 8) + channel(rgb, 0); }

// Ends the program when a test returns early, so it does not run on into the next test.
Switcher::~Switcher() {
    if (mProcess.running()) mProcess.stop();
}

void Switcher::start(bool listShown, const std::map<std::string, std::string>& environment) {
    ASSERT_EQ(chdir(kFolder), 0);
    // Removes the sound of an earlier run, so what is read back belongs to this one.
    devsim::removePath(kAudioFile);
    std::map<std::string, std::string> env = {
        {"SDL_AUDIODRIVER", "disk"},
        {"SDL_DISKAUDIOFILE", kAudioFile},
        // The gamepad stand-in is found by scanning /dev/input (no udev here).
        {"SDL_JOYSTICK_DISABLE_UDEV", "1"},
    };
    // The X and GL libraries keep a few buffers until exit; in a sanitizer
    // build their leak report would become the program's status.
    const char* asan = getenv("ASAN_OPTIONS");
    // Appended last because a later option overrides an earlier one: "a=1" becomes
    // "a=1:detect_leaks=0", and an unset or empty value gives no leading colon.
    env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    for (const auto& [name, value] : environment) env[name] = value;
    // Set for the child only: the test's own environment comes back after.
    std::map<std::string, std::string> saved;
    std::vector<std::string> unsetAfter;
    for (const auto& [name, value] : env) {
        // The old value is copied into a string before the change, as setenv may invalidate the
        // pointer getenv returned.
        if (const char* old = getenv(name.c_str()))
            saved[name] = old;
        else
            unsetAfter.push_back(name);
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    // The result is kept and checked only after the environment is restored; an ASSERT here would
    // return and leave the test with the child's settings.
    const int started = mProcess.start({std::string(kInstalled) + "/scenepick"});
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : unsetAfter) unsetenv(name.c_str());
    ASSERT_EQ(started, 0);
    if (!listShown) return;
    ASSERT_TRUE(devsim::waitForXWindow("^Main$")) << out() << err();
    // The first row's line shows that drawing has begun; waitQuiet then covers the remaining rows.
    ASSERT_TRUE(waitFor("i=0, startpos=")) << out() << err();
    waitQuiet();
}

void Switcher::waitQuiet() const {
    // A drawing prints a line per row; it is done when the lines stop.
    std::string last = out();
    // Three unchanged polls in a row, about 150 ms, count as quiet, and any new output starts the
    // count again. Silence before a drawing looks the same, so callers first wait for its first
    // line.
    for (int quietPolls = 0; quietPolls < 3;) {
        SDL_Delay(50);
        std::string now = out();
        quietPolls = now == last ? quietPolls + 1 : 0;
        last = now;
    }
}

int Switcher::finish() { return mProcess.wait(30000); }

int Switcher::count(const std::string& text) const {
    const std::string all = out();
    int n = 0;
    // The search resumes after each match, so overlapping matches are not counted. The text must
    // not be empty, or the position would never advance.
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++n;
    return n;
}

// Counts from the program's start, not from this call, so a repeated line needs a higher number
// each time.
bool Switcher::waitFor(const std::string& text, int times) const {
    return devsim::waitFor([&] { return count(text) >= times; });
}

bool Switcher::waitRedraw(int drawsBefore) const {
    if (!devsim::waitFor([&] { return draws() > drawsBefore; })) return false;
    waitQuiet();
    return true;
}

void Switcher::key(const std::string& name, bool redraws) {
    // Taken before the key is sent; read afterwards, a fast redraw would already be included and
    // the wait would miss it.
    const int before = draws();
    ASSERT_EQ(devsim::runProgram({"xdotool", "key", name}).status, 0);
    if (redraws) {
        ASSERT_TRUE(waitRedraw(before)) << name << "\n" << out();
    }
}

void Switcher::shot(const std::string& name, const std::function<bool()>& shown) const {
    // A miss is recorded without returning, so the screenshot below still shows what was on the
    // screen.
    EXPECT_TRUE(devsim::waitFor(shown, 20000, 50)) << name << ": the screen never showed it";
    EXPECT_NE(devsim::screenshot(name), "") << name;
}

}  // namespace fntest
