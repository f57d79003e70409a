// The eraser and the sweeper applied to the page's ink: cuts through the geometry kernel, one
// undoable step per gesture, the tap's single footprint, the simplification by pen width, and
// the sweepers' footprints.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/ink/esinkcutter.h"
#include "document/ink/esscriptbuilder.h"
#include "document/ink/tests/inkhost.h"
#include "document/ink/tests/inktarget.h"
#include "document/scene/elftabula.h"
#include "document/shapes/esshapepath.h"
#include "testsupport/testsupport.h"

#include <stdexcept>
#include <vector>

namespace
{
// Stands in for the registered cutter for one test: records the areas it is handed, or throws.
struct SpyCutter : elfInkCutter
{
    SpyCutter() : real(elfTabula::GetInkCutter()) { elfTabula::SetInkCutter(this); }
    ~SpyCutter() override { elfTabula::SetInkCutter(real); }
    int Cut(const elfScript& s, esGraphObject& eraser, elfOutline& rest) const override
    {
        if (fail) throw std::runtime_error("kernel failure");
        areas.push_back(esInkCutter::OutlineOf(static_cast<esShapePath&>(eraser)).points.size());
        return real->Cut(s, eraser, rest);
    }
    int Touches(const elfScript& s, esGraphObject& eraser) const override
    {
        if (fail) throw std::runtime_error("kernel failure");
        return real->Touches(s, eraser);
    }
    const elfInkCutter* real;
    mutable std::vector<size_t> areas;
    bool fail = false;
};

// A builder on a page layer whose page units are view pixels (50 builder units a pixel).
struct Eraser
{
    Eraser()
    {
        PlatformClockSetManual(200000);
        builder = static_cast<esScriptBuilder*>(host.GetBuilder());
        host.SetPenSize(700);
    }
    ~Eraser() { PlatformClockSetReal(); }
    void Bind() { builder->BindLayer(&layer, D2DMatrix(), 50.0f); }
    // A drag of the tool through the view points, one sample every 16 ms.
    void Stroke(int tool, const std::vector<POINT>& pts)
    {
        host.SetBaton(tool);
        Bind();
        builder->DownEvent((float)pts[0].x, (float)pts[0].y, GetTickCount());
        for (size_t i = 1; i < pts.size(); i++)
        {
            PlatformClockAdvance(16);
            builder->MoveEvent((float)pts[i].x, (float)pts[i].y, GetTickCount());
        }
        PlatformClockAdvance(16);
        builder->UpEvent((float)pts.back().x, (float)pts.back().y, GetTickCount());
        PlatformClockAdvance(1000);
    }
    // A pen stroke along y = 60 from x 20 to 220.
    void WriteAcross()
    {
        std::vector<POINT> pts;
        for (int x = 20; x <= 220; x += 10)
            pts.push_back(POINT{x, 60});
        Stroke(5, pts);
        ASSERT_EQ(1, Visible());
    }
    int Visible() const { return layer.GetInkBox(0)->GetCount() + layer.GetInkBox(1)->GetCount(); }
    elfScript* First() const { return layer.GetInkBox(0)->GetScript(0); }
    int Figures(const elfScript* s) const
    {
        int n = 0;
        for (int i = 0; s && i < s->GetCount(); i++)
            n += s->GetKinds()[i] == elfScript::kStart ? 1 : 0;
        return n;
    }
    inktest::NoWindowHost host;
    elfTabula layer{1};
    esScriptBuilder* builder = nullptr;
};

// A dot (a one-point script) at p, written in a step of its own.
void AddDot(elfTabula& layer, POINT p)
{
    layer.BeginStep(1);
    auto* dot = new elfScript(elfScript::kOrdinary, 0xFF000000, &p, 1);
    dot->SetWidth(10);
    layer.Append(dot);
    layer.EndStep(1);
    layer.UpdateInkBoxes();
}
} // namespace

