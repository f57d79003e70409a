// The gesture transform's arithmetic: from two figures, into a matrix, and its animations.
#include "document/player/touch/esobjtransfrom.h"

#include <algorithm>
#include <cmath>

#include "base/zsystem.h"

namespace
{
constexpr double kTurnPi = 3.14159265358979323846;
constexpr float kTransfromEps = 0.00001f;
// A pinch or turn needs both fingers this far from their centre (half their distance).
constexpr int kTransfromPinchRadius = 400;
// The sample window of the gesture core: a momentum older or longer than this is stale.
constexpr DWORD kTransfromWindowMs = 50;
constexpr DWORD kTransfromFreshMs = 25;
constexpr DWORD kTransfromShortestMs = 200;
constexpr DWORD kTransfromLongestShiftMs = 400;

double TouchDirectionOf(zPoint from, zPoint to)
{
    // With y growing downwards on the screen, the angle grows clockwise, from 0 along positive x;
    // two equal points give 0.
    const double dx = (double)to.x - from.x, dy = (double)to.y - from.y;
    if (dx == 0 && dy == 0) return 0;
    const double a = std::atan2(dy, dx);
    return a < 0 ? a + 2 * kTurnPi : a;
}

// The angle the reference point turned by about from's centre, once the move of the centre is
// taken out.
double TouchTurnDegrees(const CIRCLEEX& from, const CIRCLEEX& to)
{
    // Shifting the second point by the centre's move leaves the turn alone: with centres (0,0) and
    // (50,0), a point going from (100,0) to (50,100) is compared as (0,100), which is 90 degrees.
    const zPoint moved(to.point.x + from.center.x - to.center.x, to.point.y + from.center.y - to.center.y);
    return esTouchAngle(from.center, from.point, moved) * 180.0 / kTurnPi;
}

// Brings an angle of 0 up to 360 to the shorter way round, so 350 becomes -10.
double TouchFoldDegrees(double a)
{
    if (a > 180) return a - 360;
    if (a < -180) return a + 360;
    return a;
}

DWORD TransfromTruncated(double v)
{
    // The sign is dropped first, so a move to the left or up takes as long as its opposite.
    return (DWORD)std::fabs(v);
}
} // namespace

double esTouchAngle(zPoint centre, zPoint first, zPoint second)
{
    // The difference of two directions lies between minus and plus one turn, so adding one turn at
    // most is enough.
    const double a = TouchDirectionOf(centre, second) - TouchDirectionOf(centre, first);
    return a < 0 ? a + 2 * kTurnPi : a;
}

int esObjTransfrom::TakeMove(const CIRCLEEX& from, const CIRCLEEX& to)
{
    if (to.time < from.time)
    {
        Reset();
        return 0;
    }
    // The clock at the time of the call, not the sample's time: Start measures the age of the
    // movement from here.
    m_dwTime = GetTickCount();
    m_dwDuration = to.time - from.time;
    m_fOriginX = (float)from.center.x;
    m_fOriginY = (float)from.center.y;
    m_fDx = (float)(to.center.x - from.center.x);
    m_fDy = (float)(to.center.y - from.center.y);
    return 1;
}

void esObjTransfrom::CalcFromCircles(const CIRCLEEX& from, const CIRCLEEX& to)
{
    if (!TakeMove(from, to)) return;
    // With a smaller radius on either side, scale and rotation keep the values of the previous
    // call while the translation still follows.
    if (from.radius > kTransfromPinchRadius && to.radius > kTransfromPinchRadius)
    {
        // The scale left by the previous call. While it is 1, a change of radius no larger than
        // the centre's move is ignored: 1000 to 1030 with a move of 50 stays at 1, with a move of
        // 20 it gives 1.03. Once the scale has left 1, this test no longer holds it back.
        const double k = (m_fScaleX + m_fScaleY) / 2.0;
        const int moved = (int)std::sqrt((double)m_fDx * m_fDx + (double)m_fDy * m_fDy);
        float scale;
        // A pan is not taken for a pinch.
        if (std::fabs(k - 1) < kTransfromEps && std::abs(from.radius - to.radius) <= moved)
            scale = 1;
        else
            scale = (float)((int)((double)to.radius * 100 / from.radius + 0.5)) / 100.0f;
        // The ratio is rounded to hundredths: radii 1000 and 1234 give 1.23.
        m_fScaleX = m_fScaleY = scale;
        m_fRotation = (float)zFtoL(TouchTurnDegrees(from, to));
    }
    m_nState = kTracking;
}

