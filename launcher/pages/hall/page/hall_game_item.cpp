#include "hall_game_item.h"

#include <unistd.h>

#include "cache.h"
#include "launch_handoff.h"
#include "screenwrapper.h"

namespace {

constexpr int kIconSize = 90;

}  // namespace

ClientGameAction::ClientGameAction(const HallRowData& data)
    : Action(-1),
      mEmu(data.emu),
      mLabel(data.label),
      mRomPath(data.romPath),
      mIconPath(data.iconPath),
      mHostIp(data.hostIp),
      mGameType(data.gameType) {}

int ClientGameAction::dowork(void* arg) {
    (void)arg;
    // A game of an emulator this console lacks is shown, never started.
    if (!mEmu) return -1;
    if (mGameType == kHallEmulatorGame) {
        return emu_loadrom_internal(mLabel.c_str(), mEmu, mRomPath.c_str(), mIconPath.c_str(), kHallEmulatorGame,
                                    mHostIp.c_str(), -1);
    }
    return defemu_loadrom_internal(mLabel.c_str(), mRomPath.c_str(), mIconPath.c_str(), mGameType, mHostIp.c_str(),
                                   mEmu->background, mEmu->themecolor, mEmu->effectsh);
}

HallGameItem::HallGameItem(HallRowData data, LRUCache* cache)
    : HallRow(std::move(data)), mIconCache(cache), mAction(new ClientGameAction(this->data())) {}

HallGameItem::~HallGameItem() { delete mIcon; }

bool HallGameItem::loadOwnIcon() {
    const std::string& path = data().iconPath;
    if (access(path.c_str(), F_OK) != 0) return false;
    mIcon = LoadZorvikSurfaceSpecSized(path.c_str(), kIconSize, kIconSize, nullptr, false);
    return true;
}

ZorvikSurface* HallGameItem::getLabelIcon() {
    if (mIcon) return mIcon;
    return mIconCache ? static_cast<ZorvikSurface*>(mIconCache->get(data().iconPath)) : nullptr;
}
