// What the Wi-Fi backend needs of the program around it: the process
// table and the way a finished scan reaches the pages. The program binds it
// (sdl_wifi_host.h: check_process_exist and the user event); the backend
// itself knows neither SDL nor windows.
#pragma once

class WifiHost {
public:
    virtual ~WifiHost() = default;
    // Pid of a running program of that name, -1 when none runs.
    virtual int findProcess(const char* name) = 0;
    // The scan list was rebuilt (also when it came out empty).
    virtual void scanEnded() = 0;
};
