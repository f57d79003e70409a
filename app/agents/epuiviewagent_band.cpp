// The rubber bands of a press: on the active canvas a press on no shape drags out a rectangle,
// and the shapes it wholly covers at the release become the selection (no change of the
// document, so no undo step); in the text, with Ctrl and Shift, the band is the size of a new
// canvas put into the text.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include <algorithm>

#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/shapes/esshapebase.h"

namespace
{
// Selection modes of esCanvas::SetSelObj: selects the shape and makes it lead.
const int kSelectLead = 2;
// The undo step of what goes into the text at the caret.
const int kUndoInsertInText = 651;
// A band narrower or lower than this many pixels is a click.
const int kLeastBandPixels = 4;

RECT Normalised(const RECT& r)
{
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}
} // namespace

std::vector<esShapeBase*> epUIViewAgent::ShapesInBand(esCanvas* canvas, const RECT& band)
{
    std::vector<esShapeBase*> inside;
    if (!canvas) return inside;
    RECT area = Normalised(band);
    if (area.right <= area.left || area.bottom <= area.top) return inside;
    // The shapes' rectangles are in the canvas's own coordinates.
    canvas->ToInternal(&area);
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
    {
        const zRect& r = s->GetSolidRect(1);
        if (r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom)
            inside.push_back(s);
    }
    return inside;
}

int epUIViewAgent::TrackBand(POINT docPt, RECT* band)
{
    TrackRubberRect(nullptr, docPt, 0, nullptr);
    const int tool = m_nActiveTool;
    // The busy tool keeps other handlers (the cursor, the ruler marks) out while the band runs.
    m_nActiveTool = 1;
    // The band's far corner is where the mouse last moved under the capture.
    POINT last = docPt;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        last = ClientToDoc(client, -1);
        TrackRubberRect(nullptr, last, 1, nullptr);
    });
    m_nActiveTool = tool;
    *band = Normalised(TrackRubberRect(nullptr, last, 2, nullptr));
    // The release was the band's: the view sees no click of its own.
    LastMouseEvent().tick = 0;
    return released;
}

int epUIViewAgent::SelectByRectangle(POINT docPt, UINT flags)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || IsDetached() || !m_pWnd) return 0;
    RECT band;
    if (!TrackBand(docPt, &band)) return 1;
    const std::vector<esShapeBase*> inside = ShapesInBand(canvas, band);
    const bool adding = (flags & MK_SHIFT) != 0;
    if (!adding) canvas->CancelAllSelect();
    for (esShapeBase* s : inside) canvas->SetSelObj(s, kSelectLead);
    if (!adding || !inside.empty())
    {
        canvas->InvalidateState();
        Invalidate();
    }
    return 1;
}

int epUIViewAgent::DrawNewCanvas(POINT docPt)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui || ui->IsLocked() || IsDetached() || !m_pWnd) return 0;
    RECT band;
    if (!TrackBand(docPt, &band)) return 1;
    const SIZE least = DeviceToDoc(kLeastBandPixels, kLeastBandPixels);
    const int width = band.right - band.left, height = band.bottom - band.top;
    if (width < least.cx || height < least.cy) return 1;
    // The controller may have changed while the band ran (another window's work).
    ui = GetTUI(ES_TUI_ANY);
    if (!ui || ui->IsLocked()) return 1;
    ui->OnSetCaretByPoint(zPoint(band.left, band.top), GetActiveGPage(), 0);
    if (!OnBeginModify(kUndoInsertInText)) return 1;
    auto* canvas = new esCanvas(width, height);
    if (!ui->InsertCanvas(canvas, -1))
    {
        delete canvas;
        canvas = nullptr;
    }
    OnEndModify(1, 0);
    if (canvas) FocusCanvasPage(canvas, 1, 1);
    Invalidate();
    return 1;
}
