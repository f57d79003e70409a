#pragma once
// The stored drawing of a decorated edge: shapes (one path with its outline and fill) and groups
// of shapes and groups, owned by the edge style. This share holds what the style's stored form
// needs: building, the records, deep copies, equality and bounds.
//
// Records (little-endian): a group is BYTE 1, WORD child count, the children; a shape is BYTE 2,
// WORD flags (the style's low 12 bits, 0x1000 with an outline colour, 0x2000 with a brush),
// DWORD outline colour (0x1000 only), WORD line width, the brush's record (0x2000 only), a
// 16-bit signed point count, the points as two 32-bit ints each and one type byte per point.
// Reading is outside input: groups nest at most kMaxDepth deep and every count is read element
// by element against the bytes left, so a damaged record raises the memory exception early.
#include <windows.h>
#include <functional>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class zArchive;
class esBrush;
class esRender;
class esStyleSheet;
class etGroup;
class etShape;
namespace Gdiplus
{
class Matrix;
}

// The groups' owned chains of graphics, linked through m_pNext: one appended at the tail, and
// every one deleted.
template <class T>
void etChainAppend(T*& head, T*& tail, T* item)
{
    if (!item) return;
    item->m_pNext = nullptr;
    if (tail)
        tail->m_pNext = item;
    else
        head = item;
    tail = item;
}
template <class T>
void etChainDelete(T*& head, T*& tail)
{
    while (head)
    {
        T* next = head->m_pNext;
        delete head;
        head = next;
    }
    tail = nullptr;
}

// box grown to hold (x, y); the first point (any still false) sets it.
inline void etGrow(zRect& box, bool& any, LONG x, LONG y)
{
    if (!any)
    {
        box.SetRect(x, y, x, y);
        any = true;
        return;
    }
    if (x < box.left) box.left = x;
    if (x > box.right) box.right = x;
    if (y < box.top) box.top = y;
    if (y > box.bottom) box.bottom = y;
}

// The bound of a shape's points; empty without points.
inline zRect etBoundOf(const std::vector<POINT>& points)
{
    zRect box;
    bool any = false;
    for (const POINT& p : points)
        etGrow(box, any, p.x, p.y);
    return box;
}

// The bound of a group's chain: each graphic's bound recalculated, those empty(graphic) calls
// shapes without points adding nothing.
template <class T, class Empty> zRect etChainBound(T* head, Empty empty)
{
    zRect box;
    bool any = false;
    for (T* g = head; g; g = g->m_pNext)
    {
        const zRect r = g->RecalcRect();
        if (empty(g)) continue;
        etGrow(box, any, r.left, r.top);
        etGrow(box, any, r.right, r.bottom);
    }
    return box;
}

class esColorScheme;
class etShape;

// One colour of a stored shape as the recolouring dialog lists it: index -1 the outline, any
// other the brush's colour of that index.
struct ESCOLORITEM
{
    etShape* pShape = nullptr;
    int nIndex = -1;
    int nExtra = -1;
    DWORD crColor = 0;
};

// A cut-in entry: the low 24 bits a signed x position, the high byte its kind.
typedef DWORD ES_CUTIN;
// The entry's position, sign-extended from bit 23.
inline int esCutinPos(ES_CUTIN entry)
{
    return (int)(entry << 8) >> 8;
}
// The interval of x among count sorted entries: k + 1 for the highest k whose position is left
// of x, 0 when none is.
int esCutinInterval(const ES_CUTIN* entries, int count, int x);

class etGraph
{
public:
    etGraph() = default;
    Z_NO_COPY(etGraph);
    virtual ~etGraph() = default;

    virtual etGroup* IsGroup() { return nullptr; }
    virtual etShape* IsShape() { return nullptr; }
    // The bounding box (a group keeps it).
    virtual zRect RecalcRect() = 0;
    virtual void Serialize(zArchive& ar, esStyleSheet* sheet) = 0;

    // Drawing, stretching and transforming the stored drawing.
    // Per-point intervals (shapes), the interval of the centre (groups).
    virtual void InitCutinInfo(const ES_CUTIN* entries, int count) = 0;
    virtual void EnumBrushs(const std::function<void(esBrush*)>& fn) = 0;
    virtual void Draw(esRender* render) = 0;
    // Every point; a laid-out brush's own transform gets the matrix appended.
    virtual void TransfrmGraphis(const Gdiplus::Matrix& matrix) = 0;
    // Laid-out brushes take their fill rectangles from the points.
    virtual void UpdateFillRect() = 0;
    // Recolouring: scheme references become the scheme's colours; whether any colour is a
    // scheme reference; the colours that are not 0, in drawing order.
    virtual void ToFixedColor(const esColorScheme* scheme) = 0;
    virtual int IsHasAutoColor() const = 0;
    virtual void LoadColorTo(std::vector<ESCOLORITEM>& items) = 0;

