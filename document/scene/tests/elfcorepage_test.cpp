// The played page under the fingers: two fingers never move it, one finger drags it up and
// down, a release snaps it back unless it is zoomed in, a flick past the edge turns the page
// only when there is one to turn to; and the item core's memory of what a touch went down on.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/player/esstage.h"
#include "document/scene/elfcorelist.h"
#include "document/scene/elfcorepage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/tests/shown_page.h"

namespace
{
TOUCHPOINT PageFinger(DWORD id, float x, float y, int kind)
{
    TOUCHPOINT s{};
    s.id = id;
    s.x = x;
    s.y = y;
    s.flags = kind | 0x1 | (id == 1 ? 0x2000 : 0);
    s.time = GetTickCount();
    return s;
}

// The page core with the stage's next and previous pages as plain answers.
class TurningCore : public elfCorePage
{
public:
    explicit TurningCore(esStage* stage) : elfCorePage(stage) {}
    int next = 0;
    int previous = 0;

protected:
    int CanTurn(int forward) const override { return forward ? next : previous; }
};

// An 800 x 600 page (or another size) shown in a 1000 x 750 view, on a manual clock.
struct PageTouch
{
    explicit PageTouch(LONG width = 800, LONG height = 600)
    {
        PlatformClockSetManual(50000);
        RECT r{0, 0, width, height};
        page.OnLoadPage(&r);
        stage.SetCurLamp(&lamp);
        scenetest::ViewInLamp(lamp, page);
        core.Reset();
    }
    ~PageTouch() { PlatformClockSetReal(); }
    // The finger moves by (dx, dy) in n steps of ms each, then lifts.
    void Stroke(float x, float y, float dx, float dy, int n, DWORD ms)
    {
        core.DownEvent(PageFinger(1, x, y, 0x200));
        core.CheckMovement();
        for (int i = 1; i <= n; i++)
        {
            PlatformClockAdvance(ms);
            core.MoveEvent(PageFinger(1, x + dx * i / n, y + dy * i / n, 0x100));
            core.CheckMovement();
            core.Animate();
        }
        core.UpEvent(PageFinger(1, x + dx, y + dy, 0x300));
        core.CheckMovement();
    }
    // Frames until the page core is done (at most 200 of 20 ms): the last code other than 0.
    WORD RunOut()
    {
        WORD last = 0;
        for (int i = 0; i < 200 && core.IsMoved(); i++)
        {
            PlatformClockAdvance(20);
            if (const WORD code = core.Animate()) last = code;
        }
        return last;
    }
    float Dx() const { return page.GetHandMatrix().dx(); }
    float Dy() const { return page.GetHandMatrix().dy(); }

    esStage stage;
    elfPPage page{&stage, 0};
    elfLamp lamp{&stage};
    TurningCore core{&stage};
};
} // namespace

TEST(PageCore, IdentityAndTheStagesObjects)
{
    PageTouch t;
    EXPECT_TRUE(t.core.isOf(u"elfCorePage"));
    EXPECT_TRUE(t.core.isKindOf(u"esCoreBase"));
    EXPECT_EQ(std::u16string(t.core.className()), u"esCoreBase");
    EXPECT_EQ(t.core.GetCoreType(), 1);
    EXPECT_EQ(t.core.GetCoreList(), t.page.GetCoreObjectList());
    elfCorePage alone(nullptr);
    EXPECT_EQ(alone.GetCoreList(), nullptr);
    EXPECT_EQ(alone.Animate(), 0);
}

TEST(PageCore, TwoFingersNeverMoveThePage)
{
    PageTouch t;
    t.core.DownEvent(PageFinger(1, 300, 300, 0x200));
    t.core.DownEvent(PageFinger(2, 500, 300, 0x200));
    t.core.CheckMovement();
    for (int i = 1; i <= 5; i++)
    {
        PlatformClockAdvance(15);
        t.core.MoveEvent(PageFinger(1, 300 - 20.0f * i, 300 + 30.0f * i, 0x100));
        t.core.MoveEvent(PageFinger(2, 500 + 20.0f * i, 300 - 10.0f * i, 0x100));
        t.core.CheckMovement();
        t.core.Animate();
        EXPECT_TRUE(t.page.GetHandMatrix().IsOrigin()) << "step " << i;
    }
    t.core.UpEvent(PageFinger(2, 600, 250, 0x300));
    t.core.CheckMovement();
    t.core.UpEvent(PageFinger(1, 200, 450, 0x300));
    t.core.CheckMovement();
    t.RunOut();
    EXPECT_TRUE(t.page.GetHandMatrix().IsOrigin());
}

