#pragma once
// Outlines as figures of integer points with GDI+ point types (0 start, 1 line, 3 Bezier; 0x80
// marks a closing point). esGeometry is one figure; esMoldPath chains figures into a composite
// path that becomes a cached facade path or the play-mode scene's path geometries. Keeping
// figures apart lets each carry its own open or closed state.
#include <windows.h>
#include <gdiplus.h>
#include "base/zarray.h"
#include "base/znocopy.h"

namespace eg_graphics
{
class egPath;
}
class elfPage;
class elfSubject;
class elfPathGeometry;
class esRender;
namespace eg_graphics
{
class egPen;
}

class esGeometry
{
public:
    enum
    {
        kOpen = 0,        // still taking points
        kEndedOpen = 1,   // ended open
        kEndedClosed = 2, // ended closed
    };

    esGeometry() : esGeometry(20) {}
    explicit esGeometry(unsigned capacity);
    // Copies the state, both arrays and the next link.
    esGeometry(const esGeometry& other) = default;
    esGeometry& operator=(const esGeometry& other) = default;

    void AddLine(LONG x1, LONG y1, LONG x2, LONG y2);
    void AddLine(const POINT& a, const POINT& b);
    // The first point starts an empty figure and is skipped otherwise.
    void AddLines(POINT* points, int n);
    void AddBezier(POINT p0, POINT p1, POINT p2, const POINT& p3);
    void AddBeziers(POINT* points, int n);
    // Points with their own types; a figure with points continues from its last one, so the
    // first given point is skipped.
    void AddTypedPoints(POINT* points, BYTE* types, int n);
    // A closed figure stays closed.
    void EndGeometry(int close);
    int IsEnd() const { return m_nState != kOpen; }
    int IsOpend() const { return m_nState == kEndedOpen; }
    int IsClosed() const { return m_nState == kEndedClosed; }

    POINT* GetPathPoints() const { return m_points.GetPointer(0); }
    BYTE* GetPointTypes() const { return m_types.GetPointer(0); }
    int GetCount() const { return (int)m_points.GetCount(); }
    // 0 with fewer than two points or no extent at all; else the box and 1.
    int GetBounds(RECT* rc) const;
    // Maps the points with integer rounding.
    void Transform(Gdiplus::Matrix* matrix);
    // Hands the points to the geometry as one figure.
    void LoadTo(elfPathGeometry* geometry, int closed);
    // Stroked or loaded through a scriber (pen width truncated), closed as the figure is.
    void Draw(esRender* render, eg_graphics::egPen* pen, WORD startCap, WORD endCap, int option);
    void Load(elfPathGeometry* geometry, int width, WORD startCap, WORD endCap, int option);

    esGeometry* m_pNext; // the next figure of a composite path; not owned here

private:
    void Put(const POINT& p, BYTE type);
    // The first point starts an empty figure; the others get type.
    void AddRun(POINT* points, int n, BYTE type);

    int m_nState;
    zArray<POINT> m_points;
    zArray<BYTE> m_types;
};

// Owns its figures; the copy shares the chain (the copy and assignment of the original are
// field copies), so only one of them may be reset or destroyed with figures.
class esMoldPath
{
public:
    esMoldPath();
    Z_NO_COPY(esMoldPath);
    ~esMoldPath();

    // A figure of two or more points becomes the head; a smaller one is deleted.
    void Add(esGeometry* figure);
    // Splits typed points into figures; with continueLast the first run may extend the head.
    void AddPoints(POINT* points, BYTE* types, int n, int continueLast);
    void EndGeometry(int close);
    void CloseAllFigures();
    // The rule the drawing path fills by (winding or alternate, the even-odd rule).
    void SetFillMode(Gdiplus::FillMode mode);
    void SetModifyFlags() { m_nCache = 2; }
    void Transform(Gdiplus::Matrix* matrix);
    int GetBounds(RECT* rc) const;
    // The facade path of all figures (newest first), built when needed; owned here.
    eg_graphics::egPath* GetPath();
    // Deletes the figures; the cached path stays until SetModifyFlags.
    void Reset();
    esGeometry* GetHead() const { return m_pHead; }
    int GetFigureCount() const;
    // A new scene geometry (caller owns) holding every figure.
    elfPathGeometry* MakeGeometry(int closed, BYTE mode);
    // Observe mode strokes the whole path; otherwise each figure (newest first) by its scriber.
    void Draw(esRender* render, eg_graphics::egPen* pen, WORD startCap, WORD endCap);
    // Into the subject: the whole path and/or per-figure strokes, as the mode's parts and the
    // caps decide; nothing without figures or with mode 0.
    void Load(elfPage* page, elfSubject* subject, BYTE mode, int width, WORD startCap, WORD endCap);

private:
    eg_graphics::egPath* m_pPath;
    esGeometry* m_pHead;
    int m_nCache; // 0 never built, 1 valid, 2 to rebuild
    int m_bFillModeSet;
    int m_nFillMode; // 1 winding, 0 alternate
    int m_bRuleGiven = 0; // SetFillMode chose the rule
};
