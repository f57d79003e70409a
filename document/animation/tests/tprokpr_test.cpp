// The animation-project keeper: selection flags from the actors' frame selections, and the
// editor command states read from them through the editing page.
#include <gtest/gtest.h>
#include <vector>
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/scene/elfscene.h"
#include "document/scene/elfxpage.h"

namespace
{
// An object with one film at frame 0 holding a 1-frame action keyed at 20, and a second film
// starting at 40.
struct Actor
{
    esRole role;
    RECT rect{10, 10, 60, 40};
    std::unique_ptr<elfActor> subject;
    Actor()
    {
        anFilm* film = new anFilm(0, 30);
        anAction* a = new anAction();
        a->ResetPos(20);
        a->ResetLength(1);
        a->m_dwAction = 0xFF000000;
        film->Add(a);
        role.AddFilm(film);
        role.AddFilm(new anFilm(40, 10));
        subject = std::make_unique<elfActor>(nullptr, &rect, &role);
        subject->InitAgent(&rect);
    }
    void Attach(TKpr& keeper) { subject->OnAttach(nullptr, &keeper, keeper.GetScene()); }
    eaActor* Get() const { return subject->GetAct()->GetActor(); }
};
} // namespace

TEST(ProjectKeeper, IdentityAnswersWithTheBaseName)
{
    TProKpr keeper(nullptr);
    EXPECT_TRUE(keeper.isOf(TProKpr::ID()));
    EXPECT_TRUE(keeper.isKindOf(TKpr::ID()));
    EXPECT_FALSE(keeper.isOf(TKpr::ID()));
    EXPECT_EQ(std::u16string(u"TKpr"), std::u16string(keeper.className()));
}

