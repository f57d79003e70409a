#pragma once
// The free geometry functions every shape, dimension, ruler and drag controller shares: angle
// normalisation, rotation, directed angles, distances, bounding rectangles, point-in-polygon, the
// smallest enclosing circle and a few unit conversions. Their conventions are behaviour: y grows
// downward, a positive angle turns from +x toward +y (clockwise on the screen), and the decimal
// constants below (not full-precision ones) fix the results two shapes must agree on.
#include <windows.h>
#include <gdiplus.h>
#include <cmath>

#include "base/zgeometry.h"

namespace eg_gui
{
class GDC;
}

struct tag_POINTD
{
    double x;
    double y;
};

struct CIRCLE
{
    int x;
    int y;
    int r;
};

const double EP_PI = 3.14159265358979;
const double EP_PI_2 = 1.570796326794895;
const double EP_PI_3_2 = 4.712388980384685;
const double EP_2PI = 6.28318530717958;

// Angle normalisation: into [0, 2π] (both ends can come out) and [−π, π]; the D forms in degrees.
float epNormalAngle360P(float a);
float epNormalAngle180P(float a);
float epNormalAngle360D(float a);
float epNormalAngle180D(float a);
// An angle in degrees within one turn of [−180, 180] folded into it by a single turn, worked in
// double before the float result (the turn between two sampled directions).
float epFoldDegrees(double a);

// Rotation about a centre. epRotate truncates the offsets, Rotate rounds them.
void epRotate(double a, zPoint centre, zPoint p, POINT* out);
void Rotate(double a, zPoint centre, zPoint p, POINT* out);
void Rotate(double a, zPoint centre, POINT* pts, int n);
void Rotate(double a, tag_POINTD centre, tag_POINTD& p);
void Rotate(double a, Gdiplus::PointF centre, Gdiplus::PointF& p);

// Directed angle of a→b in [0, 2π): _x from +x, _y from −y (up on the screen).
double GetAngle_x(double ax, double ay, double bx, double by);
double GetAngle_y(double ax, double ay, double bx, double by);
double GetAngle_x(zPoint a, zPoint b, int reverse, int opposite);
double GetAngle_y(zPoint a, zPoint b, int reverse, int opposite);
double GetAngle_x(Gdiplus::PointF a, Gdiplus::PointF b, int reverse, int opposite);
float GetAngle_y(Gdiplus::PointF a, Gdiplus::PointF b);

// Angle at v from the ray v→p1 to the ray v→p2, in [0, 2π).
double GetAngle(zPoint v, zPoint p1, zPoint p2);
double GetAngle(Gdiplus::PointF v, Gdiplus::PointF p1, Gdiplus::PointF p2);
double epGetAngle(zPoint v, zPoint p1, zPoint p2);
// Brings end into [start, start + 2π) (swapping the two first when keepOrder is 0); the sweep,
// 2π for equal angles.
double epNormalArcAngles(double& start, double& end, int keepOrder);
// Rotation of the matrix's x axis in degrees, [0, 360).
double epCalcAngle(const Gdiplus::Matrix* m);
// Tenths of a degree with the sign turned, as a font escapement.
int Escapement(double a);

POINT epGetMidpoint(POINT a, POINT b, double t);
Gdiplus::PointF center(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
POINT epExtendLine(POINT a, POINT b, long d);
// The point d from b toward a; a itself when d reaches past it.
POINT CtrurtailPoint2(const POINT& a, const POINT& b, double d);
// Add-half per coordinate (negative halves round toward zero).
POINT RoundPt(tag_POINTD p);
// One coordinate to the nearest integer, halves away from zero (zFtoL); NaN gives 0 and values
// beyond the 32-bit range stop at its ends, so that a damaged matrix never makes the cast
// undefined. Inline: the curve and Boolean kernels round every position they make, and a call
// per coordinate showed in their profiles.
inline LONG epRoundCoord(double v)
{
    // Within the range (NaN fails both tests) in one test: a half of v's sign added, then cut
    // toward zero (either zero gives 0).
    if (v > -2147483648.0 && v < 2147483647.0) return (LONG)(v + std::copysign(0.5, v));
    if (std::isnan(v)) return 0;
    return v > 0 ? 2147483647 : (LONG)-2147483647 - 1;
}
inline POINT ptftopt(const Gdiplus::PointF& p) { return POINT{epRoundCoord(p.X), epRoundCoord(p.Y)}; }
POINT ptftopt(const Gdiplus::PointF* p);
inline Gdiplus::PointF pttoptf(POINT p) { return Gdiplus::PointF((float)p.x, (float)p.y); }
// The cubic in[0 … 3] halved at t = 0.5 (de Casteljau) into seven points: out[0 … 3] the first
// half, out[3 … 6] the second.
void ClipingBezier(const tag_POINTD* in, tag_POINTD* out);
int distance(zPoint a, zPoint b);
int distance(int x1, int y1, int x2, int y2);
int distance(int x, int y, zPoint p);
int distance(double dx, double dy);
float distance(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
// x squared; NaN, infinities and denormals come back unchanged.
double pow(double x);

// n must be at least 1.
RECT GetRectByPoints(const POINT* p, int n);
RECT GetRectByPoints(const Gdiplus::PointF* p, int n);
// Corners (l, t), (l, b), (r, b), (r, t).
void GetPointsForRect(int l, int t, int r, int b, POINT* out);
void GetPointsForRect(const RECT* rc, POINT* out);
int RectInRect(RECT* a, RECT* b);
zSize PtToRectOffset(zPoint p, const RECT* rc);
// Crossing count; a point on the top edge counts inside, one on the bottom edge outside.
int epIsPtInGon(zPoint p, POINT* pts, int n);
// The smallest enclosing circle, integer centre and radius; n must be at least 1.
CIRCLE GetFullCircle(POINT* pts, int n);

void epTransfromRect(RECT* rc, const Gdiplus::Matrix* m);
// A null source resets dst to the identity.
void epCloneMatrix(Gdiplus::Matrix* dst, const Gdiplus::Matrix* src);
// 0, points untouched, when m is singular.
int epInvertPoints(const Gdiplus::Matrix* m, Gdiplus::Point* pts, int n);
int epInvertPoints(const Gdiplus::Matrix* m, Gdiplus::PointF* pts, int n);

// Millimetres (tenths, as callers pass them) to pixels with the divisor 25.40002.
int MilToPix(int mm, int dpi);
void epCalcScaleXY(float& sx, float& sy, int x, int y, int dpi);

// Device transforms of GDI device contexts.
// Switches to the advanced graphics mode when needed; m is multiplied in on the left.
void epModifyDeviceTransfrom(eg_gui::GDC* dc, const Gdiplus::Matrix* m);
// The identity world transform, in the advanced graphics mode only.
void epResetDeviceTransform(eg_gui::GDC* dc);
// Saves the DC (the result restores it), resets the world transform, then text mapping with the
// viewport origin at (x, y) and the window origin at 0.
int epResetDevice(eg_gui::GDC* dc, int x, int y);
// Pixels to hundredths of a millimetre on the device, each + 1.
void epPixelToGDI(HDC dc, SIZE& s);
// The largest view zoom in percent for the screen's dpi.
int epGetMaxViewScale();
// Scales the points by the screen's vertical dpi / 96 (taken once per process; 100 % without a
// screen).
void epAdjustPixels(POINT* pts, int n);
