#pragma once
// Dialogs and the dialog manager: "#32770" windows made from templates, modal loops, and the
// keyboard rules of IsDialogMessageW.
//
// Linux programs carry no resource section, so a template is a C++ table (PLATFORM_DLGTEMPLATE)
// registered as an RT_DIALOG resource of the module (PlatformRegisterResources, whose data
// points to the table). Coordinates are dialog units: a horizontal unit is a quarter of the
// template font's average character width, a vertical one an eighth of its height. An item
// without a size (cx and cy 0) is placed by a row layout in template order, one row per item.
//
// A modal dialog disables its owner and runs its own message loop until EndDialog; modals nest.
// While the loop has nothing to do it calls the modal idle hook (ours), which is how the test
// driver plays a user inside the loop.
#include "platform/user/include/winctrl.h"
#include "winresource.h"

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#endif
#ifndef ERROR_CANNOT_FIND_WND_CLASS
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#endif

#define RT_DIALOG MAKEINTRESOURCEW(5)
#define WC_DIALOG u"#32770"

#define WM_NEXTDLGCTL 0x0028
#define WM_GETDLGCODE 0x0087
#define WM_INITDIALOG 0x0110
#define WM_ENTERIDLE 0x0121

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Dialog styles.
#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_FIXEDSYS 0x0008L
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_3DLOOK 0x0004L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define WS_EX_CONTROLPARENT 0x00010000L

// The dialog class's extra words, pointer-sized here.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC (DWLP_MSGRESULT + (int)sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + (int)sizeof(DLGPROC))
#define DLGWINDOWEXTRA (DWLP_USER + (int)sizeof(LONG_PTR))

// One control of a template. className is a class name or one of the template's short forms
// below; text may be null.
struct PLATFORM_DLGITEM
{
    LPCWSTR className;
    int id;
    LPCWSTR text;
    short x, y, cx, cy; // dialog units; cx and cy 0: the row layout places it
    DWORD style;        // WS_CHILD | WS_VISIBLE are added
    DWORD exStyle;
};

// A dialog template. The font (face and point size) measures the dialog units and is given to
// every control; "MS Shell Dlg" and other face names resolve through the font aliases.
struct PLATFORM_DLGTEMPLATE
{
    LPCWSTR caption;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    LPCWSTR fontFace; // null: "MS Shell Dlg"
    WORD pointSize;   // 0: 8
    const PLATFORM_DLGITEM* items;
    int count;
};
typedef const PLATFORM_DLGTEMPLATE* LPCDLGTEMPLATEW;

// Null when the module has no RT_DIALOG resource of that name (ERROR_RESOURCE_NAME_NOT_FOUND),
// when the resource is not a template, or when WM_INITDIALOG's handler destroyed the dialog.
HWND WINAPI CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
HWND WINAPI CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc,
                                       LPARAM param);
#define CreateDialogParam CreateDialogParamW
#define CreateDialogIndirectParam CreateDialogIndirectParamW
#define CreateDialogW(i, t, p, f) CreateDialogParamW(i, t, p, f, 0)
#define CreateDialog CreateDialogW
// Runs the dialog modally and returns EndDialog's result; -1 when it could not be made.
INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND owner, DLGPROC proc,
                                       LPARAM param);
#define DialogBoxParam DialogBoxParamW
#define DialogBoxIndirectParam DialogBoxIndirectParamW
#define DialogBoxW(i, t, o, f) DialogBoxParamW(i, t, o, f, 0)
#define DialogBox DialogBoxW
// Ends a modal dialog's loop with the result (the window is destroyed when the loop ends); a
// modeless dialog is only hidden.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
// The dialog class's procedure: calls the dialog procedure, then the defaults (default button,
// focus kept across activation, WM_NEXTDLGCTL, Escape and Enter commands).
LRESULT WINAPI DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
#define DefDlgProc DefDlgProcW

// The keyboard rules for a dialog: Tab and Shift+Tab over WS_TABSTOP controls, arrows within a
// WS_GROUP group, Enter to the default button (or IDOK), Escape to IDCANCEL, Alt+letter and
// plain letters to mnemonics; each subject to the focused control's WM_GETDLGCODE. TRUE when
// the message belonged to the dialog (it has then been handled).
BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG msg);
#define IsDialogMessage IsDialogMessageW
// The next (or previous) visible, enabled WS_TABSTOP control after `control`, looking into
// DS_CONTROL child dialogs.
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of `control`'s WS_GROUP group, wrapping.
HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Converts a rectangle from dialog units to pixels of the dialog's font.
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
// The system font's average width (low word) and height (high word) in pixels.
LONG WINAPI GetDialogBaseUnits();

BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount);
BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Leading and trailing blanks allowed; *translated FALSE for anything else or an overflow.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears the other radio buttons first..last.
BOOL WINAPI CheckRadioButton(HWND dialog, int first, int last, int check);
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW
#define SendDlgItemMessage SendDlgItemMessageW

// A modal dialog's loop offers each message to the thread's WH_MSGFILTER hooks (code
// MSGF_DIALOGBOX, lParam the MSG) before the dialog manager; a hook answering non-zero keeps
// the message from the dialog. The framework pre-translates there.
#define MSGF_DIALOGBOX 0
BOOL WINAPI CallMsgFilterW(LPMSG msg, int code);
#define CallMsgFilter CallMsgFilterW

// ---------------------------------------------------------------- ours

// The template id (an integer resource name) the dialog came from; 0 for an indirect template
// or a string name, or for a window that is not a dialog.
int PlatformDialogTemplateId(HWND dialog);
// Called by a modal loop each time its queue is empty, with the dialog on top of the loop; the
// hook returns TRUE when it did something (the loop then looks at its queue again). A hook that
// does nothing leaves the loop waiting. Returns the previous hook.
typedef BOOL (*PLATFORM_MODAL_IDLE_PROC)(HWND dialog, void* context);
PLATFORM_MODAL_IDLE_PROC PlatformSetModalIdleHook(PLATFORM_MODAL_IDLE_PROC proc, void* context);
// What another modal loop (a drag loop) calls when its queue is empty, with the window the loop
// belongs to: the hook's answer, FALSE without a hook.
BOOL PlatformRunModalIdle(HWND window);
// What a modal loop does with a message it removed: the thread's message filter (MSGF_DIALOGBOX),
// then the dialog manager of `dialog`, then TranslateMessage and DispatchMessageW. Code that pumps
// inside a modal loop (the UI test driver) hands its messages here, so they go the loop's road.
void PlatformModalLoopMessage(HWND dialog, MSG* msg);
// Shows the message box as a dialog of the window layer (what MessageBoxW does without an
// answerer once the window layer runs).
int PlatformMessageBoxDialog(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
