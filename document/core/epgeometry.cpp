#include "document/core/epgeometry.h"

#include "base/zsystem.h"
#include "document/animation/esanimation.h"
#include "graphics/render/gdc.h"

#include <algorithm>
#include <cmath>

namespace
{
const float F_2PI = 6.2831855f;
const float F_PI = 3.1415927f;
const double EPS = 1e-5;

template <class T> T Normal360(T a, T full)
{
    if (a < 0) return full - (-a - (T)zTruncL(-a / full) * full);
    if (a > full) return a - (T)zTruncL(a / full) * full;
    return a;
}

template <class T> T Normal180(T a, T half, T full)
{
    if (a >= -half && a <= half) return a;
    a = Normal360(a, full);
    if (a > half) a -= full;
    return a;
}

// acos of the clamped cosine.
double ClampedAcos(double c)
{
    return std::acos(std::clamp(c, -1.0, 1.0));
}

double Flags(double angle, int reverse, int opposite)
{
    if (opposite) angle = angle > EP_PI ? angle - EP_PI : angle + EP_PI;
    if (reverse) angle = EP_2PI - angle;
    return angle;
}

// The +x angle past the special cases.
double AcosX(double ax, double ay, double bx, double by, double len)
{
    double a = ClampedAcos((bx - ax) / len);
    return ay > by ? EP_2PI - a : a;
}

double AcosY(double ax, double ay, double bx, double by, double len)
{
    double a = ClampedAcos((ay - by) / len);
    return ax > bx ? EP_2PI - a : a;
}

// Add-half, then truncate.
LONG AddHalf(double v)
{
    return zTruncL(v + 0.5);
}

void RotateOffsets(double a, double dx, double dy, double& ox, double& oy)
{
    double c = std::cos(a), s = std::sin(a);
    ox = dx * c - dy * s;
    oy = dx * s + dy * c;
}

bool Inside(const CIRCLE& c, const POINT& p)
{
    return distance(zPoint(c.x, c.y), zPoint(p.x, p.y)) <= c.r;
}

// The farthest pair of the three, for collinear points whose circumcentre has no value.
CIRCLE PairCircle(const POINT& a, const POINT& b)
{
    CIRCLE c;
    c.x = (LONG)(((long long)a.x + b.x) / 2);
    c.y = (LONG)(((long long)a.y + b.y) / 2);
    c.r = std::max(distance(zPoint(c.x, c.y), zPoint(a.x, a.y)), distance(zPoint(c.x, c.y), zPoint(b.x, b.y)));
    return c;
}

CIRCLE ThreePointCircle(const POINT& p1, const POINT& p2, const POINT& p3)
{
    // In 64 bits: stored coordinates reach the ends of the 32-bit range.
    const long long A = (long long)p2.x - p1.x, B = (long long)p2.y - p1.y, C = (long long)p3.x - p1.x, D = (long long)p3.y - p1.y;
    auto sq = [](const POINT& p) { return (double)p.x * p.x + (double)p.y * p.y; };
    const double G = std::trunc((sq(p2) - sq(p1)) / 2), H = std::trunc((sq(p3) - sq(p1)) / 2);
    double den1 = (double)A * D - (double)B * C;
    double den2 = (double)B * C - (double)D * A;
    if (den1 == 0 || den2 == 0)
    {
        auto d2 = [](const POINT& a, const POINT& b) {
            double dx = (double)a.x - b.x, dy = (double)a.y - b.y;
            return dx * dx + dy * dy;
        };
        double d12 = d2(p1, p2), d13 = d2(p1, p3), d23 = d2(p2, p3);
        if (d12 >= d13 && d12 >= d23) return PairCircle(p1, p2);
        if (d13 >= d23) return PairCircle(p1, p3);
        return PairCircle(p2, p3);
    }
    CIRCLE c;
    c.x = zTruncL((G * D - H * B) / den1);
    c.y = zTruncL((G * C - H * A) / den2);
    c.r = distance(zPoint(c.x, c.y), zPoint(p3.x, p3.y));
    return c;
}
} // namespace

