#pragma once
// The animation timeline of a document frame: one row per expanded actor of the active slice of
// the document's presentation page (or, during an in-frame preview, of the played page), one
// column per frame, a ruler, a name column with the rows' toggles, the frame grid that the model
// draws through the frame painter, the active-frame, arrived-frame and end markers, and two
// small toolbars with the animation commands and read-outs of the active frame, the rate and
// the time.
//
// The ruler, names and grid are drawn once into a cached picture that later paints blit; the
// markers and the played rows' tint are drawn over it each time. The player's thread only hands
// over a page (SetPlayPage); the rows are rebuilt on the user-interface thread when message
// 4998 arrives. Everything else runs on the user-interface thread.
#include <afxwin.h>

#include <atomic>
#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "document/doc/espagelist.h"
#include "ui/controls/xscrollbar.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xminitoolbar.h"

class eaActor;
class eaActSlice;
class elfPage;
class elfPPage;
class elfXPage;
class epFramePainter;
class epPlayView;
class epTimlinePanel;
class esDocument;
class esRole;
class xPanelButton;
struct CRRANGE;

// The view a timeline's change redraws: the active view of its frame (the editor's view, which
// stands above the show).
class epTimelineView
{
public:
    // Draws the view again at once.
    virtual void RedrawForTimeline() = 0;
    // A key pressed (down) or released in the timeline, for the presentation page's keys.
    virtual void OnTimelineKey(UINT key, UINT repeat, UINT flags, BOOL down) = 0;
    // The timeline's selection of rows or frames changed.
    virtual void OnTimelineSelChange() = 0;
    // The page menu's choice: the physical page to make the active one (scrolled to).
    virtual void ShowPageFromTimeline(int physicalPage) = 0;
    // A canvas took the focus from the timeline: the view's focus object follows.
    virtual void UpdateFocusFromTimeline() = 0;

protected:
    ~epTimelineView() = default;
};

class epWndTimeLine : public CWnd
{
    DECLARE_DYNAMIC(epWndTimeLine)
public:
    // The panel (borrowed, may be null) tells the timeline which side it is docked on.
    explicit epWndTimeLine(epTimlinePanel* panel = nullptr);
    ~epWndTimeLine() override;
    Z_NO_COPY(epWndTimeLine);

    // The process-wide layout lengths for the screen's resolution; the program sets them at
    // start with the frame painter's cell.
    static void InitMetrics();
    static int RulerHeight() { return m_nRuler; }
    static int BarHeight() { return m_nBar; }

    // The document is borrowed; the frame sets it when it is activated. The timeline updates
    // for it at once.
    void SetDocument(esDocument* doc);
    esDocument* GetDocument() const { return m_pDocument; }

