// A dialog that runs a piece of work on its own thread ("dialogthread")
// and animates until the work is done. The work starts with the dialog;
// its first draw holds the UI thread, presenting frames of its own, until
// the job has ended and no other job holds sScanning. Then the dialog
// closes on its first event pass.
#pragma once

#include "float_window.h"

#include <SDL2/SDL.h>

#include <atomic>

class Action;

class ProgressDialog : public FloatWindow {
public:
    // action must not be null; freeAction hands it to the dialog.
    ProgressDialog(int titleId, Action* action, bool freeAction);
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // Closes without reading an event.
    int eventHandling() override;
    void draw() override;
    // Waits for the work thread.
    void quit() override;

    // Body of "dialogthread".
    static int dialog_thread(void* dialog);

    int mDialogTitleStrIdx;
    ZorvikSurface* mNotifyBG;
    Action* mAction;
    SDL_Thread* mThread = nullptr;
    bool mFreeAction;
    std::atomic<bool> mWorkDone{false};  // this dialog's own job has returned

private:
    bool busy() const;
    void drawFrame(ZorvikSurface* dot);
};
