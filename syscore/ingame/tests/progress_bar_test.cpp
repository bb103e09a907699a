// The loading bar on a software renderer, and HideProgressBar from other
// threads at any moment.
#include "progress_bar.h"
#include "devsim.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

using ingame::BarPiece;

// Tests the loading bar from its arithmetic up to whole runs. The first two tests check pure
// functions: how a fill width is split into picture pieces, and how a long status text is
// shortened. The fixture's tests then run the bar on a software renderer, with callbacks that
// report progress or a message and count their calls. ShowProgressBar blocks its caller until the
// progress reaches the total or another thread calls HideProgressBar, so tests without enough
// progress need a second thread to end the bar.
TEST(BarPieces, FillFrontMovesAcrossLeftMiddleAndRightEnds) {
    // Bar of 100 with ends of 10 and middle pieces of 8.
    using P = BarPiece;
    struct Case {
        int fill;
        std::vector<BarPiece> pieces;
    } cases[] = {
        {0, {}},
        {-5, {}},
        {6, {{P::LEFT, 0, 6, 0}}},
        {10, {{P::LEFT, 0, 10, 0}}},
        {29, {{P::LEFT, 0, 10, 0}, {P::MIDDLE, 0, 8, 10}, {P::MIDDLE, 0, 8, 18}, {P::MIDDLE, 0, 3, 26}}},
        {90,
         {{P::LEFT, 0, 10, 0},
          {P::MIDDLE, 0, 8, 10},
          {P::MIDDLE, 0, 8, 18},
          {P::MIDDLE, 0, 8, 26},
          {P::MIDDLE, 0, 8, 34},
          {P::MIDDLE, 0, 8, 42},
          {P::MIDDLE, 0, 8, 50},
          {P::MIDDLE, 0, 8, 58},
          {P::MIDDLE, 0, 8, 66},
          {P::MIDDLE, 0, 8, 74},
          {P::MIDDLE, 0, 8, 82}}},
        // Past the middle: it closes with its rightmost columns at 90, and the
        // right end shows its rightmost columns.
        {94,
         {{P::LEFT, 0, 10, 0},
          {P::MIDDLE, 0, 8, 10},
          {P::MIDDLE, 0, 8, 18},
          {P::MIDDLE, 0, 8, 26},
          {P::MIDDLE, 0, 8, 34},
          {P::MIDDLE, 0, 8, 42},
          {P::MIDDLE, 0, 8, 50},
          {P::MIDDLE, 0, 8, 58},
          {P::MIDDLE, 0, 8, 66},
          {P::MIDDLE, 0, 8, 74},
          {P::MIDDLE, 0, 8, 82},
          {P::RIGHT, 6, 4, 90}}},
    };
    // A piece lists its kind, first source column, width and x. Fill 29 takes the left end's 10,
    // two middles of 8 and 3 columns of a third, which starts at 26. Fill 94 is 4 past the
    // middle's end at 90, so the right end shows its columns 6 to 9 there.
    for (const Case& c : cases) EXPECT_EQ(ingame::barPieces(c.fill, 100, 10, 8, 10), c.pieces) << c.fill;

    // A middle that does not divide evenly closes exactly at the right end.
    std::vector<BarPiece> full = ingame::barPieces(97, 97, 10, 8, 10);
    // The next lines index from the back, so at least a left, a middle and a right piece must
    // exist.
    ASSERT_GE(full.size(), 3u);
    // The middle spans 10 to 87, which is 77 wide. Laid end to end, nine pieces of 8 reach 82 and
    // the last is 5 wide, taken from source column 3 so that its right edge meets the end piece.
    const BarPiece& lastMiddle = full[full.size() - 2];
    EXPECT_EQ(lastMiddle.x + lastMiddle.width, 87);
    EXPECT_EQ(lastMiddle.sourceX, 8 - lastMiddle.width);
    EXPECT_EQ(full.back(), (BarPiece{BarPiece::RIGHT, 0, 10, 87}));
}

TEST(StatusText, LongTextsAreCutOnCharacterBoundaries) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},   // 24 bytes
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstu..."},  // 25 bytes
        {"\xe8\xbd\xbd\xe5\x85\xa5\xe4\xb8\xad\xe8\xbd\xbd\xe5\x85\xa5\xe4\xb8\xad\xe8\xbd\xbd\xe5\x85\xa5\xe4\xb8\xad",
         "\xe8\xbd\xbd\xe5\x85\xa5\xe4\xb8\xad\xe8\xbd\xbd\xe5\x85\xa5\xe4\xb8\xad\xe8\xbd\xbd..."},  // 27 bytes
        {"ab\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad",
         "ab\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad..."},  // 20 bytes kept
    };
    // Up to 24 bytes pass unchanged. Longer texts keep at most 21 bytes plus three dots, which is
    // 24 again. In the last case 2 + 6 * 3 = 20 bytes stay, because the next character would end
    // at 23.
    for (const Case& c : cases) {
        char buffer[128];
        snprintf(buffer, sizeof buffer, "%s", c.text.c_str());
        ingame::shortenStatusText(buffer);
        EXPECT_EQ(std::string(buffer), c.shown);
    }
}

