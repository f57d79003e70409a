#include <gtest/gtest.h>

#include "document/animation/tagent.h"
#include "document/animation/tkpr.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/tests/scene_page.h"
#include "graphics/render/egresource.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
// A content that answers a hit inside its rectangle with its code (the way clickable contents
// do), under the matrix the subjects hand down.
class ProbeContent : public elfContent
{
public:
    ProbeContent(RECT r, WORD code) : m_rect(r), m_code(code) {}
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD) override
    {
        const POINT p = tag.GetPoint(m);
        if (!zRect(m_rect).PtInRect(p)) return;
        if (m_code)
            tag.SetHit(this, m_code, 8, m);
        else
            tag.SetItem(this, 8);
        tag.SetRect(zRect(m_rect));
    }

private:
    RECT m_rect;
    WORD m_code;
};

// A text of a given length for the batch count.
class ProbeText : public elfBaseText
{
public:
    explicit ProbeText(int n) : elfBaseText(234), m_n(n) {}
    int GetCharCount() const override { return m_n; }

private:
    int m_n;
};

// A play page with one page subject in its foreground list.
struct PlayPage : scenetest::RootPage<1000, 1000>
{
    elfSubject* NewChild(elfSubject* parent, const RECT& r)
    {
        RECT copy = r;
        return page.NewSubj(nullptr, parent, &copy, 0);
    }
};
} // namespace

// The type keeps bits 3 to 7 only: the object, clip, hidden and copy marks and the display code
// go; the stand and core marks stay.
TEST(SubjectMarks, SetSubjectTypeClearsTheHighByteAndKeepsStandAndCore)
{
    elfSubject s;
    s.SetObjMark();
    s.MarkAsStandObj();
    s.MarkAsCoreObj();
    s.AddClip();
    s.MarkAsHiden();
    s.MarkProperty(0x3001);
    s.SetSubjectType(4);
    EXPECT_EQ(4, s.GetSubjectType());
    EXPECT_EQ(0, s.IsMarkedObj());
    EXPECT_EQ(0, s.IsClipped());
    EXPECT_EQ(1, s.IsVisible());
    EXPECT_EQ(0, s.IsCopyable());
    EXPECT_EQ(0, s.GetDbCode());
    EXPECT_EQ(1, s.IsStandObj());
    EXPECT_EQ(1, s.IsCoreObj());
    EXPECT_EQ(0x0034, s.GetFlags());

    elfSubject p;
    p.MarkProperty(0x3001);
    EXPECT_EQ(0x3000, p.GetDbCode());
    EXPECT_EQ(0x0800, p.IsCopyable());
    p.MarkProperty(0x2000);
    EXPECT_EQ(0x3000, p.GetDbCode()) << "the code bits are or-ed in";
    p.RemoveProps(0x0800);
    EXPECT_EQ(0, p.IsCopyable());

    EXPECT_EQ(0, p.IsTopObject(&s)) << "an empty child list has no top object";
}

