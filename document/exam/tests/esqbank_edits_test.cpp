// Reading whole subtrees and editing the tree of a bank without losing a question: replacing
// shared content, moves and copies within and across banks, refused paths and keys, and the
// file still whole for the sqlite3 shell afterwards.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "base/zsqlite.h"
#include "base/ztypedmap.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqitem.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
// Goes by pointer and length rather than by a terminator, and gives a type that compares by value
// with the u"" literals in the checks below.
std::u16string Text(const zwstr& text)
{
    return std::u16string(text.GetString(), (size_t)text.GetLength());
}

// Plain text and body carry the same words and the answer is fixed, so two calls with equal text
// give equal content. The tests build on this: MakeExam(u"nine") used for a second node lands on
// the row the first one stored.
esQExam MakeExam(const char16_t* text)
{
    esQExam exam;
    exam.m_strPlain = text;
    exam.m_body.WriteString(text);
    exam.m_answer.WriteString(u"answer");
    // Comes last, once text, body and answer are in place. A test that wants another key changes
    // m_strMD5 on the returned exam, after this step.
    exam.Initialize();
    return exam;
}

// A bank file with helpers to build a tree and to look at the file through its own connection.
struct Bank
{
    explicit Bank(const TempDir& dir, const char* name) : file(dir.Native(name)), bank(zwstr(dir.Path(name).c_str()))
    {
        // EXPECT, not ASSERT, here and in the helpers that return a value: a failing ASSERT leaves
        // with a plain return, which gtest allows only in functions returning void. A failed step
        // is reported and the test goes on.
        EXPECT_EQ(bank.Create(0, u"Bank"), 1);
    }
    // Returns the item as InsertSubject filled it. Tests take its m_nID as the parent id for
    // folders and its m_nIID as the id of the description row.
    esQItem Subject(const char16_t* name)
    {
        esQSubject s;
        s.m_strName = name;
        esQItem item;
        EXPECT_EQ(bank.InsertSubject(&item, s), 1);
        return item;
    }
    // The caller picks the serial, unlike in Question, so a test can give two folders under one
    // parent the numbers 1 and 2 and later check what a move does to them.
    esQItem Folder(const esQItem& parent, int serial, const char16_t* title)
    {
        esQItem item;
        item.m_nPID = parent.m_nID;
        item.m_nSerial = serial;
        item.m_strTitle = title;
        EXPECT_EQ(bank.InsertFolder(&item), 1);
        return item;
    }
    esQItem Question(const esQItem& parent, const char16_t* text)
    {
        const esQExam exam = MakeExam(text);
        esQItem item;
        item.m_nPID = parent.m_nID;
        // The bank hands out the number: a parent without questions gives 1, so in Tree "eight"
        // becomes 1 and "nine" becomes 2. Asking before each insert is what keeps the two apart.
        item.m_nSerial = bank.GetNextExamSerial(&parent);
        item.m_strTitle = exam.MakeTitle();
        EXPECT_EQ(bank.InsertExam(&item, exam), 1);
        return item;
    }
    // Every row of the three tree tables, as text: equal dumps mean an untouched file.
    std::string Dump()
    {
        // A connection of its own sees committed data alone, so the dump shows what the file holds
        // and not what the bank's connection may still have pending.
        sqDatabase db(zwstr(U16(file).c_str()));
        EXPECT_EQ(db.Open(1), 1);
        std::string out;
        // ORDER BY ID makes two dumps comparable as plain strings. The AUTOINCREMENT counters are
        // not part of the text, so rows that were inserted and taken out again still give an equal
        // dump, although the next id has moved on.
        for (const char* sql : {"SELECT ID, PID, IID, PATH, SERIAL, TITLE FROM db_directory ORDER BY ID",
                                "SELECT ID, MD5, PLAIN FROM db_bank ORDER BY ID", "SELECT ID, NAME FROM db_subject ORDER BY ID"})
        {
            sqQuery q(db);
            sqRecord row;
            EXPECT_EQ(q.Exec(sql), 1) << sql;
            while (q.Next(row))
            {
                // The stored type of the field, not the column's declared type, decides how it is
                // printed. The bar after each field keeps neighbours apart: 1 and 23 give "1|23|",
                // while 12 and 3 give "12|3|".
                for (int i = 0; i < row.GetColumCount(); ++i)
                    out += (row.GetFieldDataType(i) == SQLITE_INTEGER ? std::to_string(row.ToInteger64At(i))
                                                                      : U8(Text(row.ToStringAt(i)))) +
                           "|";
                out += "\n";
            }
            out += "--\n";
        }
        return out;
    }
    // Writes behind the bank's back, which is how the tests plant damaged rows and triggers. A
    // file that does not open answers 0, so a check for 1 covers both the opening and the
    // statement.
    int Exec(const char* sql)
    {
        sqDatabase db(zwstr(U16(file).c_str()));
        if (!db.Open(1)) return 0;
        sqQuery q(db);
        return q.ExecDML(sql);
    }
    // Reads the stored path, which lists the ancestors of a node and not the node itself. A
    // missing row gives "?", which cannot be taken for a path because those start with a slash.
    std::string Path(int id)
    {
        sqDatabase db(zwstr(U16(file).c_str()));
        EXPECT_EQ(db.Open(1), 1);
        sqQuery q(db);
        sqRecord row;
        char sql[80];
        // The fixed text has 41 characters and an int adds at most 11, so 80 bytes hold the
        // statement and its terminator.
        std::snprintf(sql, sizeof sql, "SELECT PATH FROM db_directory WHERE ID = %d", id);
        if (!q.Exec(sql) || !q.Next(row)) return "?";
        return U8(Text(row.ToString("PATH")));
    }
    // Takes titles from GetTitle, serial included, so one comparison such as {"1. first", "2.
    // nine"} checks the numbers, the names and the order in which LoadItems passes the children.
    std::vector<std::u16string> Children(const esQItem& parent)
    {
        std::vector<std::u16string> out;
        EXPECT_EQ(bank.LoadItems(parent.m_nID, [&](std::unique_ptr<esQItem>& item) { out.push_back(Text(item->GetTitle())); }), 1);
        return out;
    }
    // Path and command both stand in single quotes on the command line, so neither may contain a
    // single quote itself.
    std::string Shell(const char* command)
    {
        return testsupport::CommandOutput("sqlite3 '" + file + "' '" + command + "'");
    }
    // Kept as narrow text because the shell command and the failure messages need it so; the
    // helpers convert it with U16 when they open a connection.
    std::string file;
    esQBank bank;
};

