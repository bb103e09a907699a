// The processor's clock and the storage the board carries, from the
// attributes the simulated device lays out, changed and removed per case.
#include "cpu_clock.h"
#include "storage_devices.h"

#include "devsim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends in a slash, so a test only appends the attribute's name.
const std::string kCpuFreq = "/sys/devices/system/cpu/cpu0/cpufreq/";

// The two clocks fail independently: with one attribute missing, the other still gives its value.
// Text without a leading number and an empty file read as 0, just as a missing attribute does.
TEST(CpuClock, CurrentAndHighestClock) {
    struct Case {
        const char* current;  // null: the attribute is missing
        const char* maximum;
        int currentKHz, maximumKHz;
    } cases[] = {
        {"1200000\n", "2000000\n", 1200000, 2000000},
        {"408000\n", nullptr, 408000, 0},
        {nullptr, "2000000\n", 0, 2000000},
        {"fast\n", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current ? c.current : "<missing>");
        // Both attributes are written or removed in every row, so nothing carries over from the
        // row before.
        for (const auto& [name, text] : {std::pair{"cpuinfo_cur_freq", c.current}, {"cpuinfo_max_freq", c.maximum}}) {
            if (text) {
                devsim::writeFile(kCpuFreq + name, text);
            } else {
                devsim::removePath(kCpuFreq + name);
            }
        }
        EXPECT_EQ(cpu_clock::currentKHz(), c.currentKHz);
        EXPECT_EQ(cpu_clock::maximumKHz(), c.maximumKHz);
    }
}

TEST(CpuClock, OnDemandBetweenTwoClocks) {
    // Another governor stands here first, so "ondemand" below has to come from the call.
    devsim::writeFile(kCpuFreq + "scaling_governor", "performance\n");
    cpu_clock::scaleOnDemand(1200000, 2000000);
    EXPECT_EQ(devsim::readFile(kCpuFreq + "scaling_governor"), "ondemand");
    // The first argument is the lower limit, and the numbers are written without a line end.
    EXPECT_EQ(devsim::readFile(kCpuFreq + "scaling_min_freq"), "1200000");
    EXPECT_EQ(devsim::readFile(kCpuFreq + "scaling_max_freq"), "2000000");
}

TEST(StorageDevices, CardPartitionsAndSpiNand) {
    const std::string first = "/sys/block/mmcblk0/mmcblk0p1", second = "/sys/block/mmcblk0/mmcblk0p2";
    devsim::removePath(first);
    devsim::removePath(second);
    EXPECT_FALSE(storage_devices::cardHasTwoPartitions());
    // A file inside the partition's directory brings the directory into being, and its existence
    // is what the check looks at. One partition alone is not enough.
    devsim::writeFile(first + "/partition", "1\n");
    EXPECT_FALSE(storage_devices::cardHasTwoPartitions());
    devsim::writeFile(second + "/partition", "2\n");
    EXPECT_TRUE(storage_devices::cardHasTwoPartitions());

    // With its directory gone, the modalias file is missing too.
    devsim::removePath("/sys/devices/soc/spinand");
    EXPECT_FALSE(storage_devices::systemOnSpiNand());
    devsim::writeFile("/sys/devices/soc/spinand/modalias", "spi:spinand\n");
    EXPECT_TRUE(storage_devices::systemOnSpiNand());
}

}  // namespace
