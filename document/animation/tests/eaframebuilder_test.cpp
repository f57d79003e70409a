// Frame builders: effect ratios, loci, clips and opacity; motion paths placed, resampled and
// edited.
#include <gtest/gtest.h>

#include <limits>
#include <algorithm>
#include <cmath>
#include <set>
#include <thread>
#include <vector>
#include "document/animation/eaframebuilder.h"
#include "document/scene/elfframe.h"
#include "document/scene/elfgeometry.h"
#include "winrand.h"

namespace
{
// A concrete frame for the builders to write into. It has null parents and an empty ApplyShow, so
// a test calls a builder and then reads the clip path, matrix, opacity and flags back from the
// frame instead of looking at drawn pixels.
class TestFrame : public elfFrame
{
public:
    TestFrame() : elfFrame(nullptr, nullptr, nullptr) { ResetRecoder(); }
    void ApplyShow() override {}
};

// Reduces the frame's clip path to one bounding box per figure, in figure order, so tests can
// compare shapes as plain rectangles. The order matters: EffectClip compares box 3 of two frames
// to see that strips keep their sequence.
std::vector<RECT> Boxes(const elfFrame& f)
{
    std::vector<RECT> out;
    for (const elfPathGeometry::Figure& fig : f.GetClipPath().GetFigures())
    {
        // A figure without points has no first point to seed the box from, so it is left out of
        // the count as well.
        if (fig.points.empty()) continue;
        RECT r{fig.points[0].x, fig.points[0].y, fig.points[0].x, fig.points[0].y};
        for (const POINT& p : fig.points)
            r.left = std::min(r.left, p.x), r.top = std::min(r.top, p.y), r.right = std::max(r.right, p.x),
            r.bottom = std::max(r.bottom, p.y);
        out.push_back(r);
    }
    return out;
}

// TransformPoints overwrites its argument, so the mapping is done on a local point and the caller
// gets the result by value.
Gdiplus::PointF Map(const Gdiplus::Matrix& m, float x, float y)
{
    Gdiplus::PointF p(x, y);
    m.TransformPoints(&p, 1);
    return p;
}

// An effect builder with the given code (low half) and options (high half).
struct Effect
{
    explicit Effect(DWORD word) : b(nullptr) { b.GetEffectInfo() = word; b.SetPrevious(&prev); }
    // Declared before the builder, which is handed its address in the constructor, so it is
    // destroyed after the builder.
    tag_ACTIONINFO prev;
    eaEffectBuilder b;
};

// Returns the address of one rectangle per thread. The next call on the same thread overwrites it,
// so use the pointer within the call it is built for and never keep two of them.
const RECT* Rc(LONG l, LONG t, LONG r, LONG b)
{
    static thread_local RECT rect;
    rect = RECT{l, t, r, b};
    return &rect;
}

const RECT kStage{0, 0, 1000, 800};
// A 100 x 100 square centred on (150, 150). The scaling and spiral tests below rely on that centre
// for their expected numbers.
const RECT kObject{100, 100, 200, 200};
} // namespace

// The plain ratio is (position - first) / (last - first + 1), held to 0..1 and turned round for an
// entrance. Position 5 in frames 0..9 gives 5 / 10 = 0.5, and position 20 is held at the end
// value. With repeat 1, 7.5 gives 0.75, doubled to 1.5, of which 0.5 is left in the second run.
TEST(EffectRatio, TableOfWordsAndPositions)
{
    const DWORD repeat1 = 0x100000;
    struct Row
    {
        DWORD word;
        float position;
        int first, last;
        float ratio;
    } rows[] = {
        // An entrance runs from away (1) to in place (0) over last - first + 1 frames.
        {0x0000, 0, 0, 9, 1},       {0x0000, 5, 0, 9, 0.5f},   {0x0000, 10, 0, 9, 0},   {0x0000, 20, 0, 9, 0},
        // An exit and an emphasis run from 0 to 1.
        {0x0002, 0, 0, 9, 0},       {0x0002, 5, 0, 9, 0.5f},   {0x0001, 10, 0, 9, 1},
        // First = last: at once, in place for an entrance and away for an exit.
        {0x0000, 3, 4, 4, 0},       {0x0002, 3, 4, 4, 1},
        // Repeat 1, linear: e runs 0 -> 1 twice.
        {repeat1, 2.5f, 0, 9, 0.5f}, {repeat1, 5, 0, 9, 1},     {repeat1, 7.5f, 0, 9, 0.5f},
        {repeat1 | 2, 2.5f, 0, 9, 0.5f},
    };
    for (const Row& row : rows)
    {
        Effect e(row.word);
        EXPECT_NEAR(row.ratio, e.b.GetRatio(row.position, row.first, row.last, 0, 0), 1e-5)
            << std::hex << row.word << " at " << row.position;
    }
    // useAlt takes the end of the show's frames.
    Effect e(0);
    // With last = 3 the position 10 would be past the end and give 0. The flag makes the range
    // 0..19 instead, so the result is 1 - 10 / 20 = 0.5.
    EXPECT_NEAR(0.5f, e.b.GetRatio(10, 0, 3, 19, 1), 1e-5);
}

