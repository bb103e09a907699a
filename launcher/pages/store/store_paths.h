// Where the store keeps its files on the internal storage, and its limits.
#pragma once

#include <cstddef>

namespace store_paths {

// The catalogue cache is the folder kCacheName under kStoreFolder.
inline constexpr char kStoreFolder[] = "/mnt/UDISK/Store/";
inline constexpr char kCacheName[] = ".cache";
inline constexpr char kCacheFolder[] = "/mnt/UDISK/Store/.cache";
inline constexpr char kDownloadsFolder[] = "/mnt/UDISK/Downloads";
inline constexpr char kAppsFolder[] = "/mnt/UDISK/Apps";
// Where an archive is unpacked before its folder is moved into place: on
// the same file system as Apps and Store, so the move is one rename.
inline constexpr char kStagingFolder[] = "/mnt/UDISK/.store-staging";
inline constexpr char kWgetLog[] = "/tmp/wget.txt";
inline constexpr char kStoreUrlsFile[] = "/mnt/SDCARD/System/storeurls.json";

// A catalogue file (index.json, a category, storeurls.json, config.json)
// larger than this counts as missing.
inline constexpr size_t kCatalogueFileMax = 1024 * 1024;

}  // namespace store_paths
