// The point segment: vertices, built points, stored form, matrix, undo of point moves.
#include "document/segments/esseg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/segments/estranspoints.h"
#include "document/shapes/escontainer.h"

namespace
{
// The arrow lines take inserted vertices whatever their code's bits say.
const WORD kArrowLines = 0x5004;
// A vertex record: int32 first, int32 last, then the points.
const int kVertexRecordHead = 8;
// 24 bytes: the six elements of a matrix, the least that a matrix undo block must hold.
const int kMatrixBytes = 6 * (int)sizeof(float);

// Brings double results to integer points through ptftopt, the conversion the rest of the segment
// uses, so that computed and converted points agree.
POINT RoundPoint(double x, double y)
{
    return ptftopt(Gdiplus::PointF((Gdiplus::REAL)x, (Gdiplus::REAL)y));
}
} // namespace

const WCHAR esSeg::classid_esSeg[] = u"esSeg";
ZOBJECT_IDENTITY(esSeg, esSegBase)

esSeg::esSeg()
    : m_btExtra(0), m_wExtra(0), m_pNext(nullptr), m_pPrev(nullptr), m_pVertex(nullptr), m_nVertex(0),
      m_pTypes(nullptr), m_pAlias(nullptr)
{
}

// FreeBuilt has to run before the vertices are deleted, because it compares m_pPts with m_pVertex
// to decide what it may free.
esSeg::~esSeg()
{
    FreeBuilt();
    delete[] m_pVertex;
    // The alias must not keep a link to a segment that is gone.
    if (m_pAlias && m_pAlias->m_pAlias == this) m_pAlias->m_pAlias = nullptr;
}

// Drops the built points and their types but never the vertices. A null m_pPts is the sign for
// GetPoints, GetPts and GetPath to build again.
void esSeg::FreeBuilt()
{
    if (m_pPts != m_pVertex) delete[] m_pPts;
    m_pPts = nullptr;
    delete[] m_pTypes;
    m_pTypes = nullptr;
    m_nPts = 0;
}

// ---------------------------------------------------------------- object core

void esSeg::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegBase::CopyFrom(src, exchanger);
    // The base part has been copied by now; a source of another class contributes nothing more,
    // and copying onto itself must not free its own array.
    if (!src || src == this || !src->isKindOf(esSeg::ID())) return;
    const esSeg* seg = static_cast<const esSeg*>(src);
    POINT* vertices = nullptr;
    if (seg->m_nVertex)
    {
        // Allocated before anything is released, so a failed allocation leaves this segment's own
        // vertices and matrix in place.
        vertices = new POINT[seg->m_nVertex];
        std::memcpy(vertices, seg->m_pVertex, sizeof(POINT) * seg->m_nVertex);
    }
    m_matrix.CopyFrom(seg->m_matrix);
    FreeBuilt();
    delete[] m_pVertex;
    m_pVertex = vertices;
    m_nVertex = seg->m_nVertex;
    SetModifiedFlags(0);
}

// Exchanges the record with the present state, so that the returned block undoes the undo. Vertex
// records are swapped in place and keep their code and size; codes other than the two handled here
// go to the base class.
void* esSeg::Undata(WORD& code, void* data, int& size)
{
    if (code == ES_UNDO_MATRIX)
    {
        // A block too short for six elements is not this segment's: it is left as it is.
        if (!data || size < kMatrixBytes) return data;
        // Restore takes the stored elements and its result goes back as the reverse record. The
        // built points carry the old matrix, so they are dropped below.
        void* replaced = m_matrix.Restore(data);
        size = kMatrixBytes;
        SetModifiedFlags(0);
        return replaced;
    }
    if (code != ES_UNDO_SEG_VERTEX) return esSegBase::Undata(code, data, size);
    if (!data || size < kVertexRecordHead) return data;
    BYTE* bytes = static_cast<BYTE*>(data);
    const int first = esRecordField<int>(bytes, 0);
    const int last = esRecordField<int>(bytes, 4);
    // A range outside the present vertices (or a short block) would write beyond the array.
    if (first < 0 || last < first || last >= m_nVertex) return data;
    // Both ends are included: first 2 and last 4 mean three vertices.
    const int count = last - first + 1;
    // Whole points that follow the 8-byte head: a block of 24 bytes holds (24 - 8) / 8 = 2, too
    // few for a range of three.
    if ((size - kVertexRecordHead) / (int)sizeof(POINT) < count) return data;
    for (int i = 0; i < count; i++)
    {
        BYTE* at = bytes + kVertexRecordHead + i * (int)sizeof(POINT);
        POINT stored;
        // memcpy moves the points in and out, so the block needs no particular alignment.
        std::memcpy(&stored, at, sizeof stored);
        std::memcpy(at, &m_pVertex[first + i], sizeof(POINT));
        m_pVertex[first + i] = stored;
    }
    SetModifiedFlags(0);
    return data;
}

