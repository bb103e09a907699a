// The Wi-Fi backend's binding in a program with the toolkit: processes
// through check_process_exist, the end of a scan as user event 28 for the
// Wi-Fi page.
#pragma once

#include "wifi_host.h"

class SdlWifiHost : public WifiHost {
public:
    int findProcess(const char* name) override;
    void scanEnded() override;
};
