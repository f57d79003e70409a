// The focus controller: the zoom of a subject to the view and back, what the page records of
// its focused subject, how it is hit and how the hover surface shows it.
#include "document/scene/elfhover.h"

#include <cmath>

#include "base/zsystem.h"
#include "document/animation/tagent.h"
#include "document/animation/ttopic.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

namespace
{
// Moves one subject between its place and the view, and hands it to the layer drawn over the page.
// BeginFocus works out the motion and stores the subject, its base matrix and the start time;
// UpdateFrame then turns elapsed time into a subject transform and an overlay alpha until the
// state steps to kFront or the focus ends. Meanwhile OnRenderFocus records how the page drew the
// subject, and Draw and HitTest reuse that record. UpdateTopic feeds the same fields from a zoom
// topic, and Stop returns to idle.
constexpr double kHoverPi = 3.14159265358979323846;

// A quadrilateral as a figure: the centre of its diagonal, the middle of its top edge and their
// distance scaled by percent, each truncated to whole units.
CIRCLEEX HoverFigure(const Gdiplus::PointF* corners, int percent)
{
    // A 200 by 100 rectangle at the origin gives centre (100, 50), top point (100, 0) and, at 80
    // percent, radius 40.
    CIRCLEEX c;
    c.center = zPoint((LONG)((corners[0].X + corners[2].X) / 2), (LONG)((corners[0].Y + corners[2].Y) / 2));
    c.point = zPoint((LONG)((corners[0].X + corners[1].X) / 2), (LONG)((corners[0].Y + corners[1].Y) / 2));
    const double dx = (double)c.point.x - c.center.x, dy = (double)c.point.y - c.center.y;
    c.radius = (int)(std::sqrt(dx * dx + dy * dy) * percent / 100.0);
    return c;
}

void HoverCorners(const RECT& r, Gdiplus::PointF* corners)
{
    corners[0] = Gdiplus::PointF((float)r.left, (float)r.top);
    corners[1] = Gdiplus::PointF((float)r.right, (float)r.top);
    corners[2] = Gdiplus::PointF((float)r.right, (float)r.bottom);
    corners[3] = Gdiplus::PointF((float)r.left, (float)r.bottom);
}
} // namespace

int elfHover::BeginFocus(elfSubject* subject, DWORD colour, int percent, elfLamp* lamp)
{
    if (m_pSubject || !subject || !lamp) return 0;
    TAgent* agent = subject->GetAnyAgent();
    if (!agent) return 0;
    // The subject's own place (matrix A) and everything above it, then the view.
    Gdiplus::Matrix toView;
    subject->GetTotalMatrix(toView, TAgent::kPartA, nullptr);
    toView.Multiply(&(const Gdiplus::Matrix&)lamp->GetMatrixPtoV(), Gdiplus::MatrixOrderAppend);
    if (!toView.IsInvertible()) return 0;
    // The inverse carries the view's corners into the space below matrix A, where the agent's own
    // corners lie. The motion is therefore free of the subject's place, and UpdateFrame can apply
    // it ahead of m_baseMatrix.
    toView.Invert();
    Gdiplus::PointF source[4], target[4];
    HoverCorners(agent->GetRectA(), source);
    Gdiplus::Matrix inner;
    agent->AppendMatrixTo(&inner, TAgent::kPartAct | TAgent::kPartB);
    inner.TransformPoints(source, 4);
    HoverCorners(lamp->GetViewRect(), target);
    toView.TransformPoints(target, 4);
    esObjTransfrom motion;
    motion.CalcFit(HoverFigure(source, 100), HoverFigure(target, percent));
    if (motion.IsIdentity()) return 0;
    // Members change after the last refusal, so a return of 0 leaves the controller as it was.
    m_dwOverlayColor = colour;
    m_baseMatrix = subject->GetMatrixA();
    m_motion = motion;
    m_dwStartTime = GetTickCount();
    m_pSubject = subject;
    m_nState = kZoomIn;
    if (m_pPage) m_pPage->SetUpFlags(512);
    return 1;
}

void elfHover::BeginExitFocus()
{
    // Ignored during a zoom in and for a topic's subject. m_motion is kept, and UpdateFrame plays
    // it backwards.
    if (!m_pSubject || m_nState != kFront) return;
    m_dwStartTime = GetTickCount();
    m_nState = kZoomOut;
}

