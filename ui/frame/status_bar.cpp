/*
 * Draws the two bars of a page over a background already on the screen. The status icons run from
 * right to left: the battery group is drawn first, and the width it returns sets where the sound,
 * second sound card, network and Bluetooth icons follow, so an icon that is not shown leaves no
 * hole. The hints run from left to right in the same way, each moved on by the width of the one
 * before. Drawing the navigation bar also turns a volume change noted in the key slots into one
 * delayed click.
 */
#include "status_bar.h"

#include "battery_switch_rumble.h"
#include "cache.h"
#include "key_click.h"
#include "langutil.h"
#include "page_background.h"
#include "skin.h"
#include "slotctl.h"
#include "sound_devices.h"
#include "system_state.h"
#include "text_draw.h"
#include "text_ids.h"
#include "ui_hooks.h"
#include "utils.h"
#include "wifi_status.h"

#include <SDL2/SDL_mixer.h>

#include <strings.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

SDL_TimerID gVolumePlayTimer = 0;

namespace {

constexpr int kBoxWidth = 33;
constexpr int kBoxHeight = 32;
constexpr int kBoxTop = 19;
constexpr int kBoxGap = 9;
constexpr int kRightEdge = 1256;
constexpr int kHintBarTop = 652;
constexpr int kHintBarHeight = 70;
constexpr int kFirstHintX = 30;
constexpr int kHintGap = 24;
constexpr int kClockX = 600;

int hintTop(int height) { return kHintBarTop + (kHintBarHeight - height) / 2; }

// Status boxes are drawn over the page background again each frame, so
// the picture behind the icons is the page's own.
void repaintBox(int x) { repaintPageBackground(SDL_Rect{x, kBoxTop, kBoxWidth, kBoxHeight}); }

void drawStatusBox(int x, const char* icon) {
    repaintBox(x);
    SDL_Rect box = {x, kBoxTop, kBoxWidth, kBoxHeight};
    draw_bar_icon(box, icon);
}

const char* batteryIcon(long percent) {
    // The levels in the file names are not the limits: 80 already shows the full picture, 79 and
    // 50 the 75% one, and below 5 the empty one.
    if (percent > 79) return "skin/ic-batery-100%.png";
    if (percent >= 50) return "skin/ic-batery-75%.png";
    if (percent >= 25) return "skin/ic-batery-50%.png";
    if (percent >= 5) return "skin/ic-batery-25%.png";
    return "skin/ic-batery-0%.png";
}

const char* wifiIcon(int rssi) {
    // Readings above 127 count as the weakest signal, so -70 to 127 gets the strongest icon; -71
    // and -80 both give the middle one.
    if (rssi < -80 || rssi > 127) return "skin/ic-wifi-01.png";
    if (rssi <= -71) return "skin/ic-wifi-02.png";
    return "skin/ic-wifi-03.png";
}

bool isCharging() { return ischarging() || isUsbOnline(); }

int keyShmSlot(MonitorValue slot) {
    KeyShmInfo* shm = gStatusBarSources.keyShm;
    return shm ? GetKeyShm(shm, slot) : 0;
}

void playVolumeChangeClick() {
    KeyShmInfo* shm = gStatusBarSources.keyShm;
    if (!shm || GetKeyShm(shm, MONITOR_VOLUME_CHANGED) <= 0) return;
    tprintf("volume change, play sound\n");
    // A change that comes before the click has sounded replaces it, so quick steps end in one
    // click 150 ms after the last. The id is kept after the timer has fired, when removing it does
    // nothing.
    if (gVolumePlayTimer) {
        SDL_RemoveTimer(gVolumePlayTimer);
        Mix_HaltChannel(0);
    }
    gVolumePlayTimer = SDL_AddTimer(150, global_play_set_sound, nullptr);
    // Without this the next frame would start the click again.
    SetKeyShm(shm, MONITOR_VOLUME_CHANGED, 0);
}

// The network icon, or null when none is shown.
const char* networkIcon() {
    // A running wpa_supplicant decides alone: unconnected it gives no icon, even when hostapd runs
    // as well.
    if (check_process_exist("wpa_supplicant") >= 0) {
        WPA_MSG msg = readWpaMsg();
        return msg.stage == WIFI_STAGE_CONNECTED ? wifiIcon(msg.sig.rssi) : nullptr;
    }
    if (check_process_exist("hostapd") >= 0) return "skin/icon-hotspot.png";
    return nullptr;
}

int findBtDevice(const char* pattern, std::string& address) {
    if (!gStatusBarSources.getSpecifcBTDev) return 0;
    return gStatusBarSources.getSpecifcBTDev(pattern, address);
}

// Draws the status icons right to left from offset; each takes a box.
class StatusRow {
public:
    explicit StatusRow(int offset) : mOffset(offset) {}
    void add(const char* icon) {
        drawStatusBox(kRightEdge - mOffset - kBoxWidth, icon);
        mOffset += kBoxWidth + kBoxGap;
    }

private:
    int mOffset;
};

void drawBluetoothIcons(StatusRow& row) {
    int connected = gStatusBarSources.countConnectedBtDevices ? gStatusBarSources.countConnectedBtDevices() : 0;
    std::string address;
    if (findBtDevice("input", address) > 0 && !address.empty()) {
        row.add("skin/icon-bluetooth-gamepad.png");
        // The count includes the gamepad. With a gamepad and a headset it goes from 2 to 1 and the
        // second icon follows; with the gamepad alone it reaches 0 and none does.
        --connected;
    }
    std::string audioAddress;
    bool audio = findBtDevice("audio", audioAddress) > 0 && !audioAddress.empty();
    if (connected > 0) row.add(audio ? "skin/icon-bluetooth-headphone.png" : "skin/icon-bluetooth.png");
}

}  // namespace

