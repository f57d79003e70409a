// The hold detector: taps, double taps, holds and their ring, the zoom rectangle, the write time
// and the taps between strokes.
#include "document/player/esholdpoint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/zsystem.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dvalues.h"

namespace
{
constexpr DWORD kHoldWriteMs = 600;
constexpr DWORD kHoldSequenceMs = 800;
constexpr DWORD kHoldStillAfterWriteMs = 500;
constexpr DWORD kHoldStillMs = 120;
constexpr DWORD kHoldPendingTapMs = 300;

double HoldDistance(const POINT& a, const POINT& b)
{
    const double dx = (double)a.x - b.x, dy = (double)a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

esHoldPoint::esHoldPoint(DWORD playOption) : m_nSlop(zPixel(5)), m_nFullRadius(zPixel(15))
{
    SetPlayOption(playOption);
}

void esHoldPoint::SetPlayOption(DWORD option)
{
    int cursor = 1, pen = 1;
    if (option & 0x8000)
    {
        const int v = (int)((option >> 16) & 3);
        const int w = (int)((option >> 18) & 3);
        cursor = v == 2 ? 0 : v + 2;
        pen = w == 3 ? 0 : w + 2;
    }
    WORD options = (WORD)(cursor << 8 | pen << 12);
    if (option & 0x400000) options |= 0x20;
    if (option & 0x1000)
        options |= 0x80;
    else if (option & 0x200000)
        options |= 0x40;
    m_wOptions.store(options);
}

int esHoldPoint::GetLongPressAction(int pen) const
{
    const WORD options = m_wOptions.load();
    return pen ? (options >> 12) & 7 : (options >> 8) & 3;
}

void esHoldPoint::StopRing()
{
    const WORD ring = m_wRingState.load();
    if (ring == 1 || ring == 2) m_wRingState.store(3);
}

int esHoldPoint::AreaExceeds() const
{
    const int min = m_nMinArea.load();
    return std::abs(m_ptCur.x - m_ptDown.x) > min && std::abs(m_ptCur.y - m_ptDown.y) > min ? 1 : 0;
}

void esHoldPoint::UpdateArea()
{
    const int large = AreaExceeds();
    const WORD state = m_wState.load();
    if (large != ((state & 0x4) ? 1 : 0)) m_wState.store((WORD)((state ^ 0x4) | 0x2));
}

int esHoldPoint::OnInput(TOUCHPOINT& sample, int baton)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!(sample.flags & 0x2000))
    {
        if (!m_bTracking.load()) return 4;
        StopRing();
        return 0;
    }
    m_ptCur = zPoint((LONG)sample.x, (LONG)sample.y);
    switch (sample.GetKind())
    {
    case 0x200:
    {
        if (m_wRingState.load() != 0)
        {
            m_bTracking.store(0);
            StopRing();
            return 4;
        }
        m_wState.store(0x20);
        m_dwDownTime.store(sample.time);
        const DWORD write = m_dwWriteTime.load();
        if (write && (sample.time < write || sample.time - write >= kHoldWriteMs)) m_dwWriteTime.store(0);
        m_ptDown = m_ptCur;
        m_bTracking.store(1);
        m_bHoldArmed.store(1);
        return 0;
    }
    case 0x400:
        m_wState.store(0);
        if (m_wRingState.load() != 0)
        {
            m_bTracking.store(0);
            return 4;
        }
        // A double click plays as the down of a double tap.
        sample.flags = (sample.flags & ~0xF00) | 0x200 | kDoubleTap;
        m_dwDownTime.store(sample.time);
        m_ptDown = m_ptCur;
        m_bHoldArmed.store(0);
        m_bTracking.store(1);
        return 0;
    default: break;
    }
    if (!m_bTracking.load()) return 4;
    switch (sample.GetKind())
    {
    case 0x100: return OnMove(sample, baton);
    case 0x300: return OnUp(sample);
    default: m_wState.store(0); return 4;
    }
}

int esHoldPoint::OnMove(TOUCHPOINT& sample, int baton)
{
    if (!(sample.flags & 0x1)) return 4;
    if (m_wState.load() & 0x1)
        UpdateArea();
    else if (m_dwDownTime.load() || m_wRingState.load())
    {
        // A line tool's distance counts double: its hold draws a straight line from a still pen.
        double moved = HoldDistance(m_ptDown, m_ptCur);
        if (baton >= 1 && baton <= 4) moved *= 2;
        if (moved > m_nSlop)
        {
            sample.flags |= kMoved;
            m_dwTapTime.store(0);
            m_dwDownTime.store(0);
            const WORD state = m_wState.load();
            if ((state & 0x8) && (m_wOptions.load() & 0x20)) m_wState.store((WORD)(state | 0x1));
            StopRing();
        }
    }
    if (!m_dwDownTime.load()) sample.flags |= kMoved;
    return 0;
}

