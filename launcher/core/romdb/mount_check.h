// Whether something is mounted, by the kernel's mount table.
#pragma once

// True when a line of /proc/mounts contains text (a plain substring, so a
// mount point also matches longer ones that begin with it).
bool isMounted(const char* text);
