/*
 * Turns a position inside a show into a ratio, and the ratio into a matrix, a clip and an opacity
 * recorded on a frame; visibility depends on the place in the show alone. Initialize comes first,
 * and after the previous show's info is final, because it copies that info's matrix before laying
 * out the timed segments. Drawing then goes from GetRatio to BuildFrame, which applies the source
 * matrix before the motion of the segment found for the ratio and leaves clip and opacity to
 * OnSetChange. In mode 0 the ratio falls from 1 to 0, so the motion shapes play backwards.
 */
#include "document/animation/eaframebuilder.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include "base/zchain.h"
#include "base/zsystem.h"
#include "document/animation/aneffect.h"
#include "document/core/epgeometry.h"
#include "document/core/esmatrix.h"
#include "document/scene/elfframe.h"

namespace
{
const double kLocusPi = 3.14159265358979323846;
// Appended operations act after those already in the matrix, so the calls below read in the order
// a point goes through them.
const Gdiplus::MatrixOrder kLocusAfter = Gdiplus::MatrixOrderAppend;

// The bounds of rect's corners under m (rect itself for null or the identity).
RECT MappedBounds(const RECT& rect, const Gdiplus::Matrix* m)
{
    if (!m || m->IsIdentity()) return rect;
    Gdiplus::PointF p[4] = {{(float)rect.left, (float)rect.top},
                            {(float)rect.right, (float)rect.top},
                            {(float)rect.right, (float)rect.bottom},
                            {(float)rect.left, (float)rect.bottom}};
    m->TransformPoints(p, 4);
    float l = p[0].X, t = p[0].Y, r = p[0].X, b = p[0].Y;
    for (const Gdiplus::PointF& q : p)
        l = std::min(l, q.X), t = std::min(t, q.Y), r = std::max(r, q.X), b = std::max(b, q.Y);
    return RECT{zFtoL(l), zFtoL(t), zFtoL(r), zFtoL(b)};
}

// About c: translate by -c, op, translate by c (op appended between).
void AboutStart(Gdiplus::Matrix& m, POINT c)
{
    m.Translate(-(float)c.x, -(float)c.y, kLocusAfter);
}
void AboutEnd(Gdiplus::Matrix& m, POINT c)
{
    m.Translate((float)c.x, (float)c.y, kLocusAfter);
}
void UniformAbout(Gdiplus::Matrix& m, POINT c, float s)
{
    AboutStart(m, c);
    m.Scale(s, s, kLocusAfter);
    AboutEnd(m, c);
}
} // namespace

// ------------------------------------------------------------------ eaFrameBuilder

const Gdiplus::Matrix& eaFrameBuilder::GetSourceMatrix() const
{
    // Static because the method returns a reference, which must outlive the call when there is no
    // previous info.
    static const Gdiplus::Matrix identity;
    return m_pPrev ? m_pPrev->matrix : identity;
}

// ------------------------------------------------------------------ esLocus

void esLocus::SetMove(float ddx, float ddy, float fx0, float fy0)
{
    // dx and dy are the travel, not the end: x runs from x0 to x0 + dx. The scale, shear and
    // rotate setters take end values instead, each end before its start.
    dx = ddx, dy = ddy, x0 = fx0, y0 = fy0;
    flags |= kMove;
}

void esLocus::SetScale(float fsx1, float fsy1, float fsx0, float fsy0)
{
    sx1 = fsx1, sy1 = fsy1, sx0 = fsx0, sy0 = fsy0;
    flags |= kScale;
}

void esLocus::SetShear(float fh1, float fh0)
{
    h1 = fh1, h0 = fh0;
    flags |= kShear;
}

void esLocus::SetRotate(float fr1, float fr0)
{
    r1 = fr1, r0 = fr0;
    flags |= kRotate;
}

void esLocus::SetMotion(WORD kind, int param1, int param2)
{
    // A kind other than 0 makes GetMatrix ignore the move, scale, shear and rotate values; kind 0
    // uses them.
    motion = kind, p1 = param1, p2 = param2;
    flags |= kMotion;
}

