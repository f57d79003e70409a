#pragma once
// The main frame window of the framework, as far as the application base, the controls and the
// panels use it: finding the main frame of a window, the stack of open modal dialogs (the top
// one receives what the frame forwards), the hooks the application calls around closing a frame,
// the tooltip window the derived frame supplies, and the delay timer that decides whether a
// click on a panel may act.
//
// Like every MFC frame it is made with new and deletes itself when its window is destroyed.
#include <afxwin.h>
#include <vector>
#include "ui/frame/xdelaycallback.h"

class CDialog;
class xWndToolTip;

class xMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNAMIC(xMDIFrameWnd)
public:
    xMDIFrameWnd() { m_delay.Setup(this); }
    // Deletes the tooltip window.
    ~xMDIFrameWnd() override;
    xMDIFrameWnd(const xMDIFrameWnd&) = delete;
    xMDIFrameWnd& operator=(const xMDIFrameWnd&) = delete;

    // The first xMDIFrameWnd among the window and its parents; without one, the application's
    // main window when it is an xMDIFrameWnd; else null.
    static xMDIFrameWnd* GetMainFrame(CWnd* wnd);

    // The dialogs are borrowed: each pops itself before it is destroyed.
    int PushDialog(CDialog* dialog);
    // Removes the top entry, whichever dialog asks (the argument is not compared).
    void PopupDialog(CDialog* dialog);
    CDialog* GetTopDialog() const { return m_dialogs.empty() ? nullptr : m_dialogs.back(); }
    int GetDialogCount() const { return (int)m_dialogs.size(); }

    // Called by the application on the frame about to close, before the documents are closed
    // and the window destroyed.
    virtual void OnPreCloseWindow() {}
    // The bars keep their layout by themselves; nothing to save here yet.
    virtual void SaveState() {}

    // The tooltip window the derived frame made; null when it made none.
    xWndToolTip* GetToolTipWindow() const { return m_pToolTip; }
    xDelayCallback* GetDelayCallback() { return &m_delay; }

protected:
    xDelayCallback m_delay;
    // Set by the derived frame; owned from then on.
    xWndToolTip* m_pToolTip = nullptr;

private:
    std::vector<CDialog*> m_dialogs;
};
