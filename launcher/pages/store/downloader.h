// The store's downloads: the download tool fetches an archive over HTTP,
// the archive is checked and unpacked into a staging folder, and its one
// top folder is moved into place only when whole. One download runs at a
// time; starting one ends the one that runs. Each download has its own
// record and id, and its reports go to its own callback only.
#pragma once

#include "wget_log.h"

#include <cstdint>
#include <functional>
#include <string>

// States of a download, reported in this order; it ends with 4, 5 or 7.
enum DownloadState {
    DOWNLOAD_STARTED = 2,
    DOWNLOAD_FINISHED = 3,   // the tool ended with status 0
    DOWNLOAD_FAILED = 4,     // the tool, the check, unzip or the move failed, or the download was ended
    DOWNLOAD_CANCELED = 5,   // ended after the tool succeeded, before the unpack
    DOWNLOAD_UNZIPPING = 6,  // the check and the unpack start
    DOWNLOAD_UNZIPPED = 7,   // the top folder is in place, the archive deleted
};

struct DOWNLOAD_MSG {
    int32_t state;
    int32_t id;  // the download it belongs to; -1 for a refused start
};

// Called on the download's thread. It may end its own download
// (rx_download_term) but should not start another one from
// DOWNLOAD_STARTED to DOWNLOAD_UNZIPPING.
using DownloadCallback = std::function<void(DOWNLOAD_MSG)>;
// Called on the monitor thread; it may stop the monitor.
using MonitorCallback = std::function<void(const WGET_MSG&)>;

// What the archive holds and how it is placed: the catalogue's ".cache"
// (placed when its index.json parses) or one package's folder (placed when
// its config.json names the package).
enum class ArchiveKind { Catalogue, Package };

struct DownloadRequest {
    std::string url;           // at most kMaxUrlLength bytes; its last part names the archive
    std::string targetFolder;  // where the archive is downloaded to
    std::string unpackFolder;  // where its top folder is placed
    std::string topFolder;     // the one folder the archive must hold
    ArchiveKind kind = ArchiveKind::Package;
    DownloadCallback callback;
};

inline constexpr size_t kMaxUrlLength = 2047;
// Bounds of the download tool: seconds of silence, tries.
inline constexpr int kFetchTimeoutSeconds = 30;
inline constexpr int kFetchTries = 3;

// Ends a running download first, then starts this one on its own thread.
// Its id, or -1 when refused (an over-long URL, an archive name that is
// not plain, or a previous download that does not end): the callback
// then gets DOWNLOAD_FAILED at once.
int download_start(DownloadRequest request);

// Reports the progress of download id every 300 ms while it is the latest
// download, until stopped or until one report after the download ended; a
// newer download's start silences it. The monitor is one thread: starting
// it for another id moves it there.
void download_monitor_start(int id, MonitorCallback callback);
// No report of id is delivered after this returns.
void download_monitor_stop(int id);

// Ends the running download: its tool is killed by its process id.
void download_kill();
// Ends download id (never another one) and stops its monitor.
void rx_download_term(int id);

// Waits at most timeoutMs for download id to report its last state and
// returns that state; 0 while it runs on, -1 for an unknown id.
int download_wait(int id, int timeoutMs);
// The latest download's id (running or ended), or -1.
int download_current_id();
