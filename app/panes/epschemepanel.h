#pragma once
// The master scheme pane: the dockable bar, the panel it shows, the view switches at the
// panel's top and the master library grid below them.
#include <afxwin.h>
#include <map>
#include <vector>
#include "app/panes/epwndscheme.h"
#include "base/znocopy.h"
#include "ui/controls/xdockingcontrolbar.h"

// Three text switches setting the grid's mode; greyed without a selected master (clicks still
// switch, and the grid then shows the master files).
class epWndTopPanel : public CWnd
{
public:
    static constexpr UINT kControlId = 5678;
    epWndTopPanel() = default;
    Z_NO_COPY(epWndTopPanel);

    // The grid is borrowed.
    void SetupSwitches(epWndScheme* grid);
    int GetSwitchCount() const { return (int)m_switches.size(); }
    const RECT& GetSwitch(int i) const { return m_switches[(size_t)i]; }
    // The switch holding the client point, or -1.
    int HitTest(POINT p) const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint p);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<RECT> m_switches;
    epWndScheme* m_pView = nullptr;
};

class epSchemePanel : public CStatic
{
public:
    static constexpr UINT kGridId = 5114;
    epSchemePanel() = default;
    Z_NO_COPY(epSchemePanel);

    epWndScheme& GetGrid() { return m_wndScheme; }
    epWndTopPanel& GetTopPanel() { return m_wndTop; }
    // A master file was saved: the library is read again and the file selected.
    void OnMasterSaved(const WCHAR* path);
    // The switches take the upper zPixel(80), the grid the rest.
    void LayoutChildren();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    epWndTopPanel m_wndTop;
    epWndScheme m_wndScheme;
};

class epSchemeViewBar : public xDockingControlBar
{
public:
    static constexpr UINT kCaptionId = 9946;
    epSchemeViewBar() = default;
    ~epSchemeViewBar() override;
    Z_NO_COPY(epSchemeViewBar);

    ZOBJECT_IDENTITY_DECL(epSchemeViewBar);

    BOOL OnCreateControls(BOOL show) override;
    void OnUpdateWindow() override;
    epSchemePanel& GetPanel() { return m_wndPanel; }
    // The item's text becomes the given one and the pane is drawn again.
    void UpdateItem(UINT id, const zwstr& text);
    // The item's text; empty for an item never updated.
    zwstr GetItemText(UINT id) const;

private:
    epSchemePanel m_wndPanel;
    std::map<UINT, zwstr> m_items;
};
