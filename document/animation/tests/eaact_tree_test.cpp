// The act tree: links and searches, a package's members following its show, the icon types,
// the subtree's state snapshot, slices and divisions stepping with the keeper's topic, and the
// scene act's own load and start.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/animation/eaproject.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/animation/tkpr.h"
#include "document/animation/ttopic.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/tplykpr.h"
#include "document/style/escolorscheme.h"

namespace eaacttreetest
{
// A stored film: start, length, stop word (trigger kind 0-2) and the film-relative key of its
// one action (its length when negative).
struct FilmSpec
{
    int pos;
    int len;
    DWORD stop = 0;
    int key = -1;
};

// One animated object: its role, its subject (whose agent owns the act) and its rectangle.
struct Object
{
    esRole role;
    std::unique_ptr<elfActor> subject;

    explicit Object(std::initializer_list<FilmSpec> films, RECT r = RECT{10, 10, 60, 60})
    {
        for (const FilmSpec& f : films)
        {
            anFilm* film = new anFilm(f.pos, f.len);
            anAction* a = new anAction();
            a->ResetPos(f.key < 0 ? f.len : f.key);
            a->ResetLength(1);
            film->Add(a);
            film->m_stop = tag_STOPBIT{f.stop, 0, 0};
            role.AddFilm(film);
        }
        subject = std::make_unique<elfActor>(nullptr, &r, &role);
        subject->InitAgent(&r);
    }
    eaAct* act() { return subject->GetAct(); }
    TAgent* agent() { return subject->GetAgent(); }
    eaActor* actor() { return subject->GetActor(); }
};

std::vector<BYTE> Bytes(zMemory& mem)
{
    return std::vector<BYTE>(mem.GetData(), mem.GetData() + mem.GetLength());
}

void Fill(zMemory& mem, const std::vector<BYTE>& bytes)
{
    mem.SetSize(0);
    mem.CopyFrom(bytes.data(), (unsigned)bytes.size());
}

// A keeper whose scene holds an object A and a division D that holds an object B: pre-order
// places scene 0, A 1, D 2, B 3.
struct DividedPage
{
    TKpr keeper;
    Object a{{{0, 5, 2}, {10, 5, 2}}};
    Object b{{{0, 5, 2}, {10, 5, 2}}};
    TAgtDiv divAgent{nullptr, nullptr};
    eaActDiv div{&divAgent};

    DividedPage()
    {
        a.subject->OnAttach(nullptr, &keeper, keeper.GetScene());
        keeper.GetScene()->AddChild(&div);
        div.AddChild(b.act());
    }
    eaActScene* scene() { return keeper.GetScene(); }
};

// Two clicks on a project with two click films: its step number becomes 1.
void TwoSteps(eaActSlice* slice)
{
    eaProject* p = slice->GetProject();
    p->StartPlay(0);
    p->OnFlash(0);
    p->OnFlash(0);
    ASSERT_EQ(slice->DoNextStep(0), 3u);
    for (int i = 0; i < 30 && p->GetActiveFrame() < 10; i++)
        p->OnFlash(0);
    p->OnFlash(0);
    ASSERT_EQ(slice->DoNextStep(0), 3u);
}
} // namespace eaacttreetest

using namespace eaacttreetest;

