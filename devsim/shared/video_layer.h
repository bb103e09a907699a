// The display engine's video layer: the frame store the decoder stand-in
// draws its pictures into, below the UI layer. One file per run, made by
// devsim-init and shared by the decoder and the test kit: 1280 x 720 pixels
// of 32 bits, rows top to bottom, each pixel 0x00RRGGBB in the machine's
// byte order (bytes B, G, R, 0); the top byte is not used. All zero, black,
// where no picture is shown.
#pragma once

#include <cstddef>
#include <cstdint>

namespace devsim {

constexpr char kVideoLayerPath[] = "/run/devsim/state/video-layer";
constexpr int kVideoLayerWidth = 1280, kVideoLayerHeight = 720;
constexpr size_t kVideoLayerStride = kVideoLayerWidth * 4;
constexpr size_t kVideoLayerBytes = kVideoLayerStride * kVideoLayerHeight;

}  // namespace devsim
