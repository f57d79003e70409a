// Direct tests of the Direct2D / DirectWrite stand-in: reference counts, matrices, geometry
// bounds and sinks, the drawing phase's errors, layers with opacity, clipped text and the locale.
#include <gtest/gtest.h>

#include "platform/d2d/include/d2d1_1.h"
#include "platform/d2d/include/d2d_platform.h"
#include "platform/d2d/include/dwrite.h"
#include "platform/d2d/include/wincodec.h"
#include "testsupport/testsupport.h"

#include <cmath>

using testsupport::DibSurface;
using testsupport::ScopedEnv;

namespace
{
// Pixels are compared as 0xAARRGGBB with full alpha.
const DWORD kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

// Returns a factory with one reference for the caller to release, or null when creation fails,
// because the pointer starts null and the result code is dropped.
ID2D1Factory* make_factory()
{
    ID2D1Factory* factory = nullptr;
    D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory, nullptr, reinterpret_cast<void**>(&factory));
    return factory;
}

// Reads the count without changing it: with one reference held, AddRef makes it 2 and Release
// returns 1. The object must not be null.
ULONG refs(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

// A DC target bound to the whole surface.
ID2D1DCRenderTarget* make_target(ID2D1Factory* factory, DibSurface& surface)
{
    // Zero for both resolutions asks for the default, with which the tests treat one drawing unit
    // as one pixel.
    D2D1_RENDER_TARGET_PROPERTIES props{D2D1_RENDER_TARGET_TYPE_SOFTWARE,
                                        {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
                                        0,
                                        0,
                                        D2D1_RENDER_TARGET_USAGE_GDI_COMPATIBLE,
                                        D2D1_FEATURE_LEVEL_DEFAULT};
    ID2D1DCRenderTarget* target = nullptr;
    EXPECT_EQ(S_OK, factory->CreateDCRenderTarget(&props, &target));
    RECT all{0, 0, surface.width(), surface.height()};
    // A DC target has nowhere to draw until it is bound, so this comes before any BeginDraw.
    EXPECT_EQ(S_OK, target->BindDC(surface.dc(), &all));
    return target;
}

// A factory and a DC target bound to a white surface; at the end the target goes, then the
// factory, which nothing else may still hold.
struct WhiteTarget
{
    // The factory already exists here, made by its member initializer. The target is made last
    // because it needs both the factory and the surface's DC.
    WhiteTarget(int width, int height) : surface(width, height)
    {
        surface.Fill(kWhite);
        target = make_target(factory, surface);
    }
    ~WhiteTarget()
    {
        target->Release();
        // Release returns the references left. Zero holds only if the test has already released
        // each brush, layer and geometry that keeps the factory alive, so tests must do that
        // before this object leaves scope.
        EXPECT_EQ(0u, factory->Release());
    }
    // A copy would release the same target and factory a second time.
    WhiteTarget(const WhiteTarget&) = delete;
    WhiteTarget& operator=(const WhiteTarget&) = delete;

    // The order of these three members matters: the tests unpack them as [factory, surface,
    // target], and the initializers run in this order.
    ID2D1Factory* factory = make_factory();
    DibSurface surface;
    ID2D1DCRenderTarget* target = nullptr;
};
} // namespace

TEST(D2DObjects, ResourcesKeepTheirFactoryAliveAndDieWithTheirLastReference)
{
    ID2D1Factory* factory = make_factory();
    ASSERT_NE(nullptr, factory);
    EXPECT_EQ(1u, refs(factory));
    ID2D1RectangleGeometry* rect = nullptr;
    factory->CreateRectangleGeometry(D2D1::RectF(0, 0, 1, 1), &rect);
    // The geometry holds a reference to the factory that made it, which raises the count from 1 to
    // 2.
    EXPECT_EQ(2u, refs(factory));
    ID2D1Factory* owner = nullptr;
    rect->GetFactory(&owner);
    EXPECT_EQ(factory, owner);
    // GetFactory hands out a counted reference, which must be given back before the counts below
    // are right.
    owner->Release();
    void* same = nullptr;
    EXPECT_EQ(E_NOINTERFACE, rect->QueryInterface(IID_IDWriteFactory, &same));
    EXPECT_EQ(nullptr, same);
    EXPECT_EQ(0u, rect->Release());
    // The geometry dropped its hold on the factory when its own last reference went.
    EXPECT_EQ(1u, refs(factory));
    EXPECT_EQ(0u, factory->Release());

    // With both switches on, neither kind of factory can be made. The setting is not tied to an
    // object and outlasts this test, so it has to be turned off again at the end.
    PlatformD2DFailFactories(TRUE, TRUE);
    EXPECT_EQ(nullptr, make_factory());
    IUnknown* dwrite = nullptr;
    EXPECT_EQ(E_FAIL, DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, IID_IDWriteFactory, &dwrite));
    PlatformD2DFailFactories(FALSE, FALSE);
}

