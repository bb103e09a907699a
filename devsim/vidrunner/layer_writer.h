// Puts decoded pictures on the video layer: each one scaled to the window
// rectangle the player asked for, the rest of the layer black.
#pragma once

#include "commands.h"

#include <cstdint>

extern "C" {
struct AVFrame;
struct SwsContext;
}

namespace vidrunner {

class LayerWriter {
public:
    LayerWriter();
    LayerWriter(const LayerWriter&) = delete;
    LayerWriter& operator=(const LayerWriter&) = delete;
    ~LayerWriter();

    // Maps the device's frame store (made when missing); 0 or -1.
    int attach(const char* path);
    // Draws into memory of the layer's size instead (benchmarks).
    void attachMemory(uint8_t* pixels);

    // The rectangle is cut to the layer; one of no area is refused (-1).
    // The layer is cleared and the last picture drawn again at its new place.
    int setWindow(const Rect& window);
    const Rect& window() const { return mWindow; }
    // Scales the picture into the window rectangle and keeps it for redraws.
    int show(const AVFrame* picture);
    // Black everywhere; the kept picture is forgotten.
    void clear();

private:
    int draw(const AVFrame* picture);

    uint8_t* mPixels = nullptr;
    bool mMapped = false;
    Rect mWindow;
    AVFrame* mLast = nullptr;
    SwsContext* mScaler = nullptr;
};

}  // namespace vidrunner
