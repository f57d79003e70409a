// Question-bank files: the schema other programs open, the header row, opening rules, renaming
// with any name, transactions that leave nothing behind, and a Create that never loses the
// old bank.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <winsavehook.h>
#include "base/zsqlite.h"
#include "base/ztime.h"
#include "document/exam/bank/esqbank.h"
#include "graphics/render/egmd5.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
// Turns bank text into UTF-8, so results compare with ordinary string literals and failures print
// readably.
std::string Narrow(const zwstr& text)
{
    return U8(std::u16string(text.GetString(), (size_t)text.GetLength()));
}

// The schema as the format has it, written out here on its own: the bank must store these texts
// unchanged, tabs and runs of blanks included.
const char* const kExpectedSchema[] = {
    "CREATE TABLE db_info (NAME\t    NCHAR(64) NOT NULL,USERID   INTEGER   NOT NULL,HISTORY\tINTEGER   NOT NULL "
    "DEFAULT 0,MAJOR    INTEGER   NOT NULL,MINOR    INTEGER   NOT NULL,ZQVER    NCHAR(32) NOT NULL,UCT_CRT  INTEGER "
    "  NOT NULL DEFAULT (datetime('now','localtime')),UCT_LST  INTEGER   NOT NULL DEFAULT "
    "(datetime('now','localtime')))",
    "CREATE TABLE db_directory (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,SID\t     INTEGER   NOT NULL DEFAULT "
    "0,HISTORY\t INTEGER   NOT NULL DEFAULT 0,PID\t     INTEGER   NOT NULL,IID\t\t INTEGER   NOT NULL,PATH\t     "
    "TEXT      NOT NULL,PROP      INTEGER   NOT NULL,TYPE      INTEGER   NOT NULL,SERIAL    INTEGER   NOT "
    "NULL,TITLE     NCHAR(64) NOT NULL,FOREIGN   KEY(PID)  REFERENCES db_directory (ID))",
    "CREATE UNIQUE INDEX DIRID ON db_directory (ID ASC)",
    "CREATE TABLE db_bank (ID\t\t  INTEGER   PRIMARY KEY AUTOINCREMENT NOT NULL,OWNER    INTEGER   NOT NULL,FORMAT "
    "  INTEGER   NOT NULL DEFAULT 0,MD5      CHAR(32)  NOT NULL COLLATE NOCASE,PLAIN    TEXT      NOT NULL,THEME\t "
    " BLOB      NOT NULL,ANSWER   BLOB\t\tNOT NULL,MARK     VARCHAR   DEFAULT NULL,QPROP    INTEGER   NOT NULL,TYPE "
    "    INTEGER   NOT NULL DEFAULT 0,DEGREE   INTEGER   NOT NULL DEFAULT 0,VOLUME   INTEGER   NOT NULL DEFAULT "
    "0,OTHER    INTEGER   NOT NULL DEFAULT 0,UCT_CRT  DATETIME  NOT NULL,UCT_LST  DATETIME  NOT NULL)",
    "CREATE UNIQUE INDEX MD5 ON db_bank (MD5 ASC)",
    "CREATE UNIQUE INDEX QID ON db_bank (ID ASC)",
    "CREATE TABLE db_subject (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,NAME     NCHAR(30)  NOT NULL,REMARK   "
    "NCHAR(30)  DEFAULT NULL,TYPE\t  TINYINT    NOT NULL,LEVEL    TINYINT    NOT NULL,GRADE    TINYINT    NOT "
    "NULL,VOLUME   TINYINT    NOT NULL,LANGUE   SMALLINT   NOT NULL,REGION   SMALLINT   NOT NULL,ISSUER   "
    "NCHAR(60)  NOT NULL DEFAULT '')",
    "CREATE UNIQUE INDEX SUBID ON db_subject (ID ASC)",
    "CREATE TABLE db_answer (ID\t      INTEGER  PRIMARY KEY AUTOINCREMENT NOT NULL,SID\t  INTEGER  NOT NULL DEFAULT "
    "0,QID      INTEGER  NOT NULL,TYPE     INTEGER  NOT NULL,COMMENT  BLOB     NOT NULL,FOREIGN  KEY(QID) "
    "REFERENCES db_bank (ID))",
};