TEST(D2DMatrices, InversionTable)
{
    struct Case
    {
        D2D1_MATRIX_3X2_F m;
        BOOL invertible;
    };
    // The determinants are 1, 8, 1, 0 and 0. In the last row no axis is zero, but 1 * 4 - 2 * 2
    // is, because its two rows are parallel. The shift has no effect on whether a matrix can be
    // inverted.
    const Case cases[] = {{{1, 0, 0, 1, 5, 6}, TRUE},
                          {{2, 0, 0, 4, 10, 20}, TRUE},
                          {{0, 1, -1, 0, 3, 0}, TRUE},
                          {{1, 0, 0, 0, 0, 0}, FALSE},
                          {{1, 2, 2, 4, 0, 0}, FALSE}};
    for (const Case& c : cases)
    {
        // Inversion overwrites its argument, and the original is still needed below to map the
        // point forward.
        D2D1_MATRIX_3X2_F m = c.m;
        EXPECT_EQ(c.invertible, D2D1IsMatrixInvertible(&m));
        EXPECT_EQ(c.invertible, D2D1InvertMatrix(&m));
        if (!c.invertible) continue;
        // The inverse takes a mapped point back.
        D2D1_POINT_2F p{3, 7};
        // Points are row vectors multiplied from the left. With the second matrix (3, 7) goes to
        // (3 * 2 + 10, 7 * 4 + 20) = (16, 48), and the inverse must return it to (3, 7).
        float x = p.x * c.m._11 + p.y * c.m._21 + c.m._31, y = p.x * c.m._12 + p.y * c.m._22 + c.m._32;
        EXPECT_NEAR(3, x * m._11 + y * m._21 + m._31, 1e-4);
        EXPECT_NEAR(7, x * m._12 + y * m._22 + m._32, 1e-4);
    }
}

TEST(D2DGeometry, BoundsAndSinkErrors)
{
    ID2D1Factory* factory = make_factory();
    ID2D1EllipseGeometry* ellipse = nullptr;
    // Centre (10, 20) with radii 5 and 3 spans 5..15 across and 17..23 down.
    factory->CreateEllipseGeometry(D2D1::Ellipse({10, 20}, 5, 3), &ellipse);
    D2D1_RECT_F b;
    ellipse->GetBounds(nullptr, &b);
    EXPECT_NEAR(5, b.left, 0.01);
    EXPECT_NEAR(17, b.top, 0.01);
    EXPECT_NEAR(15, b.right, 0.01);
    EXPECT_NEAR(23, b.bottom, 0.01);
    // Scaled by 2 and then moved right by 1: the left side goes from 5 to 11, the bottom from 23
    // to 46.
    D2D1_MATRIX_3X2_F twice{2, 0, 0, 2, 1, 0};
    ellipse->GetBounds(&twice, &b);
    EXPECT_NEAR(11, b.left, 0.01);
    EXPECT_NEAR(46, b.bottom, 0.01);
    ellipse->Release();

    ID2D1PathGeometry* path = nullptr;
    factory->CreatePathGeometry(&path);
    ID2D1GeometrySink* sink = nullptr;
    ASSERT_EQ(S_OK, path->Open(&sink));
    ID2D1GeometrySink* second = nullptr;
    // A path takes one sink, so a second Open is refused while the first is still in use.
    EXPECT_EQ(D2DERR_WRONG_STATE, path->Open(&second));
    sink->AddLine({1, 1}); // no figure begun
    // AddLine returns nothing, so the sink remembers the mistake and Close reports it.
    EXPECT_EQ(D2DERR_WRONG_STATE, sink->Close());
    sink->Release();
    // Preset to 9 so that the zero must have been written by the call. The stray line leaves no
    // figure behind.
    UINT32 figures = 9;
    EXPECT_EQ(S_OK, path->GetFigureCount(&figures));
    EXPECT_EQ(0u, figures);
    path->Release();
    EXPECT_EQ(0u, factory->Release());
}