// Checks the four easing curves twice: against their formulas, and through GetRatio, so that both
// the curve and the bits that choose it are covered.
TEST(EffectRatio, EasingCurves)
{
    const double pi = 3.14159265358979323846;
    for (float u : {0.25f, 0.5f, 0.75f})
    {
        EXPECT_NEAR(u, eaEffectBuilder::Ease(0, u), 1e-6);
        EXPECT_NEAR(1 - std::cos(u * pi / 2), eaEffectBuilder::Ease(1, u), 1e-6);
        EXPECT_NEAR(std::sin(u * pi / 2), eaEffectBuilder::Ease(2, u), 1e-6);
        EXPECT_NEAR((1 - std::cos(u * pi)) / 2, eaEffectBuilder::Ease(3, u), 1e-6);
        // Through the ratio of an exit: easing bits 2-3 of the code.
        Effect e(0x0002 | (1 << 2));
        // Position u * 10 in frames 0..9 is the plain ratio u. An exit is not turned round, so the
        // result is the eased value itself.
        EXPECT_NEAR(1 - std::cos(u * pi / 2), e.b.GetRatio(u * 10, 0, 9, 0, 0), 1e-5);
    }
    // Fixed numbers that do not depend on the formulas above: 1 - cos(22.5 degrees), sin(45
    // degrees) and (1 - cos(135 degrees)) / 2.
    EXPECT_NEAR(0.0761205f, eaEffectBuilder::Ease(1, 0.25f), 1e-6);
    EXPECT_NEAR(0.7071068f, eaEffectBuilder::Ease(2, 0.5f), 1e-6);
    EXPECT_NEAR(0.8535534f, eaEffectBuilder::Ease(3, 0.75f), 1e-6);
}

// Visibility depends on the word, on where the frame lies relative to the tween, and on the show
// mode, which can overrule the first two. Word 0 before its tween is hidden with mode 0 or 0x100
// but visible with 0x200. Kind 0x0B is visible in its tween and hidden after the key, although its
// mode digit is 0, where an ordinary entrance stays.
TEST(EffectVisibility, ModesAndShowModes)
{
    struct Row
    {
        DWORD word;
        enmFrameType type;
        WORD showMode;
        int visible;
    } rows[] = {
        {0, eftInTween, 0x300, 1},      {2, eftAtKey, 0, 0},           {0, eftAtKey, 0, 1},
        {0, eftBeforeTween, 0, 0},      {1, eftBeforeTween, 0, 1},     {2, eftAfterKey, 0, 0},
        {0, eftAfterEnd, 0, 1},         {0, eftBeforeTween, 0x100, 0}, {0, eftBeforeTween, 0x200, 1},
        {0, eftAfterKey, 0x300, 1},     {0, eftAfterEnd, 0x300, 0},    {0, eftAfterKey, 0x400, 0},
        {0x0B00, eftAfterKey, 0, 0},    {0x0B00, eftInTween, 0, 1},    {3, eftAfterKey, 0, 1},
    };
    for (const Row& row : rows)
    {
        Effect e(row.word);
        EXPECT_EQ(row.visible, e.b.IsVisible(row.type, row.showMode))
            << std::hex << row.word << " type " << row.type << " mode " << row.showMode;
    }
}

// Kind 3, direction 1: the entrance starts with the object's right edge on the inflated
// stage's left edge and ends in place.
TEST(EffectLoci, FlyInFromTheLeftStartsOutsideTheStage)
{
    // Bit 16 switches the motion on, 0x03 in bits 8-15 is the kind and 1 in bits 4-7 the
    // direction. Without bit 16 the same word builds no loci, as KindsPerTable checks.
    Effect e(0x00010310);
    e.b.Initialize(nullptr, &kStage, &kObject, 10);
    // The stage starts at 0 and is widened by 800, which puts the left edge at -800.
    EXPECT_EQ(-800, e.b.GetStageRect().left);
    ASSERT_EQ(1, e.b.GetLoci().GetCount());
    Gdiplus::Matrix m;
    e.b.CalcMatrix(1, &kObject, m);
    // At ratio 1 the object's right edge, 200, must land on -800, so the shift is -1000. The
    // height stays at 100 because this direction moves sideways.
    EXPECT_NEAR(-800, Map(m, 200, 100).X, 1e-3);
    EXPECT_NEAR(100, Map(m, 200, 100).Y, 1e-3);
    // Position 10 in frames 0..9 gives ratio 0, the end of an entrance, where the object must
    // stand exactly in place.
    e.b.CalcMatrix(e.b.GetRatio(10, 0, 9, 0, 0), &kObject, m);
    EXPECT_TRUE(m.IsIdentity());
    // The stage is mapped into the object's space first.
    const Gdiplus::Matrix half(0.5f, 0, 0, 0.5f, 0, 0);
    // The stage's right edge 1000 becomes 500 and the margin of 800 is added afterwards, giving
    // 1300. The margin itself is not halved, so the left edge is still -800.
    e.b.Initialize(&half, &kStage, &kObject, 10);
    EXPECT_EQ(-800, e.b.GetStageRect().left);
    EXPECT_EQ(500 + 800, e.b.GetStageRect().right);
}

TEST(EffectLoci, KindsPerTable)
{
    struct Row
    {
        int kind, dir, count;
    } rows[] = {{10, 0, 1}, {18, 0, 1}, {33, 0, 2}, {34, 0, 2}, {36, 0, 3}, {38, 0, 2}, {43, 0, 3},
                {45, 0, 2}, {31, 0, 1}, {46, 0, 1}, {50, 0, 1}, {49, 0, 0}, {99, 0, 0}};
    for (const Row& row : rows)
    {
        // Builds the word from its parts: kind 10 with direction 0 becomes 0x10A00. Kinds are
        // written in decimal in the table, while the words elsewhere in these tests show them in
        // hexadecimal.
        Effect e(0x10000 | (DWORD)row.kind << 8 | (DWORD)row.dir << 4);
        e.b.Initialize(nullptr, &kStage, &kObject, 10);
        EXPECT_EQ(row.count, e.b.GetLoci().GetCount()) << row.kind;
        // Every kind's matrix at the start of the show is finite.
        Gdiplus::Matrix m;
        // Kinds 49 and 99 have no loci at all, yet CalcMatrix must still leave usable numbers in
        // the matrix for them.
        e.b.CalcMatrix(0.5f, &kObject, m);
        for (int i = 0; i < 6; i++) EXPECT_TRUE(std::isfinite(m.Elements()[i])) << row.kind;
    }
    // Without the motion option there are no loci.
    Effect off(0x0310);
    off.b.Initialize(nullptr, &kStage, &kObject, 10);
    EXPECT_EQ(0, off.b.GetLoci().GetCount());
}

