// The page's canvases as a stack: removing them, their order, splitting a selection off into a
// canvas of its own and merging canvases back, unique names, and hit tests from the top down.
#include <gdiplus.h>

#include <string>

#include "base/zstring.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/escanvasstate.h"

namespace
{
// The shape leaves its canvas as one undoable move.
void MoveOutOfCanvas(esShapeBase* shape, esUndo* undo)
{
    if (undo) undo->Rec_Add(new esUnMove(shape));
    shape->Detach();
}
} // namespace

void esCanvasList::RemoveItem(esCanvas* canvas)
{
    if (!canvas || canvas == m_pFirst || canvas->GetParent() != this) return;
    // Unlinking tells the selection state, so no active canvas is left pointing at it.
    RemoveCanvas(canvas);
    delete canvas;
    SetModifiedFlags(0);
}

void esCanvasList::RemoveAllItems()
{
    for (esCanvas* canvas = m_pFirst; canvas;)
    {
        esCanvas* next = canvas->m_pNext;
        canvas->SetParent(nullptr);
        canvas->m_pPrev = canvas->m_pNext = nullptr;
        // A canvas in text belongs to its host.
        if (!canvas->GetHost()) delete canvas;
        canvas = next;
    }
}

void esCanvasList::DeleteGraps(int page, esUndo* undo)
{
    for (esCanvas* canvas = m_pFirst; canvas;)
    {
        esCanvas* next = canvas->m_pNext;
        // The page's own layer stays: the list is never without its first canvas.
        if (canvas != m_pFirst && (int)canvas->page() >= page)
        {
            if (undo) canvas->SetUnDelInfo();
            RemoveCanvas(canvas);
            delete canvas;
            SetModifiedFlags(0);
        }
        canvas = next;
    }
}

int esCanvasList::SetActiveCanvas(esCanvas* canvas)
{
    if (!canvas || IsFocused(canvas)) return 0;
    return m_pState->SetActiveCanvas(canvas);
}

int esCanvasList::GetCountOnPage(const esCanvas* except) const
{
    if (m_wType != ES_TYPE_CANVASLIST || !m_pFirst) return 0;
    int n = 0;
    for (esCanvas* c = m_pFirst->m_pNext; c; c = c->m_pNext)
        if (c != except && c->GetShapeCount() > 0) n++;
    return n;
}

void esCanvasList::GetUniqueCanvassName(zwstr& name) const
{
    const std::u16string base = (const WCHAR*)name ? (const WCHAR*)name : u"";
    const auto candidate = [&base](int n) {
        std::u16string s = base;
        for (char ch : std::to_string(n)) s.push_back((char16_t)ch);
        return s;
    };
    // Role names compare as the roles compare them, without regard to case.
    const auto taken = [this](const std::u16string& s) {
        for (esCanvas* c = m_pFirst; c; c = c->m_pNext)
            if (esRole* role = c->GetRole())
                if (role->IsEqualName(s.c_str())) return true;
        return false;
    };
    int n = 1;
    // Each name taken moves on to the next number; a list holds few enough canvases.
    while (taken(candidate(n))) n++;
    name = candidate(n).c_str();
}

int esCanvasList::MoveInStack(int mode, int up)
{
    esCanvas* c = GetActive(1);
    if (!c || c->GetParent() != this || c->GetHost() || c->IsFixed() || c->IsLocked()) return 0;
    const auto neighbour = [c, up] { return up ? c->m_pNext : c->m_pPrev; };
    esUndo* undo = esObject::m_pUndo;
    // The move is recorded in the open history: without one there is nothing to record it in.
    if (!undo || !neighbour() || neighbour()->IsFixed()) return 0;
    undo->Rec_Add(new esUnMove(c));
    const zRect own = c->GetSolidRect(1);
    // The neighbours pass to the other side of the canvas, one at a time.
    for (esCanvas* n = neighbour(); n && !n->IsFixed(); n = neighbour())
    {
        const int overlaps = zRect::IsIntersectRect(&n->GetSolidRect(1), &own);
        Insert(n, c, up ? 0 : 1);
        if (mode == 1 || (mode == 0 && overlaps)) break;
    }
    return 1;
}

int esCanvasList::MoveToTop(int mode)
{
    return MoveInStack(mode, 1);
}

int esCanvasList::MoveToUnder(int mode)
{
    return MoveInStack(mode, 0);
}

