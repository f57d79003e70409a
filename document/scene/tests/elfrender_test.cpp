#include <gtest/gtest.h>

#include <d2d1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/core/espainter.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"
#include "graphics/render/gdc.h"
#include "document/scene/tests/actor_fixture.h"
#include "document/scene/tests/scene_draw.h"
#include "document/testing/arial_logfont.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cstring>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

using testsupport::DibSurface;

// Counts the allocations of this program while a test asks for it.
namespace
{
std::atomic<int> g_counting{0};
std::atomic<int> g_allocations{0};
} // namespace

// Both sides of the pair are replaced, so every block is malloc's and goes back to free (the
// compiler cannot see that the pairing holds program-wide).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n)
{
    if (g_counting.load()) g_allocations++;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

// The nothrow form too (locks create their objects with it), or its blocks would come from
// the runtime's own allocator and go back to free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    if (g_counting.load()) g_allocations++;
    return std::malloc(n ? n : 1);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kRed = 0xFFFF0000;
const DWORD kGreen = 0xFF00FF00;
const DWORD kBlue = 0xFF0000FF;

using fonttest::ArialLogFont;

// Dark pixels (every channel below 0x80) inside the rectangle.
int SceneInk(DibSurface& surface, const RECT& r)
{
    int n = 0;
    for (LONG y = std::max(0L, (long)r.top); y < std::min((long)surface.height(), (long)r.bottom); y++)
        for (LONG x = std::max(0L, (long)r.left); x < std::min((long)surface.width(), (long)r.right); x++)
        {
            const DWORD p = surface.Pixel(x, y);
            if (((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80) n++;
        }
    return n;
}

// Two capitals whose baselines start at (8, 40), 16 units apart.
const WORD kSceneChars[2] = {u'H', u'H'};
const float kSceneOrigins[4] = {8, 40, 24, 40};

// The inked box of a surface (left, top, right, bottom), or all -1 when nothing is inked.
RECT SceneInkBox(DibSurface& surface)
{
    RECT box{-1, -1, -1, -1};
    for (int y = 0; y < surface.height(); y++)
        for (int x = 0; x < surface.width(); x++)
            if (SceneInk(surface, RECT{x, y, x + 1, y + 1}))
            {
                if (box.left < 0 || x < box.left) box.left = x;
                if (box.top < 0) box.top = y;
                box.right = std::max<LONG>(box.right, x);
                box.bottom = y;
            }
    return box;
}

class SceneRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page.SetColorScheme(&scheme);
        root = page.AddPage(&kPage, 0);
        ASSERT_NE(nullptr, root);
    }
    void Direct2D(DibSurface& surface) { scenetest::DrawDirect2D(page, surface); }
    void Gdiplus(DibSurface& surface) { scenetest::DrawGdiplus(page, surface); }
    // Path 0 the play path, 1 the editor's.
    void Draw(int path, DibSurface& surface) { scenetest::DrawPath(path, page, surface); }
    // An actor over the page whose 20-frame film plays one effect from frame 16 for 8 (its parts
    // one after another when batched), with that many marked red parts of the width side by
    // side, initialised and its films loaded; null, with the failure, when one was not made.
    elfActor* EffectActor(esRole& role, DWORD effect, bool batched, int parts, int width)
    {
        frametest::AddEffectFilm(role, 20, batched ? 1u << 19 : 0u, 16, 8, effect);
        RECT whole{0, 0, 64, 64};
        auto* actor = dynamic_cast<elfActor*>(page.NewSubj(nullptr, root, &whole, 0, &role));
        EXPECT_NE(actor, nullptr);
        eaAct* act = actor ? actor->GetAgent()->GetAct() : nullptr;
        EXPECT_NE(act, nullptr);
        if (!act) return nullptr;
        for (int i = 0; i < parts; i++)
        {
            RECT part{i * width, 0, i * width + width, 64};
            elfSubject* s = page.NewSubj(nullptr, actor, &part, 0);
            EXPECT_NE(s, nullptr);
            if (!s) return nullptr;
            s->SetObjMark();
            AddFilledRect(s, kRed, part, 1);
        }
        int first = 0x7FFFFFFF, last = 0;
        act->Initialize(0, first, last, 1);
        act->LoadFilms(nullptr);
        return actor;
    }
    // Two frames of the page on the target; g_allocations holds what the second allocated.
    void DrawTwiceCountingTheSecond(D2DDCRenderTarget& boss)
    {
        for (int frame = 0; frame < 2; frame++)
        {
            ASSERT_EQ(1, boss.BeginDraw());
            g_allocations = 0;
            g_counting = frame;
            page.GetForegroundList()->Draw(&boss);
            g_counting = 0;
            ASSERT_EQ(1, boss.EndDraw());
        }
    }
    elfSubject* Child(const RECT& r)
    {
        RECT copy = r;
        return page.NewSubj(nullptr, root, &copy, 0);
    }
    void AddFilledRect(elfSubject* s, DWORD colour, const RECT& r, int child)
    {
        s->Add(&page, new elfSolidBrush(colour), child);
        auto* g = new elfSimpleGeometry(2);
        g->AddRectangle(&r);
        s->Add(&page, g, child);
    }

    // The ink box of a two-letter string aligned in the whole page, drawn through the path;
    // the centred one is kept as a picture.
    RECT AlignedStringInk(int path, BYTE alignment, const char* centredPng)
    {
        page.ResetPage();
        SetUp();
        const LOGFONTW lf = ArialLogFont(-16);
        root->Add(&page, new elfFont(&lf), 1);
        const RECT rect{0, 0, 64, 64};
        auto* s = new elfString(kSceneChars, 2, &rect, alignment);
        s->SetTextColor(0xFF000000);
        root->Add(&page, s, 1);
        DibSurface surface(64, 64);
        Draw(path, surface);
        if (alignment == 0x11) surface.SavePng(testsupport::OutputDir() + "/" + centredPng);
        return SceneInkBox(surface);
    }
    // A font of 24 and a black fixed text of the first two letters clipped to the rectangle.
    elfFixedText* AddClippedFixedText(const RECT& clip)
    {
        const LOGFONTW lf = ArialLogFont(-24);
        root->Add(&page, new elfFont(&lf), 1);
        auto* text = new elfFixedText(kSceneChars, kSceneOrigins, 2);
        text->SetTextColor(0xFF000000);
        text->SetClipRect(&clip);
        root->Add(&page, text, 1);
        return text;
    }

    // A subject clipped to the page's left half and moved 8 right by matrix B: a green element
    // over the whole page and a blue overlay item at (20, 20)-(30, 30).
    elfSubject* ClippedShiftedSubject()
    {
        elfSubject* s = Child(RECT{0, 0, 32, 64});
        s->AddClip();
        const D2DMatrix shift(1, 0, 0, 1, 8, 0);
        s->GetAgent()->MultiplyToMatrixB(&shift, 1);
        AddFilledRect(s, kGreen, RECT{0, 0, 64, 64}, 1);
        AddFilledRect(s, kBlue, RECT{20, 20, 30, 30}, 0);
        return s;
    }

    static constexpr RECT kPage{0, 0, 64, 64};
    esColorScheme scheme;
    elfPPage page{nullptr};
    elfSubject* root = nullptr;
};
} // namespace

