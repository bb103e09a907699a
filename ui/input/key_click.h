// The key click: one short sound played on presses and repeats.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <atomic>

// Loaded with the skin; null until then. Read by the repeat thread too.
extern std::atomic<Mix_Chunk*> gKeyChunk;
// The mixer's audio device is open; cleared while it cannot be re-opened.
extern std::atomic<bool> smixeropend;

// Plays gKeyChunk once when it is loaded and the mixer is open.
void playKeyClick();
// Puts chunk in place of the click and returns the old one, which no
// thread plays any more: the caller frees it.
Mix_Chunk* replaceKeyClick(Mix_Chunk* chunk);
