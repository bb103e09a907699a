/*
 * Turns the download tool's log into a WGET_MSG. The start of the log gives the length and file
 * name, the end gives the progress, so rx_get_wget_msg reads just those two parts however long the
 * log has grown. parseWgetLog does the text work without touching files, and whatever isn't found
 * stays zero or empty.
 */
#include "wget_log.h"

#include "file_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal number at line[pos], moving pos past it.
bool readNumber(std::string_view line, size_t& pos, long* value) {
    // Without a digit, pos stays where it was, value becomes 0 and the result is false.
    size_t start = pos;
    long number = 0;
    while (pos < line.size() && isDigit(line[pos]) && pos - start < 12) number = number * 10 + (line[pos++] - '0');
    *value = number;
    return pos > start;
}

void skipBlanks(std::string_view line, size_t& pos) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
}

// "  2560K .......... .......... .......... .......... .......... 50% ...":
// a whole line of dots ends with its percentage and a "%".
bool parseDotLine(std::string_view line, long* doneKB, long* percent) {
    // Both outputs may be written even when the line is then rejected, so the caller must use them
    // only on true.
    size_t pos = 0;
    skipBlanks(line, pos);
    if (!readNumber(line, pos, doneKB) || pos >= line.size() || line[pos++] != 'K') return false;
    for (int group = 0; group < 5; ++group) {
        skipBlanks(line, pos);
        if (line.substr(pos, 10) != "..........") return false;
        pos += 10;
    }
    skipBlanks(line, pos);
    // The "%" is required because a line still being written may end in "5" where "50%" is to
    // come.
    return readNumber(line, pos, percent) && pos < line.size() && line[pos] == '%' && *percent <= 100;
}

// Later lines overwrite earlier ones, so the last whole dot line wins. A tail that starts inside a
// line is skipped up to its first line break: "60K ... 50%", cut from "2560K", would otherwise
// pass as 60 KB.
void parseProgress(std::string_view tail, bool tailIsWhole, WGET_MSG& msg) {
    size_t start = 0;
    if (!tailIsWhole) {
        size_t firstEnd = tail.find_first_of("\r\n");
        start = firstEnd == std::string_view::npos ? tail.size() : firstEnd;
    }
    while (start < tail.size()) {
        size_t end = tail.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = tail.size();
        long doneKB = 0, percent = 0;
        if (parseDotLine(tail.substr(start, end - start), &doneKB, &percent)) {
            msg.doneKB = static_cast<int32_t>(doneKB);
            msg.percent = static_cast<int32_t>(percent);
        }
        start = end + 1;
    }
}

// Reads "' saved [5242880/5242880]" as 5242880 bytes, which gives 5120 KB and 100 percent. An
// "already fully" line names no byte count here, so it gives 100 percent with 0 KB.
void parseFinished(std::string_view tail, WGET_MSG& msg) {
    size_t saved = tail.find("' saved [");
    if (saved != std::string_view::npos) {
        size_t pos = saved + 9;
        long bytes = 0;
        if (readNumber(tail, pos, &bytes)) {
            msg.percent = 100;
            msg.doneKB = static_cast<int32_t>(bytes / 1024);
        }
    }
    if (tail.find("already fully") != std::string_view::npos) {
        msg.percent = 100;
        msg.doneKB = 0;
    }
}

void parseHead(std::string_view head, WGET_MSG& msg) {
    size_t length = head.find("Length: ");
    if (length != std::string_view::npos) {
        size_t pos = length + 8;
        long bytes = 0;
        // A length beyond the field's range is held at INT32_MAX; "unspecified" has no digits and
        // leaves 0.
        if (readNumber(head, pos, &bytes)) msg.length = static_cast<int32_t>(std::min<long>(bytes, INT32_MAX));
    }
    size_t saving = head.find("Saving to");
    if (saving == std::string_view::npos) return;
    size_t pos = saving + 9;
    // Steps over the colon, blank and opening quote before the name.
    for (int skipped = 0; skipped < 4 && pos < head.size() && std::strchr(": `'", head[pos]); ++skipped) ++pos;
    size_t end = pos;
    while (end < head.size() && end - pos < sizeof msg.filename - 1 && !std::strchr(" \t\r\n", head[end])) ++end;
    std::string_view name = head.substr(pos, end - pos);
    // Drops the closing quote and what follows it. A name cut at a blank has lost that quote
    // already and is kept as it is.
    size_t quote = name.rfind('\'');
    if (quote != std::string_view::npos) name = name.substr(0, quote);
    std::memcpy(msg.filename, name.data(), name.size());
    msg.filename[name.size()] = '\0';
}

std::string readPart(int fd, off_t offset, size_t size) {
    std::string bytes(size, '\0');
    ssize_t n = pread(fd, &bytes[0], size, offset);
    // Shrinks to what was really read, so a short file adds no NUL bytes and a failed read gives
    // an empty string.
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

}  // namespace

WGET_MSG parseWgetLog(std::string_view head, std::string_view tail, bool tailIsWhole) {
    WGET_MSG msg;
    std::memset(&msg, 0, sizeof msg);
    parseProgress(tail, tailIsWhole, msg);
    // The closing lines count only when no dot line gave progress, as with a file too small to
    // fill five groups of dots.
    if (msg.percent == 0 && msg.doneKB == 0) parseFinished(tail, msg);
    parseHead(head, msg);
    return msg;
}

WGET_MSG rx_get_wget_msg(const char* path) {
    struct stat info;
    int fd = openRegularFile(path, 0, &info);
    if (fd < 0) return parseWgetLog("", "", true);
    off_t tailStart = info.st_size > static_cast<off_t>(kWgetLogTail) ? info.st_size - kWgetLogTail : 0;
    std::string head = readPart(fd, 0, kWgetLogHead);
    std::string tail = readPart(fd, tailStart, kWgetLogTail);
    // A line break just before the tail means that its first line is complete and can be used.
    bool tailIsWhole = tailStart == 0 || readPart(fd, tailStart - 1, 1) == "\n";
    close(fd);
    return parseWgetLog(head, tail, tailIsWhole);
}
