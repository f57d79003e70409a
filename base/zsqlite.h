#pragma once
// A thin layer over SQLite: a connection, one prepared statement at a time, the current
// result row, whole-table results, SQLite-formatted text and a text-safe binary encoding.
// Every failure is recorded in the sqDatabase as a code and a wide message.
#include "base/znocopy.h"
#include "base/zstring.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class zMemory;
class zBaseMemory;
class zTime;
class sqQuery;

// Code recorded by SetLastErrorMessage.
#define ZSQLITE_CUSTOM_ERROR 1000

class sqDatabase
{
public:
    explicit sqDatabase(const WCHAR* path = nullptr);
    ~sqDatabase();
    Z_NO_COPY(sqDatabase);

    // 0 without recording an error when path is null or the file does not exist.
    int Open(const WCHAR* path, int mode);
    // mode 0: read-write, created when missing; any other mode: read-write with a private
    // cache, the file must exist. 1 when open.
    int Open(int mode = 0);
    int Close();
    int IsOpened() const { return m_db != nullptr; }
    int SetBusyTimeOut(int milliseconds);
    int GetBusyTimeOut() const { return m_nBusyTimeOut; }

    // A write transaction: takes the write lock at once (waiting up to the busy time-out), so that
    // a read inside it never has to upgrade a shared lock, which SQLite refuses without waiting
    // when another connection is committing.
    int BeginTrans();
    // A read-only transaction: one snapshot for several statements, no write lock.
    int BeginReadTrans();
    int Commit();
    int Rollback();

    // The name is bound as a parameter, so it can never change the statement.
    int IsTableExists(const char* name);
    int IsAutoCommintOn() const;

    int GetLastErrorCode() const { return m_nLastError; }
    const zwstr& GetLastErrorMessage() const { return m_strLastError; }
    void SetLastErrorMessage(const WCHAR* text);
    // Records code and message as they are: a failure kept across a rollback, or carried over
    // from another connection.
    void SetLastError(int code, const zwstr& text);
    const zwstr& GetFileName() const { return m_strFileName; }
    operator sqlite3*() const { return m_db; }

    // Stores code as the last error; for a non-zero code the message becomes SQLite's text
    // (released here when owned) or, without one, the code's message. 1 when code == expected.
    int RecordResult(int code, const char* sqliteText = nullptr, int expected = 0, int freeText = 0);
    // The message of a result code.
    static const WCHAR* GetCodeMessage(int code);

protected:
    int Sqlite3Command(const char* sql);

    sqlite3* m_db;
    int m_nLastError;
    zwstr m_strLastError;
    zwstr m_strFileName;
    int m_nBusyTimeOut;

    friend class sqQuery;
};

// A view of the current result row of a query; stale once the query steps again.
class sqRecord
{
public:
    sqRecord();

    int IsValid() const;
    int GetColumCount() const { return m_nColumns; }
    // 1 integer, 2 float, 3 text, 4 blob, 5 null (also for a stale record or a bad column).
    int GetFieldDataType(int column) const;

    int ToInteger(const char* name, int def = 0) const;
    double ToFloat(const char* name, double def = 0) const;
    zTime ToDateTime(const char* name) const;
    zwstr ToString(const char* name, const WCHAR* def = u"") const;
    zstr ToAnsiString(const char* name, const char* def = "") const;
    int GetBlobData(const char* name, zBaseMemory& memory) const;
    void EnumFilds(std::function<int(const zwstr&)> fn) const;

    // By column position, for loops over many rows (no name lookup per value); -2 when absent.
    int FieldIndex(const char* name) const { return GetFieldIndex(name); }
    INT64 ToInteger64At(int column, INT64 def = 0) const;
    // The value as SQLite converts it to an integer, for columns whose type the statement checked.
    INT64 IntegerAt(int column) const;
    // IntegerAt for count columns from first on into out.
    void IntegersAt(int first, int count, INT64* out) const;
    zwstr ToStringAt(int column, const WCHAR* def = u"") const;
    // ToStringAt's text (none for a column that holds no text) appended to out; its length.
    int AppendStringAt(int column, std::u16string& out) const;

protected:
    int GetFieldIndex(const char* name) const;
    void Reset(sqQuery* query);
    sqlite3_stmt* GetStatment() const;

    sqQuery* m_pQuery;
    int m_nColumns;
    int m_nSerial;

    friend class sqQuery;
};

// One prepared statement at a time on a connection. Parameter names carry their prefix
// (":name"). Binds copy what they are given.
class sqQuery
{
public:
    explicit sqQuery(sqDatabase& db);
    ~sqQuery();
    Z_NO_COPY(sqQuery);

