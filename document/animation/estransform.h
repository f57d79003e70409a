#pragma once
// The view transform of a presentation page: the content point (pivot) that lands on a view
// point (centre), turned and scaled about it, the region of content the view shows and the
// overlay colour of a focused topic. TTransInfo links such transforms into the list of a zoom
// topic's steps and makes the step at any ratio of a transition between two of them.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"

class TTransform
{
public:
    TTransform() { Init(nullptr); }
    TTransform(const TTransform&) = default;
    TTransform& operator=(const TTransform&) = default;
    virtual ~TTransform() = default;

    // Angle 0, scale 1, no colour; pivot and centre at the centre of r, which becomes the rect
    // (all zero without r).
    void Init(const RECT* r);
    // Everything but a list link.
    void CopyFrom(const TTransform* t);
    // T(-pivot)·R(angle)·S(scale)·T(centre): the pivot lands on the centre.
    void BuildMatrix(Gdiplus::Matrix* m) const;
    // A null r changes nothing.
    void SetRect(const RECT* r);
    // Keeps the rect's centre and gives it the view's half extents divided by the scale (a zero
    // scale changes nothing).
    void FitRect(const RECT* view);
    // The rect's centre through the matrix (unmapped when the matrix is singular).
    Gdiplus::PointF GetViewCenter() const;
    // Moves the centre to the centre of r without changing the matrix.
    void Recenter(const RECT* r);
    // Moves the pivot to (x, y) without changing the matrix.
    void SetPivot(float x, float y);

    Gdiplus::PointF m_ptPivot;
    Gdiplus::PointF m_ptCenter;
    // Degrees, clockwise on the screen.
    float m_fAngle;
    float m_fScale;
    zRect m_rect;
    // ARGB overlay of a focused topic; 0 none.
    DWORD m_dwColor;
};

// A transform in a list. The list owns its members: a member deletes the ones after it, and a
// copy starts a list of its own.
class TTransInfo : public TTransform
{
public:
    TTransInfo() : next(nullptr) {}
    TTransInfo(const TTransInfo& t) : TTransform(), next(nullptr) { CopyFrom(&t); }
    // Assignment would have to choose between two lists; copy with CopyFrom instead.
    TTransInfo& operator=(const TTransInfo&) = delete;
    // The step at ratio t of the transition from one transform to another, eased slow-quick-slow:
    // the scale swells to twice its straight value half-way, the angle turns the shorter way,
    // the pivot is the target's, and the shown region follows the point moving from p0 to p1.
    // A missing end copies the other one.
    TTransInfo(const TTransInfo* from, const TTransInfo* to, Gdiplus::PointF p0, Gdiplus::PointF p1, float t);
    ~TTransInfo() override;

    // Owned: the following member of the list.
    TTransInfo* next;
};

// The colour between two ARGB colours at ratio t, blended in hue (the shorter way round the
// circle of 240), saturation and lightness; the alpha dips to half the straight blend at the
// midpoint, so a focus overlay fades through.
DWORD BlendTopicColor(DWORD a, DWORD b, float t);
