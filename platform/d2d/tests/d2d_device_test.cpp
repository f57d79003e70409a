// Direct3D, DXGI and the Direct2D 1.1 device context of the stand-in: a window's swap chain
// presents into the window's own pixels, effects and 1.1 bitmaps, and device removal.
#include <gtest/gtest.h>

#include "platform/d2d/include/d2d1_1.h"
#include "platform/d2d/include/d2d_platform.h"
#include "platform/d2d/include/d3d11_1.h"
#include "platform/d2d/include/dxgi1_2.h"
#include "platform/user/include/user_backend.h"

#include <windows.h>

#include <cstring>

namespace
{
// Exercises the Direct3D, DXGI and Direct2D layers together, from device creation to the pixels
// that result. Most tests build a Devices set, draw through its device context and then compare
// exact pixel values. Pixels are read either from the window's cairo surface or by copying a
// bitmap into a processor-readable one and mapping it. Drawing calls return no result, so their
// errors are checked at EndDraw. Targets are detached from the context before the bitmaps are
// released.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(hwnd, message, w, l);
}

HWND PlainWindow(int width, int height)
{
    // A window class name can be registered only once per process, so the flag lets several tests
    // call this helper.
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = u"D2DSwapChainTest";
        RegisterClassW(&wc);
        registered = true;
    }
    // A popup without a border has a client area equal to the size passed in; the swap chain test
    // relies on that when it expects 64 x 48.
    return CreateWindowExW(0, u"D2DSwapChainTest", u"", WS_POPUP | WS_VISIBLE, 10, 10, width, height, nullptr,
                           nullptr, nullptr, nullptr);
}

DWORD PixelAt(cairo_surface_t* s, int x, int y)
{
    // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
    // directly.
    cairo_surface_flush(s);
    // The stride is in bytes and may exceed the width times 4, so the row is found by stride and
    // the column by 4 bytes per pixel.
    const BYTE* row = cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s);
    DWORD p;
    std::memcpy(&p, row + x * 4, 4);
    return p;
}

// Accepts null and leaves null behind, so it can be called on a pointer that was never filled, and
// the variable can be reused as an output.
template <class T> void SafeRelease(T*& p)
{
    if (p) p->Release();
    p = nullptr;
}

// A device, its DXGI face, a Direct2D device context and a factory.
struct Devices
{
    // The order is fixed by dependency: the Direct2D device is made from the DXGI face of the
    // Direct3D device, and the context from the Direct2D device. EXPECT is used because a
    // constructor cannot return from the middle as ASSERT does.
    Devices()
    {
        const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0};
        // Direct2D needs a device created with BGRA support in order to share surfaces with it.
        EXPECT_EQ(S_OK, D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT,
                                          levels, 2, D3D11_SDK_VERSION, &device, &level, &context));
        EXPECT_EQ(S_OK, device->QueryInterface(IID_IDXGIDevice, reinterpret_cast<void**>(&dxgi)));
        void* made = nullptr;
        EXPECT_EQ(S_OK, D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory1, nullptr, &made));
        factory = static_cast<ID2D1Factory1*>(made);
        EXPECT_EQ(S_OK, factory->CreateDevice(dxgi, &d2dDevice));
        EXPECT_EQ(S_OK, d2dDevice->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE, &dc));
        EXPECT_EQ(S_OK, CreateDXGIFactory1(IID_IDXGIFactory2, reinterpret_cast<void**>(&dxgiFactory)));
    }
    ~Devices()
    {
        // Released from the dependent objects back to the device they were built on.
        SafeRelease(dc);
        SafeRelease(d2dDevice);
        SafeRelease(factory);
        SafeRelease(dxgiFactory);
        SafeRelease(dxgi);
        SafeRelease(context);
        SafeRelease(device);
    }
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    // Starts at a level that was not asked for, so a test can tell that device creation really
    // wrote it.
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_9_1;
    IDXGIDevice* dxgi = nullptr;
    ID2D1Factory1* factory = nullptr;
    ID2D1Device* d2dDevice = nullptr;
    ID2D1DeviceContext* dc = nullptr;
    IDXGIFactory2* dxgiFactory = nullptr;
};

