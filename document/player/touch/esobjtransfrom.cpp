// The gesture transform's arithmetic: from two figures, into a matrix, and its animations.
#include "document/player/touch/esobjtransfrom.h"

#include <algorithm>
#include <cmath>

#include "base/zsystem.h"
#include "base/ztime.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr float kEps = 0.00001f;
// A pinch or turn needs both fingers this far from their centre (half their distance).
constexpr int kPinchRadius = 400;
// The sample window of the gesture core: a momentum older or longer than this is stale.
constexpr DWORD kWindowMs = 50;
constexpr DWORD kFreshMs = 25;
constexpr DWORD kShortestMs = 200;
constexpr DWORD kLongestShiftMs = 400;

double DirectionOf(zPoint from, zPoint to)
{
    const double dx = (double)to.x - from.x, dy = (double)to.y - from.y;
    if (dx == 0 && dy == 0) return 0;
    const double a = std::atan2(dy, dx);
    return a < 0 ? a + 2 * kPi : a;
}

// The angle the reference point turned by about from's centre, once the move of the centre is
// taken out.
double TurnDegrees(const CIRCLEEX& from, const CIRCLEEX& to)
{
    const zPoint moved(to.point.x + from.center.x - to.center.x, to.point.y + from.center.y - to.center.y);
    return esTouchAngle(from.center, from.point, moved) * 180.0 / kPi;
}

double FoldDegrees(double a)
{
    if (a > 180) return a - 360;
    if (a < -180) return a + 360;
    return a;
}

DWORD Truncated(double v)
{
    return (DWORD)std::fabs(v);
}
} // namespace

double esTouchAngle(zPoint centre, zPoint first, zPoint second)
{
    const double a = DirectionOf(centre, second) - DirectionOf(centre, first);
    return a < 0 ? a + 2 * kPi : a;
}

void esObjTransfrom::CalcFromCircles(const CIRCLEEX& from, const CIRCLEEX& to)
{
    if (to.time < from.time)
    {
        Reset();
        return;
    }
    m_dwTime = zApiGetTickCount();
    m_dwDuration = to.time - from.time;
    m_fOriginX = (float)from.center.x;
    m_fOriginY = (float)from.center.y;
    m_fDx = (float)(to.center.x - from.center.x);
    m_fDy = (float)(to.center.y - from.center.y);
    if (from.radius > kPinchRadius && to.radius > kPinchRadius)
    {
        const double k = (m_fScaleX + m_fScaleY) / 2.0;
        const int moved = (int)std::sqrt((double)m_fDx * m_fDx + (double)m_fDy * m_fDy);
        float scale;
        // A pan is not taken for a pinch.
        if (std::fabs(k - 1) < kEps && std::abs(from.radius - to.radius) <= moved)
            scale = 1;
        else
            scale = (float)((int)((double)to.radius * 100 / from.radius + 0.5)) / 100.0f;
        m_fScaleX = m_fScaleY = scale;
        m_fRotation = (float)zFtoL(TurnDegrees(from, to));
    }
    m_nState = kTracking;
}

void esObjTransfrom::CalcMoment(const CIRCLEEX& from, const CIRCLEEX& to)
{
    if (to.time < from.time)
    {
        Reset();
        return;
    }
    m_dwTime = zApiGetTickCount();
    m_dwDuration = to.time - from.time;
    m_fOriginX = (float)from.center.x;
    m_fOriginY = (float)from.center.y;
    m_fDx = (float)(to.center.x - from.center.x);
    m_fDy = (float)(to.center.y - from.center.y);
    if (from.radius > 10 && to.radius > 10)
    {
        m_fScaleX = m_fScaleY = (float)((double)to.radius / from.radius);
        m_fRotation = 0;
        if (from.radius > kPinchRadius && to.radius > kPinchRadius) m_fRotation = (float)FoldDegrees(TurnDegrees(from, to));
    }
    m_nState = kNone;
}

void esObjTransfrom::CalcFit(const CIRCLEEX& from, const CIRCLEEX& to)
{
    m_fOriginX = (float)from.center.x;
    m_fOriginY = (float)from.center.y;
    m_fDx = (float)(to.center.x - from.center.x);
    m_fDy = (float)(to.center.y - from.center.y);
    m_fScaleX = m_fScaleY = 1;
    m_fRotation = 0;
    if (from.radius > 0 && to.radius > 0)
    {
        m_fScaleX = m_fScaleY = (float)((double)to.radius / from.radius);
        m_fRotation = (float)FoldDegrees(TurnDegrees(from, to));
    }
    m_nState = kNone;
}