TEST(ActTree, LinksSearchesAndAncestors)
{
    Object top({{0, 5}}), mid({{0, 5}}), low({{0, 5}}), other({{0, 5}});
    top.act()->Add(mid.act());
    mid.act()->Add(low.act());
    struct Row
    {
        eaAct* act;
        const eaAct* ancestor;
        int expected;
    };
    for (const Row& row : {Row{low.act(), low.act(), 0}, Row{low.act(), mid.act(), 1}, Row{low.act(), top.act(), 1},
                           Row{low.act(), nullptr, 0}, Row{top.act(), low.act(), 0},
                           Row{low.act(), other.act(), 0}})
        EXPECT_EQ(row.act->IsChildOf(row.ancestor), row.expected);

    EXPECT_EQ(top.act()->FindAct(mid.actor()), mid.act());
    EXPECT_EQ(top.act()->FindAct(low.actor()), nullptr) << "only direct children";
    EXPECT_EQ(low.act()->SearchUp(eaAct::ID()), low.act());
    EXPECT_EQ(low.act()->SearchUp(eaActSlice::ID()), nullptr);
    EXPECT_EQ(top.act()->GetFirstAct(1), top.act());

    // Role numbers run down the tree; detaching a child clears its links.
    WORD counter = 1;
    top.agent()->Initialize(counter);
    EXPECT_EQ(top.act()->GetRoleNumber(), 1);
    mid.act()->Detach(low.act());
    EXPECT_EQ(low.act()->GetParent(), nullptr);
    EXPECT_EQ(mid.act()->GetChildCount(), 0);
    EXPECT_EQ(low.act()->IsChildOf(top.act()), 0);
}

// The expand box of a group's row lies 7 pixels in, one indent (zPixel(15)) more for each
// level, 11 pixels wide and from 5 to 16 down: a press there opens or closes the group, and
// its role keeps the closed mark. A row without parts has no box.
TEST(ActTree, TheExpandBoxOpensAndClosesAGroupsRow)
{
    Object outer({{0, 5}}), group({{0, 5}}), member({{0, 5}});
    group.act()->Add(member.act());
    eaActor* actor = group.actor();
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(actor->IsClosed(), 0);
    struct Press
    {
        zPoint at;
        int changed, closed;
    };
    const int x = 7; // depth 0
    for (const Press& p : {Press{zPoint(x - 1, 10), 0, 0}, Press{zPoint(x, 4), 0, 0}, Press{zPoint(x, 16), 0, 0},
                           Press{zPoint(x + 11, 10), 0, 0}, Press{zPoint(x, 5), 1, 1}, Press{zPoint(x + 10, 15), 1, 0},
                           Press{zPoint(x + 5, 10), 1, 1}})
    {
        EXPECT_EQ(actor->exExpand(p.at), p.changed) << p.at.x << "," << p.at.y;
        EXPECT_EQ(actor->IsClosed() ? 1 : 0, p.closed) << p.at.x << "," << p.at.y;
        EXPECT_EQ((group.role.GetStyle() & esRole::kClosed) ? 1 : 0, p.closed) << "the role keeps the mark";
    }
    EXPECT_EQ(member.actor()->exExpand(zPoint(x + 5, 10)), 0) << "a row without parts has no box";
    // One level down, the box moves one indent to the right.
    outer.act()->Add(group.act());
    ASSERT_EQ(group.act()->GetDepth(), 1);
    EXPECT_EQ(actor->exExpand(zPoint(x + 5, 10)), 0);
    EXPECT_EQ(actor->exExpand(zPoint(zPixel(15) + x + 5, 10)), 1);
    EXPECT_EQ(actor->IsClosed(), 0);
}

TEST(ActTree, IconTypesAndClassNames)
{
    Object plain({{0, 5}});
    EXPECT_EQ(plain.act()->GetIconType(), eaAct::kIconPlain) << "no owner object";
    TAgtCvs cvsAgent(plain.subject.get(), nullptr);
    eaActCvs cvs(&cvsAgent);
    EXPECT_EQ(cvs.GetIconType(), eaAct::kIconCanvas);
    TAgtTxt txtAgent(plain.subject.get(), nullptr);
    eaAct txt(&txtAgent);
    EXPECT_EQ(txt.GetIconType(), eaAct::kIconText);
    TAgtDiv divAgent(nullptr, nullptr);
    eaActDiv div(&divAgent);
    EXPECT_EQ(div.GetIconType(), eaAct::kIconDivision);
    TKpr keeper;
    struct Row
    {
        const eaAct* act;
        const WCHAR* own;
        const WCHAR* base;
    };
    eaActPack pack(plain.agent());
    for (const Row& row : {Row{plain.act(), u"eaAct", u"zObject"}, Row{&cvs, u"eaActCvs", u"eaAct"},
                           Row{&pack, u"eaActPack", u"eaAct"}, Row{&div, u"eaActDiv", u"eaActSlice"},
                           Row{keeper.GetScene(), u"eaActScene", u"eaActSlice"}})
    {
        EXPECT_TRUE(row.act->isOf(row.own));
        EXPECT_EQ(std::u16string(row.act->className()), std::u16string(row.base));
    }
    EXPECT_TRUE(div.isKindOf(eaActSlice::ID()));
    EXPECT_TRUE(pack.IsPackage());
    EXPECT_FALSE(cvs.IsPackage());
}

