#include "fn_switch.h"

#include "battery_switch_rumble.h"
#include "sysfs_attr.h"
#include "tool_runner.h"

#include <time.h>

#include <cstdio>

namespace {

const char kSceneScript[] = "/usr/zorvik/bin/scene.sh";

int s_dip_value = -1;
int run_count = 0;

// Only these two fixed command lines ever run, waited for.
void runSceneScript(bool on) {
    const char* const argv[] = {kSceneScript, on ? "1" : "0", nullptr};
    tool_runner::run(argv);
}

}  // namespace

int write2File(const char* path, const char* value) {
    if (writeSysfsText(path, value) == 0) return 0;
    std::printf("Cannot open file: %s\n", path);
    return -1;
}

void zorvik_do_rumble_gpio(uint16_t strength) { write2File(motorPowerAttribute(), strength > 128 ? "1" : "0"); }

void zorvik_rumble_short() {
    zorvik_do_rumble_gpio(255);
    const timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    zorvik_do_rumble_gpio(0);
}

void scene_disable_all() { runSceneScript(false); }

int zorvik_check_dip() {
    // The shared reader prints "Cannot open file: ..." and gives -1 when
    // the switch cannot be read; then nothing runs.
    int value = readDIPSwitchValue();
    if (value != -1 && value != s_dip_value) {
        std::printf("dip change: %d\n", value);
        runSceneScript(value != 0);
        zorvik_rumble_short();
        ++run_count;
    }
    s_dip_value = value;
    return run_count;
}
