// The controller's alignment with a data table selected as a whole: the table reads and takes
// it (not the paragraphs around it), one undo step back to the stored bytes, and the layout is
// pending only when something was recorded.
#include <gtest/gtest.h>

#include <vector>

#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/testing/esobject_fixture.h"

namespace
{
// A body of "ab" and a paragraph holding a 3 x 3 data table, selected as a whole.
struct SelectedTable : edittest::BodyWithDataTable
{
    SelectedTable() : BodyWithDataTable(0x80030003)
    {
        ui.GetSelector()->CancelSel(ePos(body.Para(1), 0, ES_TRIM_NORMAL));
        ui.GetSelector()->AppendSel(ePos(body.Para(1), 0, ES_TRIM_NORMAL), ePos(body.Para(1), 1, ES_TRIM_NORMAL));
    }
    int Steps() { return doc.get_ppl()->GetUndoObj()->GetCount(); }
    int ParaAlign(int p) { return body.Para(p)->GetStyle(doc.GetStyleSheet())->GetHorzAlign(); }
    void Align(int alignment)
    {
        Command(
            [&]
            {
                ui.EraseModifyFlags(0);
                ui.SetHorzAlign(alignment);
                modified = ui.IsModified();
            });
    }

    int modified = 0;
};
} // namespace

// Each alignment goes to the table and is read back through the controller; the paragraph
// holding the table keeps its own. The same alignment again records nothing and leaves the
// layout alone.
TEST(TableSelectAlignment, TheSelectedTableTakesAndReportsTheAlignment)
{
    const struct
    {
        int alignment;
        DWORD read;
        DWORD flags;
    } cases[] = {{3, 3, 0x3000}, {2, 2, 0x2000}, {4, 4, 0x20000}, {1, 1, 0x1000}, {0, 0, 0}};
    SelectedTable t;
    ASSERT_NE(t.table, nullptr);
    ASSERT_EQ(t.ui.IsTableSelectMode(), t.table);
    const int paraAlign = t.ParaAlign(1);
    for (const auto& c : cases)
    {
        const int steps = t.Steps();
        t.Align(c.alignment);
        EXPECT_EQ(t.ui.GetHorzAlign(), c.read) << c.alignment;
        EXPECT_EQ(t.table->m_dwFlags & 0x23000, c.flags) << c.alignment;
        EXPECT_EQ(t.ParaAlign(1), paraAlign) << c.alignment << ": the paragraph keeps its alignment";
        EXPECT_EQ(t.modified, 1) << c.alignment << ": the layout is pending";
        EXPECT_EQ(t.Steps(), steps + 1) << c.alignment;

        t.Align(c.alignment);
        EXPECT_EQ(t.modified, 0) << c.alignment << ": nothing recorded, no layout";
        EXPECT_EQ(t.Steps(), steps + 1) << c.alignment;
    }
}

// Right, then automatic width: each step undoes to the bytes before it and redoes to those after.
TEST(TableSelectAlignment, EachAlignmentIsOneStepBackToTheStoredBytes)
{
    SelectedTable t;
    ASSERT_NE(t.table, nullptr);
    ASSERT_EQ(t.ui.IsTableSelectMode(), t.table);
    const std::vector<BYTE> first = t.Stored();
    t.Align(3);
    const std::vector<BYTE> right = t.Stored();
    t.Align(4);
    const std::vector<BYTE> automatic = t.Stored();
    ASSERT_NE(right, first);
    ASSERT_NE(automatic, right);
    EXPECT_EQ(t.table->m_nX, 2) << "automatic width centres the offset word";
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_EQ(t.Stored(), right);
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_EQ(t.Stored(), first);
    ASSERT_EQ(t.doc.OnUnset(0), 1);
    EXPECT_EQ(t.Stored(), right);
    ASSERT_EQ(t.doc.OnUnset(0), 1);
    EXPECT_EQ(t.Stored(), automatic);
}

// With the caret in the body's text (no table selected) the paragraphs align as before.
TEST(TableSelectAlignment, OutsideTableSelectModeTheParagraphsAlign)
{
    SelectedTable t;
    ASSERT_NE(t.table, nullptr);
    t.ui.CancelSel(ePos(t.body.Para(0), 1, ES_TRIM_NORMAL));
    ASSERT_EQ(t.ui.IsTableSelectMode(), nullptr);
    const DWORD flags = t.table->m_dwFlags;
    t.Align(2);
    EXPECT_EQ(t.ParaAlign(0), 2);
    EXPECT_EQ(t.ui.GetHorzAlign(), 2u);
    EXPECT_EQ(t.table->m_dwFlags, flags);
}