TEST(D2DTarget, DrawingOutsideAPhaseAndUnbalancedPopsAreReportedAtEndDraw)
{
    WhiteTarget white(16, 16);
    // The names refer to the members of white itself. The reference is required, since WhiteTarget
    // cannot be copied.
    auto& [factory, surface, target] = white;
    ID2D1SolidColorBrush* red = nullptr;
    target->CreateSolidColorBrush(D2D1::ColorF(1, 0, 0), nullptr, &red);
    // No phase has been started yet, so there is nothing to end.
    EXPECT_EQ(D2DERR_WRONG_STATE, target->EndDraw());
    target->BeginDraw();
    // Pops with no layer pushed. The call returns nothing; the error waits for EndDraw and does
    // not stop the fill that follows.
    target->PopLayer();
    target->FillRectangle(D2D1::RectF(0, 0, 16, 16), red);
    EXPECT_EQ(D2DERR_WRONG_STATE, target->EndDraw());
    EXPECT_EQ(kRed, surface.Pixel(8, 8)); // the picture still lands
    target->FillRectangle(D2D1::RectF(0, 0, 16, 16), red);
    target->BeginDraw();
    target->PushAxisAlignedClip(D2D1::RectF(0, 0, 4, 4), D2D1_ANTIALIAS_MODE_ALIASED);
    EXPECT_EQ(D2DERR_WRONG_STATE, target->EndDraw()); // left open
    red->Release();
}

TEST(D2DTarget, LayersClipAndBlendWithTheirOpacity)
{
    WhiteTarget white(32, 32);
    auto& [factory, surface, target] = white;
    ID2D1SolidColorBrush* red = nullptr;
    target->CreateSolidColorBrush(D2D1::ColorF(1, 0, 0), nullptr, &red);
    ID2D1RectangleGeometry* mask = nullptr;
    // The mask covers the left half only, while the fill below covers the whole target.
    factory->CreateRectangleGeometry(D2D1::RectF(0, 0, 16, 32), &mask);
    ID2D1Layer* layer = nullptr;
    target->CreateLayer(nullptr, &layer);
    target->BeginDraw();
    // The content bounds are infinite, so the mask alone does the clipping. Drawing collects in
    // the layer until PopLayer blends it into the target at half opacity.
    target->PushLayer({D2D1::InfiniteRect(), mask, D2D1_ANTIALIAS_MODE_ALIASED, D2D1::IdentityMatrix(), 0.5f, nullptr,
                       D2D1_LAYER_OPTIONS_NONE},
                      layer);
    target->FillRectangle(D2D1::RectF(0, 0, 32, 32), red);
    target->PopLayer();
    EXPECT_EQ(S_OK, target->EndDraw());
    // Half red over white: the red channel is 255 * 0.5 + 255 * 0.5 = 255, green is 0 * 0.5 + 255
    // * 0.5 = 127.5. The tolerance of 2 allows for rounding.
    DWORD half = surface.Pixel(8, 8);
    EXPECT_EQ(255, testsupport::Channel(half, 16));
    EXPECT_NEAR(128, testsupport::Channel(half, 8), 2);
    // Outside the mask the white is untouched.
    EXPECT_EQ(kWhite, surface.Pixel(24, 8));
    // The layer, mask and brush go before white is destroyed, because its destructor expects the
    // factory's last reference.
    layer->Release();
    mask->Release();
    red->Release();
}

