#include "decoder_files.h"

#include "record_line.h"

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace vidrunner {

void record(const std::vector<std::string>& fields) {
    const char* dir = std::getenv("DEVSIM_LOG");
    if (!dir || !*dir) return;
    std::string path = std::string(dir) + "/vidrunner.log";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return;
    // One write per line: lines of two decoders never mix.
    std::string line = devsim::formatRecordLine(fields);
    ssize_t written = write(fd, line.data(), line.size());
    (void)written;
    close(fd);
}

}  // namespace vidrunner
