#pragma once
// The animation model's own matrices: an inverted copy of a matrix that knows whether the
// inversion was possible, the editor's active bounding (the selection's outline collected through
// a transform stack, and the one matrix a drag on its handles makes), and the page keeper that
// roots the presentation agents.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esmatrix.h"

// Starts as a copy of m and inverts itself when m is invertible; IsInverted (or testing the
// object) says whether it did. A singular m leaves the plain copy.
class esInvertedMatrix : public Gdiplus::Matrix
{
public:
    explicit esInvertedMatrix(const Gdiplus::Matrix& m);
    // A null m leaves the identity, not inverted.
    explicit esInvertedMatrix(const Gdiplus::Matrix* m);
    Z_NO_COPY(esInvertedMatrix);

    explicit operator bool() const { return m_bInverted != 0; }
    int IsInverted() const { return m_bInverted; }
    int IsInvertible() const { return m_bInverted; }

private:
    void InvertCopy(const Gdiplus::Matrix& m);

    BOOL m_bInverted;
};

// The active bounding of the animation editor's selection. The selected objects push their
// matrices onto its stack and add their rectangles and frame points in page space; Complete turns
// what was collected into the outline (five corners, closed) and the rotation centre (the core
// point). A drag then calls MakeMatrix and Transform for every mouse move and ends with
// Transform(nullptr): MakeMatrix always describes the whole drag from the positions saved at its
// start, and Transform puts those positions back before it applies the matrix, so the calls of
// one drag never accumulate.
class TActiveBounding : public esMatrixStack
{
public:
    enum : WORD
    {
        kPoints = 0x1,      // at least one frame point was added
        kGraphics = 0x2,    // at least one graphics rectangle was added
        kSinglePoint = 0x4, // the added points all coincide
    };
    // Drag modes of MakeMatrix.
    enum : UINT
    {
        kDragScale = 3,
        kDragMove = 2,
        kDragRotate = 4,
        kDragShear = 5,
    };

    TActiveBounding();
    Z_NO_COPY(TActiveBounding);
    ~TActiveBounding() override;

    int HasPoints() const { return (m_wFlags & kPoints) ? 1 : 0; }
    int HasGraphics() const { return (m_wFlags & kGraphics) ? 1 : 0; }
    int IsSinglePoint() const { return (m_wFlags & kSinglePoint) ? 1 : 0; }

    // Drops a drag in progress and everything collected; the stack goes back to the identity.
    void Reset();
    // p (or r's four corners) through the current stack transform into the point (graphics)
    // bounds. A null r adds nothing.
    void AddPoint(POINT p);
    void AddRect(const RECT* r);
    // Ends the collection: the corners outline the graphics, and the core point is the centre of
    // the frame points when there are any, else of the graphics.
    void Complete();

    // The drag matrix of mode (2 move, 3 scale, 4 rotate, 5 shear) on a handle, from start to
    // current with the GetMouseFlags keys (4 Shift, 8 Ctrl). The first call of a drag saves the
    // corners and the core point. Null for another mode, a move without displacement, a scale of
    // an outline without width and height, and a factor whose denominator is 0 (the dragged edge
    // lies on the anchor): no infinite factor reaches a matrix. The matrix is one per thread,
    // valid until the thread's next call.
    const Gdiplus::Matrix* MakeMatrix(UINT mode, int handle, POINT start, POINT current, UINT keys);
    // Maps the outline and the core point through m (from the saved positions during a drag);
    // null ends the drag.
    void Transform(const Gdiplus::Matrix* m);

    void SetCorePoint(POINT p);
    POINT GetCorePoint() const { return m_ptCore; }
    zPoint GetCenter() const { return m_rcGraphics.CenterPoint(); }
    // The closed outline: top-left, top-right, bottom-right, bottom-left, top-left.
    const POINT* GetCorners() const { return m_pCorners; }
    const zRect& GetGraphicsBounds() const { return m_rcGraphics; }
    const zRect& GetPointBounds() const { return m_rcPoints; }
    int IsDragging() const { return m_pOrigin != nullptr; }

    WORD m_wFlags;

private:
    const Gdiplus::Matrix* MakeScale(int handle, POINT current, UINT keys, Gdiplus::Matrix& m) const;
    const Gdiplus::Matrix* MakeShear(int handle, POINT start, POINT current, UINT keys, Gdiplus::Matrix& m) const;

    zRect m_rcGraphics;
    zRect m_rcPoints;
    POINT m_ptCore;
    // Owned: 5 points, allocated at construction.
    POINT* m_pCorners;
    // Owned: the 5 corners and the core point saved when a drag starts; null outside a drag.
    POINT* m_pOrigin;
};

// The keeper of a page's agents.
#include "document/animation/tkpr.h"