// Subject 3-like S, folder F under it, questions Q8 and Q9 in F.
struct Tree
{
    explicit Tree(Bank& b) : subject(b.Subject(u"S")), folder(b.Folder(subject, 1, u"F")), q8(b.Question(folder, u"eight")),
                             q9(b.Question(folder, u"nine"))
    {
    }
    // Members are initialised in this order, whatever the constructor's list says, and each step
    // needs an earlier one: the folder takes the subject's id and the questions take the folder's.
    // Reordering them would pass an item as parent before it is constructed.
    esQItem subject, folder, q8, q9;
};

// The sqlite3 shell (when installed) finds the file whole.
void ExpectWhole(Bank& b)
{
    // Without the shell the check returns quietly and the test can still pass, so a pass on such a
    // machine says nothing about the integrity of the file.
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) return;
    EXPECT_EQ(b.Shell("PRAGMA integrity_check"), "ok\n") << b.file;
}
} // namespace

TEST(BankRecords, TitlesPathsAndModifications)
{
    esQItem item;
    item.m_nSerial = 3;
    item.m_strTitle = u"Unit";
    EXPECT_EQ(Text(item.GetTitle()), u"3. Unit");
    // A serial of 0 stands for no number, so the title comes without the "0. " that the numbered
    // form would give.
    item.m_nSerial = 0;
    EXPECT_EQ(Text(item.GetTitle()), u"Unit");
    item.m_nID = 7;
    // An item is given its own path and appends its id: 7 under "/3/" gives "/3/7/", the path its
    // children store.
    EXPECT_STREQ(item.MakeChildrenPath("/3/").GetString(), "/3/7/");

    esQItem other = item;
    EXPECT_EQ(item.IsModified(&other), 0);
    other.m_nPID = 99; // not a field the comparison looks at
    EXPECT_EQ(item.IsModified(&other), 0);
    other.m_nProp = 1;
    EXPECT_EQ(item.IsModified(&other), 1);

    esQExam exam;
    // The text of 51 characters comes back whole and the dots still follow, so dots at the end of
    // a title do not prove that something was cut off.
    exam.m_strPlain = std::u16string(51, u'a').c_str();
    EXPECT_EQ(Text(exam.MakeTitle()), std::u16string(51, u'a') + u"...");
    // A text that opens with a line break gives a fixed fallback title; the second line is not
    // used in its place.
    exam.m_strPlain = u"\nsecond line";
    EXPECT_EQ(Text(exam.MakeTitle()), u"试题");

    esQSubject a, b;
    a.m_strName = u"Maths";
    a.m_nDataID = 4;
    // CopyFrom carries the data id over although IsModified leaves it out, so 4 against 5 still
    // counts as unmodified until the remark differs.
    b.CopyFrom(&a);
    EXPECT_EQ(b.m_nDataID, 4);
    EXPECT_EQ(a.IsModified(&b), 0);
    b.m_nDataID = 5;
    EXPECT_EQ(a.IsModified(&b), 0) << "the data id is not compared";
    b.m_strRemark = u"r";
    EXPECT_EQ(a.IsModified(&b), 1);
}

