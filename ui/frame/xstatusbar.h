#pragma once
// The main frame's status bar: a dock panel with its own window at the bottom of the frame.
// From left to right it shows a row of panes (text, icon, animation or a progress bar in each),
// a progress indicator for long operations, the zoom control (zoom-out button, slider track,
// zoom-in button and a numeric zoom box, or the percentage as text) and, while the frame is not
// maximised, a size box.
//
// The zoom the user picks in the bar is offered to the frame (xMDIFrameWnd::OnChangeViewScale)
// and the bar shows what the frame accepted; the program reports the view's zoom with SetScale.
// Lengths are 96-dpi pixels scaled with zPixel. The bar owns every pane's texts and image list,
// and its zoom box. User-interface thread only; the zoom buttons and track run a modal polling
// loop with the highlight manager locked.
#include <afxcmn.h>
#include <afxwin.h>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xnumedit.h"
#include "ui/frame/xpanellist.h"

// Pane styles.
constexpr UINT SBPS_NOBORDERS = 0x00000100;
constexpr UINT SBPS_POPOUT = 0x00000200;
constexpr UINT SBPS_STRETCH = 0x08000000;
// The framework's keyboard indicators.
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;

// One pane. A plain record: the bar's array is zero-filled storage and the bar frees the texts
// and the image list of its own records; a copy made elsewhere only borrows them.
struct xStatusBarPaneInfo
{
    RECT rect;          // in the bar's window
    UINT nPaneID;       // indicator id; also the timer id of the pane's animation
    UINT nPaneStyle;    // SBPS_NOBORDERS, SBPS_STRETCH, 0x1 centres the text
    int nTextWidth;     // width of the text area in pixels
    int nReserved;      // not read by the bar
    int nIconWidth;     // size of the icon or animation frames
    int nIconHeight;
    WCHAR* pszText;     // owned heap copy, or null
    WCHAR* pszTip;      // owned heap copy, or null (kept; the bar draws no tooltips)
    HIMAGELIST hImageList; // owned
    int nFrameCount;
    int nFrame;
    int nProgress;
    int nProgressMax;   // a progress bar is shown while above 0
    BOOL bProgressText;
    COLORREF crBar;     // -1: the system highlight colour
    COLORREF crBarEnd;
    COLORREF crProgressText;
};

class xStatusBar;

// Takes values typed into the zoom box: a multiple of 5 (rounded down) within the range, handed
// to the bar.
class xMyClever : public xClever
{
public:
    void Set(xStatusBar* bar, int min, int max)
    {
        m_pBar = bar;
        m_nMin = min;
        m_nMax = max;
    }
    INT64 AdjustValue(int reason, INT64 value) override;

private:
    xStatusBar* m_pBar = nullptr; // borrowed: the bar holds the tracker
    int m_nMin = 0;
    int m_nMax = 0;
};

class xStatusBar : public xBaseDockPanel
{
public:
    // No panes, no zoom box, no progress, zoom 10; the range 10 to 400 until SetScaleRange.
    xStatusBar();
    // Detaches the tracker and deletes the zoom box; frees the panes' texts and image lists.
    ~xStatusBar() override;
    Z_NO_COPY(xStatusBar);

    static const WCHAR* ID() { return u"xStatusBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The bar's window on parent, which becomes owner and dock site.
    BOOL Create(CWnd* parent, DWORD style, UINT id);
    // One pane per id: a nonzero id takes its application string as text and width; 0 a
    // quarter of the screen (pane 0 with id 0 also stretches, without borders).
    BOOL SetIndicators(const UINT* ids, int count);
    // Width in 96-dpi pixels.
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void SetPaneStyle(int index, UINT style);
    void SetPaneWidth(int index, int width);
    BOOL SetPaneText(int index, const WCHAR* text, BOOL update);
    BOOL SetTipText(int index, const WCHAR* text);
    void SetPaneIcon(int index, HICON icon, BOOL update);
    void SetPaneIcon(int index, HBITMAP bitmap, COLORREF mask, BOOL update);
    // The frames are copied; the animation's timer starts, but frames do not advance.
    void SetPaneRoleion(int index, HIMAGELIST frames, UINT elapse, BOOL update);
    void SetScaleRange(int min, int max);
    // The view's zoom, reported by the program.
    void SetScale(int scale);
    // A zoom chosen in the bar: offered to the frame, which may answer another.
    void OnScaleChange(int scale, BOOL updateEdit);
    // A percentage below 1 hides the indicator; the same caption and percentage do nothing.
    void ShowProgress(const zwstr& caption, int percent);

    BOOL OnXMessage(WORD code, DWORD a, DWORD b) override;
    void DestoryWindow() override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    xPanelWnd* GetPanelWnd() override { return xBaseDockPanel::GetPanelWnd(); }
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    virtual BOOL OnCreateControls(BOOL flag);

    // What the bar holds, for its callers and tests.
    int GetScale() const { return m_nScale; }
    int GetScaleMin() const { return m_nScaleMin; }
    int GetScaleMax() const { return m_nScaleMax; }
    int GetProgress() const { return m_nProgress; }
    const zwstr& GetProgressText() const { return m_strProgress; }
    int GetPaneCount() const { return m_nPaneCount; }
    // The pane's text; empty for a bad index or no text.
    zwstr GetPaneText(int index);
    xNumEdit* GetZoomEdit() const { return m_pZoomEdit; }
    BOOL IsMaximized() const { return m_bMaximized; }
    zRect GetScaleRect() const { return m_rectScale; }
    zRect GetZoomOutRect() const { return m_rectZoomOut; }
    zRect GetZoomInRect() const { return m_rectZoomIn; }
    zRect GetProgressRect() const { return m_rectProgress; }
    // The thumb's x on the track for the current zoom.
    int GetThumbX() const;
    // The zoom for a cursor x on the track.
    int ScaleFromTrackX(int x) const;

    xStatusBarPaneInfo* get_pane_ptr(int index);

protected:
    BOOL AllocElements(int count, int size);
    void InvalidatePaneContent(int index);
    void OnDrawPane(CDC* dc, xStatusBarPaneInfo* pane, BOOL last);
    // The bar's own layout of panes, zoom control and progress anchor.
    void RecalcLayout();

private:
    // The track's start, end and the end of its first third.
    void TrackBounds(int& t, int& e, int& m) const;
    void RunZoomButton(int code);
    void RunTrack();
    void InvalidateScale(BOOL toZoomIn);
    void FreePane(xStatusBarPaneInfo& pane);
    CWnd* Window();

    BOOL m_bMaximized = FALSE;
    xNumEdit* m_pZoomEdit = nullptr; // owned
    xMyClever m_tracker;
    zRect m_rectScale;
    zRect m_rectZoomOut;
    zRect m_rectZoomIn;
    int m_nProgress = -1;
    zwstr m_strProgress;
    zRect m_rectProgress;
    int m_nOffsetY = 0;
    int m_nScaleMin = 10;
    int m_nScaleMax = 400;
    int m_nScale = 10;
    int m_nIconGap;
    int m_nPaneCount = 0;
    xStatusBarPaneInfo* m_pPanes = nullptr; // owned
};
