// A row of the hall page: one hosted game with its label, the emulator and
// host as its second line, its icon (its own, or the page's fetched one),
// and the join that starts the game as a netplay client of its host.
#pragma once

#include <memory>
#include <string>

#include "hall_rows.h"
#include "list_rows.h"
#include "zorvik_action.h"

class LRUCache;

// Joins the hosted game through the launch hand-off: a catalogue
// emulator's launch script with the host, or a built-in system's core.
class ClientGameAction : public Action {
public:
    explicit ClientGameAction(const HallRowData& data);
    // The launch's code (56 ends the launcher); -1 without an emulator.
    int dowork(void* arg) override;

private:
    EmuItem* mEmu;
    std::string mLabel, mRomPath, mIconPath, mHostIp;
    int mGameType;
};

class HallGameItem : public TextMenuItemProvider, public HallRow {
public:
    // cache is the page's icon cache, where a fetched icon lands.
    HallGameItem(HallRowData data, LRUCache* cache);
    ~HallGameItem() override;
    HallGameItem(const HallGameItem&) = delete;
    HallGameItem& operator=(const HallGameItem&) = delete;

    Action* getAction() override { return mAction.get(); }
    std::string getFileName() override { return ""; }
    std::string getPinyin() override { return ""; }
    std::string getOriginalPinyin() override { return ""; }
    std::string getLabel() override { return data().label; }
    std::string getSubLabel() override { return subLabel(); }
    // Its own icon, else the cache's (asked anew each time: the cache may
    // release it at a later insertion), else none.
    ZorvikSurface* getLabelIcon() override;
    bool isFavourite() override { return false; }
    std::string getThemePath() override { return data().iconPath; }

    // Loads the local icon when it is there; false when it has to be fetched.
    bool loadOwnIcon();

private:
    ZorvikSurface* mIcon = nullptr;
    LRUCache* mIconCache;
    std::unique_ptr<ClientGameAction> mAction;
};
