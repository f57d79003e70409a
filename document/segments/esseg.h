#pragma once
// The point segment, base of every geometric segment: its defining points (vertices) in a space
// of its own, the matrix that maps that space into the owning shape's, and the built path points
// with their GDI+ point types (0 begins a figure, 1 a line, 3 a Bézier point) that drawing, hit
// tests and export read. The built points are a cache: every change of vertices or matrix drops
// them (SetModifiedFlags) and the next reader builds them again.
//
// A segment belongs to a shape, or to a segment list of a path shape, in which segments are
// chained by their next and previous links (not owned). An alias segment is linked both ways and
// not owned either.
//
// Stored form (Serialize): the 16-bit type code (written, never read: the reader reads it to ask
// Create for the object), the matrix block unless flags bit 0 is set, a 16-bit vertex count and
// the vertices as int32 x, y, then the object core's part. A damaged record (a count the stream
// cannot fill, a matrix with bits 6-7 or a non-finite element) raises the memory exception and
// leaves the segment as it was.
//
// A drag is one undo step: unMPSave brackets it, storing the matrix snapshot and the vertices
// before and comparing after; only the range of vertices that changed is recorded.
#include <windows.h>
#include <gdiplus.h>
#include "document/core/esmatrix.h"
#include "document/segments/essegbase.h"

class esStyleSheet;
class esStyleExchanger;
class esVertexGroup;
class esShapeBase;
class esRender;
class esBrush;
class esLiquid;
class esLineList;
class esMoldPath;
class esGraphWorker;
class esHitTest;
class esVertexList;
class wqLbcList;
class elfPage;
class elfSubject;
struct esPenInfo;
struct tag_POINTD;

// Undo data of a point segment: a range of old vertices (int32 first, int32 last, the points).
const WORD ES_UNDO_SEG_VERTEX = 0xF2DC;
// The one feature IsFeasible knows: the segment takes inserted vertices.
const WORD ES_SEG_FEATURE_INSERT = 0x400;
// The level SearchUp answers with the segment itself.
const UINT ES_SEARCH_SEGMENT = 13;
// The Ctrl bit of the keys and flags that creation steps and handle moves are given (the
// window's MK_CONTROL, whose header this layer does not include).
const UINT ES_KEY_CONTROL = 0x0008;

// What a shape hands to its segment's Draw and Load; each shape fills the members it has and
// leaves the others 0. Nothing here is owned.
struct tag_DRAWPARAM
{
    // The fill value handed on to the brush.
    DWORD bright;
    esPenInfo* pen;
    // Null for no fill.
    esBrush* brush;
    WORD startArrow;
    WORD endArrow;
    esLiquid* liquid;
    // The shape's flags word.
    DWORD flags;
};

// A segment's outline for a path maker (get_path).
struct tag_EPPATH
{
    // The built points themselves (own 1) or their mapped copy in the scratch buffer (own 0).
    POINT* pts;
    BYTE* types;
    int count;
    int own;
};

// Selection kinds a segment leaves in a hit test.
enum : int
{
    ES_HIT_VERTEX = 16,
    ES_HIT_OUTLINE = 7,
    ES_HIT_INSIDE = 8,
};

// Answers of GetPointInfo.
enum : WORD
{
    ES_POINT_LINKABLE = 0x1,
    ES_POINT_FREE_START = 0x2,
    ES_POINT_FREE_END = 0x4,
};

// The circle through three samples of a run of Bézier points (GetBezerCircle).
struct tag_BEZERCIRCLE
{
    Gdiplus::PointF center;
    float radius;
    // Radians from straight up, clockwise on the page, of the run's first and last points.
    double start;
    double end;
    // 1 when the run turns clockwise on the page.
    int clockwise;
};

// Answers of GetBezerCircle.
enum : int
{
    ES_BEZER_LINE = 0,
    ES_BEZER_ARC = 1,
    ES_BEZER_CIRCLE = 2,
};

// Stored coordinates, offsets and lengths beyond this (about 670 m) are damage: the layouts add
// and subtract them in ints. A reader takes them through esReadCoord, which raises the memory
// exception for one out of range.
constexpr LONG ES_MAX_STORED_COORD = 1L << 28;
class zArchive;
LONG esReadCoord(zArchive& ar);
inline bool esIsStoredCoord(long long v)
{
    return v >= -ES_MAX_STORED_COORD && v <= ES_MAX_STORED_COORD;
}

