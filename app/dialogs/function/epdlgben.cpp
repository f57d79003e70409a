// The benzene ring dialog.
#include "app/dialogs/function/epdlgben.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/dialogs/controls/epareapaint.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

// The order is that of the grid cells, because SelectType uses the cell index here. Even places
// hold 0xF071 to 0xF074, odd places 0xF076 to 0xF079, and IsFamilyB tells the families apart by
// comparing with 0xF074, so a new code has to keep to that split.
const WORD epDlgBen::kGlyphs[epDlgBen::kTypes] = {0xF071, 0xF076, 0xF072, 0xF077, 0xF073, 0xF078, 0xF074, 0xF079};

namespace
{
#include "app/dialogs/function/epdlgben.dlg.h"

void RegisterBenTemplate()
{
    epRegisterDialogTemplate(IDD_BENZENE, kBenTemplate);
}

POINT Turned(POINT centre, POINT p, int sixths)
{
    // Each sixth is 60 degrees. With centre (100, 100), the point (100, 70) turned by one sixth
    // has dx 0 and dy -30 and lands on (126, 85) after rounding. Callers turn the same start point
    // each time, so rounding errors do not add up.
    const double a = sixths * 3.14159265358979323846 / 3, dx = p.x - centre.x, dy = p.y - centre.y;
    // Clockwise on the screen, y growing downward.
    return POINT{centre.x + (LONG)std::lround(dx * std::cos(a) - dy * std::sin(a)),
                 centre.y + (LONG)std::lround(dx * std::sin(a) + dy * std::cos(a))};
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgBen, epAreaClickDialog)
ON_WM_PAINT()
ON_CONTROL(STN_CLICKED, IDC_BEN_TYPE, OnType)
END_MESSAGE_MAP()

epDlgBen::epDlgBen(CWnd* parent) : epAreaClickDialog(IDD_BENZENE, parent)
{
    RegisterBenTemplate();
    // The label squares and the stubs' lengths follow the visual manager's button height.
    m_nSide = std::max(xVisualControl::GetButtonHeight(FALSE), 4);
}

void epDlgBen::SetAreaSize(int W, int H)
{
    // With a side of 20, L is 30. An area of 230 by 180 then puts the centre at (130, 90), 15
    // pixels right of the middle, which leaves room on the left for the baseline marks. R is 30
    // and the inner radius 25.
    const int b = m_nSide, L = 3 * b / 2;
    m_centre = POINT{(W - L) / 2 + L, H / 2};
    m_nRadius = H / 6;
    const int R = m_nRadius, r = R * 6 / 7;
    // Family A stands on a corner, family B lies on a side; each stub points away from the ring.
    const POINT startA{m_centre.x, m_centre.y - R}, startB{m_centre.x - R, m_centre.y};
    const POINT innerA{m_centre.x, m_centre.y - r}, innerB{m_centre.x - r, m_centre.y};
    static const POINT kOutA[kCorners] = {{0, -1}, {1, 0}, {1, 0}, {0, 1}, {-1, 0}, {-1, 0}};
    static const POINT kOutB[kCorners] = {{-1, 0}, {0, -1}, {0, -1}, {1, 0}, {0, 1}, {0, 1}};
    for (int k = 0; k < kCorners; k++)
    {
        // Corner numbers run clockwise, from the top in family A and from the left in family B. In
        // the example above, corner 1 is (156, 75) in A and (115, 64) in B.
        m_corners[0][k] = Turned(m_centre, startA, k);
        m_corners[1][k] = Turned(m_centre, startB, k);
        m_inner[0][k] = Turned(m_centre, innerA, k);
        m_inner[1][k] = Turned(m_centre, innerB, k);
        m_ends[0][k] = POINT{m_corners[0][k].x + L * kOutA[k].x, m_corners[0][k].y + L * kOutA[k].y};
        m_ends[1][k] = POINT{m_corners[1][k].x + L * kOutB[k].x, m_corners[1][k].y + L * kOutB[k].y};
    }
    // Candidates 0 to 4 belong to family A: the centre, the upper and lower side corners, and the
    // top and bottom stub ends. Candidates 5 to 7 belong to family B: the centre and the upper and
    // lower stub ends.
    m_candidateY[0] = m_centre.y;
    m_candidateY[1] = m_corners[0][1].y;
    m_candidateY[2] = m_corners[0][2].y;
    m_candidateY[3] = m_ends[0][0].y;
    m_candidateY[4] = m_ends[0][3].y;
    m_candidateY[5] = m_centre.y;
    m_candidateY[6] = m_ends[1][1].y;
    m_candidateY[7] = m_ends[1][4].y;
}

void epDlgBen::SelectType(int index)
{
    // An index outside the table keeps the previous glyph. A valid one also overwrites any result
    // that Build left in m_dwCode.
    if (index >= 0 && index < kTypes) m_dwCode = kGlyphs[index];
}

void epDlgBen::UpdateAvailable()
{
    // A stub end can serve as a baseline only while a label sits at that height. Both families are
    // updated because they share the labels. A chosen baseline that is no longer available falls
    // back to its family's centre, 0 or 5.
    m_available[3] = m_labels[0];
    m_available[4] = m_labels[3];
    m_available[6] = m_labels[1] || m_labels[2];
    m_available[7] = m_labels[4] || m_labels[5];
    if (!m_available[m_nBaseA]) m_nBaseA = 0;
    if (!m_available[m_nBaseB]) m_nBaseB = 5;
}

int epDlgBen::ClickAt(POINT p)
{
    const bool b = IsFamilyB();
    const int t = m_nSide / 2, t2 = m_nSide / 4;
    // The label boxes are tested before the stubs because a stub's hit area covers part of its
    // box. For a stub from (130, 60) to (130, 30) and a side of 20, a click at y 35 toggles the
    // label and one at y 50 reaches the stub.
    for (int k = 0; k < kCorners; k++)
    {
        const POINT e = m_ends[b][k];
        if (std::abs(p.x - e.x) <= t && std::abs(p.y - e.y) <= t)
        {
            m_labels[k] = !m_labels[k];
            UpdateAvailable();
            return 1;
        }
    }
    for (int k = 0; k < kCorners; k++)
    {
        const POINT c = m_corners[b][k], e = m_ends[b][k];
        const RECT hit{std::min(c.x, e.x) - t2, std::min(c.y, e.y) - t2, std::max(c.x, e.x) + t2, std::max(c.y, e.y) + t2};
        if (p.x < hit.left || p.x >= hit.right || p.y < hit.top || p.y >= hit.bottom) continue;
        // A click on the stub of a labelled corner clears the label and the bond together.
        // Toggling a label above leaves m_bonds alone, so a bond set earlier is still there once
        // the label is gone.
        if (m_bonds[k] || m_labels[k])
            m_bonds[k] = m_labels[k] = false;
        else
            m_bonds[k] = true;
        UpdateAvailable();
        return 1;
    }
    // This strip matches the marks that OnPaint draws from x 10 to 40. Just the candidates of the
    // current family can be hit.
    for (int i = b ? 5 : 0; i < (b ? kTypes : 5); i++)
        if (m_available[i] && p.x > 9 && p.x <= 40 && std::abs(p.y - m_candidateY[i]) < t2)
        {
            (b ? m_nBaseB : m_nBaseA) = i;
            return 1;
        }
    return 0;
}

void epDlgBen::Build()
{
    int mask = 0, labels = 0;
    for (int k = 0; k < kCorners; k++)
    {
        // A label implies a bond, so its corner is set in both masks.
        if (m_bonds[k] || m_labels[k]) mask |= 1 << k;
        if (m_labels[k]) labels |= 1 << k;
    }
    const DWORD glyph = m_dwCode;
    if (!labels)
    {
        // Without labels candidates 3 and 4 are not available, so d is at most 2 and fits above
        // the six mask bits. Glyph 0xF072 with bonds at corners 0 and 3 and baseline 1 gives mask
        // 9 and code 0x25004972.
        const int d = (glyph & 0xFF) < 0x75 ? m_nBaseA : 0;
        m_wCode = 0;
        m_dwCode = 0x25000000 | (DWORD)d << 14 | (DWORD)mask << 8 | (glyph & 0xFF);
        return;
    }
    // A label at corner 0 with bonds at 0 and 3 gives 0x49. The word is never 0 here, whereas the
    // branch without labels sets it to 0.
    m_wCode = (WORD)(labels << 6 | mask);
    const int d = glyph < 0xF075 ? m_nBaseA : m_nBaseB - 5;
    static const DWORD kFlags[] = {0, 0x1000, 0x2000, 0x4000, 0x8000};
    // Here the baseline is a single flag bit, not a number: glyph 0xF072 with baseline 3 gives
    // 0x4072. This replaces the glyph that IsFamilyB and the drawing depend on, so SelectType has
    // to run before Build is used again.
    m_dwCode = (glyph & 0xFFF) | (d >= 0 && d <= 4 ? kFlags[d] : 0);
}

void epDlgBen::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BEN_TYPE, m_grid);
}

