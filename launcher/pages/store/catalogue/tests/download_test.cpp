// Package downloads in the simulated device across real HTTP: the download
// tool (Debian's wget behind the wget-ssl stand-in) fetches from the
// fixture server, unzip unpacks. A good package lands whole and alone;
// every hostile archive and every failed download leaves nothing behind;
// a download is ended by its own process id and never ends a newer one.
#include "store_install.h"
#include "store_paths.h"
#include "store_test_support.h"

#include "devsim.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace {

using store_test::FixtureServer;
using store_test::Reports;
using store_test::treeOf;

// Kept in the order treeOf returns, since whole vectors are compared. Folders end in a slash and a
// link would read "name -> target", so an equal tree also rules out extra files and links.
const std::vector<std::string> kHelloTree = {
    "hello/", "hello/config.json", "hello/data/", "hello/data/readme.txt", "hello/icon.png", "hello/launch.sh"};

// The archive as it lies under the fixture server's root, for comparing its size with the length
// the tool reports.
std::string packageArchive(const std::string& name) {
    return store_test::kFirstStore + "/store/packages/" + name + ".zip";
}

// A missing file gives -1, which sets it apart from an empty one with size 0.
long fileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// One server process serves the whole suite, while the storage is rebuilt before each test. That
// is why tests can compare complete trees and count the tool's calls from zero.
class PackageDownload : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sServer = new FixtureServer(store_test::kFirstStore); }
    static void TearDownTestSuite() { delete sServer; }
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so a server that did not start is reported
        // here and not as a failed download.
        ASSERT_TRUE(sServer->up());
        store_test::freshStorage();
    }

    // Nothing of a failed download stays: no package folder, no archive,
    // no staging.
    void expectNothingLeft(const std::string& what) {
        // treeOf gives an empty list for a missing folder as well as for an empty one, so both
        // pass here; the staging folder itself must be gone. The checks are not fatal, so one run
        // shows everything that stayed, labelled with the case.
        EXPECT_EQ(treeOf(store_paths::kAppsFolder), std::vector<std::string>{}) << what;
        EXPECT_EQ(treeOf(store_paths::kDownloadsFolder), std::vector<std::string>{}) << what;
        EXPECT_FALSE(devsim::fileExists(store_paths::kStagingFolder)) << what;
    }

    static FixtureServer* sServer;
};

FixtureServer* PackageDownload::sServer = nullptr;

