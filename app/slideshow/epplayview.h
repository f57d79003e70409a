#pragma once
// The slideshow's view. This share is what the frames ask of a running show: whether it plays,
// whether it covers the screen (top-most) or sits in its document window, and stopping it
// before its window or the program closes. The show's scene, timing and input build on it.
#include <afxwin.h>

class elfPage;

class epPlayView : public CView
{
    DECLARE_DYNCREATE(epPlayView)
public:
    epPlayView() = default;

    void OnDraw(CDC*) override {}

    // Starts the show (from the first page for 0, the current page for -1) under a wait cursor;
    // topMost shows it over the whole screen.
    void StartShow(int from, BOOL topMost);
    // Stops a running show; nothing when none runs.
    void EndShow();
    BOOL IsPlaying() const { return m_bPlaying; }
    BOOL IsTopMost() const { return m_bTopMost; }
    // How often a running show was stopped.
    int GetStops() const { return m_nStops; }
    // The scene page the stage presents now, or null; the side panes follow it.
    elfPage* GetActiveStagePage() const { return m_pStagePage; }
    void SetActiveStagePage(elfPage* page) { m_pStagePage = page; }

private:
    elfPage* m_pStagePage = nullptr; // borrowed from the stage
    BOOL m_bPlaying = FALSE;
    BOOL m_bTopMost = FALSE;
    int m_nStops = 0;
};