// The eraser dragged down through the middle of a pen stroke: once applied, the page's ink is
// one script of two figures, drawn as two pieces with a gap, and one undo brings the stroke back.
TEST(InkEraser, StrokeErasedThroughItsMiddleLeavesTwoPieces)
{
    Eraser e;
    e.WriteAcross();
    const int steps = e.layer.GetLastStep();
    e.host.SetErsSize(800);
    std::vector<POINT> down;
    for (int y = 10; y <= 110; y += 10)
        down.push_back(POINT{120, y});
    e.Stroke(7, down);
    EXPECT_EQ(nullptr, e.builder->GetEraserArea()) << "the area is applied once and deleted";
    ASSERT_EQ(1, e.Visible());
    EXPECT_EQ(2, e.Figures(e.First())) << "two pieces";
    EXPECT_EQ(steps + 1, e.layer.GetLastStep()) << "one step for the gesture";

    inktest::InkTarget t(240, 120);
    t.Draw([&](D2DRenderTarget* r) { e.layer.GetInkBox(0)->Render(r); });
    EXPECT_EQ(0xFF7030A0u, t.At(50, 60)) << "the left piece";
    EXPECT_EQ(0xFF7030A0u, t.At(190, 60)) << "the right piece";
    for (int x = 115; x <= 125; x++)
        EXPECT_EQ(0u, t.At(x, 60) >> 24) << "the gap at x " << x;
    EXPECT_EQ(1, t.Save(testsupport::OutputDir() + "/ink/eraser-applied.png"));

    ASSERT_EQ(1, e.layer.Undo());
    ASSERT_EQ(1, e.Visible());
    EXPECT_EQ(1, e.Figures(e.First())) << "the whole stroke again";
}

// A pen-down and pen-up without moving applies the single footprint: a hole in the stroke
// where the eraser was, the rest of it kept.
TEST(InkEraser, TapAppliesOneFootprint)
{
    Eraser e;
    e.WriteAcross();
    const elfOutline before = esInkCutter::OutlineOf(*e.First());
    e.host.SetErsSize(600);
    e.Stroke(7, {{120, 60}});
    ASSERT_EQ(1, e.Visible());
    const elfOutline after = esInkCutter::OutlineOf(*e.First());
    EXPECT_EQ(1, esInkCutter::IsInside(before, POINT{120, 60}));
    EXPECT_EQ(0, esInkCutter::IsInside(after, POINT{120, 60})) << "the footprint is cut out";
    EXPECT_EQ(1, esInkCutter::IsInside(after, POINT{40, 60}));
    EXPECT_EQ(1, esInkCutter::IsInside(after, POINT{200, 60}));
}

// Nothing to erase: no area, no step, and the layer's own answer is 0.
TEST(InkEraser, EmptyLayerErasesNothing)
{
    Eraser e;
    e.Stroke(7, {{50, 50}, {100, 50}, {150, 50}});
    EXPECT_EQ(0, e.layer.GetLastStep());
    esShapePath area;
    EXPECT_EQ(0, e.layer.EraseArea(&area));
    EXPECT_EQ(0, e.layer.GetLastStep());
    e.Stroke(8, {{50, 50}, {100, 50}});
    EXPECT_EQ(0, e.layer.GetLastStep()) << "the sweep's empty step is taken back";
}

// An eraser that passes beside the ink changes nothing and leaves the steps as they were.
TEST(InkEraser, MissingTheInkAddsNoStep)
{
    Eraser e;
    e.WriteAcross();
    const int last = e.layer.GetLastStep(), current = e.layer.GetCurStep();
    const elfScript* was = e.First();
    e.host.SetErsSize(300);
    e.Stroke(7, {{120, 100}, {160, 100}, {200, 100}});
    EXPECT_EQ(last, e.layer.GetLastStep());
    EXPECT_EQ(current, e.layer.GetCurStep());
    EXPECT_EQ(was, e.First());
}

// Covering a stroke entirely leaves nothing, in a step that undo takes back.
TEST(InkEraser, CoveringAStrokeLeavesNothingButUndoRestoresIt)
{
    Eraser e;
    e.WriteAcross();
    e.host.SetErsSize(3000);
    e.Stroke(7, {{60, 60}, {120, 60}, {180, 60}});
    EXPECT_EQ(0, e.Visible());
    EXPECT_EQ(1, e.layer.IsEmpty());
    ASSERT_EQ(1, e.layer.Undo());
    EXPECT_EQ(1, e.Visible());
}

