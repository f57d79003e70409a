// "Button" (push, check, three-state, radio, group box) and "Static": clicks by mouse, Space and
// BM_CLICK, automatic checking, and a plain look.
#include "platform/user/src/user_ctl_internal.h"

namespace user
{
namespace ctl
{
namespace button
{

struct ButtonState : Base
{
    // Kept within 0 to 2 (unchecked, checked, mixed), so BM_GETSTATE can combine it directly with
    // the pushed and focus bits.
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    HANDLE image = nullptr; // BM_SETIMAGE's, borrowed
};

DWORD TypeOf(HWND hwnd)
{
    // The type is a number in the low style bits, not a set of flags, so it has to be masked out
    // and compared whole.
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsRadio(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsPush(DWORD type)
{
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON;
}

void SetCheck(HWND hwnd, ButtonState* s, UINT check)
{
    // An unchanged check costs no repaint.
    if (s->check == check) return;
    s->check = check;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// An automatic radio button clears the others of its group when it is chosen.
void ClearGroup(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    // The list is taken before any message is sent, so a handler that reorders or destroys
    // siblings cannot upset the walk.
    std::vector<HWND> siblings;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        siblings.push_back(c);
    size_t me = 0;
    while (me < siblings.size() && siblings[me] != hwnd)
        ++me;
    size_t start = me;
    // Goes back to the nearest WS_GROUP sibling, or to the first child if there is none. With A
    // (group), B, C, D (group) and C chosen, the range starts at A and ends before D.
    while (start > 0 && !(StyleOf(siblings[start]) & WS_GROUP))
        --start;
    for (size_t i = start; i < siblings.size(); ++i)
    {
        // The group's own first member carries WS_GROUP too, so only a later one ends the range.
        if (i > start && (StyleOf(siblings[i]) & WS_GROUP)) break;
        // Plain radio buttons are left alone; their check is the program's to manage.
        if (siblings[i] != hwnd && IsClass(siblings[i], WC_BUTTONW) && TypeOf(siblings[i]) == BS_AUTORADIOBUTTON)
            SendMessageW(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void Click(HWND hwnd, ButtonState* s)
{
    switch (TypeOf(hwnd))
    {
    // Sent, not set: a subclass of the button sees every change of its check and press state.
    case BS_AUTOCHECKBOX:
        // Anything but checked becomes checked.
        SendMessageW(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Steps unchecked, checked, mixed and round again: 0, 1, 2, 0.
        SendMessageW(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        // A handler may have destroyed the window during the send. The state is not touched after
        // this point for the same reason.
        if (!IsWindow(hwnd)) return;
        ClearGroup(hwnd);
        break;
    default:
        break;
    }
    // Sent last, so a parent that reads the check in its handler gets the new value. Types that
    // are not automatic come here with their check unchanged.
    if (IsWindow(hwnd)) Command(hwnd, BN_CLICKED);
}

// A tick in a 13-pixel box: down from (3, 5) to (5, 7), then up to (9, 3), three pixels tall.
void DrawCheckMark(HDC dc, const RECT& box, int sysColor)
{
    for (int i = 0; i < 7; ++i)
    {
        // For i from 0 to 6 the top of the stroke is at 5, 6, 7, 6, 5, 4, 3.
        int y = i < 3 ? 5 + i : 7 - (i - 2);
        FillSys(dc, RECT{box.left + 3 + i, box.top + y, box.left + 4 + i, box.top + y + 3}, sysColor);
    }
}

void PaintButton(HWND hwnd, ButtonState* s)
{
    Painter p(hwnd, s->font);
    HDC dc = p.dc();
    RECT r = p.client();
    DWORD type = TypeOf(hwnd);
    std::u16string text = TextOf(hwnd);
    int color = IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    if (type == BS_GROUPBOX)
    {
        // The frame starts 6 pixels down so that its top edge runs behind the 14-pixel caption
        // line. The return comes before the face is filled, so the inside of the box is not
        // painted.
        RECT frame{r.left, r.top + 6, r.right, r.bottom};
        FrameSys(dc, frame, COLOR_BTNSHADOW);
        Text(dc, text, RECT{r.left + 8, r.top, r.right - 8, r.top + 14}, DT_LEFT | DT_SINGLELINE, color);
        return;
    }
    FillSys(dc, r, COLOR_BTNFACE);
    if (IsPush(type) || (StyleOf(hwnd) & BS_PUSHLIKE))
    {
        // A push-like check box or radio button has no mark to show, so being checked is drawn as
        // being held down.
        bool down = s->pushed || s->check == BST_CHECKED;
        FrameSys(dc, r, down ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME);
        if (type == BS_DEFPUSHBUTTON) FrameSys(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, COLOR_WINDOWFRAME);
        Text(dc, text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, color);
    }
    else
    {
        int box = 13;
        // Centres the box vertically: in a client area 20 pixels high it starts at 3.
        int top = r.top + (r.bottom - r.top - box) / 2;
        RECT b{r.left, top, r.left + box, top + box};
        FillSys(dc, b, COLOR_WINDOW);
        FrameSys(dc, b, COLOR_WINDOWFRAME);
        if (s->check != BST_UNCHECKED)
        {
            // The mixed state of a three-state box, and a disabled box, show the mark greyed.
            int mark = s->check == BST_CHECKED && IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
            if (IsRadio(type))
                FillSys(dc, RECT{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3}, mark);
            else
                DrawCheckMark(dc, b, mark);
        }
        Text(dc, text, RECT{r.left + box + 4, r.top, r.right, r.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE, color);
    }
    if (s->focused) DrawFocusRect(dc, &r);
}

LRESULT ButtonProc(HWND hwnd, ButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD type = TypeOf(hwnd);
    switch (msg)
    {
    // Tells the dialog code how to treat the button, including which push button is the default
    // one and which could become it.
    case WM_GETDLGCODE:
        if (type == BS_GROUPBOX) return DLGC_STATIC;
        if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (IsPush(type)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        return DLGC_BUTTON;
    case WM_NCHITTEST:
        // Lets the mouse through to what lies beneath the group box.
        if (type == BS_GROUPBOX) return HTTRANSPARENT;
        break;
    case BM_GETCHECK:
        return IsPush(type) ? 0 : s->check;
    case BM_SETCHECK:
        // Three-state types keep wParam modulo 3, while others take any nonzero value as checked:
        // sending 2 makes a two-state box checked, not mixed. Push buttons and group boxes ignore
        // the message.
        if (!IsPush(type) && type != BS_GROUPBOX)
            SetCheck(hwnd, s, (type == BS_3STATE || type == BS_AUTO3STATE) ? (UINT)wParam % 3 : (wParam ? BST_CHECKED : BST_UNCHECKED));
        return 0;
    case BM_GETSTATE:
        return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        s->pushed = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_SETSTYLE:
        // Only the low 16 bits, the button's own styles, are replaced; the window styles above
        // them stay. 0x50010001 with wParam 0 becomes 0x50010000.
        SetWindowLongW(hwnd, GWL_STYLE, (LONG)((StyleOf(hwnd) & ~0xFFFFu) | (wParam & 0xFFFF)));
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_SETIMAGE:
    {
        // The previous handle goes back to the caller; neither the old nor the new one is freed
        // here.
        HANDLE old = s->image;
        s->image = (HANDLE)lParam;
        return (LRESULT)old;
    }
    case BM_GETIMAGE:
        return (LRESULT)s->image;
    case BM_CLICK:
        // Clicks without changing the pushed state, the focus or the capture.
        if (IsWindowEnabled(hwnd) && type != BS_GROUPBOX) Click(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (type == BS_GROUPBOX) return 0;
        SetFocus(hwnd);
        // With the capture held, the release arrives here even if the pointer has left the button.
        SetCapture(hwnd);
        SendMessageW(hwnd, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_LBUTTONUP:
        // Without the capture the press did not start here, or was taken over since, so the
        // release is no click.
        if (GetCapture() == hwnd)
        {
            ReleaseCapture();
            RECT r;
            GetClientRect(hwnd, &r);
            // The coordinates are signed: under capture a pointer left of or above the button
            // gives negative values. The right and bottom edges are outside, so at width 80, x =
            // 79 clicks and x = 80 does not.
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            bool inside = pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
            SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
            if (inside && IsWindow(hwnd)) Click(hwnd, s);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && type != BS_GROUPBOX)
        {
            SendMessageW(hwnd, BM_SETSTATE, TRUE, 0);
            return 0;
        }
        break;
    case WM_KEYUP:
        // A Space pressed while another window had the focus and released here finds pushed false
        // and does not click.
        if (wParam == VK_SPACE && s->pushed)
        {
            SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
            if (IsWindow(hwnd)) Click(hwnd, s);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == u' ') return 0;
        break;
    case WM_SETFOCUS:
        s->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        DialogFocusChanged(hwnd);
        if (StyleOf(hwnd) & BS_NOTIFY) Command(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        // Drops a Space press still held, without a click; the key's release then finds nothing
        // pushed.
        if (s->pushed) SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
        if (!IsWindow(hwnd)) return 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (StyleOf(hwnd) & BS_NOTIFY) Command(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETTEXT:
    {
        // The default handling stores the new text first, so the repaint draws it.
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_PAINT:
        PaintButton(hwnd, s);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

struct StaticState : Base
{
    HANDLE image = nullptr; // STM_SETIMAGE's, borrowed
};

LRESULT StaticProc(HWND hwnd, StaticState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD style = StyleOf(hwnd);
    switch (msg)
    {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // Clicks go through a label to what lies beneath, unless it asks to hear of them.
        if (!(style & SS_NOTIFY)) return HTTRANSPARENT;
        break;
    case WM_LBUTTONDOWN:
        if (style & SS_NOTIFY) Command(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (style & SS_NOTIFY) Command(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE:
    case STM_SETICON:
    {
        HANDLE old = s->image;
        // STM_SETICON carries the handle in wParam, STM_SETIMAGE in lParam.
        s->image = msg == STM_SETICON ? (HANDLE)wParam : (HANDLE)lParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return (LRESULT)old;
    }
    case STM_GETIMAGE:
    case STM_GETICON:
        return (LRESULT)s->image;
    case WM_SETTEXT:
    {
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_PAINT:
    {
        Painter p(hwnd, s->font);
        RECT r = p.client();
        FillSys(p.dc(), r, COLOR_BTNFACE);
        // As with buttons, the low bits hold a number, so the types are compared and not tested as
        // flags.
        DWORD type = style & SS_TYPEMASK;
        if (type == SS_BLACKRECT || type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_ETCHEDFRAME ||
            type == SS_ETCHEDHORZ)
        {
            FrameSys(p.dc(), r, COLOR_BTNSHADOW);
            return 0;
        }
        // Types not named here are drawn left-aligned and wrapped.
        UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) format |= DT_SINGLELINE;
        else format |= DT_WORDBREAK;
        // Without this flag an ampersand is taken as a prefix that underlines the next character.
        if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
        Text(p.dc(), TextOf(hwnd), r, format, IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace button

void RegisterButton()
{
    // CS_DBLCLKS turns the second of two quick presses into WM_LBUTTONDBLCLK, which is why
    // ButtonProc treats that message as another press.
    RegisterControlClass(WC_BUTTONW, &ControlProc<button::ButtonState, &button::ButtonProc>, CS_DBLCLKS | CS_PARENTDC, 0);
}

void RegisterStatic()
{
    // STN_DBLCLK depends on CS_DBLCLKS: without it the window gets no double-click messages.
    RegisterControlClass(WC_STATICW, &ControlProc<button::StaticState, &button::StaticProc>, CS_DBLCLKS | CS_PARENTDC, 0);
}

} // namespace ctl
} // namespace user
