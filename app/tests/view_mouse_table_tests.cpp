// The view's mouse on a table in the text: a double click on a column line fits the column to its
// content, a dragged column line moves at the release; each one undo step that one undo takes
// back, Escape leaving the table as it was.
#include "app/tests/textview.h"

#include <string>
#include <vector>

#include "base/zsystem.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"

namespace
{
class TableMouse : public textview::TextView
{
protected:
    POINT Screen(POINT client)
    {
        ::ClientToScreen(hwnd, &client);
        return client;
    }
    // A 3 x 2 data table as paragraph 2's own paragraph, the first column's cells holding the
    // texts given, laid out with the page.
    esDataTable* PutTable(const std::u16string& first)
    {
        ui->CancelSel(ePos(paras[2], 0, ES_TRIM_NORMAL));
        if (!agent->OnBeginModify(503)) return nullptr;
        const int made = ui->InsertDataTable(0x80030002);
        agent->OnEndModify(1, 0);
        if (!made) return nullptr;
        esDataTable* table = nullptr;
        for (esTextLine* line = body->GetFirstCell()->GetFirst(); line && !table; line = line->m_pNext)
            for (int i = 0; i < line->length() && !table; i++)
                if (esObject* obj = line->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                    table = static_cast<esTableAnchor*>(obj)->GetTable();
        if (!table) return nullptr;
        for (int r = 0; r < table->GetRowCount(); r++)
        {
            const std::u16string text = r == 0 ? first : u"ab";
            auto* para = static_cast<esPara*>(table->GetCellByCR(0, r, FALSE)->GetFirst());
            para->InsertString(text.data(), (int)text.size(), 0, -1);
        }
        table->SetModifiedFlags(0);
        doc->get_ppl()->RecalcLayoutPages();
        agent->LayoutPages();
        session.PumpUntilIdle();
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        return table;
    }
    // The document point on the line left of cell (1, 0), at its first text row's middle: the
    // cell's text starts one left margin right of it.
    POINT OnColumnLine(esDataTable* table)
    {
        auto* para = static_cast<esPara*>(table->GetCellByCR(1, 0, FALSE)->GetFirst());
        ui->CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
        POINT pts[4];
        EXPECT_GT(ui->GetPointsOfCaret(pts), 0);
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        return POINT{pts[0].x - table->m_wLeftMargin, (pts[0].y + pts[3].y) / 2};
    }
    static std::vector<int> Widths(const esTable* table)
    {
        std::vector<int> out;
        for (int c = 0; c < table->GetColCount(); c++) out.push_back(table->GetColWidth(c));
        return out;
    }
};

const std::u16string kLong =
    u"abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij";
} // namespace

// A column with spare width shrinks by it, one whose text wraps grows by 2800; the others keep
// their widths, and one undo gives every width back.
TEST_F(TableMouse, ADoubleClickOnAColumnLineFitsTheColumnInOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    for (const std::u16string& text : {std::u16string(u"abcdefghijkl"), kLong})
    {
        esDataTable* table = PutTable(text);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->HasRowEdges());
        const std::vector<int> before = Widths(table);
        int partial = 1;
        const int space = table->GetColSpace(1, partial);
        ASSERT_NE(space, 0) << "the fixture's column must have something to fit";
        std::vector<int> expected = before;
        const int laid = table->GetColPos(1) - table->GetColPos(0);
        if (space == -1)
            expected[0] = laid + 2800;
        else
            expected[0] = (int)zFtoL((double)(laid - space) * table->GetColScale());

        const POINT docPt = OnColumnLine(table);
        tag_TABLELINE line{};
        ASSERT_EQ(ui->HitTest(zPoint(docPt.x, docPt.y), &line, agent->GetActiveGPage(), agent->GetZoom(), 0),
                  ES_HIT_COLUMN_BORDER);
        POINT client = docPt;
        agent->DocPointsToClient(&client, 1, -1);
        const int undoBefore = agent->CanUndo(1);
        session.Advance(2000);
        Clicks(client, 2);
        EXPECT_EQ(Widths(table), expected) << (space == -1 ? "wrapping" : "spare width");
        EXPECT_EQ(ui->GetSelState(), 0);

        ASSERT_NE(agent->CanUndo(1), 0);
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        EXPECT_EQ(Widths(table), before) << "one undo";
        // The table's own insertion is the step before: the fit was one step.
        EXPECT_EQ(agent->CanUndo(1), undoBefore);
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        session.Advance(2000);
    }
}

// A column line dragged to the right: without Shift the neighbour gives way and the table keeps
// its width, with Shift the table widens; Escape before the release moves nothing; a moved line
// is one undo step.
TEST_F(TableMouse, ADraggedColumnLineMovesAtTheReleaseAsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    const struct
    {
        UINT keys;
        bool escape;
        const char* what;
    } cases[] = {
        {0, false, "the neighbour gives way"},
        {MK_SHIFT, false, "the table widens"},
        {0, true, "Escape"},
    };
    for (const auto& c : cases)
    {
        esDataTable* table = PutTable(u"ab");
        ASSERT_NE(table, nullptr);
        const std::vector<int> before = Widths(table);
        POINT from = OnColumnLine(table);
        agent->DocPointsToClient(&from, 1, -1);
        const POINT to{from.x + 20, from.y};
        const POINT a = agent->ClientToDoc(from, -1), b = agent->ClientToDoc(to, -1);
        const int pixel = agent->DeviceToDoc(1, 1).cx + 1;
        const int undoBefore = agent->CanUndo(1);
        session.Advance(2000);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(from), c.keys);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON | c.keys);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(POINT{from.x + 10, from.y}), MK_LBUTTON | c.keys);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON | c.keys);
        if (c.escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        PlatformInjectMouse(WM_LBUTTONUP, Screen(to), c.keys);
        session.PumpUntilIdle();
        session.PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr) << c.what;
        const std::vector<int> after = Widths(table);
        if (c.escape)
        {
            EXPECT_EQ(after, before) << c.what;
            EXPECT_EQ(agent->CanUndo(1), undoBefore) << c.what;
        }
        else
        {
            EXPECT_NEAR(after[0] - before[0], b.x - a.x, pixel) << c.what;
            if (c.keys & MK_SHIFT)
                EXPECT_EQ(after[1], before[1]) << c.what;
            else
                EXPECT_EQ(after[0] + after[1], before[0] + before[1]) << c.what;
            EXPECT_EQ(after[2], before[2]) << c.what;
            ASSERT_NE(agent->CanUndo(1), 0);
            agent->UndoRedo(1);
            session.PumpUntilIdle();
            EXPECT_EQ(Widths(table), before) << "one undo: " << c.what;
        }
        agent->UndoRedo(1);
        session.PumpUntilIdle();
    }
}
