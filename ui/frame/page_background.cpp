#include "page_background.h"

#include "cache.h"
#include "led_effects.h"
#include "scan_state.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_path.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <cstdio>
#include <set>

unsigned long (*gBackgroundClock)() = systemms;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kFadeBoostMs = 3000;

BackgroundData sBackground;
unsigned long lasttime = 0;  // when the running fade started

// Names that did not load under the theme folder sFailedTheme.
std::set<std::string> sFailedNames;
std::string sFailedTheme;

std::string themeFolder() { return gThemePath ? gThemePath : ""; }

// The picture for name: the theme's own for an empty name or one that
// does not load.
ZorvikSurface* resolve(const std::string& name) {
    if (name.empty()) return background;
    std::string key = name + "_background";
    if (void* cached = gBgCache.get(key)) return static_cast<ZorvikSurface*>(cached);
    if (sFailedTheme != themeFolder()) forgetFailedBackgrounds();
    if (sFailedNames.count(name)) return background;
    ZorvikSurface* loaded = LoadZorvikSurface(gThemePath, name.c_str());
    if (!loaded) {
        sFailedNames.insert(name);
        return background;
    }
    gBgCache.put(key, loaded);
    return loaded;
}

void drawWhole(ZorvikSurface* picture) { picture->render(nullptr, nullptr, false, nullptr); }

// Draws picture at alpha, leaving its own alpha and blend mode as they were.
void drawBlended(ZorvikSurface* picture, uint8_t alpha) {
    uint8_t savedAlpha = 255;
    SDL_BlendMode savedBlend = SDL_BLENDMODE_BLEND;
    picture->getAlpha(&savedAlpha);
    picture->getBlendMode(&savedBlend);
    picture->setAlpha(alpha);
    picture->setBlendMode(SDL_BLENDMODE_BLEND);
    drawWhole(picture);
    picture->setAlpha(savedAlpha);
    picture->setBlendMode(savedBlend);
}

void releaseStoredBackground() {
    delete sBackground.surface;
    sBackground.surface = nullptr;
}

// A new renderer or theme: the next picture is painted at once.
void forgetShownBackground() {
    releaseStoredBackground();
    sBackground.shown = false;
    sBackground.name.clear();
    sBackground.under.clear();
    sBackground.alpha = 255;
}

// The picture under the running fade: the stored mix, else the named one.
ZorvikSurface* underFade() { return sBackground.surface ? sBackground.surface : resolve(sBackground.under); }

// A fade stopped half way: what it showed becomes the stored picture the
// next fade starts from. The one off-screen target is made only here.
bool storeHalfFade(ZorvikSurface* fading) {
    ZorvikSurface* under = underFade();
    if (!sBackground.surface) {
        sBackground.surface = CreateSurface(kScreenWidth, kScreenHeight);
        if (!sBackground.surface) return false;
        SetRenderTarget(sBackground.surface);
        if (under) drawWhole(under);
    } else {
        SetRenderTarget(sBackground.surface);
    }
    drawBlended(fading, sBackground.alpha);
    SetRenderTarget(nullptr);
    return true;
}

void startLeds(const std::string& ledColor, const std::string& ledEffect) {
    if (!ledEffect.empty()) {
        mBGEffectThread.addWorker(new BGEffectWorker(ledEffect));
    } else if (!ledColor.empty()) {
        setLEDLR(ledColor.c_str(), 500, 1);
        setLEDEffectLR(1);
    }
}

void startFade(const std::string& name, const std::string& ledColor, const std::string& ledEffect) {
    touchBoostFps(kFadeBoostMs);
    if (sBackground.alpha < 255) {
        // The half-finished fade becomes the picture the new one starts from.
        ZorvikSurface* fading = resolve(sBackground.name);
        if (!fading || !storeHalfFade(fading)) sBackground.under = sBackground.name;
        tprintf("background transforming alpha %d, start new transform %s, effect %s, color %s\n", sBackground.alpha,
                name.c_str(), ledEffect.c_str(), ledColor.c_str());
    } else {
        releaseStoredBackground();
        sBackground.under = sBackground.name;
        tprintf("background start transform to %s, alpha=%d, effect=%s, color=%s\n", name.c_str(), 0, ledEffect.c_str(),
                ledColor.c_str());
    }
    sBackground.alpha = 0;
    sBackground.name = name;
    lasttime = gBackgroundClock();
    startLeds(ledColor, ledEffect);
}

}  // namespace

void forgetFailedBackgrounds() {
    sFailedNames.clear();
    sFailedTheme = themeFolder();
}

