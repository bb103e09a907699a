/*
 * Builds the status and info reports as one-line JSON objects and puts each in place with a
 * rename. The text functions only format; a caller passes their result on to be written.
 */
#include "reports.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace vidrunner {

namespace {

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

std::string statusText(const Status& s) {
    std::string text = "{\"status\": " + jsonString(s.state) + ", \"duration\": " + std::to_string(s.durationMs) +
                       ", \"position\": " + std::to_string(s.positionMs) + ", \"volume\": " + std::to_string(s.volume) +
                       ", \"audiotrack\": " + std::to_string(s.audioTrack);
    if (!s.error.empty()) text += ", \"error\": " + jsonString(s.error);
    return text + "}\n";
}

std::string infoText(const Info& i) {
    return "{\"width\": " + std::to_string(i.width) + ", \"height\": " + std::to_string(i.height) +
           ", \"audiostreamcount\": " + std::to_string(i.audioStreams) + "}\n";
}

int replaceReport(const std::string& path, const std::string& text) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For /tmp/reelview/status this is /tmp/reelview/.status.tmp. It shares the folder because a
    // rename cannot cross file systems.
    std::string temporary = folder + "/." + name + ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close() is tested first so that it runs even after a short write. On failure the earlier
    // report stays as it was.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return -1;
    }
    return 0;
}

}  // namespace vidrunner
