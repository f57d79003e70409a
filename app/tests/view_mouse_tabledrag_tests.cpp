// A data table in the text sized by its bottom-right corner and moved by its top-left handle:
// a held press follows the pointer and changes the table at the release as one undo step;
// Escape, another button or a lost capture change nothing; a click on the move handle selects
// the whole table. The controller's own size and move commands under them.
#include "app/tests/tableview.h"

#include <cairo.h>
#include "platform/user/include/user_backend.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/docfixture.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/testing/tabletext_fixture.h"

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
        if (g_ctrlAtPress) PlatformInjectKey(WM_KEYDOWN, VK_CONTROL, 0);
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
        if (g_ctrlAtRelease) PlatformInjectKey(WM_KEYUP, VK_CONTROL, 0);
        if (g_shiftWhileMoving) PlatformInjectKey(WM_KEYUP, VK_SHIFT, 0);
        session.PumpUntilIdle();
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        if (g_shiftWhileMoving) PlatformInjectKey(WM_KEYDOWN, VK_SHIFT, 0);
        PlatformInjectMouse(WM_MOUSEMOVE, g_to, MK_LBUTTON | g_keys | (g_shiftWhileMoving ? MK_SHIFT : 0));
        // Ctrl changes between the press and the release when asked.
        if (g_ctrlAtPress != g_ctrlAtRelease) PlatformInjectKey(g_ctrlAtRelease ? WM_KEYDOWN : WM_KEYUP, VK_CONTROL, 0);
        EndDrag();
    }
    // The window's pixels as they stand, without letting anything be painted first.
    static ui::Image ShotNow(HWND hwnd)
    {
        RECT r{}, t{};
        HWND top = ::GetAncestor(hwnd, GA_ROOT);
        cairo_surface_t* source = top ? PlatformWindowSurface(top) : nullptr;
        if (!source || !::GetWindowRect(hwnd, &r) || !::GetWindowRect(top, &t)) return ui::Image();
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.right - r.left, r.bottom - r.top);
        cairo_t* cr = cairo_create(copy);
        cairo_surface_flush(source);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, source, -(double)(r.left - t.left), -(double)(r.top - t.top));
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(copy);
        return ui::Image(copy);
    }
    static void EndDrag()
    {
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
        // Escape is taken after the move: the drag's loop has shown the outline by then.
        if (code == HC_ACTION && wParam == PM_REMOVE && g_shooter && m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE)
            g_shot = ShotNow(g_hwnd);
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
    // Shift pressed after the press, before the move, and let go after the drag.
    static inline bool g_shiftWhileMoving = false;
    // Ctrl down at the press and at the release.
    static inline bool g_ctrlAtPress = false, g_ctrlAtRelease = false;
    static inline HWND g_hwnd = nullptr;
    // Set, the drag's window is photographed during the drag into g_shot.
    static inline ui::Session* g_shooter = nullptr;
    static inline ui::Image g_shot;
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
        const std::vector<int> widths = tablepic::Widths(*table);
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
            EXPECT_EQ(tablepic::Widths(*table), widths) << Name(end);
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
            EXPECT_EQ(tablepic::Widths(*table), widths) << "one undo";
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
    const std::vector<int> widths = tablepic::Widths(*table);
    esUnRecoder* const stepBefore = Step();
    session.Advance(2000);
    Clicks(Handle(true), 1);
    EXPECT_EQ(tablepic::Widths(*table), widths);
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
        const std::vector<int> widths = tablepic::Widths(*table);
        std::vector<int> heights;
        for (int r = 0; r < table->GetRowCount(); r++) heights.push_back(table->GetRowHeight(r));
        InTable(table);
        ASSERT_NE(agent->OnBeginModify(631), nullptr);
        ui->ResizeTable(c.dx, c.dy);
        agent->OnEndModify(0, 0);
        std::vector<int> heightsAfter;
        for (int r = 0; r < table->GetRowCount(); r++) heightsAfter.push_back(table->GetRowHeight(r));
        EXPECT_EQ(tablepic::Widths(*table) != widths, c.widthChanges)
            << c.automatic << " " << c.dx << " " << c.dy;
        EXPECT_EQ(heightsAfter != heights, c.heightChanges) << c.automatic << " " << c.dx << " " << c.dy;
        if (c.widthChanges || c.heightChanges)
        {
            agent->UndoRedo(1);
            EXPECT_EQ(tablepic::Widths(*table), widths) << "undo";
        }
    }
}

