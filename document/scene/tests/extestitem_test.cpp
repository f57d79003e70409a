// The slide test items: selections of single and multiple choice questions, the reveal, the
// dimmed ticks, and the answer text a revealed box lays out and draws.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <windows.h>

#include "document/core/essettings.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elfpage.h"
#include "document/scene/extestitem.h"
#include "document/scene/tests/scene_draw.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esfontlist_fixture.h"
#include "testsupport/testsupport.h"

#include <memory>
#include <string>

using testsupport::DibSurface;

namespace
{
// Made-up addresses that stand for two different paragraphs. No object lies behind them, so they
// serve only as identities to be told apart and must not be dereferenced.
esPara* const kPara = reinterpret_cast<esPara*>(0x1000);
esPara* const kOther = reinterpret_cast<esPara*>(0x2000);

// A question: one choice box, then choices of the values given, all of kPara.
struct Question
{
    // The box goes in before the choices because a choice answers to a box that stands ahead of it
    // in the item's list. The item takes over every object, and the raw pointers kept here are
    // valid only while it holds them.
    explicit Question(int single, std::initializer_list<int> values, const WCHAR* answer = u"B")
    {
        box = static_cast<exChoiceBox*>(item.AddBox(std::make_unique<exChoiceBox>(kPara, zwstr(answer), 1200, single)));
        for (int v : values) choices.push_back(item.AddChoice(std::make_unique<exChoice>(kPara, v)));
    }
    exTestItem item{kPara};
    exChoiceBox* box;
    std::vector<exChoice*> choices;
};
} // namespace

TEST(TestItem, OwnersIndicesAndCounts)
{
    Question q(1, {0, 1, 2});
    EXPECT_EQ(4, q.item.GetCount());
    EXPECT_EQ(1, q.item.GetBoxCount());
    EXPECT_EQ(3, q.item.GetChoiceCount());
    EXPECT_EQ(&q.item, q.box->GetOwner());
    EXPECT_EQ(0, q.box->GetIndex());
    // Boxes and choices share one numbering in the order they were added: the box took 0, so the
    // third choice is 3, not 2.
    EXPECT_EQ(3, q.choices[2]->GetIndex());
    EXPECT_EQ(1, q.box->GetMode());
    // The temporary question lives until the end of the whole expression, so its box can still be
    // read here.
    EXPECT_EQ(2, Question(0, {}).box->GetMode());
}

TEST(TestItem, ASingleChoiceQuestionKeepsOneTick)
{
    Question q(1, {0, 1, 2});
    q.choices[0]->Toggle();
    EXPECT_EQ(255, q.choices[0]->GetMark());
    // A choice's bit is 1 shifted by its value: value 0 gives 1, and value 2 below gives 4.
    EXPECT_EQ(1u, q.box->GetMask());
    q.choices[2]->Toggle();
    EXPECT_EQ(0, q.choices[0]->GetMark()) << "the first tick goes";
    EXPECT_EQ(255, q.choices[2]->GetMark());
    EXPECT_EQ(4u, q.box->GetMask()) << "the mask is the second choice's bit";
    // Toggling the ticked choice again unticks it, so even a single choice question can go back to
    // having no selection.
    q.choices[2]->Toggle();
    EXPECT_EQ(0u, q.box->GetMask());
}

TEST(TestItem, AMultipleChoiceQuestionAddsAndRemovesBits)
{
    Question q(0, {0, 1, 2});
    q.choices[0]->Toggle();
    q.choices[2]->Toggle();
    // Values 0 and 2 give 1 + 4 = 5. Taking value 0 away again leaves 4 and does not touch the
    // other tick.
    EXPECT_EQ(5u, q.box->GetMask());
    EXPECT_EQ(255, q.choices[0]->GetMark());
    q.choices[0]->Toggle();
    EXPECT_EQ(4u, q.box->GetMask());
    EXPECT_EQ(255, q.choices[2]->GetMark());
}

