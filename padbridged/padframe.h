// The 8-byte frame a gamepad half sends over its serial line. Shared by
// the gamepad daemon and the launcher's stick calibration.
#pragma once

#include <cstddef>
#include <cstdint>

struct PadSerialFrame {
    static constexpr size_t kSize = 8;
    static constexpr uint8_t kStartMarker = 0xFF;
    static constexpr uint8_t kEndMarker = 0xFE;

    uint8_t bytes[kSize] = {};

    uint8_t buttons() const { return bytes[2]; }
    // Raw stick positions, unsigned 16-bit big-endian.
    int x() const { return bytes[3] << 8 | bytes[4]; }
    int y() const { return bytes[5] << 8 | bytes[6]; }
    bool hasMarkers() const { return bytes[0] == kStartMarker && bytes[7] == kEndMarker; }
};

// Takes the first 8 bytes of one read as a frame. Returns false (frame
// untouched) when fewer than 8 bytes arrived. Bytes past the eighth are
// ignored: frames are not re-synchronised across reads.
bool pad_frame_from_read(const uint8_t* data, size_t length, PadSerialFrame* frame);

// A frame that a read carried whole with both markers in place.
bool pad_frame_valid_from_read(const uint8_t* data, size_t length, PadSerialFrame* frame);
