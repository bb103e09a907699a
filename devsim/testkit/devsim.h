// Test kit of the simulated device: what a test running inside devsim/run
// uses to set the device up and to read what the programs did there.
// Formats of the records: devsim/README.md.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devsim {

// ---- Where things are --------------------------------------------------

// $DEVSIM_LOG: the run's records and canned answers.
std::string logDir();
// $DEVSIM_ARTIFACTS (devsim/run --artifacts), or "" when the run has none.
std::string artifactsDir();
// True inside the simulated device.
bool insideDevice();
// True when this program runs emulated (qemu-user through binfmt): built for
// another machine than the host's. A test of what the emulator cannot do
// skips itself then, saying why.
bool underEmulation();

// ---- Files -------------------------------------------------------------

// Writes `text` to `path` whole (creating parent folders), then sets `mode`.
int writeFile(const std::string& path, const std::string& text, mode_t mode = 0644);
// The file's bytes; "" (and *ok false) when it cannot be read.
std::string readFile(const std::string& path, bool* ok = nullptr);
bool fileExists(const std::string& path);
// Removes a file, a link or a whole folder; 0 also when nothing was there.
int removePath(const std::string& path);
int makeFolders(const std::string& path, mode_t mode = 0755);
// A card of `bytes` mounted at `folder` (a tmpfs, made in the folder's
// place); unmountCard takes it away, leaving the empty folder. 0 or -1.
int mountCard(const std::string& folder, size_t bytes);
int unmountCard(const std::string& folder);

// ---- Waiting -----------------------------------------------------------

// Every wait of the test kit (waitFor and all built on it, runProgram,
// Process::wait and stop, SerialPort::receive) is given in the host's
// milliseconds; an emulated program is that many times slower, and its
// waits are longer by as much, as ctest's timeouts are (the factor:
// ZORVIK_EMULATION_SLOWDOWN in cmake/zorvik_testing.cmake). 1 natively.
int slowdown();
// `ms` of the host in this program's time: ms * slowdown().
int scaledMs(int ms);

// Polls `condition` until it holds or `timeoutMs` (scaled) passed. Timeouts
// are generous on purpose: a loaded machine is slow, a passing test is not.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000, int pollMs = 5);

// ---- Stand-in tools ----------------------------------------------------

// One call of a stand-in tool: its name, then each argument.
using Call = std::vector<std::string>;

// Every call recorded so far, in order.
std::vector<Call> calls();
// The calls of one tool ("amixer", "init.d/hciattach").
std::vector<Call> callsOf(const std::string& tool);
// Forgets the calls recorded so far.
int clearCalls();
// From now on `tool` answers by running `script` (a shell script unless it
// starts with "#!") with the tool's arguments and stdin.
int setCanned(const std::string& tool, const std::string& script);
// Shorthand: `tool` prints `output` and exits with `status`.
int setCannedOutput(const std::string& tool, const std::string& output, int status = 0);
int clearCanned(const std::string& tool);

// ---- Device logs ------------------------------------------------------

// The records of $DEVSIM_LOG/<file> (disp.log, evdev.log, uinput.log,
// fb.log), each a vector of fields.
std::vector<Call> deviceLog(const std::string& file);

// ---- X display (devsim/run --xvfb) ----------------------------------

// True when the run has an X display (DISPLAY is set).
bool hasDisplay();
// Sends each key with xdotool ("Return", "Up", "ctrl+a", "F1"), in order.
int sendXKeys(const std::vector<std::string>& keys, int delayMs = 40);
// Saves the whole display as a PNG: $DEVSIM_ARTIFACTS/<name>.png (or in the
// log folder when the run has no artifacts folder); the path, "" on failure.
std::string screenshot(const std::string& name);
// The display's pixel at x, y as 0xRRGGBB; -1 when it cannot be read.
long displayPixel(int x, int y);
// Waits until a window whose name matches `pattern` (a regular expression,
// as xdotool search takes it) is shown.
bool waitForXWindow(const std::string& pattern, int timeoutMs = 20000);
// The whole display as raw RGB bytes, "" when it cannot be read: what a
// test compares to see that the screen changed.
std::string displayImage();
// Waits until the display shows something other than `before` (a
// displayImage()).
bool waitForDisplayChange(const std::string& before, int timeoutMs = 20000);
// ---- Pictures: screenshots and picture files ----------------------------

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// The relative luminance of a colour and the contrast ratio of two, as the
// web's accessibility guidelines define them (text wants 4.5:1 or more).
double relativeLuminance(const Rgba& c);
double contrastRatio(const Rgba& a, const Rgba& b);