TEST(TestItem, ChoicesOfAnotherParagraphOrBeforeAnyBoxLeaveTheMask)
{
    exTestItem item(kPara);
    // The order of adding is the case under test: this choice shares the box's paragraph but
    // stands before it, while the one of kOther stands after the box but belongs elsewhere. Either
    // mismatch is enough to keep the mask at 0, though the choice's own mark still changes.
    exChoice* first = item.AddChoice(std::make_unique<exChoice>(kPara, 0));
    auto* box = static_cast<exChoiceBox*>(item.AddBox(std::make_unique<exChoiceBox>(kPara, zwstr(u"A"), 1200, 1)));
    exChoice* other = item.AddChoice(std::make_unique<exChoice>(kOther, 1));
    first->Toggle();
    EXPECT_EQ(255, first->GetMark()) << "a choice at index 0 has no box before it";
    EXPECT_EQ(0u, box->GetMask());
    other->Toggle();
    EXPECT_EQ(255, other->GetMark());
    EXPECT_EQ(0u, box->GetMask()) << "the box answers its own paragraph only";
}

TEST(TestItem, RevealTakesTwentyFiveRendersAndHidesAgainOnASelection)
{
    Question q(1, {0, 1});
    EXPECT_EQ(1, q.box->CanReveal());
    ASSERT_EQ(1, q.box->OnClicked());
    EXPECT_EQ(5, q.box->GetRevealState());
    EXPECT_EQ(0, q.box->OnClicked()) << "once";
    // The click leaves the state at 5 and each render adds 10, so 25 renders reach 5 + 250 = 255.
    // The loop has no other bound: it ends because a render that finds the state already at 255
    // returns 0.
    int renders = 0;
    while (q.box->Render(nullptr, nullptr, zRect(0, 0, 100, 20), 255, 0)) renders++;
    EXPECT_EQ(25, renders) << "5, 15, ... 245 then 255";
    EXPECT_EQ(255, q.box->GetRevealState());
    EXPECT_EQ(0, q.box->Render(nullptr, nullptr, zRect(0, 0, 100, 20), 255, 0));
    q.choices[1]->Toggle();
    EXPECT_EQ(0, q.box->GetRevealState()) << "a changed selection hides the answer again";
    EXPECT_EQ(1, q.box->CanReveal());

    exChoiceBox empty(kPara, zwstr(), 1200, 1);
    EXPECT_EQ(0, empty.OnClicked());
}

TEST(TestItem, TrueOrFalseBoxesNeedALetter)
{
    exTorFBox none(0, 1200), yes(u'T', 1200);
    EXPECT_EQ(0, none.CanReveal());
    EXPECT_EQ(0, none.OnClicked());
    EXPECT_EQ(0, none.Render(nullptr, nullptr, zRect(0, 0, 10, 10), 255, 0)) << "step 0 draws nothing";
    EXPECT_EQ(1, yes.OnClicked());
    // The render advances the state as well as drawing: it returns 1 and moves 5 to 15. The null
    // arguments show that the stepping needs no target.
    EXPECT_EQ(1, yes.Render(nullptr, nullptr, zRect(0, 0, 10, 10), 255, 0));
    EXPECT_EQ(15, yes.GetRevealState());
}

TEST(TestItem, TicksDimWhileTheAnswerRevealsAndComeBackOnTheNextTick)
{
    Question q(0, {0, 1, 2});
    q.choices[0]->Toggle();
    q.choices[2]->Toggle();
    ASSERT_EQ(1, q.box->OnClicked());
    q.box->Render(nullptr, nullptr, zRect(0, 0, 100, 20), 255, 0);
    EXPECT_EQ(15, q.box->GetRevealState());
    // A ticked choice's mark follows the box's reveal state in integer steps: at 15 it is (255 -
    // 7) >> 1 = 124, at 255 it is (255 - 127) >> 1 = 64.
    EXPECT_EQ((255 - 15 / 2) >> 1, q.choices[0]->GetMark());
    EXPECT_EQ((255 - 15 / 2) >> 1, q.choices[2]->GetMark());
    EXPECT_EQ(0, q.choices[1]->GetMark()) << "an unticked choice stays unticked";
    while (q.box->Render(nullptr, nullptr, zRect(0, 0, 100, 20), 255, 0))
    {
    }
    EXPECT_EQ((255 - 255 / 2) >> 1, q.choices[0]->GetMark()) << "64 at the end";
    // Ticking a further choice changes the selection, which ends the reveal, so the older ticks
    // return to full strength and the mask becomes 1 + 2 + 4 = 7.
    q.choices[1]->Toggle();
    EXPECT_EQ(255, q.choices[0]->GetMark()) << "full again";
    EXPECT_EQ(255, q.choices[1]->GetMark());
    EXPECT_EQ(7u, q.box->GetMask());
}

