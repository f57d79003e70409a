#pragma once
// Snap targets: the small geometric objects that the snap manager pulls the pointer onto while a
// user draws or drags. A point target (esSnapPoint) is a key point and also the marker drawn for
// it; line targets (esSnapLine and its hit, reference and side lines) and the curve targets that
// derive from them (esSnapBezier3, esSnapCircel) give perpendicular feet, points on the line and
// crossings with other targets, which they report to the manager.
//
// Targets form chains through `next`. The owner of a chain (the manager) frees its targets one by
// one; a target never frees its `next`, so copying a point target, which shares the chain behind
// it, frees nothing. All coordinates are the manager's world units (logical units of the canvas).
#include <windows.h>
#include <gdiplus.h>
#include "base/zarray.h"
#include "base/znocopy.h"

class esObject;
class esSnapManager;
class zPoint;
namespace eg_graphics
{
class egGraphics;
}

// Kinds of target, as type() answers them.
enum : WORD
{
    ES_SNAP_KIND_POINT = 1,
    ES_SNAP_KIND_LINE = 16,
    ES_SNAP_KIND_BEZIER = 32,
    ES_SNAP_KIND_CIRCLE = 64,
    ES_SNAP_KIND_HXLINE = 128,
    ES_SNAP_KIND_REFLINE = 256,
    ES_SNAP_KIND_SIDELINE = 512,
};

class esSnapObj
{
public:
    // Kind 0, the code, no next.
    explicit esSnapObj(DWORD code);
    // Copies kind, code and next as they are: the copy shares the chain behind it.
    esSnapObj(const esSnapObj&) = default;
    esSnapObj& operator=(const esSnapObj&) = default;
    virtual ~esSnapObj() = default;

    // Draws the target as snap feedback.
    virtual void OnDraw(eg_graphics::egGraphics* g) = 0;
    // Same kind and same geometry.
    virtual int IsEqual(esSnapObj* other) const = 0;
    // The point of the target that belongs to pt (a point: itself; a line: the perpendicular foot).
    virtual int GetContactPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m) const = 0;
    // The code when the target is that very point, else 0.
    virtual DWORD IsEqualPoint(const Gdiplus::PointF&) const { return 0; }
    // A new target (the caller owns it), transformed by m when m is given.
    virtual esSnapObj* Clone(Gdiplus::Matrix* m) const = 0;
    // Appends the loci at distance d (out takes them over); 1 when it did.
    virtual int GetWidenGraphs(zTypedPtrArray<esSnapObj>& out, float d) = 0;

    WORD type() const { return kind; }
    int Is(WORD k) const { return kind == k; }
    int Is(WORD k1, WORD k2) const { return kind == k1 || kind == k2; }
    // The targets that lie on a drawn line or curve.
    int IsObj() const
    {
        return kind == ES_SNAP_KIND_LINE || kind == ES_SNAP_KIND_BEZIER || kind == ES_SNAP_KIND_CIRCLE;
    }

    // Merges p into the chain from this target: the first target of p's kind equal to p takes
    // p's code and p is destroyed; otherwise p is linked at the end. The chain takes p over.
    void AddItem(esSnapObj* p);
    // Moves the first point target that accepts the code; when none does (code 0), appends a new
    // point target.
    void SetSnapPoint(Gdiplus::PointF pt, DWORD code);
    // Draws the chain tail first, so that this target ends on top.
    void Darw(eg_graphics::egGraphics* g);

    WORD kind = 0;
    DWORD code;
    // Not owned: the chain's owner frees each target.
    esSnapObj* next = nullptr;
};

class esSnapPoint : public esSnapObj
{
public:
    // Code 4 when code is 0.
    esSnapPoint(Gdiplus::PointF pt, DWORD code);
    esSnapPoint(const esSnapPoint&) = default;
    esSnapPoint& operator=(const esSnapPoint&) = default;

    // 0 and no change for code 0; else stores both.
    int SetPoint(Gdiplus::PointF pt, DWORD code);

    // Draws the marker of the code in device pixels (nothing for code 1).
    void OnDraw(eg_graphics::egGraphics* g) override;
    int IsEqual(esSnapObj* other) const override;
    // The point itself, whatever pt and m are.
    int GetContactPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m) const override;
    DWORD IsEqualPoint(const Gdiplus::PointF& p) const override;
    // Code 4: the clone is a plain point whatever this one marks.
    esSnapObj* Clone(Gdiplus::Matrix* m) const override;
    // One full circle of radius d about the point.
    int GetWidenGraphs(zTypedPtrArray<esSnapObj>& out, float d) override;

    // The snap cursor in the device context's current pen: four strokes of length a about p that
    // leave a gap round the centre, and the centre pixel in black.
    static void DrawDefaultCursor(HDC dc, zPoint p, int a);

    Gdiplus::PointF point;

private:
    void DrawRoundMark(eg_graphics::egGraphics* g, int x, int y, int r, DWORD outline, float width,
                       DWORD fill);
    void DrawCrossMark(eg_graphics::egGraphics* g, int x, int y, int s, int w, DWORD colour, int thin);
};