// ---------------------------------------------------------------- the drags' outline

// The corner drag's outline: down the left edge to the new bottom, along it, up the new right
// edge to the top (only to the start without a change of width), and back along the top when
// the table widens.
TEST(TableOutline, TheCornerDragsOutlineRunsRoundTheNewRightAndBottomEdges)
{
    const RECT rc{100, 200, 1100, 900};
    const struct
    {
        int dx, dy;
        std::vector<std::pair<int, int>> points;
    } cases[] = {
        {300, 200, {{100, 900}, {100, 1100}, {1400, 1100}, {1400, 200}, {1100, 200}}},
        {300, 0, {{100, 900}, {100, 900}, {1400, 900}, {1400, 200}, {1100, 200}}},
        {0, 200, {{100, 900}, {100, 1100}, {1100, 1100}, {1100, 900}}},
        {-300, -200, {{100, 700}, {100, 700}, {800, 700}, {800, 200}}},
        {1, -1, {{100, 899}, {100, 899}, {1101, 899}, {1101, 200}, {1100, 200}}},
    };
    for (const auto& c : cases)
    {
        POINT out[5];
        const int n = epUIViewAgent::TableSizeOutline(rc, c.dx, c.dy, out);
        std::vector<std::pair<int, int>> got;
        for (int i = 0; i < n; i++) got.emplace_back(out[i].x, out[i].y);
        EXPECT_EQ(got, c.points) << c.dx << " " << c.dy;
    }
}

// On an off-screen surface the outline's white gaps invert what they cover and its black dots
// leave it, it stays inside the clip, it goes by client pixels whatever the surface's origins,
// and the same drawing again gives the surface back.
TEST(TableOutline, TheDottedOutlineInvertsItsGapsStaysInsideTheClipAndGoesAwayWhenDrawnAgain)
{
    const int w = 60, h = 40;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    const RECT all{0, 0, w, h}, grey{0, 0, 20, h};
    ::FillRect(mem, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    HBRUSH greyBrush = ::CreateSolidBrush(RGB(0x40, 0x80, 0xC0));
    ::FillRect(mem, &grey, greyBrush);
    ::DeleteObject(greyBrush);
    auto pixels = [&] {
        std::vector<COLORREF> out;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) out.push_back(::GetPixel(mem, x, y));
        return out;
    };
    const std::vector<COLORREF> before = pixels();
    // Origins left by someone else's drawing do not move the outline.
    ::SetViewportOrgEx(mem, 7, 5, nullptr);
    const POINT line[3] = {{4, 10}, {50, 10}, {50, 30}};
    const RECT clip{0, 0, 40, h};
    epUIViewAgent::DrawXorOutline(mem, clip, line, 3);
    ::SetViewportOrgEx(mem, 0, 0, nullptr);
    int whiteToBlack = 0, greyInverted = 0, kept = 0, outside = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            const COLORREF was = before[y * w + x], now = ::GetPixel(mem, x, y);
            const bool onLine = y == 10 && x >= 4 && x < 40;
            if (!onLine)
            {
                outside += now != was;
                continue;
            }
            if (now == was)
                kept++;
            else if (was == RGB(255, 255, 255) && now == RGB(0, 0, 0))
                whiteToBlack++;
            else if (was == RGB(0x40, 0x80, 0xC0) && now == RGB(0xBF, 0x7F, 0x3F))
                greyInverted++;
        }
    EXPECT_EQ(outside, 0) << "nothing off the line, nothing past the clip (the right edge at x 50 is cut)";
    EXPECT_GE(greyInverted, 4) << "the gaps invert the grey";
    EXPECT_GE(whiteToBlack, 8) << "and the white";
    EXPECT_GE(kept, 12) << "the dots leave what is under them";
    EXPECT_EQ(kept + whiteToBlack + greyInverted, 36) << "each pixel of the line either kept or inverted";
    epUIViewAgent::DrawXorOutline(mem, clip, line, 3);
    EXPECT_EQ(pixels(), before) << "drawn again, the outline is gone";

    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

