/*
 * Opens a clip with libavformat and hands its packets to two decoders, one for pictures and one
 * for the chosen audio track, whose output is dropped. Asking for a picture drives everything:
 * decoded frames are taken out first, then more packets are read, and at the end of the file the
 * decoder is drained. A seek moves the read position, empties both decoders and sets a time before
 * which pictures are decoded but not returned.
 */
#include "media_file.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vidrunner {

namespace {

// Read errors in a row after which the rest of the file counts as unreadable.
constexpr int kReadErrorsToGiveUp = 32;
constexpr AVRational kMilliseconds = {1, 1000};

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return text;
}

int firstPictureStream(const AVFormatContext* format) {
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        // Cover art is stored as a video stream too; without this test it could be taken for the
        // clip.
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

MediaFile::MediaFile() : mPacket(av_packet_alloc()), mAudioFrame(av_frame_alloc()) {}

MediaFile::~MediaFile() {
    closeFile();
    av_packet_free(&mPacket);
    av_frame_free(&mAudioFrame);
}

void MediaFile::closeFile() {
    mSkippedEarlier += mVideo.skipped();
    mVideo.close();
    mAudio.close();
    // Sets mFormat to null, which the other methods test to see whether a file is open.
    avformat_close_input(&mFormat);
}

int MediaFile::open(const std::string& path, std::string& why) {
    closeFile();
    mPath = path;
    struct stat st;
    // A FIFO or a device would block the decoder or never end.
    if (stat(path.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return -1;
    }
    int rc = avformat_open_input(&mFormat, path.c_str(), nullptr, nullptr);
    if (rc >= 0) rc = avformat_find_stream_info(mFormat, nullptr);
    if (rc < 0) {
        why = errorText(rc);
        closeFile();
        return -1;
    }
    mVideoStream = firstPictureStream(mFormat);
    if (mVideoStream < 0) {
        why = "no video stream";
        closeFile();
        return -1;
    }
    if (mVideo.open(mFormat->streams[mVideoStream], why) != 0) {
        closeFile();
        return -1;
    }
    mAudioStreams.clear();
    for (unsigned i = 0; i < mFormat->nb_streams; ++i)
        if (mFormat->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            mAudioStreams.push_back(static_cast<int>(i));
    const AVStream* video = mFormat->streams[mVideoStream];
    // The container's duration, in microseconds, comes first (30000000 gives 30000 ms); the
    // picture stream's own is the fallback.
    if (mFormat->duration != AV_NOPTS_VALUE) {
        mDurationMs = av_rescale_q(mFormat->duration, AV_TIME_BASE_Q, kMilliseconds);
    } else if (video->duration != AV_NOPTS_VALUE) {
        mDurationMs = av_rescale_q(video->duration, video->time_base, kMilliseconds);
    }
    if (mDurationMs < 0) mDurationMs = 0;
    mDraining = false;
    mLastTimeMs = -1;
    // Keeps the chosen track across a reopen, or falls back to 0 when the file has fewer tracks.
    // Without audio tracks the call is refused and mAudio stays closed.
    selectAudioTrack(mAudioTrack < audioTrackCount() ? mAudioTrack : 0);
    return 0;
}

int MediaFile::width() const { return mFormat ? mFormat->streams[mVideoStream]->codecpar->width : 0; }
int MediaFile::height() const { return mFormat ? mFormat->streams[mVideoStream]->codecpar->height : 0; }

int MediaFile::selectAudioTrack(int track) {
    if (!mFormat || track < 0 || track >= audioTrackCount()) return -1;
    mAudioTrack = track;
    // Only the picture stream and the chosen track are read at all.
    for (unsigned i = 0; i < mFormat->nb_streams; ++i) {
        bool wanted = static_cast<int>(i) == mVideoStream || static_cast<int>(i) == mAudioStreams[track];
        mFormat->streams[i]->discard = wanted ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    std::string why;
    // A track without a decoder stays silent; the pictures go on.
    mAudio.open(mFormat->streams[mAudioStreams[track]], why);
    return 0;
}

// Handles one packet of whichever stream comes next. False means the end of the file or too many
// read errors in a row; the count starts anew with each call.
bool MediaFile::readPacket() {
    for (int errors = 0; errors < kReadErrorsToGiveUp; ++errors) {
        int rc = av_read_frame(mFormat, mPacket);
        if (rc == AVERROR_EOF) return false;
        if (rc < 0) {
            if (mFormat->pb && avio_feof(mFormat->pb)) return false;
            continue;
        }
        if (mPacket->stream_index == mVideoStream) {
            mVideo.send(mPacket);
        } else if (mPacket->stream_index == mAudio.streamIndex()) {
            // Frames are taken out at once, because a decoder whose output is full refuses further
            // packets.
            mAudio.send(mPacket);
            while (mAudio.receive(mAudioFrame)) av_frame_unref(mAudioFrame);
        }
        av_packet_unref(mPacket);
        return true;
    }
    return false;
}

long MediaFile::framePeriodMs() const {
    if (!mFormat) return 40;
    AVRational rate = av_guess_frame_rate(mFormat, mFormat->streams[mVideoStream], nullptr);
    // 30 pictures a second give 1000 * 1 / 30, rounded to 33 ms. A rate so high that the period
    // rounds to 0 also gets the 40 ms.
    long period = rate.num > 0 ? av_rescale(1000, rate.den, rate.num) : 0;
    return period > 0 ? period : 40;
}

long MediaFile::pictureTimeMs(const AVFrame* picture) {
    const AVStream* video = mFormat->streams[mVideoStream];
    int64_t ts = picture->best_effort_timestamp;
    // No time stamp: one frame after the last picture.
    if (ts == AV_NOPTS_VALUE) return mLastTimeMs < 0 ? 0 : mLastTimeMs + framePeriodMs();
    // Times count from the stream's first stamp: with a time base of 1/90000 and a start of 90000,
    // stamp 180000 is 1000 ms. seek() adds the same start back.
    if (video->start_time != AV_NOPTS_VALUE) ts -= video->start_time;
    long ms = av_rescale_q(ts, video->time_base, kMilliseconds);
    return ms < 0 ? 0 : ms;
}

bool MediaFile::nextPicture(AVFrame* picture, long& timeMs) {
    if (!mFormat) return false;
    for (;;) {
        // The decoder is emptied before the next packet is read, since send() does not retry a
        // packet refused because output is waiting.
        while (mVideo.receive(picture)) {
            timeMs = pictureTimeMs(picture);
            mLastTimeMs = timeMs;
            // A seek lands on a key picture at or before the target. Those in between must be
            // decoded, as later ones may build on them, but are dropped here.
            if (timeMs >= mSkipBeforeMs) return true;
            av_frame_unref(picture);
        }
        if (mDraining) return false;
        if (!readPacket()) {
            // The null packet makes the decoder give out the pictures it still holds; the loop
            // then collects them before reporting the end.
            mVideo.send(nullptr);
            mDraining = true;
        }
    }
}

int MediaFile::reopen() {
    std::string why;
    return open(mPath, why);
}

int MediaFile::seek(long targetMs) {
    if (!mFormat) return -1;
    if (targetMs < 0) targetMs = 0;
    const AVStream* video = mFormat->streams[mVideoStream];
    // Worked out before the jump, because a reopen frees the format context and the stream that
    // video points to.
    int64_t ts = av_rescale_q(targetMs, kMilliseconds, video->time_base);
    if (video->start_time != AV_NOPTS_VALUE) ts += video->start_time;
    // A file without an index may refuse the jump: read it again from the
    // start and skip up to the target instead.
    if (av_seek_frame(mFormat, mVideoStream, ts, AVSEEK_FLAG_BACKWARD) < 0 && reopen() != 0) return -1;
    // A drained decoder takes packets again only after a flush, so this goes together with
    // clearing mDraining.
    mVideo.flush();
    mAudio.flush();
    mDraining = false;
    mLastTimeMs = -1;
    mSkipBeforeMs = targetMs;
    return 0;
}

}  // namespace vidrunner
