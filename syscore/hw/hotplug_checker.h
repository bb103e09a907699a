// Tells a host process when the headphone output comes and goes. The host
// runs the checker on a thread of its own; any thread may end it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The one device type the checker knows.
enum { HOTPLUG_DEVICE_HEADPHONE = 2 };

// Called with the device type and 1 for an arrival, 0 for a removal.
typedef void (*HotPlugCallback)(int type, int plugged);

// Polls every 100 ms until TerminateHotPlugChecker; returns -1 when it has
// ended or could not start.
int RunHotPlugChecker(HotPlugCallback callback);
// Asks the running checker to end within about 100 ms. Always 1.
int TerminateHotPlugChecker(void);
// 1 when a device of this type is present, else 0.
int IsDevicePlugin(int type);

#ifdef __cplusplus
}
#endif
