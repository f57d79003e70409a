#pragma once
// The main frame's status bar: the panes' texts, a progress with its text and the zoom scale.
// This share keeps what the program hands it and repaints; the panes' layout, drawing and zoom
// slider come with the bar's own build.
#include <afxwin.h>

#include <map>

class xStatusBar : public CWnd
{
public:
    xStatusBar() = default;

    // Stores both and redraws; a percent of 0 ends the progress.
    void ShowProgress(LPCWSTR text, int percent);
    void SetPaneText(int index, LPCWSTR text, BOOL redraw);
    // The zoom shown, in percent.
    void SetScale(int percent);

    const CString& GetProgressText() const { return m_strProgress; }
    int GetProgress() const { return m_nProgress; }
    CString GetPaneText(int index) const;
    int GetScale() const { return m_nScale; }

private:
    void Redraw();

    CString m_strProgress;
    int m_nProgress = 0;
    std::map<int, CString> m_panes;
    int m_nScale = 100;
};