// An emphasis leaves the object changed after it ends, and Initialize stores that lasting change
// in the info's matrix. Growing doubles about the centre (150, 150): 100 goes to 150 - 2 * 50 = 50
// and 200 to 250. Shrinking halves: 100 goes to 150 - 25 = 125.
TEST(EffectLoci, EmphasisGrowLeavesTwiceTheSize)
{
    Effect e(0x00017001);
    e.b.Initialize(nullptr, &kStage, &kObject, 10);
    const Gdiplus::Matrix& after = e.b.GetInfo()->matrix;
    EXPECT_NEAR(50, Map(after, 100, 100).X, 1e-3);
    EXPECT_NEAR(250, Map(after, 200, 200).Y, 1e-3);
    Effect shrink(0x00017101);
    shrink.b.Initialize(nullptr, &kStage, &kObject, 10);
    EXPECT_NEAR(125, Map(shrink.b.GetInfo()->matrix, 100, 100).X, 1e-3);
}

TEST(EffectLoci, SegmentsEndAndMotionsAreReentrant)
{
    esEffectLocus loci;
    // The move starts at x offset 10 and ends at 0 over the segment 0..0.5.
    loci.AddLocus(0, 0.5f)->SetMove(10, 0, 0, 0);
    // The start passed here is 0, but the new segment begins where the previous one ends, at 0.5,
    // so segments follow each other without overlap.
    esLocus* second = loci.AddLocus(0, 1.0f);
    EXPECT_FLOAT_EQ(0.5f, second->t0);
    Gdiplus::Matrix m;
    // A result of 0 means that no matrix was given. Here 1.5 lies beyond the end of the last
    // segment.
    EXPECT_EQ(0, loci.GetMatrix(1.5f, kObject, nullptr, m));
    EXPECT_EQ(0, loci.GetMatrix(0.75f, kObject, nullptr, m)) << "a segment without flags";
    ASSERT_EQ(1, loci.GetMatrix(0.25f, kObject, nullptr, m));
    // 0.25 is half way through the segment 0..0.5, so half of the offset 10 is left.
    EXPECT_NEAR(5, m.OffsetX(), 1e-5);
    // Bounce and drop give nothing at their start.
    esLocus bounce;
    bounce.t1 = 1;
    bounce.SetMotion(1, 0, 300);
    EXPECT_EQ(0, bounce.GetMatrix(0, POINT{0, 0}, m));
    // Two threads evaluating one motion kind get their own matrices.
    esLocus spiral;
    spiral.t1 = 1;
    spiral.SetMotion(2, 0, 400);
    // Each thread evaluates the same locus 2000 times at its own time, with its own matrix and
    // output list. A motion that kept its working matrix in shared storage could let one thread
    // see the other's offset.
    auto run = [&spiral](float t, std::vector<float>* out) {
        for (int i = 0; i < 2000; i++)
        {
            Gdiplus::Matrix own;
            spiral.GetMatrix(t, POINT{150, 150}, own);
            out->push_back(own.OffsetX());
        }
    };
    std::vector<float> a, b;
    std::thread ta(run, 0.2f, &a), tb(run, 0.8f, &b);
    ta.join(), tb.join();
    // A set of size 1 means that the 2000 offsets were identical, so nothing from the other thread
    // leaked in.
    EXPECT_EQ(1u, std::set<float>(a.begin(), a.end()).size());
    EXPECT_EQ(1u, std::set<float>(b.begin(), b.end()).size());
    // Shows that the two times really give different offsets. Otherwise a mix-up between the
    // threads could not be seen in the sets above.
    EXPECT_NE(a[0], b[0]);
}

TEST(EffectClip, RandomStripsRevealEachOnce)
{
    // Bit 17 switches the clip on and 0x0E is the kind for random strips.
    Effect e(0x00020E00);
    TestFrame all;
    // The last argument is the fraction revealed, so 1 asks for the complete set of strips.
    e.b.SetClipPath(&all, Rc(0, 0, 1000, 800), 1);
    // Inflated by 200: 1200 high, strips of 100: n = 13, each once.
    std::vector<RECT> boxes = Boxes(all);
    ASSERT_EQ(13u, boxes.size());
    std::set<LONG> tops;
    for (const RECT& r : boxes)
    {
        EXPECT_EQ(100, r.bottom - r.top);
        EXPECT_EQ(1400, r.right - r.left);
        tops.insert(r.top);
    }
    // Thirteen different tops mean that no strip was drawn twice, which a shuffled order with
    // repeats would do while leaving gaps elsewhere.
    EXPECT_EQ(13u, tops.size());
    TestFrame half;
    e.b.SetClipPath(&half, Rc(0, 0, 1000, 800), 0.5f);
    EXPECT_EQ(7u, Boxes(half).size()) << "13 x 0.5 rounded half away";
    // The order stays across frames.
    TestFrame again;
    e.b.SetClipPath(&again, Rc(0, 0, 1000, 800), 0.5f);
    // The same builder is used for both frames. If it shuffled anew for each frame, strips already
    // revealed would vanish and others would appear while the effect runs.
    EXPECT_EQ(Boxes(half)[3].top, Boxes(again)[3].top);
    TestFrame none;
    e.b.SetClipPath(&none, Rc(0, 0, 1000, 800), 0);
    EXPECT_TRUE(Boxes(none).empty());
}