TEST_F(PackageDownload, AGoodPackageLandsWholeAndAlone) {
    // The tool's log is removed before the tool writes it: a link planted
    // there is never written through.
    devsim::writeFile("/mnt/SDCARD/victim", "untouched");
    // This works only because SetUp has just removed the log; symlink fails on a path that exists.
    ASSERT_EQ(symlink("/mnt/SDCARD/victim", store_paths::kWgetLog), 0);
    // The script notes the locale it was given, then exec puts the real tool in its place. The
    // process id and exit status stay those of the download, so ending it by id still reaches the
    // tool.
    devsim::setCanned("wget-ssl", "printf %s \"$LC_ALL\" >/tmp/wget-locale\nexec /run/devsim/real/wget \"$@\"\n");

    Reports reports;
    std::string server = sServer->value();
    int id = storeInstallPackage(server.c_str(), "hello", reports.callback());
    ASSERT_GT(id, 0);
    // waitEnd gives 0 on a timeout, so a download that hangs fails here too.
    ASSERT_EQ(reports.waitEnd(), DOWNLOAD_UNZIPPED);
    EXPECT_EQ(reports.states(),
              (std::vector<int>{DOWNLOAD_STARTED, DOWNLOAD_FINISHED, DOWNLOAD_UNZIPPING, DOWNLOAD_UNZIPPED}));
    // The id can still be asked for its result after the download has ended.
    EXPECT_EQ(download_wait(id, 1000), DOWNLOAD_UNZIPPED);

    EXPECT_EQ(treeOf(store_paths::kAppsFolder), kHelloTree);
    EXPECT_EQ(devsim::readFile("/mnt/UDISK/Apps/hello/data/readme.txt"), "data of hello\n");
    // Unpacking must keep the script's execute bit, not only its bytes.
    EXPECT_EQ(access("/mnt/UDISK/Apps/hello/launch.sh", X_OK), 0);
    EXPECT_EQ(treeOf(store_paths::kDownloadsFolder), std::vector<std::string>{});
    EXPECT_FALSE(devsim::fileExists(store_paths::kStagingFolder));

    std::vector<devsim::Call> calls = devsim::callsOf("wget-ssl");
    ASSERT_EQ(calls.size(), 1u);
    // The whole command line is fixed: time limit, number of tries, log file and target folder.
    // The "--" ends the options, so the address after it cannot be read as one.
    EXPECT_EQ(calls[0], (devsim::Call{"wget-ssl", "-T", "30", "-t", "3", "-o", "/tmp/wget.txt", "-P",
                                      "/mnt/UDISK/Downloads", "--", "http://" + server + "/store/packages/hello.zip"}));
    // The log is read as text. The C locale keeps its wording English and its quotes plain, as the
    // search for "Saving to: '" below needs.
    EXPECT_EQ(devsim::readFile("/tmp/wget-locale"), "C");
    // killall ends processes by name and would also hit a download that is not this one.
    EXPECT_TRUE(devsim::callsOf("killall").empty());
    EXPECT_EQ(devsim::readFile("/mnt/SDCARD/victim"), "untouched");
    std::string log = devsim::readFile(store_paths::kWgetLog);
    EXPECT_NE(log.find("Saving to: '/mnt/UDISK/Downloads/hello.zip'"), std::string::npos) << log;

    // A monitor started after the end reports the finished log once, then
    // stops by itself.
    std::atomic<int> reported{0};
    std::atomic<int> percent{0};
    download_monitor_start(id, [&](const WGET_MSG& msg) {
        // percent is stored before reported is raised, so once the wait below sees a report, its
        // percent is already there.
        percent = msg.percent;
        ++reported;
    });
    ASSERT_TRUE(devsim::waitFor([&] { return reported > 0; }));
    // The wait returns at the first report; this extra second gives a wrong second one time to
    // arrive before the count is checked.
    usleep(1000 * 1000);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(percent, 100);
}

// The old folder must not be merged with the new one: old.txt has to go, while the neighbour
// "other" stays as it was.
TEST_F(PackageDownload, AnInstalledFolderIsReplacedWhole) {
    devsim::writeFile("/mnt/UDISK/Apps/hello/old.txt", "old");
    devsim::writeFile("/mnt/UDISK/Apps/other/config.json", "{}");
    Reports reports;
    storeInstallPackage(sServer->value().c_str(), "hello", reports.callback());
    ASSERT_EQ(reports.waitEnd(), DOWNLOAD_UNZIPPED);
    std::vector<std::string> expected = kHelloTree;
    expected.insert(expected.end(), {"other/", "other/config.json"});
    // treeOf sorts whole paths, so the joined list is sorted the same way before the two are
    // compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(treeOf(store_paths::kAppsFolder), expected);
}

TEST_F(PackageDownload, HostileArchivesInstallNothingAndWriteNothingOutside) {
    struct Case {
        const char* package;
        std::vector<std::string> outside;  // where the archive tries to write
    } cases[] = {
        {"abspath", {"/tmp/abspath-evil"}},
        {"dotdot", {"/mnt/UDISK/dotdot-evil", "/mnt/dotdot-evil"}},
        {"symlink", {"/mnt/SDCARD/evil.txt"}},
        {"outside", {"/mnt/UDISK/Apps/other", "/mnt/UDISK/.store-staging"}},
        {"wrongname", {"/mnt/UDISK/Apps/hello"}},
        {"noconfig", {}},
        {"truncated", {}},
        {"backslash", {"/mnt/UDISK/backslash-evil"}},
        {"drive", {"/mnt/UDISK/Apps/C:"}},
        {"fifo", {}},
        {"emptyname", {}},
        {"toomany", {}},
        {"bigclaim", {}},
    };
    for (const Case& c : cases) {
        // Each case starts from empty storage, so what one archive leaves behind is not blamed on
        // the next.
        store_test::freshStorage();
        Reports reports;
        // The start itself must succeed: these package names are acceptable, and only the
        // archive's content is at fault.
        ASSERT_GT(storeInstallPackage(sServer->value().c_str(), c.package, reports.callback()), 0);
        EXPECT_EQ(reports.waitEnd(), DOWNLOAD_FAILED) << c.package;
        // Each was fetched whole: it fails at its check or its placing.
        EXPECT_EQ(reports.states(),
                  (std::vector<int>{DOWNLOAD_STARTED, DOWNLOAD_FINISHED, DOWNLOAD_UNZIPPING, DOWNLOAD_FAILED}))
            << c.package;
        expectNothingLeft(c.package);
        for (const std::string& path : c.outside) EXPECT_FALSE(devsim::fileExists(path)) << c.package << ": " << path;
        // The card is where the "symlink" case aims. A cleanup that followed a link out of the
        // unpacked tree could have removed this folder.
        EXPECT_TRUE(devsim::fileExists("/mnt/SDCARD")) << c.package;
    }
}