// A transparent pen switches stroking off for what follows: the rectangle is filled, not
// stroked; an opaque pen strokes it. Both paths.
TEST_F(SceneRender, ATransparentPenLeavesTheRectangleFilledButNotStroked)
{
    for (DWORD pen : {0x000000FFu, kBlue})
    {
        page.ResetPage();
        SetUp();
        root->Add(&page, new elfPen(pen, 6, 0), 1);
        root->Add(&page, new elfSolidBrush(kRed), 1);
        auto* g = new elfSimpleGeometry(3);
        const RECT r{16, 16, 48, 48};
        g->AddRectangle(&r);
        root->Add(&page, g, 1);
        for (int path = 0; path < 2; path++)
        {
            DibSurface surface(64, 64);
            Draw(path, surface);
            EXPECT_EQ(kRed, surface.Pixel(32, 32)) << path;
            EXPECT_EQ(pen == kBlue ? kBlue : kWhite, surface.Pixel(14, 32)) << path << " pen " << std::hex << pen;
        }
    }
}

// Items added with the child flag 0 draw after the elements, without matrix B and outside the
// clip (play path).
TEST_F(SceneRender, OverlayItemsDrawAfterTheElementsOutsideTheClipAndWithoutMatrixB)
{
    elfSubject* s = ClippedShiftedSubject();
    AddFilledRect(s, kBlue, RECT{0, 50, 6, 60}, 0);
    DibSurface surface(64, 64);
    Direct2D(surface);
    EXPECT_EQ(kWhite, surface.Pixel(4, 4)) << "matrix B moved the elements";
    EXPECT_EQ(kGreen, surface.Pixel(10, 4));
    EXPECT_EQ(kGreen, surface.Pixel(38, 4));
    EXPECT_EQ(kWhite, surface.Pixel(44, 4)) << "clipped to rectangle B";
    EXPECT_EQ(kBlue, surface.Pixel(25, 25)) << "over the elements";
    EXPECT_EQ(kBlue, surface.Pixel(3, 55)) << "without matrix B, outside the clip";
    EXPECT_EQ(kGreen, surface.Pixel(12, 55));
}

// A hidden subject draws nothing in either path; its sibling still draws.
TEST_F(SceneRender, AHiddenSubjectDrawsNothing)
{
    elfSubject* hidden = Child(RECT{0, 0, 32, 32});
    AddFilledRect(hidden, kRed, RECT{0, 0, 32, 32}, 1);
    hidden->MarkAsHiden();
    elfSubject* shown = Child(RECT{32, 32, 64, 64});
    AddFilledRect(shown, kGreen, RECT{32, 32, 64, 64}, 1);
    for (int path = 0; path < 2; path++)
    {
        DibSurface surface(64, 64);
        Draw(path, surface);
        EXPECT_EQ(kWhite, surface.Pixel(16, 16)) << path;
        EXPECT_EQ(kGreen, surface.Pixel(48, 48)) << path;
    }
}

// One small page through both paths: the pictures agree (kept for a person to look at).
TEST_F(SceneRender, BothPathsDrawTheSamePicture)
{
    elfSubject* s = Child(RECT{0, 0, 64, 64});
    AddFilledRect(s, 0xFFFFCC00, RECT{4, 4, 60, 30}, 1);
    s->Add(&page, new elfPen(kBlue, 3, 0), 1);
    s->Add(&page, new elfSolidBrush(kGreen), 1);
    auto* path = new elfPathGeometry(3);
    const POINT tri[3] = {{10, 58}, {32, 36}, {54, 58}};
    path->AddPolygon(tri, 3);
    s->Add(&page, path, 1);
    DibSurface d2d(64, 64), gdip(64, 64);
    Direct2D(d2d);
    Gdiplus(gdip);
    const std::string dir = testsupport::OutputDir();
    d2d.SavePng(dir + "/scene_direct2d.png");
    gdip.SavePng(dir + "/scene_gdiplus.png");
    int differing = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
        {
            const DWORD p = d2d.Pixel(x, y), q = gdip.Pixel(x, y);
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs((int)((p >> shift) & 0xFF) - (int)((q >> shift) & 0xFF)));
            if (worst > 96) differing++;
        }
    EXPECT_LT(differing, 64 * 64 / 50) << "only edge pixels may differ";
    for (DibSurface* s2 : {&d2d, &gdip})
    {
        EXPECT_EQ(0xFFFFCC00, s2->Pixel(20, 10));
        EXPECT_EQ(kGreen, s2->Pixel(32, 52));
        EXPECT_EQ(kWhite, s2->Pixel(4, 40));
    }
}

// A frame renders every subject: once the attribute items hold their brushes, drawing the page
// again allocates nothing.
TEST_F(SceneRender, ASecondPlayRenderAllocatesNothing)
{
    elfSubject* s = Child(RECT{0, 0, 64, 64});
    s->AddClip();
    s->Add(&page, new elfPen(kBlue, 2, 0), 1);
    AddFilledRect(s, kRed, RECT{4, 4, 40, 40}, 1);
    auto* path = new elfPathGeometry(3);
    const POINT tri[3] = {{10, 58}, {32, 36}, {54, 58}};
    path->AddPolygon(tri, 3);
    s->Add(&page, path, 1);
    AddFilledRect(s, kGreen, RECT{50, 0, 60, 10}, 0);

    DibSurface surface(64, 64);
    D2DDevice device;
    D2DDCRenderTarget boss;
    ASSERT_NO_FATAL_FAILURE(scenetest::BindDirect2D(device, boss, surface));
    ASSERT_NO_FATAL_FAILURE(DrawTwiceCountingTheSecond(boss));
    EXPECT_EQ(0, g_allocations.load());
    EXPECT_EQ(kRed, surface.Pixel(20, 20));
    boss.ReleaseAllDependents();
}

