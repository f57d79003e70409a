#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/exam/esques.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/layout/estmplmark.h"
#include "document/testing/layout_flow.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/notes_fixture.h"

using seltest::Paras;

namespace
{
esCaret At(const Paras& p, int line, int index)
{
    return esCaret(p.line(line), index, ES_TRIM_NORMAL);
}

// The one item runs from index fromPos of from to index toPos of to.
void ExpectOneItem(esSelector* sel, esTextLine* from, int fromPos, esTextLine* to, int toPos, const char* what)
{
    ASSERT_EQ(sel->GetSelCount(), 1) << what;
    EXPECT_EQ(sel->first()->GetSite1().Owner(), from) << what;
    EXPECT_EQ(sel->first()->GetSite1().Pos(), fromPos) << what;
    EXPECT_EQ(sel->first()->GetSite2().Owner(), to) << what;
    EXPECT_EQ(sel->first()->GetSite2().Pos(), toPos) << what;
}

// A point a table border hit test is given at a zoom, the code it answers and, for a border
// (kind not negative), the border line found: its kind, index and place.
struct BorderCase
{
    const char* what;
    zPoint pt;
    int code;
    int kind;
    int index;
    int x;
    int y;
    int zoom = 100;
};

// Each case through the controller's hit test; cellCheck checks the found border's cell.
template <size_t N, class CellCheck>
void ExpectBorderHits(esTextUI& ui, const BorderCase (&cases)[N], CellCheck cellCheck)
{
    for (const BorderCase& c : cases)
    {
        tag_TABLELINE line{};
        EXPECT_EQ(ui.HitTest(c.pt, &line, 0, c.zoom, 0), c.code) << c.what;
        if (c.kind < 0) continue;
        EXPECT_EQ(line.nKind, c.kind) << c.what;
        EXPECT_EQ(line.nIndex, c.index) << c.what;
        EXPECT_EQ(line.x, c.x) << c.what;
        EXPECT_EQ(line.y, c.y) << c.what;
        cellCheck(line, c.what);
    }
}

// Ctrl held, a press at index from of the first line and a move to index to, not released.
void CtrlDrag(esSelector& sel, const Paras& p, int from, int to)
{
    esCaret press = At(p, 0, from);
    sel.OnBeginSel(press, 8);
    esCaret move = At(p, 0, to);
    sel.OnSel(move, 8);
}

// The one item's start and end as (line, index) pairs.
struct Span
{
    int line1, index1, line2, index2;
};

Span SpanOf(const Paras& p, const esSelItem* item)
{
    auto lineNo = [&p](const esTextLine* l) {
        for (int i = 0; i < 8; ++i)
            if (p.line(i) == l) return i;
        return -1;
    };
    return Span{lineNo(item->GetSite1().Owner()), item->GetSite1().Pos(), lineNo(item->GetSite2().Owner()),
                item->GetSite2().Pos()};
}

void ExpectSpan(const Paras& p, const esSelItem* item, Span want, const char* what)
{
    ASSERT_NE(item, nullptr) << what;
    const Span got = SpanOf(p, item);
    EXPECT_EQ(got.line1, want.line1) << what;
    EXPECT_EQ(got.index1, want.index1) << what;
    EXPECT_EQ(got.line2, want.line2) << what;
    EXPECT_EQ(got.index2, want.index2) << what;
}

int BackupCount(const esSelector& sel)
{
    int n = 0;
    for (esSelItem* item = sel.backup(); item; item = item->next()) ++n;
    return n;
}
} // namespace

// A press, moves and a release make one checked item from the press to the last move; the items
// of the moves before give way to each new stretch.
TEST(SelectorGestures, PressDragReleaseSelectsFromThePressToTheLastMove)
{
    Paras p({u"first line", u"second line"});
    esSelector sel(nullptr);
    esCaret press = At(p, 0, 2);
    sel.OnBeginSel(press, 0);
    EXPECT_EQ(sel.first(), nullptr) << "a plain press selects nothing";
    EXPECT_EQ(sel.anchor().Pos(), 2);
    esCaret move1 = At(p, 0, 6);
    sel.OnSel(move1, 0);
    esCaret move2 = At(p, 1, 3);
    sel.OnSel(move2, 0);
    ASSERT_EQ(sel.GetSelCount(), 1);
    EXPECT_EQ(BackupCount(sel), 1) << "the first stretch waits for repaint";
    EXPECT_TRUE(sel.first()->IsActive()) << "unchecked while the gesture runs";
    EXPECT_EQ(sel.OnEndSel(1, 1), 1) << "a repaint is pending";
    ASSERT_EQ(sel.GetSelCount(), 1);
    ExpectSpan(p, sel.first(), {0, 2, 1, 3}, "the stretch");
    EXPECT_TRUE(sel.first()->IsChecked());
    EXPECT_EQ(sel.caret().Owner(), p.line(1));
    EXPECT_EQ(sel.caret().Pos(), 3);
}

// Press variants: extend selects from the anchor at once, a drag back onto the anchor leaves no
// item with the caret where the last range ended, and a drag backwards puts the caret in front.
TEST(SelectorGestures, ExtendingPressesAndDragsBackOntoTheAnchor)
{
    Paras p({u"first line", u"second line"});
    esSelector sel(nullptr);
    sel.CancelSel(p.at(0, 1));
    esCaret far = At(p, 1, 4);
    sel.OnBeginSel(far, 4);
    ASSERT_EQ(sel.GetSelCount(), 1) << "Shift+press selects without a move";
    ExpectSpan(p, sel.first(), {0, 1, 1, 4}, "extended");
    sel.OnEndSel(1, 0);

    esCaret press = At(p, 0, 5);
    sel.OnBeginSel(press, 0);
    EXPECT_EQ(sel.first(), nullptr) << "a new press drops the old selection";
    esCaret there = At(p, 0, 8);
    sel.OnSel(there, 0);
    esCaret back = At(p, 0, 5);
    sel.OnSel(back, 0);
    EXPECT_EQ(sel.first(), nullptr) << "back on the anchor nothing is selected";
    EXPECT_EQ(sel.caret().Pos(), 8) << "the caret stays where the last range ended";

    esCaret before = At(p, 0, 1);
    sel.OnSel(before, 0);
    ASSERT_EQ(sel.GetSelCount(), 1);
    ExpectSpan(p, sel.first(), {0, 1, 0, 5}, "backwards");
    EXPECT_EQ(sel.caret().Pos(), 1) << "the caret stands at the front";
}

// Ctrl adds ranges: a new range that touches an earlier one merges with it on release, and the
// parts it replaced wait in the backup chain; without merging only the first item stays.
TEST(SelectorGestures, AddedRangesMergeWhenTheyTouch)
{
    Paras p({u"0123456789abcdef"});
    esSelector sel(nullptr);
    sel.Select(p.line(0), 2, 5);
    CtrlDrag(sel, p, 9, 12);
    sel.OnEndSel(1, 1);
    ASSERT_EQ(sel.GetSelCount(), 2) << "apart: two ranges";

    CtrlDrag(sel, p, 4, 10);
    EXPECT_EQ(sel.GetSelCount(), 3) << "merged only on release";
    sel.OnEndSel(1, 1);
    ASSERT_EQ(sel.GetSelCount(), 1);
    ExpectSpan(p, sel.first(), {0, 2, 0, 12}, "merged");
    EXPECT_GE(BackupCount(sel), 2) << "the earlier ranges wait for repaint";

    sel.Select(p.line(0), 1, 2);
    CtrlDrag(sel, p, 6, 8);
    sel.OnEndSel(0, 1);
    ASSERT_EQ(sel.GetSelCount(), 1) << "without merging the first item alone stays";
    ExpectSpan(p, sel.first(), {0, 1, 0, 2}, "the first");
    EXPECT_EQ(BackupCount(sel), 0);
}