// DOWNLOAD_FINISHED must not appear in these runs: it stands for a complete fetch, and a partial
// or refused one has to go straight from started to failed.
TEST_F(PackageDownload, FailedDownloadsLeaveNothing) {
    struct Case {
        const char* path;  // on the server
        const char* package;
    } cases[] = {
        {"/cut", "hello"},   // the body stops half way, every try
        {"/fail", "hello"},  // status 500
        {"", "notthere"},    // 404
    };
    for (const Case& c : cases) {
        store_test::freshStorage();
        Reports reports;
        std::string server = sServer->value(c.path);
        ASSERT_GT(storeInstallPackage(server.c_str(), c.package, reports.callback()), 0);
        EXPECT_EQ(reports.waitEnd(), DOWNLOAD_FAILED) << c.path;
        EXPECT_EQ(reports.states(), (std::vector<int>{DOWNLOAD_STARTED, DOWNLOAD_FAILED})) << c.path;
        expectNothingLeft(c.path);
    }
    // No server listens there at all.
    Reports reports;
    // A loopback port without a listener refuses the connection, so this fails without waiting for
    // the tool's time limit.
    storeInstallPackage("127.0.0.1:1", "hello", reports.callback());
    EXPECT_EQ(reports.waitEnd(), DOWNLOAD_FAILED);
    expectNothingLeft("no server");
}

// A refusal is told twice, by -1 and by one failed report, and DOWNLOAD_STARTED is not sent. The
// states are read without waiting, so the report must have been made before the start returns.
TEST_F(PackageDownload, RefusedStartsReportAFailureAndRunNothing) {
    std::string server = sServer->value();
    // None of these is one plain folder name: the first is empty, the next two contain a slash,
    // and the last starts with a dot.
    for (const char* package : {"", "../hello", "a/b", ".hidden"}) {
        Reports reports;
        EXPECT_EQ(storeInstallPackage(server.c_str(), package, reports.callback()), -1) << package;
        EXPECT_EQ(reports.states(), std::vector<int>{DOWNLOAD_FAILED}) << package;
    }
    Reports reports;
    EXPECT_EQ(storeInstallPackage("http://x", "hello", reports.callback()), -1);
    DownloadRequest request;
    // The run of letters alone has the full permitted length, so with the scheme, server and file
    // name around it the address is surely too long.
    request.url = "http://" + server + "/" + std::string(kMaxUrlLength, 'a') + "/hello.zip";
    request.targetFolder = store_paths::kDownloadsFolder;
    request.unpackFolder = store_paths::kAppsFolder;
    request.topFolder = "hello";
    request.callback = reports.callback();
    EXPECT_EQ(download_start(request), -1);
    // Two refused starts share this recorder, one for the server value with a scheme and one for
    // the long address, hence two failures.
    EXPECT_EQ(reports.states(), (std::vector<int>{DOWNLOAD_FAILED, DOWNLOAD_FAILED}));
    EXPECT_TRUE(devsim::callsOf("wget-ssl").empty());
}

