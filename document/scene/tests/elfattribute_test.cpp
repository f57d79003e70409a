// Scene brushes and pens: the opacity and alpha rules, the hatch tile, the gradient transform
// and stops, and what the shapes drawn with them show in both paths (pixels of an off-screen
// surface; pictures in test-output/scene-geometry-*.png, the play path left, the editor's right).
#include <gtest/gtest.h>

#include <d2d1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/animation/eafilm.h"
#include "document/core/esdtimg.h"
#include "document/core/espainter.h"
#include "document/brushes/esliquid.h"
#include "document/scene/elfframe.h"
#include "document/scene/elfliguid.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/srcimage.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"
#include "document/scene/tests/scene_draw.h"
#include "document/scene/tests/scene_page.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kRed = 0xFFFF0000;
const DWORD kBlue = 0xFF0000FF;
const DWORD kGreen = 0xFF00FF00;

// A play page of 200 x 200 units drawn 1:1 in either path, and a bare target for attributes.
class SceneAttributes : public ::testing::Test, protected scenetest::SchemePage<200, 200>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, root);
        ASSERT_NO_FATAL_FAILURE(scenetest::BindDirect2D(device, boss, bare));
    }
    void TearDown() override { boss.ReleaseAllDependents(); }
    void Direct2D(DibSurface& surface) { scenetest::DrawDirect2D(device, page, surface); }
    void Gdiplus(DibSurface& surface) { scenetest::DrawGdiplus(page, surface); }
    void Draw(int path, DibSurface& surface) { path ? Gdiplus(surface) : Direct2D(surface); }
    // Both paths side by side, for a person to look at.
    void Picture(const std::string& name)
    {
        DibSurface play(200, 200), edit(200, 200), both(400, 200);
        Direct2D(play);
        Gdiplus(edit);
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 200; x++)
            {
                both.Words()[y * 400 + x] = play.Words()[y * 200 + x];
                both.Words()[y * 400 + 200 + x] = edit.Words()[y * 200 + x];
            }
        both.SavePng(testsupport::OutputDir() + "/scene-geometry-" + name + ".png");
    }
    elfPathGeometry* Path(BYTE mode)
    {
        auto* g = new elfPathGeometry(mode);
        return g;
    }
    // A filled rectangle path on the root, in the brush set before it.
    elfPathGeometry* FilledRectangle(LONG x, LONG y, LONG w, LONG h)
    {
        elfPathGeometry* g = Path(2);
        g->AddRectangle(x, y, w, h);
        root->Add(&page, g, 1);
        return g;
    }
    // A 4 x 4 picture of one green (0, 200, 0); the caller releases it.
    static esDtImg* GreenPicture()
    {
        auto* bitmap = new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                bitmap->SetPixel(x, y, Gdiplus::Color(255, 0, 200, 0));
        esDtImg* picture = esDtImg::FromImage(bitmap);
        picture->AddRef();
        return picture;
    }

    D2DDevice device;
    D2DDCRenderTarget boss;
    DibSurface bare{16, 16};
};

int Transitions(const DibSurface& s, int y, int from, int to, DWORD ink)
{
    int n = 0;
    bool last = s.Pixel(from, y) == ink;
    for (int x = from + 1; x < to; x++)
    {
        const bool now = s.Pixel(x, y) == ink;
        n += now != last;
        last = now;
    }
    return n;
}

bool Near(DWORD a, DWORD b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}
} // namespace

TEST(SceneOpacityRules, ScaleAndApplyAlpha)
{
    EXPECT_EQ(128u, elfScaleOpacity(128, 255));
    EXPECT_EQ(0u, elfScaleOpacity(128, 0));
    EXPECT_EQ(64u, elfScaleOpacity(128, 128));
    struct Case
    {
        DWORD colour, replacement, alpha, want;
    };
    const Case cases[] = {
        {0xFF112233, 0, 255, 0xFF112233},          {0xFF112233, 0, 0, 0x00112233},
        {0xFF112233, 0, 128, 0x80112233},          {0x80112233, 0, 128, 0x40112233},
        {0xFF112233, 0xFF445566, 300, 0xFF445566}, {0xFF112233, 0x00445566, 255, 0x00445566},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, elfApplyAlpha(c.colour, c.replacement, c.alpha)) << std::hex << c.colour;
}

