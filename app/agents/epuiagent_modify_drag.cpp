// Mouse editing of canvas objects: what a left press on a shape, a handle or a vertex becomes.
// The press is decided by the program clock, not by a loop of its own: a release within 200 ms
// with no move between is a click, a move or a later release a drag. A drag is one drawing
// modifier from its first move to the release, where it becomes one undo step named by its
// edit type; its frames are drawn from a back buffer of the page without the moving shapes,
// so a move costs the moving shapes and the overlays, not the page.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <memory>

#include "app/view/epwindow.h"
#include "app/agents/epareas.h"
#include "base/zgeometry.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapelist.h"
#include "document/core/epinput.h"
#include "document/core/espagerender.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegplaceholder.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xmemdc.h"

namespace
{
// A release this soon after the press, with no move between, is a click.
const DWORD kClickMs = 200;
// Held still this long, a vertex drag may turn into the point editing.
const DWORD kStillHoldMs = 500;
// The control-editing mode: its release connects, its double click edits a binding; a press
// neither selects nor drags.
const DWORD kModeControlEdit = 16;
// Edit states.
const int kEditClickCanvas = 14;
const int kEditText = 16;
const int kEditHolder = 340;
const int kEditMasterBorder = 655;
const int kEditCanvasAnchor = 883;
const int kEditCanvasHit = 977;
const int kEditLabelText = 975;
const int kEditFrameScale = 880;
const int kEditAcmes = 1104;
const int kEditMove = 1106;
const int kEditCopyMove = 1110;
const int kEditDragOut = 400;
// The type code of a canvas anchor.
const WORD kCanvasAnchorCode = 8224;
// The segments whose text a press drags: a label, a formula box, an axis.
const WORD kSegLabelCode = 24589;
const WORD kSegFormulaBoxCode = 40962;
const WORD kSegAxisCode = 20486;
// The cursor of the point editing.
const int kCursorAcmes = 1140;
// The clip kind of a drag-and-drop of the selected graphics.
const int kClipGraphics = 4;
// The snapping option that aligns a drag's start to the grid.
const DWORD kSnapGridStart = 2048;
// How far beside the moving shapes a frame redraws (handles, pens, snap marks), in pixels.
const int kFrameMarginPixels = 24;
// Edit-mode bits the after-selection update drops, and the picture-proportion mode.
const DWORD kTempSelectModes = 0xF006;
const DWORD kModeKeepPicture = 4;

// The drags that start at the hit's own point (a handle's place) rather than at the pointer.
int StartsAtReturnPoint(int edit)
{
    switch (edit)
    {
    case 8001:
    case 8002:
    case 8003:
    case 1104:
    case 1105:
    case 340:
    case 1107:
    case 1108:
    case 1109: return 1;
    default: return 0;
    }
}

esShapeBase* AsShape(esObject* obj)
{
    return obj && obj->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(obj) : nullptr;
}

// The canvas the hit object lies on (the object itself when it is one).
esCanvas* CanvasOf(esObject* obj)
{
    if (!obj) return nullptr;
    if (obj->isKindOf(esCanvas::ID())) return static_cast<esCanvas*>(obj);
    esObject* above = obj->GetAboveObject(esCanvas::ID());
    return above ? static_cast<esCanvas*>(above) : nullptr;
}

// The canvas's direct child that holds the hit object, when it is a shape.
esShapeBase* ShapeOfHit(esCanvas* canvas, esObject* obj)
{
    if (!canvas || !obj || obj == canvas) return nullptr;
    return AsShape(obj->GetChildAt(canvas));
}

zPoint ToCanvas(esCanvas* canvas, POINT docPt)
{
    Gdiplus::Point p(docPt.x, docPt.y);
    canvas->ToInternal(&p, 1);
    return zPoint(p.X, p.Y);
}
} // namespace

// ---------------------------------------------------------------- the press

int epUIViewAgent::HitTestCanvasAt(esHitTest& test, esCanvas* canvas, POINT docPt)
{
    test.Initialize(docPt, GetActiveGPage(), GetZoom(), m_bFineHit);
    // The edit-mode word lets the selected shapes' vertex handles be hit (the rotation mode's
    // frame handles in mode 2).
    test.SetViewMode(GetEditMode(0xFFFF), 0);
    test.m_dwFlags = 1;
    const int r = canvas->HitTestGraphics(&test);
    test.OnEndHitTest();
    return r == 1;
}

