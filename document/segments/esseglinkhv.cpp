// The orthogonal connector: hops, run shifts, inserted and deleted corners, creation by clicks.
#include "document/segments/esseglinkhv.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/segments/esvertexrecord.h"
#include "document/shapes/esvertexlist.h"

// Keeps a connector's vertex chain made of horizontal and vertical runs while it is clicked
// together, dragged, and given or robbed of corners. The chain in m_pVertex is the shared state:
// Build turns it into the drawn path, and the editing methods change it in the connector's own
// coordinates, so incoming canvas points go through Invert first. Dragging asks IsCanMove whether
// a run can take up a shift before OffsetXY applies it. Added and deleted corners leave undo
// records, which Undata plays back. Handle numbers put both ends first, so a middle handle is one
// above its vertex index.
const WCHAR esSegLinkHVLine::classid_esSegLinkHVLine[] = u"esSegLinkHVLine";
ZOBJECT_IDENTITY(esSegLinkHVLine, esSegLinkLine)

namespace
{
const WORD kHVLinkCode = 0x9404;

// Subtracts in 64 bits so that coordinates far apart cannot overflow. A distance of exactly 400
// does not count as far.
bool FarApart(LONG a, LONG b)
{
    return std::llabs((long long)a - b) > esSegLinkHVLine::kHopRadius;
}

// Allocator handed to the vertex record helpers. The block comes zeroed from calloc, so it pairs
// with free and not with delete[]; failure throws and never yields null.
void* HopRecord(int size)
{
    void* block = std::calloc(1, (size_t)size);
    if (!block) throw std::bad_alloc();
    return block;
}

} // namespace

esSegLinkHVLine::esSegLinkHVLine() : esSegLinkLine(kHVLinkCode) {}

esSegLinkHVLine::esSegLinkHVLine(zPoint pt) : esSegLinkLine(kHVLinkCode)
{
    const POINT two[2] = {pt, pt};
    AddLines(two, 2);
}

// ---------------------------------------------------------------- the built path

int esSegLinkHVLine::HopKind(int k) const
{
    // The ends are never hops, and this also keeps k - 1 and k + 1 inside the array.
    if (k <= 0 || k >= m_nVertex - 1) return 0;
    const POINT a = m_pVertex[k - 1], v = m_pVertex[k], b = m_pVertex[k + 1];
    if (a.x == b.x && FarApart(a.y, v.y) && FarApart(v.y, b.y)) return 1;
    if (a.y == b.y && FarApart(a.x, v.x) && FarApart(v.x, b.x)) return 2;
    return 0;
}

void esSegLinkHVLine::Build(int)
{
    const int n = m_nVertex;
    int hops = 0;
    for (int k = 1; k < n - 1; k++) hops += HopKind(k) ? 1 : 0;
    if (n <= 2 || !hops)
    {
        SetPtInfo(m_pVertex, nullptr, n, ES_PATH_LINE, 1);
        return;
    }
    // A hop puts seven points in place of its one vertex: a line to the near edge, then two Bézier
    // quarters of three points each. Five vertices with one hop give 11 points. The count must
    // match what the loop writes, since put does not check bounds.
    const int count = n + 6 * hops;
    auto* pts = new POINT[(size_t)count];
    auto* types = new BYTE[(size_t)count];
    int o = 0;
    auto put = [&](long long x, long long y, BYTE type)
    {
        pts[o] = POINT{esClampToInt(x), esClampToInt(y)};
        types[o++] = type;
    };
    put(m_pVertex[0].x, m_pVertex[0].y, ES_PATH_MOVE);
    const long long r = kHopRadius, c = kHopHandle;
    for (int k = 1; k < n - 1; k++)
    {
        const POINT v = m_pVertex[k];
        const int kind = HopKind(k);
        if (!kind)
        {
            put(v.x, v.y, ES_PATH_LINE);
            continue;
        }
        const long long x = v.x, y = v.y;
        if (kind == 1)
        {
            // Bulges towards +x whichever way the run goes.
            const long long s = m_pVertex[k - 1].y < m_pVertex[k + 1].y ? 1 : -1;
            // With the vertex at (1000, 5000) on a run towards +y, the line stops at (1000, 4600),
            // the first quarter ends at (1400, 5000) and the second at (1000, 5400).
            put(x, y - s * r, ES_PATH_LINE);
            put(x + c, y - s * r, ES_PATH_BEZIER);
            put(x + r, y - s * c, ES_PATH_BEZIER);
            put(x + r, y, ES_PATH_BEZIER);
            put(x + r, y + s * c, ES_PATH_BEZIER);
            put(x + c, y + s * r, ES_PATH_BEZIER);
            put(x, y + s * r, ES_PATH_BEZIER);
        }
        else
        {
            // Bulges upwards whichever way the run goes.
            const long long s = m_pVertex[k - 1].x < m_pVertex[k + 1].x ? 1 : -1;
            put(x - s * r, y, ES_PATH_LINE);
            put(x - s * r, y - c, ES_PATH_BEZIER);
            put(x - s * c, y - r, ES_PATH_BEZIER);
            put(x, y - r, ES_PATH_BEZIER);
            put(x + s * c, y - r, ES_PATH_BEZIER);
            put(x + s * r, y - c, ES_PATH_BEZIER);
            put(x + s * r, y, ES_PATH_BEZIER);
        }
    }
    put(m_pVertex[n - 1].x, m_pVertex[n - 1].y, ES_PATH_LINE);
    SetPtInfo(pts, types, count, ES_PATH_LINE, 1);
}

