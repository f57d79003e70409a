// The paragraph tabs' preview painting.
#include "app/dialogs/text/epminipreview.h"

#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/escolorset.h"
#include "document/doc/esminidoc.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

std::unique_ptr<esMiniDoc> epOpenMiniPreview(CWnd* page, int frameId, DWORD back, int width, int height,
                                             const WCHAR* file)
{
    if (CWnd* frame = page->GetDlgItem(frameId)) frame->ShowWindow(SW_HIDE);
    auto preview = std::make_unique<esMiniDoc>(back);
    preview->GetStyleSheet()->CheckMakeFont0();
    preview->Initialize(width, height, 0);
    preview->Load(epGetAppPath() + file);
    return preview;
}

void epPaintMiniPreview(CDC* dc, esMiniDoc* preview, RECT area, DWORD back)
{
    preview->RecalcLayout();
    if (area.right <= area.left || area.bottom <= area.top) return;
    xMemDC buffer(dc, &area);
    if (!buffer.GetSafeHdc()) return;
    zRect rect(0, 0, area.right - area.left, area.bottom - area.top);
    buffer.FillBack((COLORREF)esColorSet::GetGdiColor(back));
    xVisualControl::DrawBoxBody(buffer.GetSafeHdc(), rect, 0);
    rect.DeflateRect(zPixel(10), zPixel(5));
    {
        eg_gui::GDC gdc(buffer.GetSafeHdc());
        preview->DrawMTG(&gdc, &rect, 0, nullptr);
        gdc.Detach();
    }
    buffer.EndPaint();
}
