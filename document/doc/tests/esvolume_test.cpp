/*
 * Lays out small documents of text pages into an esVolume and checks the page numbers, ranges,
 * offsets and rectangles it answers. Laid builds the pages and fills its volume in the
 * constructor, so a test can query it at once; the first test takes a bare volume instead. A G
 * page counts pages of the document, while a V page is an index into the volume that may also
 * carry the RIGHT_HALF bit. The page list and the volume each hold an active page, and the tests
 * pin down which calls carry it from one to the other.
 */
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <utility>
#include <vector>
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "document/style/esstylesheet.h"
#include "document/testing/pages_fixture.h"

namespace
{
// A document of text pages with the given G-page counts, single or twin papers, laid out for a
// view in rows of perRow papers.
struct Laid : doctest::Pages
{
    Laid(std::vector<int> counts, bool twin, UINT perRow = 1) : Pages(std::move(counts))
    {
        // Twin papers are chosen before the layout is recalculated, and the volume is filled last
        // from the finished pages.
        if (twin) Twin();
        list()->RecalcLayoutPages();
        SIZE size{0, 0};
        list()->LayoutPages(&volume, &size, 1000, 2000, perRow);
    }
    esVolume volume;
};
} // namespace

TEST(Volume, ANeverLaidOutVolumeAnswersItsDefaults)
{
    esVolume volume;
    EXPECT_FALSE(volume.IsValid());
    EXPECT_TRUE(volume.IsInvalid());
    EXPECT_EQ(volume.GetActiveVPage(), 0);
    EXPECT_EQ(volume.VPageToGPage(0), -1);
    EXPECT_EQ(volume.GetPaperPage(0), nullptr);
    int a = 0, b = 5;
    // Even a range that starts at 0 is refused while the volume holds no page.
    EXPECT_FALSE(volume.CheckVPageRange(a, b));
    EXPECT_FALSE(volume.CheckGPageRange(a, b));
    EXPECT_EQ(volume.SetActiveVPage(0), 0);
    EXPECT_EQ(volume.GetPageOffset(0).cx, 0);
    EXPECT_EQ(volume.GetOffH(3), 0);
}

// Every G page goes to a V page and back; the right-half bit marks exactly the G pages that
// sit on the right of a twin paper.
TEST(Volume, GPagesAndVPagesConvertBothWaysOnSingleAndTwinPapers)
{
    for (bool twin : {false, true})
    {
        Laid d({3, 2}, twin);
        const int count = d.list()->GetGPageCount();
        ASSERT_EQ(count, 5);
        ASSERT_TRUE(d.volume.IsValid());
        int rightHalves = 0;
        for (int g = 0; g < count; g++)
        {
            // v goes on whole, bit included: on a twin paper the index alone would not tell its
            // two G pages apart.
            const int v = d.volume.GPageToVPage(g);
            EXPECT_EQ(d.volume.VPageToGPage(v), g) << "twin " << twin << " g " << g;
            const tag_EPPAPER* paper = d.volume.GetPaperPage(v);
            ASSERT_NE(paper, nullptr);
            EXPECT_EQ(d.volume.VPageToPPage(v), d.list()->GPageToPPage(g));
            const bool right = (v & esVolume::RIGHT_HALF) != 0;
            if (right)
            {
                rightHalves++;
                EXPECT_NE(paper->dwFlags & 2u, 0u) << "a right half is used";
            }
            EXPECT_EQ(d.volume.IsEditble(v), 1);
        }
        EXPECT_EQ(rightHalves > 0, twin);
        // A G page of a paper beyond the volume lands on its last position.
        esVolume one;
        SIZE size{0, 0};
        // This volume holds paper 0 alone, yet G page 4 is asked of it. The answer keeps index 0:
        // G page 0 on a single paper, G page 1 on the right half of a twin one.
        d.list()->LayoutPage(&one, 0, &size, 1000);
        ASSERT_EQ(one.GetCount(), 1);
        EXPECT_EQ(one.GPageToVPage(count - 1) & esVolume::INDEX_MASK, 0);
        EXPECT_EQ(one.VPageToGPage(one.GPageToVPage(count - 1)), twin ? 1 : 0) << "the last paper's last page";
        // A negative G page falls back to the active V page.
        EXPECT_EQ(d.volume.GPageToVPage(-1), d.volume.GetActiveVPage());
    }
}

