// What the Bluetooth page's rows do: connect a device, remove a known one,
// each behind a confirmation dialog and a progress dialog.
#pragma once

#include <memory>
#include <string>

#include "zorvik_action.h"

// Work on one device, run on the progress dialog's thread.
class BtDeviceAction : public Action {
public:
    explicit BtDeviceAction(std::string addr) : Action(-1), mAddr(std::move(addr)) {}
    // A copy for the progress dialog, which owns it: rows rebuilt or a
    // pop-up closed meanwhile never free the work under its thread.
    virtual BtDeviceAction* copy() const = 0;

    std::string mAddr;
};

class PairAction : public BtDeviceAction {
public:
    using BtDeviceAction::BtDeviceAction;
    int dowork(void* arg) override;
    BtDeviceAction* copy() const override { return new PairAction(mAddr); }
};

class RemoveAction : public BtDeviceAction {
public:
    using BtDeviceAction::BtDeviceAction;
    int dowork(void* arg) override;
    BtDeviceAction* copy() const override { return new RemoveAction(mAddr); }
};

// Asks first; OK runs a copy of the inner work in a progress dialog. From
// a pop-up (popup set) the dialog replaces the pop-up in the next frame;
// from the page it goes on the stack at once.
class BTDialogAction : public Action {
public:
    BTDialogAction(int titleId, int textId, BtDeviceAction* inner, int progressTitleId, bool popup)
        : Action(-1),
          mTitleId(titleId),
          mTextId(textId),
          mInner(inner),
          mProgressTitleId(progressTitleId),
          mPopup(popup) {}
    int dowork(void* arg) override;

    const BtDeviceAction* inner() const { return mInner.get(); }

private:
    int mTitleId;
    int mTextId;
    std::unique_ptr<BtDeviceAction> mInner;
    int mProgressTitleId;
    bool mPopup;
};

// The two uses of the dialog.
BTDialogAction* makeConnectAction(const std::string& addr);
BTDialogAction* makeRemoveAction(const std::string& addr);
