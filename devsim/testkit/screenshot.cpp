// Pictures read back for checks: ImageMagick turns any picture file into a
// PAM stream of 8-bit RGBA, read here whole.
#include "devsim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace devsim {

namespace {

constexpr char kConvert[] = "/usr/bin/convert";

// The next line of a PAM header, from `at` on; "" past its end.
std::string headerLine(const std::string& text, size_t& at) {
    size_t end = text.find('\n', at);
    // An unfinished last line counts as the end too, and at stays where it was.
    if (end == std::string::npos) return "";
    std::string line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

}  // namespace

Screenshot Screenshot::take(const std::string& name) {
    std::string path = screenshot(name);
    if (path.empty()) return Screenshot();
    return load(path);
}

// The condition is only asked about pictures that loaded. The shot returned is the very one that
// met it; after a timeout the result is an empty one, not the last picture taken.
Screenshot shotWhen(const std::string& name, const std::function<bool(const Screenshot&)>& ready, int timeoutMs) {
    Screenshot shot;
    const bool held = waitFor(
        [&] {
            shot = Screenshot::take(name);
            return shot.ok() && ready(shot);
        },
        timeoutMs, 100);
    return held ? shot : Screenshot();
}

// Every early return hands back a shot that has its path but no size or pixels.
Screenshot Screenshot::load(const std::string& path) {
    Screenshot shot;
    shot.mPath = path;
    // "P7", then WIDTH, HEIGHT, DEPTH 4, MAXVAL 255, TUPLTYPE, ENDHDR lines.
    RunResult r = runProgram({kConvert, path, "-alpha", "on", "-depth", "8", "pam:-"});
    size_t at = 0;
    if (r.status != 0 || headerLine(r.out, at) != "P7") return shot;
    int width = 0, height = 0, depth = 0, maxval = 0;
    for (std::string line = headerLine(r.out, at); line != "ENDHDR"; line = headerLine(r.out, at)) {
        // headerLine gives "" at the end of the text, so without this a header lacking ENDHDR
        // would loop forever.
        if (line.empty()) return shot;
        const size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const int value = blank == std::string::npos ? 0 : std::atoi(line.c_str() + blank + 1);
        if (key == "WIDTH") width = value;
        if (key == "HEIGHT") height = value;
        if (key == "DEPTH") depth = value;
        if (key == "MAXVAL") maxval = value;
    }
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    // The size check keeps the copy below within the output. By now at stands on the first pixel
    // byte, just after ENDHDR.
    if (width <= 0 || height <= 0 || depth != 4 || maxval != 255 || r.out.size() < at + bytes) return shot;
    shot.mWidth = width;
    shot.mHeight = height;
    shot.mPixels.assign(r.out.begin() + static_cast<long>(at), r.out.begin() + static_cast<long>(at + bytes));
    return shot;
}

Rgba Screenshot::pixel(int x, int y) const {
    // Outside the picture the answer is a default Rgba, which may look like a real colour; rgb
    // returns -1 there instead.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Rgba();
    // Four bytes a pixel, row after row: in a picture 100 wide, (3, 2) starts at byte (2 * 100 +
    // 3) * 4 = 812.
    const uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

// Undoes the sRGB curve for each channel before weighting, since the stored values are not
// proportional to light. The weights add up to 1, so black gives 0 and white 1. Alpha is ignored.
double relativeLuminance(const Rgba& c) {
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The WCAG contrast ratio. The lighter colour goes on top, so the order of arguments does not
// matter: equal colours give 1, black and white (1 + 0.05) / (0 + 0.05) = 21.
double contrastRatio(const Rgba& a, const Rgba& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Packs the colour as 0xRRGGBB without alpha: 255, 128, 0 gives 0xFF8000. Black is 0, so -1 is
// free to mean outside.
long Screenshot::rgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return -1;
    const Rgba c = pixel(x, y);
    return static_cast<long>(c.r) << 16 | static_cast<long>(c.g) << 8 | c.b;
}

int Screenshot::count(const Area& area, const std::function<bool(const Rgba&)>& test) const {
    int found = 0;
    // The area is clipped to the picture: x -5 with w 10 covers columns 0 to 4. An area wholly
    // outside counts nothing.
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, mHeight); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, mWidth); ++x) {
            if (test(pixel(x, y))) ++found;
        }
    }
    return found;
}

Area Screenshot::box(const Area& area, const std::function<bool(const Rgba&)>& test) const {
    // The edges start inside out, so the first hit sets all four; right still at -1 afterwards
    // means no hit.
    int left = mWidth, top = mHeight, right = -1, bottom = -1;
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, mHeight); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, mWidth); ++x) {
            if (!test(pixel(x, y))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Both edges are inclusive, hence the 1: hits from column 10 to 14 make a width of 5.
    return right < 0 ? Area{} : Area{left, top, right - left + 1, bottom - top + 1};
}

// Counts colours without their alpha and returns the winner as opaque. An area with no pixels in
// the picture gives opaque black.
Rgba Screenshot::commonest(const Area& area) const {
    std::map<long, int> seen;
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, mHeight); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, mWidth); ++x) ++seen[rgb(x, y)];
    }
    long best = 0;
    int most = 0;
    for (const auto& [colour, times] : seen) {
        // The map runs in ascending colour value and only a higher count replaces the best, so a
        // tie goes to the lower value.
        if (times > most) best = colour, most = times;
    }
    return Rgba{static_cast<int>(best >> 16 & 0xFF), static_cast<int>(best >> 8 & 0xFF), static_cast<int>(best & 0xFF),
                255};
}

// Takes the commonest colour as the background and returns the strongest contrast any pixel has
// against it. Softened letter edges therefore do not lower the result, but one stray pixel can
// raise it. A plain or empty area gives 1.
double Screenshot::textContrast(const Area& area) const {
    const Rgba behind = commonest(area);
    double ratio = 1;
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, mHeight); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, mWidth); ++x) {
            ratio = std::max(ratio, contrastRatio(pixel(x, y), behind));
        }
    }
    return ratio;
}

// Counts differing pixels, not channels; -1 means the pictures cannot be compared because one is
// empty or the sizes differ.
long Screenshot::compare(const Screenshot& other, int tolerance) const {
    if (!ok() || !other.ok() || mWidth != other.mWidth || mHeight != other.mHeight) return -1;
    long differing = 0;
    for (size_t i = 0; i < mPixels.size(); i += 4) {
        for (size_t c = 0; c < 4; ++c) {
            // Alpha is compared like the colours. With tolerance 2, a difference of 2 passes and 3
            // counts.
            if (std::abs(mPixels[i + c] - other.mPixels[i + c]) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

}  // namespace devsim
