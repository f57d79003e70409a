#pragma once
// The 3-D space a canvas may carry for solid figures. This share is what the canvas and the
// view's wheel need of it: a space is made with its initial viewing parameters, owned by the
// one canvas that holds it, turned about its three angles, and deleted with it. Its cubes,
// projection and drawing join with the axes area.
#include <windows.h>
#include "base/zgeometry.h"
class esRender;

class es3DSpace
{
public:
    es3DSpace() { Initialize(); }
    // One canvas owns it: there is nothing to share.
    es3DSpace(const es3DSpace&) = delete;
    es3DSpace& operator=(const es3DSpace&) = delete;
    // Turns angle 0, 1 or 2 by the degrees given; any other axis number does nothing.
    void Rotate(int axis, float degrees);
    // Angle 0, 1 or 2 in radians (0 for any other number).
    double GetAngle(int axis) const { return axis >= 0 && axis < 3 ? m_angle[axis] : 0.0; }
    int IsIsometricMode() const { return m_isometric; }
    void SwitchIsometricMode() { m_isometric = !m_isometric; }
    // Draws the space into the rectangle. A space without axes shows nothing; its axes and
    // projection come with the axes area.
    void Draw(esRender*, const zRect*) {}

protected:
    // The viewing parameters a new space starts from.
    void Initialize();

private:
    double m_distance = 0.0;
    double m_offset[3] = {0.0, 0.0, 0.0};
    double m_angle[3] = {0.0, 0.0, 0.0};
    double m_sin[3] = {0.0, 0.0, 0.0};
    double m_cos[3] = {0.0, 0.0, 0.0};
    int m_isometric = 0;
};
