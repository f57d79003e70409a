// The colour dialog's page templates, and the scheme-colour page: twelve scheme colours in 24
// shades as a grid of cells.
#include "ui/controls/xcolorpages.h"

#include <cstdio>

#include "document/core/escolorset.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xmemdc.h"
#include "base/zsystem.h"

namespace
{
// Registers the dialog templates of the three pages, supplies their buffer, font and placeholder
// helpers, and runs the page that picks a scheme colour from a grid. The constructor fills three
// parallel arrays column by column, so a cell's index is column * Rows + row. Layout turns the
// placeholder's rectangle into cell sizes, on which GetCellRect, HitTest and DrawGrid all build. A
// left press goes through HitTest to m_nSelected and on to the colour dialog, and OnPaint lays the
// selection and hover frames over a cached picture of the grid.
constexpr DWORD kColorPageEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

#include "ui/controls/xcolorpages.dlg.h"

// Column c shows scheme code c + 1, so the order here follows the codes: entry 4, S1, heads the
// column of code 5.
const WCHAR* const kAutoColumnCaptions[xDlgAutoColor::Columns] = {u"P1", u"B1", u"P2", u"B2", u"S1", u"S2",
                                                                  u"S3", u"S4", u"S5", u"S6", u"HL", u"VL"};
} // namespace

// The page templates are registered with the first page built.
void xColorPagesRegisterTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_XCOLOR_AUTOPAGE), &kAutoPageTemplate, sizeof kAutoPageTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_XCOLOR_STDPAGE), &kStdPageTemplate, sizeof kStdPageTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_XCOLOR_CUSPAGE), &kCusPageTemplate, sizeof kCusPageTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 3);
    (void)registered;
}

// Hides the placeholders whose rectangles a page paints itself.
void xColorPagesHidePlaceholders(xDialog* page, const int* ids, int count)
{
    // The controls must stay in the template although they are hidden: GetItemRect still reads
    // their rectangles for the layout.
    for (int i = 0; i < count; ++i)
    {
        page->EnableDlgItem((UINT)ids[i], FALSE);
        page->HideDlgItem((UINT)ids[i]);
    }
}

// A page buffer over area that starts with what the page shows and is drawn in page
// coordinates (the buffer's own start at the area's corner).
void xColorPagesBeginBuffer(xMemDC& mem, const RECT& area)
{
    // With the origin shifted, page point (area.left, area.top) falls on buffer pixel (0, 0), so
    // callers draw with the same rectangles they hit-test with.
    mem.UseCurrentBack(FALSE, FALSE);
    ::SetViewportOrgEx(mem.GetSafeHdc(), -area.left, -area.top, nullptr);
}

void xColorPagesEndBuffer(xMemDC& mem)
{
    ::SetViewportOrgEx(mem.GetSafeHdc(), 0, 0, nullptr);
    mem.EndPaint();
}

// Colour pages draw with Tahoma at 10 pixels on the normal font's other settings.
HFONT xColorPagesMakeFont()
{
    LOGFONTW font = {};
    ::GetObjectW((HFONT)globalData.uiNormalFont.GetSafeHandle(), sizeof font, &font);
    lstrcpyW(font.lfFaceName, u"Tahoma");
    font.lfHeight = -zPixel(10);
    // The caller owns the font and deletes it after selecting the old one back, as DrawGrid does.
    return ::CreateFontIndirectW(&font);
}

// ------------------------------------------------------------------------------ xDlgAutoColor

IMPLEMENT_DYNAMIC(xDlgAutoColor, xDialog)

