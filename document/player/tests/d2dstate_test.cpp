#include <gtest/gtest.h>
#include <d2d1.h>
#include "document/player/direct2d/d2dstate.h"

namespace
{
// The block's references: one taken and given back.
ULONG Refs(IUnknown* p)
{
    p->AddRef();
    return p->Release();
}
} // namespace

// Every copy holds its own reference, so copies may die in any order (the sanitizer build checks
// that nothing is released twice).
TEST(DrawingState, CopiesHoldTheirOwnReference)
{
    ID2D1Factory* factory = nullptr;
    ASSERT_EQ(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory, nullptr,
                                reinterpret_cast<void**>(&factory)),
              S_OK);
    ID2D1DrawingStateBlock* block = nullptr;
    ASSERT_EQ(factory->CreateDrawingStateBlock(nullptr, nullptr, &block), S_OK);
    block->AddRef(); // the test's own, to watch the count
    {
        D2DState first(block);
        EXPECT_EQ(Refs(block), 2u);
        {
            D2DState second;
            second = first;
            EXPECT_EQ(second.GetState(), block);
            EXPECT_EQ(Refs(block), 3u);
            D2DState third(second);
            EXPECT_EQ(Refs(block), 4u);
            third = third;
            EXPECT_EQ(Refs(block), 4u);
            second = D2DState();
            EXPECT_EQ(Refs(block), 3u);
        }
        EXPECT_EQ(Refs(block), 2u);
    }
    EXPECT_EQ(Refs(block), 1u);
    block->Release();
    factory->Release();
}
