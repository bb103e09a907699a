/*
 * Runs the installed player as a separate process and judges it from outside: by its log lines,
 * its status file, the decoder's log and the pixels on the screen. Player::start prepares a
 * working folder, launches the program and returns only when it is ready for keys. After that a
 * test sends keys and polls the logs until the expected effect shows up or the time is over. The
 * process id kept by start ties log lines to the current run and is cleared when the Player object
 * goes.
 */
#include "player_run.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

namespace rvtest {

const char kFolder[] = "/tmp/rv";
const std::string kVideos = ZORVIK_TEST_VIDEOS;

namespace {

const char kInstalled[] = "/usr/zorvik/reelview";
long sPlayerPid = 0;  // the run whose messages count; 0: every run's

// Whether the X input focus is on the player's window ("Main"): keys sent
// before it is are lost to it.
bool playerHasFocus() {
    const devsim::RunResult focus = devsim::runProgram({"xdotool", "getwindowfocus"});
    const devsim::RunResult windows = devsim::runProgram({"xdotool", "search", "--name", "^Main$"});
    if (focus.status != 0 || windows.status != 0 || focus.out.empty()) return false;
    // The newline put before both sides makes an id match only from the start of a line: 123 is
    // not found inside 5123.
    return ("\n" + windows.out).find("\n" + focus.out) != std::string::npos;
}

const std::map<std::string, std::string> kKeyNames = {
    {"A", "space"},   {"B", "Control_L"}, {"X", "Shift_L"},    {"Y", "Alt_L"},    {"MENU", "Escape"},
    {"L", "Tab"},     {"R", "BackSpace"}, {"START", "Return"}, {"SELECT", "105"}, {"UP", "Up"},
    {"DOWN", "Down"}, {"LEFT", "Left"},   {"RIGHT", "Right"},
};

}  // namespace

// Changes this process's environment, which a program started later inherits, so it has to come
// before the player's launch. The flag keeps repeated starts from adding the option again.
void skipLeakCheckOfPlayer() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* asan = getenv("ASAN_OPTIONS");
    // Existing options are kept and joined with a colon: "a=1" becomes "a=1:detect_leaks=0", while
    // an unset or empty variable gives just "detect_leaks=0".
    const std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

// A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
// failure itself.
void putVideo(const std::string& video, const std::string& to) {
    bool ok = false;
    const std::string bytes = devsim::readFile(kVideos + "/" + video, &ok);
    ASSERT_TRUE(ok) << video;
    ASSERT_EQ(devsim::writeFile(to, bytes), 0) << to;
}

// The first field of a record is its kind. The whole record is returned, kind included, so the
// data starts at index 1.
std::vector<devsim::Call> decoderRecords(const std::string& kind) {
    std::vector<devsim::Call> out;
    for (const devsim::Call& r : devsim::deviceLog("vidrunner.log"))
        if (!r.empty() && r[0] == kind) out.push_back(r);
    return out;
}

std::vector<std::string> decoderCommands() {
    std::vector<std::string> lines;
    for (const devsim::Call& r : decoderRecords("command"))
        if (r.size() > 1) lines.push_back(r[1]);
    return lines;
}

int reportedNumber(const char* key) {
    // A missing or half-written file does not parse and gives null, which the cJSON calls below
    // accept, so the answer is -1. A real value of -1 looks the same.
    cJSON* status = cJSON_Parse(devsim::readFile("/tmp/reelview/status").c_str());
    const cJSON* number = cJSON_GetObjectItem(status, key);
    const int value = cJSON_IsNumber(number) ? number->valueint : -1;
    cJSON_Delete(status);
    return value;
}

int reportedPosition() { return reportedNumber("position"); }

std::vector<std::string> playerLog() {
    std::vector<std::string> lines;
    // While a Player has been started, lines of earlier runs are left out by process id; otherwise
    // they could satisfy a wait at once.
    for (const devsim::SyslogRecord& r : devsim::syslogRecords())
        if (r.ident == "reelview" && (sPlayerPid == 0 || r.pid == sPlayerPid)) lines.push_back(r.message);
    return lines;
}

int logCount(const std::string& prefix) {
    int count = 0;
    // Adds 1 for each line that begins with the prefix; text further inside a line does not count.
    for (const std::string& line : playerLog()) count += line.compare(0, prefix.size(), prefix) == 0;
    return count;
}

bool logHas(const std::string& prefix) { return logCount(prefix) > 0; }

bool waitForLog(const std::string& prefix, int timeoutMs) {
    return devsim::waitFor([&] { return logHas(prefix); }, timeoutMs, 50);
}

// Signal 9 gives the player no chance to end normally, so its settings are not saved. A test that
// needs them must make the player quit and call finish first.
Player::~Player() {
    if (mProcess.running()) mProcess.stop(9);
    sPlayerPid = 0;
}

// With keepState the settings file of the run before stays, so a test can see what the player
// takes up again.
void Player::start(bool keepState) {
    ASSERT_EQ(devsim::removePath(kFolder), 0);
    ASSERT_EQ(devsim::makeFolders(kFolder), 0);
    for (const char* file : {"skin", "wqy-microhei.ttf"}) {
        const std::string from = std::string(kInstalled) + "/" + file, to = std::string(kFolder) + "/" + file;
        ASSERT_EQ(symlink(from.c_str(), to.c_str()), 0) << to;
    }
    if (!keepState) devsim::removePath("/mnt/UDISK/player.json");
    // An earlier start may have left this process inside the folder removed above, which is why
    // the steps before this one use absolute paths.
    ASSERT_EQ(chdir(kFolder), 0);
    const std::string visual = devsim::argbVisualId();
    ASSERT_FALSE(visual.empty());
    // SDL reads this when it creates its window. A visual with an alpha channel lets the video
    // show through the player's window; it must be set before the launch.
    setenv("SDL_VIDEO_X11_VISUALID", visual.c_str(), 1);
    skipLeakCheckOfPlayer();
    ASSERT_EQ(mProcess.start({std::string(kInstalled) + "/reelview"}), 0);
    // Set before the first wait for a log line, so that "runWindows " from an older run cannot be
    // taken for this one's.
    sPlayerPid = mProcess.pid();
    ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
    ASSERT_TRUE(waitForLog("runWindows "));
    ASSERT_TRUE(waitForLog("loaddir "));
    // Keys count once the start folder is read (they are dropped before):
    // its rows are drawn then, the focused one's edge in the accent.
    const auto rowsShown = [](const devsim::Screenshot& shot) {
        // Asks for more than 60 of the strip's 240 pixels, so a few stray pixels in the accent
        // colour are not enough.
        return shot.count(devsim::Area{9, 110, 6, 40}, isAccent) > 60;
    };
    ASSERT_TRUE(rowsShown(devsim::shotWhen("reelview_screens/started", rowsShown)));
    ASSERT_TRUE(devsim::waitFor(playerHasFocus, 20000, 50));
}

int Player::finish() { return mProcess.wait(30000); }

void Player::key(const std::string& name) {
    auto found = kKeyNames.find(name);
    ASSERT_NE(found, kKeyNames.end()) << name;
    ASSERT_EQ(devsim::sendXKeys({found->second}), 0);
    // A frame lasts 100 ms: one key a frame, as a hand presses them.
    usleep(250 * 1000);
}

void Player::keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) key(name);
}

