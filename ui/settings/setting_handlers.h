// What a settings row asks of the setting behind it. A handler changes the
// live value at once (a key shared memory slot, a driver attribute) and
// tells the row what to show; the page saves the settings file when it
// closes, so saveValue has nothing to do in the handlers of this system.
#pragma once

class ValueHandler {
public:
    virtual ~ValueHandler() {}
    // key is KEY_LEFT or KEY_RIGHT; 1.
    virtual int changeValue(int key) = 0;
    // Called by the row before it deletes the handler; 1.
    virtual int saveValue() { return 1; }
    // The text to show; valid at least until the next call.
    virtual const char* getShowValue() = 0;
};

class SwitchHandler {
public:
    virtual ~SwitchHandler() {}
    virtual bool getValue() = 0;
    // The result is not used.
    virtual int setValue(bool on) = 0;
    virtual int saveValue() { return 1; }
};
