#include "menu_titles.h"

#include "text_ids.h"
#include "window_types.h"

const char* (*gMenuTitleText)(int textId) = nullptr;

namespace {

// The ADC page's title has a type number of its own, though no window
// carries it.
constexpr int kAdcInfoTitleType = 20;

struct MenuTitle {
    int type;
    int textId;
};

// The ids do not follow the types: MD and GBA, PCE and PS swap places, and
// the Master System is titled "SMS".
const MenuTitle kMenuTitles[] = {
    {MENU_GAMES, STRING_GAME},
    {MENU_FAVORITE, STRING_FAVORITE},
    {MENU_APPS, STRING_APP},
    {MENU_FILE, STRING_FILE},
    {MENU_ARCADE, STRING_ARCADE},
    {MENU_NEOGEO, STRING_NEOGEO},
    {MENU_FC, STRING_FC},
    {MENU_SFC, STRING_SFC},
    {MENU_GB, STRING_GB},
    {MENU_MD, STRING_MD},
    {MENU_GBA, STRING_GBA},
    {MENU_MS, STRING_SMS},
    {MENU_PCE, STRING_PCE},
    {MENU_PS, STRING_PS},
    {MENU_OTHER, STRING_OTHER},
    {MENU_GAME_INFO, STRING_GAME_INFO},
    {MENU_DEVICE_INFO, STRING_DEVICE_INFO_CAPS},
    {MENU_RECENT, STRING_RECENT},
    {kAdcInfoTitleType, STRING_ADC_INFO_CAPS},
    {MENU_BEST, STRING_BEST},
};

}  // namespace

const char* getMenuTitle(int type) {
    if (!gMenuTitleText) return nullptr;
    for (const MenuTitle& title : kMenuTitles) {
        if (title.type == type) return gMenuTitleText(title.textId);
    }
    return nullptr;
}