// The stage's three hit modes over one tree, as a table: a tap (9) reaches clickable contents;
// a grab (2) turns a hit on a core subject's element into a hit on the subject; a press (4)
// does the same for a subject with a display code.
TEST(SubjectHitTest, HitModesNameTheRightSubject)
{
    PlayPage f;
    elfSubject* outer = f.NewChild(f.root, RECT{0, 0, 500, 500});
    elfSubject* inner = f.NewChild(outer, RECT{100, 100, 300, 300});
    auto* click = new ProbeContent(RECT{100, 100, 200, 200}, 5);
    inner->Add(&f.page, click, 1);
    auto* plain = new ProbeContent(RECT{200, 200, 300, 300}, 0);
    inner->Add(&f.page, plain, 1);

    struct Case
    {
        const char* what;
        POINT at;
        DWORD flags;
        int hidden, core, copyable;
        WORD dbcode;
        elfItem* item;
        elfSubject* subject;
        WORD code;
    };
    const Case cases[] = {
        {"tap on a clickable content", {150, 150}, 9, 0, 0, 0, 0, click, inner, 5},
        {"tap on a plain content", {250, 250}, 9, 0, 0, 0, 0, plain, nullptr, 0},
        {"grab of a core subject", {250, 250}, 2, 0, 1, 0, 0, inner, inner, 2},
        {"grab of a copyable core subject", {250, 250}, 2, 0, 1, 1, 0, inner, inner, 3},
        {"hidden core subject, grab", {250, 250}, 2, 1, 1, 0, 0, inner, inner, 2},
        {"hidden core subject, tap", {150, 150}, 9, 1, 1, 0, 0, nullptr, nullptr, 0},
        {"hidden plain subject, grab", {250, 250}, 2, 1, 0, 0, 0, nullptr, nullptr, 0},
        {"press on a display code", {250, 250}, 4, 0, 0, 0, 0x1000, inner, inner, 4},
        {"tap on a display code", {250, 250}, 9, 0, 0, 0, 0x1000, plain, nullptr, 0},
        {"nothing there", {700, 700}, 9, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        inner->RemoveProps(0xFFF0);
        if (c.hidden) inner->MarkAsHiden();
        if (c.core) inner->MarkAsCoreObj();
        if (c.copyable) inner->MarkProperty(1);
        if (c.dbcode) inner->MarkProperty(c.dbcode);
        ELFHITTAG tag(&f.page, c.at.x, c.at.y, 0);
        f.page.GetForegroundList()->HitTest(tag, D2DMatrix(), c.flags);
        EXPECT_EQ(c.item, tag.GetHitItem()) << c.what;
        EXPECT_EQ(c.subject, tag.GetHitSubject()) << c.what;
        EXPECT_EQ(c.code, tag.GetHitCode()) << c.what;
    }
}

// Items added with the child flag 0 are tested before the elements; contents marked to be
// passed over are.
TEST(SubjectHitTest, OverlayFirstAndPassedOverContents)
{
    PlayPage f;
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 500, 500});
    auto* under = new ProbeContent(RECT{0, 0, 100, 100}, 5);
    s->Add(&f.page, under, 1);
    auto* over = new ProbeContent(RECT{0, 0, 100, 100}, 5);
    s->Add(&f.page, over, 0);
    {
        ELFHITTAG tag(&f.page, 50, 50, 0);
        f.page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
        EXPECT_EQ(over, tag.GetHitItem());
    }
    auto* skipped = new ProbeContent(RECT{200, 200, 300, 300}, 5);
    skipped->AddContentFlags(elfContent::kNoHitTest);
    s->Add(&f.page, skipped, 1);
    ELFHITTAG tag(&f.page, 250, 250, 0);
    f.page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
    EXPECT_EQ(nullptr, tag.GetHitItem());
}

// A clickable hit publishes the hot rectangle when the record ends; a core-object hit (code 2)
// publishes none and clears the published page.
TEST(SubjectHitTest, OnlyClickableHitsPublishTheHotRectangle)
{
    PlayPage f;
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 500, 500});
    s->Add(&f.page, new ProbeContent(RECT{10, 10, 90, 90}, 5), 1);
    s->Add(&f.page, new ProbeContent(RECT{200, 200, 300, 300}, 0), 1);
    s->MarkAsCoreObj();
    ELFHITTAG::ClearHotPage(nullptr);
    ELFHITTAG::ClearHotChanged();
    {
        ELFHITTAG tag(&f.page, 50, 50, 1);
        f.page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
        ASSERT_EQ(5, tag.GetHitCode());
    }
    elfPPage* hot = nullptr;
    zRect rect;
    int changed = 0;
    ELFHITTAG::GetHotState(&hot, &rect, nullptr, &changed);
    EXPECT_EQ(&f.page, hot);
    EXPECT_EQ(1, changed);
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(90, rect.bottom);
    ELFHITTAG::ClearHotChanged();
    {
        ELFHITTAG tag(&f.page, 250, 250, 1);
        f.page.GetForegroundList()->HitTest(tag, D2DMatrix(), 2);
        ASSERT_EQ(2, tag.GetHitCode());
    }
    ELFHITTAG::GetHotState(&hot, nullptr, nullptr, &changed);
    EXPECT_EQ(nullptr, hot);
    EXPECT_EQ(1, changed);
    ELFHITTAG::ClearHotChanged();
}

