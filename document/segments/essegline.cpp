// The straight line: its horizontal form, placement, drags and the part between two parameters.
#include "document/segments/essegline.h"

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esvertexlist.h"

// Places, reshapes and clips a straight segment of two vertices, and runs the stepwise
// constructions that end in such a segment. SetPointPos is the entry for placement: it sends
// polylines to the base class, tool codes to their construction method, and handles the plain line
// itself. Between clicks the vertices are written raw through Invert and may leave the horizontal
// form; AnyMove restores it before the placement ends. Finishing also resets the type code to
// kLineCode, without which Serialize refuses to store the line. Two file-level anchors, tagged
// with their owner, carry a start point between steps.
const WCHAR esSegLine::classid_esSegLine[] = u"esSegLine";
ZOBJECT_IDENTITY(esSegLine, esSegGon)

namespace
{
const WORD kLineCode = 0x4701;
const WORD kLinePolyline = 0x4702;

// Bit of the placement flags: the left button was released, committing the click.
const UINT kCommitted = 0x10;
// Snap kinds and saving of the construction steps.
const WORD kSnapNormal = 1;
const WORD kSnapLines = 0x10;
const WORD kSnapCircles = 0x20;
const WORD kSnapCurves = 0x40;

// The first click of the line being placed. Lines are placed one at a time on the user-interface
// thread; the anchor belongs to the line that set it, so a line never reads another's.
struct LineAnchor
{
    // Compared by address and not dereferenced here; null means that no placement holds the
    // anchor.
    const esSeg* owner = nullptr;
    POINT at{0, 0};
};
LineAnchor g_anchor;
// The start the tangent tool keeps from its first step, under the same rule.
LineAnchor g_tangentStart;

} // namespace

esSegLine::esSegLine()
{
    m_wType = kLineCode;
}

esSegLine::esSegLine(zPoint p, WORD code)
{
    m_wType = code;
    // Two equal vertices rather than one: SetPointPos ends the placement at once unless there are
    // exactly two.
    const POINT two[2] = {p, p};
    AddLines(two, 2);
}

esSegLine::esSegLine(zPoint a, zPoint b, const Gdiplus::Matrix* m)
{
    m_wType = kLineCode;
    const POINT two[2] = {a, b};
    AddLines(two, 2);
    if (m)
        m_matrix.CopyFrom(*m);
    else
        AnyMove(b, 1, 0);
}

void esSegLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // Tested before the base class writes, so a refused line puts nothing of itself into the
    // archive.
    if (ar.IsStoring() && IsToolCode(m_wType)) zApiThrowMemoryException();
    esSegGon::Serialize(ar, sheet, flags);
}

void esSegLine::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (m_wType == kLinePolyline)
    {
        esSegGon::MovePoint(pt, index, flags, check);
        return;
    }
    if ((index != 0 && index != 1) || m_nVertex != 2) return;
    // The two links are equal when both are null, as on a line without neighbours. Only then can
    // the length change along the fixed direction without pulling a neighbour's end off its
    // course.
    if (m_pPrev == m_pNext && (flags & ES_KEY_CONTROL))
        ExtendingLine(pt, index);
    else
        AnyMove(pt, index, 0);
    SetModifiedFlags(0);
    // The neighbour at the moved end has to follow. The end passes on flag bit 0x100 and the start
    // bit 0x200.
    MoveLinkPoint(index == 1 ? (flags & 0x100) : (flags & 0x200), check);
}

