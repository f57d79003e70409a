#pragma once
// What the engineering marks share: the style they draw and place with (the listed one as a
// single-arrow style, or the defaults when the sheet lists none of that class), its line pen and
// the bound of the coordinates a stored mark may hold.
#include <memory>
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esdimbase.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

inline esDS_Single* esDimMarkStyle(esStyleSheet* sheet, WORD index)
{
    if (auto* single = dynamic_cast<esDS_Single*>(sheet ? sheet->m_dimenSheet[index] : nullptr)) return single;
    return esDimBase::DefaultStyle();
}

// The mark's line pen: the style's line colour and width in its dash.
inline std::unique_ptr<eg_graphics::egPen> esDimMarkPen(esRender* render, esDimenStyle* style)
{
    std::unique_ptr<eg_graphics::egPen> pen(render->CreatePen(style, 1));
    esScriber::SetPenDash(pen.get(), style->m_byLineStyle);
    return pen;
}

// Stored coordinates and lengths beyond this are damaged data: the geometry adds a few of them
// and must stay within 32 bits.
const int ES_DIM_MARK_MAX_COORD = 1 << 26;

inline int esDimMarkInRange(long v)
{
    return v >= -ES_DIM_MARK_MAX_COORD && v <= ES_DIM_MARK_MAX_COORD ? 1 : 0;
}

inline int esDimMarkPointsInRange(const POINT* pts, int n)
{
    for (int i = 0; i < n; i++)
        if (!esDimMarkInRange(pts[i].x) || !esDimMarkInRange(pts[i].y)) return 0;
    return 1;
}
