/*
 * Runs the SQL on an emulator's ROM table: creating, indexing, writing, reading, counting and
 * deleting. The table must exist before a RomRowWriter is made, because the constructor prepares
 * its INSERT against it. Queued rows collect until a full batch goes out in one statement; a
 * shorter rest, or a batch that failed, goes through the single-row statement. Writers of the same
 * table share the prepared statements but keep their own queue and count, and all of them must be
 * gone before the connection is closed.
 */
#include "rom_table.h"

#include "lang.h"
#include "rom_db_names.h"
#include "zorvik_logger.h"

#include <cstdio>
#include <cstring>

int execLogged(sqlite3* db, const std::string& sql, int tag) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // sqlite3_exec can fail without setting a message, so the text for the result code stands in.
    if (rc != SQLITE_OK) fprintf(stderr, "db exec at %d error: %s\n", tag, message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc;
}

int dropRomTable(sqlite3* db, const std::string& baseName, int tag) {
    // There is no IF EXISTS, so dropping a missing table is logged and returned as an error.
    return execLogged(db, "DROP TABLE " + romTableRef(baseName) + ";", tag);
}

int createRomTable(sqlite3* db, const std::string& baseName, int tag) {
    return execLogged(db, "CREATE TABLE " + romTableRef(baseName) + kRomTableColumns + ";", tag);
}

int createRomListIndex(sqlite3* db, const std::string& baseName, int tag) {
    return execLogged(db,
                      "CREATE INDEX IF NOT EXISTS " + quotedIdentifier(baseName + "_roms_list") + " ON " +
                          romTableRef(baseName) + "(ppath, type DESC, disp);",
                      tag);
}

int bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // data() of an empty string is not null, so an empty text is bound as '' and not as NULL,
    // which the NOT NULL columns would refuse.
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

namespace {

constexpr char kInsertColumns[] = " (disp,path,imgpath,type,ppath,pinyin,cpinyin,opinyin) VALUES ";

// "(?,?,?,?,?,?,?,?)" rows times, comma separated.
std::string valueRows(int rows) {
    std::string out;
    for (int i = 0; i < rows; ++i) out += i ? ",(?,?,?,?,?,?,?,?)" : "(?,?,?,?,?,?,?,?)";
    return out;
}

}  // namespace

RomRowWriter::RomRowWriter(sqlite3* db, const std::string& baseName)
    : mDb(db), mBaseName(baseName), mStatements(std::make_shared<Statements>()) {
    std::string insert = "INSERT INTO " + romTableRef(baseName) + kInsertColumns;
    // A failed prepare leaves single null, and insert then reports the failure for each row.
    if (db) sqlite3_prepare_v2(db, (insert + valueRows(1) + ";").c_str(), -1, &mStatements->single, nullptr);
}

RomRowWriter::RomRowWriter(const RomRowWriter& owner, SameTable)
    : mDb(owner.mDb), mBaseName(owner.mBaseName), mStatements(owner.mStatements) {}

// Rows still queued are written here, so a writer must end before its transaction is committed.
RomRowWriter::~RomRowWriter() { finish(); }

RomRowWriter::Statements::~Statements() {
    // Finalizing null does nothing, which covers a batch statement that was never prepared.
    sqlite3_finalize(single);
    sqlite3_finalize(batch);
}

