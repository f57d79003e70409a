#pragma once
// The window of a panel that has one: a child window bound to one panel, which paints the
// panel double-buffered and forwards mouse, cursor and non-client messages to it.
//
// It also decides which panel window owns the mouse: the first mouse message in a panel window
// other than the last one that accepted input only makes it the active one (m_pActive, compared
// and never dereferenced) and clears the highlight; it reaches no panel. Clicks act only while a
// main frame exists and its delay timer allows them. The background is never erased: the panel
// paints every pixel of the clip box into the buffer, which is copied out in one blit.
//
// The bound panel is borrowed (a dock panel embeds its window). User-interface thread only.
#include "base/znocopy.h"
#include "ui/controls/xwnd.h"
#include "ui/frame/xbasecontrolpanel.h"

class xPanelWnd : public xWnd
{
    DECLARE_DYNAMIC(xPanelWnd)
public:
    explicit xPanelWnd(xBaseControlPanel* panel) : m_pPanel(panel) {}
    Z_NO_COPY(xPanelWnd);

    xBaseControlPanel* GetBindingPanel() const { return m_pPanel; }
    // The window's wanted place in its parent's client coordinates; the panel's layout sets it
    // and its Reposition moves the window there.
    zRect GetPlaceRect() const { return m_rcPlace; }
    void SetPlaceRect(const zRect& rect) { m_rcPlace = rect; }

    // A double click on a toolbar button of the panel; a host window overrides it.
    virtual void OnToolButtonDbClicked(UINT) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The panel window that last accepted mouse input, and when it changed (program clock).
    static void* m_pActive;
    static DWORD m_dwTime;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnNcLButtonDblClk(UINT hitTest, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT nCtlColor);
    afx_msg void OnSetFocus(CWnd* old);
    DECLARE_MESSAGE_MAP()

private:
    // The mouse gate: TRUE when this window already owns the mouse.
    BOOL OnPreProcessMessage();
    // Whether a main frame exists and lets a click act now.
    BOOL IsClickAllowed();

    zRect m_rcPlace;
    xBaseControlPanel* m_pPanel; // borrowed
};
