// What the settings pages' tests share: a page's rows as text, a stored
// setting read back by jsonprop, one key through a page, and a theme
// folder with a second language and two installed themes.
#pragma once

#include "setting_menu.h"
#include "skin.h"
#include "zorvik_window.h"

#include <string>
#include <vector>

namespace settingstest {

// A page (a settings page, the zone browser) in a window of its own, as
// the page window holds one: the page closing (54) pops it; it deletes
// the page.
class PageHost : public ZorvisWindow {
public:
    PageHost(int title, int type, ListMenu* page) : ZorvisWindow(title, type), mPage(page) {}
    ~PageHost() override;
    int eventHandling() override;
    void draw() override;
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    ListMenu* mPage;
};

// A member of system.json as jsonprop prints it, or "(status N)".
std::string stored(const std::string& key);
// "label=value" of a row; "on"/"off" for a switch, the label alone for a
// label row without value.
std::string rowText(SettingMenu& page, int index);
std::vector<std::string> rowsOf(SettingMenu& page);
// The code of the page's eventHandling for one key.
int press(SettingMenu& page, int code);

// appRoot/bin as the working folder whose "../res/" is the installed
// theme with a second language, "Deutsch" (de.lang, flag "skin/flag-de.png"
// when withFlag), and languages loaded. Returns the res folder.
std::string enterTwoLanguageFolder(const std::string& appRoot, bool withFlag);
// Two themes of one-colour backgrounds under root ("Blue", "Green") with
// the installed fonts and sounds, as the catalogue lists them: name and
// folder over the built-in theme.
std::vector<ThemeItem> fixtureThemes(const std::string& root);

}  // namespace settingstest