// A marked child counts once, an unmarked one by its own contents, a text by its characters,
// anything else not at all: 1 + 5 + 0.
TEST(SubjectTree, BatchObjectCountAddsMarkedSubjectsAndCharacters)
{
    PlayPage f;
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 500, 500});
    elfSubject* marked = f.NewChild(s, RECT{0, 0, 10, 10});
    marked->SetObjMark();
    marked->Add(&f.page, new ProbeText(7), 1);
    elfSubject* plain = f.NewChild(s, RECT{0, 0, 10, 10});
    plain->Add(&f.page, new ProbeText(5), 1);
    s->Add(&f.page, new elfSimpleGeometry(2), 1);
    EXPECT_EQ(6, s->GetBatchObjectCount(&f.page));
}

// A clone shares the contents, clones the child subjects and is never a copy source.
TEST(SubjectTree, CloneSharesContentsAndClonesChildren)
{
    PlayPage f;
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 500, 500});
    auto* content = new elfSimpleGeometry(2);
    s->Add(&f.page, content, 1);
    elfSubject* child = f.NewChild(s, RECT{10, 10, 20, 20});
    s->MarkProperty(0x1001);
    elfSubject* clone = s->Clone(&f.page);
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(0xFFFF, clone->GetIndex());
    EXPECT_EQ(clone, f.page.GetItem(clone->GetIndex()));
    ASSERT_EQ(2, clone->GetChildIndexCount());
    EXPECT_EQ(content->GetIndex(), clone->GetChildIndex(0));
    elfSubject* copy = clone->GetChild(0);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(child, copy);
    EXPECT_EQ(clone, copy->GetParent());
    EXPECT_EQ(0, clone->IsCopyable());
    EXPECT_EQ(0x1000, clone->GetDbCode());
    ASSERT_NE(nullptr, clone->GetAgent());
    EXPECT_NE(s->GetAgent(), clone->GetAgent());
    EXPECT_EQ(1, s->IsTopObject(child));
    EXPECT_EQ(0, s->IsTopObject(clone));

    // The indices of a released clone serve the next subjects put in.
    const WORD index = clone->GetIndex(), copyIndex = copy->GetIndex();
    const int count = f.page.GetItemCount();
    clone->Release(&f.page);
    auto* next = new elfSubject();
    const WORD reused = f.page.InsertSubject(next);
    EXPECT_TRUE(reused == index || reused == copyIndex) << reused;
    EXPECT_EQ(next, f.page.GetItem(reused));
    EXPECT_EQ(count, f.page.GetItemCount());
}

