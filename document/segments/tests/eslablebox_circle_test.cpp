// The labels of radius and diameter marks: the placement word for the text inside, on or beside
// the leader and outside the circle, the leader points written for each, the text kept at least
// an arrow's room from the circle, and horizontal text outside the circle.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include "document/segments/tests/dimtest_fixture.h"

using namespace dimtest;

namespace
{
struct CircleFixture
{
    DimSheet ds;
    Symbol sym{0};
    esLableBox label;
    explicit CircleFixture(DWORD textFlags)
    {
        ds.style()->m_dwTextFlags = textFlags;
        sym.Attach(&ds.sheet());
        label.SetParent(&sym);
        FillLabel(&label, &ds.sheet(), ds.font300, 800, 300, 100);
    }
    int Width() const { return label.GetPoints()[3].x - label.GetPoints()[0].x; }
};

const DWORD kBeside = 0x280050;  // text above the leader, aligned with it
const DWORD kOnLeader = 0x280040; // text on the leader, aligned with it
const int kS = 1200 + 300 / 4;    // arrow length and a quarter of the font height
} // namespace

// Each case of the table gives its word; with the angle 0 and the centre at the origin the
// leader points are the x offsets along the leader.
TEST(LableBoxCircle, ThePlacementWordAndLeaderPointsOfEachCase)
{
    // x = at + wf * (the label's width).
    struct X
    {
        int at;
        int wf;
    };
    struct Case
    {
        const char* name;
        DWORD flags;
        int diameter;
        int r;
        int t;
        DWORD code;
        int count;
        X xs[6];
    };
    const Case cases[] = {
        {"radius outside, S < r", kBeside, 0, 5000, 8000, 0x200014, 4, {{0, 0}, {5000, 0}, {8000, 0}, {8000, 1}}},
        {"radius outside, S >= r", kBeside, 0, 1000, 1500, 0x200214, 4,
         {{0, 0}, {1000, 0}, {1000 + kS, 0}, {1000 + kS, 1}}},
        {"diameter outside, S <= r", kBeside, 1, 5000, 8000, 0x123324, 4,
         {{8000, 1}, {8000, 0}, {5000, 0}, {-5000, 0}}},
        {"diameter outside, S > r", kBeside, 1, 1000, 1500, 0x112435, 5,
         {{1000 + kS, 1}, {1000 + kS, 0}, {1000, 0}, {-1000, 0}, {-1000 - kS, 0}}},
        {"diameter inside on the leader", kOnLeader, 1, 5000, 4000, 0x8254016, 6,
         {{5000 + kS, 0}, {5000, 0}, {4000, 0}, {4000, -1}, {-5000, 0}, {-5000 - kS, 0}}},
        {"radius inside close beside", kBeside, 0, 5000, 4500, 0x243014, 4,
         {{5000 + kS, 0}, {5000, 0}, {4500, 0}, {0, 0}}},
        {"radius on the leader with room", kOnLeader, 0, 10000, 3000, 0x8100104, 4,
         {{10000, 0}, {3000, 0}, {3000, -1}, {0, 0}}},
        {"radius on the leader, text wider than T", kOnLeader, 0, 10000, 500, 0x100102, 2, {{10000, 0}, {500, 0}}},
        {"diameter beside, not inside", kBeside, 1, 10000, 3000, 0x102203, 3, {{10000, 0}, {3000, 0}, {-10000, 0}}},
    };
    for (const Case& c : cases)
    {
        CircleFixture f(c.flags);
        POINT pts[6] = {};
        const DWORD code = c.diameter ? f.label.SetMePoints_ForZJ(zPoint(0, 0), 0.0f, c.r, c.t, pts, nullptr)
                                      : f.label.SetMePoints_ForBJ(zPoint(0, 0), 0.0f, c.r, c.t, pts, nullptr);
        EXPECT_EQ(code, c.code) << c.name;
        ASSERT_EQ((int)(code & 0xF), c.count) << c.name;
        const int w = f.Width();
        for (int i = 0; i < c.count; i++)
        {
            EXPECT_EQ(pts[i].x, c.xs[i].at + c.xs[i].wf * w) << c.name << " point " << i;
            EXPECT_EQ(pts[i].y, 0) << c.name << " point " << i;
        }
    }
}

TEST(LableBoxCircle, NothingIsPlacedWithoutASheetOrAnOwner)
{
    esLableBox orphan;
    POINT pts[6] = {};
    EXPECT_EQ(orphan.SetMePoints_ForBJ(zPoint(0, 0), 0.0f, 5000, 8000, pts, nullptr), 0u);
    EXPECT_EQ(orphan.SetMePoints_ForZJ(zPoint(0, 0), 0.0f, 5000, 8000, pts, nullptr), 0u);
    EXPECT_EQ(pts[0].x, 0);
}

// The leader points turn with the angle about the centre; the text outside with the aligned
// setting stands beyond the leader's end.
TEST(LableBoxCircle, TheLeaderTurnsAboutTheCentre)
{
    CircleFixture f(kBeside);
    POINT pts[6] = {};
    const float up = 3.1415927f / 2;
    const DWORD code = f.label.SetMePoints_ForBJ(zPoint(1000, 2000), up, 5000, 8000, pts, nullptr);
    ASSERT_EQ(code & 0xF, 4u);
    EXPECT_EQ(pts[0].x, 1000);
    EXPECT_EQ(pts[0].y, 2000);
    EXPECT_NEAR(pts[1].x, 1000, 1);
    EXPECT_NEAR(pts[1].y, 7000, 1);
    EXPECT_NEAR(pts[2].y, 10000, 1);
    const POINT* frame = f.label.GetPoints();
    const int cy = (frame[0].y + frame[2].y) / 2;
    EXPECT_GT(cy, 10000) << "the text lies beyond the leader's end";
}

// Horizontal text outside the circle: the frame ends level whatever the angle, and the shoulder
// under it runs level from the foot, a quarter font height longer.
TEST(LableBoxCircle, HorizontalTextOutsideTheCircleStaysLevel)
{
    for (float a : {0.7f, 2.0f, 4.0f})
    {
        CircleFixture f(0x280010);
        POINT pts[6] = {};
        const DWORD code = f.label.SetMePoints_ForBJ(zPoint(0, 0), a, 5000, 8000, pts, nullptr);
        ASSERT_EQ(code, 0x200014u) << a;
        const POINT* frame = f.label.GetPoints();
        EXPECT_NEAR(frame[0].y, frame[3].y, 1) << a;
        EXPECT_NEAR(pts[3].y, pts[2].y, 1) << a;
        EXPECT_NEAR(std::abs(pts[3].x - pts[2].x), f.Width() + 75, 2) << a;
    }
}
