#pragma once
// The input method under imm32's names: what an editing window asks of the composition.
//
// Every window has a context of its own, made on first use; a window whose context was taken
// away (ImmAssociateContext with null) gets plain keys. The screen's input method (the back end,
// or a test through PlatformInjectImeKey in user_backend.h) composes in steps; while it composes, keys reach the
// window as WM_KEYDOWN VK_PROCESSKEY with their own scan code, and TranslateMessage of such a key
// posts what that step did: WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION (the GCS_* parts that
// changed in lParam), WM_IME_NOTIFY for the candidate window, the result and
// WM_IME_ENDCOMPOSITION. The default window procedure turns a result into WM_IME_CHARs and those
// into WM_CHARs. The input method reports IME_PROP_AT_CARET (the program draws the composition)
// unless the screen's method draws it itself, at the composition window's point in the
// composition font. The open and conversion status reach the screen's method for the focus
// window once the program sets them.
#include "platform/user/include/wininput.h"
#include "wingdi.h"

DECLARE_HANDLE(HIMC);

#define WM_IME_STARTCOMPOSITION 0x010D
#define WM_IME_ENDCOMPOSITION 0x010E
#define WM_IME_COMPOSITION 0x010F
#define WM_IME_KEYLAST 0x010F
#define WM_IME_SETCONTEXT 0x0281
#define WM_IME_NOTIFY 0x0282
#define WM_IME_CONTROL 0x0283
#define WM_IME_COMPOSITIONFULL 0x0284
#define WM_IME_SELECT 0x0285
#define WM_IME_CHAR 0x0286
#define WM_IME_REQUEST 0x0288

// Parts of the composition (ImmGetCompositionStringW, WM_IME_COMPOSITION's lParam).
#define GCS_COMPREADSTR 0x0001
#define GCS_COMPREADATTR 0x0002
#define GCS_COMPREADCLAUSE 0x0004
#define GCS_COMPSTR 0x0008
#define GCS_COMPATTR 0x0010
#define GCS_COMPCLAUSE 0x0020
#define GCS_CURSORPOS 0x0080
#define GCS_DELTASTART 0x0100
#define GCS_RESULTREADSTR 0x0200
#define GCS_RESULTREADCLAUSE 0x0400
#define GCS_RESULTSTR 0x0800
#define GCS_RESULTCLAUSE 0x1000
#define CS_INSERTCHAR 0x2000
#define CS_NOMOVECARET 0x4000

#define ATTR_INPUT 0x00
#define ATTR_TARGET_CONVERTED 0x01
#define ATTR_CONVERTED 0x02
#define ATTR_TARGET_NOTCONVERTED 0x03
#define ATTR_INPUT_ERROR 0x04
#define ATTR_FIXEDCONVERTED 0x05

#define IMM_ERROR_NODATA (-1)
#define IMM_ERROR_GENERAL (-2)

// WM_IME_NOTIFY's wParam.
#define IMN_CLOSESTATUSWINDOW 0x0001
#define IMN_OPENSTATUSWINDOW 0x0002
#define IMN_CHANGECANDIDATE 0x0003
#define IMN_CLOSECANDIDATE 0x0004
#define IMN_OPENCANDIDATE 0x0005
#define IMN_SETCONVERSIONMODE 0x0006
#define IMN_SETSENTENCEMODE 0x0007
#define IMN_SETOPENSTATUS 0x0008
#define IMN_SETCANDIDATEPOS 0x0009
#define IMN_SETCOMPOSITIONFONT 0x000A
#define IMN_SETCOMPOSITIONWINDOW 0x000B

// ImmNotifyIME.
#define NI_COMPOSITIONSTR 0x0015
#define CPS_COMPLETE 0x0001
#define CPS_CONVERT 0x0002
#define CPS_REVERT 0x0003
#define CPS_CANCEL 0x0004

#define IME_CMODE_ALPHANUMERIC 0x0000
#define IME_CMODE_NATIVE 0x0001
#define IME_CMODE_FULLSHAPE 0x0008
#define IME_CMODE_ROMAN 0x0010
#define IME_CMODE_SYMBOL 0x0400
#define IME_SMODE_NONE 0x0000
#define IME_SMODE_PLAURALCLAUSE 0x0001
#define IME_SMODE_PHRASEPREDICT 0x0008

