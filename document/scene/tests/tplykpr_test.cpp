// The play keeper: where a page's play leads (stage commands), the state bits it adds to the
// page, and replaying the page.
#include <gtest/gtest.h>

#include "base/zsystem.h"
#include "base/zui.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eaproject.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/sgmedia.h"
#include "document/scene/tplykpr.h"
#include "document/scene/tests/shown_page.h"

namespace
{
// A play page at index of a show of count pages, with the page history's position and source
// entry, and the act's skip code.
struct Show
{
    Show(int index, int count, WORD skip, int position = -1, int source = -1) : page(&stage, index)
    {
        stage.GetPageBox()->m_nPageCount = count;
        stage.GetPageBox()->m_nPosition = position;
        stage.GetPageBox()->m_nSourceEntry = source;
        keeper()->GetScene()->SetSkipCode(skip);
    }
    TPlyKpr* keeper() { return page.GetPlayKpr(); }
    esStage stage;
    elfPPage page;
};
} // namespace

TEST(PlayKeeper, IdentityAnswersWithTheBaseName)
{
    elfPPage page(nullptr, 0);
    TPlyKpr* k = page.GetPlayKpr();
    ASSERT_NE(nullptr, k);
    EXPECT_TRUE(k->isOf(TPlyKpr::ID()));
    EXPECT_TRUE(k->isKindOf(TPlyKpr::ID()));
    EXPECT_TRUE(k->isKindOf(TKpr::ID()));
    EXPECT_FALSE(k->isOf(TKpr::ID()));
    EXPECT_EQ(std::u16string(u"TKpr"), std::u16string(k->className()));
    EXPECT_EQ(nullptr, k->GetStage());
}

// What follows the page's act, by skip code, page and the page a jump came from.
TEST(PlayKeeper, NextPageKindsAndCommands)
{
    struct Case
    {
        int index, count;
        WORD skip;
        int source;
        int kind, command;
    } cases[] = {
        {2, 10, 0, -1, 0, 13},      // the next page
        {9, 10, 0, -1, 4, 31},      // the last page ends the show
        {9, 10, 0, 3, 3, 14},       // ... or returns to the page a jump came from
        {2, 10, 1, -1, 0, 13},      // below the last page
        {9, 10, 1, 3, 4, 31},       // skip code 1 never returns
        {2, 10, 2, -1, 5, 0},       // back to a source there is not
        {2, 10, 2, 1, 3, 14},       // back to the source page
        {2, 10, 3, -1, 4, 31},      // the show ends here
        {2, 10, 7, -1, 5, 0},       // an unknown code leads nowhere
        {2, 10, 0x8005, -1, 2, 20}, // a jump by page id
        {-1, 10, 0, -1, 5, 0},      // the blank page
    };
    for (const Case& c : cases)
    {
        Show s(c.index, c.count, c.skip, -1, c.source);
        EXPECT_EQ(c.kind, s.keeper()->NextPageKind()) << c.index << " skip " << c.skip;
        EXPECT_EQ(c.command, s.keeper()->NextPageCommand()) << c.index << " skip " << c.skip;
        EXPECT_EQ(c.source >= 0 ? 14 : 0, s.keeper()->ReturnCommand());
    }
    elfPPage alone(nullptr, 2);
    EXPECT_EQ(5, alone.GetPlayKpr()->NextPageKind()) << "no stage, no page box";
    EXPECT_EQ(0, alone.GetPlayKpr()->BackPageCommand());
}

TEST(PlayKeeper, NeighbourPagesAndJumpTargets)
{
    Show mid(4, 10, 0x8003);
    EXPECT_EQ(5, mid.keeper()->NextPageIndex());
    EXPECT_EQ(3, mid.keeper()->PreviousPageIndex());
    EXPECT_EQ(4, mid.keeper()->JumpTarget()) << "no page list knows the id: the page itself";
    Show last(9, 10, 0);
    EXPECT_EQ(9, last.keeper()->NextPageIndex());
    Show first(0, 10, 0);
    EXPECT_EQ(0, first.keeper()->PreviousPageIndex());
    EXPECT_EQ(&first.stage, first.keeper()->GetStage());
}

