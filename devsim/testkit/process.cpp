// Running programs from a test: in the foreground with captured output, or
// in the background.
#include "devsim.h"
#include "egl_preload.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace devsim {

namespace {

// The result points into the given strings, so they must outlive it and stay unchanged until exec.
// The closing null is how exec finds the end of the list.
std::vector<char*> argvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// This process's environment with LD_PRELOAD as the device gives it to
// `program` (the GPU window stand-in only for a program that links libEGL).
std::vector<std::string> environmentFor(const std::string& program) {
    const char* current = std::getenv("LD_PRELOAD");
    std::string preload = preloadFor(program, current ? current : "");
    std::vector<std::string> env;
    // The inherited LD_PRELOAD is dropped and the computed one appended, so the variable never
    // appears twice.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) env.emplace_back(*e);
    if (!preload.empty()) env.push_back("LD_PRELOAD=" + preload);
    return env;
}

// Follows the shell's convention: a program killed by SIGKILL, signal 9, gives 137. One that
// itself exits with 137 looks the same.
int statusCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The steady clock keeps deadlines right when the system time is changed.
long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// waitpid with a deadline; the status code, or -2 when it ran out.
int waitWithin(pid_t pid, int timeoutMs) {
    // The state is looked at before the deadline, so a timeout of 0 still notices a program that
    // has already ended.
    long deadline = nowMs() + timeoutMs;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return statusCode(status);
        // Nothing to wait for, for example because the child was already reaped. An interrupted
        // call just goes round again.
        if (r < 0 && errno != EINTR) return -1;
        if (nowMs() >= deadline) return -2;
        usleep(2000);
    }
}

}  // namespace

// Feeds the input and gathers both outputs in a single poll loop, so neither side can block the
// other on a full pipe. The status is -1 when the program could not be started or ran out of time;
// output gathered until then is kept.
RunResult runProgram(const std::vector<std::string>& argv, const std::string& input, int timeoutMs) {
    RunResult result;
    if (argv.empty()) return result;
    int in[2], out[2], err[2];
    // Close-on-exec keeps the spare pipe ends out of the program; otherwise it would hold the
    // write end of its own input and never see it end. The copies dup2 makes lack the flag and
    // survive exec.
    if (pipe2(in, O_CLOEXEC) != 0) return result;
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
    std::vector<char*> args = argvOf(argv);
    // Everything that allocates is prepared before fork, leaving the child only dup2, exec and
    // _exit.
    std::vector<std::string> env = environmentFor(argv[0]);
    std::vector<char*> envp = argvOf(env);
    pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        execvpe(args[0], args.data(), envp.data());
        // The shell's code for a command that cannot be run. _exit leaves the test's buffers and
        // exit handlers, copied by fork, alone.
        _exit(127);
    }
    // The parent must let go of the child's ends, or the reads below would never see the end of
    // the output.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // With a blocking pipe, a large write could hang here while the program itself waits for its
    // output to be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    // A program that stops reading its input must not end the test.
    signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    if (input.empty()) {
        close(in[1]);
        in[1] = -1;
    }
    // One deadline covers both the transfer and the wait for the exit.
    long deadline = nowMs() + scaledMs(timeoutMs);
    int openOutputs = 2;
    char buf[8192];
    // Ends when both outputs are closed and the input is delivered or refused. A background child
    // that inherited an output keeps it open, and the loop running, up to the deadline.
    while (openOutputs > 0 || in[1] >= 0) {
        long left = deadline - nowMs();
        if (left <= 0) break;
        // Finished descriptors are -1 by now, and poll skips negative entries.
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int k = 0; k < 2; ++k) {
            // A hangup can arrive with data still in the pipe, so it leads to a read as well; only
            // a read without data closes the output.
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[k].fd, buf, sizeof buf);
            if (n > 0) {
                (k == 0 ? result.out : result.err).append(buf, static_cast<size_t>(n));
            } else {
                close(fds[k].fd);
                (k == 0 ? out[0] : err[0]) = -1;
                --openOutputs;
            }
        }
        if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = write(in[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            // Closing tells the program its input is complete. A write error, such as a program
            // that closed its input, ends the feeding without failing the run.
            if (n < 0 || written == input.size()) {
                close(in[1]);
                in[1] = -1;
            }
        }
    }
    for (int fd : {out[0], err[0], in[1]})
        if (fd >= 0) close(fd);
    // Only what the loop left over: of 5000 ms with 4200 spent, 800 remain for the exit.
    int left = static_cast<int>(deadline - nowMs());
    int code = waitWithin(pid, left > 0 ? left : 0);
    if (code == -2) {
        kill(pid, SIGKILL);
        // Reaps the killed child so that it does not stay behind as a zombie.
        waitpid(pid, nullptr, 0);
        code = -1;
    }
    result.status = code;
    return result;
}

