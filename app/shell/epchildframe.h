#pragma once
// The frame of every open document window (template 104) inside the main frame: it opens
// maximized, registers itself as a tab of the main frame's document tabs for as long as its
// window lives, keeps Space chords away from the accelerators, and supplies the tab's colours
// and the caption text the main frame shows for the active document.
//
// Beside the view it carries the animation timeline bar (epTimlinePanel), docked on one side;
// the user resizes it by dragging the edge between the bar and the view, and a drag that leaves
// it zPixel(50) or thinner collapses it. epEmbedFrame (template 105) shows an embedded graphics
// object inside a frame of its own colour, without the bar's layout.
#include <afxwin.h>

#include "base/zgeometry.h"
#include "base/zstring.h"
#include "ui/frame/xchildwnd.h"

class epTimlinePanel;

class epChildFrame : public xChildWnd
{
    DECLARE_DYNCREATE(epChildFrame)
public:
    epChildFrame() = default;
    // Deletes the bar.
    ~epChildFrame() override;

    // Without any translation while Space is held, so that a Space chord reaches the view.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Show command -1 opens the frame maximized; the main frame's window updates are locked
    // meanwhile, and the bar's timeline shows the active view's document.
    void ActivateFrame(int nCmdShow = -1) override;
    // Entering print preview sets bit 0 of the preview state; leaving it shows the bar again
    // when the preview hid it.
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;
    // The base's splitter with room for a second row: at most 2 rows and 1 column.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    // A closing frame first stops the slideshow its play view shows.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The main frame's tab texts follow before the framework's title.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The base's, then the bar and the client window are redrawn.
    void OnUserInterfaceChange() override;
    // The bar's own command states.
    void OnUpdateCommandUI(UINT wParam, LONG lParam) override;

    // The caption text of the active view's program document: its title, with the homework
    // identifier for a homework document; empty without an active view or program document.
    virtual void GetDocumentTitle(zwstr& out);
    // Makes the bar once: FALSE when it exists or its window cannot be made. Its owner is the
    // main frame.
    virtual BOOL CreateTimeLineBar();
    // The visual manager's colour 1 for the tab of a program view in single-page mode, else 34.
    COLORREF GetDocTabColor() override;
    // Colour 11 for the active tab, else 28.
    COLORREF GetDocTabTextColor(BOOL active) override;
    // A double click on the frame's tab: command 34831 to the main frame.
    void OnAboutDocTab(UINT message = WM_LBUTTONDBLCLK) override;
    // With a document view: the bar on its side, the view in the rest; with a full-screen
    // slideshow or any other view (hiding the bar in print preview), the base's layout.
    void AdjustClientArea() override;

    // Shows or hides the bar; collapse sets its extent to 0. The first open show gives it a
    // default extent: a quarter of the client height at the top or bottom, two fifths of the
    // client width at a side (zPixel(500) when that is smaller but above zPixel(50)).
    void ShowTimeLineBar(BOOL show, BOOL collapse);
    // Brings the bar to `show` (collapsed when it must appear), or repaints the frame when only
    // the timeline's active state changed; the document tab follows either way.
    void UpdateTimeLineBar(BOOL show);
    // The edge between the bar and the view under a client point: 0 none, else the side of the
    // view it lies on (0x2000 top, 0x8000 bottom, 0x1000 left, 0x4000 right). The edge band
    // reaches zPixel(5) on either side of the view's border.
    DWORD HitTestEdge(CPoint point);
    epTimlinePanel* GetTimeLineBar() const { return m_pTimeLineBar; }

    // Bit 0: print preview is on; bit 1: the timeline bar was hidden for it.
    int m_nPreviewState = 0;
    BOOL m_bTimeLineActive = FALSE;
    // While the timeline's edge follows the mouse: the frame keeps the capture wherever the
    // pointer goes, or the moves would reach the view under it instead.
    BOOL m_bTrackingEdge = FALSE;

protected:
    // The framework's creation, then a main frame parent and the bar are required; the frame
    // becomes one of its document tabs. -1 otherwise: the framework abandons the window.
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    // On the edge the frame takes the mouse and shows a sizing cursor; off it lets go.
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    // On the edge: the bar's drag; a bar left zPixel(50) or thinner collapses, and the view
    // brings its page back into view (command 32914).
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    // On the edge: the timeline goes back to its current frame and the main frame gets 34832.
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    // The client window's rectangle in client coordinates; empty without one.
    zRect ClientWindowRect();
    void InvalidateDocTab();

    epTimlinePanel* m_pTimeLineBar = nullptr; // owned

private:
    // The caption text the tabs were last laid out for.
    zwstr m_strTabText;
};

// The frame of an embedded graphics object (template 105) while its container has it open: the
// object sits zPixel(8) inside a border of the tab's colour with a one-pixel ring, and closing
// the last such frame minimizes the main window instead of leaving it empty.
class epEmbedFrame : public epChildFrame
{
    DECLARE_DYNCREATE(epEmbedFrame)
public:
    epEmbedFrame() = default;

    // One pane and no scroll bars: the object shows whole.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    // Always the visual manager's colour 1.
    COLORREF GetDocTabColor() override;
    // The client window fills the client area shrunk by zPixel(8); no bar.
    void AdjustClientArea() override;

protected:
    afx_msg void OnClose();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