float epNormalAngle360P(float a)
{
    return Normal360(a, F_2PI);
}

float epNormalAngle180P(float a)
{
    return Normal180(a, F_PI, F_2PI);
}

float epNormalAngle360D(float a)
{
    return Normal360(a, 360.0f);
}

float epNormalAngle180D(float a)
{
    return Normal180(a, 180.0f, 360.0f);
}

float epFoldDegrees(double a)
{
    if (a > 180) return (float)(a - 360);
    if (a < -180) return (float)(a + 360);
    return (float)a;
}

void epRotate(double a, zPoint centre, zPoint p, POINT* out)
{
    double ox, oy;
    RotateOffsets(a, (double)p.x - centre.x, (double)p.y - centre.y, ox, oy);
    out->x = (LONG)(centre.x + (long long)zTruncL(ox));
    out->y = (LONG)(centre.y + (long long)zTruncL(oy));
}

void Rotate(double a, zPoint centre, zPoint p, POINT* out)
{
    double ox, oy;
    RotateOffsets(a, (double)p.x - centre.x, (double)p.y - centre.y, ox, oy);
    out->x = (LONG)(centre.x + (long long)zFtoL(ox));
    out->y = (LONG)(centre.y + (long long)zFtoL(oy));
}

void Rotate(double a, zPoint centre, POINT* pts, int n)
{
    for (int i = 0; i < n; i++) Rotate(a, centre, zPoint(pts[i].x, pts[i].y), &pts[i]);
}

void Rotate(double a, tag_POINTD centre, tag_POINTD& p)
{
    double ox, oy;
    RotateOffsets(a, (double)p.x - centre.x, (double)p.y - centre.y, ox, oy);
    p.x = centre.x + ox;
    p.y = centre.y + oy;
}

void Rotate(double a, Gdiplus::PointF centre, Gdiplus::PointF& p)
{
    double ox, oy;
    RotateOffsets(a, (double)p.X - centre.X, (double)p.Y - centre.Y, ox, oy);
    p.X = (float)ox + centre.X;
    p.Y = (float)oy + centre.Y;
}

double GetAngle_x(double ax, double ay, double bx, double by)
{
    if (std::fabs(ay - by) < EPS) return ax <= bx ? 0 : EP_PI;
    if (std::fabs(ax - bx) < EPS) return ay <= by ? EP_PI_2 : EP_PI_3_2;
    double len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    if (len < EPS) return 0;
    return AcosX(ax, ay, bx, by, len);
}

double GetAngle_y(double ax, double ay, double bx, double by)
{
    if (std::fabs(ax - bx) < EPS) return ay >= by ? 0 : EP_PI;
    if (std::fabs(ay - by) < EPS) return ax <= bx ? EP_PI_2 : EP_PI_3_2;
    double len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    if (len < EPS) return 0;
    return AcosY(ax, ay, bx, by, len);
}

double GetAngle_x(zPoint a, zPoint b, int reverse, int opposite)
{
    const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double angle;
    if (len < EPS) angle = 0;
    else if (a.y == b.y) angle = b.x < a.x ? EP_PI : 0;
    else if (a.x == b.x) angle = a.y < b.y ? EP_PI_2 : EP_PI_3_2;
    else angle = AcosX(a.x, a.y, b.x, b.y, len);
    return Flags(angle, reverse, opposite);
}

double GetAngle_y(zPoint a, zPoint b, int reverse, int opposite)
{
    const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double angle;
    if (len < EPS) angle = 0;
    else if (a.x == b.x) angle = a.y < b.y ? EP_PI : 0;
    else if (a.y == b.y) angle = a.x < b.x ? EP_PI_2 : EP_PI_3_2;
    else angle = AcosY(a.x, a.y, b.x, b.y, len);
    return Flags(angle, reverse, opposite);
}

