#pragma once
// The base of the side panes: a windowless panel docked as one tab of a toolbar container that
// hosts one real child window (a tree, a list, a page view) made by the derived pane, with an
// optional row of command buttons. The container's X-messages become three hooks: 1 create the
// window, 2 show or hide it, 3 repaint it. The layout gives the button row (and any other child
// panel) its part of the inside and moves the hosted window into what is left.
//
// The hosted window is borrowed: the bar never destroys it. The owner of a derived pane deletes
// it (the bar is not auto-deleted by its container). User-interface thread only.
#include "base/zgeometry.h"
#include "ui/frame/xpanellist.h"

class xSimpleToolbar;
class xToolbarButton;

class xDockingControlBar : public xPanelList
{
public:
    xDockingControlBar();
    // A copy keeps the sizes and the hosted window; it starts without children, so without a
    // button row of its own.
    xDockingControlBar(const xDockingControlBar& other);
    xDockingControlBar& operator=(const xDockingControlBar& other);
    ~xDockingControlBar() override;

    static const WCHAR* ID() { return u"xDockingControlBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // 1 creates the controls (FALSE at once when that fails), 2 shows or hides them, 3
    // repaints the hosted window; then the panel list's handling.
    BOOL OnXMessage(WORD code, DWORD a, DWORD b) override;
    // Every child paints; the hosted window paints itself.
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // The children are measured (the button row learns its size); the bar asks for its
    // minimum size plus its margins.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // The bar fills the rectangle; the children take their parts of the inside and the rest is
    // the hosted window's place.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    // Moves the hosted window (not the windowless children) to its place.
    void* Reposition(const CWnd* after, UINT flags, void* hdwp) override;

    // Hooks for the derived pane.
    virtual void OnShowControls(BOOL show);
    virtual BOOL OnCreateControls(BOOL visible);
    virtual void OnUpdateWindow();

    void SetMiniSize(long cx, long cy) { m_sizeMini = zSize(cx, cy); }
    zSize GetMiniSize() const { return m_sizeMini; }
    // A button for a command the command map knows; nothing for one it does not.
    void AddButton(UINT commandId, DWORD style);
    // The button joins the button row, made on first use as the bar's child.
    void AddButton(xToolbarButton* button);
    void InsertSeparator();

    xSimpleToolbar* GetToolbar() const { return m_pToolbar; }
    zRect GetClientRect() const { return m_rcClient; }
    void SetClientWnd(CWnd* wnd) { m_pWnd = wnd; }
    CWnd* GetClientWnd() const { return m_pWnd; }

protected:
    xSimpleToolbar* m_pToolbar = nullptr; // owned through the child list
    zSize m_sizeMini;
    zRect m_rcClient;       // the hosted window's place, in the dock site's client coordinates
    CWnd* m_pWnd = nullptr; // borrowed
};