TEST_F(PackageDownload, ProgressWhileItTricklesThenCancelEndsTheToolByItsPid) {
    std::mutex lock;
    std::vector<WGET_MSG> progress;
    Reports reports;
    // The finished log of an earlier download is never this one's progress.
    devsim::writeFile(store_paths::kWgetLog,
                      "Length: 1000 (1000) [application/zip]\n\n     0K             100% 1M=0s\n");
    int id = storeInstallPackage(sServer->value("/slow").c_str(), "bigdemo", reports.callback());
    ASSERT_GT(id, 0);
    download_monitor_start(id, [&](const WGET_MSG& msg) {
        std::lock_guard<std::mutex> hold(lock);
        progress.push_back(msg);
        // 1000 is the length in the log written above. A message carrying it would mean the
        // monitor had read the earlier download's log.
        EXPECT_NE(msg.length, 1000);
    });
    // Takes a copy under the lock, as the monitor may add a message at the same moment. Before the
    // first message it gives zeroed fields, so a wait on doneKB simply goes on.
    auto latest = [&] {
        std::lock_guard<std::mutex> hold(lock);
        return progress.empty() ? WGET_MSG{} : progress.back();
    };
    // A dot line counts the kilobytes before it: the second one shows some.
    ASSERT_TRUE(devsim::waitFor([&] { return latest().doneKB > 0; }, 60000));
    WGET_MSG msg = latest();
    EXPECT_GT(msg.percent, 0);
    EXPECT_LT(msg.percent, 100);
    // The length is taken from the tool's log, so it must equal the size of the archive on the
    // server's side.
    EXPECT_EQ(msg.length, fileSize(packageArchive("bigdemo")));
    EXPECT_STREQ(msg.filename, "/mnt/UDISK/Downloads/bigdemo.zip");
    // Seen running before the cancel, so its absence afterwards proves that the cancel ended it.
    EXPECT_TRUE(store_test::processRuns("wget"));

    // Cancel: the page ends its own download.
    rx_download_term(id);
    // Ending the tool during the fetch counts as DOWNLOAD_FAILED. DOWNLOAD_CANCELED is the result
    // when the fetch was already complete, as the next test shows.
    EXPECT_EQ(reports.waitEnd(10000), DOWNLOAD_FAILED);
    // Checked without a wait: the tool must already be gone when the final report is made.
    EXPECT_FALSE(store_test::processRuns("wget"));
    EXPECT_TRUE(devsim::callsOf("killall").empty());
    expectNothingLeft("cancel");
    size_t reported;
    {
        // The lock is held only for this read. Held through the sleep, it would block the
        // monitor's callback, and the count would stay the same even with the monitor still
        // running.
        std::lock_guard<std::mutex> hold(lock);
        reported = progress.size();
    }
    usleep(800 * 1000);
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(progress.size(), reported);  // the monitor stopped with it
}

// The kill comes from inside the finished report, in the gap between fetch and unpacking. It must
// work from within a callback, and DOWNLOAD_UNZIPPING must then not be reported.
TEST_F(PackageDownload, EndedAfterTheFetchIsCanceledAndNotUnpacked) {
    Reports reports;
    DownloadCallback record = reports.callback();
    storeInstallPackage(sServer->value().c_str(), "hello", [record](DOWNLOAD_MSG msg) {
        record(msg);
        if (msg.state == DOWNLOAD_FINISHED) download_kill();
    });
    EXPECT_EQ(reports.waitEnd(), DOWNLOAD_CANCELED);
    EXPECT_EQ(reports.states(), (std::vector<int>{DOWNLOAD_STARTED, DOWNLOAD_FINISHED, DOWNLOAD_CANCELED}));
    expectNothingLeft("canceled");
}

// As a package page does: its failure report ends its own download.
DownloadCallback pageCallback(Reports& reports) {
    DownloadCallback record = reports.callback();
    return [record](DOWNLOAD_MSG msg) {
        // The term comes before the record, so when waitEnd sees the failure the term call has
        // already returned. It names the id in the message, which keeps a late failure of an old
        // download away from a newer one.
        if (msg.state == DOWNLOAD_FAILED) rx_download_term(msg.id);
        record(msg);
    };
}