double GetAngle_x(Gdiplus::PointF a, Gdiplus::PointF b, int reverse, int opposite)
{
    double dx = (double)b.X - a.X, dy = (double)b.Y - a.Y;
    double len = std::sqrt(dx * dx + dy * dy);
    double angle;
    if (len < EPS) angle = 0;
    else if (std::fabs(dy) < EPS) angle = a.X <= b.X ? 0 : EP_PI;
    else if (std::fabs(dx) < EPS) angle = a.Y < b.Y ? EP_PI_2 : EP_PI_3_2;
    else angle = AcosX(a.X, a.Y, b.X, b.Y, len);
    return Flags(angle, reverse, opposite);
}

float GetAngle_y(Gdiplus::PointF a, Gdiplus::PointF b)
{
    float dx = b.X - a.X, dy = b.Y - a.Y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len < EPS) return 0;
    if (std::fabs(dx) < EPS) return a.Y < b.Y ? F_PI : 0;
    if (std::fabs(dy) < EPS) return a.X < b.X ? (float)EP_PI_2 : (float)EP_PI_3_2;
    float c = std::clamp((a.Y - b.Y) / len, -1.0f, 1.0f);
    float angle = std::acos(c);
    return a.X > b.X ? F_2PI - angle : angle;
}

double GetAngle(zPoint v, zPoint p1, zPoint p2)
{
    double a = GetAngle_x(v, p2, 0, 0) - GetAngle_x(v, p1, 0, 0);
    return a < 0 ? a + EP_2PI : a;
}

double GetAngle(Gdiplus::PointF v, Gdiplus::PointF p1, Gdiplus::PointF p2)
{
    double a = (double)GetAngle_y(v, p2) - GetAngle_y(v, p1);
    return a < 0 ? a + EP_2PI : a;
}

double epGetAngle(zPoint v, zPoint p1, zPoint p2)
{
    double d1 = p1.x - v.x, d2 = p2.x - v.x;
    double m1 = (p1.y - v.y) / (d1 == 0 ? 1e-9 : d1);
    double m2 = (p2.y - v.y) / (d2 == 0 ? 1e-9 : d2);
    double theta = std::atan((m2 - m1) / (m2 * m1 + 1));
    auto sq = [](double ax, double ay, double bx, double by) {
        double dx = (ax - bx) / 100, dy = (ay - by) / 100;
        return dx * dx + dy * dy;
    };
    double t = sq(p1.x, p1.y, p2.x, p2.y) - sq(v.x, v.y, p2.x, p2.y) - sq(v.x, v.y, p1.x, p1.y);
    double result;
    if (t > 0.005) result = theta + EP_PI;
    else if (t <= -0.005) result = theta;
    else
    {
        POINT r1, r2;
        epRotate(theta, v, p1, &r1);
        epRotate(theta + EP_PI, v, p1, &r2);
        result = sq(r1.x, r1.y, p2.x, p2.y) > sq(r2.x, r2.y, p2.x, p2.y) ? theta + EP_PI : theta;
    }
    return result < 0 ? result + EP_2PI : result;
}

double epNormalArcAngles(double& start, double& end, int keepOrder)
{
    double s = keepOrder ? start : end;
    double e = keepOrder ? end : start;
    if (!std::isfinite(s) || !std::isfinite(e - s))
    {
        // No angle to go to: the whole circle from a finite start.
        if (!std::isfinite(s)) s = 0;
        e = s;
    }
    else if (std::fabs(e - s) > 16 * EP_2PI || std::fabs(s) > 1e12)
    {
        // Angles from a file far apart: stepping by whole turns would take for ever (or never
        // move a value that large), the remainder gives the same place.
        double d = std::fmod(e - s, EP_2PI);
        if (d < 0) d += EP_2PI;
        e = s + d;
    }
    else
    {
        while (e > s) e -= EP_2PI;
        while (e < s) e += EP_2PI;
    }
    start = s;
    end = e;
    double d = e - s;
    return std::fabs(d) < EPS ? EP_2PI : d;
}