int esObjTransfrom::IsIdentity() const
{
    return std::fabs(m_fDx) < kEps && std::fabs(m_fDy) < kEps && std::fabs(m_fScaleX - 1) < kEps &&
                   std::fabs(m_fScaleY - 1) < kEps && std::fabs(m_fRotation) < kEps
               ? 1
               : 0;
}

float esObjTransfrom::GetProgress()
{
    if (m_dwStartTick == 0) return 1.0f;
    const DWORD elapsed = zApiGetTickCount() - m_dwStartTick;
    if (elapsed < m_dwDuration) return (float)std::sin((double)elapsed / m_dwDuration * kPi / 2);
    m_dwStartTick = 0;
    return 1.0f;
}

int esObjTransfrom::ApplyToMatrix(Gdiplus::Matrix& m, float t, int overshoot) const
{
    m.Reset();
    int changed = (std::fabs(m_fDx) >= kEps || std::fabs(m_fDy) >= kEps) ? 1 : 0;
    m.Translate(-m_fOriginX, -m_fOriginY, Gdiplus::MatrixOrderAppend);
    if (std::fabs(m_fRotation) >= kEps)
    {
        m.Rotate(m_fRotation * t, Gdiplus::MatrixOrderAppend);
        changed = 1;
    }
    if (std::fabs(1 - m_fScaleX) >= kEps || std::fabs(1 - m_fScaleY) >= kEps)
    {
        // The overshoot peaks at the square root of 2 at two thirds and lands on 1.
        const double a = overshoot ? std::sin(3 * kPi / 4 * t) / std::sin(kPi / 4) : (double)t;
        m.Scale((float)((m_fScaleX - 1) * a + 1), (float)((m_fScaleY - 1) * a + 1), Gdiplus::MatrixOrderAppend);
        changed = 1;
    }
    m.Translate(m_fDx * t + m_fOriginX, m_fDy * t + m_fOriginY, Gdiplus::MatrixOrderAppend);
    return changed;
}

void esObjTransfrom::Start(DWORD maxTime, int fromTracking, int dropShort)
{
    const DWORD now = zApiGetTickCount();
    if (fromTracking)
    {
        if (m_nState != kTracking)
        {
            Reset();
            return;
        }
        if (m_dwDuration < 2 || now < m_dwTime || m_dwDuration > kWindowMs || now - m_dwTime > kFreshMs)
        {
            Reset();
            return;
        }
        // The movement of the last (duration + age) milliseconds, at the same speed for maxTime.
        const float factor = (float)maxTime / (float)(now - m_dwTime + m_dwDuration);
        m_fDx *= factor;
        m_fDy *= factor;
        m_fRotation *= factor;
        m_fScaleX = m_fScaleY = 1;
        m_nState = kAnimating;
    }
    else
    {
        if (m_nState != kPrepared)
        {
            m_dwDuration = 0;
            return;
        }
        m_nState = kReleasing;
    }
    // Ten units of movement, a degree or 0.001 of scale take a millisecond each.
    DWORD duration = 1;
    duration = std::max(duration, Truncated(m_fDx / 10.0));
    duration = std::max(duration, Truncated(m_fDy / 10.0));
    duration = std::max(duration, Truncated(m_fRotation));
    duration = std::max(duration, Truncated((m_fScaleX - 1) / 0.001));
    duration = std::max(duration, Truncated((m_fScaleY - 1) / 0.001));
    m_dwDuration = std::min(duration, maxTime);
    if (dropShort && m_dwDuration < kShortestMs)
    {
        Reset();
        return;
    }
    m_dwStartTick = now;
}

void esObjTransfrom::BeginShift(int dx)
{
    const DWORD duration = std::min<DWORD>((DWORD)(std::abs(dx) / 10), kLongestShiftMs);
    if (duration == 0) return;
    m_dwDuration = duration;
    m_fDx = (float)dx;
    m_dwTime = m_dwStartTick = zApiGetTickCount();
    m_nState = kAnimating;
}

void esObjTransfrom::StartShift(int dx)
{
    Reset();
    if (dx > 0) BeginShift(dx);
}

void esObjTransfrom::StartShiftBack(int dx)
{
    Reset();
    if (dx < 0) BeginShift(dx);
}
