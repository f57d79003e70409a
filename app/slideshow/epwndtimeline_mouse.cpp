// Editing the animation's timing with the mouse: selecting frames and rows, moving the active
// frame, dragging selected frames, shifting films at the active frame, moving a show's start or
// end, the row toggles, the header's option buttons, the name column's width, double clicks and
// the cursors. Each drag runs its own loop on the captured mouse until the button comes up; the
// changes that can be undone are bracketed as one step of the document's history.
#include "app/slideshow/epwndtimeline.h"
#include "base/znocopy.h"

#include <afxframe.h>

#include <algorithm>

#include "app/slideshow/epplayview.h"
#include "base/zsystem.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/animation/tkpr.h"
#include "document/animation/tprokpr.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfxpage.h"
#include "ui/controls/xdrager.h"
#include "ui/frame/xmdiframewnd.h"

// Named apart: the timeline's files share unity batches.
namespace timeline_mouse
{
// Cell sizes for the divisions below. They fall back to 1 so that a size not yet set cannot cause
// a division by zero.
int MouseCellW() { return esFramePainter::m_cxBoxWidth > 0 ? esFramePainter::m_cxBoxWidth : 1; }
int MouseCellH() { return esFramePainter::m_cyBoxHeight > 0 ? esFramePainter::m_cyBoxHeight : 1; }

// Button bits such as MK_LBUTTON are masked off before the flags reach the selection code.
constexpr UINT kKeyFlags = MK_SHIFT | MK_CONTROL;

BOOL ShiftHeld() { return IsKeyDown(VK_SHIFT) ? TRUE : FALSE; }

// A press followed within 200 ms by another button message, or whose button is up already, is
// a click: it starts no drag.
BOOL IsClick()
{
    // GetAsyncKeyState is negative while the key is down, so zero or more means released. The wait
    // comes first, so the button is read after it.
    return epPeekMouseMessage(200, 0) || ::GetAsyncKeyState(VK_LBUTTON) >= 0 ? TRUE : FALSE;
}

// Right and bottom edges excluded, as a window's cells are.
BOOL Inside(const zRect& r, const zPoint& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom ? TRUE : FALSE;
}

// A tracking rectangle drawn over the window, erasing the previous one in the same pass.
class DragFrame
{
public:
    DragFrame(CWnd* wnd, SIZE size) : m_dc(wnd), m_size(size) {}
    // Erases whatever is still drawn, so each way out of a drag leaves the window without a stray
    // frame.
    ~DragFrame() { Move(nullptr); }
    // A copy would remember the same rectangle and erase it a second time. As the drawing inverts
    // pixels, that would bring it back.
    Z_NO_COPY(DragFrame);
    // A null rectangle erases the last one and draws nothing new, by passing an empty rectangle
    // with zero thickness as the next one.
    void Move(const RECT* rect)
    {
        const SIZE none{0, 0};
        const RECT empty{0, 0, 0, 0};
        if (!rect && !m_drawn) return;
        m_dc.DrawDragRect(rect ? rect : &empty, rect ? m_size : none, m_drawn ? &m_last : nullptr, m_size);
        m_drawn = rect != nullptr;
        if (rect) m_last = *rect;
    }
    BOOL Drawn() const { return m_drawn; }

private:
    CClientDC m_dc;
    SIZE m_size;
    RECT m_last{0, 0, 0, 0};
    BOOL m_drawn = FALSE;
};
} // namespace timeline_mouse

using namespace timeline_mouse;

// Keeps the column between 110 and three quarters of the window: 800 wide allows up to 600. A
// window 120 wide would give 90, so the upper bound is raised to 110 to stay valid for std::clamp.
int epWndTimeLine::ClampNameWidth(int width, int clientWidth)
{
    const int hi = std::max(110, clientWidth * 3 / 4);
    return std::clamp(width, 110, hi);
}

// Turns a client x into pixels from the start of frame 0, with scrolling included. With a name
// width of 200, a gap of 6, cells 10 wide and first frame 5, x = 236 gives 80, the left edge of
// frame 8. Points far enough to the left give negative values, which callers check or clamp.
int epWndTimeLine::ToTimelineX(int x) const
{
    return x + (GetFirstFrame() * MouseCellW() - m_nNameWidth - m_nGap6);
}

