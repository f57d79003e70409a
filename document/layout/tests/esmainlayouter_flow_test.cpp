// Where page cells and text boxes flow: a cell's start page, the pages its end counts, the
// balanced last page of a section in columns, column settings that cannot flow in columns, and
// the text past a text box's end, on the test metrics.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "document/testing/para_breaks.h"
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumninfo.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esmainlayouter.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/testing/equalcolumns_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
const int kRow = layouttest::TestFontMetrics::kAscent + layouttest::TestFontMetrics::kDescent;

// A page of a document measured by the test metrics whose body has one column and a row per
// entry of lines, each cell holding that many one-line paragraphs; laid out once. The document
// owns the table.
struct FlowPage
{
    // Mode -1 keeps the page's own (a writing page flows as a stream, mode 0).
    explicit FlowPage(std::vector<int> lines, esColumnInfo* columns = nullptr, int mode = -1)
    {
        doc.GetStyleSheet()->SetMetrics(&metrics);
        esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
        table = new esTopTable();
        table->SetGrid(1, (WORD)lines.size());
        table->SetTableMode(1);
        esCell* cell = table->GetFirstCell();
        for (int count : lines)
        {
            cell->RemoveAllItems();
            for (int i = 0; i < count; i++)
            {
                auto* para = new esPara();
                linetest::Fill(*para, u"line " + std::u16string(1, (char16_t)(u'a' + i % 26)), 0);
                cell->Append(para);
            }
            cell = cell->m_pNext;
        }
        if (columns) static_cast<esCellEx*>(table->GetFirstCell())->ResetColumnInfo(columns);
        static_cast<esTextPage*>(page)->SetTopTable(table);
        if (mode >= 0) table->SetTableMode(mode);
        doc.GetStyleSheet()->CheckMakeFont0();
        Layout();
    }
    void Layout()
    {
        table->SetModifiedFlags(0);
        table->RecalcLayout(nullptr, 1);
    }
    esCellEx* Cell(int i) const
    {
        esCell* cell = table->GetFirstCell();
        while (cell && i-- > 0) cell = cell->m_pNext;
        return static_cast<esCellEx*>(cell);
    }

    layouttest::TestFontMetrics metrics;
    esDocument doc{nullptr};
    esTopTable* table = nullptr;
};

// Paragraph rows of each laid-out column of the cell, with the column's page.
struct LaidColumn
{
    int page;
    int column;
    std::vector<const esParaRow*> rows;
};
std::vector<LaidColumn> Columns(const esCell* cell)
{
    std::vector<LaidColumn> out;
    for (const esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
    {
        out.push_back({c->GetPgIdx(), c->GetColID(), {}});
        for (const esBaseRow* r = c->GetFirstRow(); r; r = r->m_pNext)
            if (auto* row = dynamic_cast<const esParaRow*>(r)) out.back().rows.push_back(row);
    }
    return out;
}

using columnstest::EqualColumns;
using layouttest::SetBreaks;
} // namespace

// A section starts on the page where the rows above end, unless less than 800 units are left
// above the bottom margin: then it starts at the next page's top margin.
TEST(MainFlowStart, ASectionWithLessThan800UnitsLeftStartsOnTheNextPage)
{
    struct Case
    {
        int room;
        int page;
    };
    const Case cases[] = {{799, 1}, {800, 1}, {801, 0}, {5000, 0}};
    for (const Case& c : cases)
    {
        FlowPage p({1, 1});
        esTopTable* t = p.table;
        t->m_wTopMargin = 300;
        t->m_wBottomMargin = 200;
        const int height = t->GetPageHeight();
        esLayoutInfo info;
        info.m_pStyleSheet = p.doc.GetStyleSheet();
        info.m_nPageHeight = height;
        esMainLayouter flow(&info, nullptr);
        flow.BeginRows(2);
        // The first section ends so that the second starts room above the bottom margin.
        const int start = height - t->m_wBottomMargin - c.room;
        flow.RaiseRows(1, start - t->m_wTopMargin, 0);
        esColumnItem* item = flow.BeginCellFlow(p.Cell(1), nullptr);
        ASSERT_NE(item, nullptr) << c.room;
        EXPECT_EQ(flow.GetCurItem(), item);
        EXPECT_EQ(item->GetPgIdx(), c.page) << c.room;
        EXPECT_EQ(item->top(), t->m_nY + (c.page ? t->m_wTopMargin : start)) << c.room;
        EXPECT_EQ(item->top() + item->height(), t->m_nY + height - t->m_wBottomMargin) << c.room;
        EXPECT_EQ(flow.GetCellPage(), c.page) << c.room;
        EXPECT_EQ(flow.GetCellTop(), c.page ? height : start - t->m_wTopMargin) << c.room;
    }

    // At a page's top a section stays, however little the page holds.
    FlowPage p({1});
    p.table->m_wTopMargin = 300;
    p.table->m_wBottomMargin = 200;
    esLayoutInfo info;
    info.m_nPageHeight = 1200;
    esMainLayouter flow(&info, nullptr);
    flow.BeginRows(1);
    esColumnItem* item = flow.BeginCellFlow(p.Cell(0), nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPgIdx(), 0);
}