    // After an edit: force lays the timeline out again; otherwise redraw drops the cached
    // picture and repaints. Rows follow the document's changes either way.
    void UpdateAfterEdit(BOOL redraw, BOOL force);
    // Optionally drops the cached picture, repaints with erasing and, with updateView, redraws
    // the frame's active document view at once.
    void Refresh(BOOL dropCache, BOOL updateView);
    // The view's refresh: the visible timeline repaints.
    void RefreshVisible();
    void Redraw();
    void InvalidateAll();
    // The selection of rows or frames changed: the keeper and the view follow. 0 without a
    // presentation page or view.
    int NotifySelChange();
    // Brings the slice's last frame into view (home: the first frame).
    void ScrollToLastFrame(BOOL home);
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler);
    void RecalcLayout();

    // The page a show in the frame plays now (null: none), handed over by the player's play
    // thread: only stored; the window takes it over when message 4998 arrives.
    void SetPlayPage(elfPPage* page, int force);
    elfPPage* GetPlayPage() const { return m_pPlayPage.load(); }

    // ---- what the view's commands and the frame ask
    eaActor* GetActor(int row) const;
    int GetRowCount() const { return (int)m_rows.size(); }
    int GetNextSelActor(int after) const;
    esRole* GetSelectedRole(BOOL single) const;
    int IsFrameSelected(int frame, int row) const;
    void GetMoveRange(CRRANGE* range, int* lo, int* hi) const;
    int IsPlayPage() const;
    // The view's animation commands are allowed only while this holds.
    int IsTimelineActive() const;
    int IsProjectEditable() const;
    elfXPage* GetXPage() const;
    eaActSlice* GetActiveSlice() const;
    // The main frame's active view when it is the editor's view.
    epTimelineView* GetActiveDocView() const;
    epPlayView* GetActivePlayView() const;

    // ---- the layout as drawn
    int GetFirstFrame() const;
    int GetFirstRow() const;
    int GetVisibleCols() const { return m_nVisibleCols; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetLastPos() const { return m_nLastPos; }
    int GetNameWidth() const { return m_nNameWidth; }
    const zRect& GetGridRect() const { return m_rectGrid; }
    xScrollBar& GetHScroll() { return m_hScroll; }
    xScrollBar& GetVScroll() { return m_vScroll; }
    xMiniToolbar& GetLeftBar() { return m_leftBar; }
    xMiniToolbar& GetRightBar() { return m_rightBar; }
    // The read-outs of the active frame, the rate and the seconds (each may be null).
    xPanelButton* GetInfoButton(int which) const { return which >= 0 && which < 3 ? m_pInfo[which] : nullptr; }
    // x of frame f's left edge in the client area.
    int FrameLeft(int f) const;

    // How often the cached picture was dropped and the layout recomputed (what a repaint costs).
    int GetCacheDrops() const { return m_nCacheDrops; }
    int GetLayouts() const { return m_nLayouts; }
    BOOL HasCache() const { return m_pCache != nullptr; }

    // Draws the timeline on dc (the paint DC, or a client DC while following a show).
    void Draw(CDC* dc);
    // The cached layer over the grid rectangle: background, ruler, names and frames.
    void DrawBackground(CDC* dc, const zRect& grid);

    // Where a client point lies: the scroll bar's strip, the header buttons left of the name
    // splitter, the ruler, the splitter band, the name column, the frame grid, the toolbar band
    // left or right of the splitter.
    enum
    {
        kHitScrollBar = 0,
        kHitHeaderButtons = 1,
        kHitRuler = 2,
        kHitSplitter = 3,
        kHitNames = 4,
        kHitGrid = 5,
        kHitLeftBar = 6,
        kHitRightBar = 7,
    };
    int HitTest(int x, int y) const;
    // The context menus' commands in order, 0 a separator; the grid's show commands only when
    // the selection lies on a film.
    static std::vector<UINT> GridMenuEntries(BOOL onFilm);
    static std::vector<UINT> NameMenuEntries();
    // The menu of the name column or the grid at a client point (the row under it selected
    // first); FALSE when that place has none, or without a page, a document view or rows.
    BOOL ShowContextMenu(UINT flags, CPoint point);
    // The clapperboard's menu below the cell: one item per page of the presentation page's list
    // (item i + 1 for page i, unnamed pages left out), the shown page checked; FALSE when there
    // are no pages. A choice of another page goes to the document view.
    BOOL ShowPageMenu(const zRect& cell);
    struct PageMenuItem
    {
        UINT id;
        zwstr name;
        BOOL checked;
    };
    const std::vector<PageMenuItem>& GetPageMenuItems() const { return m_pageMenuItems; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // How far a show's active frame a scrolls the timeline whose first visible frame is h.
    static int FollowDelta(int a, int h, int visibleCols);
    // The read-outs' texts: the frame, the rate and the seconds.
    static void FormatReadOuts(int frame, int fps, CString texts[3]);

    // The last frame the timelines followed during a show (process-wide, -1 before the first).
    static int m_nLastFollowed;

    // ---- editing with the mouse (epwndtimeline_mouse.cpp)
    // The name column's width a splitter drag may give a client width: 110 pixels up to three
    // quarters of it (never below 110).
    static int ClampNameWidth(int width, int clientWidth);
    // The frame a show's start or end dragged to timeline x lands on: the nearer boundary.
    static int NearerBoundary(int tx, int cellWidth) { return tx / cellWidth + (tx % cellWidth > cellWidth / 2 ? 1 : 0); }
    // The cursor the last WM_SETCURSOR chose (456, 1969, 1938), 0 when it left it to the default.
    int GetLastCursorId() const { return m_nCursorId; }
    // Client x to the timeline's x (tx / W is the frame) and client y to its y (ty / H the row).
    int ToTimelineX(int x) const;
    int ToTimelineY(int y) const;
    // The grid's column and row under a client point.
    int ColumnAt(int x) const;
    int RowAt(int y) const;

protected:
    int OnCreate(LPCREATESTRUCTW cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    // A press in the timeline puts the document's presentation page on, which the editor view
    // shows and edits (the project mode), and takes the focus.
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    LRESULT OnTimelineUpdate(WPARAM, LPARAM);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // The press by hit code; the drags run their own loops until the button comes up.
    void OnPress(UINT flags, CPoint point);
    void PressNames(UINT flags, CPoint point);
    void PressHeader(CPoint point);
    void PressRuler(UINT flags, CPoint point);
    void PressGrid(UINT flags, CPoint point);
    BOOL DragSelectedFrames(int column, int row);
    BOOL ShiftFilms(int x, int y, BOOL shiftFree, BOOL testOnly);
    BOOL MoveShowBreak(int x, int y, BOOL test);
    void TrackSplitter(int x, int y);
    void TrackHeaderButton(int index, const zRect& cell);
    void JumpBackFromPreview();
    void DoubleClickGrid();
    void DoubleClickNames(CPoint point);
    void DrawHeaderButton(CDC* dc, int index, const zRect& cell, BOOL pressed);
    void ShowCursorId(int id);

    void DropCache();
    BOOL ReloadActors();
    void UpdateScrollBars();
    void UpdateInfoButtons();
    void FollowPlayFrame();
    // The side bits of the owning panel (0x5000 left or right).
    BOOL IsDockedSideways() const;
    BOOL Scroll(xScrollBar& bar, int delta);

    void DrawRulerBand(CDC* dc, const RECT& rect);
    void DrawRuler(CDC* dc, const zRect& area, int bottom);
    void DrawRowNames(CDC* dc, CDC* icons, int first, int last, const zRect& rect);
    void DrawToggles(CDC* dc, CDC* icons, eaActor* actor, int top, const zRect& text);
    void DrawFrames(CDC* dc, const zRect& frames);
    void DrawActorFrames(epFramePainter* painter, HDC dc, int first, int last, int firstRow, int lastRow, POINT origin);
    void DrawMarkers(CDC* dc, int x0, int bottom);
    void DrawPlayedRows(CDC* dc, const zRect& grid);

    xMiniToolbar m_leftBar;
    xMiniToolbar m_rightBar;
    epTimlinePanel* m_pPanel;
    BOOL m_bRebuild = FALSE;
    int m_nLastPos = 0;
    int m_nVisibleCols = 0;
    int m_nVisibleRows = 0;
    CBitmap* m_pCache = nullptr; // owned
    int m_nToggleWidth;
    int m_nNameWidth;
    int m_nGap3;
    int m_nGap6;
    zRect m_rectLast;
    zRect m_rectGrid;
    xPanelButton* m_pInfo[3] = {nullptr, nullptr, nullptr}; // owned by the right toolbar
    xScrollBar m_hScroll;
    xScrollBar m_vScroll;
    int m_nMarkerFrame = -1;
    POINT m_marker[10] = {};
    PAGEPOINTS m_pagePoints{0, 0, 0, -1};
    elfPage* m_pPage = nullptr;
    eaActSlice* m_pSlice = nullptr;
    esDocument* m_pDocument = nullptr; // borrowed; null until the frame sets it
    std::vector<eaActor*> m_rows;
    // The page menu's items and their descriptions, kept until the next menu.
    std::vector<PageMenuItem> m_pageMenuItems;
    std::vector<std::unique_ptr<xBtnInfo>> m_pageMenuInfos;
    int m_nCacheDrops = 0;
    int m_nLayouts = 0;
    int m_nCursorId = 0;
    // Written by the player's thread, read on the user-interface thread.
    std::atomic<elfPPage*> m_pPlayPage{nullptr};
    std::atomic<int> m_nPlayForce{0};

    static int m_nRuler;
    static int m_nRulerBand;
    static int m_nBar;
};

// The animation timeline window inside the frame, or null; with visibleOnly only while it is
// shown with a positive extent.
epWndTimeLine* epGetFrameTimeLine(CFrameWnd* frame, int visibleOnly);