// Declares in a figure class its own part of the stored object: copies, undo records, stored
// form and comparison.
#define ES_SEG_STORED_OVERRIDES                                                                              \
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;                                \
    void Undo(WORD code, zArchive& out, zArchive& in) override;                                              \
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;                                  \
    int IsEqual(esObject* other, esStyleSheet* sheet) override
// Declares in a figure class its property items, offered to and taken back from the bag.
#define ES_SEG_PROP_OVERRIDES                                                                                \
    void LoadProp(esPropManager* manager, DWORD flags) override;                                             \
    void SaveProp(esPropManager* manager, DWORD flags) override

class esSeg : public esSegBase
{
    // A path's segment list chains its segments through their links.
    friend class esSegList;

public:
    // No vertices, no built points, the identity matrix, no links.
    esSeg();
    // Frees the vertices, built points and types, and clears the alias link on both sides.
    ~esSeg() override;

    ZOBJECT_IDENTITY_DECL(esSeg);

    // A new, empty segment of the class the code names, carrying that code. Any code outside
    // the family's table, or of a class not built yet, raises the memory exception.
    static esSeg* Create(WORD code);

    // ------------------------------------------------ overrides of the object core
    // From an esSeg: its matrix elements and vertices (the vertices held before are released).
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // Code 2: the matrix's six elements; ES_UNDO_SEG_VERTEX: swaps the recorded vertex range
    // with the present one and hands the block back. A record that does not fit the segment is
    // ignored.
    void* Undata(WORD& code, void* data, int& size) override;
    // The undo identifier of the next segment of the list, 0 without one.
    int GetNextObjID() override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Marks the object and drops the built points and types.
    void SetModifiedFlags(int force) override;
    // Same type code, vertices and matrix elements.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    esObject* SearchUp(UINT level) override;

