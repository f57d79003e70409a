// The edit with its drop-down list: items, the drop button's frame and hot tracking, opening
// and closing the list, and the keys and clicks of the field.
#include "ui/controls/xeditbox.h"

#include <cstdlib>

#include "base/zsystem.h"
#include "base/ztime.h"
#include "base/zui.h"
#include "document/core/epinput.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xpopuplistbox.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwnd.h"

namespace
{
constexpr DWORD kEditBoxReopenMs = 300;
// The hover timer polls this often, because no message handled here reports the cursor leaving the
// edit; OnTimer finds that out by asking CheckState again.
constexpr UINT kEditBoxHoverMs = 100;

// Half-open, as the system's hit tests are.
bool EditBoxInside(const RECT& r, POINT p)
{
    // The right and bottom edges are outside: for a rectangle from 100 to 120, x = 119 is inside
    // and x = 120 is not.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
void EditBoxShift(RECT& r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}
} // namespace

IMPLEMENT_DYNAMIC(xEditBox, CEdit)

BEGIN_MESSAGE_MAP(xEditBox, CEdit)
ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
ON_WM_SETFOCUS()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
ON_WM_NCHITTEST()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMoveMessage)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMessage)
ON_MESSAGE(WM_NCLBUTTONUP, OnNcLButtonUpMessage)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

xEditBox::xEditBox(BOOL dropListMode)
    : m_bDropList(dropListMode), m_nButtonWidth(::GetSystemMetrics(SM_CXVSCROLL) + 1 - 2)
{
    // Only avoids early reallocations; the list may grow past 64.
    m_items.reserve(64);
}

xEditBox::~xEditBox()
{
    // An open list goes with the edit (its window deletes it).
    if (m_pPopup && m_pPopup->m_hWnd)
    {
        // The member is cleared before the window goes, so an OnPopupGone call during the teardown
        // finds no match and does nothing.
        xPopupListBox* popup = m_pPopup;
        m_pPopup = nullptr;
        popup->DestroyWindow();
    }
}

// In drop-list mode ES_READONLY stops typing and pasting, while SetCurSel and OnCbnCloseup can
// still change the text through SetWindowTextW.
BOOL xEditBox::Create(const RECT& rect, CWnd* parent, UINT id)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | (m_bDropList ? ES_READONLY : 0);
    return CEdit::Create(style, rect, parent, id);
}

// Makes no check for duplicates; null text is stored as an empty string. The third item added to
// an empty list returns 2.
int xEditBox::Add(const WCHAR* text, DWORD data)
{
    xListItemData item;
    item.m_strText = text ? text : u"";
    item.m_dwData = data;
    m_items.push_back(item);
    return (int)m_items.size() - 1;
}

// With A, B, C stored, "B" returns 1 and the order stays; "D" gives D, A, B, C and returns 0, so a
// selection on B moves from 1 to 2. Indexes kept by callers go stale after such an insertion.
int xEditBox::SafeAdd(const WCHAR* text, DWORD data)
{
    const zwstr wanted(text ? text : u"");
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].m_strText.Compare(wanted) == 0)
        {
            m_items[i].m_dwData = data;
            return (int)i;
        }
    xListItemData item;
    item.m_strText = wanted;
    item.m_dwData = data;
    m_items.insert(m_items.begin(), item);
    if (m_bDropList && m_nSel >= 0) ++m_nSel; // the chosen item moved down with the others
    return 0;
}

// The range test comes first, so the cast to size_t never sees a negative index. The window text
// is replaced even when the choice becomes -1.
void xEditBox::SetCurSel(int index)
{
    m_nSel = index < 0 || index >= (int)m_items.size() ? -1 : index;
    if (m_hWnd) ::SetWindowTextW(m_hWnd, m_nSel >= 0 ? m_items[(size_t)m_nSel].m_strText.GetString() : u"");
}

