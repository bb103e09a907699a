/*
 * Gives the store's tests a local HTTP server, an empty storage, a record of what a download
 * reports and a view of what lies on disk. The server picks its port and passes it back through a
 * file, from which the server value is built. Reports gives out callbacks that write into a state
 * shared under a lock, and waitEnd sleeps on that state until a final report comes. A test calls
 * freshStorage first, starts its download, waits for the end and only then compares trees, as the
 * files may still change before that.
 */
#include "store_test_support.h"

#include "store_paths.h"

#include "devsim.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace store_test {

struct FixtureServer::Running {
    devsim::Process process;
};

FixtureServer::FixtureServer(const std::string& root) : mRunning(std::make_unique<Running>()) {
    // Each server gets its own port file, such as /tmp/store-server-1.port and then -2, so two in
    // one run do not mix.
    static int sServers = 0;
    std::string portFile = "/tmp/store-server-" + std::to_string(++sServers) + ".port";
    // A file left by an earlier run would end the wait below at once and give an old port.
    devsim::removePath(portFile);
    if (mRunning->process.start({STORE_PYTHON, STORE_SERVER_SCRIPT, root, portFile}) != 0) return;
    if (!devsim::waitFor([&] { return devsim::fileExists(portFile); })) return;
    mPort = std::stoi(devsim::readFile(portFile));
}

// Defined where Running is complete, as unique_ptr needs the full type to delete it.
FixtureServer::~FixtureServer() { mRunning->process.stop(); }

std::string FixtureServer::value(const std::string& path) const { return "127.0.0.1:" + std::to_string(mPort) + path; }

void freshStorage() {
    for (const char* folder : {store_paths::kAppsFolder, store_paths::kDownloadsFolder, store_paths::kStoreFolder}) {
        devsim::removePath(folder);
        devsim::makeFolders(folder);
    }
    // Only removed, not made again: tests expect the staging folder to be absent after a download.
    devsim::removePath(store_paths::kStagingFolder);
    devsim::removePath(store_paths::kWgetLog);
    devsim::clearCanned("wget-ssl");
    devsim::clearCalls();
}

DownloadCallback Reports::callback() {
    // The callback holds a share of the state, so a late report stays valid even when the Reports
    // object is gone.
    std::shared_ptr<ReportsState> state = mState;
    return [state](DOWNLOAD_MSG msg) {
        std::lock_guard<std::mutex> hold(state->lock);
        state->states.push_back(msg.state);
        state->changed.notify_all();
    };
}

// The condition is tested before sleeping, so an end reported before this call is not missed. A
// timeout gives 0.
int Reports::waitEnd(int timeoutMs) {
    std::unique_lock<std::mutex> hold(mState->lock);
    auto ended = [&] {
        if (mState->states.empty()) return false;
        int last = mState->states.back();
        return last == DOWNLOAD_FAILED || last == DOWNLOAD_CANCELED || last == DOWNLOAD_UNZIPPED;
    };
    return mState->changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), ended) ? mState->states.back() : 0;
}

std::vector<int> Reports::states() {
    std::lock_guard<std::mutex> hold(mState->lock);
    return mState->states;
}

namespace {

void collect(const std::string& folder, const std::string& prefix, std::vector<std::string>& out) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = folder + "/" + name;
        struct stat info;
        // lstat looks at the link itself, so links are listed with their target and not entered.
        // Following them could leave the tree or loop.
        if (lstat(path.c_str(), &info) != 0) continue;
        if (S_ISLNK(info.st_mode)) {
            char target[4096];
            ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
            // readlink adds no closing null, so the text is built from the returned length; a
            // failed read gives an empty target.
            out.push_back(prefix + name + " -> " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0));
        } else if (S_ISDIR(info.st_mode)) {
            out.push_back(prefix + name + "/");
            collect(path, prefix + name + "/", out);
        } else {
            out.push_back(prefix + name);
        }
    }
    closedir(dir);
}

}  // namespace

std::vector<std::string> treeOf(const std::string& folder) {
    std::vector<std::string> out;
    collect(folder, "", out);
    // readdir has no fixed order. Sorting by bytes puts "a.txt" before "a/", since a dot is lower
    // than a slash.
    std::sort(out.begin(), out.end());
    return out;
}

bool processRuns(const std::string& name) {
    DIR* proc = opendir("/proc");
    bool found = false;
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string comm = devsim::readFile("/proc/" + pid + "/comm");
        // The kernel ends comm with a newline and cuts the name to 15 characters, so a longer name
        // would not be found.
        if (comm == name + "\n") found = true;
    }
    if (proc) closedir(proc);
    return found;
}

}  // namespace store_test