int esCanvasList::DetachCanvas(esStyleSheet*)
{
    if (m_wType != ES_TYPE_CANVASLIST) return 0;
    esCanvas* source = GetActive(1);
    if (!source || !source->GetActive() || source->GetParent() != this) return 0;
    esUndo* undo = esObject::m_pUndo;
    auto* box = new esCanvas(source);
    Insert(box, source, 1);
    box->SetUnAddInfo();
    source->OnEdit(1, 0);
    // Connectors and controls must not keep ends on shapes that leave for the new box.
    source->CheckRemoveControlAndLinkInfo(2);
    for (esShapeBase* s = source->GetFirstChild(); s;)
    {
        esShapeBase* next = s->GetNext();
        if (s->m_nObjKey)
        {
            MoveOutOfCanvas(s, undo);
            s->m_nObjKey = 0;
            box->AddItem(s, 1);
        }
        s = next;
    }
    source->SetModifiedFlags(0);
    SetActiveCanvas(box);
    return 1;
}

int esCanvasList::AtachCanvas(esStyleSheet*)
{
    if (m_wType != ES_TYPE_CANVASLIST) return 0;
    esCanvas* source = GetActive(1);
    if (!source || source == m_pFirst || source->GetParent() != this) return 0;
    esUndo* undo = esObject::m_pUndo;
    Gdiplus::Matrix m;
    source->GetMatrix(&m);
    const int turn = !m.IsIdentity();
    m_pFirst->CancelAllSelect();
    SetActiveCanvas(m_pFirst);
    while (esShapeBase* s = source->GetFirstChild())
    {
        MoveOutOfCanvas(s, undo);
        if (turn) s->AppendMatrix(&m, undo);
        m_pFirst->AddItem(s, 1);
        s->m_nObjKey = 1;
    }
    m_pFirst->SetActive(m_pFirst->GetLastChild());
    source->SetUnDelInfo();
    source->DeleteSlef(0, 0);
    m_pFirst->InvalidateState();
    m_pFirst->SetModifiedFlags(0);
    return 1;
}

int esCanvasList::UnionCanvas(esCanvas* source)
{
    if (m_wType != ES_TYPE_CANVASLIST || !source || source == m_pFirst || source->GetParent() != this) return 0;
    // The canvas holding the selection, with no fallback: without one there is no target.
    esCanvas* target = m_pState->GetCanvas();
    if (!target || target == source || target->GetParent() != this || target->IsFixed()) return 0;
    esUndo* undo = esObject::m_pUndo;
    target->OnEdit(1, 0);
    Gdiplus::Matrix m, t;
    source->GetMatrix(&m);
    target->GetMatrix(&t);
    // From the source's inside to the target's: through the page.
    if (!t.IsIdentity() && t.Invert() == Gdiplus::Ok) m.Multiply(&t, Gdiplus::MatrixOrderAppend);
    const int turn = !m.IsIdentity();
    int below = 0;
    for (esCanvas* c = target->m_pPrev; c; c = c->m_pPrev)
        if (c == source)
        {
            below = 1;
            break;
        }
    // Under the target's shapes, taken from the top down; over them, from the bottom up: either
    // way they keep their order.
    while (esShapeBase* s = below ? source->GetLastChild() : source->GetFirstChild())
    {
        MoveOutOfCanvas(s, undo);
        s->m_nObjKey = 0;
        if (turn) s->AppendMatrix(&m, undo);
        target->AddItem(s, below ? 0 : 1);
    }
    source->SetUnDelInfo();
    source->DeleteSlef(0, 0);
    target->SetModifiedFlags(0);
    target->OnEdit(0, 0);
    return 1;
}

int esCanvasList::HitTestGraphics(esHitTest* test)
{
    if (!test) return 0;
    if (test->CheckMode(0x20)) return HitTestCanvasBoxes(test);
    esCanvas* active = GetActive(1);
    // The active canvas answers first; only its "not mine" lets the others try.
    if (active)
    {
        const int own = active->HitTestGraphics(test);
        if (own >= 0) return own ? 1 : 0;
    }
    const esCanvas* focused = active && active->IsFocused() ? active : nullptr;
    if (m_wType == ES_TYPE_CANVASLIST_OLE || !test->CheckMode(1)) return 0;
    const zPoint pt = test->get_page_point();
    for (esCanvas* c = m_pLast; c; c = c->m_pPrev)
    {
        if (c->IsFixed() || !c->IsPointInsideOutlines(pt)) continue;
        if (c != focused) test->SetSelInfo(1, c, 0);
        return 1;
    }
    return 0;
}

int esCanvasList::HitTestCanvasBoxes(esHitTest* test)
{
    if (!test || m_wType != ES_TYPE_CANVASLIST || !test->CheckMode(0x20)) return 0;
    esCanvas* active = GetActive(1);
    if (!active) return 0;
    for (esCanvas* c = m_pLast; c; c = c->m_pPrev)
        if (c->m_pPrev && c != active && c->HitTestCanvasFrame(test, 1)) return 1;
    test->SetSelInfo(2, nullptr, 0);
    return 1;
}
