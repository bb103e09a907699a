/*
 * Wraps one libavcodec decoder behind a send and receive pair that counts damaged input instead of
 * passing errors up. The caller sends a packet, then receives until nothing more is ready. While
 * no decoder is open, sending and flushing do nothing and receiving gives false, so callers need
 * no check of their own.
 */
#include "stream_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vidrunner {

namespace {

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

int StreamDecoder::open(const AVStream* stream, std::string& why) {
    close();
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        why = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
        return -1;
    }
    mContext = avcodec_alloc_context3(codec);
    if (!mContext) {
        why = "out of memory";
        return -1;
    }
    int rc = avcodec_parameters_to_context(mContext, stream->codecpar);
    // One thread: the console's decoder is one block; here the machine is shared.
    mContext->thread_count = 1;
    // Frames the decoder could only partly rebuild come out marked, to be dropped.
    mContext->flags &= ~AV_CODEC_FLAG_OUTPUT_CORRUPT;
    mContext->pkt_timebase = stream->time_base;
    if (rc >= 0) rc = avcodec_open2(mContext, codec, nullptr);
    if (rc < 0) {
        why = std::string("cannot open the ") + codec->name + " decoder: " + errorText(rc);
        close();
        return -1;
    }
    mStreamIndex = stream->index;
    // Starts at zero for each opened stream, so a caller wanting a total must save the count
    // first.
    mSkipped = 0;
    return 0;
}

// Also sets mContext to null, so closing twice does no harm.
void StreamDecoder::close() { avcodec_free_context(&mContext); }

void StreamDecoder::send(const AVPacket* packet) {
    if (!mContext) return;
    int rc = avcodec_send_packet(mContext, packet);
    // EAGAIN (output must be taken first) and EOF (already draining) say nothing about the
    // packet's data, so they are not counted.
    if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) ++mSkipped;
}

bool StreamDecoder::receive(AVFrame* frame) {
    if (!mContext) return false;
    for (;;) {
        int rc = avcodec_receive_frame(mContext, frame);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return false;
        if (rc < 0) {
            ++mSkipped;
            return false;
        }
        // A marked frame is released and the next one tried, so one bad picture does not look like
        // an empty decoder.
        if (frame->decode_error_flags != 0 || (frame->flags & AV_FRAME_FLAG_CORRUPT)) {
            ++mSkipped;
            av_frame_unref(frame);
            continue;
        }
        return true;
    }
}

void StreamDecoder::flush() {
    if (mContext) avcodec_flush_buffers(mContext);
}

}  // namespace vidrunner