// Declares in a curve target (a kind of esSnapLine) what each target answers for itself: its
// drawing, comparison, contact point, clone, loci at a distance, nearest point on it, and the
// crossings it reports.
#define ES_SNAP_CURVE_OVERRIDES                                                                              \
    void OnDraw(eg_graphics::egGraphics* g) override;                                                        \
    int IsEqual(esSnapObj* other) const override;                                                            \
    int GetContactPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m) const override;        \
    esSnapObj* Clone(Gdiplus::Matrix* m) const override;                                                     \
    int GetWidenGraphs(zTypedPtrArray<esSnapObj>& out, float d) override;                                    \
    int GetOnLinePoint(Gdiplus::PointF& pt) override;                                                        \
    void SnapIntersection(esSnapObj* other, esSnapManager* mgr) override;                                    \
    void SnapOnLine(esSnapLine* line, esSnapManager* mgr) override

class esSnapLine : public esSnapObj
{
public:
    // No points, kind 0: the base of the curve targets.
    explicit esSnapLine(DWORD code);
    // Kind 16, code 0x1000; the points transformed by m when it is given and not the identity.
    esSnapLine(const POINT pts[2], Gdiplus::Matrix* m);
    esSnapLine(Gdiplus::PointF p0, Gdiplus::PointF p1, Gdiplus::Matrix* m);
    // Owns its points: a line is cloned, never copied.
    Z_NO_COPY(esSnapLine);
    ~esSnapLine() override;

    void OnDraw(eg_graphics::egGraphics* g) override;
    // Same kind, end points equal within 1e-5 in either order.
    int IsEqual(esSnapObj* other) const override;
    // The foot on the whole line (GetLineFoot).
    int GetContactPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m) const override;
    // A plain line (kind 16) whatever this one is.
    esSnapObj* Clone(Gdiplus::Matrix* m) const override;
    // The two parallels at distance d, the left one first; nothing for a line of length 0.
    int GetWidenGraphs(zTypedPtrArray<esSnapObj>& out, float d) override;
    // Moves pt onto its foot when the foot lies on the segment; 1 then.
    virtual int GetOnLinePoint(Gdiplus::PointF& pt);
    // Reports the crossings with other to the manager (flag 32); a curve does the work for a line.
    virtual void SnapIntersection(esSnapObj* other, esSnapManager* mgr);
    // Reports the crossing with an alignment or grid line (flag 512).
    virtual void SnapOnLine(esSnapLine* line, esSnapManager* mgr);

    // 1 when p, taken to lie on the line, lies between the ends (tested along the longer axis).
    int IsInSegment(Gdiplus::PointF p) const;

    // Constructions on a picked line; m maps the space of the segment being built to the world.
    // The line a·x + b·y + c = 0 (not normalised), pulled back through m when given.
    void GetEquation(double& a, double& b, double& c, Gdiplus::Matrix* m) const;
    // The pointer moved onto the parallel through anchor; 0 (pointer kept) within 10 of anchor.
    int GetPingPoint(Gdiplus::PointF anchor, Gdiplus::PointF& pointer, Gdiplus::Matrix* m) const;
    // The parallel segment at distance d on the side of the incoming start.
    int GetPingLine(double d, Gdiplus::PointF& start, Gdiplus::PointF& end, Gdiplus::Matrix* m) const;
    // The fillet of radius r between this line and other on the side of pt: its centre (in the
    // pulled-back space) and its angles. 0 for parallel lines or feet off the segments.
    int GetArcRound(esSnapLine* other, double r, Gdiplus::PointF pt, Gdiplus::PointF& center, float& a1, float& a2,
                    Gdiplus::Matrix* m) const;
    // A guide from a foot beyond the segment to its far end, drawn with the snap feedback.
    void AddExtendLine(esSnapManager* mgr, Gdiplus::PointF foot) const;

    // Start and end (owned); null on the curve targets.
    Gdiplus::PointF* pts = nullptr;

protected:
    // Feedback of a line or curve: the path (in the current world transform) drawn in device
    // pixels, a wide white halo under an orange stroke.
    static void DrawFeedbackPath(eg_graphics::egGraphics* g, Gdiplus::GraphicsPath* path);
    // The crossing of two segments reported with the flag.
    void ReportCrossing(const esSnapLine* line, esSnapManager* mgr, int flag) const;
};

class esSnapHxLine : public esSnapLine
{
public:
    esSnapHxLine(esObject* object, Gdiplus::PointF p0, Gdiplus::PointF p1, Gdiplus::Matrix* m);

    // The object whose line this is; not owned.
    esObject* object;
};

class esSnapRefLine : public esSnapLine
{
public:
    esSnapRefLine(LONG x0, LONG y0, LONG x1, LONG y1, LONG value);
    // Value 0: the manager's temporary grid lines.
    esSnapRefLine(Gdiplus::PointF p0, Gdiplus::PointF p1);

    LONG value;
};

class esSnapSideLine : public esSnapRefLine
{
public:
    esSnapSideLine(LONG x0, LONG y0, LONG x1, LONG y1, LONG value);
};

// The line targets' contact point: the foot of pt on the whole line p0-p1 (the points mapped by
// the inverse of m first, the foot mapped back). 0 when m cannot be inverted, when the ends
// coincide (no line), or when pt lies within 10 units of the line already.
int GetLineFoot(Gdiplus::PointF p0, Gdiplus::PointF p1, Gdiplus::PointF pt, Gdiplus::PointF* out,
                Gdiplus::Matrix* m);

// The coincidence test of the whole kernel: two positions are one point when their squared
// distance is below 20 units.
int IsNearPoint(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
int IsNearPoint(const POINT& a, const POINT& b);
