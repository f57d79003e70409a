// The custom-colour page: hue, saturation and lightness, red, green and blue, and cyan,
// magenta, yellow and black kept in step; a hue-saturation field, a lightness bar and the 22
// custom boxes.
#include "ui/controls/xcolorpages.h"

#include <algorithm>

#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xmemdc.h"

// Edits one colour in three models at once, by number fields, by dragging in the field and bar, or
// from the stored boxes. The ten values are reached by index through m_values, and the id and
// limit tables share that order. An edit arrives at OnChangeNotify, the mouse at Track; both
// derive the other models, refresh the fields and end in ReportColor, which repaints and tells the
// dialog. m_nMouseMode steers them: -1 while the code itself writes the fields, 0 idle, 1 and 2
// dragging in the field or bar, 3 over a box.
void xColorPagesRegisterTemplates();
void xColorPagesHidePlaceholders(xDialog* page, const int* ids, int count);
void xColorPagesBeginBuffer(xMemDC& mem, const RECT& area);
void xColorPagesEndBuffer(xMemDC& mem);

namespace
{
// Edit ids in the order hue, saturation, lightness, red, green, blue, cyan, magenta, yellow, black.
const int kCusEditIds[10] = {5029, 5003, 5005, 5000, 5001, 5028, 5002, 5004, 5030, 5031};
// Their notification ids: red, green, blue 1-3; hue, saturation, lightness 4-6; CMYK 7-10.
const int kCusNotifyIds[10] = {4, 5, 6, 1, 2, 3, 7, 8, 9, 10};
// Hue, saturation and lightness run to 240, the divisor used for the markers and mouse positions;
// the others run to 255 and to 100 percent.
const int kCusMaxima[10] = {240, 240, 240, 255, 255, 255, 100, 100, 100, 100};

COLORREF CusGdi(DWORD argb)
{
    // ARGB keeps red in bits 16 to 23, a COLORREF in its low byte: 0xFF102030 becomes 0x302010,
    // without the alpha.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// Hue, saturation and lightness on 0 to 1.
COLORREF CusHslUnit(double h, double s, double l)
{
    auto scale = [](double v) { return (int)(std::clamp(v, 0.0, 1.0) * 240 + 0.5); };
    return esColorSet::HSVtoRGB(scale(h), scale(s), scale(l));
}
} // namespace

IMPLEMENT_DYNAMIC(xDlgCusColor, xDialog)

BEGIN_MESSAGE_MAP(xDlgCusColor, xDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

xDlgCusColor::xDlgCusColor(DWORD colour) : xDialog(IDD_XCOLOR_CUSPAGE, nullptr)
{
    xColorPagesRegisterTemplates();
    xColorDialog::LoadColors();
    // No window exists yet, so only the values are set; the markers computed here from empty
    // rectangles are replaced in OnInitDialog.
    SetColor(colour, 1);
}

xDlgCusColor::~xDlgCusColor()
{
    if (m_pField)
    {
        m_pField->DeleteObject();
        delete m_pField;
    }
    // A changed set survives even when the dialog is cancelled.
    if (m_bBoxesChanged) xColorDialog::SaveColors();
}

void xDlgCusColor::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    for (int i = 0; i < 10; ++i)
        DDX_ControlEx(dx, kCusEditIds[i], m_edits[i]);
    for (int i = 0; i < 10; ++i)
        DDX_NUM(dx, m_edits[i], *m_values[i]);
}

BOOL xDlgCusColor::OnInitDialog()
{
    for (int i = 0; i < 10; ++i)
        m_edits[i].SetID(kCusNotifyIds[i]);
    m_nMouseMode = -1; // the first showing of the values reports nothing
    xDialog::OnInitDialog();
    for (int i = 0; i < 10; ++i)
    {
        m_edits[i].Format(0, kCusMaxima[i], -1, 0, FALSE, -1);
        m_edits[i].SetValue(*m_values[i]);
    }
    const int placeholders[] = {IDC_XCOLOR_FIELD, IDC_XCOLOR_BAR, IDC_XCOLOR_BOXES};
    xColorPagesHidePlaceholders(this, placeholders, 3);
    // DoLayout has to come first, as UpdateMarkers places the markers inside the rectangles it
    // fills.
    DoLayout();
    UpdateMarkers();
    m_nMouseMode = 0;
    return TRUE;
}

// Fills the 30 slots of m_layout: 0 the field, 1 the bar, 2 to 7 the swatches beside the first six
// edits, 8 to 18 the left column of boxes and 19 to 29 the right. Box i is therefore slot 8 + i in
// BoxAt and DrawBoxes.
void xDlgCusColor::DoLayout()
{
    GetItemRect(IDC_XCOLOR_FIELD, &m_layout[0]);
    GetItemRect(IDC_XCOLOR_BAR, &m_layout[1]);
    for (int i = 0; i < 6; ++i)
    {
        RECT edit = {};
        GetItemRect((UINT)kCusEditIds[i], &edit);
        const int side = edit.bottom - edit.top;
        RECT swatch = {edit.right + 1, edit.top, edit.right + 1 + side, edit.bottom};
        {
            CRect grown(swatch);
            grown.InflateRect(-3, -3);
            swatch = grown;
        }
        m_layout[2 + i] = swatch;
    }
    RECT area = {};
    GetItemRect(IDC_XCOLOR_BOXES, &area);
    const int w = area.right - area.left, h = area.bottom - area.top;
    // Eleven boxes fill a column. An area of 50 by 300 gives side = min(20, 20) = 20 and step =
    // 28, so the last box spans 280 to 300.
    const int side = std::min(2 * (w / 5), h / 15);
    const int step = (h - side) / 10;
    for (int k = 0; k <= 10; ++k)
    {
        const int top = area.top + k * step;
        m_layout[8 + k] = {area.left, top, area.left + side, top + side};
        m_layout[19 + k] = {area.right - side, top, area.right, top + side};
    }
}

// Saturation and lightness run upwards, hence 240 minus the value. The cross is in page
// coordinates, but m_nBarY counts from the bar's top: in a bar 121 high, lightness 180 gives 60 *
// 120 / 240 = 30.
void xDlgCusColor::UpdateMarkers()
{
    const RECT& field = m_layout[0];
    const RECT& bar = m_layout[1];
    m_nCrossX = field.left + (field.right - field.left - 1) * m_nH / 240;
    m_nCrossY = field.top + (field.bottom - field.top - 1) * (240 - m_nS) / 240;
    m_nBarY = (240 - m_nL) * (bar.bottom - bar.top - 1) / 240;
    m_nBarX = bar.left + (bar.right - bar.left) / 2;
}

// With allModels zero only red, green and blue change; the other models and the markers stay as
// they were. It neither repaints nor reports, so OnLButtonDown follows it with ReportColor.
void xDlgCusColor::SetColor(DWORD colour, int allModels)
{
    const DWORD resolved = esColorSet::GetColor(colour);
    m_nR = (int)((resolved >> 16) & 0xFF);
    m_nG = (int)((resolved >> 8) & 0xFF);
    m_nB = (int)(resolved & 0xFF);
    if (allModels)
    {
        esColorSet::RGBtoHSV(m_nR, m_nG, m_nB, &m_nH, &m_nS, &m_nL);
        zApiRGB2CMYK(m_nR, m_nG, m_nB, m_nC, m_nM, m_nY, m_nK);
        UpdateMarkers();
    }
    if (GetSafeHwnd())
    {
        const int mode = m_nMouseMode;
        m_nMouseMode = -1;
        RefreshEdits(-1);
        m_nMouseMode = mode;
    }
}

// except is an index into m_edits, or -1 for none: the field being typed in is not rewritten under
// the user. Callers hold m_nMouseMode at -1 meanwhile, so that OnChangeNotify ignores the writes.
void xDlgCusColor::RefreshEdits(int except)
{
    if (!GetSafeHwnd()) return;
    for (int i = 0; i < 10; ++i)
        if (i != except && m_edits[i].GetSafeHwnd()) m_edits[i].SetValue(*m_values[i]);
}

void xDlgCusColor::ReportColor(DWORD colour)
{
    if (GetSafeHwnd()) Invalidate(FALSE);
    if (auto* dialog = DYNAMIC_DOWNCAST(xColorDialog, GetParentDialog())) dialog->OnColorSel(this, colour);
}

BOOL xDlgCusColor::OnChangeNotify(UINT id, long value)
{
    // Drops changes made by the code itself, and also those typed during a drag or over a box;
    // Track rewrites the fields when the pointer leaves the box.
    if (m_nMouseMode != 0) return 1;
    int index = -1;
    for (int i = 0; i < 10; ++i)
        if (kCusNotifyIds[i] == (int)id) index = i;
    if (index < 0) return 1;
    *m_values[index] = (int)value;
    const int saved = m_nMouseMode;
    m_nMouseMode = -1;
    DWORD colour = 0;
    int except = index;
    if (id >= 1 && id <= 3)
    {
        colour = CurrentColor();
        esColorSet::RGBtoHSV(m_nR, m_nG, m_nB, &m_nH, &m_nS, &m_nL);
        zApiRGB2CMYK(m_nR, m_nG, m_nB, m_nC, m_nM, m_nY, m_nK);
    }
    else if (id >= 4 && id <= 6)
    {
        // The three values are kept as they stand and not derived back from the RGB result: a grey
        // carries no hue, so the one just set would be lost.
        colour = esColorSet::HSVtoARGB(m_nH, m_nS, m_nL);
        esColorSet::HSVtoRGB(m_nH, m_nS, m_nL, &m_nR, &m_nG, &m_nB);
        zApiRGB2CMYK(m_nR, m_nG, m_nB, m_nC, m_nM, m_nY, m_nK);
    }
    else
    {
        // Black and an ink may not exceed 100 together, or a channel below would go negative. New
        // black cuts the inks, a new ink cuts black: cyan 80 with black 30 leaves black 20 and red
        // 0.
        if (id == 10)
        {
            m_nC = std::min(m_nC, 100 - m_nK);
            m_nM = std::min(m_nM, 100 - m_nK);
            m_nY = std::min(m_nY, 100 - m_nK);
        }
        else
            m_nK = std::min(m_nK, std::min(100 - m_nC, std::min(100 - m_nM, 100 - m_nY)));
        m_nR = (100 - m_nC - m_nK) * 255 / 100;
        m_nG = (100 - m_nM - m_nK) * 255 / 100;
        m_nB = (100 - m_nY - m_nK) * 255 / 100;
        colour = CurrentColor();
        esColorSet::RGBtoHSV(m_nR, m_nG, m_nB, &m_nH, &m_nS, &m_nL);
    }
    UpdateMarkers();
    RefreshEdits(except);
    ReportColor(colour);
    m_nMouseMode = saved;
    return 1;
}

int xDlgCusColor::BoxAt(CPoint point) const
{
    for (int i = 0; i < kColorDialogCustomCount; ++i)
        if (CRect(m_layout[8 + i]).PtInRect(point)) return i;
    return -1;
}

// Idle or over a box, this only follows the hover. A press in the field or bar starts a drag, and
// the same call goes on to set the colour, so a click without a move is enough. The capture keeps
// moves coming after the pointer has left the page.
void xDlgCusColor::Track(CPoint point, BOOL pressed)
{
    if (m_nMouseMode == -1) return;
    const RECT& field = m_layout[0];
    const RECT& bar = m_layout[1];
    if (pressed && m_nMouseMode == 0)
    {
        if (CRect(field).PtInRect(point))
        {
            m_nMouseMode = 1;
            SetCapture();
        }
        else if (CRect(bar).PtInRect(point))
        {
            m_nMouseMode = 2;
            SetCapture();
        }
    }
    if (m_nMouseMode == 0 || m_nMouseMode == 3)
    {
        const int box = BoxAt(point);
        if (box != m_nHotBox)
        {
            m_nHotBox = box;
            Invalidate(FALSE);
        }
        if (box >= 0)
        {
            m_nMouseMode = 3;
            if (::GetCapture() != m_hWnd) SetCapture();
        }
        else
        {
            const BOOL leftBox = m_nMouseMode == 3;
            m_nMouseMode = 0;
            if (::GetCapture() == m_hWnd) ::ReleaseCapture();
            // A value typed over a box was dropped: the fields show the colour again.
            if (leftBox)
            {
                m_nMouseMode = -1;
                RefreshEdits(-1);
                m_nMouseMode = 0;
            }
        }
        return;
    }
    const int fw = field.right - field.left, fh = field.bottom - field.top;
    if (m_nMouseMode == 1 && fw > 0 && fh > 0)
    {
        m_nCrossX = std::clamp((int)point.x, (int)field.left, (int)field.right - 1);
        m_nCrossY = std::clamp((int)point.y, (int)field.top, (int)field.bottom - 1);
        // Worked out from the unclamped point: the last pixel inside still gives less than 240,
        // and only going past the right edge reaches it. Saturation likewise reaches 0 only below
        // the field.
        m_nH = std::clamp((point.x - field.left) * 240 / fw, 0, 240);
        m_nS = std::clamp(240 - (point.y - field.top) * 240 / fh, 0, 240);
    }
    else if (m_nMouseMode == 2)
    {
        const int bh = bar.bottom - bar.top;
        if (bh < 2) return;
        m_nBarY = std::clamp((int)(point.y - bar.top), 0, bh - 1);
        // The inverse of UpdateMarkers, exact at both ends: m_nBarY 30 in a bar 121 high gives 240
        // - 30 * 240 / 120 = 180.
        m_nL = 240 - m_nBarY * 240 / (bh - 1);
    }
    else
        return;
    // The marker being dragged already stands at the pointer, so UpdateMarkers is not called; its
    // rounding could shift it.
    const int mode = m_nMouseMode;
    m_nMouseMode = -1;
    const DWORD colour = esColorSet::HSVtoARGB(m_nH, m_nS, m_nL);
    m_nR = (int)((colour >> 16) & 0xFF);
    m_nG = (int)((colour >> 8) & 0xFF);
    m_nB = (int)(colour & 0xFF);
    zApiRGB2CMYK(m_nR, m_nG, m_nB, m_nC, m_nM, m_nY, m_nK);
    RefreshEdits(-1);
    ReportColor(colour);
    m_nMouseMode = mode;
}

void xDlgCusColor::OnMouseMove(UINT flags, CPoint point)
{
    Track(point, FALSE);
    xDialog::OnMouseMove(flags, point);
}

void xDlgCusColor::OnLButtonDown(UINT flags, CPoint point)
{
    if (auto* dialog = GetParentDialog()) dialog->SetFocus();
    if (m_nMouseMode == 3 && m_nHotBox >= 0)
    {
        // Stored colours may carry another alpha, so it is set to opaque. ReportColor alone would
        // tell the dialog but leave this page's own values behind.
        const DWORD colour = xColorDialog::CustomColors()[m_nHotBox] | 0xFF000000;
        SetColor(colour, 1);
        ReportColor(colour);
    }
    else
        Track(point, TRUE);
    xDialog::OnLButtonDown(flags, point);
}

void xDlgCusColor::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_nMouseMode == 1 || m_nMouseMode == 2)
    {
        m_nMouseMode = 0;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    }
    xDialog::OnLButtonUp(flags, point);
}

