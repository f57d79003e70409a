#pragma once
// Small toolbar button kinds that differ from the plain button only in their look or caption:
// a check box and a radio box with their text beside the mark (the mark follows the checked
// bit 0x8 and the indeterminate bit 0x100000 that update UI sets), the text-only item of the
// main menu, the login button whose caption can be replaced by a login text, and a fixed-size
// framed placeholder. All of them post their command when clicked, like the plain button; the
// command's handler changes the state the next update shows.
//
// Check and radio boxes are never large (bit 0x2 cleared) and always show their text (0x80);
// their image area is always reserved, for the mark, and they have no image.
// User-interface thread only.
#include "ui/frame/xtoolbarbutton.h"

class xToolbarCheckBox : public xToolbarButton
{
public:
    xToolbarCheckBox();
    xToolbarCheckBox(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xToolbarCheckBox"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    BOOL IsChecked() const { return (m_dwFlags & 0x8) != 0; }

    xBitmap* GetImage(int&) override { return nullptr; }
    BOOL IsHasImageArea() const override { return TRUE; }
    void DrawButton(CDC* dc, const RECT* clip, int state) override;

protected:
    // The base look with the checked bit left out.
    void DrawUnchecked(CDC* dc, const RECT* clip, int state);
};

class xToolbarRidioBox : public xToolbarCheckBox
{
public:
    xToolbarRidioBox();
    xToolbarRidioBox(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xToolbarRidioBox"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // The item as a pill of the selection colours in a rectangle of the caller's choosing (the
    // input-mode panel's hot item).
    void DrawButtonEx(CDC* dc, const zRect& rect, int state);
    // TRUE when the description differed and was replaced.
    BOOL ResetBtnInfo(xBtnInfo* info);
};

class xToolbarLoginButton : public xToolbarButton
{
public:
    explicit xToolbarLoginButton(xBtnInfo* info);

    static const WCHAR* ID() { return u"xToolbarLoginButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The login text when one is set, else the caption.
    const WCHAR* GetText() override;
    // Null empties the login text; with a description the text reads "<caption> : <text>".
    // The caller repaints; the size follows at the next layout.
    void SetLoginInfo(const WCHAR* text);
    const zwstr& GetLoginText() const { return m_strLogin; }

private:
    zwstr m_strLogin;
};

// A text-only item drawn as an entry of the main menu (the left menu builds its entries from
// it): always 50 x 32 px, the short caption in every mode, no image column.
class xToolbarTextButton : public xToolbarButton
{
public:
    xToolbarTextButton();
    xToolbarTextButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xToolbarTextButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Stores the mode and 50 x 32 px as both sizes, whatever the text.
    zSize CalcButtonSize(panel_mode mode) override;
    // The description's short caption; null without a description.
    const WCHAR* GetText() override;
    BOOL IsHasImageArea() const override { return FALSE; }
    // The main-menu item's face, then the text 25 px in from each side, ended with an ellipsis
    // when too long.
    void DrawButton(CDC* dc, const RECT* clip, int state) override;

protected:
    // The regular interface font with the height of the size-0 interface font.
    void get_log_font(LOGFONTW* lf);
};

// A framed placeholder of a fixed size (400 x 78 px); it draws only its frame.
class xToolbarListButton : public xToolbarButton
{
public:
    xToolbarListButton();
    explicit xToolbarListButton(xBtnInfo* info);

    static const WCHAR* ID() { return u"xToolbarListButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
};
