// The SQLite layer: connection, prepared statement, values and error texts.
#include "base/zsqlite.h"
#include "base/zencoder.h"
#include "base/zmemory.h"
#include "base/ztime.h"
#include <sqlite3.h>
#include <windows.h>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Wraps an SQLite connection, its prepared statements and their rows, and offers helpers for whole
// result tables, formatted SQL and binary data held as quote-free text. A query is prepared, bound
// by parameter name, run with Exec and read with Next, which points a record at the current row.
// Records read straight from the statement, so a serial number in the query tells them when it has
// moved on or been finalised. Most failures end in the database object's last error, where a code
// and a text are kept together.
struct CodeMessage
{
    int code;
    const WCHAR* text;
};

// Searched from the top by GetCodeMessage, so the order is free but a repeated code would find
// only its first text.
const CodeMessage kMessages[] = {
    {0, u"SQLITE_OK (返回成功)"},
    {1, u"SQLITE_ERROR (SQL 错误或错误的数据库)"},
    {2, u"SQLITE_INTERNAL (SQLite中的内部逻辑错误)"},
    {3, u"SQLITE_PERM (拒绝访问)"},
    {4, u"SQLITE_ABORT (回调函数请求中断)"},
    {5, u"SQLITE_BUSY (数据库文件被锁)"},
    {6, u"SQLITE_LOCKED (数据库中的一个表被锁)"},
    {7, u"SQLITE_NOMEM (内存分配失败)"},
    {8, u"SQLITE_READONLY (试图对一个只读数据库进行写操作)"},
    {9, u"SQLITE_INTERRUPT (由sqlite_interrupt()结束操作)"},
    {10, u"SQLITE_IOERR (磁盘I/O 发生错误)"},
    {11, u"SQLITE_CORRUPT (数据库磁盘镜像畸形)"},
    {12, u"SQLITE_NOTFOUND ((Internal Only)表或记录不存在)"},
    {13, u"SQLITE_FULL (数据库满插入失败)"},
    {14, u"SQLITE_CANTOPEN (不能打开数据库文件)"},
    {15, u"SQLITE_PROTOCOL (数据库锁定协议错误)"},
    {16, u"SQLITE_EMPTY ((Internal Only)数据库表为空)"},
    {17, u"SQLITE_SCHEMA (数据库模式改变)"},
    {18, u"SQLITE_TOOBIG (对一个表数据行过多)"},
    {19, u"SQLITE_CONSTRAINT (由于约束冲突而中止)"},
    {20, u"SQLITE_MISMATCH (数据类型不匹配)"},
    {21, u"SQLITE_MISUSE (数据库错误使用)"},
    {22, u"SQLITE_NOLFS (使用主机操作系统不支持的特性)"},
    {23, u"SQLITE_AUTH (非法授权)"},
    {24, u"SQLITE_FORMAT (辅助数据库格式错误)"},
    {25, u"SQLITE_RANGE (sqlite_bind的第二个参数超出范围)"},
    {26, u"SQLITE_NOTADB (打开的不是一个数据库文件)"},
    {100, u"SQLITE_ROW (sqlite_step（）已准备好另一行)"},
    {101, u"SQLITE_DONE (sqlite_step（）已完成执行)"},
    {1000, u"ZSQLITE_CUSTOM_ERROR"},
};

// A null text becomes an empty string, since SQLite may have no message to give.
zwstr FromUtf8(const char* text)
{
    std::u16string w = zEncoder::Utf8ToUnicode(text ? text : "");
    return zwstr(w.data(), (int)w.size());
}

// 1 when the path names an existing file (not a folder).
int FileExists(const WCHAR* path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Text that widens to UTF-16 unit by unit.
bool IsAscii(const unsigned char* text, int length)
{
    // Any byte of 0x80 or more belongs to a multi-byte UTF-8 character and ends the scan; an empty
    // text counts as ASCII.
    int i = 0;
    while (i < length && text[i] < 0x80) ++i;
    return i == length;
}
} // namespace

// ---------------------------------------------------------------- sqDatabase

sqDatabase::sqDatabase(const WCHAR* path)
    : m_db(nullptr), m_nLastError(0), m_strFileName(path), m_nBusyTimeOut(10000)
{
}