double epCalcAngle(const Gdiplus::Matrix* m)
{
    Gdiplus::PointF pts[2] = {Gdiplus::PointF(0, 0), Gdiplus::PointF(5000, 0)};
    if (m) m->TransformPoints(pts, 2);
    if (std::fabs((double)pts[0].Y - pts[1].Y) < EPS) return 0;
    return GetAngle_x(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y) * 180 / EP_PI;
}

int Escapement(double a)
{
    return zTruncL(a * -1800 / EP_PI);
}

POINT epGetMidpoint(POINT a, POINT b, double t)
{
    return POINT{zTruncL(a.x + ((double)b.x - a.x) * t), zTruncL(a.y + ((double)b.y - a.y) * t)};
}

Gdiplus::PointF center(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return Gdiplus::PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2);
}

POINT epExtendLine(POINT a, POINT b, long d)
{
    double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    auto sign = [](double v) { return v < 0 ? -1 : 1; };
    if (std::fabs(dx) < EPS)
    {
        if (std::fabs(dy) < EPS) return b;
        return POINT{b.x, zTruncL(b.y + (double)d * sign(dy))};
    }
    if (std::fabs(dy) < EPS) return POINT{zTruncL(b.x + (double)d * sign(dx)), b.y};
    double len = std::sqrt(dx * dx + dy * dy);
    return POINT{zTruncL(b.x + d * dx / len), zTruncL(b.y + d * dy / len)};
}

POINT CtrurtailPoint2(const POINT& a, const POINT& b, double d)
{
    double dx = (double)a.x - b.x, dy = (double)a.y - b.y;
    double len = std::sqrt(dx * dx + dy * dy);
    if (d >= len) return a;
    return POINT{(LONG)(b.x + (long long)zTruncL(dx * d / len)), (LONG)(b.y + (long long)zTruncL(dy * d / len))};
}

POINT RoundPt(tag_POINTD p)
{
    return POINT{AddHalf(p.x), AddHalf(p.y)};
}

POINT ptftopt(const Gdiplus::PointF* p)
{
    return ptftopt(*p);
}

void ClipingBezier(const tag_POINTD* in, tag_POINTD* out)
{
    auto mid = [](tag_POINTD a, tag_POINTD b) { return tag_POINTD{a.x + (b.x - a.x) * 0.5, a.y + (b.y - a.y) * 0.5}; };
    const tag_POINTD a1 = mid(in[0], in[1]), b1 = mid(in[1], in[2]), c1 = mid(in[2], in[3]);
    const tag_POINTD a2 = mid(a1, b1), b2 = mid(b1, c1);
    const tag_POINTD all[7] = {in[0], a1, a2, mid(a2, b2), b2, c1, in[3]};
    for (int i = 0; i < 7; i++) out[i] = all[i];
}

int distance(zPoint a, zPoint b)
{
    double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    return AddHalf(std::sqrt(dx * dx + dy * dy));
}

int distance(int x1, int y1, int x2, int y2)
{
    return distance((double)x2 - x1, (double)y2 - y1);
}

int distance(int x, int y, zPoint p)
{
    return distance(x, y, p.x, p.y);
}

int distance(double dx, double dy)
{
    return zFtoL(std::sqrt(dx * dx + dy * dy));
}

float distance(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    double dx = (double)b.X - a.X, dy = (double)b.Y - a.Y;
    return (float)std::sqrt(dx * dx + dy * dy);
}

double pow(double x)
{
    if (!std::isnormal(x)) return x == 0 ? 0 : x;
    return x * x;
}

RECT GetRectByPoints(const POINT* p, int n)
{
    RECT rc{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < n; i++)
    {
        rc.left = std::min(rc.left, p[i].x);
        rc.top = std::min(rc.top, p[i].y);
        rc.right = std::max(rc.right, p[i].x);
        rc.bottom = std::max(rc.bottom, p[i].y);
    }
    return rc;
}

