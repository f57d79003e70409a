// The table in document-wide walks: stop rules of the cell and line walks, the plain text and
// its exam digest, and the table-properties bag.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/tables/esexammd5s.h"
#include "document/tables/estable.h"
#include "table_pictures.h"

using namespace tablepic;

// The cell walk stops at the first non-zero answer.
TEST(TableWalks, TheCellWalkStopsWhereAsked)
{
    esTable table;
    Build(table, "ABCD");
    std::string seen;
    EXPECT_EQ(table.EnumCells([&](esCell* cell) {
        seen += TextOf(cell);
        return seen.size() == 3 ? 1 : 0;
    }),
              1);
    EXPECT_EQ(seen, "ABC");
    seen.clear();
    EXPECT_EQ(table.EnumCells([&](esCell* cell) {
        seen += TextOf(cell);
        return 0;
    }),
              0);
    EXPECT_EQ(seen, "ABCD");
}

// Only an answer of exactly 1 stops the line walk; the walk may detach the line it is given.
TEST(TableWalks, OnlyAnAnswerOfOneStopsTheLineWalk)
{
    esTable table;
    Build(table, "AB/CD");
    int visits = 0;
    EXPECT_EQ(table.EnumTextLines([&](esTextLine*) {
        ++visits;
        return 2;
    }),
              0);
    EXPECT_EQ(visits, 4);
    visits = 0;
    EXPECT_EQ(table.EnumTextLines([&](esTextLine*) { return ++visits == 2 ? 1 : 0; }), 1);
    EXPECT_EQ(visits, 2);
    // Detaching each line as it is met still reaches every cell.
    std::vector<esTextLine*> detached;
    EXPECT_EQ(table.EnumTextLines([&](esTextLine* line) {
        static_cast<esLineBox*>(line->GetParent())->DetachLines(line, line);
        detached.push_back(line);
        return 0;
    }),
              0);
    EXPECT_EQ(detached.size(), 4u);
    for (esTextLine* line : detached) delete line;
    visits = 0;
    esTable two;
    Build(two, "AB");
    EXPECT_EQ(two.EnumAllTextLines([&](esTextLine*) { return ++visits, 0; }, 0), 0);
    EXPECT_EQ(visits, 2);
}

// The plain text joins the cells with CR LF (none after the last); the exam digest is its MD5,
// low digit first, and an empty table's is that of no bytes.
TEST(TableWalks, ThePlainTextAndItsDigest)
{
    esTable table;
    Build(table, "ab/cd");
    zMemory m(64);
    {
        zArchive ar(&m, 0);
        table.GetText(ar);
        ar.Close();
    }
    const std::u16string expected = u"a\r\nb\r\nc\r\nd";
    ASSERT_EQ(m.GetLength(), (LONG)(expected.size() * 2));
    std::u16string got(expected.size(), u'\0');
    m.Seek(0, 0);
    m.Read(got.data(), (unsigned)(got.size() * 2));
    EXPECT_EQ(got, expected);

    esExamMD5s digests;
    esTable empty;
    empty.GetMd5ForExam(&digests);
    ASSERT_EQ(digests.GetCount(), 1);
    EXPECT_EQ(std::u16string(digests.m_digests[0].GetString()), u"4dd1c89df8002b409e089089ce8f24e7");
    table.GetMd5ForExam(&digests);
    EXPECT_EQ(digests.GetCount(), 2);
    EXPECT_NE(std::u16string(digests.m_digests[1].GetString()), u"4dd1c89df8002b409e089089ce8f24e7");
}

// The bag carries the margins, spacing and background; unchanged values write no record, a
// changed one its value record and the closing 0x5777.
TEST(TableWalks, ThePropertiesBagRecordsOnlyChanges)
{
    linetest::OpenHistory open;
    esTable table;
    Build(table, "AB");
    table.m_wCellSpacing = 40;
    table.EraseModifyFlags(0);
    esPropManager bag;
    table.LoadProp(&bag, 256);
    esPropGroup* group = bag.FindGroup(0x5700);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Find(0x5709), nullptr);
    EXPECT_EQ(group->Find(0x5709)->GetIntValue(), 40);
    for (esPropItem* item = group->Find(0x5705); item; item = item->GetNext()) item->SetModifyState(0);
    table.SaveProp(&bag, 256);
    EXPECT_TRUE(DataRecords(open.undo, &table).empty());
    EXPECT_EQ(table.IsModified(), 0);

    // The dialog marks what it set.
    group->Find(0x5709)->SetValue(60);
    group->Find(0x5709)->SetModifyState(0);
    table.SaveProp(&bag, 256);
    EXPECT_EQ(table.m_wCellSpacing, 60);
    const std::vector<Record> records = DataRecords(open.undo, &table);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().code, 0x5777);
    EXPECT_EQ(table.IsModified(), 1);
}
