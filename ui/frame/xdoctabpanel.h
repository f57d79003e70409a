#pragma once
// The document tab strip above the document area of the main frame: one tab per open document
// frame (xChildWnd). A click activates the tab's frame, dragging a tab sideways reorders the
// tabs, the close glyph closes the frame, a double click on the active tab goes to its frame,
// and hovering shows the document's path as a tooltip.
//
// The strip is a panel with its own window (xBaseDockPanel) that the dock manager places at the
// top of the client area; each tab is a windowless panel (xDocTab) in the strip's list, owned by
// it. The main frame owns the strip: it adds a tab when a document frame is created, removes it
// when the frame is destroyed and refreshes the strings when activation or a title changes.
// User-interface thread only.
#include <afxwin.h>

#include <functional>

#include "ui/frame/xpanellist.h"

class xChildWnd;

class xDocTab : public xBaseControlPanel
{
public:
    // Registers itself with the frame it stands for.
    explicit xDocTab(xChildWnd* owner);
    // The frame forgets its tab.
    ~xDocTab() override;

    // The frame the tab stands for (borrowed).
    xChildWnd* GetOwner() const { return m_pChild; }
    // The title's width in the interface font plus the close glyph and both text insets, and
    // its height; kept as the tab's size.
    zSize CalcSize(int cx, int cy, DWORD mode) override;
    // The close glyph's square, from the tab's rectangle; forList moves it a third of the text
    // inset further left.
    zRect GetCloseButtonRect(BOOL forList) const;
    // Title: the frame's window text; path: its active document's path, application text 2535
    // for a document without one, empty without a document. Nothing while the frame has no
    // window.
    void UpdateStrings();
    // Redraws the tab's rectangle at once in the strip's window.
    void Invalidata();
    void SetTabRect(const zRect& rect) { m_rect = rect; }
    // The frame is being deleted while its tab is still listed.
    void OnOwnerGone() { m_pChild = nullptr; }

    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetPath() const { return m_strPath; }

private:
    xChildWnd* m_pChild; // borrowed
    CString m_strTitle;
    CString m_strPath;
};

class xDocTabPanel : public xBaseDockPanel
{
public:
    xDocTabPanel();
    ~xDocTabPanel() override;

    static const WCHAR* ID() { return u"xDocTabPanel"; }
    int isOf(const WCHAR* name) const override;
    // The own name, else what a panel list is: a strip does not claim to be a dock panel.
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The strip's window on parent, which becomes dock site and owner.
    BOOL Create(CWnd* parent, DWORD style, UINT id);
    // A new tab at the end; nothing when the frame already has one.
    void AddTab(xChildWnd* child);
    // Unlinks and deletes the frame's tab; FALSE when it has none.
    BOOL RemoveTab(CMDIChildWnd* child);
    // Forgets the active tab; with a frame given and tabs present, every tab's strings are read
    // again, the frame's tab becomes the active one and the tabs are placed.
    void UpdateStrings(CMDIChildWnd* active);
    xDocTab* FromWindow(CWnd* wnd) const;
    xDocTab* GetActiveTab() const { return m_pActiveTab; }

    // The width given and the strip's height while there are tabs, else nothing.
    zSize CalcSize(int cx, int cy, DWORD mode) override;
    // Always at the top; without tabs (or with one while auto-hide is set) no space is taken.
    zRect RecalcLayout(zRect rect, DWORD style) override;
    // Places the tabs side by side from the left margin, each at most width / (n + 1) wide,
    // neighbours sharing one pixel column; only with an active tab and a laid-out strip.
    void AdjustLayout();
    void DoPaint(CDC* dc, const RECT* update, DWORD flags) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnLButtonDblClk(UINT flags, CPoint point) override;
    // A right click on the active tab asks the frame for the tab's menu.
    BOOL OnRButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    // A hover that fired: the same as a press on the tab.
    void OnMouseover(void* object, POINT pt, int flags) override;

    // Whether a strip with a single tab takes no space either.
    static BOOL m_bAutoHideDocTabPanel;

    // Layout lengths in pixels at the screen's dpi.
    static int LeftMargin();
    static int RightReserve();
    static int CloseWidth();
    static int TextInset();
    // The strip's height and a list's row height: metric 2.
    static int RowHeight();
    // The drag's dead zone.
    static int DragDeadZone();
    // What a tab's tip shows for its frame: the active document's path, application text 2535
    // for a document without one, nothing without a document.
    static CString DocPathOf(CFrameWnd* frame);
    // The close glyph in the square, over a selection frame while it is pressed on.
    static void DrawCloseGlyph(CDC* dc, const zRect& square, COLORREF colour, BOOL framed);

    // What a tab of the strip and a row of the document list answer alike. The highlight's codes:
    // on a tab, on its close glyph.
    static constexpr int kTabHit = 4;
    static constexpr int kTabCloseHit = 11;
    // A press on a tab: its document window becomes the active one, then `drag` tracks the press.
    static BOOL ActivateAndDrag(xDocTab* tab, xDocTab* active, const std::function<void()>& drag);
    // A press on the close glyph: held until the release, after which a tab still listed
    // (`listed` finds a frame's tab) closes its window when the release is on its glyph; the
    // glyph's rectangle is in `window`'s client coordinates.
    static BOOL CloseOnRelease(xDocTab* tab, CWnd* window, const std::function<xDocTab*(CWnd*)>& listed);
    // A double click on the active tab; a right release on it (the frame's tab menu); the hand
    // over a tab.
    static BOOL DoubleClickActive(const xBaseControlPanel* panel, xDocTab* active);
    static BOOL RightUpOnActive(const xBaseControlPanel* panel, xDocTab* active);
    static BOOL HandOverTab(const xBaseControlPanel* panel);

private:
    // The first tab whose rectangle holds the point and is not past the right reserve.
    xDocTab* TabAt(CPoint point) const;
    // The highlight already records the tab (and its close glyph or not) under the point.
    BOOL PressHitsRecorded(CPoint point) const;
    // Tracks a press on a tab until the button is released, moving it past the tabs it crosses.
    void DragTab(xDocTab* tab, CPoint start);
    BOOL PastReserve(const xDocTab* tab) const;
    void RedrawNow();
    // The tab's document path (text 2535 without one) as the frame's tooltip, unless the tip
    // already shows this tab; the hot rectangle is in strip-window coordinates.
    void ShowDocTabTip(xDocTab* tab, zRect hotRect);

    xDocTab* m_pActiveTab = nullptr;
};
