#pragma once
// Printing and print preview on the framework. Included by afxwin.h; not on its own.
//
// A print job: the view's OnPreparePrinting sets the page range and runs the print dialog
// (DoPreparePrinting), OnBeginPrinting allocates, then for each page OnPrepareDC and OnPrint
// between StartPage and EndPage, and OnEndPrinting. The job is written by the printer's DC; a
// cancelled dialog or a failure leaves no output (AbortDoc).
//
// Preview runs the same steps against the screen: the frame hides its pane
// (OnSetPreviewMode TRUE), a preview view of the caller's class shows one or two pages scaled
// from the printer's page size, and a bar made from the caller's dialog template carries the
// commands (AFX_ID_PREVIEW_*). Closing it restores the frame and the view that was active.

class CPreviewView;

// The preview's record of the frame it took over. Owned by the preview while it runs.
struct CPrintPreviewState
{
    CPrintPreviewState() = default;
    virtual ~CPrintPreviewState() = default;
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HWND hwndMainPane = nullptr;
    HWND hwndFocus = nullptr;
    CView* pViewActiveOld = nullptr; // the view to activate again afterwards
    DWORD dwStates = 0;
    HMENU hMenu = nullptr;
    BOOL (*lpfnCloseProc)(CFrameWnd* frame) = nullptr;
};

struct CPrintInfo
{
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = (WORD)page; }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = (WORD)page; }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    // The chosen range, the whole document when none was chosen.
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const;

    CPrintDialog* m_pPD; // owned
    BOOL m_bDocObject = FALSE;
    BOOL m_bDirect = FALSE;  // no dialog: the printer's defaults
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;
    int m_nJobNumber = 0;
};

// A bar made from a dialog template and laid out at the top of its frame (WM_SIZEPARENT); its
// buttons' commands go to the frame.
class CDialogBar : public CWnd
{
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar() = default;
    ~CDialogBar() override;
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    CSize m_sizeDefault;

protected:
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

// The preview's drawing context. The view draws a page as on the printer: GetDeviceCaps answers
// the printer's measures (the attribute context, m_hAttribDC), and the mapping the view sets is
// the printer's. What it draws lands on the output context (the screen's, given for one page),
// scaled by the ratio of screen to printer pixels and moved to the page's place on the screen.
// Both contexts are borrowed: neither is deleted with this object.
class CPreviewDC : public CDC
{
public:
    CPreviewDC() { m_bPrinting = TRUE; }
    ~CPreviewDC() override;

    HDC m_hAttribDC = nullptr;

    void SetAttribDC(HDC printer) { m_hAttribDC = printer; }
    // Draws on `output` from now on; its measures become the printer's.
    void SetOutputDC(HDC output);
    // Gives the output context back with its own measures; the object then draws nowhere.
    void ReleaseOutputDC();
    // The view has set its mapping in the printer's terms: the printer context takes it too, so
    // that the page's logical units can be worked out there.
    void SyncAttribMapping();
    // Screen pixels per printer pixel, as numerator / denominator (both above 0).
    void SetScaleRatio(int numerator, int denominator);
    // Where the printer's (0, 0) lands on the output, in the output's device pixels.
    void SetTopLeftOffset(CSize offset);
    // Restricts drawing to the printable page on the output.
    void ClipToPage();
    // The printer context's mapping, scaled and moved, becomes the output's.
    void MirrorMappingMode();

    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    CSize m_sizeTopLeft;
};

// The preview: one or two pages of the printer's size side by side, zoomed to fit or magnified,
// drawn by the print view into a DC whose mapping scales the printer's units to the screen.
class CPreviewView : public CScrollView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    enum
    {
        ZOOM_OUT = 0,
        ZOOM_MIDDLE = 1,
        ZOOM_IN = 2
    };

    // Takes over the frame for the print view; FALSE when the job could not be prepared.
    virtual BOOL SetPrintView(CView* printView);
    virtual void SetCurrentPage(UINT page, BOOL clearRatios);
    virtual void SetZoomState(UINT newState, UINT page, CPoint point);
    virtual BOOL SetPageCount(UINT pages);
    void OnDraw(CDC* dc) override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnDisplayPageNumber(UINT page, UINT pagesDisplayed);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    UINT GetZoomState() const { return m_nZoomState; }
    CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo; }

    // One slot of the layout: the page's rectangle (zoomed out in client pixels, zoomed in in
    // the scrolled area's pixels), the printer's page size, and the ratio of screen to printer
    // pixels (cx / cy). A zero ratio marks a slot to be laid out again on its next use.
    struct PAGE_INFO
    {
        CRect rectScreen;
        CSize sizeUnscaled;
        CSize sizeScaleRatio;
        CSize sizeZoomOutRatio;
    };

    // Lays slot nPage out for the zoom state: its rectangle and its ratio.
    virtual void PositionPage(UINT nPage);
    // Applies the zoom state: zoomed out the scroll bars go; zoomed in the current page is laid
    // out again, the scrolled area becomes its size and the view is centred on point (in that
    // area's pixels).
    void DoZoom(UINT nPage, CPoint point);
    // The printer's unprintable offset at the sheet's top-left corner, in printer pixels: what
    // the GETPRINTINGOFFSET escape answers (none on a PDF page).
    CPoint GetPrintingOffset() const;
    // Zoomed out the pages fill the window and nothing scrolls: a vertical move (the wheel)
    // turns to the next or previous page as the bar's buttons do. Zoomed in, the view scrolls.
    BOOL OnScrollBy(CSize by, BOOL doScroll = TRUE) override;

    PAGE_INFO m_pageInfoArray[2];
    PAGE_INFO* m_pPageInfo = m_pageInfoArray;
    CView* m_pOrigView = nullptr;
    CView* m_pPrintView = nullptr;
    CDialogBar* m_pToolBar = nullptr; // a window of the frame; deleted with it
    CPrintPreviewState* m_pPreviewState = nullptr; // owned
    CPrintInfo* m_pPreviewInfo = nullptr;          // owned
    CDC* m_pPrinterDC = nullptr;                   // owned: the printer's attribute DC
    CPreviewDC* m_pPreviewDC = nullptr;            // owned: draws the pages on the screen
    CSize m_sizePrinterPPI;
    CSize m_sizePaper; // printer pixels
    UINT m_nPages = 1;
    UINT m_nCurrentPage = 1;
    UINT m_nZoomState = ZOOM_OUT;
    UINT m_nMaxPages = 2;

    afx_msg void OnPreviewClose();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnPreviewPrint();
    afx_msg void OnUpdateNextPage(CCmdUI* ui);
    afx_msg void OnUpdatePrevPage(CCmdUI* ui);
    afx_msg void OnUpdateNumPageChange(CCmdUI* ui);
    afx_msg void OnUpdateZoomIn(CCmdUI* ui);
    afx_msg void OnUpdateZoomOut(CCmdUI* ui);

protected:
    // The page rectangle of the slot on the screen (client pixels) for the current layout and
    // scroll position, laid out first when its ratio is not known.
    CRect PageRect(UINT index);
    void ClearRatios();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
    friend class CView;
};
