#include <gtest/gtest.h>

#include "base/zgeometry.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/animation/tkpr.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/tests/shown_page.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "document/scene/elfscene.h"
#include "document/scene/tplykpr.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/scene/elfcorelist.h"
#include "document/scene/extestitem.h"

#include <string>

namespace
{
// A play page of 800 x 600 shown full size in a 1000 x 750 view by the stage's presenter.
struct Stage
{
    Stage()
    {
        scenetest::ShowPage(stage, page, lamp);
        page.TakeUpFlags();
    }
    esStage stage;
    elfPPage page{&stage, 0};
    elfLamp lamp{&stage};
};

// Counts its deletion.
class CountedSubject : public elfSubject
{
public:
    explicit CountedSubject(int* deaths) : elfSubject(nullptr, nullptr), m_deaths(deaths) {}
    ~CountedSubject() override { ++*m_deaths; }

private:
    int* m_deaths;
};
} // namespace

// The stage medium's blank page: 48000 x 27000, its main item with the default scheme (scheme
// colours resolve, not to transparent black), every layer to draw.
TEST(PlayPage, LoadEmptyPageMakesTheBlankPage)
{
    elfPPage page(nullptr, -1);
    ASSERT_NE(nullptr, page.GetPlayKpr());
    EXPECT_EQ(1, page.IsEmptyPage());
    page.LoadEmptyPage();
    const RECT& r = page.GetPageRect();
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(48000, r.right);
    EXPECT_EQ(27000, r.bottom);
    EXPECT_NE(nullptr, page.GetMainItem());
    ASSERT_NE(nullptr, page.GetColorScheme());
    EXPECT_EQ(page.GetMainItem()->GetColorScheme(), page.GetColorScheme());
    esColorScheme standard;
    EXPECT_NE(0u, standard.GetColor(0x5F02));
    EXPECT_EQ(standard.GetColor(0x5F02), page.toARGB(0x5F02));
    EXPECT_EQ(0xFF, page.TakeUpFlags());
    EXPECT_EQ(0, page.TakeUpFlags()) << "taken";
    EXPECT_EQ(-1, page.GetPPage());
    EXPECT_EQ(nullptr, page.GetPPL()) << "a null stage has no page list";
}

// The hand scale never passes 10; near scale 1 there is nothing to remove.
TEST(PlayPage, ZoomScaleStopsAt10AndScaleOneIsLeftAlone)
{
    Stage f;
    EXPECT_FLOAT_EQ(2.0f, f.page.AdjustZoomScale(2.0f));
    f.page.HandMatrix().Scale(6, 6, 1);
    EXPECT_FLOAT_EQ(10.0f / 6.0f, f.page.AdjustZoomScale(2.0f));
    EXPECT_FLOAT_EQ(0.5f, f.page.AdjustZoomScale(0.5f));

    f.page.HandMatrix().Reset();
    f.page.HandMatrix().Scale(1.05f, 1.05f, 1);
    const D2DMatrix before = f.page.GetHandMatrix();
    EXPECT_EQ(0, f.page.RemoveScale(POINT{500, 375}));
    EXPECT_EQ(before, f.page.GetHandMatrix());
    EXPECT_EQ(0, f.page.GetUpFlags());

    elfPPage alone(nullptr, 0);
    alone.HandMatrix().Scale(2, 2, 1);
    EXPECT_EQ(0, alone.RemoveScale(POINT{500, 375})) << "no presenter";
}