void elfHover::UpdateFrame()
{
    if (!m_pSubject || !m_dwStartTime || (m_nState != kZoomIn && m_nState != kZoomOut)) return;
    const DWORD now = GetTickCount();
    // A tick count that has wrapped past the start ends the focus at once instead of finishing the
    // zoom.
    if (now < m_dwStartTime)
    {
        Stop();
        return;
    }
    double t = (double)(now - m_dwStartTime) / (m_nState == kZoomIn ? kZoomInMs : kZoomOutMs);
    if (t >= 1)
    {
        if (m_nState == kZoomOut)
            m_dwOverlayAlpha = 0, t = 0;
        else
            m_dwOverlayAlpha = 0xFF000000, t = 1;
        // Relies on the enum's order: kZoomIn steps to kFront and kZoomOut to kFinished.
        m_nState++;
    }
    else
    {
        if (m_nState == kZoomOut) t = 1 - t;
        // The cosine eases both ends: 250 ms into a zoom in, t is 0.25 and becomes about 0.146, so
        // the alpha byte is 37.
        t = (1 - std::cos(kHoverPi * t)) / 2;
        m_dwOverlayAlpha = (DWORD)(t * 255) << 24;
    }
    Gdiplus::Matrix full;
    m_motion.ApplyToMatrix(full, (float)t, m_nState == kZoomIn ? 1 : 0);
    full.Multiply(&(const Gdiplus::Matrix&)m_baseMatrix, Gdiplus::MatrixOrderAppend);
    // The last frame of the way back puts the subject exactly where it was before it goes.
    if (m_pSubject->OnTouch(full) && m_pPage) m_pPage->SetUpFlags(52);
    // Must follow OnTouch, since Stop drops the subject.
    if (m_nState == kFinished) Stop();
}

void elfHover::Draw(D2DRenderTarget* target)
{
    if (!m_pSubject || !D2DRenderTarget::IsValid(target)) return;
    // The colour's own alpha is just a switch here; the strength drawn is m_dwOverlayAlpha, so
    // 0xFF102030 at 0x7F000000 fills with 0x7F102030.
    if ((m_dwOverlayColor & 0xFF000000) && m_dwOverlayAlpha)
        target->FillRect((m_dwOverlayColor & 0xFFFFFF) | m_dwOverlayAlpha, target->GetVisualRect());
    if (!m_dwOpacity) return;
    D2DState state;
    target->Save(state);
    // A topic's matrix is combined with the target's current transform, while the recorded matrix
    // is already complete and replaces it.
    if (m_nState == kTopic)
        target->MultiplyTransform(&m_baseMatrix);
    else
        target->SetTransform(m_matrix);
    elfExShow* previous = m_pPage ? m_pPage->GetExShow() : nullptr;
    const int ownShow = m_pPage && m_exShow.GetShow() ? 1 : 0;
    // The settings copied in UpdateTopic stand in while the subject renders; the page gets its own
    // back afterwards.
    if (ownShow) m_pPage->SetExShow(&m_exShow);
    m_pSubject->OnRender(m_pPage, target, m_dwOpacity, m_dwReplacement);
    if (ownShow) m_pPage->SetExShow(previous);
    target->Restore(state);
}

void elfHover::OnRenderFocus(D2DRenderTarget* target, DWORD opacity, DWORD replacement)
{
    if (!m_pSubject || !target) return;
    WORD flags = 0;
    D2DMatrix m;
    target->GetTransform(&m);
    // An unchanged pass sets no flag, so recording alone does not ask for another redraw.
    if (m != m_matrix)
    {
        m_matrix = m;
        flags = 4;
    }
    if (opacity != m_dwOpacity || replacement != m_dwReplacement)
    {
        m_dwOpacity = opacity;
        m_dwReplacement = replacement;
        flags = 4;
    }
    if (flags && m_pPage) m_pPage->SetUpFlags(flags);
}

void elfHover::HitTest(ELFHITTAG& tag, DWORD flags)
{
    if (!IsFocused()) return;
    m_pSubject->HitTest(255, tag, m_matrix, flags);
}

void elfHover::UpdateTopic(TTopic* topic)
{
    if (!topic) return;
    if (TAgent* agent = topic->GetToppedAgent())
    {
        // A subject a gesture brought in front stays there.
        if (m_nState == kFront) return;
        WORD flags = 52;
        if (agent->GetSubject() != m_pSubject)
        {
            m_pSubject = agent->GetSubject();
            m_nState = kTopic;
            flags = 512;
        }
        if (m_pPage) m_pPage->SetUpFlags(flags);
        m_baseMatrix = D2DMatrix(topic->GetMatrix());
        m_dwOverlayColor = topic->GetColor();
        m_dwOverlayAlpha = m_dwOverlayColor & 0xFF000000;
        m_exShow.CopyFrom(m_pPage ? m_pPage->GetExShow() : nullptr);
        return;
    }
    if (!m_pSubject || m_nState == kFront) return;
    if (m_nState == kTopic)
        Stop();
    else if (m_pPage)
        m_pPage->SetUpFlags(52);
}

void elfHover::Stop()
{
    m_pSubject = nullptr;
    m_nState = kIdle;
    m_dwStartTime = 0;
    m_exShow.Reset(nullptr, 0.0f);
    m_motion.Reset();
    if (m_pPage) m_pPage->SetUpFlags(512);
}
