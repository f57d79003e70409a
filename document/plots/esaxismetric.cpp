// The axis metric's mappings.
#include "document/plots/esaxismetric.h"

#include <cmath>

// Chooses the sampled axis and its limits, scales the other axis's limits into real units, and
// maps polar points by turning them into x and y for GetOutPointXY.
int esAxisMetric::GetRange(int flag, double& lo, double& hi, double& vlo, double& vhi) const
{
    if (flag)
    {
        lo = xmin;
        hi = xmax;
        vlo = ymin * uy;
        vhi = ymax * uy;
    }
    else
    {
        lo = ymin;
        hi = ymax;
        vlo = xmin * ux;
        vhi = xmax * ux;
    }
    return hi >= lo ? 1 : 0;
}

tag_POINTD esAxisMetric::GetOutPointPE(double r, double angle) const
{
    return GetOutPointXY(r * std::cos(angle), r * std::sin(angle));
}
