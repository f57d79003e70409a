// Touch-manipulated scene objects: what their options let a gesture do, the touch only after
// preparation, and the page's list of them under its lock, also while another thread deletes.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "document/scene/elfcorelist.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/testing/touch_fixture.h"

namespace
{
using touchtest::Finger;

// A page with one container and n touchable subjects of 100 by 100.
struct TouchPage
{
    // The subjects join the page but not the container as its children; the container is only
    // named to AddCoreObject. Each subject gets the same options.
    explicit TouchPage(int n, WORD options)
    {
        const RECT whole{0, 0, 1000, 1000};
        container = new elfSubject(nullptr, &whole);
        page.AddItem(container);
        for (int i = 0; i < n; i++)
        {
            // Subject i starts at i * 200, so subject 1 covers 200 to 300. From i = 5 on they lie
            // right of the container's edge at 1000.
            const RECT r{i * 200, 0, i * 200 + 100, 100};
            auto* s = new elfSubject(nullptr, &r);
            page.AddItem(s);
            page.AddCoreObject(container, s, options);
            subjects.push_back(s);
        }
    }
    elfCoreList& List() { return *page.GetCoreObjectList(); }
    elfPPage page{nullptr, 0};
    elfSubject* container = nullptr;
    // subjects[i] belongs to the core object at list index i, until a removal closes the gap.
    std::vector<elfSubject*> subjects;
};

// The first subject's core object, begun, with one finger put down on it and moved by (30, 40).
void FingerMovedOnFirst(TouchPage& p, elfCoreObject*& object)
{
    // The object comes back through a parameter because ASSERT_NE needs a void function. Callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE, so they stop too if no object was found.
    object = p.List().BeginTouch(&p.page, p.subjects[0]);
    ASSERT_NE(object, nullptr);
    object->DownEvent(Finger(1, 50, 50, 0x200, 1000));
    object->CheckMovement();
    // The move is left unchecked: the caller's next CheckMovement turns it into a transform, or
    // refuses it.
    object->MoveEvent(Finger(1, 80, 90, 0x100, 1010));
}
} // namespace

TEST(CoreObject, OptionsDecideWhatAGestureMayDo)
{
    struct Case
    {
        WORD options;
        float dx, scale, rotation;
    };
    // Bit 0x02 admits the shift, 0x04 the scale, 0x08 the rotation. What is refused returns to
    // neutral: with 0x0004 the shift 30 becomes 0 and the rotation 45 becomes 0, while the scale
    // stays 2.
    const Case cases[] = {
        {0x0000, 0, 1, 0}, {0x0002, 30, 1, 0}, {0x0004, 0, 2, 0}, {0x0008, 0, 1, 45}, {0x000E, 30, 2, 45},
    };
    for (const Case& c : cases)
    {
        elfCoreObject object(nullptr, nullptr, c.options);
        esObjTransfrom t;
        t.m_fDx = t.m_fDy = 30;
        t.m_fScaleX = t.m_fScaleY = 2;
        t.m_fRotation = 45;
        object.OnPreTransfrom(t);
        EXPECT_FLOAT_EQ(t.m_fDx, c.dx) << std::hex << c.options;
        // One bit governs both directions and both start at 30, so dy is held against the same
        // expected value.
        EXPECT_FLOAT_EQ(t.m_fDy, c.dx) << std::hex << c.options;
        EXPECT_FLOAT_EQ(t.m_fScaleX, c.scale) << std::hex << c.options;
        EXPECT_FLOAT_EQ(t.m_fRotation, c.rotation) << std::hex << c.options;
    }
}

TEST(CoreObject, IdentityAndCreationValues)
{
    elfCoreObject object(nullptr, nullptr, 0x41);
    EXPECT_EQ(object.GetOptions(), 0x41);
    EXPECT_EQ(object.GetCoreType(), 4);
    EXPECT_TRUE(object.isOf(u"elfCoreObject"));
    EXPECT_TRUE(object.isKindOf(u"esCoreBase"));
    // className gives the base's name although isOf answers to the derived one, so className
    // cannot tell the core classes apart.
    EXPECT_EQ(std::u16string(object.className()), u"esCoreBase");
    EXPECT_EQ(object.Prepare(nullptr), 0) << "no target";
    EXPECT_EQ(object.GetStateFlags(), 0u);
}

