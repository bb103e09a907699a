/*
 * Turns a ThemeItem into the global fonts, colours, pictures and sounds that the pages draw with.
 * init_skin fills the globals, and uninit_skin releases what they own and sets those pointers to
 * null, so it belongs between two themes. Pictures are decoded by a PictureBatch, which
 * prefetchSkinPictures can start early; init_skin then picks that batch up if it is for the same
 * folder. The tables of fonts, colours and pictures tie each global to its slot, so their order
 * matters.
 */
#include "skin.h"

#include "key_click.h"
#include "lang.h"
#include "picture_batch.h"
#include "text_draw.h"
#include "theme_path.h"
#include "zorvik_logger.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

const char* const kBuiltInThemeFolder = "../res/";

// Needs init_def_skin before it is used as a theme; that call fills in its sizes, colours, folder
// and font.
ThemeItem gDefaultTheme;

TTF_Font* gNavFont = nullptr;
TTF_Font* gNavFontIcon = nullptr;
TTF_Font* gListFontTxt = nullptr;
TTF_Font* gListFontSubtxt = nullptr;
TTF_Font* gListFontLarge = nullptr;
TTF_Font* gListFontHuge = nullptr;
TTF_Font* gListFontTxtSel = nullptr;
TTF_Font* gListFontSubtxtSel = nullptr;
TTF_Font* gStatFont = nullptr;
TTF_Font* gMenuFont = nullptr;
TTF_Font* gPopupFontTitle = nullptr;
TTF_Font* gPopupFontTxt = nullptr;
TTF_Font* gPopupFontBtn = nullptr;

SDL_Color gNavColorTxt;
SDL_Color gNavColorTxtSel;
SDL_Color gNavColorIcon;
SDL_Color gListColorTxt;
SDL_Color gListColorSubtxt;
SDL_Color gListColorSeq;
SDL_Color gSettingLabelColor;
SDL_Color gStatColorTxt;
SDL_Color gStatColorTxt2;
SDL_Color gMenuColorTxt;
SDL_Color gMenuColorTxtSel;
SDL_Color gPopupColorTitle;
SDL_Color gPopupColorTxt;
SDL_Color gPopupColorBtn;
SDL_Color gHighlightColor;

ZorvikSurface* background = nullptr;
ZorvikSurface* background_float = nullptr;
ZorvikSurface* main_logo = nullptr;
ZorvikSurface* back_logo = nullptr;
ZorvikSurface* icon_folder = nullptr;
ZorvikSurface* icon_game = nullptr;
ZorvikSurface* main_nav_bg = nullptr;
ZorvikSurface* main_nav_nbg = nullptr;
ZorvikSurface* main_nav_nbgl = nullptr;
ZorvikSurface* main_nav_bg2 = nullptr;
ZorvikSurface* main_nav_nbg2 = nullptr;
ZorvikSurface* best_unselect_mask = nullptr;
ZorvikSurface* best_select_mask = nullptr;
ZorvikSurface* icon_game_type = nullptr;
ZorvikSurface* nav_bar_bg = nullptr;
ZorvikSurface* stat_bar_bg = nullptr;
ZorvikSurface* nav_item_bg = nullptr;
ZorvikSurface* stat_item_bg = nullptr;

Mix_Music* gBGMMusic = nullptr;

