/*
 * Draws pictures through one SDL window and renderer, which ScreenInit makes and ScreenUninit
 * destroys. An image is looked for under the theme's root and then in a fallback folder, scaled
 * where a size is asked for, and wrapped in an SDL2ZorvikSurface that render() copies to the
 * screen or to the texture chosen with SetRenderTarget. A picture may hold a texture, its pixels,
 * the name of its file, or several of these, and texture() rebuilds a missing texture from what is
 * left. The thread that calls ScreenInit is the one on which texture() makes textures, and a count
 * of renderers tells live textures from those that died with an earlier renderer.
 */
#include "screenwrapper.h"

#include "cache.h"
#include "theme_path.h"
#include "ui_hooks.h"
#include "zorvik_logger.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

// Null before ScreenInit and again after ScreenUninit. Destructors and texture() test it, so it
// must be cleared whenever the renderer is destroyed.
SDL_Renderer* gRenderer = nullptr;

namespace {

SDL_Window* sWindow = nullptr;
int sWidth = 0;
int sHeight = 0;
SDL_Texture* sTargetTexture = nullptr;  // null: the screen
SDL_threadID sUiThread = 0;
// Each surface stores this number with its texture. A different number later means that the
// texture died with its renderer, even though gRenderer is set again.
int sRendererGeneration = 0;  // renderers made so far
std::vector<void (*)()> sReleaseHooks;

const char* const kFallbackRoot = "../res/";
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// False on every thread until ScreenInit has recorded one, because 0 stands for no thread yet.
bool onUiThread() { return sUiThread != 0 && SDL_ThreadID() == sUiThread; }

SDL_Surface* newArgbSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
}

// A renderer that is there and draws through a GPU's pipeline.
bool isGpu(const SDL_RendererInfo& renderer) {
    // Without a renderer, rendererInfo() returns zeros, and the format count of 0 makes the answer
    // false.
    return renderer.num_texture_formats > 0 && !(renderer.flags & SDL_RENDERER_SOFTWARE);
}

// Returns an all-zero info when there is no renderer. textureFormatFor then finds no formats and
// asks for no conversion.
SDL_RendererInfo rendererInfo() {
    SDL_RendererInfo info = {};
    if (gRenderer) SDL_GetRendererInfo(gRenderer, &info);
    return info;
}

// Loads one image and makes its texture; null when either fails.
ZorvikSurface* loadTextured(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return nullptr;
    SDL_Texture* texture = textureOf(image);
    if (!texture) {
        SDL_FreeSurface(image);
        return nullptr;
    }
    // The pixels are freed here. The path is kept so that texture() and copyPixels() can read them
    // again.
    return SDL2ZorvikSurface::drawnOnly(texture, image, path);
}

// The three places an image is looked for, in order; `open` returns
// non-null to stop.
template <typename Result, typename Open>
Result* findImage(const char* root, const char* imgname, Open open) {
    if (!imgname) return nullptr;
    // An absolute name is tried as it stands, and if that fails it still goes through the root.
    // With root "/tmp/ui/theme", "/abs/x.png" becomes "/tmp/ui/theme/abs/x.png".
    if (imgname[0] == '/') {
        if (Result* found = open(std::string(imgname))) return found;
    }
    if (root) {
        // Root and name are joined without a separator, so the root has to end in a slash or the
        // name begin with one.
        if (Result* found = open(std::string(root) + imgname)) return found;
    }
    // A root set in the hooks takes the place of the default one. The same joining rule holds for
    // it.
    const char* fallback = gUiHooks.imageFallbackRoot ? gUiHooks.imageFallbackRoot : kFallbackRoot;
    tprintf("%s/%s open fail, use %s/%s\n", root ? root : "(null)", imgname, fallback, imgname);
    return open(std::string(fallback) + imgname);
}

// The scaler is given a width but no pitch, so rows must follow each other without padding. A
// picture 100 pixels wide needs a pitch of exactly 400.
bool scalerReadsDirectly(const SDL_Surface* image) {
    Uint32 format = image->format->format;
    bool argbOrAbgr = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888;
    return argbOrAbgr && image->pitch == image->w * 4;
}

