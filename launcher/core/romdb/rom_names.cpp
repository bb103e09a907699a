/*
 * Decides from file names which entries of a ROM folder are listed or counted, and what text
 * stands for them. skippedRomFile runs its plain name tests first and probes the disk only for a
 * .bin file; count_filter is a separate test that knows no emulator settings. The helpers compare
 * prefixes, so a longer name or extension with the same start matches too.
 */
#include "rom_names.h"

#include "file_types.h"
#include "utf8text.h"
#include "zorvik_logger.h"

#include <strings.h>
#include <unistd.h>

#include <cstring>

namespace {

bool beginsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

bool beginsWithAnyCase(const char* text, const char* prefix) { return strncasecmp(text, prefix, strlen(prefix)) == 0; }

// Saves, states and the database itself, compared as written.
const char* const kHiddenExtensions[] = {".db", ".sav", ".svs", ".gz", ".gqs"};

// The prefix test makes ".db" cover ".db-journal" as well.
bool hiddenExtension(const char* ext) {
    for (const char* hidden : kHiddenExtensions)
        if (beginsWith(ext, hidden)) return true;
    return false;
}

// entryPath must hold a '.' in its last component, which the caller has checked: for Game.bin the
// probe is for Game.cue.
bool binBesideCue(const std::string& entryPath) {
    std::string cue = entryPath.substr(0, entryPath.rfind('.')) + ".cue";
    if (access(cue.c_str(), F_OK) != 0) return false;
    tprintf("%s exists, hide %s\n", cue.c_str(), entryPath.c_str());
    return true;
}

bool extensionListed(const EmuItem& emu, const char* ext) {
    for (const std::string& listed : emu.extlist)
        if (strncasecmp(ext + 1, listed.c_str(), listed.size()) == 0) return true;
    return false;
}

}  // namespace

bool skippedRomFile(const EmuItem& emu, const char* name, const std::string& entryPath) {
    if (emu.hidebios && beginsWith(name, "[BIOS]")) return true;
    if (beginsWith(name, "neogeo.zip") || beginsWith(name, "gngeo_data.zip")) return true;
    if (beginsWith(name, "COPYING") || beginsWithAnyCase(name, "LICENSE")) return true;
    const char* ext = strrchr(name, '.');
    // A name without a '.' is listed even when extlist is set.
    if (!ext) return false;
    if (hiddenExtension(ext)) return true;
    if (beginsWith(ext, ".bin") && binBesideCue(entryPath)) return true;
    return !emu.extlist.empty() && !extensionListed(emu, ext);
}

std::string romDisplayName(const char* name) {
    std::string_view text(name);
    size_t end = 0;
    while (end < text.size()) {
        size_t width = utf8text::widthAt(text, end);
        // Stops before a character that would pass the limit: of three-byte characters, 42 fit in
        // 126 bytes and the next would end at 129.
        if (end + width > kDisplayNameMax) break;
        end += width;
    }
    std::string disp(text.substr(0, end));
    // Only the last '.' cuts: "Game v1.2.zip" gives "Game v1.2".
    size_t dot = disp.rfind('.');
    if (dot != std::string::npos) disp.erase(dot);
    return disp;
}

bool hasZipExtension(const char* name) {
    const char* ext = strrchr(name, '.');
    return ext && beginsWithAnyCase(ext, ".zip");
}

bool count_filter(const char* name, const char* /*dir*/) {
    if (beginsWith(name, "[BIOS]")) return false;
    if (getFileType(name) > 0) return true;
    if (beginsWith(name, "neogeo.zip") || beginsWith(name, "gngeo_data.zip")) return false;
    return hasZipExtension(name);
}
