#include "gamelist_import.h"

#include "file_reader.h"
#include "file_types.h"
#include "log_clock.h"
#include "rom_db.h"
#include "rom_names.h"
#include "rom_rows.h"
#include "rom_table.h"
#include "scan_state.h"
#include "zorvik_logger.h"

#include <unistd.h>
#include <rapidxml/rapidxml.hpp>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int kTagDrop = 5300;
constexpr int kTagCreate = 5301;
constexpr int kTagInsert = 5302;

// A list needs three levels; the parser recurses once per level, so a file
// nested far deeper would run the scanning thread out of stack.
constexpr int kMaxNesting = 32;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Moves p past the first `end` at or after it; false at the end of the text.
bool skipPast(const char*& p, const char* end) {
    const char* found = strstr(p, end);
    if (!found) return false;
    p = found + strlen(end);
    return true;
}

// Past the name and attributes of the start tag at p (just after its "<"),
// read as the parser reads them, so that a quoted value hides nothing the
// parser would open. False when the tag closes itself with "/>". Wherever
// the tag breaks the parser's rules the parse ends there with an error;
// the tag is then taken as opened, and the scan goes on at that point.
bool skipStartTag(const char*& p) {
    auto isNameChar = [](char c) { return c && !isXmlSpace(c) && !strchr("/>?", c); };
    auto isAttributeChar = [](char c) { return c && !isXmlSpace(c) && !strchr("/<>=?!", c); };
    auto skipSpace = [&p] {
        while (isXmlSpace(*p)) ++p;
    };
    while (isNameChar(*p)) ++p;
    skipSpace();
    while (isAttributeChar(*p)) {
        while (isAttributeChar(*p)) ++p;
        skipSpace();
        if (*p != '=') return true;
        ++p;
        skipSpace();
        const char quote = *p;
        if (quote != '"' && quote != '\'') return true;
        const char* end = strchr(p + 1, quote);
        if (!end) return true;
        p = end + 1;
        skipSpace();
    }
    if (p[0] == '/' && p[1] == '>') {
        p += 2;
        return false;
    }
    if (*p == '>') ++p;
    return true;
}

// Past the document type at p (just after "<!DOCTYPE "): up to the first
// ">" outside its bracketed subset. False at the end of the text.
bool skipDoctype(const char*& p) {
    int brackets = 0;
    for (; *p && (*p != '>' || brackets > 0); ++p) {
        if (*p == '[') ++brackets;
        if (*p == ']' && brackets > 0) --brackets;
    }
    if (!*p) return false;
    ++p;
    return true;
}

// Whether the elements of text (ended by a zero) nest deeper than limit,
// counted on the raw text before it is parsed: markup inside comments,
// CDATA, processing instructions and the document type opens nothing, nor
// does an element that closes itself. Each construct is skipped exactly as
// the parser skips it, so the count is never below the parser's depth.
bool nestsDeeperThan(const char* text, int limit) {
    int depth = 0;
    const char* p = text;
    // A construct cut short by the end of the text fails the parse as well.
    while ((p = strchr(p, '<'))) {
        ++p;
        if (*p == '/') {
            if (depth > 0) --depth;
            if (!skipPast(p, ">")) return false;
        } else if (*p == '?') {
            if (!skipPast(++p, "?>")) return false;
        } else if (strncmp(p, "!--", 3) == 0) {
            if (!skipPast(p += 3, "-->")) return false;
        } else if (strncmp(p, "![CDATA[", 8) == 0) {
            if (!skipPast(p += 8, "]]>")) return false;
        } else if (strncmp(p, "!DOCTYPE", 8) == 0 && isXmlSpace(p[8])) {
            if (!skipDoctype(p += 9)) return false;
        } else if (*p == '!') {
            if (!skipPast(p, ">")) return false;
        } else if (skipStartTag(p) && ++depth > limit) {
            return true;
        }
    }
    return false;
}

