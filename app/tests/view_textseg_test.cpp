// Text boxes on a canvas in the editor view: the double click's editor opens the text content
// dialog on the box; OK with a new text is one undo step that one undo takes back, OK with the
// same text and Cancel record nothing. And the view's canvas menu: the property entries it
// offers for a selection and for a canvas standing in text, and the reference-line entries that
// outlive their mode by four menus.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewmenu.h"
#include "app/dialogs/shape/eptabtextbox.h"
#include "app/tests/canvasview.h"
#include "document/canvas/escanvas.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegtext.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/esintext.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class CanvasTextBox : public viewtest::CanvasView
{
protected:
    // A text box on the canvas from (1000, 1000) to (9000, 4000) reading "first", selected.
    CanvasTextBox()
    {
        box = new esShapeLine(POINT{1000, 1000}, ES_SEG_TEXT, 0);
        seg = static_cast<esSegText*>(box->GetSeg());
        seg->MovePoint(zPoint(9000, 4000), 1, 0, nullptr);
        seg->text() = u"first";
        box->SetModifiedFlags(0);
        Canvas()->AddItem(box, 1);
        // Laid out, as drawing it does.
        box->RecalcLayout();
        Canvas()->SetSelObj(box, 3);
    }

    std::u16string Text() const { return std::u16string(seg->text().GetString(), (size_t)seg->text().GetLength()); }

    // The double click's editor at the box's middle with the user typing text (null: keeping
    // it) and pressing the button.
    int EditWith(const char16_t* text, int button)
    {
        esHitTest test;
        test.Initialize(POINT{5000, 2500}, agent->GetActiveGPage(), 100, 0);
        EXPECT_TRUE(box->HitTestObjClick(&test, 0));
        EXPECT_EQ(test.GetSelType(), ES_HIT_SEGTEXT_INSIDE);
        session.OnModal(IDD_EPDLGTEXTBOX,
                        [&](HWND dialog)
                        {
                            HWND edit = ::GetDlgItem(dialog, IDC_TEXTBOX_TEXT);
                            ASSERT_NE(edit, nullptr);
                            WCHAR shown[64] = {};
                            ::GetWindowTextW(edit, shown, 64);
                            seen = shown;
                            if (text) ::SetWindowTextW(edit, text);
                            session.Click(button);
                        });
        const int result = view->EditObjectByHit(box, &test);
        session.ExpectModalsDone();
        return result;
    }

    esShapeLine* box = nullptr;
    esSegText* seg = nullptr;
    std::u16string seen;
};

bool Has(const std::vector<UINT>& ids, UINT id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

TEST_F(CanvasTextBox, OkWithANewTextIsOneUndoStep)
{
    EXPECT_EQ(EditWith(u"second", IDOK), 1);
    EXPECT_EQ(seen, u"first") << "the dialog starts from the box's text";
    EXPECT_EQ(Text(), u"second");
    ASSERT_NE(agent->CanUndo(1), 0);
    agent->UndoRedo(1);
    EXPECT_EQ(Text(), u"first");
    EXPECT_EQ(agent->CanUndo(1), 0) << "one step held the change";
    ASSERT_NE(agent->CanUndo(0), 0);
    agent->UndoRedo(0);
    EXPECT_EQ(Text(), u"second") << "redo brings the new text back";
}

TEST_F(CanvasTextBox, OkWithTheSameTextAndCancelRecordNothing)
{
    EXPECT_EQ(EditWith(nullptr, IDOK), 1);
    EXPECT_EQ(Text(), u"first");
    EXPECT_EQ(agent->CanUndo(1), 0) << "the same text records no undo step";
    EXPECT_EQ(EditWith(u"other", IDCANCEL), 1) << "a cancelled dialog still handles the click";
    EXPECT_EQ(Text(), u"first");
    EXPECT_EQ(agent->CanUndo(1), 0);
}

// Outside the box, or on its outline, the double click is no text edit.
TEST_F(CanvasTextBox, OnlyTheInsideOpensTheDialog)
{
    esHitTest test;
    test.Initialize(POINT{1000, 2500}, agent->GetActiveGPage(), 100, 0);
    ASSERT_TRUE(box->HitTestObjClick(&test, 0));
    EXPECT_EQ(view->EditObjectByHit(box, &test), 0);
    EXPECT_EQ(view->EditObjectByHit(box, nullptr), 0);
    EXPECT_EQ(session.PendingModals(), 0u);
}

// A selection offers the object style entry last, after a separator; without a selection it is
// gone; the canvas entry needs a canvas standing in text.
TEST_F(CanvasTextBox, TheCanvasMenuOffersTheSelectionsStyle)
{
    std::vector<UINT> ids = epViewMenu::CanvasEntries(agent);
    ASSERT_TRUE(Has(ids, 630));
    EXPECT_FALSE(Has(ids, 486)) << "the page's own canvas stands in no text";
    const auto at = std::find(ids.begin(), ids.end(), 630u);
    ASSERT_NE(at, ids.begin());
    EXPECT_EQ(*(at - 1), 0u) << "a separator before the style entry";
    EXPECT_TRUE(Has(ids, 33148));
    EXPECT_TRUE(Has(ids, 32874));
    EXPECT_NE(ids.front(), 0u);
    EXPECT_NE(ids.back(), 0u);
    for (size_t i = 1; i < ids.size(); i++) EXPECT_FALSE(ids[i] == 0 && ids[i - 1] == 0) << i;
    EXPECT_EQ(epViewMenu::CanvasMenuFor(agent), ids) << "no edit handles: the canvas menu";

    // A canvas standing in text: the canvas entry, and the style entry right after it with no
    // second separator.
    esEmbedder host;
    Canvas()->SetHost(&host);
    ids = epViewMenu::CanvasEntries(agent);
    Canvas()->SetHost(nullptr);
    const auto canvasAt = std::find(ids.begin(), ids.end(), 486u);
    ASSERT_NE(canvasAt, ids.end());
    ASSERT_NE(canvasAt + 1, ids.end());
    EXPECT_EQ(*(canvasAt + 1), 630u);

    box->m_nObjKey = 0;
    Canvas()->SetActive(nullptr);
    ids = epViewMenu::CanvasEntries(agent);
    EXPECT_FALSE(Has(ids, 630));
    EXPECT_FALSE(Has(ids, 33148));
    EXPECT_FALSE(Has(ids, 32874));
}

// The reference-line entries show while the mode is on and for four menus after it ends.
TEST_F(CanvasTextBox, ReferenceLineEntriesOutliveTheirModeByFourMenus)
{
    epViewMenu::SetRefLineWord(0x0801);
    for (int menu = 1; menu <= 4; menu++)
        EXPECT_TRUE(Has(epViewMenu::CanvasEntries(agent), 1137)) << "menu " << menu;
    EXPECT_FALSE(Has(epViewMenu::CanvasEntries(agent), 1137)) << "the fifth menu";
    epViewMenu::SetRefLineWord(0x0820);
    EXPECT_TRUE(Has(epViewMenu::CanvasEntries(agent), 1129));
    epViewMenu::SetRefLineWord(0);
}

// Without an active canvas there is no menu.
TEST(ViewMenu, NoCanvasNoMenu)
{
    EXPECT_TRUE(epViewMenu::CanvasEntries(nullptr).empty());
    EXPECT_EQ(epViewMenu::MakePanel(nullptr, {}), nullptr);
}
