// The polyline pieces: identities and point constructors.
#include "document/segments/essegon.h"

#include <algorithm>
#include <cstdlib>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/esbezier3.h"
#include "document/geometry/esgraph.h"
#include "document/shapes/esseglist.h"

// Constructs the polyline pieces and edits their vertex arrays: cutting at handles, appending one
// piece to another, and removing a needless joint at a ring's seam. The type code tells the kinds
// apart: 0x4702 for polylines, 0x4703 for Bézier runs, 0x4704 for lines with level or upright
// sides. Vertices lie in each piece's own space, so linking must go through both matrices.
const WCHAR esSegGon::classid_esSegGon[] = u"esSegGon";
const WCHAR esSegBezier::classid_esSegBezier[] = u"esSegBezier";
const WCHAR esSegHVLine::classid_esSegHVLine[] = u"esSegHVLine";
ZOBJECT_IDENTITY(esSegGon, esSegLines)
ZOBJECT_IDENTITY(esSegBezier, esSegGon)
ZOBJECT_IDENTITY(esSegHVLine, esSegGon)

void esSegGon::GetBreakLines(esSegList* list, int wrap, int* indexes, int count)
{
    const int last = m_nVertex - 1;
    if (!list || !indexes || count <= 0 || last < 2) return;
    std::vector<int> cuts;
    for (int i = 0; i < count; i++)
        if (indexes[i] > 0 && indexes[i] < last) cuts.push_back(indexes[i]);
    if (cuts.empty()) return;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // A ring is walked from its first cut, not from vertex 0. With last = 6 and cuts 2 and 4, an
    // open piece gives 0-2, 2-4 and 4-6; a ring gives 2-4 and 4, 5, 6, 1, 2.
    const bool joined = wrap && m_pPrev == m_pNext && indexes[0] > 0 && indexes[count - 1] < last;
    float six[6];
    m_matrix.GetElements(six);
    auto piece = [&](int a, int b) {
        esSeg* seg = esSeg::Create(m_wType);
        seg->AddLines(m_pVertex + a, b - a + 1);
        seg->SetMatrixElements(six);
        list->AddSegObject(seg, 1);
    };
    int a = joined ? cuts.front() : 0;
    for (size_t j = joined ? 1 : 0; j < cuts.size(); j++)
    {
        piece(a, cuts[j]);
        a = cuts[j];
    }
    if (a != last) piece(a, last);
    // Round a ring: the last piece goes on from vertex 0 (equal to the last) to the first cut.
    if (joined) list->GetLast()->AddLines(m_pVertex + 1, cuts.front());
}

esSegGon::esSegGon(const POINT* pts, int n, const Gdiplus::Matrix* m)
{
    m_wType = 0x4702;
    AddLines(pts, n);
    if (m) m_matrix.CopyFrom(*m);
}

esSegGon::esSegGon(zPoint a, zPoint b)
{
    m_wType = 0x4702;
    const POINT two[2] = {a, b};
    AddLines(two, 2);
}

// Appends this piece's points to the target without the first, which is taken to be the target's
// last point. A return of 0 leaves both pieces unchanged.
int esSegGon::LinkTo(esSegGon* target)
{
    if (!target || target == this || target->m_wType != m_wType || !m_nVertex) return 0;
    if ((int)target->m_nVertex + m_nVertex - 1 > 0xFFFF) return 0;
    std::vector<POINT> pts(m_pVertex, m_pVertex + m_nVertex);
    if (target->m_matrix.IsInvertible())
    {
        for (POINT& p : pts)
        {
            Gdiplus::PointF f((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y);
            m_matrix.TransformPoints(&f, 1);
            p = target->Invert(f);
        }
        // Mapping may turn the sides, so each must still be level or upright within one unit: dx =
        // 500, dy = 1 passes, dy = 2 does not.
        if (m_wType == 0x4704)
        {
            for (size_t i = 1; i < pts.size(); i++)
            {
                const long long dx = std::llabs((long long)pts[i].x - pts[i - 1].x);
                const long long dy = std::llabs((long long)pts[i].y - pts[i - 1].y);
                if (dx > 1 && dy > 1) return 0;
            }
        }
    }
    else
    {
        if (m_wType == 0x4704) return 0;
        ResetMatrix();
        target->ResetMatrix();
        pts.assign(m_pVertex, m_pVertex + m_nVertex);
    }
    if (pts.size() > 1) target->AddLines(&pts[1], (int)pts.size() - 1);
    target->SetModifiedFlags(0);
    return 1;
}

void esSegGon::ResetMatrix()
{
    if (m_wType == 0x4701) m_wType = 0x4702;
    if (m_nVertex) TransformPoints(m_pVertex, m_nVertex);
    m_matrix.Reset();
    SetModifiedFlags(0);
}

// Expects a closed ring, its last vertex repeating the first. In (5,0) (10,0) (10,10) (0,10) (0,0)
// (5,0) the seam lies on a straight side, so the ring becomes (0,0) (10,0) (10,10) (0,10) (0,0).
int esSegGon::CheckFirstLastLink(double)
{
    const int n = m_nVertex;
    if (n <= 3) return 0;
    if (esGraph::GetPtToLineDistance(m_pVertex[0], m_pVertex[1], m_pVertex[n - 2], nullptr) >= 1.0) return 0;
    SetModifiedFlags(0);
    m_pVertex[0] = m_pVertex[n - 2];
    m_nVertex = (WORD)(n - 1);
    return 1;
}

esSegBezier::esSegBezier(zPoint p)
{
    m_wType = 0x4703;
    const POINT two[2] = {p, p};
    AddLines(two, 2);
    Build(0);
}

esSegBezier::esSegBezier(const POINT* pts, int n)
{
    m_wType = 0x4703;
    // Whole curves need 3k + 1 points: 8 are cut to 7, while 6 are too few for 7 and all go in.
    if (n > 0) AddLines(pts, n / 3 * 3 + 1 <= n ? n / 3 * 3 + 1 : n);
}

int esSegBezier::CheckFirstLastLink(double tol)
{
    const int n = m_nVertex;
    if (n < 7) return 0;
    if (!esBezier3::LinkBezier(&m_pVertex[n - 4], m_pVertex, tol)) return 0;
    SetModifiedFlags(0);
    // The joined curve takes its start and controls from the last curve's slots and its end from
    // vertex 3, so three vertices fall away.
    for (int i = 0; i < 3; i++) m_pVertex[i] = m_pVertex[n - 4 + i];
    m_nVertex = (WORD)(n - 3);
    return 1;
}

void esSegBezier::Build(int)
{
    if (!m_pVertex || !m_nVertex) return;
    BYTE* types = new BYTE[m_nVertex];
    types[0] = ES_PATH_MOVE;
    for (int i = 1; i < m_nVertex; i++) types[i] = ES_PATH_BEZIER;
    SetPtInfo(m_pVertex, types, m_nVertex, ES_PATH_BEZIER, 1);
}

esSegHVLine::esSegHVLine(zPoint p) : esSegGon(p, p)
{
    // The base constructor has already set 0x4702, so the code must be set here.
    m_wType = 0x4704;
}

esSegHVLine::esSegHVLine(zPoint p, WORD code)
{
    m_wType = code;
    const POINT three[3] = {p, p, p};
    AddLines(three, 3);
}

esSegHVLine::esSegHVLine(const POINT* pts, int n, const Gdiplus::Matrix* m) : esSegGon(pts, n, m)
{
    m_wType = 0x4704;
}
