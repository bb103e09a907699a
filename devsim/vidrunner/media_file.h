// A video file opened for playing: its picture stream decoded in order, the
// chosen audio track decoded alongside and thrown away (the stand-in has no
// sound), jumps to a time, and what the player's info report tells.
#pragma once

#include "stream_decoder.h"

#include <string>
#include <vector>

extern "C" {
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
}

namespace vidrunner {

class MediaFile {
public:
    MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;
    ~MediaFile();

    // 0, or -1 with why set: not a regular file, not a format or codec the
    // decoder knows, no picture stream.
    int open(const std::string& path, std::string& why);

    long durationMs() const { return mDurationMs; }
    int width() const;
    int height() const;
    // Time between pictures by the stream's frame rate (40 ms when unknown).
    long framePeriodMs() const;
    int audioTrackCount() const { return static_cast<int>(mAudioStreams.size()); }
    int audioTrack() const { return mAudioTrack; }
    // Chooses audio track 0..count-1 from here on; -1 for another number.
    int selectAudioTrack(int track);

    // The next good picture in order and its time in ms from the start;
    // false at the end of what can be read (a cut file ends at its cut).
    bool nextPicture(AVFrame* picture, long& timeMs);
    // From here on pictures before targetMs are skipped; 0 or -1.
    int seek(long targetMs);
    // Damaged pictures dropped so far.
    long picturesSkipped() const { return mSkippedEarlier + mVideo.skipped(); }

private:
    bool readPacket();
    long pictureTimeMs(const AVFrame* picture);
    int reopen();
    void closeFile();

    std::string mPath;
    AVFormatContext* mFormat = nullptr;
    AVPacket* mPacket = nullptr;
    AVFrame* mAudioFrame = nullptr;
    StreamDecoder mVideo, mAudio;
    std::vector<int> mAudioStreams;  // stream indexes of the audio tracks
    int mAudioTrack = 0;
    int mVideoStream = -1;
    long mDurationMs = 0;
    long mLastTimeMs = -1;
    long mSkipBeforeMs = 0;
    long mSkippedEarlier = 0;  // by decoders of earlier opens
    bool mDraining = false;
};

}  // namespace vidrunner
