#pragma once
// The drag controllers: segments whose first vertices are handles that the user drags to drive a
// construction (a free point, a point on a track, a scale or a turn). A controller sits in a
// control shape (esShapeControl), which a canvas holds like any other shape.
//
// This share holds what the control shape relies on: the class of each controller code, made at
// a point with all its vertices there, the number of handles, the handles for the vertex editor
// and the mark the canvas draws. The bindings to what a controller drives, their storage and the
// drag come with the controller family. Until then the segment factory refuses the controller
// codes, so that a document holding one fails to load cleanly instead of losing its bindings on
// the next save.
#include <windows.h>
#include "document/segments/esseg.h"

class esRender;
class esVertexList;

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

    static const WCHAR classid_esCtrlPoint[];
    static const WCHAR* ID() { return classid_esCtrlPoint; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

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

    // The state display lists the controller's bindings; a controller holds none yet, so it
    // shows nothing.
    void DrawCtrlState(esRender* render);
    // The controller's mark on the canvas at its built point (vertex 0): a red cross, a plus for
    // the group move, of one-pixel lines on the device, up to 4 pixels each way.
    virtual void DrawExtra(esRender* render);

    // Housekeeping the canvas asks of every controller before shapes are deleted, grouped,
    // replaced or moved apart. Each acts on the controller's bindings to other shapes; a
    // controller holds none until the bindings come with the controller family, so each leaves
    // the controller as it is.
    void SetLinkUndo(WORD code) { (void)code; }
    void RemoveCtrlPoints(UINT reason) { (void)reason; }
    void RemoveCtrlPointWith(esObject* target) { (void)target; }
    void OffsetCtrolPoint(esSeg* from, esSeg* to, int count) { (void)from, (void)to, (void)count; }
    void RemoveControlLink() {}

protected:
    // The code alone, no vertices.
    explicit esCtrlPoint(WORD code);
    // The first count vertices mapped into the owner's space as one group, the handles tagged.
    void AddVertices(esVertexList* list, int count);
    // The code with count vertices at pt.
    esCtrlPoint(WORD code, zPoint pt, int count);
    // The built path is vertex 0 alone.
    void Build(int) override;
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

// The move handle a shape group keeps for itself, and a single marked point without a handle.
ES_DECLARE_CTRL(esCtrlGroupMove, esCtrlPoint, ES_CTRL_GROUP_MOVE, 1)
ES_DECLARE_CTRL(esSegLinkPoint, esCtrlGroupMove, ES_CTRL_LINK_POINT, 1)
// The free move handle, base of the box move, the track move and the dot controllers.
ES_DECLARE_CTRL(esCtrlXYAny, esCtrlPoint, ES_CTRL_XY_ANY, 1)
ES_DECLARE_CTRL(esCtrlXYMove, esCtrlXYAny, ES_CTRL_XY_MOVE, 1)
ES_DECLARE_CTRL(esCtrlDot, esCtrlXYAny, ES_CTRL_DOT, 3)
ES_DECLARE_CTRL(esCtrlGon, esCtrlDot, ES_CTRL_GON, 3)
ES_DECLARE_CTRL(esCtrlBezier, esCtrlDot, ES_CTRL_BEZIER, 3)
ES_DECLARE_CTRL(esCtrlScale, esCtrlPoint, ES_CTRL_SCALE, 2)
ES_DECLARE_CTRL(esCtrlRotate, esCtrlPoint, ES_CTRL_ROTATE, 1)
ES_DECLARE_CTRL(esCtrlScRot, esCtrlPoint, ES_CTRL_SCROT, 2)
ES_DECLARE_CTRL(esCtrlAnyRot, esCtrlPoint, ES_CTRL_ANY_ROT, 2)
#undef ES_DECLARE_CTRL

// The move along a straight track (0x7102 to 0x7104, the code names the track's end marks):
// the track start, the handle and the track end.
class esCtrlLineMove : public esCtrlXYAny
{
public:
    esCtrlLineMove() : esCtrlXYAny(ES_CTRL_LINE_MOVE_FIRST) {}
    // A code outside 0x7102 to 0x7104 makes the first of them.
    esCtrlLineMove(zPoint pt, WORD code);
    static const WCHAR classid_esCtrlLineMove[];
    static const WCHAR* ID() { return classid_esCtrlLineMove; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};