// ResetCaret goes to the given caret, or back to the anchor when it has no line; a drop is
// allowed anywhere without a selection and never inside the selected stretch.
TEST(SelectorGestures, CaretResetsAndDropTests)
{
    Paras p({u"first line", u"second line"});
    esSelector sel(nullptr);
    esCaret somewhere = At(p, 1, 2);
    EXPECT_EQ(sel.IsDrappable(somewhere), 1) << "nothing selected";
    sel.Select(p.line(0), 2, 6);
    esCaret inside = At(p, 0, 4);
    EXPECT_EQ(sel.IsDrappable(inside), 0);
    EXPECT_EQ(sel.IsDrappable(somewhere), 1);

    sel.ResetCaret(somewhere);
    EXPECT_EQ(sel.caret().Owner(), p.line(1));
    esCaret none;
    none.Preset(nullptr, 0, ES_TRIM_NORMAL);
    sel.ResetCaret(none);
    EXPECT_EQ(sel.caret(), sel.anchor()) << "back to the anchor";
    EXPECT_EQ(sel.GetSelCount(), 1) << "the selection stays";
}

namespace
{
// A body of one text page whose page table's one cell holds paragraphs laid out by the driver
// (four words to a row, letters 500 wide, spaces 250, rows 1500 high) into one 10000 x 5000
// column per page, and a controller bound to it.
struct Body
{
    explicit Body(const std::vector<std::u16string>& texts) : list(nullptr), f(texts)
    {
        f.Layout(10000, 5000, 1);
        f.Run();
        page = new esTextPage();
        table = new esTopTable();
        table->SetGrid(1, 1);
        esCell* cell = table->GetFirstCell();
        cell->RemoveAllItems();
        f.box.DetachLines(f.paras.front(), f.paras.back());
        for (esPara* para : f.paras) cell->Append(para);
        page->SetTopTable(table);
        // A stream body: its flow is not cut at a page height.
        page->SetTableMode(0);
        // The driver's flow runs over two pages.
        page->SetPageCount(2);
        table->SetPageCount(2);
        list.Add(page);
        ui = std::make_unique<esTextUI>(&f.sheet.sheet);
        ui->SetTextUI(table);
        Settle();
    }
    ~Body() { ui->SetTextUI(nullptr); }
    Z_NO_COPY(Body);

    // As after a layout pass: nothing pending.
    void Settle()
    {
        list.EraseModifyFlags(0);
        for (esPara* p : f.paras) p->EraseModifyFlags(1);
        ui->EraseModifyFlags(0);
    }
    esPara* para(int i) const { return f.paras[(size_t)i]; }
    const esCaret& caret() const { return ui->caret(); }

    // Declared first: the list owns the paragraphs, whose rows the flow's columns list, so it
    // goes last.
    esPageList list;
    layouttest::FlowFixture f;
    // Owned by the list.
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    std::unique_ptr<esTextUI> ui;
};
} // namespace

// The caret at a point: on the page's rows nearest the point; a page after the body's pages puts
// it at the body's end and answers 0.
TEST(ControllerPointer, CaretsComeFromTheRowsOfThePage)
{
    Body b({layouttest::Words(8), layouttest::Words(8), layouttest::Words(8)});
    struct Case
    {
        const char* what;
        zPoint pt;
        int page;
        int result;
        int para;
        int index;
    };
    const Case cases[] = {
        {"first row", zPoint(1100, 700), 0, 1, 0, 2},
        {"second row", zPoint(600, 2200), 0, 1, 0, 21},
        {"second paragraph, past a space", zPoint(2600, 3700), 0, 1, 1, 6},
        {"the next page", zPoint(1100, 700), 1, 1, 1, 22},
        {"right of the text", zPoint(30000, 700), 0, 1, 0, 20},
        {"after the body's pages", zPoint(1100, 700), 9, 0, 2, 40},
    };
    for (const Case& c : cases)
    {
        esCaret caret;
        EXPECT_EQ(b.ui->MakeCaretByPoint(caret, c.pt, c.page), c.result) << c.what;
        EXPECT_EQ(caret.Owner(), b.para(c.para)) << c.what;
        EXPECT_EQ(caret.Pos(), c.index) << c.what;
    }
}

// Paging onto a page the body runs over puts the caret at the point on that page's rows; the
// same page again changes nothing.
TEST(ControllerPointer, PagingLandsOnThePointOfAPageInsideTheBody)
{
    Body b({layouttest::Words(8), layouttest::Words(8), layouttest::Words(8)});
    b.ui->CancelSel(ePos(b.para(0), 0, ES_TRIM_NORMAL));
    b.Settle();
    EXPECT_EQ(b.ui->PageDownUp(1, zPoint(1100, 700), 0), 1);
    EXPECT_EQ(b.caret().Owner(), b.para(1));
    EXPECT_EQ(b.caret().Pos(), 22);
    b.Settle();
    EXPECT_EQ(b.ui->PageDownUp(1, zPoint(1100, 700), 0), 0) << "already there";
    EXPECT_EQ(b.ui->PageDownUp(0, zPoint(1100, 700), 0), 1);
    EXPECT_EQ(b.caret().Owner(), b.para(0));
    EXPECT_EQ(b.caret().Pos(), 2);
}

