#include "tree_setup.h"

#include "video_layer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devsim {

namespace {

const char kStandins[] = "/run/devsim/standins";  // devsim/standins, bound by devsim/run
const char kToolLinks[] = "/run/devsim/bin";      // first on PATH
// Compiled stand-ins among the helpers (the decoder), bound by devsim/run.
const char kCompiledStandins[] = "/run/devsim/lib/bin";
const char kEtcLinks[] = "/run/devsim/etc-standins";
const char kEtcDefaults[] = "/run/devsim/tree/etc";  // a copy of devsim/tree/etc, bound by devsim/run
const char kEtcUpper[] = "/run/devsim/etc-changes";
const char kEtcWork[] = "/run/devsim/etc-work";
// Stand-ins of the image's own scripts under /usr/zorvik/bin (scene.sh).
const char kImageScripts[] = "/run/devsim/standins/zorvik/bin";
const char kInstalledBin[] = "/usr/zorvik/bin";

// The framebuffer holds two 1280 x 720 pages of 32-bit pixels.
constexpr off_t kFramebufferBytes = 1280L * 720 * 4 * 2;

int fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "devsim-init: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    return -1;
}

bool isExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111);
}

// Links every stand-in of `from` (executables without a dot in their name)
// into `to`.
int linkStandins(const std::string& from, const std::string& to) {
    if (mkdir(to.c_str(), 0755) != 0 && errno != EEXIST) return fail("cannot create", to);
    DIR* dir = opendir(from.c_str());
    if (!dir) return 0;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.find('.') != std::string::npos) continue;
        std::string target = from + "/" + name;
        if (!isExecutableFile(target)) continue;
        std::string link = to + "/" + name;
        if (symlink(target.c_str(), link.c_str()) != 0 && errno != EEXIST) {
            closedir(dir);
            return fail("cannot link", link);
        }
    }
    closedir(dir);
    return 0;
}

// Mirrors the folder tree `from` in `to`, with links to its stand-ins.
int linkStandinTree(const std::string& from, const std::string& to) {
    if (linkStandins(from, to) != 0) return -1;
    DIR* dir = opendir(from.c_str());
    if (!dir) return 0;
    int rc = 0;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        struct stat st;
        if (name[0] == '.' || stat((from + "/" + name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        if (linkStandinTree(from + "/" + name, to + "/" + name) != 0) rc = -1;
    }
    closedir(dir);
    return rc;
}

bool isRealFolder(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Lays `links` over `folder`: the stand-ins hide the tools of the same name
// and stand where the host has none.
int overlay(const char* links, const char* folder) {
    if (!isRealFolder(folder)) return 0;
    std::string opts = std::string("lowerdir=") + links + ":" + folder;
    if (mount("devsim-standins", folder, "overlay", MS_RDONLY, opts.c_str()) != 0)
        return fail("cannot lay the stand-ins over", folder);
    return 0;
}

int makeNode(const char* path, off_t size) {
    int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return fail("cannot create", path);
    int rc = size > 0 ? ftruncate(fd, size) : 0;
    close(fd);
    chmod(path, 0666);
    return rc == 0 ? 0 : fail("cannot size", path);
}

int makeFolder(const char* path, mode_t mode) {
    if (mkdir(path, mode) != 0 && errno != EEXIST) return fail("cannot create", path);
    chmod(path, mode);
    return 0;
}

int setUpTools() {
    if (linkStandins(kStandins, kToolLinks) != 0 || linkStandins(kCompiledStandins, kToolLinks) != 0) return -1;
    for (const char* folder : {"/usr/bin", "/usr/sbin", "/bin", "/sbin"})
        if (overlay(kToolLinks, folder) != 0) return -1;
    // Only with an install stage: the image's scripts join its programs.
    return overlay(kImageScripts, kInstalledBin);
}

// /etc as the device has it: the host's, under the device's own files
// (Wi-Fi configuration, version) and the stand-in scripts, writable, with
// every change kept in the run.
int setUpEtc() {
    if (linkStandinTree(std::string(kStandins) + "/etc", kEtcLinks) != 0) return -1;
    if (makeFolder(kEtcUpper, 0755) != 0 || makeFolder(kEtcWork, 0755) != 0) return -1;
    std::string opts = std::string("lowerdir=") + kEtcLinks + ":" + kEtcDefaults + ":/etc,upperdir=" + kEtcUpper +
                       ",workdir=" + kEtcWork;
    // Started by an ordinary user, the upper layer keeps its attributes as
    // user attributes.
    if (mount("devsim-etc", "/etc", "overlay", 0, opts.c_str()) != 0 &&
        mount("devsim-etc", "/etc", "overlay", 0, (opts + ",userxattr").c_str()) != 0)
        return fail("cannot lay the device's files over", "/etc");
    return 0;
}

// Stand-in device nodes are plain files the preloaded stand-in library
// recognises by path; removing one makes its open fail as on a board
// without that driver.
int setUpDevices() {
    if (makeFolder("/dev/input", 0755) != 0) return -1;
    if (makeFolder("/dev/shm", 01777) != 0) return -1;
    if (mount("devsim-shm", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        return fail("cannot mount", "/dev/shm");
    if (makeNode("/dev/disp", 0) != 0) return -1;
    if (makeNode("/dev/uinput", 0) != 0) return -1;
    if (makeNode("/dev/fb0", kFramebufferBytes) != 0) return -1;
    if (makeFolder("/run/devsim/state", 0777) != 0) return -1;
    if (makeNode(kVideoLayerPath, static_cast<off_t>(kVideoLayerBytes)) != 0) return -1;
    if (makeFolder("/run/devsim/evdev", 0777) != 0) return -1;
    return 0;
}

}  // namespace

std::string logDir() {
    const char* dir = std::getenv("DEVSIM_LOG");
    return dir && *dir ? dir : "/run/devsim/log";
}

int setUpTree() {
    if (setUpTools() != 0 || setUpEtc() != 0) return -1;
    return setUpDevices();
}

}  // namespace devsim