POINT esLocus::CentreFor(const RECT& rect, const Gdiplus::Matrix* m) const
{
    const RECT r = MappedBounds(rect, m);
    // Summed in 64 bits, since two large LONG edges could overflow before the halving.
    const LONG mx = (LONG)(((long long)r.left + r.right) / 2), my = (LONG)(((long long)r.top + r.bottom) / 2);
    // Anchors run clockwise from the top left corner, and any other value gives the middle. For
    // the rectangle 0, 0, 100, 40 anchor 4 is (100, 20).
    switch (anchor)
    {
    case 1: return POINT{r.left, r.top};
    case 2: return POINT{mx, r.top};
    case 3: return POINT{r.right, r.top};
    case 4: return POINT{r.right, my};
    case 5: return POINT{r.right, r.bottom};
    case 6: return POINT{mx, r.bottom};
    case 7: return POINT{r.left, r.bottom};
    case 8: return POINT{r.left, my};
    default: return POINT{mx, my};
    }
}

void esLocus::ResetCenter(const RECT& rect, const Gdiplus::Matrix* m)
{
    if (centreFixed) return;
    const POINT c = CentreFor(rect, m);
    cx = c.x, cy = c.y;
}

namespace
{
void LinearMotion(const esLocus& l, float u, POINT c, Gdiplus::Matrix& m)
{
    // Scale, shear and turn share the centre c; the move comes last so that they do not distort
    // it. At u = 0.25 a scale from 1 to 2 gives 1.25.
    if (l.flags & (esLocus::kScale | esLocus::kShear | esLocus::kRotate))
    {
        AboutStart(m, c);
        const float sx = l.sx0 + (l.sx1 - l.sx0) * u, sy = l.sy0 + (l.sy1 - l.sy0) * u;
        if (std::fabs(sx) >= 1e-5f && std::fabs(sy) >= 1e-5f) m.Scale(sx, sy, kLocusAfter);
        m.Shear(l.h0 + (l.h1 - l.h0) * u, 0, kLocusAfter);
        // GDI+ turns clockwise for positive degrees when y points down, so the minus makes
        // positive r0 and r1 turn counter-clockwise.
        m.Rotate(-(l.r0 + (l.r1 - l.r0) * u), kLocusAfter);
        AboutEnd(m, c);
    }
    if (l.flags & esLocus::kMove) m.Translate(l.x0 + l.dx * u, l.y0 + l.dy * u, kLocusAfter);
}

// The height follows a cosine over two full periods, damped by 0.8 to the power of its angle; the
// absolute value folds the swings to one side, which makes the bounces. With p1 = 0 and p2 = 100,
// u = 1 gives the offset (-50, -120). At u = 0 there is no matrix.
int BounceMotion(const esLocus& l, double u, Gdiplus::Matrix& m)
{
    if (u <= 0) return 0;
    const double p2 = l.p2;
    if (l.p1)
    {
        const double b = std::cos(kLocusPi * u / 2), d = 4 * kLocusPi * (1 - b);
        const double h = std::pow(0.8, d) * 1.2 * p2 * std::cos(d);
        m.Translate((float)(p2 * (1 - b) / 2), (float)(1.2 * p2 - std::fabs(h)), kLocusAfter);
        return 1;
    }
    const double s = std::sin(kLocusPi * u / 2);
    double e = -1.2 * p2;
    if (s < 1)
    {
        const double f = 4 * kLocusPi * (1 - s);
        e = -std::fabs(std::pow(0.8, f) * std::cos(f) * e);
    }
    m.Translate((float)(-p2 * s / 2), (float)e, kLocusAfter);
    return 1;
}

// At u = 0 the size is full and the offset zero. At u = 1 the size is about 0.16 and the radius
// 1.5 * p2, after three quarters of a turn. A nonzero p1 reverses the turn, starts it a quarter
// turn away and doubles the radius.
void SpiralMotion(const esLocus& l, double u, POINT c, Gdiplus::Matrix& m)
{
    UniformAbout(m, c, (float)std::sin(((1 - u) * 0.9 + 0.1) * kLocusPi / 2));
    double r = 1.5 * l.p2 * std::sin(kLocusPi * u / 2), a = 3 * kLocusPi * u / 2;
    if (l.p1) a = -a - kLocusPi / 2, r = 2 * r;
    m.Translate((float)(r * std::sin(a)), (float)(r * std::cos(a)), kLocusAfter);
}

void SwingMotion(const esLocus& l, double u, Gdiplus::Matrix& m)
{
    // The angle runs from minus half a turn at u = 0 to 0 at u = 1, and the turned point itself
    // serves as the offset.
    const double theta = -kLocusPi * std::cos(kLocusPi * u / 2);
    POINT q;
    Rotate(theta, zPoint(l.p1, l.p2 / 2), zPoint(l.p1, l.p2), &q);
    m.Translate((float)q.x, (float)q.y, kLocusAfter);
}

int DropMotion(const esLocus& l, double u, POINT c, Gdiplus::Matrix& m)
{
    if (u <= 0) return 0;
    const double p2 = l.p2;
    if (l.p1)
    {
        m.Translate(0, (float)(1.2 * p2 - std::fabs(1.2 * p2 * std::cos(kLocusPi * u / 2))), kLocusAfter);
        return 1;
    }
    // d falls from 3 pi at u = 0 to 0 at u = 1. Over its three stretches of pi the tilt goes from
    // 0 to 45 degrees, swings to -45, then stays there.
    const double s = std::sin(kLocusPi * u / 2), d = 3 * kLocusPi * (1 - s);
    double angle = -45;
    if (d > kLocusPi)
    {
        const double f = d - kLocusPi;
        angle = f < kLocusPi ? 90 * f / kLocusPi - 45 : (1 - (f - kLocusPi) / kLocusPi) * 45;
    }
    AboutStart(m, c);
    m.Rotate((float)angle, kLocusAfter);
    AboutEnd(m, c);
    double y = -p2;
    // sin(d) / d would be 0 / 0 once s reaches 1; its limit is 1, which the preset -p2 already
    // stands for.
    if (s < 1) y = -std::fabs(std::sin(d) / d * (-p2));
    m.Translate(0, (float)y, kLocusAfter);
    return 1;
}

int TumbleMotion(const esLocus& l, double u, POINT c, Gdiplus::Matrix& m)
{
    if (u < 0) return 0;
    double d, b;
    if (l.p1)
        d = 1 - std::cos(kLocusPi * u / 2), b = l.p2;
    else
        d = std::sin(kLocusPi * u / 2), b = -l.p2;
    AboutStart(m, c);
    m.Shear((float)(0.2 * std::sin(2 * kLocusPi * d)), 0, kLocusAfter);
    // The height factor goes from 1 at d = 0 through zero to -0.6 at d = 1, so the object ends
    // upside down before the turn of 270 degrees is added.
    m.Scale(1, (float)(0.8 * std::cos(kLocusPi * d) + 0.2), kLocusAfter);
    m.Rotate((float)(270 * d), kLocusAfter);
    AboutEnd(m, c);
    m.Translate(0, (float)(d < 1 ? b * d : b), kLocusAfter);
    return 1;
}
} // namespace

