/*
 * Drives PortReader through a pipe in place of a serial line: a test writes bytes into one end,
 * lets the reader read from the other, and checks what reached the sink by way of a right half.
 * Together the tests pin down which reads count as a frame, what the suspend file does, and when a
 * line is given up as gone.
 */
#include "port_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "recording_sink.h"

namespace {
using Events = std::vector<PadEvent>;
using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const PadSerialFrame& f) { return Bytes(f.bytes, f.bytes + PadSerialFrame::kSize); }

class PortReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe(fds), 0);
        // A flag left by an aborted run would make the reader drop the frames of these tests.
        std::remove(kSuspendFlag);
    }
    void TearDown() override {
        close(fds[0]);
        if (fds[1] >= 0) close(fds[1]);
        std::remove(kSuspendFlag);
    }
    // One write on the line, one read attempt by the reader.
    Events deliver(const Bytes& data) {
        EXPECT_EQ(write(fds[1], data.data(), data.size()), ssize_t(data.size()));
        reader.readOnce(fds[0]);
        return sink.take();
    }

    int fds[2] = {-1, -1};
    PadFlags flags;
    RecordingSink sink;
    PadHalf half = PadHalf::right(PadCalibration(), flags);
    PortReader reader{"/dev/null", half, sink};
};

TEST_F(PortReaderTest, OnlyTheFirstWholeFrameOfAReadCounts) {
    Bytes two = bytes_of(make_frame(0x10));
    Bytes second = bytes_of(make_frame(0x20));
    two.insert(two.end(), second.begin(), second.end());
    // Handling the second frame too would add a release of BTN_EAST and a press of BTN_SOUTH. Nor
    // is it left over for the next read, which below yields only the release.
    EXPECT_EQ(deliver(two), Events{K(BTN_EAST, 1)});

    Bytes anyByte1 = bytes_of(make_frame(0));
    anyByte1[1] = 0x55;
    EXPECT_EQ(deliver(anyByte1), Events{K(BTN_EAST, 0)});
}

TEST_F(PortReaderTest, ShortAndMisalignedReadsAreDropped) {
    Bytes frame = bytes_of(make_frame(0x10));
    EXPECT_EQ(deliver(Bytes(frame.begin(), frame.begin() + 7)), Events{});
    Bytes shifted = {0xFE, 0xFF, 0, 0x10, 0x08, 0x66, 0x08, 0x66};
    EXPECT_EQ(deliver(shifted), Events{});
    Bytes badEnd = frame;
    badEnd[7] = 0x00;
    EXPECT_EQ(deliver(badEnd), Events{});
    // The press shows that none of the rejected bytes were kept and joined to this frame.
    EXPECT_EQ(deliver(frame), Events{K(BTN_EAST, 1)});
}

TEST_F(PortReaderTest, SuspendFlagDropsFramesAndTheNextFrameCatchesUp) {
    EXPECT_EQ(deliver(bytes_of(make_frame(0x20))), Events{K(BTN_SOUTH, 1)});
    std::fclose(std::fopen(kSuspendFlag, "w"));
    EXPECT_EQ(deliver(bytes_of(make_frame(0x30))), Events{});
    EXPECT_EQ(deliver(bytes_of(make_frame(0x00))), Events{});
    std::remove(kSuspendFlag);
    // The half still has BTN_SOUTH down from before the flag, so a frame without buttons now gives
    // its release. The 0x10 seen only while suspended was never pressed and has nothing to
    // release.
    EXPECT_EQ(deliver(bytes_of(make_frame(0x00))), Events{K(BTN_SOUTH, 0)});
}

TEST_F(PortReaderTest, HungUpLineIsGoneAndSaidOnce) {
    EXPECT_EQ(write(fds[1], bytes_of(make_frame(0x10)).data(), PadSerialFrame::kSize), ssize_t(PadSerialFrame::kSize));
    close(fds[1]);
    fds[1] = -1;
    testing::internal::CaptureStdout();
    // What came before the hang-up is still served.
    EXPECT_TRUE(reader.servePort(fds[0]));
    EXPECT_EQ(reader.readOnce(fds[0]), PortReader::READ_GONE);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cannot receive data\n");
    EXPECT_EQ(sink.take(), Events{K(BTN_EAST, 1)});
}

TEST_F(PortReaderTest, ReadErrorsInARowMeanThePortIsGone) {
    // A folder: ready at once, and every read fails.
    int folder = open("/tmp", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    testing::internal::CaptureStdout();
    // Two failures in a row are put up with; the third gives the port up and prints the message.
    EXPECT_EQ(reader.readOnce(folder), PortReader::READ_NOTHING);
    EXPECT_EQ(reader.readOnce(folder), PortReader::READ_NOTHING);
    EXPECT_EQ(reader.readOnce(folder), PortReader::READ_GONE);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cannot receive data\n");
    close(folder);
}
}  // namespace