TEST(EffectClip, WorkIsBounded)
{
    Effect strips(0x00020E00);
    TestFrame tall;
    // Strips of 100 would number about 500,000 for this height. The builder must use higher strips
    // and stay at no more than 2000, but still keep close to that limit.
    strips.b.SetClipPath(&tall, Rc(0, 0, 100, 50000000), 1);
    EXPECT_LE(Boxes(tall).size(), 2000u);
    EXPECT_GE(Boxes(tall).size(), 1900u);
    Effect cells(0x00021000);
    TestFrame big;
    cells.b.SetClipPath(&big, Rc(0, 0, 400000, 300000), 1);
    const std::vector<RECT> boxes = Boxes(big);
    ASSERT_FALSE(boxes.empty());
    // The cell size grows with the area so that about 8000 cells cover it. The inflated object is
    // 400400 x 300400; divided by 8000, the square root is about 3877.5, cut to 3877, plus 1 gives
    // 3878.
    const LONG p = (LONG)std::sqrt(400400.0 * 300400.0 / 8000) + 1;
    EXPECT_EQ(p, boxes[0].right - boxes[0].left);
    // Cells of 3878 need 104 columns and 78 rows, 8112 in all. The partly used last column and row
    // are why the count can pass 8000.
    EXPECT_LE(boxes.size(), 9000u);
    // Cells never get smaller than 100.
    TestFrame small;
    cells.b.SetClipPath(&small, Rc(0, 0, 600, 400), 1);
    EXPECT_EQ(100, Boxes(small)[0].right - Boxes(small)[0].left);
    // The inflated object is 1000 x 800, giving 11 columns by 9 rows, 99 cells. One extra column
    // and row are made even though 100 divides both sides exactly.
    EXPECT_EQ((size_t)(1000 / 100 + 1) * (800 / 100 + 1), Boxes(small).size());
    // An empty object builds no clip.
    for (DWORD kind : {0x0E00u, 0x1000u, 0x0100u, 0x0500u, 0x1100u})
    {
        Effect e(0x00020000 | kind);
        TestFrame f;
        // The object has no width. Inflating it by 200 would turn it into a real area, so the test
        // for emptiness has to look at the object itself.
        e.b.SetClipPath(&f, Rc(50, 50, 50, 90), 0.5f);
        EXPECT_EQ(0, f.GetFlags() & elfFrame::kClip) << std::hex << kind;
    }
}

// Each row gives the exact boxes for a fraction of the inflated 1000 x 800 area. A wipe from the
// bottom at 0.5 reveals 400 of 800, from 200 to 600. From the left at 0.25 it reveals 250, from
// -200 to 50. The split shows two bands of 200, together half the height. The cut shows everything
// at 0.3, and the ease is already 750 wide at 0.5, so it is not linear.
TEST(EffectClip, ShapesForAFraction)
{
    const RECT obj{0, 0, 600, 400};
    // Inflated: (-200, -200) - (800, 600), 1000 x 800.
    struct Row
    {
        DWORD code;
        float f;
        std::vector<RECT> boxes;
    } rows[] = {
        {0x0100, 0.5f, {{-200, 200, 800, 600}}},                         // wipe up from the bottom
        {0x0110, 0.25f, {{-200, -200, 50, 600}}},                        // from the left
        {0x0120, 0.25f, {{550, -200, 800, 600}}},                        // from the right
        {0x0130, 0.5f, {{-200, -200, 800, 200}}},                        // from the top
        {0x0410, 0.5f, {{50, 0, 550, 400}}},                             // box out
        {0x0800, 0.5f, {{-200, -200, 800, 0}, {-200, 400, 800, 600}}},  // split
        {0x0A00, 0.3f, {{-200, -200, 800, 600}}},                        // cut
        {0x1600, 0.5f, {{50, -200, 800, 600}}},                          // ease
    };
    for (const Row& row : rows)
    {
        Effect e(0x00020000 | row.code);
        TestFrame f;
        e.b.SetClipPath(&f, &obj, row.f);
        const std::vector<RECT> got = Boxes(f);
        // The counts must match before the loop indexes both lists side by side.
        ASSERT_EQ(row.boxes.size(), got.size()) << std::hex << row.code;
        for (size_t i = 0; i < got.size(); i++)
        {
            EXPECT_EQ(row.boxes[i].left, got[i].left) << std::hex << row.code;
            EXPECT_EQ(row.boxes[i].top, got[i].top) << std::hex << row.code;
            EXPECT_EQ(row.boxes[i].right, got[i].right) << std::hex << row.code;
            EXPECT_EQ(row.boxes[i].bottom, got[i].bottom) << std::hex << row.code;
        }
    }
}