// 0 stands for the end of the chain.
int esSeg::GetNextObjID()
{
    return m_pNext ? m_pNext->GetID(0) : 0;
}

// Reads one stored coordinate and raises the memory exception when esIsStoredCoord rejects it, so
// callers never receive such a value.
LONG esReadCoord(zArchive& ar)
{
    const LONG v = ar.ReadInt32();
    if (!esIsStoredCoord(v)) zApiThrowMemoryException();
    return v;
}

// Storing starts with the type word, but loading does not read it: the archive must already stand
// behind it when this is called.
void esSeg::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // Bit 0 of flags leaves the matrix out. Storing and loading must use the same value, as
    // nothing in the record tells whether a matrix is there.
    const bool withMatrix = !(flags & 1);
    if (ar.IsStoring())
    {
        ar << m_wType;
        if (withMatrix) m_matrix.Serialize(ar);
        ar << m_nVertex;
        for (int i = 0; i < m_nVertex; i++)
            ar << m_pVertex[i];
        esSegBase::Serialize(ar, sheet, flags);
        return;
    }
    // Everything is read aside first: a damaged record leaves the segment as it was.
    esMatrixObj matrix;
    if (withMatrix) matrix.SerializeFinite(ar);
    const WORD count = ar.ReadWord();
    std::unique_ptr<POINT[]> vertices(count ? new POINT[count] : nullptr);
    for (int i = 0; i < count; i++)
        ar >> vertices[i];
    // The base part is stored after the vertices and so is read after them, still ahead of the
    // changes to the matrix and vertices below.
    esSegBase::Serialize(ar, sheet, flags);
    if (withMatrix) m_matrix.CopyFrom(matrix);
    // Must come before the vertices are deleted, for the pointer comparison in FreeBuilt.
    FreeBuilt();
    delete[] m_pVertex;
    m_pVertex = vertices.release();
    m_nVertex = count;
    SetModifiedFlags(0);
}

// Every change to the vertices or the matrix goes through here, which is what keeps built points
// from outliving the data they came from. Pointers handed out by GetPoints are invalid afterwards.
void esSeg::SetModifiedFlags(int force)
{
    esSegBase::SetModifiedFlags(force);
    FreeBuilt();
}

// Compares the source data and not the built points, so neither segment has to be built. Matrix
// elements must match exactly, without a tolerance.
int esSeg::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSegBase::IsEqual(other, sheet) || !other->isKindOf(esSeg::ID())) return 0;
    const esSeg* seg = static_cast<const esSeg*>(other);
    if (seg->m_nVertex != m_nVertex) return 0;
    const float* a = m_matrix.Elements();
    const float* b = seg->m_matrix.Elements();
    for (int i = 0; i < 6; i++)
        if (a[i] != b[i]) return 0;
    // Two segments without vertices are equal at this point; testing the count first keeps null
    // arrays away from memcmp.
    return m_nVertex == 0 || std::memcmp(m_pVertex, seg->m_pVertex, sizeof(POINT) * m_nVertex) == 0;
}

esObject* esSeg::SearchUp(UINT level)
{
    return level == ES_SEARCH_SEGMENT ? this : esSegBase::SearchUp(level);
}

// ---------------------------------------------------------------- matrix