// While the corner or the handle is dragged, the window shows the outline where the table
// would go (the new right and bottom edges; the moved rectangle's left and top), and once the
// drag is cancelled the window is as it was.
TEST_F(TableDrag, TheWindowShowsTheOutlineDuringTheDragAndNotAfterACancel)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable();
    ASSERT_NE(table, nullptr);
    for (const bool size : {true, false})
    {
        InTable(table);
        agent->RedrawNow();
        session.PumpUntilIdle();
        const ui::Image before = session.SurfaceSnapshot(hwnd);
        ASSERT_TRUE(before.valid());
        RECT rc;
        ASSERT_NE(ui->GetActiveTableRect(size ? 0 : 1, agent->GetActiveGPage(), &rc), nullptr);
        const POINT from = Handle(size);
        const POINT to{from.x + 40, from.y + 30};
        session.Advance(2000);
        g_shooter = &session;
        HeldDrag(from, to, End::Escape);
        g_shooter = nullptr;
        ASSERT_TRUE(g_shot.valid());
        const ui::Image after = session.SurfaceSnapshot(hwnd);
        RECT window;
        ::GetWindowRect(hwnd, &window);
        POINT origin{0, 0};
        ::ClientToScreen(hwnd, &origin);
        const int ox = origin.x - window.left, oy = origin.y - window.top;
        // Two edges of the outline in client pixels: a vertical one at x from y0 to y1, a
        // horizontal one at y from x0 to x1.
        int vx, vy0, vy1, hy, hx0, hx1;
        if (size)
        {
            POINT corner{rc.right, rc.bottom};
            agent->DocPointsToClient(&corner, 1, -1);
            const POINT toDoc = agent->ClientToDoc(to, -1);
            POINT moved{toDoc.x, toDoc.y}, top{rc.left, rc.top};
            agent->DocPointsToClient(&moved, 1, -1);
            agent->DocPointsToClient(&top, 1, -1);
            vx = moved.x - 1, vy0 = top.y + 2, vy1 = moved.y - 3;
            hy = moved.y - 1, hx0 = top.x + 2, hx1 = moved.x - 3;
        }
        else
        {
            // The pointer starts 6 pixels up and left of the table; the way goes by the grid.
            POINT grip = agent->DocToClient(POINT{rc.left, rc.top}, -1);
            grip.x -= 6;
            grip.y -= 6;
            const POINT anchor = agent->ClientToDoc(grip, -1), toDoc = agent->ClientToDoc(to, -1);
            const POINT snapped = agent->SnapToGrid(toDoc.x, toDoc.y, anchor.x, anchor.y, 0, 1);
            const int dx = snapped.x - anchor.x, dy = snapped.y - anchor.y;
            ASSERT_TRUE(dx > 0 && dy > 0) << "the table goes right and down";
            const POINT tl = agent->DocToClient(POINT{rc.left + dx, rc.top + dy}, -1);
            const POINT br = agent->DocToClient(POINT{rc.right + dx, rc.bottom + dy}, -1);
            vx = tl.x, vy0 = tl.y + 2, vy1 = br.y - 2;
            hy = -1, hx0 = hx1 = 0;
        }
        int changed = 0, length = 0;
        for (int y = vy0; y < vy1; y++, length++)
            changed += g_shot.Pixel(vx + ox, y + oy) != before.Pixel(vx + ox, y + oy);
        EXPECT_GT(changed * 4, length) << (size ? "the new right edge" : "the moved left edge");
        if (hy >= 0)
        {
            int along = 0, hl = 0;
            for (int x = hx0; x < hx1; x++, hl++) along += g_shot.Pixel(x + ox, hy + oy) != before.Pixel(x + ox, hy + oy);
            EXPECT_GT(along * 4, hl) << "the new bottom edge";
            // Between the table's old right edge and the outline's new one nothing is drawn.
            POINT corner{rc.right, rc.bottom};
            agent->DocPointsToClient(&corner, 1, -1);
            int between = 0;
            for (int y = vy0; y < vy1; y++)
                between += g_shot.Pixel((corner.x + vx) / 2 + ox, y + oy) != before.Pixel((corner.x + vx) / 2 + ox, y + oy);
            EXPECT_EQ(between, 0);
        }
        int left = 0;
        for (int y = vy0; y < vy1; y++) left += after.Pixel(vx + ox, y + oy) != before.Pixel(vx + ox, y + oy);
        EXPECT_EQ(left, 0) << "the outline is gone after Escape";
        g_shot = ui::Image();
    }
}

