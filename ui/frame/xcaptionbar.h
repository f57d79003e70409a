#pragma once
// The frame's own caption. A band docked at the top of the frame (xBaseDockingBar, or
// xCaptionDockBar, which can paint a part of the background picture behind it) holds caption
// bars (xCaptionBar); each caption bar holds, left to right, the logo panel, the quick-access
// toolbar (xTopToolbar), the document title and the window buttons (xSysButtonPanel).
//
// A press on the empty caption hands the frame WM_NCLBUTTONDOWN with HTCAPTION (a move) or,
// within half the frame border of the top edge, HTTOP (a size from the top): the window layer
// turns these into the window manager's move and size, or its own loop. A double click
// maximises or restores the frame. The quick-access toolbar keeps its buttons' style words in
// the settings store ("Button<id>"), which the toolbar panel reads back as buttons are added.
//
// Ownership: the band's list owns its caption bars, each caption bar its panels; a back map is
// borrowed from the dock manager. User-interface thread only.
#include "ui/frame/xbackmap.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xtoolbarpanel.h"

namespace Gdiplus
{
class Bitmap;
}

class xBaseDockingBar : public xBaseDockPanel
{
public:
    // No margins; the frame's caption is replaced.
    xBaseDockingBar();
    ~xBaseDockingBar() override;

    static const WCHAR* ID() { return u"xBaseDockingBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The band's background by the frame's show mode, then the caption bars.
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // The band's height at the top of rect, its caption bars one below the other; the rest of
    // rect is returned.
    zRect RecalcLayout(zRect rect, DWORD flags) override;

    // The band's window as a child of frame (style 0x50008200, id 20500); FALSE when it cannot
    // be made.
    BOOL Create(CFrameWnd* frame);
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    // The first caption bar's title; null without one.
    const WCHAR* GetDocumentTitle();
    // Every caption bar shows the title.
    void SetDocumentTitle(const WCHAR* title);
    // The first caption bar's quick-access toolbar stores its buttons' styles.
    void SaveButtonState();

    // The caption style for a show mode in the current visual style.
    static UINT CaptionStyleFor(int showMode);

protected:
    BOOL m_bReplaceFrameCaption = TRUE;
};

class xCaptionDockBar : public xBaseDockingBar, public xBackMapHolder
{
public:
    xCaptionDockBar() = default;
    ~xCaptionDockBar() override;

    static const WCHAR* ID() { return u"xCaptionDockBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void OnWindowPosChanged(int cx, int cy) override;
    // The back map's part of the background picture, stretched, in visual styles 0 and 1.
    void OnDrawBackroundPattern(CDC* dc, const RECT* clip, DWORD flags) override;

    // The map's part of the picture stretched onto the band, in visual styles 0 and 1 only;
    // TRUE when drawn (never without a map or a picture).
    static BOOL DrawBackMap(CDC* dc, Gdiplus::Bitmap* picture, const XBACKMAP* map);
    // Borrowed (the dock manager keeps it); null clears it.
    void SetBackMap(XBACKMAP* map) override { m_pBackMap = map; }
    XBACKMAP* GetBackMap() const { return m_pBackMap; }

protected:
    XBACKMAP* m_pBackMap = nullptr;
};

class xCaptionBar : public xPanelList
{
public:
    // No margins.
    xCaptionBar();
    // The base part and the chain's ends: the children are shared with the original, never
    // owned twice (the copy's chain is dropped, not deleted, when it goes).
    xCaptionBar(const xCaptionBar& other);
    ~xCaptionBar() override;

    static const WCHAR* ID() { return u"xCaptionBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The children side by side, at least metric 9 high.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // Left to right; the window buttons at the right end, the title in what remains.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    // The children first; otherwise the frame moves (HTCAPTION) or sizes from its top (HTTOP).
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    // Maximises or restores the frame, unless a panel is highlighted.
    BOOL OnLButtonDblClk(UINT flags, CPoint point) override;

    // A title panel, then the minimise, maximise and close buttons.
    void AddTitleAndStystemButtons();
    const WCHAR* GetDocumentTitle();
    void SetDocumentTitle(const WCHAR* title);
    void SaveButtonState();

    xCaptionBar& operator=(const xCaptionBar&) = delete;

private:
    BOOL m_bShared = FALSE;
};

class xTopToolbar : public xToolbarPanel
{
public:
    xTopToolbar() = default;
    ~xTopToolbar() override;

    static const WCHAR* ID() { return u"xTopToolbar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Behind the buttons, with the background patterns on, the scheme's colour fading out.
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    zRect RecalcLayout(zRect rect, DWORD flags) override;

    // "Button<id>" = style word for every button with a command, under the program's section.
    void SaveButtonState();
};

class xSysButtonPanel : public xToolbarPanel
{
public:
    // No margins.
    xSysButtonPanel();
    ~xSysButtonPanel() override;

    static const WCHAR* ID() { return u"xSysButtonPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // At the right end of rect whatever the flags; the buttons left to right from the top.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    // A window button for the panel's main frame.
    xToolbarButton* add_button(xBtnInfo* info, DWORD style, int minCx, int minCy) override;
};