void esSeg::AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo)
{
    m_matrix.AppendMatrix(m, this, undo);
    // Built points already have the matrix applied and would otherwise still show the old one.
    SetModifiedFlags(0);
}

// Passes the begin, commit and cancel codes of a drag on to the matrix; unMPSave sends them.
void esSeg::MatrixProc(UINT code)
{
    m_matrix.MatrixPro(this, code);
}

// Replaces all six elements at once and leaves no undo record, unlike AppendMatrix, which is given
// the history.
void esSeg::SetMatrixElements(const float* six)
{
    if (!six) return;
    m_matrix.SetElements(six[0], six[1], six[2], six[3], six[4], six[5]);
    SetModifiedFlags(0);
}

void esSeg::TransformPoints(POINT* pts, int n) const
{
    epTransformPoints(&m_matrix, pts, n);
}

// The point comes in by value, so it can be changed in place without touching the caller's. This
// leads from transformed coordinates back to those of the vertices.
Gdiplus::PointF esSeg::InvertF(Gdiplus::PointF pt) const
{
    epInvertPoints(&m_matrix, &pt, 1);
    return pt;
}

POINT esSeg::Invert(Gdiplus::PointF pt) const
{
    return ptftopt(InvertF(pt));
}

// Goes through the floating-point version, so the conversion to integers happens once, after the
// inverse matrix.
POINT esSeg::Invert(POINT pt) const
{
    return Invert(Gdiplus::PointF((Gdiplus::REAL)pt.x, (Gdiplus::REAL)pt.y));
}

// ---------------------------------------------------------------- vertices and built points

int esSeg::AddPoint(zPoint, int, int)
{
    // The plain segment takes no points this way; 0 reports that nothing was added.
    return 0;
}

// Gives the raw vertex, without the matrix; GetPoints has the transformed ones. pt is left alone
// when the index is out of range.
int esSeg::GetVertex(WORD i, POINT& pt) const
{
    if (!m_pVertex || i >= m_nVertex) return 0;
    pt = m_pVertex[i];
    return 1;
}

void esSeg::AddLines(const POINT* pts, int n)
{
    if (!pts || n <= 0) return;
    // The stored count is 16 bits: more vertices could not be stored and read back.
    if (n > 0xFFFF - m_nVertex) zApiThrowMemoryException();
    POINT* grown = new POINT[(size_t)m_nVertex + (size_t)n];
    if (m_nVertex) std::memcpy(grown, m_pVertex, sizeof(POINT) * m_nVertex);
    // Copied before anything is freed, so pts may point into this segment's own vertices or built
    // points.
    std::memcpy(grown + m_nVertex, pts, sizeof(POINT) * (size_t)n);
    SetModifiedFlags(0);
    delete[] m_pVertex;
    m_pVertex = grown;
    m_nVertex = (WORD)(m_nVertex + n);
}

// Reverses the order of the vertices, which turns the direction of the segment round; no
// coordinate changes.
void esSeg::MirrPts()
{
    SetModifiedFlags(0);
    if (m_pVertex) std::reverse(m_pVertex, m_pVertex + m_nVertex);
}

// The default shape is an open polyline through the vertices. Handing over m_pVertex itself makes
// SetPtInfo work on a copy.
void esSeg::Build(int)
{
    SetPtInfo(m_pVertex, nullptr, m_nVertex, ES_PATH_LINE, 1);
}

// Takes over pts and types, which must come from new[]; m_pVertex is the one array it copies
// instead. Null types are filled in as one figure. The first step frees the previous built points,
// so pts must not be the current m_pPts.
void esSeg::SetPtInfo(POINT* pts, BYTE* types, int n, int fill, int transform)
{
    SetModifiedFlags(0);
    // With nothing to show, the arrays are still freed, as they were handed over. m_pPts stays
    // null, so the next request calls Build again.
    if (!pts || n <= 0)
    {
        if (pts != m_pVertex) delete[] pts;
        delete[] types;
        return;
    }
    if (pts == m_pVertex)
    {
        // The matrix is applied in place below. Without this copy it would change the vertices
        // themselves, once more with every build.
        m_pPts = new POINT[(size_t)n];
        std::memcpy(m_pPts, pts, sizeof(POINT) * (size_t)n);
    }
    else
        m_pPts = pts;
    m_nPts = n;
    // Callers whose points already have the matrix applied pass 0, otherwise it would act twice.
    if (transform) TransformPoints(m_pPts, n);
    if (!types)
    {
        // One start point, then fill for the rest: n = 4 with ES_PATH_LINE gives move, line, line,
        // line.
        types = new BYTE[(size_t)n];
        types[0] = ES_PATH_MOVE;
        if (n > 1) std::memset(types + 1, fill, (size_t)n - 1);
    }
    m_pTypes = types;
    GetSolidRect(1);
}

