// The decoder's two reports, "status" and "info": JSON objects whose keys
// are found through the system's JSON lookup. A key that is missing or of
// another type leaves its value as it was; numbers are held to the int range.
#pragma once

#include <string>

struct StatusValues {
    bool complete = false;  // "status" reads "completed"
    bool failed = false;    // "status" reads "error"
    std::string error;      // its "error" text
    int duration = 0;
    int position = 0;
    int volume = 0;
    int audiotrack = 0;
};

struct InfoValues {
    int width = 0;
    int height = 0;
    int audiostreamcount = 0;
};

// False, with values unchanged, when the text does not parse as JSON.
bool readStatusReport(const char* text, StatusValues& values);
bool readInfoReport(const char* text, InfoValues& values);