// ImmGetProperty.
#define IGP_GETIMEVERSION ((DWORD)-4)
#define IGP_PROPERTY 0x00000004
#define IGP_CONVERSION 0x00000008
#define IGP_SENTENCE 0x0000000C
#define IGP_UI 0x00000010
#define IGP_SETCOMPSTR 0x00000014
#define IGP_SELECT 0x00000018
#define IME_PROP_AT_CARET 0x00010000
#define IME_PROP_SPECIAL_UI 0x00020000
#define IME_PROP_UNICODE 0x00080000

#define CFS_DEFAULT 0x0000
#define CFS_RECT 0x0001
#define CFS_POINT 0x0002
#define CFS_FORCE_POSITION 0x0020
#define CFS_CANDIDATEPOS 0x0040
#define CFS_EXCLUDE 0x0080

struct COMPOSITIONFORM
{
    DWORD dwStyle;
    POINT ptCurrentPos;
    RECT rcArea;
};
typedef COMPOSITIONFORM* LPCOMPOSITIONFORM;
struct CANDIDATEFORM
{
    DWORD dwIndex;
    DWORD dwStyle;
    POINT ptCurrentPos;
    RECT rcArea;
};
typedef CANDIDATEFORM* LPCANDIDATEFORM;

// The window's context (null for a detached window or a bad handle); release it after use.
HIMC WINAPI ImmGetContext(HWND hwnd);
BOOL WINAPI ImmReleaseContext(HWND hwnd, HIMC himc);
HIMC WINAPI ImmCreateContext();
// FALSE for a context that is still some window's.
BOOL WINAPI ImmDestroyContext(HIMC himc);
// Gives the window another context (null detaches it) and returns the one it had. A context
// taken from the window while it composes ends its composition without a result.
HIMC WINAPI ImmAssociateContext(HWND hwnd, HIMC himc);

BOOL WINAPI ImmGetOpenStatus(HIMC himc);
// Closing the input method ends a composition it is running, without a result; a change of the
// status reaches the window as WM_IME_NOTIFY IMN_SETOPENSTATUS.
BOOL WINAPI ImmSetOpenStatus(HIMC himc, BOOL open);
BOOL WINAPI ImmGetConversionStatus(HIMC himc, LPDWORD conversion, LPDWORD sentence);
BOOL WINAPI ImmSetConversionStatus(HIMC himc, DWORD conversion, DWORD sentence);

// Byte lengths: GCS_COMPSTR and GCS_RESULTSTR in UTF-16 units times 2, GCS_COMPATTR one byte
// per unit, GCS_COMPCLAUSE and GCS_RESULTCLAUSE DWORD offsets (first 0, last the length);
// GCS_CURSORPOS returns the cursor's unit index itself. A zero bufLen asks for the size; a
// short buffer receives only the whole items that fit. IMM_ERROR_GENERAL for a bad context or
// part.
LONG WINAPI ImmGetCompositionStringW(HIMC himc, DWORD index, LPVOID buf, DWORD bufLen);
#define ImmGetCompositionString ImmGetCompositionStringW

BOOL WINAPI ImmGetCompositionWindow(HIMC himc, LPCOMPOSITIONFORM form);
BOOL WINAPI ImmSetCompositionWindow(HIMC himc, LPCOMPOSITIONFORM form);
// Candidate forms 0..3. A form placed at a point (CFS_CANDIDATEPOS, CFS_FORCE_POSITION) moves
// the screen's candidate window there.
BOOL WINAPI ImmGetCandidateWindow(HIMC himc, DWORD index, LPCANDIDATEFORM form);
BOOL WINAPI ImmSetCandidateWindow(HIMC himc, LPCANDIDATEFORM form);
BOOL WINAPI ImmGetCompositionFontW(HIMC himc, LPLOGFONTW font);
BOOL WINAPI ImmSetCompositionFontW(HIMC himc, LPLOGFONTW font);
#define ImmGetCompositionFont ImmGetCompositionFontW
#define ImmSetCompositionFont ImmSetCompositionFontW

// NI_COMPOSITIONSTR with CPS_COMPLETE makes the composition the result; CPS_CANCEL drops it.
// Either ends the composition with the messages a step would post.
BOOL WINAPI ImmNotifyIME(HIMC himc, DWORD action, DWORD index, DWORD value);
// The key behind the VK_PROCESSKEY the thread retrieved last (VK_PROCESSKEY when none).
UINT WINAPI ImmGetVirtualKey(HWND hwnd);
// The input method of a layout: Chinese (PRC and Taiwan), Japanese and Korean layouts have one,
// which draws at the caret where the screen's method leaves the drawing to the program; any
// other layout has none (every property 0).
DWORD WINAPI ImmGetProperty(HKL hkl, DWORD index);
BOOL WINAPI ImmIsIME(HKL hkl);
