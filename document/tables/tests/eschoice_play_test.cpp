#include <gtest/gtest.h>

#include "document/para/espara.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elfpage.h"
#include "document/scene/extestitem.h"
#include "document/tables/esintext.h"
#include "document/testing/esline_fixture.h"

namespace
{
// Sizes an object as a layout would: 300 wide, 200 above the baseline and 50 below.
void Size(esCharEx* obj)
{
    obj->m_abc = ABC{0, 300, 0};
    obj->m_nAscent = 200;
    obj->m_nDescent = 50;
}

elfItem* HitAt(elfPPage& page, int x, int y)
{
    ELFHITTAG tag(&page, x, y, 0);
    page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
    return tag.GetHitCode() == 5 ? tag.GetHitItem() : nullptr;
}

// The paragraph reads "x" with a lettered answer box answering "B" after it.
esChoiBox* FillWithAnsweredBox(esPara& para)
{
    linetest::Fill(para, u"x", 0);
    auto* box = new esChoiBox;
    box->m_wSetting = 0x1000 | 30;
    box->SetAnswer(u"B");
    para.AddChrObj(box, 1, nullptr);
    return box;
}
} // namespace

// On a play page an answer box and a choice mark of a paragraph join the paragraph's question
// and put tap areas over themselves; a tap reveals the answer and ticks the choice.
TEST(ChoicePlay, BoxAndMarkLoadTheirAreasOnAPlayPage)
{
    elfPPage page(nullptr);
    const RECT all{0, 0, 5000, 5000};
    elfSubject* root = page.AddPage(&all, 0);
    ASSERT_NE(nullptr, root);
    esPara para;
    esChoiBox* box = FillWithAnsweredBox(para);
    auto* mark = new esChoice;
    para.AddChrObj(mark, 2, nullptr);
    mark->UpdateNumber(nullptr);
    ASSERT_TRUE(mark->IsValid());
    Size(box);
    Size(mark);

    box->Load(&page, root, 100, 100, 0, 1.0f);
    mark->Load(&page, root, 1000, 100, 0, 1.0f);
    ASSERT_EQ(1, page.GetTestItemCount());
    exTestItem* question = page.exGetTestItem(&para);
    EXPECT_EQ(1, question->GetBoxCount());
    EXPECT_EQ(1, question->GetChoiceCount());

    elfItem* boxArea = HitAt(page, 250, 200);
    ASSERT_NE(nullptr, boxArea);
    EXPECT_TRUE(boxArea->isOf(elfChoiceBox::ID()));
    EXPECT_EQ(nullptr, HitAt(page, 450, 200)) << "beside the box";
    elfItem* markArea = HitAt(page, 1100, 340);
    ASSERT_NE(nullptr, markArea);
    EXPECT_TRUE(markArea->isOf(elfChoiceArea::ID()));
    EXPECT_EQ(mark->GetNumber(), static_cast<elfChoiceArea*>(markArea)->GetChoice()->GetValue());

    ELFHITTAG tap(&page, 250, 200, 0);
    page.GetForegroundList()->HitTest(tap, D2DMatrix(), 9);
    EXPECT_EQ(1, elfClickArea::DispatchTap(&page, tap));
    EXPECT_EQ(nullptr, HitAt(page, 250, 200)) << "revealed: no longer clickable";
    ELFHITTAG tick(&page, 1100, 340, 0);
    page.GetForegroundList()->HitTest(tick, D2DMatrix(), 9);
    EXPECT_EQ(1, elfClickArea::DispatchTap(&page, tick));
    EXPECT_EQ(255, static_cast<elfChoiceArea*>(markArea)->GetChoice()->GetMark());
}

// Outside a paragraph, without a page or on no play page nothing is loaded; an unnumbered mark
// and a true-or-false box without a letter load, the box never clickable.
TEST(ChoicePlay, WhatLoadsNothing)
{
    elfPPage page(nullptr);
    const RECT all{0, 0, 5000, 5000};
    elfSubject* root = page.AddPage(&all, 0);
    esChoiBox loose;
    Size(&loose);
    loose.Load(&page, root, 0, 0, 0, 1.0f);
    EXPECT_EQ(0, page.GetTestItemCount()) << "in no paragraph";

    esPara para;
    linetest::Fill(para, u"x", 0);
    auto* box = new esChoiBox;
    box->m_wSetting = 0x3000;
    para.AddChrObj(box, 1, nullptr);
    auto* mark = new esChoice;
    para.AddChrObj(mark, 2, nullptr);
    Size(box);
    Size(mark);
    box->Load(nullptr, root, 0, 0, 0, 1.0f);
    box->Load(&page, nullptr, 0, 0, 0, 1.0f);
    EXPECT_EQ(0, page.GetTestItemCount());
    mark->Load(&page, root, 1000, 0, 0, 1.0f);
    EXPECT_EQ(0, page.GetTestItemCount()) << "an unnumbered mark";
    box->Load(&page, root, 100, 100, 0, 1.0f);
    ASSERT_EQ(1, page.GetTestItemCount());
    EXPECT_EQ(nullptr, HitAt(page, 250, 200)) << "a true-or-false box without its letter";
}

// A tick on a played page reaches the question's answer box: the box shows the ticked answer,
// and an answer revealed before hides again until the next tap.
TEST(ChoicePlay, ATickUpdatesTheAnswerOfItsQuestion)
{
    elfPPage page(nullptr);
    const RECT all{0, 0, 5000, 5000};
    elfSubject* root = page.AddPage(&all, 0);
    esPara para;
    esChoiBox* box = FillWithAnsweredBox(para);
    auto* first = new esChoice;
    para.AddChrObj(first, 2, nullptr);
    auto* second = new esChoice;
    para.AddChrObj(second, 3, nullptr);
    first->UpdateNumber(nullptr);
    second->UpdateNumber(nullptr);
    for (esCharEx* obj : {(esCharEx*)box, (esCharEx*)first, (esCharEx*)second}) Size(obj);
    box->Load(&page, root, 100, 100, 0, 1.0f);
    first->Load(&page, root, 1000, 100, 0, 1.0f);
    second->Load(&page, root, 2000, 100, 0, 1.0f);
    exTestItem* question = page.exGetTestItem(&para);
    ASSERT_EQ(3, question->GetCount());
    auto* answer = dynamic_cast<exChoiceBox*>(question->GetAt(0));
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(1, answer->GetMode()) << "a single-choice box";

    ELFHITTAG reveal(&page, 250, 200, 0);
    page.GetForegroundList()->HitTest(reveal, D2DMatrix(), 9);
    ASSERT_EQ(1, elfClickArea::DispatchTap(&page, reveal));
    EXPECT_EQ(5, answer->GetRevealState());
    auto tick = [&](int x) {
        ELFHITTAG tag(&page, x, 340, 0);
        page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
        return elfClickArea::DispatchTap(&page, tag);
    };
    ASSERT_EQ(1, tick(1100));
    EXPECT_EQ(1u << first->GetNumber(), answer->GetMask());
    EXPECT_EQ(0, answer->GetRevealState()) << "the revealed answer hides again";
    ASSERT_EQ(1, tick(2100));
    EXPECT_EQ(1u << second->GetNumber(), answer->GetMask()) << "one tick in a single-choice question";
    EXPECT_EQ(0, static_cast<exChoice*>(question->GetAt(1))->GetMark());
    EXPECT_EQ(255, static_cast<exChoice*>(question->GetAt(2))->GetMark());
}
