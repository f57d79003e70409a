#pragma once
// Handles: the squares, circles, crosses and diamonds at the vertices and control points of the
// selected objects, and the guide lines between a Bézier anchor and its control points. Objects
// do not draw handles themselves: they report runs of handle points (esVertexInfo) into one list
// (esVertexList) through GetCtlPts / GetCtrInfo; the list then draws them in one pass, hit-tests
// them, finds a vertex's position by index, and turns the handles inside a rectangle into a
// vertex selection (esAcmeList).
//
// A run's points are in the coordinates of the list's transform at the time they were added
// (the list is a transform stack; a run is mapped at once unless the stack is at the identity).
// Each point may carry a 32-bit handle code (ES_HANDLE_...): the vertex index that a hit reports
// in bits 0-15, and how it is drawn above them. Drawing maps the points into device pixels with
// the painter's transform and draws with GDI (squares, crosses, diamonds) and GDI+ (circles) on
// the painter's device context, in call order.
#include <windows.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esmatrix.h"
#include "document/shapes/esvertexgroup.h"

namespace eg_gui
{
class GDC;
}
class esObject;
class esHitTest;
class esPainter;
class esSeg;
class esAcmeList;

// Mode bits of a list: what the objects are to deliver and how the list draws.
enum : DWORD
{
    // The control-edit view: objects deliver their full set of handles (a shape adds its
    // move handle), and the list draws only the runs that have an owner, in the control-edit
    // colours.
    ES_VERTEX_ALL_HANDLES = 0x10,
    // Every vertex, for a vertex selection and position lookups.
    ES_VERTEX_SELECT = 0x80,
};

// Flags of a run.
enum : WORD
{
    // Draw the first point as a free end.
    ES_VERTEX_FREE_START = 0x1,
    // Draw the last point as a free end.
    ES_VERTEX_FREE_END = 0x2,
    // The run belongs to the active shape.
    ES_VERTEX_ACTIVE = 0x8,
};

// Parts of a handle code.
enum : DWORD
{
    ES_HANDLE_INDEX = 0x0000FFFF,
    // Bits 16-19: the sub-colour of colour scheme 6.
    ES_HANDLE_SUBCOLOR_SHIFT = 16,
    // Bits 20-23: the colour scheme, 0-8.
    ES_HANDLE_SCHEME_SHIFT = 20,
    // Bits 24-25: added to the handle size.
    ES_HANDLE_SIZE_SHIFT = 24,
    // Bits 26-27: 0 square, 1 circle, 2 cross, 3 diamond.
    ES_HANDLE_SHAPE_SHIFT = 26,
    // Bits 28-31: 0xF hides the point (it can still be hit), 2 ticks it in the control-edit view.
    ES_HANDLE_MARK_SHIFT = 28,
    // Upper halves a hit reports as kinds of their own.
    ES_HANDLE_MOVE_SHAPE = 0x2541,
    ES_HANDLE_LIQUID = 0x5061,
};

// Hit kinds a handle reports.
enum : int
{
    ES_HIT_MOVE_SHAPE = 1,
    ES_HIT_HANDLE = 16,
    ES_HIT_LIQUID = 18,
};

class esVertexInfo
{
public:
    // Takes both arrays over (new[] blocks); without codes the handles are numbered by their
    // position. The owner is borrowed; a run without one is only drawn.
    esVertexInfo(POINT* pts, DWORD* styles, int count, esObject* owner);
    ~esVertexInfo();
    Z_NO_COPY(esVertexInfo);

    void SetFlags(WORD bits) { m_wFlags = (WORD)(m_wFlags | bits); }
    WORD GetFlags() const { return m_wFlags; }
    int GetCount() const { return m_nCount; }
    POINT* GetPoints() const { return m_pPts; }
    const DWORD* GetStyles() const { return m_pStyles; }
    // The handle code of point i, or i without codes.
    DWORD GetId(int i) const { return m_pStyles ? m_pStyles[i] : (DWORD)i; }
    esObject* GetOwner() const { return m_pOwner; }
    // The run added after this one (newer), and the one before it (older).
    esVertexInfo* GetNext() const { return m_pNewer; }
    esVertexInfo* GetPrev() const { return m_pOlder; }

    // Maps every point (integer results); nothing for a null matrix.
    void TransformPoints(const Gdiplus::Matrix* m);
    // The point whose code has index in bits 0-15 (without codes: the point at that position;
    // a negative index: the first point): 1, or 0 when there is none.
    int GetPoint(POINT* out, int index) const;

