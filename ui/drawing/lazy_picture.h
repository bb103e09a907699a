// A theme picture decoded when it is first asked for, so a page built
// ahead of being shown costs no decoding. It is looked up in the theme
// that was current when it was named, as if it had been loaded then.
#pragma once

#include <string>

class ZorvikSurface;

class LazyPicture {
public:
    // name may be null: no picture.
    explicit LazyPicture(const char* name);
    ~LazyPicture();
    LazyPicture(const LazyPicture&) = delete;
    LazyPicture& operator=(const LazyPicture&) = delete;

    // Loads on the first call; null when unnamed or the file is missing.
    ZorvikSurface* get();
    // Frees the picture; the new name is looked up in the current theme
    // when next asked for.
    void rename(const char* name);
    // Whether other names the same file in the same theme.
    bool sameAs(const LazyPicture& other) const;

private:
    // A text as given; null stays null.
    struct Text {
        explicit Text(const char* text) : set(text != nullptr), value(text ? text : "") {}
        const char* get() const { return set ? value.c_str() : nullptr; }
        bool operator==(const Text& other) const { return set == other.set && value == other.value; }
        bool set;
        std::string value;
    };

    Text mRoot;
    Text mName;
    bool mLoaded = false;
    ZorvikSurface* mPicture = nullptr;
};
