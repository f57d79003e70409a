#pragma once
// The shape: what a canvas or a shape group holds of every drawing object. A shape wraps its
// geometry, one segment of the esSeg family, and adds what the canvas manages it by: a flags
// word (the formatting attributes it offers, closed and cyclic, group options), its place in the
// owner's chain of items, an animation role, property-bag access, undo records, and the entry
// points through which the canvas draws, hit-tests, snaps and transforms it.
//
// A plain shape owns its one segment and deletes it. A path (0x330F) owns lists of segments
// instead; its m_pSeg is the first segment of its first list, borrowed, and most operations here
// leave a path's work to its own overrides. The role belongs to the style sheet's role list: the
// shape holds it and releases it, never deletes it.
//
// Stored form: WORD type code, DWORD flags, WORD role index (0xFFFF none; absent before file
// version 1.6.6.10), the segment's own record (not for a path), then the object core's part;
// subclasses append theirs. A segment code that names no class, a role index the sheet does not
// hold, or a plain shape without a segment on storing is damaged data: the memory exception.
#include <windows.h>
#include <functional>
#include "base/znocopy.h"
#include "document/core/esobject.h"

namespace Gdiplus
{
class Matrix;
}
template <class T> class zArray;

class esRender;
class esSeg;
class esRole;
class esUndo;
class esHitTest;
class esSnapManager;
class esVertexList;
class esLineList;
class esGraphWorker;
class esColorScheme;
class esTextObj;
class wqLbcList;
class etGroup;
class elfPage;
class elfSubject;
struct tag_POINTD;
struct tag_DRAWPARAM;
class esMoldPath;
class esBrush;
struct esPenInfo;

// Type codes of the shape family.
enum : WORD
{
    ES_TYPE_CONTAINER = 0x2020,
    ES_TYPE_SHAPE_GROUP = 0x3008,
    ES_TYPE_SHAPE_LINE = 0x3109,
    ES_TYPE_SHAPE_CAP = 0x320B,
    ES_TYPE_SHAPE_PATH = 0x330F,
    ES_TYPE_SHAPE_OLE = 0x3700,
    ES_TYPE_SHAPE_HOLDER = 0x3908,
    ES_TYPE_SHAPE_LINK = 0x3A03,
    ES_TYPE_SHAPE_CONTROL = 0x3A08,
    ES_TYPE_SHAPE_DIME = 0x3E00,
};

// Bits of a shape's flags word. The low byte names the attributes the shape offers; bit 16 + i
// says that attribute i acts as a property of an enclosing group.
enum : DWORD
{
    ES_SHAPE_LINE_COLOR = 0x01,
    ES_SHAPE_LINE_STYLE = 0x02,
    ES_SHAPE_LINE_WIDTH = 0x04,
    ES_SHAPE_FILL = 0x08,
    ES_SHAPE_START_ARROW = 0x10,
    ES_SHAPE_END_ARROW = 0x20,
    ES_SHAPE_ARROWS = 0x30,
    ES_SHAPE_LIQUID = 0x40,
    ES_SHAPE_CAPTURABLE = 0x80,
    ES_SHAPE_CLOSED = 0x1000,
    ES_SHAPE_WINDING = 0x4000,
    ES_SHAPE_CYCLIC = 0x8000,
    ES_SHAPE_HIDDEN_TOOL = 0x01000000,
    ES_SHAPE_NO_CTRL_OUTLINE = 0x02000000,
    ES_SHAPE_GROUP_OUTLINE = 0x04000000,
    ES_SHAPE_LOCK_RATIO = 0x08000000,
};

// Undo codes of the shape: the flags word (DWORD) and the role (data: its WORD index).
const WORD ES_UNDO_SHAPE_FLAGS = 1293;
const WORD ES_UNDO_SHAPE_ROLE = 1315;
// Records the role index obj held (0xFFFF none) as its role data, when a history is open.
void esRecordRoleIndex(esObject* obj, WORD index);
// The property group whose items say which attributes act as group properties.
const WORD ES_PROP_SHAPE_GROUP = 3840;

class esShapeBase : public esGraphObject
{
public:
    // Every field 0 or null.
    esShapeBase() : m_pNext(nullptr), m_pPrev(nullptr) {}
    // Releases the role and deletes the segment.
    ~esShapeBase() override;
    // A copy would share the owned segment and delete it twice: copies go through CopyFrom.
    Z_NO_COPY(esShapeBase);

    ZOBJECT_IDENTITY_DECL(esShapeBase);

