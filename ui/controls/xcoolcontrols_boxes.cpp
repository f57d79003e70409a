/*
 * Each WindowProc here lets the control's saved procedure or DefWindowProcW handle a message
 * first, then paints the themed look over the result through Redraw. The wrapper can be deleted
 * while that call runs, so the code asks xVisualControl::IsRegistered before it touches a member
 * again and keeps the result in a local. Messages a kind does not treat specially go to
 * xCoolButton::WindowProc. Edits and lists paint their frame on the window DC, while the other
 * kinds' Redraw paints on a client DC. The state bits in m_dwState choose the look of what is
 * drawn.
 */
#include "base/zsystem.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xcoolcontrols.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xvisualcontrol.h"

IMPLEMENT_DYNAMIC(xCoolEditBox, xCoolButton)
IMPLEMENT_DYNAMIC(xCoolListBox, xCoolButton)
IMPLEMENT_DYNAMIC(xCoolComboBox, xCoolButton)
IMPLEMENT_DYNAMIC(xCoolComboEdit, xCoolButton)
IMPLEMENT_DYNAMIC(xCoolGroupBox, xCoolButton)
IMPLEMENT_DYNAMIC(xCoolLable, xCoolButton)

namespace
{
// Reads the styles at each call, so a border added or removed later counts from the next repaint.
// Either a plain border or one of the two sunken extended edges is enough.
bool HasCoolFrame(HWND hwnd)
{
    return (GetWindowLongW(hwnd, GWL_STYLE) & WS_BORDER) ||
           (GetWindowLongW(hwnd, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
}

// The themed edit frame over the whole window, on its window DC.
void DrawCoolFrame(HWND hwnd, DWORD state)
{
    RECT window;
    if (!GetWindowRect(hwnd, &window)) return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    // A window DC has its origin at the window's top-left corner, so the screen rectangle is moved
    // to zero: a window from (100, 50) to (300, 74) is painted as 0, 0, 200, 24.
    xVisualControl::DrawBoxBody(hdc, zRect(0, 0, window.right - window.left, window.bottom - window.top), state,
                                GetWindowLongW(hwnd, GWL_EXSTYLE));
    ReleaseDC(hwnd, hdc);
}

// A window DC as a CDC, given back on every way out.
class CoolBoxDC : public CDC
{
public:
    // GetDC covers the client area, so callers draw in client coordinates. If it fails, m_hDC
    // stays null, which is why callers test it before drawing.
    explicit CoolBoxDC(HWND hwnd) : m_window(hwnd) { Attach(::GetDC(hwnd)); }
    ~CoolBoxDC() override
    {
        // Detach has to come before the base destructor, which would delete a DC still attached,
        // whereas one from GetDC must be released.
        if (m_hDC) ::ReleaseDC(m_window, Detach());
    }

private:
    HWND m_window;
};

void CoolLine(HDC hdc, int x1, int y1, int x2, int y2)
{
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
}

bool IsCoolSpace(WCHAR c)
{
    // The last value is the ideographic space, so captions padded with full-width blanks are
    // trimmed too.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000;
}
} // namespace

// ---------------------------------------------------------------- edits and lists

LRESULT xCoolEditBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_NCPAINT:
    case WM_UPDATEUISTATE:
    {
        // The default procedure is called here in place of the saved one, and the base class's
        // bookkeeping is passed over as well.
        const LRESULT result = DefWindowProcW(m_hWnd, msg, wParam, lParam);
        if (xVisualControl::IsRegistered(this)) Redraw();
        return result;
    }
    case EM_SETREADONLY:
    {
        // The frame shows it at its next repaint.
        const LRESULT result = CallSaved(msg, wParam, lParam);
        if (xVisualControl::IsRegistered(this)) SetBit(xVisualControl::kReadOnly, wParam != 0);
        return result;
    }
    default:
        return xCoolButton::WindowProc(msg, wParam, lParam);
    }
}

void xCoolEditBox::Redraw()
{
    if (HasCoolFrame(m_hWnd)) DrawCoolFrame(m_hWnd, m_dwState);
}

LRESULT xCoolListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_NCPAINT && msg != WM_UPDATEUISTATE) return xCoolButton::WindowProc(msg, wParam, lParam);
    const LRESULT result = DefWindowProcW(m_hWnd, msg, wParam, lParam);
    if (xVisualControl::IsRegistered(this)) Redraw();
    return result;
}

void xCoolListBox::Redraw()
{
    if (HasCoolFrame(m_hWnd)) DrawCoolFrame(m_hWnd, m_dwState);
}

// ---------------------------------------------------------------- combo boxes