RECT GetRectByPoints(const Gdiplus::PointF* p, int n)
{
    float l = p[0].X, t = p[0].Y, r = p[0].X, b = p[0].Y;
    for (int i = 1; i < n; i++)
    {
        l = std::min(l, p[i].X);
        t = std::min(t, p[i].Y);
        r = std::max(r, p[i].X);
        b = std::max(b, p[i].Y);
    }
    return RECT{zFtoL(l), zFtoL(t), zFtoL(r), zFtoL(b)};
}

void GetPointsForRect(int l, int t, int r, int b, POINT* out)
{
    out[0] = POINT{l, t};
    out[1] = POINT{l, b};
    out[2] = POINT{r, b};
    out[3] = POINT{r, t};
}

void GetPointsForRect(const RECT* rc, POINT* out)
{
    GetPointsForRect(rc->left, rc->top, rc->right, rc->bottom, out);
}

int RectInRect(RECT* a, RECT* b)
{
    return (a->left >= b->left && a->right <= b->right && a->top >= b->top && a->bottom <= b->bottom) ? 1 : 0;
}

zSize PtToRectOffset(zPoint p, const RECT* rc)
{
    zSize s;
    // In 64 bits, kept to 32 as before.
    s.cx = (LONG)(p.x < rc->left ? (long long)rc->left - p.x : (p.x > rc->right ? (long long)p.x - rc->right : 0));
    s.cy = (LONG)(p.y < rc->top ? (long long)rc->top - p.y : (p.y > rc->bottom ? (long long)p.y - rc->bottom : 0));
    return s;
}

int epIsPtInGon(zPoint p, POINT* pts, int n)
{
    int count = 0;
    for (int i = 0; i < n; i++)
    {
        const POINT& A = pts[i];
        const POINT& B = pts[(i + 1) % n];
        if ((p.y < A.y && p.y < B.y) || (p.y > A.y && p.y > B.y)) continue;
        if (p.y == A.y)
        {
            if (B.y > A.y && p.x <= A.x) count++;
        }
        else if (p.y == B.y)
        {
            if (A.y > B.y && p.x <= B.x) count++;
        }
        else if (A.x == B.x)
        {
            if (p.x < B.x) count++;
        }
        else
        {
            double k = ((double)A.y - B.y) / ((double)A.x - B.x);
            LONG x = zTruncL((p.y - (A.y - A.x * k)) / k);
            if (p.x < x) count++;
        }
    }
    return count & 1;
}

CIRCLE GetFullCircle(POINT* pts, int n)
{
    CIRCLE c{pts[0].x, pts[0].y, 0};
    for (int i = 1; i < n; i++)
    {
        if (Inside(c, pts[i])) continue;
        c = CIRCLE{pts[i].x, pts[i].y, 0};
        for (int j = 0; j < i; j++)
        {
            if (Inside(c, pts[j])) continue;
            c.x = (int)(((long long)pts[i].x + pts[j].x) / 2);
            c.y = (int)(((long long)pts[i].y + pts[j].y) / 2);
            c.r = distance(zPoint(c.x, c.y), zPoint(pts[j].x, pts[j].y));
            for (int k = 0; k < j; k++)
            {
                if (Inside(c, pts[k])) continue;
                c = ThreePointCircle(pts[i], pts[j], pts[k]);
            }
        }
    }
    return c;
}

