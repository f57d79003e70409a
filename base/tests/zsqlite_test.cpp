// The SQLite layer: connections, statements, binary values and error messages.
#include "base/zmemory.h"
#include "base/zsqlite.h"
#include "base/ztime.h"
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
class SqliteWrapper : public ::testing::Test
{
protected:
    void SetUp() override { m_path = testsupport::U16((m_dir / "test.db").string()); }

    // An open database with table t(id INTEGER PRIMARY KEY, name TEXT, score REAL).
    void OpenWithTable(sqDatabase& db)
    {
        ASSERT_EQ(1, db.Open(0));
        sqQuery q(db);
        ASSERT_EQ(1, q.ExecDML("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, score REAL, data BLOB)"));
    }

    testsupport::TempDir m_tmp{"sq"};
    std::filesystem::path m_dir{m_tmp.path()};
    std::u16string m_path;
};
} // namespace

TEST(SqliteMessages, TableOfCodes)
{
    EXPECT_EQ(std::u16string(u"SQLITE_OK (返回成功)"), sqDatabase::GetCodeMessage(0));
    EXPECT_EQ(std::u16string(u"SQLITE_ERROR (SQL 错误或错误的数据库)"), sqDatabase::GetCodeMessage(1));
    EXPECT_EQ(std::u16string(u"SQLITE_CANTOPEN (不能打开数据库文件)"), sqDatabase::GetCodeMessage(14));
    EXPECT_EQ(std::u16string(u"SQLITE_NOTADB (打开的不是一个数据库文件)"), sqDatabase::GetCodeMessage(26));
    EXPECT_EQ(std::u16string(u"SQLITE_ROW (sqlite_step（）已准备好另一行)"), sqDatabase::GetCodeMessage(100));
    EXPECT_EQ(std::u16string(u"SQLITE_DONE (sqlite_step（）已完成执行)"), sqDatabase::GetCodeMessage(101));
    EXPECT_EQ(std::u16string(u"ZSQLITE_CUSTOM_ERROR"), sqDatabase::GetCodeMessage(1000));
    EXPECT_EQ(std::u16string(u"UNKNOWN_ERROR"), sqDatabase::GetCodeMessage(27));
    EXPECT_EQ(std::u16string(u"UNKNOWN_ERROR"), sqDatabase::GetCodeMessage(-1));

    sqDatabase db(nullptr);
    db.SetLastErrorMessage(u"x");
    EXPECT_EQ(1000, db.GetLastErrorCode());
    EXPECT_EQ(std::u16string(u"x"), db.GetLastErrorMessage().GetString());
    // A result without SQLite's text takes the table's message; success keeps the old message.
    EXPECT_EQ(0, db.RecordResult(5));
    EXPECT_EQ(std::u16string(u"SQLITE_BUSY (数据库文件被锁)"), db.GetLastErrorMessage().GetString());
    EXPECT_EQ(1, db.RecordResult(0));
    EXPECT_EQ(0, db.GetLastErrorCode());
    EXPECT_EQ(std::u16string(u"SQLITE_BUSY (数据库文件被锁)"), db.GetLastErrorMessage().GetString());
}

TEST_F(SqliteWrapper, OpeningAndClosing)
{
    sqDatabase db(m_path.c_str());
    db.SetLastErrorMessage(u"before");
    // A missing file: 0, and the last error is left alone.
    EXPECT_EQ(0, db.Open(m_path.c_str(), 0));
    EXPECT_EQ(1000, db.GetLastErrorCode());
    EXPECT_EQ(0, db.Open(nullptr, 0));

    // With a mode other than 0 the file must exist: the failed handle is not kept.
    EXPECT_EQ(0, db.Open(1));
    EXPECT_EQ(14, db.GetLastErrorCode());
    EXPECT_EQ(0, db.IsOpened());

    // Mode 0 creates it.
    EXPECT_EQ(1, db.Open(0));
    EXPECT_EQ(1, db.IsOpened());
    EXPECT_EQ(1, db.Open(0)); // already open
    EXPECT_EQ(1, db.IsAutoCommintOn());
    EXPECT_EQ(1, db.Close());
    EXPECT_EQ(0, db.IsOpened());
    EXPECT_EQ(1, db.Close());

    // Now it exists: the path form opens it with a private cache.
    EXPECT_EQ(1, db.Open(m_path.c_str(), 1));
    EXPECT_EQ(std::u16string(m_path), db.GetFileName().GetString());
    EXPECT_EQ(1, db.SetBusyTimeOut(500));
}

