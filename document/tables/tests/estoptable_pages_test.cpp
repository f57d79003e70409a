/*
 * Checks the top table of a text page: its empty state, what it stores per file version, how its
 * text spreads over pages, where it finds notes, and how margins give its text area. Helpers build
 * a writing page of one-line paragraphs and turn a table into bytes for comparison with hand-built
 * ones. The layout tests use pages held by a document, since page forms, neighbouring pages and
 * the client size come from there; the storing test needs only a table and a style sheet.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esmstpage.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// The version reaches the table only through the style sheet, so Serialize has to run between
// BeginSerilize and EndSerilize. The archive is closed and gone before the block's bytes are
// copied out.
std::vector<BYTE> Stored(esTopTable& table, DWORD version)
{
    esStyleSheet sheet(nullptr);
    EXPECT_TRUE(sheet.BeginSerilize(3, version));
    zMemory block;
    {
        zArchive out(&block, 0);
        table.Serialize(out, &sheet, 0);
        out.Close();
    }
    sheet.EndSerilize();
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}

// Lowest byte first, four bytes per value: 400 (0x190) becomes 90 01 00 00. The cast to unsigned
// keeps the shift free of sign bits.
std::vector<BYTE> Int32s(std::initializer_list<int> values)
{
    std::vector<BYTE> out;
    for (int v : values)
        for (int b = 0; b < 4; b++) out.push_back((BYTE)((unsigned)v >> (8 * b)));
    return out;
}

// A writing page whose body is count one-line paragraphs.
esTextPage* WritingPage(esDocument& doc, int count)
{
    auto* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esCell* cell = page->GetTopTable()->GetFirstCell();
    linetest::Fill(*cell->GetFirst(), u"line", 0);
    // Starts at 1 because the new page's cell already holds the paragraph filled above; a count of
    // 0 therefore still gives one line.
    for (int i = 1; i < count; i++)
    {
        auto* para = new esPara();
        linetest::Fill(*para, u"line", 0);
        cell->Append(para);
    }
    page->GetTopTable()->SetModifiedFlags(0);
    return page;
}
} // namespace

TEST(PageTableSections, ANewTableHasNoMarginsFormsOrPageAndAWritingPageIsAStream)
{
    esTopTable table;
    const RECT& m = table.GetMargins();
    // The OR is zero only when all four margins are zero.
    EXPECT_EQ(m.left | m.top | m.right | m.bottom, 0);
    EXPECT_EQ(table.GetPageForm(0, 1), nullptr);
    EXPECT_EQ(table.GetOwnPage(), nullptr);
    EXPECT_EQ(table.get_ppl(), nullptr);
    EXPECT_EQ(table.next(), nullptr);
    EXPECT_EQ(table.backEx(), nullptr);
    EXPECT_EQ(table.GetLocalPage(0), -1) << "outside a page no page is the table's";
    EXPECT_EQ(table.GetValidNoteTable(1), nullptr);
    EXPECT_EQ(table.GetNoteTable()->GetParent(), &table);

    std::unique_ptr<esDocPage> page(esPageList::MakeDocPage(0x2001));
    auto* text = dynamic_cast<esTextPage*>(page.get());
    ASSERT_NE(text, nullptr);
    const esTopTable* body = text->GetTopTable();
    EXPECT_EQ(body->IsTableMode(), 0);
    EXPECT_EQ(body->m_wLeftMargin, 0);
    EXPECT_EQ(body->m_wTopMargin, 400);
    EXPECT_EQ(body->m_wRightMargin, 0);
    EXPECT_EQ(body->m_wBottomMargin, 400);
}

// Which fields a file of each version holds, byte for byte, ahead of the table's own record
// (its type code 896 first).
TEST(PageTableSections, TableModeAndMarginsAreStoredOnlyByTheVersionsThatHoldThem)
{
    esTopTable table;
    table.Initialize(nullptr, 5000, 5000);
    table.SetTableMode(1);
    // Four different values, so a swapped or skipped margin shows in the bytes.
    const RECT margins{100, 200, 300, 400};
    table.ResetRcmm(&margins);
    const std::vector<BYTE> type{0x80, 0x03};
    struct Case
    {
        DWORD version;
        std::vector<BYTE> head;
    };
    // The oldest version starts straight with the type code, the middle one puts the table mode
    // before it, and the current one the mode and then left, top, right, bottom. With the type
    // code the heads are 2, 6 and 22 bytes long.
    const Case cases[] = {
        {0x0107000C, type},
        {0x01070200, Int32s({1})},
        {esStyleSheet::kCurrentVersion, Int32s({1, 100, 200, 300, 400})},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> head = c.head;
        if (head != type) head.insert(head.end(), type.begin(), type.end());
        const std::vector<BYTE> bytes = Stored(table, c.version);
        // Stops here if too little was stored, as the copy below would run past the end.
        ASSERT_GE(bytes.size(), head.size()) << std::hex << c.version;
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)head.size()), head) << std::hex << c.version;
    }
}

TEST(PageTableSections, TextTwoAndAHalfPagesHighRunsOverThreeLocalPages)
{
    esDocument doc(nullptr);
    esTextPage* page = WritingPage(doc, 1);
    // This first layout gives the paragraph the row whose height is measured next.
    doc.AdjustLayoutPages(1);
    esTopTable* table = page->GetTopTable();
    esCell* cell = table->GetFirstCell();
    zRect row;
    static_cast<esParaRow*>(static_cast<esPara*>(cell->GetFirst())->GetFirstRow())->GetRectOnPage(row, 0);
    const int line = row.Height();
    ASSERT_GT(line, 0);
    const int pageHeight = table->GetPageHeight();
    ASSERT_GT(pageHeight, 20 * line);
    for (int i = 1; i < pageHeight * 5 / 2 / line; i++)
    {
        auto* para = new esPara();
        linetest::Fill(*para, u"line", 0);
        cell->Append(para);
    }
    table->SetModifiedFlags(0);
    doc.AdjustLayoutPages(1);
    EXPECT_EQ(table->GetPageCount(), 3);
    EXPECT_NE(table->GetPageForm(2, 0), nullptr);
    EXPECT_EQ(table->GetPageForm(3, 1), nullptr);
}

TEST(PageTableSections, TheNextNotesAreFoundPastAGraphicPage)
{
    // Declared before the document so that it is destroyed after it: the document's note table is
    // handed this note's box.
    esTmplNote note;
    esDocument doc(nullptr);
    auto* first = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esPageList* list = doc.get_ppl();
    list->Add(new esGrapPage());
    auto* third = new esTextPage();
    list->Add(third);
    esNoteTable* notes = third->GetTopTable()->GetNoteTable();
    EXPECT_EQ(first->GetTopTable()->GetValidNoteTable(1), nullptr) << "no page holds a note yet";
    notes->AppendBox(note.GetNoteBox());
    // Argument 1 searches towards later pages, 0 towards earlier ones.
    EXPECT_EQ(first->GetTopTable()->GetValidNoteTable(1), notes);
    EXPECT_EQ(first->GetTopTable()->GetValidNoteTable(0), nullptr) << "nothing before the first page";
    EXPECT_EQ(third->GetTopTable()->GetValidNoteTable(0), notes) << "a table with notes answers its own";
    notes->ResetForLayout();
}

TEST(PageTableSections, TheTextAreaOfAnA4ClientAreaAndItsCoreSquare)
{
    esDocument doc(nullptr);
    auto* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    const RECT none{0, 0, 0, 0};
    page->GetMstPage()->InitAsPaperMaster(SIZE{84000, 118800}, &none);
    const SIZE client = page->GetMstPage()->GetPageClientSize();
    // The expected areas below are worked out from this size, 400 units to the millimetre (210 x
    // 297 mm).
    ASSERT_EQ(client.cx, 84000);
    ASSERT_EQ(client.cy, 118800);
    esTopTable* table = page->GetTopTable();
    struct Case
    {
        RECT margins;
        RECT area;
    };
    // First case: right is 84000 - 10000 = 74000, bottom 118800 - 10000 = 108800. Second: the
    // sides would leave only 2000, so the area is 4000 wide, centred on 42000, while top and
    // bottom still follow the margins.
    const Case cases[] = {
        {{10000, 10000, 10000, 10000}, {10000, 10000, 74000, 108800}},
        // Sides eating the page leave the core square's width.
        {{41000, 10000, 41000, 10000}, {40000, 10000, 44000, 108800}},
    };
    for (const Case& c : cases)
    {
        table->ResetRcmm(&c.margins);
        RECT r;
        table->CalcClientRect(&r);
        EXPECT_EQ(r.left, c.area.left);
        EXPECT_EQ(r.top, c.area.top);
        EXPECT_EQ(r.right, c.area.right);
        EXPECT_EQ(r.bottom, c.area.bottom);
    }
}
