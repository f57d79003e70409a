#pragma once
// The selected vertices ("acmes") of one segment: an esVertexGroup holds them as tag_EPACME
// entries in insertion order, and an esAcmeList (esacmelist.h) holds one group per segment.
// During a transform a group also carries temporary entries (state 0): neighbour vertices that
// must move along, removed again when the transform ends.
//
// A group names its segment and the entries' owners without owning them. Its undo form names
// them by their undo identifiers: WORD count of selected entries; when not 0, the int32
// identifier of the segment, then per entry its WORD index, with bit 0x8000 when the owner is
// another object, whose int32 identifier follows.
#include <windows.h>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"

namespace Gdiplus
{
class Matrix;
}
class zArchive;
class esSeg;
class esSegBase;
class esUndo;
class esHitTest;
class esGraphWorker;
class esJunctor;
class esRender;
class esAcmeList;

// One vertex of a group.
struct tag_EPACME
{
    // The segment (or control) that owns the vertex; usually the group's segment.
    esSegBase* seg;
    // Bits 0-1 the state (0 temporary, else selected), bits 2-31 the vertex index.
    DWORD number;
    // Where the vertex was when the current transform began, and where it is now.
    POINT initial;
    POINT current;
    // 1 when the pointer was nearer than 50 units when the drag began.
    int near;

    int GetIndex() const { return (int)(number >> 2); }
    int IsSelected() const { return (number & 3) ? 1 : 0; }
};

// Flags of a group.
enum : WORD
{
    // The group is a single selected point.
    ES_ACME_SINGLE = 0x1,
    // The whole segment moves with the matrix.
    ES_ACME_WHOLE = 0x2,
    // The group holds vertices of other objects.
    ES_ACME_OTHERS = 0x4,
    // Prepared for the current transform.
    ES_ACME_PREPARED = 0x8,
};

class esVertexGroup
{
public:
    // An empty group of seg (null for a group read back before its segment is known).
    explicit esVertexGroup(esSeg* seg = nullptr) : m_pSeg(seg) {}
    Z_NO_COPY(esVertexGroup);

    // 0 when an entry of that owner and index exists; otherwise one is appended (state & 3, both
    // points pt). A selected entry clears the flags, a temporary one keeps only ES_ACME_SINGLE.
    int Add(esSegBase* seg, UINT index, zPoint pt, UINT state);
    // An entry of the group's own segment at (0, 0).
    int AddAcme(int index, UINT state);
    // The first entry of that owner and the index's absolute value, in any state; null when none.
    tag_EPACME* Find(esSegBase* seg, int index);
    int GetCount() const { return (int)m_items.size(); }
    int GetAcmeCount() const { return GetCount(); }
    // The first entry, null when there is none.
    const tag_EPACME* GetAcmeList() const { return m_items.empty() ? nullptr : m_items.data(); }
    // The current point of entry i; (0, 0) outside the range.
    POINT GetPoint(int i) const;
    // 1 for a Bézier segment with exactly one entry.
    int IsOneBezierPoint() const;

    // At the first selected entry whose current point the test hits: hit kind 4 with its owner
    // and index, the point as return point; 1.
    int HitTest(esHitTest* test);
    // The same for the first selected entry, whatever the point.
    int GetFirstAcmeInfo(esHitTest* test);
    // Every entry's current point (and with initial also its starting point) from the
    // segment's handles.
    void UpdatePoints(int initial);
    // Grows rect by every selected entry's current point, mapped by m when given.
    void UnionRect(RECT* rect, const Gdiplus::Matrix* m) const;
    // Keeps only the selected entries farther than tolerance from pt on either axis: 1 when
    // any went (the flags then clear), else 0.
    int RemoveByPoint(zPoint pt, int tolerance);
    void RemoveTemporaries();
    // A vertex shared by two adjacent pieces of a path, or the closing vertex of a cyclic line,
    // is selected once: the other copy becomes temporary.
    void CheckConnectedAcmes(esAcmeList* list);
    // Prepares the group for a transform: neighbours that must move along join as temporaries
    // (also into other groups of the list, created when missing), and the flags say how the
    // group moves.
    void InitializeMutplay(esAcmeList* list);
    // Registers the segment with the worker and marks the entries near pt.
    void OnPreMovePoint(esGraphWorker* worker, POINT pt);
    // One step of the transform from the starting points by m; pt follows the moved point of a
    // single-point group.
    void Mutplay(const Gdiplus::Matrix* m, POINT& pt, UINT flags);
    // Reports the selected vertices to the path junctor or the line junctor.
    void TestLink(esJunctor* pathJunctor, esJunctor* lineJunctor);
    // Breaks the segment's line at the selected breakable vertices.
    void BreakLines();
    void Serialize(zArchive& ar, esUndo* undo);
    // The selected vertices as squares of the render's point size: green for a single point,
    // red otherwise.
    void Draw(esRender* render);

    esSeg* GetSeg() const { return m_pSeg; }
    WORD GetFlags() const { return m_wFlags; }
    void SetFlags(WORD flags) { m_wFlags = flags; }
    // The list's edit flags as of the preparation: the edit type in the low word, the handle
    // index in the high word.
    DWORD GetEditFlags() const { return m_dwEditFlags; }
    // The drag matrix while the segment moves the vertices; null otherwise.
    const Gdiplus::Matrix* GetTransfrom() const { return m_pMatrix; }
    // Two values a segment may fill while it moves the vertices.
    float m_fFactorX = 1.0f;
    float m_fFactorY = 1.0f;

private:
    friend class esAcmeList;
    // The entry of the owner and index, appended as a temporary with pt when missing, unless
    // the group moves whole.
    void AddNeighbour(esSegBase* seg, int index, POINT pt);
    void ClearForLoad();

    esVertexGroup* m_pNext = nullptr;
    esVertexGroup* m_pPrev = nullptr;
    const Gdiplus::Matrix* m_pMatrix = nullptr;
    esSeg* m_pSeg;
    WORD m_wFlags = 0;
    DWORD m_dwEditFlags = 0;
    std::vector<tag_EPACME> m_items;
};