sqDatabase::~sqDatabase()
{
    Close();
    // A connection that still has statements cannot close cleanly; let SQLite finish it when
    // they are finalised instead of leaking it.
    if (m_db)
    {
        // Unlike sqlite3_close, this accepts unfinished statements: the connection lingers inside
        // SQLite until the last of them is finalised.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

const WCHAR* sqDatabase::GetCodeMessage(int code)
{
    for (const CodeMessage& m : kMessages)
        if (m.code == code) return m.text;
    return u"UNKNOWN_ERROR";
}

// The common exit of nearly all calls here: it stores the code, picks a text and turns the outcome
// into 1 or 0. Code 0 leaves the previous message in place, so the text means something only while
// the code is not 0. SQLite's own text wins over the table's.
int sqDatabase::RecordResult(int code, const char* sqliteText, int expected, int freeText)
{
    m_nLastError = code;
    if (code != 0)
    {
        if (sqliteText)
            m_strLastError = FromUtf8(sqliteText);
        else
            m_strLastError = GetCodeMessage(code);
    }
    // Freed only after the text has been converted above. Pass freeText just for messages SQLite
    // allocated for the caller, as sqlite3_exec does; the result of sqlite3_errmsg belongs to the
    // connection.
    if (freeText && sqliteText) sqlite3_free(const_cast<char*>(sqliteText));
    return code == expected;
}

void sqDatabase::SetLastErrorMessage(const WCHAR* text)
{
    m_nLastError = ZSQLITE_CUSTOM_ERROR;
    m_strLastError = text;
}

void sqDatabase::SetLastError(int code, const zwstr& text)
{
    m_nLastError = code;
    m_strLastError = text;
}

int sqDatabase::Open(const WCHAR* path, int mode)
{
    // Only a real close records an outcome: a missing file must leave the last error alone.
    if (m_db) Close();
    if (!path || !FileExists(path)) return 0;
    m_strFileName = path;
    return Open(mode);
}

// Opens the stored file name. Mode 0 lets SQLite create a missing file; any other mode opens an
// existing one for reading and writing with a private cache, and fails if it is missing.
int sqDatabase::Open(int mode)
{
    RecordResult(0);
    if (m_db) return 1;
    std::string native = PlatformNativePath(m_strFileName.GetString());
    sqlite3* db = nullptr;
    int rc;
    if (mode != 0)
        rc = sqlite3_open_v2(native.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_PRIVATECACHE, nullptr);
    else
        rc = sqlite3_open(native.c_str(), &db);
    if (rc != SQLITE_OK)
    {
        RecordResult(rc);
        // SQLite hands back a handle even on failure; it is released at once so that the
        // database never reads as open.
        if (db) sqlite3_close(db);
        return 0;
    }
    m_db = db;
    // The wait is a setting of the connection, so the stored value is applied again after each
    // open.
    sqlite3_busy_timeout(m_db, m_nBusyTimeOut);
    return 1;
}

int sqDatabase::Close()
{
    RecordResult(0);
    if (!m_db) return 1;
    int rc = sqlite3_close(m_db);
    // With statements still alive SQLite refuses to close and the connection keeps working; m_db
    // is kept so that a later Close can succeed.
    if (rc != SQLITE_OK) return RecordResult(rc, sqlite3_errmsg(m_db));
    m_db = nullptr;
    return 1;
}

int sqDatabase::SetBusyTimeOut(int milliseconds)
{
    // Stored even while closed, to take effect at the next Open.
    m_nBusyTimeOut = milliseconds;
    if (m_db && sqlite3_busy_timeout(m_db, milliseconds) != SQLITE_OK)
    {
        RecordResult(1);
        return 0;
    }
    return 1;
}

// Runs SQL whose rows do not matter. A closed database or null text returns 0 without recording an
// error.
int sqDatabase::Sqlite3Command(const char* sql)
{
    if (!m_db || !sql) return 0;
    RecordResult(0);
    char* error = nullptr;
    // The callback must return 0: anything else would make sqlite3_exec abort.
    int rc = sqlite3_exec(m_db, sql, &sqQuery::callback, nullptr, &error);
    return RecordResult(rc, error, 0, 1);
}

int sqDatabase::BeginTrans()
{
    // IMMEDIATE asks for the write lock now, so a competing writer is met here, within the busy
    // timeout, and not halfway through the transaction.
    return Sqlite3Command("BEGIN IMMEDIATE");
}

int sqDatabase::BeginReadTrans()
{
    // DEFERRED takes no lock until the first statement needs one, so readers do not hold up a
    // writer by merely beginning.
    return Sqlite3Command("BEGIN DEFERRED");
}

int sqDatabase::Commit()
{
    return Sqlite3Command("commit");
}

int sqDatabase::Rollback()
{
    return Sqlite3Command("rollback");
}

int sqDatabase::IsTableExists(const char* name)
{
    if (!m_db || !name) return 0;
    sqQuery query(*this);
    // COUNT(*) yields one row even when nothing matches, so a failing Next means an error and not
    // a missing table. Views do not count, as their type differs.
    if (!query.Prepare("SELECT COUNT(*) AS C FROM sqlite_master WHERE type='table' AND name=:name")) return 0;
    if (!query.BindValue(":name", zstr(name))) return 0;
    sqRecord record;
    if (!query.Exec() || !query.Next(record)) return 0;
    return record.ToInteger("C", 0) != 0;
}

int sqDatabase::IsAutoCommintOn() const
{
    // SQLite switches autocommit off inside a transaction, so 0 means one is open, or that there
    // is no connection.
    return m_db && sqlite3_get_autocommit(m_db) ? 1 : 0;
}

// ---------------------------------------------------------------- sqQuery

sqQuery::sqQuery(sqDatabase& db) : m_db(db), m_stmt(nullptr), m_nSerial(0), m_nColumns(0), m_nAffected(0) {}

sqQuery::~sqQuery()
{
    if (m_stmt) sqlite3_finalize(m_stmt);
}

int sqQuery::callback(void*, int, char**, char**)
{
    return 0;
}

// Drops the statement and all that was derived from it. Raising the serial makes records of its
// rows invalid. The code returned repeats the failure of the last step, if it had one; a null
// statement is harmless to SQLite.
int sqQuery::Finalize()
{
    int rc = sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_nColumns = 0;
    m_columnNames.clear();
    ++m_nSerial;
    return rc;
}

const std::vector<std::pair<bool, std::string>>& sqQuery::ColumnNames() const
{
    // Names are fetched once per statement, so that looking up fields by name does not ask SQLite
    // again on each row. Finalize and PrepareText empty the cache. The flag tells a name SQLite
    // could not supply from an empty one.
    if (m_columnNames.empty() && m_stmt)
    {
        const int n = sqlite3_column_count(m_stmt);
        m_columnNames.reserve((size_t)n);
        for (int i = 0; i < n; ++i)
        {
            const char* column = sqlite3_column_name(m_stmt, i);
            m_columnNames.emplace_back(column != nullptr, column ? column : "");
        }
    }
    return m_columnNames;
}

// Finalises the statement, not just its bindings: Prepare has to come before the next bind or run.
int sqQuery::BindClear()
{
    if (!m_stmt) return 1;
    int rc = Finalize();
    return m_db.RecordResult(rc, rc != SQLITE_OK ? sqlite3_errmsg(m_db.m_db) : nullptr);
}

int sqQuery::BindReset()
{
    // A run that reached its end has already finalised the statement, so rewinding works only
    // before that point.
    if (!m_stmt) return 0;
    // The bound values survive a reset, so the statement can run again with only the changed ones
    // bound anew.
    sqlite3_reset(m_stmt);
    m_nColumns = 0;
    ++m_nSerial;
    return 1;
}

int sqQuery::Prepare(const char* sql)
{
    return PrepareText(sql, false);
}

int sqQuery::Prepare(const WCHAR* sql)
{
    return PrepareText(sql, true);
}

int sqQuery::PrepareText(const void* sql, bool wide)
{
    if (!m_db.m_db || !sql) return 0;
    // The old statement has to go first, since m_stmt is about to be overwritten and its handle
    // would be lost.
    if (m_stmt && !BindClear()) return 0;
    // Length -1 reads up to the terminator. Only the first statement of the text is compiled; the
    // null last argument discards the rest.
    int rc = wide ? sqlite3_prepare16_v2(m_db.m_db, sql, -1, &m_stmt, nullptr)
                  : sqlite3_prepare_v2(m_db.m_db, static_cast<const char*>(sql), -1, &m_stmt, nullptr);
    m_nColumns = 0;
    m_columnNames.clear();
    return m_db.RecordResult(rc, rc != SQLITE_OK ? sqlite3_errmsg(m_db.m_db) : nullptr);
}

int sqQuery::Exec(const char* sql)
{
    // The result is ignored: a failure left over from the previous statement must not stop the new
    // one.
    BindClear();
    if (!Prepare(sql)) return 0;
    // A text without a statement (only white space or comments) has nothing to run.
    return m_stmt ? DoStep() : 1;
}

int sqQuery::Exec(const WCHAR* sql)
{
    BindClear();
    if (!Prepare(sql)) return 0;
    return m_stmt ? DoStep() : 1;
}

// Runs what Prepare compiled and BindValue filled in; the variants taking a text have no chance to
// bind.
int sqQuery::Exec()
{
    if (!m_stmt) return 0;
    return DoStep();
}

// Takes the first step of a run. A statement without rows finishes and is finalised here; one with
// rows stays on its first row for Next to deliver.
int sqQuery::DoStep()
{
    ++m_nSerial;
    m_nAffected = 0;
    // An UPDATE of 3 rows moves the total from 10 to 13 and m_nAffected becomes 3; a CREATE
    // afterwards leaves it at 13 and reports 0.
    sqlite3_int64 before = sqlite3_total_changes64(m_db.m_db);
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE)
    {
        // Rows this statement changed; a statement that changed none (a query, a CREATE)
        // must not report the count of an earlier one.
        if (sqlite3_total_changes64(m_db.m_db) != before) m_nAffected = sqlite3_changes(m_db.m_db);
        // Comes after the change count has been read, and gives up the statement so that it holds
        // no locks.
        BindClear();
        return 1;
    }
    if (rc == SQLITE_ROW)
    {
        // Zero columns marks the row as not yet delivered; Next then hands it out without stepping
        // past it.
        m_nColumns = 0;
        return 1;
    }
    int frc = Finalize();
    m_db.RecordResult(frc != SQLITE_OK ? frc : rc, sqlite3_errmsg(m_db.m_db));
    return 0;
}

// Goes around m_stmt and the serial, so a query being read on this object keeps its row. The text
// may hold several statements.
int sqQuery::ExecDML(const char* sql)
{
    if (!m_db.m_db || !sql) return 0;
    m_db.RecordResult(0);
    char* error = nullptr;
    int rc = sqlite3_exec(m_db.m_db, sql, nullptr, nullptr, &error);
    if (!m_db.RecordResult(rc, error, 0, 1)) return 0;
    m_nAffected = sqlite3_changes(m_db.m_db);
    return 1;
}

// Delivers one row per call and returns 0 at the end or on failure; only a failure records an
// error. It also works straight after Prepare, because a statement not yet stepped is not busy and
// takes its first step here.
int sqQuery::Next(sqRecord& record)
{
    if (!m_stmt) return 0;
    if (m_nColumns == 0 && sqlite3_stmt_busy(m_stmt))
    {
        // The row Exec stepped onto has not been read yet.
        m_nColumns = sqlite3_column_count(m_stmt);
        if (m_nColumns == 0) return 0;
    }
    else
    {
        // Raised before the step, so records filled by the previous call turn invalid even if this
        // step fails.
        ++m_nSerial;
        int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_DONE)
        {
            Finalize();
            return 0;
        }
        if (rc != SQLITE_ROW)
        {
            int frc = Finalize();
            m_db.RecordResult(frc != SQLITE_OK ? frc : rc, sqlite3_errmsg(m_db.m_db));
            return 0;
        }
        m_nColumns = sqlite3_column_count(m_stmt);
    }
    // Comes last because the record copies the column count and serial set above.
    record.Reset(this);
    return 1;
}