    // ------------------------------------------------ overrides of the object core
    // The segment (not a path's) and the role.
    void CollectStyles(esStyleSheet* sheet) const override;
    // Request bit 0x01000000: the segment's own first (not a path's); then the group-property
    // items (group 3840) and, with bit 0x04000000, the option items 3851, 3852, 3857 (3858 for
    // groups). SaveProp records a changed flags word (1293) in the active history.
    void LoadProp(esPropManager* manager, DWORD request) override;
    void SaveProp(esPropManager* manager, DWORD request) override;
    // From any shape: its flags, a clone of its segment (not for a path), and its role carried
    // into the exchanger's target sheet.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // 0 without a role; else the role's index is recorded (1315), the role released, 1.
    int DeleteRole() override;
    // 1315: the recorded role index comes back (0xFFFF none) and the present one goes into the
    // block for the other direction.
    void* Undata(WORD& code, void* data, int& size) override;
    // 1293 exchanges the flags word; a changed closed or cyclic bit marks the segment modified.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The undo identifier of the next item of the chain, 0 at its end.
    int GetNextObjID() override;
    // Marks the owner modified and leaves its chain; links and parent are cleared.
    void Detach() override;
    // A segment becomes the shape's (a different one held before is deleted).
    void Insert(esObject* obj, esObject* after, int flags) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The segment, then the role; either answering marks the shape modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Flags, roles and (not for a path) segments equal.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Level 12 is the shape.
    esObject* SearchUp(UINT level) override;
    // A segment of the code (esSeg::Create): an unknown code raises the memory exception.
    esObject* CreateObject(WORD code) const override;
    // With wholeParent, the only item of its owner hands the deletion to the owner; with keep
    // the shape stays and answers itself; else it is detached and deleted (null).
    esObject* DeleteSlef(int wholeParent, int keep) override;
    // Solid rectangle the segment's; bounding rectangle the segment's grown by 400.
    void RecalcLayout() override;