TEST_F(SqliteWrapper, TransactionsAndCommandErrors)
{
    sqDatabase db(m_path.c_str());
    OpenWithTable(db);
    EXPECT_EQ(0, db.Commit());
    EXPECT_EQ(1, db.GetLastErrorCode());
    EXPECT_EQ(std::u16string(u"cannot commit - no transaction is active"),
              db.GetLastErrorMessage().GetString());

    ASSERT_EQ(1, db.BeginTrans());
    EXPECT_EQ(0, db.IsAutoCommintOn());
    sqQuery q(db);
    ASSERT_EQ(1, q.ExecDML("INSERT INTO t(name) VALUES('a')"));
    ASSERT_EQ(1, db.Rollback());
    EXPECT_EQ(1, db.IsAutoCommintOn());
    sqTable table(db, "SELECT * FROM t");
    EXPECT_EQ(0, table.GetRowCount());

    // A statement SQLite cannot prepare reports its own text.
    EXPECT_EQ(0, q.Exec("SELEC nonsense"));
    EXPECT_EQ(1, db.GetLastErrorCode());
    EXPECT_NE(std::u16string::npos,
              std::u16string(db.GetLastErrorMessage().GetString()).find(u"syntax error"));
    EXPECT_EQ(0, q.ExecDML("INSERT INTO missing VALUES(1)"));
    EXPECT_EQ(1, db.GetLastErrorCode());
}

TEST_F(SqliteWrapper, ExecNextAndStaleRecords)
{
    sqDatabase db(m_path.c_str());
    OpenWithTable(db);
    sqQuery q(db);

    ASSERT_EQ(1, q.Prepare("INSERT INTO t(name, score) VALUES(:name, :score)"));
    ASSERT_EQ(1, q.BindValue(":name", zwstr(u"李雷")));
    ASSERT_EQ(1, q.BindValue(":score", 2.5));
    ASSERT_EQ(1, q.Exec());
    EXPECT_EQ(1, q.GetAffectedRowCount());
    EXPECT_EQ(1, q.GetLastInsertRowid());
    // The completed statement is gone.
    EXPECT_EQ(0, q.Exec());

    ASSERT_EQ(1, q.Prepare("INSERT INTO t(id, name, score) VALUES(:id, :name, :score)"));
    // Row ids keep all 64 bits.
    ASSERT_EQ(1, q.BindValue(":id", (INT64)5000000000LL));
    ASSERT_EQ(1, q.BindValue(":name", zstr("ascii")));
    ASSERT_EQ(1, q.BindValue(":score"));
    ASSERT_EQ(1, q.Exec());
    EXPECT_EQ(5000000000LL, q.GetLastInsertRowid());

    // A parameter the statement does not have: 0, and the last error is unchanged.
    ASSERT_EQ(1, q.Prepare("SELECT id, name, score FROM t ORDER BY id"));
    db.SetLastErrorMessage(u"marker");
    EXPECT_EQ(0, q.BindValue(":nothing", 1));
    EXPECT_EQ(1000, db.GetLastErrorCode());

    ASSERT_EQ(1, q.Exec());
    EXPECT_EQ(0, q.GetAffectedRowCount());
    sqRecord first, second;
    ASSERT_EQ(1, q.Next(first));
    EXPECT_EQ(1, first.IsValid());
    EXPECT_EQ(3, first.GetColumCount());
    EXPECT_EQ(1, first.ToInteger("id", -1));
    EXPECT_EQ(std::u16string(u"李雷"), first.ToString("name").GetString());
    EXPECT_EQ(std::string("\xE6\x9D\x8E\xE9\x9B\xB7"), first.ToAnsiString("name").GetString());
    EXPECT_DOUBLE_EQ(2.5, first.ToFloat("score", -1));
    // An integer column is not a float; names are case-sensitive.
    EXPECT_DOUBLE_EQ(-1, first.ToFloat("id", -1));
    EXPECT_EQ(-1, first.ToInteger("ID", -1));
    EXPECT_EQ(1, first.GetFieldDataType(0));
    EXPECT_EQ(5, first.GetFieldDataType(7));

    ASSERT_EQ(1, q.Next(second));
    EXPECT_EQ(0, first.IsValid());
    EXPECT_EQ(-1, first.ToInteger("id", -1));
    EXPECT_EQ(std::u16string(u"def"), first.ToString("name", u"def").GetString());
    EXPECT_EQ(5000000000LL, second.ToDateTime("id").GetValue());
    EXPECT_EQ(5, second.GetFieldDataType(2));
    EXPECT_EQ(7, second.ToInteger("score", 7));

    sqRecord third;
    EXPECT_EQ(0, q.Next(third));
    EXPECT_EQ(0, second.IsValid());
    EXPECT_EQ(0, q.Next(third));

    // A query without rows has already dropped its statement.
    ASSERT_EQ(1, q.Exec("SELECT * FROM t WHERE id = 12345"));
    EXPECT_EQ(0, q.Next(third));
}