// The scaler reads ARGB words (ABGR with the swap); everything else is
// converted first. Frees image when a copy replaces it.
SDL_Surface* toScalableSource(SDL_Surface* image) {
    if (scalerReadsDirectly(image)) return image;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(image, kPixelFormat, 0);
    if (!copy) {
        tprintf("Unable to convert image: %s\n", SDL_GetError());
        SDL_FreeSurface(image);
        return nullptr;
    }
    tprintf("copy %dx%d %d:%d->%dx%d %d:%d\n", image->w, image->h, image->pitch, image->format->BytesPerPixel, copy->w,
            copy->h, copy->pitch, copy->format->BytesPerPixel);
    SDL_FreeSurface(image);
    return copy;
}

// Scales image to width x height (freeing it); null when that fails.
SDL_Surface* scaleImage(SDL_Surface* image, int width, int height) {
    tprintf("thumb3bytes pixel %d\n", image->format->BytesPerPixel);
    SDL_Surface* source = toScalableSource(image);
    if (!source) return nullptr;
    SDL_Surface* output = newArgbSurface(width, height);
    if (!output) {
        tprintf("Unable to create surface: %s\n", SDL_GetError());
        SDL_FreeSurface(source);
        return nullptr;
    }
    // Only ARGB and ABGR get this far. In SDL's list of packed orders the ones with blue before
    // red come after RGBA, so ABGR gives true and has red and blue swapped, while ARGB gives
    // false.
    bool rgb = SDL_PIXELORDER(source->format->format) > SDL_PACKEDORDER_RGBA;
    SDL_LockSurface(source);
    resizeBilinear_cpu(static_cast<const uint32_t*>(source->pixels), static_cast<uint32_t*>(output->pixels), source->w,
                       source->h, width, height, rgb);
    SDL_UnlockSurface(source);
    SDL_FreeSurface(source);
    return output;
}

}  // namespace

// Takes over both pointers. The size comes from the texture if there is one, otherwise from the
// pixels. With neither, the picture is 0 x 0 and render() returns -1.
SDL2ZorvikSurface::SDL2ZorvikSurface(SDL_Texture* texture, SDL_Surface* surface)
    : mTexture(texture), mSurface(surface), mWidth(0), mHeight(0), mRendererGeneration(sRendererGeneration) {
    if (mTexture) {
        SDL_QueryTexture(mTexture, nullptr, nullptr, &mWidth, &mHeight);
    } else if (mSurface) {
        mWidth = mSurface->w;
        mHeight = mSurface->h;
    }
}

// Wraps a picture that needs no pixels once it has a texture. The image is freed at once only if
// the texture exists. Otherwise it stays until texture() has used it, which mKeepPixels = false
// then allows. With an empty sourceFile, a picture whose pixels are gone can't be rebuilt after
// its renderer is destroyed.
SDL2ZorvikSurface* SDL2ZorvikSurface::drawnOnly(SDL_Texture* texture, SDL_Surface* image,
                                                const std::string& sourceFile) {
    auto* picture = new SDL2ZorvikSurface(texture, image);
    if (texture && image) {
        SDL_FreeSurface(picture->mSurface);
        picture->mSurface = nullptr;
    }
    picture->mKeepPixels = false;
    picture->mSourceFile = sourceFile;
    return picture;
}

// The generation test matters once a new renderer exists: gRenderer is set again, yet mTexture may
// still point at a texture that was freed with the old one.
SDL2ZorvikSurface::~SDL2ZorvikSurface() {
    // After ScreenUninit the renderer has taken its textures with it.
    if (mTexture && gRenderer && mRendererGeneration == sRendererGeneration) SDL_DestroyTexture(mTexture);
    if (mSurface) SDL_FreeSurface(mSurface);
}

// Returns the texture, making it first if it is missing and this is the UI thread. Other threads
// get what is already there, which may be null.
SDL_Texture* SDL2ZorvikSurface::texture() {
    // A stale pointer is forgotten, not destroyed, since its renderer has already freed it.
    if (mTexture && (!gRenderer || mRendererGeneration != sRendererGeneration)) mTexture = nullptr;
    if (mTexture || !onUiThread()) return mTexture;
    // A texture lost with its renderer: the file has the pixels.
    if (!mSurface && !mSourceFile.empty()) mSurface = IMG_Load(mSourceFile.c_str());
    if (!mSurface) return nullptr;
    mTexture = textureOf(mSurface);
    mRendererGeneration = sRendererGeneration;
    if (mTexture) {
        // Settings made while there was no texture, or on one that was lost, are applied to the
        // new one. If no blend mode was set, the one SDL took from the surface stays.
        if (mBlendSet) SDL_SetTextureBlendMode(mTexture, mPendingBlend);
        SDL_SetTextureAlphaMod(mTexture, mPendingAlpha);
        if (!mKeepPixels) {
            SDL_FreeSurface(mSurface);
            mSurface = nullptr;
        }
    }
    return mTexture;
}