int esSegLine::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m)
{
    if (m_wType == kLinePolyline) return esSegGon::SetPointPos(manager, step, keys, m);
    if (!manager || m_nVertex != 2) return ES_CREATE_DONE;
    // Tool codes must branch off before the anchor logic below, which belongs to the plain line.
    if (IsToolCode(m_wType))
    {
        int answer = ES_CREATE_TAKEN;
        switch (m_wType)
        {
        case ES_LINE_TOOL_ANGLE: answer = SetAngleLine(manager, step, keys, m); break;
        case ES_LINE_TOOL_PERPENDICULAR: answer = SetVertical(manager, step, keys, m); break;
        case ES_LINE_TOOL_BISECTOR: answer = SetCVertical(manager, step, keys, m); break;
        case ES_LINE_TOOL_ANGLE_BISECTOR: answer = SetMeanLine(manager, step, keys, m); break;
        case ES_LINE_TOOL_TANGENT: answer = SetTangent(manager, step, keys, m); break;
        case ES_LINE_TOOL_PARALLEL: answer = SetPingLine1(manager, step, keys, m); break;
        case ES_LINE_TOOL_PARALLEL_AT: answer = SetPingLine2(manager, step, keys, m); break;
        case ES_LINE_TOOL_PERPENDICULAR_AT: answer = SetVLine(manager, step, keys, m); break;
        case ES_LINE_TOOL_PARALLEL_TANGENT: answer = SetHTangent(manager, step, keys, m); break;
        case ES_LINE_TOOL_NORMAL_TANGENT: answer = SetVTangent(manager, step, keys, m); break;
        case ES_LINE_TOOL_COMMON_TANGENT: answer = SetGongTangent(manager, step, keys, m); break;
        // ES_LINE_TOOL_CURVE_TANGENT is the one code in IsToolCode's range without a case of its
        // own, so it lands here. A new tool code needs a case above.
        default: answer = SetCurveTangent(manager, step, keys, m); break;
        }
        SetModifiedFlags(0);
        return answer;
    }
    // Taken while both ends still coincide, or when another line holds the anchor. Vertex 0 cannot
    // serve as the memory of the first click, because the MK_CONTROL branch below moves it away
    // from there.
    if (IsSamePoint(m_pVertex[0], m_pVertex[1]) || g_anchor.owner != this)
    {
        g_anchor.owner = this;
        g_anchor.at = m_pVertex[0];
    }
    const POINT pointer = manager->GetSnapPoint(0);
    if (step == 1)
    {
        m_pVertex[1] = Invert(pointer);
        const POINT a = g_anchor.at;
        // The start is the end mirrored through the first click: a click at (100, 100) and an end
        // at (130, 120) give a start at (70, 80). The doubling is done in 64 bits because 2 * a.x
        // may not fit a LONG.
        if (keys & ES_KEY_CONTROL)
            m_pVertex[0] = POINT{(LONG)(2 * (LONGLONG)a.x - m_pVertex[1].x), (LONG)(2 * (LONGLONG)a.y - m_pVertex[1].y)};
        else
            m_pVertex[0] = a;
        SetModifiedFlags(0);
        return ES_CREATE_TAKEN;
    }
    // Step 1 wrote the vertices directly, so the line may be slanted in its own space. AnyMove
    // gets the pointer in owner coordinates and puts the slant into the matrix.
    AnyMove(zPoint(pointer.x, pointer.y), 1, 0);
    m_wType = kLineCode;
    SetModifiedFlags(0);
    // Released so that a later line cannot be matched against this finished placement.
    if (g_anchor.owner == this) g_anchor.owner = nullptr;
    return ES_CREATE_DONE;
}

void esSegLine::BuildEx(esSeg* other, float t)
{
    if (m_wType == kLinePolyline)
    {
        esSegGon::BuildEx(other, t);
        return;
    }
    int count = 0;
    // At t of 1 or more, or with no other line to start from, the result is this line's own
    // outline, which Build makes.
    const POINT* from = other && other != this && t < 1 ? other->GetPoints(count) : nullptr;
    // The blend pairs points by index, so the counts must match; the test for no vertices also
    // avoids an empty array.
    if (!from || count != m_nVertex || !m_nVertex)
    {
        Build(0);
        return;
    }
    POINT* pts = new POINT[count];
    for (int i = 0; i < count; i++) pts[i] = m_pVertex[i];
    // This line's ends go to owner coordinates before the blend, since other's built points are
    // there already. Blending first would mix two spaces.
    TransformPoints(pts, count);
    for (int i = 0; i < count; i++) pts[i] = step(zPoint(from[i].x, from[i].y), zPoint(pts[i].x, pts[i].y), t);
    // Both ends are in owner coordinates already.
    SetPtInfo(pts, nullptr, count, ES_PATH_LINE, 0);
}

int esSegLine::MoveAcmePoints(esVertexGroup* group, POINT* pts, int n)
{
    if (m_wType == kLinePolyline) return esSegGon::MoveAcmePoints(group, pts, n);
    if (n != 1) return 0;
    // Without points this is a query: it answers how many points are expected and moves nothing.
    if (!pts) return 1;
    if (!group || !group->GetAcmeCount()) return 0;
    // The vertex index sits above the two low bits of the number, so a number of 4 to 7 means
    // index 1.
    const int index = (int)(group->GetAcmeList()[0].number >> 2);
    // The last argument is 1 here because the point is in the line's own space; the placement code
    // passes 0 with owner coordinates.
    AnyMove(zPoint(pts[0].x, pts[0].y), index, 1);
    SetModifiedFlags(0);
    return 1;
}