// Builds on first use. The array still belongs to the segment and lasts until the next
// SetModifiedFlags; GetPts gives a copy to keep.
POINT* esSeg::GetPoints(int& n)
{
    if (!m_pPts) Build(0);
    n = m_nPts;
    return m_pPts;
}

// The caller receives two new[] arrays and must delete[] both. When nothing is built, both
// pointers are null and the result is 0.
int esSeg::GetPts(POINT*& pts, BYTE*& types)
{
    if (!m_pPts) Build(0);
    pts = nullptr;
    types = nullptr;
    if (!m_pPts || m_nPts <= 0) return 0;
    pts = new POINT[(size_t)m_nPts];
    std::memcpy(pts, m_pPts, sizeof(POINT) * (size_t)m_nPts);
    types = new BYTE[(size_t)m_nPts];
    if (m_pTypes)
        std::memcpy(types, m_pTypes, (size_t)m_nPts);
    else
        std::memset(types, ES_PATH_LINE, (size_t)m_nPts);
    return m_nPts;
}

int esSeg::GetRgnPts(POINT*& pts, BYTE*& types)
{
    return GetPts(pts, types);
}

// Either buffer may be null, so a first call can ask for the count alone and a second one fill
// arrays of that size. With 10 built points and from = 4 the result is 6.
int esSeg::GetPath(POINT* pts, BYTE* types, int from)
{
    if (!m_pPts) Build(0);
    const int n = m_nPts - from;
    if (!m_pPts || from < 0 || n <= 0) return 0;
    if (pts) std::memcpy(pts, m_pPts + from, sizeof(POINT) * (size_t)n);
    if (types && m_pTypes) std::memcpy(types, m_pTypes + from, (size_t)n);
    return n;
}

// Blends from the other segment's built points (t = 0) to this one's own (t = 1). Only the built
// points change, so the blend is lost at the next SetModifiedFlags. When the counts differ, the
// segment keeps its own shape, as points are paired by index.
void esSeg::BuildEx(esSeg* other, float t)
{
    Build(0);
    if (!other || other == this || !m_pPts) return;
    int count = 0;
    const POINT* from = other->GetPoints(count);
    if (!from || count != m_nPts) return;
    for (int i = 0; i < m_nPts; i++)
    {
        const zPoint p = step(zPoint(from[i].x, from[i].y), zPoint(m_pPts[i].x, m_pPts[i].y), t);
        m_pPts[i] = p;
    }
}

// The difference is cut towards zero, so the result never passes beyond the exact value: from 10
// to 3 at 0.5 gives 10 + trunc(-3.5) = 7. Doubles hold differences that would overflow an int, and
// the clamp keeps the final cast in range for a t outside 0 to 1.
int esSeg::step(int a, int b, float t)
{
    const double v = (double)a + std::trunc(((double)b - a) * t);
    return (int)std::clamp(v, -2147483648.0, 2147483647.0);
}

float esSeg::step(float a, float b, float t)
{
    return (b - a) * t + a;
}

// Both coordinates go through the integer version, so blended points stay on whole units.
zPoint esSeg::step(zPoint a, zPoint b, float t)
{
    return zPoint(step((int)a.x, (int)b.x, t), step((int)a.y, (int)b.y, t));
}

