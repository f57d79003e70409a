#include "ui/controls/xdialog.h"

#include <algorithm>

#include "base/zui.h"
#include "document/core/eshelper.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xmdiframewnd.h"

IMPLEMENT_DYNAMIC(xDialog, CDialog)

BEGIN_MESSAGE_MAP(xDialog, CDialog)
ON_WM_CLOSE()
ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorMessage)
ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColorMessage)
ON_MESSAGE(WM_CTLCOLORBTN, OnCtlColorMessage)
ON_MESSAGE(WM_CTLCOLORDLG, OnCtlColorMessage)
ON_MESSAGE(WM_CTLCOLORSCROLLBAR, OnCtlColorMessage)
ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorMessage)
ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgndMessage)
END_MESSAGE_MAP()

namespace
{
bool IsClass(HWND hwnd, LPCWSTR name)
{
    WCHAR cls[64] = {};
    if (!hwnd || !GetClassNameW(hwnd, cls, 64)) return false;
    return lstrcmpiW(cls, name) == 0;
}

CString ComboEntry(HWND combo, int index)
{
    const int length = (int)SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length <= 0) return CString();
    std::u16string text((size_t)length + 1, u'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, (LPARAM)text.data());
    return CString(text.c_str());
}
} // namespace

xDialog::xDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), bkColor(xVisualControl::GetDlgBkColor(0)), backColor(GetSysColor(COLOR_BTNFACE))
{
}

xDialog::~xDialog()
{
    if (ctlBrush) DeleteObject(ctlBrush);
    if (extraGdiObject) DeleteObject(extraGdiObject);
}

INT_PTR xDialog::DoModal()
{
    xBaseControlPanel::m_hit_manager.Clear(1);
    xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(m_pParentWnd);
    if (frame) frame->PushDialog(this);
    const INT_PTR result = CDialog::DoModal();
    if (frame) frame->PopupDialog(this);
    return result;
}

BOOL xDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (alignToCursor) PlaceAtCursor();
    const BOOL locked = LockWindowUpdate(m_hWnd);
    SetFrameworkFont();
    if (inTabPage && xVisualControl::m_nStyle > 0) EnableThemeDialogTexture(m_hWnd, ETDT_ENABLETAB);
    if (locked) LockWindowUpdate(nullptr);
    backColor = xVisualControl::GetBackColor(0);
    if (ctlBrush) DeleteObject(ctlBrush); // a second initialisation must not leak the first
    ctlBrush = CreateSolidBrush(backColor);
    if (clipChildren) SetWindowLongW(m_hWnd, GWL_EXSTYLE, (LONG)(GetExStyle() | WS_EX_COMPOSITED));
    return TRUE;
}

