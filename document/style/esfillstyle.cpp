// The fill style's brush, equality, stored form and page painting.
#include "document/style/esfillstyle.h"
#include "base/zarchive.h"
#include "document/brushes/esbrush.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "graphics/render/eggraphics.h"

esFillStyle::~esFillStyle()
{
    delete m_pBrush;
}

esFillStyle* esFillStyle::Clone() const
{
    return new esFillStyle(m_pBrush ? m_pBrush->Clone() : nullptr);
}

int esFillStyle::IsEqual(const esFillStyle* other) const
{
    if (!other) return 0;
    if (m_pBrush == other->m_pBrush) return 1;
    if (!m_pBrush || !other->m_pBrush) return 0;
    // The kinds are compared first, so a brush's own comparison meets only a brush of its kind.
    return m_pBrush->GetKind() == other->m_pBrush->GetKind() && m_pBrush->IsEqual(other->m_pBrush);
}

void esFillStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        if (m_pBrush)
            m_pBrush->Serialize(ar, sheet, flags);
        else
            ar.WriteByte(0);
        return;
    }
    delete m_pBrush;
    // Nulled before anything is read: if the archive throws, the fill is left without a brush and
    // the destructor does not delete the old one twice.
    m_pBrush = nullptr;
    const BYTE kind = ar.ReadByte();
    if (kind == 0) return;
    esBrush* brush = esBrush::Create(kind);
    try
    {
        brush->Serialize(ar, sheet, flags);
    }
    catch (...)
    {
        delete brush;
        throw;
    }
    // The brush is attached only once it has been read whole; until then the catch block frees it.
    m_pBrush = brush;
}

void esFillStyle::FillPage(esRender* render, RECT* rect, int backgroundAlpha) const
{
    if (!render || !rect) return;
    if (backgroundAlpha && (!m_pBrush || m_pBrush->GetBrushTrs() != 255))
        FillSolidColor(render, rect, (DWORD)backgroundAlpha);
    // The brush goes over the background. At 255 it is painted alone, at 128 over the background,
    // and at 0 only the background is left.
    if (m_pBrush && m_pBrush->GetBrushTrs()) m_pBrush->FillRect(render, rect);
}

void esFillStyle::FillSolidColor(esRender* render, RECT* rect, DWORD alpha)
{
    // A render without graphics paints nothing here, and FillPage still goes on to the brush.
    eg_graphics::egGraphics* g = render && rect ? render->GetGraphics(3) : nullptr;
    if (!g) return;
    // Through the render's brush colour, so grey, faded and fixed-colour output apply to it too.
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeBrushColor(0xFF02, alpha & 0xFF))};
    g->FillRectangle(&brush, Gdiplus::Rect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
}

void esFillStyle::FillPage(elfPage* page, elfSubject* subject, RECT* rect, int withBackground) const
{
    if (!page || !subject || !rect) return;
    if (withBackground && (!m_pBrush || m_pBrush->GetBrushTrs() != 255)) FillSolidColor(page, subject, rect);
    // The brush puts itself into the subject before the shape it fills. When it cannot load, no
    // rectangle is added, as that would be filled by whatever brush item came before.
    if (!m_pBrush || !m_pBrush->GetBrushTrs() || !m_pBrush->LoadByRect(page, subject, rect)) return;
    auto* shape = new elfPathGeometry(2);
    shape->AddRect(rect);
    subject->Add(page, shape, 1);
}

void esFillStyle::FillSolidColor(elfPage* page, elfSubject* subject, RECT* rect)
{
    if (!page || !subject || !rect) return;
    // The brush item has to precede its rectangle, in the same order as in FillPage.
    subject->Add(page, new elfSolidBrush(page->toARGB(0xFF02)), 1);
    auto* shape = new elfPathGeometry(2);
    shape->AddRect(rect);
    subject->Add(page, shape, 1);
}

esBrushSheet::esBrushSheet(esStyleSheet* owner) : esStyleList(owner)
{
    // Added while the list is still empty, so that it takes index 0, which pages and frames use
    // for no fill.
    Add(new esFillStyle());
}
