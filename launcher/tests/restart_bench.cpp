// The installed launcher's cached restart on a card of 10 emulators with
// 50,000 ROMs: its databases built, the page cache warm, and a saved stack
// of the tabbed window with one emulator's list deep in its rows. Timed
// from the exec to the first frame the main loop presents, broken down by
// the time each line of its "-d" log arrives; then its peak memory after
// the restart, after scrolling that list to its end and after one search
// over every database. Beside them their floors, in the same run: a
// do-nothing program linked as the launcher is (what loading its libraries
// costs before main) and a plain one, each timed from the fork to its
// exit; and BM_BareFirstFrame, SDL alone opening the same window and
// presenting one frame, timed as the restart is (run before it, as
// registered, it gives BM_CachedRestart its counter above_bare_ms).
// Driven by a gamepad, so it needs no display:
//   devsim/run --stage build/stage -- build/launcher/tests/launcher_restart_bench
// On SDL's dummy video driver with the software renderer by default; with
// --x11 (run under devsim/run --xvfb) on Xvfb with SDL's own renderer choice.
#include "devsim.h"
#include "pinyin.h"
#include "shared_files.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/input.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string kStartup = std::string(ZORVIK_SOURCE_DIR) + "/devsim/startup/";
const char kLauncher[] = "/usr/zorvik/bin/launcher";
// The list restored: GBA's (no sub-folder), half way down its 5,000 rows.
const char kEmuLaunch[] = "/mnt/SDCARD/Emus/GBA/launch.sh";
const int kRows = 5000;
const int kDeepRow = 2500;

// The log line of a row put in the list's cache.
std::string rowCached(int row) { return " " + std::to_string(row) + " to cache"; }
bool sX11 = false;

// The start-up's parts in their order, each from the first log line that
// shows it begun (any of its texts) to the next part's; a part whose lines
// are missing counts with the one before. The pinyin map logs nothing: it
// falls in the languages' part and is timed on its own (BM_PinyinMap).
struct Phase {
    const char* name;
    std::vector<const char*> begins;
};
const Phase kPhases[] = {
    {"settings", {}},  // from the exec: logger, features, key shared memory, radios
    {"sdl_screen", {"ttf inited\n"}},
    {"skin", {"screen inited\n"}},  // with the theme list, CPU, store and card folders
    {"languages_pinyin", {"lang file "}},
    {"catalogue", {"Add2RecentList ", "open /usr/zorvik/apps"}},
    {"volume_keys_music", {"setup_keymap "}},
    {"rom_counts", {"restore background music volume"}},
    {"restore", {"try to restore\n"}},
    {"first_draw", {"runWindows\n"}},
};
const char kFirstFrame[] = "first frame presented\n";

// A launcher started with "-d" whose log lines are stamped as they arrive.
class StampedLauncher {
public:
    ~StampedLauncher() { kill(); }
    // The launcher, or another program printing kFirstFrame (arg null:
    // none).
    int start(const char* program = kLauncher, const char* arg = "-d") {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return -1;
        mStart = Clock::now();
        mPid = fork();
        if (mPid == 0) {
            dup2(pipeFds[1], 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            close(pipeFds[0]);
            close(pipeFds[1]);
            if (chdir("/usr/zorvik/bin") != 0) _exit(127);
            execl(program, strrchr(program, '/') + 1, arg, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        if (mPid < 0) return -1;
        mReader = std::thread([this, fd = pipeFds[0]] { readLines(fd); });
        return 0;
    }
    // Milliseconds from the exec to the first line holding text after line
    // `from`; -1 when none came within the time.
    double waitLine(const std::string& text, size_t* from = nullptr, int timeoutMs = 120000) {
        double at = -1;
        size_t start = from ? *from : 0;
        devsim::waitFor(
            [&] {
                std::lock_guard<std::mutex> lock(mLock);
                for (size_t i = start; i < mLines.size(); ++i) {
                    if (mLines[i].second.find(text) != std::string::npos) {
                        at = mLines[i].first;
                        if (from) *from = i + 1;
                        return true;
                    }
                }
                return mEnded;
            },
            timeoutMs);
        return at;
    }
    double firstLine(const std::string& text) {
        std::lock_guard<std::mutex> lock(mLock);
        for (const auto& line : mLines)
            if (line.second.find(text) != std::string::npos) return line.first;
        return -1;
    }
    // Every line so far with its arrival in ms.
    std::string stampedLog() {
        std::lock_guard<std::mutex> lock(mLock);
        std::string text;
        char stamp[32];
        for (const auto& [ms, line] : mLines) {
            snprintf(stamp, sizeof stamp, "%8.1f ", ms);
            text += stamp + line;
        }
        return text;
    }
    // The last lines, for a run that went wrong.
    std::string tail(size_t count = 30) {
        std::lock_guard<std::mutex> lock(mLock);
        std::string text;
        for (size_t i = mLines.size() > count ? mLines.size() - count : 0; i < mLines.size(); ++i)
            text += mLines[i].second;
        return text;
    }
    // The peak resident size so far, in MB.
    double peakMb() const {
        const std::string status = devsim::readFile("/proc/" + std::to_string(mPid) + "/status");
        size_t at = status.find("VmHWM:");
        return at == std::string::npos ? -1 : atof(status.c_str() + at + 6) / 1024.0;
    }
    void kill() {
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
            mPid = -1;
        }
        if (mReader.joinable()) mReader.join();
    }

private:
    void readLines(int fd) {
        FILE* in = fdopen(fd, "r");
        char* line = nullptr;
        size_t size = 0;
        while (getline(&line, &size, in) > 0) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - mStart).count();
            std::lock_guard<std::mutex> lock(mLock);
            mLines.emplace_back(ms, line);
        }
        free(line);
        fclose(in);
        std::lock_guard<std::mutex> lock(mLock);
        mEnded = true;
    }

