/*
 * Runs an on-screen keyboard: it lays out the keys, moves the selection and edits the text that it
 * hands to an Action. handleKey is the way in; it either edits directly through a shortcut or
 * presses the selected key. In live mode the action runs after edits, otherwise only on START or
 * OK. mSelected is an index into mKeys, while vertical moves work in key ids, so the two must be
 * converted.
 */
#include "ime_widget.h"

#include "langutil.h"
#include "theme_path.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <utility>

namespace {

// The resource's path of each picture, in ImeImage order.
std::string ImeResource::*const kImagePaths[IME_IMG_COUNT] = {
    &ImeResource::mInputBG,
    &ImeResource::mKeySel,
    &ImeResource::mKeyNormal,
    &ImeResource::mWideKeySel,
    &ImeResource::mWideKeyNormal,
    &ImeResource::mIconAbc,
    &ImeResource::mIconSymbol,
    &ImeResource::mIconDelete,
    &ImeResource::mTipL,
    &ImeResource::mTipR,
    &ImeResource::mTipX,
    &ImeResource::mTipY,
    &ImeResource::mIconOK,
    &ImeResource::mIconSpace,
    &ImeResource::mTipStart,
    &ImeResource::mIconShift,
    &ImeResource::mIconShiftActive,
};

// Icon and hint of each bottom-row key, left to right.
const ImeImage kBottomIcons[IME_BOTTOM_KEYS][2] = {
    {IME_IMG_SHIFT, IME_IMG_TIP_L},  {IME_IMG_ABC, IME_IMG_TIP_R},    {IME_IMG_SPACE, IME_IMG_TIP_X},
    {IME_IMG_DELETE, IME_IMG_TIP_Y}, {IME_IMG_OK, IME_IMG_TIP_START},
};

void sizeOf(ZorvikSurface* picture, int fallbackW, int fallbackH, int& w, int& h) {
    w = picture ? picture->getWidth() : 0;
    h = picture ? picture->getHeight() : 0;
    // Width and height are replaced as a pair, so a missing or empty picture never mixes one real
    // size with one fallback.
    if (w <= 0 || h <= 0) {
        w = fallbackW;
        h = fallbackH;
    }
}

}  // namespace

ImeWidget::ImeWidget(ImeResource res, Action* action, int hintId, bool live, bool wrap)
    : mAction(action), mHint(getLangStr(hintId)), mRes(std::move(res)), mLive(live), mWrap(wrap) {
    for (int i = 0; i < IME_IMG_COUNT; ++i) {
        const std::string& path = mRes.*kImagePaths[i];
        if (!path.empty()) mImages[i].reset(LoadZorvikSurface(gThemePath, path.c_str()));
    }
    // Must come after the loading loop, since the keys take their size and their picture pointers
    // from the loaded images.
    buildKeys();
}

ImeWidget::~ImeWidget() = default;

void ImeWidget::buildKeys() {
    int keyW, keyH, wideW, wideH;
    sizeOf(image(IME_IMG_KEY_NORMAL), kImeFallbackKeyW, kImeFallbackKeyH, keyW, keyH);
    sizeOf(image(IME_IMG_WIDE_KEY_NORMAL), kImeFallbackWideKeyW, kImeFallbackWideKeyH, wideW, wideH);
    // Filling row by row puts grid key (r, c) at index r * 10 + c and the bottom row at 40 to 44.
    // moveHorizontail relies on this left-to-right order.
    for (int r = 0; r < IME_GRID_ROWS; ++r) {
        for (int c = 0; c < IME_COLUMNS; ++c) {
            ImeKey key;
            initKey(key, sVerticalGroup[c][r], image(IME_IMG_KEY_SEL), image(IME_IMG_KEY_NORMAL), nullptr, nullptr,
                    true);
            // With keys 100 wide, a left edge of 42 and a gap of 4, column 2 starts at 42 + 2 *
            // 104 = 250.
            key.mRect = {mRes.mLeft + c * (keyW + mRes.mHGap), mRes.mTop + mRes.mGridTop + r * (keyH + mRes.mVGap),
                         keyW, keyH};
            mKeys.push_back(key);
        }
    }
    for (int j = 0; j < IME_BOTTOM_KEYS; ++j) {
        ImeKey key;
        const int id = kImeBottomRow[j];
        initKey(key, id, image(IME_IMG_WIDE_KEY_SEL), image(IME_IMG_WIDE_KEY_NORMAL), image(kBottomIcons[j][0]),
                image(kBottomIcons[j][1]), id == IME_KEY_OK ? mRes.mOKSideBySide : true);
        key.mRect = {mRes.mLeft + j * (wideW + mRes.mHGap), mRes.mTop + mRes.mBottomTop, wideW, wideH};
        mKeys.push_back(key);
    }
}

