// The scenarios' held drag: a press whose handler follows the pointer in a loop of its own gets
// each next move only once it took the one before, as a hand's moves come one by one.
#include "app/tests/scenarios/scenario.h"

#include <user_backend.h>

namespace scenario
{
namespace
{
struct Hand
{
    ui::Session* session = nullptr;
    HWND wnd = nullptr;
    const std::vector<POINT>* moves = nullptr;
    size_t next = 0;
    DWORD restMs = 0;
    bool pressed = false;

    void Send(UINT message, POINT client) const
    {
        ::ClientToScreen(wnd, &client);
        const UINT keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        if (ui::InputRoad* road = session->Road())
            road->Mouse(message, client, keys);
        else
            PlatformInjectMouse(message, client, keys);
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
    if (hand->pressed && m->message == WM_MOUSEMOVE && hand->next < hand->moves->size())
    {
        if (hand->restMs) PlatformClockAdvance(hand->restMs);
        hand->restMs = 0;
        if (++hand->next < hand->moves->size())
            hand->Send(WM_MOUSEMOVE, (*hand->moves)[hand->next]);
        else
            hand->Send(WM_LBUTTONUP, hand->moves->back());
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

void Scenario::HeldDrag(HWND wnd, POINT from, const std::vector<POINT>& moves, DWORD restMs)
{
    if (moves.empty()) return;
    Hand hand{&session, wnd, &moves, 0, restMs, false};
    session.MoveTo(wnd, from);
    session.Advance(500);
    g_heldHand = &hand;
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, NextMoveWhenTaken, nullptr, ::GetCurrentThreadId());
    hand.Send(WM_LBUTTONDOWN, from);
    hand.Send(WM_MOUSEMOVE, moves.front());
    if (ui::InputRoad* road = session.Road()) road->Settle();
    session.PumpUntilIdle();
    ::UnhookWindowsHookEx(hook);
    g_heldHand = nullptr;
}
} // namespace scenario