// Reads by column position: texts of every kind come back whole (the ASCII ones are widened
// without SQLite's conversion), other types give the default, stale rows give nothing.
TEST_F(SqliteWrapper, ReadsByColumnPosition)
{
    sqDatabase db(m_path.c_str());
    OpenWithTable(db);
    struct Case
    {
        const char16_t* name; // null for a NULL column
        const char16_t* read;
    };
    const Case cases[] = {
        {u"plain ascii", u"plain ascii"}, {u"", u""}, {u"李雷 and 韩梅梅", u"李雷 and 韩梅梅"},
        {u"tab\tend~\x7f", u"tab\tend~\x7f"}, {u"\U0001D400 wide", u"\U0001D400 wide"}, {nullptr, u"def"},
    };
    sqQuery q(db);
    for (const Case& c : cases)
    {
        ASSERT_EQ(1, q.Prepare("INSERT INTO t(name, score) VALUES(:name, 1.5)"));
        if (c.name)
            ASSERT_EQ(1, q.BindValue(":name", zwstr(c.name)));
        else
            ASSERT_EQ(1, q.BindValue(":name"));
        ASSERT_EQ(1, q.Exec());
    }
    ASSERT_EQ(1, q.Prepare("SELECT id, name, score, 5000000000 FROM t ORDER BY id"));
    ASSERT_EQ(1, q.Exec());
    sqRecord row, stale;
    INT64 numbers[3] = {};
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); ++i)
    {
        ASSERT_EQ(1, q.Next(row)) << i;
        EXPECT_EQ(i + 1, row.ToInteger64At(0)) << i;
        EXPECT_EQ(std::u16string(cases[i].read), row.ToStringAt(1, u"def").GetString()) << i;
        EXPECT_EQ(-3, row.ToInteger64At(2, -3)) << i; // a float is no integer
        EXPECT_EQ(u"def", std::u16string(row.ToStringAt(0, u"def").GetString())) << i;
        // Appended to what the text holds already; a column without text appends nothing.
        std::u16string appended = u"<";
        const std::u16string read = cases[i].name ? cases[i].read : u"";
        EXPECT_EQ((int)read.size(), row.AppendStringAt(1, appended)) << i;
        EXPECT_EQ(u"<" + read, appended) << i;
        EXPECT_EQ(0, row.AppendStringAt(0, appended)) << i;
        EXPECT_EQ(0, row.AppendStringAt(7, appended)) << i;
        EXPECT_EQ(u"<" + read, appended) << i;
        row.IntegersAt(2, 3, numbers);
        EXPECT_EQ(1, numbers[0]) << i;       // as SQLite converts it
        EXPECT_EQ(5000000000LL, numbers[1]) << i;
        EXPECT_EQ(0, numbers[2]) << i;       // past the last column
        EXPECT_EQ(0, row.IntegerAt(-1));
        EXPECT_EQ(1, row.FieldIndex("name"));
        EXPECT_EQ(-2, row.FieldIndex("nothing"));
        if (i == 0) stale = row;
    }
    EXPECT_EQ(0, stale.IntegerAt(0));
    EXPECT_EQ(u"gone", std::u16string(stale.ToStringAt(1, u"gone").GetString()));
    {
        // The connection's own lock held over the loop lets the calls inside take it again.
        sqHoldConnection hold(db);
        ASSERT_EQ(1, q.Exec("SELECT COUNT(*) FROM t"));
        ASSERT_EQ(1, q.Next(row));
        EXPECT_EQ(6, row.IntegerAt(0));
    }
    sqDatabase closed(nullptr);
    sqHoldConnection none(closed);
}