void draw_bar_icon(const SDL_Rect& box, const char* icon) {
    ZorvikSurface* picture = getIconFromCache(icon);
    // drawStatusBox has painted the background by now, so a missing picture leaves an empty box
    // that still takes its place in the row.
    if (!picture) return;
    SDL_Rect at = {box.x + (kBoxWidth - picture->getWidth()) / 2, box.y + (kBoxHeight - picture->getHeight()) / 2,
                   picture->getWidth(), picture->getHeight()};
    picture->render(nullptr, &at, true, nullptr);
}

int draw_stat_icon_item_left(ZorvikSurface* icon, int x, const char* label) {
    if (!icon) return 0;
    SDL_Rect at = {x, hintTop(icon->getHeight()), icon->getWidth(), icon->getHeight()};
    icon->render(nullptr, &at, true, nullptr);
    int fontHeight = gStatFont ? TTF_FontHeight(gStatFont) : 0;
    int labelX = x + icon->getWidth() + 10;
    SDL_Rect text = {labelX, hintTop(fontHeight), 1280 - labelX, fontHeight};
    int labelWidth = DrawString(gStatFont, text, label, gStatColorTxt, ALIGN_TOP_LEFT, false);
    return icon->getWidth() + 10 + labelWidth;
}

void formatStatClock(int hour, int minute, int use24Hour, char* text, size_t size, const char** halfDay) {
    *halfDay = hour >= 12 ? "PM" : "AM";
    // The half of the day was taken from the 24-hour value just before, so 13 becomes 01 with PM
    // and 0 becomes 12 with AM; 12 itself stays.
    if (!use24Hour) {
        if (hour == 0) {
            hour = 12;
        } else if (hour > 12) {
            hour -= 12;
        }
    }
    snprintf(text, size, "%02d:%02d", hour, minute);
}

int draw_stat_time() {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char clock[16];
    const char* half = "AM";
    formatStatClock(local.tm_hour, local.tm_min, get24HourClockFlag(), clock, sizeof clock, &half);
    int fontHeight = gStatFont ? TTF_FontHeight(gStatFont) : 0;
    SDL_Rect at = {kClockX, hintTop(fontHeight), 200, fontHeight};
    int halfWidth = DrawString(gStatFont, at, half, gStatColorTxt2, ALIGN_TOP_LEFT, false);
    at.x = kClockX + 10 + halfWidth;
    int clockWidth = DrawString(gStatFont, at, clock, gStatColorTxt, ALIGN_TOP_LEFT, false);
    return halfWidth + 10 + clockWidth;
}