    pid_t mPid = -1;
    Clock::time_point mStart;
    std::thread mReader;
    std::mutex mLock;
    std::vector<std::pair<double, std::string>> mLines;
    bool mEnded = false;
};

devsim::EventDevice sPad;

void button(int index) {
    // SDL numbers the buttons in code order: B, A, Y, X, L, R, SELECT, START, MENU.
    const int codes[] = {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE};
    sPad.sendKey(codes[index], 1);
    sPad.sendKey(codes[index], 0);
}
void hat(int code, int value) { sPad.send({{EV_ABS, static_cast<uint16_t>(code), value}, {EV_SYN, SYN_REPORT, 0}}); }
void tap(int code, int value) {
    hat(code, value);
    hat(code, 0);
}

int makePad() {
    devsim::EventDeviceSpec spec;
    spec.name = "devsim gamepad";
    spec.keys = {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE};
    for (int code : {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY}) spec.axes.push_back({code, -32768, 32767, 0, 0, 0, 0});
    for (int code : {ABS_HAT0X, ABS_HAT0Y}) spec.axes.push_back({code, -1, 1, 0, 0, 0, 0});
    return sPad.create("/dev/input/event5", spec);
}

void writeSavedStack() {
    const std::string rows = std::to_string(kDeepRow);
    devsim::writeFile(kWindowStackFile, R"({"list":[{"title":198,"type":0,"tabidx":2,"tabstartidx":0},)"
                                        R"({"title":-1,"type":23,"emulaunch":")" +
                                            std::string(kEmuLaunch) + R"(","currpos":)" + rows + R"(,"pagestart":)" +
                                            rows + R"(,"pageend":)" + std::to_string(kDeepRow + 4) + "}]}");
}

// The card, its databases (the search over every emulator builds the
// missing ones) and the page cache warm from a first start.
bool prepare() {
    devsim::RunResult card = devsim::runProgram(
        {kStartup + "make-card", "/mnt/SDCARD", "--emulators", "10", "--roms", "50000", "--pictures", "0"}, "", 600000);
    if (card.status != 0) {
        std::cerr << "make-card failed: " << card.err << "\n";
        return false;
    }
    std::cerr << card.out;
    if (makePad() != 0) {
        std::cerr << "no gamepad\n";
        return false;
    }
    devsim::removePath(kWindowStackFile);
    StampedLauncher first;
    if (first.start() != 0 || first.waitLine(kFirstFrame, nullptr, 600000) < 0) {
        std::cerr << "the first start showed nothing:\n" << first.tail();
        return false;
    }
    sPad.waitForReaders();
    button(6);  // SELECT
    size_t from = 0;
    const bool built = first.waitLine("MultiDBCachedTextMenu str = (0 bytes)\n", &from, 600000) >= 0;
    if (!built) std::cerr << "the search did not open:\n" << first.tail();
    first.kill();
    return built;
}

void setLauncherEnvironment() {
    if (!sX11) {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 1);
    // The dummy driver's window never has the focus SDL gives the pad to.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
}

// The floor: the first frames of the bare SDL program's repetitions so far
// (ms).
std::vector<double> sBareFirstFrames;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_BareFirstFrame(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        StampedLauncher bare;
        bare.start(ZORVIK_BARE_FIRST_FRAME, nullptr);
        const double shown = bare.waitLine(kFirstFrame);
        if (shown < 0) {
            state.SkipWithError("no first frame from the bare program");
            break;
        }
        state.SetIterationTime(shown / 1000.0);
        total += shown;
    }
    const double mean = total / static_cast<double>(state.iterations());
    sBareFirstFrames.push_back(mean);
    state.counters["first_frame_ms"] = mean;
}