int epWndTimeLine::ToTimelineY(int y) const
{
    return y + (GetFirstRow() * MouseCellH() - m_nRuler);
}

// The extra 1 gives a cell's boundary pixel to the cell on its left. With the sizes used for
// ToTimelineX, x = 236 is column 7 and x = 237 is column 8. Division truncates toward zero, so a
// point slightly left of the grid still yields the first visible frame.
int epWndTimeLine::ColumnAt(int x) const
{
    return GetFirstFrame() + (x - m_nNameWidth - m_nGap6 - 1) / MouseCellW();
}

int epWndTimeLine::RowAt(int y) const
{
    return GetFirstRow() + (y - m_nRuler - 1) / MouseCellH();
}

void epWndTimeLine::OnLButtonDown(UINT flags, CPoint point)
{
    UpdateAfterEdit(FALSE, FALSE);
    SetFocus();
    epDoEvent(-1);
    // A document whose layout is not current takes no press.
    esDocument* doc = m_pDocument;
    if (doc && !doc->IsModified())
        if (elfXPage* xpage = doc->GetXPage(1); xpage && xpage->Enable(1))
        {
            // The rows of the page just opened.
            m_pagePoints.nView = -1;
            UpdateAfterEdit(FALSE, TRUE);
            Refresh(TRUE, TRUE);
        }
    // The capture is taken before OnPress because the drags run inside that call and must follow
    // the pointer outside the window.
    SetCapture();
    OnPress(flags, point);
    // Something run by the press may have taken the capture over, so it is released only while
    // this window still holds it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    CWnd::OnLButtonDown(flags, point);
}

void epWndTimeLine::OnLButtonUp(UINT flags, CPoint point)
{
    SetFocus();
    CWnd::OnLButtonUp(flags, point);
}

void epWndTimeLine::OnPress(UINT flags, CPoint point)
{
    if (!m_pDocument || m_pDocument->IsModified()) return;
    elfXPage* xpage = GetXPage();
    if (xpage) xpage->Enable(1);
    switch (HitTest(point.x, point.y))
    {
    case kHitNames: PressNames(flags, point); break;
    case kHitSplitter:
        // Shift disables the splitter, and OnSetCursor withholds the sizing cursor in the same
        // case.
        if (!(flags & MK_SHIFT)) TrackSplitter(point.x, point.y);
        break;
    case kHitHeaderButtons:
        if (xpage) PressHeader(point);
        break;
    case kHitRuler:
        if (xpage)
            PressRuler(flags, point);
        else
            JumpBackFromPreview();
        break;
    case kHitGrid:
        if (xpage)
            PressGrid(flags, point);
        else
            JumpBackFromPreview();
        break;
    default: break;
    }
}

// Splits the row into the name area and three toggle columns at its right end. Without an edited
// page there are no toggles, and the name area takes their width.
void epWndTimeLine::PressNames(UINT flags, CPoint point)
{
    const int row = RowAt(point.y), v = GetFirstRow();
    eaActor* actor = row >= v && row < v + m_nVisibleRows ? GetActor(row) : nullptr;
    if (!actor) return;
    elfXPage* xpage = GetXPage();
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    // With a name width of 200, a gap of 6 and toggles 18 wide, the limit is 140. Then x from 140
    // to 157 is column 0, 158 to 175 column 1 and 176 to 193 column 2; beyond that the press is
    // ignored.
    const int limit = m_nNameWidth - m_nGap6 - (xpage ? 3 * m_nToggleWidth : 0);
    if (point.x < limit)
    {
        // A group's box opens or closes its rows; elsewhere a press on the name selects the row.
        const zPoint inRow(point.x, point.y - (m_nRuler + (row - v) * MouseCellH() + 1));
        if (actor->exExpand(inRow))
        {
            if (xpage)
            {
                m_pDocument->NotifyDocumentChange(1);
                if (keeper && keeper->CheckSelState(TProKpr::kFramesSelected))
                {
                    keeper->GetScene()->ClearFrameSelect(nullptr);
                    NotifySelChange();
                }
            }
            // The rows follow the box at once: the document's page points do not move with it.
            ReloadActors();
            UpdateAfterEdit(TRUE, TRUE);
            return;
        }
        if (!keeper || !keeper->SelectRoleItem(actor, row, flags & kKeyFlags)) return;
        NotifySelChange();
        Refresh(TRUE, TRUE);
        return;
    }
    if (!xpage) return;
    const int column = (point.x - limit) / std::max(1, m_nToggleWidth);
    if (column > 2) return;
    // Columns 0, 1 and 2 become the style bits 1, 2 and 4.
    const WORD style = (WORD)(1 << column);
    // Toggles run outside OnBeginModify and OnEndModify; the document is told of the change
    // directly below.
    actor->exModifyStyle(style, nullptr);
    if (style == 1) NotifySelChange();
    // The active frame is set to the value it already has, so it stays where it is on the ruler.
    if (style == 2 && keeper) keeper->SetActiveFrame(keeper->GetActiveFrame());
    m_pDocument->NotifyDocumentChange(1);
    Refresh(TRUE, TRUE);
}

