// The X display of a run started with --xvfb: keys in, pictures out, and
// the GPU window stand-in's records.
#include "devsim.h"

#include <cstdio>
#include <cstdlib>

namespace devsim {

namespace {
// Absolute paths: the host may put look-alike tools first on PATH.
constexpr char kXdotool[] = "/usr/bin/xdotool";
constexpr char kImport[] = "/usr/bin/import";

// On the host's display (devsim/run --display NAME) the program's window
// is one among others: pictures are taken of it and keys sent to it.
std::string shownWindow() {
    const char* name = std::getenv("DEVSIM_WINDOW");
    if (!name || !*name) return "root";
    RunResult found = runProgram({kXdotool, "search", "--onlyvisible", "--name", std::string("^") + name + "$"});
    // The newest window of that name is the last one listed.
    std::string id = found.out;
    while (!id.empty() && id.back() == '\n') id.pop_back();
    id = id.substr(id.rfind('\n') + 1);
    return found.status == 0 && !id.empty() ? id : "root";
}

}  // namespace

bool hasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

int sendXKeys(const std::vector<std::string>& keys, int delayMs) {
    if (!hasDisplay()) return -1;
    const std::string window = shownWindow();
    if (window != "root") runProgram({kXdotool, "windowfocus", window});
    for (const std::string& k : keys) {
        RunResult r = runProgram({kXdotool, "key", "--delay", std::to_string(delayMs), k});
        if (r.status != 0) return -1;
    }
    return 0;
}

std::string screenshot(const std::string& name) {
    if (!hasDisplay()) return "";
    std::string dir = artifactsDir().empty() ? logDir() : artifactsDir();
    std::string path = name[0] == '/' ? name : dir + "/" + name + ".png";
    RunResult r = runProgram({kImport, "-window", shownWindow(), path});
    return r.status == 0 && fileExists(path) ? path : "";
}

long displayPixel(int x, int y) {
    if (!hasDisplay()) return -1;
    std::string crop = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
    RunResult r = runProgram({kImport, "-window", shownWindow(), "-crop", crop, "-depth", "8", "txt:-"});
    // "# ImageMagick pixel enumeration: ...\n0,0: (R,G,B)  #RRGGBB  name"
    size_t hash = r.out.find('#', r.out.find('\n'));
    if (r.status != 0 || hash == std::string::npos) return -1;
    return std::strtol(r.out.substr(hash + 1, 6).c_str(), nullptr, 16);
}

std::string displayImage() {
    if (!hasDisplay()) return "";
    RunResult r = runProgram({kImport, "-window", "root", "-depth", "8", "rgb:-"});
    return r.status == 0 ? r.out : "";
}

bool waitForDisplayChange(const std::string& before, int timeoutMs) {
    return waitFor(
        [&] {
            std::string now = displayImage();
            return !now.empty() && now != before;
        },
        timeoutMs, 50);
}

bool waitForXWindow(const std::string& pattern, int timeoutMs) {
    if (!hasDisplay()) return false;
    return waitFor(
        [&] {
            return runProgram({kXdotool, "search", "--onlyvisible", "--name", pattern}).status == 0;
        },
        timeoutMs, 50);
}

std::vector<EglWindow> eglWindows() {
    std::vector<EglWindow> windows;
    for (const Call& f : deviceLog("egl.log")) {
        if (f[0] != "window" || f.size() < 4) continue;
        EglWindow w;
        w.pid = std::stol(f[1]);
        w.width = std::stoi(f[2]);
        w.height = std::stoi(f[3]);
        windows.push_back(w);
    }
    return windows;
}

int eglSwapCount(long pid) {
    int swaps = 0;
    for (const Call& f : deviceLog("egl.log"))
        if (f[0] == "swap" && f.size() >= 2 && (pid == 0 || std::stol(f[1]) == pid)) ++swaps;
    return swaps;
}

}  // namespace devsim
