/*
 * Copies a frame out of a read buffer; the marker check runs on a local candidate, so a rejected
 * read leaves the caller's frame as it was.
 */
#include "padframe.h"

#include <cstring>

bool pad_frame_from_read(const uint8_t* data, size_t length, PadSerialFrame* frame) {
    if (length < PadSerialFrame::kSize) return false;
    std::memcpy(frame->bytes, data, PadSerialFrame::kSize);
    return true;
}

bool pad_frame_valid_from_read(const uint8_t* data, size_t length, PadSerialFrame* frame) {
    PadSerialFrame candidate;
    if (!pad_frame_from_read(data, length, &candidate) || !candidate.hasMarkers()) return false;
    *frame = candidate;
    return true;
}