int esHoldPoint::OnUp(TOUCHPOINT& sample)
{
    int result = 0;
    const WORD state = m_wState.load();
    const DWORD down = m_dwDownTime.load();
    if (state & 0x8)
    {
        result = 3;
        if (m_wRingState.load() == 2)
            result = 1;
        else if ((state & 0x1) && AreaExceeds())
            result = 2;
    }
    else if (down)
    {
        const DWORD write = m_dwWriteTime.load();
        if (write && down >= write && down - write < kHoldSequenceMs)
            m_dwWriteTime.store(sample.time); // the stroke sequence continues
        else if (!(state & 0x20))
            sample.flags |= kDoubleTap;
        else if (sample.time >= down && sample.time - down < kTapMs)
        {
            const DWORD tap = m_dwTapTime.load();
            if (tap && sample.time >= tap && sample.time - tap < kHoldMs && HoldDistance(m_ptTap, m_ptCur) < 2.0 * m_nSlop)
                sample.flags |= kDoubleTap;
            m_dwTapTime.store(sample.time);
            sample.flags |= kTap;
        }
    }
    m_wState.store((state & 0x4) ? 0x2 : 0);
    m_ptTap = m_ptCur;
    m_bHoldArmed.store(0);
    m_dwDownTime.store(0);
    StopRing();
    return result;
}

void esHoldPoint::BeginArea(POINT point)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_wRingState.store(0);
    m_wState.store(0x3);
    m_dwWriteTime.store(0);
    m_dwTapTime.store(0);
    m_dwDownTime.store(0);
    m_bHoldArmed.store(0);
    m_ptDown = zPoint(point.x, point.y);
    m_ptCur = m_ptDown;
}

void esHoldPoint::MoveArea(POINT point)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!(m_wState.load() & 0x1)) return;
    m_ptCur = zPoint(point.x, point.y);
    UpdateArea();
}

int esHoldPoint::EndArea()
{
    std::lock_guard<std::mutex> guard(m_lock);
    const WORD state = m_wState.load();
    if (state & 0x4) m_wState.store((WORD)((state & ~0x4) | 0x2));
    return (state & 0x1) ? 1 : 0;
}

int esHoldPoint::HoldDue(int baton)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const DWORD down = m_dwDownTime.load();
    if (!down || !m_bHoldArmed.load()) return 0;
    const WORD state = m_wState.load();
    if (!(state & 0x10))
    {
        m_wState.store((WORD)(state | 0x10));
        const WORD options = m_wOptions.load();
        int allowed = 1;
        if (baton == 0)
            allowed = (options & 0x320) ? 1 : 0;
        else if (baton >= 1 && baton <= 4)
            allowed = (options & 0x20) ? 1 : 0;
        else if (baton == 5 || baton == 6)
            allowed = (options & 0x7020) ? 1 : 0;
        if (!allowed)
        {
            m_bHoldArmed.store(0);
            return 0;
        }
    }
    const DWORD now = GetTickCount();
    if (now < down)
    {
        m_dwDownTime.store(0);
        m_bHoldArmed.store(0);
        return 0;
    }
    if (now - down <= kHoldMs) return 0;
    m_dwDownTime.store(0);
    m_dwTapTime.store(0);
    m_bHoldArmed.store(0);
    return 1;
}

void esHoldPoint::HoldReached()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_wRingState.store(1);
    m_wRingFrame.store(0);
    m_wState.store((WORD)(m_wState.load() | 0x8));
    m_bHoldArmed.store(0);
}

int esHoldPoint::IsHoldingStill() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const DWORD down = m_dwDownTime.load(), write = m_dwWriteTime.load();
    if (!down) return 0;
    if (write && (down < write || down - write <= kHoldStillAfterWriteMs)) return 0;
    const DWORD now = GetTickCount();
    return now >= down && now - down > kHoldStillMs ? 1 : 0;
}

void esHoldPoint::SetWriteTime(int glyphType, DWORD time)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_dwTapTime.store(0);
    if (glyphType == 4) m_dwWriteTime.store(time);
}

int esHoldPoint::IsAwayFromWrite(DWORD time) const
{
    const DWORD write = m_dwWriteTime.load();
    return time < write || time - write > kHoldWriteMs ? 1 : 0;
}

