// The rows of the lists: the text row interface the text drawer reads, the
// plain text row, the rows that draw themselves (settings pages), and the
// release callbacks of the row caches of database-backed lists.
#pragma once

#include <SDL2/SDL.h>

#include <string>

class Action;
class ZorvikSurface;

// A row of a text list. The getters return copies.
class TextMenuItemProvider {
public:
    virtual ~TextMenuItemProvider() {}
    virtual Action* getAction() = 0;
    virtual std::string getFileName() = 0;
    virtual std::string getPinyin() = 0;
    virtual std::string getOriginalPinyin() = 0;
    virtual std::string getLabel() = 0;
    virtual std::string getSubLabel() = 0;
    virtual ZorvikSurface* getLabelIcon() = 0;
    virtual bool isFavourite() = 0;
    // The row's picture; "" when it has none.
    virtual std::string getThemePath() = 0;
};

class TextMenuItem : public TextMenuItemProvider {
public:
    // A null label leaves the label empty; labelicon is borrowed.
    TextMenuItem(const char* label, ZorvikSurface* labelicon, Action* action, bool autoFreeAction);
    TextMenuItem(const char* label, Action* action, bool autoFreeAction);
    ~TextMenuItem() override;
    TextMenuItem(const TextMenuItem&) = delete;
    TextMenuItem& operator=(const TextMenuItem&) = delete;

    Action* getAction() override { return theaction; }
    std::string getFileName() override { return filename; }
    std::string getPinyin() override { return py; }
    std::string getOriginalPinyin() override { return opy; }
    // label, else the text of labelidx.
    std::string getLabel() override;
    // "" without havesubtext; else subtext, else the text of subtextidx.
    std::string getSubLabel() override;
    ZorvikSurface* getLabelIcon() override { return labelicon; }
    bool isFavourite() override { return favourite; }
    // Asked of the action: "" without one.
    std::string getThemePath() override;

    std::string label;
    int labelidx = -1;  // text id used when label is empty
    Action* theaction;
    bool autoFreeActionArg;  // the row deletes theaction
    bool favourite = false;  // starred by the text drawer
    bool removed = false;    // marked for removal from the favourites
    ZorvikSurface* labelicon;
    bool havesubtext = false;
    std::string subtext;
    int subtextidx = -1;
    std::string py;        // pinyin initials of the label, one byte per code point
    std::string filename;  // searched and shown in brackets by the search highlight
    std::string opy;       // pinyin initials of the file name
};

// A row that draws itself (settings, Wi-Fi and Bluetooth pages).
class ItemDrawable {
public:
    virtual ~ItemDrawable() {}
    virtual void draw(SDL_Rect& rect, bool selected) = 0;
    virtual bool focusable() { return true; }
    virtual int handleEvent(int code) {
        (void)code;
        return -1;
    }

    Action* theaction = nullptr;  // run by the settings list with the row as argument
};

// LRUCache releasers: a row through its virtual destructor, a strdup'ed path.
void release_textmenuitem(void* p);
void release_imgpath(void* p);
