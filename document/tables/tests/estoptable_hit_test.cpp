// Hits in a page table: a click in each cell of a tabular page finds that cell, and the caret's
// up and down moves go on across the end of a section into the next text section.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/tables/estoptable_caret.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/tabletext_fixture.h"
#include "document/text/escaret.h"

namespace
{
using tablepic::TextOf;

// A document of pages of the given kinds; each text page's body one block of paragraphs of the
// given texts (in page order), laid out.
struct Sections : esDocument
{
    Sections(std::initializer_list<WORD> kinds, std::initializer_list<std::initializer_list<std::u16string>> texts)
        : esDocument(nullptr)
    {
        auto text = texts.begin();
        bool first = true;
        for (const WORD kind : kinds)
        {
            esDocPage* page = first ? InitFirstPage(kind) : esPageList::MakeDocPage(kind);
            if (!first)
            {
                get_ppl()->Add(page);
                page->SetFmtPage(get_ppl()->GetFirstPage()->GetFmtPageIndex(), 0);
                page->Initialize(GetStyleSheet());
            }
            first = false;
            if (!page->isKindOf(esTextPage::ID()) || text == texts.end()) continue;
            esCell* cell = static_cast<esTextPage*>(page)->GetTopTable()->GetFirstCell();
            cell->RemoveAllItems();
            for (const std::u16string& t : *text)
            {
                auto* para = new esPara();
                linetest::Fill(*para, t, 0);
                cell->Append(para);
            }
            cell->SetModifiedFlags(0);
            ++text;
        }
        GetStyleSheet()->CheckMakeFont0();
        get_ppl()->RecalcLayoutPages();
    }
    esTopTable* Table(int page)
    {
        esDocPage* p = get_ppl()->GetFirstPage();
        for (int i = 0; i < page && p; ++i) p = p->GetNext();
        return p && p->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(p)->GetTopTable() : nullptr;
    }
};

// The tabular page's table made 2 x 2 and the pages laid out again.
void TwoByTwo(Sections& d, esTopTable*& t)
{
    t = d.Table(0);
    ASSERT_NE(t, nullptr);
    t->SetGrid(2, 2);
    t->SetModifiedFlags(0);
    d.get_ppl()->RecalcLayoutPages();
}

// The rectangle (page coordinates) and local page of a paragraph's first or last laid-out row;
// page -1 when it has none.
int HitTestRowOf(const esTextLine* line, bool last, zRect& rect)
{
    const esBaseParaRow* row = static_cast<const esPara*>(line)->GetFirstRow();
    if (last)
        for (const esBaseParaRow* r = row; r; r = r->m_pNextRow) row = r;
    if (!row || !row->isKindOf(esParaRow::ID())) return -1;
    esMainColumn* main = static_cast<const esParaRow*>(row)->GetRectOnPage(rect, 0);
    return main ? main->m_wPageIndex : -1;
}
} // namespace