esSegLine* esSegLine::GetClipLine(double t0, double t1)
{
    if (t0 == t1 || m_nVertex < 2) return nullptr;
    const POINT a = m_pVertex[0], b = m_pVertex[1];
    // Differences are taken in double, so distant vertices do not overflow. The parameter is not
    // clamped: a value outside 0 to 1 gives a point beyond the end. For vertices (0, 0) and (200,
    // 0), parameters 0.25 and 0.75 give (50, 0) and (150, 0).
    auto at = [&](double t) {
        return POINT{zFtoL(a.x + ((double)b.x - a.x) * t), zFtoL(a.y + ((double)b.y - a.y) * t)};
    };
    const POINT p = at(t0), q = at(t1);
    if (IsSamePoint(p, q)) return nullptr;
    // Points taken along a horizontal line stay horizontal, so this matrix can be copied as it is
    // and the new line keeps the form.
    return new esSegLine(zPoint(p.x, p.y), zPoint(q.x, q.y), &m_matrix);
}

// ---------------------------------------------------------------- construction tools

void esSegLine::EndTo(Gdiplus::PointF p)
{
    m_pVertex[1] = Invert(p);
}

void esSegLine::BothTo(Gdiplus::PointF p)
{
    m_pVertex[0] = m_pVertex[1] = Invert(p);
}

void esSegLine::SetEnds(Gdiplus::PointF a, Gdiplus::PointF b)
{
    m_pVertex[0] = Invert(a);
    m_pVertex[1] = Invert(b);
}

Gdiplus::PointF esSegLine::StartF() const
{
    // A copy is transformed because TransformPoints works in place; the vertex itself has to stay
    // in the line's own space.
    POINT p = m_pVertex[0];
    TransformPoints(&p, 1);
    return Gdiplus::PointF((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y);
}

int esSegLine::FinishWith(Gdiplus::PointF p)
{
    // The start stays where vertex 0 is, so a caller that constructs both ends must set the start
    // first or use FinishFrom.
    AnyMove(zPoint(ptftopt(p)), 1, 0);
    m_wType = kLineCode;
    return ES_CREATE_DONE;
}

int esSegLine::FinishFrom(Gdiplus::PointF a, Gdiplus::PointF b)
{
    // Both ends are set together, since the start of such a construction is computed and not
    // clicked.
    AnyMove(a, b);
    m_wType = kLineCode;
    return ES_CREATE_DONE;
}

int esSegLine::FirstAt(esSnapManager* m, Gdiplus::PointF p, bool committed, int snapped, WORD next, int save)
{
    BothTo(p);
    // The order of the tests matters: SetSnapType also saves a snap target, so it must not run on
    // a mere pointer move or before the wanted kind is under the pointer.
    return committed && (!snapped || m->IsSnapped(snapped)) && m->SetSnapType(next, save)
               ? ES_CREATE_TAKEN_ADVANCE
               : ES_CREATE_TAKEN;
}

int esSegLine::WaitFor(esSnapManager* m, Gdiplus::PointF p, bool committed, WORD kind)
{
    // On success the end is left alone: the next step computes it from the item just found. The
    // start is not touched in either case.
    if (committed && m->SetSnapType(kind, ES_SAVE_NONE)) return ES_CREATE_TAKEN_ADVANCE;
    EndTo(p);
    return ES_CREATE_TAKEN;
}

int esSegLine::SecondAt(esSnapManager* m, Gdiplus::PointF p, bool committed)
{
    // Done before the test, because callers read the second click from vertex 1 after a result of
    // 1.
    EndTo(p);
    return committed && m->SetSnapType(kSnapNormal, ES_SAVE_FRONT) ? 1 : 0;
}

int esSegLine::EndOrFinish(int found, bool committed, Gdiplus::PointF p)
{
    // A click where nothing could be constructed is treated as a pointer move, so the tool stays
    // in its step.
    if (found && committed) return FinishWith(p);
    EndTo(p);
    return ES_CREATE_TAKEN;
}

int esSegLine::SetAngleLine(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    Gdiplus::PointF p = m->GetSnapPointF(0);
    // Steps 1 and 2 save the two clicked points in the manager; from step 3 on GetAnglePoint works
    // from them and the pointer.
    if (step == 1) return FirstAt(m, p, committed, 0, kSnapNormal, ES_SAVE_FRONT);
    if (step == 2)
    {
        if (!SecondAt(m, p, committed)) return ES_CREATE_TAKEN;
        // The second click is the vertex of the angle.
        BothTo(p);
        return ES_CREATE_TAKEN_ADVANCE;
    }
    const int found = m->GetAnglePoint(p, view);
    return EndOrFinish(found, committed, p);
}

int esSegLine::SetVertical(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1) return WaitFor(m, p, committed, kSnapLines);
    // The manager works in owner coordinates, so the start goes through StartF instead of being
    // read from the vertex.
    const int found = m->GetVerticalPoint(StartF(), p, view);
    return EndOrFinish(found, committed, p);
}