// ---------------------------------------------------------------- runs

int esSegLinkHVLine::IsCanMove(int alongX, int from, int to) const
{
    const int last = m_nVertex - 1;
    if (from < 0 || to < 0 || from > last || to > last || from == to) return 0;
    const int dir = to > from ? 1 : -1;
    for (int i = from; i != to; i += dir)
    {
        const POINT a = m_pVertex[i], b = m_pVertex[i + dir];
        if (alongX ? a.y == b.y : a.x == b.x) return 1;
    }
    return 0;
}

// Spreads outwards from index and stops on each side at the first run that absorbs the shift. For
// (0,0), (1000,0), (1000,2000), (3000,2000), shifting vertex 1 by 500 along x also takes vertex 2
// to 1500. End vertices move only when they are index itself, so callers check IsCanMove first;
// otherwise the run next to an end could turn slanted.
void esSegLinkHVLine::OffsetXY(int alongX, int index, int delta)
{
    const int last = m_nVertex - 1;
    if (index < 0 || index > last) return;
    auto absorbs = [&](int i, int j) { return alongX ? m_pVertex[i].y == m_pVertex[j].y : m_pVertex[i].x == m_pVertex[j].x; };
    auto shift = [&](int i) {
        LONG& v = alongX ? m_pVertex[i].x : m_pVertex[i].y;
        v = esClampToInt((long long)v + delta);
    };
    // The test compares the coordinate that shift leaves alone, so vertices already moved do not
    // affect where the walk stops.
    for (int j = index + 1; j <= last - 1 && !absorbs(j - 1, j); j++) shift(j);
    for (int j = index - 1; j >= 1 && !absorbs(j + 1, j); j--) shift(j);
    shift(index);
}

void esSegLinkHVLine::MovePointEx(zPoint pt, int end)
{
    if ((end != 0 && end != 1) || m_nVertex < 1) return;
    const int last = m_nVertex - 1;
    const int ev = end ? last : 0, other = end ? 0 : last;
    // Without a corner there is no neighbour to keep orthogonal: the end alone moves.
    if (m_nVertex <= 2)
    {
        m_pVertex[ev] = pt;
        return;
    }
    const int nb = end ? last - 1 : 1;
    // One axis (kind 1 along x, 0 along y): the runs through the end shift when they may, else the
    // end alone moves and its neighbour takes the end's other coordinate.
    auto follow = [&](int kind, LONG POINT::*along, LONG POINT::*across)
    {
        const long long d = (long long)(pt.*along) - m_pVertex[ev].*along;
        if (!d) return;
        // In the vertical chain (0,0), (0,1000), (0,2000), no run absorbs a move of the last
        // vertex to x = 500. The end moves alone and its neighbour becomes (0,2000), which makes a
        // horizontal last run.
        if (IsCanMove(kind, ev, other))
            OffsetXY(kind, ev, (int)d);
        else
        {
            m_pVertex[ev].*along = pt.*along;
            m_pVertex[nb].*across = m_pVertex[ev].*across;
        }
    };
    follow(1, &POINT::x, &POINT::y);
    follow(0, &POINT::y, &POINT::x);
}

