// The decoder client's host on the device: the decoder program found on the
// search path and started from an argument vector (no shell sees the path),
// killall with the program's name, the command file written directly.
#include "decoder_files.h"
#include "decoder_host.h"
#include "process_scan.h"
#include "tool_runner.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

class SystemDecoderHost : public DecoderHost {
public:
    // As the toolkit's check_process_exist: the program path alone counts.
    bool decoderRunning() override {
        return process_scan::findProcess(0, [](const std::string& program) {
                   return process_scan::findWordEnd(program, kDecoderProgram) >= 0;
               }) > 0;
    }

    void endDecoders() override {
        const char* const argv[] = {"killall", kDecoderProgram, nullptr};
        tool_runner::run(argv);
    }

    int startDecoder(const std::string& path) override {
        const char* const argv[] = {kDecoderProgram, path.c_str(), nullptr};
        // The decoder inherits the standard streams and no other descriptor.
        tool_runner::Child child;
        if (tool_runner::start(kDecoderProgram, argv, tool_runner::kOnlyStandardStreams, child) != 0) return -1;
        // Nobody waits for the decoder; this thread reaps it when it ends.
        int pid = child.pid;
        std::thread([pid] { tool_runner::waitFor(pid); }).detach();
        return pid;
    }

    int writeCommand(const std::string& line) override {
        // Without blocking: a FIFO nobody reads fails at once (ENXIO)
        // instead of freezing the caller. Created when missing and emptied
        // otherwise, for a decoder that reads a plain file.
        int fd = open(kDecoderCommandFile, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_CREAT | O_TRUNC, 0666);
        if (fd < 0) return -1;
        std::string text = line + "\n";
        ssize_t written = write(fd, text.data(), text.size());
        int error = errno;
        close(fd);
        if (written == static_cast<ssize_t>(text.size())) return 0;
        errno = written < 0 ? error : EAGAIN;
        return -1;
    }

    bool readReport(const char* path, char* buffer, size_t size) override {
        int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        size_t length = 0;
        while (length + 1 < size) {
            ssize_t n = read(fd, buffer + length, size - 1 - length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            length += static_cast<size_t>(n);
        }
        buffer[length] = '\0';
        close(fd);
        return true;
    }

    void removeReport(const char* path) override { unlink(path); }

    void sleepMs(int ms) override {
        timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {}
    }
};

}  // namespace

DecoderHost& systemDecoderHost() {
    static SystemDecoderHost host;
    return host;
}