TEST_F(SceneAttributes, BrushOpacityAndInvisibleColoursInBothPaths)
{
    elfSolidBrush brush(kRed);
    brush.SetOpacity(128);
    D2D_SOURCES d2d(nullptr);
    brush.GetAttribute(&page, &boss, &d2d, 255, 0);
    ASSERT_NE(nullptr, d2d.pFill);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, d2d.pFill->GetBrush()->GetOpacity());
    brush.GetAttribute(&page, &boss, &d2d, 0, 0);
    EXPECT_EQ(nullptr, d2d.pFill) << "factor 0";

    struct Case
    {
        DWORD colour, replacement;
    };
    for (const Case& c : {Case{0x00FF0000, 0}, Case{kRed, 0x000000FF}})
    {
        elfSolidBrush clear(c.colour);
        clear.GetAttribute(&page, &boss, &d2d, 255, c.replacement);
        EXPECT_EQ(nullptr, d2d.pFill) << std::hex << c.colour << " " << c.replacement;
        GDIP_SOURCES gdip(nullptr);
        clear.GetAttribute(&page, nullptr, &gdip, 255, c.replacement);
        EXPECT_EQ(nullptr, gdip.pBrush) << std::hex << c.colour << " " << c.replacement;
    }
}

TEST_F(SceneAttributes, PensTakeTheFactorIntoAlphaOrBrushOpacity)
{
    elfPen pen(kBlue, 3, 0);
    GDIP_SOURCES gdip(nullptr);
    pen.GetAttribute(&page, nullptr, &gdip, 128, 0);
    ASSERT_NE(nullptr, gdip.pPen);
    Gdiplus::Color c;
    gdip.pPen->GetColor(&c);
    EXPECT_EQ(128, c.GetA());
    pen.GetAttribute(&page, nullptr, &gdip, 0, 0);
    EXPECT_EQ(nullptr, gdip.pPen);

    D2D_SOURCES d2d(nullptr);
    pen.SetOpacity(255);
    pen.GetAttribute(&page, &boss, &d2d, 128, 0);
    ASSERT_NE(nullptr, d2d.pStroke);
    EXPECT_NEAR(128.0f / 255.0f, d2d.pStroke->GetBrush()->GetOpacity(), 1e-5);
    EXPECT_FLOAT_EQ(3.0f, d2d.fPenWidth);
    EXPECT_EQ(nullptr, d2d.pStrokeStyle) << "flags 0: no stroke style";
    elfPen dashed(kBlue, 3, 0x81);
    dashed.GetAttribute(&page, &boss, &d2d, 255, 0);
    ASSERT_NE(nullptr, d2d.pStrokeStyle);
    EXPECT_NE(D2D1_DASH_STYLE_SOLID, d2d.pStrokeStyle->GetDashStyle());
    std::unique_ptr<elfPen> copy(dashed.Colne());
    EXPECT_EQ(0x81, copy->GetDash());
    EXPECT_EQ(kBlue, copy->GetColor());
}

TEST(SceneHatchTile, CellSideLineAndScale)
{
    struct Case
    {
        BYTE kind, size;
        float scale;
        int cell, tile, side;
        float line;
    };
    const Case cases[] = {
        {0, 3, 1.0f, 10, 10, 1000, 60.0f},           {16, 3, 1.0f, 10, 20, 2000, 60.0f},
        {0, 8, 0.5f, 24, 24, 1200, 30.0f},           {0, 3, 0.001f, 10, 10, 8, 0.06f},
        {0, 255, 100.0f, 1012, 1012, 4096, 6000.0f},
    };
    for (const Case& c : cases)
    {
        elfHatchBrushEx brush(c.kind, c.size, kRed, 0);
        const float m[6] = {c.scale, 0, 0, -c.scale, 0, 0};
        brush.SetTransfrom(m);
        const elfHatchBrushEx::Tile t = brush.GetTile();
        EXPECT_EQ(c.cell, t.cell) << (int)c.size;
        EXPECT_EQ(c.tile, t.tile) << (int)c.size;
        EXPECT_FLOAT_EQ(c.scale, t.scale);
        EXPECT_EQ(c.side, t.side) << (int)c.size << " scale " << c.scale;
        EXPECT_NEAR(c.line, t.line, 1e-3);
        EXPECT_FLOAT_EQ((float)c.tile * 100.0f / (float)c.side, t.k);
    }
}