// Placing a cell alone gives the place BeginCellFlow gives, with no item open and the last
// cell's items gone; the item opened after it is the one BeginCellFlow makes, once. A cell
// outside a table is not placed, and nothing opens for it.
TEST(MainFlowStart, PlacingACellAloneOpensNoItemUntilAsked)
{
    FlowPage p({2, 3});
    p.table->m_wTopMargin = 300;
    esLayoutInfo info;
    info.m_nPageHeight = p.table->GetPageHeight();
    esMainLayouter flow(&info, nullptr);
    flow.BeginRows(2);
    // The second cell starts on the second page.
    flow.RaiseRows(1, info.m_nPageHeight + 2000, 1);
    esColumnItem* begun = flow.BeginCellFlow(p.Cell(1), nullptr);
    ASSERT_NE(begun, nullptr);
    const RECT want{begun->left(), begun->top(), begun->right(), begun->top() + begun->height()};
    const int top = flow.GetCellTop(), page = flow.GetCellPage();
    ASSERT_EQ(page, 1);

    ASSERT_TRUE(flow.PlaceCellFlow(p.Cell(1), nullptr));
    EXPECT_EQ(flow.GetFirstItem(), nullptr) << "the items of the cell before go";
    EXPECT_EQ(flow.GetCellTop(), top);
    EXPECT_EQ(flow.GetCellPage(), page);
    EXPECT_EQ(flow.GetFlowRect().left, want.left);
    EXPECT_EQ(flow.GetFlowRect().top, want.top);
    esColumnItem* opened = flow.OpenCellFlow();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(flow.GetCurItem(), opened);
    EXPECT_EQ(flow.GetFirstItem(), opened);
    EXPECT_EQ(opened->GetPgIdx(), page);
    EXPECT_EQ(opened->left(), want.left);
    EXPECT_EQ(opened->right(), want.right);
    EXPECT_EQ(opened->top() + opened->height(), want.bottom);
    EXPECT_EQ(flow.OpenCellFlow(), nullptr) << "an open flow is not opened twice";

    esCellEx loose;
    EXPECT_FALSE(flow.PlaceCellFlow(&loose, nullptr));
    EXPECT_EQ(flow.OpenCellFlow(), nullptr);
    EXPECT_EQ(flow.GetFirstItem(), nullptr);
}

