// Device log lines: one JSON array of strings per event, appended with one
// write so that lines of several processes never mix.
#include "preload.h"
#include "record_line.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace devsim::preload {

const std::string& logDir() {
    static const std::string dir = [] {
        const char* d = std::getenv("DEVSIM_LOG");
        return std::string(d && *d ? d : "/run/devsim/log");
    }();
    return dir;
}

void appendRecord(const char* file, const std::vector<std::string>& fields) {
    std::string line = formatRecordLine(fields);
    std::string path = logDir() + "/" + file;
    int fd = real().open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    if (real().write(fd, line.data(), line.size()) < 0) {
        // Nothing to do: a record that cannot be written is lost, the call goes on.
    }
    real().close(fd);
}

std::string pidText() { return std::to_string(getpid()); }

int openNode(const char* path, int flags) {
    return real().open(path, flags & ~(O_CREAT | O_TRUNC | O_EXCL | O_TMPFILE));
}

int openTracked(const char* node, int flags, Kind kind) {
    int fd = openNode(node, flags);
    if (fd < 0) return fd;
    Tracked t;
    t.kind = kind;
    t.serial = nextSerial();
    track(fd, t);
    return fd;
}

std::string readAll(int fd) {
    std::string text;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    ssize_t n;
    while ((n = real().read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    return text;
}

std::string readWhole(const std::string& path) {
    int fd = real().open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    std::string text = readAll(fd);
    real().close(fd);
    return text;
}

}  // namespace devsim::preload

namespace devsim::preload {

int faultFor(const char* device, unsigned long request) {
    std::istringstream in(readWhole(logDir() + "/faults/" + device));
    unsigned long req;
    int err;
    while (in >> req >> err)
        if (req == request) return err;
    return 0;
}

}  // namespace devsim::preload
