// What the store lets into a URL, a path or a fixed-size text field.
#pragma once

#include <cstddef>
#include <string_view>

// A catalogue name that may become part of a URL or a path: letters,
// digits and "._+-", not empty, not starting with a dot.
bool isPlainName(std::string_view name);

// A store server value: host[:port][/path] without a scheme, of plain
// characters only (host: letters, digits, ".", "-", "_"; port: 1 to 65535;
// path: "/" and plain name characters), at most kMaxServerValue bytes.
inline constexpr size_t kMaxServerValue = 1024;
bool isServerValue(std::string_view value);

// Copies text into a NUL-terminated field of `width` bytes, cut after the
// last whole character that fits, so no character is left half.
void copyField(char* field, size_t width, std::string_view text);
