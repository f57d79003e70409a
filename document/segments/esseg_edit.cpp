// The point segment in its structure: detaching, deleting, joining, closedness, the inside test
// by crossings and the rounded corners of polylines.
#include "document/segments/esseg.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezier3.h"
#include "document/geometry/esgraph.h"
#include "document/segments/essegarc.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
const double kBendPi = 3.14159265358979;
const double kBendHalfPi = 1.570796326794895;
const double kBendTwoPi = 6.28318530717958;
// 50000 times the control length of a quarter circle.
const int kQuarterControl = 27613;
// The unit arc is laid out in whole numbers at this radius, and GetbendingPoints scales it by r /
// 50000 afterwards, so truncating a control point costs little at page size.
const int kUnitRadius = 50000;
} // namespace

// Returns the shape that was broken up, or nullptr when the parents don't fit. Inside a segment
// list, open chooses OpenCanvas over BreakCyclic; a segment held directly by a shape gets
// BreakCyclic whatever open says.
esShapeBase* esSeg::OnBreakLine(int open)
{
    esObject* parent = GetParent();
    esUndo* undo = esObject::GetUndo();
    if (parent && parent->Is(ES_SEG_LIST))
    {
        esSegList* list = static_cast<esSegList*>(parent);
        esObject* owner = list->GetParent();
        if (!owner || !owner->Is(ES_TYPE_SHAPE_PATH)) return nullptr;
        esShapePath* path = static_cast<esShapePath*>(owner);
        esObject* canvas = path->GetParent();
        if (!canvas || !canvas->isKindOf(esContainer::ID())) return nullptr;
        // With one list the path itself is broken and returned. With more, the list first moves to
        // a path of its own, so the other lists keep their state.
        if (path->GetListCount() == 1)
        {
            if (open)
                path->OpenCanvas(undo);
            else
                path->BreakCyclic(undo);
            return path;
        }
        SetModifiedFlags(0);
        // Only the move is handed the undo; the break of the new path that follows gets nullptr.
        // The caller must go on with split, which now holds this segment.
        esShapePath* split = path->MoveListToNewPath(list, undo);
        if (open)
            split->OpenCanvas(nullptr);
        else
            split->BreakCyclic(nullptr);
        return split;
    }
    if (!parent || !parent->isKindOf(esShapeBase::ID())) return nullptr;
    esShapeBase* shape = static_cast<esShapeBase*>(parent);
    shape->BreakCyclic(undo);
    return shape;
}

// Takes the segment out of its parent without freeing it. Afterwards it has no parent, and whoever
// called this must delete it or give it a new one.
void esSeg::Detach()
{
    esObject* parent = GetParent();
    if (parent && parent->Is(ES_SEG_LIST))
    {
        // The list mends its own ends; a path's first segment follows its first list.
        esSegList* list = static_cast<esSegList*>(parent);
        list->Unlink(this);
        esObject* owner = list->GetParent();
        if (owner && owner->isKindOf(esShapePath::ID())) static_cast<esShapePath*>(owner)->ResetFirstSeg();
    }
    else if (parent && parent->isKindOf(esShapeBase::ID()))
    {
        esShapeBase* shape = static_cast<esShapeBase*>(parent);
        // The shape may point at another segment by now, so its pointer is cleared only when it
        // still names this one.
        if (shape->m_pSeg == this) shape->m_pSeg = nullptr;
    }
    SetParent(nullptr);
}

// With query set nothing changes, and the return value is the object that would go. Otherwise the
// segment frees itself and returns nullptr, so the caller must not touch it again. A segment
// without neighbours passes the request up when withContainer is set, so that no empty container
// stays behind.
esObject* esSeg::DeleteSlef(int withContainer, int query)
{
    esObject* parent = GetParent();
    if (withContainer && parent && !m_pPrev && !m_pNext) return parent->DeleteSlef(1, query);
    if (query) return this;
    Detach();
    SetModifiedFlags(0);
    delete this;
    return nullptr;
}

// With alone set, a closed owner isn't enough: the segment must also have no neighbours, which
// means it closes on itself. One side of a closed path thus gives 1 for IsClosed(0) and 0 for
// IsClosed(1).
int esSeg::IsClosed(int alone) const
{
    const esShapeBase* owner = GetOwner();
    if (!owner || !owner->IsClosed()) return 0;
    return !alone || (!m_pPrev && !m_pNext) ? 1 : 0;
}

int esSeg::IsClosedEx() const
{
    // Either of the two bits in 0x9000 is enough for a 1.
    const esShapeBase* owner = GetOwner();
    return owner && (owner->m_dwFlags & 0x9000) ? 1 : 0;
}

int esSeg::IsCyclical() const
{
    const esShapeBase* owner = GetOwner();
    return owner ? owner->IsCyclic() : 0;
}

// ---------------------------------------------------------------- joining