TEST(BankReads, SubtreesCountsAndRecordsBehindNodes)
{
    TempDir dir("bankreads");
    Bank b(dir, "reads.qdb");
    Tree t(b);
    // A default item names no stored node and stands for the top of the bank. Its count therefore
    // covers the whole file, and a later test passes such an item to CopyFrom as the destination.
    esQItem root;
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&t.subject), 2);
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&t.folder), 2);
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&t.q8), 1);
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&root), 2);
    // A folder "/S/F1..." whose id begins like F's must not count as F's subtree.
    esQItem sibling = b.Folder(t.subject, 2, u"G");
    for (int i = 0; i < 12; ++i)
        b.Folder(sibling, i + 1, u"x");
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&t.folder), 2);
    // Folders and questions under one parent are numbered apart. G holds twelve folders, yet its
    // first question would be 1; F holds two questions, yet its first subfolder would be 1.
    EXPECT_EQ(b.bank.GetNextExamSerial(&sibling), 1) << "a folder without questions";
    EXPECT_EQ(b.bank.GetNextChildrenSerial(&t.folder), 1) << "questions are not counted";

    std::vector<int> order;
    ASSERT_EQ(b.bank.EnumChildrenItems(&t.subject, [&](esQItem* item) {
        order.push_back(item->m_nID);
        return 1;
    }),
              1);
    // ASSERT, since order[0] is read next and an empty vector must end the test here. The walk
    // should pass F, its two questions, G and G's twelve folders.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], t.folder.m_nID) << "parents before their children";
    EXPECT_EQ(std::count(order.begin(), order.end(), t.q8.m_nID), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), t.subject.m_nID), 0) << "the node itself is not passed";
    // A callback answering 0 stops the walk with 0.
    int calls = 0;
    // The comma expression counts the call and then answers 0, so the first node, F, ends the walk
    // and the rest are not passed.
    EXPECT_EQ(b.bank.EnumChildrenItems(&t.subject, [&](esQItem*) { return ++calls, 0; }), 0);
    EXPECT_EQ(calls, 1);

    // The record form: folders without a record, questions with theirs.
    std::vector<std::u16string> plains;
    int folders = 0;
    // A callback with two parameters picks the form that also loads the record behind each node. F
    // holds questions alone, so the null branch must not run; the kind is checked before the cast
    // to esQExam.
    ASSERT_EQ(b.bank.EnumChildrenItems(&t.folder, [&](esQItem*, esQData* data) {
        if (!data) return ++folders, 1;
        EXPECT_TRUE(data->isKindOf(esQExam::ID()));
        plains.push_back(Text(static_cast<esQExam*>(data)->m_strPlain));
        return 1;
    }),
              1);
    EXPECT_EQ(folders, 0);
    EXPECT_EQ(plains, (std::vector<std::u16string>{u"eight", u"nine"}));

    int got = 0;
    // GetItemData returns the callback's own answer, here 7, and does not reduce it to 0 or 1.
    EXPECT_EQ(b.bank.GetItemData(&t.subject, [&](esQData* data) { return got = data->isKindOf(esQSubject::ID()) ? 7 : 1; }), 7);
    EXPECT_EQ(got, 7);
    // There is no record behind a folder, so the callback must not be called; if it were,
    // ADD_FAILURE would report it.
    EXPECT_EQ(b.bank.GetItemData(&t.folder, [&](esQData*) { return ADD_FAILURE(), 1; }), 0);

    // The subject lookup ignores the remark.
    esQSubject find;
    find.m_strName = u"S";
    find.m_strRemark = u"other";
    // The match comes back as the negated row id, so row 1 gives -1 and 0 is left for no match. A
    // caller has to turn the sign before using it as an id.
    EXPECT_EQ(b.bank.FindSubject(&find), -t.subject.m_nIID);
    find.m_strName = u"T";
    EXPECT_EQ(b.bank.FindSubject(&find), 0);
}