// From a cell's first item the flow goes to the next column of the page, beside it at the
// settings' gap and width, and from the page's last column (or on a page break) to the next
// page's first column, between the top and bottom margins.
TEST(MainFlowNext, ColumnsFollowBesideTheFirstAndPagesStartAtTheTopMargin)
{
    FlowPage p({1});
    esTopTable* t = p.table;
    t->m_wTopMargin = 300;
    t->m_wBottomMargin = 200;
    auto* columns = EqualColumns(3, false);
    static_cast<esCellEx*>(t->GetFirstCell())->ResetColumnInfo(columns);
    const int height = t->GetPageHeight();
    esLayoutInfo info;
    info.m_nPageHeight = height;
    esMainLayouter flow(&info, nullptr);
    flow.BeginRows(1);
    esColumnItem* first = flow.BeginCellFlow(p.Cell(0), columns);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(flow.GetColumnInfo(), columns);
    const int width = columns->GetColumnWidth(0) * 40;
    EXPECT_EQ(first->right() - first->left(), width);
    esColumnItem* second = flow.GetNextColumn(first, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetColumnID(), 1);
    EXPECT_EQ(second->GetPgIdx(), 0);
    EXPECT_EQ(second->left(), first->right() + columns->GetColumnOffset(0) * 40);
    EXPECT_EQ(second->right() - second->left(), columns->GetColumnWidth(1) * 40);
    EXPECT_EQ(second->top(), first->top());
    EXPECT_EQ(second->height(), first->height());
    esColumnItem* third = flow.GetNextColumn(second, 0);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetColumnID(), 2);
    esColumnItem* page = flow.GetNextColumn(third, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetColumnID(), 0);
    EXPECT_EQ(page->GetPgIdx(), 1);
    EXPECT_EQ(page->GetIndex(), 3);
    EXPECT_EQ(page->left(), first->left());
    EXPECT_EQ(page->right(), first->right());
    EXPECT_EQ(page->top(), t->m_nY + t->m_wTopMargin);
    EXPECT_EQ(page->top() + page->height(), t->m_nY + height - t->m_wBottomMargin);
    // A page break leaves the page's other columns out.
    esColumnItem* broken = flow.GetNextColumn(page, 1);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetPgIdx(), 2);
    EXPECT_EQ(broken->GetColumnID(), 0);
    EXPECT_EQ(flow.GetNextColumn(first, 1), second) << "an item made before is kept";
}

// The end of a section that reaches less than top + bottom margin + 2000 units into a new page
// leaves that page uncounted: the rows end at the page's top. The end is the rows' heights from
// the section's start in table mode, and the cell's own end plus its row's height otherwise.
TEST(MainFlowExtent, AnEndThatOnlyGrazesANewPageDoesNotCountIt)
{
    struct Case
    {
        int into;
        int pages;
    };
    for (int mode : {0, 1})
        for (const Case& c : {Case{1999, 1}, Case{2000, 2}, Case{0, 1}, Case{5000, 2}})
        {
            FlowPage p({1}, nullptr, mode);
            esTopTable* t = p.table;
            t->m_wTopMargin = 300;
            t->m_wBottomMargin = 200;
            t->m_wCellSpacing = 40;
            const int height = t->GetPageHeight();
            const int end = height + t->m_wTopMargin + t->m_wBottomMargin + c.into;
            // Without columns the cell ends at its margins and spacing.
            const int own = t->m_wTopMargin + t->m_wBottomMargin + t->m_wCellSpacing;
            t->SetRowHeight(0, mode ? end : end - own);
            esLayoutInfo info;
            info.m_pStyleSheet = p.doc.GetStyleSheet();
            info.m_nPageHeight = height;
            esMainLayouter flow(&info, nullptr);
            flow.BeginRows(1);
            ASSERT_NE(flow.BeginCellFlow(p.Cell(0), nullptr), nullptr);
            flow.UpdateFlowExtent(nullptr, nullptr);
            const std::string name = std::to_string(mode) + "/" + std::to_string(c.into);
            EXPECT_EQ(info.m_nPageCount, c.pages) << name;
            EXPECT_EQ(flow.GetRowPage(1), c.pages - 1) << name;
            EXPECT_EQ(flow.GetRowBottom(1), c.pages == 1 ? height : end) << name;
            EXPECT_EQ(flow.GetReachedPages(), c.pages) << name;
            EXPECT_EQ(flow.GetCellLastPage(), c.pages - 1) << name;
        }
}