void esSegLinkHVLine::MovePoint(zPoint pt, int number, UINT flags, esObjCheck* check)
{
    if (m_nVertex <= 2)
    {
        if (number == 1) number = m_nVertex - 1;
        esSeg::MovePoint(pt, number, flags, check);
        return;
    }
    const POINT p = Invert(POINT{pt.x, pt.y});
    if (number == 0 || number == 1)
    {
        MovePointEx(zPoint(p), number);
        return;
    }
    const int v = number - 1, last = m_nVertex - 1;
    if (v < 1 || v >= last) return;
    const long long dx = (long long)p.x - m_pVertex[v].x;
    // Both directions must absorb the shift because OffsetXY leaves the two ends in place. The
    // axes are tested separately, so a drag may take effect along one and be ignored along the
    // other.
    if (dx && IsCanMove(1, v, 0) && IsCanMove(1, v, last)) OffsetXY(1, v, (int)dx);
    const long long dy = (long long)p.y - m_pVertex[v].y;
    if (dy && IsCanMove(0, v, 0) && IsCanMove(0, v, last)) OffsetXY(0, v, (int)dy);
}

// ---------------------------------------------------------------- inserted and deleted corners

void esSegLinkHVLine::InsertPoint(int index, zPoint pt)
{
    if (esvertexrecord::InsertVertex(m_pVertex, m_nVertex, index, pt)) SetModifiedFlags(0);
}

void esSegLinkHVLine::DelPoint(int index)
{
    if (esvertexrecord::RemoveVertex(m_pVertex, m_nVertex, index)) SetModifiedFlags(0);
}

int esSegLinkHVLine::AddPoint(zPoint pt, int testOnly, int tolerance)
{
    const int n = m_nVertex;
    if (n < 2) return 0;
    const POINT own = Invert(POINT{pt.x, pt.y});
    for (int i = 0; i < n; i++)
    {
        const double dx = (double)m_pVertex[i].x - own.x, dy = (double)m_pVertex[i].y - own.y;
        if (dx * dx + dy * dy <= (double)tolerance * tolerance) return 1;
    }
    std::unique_ptr<POINT[]> mapped(new POINT[(size_t)n]);
    std::copy(m_pVertex, m_pVertex + n, mapped.get());
    TransformPoints(mapped.get(), n);
    // Runs are measured in canvas coordinates, and the first one within tolerance wins even if a
    // later one is nearer. The foot point is mapped back before it is stored.
    for (int i = 0; i + 1 < n; i++)
    {
        POINT foot{0, 0};
        if (esGraph::GetPtToLineDistance(POINT{pt.x, pt.y}, mapped[i], mapped[i + 1], &foot) > tolerance) continue;
        if (testOnly) return 1;
        InsertPoint(i + 1, zPoint(Invert(foot)));
        esvertexrecord::RecordInserted(this, i + 1, &HopRecord);
        return 1;
    }
    return 0;
}

int esSegLinkHVLine::DeletePoint(int number, int testOnly)
{
    if (m_nVertex <= 3 || number <= 1) return 0;
    const int v = number - 1;
    if (v >= m_nVertex - 1) return 0;
    const POINT a = m_pVertex[v - 1], b = m_pVertex[v + 1];
    // The neighbours must share x or y, or the run that joins them after the deletion would be
    // slanted.
    if (a.x != b.x && a.y != b.y) return 0;
    if (testOnly) return 1;
    SetModifiedFlags(0);
    // Recorded before the removal, while the vertex still holds its coordinates.
    esvertexrecord::RecordDeleted(this, v, m_pVertex[v], &HopRecord);
    DelPoint(v);
    return 1;
}