// Down from a section's last line lands in the next text section's first line, skipping a drawing
// page between them; up from there comes back to the last line; up from the first section's first
// line and down from the last section's last line stay.
TEST(PageTableCaret, UpAndDownCrossSections)
{
    Sections d({ES_KIND_WRITING, ES_KIND_DRAWING, ES_KIND_WRITING}, {{u"one", u"two"}, {u"three", u"four"}});
    esTopTable* a = d.Table(0);
    esTopTable* b = d.Table(2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_FALSE(a->IsModified());
    const struct
    {
        const char* name;
        esTopTable* table;
        int para;
        UINT key;
        int moved;
        const char* lands;
    } cases[] = {
        {"down from the section's end", a, 1, ES_VK_DOWN, 1, "three"},
        {"down inside a section", a, 0, ES_VK_DOWN, 1, "two"},
        {"up from the next section's start", b, 0, ES_VK_UP, 1, "two"},
        {"up from the document's start", a, 0, ES_VK_UP, 0, "one"},
        {"down from the document's end", b, 1, ES_VK_DOWN, 0, "four"},
    };
    for (const auto& c : cases)
    {
        esTextLine* line = c.table->GetFirstCell()->GetFirst();
        for (int i = 0; i < c.para; ++i) line = line->m_pNext;
        esCaret caret(line, 1, ES_TRIM_NORMAL);
        caret.UpdateXY(0);
        EXPECT_EQ(caret.CaretMove(c.key, caret.GetX()), c.moved) << c.name;
        ASSERT_NE(caret.Owner(), nullptr) << c.name;
        EXPECT_EQ(TextOf(caret.Owner()), c.lands) << c.name;
    }
}

// The move handed to a section past its last local page goes on in the next one; a caret given
// as null is refused.
TEST(PageTableCaret, TheMoveGoesOnPastTheLocalPages)
{
    Sections d({ES_KIND_WRITING, ES_KIND_WRITING}, {{u"one"}, {u"two"}});
    esTopTable* a = d.Table(0);
    esCaret caret;
    EXPECT_EQ(esTopTableCaretVertMove(a, zPoint(a->GetClientRect().left + 10, 0), a->GetPageCount(), &caret, ES_VK_DOWN), 1);
    ASSERT_NE(caret.Owner(), nullptr);
    EXPECT_EQ(TextOf(caret.Owner()), "two");
    esCaret back;
    EXPECT_EQ(esTopTableCaretVertMove(d.Table(1), zPoint(a->GetClientRect().left + 10, 0), -1, &back, ES_VK_UP), 1);
    ASSERT_NE(back.Owner(), nullptr);
    EXPECT_EQ(TextOf(back.Owner()), "one");
    EXPECT_EQ(esTopTableCaretVertMove(a, zPoint(0, 0), 0, nullptr, ES_VK_DOWN), 0);
}

// A tabular page of 2 x 2 cells: a click in the middle of each cell finds that cell, with the
// cell's rectangle in page coordinates around the point.
TEST(PageTableHit, AClickInEachCellOfATwoByTwoPageFindsIt)
{
    Sections d({ES_KIND_TABULAR}, {});
    esTopTable* t = nullptr;
    ASSERT_NO_FATAL_FAILURE(TwoByTwo(d, t));
    ASSERT_EQ(t->GetColCount(), 2);
    ASSERT_EQ(t->GetRowCount(), 2);
    for (WORD r = 0; r < 2; ++r)
        for (WORD c = 0; c < 2; ++c)
        {
            esCell* cell = t->GetCellByCR(c, r, FALSE);
            ASSERT_NE(cell, nullptr);
            const RECT grid = t->GetCellRect(cell);
            const int x = t->m_nX + (grid.left + grid.right) / 2, y = t->m_nY + (grid.top + grid.bottom) / 2;
            int zone = -1;
            std::unique_ptr<tag_CELLINFO> hit(t->HitTestTable(x, y, 20, 0, zone));
            ASSERT_NE(hit, nullptr) << c << "," << r;
            EXPECT_EQ(hit->pCell, cell) << c << "," << r;
            EXPECT_TRUE(hit->rc.left < x && x < hit->rc.right && hit->rc.top < y && y < hit->rc.bottom) << c << "," << r;
        }
}

// Cells whose text runs on over local pages: a click on a later local page finds the cell shown
// there, with the rectangle in that page's coordinates.
TEST(PageTableHit, AClickOnALaterLocalPageFindsTheCellShownThere)
{
    Sections d({ES_KIND_TABULAR}, {});
    esTopTable* t = d.Table(0);
    ASSERT_NE(t, nullptr);
    t->SetGrid(1, 2);
    // Each cell's text fills most of a page: the second row runs on to the next page.
    for (esCell* cell = t->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        cell->RemoveAllItems();
        for (int i = 0; i < 40; ++i)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"line " + std::u16string(1, (char16_t)(u'a' + i % 26)), 0);
            cell->Append(para);
        }
        cell->SetModifiedFlags(0);
    }
    t->SetModifiedFlags(0);
    d.get_ppl()->RecalcLayoutPages();
    const int h = t->GetPageHeight();
    ASSERT_GT(h, 0);
    ASSERT_GE(t->GetPageCount(), 2);
    esCell* second = t->GetCellByCR(0, 1, FALSE);
    ASSERT_NE(second, nullptr);
    const RECT grid = t->GetCellRect(second);
    // The middle of the second row, on the local page that shows it.
    const int mid = (grid.top + grid.bottom) / 2, local = mid / h;
    ASSERT_GE(local, 1) << "the second row shows on a later local page";
    ASSERT_LT(mid - local * h, t->GetCellRect(t->GetCellByCR(0, 0, FALSE)).bottom)
        << "the same place of the first page shows the first row";
    const int x = t->m_nX + (grid.left + grid.right) / 2, y = t->m_nY + mid - local * h;
    int zone = -1;
    std::unique_ptr<tag_CELLINFO> hit(t->HitTestTable(x, y, 20, local, zone));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->pCell, second);
    EXPECT_TRUE(hit->rc.top < y && y < hit->rc.bottom) << hit->rc.top << ".." << hit->rc.bottom << " around " << y;
    std::unique_ptr<tag_CELLINFO> first(t->HitTestTable(x, y, 20, 0, zone));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pCell, t->GetCellByCR(0, 0, FALSE)) << "the same point on the first page";
}

