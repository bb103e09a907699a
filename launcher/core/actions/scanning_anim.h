// The UI thread's side of a scanning job: the page background, then the
// "Scan Games" animation once the job has run for a while, until the job
// clears sScanning; and the starting protocol around it.
#pragma once

#include <SDL2/SDL.h>

#include <string>

// What the animation draws for the page being prepared.
struct ScanningData {
    int type;           // window type of the page
    bool showCount;     // files done over files expected, instead of the text
    const char* title;  // page title, may be null
    std::string background;
    std::string themecolor;
    std::string effectsh;
};

// Draws the background; when the job is still running after about 280 ms,
// the animation until it ends. Returns 0.
int draw_rom_browser_scanning_anim(ScanningData* data);

// Sets sScanning, resets the counters (both with resetCounts; the done
// count whenever the animation shows it), starts body on an SDL thread of
// that name, animates and joins it. body's result, or -1 when the thread
// could not start (sScanning cleared again).
int runScanningJob(const char* threadName, SDL_ThreadFunction body, void* arg, ScanningData* data, bool resetCounts);

// Before the search over all emulators: every missing ROM database built
// behind the counting animation. The number of ROMs expected.
int runEmuDbCheck();
