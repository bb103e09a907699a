/*
 * Searches by handing process_scan::findProcess a test that accepts a command line when
 * findWordEnd finds the word in it, then logs the outcome if asked.
 */
#include "process_finder.h"

#include <cstring>

namespace powerwatch {

int find_pid_by_cmdline(Log& log, const char* word, int verbose, int withArgs) {
    size_t wordLength = strlen(word);
    int found = process_scan::findProcess(withArgs, [&](const std::string& text) {
        if (text.size() < wordLength) return false;
        size_t at = text.find(word);
        // This logs the first occurrence even when findWordEnd then rejects it:
        // "bluetoothd-helper" is logged with 45, the code of the hyphen after the word.
        if (at != std::string::npos && (verbose & 1)) {
            size_t after = at + wordLength;
            int next = after < text.size() ? static_cast<unsigned char>(text[after]) : 0;
            logf(log, "[check: %s] p=%s in %s, pnlen=%zu, cmp %d, p[%zu]=%d\n", word, text.c_str() + at, text.c_str(),
                 wordLength, 0, wordLength, next);
        }
        return findWordEnd(text, word) >= 0;
    });
    // An unreadable /proc is logged whatever verbose says.
    if (found == process_scan::kProcUnreadable) {
        logf(log, "can not open /proc\n");
        return -1;
    }
    if (found >= 0) {
        if (verbose) logf(log, "[check: %s] pid %d\n", word, found);
    } else if (verbose) {
        logf(log, "[check: %s] fail\n", word);
    }
    return found;
}

}  // namespace powerwatch
