#pragma once
// The window interface over one framework window. The window is borrowed (the framework owns
// it) and may be null: then every operation does nothing and every query answers null, 0 or
// FALSE, so that an agent whose window is gone cannot crash.
#include "app/view/epwindow.h"

class epMFCWnd : public epWindow
{
public:
    explicit epMFCWnd(CWnd* wnd) : m_pWnd(wnd) {}
    ~epMFCWnd() override;

    ZOBJECT_IDENTITY_DECL(epMFCWnd);

    void Invalidate() override;
    BOOL UpdateWindow() override;
    CWnd* SetCapture() override;
    void InvalidateRect(const RECT* rect) override;
    void GetClientRect(RECT* rect) override;
    void PaintBuffered(PaintFn paint) override;
    void DrawInClientDC(DrawFn draw) override;
    void ScreenToClient(RECT* rect) override;
    void ScreenToClient(POINT* point) override;
    void ClientToScreen(RECT* rect) override;
    void ClientToScreen(POINT* point) override;
    BOOL HasCapture() override;
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL HasFocus() override;
    epDocView* GetView() override;
    CWnd* SetFocus() override;
    int GetScrollPos(int bar) override;
    void GetScrollRange(int bar, int* minPos, int* maxPos) override;
    void ScrollWindow(int dx, int dy, const RECT* scroll, const RECT* clip) override;
    int SetScrollPos(int bar, int pos, BOOL redraw) override;
    BOOL LockUpdate() override;
    BOOL UnlockUpdate() override;
    epMainFrame* GetMainFrame() override;
    HWND GetSafeHwnd() override;
    void SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) override;

    CWnd* GetWnd() const { return m_pWnd; }

private:
    // The wrapped window when it still has a handle.
    CWnd* Live() const { return (m_pWnd && ::IsWindow(m_pWnd->GetSafeHwnd())) ? m_pWnd : nullptr; }

    // Borrowed; may be null.
    CWnd* m_pWnd;
};
