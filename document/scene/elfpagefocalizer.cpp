/*
 * Animates a page's hand matrix from its present value to a goal over one second. SetupMatrix and
 * RemoveScale choose the goal, and Start splits both matrices into scale, angle and shear; each
 * UpdateMatrix call then turns the elapsed time into a fraction, from which MatrixAt rebuilds a
 * matrix for the lamp.
 */
#include "document/scene/elfpagefocalizer.h"
#include <cmath>
#include "base/ztime.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"

namespace
{
const float kPi = 3.14159265358979f;

esMatrixCalculator Decompose(const D2DMatrix& m, D2D_POINT_2F about)
{
    Gdiplus::Matrix g;
    m.CloneTo(&g);
    return esMatrixCalculator(&g, zPoint((LONG)std::lround(about.x), (LONG)std::lround(about.y)));
}
} // namespace

elfPageFocalizer::elfPageFocalizer(elfPPage* page)
    : m_pPage(page), m_from(nullptr, zPoint(0, 0)), m_to(nullptr, zPoint(0, 0))
{
}

void elfPageFocalizer::Start(const D2DMatrix& goal, POINT anchor, POINT destination, POINT end)
{
    m_anchor = D2D_POINT_2F{(FLOAT)anchor.x, (FLOAT)anchor.y};
    m_destination = D2D_POINT_2F{(FLOAT)destination.x, (FLOAT)destination.y};
    m_fMoveX = (float)(end.x - destination.x);
    m_fMoveY = (float)(end.y - destination.y);
    // Both ends are decomposed about the same anchor, so their parts can be interpolated pair by
    // pair.
    m_from = Decompose(m_start, m_anchor);
    m_to = Decompose(goal, m_anchor);
    m_dwStartTime = zApiGetTickCount();
    m_nDuration = 1000;
}

int elfPageFocalizer::SetupMatrix(const D2DMatrix& change, POINT anchor, POINT destination, POINT end)
{
    if (change.IsIdentity() || !m_pPage) return 0;
    m_start = m_pPage->GetHandMatrix();
    D2DMatrix goal = m_start;
    goal.Multiply(change, 1);
    Start(goal, anchor, destination, end);
    return 1;
}

// Unlike SetupMatrix, target is the goal itself, not a change appended to the present matrix.
int elfPageFocalizer::RemoveScale(const D2DMatrix& target, POINT anchor, POINT destination, POINT end)
{
    if (!m_pPage) return 0;
    m_start = m_pPage->GetHandMatrix();
    if (m_start.IsIdentity()) return 0;
    Start(target, anchor, destination, end);
    return 1;
}

D2DMatrix elfPageFocalizer::MatrixAt(float a) const
{
    D2DMatrix m;
    // The anchor goes to the origin first, so scale, turn and shear leave it fixed; the last
    // translation carries it from destination to end.
    m.Translate(-m_anchor.x, -m_anchor.y, 1);
    // Half-way the page swells to 1.5 times its interpolated scale; at either end b is 1.
    // In double, so that b is exactly 1 at the end and the goal's scale is met exactly.
    const float b = (float)(std::sin(a * 3.14159265358979323846) * 0.5 + 1.0);
    m.Scale(((m_to.scaleX - m_from.scaleX) * a + m_from.scaleX) * b,
            ((m_to.scaleY - m_from.scaleY) * a + m_from.scaleY) * b, 1);
    float g = m_to.angle - m_from.angle;
    // Takes the shorter way round: from 170 to -170 degrees, g is -340 and becomes 20.
    if (g > 180)
        g -= 360;
    else if (g < -180)
        g += 360;
    // The turn is interpolated in degrees from the start's angle.
    const float angle = m_from.angle + g * a;
    if (std::fabs(g) >= 0.001f || std::fabs(angle) >= 0.001f) m.Rotate(angle, 1);
    if (std::fabs(m_from.shearX) >= 0.00001f || std::fabs(m_to.shearX) >= 0.00001f)
        m.Multiply(D2DMatrix(1, 0, (m_to.shearX - m_from.shearX) * a + m_from.shearX, 1, 0, 0), 1);
    if (std::fabs(m_from.shearY) >= 0.00001f || std::fabs(m_to.shearY) >= 0.00001f)
        m.Multiply(D2DMatrix(1, (m_to.shearY - m_from.shearY) * a + m_from.shearY, 0, 1, 0, 0), 1);
    m.Translate(m_destination.x + m_fMoveX * a, m_destination.y + m_fMoveY * a, 1);
    return m;
}

void elfPageFocalizer::UpdateMatrix(elfLamp* lamp)
{
    const DWORD now = zApiGetTickCount();
    float a = 1.0f;
    int finished = 1;
    if (m_dwStartTime < now && now - m_dwStartTime < (DWORD)m_nDuration)
    {
        // Quick at first, slowing towards the goal: a is already 0.5 after a third of the
        // duration, where the swell peaks, and about 0.71 at half.
        a = std::sin((float)(now - m_dwStartTime) / (float)m_nDuration * kPi / 2);
        finished = 0;
    }
    if (lamp && m_pPage) lamp->SetHandMatrix(m_pPage, MatrixAt(a), 1);
    // With a zero duration the elapsed test cannot pass, so a later call sets the goal again.
    if (finished) m_nDuration = 0;
}
