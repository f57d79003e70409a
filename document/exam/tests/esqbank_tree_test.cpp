// The tree inside a bank: paths and types of inserted nodes, children in bank order, question
// counts, renumbering, exchanging serials, deleting subtrees with the questions no node links.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "base/zsqlite.h"
#include "document/exam/bank/esqbank.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
// A bank with subject S (path /), folder F under it (/S/), questions Q8 and Q9 in F.
struct TreeBank
{
    TreeBank() : bank(zwstr(dir.Path("tree.qdb").c_str()))
    {
        EXPECT_EQ(bank.Create(0, u"Tree"), 1);
        esQSubject s;
        s.m_strName = u"S";
        EXPECT_EQ(bank.InsertSubject(&subject, s), 1);
        folder = Folder(subject.m_nID, 1, u"F");
        q8 = Question(folder.m_nID, 1, u"eight");
        q9 = Question(folder.m_nID, 2, u"nine");
    }
    esQItem Folder(int parent, int serial, const char16_t* title)
    {
        esQItem item;
        item.m_nPID = parent;
        item.m_nSerial = serial;
        item.m_strTitle = title;
        EXPECT_EQ(bank.InsertFolder(&item), 1);
        return item;
    }
    esQItem Question(int parent, int serial, const char16_t* text)
    {
        esQExam exam;
        exam.m_strPlain = text;
        exam.m_body.WriteString(text);
        exam.Initialize();
        esQItem item;
        item.m_nPID = parent;
        item.m_nSerial = serial;
        item.m_strTitle = exam.MakeTitle();
        EXPECT_EQ(bank.InsertExam(&item, exam), 1);
        return item;
    }
    std::vector<std::u16string> Children(int parent)
    {
        std::vector<std::u16string> out;
        EXPECT_EQ(bank.LoadItems(parent, [&](std::unique_ptr<esQItem>& item) { out.emplace_back(item->GetTitle().GetString()); }), 1);
        return out;
    }
    // Runs a statement on the bank's file directly, past the bank's own calls; 1 when it ran.
    int RunOnFile(const char* sql)
    {
        sqDatabase db(dir.Path("tree.qdb").c_str());
        EXPECT_EQ(db.Open(1), 1);
        sqQuery q(db);
        return q.ExecDML(sql);
    }
    int Rows(const char* table)
    {
        sqDatabase db(dir.Path("tree.qdb").c_str());
        EXPECT_EQ(db.Open(1), 1);
        sqQuery q(db);
        sqRecord row;
        std::string sql = std::string("SELECT COUNT(*) AS N FROM ") + table;
        if (!q.Exec(sql.c_str()) || !q.Next(row)) return -1;
        return row.ToInteger("N", -1);
    }
    TempDir dir{"banktree"};
    esQBank bank;
    esQItem subject, folder, q8, q9;
};

// SQLite's own order of the folder's rows (by type, serial, title and id) into out, each with the
// children SQLite counts under it: what a load must give.
void SqliteOrderAndCounts(const std::u16string& path, int folder, std::vector<std::pair<int, int>>& out)
{
    sqDatabase db(path.c_str());
    ASSERT_EQ(db.Open(1), 1);
    sqQuery q(db);
    char sql[512];
    snprintf(sql, sizeof sql,
             "SELECT d.ID AS ID, CASE WHEN d.IID > 0 THEN 0 ELSE (SELECT COUNT(*) FROM db_directory AS c "
             "WHERE c.PID = d.ID) END AS N FROM db_directory AS d WHERE d.PID = %d "
             "ORDER BY d.TYPE, d.SERIAL, d.TITLE, d.ID",
             folder);
    ASSERT_EQ(q.Exec(sql), 1);
    sqRecord row;
    while (q.Next(row))
        out.emplace_back(row.ToInteger("ID"), row.ToInteger("N"));
}
} // namespace