TEST_F(SqliteWrapper, AffectedRowsAndDataDefinition)
{
    sqDatabase db(m_path.c_str());
    OpenWithTable(db);
    sqQuery q(db);
    ASSERT_EQ(1, q.ExecDML("INSERT INTO t(name) VALUES('a'); INSERT INTO t(name) VALUES('b'); "
                           "INSERT INTO t(name) VALUES('c')"));
    EXPECT_EQ(1, q.GetAffectedRowCount());
    ASSERT_EQ(1, q.Exec("UPDATE t SET score = 1"));
    EXPECT_EQ(3, q.GetAffectedRowCount());
    // A statement that changes no rows does not repeat an earlier count.
    ASSERT_EQ(1, q.Exec("CREATE TABLE other(x)"));
    EXPECT_EQ(0, q.GetAffectedRowCount());
    ASSERT_EQ(1, q.Exec(u"DELETE FROM t WHERE name <> 'a'"));
    EXPECT_EQ(2, q.GetAffectedRowCount());
}

TEST_F(SqliteWrapper, BindsCopyWhatTheyAreGiven)
{
    sqDatabase db(m_path.c_str());
    OpenWithTable(db);
    sqQuery q(db);
    ASSERT_EQ(1, q.Prepare("INSERT INTO t(name, data) VALUES(:name, :data)"));
    {
        zwstr name(u"temporary");
        unsigned char bytes[4] = {1, 0, 2, 39};
        ASSERT_EQ(1, q.BindValue(":name", name));
        ASSERT_EQ(1, q.BindValue(":data", bytes, 4));
        name = u"changed";
        bytes[0] = 99;
    }
    ASSERT_EQ(1, q.Exec());

    zMemory blob;
    blob.Write("ABCD", 4);
    ASSERT_EQ(1, q.Prepare("INSERT INTO t(name, data) VALUES('mem', :data)"));
    ASSERT_EQ(1, q.BindValue(":data", blob));
    ASSERT_EQ(1, q.Exec());
    ASSERT_EQ(1, q.Prepare("INSERT INTO t(name, data) VALUES('zeros', :data)"));
    ASSERT_EQ(1, q.BindValue(":data", nullptr, 3));
    ASSERT_EQ(1, q.Exec());

    ASSERT_EQ(1, q.Exec("SELECT name, data FROM t ORDER BY id"));
    sqRecord r;
    ASSERT_EQ(1, q.Next(r));
    EXPECT_EQ(std::u16string(u"temporary"), r.ToString("name").GetString());
    zMemory out;
    ASSERT_EQ(1, r.GetBlobData("data", out));
    ASSERT_EQ(4, out.GetLength());
    EXPECT_EQ(0, out.GetPosition());
    EXPECT_EQ(0, std::memcmp(out.GetData(), "\x01\x00\x02\x27", 4));
    EXPECT_EQ(0, r.GetBlobData("name", out));

    ASSERT_EQ(1, q.Next(r));
    zMemory mem;
    ASSERT_EQ(1, r.GetBlobData("data", mem));
    EXPECT_EQ(0, std::memcmp(mem.GetData(), "ABCD", 4));
    ASSERT_EQ(1, q.Next(r));
    zMemory zeros;
    ASSERT_EQ(1, r.GetBlobData("data", zeros));
    ASSERT_EQ(3, zeros.GetLength());
    EXPECT_EQ(0, std::memcmp(zeros.GetData(), "\0\0\0", 3));

    std::vector<std::u16string> names;
    r.EnumFilds(
        [&](const zwstr& n)
        {
            names.push_back(n.GetString());
            return 1;
        });
    EXPECT_EQ((std::vector<std::u16string>{u"name", u"data"}), names);
    names.clear();
    r.EnumFilds(
        [&](const zwstr& n)
        {
            names.push_back(n.GetString());
            return 0;
        });
    EXPECT_EQ(1u, names.size());
}

