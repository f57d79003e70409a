#pragma once
// An outline piece of the curve kernel: one straight line (wqLine), cubic Bézier or circular or
// elliptic arc, mapped onto the parameter t in [0, 1] (0 the start point, 1 the end point).
// Piece lists make them from the segments of a path and group them into figures; the pieces
// carry the intersection points found on them in parameter order (wqPtt), which cut them into
// the edges that the Boolean operations classify and walk.
//
// m_flags: the kind in the low four bits (1 line, 2 Bézier, 4 circle or arc); 0x100 first piece
// of a figure, 0x200 last piece, 0x400 the figure is closed (on its first and last piece).
//
// A piece's points belong to the pool of its list, not to the piece; once its list has ended the
// figure a piece has a point at 0 and one at 1.
#include <windows.h>
#include <gdiplus.h>
#include <cmath>
#include <memory>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class esGraphObject;
class esSeg;
class wqLbcList;
class wqPoint;
class wqPtt;
class wqScanList;

enum : WORD
{
    WQ_KIND_LINE = 1,
    WQ_KIND_BEZIER = 2,
    WQ_KIND_CIRCLE = 4,
    WQ_KIND_MASK = 0x000F,
    WQ_FIGURE_FIRST = 0x100,
    WQ_FIGURE_LAST = 0x200,
    WQ_FIGURE_CLOSED = 0x400,
};

class wqLBC
{
public:
    explicit wqLBC(esGraphObject* owner) : m_pOwner(owner) {}
    // Frees the scan lists and the points no pool took.
    virtual ~wqLBC();
    Z_NO_COPY(wqLBC);

    // The points describing the sub-piece from `from` to its next point; their count.
    virtual int GetSubPoints(const wqPtt* from, Gdiplus::PointF* out) const = 0;
    // Records every crossing with other (AddCrossing).
    virtual void Intersect(wqLBC* other) = 0;
    // Records a crossing for each end of this piece that lies on other.
    virtual void TouchEnds(wqLBC* other) = 0;
    // Offers the scan list the parameters where the piece crosses the probe's row.
    virtual void AddScanCrossings(wqScanList* scan) = 0;
    // 1 when the sub-pieces from mine and from theirs are the same curve, either way round.
    virtual int IsSameEdge(const wqPtt* mine, const wqPtt* theirs) const = 0;
    virtual int IsValid();
    // 1 when the direction at t is nearer horizontal than vertical.
    virtual int IsFlatAt(double t) const = 0;
    // Adds the piece's crossings of the ray from probe (towards smaller x when horizontal, else
    // smaller y) to the two counters; start is the previous piece's rounded end, taken as this
    // piece's start; outEnd receives this piece's rounded end.
    virtual void CountCrossings(POINT* outEnd, const wqPtt* probeOwner, const POINT* probe, const POINT* start,
                                int* countA, int* countB, int horizontal) = 0;
    // A new segment for the part between t1 and t2 (positions p1, p2), owned by the caller; null
    // when it would be empty.
    virtual esSeg* CreateSeg(double t1, double t2, Gdiplus::PointF p1, Gdiplus::PointF p2, int reversed) = 0;
    // The position at t; within 1e-5 of an end, that end exactly.
    virtual void GetPoint(Gdiplus::PointF* out, double t) const = 0;
    // A point at radius from (cx, cy) on the part running from tFrom towards tToward.
    virtual void GetPointAtRadius(Gdiplus::PointF* out, double cx, double cy, double radius, double tFrom,
                                  double tToward) const = 0;
    // The nearest point of the piece (position and parameter into out); the squared distance.
    virtual double GetNearest(float x, float y, wqPoint* out) const = 0;
    // Makes this start and the previous piece's end one point; which moves depends on the kinds.
    virtual void JoinTo(wqLBC* prev) = 0;
    // Recomputes the box and the derived data after the defining points changed.
    virtual void Recalc() = 0;

