// The view agent's snap entry: every point the user places or drags is prepared for the
// snapping engine in the coordinates of the guide lines' canvas, offered the targets the tool
// allows (objects, guide lines, other objects' lines) and aligned to the dot grid.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <cstdlib>

#include "app/shell/epdocument.h"
#include "base/zgeometry.h"
#include "document/animation/tprokpr.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfxpage.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esdrawingmodifier.h"

namespace
{
constexpr int kSnapCreating = 0x8000000;
constexpr UINT kSnapShift = 4;
constexpr UINT kSnapAlt = 0x20;
// Engine flags: guide lines, and the lines of other objects.
constexpr DWORD kSnapGuideLines = 0x400;
constexpr DWORD kSnapObjectLines = 0x8000000;
// Tools whose snapping differs: the moved selection in the rotation mode, the turn, the
// cutting line and the table pencil.
constexpr int kToolMoveSelection = 1106;
constexpr int kToolRotateSelection = 1105;
constexpr int kToolPolyline = 953;
constexpr int kToolTablePencil = 8002;
} // namespace

int epUIViewAgent::SnapTolerance()
{
    const int zoom = m_nZoom > 0 ? m_nZoom : 100;
    // Ten pixels (five on a presentation page), one more for every further 500 %.
    const int pixels = (IsProjectMode() ? 5 : 10) + zoom / 500;
    return (int)(pixels * 100 / (zoom / 100.0));
}

esRefLine* epUIViewAgent::PrepareSnap(POINT& point, UINT& flags)
{
    if (flags == (UINT)-1)
        flags = GetMouseFlags();
    else if (::GetKeyState(VK_MENU) < 0)
        flags |= kSnapAlt;
    m_nSnapFlags = flags;
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    Gdiplus::PointF origin(0, 0);
    Gdiplus::Matrix matrix;
    Gdiplus::Matrix* canvasMatrix = nullptr;
    if (lines)
    {
        origin = lines->GetCurrentOrigin(list->GetActivePage());
        if (esCanvas* canvas = lines->GetCanvas())
        {
            Gdiplus::Point p(point.x, point.y);
            canvas->ToInternal(&p, 1);
            point = POINT{p.X, p.Y};
            canvas->GetMatrix(&matrix);
            canvasMatrix = &matrix;
        }
    }
    const DWORD mode = IsProjectMode() ? 0 : (DWORD)GetRefLineMode();
    m_snapManager.Initialize(canvasMatrix, nullptr, zPoint(point), mode, origin, m_nGridStep);
    return lines;
}

void epUIViewAgent::AlignAreaToGrid(const zRect& area, WORD kind, Gdiplus::PointF& pt, int fine)
{
    const POINT tl = SnapToRefGrid(area.left, area.top, fine);
    const POINT br = SnapToRefGrid(area.right, area.bottom, fine);
    // The nearer of the two edges decides; the first one on a tie.
    auto nearer = [](LONG a, LONG b) { return std::labs(a) <= std::labs(b) ? a : b; };
    if (!(kind & 1)) pt.Y += (float)nearer(tl.y - area.top, br.y - area.bottom);
    if (!(kind & 2)) pt.X += (float)nearer(tl.x - area.left, br.x - area.right);
}