    etGraph* m_pNext = nullptr;
};

// Declares in a drawing element class every answer to etGraph (shapes and groups give them all).
#define ET_GRAPH_OVERRIDES                                                                                   \
    zRect RecalcRect() override;                                                                             \
    void Serialize(zArchive& ar, esStyleSheet* sheet) override;                                              \
    void InitCutinInfo(const ES_CUTIN* entries, int count) override;                                         \
    void EnumBrushs(const std::function<void(esBrush*)>& fn) override;                                       \
    void Draw(esRender* render) override;                                                                    \
    void TransfrmGraphis(const Gdiplus::Matrix& matrix) override;                                            \
    void UpdateFillRect() override;                                                                          \
    void ToFixedColor(const esColorScheme* scheme) override;                                                 \
    int IsHasAutoColor() const override;                                                                     \
    void LoadColorTo(std::vector<ESCOLORITEM>& items) override

class etShape : public etGraph
{
public:
    etShape() = default;
    ~etShape() override;

    etShape* IsShape() override { return this; }
    // All points, control points included; empty without points.
    ET_GRAPH_OVERRIDES;
    // Index -1 the outline colour, any other the brush's colour of that index.
    void UpdateColor(int index, DWORD colour);
    // The number of points right of x (of a Bezier only its first control point), or -1 when
    // a vertical cut at x crosses a segment that is not horizontal or the shape has under 2
    // points.
    int GetCutinInfo(int x) const;
    // The interval of each point after InitCutinInfo; empty before.
    const std::vector<BYTE>& GetCutinArray() const { return m_cutin; }
    // Draws the path of points (types and count the shape's) with the shape's fill and outline.
    void DrawWith(esRender* render, const POINT* points, esBrush* brush) const;

    // Appends the points and their types; with skipFirst the first of each is left out (a
    // segment continuing the previous one).
    void AddPoints(const POINT* points, const BYTE* types, int count, int skipFirst);
    // Sets (close) or clears bit 0x80 of the last point's type.
    void EndGeometry(int close);
    // Outline colour (0: none), style word and width; the brush is taken over (null: no fill).
    void SetAttribut(DWORD lineColour, WORD style, WORD width, esBrush* brush);
    // (style >> 4) & 0x7F when bit 0x800 is set, else 100.
    int GetBrushBright() const;
    // A deep copy (points, types, colour, style, width, brush).
    etShape* Clone() const;
    int IsEqual(const etShape* other) const;

    int GetCount() const { return (int)m_points.size(); }
    const POINT* GetPoints() const { return m_points.data(); }
    const BYTE* GetTypes() const { return m_types.data(); }
    esBrush* GetBrush() const { return m_pBrush; }
    // A copy of the fill for a working copy; null without one.
    esBrush* CloneFill() const;

    DWORD m_crLine = 0;
    WORD m_wStyle = 0;
    WORD m_wLineWidth = 0;

private:
    std::vector<POINT> m_points;
    std::vector<BYTE> m_types;
    // Filled by InitCutinInfo; neither stored nor copied.
    std::vector<BYTE> m_cutin;
    // Owned; null for no fill.
    esBrush* m_pBrush = nullptr;
};

class etGroup : public etGraph
{
public:
    etGroup() = default;
    ~etGroup() override;

    etGroup* IsGroup() override { return this; }
    // The union of the children's boxes, kept as GetRect.
    ET_GRAPH_OVERRIDES;
    int GetCutinIndex() const { return m_nCutinIndex; }

    // Takes the child over and adds it at the tail.
    void Append(etGraph* child);
    void ClearGraphics();
    int IsEmpty() const { return m_pHead == nullptr; }
    const zRect& GetRect() const { return m_rcBound; }
    etGraph* GetHead() const { return m_pHead; }
    // Appends deep copies of the children to target.
    void CopyGraphicsTo(etGroup* target) const;
    // The children pairwise of the same kind and equal, the lists ending together.
    int IsEqual(const etGroup* other) const;

    // Deeper nesting in a stored record is damage.
    static const int kMaxDepth = 64;

protected:
    // The children's records after the group's own kind byte.
    void SerializeChildren(zArchive& ar, esStyleSheet* sheet, int depth);

    zRect m_rcBound;
    // The interval of the centre; not stored.
    int m_nCutinIndex = 0;

private:
    etGraph* m_pHead = nullptr;
    etGraph* m_pTail = nullptr;
};
