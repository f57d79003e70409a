// The framework's combo box: dialog mode's item height, centred drop-down and wheel rule, and
// toolbar mode's own painting, hover tracking and keys.
#include "ui/controls/xcombobox.h"

#include <algorithm>

#include "base/zgeometry.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

IMPLEMENT_DYNAMIC(xComboBox, CComboBox)

namespace
{
// Right and bottom edges are outside, as with Win32 rectangles, so two adjoining rectangles never
// both contain a point.
bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
} // namespace

BEGIN_MESSAGE_MAP(xComboBox, CComboBox)
ON_WM_MOUSEMOVE()
ON_CONTROL_REFLECT(CBN_DROPDOWN, OnCbnDropdown)
ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCbnCloseup)
ON_WM_TIMER()
END_MESSAGE_MAP()

void xComboBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (item) item->itemHeight = (UINT)xVisualControl::GetButtonHeight(1);
}

void xComboBox::OnDrawdownListBox()
{
    const int sel = GetCurSel();
    if (sel < 0) return;
    RECT dropped{};
    GetDroppedControlRect(&dropped);
    // An error comes back as a negative height, and the test below also keeps zero out of the
    // division.
    const int itemHeight = GetItemHeight(0);
    if (itemHeight <= 0) return;
    // Half the rows that fit, less one. A dropped height of 240 with items of 20 gives 12 / 2 - 1
    // = 5, so selection 30 puts item 25 at the top, while selection 3 is held at item 0. With
    // fewer than four rows the list is not scrolled.
    const int half = ((dropped.bottom - dropped.top) / itemHeight) / 2 - 1;
    if (half > 0) SetTopIndex(std::max(sel - half, 0));
}

void xComboBox::OnKeyReturn()
{
}

BOOL xComboBox::MouseWheelProc(UINT flags, short delta, CPoint point)
{
    // Calls DefWindowProc directly because WindowProc routes the wheel message here. The cast to
    // WORD keeps the sign bits of a negative delta, so -120 travels as 0xFF88 and reads back as
    // -120.
    if (GetDroppedState()) return (BOOL)DefWindowProc(WM_MOUSEWHEEL, MAKEWPARAM(flags, (WORD)delta), MAKELPARAM(point.x, point.y));
    return TRUE;
}