void* esSegLinkHVLine::Undata(WORD& code, void* data, int& size)
{
    // The connector's end vertices stay: only middle ones come and go.
    if (esvertexrecord::IsVertexRecord(code))
        return esvertexrecord::Undo(this, m_pVertex, m_nVertex, 1, &HopRecord, code, data, size);
    return esSegLinkLine::Undata(code, data, size);
}

// ---------------------------------------------------------------- creation, handles, storage

int esSegLinkHVLine::SetPointPos_Sub(zPoint pt, int index)
{
    int result = 1;
    if (index == 0)
    {
        if (m_nVertex > 0) DelPoint(m_nVertex - 1);
        result = m_nVertex < 3 ? 2 : 3;
    }
    else if (index == m_nVertex)
    {
        if (m_pEndGroup && m_nVertex > 2) return 2;
        InsertPoint(index, pt);
    }
    else if (index > m_nVertex || index < 0)
        return 2;
    else
        m_pVertex[index] = pt;
    const int n = m_nVertex;
    if (n == 2)
    {
        POINT& e = m_pVertex[1];
        const POINT s = m_pVertex[0];
        // The single run snaps to its longer direction: from (0,0), a click at (300,1000) becomes
        // (0,1000). A tie gives a horizontal run.
        if (std::llabs((long long)s.x - e.x) < std::llabs((long long)s.y - e.y))
            e.x = s.x;
        else
            e.y = s.y;
    }
    else if (n > 2)
    {
        const POINT a = m_pVertex[n - 3], l = m_pVertex[n - 1];
        POINT& b = m_pVertex[n - 2];
        // The second-last vertex slides along its own run until the last run is perpendicular:
        // after (0,0), (0,1000), a click at (800,1500) moves the middle vertex to (0,1500). A
        // click in line with the run moves nothing and leaves a vertex on a straight run, which
        // HopKind may draw as a hop.
        if (a.x == b.x)
        {
            if (l.x != b.x) b.y = l.y;
        }
        else if (a.y == b.y && l.y != b.y)
            b.x = l.x;
    }
    SetModifiedFlags(0);
    return result;
}

int esSegLinkHVLine::SetPointPos(esSnapManager* manager, int index, UINT, Gdiplus::Matrix*)
{
    if (!manager) return 2;
    return SetPointPos_Sub(zPoint(Invert(manager->GetSnapPoint(0))), index);
}

int esSegLinkHVLine::GetCtlPts(esVertexList* list, int flag)
{
    const int n = m_nVertex;
    if (!list || n < 2) return 1;
    // Three vertices with a real corner, whose ends differ in both x and y, use the straight
    // connector's handles instead.
    if (n == 3 && m_pVertex[0].x != m_pVertex[2].x && m_pVertex[0].y != m_pVertex[2].y) return esSegLinkLine::GetCtlPts(list, flag);
    auto* pts = new POINT[(size_t)n];
    auto* tags = new DWORD[(size_t)n];
    pts[0] = m_pVertex[0];
    pts[1] = m_pVertex[n - 1];
    for (int end = 0; end < 2; end++) tags[end] = (GetLinkGroup(end) ? ES_LINK_TAG_GLUED : ES_LINK_TAG_FREE) | (DWORD)end;
    for (int i = 2; i < n; i++)
    {
        // The tag carries the handle number that MovePoint and DeletePoint turn back into a vertex
        // by subtracting one; with five vertices, handles 2 to 4 are vertices 1 to 3.
        pts[i] = m_pVertex[i - 1];
        tags[i] = (DWORD)i;
    }
    TransformPoints(pts, n);
    list->AddVertexInfo(new esVertexInfo(pts, tags, n, this));
    return 1;
}

void esSegLinkHVLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegLinkLine::Serialize(ar, sheet, flags);
    // Both ends are vertices: fewer than two is damaged.
    if (!ar.IsStoring() && m_nVertex < 2) zApiThrowMemoryException();
}
