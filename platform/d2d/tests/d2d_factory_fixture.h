#pragma once
// A test's own single-threaded factory of the Direct2D stand-in, released after the test. Fixtures
// derive from it and release what they made with it in their own destructors, before it goes.
#include "platform/d2d/include/d2d1_1.h"

struct D2DFactoryFixture
{
    D2DFactoryFixture()
    {
        D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory, nullptr,
                          reinterpret_cast<void**>(&factory));
    }
    ~D2DFactoryFixture() { factory->Release(); }

    ID2D1Factory* factory = nullptr;
};
