// The shell lines of the launch hand-off. Every outside value (a folder, a
// script or launch path, a ROM path, the home folder, a host address) is one
// single-quoted word, so no character of a file name means anything to the
// shell; fixed words stand as they are. No length limit.
#pragma once

#include <string>

// How a launched game takes part in netplay.
enum class Netplay { None, Host, Join };

// value as one shell word: in single quotes, each ' written as '\''.
std::string shellQuote(const std::string& value);

// An app: cd to the launch path's folder, make the script executable, run
// it. "" when the launch path holds no "/".
std::string appLaunchLine(const std::string& launch);
// A catalogue emulator's launch script with the ROM as its one argument;
// NET_PARAM is "-H" when hosting, "-C <host>" when joining host.
std::string emuLaunchLine(const std::string& launch, const std::string& rompath, Netplay netplay,
                          const std::string& host);
// The retro front end with a core for a built-in system, HOME set to home;
// "-H" when hosting, "-C <host>" when joining.
std::string builtInLaunchLine(const std::string& home, const std::string& core, const std::string& rompath,
                              Netplay netplay, const std::string& host);
