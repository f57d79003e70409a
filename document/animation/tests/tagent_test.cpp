// Presentation agents: the tree, the layers and their composition, the stored layers, the
// editor's hit tests, and a loaded page's agent tree with its bounds drawn.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/eaact.h"
#include "document/animation/esanimation.h"
#include "document/animation/tagent.h"
#include "document/animation/tkpr.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "document/segments/esseggrouprect.h"
#include "document/animation/tests/anim_surface.h"
#include "testsupport/testsupport.h"

namespace agenttest
{
typedef std::vector<BYTE> Bytes;

// Gives the exact stored form of an agent, so tests can compare it byte by byte and cut it short.
Bytes Store(TAgent& agent)
{
    zMemory mem;
    zArchive ar(&mem, 0, 1);
    agent.Serialize(ar);
    return Bytes(mem.GetData(), mem.GetData() + mem.GetLength());
}

void Load(TAgent& agent, const Bytes& bytes)
{
    zMemory mem;
    if (!bytes.empty()) mem.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&mem, 1);
    agent.Serialize(ar);
}

// Builds expected records by hand, independently of zArchive. Each call appends and returns the
// writer, so a record reads as one chain in stored order.
struct Writer
{
    Bytes b;
    Writer& w16(WORD v)
    {
        // Low byte first: 0x0102 is written as 02 01. w32 sends its low word first, which keeps
        // the same order for four bytes.
        b.push_back((BYTE)v);
        b.push_back((BYTE)(v >> 8));
        return *this;
    }
    Writer& w32(DWORD v) { return w16((WORD)v).w16((WORD)(v >> 16)); }
    Writer& rect(LONG l, LONG t, LONG r, LONG bo)
    {
        return w32((DWORD)l).w32((DWORD)t).w32((DWORD)r).w32((DWORD)bo);
    }
    Writer& f(float v)
    {
        DWORD d;
        // Copies the float's bits unchanged; a cast would convert 2.0 to the integer 2.
        memcpy(&d, &v, 4);
        return w32(d);
    }
    Writer& matrix(float a, float b, float c, float d, float e, float g)
    {
        return f(a).f(b).f(c).f(d).f(e).f(g);
    }
};

// Rounds to the nearest whole unit, so small float errors in a composed matrix do not upset exact
// comparisons.
POINT Map(const Gdiplus::Matrix& m, float x, float y)
{
    Gdiplus::PointF p(x, y);
    m.TransformPoints(&p, 1);
    return POINT{(LONG)std::lround(p.X), (LONG)std::lround(p.Y)};
}

D2DMatrix Translation(float x, float y)
{
    return D2DMatrix(1, 0, 0, 1, x, y);
}
} // namespace agenttest

using namespace agenttest;

static_assert(!std::is_copy_constructible_v<TAgent>, "agents are not copyable");
static_assert(!std::is_copy_assignable_v<TAgent>, "agents are not copyable");

TEST(AgentIdentity, EveryKindNamesItselfAndItsBase)
{
    const RECT r{0, 0, 10, 10};
    elfSubject subject(nullptr, &r);
    TAgtSub sub(&subject, &r);
    TAgtCvs cvs(&subject, &r);
    TAgtPack pack(&subject, &r);
    TAgtDiv div(&subject, &r);
    TAgtTxt txt(&subject, &r);
    TKpr kpr;
    struct Row
    {
        TAgent* agent;
        const WCHAR* own;
        const WCHAR* base;
    };
    // Note that className gives the name of the base, not of the class itself; isOf tests the own
    // kind and isKindOf also accepts the ancestors. TAgtDiv derives from TAgtCvs and not directly
    // from TAgtSub.
    for (const Row& row : {Row{&sub, u"TAgtSub", u"TAgent"}, Row{&cvs, u"TAgtCvs", u"TAgtSub"},
                           Row{&pack, u"TAgtPack", u"TAgtSub"}, Row{&div, u"TAgtDiv", u"TAgtCvs"},
                           Row{&txt, u"TAgtTxt", u"TAgtSub"}, Row{&kpr, u"TKpr", u"TAgent"}})
    {
        EXPECT_TRUE(row.agent->isOf(row.own));
        EXPECT_EQ(std::u16string(row.agent->className()), std::u16string(row.base));
        EXPECT_TRUE(row.agent->isKindOf(u"TAgent"));
    }
    // Acts by kind: a plain subject gets none, a package and a divided copy always get theirs.
    sub.MakeActObject();
    EXPECT_EQ(sub.GetAct(), nullptr);
    pack.MakeActObject();
    ASSERT_NE(pack.GetAct(), nullptr);
    EXPECT_TRUE(pack.GetAct()->IsPackage());
    div.MakeActObject();
    ASSERT_NE(div.GetScript(), nullptr);
    EXPECT_EQ(div.GetScript()->GetAgent(), &div);
    // With an actor as subject MakeActObject does create an act, and its kind follows the agent: a
    // canvas agent gets an eaActCvs.
    elfActor actor(nullptr, &r, nullptr);
    TAgtCvs acting(&actor, &r);
    acting.MakeActObject();
    ASSERT_NE(acting.GetAct(), nullptr);
    EXPECT_TRUE(acting.GetAct()->isOf(eaActCvs::ID()));
    TKpr keeper;
    keeper.MakeActObject();
    EXPECT_EQ(keeper.GetAct(), nullptr) << "a keeper has no subject";
    // A text agent keeps its first edges, and so do its copies.
    const RECT t{5, 0, 95, 20};
    TAgtTxt text(&subject, &t);
    // Widening the rectangle to 0..200 must not touch the first edges 5 and 95. The copy below has
    // to carry both the kept edges and the new rectangle.
    text.SetRectA(zRect(0, 0, 200, 20), nullptr);
    std::unique_ptr<TAgent> copy(text.Clone(&subject));
    EXPECT_EQ(static_cast<TAgtTxt*>(copy.get())->GetInitLeft(), 5);
    EXPECT_EQ(static_cast<TAgtTxt*>(copy.get())->GetInitRight(), 95);
    EXPECT_EQ(copy->GetRectA().right, 200);
}

