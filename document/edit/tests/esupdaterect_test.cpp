#include <gtest/gtest.h>
#include <gdiplus.h>
#include <vector>
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "document/layout/esupdaterect.h"
#include "document/tables/estable.h"

namespace
{
struct State
{
    bool hasRect;
    RECT rect;
    int first, last;
};

void ExpectState(const esUpdateRect& u, const State& s, const char* what)
{
    EXPECT_EQ(u.GetBounding() != nullptr, s.hasRect) << what;
    if (s.hasRect && u.GetBounding())
    {
        const RECT& r = *u.GetBounding();
        EXPECT_EQ(r.left, s.rect.left) << what;
        EXPECT_EQ(r.top, s.rect.top) << what;
        EXPECT_EQ(r.right, s.rect.right) << what;
        EXPECT_EQ(r.bottom, s.rect.bottom) << what;
    }
    EXPECT_EQ(u.GetStartGPage(), s.first) << what;
    EXPECT_EQ(u.GetEndGPage(), s.last) << what;
}

// A body table on the first page of a fresh document, whose master gives the side margins.
struct OnPage
{
    OnPage() : doc(nullptr)
    {
        page = doc.InitFirstPage(ES_KIND_WRITING);
        table.SetParent(page);
        table.SetPageCount(3);
        table.SetPageHeight(1000);
        const RECT& m = page->GetMstPage()->GetMargins();
        left = m.left;
        right = m.right;
    }
    ~OnPage() { table.SetParent(nullptr); }
    esDocument doc;
    esDocPage* page;
    esTopTable table;
    LONG left = 0, right = 0;
};
} // namespace

// One record through a sequence of additions on base page 5: only the base page collects a
// rectangle, other pages widen the range, a negative page or offset means the base page.
TEST(UpdateRect, OnlyTheBasePageCollectsARectangleOtherPagesWidenTheRange)
{
    esUpdateRect u(5, 99);
    struct Step
    {
        const char* what;
        int offset; // applied before the call when not 1000
        int page;
        RECT add;
        int result;
        State after;
    };
    const Step steps[] = {
        {"fresh", 1000, -2, {0, 0, 0, 0}, -1, {false, {}, 5, 5}},
        {"-1 is the base page whatever the offset", 10, -1, {10, 10, 20, 20}, 1, {true, {10, 10, 20, 20}, 5, 5}},
        {"an empty rectangle adds nothing", 1000, -1, {30, 30, 30, 40}, 1, {true, {10, 10, 20, 20}, 5, 5}},
        {"a later page widens the range only", 0, 7, {0, 0, 500, 500}, 0, {true, {10, 10, 20, 20}, 5, 7}},
        {"an earlier page too", 1000, 2, {0, 0, 500, 500}, 0, {true, {10, 10, 20, 20}, 2, 7}},
        {"a page inside the range changes nothing", 1000, 4, {0, 0, 500, 500}, 0, {true, {10, 10, 20, 20}, 2, 7}},
        {"the offset names the base page", 1000, 5, {15, 5, 40, 18}, 1, {true, {10, 5, 40, 20}, 2, 7}},
        {"a negative offset is the base page", -5, 0, {0, 0, 12, 12}, 1, {true, {0, 0, 40, 20}, 2, 7}},
    };
    for (const Step& s : steps)
    {
        if (s.offset != 1000) u.SetPageOffset(s.offset);
        if (s.result >= 0)
        {
            EXPECT_EQ(u.UnionRect(s.page, &s.add), s.result) << s.what;
        }
        ExpectState(u, s.after, s.what);
    }
    EXPECT_EQ(u.GetPageOffset(), 5);
    u.SetPageOffset(3);
    u.SetEmpty();
    ExpectState(u, {false, {}, 5, 5}, "emptied");
    EXPECT_EQ(u.GetPageOffset(), 3) << "the offset stays";
}

