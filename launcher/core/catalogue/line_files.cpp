/*
 * Reads a text file into lines and writes one back whole. readLines gathers the full text before
 * splitting it, so a read error gives an empty list, not part of one. Both writers end in
 * replaceFileContent.
 */
#include "line_files.h"

#include "atomic_file.h"
#include "file_reader.h"

#include <cerrno>
#include <cstdio>

namespace line_files {

namespace {

const mode_t kListFileMode = 0644;

}  // namespace

int readLines(const char* path, std::vector<std::string>& lines) {
    lines.clear();
    // Anything but a regular file reads as missing (ENOENT).
    FILE* file = openDataFile(path);
    if (!file) return errno == ENOENT ? 0 : -1;
    std::string text;
    char chunk[8192];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
    // before fclose.
    bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) return -1;
    // "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a", because start then equals the size.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}

int replaceLines(const char* path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return replaceText(path, text);
}

int replaceText(const char* path, const std::string& text) {
    return replaceFileContent(path, text.data(), text.size(), kListFileMode);
}

}  // namespace line_files