// The area is simplified by the pen width / 10 only when that is more than 1; a kernel that
// fails keeps the script as it was.
TEST(InkEraser, SimplifiedOnlyForWidePensAndKeptOnFailure)
{
    struct Case
    {
        UINT size;
        bool simplified;
    };
    for (const Case c : {Case{15, false}, Case{19, false}, Case{600, true}})
    {
        Eraser e;
        e.WriteAcross();
        SpyCutter spy;
        e.host.SetErsSize(c.size);
        e.host.SetBaton(7);
        // Builder units are page units here, so that even the narrowest eraser has an area.
        e.builder->BindLayer(&e.layer, D2DMatrix(), 1.0f);
        e.builder->DownEvent(60, 20, GetTickCount());
        // Steps of 12 along a slight zigzag: many nearly collinear corners to thin.
        for (int i = 1; i <= 12; i++)
            e.builder->MoveEvent(60.0f + 12 * i, 20.0f + 8 * i + (float)(i % 2), GetTickCount());
        ASSERT_NE(nullptr, e.builder->GetEraserArea());
        const size_t preview = esInkCutter::OutlineOf(*e.builder->GetEraserArea()).points.size();
        e.builder->UpEvent(204, 116, GetTickCount());
        ASSERT_FALSE(spy.areas.empty()) << c.size;
        if (c.simplified)
            EXPECT_LT(spy.areas[0], preview) << c.size;
        else
            EXPECT_EQ(spy.areas[0], preview) << c.size;
    }
    Eraser e;
    e.WriteAcross();
    const elfScript* was = e.First();
    SpyCutter failing;
    failing.fail = true;
    e.host.SetErsSize(800);
    e.Stroke(7, {{120, 10}, {120, 60}, {120, 110}});
    EXPECT_EQ(was, e.First()) << "kept unchanged";
    EXPECT_EQ(1, e.Figures(e.First()));
}

// The sweeper removes whole strokes it touches as it moves, in one step ended at the pen-up.
TEST(InkSweeper, RemovesTouchedStrokesWhole)
{
    Eraser e;
    e.WriteAcross();
    std::vector<POINT> low;
    for (int x = 20; x <= 220; x += 10)
        low.push_back(POINT{x, 100});
    e.Stroke(6, low);
    ASSERT_EQ(2, e.Visible());
    const int last = e.layer.GetLastStep();
    e.host.SetSwpSize(300);
    e.Stroke(8, {{120, 30}, {120, 45}, {120, 60}});
    EXPECT_EQ(1, e.Visible());
    EXPECT_EQ(0, e.layer.GetInkBox(0)->GetCount()) << "the pen stroke went";
    EXPECT_EQ(1, e.layer.GetInkBox(1)->GetCount()) << "the highlighter stroke below stays";
    EXPECT_EQ(last + 1, e.layer.GetLastStep());
    ASSERT_EQ(1, e.layer.Undo());
    EXPECT_EQ(2, e.Visible());
}

// The small sweeper's radius is 400 builder units whatever the sweeper's size.
TEST(InkSweeper, SmallSweeperReachesFourHundredUnits)
{
    Eraser e;
    AddDot(e.layer, POINT{1390, 1000});
    AddDot(e.layer, POINT{1410, 1000});
    AddDot(e.layer, POINT{1000, 1390});
    e.host.SetSwpSize(100);
    e.host.SetBaton(8);
    e.builder->BindLayer(&e.layer, D2DMatrix(), 1.0f);
    e.builder->StartMiniSweep(1000, 1000);
    EXPECT_EQ(1, e.Visible()) << "the dots within 400 went";
    EXPECT_EQ(1410, e.First()->GetPoints()[0].x);
    EXPECT_EQ(8, e.builder->GetScriptType());
    e.builder->UpEvent(1000, 1000, GetTickCount());
    ASSERT_EQ(1, e.layer.Undo());
    EXPECT_EQ(3, e.Visible()) << "one step, ended by the pen-up";

    e.builder->BindLayer(&e.layer, D2DMatrix(), 1.0f);
    e.builder->DownEvent(1000, 1000, GetTickCount());
    EXPECT_EQ(3, e.Visible()) << "the sweeper of size 100 reaches none";
    e.builder->UpEvent(1000, 1000, GetTickCount());
}

// A script cut open (a line tool's stroke) keeps its pieces outside the eraser.
TEST(InkEraser, OpenStrokeKeepsThePiecesOutside)
{
    Eraser e;
    const POINT line[2] = {{20, 60}, {220, 60}};
    e.layer.BeginStep(1);
    auto* s = new elfLinear(elfScript::kOrdinary, 0xFF000000, 4, line, 2);
    e.layer.Append(s);
    e.layer.EndStep(1);
    e.layer.UpdateInkBoxes();
    e.host.SetErsSize(800);
    e.Stroke(7, {{120, 20}, {120, 60}, {120, 100}});
    ASSERT_EQ(1, e.Visible());
    const elfScript* rest = e.First();
    EXPECT_EQ(2, e.Figures(rest));
    for (int i = 0; i < rest->GetCount(); i++)
        EXPECT_GT(std::abs(rest->GetPoints()[i].x - 120), 5) << "no point left under the eraser";
    EXPECT_EQ(0, rest->GetStyle() & elfScript::kFilled) << "still a stroked line";
}
