// Shared helpers of the toolkit's tests: an SDL screen on the dummy video
// driver with the software renderer, pixel read-back and log capture.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>

namespace uitest {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Starts SDL (video, joystick, events), TTF and the 1280 x 720 screen once.
void startScreen();
// Fills the whole screen with one colour.
void clearScreen(uint32_t argb);
// ARGB of one pixel of what the renderer shows now.
uint32_t pixelAt(int x, int y);
// Bounding box of the pixels that differ from background; w = 0 when none.
SDL_Rect inkBox(const SDL_Rect& area, uint32_t background);

// Collects what the logger writes to standard output while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::string text();  // everything written so far

private:
    int mSavedStdout;
    std::string mPath;
};

// Writes a width x height picture of one colour; bytesPerPixel 3 or 4.
void writePng(const std::string& path, int width, int height, int bytesPerPixel, uint32_t argb);
// Keeps what the renderer shows now (1280 x 720) as name.png in the run's
// artifacts folder ($DEVSIM_ARTIFACTS); nothing when the run has none.
void saveScreenArtifact(const std::string& name);

// Drains SDL's queue without mapping anything.
void drainEvents();

// True when text was drawn in color since the text cache was last emptied
// (clearTextCache): every text is drawn through the cache.
bool drewText(TTF_Font* font, const std::string& text, SDL_Color color);

// Queues the one SDL event wait_event turns into code: the keyboard key of
// a key code (arrows pressed, buttons released), a posted user event for
// the other codes.
void pushCode(int code);

}  // namespace uitest
