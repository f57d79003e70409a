// The dialog manager: keyboard navigation over a dialog's controls (IsDialogMessageW), the tab
// and group orders, and mnemonics. Controls inside DS_CONTROL pages (WS_EX_CONTROLPARENT
// children) take part as if they were the dialog's own.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/src/user_internal.h"

#include <algorithm>

namespace user
{
namespace dlgmgr
{

bool IsContainer(HWND hwnd)
{
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && (ctl::StyleOf(hwnd) & WS_CHILD);
}

// Every control below the dialog in tab order, pages opened up in place; the pages a control
// hosts (a tab control's) follow that control.
void Flatten(HWND parent, std::vector<HWND>& out)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    {
        if (IsContainer(c))
        {
            if (IsWindowVisible(c) && IsWindowEnabled(c)) Flatten(c, out);
            continue;
        }
        out.push_back(c);
        for (HWND page = GetWindow(c, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
            if (IsContainer(page) && IsWindowVisible(page) && IsWindowEnabled(page)) Flatten(page, out);
    }
}

bool Usable(HWND c)
{
    return IsWindowVisible(c) && IsWindowEnabled(c);
}

// The control of the dialog that holds `hwnd` (a combo box's own edit belongs to the combo).
HWND ControlOf(HWND dialog, HWND hwnd)
{
    while (hwnd && hwnd != dialog)
    {
        HWND parent = GetParent(hwnd);
        if (parent == dialog || (parent && IsContainer(parent))) return hwnd;
        hwnd = parent;
    }
    return nullptr;
}

UINT CodeOf(HWND c, const MSG* msg = nullptr)
{
    return (UINT)SendMessageW(c, WM_GETDLGCODE, msg ? msg->wParam : 0, (LPARAM)msg);
}

// The first control of c's group: it, or the nearest one before it with WS_GROUP.
size_t GroupStart(const std::vector<HWND>& all, size_t i)
{
    while (i > 0 && !(ctl::StyleOf(all[i]) & WS_GROUP) && GetParent(all[i - 1]) == GetParent(all[i]))
        --i;
    return i;
}

size_t GroupEnd(const std::vector<HWND>& all, size_t start)
{
    size_t e = start + 1;
    while (e < all.size() && !(ctl::StyleOf(all[e]) & WS_GROUP) && GetParent(all[e]) == GetParent(all[start]))
        ++e;
    return e;
}

// Tabbing onto a group of radio buttons lands on the checked one.
HWND CheckedRadioOf(const std::vector<HWND>& all, size_t i)
{
    if (!(CodeOf(all[i]) & DLGC_RADIOBUTTON)) return all[i];
    size_t s = GroupStart(all, i), e = GroupEnd(all, s);
    for (size_t k = s; k < e; ++k)
        if (Usable(all[k]) && (CodeOf(all[k]) & DLGC_RADIOBUTTON) && SendMessageW(all[k], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return all[k];
    return all[i];
}

// Moves the focus as the keyboard does: an edit gets its whole text selected.
void FocusControl(HWND dialog, HWND target)
{
    SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)target, TRUE);
}

// A control whose text has "&" before the character (compared without regard to case).
bool HasMnemonic(HWND c, WCHAR ch)
{
    if (ctl::IsClass(c, WC_STATICW) && (ctl::StyleOf(c) & SS_NOPREFIX)) return false;
    std::u16string text = ctl::TextOf(c);
    auto lower = [](char16_t x) { return (x >= u'A' && x <= u'Z') ? (char16_t)(x + 32) : x; };
    for (size_t i = 0; i + 1 < text.size(); ++i)
    {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&')
        {
            ++i;
            continue;
        }
        return lower(text[i + 1]) == lower(ch);
    }
    return false;
}

bool Mnemonic(HWND dialog, WCHAR ch)
{
    std::vector<HWND> all;
    Flatten(dialog, all);
    if (all.empty()) return false;
    HWND focus = ControlOf(dialog, GetFocus());
    auto at = std::find(all.begin(), all.end(), focus);
    size_t start = at == all.end() ? 0 : (size_t)(at - all.begin()) + 1;
    for (size_t n = 0; n < all.size(); ++n)
    {
        size_t i = (start + n) % all.size();
        HWND c = all[i];
        if (!Usable(c) || !HasMnemonic(c, ch)) continue;
        UINT code = CodeOf(c);
        if (code & DLGC_STATIC)
        {
            // A label hands the focus to the control that follows it.
            for (size_t k = i + 1; k < all.size(); ++k)
                if (Usable(all[k]) && !(CodeOf(all[k]) & DLGC_STATIC))
                {
                    FocusControl(dialog, all[k]);
                    return true;
                }
            return true;
        }
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        {
            SendMessageW(c, BM_CLICK, 0, 0);
            return true;
        }
        FocusControl(dialog, c);
        if (code & DLGC_BUTTON) SendMessageW(c, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

void PressButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
}

} // namespace dlgmgr
} // namespace user

using namespace user;
using namespace user::dlgmgr;

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog)) return Fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    std::vector<HWND> all;
    Flatten(dialog, all);
    if (all.empty()) return nullptr;
    HWND current = control ? ControlOf(dialog, control) : nullptr;
    auto at = std::find(all.begin(), all.end(), current);
    size_t n = all.size();
    // Without a control, forward starts at the first and backward at the last.
    size_t pos = at == all.end() ? (previous ? 0 : n - 1) : (size_t)(at - all.begin());
    for (size_t step = 1; step <= n; ++step)
    {
        size_t i = previous ? (pos + n - step % n) % n : (pos + step) % n;
        HWND c = all[i];
        if (!Usable(c) || !(ctl::StyleOf(c) & WS_TABSTOP)) continue;
        HWND target = CheckedRadioOf(all, i);
        if (target == current) continue;
        return target;
    }
    return current;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog)) return Fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    std::vector<HWND> all;
    Flatten(dialog, all);
    HWND current = ControlOf(dialog, control);
    auto at = std::find(all.begin(), all.end(), current);
    if (at == all.end()) return nullptr;
    size_t i = (size_t)(at - all.begin());
    size_t s = GroupStart(all, i), e = GroupEnd(all, s), n = e - s;
    for (size_t step = 1; step < n; ++step)
    {
        size_t k = s + (previous ? (i - s + n - step) % n : (i - s + step) % n);
        if (Usable(all[k])) return all[k];
    }
    return current;
}