// The main item paints the scheme's background colour from the background list only, under
// everything else, in both paths.
TEST_F(SceneRender, TheMainItemPaintsTheBackgroundListOnly)
{
    esColorScheme colours;
    colours.SetSchemeColor(2, 0xFF336699);
    const RECT r{0, 0, 64, 64};
    for (int flag : {0, 1})
    {
        elfPPage own(nullptr);
        auto* main = new elfMainItem(&r, &colours, nullptr);
        ASSERT_NE(0xFFFF, own.AddItem(main));
        elfItemList* list = flag ? own.GetForegroundList() : own.GetBackgroundList();
        list->AppendChild(main);
        elfSubject* s = own.AddPage(&r, !flag);
        s->Add(&own, new elfSolidBrush(kRed), 1);
        auto* g = new elfSimpleGeometry(2);
        const RECT box{0, 0, 16, 16};
        g->AddRectangle(&box);
        s->Add(&own, g, 1);
        own.SetColorScheme(main->GetColorScheme());
        for (int path = 0; path < 2; path++)
        {
            DibSurface surface(64, 64);
            surface.Fill(kWhite);
            if (path)
            {
                eg_gui::GDC dc(surface.dc());
                esPainter painter(&dc);
                list->Draw(&painter);
                painter.ReleaseGraphics();
            }
            else
                ASSERT_NO_FATAL_FAILURE(scenetest::DrawOnNewTarget(
                    surface, [&](D2DDCRenderTarget& boss) { EXPECT_EQ(1, list->Draw(&boss)); }));
            EXPECT_EQ(flag ? kWhite : 0xFF336699, surface.Pixel(40, 40)) << flag << " " << path;
            EXPECT_EQ(kRed, surface.Pixel(8, 8)) << "the subject after the background";
        }
    }
    // An editing page is no play page: the play path draws nothing of it.
    D2DDevice device;
    ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
    D2DDCRenderTarget boss;
    ASSERT_EQ(1, boss.Create(&device));
    elfPage editing(nullptr);
    EXPECT_EQ(0, editing.GetBackgroundList()->Draw(&boss));
}

// The editor's path moves the elements by matrix B and clips them to rectangle B as the play
// path does, but draws no overlay.
TEST_F(SceneRender, TheEditorPathClipsAndMovesButDrawsNoOverlay)
{
    ClippedShiftedSubject();
    DibSurface surface(64, 64);
    Gdiplus(surface);
    EXPECT_EQ(kWhite, surface.Pixel(4, 4));
    EXPECT_EQ(kGreen, surface.Pixel(10, 4));
    EXPECT_EQ(kGreen, surface.Pixel(38, 4));
    EXPECT_EQ(kWhite, surface.Pixel(44, 4));
    EXPECT_EQ(kGreen, surface.Pixel(25, 25)) << "no overlay in the editor";
}

// Placed texts draw their characters where the model put them, in the current font attribute's
// font and their own colour: a fixed text and a text line alike (play path).
TEST_F(SceneRender, PlacedTextsDrawTheirCharactersAtTheirOriginsInTheCurrentFont)
{
    for (int kind = 0; kind < 2; kind++)
    {
        page.ResetPage();
        SetUp();
        const LOGFONTW lf = ArialLogFont(-24);
        root->Add(&page, new elfFont(&lf), 1);
        const RECT line{8, 16, 40, 44};
        if (kind == 0)
        {
            auto* text = new elfFixedText(kSceneChars, kSceneOrigins, 2);
            text->SetTextColor(0xFF000000);
            root->Add(&page, text, 1);
        }
        else
        {
            auto* text = new elfTextLine(kSceneChars, kSceneOrigins, 2, &line);
            text->SetTextColor(0xFF000000);
            root->Add(&page, text, 1);
        }
        DibSurface surface(64, 64);
        Direct2D(surface);
        EXPECT_GT(SceneInk(surface, RECT{6, 18, 42, 41}), 60) << kind << ": the two capitals above the baseline";
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 0, 64, 14})) << kind << ": nothing above the capitals";
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 42, 64, 64})) << kind << ": nothing under the baseline";
        EXPECT_EQ(0, SceneInk(surface, RECT{44, 0, 64, 64})) << kind << ": nothing right of the second";
    }
}

// A text line's transform (a format's width scale) widens its glyphs about the first origin
// while each keeps the origin the model gave it: the first capital starts where it did, the
// second reaches past x 44 (play path). The same line without the transform stays left of it.
TEST_F(SceneRender, ATextLinesWidthScaleWidensItsGlyphsAboutItsFirstOrigin)
{
    const struct
    {
        float scale;
        bool beyond44;
    } cases[] = {{0.0f, false}, {2.0f, true}};
    for (const auto& c : cases)
    {
        page.ResetPage();
        SetUp();
        const LOGFONTW lf = ArialLogFont(-24);
        root->Add(&page, new elfFont(&lf), 1);
        const RECT line{8, 16, 64, 44};
        auto* text = new elfTextLine(kSceneChars, kSceneOrigins, 2, &line);
        text->SetTextColor(0xFF000000);
        const Gdiplus::Matrix widen(c.scale, 0, 0, 1, 0, 0);
        if (c.scale) text->SetMatrix(&widen);
        root->Add(&page, text, 1);
        DibSurface surface(64, 64);
        Direct2D(surface);
        EXPECT_GT(SceneInk(surface, RECT{6, 18, 20, 41}), 20)
            << c.scale << ": the first capital where it starts";
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 0, 6, 64})) << c.scale << ": nothing left of the first origin";
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 0, 64, 14})) << c.scale << ": the height is kept";
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 42, 64, 64})) << c.scale << ": nothing under the baseline";
        if (c.beyond44)
            EXPECT_GT(SceneInk(surface, RECT{44, 18, 64, 41}), 20)
                << c.scale << ": the second capital widened";
        else
            EXPECT_EQ(0, SceneInk(surface, RECT{44, 0, 64, 64})) << c.scale;
    }
}

// The font attribute keeps the LOGFONT's height as a size, whichever its sign.
TEST(SceneFont, TheHeightIsKeptAsItsAbsoluteValue)
{
    for (LONG height : {-24L, 24L, 0L})
    {
        const LOGFONTW lf = ArialLogFont(height);
        elfFont font(&lf);
        EXPECT_EQ(font.GetLogFont().lfHeight, height < 0 ? -height : height) << height;
        EXPECT_EQ(std::u16string(font.GetLogFont().lfFaceName), u"Arial") << "the rest copied whole";
    }
}

// A text without a font attribute before it, or shown with opacity 0, draws nothing.
TEST_F(SceneRender, ATextWithoutAFontOrAtOpacityZeroDrawsNothing)
{
    auto* text = new elfFixedText(kSceneChars, kSceneOrigins, 2);
    text->SetTextColor(0xFF000000);
    root->Add(&page, text, 1);
    DibSurface surface(64, 64);
    Direct2D(surface);
    EXPECT_EQ(0, SceneInk(surface, RECT{0, 0, 64, 64})) << "no font";

    D2DDevice device;
    D2DDCRenderTarget boss;
    ASSERT_NO_FATAL_FAILURE(scenetest::BindDirect2D(device, boss, surface));
    const LOGFONTW lf = ArialLogFont(24);
    elfFont font(&lf);
    EXPECT_EQ(24, font.GetLogFont().lfHeight);
    EXPECT_EQ(nullptr, font.GetDWFont(nullptr)) << "no font before a target made it";
    ASSERT_EQ(1, boss.BeginDraw());
    text->DrawWithFont(&boss, &page, &font, 0, 0);
    ASSERT_EQ(1, boss.EndDraw());
    EXPECT_EQ(0, SceneInk(surface, RECT{0, 0, 64, 64})) << "opacity 0";
    ASSERT_EQ(1, boss.BeginDraw());
    text->DrawWithFont(&boss, &page, &font, 255, 0);
    ASSERT_EQ(1, boss.EndDraw());
    EXPECT_GT(SceneInk(surface, RECT{6, 18, 42, 41}), 60) << "the same text with the given font";
    EXPECT_NE(nullptr, font.GetDWFont(nullptr)) << "kept once made";
    boss.ReleaseAllDependents();
}