// A picture read whole into memory: a screenshot of the display or any
// picture file ImageMagick reads (a theme's PNG, a BMP a program saved),
// with its alpha; pictures without one are opaque (alpha 255).
class Screenshot {
public:
    // Saves the display as screenshot(name) does and reads it back; not
    // ok() when either step fails.
    static Screenshot take(const std::string& name);
    static Screenshot load(const std::string& path);

    bool ok() const { return !mPixels.empty(); }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::string& path() const { return mPath; }
    // The pixel at x, y; all zero outside the picture.
    Rgba pixel(int x, int y) const;
    // The same as 0xRRGGBB; -1 outside the picture.
    long rgb(int x, int y) const;
    // Pixels of the area (cut to the picture) for which test holds.
    int count(const Area& area, const std::function<bool(const Rgba&)>& test) const;
    // Pixels in which a channel of the two pictures differs by more than
    // tolerance; -1 when either is not loaded or their sizes differ.
    long compare(const Screenshot& other, int tolerance = 0) const;
    // The smallest area holding every pixel of area for which test holds;
    // all zero when none does.
    Area box(const Area& area, const std::function<bool(const Rgba&)>& test) const;
    // The colour most pixels of the area have (opaque; black for none).
    Rgba commonest(const Area& area) const;
    // Of text in the area: the contrast of its ink to what lies behind it,
    // taken as the area's commonest colour; the ink is the pixel of the
    // area that contrasts most with it (a glyph's core, not its soft edge).
    double textContrast(const Area& area) const;

private:
    std::string mPath;
    int mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mPixels;  // RGBA, row after row
};

// Screen tests wait for what they expect to see, never for a fixed time: the
// X server shows a frame a moment after the program drew it, and an emulated
// program's first frame takes seconds. Takes screenshots named `name` until
// `ready(shot)` holds of one, at most `timeoutMs`, and returns that one. When
// it never held the result is not ok(), so that a check of it fails; the last
// picture taken stays on disk under the name, for a look at what showed instead.
[[nodiscard]] Screenshot shotWhen(const std::string& name, const std::function<bool(const Screenshot&)>& ready,
                                  int timeoutMs = 20000);

// ---- GPU window stand-in (programs that link libEGL) ---------------------

// A null native window the stand-in turned into an X window.
struct EglWindow {
    long pid = 0;
    int width = 0, height = 0;
};
std::vector<EglWindow> eglWindows();
// Buffer swaps made so far, by process `pid` or, with 0, by all.
int eglSwapCount(long pid = 0);

// ---- Faults -------------------------------------------------------------

// Makes `request` on a stand-in device ("disp", "fb") fail with `error`
// from now on; error 0 makes it succeed again.
int setDeviceFault(const std::string& device, unsigned long request, int error);

// ---- Display driver "/dev/disp" ----------------------------------------

// One request a program sent to the driver.
struct DispRequest {
    long pid = 0;
    int fd = -1;
    unsigned long request = 0;              // 259 get / 258 set brightness, 72 get / 71 set layer
    unsigned long words[4] = {0, 0, 0, 0};  // the argument block (word 1 of a layer request: an address)
    long result = 0;
    int error = 0;                                    // errno of a failed request
    std::vector<std::vector<unsigned char>> records;  // layer requests: the records after the request
};

std::vector<DispRequest> dispRequests();
// How often "/dev/disp" was opened.
int dispOpenCount();
// The driver's raw backlight level, and setting it as if a program had.
long dispBrightness();
int setDispBrightness(long raw);
// A layer's 184-byte disp_layer_config as the next get returns it, and
// setting it as the driver's state.
std::vector<unsigned char> dispLayer(unsigned long screen, uint32_t channel, uint32_t layer);
int setDispLayer(unsigned long screen, const std::vector<unsigned char>& record);
// Makes `request` fail with `error` from now on (0: succeed again).
inline int setDispFault(unsigned long request, int error) { return setDeviceFault("disp", request, error); }
// Back to the state of a fresh run: boot brightness, no layer set, no
// faults, an empty log, "/dev/disp" present. Tests of one binary share
// one run, so a fixture calls this in SetUp.
int resetDisp();

// ---- Event devices under /dev/input -------------------------------------

// One input event (the kernel's struct input_event without its time).
struct InputEvent {
    uint16_t type = 0;
    uint16_t code = 0;
    int32_t value = 0;
    bool operator==(const InputEvent& o) const { return type == o.type && code == o.code && value == o.value; }
};

struct AbsAxis {
    int code = 0;
    int32_t min = 0, max = 0, fuzz = 0, flat = 0, resolution = 0, value = 0;
};