TEST(AgentTree, LinksFollowAddRemoveDetachAndDeletion)
{
    TKpr root;
    // On the heap because it is deleted half-way through. The other agents live on the stack,
    // which works because a parent links its children without owning them.
    auto* a = new TAgtSub(nullptr, nullptr);
    TAgtSub b(nullptr, nullptr), c(nullptr, nullptr);
    root.Add(a);
    root.Add(&b);
    b.Add(&c);
    EXPECT_EQ(root.GetFirstChild(), a);
    EXPECT_EQ(a->next(), &b);
    EXPECT_TRUE(c.IsChildOf(&root));
    EXPECT_FALSE(root.IsChildOf(&c));
    // The mark set on c travels up through b to the root, so the top of the tree shows a change
    // anywhere below it.
    c.SetModifiedFlags();
    EXPECT_TRUE(root.Is(TAgent::kModified));
    // A deleted agent leaves its parent, and its children lose it.
    TAgtSub d(nullptr, nullptr);
    a->Add(&d);
    delete a;
    EXPECT_EQ(root.GetFirstChild(), &b);
    EXPECT_EQ(d.GetParent(), nullptr);
    // Detaching cuts both ways: b leaves its parent, and its own child c is released as well.
    b.OnDetach();
    EXPECT_EQ(root.GetFirstChild(), nullptr);
    EXPECT_EQ(c.GetParent(), nullptr);
    EXPECT_EQ(b.GetFirstChild(), nullptr);
    root.Add(&b);
    b.Add(&c);
    // Releases the whole subtree, not just the direct children: c hangs under b and loses its
    // parent too.
    root.ReleaseAllAgents();
    EXPECT_EQ(root.GetFirstChild(), nullptr);
    EXPECT_EQ(b.GetParent(), nullptr);
    EXPECT_EQ(c.GetParent(), nullptr);
}

TEST(AgentLayers, InitializeSetsTheFlagsByTheMatricesAndCopiesTheRectangle)
{
    // Stored with the inner flag but an identity inner matrix and its own rectangle.
    const Bytes stored =
        Writer().rect(0, 0, 100, 50).w16(TAgent::kMatrixB).matrix(1, 0, 0, 1, 0, 0).rect(10, 10, 20, 20).b;
    TKpr root;
    TAgtSub agent(nullptr, nullptr);
    // Loading takes the record as it stands, with its flag and its own inner rectangle; only
    // Initialize brings flags and matrices into line.
    Load(agent, stored);
    EXPECT_EQ(agent.GetRectB().right, 20);
    agent.SetMatrixA(Gdiplus::Matrix(1, 0, 0, 1, 5, 0));
    EXPECT_FALSE(agent.Is(TAgent::kMatrixA)) << "SetMatrixA leaves the flags";
    TAgtDiv div(nullptr, nullptr);
    TAgtSub after(nullptr, nullptr);
    root.Add(&agent);
    root.Add(&div);
    root.Add(&after);
    // Starts at a value other than 0 so that the reset by the divided copy can be seen.
    WORD counter = 7;
    root.Initialize(counter);
    // An identity inner matrix means there is no inner layer, so the flag goes and the inner
    // rectangle becomes a copy of the outer one. The outer matrix is a real shift, so its flag is
    // set.
    EXPECT_FALSE(agent.Is(TAgent::kMatrixB));
    EXPECT_TRUE(agent.Is(TAgent::kMatrixA));
    EXPECT_EQ(agent.GetRectB(), agent.GetRectA());
    EXPECT_EQ(counter, 0) << "a divided copy starts the numbering again";
}

