/*
 * Draws a loading bar frame by frame on the calling thread until its running flag drops. After
 * setup, each turn of the loop waits briefly, asks the source for its progress and status text,
 * composes them on a software canvas and uploads that to the renderer. The single sBar holds the
 * state, so two bars must not run at once. sHandover covers creating and destroying the bar's
 * lock, while sBar.lock covers the running bar's flag and wake signal; code that holds both takes
 * sHandover first.
 */
#include "progress_bar.h"

#include "ingame_texts.h"
#include "menu_draw.h"
#include "system_state.h"

#include <sys/time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

extern "C" {
char gShowMsg[128];
}

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kFrameWaitMs = 28;
constexpr int kFontSize = 18;
constexpr int kBarInset = 10;
constexpr SDL_Rect kStatusStrip = {0, 690, 1280, 30};

struct SkinPicture {
    const char* file;
    const char* failMessage;
};

// In loading order.
enum { BACKDROP, FRAME, LEFT_END, MIDDLE, RIGHT_END, PICTURE_COUNT };
const SkinPicture kPictures[PICTURE_COUNT] = {
    {"skin/background-mask.png", "open background %s fail\n"},
    {"skin/loading-bg.png", "open progress_bg %s fail\n"},
    {"skin/loading-progress-left.png", "open progress_left %s fail\n"},
    {"skin/loading-progress-mid.png", "open progress_mid %s fail\n"},
    {"skin/loading-progress-right.png", "open progress_right %s fail\n"},
};

struct BarState {
    std::atomic<int> running{0};
    int total = -1;
    int current = 0;
    char* themeFolder = nullptr;
    TTF_Font* font = nullptr;
    SDL_Surface* pictures[PICTURE_COUNT] = {};
    SDL_mutex* lock = nullptr;
    SDL_cond* wake = nullptr;
    SDL_Surface* canvas = nullptr;
    SDL_Texture* texture = nullptr;
    char percent[16] = {};
};

BarState sBar;
// Guards the hand-over between a bar that sets itself up or tears down and
// HideProgressBar on another thread: the lock and the theme folder string
// exist, or not, as a whole while this is held.
std::mutex sHandover;

