// Index tables for quarter turns of full frames: all index arithmetic
// happens once in the builders, so a turn is one table-driven copy per
// pixel.
#include "surface_rotation.h"

#include "zorvik_logger.h"

namespace {

constexpr int kWidth = ROTATE_FRAME_WIDTH;
constexpr int kHeight = ROTATE_FRAME_HEIGHT;
constexpr int kPixels = ROTATE_FRAME_PIXELS;
// The zoom grid's sides: each target axis spans the source over 720 steps.
constexpr int kZoomSteps = 720;

int32_t sCounterClockwise[kPixels];
int32_t sClockwise[kPixels];
int32_t sZoom[kPixels];
// Working grid of the zoom builder: 720 rows of 1280 source indexes.
int32_t sZoomGrid[kZoomSteps][kWidth];

struct ZoomSizes {
    int sw, sh, tw, th;
};
ZoomSizes sZoomSizes = {0, 0, 0, 0};

void turnThrough(const int32_t* table, const uint32_t* frame, uint32_t* turned) {
    for (int k = 0; k < kPixels; ++k) turned[k] = frame[table[k]];
}

// Products of the caller's sizes can leave 32 bits; keep the low 32 bits
// the table would hold instead of overflowing.
int32_t low32(long long value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

}  // namespace

extern "C" void make_menu_rotate_table90(void) {
    for (int r = 0; r < kWidth; ++r) {
        for (int c = 0; c < kHeight; ++c) sCounterClockwise[r * kHeight + c] = c * kWidth + (kWidth - 1 - r);
    }
}

extern "C" void make_menu_rotate_table_n90(void) {
    for (int r = 0; r < kWidth; ++r) {
        for (int c = 0; c < kHeight; ++c) sClockwise[r * kHeight + c] = (kHeight - 1 - c) * kWidth + r;
    }
}

extern "C" void rotate_surface(const uint32_t* frame, uint32_t* turned) {
    turnThrough(sCounterClockwise, frame, turned);
}

extern "C" void rotate_surface_n90(const uint32_t* frame, uint32_t* turned) { turnThrough(sClockwise, frame, turned); }

extern "C" void make_zoom_rotate_table90(int sw, int sh, int tw, int th) {
    static const char kName[] = "make_zoom_rotate_table90";
    tprintf("%s orig: %dx%d -> %dx%d\n", kName, sZoomSizes.sw, sZoomSizes.sh, sZoomSizes.tw, sZoomSizes.th);
    // A target wider than the grid's rows or taller than its columns would
    // read past the grid and write past the table.
    if (tw < 0 || th < 0 || tw > kZoomSteps || th > kWidth) {
        tprintf("%s skip: %dx%d -> %dx%d is out of range\n", kName, sw, sh, tw, th);
        return;
    }
    sZoomSizes = {sw, sh, tw, th};
    tprintf("%s set : %dx%d -> %dx%d\n", kName, sw, sh, tw, th);

    int32_t columnMap[kWidth];
    int32_t rowMap[kZoomSteps];
    for (int i = 0; i < kWidth; ++i) columnMap[i] = low32(static_cast<long long>(i) * sw / kZoomSteps);
    for (int k = 0; k < kZoomSteps; ++k) rowMap[k] = low32(static_cast<long long>(k) * sh / kZoomSteps);
    for (int k = 0; k < kZoomSteps; ++k) {
        for (int i = 0; i < kWidth; ++i) {
            sZoomGrid[k][i] = low32(static_cast<long long>(columnMap[i]) + static_cast<long long>(sw) * rowMap[k]);
        }
    }
    if (tw <= 0 || th <= 0) return;
    for (int m = 0; m < th; ++m) {
        for (int r = 0; r < tw; ++r) sZoom[m * tw + r] = sZoomGrid[r][th - 1 - m];
    }
}

const int32_t* surface_rotation::zoomTable() { return sZoom; }