// A second connection on the file, to look at it as another program would.
class Peek
{
public:
    // The connection stays open as long as the object lives. Tests write Peek(path) as a temporary
    // where one look is enough, so that no connection is left on the file.
    explicit Peek(const std::u16string& path) : db(path.c_str()) { db.Open(1); }
    // The first column of every row, as text (integers written out).
    std::vector<std::string> Column(const char* sql)
    {
        std::vector<std::string> out;
        sqQuery query(db);
        sqRecord row;
        // A failed statement gives one entry with SQLite's reason instead of an empty list, so a
        // caller that takes [0] still has an element and the failure shows why.
        if (!query.Exec(sql)) return {"<failed: " + Narrow(db.GetLastErrorMessage()) + ">"};
        while (query.Next(row))
        {
            // The statement has to name its column V. Text is tried first, and an empty result
            // falls through to the integer form, so an empty string does not come back as one;
            // -999 is the default there.
            zstr text = row.ToAnsiString("V", "");
            out.push_back(text.IsEmpty() ? std::to_string(row.ToInteger("V", -999)) : std::string(text.GetString()));
        }
        return out;
    }
    int Count(const char* table)
    {
        std::string sql = std::string("SELECT COUNT(*) AS V FROM ") + table;
        std::vector<std::string> r = Column(sql.c_str());
        // The failure text has to be told apart first: atoi turns "<failed..." into 0, which would
        // look like an empty table. With -1, a table that does not exist differs from one without
        // rows.
        return r.size() == 1 && r[0].rfind("<failed", 0) != 0 ? std::atoi(r[0].c_str()) : -1;
    }
    int Exec(const char* sql)
    {
        sqQuery query(db);
        return query.ExecDML(sql);
    }
    // Public because some tests need the connection itself, to read an error code or to hold a
    // read transaction.
    sqDatabase db;
};

// The order of a directory listing is unspecified, so the result suits comparison with a list of
// one name, as the tests use it. A leftover temporary file or journal would make that list longer.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A bank whose connection and transaction helper the tests can reach.
class OpenBank : public esQBank
{
public:
    using esQBank::esQBank;
    using esQBank::transaction;
    // Gives tests the bank's own connection, so that work inside transaction runs in that
    // transaction; a second connection would stand outside it.
    sqDatabase& Connection() { return m_db; }
    int IsOpened() const { return m_db.IsOpened(); }
    const zwstr& GetFileName() const { return m_db.GetFileName(); }
};

// REMARK and ISSUER are left to their defaults and the id is assigned by SQLite. No index covers
// the name, so running this twice adds two subjects.
const char kAddSubject[] = "INSERT INTO db_subject (NAME, TYPE, LEVEL, GRADE, VOLUME, LANGUE, REGION) VALUES "
                           "('Maths', 1, 2, 3, 4, 5, 6)";
} // namespace

