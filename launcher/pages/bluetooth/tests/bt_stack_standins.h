// The Bluetooth stack's tools as stand-ins for the installed daemon and
// the switch jobs: a client that answers as the real one prints (two known
// devices, a scan that finds two more), services that run until stopped,
// and the daemon's store of known devices.
#pragma once

#include <string>
#include <vector>

#include "devsim.h"

namespace btstack {

inline const char kStore[] = "/usr/zorvik/bluetooth_devices";
inline const std::string kHeadset = "AA:AA:AA:AA:AA:01";
inline const std::string kPad = "BB:BB:BB:BB:BB:02";
inline const std::string kSpeaker = "CC:CC:CC:CC:CC:03";
inline const std::string kKeyboard = "DD:DD:DD:DD:DD:04";

// The client as the real one prints; a scan runs until it is killed.
inline const char kClient[] = R"(case "$1" in
  power) echo "Changing power on succeeded" ;;
  agent) echo "Agent registered" ;;
  default-agent) echo "Default agent request successful" ;;
  info) case "$2" in
          AA:AA:AA:AA:AA:01) printf 'Device %s (public)\n\tName: Headset\n\tIcon: audio-card\n\tPaired: yes\n\tTrusted: yes\n\tConnected: yes\n' "$2" ;;
          BB:BB:BB:BB:BB:02) printf 'Device %s (public)\n\tName: Pad\n\tIcon: input-gaming\n\tPaired: yes\n\tTrusted: yes\n\tConnected: no\n' "$2" ;;
          CC:CC:CC:CC:CC:03) printf 'Device %s (public)\n\tName: Speaker\n\tIcon: audio-card\n\tPaired: yes\n\tTrusted: yes\n\tConnected: yes\n' "$2" ;;
          *) echo "Device $2 not available" ;;
        esac ;;
  connect) printf 'Attempting to connect to %s\n[CHG] Device %s Connected: yes\n\tName: Speaker\n\tIcon: audio-card\nConnection successful\n' "$2" "$2" ;;
  remove) echo "Device has been removed" ;;
  scan) printf 'Discovery started\n'
        printf '[NEW] Device CC:CC:CC:CC:CC:03 Speaker\n'
        printf '[CHG] Device CC:CC:CC:CC:CC:03 RSSI: -60\n'
        printf '[NEW] Device DD:DD:DD:DD:DD:04 Keyboard\n'
        while :; do sleep 0.1; done ;;
esac
)";

// A service that runs, named as its program, until it is stopped.
inline std::string service(const std::string& name, const std::string& onStart) {
    return "#!/bin/bash\ncase \"$1\" in\n  start) (exec -a " + name + " sleep 600) >/dev/null 2>&1 &\n    " + onStart +
           " ;;\n  stop) pkill -f '^" + name + " 600' ;;\nesac\nexit 0\n";
}

inline void setHci(const std::string& state) {
    devsim::setCanned("hciconfig", "[ $# -eq 0 ] && printf 'hci0:\\tType: Primary  Bus: UART\\n\\t" + state +
                                       " \\n\\tRX bytes:0 acl:0\\n'\nexit 0\n");
}

// The stand-ins, hci0 running, and the store with the headset and the pad.
inline void cannedStack() {
    devsim::writeFile(kStore, "[{\"addr\":\"" + kHeadset +
                                  "\",\"icon\":\"audio-card\",\"name\":\"Headset\"},"
                                  "{\"addr\":\"" +
                                  kPad + "\",\"icon\":\"input-gaming\",\"name\":\"Pad\"}]");
    devsim::setCanned("bluetoothctl", kClient);
    devsim::setCanned("script", "sh -c \"$3\" | sed -u 's/$/\\r/'\n");
    devsim::setCanned("killall",
                      "[ \"$1\" = -9 ] && pkill -9 -x \"$2\"\n[ \"$1\" = -15 ] && pkill -15 -x \"$2\"\nexit 0\n");
    devsim::setCanned("init.d/hciattach", service("hciattach", ":"));
    // The key monitor makes the ready flag once the audio bridge runs.
    devsim::setCanned("bluetooth/bluetoothd", service("bluetoothd", "touch /tmp/bluetooth_ready"));
    setHci("UP RUNNING");
}

// The calls of the switch jobs, without what the daemon runs for its requests.
inline std::vector<devsim::Call> stackCalls() {
    std::vector<devsim::Call> out;
    for (const devsim::Call& call : devsim::calls()) {
        const bool daemonWork =
            call[0] == "script" || (call[0] == "bluetoothctl" && call.size() > 1 && call[1] != "power");
        if (!daemonWork) out.push_back(call);
    }
    return out;
}

}  // namespace btstack
