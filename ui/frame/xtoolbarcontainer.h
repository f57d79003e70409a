#pragma once
// A container of tabbed panels: it groups the panels docked in one docking unit and shows one of
// them at a time. Tabbed, a strip of tabs along the top (with an optional menu button at its
// left) and the active panel below it; iconic, while a unit on a left or right bar is collapsed,
// a column of icons with the active panel popping out beside it. It sizes and places its
// panels, paints the strip and the active panel, reports hits on tabs and icons, activates a
// panel on a click or a resting pointer, lets the user drag tabs into a new order and routes
// create/show notifications and command updates to the panels.
//
// Rules that concern the unit apply only when the parent is an xDockUnit. The container owns its
// menu button (a copy starts without one); the active panels are borrowed children.
// User-interface thread only.
#include "ui/frame/xpanellist.h"

class xDockUnit;

class xToolbarContainer : public xPanelList
{
public:
    xToolbarContainer();
    // Without the menu button: the original keeps it.
    xToolbarContainer(const xToolbarContainer& other);
    xToolbarContainer& operator=(const xToolbarContainer& other);
    // Deletes the menu button.
    ~xToolbarContainer() override;

    static const WCHAR* ID() { return u"xToolbarContainer"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The unit's state, FALSE without a unit.
    BOOL IsAutoHideMode() const;
    BOOL IsExpainded() const;
    BOOL IsUnexpainded() const;

    // The auto-hide panel as it is, or the active one (the first child once asked while the
    // unit is not collapsed).
    xBaseControlPanel* GetActivePanel(BOOL autoHide);
    // Ignored unless null or a child.
    void SetActivePanel(xBaseControlPanel* panel, BOOL autoHide);
    // A child becomes the active panel: it shows its controls, the frame updates and lays out,
    // and the dock site redraws. Null for a panel that is no child or refuses.
    xBaseControlPanel* SetActiveTabPanel(void* panel);
    xBaseControlPanel* GetActiveTabPanel() { return GetActivePanel(IsAutoHideMode()); }
    // Marks the menu style; with a command id that has a description, the menu button at the left
    // of the tab strip (FALSE when one exists already or the id has none). 0 changes nothing else.
    BOOL SetMenuButton(UINT commandId);
    xToolbarButton* GetMenuButton() const { return m_pMenuButton; }
    zRect GetClientRect() const { return m_rectClient; }
    zRect GetTabsRect() const { return m_rectTabs; }
    zSize GetWeight() const { return m_sizeWeight; }

    void OnMouseover(void* item, POINT pt, int keyFlags) override;
    // 1 and 2 go to every child, with a = 1 only for the active panel; others to the list.
    BOOL OnXMessage(WORD code, DWORD a, DWORD b) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    UINT OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnLButtonDblClk(UINT flags, CPoint point) override;

    // The height of one icon and of the strip without an active panel.
    static int m_nButtonSize;

protected:
    xDockUnit* GetUnit() const;
    BOOL IsTabbedMode() const;
    // The cursor lies on the button, in the dock site.
    BOOL PointerOn(xToolbarButton* button) const;
    // Metric 1 with a menu button, else 2.
    int CaptionHeight() const;
    zSize CalcSizeForTebbed(int cx, int cy, DWORD flags);
    zSize CalcSizeForIconic(int cx, int cy, DWORD flags);
    void DrawForTabbed(CDC* dc, const RECT* clip, DWORD flags);
    void DrawForIconic(CDC* dc, const RECT* clip, DWORD flags);
    void ResetTabRect(DWORD align);
    void RelayoutToolbarTabs();
    // Activates the panel and, for a tab, lets the user drag it while the button is held;
    // nonzero when the panel did not become the active one.
    BOOL OnTabClick(void* panel, BOOL allowDrag);

    zSize m_sizeWeight;
    BOOL m_bMenuStyle = FALSE;
    xToolbarButton* m_pMenuButton = nullptr;         // owned
    xBaseControlPanel* m_pActivePanel = nullptr;     // borrowed: a child
    xBaseControlPanel* m_pAutoHidePanel = nullptr;   // borrowed: a child
    zRect m_rectTabs;
    zRect m_rectClient;
};