BOOL epDlgBen::OnInitDialog()
{
    xDialog::OnInitDialog();
    if (!GetItemRect(IDC_BEN_AREA, &m_area)) return FALSE;
    // The area's frame is drawn with the ring: the static only marks the place.
    HideDlgItem(IDC_BEN_AREA);
    SetAreaSize(m_area.right - m_area.left, m_area.bottom - m_area.top);
    WCHAR glyphs[kTypes];
    for (int i = 0; i < kTypes; i++) glyphs[i] = (WCHAR)kGlyphs[i];
    m_drawer.SetChars(glyphs, kTypes);
    m_grid.SetDrawer(&m_drawer, 2, 35, 35, 2);
    // The grid's selection and the dialog's glyph are separate states and are set together. Index
    // 2 is 0xF072, the value m_dwCode starts with.
    m_grid.SetCurSel(2);
    SelectType(2);
    return TRUE;
}

void epDlgBen::OnType()
{
    // Bonds and labels are kept by corner number, so they stay when the family changes, and each
    // family remembers its own baseline.
    SelectType(m_grid.GetCurSel());
    ::InvalidateRect(m_hWnd, &m_area, FALSE);
}

void epDlgBen::AreaClick(CPoint point, int)
{
    // ClickAt works in the area's own coordinates, with the origin at its top left corner. The
    // right and bottom edges count as outside.
    const POINT p{point.x - m_area.left, point.y - m_area.top};
    if (p.x < 0 || p.y < 0 || point.x >= m_area.right || point.y >= m_area.bottom) return;
    if (ClickAt(p)) ::InvalidateRect(m_hWnd, &m_area, FALSE);
}

