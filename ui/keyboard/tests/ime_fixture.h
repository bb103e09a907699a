// Helpers of the keyboard's tests: its pictures in one colour each, an
// action that records what it was given, and moving the focus to a key by
// the keyboard's own moves.
#pragma once

#include "ime_widget.h"
#include "theme_fixture.h"

#include <string>
#include <vector>

namespace imetest {

using Picture = uitest::SolidPicture;

// The keyboard window's pictures: grid keys 110 x 60, bottom keys 200 x 70,
// icons 30 x 30, hints 20 x 20, each its own colour.
std::vector<Picture> windowPictures();
uint32_t colourOf(const std::vector<Picture>& pictures, const std::string& name);

// A fresh solid theme of these pictures and a page background, applied.
void useTheme(std::vector<Picture> pictures);

// Records every text it gets; returns mResult; tells its deletion.
class RecordingAction : public Action {
public:
    explicit RecordingAction(int result, bool* deleted = nullptr) : Action(-1), mResult(result), mDeleted(deleted) {}
    ~RecordingAction() override {
        if (mDeleted) *mDeleted = true;
    }
    int dowork(void* arg) override {
        mTexts.push_back(static_cast<const char*>(arg));
        return mResult;
    }
    int mResult;
    bool* mDeleted;
    std::vector<std::string> mTexts;
};

// Moves the focus to the key with that id with UP, DOWN, LEFT and RIGHT.
void focusKey(ImeWidget& widget, int id);
// The index of the key with that id in the widget's key list.
size_t indexOf(const ImeWidget& widget, int id);

}  // namespace imetest