// Selections condense into flags; the commands read them: 2 a film is touched, 3 and 4 frames
// are selected, nothing else is enabled.
TEST(ProjectKeeper, SelectionFlagsAndCommandStates)
{
    TProKpr keeper(nullptr);
    Actor one, two;
    one.Attach(keeper);
    two.Attach(keeper);
    keeper.UpdateActors(0);
    ASSERT_NE(nullptr, one.Get());
    ASSERT_NE(nullptr, two.Get());

    keeper.UpdateSelState(0);
    EXPECT_EQ(0, keeper.CheckSelState(0xFFFF)) << "nothing selected";
    for (int which : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(0, keeper.UpdateCommands(which));

    struct Case
    {
        int first1, last1, first2, last2; // -1: no selection
        WORD flags;
    } cases[] = {
        // the action's key alone: one common frame, so the actor's rectangle is framed
        {20, 20, -1, -1, 0x0001 | 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0080 | 0x0100},
        {5, 10, -1, -1, 0x0001 | 0x0002 | 0x0004 | 0x0010},                    // film, no key
        {5, 10, 5, 10, 0x0001 | 0x0002 | 0x0004 | 0x0010},                     // the same range twice
        {5, 10, 5, 12, 0x0001 | 0x0002 | 0x0010},                              // ranges differ
        {25, 45, -1, -1, 0x0001 | 0x0002 | 0x0004 | 0x0010 | 0x0040},          // into the next film
        {-1, -1, 60, 70, 0x0001 | 0x0002 | 0x0004},                            // after every film
    };
    for (const Case& c : cases)
    {
        one.Get()->exClearFrameSel();
        two.Get()->exClearFrameSel();
        if (c.first1 >= 0) one.Get()->exSetFrameSel(c.first1, c.last1);
        if (c.first2 >= 0) two.Get()->exSetFrameSel(c.first2, c.last2);
        keeper.UpdateSelState(1);
        EXPECT_EQ(c.flags, keeper.CheckSelState(0xFFFF)) << c.first1 << "-" << c.last1 << " " << c.first2;
        EXPECT_EQ(c.flags & 0x10, keeper.UpdateCommands(2));
        EXPECT_EQ(1, keeper.UpdateCommands(3));
        EXPECT_EQ(1, keeper.UpdateCommands(4));
        EXPECT_EQ(0, keeper.UpdateCommands(5));
    }
}

// The editing page owns a project keeper and answers its command states.
TEST(ProjectKeeper, TheEditingPageAnswersThroughItsKeeper)
{
    elfXPage page(nullptr);
    ASSERT_NE(nullptr, page.GetProKpr());
    EXPECT_EQ(page.GetKpr(), page.GetProKpr());
    EXPECT_EQ(0, page.UpdateCommands(3));
}

// The selection frame's handles for a frame from (0, 0) to (1000, 600) with tolerance 16 (half
// of it, 8, is the reach of a handle; the rotate and shear ring reaches 2 x 16 further).
TEST(ProjectKeeper, TheFramesHandlesByWhereThePointLies)
{
    const POINT frame[5] = {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}};
    const struct
    {
        zPoint p;
        int allowMove;
        int handle;
    } cases[] = {
        {{507, 0}, 1, 4},     // 7 from the top middle: its handle
        {{508, 0}, 1, 13},    // 8 from it: inside, a move
        {{508, 0}, 0, -1},    // ... which is not asked for
        {{1007, 300}, 1, 5},  // the right middle, from outside
        {{500, 606}, 1, 6},   // the bottom middle
        {{-7, 293}, 1, 7},    // the left middle
        {{1000, 0}, 1, 1},    // the corners, top right
        {{1005, 605}, 0, 2},  // bottom right
        {{-5, 605}, 0, 3},    // bottom left
        {{-20, -20}, 1, 8},   // beyond both sides of a corner: rotate
        {{1030, 640}, 1, 8},  // ... within 2 t + h
        {{1041, 641}, 1, -1}, // ... not beyond
        {{-20, 300}, 1, 9},   // left of the frame by its middle: shear the left edge
        {{-20, 316}, 1, -1},  // ... t off the middle
        {{1020, 290}, 1, 10}, // the right edge
        {{500, -20}, 1, 11},  // above: the top edge
        {{510, 620}, 1, 12},  // below: the bottom edge
        {{530, -20}, 1, -1},  // above, off the middle
        {{300, 300}, 1, 13},  // well inside
    };
    for (const auto& c : cases)
        EXPECT_EQ(TProKpr::HitTestFrame(frame, c.p, 16, c.allowMove), c.handle) << c.p.x << "," << c.p.y;

    // On a small frame an edge's middle near a corner is the edge's: edges are tested first.
    const POINT small[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(TProKpr::HitTestFrame(small, zPoint(1, 0), 16, 1), 4);
}

// With nothing selected, or frames selected over several frames, the bounding frames nothing
// and no handle answers; one selected frame on a motion show frames the actor's rectangle
// and the action's rotation centre.
TEST(ProjectKeeper, OnlyAOneFrameMotionSelectionIsFramedWithHandles)
{
    TProKpr keeper(nullptr);
    EXPECT_EQ(keeper.IsCapableTransform(), 0);
    EXPECT_EQ(keeper.HittestTransfrom(zPoint(0, 0), 16, 1), -1);
    Actor one;
    one.Attach(keeper);
    keeper.UpdateActors(0);
    ASSERT_NE(nullptr, one.Get());

    one.Get()->exSetFrameSel(15, 25);
    keeper.UpdateSelState(1);
    ASSERT_TRUE(keeper.CheckSelState(TProKpr::kMotionShow));
    EXPECT_FALSE(keeper.GetBounding().HasGraphics()) << "several frames have no one place";
    EXPECT_EQ(keeper.IsCapableTransform(), 0);
    EXPECT_EQ(keeper.HittestTransfrom(zPoint(10, 10), 16, 1), -1);

    // The key frame alone, and the active frame: the action there is the pointed one.
    keeper.SelectFrameRange(one.Get(), 20, 20);
    ASSERT_TRUE(keeper.GetBounding().HasGraphics());
    EXPECT_EQ(keeper.GetBoundsRect(), zRect(10, 10, 60, 40));
    EXPECT_EQ(keeper.IsCapableTransform(), 1);
    EXPECT_EQ(keeper.HittestTransfrom(zPoint(10, 10), 16, 1), 0);
    EXPECT_EQ(keeper.HittestTransfrom(zPoint(35, 25), 16, 1), 13);
    // The absolute action turns about its stored core point.
    EXPECT_TRUE(keeper.GetBounding().HasPoints());
    EXPECT_EQ(keeper.GetRailPoint().x, 0);
    EXPECT_EQ(keeper.GetRailPoint().y, 0);

    // Cleared, nothing is framed again.
    EXPECT_EQ(keeper.ClearAllSelect(), 1);
    EXPECT_EQ(keeper.IsCapableTransform(), 0);
}

namespace
{
// A keeper whose selection is a motion show framed by one rectangle, as the bounding holds
// it once the actors load their graphics.
class FramedKeeper : public TProKpr
{
public:
    FramedKeeper() : TProKpr(nullptr) {}
    void Frame(const RECT& r)
    {
        m_bounding.Reset();
        m_bounding.AddRect(&r);
        m_bounding.Complete();
        m_wSelState = kFramesSelected | kSingleFrame | kMotionShow | kBoundsGraphics;
    }
};
} // namespace

// The shear handle right of the frame drags the right edge; the frame follows from where the
// drag began at every move, and the identity puts it back.
TEST(ProjectKeeper, AShearHandleDragsTheFrameFromWhereItBegan)
{
    FramedKeeper keeper;
    Actor one;
    one.Attach(keeper);
    keeper.UpdateActors(0);
    keeper.Frame(RECT{0, 0, 1000, 600});
    ASSERT_EQ(keeper.IsCapableTransform(), 1);
    const POINT press{1020, 300};
    ASSERT_EQ(keeper.HittestTransfrom(zPoint(press), 16, 1), 10);
    const std::vector<POINT> before(keeper.GetBounding().GetCorners(), keeper.GetBounding().GetCorners() + 5);
    for (int step : {1, 2})
    {
        const Gdiplus::Matrix* m = keeper.MakeMatrix(5, 1, press, POINT{press.x, press.y + 100 * step}, 0);
        ASSERT_NE(m, nullptr) << step;
        keeper.MutplyMatrix(m);
    }
    const POINT* after = keeper.GetBounding().GetCorners();
    EXPECT_EQ(after[0].x, before[0].x);
    EXPECT_EQ(after[0].y, before[0].y) << "the left edge stays";
    EXPECT_NEAR(after[1].y - before[1].y, 200, 2) << "the right edge went down by the whole drag, not twice";
    const Gdiplus::Matrix identity;
    keeper.MutplyMatrix(&identity);
    keeper.MutplyMatrix(nullptr);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(keeper.GetBounding().GetCorners()[i].x, before[(size_t)i].x) << i;
        EXPECT_EQ(keeper.GetBounding().GetCorners()[i].y, before[(size_t)i].y) << i;
    }
}