// Back to scale 1 from a zoom: the page fits the camera again and every layer redraws.
TEST(PlayPage, RemoveScaleReturnsToTheFittedPage)
{
    Stage f;
    D2DMatrix zoom;
    zoom.Scale(2, 2, 1);
    ASSERT_EQ(1, f.lamp.SetHandMatrix(&f.page, zoom, 1));
    f.page.TakeUpFlags();
    PlatformClockSetManual(5000);
    EXPECT_EQ(1, f.page.RemoveScale(POINT{500, 375}));
    EXPECT_FLOAT_EQ(2.0f, f.page.GetScale()) << "the page goes back over a second";
    PlatformClockAdvance(500);
    f.page.CheckFocalize();
    EXPECT_TRUE(f.page.GetFocalizer()->IsBusy());
    EXPECT_GT(f.page.GetScale(), 1.5f) << "swelling half-way";
    PlatformClockAdvance(500);
    f.page.CheckFocalize();
    PlatformClockSetReal();
    EXPECT_FALSE(f.page.GetFocalizer()->IsBusy());
    EXPECT_FLOAT_EQ(1.0f, f.page.GetScale());
    EXPECT_FLOAT_EQ(0.0f, f.page.GetHandMatrix().dx());
    EXPECT_FLOAT_EQ(0.0f, f.page.GetHandMatrix().dy());
    EXPECT_EQ(0xFF, f.page.TakeUpFlags());
    EXPECT_EQ(400, f.lamp.VtoP(POINT{500, 375}).x);
}

// Hand matrices are kept inside the camera: a page larger than it shows no gap, a smaller one
// is centred; the identity is left alone.
TEST(PlayPage, AdjustHandMatrixKeepsThePageInTheCamera)
{
    Stage f;
    const struct
    {
        D2DMatrix m;
        POINT offset;
    } cases[] = {
        {D2DMatrix(), {0, 0}},
        {D2DMatrix(2, 0, 0, 2, 100, 50), {-100, -50}},
        {D2DMatrix(2, 0, 0, 2, -900, -700), {100, 100}},
        {D2DMatrix(2, 0, 0, 2, -300, -200), {0, 0}},
        {D2DMatrix(0.5f, 0, 0, 0.5f, 0, 0), {200, 150}},
        {D2DMatrix(1, 0, 0, 1, 30, 0), {-30, 0}},
    };
    for (const auto& c : cases)
    {
        D2DMatrix m = c.m;
        const POINT offset = f.page.AdjustHandMatrix(m, 1, 1);
        EXPECT_EQ(c.offset.x, offset.x);
        EXPECT_EQ(c.offset.y, offset.y);
        EXPECT_FLOAT_EQ(c.m.dx() + c.offset.x, m.dx());
        EXPECT_FLOAT_EQ(c.m.dy() + c.offset.y, m.dy());
    }
    D2DMatrix m(2, 0, 0, 2, 100, 50);
    const POINT onlyX = f.page.AdjustHandMatrix(m, 1, 0);
    EXPECT_EQ(-100, onlyX.x);
    EXPECT_EQ(0, onlyX.y);
}

// "Page n Of m" from the play index and the stage's page box.
TEST(PlayPage, MakePageNumberNamesThePageOfTheShow)
{
    esStage stage;
    stage.GetPageBox()->m_nPageCount = 10;
    elfPPage page(&stage, 2);
    zwstr text;
    ASSERT_EQ(1, page.MakePageNumber(text));
    EXPECT_EQ(std::u16string(u"Page 3 Of 10"), std::u16string(text.GetString()));
    elfPPage alone(nullptr, 2);
    EXPECT_EQ(0, alone.MakePageNumber(text));
}

// A subject asks for the layer its root list draws; outside both lists nothing is asked.
TEST(PlayPage, SetUpFlagsByAsksForTheLayerOfTheSubject)
{
    elfPPage page(nullptr, 0);
    RECT r{0, 0, 100, 100};
    elfSubject* fg = page.AddPage(&r, 0);
    elfSubject* bg = page.AddPage(&r, 1);
    elfSubject* deep = page.NewSubj(nullptr, page.NewSubj(nullptr, fg, &r, 0), &r, 0);
    elfSubject* loose = page.NewSubj(nullptr, nullptr, &r, 0);
    page.TakeUpFlags();
    const struct
    {
        elfBaseSubject* s;
        WORD flags;
    } cases[] = {{fg, 2}, {deep, 2}, {bg, 1}, {page.GetBackgroundList(), 1}, {loose, 0}, {nullptr, 0}};
    for (const auto& c : cases)
    {
        page.SetUpFlagsBy(c.s);
        EXPECT_EQ(c.flags, page.TakeUpFlags());
    }
}

