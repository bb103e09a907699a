// The date and time that the Date And Time page shows in its Set Date row
// and the Set Date page edits field by field: read from the clock when the
// row is built, it does not tick. Closing the Set Date page after an edit
// sets the system clock and the hardware clock to it. UI thread only.
#pragma once

#include <ctime>

struct EditedTime {
    time_t time = 0;
    struct tm info = {};  // local time
    bool read = false;    // info holds a reading of the clock
    bool edited = false;  // a field changed since the reading
};

extern EditedTime gEditedTime;

// gEditedTime = now, unedited.
void readEditedTime();
// With an edit: normalises the fields in place (31 April becomes 1 May,
// daylight saving from the zone), then "date -s" with the local time as
// one argument and "hwclock -w". Without one nothing runs. The commands'
// statuses do not matter: a failed date leaves the clock as it was.
void setClocksIfEdited();
