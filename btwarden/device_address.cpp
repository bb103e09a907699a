/*
 * Checks the length first, then judges each character by its position alone.
 */
#include "device_address.h"

#include <cctype>

bool isDeviceAddress(std::string_view text) {
  if (text.size() != kDeviceAddressLength) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // In AA:BB:CC:DD:EE:FF the colons sit at 2, 5, 8, 11 and 14, each leaving remainder 2.
    if (i % 3 == 2) {
      if (c != ':') return false;
    } else if (!isxdigit(c)) {
      return false;
    }
  }
  return true;
}
