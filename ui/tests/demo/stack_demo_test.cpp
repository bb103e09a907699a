// The demo program as a person uses it: on an X display, driven by keys
// sent with xdotool, checked on screenshots (kept in the artifacts folder).
#include "devsim.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Rgb {
    int r, g, b;
};

// One screenshot of the whole display, read back.
class Screenshot {
public:
    explicit Screenshot(const std::string& name) {
        mPath = devsim::artifactsDir() + "/" + name;
        devsim::RunResult shot = devsim::runProgram({"import", "-window", "root", mPath});
        EXPECT_EQ(shot.status, 0) << shot.err;
        if (SDL_Surface* loaded = IMG_Load(mPath.c_str())) {
            mImage = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Screenshot() { SDL_FreeSurface(mImage); }
    bool ok() const { return mImage && mImage->w == 1280 && mImage->h == 720; }
    Rgb at(int x, int y) const {
        Uint32 p = static_cast<const Uint32*>(mImage->pixels)[y * mImage->pitch / 4 + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

private:
    std::string mPath;
    SDL_Surface* mImage = nullptr;
};

// The right end of a list row, where no text reaches.
constexpr int kRowProbeX = 1200;
int rowProbeY(int row) { return 100 + row * 64 + 28; }

bool isBackground(Rgb c) { return c.r == 0x14 && c.g == 0x1A && c.b == 0x22; }
bool isFocusFill(Rgb c) { return c.g > 0x40 && c.g > c.r + 0x20; }

class StackDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr);
        // The X and GL libraries keep a few buffers until exit; in a
        // sanitizer build their leak report would be the demo's status.
        const char* asan = getenv("ASAN_OPTIONS");
        const std::string saved = asan ? asan : "";
        setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        const int started = mDemo.start({STACK_DEMO_PATH});
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
        ASSERT_EQ(started, 0);
        waitShown("list 0");
    }
    void waitShown(const std::string& state) {
        const std::string line = "shown " + state + "\n";
        ASSERT_TRUE(devsim::waitFor([&] { return mDemo.out().find(line) != std::string::npos || !mDemo.running(); }))
            << mDemo.out() << mDemo.err();
        ASSERT_NE(mDemo.out().find(line), std::string::npos) << mDemo.out() << mDemo.err();
    }
    // The screen once it shows the list with row `row` focused.
    static std::unique_ptr<Screenshot> listShot(const std::string& name, int row) {
        return devsim::shotWhen<Screenshot>(name, [row](const Screenshot& s) {
            return s.ok() && isFocusFill(s.at(kRowProbeX, rowProbeY(row))) && isBackground(s.at(5, 700));
        });
    }
    void key(const char* name) {
        devsim::RunResult sent = devsim::runProgram({"xdotool", "key", name});
        ASSERT_EQ(sent.status, 0) << sent.err;
    }
    devsim::Process mDemo;
};

TEST_F(StackDemo, ListFocusDetailPanelAndBackAgain) {
    {
        auto shot = listShot("demo-1-list.png", 0);
        ASSERT_TRUE(shot->ok());
        EXPECT_TRUE(isFocusFill(shot->at(kRowProbeX, rowProbeY(0))));
        EXPECT_TRUE(isBackground(shot->at(kRowProbeX, rowProbeY(2))));
        EXPECT_TRUE(isBackground(shot->at(5, 700)));
    }
    key("Down");
    key("Down");
    waitShown("list 2");
    {
        auto shot = listShot("demo-2-focus-moved.png", 2);
        ASSERT_TRUE(shot->ok());
        EXPECT_TRUE(isBackground(shot->at(kRowProbeX, rowProbeY(0))));
        EXPECT_TRUE(isFocusFill(shot->at(kRowProbeX, rowProbeY(2))));
    }
    key("space");  // A
    waitShown("detail 2");
    {
        auto shot = devsim::shotWhen<Screenshot>("demo-3-detail.png", [](const Screenshot& s) {
            Rgb panel = s.ok() ? s.at(360, 300) : Rgb{};
            return panel.r == 0x23 && panel.g == 0x2D && panel.b == 0x3A && !isBackground(s.at(5, 700));
        });
        ASSERT_TRUE(shot->ok());
        Rgb panel = shot->at(360, 300);
        EXPECT_EQ(panel.r, 0x23);
        EXPECT_EQ(panel.g, 0x2D);
        EXPECT_EQ(panel.b, 0x3A);
        Rgb dimmed = shot->at(5, 700);  // the list behind, darkened
        EXPECT_LT(dimmed.b, 0x22);
        EXPECT_FALSE(isBackground(dimmed));
    }
    key("Control_L");  // B closes the detail
    waitShown("list 2");
    const std::string out = mDemo.out();
    EXPECT_LT(out.find("shown detail 2\n"), out.find("a is 54, popup current window\nshown list 2\n")) << out;
    {
        auto shot = listShot("demo-4-back.png", 2);
        ASSERT_TRUE(shot->ok());
        EXPECT_TRUE(isFocusFill(shot->at(kRowProbeX, rowProbeY(2))));
        EXPECT_TRUE(isBackground(shot->at(5, 700)));
    }
    key("Escape");  // MENU ends the demo
    EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    EXPECT_NE(mDemo.out().find("a is 57, popup current window\n"), std::string::npos);
}

}  // namespace
