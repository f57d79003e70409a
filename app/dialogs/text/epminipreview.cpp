// The paragraph tabs' preview painting.
#include "app/dialogs/text/epminipreview.h"

#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/escolorset.h"
#include "document/doc/esminidoc.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

// Builds a small document at a page's preview size and paints it through an off-screen buffer. A
// derived page calls OpenPreview once its window and placeholder exist; from then on both WM_PAINT
// and Redraw go through DrawPreview, which hands the document, the derived page's rectangle and
// the back value to epPaintMiniPreview.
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

BEGIN_MESSAGE_MAP(epMiniPreviewPage, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epMiniPreviewPage::epMiniPreviewPage(UINT templateId, CWnd* parent, DWORD back)
    : xDialog(templateId, parent), m_dwBack(back)
{
}

// Defined here, where esMiniDoc is a complete type: the unique_ptr member has to delete it, and
// the header only forward-declares the class.
epMiniPreviewPage::~epMiniPreviewPage() = default;

void epMiniPreviewPage::OpenPreview(int frameId, int width, int height, const WCHAR* file)
{
    m_pPreview = epOpenMiniPreview(this, frameId, m_dwBack, width, height, file);
}

void epMiniPreviewPage::DrawPreview(CDC* dc)
{
    if (!dc || !m_pPreview) return;
    epPaintMiniPreview(dc, m_pPreview.get(), GetPreviewRect(), m_dwBack);
}

void epMiniPreviewPage::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void epMiniPreviewPage::Redraw()
{
    if (!m_hWnd) return;
    CClientDC dc(this);
    DrawPreview(&dc);
}

void epPaintMiniPreview(CDC* dc, esMiniDoc* preview, RECT area, DWORD back)
{
    // Comes before the area test, so an empty area still leaves the document with a current
    // layout.
    preview->RecalcLayout();
    if (area.right <= area.left || area.bottom <= area.top) return;
    xMemDC buffer(dc, &area);
    if (!buffer.GetSafeHdc()) return;
    // Relative to the area's corner: an area from (20, 30) to (220, 130) gives 0, 0, 200, 100.
    zRect rect(0, 0, area.right - area.left, area.bottom - area.top);
    buffer.FillBack((COLORREF)esColorSet::GetGdiColor(back));
    xVisualControl::DrawBoxBody(buffer.GetSafeHdc(), rect, 0);
    rect.DeflateRect(zPixel(10), zPixel(5));
    {
        eg_gui::GDC gdc(buffer.GetSafeHdc());
        preview->DrawMTG(&gdc, &rect, 0, nullptr);
        // The handle is borrowed from buffer, which still needs it in EndPaint, so gdc gives it up
        // first.
        gdc.Detach();
    }
    buffer.EndPaint();
}
