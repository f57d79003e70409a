#pragma once
// Small toolbar button kinds that differ from the plain button only in their look or caption:
// a check box and a radio box with their text beside the mark (the mark follows the checked
// bit 0x8 and the indeterminate bit 0x100000 that update UI sets), and the login button whose
// caption can be replaced by a login text. All of them post their command when clicked, like
// the plain button; the command's handler changes the state the next update shows.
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