// Maps the press to index 0, the page button at the left, or 1 to 3, the option buttons. Their
// left edge is computed as in PressNames, so each one stands above its toggle column.
void epWndTimeLine::PressHeader(CPoint point)
{
    const int top = m_nRuler - zPixel(1) - zPixel(18), bottom = m_nRuler - zPixel(1);
    if (point.y < top || point.y >= bottom) return;
    const int first = m_nNameWidth - 3 * m_nToggleWidth - m_nGap6;
    zRect cell;
    int index = 0;
    if (point.x < first)
        cell = zRect(m_nGap3, top, m_nGap3 + zPixel(19), bottom);
    else
    {
        index = 1 + (point.x - first) / std::max(1, m_nToggleWidth);
        if (index > 3) return;
        const int left = first + (index - 1) * m_nToggleWidth;
        cell = zRect(left, top, left + m_nToggleWidth, bottom);
    }
    // Rejects the stretch between the page button and the first option, where index 0 was assumed
    // but the cell does not reach.
    if (Inside(cell, zPoint(point.x, point.y))) TrackHeaderButton(index, cell);
}

// Behaves as a push button: it looks pressed while the pointer is over the cell, and acts if the
// release is inside too. Dragging off and letting go cancels.
void epWndTimeLine::TrackHeaderButton(int index, const zRect& cell)
{
    elfXPage* xpage = GetXPage();
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (!keeper) return;
    BOOL inside = TRUE;
    {
        CClientDC dc(this);
        DrawHeaderButton(&dc, index, cell, TRUE);
        xDrager drag(m_hWnd, 1);
        // GetMouseMsg gives 0 when the drag ends and 1 for a move; other messages are passed over.
        // The other loops here read it in the same way.
        for (UINT m; (m = drag.GetMouseMsg()) != 0;)
        {
            if (m != 1) continue;
            const BOOL now = Inside(cell, drag.GetPoint());
            if (now == inside) continue;
            inside = now;
            DrawHeaderButton(&dc, index, cell, inside);
        }
        // Tested again because the release can come at a point that no move reported.
        inside = Inside(cell, drag.GetPoint());
        DrawHeaderButton(&dc, index, cell, FALSE);
    }
    if (!inside) return;
    if (index == 0)
    {
        ShowPageMenu(cell);
        return;
    }
    // Nothing is changed if the document refuses to begin the step. The undo object is fetched
    // after the step has begun.
    if (!m_pDocument->OnBeginModify(359)) return;
    // Buttons 1 to 3 stand for options 0 to 2.
    keeper->ModifyOptions(index - 1, esObject::GetUndo());
    if (m_pDocument->OnEndModify(0, 0)) Refresh(TRUE, TRUE);
}

