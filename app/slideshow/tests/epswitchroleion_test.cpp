// The page-transition player, read from the pixels each frame leaves on a 300 x 200 surface:
// the old page is red, the new one blue. Frames are paced on the manual program clock.
#include <gtest/gtest.h>

#include <windows.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "app/slideshow/epswitchroleion.h"
#include "testsupport/testsupport.h"

namespace
{
const int kW = 300, kH = 200;
// Surface words have alpha on top and blue lowest, 0xAARRGGBB. RGB() puts red lowest instead, so a
// page made with RGB(255, 0, 0) is read back as kRed.
const DWORD kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A bitmap of the size in one colour (0xRRGGBB), owned.
class Page
{
public:
    Page(HDC reference, int width, int height, COLORREF colour)
    {
        // Made from the reference and not from the new memory DC below, which starts with a
        // monochrome bitmap and would give a monochrome page.
        m_bitmap.Attach(::CreateCompatibleBitmap(reference, width, height));
        HDC dc = ::CreateCompatibleDC(reference);
        // A bitmap can be selected into only one device context at a time, so old is put back at
        // the end to free the page for its user.
        HGDIOBJ old = ::SelectObject(dc, (HBITMAP)m_bitmap);
        RECT all{0, 0, width, height};
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    CBitmap* get() { return &m_bitmap; }

private:
    CBitmap m_bitmap;
};

// Plays one transition on its own surface and records what each frame leaves there. The pages are
// created from the target's DC, so target has to be declared before them. The frame observer
// captures this, so a Player must not be copied or moved. Tests that try several effects build a
// new one for each, because blue and kept grow with each Play and the surface keeps its last
// picture.
struct Player
{
    testsupport::DibSurface target{kW, kH};
    CDC dc;
    Page from{target.dc(), kW, kH, RGB(255, 0, 0)};
    Page to{target.dc(), kW, kH, RGB(0, 0, 255)};
    epSwitchRoleion painter;
    // Each frame's count of new-page pixels, and the pixels of the frames asked for.
    std::vector<int> blue;
    // Filled in playing order, not in the order of keep. The tests list their frames in rising
    // order, so that kept[n] is the frame keep[n].
    std::vector<std::vector<DWORD>> kept;
    std::vector<int> keep;
    // A frame kept as a picture for a person to look at.
    int saveFrame = -1;
    std::string saveName;