TEST_F(SqliteWrapper, TableExistsTreatsTheNameAsData)
{
    sqDatabase db(m_path.c_str());
    OpenWithTable(db);
    EXPECT_EQ(1, db.IsTableExists("t"));
    EXPECT_EQ(0, db.IsTableExists("T2"));
    EXPECT_EQ(0, db.IsTableExists(nullptr));
    // A quote in the name cannot widen the query.
    EXPECT_EQ(0, db.IsTableExists("x' OR '1'='1"));
    EXPECT_EQ(0, db.IsTableExists("t' --"));
    sqQuery q(db);
    ASSERT_EQ(1, q.ExecDML("CREATE TABLE \"it's\"(x)"));
    EXPECT_EQ(1, db.IsTableExists("it's"));
    EXPECT_EQ(1, db.IsTableExists("t"));
}

TEST_F(SqliteWrapper, WholeTables)
{
    sqDatabase db(m_path.c_str());
    OpenWithTable(db);
    sqQuery q(db);
    for (int i = 1; i <= 5; ++i)
    {
        sqString sql;
        ASSERT_EQ(
            1, q.ExecDML(sql.format("INSERT INTO t(id, name) VALUES(%d, %Q)", i, i == 3 ? nullptr : "n'x")));
    }
    sqTable table(db, "SELECT id, name FROM t ORDER BY id");
    ASSERT_EQ(1, table.IsValid());
    EXPECT_EQ(5, table.GetRowCount());
    EXPECT_EQ(2, table.GetColumCount());
    EXPECT_EQ(1, table.GetFieldIndex("name"));
    EXPECT_EQ(-2, table.GetFieldIndex("nope"));
    int rows = 0;
    sqRow row;
    EXPECT_EQ(0, row.IsValid());
    while (table.Next(row))
    {
        ++rows;
        EXPECT_EQ(rows, row.GetIntValue("id", -1));
        EXPECT_EQ(rows == 3, row.IsNull("name"));
        EXPECT_EQ(rows == 3 ? std::u16string(u"d") : std::u16string(u"n'x"),
                  row.GetIntTextValue("name", u"d"));
    }
    EXPECT_EQ(5, rows);
    EXPECT_EQ(1, table.IsEof());
    EXPECT_EQ(1, row.IsNull("missing"));
    EXPECT_EQ(9, row.GetIntValue("missing", 9));

    sqTable copy(table);
    EXPECT_EQ(0, copy.IsValid());
    sqTable moved(std::move(table));
    EXPECT_EQ(5, moved.GetRowCount());
    EXPECT_EQ(0, table.IsValid());

    sqTable broken(db, "SELECT * FROM nowhere");
    EXPECT_EQ(0, broken.IsValid());
    EXPECT_EQ(0, broken.Next(row));
}

