// The label tool's press: a label with the label state's text at the pressed point goes in on its
// carrier line as one undo step (0x8000000) and is selected. Placing continuously keeps the tool
// and counts the text up; otherwise the label dialog runs again, and Cancel ends the tool. Placed
// labels are edited alone in their own dialog, together in the object properties' Label tab.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/dialogs/function/epdlglabel.h"
#include "app/dialogs/function/epdlglabletext.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/tests/canvasview.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/segments/esseglable.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapeline.h"
#include "ui/tests/uifixture.h"

namespace
{
constexpr int kLabelTool = 0x8000000 | 0x600D;

class LabelPlacing : public viewtest::CanvasView
{
protected:
    LabelPlacing() : saved(epDlgLableText::GetLastText()), savedOptions(epDlgLableText::GetLabelOptions()) {}
    ~LabelPlacing() override { epDlgLableText::SetLabelState(saved, zwstr(), zwstr(), savedOptions); }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    // A click at the canvas point with the tool armed (its release queued before the press is
    // handled, so the text is not carried).
    void Click(POINT internal)
    {
        ShowCanvasAround(internal);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(internal), 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONUP, Screen(internal), 0);
        agent->OnCreateMouse(Doc(internal), 0, WM_LBUTTONDOWN);
        session.PumpUntilIdle();
    }
    esSegLable* LabelAt(int index)
    {
        int i = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext(), i++)
            if (i == index) return s->GetSeg() && s->GetSeg()->isOf(esSegLable::ID()) ? static_cast<esSegLable*>(s->GetSeg()) : nullptr;
        return nullptr;
    }
    zwstr TextOf(esSegLable* label) { return label ? zwstr(label->GetText()).Left((unsigned)label->GetTextLength()) : zwstr(); }
    const zwstr saved;
    const int savedOptions;
};
} // namespace

TEST_F(LabelPlacing, ContinuousPlacingKeepsTheToolAndCountsTheText)
{
    epDlgLableText::SetLabelState(zwstr(u"A"), zwstr(), zwstr(), epDlgLableText::kContinuously | epDlgLableText::kIncrement);
    ASSERT_EQ(agent->BeginCreateShape(0x600D), 1);
    Click(POINT{3000, 3000});
    session.ExpectModalsDone();
    ASSERT_EQ(Canvas()->GetShapeCount(), 1) << "no label";
    esSegLable* first = LabelAt(0);
    ASSERT_NE(first, nullptr) << "the shape carries no label";
    EXPECT_EQ(TextOf(first), zwstr(u"A"));
    esShapeBase* carrier = Canvas()->GetFirstChild();
    EXPECT_TRUE(carrier->isOf(esShapeLine::ID()));
    EXPECT_EQ(carrier->m_dwFlags & 0x4001007u, 0x4001007u) << "the carrier draws a line of its own";
    EXPECT_TRUE(Canvas()->IsSelected(carrier));
    EXPECT_EQ(LastCommand(), 0x8000000);
    const POINT anchor = first->GetAcmePoint(0);
    EXPECT_NEAR(anchor.x, 3000, 200);
    EXPECT_NEAR(anchor.y, 3000, 200);
    EXPECT_EQ(agent->GetActiveTool(), kLabelTool) << "the tool did not stay armed";

    Click(POINT{6000, 3000});
    ASSERT_EQ(Canvas()->GetShapeCount(), 2);
    EXPECT_EQ(TextOf(LabelAt(1)), zwstr(u"B")) << "the text did not count up";
    agent->UndoRedo(1);
    EXPECT_EQ(Canvas()->GetShapeCount(), 1) << "one undo took more than the last label";
    agent->UndoRedo(1);
    EXPECT_EQ(Canvas()->GetShapeCount(), 0);
}

// Without continuous placing the dialog asks before the next label: OK keeps the tool with the
// text entered, Cancel ends it. Unchecking "Continuously" clears the counting options with it.
TEST_F(LabelPlacing, TheDialogAsksBeforeTheNextLabel)
{
    epDlgLableText::SetLabelState(zwstr(u"P"), zwstr(), zwstr(), 0);
    ASSERT_EQ(agent->BeginCreateShape(0x600D), 1);
    session.OnModal(IDD_LABLETEXT, [&](HWND dialog) {
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_LABLETEXT_CONTINUOUS), (UINT)BST_UNCHECKED);
        session.Edit(IDC_LABEL_BODY).Type(u"Q");
        session.Click(IDC_LABLETEXT_INCREMENT);
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_LABLETEXT_CONTINUOUS), (UINT)BST_CHECKED)
            << "counting up goes with continuous placing";
        session.Click(IDC_LABLETEXT_CONTINUOUS);
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_LABLETEXT_INCREMENT), (UINT)BST_UNCHECKED);
        session.Click(IDOK);
    });
    Click(POINT{3000, 3000});
    session.ExpectModalsDone();
    ASSERT_EQ(Canvas()->GetShapeCount(), 1);
    EXPECT_EQ(TextOf(LabelAt(0)), zwstr(u"P"));
    EXPECT_EQ(agent->GetActiveTool(), kLabelTool) << "OK did not keep the tool";
    EXPECT_EQ(epDlgLableText::GetLabelOptions(), 0);

    session.OnModal(IDD_LABLETEXT, [&](HWND) { session.Click(IDCANCEL); });
    Click(POINT{6000, 3000});
    session.ExpectModalsDone();
    ASSERT_EQ(Canvas()->GetShapeCount(), 2);
    EXPECT_EQ(TextOf(LabelAt(1)), zwstr(u"Q")) << "the text entered at OK is not the next label's";
    EXPECT_EQ(agent->GetActiveTool(), 0) << "Cancel left the tool armed";
}

