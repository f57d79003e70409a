#pragma once
// The axis metric: how curve values map onto the drawing plane of an axis object (origin and
// scale per axis step, the value of one step) and the ranges a curve is sampled over. Plain data,
// copied freely; the function dialogs fill it from the axis object before sampling.
#include <windows.h>
#include "document/core/epgeometry.h"

class esAxisMetric
{
public:
    // The caller's flag words: the sampling step in hundredths, the one-point-per-sample mode and
    // the two axis reversals.
    enum
    {
        FlagStep = 0,
        FlagPoints = 1,
        FlagRevX = 2,
        FlagRevY = 3,
    };

    esAxisMetric() { flags[FlagStep] = 1; flags[FlagPoints] = 0; }

    void SetRange(double xLo, double yLo, double xHi, double yHi)
    {
        xmin = xLo;
        ymin = yLo;
        xmax = xHi;
        ymax = yHi;
    }
    // flag non-zero: x is sampled and y is the value (in real units); zero: the reverse.
    // 1 when hi >= lo.
    int GetRange(int flag, double& lo, double& hi, double& vlo, double& vhi) const;
    // a is the sampled variable in axis steps, b the computed value in real units. Inline, as
    // the samplers map every point.
    tag_POINTD GetOutPoint(double a, int flag, double b) const
    {
        if (flag) return tag_POINTD{sx * (a - x0), sy * (InUnits(b, uy) - y0)};
        return tag_POINTD{sx * (InUnits(b, ux) - x0), sy * (a - y0)};
    }
    // Both in real units.
    tag_POINTD GetOutPointXY(double x, double y) const
    {
        return tag_POINTD{sx * (InUnits(x, ux) - x0), sy * (InUnits(y, uy) - y0)};
    }
    // v / unit; a unit of 1 (most axes) spares the division, which is the sampler's slowest step,
    // with the same result.
    static double InUnits(double v, double unit) { return unit == 1.0 ? v : v / unit; }
    // The polar point (r cos angle, r sin angle), mapped as by GetOutPointXY.
    tag_POINTD GetOutPointPE(double r, double angle) const;

    int GetStep() const { return flags[FlagStep]; }
    int IsPointsMode() const { return flags[FlagPoints]; }

    double x0 = 0, y0 = 0;
    double sx = 1, sy = 1;
    double ux = 1, uy = 1;
    int flags[4] = {1, 0, 0, 0};
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