// ---------------------------------------------------------------- keys, width mode, pages

namespace
{
class TableDragKeys : public TableDrag
{
protected:
    ~TableDragKeys() override
    {
        g_ctrlAtPress = g_ctrlAtRelease = false;
        g_shiftWhileMoving = false;
    }
    // The move handle dragged to `to` with Ctrl as asked: where the anchor went. The move is
    // one step (632) that undo takes back to the stored bytes.
    std::pair<int, int> MovedWith(esDataTable* table, POINT to, bool ctrlAtPress, bool ctrlAtRelease)
    {
        InTable(table);
        const std::string bytes = doctest::StoredBytes(*doc);
        esUnRecoder* const stepBefore = Step();
        g_ctrlAtPress = ctrlAtPress;
        g_ctrlAtRelease = ctrlAtRelease;
        session.Advance(2000);
        HeldDrag(Handle(false), to, End::Release);
        g_ctrlAtPress = g_ctrlAtRelease = false;
        const std::pair<int, int> place = AnchorPlace(table->GetAnchor());
        EXPECT_EQ(StepCommand(), 632) << ctrlAtPress << ctrlAtRelease;
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        EXPECT_EQ(Step(), stepBefore) << "one step";
        EXPECT_EQ(doctest::StoredBytes(*doc), bytes) << "undo gives the stored bytes back";
        return place;
    }
};
} // namespace

// Only Ctrl held when the button is released drops the table by the halves of the row under
// it (the lower half: into the next row); Ctrl held only at the press does not.
TEST_F(TableDragKeys, CtrlAtTheReleaseDropsTheTableByTheRowsHalves)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable();
    ASSERT_NE(table, nullptr);
    // (At puts the caret into the paragraph: the table is entered again after it.)
    const int rowHeight = At(4, 0).y - At(3, 0).y;
    ASSERT_GT(rowHeight, 4);
    InTable(table);
    RECT rc;
    ASSERT_NE(ui->GetActiveTableRect(0, agent->GetActiveGPage(), &rc), nullptr);
    POINT below{rc.left + 200, rc.bottom};
    agent->DocPointsToClient(&below, 1, -1);
    // Low in a row of the text below the table.
    const POINT to{Handle(false).x, below.y + rowHeight * 2 + rowHeight * 3 / 4};
    const std::pair<int, int> plain = MovedWith(table, to, false, false);
    const std::pair<int, int> byHalves = MovedWith(table, to, true, true);
    ASSERT_NE(plain, byHalves) << "Ctrl makes a difference at this drop";
    const struct
    {
        bool atPress, atRelease;
        std::pair<int, int> place;
    } cases[] = {
        {true, false, plain},
        {false, true, byHalves},
    };
    for (const auto& c : cases) EXPECT_EQ(MovedWith(table, to, c.atPress, c.atRelease), c.place) << c.atPress;
}