TEST(AgentLayers, SetRectAWithAMatrixLeavesTheOuterFlag)
{
    TAgtSub agent(nullptr, nullptr);
    const Gdiplus::Matrix m(2, 0, 0, 2, 0, 0);
    // Stores the matrix and copies the rectangle to the inner one, but does not mark the outer
    // layer as present.
    agent.SetRectA(zRect(1, 2, 3, 4), &m);
    EXPECT_FALSE(agent.Is(TAgent::kMatrixA));
    EXPECT_EQ(agent.GetRectB(), zRect(1, 2, 3, 4));
    Gdiplus::Matrix out;
    agent.GetMatrixA(out);
    EXPECT_TRUE(out.Equals(&m));
    // Not applied while absent; applied once a touch matrix makes it present.
    Gdiplus::Matrix total;
    // The flag decides, not the matrix: the stored scale of 2 adds nothing while kMatrixA is
    // clear.
    agent.GetTotalMatrix(&total, 7, nullptr);
    EXPECT_TRUE(total.IsIdentity());
    agent.SetTouchMatrix(m);
    EXPECT_TRUE(agent.Is(TAgent::kMatrixA));
    agent.SetRectA(zRect(0, 0, 1, 1), nullptr);
    EXPECT_TRUE(agent.Is(TAgent::kMatrixA));
    // Multiplying back to the identity clears the flag.
    const D2DMatrix half(0.5f, 0, 0, 0.5f, 0, 0);
    // Scaling by 0.5 undoes the scale of 2. The result is the identity, so the layer counts as
    // absent again.
    agent.MultiplyToMatrixA(&half, 1);
    EXPECT_FALSE(agent.Is(TAgent::kMatrixA));
}

TEST(AgentComposition, TheTotalMatrixWalksUpAndCanSkipThisAgentsLayers)
{
    TKpr root;
    TAgtSub parent(nullptr, nullptr), child(nullptr, nullptr);
    root.Add(&parent);
    parent.Add(&child);
    parent.SetTouchMatrix(Translation(100, 0));
    const D2DMatrix twice(2, 0, 0, 2, 0, 0);
    parent.MultiplyToMatrixB(&twice, 0);
    child.SetTouchMatrix(Translation(10, 0));
    Gdiplus::Matrix m;
    // The layers apply from the inside out: (1, 1) moves to (11, 1) by the child's shift, doubles
    // to (22, 2) by the parent's inner layer, then moves to (122, 2) by its outer one.
    EXPECT_EQ(child.GetTotalMatrix(&m, 7, nullptr), 1);
    POINT p = Map(m, 1, 1);
    EXPECT_EQ(p.x, 122);
    EXPECT_EQ(p.y, 2);
    // Without the child's shift, (1, 1) doubles to (2, 2) and moves to (102, 2).
    child.GetTotalMatrix(&m, TAgent::kSkipSelf | 7, nullptr);
    p = Map(m, 1, 1);
    EXPECT_EQ(p.x, 102) << "the child's own layer is left out, the parent's all apply";
    EXPECT_EQ(p.y, 2);
    // Only the inner layer asked of the agent itself: the parent still gives all three.
    parent.GetTotalMatrix(&m, TAgent::kPartB, nullptr);
    p = Map(m, 1, 1);
    EXPECT_EQ(p.x, 2);
    child.GetTotalMatrix(&m, 7, &parent);
    p = Map(m, 1, 1);
    EXPECT_EQ(p.x, 11) << "the walk stops before stop";
    // Gives the transform the agent sits in, without its own layers, so the result equals the
    // kSkipSelf walk above.
    child.GetBasedMatrix(&m);
    p = Map(m, 1, 1);
    EXPECT_EQ(p.x, 102);
    // Returns a pointer to the inner rectangle held by the agent, not to a copy, and fills the
    // matrix with the agent's own layers: 1 * 2 + 100 is 102.
    const RECT* inner = parent.GetLocalMatrix(&m, 1);
    EXPECT_EQ(inner, &(const RECT&)parent.GetRectB());
    p = Map(m, 1, 1);
    EXPECT_EQ(p.x, 102);
}

TEST(AgentComposition, ACanvasFocusMatrixEndsTheWalk)
{
    TKpr root;
    TAgtSub top(nullptr, nullptr), child(nullptr, nullptr);
    TAgtCvs canvas(nullptr, nullptr);
    root.Add(&top);
    top.Add(&canvas);
    canvas.Add(&child);
    top.SetTouchMatrix(Translation(1000, 0));
    canvas.SetTouchMatrix(Translation(10, 0));
    const Gdiplus::Matrix focus(3, 0, 0, 3, 0, 0);
    canvas.SetFocusMatrix(&focus);
    Gdiplus::Matrix m;
    // The child has no matrix, so 1 becomes 11 by the canvas's shift and 33 by the focus scale.
    // The top's shift of 1000 is never reached.
    child.GetTotalMatrix(&m, 7, nullptr);
    POINT p = Map(m, 1, 0);
    EXPECT_EQ(p.x, 33) << "the canvas's layers and focus, nothing above";
    // Null removes the focus, so the walk goes on to the top again: 1 + 10 + 1000.
    canvas.SetFocusMatrix(nullptr);
    EXPECT_EQ(canvas.GetFocusMatrix(), nullptr);
    child.GetTotalMatrix(&m, 7, nullptr);
    EXPECT_EQ(Map(m, 1, 0).x, 1011);
    // A divided copy contributes nothing and, with 0x20, ends the walk.
    TAgtDiv div(nullptr, nullptr);
    top.Add(&div);
    TAgtSub inDiv(nullptr, nullptr);
    div.Add(&inDiv);
    // This shift of 50 must not appear in either result below: the full walk gives only the top's
    // 1000, and the stopped walk gives 0.
    div.SetTouchMatrix(Translation(50, 0));
    inDiv.GetTotalMatrix(&m, 7, nullptr);
    EXPECT_EQ(Map(m, 0, 0).x, 1000);
    inDiv.GetTotalMatrix(&m, 7 | TAgent::kStopAtDiv, nullptr);
    EXPECT_EQ(Map(m, 0, 0).x, 0);
    // The core matrix walk ends at the focused canvas as well.
    canvas.SetFocusMatrix(&focus);
    Gdiplus::Matrix core;
    child.GetCoreObjMatrix(core, nullptr, 1);
    EXPECT_EQ(Map(core, 1, 0).x, 33);
}