// A description for the flip model, which needs at least two buffers and no multisampling. Width
// and height may be 0, which leaves the size to the window.
DXGI_SWAP_CHAIN_DESC1 FlipDesc(UINT w, UINT h)
{
    DXGI_SWAP_CHAIN_DESC1 d{};
    d.Width = w;
    d.Height = h;
    d.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    d.SampleDesc = {1, 0};
    d.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    d.BufferCount = 2;
    d.SwapEffect = DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL;
    return d;
}

// Options for wrapping a back buffer, which is drawn into but not used as a source. At 96 dpi one
// unit equals one pixel.
const D2D1_BITMAP_PROPERTIES1 kTargetProps{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96,
                                           D2D1_BITMAP_OPTIONS_TARGET | D2D1_BITMAP_OPTIONS_CANNOT_DRAW, nullptr};
} // namespace

// The device reaches the first level asked for; its adapter is the factory's first, by LUID.
TEST(D3DDevice, FeatureLevelAndAdapterIdentity)
{
    Devices d;
    EXPECT_EQ(D3D_FEATURE_LEVEL_11_1, d.level);
    EXPECT_EQ(D3D_FEATURE_LEVEL_11_1, d.device->GetFeatureLevel());
    EXPECT_EQ(S_OK, d.device->GetDeviceRemovedReason());
    IDXGIAdapter* mine = nullptr;
    ASSERT_EQ(S_OK, d.dxgi->GetAdapter(&mine));
    IDXGIAdapter1* first = nullptr;
    ASSERT_EQ(S_OK, d.dxgiFactory->EnumAdapters1(0, &first));
    IDXGIAdapter1* none = nullptr;
    // Index 1 is already past the end, so exactly one adapter is listed.
    EXPECT_EQ(DXGI_ERROR_NOT_FOUND, d.dxgiFactory->EnumAdapters1(1, &none));
    DXGI_ADAPTER_DESC a{}, b{};
    mine->GetDesc(&a);
    first->GetDesc(&b);
    // The identifiers are compared rather than the pointers, since the two calls may return
    // different objects for the same adapter.
    EXPECT_EQ(a.AdapterLuid.LowPart, b.AdapterLuid.LowPart);
    EXPECT_EQ(a.AdapterLuid.HighPart, b.AdapterLuid.HighPart);
    mine->Release();
    first->Release();

    // Levels above 11.1 are skipped; another driver type is refused.
    const D3D_FEATURE_LEVEL high[] = {(D3D_FEATURE_LEVEL)0xC000, D3D_FEATURE_LEVEL_10_0};
    D3D_FEATURE_LEVEL got{};
    ID3D11Device* other = nullptr;
    // The second entry of the list is expected, because the first is above what the device
    // supports. The context output is left null, which the call allows.
    EXPECT_EQ(S_OK, D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, high, 2, D3D11_SDK_VERSION,
                                      &other, &got, nullptr));
    EXPECT_EQ(D3D_FEATURE_LEVEL_10_0, got);
    SafeRelease(other);
    EXPECT_EQ(E_INVALIDARG, D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, high, 2, D3D11_SDK_VERSION,
                                              &other, &got, nullptr));
}

