// Theme pictures decoded on a few worker threads while the UI thread does
// other work: each is found as open_image finds it (the theme folder, then
// the built-in one) and put into a pixel format the renderer takes as it
// is, so that making its texture on the UI thread is a plain copy. The
// batch is made and used on the UI thread. Made before the screen, it
// decodes at once and converts once told the renderer is there.
#pragma once

#include "screenwrapper.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class PictureBatch {
public:
    // Starts decoding root + each name at once.
    PictureBatch(const std::string& root, const std::vector<const char*>& names);
    // Waits for the workers; frees what was not taken.
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    // Waits for picture index and returns it with its texture; null when it
    // did not load, with SDL's reason in *error. Each index is taken once.
    ZorvikSurface* take(size_t index, std::string* error);

    // For a batch made before the screen: the renderer is there now, the
    // decoded pictures can go into its formats. take calls it too.
    void rendererReady();

    const std::string& root() const { return mRoot; }

private:
    struct Decoded {
        SDL_Surface* image = nullptr;
        std::string error;
        bool done = false;
    };

    static int runWorker(void* batch);
    void work();
    void holdFormats(const std::vector<Uint32>& formats);
    void learnTextureFormats();
    bool hasWork() const;

    std::string mRoot;
    std::vector<const char*> mNames;
    SDL_RendererInfo mRendererInfo = {};  // no formats: each picture as it is
    std::vector<SDL_PixelFormat*> mHeldFormats;
    std::vector<Decoded> mDecoded;
    size_t mNext = 0;  // the next index a worker takes
    // Decoded before the renderer's formats were known, waiting for them.
    std::vector<size_t> mToConvert;
    bool mFormatsKnown = false;
    bool mStopping = false;
    std::mutex mLock;
    std::condition_variable mDone;
    std::condition_variable mWork;
    std::vector<SDL_Thread*> mWorkers;
};