int sqQuery::get_param_index(const char* name) const
{
    if (!m_stmt || !name) return 0;
    // The name includes its prefix, as in ":name". SQLite numbers parameters from 1 and answers 0
    // for an unknown one.
    return sqlite3_bind_parameter_index(m_stmt, name);
}

// Forms the rest of a function body: it declares index for use inside call, and returns. It can
// stand only once per scope, which is why the special cases below have braces of their own. An
// unknown name returns 0 and leaves the last error alone.
#define SQ_BIND(call)                                                                                        \
    int index = get_param_index(name);                                                                       \
    if (index <= 0) return 0;                                                                                \
    int rc = call;                                                                                           \
    return m_db.RecordResult(rc, rc != SQLITE_OK ? sqlite3_errmsg(m_db.m_db) : nullptr)

int sqQuery::BindValue(const char* name, int value)
{
    SQ_BIND(sqlite3_bind_int(m_stmt, index, value));
}

int sqQuery::BindValue(const char* name, INT64 value)
{
    SQ_BIND(sqlite3_bind_int64(m_stmt, index, value));
}

int sqQuery::BindTime(const char* name, INT64 seconds)
{
    // Kept as a plain integer, the storage type ToDateTime insists on.
    return BindValue(name, seconds);
}

int sqQuery::BindValue(const char* name, double value)
{
    SQ_BIND(sqlite3_bind_double(m_stmt, index, value));
}