TEST(SceneGradient, TwoColourTransformAndBlend)
{
    const RECT square{0, 0, 100, 100};
    elfLinearGradientBrush flat(kRed, kBlue, 0.0f, square);
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_FLOAT_EQ(identity[i], flat.GetTransfrom()[i]);
    elfLinearGradientBrush turned(kRed, kBlue, 90.0f, square);
    const float quarter[6] = {0, 1, -1, 0, 100, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(quarter[i], turned.GetTransfrom()[i], 1e-4) << i;
    ASSERT_EQ(2u, turned.GetStops().size());
    EXPECT_EQ(kBlue, turned.GetStops()[1].colour);

    const float factors[3] = {0.5f, -1.0f, 2.0f}, positions[3] = {0.0f, 0.5f, 1.0f};
    flat.SetBolend(0xFF000000, 0xFFFFFFFF, factors, positions, 3);
    ASSERT_EQ(3u, flat.GetStops().size());
    EXPECT_EQ(0xFF7F7F7Fu, flat.GetStops()[0].colour);
    EXPECT_EQ(0xFF000000u, flat.GetStops()[1].colour) << "factors are clamped";
    EXPECT_EQ(0xFFFFFFFFu, flat.GetStops()[2].colour);
    EXPECT_FLOAT_EQ(0.5f, flat.GetStops()[1].position);
}

// A dashed outline shows its gaps, a gradient its end colours, a hatch both of its colours.
TEST_F(SceneAttributes, DashesGradientsAndHatchesDrawInBothPaths)
{
    root->Add(&page, new elfPen(kBlue, 4, 0x81), 1);
    elfPathGeometry* line = Path(1);
    line->AddExLine(10, 20, 190, 20);
    root->Add(&page, line, 1);
    const RECT band{10, 40, 190, 90};
    auto* gradient = new elfLinearGradientBrush(kRed, kBlue, 0.0f, band);
    root->Add(&page, gradient, 1);
    elfPathGeometry* box = Path(2);
    box->AddRectangle(&band);
    root->Add(&page, box, 1);
    root->Add(&page, new elfHatchBrush(5, kGreen, kWhite), 1);
    FilledRectangle(10, 110, 180, 80);
    Picture("attributes");
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_LE(6, Transitions(s, 20, 12, 188, kBlue)) << "dash gaps, path " << path;
        EXPECT_TRUE(Near(kRed, s.Pixel(12, 65), 40)) << std::hex << s.Pixel(12, 65) << " path " << path;
        EXPECT_TRUE(Near(kBlue, s.Pixel(187, 65), 40)) << std::hex << s.Pixel(187, 65) << " path " << path;
        EXPECT_LT(0, s.Count(kGreen, 10, 110, 190, 190)) << path;
        EXPECT_LT(0, s.Count(kWhite, 10, 110, 190, 190)) << path;
    }
}

// A path gradient off its centre: red at the centre point, blue at the edge. The brush's wrap
// mode repeats it (flipped copies mirror the centre) and its transform moves and stretches it.
TEST_F(SceneAttributes, PathGradientsFollowTheirWrapModeAndTransform)
{
    struct Case
    {
        BYTE wrap;
        float scale;
        POINT red[2];  // pixels at a centre
        POINT blue[2]; // pixels at an edge
        bool bothPaths;
    } cases[] = {
        // Tiled: the second tile's centre is 100 units right of the first.
        {0, 1.0f, {{30, 50}, {130, 50}}, {{195, 50}, {98, 50}}, true},
        // Doubled by the transform: one tile, its centre at (60, 100).
        {0, 2.0f, {{60, 100}, {60, 100}}, {{2, 100}, {197, 100}}, true},
        // Flipped in x (the play path tiles the picture it renders): the centre is mirrored to 170.
        {1, 1.0f, {{30, 50}, {170, 50}}, {{98, 50}, {102, 50}}, false},
    };
    for (const Case& c : cases)
    {
        elfPPage local{nullptr};
        local.SetColorScheme(&scheme);
        elfSubject* top = local.AddPage(&kPage, 0);
        ASSERT_NE(nullptr, top);
        auto* gradient = new elfPathGradientBrush(eg_gi::egGradientRadial, Gdiplus::RectF(0, 0, 100, 100));
        eg_gi::eg_gradient_brush* data = gradient->GetData();
        // Position 0 is the edge, 1 the centre.
        const DWORD colours[2] = {kBlue, kRed};
        const float positions[2] = {0, 1};
        ASSERT_EQ(1, data->set_interpolation_colors(colours, positions, 2));
        data->set_center_point(Gdiplus::PointF(30, 50));
        data->set_wrapmode(c.wrap);
        const Gdiplus::Matrix transform(c.scale, 0, 0, c.scale, 0, 0);
        data->set_transfrom(&transform);
        top->Add(&local, gradient, 1);
        elfPathGeometry* box = Path(2);
        box->AddRectangle(0, 0, 200, 200);
        top->Add(&local, box, 1);
        for (int path = 0; path < 2; path++)
        {
            if (path == 0 && !c.bothPaths) continue;
            DibSurface s(200, 200);
            s.Fill(kWhite);
            if (path == 0)
            {
                D2DDCRenderTarget target;
                ASSERT_EQ(1, target.Create(&device));
                RECT all{0, 0, 200, 200};
                ASSERT_EQ(1, target.BindDC(s.dc(), &all));
                ASSERT_EQ(1, target.BeginDraw());
                EXPECT_EQ(1, local.GetForegroundList()->Draw(&target));
                ASSERT_EQ(1, target.EndDraw());
                target.ReleaseAllDependents();
            }
            else
            {
                eg_gui::GDC dc(s.dc());
                esPainter painter(&dc);
                local.GetForegroundList()->Draw(&painter);
                painter.ReleaseGraphics();
            }
            for (const POINT& p : c.red)
                EXPECT_TRUE(Near(kRed, s.Pixel(p.x, p.y), 60))
                    << std::hex << s.Pixel(p.x, p.y) << std::dec << " at " << p.x << "," << p.y << " wrap "
                    << (int)c.wrap << " scale " << c.scale << " path " << path;
            for (const POINT& p : c.blue)
                EXPECT_TRUE(Near(kBlue, s.Pixel(p.x, p.y), 90))
                    << std::hex << s.Pixel(p.x, p.y) << std::dec << " at " << p.x << "," << p.y << " wrap "
                    << (int)c.wrap << " scale " << c.scale << " path " << path;
        }
    }
}

