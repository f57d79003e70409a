#pragma once
// The electron formula dialog: atoms on a 5 x 7 grid around a fixed central atom, and groups
// of electron marks (dots and crosses) in the gaps left of and above the positions. OK checks
// that every atom is joined to the centre through shared marks and packs the grid for the
// chemistry template's electron-dot kind.
#include <vector>

#include "app/dialogs/function/epareaclickdialog.h"
#include "base/znocopy.h"

constexpr UINT IDD_ELECTRONFORMULA = 1780;
// The marks' pictures: twelve 5 x 17 groups for the gaps on the left, twelve 17 x 5 above.
constexpr UINT IDB_ELECTRON_MARKS_LEFT = 1781, IDB_ELECTRON_MARKS_TOP = 1782;
constexpr int IDC_DZS_AREA = 5606;
constexpr int IDC_DZS_RESET = 1459;

class epDlgDzs : public epAreaClickDialog
{
public:
    explicit epDlgDzs(CWnd* parent);
    ~epDlgDzs() override;
    Z_NO_COPY(epDlgDzs);

    static const int kRows = 6, kCols = 8; // atoms in rows 0-4 and columns 0-6
    static const int kCentreRow = 2, kCentreCol = 3, kMarks = 12;
    static const DWORD kAtom = 0x10000, kVisited = 0x100000;
    static const int kMsgNotJoined = 2292;

    // A click in the click grid's coordinates (one unit left of and above the atom grid) with
    // the unit d: a gap's mark moves by step through 0-12, an atom square toggles the atom
    // (never the centre). 1 when something changed.
    int ClickAt(int dx, int dy, int d, int step);
    void Reset();
    // Whether every atom and every mark joins the centre.
    bool IsJoined();
    // The head word (count, columns and rows spanned) and the cells, the baseline row made
    // relative to the first row.
    std::vector<WORD> Pack(WORD& baseline) const;
    DWORD Cell(int row, int col) const { return m_cells[row][col]; }
    void SetCell(int row, int col, DWORD value) { m_cells[row][col] = value; }
    const std::vector<WORD>& GetData() const { return m_data; }
    WORD GetBaseLine() const { return m_wBaseLine; }
    // The drawing area in client coordinates (empty before the dialog is made).
    RECT GetArea() const { return m_area; }
    // The unit of the area's grid.
    int Unit() const;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()

private:
    void Visit(int row, int col);
    void AreaClick(CPoint point, int step) override;
    void DrawMark(HDC dc, int x, int y, int value, bool vertical);

    DWORD m_cells[kRows][kCols] = {};
    WORD m_wBaseLine = kCentreRow;
    std::vector<WORD> m_data;
    RECT m_area{};
    // The marks' strips, loaded on first paint; owned.
    HBITMAP m_hMarks[2] = {};
};
