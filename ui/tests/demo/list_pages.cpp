// Two list pages of the settings: the Wi-Fi page (rows of 96 at x 10 from
// y 80) and the System page (the settings list's rows of 96 at x 10).
#include "langutil.h"
#include "page_frame.h"
#include "screen_parts.h"
#include "skin.h"
#include "theme_pages.h"

#include <string>
#include <vector>

namespace screens {

namespace {

constexpr int kListX = 10, kListTop = 80, kRowH = 96, kRowW = 1260;

struct Network {
    const char* ssid;
    const char* signal;  // the signal picture the level chooses
    bool connected, locked;
};

int rowTop(int row) { return kListTop + kRowH * row; }

// The focused row's picture cut to the row, the others centred in theirs.
void drawRowBackground(int row, bool focused) {
    if (focused) {
        drawPictureCut("bg-list-long-a", kListX, rowTop(row), kRowW, kRowH);
    } else {
        drawPictureInRow("bg-list-long-n", kListX, rowTop(row), kRowH);
    }
}

void drawRowLabel(int x, int row, const std::string& text) {
    drawText(gListFontTxt, {x, rowTop(row), 900, kRowH}, text, gListColorTxt, 3);
}

}  // namespace

void drawWifiPage(int focus) {
    const Network networks[] = {{"Home-5G", "ic-setting-wifi-03", true, true},
                                {"Cafe Guest", "ic-setting-wifi-03", false, false},
                                {"Library", "ic-setting-wifi-02", false, true},
                                {"Workshop", "ic-setting-wifi-01", false, true}};
    draw_back(getLangStr(STRING_WIFI), MENU_WIFI, "", "", "");
    drawRowBackground(0, focus == 0);
    drawRowLabel(kListX + 30, 0, getLangStr(STRING_WIFI));
    drawPicture("sw-on", kListX + 1118, rowTop(0) + (kRowH - pictureHeight("sw-on")) / 2 + 2);
    for (int i = 0; i < 4; ++i) {
        const Network& network = networks[i];
        const int row = i + 1, x = kListX;
        drawRowBackground(row, focus == row);
        drawRowLabel(x + 30, row, network.ssid);
        drawPictureInRow(network.signal, x + 1154, rowTop(row), kRowH);
        const char* second = network.connected ? "wifi-connected" : network.locked ? "wifi-locked" : nullptr;
        if (second) drawPictureInRow(second, x + 1154 - (pictureWidth(network.signal) + 15), rowTop(row), kRowH);
    }
}

void drawSystemPage(int focus) {
    const int rows[] = {STRING_POWER_OFF,     STRING_NETPLAY,       STRING_REFRESH_ROMS,
                        STRING_DATE_AND_TIME, STRING_FACTORY_RESET, STRING_HARDWARE_TEST};
    draw_back(getLangStr(STRING_SYSTEM), MENU_SYSTEM, "", "", "");
    for (int row = 0; row < 6; ++row) {
        // The settings list draws its row backgrounds at its own x 10.
        const int x = kListX;
        if (row == focus) {
            drawPictureInRow("bg-list-long-a", x, rowTop(row), kRowH);
        } else {
            drawPictureInRow("bg-list-long-n", x, rowTop(row), kRowH);
        }
        drawRowLabel(x + 40, row, getLangStr(rows[row]));
        if (rows[row] == STRING_NETPLAY) drawPictureInRow("sw-off", x + 1150, rowTop(row), kRowH);
    }
}

}  // namespace screens
