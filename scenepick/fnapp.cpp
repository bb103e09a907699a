// scenepick: the scene script switcher. Started in its own folder, it turns
// every scene off, lets the user tick the scripts to install, updates the
// scene folder and runs the scene script with the function switch.
#include "fn_switch.h"
#include "fnwindow.h"
#include "lang.h"
#include "local_json.h"
#include "settings_table.h"
#include "system_json_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kScreenW = 1280, kScreenH = 720;

SDL_Window* sWindow = nullptr;
SDL_Renderer* sRenderer = nullptr;
SDL_Texture* sTexture = nullptr;

// Only the language of system.json matters here; it also reaches the
// scene scripts as LANG.
void loadSystemState() {
    cJSON* settings = readSystemJson();
    const cJSON* language = cJSON_GetObjectItem(settings, settingInfo(SETTING_LANGUAGE).key);
    if (cJSON_IsString(language)) setSystemLanguage(language->valuestring);
    cJSON_Delete(settings);
}

void drawFrame(SDL_Surface* surface) {
    if (!surface || !sTexture || !sRenderer) return;
    SDL_UpdateTexture(sTexture, nullptr, surface->pixels, surface->pitch);
    SDL_RenderCopy(sRenderer, sTexture, nullptr, nullptr);
    SDL_RenderPresent(sRenderer);
}

// A failure here leaves drawFrame showing nothing.
void openScreen() {
    sWindow = SDL_CreateWindow("Main", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kScreenW, kScreenH,
                               SDL_WINDOW_SHOWN);
    if (sWindow) sRenderer = SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sRenderer)
        sTexture =
            SDL_CreateTexture(sRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
}

SDL_Joystick* openGamepad() {
    int count = SDL_NumJoysticks();
    std::printf("num of joysticks %d\n", count);
    if (count < 1) return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(0);
    if (joystick)
        std::printf("opened joystick name: %s, number of axes: %d, number of buttons: %d, number of balls: %d\n",
                    SDL_JoystickName(joystick), SDL_JoystickNumAxes(joystick), SDL_JoystickNumButtons(joystick),
                    SDL_JoystickNumBalls(joystick));
    else
        std::printf("open joystick fail: %s\n", SDL_GetError());
    return joystick;
}

void showList() {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return;
    ShowWindow(canvas, drawFrame);
    SDL_FreeSurface(canvas);
}

}  // namespace

int main(int argc, char** argv) {
    // One message a line, in order, also when the output is a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1) static_cast<void>(std::atoi(argv[1]));  // taken, never used

    loadSystemState();
    TTF_Init();
    bool sdl = SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == 0;
    if (!sdl) std::printf("SDL_Init: %s\n", SDL_GetError());
    // Without sound the list still works, only silently.
    bool audio = Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 64) == 0;
    if (!audio) std::printf("Mix_OpenAudio: %s\n", Mix_GetError());
    if (sdl) openScreen();
    SDL_Joystick* joystick = sdl ? openGamepad() : nullptr;

    scene_disable_all();
    // Without SDL no key could ever leave the list.
    if (sdl) showList();
    zorvik_check_dip();

    if (sTexture) SDL_DestroyTexture(sTexture);
    if (sRenderer) SDL_DestroyRenderer(sRenderer);
    if (sWindow) SDL_DestroyWindow(sWindow);
    if (joystick) SDL_JoystickClose(joystick);
    if (audio) Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
