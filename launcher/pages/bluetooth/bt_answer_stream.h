// The daemon's answers as they arrive on the result FIFO: compact JSON
// objects one after another, with no separator, cut anywhere by the reads.
// The stream keeps what it has read and hands out each complete answer in
// order; an answer still arriving waits for the next read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class BtAnswerStream {
public:
    // The most an answer may take while it arrives; a longer one is dropped.
    static constexpr size_t kMaxPending = 64 * 1024;

    // Adds the bytes of one read and gives `onAnswer` the text of every
    // answer now complete, in order. Bytes that start no answer (garbage, a
    // cut answer that the next one overtook) are skipped and logged.
    void feed(std::string_view bytes, const std::function<void(std::string_view answer)>& onAnswer);

    // Bytes kept for an answer still arriving.
    size_t pending() const { return mPending.size(); }

private:
    std::string mPending;
};