TEST(BankTreeEdits, InsertedNodesGetTheirTypesPathsAndCounts)
{
    TreeBank b;
    EXPECT_EQ(b.subject.m_nType, 1);
    EXPECT_LT(b.subject.m_nIID, 0);
    EXPECT_EQ(b.folder.m_nType, 2);
    EXPECT_EQ(b.q8.m_nType, 3);
    EXPECT_GT(b.q8.m_nIID, 0);
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&b.subject), 2);
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&b.folder), 2);
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&b.q8), 1);
    esQItem whole;
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&whole), 2);
    EXPECT_EQ(b.bank.GetNextExamSerial(&b.folder), 3);
    EXPECT_EQ(b.bank.GetNextChildrenSerial(&b.folder), 1) << "questions are not folders";
    esQItem read;
    ASSERT_EQ(b.bank.ReadItem(b.folder.m_nID, read), 1);
    EXPECT_EQ(read.m_nChildren, 2);
    EXPECT_EQ(b.bank.ReadItem(9999, read), 0);

    // A folder needs a parent that exists; only subjects stand at the top.
    esQItem orphan;
    orphan.m_strTitle = u"nowhere";
    EXPECT_EQ(b.bank.InsertFolder(&orphan), 0);
    orphan.m_nPID = 9999;
    EXPECT_EQ(b.bank.InsertFolder(&orphan), 0);
    EXPECT_EQ(orphan.m_nID, 0);
}

TEST(BankTreeEdits, RenumberingCountsQuestionsAndFoldersApartAndReportsOnlyChanges)
{
    TreeBank b;
    // Questions 1, 2 and 5; two subfolders both 3.
    b.Question(b.folder.m_nID, 5, u"five");
    const esQItem a = b.Folder(b.folder.m_nID, 3, u"A");
    const esQItem c = b.Folder(b.folder.m_nID, 3, u"C");
    zMapIntToInt map;
    ASSERT_EQ(b.bank.RenumberChildren(&b.folder, map, 0), 1);
    EXPECT_EQ(map.GetCount(), 3u);
    EXPECT_EQ(map.Find(a.m_nID, 0), 1);
    EXPECT_EQ(map.Find(c.m_nID, 0), 2);
    EXPECT_EQ(b.Children(b.folder.m_nID), (std::vector<std::u16string>{u"1. A", u"2. C", u"1. eight", u"2. nine", u"3. five"}));
    // A question has no children to number.
    zMapIntToInt none;
    EXPECT_EQ(b.bank.RenumberChildren(&b.q8, none, 1), 0);
}

TEST(BankTreeEdits, SerialsSwapOnlyWhenTheyDifferAndRenamesStoreBoth)
{
    TreeBank b;
    ASSERT_EQ(b.bank.ExchangeSerial(&b.q8, &b.q9), 1);
    EXPECT_EQ(b.q8.m_nSerial, 2);
    EXPECT_EQ(b.Children(b.folder.m_nID), (std::vector<std::u16string>{u"1. nine", u"2. eight"}));
    esQItem same = b.q9;
    same.m_nSerial = b.q8.m_nSerial;
    EXPECT_EQ(b.bank.ExchangeSerial(&b.q8, &same), 0);

    // Any title is stored as it is, quotes included.
    ASSERT_EQ(b.bank.RenameItem(&b.folder, 4, u"It's \"F\""), 1);
    EXPECT_EQ(b.Children(b.subject.m_nID), (std::vector<std::u16string>{u"4. It's \"F\""}));
    esQItem unsaved;
    EXPECT_EQ(b.bank.RenameItem(&unsaved, 1, u"x"), 0);
}

TEST(BankTreeEdits, DeletingAFolderTakesItsSubtreeAndTheQuestionsNoNodeLinks)
{
    TreeBank b;
    // The same question once more under the subject: its content row is shared.
    b.Question(b.subject.m_nID, 1, u"eight");
    EXPECT_EQ(b.Rows("db_bank"), 2);
    ASSERT_EQ(b.bank.DeleteItem(&b.folder), 1);
    EXPECT_EQ(b.Children(b.subject.m_nID), (std::vector<std::u16string>{u"1. eight"}));
    EXPECT_EQ(b.Rows("db_directory"), 2);
    EXPECT_EQ(b.Rows("db_bank"), 1) << "the shared question stays, the other goes";
    ASSERT_EQ(b.bank.DeleteItem(&b.subject), 1);
    EXPECT_EQ(b.Rows("db_directory"), 0);
    EXPECT_EQ(b.Rows("db_bank"), 0);
    EXPECT_EQ(b.Rows("db_subject"), 0);
    EXPECT_EQ(b.bank.DeleteItem(&b.subject), 0) << "gone already";
}