TEST(AgentComposition, TheRoleEnvironmentNeedsAKeeperAbove)
{
    const RECT page{0, 0, 800, 600}, own{10, 20, 30, 40};
    TAgtSub loose(nullptr, &own);
    Gdiplus::Matrix m;
    RECT a{}, b{};
    // With no keeper at the top there is no page to relate to, and the call answers 0.
    EXPECT_EQ(loose.GetRoleEnvironment(m, &a, &b), 0);
    TKpr keeper;
    keeper.SetRectA(&page);
    TAgtSub group(nullptr, nullptr);
    keeper.Add(&group);
    group.Add(&loose);
    group.SetTouchMatrix(Translation(5, 5));
    loose.SetTouchMatrix(Translation(1, 0));
    // The first rectangle comes from the keeper, the page, and the second from the agent itself.
    // The matrix joins the agent's shift of 1 with the group's 5, which gives 6.
    EXPECT_EQ(loose.GetRoleEnvironment(m, &a, &b), 1);
    EXPECT_EQ(a.right, 800);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(Map(m, 0, 0).x, 6);
}

TEST(AgentStore, FlagsAnnounceTheBlocksThatFollow)
{
    struct Row
    {
        WORD flags;
        Bytes bytes;
    };
    // Each record starts with the outer rectangle (16 bytes) and the flags (2). Flag 2 adds a
    // matrix of 24 bytes, 42 in all; flag 4 adds the inner matrix and the inner rectangle, 58 in
    // all.
    const Row rows[] = {
        {0, Writer().rect(1, 2, 3, 4).w16(0).b},
        {2, Writer().rect(1, 2, 3, 4).w16(2).matrix(2, 0, 0, 2, 5, 6).b},
        {4, Writer().rect(1, 2, 3, 4).w16(4).matrix(1, 0, 0, 3, 0, 7).rect(-1, -2, 8, 9).b},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.flags);
        const RECT rect{1, 2, 3, 4};
        TAgtSub agent(nullptr, &rect);
        // The same state is built through the methods, so that the flags come from the agent and
        // not from the test.
        if (r.flags == 2) agent.SetTouchMatrix(D2DMatrix(2, 0, 0, 2, 5, 6));
        if (r.flags == 4)
        {
            const D2DMatrix inner(1, 0, 0, 3, 0, 7);
            agent.MultiplyToMatrixB(&inner, 1);
            agent.SetRectB(zRect(-1, -2, 8, 9), nullptr);
        }
        EXPECT_EQ(Store(agent), r.bytes);
        TAgtSub back(nullptr, nullptr);
        Load(back, r.bytes);
        EXPECT_EQ(back.GetFlags(), r.flags);
        EXPECT_EQ(back.GetRectA(), agent.GetRectA());
        EXPECT_EQ(back.GetRectB(), r.flags == 4 ? zRect(-1, -2, 8, 9) : agent.GetRectA())
            << "without the inner block the inner rectangle is the outer one";
        EXPECT_TRUE(back.GetMatrixA() == agent.GetMatrixA());
        EXPECT_TRUE(back.GetMatrixB() == agent.GetMatrixB());
        // Every proper prefix must throw. The agent starts with no flags, so a flag left behind
        // would show that part of the record had been applied too early.
        for (size_t n = 0; n < r.bytes.size(); n++)
        {
            TAgtSub cut(nullptr, &rect);
            EXPECT_THROW(Load(cut, Bytes(r.bytes.begin(), r.bytes.begin() + (long)n)), int) << n;
            EXPECT_EQ(cut.GetFlags(), 0) << "a short record changes nothing";
        }
    }
    // The compact outer matrix: flags, then the mask byte and the elements that differ.
    TAgtSub moved(nullptr, nullptr);
    // A shift in x alone differs from the identity in one element, the fifth. That gives 2 bytes
    // of flags, a mask with bit 4 set (0x10) and one float of 4 bytes, 7 in all.
    moved.SetTouchMatrix(Translation(3, 0));
    zMemory mem;
    zArchive out(&mem, 0, 1);
    moved.SerializeOutMatrix(out);
    ASSERT_EQ(mem.GetLength(), 7u);
    EXPECT_EQ(mem.GetData()[2], 0x10);
    zArchive in(&mem, 1);
    TAgtSub back(nullptr, nullptr);
    back.SerializeOutMatrix(in);
    // Reading marks the outer layer as present, so the restored shift takes part in the
    // composition.
    EXPECT_TRUE(back.Is(TAgent::kMatrixA));
    EXPECT_EQ(back.GetMatrixA().dx(), 3.0f);
}