// Tries to shift films first. If that reports FALSE, as it does for a plain click, the press moves
// the active frame instead. Holding Shift turns shiftFree off. The caller has already checked that
// there is an edited page.
void epWndTimeLine::PressRuler(UINT flags, CPoint point)
{
    TProKpr* keeper = GetXPage()->GetProKpr();
    if (!keeper) return;
    if (ShiftFilms(point.x, point.y, (flags & MK_SHIFT) ? FALSE : TRUE, FALSE)) return;
    if (keeper->CheckSelState(TProKpr::kFramesSelected))
    {
        keeper->ClearAllSelect();
        NotifySelChange();
    }
    xDrager drag(m_hWnd, 1);
    for (;;)
    {
        const UINT m = drag.GetMouseMsg();
        if (m != 2)
        {
            const int h = GetFirstFrame();
            // The active frame stays within the visible columns: with first frame 5 and 30 columns
            // it can reach 5 to 34, however far the pointer goes.
            const int column = std::clamp(ColumnAt(drag.GetPoint().x), h, h + std::max(0, m_nVisibleCols - 1));
            if (keeper->SetFrameTo(column)) Refresh(FALSE, TRUE);
        }
        if (m == 0) break;
    }
    Refresh(TRUE, TRUE);
}

// The order decides what a press means: dragging frames already selected, then moving a show's
// start or end, then making a new selection. A click on selected frames makes DragSelectedFrames
// return FALSE, so it can still select anew.
void epWndTimeLine::PressGrid(UINT flags, CPoint point)
{
    TProKpr* keeper = GetXPage()->GetProKpr();
    if (!keeper) return;
    int column = ColumnAt(point.x), row = RowAt(point.y);
    if (IsFrameSelected(column, row) && DragSelectedFrames(column, row))
    {
        Refresh(TRUE, FALSE);
        return;
    }
    const int v = GetFirstRow();
    if (column < 0 || row < 0 || row >= v + m_nVisibleRows) return;
    if (MoveShowBreak(point.x, point.y, FALSE)) return;
    const UINT keys = flags & kKeyFlags;
    // SelectFrames is told the phase of the gesture by a window message: button down here, moves
    // in the loop, and button up for the last point.
    if (keeper->SelectFrames(column, row, keys, WM_LBUTTONDOWN))
    {
        keeper->UpdateSelState(0);
        Refresh(TRUE, FALSE);
    }
    {
        xDrager drag(m_hWnd, 1);
        for (;;)
        {
            const UINT m = drag.GetMouseMsg();
            if (m == 2) continue;
            const zPoint& p = drag.GetPoint();
            const int h = GetFirstFrame();
            // The lower bound is frame 0 rather than the first visible frame, so dragging to the
            // left can reach frames scrolled out of view. On the right the last visible column is
            // the limit.
            column = std::clamp(ColumnAt(p.x), 0, h + std::max(0, m_nVisibleCols - 1));
            row = v + (p.y - m_nRuler - 1) / MouseCellH();
            if (keeper->SelectFrames(column, row, keys, m == 1 ? WM_MOUSEMOVE : WM_LBUTTONUP))
            {
                keeper->UpdateSelState(0);
                if (m == 1) Refresh(TRUE, FALSE);
            }
            if (m == 0) break;
        }
    }
    // Rows and listeners are brought into line once, after the release, instead of at each move.
    keeper->UpdateRoleItemSelection();
    NotifySelChange();
}

