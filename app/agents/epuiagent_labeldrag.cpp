// The text of a label, a formula box or an axis (one of its name boxes or numbers) dragged away
// from its anchor with the mouse. A press is told from a drag by the program clock: a button
// message within 150 ms is a click, which opens the text when the press was short. While the
// drag runs the document does not change: each move asks the segment how far its text may go
// and draws the text alone there over the view's snapshot, which leaves it out; the release
// stores the offset once, as one undo step of its own, or, while a new label is being placed,
// inside the placing step.
#include "app/agents/epuiviewagent.h"
#include "base/znocopy.h"

#include <afxwin.h>
#include <gdiplus.h>

#include "app/agents/epviewmap.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/core/esrender.h"
#include "document/doc/esbasedoc.h"
#include "document/segments/esseg.h"
#include "document/segments/essegaxis.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/esseglable.h"
#include "document/shapes/esshapebase.h"
#include "document/text/esformulabox.h"
#include "graphics/render/eggraphics.h"

namespace
{
// A button message this soon after the press makes it a click, not a drag.
const DWORD kLabelClickMs = 150;
// A click shorter than this opens the text.
const DWORD kLabelOpenMs = 500;
// The undo step of a dragged text.
const int kUndoLabelText = 975;
// The cursor of a label being placed.
const int kCursorPlacing = 1802;
// The segment kinds whose text is dragged.
const WORD kSegLabel = 0x600D;
const WORD kSegFormulaBox = 0xA002;
const WORD kSegAxis = 0x5006;

// The carrier's flags while its text is dragged: the view behind leaves the text out, and the
// frames draw the text alone.
const DWORD kCarrierEditedOver = 0x10000000;
const DWORD kCarrierTextOnly = 0x20000000;

struct CarrierFlags
{
    explicit CarrierFlags(esShapeBase* shape) : carrier(shape), saved(shape->m_dwFlags)
    {
        carrier->m_dwFlags = saved | kCarrierEditedOver;
    }
    ~CarrierFlags() { carrier->m_dwFlags = saved; }
    Z_NO_COPY(CarrierFlags);
    esShapeBase* carrier;
    DWORD saved;
};

esCanvas* LabelCanvasAbove(esObject* obj)
{
    esObject* above = obj ? obj->GetAboveObject(esCanvas::ID()) : nullptr;
    return above ? static_cast<esCanvas*>(above) : nullptr;
}

POINT LabelDragToCanvas(esCanvas* canvas, POINT doc)
{
    Gdiplus::Point p(doc.x, doc.y);
    canvas->ToInternal(&p, 1);
    return POINT{p.X, p.Y};
}
} // namespace

int epUIViewAgent::MoveLabelText(esSeg* label, POINT& delta, int preview)
{
    if (!label) return 0;
    if (label->type() == kSegFormulaBox && label->isKindOf(esSegFormulaBox::ID()))
        return static_cast<esSegFormulaBox*>(label)->HandMoveText(delta, preview);
    if (label->type() == kSegLabel && label->isKindOf(esSegLable::ID()))
        return static_cast<esSegLable*>(label)->HandMoveText(delta, preview);
    if (label->type() == kSegAxis && label->isKindOf(esSegAxis::ID()))
        return static_cast<esSegAxis*>(label)->HandMoveText(delta, preview);
    return 0;
}

int epUIViewAgent::DragLabelText(esSeg* label, int placing)
{
    if (!label || !m_pDocument) return 0;
    const WORD kind = label->type();
    if (kind != kSegLabel && kind != kSegFormulaBox && kind != kSegAxis) return 0;
    esCanvas* canvas = LabelCanvasAbove(label);
    esObject* parent = label->GetParent();
    if (!canvas || !parent || !parent->isKindOf(esShapeBase::ID())) return 0;
    auto* carrier = static_cast<esShapeBase*>(parent);
    const DWORD start = ::GetTickCount();
    const POINT from = LabelDragToCanvas(canvas, GetCursorPoint(1));

    POINT offset{0, 0};
    int moved = 0;
    int changed = 0;
    if (!epPeekMouseMessage(kLabelClickMs, 0))
    {
        if (placing) ShowCursorId(kCursorPlacing);
        int released = 0;
        {
            // The background leaves the dragged text out; the carrier's flags come back before
            // the offset is stored, however the drag ends.
            const CarrierFlags flags(carrier);
            // The view's picture without the drag is the background of every frame.
            m_viewMap.Release();
            released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
                const POINT at = LabelDragToCanvas(canvas, ClientToDoc(client, -1));
                POINT want{at.x - from.x, at.y - from.y};
                if (!MoveLabelText(label, want, 1)) return;
                if (want.x == offset.x && want.y == offset.y) return;
                offset = want;
                DrawLabelDragFrame(carrier, canvas, offset);
            });
        }
        moved = released && (offset.x || offset.y);
        if (moved && placing)
            // The placing step records the offset with the new label.
            changed = MoveLabelText(label, offset, 0);
        else if (moved && OnBeginModify(kUndoLabelText))
        {
            MoveLabelText(label, offset, 0);
            changed = OnEndModify(0, 0);
        }
        m_viewMap.Release();
    }
    if (!placing && !changed && ::GetTickCount() - start < kLabelOpenMs)
    {
        esObject* text = label;
        if (kind == kSegFormulaBox && label->isKindOf(esSegFormulaBox::ID()))
            if (esFormulaBox* formula = static_cast<esSegFormulaBox*>(label)->GetFormula()) text = formula;
        BeginFloatTextBox(text);
    }
    Invalidate();
    return changed ? 1 : 0;
}

void epUIViewAgent::DrawLabelDragFrame(esShapeBase* carrier, esCanvas* canvas, POINT offset)
{
    if (!m_pWnd || IsDetached()) return;
    // Each frame starts from the snapshot, so the carrier of the frame before goes with it.
    epPageRenderEx render(this);
    SetupRender(&render);
    DrawFrame(&render, nullptr, 1, [&](eg_graphics::egGraphics* g) {
        Gdiplus::Matrix m;
        canvas->GetMatrix(&m);
        g->MultiplyTransform(&m);
        g->TranslateTransform((float)offset.x, (float)offset.y);
        // Only the dragged text is drawn at the offset.
        const DWORD background = carrier->m_dwFlags;
        carrier->m_dwFlags = (background & ~kCarrierEditedOver) | kCarrierTextOnly;
        carrier->Draw(&render);
        carrier->m_dwFlags = background;
    });
}
