// Page cells: their text set from characters, their paragraph width, links across pages, their
// stored tail and column settings (copied, read from older files, changed with undo).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/layout/escolumninfo.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/text/escaret.h"
#include "table_pictures.h"

using namespace tablepic;

namespace
{
// Settings of count columns, each 1000 wide with 200 between.
esColumnInfo* Columns(BYTE count)
{
    std::vector<DWORD> widths(count, 1000), gaps(count, 200);
    auto* info = new esColumnInfo();
    info->SetColumnInfo(widths.data(), gaps.data(), count, 0);
    return info;
}

int CountOf(const esCellEx& cell)
{
    return cell.GetColumnInfo() ? cell.GetColumnInfo()->GetCount() : 0;
}
} // namespace

// A return ends a paragraph (a line feed after it belongs to it); a tail without one is the last
// paragraph; an empty text leaves one empty paragraph; the caret goes to the first.
TEST(PageCell, SetTextMakesAParagraphPerReturn)
{
    esStyleSheet sheet(nullptr);
    struct Case
    {
        std::u16string text;
        std::string expected;
    };
    for (const Case& c : {Case{u"x\r\ny", "x|y"}, Case{u"x\r", "x"}, Case{u"", ""}, Case{u"a\rb\r\r", "a|b|"}})
    {
        esTopTable table;
        table.Initialize(nullptr, 5000, 5000);
        auto* cell = static_cast<esCellEx*>(table.GetFirstCell());
        esCaret caret;
        cell->SetText(c.text.data(), (int)c.text.size(), &caret, &sheet);
        EXPECT_EQ(TextOf(cell), c.expected) << c.expected;
        EXPECT_EQ(caret.Owner(), cell->GetFirst());
        EXPECT_EQ(caret.Pos(), 0);
        EXPECT_EQ(cell->IsModified(), 1);
    }
}

// The paragraph width is the text width + 100, at least 1000.
TEST(PageCell, TheParagraphWidthIsTheTextWidthAndAHundred)
{
    for (auto [text, expected] : {std::pair{899, 1000}, std::pair{900, 1000}, std::pair{901, 1001}})
    {
        esTopTable table;
        table.Initialize(nullptr, 5000, 5000);
        table.SetColWidth(0, text + table.m_wLeftMargin + table.m_wRightMargin);
        table.ResetColPos(0);
        int width = 0;
        EXPECT_EQ(static_cast<esCellEx*>(table.GetFirstCell())->GetParagraphWidth(width), nullptr);
        EXPECT_EQ(width, expected) << text;
    }
}

// Within a page table the links are the list's; the last cell of the last text page has none.
TEST(PageCell, TheLastBodyCellHasNoNextCell)
{
    esDocument doc(nullptr);
    auto* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(page, nullptr);
    esTopTable* table = page->GetTopTable();
    ASSERT_NE(table->GetFirstCell(), nullptr);
    EXPECT_EQ(table->GetLastCell()->nextEx(), nullptr);
    EXPECT_EQ(table->GetFirstCell()->backEx(), nullptr);
    EXPECT_EQ(table->GetFirstCell()->SearchUp(ES_SEARCH_CELL), table->GetFirstCell());
}

// The stored tail: the tab step and the column count (0 for none), then the settings; a copy
// from a cell without settings keeps the target's.
TEST(PageCell, TheStoredTailAndCopies)
{
    esCellEx plain;
    const std::vector<BYTE> bytes = estest::StoreBytes(plain);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 3, bytes.end()), (std::vector<BYTE>{0xB8, 0x0B, 0x00}));

    esCellEx columns;
    columns.ResetColumnInfo(Columns(2));
    columns.SetTabStep(1200);
    zMemory two(64);
    {
        zArchive ar(&two, 0);
        columns.Serialize(ar, nullptr, 0);
        ar.Close();
    }
    esCellEx back;
    {
        zArchive in(&two, 1);
        in.ReadWord();
        back.Serialize(in, nullptr, 0);
    }
    EXPECT_EQ(back.IsEqual(&columns, nullptr), 1);
    EXPECT_EQ(CountOf(back), 2);
    EXPECT_EQ(back.GetTabStep(), 1200);
    back.SetTabStep(1201);
    EXPECT_EQ(back.IsEqual(&columns, nullptr), 0);

    esCellEx target;
    target.ResetColumnInfo(Columns(3));
    target.CopyFrom(&plain, nullptr);
    EXPECT_EQ(CountOf(target), 3) << "a source without settings leaves the target's";
    target.CopyFrom(&columns, nullptr);
    EXPECT_EQ(CountOf(target), 2);
    EXPECT_EQ(target.GetTabStep(), 1200);
}

// A copied cell keeps the whole column settings: shared widths and the design width too (a
// clone alone leaves them out, and the copy laid out four unequal columns and stored them all).
TEST(PageCell, ACopyKeepsSharedColumnsAndTheDesignWidth)
{
    esCellEx source;
    esColumnInfo* info = Columns(4);
    info->SetModeFlags(esColumnInfo::MODE_SHARED);
    source.ResetColumnInfo(info);
    const int design = info->GetDesignWidth();
    ASSERT_GT(design, 0);
    esCellEx copy;
    copy.CopyFrom(&source, nullptr);
    ASSERT_NE(copy.GetColumnInfo(), nullptr);
    EXPECT_EQ(copy.GetColumnInfo()->IsShared(), 1);
    EXPECT_EQ(copy.GetColumnInfo()->GetDesignWidth(), design);
    EXPECT_EQ(copy.IsEqual(&source, nullptr), 1);
    EXPECT_EQ(estest::StoreBytes(copy), estest::StoreBytes(source));
}

