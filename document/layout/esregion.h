#pragma once
// Wrap regions: how floating canvases and tables push text aside. An esRgn is one object's
// obstacle (a rectangle or a closed polygon) with its wrap mode; an esRegion is the list of
// obstacles that reach into one column item; an esLineRegion adds the free horizontal spaces of
// the line being placed.
//
// Wrap modes: 0 text on both sides of a polygon's extent in the band (a rectangle leaves no
// room), 1 the object blocks every line it touches, 2 text only left of the object, 3 only
// right of it, 4 on both sides of the bounding rectangle. Modes 5 and up are no wrap region.
//
// Spaces are computed per line band and live for one line: every new line and every
// TackeSpace clears them. A band that finds no room answers where to retry below (GetNextY),
// so a line never stays stuck in front of an obstacle.
#include <functional>
#include <vector>
#include <windows.h>
#include "base/znocopy.h"

class esRgn
{
public:
    // A rectangle region: no points.
    esRgn(const RECT& rect, WORD mode);
    esRgn(LONG left, LONG top, LONG right, LONG bottom, WORD mode);
    // The bounding rectangle of the n points; with more than two points they are kept as a
    // polygon, closed by repeating the first point when the last differs. Fewer than three
    // points give a rectangle region (none at all: an empty one at 0).
    esRgn(const POINT* points, int n, WORD mode);
    // Rectangle, mode and points; the copy is linked nowhere.
    esRgn(const esRgn& other);
    // Lists link regions through m_pNext; assigning one over another would lose its place.
    esRgn& operator=(const esRgn&) = delete;
    ~esRgn();

    // A new copy (the caller owns it).
    esRgn* Clone() const { return new esRgn(*this); }
    // Moves the points and the rectangle.
    void Offset(int dx, int dy);
    // The y below y where the outline changes: for a polygon the smallest corner y greater than
    // y (y when none); for a rectangle its top while y is above it, else max(y, bottom).
    int NextY(int y) const;
    int IsBlocking() const { return m_wWrapMode == 1 ? 1 : 0; }
    int IsPolygon() const { return m_pPoints ? 1 : 0; }
    RECT GetRect() const { return RECT{m_left, m_top, m_right, m_bottom}; }
    // 1 when the bounding rectangles overlap (touching edges do not).
    int IsIntersect(const RECT& rect) const;
    WORD GetWrapMode() const { return m_wWrapMode; }
    // Points including the closing one; 0 for a rectangle.
    WORD GetPointCount() const { return m_wCount; }
    const POINT* GetPoints() const { return m_pPoints; }

    // Owned, new[]; null for a rectangle.
    POINT* m_pPoints;
    LONG m_left;
    LONG m_top;
    LONG m_right;
    LONG m_bottom;
    WORD m_wWrapMode;
    WORD m_wCount;
    // Borrowed link: the list that holds the region owns it.
    esRgn* m_pNext;
};

// A list of wrap regions with their bounding box. Owns its regions.
class esRegion
{
public:
    esRegion();
    Z_NO_COPY(esRegion);
    virtual ~esRegion();

    // Takes the region over, appended; widens the bounding box (the first region sets it).
    void Add(esRgn* rgn);
    // Removes the first region and hands it to the caller; null when empty. The box stays.
    esRgn* Take();
    // Deletes all regions; the box becomes empty.
    void Clear();
    int IsEmpty() const { return m_pFirst ? 0 : 1; }
    // The first region's mode; 5 (not a wrap region) when there is none.
    WORD GetWrapMode() const { return m_pFirst ? m_pFirst->m_wWrapMode : 5; }
    const RECT& GetRegBox() const { return m_rcBox; }
    esRgn* GetFirst() const { return m_pFirst; }
    // Calls fn for each region in order; stops at the first non-zero answer and answers 1.
    int EnumItems(const std::function<int(esRgn*)>& fn) const;
    // The union of the rectangles of the regions that meet rgn's rectangle moved by (dx, dy);
    // 0 (rect untouched) when none does.
    int Combine(const esRgn* rgn, int dx, int dy, RECT* rect) const;

protected:
    // Deletes every region whose bottom is at or above y and recomputes the box from the rest.
    void RemoveAbove(int y);

    RECT m_rcBox;
    // Owned chain through esRgn::m_pNext.
    esRgn* m_pFirst;
    esRgn* m_pLast;
};

// The wrap regions of a column item with the free spaces of its current line.
class esLineRegion : public esRegion
{
public:
    esLineRegion();

    // Computes the free spaces of the band `line`; 1 when at least one exists. Without one the
    // next y says where to try again.
    int TackeSpace(const RECT* line);
    // Offers the spaces from the current one on as fn(first, x, width), first = 1 for the line's
    // first space; the first space fn accepts (non-zero) stays current and the answer is 1.
    // Otherwise 0 and no space is current.
    int EnumSpace(const std::function<int(int first, int x, int width)>& fn);
    // Moves to the space after the current one: its start and width, 1. 0 when the spaces are
    // not valid or none is left; running off the end clears them.
    int GetNextSpace(int& x, LONG& width);
    // 1 when any region's rectangle meets the rectangle.
    int CheckIntersect(const RECT* rect) const;
    // A new line at y: the spaces go, and so do the regions that end at or above y.
    void OnStartNewLine(int y);
    // Deletes all spaces and clears the valid mark.
    void ClearSpacing();

    int IsValid() const { return m_bValid; }
    int IsEntireSpace() const { return m_bEntireSpace; }
    int GetNextY() const { return m_nNextY; }
    int GetSpaceCount() const { return (int)m_spaces.size(); }

private:
    // One free stretch [x1, x2) of the line.
    struct SPACE
    {
        int x1;
        int x2;
    };
    // Cuts the region's extent in the band [bandLeft, bandRight] x [top, bottom) out of the spaces.
    void CutRegion(const esRgn* rgn, int bandLeft, int bandRight, int top, int bottom);
    void CutInterval(int a, int b);

    int m_bValid;
    int m_bEntireSpace;
    int m_nNextY;
    // Index of the space being offered; -1 for none.
    int m_nCurSpace;
    std::vector<SPACE> m_spaces;
};
