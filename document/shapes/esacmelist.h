#pragma once
// The vertex selection of a canvas: one esVertexGroup per segment, in the order the groups were
// made, each holding the selected vertices of its segment. The selection is built (GetNodes and
// Add, then OnEndAdd), measured (UpdatePoints, UpdateState), and then transformed
// (OnBeginMutplay ... OnEndMutplay), used for joins and breaks, stored in undo data or cleared.
//
// Undo form (Serialize): WORD number of groups, then each group's own form. The positions are
// not stored: they are read back from the segments. A group whose segment is no longer in the
// history is read past and stays empty, so the groups after it load from the right place;
// truncated data raises the archive's exception, and the groups read so far stay in the list.
//
// The list owns its groups; it names segments without owning them.
#include <windows.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/shapes/esvertexgroup.h"

template <class N> struct zLinks;

namespace Gdiplus
{
class Matrix;
}

// State bits of a list.
enum : WORD
{
    // The selected vertices fit in a rectangle smaller than 50 x 50 units.
    ES_ACME_STATE_SMALL = 0x10,
};

class esAcmeList
{
public:
    esAcmeList() = default;
    ~esAcmeList() { Clear(); }
    Z_NO_COPY(esAcmeList);

    // Edit flags and state 0, every group freed: 1 when there was one. The bounds stay.
    int Clear();
    // The group of seg; with create set a new empty one is appended when there is none.
    esVertexGroup* GetNodes(esSeg* seg, int create);
    int IsEmpty() const { return m_pHead ? 0 : 1; }
    int CheckState(WORD bits) const { return m_pHead && (m_wState & bits) ? 1 : 0; }
    DWORD GetEditFlags() const { return m_dwEditFlags; }
    esVertexGroup* GetHead() const { return m_pHead; }
    esVertexGroup* GetNext(const esVertexGroup* group) const { return group ? group->m_pNext : nullptr; }
    int GetGroupCount() const;
    const zRect& GetBounds() const { return m_rcBounds; }
    // One group holding one vertex of a Bézier segment.
    int IsOnlyOneBezierPoint() const;
    // The first group's first selected vertex into the test; 0 without groups.
    int GetAcmeInfo(esHitTest* test);
    // 1 at the first group whose selected vertex the test hits.
    int HitTest(esHitTest* test);
    // The rectangle of the selected points seen through the inverse of view (the view-mode
    // transform about the centre of the stored bounds); null view: the points' own rectangle.
    // Without groups, the stored bounds.
    zRect GetSelRect(const Gdiplus::Matrix* view) const;
    // Removes the selected vertices within tolerance of pt on both axes; groups left empty go.
    // 1 when any vertex went.
    int RemoveAcme(zPoint pt, int tolerance);
    // After a selection was built: shared vertices kept once, temporaries and empty groups gone.
    void OnEndAdd();
    // Every group's points read from its segment (starting points too), then UpdateState.
    void UpdatePoints();
    // The bounds of the selected points and the state; 0 without groups, else 1.
    int UpdateState();

    // The transform of the selected vertices.
    void OnBeginMutplay(int editType, int index);
    void OnPreMovePoint(esGraphWorker* worker, POINT pt);
    void Mutplay(const Gdiplus::Matrix* m, POINT& pt, UINT flags);
    void Offset(POINT& pt, int dx, int dy, UINT flags);
    void OnEndMutplay();
    // One transform of the selected vertices without a drag, recorded in the open history.
    void MutplayEx(const Gdiplus::Matrix* m);

    void TestLink(esJunctor* pathJunctor, esJunctor* lineJunctor);
    // Breaks the lines at the selected vertices, then clears the selection.
    void BreakLines();
    void Serialize(zArchive& ar, esUndo* undo);
    // The selected vertices, when the render sees their bounds.
    void Draw(esRender* render);

protected:
    // Takes the group over, at the tail.
    void Add(esVertexGroup* group);

private:
    // Unlinks and frees the groups left without entries.
    void RemoveEmptyGroups();
    // The links of the groups, first to last.
    zLinks<esVertexGroup> Groups();

    DWORD m_dwEditFlags = 0;
    WORD m_wState = 0;
    zRect m_rcBounds;
    // Owned.
    esVertexGroup* m_pHead = nullptr;
    esVertexGroup* m_pTail = nullptr;
};