int esSegLine::SetCVertical(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1) return FirstAt(m, p, committed, 0, kSnapNormal, ES_SAVE_FRONT);
    if (step == 2)
    {
        if (!SecondAt(m, p, committed)) return ES_CREATE_TAKEN;
        const POINT a = m_pVertex[0], b = m_pVertex[1];
        // The line starts halfway between the two clicks: (10, 20) and (40, 60) give (25, 40). The
        // sum is formed in double to stay clear of LONG overflow.
        const POINT mid{zFtoL(((double)a.x + b.x) / 2), zFtoL(((double)a.y + b.y) / 2)};
        m_pVertex[0] = m_pVertex[1] = mid;
        return ES_CREATE_TAKEN_ADVANCE;
    }
    const int found = m->GetCVertPoint(p, view);
    return EndOrFinish(found, committed, p);
}

int esSegLine::SetMeanLine(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    const Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1) return FirstAt(m, p, committed, kSnapLines, kSnapLines, ES_SAVE_FRONT);
    if (step == 2)
    {
        BothTo(p);
        // Two lines that do not meet have no angle to halve, so the tool waits in step 2 until the
        // second line intersects the first.
        return committed && m->IsLineInersction() && m->SetSnapType(0, ES_SAVE_FRONT) ? ES_CREATE_TAKEN_ADVANCE
                                                                                      : ES_CREATE_TAKEN;
    }
    Gdiplus::PointF a, b;
    if (!m->GetMeanLine(p, a, b, view)) return ES_CREATE_TAKEN;
    // Sets the start as well, which FinishWith relies on: it moves the end alone.
    SetEnds(a, b);
    return committed ? FinishWith(b) : ES_CREATE_TAKEN;
}

int esSegLine::SetTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix*)
{
    const bool committed = (flags & kCommitted) != 0;
    Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1)
    {
        // The start is recorded only when the click is accepted; until then the end just follows
        // the pointer.
        if (committed && m->SetSnapType(kSnapCircles, ES_SAVE_NONE))
        {
            g_tangentStart.owner = this;
            g_tangentStart.at = m_pVertex[0];
            return ES_CREATE_TAKEN_ADVANCE;
        }
        EndTo(p);
        return ES_CREATE_TAKEN;
    }
    // A line that did not keep the start itself starts where it stands.
    if (g_tangentStart.owner != this)
    {
        g_tangentStart.owner = this;
        g_tangentStart.at = m_pVertex[0];
    }
    // Put back on each pass, because the mirroring below may have moved vertex 0 in the pass
    // before. Without this the centre would wander as the pointer moves.
    m_pVertex[0] = g_tangentStart.at;
    const int found = m->GetTangentPoint(StartF(), p);
    int answer = ES_CREATE_TAKEN;
    if (found && committed)
        answer = FinishWith(p);
    else
        EndTo(p);
    // The start on the circle: the line is centred on it.
    if (found == -1)
    {
        // Vertex 0 is still the tangent point here and becomes the middle: (50, 0) with an end at
        // (80, 0) gives a start at (20, 0). Equal heights stay equal, so a finished line keeps its
        // horizontal form.
        const POINT a = m_pVertex[0], b = m_pVertex[1];
        m_pVertex[0] = POINT{(LONG)(2 * (LONGLONG)a.x - b.x), (LONG)(2 * (LONGLONG)a.y - b.y)};
    }
    if (answer == ES_CREATE_DONE) g_tangentStart.owner = nullptr;
    return answer;
}

int esSegLine::SetPingLine1(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    Gdiplus::PointF p = m->GetSnapPointF(0);
    // Three steps: the line to follow, the point to pass through, then the length.
    if (step == 1) return FirstAt(m, p, committed, kSnapLines, kSnapNormal, ES_SAVE_FRONT);
    // The point the parallel passes through.
    if (step == 2) return FirstAt(m, p, committed, 0, kSnapNormal, ES_SAVE_NONE);
    const int found = m->GetPingPoint(StartF(), p, view);
    return EndOrFinish(found, committed, p);
}