TEST(BankCreate, SchemaAndHeaderAreStoredExactly)
{
    TempDir dir("qbank");
    const std::u16string path = dir.Path("maths.qdb");
    // The two ticks enclose Create, so the stored time can be checked as a range without a fixed
    // clock.
    const INT64 before = zTime::GetTickCount().GetValue();
    OpenBank bank{zwstr(path)};
    ASSERT_EQ(bank.Create(0, zwstr(u"Grade 5 \u6570\u5B66")), 1) << Narrow(bank.GetLastErrorMessage());
    const INT64 after = zTime::GetTickCount().GetValue();
    EXPECT_EQ(bank.IsOpened(), 1) << "a new bank stays open";
    EXPECT_EQ(bank.GetLastErrorCode(), 0);

    Peek peek(path);
    // The filter drops SQLite's own entries, such as sqlite_sequence, which AUTOINCREMENT brings
    // along. Order by rowid follows creation, so the list also fixes the order in which tables and
    // indexes are made.
    const std::vector<std::string> schema =
        peek.Column("SELECT sql AS V FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY rowid");
    // Nine statements are expected. ASSERT, because the loop uses one list's length to index the
    // other.
    ASSERT_EQ(schema.size(), sizeof kExpectedSchema / sizeof kExpectedSchema[0]);
    for (size_t i = 0; i < schema.size(); ++i)
        EXPECT_EQ(schema[i], kExpectedSchema[i]) << i;
    EXPECT_EQ(peek.Column("SELECT encoding AS V FROM pragma_encoding"), std::vector<std::string>{"UTF-8"});
    EXPECT_EQ(peek.Count("db_info"), 1);
    EXPECT_EQ(peek.Column("SELECT NAME AS V FROM db_info")[0], U8(u"Grade 5 \u6570\u5B66"));
    EXPECT_EQ(peek.Column("SELECT ZQVER AS V FROM db_info")[0], "1.9.2");
    EXPECT_EQ(peek.Column("SELECT USERID AS V FROM db_info")[0], "0");
    EXPECT_EQ(peek.Column("SELECT HISTORY AS V FROM db_info")[0], "0");
    EXPECT_EQ(peek.Column("SELECT MAJOR AS V FROM db_info")[0], "1");
    EXPECT_EQ(peek.Column("SELECT MINOR AS V FROM db_info")[0], "0");
    // The columns' defaults are datetime texts, which an INTEGER column keeps as text. A header
    // row that relied on them would give "texttext" here, so this shows that the times are written
    // as numbers.
    EXPECT_EQ(peek.Column("SELECT typeof(UCT_CRT) || typeof(UCT_LST) AS V FROM db_info")[0], "integerinteger");
    EXPECT_EQ(peek.Column("SELECT UCT_CRT = UCT_LST AS V FROM db_info")[0], "1");
    const long long created = std::atoll(peek.Column("SELECT UCT_CRT AS V FROM db_info")[0].c_str());
    EXPECT_GE(created, before);
    EXPECT_LE(created, after);
    for (const char* table : {"db_directory", "db_bank", "db_subject", "db_answer"})
        EXPECT_EQ(peek.Count(table), 0) << table;
    // This setting belongs to a connection and not to the file. The 0 is that of peek's
    // connection, where the REFERENCES clauses of the schema are not enforced.
    EXPECT_EQ(peek.Column("SELECT foreign_keys AS V FROM pragma_foreign_keys")[0], "0");

    BANK_INFO info;
    ASSERT_EQ(bank.GetBankInfo(&info), 1);
    EXPECT_EQ(info.nUserID, 0);
    EXPECT_EQ(Narrow(info.strName), U8(u"Grade 5 \u6570\u5B66"));
    EXPECT_EQ(info.nMajor, 1);
    EXPECT_EQ(info.nMinor, 0);
    EXPECT_EQ(Narrow(info.strVersion), "1.9.2");
    // Reads back through the bank what peek found in the file, so the stored number and the zTime
    // made from it must agree.
    EXPECT_EQ(info.tmCreate.GetValue(), created);
    EXPECT_EQ(info.tmLast.GetValue(), created);
    EXPECT_EQ(info.nSubjects, 0);

    OpenBank owned{zwstr(dir.Path("owned.qdb"))};
    ASSERT_EQ(owned.Create(77, zwstr(u"x")), 1);
    ASSERT_EQ(owned.GetBankInfo(&info), 1);
    EXPECT_EQ(info.nUserID, 77);
}

