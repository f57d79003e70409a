// A data table in the text sized by its bottom-right corner and moved by its top-left handle:
// a held press follows the pointer and changes the table at the release as one undo step;
// Escape, another button or a lost capture change nothing; a click on the move handle selects
// the whole table. The controller's own size and move commands under them.
#include "app/tests/tableview.h"

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"

namespace
{
// How a drag ends: released, or cancelled before the release.
enum class End
{
    Release,
    Escape,
    OtherButton,
    CaptureLost,
};

class TableDrag : public textview::TableView
{
protected:
    // The table with the caret in its first cell, so that its handles are offered.
    esDataTable* PutTable()
    {
        esDataTable* table = TableView::PutTable(u"ab");
        if (!table) return nullptr;
        InTable(table);
        return table;
    }
    void InTable(esDataTable* table)
    {
        ui->CancelSel(ePos(table->GetCellByCR(0, 0, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
    }
    static std::vector<int> Widths(const esTable* table)
    {
        std::vector<int> out;
        for (int c = 0; c < table->GetColCount(); c++) out.push_back(table->GetColWidth(c));
        return out;
    }
    // The client point inside the size handle (below and right of the table's last corner) or
    // the move handle (above and left of its first).
    POINT Handle(bool size)
    {
        RECT rc;
        EXPECT_NE(ui->GetActiveTableRect(size ? 0 : 1, agent->GetActiveGPage(), &rc), nullptr);
        POINT corner = size ? POINT{rc.right, rc.bottom} : POINT{rc.left, rc.top};
        agent->DocPointsToClient(&corner, 1, -1);
        return size ? POINT{corner.x + 3, corner.y + 3} : POINT{corner.x - 5, corner.y - 5};
    }
    // A press held past the click time, then a move to `to` and the end asked for.
    void HeldDrag(POINT from, POINT to, End end, UINT keys = 0)
    {
        g_to = Screen(to);
        g_end = end;
        g_keys = keys;
        g_hwnd = hwnd;
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(from), keys);
        session.PumpUntilIdle();
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 1, &TableDrag::OnTimer);
        g_hook = ::SetWindowsHookExW(WH_GETMESSAGE, &TableDrag::OnTake, nullptr, ::GetCurrentThreadId());
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON | keys);
        session.PumpUntilIdle();
        session.PumpUntilIdle();
        ::KillTimer(nullptr, timer);
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        PlatformInjectMouse(WM_MOUSEMOVE, g_to, MK_LBUTTON | g_keys);
        if (g_end == End::Escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        if (g_end == End::OtherButton)
        {
            PlatformInjectMouse(WM_RBUTTONDOWN, g_to, MK_LBUTTON | MK_RBUTTON | g_keys);
            PlatformInjectMouse(WM_RBUTTONUP, g_to, MK_LBUTTON | g_keys);
        }
        PlatformInjectMouse(WM_LBUTTONUP, g_to, g_keys);
    }
    // The capture goes elsewhere as the drag's loop takes the move.
    static LRESULT CALLBACK OnTake(int code, WPARAM wParam, LPARAM lParam)
    {
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && g_end == End::CaptureLost && m->message == WM_MOUSEMOVE &&
            ::GetCapture() == g_hwnd)
            ::ReleaseCapture();
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // The history's current step, and its command number (0 without one).
    esUnRecoder* Step() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
    int StepCommand()
    {
        esUnRecoder* step = Step();
        return step ? step->GetCommand() : 0;
    }
    // Where the anchor stands: the index of its line in the body text, and its place there.
    std::pair<int, int> AnchorPlace(esTableAnchor* anchor)
    {
        int index = 0;
        for (esTextLine* line = body->GetFirstCell()->GetFirst(); line; line = line->m_pNext, index++)
            if (line == anchor->GetOwnLine()) return {index, anchor->Pos()};
        return {-1, -1};
    }
    static inline POINT g_to{};
    static inline End g_end = End::Release;
    static inline UINT g_keys = 0;
    static inline HWND g_hwnd = nullptr;
};

const char* Name(End end)
{
    switch (end)
    {
    case End::Release: return "released";
    case End::Escape: return "Escape";
    case End::OtherButton: return "another button";
    case End::CaptureLost: return "capture lost";
    }
    return "";
}
} // namespace

// The corner dragged right and down widens and heightens the table by the pointer's way at the
// release, one undo step that undo takes back whole; every cancel leaves the table and the
// history as they were, and gives the capture back.
TEST_F(TableDrag, TheCornerSizesTheTableAtTheReleaseAsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    for (End end : {End::Release, End::Escape, End::OtherButton, End::CaptureLost})
    {
        esDataTable* table = PutTable();
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->HasRowEdges());
        const std::vector<int> widths = Widths(table);
        const int width = table->GetWidth(), height = table->GetGridHeight();
        RECT rc;
        ASSERT_NE(ui->GetActiveTableRect(0, agent->GetActiveGPage(), &rc), nullptr);
        const POINT from = Handle(true);
        tag_TABLELINE line{};
        ASSERT_EQ(ui->HitTest(zPoint(agent->ClientToDoc(from, -1).x, agent->ClientToDoc(from, -1).y), &line,
                              agent->GetActiveGPage(), agent->GetZoom(), 0),
                  ES_HIT_SIZE_HANDLE);
        const POINT to{from.x + 30, from.y + 20};
        const POINT toDoc = agent->ClientToDoc(to, -1);
        esUnRecoder* const stepBefore = Step();
        session.Advance(2000);
        HeldDrag(from, to, end);
        EXPECT_EQ(::GetCapture(), nullptr) << Name(end);
        if (end != End::Release)
        {
            EXPECT_EQ(Widths(table), widths) << Name(end);
            EXPECT_EQ(table->GetGridHeight(), height) << Name(end);
            EXPECT_EQ(Step(), stepBefore) << Name(end);
        }
        else
        {
            const int cols = table->GetColCount(), rows = table->GetRowCount();
            EXPECT_NEAR(table->GetWidth() - width, toDoc.x - rc.right, cols) << "wider by the pointer's way";
            EXPECT_NEAR(table->GetGridHeight() - height, toDoc.y - rc.bottom, rows + 4) << "taller by it";
            EXPECT_EQ(StepCommand(), 631) << "one step of its own";
            agent->UndoRedo(1);
            session.PumpUntilIdle();
            EXPECT_EQ(Widths(table), widths) << "one undo";
            EXPECT_EQ(table->GetGridHeight(), height) << "one undo";
            EXPECT_EQ(Step(), stepBefore) << "the resize was one step";
        }
        agent->UndoRedo(1);
        session.PumpUntilIdle();
    }
}

