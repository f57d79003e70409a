#pragma once
// Animates a one-step change of a play page's hand matrix (a zoom to a rectangle, back to scale
// 1): the start and goal transforms are decomposed into scale, rotation and shear about a fixed
// point, and for one second every player frame hands the presenter the matrix between them, the
// page swelling half-way and settling on the goal.
#include <windows.h>
#include "document/animation/esmatrixcalc.h"
#include "document/player/direct2d/d2dmatrix.h"

class elfLamp;
class elfPPage;

class elfPageFocalizer
{
public:
    // The page is borrowed: it owns the focalizer.
    explicit elfPageFocalizer(elfPPage* page);

    // Starts moving the hand matrix to itself followed by change, anchor placed at destination
    // and then moved on to end: 0 (nothing starts) when change is exactly the identity.
    int SetupMatrix(const D2DMatrix& change, POINT anchor, POINT destination, POINT end);
    // The same towards target itself: 0 when the hand matrix is exactly the identity already.
    int RemoveScale(const D2DMatrix& target, POINT anchor, POINT destination, POINT end);
    // Hands the presenter the matrix of this moment; the last one ends the run.
    void UpdateMatrix(elfLamp* lamp);
    int IsBusy() const { return m_nDuration != 0 ? 1 : 0; }
    // The matrix of progress a (0 the start, 1 the goal).
    D2DMatrix MatrixAt(float a) const;

private:
    void Start(const D2DMatrix& goal, POINT anchor, POINT destination, POINT end);

    elfPPage* m_pPage;
    D2DMatrix m_start;
    int m_nDuration = 0;
    DWORD m_dwStartTime = 0;
    D2D_POINT_2F m_anchor{0, 0};
    D2D_POINT_2F m_destination{0, 0};
    float m_fMoveX = 0;
    float m_fMoveY = 0;
    esMatrixCalculator m_from;
    esMatrixCalculator m_to;
};
