#pragma once
// The main frame window of the framework, as far as the application base and the controls use
// it: finding the main frame of a window, the stack of open modal dialogs (the top one receives
// what the frame forwards), and the hooks the application calls around closing a frame.
#include <afxwin.h>
#include <vector>

class CDialog;

class xMDIFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(xMDIFrameWnd)
public:
    xMDIFrameWnd() = default;
    ~xMDIFrameWnd() override = default;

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

private:
    std::vector<CDialog*> m_dialogs;
};