namespace
{
// The program's own face through the installed-font list, and a play page 1:1 with its sheet.
class AnswerText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the face.
        ASSERT_TRUE(fonts.ok);
        face = esSetting::m_pFontList->GetFontID(u"RI Zadez", nullptr);
        ASSERT_NE(0xFFFF, face);
        sheet.CheckMakeFont0();
        page.SetColorScheme(&scheme);
        page.SetStyleSheet(&sheet);
        root = page.AddPage(&kPage, 0);
        RECT all = kPage;
        subject = page.NewSubj(nullptr, root, &all, 0);
    }
    void Draw(DibSurface& surface) { scenetest::DrawDirect2D(page, surface); }

    static constexpr RECT kPage{0, 0, 200, 100};
    // Declared ahead of the sheet, the scheme and the page, so it is constructed before them and
    // destroyed after them.
    fonttest::InstalledFonts fonts;
    WORD face = 0xFFFF;
    esStyleSheet sheet{nullptr};
    esColorScheme scheme;
    elfPPage page{nullptr};
    elfSubject* root = nullptr;
    elfSubject* subject = nullptr;
};
} // namespace

TEST_F(AnswerText, ASpaceAdvancesByAFifthOfTheFontHeight)
{
    elfLogFont font;
    font.SetFont(face, face, 3000, 0xFF000000, 0);
    const int height = font.GetFontHeight();
    ASSERT_EQ(4233, height);
    exAnswerLabel label;
    label.Layout(zRect(0, 0, 20000, 10000), zwstr(u"A B"), font);
    EXPECT_EQ(1, label.built);
    EXPECT_EQ(1, label.GetRunCount()) << "one face holds them all";
    const std::vector<float> at = label.GetOrigins();
    ASSERT_EQ(3u, at.size());
    EXPECT_EQ(0.0f, at[0]);
    EXPECT_GT(at[1], 0.0f) << "A's width";
    // The division is in whole units: 4233 / 5 = 846. The origins hold one horizontal position per
    // character, counted from the start of the text, and label.x tells where that start lies.
    EXPECT_EQ((float)(height / 5), at[2] - at[1]) << "the space";
    EXPECT_LT(label.x, 10000) << "centred: the text starts left of the middle";
    EXPECT_GT(label.x, 0);

    exAnswerLabel empty;
    empty.Layout(zRect(0, 0, 100, 100), zwstr(), font);
    // A label with nothing to show still counts as built, so built alone does not mean that there
    // are runs to draw.
    EXPECT_EQ(1, empty.built);
    EXPECT_EQ(0, empty.GetRunCount());
}

// Hidden, a box draws no answer; tapped, the answer slides in and is drawn inside its
// rectangle at the end of the reveal.
TEST_F(AnswerText, ARevealedBoxShowsItsAnswer)
{
    exTestItem item(kPara);
    auto* box = static_cast<exChoiceBox*>(item.AddBox(std::make_unique<exChoiceBox>(kPara, zwstr(u"B"), 30, 1)));
    const RECT rc{50, 20, 150, 80};
    auto* area = new elfChoiceBox(subject, box, &rc);
    subject->Add(&page, area, 1);
    DibSurface surface(200, 100);
    // The drawing helper can fail fatally inside itself, which would only leave the helper; the
    // wrapper makes such a failure end this test too.
    ASSERT_NO_FATAL_FAILURE(Draw(surface));
    EXPECT_EQ(0, surface.CountNot(0xFFFFFFFF)) << "hidden: nothing";
    ASSERT_EQ(1, area->OnClicked());
    // 25 draws bring the state from 5 to 255, and one more draws the answer in its settled state.
    for (int i = 0; i < 26; i++) ASSERT_NO_FATAL_FAILURE(Draw(surface));
    EXPECT_EQ(255, box->GetRevealState());
    const int inside = surface.CountNot(0xFFFFFFFF);
    EXPECT_GT(inside, 30) << "the answer's letter";
    EXPECT_EQ(1, box->GetLabel().GetRunCount());
    int outside = 0;
    // Only the columns left and right of the box are scanned, at every height. The top byte is
    // forced to FF so that the comparison looks at colour alone.
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 200; x++)
            if ((x < 50 || x >= 150) && (surface.Pixel(x, y) | 0xFF000000) != 0xFFFFFFFF) outside++;
    EXPECT_EQ(0, outside) << "centred in the box";
    surface.SavePng(testsupport::OutputDir() + "/answer-revealed.png");
}
