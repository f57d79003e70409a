#pragma once
// Drawing tests that read pixels draw through the page render onto a surface of their own, with
// pixels as world units.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/core/espagerender.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace apptest
{
// The surface filled with the ground colour, draw(g) between the frame's begin and end, and the
// frame copied back onto the surface; a failure where no graphics or no device context came.
template <class Draw> void DrawThroughPageRender(testsupport::DibSurface& s, esStyleSheet* sheet, DWORD ground, Draw draw)
{
    s.Fill(ground);
    eg_gui::GDC gdc(s.dc());
    esPageRender render(&gdc, sheet);
    eg_graphics::egGraphics* g = render.GetGraphics(1);
    ASSERT_NE(g, nullptr);
    g->BeginDraw();
    g->Clear(Gdiplus::Color(ground));
    g->ResetTransform();
    draw(g);
    g->EndDraw();
    HDC source = g->GetHDC();
    ASSERT_NE(source, nullptr);
    ::BitBlt(s.dc(), 0, 0, s.width(), s.height(), source, 0, 0, SRCCOPY);
    g->ReleaseHDC(source);
}
} // namespace apptest
