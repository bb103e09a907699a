// The action of a file browser row and of a time zone page row: open the
// folder, take the time zone, offer the upgrade package, or start the ROM.
#pragma once

#include "dirdata.h"
#include "zorvik_action.h"

#include <string>

// The browser's row kinds, as the file action knows them.
enum FileRowKind { FILE_ROW_FILE = DIR_ENTRY_FILE, FILE_ROW_FOLDER = DIR_ENTRY_FOLDER };

class FileAction : public Action {
public:
    FileAction(std::string path, int kind);

    // A folder hands a copy of the path to the browser (requestFolderChange: 0,
    // or -1 when it could not be posted); a file's result is
    // EVENT_CLOSE_WINDOW (a zone taken), EVENT_QUIT_MAINUI (a launch), 0
    // (a dialog or notice opened, or nothing to do) or -1 (refused, or a
    // name without an extension).
    int dowork(void* row) override;

    std::string mPath;  // the folder's path, "/", the entry's name
    int mKind;          // FileRowKind
};
