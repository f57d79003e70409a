// The 3-D space's viewing parameters, its turns, its projection and its drawing.
#include "document/plots/es3dspace.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "document/core/epgeometry.h"
#include "document/core/eptext.h"
#include "document/core/esrender.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// One turn in single precision, as the turns are counted.
const float k3DTurn = 6.2831855f;
// The corners of a cube of half side 1 and the corner pairs of its edges and faces.
const int k3DCorners[8][3] = {{1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}, {1, -1, 1},
                            {1, 1, -1},  {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1}};
// The numbers are indices into k3DCorners, so the three tables have to change together.
const int k3DEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Each face lists its corners in order round it, so entries 0 and 2 are opposite. Project relies
// on this for the face's centre, and takes the plane from the first three.
const int k3DFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
const DWORD k3DPaper = 0xFFFAFAFA;
// The letters' face and size, and the axes' dots, in model units.
const WCHAR k3DAxisFace[] = u"VY Math Type";
const int k3DLetterSize = 150;
const int k3DDotRadius = 12;
const BYTE k3DAxisAlpha = 0x5F;
// Solid and light edge colours of the frame cube and of the marker cube.
const DWORD k3DSolid[2] = {0xFF777777, 0xFFAF0000};
const DWORD k3DLight[2] = {0xFFCCCCCC, 0xFFAF7777};
const int k3DHiddenDash = 3;

int Midway(int a, int b)
{
    return (a + b) / 2;
}
} // namespace

es3DCube::es3DCube(int cubeKind, int cubeSize) : kind(cubeKind), size(cubeSize)
{
    // axis[0] stays at the origin, and entries 1 to 3 are the tips of x, y and z, each in the
    // middle of a face of the cube.
    axis[1].x = size;
    axis[2].y = size;
    axis[3].z = size;
    for (int i = 0; i < 8; i++)
    {
        corner[i].x = k3DCorners[i][0] * size;
        corner[i].y = k3DCorners[i][1] * size;
        corner[i].z = k3DCorners[i][2] * size;
    }
    for (int i = 0; i < 12; i++)
    {
        edge[i].a = k3DEdges[i][0];
        edge[i].b = k3DEdges[i][1];
    }
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 4; j++) face[i].corner[j] = k3DFaces[i][j];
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
    // With sines and cosines at zero, MapTo2D puts every point at the plane's origin until the
    // first Draw has called Rotation.
    for (int i = 0; i < 3; i++) m_sin[i] = m_cos[i] = 0.0;
}

void es3DSpace::Rotation()
{
    for (int i = 0; i < 3; i++)
    {
        m_sin[i] = std::sin(m_angle[i]);
        m_cos[i] = std::cos(m_angle[i]);
    }
}

void es3DSpace::Rotate(int axis, float degrees)
{
    if (axis < 0 || axis > 2) return;
    // The angle changes at once, but the sines and cosines follow in the next Draw.
    const float step = k3DTurn * degrees / 360.0f;
    m_angle[axis] += step;
    const double turn = (double)k3DTurn;
    // One correction is enough for steps of up to a full turn: 350 degrees plus 20 gives 370 and
    // ends at 10. An angle of exactly one turn is kept.
    if (m_angle[axis] > turn)
        m_angle[axis] -= turn;
    else if (m_angle[axis] < 0)
        m_angle[axis] += turn;
}

void es3DSpace::MapTo2D(es3DVertex& v) const
{
    // y and z enter negated: the screen's y grows downwards, the eye looks along z.
    const double X = v.x, Y = -(double)v.y, Z = -(double)v.z;
    // Three turns follow one another, each on the result of the one before: angle 0 mixes x and z,
    // angle 1 the new x with y, and angle 2 the new y with z. Another order would give another
    // view for the same angles.
    const double u = m_cos[0] * X + m_sin[0] * Z;
    const double w = -m_sin[0] * X + m_cos[0] * Z;
    const double t = m_sin[1] * u + m_cos[1] * Y;
    const double tx = m_cos[1] * u - m_sin[1] * Y + m_offset[0];
    const double ty = m_cos[2] * t - m_sin[2] * w + m_offset[1];
    const double tz = m_sin[2] * t + m_cos[2] * w + m_offset[2];
    v.rx = (int)tx;
    v.ry = (int)ty;
    v.rz = (int)tz;
    // The perspective division uses the untruncated values: with a distance of 5000, an x of 1500
    // at depth 10000 lands at 750. A depth of zero, which has no projection, gives 0.
    v.px = tz != 0.0 ? (int)(m_distance * tx / tz) : 0;
    v.py = tz != 0.0 ? (int)(m_distance * ty / tz) : 0;
}

