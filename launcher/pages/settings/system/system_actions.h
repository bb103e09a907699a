// The System page's rows that end or reset something, and its two test
// windows. Each of the four asks first: A puts a confirmation dialog on
// top; OK shows a progress dialog while the job runs on its thread;
// Cancel, B and X change nothing.
#pragma once

#include "zorvik_action.h"

// A confirmation whose OK runs job behind a progress dialog.
class ConfirmedJobAction : public Action {
public:
    ConfirmedJobAction(int titleIdx, int textIdx, int progressIdx, int (*job)(void*))
        : Action(-1), mTitleIdx(titleIdx), mTextIdx(textIdx), mProgressIdx(progressIdx), mJob(job) {}
    // Pushes the dialog over a picture of the screen; 0.
    int dowork(void* arg) override;

    int mTitleIdx;
    int mTextIdx;
    int mProgressIdx;
    int (*mJob)(void*);
};

class PowerOffAction : public ConfirmedJobAction {
public:
    PowerOffAction();
};

class RefreshRomsAction : public ConfirmedJobAction {
public:
    RefreshRomsAction();
};

class FactoryResetAction : public ConfirmedJobAction {
public:
    FactoryResetAction();
};

class RebootEfexAction : public ConfirmedJobAction {
public:
    RebootEfexAction();
};

class ZorvisWindow;

// Builds the factory's IO test window (title, window type), which makes the
// key monitor's flag for as long as it lives. The program hands it in; unset,
// the Hardware Test row opens nothing.
extern ZorvisWindow* (*gNewIoTestWindow)(int titleStrIdx, int type);

// The factory's two windows of the System page: Hardware Test pushes the IO
// test; Adjust Joystick the stick calibration, the window registered for
// type 41.
class OpenHWTestAction : public Action {
public:
    OpenHWTestAction();
    int dowork(void* arg) override;
};

class OpenJoystickTestAction : public Action {
public:
    OpenJoystickTestAction();
    int dowork(void* arg) override;
};