// Display codes: the full view comes back for the stage; a quarter turn swaps width and height
// about the centre and turns matrix B.
TEST(SubjectDisplayCode, QuarterTurnAndFullView)
{
    PlayPage f;
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 100, 40});
    EXPECT_EQ(0, s->OnDbCode(&f.page));
    s->MarkProperty(0x5000);
    EXPECT_EQ(0x5000, s->OnDbCode(&f.page));
    EXPECT_EQ(100, s->GetRect().right) << "nothing changed";
    EXPECT_EQ(0, s->GetAgent()->Is(TAgent::kMatrixB));

    s->RemoveProps(0xF000);
    s->MarkProperty(0x3000);
    EXPECT_EQ(0, s->OnDbCode(&f.page));
    const zRect& a = s->GetRect();
    EXPECT_EQ(30, a.left);
    EXPECT_EQ(-30, a.top);
    EXPECT_EQ(70, a.right);
    EXPECT_EQ(70, a.bottom);
    ASSERT_NE(0, s->GetAgent()->Is(TAgent::kMatrixB));
    // The centre stays; a step right of it goes down (a clockwise turn on the screen).
    const D2DMatrix& b = s->GetAgent()->GetMatrixB();
    const D2D_POINT_2F c = b.TransformPoint(50, 20), r = b.TransformPoint(60, 20);
    EXPECT_NEAR(50, c.x, 1e-3);
    EXPECT_NEAR(20, c.y, 1e-3);
    EXPECT_NEAR(50, r.x, 1e-3);
    EXPECT_NEAR(30, r.y, 1e-3);

    // Mirrors toggle: twice is the identity again.
    elfSubject* m = f.NewChild(f.root, RECT{0, 0, 100, 40});
    m->MarkProperty(0x1000);
    m->OnDbCode(&f.page);
    EXPECT_NE(0, m->GetAgent()->Is(TAgent::kMatrixB));
    m->OnDbCode(&f.page);
    EXPECT_EQ(0, m->GetAgent()->Is(TAgent::kMatrixB));
}

// Closeness: 0 within the radius and for small objects, the normalising distance at least 4000,
// and no overflow for a page-sized object far away.
TEST(SubjectDisplayCode, ClosenessNormalisesByAtLeast4000)
{
    PlayPage f;
    elfSubject* small = f.NewChild(f.root, RECT{0, 0, 1000, 1000});
    EXPECT_EQ(0.0f, small->GetCloseness(zPoint(90000, 90000), 0)) << "sqrt(2) * 250 is under 400";
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 4000, 4000});
    EXPECT_EQ(0.0f, s->GetCloseness(zPoint(2000, 2000), 100)) << "at the centre";
    EXPECT_EQ(0.0f, s->GetCloseness(zPoint(2050, 2000), 100)) << "within the radius";
    // half 2000, c 1000, limit 1414 - 0: below 4000, so 4000 normalises.
    EXPECT_NEAR(0.25f, s->GetCloseness(zPoint(4000, 2000), 0), 1e-6);
    EXPECT_EQ(1.0f, s->GetCloseness(zPoint(2000, 7000), 0));
    elfSubject* huge = f.NewChild(f.root, RECT{0, 0, 2000000, 2000000});
    const float far = huge->GetCloseness(zPoint(1000000, 1000000 + 500000), 0);
    EXPECT_NEAR(std::pow(500000.0 / std::sqrt(2.0 * 500000.0 * 500000.0), 2), far, 1e-4);
}

// Attach inserts a subject that has an index at a valid place and links its agent.
TEST(SubjectTree, AttachRefusesBadPlacesAndItemsWithoutIndex)
{
    PlayPage f;
    TKpr keeper(&f.page);
    f.page.SetKpr(&keeper);
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 500, 500});
    elfSubject loose;
    EXPECT_EQ(0, s->Attach(&loose, 0)) << "no index";
    auto* child = new elfSubject(nullptr, nullptr);
    f.page.InsertSubject(child);
    EXPECT_EQ(0, s->Attach(child, -1));
    EXPECT_EQ(0, s->Attach(child, 5));
    f.page.GetForegroundList()->AttachAll(&keeper);
    ASSERT_EQ(1, s->Attach(child, 0));
    EXPECT_EQ(s, child->GetParent());
    EXPECT_EQ(1, child->ChildOf(s));
    EXPECT_EQ(1, child->ChildOf(f.root));
    EXPECT_EQ(1, s->IsChild(child));
    EXPECT_EQ(s->GetAgent(), child->GetAgent()->GetParent());
    child->Detach();
    EXPECT_EQ(nullptr, child->GetParent());
    EXPECT_EQ(nullptr, child->GetAgent()->GetParent());
    EXPECT_EQ(0, s->GetChildIndexCount());
}