// A section of three balanced columns over two pages: the first page's columns are full, the
// last page's end within one row of each other; a column break on the last page keeps its
// columns as laid.
TEST(MainFlowBalance, TheLastPageOfThreeColumnsEndsInColumnsOfAboutEqualLength)
{
    // The rows a full column of the page holds.
    int perColumn = 0;
    {
        FlowPage full({200}, EqualColumns(3, false));
        const auto columns = Columns(full.Cell(0));
        ASSERT_GE(columns.size(), 4u);
        perColumn = (int)columns[0].rows.size();
        ASSERT_GT(perColumn, 3);
    }
    for (int last : {8, 9, 11, 12})
    {
        FlowPage p({3 * perColumn + last}, EqualColumns(3, true));
        const auto columns = Columns(p.Cell(0));
        ASSERT_EQ(columns.size(), 6u) << last;
        int lowest = INT_MIN, highest = INT_MAX, rows = 0;
        ASSERT_FALSE(columns[0].rows.empty());
        const int rowHeight = columns[0].rows.front()->m_rcRow.Height();
        ASSERT_GE(rowHeight, kRow);
        for (const LaidColumn& c : columns)
        {
            EXPECT_EQ(c.page, &c - &columns[0] < 3 ? 0 : 1) << last;
            if (c.page == 0)
            {
                EXPECT_EQ((int)c.rows.size(), perColumn) << last;
                continue;
            }
            ASSERT_FALSE(c.rows.empty()) << last;
            rows += (int)c.rows.size();
            lowest = std::max(lowest, (int)c.rows.back()->m_rcRow.bottom);
            highest = std::min(highest, (int)c.rows.back()->m_rcRow.bottom);
        }
        EXPECT_EQ(rows, last);
        EXPECT_LE(lowest - highest, rowHeight) << last << " rows on the last page";
        EXPECT_EQ(p.table->GetPageCount(), 2) << last;
    }

    // A column break on the last page: its columns stand as an unbalanced layout lays them.
    auto broken = [&](bool balance) {
        FlowPage p({3 * perColumn + 9}, EqualColumns(3, balance));
        esTextLine* l = p.Cell(0)->GetFirst();
        for (int i = 0; i < 3 * perColumn + 2; i++) l = l->m_pNext;
        SetBreaks(p.doc.GetStyleSheet(), static_cast<esPara*>(l), 0x2000);
        p.Layout();
        std::vector<int> counts;
        for (const LaidColumn& c : Columns(p.Cell(0))) counts.push_back((int)c.rows.size());
        return counts;
    };
    const std::vector<int> asLaid = broken(false);
    EXPECT_EQ(broken(true), asLaid);
    EXPECT_EQ(asLaid.back(), 7) << "the break heads the last page's second column";
}

// Column settings with no columns, or with a column 0 wide (as a file may hold them), flow as
// one column over the cell's width, page after page.
TEST(MainFlowColumns, SettingsWithoutColumnsOrWithAZeroWidthFlowAsOneColumn)
{
    std::vector<int> plain;
    {
        FlowPage p({80});
        for (const LaidColumn& c : Columns(p.Cell(0))) plain.push_back((int)c.rows.size());
        ASSERT_GE(plain.size(), 2u);
    }
    auto zeroCount = [] {
        esColumnInfo* info = EqualColumns(3, true);
        info->SetCount(0);
        return info;
    };
    auto zeroWidth = [] {
        auto* info = new esColumnInfo();
        const DWORD widths[3] = {100, 0, 100}, gaps[2] = {10, 10};
        info->SetColumnInfo(widths, gaps, 3, 0);
        info->SetModeFlags(0x2);
        return info;
    };
    for (esColumnInfo* info : {zeroCount(), zeroWidth()})
    {
        FlowPage p({80}, info);
        std::vector<int> counts;
        int page = 0;
        const esColumn* first = p.Cell(0)->GetFirstColumn();
        ASSERT_NE(first, nullptr);
        for (const LaidColumn& c : Columns(p.Cell(0)))
        {
            EXPECT_EQ(c.column, 0);
            EXPECT_EQ(c.page, page++);
            counts.push_back((int)c.rows.size());
        }
        EXPECT_EQ(counts, plain);
        for (const esColumn* c = first; c; c = c->m_pNext) EXPECT_EQ(c->m_rcColumn.Width(), first->m_rcColumn.Width());
    }
}