TEST(AgentHits, PackageActsAndDividedCopiesAreNotHit)
{
    // Page units: a hit at 100 % tolerates 450 of them.
    const RECT r{0, 0, 10000, 10000};
    elfSubject subject(nullptr, &r);
    TAgtPack pack(&subject, &r);
    pack.MakeActObject();
    esHitTest test;
    test.Initialize(POINT{5000, 5000}, 0, 100, 0);
    // The state 7 and the object are marks: a refused test must leave both as they are, because
    // the caller may already hold a hit there.
    HITBOX box{7, nullptr, reinterpret_cast<esObject*>(&subject), nullptr};
    EXPECT_EQ(pack.edtHitTest(&test, &box), 0);
    EXPECT_EQ(pack.edtHitTestGraphics(&test, &box), 0);
    EXPECT_EQ(box.nState, 7) << "the box is not touched";
    EXPECT_EQ(box.pObject, reinterpret_cast<esObject*>(&subject));
    // Save gives the present depth of the transform stack; 0 means that everything pushed has been
    // taken off.
    EXPECT_EQ(test.Save(), 0) << "the stack is as it was";

    // A parent that misses, over a divided copy that would hit: nothing.
    const RECT away{50000, 50000, 60000, 60000};
    // Lies far from the tested point, so only the child could produce a hit, and a divided copy is
    // not asked.
    TAgtSub parent(nullptr, &away);
    TAgtDiv div(nullptr, &r);
    parent.Add(&div);
    EXPECT_EQ(parent.edtHitTestGraphics(&test, &box), 0);
    EXPECT_EQ(parent.edtHitTest(&test, &box), 0);
    // An invisible act hides the whole subtree.
    TAgtSub plain(nullptr, &r);
    // First shows that this rectangle is hit when nothing hides it, so the 0 further down is due
    // to the invisible act alone.
    EXPECT_EQ(plain.edtHitTest(&test, &box), 1);
    elfActor actor(nullptr, &r, nullptr);
    TAgtSub hidden(&actor, &r);
    hidden.MakeActObject();
    ASSERT_NE(hidden.GetAct(), nullptr);
    hidden.GetAct()->SetVisibility(0);
    EXPECT_EQ(hidden.edtHitTest(&test, &box), 0);
    EXPECT_EQ(hidden.IsVisible(), 0);
}

// A page: a canvas holding a group of two shapes and a third shape.
class AgentPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page's table owns the subjects; the pointers below are borrowed from it.
        canvasSubj = page.NewSubj(&canvas, nullptr, const_cast<RECT*>(&kCanvas), 0);
        groupSubj = new elfActor(&group, &kGroup, nullptr);
        for (int i = 0; i < 3; i++)
            shapeSubj[i] = new elfActor(&shapes[i], &kShapes[i], nullptr);
        canvasSubj->Add(&page, groupSubj, 1);
        canvasSubj->Add(&page, shapeSubj[2], 1);
        groupSubj->Add(&page, shapeSubj[0], 1);
        groupSubj->Add(&page, shapeSubj[1], 1);
        // All agents have to exist before OnAttach below, which links them into a tree that
        // mirrors the subjects.
        for (elfSubject* s : {canvasSubj, (elfSubject*)groupSubj, (elfSubject*)shapeSubj[0],
                              (elfSubject*)shapeSubj[1], (elfSubject*)shapeSubj[2]})
            s->InitAgent(&s->GetRect());
        keeper.SetRectA(&kPage);
        // The canvas sits at (50, 40) on the page; the group is moved 10 down by its motion; the
        // second shape is moved 20 down and the third scaled by 1.5 about the canvas origin.
        agent(canvasSubj)->SetMatrixA(Gdiplus::Matrix(1, 0, 0, 1, 50 * U, 40 * U));
        // The shift goes into the act's motion, not into the agent's outer layer, so the tests
        // cover both places a movement can come from.
        agent(groupSubj)->GetAct()->SetShowMatrix(Gdiplus::Matrix(1, 0, 0, 1, 0, 10 * U));
        agent(shapeSubj[1])->SetMatrixA(Gdiplus::Matrix(1, 0, 0, 1, 0, 20 * U));
        agent(shapeSubj[2])->SetMatrixA(Gdiplus::Matrix(1.5f, 0, 0, 1.5f, 0, 0));
        canvasSubj->OnAttach(nullptr, &keeper, nullptr);
        WORD counter = 0;
        // SetMatrixA leaves the flags alone, so without this call the matrices set above would be
        // ignored in every composition.
        keeper.Initialize(counter);
    }

    static TAgent* agent(elfSubject* s) { return s->GetAgent(); }

    // The outer rectangle through the agent's motion, its outer layer and all of its ancestors.
    static zRect PageBounds(TAgent* a)
    {
        Gdiplus::Matrix m;
        // Leaves out the agent's own inner layer, as the outer rectangle lies outside it. The part
        // bits do not limit the ancestors, which give all of theirs.
        a->GetTotalMatrix(&m, TAgent::kPartA | TAgent::kPartAct, nullptr);
        const zRect& r = a->GetRectA();
        // Two opposite corners are enough because the page's transforms only shift and scale; with
        // a turn all four would be needed.
        const POINT p = Map(m, (float)r.left, (float)r.top), q = Map(m, (float)r.right, (float)r.bottom);
        return zRect(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
    }

    // Page units: a hit at 100 % tolerates 450 of them, so the page is laid out in hundreds.
    static constexpr LONG U = 100;
    static constexpr RECT kPage{0, 0, 600 * U, 400 * U};
    static constexpr RECT kCanvas{0, 0, 400 * U, 300 * U};
    static constexpr RECT kGroup{20 * U, 20 * U, 220 * U, 160 * U};
    static constexpr RECT kShapes[3] = {{30 * U, 30 * U, 90 * U, 70 * U},
                                        {120 * U, 40 * U, 200 * U, 100 * U},
                                        {250 * U, 100 * U, 330 * U, 180 * U}};
    static zRect Scaled(LONG l, LONG t, LONG r, LONG b) { return zRect(l * U, t * U, r * U, b * U); }

    // Members are destroyed in reverse order, so the page and the subjects it owns go before the
    // keeper and the shapes they point to.
    esCanvas canvas{400 * U, 300 * U};
    esShapeGroup group;
    esShapePath shapes[3];
    TKpr keeper;
    elfPage page{nullptr};
    elfSubject* canvasSubj = nullptr;
    elfActor* groupSubj = nullptr;
    elfActor* shapeSubj[3] = {};
};