// Copes with a half-finished setup, since members that were never created are null, and nulls what
// it frees so that a repeated call does no harm. Call it with sHandover held, because
// HideProgressBar tests the lock pointer to learn whether it can be used. The theme folder string
// is left for the next setup or HideProgressBar to free.
void releaseBar() {
    for (SDL_Surface*& picture : sBar.pictures) {
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
    if (sBar.lock) SDL_DestroyMutex(sBar.lock);
    sBar.lock = nullptr;
    if (sBar.wake) SDL_DestroyCond(sBar.wake);
    sBar.wake = nullptr;
    SDL_FreeSurface(sBar.canvas);
    sBar.canvas = nullptr;
    if (sBar.font) TTF_CloseFont(sBar.font);
    sBar.font = nullptr;
    if (sBar.texture) SDL_DestroyTexture(sBar.texture);
    sBar.texture = nullptr;
}

// 0 when everything the bar draws with is ready; sHandover is held.
int setUpBar(ProgressBarSource* source, SDL_Renderer* renderer, const char* resourceFolder) {
    free(sBar.themeFolder);
    sBar.themeFolder = nullptr;
    sBar.running = 1;
    // An unknown total becomes -1 so that drawFrame never divides by zero; with current at 0 the
    // bar stays empty and reads 00%.
    sBar.total = source->total > 0 ? source->total : -1;
    sBar.current = 0;
    loadThemeInfo(&sBar.themeFolder);
    sBar.font = open_font(sBar.themeFolder, resourceFolder, FONT_PATH, kFontSize);
    if (!sBar.font) {
        fprintf(stderr, "open font %s fail %s\n", FONT_PATH, SDL_GetError());
        return -1;
    }
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        sBar.pictures[i] = open_image(sBar.themeFolder, resourceFolder, kPictures[i].file);
        if (!sBar.pictures[i]) {
            fprintf(stderr, kPictures[i].failMessage, kPictures[i].file);
            return -1;
        }
    }
    sBar.lock = SDL_CreateMutex();
    sBar.wake = SDL_CreateCond();
    // The masks describe the same pixel layout as the ARGB8888 texture below, which lets
    // showCanvas copy the pixels without converting them.
    sBar.canvas =
        SDL_CreateRGBSurface(0, kScreenWidth, kScreenHeight, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    sBar.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    return sBar.lock && sBar.wake && sBar.canvas && sBar.texture ? 0 : -1;
}

void showCanvas(SDL_Renderer* renderer) {
    SDL_UpdateTexture(sBar.texture, nullptr, sBar.canvas->pixels, sBar.canvas->pitch);
    SDL_RenderCopy(renderer, sBar.texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void blitPart(SDL_Surface* picture, int sourceX, int width, int x, int y, int height) {
    SDL_Rect from = {sourceX, 0, width, height};
    SDL_Rect to = {x, y, width, height};
    SDL_UpperBlit(picture, &from, sBar.canvas, &to);
}

// The canvas keeps its content between frames, so the backdrop's strip is put back before new text
// is drawn; otherwise texts would pile up. An empty or failed message returns earlier and leaves
// the last text standing.
void drawStatusLine(ProgressBarSource* source) {
    if (!source->getMessage) return;
    int result = source->getMessage(gShowMsg, sizeof gShowMsg);
    gShowMsg[sizeof gShowMsg - 1] = '\0';  // whatever the host wrote
    if (result < 0 || gShowMsg[0] == '\0') return;
    ingame::shortenStatusText(gShowMsg);
    SDL_Rect from = kStatusStrip;
    SDL_Rect to = kStatusStrip;
    SDL_UpperBlit(sBar.pictures[BACKDROP], &from, sBar.canvas, &to);
    draw_menu_string(sBar.canvas, sBar.font, to, gShowMsg, gMenuTextColor, ingame::ALIGN_CENTRE, 0);
}

// Draws one frame; returns the fill drawn.
int drawFrame(ProgressBarSource* source, SDL_Renderer* renderer, int lastFill) {
    SDL_Surface* frame = sBar.pictures[FRAME];
    int x0 = (kScreenWidth - frame->w) / 2;
    int y0 = (kScreenHeight - frame->h) / 2;
    SDL_Rect at = {x0, y0, frame->w, frame->h};
    SDL_UpperBlit(frame, nullptr, sBar.canvas, &at);

    if (sBar.total > 0) {
        sBar.current = source->getProgress();
        // Progress equal to the total keeps the bar open at 100%; a value above it is cut to the
        // total and ends the bar. The current frame is still drawn in full, and the loop sees the
        // cleared flag on its next turn.
        if (sBar.current > sBar.total) {
            sBar.current = sBar.total;
            SDL_LockMutex(sBar.lock);
            sBar.running = 0;
            SDL_UnlockMutex(sBar.lock);
        }
    }
    int length = frame->w - 2 * kBarInset;
    // The division is done in floating point, as integers would give 0 until the end: 50 of 200 on
    // a length of 600 fills 150 pixels. A negative progress gives a negative fill, for which
    // barPieces returns nothing.
    int fill = static_cast<int>(static_cast<double>(sBar.current) / sBar.total * length);
    if (fill != lastFill) printf("draw %d/%d, x=%d/%d\n", sBar.current, sBar.total, fill, length);

    SDL_Surface* const ends[] = {sBar.pictures[LEFT_END], sBar.pictures[MIDDLE], sBar.pictures[RIGHT_END]};
    int height = ends[0]->h;
    for (const ingame::BarPiece& piece : ingame::barPieces(fill, length, ends[0]->w, ends[1]->w, ends[2]->w))
        blitPart(ends[piece.picture], piece.sourceX, piece.width, x0 + kBarInset + piece.x, y0 + kBarInset, height);

    int percent = static_cast<int>(static_cast<double>(sBar.current) / sBar.total * 100.0);
    snprintf(sBar.percent, sizeof sBar.percent, "%02d%%", percent);
    SDL_Rect textArea = {x0, y0 + 1, frame->w, frame->h};
    draw_menu_string(sBar.canvas, sBar.font, textArea, sBar.percent, gProgressTextColor, ingame::ALIGN_CENTRE, 0);
    drawStatusLine(source);
    showCanvas(renderer);
    return fill;
}

}  // namespace

namespace ingame {

// Splits the fill into strips cut from three pictures, with x counted from the bar's left edge.
// With length 200, ends 10 wide and a middle 30 wide, a fill of 110 gives the left end, three
// whole middles at 10, 40 and 70, and a 10-pixel rest at 100.
std::vector<BarPiece> barPieces(int fill, int length, int leftWidth, int middleWidth, int rightWidth) {
    std::vector<BarPiece> pieces;
    if (fill <= 0) return pieces;
    if (fill <= leftWidth) {
        pieces.push_back({BarPiece::LEFT, 0, fill, 0});
        return pieces;
    }
    pieces.push_back({BarPiece::LEFT, 0, leftWidth, 0});
    bool reachesRightEnd = fill > length - rightWidth;
    int middle = (reachesRightEnd ? length - rightWidth : fill) - leftWidth;
    int whole = middleWidth > 0 ? middle / middleWidth : 0;
    for (int i = 0; i < whole; ++i) pieces.push_back({BarPiece::MIDDLE, 0, middleWidth, leftWidth + i * middleWidth});
    int rest = middle - whole * middleWidth;
    if (rest > 0) {
        // Before the right end the middle closes with its rightmost columns.
        int sourceX = reachesRightEnd ? middleWidth - rest : 0;
        pieces.push_back({BarPiece::MIDDLE, sourceX, rest, leftWidth + whole * middleWidth});
    }
    if (reachesRightEnd) {
        // The right end shows its rightmost columns, so its outer edge always sits at the tip of
        // the fill. In the example above, a fill of 195 shows 5 pixels from source column 5 at x
        // 190; a full bar shows the whole picture.
        int shown = fill - (length - rightWidth);
        pieces.push_back({BarPiece::RIGHT, rightWidth - shown, shown, length - rightWidth});
    }
    return pieces;
}

void shortenStatusText(char* text) {
    constexpr size_t kLongest = 24, kKept = 21;
    if (strlen(text) <= kLongest) return;
    // The limits are bytes, not characters, and the four copied bytes include the terminator, so
    // the result has at most 24 bytes. Thirty bytes of two-byte characters keep 20, as byte 21
    // would split one, and end up 23 long.
    memcpy(text + fitOnCharacters(text, kKept), "...", 4);
}

int runProgressBar(ProgressBarSource* source, SDL_Renderer* renderer, const char* resourceFolder) {
    // A source without getProgress is accepted when its total is 0 or less, because drawFrame then
    // never calls it.
    if (!source || !renderer || (source->total > 0 && !source->getProgress)) {
        fprintf(stderr, "invalid progress source\n");
        return -1;
    }
    fprintf(stderr, "show progress bar %d\n", source->total);
    {
        std::lock_guard<std::mutex> handover(sHandover);
        if (setUpBar(source, renderer, resourceFolder) != 0) {
            releaseBar();
            return -1;
        }
    }
    SDL_UpperBlit(sBar.pictures[BACKDROP], nullptr, sBar.canvas, nullptr);
    showCanvas(renderer);
    int lastFill = -1;
    for (;;) {
        SDL_LockMutex(sBar.lock);
        if (!sBar.running) break;
        // The wait sets the frame pace and releases the lock meanwhile, so HideProgressBar can
        // clear the flag and wake it early. That is why the flag is tested again afterwards.
        SDL_CondWaitTimeout(sBar.wake, sBar.lock, kFrameWaitMs);
        if (!sBar.running) break;
        // Drawing happens without the lock, so another thread can end the bar without waiting for
        // a frame to finish.
        SDL_UnlockMutex(sBar.lock);
        lastFill = drawFrame(source, renderer, lastFill);
    }
    // Both breaks leave the loop with the lock held. It must be released before sHandover is taken
    // below: HideProgressBar takes the two in the opposite order, and each thread could otherwise
    // wait for the other.
    SDL_UnlockMutex(sBar.lock);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::lock_guard<std::mutex> handover(sHandover);
    releaseBar();
    return 0;
}

}  // namespace ingame

extern "C" {

int ShowProgressBar(ProgressBarSource* source, SDL_Renderer* renderer) {
    return ingame::runProgressBar(source, renderer, ingame::kResourceFolder);
}

void HideProgressBar(void) {
    std::lock_guard<std::mutex> handover(sHandover);
    // A non-null lock means a bar is set up, and sHandover keeps it from being destroyed during
    // this block. Freeing the theme folder while the bar still runs is possible because the string
    // is read just during setup.
    if (sBar.lock) {
        SDL_LockMutex(sBar.lock);
        sBar.running = 0;
        SDL_CondSignal(sBar.wake);
        SDL_UnlockMutex(sBar.lock);
    } else {
        sBar.running = 0;
    }
    free(sBar.themeFolder);
    sBar.themeFolder = nullptr;
}

Uint32 quitbar(Uint32, void*) {
    struct timeval now;
    gettimeofday(&now, nullptr);
    printf("hide progress bar at %d\n", static_cast<int>(now.tv_sec));
    HideProgressBar();
    // A result of 0 tells SDL not to schedule the timer again.
    return 0;
}

}  // extern "C"