// What a device tells its readers (EVIOCGNAME, EVIOCGID, EVIOCGBIT ...).
struct EventDeviceSpec {
    std::string name = "devsim input";
    std::string phys, uniq;
    uint16_t bustype = 0x19, vendor = 0x0001, product = 0x0001, version = 0x0100;
    std::vector<int> keys;      // EV_KEY codes
    std::vector<AbsAxis> axes;  // EV_ABS axes with their ranges
    std::vector<int> rels, switches, miscs, leds, props;
    std::vector<int> keysDown;  // keys held when it appears (EVIOCGKEY)
};

// An event device stand-in. create() makes the node appear under /dev/input
// (inotify sees IN_CREATE); every reader that opened it then gets each
// event written, as from a real device; remove() unplugs it (IN_DELETE,
// readers' reads fail with ENODEV). Removed on destruction.
class EventDevice {
public:
    EventDevice() = default;
    EventDevice(const EventDevice&) = delete;
    EventDevice& operator=(const EventDevice&) = delete;
    ~EventDevice() { remove(); }

    // `path` is "/dev/input/eventN" (any name without "/" and ".").
    int create(const std::string& path, const EventDeviceSpec& spec);
    int remove();
    // The readers' reads fail with ENODEV while the node stays: a pad pulled
    // out before the delete event arrives. remove() then deletes the node.
    int failReads();
    // Descriptors that have the device open now.
    int readers() const;
    bool waitForReaders(int count = 1, int timeoutMs = 20000) const;
    // True while a reader holds an exclusive grab (EVIOCGRAB).
    bool grabbed() const;
    // Sends events (each stamped with the current time), whole, to every
    // reader (only to the grabbing one while grabbed). -1 when not created.
    int send(const std::vector<InputEvent>& events);
    // One key change followed by a SYN_REPORT.
    int sendKey(uint16_t code, int32_t value);

private:
    std::string mPath, mInstance;
};

// ---- Virtual devices made through "/dev/uinput" -------------------------

struct UinputDevice {
    long pid = 0;
    int serial = 0;  // the open it was made through
    std::string name, phys;
    uint16_t bustype = 0, vendor = 0, product = 0, version = 0;
    std::map<std::string, std::vector<int>> bits;  // "UI_SET_KEYBIT" -> codes, in call order
    std::map<int, AbsAxis> axes;                   // UI_ABS_SETUP or the legacy record's ranges
    bool created = false, destroyed = false, closed = false;
    std::string eventNode;           // where it appeared ("/dev/input/event20"), once created
    std::vector<Call> setup;         // set-up requests up to and with UI_DEV_CREATE, in order
    std::vector<InputEvent> events;  // events written after UI_DEV_CREATE
};

// Every uinput descriptor opened so far, in order of opening.
std::vector<UinputDevice> uinputDevices();

// ---- Serial ports ------------------------------------------------------

// A pseudo-terminal whose program side stands at `path` ("/dev/ttyS4"): the
// program opens and configures it like the UART; the test writes what the
// far end sends and reads what the program sent.
class SerialPort {
public:
    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort() { remove(); }

    int create(const std::string& path);
    int remove();
    int send(const std::string& bytes);
    // What the program wrote, waiting up to `timeoutMs` for at least one byte.
    std::string receive(int timeoutMs = 1000);
    // The speed the program set (cfsetispeed and tcsetattr), e.g. 19200; 0 if unknown.
    int inputSpeed() const;
    const std::string& ttyName() const { return mTty; }

private:
    std::string mPath, mTty;
    int mMaster = -1;
    int mSlave = -1;  // kept open so the port never hangs up between opens
};

// ---- Framebuffer "/dev/fb0" -------------------------------------------

// The device's own screen; setFramebufferGeometry gives it another one.
constexpr int kFramebufferWidth = 1280, kFramebufferHeight = 720;

// The pixel (0xAARRGGBB) at x, y of the page shown now (after the last pan).
uint32_t framebufferPixel(int x, int y);
// The pans programs made: {xoffset, yoffset}, in order.
std::vector<std::pair<int, int>> framebufferPans();
// From now on the framebuffer has `width` x `height` visible 32-bit pixels
// and `pages` pages (a portrait screen, or less memory than the device's):
// the node is laid out anew at that size, black, panned to the first page.
int setFramebufferGeometry(int width, int height, int pages);
// Back to a fresh run's framebuffer: the device's geometry, black, no
// faults, an empty log, "/dev/fb0" present.
int resetFramebuffer();

// ---- Video layer and the composed screen -------------------------------

