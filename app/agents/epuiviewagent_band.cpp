// The rubber bands of a press: on the active canvas a press on no shape is a click when the
// button comes up at once, else it drags out a rectangle that selects the shapes (or vertices)
// inside it at the release (no change of the document, so no undo step); in the text, with Ctrl
// and Shift, the band is the size of a new canvas put into the text.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>

#include "app/shell/epdocument.h"
#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/shapes/esshapebase.h"

namespace
{
// The undo step of what goes into the text at the caret.
const int kUndoInsertInText = 651;
// A band narrower or lower than this many pixels is a click.
const int kLeastBandPixels = 4;
// A button message this soon after the press on a canvas makes the press a click.
const DWORD kBandClickMs = 200;
// The key flags of a band selection: Shift, Ctrl.
const UINT kBandShift = 0x4;
const UINT kBandCtrl = 0x8;
// The canvas type that answers no click of its own.
const WORD kOleListCanvas = 8210;
// The controller kinds the caret goes into beside a canvas: the body text or its notes.
const UINT kBodyOrNotes = ES_TUI_BODY | ES_TUI_NOTES;

// The right press that ended a band has its release: taken here, it would reach the view as a
// long right press (the pan mode) or a menu's click.
void DropRightRelease(HWND hwnd)
{
    const DWORD start = ::GetTickCount();
    MSG msg;
    while (!::PeekMessageW(&msg, hwnd, WM_RBUTTONUP, WM_RBUTTONUP, PM_REMOVE))
    {
        if (::GetAsyncKeyState(VK_RBUTTON) >= 0 && ::GetTickCount() - start >= kBandClickMs) return;
        ::Sleep(1);
    }
}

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

int epUIViewAgent::SelectByRect(POINT docPt, int noClick)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    // A button message soon after the press makes it a click, never a band of no size.
    if (epPeekMouseMessage(kBandClickMs, 0))
    {
        if (noClick) return 0;
        ClickCanvas(canvas, docPt);
        return 1;
    }
    if (IsDetached() || !m_pWnd) return 1;
    LastMouseEvent().tick = 0;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    // A focused canvas takes the band in its own coordinates, as its shapes are.
    Gdiplus::Matrix own;
    const Gdiplus::Matrix* matrix = nullptr;
    if (canvas->IsFocused())
    {
        canvas->GetMatrix(&own);
        matrix = &own;
    }
    TrackRubberRect(nullptr, docPt, 0, matrix);
    const int tool = m_nActiveTool;
    // The busy tool keeps other handlers (the cursor, the ruler marks) out while the band runs.
    m_nActiveTool = 1;
    POINT last = docPt;
    UINT ending = 0;
    TrackUnderCapture(
        WM_LBUTTONUP,
        [&](POINT client) {
            last = ClientToDoc(client, -1);
            TrackRubberRect(nullptr, last, 1, matrix);
        },
        &ending);
    m_nActiveTool = tool;
    const RECT band = Normalised(TrackRubberRect(nullptr, last, 2, matrix));
    LastMouseEvent().tick = 0;
    const int cancelled = ending == WM_RBUTTONDOWN;
    if (cancelled) DropRightRelease(m_pWnd->GetSafeHwnd());
    // Escape, another button or a lost capture: the band is dropped and nothing changes.
    if (ending != WM_LBUTTONUP && !cancelled) return 1;
    // The canvas may have gone while the band ran (another window's work).
    if (GetActiveCanvas() != canvas) return 1;
    if (band.right - band.left < 1 || band.bottom - band.top < 1)
    {
        if (!cancelled) ClickCanvas(canvas, docPt);
        return 1;
    }
    const int shift = ::GetKeyState(VK_SHIFT) < 0;
    const UINT keys = (shift ? kBandShift : 0) | (::GetKeyState(VK_CONTROL) < 0 ? kBandCtrl : 0);
    RECT inside = band;
    canvas->SelectFromRect(&inside, keys, (shift || cancelled) ? 0 : 1);
    if (canvas->GetActive() && canvas->SetFocus())
        UpdateFocusObject(0, 0);
    else
        Invalidate();
    return 1;
}

void epUIViewAgent::ClickCanvas(esCanvas* canvas, POINT docPt)
{
    if (!canvas) return;
    if (canvas->GetActive())
    {
        CancelEdit(0);
        return;
    }
    if (canvas->type() == kOleListCanvas) return;
    if (!canvas->IsPtInFrameRect(docPt))
    {
        CancelCanvasSelection(1, canvas->IsFloatBox());
        // Beside a page's own drawing layer with no text edited, the drawing keeps the keys.
        if (!canvas->IsFixed() || GetTUI(kBodyOrNotes)) SetCaretInBody(docPt);
        Invalidate();
        return;
    }
    if (canvas->SetActive()) UpdateFocusObject(canvas->IsFloatBox(), 0);
}

void epUIViewAgent::SetCaretInBody(POINT docPt)
{
    esTextUI* ui = GetTUI(kBodyOrNotes);
    // With no text edited at all the document's one controller takes the body.
    if (!ui && !GetTUI(ES_TUI_ANY) && m_pDocument) ui = m_pDocument->GetTextUI();
    if (!ui || ui->IsLocked()) return;
    const int page = GetActiveGPage();
    esObject* text = ui->HitTestBodyUI(docPt, page);
    // A controller bound to nothing knows no page list: the view's own finds the body.
    esPageList* list = GetPageList();
    if (!text && list) text = list->HitTestNoteBox(docPt, page);
    if (!text) return;
    ui->SetTextUI(text);
    ui->OnSetCaretByPoint(zPoint(docPt.x, docPt.y), page, 0);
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
