// The display driver stand-in: backlight and layer requests keep the
// driver's state across processes, each request is recorded, and a test can
// make the device missing or a request fail.
#include "devsim.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Raw ioctl calls on /dev/disp are set against what the devsim helpers report. The fixture clears
// the driver's state and log and then opens the node, and a test makes its requests on that
// descriptor. Settings and log are held outside the process, so the log indexes and open counts
// expected here hold only after that reset.
constexpr unsigned long kGetBrightness = 259, kSetBrightness = 258, kGetLayer = 72, kSetLayer = 71;
constexpr size_t kRecordSize = 184;

// Kept as raw bytes so that whole records can be compared. The tests reach the fields by offset:
// alpha mode at 5, alpha value at 6, enabled at 168, channel at 172, layer at 176.
struct LayerConfig {
    unsigned char bytes[kRecordSize];
};

LayerConfig uiLayer() {
    LayerConfig c{};
    uint32_t channel = 1, layer = 0;
    std::memcpy(c.bytes + 172, &channel, 4);
    std::memcpy(c.bytes + 176, &layer, 4);
    return c;
}

// Word 1 carries the record's address and word 2 the number of records, so a get fills c in place.
// The result is ioctl's own, with errno left for the caller.
int layerRequest(int fd, unsigned long request, LayerConfig& c) {
    unsigned long block[4] = {0, reinterpret_cast<unsigned long>(&c), 1, 0};
    return ioctl(fd, request, block);
}

class Disp : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before open so that this open is counted: the brightness test expects 2,
        // this one and its child's.
        ASSERT_EQ(devsim::resetDisp(), 0);
        mFd = open("/dev/disp", O_RDWR);
        ASSERT_GE(mFd, 0) << std::strerror(errno);
    }
    void TearDown() override { close(mFd); }
    int mFd = -1;
};

TEST_F(Disp, BrightnessSetThenGetAcrossProcesses) {
    unsigned long set[4] = {0, 25, 0, 0};
    EXPECT_EQ(ioctl(mFd, kSetBrightness, set), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int fd = open("/dev/disp", O_RDWR);
        unsigned long get[4] = {0, 0, 0, 0};
        // The driver gives the brightness as ioctl's return value, not through the block. _exit
        // keeps the child from running on into the rest of the test.
        _exit(ioctl(fd, kGetBrightness, get) == 25 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(devsim::dispBrightness(), 25);

    std::vector<devsim::DispRequest> reqs = devsim::dispRequests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].request, kSetBrightness);
    EXPECT_EQ(reqs[0].words[1], 25u);
    EXPECT_EQ(reqs[0].pid, getpid());
    EXPECT_EQ(reqs[1].request, kGetBrightness);
    EXPECT_EQ(reqs[1].result, 25);
    EXPECT_EQ(devsim::dispOpenCount(), 2);
}

TEST_F(Disp, LayerConfigRoundTripKeepsEveryField) {
    // The driver reports what a test preset, byte for byte.
    LayerConfig preset = uiLayer();
    // The 168 values all differ, as 7 is odd and the sums wrap at 256 (i = 36 gives 253, i = 37
    // gives 4), so a shifted or swapped byte shows. Channel and layer keep their values.
    for (size_t i = 0; i < 168; ++i) preset.bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    preset.bytes[168] = 1;
    ASSERT_EQ(devsim::setDispLayer(0, std::vector<unsigned char>(preset.bytes, preset.bytes + kRecordSize)), 0);

    LayerConfig c = uiLayer();
    ASSERT_EQ(layerRequest(mFd, kGetLayer, c), 0);
    EXPECT_EQ(std::memcmp(c.bytes, preset.bytes, kRecordSize), 0);

    c.bytes[5] = 0;  // per-pixel alpha
    c.bytes[6] = 255;
    ASSERT_EQ(layerRequest(mFd, kSetLayer, c), 0);
    LayerConfig back = uiLayer();
    ASSERT_EQ(layerRequest(mFd, kGetLayer, back), 0);
    EXPECT_EQ(std::memcmp(back.bytes, c.bytes, kRecordSize), 0);
    EXPECT_EQ(devsim::dispLayer(0, 1, 0), std::vector<unsigned char>(c.bytes, c.bytes + kRecordSize));

    std::vector<devsim::DispRequest> reqs = devsim::dispRequests();
    // Get, set, get: the preset made through setDispLayer leaves no entry, so the set is at index
    // 1.
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[1].request, kSetLayer);
    EXPECT_EQ(reqs[1].words[2], 1u);
    ASSERT_EQ(reqs[1].records.size(), 1u);
    EXPECT_EQ(reqs[1].records[0][5], 0);
    EXPECT_EQ(reqs[1].records[0][6], 255);
}

TEST_F(Disp, UnconfiguredLayerIsEnabledWithGlobalAlpha) {
    LayerConfig c = uiLayer();
    ASSERT_EQ(layerRequest(mFd, kGetLayer, c), 0);
    EXPECT_EQ(c.bytes[5], 1);
    EXPECT_EQ(c.bytes[6], 255);
    EXPECT_EQ(c.bytes[168], 1);
    uint32_t channel;
    std::memcpy(&channel, c.bytes + 172, 4);
    EXPECT_EQ(channel, 1u);
}

TEST_F(Disp, FaultMakesOneRequestFail) {
    // The fault holds until the same request is given error 0 below. The failed call is logged as
    // well, as entry 0.
    ASSERT_EQ(devsim::setDispFault(kSetBrightness, EINVAL), 0);
    unsigned long set[4] = {0, 133, 0, 0};
    errno = 0;
    EXPECT_EQ(ioctl(mFd, kSetBrightness, set), -1);
    EXPECT_EQ(errno, EINVAL);
    unsigned long get[4] = {0, 0, 0, 0};
    EXPECT_GE(ioctl(mFd, kGetBrightness, get), 0);  // other requests unaffected
    ASSERT_EQ(devsim::setDispFault(kSetBrightness, 0), 0);
    EXPECT_EQ(ioctl(mFd, kSetBrightness, set), 0);
    std::vector<devsim::DispRequest> reqs = devsim::dispRequests();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].result, -1);
    EXPECT_EQ(reqs[0].error, EINVAL);
}

TEST_F(Disp, OpenedRelativeToTheDevFolder) {
    int dir = open("/dev", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    int fd = openat(dir, "disp", O_RDWR);
    ASSERT_GE(fd, 0);
    unsigned long get[4] = {0, 0, 0, 0};
    EXPECT_GE(ioctl(fd, kGetBrightness, get), 0);
    close(fd);
    close(dir);
}

// Stands outside the fixture, whose SetUp would open the node and make the count 1. The last reset
// puts the node back.
TEST(DispMissing, OpenFailsWhenTheNodeIsRemoved) {
    ASSERT_EQ(devsim::resetDisp(), 0);
    ASSERT_EQ(devsim::removePath("/dev/disp"), 0);
    errno = 0;
    EXPECT_LT(open("/dev/disp", O_RDWR), 0);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(devsim::dispOpenCount(), 0);
    ASSERT_EQ(devsim::resetDisp(), 0);
    EXPECT_TRUE(devsim::fileExists("/dev/disp"));
}

}  // namespace
