/*
 * Builds the folder layout a launcher runs in and applies the built-in theme from it. That theme
 * is found through "../res/", so enterAppFolder has to change the working folder before
 * applyBuiltInTheme runs. Screen and mixer are started before either, since loading a theme makes
 * textures and opens sounds.
 */
#include "theme_fixture.h"

#include "skin.h"
#include "theme_path.h"
#include "ui_test_support.h"

#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace uitest {

namespace {
void makeFolders(const std::string& path) {
    // The search starts at 1 to step over a leading slash: "/tmp/a/b" makes "/tmp", then "/tmp/a",
    // and the call after the loop makes the last part. Results are ignored because a folder that
    // exists already is fine.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
    }
    mkdir(path.c_str(), 0755);
}
}  // namespace

std::string enterAppFolder(const std::string& root, const std::string& resFolder) {
    std::string bin = root + "/bin";
    makeFolders(bin);
    std::string res = root + "/res";
    // symlink fails on a name that exists, so a link left by an earlier call goes first.
    unlink(res.c_str());
    if (symlink(resFolder.empty() ? "/usr/zorvik/res" : resFolder.c_str(), res.c_str()) != 0) {
        throw std::runtime_error("symlink " + res);
    }
    if (chdir(bin.c_str()) != 0) throw std::runtime_error("chdir " + bin);
    return bin;
}

void writeFile(const std::string& path, const std::string& text) {
    makeFolders(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void startAudio() {
    static bool started = false;
    if (started) return;
    started = true;
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 64) != 0) throw std::runtime_error(Mix_GetError());
}

bool applyBuiltInTheme() {
    init_def_skin(gDefaultTheme);
    // gThemePath owns a heap string, hence free and strdup.
    free(gThemePath);
    gThemePath = strdup(kBuiltInThemeFolder);
    return init_skin(gDefaultTheme);
}

bool startSolidTheme(const std::string& appRoot, const std::vector<SolidPicture>& pictures) {
    startScreen();
    startAudio();
    const std::string res = appRoot + "/theme/";
    makeFolders(res + "skin");
    for (const char* shared : {"regular.ttf", "full.ttf", "lang", "sound"}) {
        const std::string link = res + shared;
        unlink(link.c_str());
        if (symlink((std::string("/usr/zorvik/res/") + shared).c_str(), link.c_str()) != 0) {
            throw std::runtime_error("symlink " + link);
        }
    }
    for (const SolidPicture& picture : pictures) {
        writePng(res + picture.name, picture.width, picture.height, 4, picture.argb);
    }
    enterAppFolder(appRoot, res);
    // init_skin overwrites the global pointers without releasing what they held.
    uninit_skin();
    return applyBuiltInTheme();
}

bool startThemedScreen(const std::string& appRoot) {
    startScreen();
    startAudio();
    enterAppFolder(appRoot);
    return applyBuiltInTheme();
}

}  // namespace uitest
