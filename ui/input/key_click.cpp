#include "key_click.h"

#include "zorvik_logger.h"

#include <mutex>

std::atomic<Mix_Chunk*> gKeyChunk{nullptr};
std::atomic<bool> smixeropend{true};

namespace {
// Held while the click plays or is replaced, so a theme change never
// frees a chunk the repeat thread is starting.
std::mutex sClickLock;
}  // namespace

void playKeyClick() {
    std::lock_guard<std::mutex> hold(sClickLock);
    Mix_Chunk* chunk = gKeyChunk.load();
    if (!chunk || !smixeropend.load()) return;
    Mix_HaltChannel(-1);
    if (Mix_PlayChannelTimed(-1, chunk, 0, -1) < 0) tprintf("Mix_PlayChunk: %s\n", SDL_GetError());
}

Mix_Chunk* replaceKeyClick(Mix_Chunk* chunk) {
    std::lock_guard<std::mutex> hold(sClickLock);
    return gKeyChunk.exchange(chunk);
}