// A package's members follow its show's ratio over the members' frame range.
TEST(ActTree, APackageDrivesItsMembersByItsRatio)
{
    Object owner({{0, 10}});
    Object m1({{10, 20}}), m2({{10, 20}});
    TAgtPack packAgent(owner.subject.get(), nullptr);
    eaActPack pack(&packAgent);
    pack.Add(m1.act());
    pack.Add(m2.act());
    int first = 0x7FFFFFFF, last = 0;
    pack.Initialize(0, first, last, 0);
    ASSERT_EQ(pack.GetFirstFrame(), 10);
    ASSERT_EQ(pack.GetLastFrame(), 30);
    EXPECT_EQ(first, 0) << "the package's own films widen the range, its members' do not";
    pack.LoadFilms(nullptr);
    eaFilm* film = pack.GetFilm();
    ASSERT_NE(film, nullptr);
    // Halfway through the package's action: keyed at 10, it spans the 11 frames 0..10.
    pack.SetExecuteFrameEx(film, 5, 5.5f, 0);
    EXPECT_EQ(pack.GetFrame(), 5);
    EXPECT_EQ(m1.act()->GetFrame(), 20);
    EXPECT_EQ(m2.act()->GetFrame(), 20);
    EXPECT_FLOAT_EQ(m1.act()->GetPosition(), 20.0f);

    int f = 5;
    float p = 5.5f;
    pack.MappingFrame(f, p);
    EXPECT_EQ(f, 20);
    // Outside the package's film the members have no frame.
    f = 40;
    p = 41;
    pack.MappingFrame(f, p);
    EXPECT_EQ(f, -1);
    EXPECT_EQ(p, 0.0f);
}

// A division takes the active frame away from its members unless it is the slice.
TEST(ActTree, ActiveFramesStopAtDivisionsUnlessTheyAreTheSlice)
{
    DividedPage p;
    p.scene()->ReloadFilms();
    p.scene()->SetActiveFrame(3, 4.0f, p.scene());
    EXPECT_EQ(p.a.act()->GetFrame(), 3);
    EXPECT_EQ(p.div.GetFrame(), -1);
    EXPECT_EQ(p.b.act()->GetFrame(), -1);
    p.scene()->SetActiveFrame(2, 3.0f, &p.div);
    EXPECT_EQ(p.div.GetFrame(), 2);
    EXPECT_EQ(p.b.act()->GetFrame(), 2);
}

TEST(ActTree, CopiesTakeThePlayState)
{
    Object a({{0, 10}}), b({{0, 10}});
    a.act()->SetFilm(a.actor()->InitFilms());
    a.act()->SetExecuteFrame(a.act()->GetFilm(), 4, 5.0f);
    a.act()->SetExType(3);
    a.act()->SetShowMatrix(Gdiplus::Matrix(1, 0, 0, 1, 7, 0));
    b.act()->CopyFrom(a.act());
    EXPECT_EQ(b.act()->GetFrame(), 4);
    EXPECT_FLOAT_EQ(b.act()->GetPosition(), 5.0f);
    EXPECT_TRUE(b.act()->GetShowMatrix().Equals(&a.act()->GetShowMatrix()));
    // The extra type goes into the film's state when films load.
    b.act()->LoadFilms(nullptr);
    EXPECT_EQ((b.act()->GetFilm()->GetPlayState() >> 3) & 7, 3u);
    EXPECT_EQ((b.act()->GetFilm()->GetPlayState() >> 26) & 7, 3u);
}