void xEditBox::GetText(zwstr& text) const
{
    text.Empty();
    if (!m_hWnd) return;
    // The length excludes the terminator, hence the extra element below. Windows may report more
    // characters than the text holds, so the string is built from the count GetWindowTextW really
    // copied.
    const int length = (int)::SendMessageW(m_hWnd, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return;
    std::vector<WCHAR> buffer((size_t)length + 1, 0);
    const int n = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    text = zwstr(buffer.data(), n > 0 ? n : 0);
}

void xEditBox::SetText(const WCHAR* text)
{
    if (m_hWnd) ::SetWindowTextW(m_hWnd, text ? text : u"");
}

int xEditBox::GetTextLenght() const
{
    return m_hWnd ? (int)::SendMessageW(m_hWnd, WM_GETTEXTLENGTH, 0, 0) : 0;
}

// GetWindowRect gives screen coordinates, but a child is placed in its parent's client
// coordinates, hence the conversion. When the height already fits, SWP_FRAMECHANGED still forces a
// WM_NCCALCSIZE, so the margins of OnNcCalcSizeMessage take effect without a resize.
void xEditBox::CheckHeight()
{
    CWnd* parent = GetParent();
    if (!parent || !m_hWnd) return;
    RECT r{};
    GetWindowRect(&r);
    parent->ScreenToClient(&r);
    const int height = xVisualControl::GetButtonHeight(0);
    if (r.bottom - r.top == height)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(nullptr, r.left, r.top, r.right - r.left, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// ------------------------------------------------------------------------ frame and hot tracking

LRESULT xEditBox::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    // With wParam set, lParam points to a structure whose first rectangle is the proposed window;
    // otherwise it is the rectangle itself. Either is shrunk in place, and Default then works on
    // the reduced one.
    RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (r)
    {
        r->left += zPixel(3);
        r->top += zPixel(3);
        r->bottom -= zPixel(3);
        // The strip cut off here belongs to the frame, so the drop button is non-client area. With
        // a 17-pixel scroll bar m_nButtonWidth is 16, and a right edge at 100 moves to 84.
        r->right -= m_nButtonWidth;
        // An edit smaller than its margins gets an empty client area, not an inverted one.
        if (r->right < r->left) r->right = r->left;
        if (r->bottom < r->top) r->bottom = r->top;
    }
    return Default();
}

// Draws the whole frame in window coordinates through a memory buffer. The client area is clipped
// out first, since the final copy would otherwise cover the text.
void xEditBox::PaintFrame()
{
    if (!m_hWnd) return;
    CWindowDC dc(this);
    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // Must run before the window rectangle is shifted, which sets its left and top to 0. For a
    // window at (200, 300), a client corner at (203, 303) becomes (3, 3).
    EditBoxShift(client, -window.left, -window.top);
    EditBoxShift(window, -window.left, -window.top);
    ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.top, client.right, client.bottom);
    xMemDC mem(&dc, &window);
    // The look of the manager's combo-like frames: 0x4 disabled, 0x10 hot, 0x30 pressed.
    const int state = m_dwButtonState == ButtonDisabled  ? 0x4
                      : m_dwButtonState == ButtonPressed ? 0x30
                      : (m_dwButtonState & ButtonHot)     ? 0x10
                                                          : 0;
    xVisualManager::GetInstance()->OnDrawComboButton(&mem, zRect(&window), state);
    mem.EndPaint(SRCCOPY);
}

// Default is not called, so the system's own border is not drawn over the frame.
LRESULT xEditBox::OnNcPaintMessage(WPARAM, LPARAM)
{
    PaintFrame();
    return 0;
}

// Works out the look from the enabled state and the cursor. With `pressed` 0 it never returns
// ButtonPressed. Once pressed, the look holds while the caller reports the button down, even if
// the cursor leaves the edit.
DWORD xEditBox::CheckState(int pressed)
{
    if (!IsWindowEnabled()) return ButtonDisabled;
    if (pressed && (m_dwButtonState & 2)) return ButtonPressed;
    POINT p{};
    ::GetCursorPos(&p);
    RECT r{};
    GetWindowRect(&r);
    if (!EditBoxInside(r, p)) return ButtonNormal;
    DWORD s = ButtonHot;
    // Adding bit 2 to ButtonHot (4) gives ButtonPressed (6). Testing x is enough, as the point is
    // already known to be inside the window.
    if (pressed && p.x >= r.right - wqGetComboBoxWidth()) s |= 2;
    return s;
}

void xEditBox::CheckStateChange()
{
    // m_nHoverTimer holds 1 when idle, -1 while the list is open and kHoverTimer while the timer
    // runs; tracking starts only from idle. A held left button also blocks it, so a drag passing
    // over does not light the frame.
    if (m_nHoverTimer != 1 || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
    const DWORD s = CheckState(0);
    if (s != m_dwButtonState)
    {
        m_dwButtonState = s;
        PaintFrame();
    }
    // Mask 6 matches hot (4) and pressed (6) but neither normal (0) nor disabled (1), so the timer
    // runs only while there is a highlight to take away.
    if (s & 6)
    {
        SetTimer(kHoverTimer, kEditBoxHoverMs, nullptr);
        m_nHoverTimer = (int)kHoverTimer;
    }
}

// The code returned here comes back as wParam of the non-client mouse messages, which is how
// OnNcLButtonDownMessage recognises the drop button.
LRESULT xEditBox::OnNcHitTest(CPoint point)
{
    CheckStateChange();
    const RECT r = wqGetDropButtonRect(this);
    if (EditBoxInside(r, point)) return kHitDropButton;
    return Default();
}

void xEditBox::OnMouseMove(UINT, CPoint)
{
    CheckStateChange();
    Default();
}

LRESULT xEditBox::OnNcMouseMoveMessage(WPARAM, LPARAM)
{
    CheckStateChange();
    return Default();
}

LRESULT xEditBox::OnNcLButtonDownMessage(WPARAM wParam, LPARAM)
{
    if (wParam == kHitDropButton) OnCbnDropdown();
    return Default();
}

LRESULT xEditBox::OnNcLButtonUpMessage(WPARAM, LPARAM)
{
    return Default();
}

void xEditBox::OnTimer(UINT_PTR id)
{
    // The open list sets m_nHoverTimer to -1, so a tick still queued from before is ignored.
    if ((int)id == m_nHoverTimer && !m_pPopup)
    {
        const DWORD s = CheckState((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0);
        if (s != m_dwButtonState)
        {
            m_dwButtonState = s;
            // The highlight is gone: the timer stops and the value 1 lets the next mouse move
            // start tracking again.
            if (!(s & 6))
            {
                KillTimer(kHoverTimer);
                m_nHoverTimer = 1;
            }
            PaintFrame();
        }
    }
    Default();
}

void xEditBox::OnDestroy()
{
    if (m_pPopup)
    {
        xPopupListBox* popup = m_pPopup;
        m_pPopup = nullptr;
        popup->DestroyWindow();
    }
    Default();
    // Both 1 and -1 mean that no timer is running.
    if (std::abs(m_nHoverTimer) != 1)
    {
        KillTimer(kHoverTimer);
        m_nHoverTimer = 1;
    }
}

// ------------------------------------------------------------------------ the list

void xEditBox::OnCbnDropdown()
{
    if (m_pPopup || !m_hWnd) return;
    // The flag is needed because m_dwCloseTime starts at 0, which a small tick count would take
    // for a recent close. After a close at 5000, a call at 5200 is refused and one at 5300 opens.
    if (m_bClosedOnce && zApiGetTickCount() - m_dwCloseTime < kEditBoxReopenMs) return;
    if (m_bDropList)
        SetSel(0, 0);
    else
    {
        SetSel(0, -1);
        SetFocus();
    }
    auto* popup = new xPopupListBox(this);
    // Set before ShowPopup, so IsDropped and GetPopup already answer for the new list while its
    // window is created and takes the focus.
    m_pPopup = popup;
    if (!ShowPopup(popup))
    {
        m_pPopup = nullptr;
        if (popup->m_hWnd)
            popup->DestroyWindow(); // deletes it
        else
            delete popup;
        return;
    }
    m_dwButtonState = ButtonNormal;
    if (m_nHoverTimer == (int)kHoverTimer) KillTimer(kHoverTimer);
    // Suspends hot tracking until OnCbnCloseup or OnPopupGone restores 1.
    m_nHoverTimer = -1;
    PaintFrame();
}

// Creates the list window empty, sizes it from the item count, then shows it and gives it the
// focus. FALSE leaves the clean-up of `popup` to OnCbnDropdown.
BOOL xEditBox::ShowPopup(xPopupListBox* popup)
{
    if (!m_hWnd) return FALSE;
    if (!popup->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, 0, 0), this, 0))
        return FALSE;
    const int count = GetCount();
    // No items give 8 blank rows, 5 items give 5, and 30 give 12 with the rest reached by
    // scrolling.
    const int rows = count == 0 ? 8 : std::min(count, 12);
    const int h = rows * popup->GetItemHeight();
    RECT e{};
    GetWindowRect(&e);
    RECT work{};
    zMonitor(m_hWnd).GetWorkspaceRect(&work);
    RECT place{};
    // The list goes under the edit if it fits in the work area, else above it. With h = 100, an
    // edit bottom of 500 and a work area ending at 1040, 602 fits, so the list starts at 501.
    if (e.bottom + h + 2 <= work.bottom)
        place = RECT{e.left, e.bottom + 1, e.right, e.bottom + 1 + h + zPixel(3)};
    else
        place = RECT{e.left, e.top - h - zPixel(3), e.right, e.top};
    popup->MoveWindow(&place, FALSE);
    ::SetWindowPos(popup->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    popup->SetScrollSizes(SIZE{0, count}, SIZE{0, rows + 1}, SIZE{0, 1}, SIZE{0, popup->GetItemHeight()});
    popup->SetFocus();
    // The press that opened the list may have left the edit holding the mouse (its own
    // selection drag); the list's clicks must reach the list.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    return TRUE;
}

// The list is destroyed before the text is taken, which works because the texts live in m_items.
// An index outside the items closes the list and leaves text and choice alone.
void xEditBox::OnCbnCloseup(int index)
{
    if (m_pPopup)
    {
        if (::GetCapture()) ::ReleaseCapture();
        xPopupListBox* popup = m_pPopup;
        m_pPopup = nullptr;
        popup->DestroyWindow(); // deletes it
        m_dwCloseTime = zApiGetTickCount();
        m_bClosedOnce = TRUE;
        if (index >= 0 && index < GetCount() && m_hWnd)
        {
            ::SetWindowTextW(m_hWnd, m_items[(size_t)index].m_strText.GetString());
            if (m_bDropList)
                m_nSel = index;
            else
                SetSel(0, -1);
        }
        if (m_hWnd)
        {
            SetFocus();
            ::SetForegroundWindow(m_hWnd);
        }
    }
    m_nHoverTimer = 1;
}

// Ignores a list that is no longer the current one. It records no close time, so this ending does
// not start the 300 ms wait.
void xEditBox::OnPopupGone(xPopupListBox* popup)
{
    if (popup != m_pPopup) return;
    m_pPopup = nullptr;
    m_nHoverTimer = 1;
}

// ------------------------------------------------------------------------ mouse and keys

void xEditBox::OnLButtonDown(UINT, CPoint)
{
    if (m_bDropList)
    {
        // Comes before the list opens, because the edit's own handling captures the mouse;
        // ShowPopup then releases that capture.
        Default();
        if (m_pPopup)
            OnCbnCloseup(-1);
        else
            OnCbnDropdown();
        return;
    }
    if (m_pPopup) OnCbnCloseup(-1);
    Default();
}

BOOL xEditBox::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_bDropList)
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return (BOOL)Default();
}

