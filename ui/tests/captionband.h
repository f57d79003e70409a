#pragma once
// A caption band across the top of a main frame the test owns: laid out over the frame's client
// area, and taken down before the frame.
#include "platform/testing/uidriver.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/tests/framefixture.h"

namespace uitest
{
// Lays the band out across the frame's client area and places its window there.
inline void LayOutBand(TestFrame& frame, xCaptionDockBar& band, ui::Session& session)
{
    CRect client;
    frame.GetClientRect(&client);
    band.RecalcLayout(zRect(client), 0);
    band.Reposition(nullptr, SWP_NOZORDER, nullptr);
    session.PumpUntilIdle();
}

// Forgets the band's hits, empties it and closes the frame (unless a test closed it already).
inline void CloseBandAndFrame(TestFrame& frame, CWinApp& app, xCaptionDockBar& band, ui::Session& session)
{
    session.PumpUntilIdle();
    xBaseControlPanel::m_hit_manager.Clear(FALSE);
    app.m_pMainWnd = nullptr;
    band.RemoveAllPanel();
    if (::IsWindow(frame.GetSafeHwnd())) frame.DestroyWindow();
}
} // namespace uitest