// A red frame drawn into the back buffer shows in the window's own pixels after Present1.
TEST(SwapChain, PresentCopiesTheBackBufferIntoTheWindow)
{
    Devices d;
    HWND w = PlainWindow(64, 48);
    ASSERT_TRUE(w);
    IDXGISwapChain1* chain = nullptr;
    const DXGI_SWAP_CHAIN_DESC1 desc = FlipDesc(0, 0);
    ASSERT_EQ(S_OK, d.dxgiFactory->CreateSwapChainForHwnd(d.device, w, &desc, nullptr, nullptr, &chain));
    DXGI_SWAP_CHAIN_DESC1 got{};
    chain->GetDesc1(&got);
    EXPECT_EQ(64u, got.Width) << "zero takes the client size";
    EXPECT_EQ(48u, got.Height);

    IDXGISurface* surface = nullptr;
    // The surface is the back buffer itself, so a bitmap made from it draws straight into the
    // chain, with no copy in between.
    ASSERT_EQ(S_OK, chain->GetBuffer(0, IID_IDXGISurface, reinterpret_cast<void**>(&surface)));
    ID2D1Bitmap1* target = nullptr;
    ASSERT_EQ(S_OK, d.dc->CreateBitmapFromDxgiSurface(surface, &kTargetProps, &target));
    // The bitmap goes on holding the back buffer after this; the refused ResizeBuffers further
    // down depends on it.
    surface->Release();
    d.dc->SetTarget(target);
    EXPECT_EQ(64.0f, d.dc->GetSize().width);
    d.dc->BeginDraw();
    const D2D1_COLOR_F red{1, 0, 0, 1};
    d.dc->Clear(&red);
    ASSERT_EQ(S_OK, d.dc->EndDraw());
    // No dirty rectangles and no scrolling, so the whole buffer is presented.
    const DXGI_PRESENT_PARAMETERS none{0, nullptr, nullptr, nullptr};
    ASSERT_EQ(S_OK, chain->Present1(0, 0, &none));
    cairo_surface_t* shown = PlatformWindowSurface(w);
    ASSERT_TRUE(shown);
    EXPECT_EQ(0xFFFF0000u, PixelAt(shown, 10, 10));
    // The last pixel of a 64 x 48 window, which shows that the copy reaches the far corner.
    EXPECT_EQ(0xFFFF0000u, PixelAt(shown, 63, 47));

    // The buffers are not replaced while the bitmap holds the back buffer.
    EXPECT_EQ(DXGI_ERROR_INVALID_CALL, chain->ResizeBuffers(2, 32, 32, DXGI_FORMAT_B8G8R8A8_UNORM, 0));
    // Both the context and the local pointer hold the bitmap. Both must let go before the buffers
    // can be replaced.
    d.dc->SetTarget(nullptr);
    target->Release();
    // A width of 100000 is accepted but comes back as 16384, while the height of 32 is within the
    // limit.
    EXPECT_EQ(S_OK, chain->ResizeBuffers(2, 100000, 32, DXGI_FORMAT_B8G8R8A8_UNORM, 0));
    chain->GetDesc1(&got);
    EXPECT_EQ(16384u, got.Width) << "sides are capped";

    // After removal the chain reports it, as does the device; no new chain is made on it.
    EXPECT_TRUE(PlatformD2DRemoveDevice(d.device));
    EXPECT_EQ(DXGI_ERROR_DEVICE_REMOVED, chain->Present1(0, 0, &none));
    // The size is ordinary and nothing holds the buffers any more, so only the removal can explain
    // this failure.
    EXPECT_EQ(DXGI_ERROR_DEVICE_REMOVED, chain->ResizeBuffers(2, 10, 10, DXGI_FORMAT_B8G8R8A8_UNORM, 0));
    EXPECT_EQ(DXGI_ERROR_DEVICE_REMOVED, d.device->GetDeviceRemovedReason());
    IDXGISwapChain1* second = nullptr;
    EXPECT_EQ(DXGI_ERROR_DEVICE_REMOVED,
              d.dxgiFactory->CreateSwapChainForHwnd(d.device, w, &desc, nullptr, nullptr, &second));
    EXPECT_FALSE(PlatformD2DRemoveDevice(nullptr));
    chain->Release();
    DestroyWindow(w);
}

