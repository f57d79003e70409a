// The structural formula dialog.
#include "app/dialogs/function/epdlghxx.h"

#include <algorithm>

#include "app/shell/services/epdialogtemplate.h"
#include "base/zsystem.h"
#include "document/core/epcolor.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
#include "app/dialogs/function/epdlghxx.dlg.h"

// Lets the user click a structural formula together on a grid and packs it into words. In m_cells,
// an even row and column mark an atom and the cells between atoms are bonds, whose number gives
// direction and stroke count. Clicks pass from AreaClick through ClickAt to ClickCell, a preset
// replaces the whole grid, and OnPaint draws the result. OK runs Check, which uses Walk to find
// unconnected parts, and a grid that passes goes to Pack. m_wBaseLine is a grid row until then and
// afterwards counts from the structure's top.
void RegisterHxxTemplate()
{
    epRegisterDialogTemplate(IDD_CHEMSTRUCTURE, kHxxTemplate);
}

// One cell of a drawn structure: (row, column) = value.
struct HxxSet
{
    signed char row, col, value;
};

// The six atoms of the two hexagons, and the atoms of the other structures.
const HxxSet kFlatRing[] = {{4, 6, 1}, {4, 8, 1}, {6, 4, 1}, {6, 10, 1}, {8, 6, 1}, {8, 8, 1}};
const HxxSet kCornerRing[] = {{4, 6, 1}, {6, 4, 1}, {6, 8, 1}, {8, 4, 1}, {8, 8, 1}, {10, 6, 1}};

// The atom list can be shared by several presets, while the bonds are a preset's own. Just the
// first bondCount entries of bonds are read.
struct HxxPreset
{
    const HxxSet* atoms;
    int atomCount;
    HxxSet bonds[6];
    int bondCount;
};

const HxxSet kChainAtoms[] = {{4, 6, 1}, {6, 6, 1}, {8, 6, 1}};
const HxxSet kCrossAtoms[] = {{4, 6, 1}, {6, 4, 1}, {6, 6, 1}, {6, 8, 1}, {8, 6, 1}};
const HxxSet kLadderAtoms[] = {{4, 6, 1}, {4, 8, 1}, {6, 6, 1}, {6, 8, 1}, {8, 6, 1}, {8, 8, 1}};
const HxxSet kFourAtoms[] = {{4, 6, 1}, {6, 4, 1}, {6, 6, 1}, {6, 8, 1}};
const HxxSet kSquareAtoms[] = {{6, 6, 1}, {6, 8, 1}, {8, 6, 1}, {8, 8, 1}};

// The index is the cell number in the preset grid, so the order must match its pictures. In the
// first entry, {5, 5, 6} is a single rising bond joining atoms (4, 6) and (6, 4).
const HxxPreset kHxxPresets[epDlgHxx::kPresets] = {
    {kFlatRing, 6, {{4, 7, 1}, {5, 5, 6}, {5, 9, 1}, {7, 5, 1}, {7, 9, 6}, {8, 7, 1}}, 6},
    {kCornerRing, 6, {{5, 5, 6}, {5, 7, 1}, {7, 4, 1}, {7, 8, 1}, {9, 5, 1}, {9, 7, 6}}, 6},
    {kChainAtoms, 3, {{5, 6, 1}, {7, 6, 1}}, 2},
    {kCrossAtoms, 5, {{5, 6, 1}, {6, 5, 1}, {6, 7, 1}, {7, 6, 1}}, 4},
    {kFlatRing, 6, {{4, 7, 2}, {5, 5, 6}, {5, 9, 1}, {7, 5, 2}, {7, 9, 5}, {8, 7, 1}}, 6},
    {kCornerRing, 6, {{5, 5, 5}, {5, 7, 1}, {7, 4, 1}, {7, 8, 2}, {9, 5, 2}, {9, 7, 6}}, 6},
    {kLadderAtoms, 6, {{4, 7, 1}, {5, 6, 1}, {6, 7, 1}, {7, 6, 1}, {8, 7, 1}}, 5},
    {kLadderAtoms, 6, {{4, 7, 1}, {5, 8, 1}, {6, 7, 1}, {7, 8, 1}, {8, 7, 1}}, 5},
    {kFlatRing, 6, {{4, 7, 1}, {5, 5, 5}, {5, 9, 2}, {7, 5, 1}, {7, 9, 6}, {8, 7, 2}}, 6},
    {kCornerRing, 6, {{5, 5, 6}, {5, 7, 2}, {7, 4, 2}, {7, 8, 1}, {9, 5, 1}, {9, 7, 5}}, 6},
    {kFourAtoms, 4, {{5, 6, 2}, {6, 5, 1}, {6, 7, 1}}, 3},
    {kSquareAtoms, 4, {{6, 7, 1}, {7, 6, 1}, {7, 8, 1}}, 3},
};