// A laid-out string is centred in its rectangle both ways with alignment 0x11 and starts at the
// rectangle's left with alignment 0 (play path).
TEST_F(SceneRender, ALaidOutStringFollowsItsAlignmentInItsRectangle)
{
    const WORD text[2] = {u'H', u'H'};
    const RECT box{0, 0, 64, 64};
    for (BYTE align : {(BYTE)0x11, (BYTE)0x00})
    {
        page.ResetPage();
        SetUp();
        const LOGFONTW lf = ArialLogFont(-16);
        root->Add(&page, new elfFont(&lf), 1);
        auto* string = new elfString(text, 2, &box, align);
        string->SetTextColor(0xFF000000);
        root->Add(&page, string, 1);
        DibSurface surface(64, 64);
        Direct2D(surface);
        const int left = SceneInk(surface, RECT{0, 0, 32, 64}), right = SceneInk(surface, RECT{32, 0, 64, 64});
        const int top = SceneInk(surface, RECT{0, 0, 64, 32}), bottom = SceneInk(surface, RECT{0, 32, 64, 64});
        ASSERT_GT(left + right, 30) << (int)align;
        if (align == 0x11)
        {
            EXPECT_NEAR(left, right, (left + right) / 4) << "centred across";
            EXPECT_NEAR(top, bottom, (top + bottom) / 4) << "centred down";
        }
        else
        {
            EXPECT_EQ(0, right) << "from the left";
            EXPECT_EQ(0, bottom) << "from the top";
        }
    }
}

// A record with a code the string does not know draws nothing in either path (a damaged page
// never shows half a string); the same string without that code draws.
TEST_F(SceneRender, AStringWithAnUnknownCodeDrawsNothing)
{
    const WORD text[2] = {u'H', u'H'};
    const RECT box{0, 0, 64, 64};
    for (int damaged : {0, 1})
        for (int gdiplus : {0, 1})
        {
            page.ResetPage();
            SetUp();
            const LOGFONTW lf = ArialLogFont(-16);
            root->Add(&page, new elfFont(&lf), 1);
            auto* string = new elfString(text, 2, &box, 0x11);
            if (damaged) string->GetBuffer().Push(7);
            string->SetTextColor(0xFF000000);
            root->Add(&page, string, 1);
            DibSurface surface(64, 64);
            if (gdiplus)
                Gdiplus(surface);
            else
                Direct2D(surface);
            const int ink = SceneInk(surface, RECT{0, 0, 64, 64});
            if (damaged)
                EXPECT_EQ(ink, 0) << gdiplus;
            else
                EXPECT_GT(ink, 30) << gdiplus;
        }
}

namespace
{
// Pixels of a surface region within a tolerance of a colour.
int SceneCount(DibSurface& surface, DWORD argb, const RECT& r, int tolerance)
{
    int n = 0;
    for (LONG y = std::max(0L, (long)r.top); y < std::min((long)surface.height(), (long)r.bottom); y++)
        for (LONG x = std::max(0L, (long)r.left); x < std::min((long)surface.width(), (long)r.right); x++)
        {
            const DWORD p = surface.Pixel(x, y);
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs((int)((p >> shift) & 0xFF) - (int)((argb >> shift) & 0xFF)) <= tolerance;
            n += near ? 1 : 0;
        }
    return n;
}
} // namespace

// A text line's pattern draws its layers under the text: (offset 10, type 2) the faint shadow
// moved by (10, 10), (offset 10, type 3) the brightened colour moved by (20, 20), then the text
// in place in its own colour; the editor's path draws it as the play path does.
TEST_F(SceneRender, ATextLinesPatternDrawsItsLayersUnderTheText)
{
    const DWORD blue = 0xFF0000FF;
    const DWORD bright = elfPage::CalcColor(blue, 3);
    ASSERT_NE(bright & 0xFFFFFF, blue & 0xFFFFFF);
    ASSERT_EQ(0x40000000u, elfPage::CalcColor(blue, 2));
    for (int gdiplus : {0, 1})
    {
        page.ResetPage();
        SetUp();
        const LOGFONTW lf = ArialLogFont(-24);
        root->Add(&page, new elfFont(&lf), 1);
        const FONT_PATTERN pattern[3] = {(10u << 8) | (2u << 4), (10u << 8) | (3u << 4), 3};
        const RECT line{8, 16, 40, 44};
        const float origin[2] = {8, 40};
        auto* text = new elfTextLine(kSceneChars, origin, 1, &line, pattern);
        text->SetTextColor(blue);
        root->Add(&page, text, 1);
        DibSurface surface(96, 96);
        if (gdiplus)
            Gdiplus(surface);
        else
            Direct2D(surface);
        surface.SavePng(testsupport::OutputDir() + (gdiplus ? "/scene-text-pattern-gdiplus.png" : "/scene-text-pattern.png"));
        EXPECT_GT(SceneCount(surface, blue, RECT{0, 0, 96, 41}, 0), 10) << "the text in place " << gdiplus;
        EXPECT_GT(SceneCount(surface, bright, RECT{20, 51, 96, 62}, 0), 10) << "the brightened layer at +20 " << gdiplus;
        // Only the shadow reaches the rows between the text's baseline and the second layer's top.
        EXPECT_GT(SceneCount(surface, 0xFFBFBFBF, RECT{16, 41, 96, 43}, 6), 4) << "the shadow at +10 " << gdiplus;
        EXPECT_EQ(0, SceneCount(surface, blue, RECT{0, 41, 96, 96}, 0)) << "the text itself is not moved " << gdiplus;
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 62, 96, 96})) << "nothing past the last layer " << gdiplus;
    }
}

// A fixed text with a clip draws nothing outside it (play path).
TEST_F(SceneRender, AFixedTextsClipKeepsItsGlyphsInside)
{
    elfFixedText* text = AddClippedFixedText(RECT{0, 0, 22, 64});
    ASSERT_NE(nullptr, text->GetClipRect());
    EXPECT_EQ(22.0f, text->GetClipRect()->right);
    DibSurface surface(64, 64);
    Direct2D(surface);
    surface.SavePng(testsupport::OutputDir() + "/scene-text-clip.png");
    EXPECT_GT(SceneInk(surface, RECT{6, 18, 22, 41}), 20) << "the first capital inside the clip";
    EXPECT_EQ(42 * 64, SceneCount(surface, kWhite, RECT{22, 0, 64, 64}, 0)) << "every pixel right of the clip stays white";
}