// Back goes to an earlier page or an earlier history entry; without a step back it is what a
// step back does.
TEST(PlayKeeper, BackAndPreviousStepCommands)
{
    struct Case
    {
        int index, position, back;
    } cases[] = {{0, -1, 0}, {0, 0, 0}, {0, 1, 12}, {3, -1, 12}, {3, 0, 12}};
    for (const Case& c : cases)
    {
        Show s(c.index, 10, 0, c.position);
        EXPECT_EQ(c.back, s.keeper()->BackPageCommand()) << c.index << " at " << c.position;
        EXPECT_EQ(c.back, s.keeper()->PreviousStepCommand()) << "no step to go back to";
    }
}

// The keeper's bits: always writable and endable; a page to go back or on to enables both the
// page and the step command; a source page enables return.
TEST(PlayKeeper, PageStateBits)
{
    struct Case
    {
        int index, count;
        WORD skip;
        int source;
        DWORD bits;
    } cases[] = {
        {2, 10, 0, -1, 0x10000F80}, // back 0x500, on 0xA00
        {0, 1, 2, -1, 0x10000080},  // nowhere to go
        {0, 1, 2, 0, 0x10001A80},   // on to the source page, and return
        {9, 10, 0, -1, 0x10000F80}, // the end of the show is a page command too
    };
    for (const Case& c : cases)
    {
        Show s(c.index, c.count, c.skip, -1, c.source);
        EXPECT_EQ(c.bits, s.keeper()->FillPageState(0)) << std::hex << c.bits;
        EXPECT_EQ(c.bits | 0x40000000, s.keeper()->FillPageState(0x40000000));
    }

    // The page takes them, keeping its own top bits only.
    zUI::UpdateCommandUI(0);
    Show s(2, 10, 0);
    s.page.ModifyPageState(1, 4);
    zUI::UpdateCommandUI(0);
    s.page.UpdatePageState();
    EXPECT_EQ(0x10000F80u, s.page.GetPageState()) << "the ink bit is the ink layer's to give";
    EXPECT_EQ(1, zUI::UpdateCommandUI(0));
    s.page.UpdatePageState();
    EXPECT_EQ(0, zUI::UpdateCommandUI(0));
    zUI::UpdateCommandUI(0);
}

// Replay starts the page's act again, but only for the page the stage shows.
TEST(PlayKeeper, ReplayStartsTheActiveActOnly)
{
    esStage stage;
    sgMedia media(&stage);
    stage.SetMedia(&media);
    stage.SetCurLamp(media.GetLamp());
    elfPPage shown(&stage, 0), other(&stage, 1);
    media.GetLamp()->SetActivePage(&shown);
    ASSERT_EQ(&shown, media.GetActivePage());

    eaProject* project = shown.GetPlayKpr()->GetScene()->GetProject();
    ASSERT_EQ(kProReset, project->GetState());
    shown.Replay();
    EXPECT_EQ(kProPlaying, project->GetState());
    EXPECT_EQ(0x30u, shown.GetPlayKpr()->FillPageState(0) & 0x30) << "a playing act";

    other.Replay();
    EXPECT_EQ(kProReset, other.GetPlayKpr()->GetScene()->GetProject()->GetState()) << "not the shown page";
    elfPPage bare(nullptr, 0);
    bare.Replay();
    EXPECT_EQ(kProReset, bare.GetPlayKpr()->GetScene()->GetProject()->GetState());
}

// A page becoming active leaves the old layout with the sub presenter.
TEST(PlayKeeper, ActivatingAPageKeepsTheOldLayoutForTheSwitch)
{
    esStage stage;
    sgMedia media(&stage);
    stage.SetMedia(&media);
    elfPPage one(&stage, 0), two(&stage, 1);
    RECT r{0, 0, 800, 600};
    one.OnLoadPage(&r);
    two.OnLoadPage(&r);
    elfLamp* lamp = media.GetLamp();
    scenetest::ViewInLamp(*lamp, one);
    ASSERT_EQ(80, lamp->GetPageScale());
    lamp->SetActivePage(&two);
    EXPECT_EQ(&one, media.GetSubLamp()->GetPage());
    EXPECT_EQ(80, media.GetSubLamp()->GetPageScale());
    EXPECT_EQ(1000, media.GetSubLamp()->GetViewRect().Width());
    EXPECT_EQ(&two, media.GetActivePage());
    EXPECT_EQ(0, lamp->GetViewRect().Width()) << "the new page waits for its layout";
}
