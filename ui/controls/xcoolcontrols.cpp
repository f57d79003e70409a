/*
 * Replaces the window procedure of existing dialogs and buttons so that they are painted in the
 * program's visual style without being MFC controls. A message first goes to the saved procedure
 * in most cases; the object then updates its state bits, and the button classes paint from those
 * bits through a memory DC. A dialog object subclasses its child controls once, on the first
 * position change. The objects are registered with xVisualControl and can be deleted while a
 * message is being handled, so the code asks whether the object is still registered before it
 * touches members again.
 */
#include "ui/controls/xcoolcontrols.h"

#include "base/zsystem.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

IMPLEMENT_DYNAMIC(xCoolButton, CObject)
IMPLEMENT_DYNAMIC(xCoolDialog, xCoolButton)
IMPLEMENT_DYNAMIC(xCoolPushButton, xCoolButton)
IMPLEMENT_DYNAMIC(xCoolCheckButton, xCoolPushButton)
IMPLEMENT_DYNAMIC(xCoolRadioButton, xCoolPushButton)

namespace
{
// A window's client DC as a CDC, given back on every way out.
class CoolClientDC : public CDC
{
public:
    // If GetDC fails, the handle stays null; callers test m_hDC before they draw.
    explicit CoolClientDC(HWND hwnd) : m_window(hwnd) { Attach(::GetDC(hwnd)); }
    ~CoolClientDC() override
    {
        // Detached before the base destructor runs, because CDC would delete the handle, while a
        // DC from GetDC has to be released.
        if (m_hDC) ::ReleaseDC(m_window, Detach());
    }

private:
    HWND m_window;
};
} // namespace

// ---------------------------------------------------------------- the base

xCoolButton::xCoolButton(HWND hwnd)
{
    // On an early return the object is attached to no window. m_hWnd is set last, once the
    // procedure has really been exchanged.
    if (!IsWindow(hwnd)) return;
    // Saving our own procedure as the old one would make CallSaved call itself without end.
    if ((WNDPROC)GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == &xVisualControl::CoolButtonWindowProc) return;
    m_pfnOldWndProc =
        (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&xVisualControl::CoolButtonWindowProc);
    if (m_pfnOldWndProc) m_hWnd = hwnd;
}

LRESULT xCoolButton::CallSaved(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return m_pfnOldWndProc ? CallWindowProcW(m_pfnOldWndProc, m_hWnd, msg, wParam, lParam)
                           : DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

void xCoolButton::SetBit(DWORD bit, bool on)
{
    m_dwState = on ? (m_dwState | bit) : (m_dwState & ~bit);
}

LRESULT xCoolButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
    {
        // RemoveAt deletes this object, so the window handle is copied first and the saved
        // procedure is taken from the return value. No member may be used after the call, yet the
        // window still gets its WM_DESTROY.
        const HWND hwnd = m_hWnd;
        const WNDPROC saved = xVisualControl::RemoveAt(this); // deletes this
        return saved ? CallWindowProcW(saved, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // The saved procedure may destroy the window and with it this object, so the registration is
    // checked before any state is touched.
    const LRESULT result = CallSaved(msg, wParam, lParam);
    if (xVisualControl::IsRegistered(this)) TrackBaseState(msg, wParam);
    return result;
}

void xCoolButton::TrackBaseState(UINT msg, WPARAM wParam)
{
    switch (msg)
    {
    case WM_MOUSEMOVE:
        // Entering with the left button held does not light the control, so a drag that began
        // elsewhere passes over it unchanged. The hot bit also limits the redraw to the first
        // move.
        if (!(m_dwState & xVisualControl::kHot) && !(wParam & MK_LBUTTON))
        {
            SetBit(xVisualControl::kHot, true);
            Redraw();
            // A leave request is used up by one WM_MOUSELEAVE, so it is made anew each time the
            // control becomes hot.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            TrackMouseEvent(&track);
        }
        break;
    case WM_MOUSELEAVE:
        if (m_dwState & xVisualControl::kHot)
        {
            SetBit(xVisualControl::kHot, false);
            Redraw();
        }
        break;
    case WM_ENABLE:
        SetBit(xVisualControl::kDisabled, wParam == 0);
        // Repainted by way of the parent, which also erases the background under the control.
        InvalidateInParent();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        SetBit(xVisualControl::kFocused, msg == WM_SETFOCUS);
        InvalidateInParent();
        break;
    default:
        break;
    }
}

void xCoolButton::UpdateState()
{
    // Rebuilds the bits from the window itself; hot and pressed are dropped until a later message
    // sets them again.
    m_dwState = 0;
    if (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_DISABLED) m_dwState |= xVisualControl::kDisabled;
    // GetFocus returns null when this thread has no focus window, and that would match an object
    // without a window.
    if (m_hWnd && GetFocus() == m_hWnd) m_dwState |= xVisualControl::kFocused;
}

BOOL xCoolButton::Unsubclass()
{
    if (!m_pfnOldWndProc) return FALSE;
    // The old procedure may be put back only while ours is the outermost; otherwise a subclass
    // installed later would be cut out of the chain. On FALSE the members are kept, so messages
    // are still passed on to the saved procedure.
    if ((WNDPROC)GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) != &xVisualControl::CoolButtonWindowProc)
    {
        // An MFC subclass on top is taken off first; a foreign one stays, and so must we.
        if (CWnd* wnd = CWnd::FromHandlePermanent(m_hWnd)) wnd->UnsubclassWindow();
        if ((WNDPROC)GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) != &xVisualControl::CoolButtonWindowProc) return FALSE;
    }
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnOldWndProc);
    m_pfnOldWndProc = nullptr;
    m_hWnd = nullptr;
    return TRUE;
}

