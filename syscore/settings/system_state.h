// Settings store: loads "/mnt/UDISK/system.json" into the key shared
// memory slots and this process's settings, and writes them back.
#pragma once

#include "display_control.h"
#include "lang.h"
#include "slotctl.h"

#ifdef __cplusplus
extern "C" {
#endif

// The chosen store server: a heap copy owned by the store, or null.
extern char* gStoreUrl;

// Fills the slots and settings from the file, with per-member fallbacks, or
// all defaults (but the language) when the file cannot be used. *themepath
// (when themepath is not null) receives a heap copy of an existing theme
// folder or null; it is left alone when the file cannot be used.
void loadSystemState(KeyShmInfo* shminfo, char** themepath);
// Writes every setting as a new file, then syncs the file systems. Writes
// nothing when shminfo is not attached.
void saveSystemState(KeyShmInfo* shminfo, const char* themepath);
// Sets member name to the number value, moving it to the end of the stored
// document; 0, or -1 when the file cannot be read or rewritten.
int saveOneItemInSystemState(const char* name, int value);
void loadThemeInfo(char** themepath);

int getWifiFlag(void);        // -1 while never loaded or set in this process
void setWifiFlag(int onoff);  // non-zero also clears the hotspot switch
int getHostApFlag(void);
void setHostApFlag(int onoff);
// The user's switch, reported only when the console has Bluetooth.
int getBluetoothFlag(void);
void setBluetoothFlag(int onoff);
int getSyncTimeFromNetworkFlag(void);
void setSyncTimeFromNetworkFlag(int onoff);
int get24HourClockFlag(void);
void set24HourClockFlag(int onoff);
// Zone name relative to "/usr/share/zoneinfo"; null while none is set.
const char* getTimeZone(void);
// Takes a zone name, or a full path of a zone file under that folder.
void setTimeZone(const char* zone);

#ifdef __cplusplus
}
#endif