// The cursor's place, moved left by half the dialog on the right half of the screen, then kept
// inside the work area of the main frame's monitor (left and top win when the dialog is larger).
void xDialog::PlaceAtCursor()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(m_pParentWnd);
    RECT work{};
    const bool known = frame && frame->m_hWnd ? zMonitor(frame->m_hWnd).GetWorkspaceRect(&work)
                                              : zMonitor(cursor).GetWorkspaceRect(&work);
    if (!known) return;
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    int x = cursor.x, y = cursor.y;
    if (x > (work.right - work.left) / 2) x -= width / 2;
    if (x < work.left)
        x = work.left;
    else if (x + width > work.right)
        x = std::max<int>(work.left, work.right - width);
    if (y < work.top)
        y = work.top;
    else if (y + height > work.bottom)
        y = std::max<int>(work.top, work.bottom - height);
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog font on the dialog and every control below it, the combo fields' height and the
// minimum height of the dialog's own edits.
void xDialog::SetFrameworkFont()
{
    CFont* font = xVisualControl::GetFont(m_hWnd);
    if (!font || !font->m_hObject) return;
    ::SendMessageW(m_hWnd, WM_SETFONT, (WPARAM)font->m_hObject, FALSE);
    const int comboHeight = xVisualControl::GetButtonHeight(1), editHeight = xVisualControl::GetButtonHeight(0);
    // Depth first through the descendants, without recursion.
    std::vector<HWND> pending;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        pending.push_back(child);
    while (!pending.empty())
    {
        HWND hwnd = pending.back();
        pending.pop_back();
        for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            pending.push_back(child);
        ::SendMessageW(hwnd, WM_SETFONT, (WPARAM)font->m_hObject, TRUE);
        if (IsClass(hwnd, u"ComboBox"))
            ::SendMessageW(hwnd, CB_SETITEMHEIGHT, (WPARAM)-1, comboHeight);
        else if (IsClass(hwnd, u"Edit") && IsClass(::GetParent(hwnd), u"#32770"))
        {
            RECT r{};
            ::GetWindowRect(hwnd, &r);
            if (r.bottom - r.top < editHeight)
                ::SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, editHeight,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void xDialog::OnOK()
{
    if (!blockEndDialog)
    {
        EndDialog(IDOK);
        return;
    }
    HWND focus = ::GetFocus();
    if (!focus) return;
    if (OnReturnKey(CWnd::FromHandle(focus))) return;
    // The dialog manager moves the focus; no key is left pressed behind the user's back.
    if (IsClass(focus, u"Edit")) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void xDialog::OnCancel()
{
    if (!blockEndDialog) EndDialog(IDCANCEL);
}

void xDialog::OnClose()
{
    EndDialog(IDCANCEL);
}

BOOL xDialog::CheckDDX()
{
    return UpdateData(TRUE);
}

void xDialog::OnTabActive()
{
    ::SetFocus(m_hWnd);
}

void xDialog::OnButtonClicked(UINT)
{
}

BOOL xDialog::OnChangeNotify(UINT, long)
{
    return 1;
}

BOOL xDialog::OnReturnKey(CWnd*)
{
    return 0;
}

void xDialog::ClipChildren(BOOL on)
{
    if (on == clipChildren) return;
    clipChildren = on;
    if (!m_hWnd) return;
    ModifyStyle(on ? 0 : WS_CLIPCHILDREN, on ? WS_CLIPCHILDREN : 0);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void xDialog::SetInTabFlags(CWnd* owner)
{
    inTabPage = TRUE;
    m_pParentWnd = owner;
    bkColor = xVisualControl::GetDlgBkColor(1);
}

xDialog* xDialog::GetParentDialog()
{
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h))
        if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, CWnd::FromHandlePermanent(h))) return dialog;
    return nullptr;
}

void xDialog::EnableDlgItem(UINT id, BOOL enable)
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (item && !::IsWindowEnabled(item) != !enable) ::EnableWindow(item, enable);
}

void xDialog::VisibleDlgItem(UINT id, BOOL show)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void xDialog::SetFocusTo(UINT id)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::SetFocus(item);
}

BOOL xDialog::GetItemRect(UINT id, RECT* rect)
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item || !rect) return 0;
    ::GetWindowRect(item, rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
    return 1;
}

int xDialog::GetButtonCheck(UINT id, BOOL clearIndeterminate)
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) return 0;
    const int state = (int)::SendMessageW(item, BM_GETCHECK, 0, 0);
    if (state == BST_INDETERMINATE && clearIndeterminate)
    {
        ::SendMessageW(item, BM_SETCHECK, BST_UNCHECKED, 0);
        return 0;
    }
    return state;
}

void xDialog::SetButtonCheck(UINT id, int state)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::SendMessageW(item, BM_SETCHECK, state, 0);
}

BOOL xDialog::CheckComboBoxSel(UINT id)
{
    HWND combo = ::GetDlgItem(m_hWnd, id);
    if (!combo) return 0;
    if (::SendMessageW(combo, CB_GETCURSEL, 0, 0) != CB_ERR) return 1;
    CString text;
    GetDlgItemText(id, text);
    if (text.IsEmpty()) return 1;
    const int count = (int)::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        if (ComboEntry(combo, i).CompareNoCase(text) == 0)
        {
            ::SendMessageW(combo, CB_SETCURSEL, i, 0);
            return 1;
        }
    return 0;
}

