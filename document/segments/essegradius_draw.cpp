// Radius and diameter marks on screen and in the presentation scene: the label box, the leader
// and the arrowheads the placement word names.
#include <memory>
#include <vector>
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/essegradius.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// A missing sheet or an entry of another style type gives the default style, so the callers use
// the result without a null test.
esDS_Single* RadiusStyle(esStyleSheet* sheet, WORD index)
{
    if (auto* single = dynamic_cast<esDS_Single*>(sheet ? sheet->m_dimenSheet[index] : nullptr)) return single;
    return esDimBase::DefaultStyle();
}

// Where an arrow stands on the outline: 1 start cap, 2 end cap, 0 in the middle.
int RadiusCapEnd(int tip, int n)
{
    if (tip == 0) return 1;
    return tip == n - 1 ? 2 : 0;
}

struct RadiusArrows
{
    WORD startCap = 0;
    WORD endCap = 0;
    // Middle arrowheads: tip and source indexes.
    std::vector<std::pair<int, int>> middles;
};

// Each arrow takes eight bits of the word from bit 4 on: the tip's index, then the index of the
// point it comes from. With four points and both set, 0x23104 puts one arrow at point 0, coming
// from 1, and one at point 3, coming from 2: a start cap and an end cap.
RadiusArrows RadiusClassify(DWORD place, int n, WORD cap, int both)
{
    RadiusArrows a;
    for (int k = 0; k < (both ? 2 : 1); k++)
    {
        const int tip = (int)((place >> (4 + 8 * k)) & 0xF);
        const int from = (int)((place >> (8 + 8 * k)) & 0xF);
        // Indexes beyond the outline drop the arrow, so the callers can index the points with what
        // is left.
        if (tip >= n || from >= n) continue;
        const int end = RadiusCapEnd(tip, n);
        if (end == 1)
            a.startCap = cap;
        else if (end == 2)
            a.endCap = cap;
        else
            a.middles.emplace_back(tip, from);
    }
    return a;
}
} // namespace

void esSegRadius::DrawMarks(esRender* render, eg_graphics::egPen* pen, const Gdiplus::Matrix* m, WORD cap)
{
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0) return;
    const int own = pts == m_pPts ? 1 : 0;
    const int n = m_nPts;
    BYTE* kinds = m_pTypes;
    // Without a placement word no arrow positions are known, so the line is drawn with no caps.
    if (!m_dwPlace)
    {
        esScriber::DrawTypedLines(render, pen, pts, kinds, n, 0, 0, own, 200);
        return;
    }
    const RadiusArrows a = RadiusClassify(m_dwPlace, n, cap, m_wType == 0x8006);
    esScriber::DrawTypedLines(render, pen, pts, kinds, n, a.startCap, a.endCap, own, 200);
    // The line drawing takes caps only at its two ends, so an arrow at a point between them is
    // drawn by itself, directed from its source point to its tip.
    for (const auto& [tip, from] : a.middles)
        esScriber::DrawCap(render, pen, zPoint(pts[from]), zPoint(pts[tip]), cap, 200, nullptr);
}

void esSegRadius::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    esDS_Single* style = RadiusStyle(render->GetStyleSheet(), m_wDimStyle);
    std::unique_ptr<eg_graphics::egPen> pen = esDimMarkPen(render, style);
    // The label box and the mark share one pen, so both show the style's line.
    if (esLableBox* box = GetLable(0)) box->Draw(render, m, pen.get(), 1);
    DrawMarks(render, pen.get(), m, style->m_wArrowInfo);
}

void esSegRadius::LoadMarks(elfPage* page, elfSubject* subject, WORD cap, int width)
{
    auto* geometry = new elfPathGeometry(1);
    const int n = m_nPts;
    if (!m_dwPlace)
        geometry->AddPathEx(m_pPts, m_pTypes, n, 0);
    else
    {
        // Classified as in DrawMarks, so screen and scene show the same arrows.
        const RadiusArrows a = RadiusClassify(m_dwPlace, n, cap, m_wType == 0x8006);
        esScriber scriber(width, m_pPts, m_pTypes, (UINT)n, a.startCap, a.endCap, 1, 200);
        scriber.Load(geometry, 0);
        for (const auto& [tip, from] : a.middles)
            esScriber::LoadCap(geometry, width, zPoint(m_pPts[from]), zPoint(m_pPts[tip]), cap, 200, nullptr);
    }
    // Added last, when the line and the middle arrowheads are all in the one geometry.
    subject->Add(page, geometry, 1);
}

void esSegRadius::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return;
    // The scene has no render to ask, so the style comes from the object's own sheet.
    esDS_Single* style = RadiusStyle(GetSheet(), m_wDimStyle);
    if (esLableBox* box = GetLable(0)) box->Load(page, subject, style, 1);
    style->LoadPen(page, subject, 1);
    LoadMarks(page, subject, style->m_wArrowInfo, style->m_wLineWidth);
}
