// The path shape changed after it exists: its figures closed and opened, its line kinds made
// ready for a ring, and the whole path, fill and role moved by a matrix.
#include <cstdlib>

#include "base/zgeometry.h"
#include "document/animation/esrole.h"
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegnative.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
// Type-code bit of the open-line kinds, which stand in a list and link to their neighbours.
const WORD kOpenLineBit = 0x100;
const WORD kCodeLine = 0x4701;
const WORD kCodeFullArc = 0x4307;

bool IsOpenLine(esSeg* seg)
{
    return seg && (seg->type() & kOpenLineBit) && seg->isKindOf(esSegLines::ID());
}

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace

// ================================================================ closing and opening

void esShapePath::CloseFigure(int joinEnds)
{
    if (joinEnds && m_pFirstList && IsOpenLine(m_pFirstList->GetFirst()))
    {
        for (esSegList* list = m_pFirstList; list; list = list->GetNextList())
        {
            esSeg* first = list->GetFirst();
            esSeg* last = list->GetLast();
            if (!IsOpenLine(first) || !IsOpenLine(last)) continue;
            esSegLines* tail = static_cast<esSegLines*>(last);
            const POINT start = static_cast<esSegLines*>(first)->GetStartPoint();
            const POINT end = tail->GetEndPoint();
            if (SamePoint(start, end)) continue;
            if (tail->isKindOf(esSegArcBase::ID()))
            {
                // An arc's end follows its circle: the figure gets a line back to its start.
                POINT line[2] = {end, start};
                list->AddPts(line, 2);
            }
            else
            {
                esObjCheck check;
                tail->OnMovePoint(zPoint(start.x, start.y), tail->GetEndPointIndex(), 0, &check);
            }
            list->GetLast()->SetModifiedFlags(0);
        }
    }
    m_dwFlags |= ES_SHAPE_CLOSED;
    m_dwFlags &= ~(DWORD)ES_SHAPE_ARROWS;
}

void esShapePath::ConnectClose()
{
    m_dwFlags |= ES_SHAPE_CLOSED;
    m_dwFlags &= ~(DWORD)ES_SHAPE_ARROWS;
    for (esSegList* list = m_pFirstList; list;)
    {
        // Taken first: an empty list is deleted below.
        esSegList* next = list->GetNextList();
        if (!list->ConnectClose())
        {
            list->Detach();
            delete list;
        }
        list = next;
    }
    ResetFirstSeg();
}

int esShapePath::IsReallyClosed(int tolerance)
{
    for (esSegList* list = m_pFirstList; list; list = list->GetNextList())
    {
        esSeg* first = list->GetFirst();
        esSeg* last = list->GetLast();
        if (!IsOpenLine(first) || !IsOpenLine(last)) continue;
        const POINT a = static_cast<esSegLines*>(first)->GetStartPoint();
        const POINT b = static_cast<esSegLines*>(last)->GetEndPoint();
        if (std::abs((INT64)a.x - b.x) > tolerance || std::abs((INT64)a.y - b.y) > tolerance) return 0;
    }
    return 1;
}

void esShapePath::NormalRing(esUndo* undo)
{
    EnumSegments([&](esSeg* seg, int&) {
        if ((seg->Is(kCodeFullArc) || seg->Is(kCodeLine)) && seg->isKindOf(esSegLines::ID()))
            static_cast<esSegLines*>(seg)->CheckIntoRing(undo);
    });
}

// ================================================================ transformation

void esShapePath::AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo)
{
    if (!m) return;
    EnumSegments([&](esSeg* seg, int&) { seg->AppendMatrix(m, undo); });
    if (esBrushEx* ex = dynamic_cast<esBrushEx*>(m_pBrush))
    {
        // Only the extended hatch has a stored form an undo record can hold.
        if (undo && m_pBrush->GetKind() == ES_BRUSH_HATCH_EX)
        {
            int size = 0;
            BYTE* data = m_pBrush->GetBrushData(size);
            undo->Rec_Data(this, ES_UNDO_PATH_BRUSH_REPLACED, data, size);
        }
        ex->AppendMatrix(m);
    }
    if (m_pRole) m_pRole->AppendMatrix(m, undo);
}

void esShapePath::MatrixProc(UINT step)
{
    EnumSegments([&](esSeg* seg, int&) { seg->MatrixProc(step); });
    if (m_pBrush && (m_pBrush->GetKind() & 0x10))
        if (esBrushEx* ex = dynamic_cast<esBrushEx*>(m_pBrush)) ex->MatrixProc(step);
    if (m_pRole) m_pRole->MatrixProc(step);
}

// ================================================================ fill queries

int esShapePath::GetBrushInfo(esBrushInfo* info)
{
    if (!m_pBrush) return 0;
    if (info)
    {
        m_pBrush->GetBrushInfo(info);
        return 1;
    }
    return m_penInfo.m_crColor == 0 && !IsClosed() ? 0 : 1;
}