// The callbacks take no context argument, so their state is global. It is atomic because a test's
// second thread can read a counter while the bar is running.
std::atomic<int> sProgress{0};
std::atomic<int> sProgressCalls{0};
int progress() {
    ++sProgressCalls;
    return sProgress;
}
std::atomic<int> sMessageCalls{0};
int longMessage(char* buffer, int size) {
    ++sMessageCalls;
    // Fills the whole buffer without an end: the bar must end it itself.
    memset(buffer, 'm', size);
    // The result is 0 and not a length, so the bar learns nothing here about where the text ends.
    return 0;
}

class LoadingBar : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        screen = SDL_CreateRGBSurface(0, 1280, 720, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
        // The software renderer draws straight into the surface, which lets the tests read the
        // finished picture from its pixels.
        renderer = SDL_CreateSoftwareRenderer(screen);
        ASSERT_NE(renderer, nullptr);
        // These globals keep their values between tests, and later checks expect exact call
        // counts.
        sProgress = 0;
        sProgressCalls = 0;
        sMessageCalls = 0;
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        TTF_Quit();
    }
    Uint32 pixel(int x, int y) const { return static_cast<const Uint32*>(screen->pixels)[y * screen->pitch / 4 + x]; }

    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(LoadingBar, ProgressBeyondTotalDrawsAFullBarAndEnds) {
    sProgress = 101;
    ProgressBarSource source = {nullptr, progress, 100};
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShowProgressBar(&source, renderer), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // The progress of 101 is clamped to the total, so the bar is drawn at its full 620 and no
    // further.
    EXPECT_NE(out.find("draw 100/100, x=620/620\n"), std::string::npos) << out;
    // One call is enough: the first value read already passes the total, so the bar ends without
    // asking again.
    EXPECT_EQ(sProgressCalls, 1);
    EXPECT_EQ(pixel(640, 360) & 0x00FFFFFF, 0u) << "the bar leaves a cleared screen";
}

// A total of 0 gives the bar nothing to measure, so it never asks for progress, and the other
// thread is what ends it.
TEST_F(LoadingBar, HideEndsABarThatKnowsNoProgress) {
    ProgressBarSource source = {longMessage, progress, 0};
    std::thread hider([] {
        // Once the bar is up: it has asked for its message.
        EXPECT_TRUE(devsim::waitFor([] { return sMessageCalls > 0; }));
        // Called even if the wait above ran out, since otherwise the main thread would stay inside
        // ShowProgressBar and the test would hang.
        HideProgressBar();
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShowProgressBar(&source, renderer), 0);
    testing::internal::GetCapturedStdout();
    hider.join();
    EXPECT_EQ(sProgressCalls, 0);
    // The unterminated message is cut by the status text rule to 21 letters and three dots.
    EXPECT_EQ(std::string(gShowMsg), std::string(21, 'm') + "...");
}

TEST_F(LoadingBar, HideIsSafeAtAnyMoment) {
    // Bars start and end over and over while another thread hides at
    // random moments: before set-up, during it, while waiting, tearing down.
    std::atomic<bool> done{false};
    // Repeating the call every 300 microseconds matters for more than coverage: a hide that
    // arrives while no bar is up may have no effect, and a later one must then end the bar.
    std::thread hider([&] {
        while (!done) {
            HideProgressBar();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    ProgressBarSource source = {nullptr, progress, 100};
    testing::internal::CaptureStdout();
    // Progress stays at 0 of 100, so each of the eight bars can end only through the other thread.
    // For that reason done is set after the loop and not before.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ShowProgressBar(&source, renderer), 0);
    testing::internal::GetCapturedStdout();
    done = true;
    hider.join();
    // With no bar left to end, both calls must simply return.
    HideProgressBar();
    HideProgressBar();
}

TEST_F(LoadingBar, UnusableSourceIsRefused) {
    ProgressBarSource noProgress = {nullptr, nullptr, 100};
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowProgressBar(nullptr, renderer), -1);
    // A progress function is required, while the message function may be null, as other tests here
    // show.
    EXPECT_EQ(ShowProgressBar(&noProgress, renderer), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "invalid progress source\ninvalid progress source\n");
}

TEST_F(LoadingBar, MissingSkinPictureFailsTheSetUp) {
    const std::string resources = "/tmp/bar-res";
    devsim::makeFolders(resources + "/skin");
    // The font and four of the pictures are linked in, so that the right end is the one thing
    // lacking and the set-up gets as far as opening it.
    symlink("/usr/zorvik/res/regular.ttf", (resources + "/regular.ttf").c_str());
    for (const char* name : {"background-mask", "loading-bg", "loading-progress-left", "loading-progress-mid"})
        symlink(("/usr/zorvik/res/skin/" + std::string(name) + ".png").c_str(),
                (resources + "/skin/" + name + ".png").c_str());
    ProgressBarSource source = {nullptr, progress, 100};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // This entry point takes the resource folder as an argument, which lets the test use its own
    // incomplete one.
    EXPECT_EQ(ingame::runProgressBar(&source, renderer, resources.c_str()), -1);
    testing::internal::GetCapturedStdout();
    // Comparing the whole error output also proves that no earlier item failed to load.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "show progress bar 100\nopen progress_right skin/loading-progress-right.png fail\n");
    EXPECT_EQ(sProgressCalls, 0);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The bar draws on software renderers; SDL needs no display for them.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The driver variable is read during SDL_Init, so it has to be set before this call. Exit code
    // 2 keeps a failed start apart from failed tests, which give 1.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 2;
    int result = RUN_ALL_TESTS();
    SDL_Quit();
    return result;
}
