// A double click on a canvas's frame: on a drawing page the border rectangle goes back to the
// shapes (one undo step); a canvas in text opens its properties, any other canvas its style.
// On a selected shape the shape's own properties open where its click test says so.
#include "app/view/epdocview.h"

#include <gdiplus.h>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "document/canvas/escanvas.h"
#include "document/geometry/eshittest.h"

namespace
{
// The undo step of a border reset.
const int kUndoResetBorder = 881;
// The hit kind of a shape whose properties open on a double click.
const int kHitShapeProperties = 11;
} // namespace

int epDocView::DblClkOnCanvasFrame(esCanvas* canvas, POINT docPt)
{
    esHitTest test;
    test.Initialize(docPt, m_agent.GetActiveGPage(), m_agent.GetZoom(), m_agent.GetFineHit());
    test.SetViewMode(1, m_agent.GetViewFlags());
    if (!canvas->HitTestCanvasFrame(&test, 0)) return -1;
    esObject* parent = canvas->GetParent();
    if (parent && parent->type() == ES_TYPE_CANVASLIST)
    {
        if (!m_agent.OnBeginModify(kUndoResetBorder)) return FALSE;
        canvas->ResetCanvasBoder();
        const int ended = m_agent.OnEndModify(1, 0);
        RefreshView();
        return ended ? TRUE : FALSE;
    }
    if (canvas->IsHostedBox())
        SendMessage(WM_COMMAND, epcmd::kCanvasProperties, 0);
    else
        m_agent.EditObjectStyle(1);
    return TRUE;
}

BOOL epDocView::DblClkOnShapeProperties(esCanvas* canvas, POINT docPt)
{
    esHitTest test;
    test.Initialize(docPt, m_agent.GetActiveGPage(), m_agent.GetZoom(), m_agent.GetFineHit());
    Gdiplus::Matrix m;
    canvas->GetMatrix(&m);
    const int level = test.Multiply(&m);
    const int kind = canvas->HitTestFirstObjClick(&test);
    esObject* hit = test.GetSelObj();
    test.Restore(level);
    if (kind != kHitShapeProperties || !hit || !hit->isKindOf(esShapeBase::ID())) return FALSE;
    m_agent.EditShapeProperties(static_cast<esShapeBase*>(hit));
    return TRUE;
}