int epUIViewAgent::PressCanvasObject(POINT docPt)
{
    ResetModifyPress();
    // The page's drawing layer takes presses on its shapes even while the text has the caret.
    esCanvas* canvas = GetActiveCanvas();
    // On the presentation page the animation editor takes the presses.
    if (!canvas || m_nActiveTool || GetEditMode(EP_EDIT_TEMPORARY) || IsProjectMode()) return 0;
    if (GetEditMode(kModeControlEdit)) return 0;
    // In the rotation mode the frame's handles are what a press meets.
    if (HitTestViewMode()) PlaceRotateHandles(canvas);
    auto test = std::make_unique<esHitTest>();
    // The scale handles of a canvas in text lie outside its drawing's own hit test.
    test->Initialize(docPt, GetActiveGPage(), GetZoom(), m_bFineHit);
    if (!canvas->HitTestScaleBox(test.get()) && !HitTestCanvasAt(*test, canvas, docPt)) return 0;
    m_modify.test = std::move(test);
    m_modify.press = docPt;
    m_modify.tick = ::GetTickCount();
    m_modify.keys = GetMouseFlags();
    const int handled = OnLabelHit(m_modify.test.get());
    // Only a press that waits for its click or drag keeps its hit.
    if (!m_modify.pending) ResetModifyPress();
    return handled;
}

int epUIViewAgent::OnLabelHit(esHitTest* test)
{
    esObject* obj = test ? test->GetSelObj() : nullptr;
    if (!obj) return 0;
    const int edit = test->GetEditState();
    switch (edit)
    {
    case kEditClickCanvas: return ClickCanvasObject(test);
    case kEditText:
    {
        if (BeginFloatTextBox(test->GetSelObj())) Invalidate();
        return 1;
    }
    case kEditMasterBorder: return DragPageBorder(1, test->GetSelValue(), test->get_page_point());
    case kEditCanvasAnchor:
    case kEditCanvasHit:
        if (obj->type() == kCanvasAnchorCode)
        {
            esCanvas* moved = GetActiveCanvas();
            return moved && !moved->IsFixed() ? MoveCanvas(moved) : 0;
        }
        break;
    case kEditHolder:
    {
        // The icon pressed is the item the placeholder turns into.
        if (!obj->isKindOf(esSegPlaceHolder::ID())) return 0;
        const DWORD item = static_cast<esSegPlaceHolder*>(obj)->GetItemKind(test->GetSelValue());
        if (!item) return 0;
        esSegPlaceHolder::SetActiveHolder(this, obj, (int)item, nullptr);
        ConvertHolder();
        return 1;
    }
    case kEditLabelText:
        if (obj->isKindOf(esSeg::ID()) && (obj->type() == kSegLabelCode || obj->type() == kSegFormulaBoxCode || obj->type() == kSegAxisCode))
        {
            DragLabelText(static_cast<esSeg*>(obj), 0);
            return 1;
        }
        break;
    default: break;
    }
    m_modify.pending = 1;
    m_modify.state = edit;
    if (m_pWnd) m_pWnd->SetCapture();
    return 1;
}

int epUIViewAgent::ClickCanvasObject(esHitTest* test)
{
    esObject* obj = test ? test->GetSelObj() : nullptr;
    esCanvas* canvas = CanvasOf(obj);
    if (!canvas) return 0;
    esShapeBase* shape = ShapeOfHit(canvas, obj);
    if (!shape)
    {
        // Another canvas than the active one is activated; the active one's empty area stays
        // with the band and the text.
        if (canvas == GetActiveCanvas()) return 0;
        canvas->SetActive();
        Invalidate();
        return 1;
    }
    const UINT keys = m_modify.keys;
    const int toggle = (keys & (ES_DRAG_SHIFT | ES_DRAG_CTRL)) ? 1 : 0;
    canvas->SetSelObj(shape, toggle ? (canvas->IsSelected(shape) ? 1 : 2) : 3);
    canvas->InvalidateState();
    if (GetEditMode(kTempSelectModes)) SetEditMode(EP_EDIT_NORMAL);
    Invalidate();
    if (!canvas->IsSelected(shape)) return 1;
    // Selected now: the press goes on as one on a selected shape, so that a drag moves it.
    auto again = std::make_unique<esHitTest>();
    // A label's text and a placeholder's icons take the next press, not this one's drag.
    if (!HitTestCanvasAt(*again, canvas, m_modify.press) || !again->GetSelObj() ||
        again->GetEditState() == kEditClickCanvas || again->GetEditState() == kEditLabelText ||
        again->GetEditState() == kEditHolder)
        return 1;
    m_modify.test = std::move(again);
    m_modify.pending = 1;
    m_modify.state = m_modify.test->GetEditState();
    m_modify.selectedAtPress = 1;
    if (m_pWnd) m_pWnd->SetCapture();
    return 1;
}

