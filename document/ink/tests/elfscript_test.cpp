// Played ink scripts: how they draw (a dot as a disc of the pen's reach, a dashed stroke with
// its gaps, a filled outline), their figures as segment lists and as shapes, rebuilt on a shape
// path, and a layer's visible ink handed to a page's trace box.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "document/doc/esdocpage.h"
#include "document/ink/tests/inktarget.h"
#include "document/scene/elftabula.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "testsupport/testsupport.h"

namespace
{
// Looks at alpha alone and wants more than half coverage, so faint antialiased edge pixels count
// as empty.
bool Inked(DWORD p)
{
    return (p >> 24) > 0x80;
}

// Runs of ink along row y from x0 to x1.
int Runs(inktest::InkTarget& t, int y, int x0, int x1)
{
    int runs = 0;
    bool in = false;
    for (int x = x0; x <= x1; x++)
    {
        const bool on = Inked(t.At(x, y));
        // Only a change from blank to ink counts, so a run that begins at x0 is counted as well.
        runs += on && !in ? 1 : 0;
        in = on;
    }
    return runs;
}

// The segment codes and counts of points of a path, list by list.
std::vector<std::vector<std::pair<WORD, int>>> Figures(esShapePath& path)
{
    std::vector<std::vector<std::pair<WORD, int>>> v;
    for (esSegList* list = path.GetFirstList(); list; list = list->GetNextList())
    {
        v.emplace_back();
        for (esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
            v.back().emplace_back(seg->type(), seg->GetVertexCount());
    }
    return v;
}

// EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns a
// value. The blank static pen lets the caller go on and report its own mismatches instead of
// dereferencing null.
esPenInfo* Pen(esShapeBase* shape)
{
    auto* line = dynamic_cast<esShapeLine*>(shape);
    EXPECT_NE(line, nullptr);
    static esPenInfo none;
    return line ? line->GetPenInfo() : &none;
}
} // namespace

TEST(PlayedScript, ADotIsADiscOfThreeHalvesTheWidthAndWidthZeroDrawsNothing)
{
    inktest::InkTarget t(120, 120);
    const POINT at{60, 60};
    elfScript dot(elfScript::kOrdinary, 0xFF2040C0, &at, 1);
    // The constructor was given kOrdinary only, so the filled style must come from the script
    // having a single point.
    ASSERT_TRUE(dot.GetStyle() & elfScript::kFilled);
    dot.SetWidth(20);
    t.Draw([&](D2DRenderTarget* r) { dot.Render(r); });
    t.Save(testsupport::OutputDir() + "/ink/script-dot.png");
    // Radius 30: inside at 27, outside at 33, in every direction.
    for (const POINT& d : std::vector<POINT>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    {
        // Three pixels of margin on either side of the radius keep antialiasing out of the result.
        EXPECT_TRUE(Inked(t.At(60 + d.x * 27, 60 + d.y * 27))) << d.x << "," << d.y;
        EXPECT_FALSE(Inked(t.At(60 + d.x * 33, 60 + d.y * 33))) << d.x << "," << d.y;
    }
    EXPECT_TRUE(testsupport::NearColor(t.At(60, 60), 0xFF2040C0, 4));
    // Diagonally the disc ends at 30 / sqrt 2 = 21.
    EXPECT_TRUE(Inked(t.At(60 + 19, 60 + 19)));
    // An offset of 24 both ways is about 33.9 from the centre, beyond the radius of 30, whereas 19
    // both ways is about 26.9.
    EXPECT_FALSE(Inked(t.At(60 + 24, 60 + 24)));

    // The same target is drawn on again, so this part also relies on Draw starting from a blank
    // picture; the first dot would otherwise be found by the loop.
    dot.SetWidth(0);
    t.Draw([&](D2DRenderTarget* r) { dot.Render(r); });
    for (int y = 0; y < 120; y += 3)
        for (int x = 0; x < 120; x += 3)
            ASSERT_EQ(0u, t.At(x, y) >> 24) << x << "," << y;
}

TEST(PlayedScript, ADashedStrokeShowsItsGapsAndASolidOneNone)
{
    const POINT line[2] = {{10, 30}, {230, 30}};
    inktest::InkTarget t(240, 60);
    elfLinear solid(elfScript::kOrdinary, 0xFF000000, 4, line, 2);
    t.Draw([&](D2DRenderTarget* r) { solid.Render(r); });
    // The row runs along the middle of the line and the scan starts and ends outside it, so a
    // solid stroke must give exactly one run.
    EXPECT_EQ(1, Runs(t, 30, 0, 239));
    // A pen 4 wide reaches 2 pixels to each side of y = 30, which leaves row 36 well clear.
    EXPECT_FALSE(Inked(t.At(120, 36))) << "stroked with its width only";

    elfLinear dashed(elfScript::kOrdinary | elfScript::kDashed, 0xFF000000, 4, line, 2);
    t.Draw([&](D2DRenderTarget* r) { dashed.Render(r); });
    t.Save(testsupport::OutputDir() + "/ink/script-dashed.png");
    // Dash kind 3 (dash dot): many dashes over 220 pixels of a pen 4 wide.
    EXPECT_GE(Runs(t, 30, 0, 239), 8);
    // The stroke begins at x = 10; probing one pixel in avoids its antialiased end.
    EXPECT_TRUE(Inked(t.At(11, 30))) << "a dash starts the stroke";
}

TEST(PlayedScript, AFilledOutlineIsFilledAndAnOpenOneOnlyStroked)
{
    // The last point repeats the first, so both scripts below trace a closed square and differ in
    // whether kFilled is set.
    const POINT square[5] = {{20, 20}, {100, 20}, {100, 100}, {20, 100}, {20, 20}};
    inktest::InkTarget t(120, 120);
    elfScript filled(elfScript::kOrdinary | elfScript::kFilled, 0xFFC02020, square, 5);
    t.Draw([&](D2DRenderTarget* r) { filled.Render(r); });
    EXPECT_TRUE(testsupport::NearColor(t.At(60, 60), 0xFFC02020, 4));
    EXPECT_FALSE(Inked(t.At(110, 60)));

    elfScript open(elfScript::kOrdinary, 0xFFC02020, square, 5);
    // The pen covers about 3 pixels to each side of the edges, far from the centre probed next,
    // which is 40 pixels from each edge.
    open.SetWidth(6);
    t.Draw([&](D2DRenderTarget* r) { open.Render(r); });
    EXPECT_FALSE(Inked(t.At(60, 60))) << "an open outline is not filled";
    EXPECT_TRUE(Inked(t.At(60, 20)));
    EXPECT_TRUE(Inked(t.At(20, 60)));
}

TEST(PlayedScript, FiguresBecomeSegmentListsLinesAndBeziers)
{
    // Two figures: a line then a Bezier piece; a closed filled script closes each.
    const POINT pts[7] = {{0, 0}, {100, 0}, {100, 100}, {200, 100}, {300, 0}, {400, 0}, {500, 50}};
    // Serves only as the model: its colour and style pass to the clone, while the outline supplies
    // the points and kinds.
    elfScript script(elfScript::kOrdinary, 0xFF000000, pts, 7);
    // The kinds as a cut outline has them: start, line, start, Bezier triple, line.
    elfOutline outline;
    outline.points.assign(pts, pts + 7);
    // One kind per point. A Bezier piece has three entries of its own and takes its first point
    // from the point before it.
    outline.kinds = {elfScript::kStart, elfScript::kLine, elfScript::kStart, elfScript::kBezierFirst,
                     elfScript::kBezierFirst, elfScript::kBezierFirst, elfScript::kLine};
    std::unique_ptr<elfScript> two(script.CloneWithPath(outline));
    esShapePath path;
    ASSERT_EQ(1, two->BuildSegList(&path));
    using F = std::vector<std::vector<std::pair<WORD, int>>>;
    // Neighbouring segments both count the point they share. The second figure's five points
    // therefore show as 4 and 2, and the counts add up to 8 for 7 points.
    EXPECT_EQ(Figures(path), (F{{{0x4702, 2}}, {{0x4703, 4}, {0x4702, 2}}}));

    // Back from the path: the same points and kinds.
    std::unique_ptr<elfScript> again(two->CloneWithPath(&path));
    // Seven and not eight: the shared joint must be merged again on the way back, or points and
    // kinds would shift against each other.
    ASSERT_EQ(again->GetCount(), 7);
    EXPECT_EQ(std::vector<BYTE>(again->GetKinds(), again->GetKinds() + 7), outline.kinds);
    for (int i = 0; i < 7; i++)
    {
        EXPECT_EQ(again->GetPoints()[i].x, pts[i].x) << i;
        EXPECT_EQ(again->GetPoints()[i].y, pts[i].y) << i;
    }
    EXPECT_EQ(again->GetColor(), 0xFF000000u);
    EXPECT_EQ(again->IsOrdinary(), 1);

    // A filled script's figures are closed.
    elfOutline square;
    // The outline stops at its fourth corner without repeating the first, so the fifth vertex
    // expected below can come only from closing the figure.
    square.points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    square.kinds = {elfScript::kStart, elfScript::kLine, elfScript::kLine, elfScript::kLine};
    // Two points are enough here, as the outline replaces them; only the filled style matters.
    elfScript filledModel(elfScript::kOrdinary | elfScript::kFilled, 0xFF000000, pts, 2);
    std::unique_ptr<elfScript> filled(filledModel.CloneWithPath(square));
    esShapePath closed;
    ASSERT_EQ(1, filled->BuildSegList(&closed));
    ASSERT_NE(closed.GetFirstList(), nullptr);
    EXPECT_EQ(Figures(closed), (F{{{0x4702, 5}}})) << "a line back to the start";
}

TEST(PlayedScript, NothingToBuildFromStartsAloneOrASinglePoint)
{
    elfOutline starts;
    starts.points = {{0, 0}, {10, 0}, {20, 0}};
    // Each start opens a figure that no line or curve follows, so there is nothing to build. The
    // call must return 0 and also leave the path empty.
    starts.kinds = {elfScript::kStart, elfScript::kStart, elfScript::kStart};
    const POINT p{0, 0};
    elfScript model(elfScript::kOrdinary, 0xFF000000, &p, 1);
    std::unique_ptr<elfScript> s(model.CloneWithPath(starts));
    esShapePath path;
    EXPECT_EQ(0, s->BuildSegList(&path));
    EXPECT_EQ(1, path.IsEmpty());
    EXPECT_EQ(0, model.BuildSegList(&path)) << "one point";
    // A null path is answered with 0 as well.
    EXPECT_EQ(0, model.BuildSegList(nullptr));
}

TEST(PlayedScript, RulerInkClonesAsRulerInkWithoutItsKeyPoints)
{
    const POINT line[2] = {{0, 0}, {100, 0}};
    elfLinear ruler(elfScript::kOrdinary | elfScript::kDashed, 0xFF102030, 12, line, 2);
    const POINT key{50, 50};
    // Gives the ruler a key point so that the empty list checked on the piece shows it was
    // dropped, not that there was none.
    ruler.AddKeyPoints(&key, 1);
    elfOutline rest;
    // The piece begins at x = 60, away from both ends of the ruler. A snap to 60 therefore proves
    // that the piece's own points are used and not those of the line it was cloned from.
    rest.points = {{60, 0}, {100, 0}};
    rest.kinds = {elfScript::kStart, elfScript::kLine};
    std::unique_ptr<elfScript> piece(ruler.CloneWithPath(rest));
    auto* linear = dynamic_cast<elfLinear*>(piece.get());
    ASSERT_NE(linear, nullptr) << "a piece of a ruler line still snaps";
    EXPECT_TRUE(linear->GetKeyPoints().empty());
    EXPECT_EQ(linear->GetWidth(), 12);
    EXPECT_EQ(linear->GetStyle(), elfScript::kOrdinary | elfScript::kDashed);
    POINT best{}, bestXY{};
    // The probe at (62,3) is 2 and 3 away from the piece's start, within each of these starting
    // distances.
    int d = 20, dx = 10, dy = 10;
    EXPECT_EQ(linear->Snap(62, 3, &best, &bestXY, &d, &dx, &dy), 7);
    EXPECT_EQ(best.x, 60);
}

TEST(PlayedScript, ShapesOfStrokesFilledInkAndDots)
{
    const POINT line[3] = {{0, 0}, {100, 0}, {100, 100}};
    elfScript dashed(elfScript::kOrdinary | elfScript::kDashed, 0xFF112233, line, 3);
    dashed.SetWidth(30);
    std::unique_ptr<esShapeBase> stroke(dashed.ToShape(0));
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(Pen(stroke.get())->m_crColor, 0xFF112233u);
    EXPECT_EQ(Pen(stroke.get())->m_nWidth, 30);
    // Only the low byte is compared, leaving the other style bits open.
    EXPECT_EQ(Pen(stroke.get())->m_dwStyle & 0xFF, 3u) << "dash kind 3";
    EXPECT_EQ(stroke->m_dwFlags & 0x6000, 0u);

    elfScript filled(elfScript::kOrdinary | elfScript::kFilled, 0xFF112233, line, 3);
    std::unique_ptr<esShapeBase> area(filled.ToShape(0));
    ASSERT_NE(area, nullptr);
    // Filled ink already is its own outline, so its shape carries a pen of width 0, while the
    // flags under 0x6000 tell it from a stroke.
    EXPECT_EQ(Pen(area.get())->m_nWidth, 0);
    EXPECT_EQ(area->m_dwFlags & 0x6000, 0x4000u);
    // The argument 1 adds 0x2000 to the 0x4000 that filled ink gets with 0.
    std::unique_ptr<esShapeBase> marked(filled.ToShape(1));
    EXPECT_EQ(marked->m_dwFlags & 0x6000, 0x6000u);
}

TEST(PlayedScript, AVisibleLayerGoesIntoThePagesTraceBoxOrdinaryInkFirst)
{
    elfTabula ink;
    const POINT a[2] = {{0, 0}, {100, 0}}, b[2] = {{0, 50}, {100, 50}}, c[2] = {{0, 90}, {100, 90}};
    ink.BeginStep(1);
    // Style 0, so not ordinary, and appended before the blue ordinary stroke. The expected order
    // below is the reverse, which shows that the ordinary ink is taken first whatever the order of
    // appending.
    ink.Append(new elfScript(0, 0xFFFFFF00, a, 2));
    ink.Append(new elfScript(elfScript::kOrdinary, 0xFF0000FF, b, 2));
    ink.EndStep(1);
    ink.BeginStep(2);
    ink.Append(new elfScript(elfScript::kOrdinary, 0xFF00FF00, c, 2));
    ink.EndStep(1);
    // Takes back the second step and its green stroke, which must then be absent from the trace
    // box.
    ink.Undo();
    ink.UpdateInkBoxes();
    esTextPage page;
    ink.SaveTraces(&page, 3);
    esShapeBox* box = page.GetTrace(3);
    ASSERT_NE(box, nullptr);
    std::vector<DWORD> colours;
    // Walks the children in sibling order, so the comparison checks the sequence as well as the
    // set of colours.
    for (esShapeBase* s = box->GetFirstChild(); s; s = s->GetNext())
        colours.push_back(Pen(s)->m_crColor);
    EXPECT_EQ(colours, (std::vector<DWORD>{0xFF0000FF, 0xFFFFFF00})) << "the undone stroke stays out";
    // The cast gives the null a page type. No expectation follows: the call merely has to return.
    ink.SaveTraces((esDocPage*)nullptr, 3);
}
