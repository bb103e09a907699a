// The installed player run as a user runs it, in the simulated device on an
// X display with a 32-bit visual: its folder laid out in /tmp/rv with the
// installed skin and font, videos under /mnt, keys sent with xdotool, its
// log, the decoder stand-in's record and the composed screen read back.
#pragma once

#include "devsim.h"

#include <string>
#include <vector>

namespace rvtest {

extern const char kFolder[];  // the player's working folder
extern const std::string kVideos;

// The player started from now on runs without the leak check: SDL's D-Bus
// and the GL driver keep what they allocate past the end (the toolkit's and
// the switcher's programs under X run so too); memory errors still count.
void skipLeakCheckOfPlayer();

// Copies a test video (relative to the test videos folder) to `to`.
void putVideo(const std::string& video, const std::string& to);

// The decoder stand-in's records of one kind ("start", "command" ...).
std::vector<devsim::Call> decoderRecords(const std::string& kind);
// The command lines it was sent so far.
std::vector<std::string> decoderCommands();
// A number of the decoder's last status ("position", "audiotrack"), -1
// when there is none.
int reportedNumber(const char* key);
int reportedPosition();

// The syslog messages of the player started last (of every run before
// the first start).
std::vector<std::string> playerLog();
bool logHas(const std::string& prefix);
// Messages so far that begin with prefix.
int logCount(const std::string& prefix);
bool waitForLog(const std::string& prefix, int timeoutMs = 20000);

class Player {
public:
    ~Player();
    // Lays the folder out afresh (player.json and "./lang" gone unless
    // keepState) and starts the installed player there.
    void start(bool keepState = false);
    // Waits for its end; the exit status.
    int finish();
    bool running() { return mProcess.running(); }

    // Keys by their player names: A B X Y MENU L R START SELECT UP DOWN
    // LEFT RIGHT; each pressed and released.
    void key(const std::string& name);
    void keys(const std::vector<std::string>& names);
    // Waits until the decoder was sent `line` (`times` times in all).
    bool waitForCommand(const std::string& line, int times = 1);
    // Waits for the decoder's start for `path` (`times` in all).
    bool waitForStart(const std::string& path, int times = 1);
    int starts() { return static_cast<int>(decoderRecords("start").size()); }

private:
    devsim::Process mProcess;
};

// 0xRRGGBB colours: the test videos' pictures are bright and coloured, the
// layer is black where no picture is.
inline int channel(long rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
inline bool isBlack(long rgb) { return channel(rgb, 16) < 16 && channel(rgb, 8) < 16 && channel(rgb, 0) < 16; }
// The theme's accent: the focused row's edge, the notice's focused button.
inline bool isAccent(const devsim::Rgba& p) { return p.g > 0xC0 && p.r < 0x80 && p.b > 0x60 && p.b < 0xE0; }

// Pixels of `area` in which the composed screen shows the video layer's
// pixel (the UI layer transparent there).
int videoShownIn(const devsim::ComposedScreen& screen, const std::vector<uint32_t>& layer, const devsim::Area& area);
// Pixels of `area` in which the video layer holds a picture (not black).
int pictureIn(const std::vector<uint32_t>& layer, const devsim::Area& area);

}  // namespace rvtest