// ---------------------------------------------------------------- the click

int epUIViewAgent::ClickSelect(esHitTest* test)
{
    esObject* obj = test ? test->GetSelObj() : nullptr;
    esCanvas* canvas = GetActiveCanvas();
    if (!obj || !canvas) return 0;
    const int edit = test->GetEditState();
    const UINT keys = m_modify.keys;
    if (edit == kEditMove || edit == kEditCopyMove)
    {
        esShapeBase* shape = ShapeOfHit(canvas, obj);
        if (!shape) return 0;
        if (keys & (ES_DRAG_SHIFT | ES_DRAG_CTRL))
            canvas->SetSelObj(shape, 1);
        else
        {
            const int kind = test->GetSelType();
            if (kind >= 23 && kind <= 25)
            {
                // A click on a shape's text edits it.
                SetEditMode(EP_EDIT_NORMAL);
                if (BeginFloatTextBox(obj)) Invalidate();
                return 1;
            }
            esSelState* state = canvas->State();
            const int selected = state ? state->GetCount() : 0;
            if (selected - (canvas->IsSelected(shape) ? 1 : 0) <= 0) return 1;
            canvas->SetSelObj(shape, 3);
        }
        canvas->InvalidateState();
        if (GetEditMode(kTempSelectModes)) SetEditMode(EP_EDIT_NORMAL);
        Invalidate();
        return 1;
    }
    const zPoint at = ToCanvas(canvas, m_modify.press);
    int changed = 0;
    if (edit == 8002)
        changed = canvas->SelectAcmeByPoint(at, (keys & ES_DRAG_SHIFT) ? 0 : 1, (keys & ES_DRAG_CTRL) ? 0 : 1);
    else if (edit == 8001)
    {
        if (keys & ES_DRAG_SHIFT)
            changed = canvas->RemoveAcmeByPoint(at);
        else
        {
            if (esAcmeList* acmes = canvas->GetAcmeList())
            {
                acmes->Clear();
                acmes->UpdateState();
            }
            changed = canvas->SelectAcmeByPoint(at, 1, 1);
        }
    }
    if (!changed) return 0;
    // The click is spent: the next press is no double click of it.
    LastMouseEvent().tick = 0;
    Invalidate();
    return 1;
}

// ---------------------------------------------------------------- the drag

int epUIViewAgent::BeginDragEdit(esHitTest* test)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || !test) return 0;
    const int edit = test->GetEditState();
    if (edit == kEditFrameScale)
    {
        ScaleCanvasFrame(test);
        return 1;
    }
    POINT start = test->get_point();
    if (edit == 881 || edit == 882)
    {
        const zRect& f = canvas->GetFrameRect();
        const int type = test->GetSelValue();
        start.x = (type == 1 || type == 3 || type == 6) ? f.right : (type == 5 || type > 6) ? (f.left + f.right) / 2 : f.left;
        start.y = (type == 0 || type == 1 || type == 5)   ? f.top
                  : (type == 2 || type == 3 || type == 7) ? f.bottom
                                                          : (f.top + f.bottom) / 2;
    }
    else if (StartsAtReturnPoint(edit))
        start = test->get_return_point(canvas);
    else if (esSnapManager::IsEnableSnap(kSnapGridStart) && !canvas->IsFocused())
        start = SnapToRefGrid(start.x, start.y, 1);
    test->set_point(start);
    if (StartsAtReturnPoint(edit) || edit == 881 || edit == 882)
    {
        // The pointer goes onto the handle, so that the drag does not jump by the grab's offset.
        Gdiplus::Point p(start.x, start.y);
        canvas->ToExternal(&p, 1);
        SetCursorPosDoc(POINT{p.X, p.Y}, 1);
    }
    // A move of everything on a canvas in the text moves the canvas itself.
    if (edit == kEditMove && canvas->GetHost() && !GetEditMode(2) && canvas->IsSelectedAllItems())
        test->SetSelInfo(29, canvas, 0);
    DragModify(test);
    return 1;
}