TEST(BankTreeEdits, SubjectsReadBackAndTheirTitleFollowsTheirDescription)
{
    TreeBank b;
    esQSubject s;
    ASSERT_EQ(b.bank.GetSubject(&b.subject, s), 1);
    EXPECT_EQ(std::u16string(s.m_strName.GetString()), u"S");
    s.m_strRemark = u"Plane";
    s.m_nLevelGrade = 23;
    s.m_nLangRegion = 0x0201;
    ASSERT_EQ(b.bank.ModifySubject(&b.subject, s), 1);
    EXPECT_EQ(std::u16string(b.subject.m_strTitle.GetString()), u"S(Plane)");
    esQSubject again;
    ASSERT_EQ(b.bank.GetSubject(&b.subject, again), 1);
    EXPECT_EQ(again.m_nLevelGrade, 23);
    EXPECT_EQ(again.m_nLangRegion, 0x0201);
    EXPECT_EQ(b.Children(0), (std::vector<std::u16string>{u"S(Plane)"}));
    EXPECT_EQ(b.bank.GetSubject(&b.folder, again), 0);
    EXPECT_EQ(b.bank.ModifySubject(&b.folder, s), 0);
}

// A large folder opens with its children's counts in one pass: a count query per child scanned
// the whole table each time, so 30,000 children took many seconds.
TEST(BankTreeLoads, ALargeFolderLoadsWithItsChildrensCountsInOnePass)
{
    TreeBank b;
    const int kChildren = 30000;
    {
        char sql[512];
        // Folders under F with serials 1..n, and below folder serial 2 three folders of its own.
        snprintf(sql, sizeof sql,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                 "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                 "SELECT 0, 0, %d, 0, 'p', 0, 2, i, 'f' || i FROM n",
                 kChildren, b.folder.m_nID);
        ASSERT_EQ(b.RunOnFile(sql), 1);
        snprintf(sql, sizeof sql,
                 "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                 "SELECT 0, 0, ID, 0, 'p', 0, 2, 1, 'g' FROM db_directory, (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) "
                 "WHERE PID = %d AND SERIAL = 2 AND IID = 0",
                 b.folder.m_nID);
        ASSERT_EQ(b.RunOnFile(sql), 1);
    }
    const auto start = std::chrono::steady_clock::now();
    int count = 0;
    int withChildren = 0;
    std::vector<int> questionsChildren;
    ASSERT_EQ(b.bank.LoadItems(b.folder.m_nID,
                               [&](std::unique_ptr<esQItem>& item) {
                                   ++count;
                                   if (item->isExam()) questionsChildren.push_back(item->m_nChildren);
                                   else if (item->m_nChildren)
                                   {
                                       ++withChildren;
                                       EXPECT_EQ(item->m_nChildren, 3);
                                       EXPECT_EQ(item->m_nSerial, 2);
                                   }
                               }),
              1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(count, kChildren + 2);
    EXPECT_EQ(withChildren, 1);
    EXPECT_EQ(questionsChildren, (std::vector<int>{0, 0}));
    EXPECT_LT(seconds, 5.0);
    // The order stays type, serial, title.
    const std::vector<std::u16string> top = b.Children(b.subject.m_nID);
    EXPECT_EQ(top, std::vector<std::u16string>{u"1. F"});
}

// The children come in the order the stored rows sort in (type, serial, title as SQLite compares
// it, id), whatever order they were stored in, each folder with the count of its own children.
TEST(BankTreeLoads, ChildrenComeInStoredOrderWithTheirCounts)
{
    TreeBank b;
    struct Row
    {
        int type, serial;
        const char* title; // UTF-8, as stored
        int children;
    };
    // Stored in this order: later serials and types first, titles that UTF-16 units would order
    // the other way (U+FF21 before U+1F600 in code points), equal keys but the id.
    const Row rows[] = {
        {2, 3, "c", 0},
        {3, 1, "question", 0},
        {2, 1, "\xF0\x9F\x98\x80", 2},
        {2, 1, "\xEF\xBC\xA1", 0},
        {2, 1, "b", 1},
        {2, 1, "B", 0},
        {2, 2, "same", 4},
        {2, 2, "same", 0},
        {1, 9, "subject", 0},
    };
    {
        sqDatabase db(b.dir.Path("tree.qdb").c_str());
        ASSERT_EQ(db.Open(1), 1);
        sqQuery q(db);
        for (const Row& row : rows)
        {
            ASSERT_EQ(q.Prepare("INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                                "VALUES (0, 0, :pid, :iid, 'p', 0, :type, :serial, :title)"),
                      1);
            q.BindValue(":pid", b.folder.m_nID);
            q.BindValue(":iid", row.type == 3 ? 7 : row.type == 1 ? -1 : 0);
            q.BindValue(":type", row.type);
            q.BindValue(":serial", row.serial);
            q.BindValue(":title", zstr(row.title));
            ASSERT_EQ(q.Exec(), 1);
            const int id = (int)q.GetLastInsertRowid();
            for (int i = 0; i < row.children; ++i)
            {
                char sql[256];
                snprintf(sql, sizeof sql,
                         "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                         "VALUES (0, 0, %d, 0, 'p', 0, 2, %d, 'g')",
                         id, i);
                ASSERT_EQ(q.ExecDML(sql), 1);
            }
        }
    }
    // What SQLite's own sort gives, with the counts SQLite counts.
    std::vector<std::pair<int, int>> expected;
    ASSERT_NO_FATAL_FAILURE(SqliteOrderAndCounts(b.dir.Path("tree.qdb"), b.folder.m_nID, expected));
    ASSERT_EQ(expected.size(), sizeof rows / sizeof rows[0] + 2); // and the two questions of the fixture
    std::vector<std::pair<int, int>> loaded;
    std::vector<std::u16string> titles;
    ASSERT_EQ(b.bank.LoadItems(b.folder.m_nID,
                               [&](std::unique_ptr<esQItem>& item) {
                                   loaded.emplace_back(item->m_nID, item->m_nChildren);
                                   titles.emplace_back(item->m_strTitle.GetString());
                                   EXPECT_EQ(item->m_nPID, b.folder.m_nID);
                               }),
              1);
    EXPECT_EQ(loaded, expected);
    ASSERT_EQ(titles.size(), expected.size());
    EXPECT_EQ(titles[0], u"subject");
    EXPECT_EQ(titles[1], u"B");
    EXPECT_EQ(titles[2], u"b");
    EXPECT_EQ(titles[3], u"\xFF21");
    EXPECT_EQ(titles[4], u"\U0001F600");
    // A node with no children and a missing parent both load nothing.
    EXPECT_TRUE(b.Children(b.q8.m_nID).empty());
    EXPECT_TRUE(b.Children(987654).empty());
}

// A folder whose table breaks part-way through the read is no folder: the load fails and hands
// out no part of it as if it were the whole.
TEST(BankTreeLoads, AReadThatBreaksPartWayLoadsNothing)
{
    TreeBank b;
    {
        char sql[512];
        snprintf(sql, sizeof sql,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                 "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                 "SELECT 0, 0, %d, 0, 'p', 0, 2, i, 'a longer title to fill the pages ' || i FROM n",
                 b.folder.m_nID);
        ASSERT_EQ(b.RunOnFile(sql), 1);
    }
    ASSERT_EQ((int)b.Children(b.folder.m_nID).size(), 20002);
    b.bank.Close();
    // Pages in the back half of the file, past the schema's first pages, overwritten.
    const std::string path = b.dir.Native("tree.qdb");
    const auto size = std::filesystem::file_size(path);
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(file.good());
        const std::string junk(4096, '\xA5');
        for (auto at = size / 2; at + 4096 < size * 9 / 10; at += 8192)
        {
            file.seekp((std::streamoff)(at / 4096 * 4096));
            file.write(junk.data(), (std::streamsize)junk.size());
        }
    }
    esQBank bank{zwstr(b.dir.Path("tree.qdb").c_str())};
    ASSERT_EQ(bank.Open(1), 1);
    int handed = 0;
    EXPECT_EQ(bank.LoadItems(b.folder.m_nID, [&](std::unique_ptr<esQItem>&) { ++handed; }), 0);
    EXPECT_EQ(handed, 0);
    EXPECT_NE(bank.GetLastErrorCode(), 0);
}

// Four connections adding folders to one bank at once: each write transaction takes the write
// lock when it begins, so none fails busy inside the busy time-out (a deferred begin read the
// parent first and then could not upgrade its lock while another connection committed).
TEST(BankTreeLoads, ConcurrentWritersNeverFailBusy)
{
    TreeBank b;
    const std::u16string path = b.dir.Path("tree.qdb");
    const int kWriters = 4;
    const int kEach = 50;
    std::vector<int> failures(kWriters, 0);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
    {
        writers.emplace_back([&, w] {
            esQBank bank(zwstr(path.c_str()));
            if (!bank.Open(1))
            {
                failures[w] = kEach;
                return;
            }
            for (int i = 0; i < kEach; ++i)
            {
                esQItem item;
                item.m_nPID = b.folder.m_nID;
                item.m_nSerial = w * kEach + i + 1;
                item.m_strTitle = u"w";
                if (!bank.InsertFolder(&item)) ++failures[w];
            }
        });
    }
    for (std::thread& t : writers)
        t.join();
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(failures[w], 0) << "writer " << w;
    EXPECT_EQ(b.Rows("db_directory"), 4 + kWriters * kEach);
}

namespace
{
// A bank object whose connection a test can reach (its busy time-out, its open state).
class ReachableBank : public esQBank
{
public:
    using esQBank::esQBank;
    sqDatabase& Connection() { return m_db; }
};

int HasParentIndex(const std::u16string& path)
{
    sqDatabase db(path.c_str());
    if (!db.Open(1)) return -1;
    sqQuery q(db);
    sqRecord row;
    if (!q.Exec("SELECT COUNT(*) AS N FROM sqlite_master WHERE type = 'index' AND tbl_name = 'db_directory' AND "
                "sql LIKE '%(PID)'") ||
        !q.Next(row))
        return -1;
    return row.ToInteger("N", -1);
}

// Every field of each loaded item, in the order handed out.
std::vector<std::string> Loaded(esQBank& bank, int parent, int* result)
{
    std::vector<std::string> out;
    *result = bank.LoadItems(parent, [&](std::unique_ptr<esQItem>& item) {
        char line[256];
        snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d ", item->m_nID, item->m_nPID, item->m_nSID,
                 item->m_nIID, item->m_nProp, item->m_nType, item->m_nSerial, item->m_nHistory, item->m_nChildren);
        std::string s = line;
        for (int i = 0; i < item->m_strTitle.GetLength(); ++i) s += std::to_string(item->m_strTitle.GetAt((unsigned)i)) + ",";
        out.push_back(s);
    });
    return out;
}
} // namespace

