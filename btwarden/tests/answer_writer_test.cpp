// Answers are written whole or not at all, and a launcher that does not
// read never holds the daemon up for longer than the bounded wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "answer_writer.h"
#include "fake_runner.h"

namespace {

// Fills the pipe until only `room` bytes are left.
void fillLeaving(int fd, long room) {
    const long capacity = fcntl(fd, F_GETPIPE_SZ);
    const std::string filler(static_cast<size_t>(capacity - room), 'x');
    ASSERT_EQ(write(fd, filler.data(), filler.size()), static_cast<ssize_t>(filler.size()));
}

TEST(AnswerWriter, AnswerThatDoesNotFitIsDroppedWholeAfterTheWait) {
    AnswerPipe answers;
    fillLeaving(answers.writeEnd(), 10);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(reportRemoveStatus(answers.writeEnd(), "remove", "00:11:22:33:44:55", 1), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(kAnswerWaitMs / 2));
    EXPECT_LT(waited, std::chrono::milliseconds(kAnswerWaitMs * 10));
    const std::string text = answers.take();
    EXPECT_EQ(text.find('{'), std::string::npos);  // not one byte of it

    // once the launcher reads again, answers go through
    const std::string expected = "{\"func\":\"remove\",\"addr\":\"00:11:22:33:44:55\",\"result\":1}";
    EXPECT_EQ(reportRemoveStatus(answers.writeEnd(), "remove", "00:11:22:33:44:55", 1),
              static_cast<int>(expected.size()));
    EXPECT_EQ(answers.take(), expected);
}

TEST(AnswerWriter, KeysLeftOutWhenNotGiven) {
    AnswerPipe answers;
    reportDeviceStatus(answers.writeEnd(), nullptr, nullptr, nullptr, nullptr, 0);
    reportDeviceStatus(answers.writeEnd(), "info", "00:11:22:33:44:55", "", nullptr, 1);
    reportDeviceStatus(answers.writeEnd(), "ping", nullptr, 1);
    EXPECT_EQ(answers.take(),
              "{\"connected\":0}"
              "{\"func\":\"info\",\"addr\":\"00:11:22:33:44:55\",\"icon\":\"\",\"name\":\"\",\"connected\":1}"
              "{\"func\":\"ping\",\"ping\":1}");
}

}  // namespace