// Returns -1 when the caller has nothing to do, otherwise an event code or the action's own
// result. Event codes pass through even without focus; key codes need it.
int ImeWidget::handleKey(int code) {
    // Events travel up to whoever acts on them (a mounted card reloads the catalogue).
    if (code >= EVENT_BATTERY) return code;
    if (!mFocused) return -1;
    switch (code) {
        case KEY_A:
            return pressSelected();
        case KEY_B:
            return EVENT_CLOSE_WINDOW;
        case KEY_X:
            // A full buffer changes nothing, so the live action is not run again.
            if (!append(' ')) return -1;
            return mLive ? runAction(-1) : -1;
        case KEY_Y:
            removeLast();
            return mLive ? runAction(-1) : -1;
        case KEY_UP:
        case KEY_DOWN:
            moveVertical(code == KEY_UP);
            return -1;
        case KEY_LEFT:
            // A negative result means the row ended without wrapping; the focus event lets the
            // caller move on to a neighbour.
            return moveHorizontail(true) < 0 ? EVENT_FOCUS_LEFT : -1;
        case KEY_RIGHT:
            return moveHorizontail(false) < 0 ? EVENT_FOCUS_RIGHT : -1;
        case KEY_START:
            // Live mode has already run the action on the edits.
            if (mLive) return -1;
            tprintf("ImeWindow action, %d characters\n", mTextLen);
            return runAction(-1);
        case KEY_HOTKEY1:
            toggleShift();
            return -1;
        case KEY_HOTKEY2:
            toggleSymbol();
            return -1;
        default:
            return -1;
    }
}

// Presses the key under the selection. Unlike the shortcuts, it answers EVENT_IME_TEXT_CHANGED
// even when only shift or symbol mode changed, unless an action ran and its result is returned
// instead.
int ImeWidget::pressSelected() {
    const ImeKey& key = mKeys[mSelected];
    switch (key.mKeyId) {
        case IME_KEY_SHIFT:
            toggleShift();
            return EVENT_IME_TEXT_CHANGED;
        case IME_KEY_SWITCH:
            toggleSymbol();
            return EVENT_IME_TEXT_CHANGED;
        case IME_KEY_SPACE:
            if (!append(' ')) return EVENT_IME_TEXT_CHANGED;
            return afterEdit(EVENT_IME_TEXT_CHANGED);
        case IME_KEY_DELETE:
            removeLast();
            return afterEdit(EVENT_IME_TEXT_CHANGED);
        case IME_KEY_OK:
            tprintf("ImeWindow action, %d characters\n", mTextLen);
            if (mLive) return EVENT_IME_TEXT_CHANGED;
            return runAction(EVENT_IME_TEXT_CHANGED);
        default:
            break;
    }
    // Symbol mode outranks shift: with both on, key 16 types "!" and not "Q".
    const std::string& label = mSymbol ? key.mSymbolLabel : mShift ? key.mShiftLabel : key.mLabel;
    if (label.empty() || !append(label[0])) return EVENT_IME_TEXT_CHANGED;
    // The length only: the text may be a password.
    if (!mSymbol && !mShift) tprintf("ImeWindow str, %d characters\n", mTextLen);
    return afterEdit(EVENT_IME_TEXT_CHANGED);
}

// Returns false when the text is full, leaving the notice in place. The terminator can land at
// index TEXT_MAX, so the buffer needs TEXT_MAX + 1 characters.
bool ImeWidget::append(char c) {
    if (mTextLen >= TEXT_MAX) return false;
    mNotice.clear();
    mText[mTextLen++] = c;
    mText[mTextLen] = '\0';
    return true;
}

void ImeWidget::removeLast() {
    mNotice.clear();
    if (mTextLen > 0) mText[--mTextLen] = '\0';
}

// Runs the action only in live mode, whereas runAction runs it in either mode; both fall back to
// the given code when there is no action.
int ImeWidget::afterEdit(int otherwise) { return mLive && mAction ? mAction->dowork(mText) : otherwise; }

int ImeWidget::runAction(int withoutAction) { return mAction ? mAction->dowork(mText) : withoutAction; }

void ImeWidget::toggleShift() {
    mShift = !mShift;
    for (ImeKey& key : mKeys) {
        // Each key keeps its own icon pointer, so flipping mShift alone would leave the old
        // picture on it.
        if (key.mKeyId == IME_KEY_SHIFT) key.mIcon = image(mShift ? IME_IMG_SHIFT_ACTIVE : IME_IMG_SHIFT);
    }
}

void ImeWidget::toggleSymbol() {
    mSymbol = !mSymbol;
    for (ImeKey& key : mKeys) {
        if (key.mKeyId == IME_KEY_SWITCH) key.mIcon = image(mSymbol ? IME_IMG_SYMBOL : IME_IMG_ABC);
    }
}

// Turns the target id back into an index; if no key has that id, the selection stays.
void ImeWidget::moveVertical(bool up) {
    const int target = imeVerticalTarget(mKeys[mSelected].mKeyId, up);
    for (size_t i = 0; i < mKeys.size(); ++i) {
        if (mKeys[i].mKeyId == target) {
            mSelected = static_cast<int>(i);
            return;
        }
    }
}

int ImeWidget::moveHorizontail(bool left) {
    std::vector<int> row;
    size_t at = 0;
    for (size_t i = 0; i < mKeys.size(); ++i) {
        // Keys with the same y form a row. The selected key matches itself, so the row is never
        // empty.
        if (mKeys[i].mRect.y != mKeys[mSelected].mRect.y) continue;
        if (static_cast<int>(i) == mSelected) at = row.size();
        row.push_back(static_cast<int>(i));
    }
    // From the last bottom key (index 44), RIGHT goes to 40 when wrapping and otherwise returns -1
    // with the selection unchanged.
    const bool atEnd = left ? at == 0 : at + 1 == row.size();
    if (atEnd && !mWrap) return -1;
    if (atEnd) {
        mSelected = left ? row.back() : row.front();
    } else {
        mSelected = row[left ? at - 1 : at + 1];
    }
    return 0;
}