POINT es3DSpace::ToView(const POINT& plane) const
{
    // The scaled coordinate is truncated before the centre is added, so it rounds towards the
    // centre of the view on both sides.
    return POINT{(LONG)(int)((float)plane.x * m_scale) + (m_view.left + m_view.right) / 2,
                 (LONG)(int)((float)plane.y * m_scale) + (m_view.top + m_view.bottom) / 2};
}

void es3DSpace::Project(es3DCube& cube) const
{
    // MapTo2D leaves plane coordinates in px and py; they are replaced by view coordinates here,
    // and the cover test below and the drawing work with those.
    auto project = [&](es3DVertex& v) {
        MapTo2D(v);
        const POINT at = ToView(POINT{v.px, v.py});
        v.px = at.x;
        v.py = at.y;
    };
    for (es3DVertex& c : cube.corner)
    {
        project(c);
        // The mark of the previous drawing has to go, or a corner once visible would stay so after
        // a turn.
        c.flags = 0;
    }
    for (es3DVertex& a : cube.axis) project(a);
    for (es3DFace& f : cube.face)
    {
        const es3DVertex& p = cube.corner[f.corner[0]];
        const es3DVertex& q = cube.corner[f.corner[1]];
        const es3DVertex& r = cube.corner[f.corner[2]];
        const double dxQ = q.rx - p.rx, dyQ = q.ry - p.ry, dzQ = q.rz - p.rz;
        const double dxR = r.rx - p.rx, dyR = r.ry - p.ry, dzR = r.rz - p.rz;
        // A, B and C are the cross product of the edges from p to q and from p to r, and D makes
        // the plane pass through p.
        f.A = dyQ * dzR - dyR * dzQ;
        f.B = dzQ * dxR - dzR * dxQ;
        f.C = dxQ * dyR - dxR * dyQ;
        f.D = -(f.A * p.rx + f.B * p.ry + f.C * p.rz);
        f.flag = 0;
    }
    for (int i = 0; i < 6; i++)
    {
        // A face counts as visible or hidden as a whole, judged by the midpoint between two
        // opposite corners, taken both in the view and in rotated coordinates.
        const es3DVertex& c0 = cube.corner[cube.face[i].corner[0]];
        const es3DVertex& c2 = cube.corner[cube.face[i].corner[2]];
        const zPoint m(Midway(c0.px, c2.px), Midway(c0.py, c2.py));
        const int Mx = Midway(c0.rx, c2.rx), My = Midway(c0.ry, c2.ry), Mz = Midway(c0.rz, c2.rz);
        bool hidden = false;
        for (int j = 0; j < 6 && !hidden; j++)
        {
            if (j == i) continue;
            const es3DFace& g = cube.face[j];
            POINT gon[5];
            // The outline is closed by repeating its first point, hence five points for four
            // corners.
            for (int k = 0; k < 4; k++) gon[k] = POINT{cube.corner[g.corner[k]].px, cube.corner[g.corner[k]].py};
            gon[4] = gon[0];
            if (!epIsPtInGon(m, gon, 5)) continue;
            // Solves the other face's plane for z at the centre's rotated x and y; a smaller z is
            // nearer to the eye. A plane parallel to z has no single depth there and gets 0, which
            // counts as nearer than any centre of positive depth.
            const double depth = std::fabs(g.C) < 0.00001 ? 0.0 : (-g.D - g.A * Mx - g.B * My) / g.C;
            // The first face found over the centre decides.
            hidden = depth < Mz;
            break;
        }
        if (hidden) continue;
        for (int k : cube.face[i].corner) cube.corner[k].flags |= 1;
    }
    // With three faces visible, seven corners are marked; the eighth is hidden, and its three
    // edges are the ones drawn light.
    for (es3DEdge& e : cube.edge) e.visible = (cube.corner[e.a].flags & 1) && (cube.corner[e.b].flags & 1) ? 1 : 0;
}