// While the handle is dragged the table goes by whole grid steps; with Shift held it follows
// the pointer exactly (the outline's left edge shows where).
TEST_F(TableDragKeys, ShiftHeldWhileMovingFollowsThePointerWithoutTheGrid)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable();
    ASSERT_NE(table, nullptr);
    InTable(table);
    agent->RedrawNow();
    session.PumpUntilIdle();
    RECT rc;
    ASSERT_NE(ui->GetActiveTableRect(1, agent->GetActiveGPage(), &rc), nullptr);
    POINT grip = agent->DocToClient(POINT{rc.left, rc.top}, -1);
    grip.x -= 6;
    grip.y -= 6;
    const POINT anchor = agent->ClientToDoc(grip, -1);
    // A way whose snapped and exact ends lie apart on the window.
    POINT to{}, snappedTl{}, exactTl{};
    bool found = false;
    for (int step = 0; step < 40 && !found; step++)
    {
        to = POINT{Handle(false).x + 31 + step, Handle(false).y + 23 + step};
        const POINT toDoc = agent->ClientToDoc(to, -1);
        const POINT snapped = agent->SnapToGrid(toDoc.x, toDoc.y, anchor.x, anchor.y, 0, 1);
        snappedTl = agent->DocToClient(POINT{rc.left + snapped.x - anchor.x, rc.top + snapped.y - anchor.y}, -1);
        exactTl = agent->DocToClient(POINT{rc.left + toDoc.x - anchor.x, rc.top + toDoc.y - anchor.y}, -1);
        found = std::abs(snappedTl.x - exactTl.x) >= 2;
    }
    ASSERT_TRUE(found) << "no way ends off the grid by two pixels";
    const ui::Image before = session.SurfaceSnapshot(hwnd);
    ASSERT_TRUE(before.valid());
    RECT window;
    ::GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    const int ox = origin.x - window.left, oy = origin.y - window.top;
    POINT br{rc.right, rc.bottom};
    agent->DocPointsToClient(&br, 1, -1);
    const int height = br.y - agent->DocToClient(POINT{rc.left, rc.top}, -1).y;
    for (const bool shift : {false, true})
    {
        g_shiftWhileMoving = shift;
        session.Advance(2000);
        g_shooter = &session;
        HeldDrag(Handle(false), to, End::Escape);
        g_shooter = nullptr;
        g_shiftWhileMoving = false;
        ASSERT_TRUE(g_shot.valid());
        auto edgeAt = [&](int x, int top) {
            int changed = 0;
            for (int y = top + 2; y < top + height - 2; y++)
                changed += g_shot.Pixel(x + ox, y + oy) != before.Pixel(x + ox, y + oy);
            return changed * 4 > height - 4;
        };
        const POINT shown = shift ? exactTl : snappedTl, other = shift ? snappedTl : exactTl;
        EXPECT_TRUE(edgeAt(shown.x, shown.y)) << "shift " << shift;
        EXPECT_FALSE(edgeAt(other.x, other.y)) << "shift " << shift;
        g_shot = ui::Image();
    }
}

// A table of automatic width keeps its columns when its corner is dragged right and down; only
// its height changes, in one step that undo takes back to the stored bytes.
TEST_F(TableDragKeys, TheCornerOfAnAutomaticWidthTableChangesOnlyItsHeight)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable();
    ASSERT_NE(table, nullptr);
    table->m_dwFlags |= 0x20000;
    ASSERT_TRUE(table->IsAutoWidthMode());
    InTable(table);
    const std::string bytes = doctest::StoredBytes(*doc);
    const std::vector<int> widths = tablepic::Widths(*table);
    const int height = table->GetGridHeight();
    esUnRecoder* const stepBefore = Step();
    const POINT from = Handle(true);
    session.Advance(2000);
    HeldDrag(from, POINT{from.x + 60, from.y + 25}, End::Release);
    EXPECT_EQ(tablepic::Widths(*table), widths) << "the width stays automatic";
    EXPECT_GT(table->GetGridHeight(), height);
    EXPECT_EQ(StepCommand(), 631);
    agent->UndoRedo(1);
    session.PumpUntilIdle();
    EXPECT_EQ(Step(), stepBefore);
    EXPECT_EQ(table->GetGridHeight(), height);
    EXPECT_EQ(doctest::StoredBytes(*doc), bytes);
}

// The page a moved table goes to: the body's tables take the page found under the drop,
// others only their own page; without a page found, the active one.
TEST(TableMovePage, OnlyABodyTableLeavesItsPage)
{
    const struct
    {
        int body, active, found, expected;
    } cases[] = {
        {1, 0, 0, 0}, {1, 0, 1, 1}, {1, 2, 0, 0}, {1, 1, -1, 1},
        {0, 0, 0, 0}, {0, 0, 1, -1}, {0, 2, 0, -1}, {0, 1, -1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epUIViewAgent::TableMovePage(c.body, c.active, c.found), c.expected)
            << c.body << " " << c.active << " " << c.found;
}
