// The line type and hatch style lists.
#include "app/dialogs/controls/epborderlists.h"

#include <gdiplus.h>

#include <string>

#include "document/core/esborder.h"
#include "document/core/escolorset.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "document/core/epcolor.h"
#include "document/core/esrender.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xvisualcontrol.h"

using eg_graphics::egGraphics;
using eg_graphics::egPath;

namespace
{
// The frame every entry shares: the back filled, a selected entry on the highlight (inset in
// the list); answers the sample's colour, or CLR_INVALID when nothing more is drawn.
COLORREF PrepareEntry(HWND box, const DRAWITEMSTRUCT& item, RECT& area)
{
    const BOOL enabled = ::IsWindowEnabled(box);
    HDC dc = item.hDC;
    area = item.rcItem;
    HBRUSH back = ::CreateSolidBrush(xVisualControl::GetBackColor(enabled));
    ::FillRect(dc, &area, back);
    ::DeleteObject(back);
    // An item id of -1 stands for a box without a selection: its back is already filled, and
    // CLR_INVALID tells the caller to stop there.
    if ((int)item.itemID < 0) return CLR_INVALID;
    COLORREF ink = xVisualControl::GetTextColor(enabled);
    if (enabled && (item.itemState & ODS_SELECTED))
    {
        RECT mark = area;
        // In the list the highlight leaves a one-pixel rim of back colour, so an entry of 100 by
        // 20 is marked from (1, 1) to (99, 19). The closed field is filled whole.
        if (!(item.itemState & ODS_COMBOBOXEDIT)) mark = RECT{mark.left + 1, mark.top + 1, mark.right - 1, mark.bottom - 1};
        // A system colour brush belongs to the system and is not deleted, unlike the back brush
        // above.
        HBRUSH high = ::GetSysColorBrush(COLOR_HIGHLIGHT);
        ::FillRect(dc, &mark, high);
        ink = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    return ink;
}

DWORD Opaque(COLORREF c)
{
    // COLORREF keeps red in the low byte, while GDI+ wants alpha, red, green, blue from the top
    // down. RGB(255, 128, 0), stored as 0x000080FF, becomes 0xFFFF8000.
    return 0xFF000000 | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

void AddNumbered(CComboBox& box, int count)
{
    box.ResetContent();
    for (int i = 0; i < count; ++i)
    {
        // Two digits keep the texts in numeric order even if the box sorts them, 07 before 14.
        // This holds for counts up to 100.
        const std::u16string text = std::u16string(u"") + (char16_t)(u'0' + i / 10) + (char16_t)(u'0' + i % 10);
        const int at = box.AddString((const WCHAR*)text.c_str());
        if (at >= 0) box.SetItemData(at, (DWORD_PTR)i);
    }
}
} // namespace

IMPLEMENT_DYNAMIC(epLineTypeComboBox, epLineListBase)

void epLineTypeComboBox::InitItems(int notifyId)
{
    m_nNotifyID = notifyId;
    AddNumbered(*this, kEntries);
}

void epLineTypeComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    RECT area{};
    const COLORREF ink = PrepareEntry(m_hWnd, *item, area);
    // The position in the list is itself the line type, so the entries must stay in the order
    // InitItems gave them.
    const int i = (int)item->itemID;
    if (ink == CLR_INVALID || i >= kEntries) return;
    const BOOL selected = ::IsWindowEnabled(m_hWnd) && (item->itemState & ODS_SELECTED);
    const COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : xVisualControl::GetBackColor(::IsWindowEnabled(m_hWnd));
    // The box drawn below reaches past the entry: for one from 0 to 20 it spans 10 to 30. The clip
    // keeps the drawing off the neighbours and must be undone, as the DC serves other entries too.
    const int saved = ::SaveDC(item->hDC);
    ::IntersectClipRect(item->hDC, area.left, area.top, area.right, area.bottom);
    // The bottom side of a box whose top runs through the middle of the entry.
    RECT line{area.left + 5, area.top + (area.bottom - area.top) / 2, area.right - 5, area.bottom + (area.bottom - area.top) / 2};
    {
        // The inner block ends the graphics object's life before RestoreDC changes the DC under
        // it.
        egGraphics graphics(item->hDC, 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
        graphics.BeginDraw();
        epDrawBoder(i, &line, Opaque(ink), Opaque(back), i < 5 ? 2 : 1, 0, ES_SIDE_TOP,
                    [&](WORD, egPath* path, DWORD colour, int width, int dash)
                    {
                        // The border code passes each path with its own colour, width and dash.
                        // The dash number is used directly as a GDI+ dash style, and flat caps
                        // stop the line exactly at the path's ends.
                        eg_graphics::egPen pen(colour, (float)width);
                        pen.SetDashStyle((Gdiplus::DashStyle)dash);
                        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
                        graphics.DrawPath(&pen, path);
                    });
        graphics.EndDraw();
    }
    ::RestoreDC(item->hDC, saved);
}

IMPLEMENT_DYNAMIC(epBrushStyleComboBox, epLineListBase)
BEGIN_MESSAGE_MAP(epBrushStyleComboBox, epLineListBase)
ON_WM_ENABLE()
END_MESSAGE_MAP()

void epBrushStyleComboBox::OnEnable(BOOL enable)
{
    xComboBox::OnEnable(enable);
    Invalidate(TRUE);
}

void epBrushStyleComboBox::InitItems(int notifyId)
{
    m_nNotifyID = notifyId;
    ResetContent();
    for (int i = 0; i < kEntries; ++i)
    {
        const int at = AddString(u"");
        // The item data is the hatch style that DrawItem reads back. A negative position means the
        // entry could not be added.
        if (at >= 0) SetItemData(at, (DWORD_PTR)i);
    }
}

void epBrushStyleComboBox::Repaint()
{
    // Colours may be set before the control has a window; they are kept and used at the first
    // painting.
    if (!m_hWnd) return;
    Invalidate(TRUE);
}

void epBrushStyleComboBox::SetForeColor(DWORD colour, BOOL redraw)
{
    m_crFore = colour;
    // Passing no redraw for the first of two colour changes saves painting the samples twice.
    if (redraw) Repaint();
}

void epBrushStyleComboBox::SetBackColor(DWORD colour, BOOL redraw)
{
    m_crBack = colour;
    if (redraw) Repaint();
}

void epBrushStyleComboBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item) return;
    const int height = xVisualControl::GetButtonHeight(1);
    // Id -1 asks for the closed field, which gets the plain button height. List entries are 9
    // taller, so a height of 20 gives 29.
    item->itemHeight = (UINT)((int)item->itemID == -1 ? height : height + 9);
}

void epBrushStyleComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC || (int)item->itemID < 0) return;
    const BOOL enabled = ::IsWindowEnabled(m_hWnd);
    const RECT& r = item->rcItem;
    const int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
    egGraphics graphics(item->hDC, 1.0f, 1.0f, esRender::GetDefaultEditDevice());
    graphics.BeginDraw();
    eg_graphics::egSolidBrush back(Opaque(xVisualControl::GetBackColor(enabled)));
    graphics.FillRectangle(&back, x, y, w, h);
    const int style = (int)item->itemData;
    // A disabled list shows only the back, without samples. The range check keeps item data that
    // is no style number away from the hatch brush.
    if (enabled && style >= 0 && style < kEntries)
    {
        // The pattern starts at the entry's corner.
        graphics.SetRenderingOrigin(x, y);
        const bool field = (item->itemState & ODS_COMBOBOXEDIT) != 0;
        // In the list the sample leaves one pixel free at the left and top and two at the right
        // and bottom: an entry 100 wide at 0 is filled from 1 to 97.
        const int fx = field ? x : x + 1, fy = field ? y : y + 1, fw = field ? w : w - 3, fh = field ? h : h - 3;
        eg_graphics::egHatchBrush brush((Gdiplus::HatchStyle)style, esColorSet::GetColor(m_crFore), esColorSet::GetColor(m_crBack));
        graphics.FillRectangle(&brush, fx, fy, fw, fh);
        if (item->itemState & ODS_SELECTED)
        {
            eg_graphics::egPen mark(epRgbToArgb(::GetSysColor(COLOR_HIGHLIGHT), 255), 1.0f);
            // DrawRectangle also covers the pixel at x plus width, so one less keeps the frame on
            // the sample's own edge: 1 plus 96 ends at 97.
            graphics.DrawRectangle(&mark, fx, fy, fw - 1, fh - 1);
        }
    }
    graphics.EndDraw();
}
