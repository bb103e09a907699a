// The decoder's command file: a FIFO, read line by line. The decoder keeps
// it open for reading and writing, so it never sees an end of file between
// writers and no line written while it runs is lost; a writer that opens it
// without blocking while no decoder runs gets ENXIO and drops its line.
#pragma once

#include <string>
#include <vector>

namespace vidrunner {

class CommandFifo {
public:
    CommandFifo() = default;
    CommandFifo(const CommandFifo&) = delete;
    CommandFifo& operator=(const CommandFifo&) = delete;
    ~CommandFifo();

    // Makes the folder and the FIFO (anything else at that path is
    // replaced) and opens it; 0, or -1 with errno set.
    int open(const std::string& path);
    // Waits up to timeoutMs (-1: no limit) for lines, then returns every
    // whole line that has arrived, without line feeds. Returns early, with
    // none, when a signal comes.
    std::vector<std::string> wait(int timeoutMs);

private:
    int mFd = -1;
    std::string mPartial;  // a line whose line feed has not come yet
};

}  // namespace vidrunner
