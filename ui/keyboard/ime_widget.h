// The on-screen keyboard's grid: draws the keys and the typed text and
// turns key codes into edits. Not a window: the keyboard window holds one,
// the search windows one beside their result list.
#pragma once

#include "ime_key.h"
#include "ime_resource.h"
#include "zorvik_action.h"

#include <memory>
#include <string>
#include <vector>

enum ImeImage {
    IME_IMG_INPUT_BG,
    IME_IMG_KEY_SEL,
    IME_IMG_KEY_NORMAL,
    IME_IMG_WIDE_KEY_SEL,
    IME_IMG_WIDE_KEY_NORMAL,
    IME_IMG_ABC,
    IME_IMG_SYMBOL,
    IME_IMG_DELETE,
    IME_IMG_TIP_L,
    IME_IMG_TIP_R,
    IME_IMG_TIP_X,
    IME_IMG_TIP_Y,
    IME_IMG_OK,
    IME_IMG_SPACE,
    IME_IMG_TIP_START,
    IME_IMG_SHIFT,
    IME_IMG_SHIFT_ACTIVE,
    IME_IMG_COUNT
};

// Key sizes when the key pictures are missing, so the rows still part by y.
constexpr int kImeFallbackKeyW = 100, kImeFallbackKeyH = 70;
constexpr int kImeFallbackWideKeyW = 230, kImeFallbackWideKeyH = 80;

class ImeWidget {
public:
    enum { TEXT_MAX = 127 };

    // Owns action (may be null). live runs it after every change of the
    // text; wrap lets LEFT and RIGHT wrap round a row instead of leaving
    // the grid. hintId is a text id, kept for the owner.
    ImeWidget(ImeResource res, Action* action, int hintId, bool live, bool wrap);
    ~ImeWidget();
    ImeWidget(const ImeWidget&) = delete;
    ImeWidget& operator=(const ImeWidget&) = delete;

    // One code of zorvik_event.h: a window code, or -1 when handled.
    // Event codes (19 and up) come back unchanged, focused or not.
    int handleKey(int code);
    void draw();
    void moveVertical(bool up);
    // -1 when the move would leave the row and wrapping is off, else 0.
    int moveHorizontail(bool left);

    // Cleared while the owner's focus is elsewhere: keys are ignored and
    // no key is shown focused.
    void setFocused(bool focused) { mFocused = focused; }
    bool focused() const { return mFocused; }
    const char* text() const { return mText; }
    int textLength() const { return mTextLen; }
    bool shift() const { return mShift; }
    bool symbol() const { return mSymbol; }
    int selectedKeyId() const { return mKeys[mSelected].mKeyId; }
    const std::vector<ImeKey>& keys() const { return mKeys; }
    const char* hint() const { return mHint; }
    // A short notice at the text field's right end, in the warning colour,
    // until the text is edited: why the owner refused the text confirmed.
    void setNotice(std::string notice) { mNotice = std::move(notice); }
    const std::string& notice() const { return mNotice; }

private:
    void buildKeys();
    int pressSelected();
    bool append(char c);
    void removeLast();
    // After an edit: a live widget's action result, else otherwise.
    int afterEdit(int otherwise);
    int runAction(int withoutAction);
    void toggleShift();
    void toggleSymbol();
    ZorvikSurface* image(ImeImage which) const { return mImages[which].get(); }
    void drawText();
    void drawKey(const ImeKey& key, bool focusedKey);

    std::unique_ptr<ZorvikSurface> mImages[IME_IMG_COUNT];
    int mSelected = 0;
    char mText[TEXT_MAX + 1] = {};
    int mTextLen = 0;
    std::vector<ImeKey> mKeys;
    bool mShift = false;
    bool mSymbol = false;
    std::unique_ptr<Action> mAction;
    const char* mHint;
    ImeResource mRes;
    bool mLive;
    bool mWrap;
    bool mFocused = true;
    std::string mNotice;
};