// A rectangle from the middle of the first section to the middle of the third is cut into
// three pieces, one per section; only the base page's piece joins the rectangle. The sides
// widen by the master's margins.
TEST(UpdateRect, TopTableRectanglesAreCutIntoPageSections)
{
    OnPage p;
    ASSERT_GT(p.left, 0) << "the master's margins show in the result";
    ASSERT_GT(p.right, 0);
    esUpdateRect u(11, 0);
    u.SetPageOffset(10);
    EXPECT_EQ(u.UnionTopRect(zRect(100, 500, 900, 2500), &p.table), 1);
    ExpectState(u, {true, {100 - p.left, 0, 900 + p.right, 1000}, 10, 12}, "three sections");

    // Base page 10 gets the lower half of section 0 only.
    esUpdateRect v(10, 0);
    v.SetPageOffset(10);
    v.UnionTopRect(zRect(100, 500, 900, 2500), &p.table);
    ExpectState(v, {true, {100 - p.left, 500, 900 + p.right, 1000}, 10, 12}, "base on section 0");

    // A one-page table, and one without a usable section height, take the rectangle whole.
    for (int height : {1000, 0, -5})
    {
        p.table.SetPageCount(height == 1000 ? 1 : 3);
        p.table.SetPageHeight(height);
        esUpdateRect w(10, 0);
        w.SetPageOffset(10);
        EXPECT_EQ(w.UnionTopRect(zRect(0, 1500, 10, 2500), &p.table), 1) << height;
        ExpectState(w, {true, {-p.left, 1500, 10 + p.right, 2500}, 10, 10}, "one page");
    }
}

TEST(UpdateRect, TopTablesOffAPageAddNothing)
{
    esTopTable loose;
    loose.SetPageCount(2);
    loose.SetPageHeight(1000);
    esUpdateRect u(0, 0);
    EXPECT_EQ(u.UnionTopRect(zRect(0, 0, 10, 10), &loose), 0);
    EXPECT_EQ(u.UnionTopRect(zRect(0, 0, 10, 10), nullptr), 0);
    EXPECT_EQ(u.GetBounding(), nullptr);
}

// Moving, growing and transforming act on the rectangle and do nothing without one.
TEST(UpdateRect, OffsetInflateAndTransformChangeOnlyAnExistingRectangle)
{
    Gdiplus::Matrix turn(0, 1, -1, 0, 0, 0); // a quarter turn: (x, y) -> (-y, x)
    esUpdateRect empty(0, 0);
    empty.Offset(5, 5);
    empty.InflateRectSize(5, 5);
    empty.TransformRect(&turn);
    EXPECT_EQ(empty.GetBounding(), nullptr);

    esUpdateRect u(0, 0);
    const RECT r = {10, 20, 30, 60};
    u.UnionRect(0, &r);
    u.Offset(5, -10);
    ExpectState(u, {true, {15, 10, 35, 50}, 0, 0}, "offset");
    u.InflateRectSize(5, 2);
    ExpectState(u, {true, {10, 8, 40, 52}, 0, 0}, "inflated");
    u.TransformRect(&turn);
    ExpectState(u, {true, {-52, 10, -8, 40}, 0, 0}, "turned");
}

// Each copy owns its rectangle: changing one leaves the other, and destroying both frees each
// once (the sanitizer build checks the frees).
TEST(UpdateRect, CopiesOwnTheirRectangles)
{
    auto* a = new esUpdateRect(2, 0);
    const RECT r = {0, 0, 10, 10};
    a->UnionRect(0, &r);
    auto* b = new esUpdateRect(*a);
    esUpdateRect c(7, 0);
    c = *a;
    esUpdateRect& alias = c;
    c = alias;
    ASSERT_NE(b->GetBounding(), a->GetBounding());
    ASSERT_NE(c.GetBounding(), a->GetBounding());
    b->Offset(100, 0);
    EXPECT_EQ(a->GetBounding()->left, 0);
    EXPECT_EQ(c.GetBasePage(), 2);
    EXPECT_EQ(c.GetBounding()->right, 10);
    esUpdateRect none(4, 0);
    c = none;
    EXPECT_EQ(c.GetBounding(), nullptr);
    EXPECT_EQ(c.GetBasePage(), 4);
    delete a;
    EXPECT_EQ(b->GetBounding()->left, 100);
    delete b;
}