int esLocus::GetMatrix(float t, POINT c, Gdiplus::Matrix& m) const
{
    m.Reset();
    if (!flags) return 0;
    const float span = t1 - t0;
    // Progress within this segment: from 0.5 to 1, t = 0.75 gives 0.5. A segment of no length
    // counts as finished, which also avoids the division by zero. u is not clamped here.
    const float u = span != 0 ? (t - t0) / span : 1.0f;
    const double du = u;
    switch (motion)
    {
    case 0: LinearMotion(*this, u, c, m); return 1;
    case 1: return BounceMotion(*this, du, m);
    case 2: SpiralMotion(*this, du, c, m); return 1;
    case 3: SwingMotion(*this, du, m); return 1;
    case 4:
        UniformAbout(m, c, (float)(1 + std::sin(kLocusPi * du / 2)));
        m.Translate((float)(std::cos(3 * kLocusPi * du / 4) * p2 * du), (float)(std::sin(3 * kLocusPi * du / 4) * p2 * du), kLocusAfter);
        return 1;
    case 5:
        AboutStart(m, c);
        // The width factor is 1 at u = 0, 0 at 1/3, -1 at 2/3 and 0 again at 1, like a card
        // turning about its vertical axis.
        m.Scale((float)std::cos(3 * kLocusPi * du / 2), 1, kLocusAfter);
        AboutEnd(m, c);
        return 1;
    case 6: return DropMotion(*this, du, c, m);
    case 7: return TumbleMotion(*this, du, c, m);
    // Three pulses whose strength grows with the square of u: the size starts at 1 and ends at
    // 1.25.
    case 8: UniformAbout(m, c, (float)(std::cos(6 * kLocusPi * du) / 4 * du * du + 1)); return 1;
    default: return 0;
    }
}