namespace {

// Ties a theme's font size slot to the global it fills; failMessage takes the error text as its
// one argument.
struct FontSlot {
    TTF_Font** global;
    int32_t defaultSize;
    const char* failMessage;
};

// The position is the index into ThemeItem::fontsize, so reordering rows would give fonts the
// sizes of other slots.
const FontSlot kFontSlots[THEME_FONT_COUNT] = {
    {&gNavFont, 32, "change nav font fail: %s\n"},
    {&gNavFontIcon, 24, "change nav icon font fail: %s\n"},
    {&gListFontTxt, 36, "change list font fail: %s\n"},
    {&gListFontSubtxt, 24, "change list sub font fail: %s\n"},
    {&gListFontLarge, 48, "change large font fail: %s\n"},
    {&gListFontHuge, 72, "change huge font fail: %s\n"},
    {&gListFontTxtSel, 40, "change list selection font fail: %s\n"},
    {&gListFontSubtxtSel, 28, "change list selection sub font fail: %s\n"},
    {&gStatFont, 24, "change stat font fail: %s\n"},
    {&gMenuFont, 36, "change menu font fail: %s\n"},
    {&gPopupFontTitle, 44, "change popup title font fail: %s\n"},
    {&gPopupFontTxt, 36, "change popup txt font fail: %s\n"},
    {&gPopupFontBtn, 36, "change popup btn font fail: %s\n"},
};

constexpr SDL_Color kWhite = {255, 255, 255, 255};
constexpr SDL_Color kHalfWhite = {255, 255, 255, 128};
// The theme format's accent carries alpha 0; text drawing ignores it.
constexpr SDL_Color kAccent = {0x36, 0xFF, 0xA0, 0};
constexpr SDL_Color kNoShadow = {0, 0, 0, 0};

// Slot 15, the shadow colour, has no global.
SDL_Color* const kColorGlobals[THEME_COLOR_COUNT - 1] = {
    &gNavColorTxt,     &gNavColorTxtSel,    &gNavColorIcon,  &gListColorTxt,  &gListColorSubtxt,
    &gListColorSeq,    &gSettingLabelColor, &gStatColorTxt,  &gStatColorTxt2, &gMenuColorTxt,
    &gMenuColorTxtSel, &gPopupColorTitle,   &gPopupColorTxt, &gPopupColorBtn, &gHighlightColor,
};

// Same order as kColorGlobals, plus the shadow colour at the end: entry 5, kAccent, goes to
// gListColorSeq and entry 14, kAccent, to gHighlightColor.
const SDL_Color kDefaultColors[THEME_COLOR_COUNT] = {
    kHalfWhite, kWhite, kWhite, kWhite,  kHalfWhite, kAccent, kAccent, kWhite,
    kAccent,    kWhite, kWhite, kAccent, kWhite,     kWhite,  kAccent, kNoShadow,
};

// One picture file and the global that owns the loaded surface until freePictures deletes it.
struct SkinPicture {
    const char* file;
    ZorvikSurface** global;
    const char* failMessage;
};

// Loaded before the key click.
const SkinPicture kPagePictures[] = {
    {"skin/bg.png", &background, "open background fail: %s\n"},
    {"skin/float-win-mask.png", &background_float, "open background_float fail: %s\n"},
    {"skin/nav-logo.png", &main_logo, "open mini_logo fail: %s\n"},
    {"skin/icon-back.png", &back_logo, "open back_logo fail: %s\n"},
};

// Loaded after the key click.
const SkinPicture kItemPictures[] = {
    {"skin/ic-folder.png", &icon_folder, "open icon_folder fail: %s\n"},
    {"skin/flow-item-bg-f-320.png", &main_nav_bg, "open main_nav_bg fail: %s\n"},
    {"skin/flow-item-bg-n-250.png", &main_nav_nbg, "open main_nav_nbg fail: %s\n"},
    {"skin/flow-item-bg-n-320.png", &main_nav_nbgl, "open main_nav_nbgl fail: %s\n"},
    {"skin/grid-item-bg-f.png", &main_nav_bg2, "open main_nav_bg2 fail: %s\n"},
    {"skin/grid-item-bg-n.png", &main_nav_nbg2, "open main_nav_nbg2 fail: %s\n"},
    {"skin/best-mask-unselected.png", &best_unselect_mask, "open best_unselect_mask fail: %s\n"},
    {"skin/best-mask-selected.png", &best_select_mask, "open best_select_mask fail: %s\n"},
    {"skin/ic-game.png", &icon_game, "open icon_game fail: %s\n"},
    {"skin/icon-game-type.png", &icon_game_type, "open icon_game_type fail: %s\n"},
};

// Every skin picture, page pictures first, as the batch decodes them.
std::vector<const char*> skinPictureFiles() {
    // The order here sets the batch indexes that takePictures uses: page pictures are 0 to 3, item
    // pictures 4 to 13.
    std::vector<const char*> files;
    for (const SkinPicture& picture : kPagePictures) files.push_back(picture.file);
    for (const SkinPicture& picture : kItemPictures) files.push_back(picture.file);
    return files;
}

// Skin pictures decoding before the screen is up, for the theme of their
// root folder.
std::unique_ptr<PictureBatch> sPrefetched;

// The prefetched batch when it is folder's, else a new one.
std::unique_ptr<PictureBatch> skinPicturesOf(const std::string& folder) {
    // The move empties sPrefetched whatever the folder, so a prefetch serves one init_skin at
    // most.
    std::unique_ptr<PictureBatch> batch = std::move(sPrefetched);
    // The folders are compared as text, so "../res" does not match "../res/".
    if (batch && batch->root() == folder) {
        // This batch may have been started before the renderer existed and has to be told that it
        // is there now.
        batch->rendererReady();
        return batch;
    }
    // A batch for another theme is destroyed before the new one starts, so the two do not exist
    // side by side.
    batch.reset();
    return std::make_unique<PictureBatch>(folder, skinPictureFiles());
}

// Takes the table's pictures from the batch, from its index `first` on.
template <size_t N>
void takePictures(PictureBatch& batch, size_t first, const SkinPicture (&pictures)[N]) {
    for (size_t i = 0; i < N; ++i) {
        std::string error;
        *pictures[i].global = batch.take(first + i, &error);
        // A picture that fails leaves its global null and is reported, and the loop goes on with
        // the next one.
        if (!*pictures[i].global) fprintf(stderr, pictures[i].failMessage, error.c_str());
    }
}

template <size_t N>
void freePictures(const SkinPicture (&pictures)[N]) {
    // Resetting the global matters because both uninit_skin and the screen release hook come here;
    // the second pass finds null, and deleting null does nothing.
    for (const SkinPicture& picture : pictures) {
        delete *picture.global;
        *picture.global = nullptr;
    }
}

// Pictures are textures: they go before the renderer does.
void releaseSkinPictures() {
    freePictures(kPagePictures);
    freePictures(kItemPictures);
}

// With root "/t/", an empty font gives "/t/" plus fallbackName, "a.ttf" gives "/t/a.ttf", and
// "/f/a.ttf" is used as it stands. The root must end in a slash, since none is added.
std::string fontPath(const std::string& root, const std::string& font, const char* fallbackName) {
    if (font.empty()) return root + fallbackName;
    return font[0] == '/' ? font : root + font;
}

// *fellBack tells whether the built-in folder's font was tried.
TTF_Font* open_font(const std::string& root, const std::string& font, const char* fallbackName, int ptsize,
                    bool* fellBack) {
    std::string path = fontPath(root, font, fallbackName);
    tprintf("open %s %d\n", path.c_str(), ptsize);
    *fellBack = false;
    // The theme's font is tried first, then fallbackName in the built-in folder. The result is
    // null when both fail.
    if (TTF_Font* opened = TTF_OpenFont(path.c_str(), ptsize)) return opened;
    *fellBack = true;
    path = std::string(kBuiltInThemeFolder) + fallbackName;
    tprintf("fail, try open %s\n", path.c_str());
    return TTF_OpenFont(path.c_str(), ptsize);
}

// Slots of the same file and size share one font: a face and its tables
// are read once (a CJK face holds some hundred KB).
void closeFonts() {
    for (int i = 0; i < THEME_FONT_COUNT; ++i) {
        TTF_Font* font = *kFontSlots[i].global;
        bool shared = false;
        // A font is closed at the first slot that holds it; later slots find it in an earlier one
        // and skip it.
        for (int j = 0; j < i && !shared; ++j) shared = *kFontSlots[j].global == font;
        if (font && !shared) TTF_CloseFont(font);
    }
    // Cleared after the loop, not inside it: the loop compares with earlier slots, and a slot
    // already set to null would let a shared font be closed twice.
    for (const FontSlot& slot : kFontSlots) *slot.global = nullptr;
    // Cached texts name their font by its address.
    clearTextCache();
}

// Overwrites the slot globals without closing what they held, so closeFonts has to come first when
// fonts are open.
void openFonts(const ThemeItem& item) {
    struct Opened {
        int size;
        bool fellBack;
        TTF_Font* font;
    };
    std::vector<Opened> opened;
    const std::string path = fontPath(item.folder, item.font, FONT_PATH);
    for (int i = 0; i < THEME_FONT_COUNT; ++i) {
        const int size = item.fontsize[i];
        // All slots use the theme's one font file, so the size alone tells whether a font can be
        // shared. The default sizes need 8 fonts for the 13 slots; 36, for instance, is opened
        // once and used by four.
        auto same = std::find_if(opened.begin(), opened.end(), [size](const Opened& o) { return o.size == size; });
        if (same != opened.end()) {
            // Logged as if it were opened again.
            tprintf("open %s %d\n", path.c_str(), size);
            if (same->fellBack) tprintf("fail, try open %s%s\n", kBuiltInThemeFolder, FONT_PATH);
            *kFontSlots[i].global = same->font;
            continue;
        }
        bool fellBack = false;
        TTF_Font* font = open_font(item.folder, item.font, FONT_PATH, size, &fellBack);
        *kFontSlots[i].global = font;
        // A failed size is not remembered, so a later slot of the same size tries to open it
        // again.
        if (font) opened.push_back({size, fellBack, font});
    }
    for (const FontSlot& slot : kFontSlots) {
        if (!*slot.global) fprintf(stderr, slot.failMessage, SDL_GetError());
    }
}

// The folder must end in a slash, as "../res/" does.
std::string soundPath(const ThemeItem& item, const char* file) { return item.folder + file; }

void loadKeyClick(const ThemeItem& item) {
    std::string path = soundPath(item, "sound/click.wav");
    tprintf("Load Music %s\n", path.c_str());
    // The 1 makes the mixer close the file stream itself. A file that cannot be opened gives a
    // null stream, which ends as a null chunk.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) fprintf(stderr, "load music %s fail: %s\n", path.c_str(), SDL_GetError());
    // The new chunk is put in place first and the one it replaces is freed afterwards, so the
    // current click is never a freed chunk. After a failed load the replacement is null.
    if (Mix_Chunk* old = replaceKeyClick(chunk)) Mix_FreeChunk(old);
}

void loadMusic(const ThemeItem& item) {
    std::string path = soundPath(item, "sound/bgm.mp3");
    tprintf("Load Music %s\n", path.c_str());
    // The music is only loaded here, not started. The global owns it until uninit_skin.
    gBGMMusic = Mix_LoadMUS(path.c_str());
    if (!gBGMMusic) fprintf(stderr, "load music %s fail: %s\n", path.c_str(), SDL_GetError());
}

}  // namespace