// The file is judged by SQLite's own shell, as another program would open it.
TEST(BankCreate, SqliteShellFindsTheFileWholeWithItsSchema)
{
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the sqlite3 shell is not installed (scripts/install-deps installs it)";
    TempDir dir("qbank-shell");
    OpenBank bank{zwstr(dir.Path("shell.qdb"))};
    ASSERT_EQ(bank.Create(0, zwstr(u"Shell")), 1);
    // Closed first, so the shell judges the file as it lies on disk, with no connection of this
    // test still on it.
    bank.Close();
    auto run = [&](const char* command) {
        return testsupport::CommandOutput("sqlite3 '" + dir.Native("shell.qdb") + "' '" + command + "'");
    };
    EXPECT_EQ(run("PRAGMA integrity_check"), "ok\n");
    const std::string schema = run(".schema");
    for (const char* name : {"CREATE TABLE db_info (", "CREATE TABLE db_directory (", "CREATE TABLE db_bank (",
                             "CREATE TABLE db_subject (", "CREATE TABLE db_answer (",
                             "CREATE UNIQUE INDEX DIRID ON db_directory (ID ASC)",
                             "CREATE UNIQUE INDEX MD5 ON db_bank (MD5 ASC)",
                             "CREATE UNIQUE INDEX QID ON db_bank (ID ASC)",
                             "CREATE UNIQUE INDEX SUBID ON db_subject (ID ASC)"})
        EXPECT_NE(schema.find(name), std::string::npos) << name << "\n" << schema;
    size_t tables = 0, indexes = 0;
    // The step ++at moves past the start of the match; without it find would return the same place
    // for ever. The db_ prefix leaves out sqlite_sequence, and the counts catch extra tables that
    // the search by name would miss.
    for (size_t at = 0; (at = schema.find("CREATE TABLE db_", at)) != std::string::npos; ++at)
        ++tables;
    for (size_t at = 0; (at = schema.find("CREATE UNIQUE INDEX", at)) != std::string::npos; ++at)
        ++indexes;
    EXPECT_EQ(tables, 5u);
    EXPECT_EQ(indexes, 4u);
}

// One question content is stored once per bank: its key compares without case.
TEST(BankCreate, ContentKeyIsTheSwappedDigestAndUniqueWithoutCase)
{
    const char16_t plain[] = u"abc";
    // Six bytes are the three UTF-16 units of "abc" at two bytes each. The terminator is left out,
    // although the array has room for it; counting it would give another key.
    eg_gi::egMd5 digest(plain, 6);
    EXPECT_EQ(Narrow(digest.ToStr32()), "ec4137fc086c3bdf8a3efd0c60da3c51");

    TempDir dir("qbank-key");
    OpenBank bank{zwstr(dir.Path("key.qdb"))};
    ASSERT_EQ(bank.Create(0, zwstr(u"Keys")), 1);
    Peek peek(dir.Path("key.qdb"));
    // THEME and ANSWER may not be null, so both get an empty blob. The two runs differ just in the
    // key, which leaves the key as the one reason for a refusal.
    const char insert[] = "INSERT INTO db_bank (OWNER, MD5, PLAIN, THEME, ANSWER, QPROP, UCT_CRT, UCT_LST) "
                          "VALUES (0, '%s', 'abc', x'', x'', 0, 0, 0)";
    char sql[300];
    std::snprintf(sql, sizeof sql, insert, "ec4137fc086c3bdf8a3efd0c60da3c51");
    EXPECT_EQ(peek.Exec(sql), 1);
    std::snprintf(sql, sizeof sql, insert, "EC4137FC086C3BDF8A3EFD0C60DA3C51");
    EXPECT_EQ(peek.Exec(sql), 0) << "the same key in capitals";
    // 19 is SQLITE_CONSTRAINT: the unique index takes over NOCASE from the MD5 column, so capitals
    // and small letters count as one key.
    EXPECT_EQ(peek.db.GetLastErrorCode(), 19);
}