xCoolComboBox::xCoolComboBox(HWND hwnd) : xCoolButton(hwnd)
{
    // The base constructor leaves m_hWnd null when it refuses the window. Redraw paints just the
    // drop button, so the frame is painted here, with no state bits set.
    if (m_hWnd && HasCoolFrame(m_hWnd)) DrawCoolFrame(m_hWnd, 0);
}

LRESULT xCoolComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_PAINT:
    case WM_NCPAINT:
    {
        // The combo paints itself first; in the other order its own drop button would cover the
        // themed one.
        const LRESULT result = CallSaved(msg, wParam, lParam);
        if (xVisualControl::IsRegistered(this)) Redraw();
        return result;
    }
    case WM_MOUSEMOVE:
    {
        const LRESULT result = CallSaved(msg, wParam, lParam);
        if (!xVisualControl::IsRegistered(this)) return result;
        // The coordinates are read as signed values, because a captured mouse can be left of or
        // above the client area and then gives negative ones.
        TrackDropButton((UINT)wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        TrackBaseState(msg, wParam);
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    {
        const LRESULT result = CallSaved(msg, wParam, lParam);
        if (!xVisualControl::IsRegistered(this)) return result;
        // The position is not looked at here: a press anywhere in the combo sets the bit, and the
        // next mouse move corrects it through TrackDropButton.
        const bool down = msg == WM_LBUTTONDOWN;
        if (((m_dwState & xVisualControl::kPressed) != 0) != down)
        {
            SetBit(xVisualControl::kPressed, down);
            Redraw();
        }
        return result;
    }
    default:
        return xCoolButton::WindowProc(msg, wParam, lParam);
    }
}

void xCoolComboBox::Redraw()
{
    if (!IsWindow(m_hWnd)) return;
    RECT client;
    GetClientRect(m_hWnd, &client);
    zRect rect(client);
    HDC hdc = GetDC(m_hWnd);
    if (!hdc) return;
    xVisualControl::DrawComboButtonEx(hdc, rect, m_dwState);
    ReleaseDC(m_hWnd, hdc);
}

void xCoolComboBox::TrackDropButton(UINT flags, POINT point)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    // In a client area of 120 by 22 with a button width of 17 this gives 103 to 120, and after
    // deflating 103 to 119 by 1 to 21. The right and bottom edges are exclusive, so x = 118 is
    // inside and x = 119 is not.
    zRect button(client.right - wqGetComboBoxWidth(), client.top, client.right, client.bottom);
    button.DeflateRect(0, 1, 1, 1);
    const bool inside = point.x >= button.left && point.x < button.right && point.y >= button.top && point.y < button.bottom;
    const bool pressed = (flags & MK_LBUTTON) && inside;
    // Mouse moves arrive in quick succession, so nothing is painted unless the pressed state
    // really changes.
    if (pressed == ((m_dwState & xVisualControl::kPressed) != 0)) return;
    SetBit(xVisualControl::kPressed, pressed);
    Redraw();
}

LRESULT xCoolComboEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_PAINT) return xCoolButton::WindowProc(msg, wParam, lParam);
    const LRESULT result = CallSaved(msg, wParam, lParam);
    if (xVisualControl::IsRegistered(this)) Redraw();
    return result;
}

void xCoolComboEdit::Redraw()
{
    if (!IsWindow(m_hWnd)) return;
    RECT rect;
    GetClientRect(m_hWnd, &rect);
    // The frame ends one pixel above the first child window: a child whose top is at y = 24 gives
    // a bottom of 23. Without a child the height is fixed at 19 pixels.
    if (HWND child = GetWindow(m_hWnd, GW_CHILD))
    {
        RECT below;
        GetWindowRect(child, &below);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&below), 2);
        rect.bottom = below.top - 1;
    }
    else
        rect.bottom = rect.top + 19;
    HDC hdc = GetDC(m_hWnd);
    if (!hdc) return;
    xVisualControl::DrawBoxBody(hdc, zRect(rect), m_dwState, 0);
    ReleaseDC(m_hWnd, hdc);
}

// ---------------------------------------------------------------- group boxes

LRESULT xCoolGroupBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_PAINT && msg != WM_DRAWITEM && msg != WM_NCPAINT && msg != WM_UPDATEUISTATE)
        return xCoolButton::WindowProc(msg, wParam, lParam);
    // The default procedure validates the update area, which Redraw does not do because it paints
    // through GetDC; without this call WM_PAINT would keep coming. The group box's own procedure
    // is not run, so its standard frame is not drawn.
    DefWindowProcW(m_hWnd, msg, wParam, lParam);
    if (xVisualControl::IsRegistered(this)) Redraw();
    return 1;
}

