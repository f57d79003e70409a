// The motion-path builder: the path placed between the object's two states, resampled at
// equal arc lengths with the headings along it, and the per-frame transform between the states.
#include <windows.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "base/zsystem.h"
#include "document/animation/anaction.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaframebuilder.h"
#include "document/animation/eafilm.h"
#include "document/animation/eapathpoint.h"
#include "document/animation/esmatrixcalc.h"
#include "document/core/epgeometry.h"
#include "document/scene/elfframe.h"

namespace
{
const double kPathPi = 3.14159265358979323846;
// Appended steps act in the order they are written, so a matrix chain that uses this reads in the
// order a point passes through it.
const Gdiplus::MatrixOrder kPathAfter = Gdiplus::MatrixOrderAppend;

using eapath::BezierAt;
using eapath::PtD;

POINT PathMap(const Gdiplus::Matrix& m, POINT p)
{
    Gdiplus::PointF q((float)p.x, (float)p.y);
    m.TransformPoints(&q, 1);
    return POINT{zFtoL(q.X), zFtoL(q.Y)};
}

// Whole degrees of a→b, 0..359, as the headings measure them.
int DirectionDegrees(POINT a, POINT b)
{
    const int d = (int)(GetAngle_y((double)a.x, (double)a.y, (double)b.x, (double)b.y) * 180 / kPathPi);
    return ((d % 360) + 360) % 360;
}

double Wrap180(double a)
{
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

// The segments the walks may use: at most kMaxChords chords of 20 per segment.
int UsableSegments(int count)
{
    return std::min((count - 1) / 3, eaActionBuilder::kMaxChords / 20);
}
} // namespace

// One index serves all builders, so the choice outlives the builder it was made on and may exceed
// another path's length.
int eaActionBuilder::m_nActivePtIndex = 0;

eaActionBuilder::~eaActionBuilder()
{
    ReleasePlaced();
    delete[] m_pStored;
}

void eaActionBuilder::ReleasePlaced()
{
    delete[] m_pPositions;
    delete[] m_pHeadings;
    delete[] m_pPath;
    m_pPositions = nullptr;
    m_pHeadings = nullptr;
    m_pPath = nullptr;
    m_nPositions = 0;
    m_nPath = 0;
}

// Copies the path but keeps just the pointer to the action word, which has to stay valid while
// this builder reads it. The old copy is freed before the new one is made, so path must not point
// into m_pStored.
void eaActionBuilder::Fill(const DWORD* action, const Gdiplus::Matrix& matrix, const POINT* path, int count)
{
    m_pAction = action;
    m_matrix = matrix;
    delete[] m_pStored;
    m_pStored = nullptr;
    m_nStored = 0;
    if (path && count > 0)
    {
        m_pStored = new POINT[(size_t)count];
        std::memcpy(m_pStored, path, sizeof(POINT) * (size_t)count);
        m_nStored = count;
    }
}

void eaActionBuilder::ResetMatrix(const Gdiplus::Matrix* m)
{
    if (m)
        m_matrix = *m;
    else
        m_matrix.Reset();
}

POINT eaActionBuilder::GetLastPoint() const
{
    return m_nStored > 0 ? m_pStored[m_nStored - 1] : POINT{0, 0};
}

void eaActionBuilder::CopyAs(const eaActionBuilder* other)
{
    if (!other || other == this) return;
    ReleasePlaced();
    Fill(m_pAction, m_matrix, other->m_pStored, other->m_nStored);
}

void eaActionBuilder::CopyTo(eaActionBuilder* other) const
{
    if (!other || other == this) return;
    other->Fill(m_pAction, m_matrix, m_pStored, m_nStored);
    other->m_ptStart = m_ptStart;
}

// The order of the steps matters: PlacePath reads m_info.matrix and m_ptStart, and Resample reads
// the path that PlacePath leaves. The builder's own matrix is applied between the two moves by
// core, so it turns and scales about that point.
void eaActionBuilder::Initialize(POINT core, const Gdiplus::Matrix& role, const Gdiplus::Matrix& actor, int length)
{
    m_info.matrix = actor;
    m_info.matrix.Translate(-(float)core.x, -(float)core.y, kPathAfter);
    m_info.matrix.Multiply(&m_matrix, kPathAfter);
    m_info.matrix.Translate((float)core.x, (float)core.y, kPathAfter);
    m_info.matrix.Multiply(&role, kPathAfter);
    m_info.dwInfo = m_pAction ? (*m_pAction >> 24) : 255;
    m_nTweening = length;
    m_ptStart = PathMap(role, core);
    PlacePath(role);
    Resample(length);
}

void eaActionBuilder::PlacePath(const Gdiplus::Matrix& role)
{
    ReleasePlaced();
    const POINT p0 = PathMap(GetSourceMatrix(), m_ptStart), p1 = PathMap(m_info.matrix, m_ptStart);
    if (m_nStored < 2)
    {
        m_nPath = 4;
        m_pPath = new POINT[4]{p0, p0, p1, p1};
        return;
    }
    m_nPath = m_nStored;
    m_pPath = new POINT[(size_t)m_nPath];
    for (int i = 0; i < m_nPath; i++) m_pPath[i] = PathMap(role, m_pStored[i]);
    // The stored path is shifted as a whole to begin at p0, and then its end is set to p1. A
    // second-last point that was stored on the end follows it, so that it remains a resting
    // control.
    const long long ox = (long long)p0.x - m_pPath[0].x, oy = (long long)p0.y - m_pPath[0].y;
    for (int i = 0; i < m_nPath; i++)
        m_pPath[i] = POINT{eapath::Saturate(m_pPath[i].x + ox), eapath::Saturate(m_pPath[i].y + oy)};
    m_pPath[m_nPath - 1] = p1;
    if (eapath::Same(m_pStored[m_nStored - 1], m_pStored[m_nStored - 2])) m_pPath[m_nPath - 2] = p1;
}

// Walks the curve twice in chords of a twentieth: first for the total length, then to set
// positions at equal distances along it, so that an even ratio gives an even speed. A straight or
// very short path needs just its two ends, as GetPos interpolates between them.
void eaActionBuilder::Resample(int length)
{
    if (!m_pPath || m_nPath < 1) return;
    const int segments = UsableSegments(m_nPath);
    double total = 0;
    for (int k = 0; k < segments; k++)
    {
        const POINT* bz = m_pPath + 3 * k;
        PtD prev{(double)bz[0].x, (double)bz[0].y};
        for (int i = 1; i <= 20; i++)
        {
            const PtD p = BezierAt(bz, 0.05 * i);
            total += distance(p.x - prev.x, p.y - prev.y);
            prev = p;
        }
    }
    const POINT first = m_pPath[0], last = m_pPath[m_nPath - 1];
    const int straight = m_nPath == 4 && eapath::Same(m_pPath[0], m_pPath[1]) && eapath::Same(m_pPath[2], m_pPath[3]);
    if (straight || total < 100 || segments < 1)
    {
        m_nPositions = 2;
        m_pPositions = new POINT[2]{first, last};
        return;
    }
    // Bounded however long the tween or the path: the positions are never more than the chords.
    const int n = (int)std::clamp(std::max((long long)length + 2, 2LL * m_nPath), 2LL, (long long)kMaxChords);
    // A length of 30 with a 4-point path gives max(32, 8) = 32 positions and 31 equal gaps.
    m_nPositions = n;
    m_pPositions = new POINT[(size_t)n];
    m_pPositions[0] = first;
    int j = 1;
    double running = 0;
    for (int k = 0; k < segments && j <= n - 2; k++)
    {
        const POINT* bz = m_pPath + 3 * k;
        PtD prev{(double)bz[0].x, (double)bz[0].y};
        for (int i = 1; i <= 20 && j <= n - 2; i++)
        {
            const double ti = 0.05 * i;
            const PtD p = BezierAt(bz, ti);
            const double chord = std::sqrt((p.x - prev.x) * (p.x - prev.x) + (p.y - prev.y) * (p.y - prev.y));
            running += chord;
            while (j <= n - 2 && running >= (double)j * total / (n - 1))
            {
                const double target = (double)j * total / (n - 1);
                // Steps back from the chord's end by the part overshot. At ti 0.5, with running
                // 50, chord 10 and target 45, t is 0.5 - 0.5 * 0.05 = 0.475.
                const double t = chord > 0 ? ti - (running - target) / chord * 0.05 : ti;
                const PtD q = BezierAt(bz, t);
                m_pPositions[j++] = POINT{(LONG)q.x, (LONG)q.y};
            }
            prev = p;
        }
    }
    // Rounding, or the limit on segments, may leave targets unreached; these and the last slot
    // take the path's end exactly.
    for (; j < n; j++) m_pPositions[j] = last;
    if (m_pAction && (*m_pAction & 0x100000)) MakeHeadings();
}

void eaActionBuilder::MakeHeadings()
{
    const int n = m_nPositions;
    // Zeroed, and the loop below skips both ends, so the object starts and ends without a turn.
    m_pHeadings = new float[(size_t)n]();
    if (n < 3) return;
    // Whole quarter turns are taken off so that the path's first direction comes within about 45
    // degrees of zero: a start of 100 gets the offset -90, and its headings count from 10.
    const int d0 = DirectionDegrees(m_pPositions[0], m_pPositions[1]);
    double offset = 0;
    if (d0 > 134 && d0 < 226)
        offset = -180;
    else if (d0 >= 226 && d0 <= 314)
        offset = -270;
    else if (d0 >= 46 && d0 <= 134)
        offset = -90;
    float* h = m_pHeadings;
    for (int i = 1; i <= n - 2; i++)
    {
        const POINT a = m_pPositions[i - 1], b = m_pPositions[i + 1];
        const double deg = GetAngle_y((double)a.x, (double)a.y, (double)b.x, (double)b.y) * 180 / kPathPi;
        h[i] = (float)Wrap180(deg + offset);
    }
    // Fade in: the first monotonic run from index 1.
    int l = 2;
    if (n - 1 > 2)
    {
        const int up = h[2] > h[1], down = h[2] < h[1];
        while (l <= n - 2 && ((up && h[l] > h[l - 1]) || (down && h[l] < h[l - 1]))) l++;
    }
    // The factor grows with i, so the turn builds up from the zero at index 0: with l 4 the
    // headings get 1/4, 2/4 and 3/4. The other end mirrors this.
    for (int i = 1; i < l && i <= n - 2; i++) h[i] *= (float)i / (float)l;
    // Fade out: the last monotonic run down from n - 2.
    l = n - 3;
    if (l >= 1)
    {
        const int up = h[l] > h[l + 1], down = h[l] < h[l + 1];
        while (l >= 1 && ((up && h[l] > h[l + 1]) || (down && h[l] < h[l + 1]))) l--;
    }
    l = std::max(l, 0);
    for (int i = n - 2; i >= l && i >= 1; i--) h[i] *= (float)(n - 1 - i) / (float)(n - 1 - l);
}

float eaActionBuilder::GetRatio(float position, int first, int last, int lastAlt, int useAlt) const
{
    // The normal span includes both ends: first 10 and last 19 give 10, so position 15 yields 0.5.
    // If d is 0, a position past first has already returned 1 before the division.
    const int d = useAlt ? lastAlt - first : last - first + 1;
    if (d < 0 || position <= (float)first) return 0;
    if (position - (float)first >= (float)d) return 1;
    const float u = (position - (float)first) / (float)d;
    // Bits 17 and 18 choose the easing. Halfway, 1 gives 0.29 for a slow start, 2 gives 0.71 for a
    // slow end, and 3 gives 0.5, slow at both.
    switch (m_pAction ? (*m_pAction >> 17) & 3 : 0)
    {
    case 1: return (float)(1 - std::cos(u * kPathPi / 2));
    case 2: return (float)std::sin(u * kPathPi / 2);
    case 3: return (float)((1 - std::cos(u * kPathPi)) / 2);
    default: return u;
    }
}

POINT eaActionBuilder::GetPos(float r) const
{
    const int n = m_nPositions;
    if (!m_pPositions || n < 1) return POINT{0, 0};
    // Written this way so that a NaN also takes the first position and does not become an index.
    if (!(r > 0)) return m_pPositions[0];
    if (r >= 1) return m_pPositions[n - 1];
    const float at = (float)(n - 1) * r;
    const int i = (int)at;
    if (i >= n - 1) return m_pPositions[n - 1];
    const double f = at - (float)i;
    const POINT a = m_pPositions[i], b = m_pPositions[i + 1];
    // Between two positions, so within their range; truncated as the positions are.
    return POINT{(LONG)std::trunc(a.x + ((double)b.x - a.x) * f), (LONG)std::trunc(a.y + ((double)b.y - a.y) * f)};
}

float eaActionBuilder::GetBindingAngle(float r) const
{
    const int n = m_nPositions;
    if (!m_pHeadings || n < 1) return 0;
    if (!(r > 0) || r >= 1) return r > 0 || n < 2 ? 0.0f : m_pHeadings[0];
    const int i = (int)((float)(n - 1) * r);
    return i < n - 1 ? m_pHeadings[i] : 0.0f;
}

// Direction 0 takes the shorter way, 1 the rising angle and others the falling one. From 350 to
// 10, both 0 and 1 turn by 20, and 2 turns by -340. Nearly equal angles are left alone, or a
// difference of -0.0001 would become a full circle under direction 1.
float eaActionBuilder::TurnAngle(float from, float to, DWORD direction, DWORD turns, float r) const
{
    float d = to - from;
    if (std::fabs(d) >= 0.001f)
    {
        if (direction == 0)
            d = (float)Wrap180(d);
        else if (direction == 1)
        {
            if (d < 0) d += 360;
        }
        else if (d > 0)
            d -= 360;
    }
    float angle = from + d * r;
    if (turns)
    {
        const float extra = 360.0f * (float)turns * r;
        angle += (direction == 1 || (direction == 0 && angle >= 0)) ? extra : -extra;
    }
    return angle;
}

void eaActionBuilder::AnalyseMatrix(float r, const RECT& rect, Gdiplus::Matrix& m) const
{
    if (!m_pPrev) return;
    if (r <= 0)
    {
        m.Multiply(&GetSourceMatrix(), kPathAfter);
        return;
    }
    if (r >= 1)
    {
        m.Multiply(&m_info.matrix, kPathAfter);
        return;
    }
    const zPoint start(m_ptStart.x, m_ptStart.y);
    const esMatrixCalculator S(&GetSourceMatrix(), start), A(&m_info.matrix, start);
    const DWORD word = m_pAction ? *m_pAction : 0;
    // Between the ends, the start point goes to the origin, scale, shear and rotation act around
    // it, and the last move sets it on the path position.
    Gdiplus::Matrix w(1, 0, 0, 1, -(float)start.x, -(float)start.y);
    // A flip from 1 to -1 passes through 0 in the middle; sy is then replaced by 0.001, as a zero
    // scale would leave a matrix without an inverse.
    const float sx = S.scaleX + (A.scaleX - S.scaleX) * r, sy = S.scaleY + (A.scaleY - S.scaleY) * r;
    if (std::fabs(sx - 1) >= 1e-5f || std::fabs(sy - 1) >= 1e-5f)
        w.Scale(sx, std::fabs(sy) < 1e-5f ? 0.001f : sy, kPathAfter);
    if (std::fabs(S.shearX) >= 1e-5f || std::fabs(A.shearX) >= 1e-5f)
    {
        const Gdiplus::Matrix shear(1, 0, S.shearX + (A.shearX - S.shearX) * r, 1, 0, 0);
        w.Multiply(&shear, kPathAfter);
    }
    if (std::fabs(S.shearY) >= 1e-5f || std::fabs(A.shearY) >= 1e-5f)
    {
        const Gdiplus::Matrix shear(1, S.shearY + (A.shearY - S.shearY) * r, 0, 1, 0, 0);
        w.Multiply(&shear, kPathAfter);
    }
    const float angle = TurnAngle(S.angle, A.angle, word & 3, (word >> 2) & 0x3F, r);
    if (std::fabs(angle) >= 1e-5f) w.Rotate(angle, kPathAfter);
    const POINT pos = GetPos(r);
    w.Translate((float)pos.x, (float)pos.y, kPathAfter);
    m.Multiply(&w, kPathAfter);
    float h = GetBindingAngle(r);
    const DWORD hturns = (word >> 10) & 0x3F;
    // Equal from and to leave a difference of 0, so this adds just the share of whole turns due at
    // r.
    if (hturns) h = TurnAngle(h, h, (word >> 8) & 3, hturns, r);
    if (h != 0)
    {
        const Gdiplus::PointF c((float)(((long long)rect.left + rect.right) / 2),
                                (float)(((long long)rect.top + rect.bottom) / 2));
        // Prepended so that it acts before all else in m, turning the object about its own centre
        // in its untransformed coordinates.
        m.RotateAt(h, c, Gdiplus::MatrixOrderPrepend);
    }
}

void eaActionBuilder::BuildFrame(elfFrame* frame, const RECT& rect, float r)
{
    if (!frame) return;
    Gdiplus::Matrix m;
    if (!frame->IsIdentity()) m = *frame->GetTransfrom();
    AnalyseMatrix(r, rect, m);
    frame->MultiplyMatrix(&m);
    OnSetChange(frame, rect, r);
}

void eaActionBuilder::OnSetChange(elfFrame* frame, const RECT&, float r) const
{
    const int a = (int)GetSourceOpacity(), b = (int)(m_info.dwInfo & 0xFF);
    if (!frame || (a == 255 && b == 255)) return;
    // A ratio far outside the tween (from damaged data) takes the opacity to one end, not past it.
    float step = (float)(b - a) * r;
    step = std::isnan(step) ? 0.0f : std::clamp(step, -255.0f, 255.0f);
    // From 255 to 55 at a ratio of 0.25 the step is -50 and the opacity 205.
    const int opacity = std::clamp(a + (int)step, 0, 255);
    if (opacity != 255) frame->SetOpacity((DWORD)opacity, 0);
}

int eaActionBuilder::IsVisible(enmFrameType type, WORD showMode) const
{
    if (type == eftInTween) return 1;
    const DWORD word = m_pAction ? *m_pAction : 0xFF000000;
    // Hidden at and after the key if bit 19 is set or the opacity byte is 0. Without an action the
    // word above stands for full opacity, so the object shows.
    const int v = ((word & 0x80000) || !(word >> 24)) ? 0 : 1;
    if (type == eftAtKey || type == eftAfterKey) return v;
    switch (showMode)
    {
    case 0:
    case 0x200: return type == eftBeforeTween ? 1 : v;
    case 0x100: return type == eftBeforeTween ? 0 : v;
    default: return 0;
    }
}
