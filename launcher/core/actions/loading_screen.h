// The screen shown while a built-in system's game is handed over: the
// page background with "LOADING" in the middle, presented at once, since
// the launcher exits before the main loop draws again.
#pragma once

#include <string>

// For LaunchHooks::showLoadingScreen.
void showLoadingScreen(const std::string& background, const std::string& themecolor, const std::string& effectsh);