// Damaged or hostile stored paths never reach a statement, and nothing is changed through them.
TEST(BankReads, ACraftedPathIsRefusedAndNoRowIsTouched)
{
    TempDir dir("bankpath");
    Bank b(dir, "path.qdb");
    Tree t(b);
    char sql[256];
    // The doubled quote is SQL's way to write one, so the stored path is /1/' OR 1=1 --/. Pasted
    // into a statement as it stands, it would end the text literal early and change the condition.
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO db_directory (PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) VALUES (%d, 0, '/1/'' OR 1=1 --/', 0, 2, 9, 'bad')",
                  t.subject.m_nID);
    ASSERT_EQ(b.Exec(sql), 1);
    int bad = 0;
    // The row was planted behind the bank, so its id is unknown and is found by title. LoadItems
    // must still list the node in spite of its path. The raw m_strTitle is compared because
    // GetTitle would give "9. bad".
    b.bank.LoadItems(t.subject.m_nID, [&](std::unique_ptr<esQItem>& item) {
        if (Text(item->m_strTitle) == u"bad") bad = item->m_nID;
    });
    ASSERT_GT(bad, 0);
    const std::string before = b.Dump();
    // Just the ids are set, so what the calls below refuse is the path stored in the file and not
    // something in this record.
    esQItem damaged;
    damaged.m_nID = bad;
    damaged.m_nPID = t.subject.m_nID;

    EXPECT_EQ(b.bank.EnumChildrenItems(&damaged, [](esQItem*) { return 1; }), 0);
    EXPECT_NE(U8(Text(b.bank.GetLastErrorMessage())).find("path.qdb"), std::string::npos) << "the error names the file";
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&damaged), 0);
    esQItem child;
    child.m_nPID = bad;
    child.m_strTitle = u"under";
    EXPECT_EQ(b.bank.InsertFolder(&child), 0);
    EXPECT_EQ(b.bank.DeleteItem(&damaged), 0);
    // Move takes the destination first and the moved node second. The damaged node is tried in
    // both places here, and as the source of a copy on the next lines.
    EXPECT_EQ(b.bank.Move(&damaged, &t.q8), 0);
    EXPECT_EQ(b.bank.Move(&t.folder, &damaged), 0);
    EXPECT_EQ(b.bank.CopyFrom(&t.folder, &b.bank, &damaged), 0);
    EXPECT_EQ(b.Dump(), before);

    // A damaged path inside a folder's subtree stops reads and moves of that folder whole.
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO db_directory (PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) VALUES (%d, 0, '/%d/%d/x'' --/', 0, 2, 1, 'in')",
                  t.folder.m_nID, t.subject.m_nID, t.folder.m_nID);
    ASSERT_EQ(b.Exec(sql), 1);
    const std::string inside = b.Dump();
    EXPECT_EQ(b.bank.EnumChildrenItems(&t.folder, [](esQItem*) { return 1; }), 0);
    // Inserting under S must still work, because the damage lies below F. It changes the file, so
    // a new dump is needed as the base for the refusals that follow.
    esQItem other = b.Folder(t.subject, 2, u"Other");
    const std::string withOther = b.Dump();
    EXPECT_EQ(b.bank.Move(&other, &t.folder), 0);
    EXPECT_EQ(b.bank.CopyFrom(&other, &b.bank, &t.folder), 0);
    EXPECT_EQ(b.Dump(), withOther);
    // Shows that Dump does notice an added folder; without this, the equal dumps above could come
    // from a dump that sees nothing.
    EXPECT_NE(inside, withOther);
}