// The snapshot stores the active slice by its pre-order place; a place the tree does not have
// (or one that is no slice) restores no slice, and a cut record raises at every length.
TEST(ActTree, StateSnapshotsStoreTheActiveSliceByItsPlace)
{
    DividedPage p;
    p.scene()->ReloadFilms();
    p.a.act()->SetActiveFrame(3, 4.0f, nullptr);
    p.b.act()->SetActiveFrame(2, 2.5f, nullptr);
    ASSERT_EQ(p.scene()->OnSliceChanged(&p.div), 1);
    zMemory ma, mb;
    {
        zArchive a(&ma, 0), b(&mb, 0);
        p.scene()->SerializeState(a, b);
        a.Close();
        b.Close();
    }
    const std::vector<BYTE> fa = Bytes(ma), fb = Bytes(mb);
    ASSERT_EQ(fa.size(), 2u * 8);
    ASSERT_EQ(fb.size(), 4u + 2 * 4);
    EXPECT_EQ(fb[0], 2) << "the division's place";

    auto Read = [&](const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
        Fill(ma, a);
        Fill(mb, b);
        zArchive ra(&ma, 1), rb(&mb, 1);
        p.scene()->SerializeState(ra, rb);
    };
    p.scene()->OnSliceChanged(p.scene());
    p.a.act()->SetActiveFrame(0, 1.0f, nullptr);
    Read(fa, fb);
    EXPECT_EQ(p.scene()->GetActive(), &p.div);
    EXPECT_EQ(p.a.act()->GetFrame(), 3);
    EXPECT_FLOAT_EQ(p.a.act()->GetPosition(), 4.0f);
    EXPECT_EQ(p.b.act()->GetFrame(), 2);

    for (int forged : {3, 4, 1000, -1, -77, 0x7FFFFFFF})
    {
        std::vector<BYTE> b = fb;
        for (int i = 0; i < 4; i++)
            b[(size_t)i] = (BYTE)((unsigned)forged >> (8 * i));
        p.scene()->OnSliceChanged(&p.div);
        Read(fa, b);
        EXPECT_EQ(p.scene()->GetActive(), p.scene()) << forged;
    }
    for (size_t n = 0; n < fa.size(); n++)
    {
        std::vector<BYTE> a(fa.begin(), fa.begin() + (long)n);
        EXPECT_THROW(Read(a, fb), int) << "a cut at " << n;
    }
    for (size_t n = 0; n < fb.size(); n++)
    {
        std::vector<BYTE> b(fb.begin(), fb.begin() + (long)n);
        EXPECT_THROW(Read(fa, b), int) << "b cut at " << n;
    }
}

TEST(ActSlice, ADivisionsStepNumberIsTheSumOfBothProjects)
{
    DividedPage p;
    p.scene()->ReloadFilms();
    EXPECT_EQ(p.div.GetProject()->GetActs().GetCount(), 1u) << "the division loads its own object";
    EXPECT_EQ(p.scene()->GetProject()->GetActs().GetCount(), 1u);
    TwoSteps(p.scene());
    ASSERT_EQ(p.scene()->OnSliceChanged(&p.div), 1);
    EXPECT_EQ(p.div.GetScene(), p.scene());
    TwoSteps(&p.div);
    const int own = p.scene()->GetProject()->GetCurStepNumber(), nested = p.div.GetCurStepNumber();
    EXPECT_GT(own, 0);
    EXPECT_GT(nested, 0);
    EXPECT_EQ(p.scene()->GetStepNumber(), own + nested);
    EXPECT_EQ(p.scene()->OnSliceChanged(&p.div), 0) << "already active";
    // Without a play keeper the page is edited: no rollback, no re-entry.
    EXPECT_EQ(p.scene()->OnRollback(1), 0);
    EXPECT_EQ(p.div.OnBackIn(), 0);
}

