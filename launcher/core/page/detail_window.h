// The game detail window: one game or app of a list full screen (its
// picture, its position, its name over up to four lines, the favourite
// star). UP and DOWN step through the list below it, A and Y launch the
// shown game, B, X and LEFT close it. Saved and restored with the stack.
#pragma once

#include "zorvik_window.h"

#include <string>
#include <vector>

class ListMenu;
class TextMenuItemProvider;
class ZorvikSurface;
struct GameDetailRequest;

class GameDetailWindow : public ZorvisWindow {
public:
    GameDetailWindow(int titleStrIdx, int type);
    ~GameDetailWindow() override;
    GameDetailWindow(const GameDetailWindow&) = delete;
    GameDetailWindow& operator=(const GameDetailWindow&) = delete;

    int eventHandling() override;
    void draw() override;
    // Releases the pictures.
    void quit() override;
    // Loads the picture and, for a favourite, the star.
    void init() override;
    void saveState(cJSON* json2save) override;
    int restoreState(cJSON* jsonloaded) override;
    // Binds the list of the page below, once.
    void refresh() override;

    // Fills the fields from a row's request.
    void take(const GameDetailRequest& request);
    // mGameName in lines of 15 bytes (ended on a character), at most four.
    void splitNames();
    // Shows row index of the list below.
    void resetDetails(TextMenuItemProvider* row, int index);
    // A and Y: the launch's code, -1 when nothing can be launched.
    int launch();

    std::string mGameName;
    std::string mThumbPath;
    std::string mGamePath;
    std::vector<std::string> mNameLines;
    int mGameIdx = 0;
    int mGameType = 0;
    bool mFavourite = false;
    ZorvikSurface* mThumb = nullptr;
    ZorvikSurface* mStar = nullptr;
    ListMenu* mParentList = nullptr;  // borrowed
    bool mParentBound = false;
    std::string mBackground;
    std::string mThemeColor;
    std::string mEffect;

private:
    void loadPictures();
    void step(bool forward);
};

// Opens the detail window of a row on top of the running stack.
void openGameDetail(const GameDetailRequest& request);
// RIGHT on a text list: the current row's detail window, when its action
// offers one.
void showCurrentRowDetail(ListMenu* list);