int esSeg::IsFeasible(WORD feature)
{
    if (feature != ES_SEG_FEATURE_INSERT) return 0;
    // The insert feature doubles as a bit mask on the type code; the arrow lines are let through
    // by their code.
    return m_wType == kArrowLines || (m_wType & ES_SEG_FEATURE_INSERT) ? 1 : 0;
}

// ---------------------------------------------------------------- undo of point moves

void esSeg::unMPSave(zArchive& ar)
{
    // Called in pairs: storing when a move begins, loading from the same data when it ends. The
    // second call either turns the move into an undo record or takes it back.
    if (ar.IsStoring())
    {
        MatrixProc(ES_MATRIX_BEGIN);
        // The count travels with the vertices: a move that changed it must not misread them.
        ar << m_nVertex;
        for (int i = 0; i < m_nVertex; i++)
            ar << m_pVertex[i];
        return;
    }
    // An open history means that the move is kept; without one it is cancelled, and matrix and
    // vertices go back to their saved state.
    const bool commit = esObject::GetUndo() != nullptr;
    MatrixProc(commit ? ES_MATRIX_COMMIT : ES_MATRIX_CANCEL);
    const WORD count = ar.ReadWord();
    std::unique_ptr<POINT[]> saved(count ? new POINT[count] : nullptr);
    for (int i = 0; i < count; i++)
        ar >> saved[i];
    // Everything has been read by now, so the archive stands behind this segment's data even when
    // a changed count makes the saved vertices unusable.
    if (count != m_nVertex || !count) return;
    if (!commit)
    {
        std::memcpy(m_pVertex, saved.get(), sizeof(POINT) * count);
        SetModifiedFlags(0);
        return;
    }
    // Narrows the record to the span from the first to the last changed vertex. If only 2 and 4 of
    // six moved, first is 2 and last is 4, and the unchanged vertex 3 is stored with them.
    int first = 0;
    while (first < count && std::memcmp(&saved[first], &m_pVertex[first], sizeof(POINT)) == 0)
        first++;
    if (first == count) return;
    int last = count - 1;
    while (last > first && std::memcmp(&saved[last], &m_pVertex[last], sizeof(POINT)) == 0)
        last--;
    // The head of two ints is as large as one POINT, which explains the 2: for 2 to 4 that is (4 -
    // 2 + 2) * 8 = 32 bytes, 8 of head and 24 of points.
    const int size = (last - first + 2) * (int)sizeof(POINT);
    BYTE* record = static_cast<BYTE*>(malloc((size_t)size));
    if (!record) throw std::bad_alloc();
    std::memcpy(record, &first, sizeof first);
    std::memcpy(record + 4, &last, sizeof last);
    // The saved positions go into the record, since the vertices already hold the new ones; Undata
    // swaps the two.
    std::memcpy(record + kVertexRecordHead, &saved[first], sizeof(POINT) * (size_t)(last - first + 1));
    esObject::GetUndo()->Rec_Data(this, ES_UNDO_SEG_VERTEX, record, size);
}

// ---------------------------------------------------------------- place in the tree

esShapeBase* esSeg::GetOwner() const
{
    esObject* owner = GetParent();
    // A segment may hang in a segment list or directly under its shape, so one list level is
    // skipped.
    if (owner && owner->Is(ES_SEG_LIST)) owner = owner->GetParent();
    return owner && owner->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(owner) : nullptr;
}

// Keeps the link mutual: each partner points at the other or at nobody. If A-B and C-D are linked,
// A.SetAlias(C) leaves B and D without an alias. Null just dissolves the present link.
void esSeg::SetAlias(esSeg* other)
{
    if (m_pAlias && m_pAlias->m_pAlias == this) m_pAlias->m_pAlias = nullptr;
    // The new alias leaves its previous partner too: a link must always be answered.
    if (other && other->m_pAlias && other->m_pAlias != this && other->m_pAlias->m_pAlias == other)
        other->m_pAlias->m_pAlias = nullptr;
    m_pAlias = other;
    if (other) other->m_pAlias = this;
}

// ---------------------------------------------------------------- circles from Bézier runs