// Caps: kind 3 filled with the pen's colour and no outline; kind 5 without 0x100 filled with
// the scheme colour 0xFF02 and outlined (solid, though the pen is dashed); without a pen, or
// for a geometry that does not stroke, no cap at all.
class SceneCaps : public SceneAttributes
{
protected:
    void AddCaps(BYTE mode)
    {
        elfPathGeometry* g = Path(mode);
        const POINT tri[3] = {{20, 20}, {100, 20}, {60, 90}};
        g->AddCap(0x0003, tri, 3);
        const POINT dot[2] = {{110, 110}, {190, 190}};
        g->AddCap(0x0005, dot, 2);
        root->Add(&page, g, 1);
    }
};

TEST_F(SceneCaps, ACapsOnlyRecordDrawsItsCapsByKind)
{
    scheme.SetSchemeColor(2, 0xFF00C000);
    page.SetColorScheme(&scheme);
    const DWORD scheme02 = page.toARGB(0xFF02);
    ASSERT_NE(kWhite, scheme02);
    root->Add(&page, new elfPen(kRed, 6, 0x81), 1);
    AddCaps(1);
    Picture("caps");
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_EQ(kRed, s.Pixel(60, 40)) << path;
        EXPECT_EQ(kWhite, s.Pixel(60, 16)) << "no outline beyond the triangle, path " << path;
        EXPECT_TRUE(Near(scheme02, s.Pixel(150, 150), 8))
            << std::hex << s.Pixel(150, 150) << " path " << path;
        EXPECT_EQ(kRed, s.Pixel(150, 111)) << "the outline, path " << path;
        EXPECT_EQ(kRed, s.Pixel(111, 150)) << path;
        EXPECT_EQ(kRed, s.Pixel(150, 189)) << path;
    }
}

TEST_F(SceneCaps, NoPenOrNoStrokeModeDrawsNoCap)
{
    AddCaps(1);
    elfSubject* other = page.NewSubj(nullptr, root, const_cast<RECT*>(&kPage), 0);
    other->Add(&page, new elfPen(kRed, 6, 0), 1);
    other->Add(&page, new elfSolidBrush(kBlue), 1);
    elfPathGeometry* fillOnly = Path(2);
    const POINT tri[3] = {{20, 20}, {100, 20}, {60, 90}};
    fillOnly->AddCap(0x0003, tri, 3);
    other->Add(&page, fillOnly, 1);
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_EQ(0, s.CountNot(kWhite)) << path;
    }
}