// The eight directions a walk tries from an atom, as (row step, column step).
const int kHxxDirections[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

bool HxxInside(int r, int c)
{
    return r >= 0 && c >= 0 && r < epDlgHxx::kRows && c < epDlgHxx::kCols;
}

void HxxLine(HDC dc, int x0, int y0, int x1, int y1)
{
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgHxx, epAreaClickDialog)
ON_WM_PAINT()
ON_CONTROL(STN_CLICKED, IDC_HXX_PRESETS, OnPreset)
ON_BN_CLICKED(IDC_HXX_UP, OnBaseLineUp)
ON_BN_CLICKED(IDC_HXX_DOWN, OnBaseLineDown)
ON_BN_CLICKED(IDC_HXX_CLEAR, OnClear)
END_MESSAGE_MAP()

epDlgHxx::epDlgHxx(CWnd* parent) : epAreaClickDialog(IDD_CHEMSTRUCTURE, parent)
{
    RegisterHxxTemplate();
}

epDlgHxx::~epDlgHxx() = default;

// Tests the bond cells sharing an edge with (r, c). A diagonal bond has straight ones on all four
// sides, a straight bond has diagonal ones along its two long sides. A diagonal in (5, 5) thus
// blocks (4, 5), (6, 5), (5, 4) and (5, 6).
bool epDlgHxx::MeetsAtAngle(int r, int c) const
{
    auto set = [this](int row, int col) { return HxxInside(row, col) && m_cells[row][col] != 0; };
    if (r % 2 && c % 2) return set(r, c - 1) || set(r, c + 1) || set(r - 1, c) || set(r + 1, c);
    if (r % 2 == 0) return set(r - 1, c) || set(r + 1, c);
    return set(r, c - 1) || set(r, c + 1);
}

int epDlgHxx::ClickCell(int r, int c, int step)
{
    if (!HxxInside(r, c)) return 0;
    int& v = m_cells[r][c];
    if (r % 2 == 0 && c % 2 == 0)
    {
        v = v ? 0 : 1;
        return 1;
    }
    // Only an empty cell is refused; a bond already there can still be changed or cycled back to
    // none.
    if (v == 0 && MeetsAtAngle(r, c)) return 0;
    // Diagonals: none, three falling, three rising; straight bonds: none to triple.
    const int kinds = r % 2 && c % 2 ? 7 : 4;
    // C++ gives -1 % 7 as -1, so kinds is added before the second %. With step -1 an empty
    // diagonal becomes 6 and an empty straight bond 3; with step 1 a 6 returns to 0.
    v = ((v + step) % kinds + kinds) % kinds;
    return 1;
}

int epDlgHxx::ClickAt(int dx, int dy, int s, int step)
{
    // Division rounds toward zero, so without this test a click just left of or above the grid
    // would land in column or row 0. With s = 20, offset (130, 85) is column 6, row 4, an atom.
    if (s <= 0 || dx <= 0 || dy <= 0) return 0;
    const int c = dx / s, r = dy / s;
    if (c >= kCols || r >= kRows) return 0;
    return ClickCell(r, c, step);
}

void epDlgHxx::LoadPreset(int index)
{
    if (index < 0 || index >= kPresets) return;
    ClearAll();
    const HxxPreset& p = kHxxPresets[index];
    for (int i = 0; i < p.atomCount; i++) m_cells[p.atoms[i].row][p.atoms[i].col] = p.atoms[i].value;
    for (int i = 0; i < p.bondCount; i++) m_cells[p.bonds[i].row][p.bonds[i].col] = p.bonds[i].value;
}

void epDlgHxx::ClearAll()
{
    for (auto& row : m_cells) std::fill(std::begin(row), std::end(row), 0);
    // The baseline is reset too, so callers with an open dialog follow up with UpdateBaseLine.
    m_wBaseLine = kStartBaseLine;
}

// Depth-first search from the atom at (r, c): one step in a direction is the bond, two steps the
// next atom. The caller must mark the starting atom itself.
void epDlgHxx::Walk(int r, int c, std::vector<char>& visited) const
{
    for (const auto& d : kHxxDirections)
    {
        const int dr = d[0], dc = d[1], br = r + dr, bc = c + dc;
        if (!HxxInside(br, bc) || visited[(size_t)(br * kCols + bc)] || !m_cells[br][bc]) continue;
        const int v = m_cells[br][bc];
        // A diagonal bond joins only along its own diagonal.
        if (dr == dc && (v < 1 || v > 3)) continue;
        if (dr == -dc && (v < 4 || v > 6)) continue;
        // Marked before the far end is tested, so a bond that closes a ring or ends without an
        // atom still counts as connected.
        visited[(size_t)(br * kCols + bc)] = 1;
        const int ar = r + 2 * dr, ac = c + 2 * dc;
        if (HxxInside(ar, ac) && m_cells[ar][ac] && !visited[(size_t)(ar * kCols + ac)])
        {
            visited[(size_t)(ar * kCols + ac)] = 1;
            Walk(ar, ac, visited);
        }
    }
}

int epDlgHxx::Check() const
{
    int fr = -1, fc = -1;
    for (int c = 0; c < kCols && fr < 0; c += 2)
        for (int r = 0; r < kRows; r += 2)
            if (m_cells[r][c])
            {
                fr = r, fc = c;
                break;
            }
    if (fr < 0) return kMsgNoAtom;
    std::vector<char> visited((size_t)(kRows * kCols), 0);
    visited[(size_t)(fr * kCols + fc)] = 1;
    Walk(fr, fc, visited);
    int top = kRows, bottom = -1;
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kCols; c++)
        {
            if (!m_cells[r][c]) continue;
            if (!visited[(size_t)(r * kCols + c)]) return kMsgNotConnected;
            // Bonds count toward the range as well as atoms. The first preset fills rows 4 to 8,
            // so a baseline of 3 or 9 is refused.
            top = std::min(top, r), bottom = std::max(bottom, r);
        }
    if ((int)m_wBaseLine < top || (int)m_wBaseLine > bottom) return kMsgBaseLineOutside;
    return 0;
}