void esHoldPoint::NoteWritingTap(const TOUCHPOINT& sample)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_wRingState.load() != 0) return;
    m_dwTapClock.store(GetTickCount());
    const WORD bit = (sample.flags & kDoubleTap) ? 0x200 : 0x100;
    m_wState.store((WORD)(m_wState.load() | bit));
    if (m_wOptions.load() & 0x40)
    {
        m_dwWriteTime.store(0);
        m_dwTapTime.store(sample.time);
    }
}

WORD esHoldPoint::TakePendingTap()
{
    std::lock_guard<std::mutex> guard(m_lock);
    const WORD state = m_wState.load();
    if (!(state & 0x300)) return 0;
    const DWORD now = GetTickCount(), noted = m_dwTapClock.load();
    if (now >= noted && now - noted <= kHoldPendingTapMs) return 0;
    m_wState.store(0);
    return (WORD)(state & 0x300);
}

int esHoldPoint::GetPenDotState()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_wState.load() != 0) return 0;
    const int plus = (m_wOptions.load() & 0x80) ? 1 : 0;
    if (!m_dwWriteTime.load()) return 2 + plus;
    if (!IsAwayFromWrite(GetTickCount())) return 0;
    m_dwWriteTime.store(0);
    return 6 + plus;
}

int esHoldPoint::GetAreaRect(RECT* rect) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (rect)
    {
        rect->left = std::min(m_ptDown.x, m_ptCur.x);
        rect->right = std::max(m_ptDown.x, m_ptCur.x);
        rect->top = std::min(m_ptDown.y, m_ptCur.y);
        rect->bottom = std::max(m_ptDown.y, m_ptCur.y);
    }
    return AreaExceeds();
}

esHoldPoint::RingFrame esHoldPoint::StepRing()
{
    std::lock_guard<std::mutex> guard(m_lock);
    RingFrame out;
    int frame = m_wRingFrame.load();
    const WORD ring = m_wRingState.load();
    int radius = m_nRingRadius.load();
    if (ring == 1)
    {
        if (++frame >= kRingFrames)
        {
            frame = kRingFrames;
            m_wRingState.store(2);
        }
    }
    else if (ring == 3)
    {
        if (frame > 0) --frame;
        if (frame == 0) m_wRingState.store(0);
    }
    if (ring == 1 || ring == 3 || ring == 2)
    {
        radius = (int)(m_nFullRadius * std::sin(3.14159265358979 / 2 * frame / kRingFrames));
        if (frame >= kRingFrames) radius = m_nFullRadius;
        if (frame == 0) radius = 0;
    }
    m_wRingFrame.store((WORD)frame);
    m_nRingRadius.store(radius);
    const DWORD alpha = (DWORD)(frame * 128 / kRingFrames);
    out.radius = radius;
    out.colour = alpha << 24 | 0xFF7F00;
    out.centre = m_ptDown;
    const WORD state = m_wState.load();
    if ((state & 0x1) && (state & 0x4))
    {
        out.area = 1;
        out.rect = RECT{std::min(m_ptDown.x, m_ptCur.x), std::min(m_ptDown.y, m_ptCur.y), std::max(m_ptDown.x, m_ptCur.x),
                        std::max(m_ptDown.y, m_ptCur.y)};
    }
    m_wState.store((WORD)(state & ~0x2));
    return out;
}

void esHoldPoint::DrawHoldRing(D2DRenderTarget* target)
{
    const RingFrame frame = StepRing();
    if (!D2DRenderTarget::IsValid(target)) return;
    // The target's own brush: the ring runs every frame and makes nothing new.
    D2DSolidBrush* brush = target->GetSolideBrush();
    ID2D1RenderTarget* rt = target->GetRenderTarget();
    if (!brush || !brush->GetBrush()) return;
    if (frame.radius > 0)
    {
        brush->SetColor(D2DColorF(frame.colour));
        const D2DEllipse circle(D2DPointF((float)frame.centre.x, (float)frame.centre.y),
                                D2DSizeF((float)frame.radius, (float)frame.radius));
        rt->FillEllipse(circle, brush->GetBrush());
    }
    if (frame.area)
    {
        brush->SetColor(D2DColorF((DWORD)0x7F007FFF));
        const D2D1_RECT_F r{(float)frame.rect.left, (float)frame.rect.top, (float)frame.rect.right,
                            (float)frame.rect.bottom};
        rt->DrawRectangle(r, brush->GetBrush(), 2.0f, nullptr);
    }
}

zPoint esHoldPoint::GetDownPoint() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_ptDown;
}

zPoint esHoldPoint::GetCurPoint() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_ptCur;
}