TEST(PageCore, OneFingerDragsOnlyUpAndDown)
{
    PageTouch t;
    t.core.DownEvent(PageFinger(1, 400, 300, 0x200));
    t.core.CheckMovement();
    PlatformClockAdvance(200);
    t.core.MoveEvent(PageFinger(1, 470, 380, 0x100));
    EXPECT_EQ(t.core.CheckMovement(), 1);
    EXPECT_EQ(t.core.GetMode(), elfCorePage::kDragging);
    EXPECT_EQ(t.core.Animate(), 1);
    EXPECT_FLOAT_EQ(t.Dx(), 0);
    EXPECT_FLOAT_EQ(t.Dy(), 80);
}

TEST(PageCore, AReleaseSnapsBackUnlessZoomedIn)
{
    struct Case
    {
        float scale;
        bool back;
    };
    const Case cases[] = {{1.0f, true}, {1.4f, true}, {1.5f, false}, {2.0f, false}};
    for (const Case& c : cases)
    {
        PageTouch t;
        D2DMatrix zoom;
        zoom.Scale(c.scale, c.scale, 1);
        t.lamp.SetHandMatrix(&t.page, zoom, 1);
        t.core.Reset();
        // A slow drag: no momentum when the finger lifts.
        t.Stroke(400, 300, 0, 90, 3, 150);
        const D2DMatrix released = t.page.GetHandMatrix();
        EXPECT_NE(released, zoom) << c.scale << ": the drag moved the page";
        t.RunOut();
        const D2DMatrix after = t.page.GetHandMatrix();
        if (c.back)
        {
            EXPECT_TRUE(after.IsOrigin()) << c.scale << " " << after.dx() << "," << after.dy();
        }
        else
        {
            EXPECT_EQ(after, released) << c.scale << ": zoomed in, the page stays where it was left: " << after.dx()
                                       << "," << after.dy() << " against " << released.dx() << "," << released.dy()
                                       << " scale " << after.GetScale();
        }
        EXPECT_EQ(t.core.IsMoved(), 0);
    }
}

TEST(PageCore, ATallPageSettlesWithinItsEnds)
{
    // A page three times as tall as wide: the camera shows its top part, and the page may be
    // scrolled up until its foot meets the camera's, never beyond either end.
    struct Case
    {
        float drag;      // the finger's slow move up or down
        int end;         // where the page settles: 0 where left, 1 its top, 2 its foot
    };
    const Case cases[] = {
        {0, 1},         // a still press leaves it at its top
        {300, 1},       // pulled down past its top: back up
        {-400, 0},      // scrolled within its ends: stays
        {-20000, 2},    // pushed up past its foot: back down
    };
    for (const Case& c : cases)
    {
        PageTouch t(800, 2400);
        const zRect camera = t.lamp.GetCameraRect();
        ASSERT_LT(camera.Height(), 2400) << "the camera holds the whole page";
        ASSERT_EQ(camera.top, 0);
        t.Stroke(400, 300, 0, c.drag, 3, 150);
        const float left = t.Dy();
        t.RunOut();
        const float expected = c.end == 0 ? left : c.end == 1 ? 0.0f : (float)(camera.Height() - 2400);
        EXPECT_NEAR(t.Dy(), expected, 1.0f) << c.drag << " (left at " << left << ")";
        EXPECT_NEAR(t.Dx(), 0, 0.01f) << c.drag;
    }
}