    Player()
    {
        // The CDC only borrows the handle that target owns. The destructor detaches it, as the CDC
        // would otherwise delete a DC that is not its own.
        dc.Attach(target.dc());
        // White is the colour of neither page, so pixels that a transition has not touched stay
        // recognisable.
        target.Fill(kWhite);
        const RECT area{0, 0, kW, kH};
        // The whole surface serves both as the area and as the place of the page. EXPECT is used
        // because the ASSERT macros cannot return from a constructor.
        EXPECT_EQ(painter.Prepare(&dc, area, area, from.get(), to.get()), 1);
        // Runs once for each drawn frame, so blue.size() is also the number of frames.
        painter.SetFrameObserver([this](int frame) {
            blue.push_back(target.Count(kBlue, 0, 0, kW, kH));
            for (int k : keep)
                if (k == frame) kept.emplace_back(target.Words(), target.Words() + kW * kH);
            if (frame == saveFrame) Save(saveName);
        });
    }
    ~Player() { dc.Detach(); }
    void Play(int effect, int steps = 25) { painter.Play(&dc, effect, steps); }
    // Rows follow each other from the top, kW words apart: (10, 2) is word 610. The alpha byte is
    // forced to 0xFF because GDI drawing does not maintain it, and the colour constants have it
    // set.
    DWORD At(size_t keptFrame, int x, int y) const { return kept[keptFrame][(size_t)(y * kW + x)] | 0xFF000000; }
    bool RowIs(size_t keptFrame, int y, DWORD colour) const
    {
        for (int x = 0; x < kW; ++x)
            if (At(keptFrame, x, y) != colour) return false;
        return true;
    }
    void Save(const std::string& name) const { target.SavePng(testsupport::OutputDir() + "/slideshow/" + name); }
};
} // namespace

TEST(SwitchRoleion, WipeDownShowsTheTopTwelveRowsNewOnTheFirstFrame)
{
    testsupport::ManualClock clock{10000};
    Player p;
    // Frame 12 is kept along with the first one, but the row checks read only frame 0: rows 0-11
    // are new and row 12 is the first old one.
    p.keep = {0, 12};
    p.Play(54);
    ASSERT_EQ(p.kept.size(), 2u);
    for (int y = 0; y < 12; ++y) EXPECT_TRUE(p.RowIs(0, y, kBlue)) << y;
    for (int y : {12, 100, 199}) EXPECT_TRUE(p.RowIs(0, y, kRed)) << y;
    // 25 steps give the frames 0 to 25, and the last has to be complete.
    ASSERT_EQ(p.blue.size(), 26u);
    EXPECT_EQ(p.blue.back(), kW * kH);
    p.Save("transition-wipe-end.png");
}

TEST(SwitchRoleion, HorizontalBlindsStartAsTenOnePixelBandsTwentyApart)
{
    testsupport::ManualClock clock{10000};
    Player p;
    p.keep = {0, 13};
    p.saveFrame = 13;
    p.saveName = "transition-blinds-half.png";
    p.Play(1);
    ASSERT_EQ(p.kept.size(), 2u);
    int bands = 0;
    for (int y = 0; y < kH; ++y)
    {
        const bool isNew = p.RowIs(0, y, kBlue);
        // A row that is not wholly blue could still be mixed, which is why the old rows are also
        // checked for red. The count of ten then follows from 200 / 20.
        EXPECT_EQ(isNew, y % 20 == 0) << y;
        if (!isNew)
        {
            EXPECT_TRUE(p.RowIs(0, y, kRed)) << y;
        }
        bands += isNew;
    }
    EXPECT_EQ(bands, 10);
    // Half way the bands have widened, still one per 20 rows.
    EXPECT_TRUE(p.RowIs(1, 20, kBlue));
    // Row 39 is the last of the band that starts at row 20, so at frame 13 of 25 the band has not
    // yet closed.
    EXPECT_TRUE(p.RowIs(1, 39, kRed));
}

TEST(SwitchRoleion, ClippedEffectsBeginWithPartOfTheNewPageAndEndWithAllOfIt)
{
    std::vector<int> clipped = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int e = 29; e <= 35; ++e) clipped.push_back(e);
    for (int e = 48; e <= 57; ++e) clipped.push_back(e);
    for (int e : clipped)
    {
        testsupport::ManualClock clock{10000};
        Player p;
        p.Play(e);
        ASSERT_EQ(p.blue.size(), 26u) << e;
        // The combs (7, 8) start wholly outside; the others show a first part at once.
        EXPECT_EQ(p.blue.front() == 0, e == 7 || e == 8) << e;
        EXPECT_GT(p.blue[1], 0) << e;
        EXPECT_LT(p.blue[1], kW * kH) << e;
        EXPECT_EQ(p.blue.back(), kW * kH) << e;
    }
}

TEST(SwitchRoleion, GrowingShapesHoldTheirCentreOrEdgesFirst)
{
    struct Case
    {
        // One pixel that is new on the first frame and one that is still old fix the direction of
        // each effect. For 53, x = 155 is just right of the vertical axis: clockwise of the upper
        // spoke, so new, but on the other side of the lower spoke, so still old.
        int effect;
        int x, y;     // new on the first frame
        int ox, oy;   // still old
    };
    const Case cases[] = {
        {3, 0, 0, 150, 100},   // the ring closes in from the edges
        {4, 150, 100, 0, 0},   // from the centre
        {29, 150, 100, 0, 0},  // the ellipse
        {32, 150, 0, 150, 100},
        {33, 150, 100, 150, 0},
        {34, 0, 100, 150, 100},
        {35, 150, 100, 0, 100},
        {55, 299, 100, 0, 100},
        {56, 0, 100, 299, 100},
        {57, 150, 199, 150, 0},
        {53, 155, 5, 155, 195}, // eight spokes, each wedge clockwise of its spoke
    };
    for (const Case& c : cases)
    {
        testsupport::ManualClock clock{10000};
        Player p;
        p.keep = {0};
        p.saveFrame = 8;
        p.saveName = "transition-" + std::to_string(c.effect) + "-frame8.png";
        p.Play(c.effect);
        ASSERT_EQ(p.kept.size(), 1u);
        EXPECT_EQ(p.At(0, c.x, c.y), kBlue) << c.effect;
        EXPECT_EQ(p.At(0, c.ox, c.oy), kRed) << c.effect;
    }
}