// A string keeps at most 4096 units of what it is given: longer text is cut, never overrun.
TEST(SceneString, AStringKeepsAtMost4096Units)
{
    std::vector<WORD> text(5000);
    for (size_t i = 0; i < text.size(); i++) text[i] = (WORD)(u'A' + i % 26);
    const RECT rect{0, 0, 100, 20};
    elfString s(text.data(), (int)text.size(), &rect, 0);
    ASSERT_EQ(4096, s.GetCharCount());
    const std::vector<WORD> kept = s.GetText();
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), text.begin()));
    elfString small(text.data(), 10, &rect, 0);
    EXPECT_EQ(10, small.GetCharCount());
}

// The string is a record: code 2 with the count, the units, the rectangle as floats and the
// alignment; the colour is a code 1 appended after; loading ends it with code 0.
TEST(SceneString, TheRecordHoldsTheTextThenTheColourAndEndsWhenLoaded)
{
    const WORD text[2] = {u'H', u'i'};
    const RECT rect{1, 2, 30, 40};
    elfString s(text, 2, &rect, 0x21);
    s.SetTextColor(0xFF112233);
    EXPECT_EQ(std::u16string(s.className()), u"elfBufferContent");
    EXPECT_EQ(s.GetKind(), 228);
    auto f = [](float v) {
        BYTE b[4];
        std::memcpy(b, &v, 4);
        return std::vector<BYTE>(b, b + 4);
    };
    std::vector<BYTE> want{2, 2, 0, 'H', 0, 'i', 0};
    for (float v : {1.0f, 2.0f, 30.0f, 40.0f})
    {
        const std::vector<BYTE> bytes = f(v);
        want.insert(want.end(), bytes.begin(), bytes.end());
    }
    want.push_back(0x21);
    for (BYTE b : {1, 0x33, 0x22, 0x11, 0xFF}) want.push_back(b);
    const elfBuffer& record = s.GetBuffer();
    EXPECT_EQ(std::vector<BYTE>(record.GetData(), record.GetData() + record.GetLength()), want);
    EXPECT_EQ(s.GetTextColor(), 0xFF112233u) << "a colour set after the text still counts";
    EXPECT_EQ(s.GetAlign(), 0x21);
    EXPECT_EQ(s.OnLoad(nullptr), 1);
    EXPECT_EQ(record.GetLength(), want.size() + 1);
    EXPECT_EQ(record.GetData()[want.size()], 0);
    const elfString::Content c = s.Read();
    EXPECT_EQ(c.ok, 1);
    EXPECT_EQ(c.rect.right, 30.0f);
    EXPECT_EQ(c.text, (std::vector<WORD>{u'H', u'i'}));

    elfString empty;
    EXPECT_EQ(empty.OnLoad(nullptr), 0) << "an empty string loads nothing";
    EXPECT_TRUE(empty.GetText().empty());
    elfString none(text, 0, &rect, 0);
    EXPECT_EQ(none.GetBuffer().GetLength(), 0u) << "no text, no record";
}

namespace
{
// A square glyph outline from (a, a) to (b, b), closed by its last line.
GLYPH_PATH SquareGlyph(float a, float b)
{
    GLYPH_PATH g;
    g.points = {{a, a}, {b, a}, {b, b}, {a, b}};
    g.types = {0, 1, 1, 0x81};
    g.count = 4;
    g.bounds.SetRect((LONG)a, (LONG)a, (LONG)b, (LONG)b);
    return g;
}

// The pattern's end entry, as both paths draw it: the pixels at the centre, just inside the
// edge and fifteen outside, and the colour of the shadow's corner.
const struct
{
    const char* what;
    FONT_PATTERN pattern[3];
    DWORD centre, edgeInside, fifteenOutside, shadow;
} kGlyphPatternCases[] = {
    {"default", {3, 0, 0}, kBlue, kBlue, kWhite, kWhite},
    {"hollow, width 40", {(40u << 8) | 1, 0, 0}, kWhite, kBlue, kBlue, kBlue},
    {"a shadow layer", {(10u << 8) | (2u << 4), 3, 0}, kBlue, kBlue, kWhite, 0xFFBFBFBF},
};
} // namespace

// Glyph texts fill their outlines: by default (end entry 3) in the text colour with a white
// outline of width 0; an end entry of low bits 1 and width 40 gives white letters outlined 40
// wide in the text colour; a layer before the end draws its colour moved by its offset.
TEST_F(SceneRender, GlyphTextsFillAndOutlineTheirLettersByThePatternsEnd)
{
    const auto& cases = kGlyphPatternCases;
    for (const auto& c : cases)
    {
        page.ResetPage();
        SetUp();
        auto* glyphs = new GLYPH_PATH[2];
        glyphs[0] = SquareGlyph(20, 108);
        glyphs[1] = GLYPH_PATH();
        auto* text = new elfGlyphText(glyphs, 2, c.pattern);
        text->SetTextColor(kBlue);
        EXPECT_EQ(RECT(text->GetBounds()).right, 108) << c.what << ": the union of the glyphs with points";
        EXPECT_EQ(2, text->GetCharCount());
        root->Add(&page, text, 1);
        DibSurface surface(128, 128);
        Direct2D(surface);
        if (c.pattern[0] == ((40u << 8) | 1)) surface.SavePng(testsupport::OutputDir() + "/scene-text-hollow.png");
        EXPECT_EQ(c.centre, surface.Pixel(64, 64)) << c.what;
        EXPECT_EQ(c.edgeInside, surface.Pixel(64, 24)) << c.what;
        EXPECT_EQ(c.fifteenOutside, surface.Pixel(64, 5)) << c.what;
        EXPECT_GT(SceneCount(surface, c.shadow, RECT{109, 109, 118, 118}, 6), 40) << c.what;
    }
}

// A glyph text is hit inside its glyphs' bounds, a text line inside its rectangle.
TEST_F(SceneRender, GlyphTextsAndTextLinesAreHitInsideTheirBoxes)
{
    auto* glyphs = new GLYPH_PATH[1];
    glyphs[0] = SquareGlyph(10, 30);
    auto* text = new elfGlyphText(glyphs, 1, nullptr);
    root->Add(&page, text, 1);
    const RECT box{40, 40, 60, 60};
    auto* line = new elfTextLine(kSceneChars, kSceneOrigins, 2, &box);
    root->Add(&page, line, 1);
    const struct
    {
        int x, y;
        elfItem* item;
    } cases[] = {{20, 20, text}, {50, 50, line}, {35, 35, nullptr}, {5, 5, nullptr}};
    for (const auto& c : cases)
    {
        ELFHITTAG tag(&page, c.x, c.y, 0);
        text->HitTest(tag, D2DMatrix(), 255, 0);
        line->HitTest(tag, D2DMatrix(), 255, 0);
        EXPECT_EQ(c.item, tag.GetHitItem()) << c.x << "," << c.y;
    }
}