namespace
{
// A show of the trace effect at a fixed ratio, reached through the page's extra show.
class TraceShow : public eaShow
{
public:
    TraceShow(float ratio, DWORD code) : eaShow(nullptr), m_fRatio(ratio), m_dwCode(code) {}
    int isKindOf(const WCHAR* name) const override
    {
        return zObject::IsSameName(name, eaEffect::ID()) || eaShow::isKindOf(name);
    }
    int CalcBatchSpace() override { return 0; }
    tag_ACTIONINFO* Initialize(tag_ACTIONINFO* previous) override { return previous; }
    int IsVisible(enmFrameType, WORD) const override { return 1; }
    float GetRatio(float, int) override { return m_fRatio; }
    DWORD GetFrameTransparent(float) override { return 255; }
    eaFrameBuilder* GetBuilder() override { return nullptr; }
    const eaFrameBuilder* GetBuilder() const override { return nullptr; }
    anShow* GetNativeShow() const override { return nullptr; }
    DWORD* GetEffect() override { return &m_dwCode; }

private:
    float m_fRatio;
    DWORD m_dwCode;
};
} // namespace

// While the trace effect runs, r = 1 - q of each figure is drawn from its start (direction 0)
// or its end (direction 1); q of 0 or 1 draws the whole stroke, a share below 1e-5 nothing.
TEST_F(SceneAttributes, TheTraceEffectDrawsAShareOfEachFigure)
{
    root->Add(&page, new elfPen(kBlue, 6, 0), 1);
    elfPathGeometry* g = Path(1);
    g->AddExLine(20, 50, 180, 50);
    g->AddExLine(20, 150, 180, 150);
    root->Add(&page, g, 1);
    struct Case
    {
        float q;
        DWORD code;
        int from, to; // the drawn span of each line, none when from == to
    };
    const Case cases[] = {
        {0.25f, 0x3100, 20, 140}, {0.25f, 0x3110, 60, 180},  {0.0f, 0x3100, 20, 180},
        {1.0f, 0x3100, 20, 180},  {0.999995f, 0x3100, 0, 0}, {0.5f, 0x3200, 20, 180},
    };
    for (const Case& c : cases)
    {
        TraceShow show(c.q, c.code);
        elfExShow ex;
        ex.Reset(&show, 0);
        page.SetExShow(&ex);
        if (c.q == 0.25f && c.code == 0x3100) Picture("trace");
        for (int path = 0; path < 2; path++)
        {
            DibSurface s(200, 200);
            Draw(path, s);
            for (int y : {50, 150})
            {
                const int drawn = s.Count(kBlue, 0, y, 200, y + 1);
                EXPECT_NEAR(c.to - c.from, drawn, 3)
                    << "q " << c.q << " code " << std::hex << c.code << " path " << path;
                if (c.to > c.from)
                {
                    EXPECT_EQ(kBlue, s.Pixel(c.from + 2, y)) << c.q << " path " << path;
                    EXPECT_EQ(kBlue, s.Pixel(c.to - 3, y)) << c.q << " path " << path;
                }
            }
        }
        page.SetExShow(nullptr);
    }
}

// The hit test asks the device geometry: inside the fill for filled shapes, within a wide stroke
// for stroked ones; nothing before the first play-path render or at opacity 0.
TEST_F(SceneAttributes, HitTestsUseTheDeviceGeometry)
{
    root->Add(&page, new elfPen(kBlue, 2, 0), 1);
    root->Add(&page, new elfSolidBrush(kRed), 1);
    elfPathGeometry* filled = FilledRectangle(20, 20, 60, 60);
    elfPathGeometry* stroked = Path(1);
    stroked->AddExLine(100, 100, 190, 100);
    root->Add(&page, stroked, 1);
    const D2DMatrix identity;
    {
        ELFHITTAG tag(&page, 50, 50, 0);
        filled->HitTest(tag, identity, 255, 0);
        EXPECT_EQ(nullptr, tag.GetHitItem()) << "no device geometry yet";
    }
    DibSurface s(200, 200);
    Direct2D(s);
    struct Case
    {
        elfPathGeometry* g;
        int x, y;
        DWORD opacity;
        bool hit;
    };
    const Case cases[] = {{filled, 50, 50, 255, true},
                          {filled, 90, 50, 255, false},
                          {filled, 50, 50, 0, false},
                          {stroked, 150, 300, 255, true},
                          {stroked, 150, 400, 255, false}};
    for (const Case& c : cases)
    {
        ELFHITTAG tag(&page, c.x, c.y, 0);
        c.g->HitTest(tag, identity, c.opacity, 0);
        EXPECT_EQ(c.hit ? c.g : nullptr, tag.GetHitItem()) << c.x << "," << c.y << " opacity " << c.opacity;
    }
}

