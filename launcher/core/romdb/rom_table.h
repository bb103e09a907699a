// The ROM table of an emulator's database: its exact layout, its rows, and
// the statements on it. Readers take whole rows by column position, so the
// column order is part of the file format. Every value is bound; the table
// name is the only text put into a statement, as a quoted identifier.
#pragma once

#include "catalogue_records.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

// Column positions of "SELECT *".
enum RomColumn { kColId, kColDisp, kColPath, kColImgpath, kColType, kColPpath, kColPinyin, kColCpinyin, kColOpinyin };

constexpr char kRomTableColumns[] =
    "(id INTEGER PRIMARY KEY AUTOINCREMENT,disp TEXT NOT NULL,path TEXT NOT NULL,imgpath TEXT NOT NULL,"
    "type INTEGER DEFAULT 0,ppath TEXT NOT NULL,pinyin TEXT NOT NULL,cpinyin TEXT NOT NULL,opinyin TEXT NOT NULL)";

enum RomRowType { kRowRom = 0, kRowFolder = 1 };

// The folder key of the ROM folder's own rows.
constexpr char kTopFolderKey[] = ".";

// One row. id is SQLite's; 0 for a row not yet written.
struct RomRow {
    long long id = 0;
    std::string disp;     // display name
    std::string path;     // full path of the ROM file or subfolder
    std::string imgpath;  // image path, empty for none
    int type = kRowRom;
    std::string ppath = kTopFolderKey;  // the subfolder the row is listed in
    std::string pinyin;                 // search key: initials of the English title
    std::string cpinyin;                // search key: initials of the Chinese title
    std::string opinyin;                // initials of the display name
};

// Runs sql; on failure writes "db exec at <tag> error: <message>" to the
// error stream. SQLite's result code.
int execLogged(sqlite3* db, const std::string& sql, int tag);

// DROP TABLE / CREATE TABLE of the base name's table (layout above).
int dropRomTable(sqlite3* db, const std::string& baseName, int tag);
int createRomTable(sqlite3* db, const std::string& baseName, int tag);
// The index of a list's pages, (ppath, type DESC, disp): a page is then an
// ordered offset into its folder, not a sort of the whole folder. Made
// after a build's rows, which is cheaper than keeping it while inserting.
int createRomListIndex(sqlite3* db, const std::string& baseName, int tag);

// Inserts rows through prepared statements: one at a time, or queued and
// written many to a statement, which a build of thousands needs.
class RomRowWriter {
public:
    RomRowWriter(sqlite3* db, const std::string& baseName);
    // A writer of owner's table through owner's statements, so that a walk
    // prepares them once for all its folders; its rows and count are its own.
    struct SameTable {};
    RomRowWriter(const RomRowWriter& owner, SameTable);
    ~RomRowWriter();
    RomRowWriter(const RomRowWriter&) = delete;
    RomRowWriter& operator=(const RomRowWriter&) = delete;
    // 0, or -1 with "db exec at <tag> error" logged.
    int insert(const RomRow& row, int tag);
    // Queues a row; queued rows are written kBatchRows at a time. A batch
    // that fails is written row by row, so only the failing rows are lost
    // (each logged with tag).
    void queue(RomRow row, int tag);
    // Writes the queued rows; the number of queued rows written in all.
    int finish();

    static constexpr int kBatchRows = 64;

private:
    void flush();
    // Finalized with the last writer that uses them.
    struct Statements {
        ~Statements();
        sqlite3_stmt* single = nullptr;
        sqlite3_stmt* batch = nullptr;
    };
    sqlite3* mDb;
    std::string mBaseName;
    std::shared_ptr<Statements> mStatements;
    std::vector<RomRow> mQueued;
    int mTag = 0;
    int mWritten = 0;
};

// The row at the cursor of a "SELECT *" statement; -1 when its text or type
// columns are missing.
int readRomRow(sqlite3_stmt* stmt, RomRow* row);

// Binds text to parameter index (copied).
int bindText(sqlite3_stmt* stmt, int index, const std::string& text);

// The condition of a search: type-0 rows whose cpinyin (chineseTitles) or
// else pinyin, or whose opinyin, contains the text bound as parameter ?1
// (LIKE, '%' around it, so '%' and '_' typed keep their meaning).
std::string romSearchCondition(bool chineseTitles);
// Whether a search in emu's table matches cpinyin: an emulator of set names
// while the launcher speaks "ch.lang".
bool searchesChineseTitles(const EmuItem& emu);
// The condition of a folder listing: ppath equal to parameter ?1.
constexpr char kFolderCondition[] = "ppath=?1";
// The condition counting ROM files only.
constexpr char kRomFilesCondition[] = "type=0";

// "SELECT count(*) FROM <table> WHERE <condition>", ?1 bound to param when
// the condition takes it. 0 with the count in *count; -1 when the statement
// failed (logged "db exec at <tag> fail: <message>"), *count 0 then. The
// SQLite result code goes to *rc when rc is not null.
int countRomRows(sqlite3* db, const std::string& baseName, const std::string& condition, const std::string& param,
                 int tag, int* count, int* rc = nullptr);

// Deletes the rows whose path is path; the number deleted, or -1.
int deleteRomRowsByPath(sqlite3* db, const std::string& baseName, const std::string& path);
