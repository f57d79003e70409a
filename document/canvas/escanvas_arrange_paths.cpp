// Path operations of a canvas's selection: merging paths into one, splitting them into one path
// per figure, joining open paths into closed rings and breaking shapes into paths. Every change
// is recorded in the open history.
#include <windows.h>
#include <gdiplus.h>

#include <cstdlib>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"

namespace
{
// How close two ends must lie to be joined.
const long kJoinReach = 50;

std::vector<esShapeBase*> SelectedShapes(esShapeBase* first)
{
    std::vector<esShapeBase*> out;
    for (esShapeBase* s = first; s; s = s->GetNext())
        if (s->m_nObjKey) out.push_back(s);
    return out;
}

// The figure's first (last 0) or final point in the path's coordinates; 0 for an empty figure.
int EndOf(esSegList* list, int last, POINT& out)
{
    esSeg* seg = last ? list->GetLast() : list->GetFirst();
    if (!seg) return 0;
    int n = 0;
    POINT* pts = seg->GetPoints(n);
    if (!pts || n < 1) return 0;
    Gdiplus::Point p(pts[last ? n - 1 : 0].x, pts[last ? n - 1 : 0].y);
    if (esMatrixObj* m = seg->GetMatrix()) m->TransformPoints(&p, 1);
    out = POINT{p.X, p.Y};
    return 1;
}

// Ends join when their rounded Euclidean distance is below the reach.
int Near(POINT a, POINT b)
{
    return distance(zPoint(a.x, a.y), zPoint(b.x, b.y)) < kJoinReach;
}

struct Piece
{
    esSegList* list;
    int closed;
    POINT start, end;
    int used = 0;
    int reversed = 0;
};

// Orders the pieces end to end into rings of piece indexes; 0 when some piece fits no ring.
int OrderRings(std::vector<Piece>& pieces, std::vector<std::vector<size_t>>& rings)
{
    for (size_t i = 0; i < pieces.size(); i++)
    {
        if (pieces[i].used) continue;
        pieces[i].used = 1;
        std::vector<size_t> ring{i};
        if (!pieces[i].closed)
        {
            const POINT head = pieces[i].start;
            POINT tail = pieces[i].end;
            while (!Near(tail, head))
            {
                // The first piece that starts at the end goes on as it is; else the first
                // that ends there, reversed.
                size_t found = pieces.size();
                for (int pass = 0; pass < 2 && found == pieces.size(); pass++)
                    for (size_t j = 0; j < pieces.size() && found == pieces.size(); j++)
                    {
                        Piece& p = pieces[j];
                        if (p.used || p.closed || !Near(pass ? p.end : p.start, tail)) continue;
                        p.reversed = pass;
                        found = j;
                    }
                if (found == pieces.size()) return 0;
                Piece& p = pieces[found];
                p.used = 1;
                ring.push_back(found);
                tail = p.reversed ? p.start : p.end;
            }
        }
        rings.push_back(ring);
    }
    return 1;
}
} // namespace

int esCanvas::HeBing(int query)
{
    esShapeBase* active = m_pActiveShape;
    esSelState* state = State();
    if (!active || !active->m_nObjKey || !state || state->GetCount() <= 1 || !active->IsPath()) return 0;
    const std::vector<esShapeBase*> shapes = SelectedShapes(GetFirstChild());
    for (esShapeBase* s : shapes)
        if (!s->IsPath() || s->IsClosedEx() != active->IsClosedEx()) return 0;
    if (query) return 1;
    esUndo* undo = esObject::GetUndo();
    auto* target = static_cast<esShapePath*>(active);
    for (esShapeBase* s : shapes)
    {
        if (s == active) continue;
        auto* path = static_cast<esShapePath*>(s);
        RemoveControlAndLinkPoints(path);
        while (esSegList* list = path->GetFirstList())
        {
            if (undo) undo->Rec_Add(new esUnMove(list));
            list->Detach();
            target->AddSegList(list);
        }
        path->SetUnDelInfo();
        Unlink(path);
        delete path;
    }
    target->ResetFirstSeg();
    target->SetModifiedFlags(0);
    SetSelObj(target, 3);
    InvalidateState();
    SetModifiedFlags(0);
    return 1;
}