TEST(D2DText, DrawTextWithTheClipOptionStaysInItsRectangle)
{
    WhiteTarget white(200, 40);
    auto& [factory, surface, target] = white;
    IDWriteFactory* dwrite = nullptr;
    ASSERT_EQ(S_OK, DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, IID_IDWriteFactory,
                                        reinterpret_cast<IUnknown**>(&dwrite)));
    IDWriteTextFormat* format = nullptr;
    ASSERT_EQ(S_OK, dwrite->CreateTextFormat(u"Arial", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL,
                                             DWRITE_FONT_STRETCH_NORMAL, 24, u"en-US", &format));
    // A font size of 0 is refused and leaves the out pointer null.
    IDWriteTextFormat* empty = nullptr;
    EXPECT_EQ(E_INVALIDARG, dwrite->CreateTextFormat(u"Arial", nullptr, DWRITE_FONT_WEIGHT_NORMAL,
                                                     DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, 0,
                                                     u"en-US", &empty));
    EXPECT_EQ(nullptr, empty);
    ID2D1SolidColorBrush* black = nullptr;
    target->CreateSolidColorBrush(D2D1::ColorF(0, 0, 0), nullptr, &black);
    target->BeginDraw();
    // Ten wide letters at size 24 need far more than the 50 units between 10 and 60, so without
    // clipping they would run out of the rectangle.
    target->DrawText(u"WWWWWWWWWW", 10, format, D2D1::RectF(10, 5, 60, 35), black, D2D1_DRAW_TEXT_OPTIONS_CLIP);
    EXPECT_EQ(S_OK, target->EndDraw());
    // Counts ink as area minus white: the strip from 10 to 60 has 40 * 50 = 2000 pixels, and more
    // than 50 of them must have changed. This shows that text was drawn at all, without which the
    // next check would mean little.
    EXPECT_GT(40 * 50 - surface.Count(kWhite, 10, 0, 60, 40), 50);
    // To the right of the clip all 40 * 140 = 5600 pixels must still be white.
    EXPECT_EQ(0, 40 * 140 - surface.Count(kWhite, 60, 0, 200, 40));
    black->Release();
    format->Release();
    dwrite->Release();
}

TEST(D2DText, UserLocaleComesFromTheEnvironment)
{
    struct Case
    {
        const char* lang;
        const char16_t* name;
    };
    // The underscore becomes a hyphen, and an encoding after the dot or a modifier after the @ is
    // dropped. The C locale names no language and gives en-US.
    const Case cases[] = {{"zh_CN.UTF-8", u"zh-CN"}, {"C", u"en-US"}, {"", u"en-US"}, {"de_DE@euro", u"de-DE"}};
    for (const Case& c : cases)
    {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so a value from the machine running
        // the test would hide the one under test.
        ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", c.lang);
        WCHAR name[LOCALE_NAME_MAX_LENGTH];
        int n = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
        EXPECT_EQ(std::u16string(c.name), std::u16string(name)) << c.lang;
        // The returned length includes the terminator: 5 characters of zh-CN give 6.
        EXPECT_EQ((int)std::u16string(c.name).size() + 1, n);
        // A buffer of 3 cannot hold the 6 characters needed, and the call returns 0.
        EXPECT_EQ(0, GetUserDefaultLocaleName(name, 3));
    }
}

// The factory answers for the 1.1 interface and the 1.0 one: one object, either pointer.
TEST(D2DFactory, OneFactoryAnswersForBothInterfaces)
{
    ID2D1Factory1* one = nullptr;
    ASSERT_EQ(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory1, nullptr,
                                reinterpret_cast<void**>(&one)),
              S_OK);
    ASSERT_NE(one, nullptr);
    // The pointer asked for is the only reference; creation leaves no other behind.
    EXPECT_EQ(refs(one), 1u);
    ID2D1Factory* plain = nullptr;
    ASSERT_EQ(one->QueryInterface(IID_ID2D1Factory, reinterpret_cast<void**>(&plain)), S_OK);
    // The 1.1 interface derives from the 1.0 one, so the upcast pointer and the queried one must
    // be equal.
    EXPECT_EQ(static_cast<ID2D1Factory*>(one), plain);
    // QueryInterface added a reference; without this release the final count would not reach 0.
    plain->Release();
    ID2D1RectangleGeometry* geometry = nullptr;
    EXPECT_EQ(one->CreateRectangleGeometry(D2D1::RectF(0, 0, 1, 1), &geometry), S_OK);
    geometry->Release();
    EXPECT_EQ(one->Release(), 0u);

    // Starts as a non-null value, so a null found later must have been written by the call.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_IUnknown, nullptr, &none), S_OK);
    // After this release the variable still holds the old address, which the refused request below
    // has to replace with null.
    static_cast<IUnknown*>(none)->Release();
    EXPECT_EQ(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_IDWriteFactory, nullptr, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

// The imaging factory is served in-process as soon as this library is loaded.
TEST(D2DImaging, TheImagingFactoryIsMadeThroughCom)
{
    // CoInitialize returns the positive S_FALSE when COM is already running on this thread. That
    // is a success too and needs its own CoUninitialize.
    ASSERT_GE(CoInitialize(nullptr), 0);
    IWICImagingFactory2* factory = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_WICImagingFactory2, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory2,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    ASSERT_NE(factory, nullptr);
    IWICImagingFactory* older = nullptr;
    ASSERT_EQ(factory->QueryInterface(IID_IWICImagingFactory, reinterpret_cast<void**>(&older)), S_OK);
    EXPECT_EQ(static_cast<IWICImagingFactory*>(factory), older);
    older->Release();
    // The last reference goes before CoUninitialize, as COM objects must not be used after it.
    EXPECT_EQ(factory->Release(), 0u);
    void* other = nullptr;
    // The class is found here but does not have the interface asked for, hence E_NOINTERFACE.
    EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory2, nullptr, CLSCTX_INPROC_SERVER, IID_ID2D1Factory, &other),
              E_NOINTERFACE);
    CoUninitialize();
}

