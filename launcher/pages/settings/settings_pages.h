// The settings pages by window type, for the page factory, and the action
// of a row that opens another settings page (Language, Date And Time,
// Device Info, Time Zone, Set Date) in a page window of its own on top of
// the stack. The page window belongs to the launcher's core; the program
// hands it in through gOpenPageWindow.
#pragma once

#include "skin.h"
#include "slotctl.h"
#include "zorvik_action.h"

#include <vector>

class SettingMenu;

// What the pages take from the program: the installed themes (they
// outlive every page). The key shared memory is launcherKeyShm().
struct SettingsPagesContext {
    std::vector<ThemeItem>* themes;
};

extern SettingsPagesContext gSettingsPages;

// The window types that buildSettingsPage builds.
extern const int kSettingsPageTypes[];
extern const int kSettingsPageTypeCount;

// The page of window type, new; null for a type of no settings page, and
// for the language page with fewer than two languages.
SettingMenu* buildSettingsPage(int type);

// Builds the page window of type with its title and data, runs its init
// and pushes it. Unset, a row opens nothing.
extern void (*gOpenPageWindow)(int titleStrIdx, int type, void* data);

class OpenWindowAction : public Action {
public:
    OpenWindowAction(int type, int titleStrIdx, void* data = nullptr)
        : Action(type), mTitleStrIdx(titleStrIdx), mData(data) {}
    // 0: the new window is on top.
    int dowork(void* arg) override;

    int mTitleStrIdx;
    void* mData;  // not owned
};