// FALSE lets PressGrid go on and treat the press as a selection; TRUE means it is used up, even if
// nothing moved.
BOOL epWndTimeLine::DragSelectedFrames(int c, int r)
{
    elfXPage* xpage = GetXPage();
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (!keeper || !keeper->CheckSelState(TProKpr::kSameRange) || !keeper->CheckSelState(TProKpr::kTouchesFilm) ||
        !IsFrameSelected(c, r))
        return FALSE;
    if (IsClick()) return FALSE;
    // Starts as an inverted range, so if GetMoveRange leaves it untouched the test below finds it
    // empty.
    CRRANGE range{0x3FFFFFFF, -1, 0x3FFFFFFF, -1};
    int lo = 0, hi = c + 1000;
    GetMoveRange(&range, &lo, &hi);
    if (range.nMin >= range.nMax || range.nRowMin >= range.nRowMax) return TRUE;
    // Limits for the pointer's frame, derived from limits for the block. Pressing frame 12 of a
    // block from 10 to 15 with lo = 5 and hi = 40 gives 7 to 37: at 7 the block starts at 5, at 37
    // it ends at 40.
    const int least = c + lo - range.nMin, most = hi + c - range.nMax;
    if (least > most) return FALSE;
    const int W = MouseCellW(), H = MouseCellH();
    // The offsets between timeline and client pixels, the reverse of ToTimelineX and ToTimelineY:
    // subtracting them from a timeline position gives the place in the window.
    const int offX = GetFirstFrame() * W - m_nNameWidth - m_nGap6, offY = GetFirstRow() * H - m_nRuler;
    int target = c;
    {
        // The frame lives in its own block, so it is erased before the document changes and the
        // window repaints. Erasing it after a repaint would leave marks.
        DragFrame frame(this, SIZE{3, 3});
        xDrager drag(m_hWnd, 1);
        // The release's point counts as the last move.
        for (UINT m = 1; m != 0;)
        {
            m = drag.GetMouseMsg();
            if (m == 2) continue;
            const int t = std::clamp(ToTimelineX(drag.GetPoint().x) / W, least, most);
            // The first move draws the frame even when the target is still the pressed frame;
            // after that an unchanged target is skipped.
            if (t == target && (frame.Drawn() || m == 0)) continue;
            target = t;
            const int dx = (target - c) * W - offX;
            const RECT rect{range.nMin * W + dx, range.nRowMin * H - offY, range.nMax * W + dx, range.nRowMax * H - offY};
            if (m == 1) frame.Move(&rect);
        }
    }
    // Dropping the block where it was picked up records no step.
    if (target >= 0 && target != c && m_pDocument->OnBeginModify(354))
    {
        keeper->OffsetSelectedFrame(target - c);
        if (m_pDocument->OnEndModify(1, 0)) UpdateAfterEdit(TRUE, FALSE);
    }
    return TRUE;
}

// Moves films live while the button is down and records the result at the end. TRUE means a shift
// was recorded or, with testOnly, that a press here could start one. OnSetCursor relies on
// testOnly returning before anything is touched.
BOOL epWndTimeLine::ShiftFilms(int x, int y, BOOL shiftFree, BOOL testOnly)
{
    elfXPage* xpage = GetXPage();
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (!keeper || !GetActiveSlice()) return FALSE;
    // Accepts only the lower part of the ruler, beneath its band.
    if (y < zPixel(2) + m_nRulerBand || y > m_nRuler) return FALSE;
    const int W = MouseCellW(), tx = ToTimelineX(x);
    // A press on a cell's boundary never shifts films.
    if (tx < 0 || tx % W == 0) return FALSE;
    const int a = keeper->GetActiveFrame();
    // The press must be on the active frame itself. With cells 10 wide and active frame 8,
    // positions 81 to 89 qualify; 80 is already refused as a boundary.
    if (tx / W != a) return FALSE;
    if (testOnly) return TRUE;
    if (IsClick()) return FALSE;
    // Puts the pointer 4 pixels into the active cell at the ruler's lower edge, so the drag starts
    // from a known place.
    POINT at{a * W - (GetFirstFrame() * W - m_nNameWidth - m_nGap6) + 4, m_nRuler};
    ClientToScreen(&at);
    ::SetCursorPos(at.x, at.y);
    // The keeper's answer, added to the active frame, is the lowest frame the drag may reach: an
    // answer of -4 at frame 12 gives 8. At frame 0 there is no room to the left, so it is not
    // asked.
    const int lowest = a > 0 ? a + keeper->OffsetSelectedFilms(-a, 0, 0, shiftFree) : a;
    int delta = 0;
    {
        xDrager drag(m_hWnd, 1);
        for (UINT m = 1; m != 0;)
        {
            m = drag.GetMouseMsg();
            if (m == 2) continue;
            const int target = std::max(std::max(ToTimelineX(drag.GetPoint().x), 0) / W, lowest);
            if (target - a == delta) continue;
            // Both the offset already applied and the new one are counted from the starting frame,
            // so moves do not add up as the pointer travels.
            keeper->OffsetSelectedFilms(a, delta, target - a, shiftFree);
            delta = target - a;
            Refresh(TRUE, TRUE);
        }
    }
    // The films have already moved on screen; the bracket is there to store that result as one
    // step.
    if (delta != 0 && m_pDocument->OnBeginModify(367))
    {
        keeper->SaveFramePositonChange();
        if (m_pDocument->OnEndModify(1, 0)) UpdateAfterEdit(TRUE, FALSE);
        return TRUE;
    }
    // Reached when the drag ended where it began or the step was refused. The positions are put
    // back, and PressRuler carries on as if no shift had been tried.
    keeper->RestoreFramePositons();
    if (delta != 0) Refresh(TRUE, TRUE);
    return FALSE;
}