TEST(D2DGeometries, RoundedRectangleCutsItsCorners)
{
    WhiteTarget white(64, 64);
    auto& [factory, surface, target] = white;
    ID2D1RoundedRectangleGeometry* geometry = nullptr;
    // The rectangle fills the surface exactly, so only the rounding can leave pixels white.
    ASSERT_EQ(S_OK, factory->CreateRoundedRectangleGeometry({D2D1::RectF(0, 0, 64, 64), 16, 16}, &geometry));
    D2D1_ROUNDED_RECT back{};
    geometry->GetRoundedRect(&back);
    EXPECT_EQ(16.0f, back.radiusX);
    D2D1_RECT_F bounds{};
    ASSERT_EQ(S_OK, geometry->GetBounds(nullptr, &bounds));
    EXPECT_NEAR(64, bounds.right, 0.01);
    ID2D1SolidColorBrush* brush = nullptr;
    target->CreateSolidColorBrush(D2D1::ColorF(1, 0, 0), nullptr, &brush);
    target->BeginDraw();
    target->FillGeometry(geometry, brush);
    EXPECT_EQ(S_OK, target->EndDraw());
    // The centre of pixel (1, 1) is 14.5 from the arc's centre (16, 16) on each axis, about 20.5
    // in all. That is more than the radius of 16, so the pixel is outside. (62, 62) is its mirror
    // image.
    EXPECT_EQ(kWhite, surface.Pixel(1, 1));
    EXPECT_EQ(kWhite, surface.Pixel(62, 62));
    // Midway along a side the shape reaches the edge of the surface.
    EXPECT_EQ(kRed, surface.Pixel(32, 1));
    EXPECT_EQ(kRed, surface.Pixel(1, 32));
    EXPECT_EQ(kRed, surface.Pixel(32, 32));
    brush->Release();
    geometry->Release();
}

// A mesh takes its triangles once, through one sink, and is filled only in aliased mode: in
// per-primitive mode the phase reports the wrong state and nothing is drawn.
TEST(D2DTarget, MeshesAreFilledInAliasedModeOnly)
{
    WhiteTarget white(32, 32);
    auto& [factory, surface, target] = white;
    ID2D1Mesh* mesh = nullptr;
    ASSERT_EQ(S_OK, target->CreateMesh(&mesh));
    ID2D1TessellationSink* sink = nullptr;
    ASSERT_EQ(S_OK, mesh->Open(&sink));
    ID2D1TessellationSink* second = nullptr;
    // A second sink is refused while the first is open, and the out pointer stays null.
    EXPECT_EQ(D2DERR_WRONG_STATE, mesh->Open(&second));
    EXPECT_EQ(nullptr, second);
    // A right angle at the origin with legs of 16, so points with x + y below 16 are inside. The
    // centre of pixel (3, 3) gives 7 and that of (12, 12) gives 25.
    const D2D1_TRIANGLE corner{{0, 0}, {16, 0}, {0, 16}};
    sink->AddTriangles(&corner, 1);
    EXPECT_EQ(S_OK, sink->Close());
    // Closing twice is an error, though the triangles from the first Close are kept and drawn
    // below.
    EXPECT_EQ(D2DERR_WRONG_STATE, sink->Close());
    sink->Release();
    ID2D1SolidColorBrush* red = nullptr;
    target->CreateSolidColorBrush(D2D1::ColorF(1, 0, 0, 1), nullptr, &red);

    // The mode has not been set yet, so this phase runs in the default, per-primitive one.
    target->BeginDraw();
    target->FillMesh(mesh, red);
    EXPECT_EQ(D2DERR_WRONG_STATE, target->EndDraw());
    EXPECT_EQ(kWhite, surface.Pixel(3, 3));

    target->BeginDraw();
    target->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    target->FillMesh(mesh, red);
    // The error of the phase before has been reported and does not carry over into this one.
    EXPECT_EQ(S_OK, target->EndDraw());
    EXPECT_EQ(kRed, surface.Pixel(3, 3));
    EXPECT_EQ(kWhite, surface.Pixel(12, 12)) << "beyond the hypotenuse";
    red->Release();
    mesh->Release();
}