// A bank file without the index on parent ids (every file Create writes, and every earlier one)
// gains it when opened read-write, by any of the opens; the open reports no error.
TEST(BankTreeLoads, ABankWithoutTheParentIndexGainsItWhenOpened)
{
    const std::function<int(esQBank&, const std::u16string&)> opens[] = {
        [](esQBank& bank, const std::u16string&) { return bank.Open(1); },
        [](esQBank& bank, const std::u16string& path) { return bank.Open(zwstr(path.c_str())); },
        [](esQBank& bank, const std::u16string&) {
            esQItem item;
            return bank.ReadItem(1, item); // opens on demand
        },
    };
    for (size_t i = 0; i < sizeof opens / sizeof opens[0]; ++i)
    {
        TreeBank b;
        const std::u16string path = b.dir.Path("tree.qdb");
        EXPECT_EQ(HasParentIndex(path), 0) << "Create writes the schema alone";
        b.bank.Close();
        esQBank bank{zwstr(path.c_str())};
        ASSERT_EQ(opens[i](bank, path), 1) << i;
        EXPECT_EQ(bank.GetLastErrorCode(), 0) << i;
        EXPECT_EQ(HasParentIndex(path), 1) << i;
        // Opened again, nothing more is made.
        bank.Close();
        ASSERT_EQ(bank.Open(1), 1);
        EXPECT_EQ(HasParentIndex(path), 1) << i;
        int result = 0;
        EXPECT_EQ(Loaded(bank, b.folder.m_nID, &result).size(), 2u) << i;
        EXPECT_EQ(result, 1) << i;
    }
}