// A quick click on the size handle changes nothing; one on the move handle selects the table.
TEST_F(TableDrag, AClickOnAHandleSizesNothingAndOnTheMoveHandleSelectsTheTable)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable();
    ASSERT_NE(table, nullptr);
    const std::vector<int> widths = Widths(table);
    esUnRecoder* const stepBefore = Step();
    session.Advance(2000);
    Clicks(Handle(true), 1);
    EXPECT_EQ(Widths(table), widths);
    EXPECT_EQ(Step(), stepBefore);
    EXPECT_EQ(ui->GetSelState(), 0);

    InTable(table);
    session.Advance(2000);
    Clicks(Handle(false), 1);
    EXPECT_NE(ui->GetSelState(), 0) << "the whole table selected";
    EXPECT_EQ(Step(), stepBefore);
}

// The move handle dragged down past two paragraphs puts the table's anchor into the paragraph
// under the drop, one undo step that puts it back; a cancelled drag leaves it.
TEST_F(TableDrag, TheMoveHandleMovesTheTableToTheDropAsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    for (End end : {End::Release, End::Escape, End::CaptureLost})
    {
        esDataTable* table = PutTable();
        ASSERT_NE(table, nullptr);
        esTableAnchor* anchor = table->GetAnchor();
        ASSERT_NE(anchor, nullptr);
        const std::pair<int, int> before = AnchorPlace(anchor);
        ASSERT_GE(before.first, 0);
        const POINT from = Handle(false);
        // Two paragraphs below the table's last row.
        RECT rc;
        ASSERT_NE(ui->GetActiveTableRect(0, agent->GetActiveGPage(), &rc), nullptr);
        POINT below{rc.left + 200, rc.bottom};
        agent->DocPointsToClient(&below, 1, -1);
        const POINT to{from.x, below.y + (At(4, 0).y - At(3, 0).y) * 2};
        InTable(table);
        esUnRecoder* const stepBefore = Step();
        session.Advance(2000);
        HeldDrag(from, to, end);
        EXPECT_EQ(::GetCapture(), nullptr) << Name(end);
        if (end != End::Release)
        {
            EXPECT_EQ(AnchorPlace(anchor), before) << Name(end);
            EXPECT_EQ(Step(), stepBefore) << Name(end);
        }
        else
        {
            EXPECT_GT(AnchorPlace(anchor).first, before.first) << "the anchor went down with the drop";
            EXPECT_EQ(StepCommand(), 632) << "one step of its own";
            agent->UndoRedo(1);
            session.PumpUntilIdle();
            EXPECT_EQ(AnchorPlace(anchor), before) << "one undo";
            EXPECT_EQ(Step(), stepBefore);
        }
        agent->UndoRedo(1);
        session.PumpUntilIdle();
    }
}

// The controller's resize: nothing for no change; a table of automatic width changes only its
// height.
TEST_F(TableDrag, ResizeChangesNothingForNoDeltaAndOnlyTheHeightOfAnAutomaticWidth)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable();
    ASSERT_NE(table, nullptr);
    const struct
    {
        bool automatic;
        int dx, dy;
        bool widthChanges, heightChanges;
    } cases[] = {
        {false, 0, 0, false, false},
        {false, 2000, 0, true, false},
        {false, 0, 1200, false, true},
        {true, 2000, 1200, false, true},
    };
    for (const auto& c : cases)
    {
        if (c.automatic)
            table->m_dwFlags |= 0x20000;
        else
            table->m_dwFlags &= ~0x20000u;
        const std::vector<int> widths = Widths(table);
        std::vector<int> heights;
        for (int r = 0; r < table->GetRowCount(); r++) heights.push_back(table->GetRowHeight(r));
        InTable(table);
        ASSERT_NE(agent->OnBeginModify(631), nullptr);
        ui->ResizeTable(c.dx, c.dy);
        agent->OnEndModify(0, 0);
        std::vector<int> heightsAfter;
        for (int r = 0; r < table->GetRowCount(); r++) heightsAfter.push_back(table->GetRowHeight(r));
        EXPECT_EQ(Widths(table) != widths, c.widthChanges) << c.automatic << " " << c.dx << " " << c.dy;
        EXPECT_EQ(heightsAfter != heights, c.heightChanges) << c.automatic << " " << c.dx << " " << c.dy;
        if (c.widthChanges || c.heightChanges)
        {
            agent->UndoRedo(1);
            EXPECT_EQ(Widths(table), widths) << "undo";
        }
    }
}
