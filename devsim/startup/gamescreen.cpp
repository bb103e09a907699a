// A stand-in game of the simulated device: what a launch line starts (the
// front end, an emulator's or an app's launch script) shows in a window
// named "Game" the title and arguments it was started with, for a few
// seconds or until a key, as a game would take the screen. It appends its
// call to $DEVSIM_LOG/gamescreen.log (one record line), so a test knows what
// ran. Without a display it only waits.
//
//   gamescreen TITLE [ARGS...]      $DEVSIM_GAME_SECONDS: how long (3)
#include "record_line.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kFont[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

void record(const std::vector<std::string>& fields) {
    const char* log = getenv("DEVSIM_LOG");
    if (!log) return;
    FILE* file = fopen((std::string(log) + "/gamescreen.log").c_str(), "a");
    if (!file) return;
    fputs(devsim::formatRecordLine(fields).c_str(), file);
    fclose(file);
}

void drawLine(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color colour, int y) {
    if (text.empty()) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 1160);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Rect place = {60, y, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
}

void draw(SDL_Renderer* renderer, TTF_Font* big, TTF_Font* small, const std::vector<std::string>& fields) {
    SDL_SetRenderDrawColor(renderer, 0x10, 0x18, 0x30, 255);
    SDL_RenderClear(renderer);
    // A band of colour, so a screenshot tells the game from the launcher.
    SDL_SetRenderDrawColor(renderer, 0xE0, 0x70, 0x10, 255);
    SDL_Rect band = {0, 0, 1280, 24};
    SDL_RenderFillRect(renderer, &band);
    if (big && small) {
        drawLine(renderer, small, "Now playing (a stand-in game of the simulated device)", {0xE0, 0x90, 0x40, 255}, 60);
        drawLine(renderer, big, fields[0], {0xFF, 0xFF, 0xFF, 255}, 120);
        int y = 230;
        for (size_t i = 1; i < fields.size() && y < 640; ++i, y += 44)
            drawLine(renderer, small, fields[i], {0xC0, 0xC8, 0xD8, 255}, y);
        drawLine(renderer, small, "Any key goes back to the launcher", {0x80, 0x88, 0x98, 255}, 660);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> fields(argv + 1, argv + argc);
    if (fields.empty()) fields.push_back("game");
    record(fields);
    for (const std::string& field : fields) printf("%s ", field.c_str());
    printf("\n");
    fflush(stdout);
    const char* seconds = getenv("DEVSIM_GAME_SECONDS");
    const Uint32 showMs = static_cast<Uint32>((seconds ? atof(seconds) : 3.0) * 1000);
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* big = nullptr;
    TTF_Font* small = nullptr;
    if (getenv("DISPLAY") && SDL_Init(SDL_INIT_VIDEO) == 0 && TTF_Init() == 0) {
        window = SDL_CreateWindow("Game", 0, 0, 1280, 720, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        big = TTF_OpenFont(kFont, 56);
        small = TTF_OpenFont(kFont, 28);
    }
    const Uint32 end = SDL_GetTicks() + showMs;
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), end)) {
        SDL_Event event;
        bool key = false;
        while (SDL_PollEvent(&event)) key = key || event.type == SDL_KEYDOWN || event.type == SDL_QUIT;
        if (key) break;
        // Drawn again each time, as an exposed window loses its pixels.
        if (renderer) draw(renderer, big, small, fields);
        SDL_Delay(100);
    }
    if (big) TTF_CloseFont(big);
    if (small) TTF_CloseFont(small);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
