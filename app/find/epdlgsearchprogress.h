#pragma once
// The progress window of a search run: created hidden around the run's spider, it shows itself
// only when the run lasts longer than one second (on the program clock, GetTickCount, which
// tests drive by hand), then follows the run with a bar, the number of matches collected so far
// and a Stop button that reaches the spider's stop flag. The run and the window share the UI
// thread: the window acts only while the run pumps messages.
#include <afxwin.h>

#include "ui/controls/xdialog.h"

class esSpider;

constexpr UINT IDD_SEARCH_PROGRESS = 2249;
constexpr int IDC_SEARCH_PROGRESS_STOP = 5838;
constexpr int IDC_SEARCH_PROGRESS_BAR = 5839;
constexpr int IDC_SEARCH_PROGRESS_TEXT = 5840;

class epDlgSearchProgress : public xDialog
{
public:
    static constexpr UINT_PTR kTimer = 205;
    static constexpr UINT kPeriod = 500;
    static constexpr DWORD kShowAfter = 1000;

    // The spider is borrowed; the start time is taken now.
    explicit epDlgSearchProgress(esSpider* spider);
    ~epDlgSearchProgress() override;

    BOOL OnInitDialog() override;
    // Makes the hidden window over the parent; FALSE when it cannot be made.
    BOOL CreateHidden(CWnd* parent);
    void StartTimer();
    // Destroys the window when it exists.
    void EndProgress();
    // Draws the bar and the count through a client DC once the window has been shown.
    void Redraw();
    BOOL IsShown() const { return m_dwStart == 0; }
    int GetLastCount() const { return m_nLastCount; }

protected:
    void DrawProgress(CDC* dc);
    afx_msg void OnStop();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int m_nLastCount = -1;
    DWORD m_dwStart;
    esSpider* m_pSpider; // borrowed
};
