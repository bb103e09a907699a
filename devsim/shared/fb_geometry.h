// The framebuffer stand-in's geometry, shared by every process of a run
// through one file: "WIDTH HEIGHT PAGES" (visible pixels and pages of 32-bit
// pixels). Without the file the device's own screen: 1280 x 720, two pages.
#pragma once

#include <cstdint>
#include <string>

namespace devsim {

constexpr char kFbGeometryPath[] = "/run/devsim/state/fb-geometry";
constexpr uint32_t kFbBytesPerPixel = 4;

struct FbGeometry {
    uint32_t width = 1280;
    uint32_t height = 720;
    uint32_t pages = 2;

    uint32_t lineLength() const { return width * kFbBytesPerPixel; }
    uint64_t memoryLength() const { return uint64_t{lineLength()} * height * pages; }
};

// Sides of 1 to 8192 pixels and 1 to 4 pages: lengths the driver's 32-bit
// records hold.
bool validFbGeometry(const FbGeometry& geometry);
// The geometry a state file's text describes; the device's own for an
// empty or unusable text.
FbGeometry parseFbGeometry(const std::string& text);
std::string formatFbGeometry(const FbGeometry& geometry);

}  // namespace devsim
