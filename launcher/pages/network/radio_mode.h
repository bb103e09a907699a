// The two modes of wlan0 — Wi-Fi client (wpa_supplicant, udhcpc) and
// access point (hostapd, udhcpd at 192.168.0.18) — and every change
// between them. The UI thread and the Wi-Fi monitor's thread both change
// the mode, so each operation here holds one lock for its whole run and
// reads the remembered switches inside it: a change that starts while
// another runs waits for it and then sees the switches as they are.
#pragma once

namespace radio {

// The pause between taking wlan0 to the access-point address and starting
// hostapd; tests shorten it.
extern int gApSettleMs;

// To access-point mode; 0.
int swicth2ApMode();
// From access-point mode back to client mode.
void switch2WpaMode();

// The status callback's part: with the hotspot switch on, a running
// wpa_supplicant gives way to the access point; with both switches off it
// is killed.
void followRadioSwitches();
// The Wi-Fi page's opening: with the hotspot switch off and Wi-Fi on, a
// running hostapd gives way to the client. True when it did.
bool leaveHotspotForClient();
// The Wi-Fi page's switch row: inverts the Wi-Fi switch and stops or
// restarts the client. The new switch.
int toggleWifiSwitch();
// The hotspot page's switch row: inverts the hotspot switch and starts the
// access point, brings the client back, or only stops the access point.
// The new switch.
int toggleHotspotSwitch();
// A changed hotspot setting: restarts the access point while the hotspot
// switch is on. True when it did.
bool restartHotspotIfOn();

}  // namespace radio
