// The rows of the Bluetooth page: the switch, the two group headers and one
// row per device. Each row owns its action (none for the headers).
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "bt_device.h"
#include "list_rows.h"

class ZorvikSurface;

class BTItem : public ItemDrawable {
public:
    explicit BTItem(Action* action) { theaction = action; }
    ~BTItem() override;
    BTItem(const BTItem&) = delete;
    BTItem& operator=(const BTItem&) = delete;

    virtual bool sameaddress(const std::string& addr) {
        (void)addr;
        return false;
    }
    virtual int groupnumber() { return -1; }
    // The action's work with the row, -1 without an action.
    virtual int select();
};

// The switch: its picture follows the Bluetooth switch setting.
class BTOnOffLabel : public BTItem {
public:
    BTOnOffLabel();
    ~BTOnOffLabel() override;
    void draw(SDL_Rect& rect, bool selected) override;
    int select() override { return -1; }

private:
    ZorvikSurface* mOn;
    ZorvikSurface* mOff;
};

class BTLabel : public BTItem {
public:
    explicit BTLabel(int textId) : BTItem(nullptr), mTextId(textId) {}
    void draw(SDL_Rect& rect, bool selected) override;
    bool focusable() override { return false; }

private:
    int mTextId;
};

// The three device pictures, owned by the page and lent to its rows.
struct BtDevicePictures {
    ZorvikSurface* headphone = nullptr;
    ZorvikSurface* gamepad = nullptr;
    ZorvikSurface* plain = nullptr;
};

constexpr int kKnownDevices = 1;
constexpr int kFoundDevices = 2;

class BTDevice : public BTItem {
public:
    // paired rows (the known devices) show their connection state.
    BTDevice(Action* action, const device_info_t& record, bool paired, int group, const BtDevicePictures& pictures);
    void draw(SDL_Rect& rect, bool selected) override;
    bool sameaddress(const std::string& addr) override { return addr == mAddr; }
    int groupnumber() override { return mGroup; }
    // A connected known device does nothing; any other runs its action.
    int select() override;
    // Takes the record's texts and connected flag (logging a change); the flag.
    bool refreshInfo(const device_info_t& record);

    const std::string& address() const { return mAddr; }
    const std::string& name() const { return mName; }
    bool connected() const { return mConnected; }

private:
    ZorvikSurface* picture() const;

    std::string mName, mAddr, mClass, mRssi, mIcon;
    bool mConnected;
    bool mPaired;
    int mGroup;
    BtDevicePictures mPictures;
};
