#pragma once
// Handwritten ink in the slideshow: a script is one piece of ink or one hand-drawn shape (points
// in page units, a kind, flags, width and colour), and the one shared stroke (esStroke) shows
// the piece being written live on top of the page until the page's rendered ink holds it.
//
// Kinds: 0 empty, 2 eraser area, 3 pen down, 4 pen or highlighter outline, 5 placed vertices,
// 6 to 14 shapes being edited, 15 to 21 finished shapes (a dot, line, arrow, circle, polygon,
// rounded rectangle, ellipse). The hit test is defined with the ink input (document/ink).
#include <windows.h>

#include <atomic>
#include <functional>
#include <vector>

#include "base/zlock.h"
#include "base/znocopy.h"

class D2DMatrix;
class D2DRenderTarget;
class elfScript;
struct ID2D1Geometry;

// The ink unit (page units per handle step), set when the ink input binds to a page.
extern int g_nInkUnit;
void epSetInkUnit(int unit);
// The radius within which a pen lands on a handle: six ink units.
int epGetInkHitRadius();

class esScript
{
public:
    // The flag 0x20 (Bezier chain) needs 3k + 1 points, at least 4; it is dropped otherwise.
    esScript(BYTE flags = 0, const POINT* points = nullptr, UINT count = 0);
    Z_NO_COPY(esScript);
    virtual ~esScript() = default;

    void Lock() { m_lock.Enter(); }
    void Unlock() { m_lock.Leave(); }

    // Always stores the kind; with points given (or held) also the flags and the new points.
    // Kinds below 5 have no handles. Pending while the kind is not 0.
    void SetPoints(BYTE flags, const POINT* points, UINT count, int kind);
    void Clear() { SetPoints(0, nullptr, 0, 0); }
    // At most 4 handles with their 4-bit codes; kind 5 with handles, else 0.
    void SetHandles(const POINT* points, UINT n, DWORD codes);
    // Takes the outline as it is (kind 4, pending).
    void SetScrawl(BYTE flags, std::vector<POINT>&& points);
    void AddFlags(BYTE bits) { m_byFlags |= bits; }
    void SetColor(DWORD argb) { m_dwColor = argb; }
    void SetWidth(UINT width) { m_nWidth = width; }
    // Moves the content into target and empties this script: whether either held points.
    int MoveTo(esScript* target);
    // Points, handles and width through the matrix (the width truncated).
    void Transform(const D2DMatrix& m);
    // 1 when p lies within tolerance of the drawn line of a shape being edited (kinds 6 to 13);
    // an arrow only along its shaft.
    int HitTest(POINT p, int tolerance) const;
    // The finished script as scene elements, each handed to take, which owns it.
    void LoadElements(const std::function<void(elfScript*)>& take) const;

    int GetKind() const { return m_nKind; }
    BYTE GetFlags() const { return m_byFlags; }
    DWORD GetColor() const { return m_dwColor; }
    UINT GetWidth() const { return m_nWidth; }
    UINT GetCount() const { return (UINT)m_points.size(); }
    const POINT* GetPoints() const { return m_points.empty() ? nullptr : m_points.data(); }
    int IsPending() const { return m_bPending; }
    UINT GetHandleCount() const { return m_nHandles; }
    const POINT* GetHandles() const { return m_handles; }
    DWORD GetHandleCodes() const { return m_dwHandleCodes; }
    int IsEmpty() const { return m_points.empty() && m_nHandles == 0 ? 1 : 0; }
    int IsBezier() const { return m_byFlags & 0x20 ? 1 : 0; }
    int IsDashed() const { return m_byFlags & 0x40 ? 1 : 0; }
    int IsClosed() const { return m_byFlags & 0x80 ? 1 : 0; }
    int IsHighlighter() const { return m_byFlags & 0x10 ? 1 : 0; }
    // Marker (highlighter) ink, and its opposite.
    int IsMark() const { return m_byFlags & 0x10 ? 1 : 0; }
    int IsMarkClear() const { return m_byFlags & 0x10 ? 0 : 1; }

protected:
    // The points as a path in the target's factory (lines, or a Bezier chain), closed when the
    // script is; null when there are no points or the path cannot be made. One reference.
    ID2D1Geometry* BuildGeometry(D2DRenderTarget* target) const;
    void FillOutline(D2DRenderTarget* target) const;
    void DrawOutline(D2DRenderTarget* target) const;
    // The shaft stroked, the notched head (points 1 to 5) filled.
    void DrawArrow(D2DRenderTarget* target) const;

    int m_nKind = 0;
    BYTE m_byFlags = 0;
    std::vector<POINT> m_points;
    DWORD m_dwHandleCodes = 0;
    UINT m_nWidth = 100;
    DWORD m_dwColor = 0xFF000000;
    int m_bPending = 0;
    UINT m_nHandles = 0;
    POINT m_handles[4]{};
    zSection m_lock;
};

class esStroke : public esScript
{
public:
    esStroke() = default;
    // The one shared stroke of the library. The tabula argument names whose ink asks; the
    // stroke is the same for all.
    static esStroke* GetShared(const void* tabula = nullptr);

    // Empties the stroke and starts a new revision; flags, colour, width and pending stay.
    void Reset();
    DWORD GetRevision() const { return m_dwRevision; }
    // 1 when the index changed.
    int SetActiveVertex(int index);
    int GetActiveVertex() const { return m_nActiveVertex; }

    // A stroke already drawn into the page's ink (its revision is the drawn mark) is reset and
    // answers 0; so does an empty one, or one another thread is busy with.
    // Writing: a drawing stroke (kind 4 and above).
    int IsWriting();
    int IsDrawable() { return IsWriting(); }
    // An eraser area (kind 2) of more than 4 points.
    int IsErasing();

    // The stroke in progress under its own lock (nothing while another thread holds it): a pen
    // or highlighter stroke (kind 4) is filled, shapes (6 to 13) are outlined with their
    // handles, kind 14 outlined only. The guide lines of the handles span `guides`.
    void DrawStroke(D2DRenderTarget* target, const RECT* guides, float scale);
    void DrawHandles(D2DRenderTarget* target, const RECT* guides) const;
    // The eraser preview: while erasing, everything `inner` draws is masked to the target's
    // visible area minus the eraser's figures; with `outline`, the figures are outlined in
    // 0x7FCCCCCC. Nothing when the area does not build.
    void DrawEraser(std::function<void()> inner, D2DRenderTarget* target, int outline);
    // The target's visible area (in page units, through the inverse of its transform) and the
    // eraser figures as one path of alternate fill; null when the figure list is malformed.
    ID2D1Geometry* BuildEraseGeometry(D2DRenderTarget* target) const;

    // The revision the page's ink last took in, and the revision the renderer has drawn: the
    // input thread and the render thread both write them.
    static std::atomic<DWORD> m_dwPendingRevision;
    static std::atomic<DWORD> m_dwDrawnRevision;

private:
    int IsStale();
    int m_nActiveVertex = -1;
    DWORD m_dwRevision = 0;
};
