#pragma once
// The animation timeline window of a document frame. This share is the window as the editor
// view and its agent reach it: it knows its document, follows edits (after an undo or redo the
// agent asks it to update and to redraw), and is found inside a frame by epGetFrameTimeLine. Its
// rows of animated objects, frame grid, toolbars and mouse editing build on it; until they do,
// its picture holds no rows, so a change in the rows never forces a new layout.
#include <afxwin.h>

#include <atomic>

class esDocument;
class elfPPage;

// The view a timeline's change redraws: the active view of its frame (the editor's view, which
// stands above the show).
class epTimelineView
{
public:
    // Draws the view again at once.
    virtual void RedrawForTimeline() = 0;

protected:
    ~epTimelineView() = default;
};

class epWndTimeLine : public CWnd
{
    DECLARE_DYNAMIC(epWndTimeLine)
public:
    epWndTimeLine();
    ~epWndTimeLine() override;

    // The document is borrowed; the frame sets it when it is activated. The timeline updates
    // for it at once.
    void SetDocument(esDocument* doc);
    esDocument* GetDocument() const { return m_pDocument; }

    // After an edit: force lays the timeline out again; otherwise redraw drops the cached
    // picture and repaints.
    void UpdateAfterEdit(BOOL redraw, BOOL force);
    // Optionally drops the cached picture, repaints with erasing and, with updateView, redraws
    // the frame's active document view at once.
    void Refresh(BOOL dropCache, BOOL updateView);
    // The view's refresh: the visible timeline repaints.
    void RefreshVisible();

    // Whether the timeline drives the frame: with no presentation page among its rows yet, the
    // document's project mode; 0 without a document.
    int IsTimelineActive() const;

    // The page a show in the frame plays now (null: none), handed over by the player's play
    // thread; the window follows it when message 4998 arrives.
    void SetPlayPage(elfPPage* page, int force);
    elfPPage* GetPlayPage() const { return m_pPlayPage.load(); }

    // How often the cached picture was dropped and the layout recomputed (what a repaint costs).
    int GetCacheDrops() const { return m_nCacheDrops; }
    int GetLayouts() const { return m_nLayouts; }

protected:
    // A press in the timeline puts the document's presentation page on, which the editor view
    // shows and edits (the project mode), and takes the focus.
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DropCache() { m_nCacheDrops++; }
    void RecalcLayout();

    // Borrowed; null until the frame sets it.
    esDocument* m_pDocument;
    int m_nCacheDrops;
    int m_nLayouts;
    std::atomic<elfPPage*> m_pPlayPage{nullptr};
};

// The animation timeline window inside the frame, or null; with visibleOnly only while it is
// shown with a positive extent.
epWndTimeLine* epGetFrameTimeLine(CFrameWnd* frame, int visibleOnly);