// A device context without a target fails its frame; the target must be a TARGET bitmap.
TEST(DeviceContext, TargetsAndUndrawableBitmaps)
{
    Devices d;
    d.dc->BeginDraw();
    EXPECT_NE(S_OK, d.dc->EndDraw()) << "no target";
    ID2D1Bitmap1* plain = nullptr;
    const D2D1_BITMAP_PROPERTIES1 drawable{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96,
                                           D2D1_BITMAP_OPTIONS_NONE, nullptr};
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{4, 4}, nullptr, 0, &drawable, &plain));
    d.dc->SetTarget(plain);
    ID2D1Image* now = nullptr;
    // SetTarget returns nothing, so a refusal shows only by asking for the target afterwards.
    d.dc->GetTarget(&now);
    EXPECT_EQ(nullptr, now) << "a bitmap without the target option is refused";

    // A processor-readable bitmap cannot be drawn and maps once.
    const D2D1_BITMAP_PROPERTIES1 readable{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 0, 0,
                                           D2D1_BITMAP_OPTIONS_CPU_READ | D2D1_BITMAP_OPTIONS_CANNOT_DRAW, nullptr};
    ID2D1Bitmap1* cpu = nullptr;
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{4, 4}, nullptr, 0, &readable, &cpu));
    const D2D1_BITMAP_PROPERTIES1 wrong{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 0, 0,
                                        D2D1_BITMAP_OPTIONS_CPU_READ, nullptr};
    ID2D1Bitmap1* bad = nullptr;
    // A processor-readable bitmap must also carry the cannot-draw option; leaving it out makes
    // creation fail.
    EXPECT_EQ(E_INVALIDARG, d.dc->CreateBitmap(D2D1_SIZE_U{4, 4}, nullptr, 0, &wrong, &bad));

    // Filled by copying: a green source into the readable bitmap at (1, 1).
    const DWORD green[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    ID2D1Bitmap1* source = nullptr;
    // The pitch of 8 is two pixels of 4 bytes each.
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{2, 2}, green, 8, &drawable, &source));
    const D2D1_POINT_2U at{1, 1};
    // The null rectangle takes the whole 2 x 2 source, so it lands on columns 1 to 2 and rows 1 to
    // 2 of the 4 x 4 bitmap.
    ASSERT_EQ(S_OK, cpu->CopyFromBitmap(&at, source, nullptr));
    D2D1_MAPPED_RECT mapped{};
    ASSERT_EQ(S_OK, cpu->Map(D2D1_MAP_OPTIONS_READ, &mapped));
    D2D1_MAPPED_RECT twice{};
    // The first mapping is still open, so a second one must fail until Unmap.
    EXPECT_NE(S_OK, cpu->Map(D2D1_MAP_OPTIONS_READ, &twice));
    DWORD p00, p11, p22, p33;
    std::memcpy(&p00, mapped.bits, 4);
    // One pitch down and 4 bytes across is pixel (1, 1). The samples run along the diagonal: (1,
    // 1) and (2, 2) lie inside the copied square, (0, 0) and (3, 3) just outside it.
    std::memcpy(&p11, mapped.bits + mapped.pitch + 4, 4);
    std::memcpy(&p22, mapped.bits + 2 * mapped.pitch + 8, 4);
    std::memcpy(&p33, mapped.bits + 3 * mapped.pitch + 12, 4);
    // The bitmap was created without data, so pixels outside the copy are expected to be zero.
    EXPECT_EQ(0u, p00);
    EXPECT_EQ(0xFF00FF00u, p11);
    EXPECT_EQ(0xFF00FF00u, p22);
    EXPECT_EQ(0u, p33);
    EXPECT_EQ(S_OK, cpu->Unmap());
    EXPECT_NE(S_OK, plain->Map(D2D1_MAP_OPTIONS_READ, &mapped)) << "only readable bitmaps map";

    // Drawing the undrawable bitmap is a failure of the frame.
    ID2D1Bitmap1* target = nullptr;
    const D2D1_BITMAP_PROPERTIES1 targetProps{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96,
                                              D2D1_BITMAP_OPTIONS_TARGET, nullptr};
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{4, 4}, nullptr, 0, &targetProps, &target));
    d.dc->SetTarget(target);
    d.dc->BeginDraw();
    // The call itself reports nothing; the error is kept and comes back from EndDraw.
    d.dc->DrawBitmap(cpu, nullptr, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
    EXPECT_EQ(E_INVALIDARG, d.dc->EndDraw());
    d.dc->SetTarget(nullptr);
    for (ID2D1Bitmap1* b : {plain, cpu, source, target})
        b->Release();
}