void esObjTransfrom::CalcMoment(const CIRCLEEX& from, const CIRCLEEX& to)
{
    // Unlike CalcFromCircles this takes the scale unrounded, and from a radius above 10 on; the
    // turn still needs both radii above the pinch limit.
    if (!TakeMove(from, to)) return;
    if (from.radius > 10 && to.radius > 10)
    {
        m_fScaleX = m_fScaleY = (float)((double)to.radius / from.radius);
        m_fRotation = 0;
        if (from.radius > kTransfromPinchRadius && to.radius > kTransfromPinchRadius) m_fRotation = (float)TouchFoldDegrees(TouchTurnDegrees(from, to));
    }
    // In this state Start runs no animation; it needs kTracking or kPrepared.
    m_nState = kNone;
}

void esObjTransfrom::CalcFit(const CIRCLEEX& from, const CIRCLEEX& to)
{
    // The move is taken without TakeMove, so the order of the two times does not matter and the
    // timing fields stay as they were.
    m_fOriginX = (float)from.center.x;
    m_fOriginY = (float)from.center.y;
    m_fDx = (float)(to.center.x - from.center.x);
    m_fDy = (float)(to.center.y - from.center.y);
    m_fScaleX = m_fScaleY = 1;
    m_fRotation = 0;
    if (from.radius > 0 && to.radius > 0)
    {
        m_fScaleX = m_fScaleY = (float)((double)to.radius / from.radius);
        m_fRotation = (float)TouchFoldDegrees(TouchTurnDegrees(from, to));
    }
    m_nState = kNone;
}

int esObjTransfrom::IsIdentity() const
{
    // The origin is left out, since without a turn or a scale it has no effect.
    return std::fabs(m_fDx) < kTransfromEps && std::fabs(m_fDy) < kTransfromEps && std::fabs(m_fScaleX - 1) < kTransfromEps &&
                   std::fabs(m_fScaleY - 1) < kTransfromEps && std::fabs(m_fRotation) < kTransfromEps
               ? 1
               : 0;
}

float esObjTransfrom::GetProgress()
{
    if (m_dwStartTick == 0) return 1.0f;
    // The unsigned difference stays right when the tick counter wraps round. A duration of 0 fails
    // the next test, so nothing is divided by it.
    const DWORD elapsed = GetTickCount() - m_dwStartTick;
    if (elapsed < m_dwDuration) return (float)std::sin((double)elapsed / m_dwDuration * kTurnPi / 2);
    // Clearing the tick is what makes IsRunning return 0, so an animation ends when its progress
    // is asked for.
    m_dwStartTick = 0;
    return 1.0f;
}

