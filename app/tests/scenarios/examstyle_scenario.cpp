// A teacher changes how answer boxes look: a line typed, a choice box put at its end from the
// Insert tab, then the Answer Boxes group's corner button opens the exam style dialog; on the
// choice-box page the sample questions show the box, three wide brackets typed for its left
// bracket widen the box in the sample and, after OK, in the text. Ctrl+Z gives the old bracket
// back.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/exam/epdlgexam.h"
#include "app/exam/epfrmexam.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/para/espara.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
int ChoiceBoxAt(esPara* para)
{
    for (int i = 0; para && i < para->length(); i++)
        if (esChrObj* c = para->GetChrObj(i); c && c->isKindOf(esChoiBox::ID())) return i;
    return -1;
}
} // namespace

TEST_F(Scenario, ExamStyle)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(FillScreenByCaption()) << "the caption's double click";
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"The smallest prime number is ");
    session.Advance(500);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    ASSERT_TRUE(ReachableMainToolButton(epcmd::kChoiceBox)) << "the Choice Box button is past the window";
    ASSERT_TRUE(ClickMainToolButton(epcmd::kChoiceBox));
    session.Advance(1000);
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_FALSE(paras.empty());
    const int box = ChoiceBoxAt(paras[0]);
    ASSERT_GE(box, 0) << "the button put a choice box into the text";
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const int before = ClientAtChar(view, paras[0], box + 1).x - ClientAtChar(view, paras[0], box).x;
    ASSERT_GT(before, 0);
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    const std::u16string kept = sheet->GetExamStyle()->m_strTexts[0].GetString();

    xToolbarButton* corner = MainToolCornerButton(epcmd::kExamStyle);
    ASSERT_NE(corner, nullptr) << "the Answer Boxes group has its corner button";
    bool shown = false;
    session.OnModal(IDD_EXAMSTYLE, [&](HWND dialog) {
        shown = true;
        session.Tab(IDC_EXAMSTYLE_TAB).Select(1);
        HWND page = session.Page(IDD_EXAMCHOICE);
        ASSERT_NE(page, nullptr) << "the choice-box page";
        // The option labels' preview shows its labels ("A. B. C. ...") in their font.
        ui::Image labels = session.Snapshot(::GetDlgItem(page, IDC_EXAMCHO_LABEL_PREVIEW));
        ASSERT_TRUE(labels.valid());
        EXPECT_GT(labels.InkApart(RECT{0, 0, labels.width(), labels.height()}, 96), 20) << "the labels are drawn";
        ui::Image page0 = session.Snapshot(dialog);
        EXPECT_TRUE(page0.valid() && page0.SavePng(PicturePath("choice-page")));
        HWND left = ::GetDlgItem(page, IDC_EXAMPAGE_LEFT_BRACKET);
        ::SetWindowTextW(left, u"\x3010\x3010\x3010");
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_EXAMPAGE_LEFT_BRACKET, CBN_EDITCHANGE), (LPARAM)left);
        session.PumpUntilIdle();
        ui::Image page1 = session.Snapshot(dialog);
        EXPECT_TRUE(page1.valid() && page1.SavePng(PicturePath("three-brackets")));
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, IDC_EXAMSTYLE_APPLY_ALL))) << "a document's choice";
        session.Click(IDOK);
    });
    ASSERT_TRUE(ClickMainToolCornerButton(epcmd::kExamStyle));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(shown) << "the corner button opened the exam style dialog";
    session.Advance(1000);
    EXPECT_EQ(std::u16string(sheet->GetExamStyle()->m_strTexts[0].GetString()), u"\x3010\x3010\x3010");
    paras = Paragraphs(doc);
    const int wider = ClientAtChar(view, paras[0], box + 1).x - ClientAtChar(view, paras[0], box).x;
    EXPECT_GT(wider, before + 10) << "the box in the text takes the wider bracket";
    Shot("wider-box");

    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(std::u16string(sheet->GetExamStyle()->m_strTexts[0].GetString()), kept) << "Ctrl+Z";
    paras = Paragraphs(doc);
    EXPECT_EQ(ClientAtChar(view, paras[0], box + 1).x - ClientAtChar(view, paras[0], box).x, before);
}
