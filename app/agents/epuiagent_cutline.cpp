// The cutting line's and the outline tool's cancel steps, which the view's right-button release
// and the end of a tool take: the points collected so far are shared by every view.
#include "app/agents/epuiagent.h"

#include <vector>

#include "document/canvas/escanvas.h"

namespace
{
const int kCutLineTool = 953;
const int kAreaTool = 1082;

// Created on first use, so no view depends on another unit's start-up order.
std::vector<POINT>& CutLinePoints()
{
    static std::vector<POINT> points;
    return points;
}

// The agent whose press began the line in progress; compared, never followed.
const epUIAgent*& CutLineOwner()
{
    static const epUIAgent* owner = nullptr;
    return owner;
}
} // namespace

void epUIAgent::ForgetPolyline(const epUIAgent* agent)
{
    if (CutLineOwner() != agent) return;
    CutLinePoints().clear();
    CutLineOwner() = nullptr;
}

int epUIAgent::GetPolylinePointCount()
{
    return (int)CutLinePoints().size();
}

void epUIAgent::DrawPolyline(POINT point, int step)
{
    std::vector<POINT>& points = CutLinePoints();
    if (step == 1)
    {
        if (m_nActiveTool != kCutLineTool || !GetActiveCanvas()) return;
        // Another view's points lie in another document's coordinates: they never cut here.
        if (CutLineOwner() != this) points.clear();
        CutLineOwner() = this;
        points.push_back(point);
        return;
    }
    if (step != 2) return;
    if (points.empty())
    {
        if (m_nActiveTool == kCutLineTool) SetActiveTool(0, 0);
    }
    else
        points.clear();
    ClearSnapMarks();
    Invalidate();
}

int epUIAgent::DrawArea(POINT point, int step)
{
    (void)point;
    esCanvas* canvas = GetEditCanvas();
    const int usable = canvas && canvas->GetAnchor() ? 1 : 0;
    if (step < 0)
    {
        // A cancel always ends the tool, even when its canvas went away meanwhile.
        ::ReleaseCapture();
        if (m_nActiveTool == kAreaTool) SetActiveTool(0, 0);
        Invalidate();
    }
    return usable;
}
