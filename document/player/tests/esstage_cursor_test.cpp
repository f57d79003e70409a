// The stage's cursors and caption: which side shows the cursor, the ids a point gets, the pen
// dots, the input-type dot, the cursor pictures (and their absence), and the fading caption,
// in pixels of a window device.
#include <gtest/gtest.h>

#include <user_backend.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/zsystem.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/tests/toolbartest.h"
#include "document/player/tests/windowpixels.h"
#include "document/testing/playwindow_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
// Reports an active page but draws nothing and answers 0 to the rest, so the pixels a test reads
// come from the stage's own overlay.
class Presenter : public esStagePresenter
{
public:
    int HasActivePage() const override { return 1; }
    WORD TakePageUpFlags() override { return 0; }
    int HasFocusSubject() override { return 0; }
    void OnInkDrawn() override {}
    int DrawPage(D2DRenderTarget*, WORD) override { return 0; }
    int DrawHover(D2DRenderTarget*) override { return 0; }
    int DrawComments(D2DRenderTarget*, int, WORD) override { return 0; }
    int DrawWriting(D2DRenderTarget*) override { return 0; }
    int DrawHilighter(D2DRenderTarget*, D2DBitmapRenderTarget*, int) override { return 0; }
    int DrawCommentsMap(D2DDeviceContext*, int, std::function<void()>) override { return 0; }
    int IsErasing() override { return 0; }
};

// A stage whose hold detector reports the pen-dot state the test sets.
class CursorStage : public esStage
{
public:
    int GetPenDotState() const override { return penDots; }
    int GetHoldRingFrame() const override { return ringFrame; }
    int IsTrackerIdle() const override { return idle; }
    using esStage::DrawCursor;
    using esStage::OnDrawCursor;
    // These are the values the overrides above hand to the stage. idle starts at 1 because a busy
    // tracker suppresses the dots.
    int penDots = 0;
    int ringFrame = 0;
    int idle = 1;
};

using toolbartest::Pixel;

struct Screen
{
    // Google Test's ASSERT macros can't be used in a constructor, hence the EXPECT: a failed
    // Create is recorded and the test goes on.
    Screen() : window(playtest::PlayWindow(300, 200))
    {
        EXPECT_EQ(1, device.Create(window, 96));
        device.Resize(1);
        stage.SetCurPresenter(&presenter);
    }
    // The device goes before the window it was created for, and the presenter is detached before
    // either.
    ~Screen()
    {
        stage.SetCurPresenter(nullptr);
        device.Destroy();
        DestroyWindow(window);
    }
    // One overlay pass over a black frame.
    void Draw()
    {
        // ASSERT leaves only this function, which must return void for it; the calling test
        // carries on after a failure. Present comes last because the tests read the window's
        // pixels, not the device's.
        ASSERT_EQ(1, device.BeginDraw());
        device.Clear(D2DColorF((DWORD)0xFF000000));
        stage.OnDrawCursor(&device, 1);
        ASSERT_EQ(1, device.EndDraw());
        device.Present();
    }
    // A mouse move puts the filter in mouse mode (input state bits 0x5).
    void MouseAt(int x, int y) { stage.OnMouseEvent(POINT{x, y}, 512, 0); }
    // Members are built in this order and destroyed in reverse. The settings are thus in place
    // before the stage is created, and the presenter outlives the stage that points to it.
    toolbartest::Settings settings;
    HWND window;
    D2DDeviceContext device;
    Presenter presenter;
    CursorStage stage;
};
} // namespace

