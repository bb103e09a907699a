// The pages of the theme screens, each drawn whole into the current frame
// from the theme's pictures at the positions the toolkit's windows use.
#pragma once

#include <string>
#include <vector>

namespace screens {

// The tabbed main page on its Setting tab: the tab strip (the mark under
// the tab while the grid has the focus, behind it while the strip has it)
// and the 2 x 4 grid of settings icons with the one at focus focused.
void drawSettingsTab(bool gridFocused, int focus);
// The App tab in editor mode: app icons with their check boxes.
void drawEditorTab(int focus);
// The Wi-Fi page: its switch row and four networks with signal, lock and
// tick icons, the row at focus focused.
void drawWifiPage(int focus);
// The System page: label rows and the Netplay switch row.
void drawSystemPage(int focus);

// The toolkit's pop-up menu of rows (its text list from y, the rows'
// count choosing the frame) over the page drawn by backdrop.
void drawPopUp(void (*backdrop)(), const std::vector<std::string>& rows, int y, int focus);
// The toolkit's confirmation dialog over the System page, OK or Cancel focused.
void drawDialog(int titleId, int textId, bool okFocused);

}  // namespace screens
