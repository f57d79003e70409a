#pragma once
// The visual-styles (theme) interface: a small theme that answers the classes the framework's
// painters open ("BUTTON", "EDIT", "COMBOBOX", "SPIN", "TAB", "SCROLLBAR") and paints their
// parts in one flat style, in the part's state (normal, hot, pressed, disabled...).
//
// A theme handle is a small object owned by the caller until CloseThemeData. Handles are not
// tied to a window: OpenThemeData(NULL, list) is the common form.
//
// Ours (PlatformTheme...): a switch that turns the theme off process-wide, so that tests reach
// the painters' classic paths (OpenThemeData then answers null, IsThemeActive FALSE), and a
// recorder that sees every DrawThemeBackground with its class, part, state and rectangle.
#include "wintypes.h"
#include "wingdi.h"

struct PlatformThemeData;
typedef PlatformThemeData* HTHEME;

// The first class of the semicolon-separated list that the theme knows (case is ignored);
// null when none is known or the theme is off. Close it with CloseThemeData.
HTHEME WINAPI OpenThemeData(HWND hwnd, LPCWSTR classList);
HRESULT WINAPI CloseThemeData(HTHEME theme);
BOOL WINAPI IsThemeActive();
BOOL WINAPI IsAppThemed();

// Paints the part in its state over `rect`, limited to `clip` when given (both in logical
// units of the DC). E_INVALIDARG for an unknown handle, a null DC or rectangle.
HRESULT WINAPI DrawThemeBackground(HTHEME theme, HDC hdc, int part, int state, const RECT* rect, const RECT* clip);

// Colour properties: TMT_BACKGROUND of the tab body (TABP_BODY) is white; other queries fail
// (E_FAIL), as they do for parts a theme does not define.
HRESULT WINAPI GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color);

enum THEMESIZE
{
    TS_MIN = 0,
    TS_TRUE = 1,
    TS_DRAW = 2,
};
// The natural size of check boxes and radio buttons (13 x 13); E_FAIL for parts without one.
HRESULT WINAPI GetThemePartSize(HTHEME theme, HDC hdc, int part, int state, const RECT* rect, THEMESIZE kind,
                                SIZE* size);

// A dialog whose background takes the tab body's texture (ETDT_ENABLETAB) while it is a page;
// ETDT_DISABLE takes it back. IsThemeDialogTextureEnabled answers whether it is on.
#define ETDT_DISABLE 0x00000001
#define ETDT_ENABLE 0x00000002
#define ETDT_USETABTEXTURE 0x00000004
#define ETDT_ENABLETAB (ETDT_ENABLE | ETDT_USETABTEXTURE)
HRESULT WINAPI EnableThemeDialogTexture(HWND hwnd, DWORD flags);
BOOL WINAPI IsThemeDialogTextureEnabled(HWND hwnd);

#ifndef WM_PRINTCLIENT
#define WM_PRINTCLIENT 0x0318
#define PRF_CLIENT 0x00000004L
#endif
// Paints the parent's background behind the child: the parent gets WM_ERASEBKGND and then
// WM_PRINTCLIENT (PRF_CLIENT) with the DC moved into its client coordinates and clipped to
// `rect` (child coordinates) when given. E_FAIL for a window without a parent.
HRESULT WINAPI DrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* rect);

// Parts and states of the classes the theme answers.
#define BP_PUSHBUTTON 1
#define BP_RADIOBUTTON 2
#define BP_CHECKBOX 3
#define BP_GROUPBOX 4
#define PBS_NORMAL 1
#define PBS_HOT 2
#define PBS_PRESSED 3
#define PBS_DISABLED 4
#define PBS_DEFAULTED 5
#define PBS_DEFAULTED_ANIMATING 6
#define CBS_UNCHECKEDNORMAL 1
#define CBS_CHECKEDNORMAL 5
#define CBS_MIXEDNORMAL 9
#define RBS_UNCHECKEDNORMAL 1
#define RBS_CHECKEDNORMAL 5

#define EP_EDITTEXT 1
#define ETS_NORMAL 1
#define ETS_HOT 2
#define ETS_SELECTED 3
#define ETS_DISABLED 4
#define ETS_FOCUSED 5
#define ETS_READONLY 6

#define CP_DROPDOWNBUTTON 1
#define CBXS_NORMAL 1
#define CBXS_HOT 2
#define CBXS_PRESSED 3
#define CBXS_DISABLED 4

#define SPNP_UP 1
#define SPNP_DOWN 2
#define SPNP_UPHORZ 3
#define SPNP_DOWNHORZ 4
#define UPS_NORMAL 1
#define UPS_HOT 2
#define UPS_PRESSED 3
#define UPS_DISABLED 4
#define DNS_NORMAL 1
#define DNS_HOT 2
#define DNS_PRESSED 3
#define DNS_DISABLED 4

#define TABP_TABITEM 1
#define TABP_PANE 9
#define TABP_BODY 10

// Scroll bar arrows take states 1-4 up, 5-8 down, 9-12 left, 13-16 right (normal, hot,
// pressed, disabled in each group).
#define SBP_ARROWBTN 1
#define SBP_THUMBBTNHORZ 2
#define SBP_THUMBBTNVERT 3
#define SBP_LOWERTRACKHORZ 4
#define SBP_UPPERTRACKHORZ 5
#define SBP_LOWERTRACKVERT 6
#define SBP_UPPERTRACKVERT 7
#define SBP_GRIPPERHORZ 8
#define SBP_GRIPPERVERT 9
#define SBP_SIZEBOX 10

#define TMT_BACKGROUND 1602
#define TMT_FILLCOLOR 3802

// Ours: turns the theme off (FALSE) or on (TRUE, the default), for the whole process.
void PlatformThemeEnable(BOOL on);
// Ours: `proc` sees each DrawThemeBackground (the theme's class name in upper case) before it
// paints; null stops recording. The context is borrowed.
typedef void (*PLATFORM_THEME_DRAW_PROC)(LPCWSTR className, int part, int state, const RECT* rect, void* context);
void PlatformThemeSetDrawProc(PLATFORM_THEME_DRAW_PROC proc, void* context);
