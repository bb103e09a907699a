#include "fb_geometry.h"

#include <cstdio>

namespace devsim {

namespace {
// Sides past this would overflow the driver records' 32-bit lengths.
constexpr uint32_t kMaxSide = 8192, kMaxPages = 4;
}  // namespace

FbGeometry parseFbGeometry(const std::string& text) {
    FbGeometry g;
    unsigned w = 0, h = 0, pages = 0;
    if (std::sscanf(text.c_str(), "%u %u %u", &w, &h, &pages) != 3) return g;
    if (w == 0 || h == 0 || pages == 0 || w > kMaxSide || h > kMaxSide || pages > kMaxPages) return g;
    g.width = w;
    g.height = h;
    g.pages = pages;
    return g;
}

std::string formatFbGeometry(const FbGeometry& g) {
    return std::to_string(g.width) + " " + std::to_string(g.height) + " " + std::to_string(g.pages) + "\n";
}

}  // namespace devsim