int esSeg::Append(esSeg* next)
{
    if (!next || next == this || next->m_wType != m_wType) return 0;
    const float* a = m_matrix.Elements();
    const float* b = next->m_matrix.Elements();
    // The vertices are copied raw, in the segment's own coordinates. Under two different matrices
    // the copied points would land elsewhere on the page, so all six elements must match exactly.
    for (int i = 0; i < 6; i++)
        if (a[i] != b[i]) return 0;
    if (m_wType == 0x4306 || m_wType == 0x4307)
    {
        auto* arc = dynamic_cast<esSegArc*>(this);
        auto* other = dynamic_cast<esSegArc*>(next);
        return arc && other ? arc->Connect(other) : 0;
    }
    if (m_wType != 0x4702 && m_wType != 0x4703) return 0;
    SetModifiedFlags(0);
    std::vector<POINT> v(m_pVertex, m_pVertex + m_nVertex);
    if (m_wType == 0x4703)
    {
        // Two curves that one curve reproduces become that curve: next's first curve goes into
        // this one's last, and the joint is kept once.
        int from = 1;
        if (v.size() >= 4 && next->m_nVertex >= 4)
        {
            POINT first[4] = {next->m_pVertex[0], next->m_pVertex[1], next->m_pVertex[2], next->m_pVertex[3]};
            // When the link succeeds, the last four points of v already cover next's first curve,
            // so copying starts at its fifth point. Four points plus seven make 7 this way, and 10
            // when the curves stay apart.
            if (esBezier3::LinkBezier(&v[v.size() - 4], first, 2)) from = 4;
        }
        for (int i = from; i < next->m_nVertex; i++) v.push_back(next->m_pVertex[i]);
    }
    else
    {
        for (int i = 1; i < next->m_nVertex; i++)
        {
            const POINT p = next->m_pVertex[i];
            // Stepping back can shrink v to a single point, and the straightness test below needs
            // two.
            if (v.size() < 2)
            {
                if (v.empty() || !IsSamePoint(v.back(), p)) v.push_back(p);
                continue;
            }
            const POINT last = v[v.size() - 1];
            const POINT before = v[v.size() - 2];
            // This test must come before the division below: once p differs from before, the
            // longer of dx and dy can't be zero.
            if (IsSamePoint(p, before))
            {
                // A step back undoes the step.
                v.pop_back();
                continue;
            }
            if (IsSamePoint(p, last)) continue;
            // The point of the line before-p at last's place along the longer axis. Page-size
            // coordinates overflow 32-bit products: the ratio and distance are taken wide.
            const double dx = (double)p.x - before.x, dy = (double)p.y - before.y;
            const double t = std::fabs(dx) >= std::fabs(dy) ? ((double)last.x - before.x) / dx
                                                           : ((double)last.y - before.y) / dy;
            const double qx = before.x + dx * t - last.x, qy = before.y + dy * t - last.y;
            // A last point less than about 4.5 units off the line is replaced by p. With before
            // (0, 0), last (100, 1) and p (200, 0), t is 0.5 and the squared distance 1, so last
            // goes; at (100, 5) it is 25 and last stays. A p lying between before and last also
            // replaces last.
            if (qx * qx + qy * qy < 20)
                v.back() = p;
            else
                v.push_back(p);
        }
    }
    // The vertex count is stored in a WORD. The check comes before the old array is freed, so a
    // refusal leaves the points as they were.
    if (v.size() > 0xFFFF) zApiThrowMemoryException();
    POINT* joined = new POINT[v.size()];
    std::memcpy(joined, v.data(), sizeof(POINT) * v.size());
    SetModifiedFlags(0);
    delete[] m_pVertex;
    m_pVertex = joined;
    m_nVertex = (WORD)v.size();
    return 1;
}

// ---------------------------------------------------------------- inside by crossings

int esSeg::GetJiaoCount(tag_POINTD pt)
{
    int count = 0;
    bool haveFirst = false;
    POINT first{0, 0}, last{0, 0};
    for (esSeg* seg = this; seg; seg = seg->m_pNext)
    {
        POINT* raw = nullptr;
        BYTE* rawTypes = nullptr;
        const int n = seg->GetPts(raw, rawTypes);
        // The arrays filled by GetPts belong to this function, and holding them here frees them on
        // each pass.
        std::unique_ptr<POINT[]> pts(raw);
        std::unique_ptr<BYTE[]> types(rawTypes);
        if (n > 0)
        {
            if (!haveFirst) first = pts[0];
            haveFirst = true;
            last = pts[n - 1];
        }
        for (int i = 0; i + 1 < n; i++)
        {
            // The type of point i + 1 decides the piece that leaves point i. A curve needs three
            // points after i, so a shorter remainder is counted as a line.
            if (types[i + 1] == ES_PATH_LINE || i + 3 >= n)
                count += esGraph::GetLeftJiaoCount_LINE(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pt);
            else
            {
                count += esGraph::GetLeftJiaoCount_BEZIER(&pts[i], pt);
                // Together with the loop's own step this moves on by three, so the curve's end
                // becomes the next start: with seven points the curves begin at 0 and 3.
                i += 2;
            }
        }
        // A ring of segments ends where it began.
        if (seg->m_pNext == this) break;
    }
    // An open outline is counted as if a straight line closed it, because crossings tell inside
    // from outside only for a closed one.
    if (haveFirst && !IsSamePoint(first, last))
        count += esGraph::GetLeftJiaoCount_LINE(last.x, last.y, first.x, first.y, pt);
    return count;
}

