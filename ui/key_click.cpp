/*
 * Plays the click chunk after halting every mixer channel, and does nothing while the chunk is
 * null or smixeropend is false.
 */
#include "key_click.h"

#include "zorvik_logger.h"

std::atomic<Mix_Chunk*> gKeyChunk{nullptr};
std::atomic<bool> smixeropend{true};

void playKeyClick() {
    Mix_Chunk* chunk = gKeyChunk.load();
    if (!chunk || !smixeropend.load()) return;
    Mix_HaltChannel(-1);
    if (Mix_PlayChannelTimed(-1, chunk, 0, -1) < 0) tprintf("Mix_PlayChunk: %s\n", SDL_GetError());
}
