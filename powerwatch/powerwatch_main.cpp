// powerwatch: owns the power, volume and brightness keys, dims, blanks and
// suspends the console when idle, and watches the battery.
//
//   powerwatch            watch every event device under /dev/input
//   powerwatch DEVICE     watch only that device
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "device_paths.h"
#include "event_loop.h"
#include "idle_timer.h"
#include "long_press.h"
#include "process_finder.h"
#include "routine_check.h"
#include "shell_runner.h"
#include "syscore_seams.h"
#include "system_seams.h"
#include "zorvik_logger.h"

using namespace powerwatch;

namespace {

// Sets up the watch list; the print flags, or -1 when the daemon cannot start.
int watchInputs(InputWatch& watch, int argc, char** argv) {
    watch.setNotifyFd(inotify_init1(IN_CLOEXEC));
    if (argc > 1) {
        if (watch.open_device(argv[1], PRINT_ERRORS) < 0) {
            fprintf(stderr, "opendevice %s fail\n", argv[1]);
            return -1;
        }
        return PRINT_ERRORS;
    }
    if (inotify_add_watch(watch.polls()[0].fd, kInputDir, IN_CREATE | IN_DELETE) < 0) {
        fprintf(stderr, "could not add watch for %s, %s\n", kInputDir, strerror(errno));
        return -1;
    }
    if (watch.scan_dir() < 0) {
        fprintf(stderr, "scan dir failed for %s\n", kInputDir);
        return -1;
    }
    return PRINT_ERRORS | PRINT_CHANGES | PRINT_NAMES;
}

}  // namespace

int main(int argc, char** argv) {
    initLogger(1);
    LoggerSink log;
    InputWatch watch(log);
    int printFlags = watchInputs(watch, argc, argv);
    if (printFlags < 0) return 1;

    MonotonicClock clock;
    ShellRunner shell;
    FlagFileSystem flags;
    ProcFinder processes(log);
    SyscoreSettings settings;
    SyscoreHardware hardware;
    settings.load();
    Seams seams{clock, shell, flags, processes, settings, hardware, log};

    DisplayState displayState;
    DisplayPower display(seams, displayState);
    PressTimes pressTimes;
    LongPress longPress(seams, pressTimes);
    IdleTimer idleTimer(seams, display);
    RoutineCheck routineCheck(seams);
    idleTimer.begin();
    std::thread([&] { longPress.run(); }).detach();
    std::thread([&] { idleTimer.run(); }).detach();
    std::thread([&] { routineCheck.run(); }).detach();

    KeyRules rules(seams, display, pressTimes);
    EventLoop loop(watch, rules, clock, argc <= 1, printFlags);
    int status = loop.run();
    // The threads still use what main owns: leave without unwinding it.
    fflush(stderr);
    _exit(status);
}
