/*
 * Loads a picture at most once per name: get remembers even a failed load, and rename frees the
 * old picture and allows one new attempt.
 */
#include "lazy_picture.h"

#include "screenwrapper.h"
#include "theme_path.h"

LazyPicture::LazyPicture(const char* name) : mRoot(gThemePath), mName(name) {}

LazyPicture::~LazyPicture() { delete mPicture; }

ZorvikSurface* LazyPicture::get() {
    if (!mLoaded) {
        mLoaded = true;
        mPicture = LoadZorvikSurface(mRoot.get(), mName.get());
    }
    return mPicture;
}

void LazyPicture::rename(const char* name) {
    delete mPicture;
    mPicture = nullptr;
    mLoaded = false;
    mRoot = Text(gThemePath);
    mName = Text(name);
}

bool LazyPicture::sameAs(const LazyPicture& other) const {
    // An unnamed picture matches nothing, not even another unnamed one.
    return mName.set && mRoot == other.mRoot && mName == other.mName;
}
