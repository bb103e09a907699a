// The screen and the drawable surfaces over SDL2's renderer: one window of
// 1280 x 720 with one renderer, image loading from the theme with the
// built-in theme as fallback, off-screen targets, snapshots and scaling.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

class ZorvikSurface {
public:
    virtual ~ZorvikSurface() {}
    virtual int setBlendMode(SDL_BlendMode mode) = 0;
    virtual int setAlpha(uint8_t alpha) = 0;
    virtual int getBlendMode(SDL_BlendMode* mode) = 0;
    virtual int getAlpha(uint8_t* alpha) = 0;
    // Draws src (null: all) into dst (null: the whole target, stretched);
    // keepsize draws at the surface's own size at dst's corner. dumpfile
    // saves the off-screen target as BMP after drawing.
    virtual int render(SDL_Rect* src, SDL_Rect* dst, bool keepsize, const char* dumpfile) = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
};

class SDL2ZorvikSurface : public ZorvikSurface {
public:
    // Owns both and keeps both; either may be null. Without a texture but
    // with an image (an image decoded off the UI thread, or a renderer made
    // anew) the texture is made on the UI thread when the surface is next
    // used.
    SDL2ZorvikSurface(SDL_Texture* texture, SDL_Surface* surface);
    // A picture that is only drawn: its image is freed as soon as its
    // texture exists, so its pixels are not held twice. sourceFile (empty:
    // none) is the file the image was decoded from as it is, read again
    // when the pixels are wanted later (a scaled copy, a new renderer).
    static SDL2ZorvikSurface* drawnOnly(SDL_Texture* texture, SDL_Surface* image, const std::string& sourceFile = "");
    ~SDL2ZorvikSurface() override;
    SDL2ZorvikSurface(const SDL2ZorvikSurface&) = delete;
    SDL2ZorvikSurface& operator=(const SDL2ZorvikSurface&) = delete;

    int setBlendMode(SDL_BlendMode mode) override;
    int setAlpha(uint8_t alpha) override;
    int getBlendMode(SDL_BlendMode* mode) override;
    int getAlpha(uint8_t* alpha) override;
    int render(SDL_Rect* src, SDL_Rect* dst, bool keepsize, const char* dumpfile) override;
    int getWidth() override { return mWidth; }
    int getHeight() override { return mHeight; }

    SDL_Texture* texture();  // makes a deferred texture; UI thread only
    // A copy of the decoded image the caller frees: the kept one, else the
    // source file decoded again; null when neither is there.
    SDL_Surface* copyPixels() const;

private:
    SDL_Texture* mTexture;
    SDL_Surface* mSurface;
    bool mKeepPixels = true;
    std::string mSourceFile;
    int mWidth;
    int mHeight;
    // The renderer the texture belongs to: a texture dies with its renderer.
    int mRendererGeneration;
    // Applied to a texture made later.
    bool mBlendSet = false;
    SDL_BlendMode mPendingBlend = SDL_BLENDMODE_BLEND;
    uint8_t mPendingAlpha = 255;
};

extern SDL_Renderer* gRenderer;

// Creates the window "Main" and its accelerated, vsync renderer; 0, or -1
// when either is missing (the caller prints SDL's error and ends).
int ScreenInit(int width, int height, int bpp);
// Releases the caches and stored surfaces first, then renderer and window.
int ScreenUninit();
int ScreenUpdateAndFlip();
// Null target: draw on the screen again.
void SetRenderTarget(ZorvikSurface* target);
ZorvikSurface* CreateSurface(int width, int height);
// Later drawing stays inside clip (null: the whole screen again).
void SetScreenClip(const SDL_Rect* clip);
// Copy of what the renderer shows now; null when it cannot be made.
ZorvikSurface* ScreenSnapshot();

// The format image is best converted to before it becomes a texture of
// renderer (decoding threads convert ahead); 0: as it is.
Uint32 textureFormatFor(const SDL_Surface* image, const SDL_RendererInfo& renderer);
// A copy of image in that format, keeping its blend mode; null when it is
// taken as it is or cannot be converted. Callable from a worker thread.
SDL_Surface* convertForTexture(SDL_Surface* image, const SDL_RendererInfo& renderer);
// image's texture in that format (image stays the caller's); UI thread.
SDL_Texture* textureOf(SDL_Surface* image);

// Registers a release of surfaces that others keep (skin pictures, the
// stored background); ScreenUninit runs them before the renderer goes.
void addScreenReleaseHook(void (*release)());

// Theme image, else the built-in theme's; null when neither loads.
ZorvikSurface* LoadZorvikSurface(const char* root, const char* imgname);
SDL_Surface* open_image(const char* root, const char* imgname);
// A picture at exactly width x height; never null (an empty surface when
// nothing loads). Callable from a worker thread.
ZorvikSurface* LoadZorvikSurfaceSpecSized(const char* file, int width, int height, const char* defaultfile,
                                          bool opendefault);
// Takes image (may be null) and scales it to width x height unless it is
// that size already; never null (an empty surface when nothing is left).
ZorvikSurface* SizedZorvikSurface(SDL_Surface* image, int width, int height);
// Takes image (may be null) and fits it into width x height keeping its
// proportions: a larger one is made smaller; a smaller one is enlarged only
// with enlarge (a game's cover is, a theme's picture keeps its own size).
// Never null, as SizedZorvikSurface.
ZorvikSurface* FittedZorvikSurface(SDL_Surface* image, int width, int height, bool enlarge);

// A copy of picture's pixels (kept, or decoded again from its file) scaled
// to width x height, with its texture; null when the picture has neither
// or the copy cannot be made. UI thread only.
ZorvikSurface* ScaledZorvikSurface(ZorvikSurface* picture, int width, int height);

// Scales a packed 32-bit w x h image into wd x hd; rgb swaps red and blue.
uint32_t* resizeBilinear_cpu(const uint32_t* src, uint32_t* dst, int w, int h, int wd, int hd, bool rgb);

// Draws picture (null: nothing) at its own size, top-left corner at (x, y).
void drawPictureAt(ZorvikSurface* picture, int x, int y);

// Release callbacks of the LRU caches.
void release_zorviksurface(void* value);
void release_surface(void* value);
