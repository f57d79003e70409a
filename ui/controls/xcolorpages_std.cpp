// The standard-colour page: a honeycomb of 127 hexagons (white in the centre, six rings of
// hues darker outwards) and a stepped column of 15 greys.
#include "base/znocopy.h"
#include "ui/controls/xcolorpages.h"

#include <gdiplus.h>

#include <cmath>
#include <cstdlib>

#include "base/zsystem.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"

void xColorPagesRegisterTemplates();
void xColorPagesHidePlaceholders(xDialog* page, const int* ids, int count);
HFONT xColorPagesMakeFont();
void xColorPagesBeginBuffer(xMemDC& mem, const RECT& area);
void xColorPagesEndBuffer(xMemDC& mem);

namespace
{
// Corner offsets from a cell's centre. The outline is closed by repeating the first corner as the
// ninth point, so code that walks m_outlines uses a stride of 9. A cell spans 15 units across and
// 16 down.
const POINT kStdHexagon[9] = {{-7, -4}, {0, -8}, {1, -8}, {8, -4}, {8, 4}, {1, 8}, {0, 8}, {-7, 4}, {-7, -4}};
// Moves from one cell centre to the next along the six sides of a ring, starting at its rightmost
// cell. The six steps add up to zero, so a walk of r steps per side ends where it began.
const POINT kStdPositionSteps[6] = {{-8, 12}, {-15, 0}, {-8, -12}, {8, -12}, {15, 0}, {8, 12}};
// The same walk on a second hexagon whose points serve just to compute the hue angle. It must keep
// the side order of kStdPositionSteps, because BuildHoneycomb advances both with one index.
const POINT kStdHueSteps[6] = {{-6, 10}, {-12, 0}, {-6, -10}, {6, -10}, {12, 0}, {6, 10}};
} // namespace

IMPLEMENT_DYNAMIC(xDlgStdColor, xDialog)

