// The area repainted after a selection change: a range replaced by the same range repaints
// nothing, a caret moving between formula lines repaints those two lines only, and the handles of
// a data table repaint when the selection or caret enters or leaves it.
#include <gtest/gtest.h>
#include <string>
#include "base/zsystem.h"
#include "document/edit/esselector.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estextbox.h"
#include "document/testing/handletable_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/testing/pararow_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace
{
// Paragraphs of 1000-unit characters in a text box, one row each, stacked 1000 apart in one
// column.
struct ColumnBox
{
    explicit ColumnBox(std::initializer_list<std::u16string> texts) : column(&rc, 0, 0, 0)
    {
        for (const std::u16string& text : texts)
        {
            esPara* para = pararow::AppendWithRow(box, new esPara(), {{text, 0}}, (int)paras.size());
            column.AppendRow(para->GetFirstRow(), 0);
            paras.push_back(para);
        }
        column.ReverseOrder(&box);
        seltest::Number(box);
    }
    ~ColumnBox()
    {
        // The rows belong to their paragraphs, which outlive the column.
        for (esPara* p : paras) p->GetFirstRow()->m_pColumn = nullptr;
    }
    esCaret At(int para, int index) const { return esCaret(paras[(size_t)para], index, ES_TRIM_NORMAL); }
    // Press at a, drag to b, as the controller runs a gesture; 0x100 keeps what waits for its
    // repaint.
    void Drag(esSelector& sel, int para, int a, int b, UINT flags) const
    {
        esCaret press = At(para, a);
        sel.OnBeginSel(press, flags);
        esCaret move = At(para, b);
        sel.OnSel(move, flags);
    }

    layouttest::TestSheet ts;
    esTextBox box;
    const RECT rc{0, 0, 8000, 3000};
    esMainColumn column;
    std::vector<esPara*> paras;
};
} // namespace

// Dragging over exactly the range already selected, with the old range still waiting for its
// repaint, repaints nothing of it: the backup is dropped and the new range's area is not added.
// A different range repaints.
TEST(SelectionRepaint, ReselectingTheSameRangeRepaintsNothing)
{
    ColumnBox b({u"abcdefgh", u"ijklmnop"});
    esSelector sel(nullptr);
    b.Drag(sel, 0, 2, 5, 0);
    esUpdateRect first(0, 0);
    ASSERT_EQ(sel.GetUpdateBounding(&first, 0), 1) << "a new range repaints";
    ASSERT_NE(first.GetBounding(), nullptr);
    sel.OnEndSel(1, 0);

    b.Drag(sel, 0, 2, 5, 0x100);
    ASSERT_NE(sel.backup(), nullptr) << "the old range waits for its repaint";
    esUpdateRect same(0, 0);
    EXPECT_EQ(sel.GetUpdateBounding(&same, 0), 0);
    EXPECT_EQ(same.GetBounding(), nullptr) << "nothing added";
    EXPECT_EQ(sel.backup(), nullptr);
    ASSERT_EQ(sel.GetSelCount(), 1);
    sel.OnEndSel(1, 0);

    b.Drag(sel, 0, 2, 6, 0x100);
    esUpdateRect wider(0, 0);
    EXPECT_EQ(sel.GetUpdateBounding(&wider, 0), 1) << "a range one character longer";
    ASSERT_NE(wider.GetBounding(), nullptr);
}

namespace
{
// An equation box of three lines of 500-unit characters, placed 2000 apart.
struct EquBox
{
    EquBox()
    {
        box.AddLines(3);
        int y = 0;
        for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext, y += 2000)
        {
            esEQLine* line = static_cast<esEQLine*>(l);
            line->InsertString(u"abcd", 4, 0, -1);
            line->RecalcLayout(nullptr, &ts.sheet, 0, 1.0f, 0);
            line->m_nX = 300;
            line->m_nY = y;
        }
    }
    esEQLine* line(int i) const
    {
        esTextLine* l = box.GetFirst();
        while (i-- > 0) l = l->m_pNext;
        return static_cast<esEQLine*>(l);
    }
    static RECT RectOf(const esEQLine* eq)
    {
        const int a = eq->CharX(0);
        return RECT{eq->m_nX - a, eq->m_nY, eq->m_nX - a + eq->m_nWidth, eq->m_nY + eq->Height()};
    }
    layouttest::TestSheet ts;
    esEquBox box;
};
} // namespace

