/*
 * Picks values out of the tools' printed text by searching each line for fixed labels. The
 * functions that take a stream read it to its end, so the caller can finish the command
 * afterwards. Icon and name change only when their label turns up, which makes the caller's
 * starting values the defaults. The address helpers return views into the line they were given,
 * valid only as long as that line is.
 */
#include "output_parsers.h"

#include <strings.h>

#include "command_runner.h"
#include "device_address.h"
#include "zorvik_logger.h"

namespace {

// Shortens the view only; no text is copied and the original line keeps its ending.
std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The text after `key` up to the line end, when the line holds `key`.
bool valueAfter(std::string_view line, std::string_view key, std::string& value) {
    // With the key "Name: ", the line "Name: Pad\n" gives "Pad". Without the key, value is left
    // untouched.
    const size_t at = line.find(key);
    if (at == std::string_view::npos) return false;
    value = std::string(withoutLineEnd(line.substr(at + key.size())));
    return true;
}

// "yes" or "no" after `key` sets or clears `flag`; other text leaves it.
void yesNoAfter(std::string_view line, std::string_view key, bool& flag) {
    const size_t at = line.find(key);
    if (at == std::string_view::npos) return;
    const std::string_view answer = line.substr(at + key.size());
    // Only the first letters are compared, so the line end after "yes" does not matter, and an
    // answer shorter than that simply does not match.
    if (answer.compare(0, 3, "yes") == 0)
        flag = true;
    else if (answer.compare(0, 2, "no") == 0)
        flag = false;
}

}  // namespace

// Strips spaces at the front only, then newlines and then carriage returns at the back: "
// Pad\r\n" becomes "Pad", while spaces after the text stay.
std::string trimmedText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return std::string(text);
}

// Works on copies because the result goes back into the same buffer.
void trimstr(char* field, size_t size) {
    const std::string before(field);
    const std::string after = trimmedText(before);
    tprintf("trimstr (%s)->(%s)\n", before.c_str(), after.c_str());
    setDeviceText(field, size, after);
}

bool macAddrName(const char* name) {
    // ([[:xdigit:]]{2}-){5}[[:xdigit:]]{2} anywhere in the name
    const std::string_view text(name);
    // Slides a window of address length along the name: in "Pad AA-BB-CC-DD-EE-FF" it matches at
    // position 4. Adding on the left side instead of subtracting on the right keeps a name shorter
    // than an address from wrapping the unsigned size.
    for (size_t at = 0; at + kDeviceAddressLength <= text.size(); ++at) {
        if (hasAddressForm(text.substr(at, kDeviceAddressLength), '-')) return true;
    }
    return false;
}

std::string_view addressAfter(std::string_view line, std::string_view marker, std::string_view* rest) {
    const size_t at = line.find(marker);
    if (at == std::string_view::npos) return std::string_view();
    // substr stops at the line end, so a cut-off address comes out too short and fails the check
    // below.
    const std::string_view address = line.substr(at + marker.size(), kDeviceAddressLength);
    if (!isDeviceAddress(address)) return std::string_view();
    // rest is set only on success; the caller must not use it after an empty result.
    if (rest != nullptr) *rest = line.substr(at + marker.size() + kDeviceAddressLength);
    return address;
}

// True takes all three flags: connected yes, paired yes and trusted no gives false.
bool checkAddrConn(FILE* stream, const std::string& addr, std::string& icon, std::string& name) {
    bool found = false, connected = false, paired = false, trusted = false;
    std::string line;
    while (readOutputLine(stream, line)) {
        tprintf("checkAddrConn %s , found=%d, addr=%s, icon=%s, name=%s\n", std::string(withoutLineEnd(line)).c_str(),
                found, addr.c_str(), icon.c_str(), name.c_str());
        if (line.find("Device ") != std::string::npos) {
            const std::string_view shown = addressAfter(line, "Device ");
            // Ignores case, so an address given in lower case matches the client's upper-case
            // form.
            if (!shown.empty() && strncasecmp(shown.data(), addr.c_str(), addr.size()) == 0) {
                found = true;
            }
            // A line naming a device is used only for the address match, never searched for
            // values.
            continue;
        }
        // Values printed before the wanted device is seen are ignored.
        if (!found) continue;
        yesNoAfter(line, "Connected: ", connected);
        valueAfter(line, "Icon: ", icon);
        valueAfter(line, "Name: ", name);
        yesNoAfter(line, "Paired: ", paired);
        yesNoAfter(line, "Trusted: ", trusted);
    }
    tprintf("device %s , connected %d, paired %d, trusted %d\n", addr.c_str(), connected, paired, trusted);
    return connected && paired && trusted;
}

// The address and the success text may come on different lines and in either order, but both must
// appear. Here the address has to match in case as well.
bool parseBTConnResult(FILE* stream, const std::string& addr, std::string& icon, std::string& name) {
    bool addressSeen = false, connectionMade = false;
    std::string line;
    while (readOutputLine(stream, line)) {
        tprintf("parseBTConnResult %s %d\n", std::string(withoutLineEnd(line)).c_str(), static_cast<int>(line.size()));
        if (line.find(addr) != std::string::npos) addressSeen = true;
        if (line.find("Connection successful") != std::string::npos) connectionMade = true;
        valueAfter(line, "Icon: ", icon);
        valueAfter(line, "Name: ", name);
    }
    return addressSeen && connectionMade;
}

int parsePingResult(FILE* stream) {
    int received = 0;
    std::string line;
    while (readOutputLine(stream, line)) {
        // For a single ping, "1 sent, 1 received, 0% loss" sets the result to 1, while "0
        // received," leaves it at 0.
        if (line.find("1 received,") != std::string::npos) received = 1;
        tprintf("%s , ping=%d\n", std::string(withoutLineEnd(line)).c_str(), received);
    }
    return received;
}

// "Device AA:BB:CC:DD:EE:FF Pad\n" gives that address and the name "Pad"; the space and newline
// around the name are trimmed.
bool parseDeviceListLine(std::string_view line, device_info_t& record) {
    std::string_view rest;
    const std::string_view address = addressAfter(line, "Device ", &rest);
    if (address.empty()) return false;
    // Cleared only after the address has passed, so a line that is refused leaves the record
    // unchanged.
    record.init();
    setDeviceText(record.addr, trimmedText(address));
    setDeviceText(record.name, trimmedText(rest));
    return true;
}