namespace {

// Bound without a copy: the row outlives the step, and the bindings are
// cleared before it can go.
void bindRowText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Binds row to the eight parameters from first on.
void bindRow(sqlite3_stmt* stmt, int first, const RomRow& row) {
    bindRowText(stmt, first, row.disp);
    bindRowText(stmt, first + 1, row.path);
    bindRowText(stmt, first + 2, row.imgpath);
    sqlite3_bind_int(stmt, first + 3, row.type);
    bindRowText(stmt, first + 4, row.ppath);
    bindRowText(stmt, first + 5, row.pinyin);
    bindRowText(stmt, first + 6, row.cpinyin);
    bindRowText(stmt, first + 7, row.opinyin);
}

int stepOnce(sqlite3_stmt* stmt) {
    // The step's own result is kept, since the two calls after it only make the statement ready
    // for the next row.
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

}  // namespace

// Rows inserted directly are not added to mWritten, so finish reports only queued ones.
int RomRowWriter::insert(const RomRow& row, int tag) {
    sqlite3_stmt* single = mStatements->single;
    if (!single) {
        fprintf(stderr, "db exec at %d error: %s\n", tag, mDb ? sqlite3_errmsg(mDb) : "no database");
        return -1;
    }
    bindRow(single, 1, row);
    if (stepOnce(single) == SQLITE_DONE) return 0;
    fprintf(stderr, "db exec at %d error: %s\n", tag, sqlite3_errmsg(mDb));
    return -1;
}

void RomRowWriter::queue(RomRow row, int tag) {
    mTag = tag;
    mQueued.push_back(std::move(row));
    // Flushing at exactly kBatchRows means the queue holds at most 63 rows between calls.
    if (static_cast<int>(mQueued.size()) == kBatchRows) flush();
}

void RomRowWriter::flush() {
    // A reference, so that the statement prepared here lands in the shared Statements and serves
    // the other writers too. It is prepared only when a first full batch comes; small folders do
    // without it.
    sqlite3_stmt*& batch = mStatements->batch;
    if (static_cast<int>(mQueued.size()) == kBatchRows && mDb && !batch) {
        std::string sql = "INSERT INTO " + romTableRef(mBaseName) + kInsertColumns + valueRows(kBatchRows) + ";";
        sqlite3_prepare_v2(mDb, sql.c_str(), -1, &batch, nullptr);
    }
    if (static_cast<int>(mQueued.size()) == kBatchRows && batch) {
        // Each row takes eight parameters and numbering starts at 1: row 0 binds 1 to 8, row 1
        // binds 9 to 16, and row 63 binds 505 to 512.
        for (int i = 0; i < kBatchRows; ++i) bindRow(batch, 1 + 8 * i, mQueued[i]);
        if (stepOnce(batch) == SQLITE_DONE) {
            mWritten += kBatchRows;
            mQueued.clear();
            return;
        }
    }
    // A multi-row INSERT stopped by a constraint leaves none of its rows behind, so writing them
    // again one by one makes no duplicates.
    for (const RomRow& row : mQueued)
        if (insert(row, mTag) == 0) ++mWritten;
    // Cleared even when rows failed, so a bad row is logged once and not tried again at the next
    // flush.
    mQueued.clear();
}

int RomRowWriter::finish() {
    flush();
    return mWritten;
}

namespace {

bool columnText(sqlite3_stmt* stmt, int column, std::string* out) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return false;
    // The byte count is asked after sqlite3_column_text, so it measures the UTF-8 text just
    // fetched; using it keeps zero bytes inside the text.
    out->assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
    return true;
}

}  // namespace

int readRomRow(sqlite3_stmt* stmt, RomRow* row) {
    // kColOpinyin is 8, so nine columns are needed. The type column has a default but no NOT NULL,
    // hence the separate test for NULL.
    if (sqlite3_column_count(stmt) <= kColOpinyin || sqlite3_column_type(stmt, kColType) == SQLITE_NULL) return -1;
    row->id = sqlite3_column_int64(stmt, kColId);
    row->type = sqlite3_column_int(stmt, kColType);
    // On -1 the id, the type and the texts before the missing one are already overwritten, so the
    // caller must not use the row.
    bool ok = columnText(stmt, kColDisp, &row->disp) && columnText(stmt, kColPath, &row->path) &&
              columnText(stmt, kColImgpath, &row->imgpath) && columnText(stmt, kColPpath, &row->ppath) &&
              columnText(stmt, kColPinyin, &row->pinyin) && columnText(stmt, kColCpinyin, &row->cpinyin) &&
              columnText(stmt, kColOpinyin, &row->opinyin);
    return ok ? 0 : -1;
}

std::string romSearchCondition(bool chineseTitles) {
    std::string key = chineseTitles ? "cpinyin" : "pinyin";
    // The brackets are needed because AND binds tighter than OR; without them an opinyin match
    // would let folder rows in. ?1 stands twice but is bound once.
    return "type=0 AND (" + key + " LIKE '%'||?1||'%' OR opinyin LIKE '%'||?1||'%')";
}

bool searchesChineseTitles(const EmuItem& emu) {
    return emu.shortname != 0 && strcmp(getSystemLanguage(), "ch.lang") == 0;
}

int countRomRows(sqlite3* db, const std::string& baseName, const std::string& condition, const std::string& param,
                 int tag, int* count, int* rc) {
    *count = 0;
    std::string sql = "SELECT count(*) FROM " + romTableRef(baseName) + " WHERE " + condition + ";";
    sqlite3_stmt* stmt = nullptr;
    int result = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    if (result != SQLITE_OK) {
        tprintf("db exec at %d fail: %s\n", tag, sqlite3_errmsg(db));
        if (rc) *rc = result;
        return -1;
    }
    // kRomFilesCondition takes no parameter, and param is then ignored.
    if (sqlite3_bind_parameter_count(stmt) > 0) bindText(stmt, 1, param);
    result = sqlite3_step(stmt);
    if (result == SQLITE_ROW)
        *count = sqlite3_column_int(stmt, 0);
    else
        tprintf("db exec at %d fail: %s\n", tag, sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    // A row is the success case here, so SQLITE_ROW is passed on as SQLITE_OK.
    if (rc) *rc = result == SQLITE_ROW ? SQLITE_OK : result;
    return result == SQLITE_ROW ? 0 : -1;
}

int deleteRomRowsByPath(sqlite3* db, const std::string& baseName, const std::string& path) {
    std::string sql = "DELETE FROM " + romTableRef(baseName) + " WHERE path=?1;";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return -1;
    bindText(stmt, 1, path);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // Zero means that no row had this path; -1 is kept for a failed statement.
    return rc == SQLITE_DONE ? sqlite3_changes(db) : -1;
}