// A click with the end flag below a flowing section's text on its last local page goes to the
// start of the next page's text when that is a text page, else to the end of this section's text;
// without the flag, or above the end, the page form places the caret on the nearest line.
TEST(PageTableCaret, AClickBelowASectionsTextGoesToTheNextSectionOrItsEnd)
{
    Sections two({ES_KIND_WRITING, ES_KIND_WRITING}, {{u"one", u"two"}, {u"three", u"four"}});
    Sections graphic({ES_KIND_WRITING, ES_KIND_DRAWING}, {{u"one", u"two"}});
    const struct
    {
        const char* name;
        esTopTable* table;
        // 1: below the end of the text, 0: just above it, -1: on the first line.
        int at;
        int flag;
        const char* lands;
        int index;
    } cases[] = {
        {"a text page follows", two.Table(0), 1, 1, "three", 0},
        {"the last section", two.Table(1), 1, 1, "four", 4},
        {"a graphic page follows", graphic.Table(0), 1, 1, "two", 3},
        {"without the flag", two.Table(0), 1, 0, "two", -1},
        {"just above the end", two.Table(0), 0, 1, "two", -1},
        {"on the text", two.Table(0), -1, 1, "one", -1},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(c.table, nullptr) << c.name;
        ASSERT_FALSE(c.table->IsModified()) << c.name;
        const int last = c.table->GetPageCount() - 1;
        const RECT text = c.table->GetClientRect();
        // The text ends below its last row by the cells' bottom margin.
        zRect row;
        ASSERT_EQ(HitTestRowOf(c.table->GetLastCell()->GetLast(), true, row), last) << c.name;
        const int end = row.bottom + c.table->m_wBottomMargin;
        const int y = c.at > 0 ? end + 100 : c.at == 0 ? row.bottom - row.Height() / 2 : text.top + 10;
        esCaret caret;
        EXPECT_EQ(c.table->HitTestCaret(text.left + 10, y, &caret, last, c.flag), &caret) << c.name;
        ASSERT_NE(caret.Owner(), nullptr) << c.name;
        EXPECT_EQ(TextOf(caret.Owner()), c.lands) << c.name;
        if (c.index >= 0)
        {
            EXPECT_EQ(caret.Pos(), c.index) << c.name;
        }
    }
}

