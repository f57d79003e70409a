#pragma once
// Cases of thinning a stroke's points within a tolerance that hold both for the fitter itself
// and for the polygon's fit-lines command built on it.
#include <windows.h>

#include <vector>

namespace estest
{
struct ThinningCase
{
    const char* what;
    std::vector<POINT> pts;
    int tol;
    int smooth;
    std::vector<POINT> want;
};

// 100 points 10 apart along the row at y: thinned within tol only its ends stay; smoothed, one
// spline piece with its handles a sixth of the chord from each end.
inline std::vector<ThinningCase> StraightRowCases(int y, int tol)
{
    std::vector<POINT> row;
    for (int i = 0; i < 100; i++) row.push_back(POINT{i * 10, y});
    return {
        {"100 collinear points", row, tol, 0, {{0, y}, {990, y}}},
        {"100 collinear points smoothed into one spline piece", row, tol, 1, {{0, y}, {165, y}, {825, y}, {990, y}}},
    };
}
} // namespace estest