void xEditBox::OnSetFocus(CWnd*)
{
    // A drop list shows no caret.
    if (m_bDropList) return;
    Default();
}

void xEditBox::OnChar(UINT ch, UINT, UINT)
{
    // Tab is dropped here since OnKeyDown has already moved the focus; a single-line edit would
    // only beep.
    if (ch == VK_TAB) return;
    if (ch == VK_RETURN)
    {
        // Under a parent that is not an xWnd the cast gives null and Enter is swallowed without a
        // report.
        if (auto* parent = dynamic_cast<xWnd*>(GetParent())) parent->OnCtrlMsg(this, 1, 0, 0);
        return;
    }
    Default();
}

// Moves the focus on Tab by walking the sibling windows, backwards with Shift, and wrapping at
// either end. With edit A, label B without WS_TABSTOP and edit C, Tab goes from A to C and from C
// to A.
void xEditBox::OnKeyDown(UINT ch, UINT, UINT)
{
    Default();
    if (ch != VK_TAB || !m_hWnd) return;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    const bool back = IsKeyDown(VK_SHIFT) != 0;
    HWND next = m_hWnd;
    for (;;)
    {
        HWND step = ::GetWindow(next, back ? GW_HWNDPREV : GW_HWNDNEXT);
        if (!step) step = ::GetWindow(next, back ? GW_HWNDLAST : GW_HWNDFIRST);
        next = step;
        // Back at the start means no other sibling qualifies; without this test the loop would not
        // end.
        if (!next || next == m_hWnd) return;
        const LONG style = ::GetWindowLongW(next, GWL_STYLE);
        if ((style & WS_VISIBLE) && (style & WS_TABSTOP)) break;
    }
    ::SetFocus(next);
    WCHAR name[16] = {};
    ::GetClassNameW(next, name, 16);
    // Entering an edit selects all its text. Another xEditBox qualifies too, as CEdit::Create
    // gives it the system's edit class.
    if (zwstr(name).CompareNoCase(WC_EDITW) == 0)
    {
        ::SendMessageW(next, EM_SETSEL, 0, -1);
        ::SendMessageW(next, EM_SCROLLCARET, 0, 0);
    }
}