// Finds a show's start or end under the pointer and drags it. With test set it stops after the hit
// test, which is how OnSetCursor uses it.
BOOL epWndTimeLine::MoveShowBreak(int x, int y, BOOL test)
{
    elfXPage* xpage = GetXPage();
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (m_nVisibleRows < 1 || !keeper) return FALSE;
    const int tx = ToTimelineX(x), ty = ToTimelineY(y);
    if (tx < 0 || ty < 0) return FALSE;
    const int W = MouseCellW(), H = MouseCellH(), row = ty / H;
    eaActor* actor = GetActor(row);
    tag_FRAMEBREAK fb{0, nullptr};
    if (!actor || !actor->exHitTestBreak(tx, &fb) || !fb.pShow) return FALSE;
    if (test) return TRUE;
    // A nonzero flag means the show's end was hit, zero its start. This frame is the reference for
    // deciding whether anything changed.
    const int f0 = fb.nFlag ? fb.pShow->GetEndFrame() : fb.pShow->GetStartFrame();
    if (m_nVisibleCols <= 1) return TRUE;
    const int offX = GetFirstFrame() * W - m_nNameWidth - m_nGap6, offY = GetFirstRow() * H - m_nRuler;
    // The pointer is placed exactly on the break and in the middle of its row, so a slightly
    // inexact press does not move the break by itself.
    POINT at{f0 * W - offX, row * H + H / 2 - offY};
    ClientToScreen(&at);
    ::SetCursorPos(at.x, at.y);
    keeper->ClearAllSelect();
    // The cleared selection is painted now, before the drag loop takes over.
    Redraw();
    UpdateWindow();
    int result = f0, last = f0;
    {
        xDrager drag(m_hWnd, 1);
        for (UINT m = 1; m != 0;)
        {
            m = drag.GetMouseMsg();
            if (m == 2) continue;
            const int h = GetFirstFrame();
            // Rounds to the nearer cell boundary instead of cutting down to the cell, since a
            // break lies between frames.
            const int f = std::clamp(NearerBoundary(std::max(ToTimelineX(drag.GetPoint().x), 0), W), h,
                                     h + std::max(0, m_nVisibleCols - 1));
            if (f == last) continue;
            last = f;
            // The actor may settle on another frame than the one asked for. Its answer, not the
            // pointer's frame, is kept as the result.
            const int moved = actor->exMoveBreak(f, &fb, ShiftHeld());
            if (moved == result) continue;
            result = moved;
            keeper->UpdateActors(1);
            Refresh(TRUE, TRUE);
            // Pending painting is flushed before the red line is drawn; otherwise the repaint
            // would wipe the line out.
            UpdateWindow();
            CRect client;
            GetClientRect(&client);
            CClientDC dc(this);
            const RECT line{f * W - offX, 0, f * W - offX + 1, client.bottom - m_nBar};
            HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
            ::FillRect(dc.GetSafeHdc(), &line, red);
            ::DeleteObject(red);
        }
    }
    // A break brought back to its first frame leaves nothing to record.
    if (result != f0)
    {
        if (m_pDocument->OnBeginModify(356))
        {
            actor->exSaveLayoutChange();
            if (m_pDocument->OnEndModify(1, 0)) UpdateAfterEdit(TRUE, FALSE);
        }
        else
        {
            // The show was moved live during the drag, so a refused step has to be undone by hand
            // and repainted.
            actor->exRestoreFrame();
            keeper->UpdateActors(1);
            Refresh(TRUE, TRUE);
        }
    }
    return TRUE;
}

