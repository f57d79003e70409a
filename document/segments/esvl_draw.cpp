// Drawing the angular items in the editing view and loading them into the play scene.
#include <cmath>
#include <memory>
#include <vector>
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimrows.h"
#include "document/segments/esvdim.h"
#include "document/segments/esvl.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// Point types for a run of n points in GDI+ numbering: 0 starts the figure, 1 is a line point and
// 3 a Bézier point. Only a run of two is a straight piece, so 2 gives 0, 1 and an arc of 4 gives
// 0, 3, 3, 3; an empty run gives an empty list.
std::vector<BYTE> VlRunTypes(int n)
{
    std::vector<BYTE> types((size_t)n, (BYTE)(n == 2 ? 1 : 3));
    if (n > 0) types[0] = 0;
    return types;
}
} // namespace

void esVL::Draw(esRender* render, const Gdiplus::Matrix* m, eg_graphics::egPen* linePen, eg_graphics::egPen* extPen,
                esDS_HV* style)
{
    // Six points are the least that hold the ray's pair and the four tangent points, so m_nPts - 4
    // below cannot reach into the ray. An item with fewer draws nothing and skips its followers
    // too.
    if (!render || !m_pPts || m_nPts < 6) return;
    if (!style) style = esDimBase::DefaultStyle();
    const DWORD tf = style->m_dwTextFlags;
    m_box.Draw(render, m, linePen, 1);
    if (!(tf & esDimRows::kHideExt2))
    {
        const std::vector<POINT> ray = esDimRows::MappedRun(m_pPts, 2, m);
        esScriber::DrawLine(render, extPen, ray[0], ray[1], 0, 0, 200);
    }
    const bool show1 = !(tf & esDimRows::kHideDim1), show2 = !(tf & esDimRows::kHideDim2);
    const bool out = (m_wFlags & ES_ROW_ARROWS_OUT) != 0;
    // An end marked for a dot gets no arrowhead; its dot is drawn further down.
    const WORD cap1 = show1 && !(m_wFlags & ES_ROW_DOT1) ? style->m_wArrowInfo : 0;
    const WORD cap2 = show2 && !(m_wFlags & ES_ROW_DOT2) ? esDimRows::SecondCap(style) : 0;
    auto part = [&](int from, int n, WORD start, WORD end) {
        if (n < 2) return;
        std::vector<POINT> run = esDimRows::MappedRun(m_pPts + from, n, m);
        std::vector<BYTE> types = VlRunTypes(n);
        esScriber::DrawTypedLines(render, linePen, run.data(), types.data(), n, start, end, 1, 200);
    };
    // An arc in one part carries both ends' arrowheads.
    const bool whole = m_nArc2Count == 0;
    // An unsplit arc is drawn when either half is visible. With only the second shown it still
    // runs from its first point, with no cap there and cap2 at its end unless the arrows are
    // outside.
    if (show1 || (whole && show2))
        part(2, m_nArc1Count, out || !show1 ? 0 : cap1, whole && show2 && !out ? cap2 : 0);
    if (show2 && !whole) part(2 + m_nArc1Count, m_nArc2Count, 0, out ? 0 : cap2);
    // The last four points are the two ends' tangent pairs; the first point of each pair is also
    // where that end's dot goes.
    const std::vector<POINT> tangents = esDimRows::MappedRun(m_pPts + m_nPts - 4, 4, m);
    if (out)
    {
        if (show1 && !(m_wFlags & ES_ROW_DOT1)) esScriber::DrawLine(render, linePen, tangents[0], tangents[1], cap1, 0, 200);
        if (show2 && !(m_wFlags & ES_ROW_DOT2)) esScriber::DrawLine(render, linePen, tangents[2], tangents[3], cap2, 0, 200);
    }
    if (show1 && (m_wFlags & ES_ROW_DOT1)) esDimRows::DrawDot(render, style, tangents[0]);
    if (show2 && (m_wFlags & ES_ROW_DOT2)) esDimRows::DrawDot(render, style, tangents[2]);
    esDimRows::DrawFollowers(this, render, m, linePen, extPen, style);
}

void esVL::Load(elfPage* page, elfSubject* subject, esDS_HV* style)
{
    if (!subject || !m_pPts || m_nPts < 6) return;
    if (!style) style = esDimBase::DefaultStyle();
    const DWORD tf = style->m_dwTextFlags;
    m_box.Load(page, subject, style, 1);
    esDimRows::LoadExtension(page, subject, style, esDimRows::kHideExt2, m_pPts);
    const bool show1 = !(tf & esDimRows::kHideDim1), show2 = !(tf & esDimRows::kHideDim2);
    if ((show1 || show2) && style->LoadPen(page, subject, 1))
    {
        auto* geometry = new elfPathGeometry(1);
        auto part = [&](int from, int n) {
            if (n < 2) return;
            std::vector<BYTE> types = VlRunTypes(n);
            geometry->AddPathEx(m_pPts + from, types.data(), n, 0);
        };
        if (show1) part(2, m_nArc1Count);
        if (show2) part(2 + m_nArc1Count, m_nArc2Count);
        subject->Add(page, geometry, 0);
    }
    // Each item hands the call to the next in its chain, so a row's head reaches its whole chain;
    // the loop starts the rows that hang on this item's ray.
    if (m_pChainNext) m_pChainNext->Load(page, subject, style);
    for (esMainVL* row = m_pFirstRow; row; row = row->m_pNextRow) row->Load(page, subject, style);
}