void epDlgBen::OnPaint()
{
    xMemDC::PaintArea(this, m_area, [&](HDC dc, int w, int h) {
        const bool b = IsFamilyB();
        const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT), faint = epFaintWindowColor();
        // The null brush keeps the Ellipse below from filling the ring.
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        auto line = [dc](COLORREF colour, POINT a, POINT z) {
            HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
            HGDIOBJ old = ::SelectObject(dc, pen);
            ::MoveToEx(dc, a.x, a.y, nullptr);
            ::LineTo(dc, z.x, z.y);
            ::SelectObject(dc, old);
            ::DeleteObject(pen);
        };
        for (int k = 0; k < kCorners; k++)
        {
            // Stubs and boxes that are not set are still drawn, in the faint colour, to show where
            // a click works.
            line(m_bonds[k] || m_labels[k] ? text : faint, m_corners[b][k], m_ends[b][k]);
            const POINT e = m_ends[b][k];
            const RECT sq{e.x - m_nSide / 2, e.y - m_nSide / 2, e.x + m_nSide / 2, e.y + m_nSide / 2};
            HBRUSH frame = ::CreateSolidBrush(m_labels[k] ? text : faint);
            ::FrameRect(dc, &sq, frame);
            ::DeleteObject(frame);
            // The remainder joins corner 5 back to corner 0 and closes the ring.
            line(text, m_corners[b][k], m_corners[b][(k + 1) % kCorners]);
        }
        for (int i = b ? 5 : 0; i < (b ? kTypes : 5); i++)
        {
            if (!m_available[i]) continue;
            const bool chosen = i == (b ? m_nBaseB : m_nBaseA);
            const int y = m_candidateY[i];
            line(chosen ? RGB(255, 0, 0) : faint, POINT{10, y}, POINT{40, y});
            if (chosen) line(RGB(255, 0, 0), POINT{36, y - 4}, POINT{40, y}), line(RGB(255, 0, 0), POINT{40, y}, POINT{35, y + 5});
        }
        const WORD glyph = (WORD)m_dwCode;
        if (glyph == 0xF074 || glyph == 0xF079)
        {
            // This is two fifths of the ring's radius: corners at y 60 and 120 give 12. Family A's
            // corners serve for both families, since the two rings have the same radius.
            const int e = (m_corners[0][3].y - m_corners[0][0].y) / 5;
            HPEN pen = ::CreatePen(PS_SOLID, 1, text);
            HGDIOBJ old = ::SelectObject(dc, pen);
            ::Ellipse(dc, m_centre.x - e, m_centre.y - e, m_centre.x + e, m_centre.y + e);
            ::SelectObject(dc, old);
            ::DeleteObject(pen);
        }
        // The double-bond types: three inner sides, starting at side 1-2 or side 0-1.
        const bool oddSides = glyph == 0xF072 || glyph == 0xF078, evenSides = glyph == 0xF073 || glyph == 0xF077;
        // Steps of two take alternate sides, 1, 3, 5 or 0, 2, 4. The remainder lets side 5 end at
        // corner 0. For the other glyphs the loop does not run.
        for (int s = oddSides ? 1 : 0; (oddSides || evenSides) && s < kCorners; s += 2)
            line(text, m_inner[b][s], m_inner[b][(s + 1) % kCorners]);
        ::SelectObject(dc, oldBrush);
        HBRUSH shadow = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
        const RECT all{0, 0, w, h};
        ::FrameRect(dc, &all, shadow);
        ::DeleteObject(shadow);
    });
}

void epDlgBen::OnOK()
{
    // The result is built before the dialog ends, so GetCode and GetKind hold it once DoModal
    // returns.
    Build();
    EndDialog(IDOK);
}
