#pragma once
// A play page's foreground drawn over white into a surface by either path: what the scene tests
// compare pixels of.
#include <gtest/gtest.h>
#include <d2d1.h>
#include <windows.h>

#include "document/core/espainter.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/testing/d2dbind_fixture.h"
#include "document/scene/elfpage.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace scenetest
{
using d2dtest::BindDirect2D;

// One frame drawn by draw(target) on a play-path target of a device of its own, bound to the
// surface as it stands (not filled first); the target's brushes go with it.
template <class Draw> void DrawOnNewTarget(testsupport::DibSurface& surface, Draw&& draw)
{
    D2DDevice device;
    D2DDCRenderTarget boss;
    ASSERT_NO_FATAL_FAILURE(BindDirect2D(device, boss, surface));
    ASSERT_EQ(1, boss.BeginDraw());
    draw(boss);
    ASSERT_EQ(1, boss.EndDraw());
    boss.ReleaseAllDependents();
}

// One play-path frame of the page over white, on a target already bound to the surface.
inline void DrawFrame(D2DDCRenderTarget& target, elfPPage& page, testsupport::DibSurface& surface)
{
    surface.Fill(0xFFFFFFFF);
    ASSERT_EQ(1, target.BeginDraw());
    page.GetForegroundList()->Draw(&target);
    ASSERT_EQ(1, target.EndDraw());
}

// The play path, through a Direct2D target of the device made for this drawing; the items'
// brushes, kept for the target, go with it.
inline void DrawDirect2D(D2DDevice& device, elfPPage& page, testsupport::DibSurface& surface)
{
    D2DDCRenderTarget target;
    ASSERT_EQ(1, target.Create(&device));
    RECT all{0, 0, surface.width(), surface.height()};
    ASSERT_EQ(1, target.BindDC(surface.dc(), &all));
    surface.Fill(0xFFFFFFFF);
    ASSERT_EQ(1, target.BeginDraw());
    EXPECT_EQ(1, page.GetForegroundList()->Draw(&target));
    ASSERT_EQ(1, target.EndDraw());
    target.ReleaseAllDependents();
}

// The same on a device of its own.
inline void DrawDirect2D(elfPPage& page, testsupport::DibSurface& surface)
{
    D2DDevice device;
    ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
    DrawDirect2D(device, page, surface);
}

// The editor's path, through a painter on the surface's device context.
inline void DrawGdiplus(elfPPage& page, testsupport::DibSurface& surface)
{
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc(surface.dc());
    esPainter painter(&dc);
    page.GetForegroundList()->Draw(&painter);
    painter.ReleaseGraphics();
}

// Path 0 the play path, 1 the editor's.
inline void DrawPath(int path, elfPPage& page, testsupport::DibSurface& surface)
{
    if (path)
        DrawGdiplus(page, surface);
    else
        DrawDirect2D(page, surface);
}
} // namespace scenetest
