// The question-bank file: creating it with its schema, opening, the header, renaming and
// transactions.
#include "document/exam/bank/esqbank.h"
#include <winsave.h>
#include <sqlite3.h>

namespace
{
// The schema, statement by statement, exactly as every bank file holds it in sqlite_master:
// other programs compare these texts, so not a blank or tab may change. db_info comes first
// and receives its header row before the others are made.
const char* const kSchema[] = {
    "CREATE TABLE db_info (NAME\t    NCHAR(64) NOT NULL,USERID   INTEGER   NOT NULL,HISTORY\tINTEGER   NOT NULL DEFAULT 0,MAJOR    INTEGER   NOT NULL,MINOR    INTEGER   NOT NULL,ZQVER    NCHAR(32) NOT NULL,UCT_CRT  INTEGER   NOT NULL DEFAULT (datetime('now','localtime')),UCT_LST  INTEGER   NOT NULL DEFAULT (datetime('now','localtime')))",
    "CREATE TABLE db_directory (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,SID\t     INTEGER   NOT NULL DEFAULT 0,HISTORY\t INTEGER   NOT NULL DEFAULT 0,PID\t     INTEGER   NOT NULL,IID\t\t INTEGER   NOT NULL,PATH\t     TEXT      NOT NULL,PROP      INTEGER   NOT NULL,TYPE      INTEGER   NOT NULL,SERIAL    INTEGER   NOT NULL,TITLE     NCHAR(64) NOT NULL,FOREIGN   KEY(PID)  REFERENCES db_directory (ID))",
    "CREATE UNIQUE INDEX DIRID ON db_directory (ID ASC)",
    "CREATE TABLE db_bank (ID\t\t  INTEGER   PRIMARY KEY AUTOINCREMENT NOT NULL,OWNER    INTEGER   NOT NULL,FORMAT   INTEGER   NOT NULL DEFAULT 0,MD5      CHAR(32)  NOT NULL COLLATE NOCASE,PLAIN    TEXT      NOT NULL,THEME\t  BLOB      NOT NULL,ANSWER   BLOB\t\tNOT NULL,MARK     VARCHAR   DEFAULT NULL,QPROP    INTEGER   NOT NULL,TYPE     INTEGER   NOT NULL DEFAULT 0,DEGREE   INTEGER   NOT NULL DEFAULT 0,VOLUME   INTEGER   NOT NULL DEFAULT 0,OTHER    INTEGER   NOT NULL DEFAULT 0,UCT_CRT  DATETIME  NOT NULL,UCT_LST  DATETIME  NOT NULL)",
    "CREATE UNIQUE INDEX MD5 ON db_bank (MD5 ASC)",
    "CREATE UNIQUE INDEX QID ON db_bank (ID ASC)",
    "CREATE TABLE db_subject (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,NAME     NCHAR(30)  NOT NULL,REMARK   NCHAR(30)  DEFAULT NULL,TYPE\t  TINYINT    NOT NULL,LEVEL    TINYINT    NOT NULL,GRADE    TINYINT    NOT NULL,VOLUME   TINYINT    NOT NULL,LANGUE   SMALLINT   NOT NULL,REGION   SMALLINT   NOT NULL,ISSUER   NCHAR(60)  NOT NULL DEFAULT '')",
    "CREATE UNIQUE INDEX SUBID ON db_subject (ID ASC)",
    "CREATE TABLE db_answer (ID\t      INTEGER  PRIMARY KEY AUTOINCREMENT NOT NULL,SID\t  INTEGER  NOT NULL DEFAULT 0,QID      INTEGER  NOT NULL,TYPE     INTEGER  NOT NULL,COMMENT  BLOB     NOT NULL,FOREIGN  KEY(QID) REFERENCES db_bank (ID))",
};

// Not part of the schema Create writes: an index changes no table or column, and a folder of
// many items loads by it instead of reading the whole table.
const char kParentIndex[] = "CREATE INDEX IF NOT EXISTS DIRPID ON db_directory (PID)";
const int kParentIndexWaitMs = 200;

const char kInsertInfo[] = "INSERT INTO db_info (NAME, USERID, MAJOR, MINOR, ZQVER, UCT_CRT, UCT_LST) VALUES "
                           "(:name, :userid, :major, :minor, :zqver, :crt, :lst)";

// The new bank's schema and header, in one transaction of a connection on an empty file.
int BuildSchema(sqDatabase& db, int userId, const zwstr& name)
{
    if (!db.BeginTrans()) return 0;
    sqQuery query(db);
    int done = query.ExecDML(kSchema[0]);
    if (done)
    {
        const INT64 now = zTime::GetTickCount().GetValue();
        done = query.Prepare(kInsertInfo) && query.BindValue(":name", name) && query.BindValue(":userid", userId) &&
               query.BindValue(":major", esQBank::kMajor) && query.BindValue(":minor", esQBank::kMinor) &&
               query.BindValue(":zqver", zwstr(esQBank::kVersionText)) && query.BindTime(":crt", now) &&
               query.BindTime(":lst", now) && query.Exec();
        // The header is exactly one row.
        if (done && query.GetAffectedRowCount() != 1)
        {
            db.RecordResult(SQLITE_ERROR);
            done = 0;
        }
    }
    for (size_t i = 1; done && i < sizeof kSchema / sizeof kSchema[0]; ++i)
        done = query.ExecDML(kSchema[i]);
    if (done) done = db.Commit();
    if (!done)
    {
        // The file is thrown away; the reason stays the one recorded above.
        const int code = db.GetLastErrorCode();
        const zwstr message = db.GetLastErrorMessage();
        db.Rollback();
        db.SetLastError(code, message);
    }
    return done;
}
// The target stays as it was: the message the program shows for a bank it cannot replace.
void CannotReplace(sqDatabase& db, const zwstr& target)
{
    zwstr message(u"Can not delete the file ");
    message << target << u".";
    db.SetLastErrorMessage(message.GetString());
}
} // namespace