// The first word holds the number of filled cells in the low byte, the column span in bits 8-11
// and the row span in bits 12-15. Each filled cell follows in row order, with its value and its
// offsets from the corner. The first preset has 12 cells over 7 columns and 5 rows, giving 0x570C,
// and its atom (4, 6) becomes 0x0201.
std::vector<WORD> epDlgHxx::Pack(WORD& baseline) const
{
    int r0 = kRows, c0 = kCols, r1 = -1, c1 = -1, n = 0;
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kCols; c++)
            if (m_cells[r][c])
            {
                r0 = std::min(r0, r), c0 = std::min(c0, c), r1 = std::max(r1, r), c1 = std::max(c1, c);
                n++;
            }
    if (n == 0) return {};
    // The spans run from atom row to atom row (and column): even at both ends.
    r0 &= ~1, c0 &= ~1, r1 = (r1 + 1) & ~1, c1 = (c1 + 1) & ~1;
    std::vector<WORD> data{(WORD)(n | (c1 - c0 + 1) << 8 | (r1 - r0 + 1) << 12)};
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kCols; c++)
            if (m_cells[r][c]) data.push_back((WORD)((m_cells[r][c] & 0xFF) | (c - c0) << 8 | (r - r0) << 12));
    // Check has already placed the baseline no higher than the top filled row, so this cannot go
    // negative when called from OnOK. Row 6 with r0 = 4 gives 2.
    baseline = (WORD)(baseline - r0);
    return data;
}