HWND user::ctl::KeyDialogOf(HWND hwnd)
{
    auto holdsKeys = [](HWND w) { return IsContainer(w) || ctl::IsClass(w, WC_DIALOG); };
    HWND dialog = hwnd;
    while (dialog && IsContainer(dialog))
    {
        HWND parent = GetParent(dialog);
        if (!parent) break;
        if (holdsKeys(parent))
        {
            dialog = parent;
            continue;
        }
        // A control hosting pages (a tab control) inside a dialog passes them on to it; a page
        // in any other window (a pane) keeps its own keys.
        HWND host = (ctl::StyleOf(parent) & WS_CHILD) ? GetParent(parent) : nullptr;
        if (!host || !holdsKeys(host)) break;
        dialog = host;
    }
    return dialog;
}

BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG msg)
{
    if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
    // A page's keys follow the rules of the dialog that holds it (Tab leaves the page, Enter
    // reaches the dialog's default button).
    dialog = ctl::KeyDialogOf(dialog);
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    HWND target = msg->hwnd;
    UINT code = target != dialog ? CodeOf(target, msg) : 0;
    HWND control = ControlOf(dialog, target);
    switch (msg->message)
    {
    case WM_KEYDOWN:
        if (code & DLGC_WANTALLKEYS) break;
        switch (msg->wParam)
        {
        case VK_TAB:
            if (code & DLGC_WANTTAB) break;
            if (HWND next = GetNextDlgTabItem(dialog, control, GetKeyState(VK_SHIFT) < 0)) FocusControl(dialog, next);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        {
            if ((code & DLGC_WANTARROWS) || !control) break;
            BOOL back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, control, back);
            if (next && next != control)
            {
                FocusControl(dialog, next);
                // An arrow onto an automatic radio button checks it.
                if ((CodeOf(next) & DLGC_RADIOBUTTON) && (ctl::StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessageW(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN:
        {
            int id = IDOK;
            if (control && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                id = GetDlgCtrlID(control);
            else if (LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0); HIWORD(def) == DC_HASDEFID)
                id = LOWORD(def);
            PressButton(dialog, id);
            return TRUE;
        }
        case VK_ESCAPE:
            PressButton(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) break;
        // The characters of keys the dialog took are not typed anywhere.
        if (msg->wParam == u'\t' || msg->wParam == u'\r' || msg->wParam == 0x1B) return TRUE;
        if (Mnemonic(dialog, (WCHAR)msg->wParam)) return TRUE;
        break;
    case WM_SYSCHAR:
        if (Mnemonic(dialog, (WCHAR)msg->wParam)) return TRUE;
        break;
    default:
        break;
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