namespace eaacttreetest
{
// A 1000×750 page at 25 frames per second whose keeper's scene plays one click film.
struct TopicPage
{
    esColorScheme scheme;
    elfPage page{nullptr};
    TKpr keeper{&page};
    Object object{{{0, 10, 2}}, RECT{100, 100, 300, 200}};

    TopicPage()
    {
        page.SetColorScheme(&scheme);
        const RECT pageRect{0, 0, 1000, 750};
        keeper.SetRectA(&pageRect);
        keeper.SetRectB(zRect(pageRect), nullptr);
        keeper.GetSlideInfo()->SetFPS(25);
        keeper.GetTopic()->Reset();
        object.subject->OnAttach(&page, &keeper, keeper.GetScene());
        keeper.GetScene()->ReloadFilms();
        keeper.GetScene()->DoStartPlay(0);
        keeper.GetScene()->PromoteFrame(0);
        keeper.GetScene()->PromoteFrame(0);
    }
    eaActScene* scene() { return keeper.GetScene(); }
    TTopic* topic() { return keeper.GetTopic(); }
    int released() { return (object.act()->GetFilm()->GetPlayState() & eaFilm::kReleased) ? 1 : 0; }
};
} // namespace eaacttreetest

TEST(ActSlice, ClicksWaitForTheTopicAndAFocusedTopicTakesTheFirst)
{
    TopicPage p;
    const int counter = p.scene()->GetProject()->GetStepCounter();
    ASSERT_EQ(p.topic()->SetupTopics(p.object.agent(), TTopic::kFlying), 1);
    ASSERT_TRUE(p.topic()->IsOnFashion());
    EXPECT_EQ(p.scene()->OnNextStep(0), 0u) << "swallowed while the topic flies";
    EXPECT_EQ(p.scene()->GetProject()->GetStepCounter(), counter);
    EXPECT_FALSE(p.released());
    EXPECT_EQ(p.scene()->OnTriggerForHitclick(p.object.act()), 0);

    p.topic()->OnAction();
    ASSERT_TRUE(p.topic()->IsFocused());
    EXPECT_EQ(p.scene()->OnNextStep(0), 3u) << "the topic's step";
    EXPECT_FALSE(p.released()) << "no film starts";
    EXPECT_EQ(p.scene()->GetProject()->GetStepCounter(), counter);
    // The topic flies back; once at rest the click goes to the films.
    for (int i = 0; i < 100 && p.topic()->IsOnFashion(); i++)
        p.topic()->OnAction();
    ASSERT_FALSE(p.topic()->IsOnFashion());
    ASSERT_FALSE(p.topic()->IsFocused());
    EXPECT_EQ(p.scene()->OnNextStep(0), 3u);
    EXPECT_TRUE(p.released());
}

