// The caret and the selection items take every row measure from the row itself, so that a
// caret, a drawn selection and a hit test never disagree about a pending tab or a break mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/text/escaret.h"
#include "document/tables/esselitem.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/text/erange.h"
#include "document/text/esdrawinfo.h"

namespace
{
const int kChar = 1000;

// "a<tab>b" whose tab waits for 300 more units, one row from x 0 in a main column at
// (2000, 5000) on page 4; laid out (not modified).
struct TabRow
{
    TabRow()
    {
        const std::u16string text = u"a\tb";
        para.InsertString(text.data(), (int)text.size(), 0, -1);
        tag_ZABC* rec = para.MakeChrPositions();
        for (int i = 0; i <= para.length(); i++)
        {
            rec[i].x = i * kChar;
            rec[i].w = i < para.length() ? kChar : 0;
        }
        rec[1].w = esParaRow::CHR_PENDING | 700;
        rec[1].y = 300;
        const RECT rc{2000, 5000, 12000, 30000};
        column = std::make_unique<esMainColumn>(&rc, 4, 0, 0);
        row = new esParaRow(&para, 0, 2, 3 * kChar, 800, 200, 800, 200);
        row->m_dwFlags = esParaRow::ROW_PARA_END;
        para.AppendRow(row);
        row->OnFinishLayout(0, 10000, 10000);
        row->SetPosition(0, 800, 1000);
        row->m_pColumn = column.get();
        para.EraseModifyFlags(1);
    }
    ePos At(int i, eTrim trim) { return ePos(&para, i, trim); }

    esPara para;
    std::unique_ptr<esMainColumn> column;
    esParaRow* row = nullptr;
};
// Reaches the items' shared repaint area of a text range.
struct ItemArea : esSelItem
{
    using esSelItem::GetUpdateRect;
};
} // namespace

TEST(RowGeometryCallers, TheCaretStandsWhereTheRowPutsIt)
{
    TabRow f;
    // Trim, expected page x: behind a pending tab the caret stands after its expanded width.
    const struct
    {
        int index;
        eTrim trim;
        int x;
    } cases[] = {
        {0, ES_TRIM_NORMAL, 2000},
        {1, ES_TRIM_ROWEND, 3000},
        {1, ES_TRIM_NORMAL, 3300},
        {2, ES_TRIM_NORMAL, 4000},
    };
    for (const auto& c : cases)
    {
        esCaret caret(f.At(c.index, c.trim));
        ASSERT_EQ(caret.UpdateXY(0), 1);
        RECT rc;
        f.row->GetChrRect(f.At(c.index, c.trim), &rc);
        EXPECT_EQ(caret.GetX(), c.x) << c.index << " trim " << c.trim;
        EXPECT_EQ(caret.GetX(), rc.left);
        EXPECT_EQ(caret.GetY(), 5000);
    }
}

TEST(RowGeometryCallers, ASelectionRepaintsAndHitTestsTheRowsOwnRectangle)
{
    TabRow f;
    esDrawInfo::m_break_width = 200;
    const ePos s = f.At(1, ES_TRIM_NORMAL), e = f.At(3, ES_TRIM_AFTER);
    // The area of the row's page (4).
    esUpdateRect rect(4, 0);
    rect.SetPageOffset(0);
    ItemArea::GetUpdateRect(s, e, &rect);
    ASSERT_NE(rect.GetBounding(), nullptr);
    const zRect row = f.row->GetRect(eRange(s, e));
    EXPECT_EQ(rect.GetBounding()->left, 2000 + row.left);
    EXPECT_EQ(rect.GetBounding()->left, 3300) << "from behind the tab's expanded width";
    EXPECT_EQ(rect.GetBounding()->right, 2000 + 3000 + 200) << "over the drawn break mark";
}
