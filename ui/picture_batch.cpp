#include "picture_batch.h"

#include <SDL2/SDL_image.h>

#include <utility>

namespace {

// The two full-screen pictures take one worker each, the small ones a third.
constexpr int kWorkers = 3;

bool takesAsItIs(const std::vector<Uint32>& formats, Uint32 format) {
    for (Uint32 taken : formats)
        if (taken == format) return true;
    return false;
}

// The format SDL_CreateTextureFromSurface would convert image to, chosen
// as it chooses; 0 when it takes the image as it is or decides from
// a colour key or palette, which stay its own business.
Uint32 textureFormatFor(const SDL_Surface* image, const std::vector<Uint32>& formats) {
    if (image->format->palette || SDL_HasColorKey(const_cast<SDL_Surface*>(image))) return 0;
    if (takesAsItIs(formats, image->format->format)) return 0;
    const bool alpha = image->format->Amask != 0;
    for (Uint32 format : formats) {
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) == alpha) return format;
    }
    return 0;
}

// Converted here, the texture is a copy of it; left as it is when the
// conversion fails (the texture then converts).
SDL_Surface* inTextureFormat(SDL_Surface* image, const std::vector<Uint32>& formats) {
    const Uint32 format = textureFormatFor(image, formats);
    if (format == 0) return image;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(image, format, 0);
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
    SDL_RendererInfo info;
    if (gRenderer && SDL_GetRendererInfo(gRenderer, &info) == 0)
        mTextureFormats.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
    // The decoder's set-up is not made for threads racing to it.
    IMG_Init(IMG_INIT_PNG);
    // SDL shares one record per pixel format between surfaces, behind a lock
    // the thread checker cannot see: made here, before the workers, the
    // records of the decoded and converted formats are complete when they
    // read them.
    for (Uint32 format : {static_cast<Uint32>(SDL_PIXELFORMAT_RGB24), static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)})
        mHeldFormats.push_back(SDL_AllocFormat(format));
    for (Uint32 format : mTextureFormats)
        if (!SDL_ISPIXELFORMAT_FOURCC(format)) mHeldFormats.push_back(SDL_AllocFormat(format));
    for (int i = 0; i < kWorkers && static_cast<size_t>(i) < mNames.size(); ++i) {
        // SDL threads: SDL frees a worker's error text when it ends.
        if (SDL_Thread* worker = SDL_CreateThread(runWorker, "skinpictures", this)) mWorkers.push_back(worker);
    }
    if (mWorkers.empty()) work();
}

PictureBatch::~PictureBatch() {
    for (SDL_Thread* worker : mWorkers) SDL_WaitThread(worker, nullptr);
    for (Decoded& decoded : mDecoded)
        if (decoded.image) SDL_FreeSurface(decoded.image);
    for (SDL_PixelFormat* format : mHeldFormats)
        if (format) SDL_FreeFormat(format);
}

void PictureBatch::work() {
    for (;;) {
        size_t index;
        {
            std::lock_guard<std::mutex> hold(mLock);
            if (mNext == mNames.size()) return;
            index = mNext++;
        }
        // open_image logs a fallback as LoadZorvikSurface does.
        SDL_Surface* image = open_image(mRoot.c_str(), mNames[index]);
        // SDL keeps its error text per thread.
        std::string error = image ? "" : SDL_GetError();
        if (image) image = inTextureFormat(image, mTextureFormats);
        {
            std::lock_guard<std::mutex> hold(mLock);
            mDecoded[index].image = image;
            mDecoded[index].error = std::move(error);
            mDecoded[index].done = true;
        }
        mDone.notify_all();
    }
}

ZorvikSurface* PictureBatch::take(size_t index, std::string* error) {
    SDL_Surface* image = nullptr;
    {
        std::unique_lock<std::mutex> hold(mLock);
        mDone.wait(hold, [&] { return mDecoded[index].done; });
        image = std::exchange(mDecoded[index].image, nullptr);
        if (error) *error = mDecoded[index].error;
    }
    if (!image) return nullptr;
    return SizedZorvikSurface(image, image->w, image->h);
}