void xDlgCusColor::OnRButtonUp(UINT flags, CPoint point)
{
    if (m_nMouseMode == 3 && m_nHotBox >= 0)
    {
        // The process-wide array changes at once; the flag makes the destructor save it.
        xColorDialog::CustomColors()[m_nHotBox] = CurrentColor();
        m_bBoxesChanged = 1;
        Invalidate(FALSE);
    }
    xDialog::OnRButtonUp(flags, point);
}

void xDlgCusColor::DrawField(CDC* dc)
{
    RECT field = m_layout[0];
    const int w = field.right - field.left, h = field.bottom - field.top;
    if (w < 2 || h < 2) return;
    CDC image;
    image.CreateCompatibleDC(dc);
    // Lightness is fixed at 0.5, so the picture does not depend on the current colour and the slow
    // pixel loop runs only once.
    if (!m_pField)
    {
        m_pField = new CBitmap;
        m_pField->CreateCompatibleBitmap(dc, w, h);
        HGDIOBJ old = image.SelectObject(m_pField);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.SetPixel(x, y, CusHslUnit((double)x / (w - 1), 1 - (double)y / (h - 1), 0.5));
        image.SelectObject(old);
    }
    xMemDC mem(dc, &field);
    xColorPagesBeginBuffer(mem, field);
    HGDIOBJ old = image.SelectObject(m_pField);
    mem.BitBlt(field.left, field.top, w, h, &image, 0, 0, SRCCOPY);
    image.SelectObject(old);
    mem.Draw3dRect(&field, 0, 0);
    const int x = m_nCrossX, y = m_nCrossY;
    // Four bars, each 6 pixels by 2, leave the centre free so that the picked colour stays
    // visible.
    const RECT bars[4] = {{x - 9, y - 1, x - 3, y + 1},
                          {x + 3, y - 1, x + 9, y + 1},
                          {x - 1, y - 9, x + 1, y - 3},
                          {x - 1, y + 3, x + 1, y + 9}};
    for (const RECT& b : bars)
        mem.FillSolidRect(&b, 0);
    xColorPagesEndBuffer(mem);
}