struct Import {
    std::string folder;
    RomRowWriter* writer;  // null: nothing is written
    int inserted = 0;
    unsigned long insertUs = 0;
};

// One entry; false when it ends the import.
bool importEntry(rapidxml::xml_node<>* game, Import* import) {
    rapidxml::xml_node<>* pathNode = game->first_node("path");
    if (!pathNode) {
        tprintf("no 'path' in xml\n");
        return false;
    }
    std::string romPath = import->folder + "/" + pathNode->value();
    if (!hasZipExtension(romPath.c_str()) && getFileType(romPath.c_str()) <= 0) return true;
    rapidxml::xml_node<>* nameNode = game->first_node("name");
    if (!nameNode) {
        tprintf("no 'name' in xml\n");
        return false;
    }
    rapidxml::xml_node<>* imageNode = game->first_node("image");
    if (!imageNode) {
        tprintf("no 'image' in xml\n");
        return false;
    }
    std::string name = nameNode->value();
    if (name.empty() || access(romPath.c_str(), F_OK) != 0) return true;
    if (import->writer) {
        auto start = LogClock::now();
        RomRow row;
        row.disp = name;
        row.path = romPath;
        row.imgpath = import->folder + "/" + imageNode->value();
        row.pinyin = pinyinInitials(name.c_str());
        row.cpinyin = row.pinyin;
        row.opinyin = row.pinyin;
        if (import->writer->insert(row, kTagInsert) == 0) ++import->inserted;
        import->insertUs += microsSince(start);
    }
    sScanningCount.fetch_add(1);
    return true;
}

void importDocument(std::string& text, Import* import) {
    rapidxml::xml_document<> doc;
    // Entities translated, white space kept, and a mismatched end tag is an
    // error like any other malformed XML.
    doc.parse<rapidxml::parse_default | rapidxml::parse_validate_closing_tags>(text.data());
    rapidxml::xml_node<>* list = doc.first_node("gameList");
    rapidxml::xml_node<>* game = list ? list->first_node("game") : nullptr;
    for (; game; game = game->next_sibling()) {
        if (game->type() == rapidxml::node_element && !importEntry(game, import)) return;
    }
}

}  // namespace

int readFromXML(const char* xmlPath, const char* name, sqlite3* db) {
    auto start = LogClock::now();
    std::string path = xmlPath ? xmlPath : "";
    size_t slash = path.rfind('/');
    Import import;
    import.folder = slash == std::string::npos ? path : path.substr(0, slash);
    bool created = false;
    if (db) {
        dropRomTable(db, name, kTagDrop);
        created = createRomTable(db, name, kTagCreate) == SQLITE_OK;
    }
    RomRowWriter writer(created ? db : nullptr, name);
    import.writer = created ? &writer : nullptr;
    tprintf("read xml from %s\n", path.c_str());
    if (!path.empty() && access(path.c_str(), F_OK) == 0) {
        if (db) execLogged(db, "BEGIN TRANSACTION;", kTagInsert);
        // The transaction is ended whatever the file holds.
        try {
            std::string text;
            // The reader logs why when what is there is no regular file.
            const bool read = readWholeFile(path.c_str(), SIZE_MAX, &text) == 0;
            if (read && nestsDeeperThan(text.c_str(), kMaxNesting))
                tprintf("parse %s fail: elements nested deeper than %d levels\n", path.c_str(), kMaxNesting);
            else if (read)
                importDocument(text, &import);
        } catch (const rapidxml::parse_error& error) {
            tprintf("parse %s fail: %s\n", path.c_str(), error.what());
        } catch (...) {
            tprintf("parse %s fail\n", path.c_str());
        }
        if (created) createRomListIndex(db, name, kTagCreate);
        if (db) execLogged(db, "END TRANSACTION;", kTagInsert);
        tprintf("%d items added cost %lums\n", import.inserted, import.insertUs / 1000);
    }
    gRomDbFlush();
    tprintf("total cost %ldms\n", msSince(start));
    return import.inserted;
}
