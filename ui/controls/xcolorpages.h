#pragma once
// The pages of the colour dialog: scheme colours in 24 shades (xDlgAutoColor), a honeycomb of
// standard colours with a column of greys (xDlgStdColor), and custom colours in three linked
// models with the 22 custom boxes (xDlgCusColor). Each reports the user's pick to the colour
// dialog (xColorDialog::OnColorSel) and follows the picks of the others.
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_XCOLOR_AUTOPAGE = 17029;
constexpr UINT IDD_XCOLOR_STDPAGE = 17021;
constexpr UINT IDD_XCOLOR_CUSPAGE = 17022;
constexpr int IDC_XCOLOR_AUTOAREA = 17025;
constexpr int IDC_XCOLOR_HONEYCOMB = 17021;
constexpr int IDC_XCOLOR_GREYS = 17022;
constexpr int IDC_XCOLOR_FIELD = 17021;
constexpr int IDC_XCOLOR_BAR = 17022;
constexpr int IDC_XCOLOR_BOXES = 17024;

class xDlgAutoColor : public xDialog
{
    DECLARE_DYNAMIC(xDlgAutoColor)
public:
    enum
    {
        Columns = 12,
        Rows = 24,
        Cells = Columns * Rows,
    };
    explicit xDlgAutoColor(DWORD colour);
    ~xDlgAutoColor() override;
    BOOL OnInitDialog() override;

    void SelectColor(DWORD colour);
    int GetSelected() const { return m_nSelected; }
    int GetHot() const { return m_nHot; }
    DWORD GetCellColor(int cell) const { return cell >= 0 && cell < Cells ? m_colors[cell] : 0; }
    // The lightness of shade row 1 to 23.
    static int RowLightness(int row);
    // A cell's rectangle in page coordinates (the layout of the drawing area).
    RECT GetCellRect(int cell);
    int HitTest(int x, int y);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Layout(int& w, int& h, int& x0, int& y0, RECT& area);
    void DrawGrid(CDC* dc, const RECT& area);

    DWORD m_colors[Cells];
    COLORREF m_faces[Cells];
    COLORREF m_frames[Cells];
    int m_nSelected = -1;
    int m_nHot = -1;
    CBitmap* m_pGrid = nullptr; // owned
};

class xDlgStdColor : public xDialog
{
    DECLARE_DYNAMIC(xDlgStdColor)
public:
    enum
    {
        CellCount = 127,
        GreyCount = 15,
    };
    explicit xDlgStdColor(DWORD colour);
    ~xDlgStdColor() override;
    BOOL OnInitDialog() override;

    void SelectColor(DWORD colour);
    // The selected cell's colour, 0 when none.
    DWORD GetSelectedColor() const;
    int GetSelected() const { return m_nSelected; }
    DWORD GetCellColor(int cell) const { return cell >= 0 && cell < CellCount ? m_colors[cell] : 0; }
    DWORD GetGrey(int i) const { return i >= 0 && i < GreyCount ? m_greys[i] : 0; }
    // The cell's hexagon (9 points) in the 256 x 256 design space.
    const POINT* GetCellOutline(int cell) const { return &m_outlines[cell * 9]; }
    // Design space to page pixels and back, through the honeycomb area.
    int GetScale();
    POINT ToPage(POINT design);
    int HitTest(int x, int y);
    RECT GetGreyRect(int i);
    // The snap of one channel with tolerance 16.
    static int Snap(int v);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void BuildHoneycomb();
    // Drawn in design units through the DC's anisotropic mapping.
    void DrawHoneycomb(CDC* dc, const RECT& area);
    void OutlineCell(HDC dc, int cell, DWORD argb);
    POINT HoneycombCentre();

    CBitmap* m_pHoneycomb = nullptr; // owned
    int m_nSelected = -1;
    DWORD m_greys[GreyCount];
    DWORD m_colors[CellCount];
    POINT m_outlines[CellCount * 9];
};

class xDlgCusColor : public xDialog
{
    DECLARE_DYNAMIC(xDlgCusColor)
public:
    explicit xDlgCusColor(DWORD colour);
    ~xDlgCusColor() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void SetColor(DWORD colour, int allModels);

    // H, S, L, R, G, B, C, M, Y, K in that order.
    int Value(int index) const { return *m_values[index]; }
    int GetMouseMode() const { return m_nMouseMode; }
    int GetHotBox() const { return m_nHotBox; }
    BOOL BoxesChanged() const { return m_bBoxesChanged; }
    const RECT& LayoutRect(int index) const { return m_layout[index]; }
    POINT GetCrossHair() const { return {m_nCrossX, m_nCrossY}; }
    int GetBarMarker() const { return m_nBarY; }
    // The opaque colour of the RGB values.
    DWORD CurrentColor() const { return 0xFF000000 | (DWORD)m_nR << 16 | (DWORD)m_nG << 8 | (DWORD)m_nB; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DoLayout();
    void UpdateMarkers();
    void Track(CPoint point, BOOL pressed);
    int BoxAt(CPoint point) const;
    void RefreshEdits(int except);
    void ReportColor(DWORD colour);
    void DrawField(CDC* dc);
    void DrawBar(CDC* dc);
    void DrawBoxes(CDC* dc);
    void DrawSwatches(CDC* dc);

    xNumEdit m_edits[10];
    int m_nCrossX = 0;
    int m_nCrossY = 0;
    int m_nBarX = 0;
    int m_nBarY = 0;
    CBitmap* m_pField = nullptr; // owned
    RECT m_layout[30] = {};
    int m_bBoxesChanged = 0;
    int m_nH = 0, m_nS = 0, m_nL = 0;
    int m_nR = 0, m_nG = 0, m_nB = 0;
    int m_nC = 0, m_nM = 0, m_nY = 0, m_nK = 100;
    int* const m_values[10] = {&m_nH, &m_nS, &m_nL, &m_nR, &m_nG, &m_nB, &m_nC, &m_nM, &m_nY, &m_nK};
    int m_nHotBox = -1;
    int m_nMouseMode = 0;
};
