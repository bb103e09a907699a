/*
 * Reads, checks and writes the framebuffer geometry as three numbers, with limits on each.
 */
#include "fb_geometry.h"

#include <cstdio>

namespace devsim {

namespace {
constexpr uint32_t kMaxSide = 8192, kMaxPages = 4;
}  // namespace

bool validFbGeometry(const FbGeometry& g) {
    return g.width > 0 && g.height > 0 && g.pages > 0 && g.width <= kMaxSide && g.height <= kMaxSide &&
           g.pages <= kMaxPages;
}

FbGeometry parseFbGeometry(const std::string& text) {
    FbGeometry g;
    if (std::sscanf(text.c_str(), "%u %u %u", &g.width, &g.height, &g.pages) == 3 && validFbGeometry(g)) return g;
    // A new object, because a text such as "800 600" has already overwritten two fields of g; the
    // defaults come back whole.
    return FbGeometry();
}

std::string formatFbGeometry(const FbGeometry& g) {
    return std::to_string(g.width) + " " + std::to_string(g.height) + " " + std::to_string(g.pages) + "\n";
}

}  // namespace devsim