int esObjTransfrom::ApplyToMatrix(Gdiplus::Matrix& m, float t, int overshoot) const
{
    m.Reset();
    int changed = (std::fabs(m_fDx) >= kTransfromEps || std::fabs(m_fDy) >= kTransfromEps) ? 1 : 0;
    // Every step is appended: the origin goes to zero, the turn and the scale act there, and the
    // last translation brings the origin back together with the move.
    m.Translate(-m_fOriginX, -m_fOriginY, Gdiplus::MatrixOrderAppend);
    if (std::fabs(m_fRotation) >= kTransfromEps)
    {
        m.Rotate(m_fRotation * t, Gdiplus::MatrixOrderAppend);
        changed = 1;
    }
    if (std::fabs(1 - m_fScaleX) >= kTransfromEps || std::fabs(1 - m_fScaleY) >= kTransfromEps)
    {
        // The overshoot peaks at the square root of 2 at two thirds and lands on 1.
        const double a = overshoot ? std::sin(3 * kTurnPi / 4 * t) / std::sin(kTurnPi / 4) : (double)t;
        // The scale runs from 1 to its target: for a target of 2, t = 0.5 gives 1.5 without
        // overshoot, while the overshoot reaches about 2.41 at two thirds. Turn and move do not
        // overshoot.
        m.Scale((float)((m_fScaleX - 1) * a + 1), (float)((m_fScaleY - 1) * a + 1), Gdiplus::MatrixOrderAppend);
        changed = 1;
    }
    m.Translate(m_fDx * t + m_fOriginX, m_fDy * t + m_fOriginY, Gdiplus::MatrixOrderAppend);
    return changed;
}

void esObjTransfrom::Start(DWORD maxTime, int fromTracking, int dropShort)
{
    const DWORD now = GetTickCount();
    if (fromTracking)
    {
        if (m_nState != kTracking)
        {
            Reset();
            return;
        }
        // Refuses a movement measured over less than 2 ms or over too long a window, one that is
        // too old, and one whose time lies ahead of the clock, which would make the age below
        // wrap.
        if (m_dwDuration < 2 || now < m_dwTime || m_dwDuration > kTransfromWindowMs || now - m_dwTime > kTransfromFreshMs)
        {
            Reset();
            return;
        }
        // The movement of the last (duration + age) milliseconds, at the same speed for maxTime.
        const float factor = (float)maxTime / (float)(now - m_dwTime + m_dwDuration);
        // For maxTime 1000, a duration of 30 and an age of 20 the factor is 20, so a move of 50
        // becomes 1000.
        m_fDx *= factor;
        m_fDy *= factor;
        m_fRotation *= factor;
        // Inertia carries no zoom on.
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
    // The slowest part sets the length: a move of 1000 asks for 100 ms, a scale of 1.5 for 500 ms,
    // and the longer one wins until maxTime caps it.
    duration = std::max(duration, TransfromTruncated(m_fDx / 10.0));
    duration = std::max(duration, TransfromTruncated(m_fDy / 10.0));
    duration = std::max(duration, TransfromTruncated(m_fRotation));
    duration = std::max(duration, TransfromTruncated((m_fScaleX - 1) / 0.001));
    duration = std::max(duration, TransfromTruncated((m_fScaleY - 1) / 0.001));
    m_dwDuration = std::min(duration, maxTime);
    // The test comes after the cap, so with dropShort a maxTime below this limit drops every
    // animation.
    if (dropShort && m_dwDuration < kTransfromShortestMs)
    {
        Reset();
        return;
    }
    m_dwStartTick = now;
}

void esObjTransfrom::BeginShift(int dx)
{
    // 2500 units take 250 ms and 5000 are held to 400 ms. Below 10 units the duration is 0 and the
    // transform stays as the caller's Reset left it.
    const DWORD duration = std::min<DWORD>((DWORD)(std::abs(dx) / 10), kTransfromLongestShiftMs);
    if (duration == 0) return;
    m_dwDuration = duration;
    m_fDx = (float)dx;
    m_dwTime = m_dwStartTick = GetTickCount();
    m_nState = kAnimating;
}

void esObjTransfrom::StartShift(int dx)
{
    Reset();
    // A zero or negative distance leaves the transform reset and at rest; StartShiftBack takes the
    // negative ones.
    if (dx > 0) BeginShift(dx);
}

void esObjTransfrom::StartShiftBack(int dx)
{
    Reset();
    if (dx < 0) BeginShift(dx);
}
