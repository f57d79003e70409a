#pragma once
// The popup menu window: the top-level window that shows one popup panel (a menu of command
// buttons, a colour or table picker) next to a point or a button. Menus nest: a popup button in
// a shown panel opens a submenu, another xPopupMenu whose parent is the first. The whole chain
// is one modeless menu: its windows never take activation, mouse input over them goes to their
// panels, and the chain closes when a command is chosen, when a key is pressed or a button
// pressed outside every menu of the chain (the main frame's hooks do both), or when the
// application loses the user.
//
// A menu is created with new, shown by Create and deletes itself when its window is destroyed;
// a failed Create leaves it to the caller. The panel is deleted with the menu when it has the
// auto-delete flag, else only detached. m_pActiveMenu is the root of the open chain (borrowed,
// null when none). User-interface thread only.
#include <afxwin.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class xBasePopupPanel;
class xToolbarButton;
class xToolbarPopupButton;

class xPopupMenu : public CMiniFrameWnd
{
    DECLARE_DYNAMIC(xPopupMenu)
public:
    xPopupMenu();
    // Deletes an auto-delete panel, else only clears its owning button.
    ~xPopupMenu() override;
    Z_NO_COPY(xPopupMenu);

    // Opens the menu at a screen point, with no owning button (the mouse capture is released).
    BOOL Create(CWnd* parent, xBasePopupPanel* panel, const zPoint& screenPoint);
    // Opens the menu beside anchor (screen coordinates) for ownButton; FALSE when the window
    // cannot be made.
    BOOL Create(CWnd* parent, xBasePopupPanel* panel, xToolbarButton* ownButton, const zRect& anchor);
    // A context menu of panel at a screen point; the menu takes the panel in every case, so a
    // menu that cannot be made deletes it with itself when it is auto-delete.
    static BOOL OpenAt(CWnd* parent, xBasePopupPanel* panel, const zPoint& screenPoint);
    // The placement rule: the panel's popup size plus border and shadow, beside or below the
    // anchor where there is more room, moved into the work area.
    virtual void CalcWindowRect(zRect& window, zRect anchor);
    // Places the open menu again next to button (a button of the parent window) and repaints.
    void ResetWindowRect(xToolbarButton* button);
    // Opens button's panel as a submenu of this menu.
    void OnPopupSubMenu(xToolbarPopupButton* button);
    // Closes the open submenu at once.
    void CloseSubMenu();

    xPopupMenu* GetSubMenu() const { return m_pSubMenu; }
    // The deepest open submenu, or this.
    xPopupMenu* GetCurrentMenu();
    // The root of the chain.
    xPopupMenu* GetMainMenu();
    // This menu or the submenu down the chain that shows panel; null for none or a null panel.
    xPopupMenu* FindMenu(xBasePopupPanel* panel);
    xToolbarButton* GetOwnButton() const;
    xBasePopupPanel* GetPanel() const { return m_pPanel; }
    int GetShadowDepth() const { return m_nShadowDepth; }
    static xPopupMenu* GetActiveMenu() { return m_pActiveMenu; }

    // Set while the menu hands a mouse message to its panel and while it is torn down: the
    // frame's closing hooks leave such a menu alone.
    BOOL m_bInMouse = FALSE;
    static xPopupMenu* m_pActiveMenu;

protected:
    void Close() { SendMessage(WM_CLOSE); }
    // menu, this menu's submenu, has gone.
    void OnCloseSubMenu(xPopupMenu* menu);
    void PostNcDestroy() override;

    afx_msg void OnKillFocus(CWnd* next);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    afx_msg void OnActivateApp(BOOL active, UINT thread);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    int m_nShadowDepth;
    int m_nBorder;
    zwstr m_strTitle;
    CBitmap m_bmpShadowRight;
    CBitmap m_bmpShadowBottom;
    xPopupMenu* m_pSubMenu = nullptr;   // borrowed: it deletes itself
    xBasePopupPanel* m_pPanel = nullptr; // owned only with the auto-delete flag
    CWnd* m_pParent = nullptr;           // borrowed
};
