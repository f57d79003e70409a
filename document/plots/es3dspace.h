#pragma once
// The 3-D space a canvas may show behind its objects: a perspective view of a coordinate frame
// (a large grey cube, a small red one at its centre, the axes x, y and z). One canvas owns it;
// it keeps its viewing parameters (a distance, an offset and three angles), turns about its
// three angles with the wheel, projects whole-number points onto the canvas and draws the edges
// that faces hide dashed. It is not stored with the document.
#include <windows.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
class esRender;
namespace eg_graphics
{
class egGraphics;
}

// A point of the view: the model point, its rotated and offset place (truncated), its plane
// projection (view coordinates once drawn) and bit 0 of flags for a corner of a visible face.
struct es3DVertex
{
    int x = 0, y = 0, z = 0;
    int rx = 0, ry = 0, rz = 0;
    int px = 0, py = 0;
    int flags = 0;
};

// An edge joins two corners of its cube (their numbers).
struct es3DEdge
{
    int visible = 0;
    int a = 0, b = 0;
};

// A face: its four corners in order round it and its plane A x + B y + C z + D = 0 in rotated
// coordinates.
struct es3DFace
{
    int flag = 0;
    int corner[4] = {0, 0, 0, 0};
    double A = 0.0, B = 0.0, C = 0.0, D = 0.0;
};

// The frame cube (kind 0) or the marker cube (kind 1) of half side `size`.
struct es3DCube
{
    es3DCube(int kind, int size);
    int kind;
    int size;
    es3DVertex axis[4];
    es3DVertex corner[8];
    es3DEdge edge[12];
    es3DFace face[6];
};

class es3DSpace
{
public:
    es3DSpace() : m_frame(0, 1500), m_marker(1, 500) { Initialize(); }
    // One canvas owns it: there is nothing to share.
    Z_NO_COPY(es3DSpace);
    // Turns angle 0, 1 or 2 by the degrees given, kept within one turn; any other axis number
    // does nothing.
    void Rotate(int axis, float degrees);
    // Angle 0, 1 or 2 in radians (0 for any other number).
    double GetAngle(int axis) const { return axis >= 0 && axis < 3 ? m_angle[axis] : 0.0; }
    // Only stored and reported: the drawing does not read it.
    int IsIsometricMode() const { return m_isometric; }
    void SwitchIsometricMode() { m_isometric = !m_isometric; }
    // The rotated and plane fields of the vertex from its model point (by the sines and cosines
    // of the last drawing).
    void MapTo2D(es3DVertex& v) const;
    // A plane point scaled and moved to the centre of the last drawing's rectangle.
    POINT ToView(const POINT& plane) const;
    // Paints the backdrop into the rectangle.
    void Draw(esRender* render, const zRect* rect);
    const es3DCube& FrameCube() const { return m_frame; }
    const es3DCube& MarkerCube() const { return m_marker; }
    float GetScale() const { return m_scale; }

protected:
    // The viewing parameters a new space starts from.
    void Initialize();
    // The sines and cosines of the three angles.
    void Rotation();

private:
    void Project(es3DCube& cube) const;
    void DrawAxes(esRender* render, eg_graphics::egGraphics* g) const;
    void DrawEdges(esRender* render, eg_graphics::egGraphics* g, const es3DCube& cube) const;

    double m_distance = 0.0;
    double m_offset[3] = {0.0, 0.0, 0.0};
    double m_angle[3] = {0.0, 0.0, 0.0};
    double m_sin[3] = {0.0, 0.0, 0.0};
    double m_cos[3] = {0.0, 0.0, 0.0};
    int m_isometric = 0;
    es3DCube m_frame;
    es3DCube m_marker;
    zRect m_view;
    float m_scale = 0.0f;
};
