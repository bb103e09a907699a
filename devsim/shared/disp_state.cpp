/*
 * Converts the display state to text and back, so that processes can share it through one file.
 * parseDispState builds the state from the text and formatDispState writes it out again, with each
 * layer record passing through fromHex or toHex. dispLayerOf answers from the parsed state and
 * falls back on a default record for a layer that has no entry.
 */
#include "disp_state.h"

#include <cstring>
#include <sstream>

namespace devsim {

std::string toHex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * size);
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Accepts exactly two digits per byte in either case: "2f" gives 2 << 4 | 15 = 47. On a bad digit
// the bytes before it are already written, so out is usable only after true.
bool fromHex(const std::string& hex, unsigned char* out, size_t size) {
    if (hex.size() != 2 * size) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < size; ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return true;
}

// Unknown words are skipped, and a missing brightness keeps its default. A layer is stored only
// when its hex has all 368 digits; a repeated key takes the last record.
DispState parseDispState(const std::string& text) {
    DispState s;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "brightness") {
            in >> s.brightness;
        } else if (word == "layer") {
            unsigned long screen = 0;
            uint32_t channel = 0, layer = 0;
            std::string hex;
            in >> screen >> channel >> layer >> hex;
            DispLayerRecord rec;
            if (fromHex(hex, rec.data(), rec.size())) s.layers[{screen, channel, layer}] = rec;
        }
    }
    return s;
}

// The map is ordered by screen, channel and layer, so equal states give identical text.
std::string formatDispState(const DispState& s) {
    std::string out = "brightness " + std::to_string(s.brightness) + "\n";
    for (const auto& [key, rec] : s.layers) {
        out += "layer " + std::to_string(std::get<0>(key)) + " " + std::to_string(std::get<1>(key)) + " " +
               std::to_string(std::get<2>(key)) + " " + toHex(rec.data(), rec.size()) + "\n";
    }
    return out;
}

DispLayerRecord defaultDispLayer(uint32_t channel, uint32_t layer) {
    DispLayerRecord rec{};
    rec[kDispAlphaModeAt] = 1;
    rec[kDispAlphaValueAt] = 255;
    rec[kDispEnableAt] = 1;
    // Copied bytewise in the machine's own order, as a program reading the structure expects.
    std::memcpy(rec.data() + kDispChannelAt, &channel, sizeof channel);
    std::memcpy(rec.data() + kDispLayerIdAt, &layer, sizeof layer);
    return rec;
}

DispLayerRecord dispLayerOf(const DispState& s, unsigned long screen, uint32_t channel, uint32_t layer) {
    // Looks up without inserting, so asking for a layer never adds it to the state.
    auto it = s.layers.find({screen, channel, layer});
    return it != s.layers.end() ? it->second : defaultDispLayer(channel, layer);
}

}  // namespace devsim
