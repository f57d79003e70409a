// What the standard and common controls share: notifications, painting helpers and the class
// registration the window layer runs once when it starts.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/src/user_internal.h"

#include <mutex>

namespace user
{
namespace ctl
{

// Carries a control's notifications to its parent, brackets painting with a prepared device
// context, and registers the window classes. Notifications use SendMessageW, so the parent has
// handled them before the control goes on, and a control without a parent notifies nobody.
// InstallDialogs and the two InitCommonControls entry points all lead to the same one-time
// registration, so their order does not matter.
void Command(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent) SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), (LPARAM)control);
}

// Overwrites the three header fields, so callers fill in only what follows them in a larger
// structure; header must not be null. Without a parent the answer is 0.
LRESULT Notify(HWND control, UINT code, NMHDR* header)
{
    header->hwndFrom = control;
    header->idFrom = (UINT_PTR)GetDlgCtrlID(control);
    header->code = code;
    HWND parent = GetParent(control);
    return parent ? SendMessageW(parent, WM_NOTIFY, header->idFrom, (LPARAM)header) : 0;
}

LRESULT Notify(HWND control, UINT code)
{
    NMHDR header{};
    return Notify(control, code, &header);
}

DWORD StyleOf(HWND hwnd)
{
    return (DWORD)GetWindowLongW(hwnd, GWL_STYLE);
}

std::u16string TextOf(HWND hwnd)
{
    int n = GetWindowTextLengthW(hwnd);
    // One extra unit holds the terminator, then the string shrinks to what was really copied: for
    // "abc", n is 3, the buffer 4 and the final size 3.
    std::u16string text((size_t)n + 1, u'\0');
    n = GetWindowTextW(hwnd, text.data(), n + 1);
    text.resize((size_t)std::max(n, 0));
    return text;
}

bool IsClass(HWND hwnd, LPCWSTR className)
{
    WCHAR name[64];
    return GetClassNameW(hwnd, name, 64) && IsClassName(name, className);
}

Painter::Painter(HWND hwnd, HFONT font) : m_hwnd(hwnd)
{
    BeginPaint(hwnd, &m_ps);
    GetClientRect(hwnd, &m_client);
    if (m_ps.hdc)
    {
        SetBkMode(m_ps.hdc, TRANSPARENT);
        m_oldFont = SelectObject(m_ps.hdc, font ? (HGDIOBJ)font : GetStockObject(DEFAULT_GUI_FONT));
    }
}

Painter::~Painter()
{
    // The old font goes back before EndPaint, which releases the device context.
    if (m_ps.hdc && m_oldFont) SelectObject(m_ps.hdc, m_oldFont);
    EndPaint(m_hwnd, &m_ps);
}

void FillSys(HDC dc, const RECT& r, int sysColor)
{
    HBRUSH brush = CreateSolidBrush(GetSysColor(sysColor));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void FrameSys(HDC dc, const RECT& r, int sysColor)
{
    HBRUSH brush = CreateSolidBrush(GetSysColor(sysColor));
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

void Text(HDC dc, const std::u16string& text, RECT r, UINT format, int sysColor)
{
    if (!dc || text.empty()) return;
    SetTextColor(dc, GetSysColor(sysColor));
    DrawTextW(dc, text.c_str(), (int)text.size(), &r, format);
}

void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style, int background, HCURSOR cursor)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    // One pointer-sized slot at offset 0, where StateOf looks; it starts zeroed, so state reads as
    // null until WM_NCCREATE.
    wc.cbWndExtra = (int)sizeof(void*);
    wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
    // Window classes take a system colour as its index plus one, so COLOR_WINDOW (5) is stored as
    // 6; 0 here means no background brush.
    wc.hbrBackground = background ? (HBRUSH)(INT_PTR)(background + 1) : nullptr;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

void RegisterControlClasses()
{
    static std::once_flag once;
    // Concurrent callers wait here until the first has registered everything.
    std::call_once(once,
                   []
                   {
                       RegisterDialog();
                       RegisterButton();
                       RegisterStatic();
                       RegisterEdit();
                       RegisterListBox();
                       RegisterCombo();
                       RegisterScrollBar();
                       RegisterTab();
                       RegisterTree();
                       RegisterListView();
                       RegisterProgress();
                       RegisterTooltip();
                       RegisterMdiClient();
                   });
}

} // namespace ctl

void InstallDialogs()
{
    ctl::RegisterControlClasses();
    PlatformSetMessageBoxDialog(&PlatformMessageBoxDialog);
}

} // namespace user

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    // Only the size is checked; the requested class flags are not consulted, since every class is
    // registered together.
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    user::ctl::RegisterControlClasses();
    return TRUE;
}

void WINAPI InitCommonControls()
{
    user::ctl::RegisterControlClasses();
}
