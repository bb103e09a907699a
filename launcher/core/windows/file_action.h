// The action of a file browser row and of a time zone page row: open the
// folder, take the time zone, offer the upgrade package, or start the ROM.
#pragma once

#include "zorvik_action.h"

#include <string>

enum FileRowKind { FILE_ROW_FILE = 101, FILE_ROW_FOLDER = 102 };

class FileAction : public Action {
public:
    FileAction(std::string path, int kind);

    // A folder posts EVENT_CHDIR with the path (0); a file's result is
    // EVENT_CLOSE_WINDOW (a zone taken), EVENT_QUIT_MAINUI (a launch), 0
    // (a dialog or notice opened, or nothing to do) or -1 (refused, or a
    // name without an extension).
    int dowork(void* row) override;

    std::string mPath;  // the folder's path, "/", the entry's name
    int mKind;          // FileRowKind
};
