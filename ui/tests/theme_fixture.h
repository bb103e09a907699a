// Test helpers for themes: a launcher-like working folder whose "../res/"
// is the installed built-in theme (or a folder of the test's own), and
// pictures of one colour for spotting which file was drawn where.
#pragma once

#include <cstdint>
#include <string>

namespace uitest {

// Makes root/bin the working folder, with root/res pointing at resFolder
// (the installed theme when empty). Returns root/bin.
std::string enterAppFolder(const std::string& root, const std::string& resFolder = "");
// Writes text to path, making the folders on the way.
void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);
// Opens the mixer on the dummy audio driver once.
void startAudio();
// init_def_skin and init_skin of the built-in theme; gThemePath "../res/".
bool applyBuiltInTheme();
// Screen, mixer, the working folder appRoot/bin and the built-in theme:
// what a page needs before it draws. True when the theme applied.
bool startThemedScreen(const std::string& appRoot);

}  // namespace uitest
