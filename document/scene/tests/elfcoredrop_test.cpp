// What a release does to a touched object: a copy left behind the source's siblings, an object
// raised in its container, moved into the enclosing canvas with its centre on the release
// point, and a container emptied that way goes with its core object.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/player/esstage.h"
#include "document/scene/elfcorelist.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/tests/shown_page.h"
#include "document/scene/elfscene.h"

namespace
{
TOUCHPOINT DropFinger(float x, float y, int kind, DWORD time)
{
    TOUCHPOINT s{};
    s.id = 1;
    s.x = x;
    s.y = y;
    s.flags = kind | 0x1;
    s.time = time;
    return s;
}

// A canvas of 10000 by 10000 holding a box (not a canvas) at (1000, 1000)-(5000, 5000) with n
// cards of 200 by 200 side by side, all of one model object, each registered with options.
struct DropPage
{
    DropPage(int n, WORD options, bool copyable, bool boxIsCore = false)
    {
        const RECT whole{0, 0, 10000, 10000};
        canvas = new elfSubject(&canvasModel, &whole);
        page.AddItem(canvas);
        page.GetForegroundList()->AppendChild(canvas);
        const RECT inner{1000, 1000, 5000, 5000};
        box = new elfSubject(&boxModel, &inner);
        Put(canvas, box);
        if (boxIsCore) page.AddCoreObject(canvas, box, 0x0E);
        for (int i = 0; i < n; i++)
        {
            const RECT r{1000 + i * 400, 1000, 1200 + i * 400, 1200};
            auto* card = new elfSubject(&cardModel, &r);
            Put(box, card);
            if (copyable) card->MarkProperty(1);
            page.AddCoreObject(box, card, options);
            cards.push_back(card);
        }
    }
    elfCoreList& List() { return *page.GetCoreObjectList(); }
    // The child joins the page's table and the parent's list as a loaded page's subjects do,
    // with its agent under the parent's.
    void Put(elfSubject* parent, elfSubject* child)
    {
        parent->Add(&page, child, 1);
        parent->RemoveChildIndex(child->GetIndex());
        parent->Attach(child, parent->GetChildIndexCount());
    }
    // A one-finger drag of the card by (dx, dy) with its release: the list's answer.
    int Drag(elfSubject* card, float dx, float dy, POINT release)
    {
        elfCoreObject* object = List().BeginTouch(&page, card);
        if (!object) return -1;
        const POINT c = card->GetCenterPoint();
        object->DownEvent(DropFinger((float)c.x, (float)c.y, 0x200, 1000));
        object->CheckMovement();
        object->MoveEvent(DropFinger((float)c.x + dx, (float)c.y + dy, 0x100, 1200));
        object->CheckMovement();
        object->UpEvent(DropFinger((float)c.x + dx, (float)c.y + dy, 0x300, 1300));
        return List().Release(object, release);
    }
    // The subjects of a container in drawing order.
    static std::vector<elfSubject*> Children(const elfSubject* s)
    {
        std::vector<elfSubject*> out;
        for (int i = 0; i < s->GetChildCount(); i++) out.push_back(s->GetChild(i));
        return out;
    }

    esCanvas canvasModel;
    esObject boxModel;
    esObject cardModel;
    elfPPage page{nullptr, 0};
    elfSubject* canvas = nullptr;
    elfSubject* box = nullptr;
    std::vector<elfSubject*> cards;
};
} // namespace

TEST(CoreDrop, ACopyNeedsADragBeyond800EitherWay)
{
    struct Case
    {
        float dx, dy;
        bool copied;
    };
    const Case cases[] = {{800, 0, false}, {0, 800, false}, {-800, 800, false}, {801, 0, true}, {0, -900, true}};
    for (const Case& c : cases)
    {
        DropPage p(1, 0x0E, true);
        const int answer = p.Drag(p.cards[0], c.dx, c.dy, POINT{3000, 3000});
        EXPECT_EQ((answer & 2) != 0, c.copied) << c.dx << "," << c.dy;
        EXPECT_EQ(p.box->GetChildCount(), c.copied ? 2 : 1) << c.dx << "," << c.dy;
        EXPECT_EQ(p.List().GetCount(), c.copied ? 2 : 1) << c.dx << "," << c.dy;
    }
}