// A string laid out in its rectangle: alignment 16 | 1 centres it both ways, halfway between the
// leading and trailing, top and bottom placements (play path).
TEST_F(SceneRender, AStringsAlignmentPlacesItInItsRectangle)
{
    auto inkFor = [&](BYTE alignment) { return AlignedStringInk(0, alignment, "scene-text-centred.png"); };
    const RECT leading = inkFor(0x00), trailing = inkFor(0x22), centred = inkFor(0x11);
    ASSERT_GE(leading.left, 0);
    ASSERT_GT(trailing.left, leading.left + 10);
    ASSERT_GT(trailing.top, leading.top + 10);
    EXPECT_NEAR(centred.left - leading.left, (trailing.left - leading.left) / 2.0, 1.0);
    EXPECT_NEAR(centred.top - leading.top, (trailing.top - leading.top) / 2.0, 1.0);
}

// A glyph path read from a GDI path keeps every point with its kind: the first starts a figure,
// lines and Béziers follow, and a closing point carries 0x80; its bounds hold every point.
TEST(SceneGlyphPath, AGlyphPathIsReadFromTheDeviceContextsPath)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    GLYPH_PATH none;
    EXPECT_EQ(0, none.LoadFromDC(dc)) << "no path";
    ASSERT_TRUE(BeginPath(dc));
    MoveToEx(dc, 10, 10, nullptr);
    LineTo(dc, 50, 10);
    const POINT curve[3] = {{60, 20}, {60, 40}, {50, 50}};
    const BYTE curveKinds[3] = {PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
    PolyDraw(dc, curve, curveKinds, 3);
    LineTo(dc, 10, 50);
    CloseFigure(dc);
    ASSERT_TRUE(EndPath(dc));
    GLYPH_PATH g;
    ASSERT_EQ(1, g.LoadFromDC(dc));
    ASSERT_EQ(6, g.count);
    const BYTE kinds[6] = {0, 1, 3, 3, 3, 0x81};
    for (int i = 0; i < 6; i++) EXPECT_EQ(kinds[i], g.types[i]) << i;
    EXPECT_EQ(60.0f, g.points[2].X);
    EXPECT_EQ(RECT({10, 10, 60, 50}).right, RECT(g.bounds).right);
    EXPECT_EQ(10, RECT(g.bounds).top);
    DeleteDC(dc);
}

// A character run loads a font attribute and one fixed text of its characters, in the font's
// colour, and draws them; an empty run or one without a font loads nothing.
TEST_F(SceneRender, ACharacterRunLoadsItsFontAndOneFixedText)
{
    esFont font;
    font.SetColor(0xFF000000);
    elfCharRun none(nullptr);
    none.Add(u'H', Gdiplus::PointF(8, 40));
    none.Load(&page, root, FALSE);
    elfCharRun empty(&font);
    empty.Load(&page, root, FALSE);
    EXPECT_EQ(0, root->GetCount());

    elfCharRun run(&font);
    run.Add(u'H', Gdiplus::PointF(8, 40));
    run.Add(u'H', Gdiplus::PointF(24, 40));
    run.Load(&page, root, FALSE);
    ASSERT_EQ(2, root->GetCount());
    EXPECT_NE(nullptr, dynamic_cast<elfFont*>(root->GetAt(0)));
    auto* text = dynamic_cast<elfFixedText*>(root->GetAt(1));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(0xFF000000u, text->GetTextColor());
    EXPECT_EQ((std::vector<float>{8, 40, 24, 40}), text->GetOrigins());
    EXPECT_EQ(nullptr, text->GetMatrix()) << "not transformed";
}

// At opacity 0 a text line (with layers) and a glyph text draw nothing; at 255 they draw.
TEST_F(SceneRender, TextLinesAndGlyphTextsAtOpacityZeroDrawNothing)
{
    const FONT_PATTERN pattern[3] = {(4u << 8) | (2u << 4), 3, 0};
    const RECT box{0, 0, 64, 64};
    elfTextLine line(kSceneChars, kSceneOrigins, 2, &box, pattern);
    line.SetTextColor(0xFF000000);
    auto* glyphs = new GLYPH_PATH[1];
    glyphs[0] = SquareGlyph(44, 60);
    elfGlyphText shape(glyphs, 1, nullptr);
    shape.SetTextColor(0xFF000000);
    DibSurface surface(64, 64);
    D2DDevice device;
    D2DDCRenderTarget boss;
    RECT all{0, 0, 64, 64};
    ASSERT_NO_FATAL_FAILURE(scenetest::BindDirect2D(device, boss, surface));
    const LOGFONTW lf = ArialLogFont(-24);
    elfFont font(&lf);
    D2D_SOURCES sources(root);
    for (DWORD opacity : {0u, 255u})
    {
        surface.Fill(kWhite);
        ASSERT_EQ(1, boss.BeginDraw());
        sources.pFont = font.GetDWFont(&boss);
        ASSERT_NE(nullptr, sources.pFont);
        line.Render(&page, &boss, &sources, opacity, 0);
        shape.Render(&page, &boss, &sources, opacity, 0);
        ASSERT_EQ(1, boss.EndDraw());
        if (opacity == 0)
            EXPECT_EQ(64 * 64, SceneCount(surface, kWhite, all, 0)) << "opacity 0";
        else
        {
            EXPECT_GT(SceneInk(surface, RECT{6, 18, 42, 41}), 60) << "the line";
            EXPECT_GT(SceneInk(surface, RECT{46, 46, 58, 58}), 100) << "the glyph text";
        }
    }
    boss.ReleaseAllDependents();
}

// A string is hit on its laid-out text once a frame has made its layout, and not beside it.
TEST_F(SceneRender, AStringIsHitThroughItsLayout)
{
    const LOGFONTW lf = ArialLogFont(-24);
    root->Add(&page, new elfFont(&lf), 1);
    const RECT rect{4, 8, 60, 40};
    auto* s = new elfString(kSceneChars, 2, &rect, 0);
    s->SetTextColor(0xFF000000);
    root->Add(&page, s, 1);
    {
        ELFHITTAG tag(&page, 10, 20, 0);
        s->HitTest(tag, D2DMatrix(), 255, 0);
        EXPECT_EQ(nullptr, tag.GetHitItem()) << "no layout yet";
    }
    DibSurface surface(64, 64);
    Direct2D(surface);
    const struct
    {
        int x, y;
        bool hit;
    } cases[] = {{10, 20, true}, {56, 20, false}, {10, 60, false}, {2, 20, false}};
    for (const auto& c : cases)
    {
        ELFHITTAG tag(&page, c.x, c.y, 0);
        s->HitTest(tag, D2DMatrix(), 255, 0);
        EXPECT_EQ(c.hit ? s : nullptr, tag.GetHitItem()) << c.x << "," << c.y;
    }
}

