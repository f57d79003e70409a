// The 3-D space's viewing parameters and its turns.
#include "document/plots/es3dspace.h"

namespace
{
const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
}

void es3DSpace::Initialize()
{
    m_distance = 5000.0;
    m_offset[0] = 0.0;
    m_offset[1] = 0.0;
    m_offset[2] = 10000.0;
    // About 20.62, 0 and 32.19 degrees: the frame is seen from above and to the side.
    m_angle[0] = 0.35993;
    m_angle[1] = 0.0;
    m_angle[2] = 0.56179;
    for (int i = 0; i < 3; i++) m_sin[i] = m_cos[i] = 0.0;
}

void es3DSpace::Rotate(int axis, float degrees)
{
    if (axis < 0 || axis > 2) return;
    m_angle[axis] += degrees * kRadiansPerDegree;
}