TEST(StageCursor, TheStageOrTheHostShowsIt)
{
    Screen s;
    // GetCursorID(1) and GetCursorID(0) ask for the two sides. Once a paint device is set, id 3
    // shows on one side while the other gets 0; the open menu and option 0x4000000 each turn the
    // two around.
    s.stage.SetStageCursorInfo(3, POINT{10, 10});
    EXPECT_EQ(0u, s.stage.GetCursorID(1)) << "without a paint device nothing";
    ASSERT_EQ(1, s.stage.SetPaintDevice(&s.device));
    EXPECT_EQ(3u, s.stage.GetCursorID(1));
    EXPECT_EQ(0u, s.stage.GetCursorID(0));
    s.stage.SetMenuState(1);
    EXPECT_EQ(0u, s.stage.GetCursorID(1)) << "with the menu open the host shows it";
    EXPECT_EQ(3u, s.stage.GetCursorID(0));
    s.stage.SetMenuState(0);
    s.settings->playOption |= 0x4000000;
    EXPECT_EQ(0u, s.stage.GetCursorID(1)) << "the option swaps the two as well";
    EXPECT_EQ(3u, s.stage.GetCursorID(0));
    // A plain assignment, not |=, so the swapping option 0x4000000 set above is dropped and 0x2000
    // acts alone.
    s.settings->playOption = 0x2000;
    EXPECT_EQ(0u, s.stage.GetCursorID(1)) << "option 0x2000 outside mouse mode";
    // The move does two things: it enters mouse mode, which lifts the block, and it picks a cursor
    // afresh, which is why the id is now 2 and no longer 3.
    s.MouseAt(20, 20);
    EXPECT_EQ(2u, s.stage.GetCursorID(1)) << "in mouse mode, the cursor tool's id chosen at the pointer";
}

TEST(StageCursor, TheCursorToolNeverHasNone)
{
    Screen s;
    EXPECT_EQ(0, s.stage.GetBaton());
    // Tool 0 turns a request for id 0 into id 2, while tool 5 keeps the 0. The focus point is
    // stored even when the id is replaced.
    s.stage.SetStageCursorInfo(0, POINT{5, 6});
    EXPECT_EQ(2, s.stage.GetCursor());
    EXPECT_EQ(5, s.stage.GetFocusPoint().x);
    s.stage.SetBaton(5);
    s.stage.SetStageCursorInfo(0, POINT{5, 6});
    EXPECT_EQ(0, s.stage.GetCursor());
}

TEST(StageCursor, IdsAtAPointByTool)
{
    Screen s;
    // Without an active page: none, which the cursor tool shows as its dot.
    s.stage.SetBaton(5);
    s.stage.OnCheckCursor(zPoint(100, 100), 0);
    EXPECT_EQ(0, s.stage.GetCursor());
    EXPECT_EQ(100, s.stage.GetFocusPoint().x);
    s.stage.SetBaton(0);
    // The same replacement of 0 by 2 applies when the id comes from a point. The x differs from
    // the first call so that the focus point proves this call stored its own.
    s.stage.OnCheckCursor(zPoint(120, 100), 1);
    EXPECT_EQ(2, s.stage.GetCursor());
    EXPECT_EQ(120, s.stage.GetFocusPoint().x);
}