// Rows: an actor whose batched act wipes its parts in (a clip per part) or fades them (an
// opacity per part), over two or six marked parts. Once the items hold their resources, a
// frame allocates the same whatever the number of parts: nothing is made per part.
TEST_F(SceneRender, ABatchedActAllocatesNothingPerPart)
{
    struct Row
    {
        DWORD effect;
        int parts;
    } rows[] = {{0x00020110, 2}, {0x00020110, 6}, {0x40000000, 2}, {0x40000000, 6}};
    int counted[4] = {0, 0, 0, 0};
    for (int r = 0; r < 4; r++)
    {
        SCOPED_TRACE(r);
        page.ResetPage();
        SetUp();
        esRole role;
        elfActor* actor = EffectActor(role, rows[r].effect, true, rows[r].parts, 10);
        ASSERT_NE(actor, nullptr);
        eaAct* act = actor->GetAgent()->GetAct();
        ASSERT_NE(act, nullptr);
        act->SetExecuteFrame(nullptr, 14, 14.0f);

        DibSurface surface(64, 64);
        D2DDevice device;
        D2DDCRenderTarget boss;
        ASSERT_NO_FATAL_FAILURE(scenetest::BindDirect2D(device, boss, surface));
        ASSERT_NO_FATAL_FAILURE(DrawTwiceCountingTheSecond(boss));
        ASSERT_EQ(actor->GetObjectCount(), rows[r].parts);
        counted[r] = g_allocations.load();
        boss.ReleaseAllDependents();
    }
    EXPECT_EQ(counted[0], counted[1]) << "a wipe";
    EXPECT_EQ(counted[2], counted[3]) << "a fade";
}

// The editor's path draws placed texts as the play path does: a fixed text and a text line put
// their capitals at their origins in the current font; at opacity 0 neither draws anything.
TEST_F(SceneRender, PlacedTextsDrawAtTheirOriginsInTheEditorsPathAndNothingAtOpacityZero)
{
    for (int kind = 0; kind < 2; kind++)
    {
        SCOPED_TRACE(kind);
        page.ResetPage();
        SetUp();
        const LOGFONTW lf = ArialLogFont(-24);
        root->Add(&page, new elfFont(&lf), 1);
        const RECT line{8, 16, 40, 44};
        elfBaseText* text = nullptr;
        if (kind == 0)
        {
            auto* fixed = new elfFixedText(kSceneChars, kSceneOrigins, 2);
            fixed->SetTextColor(0xFF000000);
            text = fixed;
        }
        else
        {
            auto* placed = new elfTextLine(kSceneChars, kSceneOrigins, 2, &line);
            placed->SetTextColor(0xFF000000);
            text = placed;
        }
        root->Add(&page, text, 1);
        DibSurface surface(64, 64);
        Gdiplus(surface);
        EXPECT_GT(SceneInk(surface, RECT{6, 18, 42, 41}), 60) << "the two capitals above the baseline";
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 0, 64, 14})) << "nothing above the capitals";
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 42, 64, 64})) << "nothing under the baseline";
        EXPECT_EQ(0, SceneInk(surface, RECT{44, 0, 64, 64})) << "nothing right of the second";

        surface.Fill(kWhite);
        eg_gui::GDC dc(surface.dc());
        esPainter painter(&dc);
        GDIP_SOURCES sources(root);
        sources.SetFont(new eg_graphics::egFont(&lf));
        text->Render(&page, &painter, &sources, 0, 0);
        painter.ReleaseGraphics();
        EXPECT_EQ(0, SceneInk(surface, RECT{0, 0, 64, 64})) << "opacity 0";
    }
}

// A fixed text's clip holds in the editor's path, and the graphics is clipped no more after it.
TEST_F(SceneRender, AFixedTextsClipKeepsItsGlyphsInsideInTheEditorsPath)
{
    const RECT clip{0, 0, 22, 64};
    AddClippedFixedText(clip);
    auto* after = new elfFixedText(kSceneChars, kSceneOrigins + 2, 1);
    after->SetTextColor(0xFF000000);
    root->Add(&page, after, 1);
    DibSurface surface(64, 64);
    Gdiplus(surface);
    EXPECT_GT(SceneInk(surface, RECT{6, 18, 22, 41}), 20) << "the first capital inside the clip";
    EXPECT_GT(SceneInk(surface, RECT{24, 18, 42, 41}), 20) << "the next text draws outside it";
    EXPECT_EQ(0, SceneInk(surface, RECT{44, 0, 64, 64}));

    page.ResetPage();
    SetUp();
    AddClippedFixedText(clip);
    Gdiplus(surface);
    EXPECT_EQ(42 * 64, SceneCount(surface, kWhite, RECT{22, 0, 64, 64}, 0)) << "every pixel right of the clip";
}

// Glyph texts in the editor's path, by the pattern's end entry as in the play path: filled in
// the text colour with a white outline of width 0; hollow letters with a 40-wide outline; a
// shadow layer moved by its offset. The square's figure ends on a closing point.
TEST_F(SceneRender, GlyphTextsFillAndOutlineTheirLettersInTheEditorsPath)
{
    const auto& cases = kGlyphPatternCases;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        page.ResetPage();
        SetUp();
        auto* glyphs = new GLYPH_PATH[3];
        glyphs[0] = SquareGlyph(20, 108);
        glyphs[1] = GLYPH_PATH();
        // A figure after a closed one still draws: a small square at the far corner.
        glyphs[2] = SquareGlyph(120, 126);
        auto* text = new elfGlyphText(glyphs, 3, c.pattern);
        text->SetTextColor(kBlue);
        root->Add(&page, text, 1);
        DibSurface surface(128, 128);
        Gdiplus(surface);
        if (c.pattern[0] == ((40u << 8) | 1))
            surface.SavePng(testsupport::OutputDir() + "/scene-text-hollow-gdiplus.png");
        EXPECT_EQ(c.centre, surface.Pixel(64, 64));
        EXPECT_EQ(c.edgeInside, surface.Pixel(64, 24));
        EXPECT_EQ(c.fifteenOutside, surface.Pixel(64, 5));
        EXPECT_GT(SceneCount(surface, c.shadow, RECT{109, 109, 118, 118}, 6), 40);
        if (c.pattern[0] == 3)
        {
            EXPECT_EQ(kBlue, surface.Pixel(123, 123)) << "the second glyph";
        }
    }
}

// A laid-out string in the editor's path: alignment 16 | 1 centres it both ways, halfway between
// the leading and the trailing placements.
TEST_F(SceneRender, AStringsAlignmentPlacesItInItsRectangleInTheEditorsPath)
{
    auto inkFor = [&](BYTE alignment)
    { return AlignedStringInk(1, alignment, "scene-text-centred-gdiplus.png"); };
    const RECT leading = inkFor(0x00), trailing = inkFor(0x22), centred = inkFor(0x11);
    ASSERT_GE(leading.left, 0);
    EXPECT_LT(leading.left, 8) << "from the left";
    ASSERT_GT(trailing.left, leading.left + 10);
    ASSERT_GT(trailing.top, leading.top + 10);
    EXPECT_NEAR(centred.left - leading.left, (trailing.left - leading.left) / 2.0, 1.5);
    EXPECT_NEAR(centred.top - leading.top, (trailing.top - leading.top) / 2.0, 1.5);
}