void xDlgCusColor::DrawBar(CDC* dc)
{
    const RECT& bar = m_layout[1];
    const int bw = bar.right - bar.left, bh = bar.bottom - bar.top;
    if (bw <= 0 || bh < 2) return;
    RECT area = {bar.left, bar.top - 4, bar.right + 4 + 6, bar.bottom + 4};
    xMemDC mem(dc, &area);
    xColorPagesBeginBuffer(mem, area);
    // The buffer starts with the page's present pixels, so without this fill the marker's former
    // position would remain visible.
    mem.FillSolidRect(&area, GetBkColor());
    // Computed at each paint, unlike the field, as the shades depend on the current hue and
    // saturation. The top row has lightness 1, the last row 0.
    for (int i = 0; i < bh; ++i)
    {
        RECT line = {bar.left, bar.top + i, bar.right, bar.top + i + 1};
        mem.FillSolidRect(&line, CusHslUnit(m_nH / 240.0, m_nS / 240.0, 1 - (double)i / (bh - 1)));
    }
    mem.Draw3dRect(&bar, 0, 0);
    const int tipX = bar.right, tipY = bar.top + m_nBarY;
    POINT triangle[3] = {{tipX, tipY}, {tipX + 5, tipY - 5}, {tipX + 5, tipY + 5}};
    HGDIOBJ oldBrush = mem.SelectObject(::GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = mem.SelectObject(::GetStockObject(BLACK_PEN));
    mem.Polygon(triangle, 3);
    mem.MoveTo(tipX, tipY);
    mem.LineTo(tipX - bw / 2, tipY);
    mem.SelectObject(oldPen);
    mem.SelectObject(oldBrush);
    xColorPagesEndBuffer(mem);
}

void xDlgCusColor::DrawBoxes(CDC* dc)
{
    RECT area = {};
    GetItemRect(IDC_XCOLOR_BOXES, &area);
    {
        CRect grown(area);
        grown.InflateRect(2, 2);
        area = grown;
    }
    xMemDC mem(dc, &area);
    xColorPagesBeginBuffer(mem, area);
    mem.FillSolidRect(&area, GetBkColor());
    HGDIOBJ oldPen = mem.SelectObject(::GetStockObject(BLACK_PEN));
    // The hot frame is a white rectangle 2 pixels larger on each side. It is drawn first, so the
    // box then covers its middle and leaves a rim.
    if (m_nHotBox >= 0)
    {
        RECT hot = m_layout[8 + m_nHotBox];
        {
            CRect grown(hot);
            grown.InflateRect(2, 2);
            hot = grown;
        }
        HGDIOBJ old = mem.SelectObject(::GetStockObject(WHITE_BRUSH));
        mem.Rectangle(&hot);
        mem.SelectObject(old);
    }
    for (int i = 0; i < kColorDialogCustomCount; ++i)
    {
        HBRUSH brush = ::CreateSolidBrush(CusGdi(xColorDialog::CustomColors()[i]));
        HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), brush);
        mem.Rectangle(&m_layout[8 + i]);
        ::SelectObject(mem.GetSafeHdc(), old);
        ::DeleteObject(brush);
    }
    mem.SelectObject(oldPen);
    xColorPagesEndBuffer(mem);
}

void xDlgCusColor::DrawSwatches(CDC* dc)
{
    // In the order of layout slots 2 to 7. Hue shows at full saturation and middle lightness,
    // saturation and lightness each as a grey of that level.
    const COLORREF colours[6] = {esColorSet::HSVtoRGB(m_nH, 240, 120),
                                 esColorSet::HSVtoRGB(0, 0, m_nS),
                                 esColorSet::HSVtoRGB(0, 0, m_nL),
                                 RGB(m_nR, 0, 0),
                                 RGB(0, m_nG, 0),
                                 RGB(0, 0, m_nB)};
    HGDIOBJ oldPen = dc->SelectObject(::GetStockObject(BLACK_PEN));
    for (int i = 0; i < 6; ++i)
    {
        HBRUSH brush = ::CreateSolidBrush(colours[i]);
        HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), brush);
        dc->Rectangle(&m_layout[2 + i]);
        ::SelectObject(dc->GetSafeHdc(), old);
        ::DeleteObject(brush);
    }
    dc->SelectObject(oldPen);
}

void xDlgCusColor::OnPaint()
{
    CPaintDC paint(this);
    DrawField(&paint);
    DrawBar(&paint);
    DrawBoxes(&paint);
    DrawSwatches(&paint);
}
