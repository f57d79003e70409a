#pragma once
// The stage's hold detector: it sees the primary contact of every sample before the object
// tracker and marks taps and double taps on the samples themselves, starts the orange ring of a
// contact held still for 600 ms, turns a drag after a hold into a rectangle to zoom onto, and
// remembers when the last writing stroke ended so that quick follow-up strokes and taps between
// strokes are told apart.
//
// Samples and the rectangle arrive on the user-interface thread; the hold check, the ring's
// frames and the pending tap run on the Renderer thread. The single words are atomics, so the
// quick questions of either thread read them without a lock; every operation that reads or
// changes several fields together (and the points, which are two words) holds the detector's
// one small lock, so neither thread ever sees the other's half-made change.
#include <windows.h>

#include <atomic>
#include <mutex>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/player/touchpoint.h"

class D2DRenderTarget;

class esHoldPoint
{
public:
    // Marker bits the detector adds to samples.
    static constexpr int kTap = 0x100000;
    static constexpr int kDoubleTap = 0x200000;
    static constexpr int kMoved = 0x400000;
    // How long a still contact waits for the ring, and how long a stroke counts as recent.
    static constexpr DWORD kHoldMs = 600;
    static constexpr DWORD kTapMs = 200;
    static constexpr WORD kRingFrames = 10;

    // The play option word decides the long-press actions and what taps between strokes do.
    explicit esHoldPoint(DWORD playOption = 0xFE8013);
    Z_NO_COPY(esHoldPoint);

    void SetPlayOption(DWORD playOption);
    WORD GetOptions() const { return m_wOptions.load(); }
    // The smallest width and height of a rectangle that zooms: a tenth of the smaller client
    // side, set by the stage on sizing.
    void SetMinArea(int size) { m_nMinArea.store(size); }
    int GetMinArea() const { return m_nMinArea.load(); }

    // Classifies a sample of the tool (the baton): 0 pass on, 1 long press, 2 zoom to the
    // rectangle, 3 the hold took the contact, 4 not for the detector. The sample may be marked.
    int OnInput(TOUCHPOINT& sample, int baton);

    // The second button's rectangle.
    void BeginArea(POINT point);
    void MoveArea(POINT point);
    // Whether partial-area mode is on.
    int EndArea();

    // 1 once, when the contact has been held long enough for the tool.
    int HoldDue(int baton);
    void HoldReached();
    void ClearArmed() { m_bHoldArmed.store(0); }
    int IsArmed() const { return m_bHoldArmed.load(); }
    int IsTracking() const { return m_bTracking.load(); }
    // A down more than 500 ms after the last write, held longer than 120 ms.
    int IsHoldingStill() const;
    int IsAreaLarge() const { return (m_wState.load() & 0x4) ? 1 : 0; }
    // 1 to 4 for the pen tools (bits 12-14), 1 to 3 for the cursor (bits 8-9); 0 none.
    int GetLongPressAction(int pen) const;

    // A stroke of that glyph type was finished at that time (4 writing).
    void SetWriteTime(int glyphType, DWORD time);
    // The time lies before the last write or more than 600 ms after it.
    int IsAwayFromWrite(DWORD time) const;
    int HasRecentWrite() const { return m_dwWriteTime.load() != 0 ? 1 : 0; }
    DWORD GetWriteTime() const { return m_dwWriteTime.load(); }

    // A pen tap between strokes, to be decided once 300 ms have passed.
    void NoteWritingTap(const TOUCHPOINT& sample);
    // 0x100 a tap, 0x200 a double tap, once 300 ms have passed since it was noted; else 0.
    WORD TakePendingTap();
    // What the pen cursor shows: 0 nothing, 2 or 3 the small dot, 6 or 7 both dots.
    int GetPenDotState();

    // A ring shows or the rectangle is being drawn.
    int IsRingOrArea() const { return m_wRingState.load() != 0 || (m_wState.load() & 0x1) ? 1 : 0; }
    // The ring is growing or shrinking, or the rectangle changed.
    int NeedsRedraw() const { return (m_wRingState.load() & 1) || (m_wState.load() & 0x2) ? 1 : 0; }
    // The normalised rectangle from the down to the latest point: nonzero when it exceeds the
    // minimum both ways.
    int GetAreaRect(RECT* rect) const;
    // One drawn frame: advances the ring and draws it with the rectangle.
    void DrawHoldRing(D2DRenderTarget* target);
    // The ring's frame as it would be drawn: radius and ARGB colour (radius 0: nothing).
    struct RingFrame
    {
        int radius = 0;
        DWORD colour = 0;
        int area = 0;
        RECT rect{0, 0, 0, 0};
        POINT centre{0, 0};
    };
    // Advances the ring by one frame; DrawHoldRing draws what it answers.
    RingFrame StepRing();
    // A copy: the UI thread moves the point while the Renderer thread reads it.
    zPoint GetDownPoint() const;
    zPoint GetCurPoint() const;

    WORD GetState() const { return m_wState.load(); }
    WORD GetRingState() const { return m_wRingState.load(); }
    WORD GetRingFrame() const { return m_wRingFrame.load(); }
    int GetRingRadius() const { return m_nRingRadius.load(); }
    DWORD GetDownTime() const { return m_dwDownTime.load(); }
    DWORD GetTapTime() const { return m_dwTapTime.load(); }

private:
    // Each expects the lock to be held.
    void StopRing();
    void UpdateArea();
    int OnUp(TOUCHPOINT& sample);
    int OnMove(TOUCHPOINT& sample, int baton);
    int AreaExceeds() const;

    mutable std::mutex m_lock;
    std::atomic<int> m_nRingRadius{0};
    std::atomic<int> m_nMinArea{0};
    std::atomic<WORD> m_wRingFrame{0};
    std::atomic<WORD> m_wRingState{0};
    std::atomic<WORD> m_wState{0};
    std::atomic<WORD> m_wOptions{0};
    std::atomic<int> m_bHoldArmed{0};
    std::atomic<int> m_bTracking{0};
    std::atomic<DWORD> m_dwDownTime{0};
    std::atomic<DWORD> m_dwWriteTime{0};
    std::atomic<DWORD> m_dwTapTime{0};
    std::atomic<DWORD> m_dwTapClock{0};
    zPoint m_ptTap{0, 0};
    zPoint m_ptDown{0, 0};
    zPoint m_ptCur{0, 0};
    // The tap slop and the full ring's radius at the screen's scale, taken once per detector.
    int m_nSlop;
    int m_nFullRadius;
};
