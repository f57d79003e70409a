// A user sizes and restyles a word from the home tab's font boxes: a word typed and selected,
// "28" typed into the size box with Enter (the word's ink grows taller), a face picked from the
// face box's list (the word takes that face and its ink changes); Ctrl+Z twice brings back the
// first pixels.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarfontbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kWord = u"Taller";
constexpr UINT kFontBoxesHome = 9820;

const esFont* WordFont(epDoc* doc, esPara* para)
{
    return doc->GetDocument()->GetStyleSheet()->GetFont(para->GetFontAt(2), 1.0f);
}
} // namespace

TEST_F(Scenario, FontBoxes)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    Type(kWord);
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    esTextUI* ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    const RECT line = LineOnFrame(paras[0]);
    ASSERT_LT(line.top, line.bottom);
    // Where the word may come to stand once it grows: from its line down, over the page.
    RECT area = ViewOnFrame();
    area.top = line.top - 4;
    area.bottom = std::min<LONG>(area.bottom, line.top + 160);

    Key(VK_END);
    session.Advance(1000);
    const ui::Image plain = Shot("plain");
    const scenario::Ink plainInk = InkIn(plain, area);
    ASSERT_GT(plainInk.dark, 20) << "the typed word shows in ink";
    const int plainSize = std::abs(WordFont(doc, paras[0])->m_nHeight);

    auto selectWord = [&]
    {
        Key(VK_END);
        Key(VK_HOME, ui::kShift);
        session.PumpUntilIdle();
        ASSERT_NE(ui->GetSelState(), 0) << "the word is selected";
    };
    selectWord();

    if (!MainToolButton(EP_ID_FONT_NAME)) ShowMainToolPage(kFontBoxesHome);
    xToolbarButton* item = MainToolButton(EP_ID_FONT_NAME);
    ASSERT_NE(item, nullptr) << "the home tab shows no font boxes";
    ASSERT_TRUE(item->isKindOf(xToolbarFontButton::ID()));
    auto* fonts = static_cast<xToolbarFontButton*>(item);
    xFontComboBoxEx& nameBox = fonts->GetNameBox();
    xFontSizeComboBoxEx& sizeBox = fonts->GetSizeBox();
    ASSERT_TRUE(nameBox.GetSafeHwnd() && ::IsWindowVisible(nameBox.GetSafeHwnd())) << "the face box shows";
    ASSERT_TRUE(sizeBox.GetSafeHwnd() && ::IsWindowVisible(sizeBox.GetSafeHwnd())) << "the size box shows";

    // "28" typed into the size box, with Enter: the word's ink grows taller.
    ASSERT_TRUE(TypeInMainSizeBox(u"28"));
    EXPECT_EQ(std::abs(WordFont(doc, paras[0])->m_nHeight), 2800) << "size 28 applied";
    EXPECT_EQ(::GetFocus(), view->m_hWnd) << "the view has the keys again";
    Key(VK_END);
    session.Advance(1000);
    const ui::Image sized = Shot("sized");
    const scenario::Ink sizedInk = InkIn(sized, area);
    EXPECT_GT(sizedInk.height(), plainInk.height() * 3 / 2) << "taller ink, " << plainSize << " to 2800";
    EXPECT_GT(sizedInk.width(), plainInk.width()) << "wider too";

    // A face picked from the face box's dropped list: the first one the word does not have,
    // Western, other than the entry the list drops down on (as the view finds the face by its
    // name).
    selectWord();
    const WORD before = WordFont(doc, paras[0])->m_wFontID;
    esFontList* faces = esSetting::m_pFontList;
    ASSERT_NE(faces, nullptr);
    RECT box{};
    ::GetClientRect(nameBox.GetSafeHwnd(), &box);
    const POINT arrow{box.right - 6, box.bottom / 2};
    session.MoveTo(nameBox.GetSafeHwnd(), arrow);
    session.Advance(500);
    session.Click(nameBox.GetSafeHwnd(), arrow);
    session.PumpUntilIdle();
    ASSERT_TRUE(nameBox.GetDroppedState()) << "the arrow drops the faces down";
    RECT screen{};
    nameBox.GetWindowRect(&screen);
    const HWND list = ::WindowFromPoint(POINT{screen.left + 10, screen.bottom + 6});
    ASSERT_NE(list, nullptr);
    RECT shown{};
    ::GetClientRect(list, &shown);
    int pick = -1;
    RECT row{};
    const int dropped = nameBox.GetCurSel();
    for (int i = 0; i < nameBox.GetCount() && pick < 0; ++i)
    {
        if (i == dropped) continue;
        CString text;
        nameBox.GetLBText(i, text);
        // A Western face: the word is Latin text (an East Asian face is its characters' own).
        bool western = text.GetLength() > 0;
        for (int c = 0; c < text.GetLength(); ++c) western = western && text[c] < 0x80;
        esFontItem* named = western ? faces->Find(text) : nullptr;
        if (!named || named->GetFontID() == before) continue;
        if (::SendMessageW(list, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&row) == LB_ERR) continue;
        if (row.top >= 0 && row.bottom <= shown.bottom) pick = i;
    }
    ASSERT_GE(pick, 0) << "the list shows another face";
    CString pickedName;
    nameBox.GetLBText(pick, pickedName);
    esFontItem* chosen = faces->Find(pickedName);
    const POINT on{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    session.MoveTo(list, on);
    session.Advance(300);
    session.Click(list, on);
    session.PumpUntilIdle();
    session.Advance(1000);
    EXPECT_FALSE(nameBox.GetDroppedState());
    EXPECT_EQ(WordFont(doc, paras[0])->m_wFontID, chosen->GetFontID()) << "the word takes the face picked";
    EXPECT_EQ(std::abs(WordFont(doc, paras[0])->m_nHeight), 2800) << "and keeps its size";
    Key(VK_END);
    session.Advance(1000);
    const ui::Image faced = Shot("faced");
    EXPECT_GT(ChangedPixels(sized, faced, area), 20) << "the word's ink in its new face";

    // Ctrl+Z for each of the two steps: the first pixels again.
    Key('Z', ui::kCtrl);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(std::abs(WordFont(doc, paras[0])->m_nHeight), plainSize);
    Key(VK_END);
    session.Advance(1000);
    const ui::Image undone = Shot("undone");
    EXPECT_EQ(ChangedPixels(plain, undone, ViewOnFrame()), 0) << "Ctrl+Z restores the first pixels";

    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