namespace
{
// Counts its deletions.
class CountedPen : public eg_graphics::egPen
{
public:
    explicit CountedPen(int& deleted) : egPen(0xFF000000, 1.0f), m_deleted(deleted) {}
    ~CountedPen() override { ++m_deleted; }

private:
    int& m_deleted;
};
} // namespace

// A pass's bundle owns what the attributes store in it: a second pen frees the first, the end of
// the pass the second, an exception included.
TEST(SubjectSources, GdiplusBundleFreesEveryReplacedAndRemainingObject)
{
    int deleted = 0;
    {
        GDIP_SOURCES sources(nullptr);
        sources.SetPen(new CountedPen(deleted));
        sources.SetPen(new CountedPen(deleted));
        EXPECT_EQ(1, deleted);
    }
    EXPECT_EQ(2, deleted);
    try
    {
        GDIP_SOURCES sources(nullptr);
        sources.SetPen(new CountedPen(deleted));
        throw 1;
    }
    catch (int)
    {
    }
    EXPECT_EQ(3, deleted);
}

// The input thread publishes hot rectangles while the render thread reads them: every read sees
// a whole state (a page with the rectangle published with it).
TEST(ConcurrencySceneHotRect, PublishingAndReadingOnTwoThreads)
{
    PlayPage f;
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 500, 500});
    s->Add(&f.page, new ProbeContent(RECT{10, 10, 90, 90}, 5), 1);
    ELFHITTAG::ClearHotPage(&f.page);
    std::atomic<bool> done{false};
    std::thread input(
        [&]
        {
            for (int i = 0; i < 2000; i++)
            {
                ELFHITTAG tag(&f.page, (i & 1) ? 50 : 700, 50, 1);
                f.page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
            }
            done = true;
        });
    int torn = 0;
    while (!done)
    {
        elfPPage* hot = nullptr;
        zRect rect;
        ELFHITTAG::GetHotState(&hot, &rect, nullptr, nullptr);
        if (hot && rect.right != 90) torn++;
        ELFHITTAG::ClearHotChanged();
    }
    input.join();
    EXPECT_EQ(0, torn);
    ELFHITTAG::ClearHotPage(&f.page);
}

// A touch sets matrix A once and shows the subject; the region test maps back through it; the
// child list moves in front of the overlay list.
TEST(SubjectTree, TouchRegionAndTransfer)
{
    PlayPage f;
    elfSubject* s = f.NewChild(f.root, RECT{0, 0, 100, 100});
    s->MarkAsHiden();
    const Gdiplus::Matrix move(1, 0, 0, 1, 200, 0);
    EXPECT_EQ(1, s->OnTouch(move));
    EXPECT_EQ(1, s->IsVisible());
    EXPECT_NE(0, s->GetAgent()->Is(TAgent::kMatrixA));
    EXPECT_EQ(0, s->OnTouch(move)) << "the same matrix again";
    EXPECT_EQ(1, s->InRegion(D2DPointF(250, 50)));
    EXPECT_EQ(0, s->InRegion(D2DPointF(50, 50)));
    const zRect moved = s->GetObjRect(nullptr, 0);
    EXPECT_EQ(200, moved.left);
    EXPECT_EQ(300, moved.right);

    auto* a = new elfSimpleGeometry(2);
    auto* b = new elfSimpleGeometry(2);
    s->Add(&f.page, a, 1);
    s->Add(&f.page, b, 0);
    s->TransferItems();
    EXPECT_EQ(0, s->GetChildIndexCount());
    ASSERT_NE(nullptr, s->GetOverlayList());
    ASSERT_EQ(2u, s->GetOverlayList()->size());
    EXPECT_EQ(a->GetIndex(), (*s->GetOverlayList())[0]);
    EXPECT_EQ(b->GetIndex(), (*s->GetOverlayList())[1]);
}