BEGIN_MESSAGE_MAP(xDlgAutoColor, xDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

int xDlgAutoColor::RowLightness(int row)
{
    // The drop from row to row starts at 4 and grows by one after each odd row: 4, 5, 5, 6, 6 and
    // so on. Rows 1 to 4 thus give 235, 230, 225 and 219, and row 23 ends at 15. Row 0 gets 239.
    int sum = 0, step = 4, light = 239;
    for (int k = 1; k <= row && k < Rows; ++k)
    {
        sum += step;
        step += k % 2;
        light = 239 - sum;
    }
    return light;
}

xDlgAutoColor::xDlgAutoColor(DWORD colour) : xDialog(IDD_XCOLOR_AUTOPAGE, nullptr)
{
    xColorPagesRegisterTemplates();
    for (int c = 0; c < Columns; ++c)
    {
        const DWORD scheme = (DWORD)(c + 1);
        const int first = c * Rows;
        m_colors[first] = scheme | 0xFF00;
        m_faces[first] = esColorSet::GetGdiColor(m_colors[first]);
        m_frames[first] = esColorSet::GetGdiColor(scheme | 0x8FFF00);
        for (int row = 1; row < Rows; ++row)
        {
            const int light = RowLightness(row);
            const int cell = first + row;
            m_colors[cell] = esColorSet::MakeEpColorForLight(scheme | 0xFF00, light);
            m_faces[cell] = esColorSet::GetGdiColor(m_colors[cell]);
            // The frame is the same colour 50 steps darker, held at 0: row 20 with lightness 59
            // gets 9, row 21 with 45 gets 0.
            m_frames[cell] = esColorSet::GetGdiColor(scheme | 0xFF00, light > 50 ? light - 50 : 0);
        }
    }
    SelectColor(colour);
}

xDlgAutoColor::~xDlgAutoColor()
{
    if (m_pGrid)
    {
        m_pGrid->DeleteObject();
        delete m_pGrid;
    }
}

BOOL xDlgAutoColor::OnInitDialog()
{
    xDialog::OnInitDialog();
    const int placeholders[] = {IDC_XCOLOR_AUTOAREA};
    xColorPagesHidePlaceholders(this, placeholders, 1);
    return TRUE;
}

// Only scheme codes can match: 0 and values with a set top byte, such as direct ARGB colours,
// leave nothing selected. Byte 1 is forced to 0xFF before comparing, so plain code 5 becomes
// 0xFF05, the value of cell 96. Nothing is repainted or reported here.
void xDlgAutoColor::SelectColor(DWORD colour)
{
    m_nSelected = -1;
    if (colour == 0 || colour >= 0x1000000) return;
    for (int i = 0; i < Cells; ++i)
        if (m_colors[i] == (colour | 0xFF00))
        {
            m_nSelected = i;
            return;
        }
}

// The 50 units set aside across are 20 for the row labels and 15 for each of the two gaps between
// column groups; the 15 at the top hold the captions. Taking zPixel(n) as n, a width of 412 gives
// w = 30, leaves 4 over and puts x0 at area.left + 22.
void xDlgAutoColor::Layout(int& w, int& h, int& x0, int& y0, RECT& area)
{
    area = {0, 0, 0, 0};
    GetItemRect(IDC_XCOLOR_AUTOAREA, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    w = (width - zPixel(50) - zPixel(2)) / Columns;
    h = (height - zPixel(15) - zPixel(2)) / Rows;
    x0 = (width + zPixel(2) - zPixel(50) - Columns * w) / 2 + area.left + zPixel(20);
    y0 = area.top + zPixel(15);
}

RECT xDlgAutoColor::GetCellRect(int cell)
{
    int w, h, x0, y0;
    RECT area;
    Layout(w, h, x0, y0, area);
    const int column = cell / Rows, row = cell % Rows;
    int x = x0 + column * w;
    // The gaps split the columns into groups of 4, 6 and 2, and row 0 stands apart from the
    // shades. Cell 100 is column 4, row 4, so it moves by one gap across and one down. HitTest
    // repeats these offsets and has to change with them.
    if (column > 3) x += zPixel(15);
    if (column > 9) x += zPixel(15);
    int y = y0 + row * h;
    if (row > 0) y += zPixel(5);
    return {x, y, x + w - zPixel(2), y + h - zPixel(2)};
}

int xDlgAutoColor::HitTest(int x, int y)
{
    int w, h, x0, y0;
    RECT area;
    Layout(w, h, x0, y0, area);
    if (w <= 0 || h <= 0) return -1;
    const RECT first = GetCellRect(0);
    if (x < first.left || y < first.top) return -1;
    int row = 0;
    if (y >= first.bottom)
    {
        const int top1 = first.top + zPixel(5) + h;
        if (y < top1) return -1;
        // The strip between row 0 and the shades hits nothing, but from row 1 on the spacing under
        // a cell counts as that cell.
        row = (y - top1) / h + 1;
        if (row >= Rows) return -1;
    }
    int left = first.left;
    for (int column = 0; column < Columns; ++column)
    {
        if (x < left) return -1;
        if (x < left + w - zPixel(2)) return column * Rows + row;
        left += w;
        if (column == 3 || column == 9) left += zPixel(15);
    }
    return -1;
}

void xDlgAutoColor::DrawGrid(CDC* dc, const RECT& area)
{
    int w, h, x0, y0;
    RECT unused;
    Layout(w, h, x0, y0, unused);
    HFONT font = xColorPagesMakeFont();
    HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), font);
    dc->SetTextColor(RGB(50, 50, 50));
    dc->SetBkMode(TRANSPARENT);
    for (int c = 0; c < Columns; ++c)
    {
        const RECT cell = GetCellRect(c * Rows);
        RECT band = {cell.left, y0 - zPixel(15), cell.right, y0};
        dc->DrawText(kAutoColumnCaptions[c], -1, &band, DT_CENTER | DT_SINGLELINE);
    }
    for (int row = 1; row < Rows; ++row)
    {
        WCHAR text[16];
        CString label;
        label.Format(u"%d ", RowLightness(row));
        const int top = y0 + h + zPixel(3) + (row - 1) * h;
        RECT box = {x0 - zPixel(20), top, x0, top + h};
        lstrcpynW(text, label.GetString(), 16);
        dc->DrawText(text, -1, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    for (int i = 0; i < Cells; ++i)
    {
        const RECT cell = GetCellRect(i);
        dc->FillSolidRect(&cell, m_faces[i]);
        dc->Draw3dRect(&cell, m_frames[i], m_frames[i]);
    }
    ::SelectObject(dc->GetSafeHdc(), oldFont);
    ::DeleteObject(font);
    (void)area;
}

void xDlgAutoColor::OnPaint()
{
    CPaintDC paint(this);
    int w, h, x0, y0;
    RECT area;
    Layout(w, h, x0, y0, area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    xMemDC mem(&paint, &area);
    xColorPagesBeginBuffer(mem, area);
    CDC image;
    image.CreateCompatibleDC(&paint);
    // The grid is drawn once and kept until the destructor, copied off before the frames below are
    // added so that they never stick to it. Code that changes the faces, frames or area size after
    // the first paint must drop m_pGrid.
    if (!m_pGrid)
    {
        DrawGrid(&mem, area);
        m_pGrid = new CBitmap;
        // Made from the paint DC: a fresh memory DC holds a monochrome bitmap, and one compatible
        // with it would lose the colours.
        m_pGrid->CreateCompatibleBitmap(&paint, width, height);
        HGDIOBJ old = image.SelectObject(m_pGrid);
        image.BitBlt(0, 0, width, height, &mem, area.left, area.top, SRCCOPY);
        image.SelectObject(old);
    }
    else
    {
        HGDIOBJ old = image.SelectObject(m_pGrid);
        mem.BitBlt(area.left, area.top, width, height, &image, 0, 0, SRCCOPY);
        image.SelectObject(old);
    }
    if (m_nSelected >= 0)
    {
        RECT r = GetCellRect(m_nSelected);
        mem.Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
        {
            CRect grown(r);
            grown.InflateRect(1, 1);
            r = grown;
        }
        mem.Draw3dRect(&r, 0, 0);
    }
    if (m_nHot >= 0 && m_nHot != m_nSelected)
    {
        RECT r = GetCellRect(m_nHot);
        mem.Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
        {
            CRect grown(r);
            grown.InflateRect(1, 1);
            r = grown;
        }
        mem.Draw3dRect(&r, RGB(255, 0, 0), RGB(255, 0, 0));
    }
    xColorPagesEndBuffer(mem);
}

void xDlgAutoColor::OnLButtonDown(UINT flags, CPoint point)
{
    const int hit = HitTest(point.x, point.y);
    // A press beside the cells gives -1 and clears the selection without a report; a second press
    // on the same cell changes nothing.
    if (hit != m_nSelected)
    {
        m_nSelected = hit;
        Invalidate(FALSE);
        if (m_nSelected >= 0)
            if (auto* dialog = DYNAMIC_DOWNCAST(xColorDialog, GetParentDialog()))
                dialog->OnColorSel(this, m_colors[m_nSelected]);
    }
    xDialog::OnLButtonDown(flags, point);
}

void xDlgAutoColor::OnMouseMove(UINT flags, CPoint point)
{
    const int hit = HitTest(point.x, point.y);
    if (hit != m_nHot)
    {
        // The capture starts when the pointer enters a cell and lasts while it goes from cell to
        // cell, so moves beyond the page still arrive and can clear the hover frame.
        if (m_nHot == -1)
            SetCapture();
        else if (hit == -1 && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_nHot = hit;
        Invalidate(FALSE);
    }
    xDialog::OnMouseMove(flags, point);
}