// Without a selection, a caret move from one formula line to another repaints the union of the
// two lines' rectangles, nothing else, and leaves the previous caret as it was.
TEST(SelectionRepaint, ACaretMoveInAFormulaRepaintsBothLinesOnly)
{
    EquBox f;
    esSelector sel(nullptr);
    sel.CancelSel(ePos(f.line(0), 1, ES_TRIM_NORMAL));
    sel.RemoveBackupItems();
    esCaret to(f.line(1), 2, ES_TRIM_NORMAL);
    sel.OnBeginSel(to, 0);
    ASSERT_EQ(sel.prevCaret().Owner(), f.line(0));
    esUpdateRect rect(0, 0);
    EXPECT_EQ(sel.GetUpdateBounding(&rect, 0), 1);
    ASSERT_NE(rect.GetBounding(), nullptr);
    RECT want = EquBox::RectOf(f.line(0));
    esUpdateRect::UnionOf(want, EquBox::RectOf(f.line(1)));
    const RECT& got = *rect.GetBounding();
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom) << "the third line is not part of it";
    EXPECT_LT(got.bottom, f.line(2)->m_nY);
    EXPECT_EQ(sel.IsModified(ES_SELM_REPAINT), 0);
    EXPECT_EQ(sel.prevCaret().Owner(), f.line(0)) << "the previous caret is not touched";
}

namespace
{
// A data table of 2 x 2 cells with one layout row at (1000, 2000)-(9000, 6000), edges 100, 200,
// 300, 400: its handles cover (1080, 2180)-(8710, 5610) at 100%.
struct HandleTable : tabletest::HandleTable
{
    HandleTable() : tabletest::HandleTable(2, 2) { seltest::FillCells(table, u"abcd"); }
    esTextLine* Cell(int c, int r) { return table.GetCellByCR((WORD)c, (WORD)r, FALSE)->GetFirst(); }
};

bool IsHandles(const esUpdateRect& rect)
{
    const RECT* got = rect.GetBounding();
    return got && got->left == 1080 && got->top == 2180 && got->right == 8710 && got->bottom == 5610;
}
} // namespace

// The handles repaint when the caret or the selection enters or leaves a data table, not while it
// stays in the same table, and only when the caller asks for them with its view scale.
TEST(SelectionRepaint, TableHandlesRepaintWhenTheirTableChanges)
{
    HandleTable t;
    seltest::Paras p({u"outside the table"});
    struct Case
    {
        const char* what;
        esTextLine* from;
        esTextLine* to;
        int handles;
        int result;
        bool handlesAdded;
    };
    const Case cases[] = {
        {"into the table", p.line(0), t.Cell(0, 0), 10000, 1, true},
        {"out of the table", t.Cell(1, 1), p.line(0), 10000, 1, true},
        {"within the table", t.Cell(0, 0), t.Cell(1, 0), 10000, 0, false},
        {"into the table, handles not asked for", p.line(0), t.Cell(0, 0), 0, 0, false},
        {"outside", p.line(0), p.line(0), 10000, 0, false},
    };
    for (const Case& c : cases)
    {
        esSelector sel(nullptr);
        sel.CancelSel(ePos(c.from, 1, ES_TRIM_NORMAL));
        sel.RemoveBackupItems();
        esCaret to(c.to, 2, ES_TRIM_NORMAL);
        sel.OnBeginSel(to, 0);
        esUpdateRect rect(0, 0);
        EXPECT_EQ(sel.GetUpdateBounding(&rect, c.handles), c.result) << c.what;
        EXPECT_EQ(IsHandles(rect), c.handlesAdded) << c.what;
    }

    // A cell block of the table against a caret outside it.
    esSelector sel(nullptr);
    sel.CancelSel(p.at(0, 1));
    sel.RemoveBackupItems();
    esCaret press(t.Cell(0, 0), 1, ES_TRIM_NORMAL);
    sel.OnBeginSel(press, 0);
    esCaret move(t.Cell(1, 1), 1, ES_TRIM_NORMAL);
    sel.OnSel(move, 0);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    EXPECT_EQ(esSelector::ActiveDataTableOf(sel.first(), sel.caret()), &t.table);
    EXPECT_EQ(esSelector::ActiveDataTableOf(nullptr, esCaret(p.line(0), 0, ES_TRIM_NORMAL)), nullptr);
}
