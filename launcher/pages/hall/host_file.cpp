/*
 * Writes the announcement of a hosted game as JSON. createHostFile first settles what can fail,
 * the ROM's place on the card and the address that wlan0Address reads from the ip tool, and only
 * then builds the object, so either failure leaves the previous file untouched.
 */
#include "host_file.h"

#include <sys/wait.h>

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "atomic_file.h"
#include "hall_announcement.h"
#include "launch_handoff.h"
#include "tool_runner.h"
#include "zorvik_logger.h"

namespace {

// The address of the last "inet a.b.c.d/n" line, "" when there is none.
std::string wlan0Address() {
    const char* const argv[] = {"ip", "addr", "show", "wlan0", nullptr};
    tool_runner::Reader reader;
    if (tool_runner::startReading(argv, reader, tool_runner::kInputFromNull) != 0) return "";
    std::string address;
    char line[256];
    while (fgets(line, sizeof line, reader.output)) {
        const char* inet = strstr(line, "inet ");
        const char* slash = inet ? strchr(inet, '/') : nullptr;
        if (slash) address.assign(inet + 5, slash);
    }
    // The output is read to its end before the wait, so the child cannot block on a full pipe
    // while this side waits for it.
    fclose(reader.output);
    const int status = tool_runner::waitFor(reader.pid);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    return isDottedIPv4(address) ? address : "";
}

// The path below the card root, or null when it lies elsewhere.
const char* belowCard(const std::string& path) {
    const size_t root = strlen(kCardRoot);
    return path.compare(0, root, kCardRoot) == 0 ? path.c_str() + root : nullptr;
}

}  // namespace

int createHostFile(const char* label, const char* rompath, const char* iconpath, int gametype, const char* gamelabel) {
    const std::string rom = rompath ? rompath : "";
    // Points into rom, as iconBelow does into icon, so both strings must stay unchanged until the
    // JSON has copied them. A null rompath became "" and fails here.
    const char* romBelow = belowCard(rom);
    if (!romBelow) {
        tprintf("host file not written: the rom is not on the card\n");
        return -1;
    }
    const std::string address = wlan0Address();
    if (address.empty()) {
        tprintf("host file not written: wlan0 has no address\n");
        return -1;
    }
    const std::string icon = iconpath && iconpath[0] ? iconpath : makeThumbPath(rom, kDefaultThumb);
    const char* iconBelow = belowCard(icon);
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "label", label ? label : "");
    cJSON_AddStringToObject(object, "iconpath", iconBelow ? iconBelow : "");
    cJSON_AddStringToObject(object, "rompath", romBelow);
    cJSON_AddStringToObject(object, "hostip", address.c_str());
    cJSON_AddNumberToObject(object, "gametype", gametype);
    cJSON_AddStringToObject(object, "gamelabel", gamelabel ? gamelabel : "");
    // The text is an allocation of its own, so the object can go before the file is written; a
    // null text ends as -1.
    char* text = cJSON_PrintUnformatted(object);
    cJSON_Delete(object);
    const int result = text ? replaceFileContent(kHostFile, text, strlen(text), 0644) : -1;
    cJSON_free(text);
    return result == 0 ? 0 : -1;
}