TEST_F(AgentPage, TheTreeMirrorsThePageAndGivesEveryObjectItsBounds)
{
    TAgent* c = agent(canvasSubj);
    ASSERT_TRUE(c->isOf(TAgtCvs::ID()));
    EXPECT_TRUE(agent(groupSubj)->isOf(TAgtSub::ID()));
    EXPECT_EQ(c->GetParent(), &keeper);
    EXPECT_EQ(agent(shapeSubj[0])->GetParent(), agent(groupSubj));
    EXPECT_EQ(agent(shapeSubj[2])->GetParent(), c);
    // The acts form a tree of their own beside the agents, and attaching the subjects links both.
    EXPECT_EQ(agent(shapeSubj[0])->GetAct()->GetParent(), agent(groupSubj)->GetAct());
    EXPECT_EQ(agent(shapeSubj[2])->GetOwnObj(), &shapes[2]);
    EXPECT_EQ(c->GetAct(), nullptr) << "the canvas subject is no actor";
    EXPECT_TRUE(c->Is(TAgent::kMatrixA));

    struct Row
    {
        elfSubject* subject;
        zRect bounds;
    };
    // The first shape starts at (30, 30), moves 10 down with the group and (50, 40) with the
    // canvas, which gives (80, 80). The third is scaled before it is shifted: 250 * 1.5 + 50 is
    // 425 and 100 * 1.5 + 40 is 190.
    const Row rows[] = {
        {canvasSubj, Scaled(50, 40, 450, 340)},     {groupSubj, Scaled(70, 70, 270, 210)},
        {shapeSubj[0], Scaled(80, 80, 140, 120)},   {shapeSubj[1], Scaled(170, 110, 250, 170)},
        {shapeSubj[2], Scaled(425, 190, 545, 310)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PageBounds(agent(r.subject)), r.bounds) << r.subject->GetRect().left;
}

TEST_F(AgentPage, HitTestsReportTheOutermostObjectHit)
{
    TAgent* c = agent(canvasSubj);
    struct Row
    {
        POINT at;
        // The agent the test starts from, and what it answers and reports.
        TAgent* from;
        int hit;
        esObject* object;
    };
    TAgent* g = agent(groupSubj);
    // The answer and the box can differ: at (500, 300) the canvas answers 0 while the box names
    // the third shape. In the last row the group's top is at 70, so y 65 is 500 units away, just
    // beyond the tolerance of 450. Without the motion the top would be at 60 and the point would
    // hit.
    const Row rows[] = {
        {{100, 100}, c, 1, &canvas},    // inside the first shape: the canvas is the outermost
        {{20, 20}, c, 0, nullptr},      // off the canvas and everything in it
        {{500, 300}, c, 0, &shapes[2]}, // off the canvas, on the scaled shape: only the box
        {{200, 140}, g, 1, &group},     // the group over its second shape
        {{100, 75}, g, 1, &group},      // inside the group's motion, above the first shape
        {{100, 65}, g, 0, nullptr},     // above the group once its motion is applied
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(::testing::Message() << r.at.x << "," << r.at.y);
        esHitTest test;
        test.Initialize(POINT{r.at.x * U, r.at.y * U}, 0, 100, 0);
        // The agent is tested under its parent's transform.
        Gdiplus::Matrix based;
        r.from->GetBasedMatrix(&based);
        // Multiply gives the level to compare with at the end. An identity matrix is not pushed,
        // so starting from the canvas leaves the level as it was and starting from the group
        // leaves it one higher.
        const int level = test.Multiply(&based);
        HITBOX box{0, nullptr, nullptr, nullptr};
        EXPECT_EQ(r.from->edtHitTest(&test, &box), r.hit);
        EXPECT_EQ(box.pObject, r.object);
        EXPECT_EQ(test.Save(), level + (based.IsIdentity() ? 0 : 1)) << "the stack comes back";
        // When the object reported is a shape, the box carries it in pShape as well, and the two
        // must agree.
        if (r.object && r.object->isKindOf(u"esShapeBase"))
        {
            EXPECT_EQ((void*)box.pShape, (void*)r.object);
        }
    }
}

TEST_F(AgentPage, TheBoundsArePaintedForAPersonToSee)
{
    testsupport::DibSurface surface(600, 400);
    surface.Fill(0xFFFFFFFF);
    const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 0, 0), RGB(255, 0, 0),
                                RGB(160, 0, 160)};
    // Same order as the colours. Where outlines cross, the one painted later covers the earlier
    // one.
    elfSubject* subjects[] = {canvasSubj, groupSubj, shapeSubj[0], shapeSubj[1],
                              shapeSubj[2]};
    for (int i = 0; i < 5; i++)
    {
        zRect b = PageBounds(agent(subjects[i]));
        // From page units back to pixels: one pixel stands for U = 100 units, so the canvas's left
        // edge 5000 is drawn at 50.
        b.SetRect(b.left / U, b.top / U, b.right / U, b.bottom / U);
        animtest::DrawOutline(surface.dc(), b, colours[i]);
    }
    // Saved before the pixel checks, so the picture is there to look at even when one of them
    // fails.
    surface.SavePng(testsupport::OutputDir() + "/agent_page_bounds.png");
    // Each outline lies where its bounds say: left edges and a top edge.
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(50, 200), 0xFF0000FF));
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(70, 150), 0xFF00A000));
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(80, 100), 0xFFFF0000));
    // On the second shape's top edge: x 200 lies between 170 and 250, and y is exactly 110.
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(200, 110), 0xFFFF0000));
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(425, 250), 0xFFA000A0));
    // Inside the canvas but on no outline, so it must still be white: the rectangles are drawn as
    // edges, not filled.
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(300, 300), 0xFFFFFFFF));
}

