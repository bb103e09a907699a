// "/tmp/localtime", the link through which the C library finds the chosen
// time zone. Made at start-up from the saved zone and by the time zone page.
#pragma once

constexpr char kZoneInfoFolder[] = "/usr/share/zoneinfo";

// Points the link at zoneFile, a regular file whose real path lies inside
// kZoneInfoFolder; the new link is made under a temporary name and renamed
// over the old one, so the link is never missing. 0, or -1 with the old
// link left as it was.
int linkTimeZone(const char* zoneFile);
