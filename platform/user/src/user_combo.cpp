// "ComboBox": a drop-down list (CBS_DROPDOWNLIST), an edit with a list that drops down
// (CBS_DROPDOWN) or an edit with its list always shown below it (CBS_SIMPLE). The strings live
// in its "ComboLBox" (a popup, or for CBS_SIMPLE a child); the CB_ messages speak to it. CB_SETCURSEL and the other programmatic changes notify nothing; a
// choice by mouse or key gives CBN_SELCHANGE.
//
// Owner-drawn boxes (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE) ask their parent for item heights
// (WM_MEASUREITEM: at creation the selection field, item -1, and for a fixed box the list's
// rows, item 0; a variable box's list asks per item) and have the parent draw the selection
// field of a drop-down list (ODS_COMBOBOXEDIT) and every row the list shows (WM_DRAWITEM).
#include "platform/user/src/user_ctl_internal.h"

#include <algorithm>

namespace user
{
namespace ctl
{
namespace combo
{

constexpr int kButtonWidth = 16;

struct ComboState : Base
{
    HWND list = nullptr; // the popup (or CBS_SIMPLE's child), owned: destroyed with the box
    HWND edit = nullptr; // CBS_DROPDOWN's edit (a child)
    WNDPROC editProc = nullptr;
    bool dropped = false;
    bool focused = false;
    int droppedHeight = 100;
    int droppedWidth = 0; // the list's least width; 0: the box's own
    int fieldItemHeight = kRowHeight; // what the selection field's item is measured at
};

bool HasEdit(HWND hwnd)
{
    return (StyleOf(hwnd) & 3) != CBS_DROPDOWNLIST;
}

bool Simple(HWND hwnd)
{
    return (StyleOf(hwnd) & 3) == CBS_SIMPLE;
}

bool OwnerDrawn(HWND hwnd)
{
    return (StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

bool HasStrings(HWND hwnd)
{
    return !OwnerDrawn(hwnd) || (StyleOf(hwnd) & CBS_HASSTRINGS) != 0;
}

// The parent's height for an item (-1: the selection field); the default stands when the
// parent leaves it at 0.
int Measure(HWND hwnd, int item, int width, int fallback)
{
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = ODT_COMBOBOX;
    mi.CtlID = (UINT)GetDlgCtrlID(hwnd);
    mi.itemID = (UINT)item;
    mi.itemWidth = (UINT)std::max(0, width);
    mi.itemHeight = (UINT)fallback;
    if (HWND parent = GetParent(hwnd)) SendMessageW(parent, WM_MEASUREITEM, (WPARAM)mi.CtlID, (LPARAM)&mi);
    return mi.itemHeight > 0 ? (int)std::min<UINT>(mi.itemHeight, 255) : fallback;
}

// The height of the edit or the shown selection.
int FieldHeight()
{
    return kRowHeight + 6;
}

// CBS_SIMPLE: the edit across the top, the list filling the rest.
void LayOutSimple(HWND hwnd, ComboState* s)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    int h = FieldHeight();
    if (s->edit) SetWindowPos(s->edit, nullptr, 0, 0, std::max(1, (int)r.right), h, SWP_NOZORDER | SWP_NOACTIVATE);
    if (s->list)
        SetWindowPos(s->list, nullptr, 0, h, std::max(1, (int)r.right), std::max(1, (int)r.bottom - h),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND ComboOfEdit(HWND edit)
{
    return GetParent(edit);
}

LRESULT ToList(ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return s->list ? SendMessageW(s->list, msg, wParam, lParam) : CB_ERR;
}

std::u16string ItemText(ComboState* s, int index)
{
    int n = (int)ToList(s, LB_GETTEXTLEN, (WPARAM)index, 0);
    if (n < 0) return u"";
    std::u16string t((size_t)n + 1, u'\0');
    ToList(s, LB_GETTEXT, (WPARAM)index, (LPARAM)t.data());
    t.resize((size_t)n);
    return t;
}

// The shown text follows the selection.
void ShowSelection(HWND hwnd, ComboState* s)
{
    int cur = (int)ToList(s, LB_GETCURSEL, 0, 0);
    // Items without strings have no text to show: the owner draws them.
    std::u16string text = cur >= 0 && HasStrings(hwnd) ? ItemText(s, cur) : u"";
    if (s->edit)
    {
        // Setting the edit's text is not an edit by the user: its notifications are not passed on.
        WNDPROC keep = s->editProc;
        s->editProc = nullptr;
        SetWindowTextW(s->edit, text.c_str());
        SendMessageW(s->edit, EM_SETSEL, 0, -1);
        s->editProc = keep;
    }
    DefWindowProcW(hwnd, WM_SETTEXT, 0, (LPARAM)text.c_str());
    InvalidateRect(hwnd, nullptr, TRUE);
}

void CloseUp(HWND hwnd, ComboState* s, bool ok)
{
    if (!s->dropped) return;
    s->dropped = false;
    ShowWindow(s->list, SW_HIDE);
    Command(hwnd, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    Command(hwnd, CBN_CLOSEUP);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void DropDown(HWND hwnd, ComboState* s)
{
    if (s->dropped || !s->list || Simple(hwnd)) return;
    Command(hwnd, CBN_DROPDOWN);
    RECT r;
    GetWindowRect(hwnd, &r);
    int count = (int)ToList(s, LB_GETCOUNT, 0, 0);
    int rowH = (int)ToList(s, LB_GETITEMHEIGHT, 0, 0);
    int rows = 0;
    for (int i = 0; i < count; ++i)
        rows += (int)ToList(s, LB_GETITEMHEIGHT, (WPARAM)i, 0);
    int h = std::min(std::max(rows, rowH), std::max(rowH, s->droppedHeight - (r.bottom - r.top))) + 2;
    const int w = std::max((int)(r.right - r.left), s->droppedWidth);
    SetWindowPos(s->list, HWND_TOP, r.left, r.bottom, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    s->dropped = true;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A choice by the user (a click in the list or a key): the box shows it and says so.
void Chose(HWND hwnd, ComboState* s, int index)
{
    ToList(s, LB_SETCURSEL, (WPARAM)index, 0);
    ShowSelection(hwnd, s);
    Command(hwnd, CBN_SELCHANGE);
}

void Step(HWND hwnd, ComboState* s, UINT key)
{
    int n = (int)ToList(s, LB_GETCOUNT, 0, 0);
    if (n == 0) return;
    int cur = (int)ToList(s, LB_GETCURSEL, 0, 0);
    int to = cur;
    if (key == VK_UP) to = cur < 0 ? 0 : std::max(0, cur - 1);
    else if (key == VK_DOWN) to = std::min(n - 1, cur + 1);
    else if (key == VK_HOME) to = 0;
    else if (key == VK_END) to = n - 1;
    if (to != cur) Chose(hwnd, s, to);
}

// Keys that arrive on the box itself or on its edit.
bool Key(HWND hwnd, ComboState* s, UINT key)
{
    bool alt = GetKeyState(VK_MENU) < 0;
    if (!Simple(hwnd) && (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))))
    {
        if (s->dropped) CloseUp(hwnd, s, true);
        else DropDown(hwnd, s);
        return true;
    }
    if (s->dropped && (key == VK_RETURN || key == VK_ESCAPE))
    {
        CloseUp(hwnd, s, key == VK_RETURN);
        return true;
    }
    if (key == VK_UP || key == VK_DOWN || (!s->edit && (key == VK_HOME || key == VK_END)))
    {
        Step(hwnd, s, key);
        return true;
    }
    return false;
}

LRESULT CALLBACK EditInComboProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND combo = ComboOfEdit(edit);
    ComboState* s = StateOf<ComboState>(combo);
    WNDPROC base = s ? s->editProc : nullptr;
    if (!base) base = (WNDPROC)GetClassLongPtrW(edit, GCLP_WNDPROC);
    // Alt+Down and Alt+Up arrive as system keys.
    if (s && (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && Key(combo, s, (UINT)wParam)) return 0;
    if (s && msg == WM_GETDLGCODE && s->dropped) return DLGC_WANTALLKEYS | CallWindowProcW(base, edit, msg, wParam, lParam);
    if (s && (msg == WM_SETFOCUS || msg == WM_KILLFOCUS))
    {
        LRESULT r = CallWindowProcW(base, edit, msg, wParam, lParam);
        if (msg == WM_KILLFOCUS && (HWND)wParam != combo) CloseUp(combo, s, false);
        Command(combo, msg == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
        return r;
    }
    return CallWindowProcW(base, edit, msg, wParam, lParam);
}

void Paint(HWND hwnd, ComboState* s)
{
    Painter p(hwnd, s->font);
    RECT r = p.client();
    FillSys(p.dc(), r, COLOR_WINDOW);
    FrameSys(p.dc(), r, COLOR_WINDOWFRAME);
    if (Simple(hwnd)) return; // the edit and the list cover it
    RECT button{r.right - kButtonWidth, r.top, r.right, r.bottom};
    FillSys(p.dc(), button, COLOR_BTNFACE);
    FrameSys(p.dc(), button, COLOR_WINDOWFRAME);
    if (!s->edit && OwnerDrawn(hwnd))
    {
        // The parent draws the selection field (nothing selected: item -1, for the focus).
        int cur = (int)ToList(s, LB_GETCURSEL, 0, 0);
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_COMBOBOX;
        di.CtlID = (UINT)GetDlgCtrlID(hwnd);
        di.itemID = (UINT)cur;
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = ODS_COMBOBOXEDIT | (s->focused && !s->dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                       (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        di.hwndItem = hwnd;
        di.hDC = p.dc();
        di.rcItem = RECT{r.left + 2, r.top + 2, r.right - kButtonWidth - 1, r.bottom - 2};
        di.itemData = cur >= 0 ? (ULONG_PTR)ToList(s, LB_GETITEMDATA, (WPARAM)cur, 0) : 0;
        if (HWND parent = GetParent(hwnd))
        {
            int saved = SaveDC(p.dc());
            SendMessageW(parent, WM_DRAWITEM, (WPARAM)di.CtlID, (LPARAM)&di);
            RestoreDC(p.dc(), saved);
        }
    }
    else if (!s->edit)
    {
        RECT text{r.left + 3, r.top, r.right - kButtonWidth, r.bottom};
        bool hot = s->focused && !s->dropped;
        if (hot) FillSys(p.dc(), RECT{r.left + 2, r.top + 2, r.right - kButtonWidth - 1, r.bottom - 2}, COLOR_HIGHLIGHT);
        Text(p.dc(), TextOf(hwnd), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
             hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
}

// The making, the size and the end of the window, and the commands of its parts.
LRESULT WindowMessage(HWND hwnd, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CREATE:
    {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        s->droppedHeight = std::max(cs->cy, 40);
        int h = FieldHeight();
        bool simple = Simple(hwnd);
        DWORD sort = (cs->style & CBS_SORT) ? LBS_SORT : 0;
        // The list is owner-drawn as the box is; its rows are the box's items.
        if (cs->style & CBS_OWNERDRAWFIXED) sort |= LBS_OWNERDRAWFIXED;
        if (cs->style & CBS_OWNERDRAWVARIABLE) sort |= LBS_OWNERDRAWVARIABLE;
        if (cs->style & CBS_HASSTRINGS) sort |= LBS_HASSTRINGS;
        if (simple)
            s->list = CreateWindowExW(0, WC_COMBOLBOXW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | sort, 0, h, cs->cx,
                                      std::max(1, cs->cy - h), hwnd, (HMENU)(INT_PTR)PLATFORM_COMBO_LIST_ID,
                                      cs->hInstance, hwnd);
        else
        {
            // A drop-down box is as tall as its field; the height it was given is the list's.
            SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            s->list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_COMBOLBOXW, u"", WS_POPUP | WS_BORDER | sort,
                                      0, 0, cs->cx, 10, GetAncestor(hwnd, GA_ROOT), nullptr, cs->hInstance, hwnd);
        }
        if (!s->list) return -1;
        if (OwnerDrawn(hwnd))
        {
            s->fieldItemHeight = Measure(hwnd, -1, cs->cx, kRowHeight);
            if (cs->style & CBS_OWNERDRAWFIXED)
                ToList(s, LB_SETITEMHEIGHT, 0, Measure(hwnd, 0, cs->cx, kRowHeight));
        }
        if (HasEdit(hwnd))
        {
            RECT field = simple ? RECT{0, 0, cs->cx, h} : RECT{2, 2, cs->cx - kButtonWidth - 1, h - 2};
            s->edit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, field.left, field.top,
                                      std::max(1, (int)(field.right - field.left)), (int)(field.bottom - field.top),
                                      hwnd, (HMENU)(INT_PTR)PLATFORM_COMBO_EDIT_ID, cs->hInstance, nullptr);
            if (!s->edit) return -1;
            s->editProc = (WNDPROC)SetWindowLongPtrW(s->edit, GWLP_WNDPROC, (LONG_PTR)&EditInComboProc);
        }
        return 0;
    }
    case WM_SIZE:
        if (Simple(hwnd))
            LayOutSimple(hwnd, s);
        else if (s->edit)
        {
            // The edit keeps to the field beside the drop button as the box is resized.
            RECT r{};
            GetClientRect(hwnd, &r);
            SetWindowPos(s->edit, nullptr, 2, 2, std::max(1, (int)r.right - kButtonWidth - 3),
                         std::max(1, (int)r.bottom - 4), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    case WM_DESTROY:
        if (s->list && IsWindow(s->list)) DestroyWindow(s->list);
        s->list = nullptr;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_COMMAND:
        if ((HWND)lParam == s->list && HIWORD(wParam) == LBN_SELCHANGE)
        {
            ShowSelection(hwnd, s);
            Command(hwnd, CBN_SELCHANGE);
            CloseUp(hwnd, s, true);
        }
        else if ((HWND)lParam == s->edit && s->editProc)
        {
            if (HIWORD(wParam) == EN_UPDATE) Command(hwnd, CBN_EDITUPDATE);
            if (HIWORD(wParam) == EN_CHANGE) Command(hwnd, CBN_EDITCHANGE);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The messages of the drop-down list and the edit field.
LRESULT ListMessage(HWND hwnd, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case CB_ADDSTRING:
        return ToList(s, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
        return ToList(s, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
        return ToList(s, LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT:
        ToList(s, LB_RESETCONTENT, 0, 0);
        ShowSelection(hwnd, s);
        return CB_OKAY;
    case CB_GETCOUNT:
        return ToList(s, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL:
        return ToList(s, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL:
    {
        LRESULT r = ToList(s, LB_SETCURSEL, wParam, 0);
        ShowSelection(hwnd, s);
        return r;
    }
    case CB_GETLBTEXT:
        return ToList(s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ToList(s, LB_GETTEXTLEN, wParam, 0);
    case CB_FINDSTRING:
        return ToList(s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ToList(s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING:
    {
        LRESULT r = ToList(s, LB_SELECTSTRING, wParam, lParam);
        if (r != CB_ERR) ShowSelection(hwnd, s);
        return r;
    }
    case CB_SETITEMDATA:
        return ToList(s, LB_SETITEMDATA, wParam, lParam);
    case CB_GETITEMDATA:
        return ToList(s, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMHEIGHT:
        // The field's item height is kept; the box keeps the field height it was made with.
        if ((int)wParam == -1)
        {
            if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return CB_ERR;
            s->fieldItemHeight = LOWORD(lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return CB_OKAY;
        }
        return ToList(s, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        return (int)wParam == -1 ? s->fieldItemHeight : ToList(s, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SHOWDROPDOWN:
        if (wParam) DropDown(hwnd, s);
        else CloseUp(hwnd, s, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s->dropped;
    case CB_GETTOPINDEX:
        return ToList(s, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX:
        return ToList(s, LB_SETTOPINDEX, wParam, 0) == LB_ERR ? CB_ERR : CB_OKAY;
    case CB_GETDROPPEDCONTROLRECT:
    {
        if (!lParam) return CB_ERR;
        RECT r;
        GetWindowRect(hwnd, &r);
        r.bottom = r.top + s->droppedHeight;
        *reinterpret_cast<RECT*>(lParam) = r;
        return TRUE;
    }
    case CB_GETDROPPEDWIDTH:
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        return std::max((int)(r.right - r.left), s->droppedWidth);
    }
    case CB_SETDROPPEDWIDTH:
    {
        if ((int)wParam < 0) return CB_ERR;
        s->droppedWidth = (int)wParam;
        RECT r;
        GetWindowRect(hwnd, &r);
        return std::max((int)(r.right - r.left), s->droppedWidth);
    }
    case CB_LIMITTEXT:
        return s->edit ? SendMessageW(s->edit, EM_LIMITTEXT, wParam, 0) : CB_ERR;
    case CB_GETEDITSEL:
        return s->edit ? SendMessageW(s->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (!s->edit) return CB_ERR;
        SendMessageW(s->edit, EM_SETSEL, (WPARAM)(int)(SHORT)LOWORD(lParam), (LPARAM)(int)(SHORT)HIWORD(lParam));
        return TRUE;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The text, the mouse, keys, the focus and the painting.
LRESULT InputMessage(HWND hwnd, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_SETTEXT:
    {
        if (s->edit) return SendMessageW(s->edit, WM_SETTEXT, wParam, lParam);
        // A drop-down list shows only its strings.
        int found = lParam ? (int)ToList(s, LB_FINDSTRINGEXACT, (WPARAM)-1, lParam) : -1;
        if (found < 0) return CB_ERR;
        ToList(s, LB_SETCURSEL, (WPARAM)found, 0);
        ShowSelection(hwnd, s);
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        if (s->edit) return SendMessageW(s->edit, msg, wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
        if (s->edit) SetFocus(s->edit);
        else SetFocus(hwnd);
        if (s->dropped) CloseUp(hwnd, s, true);
        else DropDown(hwnd, s);
        return 0;
    case WM_KEYDOWN:
        Key(hwnd, s, (UINT)wParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (Key(hwnd, s, (UINT)wParam)) return 0;
        break;
    case WM_CHAR:
    {
        if (wParam < 0x20) return 0;
        char16_t prefix[2] = {(char16_t)wParam, 0};
        int cur = (int)ToList(s, LB_GETCURSEL, 0, 0);
        int found = (int)ToList(s, LB_FINDSTRING, (WPARAM)cur, (LPARAM)prefix);
        if (found >= 0 && found != cur) Chose(hwnd, s, found);
        return 0;
    }
    case WM_SETFOCUS:
        if (s->edit)
        {
            SetFocus(s->edit);
            SendMessageW(s->edit, EM_SETSEL, 0, -1);
            return 0;
        }
        s->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        DialogFocusChanged(hwnd);
        Command(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (s->edit) return 0;
        s->focused = false;
        CloseUp(hwnd, s, false);
        Command(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        if (s->edit) EnableWindow(s->edit, (BOOL)wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The combo box's window procedure: each family of messages has its own step.
LRESULT ComboProc(HWND hwnd, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The families of messages, each handed to its own step.
    static const MessageFamily<ComboState> kFamilies[] = {
        {WindowMessage, {WM_CREATE, WM_SIZE, WM_DESTROY, WM_GETDLGCODE, WM_COMMAND}},
        {ListMessage, {CB_ADDSTRING,       CB_INSERTSTRING,    CB_DELETESTRING,
                       CB_RESETCONTENT,    CB_GETCOUNT,        CB_GETCURSEL,
                       CB_SETCURSEL,       CB_GETLBTEXT,       CB_GETLBTEXTLEN,
                       CB_FINDSTRING,      CB_FINDSTRINGEXACT, CB_SELECTSTRING,
                       CB_SETITEMDATA,     CB_GETITEMDATA,     CB_SETITEMHEIGHT,
                       CB_GETITEMHEIGHT,   CB_SHOWDROPDOWN,    CB_GETDROPPEDSTATE,
                       CB_GETTOPINDEX,     CB_SETTOPINDEX,     CB_GETDROPPEDCONTROLRECT,
                       CB_GETDROPPEDWIDTH, CB_SETDROPPEDWIDTH, CB_LIMITTEXT,
                       CB_GETEDITSEL,      CB_SETEDITSEL}},
        {InputMessage,
         {WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_LBUTTONDOWN, WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR,
          WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE, WM_PAINT}},
    };
    switch (msg)
    {
    case WM_NCCALCSIZE:
        // The scroll-bar styles a template gives a combo box are its list's: the box shows none.
        if (LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE); style & (WS_VSCROLL | WS_HSCROLL))
            SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~(LONG_PTR)(WS_VSCROLL | WS_HSCROLL));
        break;
    case WM_SETFONT:
        if (s->edit) SendMessageW(s->edit, WM_SETFONT, wParam, lParam);
        if (s->list) SendMessageW(s->list, WM_SETFONT, wParam, lParam);
        return 0;
    default:
        break;
    }
    return RouteToFamily(kFamilies, hwnd, s, msg, wParam, lParam);
}

} // namespace combo

void RegisterCombo()
{
    RegisterControlClass(WC_COMBOBOXW, &ControlProc<combo::ComboState, &combo::ComboProc>, CS_DBLCLKS | CS_PARENTDC, 0);
}

} // namespace ctl
} // namespace user
