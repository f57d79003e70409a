// The view's press on the page border: the border of the active page's text area, within 400
// units at zoom 100, is a margin to drag.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"

BOOL epDocView::PressOnPageBorder(POINT docPt)
{
    esPageList* list = m_agent.GetPageList();
    esPageRotation* rotation = list ? list->GetPageRotation() : nullptr;
    if (rotation && !rotation->IsIdentity()) return FALSE;
    int side = m_agent.HitTestPageBorder(1, docPt);
    if (!side) side = m_agent.HitTestPageBorder(2, docPt);
    if (!side) return FALSE;
    m_agent.DragPageBorder(1, side, docPt);
    return TRUE;
}
