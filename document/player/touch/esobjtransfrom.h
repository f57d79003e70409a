#pragma once
// One gesture transform (a translation, and a rotation and scale about an origin) with the
// timing of the animation that plays it out: inertia after the fingers leave, a release or a
// horizontal shift. Times are the program clock's milliseconds; a start tick of 0 means that no
// animation runs (the clock starts above 0).
#include <windows.h>
#include <gdiplus.h>

#include "base/zgeometry.h"

// A gesture's figure at one moment: the centre of its feature points, the first one's position
// and half their distance (0 for one contact).
struct CIRCLEEX
{
    DWORD time = 0;
    zPoint center;
    zPoint point;
    int radius = 0;
};

struct esObjTransfrom
{
    enum
    {
        kNone = 0,
        kTracking = 1,
        kPrepared = 2,
        kAnimating = 3,
        kReleasing = 4
    };

    DWORD m_dwTime = 0;
    DWORD m_dwDuration = 0;
    DWORD m_dwStartTick = 0;
    float m_fOriginX = 0;
    float m_fOriginY = 0;
    float m_fDx = 0;
    float m_fDy = 0;
    // Degrees, clockwise on the screen.
    float m_fRotation = 0;
    float m_fScaleX = 1;
    float m_fScaleY = 1;
    int m_nState = kNone;

    void Reset() { *this = esObjTransfrom(); }
    void CalcFromCircles(const CIRCLEEX& from, const CIRCLEEX& to);
    void CalcMoment(const CIRCLEEX& from, const CIRCLEEX& to);
    void CalcFit(const CIRCLEEX& from, const CIRCLEEX& to);
    int IsIdentity() const;
    int IsRunning() const { return m_dwStartTick != 0 ? 1 : 0; }
    // Eased from a fast start to a soft stop; 1 when nothing runs. Ends the animation once its
    // time is up.
    float GetProgress();
    int ApplyToMatrix(Gdiplus::Matrix& m, float t, int overshoot) const;
    void Start(DWORD maxTime, int fromTracking, int dropShort);
    void StartShift(int dx);
    void StartShiftBack(int dx);

private:
    // The move between two circles and its time; 0 (everything reset) when time runs backwards.
    int TakeMove(const CIRCLEEX& from, const CIRCLEEX& to);
    void BeginShift(int dx);
};

// The clockwise angle in radians (0 up to 2 pi) at the centre from the direction of the first
// point to that of the second.
double esTouchAngle(zPoint centre, zPoint first, zPoint second);
