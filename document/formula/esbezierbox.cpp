// The decoration list of the formula templates: its point items, their drawing in the editor and
// their loading into the slideshow scene.
#include "document/formula/esbezierbox.h"
#include <algorithm>
#include <cstdlib>
#include "document/core/esrender.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The height a line item assumes without a font.
const int kDefaultLineSize = 100;
// Line widths per unit of font height: the editor's and the scene's.
const float kDrawWidthDivisor = 25.0f;
const float kLoadWidthDivisor = 20.0f;
} // namespace

esExtraItem::esExtraItem(int size, const POINT* points, int count)
    : m_pPoints(nullptr), m_nCount(0), m_nSize(std::abs(size)), m_pNext(nullptr)
{
    if (!points || count <= 0) return;
    m_pPoints = new Gdiplus::PointF[count];
    for (int i = 0; i < count; i++) m_pPoints[i] = Gdiplus::PointF((float)points[i].x, (float)points[i].y);
    m_nCount = count;
}

esExtraItem::~esExtraItem()
{
    delete[] m_pPoints;
}

void esExtraItem::Draw(esRender* render, float x, float y, esFont* font)
{
    const int n = std::min(m_nCount, kMaxPoints);
    if (!render || n < 2) return;
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (!g) return;
    Gdiplus::PointF moved[kMaxPoints];
    for (int i = 0; i < n; i++) moved[i] = Gdiplus::PointF(m_pPoints[i].X + x, m_pPoints[i].Y + y);
    const DWORD colour = render->GetFontColor(font);
    if (m_nSize < 1)
    {
        eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
        g->FillPolygon(&brush, moved, n);
    }
    else
    {
        eg_graphics::egPen pen(colour, m_nSize / kDrawWidthDivisor);
        g->DrawLines(&pen, moved, n);
    }
}

WORD esExtraItem::Load(elfPage* page, elfSubject* subject, float x, float y, esFont* font, WORD state)
{
    const int n = std::min(m_nCount, kMaxPoints);
    if (!subject || n < 2) return state;
    const DWORD colour = font ? font->m_crColor : ES_FONT_AUTO_COLOR;
    const bool filled = m_nSize <= 0;
    WORD result = state;
    // A resource added here replaces whatever the subject held: the next item must add its own.
    if (filled && !(state & ES_EXTRA_HAS_BRUSH))
    {
        subject->Add(page, new elfSolidBrush(colour), 1);
        result = ES_EXTRA_HAS_BRUSH;
    }
    else if (!filled && !(state & ES_EXTRA_HAS_PEN))
    {
        subject->Add(page, new elfPen(colour, m_nSize / kLoadWidthDivisor, 0), 1);
        result = ES_EXTRA_HAS_PEN;
    }
    float moved[2 * kMaxPoints];
    for (int i = 0; i < n; i++)
    {
        moved[2 * i] = m_pPoints[i].X + x;
        moved[2 * i + 1] = m_pPoints[i].Y + y;
    }
    elfPathGeometry* path = new elfPathGeometry(filled ? 2 : 1);
    path->AddExLinesF(moved, n);
    subject->Add(page, path, 1);
    return result;
}

// ---------------------------------------------------------------- the box

esBezierBox::~esBezierBox()
{
    while (esExtraItem* item = m_pHead)
    {
        m_pHead = item->m_pNext;
        delete item;
    }
}

void esBezierBox::Push(esExtraItem* item)
{
    item->m_pNext = m_pHead;
    m_pHead = item;
}

void esBezierBox::AddPointItem(int size, const POINT* points, int count)
{
    Push(new esExtraItem(size, points, count));
}

void esBezierBox::AddLineItem(esFont* font, int x0, int y0, int x1, int y1)
{
    const POINT ends[2] = {{x0, y0}, {x1, y1}};
    AddPointItem(font ? font->GetFontHeight() : kDefaultLineSize, ends, 2);
}

void esBezierBox::DrawItems(esRender* render, float x, float y, esFont* font)
{
    for (esExtraItem* item = m_pHead; item; item = item->m_pNext) item->Draw(render, x, y, font);
}

void esBezierBox::LoadItems(elfPage* page, elfSubject* subject, float x, float y, esFont* font)
{
    WORD state = 0;
    for (esExtraItem* item = m_pHead; item; item = item->m_pNext) state = item->Load(page, subject, x, y, font, state);
}

int esBezierBox::GetItemCount() const
{
    int n = 0;
    for (esExtraItem* item = m_pHead; item; item = item->m_pNext) n++;
    return n;
}
