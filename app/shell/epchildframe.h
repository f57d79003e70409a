#pragma once
// The frame of every open document window (template 104) inside the main frame: it opens
// maximized, registers itself as a tab of the main frame's document tabs for as long as its
// window lives, keeps Space chords away from the accelerators, and supplies the tab's colours
// and the caption text the main frame shows for the active document.
//
// The animation timeline bar docked beside the view comes with the animation panes; until then
// the frame holds only its view.
#include <afxwin.h>

#include "base/zstring.h"
#include "ui/frame/xchildwnd.h"

class epChildFrame : public xChildWnd
{
    DECLARE_DYNCREATE(epChildFrame)
public:
    epChildFrame() = default;
    ~epChildFrame() override = default;

    // Without any translation while Space is held, so that a Space chord reaches the view.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Show command -1 opens the frame maximized; the main frame's window updates are locked
    // meanwhile.
    void ActivateFrame(int nCmdShow = -1) override;
    // The main frame's tab texts follow before the framework's title.
    void OnUpdateFrameTitle(BOOL addToTitle) override;

    // The caption text of the active view's program document: its title, with the homework
    // identifier for a homework document; empty without an active view or program document.
    virtual void GetDocumentTitle(zwstr& out);
    // The visual manager's colour 1 for the tab of a program view in single-page mode, else 34.
    COLORREF GetDocTabColor() override;
    // Colour 11 for the active tab, else 28.
    COLORREF GetDocTabTextColor(BOOL active) override;
    // A double click on the frame's tab: command 34831 to the main frame.
    void OnAboutDocTab(UINT message = WM_LBUTTONDBLCLK) override;

    // Bit 0: print preview is on; bit 1: the timeline bar was hidden for it.
    int m_nPreviewState = 0;
    BOOL m_bTimeLineActive = FALSE;

protected:
    // The framework's creation, then a main frame parent is required; the frame becomes one
    // of its document tabs. -1 otherwise: the framework abandons the window.
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The caption text the tabs were last laid out for.
    zwstr m_strTabText;
};