// The caller owns the result. Pixels are not read back from a texture, so a picture made by
// CreateSurface gives null.
SDL_Surface* SDL2ZorvikSurface::copyPixels() const {
    if (mSurface) return SDL_DuplicateSurface(mSurface);
    return mSourceFile.empty() ? nullptr : IMG_Load(mSourceFile.c_str());
}

// The mode is stored first so that a texture made later still gets it. Without a texture, the call
// succeeds if there are pixels to make one from.
int SDL2ZorvikSurface::setBlendMode(SDL_BlendMode mode) {
    mPendingBlend = mode;
    mBlendSet = true;
    if (SDL_Texture* drawable = texture()) return SDL_SetTextureBlendMode(drawable, mode);
    return mSurface ? 0 : -1;
}

int SDL2ZorvikSurface::setAlpha(uint8_t alpha) {
    mPendingAlpha = alpha;
    if (SDL_Texture* drawable = texture()) return SDL_SetTextureAlphaMod(drawable, alpha);
    return mSurface ? 0 : -1;
}

// Without a texture this reports the stored mode, which is what texture() will apply if one was
// set.
int SDL2ZorvikSurface::getBlendMode(SDL_BlendMode* mode) {
    if (SDL_Texture* drawable = texture()) return SDL_GetTextureBlendMode(drawable, mode);
    if (mode) *mode = mPendingBlend;
    return mSurface ? 0 : -1;
}

int SDL2ZorvikSurface::getAlpha(uint8_t* alpha) {
    if (SDL_Texture* drawable = texture()) return SDL_GetTextureAlphaMod(drawable, alpha);
    if (alpha) *alpha = mPendingAlpha;
    return mSurface ? 0 : -1;
}

int SDL2ZorvikSurface::render(SDL_Rect* src, SDL_Rect* dst, bool keepsize, const char* dumpfile) {
    SDL_Texture* drawable = texture();
    if (!drawable) return -1;  // nothing loaded: nothing to draw
    // A copy, so that keepsize doesn't change the caller's rectangle. With keepsize, a 64 x 32
    // picture and dst {100, 50, 10, 10} are drawn at {100, 50, 64, 32}.
    SDL_Rect placed;
    SDL_Rect* to = nullptr;
    if (dst) {
        placed = *dst;
        if (keepsize) {
            placed.w = mWidth;
            placed.h = mHeight;
        }
        to = &placed;
    }
    if (!sTargetTexture) return SDL_RenderCopy(gRenderer, drawable, src, to);

    // The target is switched for this one copy and set back below, so between calls the renderer's
    // target is the screen.
    SDL_SetRenderTarget(gRenderer, sTargetTexture);
    int result = SDL_RenderCopy(gRenderer, drawable, src, to);
    // The dump is made only when an offscreen target is set. It must be read before the target is
    // reset, or it would show the screen.
    if (dumpfile) {
        SDL_Surface* shot = newArgbSurface(sWidth, sHeight);
        if (shot) {
            SDL_RenderReadPixels(gRenderer, nullptr, kPixelFormat, shot->pixels, shot->pitch);
            // The final 1 makes SDL close the file stream.
            SDL_SaveBMP_RW(shot, SDL_RWFromFile(dumpfile, "wb"), 1);
            SDL_FreeSurface(shot);
        }
    }
    if (result != 0) tprintf("SDL_RenderCopy fail : %s\n", SDL_GetError());
    SDL_SetRenderTarget(gRenderer, nullptr);
    return result;
}