// ------------------------------------------------------------------ esEffectLocus

esLocus* esEffectLocus::AddLocus(int anchor, float t1)
{
    esLocus* l = new esLocus;
    l->anchor = anchor;
    l->t0 = m_pLast ? m_pLast->t1 : 0.0f;
    // Segments must be added with rising t1, because the lookup takes the first one that t does
    // not exceed.
    l->t1 = t1;
    zChain<esLocus>{&esLocus::next, m_pFirst, m_pLast}.Append(l);
    return l;
}

void esEffectLocus::RemoveAll()
{
    zChain<esLocus>{&esLocus::next, m_pFirst, m_pLast}.DeleteAll();
}

int esEffectLocus::GetCount() const
{
    int n = 0;
    for (const esLocus* l = m_pFirst; l; l = l->next) n++;
    return n;
}

int esEffectLocus::GetMatrix(float t, const RECT& rect, const Gdiplus::Matrix* m, Gdiplus::Matrix& out) const
{
    for (const esLocus* l = m_pFirst; l; l = l->next)
    {
        // A shared boundary belongs to the earlier segment: with ends at 0.5 and 1, t = 0.5 takes
        // the first and 0.6 the second.
        if (t > l->t1) continue;
        const POINT c = l->centreFixed ? POINT{l->cx, l->cy} : l->CentreFor(rect, m);
        return l->GetMatrix(t, c, out);
    }
    return 0;
}

// ------------------------------------------------------------------ eaEffectBuilder

eaEffectBuilder::eaEffectBuilder(const anEffect* effect) : eaFrameBuilder(eabEffect)
{
    if (effect) m_dwEffect = effect->m_dwEffect;
}

eaEffectBuilder::~eaEffectBuilder()
{
    delete[] m_pSeeds;
}

float eaEffectBuilder::Ease(int easing, float e)
{
    // Only the low two bits count, so GetRatio can pass the shifted effect code unmasked. At e =
    // 0.5 the cases 1, 2 and 3 give about 0.29, 0.71 and 0.5.
    switch (easing & 3)
    {
    case 1: return (float)(1 - std::cos(e * kLocusPi / 2));
    case 2: return (float)std::sin(e * kLocusPi / 2);
    case 3: return (float)((1 - std::cos(e * kLocusPi)) / 2);
    default: return e;
    }
}

float eaEffectBuilder::GetRatio(float position, int first, int last, int lastAlt, int useAlt) const
{
    if (useAlt) last = lastAlt;
    // Both ends count: for 10 to 19, n is 10, position 15 gives 0.5 before easing, and 1 is
    // reached only at 20.
    const int n = last - first + 1;
    float e;
    if (first == last)
        e = 1;
    else if (position <= (float)first)
        e = 0;
    else if (position - (float)first >= (float)n)
        e = 1;
    else
        e = Ease((int)(m_dwEffect >> 2), (position - (float)first) / (float)n);
    // This cancels the final 1 - e, so outside mode 0 the ratio rises with time instead of
    // falling.
    if (GetMode() != 0) e = 1 - e;
    const int repeat = (int)((m_dwEffect >> 20) & 0xFF);
    // Repeats cut the eased run into equal parts: with repeat = 1, e = 0.75 becomes 0.5 of the
    // second part. Exact 0 and 1 are left out, or a finished run would wrap back to 0.
    if (repeat > 0 && e > 0 && e < 1)
    {
        const float g = 1.0f / (float)(repeat + 1);
        e = (e - (float)(int)(e / g) * g) * (float)(repeat + 1);
    }
    return 1 - e;
}

int eaEffectBuilder::IsVisible(enmFrameType type, WORD showMode) const
{
    const int mode = GetMode();
    if (type == eftInTween) return 1;
    if (type == eftAtKey) return mode != 2;
    if (GetKind() == 11) return 0;
    // Mode 2 hides the object from the key onwards, whatever the show mode.
    const int later = (type == eftAfterKey || type == eftAfterEnd) && mode != 2;
    switch (showMode)
    {
    case 0: return type == eftBeforeTween ? mode != 0 : later;
    case 0x100: return type == eftBeforeTween ? 0 : later;
    case 0x200: return type == eftBeforeTween ? 1 : later;
    // Unlike the other show modes, this one hides the object after the end even when it was
    // visible after the key.
    case 0x300: return type == eftAfterKey ? mode != 2 : 0;
    default: return 0;
    }
}

