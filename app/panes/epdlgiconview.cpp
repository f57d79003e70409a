// The icon view dialog.
#include "app/panes/epdlgiconview.h"
#include "app/shell/services/epdialogtemplate.h"

#include <gdiplus.h>

#include "base/zarchive.h"
#include "document/canvas/escanvas.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"
#include "ui/frame/xbitmap.h"

// Loads a serialized canvas with its style sheet and draws it as three icons, each twice the size
// of the one before, stacked in one area of the dialog. SetCanvasData replaces the page size and
// the owned canvas and sheet. Painting and the three check boxes both end in DrawIcons, which
// fills the background and lays the bitmap from RenderIcons over it. SetCanvasData itself draws
// nothing, so new data appears with the next paint or option click.
IMPLEMENT_DYNAMIC(epDlgIconView, xDialog)

BEGIN_MESSAGE_MAP(epDlgIconView, xDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_ICONVIEW_BKCOLOR, OnOption)
ON_BN_CLICKED(IDC_ICONVIEW_CONTRAST, OnOption)
ON_BN_CLICKED(IDC_ICONVIEW_DARKGRAY, OnOption)
END_MESSAGE_MAP()

namespace
{
#include "app/panes/epdlgiconview.dlg.h"

// The units of one pixel of the largest icon, and the page height up to which the three icons
// (24, 48 and 96 pixels apart for that height) do not overlap.
const int kIvUnitsPerPixel = 800;
const int kIvTallest = 24 * kIvUnitsPerPixel;
} // namespace

epDlgIconView::epDlgIconView(CWnd* parent) : xDialog(IDD_ICONVIEW, parent)
{
    epRegisterDialogTemplate(IDD_ICONVIEW, kIconViewTemplate);
}

epDlgIconView::~epDlgIconView()
{
    delete canvas;
    delete sheet;
}

void epDlgIconView::SetCanvasData(zBaseBuffer* buffer, int pageWidth, int pageHeight)
{
    width = pageWidth;
    height = pageHeight;
    delete canvas;
    delete sheet;
    canvas = new esCanvas;
    sheet = new esStyleSheet(nullptr);
    if (!buffer) return;
    try
    {
        zArchive ar(buffer, 1);
        const DWORD version = ar.ReadDWord();
        if (sheet->BeginSerilize(2, version))
        {
            // The inner try lets EndSerilize and Close still run when reading fails halfway. The
            // sheet is read first because the canvas is read against it.
            try
            {
                sheet->Serialize(ar, 0xFFFF);
                ar.ReadWord();
                canvas->Serialize(ar, sheet, 0);
            }
            catch (...)
            {
                // A damaged buffer leaves what was read; the dialog draws that or nothing.
            }
            sheet->EndSerilize();
        }
        ar.Close();
    }
    catch (...)
    {
    }
}

COLORREF epDlgIconView::GetBackColor() const
{
    // COLORREF holds blue in the high byte: 0xBFF3FD is red FD, green F3, blue BF, a pale yellow.
    if (darkGray) return bkColor ? 0x645B55 : 0x4C4641;
    return bkColor ? 0xBFF3FD : 0xFFFFFF;
}

int epDlgIconView::UnitsPerPixel(int index) const
{
    int d = kIvUnitsPerPixel >> index; // 800, 400, 200
    // A taller page takes more units to the pixel, so that the largest icon stays 96 pixels high.
    if (height > kIvTallest) d = (int)((long long)d * height / kIvTallest);
    return d < 1 ? 1 : d;
}

RECT epDlgIconView::GetIconRect(int index) const
{
    const int d = UnitsPerPixel(index);
    int y = 25;
    // Adds the heights of the icons above, so the tops are 25, 49 and 97.
    for (int i = 0; i < index; ++i) y += (1 << i) * 24;
    return RECT{25, y, 25 + width / d, y + height / d};
}

// The caller owns the returned bitmap; null means there is nothing to draw.
Gdiplus::Bitmap* epDlgIconView::RenderIcons(int areaWidth, int areaHeight)
{
    if (!canvas || !sheet || !canvas->GetFirstChild() || areaWidth <= 0 || areaHeight <= 0) return nullptr;
    auto* bitmap = new Gdiplus::Bitmap(areaWidth, areaHeight, Gdiplus::PixelFormat32bppARGB);
    {
        eg_graphics::egGraphics graphics(bitmap, 1.0f, 1.0f);
        for (int i = 0; i < 3; ++i)
        {
            const RECT r = GetIconRect(i);
            const int w = r.right - r.left, h = r.bottom - r.top, d = UnitsPerPixel(i);
            // w * d and h * d are whole pixels' worth of units, so a remainder smaller than one
            // pixel is left out and the scale stays exactly d.
            if (w > 0 && h > 0) canvas->Draw(&graphics, r.left, r.top, w, h, 0, 0, w * d, h * d, sheet, nullptr);
        }
    }
    // Runs after the inner scope has ended the graphics object on this bitmap. Both options
    // together pass 3.
    if (highContrast || darkGray) xBitmap::AdjustBitmap(bitmap, (highContrast ? 1u : 0u) | (darkGray ? 2u : 0u));
    return bitmap;
}

BOOL epDlgIconView::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    return TRUE;
}

void epDlgIconView::DrawIcons(CDC* dc)
{
    RECT area;
    if (!GetItemRect(IDC_ICONVIEW_AREA, &area)) return;
    xMemDC mem(dc, &area);
    if (!mem.m_hDC) return;
    mem.FillBack(GetBackColor());
    std::unique_ptr<Gdiplus::Bitmap> icons(RenderIcons(area.right - area.left, area.bottom - area.top));
    if (icons)
    {
        Gdiplus::Graphics g(mem.GetSafeHdc());
        g.DrawImage(icons.get(), 0, 0, (INT)icons->GetWidth(), (INT)icons->GetHeight());
    }
    mem.EndPaint(SRCCOPY);
}

void epDlgIconView::OnPaint()
{
    CPaintDC paint(this);
    DrawIcons(&paint);
}

void epDlgIconView::OnOption()
{
    // One handler serves all three boxes, so it reads them all again. The values stay in the
    // fields for later paints.
    bkColor = IsDlgButtonChecked(IDC_ICONVIEW_BKCOLOR) ? 1 : 0;
    highContrast = IsDlgButtonChecked(IDC_ICONVIEW_CONTRAST) ? 1 : 0;
    darkGray = IsDlgButtonChecked(IDC_ICONVIEW_DARKGRAY) ? 1 : 0;
    CClientDC dc(this);
    DrawIcons(&dc);
}
