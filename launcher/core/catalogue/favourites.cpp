/*
 * Keeps the favourites file, one JSON object per line. Changes read all lines, alter the list in
 * memory and write it back through line_files, so untouched lines are never printed anew from
 * JSON. The two line builders only make text, which addFavouriteLine then stores. Each successful
 * change sets gFavoriteChanged; a failed one leaves it as it was.
 */
#include "favourites.h"

#include "config_values.h"
#include "line_files.h"
#include "zorvik_logger.h"

#include <cjson/cJSON.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool gFavoriteChanged = false;

namespace {

// Looks at the direct members whatever their key, so a label or sublabel equal to text matches as
// well as a path. A line that did not parse has no members and gives false.
bool hasStringValue(const cJSON* object, const char* text) {
    const cJSON* child = nullptr;
    cJSON_ArrayForEach(child, object) {
        if (cJSON_IsString(child) && strcmp(child->valuestring, text) == 0) return true;
    }
    return false;
}

// Takes over object and deletes it. A failed print gives an empty string, which addFavouriteLine
// refuses.
std::string printLine(cJSON* object) {
    char* printed = cJSON_PrintUnformatted(object);
    cJSON_Delete(object);
    std::string line = printed ? printed : "";
    free(printed);
    return line;
}

// Rewrites the file without the lines drop picks; how many it dropped.
template <typename Pick>
int dropLines(Pick drop) {
    std::vector<std::string> lines;
    if (line_files::readLines(kFavouritesFile, lines) != 0) return -1;
    std::vector<std::string> kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The index is the line's place in the file before any drop, so several positions can be
        // dropped in one pass without shifting.
        if (!drop(i, lines[i])) kept.push_back(lines[i]);
    }
    int dropped = static_cast<int>(lines.size() - kept.size());
    if (dropped == 0) return 0;
    if (line_files::replaceLines(kFavouritesFile, kept) != 0) return -1;
    // Set only after the write has succeeded, so a failure does not make the page rebuild.
    gFavoriteChanged = true;
    return dropped;
}

}  // namespace

bool isFavourite(FILE* file, const char* text) {
    if (!file) return false;
    // The caller may pass the same open file for row after row, so each search starts over and
    // moves the file's position.
    rewind(file);
    char* line = nullptr;
    size_t capacity = 0;
    bool found = false;
    // getline reuses and grows one buffer across the lines; it is freed once after the loop, also
    // when a match ends it early.
    while (!found && getline(&line, &capacity, file) >= 0) {
        cJSON* json = cJSON_Parse(line);
        found = hasStringValue(json, text);
        cJSON_Delete(json);
        if (found) tprintf("isFavourite found \"%s\" in file line(%s)\n", text, line);
    }
    free(line);
    return found;
}

std::string favouriteAppLine(const AppItem& app, int type) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "label", app.label.c_str());
    cJSON_AddStringToObject(object, "launch", app.launch.c_str());
    cJSON_AddNumberToObject(object, "type", type);
    cJSON_AddStringToObject(object, "sublabel", app.description.c_str());
    return printLine(object);
}

std::string favouriteRomLine(const std::string& label, const EmuItem& emu, int type, const std::string& rompath,
                             const std::string& imgpath) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "label", label.c_str());
    cJSON_AddStringToObject(object, "launch", emu.launch.c_str());
    cJSON_AddNumberToObject(object, "type", type);
    cJSON_AddStringToObject(object, "rompath", rompath.c_str());
    cJSON_AddStringToObject(object, "imgpath", imgpath.c_str());
    cJSON_AddStringToObject(object, "sublabel", emu.label.c_str());
    return printLine(object);
}

int readFavouriteLines(std::vector<std::string>& lines) { return line_files::readLines(kFavouritesFile, lines); }

int addFavouriteLine(const std::string& line) {
    std::vector<std::string> lines;
    // A failed read must stop here: going on would replace the existing favourites with the one
    // new line. A line already in the file is not looked for, so adding it twice stores it twice.
    if (line.empty() || line_files::readLines(kFavouritesFile, lines) != 0) return -1;
    lines.push_back(line);
    if (line_files::replaceLines(kFavouritesFile, lines) != 0) return -1;
    gFavoriteChanged = true;
    return 0;
}

int dropFavouritesOfRom(const std::string& rompath) {
    return dropLines([&rompath](size_t, const std::string& line) {
        cJSON* json = cJSON_Parse(line.c_str());
        const char* path = config_values::text(json, "rompath");
        // path points into json, so the comparison has to come before the delete.
        bool drop = path && rompath == path;
        cJSON_Delete(json);
        return drop;
    });
}

// The positions hold only while the file is as it was when they were read. One past the end
// matches nothing, and dropping no line still returns 0.
int dropFavouriteLines(const std::vector<size_t>& positions) {
    int dropped = dropLines([&positions](size_t index, const std::string&) {
        return std::find(positions.begin(), positions.end(), index) != positions.end();
    });
    return dropped < 0 ? -1 : 0;
}

int clearFavourites() {
    // A missing file also fails here, giving -1 with the flag unchanged.
    if (unlink(kFavouritesFile) != 0) return -1;
    // Has the deletion written out to storage now, not at some later time.
    sync();
    gFavoriteChanged = true;
    return 0;
}
