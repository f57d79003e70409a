#pragma once
// The least of the animation model that the object core reads: an inverted copy of a matrix
// that knows whether the inversion was possible, the two flag tests of an active bounding, and
// the key-point reckoner base that the presentation agents derive from.
#include <windows.h>
#include <gdiplus.h>

// Starts as a copy of m and inverts itself when m is invertible; testing the object says whether
// it was.
class esInvertedMatrix : public Gdiplus::Matrix
{
public:
    explicit esInvertedMatrix(const Gdiplus::Matrix* m);
    esInvertedMatrix(const esInvertedMatrix&) = delete;
    esInvertedMatrix& operator=(const esInvertedMatrix&) = delete;

    explicit operator bool() const { return m_bInvertible != 0; }
    int IsInvertible() const { return m_bInvertible; }

private:
    int m_bInvertible;
};

// The bounding of the pointed action while it is edited; flags tell what has been taken in.
class TActiveBounding
{
public:
    enum : WORD
    {
        kRailPoint = 0x1, // a rail point is in the point rectangle
        kGraphics = 0x2,  // a selected frame's rectangle is in the bounds
    };

    int HasRailPoint() const { return (m_wFlags & kRailPoint) ? 1 : 0; }
    int HasGraphics() const { return (m_wFlags & kGraphics) ? 1 : 0; }

    WORD m_wFlags = 0;
    RECT m_rcPoints{0, 0, 0, 0};
    RECT m_rcBounds{0, 0, 0, 0};
};

// Base of the presentation's key-point reckoners; deleted through this base.
class TKpr
{
public:
    TKpr() = default;
    TKpr(const TKpr&) = delete;
    TKpr& operator=(const TKpr&) = delete;
    virtual ~TKpr();
};
