#pragma once
// The drag controllers: segments whose first vertices are handles that the user drags to drive a
// construction (a free point, a point on a track, a scale or a turn). A controller sits in a
// control shape (esShapeControl), which a canvas holds like any other shape, and binds what it
// drives through its list of items (esctrlitem.h).
//
// A drag: OnPreMovePoint notes where every bound point stands and registers what will move;
// each MovePoint moves the handle (once per cascade, through esObjCheck) and MoveCtrlPoint
// drives the bindings by the family's roles. Flag 8 (the Ctrl key) moves the handle alone,
// except inside a shape group.
//
// Stored form: the segment, then the list (in the form of the flags). The link point and the
// group move keep no list in files (a style sheet given), only in undo snapshots.
#include <windows.h>
#include "document/segments/esseg.h"
#include "document/shapes/esctrlitem.h"

class esRender;
class esVertexList;
class esPtrExchanger;
class esShapeBase;
class zWstrArray;
class zwstr;

// Type codes of the controllers (segment codes).
enum : WORD
{
    ES_CTRL_LINK_POINT = 0x7001,
    ES_CTRL_GROUP_MOVE = 0x7002,
    ES_CTRL_POINT = 0x7101,
    ES_CTRL_LINE_MOVE_FIRST = 0x7102,
    ES_CTRL_LINE_MOVE_LAST = 0x7104,
    ES_CTRL_XY_ANY = 0x7105,
    ES_CTRL_XY_MOVE = 0x7106,
    ES_CTRL_SCALE = 0x7107,
    ES_CTRL_ROTATE = 0x7108,
    ES_CTRL_SCROT = 0x7109,
    ES_CTRL_DOT = 0x710A,
    ES_CTRL_GON = 0x710B,
    ES_CTRL_BEZIER = 0x710C,
    ES_CTRL_ANY_ROT = 0x710D,
};

// Handle ids of the vertex editor: the vertex index OR'ed with the drawing tag.
const DWORD ES_CTRL_HANDLE_TAG = 0x34320000;
const DWORD ES_CTRL_GROUP_HANDLE_TAG = 0x14210000;
// The list asks for handles only.
const DWORD ES_VERTEX_HANDLES_ONLY = 0x80000;

// The plain controller (0x7101): one handle, the base of every other.
class esCtrlPoint : public esSeg
{
public:
    // No vertices.
    esCtrlPoint() : esCtrlPoint(ES_CTRL_POINT) {}
    // One vertex at pt.
    explicit esCtrlPoint(zPoint pt) : esCtrlPoint(ES_CTRL_POINT, pt, 1) {}

    ZOBJECT_IDENTITY_DECL(esCtrlPoint);

    // The controller of the code with its vertices at pt, the caller's to own; null for a code
    // that names no controller.
    static esCtrlPoint* Create(WORD code, zPoint pt);

    // The handles are the first vertices: none for a link point, two for the free turn, else one.
    int GetCtlCount() const;
    // flag 0: the id of the reference vertex (track start, pivot or centre); else the vertex a
    // group drags first when it creates the controller.
    int GetPointIndex(int flag) const;
    // Vertex i mapped into the owner's space; (0, 0) for an index outside the vertices.
    POINT GetCtrlPoint(int i) const;
    // One group of the handles alone, mapped into the owner's space and tagged.
    void GetCtrlPoint(esVertexList* list);
    // With the list asking for handles only, GetCtrlPoint(list); else every vertex, the handles
    // tagged. 1.
    int GetCtlPts(esVertexList* list, int active) override;

    // ------------------------------------------------ bindings
    esCtrlList* GetCtrlList() { return &m_ctrlList; }
    // The role bound to the pair; 0 when none is.
    WORD GetOldCtrlType(esGraphObject* target, int index) const;
    // 1 for the codes that take and pass on a fraction of travel.
    int IsCanUSeEqTime() const;
    // Binds the pair (an undoable add), or records and sets a changed role; the same role again
    // does nothing, nor does a target that cannot be driven at that index.
    void AddCtrlPoint(esGraphObject* target, int index, WORD role);
    // Undoable deletes of the pair's item, of every item driving seg, or driving shape (the
    // shape itself or a segment of it).
    void RemoveCtrlPoint(esGraphObject* target, int index);
    void RemoveCtrlPointWith(esSeg* seg);
    void RemoveCtrlPointWith(esShapeBase* shape);
    // Around cutting, copying, deleting and grouping selections (control shapes only), by the
    // selection of the holder and of the driven shape: 1 either selected, 2 exactly one, 3 the
    // driven shape a selected group, else always.
    void RemoveCtrlPoints(UINT mode);
    // Re-points the items of from to to, offsetting their index (each recorded).
    void OffsetCtrolPoint(esSeg* from, esSeg* to, int offset);
    // ES_UNDO_CTRL_LINKS_IN: records every link as one block and deletes them; any other code
    // records a removal of the links that will exist then.
    void SetLinkUndo(WORD code);
    // Drops every link (recorded under an open history).
    void RemoveControlLink();
    // Every item's local point through the inverse matrix (the identity when singular).
    void OnBeginCtrlEdit();
    // Targets from exchange numbers; items that do not resolve are dropped.
    void IndexToPtr(esPtrExchanger* exchanger, esStyleSheet* sheet);

