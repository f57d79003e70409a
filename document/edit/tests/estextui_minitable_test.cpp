// The mini table at the caret: a canvas holding a table segment of the description under an
// invisible pen, one undo step back to the stored bytes, and the cases it refuses.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "base/zmemory.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/columnbody_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/text/epos.h"

using linetest::Text;

namespace
{
// A body table of one paragraph "abc" in a 20000-wide column; the caret after "a".
struct MiniBody : edittest::ColumnBody
{
    MiniBody() : ColumnBody(20000) {}
};
} // namespace

TEST(MiniTableInsert, ATableSegmentGoesInLineAndUndoRestoresTheBytes)
{
    MiniBody b;
    const std::vector<BYTE> before = b.Bytes();
    ASSERT_NE(b.doc.OnBeginModify(651), nullptr);
    // The high word of the description is the column count and the low word the row count: 0x20003
    // asks for 2 columns and 3 rows.
    esCanvas* canvas = b.ui.InsertMiniTable(0x20003);
    // The step is closed before the pointer is asserted, so a null result does not end the test
    // with the step still open.
    b.doc.OnEndModify(0, 0);
    ASSERT_NE(canvas, nullptr);
    // The caret stood after "a", at position 1, so the new object becomes character 1 and "bc"
    // moves behind it. That is also why the caret is expected at 2 afterwards.
    esObject* obj = b.para()->GetChrObj(1);
    ASSERT_NE(obj, nullptr);
    // The type is asserted before the static_cast below, which checks nothing itself. The shape
    // and its segment are tested the same way before their casts.
    ASSERT_EQ(obj->type(), 64);
    EXPECT_EQ(static_cast<esEmbedder*>(obj)->GetCanvas(), canvas);
    esShapeBase* shape = canvas->GetFirstChild();
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->isKindOf(esShapeHolder::ID()));
    EXPECT_FALSE(static_cast<esShapeHolder*>(shape)->GetPenInfo()->IsVisible()) << "the holder's pen is hidden";
    ASSERT_NE(shape->GetSeg(), nullptr);
    ASSERT_TRUE(shape->GetSeg()->isOf(esSegTable::ID()));
    auto* seg = static_cast<esSegTable*>(shape->GetSeg());
    // The rectangle is wider than the 20000 column of the body: the table's width is not cut to
    // the column it is inserted in.
    EXPECT_EQ(seg->GetRect().right, 30000) << "two columns keep the 30000 width";
    EXPECT_EQ(seg->GetRect().bottom, 3000) << "three rows of 1000";
    esFrameTable* table = seg->GetTable();
    EXPECT_EQ(table->GetColCount(), 2);
    EXPECT_EQ(table->GetRowCount(), 3);
    int cells = 0;
    // The cells are walked through their m_pNext chain, so the count of 2 x 3 = 6 shows that the
    // list is complete, which the column and row counts alone would not.
    for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext) ++cells;
    EXPECT_EQ(cells, 6) << "a cell for every place of the grid";
    EXPECT_EQ(table->GetStyleSheet(), b.doc.GetStyleSheet());
    EXPECT_EQ(b.ui.caret().Pos(), 2) << "the caret after the canvas";
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*b.para()), u"abc");
    EXPECT_EQ(b.Bytes(), before);
}

// The description's columns and rows give the table's grid, a column count of 0 one column.
TEST(MiniTableInsert, TheTableHasTheAskedGrid)
{
    // Split into words, 0x30005 is 3 columns by 5 rows and 0x80002 is 8 by 2. 0x00002 has a high
    // word of 0, which is raised to 1 column, while its 2 rows stay.
    const struct
    {
        DWORD description;
        int cols, rows;
    } cases[] = {{0x30005, 3, 5}, {0x80002, 8, 2}, {0x10001, 1, 1}, {0x00002, 1, 2}};
    for (const auto& c : cases)
    {
        MiniBody b;
        ASSERT_NE(b.doc.OnBeginModify(651), nullptr);
        esCanvas* canvas = b.ui.InsertMiniTable(c.description);
        b.doc.OnEndModify(0, 0);
        ASSERT_NE(canvas, nullptr) << std::hex << c.description;
        // The casts go unchecked here; the test above asserts the kinds of the shape and the
        // segment on this same path.
        auto* seg = static_cast<esSegTable*>(canvas->GetFirstChild()->GetSeg());
        esFrameTable* table = seg->GetTable();
        EXPECT_EQ(table->GetColCount(), c.cols) << std::hex << c.description;
        EXPECT_EQ(table->GetRowCount(), c.rows) << std::hex << c.description;
        int cells = 0;
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            ++cells;
            // m_wCol1 and m_wRow1 lie one past the cell's last column and row, so a difference of
            // 1 means that the cell spans a single place. Together with the count below this rules
            // out merged cells.
            EXPECT_EQ(cell->m_wCol1 - cell->m_wCol0, 1);
            EXPECT_EQ(cell->m_wRow1 - cell->m_wRow0, 1);
        }
        EXPECT_EQ(cells, c.cols * c.rows) << std::hex << c.description;
    }
}

TEST(MiniTableInsert, ASelectionOrAFullParagraphRefuses)
{
    {
        MiniBody b;
        // The selection covers "ab". The text must still be "abc" afterwards: the selected part is
        // neither replaced nor deleted by the refusal.
        b.ui.GetSelector()->Select(ePos(b.para(), 0, ES_TRIM_NORMAL), ePos(b.para(), 2, ES_TRIM_NORMAL), 0);
        EXPECT_EQ(b.ui.InsertMiniTable(0x20003), nullptr) << "not over a selection";
        EXPECT_EQ(Text(*b.para()), u"abc");
    }
    {
        // The paragraph is filled with embedders up to ES_MAX_TEXT_OBJS, leaving no room for the
        // canvas. The assertion in the loop also ends it if an append is refused, as the count
        // would then never reach the limit.
        MiniBody b;
        while (b.para()->GetObjCount() < ES_MAX_TEXT_OBJS) ASSERT_TRUE(b.para()->AppendChrObj(new esEmbedder()));
        // Taken after the filling, so an equal length later means that the refused call inserted
        // nothing.
        const int length = b.para()->length();
        EXPECT_EQ(b.ui.InsertMiniTable(0x20003), nullptr);
        EXPECT_EQ(b.para()->length(), length);
        // The fixture's caret starts at 1, after "a", but here 0 is expected, so a caller cannot
        // count on the old position in a full paragraph.
        EXPECT_EQ(b.ui.caret().Pos(), 0) << "the caret at the paragraph's start";
    }
}
