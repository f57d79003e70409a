#pragma once
// A Direct2D device and a DC render target bound to the whole of a surface of its own, white
// first where asked, for the tests that draw through the target.
#include <gtest/gtest.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "testsupport/testsupport.h"

class BoundTargetTest : public ::testing::Test
{
protected:
    BoundTargetTest(int width, int height, bool white) : surface{width, height}, m_white(white) {}

    void SetUp() override
    {
        ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
        if (m_white) surface.Fill(0xFFFFFFFF);
        ASSERT_EQ(1, boss.Create(&device));
        RECT all{0, 0, surface.width(), surface.height()};
        ASSERT_EQ(1, boss.BindDC(surface.dc(), &all));
    }

    D2DDevice device;
    testsupport::DibSurface surface;
    D2DDCRenderTarget boss;

private:
    bool m_white;
};
