/*
 * Reads and sets the first processor's clock by joining an attribute name to one common directory,
 * with values passed as decimal text and nothing cached.
 */
#include "cpu_clock.h"

#include "sysfs_attr.h"
#include "sysfs_read.h"

#include <string>

namespace cpu_clock {

namespace {

const std::string kCpuFreq = "/sys/devices/system/cpu/cpu0/cpufreq/";

int readKHz(const char* name) {
    char line[128] = "";
    // The joined path is a temporary that lives until the call returns, so its c_str() stays valid
    // throughout.
    if (sysfs_read::firstLine((kCpuFreq + name).c_str(), line, sizeof line) < 0) return 0;
    return sysfs_read::leadingInt(line);
}

void write(const char* name, const std::string& value) { writeSysfsText((kCpuFreq + name).c_str(), value.c_str()); }

}  // namespace

int currentKHz() { return readKHz("cpuinfo_cur_freq"); }

int maximumKHz() { return readKHz("cpuinfo_max_freq"); }

void scaleOnDemand(int minKHz, int maxKHz) {
    write("scaling_governor", "ondemand");
    write("scaling_min_freq", std::to_string(minKHz));
    write("scaling_max_freq", std::to_string(maxKHz));
}

}  // namespace cpu_clock