TEST(BankCreate, ReplacesAnExistingFileAndLeavesNothingElse)
{
    TempDir dir("qbank-replace");
    dir.Write("old.qdb", "this was not a bank at all");
    {
        // The block ends the first bank and its peek before the file is replaced. The subject
        // added inside makes the later count of 0 meaningful, since a file that was merely reused
        // would still hold that row.
        OpenBank bank{zwstr(dir.Path("old.qdb"))};
        ASSERT_EQ(bank.Create(0, zwstr(u"First")), 1);
        Peek peek(dir.Path("old.qdb"));
        ASSERT_EQ(peek.Exec(kAddSubject), 1);
    }
    OpenBank again{zwstr(dir.Path("old.qdb"))};
    ASSERT_EQ(again.Create(3, zwstr(u"Second")), 1);
    Peek peek(dir.Path("old.qdb"));
    EXPECT_EQ(peek.Count("db_subject"), 0);
    EXPECT_EQ(peek.Count("db_info"), 1);
    EXPECT_EQ(peek.Column("SELECT NAME AS V FROM db_info")[0], "Second");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"old.qdb"}) << "no temporary file or journal left";

    // Create on an open bank replaces the file under it and reopens the new one.
    ASSERT_EQ(again.Create(4, zwstr(u"Third")), 1);
    BANK_INFO info;
    // Read through the bank itself, because peek was opened before this Create and proves nothing
    // about the new file.
    ASSERT_EQ(again.GetBankInfo(&info), 1);
    EXPECT_EQ(Narrow(info.strName), "Third");
}

namespace
{
// Deletes the finished temporary file at the moment of the rename, which then has nothing to move
// and fails. The second argument is left unnamed because the file to be replaced must not be
// touched.
void RemoveTemporary(const std::string& temporary, const std::string&)
{
    unlink(temporary.c_str());
}
} // namespace

// The old bank stays whole, rows and all, whatever stops a Create: a rename that fails, a
// target that may not be replaced, or a folder that does not exist.
TEST(BankCreate, AFailedCreateKeepsTheOldBank)
{
    TempDir dir("qbank-fail");
    const std::u16string path = dir.Path("kept.qdb");
    {
        OpenBank bank{zwstr(path)};
        ASSERT_EQ(bank.Create(0, zwstr(u"Kept")), 1);
        Peek peek(path);
        ASSERT_EQ(peek.Exec(kAddSubject), 1);
    }
    const std::string message = "Can not delete the file " + dir.Native("kept.qdb") + ".";

    // The hook applies to the whole process, so it is set around this one call and cleared with a
    // null pointer straight after; left in place, it would break each later Create too.
    PlatformSetSaveRenameHookForTest(&RemoveTemporary);
    OpenBank failing{zwstr(path)};
    EXPECT_EQ(failing.Create(0, zwstr(u"New")), 0);
    PlatformSetSaveRenameHookForTest(nullptr);
    // 1000 comes with the bank's own message naming the file, unlike the 14 further down, which is
    // SQLite's own code.
    EXPECT_EQ(failing.GetLastErrorCode(), 1000);
    EXPECT_EQ(Narrow(failing.GetLastErrorMessage()), message);
    EXPECT_EQ(failing.IsOpened(), 0);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"kept.qdb"});
    {
        // A fresh bank opens the file by name, so the name and the subject count come from disk
        // and not from the object whose Create failed.
        OpenBank old;
        ASSERT_EQ(old.Open(zwstr(path)), 1);
        BANK_INFO info;
        ASSERT_EQ(old.GetBankInfo(&info), 1);
        EXPECT_EQ(Narrow(info.strName), "Kept");
        EXPECT_EQ(info.nSubjects, 1);
    }

    // On POSIX a rename needs write permission on the folder and not on the file it replaces. The
    // read-only mode would not stop the rename, so the refusal has to rest on a check of the
    // target itself.
    ASSERT_EQ(chmod(dir.Native("kept.qdb").c_str(), 0444), 0);
    OpenBank readOnly{zwstr(path)};
    EXPECT_EQ(readOnly.Create(0, zwstr(u"New")), 0);
    EXPECT_EQ(readOnly.GetLastErrorCode(), 1000);
    EXPECT_EQ(Narrow(readOnly.GetLastErrorMessage()), message);
    // Write permission is given back before the next connection opens the file to count its rows.
    chmod(dir.Native("kept.qdb").c_str(), 0644);
    EXPECT_EQ(Peek(path).Count("db_subject"), 1);

    OpenBank nowhere{zwstr(dir.Path("missing/folder.qdb"))};
    EXPECT_EQ(nowhere.Create(0, zwstr(u"New")), 0);
    EXPECT_EQ(nowhere.GetLastErrorCode(), 14) << "nothing to replace: SQLite's cannot-open";
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"kept.qdb"});
}