// A bitmap brush whose picture is not on the page yet fills nothing, and fills with the picture
// on the next render once the page has it, in both paths.
TEST_F(SceneAttributes, ABitmapBrushFindsItsPictureOnALaterRender)
{
    esDtImg* picture = GreenPicture();
    elfImageMap store;
    elfImageMap other;
    srcImage* source = nullptr;
    {
        // The digest comes from a source of another store, as a loaded page knows it.
        elfPPage earlier(nullptr);
        earlier.SetImageMap(&other);
        source = earlier.AddImage(picture);
        ASSERT_NE(nullptr, source);
    }
    // Only the digest, as a loader that read it knows it: a brush made on a source holds that
    // source's rendition at once.
    auto* brush = new elfBitmapBrush();
    brush->SetDigest(elfBitmapBrush(source, nullptr).GetDigest());
    const float placement[6] = {40, 0, 0, 40, 20, 20}; // the 4 x 4 picture over (20, 20)-(180, 180)
    brush->SetTransfrom(placement);
    root->Add(&page, brush, 1);
    FilledRectangle(20, 20, 160, 160);
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_EQ(kWhite, s.Pixel(100, 100)) << "no picture on the page yet, path " << path;
    }
    page.SetImageMap(&store);
    ASSERT_NE(nullptr, page.AddImage(picture));
    Picture("picture");
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_TRUE(Near(0xFF00C800, s.Pixel(100, 100), 6))
            << std::hex << s.Pixel(100, 100) << " path " << path;
        EXPECT_EQ(kWhite, s.Pixel(10, 10)) << path;
    }
    page.ResetPage();
    store.Clear();
    other.Clear();
    picture->Release();
}

// A bitmap brush shows its picture through the rendition of its attributes in both paths: an
// inverting filter on the left, the picture's own colour on the right. Brushes of equal
// attributes share one rendition, also one that found the picture by its digest.
TEST_F(SceneAttributes, ABitmapBrushShowsItsPictureWithItsAttributes)
{
    esDtImg* picture = GreenPicture();
    elfImageMap store;
    page.SetImageMap(&store);
    srcImage* source = page.AddImage(picture);
    ASSERT_NE(nullptr, source);
    ES_IMAGE_ATTRIB inverted;
    inverted.flags = 0x02808000;

    auto* left = new elfBitmapBrush(source, &inverted);
    const float leftPlace[6] = {20, 0, 0, 40, 20, 20}; // over (20, 20)-(100, 180)
    left->SetTransfrom(leftPlace);
    root->Add(&page, left, 1);
    FilledRectangle(20, 20, 80, 160);
    auto* right = new elfBitmapBrush(source, nullptr);
    const float rightPlace[6] = {20, 0, 0, 40, 100, 20}; // over (100, 20)-(180, 180)
    right->SetTransfrom(rightPlace);
    root->Add(&page, right, 1);
    FilledRectangle(100, 20, 80, 160);

    auto* found = new elfBitmapBrush();
    found->SetDigest(left->GetDigest());
    found->SetImageAttrib(inverted);
    root->Add(&page, found, 1);
    ASSERT_NE(nullptr, left->GetImgItem());
    EXPECT_EQ(left->GetImgItem(), found->GetImgItem()) << "found while loading, for its attributes";
    EXPECT_NE(left->GetImgItem(), right->GetImgItem());
    EXPECT_EQ(0, left->GetImgItem()->IsPlain());
    EXPECT_EQ(1, right->GetImgItem()->IsPlain());
    EXPECT_EQ(2u, source->GetImgItemCount());

    Picture("picture-attributes");
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_TRUE(Near(0xFFFF37FF, s.Pixel(60, 100), 6)) << std::hex << s.Pixel(60, 100) << " path " << path;
        EXPECT_TRUE(Near(0xFF00C800, s.Pixel(140, 100), 6)) << std::hex << s.Pixel(140, 100) << " path " << path;
        EXPECT_EQ(kWhite, s.Pixel(10, 100)) << path;
        EXPECT_EQ(kWhite, s.Pixel(190, 100)) << path;
    }
    // The play path made one bitmap for each rendition and the boss it drew on.
    D2DBitmap* inBoss = left->GetImgItem()->GetD2DBitmap(&boss);
    ASSERT_NE(nullptr, inBoss);
    EXPECT_EQ(inBoss->GetBitmap(), left->GetImgItem()->GetD2DBitmap(&boss)->GetBitmap());
    page.ResetPage();
    store.Clear();
    picture->Release();
}