void epUIViewAgent::DragModify(esHitTest* test)
{
    m_modify.modifier.reset(new esDrawingModifier(GetDocument(), test, (DWORD)GetRefLineMode()));
    esDrawingModifier* modifier = m_modify.modifier.get();
    if (!modifier->GetCanvas() || !modifier->GetEditType())
    {
        m_modify.modifier.reset();
        m_modify.state = 0;
        return;
    }
    m_modify.state = modifier->GetEditType();
    m_snapManager.InitSnap(modifier->GetSnapType(), modifier->IsMoveLinkObjPoint());
    m_modify.page = m_volume.GetActiveVPage();
    // Held still past the wait without Ctrl or Alt, a vertex drag edits the selected points.
    if (::GetTickCount() - m_modify.tick > kStillHoldMs && !(GetMouseFlags() & (ES_DRAG_CTRL | ES_DRAG_ALT)) &&
        modifier->CheckModeChange())
    {
        m_modify.state = modifier->GetEditType();
        if (m_modify.state == kEditAcmes) ShowCursorId(kCursorAcmes);
    }
}

int epUIViewAgent::StartModifyFrames(esDrawingModifier* modifier)
{
    // Shift at the first move of a move drags the selection out of the view.
    if (m_modify.state == kEditMove && (GetMouseFlags() & ES_DRAG_SHIFT)) return TurnDragIntoDragOut();
    esCanvas* canvas = modifier->GetCanvas();
    if (m_modify.state == kEditCopyMove)
    {
        // The copies are made in place, one step; the drag then moves them.
        if (!OnBeginModify(kEditCopyMove))
        {
            m_modify.state = 0;
            return 0;
        }
        canvas->CopyMove(nullptr, GetStyleSheet());
        OnEndModify(1, 0);
    }
    esShapeList* list = modifier->OnInitializeProcess();
    if (!list)
    {
        m_modify.state = 0;
        return 0;
    }
    if (esShapeBase* picture = modifier->GetActiveShape())
        if (m_modify.state == 8002 && picture->GetSeg() && picture->GetSeg()->isKindOf(esSegImage::ID()) &&
            IsKeyDown(VK_SPACE))
            SetEditMode(kModeKeepPicture);
    m_modify.tracking = 1;
    RenderModifyBackBuffer();
    return 1;
}

void epUIViewAgent::TrackModify(esDrawingModifier* modifier, POINT docPt)
{
    if (!modifier) return;
    if (!m_modify.tracking && !StartModifyFrames(modifier)) return;
    if (m_modify.state == kEditMove)
    {
        RECT client{0, 0, 0, 0};
        GetClientRect(&client);
        const POINT at = DocToClient(docPt, -1);
        if (client.right > client.left &&
            (at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom))
        {
            TurnDragIntoDragOut();
            return;
        }
    }
    UINT flags = GetMouseFlags();
    if (GetEditMode(kModeKeepPicture)) flags |= ES_DRAG_CROP;
    const int state = m_modify.state;
    if (state == 882 || state == 1109 || state == 1119)
    {
        POINT at = docPt;
        UINT keys = flags;
        PrepareSnap(at, keys);
    }
    else
        SnapPoint(docPt.x, docPt.y, flags, modifier);
    if (!modifier->OnMouseMove(&m_snapManager, flags)) return;
    if (m_modify.back && m_pWnd)
        m_pWnd->DrawInClientDC([&](CDC* dc) { DrawModifyFrame(dc, m_modify.whole); });
    else
        Invalidate();
    m_snapManager.Clear();
}

