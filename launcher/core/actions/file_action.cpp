/*
 * Decides what A does on a file browser or time zone row. The tests in dowork run in order and the
 * first match wins: folder, zone file, name without a dot, upgrade package, then ROM launch. An
 * upgrade only opens a dialog here; tryupgrade runs later, from its OK.
 */
#include "file_action.h"

#include "dirdata.h"
#include "file_choice.h"
#include "langutil.h"
#include "launch_handoff.h"
#include "launcher_key_shm.h"
#include "list_rows.h"
#include "menu_actions.h"
#include "notify_window.h"
#include "theme_path.h"
#include "window_types.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <cstdio>

// dowork passes the codes of chooseTimeZone and launchChosenFile on unchanged, so they must equal
// the window events.
static_assert(kCloseTimeZonePage == EVENT_CLOSE_WINDOW, "a zone taken closes its page");
static_assert(kLaunchStarted == EVENT_QUIT_MAINUI, "a launch ends the main loop");

namespace {

// The upgrade dialog's OK: tryupgrade with the dialog's own copy of the path.
class TryUpgradeAction : public GeneralAction {
public:
    explicit TryUpgradeAction(const std::string& path)
        : GeneralAction(MENU_FLOAT, tryupgrade, nullptr, false), mCopy(path) {
        // mArg points into this object's own string, which is built after the base; hence it is
        // set here and not passed to GeneralAction.
        mArg = &mCopy[0];
    }

private:
    std::string mCopy;
};

int offerUpgrade(const std::string& path) {
    long freeMiB = upgradeSpaceMiB();
    if (freeMiB >= kUpgradeMinFreeMiB) {
        pushWindow(
            new DialogWindow(STRING_UPGRADE, STRING_UPDATE_SYSTEM_PROMPT, false, new TryUpgradeAction(path), nullptr));
        return 0;
    }
    char message[256];
    snprintf(message, sizeof message, getLangStr(STRING_SD_SPACE_LOW_FMT), static_cast<int>(freeMiB));
    pushWindow(new NotifyWindow(message, getLangStr(STRING_OK), nullptr));
    return 0;
}

}  // namespace

FileAction::FileAction(std::string path, int kind) : Action(MENU_FLOAT), mPath(std::move(path)), mKind(kind) {}

int FileAction::dowork(void* row) {
    if (mKind == FILE_ROW_FOLDER) return requestFolderChange(mPath);
    // Tested before the dot, since a zone such as Asia/Tokyo has none and would be refused with
    // -1.
    if (mPath.find(kZoneInfoFolder) != std::string::npos)
        return chooseTimeZone(mPath.c_str(), launcherKeyShm(), gThemePath);
    if (mPath.find('.') == std::string::npos) {
        tprintf("openfile_action no suffix %s\n", mPath.c_str());
        return -1;
    }
    std::string label = row ? static_cast<TextMenuItemProvider*>(row)->getLabel() : "";
    if (isUpgradePackage(label)) return offerUpgrade(mPath);
    return launchChosenFile(label, mPath);
}