void forgetPageBackgrounds() {
    forgetShownBackground();
    gBgCache.clear();
    forgetFailedBackgrounds();
}

ZorvikSurface* currentPageBackground() {
    if (!sBackground.shown) return background;
    return sBackground.alpha < 255 ? underFade() : resolve(sBackground.name);
}

void repaintPageBackground(const SDL_Rect& box) {
    ZorvikSurface* page = currentPageBackground();
    const SDL_Rect screen = {0, 0, kScreenWidth, kScreenHeight};
    SDL_Rect shown;
    // Only the part on the screen: a box past its edge would stretch the
    // picture's part into it.
    if (!page || !SDL_IntersectRect(&box, &screen, &shown)) return;
    if (page->getWidth() == kScreenWidth && page->getHeight() == kScreenHeight) {
        SDL_Rect part = shown;
        page->render(&part, &shown, false, nullptr);
        return;
    }
    // Stretched over the screen as the whole page is, cut to the box.
    SetScreenClip(&shown);
    drawWhole(page);
    SetScreenClip(nullptr);
}

namespace {

// Brings the background to this frame for name: the first picture at once,
// the fade started or moved on. Returns the picture on top (under it,
// underFade() while the fade runs); null when there is nothing to draw.
ZorvikSurface* advance(const std::string& name, const std::string& ledColor, const std::string& ledEffect) {
    ZorvikSurface* picture = resolve(name);
    if (!picture) return nullptr;
    if (!sBackground.shown) {
        static bool releaseHookAdded = false;
        if (!releaseHookAdded) {
            addScreenReleaseHook(forgetShownBackground);
            releaseHookAdded = true;
        }
        sBackground.shown = true;
        sBackground.alpha = 255;
        sBackground.name = name;
    } else if (name != sBackground.name) {
        startFade(name, ledColor, ledEffect);
    } else if (sBackground.alpha < 255) {
        const unsigned long elapsed = gBackgroundClock() - lasttime;
        if (elapsed >= FADE_MS) {
            releaseStoredBackground();
            sBackground.under.clear();
            sBackground.alpha = 255;
        } else {
            sBackground.alpha = static_cast<uint8_t>(255 * elapsed / FADE_MS);
        }
    }
    return picture;
}

}  // namespace

void draw_back_internal(std::string name, std::string ledColor, std::string ledEffect) {
    ZorvikSurface* picture = advance(name, ledColor, ledEffect);
    if (!picture) return;
    if (sBackground.alpha == 255) {
        drawWhole(picture);
        return;
    }
    if (ZorvikSurface* under = underFade()) drawWhole(under);
    drawBlended(picture, sBackground.alpha);
}

void choosePageBackground(const std::string& name, const std::string& ledColor, const std::string& ledEffect) {
    advance(name, ledColor, ledEffect);
}

void drawprogress(const char* msg, SDL_Rect rect, bool showCounter) {
    ZorvikSurface* dots[4];
    char dotName[32];
    for (int i = 0; i < 4; ++i) {
        snprintf(dotName, sizeof dotName, "skin/progress-dot%d.png", i + 1);
        dots[i] = getIconFromCache(dotName);
    }
    const int dotHeight = dots[0] ? dots[0]->getHeight() : 10;
    const int textTop = rect.y + dotHeight + 10;
    char counter[48];
    for (int frame = 0; sScanning.load(); ++frame) {
        if (ZorvikSurface* page = currentPageBackground()) drawWhole(page);
        if (!showCounter) {
            SDL_Rect line = {0, textTop, kScreenWidth, 30};
            DrawString(gListFontTxt, line, msg, gListColorTxt, ALIGN_CENTER, false);
        }
        int state = frame % 5;
        if (state > 0 && dots[state - 1]) {
            ZorvikSurface* dot = dots[state - 1];
            SDL_Rect at = {(kScreenWidth - dot->getWidth()) / 2, rect.y, dot->getWidth(), dot->getHeight()};
            dot->render(nullptr, &at, true, nullptr);
        }
        int total = sTotalCount.load();
        if (showCounter && total >= 1) {
            int digits = snprintf(nullptr, 0, "%d", total);
            snprintf(counter, sizeof counter, "%*d/%d", digits, sScanningCount.load(), total);
            SDL_Rect box = {595, textTop, 100, rect.h - dotHeight - 10};
            DrawString(gListFontTxt, box, counter, gListColorTxt, ALIGN_CENTER, false);
        }
        ScreenUpdateAndFlip();
        waitFrameWhile(100, [] { return sScanning.load(); });
    }
}