void eaEffectBuilder::Initialize(const Gdiplus::Matrix* toLocal, const RECT* stage, const RECT* object, int length)
{
    m_info.matrix = GetSourceMatrix();
    m_info.dwInfo = 255;
    m_nTweening = length;
    // Must precede the tests of kind and mode below, which read the effect code it picks.
    if (GetOptions() & 0x8000) SetRandomEffect();
    m_loci.RemoveAll();
    if (!(GetOptions() & 1)) return;
    const RECT s = MappedBounds(stage ? *stage : RECT{0, 0, 0, 0}, toLocal);
    // Widened to 64 bits and clamped, so an edge near the LONG limits stops there instead of
    // wrapping round.
    auto grown = [](LONG v, int by) { return (LONG)std::clamp<long long>((long long)v + by, LONG_MIN, LONG_MAX); };
    m_rcStage = RECT{grown(s.left, -800), grown(s.top, -800), grown(s.right, 800), grown(s.bottom, 800)};
    m_rcObject = object ? *object : RECT{0, 0, 0, 0};
    if (GetMode() == 1)
        InitEmphasis();
    else
        InitLoci(length);
}

void eaEffectBuilder::InitEmphasis()
{
    const int kind = GetKind();
    if (kind != 112 && kind != 113) return;
    esLocus* l = Whole();
    const float to = kind == 112 ? 2.0f : 0.5f;
    l->SetScale(to, to, 1, 1);
    l->ResetCenter(m_rcObject, &GetSourceMatrix());
    // Set only after ResetCenter, which does nothing once the centre is fixed. From here on,
    // drawing uses this same centre whatever rectangle it is given.
    l->centreFixed = 1;
    Gdiplus::Matrix at1;
    // The state at ratio 1 goes into this builder's own info, so the next show starts from the
    // enlarged or reduced object.
    if (l->GetMatrix(1.0f, POINT{l->cx, l->cy}, at1)) m_info.matrix.Multiply(&at1, kLocusAfter);
}

void eaEffectBuilder::AnalyseMatrix(float r, const RECT& rect, Gdiplus::Matrix& m) const
{
    m.Multiply(&GetSourceMatrix(), kLocusAfter);
    if (!(GetOptions() & 1)) return;
    Gdiplus::Matrix l;
    // The clamp keeps a ratio above 1 on the last segment and stops one below 0 from extrapolating
    // the first. The centre is taken under m, with the source matrix already in it.
    if (m_loci.GetMatrix(std::clamp(r, 0.0f, 1.0f), rect, &m, l)) m.Multiply(&l, kLocusAfter);
}

void eaEffectBuilder::BuildFrame(elfFrame* frame, const RECT& rect, float r)
{
    if (!frame) return;
    Gdiplus::Matrix m;
    if (!frame->IsIdentity()) m = *frame->GetTransfrom();
    if ((GetOptions() & 3) == 3)
    {
        m.Multiply(&GetSourceMatrix(), kLocusAfter);
        Gdiplus::Matrix l;
        esMatrix inner;
        if (m_loci.GetMatrix(r, rect, &m, l)) inner.to_inside(&m, &l);
        frame->MultiplyMatrix(&m);
        OnSetChange(frame, &rect, r);
        frame->MultiplyMatrix(&inner);
        return;
    }
    AnalyseMatrix(r, rect, m);
    frame->MultiplyMatrix(&m);
    OnSetChange(frame, &rect, r);
}

void eaEffectBuilder::OnSetChange(elfFrame* frame, const RECT* rect, float r)
{
    // Written as a negated range test so that a NaN ratio is rejected too.
    if (!frame || !(r >= 0 && r <= 1)) return;
    // At ratio 0 the whole object is revealed, so no clip is needed.
    if ((GetOptions() & 2) && r > 0 && rect) SetClipPath(frame, rect, 1 - r);
    const DWORD a = GetSourceOpacity();
    // Fades from the source opacity: 200 at r = 0.25 gives 150, and r = 1 gives 0.
    const DWORD opacity = (GetOptions() & 0x4000) ? a - (DWORD)(int)((float)a * r) : a;
    if (opacity != 255) frame->SetOpacity(opacity, 0);
}