    // ------------------------------------------------ virtual operations, in slot order
    // Multiplies m on in append order. During a move (after MatrixProc(ES_MATRIX_BEGIN)) the
    // matrix first goes back to the snapshot, so m is the whole transform since the move began;
    // otherwise the old elements are recorded in undo (code 2) when it is given.
    virtual void AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo);
    // The steps of a move (ES_MATRIX_BEGIN, _CANCEL, _KEEP, _COMMIT).
    virtual void MatrixProc(UINT code);
    // Segments drawn point by point take the point and answer non-zero; the base takes none (0).
    virtual int AddPoint(zPoint point, int, int);
    // The built points cut into runs at every figure start, each run a copy added to the list
    // and ended with EndOnePts(close). 1.
    virtual int LoadObjPoints(esLineList* list, int close);
    // New copies (new[]) of the built points and types, built first; the count.
    virtual int GetPts(POINT*& pts, BYTE*& types);
    virtual int GetRgnPts(POINT*& pts, BYTE*& types);
    // Registers what a move touches with the worker: every segment of the parent list in order,
    // or this segment alone, each for its vertices and matrix.
    virtual void OnPreMovePoint(esGraphWorker* worker, int);
    virtual void BreakLine(int*, int) {}
    virtual void OnCreate(esStyleSheet*) {}
    // Reverses the order of the vertices.
    virtual void MirrPts();
    // The move bracket: storing before the move, loading after it (with a history open: commit
    // into it; without: put everything back).
    virtual void unMPSave(zArchive& ar);
    // The in-between outline of a morph: each built point taken from other's (t = 0) towards
    // the segment's own (t = 1); the plain outline when the counts differ.
    virtual void BuildEx(esSeg* other, float t);
    // The fill (with a brush) and then the outline (with a pen colour) of the built points seen
    // through m; nothing without either.
    virtual void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m);
    // The outline as line and Bézier pieces, through m.
    virtual void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close);
    virtual int MoveAcmePoints(esVertexGroup*, POINT*, int) { return 0; }
    virtual int MovePointTo(esSeg*, zPoint, int, int) { return 0; }
    // The handles of the segment (GetCtlPts) against the test's point.
    virtual int HitTestAcme(esHitTest* test);
    // The outline against the test's point (ES_HIT_OUTLINE); it does not build: it relies on a
    // previous draw or layout. One built point is hit wherever it lies.
    virtual int HitTest(esHitTest* test, int);
    virtual int DeletePoint(int, int) { return 0; }
    virtual int GetDefaultPtOrg(POINT*) { return 0; }
    // The handles: the vertices through the matrix, one group, free ends marked for codes with
    // bit 0x100 outside a closed shape. 1 (also with no vertices, adding nothing).
    virtual int GetCtlPts(esVertexList* list, int);
    // ES_SEG_FEATURE_INSERT: 1 for the arrow lines (0x5004) and codes with bit 0x400.
    virtual int IsFeasible(WORD feature);
    virtual void SnapPointWhenCreate(esSnapManager*) {}
    // The untransformed outline into the scene under the subject's pen.
    virtual void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp);

    // ------------------------------------------------ overrides of the root
    // The handle's position (GetCtlPts), or the centre of the solid rectangle without one.
    POINT GetAcmePoint(int index) override;
    // Vertex index becomes pt taken back into vertex space; nothing for an index outside them.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Solid rectangle: the built outline's bounds; bounding rectangle: those grown by 400.
    void RecalcLayout() override;
    // Out of its list (the neighbours linked to each other) or out of its shape.
    void Detach() override;
    // With withContainer, a segment alone in its parent hands the deletion to the parent; with
    // query it answers itself and stays; else it is detached and deleted (null).
    esObject* DeleteSlef(int withContainer, int query) override;

    // ------------------------------------------------ drawing, export and queries
    // 0 outside edit mode; else the owner shape's selection state.
    int IsSelected(esRender* render) const;
    void LoadPath(esMoldPath* path);
    // The outline for a path maker, through m (built points when m is null or the identity).
    void get_path(tag_EPPATH* out, Gdiplus::Matrix* m);
    // The part of the outline before (tail 0) or after (tail set) length along it; 1 when a part
    // was cut, 0 when the whole outline (or nothing) went in.
    int AddPartPath(esMoldPath* path, int length, int tail);
    // The sum of the distances between consecutive built points, each truncated.
    int GetLineLength();
    // Where an arrow head sits: the end point and its neighbour, in storage of the calling
    // thread that the next call overwrites; null when caps has no kind or there is no line.
    POINT* GetArrowPos(int, int atStart, WORD caps);
    // What the vertex is for linking (ES_POINT_...).
    WORD GetPointInfo(int index);
    // 0 during a move or when the bounding rectangle is out of the manager's range; else DoSnap.
    int SnapPoint(esSnapManager* manager);

    // ------------------------------------------------ structure
    // Joins the following segment into this one (same code and matrix; polylines and Bézier
    // runs): 1 when joined.
    int Append(esSeg* next);
    // 1 when the owner is a closed shape and, with alone, the segment has no neighbour.
    int IsClosed(int alone) const;
    // The owner's flags have any of 0x9000.
    int IsClosedEx() const;
    int IsCyclical() const;
    // Crossings of the leftward ray from pt with this and the following segments' outlines,
    // closed from the last point to the first: odd inside.
    int GetJiaoCount(tag_POINTD pt);
    // ------------------------------------------------ vertices and built points
    int GetVertexCount() const { return m_nVertex; }
    // 1 and the vertex, or 0 for an index out of range.
    int GetVertex(WORD i, POINT& pt) const;
    // Appends n vertices. A segment holds at most 65535: more raises the memory exception and
    // changes nothing.
    void AddLines(const POINT* pts, int n);
    // The built points themselves (built first) and their count.
    POINT* GetPoints(int& n);
    // Copies the built points and types from index from into whichever buffer is given; the
    // number copied, 0 when none.
    int GetPath(POINT* pts, BYTE* types, int from);
    const BYTE* GetTypes() const { return m_pTypes; }
    void ResetPointsForCreate() { Build(1); }

    // ------------------------------------------------ matrix
    esMatrixObj* GetMatrix() { return &m_matrix; }
    // m11, m12, m21, m22, dx, dy; no undo record.
    void SetMatrixElements(const float* six);
    // Vertex space to owner space, in place.
    void TransformPoints(POINT* pts, int n) const;
    // Owner space back to vertex space (unchanged when the matrix cannot be inverted).
    POINT Invert(POINT pt) const;
    POINT Invert(Gdiplus::PointF pt) const;
    Gdiplus::PointF InvertF(Gdiplus::PointF pt) const;

    // ------------------------------------------------ place in the tree
    // The shape that holds the segment (through its segment list), or null.
    esShapeBase* GetOwner() const;
    esSeg* GetNext() const { return m_pNext; }
    esSeg* GetPrev() const { return m_pPrev; }
    esSeg* GetAlias() const { return m_pAlias; }
    // Drops the link of the present alias, then links other both ways.
    void SetAlias(esSeg* other);

    // The circle through three samples of a run of Bézier points that approximates a circle or
    // an arc: ES_BEZER_CIRCLE when the run closes, ES_BEZER_ARC otherwise, ES_BEZER_LINE (out
    // untouched) when the samples lie on a line or the run has no whole Bézier piece.
    static int GetBezerCircle(const Gdiplus::PointF* pts, int n, tag_BEZERCIRCLE& out);

    // Per-object state of subclasses; never stored here.
    BYTE m_btExtra;
    // The exchange number of the pointer exchanger (0xFFFF: not numbered); never stored here.
    WORD m_wExtra;

    // The Bézier points rounding the corner between the legs to prev and next, radius scaled by
    // the angle between the legs; 0 (out[0] the corner) for a straight corner.
    static int GetbendingPoints(POINT prev, POINT corner, POINT next, POINT* out, int radius);
    // The Bézier points of an arc of angle on the circle of radius 50000 about the origin, from
    // (0, 50000) (side set) or (0, -50000); 4 or 7.
    static int GetbendingPoints(POINT* out, double angle, int side);

