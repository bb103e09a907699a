/*
 * Lists folders and videos, opens the browser at a saved folder and marks the row that plays. A
 * chosen row does not play or open anything itself: a folder is requested by its path, while a
 * video's path is parked in a shared string and an event posted, after which takeChosenVideo hands
 * the path over once. The first folder is read through prepare_player_browser_thread, which clears
 * sLoading when the rows are in place.
 */
#include "player_browser.h"

#include "player_events.h"
#include "player_skin.h"
#include "player_texts.h"
#include "player_window.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <cstring>

const char* const videoFileType[15] = {".avi", ".mkv",  ".flv", ".ts",  ".mp4", ".ts",  ".webm", ".asf",
                                       ".mpg", ".mpeg", ".mov", ".vob", ".3gp", ".wmv", ".pmp"};

std::atomic<bool> sLoading{false};

namespace {

constexpr int kMarkerX = 560;
constexpr int kMarkerY = 30;
constexpr int kRowHeight = 96;

std::string sChosenVideo;  // UI thread only

void replacePicture(ZorvikSurface*& slot, const char* name) {
    // The old picture is freed first, so the slot must own what it holds or be null.
    delete slot;
    slot = player::loadSkinPicture(name);
}

}  // namespace

bool file_filter(const char* name, const char* path) {
    (void)path;
    // Only the last dot counts, and strcmp heeds case: "a.b.mp4" is listed, "clip.MP4" is not.
    const char* suffix = strrchr(name, '.');
    if (!suffix) return false;
    for (const char* known : videoFileType)
        if (strcmp(suffix, known) == 0) return true;
    return false;
}

Action* makePlayerFileAction(const char* path, int kind) {
    if (kind == DIR_ENTRY_FOLDER) return new FileAction(path, FILE_TYPE_FOLDER);
    if (kind == DIR_ENTRY_FILE) return new FileAction(path, FILE_TYPE_VIDEO);
    return nullptr;
}

int FileAction::dowork(void* item) {
    (void)item;
    if (mFileType == FILE_TYPE_FOLDER) return requestFolderChange(mPath);
    if (mFileType != FILE_TYPE_VIDEO) return 0;
    if (mPath.find('.') == std::string::npos) {
        tprintf("openfile_action no suffix %s\n", mPath.c_str());
        return -1;
    }
    // Stored before the event is posted, so the path is there when the event is handled. A second
    // choice made before the first is taken replaces it.
    sChosenVideo = mPath;
    if (postEventCode(EVENT_PLAY_FILE) <= 0) {
        tprintf("Failed to push play SDL event\n");
        // With no event on its way, a path left here would be handed out at some later take.
        sChosenVideo.clear();
        return -1;
    }
    return 0;
}

std::string takeChosenVideo() {
    std::string path;
    // The swap empties the shared string, so a second call returns "" until another video is
    // chosen.
    path.swap(sChosenVideo);
    return path;
}

PlayerFileBrowserMenu::PlayerFileBrowserMenu(const char* dir, const char* currentdir, PlayerWindow* parent)
    : FileBrowserMenu(dir),
      mStartDir(currentdir ? currentdir : ""),
      mPlaySurface(player::loadSkinPicture("skin/show-player.png")),
      mPauseSurface(player::loadSkinPicture("skin/show-pause.png")),
      mParent(parent) {
    mPageWhenHeld = true;
    mXRunsSecondAction = true;
    replacePicture(mTypeIcons[0], "skin/ic-video.png");
    replacePicture(mTypeIcons[1], "skin/ic-folder.png");
    replacePicture(mSelBG, "skin/bg-list-f.png");
    replacePicture(mNormalBG, "skin/bg-list-n.png");
}

PlayerFileBrowserMenu::~PlayerFileBrowserMenu() {
    delete mPlaySurface;
    delete mPauseSurface;
}

void PlayerFileBrowserMenu::loadStartFolder() {
    const std::string& root = mDir;
    // A start folder that is the root itself, or does not begin with it, opens the root instead.
    if (mStartDir.size() <= root.size() || mStartDir.compare(0, root.size(), root) != 0) {
        mItemsPtr = mBrowser.LoadDir(root.c_str());
        return;
    }
    // One level for each component after the root; the start folder last.
    mBrowser.freeCache();
    mBrowser.mDirList.assign(1, root);
    std::string folder = root;
    size_t at = root.size();
    while (at < mStartDir.size()) {
        size_t end = mStartDir.find('/', at);
        if (end == std::string::npos) end = mStartDir.size();
        // Empty components, from doubled or trailing slashes, add no level. Root "/mnt/" with
        // "/mnt/SDCARD/Videos" stacks "/mnt/", "/mnt/SDCARD" and "/mnt/SDCARD/Videos".
        if (end > at) {
            if (folder.back() != '/') folder += '/';
            folder.append(mStartDir, at, end - at);
            mBrowser.mDirList.push_back(folder);
        }
        at = end + 1;
    }
    // Copied because pop_back destroys the string that ChildDir is then given.
    const std::string start = mBrowser.mDirList.back();
    mBrowser.mDirList.pop_back();
    mItemsPtr = mBrowser.ChildDir(start.c_str());
}

void PlayerFileBrowserMenu::setPlayIndex(int index) {
    mPlayIndex = index;
    const char* shown = getCurrentDir();
    // The row number means something only in the folder it was set in, so that folder is kept with
    // it for draw().
    mPlayDir = shown ? shown : "";
}

const char* PlayerFileBrowserMenu::getCurrentDir() const {
    return mBrowser.mDirList.empty() ? nullptr : mBrowser.mDirList.back().c_str();
}

FileAction* PlayerFileBrowserMenu::actionAt(int index) {
    auto* row = static_cast<TextMenuItemProvider*>(getItemByIndex(index));
    return row ? dynamic_cast<FileAction*>(row->getAction()) : nullptr;
}

void PlayerFileBrowserMenu::draw() {
    if (getListNum() == 0) {
        DrawString(gListFontTxt, mRect, player::getLangStr(player::STRING_NO_FILES), gListColorTxt, ALIGN_CENTER,
                   false);
        return;
    }
    FileBrowserMenu::draw();
    // Only a row on the page shown can carry the marker; row 3 of a page starting at 0 gets it 318
    // px below the list's top.
    if (!mPlaySurface || mPlayIndex < mPageStartPos || mPlayIndex > mPageEndPos || mPlayIndex >= getListNum()) return;
    const char* shown = getCurrentDir();
    // Another folder may have a row of the same number, which must not be marked.
    if (!mPlayDir.empty() && shown && mPlayDir != shown) return;
    ZorvikSurface* marker = !mParent->isPlaying() && mPauseSurface ? mPauseSurface : mPlaySurface;
    drawPictureAt(marker, mRect.x + kMarkerX, mRect.y + (mPlayIndex - mPageStartPos) * kRowHeight + kMarkerY);
}

int prepare_player_browser_thread(void* menu) {
    static_cast<PlayerFileBrowserMenu*>(menu)->loadStartFolder();
    // Cleared last, with release order, so a thread that reads false with acquire order also sees
    // the rows loaded above.
    sLoading.store(false, std::memory_order_release);
    return 0;
}