Process::~Process() {
    if (mPid > 0) stop(SIGKILL);
}

int Process::start(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    return startWith(argv, environmentFor(argv[0]));
}

// Starts like start, but with leak detection switched off for programs built with
// AddressSanitizer. Options already set are kept: "ASAN_OPTIONS=abort_on_error=1" gets
// ":detect_leaks=0" appended.
int Process::startOnDisplay(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<std::string> env = environmentFor(argv[0]);
    auto asan =
        std::find_if(env.begin(), env.end(), [](const std::string& e) { return e.rfind("ASAN_OPTIONS=", 0) == 0; });
    if (asan == env.end()) {
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
    } else {
        *asan += asan->size() > std::strlen("ASAN_OPTIONS=") ? ":detect_leaks=0" : "detect_leaks=0";
    }
    return startWith(argv, env);
}

// Returns 0 once the fork succeeds. A program that cannot be executed shows up only later, as
// status 127. An object still holding a process refuses a second start.
int Process::startWith(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    if (argv.empty() || mPid > 0) return -1;
    static std::atomic<int> serial{0};
    // The pid keeps test processes apart and the serial keeps starts within one apart, so no two
    // share output files.
    std::string base = logDir() + "/process-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    mOutPath = base + ".out";
    mErrPath = base + ".err";
    std::vector<char*> args = argvOf(argv);
    std::vector<char*> envp = argvOf(env);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_RDONLY);
        int o = ::open(mOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(mErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (devnull >= 0) dup2(devnull, 0);
        if (o >= 0) dup2(o, 1);
        if (e >= 0) dup2(e, 2);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    mPid = pid;
    mStatus = -1;
    return 0;
}

bool Process::running() {
    if (mPid <= 0) return false;
    int status = 0;
    // This reaps the ended child, so its status must be stored now; a second waitpid could not
    // fetch it. wait and stop then return the stored value.
    if (waitpid(mPid, &status, WNOHANG) == mPid) {
        mStatus = statusCode(status);
        mPid = -1;
        return false;
    }
    return true;
}

int Process::wait(int timeoutMs) {
    if (mPid <= 0) return mStatus;
    int code = waitWithin(mPid, scaledMs(timeoutMs));
    // On a timeout the process stays held and running, so wait can be called again or stop used.
    if (code == -2) return -1;
    mStatus = code;
    mPid = -1;
    return mStatus;
}

// Gives the process the full timeout to obey the signal, then kills it and waits again. For a
// process already reaped it only returns the stored status, so no signal goes to a pid that may
// have been reused.
int Process::stop(int signal, int timeoutMs) {
    if (mPid <= 0) return mStatus;
    kill(mPid, signal);
    int code = waitWithin(mPid, scaledMs(timeoutMs));
    if (code == -2) {
        kill(mPid, SIGKILL);
        code = waitWithin(mPid, scaledMs(timeoutMs));
    }
    mStatus = code;
    mPid = -1;
    return mStatus;
}

std::string Process::out() const { return readFile(mOutPath); }
std::string Process::err() const { return readFile(mErrPath); }

std::string Process::outTail(size_t bytes) const {
    const std::string all = out();
    return all.size() > bytes ? all.substr(all.size() - bytes) : all;
}

}  // namespace devsim
