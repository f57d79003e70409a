#pragma once
// A user's hand on the find-and-replace panel: clicks into its boxes and on its buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/find/epfindpanel.h"
#include "platform/testing/uidriver.h"
#include "ui/frame/xtoolbarbutton.h"

namespace scenario
{
// Clicks into a box of the panel, at the left of its field.
inline void ClickInto(ui::Session& session, CWnd& box)
{
    RECT r{};
    ::GetClientRect(box.m_hWnd, &r);
    session.Click(box.m_hWnd, POINT{8, r.bottom / 2});
}

// Clicks the face of one of the panel's tool-bar buttons (left of a drop part), as a user's
// mouse does. The press and the release both go out before the program handles the press: a
// button follows the held press in a loop of its own until the release arrives.
inline void ClickFindButton(ui::Session& session, epFindPanel* panel, UINT id)
{
    xToolbarButton* button = panel->FindButton(id);
    ASSERT_NE(button, nullptr) << id;
    zRect face = button->GetButtonRect();
    if (button->IsHasPopupArea()) face.right = button->GetPopupArea().left;
    const HWND window = panel->GetFinder()->m_hWnd;
    POINT at{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    // The first move enters the window, the second lights the button under the mouse.
    session.MoveTo(window, at);
    session.MoveTo(window, at);
    ::ClientToScreen(window, &at);
    if (ui::InputRoad* road = session.Road())
    {
        road->Mouse(WM_LBUTTONDOWN, at, 0);
        road->Mouse(WM_LBUTTONUP, at, 0);
        road->Settle();
    }
    else
    {
        PlatformInjectMouse(WM_LBUTTONDOWN, at, 0);
        PlatformInjectMouse(WM_LBUTTONUP, at, 0);
    }
    session.PumpUntilIdle();
}
} // namespace scenario