void init_def_skin(ThemeItem& item) {
    for (int i = 0; i < THEME_FONT_COUNT; ++i) item.fontsize[i] = kFontSlots[i].defaultSize;
    for (int i = 0; i < THEME_COLOR_COUNT; ++i) item.fontcolor[i] = kDefaultColors[i];
    item.folder = kBuiltInThemeFolder;
    item.name = "default";
    // FONT_PATH is read after init_lang_font, here as in init_skin and change_lang_font; keep that
    // order.
    init_lang_font();
    item.fontascii = FONT_PATH;
    item.font = FONT_PATH;
}

// Releases nothing of an earlier theme, so uninit_skin goes before it when one is loaded. The
// renderer and the mixer must be up.
bool init_skin(ThemeItem& item) {
    // init_skin runs again for each theme change, but the hook should be registered once.
    static bool releaseHookAdded = false;
    if (!releaseHookAdded) {
        addScreenReleaseHook(releaseSkinPictures);
        releaseHookAdded = true;
    }
    for (int i = 0; i < THEME_COLOR_COUNT - 1; ++i) *kColorGlobals[i] = item.fontcolor[i];
    tprintf("init_skin %s\n", item.folder.c_str());
    // The pictures decode beside the fonts and sounds.
    std::unique_ptr<PictureBatch> pictures = skinPicturesOf(item.folder);
    init_lang_font();
    openFonts(item);
    takePictures(*pictures, 0, kPagePictures);
    loadKeyClick(item);
    // The item pictures start right behind the page pictures in the batch: std::size gives 4, the
    // index of "skin/ic-folder.png".
    takePictures(*pictures, std::size(kPagePictures), kItemPictures);
    loadMusic(item);
    // The background and the list font decide the result. Other fonts, pictures and sounds that
    // fail are reported and leave null, even when this returns true.
    if (!background || !gListFontTxt) return false;
    tprintf("load font height is %d\n", TTF_FontHeight(gListFontTxt));
    return true;
}