void epUIViewAgent::EndDragModify(int commit)
{
    std::unique_ptr<esDrawingModifier> modifier = std::move(m_modify.modifier);
    if (!modifier) return;
    esCanvas* canvas = modifier->GetCanvas();
    const int state = m_modify.state;
    if (m_modify.tracking && !commit)
        modifier->CancellProcess();
    else if (m_modify.tracking && state == kEditCopyMove)
        modifier->EndCopyMove();
    else if (!m_modify.tracking || modifier->IsEmpty())
    {
        if (m_modify.tracking) modifier->CancellProcess();
        // Nothing changed: the press keeps its click's meaning.
        if (state == kEditMove && !m_modify.selectedAtPress)
        {
            esShapeBase* shape = modifier->GetActiveShape();
            if (shape && canvas->IsSelected(shape))
            {
                canvas->SetSelObj(shape, 1);
                canvas->InvalidateState();
                if (GetEditMode(kTempSelectModes)) SetEditMode(EP_EDIT_NORMAL);
            }
        }
        else if (state == kEditAcmes && canvas->SelectAcmeByPoint(ToCanvas(canvas, m_modify.press), 1, 0))
            Invalidate();
    }
    else if (OnBeginModify(state))
    {
        modifier->OnEndProcess(m_modify.keys, (int)GetEditMode(kModeKeepPicture));
        OnEndModify(1, 0);
    }
    if (GetEditMode(kModeKeepPicture)) SetEditMode(EP_EDIT_NORMAL);
    ReleaseModifyBackBuffer();
    esCanvas::m_shape_list.Clear();
    m_snapManager.Clear();
    if (state) SetActiveTool(0, 0);
    if (m_pWnd && !m_pWnd->HasFocus()) m_pWnd->SetFocus();
    Invalidate();
    // A drag that carried the canvas onto another page shows that page.
    FocusCanvasPage(canvas, 1, m_volume.GetActiveVPage() != m_modify.page);
}

int epUIViewAgent::TurnDragIntoDragOut()
{
    std::unique_ptr<esDrawingModifier> modifier = std::move(m_modify.modifier);
    if (modifier && m_modify.tracking) modifier->CancellProcess();
    ReleaseModifyBackBuffer();
    esCanvas::m_shape_list.Clear();
    m_snapManager.Clear();
    ResetModifyPress();
    m_modify.state = kEditDragOut;
    ::ReleaseCapture();
    SetActiveTool(0, 0);
    Invalidate();
    DragOut(kClipGraphics);
    m_modify.state = 0;
    return 0;
}

// ---------------------------------------------------------------- moves and the release

int epUIViewAgent::ModifyMouseMove(POINT docPt)
{
    if (m_frameScale.canvas) return MoveFrameScale(docPt);
    if (m_modify.pending)
    {
        m_modify.pending = 0;
        if (!BeginDragEdit(m_modify.test.get()))
        {
            ResetModifyPress();
            return 1;
        }
        if (m_frameScale.canvas) return MoveFrameScale(docPt);
    }
    if (!m_modify.modifier)
    {
        if (!m_modify.test) return 0;
        // The drag could not start: the press stays a click.
        ResetModifyPress();
        return 1;
    }
    TrackModify(m_modify.modifier.get(), docPt);
    if (!m_modify.state)
    {
        // Refused at its start (nothing moves), or turned into a drag-and-drop.
        ResetModifyPress();
        ::ReleaseCapture();
    }
    return 1;
}

int epUIViewAgent::ModifyMouseUp(int commit)
{
    if (m_frameScale.canvas) return EndFrameScale(commit);
    if (!m_modify.test && !m_modify.modifier) return 0;
    ::ReleaseCapture();
    if (m_modify.pending)
    {
        m_modify.pending = 0;
        if (commit && ::GetTickCount() - m_modify.tick <= kClickMs)
        {
            // A press that selected its shape was that click already.
            if (!m_modify.selectedAtPress) ClickSelect(m_modify.test.get());
            ResetModifyPress();
            return 1;
        }
        // Released after the wait: a drag that never moved.
        if (commit) BeginDragEdit(m_modify.test.get());
        if (m_frameScale.canvas) return EndFrameScale(commit);
    }
    EndDragModify(commit);
    ResetModifyPress();
    return 1;
}

void epUIViewAgent::ResetModifyPress()
{
    // A drag that ends here leaves no snapshot behind for a canvas that may go away.
    if (m_modify.modifier || m_modify.tracking)
    {
        ReleaseModifyBackBuffer();
        esCanvas::m_shape_list.Clear();
    }
    m_modify.modifier.reset();
    m_modify.test.reset();
    m_modify.state = 0;
    m_modify.pending = 0;
    m_modify.tracking = 0;
    m_modify.selectedAtPress = 0;
}

// ---------------------------------------------------------------- the drag's frames