void epUIViewAgent::RunSnap(esRefLine* lines, esDrawingModifier* modifier, zRect area, int tolerance,
                            const std::function<void()>& snapObjects)
{
    m_snapManager.OnBeginSnap(tolerance);
    const int tool = m_nActiveTool;
    if (lines)
    {
        if (area.left == area.right && area.top == area.bottom && snapObjects) snapObjects();
        if (!GetEditMode(2) || tool == kToolRotateSelection)
        {
            if (m_snapManager.IsSnapable(kSnapGuideLines) && !(m_pDocument && (m_pDocument->GetHeaderFlags() & ES_HDR_REFLINE_A)))
            {
                const RECT r = area;
                lines->LoadRefLines(&m_snapManager, &r, 2 * tolerance);
            }
            if (esCanvas* canvas = lines->GetCanvas())
            {
                int lineSnap = m_snapManager.IsSnapable(kSnapObjectLines);
                // Tab held turns line snapping round for this point.
                if (::GetKeyState(VK_TAB) < 0) lineSnap = !lineSnap;
                if (lineSnap)
                {
                    if (modifier)
                        modifier->LoadSnapLines(&m_snapManager, area, tolerance);
                    else if (tool == kSnapCreating)
                        m_shapeCreator.SnapFarPoints(&m_snapManager, area, tolerance);
                    const int kind = (tool >= kSnapCreating || tool == kToolPolyline) ? 0 : (tool == kToolTablePencil ? 1 : 2);
                    canvas->LoadSnapLines(&m_snapManager, area, kind, tolerance);
                }
                else if (tool == kSnapCreating)
                    m_shapeCreator.SnapPointWhenCreate(&m_snapManager);
            }
        }
    }
    const int fine = (m_nSnapFlags & kSnapAlt) ? 1 : 0;
    m_snapManager.OnEndSnap(area, tool, [this, area, fine](WORD kind, Gdiplus::PointF& pt) {
        AlignAreaToGrid(area, kind, pt, fine);
    });
}

void epUIViewAgent::SnapPointOnCanvas(int x, int y, UINT flags, esDrawingModifier* modifier)
{
    POINT point{x, y};
    esRefLine* lines = PrepareSnap(point, flags);
    const int tolerance = SnapTolerance();
    const int tool = m_nActiveTool;
    if (tool == kSnapCreating && !m_shapeCreator.OnPreSnap(&m_snapManager, point, flags, tolerance)) return;
    if (modifier)
    {
        if (!modifier->OnPreSnapPoint(&m_snapManager, flags)) return;
    }
    else if (flags & kSnapShift)
    {
        // Shift: the point exactly as given.
        m_snapManager.ResetSnapPoint(Gdiplus::PointF((float)point.x, (float)point.y), tool >= kSnapCreating ? 2 : 1);
        return;
    }
    zRect area(point, point);
    if (lines && modifier)
    {
        const WORD type = modifier->GetSnapType();
        if (!type) return;
        if (type == 2 && !(tool == kToolMoveSelection && GetEditMode(2)))
        {
            RECT moved;
            if (modifier->GetMovementRect(zPoint(point), &moved)) area = zRect(moved);
        }
    }
    esCanvas* canvas = lines ? lines->GetCanvas() : nullptr;
    RunSnap(lines, modifier, area, tolerance, [this, modifier, canvas, tool]() {
        if (modifier && modifier->SnapPoint(&m_snapManager)) return;
        if (canvas) canvas->SnapSnapPoint(tool, &m_snapManager);
    });
}

void epUIViewAgent::SnapPoint(int x, int y, UINT flags, esDrawingModifier* modifier)
{
    if (!IsProjectMode())
    {
        SnapPointOnCanvas(x, y, flags, modifier);
        return;
    }
    // A presentation page: the objects of its scene are the targets; Shift keeps the point raw.
    POINT point{x, y};
    esRefLine* lines = PrepareSnap(point, flags);
    if (flags & kSnapShift) return;
    elfXPage* xpage = m_pDocument ? m_pDocument->GetXPage(1) : nullptr;
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (!keeper) return;
    RunSnap(lines, modifier, zRect(point, point), SnapTolerance(), [this, keeper, flags]() {
        // The scene's objects stand in page coordinates: the reference matrix comes off.
        float e[6];
        m_snapManager.GetRefrenceMatrix().GetElements(e);
        Gdiplus::Matrix inverse(e[0], e[1], e[2], e[3], e[4], e[5]);
        int level = -1;
        if (inverse.IsInvertible())
        {
            inverse.Invert();
            level = m_snapManager.Multiply(&inverse);
        }
        keeper->SnapPoints(&m_snapManager, flags);
        if (level >= 0) m_snapManager.Restore(level);
    });
}