void epDlgHxx::DoDataExchange(CDataExchange* dx)
{
    epAreaClickDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HXX_PRESETS, m_presets);
}

BOOL epDlgHxx::OnInitDialog()
{
    epAreaClickDialog::OnInitDialog();
    // The grid is drawn with the dialog: the static only marks the place.
    if (GetItemRect(IDC_HXX_AREA, &m_area)) HideDlgItem(IDC_HXX_AREA);
    m_presets.SetImages(kPresets, 4, IDB_CHEM_STRUCTURES, 25, 25, 4);
    m_presets.SetCurSel(-1);
    UpdateBaseLine();
    return TRUE;
}

int epDlgHxx::CellSize() const
{
    const int w = m_area.right - m_area.left, h = m_area.bottom - m_area.top;
    // The divisors leave a margin around the 13 by 16 cells that Origin centres. An area 360 wide
    // and 300 high gives cells of 20 and the origin (40, 20).
    return std::min(h / 15, w / 18);
}

POINT epDlgHxx::Origin() const
{
    const int s = CellSize(), w = m_area.right - m_area.left, h = m_area.bottom - m_area.top;
    // Room on the left for the baseline arrow.
    return POINT{(w - 16 * s) / 2 + s, (h - 13 * s) / 2};
}

void epDlgHxx::AreaClick(CPoint point, int step)
{
    if (point.x < m_area.left || point.x >= m_area.right || point.y < m_area.top || point.y >= m_area.bottom) return;
    const POINT o = Origin();
    // The point is in client coordinates but Origin is relative to the area, so both offsets are
    // subtracted. After a change the preset is deselected, as the drawing may no longer match it.
    if (!ClickAt(point.x - (m_area.left + o.x), point.y - (m_area.top + o.y), CellSize(), step)) return;
    m_presets.SetCurSel(-1);
    Repaint();
}

void epDlgHxx::Repaint()
{
    if (m_hWnd) ::InvalidateRect(m_hWnd, &m_area, FALSE);
}

void epDlgHxx::UpdateBaseLine()
{
    if (!m_hWnd) return;
    WCHAR text[16];
    ::wsprintfW(text, u"%d", (int)m_wBaseLine);
    ::SetDlgItemTextW(m_hWnd, IDC_HXX_BASELINE, text);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_HXX_UP), m_wBaseLine != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_HXX_DOWN), m_wBaseLine <= 11);
}

void epDlgHxx::OnPreset()
{
    LoadPreset(m_presets.GetCurSel());
    Repaint();
    UpdateBaseLine();
}

void epDlgHxx::OnBaseLineUp()
{
    // The baseline is unsigned, so a step below 0 would wrap to 65535.
    if (m_wBaseLine == 0) return;
    m_wBaseLine--;
    Repaint();
    UpdateBaseLine();
}

void epDlgHxx::OnBaseLineDown()
{
    // Row 12 is the lowest baseline, the same limit that disables the button in UpdateBaseLine.
    if (m_wBaseLine > 11) return;
    m_wBaseLine++;
    Repaint();
    UpdateBaseLine();
}

void epDlgHxx::OnClear()
{
    ClearAll();
    m_presets.SetCurSel(-1);
    Repaint();
    UpdateBaseLine();
}