TEST(SwitchRoleion, CutThroughBlackShowsTheNewPageOnEveryFrame)
{
    testsupport::ManualClock clock{10000};
    Player p;
    p.Play(18);
    ASSERT_EQ(p.blue.size(), 26u);
    // A full count leaves no room for a black or old-page pixel in a frame that the observer sees.
    for (int n : p.blue) EXPECT_EQ(n, kW * kH);
}

TEST(SwitchRoleion, EffectsWithoutAPlayerDrawNothingAndTakeNoTime)
{
    // These ids have to be turned away before the first frame. The white surface also shows that
    // Prepare, which ran in the constructor, draws nothing on the target.
    for (int e : {58, 70, 79, 80, 200, -1})
    {
        testsupport::ManualClock clock{10000};
        Player p;
        const DWORD start = GetTickCount();
        p.Play(e);
        EXPECT_TRUE(p.blue.empty()) << e;
        EXPECT_EQ(p.target.Count(kWhite, 0, 0, kW, kH), kW * kH) << e;
        EXPECT_EQ(GetTickCount() - start, 0u) << e;
    }
}

TEST(SwitchRoleion, NoTransitionShowsTheNewPageAtOnceForTwentySixFramesOfFortyMilliseconds)
{
    testsupport::ManualClock clock{10000};
    Player p;
    const DWORD start = GetTickCount();
    p.Play(0);
    ASSERT_EQ(p.blue.size(), 26u);
    for (int n : p.blue) EXPECT_EQ(n, kW * kH);
    // 26 frames x 40 ms: the last frame waits for its time as well.
    EXPECT_EQ(GetTickCount() - start, 1040u);
    EXPECT_EQ(p.painter.GetSteps(), 25);
}

TEST(SwitchRoleion, AfterOneLateFrameTheRestFollowWithoutWaiting)
{
    testsupport::ManualClock clock{10000};
    Player p;
    // Replaces the Player's own observer, so here blue holds frame numbers instead of pixel
    // counts. Moving the clock inside frame 5 imitates slow drawing.
    p.painter.SetFrameObserver([&p](int frame) {
        p.blue.push_back(frame);
        if (frame == 5) PlatformClockAdvance(100);
    });
    const DWORD start = GetTickCount();
    p.Play(0);
    ASSERT_EQ(p.blue.size(), 26u);
    // Frames 0-5 each waited for their 40 ms slot; the late one took 100 ms more; no waits after.
    EXPECT_EQ(GetTickCount() - start, 6u * 40 + 100);
}

TEST(SwitchRoleion, FadeBlendsTheNewPageOverTheOldWithoutBrightening)
{
    testsupport::ManualClock clock{10000};
    Player p;
    p.keep = {0, 17, 25};
    p.Play(20);
    ASSERT_EQ(p.kept.size(), 3u);
    EXPECT_EQ(p.At(0, 10, 10), kRed);
    EXPECT_EQ(p.At(2, 10, 10), kBlue);
    // At i = 17, f = 1 - cos(17/25 x pi/2) = 0.5157: alpha 132 over red.
    const DWORD mid = p.At(1, 10, 10);
    // Alpha 132 gives blue 132 (0x84) and leaves red 255 - 132 = 123 (0x7B). The two add up to
    // 255, so the blend is not brighter than either page. The 3 allows for rounding.
    EXPECT_TRUE(testsupport::NearColor(mid, 0xFF7B0084, 3)) << std::hex << mid;
}

TEST(SwitchRoleion, FadeThroughBlackPassesBothPages)
{
    testsupport::ManualClock clock{10000};
    Player p;
    // Two runs of 26 frames numbered through: 0-25 fade the old page out and 26-51 bring the new
    // one in, so black shows on two frames in a row.
    p.keep = {0, 25, 26, 51};
    p.Play(21);
    ASSERT_EQ(p.kept.size(), 4u);
    EXPECT_EQ(p.At(0, 5, 5), kRed);
    EXPECT_EQ(p.At(1, 5, 5), 0xFF000000u) << "the old page has faded to black";
    EXPECT_EQ(p.At(2, 5, 5), 0xFF000000u) << "the new page starts from black";
    EXPECT_EQ(p.At(3, 5, 5), kBlue);
}

