/*
 * Judges one key code against the next expected key and advances only on a match.
 */
#include "usb_key_steps.h"

UsbKeySteps::Result UsbKeySteps::press(int code) {
    if (code <= 0) return kIgnored;
    if (mStep >= mCount) return kOver;
    if (code == kFailCode) return kFailed;
    if (code != mExpected[mStep]) return kIgnored;
    ++mStep;
    mCountdown = kSecondsPerKey;
    return mStep == mCount ? kPassed : kNext;
}
