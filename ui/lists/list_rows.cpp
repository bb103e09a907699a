/*
 * Implements the plain text row, which takes its texts from its own strings or by text id and its
 * picture path from its action, and the callbacks that free cached rows and paths.
 */
#include "list_rows.h"

#include "langutil.h"
#include "zorvik_action.h"
#include "zorvik_logger.h"

#include <cstdlib>

TextMenuItem::TextMenuItem(const char* label, ZorvikSurface* labelicon, Action* action, bool autoFreeAction)
    : label(label ? label : ""), theaction(action), autoFreeActionArg(autoFreeAction), labelicon(labelicon) {
    // The bare name is the parameter, which may be null; the member is a valid string by now.
    if (labelicon) tprintf("%s labelicon = %p\n", this->label.c_str(), static_cast<void*>(labelicon));
}

TextMenuItem::TextMenuItem(const char* label, Action* action, bool autoFreeAction)
    : TextMenuItem(label, nullptr, action, autoFreeAction) {}

TextMenuItem::~TextMenuItem() {
    if (theaction && autoFreeActionArg) delete theaction;
}

std::string TextMenuItem::getLabel() { return label.empty() ? getLangStr(labelidx) : label; }

std::string TextMenuItem::getSubLabel() {
    if (!havesubtext) return "";
    return subtext.empty() ? getLangStr(subtextidx) : subtext;
}

std::string TextMenuItem::getThemePath() { return theaction ? theaction->getImgPath() : ""; }

// The pointer must have been stored as a TextMenuItemProvider*, since the cast from void* adjusts
// nothing.
void release_textmenuitem(void* p) { delete static_cast<TextMenuItemProvider*>(p); }

void release_imgpath(void* p) { free(p); }