// ---------------------------------------------------------------- rounded corners

int esSeg::GetbendingPoints(POINT prev, POINT corner, POINT next, POINT* out, int radius)
{
    if (!out) return 0;
    const zPoint c(corner.x, corner.y);
    // The arc is worked out as if prev lay straight to the left of the corner; turn is the angle
    // that brings it to prev's real direction at the end.
    const double turn = GetAngle(c, zPoint(corner.x - 1000, corner.y), zPoint(prev.x, prev.y));
    const double a = GetAngle(c, zPoint(prev.x, prev.y), zPoint(next.x, next.y));
    auto straight = [&]() {
        out[0] = corner;
        return 0;
    };
    // Sides on one line leave nothing to round, and near 0 or a full turn tan(a / 2) would
    // approach zero and t would grow without bound.
    if (std::fabs(a) < 0.001 || std::fabs(a - kBendPi) < 0.001 || std::fabs(a - kBendTwoPi) < 0.001) return straight();
    int r, offset, t, side;
    double arc;
    if (a < kBendPi)
    {
        // The radius shrinks with the angle between the sides and is the full one at a right
        // angle. With radius 1000 and a = pi / 4, r is 500, t = 500 / tan(pi / 8) = 1207, and the
        // arc sweeps 3 pi / 4, which takes seven points.
        r = (int)std::trunc(radius * (a / kBendHalfPi));
        offset = -r;
        t = std::abs((int)std::trunc(r / std::tan(a / 2)));
        arc = kBendPi - a;
        side = 1;
    }
    else
    {
        const double b = kBendTwoPi - a;
        r = (int)std::trunc(radius * (b / kBendHalfPi));
        offset = r;
        t = (int)std::trunc(r / std::tan(b / 2));
        arc = kBendPi - b;
        side = 0;
    }
    // With t longer than the side from prev, the arc would begin beyond prev, so the corner stays
    // sharp.
    if (t > distance(zPoint(prev.x, prev.y), c) || t > distance(zPoint(prev.x, prev.y), zPoint(next.x, next.y)))
        return straight();
    POINT unit[7];
    const int n = GetbendingPoints(unit, arc, side);
    for (int i = 0; i < n; i++)
    {
        // The unit arc starts at (0, 50000) for side 1, which lands on (corner.x - t, corner.y - r
        // + r), a point of the side towards prev. The product is taken as double because 50000
        // times r soon exceeds 32 bits.
        out[i].x = (LONG)std::trunc(corner.x - t + (double)unit[i].x * r / kUnitRadius);
        out[i].y = (LONG)std::trunc(corner.y + offset + (double)unit[i].y * r / kUnitRadius);
    }
    Rotate(turn, c, out, n);
    return n;
}

// Builds an arc about the origin that starts at (0, 50000) or (0, -50000) and sweeps angle, which
// must lie between 0 and pi. One curve serves up to a quarter circle and two serve more.
int esSeg::GetbendingPoints(POINT* out, double angle, int side)
{
    if (!out) return 0;
    const int s = side ? 1 : -1;
    const double sign = side ? 1.0 : -1.0;
    const zPoint origin(0, 0);
    if (angle <= kBendHalfPi)
    {
        // The control length shrinks in proportion to the angle: pi / 4 gives 13806. The end point
        // and its control are set for a full quarter, then turned by what the angle lacks.
        const int k = (int)std::trunc(angle / kBendHalfPi * kQuarterControl);
        out[0] = POINT{0, s * kUnitRadius};
        out[1] = POINT{k, s * kUnitRadius};
        out[2] = POINT{kUnitRadius, s * k};
        out[3] = POINT{kUnitRadius, 0};
        const double d = kBendHalfPi - angle;
        if (d > 0.001) Rotate(sign * d, origin, out + 2, 2);
        return 4;
    }
    out[0] = POINT{0, s * kUnitRadius};
    out[1] = POINT{kQuarterControl, s * kUnitRadius};
    out[2] = POINT{kUnitRadius, s * kQuarterControl};
    out[3] = POINT{kUnitRadius, 0};
    const double e = angle - kBendHalfPi;
    if (e <= 0.001) return 4;
    const int k = (int)std::trunc(e / kBendHalfPi * kQuarterControl);
    out[4] = POINT{kUnitRadius, -s * k};
    out[5] = POINT{k, -s * kUnitRadius};
    out[6] = POINT{0, -s * kUnitRadius};
    const double d = kBendHalfPi - e;
    // Only the last control and the end point turn. out[4] belongs to the joint at the quarter,
    // and moving it would put a kink there.
    if (d > 0.001) Rotate(sign * d, origin, out + 5, 2);
    return 7;
}