TEST_F(AgentPage, LoadingBoundsRestoresTheStackAndSkipsPackages)
{
    TActiveBounding bounding;
    keeper.edtLoadBounds(bounding, 0);
    // The walk pushes each agent's transform on the way down and has to take it off again, which
    // brings the depth back to 0.
    EXPECT_EQ(bounding.Save(), 0);
    // No actor has a frame selection yet: nothing is collected.
    EXPECT_FALSE(bounding.HasGraphics());
}

TEST(AgentActs, AnActKnowsItsAgentObjectParentAndMotion)
{
    esShapePath shape;
    const RECT r{0, 0, 10, 10};
    elfActor parentSubj(nullptr, &r, nullptr), childSubj(&shape, &r, nullptr);
    TAgtSub parent(&parentSubj, &r), child(&childSubj, &r);
    parent.MakeActObject();
    child.MakeActObject();
    eaAct* act = child.GetAct();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->GetAgent(), &child);
    EXPECT_EQ(act->GetOwnObj(), &shape);
    EXPECT_EQ(act->GetActor(), nullptr) << "no actors are made yet";
    EXPECT_EQ(act->GetIconType(), eaAct::kIconPlain);
    // Acts are linked by hand here because the two agents are not in a tree together; a direct
    // child of the top act has depth 1.
    parent.GetAct()->AddChild(act);
    EXPECT_EQ(act->GetParent(), parent.GetAct());
    EXPECT_EQ(act->GetDepth(), 1);
    EXPECT_TRUE(parent.GetAct()->IsHasChildren());
    // The motion joins the agent's layers between the inner and the outer one.
    act->SetShowMatrix(Gdiplus::Matrix(2, 0, 0, 2, 0, 0));
    child.SetTouchMatrix(Translation(5, 0));
    Gdiplus::Matrix m;
    // All parts together: 1 is doubled by the motion and then moved by 5, which gives 7. The other
    // order would give 12.
    child.AppendMatrixTo(&m, 7);
    EXPECT_EQ(Map(m, 1, 0).x, 7);
    // AppendMatrixTo adds to what the matrix already holds, so it is cleared before the second
    // question, where the outer layer alone gives 1 + 5.
    m.Reset();
    child.AppendMatrixTo(&m, TAgent::kPartA);
    EXPECT_EQ(Map(m, 1, 0).x, 6);
    // Detaching the agent detaches its act.
    child.OnDetach();
    EXPECT_EQ(act->GetParent(), nullptr);
    EXPECT_FALSE(parent.GetAct()->IsHasChildren());
    // Copies of an agent copy its act's state.
    std::unique_ptr<TAgent> copy(child.Clone(&childSubj));
    ASSERT_NE(copy->GetAct(), nullptr);
    EXPECT_NE(copy->GetAct(), act);
    EXPECT_TRUE(copy->GetAct()->GetShowMatrix().Equals(&act->GetShowMatrix()));
    EXPECT_TRUE(copy->Is(TAgent::kMatrixA));
    const TLaterParam later(nullptr, 1, 2, 3, 0.5f);
    EXPECT_EQ(later.nState, 0);
    EXPECT_EQ(later.n3, 3);
}