// A radial gradient fills its rectangle from the centre's colour out to the edge's in both
// paths; without opacity or without stops it fills nothing.
TEST_F(SceneAttributes, APathGradientRunsFromItsCentreToItsEdgeInBothPaths)
{
    const RECT square{20, 20, 180, 180};
    auto* gradient = new elfPathGradientBrush(eg_gi::egGradientRadial, 20, 20, 160, 160);
    const DWORD colours[2] = {kRed, kBlue};
    const float positions[2] = {0.0f, 1.0f};
    gradient->SetInterpolationColors(colours, positions, 2);
    EXPECT_EQ(gradient->GetMode(), (int)eg_gi::egGradientRadial);
    const DWORD* table = gradient->GetData()->get_color_table();
    ASSERT_NE(table, nullptr);
    const DWORD centre = table[0] | 0xFF000000, edge = table[1024] | 0xFF000000;
    ASSERT_FALSE(Near(centre, edge, 100)) << "the two ends differ";
    root->Add(&page, gradient, 1);
    elfPathGeometry* box = Path(2);
    box->AddRectangle(&square);
    root->Add(&page, box, 1);
    Picture("path-gradient");
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_TRUE(Near(centre, s.Pixel(100, 100), 40)) << std::hex << s.Pixel(100, 100) << " path " << path;
        EXPECT_TRUE(Near(edge, s.Pixel(23, 100), 70)) << std::hex << s.Pixel(23, 100) << " path " << path;
        EXPECT_TRUE(Near(edge, s.Pixel(100, 177), 70)) << std::hex << s.Pixel(100, 177) << " path " << path;
        EXPECT_EQ(0, s.Count(kWhite, 30, 30, 170, 170)) << "the rectangle is filled, path " << path;
    }
    gradient->SetOpacity(0);
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_EQ(0, s.CountNot(kWhite)) << "no opacity, path " << path;
    }
}

TEST_F(SceneAttributes, APathGradientWithoutStopsFillsNothing)
{
    auto* empty = new elfPathGradientBrush();
    empty->SetInterpolationColors(&kRed, nullptr, 1);
    EXPECT_EQ(empty->GetData()->get_stop_count(), 0);
    root->Add(&page, empty, 1);
    FilledRectangle(20, 20, 160, 160);
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_EQ(0, s.CountNot(kWhite)) << path;
    }
}

// A vessel's liquid fills the outline up to its level, clipped to the walls, with its surface
// line along the top and a hatch surface over the body, in both paths; level 0 draws nothing.
class SceneLiquid : public SceneAttributes
{
protected:
    void Check(WORD level, DWORD style, bool hatched)
    {
        const RECT vessel{40, 20, 160, 180};
        const POINT walls[3] = {{40, 20}, {160, 20}, {100, 180}};
        root->Add(&page, new elfLiguid(kBlue, kGreen, level, style, vessel), 1);
        elfPathGeometry* outline = Path(8);
        outline->AddPolygon(walls, 3);
        root->Add(&page, outline, 1);
        if (style == 0x0305) Picture("liquid");
        for (int path = 0; path < 2; path++)
        {
            DibSurface s(200, 200);
            Draw(path, s);
            if (!level)
            {
                EXPECT_EQ(0, s.CountNot(kWhite)) << "level 0, path " << path;
                continue;
            }
            // Half of 160 units: the liquid from y = 100 down, its 50-unit surface line about it.
            EXPECT_TRUE(Near(kBlue, s.Pixel(100, 100), 40)) << std::hex << s.Pixel(100, 100) << " path " << path;
            EXPECT_TRUE(Near(kWhite, s.Pixel(100, 60), 8)) << "above the level, path " << path;
            EXPECT_TRUE(Near(kWhite, s.Pixel(60, 110), 8)) << "outside the walls, path " << path;
            EXPECT_TRUE(Near(kWhite, s.Pixel(80, 160), 8)) << "outside the walls, path " << path;
            const int green = s.Count(kGreen, 92, 130, 108, 170), blue = s.Count(kBlue, 92, 130, 108, 170);
            EXPECT_GT(green, 0) << path;
            if (hatched) EXPECT_GT(blue, 0) << "the hatch over the body, path " << path;
            else EXPECT_EQ(blue, 0) << "no surface pattern, path " << path;
        }
    }
};