TEST(BankEdits, ContentKeysMustBeThirtyTwoHexDigitsAndMatchByEquality)
{
    TempDir dir("bankkeys");
    Bank b(dir, "keys.qdb");
    Tree t(b);
    const std::string before = b.Dump();
    // In turn: 31 digits, a lone wildcard, 32 characters ending in a wildcard, 33 with a quote
    // among them, and 32 whose last letter, g, is no hex digit. The two of the right length show
    // that counting characters is not enough.
    for (const char* key : {"0123456789abcdef0123456789abcde", "%", "0123456789abcdef0123456789abcde%",
                            "0123456789abcdef0123456789abc' --", "0123456789abcdef0123456789abcdeg"})
    {
        esQExam exam = MakeExam(u"keyed");
        exam.m_strMD5 = key;
        esQItem item;
        item.m_nPID = t.folder.m_nID;
        EXPECT_EQ(b.bank.InsertExam(&item, exam), 0) << key;
        EXPECT_EQ(b.bank.ReplaceExam(&t.q8, exam), 0) << key;
    }
    EXPECT_EQ(b.Dump(), before);

    // The same content with its key in capitals links the stored row.
    esQExam upper = MakeExam(u"eight");
    // Just the case of the key changes. The insert must find q8's row and link it, as a second row
    // with that key would break the unique index on MD5.
    upper.m_strMD5.MakeUpper();
    esQItem again;
    again.m_nPID = t.subject.m_nID;
    ASSERT_EQ(b.bank.InsertExam(&again, upper), 1);
    EXPECT_EQ(again.m_nIID, t.q8.m_nIID);
}

// Replacing content keeps, forks or relinks the stored row.
TEST(BankEdits, ReplacingContentKeepsForksOrRelinksTheRow)
{
    TempDir dir("bankreplace");
    Bank b(dir, "replace.qdb");
    Tree t(b);
    // q8 alone links its row: rewritten in place.
    const int row8 = t.q8.m_nIID;
    ASSERT_EQ(b.bank.ReplaceExam(&t.q8, MakeExam(u"eight, reworded")), 1);
    EXPECT_EQ(t.q8.m_nIID, row8);
    EXPECT_EQ(Text(t.q8.m_strTitle), u"eight, reworded");

    // A second node shares q9's row: new content is forked into its own row.
    esQItem twin = b.Question(t.subject, u"nine");
    ASSERT_EQ(twin.m_nIID, t.q9.m_nIID);
    ASSERT_EQ(b.bank.ReplaceExam(&twin, MakeExam(u"nine, changed")), 1);
    EXPECT_NE(twin.m_nIID, t.q9.m_nIID);
    esQExam kept;
    ASSERT_EQ(b.bank.GetExam(t.q9.m_nIID, kept), 1);
    EXPECT_EQ(Text(kept.m_strPlain), u"nine") << "the other node keeps the old content";

    // Content some row already holds: the node links that row.
    ASSERT_EQ(b.bank.ReplaceExam(&twin, MakeExam(u"nine")), 1);
    EXPECT_EQ(twin.m_nIID, t.q9.m_nIID);

    // A record changed elsewhere since it was read is refused.
    esQItem stale = t.q8;
    stale.m_nIID = t.q9.m_nIID;
    EXPECT_EQ(b.bank.ReplaceExam(&stale, MakeExam(u"x")), 0);
}

TEST(BankEdits, RenumberingStartsFromAnEmptyMap)
{
    TempDir dir("bankrenumber");
    Bank b(dir, "renumber.qdb");
    Tree t(b);
    zMapIntToInt map;
    // An entry for a real child, so that it would show if the call merged into the map or used it
    // as input. Nothing needs a new number, hence the empty map proves that the entry was cleared.
    map.SetAt(t.q8.m_nID, 40); // left from an earlier call
    ASSERT_EQ(b.bank.RenumberChildren(&t.folder, map, 0), 1);
    EXPECT_EQ(map.GetCount(), 0u) << "q8 and q9 already had 1 and 2";
    EXPECT_EQ(b.Children(t.folder), (std::vector<std::u16string>{u"1. eight", u"2. nine"}));
}

