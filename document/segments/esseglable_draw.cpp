// The label segment: drawing in the editing view and loading into the presentation scene.
#include "document/segments/esseglable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/geometry/esgraph.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegmatrix.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "graphics/render/eggraphics.h"

namespace
{
// Drawing parameters' flags: the shape is filled by its owner, the text is edited over.
const DWORD kLableNoFill = 0x20000000;
// Leaves out the text alone: Draw still paints the background, the frame and the dot under this
// flag.
const DWORD kLableEditedOver = 0x10000000;

std::vector<Gdiplus::Point> LableToPoints(const POINT* pts, int n)
{
    std::vector<Gdiplus::Point> out((size_t)n);
    for (int i = 0; i < n; i++)
        out[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    return out;
}

// The scene's figures are lines and cubic pieces: a circle as four quarter arcs.
void LableAddCircle(elfPathGeometry* geometry, LONG cx, LONG cy, LONG r)
{
    // The distance of a quarter arc's control points from its ends, as a share of the radius; r =
    // 100 gives k = 55.
    const LONG k = (LONG)std::lround(r * 0.5522847498);
    // One start point and four arcs of three points each make 13; the last point repeats the
    // first, so the ring closes.
    POINT ring[13] = {
        {cx + r, cy},     {cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r},     {cx - k, cy + r},
        {cx - r, cy + k}, {cx - r, cy},     {cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r},
        {cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy},
    };
    BYTE types[13];
    // The first point only starts the figure; the other twelve are read in threes, as two control
    // points and an end point.
    types[0] = 0;
    for (int i = 1; i < 13; i++)
        types[i] = ES_PATH_BEZIER;
    geometry->AddPathEx(ring, types, 13, 1);
}
} // namespace

// The line is drawn at its untransformed corner, and the label's own matrix and the view reach it
// through the graphics' transform. Draw's outline takes the other way: its points arrive already
// transformed.
void esSegLable::DrawText(esRender* render, const Gdiplus::Matrix* m)
{
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
    const UINT state = g->Save();
    g->MultiplyTransform(&combined, Gdiplus::MatrixOrderPrepend);
    // The label keeps its own colours: no selection or grey colouring of the text.
    const int aux = render->EnableAuxColor(0);
    m_line.Draw(render, nullptr, m_pPts[5].x, m_pPts[5].y, 0, 1.0f);
    // Puts back the setting that the first call returned, so that whatever is drawn next is
    // coloured as before.
    render->EnableAuxColor(aux);
    g->Restore(state);
}

void esSegLable::DrawDot(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g || !dp || !dp->pen || m_nVertex < 1) return;
    Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
    // Only the centre goes through the two matrices. The radius is applied afterwards, so scaling
    // in either matrix moves the dot but does not resize it.
    Gdiplus::PointF a((float)m_pVertex[0].x, (float)m_pVertex[0].y);
    combined.TransformPoints(&a, 1);
    // Twice the pen width, but at least 100: a width of 30 gives 100, a width of 80 gives 160.
    const float r = (float)std::max(100, 2 * (int)dp->pen->m_nWidth);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeSolidColor(dp->pen->m_crColor, 255))};
    g->FillEllipse(&brush, a.X - r, a.Y - r, 2 * r, 2 * r);
}

// Paints from back to front: background, frame, text, dot. A changed order would let the
// background cover the rest.
void esSegLable::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render || !m_pFontSheet) return;
    // The layout is built on first use. Build may still leave no points, so they are tested again
    // before use.
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 5) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    const DWORD flags = dp ? dp->flags : 0;
    const esFont* font = LableFont();
    const POINT* pts = get_safe_points(m);
    if (!pts) return;
    const std::vector<Gdiplus::Point> outline = LableToPoints(pts, 5);
    // 0 stands for no background, which is also the result when the label's font is not found.
    const DWORD back = font ? render->MakeSolidColor(font->m_crBack, 255) : 0;
    if (back && !(flags & kLableNoFill))
    {
        eg_graphics::egSolidBrush brush{Gdiplus::Color(back)};
        g->FillPolygon(&brush, outline.data(), 5);
    }
    if ((m_btFlags & ES_LABLE_FRAME) && dp && dp->pen && dp->pen->IsVisible())
    {
        std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
        if (pen) g->DrawPolygon(pen.get(), outline.data(), 5);
    }
    if (!(flags & kLableEditedOver)) DrawText(render, m);
    if ((m_btFlags & ES_LABLE_DOT) && !(flags & kLableNoFill)) DrawDot(render, dp, m);
}

// Brushes and pens are added to the subject before the geometry that uses them, first for the box
// and then for the dot; the text follows in a child subject of its own.
void esSegLable::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!subject || !m_pFontSheet) return;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 5) return;
    const esFont* font = LableFont();
    // Collects what the outline needs: 2 with a background brush, 1 when the pen was added. If it
    // stays 0, no outline is added.
    BYTE mode = 0;
    if (font && font->m_crBack != 0)
    {
        subject->Add(page, new elfSolidBrush(font->m_crBack), 1);
        mode |= 2;
    }
    if ((m_btFlags & ES_LABLE_FRAME) && dp && dp->pen && subject->AddPen(page, dp->pen, 1)) mode |= 1;
    if (mode)
    {
        auto* geometry = new elfPathGeometry(mode);
        geometry->AddPolygon(m_pPts, m_nPts);
        subject->Add(page, geometry, 1);
    }
    // A centred label shows no anchor dot in the scene.
    if ((m_btFlags & ES_LABLE_DOT) && (m_btFlags & ES_LABLE_GRID_MASK) != 4 && dp && dp->pen && dp->pen->m_crColor != 0 &&
        m_nVertex > 0)
    {
        subject->Add(page, new elfSolidBrush(dp->pen->m_crColor), 1);
        const POINT a = AnchorOnPage();
        auto* dot = new elfPathGeometry(2);
        // Two and a half pen widths in whole numbers, at least 100: a width of 50 gives 125, a
        // width of 30 gives 75 and so 100.
        LableAddCircle(dot, a.x, a.y, std::max(100, 5 * (int)dp->pen->m_nWidth / 2));
        subject->Add(page, dot, 1);
    }
    // The text's box, first at the origin and then moved to the text corner: 600 x 240 at (1000,
    // 500) becomes (1000, 500)-(1600, 740).
    RECT r{0, 0, m_line.m_nWidth, m_line.Height()};
    r.left += m_pPts[5].x, r.right += m_pPts[5].x;
    r.top += m_pPts[5].y, r.bottom += m_pPts[5].y;
    elfSubject* child = page ? page->NewSubj(this, subject, &r, 1, nullptr) : nullptr;
    if (!child) return;
    child->SetRectB(&r, &m_matrix);
    // The line is loaded with the text's box as the page's load rectangle. The old one is kept
    // here and put back afterwards; the other three context values are passed through unchanged.
    const RECT saved = page->GetLoadRect();
    page->SetLoadContext(&r, page->GetLoadPageID(), page->GetLoadPageNumber(), page->GetLoadNumberResult());
    m_line.Load(page, child, r.left, r.top, 0, 1.0f);
    page->SetLoadContext(&saved, page->GetLoadPageID(), page->GetLoadPageNumber(), page->GetLoadNumberResult());
}