void xCoolGroupBox::Redraw()
{
    if (!IsWindow(m_hWnd)) return;
    CoolBoxDC dc(m_hWnd);
    if (!dc.m_hDC) return;
    RECT client;
    GetClientRect(m_hWnd, &client);
    zRect rect(client);
    rect.DeflateRect(1, 7, 1, 1);
    // The caption comes first because its width decides between the outline and the rule. It is
    // centred on rect.top, the height at which the top line runs.
    const int width = DrawCaption(&dc, rect.left, rect.top);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc.m_hDC, pen);
    const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    if (width <= 0)
    {
        // A rounded outline: each line stops short of its end point, the corners cut by one.
        CoolLine(dc.m_hDC, l + 1, t, r - 1, t);
        CoolLine(dc.m_hDC, r, t + 2, r, b - 1);
        CoolLine(dc.m_hDC, r - 2, b, l + 1, b);
        CoolLine(dc.m_hDC, l, b - 2, l, t + 1);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        // LineTo leaves out its end point. With l = 1, t = 7, r = 99 and b = 49 the top line
        // covers x 2 to 97 and the right one y 9 to 47. The pixel at (98, 8) joins them
        // diagonally, and the other three do the same at their corners.
        SetPixel(dc.m_hDC, l + 1, t + 1, shadow);
        SetPixel(dc.m_hDC, l + 1, b - 1, shadow);
        SetPixel(dc.m_hDC, r - 1, b - 1, shadow);
        SetPixel(dc.m_hDC, r - 1, t + 1, shadow);
    }
    else
    {
        // With l = 1 and a caption 40 wide, x is 43 and the rule starts at 44, clear of the
        // caption's background. A caption reaching the right edge gets no rule.
        const LONG x = l + width + 2;
        if (x < r) CoolLine(dc.m_hDC, x + 1, t, r - 1, t);
    }
    // The pen must be out of the DC before it is deleted, since GDI does not delete a selected
    // object properly.
    SelectObject(dc.m_hDC, oldPen);
    DeleteObject(pen);
}

int xCoolGroupBox::DrawCaption(CDC* dc, int x, int y)
{
    WCHAR buffer[255] = {};
    GetWindowTextW(m_hWnd, buffer, 255);
    std::u16string text(buffer);
    while (!text.empty() && IsCoolSpace(text.back()))
        text.pop_back();
    size_t first = 0;
    while (first < text.size() && IsCoolSpace(text[first]))
        ++first;
    text.erase(0, first);
    // A caption of blanks alone ends up empty here, so the group box gets the full outline.
    if (text.empty() || !dc) return 0;
    HDC hdc = dc->GetSafeHdc();
    // The saved state brings back the font, text colour and background mode, so the caller's DC
    // comes back unchanged.
    const int saved = SaveDC(hdc);
    if (CFont* font = xVisualControl::GetFont(m_hWnd)) SelectObject(hdc, (HFONT)*font);
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.c_str(), (int)text.size(), &size);
    // For x = 1, y = 7 and a text of 40 by 13 the area is 0, 0, 42, 14: one pixel of margin around
    // a text centred on y.
    RECT area{x - 1, y - size.cy / 2 - 1, x + size.cx + 1, y + size.cy / 2 + 1};
    HBRUSH brush = CreateSolidBrush(GetParentBkColor());
    FillRect(hdc, &area, brush);
    DeleteObject(brush);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor((m_dwState & xVisualControl::kDisabled) ? COLOR_BTNSHADOW : COLOR_HIGHLIGHT));
    DrawTextW(hdc, text.c_str(), (int)text.size(), &area, DT_VCENTER | DT_SINGLELINE);
    RestoreDC(hdc, saved);
    return size.cx;
}

// ---------------------------------------------------------------- text labels

LRESULT xCoolLable::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_PAINT:
    {
        // The default procedure validates the update area; it is asked for again (without
        // erasing) so that the paint DC still covers what needs painting.
        HRGN update = CreateRectRgn(0, 0, 0, 0);
        // The region has to be read before the default procedure empties it. An error or an empty
        // region compares as not greater than NULLREGION, and then nothing is invalidated again.
        const bool any = GetUpdateRgn(m_hWnd, update, FALSE) > NULLREGION;
        const LRESULT result = DefWindowProcW(m_hWnd, msg, wParam, lParam);
        if (any && IsWindow(m_hWnd)) InvalidateRgn(m_hWnd, update, FALSE);
        DeleteObject(update);
        if (xVisualControl::IsRegistered(this)) OnPaint();
        return result;
    }
    case WM_DRAWITEM:
    case WM_NCPAINT:
    case WM_UPDATEUISTATE:
    {
        const LRESULT result = DefWindowProcW(m_hWnd, msg, wParam, lParam);
        if (xVisualControl::IsRegistered(this)) Redraw();
        return result;
    }
    default:
        return xCoolButton::WindowProc(msg, wParam, lParam);
    }
}