const WCHAR esQBank::kVersionText[] = u"1.9.2";

esQBank::esQBank() : m_db(nullptr) {}

esQBank::esQBank(const zwstr& path) : m_db(path.GetString()) {}

esQBank::~esQBank()
{
    Close();
}

int esQBank::Open(const zwstr& path)
{
    m_parentIndex = 0;
    if (!m_db.Open(path.GetString(), 1)) return 0;
    add_parent_index();
    return 1;
}

int esQBank::Open(int mustExist)
{
    if (m_db.IsOpened()) return m_db.Open(mustExist);
    m_parentIndex = 0;
    if (!m_db.Open(mustExist)) return 0;
    add_parent_index();
    return 1;
}

int esQBank::open_existing()
{
    return Open(1);
}

void esQBank::add_parent_index()
{
    const int code = m_db.GetLastErrorCode();
    const zwstr message = m_db.GetLastErrorMessage();
    const auto present = [this]() {
        sqQuery query(m_db);
        sqRecord row;
        return query.Exec("SELECT COUNT(*) AS N FROM sqlite_master WHERE type = 'index' AND name = 'DIRPID' AND "
                          "tbl_name = 'db_directory'") &&
               query.Next(row) && row.ToInteger("N", 0) > 0;
    };
    m_parentIndex = present();
    if (!m_parentIndex)
    {
        // The index only speeds loading: a bank another program is writing opens at once without it.
        const int timeOut = m_db.GetBusyTimeOut();
        m_db.SetBusyTimeOut(kParentIndexWaitMs);
        sqQuery query(m_db);
        m_parentIndex = query.ExecDML(kParentIndex) && present();
        m_db.SetBusyTimeOut(timeOut);
    }
    m_db.SetLastError(code, message);
}

int esQBank::Close()
{
    const int closed = m_db.Close();
    if (!m_db.IsOpened()) m_parentIndex = 0;
    return closed;
}

int esQBank::Create(int userId, const zwstr& name)
{
    const zwstr target = m_db.GetFileName();
    // The old file is replaced by a rename: a connection still on it would keep the old bank.
    if (m_db.IsOpened() && !m_db.Close()) return 0;
    // The new file has the schema alone; it gains the index when next opened.
    m_parentIndex = 0;

    PlatformAtomicSave save;
    if (!save.Begin(target.GetString()))
    {
        // Without a file to replace, the folder is what fails: SQLite's cannot-open.
        if (GetFileAttributesW(target.GetString()) != INVALID_FILE_ATTRIBUTES)
            CannotReplace(m_db, target);
        else
            m_db.RecordResult(SQLITE_CANTOPEN);
        return 0;
    }
    {
        // The temporary file is empty, which SQLite takes for an empty database.
        const std::u16string temporary = PlatformWidePath(save.TemporaryPath());
        sqDatabase build(temporary.c_str());
        const int built = build.Open(0) && BuildSchema(build, userId, name) && build.Close();
        if (!built)
        {
            m_db.SetLastError(build.GetLastErrorCode(), build.GetLastErrorMessage());
            return 0;
        }
    }
    if (!save.Commit())
    {
        CannotReplace(m_db, target);
        return 0;
    }
    return m_db.Open(1);
}

int esQBank::GetBankInfo(BANK_INFO* info)
{
    if (!info || !m_db.IsOpened()) return 0;
    BANK_INFO read;
    {
        sqQuery query(m_db);
        sqRecord row;
        if (!query.Exec("SELECT* FROM db_info") || !query.Next(row)) return 0;
        read.strName = row.ToString("NAME");
        read.strVersion = row.ToString("ZQVER");
        read.nUserID = row.ToInteger("USERID", 0);
        read.nMajor = row.ToInteger("MAJOR", 0);
        read.nMinor = row.ToInteger("MINOR", 0);
        read.tmCreate = row.ToDateTime("UCT_CRT");
        read.tmLast = row.ToDateTime("UCT_LST");
    }
    sqQuery query(m_db);
    sqRecord row;
    if (!query.Exec("SELECT COUNT(ID) AS NUM FROM db_subject") || !query.Next(row)) return 0;
    read.nSubjects = row.ToInteger("NUM", 0);
    *info = read;
    return 1;
}

int esQBank::RenameBank(const zwstr& name)
{
    return transaction([&]() -> int {
        sqQuery query(m_db);
        // Bound, never spliced into the text: any name is stored as it is.
        if (!query.Prepare("UPDATE db_info SET NAME = :name") || !query.BindValue(":name", name)) return 0;
        return query.Exec();
    });
}

int esQBank::transaction(const std::function<int()>& fn)
{
    if (!m_db.IsOpened() && !open_existing()) return 0;
    if (!m_db.BeginTrans()) return 0;
    if (fn && fn() && m_db.Commit()) return 1;
    // Neither a refused step nor a failed commit may leave the transaction open; the reason
    // reported stays the failure's, not the rollback's.
    const int code = m_db.GetLastErrorCode();
    const zwstr message = m_db.GetLastErrorMessage();
    m_db.Rollback();
    m_db.SetLastError(code, message);
    return 0;
}