// A lone label's own dialog opens on its text with the placing options off; OK writes the text as
// one undo step (950), Cancel writes nothing.
TEST_F(LabelPlacing, ALoneLabelsDialogEditsItsText)
{
    epDlgLableText::SetLabelState(zwstr(u"A"), zwstr(), zwstr(), epDlgLableText::kContinuously);
    ASSERT_EQ(agent->BeginCreateShape(0x600D), 1);
    Click(POINT{3000, 3000});
    agent->SetActiveTool(0, 1);
    ASSERT_NE(LabelAt(0), nullptr);
    Canvas()->SetSelObj(Canvas()->GetFirstChild(), 3);

    session.OnModal(IDD_LABLETEXT, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(agent->EditObjectStyle(1), 0);
    session.ExpectModalsDone();
    EXPECT_EQ(LastCommand(), 0x8000000) << "a cancelled dialog left a step";

    std::u16string shown;
    BOOL placingOffered = TRUE;
    session.OnModal(IDD_LABLETEXT, [&](HWND dialog) {
        // The text is the style page's, inside the dialog.
        shown = session.Edit(IDC_LABEL_BODY).Text();
        placingOffered = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_LABLETEXT_CONTINUOUS));
        session.Edit(IDC_LABEL_BODY).Type(u"Z");
        session.Click(IDOK);
    });
    EXPECT_EQ(agent->EditObjectStyle(1), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(shown, u"A") << "the dialog did not show the label's text";
    EXPECT_FALSE(placingOffered) << "the label tool's options are offered for an existing label";
    EXPECT_EQ(TextOf(LabelAt(0)), zwstr(u"Z"));
    EXPECT_EQ(LastCommand(), 950);
    EXPECT_EQ(epDlgLableText::GetLastText(), zwstr(u"A")) << "editing a label changed what the tool places";
    agent->UndoRedo(1);
    EXPECT_EQ(TextOf(LabelAt(0)), zwstr(u"A")) << "undo did not bring the text back";
}

// Two labels selected together open the object properties, whose Label tab takes their common
// look: a border clicked on there goes to both as one undo step (1280), which one undo takes back.
TEST_F(LabelPlacing, TwoLabelsTakeTheLabelTabsBorderAsOneStep)
{
    uitest::UserFolders folders; // the label page reads the label schemes
    epDlgLableText::SetLabelState(zwstr(u"A"), zwstr(), zwstr(), epDlgLableText::kContinuously | epDlgLableText::kIncrement);
    ASSERT_EQ(agent->BeginCreateShape(0x600D), 1);
    Click(POINT{3000, 3000});
    Click(POINT{6000, 3000});
    agent->SetActiveTool(0, 1);
    ASSERT_NE(LabelAt(0), nullptr);
    ASSERT_NE(LabelAt(1), nullptr);
    Canvas()->SetSelObj(Canvas()->GetFirstChild(), 3);
    Canvas()->SetSelObj(Canvas()->GetLastChild(), 4);
    ASSERT_EQ(Canvas()->State()->GetCount(), 2);

    bool tab = false;
    session.OnModal(IDD_EPDLGOBJPROPERTY, [&](HWND dialog) {
        HWND tabs = ::GetDlgItem(dialog, IDC_OBJPROP_TAB);
        const int count = (int)::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < count && !tab; i++)
        {
            session.Tab(IDC_OBJPROP_TAB).Select(i);
            if (HWND page = session.Page(IDD_LABELPAGE))
            {
                tab = true;
                session.Click(::GetDlgItem(page, IDC_LABEL_BORDER), POINT{4, 5});
            }
        }
        session.Click(IDOK);
    });
    EXPECT_EQ(agent->EditObjectStyle(1), 1);
    session.ExpectModalsDone();
    ASSERT_TRUE(tab) << "the object properties have no label tab";
    for (int i : {0, 1})
    {
        EXPECT_EQ(LabelAt(i)->GetFlags() & ES_LABLE_FRAME, ES_LABLE_FRAME) << "label " << i;
        EXPECT_EQ(TextOf(LabelAt(i)), zwstr(i == 0 ? u"A" : u"B")) << "the tab changed a text";
    }
    EXPECT_EQ(LastCommand(), 1280);
    agent->UndoRedo(1);
    for (int i : {0, 1}) EXPECT_EQ(LabelAt(i)->GetFlags() & ES_LABLE_FRAME, 0) << "undo left label " << i << " framed";
}
