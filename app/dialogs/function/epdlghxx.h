#pragma once
// The structural formula dialog: the user draws a structure on a grid of atom positions (even
// rows and columns) and bond cells between them (horizontal, vertical, and the two diagonals),
// or starts from one of twelve drawn structures, and picks the row that sits on the text
// baseline. OK checks that the drawing is one connected structure around its baseline and packs
// it into the words the chemistry template's structure kind reads.
#include <vector>

#include "app/dialogs/function/epareaclickdialog.h"
#include "app/dialogs/function/epwndbuttons.h"
#include "base/znocopy.h"

constexpr UINT IDD_CHEMSTRUCTURE = 1775;
// The twelve drawn structures: a strip of 4 x 3 cells of 25 pixels.
constexpr UINT IDB_CHEM_STRUCTURES = 1776;
constexpr int IDC_HXX_AREA = 5606;
constexpr int IDC_HXX_PRESETS = 5607;
constexpr int IDC_HXX_BASELINE = 5608; // the baseline row's number
constexpr int IDC_HXX_UP = 5609;
constexpr int IDC_HXX_DOWN = 5610;
constexpr int IDC_HXX_CLEAR = 5144;

class epDlgHxx : public epAreaClickDialog
{
public:
    explicit epDlgHxx(CWnd* parent);
    ~epDlgHxx() override;
    Z_NO_COPY(epDlgHxx);

    static const int kRows = 13, kCols = 15, kPresets = 12, kStartBaseLine = 6;
    static const int kMsgNotConnected = 2292, kMsgNoAtom = 2293, kMsgBaseLineOutside = 2294;

    int Cell(int row, int col) const { return m_cells[row][col]; }
    void SetCell(int row, int col, int value) { m_cells[row][col] = value; }
    // A click on cell (row, col) with step 1 (left button) or -1 (right): an atom position
    // toggles; a bond cycles through its values unless it is empty and a neighbour would meet
    // it at 45 degrees. 1 when the cell changed.
    int ClickCell(int row, int col, int step);
    // A click at (dx, dy) from the grid's origin with cell size s; 1 when a cell changed.
    int ClickAt(int dx, int dy, int s, int step);
    // Drawn structure index (0-11): the grid cleared, the baseline back to its start row.
    void LoadPreset(int index);
    void ClearAll();
    WORD GetBaseLine() const { return m_wBaseLine; }
    void SetBaseLine(WORD row) { m_wBaseLine = row; }
    // 0 when the drawing can be packed, else the number of the message that says why not.
    int Check() const;
    // The head word (count, columns and rows spanned) and one word per non-zero cell, row by row;
    // baseline made relative to the first row.
    std::vector<WORD> Pack(WORD& baseline) const;
    // The packed result of the last OK (empty before).
    const std::vector<WORD>& GetData() const { return m_data; }
    const epWndButtons& Presets() const { return m_presets; }
    // The drawing area in dialog client coordinates (empty before the dialog is made), its
    // cell size and the grid's origin within it.
    RECT GetArea() const { return m_area; }
    int CellSize() const;
    POINT Origin() const;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnPreset();
    afx_msg void OnBaseLineUp();
    afx_msg void OnBaseLineDown();
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    void AreaClick(CPoint point, int step) override;
    // Whether an empty bond cell would meet a set neighbour at 45 degrees.
    bool MeetsAtAngle(int row, int col) const;
    void Walk(int row, int col, std::vector<char>& visited) const;
    void UpdateBaseLine();
    void Repaint();
    void DrawCell(HDC dc, int row, int col, const RECT& cell) const;

    int m_cells[kRows][kCols] = {};
    WORD m_wBaseLine = kStartBaseLine;
    std::vector<WORD> m_data;
    epWndButtons m_presets;
    RECT m_area{};
};