void xDialog::FillList(UINT id, const zwstr& list, int select, int max, bool combo)
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (!control) return;
    const WCHAR* text = list.GetString();
    const size_t length = std::char_traits<WCHAR>::length(text);
    size_t pos = 0;
    int added = 0;
    do
    {
        const WCHAR* tab = std::char_traits<WCHAR>::find(text + pos, length - pos, u'\t');
        if (!tab || tab == text + pos) break; // no more entries, or an empty one
        const std::u16string entry(text + pos, tab);
        ::SendMessageW(control, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, (LPARAM)entry.c_str());
        pos = (size_t)(tab - text) + 1;
    } while (++added < max);
    ::SendMessageW(control, combo ? CB_SETCURSEL : LB_SETCURSEL, select, 0);
}

void xDialog::LoadComboboxStrings(UINT id, zwstr& list, int select, int max)
{
    FillList(id, list, select, max, true);
}

void xDialog::LoadComboboxStrings(UINT id, UINT stringId, int select, int max)
{
    const WCHAR* text = esHelper::LoadAppString((WORD)stringId);
    FillList(id, zwstr(text ? text : u""), select, max, true);
}

void xDialog::LoadListboxStrings(UINT id, UINT stringId, int select, int max)
{
    const WCHAR* text = esHelper::LoadAppString((WORD)stringId);
    FillList(id, zwstr(text ? text : u""), select, max, false);
}

template <typename Exchange> BOOL xDialog::UpdateOne(Exchange exchange)
{
    CDataExchange dx(this, TRUE);
    try
    {
        exchange(&dx);
        return 1;
    }
    catch (CUserException* e)
    {
        e->Delete(); // the user was told, and the focus is on the control
        return 0;
    }
    catch (CException* e)
    {
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
        return 0;
    }
}

BOOL xDialog::UpdateCheckValue(UINT id, int& value)
{
    return UpdateOne([&](CDataExchange* dx) { DDX_Check(dx, id, value); });
}

BOOL xDialog::UpdateComboIndex(UINT id, int& index)
{
    return UpdateOne([&](CDataExchange* dx) { DDX_CBIndex(dx, id, index); });
}

BOOL xDialog::UpdateEditString(UINT id, CString& text)
{
    CString copy = text;
    if (!UpdateOne([&](CDataExchange* dx) { DDX_Text(dx, id, copy); })) return 0;
    text = copy;
    return 1;
}

BOOL xDialog::UpdateEditValue(UINT id, int& value)
{
    return UpdateOne([&](CDataExchange* dx) { DDX_Text(dx, id, value); });
}

BOOL xDialog::UpdateListIndex(UINT id, int& index)
{
    return UpdateOne([&](CDataExchange* dx) { DDX_LBIndex(dx, id, index); });
}

BOOL xDialog::UpdateRadioValue(UINT id, int& value)
{
    return UpdateOne([&](CDataExchange* dx) { DDX_Radio(dx, id, value); });
}

LRESULT xDialog::OnCtlColorMessage(WPARAM wParam, LPARAM lParam)
{
    HDC hdc = (HDC)wParam;
    HWND control = (HWND)lParam;
    if (ctlBrush && control && !::IsWindowEnabled(control) && IsClass(control, u"Edit"))
    {
        SetBkMode(hdc, TRANSPARENT);
        // The face colour as text would hide a disabled edit's value: grey on the face.
        SetBkColor(hdc, backColor);
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        return (LRESULT)ctlBrush;
    }
    return Default();
}

LRESULT xDialog::OnEraseBkgndMessage(WPARAM wParam, LPARAM)
{
    if (!eraseBackground) return 1;
    const LRESULT result = Default();
    HDC hdc = (HDC)wParam;
    RECT box{};
    // Report the colour actually painted.
    if (GetClipBox(hdc, &box) == SIMPLEREGION) bkColor = GetPixel(hdc, box.left, box.top);
    return result;
}
