#include "rom_table.h"

#include "lang.h"
#include "rom_db_names.h"
#include "zorvik_logger.h"

#include <cstdio>
#include <cstring>

int execLogged(sqlite3* db, const std::string& sql, int tag) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) fprintf(stderr, "db exec at %d error: %s\n", tag, message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc;
}

int dropRomTable(sqlite3* db, const std::string& baseName, int tag) {
    return execLogged(db, "DROP TABLE " + romTableRef(baseName) + ";", tag);
}

int createRomTable(sqlite3* db, const std::string& baseName, int tag) {
    return execLogged(db, "CREATE TABLE " + romTableRef(baseName) + kRomTableColumns + ";", tag);
}

int bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

RomRowWriter::RomRowWriter(sqlite3* db, const std::string& baseName) : mDb(db) {
    std::string sql = "INSERT INTO " + romTableRef(baseName) +
                      " (disp,path,imgpath,type,ppath,pinyin,cpinyin,opinyin) VALUES (?1,?2,?3,?4,?5,?6,?7,?8);";
    if (db) sqlite3_prepare_v2(db, sql.c_str(), -1, &mStmt, nullptr);
}

RomRowWriter::~RomRowWriter() { sqlite3_finalize(mStmt); }

int RomRowWriter::insert(const RomRow& row, int tag) {
    if (!mStmt) {
        fprintf(stderr, "db exec at %d error: %s\n", tag, mDb ? sqlite3_errmsg(mDb) : "no database");
        return -1;
    }
    sqlite3_reset(mStmt);
    bindText(mStmt, 1, row.disp);
    bindText(mStmt, 2, row.path);
    bindText(mStmt, 3, row.imgpath);
    sqlite3_bind_int(mStmt, 4, row.type);
    bindText(mStmt, 5, row.ppath);
    bindText(mStmt, 6, row.pinyin);
    bindText(mStmt, 7, row.cpinyin);
    bindText(mStmt, 8, row.opinyin);
    if (sqlite3_step(mStmt) == SQLITE_DONE) return 0;
    fprintf(stderr, "db exec at %d error: %s\n", tag, sqlite3_errmsg(mDb));
    return -1;
}

namespace {

bool columnText(sqlite3_stmt* stmt, int column, std::string* out) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return false;
    out->assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
    return true;
}

}  // namespace

int readRomRow(sqlite3_stmt* stmt, RomRow* row) {
    if (sqlite3_column_count(stmt) <= kColOpinyin || sqlite3_column_type(stmt, kColType) == SQLITE_NULL) return -1;
    row->id = sqlite3_column_int64(stmt, kColId);
    row->type = sqlite3_column_int(stmt, kColType);
    bool ok = columnText(stmt, kColDisp, &row->disp) && columnText(stmt, kColPath, &row->path) &&
              columnText(stmt, kColImgpath, &row->imgpath) && columnText(stmt, kColPpath, &row->ppath) &&
              columnText(stmt, kColPinyin, &row->pinyin) && columnText(stmt, kColCpinyin, &row->cpinyin) &&
              columnText(stmt, kColOpinyin, &row->opinyin);
    return ok ? 0 : -1;
}

std::string romSearchCondition(bool chineseTitles) {
    std::string key = chineseTitles ? "cpinyin" : "pinyin";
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
    if (sqlite3_bind_parameter_count(stmt) > 0) bindText(stmt, 1, param);
    result = sqlite3_step(stmt);
    if (result == SQLITE_ROW)
        *count = sqlite3_column_int(stmt, 0);
    else
        tprintf("db exec at %d fail: %s\n", tag, sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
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
    return rc == SQLITE_DONE ? sqlite3_changes(db) : -1;
}