// The display engine's video layer below the UI layer: the frame store the
// decoder stand-in `vidrunner` draws its pictures into (1280 x 720, black
// where no picture is shown).
// The layer's pixels as 0xRRGGBB, row after row; empty when unreadable.
std::vector<uint32_t> videoLayer();
// One pixel as 0xRRGGBB; -1 outside the layer or when it cannot be read.
long videoLayerPixel(int x, int y);
// Black again, as at the start of a run.
int clearVideoLayer();
// Puts 1280 x 720 pixels (0xRRGGBB, row after row) on the layer, as a
// decoder would; -1 for another number of pixels.
int setVideoLayer(const std::vector<uint32_t>& pixels);
// From now on killall ends the processes it names (SIGTERM to those whose
// name is exactly the argument), as on the device; each call is still
// recorded. The decoder's tests need it to end `vidrunner`.
int setKillallEndsProcesses();

// The screen as the console shows it.
struct ComposedScreen {
    Screenshot shot;          // the PNG saved, read back; not ok() when it could not be composed
    int windowDepth = 0;      // 32: the window was read with its alpha
    bool pixelAlpha = false;  // the UI layer blends by its pixels' alpha
};
// Composes the screen as the display engine does: the video layer, and over
// it the UI layer, which is the X window whose name matches `windowPattern`
// (a POSIX extended regular expression; SDL's window of the programs is
// "Main") read from X with its alpha. The UI layer's record in the display
// driver (channel 1, layer 0, as the programs set it through "/dev/disp")
// decides the blend: alpha mode 0 per pixel (what `disp2_ui_transparent(1)`
// sets), 1 by the global alpha (a fresh device: 255, the UI hides the
// video), 2 both; a disabled layer shows the video alone. A window of depth
// 24 is opaque, so the program's window needs a 32-bit visual: start it
// with SDL_VIDEO_X11_VISUALID set to argbVisualId(). Saved as screenshot(name)
// saves (a PNG in the artifacts folder).
ComposedScreen composedScreenshot(const std::string& name, const std::string& windowPattern = "^Main$");
// As shotWhen: composes until `ready` holds of one, at most timeoutMs; that
// one, or one whose shot is not ok() when it never held.
[[nodiscard]] ComposedScreen composedShotWhen(const std::string& name,
                                              const std::function<bool(const ComposedScreen&)>& ready,
                                              const std::string& windowPattern = "^Main$", int timeoutMs = 20000);
// A 32-bit TrueColor visual of the X display (Xvfb offers them at depth 24
// with its Composite extension, on by default), as "0x4ef"; "" when none.
std::string argbVisualId();

// ---- Syslog ------------------------------------------------------------

struct SyslogRecord {
    std::string facility;  // "user", "daemon", "local0" ...
    std::string priority;  // "debug", "info", "err" ...
    long pid = 0;
    std::string ident;    // the identity, usually the program's name
    std::string message;  // exactly as logged, line ends included
};

std::vector<SyslogRecord> syslogRecords();
// Waits for a record whose message is exactly `message`; copies it to
// *found when given.
bool waitForSyslog(const std::string& message, SyslogRecord* found = nullptr, int timeoutMs = 20000);

// ---- Running programs --------------------------------------------------

struct RunResult {
    int status = -1;  // exit status, 128 + signal, -1 when it could not start or timed out
    std::string out;
    std::string err;
};

// Runs `argv` (no shell) with `input` on its stdin and waits for it.
RunResult runProgram(const std::vector<std::string>& argv, const std::string& input = "", int timeoutMs = 60000);

// A program running in the background (a daemon under test). Its output
// goes to files in the log folder; stop() ends it.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    int start(const std::vector<std::string>& argv);
    // As start, for a program that opens the display: the X and GL libraries
    // keep a few buffers until exit, which in a sanitizer build would make
    // its leak report its status, so its leak check is off (the test's stays).
    int startOnDisplay(const std::vector<std::string>& argv);
    pid_t pid() const { return mPid; }
    bool running();
    // Sends `signal` and waits (SIGKILL after timeoutMs); the status as
    // RunResult::status. An SDL program takes SIGTERM for a quit request,
    // which the toolkit's loop ignores: stop it with SIGKILL or its own end.
    int stop(int signal = 15, int timeoutMs = 20000);
    // Waits for the program to end by itself; -1 on timeout.
    int wait(int timeoutMs = 20000);
    std::string out() const;
    std::string err() const;
    // The last `bytes` of out(): what a program was doing when a wait ran out.
    std::string outTail(size_t bytes = 4000) const;

private:
    int startWith(const std::vector<std::string>& argv, const std::vector<std::string>& env);

    pid_t mPid = -1;
    int mStatus = -1;
    std::string mOutPath;
    std::string mErrPath;
};

}  // namespace devsim