int draw_battery_icon() {
    long percent = readBatteryADC();
    // The charging box at 1240 reaches to 1272, so part of its icon can lie right of x 1256; this
    // strip is painted again too.
    repaintBox(kRightEdge);
    bool charging = isCharging();
    int x = kRightEdge;
    if (charging) {
        x -= 16;
        drawStatusBox(x, "skin/ic-charging.png");
        x -= 2;
    }
    x -= kBoxWidth;
    drawStatusBox(x, batteryIcon(percent));

    int textWidth = percent <= 9 ? 30 : percent <= 99 ? 45 : 60;
    char text[24];
    snprintf(text, sizeof text, "%ld%%", percent);
    SDL_Rect box = {x - 12 - textWidth, kBoxTop, textWidth, kBoxHeight};
    DrawString(gNavFontIcon, box, text, gNavColorIcon, ALIGN_LEFT_MIDDLE, false);
    // The 21 is the 12 pixels between text and battery plus the 9 of kBoxGap, so the next icon can
    // start right at this offset. At 80 % that is 33 + 45 + 21 = 99, and charging adds the 16 and
    // 2 from above.
    return kBoxWidth + textWidth + 21 + (charging ? 18 : 0);
}

void draw_nav_bar(const char* title) {
    bool wantsLogo = !title || strcasecmp(title, "ZORVIK") == 0;
    // Without a loaded logo the launcher page falls back to its title as text, and a null title to
    // the back icon alone.
    if (!wantsLogo || !main_logo) {
        if (title) {
            SDL_Rect at = {110, 22, 1000, gNavFont ? TTF_FontHeight(gNavFont) : 0};
            DrawString(gNavFont, at, title, gNavColorTxtSel, ALIGN_TOP_LEFT, false);
        }
        if (back_logo) {
            SDL_Rect at = {20, 12, back_logo->getWidth(), back_logo->getHeight()};
            back_logo->render(nullptr, &at, true, nullptr);
        }
    } else {
        SDL_Rect at = {10, 15, main_logo->getWidth(), main_logo->getHeight()};
        main_logo->render(nullptr, &at, true, nullptr);
    }

    playVolumeChangeClick();

    StatusRow row(draw_battery_icon());
    row.add(keyShmSlot(MONITOR_VOLUME) < 1 ? "skin/ic-sound-mute.png" : "skin/ic-sound-n.png");
    if (sound_devices::secondCardReadable()) row.add("skin/icon-bluetooth-headphone.png");
    if (const char* network = networkIcon()) row.add(network);
    drawBluetoothIcons(row);
}

void draw_stat_bar_style1(int windowType) {
    bool drewHint = false;
    int x = kFirstHintX;
    auto hint = [&](const char* icon, int textId) {
        ZorvikSurface* picture = getIconFromCache(icon);
        // x stays where it is, so the next hint takes this one's place.
        if (!picture) return false;
        x += draw_stat_icon_item_left(picture, x, getLangStr(textId)) + kHintGap;
        return true;
    };
    drewHint |= hint("skin/tips-A.png", STRING_OK);
    if (!showsOnlyAHint(windowType)) {
        if (windowType == MENU_SEARCH_ALL) {
            drewHint |= hint("skin/tips-B.png", STRING_HINT_BACK);
        } else {
            drewHint |= hint("skin/tips-MENU.png", STRING_HINT_MENU);
            if (windowType == MENU_TABS) hint("skin/tips-SELECT.png", STRING_SEARCH);
        }
    }
    if (drewHint) draw_stat_time();
}

// SDL calls this on its timer thread, not the UI thread; returning 0 keeps the timer from
// repeating.
unsigned global_play_set_sound(unsigned interval, void* param) {
    (void)interval;
    (void)param;
    tprintf("global_play_set_sound %p\n", static_cast<void*>(gKeyChunk.load()));
    playKeyClick();
    return 0;
}
