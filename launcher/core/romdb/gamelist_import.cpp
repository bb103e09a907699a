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
#include <string>

namespace {

constexpr int kTagDrop = 5300;
constexpr int kTagCreate = 5301;
constexpr int kTagInsert = 5302;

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
            if (readWholeFile(path.c_str(), SIZE_MAX, &text) == 0) importDocument(text, &import);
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
