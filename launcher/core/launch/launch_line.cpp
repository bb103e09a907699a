/*
 * Builds command lines as text and runs nothing itself. The three builders join fixed commands
 * with values passed through shellQuote; only core goes in unquoted, so it must be a plain word. A
 * netplay role adds its option to the emulator and built-in lines.
 */
#include "launch_line.h"

namespace {

const char kFrontEndFolder[] = "/usr/zorvik/bin/";

}  // namespace

std::string shellQuote(const std::string& value) {
    std::string word = "'";
    for (char c : value) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the word is closed, an escaped quote
            // added and the word reopened: it's becomes 'it'\''s'.
            word += "'\\''";
        } else {
            word += c;
        }
    }
    return word + "'";
}

std::string appLaunchLine(const std::string& launch) {
    size_t slash = launch.rfind('/');
    if (slash == std::string::npos) return "";
    std::string folder = shellQuote(launch.substr(0, slash));
    // The "./" also keeps chmod from reading a name that begins with "-" as an option.
    std::string script = shellQuote("./" + launch.substr(slash + 1));
    return "cd " + folder + "; chmod a+x " + script + "; " + script + " ";
}

std::string emuLaunchLine(const std::string& launch, const std::string& rompath, Netplay netplay,
                          const std::string& host) {
    std::string line = "chmod a+x " + shellQuote(launch) + "; ";
    // The assignment must stand right before the script, with no semicolon between, to reach its
    // environment.
    if (netplay == Netplay::Join) line += "NET_PARAM=" + shellQuote("-C " + host) + " ";
    if (netplay == Netplay::Host) line += "NET_PARAM=-H ";
    return line + shellQuote(launch) + " " + shellQuote(rompath);
}

std::string builtInLaunchLine(const std::string& home, const std::string& core, const std::string& rompath,
                              Netplay netplay, const std::string& host) {
    std::string folder = kFrontEndFolder;
    std::string line = "cd " + folder + "; HOME=" + shellQuote(home) + " " + folder + "retroarch ";
    if (netplay == Netplay::Join) line += "-C " + shellQuote(host) + " ";
    if (netplay == Netplay::Host) line += "-H ";
    return line + "-L " + folder + core + "_libretro.so " + shellQuote(rompath);
}
