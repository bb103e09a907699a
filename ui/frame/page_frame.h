// The frame of a full-screen page: its background, then the navigation bar
// across the top and the hint bar across the bottom.
#pragma once

#include <string>

// Background (page_background.h), then the navigation and hint bars
// (status_bar.h). "ZORVIK" as title shows the logo.
void draw_back(const char* title, int windowType, std::string background, std::string ledColor, std::string ledEffect);
