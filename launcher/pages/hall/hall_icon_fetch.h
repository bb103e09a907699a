// Fetching a hall row's icon from its host: only for picture names, by a
// bounded wget into a private temporary file; only a picture that decodes
// and is at most kMaxIconBytes is moved to the local icon path, never over
// a file that is there, in folders made only below the card. Runs on the
// page's icon worker thread.
#pragma once

#include <string>

// The seam to the window side: whether a file decodes as a picture (the
// launcher's adapter asks its image loader).
class HallPictureCheck {
public:
    virtual ~HallPictureCheck() = default;
    virtual bool decodes(const std::string& path) = 0;
};

constexpr long kMaxIconBytes = 2 * 1024 * 1024;
// wget gives up a stalled connection after 5 s and tries once; on top of
// that no fetch takes longer than this, so the page's end never waits more.
constexpr int kIconFetchLimitMs = 12000;

// A name ending in .png, .jpg, .jpeg or .bmp, in any letter case.
bool isHallImageName(const std::string& path);

enum class IconFetch { Fetched, AlreadyThere, Refused, Failed };

// Fetches url into localPath (a path below the card root).
IconFetch fetchHallIcon(const std::string& url, const std::string& localPath, HallPictureCheck& check);