// Clicks and the press-drag-release gesture through the controller: a press inside the
// selection answers 2 and changes nothing, a double click places the caret, and nothing at all
// happens while the owner's layout is pending.
TEST(ControllerPointer, ClicksAndDragsSelectThroughTheSelector)
{
    Body b({layouttest::Words(8), layouttest::Words(8)});
    EXPECT_EQ(b.ui->OnSetCaretByPoint(zPoint(1100, 700), 0, 0), 1);
    EXPECT_EQ(b.caret().Pos(), 2);
    EXPECT_EQ(b.ui->OnSetCaretByPoint(zPoint(3100, 700), 0, 4), 1) << "Shift extends";
    ASSERT_EQ(b.ui->GetSelCount(), 1);
    EXPECT_EQ(b.ui->GetSelector()->first()->GetSite1().Pos(), 2);
    EXPECT_EQ(b.ui->GetSelector()->first()->GetSite2().Pos(), 7);

    EXPECT_EQ(b.ui->OnSelectByPoint(zPoint(600, 700), ES_WM_LBUTTONDOWN, 0, 0), 1);
    EXPECT_EQ(b.ui->GetSelCount(), 0);
    EXPECT_EQ(b.ui->OnSelectByPoint(zPoint(2100, 700), ES_WM_MOUSEMOVE, 0, 0), 1);
    EXPECT_EQ(b.ui->OnSelectByPoint(zPoint(3600, 700), ES_WM_MOUSEMOVE, 0, 0), 1);
    EXPECT_EQ(b.ui->OnSelectByPoint(zPoint(3600, 700), ES_WM_LBUTTONUP, 0, 0), 0);
    ASSERT_EQ(b.ui->GetSelCount(), 1);
    const esSelItem* item = b.ui->GetSelector()->first();
    EXPECT_EQ(item->GetSite1().Pos(), 1);
    EXPECT_EQ(item->GetSite2().Pos(), 8);
    EXPECT_TRUE(item->IsChecked());

    EXPECT_EQ(b.ui->OnSelectByPoint(zPoint(1600, 700), ES_WM_LBUTTONDOWN, 0, 0), 2) << "on the selection";
    EXPECT_EQ(b.ui->GetSelector()->first(), item) << "nothing changed";
    EXPECT_EQ(b.ui->OnSelectByPoint(zPoint(1600, 700), 0x207, 0, 0), 1) << "another message";
    EXPECT_EQ(b.ui->GetSelector()->first(), item);

    EXPECT_EQ(b.ui->OnSelectByPoint(zPoint(1600, 700), ES_WM_LBUTTONDBLCLK, 0, 0), 1);
    EXPECT_EQ(b.ui->GetSelCount(), 0) << "the repeated press places the caret";
    EXPECT_EQ(b.caret().Pos(), 3);

    b.list.SetModifiedFlags(0);
    EXPECT_EQ(b.ui->OnSetCaretByPoint(zPoint(600, 700), 0, 0), 0);
    EXPECT_EQ(b.ui->OnSelectByPoint(zPoint(600, 700), ES_WM_LBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(b.ui->OnDragDrop(1, zPoint(600, 700), 0, 0), 0);
    EXPECT_EQ(b.caret().Pos(), 3) << "nothing moved while the layout is pending";
}

// A dragged selection may land outside itself (the caret goes there), not inside (the caret
// goes back to the anchor); a call that is not a drop answers 0.
TEST(ControllerPointer, DropsLandOutsideTheSelectionOnly)
{
    Body b({layouttest::Words(8), layouttest::Words(8)});
    b.ui->OnSetCaretByPoint(zPoint(600, 700), 0, 0);
    b.ui->OnSetCaretByPoint(zPoint(3600, 700), 0, 4);
    ASSERT_EQ(b.ui->GetSelCount(), 1);
    EXPECT_EQ(b.ui->OnDragDrop(0, zPoint(1100, 3700), 0, 0), 0);
    EXPECT_EQ(b.ui->OnDragDrop(1, zPoint(1100, 3700), 0, 0), 1);
    EXPECT_EQ(b.caret().Owner(), b.para(1));
    EXPECT_EQ(b.caret().Pos(), 2);
    EXPECT_EQ(b.ui->OnDragDrop(1, zPoint(1600, 700), 0, 0), 0) << "inside the selection";
    EXPECT_EQ(b.caret().Owner(), b.para(0));
    EXPECT_EQ(b.caret().Pos(), b.ui->GetSelector()->anchor().Pos());
}

// The pointer over the selection may drag it (9); anything while the layout is pending, and a
// zoom of 0, answer 0.
TEST(ControllerPointer, HitTestsOverTheSelectionAndWhilePending)
{
    Body b({layouttest::Words(8)});
    b.ui->OnSetCaretByPoint(zPoint(600, 700), 0, 0);
    b.ui->OnSetCaretByPoint(zPoint(3600, 700), 0, 4);
    b.Settle();
    EXPECT_EQ(b.ui->HitTest(zPoint(1600, 700), nullptr, 0, 100, 0), ES_HIT_SELECTION);
    EXPECT_EQ(b.ui->HitTest(zPoint(6600, 700), nullptr, 0, 100, 0), ES_HIT_NONE) << "beside it";
    EXPECT_EQ(b.ui->HitTest(zPoint(1600, 700), nullptr, 0, 0, 0), ES_HIT_NONE) << "zoom 0";
    EXPECT_EQ(b.ui->HitTest(zPoint(1600, 700), nullptr, 0, -5, 0), ES_HIT_NONE) << "negative zoom";
    b.ui->SetModifiedFlags(0);
    EXPECT_EQ(b.ui->HitTest(zPoint(1600, 700), nullptr, 0, 100, 0), ES_HIT_NONE) << "pending";
    EXPECT_EQ(b.ui->GetTextObj(0, zPoint(1600, 700)), nullptr);
}

namespace
{
// A body page table of 3 x 3 cells laid out on a grid of 5000 x 3000 cells at (1000, 1000): in
// owner coordinates the columns start at 1000, 6000, 11000 and 16000, the rows at 1000, 4000,
// 7000 and 10000.
struct Grid
{
    Grid() : list(nullptr)
    {
        page = new esTextPage();
        table = new esTopTable();
        table->SetGrid(3, 3);
        table->m_colPos = {0, 5000, 10000, 15000};
        table->m_rowPos = {0, 3000, 6000, 9000};
        table->m_nX = 1000;
        table->m_nY = 1000;
        page->SetTopTable(table);
        // A stream body: its hit area is not cut at a page height.
        page->SetTableMode(0);
        list.Add(page);
        ui.SetTextUI(table);
        list.EraseModifyFlags(0);
        ui.EraseModifyFlags(0);
    }
    ~Grid() { ui.SetTextUI(nullptr); }
    esCell* cell(int col, int row) const { return table->GetCellByCR(col, row, FALSE); }

    layouttest::TestSheet sheet;
    esPageList list;
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    esTextUI ui{&sheet.sheet};
};
} // namespace

// Borders of a page table: the tolerance is 300 below zoom 100 and 30000 / zoom from there; the
// top border reaches twice as far; the corner zone (10 x 8 screen units) wins over the left
// border; the table's outer borders are never offered; left of the grid beside a row is the row
// margin, which remembers its cell.
TEST(ControllerPointer, TableBordersCornersAndRowMargins)
{
    Grid g;
    const BorderCase cases[] = {
        {"inner vertical border, zoom 50", zPoint(6000 - 299, 5000), 1, 0, 1, 6000, 4000, 50},
        {"just outside the tolerance at zoom 50", zPoint(6000 - 301, 5000), 0, -1, 0, 0, 0, 50},
        {"the right side of the border", zPoint(6000 + 299, 5000), 1, 0, 1, 6000, 4000, 50},
        {"zoom 99 keeps 300", zPoint(6000 - 299, 5000), 1, 0, 1, 6000, 4000, 99},
        {"zoom 200: 150", zPoint(6000 - 149, 5000), 1, 0, 1, 6000, 4000, 200},
        {"zoom 200 beyond 150", zPoint(6000 - 151, 5000), 0, -1, 0, 0, 0, 200},
        {"below a top border, twice the tolerance", zPoint(13500, 4000 + 599), 2, 1, 1, 11000, 4000, 50},
        {"above it: the upper cell's bottom, single tolerance", zPoint(13500, 4000 - 301), 0, -1, 0, 0, 0, 50},
        {"above it within the tolerance", zPoint(13500, 4000 - 299), 2, 1, 1, 11000, 4000, 50},
        {"outer left border", zPoint(1000 + 100, 5000), 0, -1, 0, 0, 0, 50},
        {"outer right border", zPoint(16000 - 100, 5000), 0, -1, 0, 0, 0, 50},
        {"outer top border", zPoint(13500, 1000 + 100), 0, -1, 0, 0, 0, 50},
        {"outer bottom border without a cote line", zPoint(13500, 10000 - 100), 0, -1, 0, 0, 0, 50},
        {"inside a cell", zPoint(13500, 5500), 0, -1, 0, 0, 0, 50},
    };
    ExpectBorderHits(g.ui, cases, [](const tag_TABLELINE& line, const char* what)
                     { EXPECT_NE(line.pCell, nullptr) << what; });

    // The corner zone at zoom 50 is 2000 x 1600 from the cell's lower left, also on its left border.
    tag_TABLELINE line{};
    EXPECT_EQ(g.ui.HitTest(zPoint(6000 + 100, 7000 - 100), &line, 0, 50, 0), ES_HIT_CELL_CORNER);
    EXPECT_EQ(line.pCell, g.cell(1, 1));
    EXPECT_EQ(line.rcCell.left, 6000);
    EXPECT_EQ(line.rcCell.bottom, 7000);
    EXPECT_EQ(g.ui.HitTest(zPoint(6000 + 2100, 7000 - 100), &line, 0, 50, 0), ES_HIT_ROW_BORDER)
        << "beyond the corner the bottom border";

    esCell::m_pActiveCell = nullptr;
    EXPECT_EQ(g.ui.HitTest(zPoint(0, 5000), &line, 0, 50, 0), ES_HIT_ROW_MARGIN);
    EXPECT_EQ(esCell::m_pActiveCell, g.cell(0, 1));
    EXPECT_EQ(g.ui.HitTest(zPoint(0, 12000), &line, 0, 50, 0), ES_HIT_NONE) << "below the rows";
    EXPECT_EQ(g.ui.HitTest(zPoint(6000, 5000), &line, 3, 50, 0), ES_HIT_NONE) << "a page the table is not on";
    g.ui.SetModifiedFlags(0);
    EXPECT_EQ(g.ui.HitTest(zPoint(6000, 5000), &line, 0, 50, 0), ES_HIT_NONE) << "pending";
}

// The page table's bottom border is its outer border on the last text page, and a border to
// drag while a page follows whose section gives the page a cote line.
TEST(ControllerPointer, TheBottomBorderIsOfferedWhenThePageHasACoteLine)
{
    Grid g;
    const zPoint nearBottom(13500, 10000 - 100);
    EXPECT_EQ(g.ui.HitTest(nearBottom, nullptr, 0, 50, 0), ES_HIT_NONE) << "no page follows";
    g.list.Add(new esTextPage());
    ASSERT_EQ(g.page->GetCoteLineType(), 0);
    g.list.EraseModifyFlags(0);
    g.ui.EraseModifyFlags(0);
    tag_TABLELINE line{};
    EXPECT_EQ(g.ui.HitTest(nearBottom, &line, 0, 50, 0), ES_HIT_ROW_BORDER);
    EXPECT_EQ(line.nKind, 1);
    EXPECT_EQ(line.nIndex, 3);
    EXPECT_EQ(line.x, 11000);
    EXPECT_EQ(line.y, 10000);
    EXPECT_EQ(line.pCell, g.cell(2, 2));
    EXPECT_EQ(g.ui.HitTest(zPoint(1000 + 100, 5000), nullptr, 0, 50, 0), ES_HIT_NONE) << "the left border stays outer";
}

// The remembered row-margin cell never outlives its cell.
TEST(ControllerPointer, TheActiveCellIsForgottenWithItsCell)
{
    {
        Grid g;
        EXPECT_EQ(g.ui.HitTest(zPoint(0, 5000), nullptr, 0, 50, 0), ES_HIT_ROW_MARGIN);
        EXPECT_NE(esCell::m_pActiveCell, nullptr);
    }
    EXPECT_EQ(esCell::m_pActiveCell, nullptr);
}

// A data table's handles from its layout rows (edges included): the move handle is the 13-unit
// square ending at the table's top-left corner (4 while the table is locked), the size handle the 7-unit square
// starting at its bottom-right corner, both only on the rows' page.
TEST(ControllerPointer, DataTableHandlesSitAtTheCorners)
{
    esDataTable table;
    const RECT columnRect{0, 0, 20000, 20000};
    esMainColumn column(&columnRect, 0, 0, 0);
    esTableRow row(&table, 0, 0);
    row.m_rcRow = zRect(1000, 2000, 9000, 6000);
    row.SetBorder(100, 200, 300, 400);
    row.m_pColumn = &column;
    table.m_pFirstRow = table.m_pLastRow = &row;
    // The table's own corners: (1100, 2200) and (8700, 5600).
    struct Case
    {
        const char* what;
        zPoint pt;
        int page;
        int code;
    };
    const Case cases[] = {
        {"inside the move handle", zPoint(1100 - 50, 2200 - 120), 0, 3},
        {"its far corner", zPoint(1100 - 130, 2200 - 130), 0, 3},
        {"beyond it", zPoint(1100 - 131, 2200 - 50), 0, 0},
        {"the table's corner itself", zPoint(1100, 2200), 0, 3},
        {"inside the size handle", zPoint(8700 + 10, 5600 + 60), 0, 5},
        {"its far corner", zPoint(8700 + 70, 5600 + 70), 0, 5},
        {"beyond it", zPoint(8700 + 71, 5600 + 10), 0, 0},
        {"another page", zPoint(1100 - 50, 2200 - 50), 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(table.HitTestHandel(c.pt, c.page, 10), c.code) << c.what;
    table.m_dwFlags |= 0x800;
    EXPECT_EQ(table.HitTestHandel(zPoint(1100 - 50, 2200 - 50), 0, 10), 4) << "locked";
    EXPECT_EQ(table.HitTestHandel(zPoint(8700 + 10, 5600 + 10), 0, 10), 5);

    RECT rc{};
    EXPECT_EQ(table.GetTableRect(zPoint(5000, 4000), 0, &rc), 1);
    EXPECT_EQ(rc.left, 1100);
    EXPECT_EQ(rc.top, 2200);
    EXPECT_EQ(rc.right, 8700);
    EXPECT_EQ(rc.bottom, 5600);
    EXPECT_EQ(table.GetTableRect(zPoint(500, 4000), 0, &rc), 0);
    table.m_pFirstRow = table.m_pLastRow = nullptr;
    row.m_pColumn = nullptr;
}

// Whole units: a word, the paragraph or a question part on a triple click, and the
// single-line queries.
TEST(ControllerPointer, WordsParagraphsAndQuestionParts)
{
    esQues q;
    Body b({layouttest::Words(8), layouttest::Words(8), layouttest::Words(8)});
    esSelector* sel = b.ui->GetSelector();

    b.ui->CancelSel(ePos(b.para(0), 6, ES_TRIM_NORMAL));
    EXPECT_EQ(b.ui->IsSingleLineMode(0), b.para(0)) << "the caret's line";
    EXPECT_EQ(b.ui->SelectWord(1), 1) << "in body text the word, not the paragraph";
    ASSERT_EQ(sel->GetSelCount(), 1);
    EXPECT_EQ(sel->first()->GetSite1().Pos(), 5);
    EXPECT_EQ(sel->first()->GetSite2().Pos(), 9);
    EXPECT_EQ(b.ui->SelectWord(0), 0) << "not with a selection";
    EXPECT_EQ(b.ui->IsSingleLineMode(1), b.para(0)) << "one range in one line";

    b.ui->OnThreeClick();
    ASSERT_NO_FATAL_FAILURE(
        ExpectOneItem(sel, b.para(0), 0, b.para(0), 40, "an ordinary paragraph: that paragraph alone"));
    EXPECT_EQ(b.ui->IsSingleLineMode(1), b.para(0)) << "one line";
    b.ui->CancelSel(ePos(b.para(1), 3, ES_TRIM_NORMAL));
    b.ui->OnThreeClick();
    ASSERT_EQ(sel->GetSelCount(), 1);
    EXPECT_EQ(sel->first()->GetSite1().Owner(), b.para(1)) << "the caret's paragraph";
    EXPECT_EQ(sel->first()->GetSite2().Owner(), b.para(1));

    b.para(1)->BindQues(&q);
    b.para(2)->BindQues(&q);
    b.ui->CancelSel(ePos(b.para(2), 3, ES_TRIM_NORMAL));
    b.ui->OnThreeClick();
    ASSERT_NO_FATAL_FAILURE(ExpectOneItem(sel, b.para(1), 0, b.para(2), 40, "a question paragraph: its question part"));
}

// All pictures of a kind: with none in the text the selection is left empty and the answer 0.
TEST(ControllerPointer, SelectingAllPicturesOfAMissingKindLeavesNothingSelected)
{
    Body b({layouttest::Words(2), layouttest::Words(2)});
    b.ui->SelAll(0);
    ASSERT_EQ(b.ui->GetSelCount(), 1);
    EXPECT_EQ(b.ui->SelectAllImage(64), 0);
    EXPECT_EQ(b.ui->GetSelCount(), 0);
    std::vector<esTextLine*> lines;
    EXPECT_EQ(b.ui->EnumTextLines(0, [&lines](esTextLine* l) {
        lines.push_back(l);
        return 0;
    }),
              0);
    EXPECT_EQ(lines.size(), 2u) << "every paragraph of the body";
    EXPECT_EQ(b.ui->EnumTextLines(0, [](esTextLine*) { return 1; }), 1) << "a stop answers 1";
}

// The single line in single-line mode, by selection state: the caret's line, one range inside one
// line, nothing for a range over two lines; paragraphs only when asked.
TEST(ControllerPointer, SingleLineModeCases)
{
    Paras p({u"first", u"second"});
    p.line(1)->SetType(3);
    esTextUI ui(nullptr);
    ui.SetTextUI(&p.box);
    struct Case
    {
        const char* what;
        int line1, from, line2, to;
        int paraOnly;
        int want;
    };
    const Case cases[] = {
        {"caret only", 0, 2, 0, 2, 0, 0},
        {"caret on a formula line, paragraphs only", 1, 2, 1, 2, 1, -1},
        {"caret on a formula line", 1, 2, 1, 2, 0, 1},
        {"one range in one paragraph", 0, 1, 0, 3, 1, 0},
        {"one range over two lines", 0, 1, 1, 3, 0, -1},
    };
    for (const Case& c : cases)
    {
        esSelector* sel = ui.GetSelector();
        if (c.line1 == c.line2 && c.from == c.to) sel->CancelSel(p.at(c.line1, c.from));
        else sel->Select(p.at(c.line1, c.from), p.at(c.line2, c.to), 0);
        esTextLine* want = c.want < 0 ? nullptr : p.line(c.want);
        EXPECT_EQ(ui.IsSingleLineMode(c.paraOnly), want) << c.what;
    }
    ui.SetTextUI(nullptr);
}

// A data table in the body text, 2 x 2 cells of 4000 x 1500, laid out as one row at (1000, 1000)
// of the first page: its borders come from its own cells, the top border of its first row
// selects columns (7), its outer borders are offered unless it takes its column's width.
TEST(ControllerPointer, DataTableBordersInTheText)
{
    // Declared first: the paragraph owns the anchor that names the table.
    esDataTable inner;
    Body b({layouttest::Words(8), layouttest::Words(8)});
    b.table->m_colPos = {0, 10000};
    b.table->m_rowPos = {0, 5000};
    inner.SetGrid(2, 2);
    inner.m_colPos = {0, 4000, 8000};
    inner.m_rowPos = {0, 1500, 3000};
    esTableAnchor* anchor = new esTableAnchor();
    anchor->SetTable(&inner);
    b.para(0)->AppendChrObj(anchor);
    esTableRow row(&inner, 0, 0);
    row.m_rcRow = zRect(1000, 1000, 9000, 4000);
    row.m_pColumn = b.f.flow->GetFirstItem()->GetColumn();
    inner.m_pFirstRow = inner.m_pLastRow = &row;
    b.Settle();

    const BorderCase cases[] = {
        {"top of the first row: column select", zPoint(3000, 1100), 7, 1, 0, 1000, 1000},
        {"top of the second row", zPoint(3000, 2600), 2, 1, 1, 1000, 2500},
        {"its outer left border", zPoint(1100, 3000), 1, 0, 0, 1000, 2500},
        {"its outer right border", zPoint(8900, 3000), 1, 0, 2, 9000, 2500},
        {"its outer bottom border", zPoint(3000, 3900), 2, 1, 2, 1000, 4000},
        {"inside a cell", zPoint(3000, 1900), 0, -1, 0, 0, 0},
    };
    ExpectBorderHits(*b.ui, cases, [&](const tag_TABLELINE& line, const char* what)
                     { EXPECT_EQ(line.pCell->GetParent(), &inner) << what; });
    inner.m_dwFlags |= 0x20000;
    EXPECT_EQ(b.ui->HitTest(zPoint(1100, 3000), nullptr, 0, 100, 0), ES_HIT_NONE) << "auto width: no left";
    EXPECT_EQ(b.ui->HitTest(zPoint(8900, 3000), nullptr, 0, 100, 0), ES_HIT_NONE) << "auto width: no right";
    inner.m_pFirstRow = inner.m_pLastRow = nullptr;
}

// Select-all and double clicks by place: a text box selects its text, a double click in one of
// its paragraphs the whole paragraph (with whole) or the word; with the caret in a data table
// both take the table as one object, its anchor character.
TEST(ControllerPointer, SelectAllAndWholeParagraphsInATextBox)
{
    esDataTable inner;
    Paras p({u"one two", u"three"});
    inner.SetGrid(2, 1);
    seltest::FillCells(inner, u"cell");
    esTableAnchor* anchor = new esTableAnchor();
    anchor->SetTable(&inner);
    static_cast<esPara*>(p.line(1))->AppendChrObj(anchor);
    esTextUI ui(nullptr);
    ASSERT_EQ(ui.SetTextUI(&p.box), 1);
    esSelector* sel = ui.GetSelector();

    EXPECT_EQ(ui.SelAll(0), 1);
    ASSERT_EQ(sel->GetSelCount(), 1);
    EXPECT_EQ(sel->first()->GetSite1().Owner(), p.line(0));
    EXPECT_EQ(sel->first()->GetSite1().Pos(), 0);
    EXPECT_EQ(sel->first()->GetSite2().Owner(), p.line(1));
    EXPECT_EQ(sel->first()->GetSite2().Pos(), 6);

    ui.CancelSel(p.at(0, 5));
    EXPECT_EQ(ui.SelectWord(1), 1) << "the whole paragraph";
    EXPECT_EQ(sel->first()->GetSite1().Pos(), 0);
    EXPECT_EQ(sel->first()->GetSite2().Pos(), 7);
    ui.CancelSel(p.at(0, 5));
    EXPECT_EQ(ui.SelectWord(0), 1) << "the word";
    EXPECT_EQ(sel->first()->GetSite1().Pos(), 4);
    EXPECT_EQ(sel->first()->GetSite2().Pos(), 7);

    ui.CancelSel(ePos(inner.GetFirstCell()->GetFirst(), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(ui.SelectWord(1), 1) << "the table as one object";
    ASSERT_EQ(sel->GetSelCount(), 1);
    EXPECT_EQ(sel->first()->GetSite1().Owner(), p.line(1));
    EXPECT_EQ(sel->first()->GetSite1().Pos(), 5);
    EXPECT_EQ(sel->first()->GetSite2().Pos(), 6);
    ui.CancelSel(ePos(inner.GetFirstCell()->GetFirst(), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(ui.SelAll(0), 1);
    EXPECT_EQ(sel->first()->GetSite1().Pos(), 5);
    EXPECT_EQ(sel->first()->GetSite2().Pos(), 6);

    std::vector<esTextLine*> lines;
    ui.CancelSel(ePos(inner.GetFirstCell()->GetFirst(), 1, ES_TRIM_NORMAL));
    ui.EnumTextLines(0, [&lines](esTextLine* l) {
        lines.push_back(l);
        return 0;
    });
    EXPECT_EQ(lines.size(), 2u) << "inside a table only its cells";
    ui.SetTextUI(nullptr);
}

// A frame table and a text box are owners of their own: the controller binds to the first line
// of their text, and a click places the caret on their laid-out rows, in the frame's own
// coordinates or clamped into the box's text area; select-all takes all their text. A modified
// owner places nothing, and an owner destroyed first lets its controller go.
TEST(ControllerPointer, FrameTablesAndTextBoxesPlaceTheCaretOnTheirRows)
{
    layouttest::TestSheet sheet;
    esTextUI ui(&sheet.sheet);
    struct Case
    {
        const char* what;
        zPoint pt;
        int line;
        int index;
    };
    {
        esFrameTable frame;
        EXPECT_EQ(frame.type(), ES_UI_FRAMETABLE);
        frame.Initialize(&sheet.sheet, 10000, 1000);
        frame.m_nX = 3000;
        frame.m_nY = 2000;
        esCell* cell = frame.GetCell();
        const std::u16string first = layouttest::Words(8), second = u"efgh";
        cell->GetFirst()->InsertString(first.data(), (int)first.size(), 0, -1);
        esPara* next = new esPara();
        next->InsertString(second.data(), (int)second.size(), 0, -1);
        cell->Append(next);
        frame.SetModifiedFlags(0);
        frame.RecalcLayout();
        ASSERT_EQ(frame.IsModified(), 0);
        ASSERT_EQ(ui.SetTextUI(&frame), 1);
        EXPECT_EQ(frame.GetUI(), &ui);
        EXPECT_EQ(ui.CheckUIType(0x1F), 2u);
        EXPECT_EQ(ui.caret().Owner(), cell->GetFirst());
        ui.EraseModifyFlags(0);

        // Letters of 500; the rows stand in the cell's column, inside the table's cell margins.
        ASSERT_NE(next->GetFirstRow(), nullptr);
        const int mx = 3000 + frame.m_wLeftMargin, my = 2000 + frame.m_wTopMargin;
        const int secondTop = static_cast<esPara*>(cell->GetFirst())->GetFirstRow()->m_pNextRow->m_rcRow.top;
        const int nextTop = next->GetFirstRow()->m_rcRow.top;
        ASSERT_GT(nextTop, secondTop);
        // Left of the column the second row gives its first letter.
        esCaret rowStart;
        ASSERT_EQ(ui.MakeCaretByPoint(rowStart, zPoint(mx - 200, my + secondTop + 100), 0), 1);
        ASSERT_GT(rowStart.Pos(), 10);
        const Case cases[] = {
            {"first row", zPoint(mx + 1100, my + 100), 0, 2},
            {"second row", zPoint(mx + 600, my + secondTop + 100), 0, rowStart.Pos() + 1},
            {"second paragraph", zPoint(mx + 1100, my + nextTop + 100), 1, 2},
            {"left of the frame", zPoint(0, my + 100), 0, 0},
        };
        for (const Case& c : cases)
        {
            esCaret caret;
            EXPECT_EQ(ui.MakeCaretByPoint(caret, c.pt, 0), 1) << c.what;
            EXPECT_EQ(caret.Owner(), c.line == 0 ? cell->GetFirst() : next) << c.what;
            EXPECT_EQ(caret.Pos(), c.index) << c.what;
        }
        EXPECT_EQ(ui.OnSetCaretByPoint(zPoint(mx + 1100, my + nextTop + 100), 0, 0), 1);
        EXPECT_EQ(ui.caret().Owner(), next);
        EXPECT_EQ(ui.caret().Pos(), 2);

        EXPECT_EQ(ui.SelAll(0), 1);
        const esSelItem* all = ui.GetSelector()->first();
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->GetSite1().Owner(), cell->GetFirst());
        EXPECT_EQ(all->GetSite1().Pos(), 0);
        EXPECT_EQ(all->GetSite2().Owner(), next);
        EXPECT_EQ(all->GetSite2().Pos(), 4);

        frame.SetModifiedFlags(0);
        EXPECT_EQ(ui.IsModified(), 1) << "the controller hears of the frame's change";
        esCaret stale;
        EXPECT_EQ(ui.MakeCaretByPoint(stale, zPoint(3000 + 1100, 2000 + 500), 0), 1);
        EXPECT_EQ(stale.Owner(), nullptr) << "a frame waiting for layout places nothing";
    }
    EXPECT_EQ(ui.IsValid(), 0) << "the destroyed frame let its controller go";

    layouttest::FlowFixture f({layouttest::Words(8), u"efgh"});
    f.Layout(10000, 5000, 1);
    f.Run();
    {
        esTextBox box;
        f.box.DetachLines(f.paras.front(), f.paras.back());
        for (esPara* para : f.paras) box.Append(para);
        box.m_nX = 2000;
        box.m_nY = 1000;
        box.m_nWidth = 10000;
        box.m_nHeight = 3000;
        ASSERT_EQ(ui.SetTextUI(&box), 1);
        EXPECT_EQ(box.GetUI(), &ui);
        EXPECT_EQ(ui.CheckUIType(0x1F), 4u);
        EXPECT_EQ(ui.GetOffset().x, 2000);
        EXPECT_EQ(ui.GetOffset().y, 1000);
        box.EraseModifyFlags(0);
        for (esPara* para : f.paras) para->EraseModifyFlags(1);
        ui.EraseModifyFlags(0);
        const esCaret first = [&] {
            esCaret c;
            ui.MakeCaretByPoint(c, zPoint(2000 + 1100, 1000 + 500), 0);
            return c;
        }();
        EXPECT_EQ(first.Owner(), f.paras[0]);
        EXPECT_EQ(first.Pos(), 2);
        const Case cases[] = {
            {"above and left of the box: its first position", zPoint(0, 0), 0, 0},
            {"right of the box: the end of the row", zPoint(90000, 1000 + 500), 0, 20},
        };
        for (const Case& c : cases)
        {
            esCaret caret;
            EXPECT_EQ(ui.MakeCaretByPoint(caret, c.pt, 0), 1) << c.what;
            EXPECT_EQ(caret.Owner(), f.paras[(size_t)c.line]) << c.what;
            EXPECT_EQ(caret.Pos(), c.index) << c.what;
        }
        box.SetModifiedFlags(0);
        esCaret stale;
        ui.MakeCaretByPoint(stale, zPoint(2000 + 1100, 1000 + 500), 0);
        EXPECT_EQ(stale.Owner(), nullptr) << "a box waiting for layout places nothing";
        // The flow's columns list the paragraphs' rows: the paragraphs go back to outlive them.
        box.DetachLines(f.paras.front(), f.paras.back());
        for (esPara* para : f.paras) f.box.Append(para);
    }
    EXPECT_EQ(ui.IsValid(), 0) << "the destroyed box let its controller go";
}

// A controller destroyed while bound leaves no link to itself in its owner.
TEST(ControllerPointer, ADestroyedControllerLeavesItsOwner)
{
    layouttest::TestSheet sheet;
    esFrameTable frame;
    frame.Initialize(&sheet.sheet, 10000, 1000);
    {
        esTextUI ui(&sheet.sheet);
        ASSERT_EQ(ui.SetTextUI(&frame), 1);
        EXPECT_EQ(frame.GetUI(), &ui);
    }
    EXPECT_EQ(frame.GetUI(), nullptr);
}

// A row's bookmarks are placed on the page its paragraph lies on: the page position of the
// mark's character, and the page list's registry, which gives the mark its flag.
TEST(ControllerPointer, RowsPlaceTheirBookmarksOnTheirPage)
{
    Body b({layouttest::Words(8), layouttest::Words(8)});
    esPara* para = b.para(1);
    auto* mark = new esTmplBookMark(1);
    ASSERT_EQ(para->AddChrObj(mark, 0, nullptr), 1);
    auto* row = static_cast<esParaRow*>(para->GetFirstRow());
    ASSERT_NE(row, nullptr);
    para->LoadBookMarks(row);
    int local = -1;
    POINT pt{-1, -1};
    EXPECT_EQ(mark->GetPositionInfo(local, pt), b.page);
    EXPECT_EQ(mark->IsRegistered(), 1);
    RECT rc;
    ASSERT_NE(row->GetChrRect(ePos(para, 0, ES_TRIM_BEFORE), &rc), nullptr);
    EXPECT_EQ(pt.x, rc.left);
    EXPECT_EQ(pt.y, rc.top);

    // Outside a page nothing is placed.
    esPara loose;
    loose.AddChrObj(new esTmplBookMark(2), 0, nullptr);
    loose.LoadBookMarks(row);
}

// A bookmark's flag on the page answers 10, only when bookmarks are asked for, only on its own
// page, and only once registered: the flag stands left of and above the mark's position, with a
// notch cut into its foot.
TEST(ControllerPointer, BookmarksAnswerOnlyWhenAskedForAndOnTheirPage)
{
    Body b({layouttest::Words(8), layouttest::Words(8), layouttest::Words(8)});
    esTmplBookMark mark(1);
    mark.ResetMarkShape(1000);
    EXPECT_EQ(mark.GetMarkShape()[1].y, 0) << "no flag before the registry lists it";
    b.list.RegisterBookmark(&mark);
    mark.ResetMarkShape(1000);
    const POINT want[6] = {{0, 0}, {0, 900}, {-375, 525}, {-750, 900}, {-750, 0}, {0, 0}};
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(mark.GetMarkShape()[i].x, want[i].x) << i;
        EXPECT_EQ(mark.GetMarkShape()[i].y, want[i].y) << i;
    }
    // The flag spans x 4250..5000 and y 2100..3000 on the first local page.
    mark.ResetPagePositon(b.page, 0, POINT{5000, 3000});
    struct Case
    {
        const char* what;
        zPoint pt;
        int page;
        int bookmarks;
        bool hit;
    };
    const Case cases[] = {
        {"inside the flag", zPoint(4800, 2300), 0, 1, true},
        {"inside, bookmarks not asked for", zPoint(4800, 2300), 0, 0, false},
        {"in the notch of its foot", zPoint(4625, 2950), 0, 1, false},
        {"right of the flag", zPoint(5100, 2300), 0, 1, false},
        {"the same place on the next page", zPoint(4800, 2300), 1, 1, false},
    };
    for (const Case& c : cases)
    {
        const int code = b.ui->HitTest(c.pt, nullptr, c.page, 100, c.bookmarks);
        EXPECT_EQ(code == ES_HIT_BOOKMARK, c.hit) << c.what << " answered " << code;
    }
    mark.ResetPagePositon(b.page, 1, POINT{5000, 3000});
    EXPECT_EQ(b.ui->HitTest(zPoint(4800, 2300), nullptr, 1, 100, 1), ES_HIT_BOOKMARK) << "moved to the next page";
    EXPECT_EQ(b.table->HitTestBookMark(1, zPoint(4800, 2300)), &mark);
    EXPECT_EQ(b.table->HitTestBookMark(-1, zPoint(4800, 2300)), nullptr);
    b.ui->SetModifiedFlags(0);
    EXPECT_EQ(b.ui->HitTest(zPoint(4800, 2300), nullptr, 1, 100, 1), ES_HIT_NONE) << "nothing while the layout is pending";
}

// Select all in the notes: one range per note box, page by page in each note table's order,
// each from the box's first line to the end of its last; the notes' lines are what the
// controller walks.
TEST(ControllerPointer, SelectAllInTheNotesMakesOneRangePerNoteBoxInPageOrder)
{
    esPageList list(nullptr);
    auto* first = new esTextPage();
    auto* second = new esTextPage();
    list.Add(first);
    list.Add(second);
    esTmplNote a, b, c;
    auto fill = [](esTmplNote& note, const std::u16string& text)
    {
        auto* para = new esPara();
        para->InsertString(text.data(), (int)text.size(), 0, -1);
        note.GetNoteBox()->Append(para);
    };
    fill(a, u"one");
    fill(b, u"two");
    fill(c, u"three");
    // Listed in the order layout met them: the second page's first, the first page's b
    // before a; the ranges follow the pages, then each table's list.
    second->GetTopTable()->GetNoteTable()->AppendBox(c.GetNoteBox());
    first->GetTopTable()->GetNoteTable()->AppendBox(b.GetNoteBox());
    first->GetTopTable()->GetNoteTable()->AppendBox(a.GetNoteBox());

    layouttest::TestSheet ts;
    esTextUI ui(&ts.sheet);
    ASSERT_EQ(ui.SetTextUI(first->GetTopTable()->GetNoteTable()), 1);
    EXPECT_EQ(ui.GetOwnerType(), ES_UI_NOTES);
    ui.SetModifiedFlags(0);
    EXPECT_EQ(ui.SelAll(0), 1);
    std::vector<std::u16string> ranges;
    for (esSelItem* item = ui.GetSelector()->first(); item; item = item->next())
    {
        const ePos& from = item->GetSite1();
        const ePos& to = item->GetSite2();
        EXPECT_EQ(from.Pos(), 0);
        EXPECT_EQ(to.Pos(), to.Owner()->length());
        ranges.push_back(linetest::Text(*from.Owner()));
    }
    EXPECT_EQ(ranges, (std::vector<std::u16string>{u"two", u"one", u"three"}));

    std::vector<std::u16string> lines;
    ui.EnumTextLines(0, [&lines](esTextLine* l) {
        lines.push_back(linetest::Text(*l));
        return 0;
    });
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"two", u"one", u"three"}));
    ui.SetTextUI(nullptr);
}

namespace
{
// A document of a drawing page, text page A, a drawing page, text page B and text page C. The
// '*' in a body text is a note reference whose note says "note <n>"; the pages are laid out,
// so their notes stand at the foot of their pages, and a controller edits the notes.
struct NotesDoc
{
    NotesDoc(std::initializer_list<std::u16string> bodies) : doc(nullptr)
    {
        esTextPage* first = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        esPageList* list = doc.get_ppl();
        list->Insert(new esGrapPage(), first, 0);
        texts.push_back(first);
        list->Add(new esGrapPage());
        for (size_t i = 1; i < bodies.size(); i++)
        {
            texts.push_back(new esTextPage());
            list->Add(texts.back());
        }
        size_t i = 0;
        for (const std::u16string& body : bodies)
            notetest::WriteBody(texts[i++], body, notes);
        for (esTextPage* t : texts)
            t->GetTopTable()->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
        ui = std::make_unique<esTextUI>(doc.GetStyleSheet());
        // The controller takes a note table only when some note holds a line.
        ui->SetTextUI(texts[0]->GetTopTable()->GetNoteTable());
    }
    ~NotesDoc() { ui->SetTextUI(nullptr); }

    esTextLine* Note(int n) const { return notes[(size_t)n]->GetNoteBox()->GetFirst(); }
    // The middle of a note's first column, in page coordinates, and the global page it stands on.
    zPoint Middle(int n) const
    {
        const esMainColumn* c = notes[(size_t)n]->GetNoteBox()->GetFirstColumn();
        return zPoint((c->m_rcColumn.left + c->m_rcColumn.right) / 2,
                      (c->m_rcColumn.top + c->m_rcColumn.bottom) / 2);
    }
    int GPage(int text) const { return texts[(size_t)text]->GetStartGPage(); }

    esDocument doc;
    std::vector<esTextPage*> texts;
    std::vector<esTmplNote*> notes;
    std::unique_ptr<esTextUI> ui;
};
} // namespace

// A click in the notes: the note column nearest the point on that page takes the caret; a page
// whose table holds no notes answers 0; a point before or after a table's pages is clamped to the
// start or end of the nearest notes in that direction.
TEST(ControllerPointer, AClickInTheNotesFindsTheNoteBoxOnThatPage)
{
    NotesDoc d({u"a*b*", u"c*", u"d"});
    ASSERT_EQ(d.ui->GetOwnerType(), ES_UI_NOTES);
    ASSERT_NE(d.notes[0]->GetNoteBox()->GetFirstColumn(), nullptr);
    ASSERT_EQ(d.notes[2]->GetNoteBox()->GetNoteTable(), d.texts[1]->GetTopTable()->GetNoteTable());
    const zPoint below(d.Middle(1).x, d.Middle(1).y + 100000);
    struct Case
    {
        const char* what;
        zPoint pt;
        int page;
        int result;
        esTextLine* line;
        int index;
    } cases[] = {
        {"on the first note", d.Middle(0), d.GPage(0), 1, d.Note(0), -2},
        {"on the second note", d.Middle(1), d.GPage(0), 1, d.Note(1), -2},
        {"below the notes: the nearest", below, d.GPage(0), 1, d.Note(1), -2},
        {"the next page table's note", d.Middle(2), d.GPage(1), 1, d.Note(2), -2},
        {"a page table without notes", d.Middle(2), d.GPage(2), 0, nullptr, 0},
        {"the drawing page before: the first notes' start", d.Middle(0), 0, 0, d.Note(0), 0},
        {"the drawing page between: the end of the notes before", d.Middle(0), d.GPage(0) + 1, 0, d.Note(1),
         6},
        {"after the last page: the end of the last notes", d.Middle(0), 99, 0, d.Note(2), 6},
    };
    for (const Case& c : cases)
    {
        esCaret caret;
        EXPECT_EQ(d.ui->MakeCaretByPoint(caret, c.pt, c.page), c.result) << c.what;
        EXPECT_EQ(caret.Owner(), c.line) << c.what;
        if (c.index >= 0) { EXPECT_EQ(caret.Pos(), c.index) << c.what; }
    }

    // The clamp passes over page tables without notes, both ways.
    NotesDoc middle({u"a", u"b*", u"c"});
    ASSERT_EQ(middle.ui->SetTextUI(middle.texts[1]->GetTopTable()->GetNoteTable()), 1);
    for (int page : {0, 99})
    {
        esCaret caret;
        EXPECT_EQ(middle.ui->MakeCaretByPoint(caret, zPoint(0, 0), page), 0) << page;
        EXPECT_EQ(caret.Owner(), middle.Note(0)) << page;
        EXPECT_EQ(caret.Pos(), page ? 6 : 0) << page;
    }
}

// Arrow keys in the notes: Left and Right cross from one note box to the next or previous one,
// also into the next page table's notes; Up and Down do the same through the note columns; the
// ends of the document's notes end the move.
TEST(ControllerPointer, ArrowKeysGoFromNoteBoxToNoteBoxAcrossPages)
{
    NotesDoc d({u"a*b*", u"c*", u"d"});
    struct Case
    {
        const char* what;
        esTextLine* from;
        int index;
        UINT key;
        int moved;
        esTextLine* to;
        int toIndex;
    } cases[] = {
        {"right at a note's end: the next note's start", d.Note(0), 6, ES_VK_RIGHT, 1, d.Note(1), 0},
        {"left at a note's start: the previous note's end", d.Note(1), 0, ES_VK_LEFT, 1, d.Note(0), 6},
        {"right at the page's last note: the next page's note", d.Note(1), 6, ES_VK_RIGHT, 1, d.Note(2), 0},
        {"left back over the pages", d.Note(2), 0, ES_VK_LEFT, 1, d.Note(1), 6},
        {"right at the last note: no move", d.Note(2), 6, ES_VK_RIGHT, 0, d.Note(2), 6},
        {"left at the first note: no move", d.Note(0), 0, ES_VK_LEFT, 0, d.Note(0), 0},
        {"down to the next note", d.Note(0), 2, ES_VK_DOWN, 1, d.Note(1), -1},
        {"down from the page's last note: the next page's note", d.Note(1), 2, ES_VK_DOWN, 1, d.Note(2), -1},
        {"up into the previous page's last note", d.Note(2), 2, ES_VK_UP, 1, d.Note(1), -1},
        {"down from the last note: no move", d.Note(2), 2, ES_VK_DOWN, 0, d.Note(2), 2},
        {"up from the first note: no move", d.Note(0), 2, ES_VK_UP, 0, d.Note(0), 2},
    };
    for (const Case& c : cases)
    {
        d.ui->CancelSel(ePos(c.from, c.index, ES_TRIM_NORMAL));
        EXPECT_EQ(d.ui->OnKeyDown(c.key, 0), c.moved) << c.what;
        EXPECT_EQ(d.ui->caret().Owner(), c.to) << c.what;
        if (c.toIndex >= 0) { EXPECT_EQ(d.ui->caret().Pos(), c.toIndex) << c.what; }
    }
}

// The body is bound once for all text pages (the page list owns them all): when the caret goes on
// into a later text page's text, the controller edits that page's table.
TEST(ControllerPointer, TheCaretCarriesTheBodyOnToAnotherTextPage)
{
    NotesDoc d({u"ab", u"cd"});
    ASSERT_EQ(d.ui->SetTextUI(d.texts[0]->GetTopTable()), 1);
    EXPECT_EQ(d.ui->BodyTable(), d.texts[0]->GetTopTable());
    EXPECT_EQ(d.ui->SetTextUI(d.texts[1]->GetTopTable()), 0) << "the same owner";
    auto* second = static_cast<esPara*>(d.texts[1]->GetTopTable()->GetFirstCell()->GetFirst());
    d.ui->CancelSel(ePos(second, 1, ES_TRIM_NORMAL));
    EXPECT_EQ(d.ui->BodyTable(), d.texts[1]->GetTopTable());
    ASSERT_NE(d.GPage(0), d.GPage(1));
    d.ui->OnChar(u'x', 1, 0);
    esUpdateRect rect(0, 0);
    d.ui->FlushTyping(&d.doc, &rect);
    EXPECT_EQ(linetest::Text(*second), u"cxd");
    EXPECT_EQ(d.ui->BodyTable(), d.texts[1]->GetTopTable());
}

// Going into a note's text: with a caret alone right after a note reference in the body, or
// given the note, editing goes into the notes at the start of that note's first line; a caret
// elsewhere, a selection, an object that is no note and a note not placed in any notes refuse.
TEST(ControllerPointer, ANoteReferenceTakesEditingToTheStartOfItsNote)
{
    NotesDoc d({u"a*b*"});
    esTopTable* body = d.texts[0]->GetTopTable();
    auto* para = static_cast<esTextLine*>(body->GetFirstCell()->GetFirst());
    struct Case
    {
        const char* what;
        int caret;
        int selectTo; // -1: a caret alone
        int result;
        int note;
    } cases[] = {
        {"after the first reference", 2, -1, 1, 0},
        {"after the second reference", 4, -1, 1, 1},
        {"before a reference", 1, -1, 0, -1},
        {"at the start", 0, -1, 0, -1},
        {"a selection ending after the reference", 0, 2, 0, -1},
    };
    for (const Case& c : cases)
    {
        d.ui->SetTextUI(body);
        ASSERT_EQ(d.ui->GetOwnerType(), ES_UI_BODY) << c.what;
        if (c.selectTo < 0)
            d.ui->CancelSel(ePos(para, c.caret, ES_TRIM_NORMAL));
        else
            d.ui->GetSelector()->Select(para, c.caret, c.selectTo);
        EXPECT_EQ(d.ui->SetNoteUI(), c.result) << c.what;
        if (c.note < 0)
        {
            EXPECT_EQ(d.ui->GetOwnerType(), ES_UI_BODY) << c.what;
            continue;
        }
        EXPECT_EQ(d.ui->GetOwnerType(), ES_UI_NOTES) << c.what;
        EXPECT_EQ(d.ui->GetCaretOwner(), d.Note(c.note)) << c.what;
        EXPECT_EQ(d.ui->GetSelector()->GetState(), ES_SS_CARET) << c.what;
        EXPECT_EQ(d.ui->caret().Pos(), 0) << c.what;
    }

    // Given the note: also from inside the notes, to another note's start.
    d.ui->CancelSel(ePos(d.Note(0), 3, ES_TRIM_NORMAL));
    EXPECT_EQ(d.ui->SetNoteUI(d.notes[1]), 1);
    EXPECT_EQ(d.ui->GetCaretOwner(), d.Note(1));
    EXPECT_EQ(d.ui->caret().Pos(), 0);
    esTmplNote loose;
    for (esObject* other : {(esObject*)nullptr, (esObject*)para, (esObject*)&loose})
    {
        EXPECT_EQ(d.ui->SetNoteUI(other), 0);
        EXPECT_EQ(d.ui->GetCaretOwner(), d.Note(1)) << "a refusal leaves the caret";
    }
}