TEST_F(PackageDownload, AStartEndsTheRunningDownloadWhoseReportsNeverTouchTheNewOne) {
    Reports first, second;
    std::atomic<int> firstProgress{0}, secondProgress{0};
    int firstId = storeInstallPackage(sServer->value("/slow").c_str(), "bigdemo", pageCallback(first));
    download_monitor_start(firstId, [&](const WGET_MSG&) { ++firstProgress; });
    // The first download must really be running and reporting, or the second start would have
    // nothing to end.
    ASSERT_TRUE(devsim::waitFor([&] { return firstProgress > 0 && store_test::processRuns("wget"); }, 60000));

    int secondId = storeInstallPackage(sServer->value().c_str(), "hello", pageCallback(second));
    // Ids grow from one start to the next, so a late report of the old download can be told from
    // the new one's.
    ASSERT_GT(secondId, firstId);
    download_monitor_start(secondId, [&](const WGET_MSG&) { ++secondProgress; });
    int firstSeen = firstProgress;
    EXPECT_EQ(first.waitEnd(), DOWNLOAD_FAILED);
    EXPECT_EQ(second.waitEnd(), DOWNLOAD_UNZIPPED);
    EXPECT_EQ(second.states(),
              (std::vector<int>{DOWNLOAD_STARTED, DOWNLOAD_FINISHED, DOWNLOAD_UNZIPPING, DOWNLOAD_UNZIPPED}));
    // The old download's term did not stop the new one's monitor.
    EXPECT_TRUE(devsim::waitFor([&] { return secondProgress > 0; }));
    // One report may already have been on its way when firstSeen was read; more would mean that
    // the old monitor still runs.
    EXPECT_LE(firstProgress, firstSeen + 1);
    EXPECT_EQ(treeOf(store_paths::kAppsFolder), kHelloTree);
    EXPECT_EQ(treeOf(store_paths::kDownloadsFolder), std::vector<std::string>{});
    // The monitor's callback refers to secondProgress, so it is stopped before the test's locals
    // go.
    download_monitor_stop(secondId);
}

TEST_F(PackageDownload, UninstallRemovesTheFolderWithoutFollowingALinkInIt) {
    Reports reports;
    storeInstallPackage(sServer->value().c_str(), "hello", reports.callback());
    ASSERT_EQ(reports.waitEnd(), DOWNLOAD_UNZIPPED);
    devsim::writeFile("/mnt/SDCARD/keep/file", "kept");
    // One link points to a folder and the next to a file. Removal has to unlink both and leave
    // their targets alone.
    ASSERT_EQ(symlink("/mnt/SDCARD/keep", "/mnt/UDISK/Apps/hello/data/link"), 0);
    ASSERT_EQ(symlink("/mnt/SDCARD/keep/file", "/mnt/UDISK/Apps/hello/filelink"), 0);
    devsim::writeFile("/mnt/UDISK/Apps/other/config.json", "{}");

    // "" and "." would mean the apps folder itself, ".." its parent, "../Apps" the apps folder by
    // a detour, and "hello/data" only a part of a package. Each must be refused before anything is
    // removed.
    for (const char* name : {"", "..", "../Apps", "hello/data", "."}) EXPECT_EQ(storeRemovePackage(name), -1) << name;
    EXPECT_EQ(storeRemovePackage("hello"), 0);
    EXPECT_EQ(treeOf(store_paths::kAppsFolder), (std::vector<std::string>{"other/", "other/config.json"}));
    EXPECT_EQ(treeOf("/mnt/SDCARD/keep"), std::vector<std::string>{"file"});
    EXPECT_EQ(storeRemovePackage("hello"), 0);  // nothing there

    // A package folder that is itself a link: only the link goes.
    ASSERT_EQ(symlink("/mnt/SDCARD/keep", "/mnt/UDISK/Apps/linked"), 0);
    EXPECT_EQ(storeRemovePackage("linked"), 0);
    EXPECT_EQ(treeOf("/mnt/SDCARD/keep"), std::vector<std::string>{"file"});
}

TEST_F(PackageDownload, AStaleStagingFolderGoesAtStart) {
    devsim::writeFile("/mnt/SDCARD/keep/file", "kept");
    devsim::writeFile(std::string(store_paths::kStagingFolder) + "/hello/config.json", "{}");
    // A link inside the stale tree: the cleanup must remove it as an entry and not walk into the
    // folder on the card.
    ASSERT_EQ(symlink("/mnt/SDCARD/keep", (std::string(store_paths::kStagingFolder) + "/hello/link").c_str()), 0);
    storeRemoveStaleStaging();
    EXPECT_FALSE(devsim::fileExists(store_paths::kStagingFolder));
    EXPECT_EQ(treeOf("/mnt/SDCARD/keep"), std::vector<std::string>{"file"});
    // With nothing left to remove, the second call must simply return.
    storeRemoveStaleStaging();
}

}  // namespace
