// What the two state tools share: their usage text and how they read numbers.
#pragma once

#include <stdint.h>

// The usage lines of a state tool; invokedAs is the name it was started under.
void printToolUsage(const char* toolName, const char* invokedAs);

// Reads text as a base-10 integer the way the C library's plain conversion
// does (leading white space and a sign, up to the first other character, no
// digits give 0), keeping the low 32 bits of any number of digits.
int32_t parseDecimalLow32(const char* text);