TEST(CoreDrop, TheCopyFollowsTheSourcesSiblingsAndTheSourceStaysDraggable)
{
    DropPage p(2, 0x0E, true);
    // A card of another model object after the two copyable ones.
    esObject other;
    const RECT r{3000, 3000, 3200, 3200};
    auto* stranger = new elfSubject(&other, &r);
    p.Put(p.box, stranger);
    elfCoreObject* driver = p.List().Find(p.cards[0]);
    ASSERT_EQ(p.Drag(p.cards[0], 1000, 0, POINT{0, 0}) & 2, 2);

    const std::vector<elfSubject*> children = DropPage::Children(p.box);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], p.cards[0]);
    EXPECT_EQ(children[1], p.cards[1]);
    elfSubject* copy = children[2];
    EXPECT_EQ(children[3], stranger) << "the copy goes after the run of the same object, not after the source";
    EXPECT_EQ(copy->GetOwner(), &p.cardModel);
    EXPECT_FALSE(copy->IsCopyable()) << "the copy itself is an ordinary object";
    EXPECT_EQ(copy->GetRectB(), p.cards[0]->GetRectB()) << "the source's rectangle";

    EXPECT_EQ(driver->GetTarget(), copy) << "the core object goes on with the copy";
    elfCoreObject* source = p.List().Find(p.cards[0]);
    ASSERT_NE(source, nullptr) << "the source got a core object of its own";
    EXPECT_NE(source, driver);
    EXPECT_EQ(source->GetOptions(), 0x0E);
    EXPECT_LT(p.List().IndexOf(source), p.List().IndexOf(driver));
    EXPECT_EQ(p.List().IndexOf(driver), p.List().GetCount() - 1) << "behind the other cores of the same object";
    EXPECT_NE(driver->GetStateFlags() & elfCoreObject::kReleaseHandled, 0u);
    EXPECT_EQ(driver->GetStateFlags() & elfCoreObject::kDropPending, 0u);

    // The copy moves on the next frames to where the finger left it; the source stays.
    const POINT before = p.cards[0]->GetCenterPoint();
    p.List().StepAll(nullptr);
    EXPECT_EQ(p.cards[0]->GetCenterPoint().x, before.x);
}

TEST(CoreDrop, RaisingPutsTheObjectLastAndOnlyWhenItIsNot)
{
    DropPage p(3, 0x2E, false);
    EXPECT_EQ(p.Drag(p.cards[0], 10, 0, POINT{0, 0}) & 2, 2);
    std::vector<elfSubject*> children = DropPage::Children(p.box);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[2], p.cards[0]);
    EXPECT_EQ(children[0], p.cards[1]);
    EXPECT_EQ(p.List().IndexOf(p.List().Find(p.cards[0])), 2) << "its core goes behind those of its container";

    EXPECT_EQ(p.Drag(p.cards[0], 10, 0, POINT{0, 0}) & 2, 0) << "already on top";
    EXPECT_EQ(DropPage::Children(p.box), children);
}

