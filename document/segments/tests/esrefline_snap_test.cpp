// Guide lines as snap targets: a dragged rectangle pulled onto them, and the lines offered to the
// snap manager near a rectangle's edges and middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/segments/esrefline.h"

namespace
{
// The alignment targets the manager was offered, in the order they arrived.
class OfferedLines : public esSnapManager
{
public:
    struct Offer
    {
        int horizontal;
        long pos;
        long offset;
    };
    std::vector<Offer> Offers() const
    {
        std::vector<Offer> out;
        for (esSnapObj* o = m_pAlignLines; o; o = o->next)
        {
            auto* line = static_cast<esSnapRefLine*>(o);
            const bool horizontal = line->pts[0].Y == line->pts[1].Y;
            out.push_back({horizontal ? 1 : 0, (long)(horizontal ? line->pts[0].Y : line->pts[0].X), line->value});
        }
        // The manager keeps the newest first.
        std::reverse(out.begin(), out.end());
        return out;
    }
};
} // namespace

TEST(GuideLineSnap, ADraggedRectangleIsPulledOntoTheLinesNearItsEdges)
{
    esRefLine lines(nullptr);
    lines.SetLines(1, {103, 498});
    lines.SetLines(0, {195, 1000});
    const struct
    {
        RECT rect;
        int tol;
        int result;
        POINT delta;
    } cases[] = {
        // Top 3 off line 103, bottom 2 off line 498: the bottom, tested later, wins.
        {{200, 100, 400, 500}, 5, 3, {-5, -2}},
        // Only the top is near a line.
        {{300, 100, 400, 300}, 5, 2, {0, 3}},
        // Exactly tol away still snaps; one more does not.
        {{190, 600, 250, 700}, 5, 1, {5, 0}},
        {{189, 600, 250, 700}, 5, 0, {0, 0}},
        // The right edge onto the vertical line at 1000.
        {{500, 600, 998, 700}, 5, 1, {2, 0}},
    };
    for (const auto& c : cases)
    {
        POINT delta{0, 0};
        EXPECT_EQ(lines.HitTestSnap(&c.rect, delta, c.tol), c.result) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(delta.x, c.delta.x) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(delta.y, c.delta.y) << c.rect.left << "," << c.rect.top;
    }
    POINT delta{7, 7};
    EXPECT_EQ(lines.HitTestSnap(nullptr, delta, 5), 0);
    EXPECT_EQ(delta.x, 7);
}

TEST(GuideLineSnap, LinesNearTheEdgesAndTheMiddleAreOffered)
{
    esRefLine lines(nullptr);
    // Horizontal 110 is exactly tol from the top (offered); vertical 210 exactly tol from the left
    // (not offered); vertical 299 near the middle of a rectangle wider than tol.
    lines.SetLines(1, {110, 5000});
    lines.SetLines(0, {210, 299});
    OfferedLines snap;
    const RECT rect{200, 100, 400, 105};
    lines.LoadRefLines(&snap, &rect, 10);
    const auto offers = snap.Offers();
    ASSERT_EQ(offers.size(), 3u);
    // Against the top (110 - 100) and the bottom (110 - 105); the rectangle is too low for a middle.
    EXPECT_EQ(offers[0].horizontal, 1);
    EXPECT_EQ(offers[0].pos, 110);
    EXPECT_EQ(offers[0].offset, 10);
    EXPECT_EQ(offers[1].horizontal, 1);
    EXPECT_EQ(offers[1].offset, 5);
    EXPECT_EQ(offers[2].horizontal, 0);
    EXPECT_EQ(offers[2].pos, 299);
    EXPECT_EQ(offers[2].offset, -1);
}

TEST(GuideLineSnap, APointOffersEachLineOnceAndNoLinesOfferNothing)
{
    esRefLine lines(nullptr);
    OfferedLines snap;
    const RECT point{300, 300, 300, 300};
    lines.LoadRefLines(&snap, &point, 50);
    EXPECT_TRUE(snap.Offers().empty());
    lines.SetLines(1, {320});
    lines.SetLines(0, {290});
    lines.LoadRefLines(&snap, &point, 50);
    const auto offers = snap.Offers();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].offset, 20);
    EXPECT_EQ(offers[1].offset, -10);
}
