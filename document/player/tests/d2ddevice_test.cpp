#include <gtest/gtest.h>
#include <thread>
#include <d2d1_1.h>
#include <d2d_platform.h>
#include <wincodec.h>
#include "document/player/direct2d/d2ddevice.h"

namespace
{
// The object's references: one taken and given back.
ULONG Refs(IUnknown* p)
{
    p->AddRef();
    return p->Release();
}

// Factory failures injected for one test; the stand-in's switch is process-wide.
class DeviceFactories : public ::testing::Test
{
protected:
    ~DeviceFactories() override { PlatformD2DFailFactories(FALSE, FALSE); }
};

int Init(D2DDevice& device)
{
    return device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED);
}
} // namespace

TEST_F(DeviceFactories, ASecondInitKeepsTheFactoriesOfTheFirst)
{
    D2DDevice device;
    ASSERT_EQ(1, Init(device));
    EXPECT_EQ(1, device.IsD2DInitialized());
    EXPECT_EQ(1, D2DDevice::IsUsable());
    ID2D1Factory1* d2d = device.GetDirect2dFactory();
    IDWriteFactory* write = device.GetWriteFactory();
    IWICImagingFactory2* wic = device.GetWICFactory();
    ASSERT_NE(nullptr, d2d);
    ASSERT_NE(nullptr, write);
    ASSERT_NE(nullptr, wic);
    // Even while new factories would fail, the second call makes nothing and succeeds.
    PlatformD2DFailFactories(TRUE, TRUE);
    EXPECT_EQ(1, Init(device));
    EXPECT_EQ(d2d, device.GetDirect2dFactory());
    EXPECT_EQ(write, device.GetWriteFactory());
    EXPECT_EQ(wic, device.GetWICFactory());
    // The device holds one reference to each; the accessors add none.
    EXPECT_EQ(1u, Refs(d2d));
    EXPECT_EQ(1u, Refs(write));
    EXPECT_EQ(1u, Refs(wic));
}

// The types asked for are not consulted: the program's one kind of factory is always made.
TEST_F(DeviceFactories, OtherFactoryTypesStillGiveTheUsualFactories)
{
    D2DDevice device;
    ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_MULTI_THREADED, DWRITE_FACTORY_TYPE_ISOLATED));
    void* asked = nullptr;
    ASSERT_EQ(S_OK, device.GetDirect2dFactory()->QueryInterface(IID_ID2D1Factory1, &asked));
    static_cast<IUnknown*>(asked)->Release();
    ASSERT_EQ(S_OK, device.GetWICFactory()->QueryInterface(IID_IWICImagingFactory, &asked));
    static_cast<IUnknown*>(asked)->Release();
}

TEST_F(DeviceFactories, ReleaseEmptiesTheDeviceAndANewInitMakesFreshFactories)
{
    D2DDevice empty;
    empty.Release();
    EXPECT_EQ(0, empty.IsD2DInitialized());
    EXPECT_EQ(nullptr, empty.GetDirect2dFactory());

    D2DDevice device;
    ASSERT_EQ(1, Init(device));
    // Kept alive here, so that a fresh factory cannot reuse the old one's address.
    ID2D1Factory1* old = device.GetDirect2dFactory();
    old->AddRef();
    device.Release();
    EXPECT_EQ(0, device.IsD2DInitialized());
    EXPECT_EQ(nullptr, device.GetDirect2dFactory());
    EXPECT_EQ(nullptr, device.GetWriteFactory());
    EXPECT_EQ(nullptr, device.GetWICFactory());
    EXPECT_EQ(1u, Refs(old)) << "the device gave its reference back";
    EXPECT_EQ(1, D2DDevice::IsUsable()) << "once usable, always usable";
    device.Release();

    ASSERT_EQ(1, Init(device));
    EXPECT_NE(old, device.GetDirect2dFactory());
    old->Release();
}

// A failed call keeps what it made; the next one makes only what is missing. The destructor
// gives back the factories of a device that never finished (the sanitizer build checks leaks).
TEST_F(DeviceFactories, AFailedInitKeepsWhatItMadeForTheNextAttempt)
{
    D2DDevice device;
    PlatformD2DFailFactories(FALSE, TRUE);
    EXPECT_EQ(0, Init(device));
    EXPECT_EQ(0, device.IsD2DInitialized());
    ID2D1Factory1* made = device.GetDirect2dFactory();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(nullptr, device.GetWriteFactory());
    EXPECT_EQ(nullptr, device.GetWICFactory());
    device.Release();
    EXPECT_EQ(made, device.GetDirect2dFactory()) << "Release leaves a device that is not initialised alone";

    PlatformD2DFailFactories(FALSE, FALSE);
    ASSERT_EQ(1, Init(device));
    EXPECT_EQ(made, device.GetDirect2dFactory());
    EXPECT_NE(nullptr, device.GetWICFactory());

    ID2D1Factory1* kept = nullptr;
    {
        D2DDevice halfway;
        PlatformD2DFailFactories(FALSE, TRUE);
        EXPECT_EQ(0, Init(halfway));
        kept = halfway.GetDirect2dFactory();
        ASSERT_NE(nullptr, kept);
        kept->AddRef();
    }
    EXPECT_EQ(1u, Refs(kept)) << "only the test's own reference is left";
    kept->Release();

    D2DDevice none;
    PlatformD2DFailFactories(TRUE, FALSE);
    EXPECT_EQ(0, Init(none));
    EXPECT_EQ(nullptr, none.GetDirect2dFactory());
    EXPECT_EQ(nullptr, none.GetWriteFactory());
}

// Every device that is not yet initialised joins COM on its thread once more; the thread stays
// in COM until each of those is undone.
TEST(DeviceCom, InitJoinsComOnTheCallingThread)
{
    std::thread([] {
        EXPECT_EQ(1, D2DDevice::Initialize());
        D2DDevice::Uninitialize();
        {
            D2DDevice device;
            ASSERT_EQ(1, Init(device));
            EXPECT_EQ(1, Init(device)) << "initialised: no second join";
        }
        EXPECT_EQ(S_FALSE, CoInitialize(nullptr)) << "still in COM after the device is gone";
        CoUninitialize();
        D2DDevice::Uninitialize();
        EXPECT_EQ(S_OK, CoInitialize(nullptr)) << "one join per InitD2D that did the work";
        CoUninitialize();
    }).join();
}

TEST(DeviceResults, OnlyNegativeResultsFail)
{
    const struct
    {
        HRESULT hr;
        int failed;
    } cases[] = {{E_FAIL, 1}, {S_OK, 0}, {S_FALSE, 0}, {D2DERR_RECREATE_TARGET, 1}, {E_NOINTERFACE, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.failed, D2DFailed(c.hr)) << std::hex << c.hr;
}
