#pragma once
// The hatch page of the fill dialog (template 1065). Two modes: bitmap hatches, the 53 fixed
// 8 x 8 patterns of the graphics layer plus a solid swatch (brush kind 2), and vector hatches,
// the program's own line patterns drawn at a chosen size (kind 20). The page shows the swatches,
// remembers what the user picked in one change mask per mode, and writes the brush only when the
// dialog asks on OK (EPM_BRUSHPAGEAPPLY): Cancel leaves the brush as it was.
//
// A mode's mask holds 0x1 once it has a value of its kind and the feature bits picked since the
// page opened; only a picked style or size completes it. Colours alone do not: the user may try
// colours without committing to a hatch.
#include <afxwin.h>

#include "app/dialogs/shape/epbrushpage.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xscrollbar.h"

class esBrushInfo;

constexpr UINT IDD_EPTABBRUSHHACH = 1065;
constexpr int IDC_HACH_BITMAP = 5016;
constexpr int IDC_HACH_VECTOR = 5017;
constexpr int IDC_HACH_AREA = 5327;
constexpr int IDC_HACH_SCROLL = 5087;
constexpr int IDC_HACH_SIZE = 5326;
constexpr int IDC_HACH_SIZE_LABEL = 5238;
constexpr int IDC_HACH_FORE = 5337;
constexpr int IDC_HACH_BACK = 5336;
constexpr UINT IDN_HACH_FORE = 5211;
constexpr UINT IDN_HACH_BACK = 5212;

class epTabBrushHach : public epBrushPage
{
public:
    // The brush is borrowed: it must outlive the page. Only OK writes into it.
    epTabBrushHach(esBrushInfo* brush, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // Complete when the mask of the current mode has a value and a feature bit other than the
    // colours; nothing is written while incomplete.
    EP_BRUSH_PAGE_OVERRIDES;

    int GetMode() const { return m_nMode; }
    int GetBitmapStyle() const { return m_nBitmapStyle; }
    int GetVectorStyle() const { return m_nVectorStyle; }
    int GetScaleIndex() const { return m_nScale; }
    DWORD GetForeColor() const { return m_crFore; }
    DWORD GetBackColor() const { return m_crBack; }
    DWORD GetMask(int mode) const { return mode ? m_dwVectorMask : m_dwBitmapMask; }
    // The first vector row shown (the scroll position).
    int GetFirstRow() const;

    // The swatch of a style in page client coordinates, as it is hit; FALSE when not shown.
    BOOL GetVectorCell(int style, RECT* cell);
    BOOL GetBitmapCell(int style, RECT* cell);

    // The size entries, " 50 %" to " 500 %"; index 2 is 100 %.
    static constexpr int kSizeCount = 13;
    static const WCHAR* const kSizeTexts[kSizeCount];

    xColorButton m_fore;
    xColorButton m_back;
    xScrollBar m_scroll;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnModeClicked();
    afx_msg void OnSelchangeSize();
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The swatch area in page client coordinates, for the current mode.
    BOOL GetSwatchArea(RECT* area);
    void DrawSwatches(CDC* dc);
    void DrawVectorSwatches(CDC* dc, const RECT& area);
    void DrawBitmapSwatches(CDC* dc, const RECT& area);
    void ShowModeControls();
    // Tells the dialog and repaints the swatches (and with them the dialog's preview).
    void Changed();
    BYTE BrushKind() const;

    esBrushInfo* m_pBrush; // borrowed
    int m_nMode = 1;
    int m_nBitmapStyle = -1;
    int m_nVectorStyle = -1;
    int m_nScale = 2;
    int m_nStyleCount;
    DWORD m_crFore = 0xFF01;
    DWORD m_crBack = 0xFF02;
    DWORD m_dwBitmapMask = 0;
    DWORD m_dwVectorMask = 0;
};