void BM_CachedRestart(benchmark::State& state) {
    std::map<std::string, double> phaseSums;
    double total = 0, peak = 0;
    for (auto _ : state) {
        writeSavedStack();
        StampedLauncher launcher;
        launcher.start();
        const double shown = launcher.waitLine(kFirstFrame);
        if (shown < 0) {
            state.SkipWithError("no first frame");
            break;
        }
        state.SetIterationTime(shown / 1000.0);
        total += shown;
        peak = std::max(peak, launcher.peakMb());
        std::vector<double> begins;
        for (const Phase& phase : kPhases) {
            double at = phase.begins.empty() ? 0 : -1;
            for (const char* text : phase.begins) {
                const double line = launcher.firstLine(text);
                if (line >= 0 && (at < 0 || line < at)) at = line;
            }
            begins.push_back(at);
        }
        for (size_t i = 0; i < begins.size(); ++i) {
            if (begins[i] < 0) continue;
            double end = shown;
            for (size_t j = i + 1; j < begins.size(); ++j) {
                if (begins[j] >= 0) {
                    end = begins[j];
                    break;
                }
            }
            phaseSums[kPhases[i].name] += std::max(0.0, end - begins[i]);
        }
        launcher.kill();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = total / n;
    if (!sBareFirstFrames.empty()) state.counters["above_bare_ms"] = total / n - median(sBareFirstFrames);
    state.counters["peak_at_first_frame_mb"] = peak;
    for (const auto& [name, sum] : phaseSums) state.counters[name + "_ms"] = sum / n;
}

// Peak memory: after the restart, after holding down to the list's end,
// after "h" searched over every database.
void BM_PeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        writeSavedStack();
        StampedLauncher launcher;
        launcher.start();
        size_t from = 0;
        if (launcher.waitLine(kFirstFrame, &from) < 0) {
            state.SkipWithError("no first frame");
            break;
        }
        sPad.waitForReaders();
        launcher.waitLine(rowCached(kDeepRow), &from);
        state.counters["after_restart_mb"] = launcher.peakMb();
        hat(ABS_HAT0Y, 1);  // held: the repeat pages down
        const bool end = launcher.waitLine(rowCached(kRows - 1), &from, 300000) >= 0;
        hat(ABS_HAT0Y, 0);
        if (!end) {
            std::cerr << launcher.tail();
            state.SkipWithError("the list never reached its end");
            break;
        }
        state.counters["after_scroll_mb"] = launcher.peakMb();
        button(0);  // B: back to the tabs
        button(6);  // SELECT: every emulator's search
        launcher.waitLine("MultiDBCachedTextMenu str = (0 bytes)\n", &from);
        for (int move : {1, 1}) tap(ABS_HAT0Y, move);
        for (int i = 0; i < 5; ++i) tap(ABS_HAT0X, 1);
        button(1);  // A on "h": every database searched
        if (launcher.waitLine("imeinput 1 characters\n", &from) < 0 || launcher.waitLine("prepare cost ", &from) < 0) {
            std::cerr << launcher.tail();
            state.SkipWithError("no search result");
            break;
        }
        state.counters["after_search_mb"] = launcher.peakMb();
        launcher.kill();
    }
}

// The pinyin map built from the table, as the start-up builds it.
void BM_PinyinMap(benchmark::State& state) {
    for (auto _ : state) InitPinYinMap();
    state.counters["entries"] = static_cast<double>(gPinyinMap.size());
}

// A program run from the fork to its exit, its output dropped.
void BM_DoNothing(benchmark::State& state, const char* program) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = -1;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || status != 0) {
            state.SkipWithError("the program did not run");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
// What loading the launcher's libraries costs before main, and the floor.
void BM_LinkedDoNothing(benchmark::State& state) { BM_DoNothing(state, ZORVIK_LINKED_DO_NOTHING); }
void BM_PlainDoNothing(benchmark::State& state) { BM_DoNothing(state, ZORVIK_PLAIN_DO_NOTHING); }

BENCHMARK(BM_PinyinMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDoNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);
BENCHMARK(BM_LinkedDoNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);
BENCHMARK(BM_BareFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_CachedRestart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Takes a flag of this program out of the arguments; whether it was there.
bool takeFlag(int* argc, char** argv, const char* flag) {
    for (int i = 1; i < *argc; ++i) {
        if (strcmp(argv[i], flag) != 0) continue;
        std::copy(argv + i + 1, argv + *argc, argv + i);
        --*argc;
        return true;
    }
    return false;
}

int main(int argc, char** argv) {
    sX11 = takeFlag(&argc, argv, "--x11");
    // --log: one cached restart's log with each line's arrival, no figures.
    const bool logOnly = takeFlag(&argc, argv, "--log");
    setLauncherEnvironment();
    if (!prepare()) {
        std::cerr << "the card or its databases could not be made\n";
        return 1;
    }
    if (logOnly) {
        writeSavedStack();
        StampedLauncher launcher;
        launcher.start();
        launcher.waitLine(kFirstFrame);
        std::cerr << launcher.stampedLog();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
