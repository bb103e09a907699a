/*
 * Backs the rows of the Date And Time page with display text or stored flags. The two read-only
 * rows build their text when asked and ignore keys. A switch setter stores its flag first as 0 or
 * 1; the network one then runs its two service commands in order and asks the menu for a rebuild
 * last.
 */
#include "time_handlers.h"

#include "date_time_pages.h"
#include "edited_time.h"
#include "langutil.h"
#include "system_state.h"
#include "text_ids.h"
#include "tool_runner.h"
#include "zorvik_logger.h"

#include <ctime>

int TimeZoneReader::changeValue(int key) {
    (void)key;
    // A key changes nothing here, yet the result is the same 1 the switches return.
    return 1;
}

const char* TimeZoneReader::getShowValue() {
    const char* zone = getTimeZone();
    // The null test comes first, so the first character is read only through a real pointer.
    return zone && *zone ? zone : getLangStr(STRING_DEFAULT);
}

int DateTimeReader::changeValue(int key) {
    (void)key;
    return 1;
}

const char* DateTimeReader::getShowValue() {
    // The text stays in this handler's buffer and is overwritten by the next call; a four-digit
    // year takes 19 characters.
    strftime(mDispBuf, sizeof mDispBuf, "%m/%d/%Y %H:%M:%S", &gEditedTime.info);
    return mDispBuf;
}

bool HourFormatSwitch::getValue() { return get24HourClockFlag() != 0; }

int HourFormatSwitch::setValue(bool on) {
    set24HourClockFlag(on ? 1 : 0);
    return 1;
}

bool NeteworkTimeSwitch::getValue() { return getSyncTimeFromNetworkFlag() != 0; }

int NeteworkTimeSwitch::setValue(bool on) {
    setSyncTimeFromNetworkFlag(on ? 1 : 0);
    tprintf(on ? "enable ntpd service\n" : "disable ntpd service\n");
    const char* const service[] = {"/etc/init.d/sysntpd", on ? "enable" : "disable", nullptr};
    tool_runner::run(service);
    const char* const daemon[] = {"/etc/init.d/ntpd", on ? "restart" : "stop", nullptr};
    tool_runner::run(daemon);
    mMenu->rebuildAfterKey();
    return 1;
}