int esSegLine::SetPingLine2(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    const Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1) return FirstAt(m, p, committed, kSnapLines, 0, ES_SAVE_FRONT);
    Gdiplus::PointF a = p, b = p;
    // Both ends come from the manager, so the second accepted click finishes the line; there is no
    // separate step for the length.
    if (m->GetPingLine(a, b, view) && committed) return FinishFrom(a, b);
    SetEnds(a, b);
    return ES_CREATE_TAKEN;
}

int esSegLine::SetVLine(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1) return FirstAt(m, p, committed, 0, kSnapNormal, ES_SAVE_FRONT);
    if (step == 2)
    {
        if (!SecondAt(m, p, committed)) return ES_CREATE_TAKEN;
        // The first two clicks fix the reference direction; the new line itself begins at the
        // second one.
        m_pVertex[0] = m_pVertex[1];
        return ES_CREATE_TAKEN_ADVANCE;
    }
    const int found = m->GetVLinePoint(p, view);
    return EndOrFinish(found, committed, p);
}

int esSegLine::SetHTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    const Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1) return FirstAt(m, p, committed, kSnapLines, kSnapCircles, ES_SAVE_FRONT);
    Gdiplus::PointF a = p, b = p;
    const int found = m->GetHTangent(a, b, view);
    // Set before the finish below, because FinishWith(b) keeps vertex 0 as the start.
    m_pVertex[0] = Invert(a);
    if (found && committed)
    {
        // In step 2 a click picks the tangent and moves on; from step 3 on it fixes the end and
        // finishes.
        if (step > 2) return FinishWith(b);
        if (m->SetSnapType(kSnapNormal, ES_SAVE_END))
        {
            EndTo(b);
            return ES_CREATE_TAKEN_ADVANCE;
        }
    }
    EndTo(b);
    return ES_CREATE_TAKEN;
}

int esSegLine::SetVTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view)
{
    const bool committed = (flags & kCommitted) != 0;
    const Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1) return FirstAt(m, p, committed, kSnapLines, kSnapCircles, ES_SAVE_FRONT);
    if (step == 2)
    {
        Gdiplus::PointF a = p, b = p;
        if (m->GetVTangent(a, b, view) && committed)
        {
            m->SetSnapType(kSnapNormal, ES_SAVE_END);
            // This has to happen in step 2: the last step changes only x of vertex 1, which keeps
            // the direction only if the line is already horizontal in its own space.
            AnyMove(a, b);
            return ES_CREATE_TAKEN_ADVANCE;
        }
        SetEnds(a, b);
        return ES_CREATE_TAKEN;
    }
    // The line has its form: only the end's x follows, so it grows along its own direction.
    m_pVertex[1].x = Invert(p).x;
    if (!committed) return ES_CREATE_TAKEN;
    // AnyMove is not needed again, since moving x alone has kept the form.
    m_wType = kLineCode;
    return ES_CREATE_DONE;
}

int esSegLine::SetGongTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix*)
{
    const bool committed = (flags & kCommitted) != 0;
    const Gdiplus::PointF p = m->GetSnapPointF(0);
    if (step == 1)
    {
        BothTo(p);
        // The circle is saved first, then the clicked point.
        return committed && m->IsSnapped(kSnapCircles) && m->SetSnapType(kSnapNormal, ES_SAVE_FRONT) &&
                       m->SetSnapType(kSnapCircles, ES_SAVE_FRONT)
                   ? ES_CREATE_TAKEN_ADVANCE
                   : ES_CREATE_TAKEN;
    }
    Gdiplus::PointF a = p, b = p;
    // Without a common tangent both ends collapse onto the pointer and a click does not finish, so
    // no arbitrary line is left behind.
    if (!m->GetGongQieLine(a, b))
    {
        BothTo(p);
        return ES_CREATE_TAKEN;
    }
    if (committed) return FinishFrom(a, b);
    SetEnds(a, b);
    return ES_CREATE_TAKEN;
}

int esSegLine::SetCurveTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix*)
{
    const bool committed = (flags & kCommitted) != 0;
    Gdiplus::PointF p = m->GetSnapPointF(0);
    // Same course as SetVertical, but it waits for a curve; the tangent then runs from the line's
    // start.
    if (step == 1) return WaitFor(m, p, committed, kSnapCurves);
    const int found = m->GetCurveTangentPoint(StartF(), p);
    return EndOrFinish(found, committed, p);
}