// Files before 0x01060509 balanced their multi-column cells: the loaded settings say so.
TEST(PageCell, OlderFilesBalanceTheirColumns)
{
    // The empty box (flags word, line count), the compact place, the tab step, the column count
    // and the settings of those files: fill, line style, line colour, the widths and the gap.
    std::vector<BYTE> bytes = Cat(Cat(Words({0}), Ints({0})), {0x00});
    bytes = Cat(bytes, Words({3000}));
    bytes = Cat(bytes, {0x02});
    bytes = Cat(bytes, Ints({0}));
    bytes = Cat(bytes, {0x03});
    bytes = Cat(bytes, Ints({0, 1000, 1000, 200}));
    esStyleSheet sheet(nullptr);
    ASSERT_TRUE(sheet.BeginSerilize(4, 0x01060508));
    zMemory m(64);
    linetest::Put(m, bytes);
    esCellEx cell;
    {
        zArchive in(&m, 1);
        cell.Serialize(in, &sheet, 0);
        EXPECT_EQ(in.GetPosition(), m.GetLength());
    }
    sheet.EndSerilize();
    ASSERT_EQ(CountOf(cell), 2);
    EXPECT_NE(cell.GetColumnInfo()->GetModeFlags() & esColumnInfo::MODE_OLD_FILE, 0);
    EXPECT_EQ(cell.GetAnmMask(), 0x7FFFFFFFu) << "files before the stored mask keep the default";
}

// Adding, replacing and removing the settings record 0x7002, 0x7001 and 0x7003, each undone and
// redone twice; without a history nothing is recorded.
TEST(PageCell, ColumnSettingsChangeWithUndo)
{
    {
        esCellEx loose;
        loose.SetColumnInfo(Columns(2), 1);
        EXPECT_EQ(CountOf(loose), 2) << "no history: changed, unrecorded";
    }
    struct Step
    {
        BYTE count; // 0: remove
        WORD code;
        int before;
    };
    linetest::OpenHistory open;
    esCellEx cell;
    for (const Step& s : {Step{2, 0x7002, 0}, Step{3, 0x7001, 2}, Step{0, 0x7003, 3}})
    {
        open.undo.BeginUndoSet(1);
        cell.EraseModifyFlags(0);
        cell.SetColumnInfo(s.count ? Columns(s.count) : nullptr, s.count ? 1 : 0);
        const std::vector<Record> records = DataRecords(open.undo, &cell);
        ASSERT_EQ(records.size(), 1u) << s.code;
        EXPECT_EQ(records[0].code, s.code);
        EXPECT_EQ(cell.IsModified(), 1);
        EXPECT_EQ(CountOf(cell), s.count);
        for (int round = 0; round < 2; ++round)
        {
            open.UndoLast();
            EXPECT_EQ(CountOf(cell), s.before) << s.code << " undone";
            open.RedoLast();
            EXPECT_EQ(CountOf(cell), s.count) << s.code << " redone";
        }
        open.undo.EndUndoSet(0, nullptr);
    }
}

// A page cell animates every kind of its paragraphs from the start and stores that as the byte
// 1; a cell that stored 0 reads 0, and a file older than the stored mask reads the default.
TEST(PageCell, ANewCellAnimatesEveryParagraphKind)
{
    esTopTable table;
    table.Initialize(nullptr, 5000, 5000);
    for (esCellEx* cell : {static_cast<esCellEx*>(table.GetFirstCell()), new esCellEx()})
    {
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetAnmMask(), 0x7FFFFFFFu);
        zMemory base(64), whole(64);
        {
            zArchive out(&base, 0);
            cell->esLineBox::Serialize(out, nullptr, 0);
        }
        {
            zArchive out(&whole, 0);
            cell->esParaBox::Serialize(out, nullptr, 0);
        }
        std::vector<BYTE> bytes = BytesOf(whole);
        bytes.erase(bytes.begin(), bytes.begin() + (long)base.GetLength());
        EXPECT_EQ(bytes, (std::vector<BYTE>{0x01}));
        if (cell != table.GetFirstCell()) delete cell;
    }

    esCellEx none;
    none.SetAnmConfig(0, 0xFFFFFFFF);
    zMemory stored(64);
    {
        zArchive out(&stored, 0);
        none.Serialize(out, nullptr, 0);
    }
    esCellEx back;
    {
        zArchive in(&stored, 1);
        in.ReadWord();
        back.Serialize(in, nullptr, 0);
    }
    EXPECT_EQ(back.GetAnmMask(), 0u) << "a stored 0 stays 0";
}

// A paragraph's default tab step is its page cell's, through any box between them; without a
// page cell it is 3000.
TEST(PageCell, ParagraphsTakeTheCellsTabStep)
{
    esTopTable table;
    table.Initialize(nullptr, 5000, 5000);
    auto* cell = static_cast<esCellEx*>(table.GetFirstCell());
    ASSERT_NE(cell, nullptr);
    auto* para = dynamic_cast<esPara*>(cell->GetFirst());
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->GetTabSetpSize(), 3000);
    cell->SetTabStep(1200);
    EXPECT_EQ(para->GetTabSetpSize(), 1200);

    esCell plain;
    auto* inPlain = new esPara();
    plain.Append(inPlain);
    EXPECT_EQ(inPlain->GetTabSetpSize(), 3000);
    // A plain cell inside the page cell still takes the page cell's step.
    plain.SetParent(cell);
    EXPECT_EQ(inPlain->GetTabSetpSize(), 1200);
    plain.SetParent(nullptr);
    esPara alone;
    EXPECT_EQ(alone.GetTabSetpSize(), 3000);
}