int ScreenInit(int width, int height, int bpp) {
    tprintf("ScreenInit %dx%d %d, rotate=%d\n", width, height, bpp, 0);
    SDL_ShowCursor(0);
    // Recorded before anything is created. Whichever thread calls this is the UI thread from now
    // on.
    sUiThread = SDL_ThreadID();
    sWindow =
        SDL_CreateWindow("Main", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_SHOWN);
    if (sWindow) {
        gRenderer = SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    sWidth = width;
    sHeight = height;
    tprintf("window=%p, renderer=%p\n", static_cast<void*>(sWindow), static_cast<void*>(gRenderer));
    if (!sWindow || !gRenderer) return -1;
    // Counted only on success. It makes textures of any earlier renderer count as lost.
    ++sRendererGeneration;
    tprintf("screen inited\n");
    return 0;
}

// Returns the format to convert to before upload, or 0 to hand the image to SDL as it is.
Uint32 textureFormatFor(const SDL_Surface* image, const SDL_RendererInfo& renderer) {
    const Uint32 format = image->format->format;
    // Palettes and colour keys are left to SDL_CreateTextureFromSurface, which turns a key into
    // transparency itself.
    if (image->format->palette || SDL_HasColorKey(const_cast<SDL_Surface*>(image))) return 0;
    const Uint32* begin = renderer.texture_formats;
    const Uint32* end = begin + renderer.num_texture_formats;
    const bool taken = std::find(begin, end, format) != end;
    // A GPU renderer draws every picture with one shader: 32-bit colour
    // with alpha. Other formats would each bring a shader of their own.
    if (isGpu(renderer) && std::find(begin, end, kPixelFormat) != end) {
        // ABGR8888 stays if the renderer takes it. RGB888 is converted even when taken, because it
        // has no alpha, and so is RGB24.
        return (taken && SDL_ISPIXELFORMAT_ALPHA(format)) ? 0 : kPixelFormat;
    }
    if (taken) return 0;
    const bool alpha = image->format->Amask != 0;
    // Takes the first listed format that agrees on having alpha. With ARGB8888, ABGR8888, RGB888
    // and BGR888 on offer, RGB24 passes over the first two and becomes RGB888. FOURCC formats are
    // skipped because they are mostly YUV layouts, not packed RGB.
    for (const Uint32* candidate = begin; candidate != end; ++candidate) {
        if (!SDL_ISPIXELFORMAT_FOURCC(*candidate) && SDL_ISPIXELFORMAT_ALPHA(*candidate) == alpha) return *candidate;
    }
    return 0;
}

// Null means that the original should be used, either because no conversion is needed or because
// it failed. The caller frees the copy, and the image is left alone.
SDL_Surface* convertForTexture(SDL_Surface* image, const SDL_RendererInfo& renderer) {
    const Uint32 format = textureFormatFor(image, renderer);
    if (format == 0) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(image, format, 0);
    if (!copy) return nullptr;
    // The texture takes the surface's blend mode: a picture without
    // transparent parts stays unblended in its new format, so a
    // full-screen opaque picture costs no blend in any frame.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(image, &blend);
    SDL_SetSurfaceBlendMode(copy, blend);
    return copy;
}

// The image stays the caller's, whether or not a texture comes back.
SDL_Texture* textureOf(SDL_Surface* image) {
    SDL_Surface* copy = convertForTexture(image, rendererInfo());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(gRenderer, copy ? copy : image);
    if (copy) SDL_FreeSurface(copy);
    return texture;
}

// Hooks run once and are then dropped, so a holder that lives through a restart has to register
// again.
void addScreenReleaseHook(void (*release)()) {
    if (release) sReleaseHooks.push_back(release);
}

int ScreenUninit() {
    // Textures die with their renderer: release every holder first.
    releaseSurfaceCaches();
    // In reverse, so the holder registered last is released first.
    for (auto it = sReleaseHooks.rbegin(); it != sReleaseHooks.rend(); ++it) (*it)();
    sReleaseHooks.clear();
    if (gRenderer) SDL_DestroyRenderer(gRenderer);
    if (sWindow) SDL_DestroyWindow(sWindow);
    // Surfaces that outlive the renderer see this null and leave their dead textures alone.
    gRenderer = nullptr;
    sWindow = nullptr;
    sTargetTexture = nullptr;
    return 0;
}

int ScreenUpdateAndFlip() {
    SDL_RenderPresent(gRenderer);
    return 0;
}

// Keeps just the raw texture and doesn't own the surface. Set the target back to null before
// deleting that surface, or render() would use a freed texture.
void SetRenderTarget(ZorvikSurface* target) {
    auto* surface = static_cast<SDL2ZorvikSurface*>(target);
    sTargetTexture = surface ? surface->texture() : nullptr;
}

void SetScreenClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(gRenderer, clip); }

// Target access is what lets SetRenderTarget draw into it. The picture has neither pixels nor a
// file, so its content is lost with the renderer.
ZorvikSurface* CreateSurface(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(gRenderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        tprintf("Unable to create texture: %s\n", SDL_GetError());
        return nullptr;
    }
    return new SDL2ZorvikSurface(texture, nullptr);
}

