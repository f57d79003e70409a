#pragma once
// Matrix tools of the import readers, the animation and the play pages: taking a 2-D transform
// apart into rotation, scale and shear about an origin, and a list of copied matrices read in turn.
#include <windows.h>
#include <gdiplus.h>
#include <thread>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class esMatrixCalculator
{
public:
    // Measured on the images of origin, origin + (100, 0) and origin + (0, 100).
    esMatrixCalculator(const Gdiplus::Matrix* m, zPoint origin);

    Gdiplus::PointF origin;
    // Degrees; 0 below 1e-5 radians.
    float angle = 0;
    // 1 when within 1e-5 of 1.
    float scaleX = 1;
    float scaleY = 1;
    // 0 when a term is below 1e-5.
    float shearX = 0;
    float shearY = 0;
};

class esMatrixContainer
{
public:
    esMatrixContainer() = default;
    Z_NO_COPY(esMatrixContainer);
    ~esMatrixContainer() { Clear(); }

    // Appends a copy.
    void Add(const Gdiplus::Matrix& m);
    // The matrix at the read position, which then advances (after the last comes the first);
    // null when empty.
    const Gdiplus::Matrix* GetNext();
    void Clear();
    void Rewind() { CheckThread(), m_nRead = 0; }
    int IsHasMatrix() const { return m_items.empty() ? 0 : 1; }
    int GetCount() const { return (int)m_items.size(); }

private:
    // One thread owns the list; debug builds check it.
    void CheckThread();

    std::vector<Gdiplus::Matrix*> m_items;
    size_t m_nRead = 0;
#ifndef NDEBUG
    std::thread::id m_owner;
#endif
};