int esCanvas::FenJie(int query)
{
    std::vector<esShapePath*> sources;
    for (esShapeBase* s : SelectedShapes(GetFirstChild()))
        if (s->IsPath() && static_cast<esShapePath*>(s)->GetListCount() > 1) sources.push_back(static_cast<esShapePath*>(s));
    if (sources.empty()) return 0;
    if (query) return 1;
    esUndo* undo = esObject::GetUndo();
    for (esShapePath* path : sources)
    {
        RemoveControlAndLinkPoints(path);
        esShapeBase* above = path;
        while (esSegList* list = path->GetFirstList()->GetNextList())
        {
            esUnMove* move = undo ? new esUnMove(list) : nullptr;
            auto* piece = new esShapePath(path, 1);
            piece->m_dwFlags = path->m_dwFlags;
            list->Detach();
            piece->AddSegList(list);
            piece->ResetFirstSeg();
            Insert(piece, above, 1);
            piece->m_nObjKey = 1;
            piece->SetUnAddInfo();
            if (move) undo->Rec_Add(move);
            above = piece;
        }
        path->ResetFirstSeg();
        path->SetModifiedFlags(0);
    }
    InvalidateState();
    SetModifiedFlags(0);
    return 1;
}

int esCanvas::LinkClose(int query)
{
    if (!m_pActiveShape || !m_pActiveShape->IsPath()) return -1;
    const std::vector<esShapeBase*> shapes = SelectedShapes(GetFirstChild());
    int open = 0;
    for (esShapeBase* s : shapes)
    {
        if (!s->IsPath()) return -3;
        if (!s->IsClosed()) open = 1;
    }
    if (!open) return -1;
    // Whether the pieces chain is only found by trying: the query passes here.
    if (query) return 0;
    std::vector<Piece> pieces;
    for (esShapeBase* s : shapes)
        for (esSegList* list = static_cast<esShapePath*>(s)->GetFirstList(); list; list = list->GetNextList())
        {
            Piece p{list, s->IsClosed(), {}, {}};
            if (!EndOf(list, 0, p.start) || !EndOf(list, 1, p.end)) continue;
            pieces.push_back(p);
        }
    std::vector<std::vector<size_t>> rings;
    if (!OrderRings(pieces, rings)) return -2;
    if (rings.empty()) return 0;

    for (esShapeBase* s : shapes) RemoveControlAndLinkPoints(s);
    auto* made = new esShapePath(static_cast<esShapePath*>(m_pActiveShape), 1);
    // Every source is recorded whole before its figures go over to the rings.
    for (esShapeBase* s : shapes) s->SetUnDelInfo();
    for (Piece& p : pieces) p.list->Detach();
    SetActive(nullptr);
    for (esShapeBase* s : shapes)
    {
        Unlink(s);
        delete s;
    }
    int built = 0;
    for (const std::vector<size_t>& ring : rings)
    {
        esSegList* head = pieces[ring.front()].list;
        for (size_t k = 1; k < ring.size(); k++)
        {
            esSegList* next = pieces[ring[k]].list;
            if (pieces[ring[k]].reversed) next->MirrPts();
            next->DropItemsTo(head);
            delete next;
        }
        if (head->GetFirst())
        {
            head->LinkEqualLines(1);
            made->AddSegList(head);
            built++;
        }
        else
            delete head;
    }
    if (!built)
    {
        delete made;
        InvalidateState();
        SetModifiedFlags(0);
        return 0;
    }
    made->ResetFirstSeg();
    made->CloseFigure(0);
    made->m_dwFlags |= 0xFF;
    made->NormalRing(nullptr);
    AddItem(made, 1);
    made->SetUnAddInfo();
    SetSelObj(made, 3);
    InvalidateState();
    SetModifiedFlags(0);
    return built;
}

int esCanvas::BreakShape(esStyleSheet*)
{
    if (!m_pActiveShape) return 0;
    int count = 0;
    esShapeBase* lead = nullptr;
    for (esShapeBase* s : SelectedShapes(GetFirstChild()))
    {
        esShapeBase* converted = s->GrapConvert();
        if (!converted) continue;
        if (converted->IsPath())
        {
            auto* path = static_cast<esShapePath*>(converted);
            if (path->IsEmpty())
            {
                delete converted;
                continue;
            }
            path->m_dwFlags |= 0xFF;
        }
        Insert(converted, s, 1);
        converted->SetUnAddInfo();
        converted->m_nObjKey = 1;
        if (!lead) lead = converted;
        RemoveControlAndLinkPoints(s);
        if (s == m_pActiveShape) SetActive(nullptr);
        s->SetUnDelInfo();
        Unlink(s);
        delete s;
        count++;
    }
    if (count)
    {
        if (!m_pActiveShape) SetActive(lead);
        InvalidateState();
        SetModifiedFlags(0);
    }
    return count;
}
