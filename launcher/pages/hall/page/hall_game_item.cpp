/*
 * Supplies a hall row's icon and the action that joins its game. The row owns its action, which
 * copies the launch details from the row data when built, so a later launch reads nothing from the
 * row.
 */
#include "hall_game_item.h"

#include <unistd.h>

#include "cache.h"
#include "launch_request.h"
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
    LaunchRequest request;
    request.type = mGameType;  // kHallEmulatorGame or a built-in game type
    request.emu = mEmu;
    request.label = mLabel;
    request.rompath = mRomPath;
    request.imgpath = mIconPath;
    request.hostip = mHostIp;
    // The look of the launch comes from this console's emulator record, since the row data carries
    // none.
    request.background = mEmu->background;
    request.themecolor = mEmu->themecolor;
    request.effectsh = mEmu->effectsh;
    return startLaunch(request);
}

// The parameter has been moved from by the time mAction is built, so this->data() reads the copy
// in the HallRow base, which is initialised before the members.
HallGameItem::HallGameItem(HallRowData data, LRUCache* cache)
    : HallRow(std::move(data)), mIconCache(cache), mAction(new ClientGameAction(this->data())) {}

// Frees just the row's own icon; a picture found through mIconCache stays with the cache.
HallGameItem::~HallGameItem() { delete mIcon; }

// Meant to be called once per row, as a second load would overwrite mIcon without freeing it. True
// means that the file exists.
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