void xCoolButton::InvalidateInParent()
{
    if (!IsWindow(m_hWnd)) return;
    HWND parent = GetParent(m_hWnd);
    if (!IsWindow(parent)) return;
    RECT rect;
    GetWindowRect(m_hWnd, &rect);
    // Mapping from null converts from screen coordinates, and the rectangle is passed as its two
    // corner points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(parent, &rect, TRUE);
}

COLORREF xCoolButton::GetParentBkColor()
{
    HWND parent = m_hWnd ? GetParent(m_hWnd) : nullptr;
    // FromHandlePermanent finds just windows that already have a lasting MFC object and creates no
    // temporary one. A missing or different parent falls through to the system button colour.
    if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, parent ? CWnd::FromHandlePermanent(parent) : nullptr))
        return dialog->GetBkColor();
    return GetSysColor(COLOR_BTNFACE);
}

void xCoolButton::DrawWindowText(CDC* dc, RECT rect, COLORREF colour, UINT format)
{
    // Holds 254 characters and the terminator; longer text is cut.
    WCHAR text[255] = {};
    GetWindowTextW(m_hWnd, text, 255);
    if (!text[0] || !dc) return;
    HDC hdc = dc->GetSafeHdc();
    // Saving the DC lets one RestoreDC undo the font, the text colour and the background mode.
    const int saved = SaveDC(hdc);
    if (CFont* font = xVisualControl::GetFont(m_hWnd)) SelectObject(hdc, (HFONT)*font);
    SetTextColor(hdc, colour);
    SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, text, -1, &rect, format);
    RestoreDC(hdc, saved);
}

void xCoolButton::SetHeight(int h)
{
    RECT rect;
    // Leaving when the height already fits keeps a repaint from resizing the window again and
    // again.
    if (!GetWindowRect(m_hWnd, &rect) || rect.bottom - rect.top == h || !GetParent(m_hWnd)) return;
    SetWindowPos(m_hWnd, nullptr, 0, 0, rect.right - rect.left, h,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// ---------------------------------------------------------------- the dialog

LRESULT xCoolDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_WINDOWPOSCHANGING && !m_bInitialized) SubclassControls();
    return xCoolButton::WindowProc(msg, wParam, lParam);
}

void xCoolDialog::SubclassControls()
{
    // Set before the enumeration, so a position message that arrives during it cannot start a
    // second one.
    m_bInitialized = TRUE;
    xVisualControl::EnumChildControls(m_hWnd, 2);
}

// ---------------------------------------------------------------- push, check and radio buttons

LRESULT xCoolPushButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result;
    // The cases that break out end in a Redraw, since a button may draw itself directly while
    // handling these messages and our picture has to go on top. Other messages go to the base
    // class, which redraws when the state calls for it.
    switch (msg)
    {
    case WM_SETTEXT:
        result = CallSaved(msg, wParam, lParam);
        break;
    // DefWindowProc validates the update region, which ends the paint request; the drawing itself
    // is done by Redraw below, on a client DC.
    case WM_PAINT:
    case WM_UPDATEUISTATE:
        // The control's own painting would only be painted over.
        result = DefWindowProcW(m_hWnd, msg, wParam, lParam);
        break;
    case BM_SETCHECK:
        result = CallSaved(msg, wParam, lParam);
        if (!xVisualControl::IsRegistered(this)) return result;
        // Both bits are set from the one value, so they exclude each other and BST_UNCHECKED
        // clears both.
        SetBit(kChecked, wParam == BST_CHECKED);
        SetBit(kIndeterminate, wParam == BST_INDETERMINATE);
        break;
    case BM_SETSTATE:
        result = CallSaved(msg, wParam, lParam);
        if (!xVisualControl::IsRegistered(this)) return result;
        SetBit(xVisualControl::kPressed, wParam != 0);
        break;
    case BM_SETSTYLE:
        result = CallSaved(msg, wParam, lParam);
        if (!xVisualControl::IsRegistered(this)) return result;
        SetBit(xVisualControl::kDefault, (wParam & BS_DEFPUSHBUTTON) != 0);
        break;
    default:
        return xCoolButton::WindowProc(msg, wParam, lParam);
    }
    if (xVisualControl::IsRegistered(this)) Redraw();
    return result;
}