// Past a text box's flow height the text goes into one invisible item that takes all the rest.
TEST(MainFlowBox, TheOverflowOfATextBoxGoesIntoOneEndlessInvisibleItem)
{
    layouttest::TestSheet ts;
    esLayoutInfo info;
    info.m_pStyleSheet = &ts.sheet;
    info.m_nPageHeight = 118800;
    info.m_dwFlags = esLayoutInfo::LAYOUT_SINGLE_FLOW;
    esMainLayouter flow(&info, nullptr);
    esColumnItem* first = flow.BeginBoxFlow(6000, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(flow.GetCurItem(), first);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(first->left(), 0);
    EXPECT_EQ(first->top(), 0);
    EXPECT_EQ(first->right(), 6000);
    EXPECT_EQ(first->height(), 118800);
    esColumnItem* rest = flow.GetNextColumn(first, 0);
    ASSERT_NE(rest, nullptr);
    EXPECT_FALSE(rest->IsVisible());
    EXPECT_EQ(rest->right(), 0x3FFFFFFF);
    EXPECT_EQ(rest->top() + rest->height(), 0x3FFFFFFF);
    EXPECT_EQ(rest->GetIndex(), 1);
    EXPECT_EQ(flow.GetNextColumn(rest, 0), rest) << "its own successor";
    EXPECT_EQ(flow.GetNextColumn(rest, 1), rest);
    EXPECT_EQ(flow.GetNextColumn(first, 1), rest) << "the item after is kept";

    // Without the single-flow mark the flow goes on to a next page of the same height.
    esLayoutInfo paged;
    paged.m_pStyleSheet = &ts.sheet;
    paged.m_nPageHeight = 118800;
    esMainLayouter plain(&paged, nullptr);
    esColumnItem* one = plain.BeginBoxFlow(6000, 0);
    esColumnItem* next = plain.GetNextColumn(one, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsVisible());
    EXPECT_EQ(next->GetPgIdx(), 1);
}

// 200 paragraphs in a text box: the rows past the flow height stand in one invisible column,
// and drawing the box inks nothing below it (build/test-output/layout/textbox-overflow.png).
TEST(MainFlowBox, TwoHundredParagraphsInATextBoxDrawNoRowPastItsEnd)
{
    layouttest::TestSheet ts;
    esTextBox box;
    box.Initialize(RECT{0, 0, 8000, 4000}, &ts.sheet);
    for (int i = 0; i < 200; i++)
    {
        esTextLine* line = i == 0 ? box.GetFirst() : nullptr;
        if (!line)
        {
            line = new esPara();
            static_cast<esPara*>(line)->SetStyleIdx(static_cast<esPara*>(box.GetFirst())->GetStyleIdx());
            box.Append(line);
        }
        linetest::Fill(*line, u"row " + std::u16string(1, (char16_t)(u'a' + i % 26)), 0);
    }
    box.SetModifiedFlags(0);
    box.RecalcLayout(0, 0);
    const esColumn* first = box.GetFirstColumn();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsVisible());
    const esColumn* rest = first->m_pNext;
    ASSERT_NE(rest, nullptr);
    EXPECT_FALSE(rest->IsVisible());
    EXPECT_EQ(rest->m_pNext, nullptr) << "one item takes the whole overflow";
    int shown = 0, hidden = 0, lastBottom = 0;
    for (const esBaseRow* r = first->GetFirstRow(); r; r = r->m_pNext)
    {
        ++shown;
        lastBottom = std::max(lastBottom, (int)r->m_rcRow.bottom);
    }
    for (const esBaseRow* r = rest->GetFirstRow(); r; r = r->m_pNext) ++hidden;
    EXPECT_LE(lastBottom, 118800);
    EXPECT_GT(shown, 50);
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(shown + hidden, 200);

    // The box's foot: the last shown rows, then where the overflow would stand. 20 units a pixel.
    const int top = 118800 - 10000;
    layouttest::LogicalCanvas canvas(400, 1000, 8000, 20000);
    {
        esRender render(&canvas.dc, &ts.sheet);
        render.SetShowFlags(0x40000000 | 0x38000000);
        render.SetModeFlags(ES_MODE_TEXT);
        // The box is drawn at its place: moved up, its foot stands in the picture.
        box.m_nY = -top;
        box.OnDraw(&render, 0);
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/layout");
    canvas.surface.SavePng(testsupport::OutputDir() + "/layout/textbox-overflow.png");
    int inkAbove = 0, inkBelow = 0;
    const int edge = (lastBottom - top) / 20;
    for (int y = 0; y < 1000; y++)
        for (int x = 0; x < 400; x++)
            if (canvas.surface.Pixel(x, y) != 0xFFFFFFFF) (y < edge ? inkAbove : inkBelow)++;
    EXPECT_GT(inkAbove, 0) << "the last shown rows are drawn";
    EXPECT_EQ(inkBelow, 0) << "no row of the overflow is drawn";
}