// Call it before ScreenUpdateAndFlip, since the back buffer's content is undefined after a
// present.
ZorvikSurface* ScreenSnapshot() {
    SDL_Surface* shot = newArgbSurface(sWidth, sHeight);
    if (!shot) {
        tprintf("Unable to create surface: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_RenderReadPixels(gRenderer, nullptr, kPixelFormat, shot->pixels, shot->pitch);
    SDL_Texture* texture = textureOf(shot);
    if (!texture) {
        tprintf("Unable to create texture: %s\n", SDL_GetError());
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return SDL2ZorvikSurface::drawnOnly(texture, shot);
}

// Makes the texture at once, so it belongs on the UI thread. Null when no place has the image.
ZorvikSurface* LoadZorvikSurface(const char* root, const char* imgname) {
    return findImage<ZorvikSurface>(root, imgname, loadTextured);
}

SDL_Surface* open_image(const char* root, const char* imgname) {
    return findImage<SDL_Surface>(root, imgname, [](const std::string& path) { return IMG_Load(path.c_str()); });
}

// The file is opened by its own path, without a root. If both lookups fail, the null image still
// becomes an empty picture, so callers get a non-null result.
ZorvikSurface* LoadZorvikSurfaceSpecSized(const char* file, int width, int height, const char* defaultfile,
                                          bool opendefault) {
    SDL_Surface* image = file ? IMG_Load(file) : nullptr;
    if (!image && opendefault) image = open_image(gThemePath, defaultfile);
    return SizedZorvikSurface(image, width, height);
}

// Takes over the image. A missing image and a failed scaling both end in an empty picture.
ZorvikSurface* SizedZorvikSurface(SDL_Surface* image, int width, int height) {
    if (image && (image->w != width || image->h != height)) image = scaleImage(image, width, height);
    if (!image) return new SDL2ZorvikSurface(nullptr, nullptr);
    // The renderer belongs to the UI thread: a worker's picture gets its
    // texture when it is first drawn.
    SDL_Texture* texture = onUiThread() ? textureOf(image) : nullptr;
    return SDL2ZorvikSurface::drawnOnly(texture, image);
}

// Takes over the image and keeps its proportions. Without enlarge, a picture that already fits
// keeps its size.
ZorvikSurface* FittedZorvikSurface(SDL_Surface* image, int width, int height, bool enlarge) {
    if (!image) return SizedZorvikSurface(nullptr, 0, 0);
    int fitW = image->w;
    int fitH = image->h;
    if (enlarge || fitW > width || fitH > height) {
        // Fits the height first, then the width if that is still too large. For 400 x 200 in 100 x
        // 100, the height gives 200 x 100, and the width then gives 100 x 50.
        fitW = fitH > 0 ? image->w * height / fitH : 0;
        fitH = height;
        if (fitW > width) {
            fitW = width;
            fitH = image->w > 0 ? image->h * width / image->w : 0;
        }
    }
    // Integer division can reach 0: 1 x 1000 in 100 x 100 gives a width of 1 * 100 / 1000 = 0, and
    // the result is an empty picture.
    if (fitW <= 0 || fitH <= 0) {
        SDL_FreeSurface(image);
        return SizedZorvikSurface(nullptr, 0, 0);
    }
    return SizedZorvikSurface(image, fitW, fitH);
}

// Leaves the given picture as it is and scales a copy of its pixels. Unlike SizedZorvikSurface it
// returns null on failure.
ZorvikSurface* ScaledZorvikSurface(ZorvikSurface* picture, int width, int height) {
    auto* sdl = dynamic_cast<SDL2ZorvikSurface*>(picture);
    if (!sdl || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* copy = sdl->copyPixels();
    SDL_Surface* image = copy ? scaleImage(copy, width, height) : nullptr;
    if (!image) return nullptr;
    SDL_Texture* texture = textureOf(image);
    if (!texture) {
        SDL_FreeSurface(image);
        return nullptr;
    }
    return SDL2ZorvikSurface::drawnOnly(texture, image);
}

void drawPictureAt(ZorvikSurface* picture, int x, int y) {
    if (!picture) return;
    SDL_Rect dst = {x, y, picture->getWidth(), picture->getHeight()};
    picture->render(nullptr, &dst, true, nullptr);
}

// The value must have been a ZorvikSurface* when it became a void*, because the cast back can't
// adjust a pointer of another type.
void release_zorviksurface(void* value) { delete static_cast<ZorvikSurface*>(value); }

void release_surface(void* value) { release_zorviksurface(value); }
