#pragma once
// The button kinds that open a popup panel instead of, or besides, posting a command, as far as
// the toolbar panel and the popup menus use them: the popup button base (its popup part and the
// panel it opens), the split button that owns a menu panel, the entries of a toolbar's list of
// its own buttons, and the corner buttons.
//
// A menu panel handed to SetMenuPanel is owned by its button unless the panel has the
// auto-delete flag (then whoever holds it deletes it). User-interface thread only.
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
    // Deletes a menu panel without the auto-delete flag.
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
    // Deletes the menu set before (whatever its flag), sets bit 0x40 and keeps the new one.
    void SetMenuPanel(xBasePopupPanel* panel);
    xBasePopupPanel* GetMenuPanel() const { return m_pMenuPanel; }

private:
    xBasePopupPanel* m_pMenuPanel = nullptr;
};

class xToolbarOptionButton : public xToolbarButton
{
public:
    xToolbarOptionButton(xBtnInfo* info, DWORD style, xToolbarPanel* target);

    static const WCHAR* ID() { return u"xToolbarOptionButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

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
};

class xConerMenuButton : public xConerButton
{
public:
    // Button type 5.
    xConerMenuButton();
    xConerMenuButton(xBtnInfo* info, DWORD style);
    xConerMenuButton(const xConerMenuButton& other);
    xConerMenuButton& operator=(const xConerMenuButton& other);
    // Deletes a menu panel without the auto-delete flag.
    ~xConerMenuButton() override;

    static const WCHAR* ID() { return u"xConerMenuButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void SetMenuPanel(xBasePopupPanel* panel);
    xBasePopupPanel* GetMenuPanel() const { return m_pMenuPanel; }
    // Always opens its menu; without one, the plain click.
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    // Never routed: a repaint (1) when it has a menu, else 0.
    UINT OnUpdateCmdUI(CWnd*) override { return m_pMenuPanel ? 1 : 0; }

private:
    xBasePopupPanel* m_pMenuPanel = nullptr;
};
