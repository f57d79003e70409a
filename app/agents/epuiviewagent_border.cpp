// A page border dragged with the mouse: the active page's master margin on that side follows the
// pointer under the capture and changes only at the release, as one undo step.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"

int epUIViewAgent::DragPageBorder(int, int side, POINT docPt)
{
    esPageList* list = GetPageList();
    esDocument* doc = GetDocument();
    if (!list || !doc || side < 1 || side > 4) return 0;
    const int g = m_volume.GetActiveGPage();
    esDocPage* page = list->GetPage(g);
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!master) return 0;
    POINT last = docPt;
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) { last = ClientToDoc(client, -1); });
    m_nActiveTool = tool;
    // The left and right sides move across, the top and bottom down.
    const int delta = side <= 2 ? last.x - docPt.x : last.y - docPt.y;
    if (!released || !delta) return 1;
    // The document's step: the master mirrors the side for that G page's number.
    doc->OffsetPageMargins(g, side, delta);
    Invalidate();
    return 1;
}