// A glyph text of two or six letters under a fading batched act (play path). Once the text
// holds its glyphs' geometries, a frame allocates the same whatever the number of letters:
// nothing is made per letter.
TEST_F(SceneRender, ABatchedGlyphTextAllocatesNothingPerLetter)
{
    int counted[2] = {0, 0};
    for (int r = 0; r < 2; r++)
    {
        const int letters = r ? 6 : 2;
        SCOPED_TRACE(letters);
        page.ResetPage();
        SetUp();
        esRole role;
        frametest::FadingBatch(role);
        RECT whole{0, 0, 64, 64};
        auto* actor = dynamic_cast<elfActor*>(page.NewSubj(nullptr, root, &whole, 0, &role));
        ASSERT_NE(actor, nullptr);
        eaAct* act = actor->GetAgent()->GetAct();
        ASSERT_NE(act, nullptr);
        auto* paths = new GLYPH_PATH[(size_t)letters];
        for (int i = 0; i < letters; i++)
        {
            const float left = 2.0f + 10.0f * (float)i;
            paths[i].points = {{left, 20}, {left + 8, 20}, {left + 8, 40}, {left, 40}};
            paths[i].types = {0, 1, 1, 0x81};
            paths[i].count = 4;
            paths[i].bounds.SetRect((LONG)left, 20, (LONG)left + 8, 40);
        }
        auto* text = new elfGlyphText(paths, (WORD)letters, nullptr);
        text->SetTextColor(0xFF000000);
        actor->Add(&page, text, 1);
        int first = 0x7FFFFFFF, last = 0;
        act->Initialize(0, first, last, 1);
        act->LoadFilms(nullptr);
        act->SetExecuteFrame(nullptr, 14, 14.0f);
        DibSurface surface(64, 64);
        surface.Fill(kWhite);
        D2DDevice device;
        D2DDCRenderTarget boss;
        ASSERT_NO_FATAL_FAILURE(scenetest::BindDirect2D(device, boss, surface));
        ASSERT_NO_FATAL_FAILURE(DrawTwiceCountingTheSecond(boss));
        boss.ReleaseAllDependents();
        ASSERT_EQ(actor->GetObjectCount(), letters);
        counted[r] = g_allocations.load();
        EXPECT_GT(SceneInk(surface, RECT{0, 0, 10, 64}), 40) << "the first letter is drawn";
    }
    EXPECT_EQ(counted[0], counted[1]);
}

// At opacity 0 nothing at all reaches the editor's surface: a glyph text (layers and outline
// included), a laid-out string and a text line with layers.
TEST_F(SceneRender, GlyphTextsStringsAndLayeredLinesAtOpacityZeroDrawNothingInTheEditorsPath)
{
    const LOGFONTW lf = ArialLogFont(-24);
    const FONT_PATTERN layered[3] = {(10u << 8) | (2u << 4), (40u << 8) | 1, 0};
    auto* glyphs = new GLYPH_PATH[1];
    glyphs[0] = SquareGlyph(10, 50);
    elfGlyphText glyph(glyphs, 1, layered);
    glyph.SetTextColor(0xFF000000);
    const RECT rect{0, 0, 64, 64};
    elfString string(kSceneChars, 2, &rect, 0x11);
    string.SetTextColor(0xFF000000);
    const RECT box{8, 16, 40, 44};
    elfTextLine line(kSceneChars, kSceneOrigins, 2, &box, layered);
    line.SetTextColor(0xFF000000);
    elfContent* texts[3] = {&glyph, &string, &line};
    const char* names[3] = {"glyph text", "string", "text line"};
    for (int opacity : {0, 255})
        for (int k = 0; k < 3; k++)
        {
            elfContent* text = texts[k];
            SCOPED_TRACE(testing::Message() << names[k] << " at " << opacity);
            DibSurface surface(64, 64);
            surface.Fill(kWhite);
            {
                eg_gui::GDC dc(surface.dc());
                esPainter painter(&dc);
                GDIP_SOURCES sources(root);
                sources.SetFont(new eg_graphics::egFont(&lf));
                text->Render(&page, &painter, &sources, (DWORD)opacity, 0);
                painter.ReleaseGraphics();
            }
            const int white = SceneCount(surface, kWhite, RECT{0, 0, 64, 64}, 0);
            if (opacity)
                EXPECT_LT(white, 64 * 64) << "drawn at full opacity";
            else
                EXPECT_EQ(white, 64 * 64);
        }
}

// Rows: an actor's act that wipes it in (a clip: drawn whole even with the batch option), fades
// it or flies it in, drawn whole or batched over three marked parts. Once the items hold their
// resources, another frame of the show allocates nothing: the frame's matrix stack, its clip
// outline and the outline's points keep no block per render.
TEST_F(SceneRender, AnActorsFramesAllocateNothingOnceTheShowRuns)
{
    struct Row
    {
        const char* name;
        DWORD effect;
        int batched;
        // Whether the parts are on the surface by these frames (a fly-in still comes from
        // beyond the page's left).
        int onSurface;
    } rows[] = {
        {"wipe", 0x00020110, 0, 1},
        {"wipe with the batch option", 0x00020110, 1, 1},
        {"fade", 0x40000000, 0, 1},
        {"batched fade", 0x40000000, 1, 1},
        {"fly-in", 0x00010310, 0, 0},
        {"batched fly-in", 0x00010310, 1, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        page.ResetPage();
        SetUp();
        esRole role;
        elfActor* actor = EffectActor(role, row.effect, row.batched != 0, 3, 20);
        ASSERT_NE(actor, nullptr);
        eaAct* act = actor->GetAgent()->GetAct();
        ASSERT_NE(act, nullptr);

        DibSurface surface(64, 64);
        D2DDevice device;
        D2DDCRenderTarget boss;
        ASSERT_NO_FATAL_FAILURE(scenetest::BindDirect2D(device, boss, surface));
        std::vector<int> counted;
        for (int frame = 10; frame < 14; frame++)
        {
            act->SetExecuteFrame(nullptr, frame, (float)frame);
            surface.Fill(kWhite);
            ASSERT_EQ(1, boss.BeginDraw());
            g_allocations = 0;
            g_counting = 1;
            page.GetForegroundList()->Draw(&boss);
            g_counting = 0;
            ASSERT_EQ(1, boss.EndDraw());
            counted.push_back(g_allocations.load());
        }
        // The first frame may make what the items keep; none after it.
        EXPECT_EQ(std::vector<int>(counted.begin() + 1, counted.end()), std::vector<int>(3, 0))
            << "first frame " << counted[0];
        // The show draws: the wipe or fade has let some red through.
        int red = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) red += surface.Pixel(x, y) != kWhite;
        EXPECT_EQ(red > 0, row.onSurface == 1);
        boss.ReleaseAllDependents();
    }
}
