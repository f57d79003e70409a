// Drawing the measuring items in the editing view and loading them into the play scene.
#include <cmath>
#include <memory>
#include <vector>
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimrows.h"
#include "document/segments/eshdim.h"
#include "document/segments/eshl.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// Draws built items into the editing view and turns them into scene geometry, both from the same
// points and hide flags. Build has already applied the dimension's matrix, so Draw adds only the
// matrix it is given and Load uses the points as they are. Each half of the dimension line ends
// either in a cap or in a dot, chosen by the item's flags. An item without at least eight built
// points yields nothing.
WORD HlFirstCap(const esDS_HV* s)
{
    return s->m_wArrowInfo;
}

// A closed circle of four Bézier quarters about c.
void HlCirclePoints(POINT c, int r, POINT* pts, BYTE* types)
{
    // The factor is the usual control-point distance for a quarter circle in one Bézier curve; a
    // radius of 100 gives 55.
    const int k = (int)std::lround(r * 0.5522847498);
    const POINT p[13] = {{c.x + r, c.y},     {c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r},
                         {c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y},     {c.x - r, c.y - k},
                         {c.x - k, c.y - r}, {c.x, c.y - r},     {c.x + k, c.y - r}, {c.x + r, c.y - k},
                         {c.x + r, c.y}};
    for (int i = 0; i < 13; i++)
    {
        pts[i] = p[i];
        types[i] = i == 0 ? 0 : 3;
    }
    // In GDI+ path types 0 starts a figure, 3 is a Bézier point and the added 0x80 closes the
    // figure.
    types[12] |= 0x80;
}
} // namespace

void esHL::Draw(esRender* render, const Gdiplus::Matrix* m, eg_graphics::egPen* linePen, eg_graphics::egPen* extPen,
                esDS_HV* style)
{
    if (!render || !m_pPts || m_nPts < 8) return;
    if (!style) style = esDimBase::DefaultStyle();
    const DWORD tf = style->m_dwTextFlags;
    // The label goes first, so a background it fills cannot cover the lines drawn after it.
    m_box.Draw(render, m, linePen, 1);
    if (!(tf & esDimRows::kHideExt2))
        esScriber::DrawLine(render, extPen, esDimRows::Mapped(m_pPts[0], m), esDimRows::Mapped(m_pPts[1], m),
                            0, 0, 200);

    // With a dot, the half is a plain line and the dot sits on the tip. Otherwise the line runs
    // from plainTo to the tip, so that the cap lands at its far end: half(2, 3, 6) draws from
    // point 3 to point 6.
    auto half = [&](int plainFrom, int plainTo, int tip, WORD dotFlag, WORD cap) {
        if (m_wFlags & dotFlag)
        {
            esScriber::DrawLine(render, linePen, esDimRows::Mapped(m_pPts[plainFrom], m),
                                esDimRows::Mapped(m_pPts[plainTo], m), 0, 0, 200);
            esDimRows::DrawDot(render, style, esDimRows::Mapped(m_pPts[tip], m));
        }
        else
            esScriber::DrawLine(render, linePen, esDimRows::Mapped(m_pPts[plainTo], m),
                                esDimRows::Mapped(m_pPts[tip], m), 0, cap, 200);
    };
    const int show1 = !(tf & esDimRows::kHideDim1);
    const int show2 = !(tf & esDimRows::kHideDim2);
    if (show1) half(2, 3, 6, ES_ROW_DOT1, HlFirstCap(style));
    if (show2) half(4, 5, 7, ES_ROW_DOT2, esDimRows::SecondCap(style));
    // The joining line belongs to both halves, so it disappears only when both are hidden.
    if (m_nPts >= 10 && (show1 || show2))
        esScriber::DrawLine(render, linePen, esDimRows::Mapped(m_pPts[8], m), esDimRows::Mapped(m_pPts[9], m),
                            0, 0, 200);

    esDimRows::DrawFollowers(this, render, m, linePen, extPen, style);
}

void esHL::Load(elfPage* page, elfSubject* subject, esDS_HV* style)
{
    if (!subject || !m_pPts || m_nPts < 8) return;
    if (!style) style = esDimBase::DefaultStyle();
    const DWORD tf = style->m_dwTextFlags;
    m_box.Load(page, subject, style, 1);
    esDimRows::LoadExtension(page, subject, style, esDimRows::kHideExt2, m_pPts);
    const int show1 = !(tf & esDimRows::kHideDim1);
    const int show2 = !(tf & esDimRows::kHideDim2);
    // With both halves hidden, neither pen nor geometry is added, but the chain and rows below are
    // still loaded.
    if ((show1 || show2) && style->LoadPen(page, subject, 1))
    {
        const int radius = 2 * style->m_wLineWidth;
        // Dots are filled while lines are stroked, so they are collected here and put in a second
        // geometry, added after its brush.
        std::vector<std::pair<POINT, int>> dots;
        auto* geometry = new elfPathGeometry(1);
        auto half = [&](int plainFrom, int plainTo, int tip, WORD dotFlag, WORD cap) {
            if (m_wFlags & dotFlag)
            {
                geometry->AddExLine(m_pPts[plainFrom].x, m_pPts[plainFrom].y, m_pPts[plainTo].x, m_pPts[plainTo].y);
                dots.emplace_back(m_pPts[tip], radius);
            }
            else
                esScriber::LoadLine(geometry, style->m_wLineWidth, m_pPts[plainTo], m_pPts[tip], 0, cap, 200);
        };
        if (show1) half(2, 3, 6, ES_ROW_DOT1, HlFirstCap(style));
        if (show2) half(4, 5, 7, ES_ROW_DOT2, esDimRows::SecondCap(style));
        if (m_nPts >= 10) geometry->AddExLine(m_pPts[8].x, m_pPts[8].y, m_pPts[9].x, m_pPts[9].y);
        subject->Add(page, geometry, 0);
        if (!dots.empty())
        {
            subject->Add(page, new elfSolidBrush(style->m_crLine), 0);
            auto* fill = new elfPathGeometry(2);
            for (const auto& d : dots)
            {
                POINT pts[13];
                BYTE types[13];
                HlCirclePoints(d.first, d.second, pts, types);
                fill->AddPathEx(pts, types, 13, 1);
            }
            subject->Add(page, fill, 0);
        }
    }
    // These calls stand outside the pen test, so an item that shows no line of its own still
    // passes the load on.
    if (m_pChainNext) m_pChainNext->Load(page, subject, style);
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow) row->Load(page, subject, style);
}