void es3DSpace::Draw(esRender* render, const zRect* rect)
{
    if (!render || !rect) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    eg_graphics::egSolidBrush paper{Gdiplus::Color(k3DPaper)};
    g->FillRectangle(&paper, *rect);
    // The view and the scale have to be set before Project, because ToView reads both, and
    // Rotation has to run before MapTo2D is used.
    m_view = *rect;
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    // The shorter side spans one and a half times the frame's full side in plane units: a view of
    // 900 by 600 with a half side of 1500 gives 600 / 4500, about 0.133.
    m_scale = (float)std::min(width, height) / (2.0f * (float)m_frame.size * 1.5f);
    Rotation();
    Project(m_frame);
    Project(m_marker);
    DrawAxes(render, g);
    DrawEdges(render, g, m_frame);
    DrawEdges(render, g, m_marker);
}

void es3DSpace::DrawAxes(esRender*, eg_graphics::egGraphics* g) const
{
    LOGFONTW lf{};
    GetDefLogFont(&lf, 1);
    // The loop leaves after copying the terminator, and LF_FACESIZE bounds it.
    for (int i = 0; i < LF_FACESIZE; i++)
        if (!(lf.lfFaceName[i] = k3DAxisFace[i])) break;
    const int size = (int)(k3DLetterSize * m_scale);
    // A negative height asks for the character height without the font's internal leading.
    lf.lfHeight = -size;
    lf.lfItalic = TRUE;
    const int r = (int)(k3DDotRadius * m_scale);
    eg_graphics::egFont font(&lf);
    const es3DVertex& origin = m_frame.axis[0];
    const POINT o{origin.px, origin.py};
    static const WCHAR kLetters[] = u"xyz";
    // The byte moves up one colour channel per axis: x is dark blue (0x7F), y dark green (0x7F00)
    // and z dark red (0x7F0000).
    DWORD colour = 0x7F;
    for (int i = 1; i <= 3; i++, colour <<= 8)
    {
        const POINT at{m_frame.axis[i].px, m_frame.axis[i].py};
        eg_graphics::egPen line(((DWORD)k3DAxisAlpha << 24) | colour, 1.0f);
        g->DrawLine(&line, (int)o.x, (int)o.y, (int)at.x, (int)at.y);
        const POINT beyond = epExtendLine(o, at, size / 2);
        eg_graphics::egSolidBrush solid{Gdiplus::Color(0xFF000000 | colour)};
        g->FillEllipse(&solid, (int)(at.x - r), (int)(at.y - r), 2 * r, 2 * r);
        g->DrawString(&kLetters[i - 1], 1, &font,
                      Gdiplus::PointF((float)(beyond.x - size / 4), (float)(beyond.y + size / 8)), &solid);
    }
}

void es3DSpace::DrawEdges(esRender* render, eg_graphics::egGraphics* g, const es3DCube& cube) const
{
    const int kind = cube.kind ? 1 : 0;
    float width = (float)render->GetLPM(1, 0.01f);
    // The marker's lines grow with the view, at ten model units, but do not get thinner than the
    // frame's.
    if (kind == 1) width = std::max(width, 10.0f * m_scale);
    auto caps = [](eg_graphics::egPen& pen) {
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapFlat);
    };
    eg_graphics::egPen solid(k3DSolid[kind], width);
    caps(solid);
    eg_graphics::egPen light(k3DLight[kind], width / 2);
    caps(light);
    render->SetPenDashStyle(&light, k3DHiddenDash);
    // The hidden edges go first, so the solid ones lie over them where they cross. The pass number
    // is compared with visible, which Project sets to 0 or 1.
    for (int pass = 0; pass < 2; pass++)
        for (const es3DEdge& e : cube.edge)
        {
            if (e.visible != pass) continue;
            const es3DVertex& a = cube.corner[e.a];
            const es3DVertex& b = cube.corner[e.b];
            g->DrawLine(pass ? &solid : &light, a.px, a.py, b.px, b.py);
        }
}
