/*
 * Turns an archive into an installed folder by way of a staging folder. The archive is checked
 * first, unzip then fills the staging folder, the result is tested for the expected JSON, and only
 * then is it renamed into place. A failing step ends the work with -1, and placeArchive clears the
 * staging folder either way. Since the staging path is fixed, two placements must not run at once:
 * each would remove the other's files.
 */
#include "archive_placement.h"

#include "archive_check.h"
#include "store_files.h"
#include "store_paths.h"

#include "file_reader.h"
#include "local_json.h"
#include "zorvik_logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// lstat does not follow links, so a link to a folder does not count as one.
bool isFolder(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

cJSON* parseStaged(const std::string& path) {
    std::string text;
    if (readWholeFile(path.c_str(), store_paths::kCatalogueFileMax, &text) != 0) return nullptr;
    return cJSON_Parse(text.c_str());
}

// The unpacked folder is what was asked for: the catalogue's index.json
// parses, a package's config.json names the package.
bool stagedFolderFits(ArchiveKind kind, const std::string& staged, const std::string& top) {
    if (!isFolder(staged)) return false;
    cJSON* json = parseStaged(staged + (kind == ArchiveKind::Catalogue ? "/index.json" : "/config.json"));
    // json is null when the file is unreadable, too long or not JSON; cJSON_IsObject and
    // cJSON_Delete both accept that.
    bool fits = cJSON_IsObject(json);
    if (fits && kind == ArchiveKind::Package) {
        const cJSON* package = cJSON_GetObjectItem(json, "package");
        fits = cJSON_IsString(package) && package->valuestring && top == package->valuestring;
    }
    cJSON_Delete(json);
    return fits;
}

// One rename: an old folder there is exchanged for the new one (and goes
// with the staging folder), so the place always holds a whole one.
int moveIntoPlace(const std::string& staged, const std::string& target) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0) return rename(staged.c_str(), target.c_str());
    if (renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return 0;
    // Other errors, such as EXDEV when staging and target lie on different file systems, give up
    // with the old folder untouched.
    if (errno != EINVAL) return -1;
    // A file system without the exchange: the old one goes first.
    if (removeTree(target.c_str()) != 0) return -1;
    return rename(staged.c_str(), target.c_str());
}

int unpackAndPlace(const std::string& archive, ArchiveKind kind, const std::string& top,
                   const std::string& unpackFolder, const ToolRun& run) {
    const ArchiveLimits& limits = kind == ArchiveKind::Catalogue ? kCatalogueLimits : kPackageLimits;
    // The result is not needed: an existing folder is fine, and a missing one makes statvfs fail
    // in checkArchive.
    mkdir(unpackFolder.c_str(), 0755);
    if (checkArchive(archive.c_str(), top, limits, unpackFolder.c_str()) != 0) return -1;
    const char* staging = store_paths::kStagingFolder;
    if (removeTree(staging) != 0 || mkdir(staging, 0755) != 0) {
        tprintf("cannot make %s\n", staging);
        return -1;
    }
    // With -o unzip overwrites without asking, so it does not wait for an answer when a name comes
    // twice.
    int status = run({"unzip", "-o", archive, "-d", staging});
    // This is a wait status, not an exit code: an exit with 1 arrives as 256. unzip uses 1 for
    // warnings, and that counts as failure too.
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        tprintf("unzip %s failed %d\n", archive.c_str(), status);
        return -1;
    }
    std::string staged = std::string(staging) + "/" + top;
    if (!stagedFolderFits(kind, staged, top)) {
        tprintf("unpacked %s is not %s\n", archive.c_str(), top.c_str());
        return -1;
    }
    bool endsInSlash = !unpackFolder.empty() && unpackFolder.back() == '/';
    if (moveIntoPlace(staged, unpackFolder + (endsInSlash ? "" : "/") + top) != 0) {
        tprintf("cannot move %s into %s: %s\n", top.c_str(), unpackFolder.c_str(), std::strerror(errno));
        return -1;
    }
    return 0;
}

}  // namespace

int placeArchive(const std::string& archive, ArchiveKind kind, const std::string& top, const std::string& unpackFolder,
                 const ToolRun& run) {
    int result = unpackAndPlace(archive, kind, top, unpackFolder, run);
    if (removeTree(store_paths::kStagingFolder) != 0) tprintf("cannot remove %s\n", store_paths::kStagingFolder);
    return result;
}