// Reopens the fonts after a language change and leaves pictures and sounds alone. The new
// FONT_PATH is stored in gDefaultTheme only; another theme passed as item keeps its own font
// setting.
void change_lang_font(ThemeItem& item) {
    closeFonts();
    init_lang_font();
    gDefaultTheme.fontascii = FONT_PATH;
    gDefaultTheme.font = FONT_PATH;
    openFonts(item);
}

// Works without a loaded theme too, since null fonts, pictures and sounds are skipped;
// startSolidTheme relies on that for its first call.
void uninit_skin() {
    closeFonts();
    releaseSkinPictures();
    if (gBGMMusic) Mix_FreeMusic(gBGMMusic);
    gBGMMusic = nullptr;
    // The click is taken out of use before its chunk is freed.
    if (Mix_Chunk* old = replaceKeyClick(nullptr)) Mix_FreeChunk(old);
}

// A null folder means the built-in theme. A second call replaces the batch of the first.
void prefetchSkinPictures(const char* folder) {
    sPrefetched = std::make_unique<PictureBatch>(folder ? folder : kBuiltInThemeFolder, skinPictureFiles());
}

// For the case where no init_skin follows to take the batch.
void dropSkinPrefetch() { sPrefetched.reset(); }

// Applies the first theme whose folder equals gThemePath. When none matches, gThemePath is reset
// to the built-in folder, so the setting agrees with what is shown. If a matching theme fails to
// load, that false is returned as it is, without a try of the built-in one.
bool init_saved_skin(std::vector<ThemeItem>& themes) {
    if (gThemePath) {
        for (ThemeItem& theme : themes) {
            if (theme.folder != gThemePath) continue;
            tprintf("BgThemePath is %s\n", gThemePath);
            return init_skin(theme);
        }
    }
    // free accepts the null of a path that was never set.
    free(gThemePath);
    gThemePath = strdup(kBuiltInThemeFolder);
    tprintf("AgThemePath is %s\n", gThemePath);
    // Relies on init_def_skin having filled gDefaultTheme beforehand.
    return init_skin(gDefaultTheme);
}