TEST(SwitchRoleion, BlockLineDiagonalSpinAndUncoverPlayersEndOnTheNewPage)
{
    struct Case
    {
        int effect;
        size_t frames;
    };
    // The frame count depends on the effect. Those with 25 have one frame fewer than the usual 26,
    // so their 25th frame must already cover the whole area.
    const Case cases[] = {{19, 25}, {27, 25}, {28, 25}, {36, 25}, {37, 25}, {38, 25}, {39, 25}, {22, 50}, {40, 26}, {47, 26}, {23, 26}, {9, 26}};
    for (const Case& c : cases)
    {
        testsupport::ManualClock clock{10000};
        Player p;
        p.Play(c.effect);
        ASSERT_EQ(p.blue.size(), c.frames) << c.effect;
        EXPECT_LT(p.blue.front(), kW * kH) << c.effect;
        EXPECT_EQ(p.blue.back(), kW * kH) << c.effect;
        if (c.effect == 36) p.Save("transition-diagonal-end.png");
    }
}

TEST(SwitchRoleion, DiagonalBlocksStartAtTheirCorner)
{
    struct Case
    {
        // The two pixels of each case are at least 13 apart along one axis, so they cannot lie in
        // the same cell. For 38, x = 5 is in columns 0-12 and x = 20 in columns 13-25.
        int effect, x, y, ox, oy;
    };
    // Cells of 13 pixels: the first diagonal is the corner cell alone.
    const Case cases[] = {{36, 299, 5, 286, 5}, {37, 299, 199, 299, 180}, {38, 5, 5, 20, 5}, {39, 5, 199, 5, 180}};
    for (const Case& c : cases)
    {
        testsupport::ManualClock clock{10000};
        Player p;
        p.keep = {0};
        p.Play(c.effect);
        ASSERT_EQ(p.kept.size(), 1u);
        EXPECT_EQ(p.At(0, c.x, c.y), kBlue) << c.effect;
        EXPECT_EQ(p.At(0, c.ox, c.oy), kRed) << c.effect;
    }
}

TEST(SwitchRoleion, PrepareRefusesAnEmptyAreaAndPlaysNothingWithoutANewPage)
{
    Player p;
    const RECT empty{10, 10, 10, 10};
    EXPECT_EQ(p.painter.Prepare(&p.dc, empty, empty, p.from.get(), p.to.get()), 0);
    // A refused call must not leave the painter half changed, so the width is still the 300 from
    // the constructor's Prepare.
    EXPECT_EQ(p.painter.GetArea().Width(), kW) << "the old area is kept";
    const RECT area{0, 0, kW, kH};
    // A missing new page does not make Prepare fail. It is Play that then returns without a frame,
    // so a result of 1 does not promise a picture.
    ASSERT_EQ(p.painter.Prepare(&p.dc, area, area, p.from.get(), nullptr), 1);
    p.Play(0);
    EXPECT_TRUE(p.blue.empty());
}

TEST(SwitchRoleion, APageSmallerThanTheAreaIsPlacedOnBlackAndAMissingOldPageIsBlack)
{
    testsupport::ManualClock clock{10000};
    Player p;
    Page small(p.target.dc(), 100, 100, RGB(0, 0, 255));
    const RECT area{0, 0, kW, kH}, inner{50, 50, 150, 150};
    ASSERT_EQ(p.painter.Prepare(&p.dc, area, inner, nullptr, small.get()), 1);
    p.keep = {0};
    // Effect 0 shows the new page in full from frame 0, so the black at (10, 10) is the margin
    // around it, and the 100 x 100 blue pixels are the page at its own size.
    p.Play(0);
    ASSERT_EQ(p.kept.size(), 1u);
    EXPECT_EQ(p.At(0, 60, 60), kBlue);
    EXPECT_EQ(p.At(0, 10, 10), 0xFF000000u);
    EXPECT_EQ(p.blue.front(), 100 * 100);
}

TEST(SwitchRoleion, RandomPicksAnEffectOfTheCatalogue)
{
    testsupport::ManualClock clock{10000};
    Player p;
    p.Play(255);
    // The pick is random, so only its range can be checked. GetEffect gives the effect picked and
    // not the 255 asked for, and a pick without a player would leave blue empty.
    EXPECT_GE(p.painter.GetEffect(), 0);
    EXPECT_LE(p.painter.GetEffect(), 57);
    EXPECT_FALSE(p.blue.empty());
}