TEST(BankOpen, MissingFilesAndForeignFiles)
{
    TempDir dir("qbank-open");
    OpenBank bank;
    EXPECT_EQ(bank.Open(zwstr(dir.Path("absent.qdb"))), 0);
    EXPECT_EQ(bank.IsOpened(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Native("absent.qdb"))) << "no file is made";
    EXPECT_EQ(Narrow(bank.GetFileName()), "") << "a missing file does not become the bank's";

    // With the name set at construction, the argument to Open decides about a missing file: 1
    // requires it to exist and makes nothing, while 0 lets SQLite create it.
    OpenBank mustExist{zwstr(dir.Path("absent.qdb"))};
    EXPECT_EQ(mustExist.Open(1), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Native("absent.qdb")));
    OpenBank plain{zwstr(dir.Path("absent.qdb"))};
    ASSERT_EQ(plain.Open(0), 1);
    EXPECT_EQ(plain.Open(0), 1) << "already open";
    EXPECT_TRUE(std::filesystem::exists(dir.Native("absent.qdb")));
    // SQLite writes no page until the first change, so the new file has 0 bytes. GetBankInfo then
    // fails, as there is no db_info to read.
    EXPECT_EQ(std::filesystem::file_size(dir.Native("absent.qdb")), 0u) << "an empty file, no tables";
    BANK_INFO info;
    EXPECT_EQ(plain.GetBankInfo(&info), 0);
    EXPECT_EQ(plain.Close(), 1);
    EXPECT_EQ(plain.Close(), 1) << "closing a closed bank";

    // Another SQLite database, and a file that is no database: they open, but are no banks.
    {
        sqDatabase made(dir.Path("other.qdb").c_str());
        ASSERT_EQ(made.Open(0), 1);
        sqQuery query(made);
        ASSERT_EQ(query.ExecDML("CREATE TABLE notes (ID INTEGER)"), 1);
    }
    OpenBank other;
    ASSERT_EQ(other.Open(zwstr(dir.Path("other.qdb"))), 1);
    EXPECT_EQ(other.GetBankInfo(&info), 0);
    EXPECT_EQ(Narrow(other.GetLastErrorMessage()), "no such table: db_info");

    dir.Write("text.qdb", std::string(600, 'x'));
    OpenBank text;
    // SQLite does not read the contents while opening, so even plain text opens with 1. The first
    // statement finds out, with 26, SQLITE_NOTADB; a successful Open is therefore no proof that a
    // file is a bank.
    ASSERT_EQ(text.Open(zwstr(dir.Path("text.qdb"))), 1);
    EXPECT_EQ(Narrow(text.GetFileName()), dir.Native("text.qdb"));
    EXPECT_EQ(text.GetBankInfo(&info), 0);
    EXPECT_EQ(text.GetLastErrorCode(), 26);
    EXPECT_EQ(Narrow(text.GetLastErrorMessage()), "file is not a database");

    // Opening another file closes the one that was open, also when the other is missing.
    ASSERT_EQ(text.Open(zwstr(dir.Path("gone.qdb"))), 0);
    EXPECT_EQ(text.IsOpened(), 0);
}