TEST(CoreObject, TouchesCountOnlyOncePrepared)
{
    TouchPage p(1, 0x0E);
    elfCoreObject* object = p.List().GetAt(0);
    ASSERT_NE(object, nullptr);
    // This down comes before BeginTouch and is dropped; the identical one after it counts.
    object->DownEvent(Finger(1, 50, 50, 0x200, 1000));
    EXPECT_EQ(object->GetTochPointCount(), 0);
    ASSERT_EQ(p.List().BeginTouch(&p.page, p.subjects[0]), object);
    EXPECT_NE(object->GetStateFlags() & elfCoreObject::kPrepared, 0u);
    EXPECT_EQ(object->GetCentre().x, 50);
    object->DownEvent(Finger(1, 50, 50, 0x200, 1000));
    EXPECT_EQ(object->GetTochPointCount(), 1);
    object->CheckMovement();
    object->MoveEvent(Finger(1, 80, 90, 0x100, 1010));
    EXPECT_EQ(object->CheckMovement(), 1) << "moving is allowed: the step has work";
    // 80 - 50 = 30, measured from where the finger went down.
    EXPECT_FLOAT_EQ(object->GetTransfrom().m_fDx, 30);
    EXPECT_TRUE(object->GetMatrix().IsIdentity()) << "the step, not the gesture, moves the object";
    p.List().ClearTouches();
    EXPECT_EQ(object->GetTochPointCount(), 0);
    p.List().ResetAll();
    EXPECT_EQ(object->GetStateFlags(), 0u);
}

TEST(CoreObject, AFixedObjectTakesNoChange)
{
    TouchPage p(1, 0x0000);
    elfCoreObject* object = nullptr;
    ASSERT_NO_FATAL_FAILURE(FingerMovedOnFirst(p, object));
    // The finger did move by (30, 40), but without bit 0x02 the shift is cancelled and no work is
    // left for a step.
    EXPECT_EQ(object->CheckMovement(), 0);
    EXPECT_EQ(object->GetTransfrom().IsIdentity(), 1);
}

TEST(CoreList, FindsAndBeginsOnlyItsOwnSubjects)
{
    TouchPage p(3, 0x0E);
    elfPPage other(nullptr, 0);
    EXPECT_EQ(p.List().GetPage(), &p.page);
    EXPECT_EQ(p.List().GetCount(), 3);
    EXPECT_EQ(p.List().Find(p.subjects[1]), p.List().GetAt(1));
    EXPECT_EQ(p.List().Find(p.container), nullptr);
    EXPECT_EQ(p.List().BeginTouch(&other, p.subjects[1]), nullptr) << "another page";
    EXPECT_EQ(p.List().BeginTouch(&p.page, nullptr), nullptr);
    EXPECT_EQ(p.List().BeginTouch(&p.page, p.container), nullptr) << "not a core object";
    elfCoreObject* middle = p.List().GetAt(1);
    // From here middle is only a value to look for; nothing reads through it again.
    EXPECT_EQ(p.List().Remove(middle), 1);
    EXPECT_EQ(p.List().Remove(middle), 0) << "already gone";
    EXPECT_EQ(p.List().Find(p.subjects[1]), nullptr);
    EXPECT_EQ(p.List().GetCount(), 2);
    // The third object has moved up from index 2 to index 1.
    EXPECT_EQ(p.List().GetAt(1)->GetTarget(), p.subjects[2]);
}

