// One stream's decoder. Damaged input is skipped: a packet the decoder
// refuses and a frame it marks as decoded with errors are dropped and
// counted, and decoding goes on with the next.
#pragma once

#include <string>

extern "C" {
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
}

namespace vidrunner {

class StreamDecoder {
public:
    StreamDecoder() = default;
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;
    ~StreamDecoder() { close(); }

    // 0, or -1 with why set.
    int open(const AVStream* stream, std::string& why);
    void close();
    bool isOpen() const { return mContext != nullptr; }
    // The stream's index in its file, -1 while closed.
    int streamIndex() const { return mContext ? mStreamIndex : -1; }

    // A packet, or null at the end of the file to take out what is held back.
    void send(const AVPacket* packet);
    // The next good frame (the caller unrefs it); false when none is ready.
    bool receive(AVFrame* frame);
    // Forgets everything held back, for a jump.
    void flush();
    long skipped() const { return mSkipped; }

private:
    AVCodecContext* mContext = nullptr;
    int mStreamIndex = -1;
    long mSkipped = 0;
};

}  // namespace vidrunner
