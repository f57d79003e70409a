#pragma once
// The themed look's painters and metrics: static functions that draw standard control parts
// (edit frames, combo drop buttons, spin buttons, push buttons, a sunken box) through the
// theme interface, with a classic fallback where one exists, and that answer the framework's
// standard control height, colours and dialog font.
//
// Every theme handle is opened for one call and closed before it returns; none is cached, so a
// theme switched off (or on) takes effect at the next paint. The one cached value is the
// standard button height, computed on first use for the screen's dpi of that moment.
//
// State bits of these painters and of the control wrappers (not the visual manager's): 0x01
// disabled, 0x02 pressed, 0x04 hot, 0x08 focused, 0x10 default button, 0x40 greyed text,
// 0x80 read-only; DrawSpinButton adds its own (see there).
#include <afxcoll.h>
#include <afxwin.h>
#include "base/zgeometry.h"

class xCoolButton;

class xVisualControl
{
public:
    xVisualControl() = delete;

    enum : DWORD
    {
        kDisabled = 0x01,
        kPressed = 0x02,
        kHot = 0x04,
        kFocused = 0x08,
        kDefault = 0x10,
        kGrayText = 0x40,
        kReadOnly = 0x80,
        // DrawSpinButton's own.
        kSpinUpHot = 0x100,
        kSpinDownHot = 0x200,
        kSpinUpPressed = 0x400,
        kSpinDownPressed = 0x800,
        kSpinDisabled = 0x1000,
    };

    // The themed look's level: 0 off, 1 or 2 on. Set by the subclassing of dialog controls.
    static int m_nStyle;
    // The cool buttons of the visual control, empty at load (block size 10).
    static CObList m_CoolButtons;
    static BOOL m_bEnableVisual;
    static int GetVisualStyles() { return m_nStyle; }

    // Start-up: the themed look at that level (1 or 2) for the controls made from now on; FALSE,
    // and the look stays off, when themes are unusable. DeleteInstance switches it off at exit.
    static BOOL CreateInstance(int style);
    static BOOL DeleteInstance();
    // Whether the visual manager draws over dialogs (on unless switched off); the previous state.
    // A plain framework dialog runs with it off, so that its controls keep their own look.
    static BOOL EnableVisual(BOOL on);
    static BOOL IsVisualEnabled() { return m_bEnableVisual; }

    // TRUE when a theme handle for the class list can be opened.
    static BOOL IsUsableTheme(LPCWSTR classList);
    // A push button's standard height, or with `small` a check box's, radio button's or label
    // line's.
    static int GetButtonHeight(BOOL small);
    // The tab body's colour for a page (white when the theme does not say), else the face.
    static COLORREF GetDlgBkColor(BOOL inTab);
    static COLORREF GetBackColor(BOOL enabled);
    static COLORREF GetTextColor(BOOL enabled);
    static COLORREF GetBoxActiveColor() { return 0x3F3F3F; }
    static COLORREF GetBoxSelectedColor() { return 0x3F3F3F; }
    static COLORREF GetBoxBackroundColor(BOOL white) { return white ? 0xFFFFFF : 0xFAFAFA; }
    static COLORREF GetBoxFrameColor();
    static COLORREF GetBoxHilightColor();
    // The dialog font (globalData's uiNormalFont), whatever the window; never null.
    static CFont* GetFont(HWND hwnd);

    // Clips the window DC to the non-client area; returns the window rectangle at the origin.
    static zRect ClipWindowDC(HDC hdc, HWND hwnd);
    // A 2-pixel edit frame in rect; FALSE and nothing drawn without the "EDIT" theme. exStyle is
    // not used.
    static BOOL DrawBoxBody(HDC hdc, zRect rect, DWORD state, LONG exStyle = 0);
    // An edit's non-client area drawn as a combo box; FALSE without a window DC.
    static BOOL DrawComboButton(HWND hwnd, DWORD state);
    // A combo frame with its drop button (themed while m_nStyle > 0, else classic). `rect` is
    // left as the content area, ending where the button begins.
    static void DrawComboButtonEx(HDC hdc, zRect& rect, DWORD state);
    // The drop arrow: a 7-pixel-wide triangle pointing down from (x, y).
    static void DrawComboButtonFlag(HDC hdc, int x, int y, COLORREF colour);
    // An edit frame with up and down buttons; FALSE without the "SPIN" theme (after filling the
    // background). `rect` is left as the content area.
    static BOOL DrawSpinButton(HDC hdc, zRect& rect, DWORD state);
    // A themed push button with centred text; FALSE and nothing drawn without the theme.
    static BOOL DrawPushButton(CDC* dc, zRect rect, DWORD state, LPCWSTR text, CFont* font);
    // The same with fixed text colours when a font is given.
    static void DrawPushButtonEx(CDC* dc, zRect rect, DWORD state, CString text, CFont* font);
    // A filled box in a dark rounded frame (themed), else a filled box in a sunken edge.
    static void DrawSunkenRect(CDC* dc, zRect rect, DWORD state, COLORREF fill);

    // Subclassing of xDialog controls (xvisualcontrol_hook.cpp): the UI thread's hook, the
    // kinds of window, and the registry of wrappers (newest first, one per window).
    static HHOOK m_hHookXP;
    // After a theme change: wraps the registered dialogs' controls again, or unwraps them.
    static void CheckEnableVisulaXP();
    // Wraps one control (or ORs extraState into its wrapper, answering 0); the window's kind.
    static DWORD CreateClassXP(HWND hwnd, DWORD extraState);
    static LRESULT CALLBACK CoolButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Unregisters and deletes the wrapper; the procedure it had saved.
    static WNDPROC RemoveAt(xCoolButton* button);
    // The wrapper for a kind (null for a refused window, a kind above 10, or a dialog that is
    // not an xDialog); not registered.
    static xCoolButton* NewCoolButton(DWORD kind, HWND hwnd);
    // Mode 0 at a window's creation, 2 for a dialog's children, 1 for one child; TRUE.
    static BOOL CALLBACK EnumChildControls(HWND hwnd, LPARAM mode);
    // Whether the wrapper is still registered: a message it passed on may have destroyed it.
    static BOOL IsRegistered(const xCoolButton* button);

protected:
    static LRESULT CALLBACK HookProcXP(int code, WPARAM wParam, LPARAM lParam);
    // 0 dialog, 1 push, 2 check, 3 radio, 4 edit, 5 combo, 6 group, 7 list, 8 combo list,
    // 9 simple combo, 10 text label; (DWORD)-1 for every other window.
    static DWORD GetWindowTypeXP(HWND hwnd);
    static xCoolButton* Find(HWND hwnd);
};