// The command surface hears of a state change once; the play bit comes from the keeper.
TEST(PlayPage, PageStateChangesRefreshTheCommandsOnce)
{
    elfPPage page(nullptr, 0);
    zUI::UpdateCommandUI(0);
    page.ModifyPageState(1, 4);
    EXPECT_EQ(4u, page.GetPageState());
    EXPECT_EQ(1, zUI::UpdateCommandUI(0));
    page.ModifyPageState(1, 4);
    EXPECT_EQ(0, zUI::UpdateCommandUI(0)) << "no change, no refresh";
    page.ModifyPageState(0, 4);
    EXPECT_EQ(0u, page.GetPageState());
    EXPECT_EQ(1, zUI::UpdateCommandUI(0));
    page.ModifyPageState(0, 4);
    EXPECT_EQ(0, zUI::UpdateCommandUI(0));

    page.UpdatePageState();
    EXPECT_EQ(TPlyKpr::kPlayBit | 0x80, page.GetPageState()) << "writable, and the show can end";
    EXPECT_EQ(1, zUI::UpdateCommandUI(0));
    page.UpdatePageState();
    EXPECT_EQ(0, zUI::UpdateCommandUI(0));
    page.ResetPage();
    EXPECT_EQ(0u, page.GetPageState());
    zUI::UpdateCommandUI(0);
}

// A released index is taken by the next subject and the old item goes.
TEST(PlayPage, InsertSubjectReusesAReleasedIndex)
{
    elfPPage page(nullptr, 0);
    int deaths = 0;
    auto* old = new CountedSubject(&deaths);
    const WORD index = page.InsertSubject(old);
    const WORD after = page.InsertSubject(new elfSubject(nullptr, nullptr));
    ASSERT_NE(index, after);
    page.ReleaseItem(old);
    EXPECT_EQ(0, deaths) << "released, not yet deleted";
    auto* fresh = new elfSubject(nullptr, nullptr);
    EXPECT_EQ(index, page.InsertSubject(fresh));
    EXPECT_EQ(1, deaths);
    EXPECT_EQ(fresh, page.GetItem(index));
    EXPECT_EQ(index, fresh->GetIndex());
    const int count = page.GetItemCount();
    auto* next = new elfSubject(nullptr, nullptr);
    EXPECT_EQ(count, page.InsertSubject(next)) << "no free index: appended";
}

// The keeper's page matrix reaches the presenter when the frame is updated.
TEST(PlayPage, UpdateFrameCarriesThePageMatrixToThePresenter)
{
    Stage f;
    f.page.UpdateFrame(&f.lamp);
    EXPECT_EQ(0, f.page.TakeUpFlags()) << "unchanged";
    f.page.GetKpr()->PageMatrix().Translate(100, 0);
    f.page.UpdateFrame(&f.lamp);
    EXPECT_FLOAT_EQ(100.0f, f.page.GetPageMatrix().dx());
    EXPECT_EQ(0xFF, f.page.TakeUpFlags());
    EXPECT_EQ(300, f.lamp.VtoP(POINT{500, 375}).x) << "the page moved 100 right under the view";
    EXPECT_EQ(0, f.page.GetPageID());
    f.page.SetPageID(7);
    EXPECT_EQ(7u, f.page.GetPageID());
}

// An area is brought to the camera's upper middle at the present scale.
TEST(PlayPage, PositonToAreaCentresTheArea)
{
    Stage f;
    elfLamp other(nullptr);
    EXPECT_EQ(0, f.page.PositonToArea(&other, zRect(0, 0, 10, 10))) << "not this presenter's page";
    EXPECT_EQ(0, f.page.PositonToArea(nullptr, zRect(0, 0, 10, 10)));
    D2DMatrix zoom;
    zoom.Scale(2, 2, 1);
    f.lamp.SetHandMatrix(&f.page, zoom, 1);
    EXPECT_EQ(1, f.page.PositonToArea(&f.lamp, zRect(200, 200, 300, 300)));
    EXPECT_FLOAT_EQ(2.0f, f.page.GetScale());
}

