// The scenarios' held drag: a press whose handler follows the pointer in a loop of its own gets
// each next move only once it took the one before, as a hand's moves come one by one. A drag
// loop that pumps its whole queue (xDrager) would take such moves all at once: while one runs,
// the next move goes out on a tick of the program clock instead, which the loop's waits move.
#include "app/tests/scenarios/scenario.h"

#include <user_backend.h>
#include <winthread.h>
#include <wintime.h>

#include "ui/controls/xdrager.h"

namespace scenario
{
namespace
{
constexpr UINT_PTR kHandTimer = 0x7E1F;
// One wait of a drag loop that found nothing to do.
constexpr DWORD kHandStepMs = 20;

struct Hand
{
    ui::Session* session = nullptr;
    HWND wnd = nullptr;
    const std::vector<POINT>* moves = nullptr;
    size_t next = 0;
    DWORD restMs = 0;
    bool pressed = false;
    bool taken = false; // the last move went in while a drag loop runs
    DWORD takenAt = 0;
    bool done = false;

    void Send(UINT message, POINT client) const
    {
        ::ClientToScreen(wnd, &client);
        const UINT keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        if (ui::InputRoad* road = session->Road())
            road->Mouse(message, client, keys);
        else
            PlatformInjectMouse(message, client, keys);
    }
    void SendNext()
    {
        if (done) return;
        if (++next < moves->size())
            Send(WM_MOUSEMOVE, (*moves)[next]);
        else
        {
            done = true;
            Send(WM_LBUTTONUP, moves->back());
        }
    }
};
Hand* g_heldHand = nullptr;

LRESULT CALLBACK NextMoveWhenTaken(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    Hand* hand = g_heldHand;
    if (code != HC_ACTION || wParam != PM_REMOVE || !hand || m->hwnd != hand->wnd)
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    // On the X server the pointer's move to the press comes before the press itself.
    if (m->message == WM_LBUTTONDOWN) hand->pressed = true;
    if (hand->pressed && m->message == WM_MOUSEMOVE && !hand->done)
    {
        if (hand->restMs) PlatformClockAdvance(hand->restMs);
        hand->restMs = 0;
        if (xDrager::IsActive())
        {
            hand->taken = true;
            hand->takenAt = ::GetTickCount();
        }
        else
            hand->SendNext();
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK NextMoveOnTick(HWND, UINT, UINT_PTR, DWORD)
{
    Hand* hand = g_heldHand;
    // Not within the pump that took the move: the loop reports that one first.
    if (!hand || !hand->taken || ::GetTickCount() - hand->takenAt < kHandStepMs) return;
    hand->taken = false;
    hand->SendNext();
}
} // namespace

void Scenario::HeldDrag(HWND wnd, POINT from, const std::vector<POINT>& moves, DWORD restMs)
{
    if (moves.empty()) return;
    Hand hand{&session, wnd, &moves, 0, restMs, false, false, 0, false};
    session.MoveTo(wnd, from);
    session.Advance(500);
    g_heldHand = &hand;
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, NextMoveWhenTaken, nullptr, ::GetCurrentThreadId());
    ::SetTimer(wnd, kHandTimer, 10, NextMoveOnTick);
    hand.Send(WM_LBUTTONDOWN, from);
    hand.Send(WM_MOUSEMOVE, moves.front());
    if (ui::InputRoad* road = session.Road()) road->Settle();
    session.PumpUntilIdle();
    if (::IsWindow(wnd)) ::KillTimer(wnd, kHandTimer);
    ::UnhookWindowsHookEx(hook);
    g_heldHand = nullptr;
}
} // namespace scenario
