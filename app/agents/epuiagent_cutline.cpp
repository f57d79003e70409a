// The cutting line's and the outline tool's entry steps and cancel steps, which the view's
// presses, moves, right-button release and the end of a tool take: the points collected so far
// are shared by every view, and belong to the view that began them.
#include "app/agents/epuiagent.h"

#include "document/canvas/escanvas.h"
#include "document/shapes/espointlist.h"

namespace
{
const int kCutLineTool = 953;
const int kAreaTool = 1082;
// Shape creation tools (0x8000000 and above) are ended with the creation loop's cancel.
const int kCutShapeCreation = 0x8000000;

// The agent whose press began the line in progress; compared, never followed.
const epUIAgent*& CutLineOwner()
{
    static const epUIAgent* owner = nullptr;
    return owner;
}
} // namespace

esPointList& epUIAgent::CutLinePoints()
{
    // Created on first use, so no view depends on another unit's start-up order.
    static esPointList points;
    return points;
}

void epUIAgent::ForgetPolyline(const epUIAgent* agent)
{
    if (CutLineOwner() != agent) return;
    CutLinePoints().RemoveAllItems();
    CutLineOwner() = nullptr;
}

int epUIAgent::GetPolylinePointCount()
{
    return CutLinePoints().GetPtsCount();
}

void epUIAgent::DrawPolyline(POINT point, int step)
{
    esPointList& points = CutLinePoints();
    if (step == 0 || step == 1)
    {
        if (m_nActiveTool != kCutLineTool || !GetActiveCanvas()) return;
        if (step == 1)
        {
            // Another view's points lie in another document's coordinates: they never cut here.
            if (CutLineOwner() != this) points.RemoveAllItems();
            CutLineOwner() = this;
        }
        else if (CutLineOwner() != this)
            return;
        TrackPolyline(point, step);
        return;
    }
    if (step != 2) return;
    if (!points.GetPtsCount())
    {
        if (m_nActiveTool == kCutLineTool) SetActiveTool(0, 0);
    }
    else
        points.RemoveAllItems();
    ClearSnapMarks();
    Invalidate();
}

int epUIAgent::DrawArea(POINT point, int step)
{
    esCanvas* canvas = GetEditCanvas();
    const int usable = canvas && canvas->GetAnchor() ? 1 : 0;
    if (step < 0)
    {
        // A cancel always ends the tool, even when its canvas went away meanwhile.
        TrackArea(point, -1);
        ::ReleaseCapture();
        if (m_nActiveTool == kAreaTool) SetActiveTool(0, 0);
        Invalidate();
        return usable;
    }
    if (!usable) return 0;
    return TrackArea(point, step);
}

int epUIAgent::BeginDrawArea()
{
    esCanvas* canvas = GetEditCanvas();
    if (!canvas || !canvas->GetAnchor()) return 0;
    canvas->SetSelObj(nullptr, 3);
    SetEditMode(0);
    Invalidate();
    SetActiveTool(kAreaTool, 0);
    return DrawArea(POINT{0, 0}, 0);
}

int epUIAgent::BeginCutPaths()
{
    esCanvas* canvas = GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    if (!active || !active->IsPath()) return 0;
    // Only paths are cut: every other object leaves the selection.
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey && !s->IsPath()) canvas->SetSelObj(s, 1);
    DrawPolyline(POINT{0, 0}, 2);
    SetEditMode(0);
    if (m_nActiveTool != kCutLineTool && !SetActiveTool(kCutLineTool, 0)) return 0;
    canvas->InvalidateState();
    Invalidate();
    return 1;
}

int epUIAgent::EndActiveTool()
{
    int ended = 0;
    if (m_nActiveTool)
    {
        if (m_nActiveTool == kCutLineTool)
            DrawPolyline(POINT{0, 0}, 2);
        else if (m_nActiveTool == kAreaTool)
            DrawArea(POINT{0, 0}, -1);
        else
        {
            if (m_nActiveTool >= kCutShapeCreation) CancelTool();
            SetActiveTool(0, 0);
            ::ReleaseCapture();
            Invalidate();
        }
        ended = 1;
    }
    if (!GetEditMode(1))
    {
        SetEditMode(1);
        ended = 1;
    }
    return ended;
}