TEST(PageCore, AFlickPastTheLeftEdgeTurnsOnlyToAnExistingPage)
{
    struct Case
    {
        int next;
        WORD code;
    };
    const Case cases[] = {{1, elfCorePage::kTurnLeft}, {0, 1}};
    for (const Case& c : cases)
    {
        PageTouch t;
        t.core.next = c.next;
        t.core.previous = 1;
        t.Stroke(700, 300, -600, 0, 6, 10);
        EXPECT_TRUE(t.page.GetHandMatrix().IsOrigin()) << "the drag itself does not move the page sideways";
        EXPECT_EQ(t.core.GetMode(), c.next ? elfCorePage::kTurnLeft : elfCorePage::kDragging);
        EXPECT_EQ(t.RunOut(), c.code) << c.next;
        if (c.next)
        {
            EXPECT_EQ(t.core.GetMode(), elfCorePage::kIdle) << "the turn is reported once";
        }
        if (c.next)
        {
            EXPECT_LT(t.Dx(), 0) << "the page has slid out to the left";
        }
        else
        {
            EXPECT_TRUE(t.page.GetHandMatrix().IsOrigin()) << "no next page: it snaps back";
        }
    }
}

TEST(PageCore, AFlickTheOtherWayTurnsBack)
{
    PageTouch t;
    t.core.previous = 1;
    t.Stroke(100, 300, 600, 0, 6, 10);
    EXPECT_EQ(t.core.GetMode(), elfCorePage::kTurnRight);
    EXPECT_EQ(t.RunOut(), elfCorePage::kTurnRight);
    EXPECT_GT(t.Dx(), 0);
}

namespace
{
class Dot : public elfContent
{
};
} // namespace

TEST(ItemCore, TheSameHitOnlyWithTheSameItemPartAndCode)
{
    elfPPage page(nullptr, 0);
    Dot item, other;
    elfCoreItem core;
    EXPECT_TRUE(core.isOf(u"elfCoreItem"));
    EXPECT_EQ(std::u16string(core.className()), u"esCoreBase");
    EXPECT_EQ(core.GetCoreType(), 2);
    EXPECT_EQ(core.CheckMovement(), 0);

    ELFHITTAG down(&page, 10, 10, 0);
    down.SetHit(&item, 5, 8, D2DMatrix());
    EXPECT_EQ(core.Capture(down), 1);
    EXPECT_EQ(core.GetHitItem(), &item);
    EXPECT_EQ(core.GetHitCode(), 5);
    EXPECT_EQ(core.GetHitPart(), 8);

    struct Case
    {
        elfItem* item;
        WORD code, part;
        bool same;
    };
    const Case cases[] = {{&item, 5, 8, true}, {&item, 5, 2, false}, {&item, 1, 8, false}, {&other, 5, 8, false}};
    for (const Case& c : cases)
    {
        ELFHITTAG up(&page, 12, 12, 0);
        up.SetHit(c.item, c.code, c.part, D2DMatrix());
        EXPECT_EQ(core.GetSameHit(up), c.same ? &item : nullptr) << c.code << " " << c.part;
    }
    ELFHITTAG miss(&page, 0, 0, 0);
    EXPECT_EQ(core.Capture(miss), 0) << "nothing hit: nothing kept";
    EXPECT_EQ(core.GetSameHit(miss), nullptr) << "a miss never matches a miss";
}

TEST(ItemCore, VideoPanelControlsAreNoPlainHitAndAnUpForgets)
{
    elfPPage page(nullptr, 0);
    Dot item;
    elfCoreItem core;
    const WORD codes[] = {1, 5, 273, 274, 275};
    const int plain[] = {1, 1, 0, 0, 1};
    for (int i = 0; i < 5; i++)
    {
        ELFHITTAG tag(&page, 0, 0, 0);
        tag.SetHit(&item, codes[i], 8, D2DMatrix());
        core.Capture(tag);
        EXPECT_EQ(core.IsPlainHit(), plain[i]) << codes[i];
    }
    core.UpEvent(PageFinger(1, 0, 0, 0x300));
    EXPECT_EQ(core.GetHitItem(), nullptr);
    EXPECT_EQ(core.GetHitCode(), 0);
}