    // ------------------------------------------------ drawing
    // The state display of the controller's bindings, in device pixels: per binding its number
    // in a white box with the role's picture (or the role's arrows at the driven point) and a
    // leader to the driven point; then the controller's own arrows.
    void DrawCtrlState(esRender* render);
    // The cell of the role picture strip for the item's role; -1 for none.
    int GetImageIndex(const esCtrlItem* item) const;
    // The title and details of the item's role from the caller's numbered texts (empty past
    // their end).
    void MakeString(const zWstrArray* texts, const esCtrlItem* item, zwstr& title, zwstr& details) const;

    // ------------------------------------------------ overrides
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // A guide vertex follows the pointer; a handle moves once per cascade and drives the
    // bindings unless flag 8 is set outside a shape group.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Registers once per drag, notes every bound point and, for a handle, what the bindings move.
    void OnPreMovePoint(esGraphWorker* worker, int index) override;

    // ------------------------------------------------ virtual operations, in slot order
    // The handle at fraction t of its travel, the bindings driven; nothing for the plain one.
    virtual void SetEqTime(double t, esObjCheck* check);
    // The controller's mark on the canvas at its handle (vertex 0): a red cross, a plus for
    // the group move, of one-pixel lines on the device, up to 4 pixels each way.
    virtual void DrawExtra(esRender* render);
    // Drives every binding from the handle's present position: glued to it.
    virtual void MoveCtrlPoint(esObjCheck* check);
    // The controller's own arrows at its handle in the state display (dark red right, and dark
    // blue down for those that move both ways).
    virtual void DrawCtrlMe(esRender* render);

protected:
    // The code alone, no vertices.
    explicit esCtrlPoint(WORD code);
    // The first count vertices mapped into the owner's space as one group, the handles tagged.
    void AddVertices(esVertexList* list, int count);
    // The code with count vertices at pt.
    esCtrlPoint(WORD code, zPoint pt, int count);
    // The built path is vertex 0 alone.
    void Build(int) override;
    int DoSnap(esSnapManager* manager) override;

    // Moves the item's target to pt (owner space): a shape by the displacement since the drag
    // began, a vertex onto it. Nothing without a target.
    void MoveCtrlItem(esCtrlItem* item, zPoint pt, esObjCheck* check);
    // The guide of a controller of two or more built points, in one-pixel device lines: grey,
    // the active colour while the holder is the canvas's active shape, dashed for the stops.
    void DrawGuide(esRender* render, DWORD active);
    // The red mark at the handle (vertex 0).
    void DrawHandleMark(esRender* render);
    int IsActiveHolder(esRender* render) const;
    // The role picture in the 13-pixel square at (x, y) through the host; the picture index.
    int DrawControlImage(esRender* render, const esCtrlItem* item, int x, int y);
    // The move arrows of role at point (owner space): x motion dark red, y motion dark blue.
    void DrawCtrlItem(esRender* render, WORD role, zPoint point);
    // An arrow of a 4h shaft and an h by 2h head from p (4h further along with shift), turned by
    // angle (0 right, pi/2 down) through the controller's matrix, in the GDI colour.
    void DrawMoveState(esRender* render, double angle, zPoint p, DWORD colour, int shift);
    // At tip (owner space), size pixels: an arrowhead pointing along from -> tip when head is
    // nonzero, else a bar across the line; grey, red while the holder is active.
    void DrawArrow(esRender* render, zPoint from, zPoint tip, int size, int head);
    // An ancestor is a shape group (then the bindings are always driven).
    int InGroup() const;
    // Whether a handle move with these flags drives the bindings.
    int Drives(UINT flags) const { return !(flags & ES_KEY_CONTROL) || InGroup(); }
    // A vertex-space point in the owner's space; an owner point in vertex space, held inside
    // the controllers' coordinate range so that their sums never overflow.
    POINT ToOwner(POINT p) const;
    POINT ToLocal(POINT p) const;
    // v held inside the coordinate range; the rounded distance of two points, held too.
    static LONG Held(INT64 v);
    static LONG HeldDistance(POINT a, POINT b);
    // Coordinates of controllers stay inside +-2^28: a record beyond it is damaged.
    static const LONG kCoordLimit = 1L << 28;
    // The inverse of the matrix, or the identity; 0 when singular.
    int InverseMatrix(Gdiplus::Matrix& out) const;
    // The shape the item drives (the target, or the shape holding the target segment); null.
    static esShapeBase* DrivenShape(const esCtrlItem* item);
    // Undoable delete of one item.
    void DeleteItem(esCtrlItem* item);

    esCtrlList m_ctrlList;
    POINT m_ptDragStart = {0, 0};
};

// Declares a controller class of the given base with its code and vertex count at creation.
#define ES_DECLARE_CTRL(cls, base, code, count)                                                  \
    class cls : public base                                                                      \
    {                                                                                            \
    public:                                                                                      \
        cls() : base(code) {}                                                                    \
        explicit cls(zPoint pt) : base(code, pt, count) {}                                       \
        static const WCHAR classid_##cls[];                                                      \
        static const WCHAR* ID() { return classid_##cls; }                                       \
        int isOf(const WCHAR* name) const override;                                              \
        int isKindOf(const WCHAR* name) const override;                                          \
        const WCHAR* className() const override;                                                 \
                                                                                                 \
    protected:                                                                                   \
        cls(WORD c, zPoint pt, int n) : base(c, pt, n) {}                                        \
        explicit cls(WORD c) : base(c) {}                                                        \
    };
