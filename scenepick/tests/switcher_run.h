// The installed switcher run as a user runs it, in the simulated device on
// an X display: its folder laid out in /tmp/fn with the installed skin,
// click and font, keys sent with xdotool, output and files read back.
#pragma once

#include "devsim.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fntest {

extern const char kFolder[];     // the program's working folder
extern const char kAudioFile[];  // SDL's disk audio driver writes the mix here
extern const char kScene[];      // the system's scene folder
extern const char kSwitch[];     // the function switch's value file
extern const char kMotor[];      // the vibration motor's value file

// The names in `folder`, sorted ("." and ".." left out).
std::vector<std::string> folderEntries(const std::string& folder);

// The motor's value file turned into a FIFO: every write made to it, in
// order; the plain file comes back on destruction.
class MotorTap {
public:
    MotorTap();
    ~MotorTap();
    MotorTap(const MotorTap&) = delete;
    MotorTap& operator=(const MotorTap&) = delete;
    // What was written since the last call.
    std::string written();

private:
    int mFd = -1;
};

// A fresh folder with this scripts.json and these scripts (name -> text,
// mode 0755); the scene folder emptied.
void layOut(const std::string& scriptsJson, const std::map<std::string, std::string>& scripts);

// Top of list row i (0 to 3) on the screen.
constexpr int rowTop(int i) { return 276 + 98 * i; }

// 0xRRGGBB colour tests for the probes on screen.
bool isAccent(long rgb);     // the mint-green accent (focus edge, ticked box)
bool isFocusFill(long rgb);  // the focused row's soft green
bool isPlainRow(long rgb);   // an unfocused row or the background: grey-blue
bool isWhite(long rgb);      // the switch's knob, the texts
int lightness(long rgb);     // the three channels summed

class Switcher {
public:
    ~Switcher();
    // Starts the installed program in kFolder, with SDL's disk audio and
    // `environment` changed on top ("" unsets a variable); waits for its
    // window and its first drawing when `listShown`.
    void start(bool listShown = true, const std::map<std::string, std::string>& environment = {});
    // Waits for the program to end by itself; its exit status.
    int finish();

    std::string out() const { return mProcess.out(); }
    std::string err() const { return mProcess.err(); }
    // How often `text` appears in the output so far.
    int count(const std::string& text) const;
    // Presentations of the list so far (each draws its first row).
    int draws() const { return count("i=0, startpos="); }
    // Waits until `text` has appeared `times` times in the output.
    bool waitFor(const std::string& text, int times = 1) const;

    // Waits until the output has stopped growing: the drawing under way is done.
    void waitQuiet() const;
    // Waits for a presentation after the `drawsBefore`th, drawn whole.
    bool waitRedraw(int drawsBefore) const;

    // A key pressed and released (xdotool key names), then the whole
    // redraw it causes waited for when `redraws`.
    void key(const std::string& name, bool redraws = true);
    // Saves the screen to the artifacts folder once it shows what `shown`
    // (reading the display) expects: the X server shows a frame a moment
    // after the program presented it, seconds later under emulation.
    void shot(const std::string& name, const std::function<bool()>& shown) const;

private:
    devsim::Process mProcess;
};

}  // namespace fntest
