/*
 * Turns six rows of the page into pushed windows. The four confirmed rows share one dowork and
 * differ only in their three texts and the job function handed to the base constructor. Their job
 * waits inside nested actions until the dialog is answered. The two test rows push a window
 * without asking, and only log a line when there is no builder for it.
 */
#include "system_actions.h"

#include "menu_actions.h"
#include "page_factory.h"
#include "system_jobs.h"
#include "text_ids.h"
#include "window_types.h"
#include "zorvik_dialog.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

int ConfirmedJobAction::dowork(void* arg) {
    (void)arg;
    // Built from the inside out: the progress action holds the job, and the dialog holds the
    // progress action, so nothing has run yet when dowork returns.
    Action* job = new GeneralAction(-1, mJob, nullptr, false);
    Action* progress = new PopupProgressAction(-1, mProgressIdx, job, true);
    pushWindow(new DialogWindow(mTitleIdx, mTextIdx, false, progress, nullptr));  // its init takes the picture
    return 0;
}

PowerOffAction::PowerOffAction() : ConfirmedJobAction(STRING_POWER_OFF, STRING_POWER_OFF, STRING_POWER_OFF, poweroff) {}

RefreshRomsAction::RefreshRomsAction()
    : ConfirmedJobAction(STRING_REFRESH_ROMS_MENU, STRING_REFRESH_ROMS_PROMPT, STRING_REFRESH, refreshRomData) {}

FactoryResetAction::FactoryResetAction()
    : ConfirmedJobAction(STRING_RESUME_DEFAULT_SETTING, STRING_RESUME_DEFAULT_PROMPT, STRING_RESET, removeuserdata) {}

RebootEfexAction::RebootEfexAction()
    : ConfirmedJobAction(STRING_FLASH_MODE, STRING_REBOOT_FLASH_MODE, STRING_FLASH_MODE, rebootefex) {}

ZorvisWindow* (*gNewIoTestWindow)(int titleStrIdx, int type) = nullptr;

// The row keeps the hardware test's window type; what it opens is the IO test.
OpenHWTestAction::OpenHWTestAction() : Action(MENU_HW_TEST) {}

int OpenHWTestAction::dowork(void* arg) {
    (void)arg;
    if (!gNewIoTestWindow) {
        tprintf("no IO test window\n");
        return 0;
    }
    pushWindow(gNewIoTestWindow(STRING_IO_TESTING, MENU_KEY_TEST));
    return 0;
}

OpenJoystickTestAction::OpenJoystickTestAction() : Action(MENU_JOYSTICK_TEST) {}

int OpenJoystickTestAction::dowork(void* arg) {
    (void)arg;
    // Looked up at the press, so the window may be registered after the page is built.
    WindowBuilder build = findWindow(mWinType);
    if (!build) {
        tprintf("no window of type %d\n", mWinType);
        return 0;
    }
    pushWindow(build(STRING_ADJUST_JOYSTICK, mWinType));
    return 0;
}