    // The run in the normal colours (by the codes' colour schemes, or dark squares with the
    // free ends silver) at handle size a, mapped by the stack's current transform.
    void DrawForNormal(eg_gui::GDC* gdc, esTransfromStack* stack, int a);
    // The run in the control-edit colours.
    void DrawForControlEdit(eg_gui::GDC* gdc, esTransfromStack* stack, int a);
    // One handle of half-size r: shape 0 a square, 1 a circle, 2 a cross, 3 a diamond. GDI
    // colours (0x00BBGGRR).
    static void DrawPoint(eg_gui::GDC* gdc, DWORD shape, POINT pt, DWORD border, DWORD fill, int r);

private:
    friend class esVertexList;
    POINT* m_pPts;
    DWORD* m_pStyles;
    int m_nCount;
    esObject* m_pOwner;
    WORD m_wFlags = 0;
    // The list's chain; the list owns the runs.
    esVertexInfo* m_pOlder = nullptr;
    esVertexInfo* m_pNewer = nullptr;
};

class esVertexList : public esTransfromStack
{
public:
    explicit esVertexList(DWORD mode) : m_dwMode(mode) {}
    // Frees both chains.
    ~esVertexList() override;
    Z_NO_COPY(esVertexList);

    // Takes the run over as the newest handle run: mapped by the current transform unless it is
    // the identity, and marked ES_VERTEX_ACTIVE while the active shape reports.
    void AddVertexInfo(esVertexInfo* info);
    // A guide line between the points, for the owner, mapped likewise; only drawn.
    void AddLineVertex(int x1, int y1, int x2, int y2, esObject* owner);
    // Frees both chains.
    void Clear();
    // Clear, and the transform stack back to the identity.
    void Reset();
    // Grows rect by every point of every handle run.
    void UnionBounds(zRect& rect) const;
    // From the newest run on, the first run of owner that has the index gives the point; (0, 0)
    // when none does.
    POINT FindPoint(esObject* owner, int index) const;
    // The same for a vertex index (never negative): 1 with the point, or 0 when none has it.
    int GetObjPoint(POINT* out, esObject* obj, int index) const;
    // From the oldest run on, the owned runs' points in order: at the first the test hits, it
    // records the hit (ES_HIT_MOVE_SHAPE or ES_HIT_LIQUID for those codes, with index 0;
    // otherwise ES_HIT_HANDLE with the vertex index) and the point as its return point: 1.
    int HitTest(esHitTest* test);
    // The guide lines through the painter's GDI+ graphics, then the handle runs from the newest
    // to the oldest (the first reported lie on top) at the painter's point size less one.
    void Draw(esPainter* painter);
    // The vertices of seg whose handles lie in rect (right and bottom edges outside) go into
    // the segment's group of acmes, selected: for a Bézier run only its anchors. The list is
    // emptied first and its mode becomes ES_VERTEX_SELECT. The number of vertices added.
    int SelectAcmes(esAcmeList* acmes, esSeg* seg, RECT* rect);
    // SelectAcmes in the square of 25 units either side of (x, y).
    int SelectAcmesNear(esAcmeList* acmes, esSeg* seg, int x, int y);

    // Non-zero when any of the bits is in the mode.
    int HasFlag(DWORD bits) const { return (m_dwMode & bits) ? 1 : 0; }
    DWORD GetMode() const { return m_dwMode; }
    // A group asks its members with a mode of its own, and puts the old one back.
    void SetMode(DWORD mode) { m_dwMode = mode; }
    // While set, added runs belong to the active shape.
    void SetActive(int active) { m_nActive = active; }
    // The oldest handle run (walk newer with GetNext) and the newest.
    esVertexInfo* GetHead() const { return m_pOldest; }
    esVertexInfo* GetTail() const { return m_pNewest; }
    // The oldest guide line.
    esVertexInfo* GetLineHead() const { return m_pLineOldest; }
    int GetGroupCount() const;

private:
    void DrawLines(esPainter* painter);
    static void Append(esVertexInfo* info, esVertexInfo*& oldest, esVertexInfo*& newest);
    static void FreeChain(esVertexInfo*& oldest, esVertexInfo*& newest);

    int m_nActive = 0;
    DWORD m_dwMode;
    // Owned, linked both ways.
    esVertexInfo* m_pNewest = nullptr;
    esVertexInfo* m_pOldest = nullptr;
    esVertexInfo* m_pLineNewest = nullptr;
    esVertexInfo* m_pLineOldest = nullptr;
};
