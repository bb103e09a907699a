/*
 * Answers the Wi-Fi backend from the process table and reports scan ends as SDL events, logging
 * failed posts.
 */
#include "sdl_wifi_host.h"

#include "utils.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

int SdlWifiHost::findProcess(const char* name) { return check_process_exist(name); }

void SdlWifiHost::scanEnded() {
    if (postEventCode(EVENT_WIFI_SCAN_END) < 0) {
        tprintf("%s %d Failed to push SDL event %s\n", "rx_wifi_do_scan", __LINE__, SDL_GetError());
    }
}