// The member width stays unchanged during the drag; only the frame follows the pointer, and the
// layout is recomputed once at the end.
void epWndTimeLine::TrackSplitter(int x, int y)
{
    (void)x;
    if (IsClick()) return;
    // The distance from the name width to the line that is dragged. With gaps of 3 and 6 it is -3:
    // a width of 200 puts the line at 197, and a pointer at 250 gives a width of 253.
    const int shift = m_nGap3 - m_nGap6;
    POINT at{m_nNameWidth + shift, y};
    ClientToScreen(&at);
    ::SetCursorPos(at.x, at.y);
    CRect client;
    GetClientRect(&client);
    int width = m_nNameWidth;
    {
        DragFrame frame(this, SIZE{5, 5});
        auto place = [&](int cursorX) {
            width = ClampNameWidth(cursorX - shift, client.Width());
            const int s = width + shift;
            const RECT rect{s - zPixel(2), client.top + m_nRuler, s + zPixel(2), client.bottom - m_nBar};
            frame.Move(&rect);
        };
        // Shows the frame at the present width before the first move arrives.
        place(m_nNameWidth + shift);
        xDrager drag(m_hWnd, 1);
        // The release is placed as well, so the width matches the point where the button came up.
        for (UINT m = 1; m != 0;)
            if ((m = drag.GetMouseMsg()) != 2) place(drag.GetPoint().x);
    }
    m_nNameWidth = width;
    RecalcLayout();
    Redraw();
}

void epWndTimeLine::JumpBackFromPreview()
{
    epPlayView* view = GetActivePlayView();
    if (!view || !view->GetSafeHwnd()) return;
    // The scroll positions are read before the command below, because the layout is rebuilt
    // afterwards and they are then put back.
    const int h = GetFirstFrame(), v = GetFirstRow();
    // Where the preview was: its page's frame, taken over by the edited page afterwards.
    elfPPage* played = view->GetActivePage();
    TKpr* playedKeeper = played ? played->GetKpr() : nullptr;
    const int frame = playedKeeper ? playedKeeper->GetScene()->GetActiveFrame() : -1;
    const int page = played ? played->GetPPage() : -1;
    elfXPage* edited = m_pDocument ? m_pDocument->GetXPage(0) : nullptr;
    if (edited && edited->GetPPage() != page) edited->Invalidate_();
    // Sent rather than posted: the command has been carried out when this returns. Frame and page
    // are therefore read beforehand, and the edited page is fetched again after it.
    view->SendMessage(WM_COMMAND, 34787, 0);
    if (frame < 0 || page < 0) return;
    if (ReloadActors()) DropCache();
    RecalcLayout();
    edited = GetXPage();
    // The frame is taken over if the edited page is the one that was previewed; on another page
    // the number would have no meaning.
    TKpr* keeper = edited && edited->GetPPage() == page ? edited->GetKpr() : nullptr;
    eaActScene* scene = keeper ? keeper->GetScene() : nullptr;
    if (!scene || !scene->IsValid()) return;
    edited->Enable(1);
    scene->SetActiveFrame(frame, (float)(frame + 1), scene);
    if (m_hScroll.GetSafeHwnd()) m_hScroll.SetScrollPos(h, TRUE);
    if (m_vScroll.GetSafeHwnd()) m_vScroll.SetScrollPos(v, TRUE);
    Redraw();
}

// ---------------------------------------------------------------- double clicks and cursors

void epWndTimeLine::OnLButtonDblClk(UINT flags, CPoint point)
{
    elfXPage* xpage = GetXPage();
    // Requires the slice on display to be the page's active one, so a double click does not act on
    // rows that no longer match the page.
    if (xpage && xpage->GetProKpr() && xpage->GetActiveSlice() == m_pSlice && GetActiveDocView())
    {
        switch (HitTest(point.x, point.y))
        {
        case kHitGrid: DoubleClickGrid(); break;
        case kHitNames: DoubleClickNames(point); break;
        case kHitRuler:
            if (const int column = ColumnAt(point.x); column >= 0)
            {
                xpage->GetProKpr()->SelectKeyFrames(column);
                NotifySelChange();
            }
            break;
        default: break;
        }
    }
    CWnd::OnLButtonDblClk(flags, point);
}