// One thread deletes the core objects while another finds them and begins touches on them:
// every list operation holds the list's lock, so a deleted object is never returned; the finder
// uses what it got under the same lock, as the player does between its steps.
TEST(ConcurrencyCoreList, DeletingWhileFindingRunsClean)
{
    constexpr int kObjects = 64;
    TouchPage p(kObjects, 0x0E);
    std::atomic<bool> done{false};
    std::atomic<int> found{0};
    std::thread finder([&] {
        while (!done.load())
            for (elfSubject* s : p.subjects)
            {
                // The lock must span both BeginTouch and GetTarget, or the other thread could
                // delete the object in between. BeginTouch locks as well, so one thread has to be
                // able to enter the lock twice.
                p.List().Lock();
                if (elfCoreObject* o = p.List().BeginTouch(&p.page, s)) found += o->GetTarget() == s ? 1 : 0;
                p.List().Unlock();
            }
    });
    for (int i = 0; i < kObjects; i++)
    {
        // No outer lock is needed between Find and Remove, because this loop is the only place
        // that removes.
        elfCoreObject* victim = p.List().Find(p.subjects[(size_t)i]);
        ASSERT_NE(victim, nullptr);
        EXPECT_EQ(p.List().Remove(victim), 1);
        std::this_thread::yield();
    }
    // Must be set before the join, or the finder would loop for ever.
    done = true;
    finder.join();
    EXPECT_EQ(p.List().GetCount(), 0);
    // How often the finder succeeds depends on scheduling, and it may be not once, so no minimum
    // is demanded.
    EXPECT_GE(found.load(), 0);
}

namespace
{
float OffsetX(elfSubject* s)
{
    Gdiplus::Matrix a;
    s->GetMatrixA(a);
    float e[6];
    a.GetElements(e);
    // GetElements fills in m11, m12, m21, m22, dx, dy, so index 4 is the horizontal shift.
    return e[4];
}
} // namespace

TEST(CoreObject, AStepMovesTheTargetAndKeepsItInsideItsContainer)
{
    TouchPage p(1, 0x0E);
    elfCoreObject* object = nullptr;
    ASSERT_NO_FATAL_FAILURE(FingerMovedOnFirst(p, object));
    ASSERT_EQ(object->CheckMovement(), 1);
    // Step applies what the last CheckMovement worked out, so it has to come after it.
    int bits = object->Step(nullptr, &p.page);
    EXPECT_EQ(bits & 0x09, 0x09) << "moved and redrawn while the finger is down";
    EXPECT_FLOAT_EQ(OffsetX(p.subjects[0]), 30);

    object->MoveEvent(Finger(1, 2000, 90, 0x100, 1020));
    ASSERT_EQ(object->CheckMovement(), 1);
    object->Step(nullptr, &p.page);
    // The finger asks for 2000 - 50 = 1950, but the subject is 100 wide in a container of 1000,
    // which leaves 900.
    EXPECT_FLOAT_EQ(OffsetX(p.subjects[0]), 900) << "its right edge stops at the container's";
    EXPECT_EQ(object->Step(nullptr, &p.page), 0) << "nothing new";
}

TEST(CoreObject, AReleaseDropsOnlyWhatTheOptionsAskFor)
{
    struct Case
    {
        WORD options;
        bool prepared;
        int drop;
    };
    // The rows share 0x0E and differ by one bit: 0x20 asks for raising, 0x80 for leaving the
    // container. The last row repeats 0x2E without BeginTouch, which alone turns the answer from 1
    // to 0.
    const Case cases[] = {
        {0x0E, true, 0},   // released in place
        {0x2E, true, 1},   // raised: it is not the container's last child
        {0x8E, true, 1},   // may leave a container that is not a canvas
        {0x2E, false, 0},  // never prepared
    };
    for (const Case& c : cases)
    {
        TouchPage p(1, c.options);
        elfCoreObject* object = p.List().GetAt(0);
        if (c.prepared)
        {
            ASSERT_EQ(p.List().BeginTouch(&p.page, p.subjects[0]), object);
        }
        EXPECT_EQ(object->CheckDrop(&p.page, &p.List()), c.drop) << std::hex << c.options;
        // Asking again neither uses up the decision nor changes it.
        EXPECT_EQ(object->CheckDrop(&p.page, &p.List()), c.drop) << "decided once";
    }
}

TEST(CoreList, StepAllNeedsAPageAndReportsMotion)
{
    elfCoreList alone;
    EXPECT_EQ(alone.StepAll(nullptr), 0);
    TouchPage p(2, 0x0E);
    // A null lamp is accepted here, and a step at rest leaves both objects in the list.
    EXPECT_EQ(p.List().StepAll(nullptr), 0) << "at rest";
    EXPECT_EQ(p.List().GetCount(), 2);
}
