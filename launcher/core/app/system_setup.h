// Start-up steps that put the system's services in line with the settings
// just loaded: the time zone link, network time, Wi-Fi, the sound output.
#pragma once

// The saved zone, when it names a file under the zone folder, becomes
// "/tmp/localtime"; any other name leaves the link alone.
void linkSavedTimeZone();
// The time daemon runs exactly while network time is on.
void followNetworkTimeSwitch();
// With Wi-Fi off in the settings, the radio's interface and daemons stop.
void takeWifiDownWhenOff();
// The two steps above run their tools in order on a thread of their own,
// so the first frame does not wait for them; this waits for the tools
// (shutdown, a failed start).
void finishSystemCommands();
// A connected Bluetooth headset becomes the mixer's output (AUDIODEV).
void chooseAudioDevice();
