#pragma once
// The main frame's implementation object: the input hooks its PreTranslateMessage calls, which
// close an open popup menu chain when the user types or presses a button outside it (and close
// a popped-out bar when no menu is open), the window placement kept in the registry between
// runs, and the full-screen flag of the presentation mode.
//
// One is embedded in every xMDIFrameWnd; the frame and its dock manager are borrowed.
// User-interface thread only.
#include <afxwin.h>
#include "base/znocopy.h"

class xBaseDockingBar;
class xDockManager;
class xMDIFrameWnd;

class xFrameImpl
{
public:
    explicit xFrameImpl(xMDIFrameWnd* owner) : m_pOwner(owner) {}
    Z_NO_COPY(xFrameImpl);

    void SetDockManager(xDockManager* manager) { m_pDockManager = manager; }
    void SetFullScreen(BOOL full) { m_bFullScreen = full; }
    BOOL IsFullScreen() const { return m_bFullScreen; }

    // Writes the placement of a shown frame: "MonitorLeftTop", "MainWindowRect", "Flags" and
    // "ShowCmd" under the application's "WindowPlacement" section.
    virtual void SaveWindowPlacement();
    // Moves the creation rectangle to the stored placement (shifted to the work area of the
    // monitor under the cursor) and may take the application's show command from it. A missing
    // or damaged value leaves everything as it was.
    void RestoreWindowPlacement(CREATESTRUCT& cs);

    // A point of the frame's client area moved.
    virtual void OnClientMouseMove(int x, int y);
    virtual void OnWindowPosChanging(WINDOWPOS*) {}
    virtual void OnScreenMouseMove(int, int) {}
    // A key the frame pre-translates: TRUE when it is consumed. *goOn is set TRUE when given.
    virtual BOOL OnKeyHook(UINT vkey, BOOL* goOn);
    // A mouse move in target's client coordinates; never consumes it.
    virtual BOOL OnMouseMoveHook(int x, int y, HWND target);
    // A mouse button message in target's client coordinates: TRUE when it is consumed.
    virtual BOOL OnButtonHook(UINT message, int x, int y, HWND target);

    // The frame's own caption and borders in place of the system's.
    // WM_NCCALCSIZE with its parameter block (MFC's invalid-argument exception without one):
    // TRUE when the client rectangle is computed here, FALSE when default processing follows.
    virtual BOOL OnNcCalcSize(NCCALCSIZE_PARAMS* params);
    // WM_NCHITTEST at a screen point: a sizing code (HTLEFT .. HTBOTTOMRIGHT) on the border
    // strip inside the client area while the caption bar replaces the frame caption, else 0 for
    // default processing.
    UINT NcHitTest(POINT screen);
    // WM_NCACTIVATE: FALSE for a hidden frame, else the visual manager's answer (TRUE: the
    // frame repaints its non-client area).
    virtual BOOL OnNcActivate(BOOL active);
    // The visual manager draws the border; with redrawCaption the caption bar that replaces
    // the frame caption is repainted at once.
    void DrawBorder(BOOL redrawCaption);
    // The frame's caption bar, or null.
    xBaseDockingBar* GetCaptionBar() const;

private:
    xDockManager* m_pDockManager = nullptr; // borrowed
    xMDIFrameWnd* m_pOwner;                 // borrowed
    BOOL m_bFullScreen = FALSE;
};