// Counts every matching command in the decoder's log, not just those sent after this call. To wait
// for a second identical command, pass 2.
bool Player::waitForCommand(const std::string& line, int times) {
    return devsim::waitFor(
        [&] {
            int seen = 0;
            for (const std::string& sent : decoderCommands()) seen += sent == line;
            return seen >= times;
        },
        20000, 50);
}

bool Player::waitForStart(const std::string& path, int times) {
    return devsim::waitFor(
        [&] {
            int seen = 0;
            // The path is the third field of a start record; shorter records are passed over.
            for (const devsim::Call& r : decoderRecords("start")) seen += r.size() > 2 && r[2] == path;
            return seen >= times;
        },
        20000, 50);
}

// Counts the pixels of area where the composed screen shows the video layer. All three colour
// channels must be less than 8 apart: 100 against 107 counts, 100 against 108 does not. Black
// video pixels are left out, because a black user interface would match them as well.
int videoShownIn(const devsim::ComposedScreen& screen, const std::vector<uint32_t>& layer, const devsim::Area& area) {
    // A layer of any other size gives 0 and is not indexed. The area is not clipped, so it must
    // lie within 1280 by 720.
    if (layer.size() != 1280u * 720u) return 0;
    int shown = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const long composed = screen.shot.rgb(x, y);
            const long video = layer[static_cast<size_t>(y) * 1280 + x];
            if (!isBlack(video) && std::labs(channel(composed, 16) - channel(video, 16)) < 8 &&
                std::labs(channel(composed, 8) - channel(video, 8)) < 8 &&
                std::labs(channel(composed, 0) - channel(video, 0)) < 8)
                ++shown;
        }
    return shown;
}

// Looks at the decoder's layer alone, so it counts picture even where the user interface covers
// it; videoShownIn tells what can be seen.
int pictureIn(const std::vector<uint32_t>& layer, const devsim::Area& area) {
    if (layer.size() != 1280u * 720u) return 0;
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) count += !isBlack(layer[static_cast<size_t>(y) * 1280 + x]);
    return count;
}

}  // namespace rvtest
