#pragma once
// One figure of a path shape: an ordered chain of segments drawn one after another (lines as
// polylines, 0x4702; cubic curves as Bézier runs, 0x4703). The list owns its segments, which are
// chained through their own next and previous links and have the list as parent; the list's
// parent is its path, whose figures are linked through the lists' sibling links.
//
// Stored form: the list's type code 0x2030 (only without a style sheet: undo snapshots and
// clones), a DWORD segment count, each segment's own record (its WORD type code first; without
// its matrix when flags bit 0 says the path stores one shared matrix), then the object part. Lists of sheets older than 0x01070612 carry an old role word, read and dropped.
// A count the rest of the record cannot hold (every segment record takes at least two bytes)
// and a type code the segment factory does not know raise the memory exception; the segments
// read so far stay in the list.
#include <windows.h>
#include "base/zgeometry.h"
#include "document/core/esobject.h"

template <class N> struct zLinks;

namespace Gdiplus
{
class Matrix;
}

class esSeg;
class esShapePath;
class esMoldPath;
class esVertexList;
class esSnapManager;
class esStyleSheet;
class esStyleExchanger;
class esUndo;

// Undo data of a list whose first segment was rotated: the undo identifier of the old first one.
const WORD ES_UNDO_SEGLIST_FIRST = 1316;

class esSegList : public esGraphObject
{
public:
    esSegList();
    // A figure from a pen stroke: clicked corners (a nonzero type byte) joined by lines, dragged
    // runs fitted to cubics within tolerance. The caller's arrays are left as they are; fewer
    // than two points make an empty list.
    esSegList(const POINT* pts, const BYTE* types, int count, int tolerance);
    ~esSegList() override;

    ZOBJECT_IDENTITY_DECL(esSegList);

    // ------------------------------------------------ ownership
    // Destroys every segment; the list ends empty.
    void RemoveAllItems();
    // A copy made through storage without a style sheet; the caller owns it.
    esSegList* Clone();
    // Moves every segment, in order, to the end of other; each gives up its undo identifier.
    void DropItemsTo(esSegList* other);

    // ------------------------------------------------ adding and replacing
    // Takes seg (owned from now on), at the end or in front.
    void AddSegObject(esSeg* seg, int atEnd);
    // Takes obj (a segment), after ref (in front when ref is null) or before ref (at the end
    // when ref is null).
    void Insert(esObject* obj, esObject* ref, int after) override;
    // Adds seg at the end, merged into the last segment where the two join; seg may be deleted.
    void Append(esSeg* seg);
    // A line (n 2) or a cubic Bézier (n 4), extending the last segment when it is of that kind.
    void AddPts(POINT* pts, int n);
    // A Bézier run of the n points takes seg's place; seg is destroyed.
    void Replace(esSeg* seg, POINT* pts, int n);

    // ------------------------------------------------ figure operations
    // Closes a figure of line-like segments (codes with bit 0x100) with a line back to its
    // start; nothing when it is closed already or empty.
    void CloseFigure();
    // Reverses the figure: every segment's points and links, and the list's ends.
    void MirrPts();
    // Joins the figure's end to its start where the kinds allow: a lone polyline or Bézier run
    // drops a redundant corner or piece at its start; a last segment of the first one's kind and
    // matrix takes the first one in (polylines and Bézier runs appended, arcs connected), and
    // the first one goes. 0 for an empty list, else 1.
    int ConnectClose();
    // Straight lines become polylines; then each polyline, Bézier run or horizontal-vertical
    // line that its predecessor of the same kind takes in (esSegGon::LinkTo) goes, and with
    // closeToo the last segment takes in the first the same way. 1 when anything was merged; 0
    // for fewer than two segments and for a path in anything but a container.
    int LinkEqualLines(int closeToo);
    // The run from `from` up to (not including) stop, or to the end when stop is null, moves into
    // a new selected path beside this list's path in its container (pos as the container's
    // Insert takes it), with the old path's presentation; every move and the addition are
    // recorded in the active history. Null, and nothing changed, outside a path in a container.
    esShapePath* Relist(esSeg* from, esSeg* stop, int pos);
    // Rotates the figure so that seg comes first; with an undo history, the old first segment's
    // identifier is recorded (ES_UNDO_SEGLIST_FIRST).
    void SetFirstItem(esSeg* seg, esUndo* undo);

    // ------------------------------------------------ queries and object contracts
    // The segments' outlines go into path: all of them for part ±1, the first part × length for
    // 0 < part < 1, the last |part| × length for -1 < part < 0 (the segment at the cut only in
    // part); then m is applied unless it is null or the identity.
    void LoadPath(esMoldPath* path, float part, Gdiplus::Matrix* m);
    // Every segment's handles, none of them active.
    void LoadVertext(esVertexList* list);
    // 1 at the first segment that snaps.
    int SnapPoint(esSnapManager* manager);

    // 1 when the list has no segment or its solid rectangle is at most 9 wide and 9 high.
    int IsInvalidate();
    // 1 or -1 reverses the figure.
    void ExecuteCommand(int cmd) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void CopyFrom(const esObject* src, esStyleExchanger* ex) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The segment factory: an unknown code raises the memory exception.
    esObject* CreateObject(WORD type) const override;
    void CollectStyles(esStyleSheet*) const override {}
    // ES_UNDO_SEGLIST_FIRST: the recorded segment becomes first again; the record returned
    // names the one that was first.
    void* Undata(WORD& code, void* data, int& size) override;
    // The undo identifier of the next list of the path, 0 without one.
    int GetNextObjID() override;
    // Leaves the path: its first and last list and first segment are kept right; the list's
    // links and parent are cleared.
    void Detach() override;
    // With wholeParent the path's only list hands the deletion to the path; with keep the list
    // stays and answers itself; else it is detached, marks its path modified and is deleted.
    esObject* DeleteSlef(int wholeParent, int keep) override;
    // Takes seg out of the chain, keeping the ends right; its parent is cleared.
    void Unlink(esSeg* seg);

    esSeg* GetFirst() const { return m_pFirst; }
    esSeg* GetLast() const { return m_pLast; }
    int GetCount() const;
    esSegList* GetNextList() const { return m_pNextList; }
    // A new empty list chained after this one (which must be outside a path), for the pieces a
    // break cuts; the chain's owner deletes it.
    esSegList* ChainNewList();
    esSegList* GetPrevList() const { return m_pPrevList; }

protected:
    // The union of the segments' rectangles; empty rectangles for an empty list.
    void RecalcLayout() override;

private:
    friend class esShapePath;
    void LinkBefore(esSeg* seg, esSeg* before);
    // The links of the list's segments.
    zLinks<esSeg> Links();

    esSeg* m_pFirst = nullptr;
    esSeg* m_pLast = nullptr;
    esSegList* m_pPrevList = nullptr;
    esSegList* m_pNextList = nullptr;
};
