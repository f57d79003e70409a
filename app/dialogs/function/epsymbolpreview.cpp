// The engineering-symbol dialogs' preview.
#include "app/dialogs/function/epsymbolpreview.h"

#include <algorithm>

#include "document/core/espagerender.h"
#include "document/segments/esseg.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"

// Draws a symbol off screen in device pixels and copies the finished picture to the dialog when
// EndPaint runs. The scale is the larger of the two whole-number ratios of symbol size to area
// size less 30 pixels; the origin then centres the solid rectangle. Without a symbol or sheet just
// the filled frame appears, and scale and origin keep the caller's values.
void epSymbolPreview::Paint(CDC* dc, const RECT& area, esSeg* symbol, esStyleSheet* sheet, int minScale, int fromLeft,
                            int* scale, POINT* origin)
{
    if (!dc || area.right <= area.left || area.bottom <= area.top) return;
    RECT target = area;
    xMemDC mem(dc, &target);
    if (!mem.GetSafeHdc()) return;
    mem.FillAndDrawBoder(1);
    if (symbol && sheet)
    {
        const int W = area.right - area.left, H = area.bottom - area.top;
        const zRect bounds = symbol->GetSolidRect(1);
        const int w = bounds.Width(), h = bounds.Height();
        // With an area 230 wide and a symbol 1000 wide the ratio is 1000 / 200 = 5. An area of 30
        // pixels or less would divide by zero or a negative number, so it counts as 0.
        int s = std::max(W > 30 ? w / (W - 30) : 0, H > 30 ? h / (H - 30) : 0);
        // A symbol smaller than the area would give no scale at all.
        s = std::max(s, std::max(minScale, 1));
        // Counted in pixels from the area's own corner. At s = 5, W = 230, w = 1000 and
        // bounds.left = 0, x is (1150 - 1000) / 2 / 5 = 15.
        const POINT o{fromLeft > 0 ? fromLeft : ((W * s - w) / 2 - bounds.left) / s, ((H * s - h) / 2 - bounds.top) / s};
        if (scale) *scale = s;
        if (origin) *origin = o;
        eg_gui::GDC gdc(mem.GetSafeHdc());
        {
            esPageRender render(&gdc, sheet);
            if (eg_graphics::egGraphics* graphics = render.GetGraphics(3))
            {
                graphics->TranslateTransform((float)o.x, (float)o.y);
                graphics->ScaleTransform(1.0f / (float)s, 1.0f / (float)s);
            }
            symbol->Draw(&render, nullptr, nullptr);
            render.ReleaseGraphics();
        }
        // The handle belongs to mem, which still needs it for EndPaint, so gdc gives it up first.
        gdc.Detach();
    }
    mem.EndPaint();
}