// The scene loads and starts itself once: a second call, or one on an edited page, does nothing.
TEST(ActScene, InitPlayRunsOnceAndOnlyOnAPlayedPage)
{
    elfPPage played(nullptr, 0);
    TPlyKpr* keeper = played.GetPlayKpr();
    ASSERT_NE(keeper, nullptr);
    Object object({{0, 10, 2}, {10, 5, 2}});
    object.subject->OnAttach(nullptr, keeper, keeper->GetScene());
    eaActScene* scene = keeper->GetScene();
    EXPECT_EQ(scene->GetPlayKpr(), keeper);
    scene->OnInitPlay();
    ASSERT_EQ(scene->GetState(), kProPlaying);
    EXPECT_EQ(scene->GetProject()->GetActs().GetCount(), 1u);
    scene->PromoteFrame(0);
    scene->PromoteFrame(0);
    ASSERT_EQ(scene->OnNextStep(0), 3u);
    for (int i = 0; i < 4; i++)
        scene->PromoteFrame(0);
    const int frame = scene->GetProject()->GetActiveFrame(), steps = scene->GetStepNumber();
    eaFilm* film = object.act()->GetFilm();
    const DWORD state = film->GetPlayState();
    scene->OnInitPlay();
    EXPECT_EQ(scene->GetProject()->GetActiveFrame(), frame);
    EXPECT_EQ(scene->GetStepNumber(), steps);
    EXPECT_EQ(object.act()->GetFilm(), film);
    EXPECT_EQ(film->GetPlayState(), state);
    EXPECT_EQ(scene->GetProject()->GetActs().GetCount(), 1u) << "not loaded twice";
    // A played page rolls back.
    EXPECT_EQ(scene->OnRollback(1), 1);

    TKpr edited;
    edited.GetScene()->OnInitPlay();
    EXPECT_EQ(edited.GetScene()->GetState(), kProReset);
    EXPECT_EQ(edited.GetScene()->OnLoadPlay(3), 0);
    EXPECT_EQ(edited.GetScene()->GetPlayKpr(), nullptr);
}

TEST(ActTree, EditorWalksSelectAndEnumerate)
{
    Object top({{0, 10, 0, 5}}), mid({{3, 10, 0, 5}}), low({{0, 10, 0, 5}});
    top.act()->Add(mid.act());
    mid.act()->Add(low.act());
    int first = 0x7FFFFFFF, last = 0;
    top.act()->Initialize(0, first, last, 0);
    mid.actor()->Close();
    // Frame 5 holds the keys of top's and low's actions (mid's lies at 8): the closed mid opens
    // for its selected child.
    const int r = top.act()->SelectKeyFrames(5);
    EXPECT_EQ(r & 1, 1) << "top and low key at 5";
    EXPECT_TRUE(top.actor()->exIsFrameSelected());
    EXPECT_TRUE(low.actor()->exIsFrameSelected());
    EXPECT_FALSE(mid.actor()->exIsFrameSelected());
    EXPECT_FALSE(mid.actor()->IsClosed()) << "opened for its selected child";
    int lo = 100, hi = -1;
    top.act()->GetSelRange(lo, hi);
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 5);

    std::vector<eaAct*> seen;
    EXPECT_EQ(top.act()->EnumRoleActs([&](eaAct* a) {
        seen.push_back(a);
        return 1;
    }),
              1);
    EXPECT_EQ(seen, (std::vector<eaAct*>{mid.act(), low.act()}));
    seen.clear();
    top.act()->EnumAllRoleActs([&](eaAct* a) { seen.push_back(a); });
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(top.act()->EnumRoleActs([](eaAct*) { return 0; }), 0);
    EXPECT_EQ(top.act()->EnumExpandedActors([&](eaActor* a) { return a == low.actor() ? 1 : 0; }), low.actor());
    mid.actor()->Close();
    EXPECT_EQ(top.act()->EnumExpandedActors([&](eaActor* a) { return a == low.actor() ? 1 : 0; }), nullptr)
        << "not through a closed actor";
    EXPECT_EQ(top.act()->EnumVisualActors([&](eaActor* a) { return a == low.actor() ? 1 : 0; }), low.actor());

    EXPECT_EQ(top.act()->ClearFrameSelect(low.actor()), 1);
    EXPECT_FALSE(top.actor()->exIsFrameSelected());
    EXPECT_TRUE(low.actor()->exIsFrameSelected()) << "the excepted actor keeps its selection";
    EXPECT_EQ(top.act()->ClearFrameSelect(nullptr), 1);
    EXPECT_EQ(top.act()->ClearFrameSelect(nullptr), 0) << "nothing left";
}