TEST_F(SceneLiquid, AFillAndItsSurfaceLine)
{
    Check(500, 0x0400, false);
}

TEST_F(SceneLiquid, AHatchedSurface)
{
    Check(500, 0x0305, true);
}

// A band of 2 needs a liquid more than 160 units wide and high for its pattern: this one is
// 120 wide, so the fill and the line are drawn without the hatch.
TEST_F(SceneLiquid, ABandWiderThanTheLiquidLeavesThePatternOut)
{
    Check(500, 0x00020305, false);
}

// Bubbles of the largest stored size: the tile is kept to a drawable side, and the body and
// its bubbles are drawn.
TEST_F(SceneLiquid, TheLargestBubblesStillDraw)
{
    const RECT vessel{40, 20, 160, 180};
    const POINT walls[3] = {{40, 20}, {160, 20}, {100, 180}};
    root->Add(&page, new elfLiguid(kBlue, kGreen, 500, 0xFF000100, vessel), 1);
    elfPathGeometry* outline = Path(8);
    outline->AddPolygon(walls, 3);
    root->Add(&page, outline, 1);
    DibSurface s(200, 200);
    Direct2D(s);
    EXPECT_GT(s.Count(kGreen, 92, 130, 108, 170), 0) << "the body";
    EXPECT_TRUE(Near(kBlue, s.Pixel(100, 100), 40)) << std::hex << s.Pixel(100, 100);
}

TEST_F(SceneLiquid, LevelZeroDrawsNothing)
{
    Check(0, 0x0400, false);
}

// A vessel's liquid in the show: the geometry that fills with the liquid (mode 8) draws the body
// below the level, the dashes where the editor's drawing puts them and the surface line, clipped
// to the outline, in both paths; a liquid below one unit draws nothing.
TEST_F(SceneAttributes, TheLiquidFillsItsVesselUpToTheLevelInBothPaths)
{
    const RECT vessel{20, 20, 180, 180};
    const RECT liquid{20, 100, 180, 180};
    // Density 1, random dashes, the first seed byte that gives this liquid two dashes or more.
    DWORD style = (1u << 24) | (2u << 8);
    while ((style & 0xFF) < 0xFF && esLiquid::SurfaceDashes(style, liquid).size() < 2) style++;
    root->Add(&page, new elfLiguid(kBlue, kGreen, 500, style, vessel), 1);
    elfPathGeometry* outline = Path(0x08);
    outline->AddRectangle(&vessel);
    root->Add(&page, outline, 1);
    Picture("liquid-dashes");
    const auto dashes = esLiquid::SurfaceDashes(style, liquid);
    ASSERT_FALSE(dashes.empty());
    for (int path = 0; path < 2; path++)
    {
        DibSurface s(200, 200);
        Draw(path, s);
        EXPECT_EQ(kWhite, s.Pixel(100, 60)) << "above the level, path " << path;
        EXPECT_EQ(kWhite, s.Pixel(10, 150)) << "outside the vessel, path " << path;
        EXPECT_TRUE(Near(kGreen, s.Pixel(100, 172), 40)) << std::hex << s.Pixel(100, 172) << " path " << path;
        EXPECT_TRUE(Near(kBlue, s.Pixel(100, 102), 40)) << "the surface line, path " << path;
        for (const esLiquid::Dash& d : dashes)
        {
            const int mid = (int)std::min<LONG>((d.x0 + d.x1) / 2, 178);
            EXPECT_TRUE(Near(kBlue, s.Pixel(mid, (int)d.y), 40)) << mid << " path " << path;
        }
    }

    // Level 1 of a 160-unit vessel is no liquid at all.
    elfPPage low{nullptr};
    low.SetColorScheme(&scheme);
    elfSubject* lowRoot = low.AddPage(&kPage, 0);
    ASSERT_NE(nullptr, lowRoot);
    lowRoot->Add(&low, new elfLiguid(kBlue, kGreen, 1, style, vessel), 1);
    elfPathGeometry* empty = Path(0x08);
    empty->AddRectangle(&vessel);
    lowRoot->Add(&low, empty, 1);
    DibSurface s(200, 200);
    s.Fill(kWhite);
    eg_gui::GDC dc(s.dc());
    esPainter painter(&dc);
    low.GetForegroundList()->Draw(&painter);
    painter.ReleaseGraphics();
    EXPECT_EQ(0, s.CountNot(kWhite));
}
