/*
 * Prints the usage text and parses the numeric arguments for the command-line state tools.
 */
#include "tool_args.h"

#include <cctype>
#include <cstdio>
#include <cstring>

void printToolUsage(const char* toolName, const char* invokedAs) {
    printf("ZORVIK %s\n", toolName);
    printf("[read]\n");
    printf("  %s key\n\n", invokedAs);
    printf("[write]\n");
    printf("  %s key value\n\n", invokedAs);
}

int32_t parseDecimalLow32(const char* text) {
    while (isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Unsigned arithmetic wraps, so any length of digits keeps its low 32 bits.
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<uint32_t>(*text - '0');
    // Negates modulo 2^32: " -45x" gives 45, then 4294967251, whose bits read as a signed number
    // are -45.
    if (negative) value = 0u - value;
    int32_t narrowed;
    // Copies the bits, as converting a value above INT32_MAX by cast was implementation-defined
    // before C++20.
    memcpy(&narrowed, &value, sizeof narrowed);
    return narrowed;
}