    WORD GetKind() const { return (WORD)(m_flags & WQ_KIND_MASK); }
    // 1 for a straight piece that holds nothing to free (no scan lists, no points of its own):
    // its destructor would do nothing, and a list frees its blocks without calling it.
    int HoldsNothing() const { return GetKind() == WQ_KIND_LINE && !m_pScan && !m_pScanCache && !m_ownPtts; }
    wqLBC* SetList(wqLbcList* list)
    {
        m_pList = list;
        return this;
    }
    wqLBC* SetFigure(short figure)
    {
        m_figure = figure;
        return this;
    }
    // The rounded position of the last point.
    void GetEndPoint(POINT* out) const;
    // 0 when the boxes are more than 5 apart in x or in y.
    int BoxesTouch(const wqLBC* other) const;
    // 0 when p, rounded, lies more than 5 outside the box.
    int IsNearBox(Gdiplus::PointF p) const;
    int IsNearPiece(Gdiplus::PointF p, wqPoint* out) const;
    // 1 when a crossing at the end of `ending` and the start of `starting` would only find
    // their end points, already ringed (the joint of two pieces of a figure, met by every
    // touching pair): the end point is the one InsertPoint matches at 1 when no other point lies
    // beyond 0.8 (below 0.9 none matches 1), and the start point the one it matches at 0.
    static int IsRingedJoint(const wqLBC* ending, const wqLBC* starting);
    // Inserts p into this piece and into other and rings the two points; 1.
    int AddCrossing(wqLBC* other, Gdiplus::PointF p, double tThis, double tOther);
    // The point at (p, t): an existing one that matches, else a new one linked in order and
    // registered with the list's pool.
    wqPtt* InsertPoint(Gdiplus::PointF p, double t);
    // With a list: points at 0 and at 1.
    void AddEndPoints();
    // The same with the ends at 0 and 1 (p, q) and their rounded positions given.
    void AddEndPointsAt(Gdiplus::PointF p, POINT rp, Gdiplus::PointF q, POINT rq);
    // This piece ends a closed figure that first starts; returns first.
    wqLBC* MarkClosed(wqLBC* first);
    static int IsFlatAtEdge(const wqPtt* p, double t);
    // Records a crossing for each of the two ends (t 0 and 1) that lies on other, with the
    // parameter GetNearest gives there.
    void TouchEndsAt(wqLBC* other, const Gdiplus::PointF* ends);
    // The straight stretch s-e against the probe's ray: CountRow when horizontal, else
    // CountColumn.
    static void CountChord(const POINT* probe, const POINT& s, const POINT& e, int* countA, int* countB,
                           int horizontal);
    // GetPoint's rule: within 1e-5 of 0 or of 1 the end given, else interior(t).
    template <class Fn>
    static Gdiplus::PointF EndOrInterior(double t, Gdiplus::PointF first, Gdiplus::PointF last, Fn interior)
    {
        if (std::fabs(t) < 1e-5) return first;
        if (std::fabs(t - 1) < 1e-5) return last;
        return interior(t);
    }
    // Parameters below 0 or within 1e-5 of 0 become 0, above 1 or within 1e-5 of 1 become 1.
    static double SnapParam(double t)
    {
        // Covers below 0 and above 1 as well.
        if (t < 1e-5) return 0;
        if (t > 1 - 1e-5) return 1;
        return t;
    }

    // Scanline crossings: the last point before t whose forward edge has no walk state.
    wqPtt* FindEdgeAt(double t) const;
    // The piece's crossings of the probe's row left of it (cached for the last probe); null when
    // there are none.
    wqScanList* GetScanList(POINT probe);
    // The same, kept as the piece's region-probe list and pushed onto the collection; the list of
    // an earlier probe is dropped first, so a collection lasts until its pieces' next probe.
    void AttachScanList(POINT probe, wqScanList** collection);
    void CountEdgeScan(POINT* counter, const wqPtt* p1, const wqPtt* p2) const;

    // The small members first, side by side: a long outline holds tens of thousands of pieces,
    // and every pass reads them.
    WORD m_flags = 0;
    short m_serial = 0;
    short m_figure = 0;
    // Made in the blocks of its list, which destroys it there instead of deleting it.
    bool m_inBlock = false;
    // Borrowed: the segment the piece came from.
    esGraphObject* m_pOwner = nullptr;
    wqPtt* m_pFirstPtt = nullptr;
    wqPtt* m_pLastPtt = nullptr;
    wqLBC* m_pNext = nullptr;
    wqLBC* m_pPrev = nullptr;
    zRect m_box;
    // Owned.
    wqScanList* m_pScan = nullptr;
    wqScanList* m_pScanCache = nullptr;
    // Borrowed: the owning list.
    wqLbcList* m_pList = nullptr;

private:
    // Whether the box lets the probe's row meet the piece at all.
    int MayScan(POINT probe) const;

    // Points that no pool took (a piece without a list, or a list without a pool): the piece
    // deletes them, so that they are not lost. Made only for such a piece.
    std::unique_ptr<std::vector<wqPtt*>> m_ownPtts;
};

// Declares in a piece class every answer to wqLBC's pure virtuals (each piece gives them all).
#define WQ_PIECE_OVERRIDES                                                                                   \
    int GetSubPoints(const wqPtt* from, Gdiplus::PointF* out) const override;                               \
    void Intersect(wqLBC* other) override;                                                                   \
    void TouchEnds(wqLBC* other) override;                                                                   \
    void AddScanCrossings(wqScanList* scan) override;                                                        \
    int IsSameEdge(const wqPtt* mine, const wqPtt* theirs) const override;                                  \
    int IsFlatAt(double t) const override;                                                                   \
    void CountCrossings(POINT* outEnd, const wqPtt* probeOwner, const POINT* probe, const POINT* start,      \
                        int* countA, int* countB, int horizontal) override;                                  \
    esSeg* CreateSeg(double t1, double t2, Gdiplus::PointF p1, Gdiplus::PointF p2, int reversed) override;   \
    void GetPoint(Gdiplus::PointF* out, double t) const override;                                            \
    void GetPointAtRadius(Gdiplus::PointF* out, double cx, double cy, double radius, double tFrom,           \
                          double tToward) const override;                                                    \
    double GetNearest(float x, float y, wqPoint* out) const override;                                        \
    void JoinTo(wqLBC* prev) override;                                                                       \
    void Recalc() override

// Calls fn(piece, from) for every piece of every figure of the chain that begins at first, in
// the order ray counts take them: a figure's pieces after its first (up to its last, or the
// chain's end), each from the one before it, then its first piece from its last one.
template <class Fn> void wqForEachRayPiece(const wqLBC* first, Fn fn)
{
    for (wqLBC* f = const_cast<wqLBC*>(first); f;)
    {
        wqLBC* last = f;
        const wqLBC* from = f;
        while (!(last->m_flags & WQ_FIGURE_LAST) && last->m_pNext)
        {
            last = last->m_pNext;
            fn(last, from);
            from = last;
        }
        fn(f, from);
        f = last->m_pNext;
    }
}