TEST(CoreDrop, IntoTheCanvasAtTheReleasePoint)
{
    struct Case
    {
        bool copyable;
        int cards;
        bool boxIsCore;
        bool boxRemains;
    };
    const Case cases[] = {
        {false, 2, true, true},   // one card left: the box stays
        {false, 1, true, false},  // the last card leaves: the box and its core object go
        {false, 1, false, false}, // an emptied box without a core object of its own
        {true, 1, true, true},    // a copy leaves, the source stays in the box
    };
    for (const Case& c : cases)
    {
        DropPage p(c.cards, 0x8E, c.copyable, c.boxIsCore);
        elfCoreObject* driver = p.List().Find(p.cards[0]);
        const int answer = p.Drag(p.cards[0], 5000, 2000, POINT{7000, 8000});
        ASSERT_EQ(answer & 2, 2) << c.copyable << c.cards << c.boxIsCore;
        elfSubject* moved = driver->GetTarget();
        EXPECT_EQ(moved->GetParent(), p.canvas);
        EXPECT_EQ(driver->GetContainer(), p.canvas);
        const POINT centre = moved->GetCenterPoint();
        EXPECT_NEAR(centre.x, 7000, 1) << c.copyable << c.cards << c.boxIsCore;
        EXPECT_NEAR(centre.y, 8000, 1) << c.copyable << c.cards << c.boxIsCore;
        const std::vector<elfSubject*> top = DropPage::Children(p.canvas);
        const bool boxThere = !top.empty() && top[0] == p.box;
        EXPECT_EQ(boxThere, c.boxRemains) << c.copyable << c.cards << c.boxIsCore;
        EXPECT_EQ(top.back(), moved) << "after the child on the way down";
        if (c.boxIsCore)
        {
            EXPECT_EQ(p.List().Find(p.box) != nullptr, c.boxRemains);
        }
        if (c.copyable)
        {
            EXPECT_EQ(p.cards[0]->GetParent(), p.box);
            EXPECT_NE(p.List().Find(p.cards[0]), nullptr);
        }
    }
}

TEST(CoreDrop, WithoutAnEnclosingCanvasNothingMoves)
{
    elfPPage page(nullptr, 0);
    esObject boxModel, cardModel;
    const RECT inner{0, 0, 5000, 5000};
    auto* box = new elfSubject(&boxModel, &inner);
    page.AddItem(box);
    const RECT r{0, 0, 200, 200};
    auto* card = new elfSubject(&cardModel, &r);
    box->Add(&page, card, 1);
    page.AddCoreObject(box, card, 0x8E);
    elfCoreList& list = *page.GetCoreObjectList();
    elfCoreObject* object = list.BeginTouch(&page, card);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(list.Release(object, POINT{100, 100}) & 2, 0);
    EXPECT_EQ(card->GetParent(), box);
    EXPECT_NE(object->GetStateFlags() & elfCoreObject::kReleaseHandled, 0u) << "the drop was tried once";
    EXPECT_EQ(object->Drop(0, 0, 0, &page, &list), 0) << "no drop pending any more";
}

TEST(CoreDrop, ReleaseNeedsAPageAndAListedObject)
{
    DropPage p(1, 0x0E, false);
    elfCoreObject stray(p.box, p.cards[0], 0x0E);
    EXPECT_EQ(p.List().Release(&stray, POINT{0, 0}), 0);
    elfCoreList alone;
    EXPECT_EQ(alone.Release(p.List().GetAt(0), POINT{0, 0}), 0);
    EXPECT_EQ(p.List().IndexOf(&stray), -1);
}

TEST(CoreList, InsertAndMoveKeepEveryObject)
{
    DropPage p(3, 0x0E, false);
    elfCoreObject* a = p.List().GetAt(0);
    elfCoreObject* b = p.List().GetAt(1);
    elfCoreObject* c = p.List().GetAt(2);
    p.List().MoveTo(0, 2);
    EXPECT_EQ(p.List().GetAt(0), b);
    EXPECT_EQ(p.List().GetAt(1), c);
    EXPECT_EQ(p.List().GetAt(2), a);
    p.List().MoveTo(5, 0);
    EXPECT_EQ(p.List().GetAt(2), a) << "a bad place changes nothing";
    auto* extra = new elfCoreObject(p.box, p.cards[0], 0);
    p.List().InsertAt(99, extra);
    EXPECT_EQ(p.List().GetAt(3), extra);
    EXPECT_EQ(p.List().GetCount(), 4);
}

