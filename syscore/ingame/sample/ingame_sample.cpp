// Stands in for the emulator front end: opens a window of its own and shows
// either the in-game menu over "./test.png" with sample callbacks that
// report ten saved slots, or the loading bar filling in three seconds.
//
//   ingame_sample         loading bar
//   ingame_sample 1       menu with the Fullscreen item
//   ingame_sample 2       menu without it (any mode but 0 and 1)
#include "ingame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The present callback and the sample full-screen callbacks.
void drawFrame(SDL_Surface* screen);
void empty_fullscreen(int on);
int empty_fullscreen2();

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSampleSlots = 10;
// A little longer than the 3000 ms sample_progress needs to reach 100, so the timer goes off only
// once the progress is full.
constexpr Uint32 kBarTimeoutMs = 3100;
constexpr const char* kThumbPath = "./thumb.png";

SDL_Window* sWindow = nullptr;
SDL_Renderer* sRenderer = nullptr;
SDL_Texture* sTexture = nullptr;
SDL_Joystick* sJoystick = nullptr;
// Zero means no progress has been asked for yet; the first sample_progress call puts its own time
// here.
double sProgressStart = 0;

// Reports slots 0 to count - 1 and never writes past the room given: maxSlots 4 yields 0, 1, 2, 3
// and returns 4, while zero or less writes nothing and returns 0.
int sample_list_slots(int maxSlots, int* slots) {
    int count = maxSlots < kSampleSlots ? maxSlots : kSampleSlots;
    for (int i = 0; i < count; ++i) slots[i] = i;
    return count > 0 ? count : 0;
}

// The menu frees the path after use, so each call hands out a fresh heap copy.
char* sample_thumb_path(int slot) { return slot >= 0 && slot < kSampleSlots ? strdup(kThumbPath) : nullptr; }

// The menu takes only a negative result as failure, so 1 lets it go on to list the slots again
// after a save, or close after a load.
int sample_save_slot(int) { return 1; }
int sample_load_slot(int) { return 1; }
void sample_exit_game() {}

double nowMs() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    return now.tv_sec * 1000.0 + now.tv_usec / 1000.0;
}

// Full after 3000 ms.
int sample_progress() {
    double now = nowMs();
    // Starting the clock here keeps the window's set-up time out of the progress: the first call
    // returns 0, one 1500 ms later returns 50.
    if (sProgressStart == 0) sProgressStart = now;
    return static_cast<int>((now - sProgressStart) / 30.0);
}

void openJoystick() {
    int count = SDL_NumJoysticks();
    printf("num of joysticks %d\n", count);
    if (count <= 0) return;
    // Kept in sJoystick so that main can close it after the menu or bar has ended.
    SDL_Joystick* joystick = sJoystick = SDL_JoystickOpen(0);
    if (joystick)
        printf("opened joystick name: %s, number of axes: %d, number of buttons: %d, number of balls: %d\n",
               SDL_JoystickNameForIndex(0), SDL_JoystickNumAxes(joystick), SDL_JoystickNumButtons(joystick),
               SDL_JoystickNumBalls(joystick));
    else
        printf("open joystick fail: %s\n", SDL_GetError());
}

void runMenu(int mode) {
    // The two null entries are the full-screen callbacks; left null, they keep the Fullscreen item
    // hidden.
    GameMenuCallbacks callbacks = {sample_list_slots, sample_thumb_path, sample_save_slot, sample_load_slot,
                                   sample_exit_game,  nullptr,           nullptr,          kSampleSlots};
    if (mode == 1) {
        callbacks.setFullscreen = empty_fullscreen;
        callbacks.getFullscreen = empty_fullscreen2;
    }
    // These masks are the ARGB8888 layout of sTexture, which lets drawFrame copy the pixels
    // without converting them.
    SDL_Surface* screen = SDL_CreateRGBSurface(0, kWidth, kHeight, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    SDL_Surface* snapshot = IMG_Load("./test.png");
    if (sRenderer && screen) {
        int result = ShowMenu(&callbacks, screen, snapshot, "RetroArch", drawFrame);
        // 1 covers Continue, a successful load and Exit Game alike; 0 means the arguments were
        // refused.
        if (result == 3)
            puts("NetPlay");
        else if (result == 2)
            puts("OldMenu");
        else if (result <= 0)
            puts("ShowMenu fail, show Menu instead");
        else
            puts("ShowMenu");
    }
    if (screen) SDL_FreeSurface(screen);
    if (snapshot) SDL_FreeSurface(snapshot);
}

void runLoadingBar() {
    ProgressBarSource source = {nullptr, sample_progress, 100};
    struct timeval now;
    gettimeofday(&now, nullptr);
    printf("show progress bar at %d\n", static_cast<int>(now.tv_sec));
    // The timer holds the address of a local, so it is removed before this function returns, also
    // when the bar ends early.
    SDL_TimerID timer = SDL_AddTimer(kBarTimeoutMs, quitbar, &source);
    ShowProgressBar(&source, sRenderer);
    SDL_RemoveTimer(timer);
}

}  // namespace

// The menu's present callback: the screen surface to the window.
void drawFrame(SDL_Surface* screen) {
    if (!screen || !sTexture || !sRenderer) return;
    // Copies the whole texture, so the surface must be at least kWidth by kHeight, as runMenu
    // makes it.
    SDL_UpdateTexture(sTexture, nullptr, screen->pixels, screen->pitch);
    SDL_RenderCopy(sRenderer, sTexture, nullptr, nullptr);
    SDL_RenderPresent(sRenderer);
}

void empty_fullscreen(int) {}
int empty_fullscreen2() { return 0; }

int main(int argc, char** argv) {
    // Progress lines reach a log or pipe as they happen.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // Text that is not a number parses as 0 and so shows the loading bar.
    int mode = argc >= 2 ? static_cast<int>(strtol(argv[1], nullptr, 10)) : 0;
    TTF_Init();
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    sWindow =
        SDL_CreateWindow("Main", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, SDL_WINDOW_SHOWN);
    sRenderer =
        sWindow ? SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    sTexture =
        sRenderer ? SDL_CreateTexture(sRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                  : nullptr;
    openJoystick();
    printf("arg is %d\n", mode);
    if (mode != 0)
        runMenu(mode);
    else
        runLoadingBar();
    // The texture goes first because destroying a renderer also frees its textures.
    if (sTexture) SDL_DestroyTexture(sTexture);
    if (sRenderer) SDL_DestroyRenderer(sRenderer);
    if (sWindow) SDL_DestroyWindow(sWindow);
    if (sJoystick) SDL_JoystickClose(sJoystick);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
