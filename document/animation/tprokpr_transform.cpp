// The animation editor's selection frame: the bounding rebuilt from the selection, which
// handle of its frame a point meets, and the drag matrices applied to it.
#include "document/animation/tprokpr.h"

#include <cstdlib>

#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/tagent.h"
#include "document/core/esmatrix.h"

// The frame can be dragged only when kMotionShow is set, kEffectShow is not, and the bounding
// holds graphics.
int TProKpr::IsCapableTransform() const
{
    return (m_wSelState & (kMotionShow | kEffectShow)) == kMotionShow && m_bounding.HasGraphics() ? 1 : 0;
}

int TProKpr::HittestTransfrom(zPoint p, int t, int allowMove) const
{
    if (!IsCapableTransform()) return -1;
    return HitTestFrame(m_bounding.GetCorners(), p, t, allowMove);
}

// Returns 0 to 3 for a corner, 4 to 7 for an edge middle, 8 to 12 for places outside the frame, 13
// for the inside if moving is allowed, and -1 for no hit. P must hold five points, as the last
// edge reads P[4].
int TProKpr::HitTestFrame(const POINT* P, zPoint p, int t, int allowMove)
{
    if (!P) return -1;
    // The frame from its first to its third corner as they stand: after a turn it is not put
    // right again.
    const zRect R(P[0], P[2]);
    const int inside = R.IsPtInRect(p.x, p.y);
    const int h = t / 2;
    zRect R1 = R;
    R1.InflateRect(h);
    auto near = [&](POINT m) { return std::labs(p.x - m.x) < h && std::labs(p.y - m.y) < h; };
    if (R1.IsPtInRect(p.x, p.y))
    {
        // Edges first: on a small frame an edge middle near a corner is the edge's.
        for (int i = 0; i < 4; ++i)
            if (near(POINT{(P[i].x + P[i + 1].x) / 2, (P[i].y + P[i + 1].y) / 2})) return 4 + i;
        for (int i = 0; i < 4; ++i)
            if (near(P[i])) return i;
        return inside && allowMove ? 13 : -1;
    }
    zRect outer = R1;
    // The outer band adds 2 * t to the h already added: with t = 8 the limit lies 4 + 16 = 20
    // beyond the frame.
    outer.InflateRect(2 * t);
    if (!outer.IsPtInRect(p.x, p.y)) return -1;
    const POINT c{(P[0].x + P[2].x) / 2, (P[0].y + P[2].y) / 2};
    const int aboveOrBelow = p.y < R1.top || p.y > R1.bottom;
    // Beyond a side and also above or below gives 8. Beside the frame, 9 and 10 need a point less
    // than t from the middle height.
    if (p.x < R1.left) return aboveOrBelow ? 8 : (std::labs(p.y - c.y) < t ? 9 : -1);
    if (p.x > R1.right) return aboveOrBelow ? 8 : (std::labs(p.y - c.y) < t ? 10 : -1);
    if (std::labs(p.x - c.x) >= t) return -1;
    if (p.y < R1.top) return 11;
    if (p.y > R1.bottom) return 12;
    return -1;
}

const Gdiplus::Matrix* TProKpr::MakeMatrix(UINT mode, int handle, POINT start, POINT current, UINT keys)
{
    return m_bounding.MakeMatrix(mode, handle, start, current, keys);
}

// The same matrix goes to the bounding and to each shown actor at the slice's active frame, so the
// frame stays on its objects during a drag.
void TProKpr::MutplyMatrix(const Gdiplus::Matrix* m)
{
    eaActSlice* slice = GetScene()->GetActive();
    if (!slice) return;
    m_bounding.Transform(m);
    const int f = slice->GetActiveFrame();
    EnumVisibleActor([&](eaActor* a) { a->exMutiplyMatrix(f, m); });
}

void TProKpr::ClearSelBounds()
{
    m_bounding.Reset();
    // Only these two bits go. The bits that tell what is selected stay for UpdateSelectBounds to
    // read.
    m_wSelState &= (WORD) ~(kBoundsGraphics | kCoreMoved);
    const TAgentHitOps* ops = TAgent::GetHitOps();
    if (m_pVertexs && ops && ops->clearVertexList) ops->clearVertexList(m_pVertexs);
}

// Works in two stages. Without undo it moves only the core point of the frame and sets kCoreMoved.
// With undo it ignores p and hands the core point already in the frame to the shown actors.
int TProKpr::ResetCorePoint(zPoint p, esUndo* undo)
{
    if (!undo)
    {
        const POINT core = m_bounding.GetCorePoint();
        if (p.x == core.x && p.y == core.y) return 0;
        m_bounding.SetCorePoint(POINT{p.x, p.y});
        m_wSelState |= kCoreMoved;
        return 1;
    }
    eaActSlice* slice = GetScene()->GetActive();
    if (!slice) return 0;
    const int f = slice->GetActiveFrame();
    const zPoint core(m_bounding.GetCorePoint());
    EnumVisibleActor([&](eaActor* a) { a->exResetCorePoint(f, core); });
    return 1;
}

int TProKpr::IsHasGraphicsSelected(int) const
{
    return (m_wSelState & kMotionShow) && m_bounding.HasGraphics() ? 1 : 0;
}

int TProKpr::IsMoveble(eaActor* actor)
{
    if (!actor || !IsCapableTransform()) return 0;
    const int f = GetActiveFrame();
    return actor->exIsFrameSelected(f) && actor->GetActionAt(f, 1) ? 1 : 0;
}

// Builds one matrix that takes the old view off and then puts the new one on, both about the core
// point. A value of 0 means no view on that side.
void TProKpr::ChangePerspective(DWORD from, DWORD to)
{
    if (!IsCapableTransform()) return;
    const zPoint core(m_bounding.GetCorePoint());
    esMatrix m;
    if (from)
    {
        m.SetViewMode(from, core);
        if (m.IsInvertible()) m.Invert();
    }
    if (to)
    {
        esMatrix view;
        view.SetViewMode(to, core);
        m.Multiply(&view, Gdiplus::MatrixOrderAppend);
    }
    MutplyMatrix(&m);
}

void TProKpr::UpdateSelectBounds()
{
    // Clearing comes first, so the early returns below leave no old frame behind.
    ClearSelBounds();
    // Frames selected across several frames have no one place to frame.
    if ((m_wSelState & kFramesSelected) && !(m_wSelState & kSingleFrame)) return;
    eaActSlice* slice = GetScene()->GetActive();
    if (!slice) return;
    if (TAgent* agent = slice->GetAgent()) agent->edtLoadBounds(m_bounding, slice->GetActiveFrame());
    // Complete runs after the slice's agent has loaded its bounds and before the bounding is asked
    // what it holds.
    m_bounding.Complete();
    if (m_bounding.HasGraphics()) m_wSelState |= kBoundsGraphics;
    if (m_bounding.IsSinglePoint()) m_wSelState |= kCoreMoved;
}