// Ratio 0: no clip; 1: the clip at fraction 0; outside 0..1: neither clip nor opacity.
TEST(EffectFrame, ClipAndOpacityByRatio)
{
    // Joins three parts: bit 30 for the fade, bit 17 for the clip and kind 1, a wipe from the
    // bottom.
    const DWORD wipeFade = 0x40020100;
    struct Row
    {
        float ratio;
        int clip, opacity;
        DWORD value;
    } rows[] = {{0, 0, 0, 0}, {0.5f, 1, 1, 128}, {1, 1, 1, 0}, {-0.5f, 0, 0, 0}, {1.5f, 0, 0, 0}};
    for (const Row& row : rows)
    {
        Effect e(wipeFade);
        e.b.Initialize(nullptr, &kStage, &kObject, 10);
        TestFrame f;
        e.b.BuildFrame(&f, kObject, row.ratio);
        EXPECT_EQ(row.clip, (f.GetFlags() & elfFrame::kClip) ? 1 : 0) << row.ratio;
        EXPECT_EQ(row.opacity, (f.GetFlags() & elfFrame::kOpacity) ? 1 : 0) << row.ratio;
        // The opacity is compared just where the flag says that it was set. In the other rows the
        // frame's value has no meaning. At ratio 0.5 half of 255 is 127.5, expected as 128.
        if (row.opacity) { EXPECT_EQ(row.value, f.GetOpacity()) << row.ratio; }
    }
    // Random strips at ratio 1 (fraction 0) add nothing.
    Effect strips(0x00020E00);
    TestFrame f;
    strips.b.BuildFrame(&f, kObject, 1);
    EXPECT_EQ(0, f.GetFlags() & elfFrame::kClip);
}

// With motion and clip, the clip stays where the object stands and the motion happens inside.
TEST(EffectFrame, MotionInsideAStillClip)
{
    Effect e(0x00030100 | 0x0200);  // kind 3 with a clip of kind... the kind decides both
    // Sets the word before Initialize, which builds the loci from it: motion and clip together,
    // kind 3, direction 1. This replaces the word given to the constructor.
    e.b.GetEffectInfo() = 0x00030310;
    e.b.Initialize(nullptr, &kStage, &kObject, 10);
    TestFrame f;
    e.b.BuildFrame(&f, kObject, 0.5f);
    // The complete shift at ratio 1 is -1000, as in the fly-in test. At 0.5 it is -500, which
    // takes the right edge from 200 to -300.
    EXPECT_NEAR(-300, Map(f.GetMatrix(), 200, 100).X, 1e-2);
    // Above the last segment the loci give no matrix.
    TestFrame past;
    e.b.BuildFrame(&past, kObject, 1.5f);
    EXPECT_TRUE(past.GetMatrix().IsIdentity());
}

// Repeats the builder's two random draws to predict its choice. The first draw picks one of 49
// table entries, and the second picks a direction among those the entry allows. The order and
// number of draws are therefore part of the behaviour: an extra draw would change the effect
// chosen for a given seed.
TEST(EffectRandom, TableEntriesFromThePlatformSequence)
{
    for (unsigned seed : {1u, 7u, 12345u, 99u})
    {
        PlatformSrand(seed);
        const int first = PlatformRand(), second = PlatformRand();
        const WORD w = eaEffectBuilder::s_randomTable[first % 49];
        // The prediction has used up two numbers, so the sequence is started again for the builder
        // to draw the same ones.
        PlatformSrand(seed);
        // The mode is 2 and the direction bits are filled with 0xF, so the checks below show that
        // the mode survives while the old direction is replaced.
        Effect e(0x80000002 | 0x00F0);
        e.b.SetRandomEffect();
        EXPECT_EQ(w & 0xFF, e.b.GetKind()) << seed;
        EXPECT_EQ((DWORD)(w >> 12), (e.b.GetEffectInfo() >> 16) & 0xF) << seed;
        EXPECT_EQ(2, e.b.GetMode());
        // The entry holds the kind in bits 0-7, the number of directions in bits 8-11 and the
        // options in bits 12-15. Zero directions means direction 0, and the modulo must be skipped
        // to avoid dividing by zero.
        const int n = (w >> 8) & 0xF;
        EXPECT_EQ(n ? second % n : 0, e.b.GetDirection()) << seed;
        // The top bit of the word stays set, so the effect is still marked as random after one has
        // been chosen.
        EXPECT_TRUE(e.b.GetOptions() & 0x8000);
    }
    // 0x5012: kind 0x12 with options 5.
    const WORD* t = eaEffectBuilder::s_randomTable;
    const int at = (int)(std::find(t, t + 49, 0x5012) - t);
    // Also protects the search below: if the entry were not in the table, the index would be 49, a
    // remainder that modulo 49 never gives, and the loop would not end.
    ASSERT_EQ(19, at);
    unsigned seed = 1;
    // Looks for a seed whose first draw selects entry 19, so that this one entry can be tested on
    // its own.
    for (;; seed++)
    {
        PlatformSrand(seed);
        if (PlatformRand() % 49 == at) break;
    }
    PlatformSrand(seed);
    Effect e(0x80000000);
    e.b.SetRandomEffect();
    EXPECT_EQ(0x12, e.b.GetKind());
    EXPECT_EQ(5, e.b.GetOptions() & 0xF);
    // A permutation of 0..n-1.
    e.b.AllocateRandSeeds(500);
    const WORD* s = e.b.GetSeeds();
    ASSERT_EQ(500, s[0]);
    // The first element is the count and the order follows it. 500 different values with a largest
    // of 499 can be nothing but 0..499, each once.
    EXPECT_EQ(500u, std::set<WORD>(s + 1, s + 501).size());
    EXPECT_EQ(499, *std::max_element(s + 1, s + 501));
}

// ------------------------------------------------------------------ motion paths

