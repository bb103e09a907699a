// CPU bilinear scaler of packed 32-bit images.
#include "screenwrapper.h"

#include <algorithm>

namespace {

inline float channel(uint32_t pixel, int shift) { return static_cast<float>((pixel >> shift) & 0xFF); }

}  // namespace

// src holds w * h pixels and dst needs room for wd * hd, both without row padding. An hd of zero
// or less leaves dst untouched because the row loop never runs.
uint32_t* resizeBilinear_cpu(const uint32_t* src, uint32_t* dst, int w, int h, int wd, int hd, bool rgb) {
    if (wd <= 0 || w <= 0 || h <= 0) return dst;
    // Dividing by wd keeps the last sample short of the last source column: for w = 4 and wd = 6
    // the step is 0.5, so j = 5 reads x = 2.5, halfway between columns 2 and 3.
    const float xstep = static_cast<float>(w - 1) / static_cast<float>(wd);
    const float ystep = static_cast<float>(h - 1) / static_cast<float>(hd);
    for (int i = 0; i < hd; ++i) {
        const float y = static_cast<float>(i) * ystep;
        const int yi = static_cast<int>(y);
        const float fy = y - static_cast<float>(yi);
        // A source one pixel high (or wide) has no lower (right) neighbour.
        const int below = std::min(yi + 1, h - 1) - yi;
        for (int j = 0; j < wd; ++j) {
            const float x = static_cast<float>(j) * xstep;
            const int xi = static_cast<int>(x);
            const float fx = x - static_cast<float>(xi);
            const int right = std::min(xi + 1, w - 1) - xi;
            const int idx = yi * w + xi;
            const uint32_t p00 = src[idx];
            const uint32_t p01 = src[idx + right];
            const uint32_t p10 = src[idx + below * w];
            const uint32_t p11 = src[idx + below * w + right];
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const float v = (channel(p00, shift) * (1 - fx) + channel(p01, shift) * fx) * (1 - fy) +
                                (channel(p10, shift) * (1 - fx) * fy + channel(p11, shift) * fx * fy);
                int to = shift;
                // Only the bytes at shifts 0 and 16 trade places; those at 8 and 24 stay.
                if (rgb && shift == 16) to = 0;
                if (rgb && shift == 0) to = 16;
                // The cast cuts the fraction off: halfway between 100 and 101 gives 100.
                out |= (static_cast<uint32_t>(v) & 0xFF) << to;
            }
            dst[i * wd + j] = out;
        }
    }
    return dst;
}