    // ------------------------------------------------ the shape's operations, in slot order
    // Snap points of the shape into pts (room for five), their rectangle in rc; the count.
    virtual int GetSnapPoints(POINT* pts, zRect& rc);
    // With self the shape registers with the worker; else a shape in a group asks the group.
    virtual void LoadLines(esGraphWorker* worker, int self);
    // The segment's matrix, then the role's, so that the motion follows the shape.
    virtual void AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo);
    // Renders the shape when the render sees its solid rectangle.
    virtual void Draw(esRender* render);
    // The segment's handles (index only for the active segment); with mode 0x10 one more
    // vertex, the segment's centre handle, tagged 0x25410000.
    virtual void GetCtrInfo(esVertexList* list, DWORD flags, void* active, int index);
    // The segment's points as runs, the last one left open.
    virtual void GetLineList(esLineList* list, DWORD flags) const;
    virtual void MatrixProc(UINT step);
    // The segment's line and Bézier pieces as one open figure, for the kinds that have them.
    virtual void LoadLbcLines(wqLbcList* list, const Gdiplus::Matrix* m);
    // A control shape is never a role's target; others as a click.
    virtual int HitTestForRole(esHitTest* test);
    // 0 when nothing is hit; an outline hit selects the shape rather than its segment; 1.
    virtual int HitTestObjClick(esHitTest* test, int a);
    // The segment's snap when the manager's range meets the bounding rectangle.
    virtual int SnapPoint(esSnapManager* manager, int a);
    virtual void SnapFarPoints(esSnapManager*, POINT, int, int) {}
    // The segment's handles, when the bounding rectangle is near the point.
    virtual int HitTestAcme(esHitTest* test, DWORD flags);
    // Adds the shape's colours (request bit 1 the pen's) to the array; 1 once it holds 16.
    virtual int GetColors(zArray<DWORD>*, DWORD) { return 0; }
    // The shape's subject of the play-mode scene; the base adds nothing and answers subject.
    virtual elfSubject* Load(elfPage* page, elfSubject* subject);
    // Scheme colours become the scheme's fixed colours.
    virtual void ToFixColor(const esColorScheme*) {}
    virtual esTextObj* GetTextObj() const { return nullptr; }
    // A new path of the same outline, the caller's to own; null for shapes that do not convert.
    virtual esShapeBase* GrapConvert() const { return nullptr; }
    virtual int IsControllable() { return 1; }
    // The converted path's edge; 2 when the shape converts to nothing that has one.
    virtual UINT LoadEdge(etGroup* group, Gdiplus::Matrix* m) const;
    // The shape stops (0) or starts (1) leading its canvas's selection; nothing by default.
    virtual void OnActive(int) {}
    // Drawing through a caller's function: each drawn path's outline, pen, brush and matrix go
    // to fn instead of the graphics (paths and groups); nothing by default.
    using esDrawInternalFn = std::function<void(esMoldPath*, esPenInfo*, esBrush*, Gdiplus::Matrix*)>;
    virtual void DrawForInternal(esRender*, Gdiplus::Matrix*, const esDrawInternalFn&) {}

    // ------------------------------------------------ chain and creation
    esShapeBase* GetNext() const { return m_pNext; }
    esShapeBase* GetPrev() const { return m_pPrev; }
    esSeg* GetSeg() const { return m_pSeg; }
    esRole* GetRole() const { return m_pRole; }
    // The segment's OnCreate, then it is marked modified.
    void OnCreate(esStyleSheet* sheet);
    // The segment (a path's: every segment) is marked modified.
    void OnItemModified();
    // Clears the cyclic bit, recording the flags (1293) in the given history only.
    void BreakCyclic(esUndo* undo);
    // While the user places points: 1 when the figure came back to its start (the shape then
    // becomes closed or cyclic unless test is set); 0 once the shape has an owner.
    int CheckEndDrawing(int count, int test);
    // The first segment that takes inserted points and takes this one; 0 when none does.
    int AddPoint(zPoint pt, int a, int b);

    // ------------------------------------------------ queries (they change nothing)
    int IsClosed() const { return (m_dwFlags & ES_SHAPE_CLOSED) ? 1 : 0; }
    int IsCyclic() const { return (m_dwFlags & ES_SHAPE_CYCLIC) ? 1 : 0; }
    // Closed + 2 x cyclic.
    int IsClosedEx() const { return IsClosed() + 2 * IsCyclic(); }
    int IsPath() const { return Is(ES_TYPE_SHAPE_PATH); }
    // 0 for a group, the segment's code, 0xFFFF without a segment.
    WORD GetShapeType() const;
    // A holder whose segment is the empty placeholder.
    int IsPlaceHolder() const;
    // Loaded into the scene: not a control shape, nor a holder without real content.
    int IsLoadable() const;
    // A path, or a segment of the kinds drawn by curve pieces.
    int IsContainLBCLines() const;

    // ------------------------------------------------ roles
    // 0 when the shape has a role. With a name a new role of that name in the sheet's list (the
    // shape's "no role" recorded), answering the type code; without one only the kind of role
    // it would take (0x3008 a group, else 0x330F).
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);

    // ------------------------------------------------ geometry
    // The transforms of the enclosing groups and the canvas appended to m (innermost first); 1
    // when any was.
    int GetTotalMatrix_(Gdiplus::Matrix& m, int withOwnGroup, int withCanvas);
    // The segment's default origin; 0 without one.
    int GetOrg(POINT& pt);
    // The point in the bounding rectangle grown by tol (edges included).
    int IsPtInMaxBox(zPoint pt, int tol);
    // Odd crossings of the figure by the leftward ray: 1 (even-odd rule).
    int IsRgnClicked(tag_POINTD pt);
    // The segment hit, or null; never while the shape or its segment awaits a layout.
    esSeg* HitTest(esHitTest* test, int a);

    // The shape's flags word (attributes it offers, closed and cyclic, group options).
    DWORD m_dwFlags = 0;
    // The pointer exchanger's number of the shape; never stored.
    WORD m_wObjIndex = 0;
    // 1 while the shape is selected in its canvas; never stored.
    int m_nObjKey = 0;
    // The shape's segment: owned; for a path the first segment of its first list, borrowed.
    esSeg* m_pSeg = nullptr;

protected:
    // Draws the shape; each kind has its own.
    virtual void Render(esRender* render) = 0;

    // The segment draws itself with the block, mapping its points by what lies between the
    // graphics' last draw point and the present transform (none without one), so that pens,
    // arrows and text keep the draw point's size.
    void RenderSegment(esRender* render, tag_DRAWPARAM* dp);
    // rc the solid rectangle; the middles of its top, left, bottom and right sides and its
    // centre, in that order; 5.
    int GetCommonSidePoints(POINT* pts, zRect& rc);
    // b within tol of a on both axes (edges included).
    static int IsPtInPt(int tol, zPoint a, zPoint b);
    // The role becomes the shape's (the previous one released); null for none.
    void AttachRole(esRole* role);

    // Borrowed from the style sheet's role list.
    esRole* m_pRole = nullptr;

private:
    friend class esContainer;
    friend class esShapeBox;
    // A group chains its members through their own links.
    friend class esShapeGroup;
    esShapeBase* m_pNext;
    esShapeBase* m_pPrev;
};