    int Prepare(const char* sql);
    int Prepare(const WCHAR* sql);
    int Exec(const char* sql);
    int Exec(const WCHAR* sql);
    int Exec();
    // Runs every statement of the text; the affected-row count is that of the last one.
    int ExecDML(const char* sql);
    int Next(sqRecord& record);

    int BindValue(const char* name, int value);
    int BindValue(const char* name, INT64 value);
    int BindTime(const char* name, INT64 seconds);
    int BindValue(const char* name, double value);
    int BindValue(const char* name);
    int BindValue(const char* name, const void* data, int size);
    int BindValue(const char* name, const zMemory& memory);
    int BindValue(const char* name, const zstr& text);
    int BindValue(const char* name, const zwstr& text);
    int BindReset();
    int BindClear();

    INT64 GetLastInsertRowid() const;
    int GetAffectedRowCount() const { return m_nAffected; }

protected:
    int DoStep();
    // Prepare's step for a narrow (UTF-8) or wide (UTF-16) statement text.
    int PrepareText(const void* sql, bool wide);
    int get_param_index(const char* name) const;
    // Row callback of whole-text execution: rows are not wanted there.
    static int callback(void*, int, char**, char**);
    int Finalize();
    // The statement's column names, asked of SQLite once per statement: a row read by column
    // names would otherwise ask for every name of every row.
    const std::vector<std::pair<bool, std::string>>& ColumnNames() const;

    sqDatabase& m_db;
    sqlite3_stmt* m_stmt;
    int m_nSerial;
    int m_nColumns;
    int m_nAffected;
    // Whether each column has a name, and the name; empty until asked.
    mutable std::vector<std::pair<bool, std::string>> m_columnNames;

    friend class sqRecord;
    friend class sqDatabase;
};

// Holds the connection's own lock over a loop of many small calls, each of which would take and
// release it (the calls inside take it again, which a recursive lock allows).
class sqHoldConnection
{
public:
    explicit sqHoldConnection(sqDatabase& db);
    ~sqHoldConnection();
    Z_NO_COPY(sqHoldConnection);

private:
    struct sqlite3_mutex* m_mutex;
};

class sqTable;

// One row of a sqTable.
class sqRow
{
public:
    sqRow() : m_pTable(nullptr), m_pValues(nullptr) {}

    int IsValid() const { return m_pTable && m_pValues; }
    int IsNull(const char* name) const;
    int GetIntValue(const char* name, int def = 0) const;
    std::u16string GetIntTextValue(const char* name, const std::u16string& def = std::u16string()) const;

protected:
    const char* Value(const char* name) const;

    const sqTable* m_pTable;
    char** m_pValues;

    friend class sqTable;
};

// A whole result table fetched at once.
class sqTable
{
public:
    sqTable(sqDatabase& db, const char* sql);
    sqTable(const sqTable&);
    sqTable(sqTable&& other) noexcept;
    ~sqTable();
    sqTable& operator=(const sqTable&) = delete;

    int IsValid() const { return m_pResult && m_nRows > 0 && m_nColumns > 0; }
    int IsEof() const { return m_nCurrent >= m_nRows; }
    int Next(sqRow& row);
    int GetFieldIndex(const char* name) const;
    int GetColumCount() const { return m_nColumns; }
    int GetRowCount() const { return m_nRows; }
    void Release();

protected:
    char** m_pResult;
    int m_nRows;
    int m_nColumns;
    int m_nCurrent;
};

// Text made by SQLite's formatter (%q and %Q quote for SQL).
class sqString
{
public:
    sqString() : m_pText(nullptr) {}
    ~sqString();
    Z_NO_COPY(sqString);

    const char* format(const char* fmt, ...);
    void clear();
    operator const char*() const { return m_pText; }

protected:
    char* m_pText;
};

// A binary value in a text encoding without the bytes 0x00 and 0x27.
class sqBinary
{
public:
    sqBinary();
    ~sqBinary();
    Z_NO_COPY(sqBinary);

    int setBinary(const unsigned char* data, int size);
    int setEncodedBinary(const unsigned char* text);
    const unsigned char* getEncodedBinary();
    const unsigned char* getBinary();
    int getBinaryLength();
    unsigned char* allocBuffer(int size);
    void clear();

protected:
    unsigned char* m_pBuffer;
    int m_nBufferSize;
    int m_nBinaryLength;
    int m_nEncodedLength;
    int m_bEncoded;
};