protected:
    void Build(int) override;
    virtual int DoSnap(esSnapManager*) { return 0; }
    // The hit of a closed built outline: ES_HIT_OUTLINE on its lines, else inside it the kind
    // inside() gives; the kind goes to the test with this segment. 1 for a hit, 0 for a miss.
    // (The test's type is a parameter so that this header needs no hit-test header.)
    template <class Test, class Inside> int HitOutlineOrInside(Test* test, Inside inside)
    {
        if (!test || !m_pPts || m_nPts <= 0) return 0;
        int kind = ES_HIT_OUTLINE;
        if (!test->HitTestLines(m_pPts, m_nPts))
        {
            if (!test->IsPtInGon(m_pPts, m_nPts)) return 0;
            kind = inside();
        }
        test->SetSelInfo(kind, this, 0);
        return 1;
    }
    // The shape a break works on. In a path on a canvas: the path itself when this segment's
    // list is its only one (opened with open, else no longer cyclic); otherwise the list moves
    // into a new selected path after the old one, every step recorded in the active history.
    // A plain shape only stops being cyclic. Null without a path on a canvas or a shape.
    esShapeBase* OnBreakLine(int open);
    virtual void UnitOtherObjRect(zRect&) {}
    virtual void UnitOtherMaxRect(zRect&) {}

    // A two-vertex line re-expressed as a horizontal line from a to b with the turn in the matrix.
    void AnyMove(Gdiplus::PointF a, Gdiplus::PointF b);
    // Vertex index (0 or 1) of a two-vertex line to pt (mapped first when local is set), the other
    // end staying.
    void AnyMove(zPoint pt, int index, int local);
    // The shape above the segment (through a segment list), whatever its kind; null without one.
    esObject* GetOwnerObject() const;

    // Marks the segment modified and makes the built points: pts adopted (new[]), or a copy when
    // it is the vertex array; mapped by the matrix when transform is set; types adopted, or made
    // (0 for the first, fill for the others). Null pts leaves no built points.
    void SetPtInfo(POINT* pts, BYTE* types, int n, int fill, int transform);

    static int IsSamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y ? 1 : 0; }
    // a + trunc((b - a) t), (b - a) t + a, and the integer form per coordinate.
    static int step(int a, int b, float t);
    static float step(float a, float b, float t);
    static zPoint step(zPoint a, zPoint b, float t);

    // Not owned.
    esSeg* m_pNext;
    esSeg* m_pPrev;
    esMatrixObj m_matrix;
    // Owned (new[]); null when there are none.
    POINT* m_pVertex;
    WORD m_nVertex;
    // Owned (new[]): one type per built point.
    BYTE* m_pTypes;
    // Not owned.
    esSeg* m_pAlias;

private:
    // Drops the built points without freeing the vertex array they may be.
    void FreeBuilt();
};
