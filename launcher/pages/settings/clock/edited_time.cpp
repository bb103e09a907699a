/*
 * Holds the one edited time. Setting the clocks uses up the edit, so a second call runs nothing.
 */
#include "edited_time.h"

#include "tool_runner.h"
#include "zorvik_logger.h"

EditedTime gEditedTime;

void readEditedTime() {
    gEditedTime.time = time(nullptr);
    localtime_r(&gEditedTime.time, &gEditedTime.info);
    gEditedTime.read = true;
    gEditedTime.edited = false;
}

void setClocksIfEdited() {
    if (!gEditedTime.edited) return;
    gEditedTime.edited = false;
    // With the 0 of a winter reading, mktime would turn 10:00 in July into 11:00.
    gEditedTime.info.tm_isdst = -1;
    gEditedTime.time = mktime(&gEditedTime.info);
    char text[32];
    // Comes after mktime, which corrects the fields printed here.
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &gEditedTime.info);
    tprintf("set time to %s , %ld\n", text, static_cast<long>(gEditedTime.time));
    const char* const setDate[] = {"date", "-s", text, nullptr};
    tool_runner::run(setDate);
    const char* const copyToHardware[] = {"hwclock", "-w", nullptr};
    tool_runner::run(copyToHardware);
}
