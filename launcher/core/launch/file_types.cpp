/*
 * Sorts files by the text from their last dot, using prefix comparisons that ignore case.
 * getFileType walks a fixed table of built-in types, while emulatorForFile walks the extension
 * lists in gEmuList. file_filter asks both before it tries its own name and path rules, and the
 * first match is enough to list a file.
 */
#include "file_types.h"

#include "card_paths.h"
#include "catalogue_lists.h"
#include "window_types.h"

#include <strings.h>

#include <cstring>

namespace {

struct ExtensionGroup {
    int type;
    // Eight extensions are the limit, since the last slot must hold the null that stops the loop
    // in getFileType; the MENU_SFC group uses them all.
    const char* extensions[9];  // null-ended, each with its dot
};

// Tested in this order, so the first group that matches decides.
const ExtensionGroup kExtensionGroups[] = {
    {MENU_SFC, {".smc", ".fig", ".sfc", ".gd3", ".gd7", ".dx2", ".bsx", ".swc", nullptr}},
    {MENU_MD, {".gen", ".md", ".smd", ".32x", nullptr}},
    {MENU_MS, {".sms", ".rom", ".gg", ".sg", nullptr}},
    {MENU_FC, {".nes", ".fds", ".unf", ".unif", nullptr}},
    {MENU_GBA, {".gba", ".agb", ".gbz", nullptr}},
    {MENU_PS, {".pbp", ".iso", ".cue", nullptr}},
    {MENU_GB, {".gb", ".gbc", nullptr}},
    {MENU_PCE, {".pce", nullptr}},
};

struct ImageFolder {
    int type;
    const char* folder;
};

// The PS images share the PCE folder.
const ImageFolder kImageFolders[] = {
    {MENU_FC, CARD_IMGS_FOLDER "/FC/"},   {MENU_SFC, CARD_IMGS_FOLDER "/SFC/"}, {MENU_GB, CARD_IMGS_FOLDER "/GB/"},
    {MENU_MD, CARD_IMGS_FOLDER "/MD/"},   {MENU_GBA, CARD_IMGS_FOLDER "/GBA/"}, {MENU_MS, CARD_IMGS_FOLDER "/MS/"},
    {MENU_PCE, CARD_IMGS_FOLDER "/PCE/"}, {MENU_PS, CARD_IMGS_FOLDER "/PCE/"},
};

bool beginsWithIgnoringCase(const char* text, const char* start) {
    return strncasecmp(text, start, strlen(start)) == 0;
}

// The text after the last ".", or null when there is no ".".
const char* extensionOf(const char* name) {
    const char* dot = strrchr(name, '.');
    return dot ? dot + 1 : nullptr;
}

}  // namespace

int getFileType(const char* name) {
    const char* suffix = strrchr(name, '.');
    if (!suffix) return -1;
    for (const ExtensionGroup& group : kExtensionGroups) {
        for (const char* const* extension = group.extensions; *extension; ++extension) {
            // Only the beginning has to match, so ".gbc" would pass as ".gb" too. ".gba" also
            // begins with ".gb", which is why the MENU_GBA group must stay ahead of MENU_GB.
            if (beginsWithIgnoringCase(suffix, *extension)) return group.type;
        }
    }
    return -1;
}

int file_filter(const char* name, const char* path) {
    if (getFileType(name) > 0) return 1;
    const char* extension = extensionOf(name);
    if (emulatorForFile(name)) return 1;
    // extension - 1 is the dot itself, so it may be formed only after the null test;
    // "zorvik_1.img" passes.
    if (extension && beginsWithIgnoringCase(name, "zorvik_") && beginsWithIgnoringCase(extension - 1, ".img")) return 1;
    if (strncmp(name, "COPYING", 7) == 0 || beginsWithIgnoringCase(name, "LICENSE")) return 1;
    return strstr(path, "/usr/share/zoneinfo") ? 1 : 0;
}

EmuItem* emulatorForFile(const char* path) {
    const char* extension = extensionOf(path);
    if (!extension) return nullptr;
    // Iterating by reference makes the returned pointer refer to the entry in gEmuList, which
    // keeps ownership.
    for (EmuItem& emu : gEmuList) {
        for (const std::string& listed : emu.extlist) {
            if (beginsWithIgnoringCase(extension, listed.c_str())) return &emu;
        }
    }
    return nullptr;
}

const char* builtInImageFolder(int type) {
    for (const ImageFolder& entry : kImageFolders) {
        if (entry.type == type) return entry.folder;
    }
    return nullptr;
}
