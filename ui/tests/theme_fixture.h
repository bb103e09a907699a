// Test helpers for themes: a launcher-like working folder whose "../res/"
// is the installed built-in theme (or a folder of the test's own), and
// pictures of one colour for spotting which file was drawn where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// One picture of a solid theme: a rectangle of one colour and known size,
// so a test reads off the screen which picture stands where.
struct SolidPicture {
    std::string name;  // theme-relative, "skin/pop-bg.png"
    int width;
    int height;
    uint32_t argb;
};

// Screen and mixer, then appRoot/bin as the working folder whose "../res/"
// holds the installed theme's fonts, texts and sounds but, of pictures,
// only these (include "skin/bg.png": a theme needs its background). Applies
// it as the built-in theme (uninstalling one applied before); true when it
// applied. A picture left out is missing everywhere.
bool startSolidTheme(const std::string& appRoot, const std::vector<SolidPicture>& pictures);

}  // namespace uitest