// Works from the keeper's current row and column rather than the pointer, as the first press of
// the double click has already gone through PressGrid.
void epWndTimeLine::DoubleClickGrid()
{
    TProKpr* keeper = GetXPage()->GetProKpr();
    eaActor* actor = GetActor(keeper->GetRow());
    eaShow* show = actor ? actor->GetShowAt(keeper->GetCol(), 0) : nullptr;
    eaFilm* film = show ? show->GetFilm() : nullptr;
    if (!film) return;
    if (show->GetStartFrame() == keeper->GetActiveFrame())
    {
        // The show's properties, through the document view's command.
        xMDIFrameWnd* main = xMDIFrameWnd::GetMainFrame(this);
        CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
        // Posted, so the command runs after this double click has been fully handled.
        if (CView* view = child ? child->GetActiveView() : nullptr) view->PostMessage(WM_COMMAND, 34809, 0);
        return;
    }
    // endPos is the frame after the last one: a film from 10 with endPos 15 selects 10 to 14.
    if (keeper->SelectFrameRange(actor, film->pos(), film->endPos() - 1)) NotifySelChange();
}

void epWndTimeLine::DoubleClickNames(CPoint point)
{
    const int row = RowAt(point.y), v = GetFirstRow();
    eaActor* actor = row >= v && row < v + m_nVisibleRows ? GetActor(row) : nullptr;
    if (!actor) return;
    GetXPage()->GetProKpr()->SetFrameTo(0);
    // Selects the row from frame 0 up to the last position, using at least 1 so that the range is
    // not empty on a timeline without length.
    actor->exSetFrameSel(0, std::max(m_nLastPos, 1));
    NotifySelChange();
    // The row's canvas takes the focus, so that the view's keys and handles act on it.
    esObject* owner = actor->GetOwnerObject();
    auto* canvas = owner ? dynamic_cast<esCanvas*>(owner->SearchUp(11)) : nullptr;
    if (!canvas || canvas->IsFocused()) return;
    canvas->SetFocus();
    if (epTimelineView* view = GetActiveDocView()) view->UpdateFocusFromTimeline();
}

void epWndTimeLine::ShowCursorId(int id)
{
    m_nCursorId = id;
    HCURSOR cursor = ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(id));
    // Without the program's picture the nearest shape of the system.
    if (!cursor) cursor = ::LoadCursorW(nullptr, id == 1938 ? IDC_SIZEALL : IDC_SIZEWE);
    ::SetCursor(cursor);
}

// Asks ShiftFilms and MoveShowBreak in their test modes, so the cursor follows the same conditions
// as a press. Selected frames are checked before breaks, in the order PressGrid uses.
BOOL epWndTimeLine::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    m_nCursorId = 0;
    if (m_pDocument && m_pDocument->GetXPage(0) && !m_pDocument->IsModified())
    {
        POINT p{0, 0};
        ::GetCursorPos(&p);
        ScreenToClient(&p);
        const int hit = HitTest(p.x, p.y);
        int id = 0;
        // The splitter changes the view and not the project, so its cursor does not depend on the
        // project being editable.
        if (hit == kHitSplitter && !ShiftHeld())
            id = 456;
        else if (IsProjectEditable())
        {
            if (hit == kHitRuler && ShiftFilms(p.x, p.y, TRUE, TRUE))
                id = 1969;
            else if (hit == kHitGrid && IsFrameSelected(ColumnAt(p.x), RowAt(p.y)))
                id = 1938;
            else if (hit == kHitGrid && MoveShowBreak(p.x, p.y, TRUE))
                id = 456;
        }
        if (id)
        {
            ShowCursorId(id);
            // TRUE ends the handling here; the default would replace the shape just set.
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}