void epTransfromRect(RECT* rc, const Gdiplus::Matrix* m)
{
    Gdiplus::Point pts[4] = {Gdiplus::Point(rc->left, rc->top), Gdiplus::Point(rc->right, rc->top),
                             Gdiplus::Point(rc->right, rc->bottom), Gdiplus::Point(rc->left, rc->bottom)};
    m->TransformPoints(pts, 4);
    RECT r{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
    for (int i = 1; i < 4; i++)
    {
        r.left = std::min<LONG>(r.left, pts[i].X);
        r.top = std::min<LONG>(r.top, pts[i].Y);
        r.right = std::max<LONG>(r.right, pts[i].X);
        r.bottom = std::max<LONG>(r.bottom, pts[i].Y);
    }
    *rc = r;
}

void epCloneMatrix(Gdiplus::Matrix* dst, const Gdiplus::Matrix* src)
{
    if (!src)
    {
        dst->Reset();
        return;
    }
    float e[6];
    src->GetElements(e);
    dst->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

namespace
{
template <class P> int InvertPoints(const Gdiplus::Matrix* m, P* pts, int n)
{
    esInvertedMatrix inv(m);
    if (!inv) return 0;
    inv.TransformPoints(pts, n);
    return 1;
}
} // namespace

int epInvertPoints(const Gdiplus::Matrix* m, Gdiplus::Point* pts, int n)
{
    return InvertPoints(m, pts, n);
}

int epInvertPoints(const Gdiplus::Matrix* m, Gdiplus::PointF* pts, int n)
{
    return InvertPoints(m, pts, n);
}

int MilToPix(int mm, int dpi)
{
    return zTruncL(((double)mm * dpi) / 25.40002);
}

void epCalcScaleXY(float& sx, float& sy, int x, int y, int dpi)
{
    sx = x * 0.25f / (dpi * 25.4f);
    sy = y * 0.25f / (dpi * 25.4f);
}

void epModifyDeviceTransfrom(eg_gui::GDC* dc, const Gdiplus::Matrix* m)
{
    if (!dc || !m) return;
    HDC hdc = dc->GetSafeHdc();
    if (::GetGraphicsMode(hdc) != GM_ADVANCED) ::SetGraphicsMode(hdc, GM_ADVANCED);
    float e[6];
    m->GetElements(e);
    const XFORM x{e[0], e[1], e[2], e[3], e[4], e[5]};
    ::ModifyWorldTransform(hdc, &x, MWT_LEFTMULTIPLY);
}

void epResetDeviceTransform(eg_gui::GDC* dc)
{
    if (!dc) return;
    HDC hdc = dc->GetSafeHdc();
    if (::GetGraphicsMode(hdc) != GM_ADVANCED) return;
    const XFORM identity{1, 0, 0, 1, 0, 0};
    ::SetWorldTransform(hdc, &identity);
}

int epResetDevice(eg_gui::GDC* dc, int x, int y)
{
    if (!dc) return 0;
    const int saved = dc->SaveDC();
    epResetDeviceTransform(dc);
    HDC hdc = dc->GetSafeHdc();
    ::SetMapMode(hdc, MM_TEXT);
    ::SetViewportOrgEx(hdc, x, y, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    return saved;
}

void epPixelToGDI(HDC dc, SIZE& s)
{
    const int hres = ::GetDeviceCaps(dc, HORZRES), vres = ::GetDeviceCaps(dc, VERTRES);
    if (hres > 0) s.cx = ::GetDeviceCaps(dc, HORZSIZE) * s.cx * 100 / hres + 1;
    if (vres > 0) s.cy = ::GetDeviceCaps(dc, VERTSIZE) * s.cy * 100 / vres + 1;
}

int epGetMaxViewScale()
{
    return zApiGetDIP() * 2500 / 96;
}

void epAdjustPixels(POINT* pts, int n)
{
    // Read once: a later change of the screen's dpi is not followed.
    static const int factor = [] {
        HDC screen = ::GetDC(nullptr);
        if (!screen) return 100;
        const int f = ::GetDeviceCaps(screen, LOGPIXELSY) * 100 / 96;
        ::ReleaseDC(nullptr, screen);
        return f;
    }();
    for (int i = 0; i < n; i++)
    {
        pts[i].x = pts[i].x * factor / 100;
        pts[i].y = pts[i].y * factor / 100;
    }
}