// A click with the end flag on the last local page of a section that flows over pages, laid out
// whole or in steps as a document just opened is: a point on a line of that page, however near
// the page's top, stays in that line's paragraph; only a point below the page's last row goes on
// to the next section (or, in the only section, to the end of its text).
TEST(PageTableCaret, AClickOnALaterPageOfAFlowingSectionStaysInItsText)
{
    std::initializer_list<std::u16string> lines = {
        u"l00", u"l01", u"l02", u"l03", u"l04", u"l05", u"l06", u"l07", u"l08", u"l09", u"l10", u"l11",
        u"l12", u"l13", u"l14", u"l15", u"l16", u"l17", u"l18", u"l19", u"l20", u"l21", u"l22", u"l23",
        u"l24", u"l25", u"l26", u"l27", u"l28", u"l29", u"l30", u"l31", u"l32", u"l33", u"l34", u"l35",
        u"l36", u"l37", u"l38", u"l39", u"l40", u"l41", u"l42", u"l43", u"l44", u"l45", u"l46", u"l47",
        u"l48", u"l49", u"l50", u"l51", u"l52", u"l53", u"l54", u"l55", u"l56", u"l57", u"l58", u"l59",
        u"l60", u"l61", u"l62", u"l63", u"l64", u"l65", u"l66", u"l67", u"l68", u"l69"};
    Sections whole({ES_KIND_WRITING, ES_KIND_WRITING}, {lines, {u"next"}});
    Sections steps({ES_KIND_WRITING}, {lines});
    steps.Table(0)->SetModifiedFlags(0);
    steps.get_ppl()->RecalcLayoutFirstPages(1);
    while (steps.ContinueLayout()) {}
    const struct
    {
        const char* name;
        esTopTable* table;
        const char* below;
    } layouts[] = {{"laid out whole", whole.Table(0), "next"}, {"laid out in steps", steps.Table(0), "l69"}};
    for (const auto& l : layouts)
    {
        esTopTable* t = l.table;
        ASSERT_NE(t, nullptr) << l.name;
        ASSERT_FALSE(t->IsModified()) << l.name;
        const int last = t->GetPageCount() - 1;
        ASSERT_GE(last, 1) << l.name << ": the section flows over pages";
        // The first paragraph that starts on the last local page, and the section's last one.
        const esTextLine* top = t->GetFirstCell()->GetFirst();
        zRect first;
        while (top && HitTestRowOf(top, false, first) != last) top = top->m_pNext;
        ASSERT_NE(top, nullptr) << l.name;
        zRect end;
        const esTextLine* tail = t->GetLastCell()->GetLast();
        ASSERT_EQ(HitTestRowOf(tail, true, end), last) << l.name;
        ASSERT_LT(first.bottom - t->GetClientRect().top, t->GetPageHeight() / 10) << l.name << ": at the page's top";
        const int x = t->GetClientRect().left + 10;
        const struct
        {
            const char* name;
            int y;
            std::string lands;
        } cases[] = {
            {"the page's first line", (first.top + first.bottom) / 2, TextOf(top)},
            {"the section's last line", (end.top + end.bottom) / 2, "l69"},
            {"below the last line", end.bottom + t->m_wBottomMargin + 100, l.below},
        };
        for (const auto& c : cases)
        {
            esCaret caret;
            t->HitTestCaret(x, c.y, &caret, last, 1);
            ASSERT_NE(caret.Owner(), nullptr) << l.name << ", " << c.name;
            EXPECT_EQ(TextOf(caret.Owner()), c.lands) << l.name << ", " << c.name;
        }
    }
}

// No local page (the pointer off every page, as a drag selection reports it): the nearest line
// of the section's text takes the caret, with or without the end flag.
TEST(PageTableCaret, NoLocalPageTakesTheNearestLine)
{
    Sections d({ES_KIND_WRITING, ES_KIND_WRITING}, {{u"one", u"two"}, {u"three"}});
    esTopTable* t = d.Table(0);
    ASSERT_NE(t, nullptr);
    zRect second;
    ASSERT_EQ(HitTestRowOf(t->GetFirstCell()->GetLast(), true, second), 0);
    const int x = t->GetClientRect().left + 10;
    const struct
    {
        const char* name;
        int y;
        int flag;
        const char* lands;
    } cases[] = {
        {"on the second line", (second.top + second.bottom) / 2, 1, "two"},
        {"far below the text", second.bottom + 100000, 1, "two"},
        {"far above the text", -100000, 0, "one"},
    };
    for (const auto& c : cases)
    {
        esCaret caret;
        EXPECT_EQ(t->HitTestCaret(x, c.y, &caret, -1, c.flag), &caret) << c.name;
        ASSERT_NE(caret.Owner(), nullptr) << c.name;
        EXPECT_EQ(TextOf(caret.Owner()), c.lands) << c.name;
    }
}

// A modified table, or a local page out of range, leaves the given caret as it was; without a
// caret a new one is made for the caller.
TEST(PageTableCaret, AModifiedTableOrAPageOutOfRangeLeavesTheCaret)
{
    Sections d({ES_KIND_WRITING}, {{u"one", u"two"}});
    esTopTable* t = d.Table(0);
    ASSERT_NE(t, nullptr);
    esTextLine* second = t->GetFirstCell()->GetFirst()->m_pNext;
    const RECT text = t->GetClientRect();
    for (int local : {-2, t->GetPageCount()})
    {
        esCaret caret(second, 2, ES_TRIM_NORMAL);
        t->HitTestCaret(text.left + 10, text.top + 10, &caret, local, 1);
        EXPECT_EQ(caret.Owner(), second) << local;
        EXPECT_EQ(caret.Pos(), 2) << local;
    }
    std::unique_ptr<esCaret> made(t->HitTestCaret(text.left + 10, text.top + 10, nullptr, 0, 0));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->Owner(), nullptr);
    EXPECT_EQ(TextOf(made->Owner()), "one");
    t->SetModifiedFlags(0);
    esCaret caret(second, 2, ES_TRIM_NORMAL);
    t->HitTestCaret(text.left + 10, text.top + 10, &caret, 0, 0);
    EXPECT_EQ(caret.Owner(), second) << "a modified table";
    EXPECT_EQ(caret.Pos(), 2) << "a modified table";
}

