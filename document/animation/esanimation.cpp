#include "document/animation/esanimation.h"

esInvertedMatrix::esInvertedMatrix(const Gdiplus::Matrix* m) : m_bInvertible(0)
{
    if (!m) return;
    float e[6];
    m->GetElements(e);
    SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    m_bInvertible = Gdiplus::Matrix::IsInvertible() ? 1 : 0;
    if (m_bInvertible) Invert();
}

TKpr::~TKpr()
{
}