TEST(SqliteBinary, EncodingAvoidsZeroAndQuote)
{
    sqBinary b;
    const unsigned char three[] = {0, 39, 1};
    ASSERT_EQ(1, b.setBinary(three, 3));
    const unsigned char* text = b.getEncodedBinary();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(std::string("\x02\xFE\x25\xFF", 4), std::string(reinterpret_cast<const char*>(text)));
    ASSERT_EQ(3, b.getBinaryLength());
    EXPECT_EQ(0, std::memcmp(b.getBinary(), three, 3));

    ASSERT_EQ(1, b.setBinary(three, 0));
    EXPECT_EQ(std::string("x"), reinterpret_cast<const char*>(b.getEncodedBinary()));
    EXPECT_EQ(0, b.getBinaryLength());

    EXPECT_EQ(0, b.setBinary(nullptr, 3));
    EXPECT_EQ(0, b.setEncodedBinary(nullptr));

    // Every byte value, three times over, survives the trip.
    std::string all;
    for (int r = 0; r < 3; ++r)
        for (int i = 255; i >= 0; --i)
            all += (char)i;
    ASSERT_EQ(1, b.setBinary(reinterpret_cast<const unsigned char*>(all.data()), (int)all.size()));
    std::string encoded(reinterpret_cast<const char*>(b.getEncodedBinary()));
    EXPECT_EQ(std::string::npos, encoded.find('\''));
    sqBinary back;
    ASSERT_EQ(1, back.setEncodedBinary(reinterpret_cast<const unsigned char*>(encoded.c_str())));
    ASSERT_EQ((int)all.size(), back.getBinaryLength());
    EXPECT_EQ(all, std::string(reinterpret_cast<const char*>(back.getBinary()), all.size()));

    // A 1 followed by anything but 1, 2 or 3 is not a valid escape.
    ASSERT_EQ(1, back.setEncodedBinary(reinterpret_cast<const unsigned char*>("\x05\x01\x09")));
    EXPECT_EQ(nullptr, back.getBinary());
    EXPECT_EQ(-1, back.getBinaryLength());
    ASSERT_EQ(1, back.setEncodedBinary(reinterpret_cast<const unsigned char*>("\x05\x01")));
    EXPECT_EQ(-1, back.getBinaryLength());
}

namespace
{
// The buffer's size and the encoded length, which the class keeps to itself.
class SizedBinary : public sqBinary
{
public:
    int BufferSize() const { return m_nBufferSize; }
    int EncodedLength() const { return m_nEncodedLength; }
};
} // namespace

// A stored text may carry quotes as plain bytes (the decoder takes them), so the bytes it decodes
// to can need more escapes than the text had: encoding them again must not write past the buffer
// the text came in.
TEST(SqliteBinary, ReEncodingADecodedTextStaysInsideItsBuffer)
{
    // Offset 2 and every byte value from 2 to 255 four times over, the quote among them, with no
    // escape at all: the values 2 and 3 never occur, so every offset needs escapes.
    std::string text(1, '\x02');
    for (int r = 0; r < 4; ++r)
        for (int c = 2; c < 256; ++c)
            text += (char)c;
    SizedBinary b;
    ASSERT_EQ(1, b.setEncodedBinary(reinterpret_cast<const unsigned char*>(text.c_str())));
    ASSERT_EQ(4 * 254, b.getBinaryLength());
    const std::string decoded(reinterpret_cast<const char*>(b.getBinary()), 4 * 254);
    const unsigned char* encoded = b.getEncodedBinary();
    ASSERT_NE(nullptr, encoded);
    EXPECT_LT(b.EncodedLength(), b.BufferSize()) << "the encoded text and its zero fit the buffer";
    const std::string again(reinterpret_cast<const char*>(encoded));
    EXPECT_EQ((size_t)b.EncodedLength(), again.size());
    EXPECT_EQ(std::string::npos, again.find('\''));
    sqBinary back;
    ASSERT_EQ(1, back.setEncodedBinary(encoded));
    ASSERT_EQ(4 * 254, back.getBinaryLength());
    EXPECT_EQ(decoded, std::string(reinterpret_cast<const char*>(back.getBinary()), 4 * 254));
}