BEGIN_MESSAGE_MAP(xDlgStdColor, xDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int xDlgStdColor::Snap(int v)
{
    // Pulls channels that lie close to 0, 128, 192 or 255 onto that value and leaves the rest
    // alone: 15 becomes 0 but 16 stays, 113 to 143 become 128, 177 to 207 become 192, and 240
    // becomes 255.
    if (v < 16) return 0;
    if (v > 239) return 255;
    if (std::abs(v - 128) < 16) return 128;
    if (std::abs(v - 192) < 16) return 192;
    return v;
}

xDlgStdColor::xDlgStdColor(DWORD colour) : xDialog(IDD_XCOLOR_STDPAGE, nullptr)
{
    xColorPagesRegisterTemplates();
    // Listed from the top of the column downwards. The alpha byte is 0xFF, as in the honeycomb
    // colours, because SelectColor compares whole 32-bit values; a colour passed with another
    // alpha matches nothing.
    const DWORD greys[GreyCount] = {0xFF000000, 0xFF202020, 0xFF404040, 0xFF606060, 0xFF707070,
                                    0xFF808080, 0xFF909090, 0xFFA0A0A0, 0xFFB0B0B0, 0xFFC0C0C0,
                                    0xFFCCCCCC, 0xFFDCDCDC, 0xFFEBEBEB, 0xFFF5F5F5, 0xFFFFFFFF};
    for (int i = 0; i < GreyCount; ++i)
        m_greys[i] = greys[i];
    // Both colour tables must be filled before SelectColor searches them.
    BuildHoneycomb();
    SelectColor(colour);
}

xDlgStdColor::~xDlgStdColor()
{
    // The bitmap is created by the first OnPaint that has a non-empty honeycomb area, so a page
    // that was never painted has none to free.
    if (m_pHoneycomb)
    {
        m_pHoneycomb->DeleteObject();
        delete m_pHoneycomb;
    }
}

BOOL xDlgStdColor::OnInitDialog()
{
    xDialog::OnInitDialog();
    const int placeholders[] = {IDC_XCOLOR_HONEYCOMB, IDC_XCOLOR_GREYS};
    xColorPagesHidePlaceholders(this, placeholders, 2);
    return TRUE;
}

void xDlgStdColor::BuildHoneycomb()
{
    // Cells are numbered from the centre outwards: cell 0 is white and ring r adds 6 * r cells,
    // giving 1 + 6 * (1 + 2 + 3 + 4 + 5 + 6) = 127. The arrays indexed by cell must hold that
    // many.
    int cell = 0;
    auto place = [this](int index, POINT at, DWORD colour)
    {
        for (int k = 0; k < 9; ++k)
            m_outlines[index * 9 + k] = {kStdHexagon[k].x + at.x, kStdHexagon[k].y + at.y};
        m_colors[index] = colour;
    };
    place(cell++, {128, 128}, 0xFFFFFFFF);
    for (int r = 1; r <= 6; ++r)
    {
        // A ring starts r cell widths to the right of the centre (128, 128), so ring 2 starts at
        // (158, 128).
        POINT at = {128 + 15 * r, 128};
        POINT hue = {128 + 12 * r, 128};
        // A cell is placed before the step away from it, so a corner belongs to the side that
        // leaves it and the last step returns to the start without placing a duplicate.
        for (int d = 0; d < 6; ++d)
            for (int n = 0; n < r; ++n)
            {
                // Whole degrees, truncated towards zero. With y growing downwards, points above
                // the centre give negative angles, so the conversion is called with hues from -179
                // to 180.
                const int angle =
                    (int)(std::atan2((double)(hue.y - 128), (double)(hue.x - 128)) * 180 / 3.14159265358979);
                // Ring 1 gets 6/7 + 0.1, about 0.96, and ring 6 gets 1/7 + 0.1, about 0.24, so the
                // value stays between 0 and 1.
                const double lightness = (7 - r) / 7.0 + 0.1;
                const COLORREF rgb = xDrawManager::_HLStoRGB_TWO(angle, lightness, 1);
                // A COLORREF keeps red in its low byte, while the tables keep blue there, so the
                // channels are repacked one by one.
                const DWORD argb = 0xFF000000 | (DWORD)Snap(GetRValue(rgb)) << 16 |
                                   (DWORD)Snap(GetGValue(rgb)) << 8 | (DWORD)Snap(GetBValue(rgb));
                place(cell++, at, argb);
                at.x += kStdPositionSteps[d].x;
                at.y += kStdPositionSteps[d].y;
                hue.x += kStdHueSteps[d].x;
                hue.y += kStdHueSteps[d].y;
            }
    }
}

void xDlgStdColor::SelectColor(DWORD colour)
{
    // One index covers both tables: cells come first, greys follow from CellCount, and -1 means no
    // selection. The honeycomb is searched first, so white, which is in both tables, selects the
    // centre cell and not the last grey.
    m_nSelected = -1;
    for (int i = 0; i < CellCount; ++i)
        if (m_colors[i] == colour)
        {
            m_nSelected = i;
            return;
        }
    for (int i = 0; i < GreyCount; ++i)
        if (m_greys[i] == colour)
        {
            m_nSelected = CellCount + i;
            return;
        }
}

DWORD xDlgStdColor::GetSelectedColor() const
{
    if (m_nSelected >= 0 && m_nSelected < CellCount) return m_colors[m_nSelected];
    if (m_nSelected >= CellCount && m_nSelected < CellCount + GreyCount)
        return m_greys[m_nSelected - CellCount];
    // No selection gives 0, which differs from black because black carries alpha 0xFF.
    return 0;
}

int xDlgStdColor::GetScale()
{
    RECT a = {};
    GetItemRect(IDC_XCOLOR_HONEYCOMB, &a);
    // The scale is the number of pixels for 128 design units: half the longer side, so an area of
    // 384 by 300 gives 192. The floor of 128 draws small areas at one pixel per unit and keeps the
    // divisions by the scale away from zero.
    int s = std::max((a.right - a.left) / 2, (a.bottom - a.top) / 2);
    if (s <= 130) s = 128;
    return s;
}

POINT xDlgStdColor::ToPage(POINT design)
{
    RECT a = {};
    GetItemRect(IDC_XCOLOR_HONEYCOMB, &a);
    const int s = GetScale();
    const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    // Multiplies before dividing to keep precision. At scale 192, design x 143 lies 15 * 192 / 128
    // = 22 pixels right of the centre, the fraction being cut off.
    return {cx + (design.x - 128) * s / 128, cy + (design.y - 128) * s / 128};
}

RECT xDlgStdColor::GetGreyRect(int i)
{
    RECT g = {};
    GetItemRect(IDC_XCOLOR_GREYS, &g);
    // Greys are one slot apart but one and a half slots tall, so neighbours overlap by half a
    // slot, and odd ones are shifted right by an eighth of the width. In an 80 by 160 area, grey 3
    // spans x 10 to 40 and y 30 to 45 from the corner.
    const int h = (g.bottom - g.top) / 16, c = (g.right - g.left) / 8;
    const int left = g.left + ((i % 2) ? c : 0), top = g.top + i * h;
    return {left, top, left + 3 * c, top + h + h / 2};
}

int xDlgStdColor::HitTest(int x, int y)
{
    RECT a = {};
    GetItemRect(IDC_XCOLOR_HONEYCOMB, &a);
    const int s = GetScale();
    const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    // The inverse of ToPage: the click is brought into design units so that it can be tested
    // against the unscaled outlines.
    const POINT design = {((x - cx) * 128) / s + 128, ((y - cy) * 128) / s + 128};
    for (int i = 0; i < CellCount; ++i)
        if (wqIsPtInGon(design, GetCellOutline(i), 9)) return i;
    // Searched backwards because OnPaint draws later greys over earlier ones, so the overlap
    // belongs to the later. With slots of 10 pixels, y 32 lies in greys 2 and 3, and 3 is the one
    // seen where they cross.
    for (int i = GreyCount - 1; i >= 0; --i)
    {
        const RECT r = GetGreyRect(i);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return CellCount + i;
    }
    return -1;
}

namespace
{
// The honeycomb's design space on a DC: 128 design units to s pixels around the area's centre,
// through the DC's own mapping so that GDI+ drawing on it is mapped too; the DC's mapping is
// restored on every way out.
class StdHoneycombMapping
{
public:
    // The DC is saved before anything changes. LPtoDP must run while the old mapping is still set,
    // and the map mode must be set before the extents, which are ignored in the fixed modes.
    StdHoneycombMapping(HDC dc, int s, POINT centre) : m_dc(dc), m_saved(::SaveDC(dc))
    {
        // The centre where the DC's own mapping (a buffer's offset) puts it.
        ::LPtoDP(dc, &centre, 1);
        ::SetMapMode(dc, MM_ANISOTROPIC);
        ::SetWindowExtEx(dc, 128, 128, nullptr);
        ::SetViewportExtEx(dc, s, s, nullptr);
        ::SetWindowOrgEx(dc, 128, 128, nullptr);
        ::SetViewportOrgEx(dc, centre.x, centre.y, nullptr);
    }
    // A copy would restore the same saved state a second time.
    Z_NO_COPY(StdHoneycombMapping);
    ~StdHoneycombMapping()
    {
        if (m_saved) ::RestoreDC(m_dc, m_saved);
    }

private:
    HDC m_dc;
    int m_saved;
};
} // namespace

POINT xDlgStdColor::HoneycombCentre()
{
    RECT a = {};
    GetItemRect(IDC_XCOLOR_HONEYCOMB, &a);
    return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
}

void xDlgStdColor::OutlineCell(HDC dc, int cell, DWORD argb)
{
    const int s = GetScale();
    // Declared before the Graphics object so that it is destroyed after it; the mapping then stays
    // in place for as long as GDI+ uses the DC.
    StdHoneycombMapping mapping(dc, s, HoneycombCentre());
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // 1.5 pixels, in design units.
    Gdiplus::Pen pen(Gdiplus::Color(argb), 1.5f * 128.0f / (float)s);
    Gdiplus::Point points[9];
    for (int k = 0; k < 9; ++k) points[k] = Gdiplus::Point(m_outlines[cell * 9 + k].x, m_outlines[cell * 9 + k].y);
    graphics.DrawPolygon(&pen, points, 9);
}

void xDlgStdColor::DrawHoneycomb(CDC* dc, const RECT& area)
{
    const int s = GetScale();
    StdHoneycombMapping mapping(dc->GetSafeHdc(), s, HoneycombCentre());
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (int i = 0; i < CellCount; ++i)
    {
        Gdiplus::Point points[9];
        for (int k = 0; k < 9; ++k) points[k] = Gdiplus::Point(m_outlines[i * 9 + k].x, m_outlines[i * 9 + k].y);
        const DWORD c = m_colors[i];
        const Gdiplus::Color colour(255, (BYTE)(c >> 16), (BYTE)(c >> 8), (BYTE)c);
        Gdiplus::SolidBrush brush(colour);
        // The pen has the fill's colour and reaches 0.75 pixel past the edge, which covers the
        // seams that antialiasing would leave between neighbouring cells.
        Gdiplus::Pen pen(colour, 1.5f * 128.0f / (float)s);
        graphics.FillPolygon(&brush, points, 9, Gdiplus::FillModeWinding);
        graphics.DrawPolygon(&pen, points, 9);
    }
    (void)area;
}

void xDlgStdColor::OnPaint()
{
    CPaintDC paint(this);
    RECT a = {}, g = {};
    GetItemRect(IDC_XCOLOR_HONEYCOMB, &a);
    GetItemRect(IDC_XCOLOR_GREYS, &g);
    const int width = a.right - a.left, height = a.bottom - a.top;
    if (width > 0 && height > 0)
    {
        xMemDC mem(&paint, &a);
        xColorPagesBeginBuffer(mem, a);
        CDC image;
        image.CreateCompatibleDC(&paint);
        // The honeycomb is drawn once and copied into a bitmap, and later paints just copy it
        // back. The copy is taken before the selection is outlined, so the cached picture never
        // contains a selection.
        if (!m_pHoneycomb)
        {
            DrawHoneycomb(&mem, a);
            m_pHoneycomb = new CBitmap;
            // Made compatible with the paint DC, since a new memory DC holds a monochrome bitmap
            // and would yield another one.
            m_pHoneycomb->CreateCompatibleBitmap(&paint, width, height);
            HGDIOBJ old = image.SelectObject(m_pHoneycomb);
            image.BitBlt(0, 0, width, height, &mem, a.left, a.top, SRCCOPY);
            image.SelectObject(old);
        }
        else
        {
            HGDIOBJ old = image.SelectObject(m_pHoneycomb);
            mem.BitBlt(a.left, a.top, width, height, &image, 0, 0, SRCCOPY);
            image.SelectObject(old);
        }
        if (m_nSelected >= 0 && m_nSelected < CellCount)
        {
            const DWORD c = m_colors[m_nSelected];
            // Brightness as a weighted sum of the channels; the outline is the grey opposite to
            // it. White gives 255 and a black outline, pure blue gives 11 * 255 / 100 = 28 and a
            // light outline of 227.
            const int y =
                (30 * (int)((c >> 16) & 0xFF) + 59 * (int)((c >> 8) & 0xFF) + 11 * (int)(c & 0xFF)) / 100;
            const BYTE pen = (BYTE)(255 - y);
            OutlineCell(mem.GetSafeHdc(), m_nSelected, 0xFF000000u | ((DWORD)pen << 16) | ((DWORD)pen << 8) | pen);
        }
        xColorPagesEndBuffer(mem);
    }
    if (g.right > g.left && g.bottom > g.top)
    {
        RECT all = g;
        all.bottom += (g.bottom - g.top) / 16;
        xMemDC mem(&paint, &all);
        xColorPagesBeginBuffer(mem, all);
        HGDIOBJ oldPen = mem.SelectObject(::GetStockObject(BLACK_PEN));
        // Drawn in ascending order so that a grey covers the lower part of the one before it.
        // HitTest relies on this order.
        for (int i = 0; i < GreyCount; ++i)
        {
            const RECT r = GetGreyRect(i);
            HBRUSH brush = ::CreateSolidBrush(
                RGB((m_greys[i] >> 16) & 0xFF, (m_greys[i] >> 8) & 0xFF, m_greys[i] & 0xFF));
            // The old brush is selected back before the new one is deleted, because GDI does not
            // delete a brush that is still selected.
            HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), brush);
            mem.Rectangle(&r);
            ::SelectObject(mem.GetSafeHdc(), old);
            ::DeleteObject(brush);
        }
        // Framed after the loop, or the next grey would cover part of the frame.
        if (m_nSelected >= CellCount)
        {
            RECT r = GetGreyRect(m_nSelected - CellCount);
            const COLORREF high = ::GetSysColor(COLOR_HIGHLIGHT);
            mem.Draw3dRect(&r, high, high);
            {
                CRect grown(r);
                // A negative amount shrinks the rectangle, so the white frame lies one pixel
                // inside the highlight frame.
                grown.InflateRect(-1, -1);
                r = grown;
            }
            mem.Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
        }
        HFONT font = xColorPagesMakeFont();
        HGDIOBJ oldFont = ::SelectObject(mem.GetSafeHdc(), font);
        mem.SetTextColor(RGB(50, 50, 50));
        mem.SetBkMode(TRANSPARENT);
        // The greys take up the left half of the area, at most 4 of its 8 column units, and the
        // numbers start just right of the middle.
        const int half = (g.left + g.right) / 2 + 3;
        const int h = (g.bottom - g.top) / 16;
        for (int i = 0; i < GreyCount; ++i)
        {
            const RECT cell = GetGreyRect(i);
            // As tall as the grey beside it and at the same height, so vertical centring lines the
            // number up with its swatch.
            RECT box = {half + 3, g.top + i * h, half + 3 + (cell.right - cell.left),
                        g.top + i * h + (cell.bottom - cell.top)};
            CString text;
            // The three channels of a grey are equal, so the low byte is its level: 0xFF202020
            // shows 32.
            text.Format(u"%d", (int)(m_greys[i] & 0xFF));
            mem.DrawText(text.GetString(), -1, &box, DT_SINGLELINE | DT_VCENTER);
        }
        ::SelectObject(mem.GetSafeHdc(), oldFont);
        ::DeleteObject(font);
        mem.SelectObject(oldPen);
        xColorPagesEndBuffer(mem);
    }
}

void xDlgStdColor::OnLButtonDown(UINT flags, CPoint point)
{
    const int hit = HitTest(point.x, point.y);
    // A click that hits nothing keeps the current selection.
    if (hit != m_nSelected && hit != -1)
    {
        m_nSelected = hit;
        Invalidate(FALSE);
    }
    // Also reached when the click missed or hit the selected cell again; the dialog is then told
    // the standing colour once more. Under a parent of another type the cast gives null and
    // nothing is sent.
    if (m_nSelected >= 0)
        if (auto* dialog = DYNAMIC_DOWNCAST(xColorDialog, GetParentDialog()))
            dialog->OnColorSel(this, GetSelectedColor());
    xDialog::OnLButtonDown(flags, point);
}