TEST(BankInfo, ClosedBankLeavesTheRecordAndSubjectsAreCounted)
{
    TempDir dir("qbank-info");
    OpenBank bank{zwstr(dir.Path("info.qdb"))};
    BANK_INFO info;
    // Recognisable values go in first, so a field that the refused call cleared or set would show
    // in the checks below.
    info.nUserID = 5;
    info.strName = zwstr(u"untouched");
    info.nSubjects = 9;
    info.tmCreate = zTime((INT64)12345);
    EXPECT_EQ(bank.GetBankInfo(&info), 0);
    EXPECT_EQ(bank.IsOpened(), 0) << "GetBankInfo opens nothing";
    EXPECT_EQ(info.nUserID, 5);
    EXPECT_EQ(Narrow(info.strName), "untouched");
    EXPECT_EQ(info.nSubjects, 9);
    EXPECT_EQ(info.tmCreate.GetValue(), 12345);

    ASSERT_EQ(bank.Create(0, zwstr(u"Counted")), 1);
    Peek peek(dir.Path("info.qdb"));
    ASSERT_EQ(peek.Exec(kAddSubject), 1);
    ASSERT_EQ(peek.Exec(kAddSubject), 1);
    // Values of other types read as the defaults, not as garbage.
    ASSERT_EQ(peek.Exec("UPDATE db_info SET MAJOR = 'one', UCT_LST = 'yesterday'"), 1);
    // SQLite keeps text in an INTEGER column when it does not look like a number, so 'one' and
    // 'yesterday' are really stored. They read as 0, while the creation time, not part of the
    // update, keeps its value.
    ASSERT_EQ(bank.GetBankInfo(&info), 1);
    EXPECT_EQ(info.nSubjects, 2);
    EXPECT_EQ(info.nMajor, 0);
    EXPECT_EQ(info.tmLast.GetValue(), 0);
    EXPECT_NE(info.tmCreate.GetValue(), 0);
}

TEST(BankRename, AnyNameIsStoredVerbatimAndSeenByOthers)
{
    TempDir dir("qbank-rename");
    const std::u16string path = dir.Path("rename.qdb");
    OpenBank bank{zwstr(path)};
    ASSERT_EQ(bank.Create(0, zwstr(u"Before")), 1);
    // Create writes the same tick into both time columns, so the last-change time stands for the
    // creation time here and is compared again after the renames.
    const std::string created = Peek(path).Column("SELECT UCT_LST AS V FROM db_info")[0];
    // Closed so that the first RenameBank has to open the bank itself; in the later rounds it is
    // already open.
    bank.Close();

    // An apostrophe, a text that would end the literal and add a statement, non-ASCII letters with
    // double quotes, and an empty name. Each must come back character for character.
    const char16_t* names[] = {u"Class 3's bank", u"x' WHERE 0; DROP TABLE db_subject; --", u"\u9898\u5E93 \"2\"",
                               u""};
    for (const char16_t* name : names)
    {
        ASSERT_EQ(bank.RenameBank(zwstr(name)), 1) << U8(name) << Narrow(bank.GetLastErrorMessage());
        EXPECT_EQ(bank.IsOpened(), 1) << "the rename opens the bank";
        // A second bank on the same file sees the new name just when the change has been
        // committed, not merely held by the first connection.
        OpenBank other{zwstr(path)};
        ASSERT_EQ(other.Open(1), 1);
        BANK_INFO info;
        ASSERT_EQ(other.GetBankInfo(&info), 1);
        EXPECT_EQ(Narrow(info.strName), U8(name));
    }
    Peek peek(path);
    EXPECT_EQ(peek.Count("db_subject"), 0) << "the table is still there";
    EXPECT_EQ(peek.Count("db_info"), 1);
    EXPECT_EQ(peek.Column("SELECT UCT_LST AS V FROM db_info")[0], created) << "the last-change time is not touched";

    OpenBank missing{zwstr(dir.Path("none.qdb"))};
    EXPECT_EQ(missing.RenameBank(zwstr(u"x")), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Native("none.qdb")));
}

