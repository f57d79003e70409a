#pragma once
// A Direct2D device and a DC render target bound to the whole of a surface of its own, white
// first where asked, for the tests that draw through the target.
#include <gtest/gtest.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/testing/d2dbind_fixture.h"
#include "testsupport/testsupport.h"

class BoundTargetTest : public ::testing::Test
{
protected:
    BoundTargetTest(int width, int height, bool white) : surface{width, height}, m_white(white) {}

    void SetUp() override
    {
        if (m_white) surface.Fill(0xFFFFFFFF);
        ASSERT_NO_FATAL_FAILURE(d2dtest::BindDirect2D(device, boss, surface));
    }

    D2DDevice device;
    testsupport::DibSurface surface;
    D2DDCRenderTarget boss;

private:
    bool m_white;
};
