#pragma once
// Ray-crossing tests of the curve kernel, on integer probe points.
//
// Straight stretches are counted into two counters, A and B: a crossing strictly inside a
// stretch adds to both, one at the stretch's end with the smaller coordinate (across the ray)
// to A only, one at the end with the larger coordinate to B only. A and B are then the counts
// for a ray just above and just below the probe's row, so a vertex on the row that the outline
// passes through counts once and one it turns back at counts twice or not at all; the smaller
// of the two decides, odd meaning inside.
//
// A scan list holds one piece's crossings of the horizontal line through a probe, left of the
// probe, with the side the piece arrives from and leaves to (1 larger y, 2 smaller y, 0 level).
// Counting those sides for an edge into a side counter (x counts 1, y counts 2) gives odd/odd
// for a loop that encloses the probe.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"

class wqLBC;
class wqPtt;

// The stretch S-E against the ray from P towards smaller x; 0, 1 (A), 2 (B) or 3 (both).
int CountRow(const POINT& p, const POINT& s, const POINT& e, int& a, int& b);
// The same with x and y exchanged: the ray runs from P towards smaller y.
int CountColumn(const POINT& p, const POINT& s, const POINT& e, int& a, int& b);
// Side 1 adds to x, side 2 to y.
void AddSide(POINT* counter, short side);
// The common parity of the two counts, or -1 when they disagree.
int ParityOf(const POINT* counter);

struct wqScanEntry
{
    double m_t = 0;
    Gdiplus::PointF m_pos;
    // Borrowed; null for a computed crossing.
    wqPtt* m_pPtt = nullptr;
    short m_sideBefore = 0;
    short m_sideAfter = 0;
    wqScanEntry* m_pNext = nullptr;
    wqScanEntry* m_pPrev = nullptr;
};

class wqScanList
{
public:
    // Starts with an entry for each of the piece's points near the probe's row, in order.
    wqScanList(wqLBC* piece, POINT probe);
    ~wqScanList();
    Z_NO_COPY(wqScanList);

    int HasProbe(POINT p) const;
    // A computed crossing at t, strictly inside the piece, in parameter order.
    void AddCrossing(double t);
    // Merges entries that describe one crossing, sets the sides and keeps what lies left of
    // the probe; 1 when entries remain.
    int Classify();
    // The sides of the crossings of the edge between p1 and p2, into counter.
    void CountEdge(POINT* counter, const wqPtt* p1, const wqPtt* p2) const;
    // The point (or the walkable edge) of the crossing nearest left of the probe, when nearer
    // than *best (any distance while *best < 0); *best takes its distance.
    wqPtt* NearestLeft(int* best) const;
    void Clear();

    wqScanEntry* m_pHead = nullptr;
    wqScanEntry* m_pTail = nullptr;
    // Borrowed: the piece scanned.
    wqLBC* m_pPiece = nullptr;
    POINT m_probe = {0, 0};
    // Next list of a region probe's collection (not owned).
    wqScanList* m_pNext = nullptr;

private:
    void Remove(wqScanEntry* e);
    // 1 when e sits at the piece's first (or last) point.
    int AtFirstPoint(const wqScanEntry* e) const;
    int AtLastPoint(const wqScanEntry* e) const;
};

// The crossing nearest left of the probe over a collection of scan lists.
wqPtt* NextLeftCrossing(wqScanList* collection);