TEST(AgentSnaps, SnappingRestoresTheManagersStackAndSkipsHiddenActs)
{
    const RECT r{0, 0, 100, 100};
    elfActor subj(nullptr, &r, nullptr);
    TKpr keeper;
    // The child has no subject and so no shape; the walk still visits it under the parent's shift.
    TAgtSub parent(&subj, &r), child(nullptr, &r);
    parent.MakeActObject();
    keeper.Add(&parent);
    parent.Add(&child);
    parent.SetTouchMatrix(Translation(10, 10));
    esSnapManager manager;
    EXPECT_EQ(keeper.edtSnapPoints(&keeper, &manager, 0), 0) << "no shape path offers points";
    // The parent's shift was pushed for its children and must be gone again, or later snapping
    // would use a wrong transform.
    EXPECT_EQ(manager.Save(), 0);
    parent.GetAct()->SetVisibility(0);
    EXPECT_EQ(parent.edtSnapPoints(&keeper, &manager, 0), 0);
}

TEST(AgentSubjects, SubjectsAttachTheirAgentsAndStoreTheirMovedState)
{
    const RECT r{0, 0, 50, 50};
    esCanvas canvas(50, 50);
    elfPage page(nullptr);
    elfSubject outer(&canvas, &r);
    auto* child = new elfSubject(nullptr, &r);
    // The child goes into the page's table, so it is not deleted here. The page is declared before
    // outer and therefore outlives it.
    outer.Add(&page, child, 1);
    elfSubject& inner = *child;
    TAgent* a = outer.InitAgent(&r);
    EXPECT_EQ(outer.InitAgent(&r), a) << "made once";
    EXPECT_TRUE(a->isOf(TAgtCvs::ID()));
    inner.InitAgent(&r);
    TKpr keeper;
    // Attaching the outer subject links the whole branch: its agent goes under the keeper and the
    // inner subject's agent under its own.
    outer.OnAttach(nullptr, &keeper, nullptr);
    EXPECT_EQ(inner.GetAgent()->GetParent(), a);
    EXPECT_EQ(a->GetParent(), &keeper);
    a->SetTouchMatrix(Translation(4, 2));
    zMemory mem;
    zArchive out(&mem, 0, 1);
    outer.SerializeOutMatrix(out);
    elfSubject other(nullptr, &r);
    // The agent is made first, as the stored matrix is read into it.
    other.InitAgent(&r);
    zArchive in(&mem, 1);
    other.SerializeOutMatrix(in);
    EXPECT_EQ(other.GetAgent()->GetMatrixA().dx(), 4.0f);
    // Undoes the attachment on every level: the keeper loses the outer agent, and the inner agent
    // loses its parent.
    outer.OnDetach(&page);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(inner.GetAgent()->GetParent(), nullptr);
    EXPECT_EQ(keeper.GetFirstChild(), nullptr);
}

TEST(AgentVertices, AGroupGivesTheEightHandlesOfItsRectangleUnderItsTransform)
{
    esShapeGroup group;
    // Creates the group's rectangle object, which the next line fills; the handles are taken from
    // it.
    group.SetRectObject();
    group.GetRectObject()->SetRect(10, 20, 110, 60);
    const RECT r{10, 20, 110, 60};
    elfSubject subject(&group, &r);
    TAgent* agent = subject.InitAgent(&r);
    agent->SetTouchMatrix(Translation(1000, 0));
    TKpr keeper;
    keeper.Add(agent);
    esVertexList list(0);
    keeper.edtLoadVertexs(&keeper, &list);
    EXPECT_EQ(list.Save(), 0) << "the stack comes back";
    ASSERT_NE(list.GetHead(), nullptr);
    ASSERT_EQ(list.GetHead()->GetCount(), 8);
    // Corners first, then the middles of the left, right, top and bottom edges. The middles are
    // (10 + 110) / 2 = 60 and (20 + 60) / 2 = 40, and the agent's shift adds 1000 to each x.
    const POINT want[8] = {{1010, 20}, {1110, 60}, {1110, 20}, {1010, 60},
                           {1010, 40}, {1110, 40}, {1060, 20}, {1060, 60}};
    for (int i = 0; i < 8; i++)
    {
        EXPECT_EQ(list.GetHead()->GetPoints()[i].x, want[i].x) << i;
        EXPECT_EQ(list.GetHead()->GetPoints()[i].y, want[i].y) << i;
    }
    EXPECT_EQ(list.GetHead()->GetOwner(), &group);
    // A package act keeps its members' vertices to itself; its own still come.
    esVertexList none(0);
    TAgtPack pack(&subject, &r);
    pack.MakeActObject();
    TAgtSub member(&subject, &r);
    pack.Add(&member);
    pack.edtLoadVertexs(&keeper, &none);
    ASSERT_NE(none.GetHead(), nullptr);
    // One entry only, the package's own. The member has the same subject and would have added a
    // second one if it had been visited.
    EXPECT_EQ(none.GetHead()->GetNext(), nullptr);
}