TEST(BankEdits, MovesKeepEveryNodeAndTheirPaths)
{
    TempDir dir("bankmove");
    Bank b(dir, "move.qdb");
    Tree t(b);
    // The layout before the moves: S holds F and Other; F holds eight, nine and Sub; Sub holds
    // deep; Other holds first. Sub and Other are the places the moves start from or lead to.
    esQItem sub = b.Folder(t.folder, 1, u"Sub");
    esQItem deep = b.Question(sub, u"deep");
    esQItem other = b.Folder(t.subject, 2, u"Other");
    b.Question(other, u"first");

    // Refused: under its own subtree, to its parent, onto itself through another record, a subject.
    EXPECT_EQ(b.bank.Move(&sub, &t.folder), 0);
    EXPECT_EQ(b.bank.Move(&t.subject, &t.folder), 0);
    // The same id at another address: the refusal has to compare ids, as comparing pointers would
    // let this one through.
    esQItem copyOfFolder = t.folder;
    EXPECT_EQ(b.bank.Move(&copyOfFolder, &t.folder), 0);
    EXPECT_EQ(b.bank.Move(&other, &t.subject), 0);
    EXPECT_EQ(b.bank.Move(&t.q8, &sub), 0) << "nothing goes under a question";

    // A question takes the next question serial of its new parent.
    ASSERT_EQ(b.bank.Move(&other, &t.q9), 1);
    EXPECT_EQ(t.q9.m_nPID, other.m_nID);
    EXPECT_EQ(t.q9.m_nSerial, 2);
    EXPECT_EQ(b.Children(other), (std::vector<std::u16string>{u"1. first", u"2. nine"}));

    // A folder keeps its serial; its whole subtree follows.
    ASSERT_EQ(b.bank.Move(&other, &sub), 1);
    EXPECT_EQ(sub.m_nSerial, 1);
    // If the ids are 1 for S, 7 for Other and 5 for Sub, then Sub must store /1/7/ and deep
    // /1/7/5/. Reads of a subtree go by these paths, so a moved folder has to rewrite them below
    // itself as well.
    const std::string expected = "/" + std::to_string(t.subject.m_nID) + "/" + std::to_string(other.m_nID) + "/";
    EXPECT_EQ(b.Path(sub.m_nID), expected);
    EXPECT_EQ(b.Path(deep.m_nID), expected + std::to_string(sub.m_nID) + "/");
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&other), 3);
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&t.folder), 1);
    ExpectWhole(b);
}

TEST(BankEdits, CopiesWithinABankShareRowsAndIntoTheirOwnSubtreeCopyASnapshot)
{
    TempDir dir("bankcopy");
    Bank b(dir, "copy.qdb");
    Tree t(b);
    esQItem sub = b.Folder(t.folder, 1, u"Sub");
    b.Question(sub, u"deep");
    const int before = b.bank.GetNumberOfExamContained(&t.folder);
    ASSERT_EQ(before, 3);
    // The destination lies inside the source, so a walk that met its own new nodes would go on
    // copying them. On success the answer is the id of the new top node, on refusal 0.
    const int copy = b.bank.CopyFrom(&sub, &b.bank, &t.folder);
    ASSERT_GT(copy, 0);
    // The folder's three questions once more, no more: what the copy inserted is not copied again.
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&t.folder), 6);
    esQItem copied;
    ASSERT_EQ(b.bank.ReadItem(copy, copied), 1);
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&copied), 3);
    EXPECT_EQ(copied.m_nPID, sub.m_nID);
    // Content rows are shared, not duplicated.
    sqDatabase db(zwstr(U16(b.file).c_str()));
    ASSERT_EQ(db.Open(1), 1);
    sqQuery q(db);
    sqRecord row;
    ASSERT_TRUE(q.Exec("SELECT COUNT(*) AS N FROM db_bank") && q.Next(row));
    // Six question nodes by now, but still three contents: the copies link the rows of the
    // originals.
    EXPECT_EQ(row.ToInteger("N", 0), 3);
    EXPECT_EQ(b.bank.CopyFrom(&t.folder, &b.bank, &t.folder), 0) << "onto itself";
    ExpectWhole(b);
}

// A subject row shared by two nodes after a copy stays while one of them links it.
TEST(BankEdits, DeletingASubjectNodeKeepsASubjectRowAnotherNodeLinks)
{
    TempDir dir("banksubject");
    Bank b(dir, "subject.qdb");
    Tree t(b);
    esQItem other = b.Subject(u"Other");
    // The copied subject node links the same description row, so S's row now has two nodes and the
    // following delete must leave it in place.
    const int copy = b.bank.CopyFrom(&other, &b.bank, &t.subject);
    ASSERT_GT(copy, 0);
    ASSERT_EQ(b.bank.DeleteItem(&t.subject), 1);
    esQItem copied;
    ASSERT_EQ(b.bank.ReadItem(copy, copied), 1);
    esQSubject s;
    EXPECT_EQ(b.bank.GetSubject(&copied, s), 1) << "the copy still has its description";
    EXPECT_EQ(Text(s.m_strName), u"S");
    EXPECT_EQ(b.bank.GetNumberOfExamContained(&copied), 2) << "and its questions";
    ASSERT_EQ(b.bank.DeleteItem(&copied), 1);
    // s still holds the name read from the copy, so this looks for the very row that the last
    // delete should have removed.
    EXPECT_EQ(b.bank.FindSubject(&s), 0) << "unlinked at last, it goes";
}

