// The electron formula dialog.
#include "app/dialogs/function/epdlgdzs.h"

#include <algorithm>

#include "app/dialogs/controls/epareapaint.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"

namespace
{
#include "app/dialogs/function/epdlgdzs.dlg.h"

void RegisterDzsTemplate()
{
    epRegisterDialogTemplate(IDD_ELECTRONFORMULA, kDzsTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgDzs, epAreaClickDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_DZS_RESET, OnReset)
END_MESSAGE_MAP()

epDlgDzs::~epDlgDzs()
{
    for (HBITMAP strip : m_hMarks)
        if (strip) ::DeleteObject(strip);
}

epDlgDzs::epDlgDzs(CWnd* parent) : epAreaClickDialog(IDD_ELECTRONFORMULA, parent)
{
    RegisterDzsTemplate();
    Reset();
}

// The centre atom is put back at once because IsJoined starts its walk there and ClickAt refuses
// to toggle it.
void epDlgDzs::Reset()
{
    for (auto& row : m_cells) std::fill(std::begin(row), std::end(row), 0);
    m_cells[kCentreRow][kCentreCol] = kAtom;
}

// Each position covers 2d by 2d: the first d of each direction is the gap, the rest the atom
// square. With d = 10, a click at (65, 55) gives column 3, rx 5 and row 2, ry 15, which is the gap
// left of the centre. Step 1 then turns its cell from 0x10000 into 0x10010.
int epDlgDzs::ClickAt(int dx, int dy, int d, int step)
{
    // Negative offsets must go before the division, which truncates towards zero and would count
    // them as column or row 0.
    if (d <= 0 || dx < 0 || dy < 0) return 0;
    const int col = dx / (2 * d), row = dy / (2 * d), rx = dx % (2 * d), ry = dy % (2 * d);
    // The corner where the left and the upper gap cross belongs to neither mark.
    if (col >= kCols || row >= kRows || (rx < d && ry < d)) return 0;
    DWORD& cell = m_cells[row][col];
    if (rx < d || ry < d)
    {
        // The left gap's mark in bits 4-7, the upper gap's in bits 0-3.
        const int shift = rx < d ? 4 : 0;
        // Adding kMarks + 1 keeps the dividend positive when stepping back: from 0 with step -1 it
        // is 12 % 13 = 12, and from 12 with step 1 it is 26 % 13 = 0.
        const int value = ((int)((cell >> shift) & 0x0F) + step + kMarks + 1) % (kMarks + 1);
        cell = (cell & ~(0x0Fu << shift)) | ((DWORD)value << shift);
        return 1;
    }
    // Row 5 and column 7 exist only for their gaps, which hold the marks below and to the right of
    // the last atoms.
    if (col > 6 || row > 4 || (row == kCentreRow && col == kCentreCol)) return 0;
    cell ^= kAtom;
    return 1;
}

// Walks from atom to atom over marked gaps. A gap's mark is stored in the cell to its right or
// below it, so the steps left and up test this cell's bits, while the steps right and down test
// the neighbour's.
void epDlgDzs::Visit(int i, int j)
{
    DWORD& cell = m_cells[i][j];
    // Ends the recursion where atoms form a ring or the walk looks back at the atom it came from.
    if (cell & kVisited) return;
    cell |= kVisited;
    if (j > 0 && (cell & 0xF0) && (m_cells[i][j - 1] & kAtom)) Visit(i, j - 1);
    if (i > 0 && (cell & 0x0F) && (m_cells[i - 1][j] & kAtom)) Visit(i - 1, j);
    if (j < 6 && (m_cells[i][j + 1] & kAtom) && (m_cells[i][j + 1] & 0xF0)) Visit(i, j + 1);
    if (i <= 3 && (m_cells[i + 1][j] & kAtom) && (m_cells[i + 1][j] & 0x0F)) Visit(i + 1, j);
}

bool epDlgDzs::IsJoined()
{
    // The flags stay in the cells after a check, so an earlier run would otherwise count atoms as
    // joined that no longer are.
    for (auto& row : m_cells)
        for (DWORD& c : row) c &= ~kVisited;
    Visit(kCentreRow, kCentreCol);
    bool joined = true;
    for (int i = 0; i < kRows; i++)
        for (int j = 0; j < kCols; j++)
        {
            const DWORD c = m_cells[i][j];
            if (c & kAtom)
            {
                // An atom's own marks need no partner across the gap; being reached is enough.
                joined = joined && (c & kVisited);
                continue;
            }
            // A mark beside an empty position needs a joined atom on its other side.
            if ((c & 0xF0) && (j == 0 || !(m_cells[i][j - 1] & kVisited))) joined = false;
            if ((c & 0x0F) && (i == 0 || !(m_cells[i - 1][j] & kVisited))) joined = false;
        }
    return joined;
}

// Each cell word has the marks in bits 0-7, the column in 8-11, the row in 12-14 and the atom flag
// in bit 15. The centre plus an atom to its right with left mark 1 gives the head 0x1202 (one row,
// two columns, two cells), then 0x8000 and 0x8110; a baseline of 2 becomes 0.
std::vector<WORD> epDlgDzs::Pack(WORD& baseline) const
{
    // The bounds start inside out, so the first used cell sets all four.
    int r0 = kRows, c0 = kCols, r1 = -1, c1 = -1, n = 0;
    for (int i = 0; i < kRows; i++)
        for (int j = 0; j < kCols; j++)
            if (m_cells[i][j] & (kAtom | 0xFF))
            {
                r0 = std::min(r0, i), c0 = std::min(c0, j), r1 = std::max(r1, i), c1 = std::max(c1, j);
                n++;
            }
    if (n == 0) return {};
    std::vector<WORD> data{(WORD)(n | (c1 - c0 + 1) << 8 | (r1 - r0 + 1) << 12)};
    for (int i = 0; i < kRows; i++)
        for (int j = 0; j < kCols; j++)
        {
            const DWORD c = m_cells[i][j];
            // The mask must match the counting pass, or the count in the head would differ from
            // the words that follow. It also ignores kVisited.
            if (c & (kAtom | 0xFF))
                data.push_back((WORD)((c & 0xFF) | (j - c0) << 8 | (i - r0) << 12 | ((c & kAtom) ? 0x8000 : 0)));
        }
    baseline = (WORD)(baseline - r0);
    return data;
}

int epDlgDzs::Unit() const
{
    const int w = m_area.right - m_area.left, h = m_area.bottom - m_area.top;
    // The click grid is 15 by 11 units, so dividing by 16 and 12 leaves a margin: 320 by 200 gives
    // min(16, 20) = 16. A tiny area gives 0, which ClickAt rejects.
    return std::min(h / 12, w / 16);
}

BOOL epDlgDzs::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The area's frame is drawn with the grid: the static only marks the place.
    if (GetItemRect(IDC_DZS_AREA, &m_area)) HideDlgItem(IDC_DZS_AREA);
    return TRUE;
}

void epDlgDzs::AreaClick(CPoint point, int step)
{
    if (point.x < m_area.left || point.x >= m_area.right || point.y < m_area.top || point.y >= m_area.bottom) return;
    const int d = Unit(), w = m_area.right - m_area.left, h = m_area.bottom - m_area.top;
    // This origin lies exactly one unit left of and above the one OnPaint uses with 13 and 9
    // units. Change both together, or clicks will miss the squares drawn.
    const int dx = point.x - (m_area.left + (w - 15 * d) / 2), dy = point.y - (m_area.top + (h - 11 * d) / 2);
    if (ClickAt(dx, dy, d, step)) ::InvalidateRect(m_hWnd, &m_area, FALSE);
}





void epDlgDzs::OnReset()
{
    Reset();
    ::InvalidateRect(m_hWnd, &m_area, FALSE);
}

// A mark's cell of its strip as a silhouette in the text colour; white is the strips' ground.
void epDlgDzs::DrawMark(HDC dc, int x, int y, int value, bool vertical)
{
    if (value < 1 || value > kMarks) return;
    HBITMAP& strip = m_hMarks[vertical ? 0 : 1];
    // Loaded on first use and kept for later paints; the reference stores the handle in m_hMarks
    // for the destructor to delete.
    if (!strip) strip = eg_gui::GBitmapLoader::LoadBitmapW(vertical ? IDB_ELECTRON_MARKS_LEFT : IDB_ELECTRON_MARKS_TOP);
    if (!strip) return;
    HDC cells = ::CreateCompatibleDC(dc);
    // The old bitmap has to go back before the DC is deleted, since the strip is selected again
    // for the next mark.
    HGDIOBJ old = ::SelectObject(cells, strip);
    if (vertical)
        zTransBitBltEx(dc, x, y, 5, 17, cells, (value - 1) * 5, 0, 0xFFFFFF, ::GetSysColor(COLOR_WINDOWTEXT));
    else
        zTransBitBltEx(dc, x, y, 17, 5, cells, 0, (value - 1) * 5, 0xFFFFFF, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SelectObject(cells, old);
    ::DeleteDC(cells);
}

void epDlgDzs::OnPaint()
{
    xMemDC::PaintArea(this, m_area, [&](HDC dc, int w, int h) {
        // The buffer's origin is the area's top-left corner.
        const RECT area{0, 0, w, h};
        const int d = Unit();
        const int ox = area.left + (w - 13 * d) / 2, oy = area.top + (h - 9 * d) / 2;
        HPEN guide = ::CreatePen(PS_SOLID, 1, epFaintWindowColor());
        HGDIOBJ old = ::SelectObject(dc, guide);
        ::MoveToEx(dc, area.left + d / 2, area.top + h / 2, nullptr);
        ::LineTo(dc, area.right - d / 2, area.top + h / 2);
        ::SelectObject(dc, old);
        ::DeleteObject(guide);
        for (int i = 0; i < kRows; i++)
            for (int j = 0; j < kCols; j++)
            {
                const RECT sq{ox + 2 * d * j, oy + 2 * d * i, ox + 2 * d * j + d, oy + 2 * d * i + d};
                const DWORD c = m_cells[i][j];
                // Squares are framed for atom positions only, but marks are drawn for every cell,
                // including the extra row and column.
                if (i <= 4 && j <= 6)
                {
                    const bool centre = i == kCentreRow && j == kCentreCol;
                    epFrameIn(dc, sq,
                              centre        ? RGB(255, 0, 0)
                              : (c & kAtom) ? ::GetSysColor(COLOR_WINDOWTEXT)
                                            : epFaintWindowColor());
                }
                DrawMark(dc, sq.left - d / 2 - 3, (sq.top + sq.bottom) / 2 - 8, (int)((c >> 4) & 0x0F), true);
                DrawMark(dc, (sq.left + sq.right) / 2 - 8, sq.top - d / 2 - 3, (int)(c & 0x0F), false);
            }
        epFrameIn(dc, area, ::GetSysColor(COLOR_BTNSHADOW));
    });
}

void epDlgDzs::OnOK()
{
    // A failed check leaves the dialog open with m_data and m_wBaseLine untouched, so the user can
    // mend the grid.
    if (!IsJoined())
    {
        esMsgBox(kMsgNotJoined, MB_ICONINFORMATION);
        return;
    }
    WORD baseline = kCentreRow;
    m_data = Pack(baseline);
    m_wBaseLine = baseline;
    EndDialog(IDOK);
}