void epUIViewAgent::RenderModifyBackBuffer()
{
    ReleaseModifyBackBuffer();
    esCanvas* canvas = GetActiveCanvas();
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    // The page draws through the drag snapshot only while its canvas is worked in; otherwise the
    // frames repaint the view.
    if (!m_pWnd || IsDetached() || client.right <= client.left || client.bottom <= client.top || !canvas ||
        !esCanvas::m_shape_list.is_for_me(canvas) || !canvas->IsFocused() || !canvas->GetActive())
        return;
    esCanvas::m_shape_list.SetDrawMask(3);
    // The overlays follow the moving shapes: they are drawn with each frame instead.
    m_modify.back = RenderClientBitmap(client,
                                       [&](esPageRender* render)
                                       {
                                           m_modify.buffering = 1;
                                           DrawTo(render, nullptr);
                                           m_modify.buffering = 0;
                                       });
    esCanvas::m_shape_list.SetDrawMask(6);
}

void epUIViewAgent::ReleaseModifyBackBuffer()
{
    delete m_modify.back;
    m_modify.back = nullptr;
    delete m_modify.frame;
    m_modify.frame = nullptr;
}

RECT epUIViewAgent::ModifyMovingRect()
{
    esDrawingModifier* modifier = m_modify.modifier.get();
    esCanvas* canvas = modifier ? modifier->GetCanvas() : nullptr;
    if (!canvas) return RECT{0, 0, 0, 0};
    const zRect& selected = canvas->GetSelBounds(0);
    RECT moving{selected.left, selected.top, selected.right, selected.bottom};
    if (esShapeBase* shape = modifier->GetActiveShape())
    {
        const zRect& r = shape->GetSolidRect(1);
        moving = epAreaUnion(moving, RECT{r.left, r.top, r.right, r.bottom});
    }
    RECT client = CanvasRectToClient(moving, canvas);
    // The handles, the pen and the snap marks beside the shapes.
    return RECT{client.left - kFrameMarginPixels, client.top - kFrameMarginPixels, client.right + kFrameMarginPixels,
                client.bottom + kFrameMarginPixels};
}

void epUIViewAgent::DrawModifyFrame(CDC* dc, int full)
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    if (!dc || !m_modify.back || client.right <= client.left || client.bottom <= client.top) return;
    const int mode = dc->SetMapMode(MM_TEXT);
    if (!m_modify.frame)
    {
        // The first frame covers the whole client: the overlays that stand still come with it.
        xMemDC memory(dc, &client);
        if (!memory.GetSafeHdc())
        {
            dc->SetMapMode(mode);
            return;
        }
        m_modify.frame = memory.DetachBmp();
        full = 1;
    }
    const int state = m_modify.state;
    const int tip = state == 8001 || state == 8002 || state == 8003 || state == kEditAcmes;
    // The snap feedback reaches past the moving shapes (alignment lines, marks, the tip).
    Gdiplus::Matrix page;
    GetPageMatrix(&page, -1);
    const RECT moving = epAreaUnion(ModifyMovingRect(), m_snapManager.FeedbackClientBounds(page, tip));
    RECT dirty = client;
    if (!full) dirty = epAreaIntersect(epAreaUnion(m_modify.lastMoving, moving), client);
    m_modify.lastMoving = moving;
    if (epAreaEmpty(dirty))
    {
        dc->SetMapMode(mode);
        return;
    }
    {
        xBmpDC frame(dc, m_modify.frame);
        xBmpDC back(dc, m_modify.back);
        const int w = dirty.right - dirty.left, h = dirty.bottom - dirty.top;
        ::BitBlt(frame.GetSafeHdc(), dirty.left, dirty.top, w, h, back.GetSafeHdc(), dirty.left, dirty.top, SRCCOPY);
        DrawDragFrame(frame.GetSafeHdc(), dirty, nullptr,
                      [&](esPageRender& render, eg_graphics::egGraphics* g)
                      {
                          esCanvas::m_shape_list.Draw(&render);
                          DrawPageOverlays(&render, m_volume.GetActiveVPage());
                          m_snapManager.DrawSnapMarks(g, tip);
                      });
        // The inverted view is inverted by the copy, as its paint is.
        ::BitBlt(dc->GetSafeHdc(), dirty.left, dirty.top, w, h, frame.GetSafeHdc(), dirty.left, dirty.top,
                 IsInverted() ? NOTSRCCOPY : SRCCOPY);
    }
    dc->SetMapMode(mode);
}