BOOL xComboBox::PreTranslateMessage(MSG* msg)
{
    // Returning TRUE ends the message before it is translated or dispatched, so the keys handled
    // here never reach the combo's own procedure.
    if (m_bToolbarMode && msg && msg->message == WM_KEYDOWN)
    {
        switch (msg->wParam)
        {
        case VK_RETURN:
            OnKeyReturn();
            return TRUE;
        case VK_ESCAPE:
            // Escape gives the focus back to the frame window; without a frame the key is still
            // swallowed.
            if (CFrameWnd* frame = wqGetTopLevelFrame(this)) frame->SetFocus();
            return TRUE;
        case VK_TAB:
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            // GetKeyState is negative while a key is down. An arrow without Alt or Ctrl opens a
            // closed list instead of changing the selection; once the list is open, arrows take
            // the normal path and move through it.
            if (::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 && !GetDroppedState())
            {
                ShowDropDown(TRUE);
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    return CComboBox::PreTranslateMessage(msg);
}

// A client DC rather than a paint DC: the focus, button and drop-down changes repaint outside
// WM_PAINT, where a paint DC would show only the pending update region.
void xComboBox::RedrawButton()
{
    // State changes can ask for a repaint while no window exists, and there is then no DC to draw
    // on.
    if (!m_hWnd) return;
    CClientDC dc(this);
    RECT window{};
    GetWindowRect(&window);
    ScreenToClient(&window);
    xMemDC mem(&dc, &window);
    zRect face = mem.GetBmpRect();
    xVisualControl::DrawComboButtonEx(mem.GetSafeHdc(), face, m_dwButtonState);
    mem.EndPaint(SRCCOPY);
}

LRESULT xComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The default wheel handling runs inside MouseWheelProc, and only while the list is open.
    if (message == WM_MOUSEWHEEL) return MouseWheelProc((UINT)LOWORD(wParam), (short)HIWORD(wParam), CPoint(lParam));
    // The wheel rule above holds in both modes; everything below belongs to toolbar mode.
    if (!m_bToolbarMode) return CComboBox::WindowProc(message, wParam, lParam);
    switch (message)
    {
    case WM_DESTROY:
        // The timer runs unless the value is 1 or -1, so it is stopped just in the remaining case.
        if (m_nHoverTimer != 1 && m_nHoverTimer != -1)
        {
            KillTimer(kHoverTimer);
            m_nHoverTimer = 1;
        }
        break;
    case WM_SETFOCUS:
        m_dwButtonState |= kStateFocused;
        RedrawButton();
        break;
    case WM_KILLFOCUS:
        m_dwButtonState &= ~kStateFocused;
        RedrawButton();
        break;
    case WM_ENABLE:
        if (wParam)
            m_dwButtonState &= ~kStateDisabled;
        else
            m_dwButtonState |= kStateDisabled;
        Invalidate();
        break;
    case WM_PAINT:
    case WM_NCPAINT:
    {
        // The whole box is ours to paint; validating it ends the paint message.
        if (message == WM_PAINT) ::ValidateRect(m_hWnd, nullptr);
        RedrawButton();
        return 0;
    }
    // The default handling goes first because it can open the list, and OnCbnDropdown then clears
    // the state. The pressed bit is therefore tested and set after the call, or it would be lost.
    case WM_LBUTTONDOWN:
    {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        if (!(m_dwButtonState & kStatePressed))
        {
            m_dwButtonState |= kStatePressed;
            RedrawButton();
        }
        return r;
    }
    case WM_LBUTTONUP:
    {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        if (m_dwButtonState & kStatePressed)
        {
            m_dwButtonState &= ~kStatePressed;
            RedrawButton();
        }
        return r;
    }
    case WM_MOUSELEAVE:
        if (m_dwButtonState & kStateHot)
        {
            m_dwButtonState &= ~kStateHot;
            Invalidate();
        }
        break;
    default:
        break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

void xComboBox::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bToolbarMode)
    {
        // The state is worked out afresh on each move and compared with the old one, so a move
        // that changes nothing causes no repaint. While the list is down the timer value is -1,
        // which leaves the state at 0.
        DWORD state = 0;
        if (!IsWindowEnabled())
            state = kStateDisabled;
        else if (m_nHoverTimer > 0)
        {
            RECT client{};
            GetClientRect(&client);
            if (Inside(client, point)) state = (flags & MK_LBUTTON) ? kStateHot | kStatePressed : kStateHot;
            // Only the first move after idle starts the timer; storing kHoverTimer keeps later
            // moves from starting it again.
            if (m_nHoverTimer == 1)
            {
                m_nHoverTimer = kHoverTimer;
                SetTimer(kHoverTimer, kHoverPeriod, nullptr);
            }
        }
        if (state != m_dwButtonState)
        {
            m_dwButtonState = state;
            Invalidate();
        }
    }
    CComboBox::OnMouseMove(flags, point);
}

void xComboBox::OnCbnDropdown()
{
    OnDrawdownListBox();
    // The timer is stopped before its value is overwritten with -1, since that value is what tells
    // whether it is running.
    if (m_nHoverTimer == kHoverTimer) KillTimer(kHoverTimer);
    m_dwButtonState = 0;
    m_nHoverTimer = -1;
    RedrawButton();
}

void xComboBox::OnCbnCloseup()
{
    // Back to idle, so the next mouse move may show the hot look and start the timer again.
    m_nHoverTimer = 1;
    ::ReleaseCapture();
}

void xComboBox::OnTimer(UINT_PTR id)
{
    // The timer polls the cursor, because a mouse that leaves the box quickly sends it no further
    // move. With a period of 100 ms the hot look ends shortly after the mouse has gone, but not
    // while the left button is held.
    if (m_bToolbarMode && id == (UINT_PTR)kHoverTimer && ::GetAsyncKeyState(VK_LBUTTON) == 0)
    {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        RECT client{};
        GetClientRect(&client);
        if (!Inside(client, cursor))
        {
            // Timer and value change together; the idle value lets OnMouseMove restart the timer
            // when the mouse comes back.
            KillTimer(kHoverTimer);
            m_nHoverTimer = 1;
            m_dwButtonState &= ~(kStatePressed | kStateHot);
            Invalidate();
        }
    }
    CComboBox::OnTimer(id);
}