// Relies on the pen and brush OnPaint has selected: they give Rectangle its outline and filling
// and colour the bond strokes.
void epDlgHxx::DrawCell(HDC dc, int r, int c, const RECT& cell) const
{
    const int v = m_cells[r][c];
    if (r % 2 == 0 && c % 2 == 0)
    {
        if (v)
            ::Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
        else
        {
            HBRUSH faint = ::CreateSolidBrush(epGetFaceColor(::GetSysColor(COLOR_WINDOW), 90) & 0xFFFFFF);
            ::FrameRect(dc, &cell, faint);
            ::DeleteObject(faint);
        }
        return;
    }
    if (!v) return;
    const int midX = (cell.left + cell.right) / 2, midY = (cell.top + cell.bottom) / 2;
    if (r % 2 == 0 || c % 2 == 0)
    {
        // Straight bonds: one stroke in the middle, two at ±2, three at 0 and ±3.
        const int offsets[3][3] = {{0}, {-2, 2}, {-3, 0, 3}};
        const bool horizontal = r % 2 == 0;
        for (int i = 0; i < v; i++)
        {
            const int o = offsets[v - 1][i];
            if (horizontal)
                HxxLine(dc, cell.left + 2, midY + o, cell.right - 2, midY + o);
            else
                HxxLine(dc, midX + o, cell.top + 2, midX + o, cell.bottom - 2);
        }
        return;
    }
    const int l = cell.left + 2, t = cell.top + 2, rt = cell.right - 2, b = cell.bottom - 2;
    const bool rising = v >= 4;
    // Rising values count down: 4 is three strokes, 5 two and 6 one.
    const int count = rising ? 7 - v : v;
    // The falling strokes; rising ones are their mirror images.
    auto stroke = [&](int x0, int y0, int x1, int y1) {
        // Mirrors x about the cell's middle: in a cell from 0 to 20, l is 2 and rt is 18, so 3
        // becomes 17.
        if (rising) x0 = l + rt - x0, x1 = l + rt - x1;
        HxxLine(dc, x0, y0, x1, y1);
    };
    if (count == 1) stroke(l + 1, t + 1, rt - 1, b - 1);
    if (count == 2)
    {
        stroke(l + 3, t, rt, b - 3);
        stroke(l, t + 3, rt - 3, b);
    }
    if (count == 3)
    {
        stroke(l + 2, t + 2, rt - 2, b - 2);
        stroke(l + 6, t + 2, rt - 2, b - 6);
        stroke(l + 2, t + 6, rt - 6, b - 2);
    }
}

void epDlgHxx::OnPaint()
{
    xMemDC::PaintArea(this, m_area, [&](HDC dc, int w, int h) {
        // The buffer's origin is the area's top-left corner.
        const int s = CellSize();
        const POINT o = Origin();
        HPEN red = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HGDIOBJ oldPen = ::SelectObject(dc, red);
        const int y = o.y + m_wBaseLine * s + s / 2;
        HxxLine(dc, 10, y, o.x - 10, y);
        const POINT head[] = {{o.x - 14, y - 4}, {o.x - 10, y}, {o.x - 15, y + 5}};
        ::Polyline(dc, head, 3);
        // A GDI object must not be deleted while selected. This pen replaces the red one, and the
        // old pen and brush go back before the deletions below.
        HPEN ink = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SelectObject(dc, ink);
        HBRUSH back = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
        HGDIOBJ oldBrush = ::SelectObject(dc, back);
        for (int r = 0; r < kRows; r++)
            for (int c = 0; c < kCols; c++)
            {
                const RECT cell{o.x + c * s, o.y + r * s, o.x + c * s + s, o.y + r * s + s};
                DrawCell(dc, r, c, cell);
            }
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(back);
        ::DeleteObject(ink);
        ::DeleteObject(red);
        if (!xVisualControl::DrawBoxBody(dc, zRect(0, 0, w, h), 0))
        {
            const RECT frame{0, 0, w, h};
            HBRUSH shadow = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
            ::FrameRect(dc, &frame, shadow);
            ::DeleteObject(shadow);
        }
    });
}

void epDlgHxx::OnOK()
{
    if (const int message = Check())
    {
        esMsgBox((WORD)message, MB_ICONINFORMATION);
        return;
    }
    WORD baseline = m_wBaseLine;
    m_data = Pack(baseline);
    // From here the member counts rows from the packed structure's top, not from the grid's.
    m_wBaseLine = baseline;
    EndDialog(IDOK);
}
