#pragma once
// A play-path Direct2D target bound to the whole of a drawing-test surface.
#include <gtest/gtest.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "testsupport/testsupport.h"

namespace d2dtest
{
// A play-path target made on the device and bound to the whole surface, ready to draw into.
inline void BindDirect2D(D2DDevice& device, D2DDCRenderTarget& target, testsupport::DibSurface& surface)
{
    ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
    ASSERT_EQ(1, target.Create(&device));
    RECT all{0, 0, surface.width(), surface.height()};
    ASSERT_EQ(1, target.BindDC(surface.dc(), &all));
}
} // namespace d2dtest
