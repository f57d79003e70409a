#pragma once
// Views: the window that shows a document in a frame, the scrolling view, and the splitter that
// divides a frame's client among several views of one document. Included by afxwin.h.
//
// A view is a child window of its frame (or of a splitter in the frame). It is made from the
// frame's CCreateContext, joins its document's view list in WM_CREATE and leaves it when it is
// deleted; it deletes itself after its window is destroyed. Commands reach the view first when
// it is its frame's active view, then its document.

class CPrintDialog;
class CPreviewView;
class CSplitterWnd;
struct CPrintInfo;
struct CPrintPreviewState;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Whether the object (an item of the document) is selected in this view; none by default.
    virtual BOOL IsSelected(const CObject* object) const
    {
        (void)object;
        return FALSE;
    }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Drawing: the screen, a printer page and a preview page all come here.
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual void OnInitialUpdate();
    // Invalidates the view; hint values are the caller's.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame) { (void)state, (void)frame; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Printing. OnPreparePrinting sets the page range and calls DoPreparePrinting, which runs
    // the print dialog (or takes the printer's defaults for a direct print) and makes the DC.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    BOOL DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info) { (void)dc, (void)info; }
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) { (void)dc, (void)info; }
    virtual void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view);
    // Shows the preview in the frame: the preview bar from barTemplateId and a view of
    // previewViewClass over the frame's client. `state` is taken over (deleted when the preview
    // ends, or here when it fails).
    BOOL DoPrintPreview(UINT barTemplateId, CView* printView, CRuntimeClass* previewViewClass,
                        CPrintPreviewState* state);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    CSplitterWnd* GetParentSplitter(BOOL anyState = FALSE) const;

    CDocument* m_pDocument = nullptr; // borrowed

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// A view over a document larger than its window: the total size in logical units of a
// mapping mode, scrolled by the window's own bars, a line (a hundredth of the total unless
// given) and a page (a tenth) at a time, and by the wheel (SPI_GETWHEELSCROLLLINES lines a
// notch). A document smaller than the window is centred when m_bCenter.
class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView() = default;

    static const SIZE sizeDefault;

    void SetScrollSizes(int mapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // Scales the document to the client instead of scrolling (MM_ANISOTROPIC).
    void SetScaleToFitSize(SIZE sizeTotal);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(POINT logical);
    void ScrollToDevicePosition(POINT device);
    // Scrolls so that the logical point is in the middle of the client.
    void CenterOnPoint(CPoint center);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;
    int GetMapMode() const { return m_nMapMode; }
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void UpdateBars();
    virtual BOOL OnScrollBy(CSize by, BOOL doScroll = TRUE);
    virtual BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter = FALSE;
    BOOL m_bInsideUpdate = FALSE;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p);
    afx_msg LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Mapping modes other than MM_TEXT and the scaled-to-fit one convert through the screen's DC.
    bool IsScaledMode() const;
    CPoint Convert(CPoint p, bool toDevice) const;
    CSize ToDevice(SIZE logical) const;
    CPoint CenterOffset() const;
};

// Splitter styles.
#define SPLS_DYNAMIC_SPLIT 0x0001
#define SPLS_INVERT_TRACKER 0x0002

// Panes in rows and columns, each pane a view with id AFX_IDW_PANE_FIRST + 16 * row + column.
// Bars shared by a row or column are the splitter's scroll bars (AFX_IDW_HSCROLL_FIRST + n
// horizontal, AFX_IDW_VSCROLL_FIRST + n vertical), made when the style asks for them. A
// dynamic splitter makes and removes rows and columns of views of the first pane's class on the
// same document; a static one has a fixed grid.
class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    enum ESplitType
    {
        splitBox,
        splitBar,
        splitIntersection,
        splitBorder
    };
    struct CRowColInfo
    {
        int nMinSize;
        int nIdealSize;
        int nCurSize;
    };

    // A dynamic splitter of at most maxRows x maxCols (2 x 2 at most), its first pane from
    // context's view class.
    virtual BOOL Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context,
                        DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                        UINT id = AFX_IDW_PANE_FIRST);
    virtual BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                              UINT id = AFX_IDW_PANE_FIRST);
    virtual BOOL CreateView(int row, int col, CRuntimeClass* viewClass, SIZE sizeInit, CCreateContext* context);
    virtual void DeleteView(int row, int col);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetMaxRowCount() const { return m_nMaxRows; }
    int GetMaxColumnCount() const { return m_nMaxCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    DWORD GetScrollStyle() const;
    void SetScrollStyle(DWORD style);
    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* wnd, int* row, int* col);
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    virtual CWnd* GetActivePane(int* row = nullptr, int* col = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* wnd = nullptr);

    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    virtual void DeleteRow(int row);
    virtual void DeleteColumn(int col);
    virtual void RecalcLayout();
    virtual BOOL CreateScrollBarCtrl(DWORD style, UINT id);
    virtual void GetInsideRect(CRect& rect) const;
    // What lies at the point: 0 nothing, 1 the vertical split box, 2 the horizontal one,
    // 101+n the bar below row n, 201+n the bar right of column n.
    virtual int HitTest(CPoint pt) const;
    virtual void OnDraw(CDC* dc);
    virtual void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect);
    virtual void DrawAllSplitBars(CDC* dc, int cxInside, int cyInside);
    virtual void StartTracking(int hit);
    virtual void StopTracking(BOOL accept);
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int col);
    virtual void OnInvertTracker(const CRect& rect);

    CRuntimeClass* m_pDynamicViewClass = nullptr;
    int m_nMaxRows = 1, m_nMaxCols = 1;
    int m_nRows = 0, m_nCols = 0;
    BOOL m_bHasHScroll = FALSE, m_bHasVScroll = FALSE;
    CRowColInfo* m_pColInfo = nullptr; // owned
    CRowColInfo* m_pRowInfo = nullptr; // owned
    int m_cxSplitter = 7, m_cySplitter = 7;
    int m_cxBorderShare = 1, m_cyBorderShare = 1;
    int m_cxSplitterGap = 7, m_cySplitterGap = 7;
    int m_cxBorder = 2, m_cyBorder = 2;
    BOOL m_bTracking = FALSE;
    BOOL m_bTracking2 = FALSE;
    CPoint m_ptTrackOffset;
    CRect m_rectLimit;
    CRect m_rectTracker;
    // The column's tracker while an intersection (both bars at once) is dragged.
    CRect m_rectTracker2;
    int m_htTrack = 0;

protected:
    void PostNcDestroy() override {}
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint p);
    afx_msg void OnMouseMove(UINT flags, CPoint p);
    afx_msg void OnLButtonUp(UINT flags, CPoint p);
    afx_msg LRESULT OnScrollMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateCommon(CWnd* parent, SIZE sizeMin, DWORD style, UINT id);
    void MovePane(int row, int col, int newRow, int newCol);
    // Rows (or columns) added after the last and removed by index.
    BOOL Split(bool rows, int before);
    void Remove(bool rows, int index);
    // The rows' (or columns') places along the inside rectangle, gaps between them.
    void Layout(CRowColInfo* info, int count, int start, int extent, int gap, std::vector<std::pair<int, int>>& out) const;
    std::vector<std::pair<int, int>> m_rowPlaces, m_colPlaces;
    CSize m_sizeMin;
    int m_trackIndex = -1;
    BOOL m_trackRow = FALSE;
};
