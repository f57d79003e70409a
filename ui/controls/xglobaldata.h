#pragma once
// The framework's one record of system colours, brushes, fonts and display facts, read directly
// by every control: `globalData`, built when the library loads and destroyed when it unloads.
//
// Colours, brushes and the small icon size are those of the start of the process. The fonts
// exist only from the first UpdateFonts on (the program calls it once the interface language is
// known, and again when the language changes); each later call replaces the handles inside the
// same CFont objects, so a CFont* into globalData stays good.
//
// The desktop window manager and the theme library are not present on this platform: their
// pointers stay null, so the Dwm calls answer as without them (0, -1, 0) and
// DrawParentBackground lets the parent erase. Everything runs on the user-interface thread.
#include <afxwin.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"

// Frame widths for DwmExtendFrameIntoClientArea, in this order.
struct _WQ_MARGINS
{
    int cxLeftWidth;
    int cxRightWidth;
    int cyTopHeight;
    int cyBottomHeight;
};

class GLOBAL_DATA
{
public:
    GLOBAL_DATA();
    virtual ~GLOBAL_DATA();
    Z_NO_COPY(GLOBAL_DATA);

    // System-owned handles, never deleted.
    HBRUSH hiliteSysBrush = nullptr;
    HBRUSH shadowSysBrush = nullptr;

    COLORREF faceColor = 0;
    COLORREF shadowColor = 0;
    COLORREF hiliteColor = 0;
    COLORREF buttonTextColor = 0;
    COLORREF frameColor = 0;
    COLORREF darkShadowColor = 0;
    COLORREF lightColor = 0;
    COLORREF grayTextColor = 0;
    COLORREF selectionColor = 0;
    COLORREF selectionTextColor = 0;
    COLORREF hotLinkColor = 0;

    CBrush faceBrush;       // system brush, attached
    CBrush selectionBrush;  // system brush, attached
    CBrush lightBrush;      // owned: halfway between face and highlight
    CBrush darkShadowBrush; // system brush, attached

    zSize smallIconSize;

    CFont uiFont;
    CFont uiNormalFont;
    CFont statusWeightFont;
    CFont uiBoldFont;
    CFont uiUnderlineFont;
    CFont verticalFont;
    CFont verticalCaptionFont;
    CFont symbolFont;
    CFont smallFont;

    BOOL isNT4 = FALSE;
    BOOL isWin9x = FALSE;
    int bitsPerPixel = 32;
    int textHeightHorz = 0;
    int textHeightVert = 0;

    typedef HRESULT (*ExtendFrameProc)(HWND, const _WQ_MARGINS*);
    typedef BOOL (*DefWindowProcProc)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
    typedef HRESULT (*IsCompositionEnabledProc)(BOOL*);
    HMODULE themeModule = nullptr;
    HMODULE dwmModule = nullptr;
    ExtendFrameProc pfnExtendFrame = nullptr;
    DefWindowProcProc pfnDefWindowProc = nullptr;
    IsCompositionEnabledProc pfnIsCompositionEnabled = nullptr;
    BOOL aeroDisabled = FALSE;

    // Releases the light brush, the fonts (but the symbol and small fonts) and the modules.
    void CleanUp();
    void UpdateSysColors();
    // The interface fonts for the current interface language (see the source for the faces).
    void UpdateFonts();
    // The bold, normal, underlined, symbol and vertical fonts from `lf`, which it changes.
    void UpdateOtherFonts(LOGFONTW* lf);
    BOOL SetMenuFont(LOGFONTW* lf, BOOL horizontal);
    void GetUIFont(zwstr& face);
    int GetTextHeight(BOOL horizontal) const { return horizontal ? textHeightHorz : textHeightVert; }
    // Paints the parent's background behind the window into the context, clipped to rect.
    BOOL DrawParentBackground(CWnd* wnd, CDC* dc, RECT* rect = nullptr);

    BOOL DwmExtendFrameIntoClientArea(HWND hwnd, _WQ_MARGINS* margins);
    LRESULT DwmDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL DwmIsCompositionEnabled();
    void DisableAero(BOOL disable) { aeroDisabled = disable; }

protected:
    // An 8 x 8 checkerboard of the face and highlight colours, 1 bit per pixel.
    HBITMAP CreateDitherBitmap(HDC hdc);
    // The light brush for the current colours and bitsPerPixel.
    void MakeLightBrush();
    // The system's non-client metrics, whose menu font the interface fonts start from.
    virtual BOOL ReadNonClientMetrics(NONCLIENTMETRICSW& metrics);
    void UpdateTextHeights();
};

extern GLOBAL_DATA globalData;

// Releases globalData's fonts, brush and modules, the button descriptions and the accelerator
// tables, for the program's exit.
void xCleanUp();
void wqCleanUp();