namespace
{
// An action whose matrix moves the object by (dx, dy).
struct Path
{
    // Sets up an action from its word, an optional path and the move it makes. Without points the
    // builder gets a null pointer and a count of 0, the case of an action with no stored path.
    explicit Path(DWORD w, std::vector<POINT> pts = {}, float dx = 0, float dy = 0) : word(w)
    {
        b.Fill(&word, Gdiplus::Matrix(1, 0, 0, 1, dx, dy), pts.empty() ? nullptr : pts.data(), (int)pts.size());
        b.SetPrevious(&prev);
    }
    // The builder is given this field's address. HeadingsAndRatios changes the field after
    // Initialize and expects the next ratio to follow, so the word must live as long as the
    // builder.
    DWORD word;
    tag_ACTIONINFO prev;
    eaActionBuilder b;
};
} // namespace

// Where a curve would add nothing, the positions are just the start and the end. This holds for a
// path only 40 long, and for one of 900 whose control points lie on its ends, which makes it a
// straight line.
TEST(MotionPath, ShortAndStraightPathsJump)
{
    Path near(0xFF100000, {{0, 0}, {10, 20}, {30, 20}, {40, 0}}, 40, 0);
    near.b.Initialize(POINT{100, 100}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
    ASSERT_EQ(2, near.b.GetPositionCount());
    // The word asks for headings, but a path reduced to a jump has none, so callers must be ready
    // for null.
    EXPECT_EQ(nullptr, near.b.GetHeadings());
    EXPECT_EQ(100, near.b.GetPositions()[0].x);
    EXPECT_EQ(140, near.b.GetPositions()[1].x);
    Path straight(0xFF100000, {{0, 0}, {0, 0}, {900, 0}, {900, 0}}, 900, 0);
    straight.b.Initialize(POINT{100, 100}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
    EXPECT_EQ(2, straight.b.GetPositionCount());
    // Without a stored path: the old and new places of the start point.
    Path none(0xFF000000);
    const Gdiplus::Matrix move(1, 0, 0, 1, 300, 0);
    none.b.ResetMatrix(&move);
    none.b.Initialize(POINT{100, 100}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
    ASSERT_EQ(4, none.b.GetPlacedCount());
    EXPECT_EQ(400, none.b.GetPlacedPath()[3].x);
    ASSERT_EQ(2, none.b.GetPositionCount());
    // With two positions the place between them is interpolated: half way from 100 to 400 is 250.
    EXPECT_EQ(250, none.b.GetPos(0.5f).x);
}

// Ten frames give 12 positions, two more than the frames, and so 11 equal steps. The test finds
// each position on the curve and checks that the distances along it grow evenly, which equal steps
// of the Bezier parameter would not give.
TEST(MotionPath, CurveResampledAtEqualArcLengths)
{
    Path p(0xFF000000, {{0, 0}, {0, 600}, {800, 600}, {800, 0}}, 800, 0);
    p.b.Initialize(POINT{0, 0}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
    ASSERT_EQ(12, p.b.GetPositionCount());
    const POINT* pos = p.b.GetPositions();
    EXPECT_EQ(0, pos[0].x);
    EXPECT_EQ(800, pos[11].x);
    // Arc length along the curve at each position, by dense sampling.
    const POINT* bz = p.b.GetPlacedPath();
    auto at = [bz](double t) {
        const double s = 1 - t;
        return std::pair<double, double>(s * s * s * bz[0].x + 3 * s * s * t * bz[1].x + 3 * s * t * t * bz[2].x +
                                             t * t * t * bz[3].x,
                                         s * s * s * bz[0].y + 3 * s * s * t * bz[1].y + 3 * s * t * t * bz[2].y +
                                             t * t * t * bz[3].y);
    };
    std::vector<double> arc;
    for (int j = 0; j < 12; j++)
    {
        // Walks the curve in 20000 small chords, adds up their length and remembers the length at
        // the sample nearest to the position.
        double best = 1e18, bestLen = 0, len = 0;
        auto prev = at(0);
        for (int i = 0; i <= 20000; i++)
        {
            auto q = at(i / 20000.0);
            len += std::hypot(q.first - prev.first, q.second - prev.second);
            prev = q;
            const double d = std::hypot(q.first - pos[j].x, q.second - pos[j].y);
            if (d < best) best = d, bestLen = len;
        }
        EXPECT_LT(best, 1.5) << j;
        arc.push_back(bestLen);
    }
    // The last position is the curve's end, so its length is the total, and one step is an
    // eleventh of it.
    const double step = arc[11] / 11;
    for (int j = 1; j < 11; j++) EXPECT_NEAR(step * j, arc[j], 3.0) << j;
}

TEST(MotionPath, HeadingsAndRatios)
{
    Path p(0xFF100000, {{0, 0}, {0, 600}, {800, 600}, {800, 0}}, 800, 0);
    p.b.Initialize(POINT{0, 0}, Gdiplus::Matrix(), Gdiplus::Matrix(), 30);
    ASSERT_NE(nullptr, p.b.GetHeadings());
    const int n = p.b.GetPositionCount();
    EXPECT_EQ(32, n);
    EXPECT_EQ(0, p.b.GetHeadings()[0]);
    // The object must stand upright at both ends, so the first and last headings are 0 whatever
    // the direction of the curve there.
    EXPECT_EQ(0, p.b.GetHeadings()[n - 1]);
    for (int i = 0; i < n; i++) EXPECT_LE(std::fabs(p.b.GetHeadings()[i]), 180.0f);
    // The ratio: no reversal, easing from bits 17-18.
    EXPECT_FLOAT_EQ(0, p.b.GetRatio(0, 0, 9, 0, 0));
    EXPECT_FLOAT_EQ(0.5f, p.b.GetRatio(5, 0, 9, 0, 0));
    EXPECT_FLOAT_EQ(1, p.b.GetRatio(10, 0, 9, 0, 0));
    // A first frame after the last one is an empty range and gives 0 instead of a negative or
    // divided-by-zero ratio.
    EXPECT_FLOAT_EQ(0, p.b.GetRatio(5, 9, 0, 0, 0));
    // Easing 2 is added after Initialize. Position 5 in frames 0..19 is 0.25 before easing, and
    // sin(0.25 * 90 degrees) is about 0.383.
    p.word |= 2 << 17;
    EXPECT_NEAR(std::sin(0.25 * 3.14159265 / 2), p.b.GetRatio(5, 0, 19, 0, 0), 1e-5);
}

// 350 degrees to 10: direction 1 turns +20, direction 2 turns -340.
TEST(MotionPath, TurnDirections)
{
    const POINT core{500, 500};
    struct Row
    {
        DWORD dir;
        float half;
    } rows[] = {{0, 0}, {1, 0}, {2, 180}, {3, 180}};
    for (const Row& row : rows)
    {
        Path p(0xFF000000 | row.dir);
        Gdiplus::Matrix from;
        from.RotateAt(350, Gdiplus::PointF(500, 500));
        p.prev.matrix = from;
        Gdiplus::Matrix turn;
        turn.Rotate(20);
        p.b.ResetMatrix(&turn);
        p.b.Initialize(core, Gdiplus::Matrix(), from, 10);
        Gdiplus::Matrix m;
        p.b.AnalyseMatrix(0.5f, RECT{450, 450, 550, 550}, m);
        const Gdiplus::PointF q = Map(m, 600, 500);
        // The probe point lies 100 to the right of the centre, so its angle after mapping is the
        // object's rotation.
        const double a = std::atan2(q.Y - 500, q.X - 500) * 180 / 3.14159265358979;
        // The remainder compares angles round the circle, so 360 and 0, or -180 and 180, count as
        // equal.
        EXPECT_NEAR(0, std::remainder(a - row.half, 360.0), 0.05) << row.dir;
        // At a quarter, direction 1 is at 355 and direction 2 at 350 - 85.
        Gdiplus::Matrix quarter;
        p.b.AnalyseMatrix(0.25f, RECT{450, 450, 550, 550}, quarter);
        const Gdiplus::PointF k = Map(quarter, 600, 500);
        const double b = std::atan2(k.Y - 500, k.X - 500) * 180 / 3.14159265358979;
        const double want = row.dir >= 2 ? 350 - 85 : 355;
        EXPECT_NEAR(0, std::remainder(b - want, 360.0), 0.05) << row.dir;
    }
}

TEST(MotionPath, VisibilityAndOpacity)
{
    // The top byte is the final opacity, here 128. A path, unlike an entrance, is already visible
    // before its tween.
    Path shown(0x80000000);
    EXPECT_EQ(1, shown.b.IsVisible(eftAfterKey, 0));
    EXPECT_EQ(1, shown.b.IsVisible(eftBeforeTween, 0));
    EXPECT_EQ(0, shown.b.IsVisible(eftBeforeTween, 0x100));
    EXPECT_EQ(0, shown.b.IsVisible(eftAfterEnd, 0x300));
    // Bit 19 hides the object at its key while leaving it visible during the tween.
    Path hidden(0xFF080000);
    EXPECT_EQ(0, hidden.b.IsVisible(eftAtKey, 0));
    EXPECT_EQ(1, hidden.b.IsVisible(eftInTween, 0));
    Path clear(0x00000000);
    EXPECT_EQ(0, clear.b.IsVisible(eftAfterKey, 0));
    shown.b.Initialize(POINT{0, 0}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
    TestFrame f;
    shown.b.BuildFrame(&f, RECT{0, 0, 10, 10}, 0.5f);
    // From 255 to 128 at half way is -63.5, cut to -63, so the result is 192. The cast to DWORD
    // wraps the negative step, and the addition wraps it back.
    EXPECT_EQ(255u + (DWORD)(int)((128.0f - 255.0f) * 0.5f), f.GetOpacity());
}

// A ratio far outside the tween, as damaged data can give, takes the opacity to one end of its
// range and no further.
TEST(MotionPath, OpacityOfAFarRatioStaysInItsRange)
{
    // Ratio 2.5 would give 255 - 317.5, below zero, and is held at 0. The ratios of 1e20 are too
    // large for an int, so they must be limited before the conversion. A NaN takes the start value
    // 255.
    struct Row
    {
        float ratio;
        DWORD opacity;
    } rows[] = {{1e20f, 0}, {-1e20f, 255}, {std::numeric_limits<float>::quiet_NaN(), 255}, {2.5f, 0}};
    for (const Row& row : rows)
    {
        Path shown(0x80000000);
        shown.b.Initialize(POINT{0, 0}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
        TestFrame f;
        f.SetOpacity(255, 0);
        shown.b.BuildFrame(&f, RECT{0, 0, 10, 10}, row.ratio);
        EXPECT_EQ(row.opacity, f.GetOpacity()) << row.ratio;
    }
}

// Placed at (200, 200), the path runs to (800, 800). With tolerance 10, a control point 15 away
// from an end in both directions still snaps to it, while one 25 away does not. Flag 0x10 turns
// snapping off. Point 0 is the object's own place and does not move.
TEST(MotionPathEdit, DragSnapsUnlessFree)
{
    const int tol = 10;
    struct Row
    {
        int index;
        POINT to;
        UINT flags;
        POINT want;
    } rows[] = {
        {1, {215, 215}, 0, {200, 200}},      {1, {215, 215}, 0x10, {215, 215}},
        {1, {225, 210}, 0, {225, 210}},      {2, {795, 805}, 0, {800, 800}},
        {0, {5, 5}, 0, {200, 200}},
    };
    for (const Row& row : rows)
    {
        Path p(0xFF000000, {{0, 0}, {100, 300}, {700, 300}, {600, 600}}, 600, 600);
        p.b.Initialize(POINT{200, 200}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
        p.b.OnMovePathPoint(row.index, zPoint(row.to.x, row.to.y), row.flags, tol);
        POINT got;
        ASSERT_EQ(1, p.b.GetPathPoint(row.index == 0 ? 0 : row.index, got));
        EXPECT_EQ(row.want.x, got.x) << row.index << " " << row.flags;
        EXPECT_EQ(row.want.y, got.y) << row.index << " " << row.flags;
    }
    // An anchor drags its control points along.
    Path p(0xFF000000, {{0, 0}, {100, 0}, {200, 100}, {300, 300}, {400, 300}, {500, 300}, {600, 300}}, 600, 300);
    p.b.Initialize(POINT{0, 0}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
    // The anchor moves by (10, 20), and the control points on both sides move with it: 200 becomes
    // 210 in x, and 300 becomes 320 in y.
    p.b.OnMovePathPoint(3, zPoint(310, 320), 0, 5);
    POINT c;
    p.b.GetPathPoint(2, c);
    EXPECT_EQ(210, c.x);
    p.b.GetPathPoint(4, c);
    EXPECT_EQ(320, c.y);
    EXPECT_EQ(0, p.b.GetPathPoint(7, c));
}

TEST(MotionPathEdit, HitTestAnchorsThenControlsOfTheActive)
{
    Path p(0xFF000000, {{0, 0}, {100, 0}, {200, 100}, {300, 300}, {300, 300}, {500, 300}, {600, 300}}, 600, 300);
    p.b.Initialize(POINT{0, 0}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
    // The active point is static, shared by all builders and kept between tests, so a test that
    // depends on it has to set it first.
    eaActionBuilder::SetActivePoint(3);
    // The result says whether the active point changed. Choosing 3 again changes nothing, and 4 is
    // refused because anchors are the multiples of 3.
    EXPECT_EQ(0, eaActionBuilder::SetActivePoint(3));
    EXPECT_EQ(0, eaActionBuilder::SetActivePoint(4));
    POINT q{604, 297};
    EXPECT_EQ(6, p.b.HitTest(q, 5));
    // A hit also moves the caller's point onto the exact path point, from (604, 297) to (600,
    // 300).
    EXPECT_EQ(600, q.x);
    q = POINT{2, 1};
    EXPECT_EQ(0, p.b.HitTest(q, 5)) << "the first anchor when another is active";
    q = POINT{203, 98};
    EXPECT_EQ(2, p.b.HitTest(q, 5));
    // Control 4 lies on anchor 3: hit off the anchor along its segment, within 3 tol.
    q = POINT{312, 300};
    // The point is 12 from the anchor, outside the tolerance of 5, but within 15 in the direction
    // of anchor 6. This is how a control point hidden under its anchor can still be grabbed.
    EXPECT_EQ(4, p.b.HitTest(q, 5));
    q = POINT{900, 900};
    EXPECT_EQ(-1, p.b.HitTest(q, 5));
    ASSERT_EQ(1, eaActionBuilder::SetActivePoint(0));
    q = POINT{1, 1};
    EXPECT_EQ(-1, p.b.HitTest(q, 5)) << "the active first anchor is not offered";
    Path empty(0xFF000000);
    EXPECT_EQ(-1, empty.b.HitTest(q, 5));
}

// The path is scaled so that its ends fall on the two given points. Here 100 becomes 200, a factor
// of 2, and control points lying on an end must stay on it.
TEST(MotionPathEdit, ScalePathFitsBetweenTwoPoints)
{
    POINT pts[4] = {{0, 0}, {0, 0}, {100, 0}, {100, 0}};
    eaActionBuilder::ScalePath(pts, 4, zPoint(10, 10), zPoint(210, 10));
    EXPECT_EQ(10, pts[0].x);
    EXPECT_EQ(10, pts[1].x);
    EXPECT_EQ(210, pts[2].x);
    EXPECT_EQ(210, pts[3].x);
    POINT curve[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    eaActionBuilder::ScalePath(curve, 4, zPoint(0, 0), zPoint(200, 0));
    EXPECT_EQ(0, curve[0].x);
    EXPECT_EQ(200, curve[3].x);
    EXPECT_GT(curve[2].x, 100);
}

// Long tweens and paths stay bounded.
TEST(MotionPath, ResamplingIsBounded)
{
    std::vector<POINT> pts;
    for (int i = 0; i < 3 * 6000 + 1; i++) pts.push_back(POINT{i * 10, (i % 2) * 50});
    Path p(0xFF100000, pts);
    // The frame count is the largest int, so adding the usual two positions would overflow. The
    // count has to be limited before it is used for an allocation.
    p.b.Initialize(POINT{0, 0}, Gdiplus::Matrix(), Gdiplus::Matrix(), 0x7FFFFFFF);
    EXPECT_LE(p.b.GetPositionCount(), eaActionBuilder::kMaxChords);
    EXPECT_GE(p.b.GetPositionCount(), 2);
}
