#pragma once
// What the pen-only drawing of a segment (the rulers, the section's surface) takes before it
// draws: its built points through the matrix, the render's graphics and the parameters' pen.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/segments/esseg.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Empty (false) when the pen is missing or clear, fewer than minPts points are built, or the
// render gives no graphics or pen: there is nothing to draw then.
struct esSegStroke
{
    POINT* pts = nullptr;
    eg_graphics::egGraphics* g = nullptr;
    std::unique_ptr<eg_graphics::egPen> pen;

    explicit operator bool() const { return pts && g && pen; }
};

inline esSegStroke esBeginStroke(esSegBase& seg, esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m,
                                 int minPts)
{
    esSegStroke s;
    if (!render || !dp || !dp->pen || dp->pen->m_crColor == 0) return s;
    POINT* pts = seg.get_safe_points(m);
    if (!pts || seg.GetPtsCount() < minPts) return s;
    s.g = render->GetGraphics(3);
    if (!s.g) return s;
    s.pen.reset(dp->pen->CreatePen(render, 0, 0));
    if (s.pen) s.pts = pts;
    return s;
}
