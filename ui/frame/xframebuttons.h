#pragma once
// Toolbar buttons made for particular places of the frame:
// - xSystemButton: minimise, maximise/restore and close in the frame's caption; a click acts on
//   the window itself (never a WM_COMMAND), and the glyph follows the window's state.
// - xReturnButton: the back button at the top of the left menu panel, 34 px square.
// - xPanelButton: a framed box of fixed width showing a short text (a frame number, a rate).
// - xWideButton: an image-only button 10 px wide.
// User-interface thread only; each button borrows its description and window.
#include "ui/frame/xtoolbarbutton.h"

class xSystemButton : public xToolbarButton
{
public:
    explicit xSystemButton(CWnd* wnd);
    xSystemButton(CWnd* wnd, xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xSystemButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // 20 px high; 47 px wide for close, 26 for the others.
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // Minimises, maximises or restores, or asks the panel's owner to close; always FALSE.
    BOOL OnButtonClicked(xToolbarPanel* panel) override;

    // A description with command id SC_CLOSE.
    BOOL IsCloseButton() const;

protected:
    CWnd* m_pWnd; // the window whose state the glyph shows; borrowed
};

class xReturnButton : public xToolbarButton
{
public:
    xReturnButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xReturnButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    UINT OnUpdateCmdUI(CWnd*) override { return 0; }
};

class xPanelButton : public xToolbarButton
{
public:
    // 50 px wide, no text.
    xPanelButton();
    // 60 px wide, showing "0".
    xPanelButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xPanelButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The base measure with the fixed width.
    zSize CalcButtonSize(panel_mode mode) override;
    // Only the heights follow: the width stays fixed whatever the panel gives.
    void SetButtonSize(int cx, int cy) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;

    // TRUE when the text differed and was replaced (the caller repaints), FALSE when equal.
    BOOL SetText(const WCHAR* text);
    const CString& GetPanelText() const { return m_strText; }

protected:
    int m_cxWidth;
    CString m_strText;
};

class xWideButton : public xToolbarButton
{
public:
    explicit xWideButton(xBtnInfo* info);

    static const WCHAR* ID() { return u"xWideButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // 10 px wide, metric 14 high; the content size is left as it was.
    zSize CalcButtonSize(panel_mode mode) override;
    // The toolbar look and the image, never a text.
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
};