// A subject copied within its bank shares the description row: changing the copy's description
// must leave the original's alone, as replacing a shared question leaves the other nodes theirs.
TEST(BankEdits, ChangingACopiedSubjectLeavesTheOriginalsDescription)
{
    TempDir dir("banksubjectedit");
    Bank b(dir, "subjectedit.qdb");
    Tree t(b);
    esQItem top;
    const int copy = b.bank.CopyFrom(&top, &b.bank, &t.subject);
    ASSERT_GT(copy, 0);
    esQItem copied;
    ASSERT_EQ(b.bank.ReadItem(copy, copied), 1);
    ASSERT_EQ(copied.m_nIID, t.subject.m_nIID) << "the copy links the same row";

    esQSubject changed;
    ASSERT_EQ(b.bank.GetSubject(&copied, changed), 1);
    changed.m_strName = u"Physics";
    // The row is shared at this point, so the change has to go to a row of its own. The call also
    // brings the caller's item up to date, and its title is checked next.
    ASSERT_EQ(b.bank.ModifySubject(&copied, changed), 1);
    EXPECT_EQ(Text(copied.m_strTitle), u"Physics");

    esQSubject original, copiedNow;
    ASSERT_EQ(b.bank.GetSubject(&t.subject, original), 1);
    EXPECT_EQ(Text(original.m_strName), u"S") << "the original keeps its description";
    esQItem stored;
    ASSERT_EQ(b.bank.ReadItem(copy, stored), 1);
    EXPECT_EQ(stored.m_nIID, copied.m_nIID) << "the caller's record follows the stored link";
    ASSERT_EQ(b.bank.GetSubject(&stored, copiedNow), 1);
    EXPECT_EQ(Text(copiedNow.m_strName), u"Physics");
    ASSERT_EQ(b.bank.ReadItem(t.subject.m_nID, stored), 1);
    EXPECT_EQ(Text(stored.m_strTitle), u"S");

    // A subject no other node links is changed in place.
    esQSubject again = copiedNow;
    again.m_strName = u"Chemistry";
    // After the fork the copy is alone on its row. An unchanged id means the edit was made in
    // place, and the original is read again below because a link still shared would show
    // "Chemistry" there.
    const int linked = copied.m_nIID;
    ASSERT_EQ(b.bank.ModifySubject(&copied, again), 1);
    EXPECT_EQ(copied.m_nIID, linked);
    ASSERT_EQ(b.bank.GetSubject(&copied, copiedNow), 1);
    EXPECT_EQ(Text(copiedNow.m_strName), u"Chemistry");
    ASSERT_EQ(b.bank.GetSubject(&t.subject, original), 1);
    EXPECT_EQ(Text(original.m_strName), u"S");
    ExpectWhole(b);
}

