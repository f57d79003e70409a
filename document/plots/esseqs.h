#pragma once
// A sequence of points turned into a chain of cubic Bézier segments: the free-hand pen stroke and
// the sampled function curve share it. Points are collected with AddPoint; Fitting partitions
// them at sharp corners (by the radius of the circle through each point and its neighbours),
// fits each piece with one cubic found by a grid search, splits a piece that fits badly, and
// leaves the chain in the point array: the start point, then three points per segment.
#include <windows.h>

#include <cmath>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/epgeometry.h"

// Curve types: what Fitting made of the points.
enum es_curve_type
{
    ES_CURVE_NONE = 0,     // not fitted yet
    ES_CURVE_CURVE = 1,
    ES_CURVE_POLYLINE = 2, // no piece could be fitted as a curve
    ES_CURVE_CIRCLE = 3,
    ES_CURVE_POINTS = 4,   // loose points: never fitted
};

class esSeqs
{
public:
    esSeqs();
    virtual ~esSeqs();
    // The sequence owns its array; copy it through AddPoint when a copy is needed.
    Z_NO_COPY(esSeqs);

    // Ignores a point within 0.001 of the last one on both axes; grows in blocks of 256 points.
    // Inline: a sampled curve adds two points per grid step.
    void AddPoint(tag_POINTD p)
    {
        if (count > 0 && std::fabs(p.x - points[count - 1].x) < 0.001 && std::fabs(p.y - points[count - 1].y) < 0.001)
            return;
        if (count == capacity) Grow();
        points[count++] = p;
        ++generation;
    }
    // Sets the rectangle and, for curve type 0, replaces the points by the Bézier chain.
    void Fitting();
    // 1 when the first and last of three or more points are less than 0.5 apart; the first point
    // is then appended once more when the two are not equal.
    int IsClosed();

    RECT* GetRect() { return &rect; }
    int GetCount() const { return count; }
    tag_POINTD* GetPoints() const { return points; }
    int GetCurveType() const { return curveType; }
    void SetCurveType(int type) { curveType = type; }
    int IsPoints() const { return curveType == ES_CURVE_POINTS ? 1 : 0; }

    static double dist(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }
    static double dist(const tag_POINTD& a, const tag_POINTD& b) { return dist(a.x - b.x, a.y - b.y); }
    // The radius of the circle through three points: 1e10 for points in a line, at most 1e10.
    static double GetBHL(tag_POINTD a, tag_POINTD b, tag_POINTD c);
    // Chord over polyline length: 1 for a straight run.
    static double GetLinkV(tag_POINTD a, tag_POINTD b, tag_POINTD c, tag_POINTD d);
    static double GetLinkV(tag_POINTD a, tag_POINTD b, tag_POINTD c);

    // Counts every change of the point array, so that a drawing cache made from the points knows
    // when to rebuild (an address would repeat after a free and a new allocation).
    unsigned long long GetGeneration() const { return generation; }
    void Touch() { ++generation; }

    int count;
    int capacity;
    zRect rect;
    tag_POINTD* points;
    int curveType;

protected:
    unsigned long long generation = 0;
    // Makes room for at least n points, keeping the first count.
    void Reserve(int n);
    // Room for the next point.
    void Grow();
};
