// The system's object lookup for cJSON: a member named the key, a dot and
// the current language file name ("title.ch.lang") is preferred to the
// member named the key alone; both compare without regard to ASCII case.
//
// Every program or library that links the target syscore_localjson carries
// these definitions itself, so they take precedence over Debian's libcjson
// for its own calls and, in an executable, for the libraries it loads.
#pragma once

#include <cjson/cJSON.h>

// Inside a shared library the localised functions bind to the library's own
// definitions even when libcjson comes first in the process's lookup order.
#define ZORVIK_LOCAL_JSON_API extern "C" __attribute__((visibility("protected")))

// Composes key + "." + the current language file name in one buffer of
// 64 bytes per process, overwritten by the next call on any thread. A key
// that does not fit yields the empty text, which no member name matches.
const char* getLocalKey(const char* key);