// Touch-draggable subjects are marked and listed once; option 0x40 hides them; clearing the page
// empties the list.
TEST(PlayPage, CoreObjectsAreMarkedAndListedOnce)
{
    elfPPage page(nullptr, 0);
    auto* container = new elfSubject(nullptr, nullptr);
    auto* a = new elfSubject(nullptr, nullptr);
    auto* b = new elfSubject(nullptr, nullptr);
    page.AddItem(container);
    page.AddItem(a);
    page.AddItem(b);

    EXPECT_EQ(1, page.AddCoreObject(container, a, 0x01));
    EXPECT_TRUE(a->IsCoreObj());
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(1, page.AddCoreObject(container, a, 0x40)) << "already one: nothing more";
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(1, page.AddCoreObject(container, b, 0x41));
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(0, page.AddCoreObject(container, nullptr, 0));

    elfCoreList* list = page.GetCoreObjectList();
    ASSERT_EQ(2, list->GetCount());
    EXPECT_EQ(a, list->GetAt(0)->GetTarget());
    EXPECT_EQ(container, list->GetAt(0)->GetContainer());
    EXPECT_EQ(0x01, list->GetAt(0)->GetOptions());
    EXPECT_EQ(b, list->GetAt(1)->GetTarget());
    EXPECT_EQ(nullptr, list->GetAt(2));

    page.ResetPage();
    EXPECT_EQ(0, list->GetCount());
}

// One question per run of its paragraphs: a paragraph of a question counts as the question's
// own paragraph; another question starts a new item.
TEST(PlayPage, TestItemsFollowTheQuestionParagraph)
{
    elfPPage page(nullptr, 0);
    // Declared first: the paragraphs let go of it when they go.
    esQues ques;
    esPara head, choice, other;
    choice.BindQues(&ques);
    head.BindQues(&ques); // the question belongs to its head paragraph
    ASSERT_EQ(&head, ques.GetOwner());

    EXPECT_EQ(nullptr, page.exGetTestItem(nullptr));
    exTestItem* first = page.exGetTestItem(&head);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(&head, first->GetPara());
    EXPECT_EQ(0, first->GetIndex());
    EXPECT_EQ(first, page.exGetTestItem(&choice)) << "the choice answers for its question";
    EXPECT_EQ(first, page.exGetTestItem(&head));

    exTestItem* second = page.exGetTestItem(&other);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(1, second->GetIndex());
    EXPECT_EQ(&other, second->GetPara());
    exTestItem* third = page.exGetTestItem(&head);
    EXPECT_NE(first, third) << "only the last item is reused";
    EXPECT_EQ(3, page.GetTestItemCount());

    page.ResetPage();
    EXPECT_EQ(0, page.GetTestItemCount());
}

// The canvas takes a page's redraw requests from the page itself: they are given up, a second
// pass asks nothing, and a missing page asks only what was pending.
TEST(PlayPage, TheStageCanvasTakesThePagesRedrawRequests)
{
    esStage stage;
    esStageCanvas canvas(&stage);
    elfPPage page(&stage, 0);
    page.TakeUpFlags();
    EXPECT_EQ(0x0F, canvas.TakeRenderMask(nullptr)) << "a new canvas redraws every layer of normal mode";
    page.SetUpFlags(2);
    EXPECT_EQ(0x02, canvas.TakeRenderMask(&page));
    EXPECT_EQ(0, page.TakeUpFlags());
    EXPECT_EQ(0, canvas.TakeRenderMask(&page));
    page.SetUpFlags(0x200);
    EXPECT_EQ(0x811F, canvas.TakeRenderMask(&page));
}