TEST(BankTransaction, RefusedWorkLeavesTheFileAsItWas)
{
    TempDir dir("qbank-trans");
    const std::u16string path = dir.Path("trans.qdb");
    OpenBank bank{zwstr(path)};
    ASSERT_EQ(bank.Create(0, zwstr(u"T")), 1);
    bank.Close();

    int ran = 0;
    // The work itself answers 0, and that alone asks for the rollback. SQLite treats CREATE TABLE
    // like other changes inside a transaction, so the new table must vanish together with the row
    // and the name.
    EXPECT_EQ(bank.transaction([&] {
        ++ran;
        sqQuery query(bank.Connection());
        query.ExecDML(kAddSubject);
        query.ExecDML("UPDATE db_info SET NAME = 'changed'");
        query.ExecDML("CREATE TABLE extra (ID INTEGER)");
        return 0;
    }),
              0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(bank.IsOpened(), 1) << "opened on demand";
    EXPECT_EQ(bank.Connection().IsAutoCommintOn(), 1) << "no transaction left open";
    {
        Peek peek(path);
        EXPECT_EQ(peek.Count("db_subject"), 0);
        EXPECT_EQ(peek.Column("SELECT NAME AS V FROM db_info")[0], "T");
        EXPECT_EQ(peek.Count("extra"), -1);
    }

    // Passing on ExecDML's answer ties the outcome to the statement: 1 commits, and a failed
    // statement would give 0 and be rolled back.
    EXPECT_EQ(bank.transaction([&] {
        sqQuery query(bank.Connection());
        return query.ExecDML(kAddSubject);
    }),
              1);
    EXPECT_EQ(Peek(path).Count("db_subject"), 1);

    // A failing statement's reason survives the rollback.
    EXPECT_EQ(bank.transaction([&] {
        sqQuery query(bank.Connection());
        return query.ExecDML("INSERT INTO nowhere VALUES (1)");
    }),
              0);
    // A rollback that succeeds clears the error of the connection, so the reason has to be kept
    // from before it. 1 is SQLITE_ERROR.
    EXPECT_EQ(bank.GetLastErrorCode(), 1);
    EXPECT_EQ(Narrow(bank.GetLastErrorMessage()), "no such table: nowhere");

    OpenBank missing{zwstr(dir.Path("none.qdb"))};
    ran = 0;
    EXPECT_EQ(missing.transaction([&] { return ++ran; }), 0);
    EXPECT_EQ(ran, 0) << "nothing runs without the file";
}

// A commit that fails (here: a reader holds the file) rolls the work back and answers 0,
// instead of leaving the transaction open until the connection closes.
TEST(BankTransaction, AFailedCommitRollsBack)
{
    TempDir dir("qbank-commit");
    const std::u16string path = dir.Path("commit.qdb");
    OpenBank bank{zwstr(path)};
    ASSERT_EQ(bank.Create(0, zwstr(u"C")), 1);
    // Without waiting time the blocked commit fails at once instead of holding up the test until a
    // timeout runs out.
    bank.Connection().SetBusyTimeOut(0);

    Peek reader(path);
    sqQuery reading(reader.db);
    // Beginning is not enough by itself: a deferred transaction in SQLite takes its shared lock at
    // the first read, so the query must also fetch a row. The writer can still insert under that
    // lock, but its commit needs the file exclusively and is refused.
    ASSERT_EQ(reader.db.BeginReadTrans(), 1);
    sqRecord row;
    ASSERT_EQ(reading.Exec("SELECT COUNT(*) AS V FROM db_subject"), 1);
    ASSERT_EQ(reading.Next(row), 1);

    EXPECT_EQ(bank.transaction([&] {
        sqQuery query(bank.Connection());
        return query.ExecDML(kAddSubject);
    }),
              0);
    EXPECT_EQ(bank.GetLastErrorCode(), 5) << "busy";
    // After a busy commit SQLite keeps the transaction open. Auto-commit being on again shows that
    // the rollback was made explicitly.
    EXPECT_EQ(bank.Connection().IsAutoCommintOn(), 1) << "rolled back, not left open";
    // The reader first lets go of its statement and then ends its transaction. The final count
    // comes from a new connection, so an old snapshot cannot explain the 0.
    reading.BindClear();
    reader.db.Rollback();
    EXPECT_EQ(Peek(path).Count("db_subject"), 0);
}
