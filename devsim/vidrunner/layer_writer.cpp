/*
 * Scales decoded pictures into a rectangle of the video layer's memory, which is either a shared
 * mapping of the frame store or a buffer the caller owns. New pictures and window changes both end
 * in the same drawing step, which fails until pixels are attached. The last picture is kept by
 * reference, so a moved window can be redrawn without a new one from the decoder.
 */
#include "layer_writer.h"

#include "video_layer.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace vidrunner {

using devsim::kVideoLayerBytes;
using devsim::kVideoLayerHeight;
using devsim::kVideoLayerStride;
using devsim::kVideoLayerWidth;

LayerWriter::LayerWriter() : mWindow{0, 0, kVideoLayerWidth, kVideoLayerHeight}, mLast(av_frame_alloc()) {}

LayerWriter::~LayerWriter() {
    if (mMapped) munmap(mPixels, kVideoLayerBytes);
    av_frame_free(&mLast);
    sws_freeContext(mScaler);
}

int LayerWriter::attach(const char* path) {
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    void* at = MAP_FAILED;
    // A new file is empty, and touching mapped pages past its end raises SIGBUS, so the size is
    // set before mapping.
    if (ftruncate(fd, kVideoLayerBytes) == 0)
        at = mmap(nullptr, kVideoLayerBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (at == MAP_FAILED) return -1;
    mPixels = static_cast<uint8_t*>(at);
    mMapped = true;
    return 0;
}

void LayerWriter::attachMemory(uint8_t* pixels) { mPixels = pixels; }

int LayerWriter::setWindow(const Rect& want) {
    int left = std::max(want.x, 0), top = std::max(want.y, 0);
    // In 64 bits: x + w of two large values must not wrap.
    long right = std::min<long>(static_cast<long>(want.x) + want.w, kVideoLayerWidth);
    long bottom = std::min<long>(static_cast<long>(want.y) + want.h, kVideoLayerHeight);
    if (want.w <= 0 || want.h <= 0 || right <= left || bottom <= top) return -1;
    // The whole picture is scaled into the cut rectangle, not cropped: x -10 with w 100 becomes x
    // 0 with w 90.
    mWindow = Rect{left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
    if (mPixels) std::memset(mPixels, 0, kVideoLayerBytes);
    if (mLast->data[0]) draw(mLast);
    return 0;
}

int LayerWriter::show(const AVFrame* picture) {
    if (draw(picture) != 0) return -1;
    // av_frame_ref needs an empty target, so the old reference goes first.
    av_frame_unref(mLast);
    return av_frame_ref(mLast, picture) == 0 ? 0 : -1;
}

void LayerWriter::clear() {
    av_frame_unref(mLast);
    if (mPixels) std::memset(mPixels, 0, kVideoLayerBytes);
}

int LayerWriter::draw(const AVFrame* picture) {
    if (!mPixels) return -1;
    // Reuses the scaler while sizes and format stay the same; otherwise the old one is freed, so
    // the member must take the result, even null.
    mScaler =
        sws_getCachedContext(mScaler, picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
                             mWindow.w, mWindow.h, AV_PIX_FMT_BGR0, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!mScaler) return -1;
    uint8_t* target[4] = {mPixels + mWindow.y * kVideoLayerStride + mWindow.x * 4, nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(kVideoLayerStride), 0, 0, 0};
    return sws_scale(mScaler, picture->data, picture->linesize, 0, picture->height, target, strides) > 0 ? 0 : -1;
}

}  // namespace vidrunner