// A file another connection is writing cannot take the index while it writes: it opens without
// it, at once after the busy time-out, and loads what it holds.
TEST(BankTreeLoads, ABankBusyWhenOpenedOpensWithoutTheIndexAndLoads)
{
    TreeBank b;
    const std::u16string path = b.dir.Path("tree.qdb");
    b.bank.Close();
    sqDatabase writer(path.c_str());
    ASSERT_EQ(writer.Open(1), 1);
    ASSERT_EQ(writer.BeginTrans(), 1);
    ReachableBank bank{zwstr(path.c_str())};
    bank.Connection().SetBusyTimeOut(50);
    ASSERT_EQ(bank.Open(1), 1);
    EXPECT_EQ(bank.GetLastErrorCode(), 0);
    int result = 0;
    const std::vector<std::string> items = Loaded(bank, b.folder.m_nID, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(items.size(), 2u);
    // With the default ten-second wait for a lock, the open still does not wait on the writer.
    ReachableBank patient{zwstr(path.c_str())};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(patient.Open(1), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(patient.Connection().GetBusyTimeOut(), 10000);
    writer.Rollback();
    EXPECT_EQ(HasParentIndex(path), 0);
}

// The load by the index and the load by one pass over the table give the same items, fields and
// counts for every kind of folder, and the counts SQLite counts.
TEST(BankTreeLoads, FoldersLoadTheSameWithAndWithoutTheParentIndex)
{
    TreeBank b; // its bank stays open as Create left it: without the index
    const std::u16string path = b.dir.Path("tree.qdb");
    int empty = 0, self = 0, mixed = 0;
    {
        sqDatabase db(path.c_str());
        ASSERT_EQ(db.Open(1), 1);
        sqQuery q(db);
        char sql[600];
        auto insert = [&](int pid, int iid, int type, int serial, const char* title) {
            snprintf(sql, sizeof sql,
                     "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                     "VALUES (%d, %d, %d, %d, 'p', %d, %d, %d, '%s')",
                     serial * 3, serial * 5, pid, iid, serial * 7, type, serial, title);
            EXPECT_EQ(q.ExecDML(sql), 1);
            return (int)q.GetLastInsertRowid();
        };
        empty = insert(b.folder.m_nID, 0, 2, 4, "empty");
        mixed = insert(b.folder.m_nID, 0, 2, 3, "mixed");
        for (int i = 1; i <= 5; ++i)
        {
            const int sub = insert(mixed, 0, 2, 6 - i, "sub");
            for (int j = 0; j < i; ++j) insert(sub, j % 2 ? 0 : 40 + j, j % 2 ? 2 : 3, j, "leaf");
        }
        insert(mixed, 41, 3, 1, "question");
        insert(mixed, -2, 1, 2, "subject");
        // A node that names itself its parent, and parent ids that are no integer.
        self = insert(mixed, 0, 2, 9, "self");
        snprintf(sql, sizeof sql, "UPDATE db_directory SET PID = ID WHERE ID = %d", self);
        ASSERT_EQ(q.ExecDML(sql), 1);
        insert(self, 0, 2, 1, "under self");
        snprintf(sql, sizeof sql,
                 "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) VALUES "
                 "(0, 0, 'x%d', 0, 'p', 0, 2, 1, 'text parent'), (0, 0, %d.5, 0, 'p', 0, 2, 1, 'real parent')",
                 mixed, mixed);
        ASSERT_EQ(q.ExecDML(sql), 1);
    }
    const int folders[] = {0, b.subject.m_nID, b.folder.m_nID, empty, mixed, self, b.q8.m_nID, 987654};
    std::vector<std::vector<std::string>> without;
    for (int folder : folders)
    {
        int result = 0;
        without.push_back(Loaded(b.bank, folder, &result));
        EXPECT_EQ(result, 1) << folder;
    }
    esQBank indexed{zwstr(path.c_str())};
    ASSERT_EQ(indexed.Open(1), 1);
    ASSERT_EQ(HasParentIndex(path), 1);
    for (size_t i = 0; i < sizeof folders / sizeof folders[0]; ++i)
    {
        int result = 0;
        EXPECT_EQ(Loaded(indexed, folders[i], &result), without[i]) << folders[i];
        EXPECT_EQ(result, 1) << folders[i];
        // SQLite's own order and counts.
        std::vector<std::pair<int, int>> expected;
        ASSERT_NO_FATAL_FAILURE(SqliteOrderAndCounts(path, folders[i], expected));
        std::vector<std::pair<int, int>> got;
        for (const std::string& line : without[i])
        {
            int id = 0, children = 0, skip = 0;
            ASSERT_EQ(sscanf(line.c_str(), "%d %d %d %d %d %d %d %d %d", &id, &skip, &skip, &skip, &skip, &skip, &skip,
                             &skip, &children),
                      9);
            got.emplace_back(id, children);
        }
        EXPECT_EQ(got, expected) << folders[i];
    }
    EXPECT_EQ(without[4].size(), 7u) << "five folders, a question and a subject";
    EXPECT_EQ(without[5].size(), 2u) << "the node under itself and its child";
    EXPECT_TRUE(without[3].empty());
}
