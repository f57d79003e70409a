#pragma once
// The eraser's area during one drag, kept as plain closed polygons beside the path shown, so
// that each move unites only the stretch of outline near the new footprint in the geometry
// kernel: the rest of a long sweep passes through unchanged. When the stretch cannot be cut out
// safely, the whole area goes through the kernel as before.
#include <windows.h>

#include <vector>

class esShapePath;

class esEraserArea
{
public:
    // The polygons of an area path of straight figures; false (nothing kept) for curves.
    bool Take(const esShapePath& area);
    // One closed polygon, its first point repeated or not.
    void TakePolygon(const std::vector<POINT>& polygon);
    void Clear() { m_figures.clear(); }

    // The area united with the closed convex piece (first point repeated) as a new path of
    // closed polygons (the caller owns it), which the area then describes; null when the kernel
    // fails, the area then unchanged.
    esShapePath* Unite(const std::vector<POINT>& piece);

    // Closed polygons, each without its first point repeated.
    const std::vector<std::vector<POINT>>& Figures() const { return m_figures; }
    // How many moves went through the local union since the last Clear (tests).
    int LocalCount() const { return m_local; }

private:
    struct Window
    {
        long long left, top, right, bottom;
    };
    struct Split
    {
        size_t figure = 0;
        // The near stretch runs from point first to point last (cyclic, both kept); the far
        // stretch in between is left out and closed by the chord from last to first.
        size_t first = 0, last = 0;
    };
    esShapePath* UniteWhole(const std::vector<POINT>& piece);
    esShapePath* UniteLocal(const std::vector<POINT>& piece);
    bool FindSplit(const Window& w, Split& split, std::vector<char>& near) const;
    bool Stitch(const std::vector<std::vector<POINT>>& local, const Split& split, std::vector<std::vector<POINT>>& out) const;
    esShapePath* Publish(std::vector<std::vector<POINT>>&& figures);

    std::vector<std::vector<POINT>> m_figures;
    int m_local = 0;
};