// An A8 offscreen target keeps coverage: its bitmap is a mask; GDI cannot draw into it.
TEST(D2DTarget, AlphaOnlyOffscreenTargetsHoldCoverage)
{
    WhiteTarget white(32, 32);
    auto& [factory, surface, target] = white;
    const D2D1_PIXEL_FORMAT alpha{DXGI_FORMAT_A8_UNORM, D2D1_ALPHA_MODE_IGNORE};
    ID2D1BitmapRenderTarget* coverage = nullptr;
    // With no size given, the new target takes the size of its parent, 32 by 32.
    ASSERT_EQ(S_OK, target->CreateCompatibleRenderTarget(nullptr, nullptr, &alpha,
                                                         D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, &coverage));
    EXPECT_EQ(DXGI_FORMAT_A8_UNORM, coverage->GetPixelFormat().format);
    // Alpha is all this format stores, so the request to ignore it is answered with premultiplied.
    EXPECT_EQ(D2D1_ALPHA_MODE_PREMULTIPLIED, coverage->GetPixelFormat().alphaMode);
    ID2D1GdiInteropRenderTarget* interop = nullptr;
    // The interface can be had even on this target; it is GetDC that refuses.
    ASSERT_EQ(S_OK, coverage->QueryInterface(IID_ID2D1GdiInteropRenderTarget, reinterpret_cast<void**>(&interop)));
    ID2D1SolidColorBrush* ink = nullptr;
    coverage->CreateSolidColorBrush(D2D1::ColorF(0, 0, 1, 1), nullptr, &ink);
    coverage->BeginDraw();
    HDC dc = nullptr;
    // Asked for within a phase, so the refusal is due to the format. It is returned directly and
    // does not spoil the phase, whose EndDraw still succeeds.
    EXPECT_EQ(D2DERR_WRONG_STATE, interop->GetDC(D2D1_DC_INITIALIZE_MODE_COPY, &dc));
    EXPECT_EQ(nullptr, dc);
    // A null colour clears to transparent, which here means no coverage.
    coverage->Clear(nullptr);
    // Only the brush's alpha of 1 is kept, so the blue is lost and the lower half becomes full
    // coverage.
    coverage->FillRectangle(D2D1::RectF(0, 16, 32, 32), ink);
    EXPECT_EQ(S_OK, coverage->EndDraw());
    ID2D1Bitmap* mask = nullptr;
    ASSERT_EQ(S_OK, coverage->GetBitmap(&mask));
    ID2D1SolidColorBrush* red = nullptr;
    target->CreateSolidColorBrush(D2D1::ColorF(1, 0, 0, 1), nullptr, &red);
    target->BeginDraw();
    // Direct2D accepts FillOpacityMask only in aliased mode.
    target->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    // The mask decides where and the brush which colour: the lower half turns red, the upper half
    // stays white.
    target->FillOpacityMask(mask, red, D2D1_OPACITY_MASK_CONTENT_GRAPHICS);
    EXPECT_EQ(S_OK, target->EndDraw());
    EXPECT_EQ(kWhite, surface.Pixel(8, 8));
    EXPECT_EQ(kRed, surface.Pixel(8, 24));
    red->Release();
    mask->Release();
    ink->Release();
    interop->Release();
    coverage->Release();
}