// Over nothing to touch: the cursor tool shows its dot, the pen its dots, the second pen its own
// cursor, and a line tool the pen's cursor until a shape is in hand, then the writing target.
TEST(StageCursor, ToolCursorsOverNothing)
{
    // Each row is tool, glyph, expected id. Tool 1 keeps the pen's id 3 for glyphs 0 and 3 and
    // changes to 5 with glyph 13, but glyphs 14, 15 and 19 stay at 3 for their tools. Glyph 6
    // gives 5 with tool 4 and 3 with tool 5, so the glyph alone does not decide.
    const struct
    {
        int tool, glyph;
        WORD id;
    } rows[] = {{0, 0, 2}, {5, 0, 3},  {6, 0, 4},  {1, 0, 3},  {1, 3, 3},  {2, 4, 3}, {3, 5, 5},
                {4, 6, 5}, {1, 13, 5}, {2, 14, 3}, {3, 15, 3}, {4, 19, 3}, {5, 6, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(r.id, esStage::ToolCursor(r.tool, r.glyph)) << "tool " << r.tool << ", glyph " << r.glyph;
}

TEST(StageCursor, PenDotsAndTheIndicator)
{
    Screen s;
    s.stage.SetBaton(5);
    s.stage.SetPenColor(0xFFFF0000);
    // The move must come before SetStageCursorInfo, because it chooses a cursor of its own and
    // would replace id 3. It also sets the input state that the next line requires before any dots
    // are tested.
    s.MouseAt(100, 100);
    ASSERT_NE(0, s.stage.GetInputState() & 0xC);
    s.stage.SetStageCursorInfo(3, POINT{100, 100});
    // The second sample point lies halfway between the two radii: outside the small dot, inside
    // the big one.
    const int big = zPixel(10), small = zPixel(3);
    // The state works as two bits. Bit 2 is the small dot in full pen colour, bit 1 the big one at
    // a quarter strength, 0x3F of 0xFF over black. With 3 the centre is full red and the ring
    // 0x3F; with 2 the ring stays black; with 1 both points show 0x3F.
    struct Row
    {
        int dots;
        DWORD centre, ring;
    } rows[] = {{3, 0xFFFF0000, 0xFF3F0000}, {2, 0xFFFF0000, 0xFF000000}, {1, 0xFF3F0000, 0xFF3F0000}, {0, 0xFF000000, 0xFF000000}};
    for (const Row& r : rows)
    {
        s.stage.penDots = r.dots;
        s.Draw();
        EXPECT_EQ(r.centre, Pixel(s.window, 100, 100)) << r.dots;
        EXPECT_EQ(r.ring, Pixel(s.window, 100 + (small + big) / 2, 100)) << r.dots;
        if (r.dots == 3)
        {
            // The picture is saved for looking at; no check reads it back.
            const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "player";
            std::filesystem::create_directories(dir);
            cairo_surface_write_to_png(PlatformWindowSurface(s.window), (dir / "cursor-dots.png").string().c_str());
        }
    }
    // A busy tracker draws no dots.
    s.stage.penDots = 3;
    s.stage.idle = 0;
    s.Draw();
    EXPECT_EQ(0xFF000000u, Pixel(s.window, 100, 100));

    // The input-type dot at the top left: mouse, touch, pen; none for other values.
    const DWORD colours[3] = {0xFF00FF00, 0xFFFF0000, 0xFF003FFF};
    for (int kind = 0; kind < 3; ++kind)
    {
        s.stage.SetIndicator(kind);
        s.Draw();
        EXPECT_EQ(colours[kind], Pixel(s.window, zPixel(12), zPixel(12))) << kind;
    }
    s.stage.SetIndicator(3);
    s.Draw();
    EXPECT_EQ(0xFF000000u, Pixel(s.window, zPixel(12), zPixel(12)));
    // The hold ring's frame grows the dot.
    s.stage.SetIndicator(0);
    // Frame 20 takes the dot's radius from 3 to 13. The pixel sampled 10 to the right of the
    // centre is therefore covered now and black again once the frame is back at 0.
    s.stage.ringFrame = 20;
    s.Draw();
    EXPECT_EQ(0xFF00FF00u, Pixel(s.window, zPixel(12) + zPixel(10), zPixel(12))) << "radius 13";
    s.stage.ringFrame = 0;
    s.Draw();
    EXPECT_EQ(0xFF000000u, Pixel(s.window, zPixel(12) + zPixel(10), zPixel(12))) << "radius 3";
}

TEST(StageCursor, EraserAndSweeperOutlines)
{
    Screen s;
    s.MouseAt(150, 100);
    // Set after the mouse move, since the move picks a cursor itself.
    s.stage.SetStageCursorInfo(9, POINT{150, 100});
    s.Draw();
    // The exact shade depends on the blending over black, so the test asks for a pixel that is not
    // black and whose blue and green are equal.
    const DWORD inside = Pixel(s.window, 150, 100);
    EXPECT_NE(0xFF000000u, inside) << "the sweeper's translucent grey";
    EXPECT_EQ(inside & 0xFF, (inside >> 8) & 0xFF) << "grey";
}

TEST(StageCursor, PicturesAreDrawnWithTheirHotSpotAndAMissingFileIsNoCrash)
{
    {
        // The block ends the life of this Pictures object before the next one is made, as both
        // work through the shared State(). Inside it the screen is declared later and so destroyed
        // first, while the pictures still exist.
        toolbartest::Pictures pictures(0xFF0000FF, 120);
        Screen s;
        ASSERT_EQ(1, s.stage.SetPaintDevice(&s.device));
        s.stage.SetStageCursorInfo(2, POINT{150, 100});
        s.Draw();
        EXPECT_EQ(1, s.stage.GetCursorImages()->GetState());
        EXPECT_NE(std::u16string::npos, std::u16string(toolbartest::Pictures::State().last.Str()).find(u"cursors.qrd"));
        // The cell is 120 wide with its hot spot in the middle, so at (150, 100) it starts at x 90
        // and y 40. Pixel (91, 41) lies just inside and x 89 just outside.
        EXPECT_EQ(0xFF0000FFu, Pixel(s.window, 150 - 60 + 1, 100 - 60 + 1)) << "the cell's corner at the hot spot";
        EXPECT_EQ(0xFF000000u, Pixel(s.window, 150 - 61, 100)) << "nothing left of the cell";
    }
    toolbartest::Pictures missing;
    toolbartest::Pictures::State().fail = 1;
    Screen s;
    ASSERT_EQ(1, s.stage.SetPaintDevice(&s.device));
    s.stage.SetStageCursorInfo(2, POINT{150, 100});
    // Two draws but one load: the state -1 is remembered, so a missing file does not cost a load
    // attempt in every frame.
    s.Draw();
    s.Draw();
    EXPECT_EQ(-1, s.stage.GetCursorImages()->GetState());
    EXPECT_EQ(1, toolbartest::Pictures::State().calls) << "a failed load is not tried again";
}

TEST(StageMessage, ShownForFiftyPresentsFadingOverTheLast25)
{
    esStageMessage m;
    const RECT area{0, 0, 300, 300};
    m.OnRecalcLayout(&area);
    m.SetMessage(zwstr(u"Page 1 (Step 1)"), 1);
    EXPECT_EQ(50, m.GetCount());
    EXPECT_EQ(0xFFFFFFFFu, m.GetColor());
    int presents = 0, drawn = 0;
    // The bound of 100 keeps a countdown that never ends from hanging the test; the check for 50
    // presents then fails instead.
    while (m.IsActive() && presents < 100)
    {
        ++presents;
        if (m.GetCount() > 0 && m.GetText().GetLength()) ++drawn;
        if (m.GetCount() == 30)
        {
            EXPECT_EQ(255, m.CurrentAlpha());
        }
        if (m.GetCount() == 20)
        {
            // Above 25 the caption is fully opaque; from there alpha falls in proportion to the
            // count, here 255 * 20 / 25 = 204.
            EXPECT_EQ(255 * 20 / 25, m.CurrentAlpha());
        }
        m.Draw(nullptr);
    }
    EXPECT_EQ(50, presents);
    EXPECT_EQ(49, drawn) << "the last present erases it";
    EXPECT_EQ(0, m.GetMode());

    m.SetMessage(zwstr(u"never"), 0);
    EXPECT_EQ(0, m.IsActive()) << "mode 0 is never drawn";
    m.Clear();
    EXPECT_EQ(0, m.GetMode()) << "nothing to clear";
    m.SetMessage(zwstr(u"x"), 1);
    // Clear does not end the caption at once. It empties the text and sets the count to 1, leaving
    // one more present to wipe the old caption off the screen; dropping the mode right away would
    // leave it standing.
    m.Clear();
    EXPECT_EQ(1, m.GetMode());
    EXPECT_EQ(1, m.GetCount());
    EXPECT_EQ(0, m.GetText().GetLength());
    EXPECT_EQ(1, m.IsActive());
    m.Draw(nullptr);
    EXPECT_EQ(0, m.GetMode()) << "one more present erased it";
}

TEST(StageMessage, TheCaptionsBandInPixels)
{
    HWND window = playtest::PlayWindow(300, 300);
    D2DDeviceContext device;
    ASSERT_EQ(1, device.Create(window, 96));
    device.Resize(1);
    esStageMessage m;
    const RECT area{0, 0, 300, 300};
    m.OnRecalcLayout(&area);
    m.SetMessage(zwstr(u"Page 3 (Step 2)"), 1);
    // The answer is not used; the call keeps the order of the loop above, IsActive before each
    // Draw.
    m.IsActive();
    ASSERT_EQ(1, device.BeginDraw());
    device.Clear(D2DColorF((DWORD)0xFFFFFFFF));
    m.Draw(&device);
    ASSERT_EQ(1, device.EndDraw());
    device.Present();
    // h = 10: the band from 270 - 6 to 270 + 6, black at a third of the alpha.
    const DWORD band = Pixel(window, 2, 268);
    EXPECT_EQ(0xFFu, band >> 24);
    EXPECT_NEAR(255 - 85, (int)(band & 0xFF), 2);
    EXPECT_EQ(0xFFFFFFFFu, Pixel(window, 2, 262)) << "above the band";
    EXPECT_EQ(0xFFFFFFFFu, Pixel(window, 2, 277)) << "below the band";
    const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "player";
    std::filesystem::create_directories(dir);
    cairo_surface_write_to_png(PlatformWindowSurface(window), (dir / "caption.png").string().c_str());
    device.Destroy();
    DestroyWindow(window);
}

// The shutter sound plays from the program folder when it is there; a missing file only skips it.
TEST(StageSound, TheShutterSoundIsSkippedWhenMissing)
{
    // With the recorder on, the test can read from the log which sounds were asked for.
    PlatformSetSoundRecorder(1);
    PlatformClearSoundLog();
    esStage stage;
    const std::filesystem::path folder = std::filesystem::path(PlatformNativePath(zApiGetAppPath())) / "Language";
    const std::filesystem::path file = folder / "camera.wav";
    // This has to be an ASSERT: going on with a file already there would overwrite it below and
    // delete it in the cleanup.
    ASSERT_FALSE(std::filesystem::exists(file)) << "the test folder holds no sound of its own";
    EXPECT_EQ(0, stage.PlayShutterSound());
    EXPECT_TRUE(PlatformSoundLog().empty());
    // create_directories answers true only when it made something, so the cleanup leaves a folder
    // that was there before. The braces round the stream below close the file before the stage
    // looks for it.
    const bool made = std::filesystem::create_directories(folder);
    { std::ofstream(file.string(), std::ios::binary) << "RIFF"; }
    // A failed check below must not leave the sound for the next run.
    struct Cleanup
    {
        std::filesystem::path file, folder;
        bool made;
        // The destructor also runs when an ASSERT below returns early. The error_code forms of
        // remove do not throw, which matters in a destructor, and the file goes first because
        // remove takes away a folder only when it is empty.
        ~Cleanup()
        {
            std::error_code ec;
            std::filesystem::remove(file, ec);
            if (made) std::filesystem::remove(folder, ec);
        }
    } cleanup{file, folder, made};
    EXPECT_EQ(1, stage.PlayShutterSound());
    // Exactly one entry must exist before element 0 is read. It also shows that the earlier call
    // without the file logged nothing.
    ASSERT_EQ(1u, PlatformSoundLog().size());
    EXPECT_EQ(file.string(), PlatformSoundLog()[0].path);
    EXPECT_EQ((DWORD)(SND_FILENAME | SND_ASYNC), PlatformSoundLog()[0].flags);
    PlatformClearSoundLog();
}
