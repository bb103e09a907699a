/*
 * Loads the arrow, field and switch pictures in the constructors and deletes them in the
 * destructors. Rows copy only the pointers, so these objects must outlive every draw of a page
 * whose rows were built from them.
 */
#include "setting_pictures.h"

#include "screenwrapper.h"
#include "theme_path.h"

namespace {

ZorvikSurface* load(const char* name) { return LoadZorvikSurface(gThemePath, name); }

}  // namespace

ValueRowPictures::ValueRowPictures() {
    mLook.leftArrow = load("skin/ic-left-arrow-a.png");
    mLook.leftArrowN = load("skin/ic-left-arrow-n.png");
    mLook.rightArrow = load("skin/ic-right-arrow-a.png");
    mLook.rightArrowN = load("skin/ic-right-arrow-n.png");
    mLook.textBG = load("skin/bg-setting-textfield.png");
}

ValueRowPictures::~ValueRowPictures() {
    delete mLook.leftArrow;
    delete mLook.leftArrowN;
    delete mLook.rightArrow;
    delete mLook.rightArrowN;
    delete mLook.textBG;
}

SwitchPictures::SwitchPictures() : on(load("skin/sw-on.png")), off(load("skin/sw-off.png")) {}

SwitchPictures::~SwitchPictures() {
    delete on;
    delete off;
}
