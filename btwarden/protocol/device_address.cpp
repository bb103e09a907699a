/*
 * Checks the fixed address layout by length first and then character by character.
 */
#include "device_address.h"

#include <cctype>

bool hasAddressForm(std::string_view text, char separator) {
    if (text.size() != kDeviceAddressLength) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Indexes 2, 5, 8, 11 and 14 must hold the separator, the other twelve a hex digit.
        if (i % 3 == 2 ? c != static_cast<unsigned char>(separator) : !isxdigit(c)) return false;
    }
    return true;
}

bool isDeviceAddress(std::string_view text) { return hasAddressForm(text, ':'); }
