#pragma once
// The window an agent works on. Agents never touch a framework window: they invalidate,
// capture, focus, scroll, post and convert coordinates only through this interface, so that the
// editor view and the small text box of dialogs can host the same agents. epMFCWnd is the one
// implementation; the agent owns its epWindow, never the window behind it.
#include <afxwin.h>

#include <functional>

#include "base/znocopy.h"
#include "base/zobject.h"

class epDocView;
class epMainFrame;

class epWindow : public zObject
{
public:
    epWindow() = default;
    Z_NO_COPY(epWindow);
    ~epWindow() override;

    ZOBJECT_IDENTITY_DECL(epWindow);

    // Paints one WM_PAINT through a memory DC: the function gets the memory DC and its bitmap
    // rectangle.
    using PaintFn = std::function<void(CDC* dc, const RECT& rect)>;
    using DrawFn = std::function<void(CDC* dc)>;

    virtual void Invalidate() = 0;
    virtual BOOL UpdateWindow() = 0;
    // The window that had the capture before.
    virtual CWnd* SetCapture() = 0;
    virtual void InvalidateRect(const RECT* rect) = 0;
    virtual void GetClientRect(RECT* rect) = 0;
    virtual void PaintBuffered(PaintFn paint) = 0;
    virtual void DrawInClientDC(DrawFn draw) = 0;
    virtual void ScreenToClient(RECT* rect) = 0;
    virtual void ScreenToClient(POINT* point) = 0;
    virtual void ClientToScreen(RECT* rect) = 0;
    virtual void ClientToScreen(POINT* point) = 0;
    virtual BOOL HasCapture() = 0;
    virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL PostMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL HasFocus() = 0;
    // The window as the editor view, or null when it is another window.
    virtual epDocView* GetView() = 0;
    // The window that had the focus before.
    virtual CWnd* SetFocus() = 0;
    virtual int GetScrollPos(int bar) = 0;
    virtual void GetScrollRange(int bar, int* minPos, int* maxPos) = 0;
    virtual void ScrollWindow(int dx, int dy, const RECT* scroll, const RECT* clip) = 0;
    // The previous position.
    virtual int SetScrollPos(int bar, int pos, BOOL redraw) = 0;
    virtual BOOL LockUpdate() = 0;
    virtual BOOL UnlockUpdate() = 0;
    // The program's main frame among the window's parent frames, or null (a dialog's window).
    virtual epMainFrame* GetMainFrame() = 0;
    virtual HWND GetSafeHwnd() { return nullptr; }
    virtual void SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line);
};
