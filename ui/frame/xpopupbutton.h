#pragma once
// The button kinds that open a popup panel instead of, or besides, posting a command, as far as
// the toolbar panel and the popup menus use them: the popup button base (its popup part and the
// panel it opens), the split button that owns a menu panel, the entries of a toolbar's list of
// its own buttons, and the corner buttons.
//
// A menu panel handed to SetMenuPanel is owned by its button unless the panel has the
// auto-delete flag (then whoever holds it deletes it). A menu the button gives up while its popup
// window shows it is left to that window, which deletes it when it closes. User-interface thread
// only.
#include "ui/frame/xtoolbarbutton.h"

class xBasePopupPanel;
class xButtonValue;

class xToolbarPopupButton : public xToolbarButton
{
public:
    // Style bit 0x40: the drop-arrow part.
    xToolbarPopupButton();
    xToolbarPopupButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xToolbarPopupButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A press on the popup part (0x8000) opens GetPopupPanel under the button; elsewhere the
    // plain click.
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    // Outside menu mode, with bit 0x40 and a command id.
    BOOL IsHasPopupArea() override;
    // The base update; the popup part (0x80000) is disabled with the button. Bit 1 of the
    // answer whenever the style word changed.
    UINT OnUpdateCmdUI(CWnd* target) override;
    // The base look; where the description has no picture for the button's size a thin frame
    // keeps the picture's place visible.
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    virtual void InitValue(xButtonValue* value) { m_pValue = value; }
    // The panel to open; none for the base kind.
    virtual xBasePopupPanel* GetPopupPanel(xToolbarPanel*) { return nullptr; }
    xButtonValue* GetValueObj() const { return m_pValue; }

protected:
    xButtonValue* m_pValue = nullptr; // borrowed from the value manager
};

class xToolbarPopupMenuButton : public xToolbarPopupButton
{
public:
    // No menu yet, so no arrow part.
    xToolbarPopupMenuButton();
    xToolbarPopupMenuButton(xBtnInfo* info, DWORD style);
    // A copy has no menu: the menu stays the original's.
    xToolbarPopupMenuButton(const xToolbarPopupMenuButton& other);
    xToolbarPopupMenuButton& operator=(const xToolbarPopupMenuButton& other);
    // Deletes a menu panel without the auto-delete flag (a shown one is left to its window).
    ~xToolbarPopupMenuButton() override;

    static const WCHAR* ID() { return u"xToolbarPopupMenuButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    xBasePopupPanel* GetPopupPanel(xToolbarPanel*) override { return m_pMenuPanel; }
    // The popup part opens the menu; the face posts the command (with 0x10000, the menu's last
    // choice when it has one).
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    // A button whose own command is disabled stays usable through its menu while one entry of
    // the menu is enabled; nothing is updated while the menu is shown or in menu mode.
    UINT OnUpdateCmdUI(CWnd* target) override;
    // The short caption of the menu's tab description when the menu has one, else the base's.
    const WCHAR* GetText() override;
    // Gives up the menu set before (deleted when owned and not shown), sets bit 0x40 and keeps
    // the new one.
    void SetMenuPanel(xBasePopupPanel* panel);
    xBasePopupPanel* GetMenuPanel() const { return m_pMenuPanel; }

private:
    xBasePopupPanel* m_pMenuPanel = nullptr;
};

// The drop-down button at the end of a toolbar: every press is on its popup part and opens the
// toolbar's list of its own buttons, a new list each time, which its popup window deletes.
class xToolbarDownListButton : public xToolbarPopupButton
{
public:
    xToolbarDownListButton() = default;
    xToolbarDownListButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xToolbarDownListButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    BOOL IsHasPopupArea() override { return TRUE; }
    zRect GetPopupArea() override { return m_rect; }
    // Narrow (the arrow part's width made odd) and as high as a small button.
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // Never routed, never disabled.
    UINT OnUpdateCmdUI(CWnd*) override { return 0; }
    xBasePopupPanel* GetPopupPanel(xToolbarPanel* panel) override;
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    virtual void OnSubmit() {}
};

class xToolbarOptionButton : public xToolbarButton
{
public:
    xToolbarOptionButton(xBtnInfo* info, DWORD style, xToolbarPanel* target);

    static const WCHAR* ID() { return u"xToolbarOptionButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // No picture: a shown button's entry carries a check mark instead.
    xBitmap* GetImage(int& imageId) override;
    // A menu item's size whatever the mode, at least 50 pixels wide.
    zSize CalcButtonSize(panel_mode mode) override;
    // The menu look in any mode: the item, its check mark and its text.
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // Shows or hides the target's buttons of this description; null: the menu runs no command.
    xBtnInfo* OnButtonClickedOnPopupMenu() override;
    UINT OnUpdateCmdUI(CWnd*) override { return 0; }

private:
    xToolbarPanel* m_pTargetPanel; // borrowed
};

class xConerButton : public xToolbarButton
{
public:
    // Button type 2.
    xConerButton();
    xConerButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xConerButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // 16 pixels square in any mode.
    zSize CalcButtonSize(panel_mode mode) override;
    // The corner face for the state; drawn whatever the clip (it sits on the group's edge).
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
};

class xConerMenuButton : public xConerButton
{
public:
    // Button type 5.
    xConerMenuButton();
    xConerMenuButton(xBtnInfo* info, DWORD style);
    xConerMenuButton(const xConerMenuButton& other);
    xConerMenuButton& operator=(const xConerMenuButton& other);
    // Deletes a menu panel without the auto-delete flag (a shown one is left to its window).
    ~xConerMenuButton() override;

    static const WCHAR* ID() { return u"xConerMenuButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // As for the popup menu button: the previous menu is given up, bit 0x40 set.
    void SetMenuPanel(xBasePopupPanel* panel);
    xBasePopupPanel* GetMenuPanel() const { return m_pMenuPanel; }
    // Always opens its menu; without one, the plain click.
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    // Never routed: a repaint (1) when it has a menu, else 0.
    UINT OnUpdateCmdUI(CWnd*) override { return m_pMenuPanel ? 1 : 0; }

private:
    xBasePopupPanel* m_pMenuPanel = nullptr;
};