// Through the page forms: a page past the section has none and finds nothing though cells exist;
// a point left of every cell finds the nearest one and marks the row margin.
TEST(PageTableHit, NoFormFindsNothingAndLeftOfTheCellsIsTheMargin)
{
    Sections d({ES_KIND_TABULAR}, {});
    esTopTable* t = nullptr;
    ASSERT_NO_FATAL_FAILURE(TwoByTwo(d, t));
    ASSERT_TRUE(t->HasPageForms());
    esCell* cell = t->GetCellByCR(0, 1, FALSE);
    ASSERT_NE(cell, nullptr);
    const RECT grid = t->GetCellRect(cell);
    const int y = t->m_nY + (grid.top + grid.bottom) / 2;
    const struct
    {
        const char* name;
        int x;
        int local;
        esCell* finds;
        int zone;
    } cases[] = {
        {"inside the cell", t->m_nX + (grid.left + grid.right) / 2, 0, cell, 0},
        {"left of every cell", t->m_nX + grid.left - 400, 0, cell, 1},
        {"a page past the section", t->m_nX + (grid.left + grid.right) / 2, t->GetPageCount(), nullptr, 0},
        {"no local page", t->m_nX + (grid.left + grid.right) / 2, -1, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        int zone = 0;
        std::unique_ptr<tag_CELLINFO> hit(t->HitTestTable(c.x, y, 20, c.local, zone));
        EXPECT_EQ(hit ? hit->pCell : nullptr, c.finds) << c.name;
        EXPECT_EQ(zone, c.zone) << c.name;
    }
}

// A data table standing in a text page's text: a click in each of its 2 x 2 cells, found through
// the page form's table row, finds that cell with its rectangle around the point.
TEST(PageTableHit, AClickInADataTableOfTheTextFindsItsCell)
{
    Sections d({ES_KIND_WRITING}, {{u"before", u"after"}});
    esTopTable* t = d.Table(0);
    ASSERT_NE(t, nullptr);
    auto* table = new esDataTable();
    table->SetGrid(2, 2);
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        cell->RemoveAllItems();
        auto* p = new esPara();
        linetest::Fill(*p, u"x", 0);
        cell->Append(p);
    }
    auto* anchor = new esTableAnchor();
    anchor->AdoptTable(table);
    static_cast<esPara*>(t->GetFirstCell()->GetFirst())->AddChrObj(anchor, 0, nullptr);
    t->SetModifiedFlags(0);
    d.get_ppl()->RecalcLayoutPages();
    ASSERT_FALSE(t->IsModified());
    esTableRow* row = table->m_pFirstRow;
    ASSERT_NE(row, nullptr) << "the layout placed the table";
    ASSERT_NE(row->m_pColumn, nullptr);
    int ox = 0, oy = 0;
    row->m_pColumn->OffXY(ox, oy, 1);
    const int left = ox + row->m_rcRow.left + row->m_nLeftBorder;
    const int top = oy + row->m_rcRow.top - row->m_nBaseline + row->m_nTopBorder;
    for (WORD r = 0; r < 2; ++r)
        for (WORD c = 0; c < 2; ++c)
        {
            esCell* cell = table->GetCellByCR(c, r, FALSE);
            ASSERT_NE(cell, nullptr);
            const RECT grid = table->GetCellRect(cell);
            const int x = left + (grid.left + grid.right) / 2, y = top + (grid.top + grid.bottom) / 2;
            int zone = 0;
            std::unique_ptr<tag_CELLINFO> hit(t->HitTestTable(x, y, 20, 0, zone));
            ASSERT_NE(hit, nullptr) << c << "," << r;
            EXPECT_EQ(hit->pCell, cell) << c << "," << r;
            EXPECT_TRUE(hit->rc.left < x && x < hit->rc.right && hit->rc.top < y && y < hit->rc.bottom)
                << c << "," << r;
        }
}
