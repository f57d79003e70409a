/*
 * Exercises the table that forms the body of a text page, from creation through layout, storage,
 * copying and hit testing to drawing. Tests that need a page build a document, reach the table
 * through its first text page, fill the cell with paragraphs, and lay the document out before
 * reading rows, columns or pictures. Storage is checked along two paths: a document saved to a
 * temporary file and reopened, and a single table serialized into a memory block and read into
 * another table. Layout results count only after the layout call, and row alignment only after the
 * page has also been shown. The helpers shared by the tests fetch the page, save, reopen and
 * collect the paragraphs' text.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <gdiplus.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/geometry/eshittest.h"
#include "document/import/ndnode.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/espageform.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/testing/scene_letters.h"
#include "document/style/escellstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/rowpicture_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
// Gives null when the first page is of another class, so callers assert on the result before using
// it.
esTextPage* FirstTextPage(esBaseDoc& doc)
{
    return dynamic_cast<esTextPage*>(doc.get_ppl()->GetFirstPage());
}

std::u16string ParaText(const esPara* para)
{
    // Copies the paragraph unit by unit and narrows each to 16 bits, so the result compares
    // directly with u"" literals. The pointer is used unchecked, so callers must pass a real
    // paragraph.
    std::u16string text;
    for (int i = 0; i < para->length(); i++)
        text += (char16_t)para->GetAt(i);
    return text;
}

// Lays doc out and saves it to path.
void SaveLaidOut(esDocument& doc, const std::string& path)
{
    // The layout comes first so that the file is written from a document whose pages are already
    // arranged.
    doc.AdjustLayoutPages(1);
    // A fatal assertion in a helper leaves the helper alone, not the test that called it. Callers
    // therefore wrap this function in ASSERT_NO_FATAL_FAILURE; without that they would go on to
    // open a file that was not written.
    ASSERT_EQ(doc.SaveDocument(testsupport::U16(path).c_str()), 0);
}

// Opens path into back: its first text page, or null (with a failure) when it does not open.
esTextPage* ReopenedTextPage(esDocument& back, const std::string& path)
{
    // ASSERT_EQ cannot be used here because it returns without a value and this function returns a
    // pointer. The failure is recorded with EXPECT_EQ and null is returned, which the caller's own
    // ASSERT_NE turns into a stop. The page belongs to the document passed in, so that document
    // must outlive the pointer.
    const UINT opened = back.OpenDocument(testsupport::U16(path).c_str());
    EXPECT_EQ(opened, (UINT)ES_DOC_OK);
    return opened == ES_DOC_OK ? FirstTextPage(back) : nullptr;
}

// The paragraphs of the page's body, one string each.
std::vector<std::u16string> BodyTexts(esTextPage* page)
{
    std::vector<std::u16string> out;
    // Cells are walked along their sibling chain and each cell's lines inside it, so the strings
    // come out cell by cell, in line order.
    for (esCell* cell = page->GetTopTable()->GetFirstCell(); cell; cell = cell->m_pNext)
        for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext)
        {
            auto* para = dynamic_cast<esPara*>(l);
            // A line of another class still takes a place in the list, so an unexpected object
            // shows up as a readable mismatch instead of a null dereference or a shifted list.
            out.push_back(para ? ParaText(para) : u"<not a paragraph>");
        }
    return out;
}
} // namespace

TEST(PageTable, ANewDocumentsTextPageHasOneCellWithOneParagraphOverItsClientArea)
{
    esDocument doc(nullptr);
    // InitFirstPage returns a general page pointer, so the cast also checks that this kind yields
    // a text page.
    esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(page, nullptr);
    esTopTable* table = page->GetTopTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetParent(), page);
    EXPECT_EQ(page->GetPageType(), 0x2001) << "a stream page, not a tabular one";
    ASSERT_NE(table->GetFirstCell(), nullptr);
    // A null successor proves that the cell is the only one; the same check on its first line
    // below proves a single paragraph.
    EXPECT_EQ(table->GetFirstCell()->m_pNext, nullptr);
    ASSERT_NE(table->GetFirstCell()->GetFirst(), nullptr);
    EXPECT_TRUE(table->GetFirstCell()->GetFirst()->isKindOf(esPara::ID()));
    EXPECT_EQ(table->GetFirstCell()->GetFirst()->m_pNext, nullptr);
    EXPECT_EQ(table->style_sheet(), doc.GetStyleSheet());
    // The expected size comes from the master page, not from constants, so the test holds for
    // whatever default paper the document uses.
    const SIZE client = page->GetMstPage()->GetPageClientSize();
    EXPECT_EQ(table->GetWidth(), client.cx);
    EXPECT_EQ(table->GetHeight(), client.cy);
}

TEST(PageTable, InitializeKeepsTheLeastSizeAndTheOneCell)
{
    esTopTable table;
    // Both sizes lie below the minimum of 1000 and are raised to it: width 500 becomes 1000 and
    // height 0 becomes 1000. The single column takes the raised width, while the row's own height
    // stays 0.
    table.Initialize(nullptr, 500, 0);
    EXPECT_EQ(table.GetWidth(), 1000);
    EXPECT_EQ(table.GetHeight(), 1000);
    EXPECT_EQ(table.GetColCount(), 1);
    EXPECT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetColWidth(0), 1000);
    EXPECT_EQ(table.GetRowHeight(0), 0);
    esCell* cell = table.GetFirstCell();
    // The second call has sizes above the minimum and finds a cell already present. Calling
    // Initialize again must not replace that cell, since pointers to it may be held elsewhere.
    table.Initialize(nullptr, 3000, 3000);
    EXPECT_EQ(table.GetFirstCell(), cell) << "a table with a cell keeps it";
    // The search starts at the table itself, so a table that matches the requested type is its own
    // answer. The number and the named constant both lead to it.
    EXPECT_EQ(table.SearchUp(3), &table);
    EXPECT_EQ(table.SearchUp(ES_SEARCH_TOPTABLE), &table);
}

TEST(PageTable, TypedTextSurvivesSavingAndReopeningTheDocument)
{
    testsupport::TempDir dir;
    const std::string path = dir.path() + "/text.qrd";
    {
        // The inner scope destroys the writing document before the file is opened again, so the
        // text read below can come only from the file.
        esDocument doc(nullptr);
        esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        ASSERT_NE(page, nullptr);
        esCell* cell = page->GetTopTable()->GetFirstCell();
        // Latin letters and two Chinese characters together check that units above the 8-bit range
        // survive storage.
        linetest::Fill(*cell->GetFirst(), u"Hello \u4E16\u754C", 0);
        auto* second = new esPara();
        linetest::Fill(*second, u"second line", 0);
        cell->Append(second);
        // The RECT carries four margin widths, not two corners. The values all differ, so a
        // swapped side would be noticed after reading.
        RECT margins{1000, 2000, 3000, 4000};
        page->GetTopTable()->ResetRcmm(&margins);
        ASSERT_NO_FATAL_FAILURE(SaveLaidOut(doc, path));
    }
    esDocument back(nullptr);
    esTextPage* page = ReopenedTextPage(back, path);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(BodyTexts(page), (std::vector<std::u16string>{u"Hello \u4E16\u754C", u"second line"}));
    EXPECT_EQ(page->GetPageType(), 0x2001);
    const RECT& m = page->GetTopTable()->GetMargins();
    EXPECT_EQ(m.left, 1000);
    EXPECT_EQ(m.top, 2000);
    EXPECT_EQ(m.right, 3000);
    EXPECT_EQ(m.bottom, 4000);
}

TEST(PageTable, ARecordOfAnotherTableKindIsRefused)
{
    esTopTable table;
    table.Initialize(nullptr, 5000, 5000);
    // A valid record is made first and then altered in one field, so the refusal can be caused
    // only by the type code.
    std::vector<BYTE> bytes = estest::StoreBytes(table);
    // Table mode and four margins come first, then the type code.
    bytes[20] = (BYTE)(ES_TYPE_DATA_TABLE & 0xFF);
    // The mode takes 4 bytes and the four margins 4 * 4 = 16, so the type code starts at offset
    // 20. It is stored low byte first: the low half goes to byte 20 and the high half to byte 21.
    bytes[21] = (BYTE)(ES_TYPE_DATA_TABLE >> 8);
    zMemory bad;
    bad.CopyFrom(bytes.data(), (unsigned)bytes.size());
    // The second argument selects the direction: 1 reads from the block, 0 writes to it.
    zArchive in(&bad, 1);
    esTopTable read;
    // The refusal is an exception of type int, so code that reads a table record has to be ready
    // to catch an int.
    EXPECT_THROW(read.Serialize(in, nullptr, 0), int);
    // The refused record must not leave its foreign type code behind in the table that tried to
    // read it.
    EXPECT_EQ(read.type(), ES_TYPE_TOP_TABLE);
}

TEST(PageTable, TheTextAreaKeepsItsCoreSquareAndEdgesMoveWithinLimits)
{
    esDocument doc(nullptr);
    esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(page, nullptr);
    esTopTable* table = page->GetTopTable();
    const SIZE c = page->GetMstPage()->GetPageClientSize();
    const LONG w = c.cx, h = c.cy;
    // Page sides above 4000 are a precondition: otherwise the margins of 1000 would already meet
    // the core square, and the first group of expectations would not hold.
    ASSERT_GT(w, 4000);
    ASSERT_GT(h, 4000);
    RECT r;
    RECT margins{1000, 1000, 1000, 1000};
    table->ResetRcmm(&margins);
    table->CalcClientRect(&r);
    EXPECT_EQ(r.left, 1000);
    EXPECT_EQ(r.top, 1000);
    EXPECT_EQ(r.right, w - 1000);
    EXPECT_EQ(r.bottom, h - 1000);
    // Margins eating the page leave the core square of 4000 at the centre.
    RECT wide{w, 1000, w, 1000};
    table->ResetRcmm(&wide);
    table->CalcClientRect(&r);
    // Left and right margins of w each would cross over, so both sides stop 2000 from the centre.
    // The right side is written as w - w / 2 to mirror the left for odd widths: with w = 21001 the
    // left is 10500 - 2000 = 8500 and the right is 10501 + 2000 = 12501.
    EXPECT_EQ(r.left, w / 2 - 2000);
    EXPECT_EQ(r.right, w - w / 2 + 2000);

    // Margins a damaged file put at the range's ends are held far beyond any paper: the sides
    // stay in range instead of wrapping.
    RECT far{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    table->ResetRcmm(&far);
    table->CalcClientRect(&r);
    // Each margin is held at -(1 << 28), which is -268435456. The left side lands there, and the
    // right side is w minus that value, w + 268435456, which still fits in 32 bits. Subtracting
    // INT32_MIN itself would overflow.
    EXPECT_EQ(r.left, -(1 << 28));
    EXPECT_EQ(r.right, w + (1 << 28));
    EXPECT_EQ(r.bottom, h + (1 << 28));

    // The margins are reset to small values so that the edge moves below start from known numbers:
    // left 300, the others 0.
    RECT small{300, 0, 0, 0};
    table->ResetRcmm(&small);
    // Side 1 is the left edge. 300 - 500 would be -200, and the margin stops at 0, so the edge
    // cannot be moved off the page.
    table->AdjustTextArea(1, -500);
    EXPECT_EQ(table->GetMargins().left, 0);
    // Side 2 is the right edge, where a positive distance moves outward and so reduces the margin.
    // It is already 0 and stays there.
    table->AdjustTextArea(2, 100000);
    EXPECT_EQ(table->GetMargins().right, 0);
    // Side 3 is the top edge, where a positive distance moves inward: 0 + 700 gives a margin of
    // 700.
    table->AdjustTextArea(3, 700);
    EXPECT_EQ(table->GetMargins().top, 700);
    table->AdjustTextArea(9, 700);
    EXPECT_EQ(table->GetMargins().top, 700) << "no such side";
}

TEST(PageTable, AMarginChangeUndoesAndRedoes)
{
    esTopTable table;
    // The table is created without a style sheet or a document, since undoing margins works on the
    // table's own data.
    table.Initialize(nullptr, 20000, 20000);
    const RECT before{10, 20, 30, 40};
    table.ResetRcmm(&before);
    // The undo record's data is swapped in and the current margins come back for redo.
    auto* old = static_cast<RECT*>(malloc(sizeof(RECT)));
    *old = RECT{1, 2, 3, 4};
    WORD code = ES_UNDO_TOPTABLE_MARGINS;
    // The size goes in as the length of the old data and is checked again after the call, when it
    // must describe the returned block.
    int size = (int)sizeof(RECT);
    // One call does both halves of the exchange: the margins 1, 2, 3, 4 take effect, and the
    // replaced 10, 20, 30, 40 come back as a new block. Feeding that block to the same function
    // would reverse the step again.
    void* redo = table.Undata(code, old, size);
    EXPECT_EQ(table.GetMargins().left, 1);
    EXPECT_EQ(table.GetMargins().bottom, 4);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(size, (int)sizeof(RECT));
    EXPECT_EQ(static_cast<RECT*>(redo)->top, 20);
    // The caller owns both blocks: the one it passed in was only read, and the returned one is its
    // to release. Both are released with free, so the returned block has to come from malloc.
    free(redo);
    free(old);
}

TEST(PageTable, LongTextFlowsOntoFurtherLocalPagesEachWithItsForm)
{
    esDocument doc(nullptr);
    esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(page, nullptr);
    // A layout of the empty page gives the baseline of one local page, so the growth measured
    // later is due to the added lines.
    doc.AdjustLayoutPages(1);
    EXPECT_EQ(page->GetPageCount(), 1);
    esTopTable* table = page->GetTopTable();
    esCell* cell = table->GetFirstCell();
    // Far more lines than one page holds.
    linetest::Fill(*cell->GetFirst(), u"first", 0);
    // Together with the first paragraph this makes 401. The last letter cycles through the
    // alphabet, for example i = 27 gives 27 % 26 = 1 and so "line b".
    for (int i = 0; i < 400; i++)
    {
        auto* para = new esPara();
        linetest::Fill(*para, u"line " + std::u16string(1, (char16_t)(u'a' + i % 26)), 0);
        cell->Append(para);
    }
    table->SetModifiedFlags(0);
    doc.AdjustLayoutPages(1);
    // What follows reads layout results, so the table must no longer be marked as waiting for a
    // layout.
    ASSERT_FALSE(table->IsModified());
    const int pages = page->GetPageCount();
    EXPECT_GT(pages, 1);
    // The document has this one page only, so the number of its local pages is also the global
    // page count.
    EXPECT_EQ(doc.get_ppl()->GetGPageCount(), pages);
    const RECT area = table->GetClientRect();
    for (int i = 0; i < pages; i++)
    {
        esPageForm* form = table->GetPageForm(i, 0);
        ASSERT_NE(form, nullptr) << i;
        esMainColumn* column = form->GetFirstColumn();
        ASSERT_NE(column, nullptr);
        // Each column must know its own local page index, because rows find their page through the
        // column that holds them.
        EXPECT_EQ(column->GetPgIdx(), i);
        EXPECT_GE(column->m_rcColumn.top, area.top);
        EXPECT_LE(column->m_rcColumn.bottom, area.bottom) << "each page's stretch stays in the text area";
    }
    // One past the last index gives null, also with 1 as the second argument, so asking does not
    // create a page.
    EXPECT_EQ(table->GetPageForm(pages, 1), nullptr);
    // Every paragraph is laid out, its first row inside its page's text area.
    int index = 0;
    for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext, ++index)
    {
        // The static cast relies on this cell holding nothing but the paragraphs added above. The
        // dynamic cast then checks that the first row is a text row.
        auto* row = dynamic_cast<esParaRow*>(static_cast<esPara*>(l)->GetFirstRow());
        ASSERT_NE(row, nullptr) << index;
        zRect box;
        // The rectangle is returned in box and the column that holds the row as the result. Null
        // means that the row is in no column, in which case box must not be used.
        esMainColumn* main = row->GetRectOnPage(box, 0);
        ASSERT_NE(main, nullptr) << index;
        EXPECT_GE(box.top, area.top) << index;
        EXPECT_LE(box.bottom, area.bottom) << index;
    }
    // IsLastPage takes a global page number, so the local index is added to the page's start: with
    // 9 local pages starting at 4 the last is 4 + 9 - 1 = 12.
    EXPECT_TRUE(table->IsLastPage(page->GetStartGPage() + pages - 1));
    EXPECT_FALSE(table->IsLastPage(page->GetStartGPage()));
}

TEST(PageTable, ThePagesCellMarginsAndSpacingSurviveSavingAndSnapshots)
{
    testsupport::TempDir dir;
    const std::string path = dir.path() + "/spacing.qrd";
    // Five different numbers make a swapped pair of fields visible, and those above 255 would not
    // survive being stored in a single byte.
    const WORD values[5] = {120, 340, 560, 780, 90};
    auto set = [&](esTopTable* t) {
        t->m_wLeftMargin = values[0];
        t->m_wTopMargin = values[1];
        t->m_wRightMargin = values[2];
        t->m_wBottomMargin = values[3];
        t->m_wCellSpacing = values[4];
    };
    // The label says which of the two storage paths failed, since both run through the same
    // comparison.
    auto expectValues = [&](const esTopTable* t, const char* when) {
        EXPECT_EQ(t->m_wLeftMargin, values[0]) << when;
        EXPECT_EQ(t->m_wTopMargin, values[1]) << when;
        EXPECT_EQ(t->m_wRightMargin, values[2]) << when;
        EXPECT_EQ(t->m_wBottomMargin, values[3]) << when;
        EXPECT_EQ(t->m_wCellSpacing, values[4]) << when;
    };
    {
        esDocument doc(nullptr);
        esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        ASSERT_NE(page, nullptr);
        set(page->GetTopTable());
        linetest::Fill(*page->GetTopTable()->GetFirstCell()->GetFirst(), u"spaced", 0);
        ASSERT_NO_FATAL_FAILURE(SaveLaidOut(doc, path));
    }
    esDocument back(nullptr);
    esTextPage* page = ReopenedTextPage(back, path);
    ASSERT_NE(page, nullptr);
    expectValues(page->GetTopTable(), "after reopening");
    EXPECT_EQ(BodyTexts(page), (std::vector<std::u16string>{u"spaced"})) << "what follows the grid still reads";

    // A snapshot (no style sheet) carries them too.
    esTopTable table;
    table.Initialize(nullptr, 5000, 5000);
    set(&table);
    zMemory block;
    {
        zArchive out(&block, 0);
        table.Serialize(out, nullptr, 0);
        // The archive is closed before a second one opens the same block, so the record is
        // complete when reading begins.
        out.Close();
    }
    zArchive in(&block, 1);
    esTopTable read;
    read.Serialize(in, nullptr, 0);
    expectValues(&read, "from a snapshot");
}

TEST(PageTable, TheMarkupNamesTheTextAreaOnlyWhenAMarginIsSet)
{
    // Builds a fresh sheet and section for each call, lets the table write itself into the section
    // and returns the markup. The result is copied into a string because the writer's buffer ends
    // with the lambda.
    auto markup = [](const esTopTable& table) {
        ndSheet sheet(0);
        ndEnv* section = sheet.new_env(u"section");
        table.OnSave(&sheet, section, 0);
        ndWriter writer;
        section->WriteAsEML(writer, 0);
        return std::u16string(writer.GetData());
    };
    esTopTable table;
    table.Initialize(nullptr, 5000, 5000);
    EXPECT_EQ(markup(table).find(u"textarea"), std::u16string::npos) << testsupport::U8(markup(table));
    // The top margin stays 0 while the others are set, so one nonzero side must be enough for the
    // text area to be written.
    RECT margins{100, 0, 300, 400};
    table.ResetRcmm(&margins);
    const std::u16string text = markup(table);
    const size_t at = text.find(u"textarea");
    ASSERT_NE(at, std::u16string::npos) << testsupport::U8(text);
    // The searches start at the text area's position, so a matching word or number earlier in the
    // markup cannot satisfy them.
    EXPECT_NE(text.find(u"margin", at), std::u16string::npos) << testsupport::U8(text);
    EXPECT_NE(text.find(u"100", at), std::u16string::npos) << testsupport::U8(text);
    EXPECT_NE(text.find(u"400", at), std::u16string::npos) << testsupport::U8(text);
    EXPECT_LT(at, text.find(u"unit")) << "the text area comes before the cells";
}

TEST(PageTable, ACopyHoldsItsOwnCellsAndTheTextAreaOfItsSource)
{
    esDocument doc(nullptr);
    esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(page, nullptr);
    esTopTable* src = page->GetTopTable();
    esCell* cell = src->GetFirstCell();
    linetest::Fill(*cell->GetFirst(), u"first", 0);
    auto* second = new esPara();
    linetest::Fill(*second, u"second", 0);
    cell->Append(second);
    RECT margins{1000, 2000, 3000, 4000};
    src->ResetRcmm(&margins);
    src->SetTableMode(1);
    src->m_wCellSpacing = 60;
    src->m_wTopMargin = 123;

    esTopTable copy;
    copy.CopyFrom(src, nullptr);
    // Copying must leave the source's paragraphs in place; cells that were moved instead of copied
    // would leave it short.
    EXPECT_EQ(BodyTexts(page), (std::vector<std::u16string>{u"first", u"second"}));
    ASSERT_NE(copy.GetFirstCell(), nullptr);
    EXPECT_NE(copy.GetFirstCell(), cell) << "the copy shares a cell with its source";
    // The new cell has to point up to the copy. A parent left at the source would send upward
    // searches to the wrong table.
    EXPECT_EQ(copy.GetFirstCell()->GetParent(), &copy);
    EXPECT_EQ(copy.GetColCount(), src->GetColCount());
    EXPECT_EQ(copy.GetRowCount(), src->GetRowCount());
    std::vector<std::u16string> texts;
    for (esTextLine* l = copy.GetFirstCell()->GetFirst(); l; l = l->m_pNext)
        texts.push_back(ParaText(static_cast<esPara*>(l)));
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"first", u"second"}));
    EXPECT_EQ(copy.IsTableMode(), 1);
    EXPECT_EQ(copy.GetMargins().left, 1000);
    EXPECT_EQ(copy.GetMargins().bottom, 4000);
    EXPECT_EQ(copy.m_wCellSpacing, 60);
    EXPECT_EQ(copy.m_wTopMargin, 123);

    // The source changes alone.
    linetest::Fill(*cell->GetFirst(), u"changed", 0);
    EXPECT_EQ(ParaText(static_cast<esPara*>(copy.GetFirstCell()->GetFirst())), u"first");

    // Anything that is not a table leaves the copy as it is.
    esPara notATable;
    copy.CopyFrom(&notATable, nullptr);
    EXPECT_EQ(ParaText(static_cast<esPara*>(copy.GetFirstCell()->GetFirst())), u"first");
}

TEST(PageTable, AnEdgeOfTheTextAreaIsHitWithinThePointSize)
{
    esTopTable table;
    table.Initialize(nullptr, 20000, 30000);
    // The page height bounds the text area from below. With margins of 0 the area runs from 0 to
    // 20000 across and from 0 to 30000 down.
    table.SetPageHeight(30000);
    // At zoom 100 the point size is 450 page units.
    const struct
    {
        POINT pt;
        // The edge expected to be hit: 1 left, 2 right, 3 top, 4 bottom, and 0 for none.
        int side;
    } cases[] = {
        {{100, 5000}, 1},   {{19800, 5000}, 2}, {{5000, 200}, 3},   {{5000, 29700}, 4},
        {{100, 100}, 1},    {{-300, 5000}, 1},  {{5000, 5000}, 0},  {{-500, 5000}, 0},
        {{100, 40000}, 0},  {{20449, 100}, 2},
    };
    // The tolerance reaches to both sides of an edge: x = -300 is 300 outside the left edge and
    // hits, x = -500 is 500 away and misses, x = 20449 is 449 past the right edge and still hits.
    // At a corner the vertical edge wins, so (100, 100) gives 1 and not 3. The point (100, 40000)
    // is near the left edge's line but 10000 below its end, so it misses.
    for (const auto& c : cases)
    {
        esHitTest test;
        test.Initialize(c.pt, 0, 100, 0);
        ASSERT_EQ(test.GetPointSizeValue(), 450);
        EXPECT_EQ(table.HitTestClientRect(&test), c.side ? 1 : 0) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(test.GetSelType(), c.side ? 52 : 0) << c.pt.x << "," << c.pt.y;
        // On a miss only the result and the selection type are checked; the selected object and
        // value have a meaning after a hit only.
        if (c.side)
        {
            EXPECT_EQ(test.GetSelObj(), &table);
            EXPECT_EQ(test.GetSelValue(), c.side) << c.pt.x << "," << c.pt.y;
        }
    }
    EXPECT_EQ(table.HitTestClientRect(nullptr), 0);
}

TEST(HitTestRecord, SizesFollowTheZoomAndTheSizeFlag)
{
    // Zoom, size flag: point size and hitting width in page units.
    const struct
    {
        int zoom, flag, point, width;
    } cases[] = {{100, 0, 450, 500}, {200, 0, 250, 250}, {50, 0, 700, 1000}, {100, 1, 400, 200}};
    // Without the flag the hitting width is inverse to the zoom: 50000 / 200 = 250 and 50000 / 50
    // = 1000. The point size shrinks more slowly, from 700 to 450 to 250. The flag at zoom 100
    // gives a smaller pair, 400 and 200.
    for (const auto& c : cases)
    {
        esHitTest test;
        test.Initialize(POINT{7, 9}, 2, c.zoom, c.flag);
        EXPECT_EQ(test.GetPointSizeValue(), c.point) << c.zoom << " " << c.flag;
        EXPECT_EQ(test.GetHitWidth(), c.width) << c.zoom << " " << c.flag;
        // The point and the page are kept as given, whatever the zoom.
        EXPECT_EQ(test.get_point().x, 7);
        EXPECT_EQ(test.GetPage(), 2);
    }
}

// After a layout the page hands every bookmark of its text to the document's registry, placed on
// the local page and in the row its character was laid out in; a mark the registry forgot is
// handed over again.
TEST(PageTable, EveryBookmarkOfTheTextIsListedOnItsLocalPageAfterTheLayout)
{
    esDocument doc(nullptr);
    esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(page, nullptr);
    esTopTable* table = page->GetTopTable();
    esCell* cell = table->GetFirstCell();
    linetest::Fill(*cell->GetFirst(), u"first", 0);
    // After the loop this is the final paragraph, which the layout must push onto the last local
    // page.
    esPara* last = nullptr;
    for (int i = 0; i < 300; i++)
    {
        last = new esPara();
        linetest::Fill(*last, u"line " + std::u16string(1, (char16_t)(u'a' + i % 26)), 0);
        cell->Append(last);
    }
    auto* mark = new esTmplBookMark(1);
    last->AddChrObj(mark, 2, nullptr);
    table->SetModifiedFlags(0);
    doc.AdjustLayoutPages(1);
    // With a single page the expected index would be 0 for a mark placed anywhere, so the text has
    // to fill several.
    ASSERT_GT(page->GetPageCount(), 1);

    ASSERT_TRUE(mark->IsRegistered());
    // -1 is no valid local page, so a call that leaves the variable untouched cannot pass.
    int local = -1;
    POINT at{0, 0};
    EXPECT_EQ(mark->GetPositionInfo(local, at), page);
    EXPECT_EQ(local, page->GetPageCount() - 1) << "the last paragraph is on the last local page";
    auto* row = dynamic_cast<esParaRow*>(last->GetFirstRow());
    ASSERT_NE(row, nullptr);
    zRect box;
    ASSERT_NE(row->GetRectOnPage(box, 0), nullptr);
    EXPECT_GE(at.y, box.top);
    EXPECT_LE(at.y, box.bottom);

    esPageList* list = doc.get_ppl();
    // Both the registry entry and the stored position are cleared, so the call below must restore
    // each of them. No layout runs in between: the place is found again from the rows that already
    // exist, and must equal the earlier one.
    list->GetBookMarks()->Unregister(mark);
    mark->ResetPagePositon(nullptr, 0, POINT{0, 0});
    page->AllocBookMarks();
    EXPECT_TRUE(mark->IsRegistered());
    int again = -1;
    POINT atAgain{0, 0};
    EXPECT_EQ(mark->GetPositionInfo(again, atAgain), page);
    EXPECT_EQ(again, local);
    EXPECT_EQ(atAgain.y, at.y);
    EXPECT_EQ(atAgain.x, at.x);
}

// The case's table: the body of a new page of the kind.
static std::function<esTopTable*(std::unique_ptr<esDocPage>&, esTopTable&)> NewPageTable(WORD kind)
{
    // The kind is captured by value because the returned function runs long after this call has
    // ended.
    return [kind](std::unique_ptr<esDocPage>& page, esTopTable&)
    {
        // The caller's pointer takes over the page, and the returned table is part of that page.
        // The table is therefore valid only as long as the caller keeps the pointer.
        page.reset(esPageList::MakeDocPage(kind));
        return static_cast<esTextPage*>(page.get())->GetTopTable();
    };
}

// A new page table is in table mode and stores it first (01000000); a writing page clears it.
// What a file stored is read back as it was, mode 0 included.
TEST(PageTable, ANewPageTableIsInTableModeAndStoresIt)
{
    struct Case
    {
        const char* what;
        // Either fills the page pointer and returns that page's table, or ignores it and returns
        // the bare table. The loop can then treat both sources alike.
        std::function<esTopTable*(std::unique_ptr<esDocPage>&, esTopTable&)> make;
        int mode;
    };
    const Case cases[] = {
        {"a bare page table", [](std::unique_ptr<esDocPage>&, esTopTable& bare) { return &bare; }, 1},
        {"a new tabular page (0x2002)", NewPageTable(0x2002), 1},
        {"a new tabular page (0x2004)", NewPageTable(0x2004), 1},
        {"a page read from its record",
         [](std::unique_ptr<esDocPage>& page, esTopTable&) {
             page.reset(esPageList::CreatePage(ES_TYPE_TEXTPAGE));
             return static_cast<esTextPage*>(page.get())->GetTopTable();
         },
         1},
        {"a new writing page (0x2001)", NewPageTable(0x2001), 0},
    };
    for (const Case& c : cases)
    {
        // Both possible owners are declared before the table pointer and live to the end of the
        // round, so the pointer stays valid throughout.
        std::unique_ptr<esDocPage> page;
        esTopTable bare;
        esTopTable* table = c.make(page, bare);
        ASSERT_NE(table, nullptr) << c.what;
        EXPECT_EQ(table->IsTableMode(), c.mode) << c.what;
        // Four values joined by OR give 0 only if each of them is 0, so one comparison covers the
        // four margins.
        EXPECT_EQ(table->GetMargins().left | table->GetMargins().top | table->GetMargins().right | table->GetMargins().bottom, 0)
            << c.what;
        // Gives the table its size and makes sure it has a cell before it is written.
        table->Initialize(nullptr, 5000, 5000);
        zMemory block;
        {
            zArchive out(&block, 0);
            table->Serialize(out, nullptr, 0);
            out.Close();
        }
        std::vector<BYTE> bytes(block.GetData(), block.GetData() + block.GetLength());
        // The size is asserted first because the next statement forms an iterator 4 bytes in,
        // which would be invalid on a shorter record.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), (std::vector<BYTE>{(BYTE)c.mode, 0, 0, 0})) << c.what;
        zArchive in(&block, 1);
        esTopTable read;
        // The reader starts in the opposite mode, for example 1 - 1 = 0 before a stored 1. The
        // right answer can then come only from the record and not from a default.
        read.SetTableMode(1 - c.mode);
        read.Serialize(in, nullptr, 0);
        EXPECT_EQ(read.IsTableMode(), c.mode) << c.what << ": read as stored";
    }
}

// A tabular first page keeps its kind through saving and reopening; a writing page keeps mode 0.
TEST(PageTable, ATabularPageReopensTabular)
{
    for (WORD kind : {(WORD)ES_KIND_TABULAR, (WORD)ES_KIND_WRITING})
    {
        // Each kind gets its own directory, so the second round cannot open the file left by the
        // first.
        testsupport::TempDir dir;
        const std::string path = dir.path() + "/kind.qrd";
        {
            esDocument doc(nullptr);
            esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(kind));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetPageType(), kind);
            linetest::Fill(*page->GetTopTable()->GetFirstCell()->GetFirst(), u"cell", 0);
            ASSERT_NO_FATAL_FAILURE(SaveLaidOut(doc, path));
        }
        esDocument back(nullptr);
        esTextPage* page = ReopenedTextPage(back, path);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetPageType(), kind);
        // The mode is asked of the page here, not of the table, so the two have to agree after
        // reading.
        EXPECT_EQ(page->IsTableMode(), kind == ES_KIND_TABULAR ? 1 : 0);
        EXPECT_EQ(BodyTexts(page), (std::vector<std::u16string>{u"cell"}));
        // The new cell's solid frame is stored with the page and read back, not lost as no style;
        // read, it is the sheet's own solid frame again (index 1), not a new copy of it. (A
        // writing page keeps the style too; as a stream it draws no grid.)
        esCellSheet& cells = back.GetStyleSheet()->m_cellSheet;
        const esCell* cell = page->GetTopTable()->GetFirstCell();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_wStyle, 1);
        // The sheet holds indexes 0 and 1 only. If reading had added a copy of the frame style,
        // the count would be 3 and the cell would point at 2.
        EXPECT_EQ(cells.GetCount(), 2);
        ASSERT_LT(cell->m_wStyle, cells.GetCount());
        for (WORD edge = 0; edge < 4; edge++)
        {
            DWORD colour = 0;
            int width = 0, dash = 0;
            // A result of 1 means that the edge has a line, whose colour, width and dash come back
            // through the last three arguments. Asking for the four edges one by one catches a
            // frame that lost a single side.
            EXPECT_EQ(cells[cell->m_wStyle]->GetLineStyle(edge, colour, width, dash), 1) << "edge " << edge;
            EXPECT_EQ(colour, 0xFF01u);
        }
    }
}

// Right after Initialize the text width follows the table's width: the least width the cell was
// made with is gone before the first layout.
TEST(PageTable, InitializeGivesTheTextItsWidthBeforeTheLayout)
{
    esStyleSheet sheet(nullptr);
    esTopTable table;
    table.Initialize(&sheet, 10800, 10000);
    auto* cell = static_cast<esCellEx*>(table.GetFirstCell());
    ASSERT_NE(cell, nullptr);
    // From the table's width of 10800 the cell's spacing comes to 800 less, 10000, and the
    // paragraph width to 700 less, 10100. Values based on the least width of 1000 would be far
    // smaller.
    EXPECT_EQ(cell->GetSpacing(), 10000);
    int width = 0;
    cell->GetParagraphWidth(width);
    EXPECT_EQ(width, 10100);
    EXPECT_EQ(table.GetColPos(1) - table.GetColPos(0), 10800);
    // w 10000, left 4000, right 4000, indent 0: free 2000 < 2500, left loses 500.
    int left = 4000, indent = 0, right = 4000, limit = 99999;
    // The indents are passed by reference and adjusted in place. Afterwards 10000 - 3500 - 4000 =
    // 2500 remains free, and the whole shortage has come from the left side.
    cell->NormalEdgeIndent(left, indent, right, limit);
    EXPECT_EQ(left, 3500);
    EXPECT_EQ(right, 4000);
}

// A page in table mode draws its grid lines under the text, a new page's solid lines as made;
// the same page as a stream draws none.
TEST(PageTable, TableModeDrawsTheGridLines)
{
    struct Case
    {
        int mode;
        bool madeSolid;
    };
    for (const Case& k : {Case{1, false}, Case{1, true}, Case{0, true}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << (k.madeSolid ? ", made solid" : ", as new"));
        const int mode = k.mode;
        esDocument doc(nullptr);
        esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_TABULAR));
        ASSERT_NE(page, nullptr);
        esTopTable* table = page->GetTopTable();
        if (k.madeSolid) table->SetSolidLineStyle();
        // In each case the page is created as tabular and switched afterwards, so the stream case
        // has the same cell and the same lines and differs only in mode.
        page->SetTableMode(mode);
        table->SetModifiedFlags(0);
        doc.get_ppl()->RecalcLayoutPages();
        // The bitmap belongs to the caller, and the smart pointer releases it at the end of each
        // round.
        std::unique_ptr<Gdiplus::Bitmap> picture(doc.get_ppl()->CreateBitmap(0, 96, 0));
        ASSERT_NE(picture, nullptr);
        const int w = (int)picture->GetWidth(), h = (int)picture->GetHeight();
        ASSERT_GT(w, 100);
        // Rows and columns of the paper more than half dark: the grid's outer lines.
        auto dark = [&](int x, int y) {
            Gdiplus::Color c;
            picture->GetPixel(x, y, &c);
            // A pixel is dark only if each of the three channels is below 96, which leaves out
            // white paper and light antialiasing.
            return c.GetR() < 96 && c.GetG() < 96 && c.GetB() < 96;
        };
        int rows = 0, cols = 0;
        for (int y = 0; y < h; y++)
        {
            int n = 0;
            for (int x = 0; x < w; x++) n += dark(x, y);
            // The comparison adds 1 or 0. On a picture 800 pixels wide, a row counts when more
            // than 400 of them are dark, which a line across the text area can reach on this page
            // without text.
            rows += n > w / 2;
        }
        for (int x = 0; x < w; x++)
        {
            int n = 0;
            for (int y = 0; y < h; y++) n += dark(x, y);
            cols += n > h / 2;
        }
        if (mode)
        {
            // At least two, not exactly two, because a line may be thicker than one pixel and then
            // fills several rows.
            EXPECT_GE(rows, 2) << "no top and bottom line in table mode";
            EXPECT_GE(cols, 2) << "no left and right line in table mode";
        }
        else
            EXPECT_EQ(rows + cols, 0) << "a stream page draws no grid";
    }
}

namespace
{
// The subjects of the play-mode scene that the page table made (depth first).
void TableSubjects(const elfSubject* s, const esObject* table, std::vector<const elfSubject*>& out)
{
    if (!s) return;
    // The subject is added before its children are visited, so the list keeps the order of the
    // tree. The test below relies on that when it takes the backgrounds first and the lines
    // second.
    if (s->GetOwner() == table) out.push_back(s);
    for (int i = 0; i < s->GetChildCount(); i++) TableSubjects(s->GetChild(i), table, out);
}

using scenetest::ItemLetters;
} // namespace

// The slideshow loads a page table's page as the editor draws it: every cell's own background,
// and in table mode the table's background under it and the cell's grid lines; a stream page
// shows no grid. The editor paints a cell's background in either mode too.
TEST(PageTable, TheSlideshowLoadsTheCellBackgroundsAndTheGridOfTableMode)
{
    const DWORD kCell = 0xFFE02020, kTable = 0xFF20C040;
    struct Case
    {
        WORD kind;
        // The colours given to the cell and to the table; 0 stands for no background.
        DWORD cell, table;
        // Each fill is a brush with its colour in hex followed by a geometry, so 0xFF20C040 reads
        // "BFF20C040 G ". The table's fill precedes the cell's because the later one is painted on
        // top. For a writing page the table's colour is not expected at all.
        const char* back; // the background subject's items
        bool lines;
    } cases[] = {
        {ES_KIND_TABULAR, kCell, kTable, "BFF20C040 G BFFE02020 G ", true},
        {ES_KIND_TABULAR, 0, kTable, "BFF20C040 G ", true},
        {ES_KIND_TABULAR, kCell, 0, "BFFE02020 G ", true},
        {ES_KIND_TABULAR, 0, 0, "", true},
        {ES_KIND_WRITING, kCell, kTable, "BFFE02020 G ", false},
        {ES_KIND_WRITING, 0, kTable, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << std::hex << c.kind << " cell " << c.cell << " table " << c.table);
        esDocument doc(nullptr);
        esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(c.kind));
        ASSERT_NE(page, nullptr);
        esTopTable* table = page->GetTopTable();
        esCell* cell = table->GetFirstCell();
        ASSERT_NE(cell, nullptr);
        esCellSheet& cells = doc.GetStyleSheet()->m_cellSheet;
        // Changing the colour yields a style index, which has to be stored in the cell; the
        // sheet's entry for the old index may be shared with other cells.
        if (c.cell) cell->m_wStyle = cells.ModifyBackColor(cell->m_wStyle, c.cell);
        table->m_crBack = c.table;
        table->SetModifiedFlags(0);
        doc.get_ppl()->RecalcLayoutPages();
        ASSERT_FALSE(table->IsModified());
        // Read after the layout, so that the fill's rectangle is compared with the final text
        // area.
        const RECT text = table->GetClientRect();

        elfPPage scene(doc.get_ppl());
        // The page has to be chosen before Reload, which builds the subjects for it.
        scene.SetPPage(0);
        ASSERT_EQ(scene.Reload(1), 1);
        std::vector<const elfSubject*> made;
        // Both lists are searched, since the test does not depend on which of them the table's
        // subjects are placed in.
        for (int i = 0; i < scene.GetForegroundCount(); i++) TableSubjects(scene.GetForeground(i), table, made);
        for (int i = 0; i < scene.GetBackgroundCount(); i++) TableSubjects(scene.GetBackground(i), table, made);
        // One subject for the cell's backgrounds, in table mode one for its lines.
        ASSERT_EQ(made.size(), c.lines ? 2u : 1u);
        // A tabular page with neither colour set still has this first subject, just without items,
        // so the lines stay second in the list.
        EXPECT_EQ(ItemLetters(made[0]), c.back);
        if (c.back[0])
        {
            // The fill covers the cell within the text area.
            auto* fill = dynamic_cast<elfSimpleGeometry*>(made[0]->GetAt(made[0]->GetCount() - 1));
            ASSERT_NE(fill, nullptr);
            ASSERT_EQ(fill->GetRects().size(), 1u);
            EXPECT_EQ(fill->GetRects()[0].left, text.left);
            EXPECT_EQ(fill->GetRects()[0].right, text.right);
            EXPECT_EQ(fill->GetRects()[0].top, text.top);
            // The fill may end above the bottom of the text area but must not go past it, while
            // the other three sides have to match exactly.
            EXPECT_LE(fill->GetRects()[0].bottom, text.bottom);
        }
        if (c.lines)
        {
            // The new cell's solid frame: one pen, four edges.
            EXPECT_EQ(ItemLetters(made[1]), "P L ");
            // Item 0 is the pen and item 1 the path it draws, with one figure for each edge of the
            // cell.
            auto* edges = dynamic_cast<elfPathGeometry*>(made[1]->GetAt(1));
            ASSERT_NE(edges, nullptr);
            EXPECT_EQ(edges->GetFigures().size(), 4u);
        }

        // Drawn, the cell's own background shows in the middle of the page in either mode.
        std::unique_ptr<Gdiplus::Bitmap> picture(doc.get_ppl()->CreateBitmap(0, 96, 0));
        ASSERT_NE(picture, nullptr);
        Gdiplus::Color middle;
        picture->GetPixel((INT)picture->GetWidth() / 2, (INT)picture->GetHeight() / 2, &middle);
        // The cell's colour wins if there is one. Otherwise the table's shows, in table mode only,
        // and failing that white paper. A writing page with just the table's colour set is
        // therefore expected to be white.
        const DWORD expected = c.cell ? c.cell : (c.kind == ES_KIND_TABULAR && c.table ? c.table : 0xFFFFFFFF);
        // Each colour may differ by up to 2, which allows for rounding in drawing.
        EXPECT_TRUE(testsupport::NearColor(middle.GetValue(), expected, 2)) << std::hex << middle.GetValue();
    }
}

using layouttest::Describe;
using layouttest::PictureOf;
using layouttest::RowPicture;

namespace
{
// The rows but the last as their alignment leaves them: justified and distributed ones
// stretched, centred ones shifted, left ones neither.
void ExpectAligned(const esPara& para, int align)
{
    std::vector<const esParaRow*> rows;
    // The chain is typed by the base row class, so rows of another class are left out here.
    for (esBaseParaRow* row = para.GetFirstRow(); row; row = row->m_pNextRow)
        if (const auto* r = dynamic_cast<const esParaRow*>(row)) rows.push_back(r);
    // Three rows give at least two to check, since the last one is exempt.
    ASSERT_GE(rows.size(), 3u);
    // -1 counts as stretched because the default style is justified.
    const bool stretched = align == -1 || align == 1 || align == 4;
    // Written as i + 1 < size, not i < size - 1, so that the unsigned size cannot wrap below zero.
    // With 3 rows, rows 0 and 1 are checked.
    for (size_t i = 0; i + 1 < rows.size(); i++)
    {
        // The two flags are compared for equality with the expectation, so a flag set without
        // reason fails just like a missing one. Left alignment, 0, expects neither.
        EXPECT_EQ((rows[i]->m_dwFlags & esParaRow::ROW_JUSTIFIED) != 0, stretched) << "row " << i;
        EXPECT_EQ((rows[i]->m_dwFlags & esParaRow::ROW_SHIFTED) != 0, align == 2) << "row " << i;
    }
}
} // namespace

// Through the document's own page layout a paragraph's rows are aligned when their column is
// first shown (the layout itself leaves them plain); shown, the first layout places rows and
// characters exactly as every later full layout of the same text does, whatever the alignment:
// typed into a new page, relaid out, laid out whole, and read back from a file.
TEST(PageTable, TheFirstLayoutOfAParagraphIsWhatARelayoutGives)
{
    // Latin prose; Chinese opening with a bracket that a row start may compress, with closing
    // marks; a tab and spaces at the start.
    const std::u16string texts[] = {
        u"The quick brown fox jumps over the lazy dog, and then it runs back again across the field. "
        u"\u4E2D\u6587\u7684\u53E5\u5B50\u4E5F\u8981\u5BF9\u9F50\u3002 Pack my box with five dozen liquor jugs; "
        u"sphinx of black quartz, judge my vow. How vexingly quick daft zebras jump!",
        u"\uFF08\u4E2D\u6587\uFF09\u300C\u8FD9\u662F\u4E00\u4E2A\u5F88\u957F\u7684\u53E5\u5B50\u300D\uFF0C"
        u"\u5B83\u8981\u5206\u6210\u597D\u51E0\u884C\u3002\u201C\u5F15\u53F7\u201D\u4E5F\u5728\u91CC\u9762\uFF0C"
        u"\u7136\u540E\u8FD8\u6709\u66F4\u591A\u7684\u5B57\uFF1A\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B"
        u"\u4E5D\u5341\u3001\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u3002\uFF08\u5B8C\uFF09"
        u"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D"
        u"\u300C\u518D\u6765\u4E00\u6BB5\u300D\uFF0C\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341"
        u"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u3002",
        u"\t  Indented by a tab and two spaces, this sentence goes on long enough to need a few rows of the page, "
        u"so that its first row, its middle rows and its last row are all compared one by one; and then it "
        u"goes on for a while longer, with more words than any one row can hold at the size of this page.",
    };
    // Alignment: -1 the default style (justified), 1 justified, 4 distributed, 2 centred, 0 left.
    for (const std::u16string& text : texts)
    {
        // Three texts, five alignments and two page kinds give 30 rounds, each with its own
        // document and file.
        for (int align : {-1, 1, 4, 2, 0})
        {
            for (WORD kind : {(WORD)ES_KIND_WRITING, (WORD)ES_KIND_TABULAR})
            {
            // The text's index is found by pointer distance from the start of the array, which
            // works because the loop variable is a reference and not a copy.
            SCOPED_TRACE(testing::Message() << "text " << (&text - texts) << " alignment " << align << " kind " << std::hex << kind);
            testsupport::TempDir dir;
            const std::string path = dir.path() + "/aligned.qrd";
            // Declared outside the inner scope so that it outlives the first document and can be
            // compared with the one read back.
            RowPicture first;
            {
                esDocument doc(nullptr);
                esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(kind));
                ASSERT_NE(page, nullptr);
                esPara* para = dynamic_cast<esPara*>(page->GetTopTable()->GetFirstCell()->GetFirst());
                ASSERT_NE(para, nullptr);
                // For -1 the paragraph keeps the style it was created with, so the default path is
                // tested without a style of its own.
                if (align >= 0)
                {
                    esParaStyle* style = new esParaStyle();
                    style->SetHorzAlign(align);
                    // The new style is entered in the document's sheet, and the paragraph refers
                    // to it by the index returned.
                    para->ResetParaSIdx((WORD)doc.GetStyleSheet()->m_paraSheet.GetIndex(style), nullptr);
                }
                linetest::Fill(*para, text, 0);
                doc.AdjustLayoutPages(1);
                // Laid out but not yet shown: no row is aligned yet.
                for (esBaseParaRow* row = para->GetFirstRow(); row; row = row->m_pNextRow)
                    EXPECT_EQ(row->m_dwFlags & esParaRow::ROW_ALIGN_MASK, 0u);
                // Showing the page triggers the alignment, so the picture must be taken after this
                // call. Taken before, it would record the plain rows.
                layouttest::ShowFirstPaper(doc);
                first = PictureOf(*para);
                ASSERT_GE(first.rows.size(), 3u) << "the text must make several rows";
                // Comparing addresses selects the first text alone for the check of the flags; the
                // other texts are covered by the picture comparisons.
                if (&text == texts) ExpectAligned(*para, align);
                // The text changed nothing since: relayouts of the paragraph, then of the table.
                para->set_modify_flag();
                page->GetTopTable()->SetModifiedFlags(1);
                doc.AdjustLayoutPages(1);
                // A relayout makes the rows plain again, so each one is followed by another
                // showing before its picture is compared.
                layouttest::ShowFirstPaper(doc);
                EXPECT_TRUE(PictureOf(*para) == first) << "first " << Describe(first) << "\nagain " << Describe(PictureOf(*para));
                page->GetTopTable()->SetModifiedFlags(0);
                // Goes through the full recalculation and not the adjusting call used above, so
                // both routes must place the rows alike.
                doc.get_ppl()->RecalcLayoutPages();
                layouttest::ShowFirstPaper(doc);
                EXPECT_TRUE(PictureOf(*para) == first) << "first " << Describe(first) << "\nwhole " << Describe(PictureOf(*para));
                // Saved directly, not through the helper, because the pages are already laid out
                // and another layout would undo the state just compared.
                ASSERT_EQ(doc.SaveDocument(testsupport::U16(path).c_str()), 0);
            }
            esDocument back(nullptr);
            esTextPage* page = ReopenedTextPage(back, path);
            ASSERT_NE(page, nullptr);
            esPara* para = dynamic_cast<esPara*>(page->GetTopTable()->GetFirstCell()->GetFirst());
            ASSERT_NE(para, nullptr);
            // The reopened document goes through the same layout and showing as the typed one, so
            // a difference can only come from what was stored or read.
            back.AdjustLayoutPages(1);
            layouttest::ShowFirstPaper(back);
            EXPECT_TRUE(PictureOf(*para) == first) << "typed " << Describe(first) << "\nread  " << Describe(PictureOf(*para));
            }
        }
    }
}
