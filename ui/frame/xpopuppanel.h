#pragma once
// Popup panels: toolbar panels shown inside a popup menu window ("ui/frame/xpopupmenu.h").
// xBasePopupPanel adds what every popup needs: the button that opened it, the item whose own
// submenu is open (drawn pressed), a context command, items stacked vertically as wide as the
// panel, a click on release, and closing. xPopupMenuPanel is the plain command menu: its items
// show their text, a click closes the whole chain, and once the window is gone the chosen
// command is posted to the owner.
//
// The buttons and descriptions referred to are borrowed. User-interface thread only.
#include "ui/frame/xtoolbarpanel.h"

#include <vector>

class xToolbarPopupButton;

class xBasePopupPanel : public xToolbarPanel
{
public:
    // No margins.
    xBasePopupPanel();
    xBasePopupPanel(const xBasePopupPanel& other) = default;
    xBasePopupPanel& operator=(const xBasePopupPanel& other) = default;
    ~xBasePopupPanel() override = default;

    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnLButtonUp(UINT flags, CPoint point) override;
    // The owner's command states while the popup window is shown; 0.
    LONG OnIdleUpdateCmdUI(UINT wParam, LONG lParam) override;
    // The items one under the other from (x, y), all as wide as the widest.
    zSize AdjustLocation(int x, int y, panel_mode mode) override;

    // The popup is about to be shown / its window is gone.
    virtual void OnInitialize() {}
    virtual void OnSubmit() {}
    virtual void SetContextCommand(xBtnInfo* info) { m_pContextCommand = info; }
    xBtnInfo* GetContextCommand() const { return m_pContextCommand; }

    xToolbarPopupButton* GetActiveButton() const { return m_pActiveButton; }
    void SetActiveButton(xToolbarPopupButton* button) { m_pActiveButton = button; }
    xToolbarButton* GetParentButton() const { return m_pParentButton; }
    void SetParentButton(xToolbarButton* button) { m_pParentButton = button; }
    // Posts WM_CLOSE to the root of the menu chain (all) or to the popup window alone.
    void Close(BOOL all);

protected:
    xToolbarButton* GetPressedButton() const override;

    xToolbarPopupButton* m_pActiveButton = nullptr; // borrowed
    xToolbarButton* m_pParentButton = nullptr;      // borrowed
    xBtnInfo* m_pContextCommand = nullptr;          // borrowed
};

class xPopupMenuPanel : public xBasePopupPanel
{
public:
    xPopupMenuPanel() = default;
    xPopupMenuPanel(CWnd* owner, BOOL autoDelete);
    ~xPopupMenuPanel() override = default;

    static const WCHAR* ID() { return u"xPopupMenuPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // Every item shows its text (style 0x80 added).
    xToolbarButton* add_button(xBtnInfo* info, DWORD style, int minCx, int minCy) override;
    // Records the item's choice and closes the whole chain; TRUE.
    BOOL OnButtonClicked(xToolbarButton* button) override;
    // Forgets the last choice; items take the frame owner's accelerator texts.
    void OnInitialize() override;
    // Posts the chosen command to the owner (and may show it on the parent button).
    void OnSubmit() override;

    // An item for each command, a separator for each 0.
    void AddCommands(const std::vector<UINT>& ids);

    // Looks the id up in the registry; null when it has no description.
    xBtnInfo* SetRecentInfo(UINT id);
    void SetRecentInfo(xBtnInfo* info) { m_pRecentInfo = info; }
    xBtnInfo* GetRecentInfo() const { return m_pRecentInfo; }

private:
    xBtnInfo* m_pRecentInfo = nullptr; // borrowed
};