// A closed rectangle's stroke skips the round caps it cannot show; its pixels stay those of the
// same outline drawn as a path, solid or dashed, with an area or without one.
TEST(D2DTarget, RectangleStrokesMatchTheSameOutlineAsAPath)
{
    ID2D1Factory* factory = make_factory();
    // A rectangle with fractional corners, one whose corners are swapped (left > right and top >
    // bottom), one shrunk to a point and one shrunk to a vertical line.
    const D2D1_RECT_F rects[] = {D2D1::RectF(2.25f, 3.5f, 40.75f, 28.25f), D2D1::RectF(40.5f, 30.25f, 6.75f, 4.5f),
                                 D2D1::RectF(20, 20, 20, 20), D2D1::RectF(10.5f, 8, 10.5f, 30)};
    for (D2D1_DASH_STYLE dash : {D2D1_DASH_STYLE_SOLID, D2D1_DASH_STYLE_DASH})
    {
        // Round caps with mitred joins. On a solid closed outline no cap shows, but with dashes
        // each dash has two ends, so caps appear there.
        const D2D1_STROKE_STYLE_PROPERTIES props{D2D1_CAP_STYLE_ROUND, D2D1_CAP_STYLE_ROUND, D2D1_CAP_STYLE_ROUND,
                                                D2D1_LINE_JOIN_MITER, 2.0f, dash, 0.0f};
        ID2D1StrokeStyle* style = nullptr;
        ASSERT_EQ(S_OK, factory->CreateStrokeStyle(props, nullptr, 0, &style));
        for (const D2D1_RECT_F& r : rects)
        {
            ID2D1RectangleGeometry* box = nullptr;
            ASSERT_EQ(S_OK, factory->CreateRectangleGeometry(r, &box));
            ID2D1PathGeometry* path = nullptr;
            ASSERT_EQ(S_OK, factory->CreatePathGeometry(&path));
            ID2D1GeometrySink* sink = nullptr;
            ASSERT_EQ(S_OK, path->Open(&sink));
            // The path starts at the top left and goes by the top right. Start and direction
            // matter, because dashes are laid out along the outline from its first point.
            sink->BeginFigure(D2D1::Point2F(r.left, r.top), D2D1_FIGURE_BEGIN_FILLED);
            sink->AddLine(D2D1::Point2F(r.right, r.top));
            sink->AddLine(D2D1::Point2F(r.right, r.bottom));
            sink->AddLine(D2D1::Point2F(r.left, r.bottom));
            sink->EndFigure(D2D1_FIGURE_END_CLOSED);
            ASSERT_EQ(S_OK, sink->Close());
            sink->Release();
            DibSurface asBox(48, 40), asRect(48, 40), asPath(48, 40);
            // The same outline is drawn three ways, each on its own surface: as a rectangle
            // geometry, by DrawRectangle and as a path, which serves as the reference.
            for (int kind = 0; kind < 3; kind++)
            {
                DibSurface& surface = kind == 0 ? asBox : kind == 1 ? asRect : asPath;
                surface.Fill(kWhite);
                ID2D1DCRenderTarget* target = make_target(factory, surface);
                ID2D1SolidColorBrush* brush = nullptr;
                target->CreateSolidColorBrush(D2D1::ColorF(0.2f, 0.4f, 0.8f), nullptr, &brush);
                target->BeginDraw();
                if (kind == 0) target->DrawGeometry(box, brush, 5, style);
                if (kind == 1) target->DrawRectangle(r, brush, 5, style);
                if (kind == 2) target->DrawGeometry(path, brush, 5, style);
                EXPECT_EQ(S_OK, target->EndDraw());
                brush->Release();
                target->Release();
            }
            // Three blank surfaces would also match, so a rectangle with an area must leave some
            // ink. The point and the line are exempt.
            if (r.left != r.right && r.top != r.bottom)
            {
                EXPECT_GT(asPath.CountNot(kWhite, 0), 0);
            }
            // Each pixel can add up to 2, one for each of the two rectangle drawings that differs
            // from the path. No tolerance is allowed.
            int differ = 0;
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 48; x++)
                    differ += (asBox.Pixel(x, y) != asPath.Pixel(x, y)) + (asRect.Pixel(x, y) != asPath.Pixel(x, y));
            EXPECT_EQ(differ, 0) << "rectangle " << r.left << "," << r.top << "," << r.right << "," << r.bottom
                                 << (dash == D2D1_DASH_STYLE_SOLID ? " solid" : " dashed");
            path->Release();
            box->Release();
        }
        style->Release();
    }
    factory->Release();
}
