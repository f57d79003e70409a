// A new user labels a drawing with a text box: the text box tool dragged over the page makes a
// box showing the default text; a double click on it opens the text content dialog, where the
// user types the label and confirms: the page shows the label. Ctrl+Z brings the default text
// back and Ctrl+Y the label again; OK with the text unchanged adds no undo step. Saved, closed
// and opened again, the box holds the label in the same font.
#include "app/tests/scenarios/scenario.h"

#include <string>

#include "app/dialogs/shape/eptabtextbox.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegtext.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
esSegText* TextBoxOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->type() == ES_SEG_TEXT) return static_cast<esSegText*>(s->GetSeg());
    return nullptr;
}

std::u16string TextOf(const esSegText* seg)
{
    return seg ? std::u16string(seg->text().GetString(), (size_t)seg->text().GetLength()) : u"";
}
} // namespace

TEST_F(Scenario, CanvasText)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const POINT from{client.right * 30 / 100, client.bottom * 30 / 100};
    const POINT to{client.right * 60 / 100, client.bottom * 45 / 100};
    const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const RECT viewOnFrame = ViewOnFrame();
    const RECT boxOnFrame{viewOnFrame.left + from.x + 4, viewOnFrame.top + from.y + 4, viewOnFrame.left + to.x - 4,
                          viewOnFrame.top + to.y - 4};

    const int emptyInk = InkIn(Shot("empty"), boxOnFrame).dark;
    DrawWithTool(viewWnd, epcmd::kText, from, to);
    esSegText* seg = TextBoxOn(canvas);
    ASSERT_NE(seg, nullptr) << "the text box tool made no box";
    const std::u16string defaultText = TextOf(seg);
    EXPECT_FALSE(defaultText.empty()) << "a new box shows the default text";
    EXPECT_EQ(seg->GetRectFlags(), esSegText::m_btDefStyle);
    const int defaultInk = InkIn(Shot("drawn"), boxOnFrame).dark;
    EXPECT_GT(defaultInk, emptyInk) << "the default text is not on the page";

    // A double click inside the box: the dialog shows its text; the user types the label.
    std::u16string shown;
    const auto editBox = [&](const char16_t* typed)
    {
        session.OnModal(IDD_EPDLGTEXTBOX,
                        [&](HWND dialog)
                        {
                            // The dialog came up on the second press: the hand lets the
                            // button go before it types.
                            if (ui::InputRoad* road = session.Road())
                            {
                                POINT at = middle;
                                ::ClientToScreen(viewWnd, &at);
                                road->Mouse(WM_LBUTTONUP, at, 0);
                                road->Settle();
                            }
                            HWND edit = ::GetDlgItem(dialog, IDC_TEXTBOX_TEXT);
                            ASSERT_NE(edit, nullptr);
                            shown = ui::EditControl(session, edit).Text();
                            if (typed) ui::EditControl(session, edit).Type(typed);
                            session.Click(IDOK);
                        });
        // The double click's first press selects the box, the second opens its editor.
        session.DoubleClick(viewWnd, middle);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
    };
    editBox(u"Forces");
    EXPECT_EQ(shown, defaultText) << "the dialog starts from the box's text";
    EXPECT_EQ(TextOf(seg), u"Forces");
    canvas->CancelAllSelect();
    view->RefreshView();
    session.PumpUntilIdle();
    EXPECT_GT(InkIn(Shot("labelled"), boxOnFrame).dark, emptyInk) << "the label is not on the page";

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(TextOf(seg), defaultText) << "Ctrl+Z did not bring the default text back";
    Key('Y', ui::kCtrl);
    EXPECT_EQ(TextOf(seg), u"Forces") << "Ctrl+Y did not bring the label back";

    // OK with the same text: nothing new to undo, so Ctrl+Z still takes the label back.
    editBox(nullptr);
    EXPECT_EQ(shown, u"Forces");
    EXPECT_EQ(TextOf(seg), u"Forces");
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(TextOf(seg), defaultText) << "the unchanged OK recorded a step of its own";
    Key('Y', ui::kCtrl);
    ASSERT_EQ(TextOf(seg), u"Forces");

    // Through the file: the label and its font come back.
    esStyleSheet* sheet = agent->GetStyleSheet();
    esFont* font = sheet ? sheet->GetFont(seg->GetFontIndex(), 1) : nullptr;
    ASSERT_NE(font, nullptr);
    const int height = font->m_nHeight;
    const DWORD colour = font->m_crColor;
    ASSERT_TRUE(SaveAs(UserFile("textbox.qrd")));
    CloseActiveDocument();
    EXPECT_EQ(DocumentCount(), 0);
    ASSERT_NE(Open(UserFile("textbox.qrd")), nullptr);
    epDocView* again = ActiveDocView();
    ASSERT_NE(again, nullptr);
    esSegText* back = TextBoxOn(again->GetAgent()->GetActiveCanvas());
    ASSERT_NE(back, nullptr) << "the box did not come back from the file";
    EXPECT_EQ(TextOf(back), u"Forces");
    esStyleSheet* backSheet = again->GetAgent()->GetStyleSheet();
    esFont* backFont = backSheet ? backSheet->GetFont(back->GetFontIndex(), 1) : nullptr;
    ASSERT_NE(backFont, nullptr);
    EXPECT_EQ(backFont->m_nHeight, height);
    EXPECT_EQ(backFont->m_crColor, colour);
    EXPECT_GT(InkIn(Shot("reopened"), boxOnFrame).dark, emptyInk) << "the reopened label is not on the page";
}