// The alpha-mask effect shows input 0 where input 1 has alpha, in the inputs' pixels.
TEST(DeviceContext, AlphaMaskEffect)
{
    Devices d;
    ID2D1Bitmap1* target = nullptr;
    const D2D1_BITMAP_PROPERTIES1 targetProps{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96,
                                              D2D1_BITMAP_OPTIONS_TARGET, nullptr};
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{4, 1}, nullptr, 0, &targetProps, &target));
    const D2D1_BITMAP_PROPERTIES1 plain{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96,
                                       D2D1_BITMAP_OPTIONS_NONE, nullptr};
    const DWORD red[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    // The colour channels are all zero, so only the alpha can have an effect: full, none, full and
    // about half.
    const DWORD mask[4] = {0xFF000000, 0x00000000, 0xFF000000, 0x80000000};
    ID2D1Bitmap1* picture = nullptr;
    ID2D1Bitmap1* alpha = nullptr;
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{4, 1}, red, 16, &plain, &picture));
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{4, 1}, mask, 16, &plain, &alpha));
    ID2D1Effect* effect = nullptr;
    ASSERT_EQ(S_OK, d.dc->CreateEffect(CLSID_D2D1AlphaMask, &effect));
    ID2D1Effect* other = nullptr;
    // An interface identifier serves as a class identifier that names no effect.
    EXPECT_EQ(E_NOTIMPL, d.dc->CreateEffect(IID_IDXGIDevice, &other)) << "only the alpha mask";
    effect->SetInput(0, picture);
    effect->SetInput(1, alpha);
    d.dc->SetTarget(target);
    d.dc->BeginDraw();
    const D2D1_COLOR_F black{0, 0, 0, 1};
    // An opaque black ground makes masked-out pixels come back as 0xFF000000 instead of
    // transparent, and gives the half-masked pixel a known colour to blend with.
    d.dc->Clear(&black);
    d.dc->DrawImage(effect);
    ASSERT_EQ(S_OK, d.dc->EndDraw());
    d.dc->SetTarget(nullptr);
    ID2D1Bitmap1* read = nullptr;
    const D2D1_BITMAP_PROPERTIES1 readable{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 0, 0,
                                           D2D1_BITMAP_OPTIONS_CPU_READ | D2D1_BITMAP_OPTIONS_CANNOT_DRAW, nullptr};
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{4, 1}, nullptr, 0, &readable, &read));
    // The target was not created readable, so its pixels are copied into a bitmap that can be
    // mapped.
    ASSERT_EQ(S_OK, read->CopyFromBitmap(nullptr, target, nullptr));
    D2D1_MAPPED_RECT m{};
    ASSERT_EQ(S_OK, read->Map(D2D1_MAP_OPTIONS_READ, &m));
    DWORD px[4];
    // The bitmap is one row high, so 16 bytes hold all four pixels and the pitch does not matter.
    std::memcpy(px, m.bits, 16);
    read->Unmap();
    EXPECT_EQ(0xFFFF0000u, px[0]);
    EXPECT_EQ(0xFF000000u, px[1]);
    EXPECT_EQ(0xFFFF0000u, px[2]);
    // The shift by 16 picks out red. Full red at mask 0x80 over black gives 255 * 128 / 255 = 128,
    // and the tolerance of 2 allows for rounding.
    EXPECT_NEAR(0x80, (int)((px[3] >> 16) & 0xFF), 2) << "half the mask, half the red";
    // The element type is spelled out because the pointers have different types and the list
    // cannot be deduced from them.
    for (IUnknown* u : std::initializer_list<IUnknown*>{effect, picture, alpha, target, read})
        u->Release();
}