TEST(Volume, RangesAreClampedIntoTheVolumeOrRefusedWhenTheyMissIt)
{
    Laid d({4}, false);
    struct Case
    {
        int a, b;
        int ok, a2, b2;
    } vcases[] = {{-3, 1, 1, 0, 1}, {2, 99, 1, 2, 3}, {5, 9, 0, 5, 9}, {3, 1, 0, 3, 1}, {-5, -1, 0, -5, -1}};
    // The valid pages are 0 to 3, so -3..1 becomes 0..1 and 2..99 becomes 2..3. Ranges wholly
    // outside, and the reversed 3..1, are refused with both ends left as they came.
    for (const Case& c : vcases)
    {
        int a = c.a, b = c.b;
        EXPECT_EQ(d.volume.CheckVPageRange(a, b), c.ok) << c.a << ".." << c.b;
        EXPECT_EQ(a, c.a2);
        EXPECT_EQ(b, c.b2);
    }
    int a = -2, b = 10;
    ASSERT_EQ(d.volume.CheckGPageRange(a, b), 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
    a = 7, b = 9;
    EXPECT_EQ(d.volume.CheckGPageRange(a, b), 0);
    EXPECT_EQ(d.volume.IsValidPage(3), 1);
    EXPECT_EQ(d.volume.IsValidPage(-7), 1) << "only the upper bound is tested";
}

TEST(Volume, TheVisibleRangeCoversWholeRows)
{
    // Six papers in rows of two give the rows 0-1, 2-3 and 4-5.
    Laid d({6}, false, 2);
    ASSERT_EQ(d.volume.GetCount(), 6);
    const RECT first = d.volume.GetPaperPage(0)->rcPaper;
    const LONG h = first.bottom - first.top;
    auto range = [&](LONG y, LONG height) {
        // Starting from -1 shows up an answer that was never written.
        int a = -1, b = -1;
        d.volume.GetVisualRange(Gdiplus::Rect(0, (INT)y, 100, (INT)height), a, b);
        return std::pair<int, int>(a, b);
    };
    // rcPaper is relative to the paper's position, so nOffY is added to get a y on the surface.
    const LONG top0 = first.top + d.volume.GetPosition(0)->nOffY;
    // The first row alone, the second row alone, and a viewport below the last paper.
    EXPECT_EQ(range(top0 + h / 4, h / 4), std::make_pair(0, 1));
    const LONG top1 = d.volume.GetPaperPage(2)->rcPaper.top + d.volume.GetPosition(2)->nOffY;
    EXPECT_EQ(range(top1 + h / 4, h / 4), std::make_pair(2, 3));
    EXPECT_EQ(range(top0 + 10 * h, h), std::make_pair(4, 5)) << "below the last paper: the last row";

    Laid one({1}, false);
    int a = -1, b = -1;
    // A viewport far above the first paper still answers a page, not an empty range.
    one.volume.GetVisualRange(Gdiplus::Rect(0, -100000, 10, 10), a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST(Volume, TheActivePageFollowsThePageListOnlyWhenItChanges)
{
    Laid d({3}, false);
    EXPECT_EQ(d.volume.GetActiveGPage(), 0);
    EXPECT_EQ(d.volume.SetActiveVPage(0), 0) << "already active";
    EXPECT_EQ(d.list()->GetActiveGPage(), 0);
    // The result is 1 because the page changed, and the page list has moved along with it.
    ASSERT_EQ(d.volume.SetActiveVPage(2), 1);
    EXPECT_EQ(d.list()->GetActiveGPage(), 2);
    EXPECT_EQ(d.volume.GetActiveVPage(), 2);
    EXPECT_EQ(d.volume.GetLocalPageIndex(), 2);

    // A change made in the page list reaches the volume through UpdateActiveVPage.
    d.list()->SetActiveGPage(1, 0);
    d.volume.UpdateActiveVPage();
    EXPECT_EQ(d.volume.GetActiveVPage(), 1);
    d.volume.SetActivePage(0);
    EXPECT_EQ(d.volume.GetActiveVPage(), 0);
    EXPECT_EQ(d.list()->GetActiveGPage(), 1) << "SetActivePage leaves the page list alone";
}

TEST(Volume, OffsetsAndRectanglesPlaceEachPageOnTheSurface)
{
    Laid d({2}, false, 2);
    const SIZE before = d.volume.GetPageOffset(1);
    d.volume.OffsetPages(-30, 40);
    const SIZE after = d.volume.GetPageOffset(1);
    EXPECT_EQ(after.cx, before.cx - 30);
    EXPECT_EQ(after.cy, before.cy + 40);
    const tag_EPPAPER* paper = d.volume.GetPaperPage(0);
    RECT own{}, onPaper{};
    // With 0 as the last argument the rectangle has the client size; with 1 it has the paper's
    // left and right edges.
    d.volume.GetPageRect(0, &own, 0);
    EXPECT_EQ(own.right, paper->szClient.cx);
    EXPECT_EQ(own.bottom, paper->szClient.cy);
    d.volume.GetPageRect(0, &onPaper, 1);
    EXPECT_EQ(onPaper.left, paper->rcPaper.left);
    EXPECT_EQ(onPaper.right, paper->rcPaper.right);

    // A right half lies the client width and the gap to the right of its left half.
    Laid twin({4}, true);
    for (int v = 0; v < twin.volume.GetCount(); v++)
    {
        const tag_EPPAPER* p = twin.volume.GetPaperPage(v);
        // Papers without both low bits set are skipped, as there is no pair of halves to compare.
        if ((p->dwFlags & 3u) != 3u) continue;
        const SIZE left = twin.volume.GetPageOffset(v), right = twin.volume.GetPageOffset(v | esVolume::RIGHT_HALF);
        // The gap sits in dwFlags above the low eight bits: flags of 0x1403 give a gap of 20, so
        // with a client width of 600 the halves lie 620 apart.
        EXPECT_EQ(right.cx - left.cx, (LONG)(p->dwFlags >> 8) + p->szClient.cx);
        EXPECT_EQ(right.cy, left.cy);
    }
}