int esSeg::GetBezerCircle(const Gdiplus::PointF* pts, int n, tag_BEZERCIRCLE& out)
{
    // Without one whole Bézier piece there is nothing to sample.
    if (!pts || n < 4) return ES_BEZER_LINE;
    // Point at parameter t on the piece that starts at index from. The control points are
    // converted to integers first, so the samples are slightly coarser than the input.
    auto piece = [&](int from, double t) {
        POINT four[4];
        for (int i = 0; i < 4; i++)
            four[i] = ptftopt(pts[from + i]);
        return esGraph::GetPtForBezier(four, t);
    };
    // Three samples settle a circle. They are taken from the front of the run, and later points
    // are not checked against the circle found.
    tag_POINTD s[3];
    if (n >= 13)
    {
        // Thirteen points are four pieces that share their ends; the joints at 3, 6 and 9 lie on
        // the curve and need no evaluation.
        for (int i = 0; i < 3; i++)
            s[i] = tag_POINTD{pts[3 * (i + 1)].X, pts[3 * (i + 1)].Y};
    }
    else if (n >= 7)
    {
        // Two whole pieces: the middle of the first, their joint at 3 and the middle of the
        // second.
        s[0] = piece(0, 0.5);
        s[1] = tag_POINTD{pts[3].X, pts[3].Y};
        s[2] = piece(3, 0.5);
    }
    else
    {
        // Up to six points hold one whole piece only: its quarter points are the samples.
        for (int i = 0; i < 3; i++)
            s[i] = piece(0, 0.25 * (i + 1));
    }
    // The centre is equally far from all three samples, which gives two linear equations: a*x +
    // b*y = u and c*x + d*y = v. For (10,5), (5,10), (0,5) these are 10x - 10y = 0 and 10x + 10y =
    // 100, so the centre is (5,5) and the radius 5.
    const double a = 2 * (s[0].x - s[1].x), b = 2 * (s[0].y - s[1].y);
    const double c = 2 * (s[1].x - s[2].x), d = 2 * (s[1].y - s[2].y);
    const double det = a * d - c * b;
    // Samples in a line, or coinciding, have no single circle through them, and the divisions
    // below would fail. out is not written in that case.
    if (std::fabs(det) < 1e-5) return ES_BEZER_LINE;
    const double u = s[0].x * s[0].x + s[0].y * s[0].y - s[1].x * s[1].x - s[1].y * s[1].y;
    const double v = s[1].x * s[1].x + s[1].y * s[1].y - s[2].x * s[2].x - s[2].y * s[2].y;
    const double cx = (u * d - v * b) / det;
    const double cy = (v * a - u * c) / det;
    out.center = Gdiplus::PointF((Gdiplus::REAL)cx, (Gdiplus::REAL)cy);
    out.radius = (float)std::hypot(s[1].x - cx, s[1].y - cy);
    // A closed run returns just below, so a full circle reports zero angles and no direction.
    out.start = out.end = 0;
    out.clockwise = 0;
    const Gdiplus::PointF& head = pts[0];
    const Gdiplus::PointF& tail = pts[n - 1];
    // Head and tail in the same place mean a closed run; the angles of its ends would say nothing.
    if (std::hypot((double)tail.X - head.X, (double)tail.Y - head.Y) < 1e-5) return ES_BEZER_CIRCLE;
    const POINT centre = RoundPoint(cx, cy);
    const POINT h = ptftopt(head), e = ptftopt(tail);
    out.start = GetAngle_y(zPoint(centre.x, centre.y), zPoint(h.x, h.y), 0, 0);
    out.end = GetAngle_y(zPoint(centre.x, centre.y), zPoint(e.x, e.y), 0, 0);
    const POINT r1 = RoundPoint(s[0].x, s[0].y), r2 = RoundPoint(s[1].x, s[1].y), r3 = RoundPoint(s[2].x, s[2].y);
    // The direction comes from the turn at the middle sample, not from the two angles, which fit
    // either way round. The cross product is taken on integer points, and a value below 1 leaves
    // the flag at 0.
    out.clockwise = esGraph::GetCross(r2, r1, r3) >= 1 ? 1 : 0;
    return ES_BEZER_ARC;
}