void xCoolPushButton::UpdateState()
{
    // The base version starts by zeroing the bits, so it must run before the check bits are added.
    xCoolButton::UpdateState();
    const LRESULT check = SendMessageW(m_hWnd, BM_GETCHECK, 0, 0);
    if (check == BST_CHECKED) m_dwState |= kChecked;
    if (check == BST_INDETERMINATE) m_dwState |= kIndeterminate;
}

void xCoolPushButton::Redraw()
{
    if (!IsWindow(m_hWnd)) return;
    CoolClientDC dc(m_hWnd);
    if (dc.m_hDC) DrawButton(&dc);
}

void xCoolPushButton::DrawButton(CDC* dc)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    zRect rect(client);
    // The extra height leaves room for the one-pixel margin that DeflateRect takes off around the
    // face below.
    const int target = xVisualControl::GetButtonHeight(FALSE) + zPixel(2);
    if (rect.Height() != target)
    {
        // SetHeight changes the window, not the rectangle already read, so the bottom edge is
        // corrected by hand and this paint uses the new height.
        SetHeight(target);
        rect.bottom = rect.top + target;
    }
    // The background runs between the pixels just beside the button (xMemDC::FillBackround).
    xMemDC memory(dc, &rect);
    if (!memory.m_hDC) return;
    WCHAR text[259] = {};
    GetWindowTextW(m_hWnd, text, 259);
    memory.FillBackround();
    zRect face = memory.GetBmpRect();
    face.DeflateRect(1);
    xVisualControl::DrawPushButton(&memory, face, m_dwState, text, xVisualControl::GetFont(m_hWnd));
    memory.EndPaint(SRCCOPY);
}

namespace
{
// A check box or radio button: the themed box at the left, centred, the text beside it.
void DrawCoolBox(xCoolButton& button, CDC* dc, int part, int state)
{
    // Without an active visual style there is no theme handle, and nothing is drawn.
    HTHEME theme = OpenThemeData(button.m_hWnd, u"BUTTON");
    if (!theme) return;
    RECT client;
    GetClientRect(button.m_hWnd, &client);
    zRect rect(client);
    const int target = xVisualControl::GetButtonHeight(TRUE);
    if (rect.Height() != target)
    {
        button.SetHeight(target);
        rect.bottom = rect.top + target;
    }
    xMemDC memory(dc, &rect);
    // A nested test and not a return, because the theme handle must be closed at the end in either
    // case.
    if (memory.m_hDC)
    {
        memory.FillBack(button.GetParentBkColor());
        SIZE size{};
        // If the theme cannot tell the size, a square three pixels smaller than the control's
        // height is used.
        if (GetThemePartSize(theme, memory.m_hDC, part, 5, nullptr, TS_TRUE, &size) != S_OK)
            size = SIZE{target - 3, target - 3};
        const zRect local = memory.GetBmpRect();
        // Centred vertically: a height of 21 and a box of 13 give a top of (0 + 21 - 13) / 2 = 4.
        RECT box{local.left, (local.top + local.bottom - size.cy) / 2, 0, 0};
        box.right = box.left + size.cx;
        box.bottom = box.top + size.cy;
        DrawThemeBackground(theme, memory.m_hDC, part, state, &box, nullptr);
        const bool disabled = (button.m_dwState & xVisualControl::kDisabled) != 0;
        RECT textArea{box.right + 3, local.top, local.right, local.bottom};
        button.DrawWindowText(&memory, textArea, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT), DT_SINGLELINE);
        memory.EndPaint(SRCCOPY);
    }
    CloseThemeData(theme);
}
} // namespace

void xCoolCheckButton::DrawButton(CDC* dc)
{
    // Theme states for check boxes come in groups of four: normal, hot, pressed, disabled.
    // Unchecked starts at 1, checked at 5 and mixed at 9, so a disabled checked box is 5 + 3 = 8.
    int state = (m_dwState & kChecked) ? 5 : (m_dwState & kIndeterminate) ? 9 : 1;
    if (m_dwState & xVisualControl::kDisabled)
        state += 3;
    else if (m_dwState & xVisualControl::kHot)
        state += 1;
    else if (m_dwState & xVisualControl::kPressed)
        state += 2;
    DrawCoolBox(*this, dc, BP_CHECKBOX, state);
}

void xCoolRadioButton::DrawButton(CDC* dc)
{
    // Radio buttons use the same order within a group, with unchecked at 1 to 4 and checked at 5
    // to 8. A pressed and checked button is 3 + 4 = 7.
    int state = (m_dwState & xVisualControl::kDisabled)  ? 4
                : (m_dwState & xVisualControl::kPressed) ? 3
                : (m_dwState & xVisualControl::kHot)     ? 2
                                                         : 1;
    if (m_dwState & kChecked) state += 4;
    DrawCoolBox(*this, dc, BP_RADIOBUTTON, state);
}
