// The one form of a Bluetooth device address the daemon accepts: six
// pairs of hexadecimal digits (either case) joined by colons. Everything
// that reaches a command line or the store has passed this check.
#pragma once

#include <string_view>

constexpr size_t kDeviceAddressLength = 17;

bool isDeviceAddress(std::string_view text);

// Six pairs of hexadecimal digits joined by `separator`, nothing more.
bool hasAddressForm(std::string_view text, char separator);
