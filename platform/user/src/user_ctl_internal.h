#pragma once
// Internals shared by the dialogs and the standard controls: per-window state kept in the
// class's first extra word, notifications to the parent, painting, and the class registration
// the window layer runs when it starts.
#include "platform/user/include/wincommctl.h"
#include "platform/user/include/windlg.h"
#include "platform/user/include/wininput.h"
#include "wingdi.h"
#include "wingdi_text.h"
#include "winfocus.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace user
{

// The last common dialog's failure on this thread (CommDlgExtendedError; 0 for a cancel).
DWORD& CommDlgError();

namespace ctl
{

// What every control keeps: its font (WM_SETFONT / WM_GETFONT; borrowed from the dialog or
// the caller, never deleted here).
struct Base
{
    HFONT font = nullptr;
    virtual ~Base() = default;
};

// The control's state, made on WM_NCCREATE and deleted on WM_NCDESTROY; null outside that span.
template <typename T> T* StateOf(HWND hwnd)
{
    return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, 0));
}
// The first and last steps of every control procedure: attaches new state on WM_NCCREATE,
// answers the font messages, and frees the state on WM_NCDESTROY (after which it returns null).
template <typename T> T* Attach(HWND hwnd, UINT msg)
{
    if (msg == WM_NCCREATE)
    {
        T* state = new T;
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
        return state;
    }
    T* state = StateOf<T>(hwnd);
    if (msg == WM_NCDESTROY && state)
    {
        SetWindowLongPtrW(hwnd, 0, 0);
        delete state;
        return nullptr;
    }
    return state;
}
// The frame of every control procedure: the state made on WM_NCCREATE and freed after
// WM_NCDESTROY, WM_GETFONT answered and WM_SETFONT's font kept (the body still sees it, to pass
// it on), and no erasing, since controls paint all of their client area. Body does the rest.
template <typename T, LRESULT (*Body)(HWND, T*, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    T* s = Attach<T>(hwnd, msg);
    if (!s) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg)
    {
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return Body(hwnd, s, msg, wParam, lParam);
}

// One family of a control's messages and the step that handles them all: a control's procedure
// hands its families on through a table of these rather than a case per message.
template <typename T> struct MessageFamily
{
    LRESULT (*step)(HWND, T*, UINT, WPARAM, LPARAM);
    std::initializer_list<UINT> messages;
};
// The step of the family the message is in; the default procedure for a message in none.
template <typename T, size_t N>
LRESULT RouteToFamily(const MessageFamily<T> (&families)[N], HWND hwnd, T* s, UINT msg, WPARAM wParam,
                      LPARAM lParam)
{
    for (const MessageFamily<T>& family : families)
        for (UINT message : family.messages)
            if (message == msg) return family.step(hwnd, s, msg, wParam, lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// WM_COMMAND to the parent: MAKEWPARAM(id, code), the control.
void Command(HWND control, WORD code);
// WM_NOTIFY to the parent with the header filled in; the parent's answer.
LRESULT Notify(HWND control, UINT code, NMHDR* header);
LRESULT Notify(HWND control, UINT code);

DWORD StyleOf(HWND hwnd);
std::u16string TextOf(HWND hwnd);

// BeginPaint / EndPaint around a body, with the control's font and a transparent background.
class Painter
{
public:
    Painter(HWND hwnd, HFONT font);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    HDC dc() const { return m_ps.hdc; }
    RECT client() const { return m_client; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_ps{};
    RECT m_client{};
    HGDIOBJ m_oldFont = nullptr;
};
void FillSys(HDC dc, const RECT& r, int sysColor);
void FrameSys(HDC dc, const RECT& r, int sysColor);
void Text(HDC dc, const std::u16string& text, RECT r, UINT format, int sysColor = COLOR_WINDOWTEXT);

// The row height of list-like controls in pixels.
constexpr int kRowHeight = 16;

// A window of one of our classes? Compared without regard to case.
bool IsClass(HWND hwnd, LPCWSTR className);
bool IsClassName(LPCWSTR a, LPCWSTR b);
// The dialog's default push button follows the focus (dialog side, in user_dialog.cpp).
void DialogFocusChanged(HWND control);
// The dialog whose keyboard rules cover `hwnd`'s children: `hwnd` itself, or for a page (a
// DS_CONTROL child dialog), the dialog that holds it, through other pages and through a control
// that hosts pages (a tab control's pages are its children). In user_dlgmgr.cpp.
HWND KeyDialogOf(HWND hwnd);

// Class registration, one per source file; all run once when the window layer starts.
void RegisterButton();
void RegisterStatic();
void RegisterEdit();
void RegisterListBox();
void RegisterCombo();
void RegisterScrollBar();
void RegisterTab();
void RegisterTree();
void RegisterListView();
void RegisterProgress();
void RegisterTooltip();
void RegisterMdiClient();
void RegisterDialog();
void RegisterControlClasses();
// Registers a global class with one extra word for the state.
void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style, int background, HCURSOR cursor = nullptr);

} // namespace ctl
} // namespace user