void xCoolLable::Redraw()
{
    if (!IsWindow(m_hWnd)) return;
    CoolBoxDC dc(m_hWnd);
    if (dc.m_hDC) DrawLable(&dc);
}

void xCoolLable::OnPaint()
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(m_hWnd, &paint);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    DrawLable(&dc);
    // BeginPaint's DC belongs to EndPaint, so it is detached before the CDC goes out of scope and
    // would delete it.
    dc.Detach();
    EndPaint(m_hWnd, &paint);
}

bool xCoolLable::NeedsLines(CDC* dc, const RECT& client) const
{
    WCHAR text[255] = {};
    GetWindowTextW(m_hWnd, text, 255);
    if (!text[0] || !dc) return false;
    HDC hdc = dc->GetSafeHdc();
    const int saved = SaveDC(hdc);
    if (CFont* font = xVisualControl::GetFont(m_hWnd)) SelectObject(hdc, (HFONT)*font);
    RECT one{0, 0, 0, 0};
    DrawTextW(hdc, text, -1, &one, DT_CALCRECT | DT_SINGLELINE);
    RestoreDC(hdc, saved);
    // A line of 260 by 13 in a client area of 200 by 26 needs wrapping; at a height of 25 there is
    // no room for two lines, and the answer is false.
    return one.right > client.right - client.left && (one.bottom - one.top) * 2 <= client.bottom - client.top;
}

void xCoolLable::DrawLable(CDC* dc)
{
    const COLORREF colour = GetSysColor((m_dwState & xVisualControl::kDisabled) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    HWND parent = GetParent(m_hWnd);
    // FromHandlePermanent finds just windows that already have a permanent MFC object; for another
    // parent it gives null, and the label counts as outside a dialog.
    const bool inDialog = parent && DYNAMIC_DOWNCAST(xDialog, CWnd::FromHandlePermanent(parent)) != nullptr;
    UINT format;
    if (!m_bResized)
    {
        RECT window;
        GetWindowRect(m_hWnd, &window);
        // SetWindowPos takes a child's position in the parent's client coordinates, not in screen
        // ones.
        if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
        const int h = xVisualControl::GetButtonHeight(TRUE);
        const int width = window.right - window.left, height = window.bottom - window.top;
        // With h = 16, a label 13 high moves up by 1 and becomes 16 high. One 20 high is taken as
        // well (40 / 3 = 13), moving down by 2. At 24 the test fails (48 / 3 = 16), so taller
        // labels keep their size.
        if (inDialog)
        {
            // A label lower than the line a check box takes is centred on such a line.
            if (height * 2 / 3 < h)
                SetWindowPos(m_hWnd, nullptr, window.left, window.top - (h - height) / 2, width, h,
                             SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else
        {
            RECT client;
            GetClientRect(m_hWnd, &client);
            // A wide label elsewhere wraps, and gets a line more for it.
            if (client.right - client.left > 200)
                SetWindowPos(m_hWnd, nullptr, window.left, window.top, width, height + h, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Keeps the adjustment to one time; otherwise a wide label outside a dialog would grow by
        // h at each painting.
        m_bResized = TRUE;
    }
    // Read again here because the window may just have changed its size.
    RECT client;
    GetClientRect(m_hWnd, &client);
    format = inDialog ? (DT_VCENTER | DT_SINGLELINE) : (DT_WORDBREAK | DT_EDITCONTROL);
    // A dialog's label made tall enough for more lines wraps a text too long for one, rather than
    // cutting it off.
    if (inDialog && NeedsLines(dc, client)) format = DT_WORDBREAK | DT_EDITCONTROL;
    // The low five bits hold the static control's type as a number, not as separate flags, so it
    // is compared as a whole.
    const LONG type = GetWindowLongW(m_hWnd, GWL_STYLE) & 0x1F;
    if (type == SS_CENTER) format |= DT_CENTER;
    if (type == SS_RIGHT) format |= DT_RIGHT;
    // The text is drawn transparently, so the old text would show through without this fill.
    HBRUSH brush = CreateSolidBrush(GetParentBkColor());
    FillRect(dc->GetSafeHdc(), &client, brush);
    DeleteObject(brush);
    DrawWindowText(dc, client, colour, format);
}
