#include "picture_batch.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <utility>

namespace {

// The two full-screen pictures take one worker each, the small ones a third.
constexpr int kWorkers = 3;

// Converted here, the texture is a copy of it; left as it is when the
// conversion fails (the texture then converts).
SDL_Surface* inTextureFormat(SDL_Surface* image, const SDL_RendererInfo& renderer) {
    SDL_Surface* copy = convertForTexture(image, renderer);
    if (!copy) return image;
    SDL_FreeSurface(image);
    return copy;
}

}  // namespace

int PictureBatch::runWorker(void* batch) {
    static_cast<PictureBatch*>(batch)->work();
    return 0;
}

PictureBatch::PictureBatch(const std::string& root, const std::vector<const char*>& names)
    : mRoot(root), mNames(names), mDecoded(names.size()) {
    // The decoder's set-up is not made for threads racing to it.
    IMG_Init(IMG_INIT_PNG);
    // SDL shares one record per pixel format between surfaces, behind a lock
    // the thread checker cannot see: made before the workers use them, the
    // records of the decoded and converted formats are complete when they
    // read them.
    holdFormats({SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32});
    if (gRenderer) learnTextureFormats();
    for (int i = 0; i < kWorkers && static_cast<size_t>(i) < mNames.size(); ++i) {
        // SDL threads: SDL frees a worker's error text when it ends.
        if (SDL_Thread* worker = SDL_CreateThread(runWorker, "skinpictures", this)) mWorkers.push_back(worker);
    }
    if (mWorkers.empty()) {
        // No one to convert later: the textures convert themselves.
        mFormatsKnown = true;
        work();
    }
}

PictureBatch::~PictureBatch() {
    {
        std::lock_guard<std::mutex> hold(mLock);
        mStopping = true;
        mNext = mNames.size();
    }
    mWork.notify_all();
    for (SDL_Thread* worker : mWorkers) SDL_WaitThread(worker, nullptr);
    for (Decoded& decoded : mDecoded)
        if (decoded.image) SDL_FreeSurface(decoded.image);
    for (SDL_PixelFormat* format : mHeldFormats)
        if (format) SDL_FreeFormat(format);
}

void PictureBatch::holdFormats(const std::vector<Uint32>& formats) {
    for (Uint32 format : formats)
        if (!SDL_ISPIXELFORMAT_FOURCC(format)) mHeldFormats.push_back(SDL_AllocFormat(format));
}

// Under mLock, or before the workers start.
void PictureBatch::learnTextureFormats() {
    if (gRenderer) SDL_GetRendererInfo(gRenderer, &mRendererInfo);
    holdFormats({mRendererInfo.texture_formats, mRendererInfo.texture_formats + mRendererInfo.num_texture_formats});
    mFormatsKnown = true;
}

void PictureBatch::rendererReady() {
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mFormatsKnown) return;
        learnTextureFormats();
    }
    mWork.notify_all();
}

bool PictureBatch::hasWork() const { return mNext < mNames.size() || (mFormatsKnown && !mToConvert.empty()); }

void PictureBatch::work() {
    std::unique_lock<std::mutex> hold(mLock);
    for (;;) {
        // Without the formats a worker that has decoded its share waits for
        // them, or for the batch to go.
        mWork.wait(hold, [this] { return hasWork() || mFormatsKnown || mStopping; });
        if (mStopping || !hasWork()) return;
        size_t index;
        SDL_Surface* image;
        if (mFormatsKnown && !mToConvert.empty()) {
            // The lowest index first: they are taken in order.
            auto lowest = std::min_element(mToConvert.begin(), mToConvert.end());
            index = *lowest;
            mToConvert.erase(lowest);
            image = std::exchange(mDecoded[index].image, nullptr);
        } else {
            index = mNext++;
            hold.unlock();
            // open_image logs a fallback as LoadZorvikSurface does.
            image = open_image(mRoot.c_str(), mNames[index]);
            // SDL keeps its error text per thread.
            std::string error = image ? "" : SDL_GetError();
            hold.lock();
            mDecoded[index].error = std::move(error);
            if (image && !mFormatsKnown) {
                mDecoded[index].image = image;
                mToConvert.push_back(index);
                continue;
            }
        }
        hold.unlock();
        if (image) image = inTextureFormat(image, mRendererInfo);
        hold.lock();
        mDecoded[index].image = image;
        mDecoded[index].done = true;
        mDone.notify_all();
    }
}

ZorvikSurface* PictureBatch::take(size_t index, std::string* error) {
    SDL_Surface* image = nullptr;
    {
        rendererReady();
        std::unique_lock<std::mutex> hold(mLock);
        mDone.wait(hold, [&] { return mDecoded[index].done; });
        image = std::exchange(mDecoded[index].image, nullptr);
        if (error) *error = mDecoded[index].error;
    }
    if (!image) return nullptr;
    return SizedZorvikSurface(image, image->w, image->h);
}