TEST(BankEdits, MovesAcrossBanksLoseNothingWhenEitherSideFails)
{
    TempDir dir("bankmoveex");
    Bank from(dir, "from.qdb");
    Bank to(dir, "to.qdb");
    Tree t(from);
    esQItem sub = from.Folder(t.folder, 1, u"Sub");
    from.Question(sub, u"deep");
    esQItem target = to.Folder(to.Subject(u"T"), 1, u"In");
    const std::string fromBefore = from.Dump(), toBefore = to.Dump();

    // The destination refuses a node part way: nothing moves.
    ASSERT_EQ(to.Exec("CREATE TRIGGER no_deep BEFORE INSERT ON db_directory WHEN NEW.TITLE = 'deep' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              1);
    zMapIntToInt items, data;
    EXPECT_EQ(to.bank.MoveEx(&target, &from.bank, &t.folder, items, data), 0);
    // Triggers are not part of the dump, so the comparison holds while one is still in place.
    EXPECT_EQ(from.Dump(), fromBefore);
    EXPECT_EQ(to.Dump(), toBefore);
    ASSERT_EQ(to.Exec("DROP TRIGGER no_deep"), 1);

    // The source cannot delete: the copy is taken out again.
    ASSERT_EQ(from.Exec("CREATE TRIGGER keep BEFORE DELETE ON db_directory BEGIN SELECT RAISE(ABORT, 'kept'); END"), 1);
    EXPECT_EQ(to.bank.MoveEx(&target, &from.bank, &t.folder, items, data), 0);
    EXPECT_EQ(from.Dump(), fromBefore);
    EXPECT_EQ(to.Dump(), toBefore);
    // A failed move must leave no id mapping behind, as it would point to nodes that have been
    // taken out of this bank again.
    EXPECT_EQ(items.GetCount(), 0u);
    ASSERT_EQ(from.Exec("DROP TRIGGER keep"), 1);

    // Both sides willing: the subtree and its content rows arrive, and leave the source.
    ASSERT_EQ(to.bank.MoveEx(&target, &from.bank, &t.folder, items, data), 1);
    EXPECT_EQ(to.bank.GetNumberOfExamContained(&target), 3);
    EXPECT_EQ(from.bank.GetNumberOfExamContained(&t.subject), 0);
    EXPECT_EQ(data.GetCount(), 3u);
    int copyOfFolder = 0;
    // items maps the old node ids to the new ones, and data has an entry for each of the three
    // content rows. This is how a caller finds the moved folder in its new bank.
    ASSERT_TRUE(items.Lookup(t.folder.m_nID, copyOfFolder));
    esQItem arrived;
    ASSERT_EQ(to.bank.ReadItem(copyOfFolder, arrived), 1);
    std::vector<std::u16string> plains;
    ASSERT_EQ(to.bank.EnumChildrenItems(&arrived, [&](esQItem*, esQData* d) {
        // Sub comes with null data and is passed over. Below the arrived folder the other nodes
        // are questions, which is what makes the cast valid.
        if (d) plains.push_back(Text(static_cast<esQExam*>(d)->m_strPlain));
        return 1;
    }),
              1);
    // Sorted because this check is about which contents arrived and not about the order of the
    // walk.
    std::sort(plains.begin(), plains.end());
    EXPECT_EQ(plains, (std::vector<std::u16string>{u"deep", u"eight", u"nine"}));
    EXPECT_EQ(from.bank.MoveEx(&t.subject, &from.bank, &t.folder, items, data), 0) << "a bank onto itself";
    ExpectWhole(from);
    ExpectWhole(to);
}

// A copy from another bank brings its content rows, or links rows with the same content.
TEST(BankEdits, CopiesFromAnotherBankStoreOrLinkContent)
{
    TempDir dir("bankcopyex");
    Bank from(dir, "from.qdb");
    Bank to(dir, "to.qdb");
    Tree t(from);
    esQItem target = to.Folder(to.Subject(u"T"), 1, u"In");
    esQItem present = to.Question(target, u"eight");
    const int copy = to.bank.CopyFrom(&target, &from.bank, &t.folder);
    ASSERT_GT(copy, 0) << U8(Text(to.bank.GetLastErrorMessage())) << " / " << U8(Text(from.bank.GetLastErrorMessage()));
    EXPECT_EQ(to.bank.GetNumberOfExamContained(&target), 3);
    esQItem copied;
    ASSERT_EQ(to.bank.ReadItem(copy, copied), 1);
    int linked = 0;
    to.bank.EnumChildrenItems(&copied, [&](esQItem* item) {
        // The walk starts at the copied folder, so present itself is not passed. A count of 1
        // means the copied "eight" links present's row while "nine" has another.
        if (item->m_nIID == present.m_nIID) ++linked;
        return 1;
    });
    EXPECT_EQ(linked, 1) << "the same content links the row this bank has";
    EXPECT_EQ(from.bank.GetNumberOfExamContained(&t.folder), 2) << "a copy leaves the source";
}

TEST(BankReads, ReadingOneNodeHandsItOverOnceOrNotAtAll)
{
    TempDir dir("bankreaditem");
    Bank b(dir, "one.qdb");
    Tree t(b);
    int calls = 0;
    std::unique_ptr<esQItem> kept;
    EXPECT_EQ(b.bank.ReadItem(t.folder.m_nID, [&](std::unique_ptr<esQItem>& item) {
        ++calls;
        // The callback gets the owning pointer by reference, so moving from it takes the node over
        // and lets it outlive the call, as the checks below need.
        kept = std::move(item);
    }),
              1);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(kept, nullptr) << "the callback may keep the node";
    EXPECT_EQ(kept->m_nID, t.folder.m_nID);
    EXPECT_EQ(kept->m_nPID, t.subject.m_nID);
    EXPECT_GT(kept->m_nChildren, 0) << "a folder comes with its child count";
    EXPECT_EQ(b.bank.ReadItem(987654, [&](std::unique_ptr<esQItem>&) { ++calls; }), 0);
    EXPECT_EQ(calls, 1) << "a missing node calls nothing";
}
