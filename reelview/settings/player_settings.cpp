/*
 * Keeps the player's settings in globals and moves them to and from a JSON file. Loading sets
 * defaults for three of them, then lets the parsed file override a value only where it passes its
 * check, so one bad key does not spoil the others. Saving goes the other way: the globals become
 * text first, and the file is touched only when that text is complete. The globals have no lock
 * here.
 */
#include "player_settings.h"

#include "atomic_file.h"
#include "json_file.h"
#include "zorvik_logger.h"

#include <cjson/cJSON.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

PLAYER_ASPECT_RATIO gPlayerAspectRatio = RATIO_DEFAULT;
PLAYER_ROTATION gPlayerRotation = VIDEO_ROTATE_DEGREE_0;
PLAYER_SPEED gPlayerSpeed = VIDEO_SPEED_1;
int gAudioTrack = 0;
std::string gSavedDir;

namespace {

// The closing slash matters: "/mntx/SDCARD" differs at the fifth character and is refused. sizeof
// counts the end zero too, hence the - 1 where five characters are compared.
constexpr char kRootPrefix[] = "/mnt/";

// The number under key when it lies in [low, high].
bool numberIn(const cJSON* json, const char* key, int low, int high, int& value) {
    // cJSON finds keys without regard to case, so "RATIO" works as well. A missing key gives null,
    // which cJSON_IsNumber answers with false. valueint drops the fraction, so 2.9 is checked and
    // taken as 2.
    const cJSON* item = cJSON_GetObjectItem(json, key);
    if (!cJSON_IsNumber(item) || item->valueint < low || item->valueint > high) return false;
    value = item->valueint;
    return true;
}

void takeSettings(const cJSON* json) {
    int value = 0;
    if (numberIn(json, "ratio", RATIO_DEFAULT, RATIO16_9, value)) gPlayerAspectRatio = PLAYER_ASPECT_RATIO(value);
    if (numberIn(json, "rotation", VIDEO_ROTATE_DEGREE_0, VIDEO_ROTATE_DEGREE_270, value))
        gPlayerRotation = PLAYER_ROTATION(value);
    // The bounds look reversed but are not: fast forward 16 is 0 and fast backward 16 is 8, with
    // normal speed at 4.
    if (numberIn(json, "speed", VIDEO_SPEED_FAST_FORWARD_16, VIDEO_SPEED_FAST_BACKWARD_16, value))
        gPlayerSpeed = PLAYER_SPEED(value);
    const cJSON* dir = cJSON_GetObjectItem(json, "dir");
    if (cJSON_IsString(dir)) {
        if (usableSavedDir(dir->valuestring)) {
            gSavedDir = dir->valuestring;
        } else {
            tprintf("saved dir %s not used\n", dir->valuestring);
        }
    }
    const cJSON* track = cJSON_GetObjectItem(json, "audiotrack");
    // No range applies to the track: -1 is taken as it is, and playerConfigText later leaves out
    // values of 0 or less.
    if (cJSON_IsNumber(track)) gAudioTrack = track->valueint;
}

}  // namespace

bool usableSavedDir(const std::string& path) {
    if (path.compare(0, sizeof kRootPrefix - 1, kRootPrefix) != 0) return false;
    // Checks the path piece by piece: "/mnt/./SDCARD" gives "", "mnt", then ".", which refuses it.
    // Empty pieces from a leading, double or closing slash pass. A name such as "..a" passes too,
    // as only whole pieces are compared.
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int loadPlayerConfig() {
    gPlayerAspectRatio = RATIO_DEFAULT;
    gPlayerRotation = VIDEO_ROTATE_DEGREE_0;
    gPlayerSpeed = VIDEO_SPEED_1;
    cJSON* json = readJsonFile(kVideoPlayerSettingsFile);
    if (!json) return -1;
    takeSettings(json);
    cJSON_Delete(json);
    return 0;
}

std::string playerConfigText() {
    cJSON* json = cJSON_CreateObject();
    // The chain stops at the first add that fails, so a half-filled object is never printed. An
    // empty folder or a track of 0 or less counts as done without adding its key.
    bool made = json && cJSON_AddNumberToObject(json, "ratio", gPlayerAspectRatio) &&
                cJSON_AddNumberToObject(json, "rotation", gPlayerRotation) &&
                cJSON_AddNumberToObject(json, "speed", gPlayerSpeed) &&
                (gSavedDir.empty() || cJSON_AddStringToObject(json, "dir", gSavedDir.c_str())) &&
                (gAudioTrack <= 0 || cJSON_AddNumberToObject(json, "audiotrack", gAudioTrack));
    char* printed = made ? cJSON_Print(json) : nullptr;
    std::string text = printed ? printed : "";
    cJSON_free(printed);
    cJSON_Delete(json);
    return text;
}

int savePlayerConfig() {
    std::string text = playerConfigText();
    int rc = text.empty() ? -1 : replaceFileContent(kVideoPlayerSettingsFile, text.data(), text.size(), 0755);
    // Taken at once, because the log call below may change errno. It is used only when the
    // replacement itself failed, not when there was no text.
    int error = errno;
    tprintf("savePlayerConfig %s %d\n", kVideoPlayerSettingsFile, rc);
    if (rc != 0) {
        tprintf("savePlayerConfig failed, %s kept: %s\n", kVideoPlayerSettingsFile,
                text.empty() ? "the settings could not be put into text" : strerror(error));
        return -1;
    }
    sync();
    return 0;
}