int sqQuery::BindValue(const char* name)
{
    SQ_BIND(sqlite3_bind_null(m_stmt, index));
}

int sqQuery::BindValue(const char* name, const void* data, int size)
{
    if (size < 0) return 0;
    if (!data)
    {
        // Null data still gives a blob, filled with size zero bytes, and not an SQL NULL.
        SQ_BIND(sqlite3_bind_zeroblob(m_stmt, index, size));
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller may free or
    // change them at once.
    SQ_BIND(sqlite3_bind_blob(m_stmt, index, data, size, SQLITE_TRANSIENT));
}

int sqQuery::BindValue(const char* name, const zMemory& memory)
{
    LONG length = memory.GetLength();
    if (length <= 0 || !memory.GetData())
    {
        // Binding a null pointer as a blob would store NULL; the zero-length form keeps an empty
        // memory an empty blob.
        SQ_BIND(sqlite3_bind_zeroblob(m_stmt, index, 0));
    }
    SQ_BIND(sqlite3_bind_blob(m_stmt, index, memory.GetData(), (int)length, SQLITE_TRANSIENT));
}

int sqQuery::BindValue(const char* name, const zstr& text)
{
    SQ_BIND(sqlite3_bind_text(m_stmt, index, text.GetString(), text.GetLength(), SQLITE_TRANSIENT));
}

int sqQuery::BindValue(const char* name, const zwstr& text)
{
    // SQLite wants bytes here: 5 UTF-16 units are passed as 10.
    SQ_BIND(sqlite3_bind_text16(m_stmt, index, text.GetString(), text.GetLength() * 2, SQLITE_TRANSIENT));
}

#undef SQ_BIND

INT64 sqQuery::GetLastInsertRowid() const
{
    // The value belongs to the connection, so an insert by another query on it changes the answer.
    return m_db.m_db ? sqlite3_last_insert_rowid(m_db.m_db) : 0;
}

// ---------------------------------------------------------------- sqHoldConnection

sqHoldConnection::sqHoldConnection(sqDatabase& db) : m_mutex(db.IsOpened() ? sqlite3_db_mutex(db) : nullptr)
{
    // Other threads' calls on this connection wait until the destructor runs, so several calls can
    // act as one. The mutex is recursive and the holder's own calls pass. It is null for a closed
    // database, or where SQLite runs without connection mutexes. The connection must stay open
    // while this object lives.
    if (m_mutex) sqlite3_mutex_enter(m_mutex);
}

sqHoldConnection::~sqHoldConnection()
{
    if (m_mutex) sqlite3_mutex_leave(m_mutex);
}

// ---------------------------------------------------------------- sqRecord

sqRecord::sqRecord() : m_pQuery(nullptr), m_nColumns(0), m_nSerial(-1) {}

// Takes a snapshot of the query's position, not of the row's values; the query must therefore
// outlive the record.
void sqRecord::Reset(sqQuery* query)
{
    m_pQuery = query;
    m_nColumns = query ? query->m_nColumns : 0;
    m_nSerial = query ? query->m_nSerial : -1;
}

int sqRecord::IsValid() const
{
    // If the query was at serial 7 when the record was filled, any step, reset or finalise makes
    // it at least 8 and the record stops answering.
    return m_pQuery && m_pQuery->m_stmt && m_nSerial == m_pQuery->m_nSerial;
}

sqlite3_stmt* sqRecord::GetStatment() const
{
    return IsValid() ? m_pQuery->m_stmt : nullptr;
}

int sqRecord::GetFieldIndex(const char* name) const
{
    sqlite3_stmt* stmt = GetStatment();
    // The answer -2 can be passed on unchecked: GetFieldDataType treats a negative column as NULL,
    // and the readers return their default.
    if (!stmt || !name) return -2;
    const std::vector<std::pair<bool, std::string>>& names = m_pQuery->ColumnNames();
    for (int i = 0; i < m_nColumns && (size_t)i < names.size(); ++i)
    {
        // Case counts, and of two columns with the same name the first is found.
        if (names[(size_t)i].first && names[(size_t)i].second == name) return i;
    }
    return -2;
}

int sqRecord::GetFieldDataType(int column) const
{
    sqlite3_stmt* stmt = GetStatment();
    if (!stmt || column < 0 || column >= m_nColumns) return SQLITE_NULL;
    return sqlite3_column_type(stmt, column);
}

int sqRecord::ToInteger(const char* name, int def) const
{
    int i = GetFieldIndex(name);
    // The stored type must match: a text '5' or a NULL gives def, with no conversion.
    if (GetFieldDataType(i) != SQLITE_INTEGER) return def;
    return sqlite3_column_int(GetStatment(), i);
}

double sqRecord::ToFloat(const char* name, double def) const
{
    int i = GetFieldIndex(name);
    // A value stored as an integer gives def here, even though it could be converted.
    if (GetFieldDataType(i) != SQLITE_FLOAT) return def;
    return sqlite3_column_double(GetStatment(), i);
}

zTime sqRecord::ToDateTime(const char* name) const
{
    int i = GetFieldIndex(name);
    if (GetFieldDataType(i) != SQLITE_INTEGER) return zTime();
    return zTime((INT64)sqlite3_column_int64(GetStatment(), i));
}

zwstr sqRecord::ToString(const char* name, const WCHAR* def) const
{
    return ToStringAt(GetFieldIndex(name), def);
}

INT64 sqRecord::ToInteger64At(int column, INT64 def) const
{
    if (GetFieldDataType(column) != SQLITE_INTEGER) return def;
    return (INT64)sqlite3_column_int64(GetStatment(), column);
}

// Unlike ToInteger64At it does not look at the stored type: SQLite converts, so the text '12'
// reads as 12 and NULL as 0.
INT64 sqRecord::IntegerAt(int column) const
{
    sqlite3_stmt* stmt = GetStatment();
    if (!stmt || column < 0 || column >= m_nColumns) return 0;
    return (INT64)sqlite3_column_int64(stmt, column);
}

void sqRecord::IntegersAt(int first, int count, INT64* out) const
{
    // Validity is checked once for the whole run of columns. With 4 columns, first 2 and count 3,
    // the first two slots get columns 2 and 3 and the last gets 0.
    sqlite3_stmt* stmt = GetStatment();
    for (int i = 0; i < count; ++i)
    {
        const int column = first + i;
        out[i] = stmt && column >= 0 && column < m_nColumns ? (INT64)sqlite3_column_int64(stmt, column) : 0;
    }
}

zwstr sqRecord::ToStringAt(int column, const WCHAR* def) const
{
    // The type is asked for before any text call, because SQLite leaves it undefined after a
    // conversion.
    if (GetFieldDataType(column) != SQLITE_TEXT) return zwstr(def);
    sqlite3_stmt* stmt = GetStatment();
    // ASCII text widens in place; anything else goes through SQLite's own conversion.
    const unsigned char* narrow = sqlite3_column_text(stmt, column);
    // The byte count is read after the text call, which may itself convert the value and change
    // its size.
    const int length = sqlite3_column_bytes(stmt, column);
    if (narrow && IsAscii(narrow, length))
    {
        zwstr out;
        if (length > 0)
        {
            WCHAR* buffer = out.GetBuffer((unsigned)length);
            for (int k = 0; k < length; ++k) buffer[k] = narrow[k];
            out.ReleaseBuffer(length);
        }
        return out;
    }
    // This conversion may move the value, so narrow must not be used after it. A two-byte
    // character such as C3 A9 comes back as 2 bytes, thus one unit.
    const WCHAR* text = static_cast<const WCHAR*>(sqlite3_column_text16(stmt, column));
    int bytes = sqlite3_column_bytes16(stmt, column);
    return text ? zwstr(text, bytes / 2) : zwstr();
}

// Adds to out without clearing it, so a caller can gather many fields in one string. Returns the
// units added; 0 stands for an empty text as well as for a value that is not text.
int sqRecord::AppendStringAt(int column, std::u16string& out) const
{
    if (GetFieldDataType(column) != SQLITE_TEXT) return 0;
    sqlite3_stmt* stmt = GetStatment();
    const unsigned char* narrow = sqlite3_column_text(stmt, column);
    const int length = sqlite3_column_bytes(stmt, column);
    if (narrow && IsAscii(narrow, length))
    {
        out.append(narrow, narrow + length);
        return length;
    }
    const WCHAR* text = static_cast<const WCHAR*>(sqlite3_column_text16(stmt, column));
    const int units = text ? sqlite3_column_bytes16(stmt, column) / 2 : 0;
    out.append(text, text + units);
    return units;
}

zstr sqRecord::ToAnsiString(const char* name, const char* def) const
{
    int i = GetFieldIndex(name);
    if (GetFieldDataType(i) != SQLITE_TEXT) return zstr(def);
    sqlite3_stmt* stmt = GetStatment();
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    int bytes = sqlite3_column_bytes(stmt, i);
    // The bytes are passed on as SQLite holds them, in UTF-8; no code page is applied.
    return text ? zstr(text, bytes) : zstr();
}

int sqRecord::GetBlobData(const char* name, zBaseMemory& memory) const
{
    int i = GetFieldIndex(name);
    if (GetFieldDataType(i) != SQLITE_BLOB) return 0;
    sqlite3_stmt* stmt = GetStatment();
    const void* data = sqlite3_column_blob(stmt, i);
    int bytes = sqlite3_column_bytes(stmt, i);
    // An empty blob still returns 1 but leaves memory untouched, so old content there stays.
    if (data && bytes > 0)
    {
        memory.Write(data, (unsigned)bytes);
        memory.Seek(0, 0);
    }
    return 1;
}

void sqRecord::EnumFilds(std::function<int(const zwstr&)> fn) const
{
    sqlite3_stmt* stmt = GetStatment();
    if (!stmt || !fn) return;
    for (int i = 0; i < m_nColumns; ++i)
    {
        zwstr name(static_cast<const WCHAR*>(sqlite3_column_name16(stmt, i)));
        // The callback ends the listing by returning 0.
        if (!fn(name)) break;
    }
}

// ---------------------------------------------------------------- sqTable and sqRow

sqTable::sqTable(sqDatabase& db, const char* sql)
    : m_pResult(nullptr), m_nRows(0), m_nColumns(0), m_nCurrent(0)
{
    sqlite3* handle = db;
    if (!handle || !sql) return;
    char* error = nullptr;
    // SQLite returns one flat array of texts: the column names first, then the rows one after
    // another. A failure is not recorded anywhere; the table just stays empty.
    if (sqlite3_get_table(handle, sql, &m_pResult, &m_nRows, &m_nColumns, &error) != SQLITE_OK)
    {
        if (m_pResult) sqlite3_free_table(m_pResult);
        m_pResult = nullptr;
        m_nRows = m_nColumns = 0;
    }
    sqlite3_free(error);
}

// A copy starts empty and does not share the rows: the array has one owner, and two would free it
// twice.
sqTable::sqTable(const sqTable&) : m_pResult(nullptr), m_nRows(0), m_nColumns(0), m_nCurrent(0) {}

sqTable::sqTable(sqTable&& other) noexcept
    : m_pResult(other.m_pResult), m_nRows(other.m_nRows), m_nColumns(other.m_nColumns),
      m_nCurrent(other.m_nCurrent)
{
    // Emptied so that the source's destructor does not free the array now held here.
    other.m_pResult = nullptr;
    other.m_nRows = other.m_nColumns = other.m_nCurrent = 0;
}

sqTable::~sqTable()
{
    Release();
}

void sqTable::Release()
{
    if (m_pResult) sqlite3_free_table(m_pResult);
    m_pResult = nullptr;
    m_nRows = m_nColumns = m_nCurrent = 0;
}

int sqTable::Next(sqRow& row)
{
    if (!m_pResult || m_nCurrent < 0 || m_nCurrent >= m_nRows) return 0;
    row.m_pTable = this;
    // The + 1 skips the names: with 2 columns, row 0 starts at entry 2 and row 1 at entry 4. The
    // row only points into the array, so it must not be used after Release.
    row.m_pValues = m_pResult + (size_t)(m_nCurrent + 1) * (size_t)m_nColumns;
    ++m_nCurrent;
    return 1;
}

int sqTable::GetFieldIndex(const char* name) const
{
    if (!m_pResult || !name) return -2;
    for (int i = 0; i < m_nColumns; ++i)
        if (m_pResult[i] && std::strcmp(m_pResult[i], name) == 0) return i;
    return -2;
}

// Null has several causes: a row never filled, an unknown column or an SQL NULL. IsNull answers 1
// for all of them.
const char* sqRow::Value(const char* name) const
{
    if (!IsValid()) return nullptr;
    int i = m_pTable->GetFieldIndex(name);
    return i >= 0 ? m_pValues[i] : nullptr;
}

int sqRow::IsNull(const char* name) const
{
    return Value(name) == nullptr;
}

int sqRow::GetIntValue(const char* name, int def) const
{
    const char* v = Value(name);
    if (!v) return def;
    // Parsing stops at the first character that is no digit, so "12abc" gives 12 and "abc" gives
    // 0, not def. The limits below turn "3000000000" into 2147483647.
    long long n = std::strtoll(v, nullptr, 10);
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return (int)n;
}

std::u16string sqRow::GetIntTextValue(const char* name, const std::u16string& def) const
{
    const char* v = Value(name);
    if (!v) return def;
    return zEncoder::Utf8ToUnicode(v);
}

// ---------------------------------------------------------------- sqString

sqString::~sqString()
{
    clear();
}

void sqString::clear()
{
    // The text came from SQLite's allocator and has to go back to it, not to free().
    if (m_pText) sqlite3_free(m_pText);
    m_pText = nullptr;
}

const char* sqString::format(const char* fmt, ...)
{
    // The previous result is freed before formatting, so it must not be among the arguments, and
    // pointers to it end here. The new text is null when memory runs out.
    clear();
    if (!fmt) return nullptr;
    va_list args;
    va_start(args, fmt);
    m_pText = sqlite3_vmprintf(fmt, args);
    va_end(args);
    return m_pText;
}

// ---------------------------------------------------------------- sqBinary

sqBinary::sqBinary()
    : m_pBuffer(nullptr), m_nBufferSize(0), m_nBinaryLength(0), m_nEncodedLength(0), m_bEncoded(0)
{
}

sqBinary::~sqBinary()
{
    clear();
}

void sqBinary::clear()
{
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
    m_nBufferSize = m_nBinaryLength = m_nEncodedLength = 0;
    m_bEncoded = 0;
}

// Makes room for the encoded form at once, so setBinary's data can usually be encoded without
// growing: size 254 gives 257 + 3 = 260 bytes. The old content is gone even when this fails.
unsigned char* sqBinary::allocBuffer(int size)
{
    clear();
    if (size < 0) return nullptr;
    // Worst case: one escape per 254 bytes on top of each byte, the offset byte and the zero.
    long long bytes = (long long)size * 257 / 254 + 3;
    if (bytes > INT_MAX) return nullptr;
    m_pBuffer = static_cast<unsigned char*>(std::malloc((size_t)bytes));
    if (m_pBuffer) m_nBufferSize = (int)bytes;
    return m_pBuffer;
}

int sqBinary::setBinary(const unsigned char* data, int size)
{
    if (!data || size < 0 || !allocBuffer(size)) return 0;
    // The source must not lie in this object's own buffer, which allocBuffer has just freed.
    if (size) std::memcpy(m_pBuffer, data, (size_t)size);
    m_nBinaryLength = size;
    m_bEncoded = 0;
    return 1;
}

int sqBinary::setEncodedBinary(const unsigned char* text)
{
    if (!text) return 0;
    size_t n = std::strlen(reinterpret_cast<const char*>(text));
    if (n >= (size_t)INT_MAX) return 0;
    clear();
    m_pBuffer = static_cast<unsigned char*>(std::malloc(n + 1));
    if (!m_pBuffer) return 0;
    std::memcpy(m_pBuffer, text, n + 1);
    m_nBufferSize = (int)n + 1;
    m_nEncodedLength = (int)n;
    // The length is unknown until getBinaryLength decodes the text; the terminator copied along is
    // what ends that decoding.
    m_nBinaryLength = -1;
    m_bEncoded = 1;
    return 1;
}

// Turns the buffer into text without zero bytes or single quotes: an offset byte, then each byte
// less that offset, with 0, 1 and the quote escaped as pairs starting with 1. The bytes 00 05 with
// offset 1 become 01 FF 04. Pointers obtained from getBinary no longer show binary data
// afterwards.
const unsigned char* sqBinary::getEncodedBinary()
{
    if (!m_pBuffer) return nullptr;
    if (m_bEncoded) return m_pBuffer;
    if (m_nBinaryLength < 0) return nullptr;
    int n = m_nBinaryLength;
    // Encoding writes into the same buffer and can outgrow what it reads, so it works from a copy.
    std::vector<unsigned char> in(m_pBuffer, m_pBuffer + n);
    if (n == 0)
    {
        unsigned char* out = m_pBuffer;
        // Empty data still needs an offset byte; 'x' is neither zero nor a quote and decodes to no
        // bytes.
        out[0] = 'x';
        out[1] = 0;
        m_nEncodedLength = 1;
        m_bEncoded = 1;
        return m_pBuffer;
    }
    int count[256] = {0};
    for (unsigned char b : in)
        ++count[b];
    // The offset that needs the fewest escapes.
    int e = 0, best = n;
    for (int i = 1; i < 256; ++i)
    {
        // The offset is written unescaped, so it must not be the quote itself; starting at 1 rules
        // out zero, which would end the text.
        if (i == '\'') continue;
        // Counts the bytes that would become 0, 1 or the quote once i is subtracted. For data
        // longer than zero some offset beats the initial best, so e does not stay 0.
        int cost = count[i] + count[(i + 1) & 0xFF] + count[(i + '\'') & 0xFF];
        if (cost < best)
        {
            best = cost;
            e = i;
            if (cost == 0) break;
        }
    }
    // Bytes decoded from a text that held plain quotes can need more escapes than that text had,
    // so the buffer it came in may be too small for the offset, the escapes and the zero.
    const long long needed = (long long)n + best + 2;
    if (needed > m_nBufferSize)
    {
        if (needed > INT_MAX) return nullptr;
        auto* grown = static_cast<unsigned char*>(std::realloc(m_pBuffer, (size_t)needed));
        if (!grown) return nullptr;
        m_pBuffer = grown;
        m_nBufferSize = (int)needed;
    }
    unsigned char* out = m_pBuffer;
    int j = 0;
    out[j++] = (unsigned char)e;
    for (unsigned char x : in)
    {
        unsigned char c = (unsigned char)(x - e);
        if (c == 0)
        {
            out[j++] = 1;
            out[j++] = 1;
        }
        else if (c == 1)
        {
            out[j++] = 1;
            out[j++] = 2;
        }
        else if (c == '\'')
        {
            out[j++] = 1;
            out[j++] = 3;
        }
        else
        {
            out[j++] = c;
        }
    }
    out[j] = 0;
    m_nEncodedLength = j;
    m_bEncoded = 1;
    return m_pBuffer;
}

const unsigned char* sqBinary::getBinary()
{
    // The length is asked for first because that call does the decoding; null means text that
    // cannot be decoded.
    return getBinaryLength() >= 0 ? m_pBuffer : nullptr;
}

// Decodes on first use and remembers the result, leaving the object in its binary state; a later
// getEncodedBinary encodes anew.
int sqBinary::getBinaryLength()
{
    if (!m_pBuffer) return m_nBinaryLength < 0 ? -1 : 0;
    if (!m_bEncoded) return m_nBinaryLength;
    // Decoding never writes ahead of what it reads, so it runs in place.
    const unsigned char* in = m_pBuffer;
    unsigned char* out = m_pBuffer;
    int n = 0;
    int e = *in;
    if (e != 0)
    {
        ++in;
        unsigned char c;
        while ((c = *in++) != 0)
        {
            if (c == 1)
            {
                // A lone 1 at the end reads the terminator as its code and takes the failure
                // branch, so the scan does not run past the text.
                c = *in++;
                if (c == 1)
                    c = 0;
                else if (c == 2)
                    c = 1;
                else if (c == 3)
                    c = '\'';
                else
                {
                    // The buffer is partly overwritten by now, so the object stays marked as
                    // undecodable: later calls return -1 and getEncodedBinary returns null.
                    m_bEncoded = 0;
                    m_nBinaryLength = -1;
                    return -1;
                }
            }
            // Undoes the subtraction modulo 256: with offset 1, FF becomes 00 again.
            out[n++] = (unsigned char)(c + e);
        }
    }
    m_bEncoded = 0;
    m_nBinaryLength = n;
    return n;
}