// A compatible target draws with the brushes of the target it was made from (they share a
// device); a brush of an unrelated target is refused.
TEST(DeviceContext, CompatibleTargetsShareTheirParentsResources)
{
    Devices d;
    ID2D1Bitmap1* target = nullptr;
    ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{8, 8}, nullptr, 0, &kTargetProps, &target));
    // The target is set first because the compatible target below is given no size and takes it
    // from its parent.
    d.dc->SetTarget(target);
    ID2D1BitmapRenderTarget* layer = nullptr;
    ASSERT_EQ(S_OK, d.dc->CreateCompatibleRenderTarget(nullptr, nullptr, nullptr,
                                                       D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, &layer));
    ID2D1BitmapRenderTarget* nested = nullptr;
    // A target made from a compatible target checks that sharing reaches down a second level.
    ASSERT_EQ(S_OK, layer->CreateCompatibleRenderTarget(nullptr, nullptr, nullptr,
                                                        D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, &nested));
    ID2D1SolidColorBrush* brush = nullptr;
    // The brush belongs to the outer context, yet both derived targets are expected to draw with
    // it.
    ASSERT_EQ(S_OK, d.dc->CreateSolidColorBrush(D2D1_COLOR_F{0, 0, 1, 1}, nullptr, &brush));
    for (ID2D1BitmapRenderTarget* t : {layer, nested})
    {
        t->BeginDraw();
        t->FillRectangle(D2D1_RECT_F{0, 0, 8, 8}, brush);
        EXPECT_EQ(S_OK, t->EndDraw());
        ID2D1Bitmap* pixels = nullptr;
        ASSERT_EQ(S_OK, t->GetBitmap(&pixels));
        ID2D1Bitmap1* read = nullptr;
        const D2D1_BITMAP_PROPERTIES1 readable{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 0, 0,
                                               D2D1_BITMAP_OPTIONS_CPU_READ | D2D1_BITMAP_OPTIONS_CANNOT_DRAW,
                                               nullptr};
        ASSERT_EQ(S_OK, d.dc->CreateBitmap(D2D1_SIZE_U{8, 8}, nullptr, 0, &readable, &read));
        ASSERT_EQ(S_OK, read->CopyFromBitmap(nullptr, pixels, nullptr));
        D2D1_MAPPED_RECT m{};
        ASSERT_EQ(S_OK, read->Map(D2D1_MAP_OPTIONS_READ, &m));
        DWORD p;
        // Four rows down and 16 bytes across is pixel (4, 4), well inside the filled 8 x 8 area;
        // opaque blue is 0xFF0000FF.
        std::memcpy(&p, m.bits + m.pitch * 4 + 16, 4);
        EXPECT_EQ(0xFF0000FFu, p);
        read->Unmap();
        read->Release();
        pixels->Release();
    }

    // A second set has its own Direct2D device and factory, so it has nothing in common with the
    // brush made above.
    Devices other;
    ID2D1Bitmap1* otherTarget = nullptr;
    ASSERT_EQ(S_OK, other.dc->CreateBitmap(D2D1_SIZE_U{8, 8}, nullptr, 0, &kTargetProps, &otherTarget));
    other.dc->SetTarget(otherTarget);
    other.dc->BeginDraw();
    other.dc->FillRectangle(D2D1_RECT_F{0, 0, 8, 8}, brush);
    EXPECT_EQ(D2DERR_WRONG_STATE, other.dc->EndDraw()) << "another device's brush";
    // Each context lets go of its target before the shared loop releases the bitmaps.
    other.dc->SetTarget(nullptr);
    d.dc->SetTarget(nullptr);
    for (IUnknown* u : std::initializer_list<IUnknown*>{brush, nested, layer, target, otherTarget})
        u->Release();
}