namespace
{
// A canvas over an 800 x 600 page shown in a 1000 x 750 view, with one 100 x 100 object of the
// options on it, on a manual clock.
struct ShownCanvas
{
    explicit ShownCanvas(WORD options)
    {
        PlatformClockSetManual(70000);
        scenetest::ShowPage(stage, page, lamp);
        RECT r{0, 0, 800, 600};
        canvas = new elfSubject(&canvasModel, &r);
        page.AddItem(canvas);
        page.GetForegroundList()->AppendChild(canvas);
        const RECT own{100, 100, 200, 200};
        target = new elfSubject(&model, &own);
        canvas->Add(&page, target, 1);
        canvas->RemoveChildIndex(target->GetIndex());
        canvas->Attach(target, canvas->GetChildIndexCount());
        page.AddCoreObject(canvas, target, options);
    }
    ~ShownCanvas() { PlatformClockSetReal(); }
    elfCoreList& List() { return *page.GetCoreObjectList(); }
    // A slow drag by (dx, dy) and its release.
    void Drag(float dx, float dy)
    {
        elfCoreObject* object = List().BeginTouch(&page, target);
        ASSERT_NE(object, nullptr);
        auto at = [&](float x, float y, int kind) {
            TOUCHPOINT s{};
            s.id = 1;
            s.x = x;
            s.y = y;
            s.flags = kind | 0x1;
            s.time = GetTickCount();
            return s;
        };
        object->DownEvent(at(150, 150, 0x200));
        object->CheckMovement();
        for (int i = 1; i <= 4; i++)
        {
            PlatformClockAdvance(150);
            object->MoveEvent(at(150 + dx * i / 4, 150 + dy * i / 4, 0x100));
            object->CheckMovement();
            List().StepAll(&lamp);
        }
        PlatformClockAdvance(150);
        object->UpEvent(at(150 + dx, 150 + dy, 0x300));
        List().Release(object, POINT{(LONG)(150 + dx), (LONG)(150 + dy)});
    }
    // Frames of 20 ms until nothing moves (at most five seconds).
    void RunOut()
    {
        for (int i = 0; i < 250; i++)
        {
            PlatformClockAdvance(20);
            if (!List().StepAll(&lamp) && i > 2) break;
        }
    }
    esStage stage;
    elfPPage page{&stage, 0};
    elfLamp lamp{&stage};
    esCanvas canvasModel;
    esObject model;
    elfSubject* canvas = nullptr;
    elfSubject* target = nullptr;
};
} // namespace

TEST(CoreDrop, ARemovableObjectLeftOutsideThePageIsTakenAway)
{
    struct Case
    {
        WORD options;
        float dx;
        bool gone;
    };
    const Case cases[] = {
        {0x12, 3000, true},  // removable, put down far outside the page
        {0x12, 200, false},  // removable, put down on the page
        {0x02, 3000, false}, // not removable: it stays
    };
    for (const Case& c : cases)
    {
        ShownCanvas s(c.options);
        s.Drag(c.dx, 0);
        s.RunOut();
        EXPECT_EQ(s.List().GetCount(), c.gone ? 0 : 1) << std::hex << c.options << std::dec << " by " << c.dx;
        EXPECT_EQ(s.target->GetParent() == s.canvas, !c.gone) << std::hex << c.options << std::dec << " by " << c.dx;
    }
}

// An object put down off the page slides back the whole way onto it, within 1000 ms, to where
// its centre reflects into the page (not a fifth of the way, and not left outside because that
// slide would be short); one put down on the page stays where it was put.
TEST(CoreDrop, AnObjectPutDownOffThePageSlidesBackOntoIt)
{
    struct Case
    {
        float dx, dy;
        LONG x, y;  // where its centre comes to rest
    };
    const Case cases[] = {
        {1000, 0, 450, 150},  // past the right edge at 1150: back to 450
        {-400, 0, 250, 150},  // past the left edge at -250: back to 250
        {0, 700, 150, 350},   // past the foot at 850: back to 350
        {300, 200, 450, 350}, // on the page: stays
    };
    for (const Case& c : cases)
    {
        ShownCanvas s(0x02);
        s.Drag(c.dx, c.dy);
        const DWORD released = GetTickCount();
        s.RunOut();
        EXPECT_LE(GetTickCount() - released, 1100u) << c.dx << "," << c.dy << ": the slide takes longer than 1000 ms";
        const zPoint centre = s.target->GetCenterPoint();
        EXPECT_NEAR(centre.x, c.x, 2) << c.dx << "," << c.dy;
        EXPECT_NEAR(centre.y, c.y, 2) << c.dx << "," << c.dy;
        EXPECT_EQ(s.List().GetCount(), 1) << "a kept object keeps its core";
    }
}
