/*
 * Downloads an icon in two stages: into a fresh temporary folder first, then onto the card.
 * fetchHallIcon checks the name and path before any network use, runs wget under a time and size
 * watch, and has the picture decoded before place() copies it. The card is reached folder by
 * folder through open descriptors, and the file is created only if nothing has that name. The
 * temporary file and folder are removed whatever the result.
 */
#include "hall_icon_fetch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "hall_announcement.h"
#include "log_text.h"
#include "tool_runner.h"
#include "zorvik_logger.h"

namespace {

// Only the text is lowered, so end must be given in lower case.
bool endsWithNoCase(const std::string& text, const char* end) {
    const size_t length = strlen(end);
    if (text.size() < length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (tolower(static_cast<unsigned char>(text[text.size() - length + i])) != end[i]) return false;
    }
    return true;
}

// Runs wget into `file`; true when it ended well within the bounds.
bool download(const std::string& url, const std::string& file) {
    const char* const argv[] = {"wget", "-q", "-T", "5", "-t", "1", "-O", file.c_str(), url.c_str(), nullptr};
    tool_runner::Child child;
    const unsigned streams = tool_runner::kInputFromNull | tool_runner::kOutputToNull | tool_runner::kErrorsToo;
    if (tool_runner::start(argv[0], argv, streams, child) != 0) return false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kIconFetchLimitMs);
    while (true) {
        const int status = tool_runner::waitUpTo(child.pid, 100);
        // A child that ended by a signal or with a non-zero exit code counts as a failed download.
        if (status != tool_runner::kStillRunning) return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        struct stat st;
        // The size is looked at about every 100 ms while wget still writes, so an endless reply is
        // stopped early. The file may not exist yet, in which case only the time limit applies.
        const bool tooBig = stat(file.c_str(), &st) == 0 && st.st_size > kMaxIconBytes;
        if (tooBig || std::chrono::steady_clock::now() >= limit) {
            tprintf("icon download %s stopped: %s\n", logSafeText(url).c_str(), tooBig ? "too big" : "too slow");
            kill(child.pid, SIGKILL);
            // The killed child still has to be collected, or it would remain as a zombie process.
            tool_runner::waitFor(child.pid);
            return false;
        }
    }
}

// The folder of a path below the card, opened without following a link
// and made where it is missing: -1 when any part of it is no folder of the card.
int openCardFolder(const std::string& relativeFolder) {
    int fd = open(kCardRoot, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    // Each turn goes one folder deeper: "a/b" makes and opens a below the card, then b below a.
    // The path must already be free of "..", because O_NOFOLLOW refuses links but not a step
    // upwards.
    while (fd >= 0 && start < relativeFolder.size()) {
        size_t slash = relativeFolder.find('/', start);
        if (slash == std::string::npos) slash = relativeFolder.size();
        const std::string part = relativeFolder.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        // A folder that already exists is fine. EEXIST is also set for a plain file or a link of
        // that name, which the open below then refuses.
        if (mkdirat(fd, part.c_str(), 0755) != 0 && errno != EEXIST) {
            close(fd);
            return -1;
        }
        const int next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    return fd;
}

bool copyAll(int from, int to) {
    char buffer[64 * 1024];
    ssize_t got;
    while ((got = read(from, buffer, sizeof buffer)) > 0) {
        // write() may take fewer bytes than asked, so the rest of the buffer is offered again.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
            if (put <= 0) return false;
            done += put;
        }
    }
    // got is 0 at the end of the file and negative after a read error. The fsync makes a late
    // write error count as a failure too.
    return got == 0 && fsync(to) == 0;
}

// Places the checked picture at the local path, never over what is there.
IconFetch place(const std::string& picture, const std::string& relativePath) {
    const size_t slash = relativePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : relativePath.substr(0, slash);
    const std::string name = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
    const int folderFd = openCardFolder(folder);
    if (folderFd < 0) return IconFetch::Refused;
    const int from = open(picture.c_str(), O_RDONLY | O_CLOEXEC);
    // O_EXCL makes the test for an existing file and its creation one step, so a file that
    // appeared since the earlier lstat is not overwritten.
    const int to = openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // errno must be read before another call can change it.
    IconFetch result = to < 0 && errno == EEXIST ? IconFetch::AlreadyThere : IconFetch::Failed;
    if (from >= 0 && to >= 0) {
        result = copyAll(from, to) ? IconFetch::Fetched : IconFetch::Failed;
        // O_EXCL means this call created the file, so only its own partial copy is removed. Left
        // there, it would make later fetches answer AlreadyThere.
        if (result == IconFetch::Failed) unlinkat(folderFd, name.c_str(), 0);
    }
    if (from >= 0) close(from);
    if (to >= 0) close(to);
    close(folderFd);
    return result;
}

}  // namespace

bool isHallImageName(const std::string& path) {
    return endsWithNoCase(path, ".png") || endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg") ||
           endsWithNoCase(path, ".bmp");
}

IconFetch fetchHallIcon(const std::string& url, const std::string& localPath, HallPictureCheck& check) {
    const size_t rootLength = strlen(kCardRoot);
    if (!isHallImageName(localPath) || localPath.compare(0, rootLength, kCardRoot) != 0 ||
        !isCardRelativePath(localPath.substr(rootLength))) {
        return IconFetch::Refused;
    }
    struct stat st;
    // lstat also finds a link whose target is missing, which counts as being there.
    if (lstat(localPath.c_str(), &st) == 0) return IconFetch::AlreadyThere;
    char folder[] = "/tmp/hallicon.XXXXXX";
    if (!mkdtemp(folder)) return IconFetch::Failed;
    const std::string picture = std::string(folder) + "/icon";
    IconFetch result = IconFetch::Failed;
    // The size is checked again because a quick download can finish between two looks. Decoding
    // comes last, so the picture check never gets an empty or oversized file.
    if (download(url, picture) && stat(picture.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        st.st_size <= kMaxIconBytes && check.decodes(picture)) {
        result = place(picture, localPath.substr(rootLength));
    }
    // The file goes first because rmdir removes only an empty folder.
    unlink(picture.c_str());
    rmdir(folder);
    tprintf("download %s to %s: %d\n", logSafeText(url).c_str(), logSafeText(localPath).c_str(),
            static_cast<int>(result));
    return result;
}
