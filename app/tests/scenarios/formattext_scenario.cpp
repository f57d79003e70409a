// A user formats text from the home tab: two lines typed, the first selected with the mouse,
// the ribbon's Bold clicked (heavier strokes), size 24 typed into the size box (a taller line),
// centred with its button (the ink starts further right), Ctrl+U; the second line gets bullets
// from the bullets button. The ribbon's Bold and the size box follow the caret from line to
// line; Ctrl+Z for each of the five steps brings back the first pixels. Then a page with a
// paragraph in each format is kept as text-formatting.png, saved and opened again with every
// format where it was.
#include "app/tests/scenarios/scenario.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarfontbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kFirst = u"Large words in the middle";
const std::u16string kSecond = u"an item below them";
constexpr UINT kCentre = 32818;
constexpr UINT kWidthDouble = 478;
// A bar button's checked look, as its update pass leaves it.
constexpr DWORD kButtonChecked = 0x8;

const esFont* FontAt(epDoc* doc, esPara* para, int index)
{
    return doc->GetDocument()->GetStyleSheet()->GetFont(para->GetFontAt(index), 1.0f);
}
} // namespace

TEST_F(Scenario, FormatText)
{
    TwoLines twoLines;
    ASSERT_TRUE(StartWithTwoLines(twoLines, kFirst, kSecond));
    auto& [doc, view, paras, ui] = twoLines;
    const RECT first = LineOnFrame(paras[0]);
    ASSERT_LT(first.top, first.bottom);
    // Where the first line may come to stand: its row grown, over the page's width.
    RECT firstArea = ViewOnFrame();
    firstArea.top = first.top - 4;
    firstArea.bottom = LineOnFrame(paras[1]).top;

    // A press on the first character itself lies on the text area's edge, which drags the page
    // margin: the click goes after it and Home takes the caret to the line's start.
    const POINT start = ClientAtChar(view, paras[0], 1);
    const POINT end = ClientAtChar(view, paras[0], (int)kFirst.size());
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image plain = Shot("plain");
    const scenario::Ink plainInk = InkIn(plain, firstArea);
    ASSERT_GT(plainInk.dark, 50) << "the typed line shows in ink";

    // The first line selected with the mouse.
    SelectLineWithMouse(view->m_hWnd, start, end);
    ASSERT_NE(ui->GetSelState(), 0) << "the mouse selected the line";

    // Bold from the ribbon: the strokes grow.
    if (!MainToolButton(epcmd::kBold)) ShowMainToolPage(eptabs::kTabHome);
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBold)) << "the ribbon shows no Bold button";
    EXPECT_NE(FontAt(doc, paras[0], 3)->Is(ES_FONT_TYPE_BOLD), 0u);
    session.Advance(1000);
    const ui::Image bold = Shot("bold");
    const scenario::Ink boldInk = InkIn(bold, firstArea);
    EXPECT_GT(boldInk.dark, plainInk.dark * 11 / 10) << "heavier strokes";

    // Size 24 typed into the size box and Enter: the line grows taller.
    xToolbarButton* item = MainToolButton(EP_ID_FONT_NAME);
    ASSERT_NE(item, nullptr) << "the home tab shows no font boxes";
    ASSERT_TRUE(item->isKindOf(xToolbarFontButton::ID()));
    xFontSizeComboBoxEx& sizeBox = static_cast<xToolbarFontButton*>(item)->GetSizeBox();
    const HWND box = sizeBox.GetSafeHwnd();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(::IsWindowVisible(box));
    ASSERT_TRUE(TypeInMainSizeBox(u"24"));
    EXPECT_EQ(FontAt(doc, paras[0], 3)->m_nHeight, 2400) << "size 24 applied";
    EXPECT_EQ(::GetFocus(), view->m_hWnd) << "the view has the keys again";
    const RECT large = LineOnFrame(paras[0]);
    EXPECT_GT(large.bottom - large.top, first.bottom - first.top + 5) << "a taller line";

    // Centred with its button: the ink starts further right.
    ASSERT_TRUE(ClickMainToolButton(kCentre)) << "the ribbon shows no centre button";
    EXPECT_EQ(scenario::HorzAlignOf(doc, paras[0]), 2);
    session.Advance(1000);
    const ui::Image centred = Shot("centred");
    EXPECT_GT(InkIn(centred, firstArea).box.left, plainInk.box.left + 20) << "the left margin of ink grows";

    Key('U', ui::kCtrl);
    EXPECT_NE(FontAt(doc, paras[0], 3)->Is(ES_FONT_UNDERLINE), 0u) << "Ctrl+U underlined it";

    // The second line gets bullets from its button.
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBullets)) << "the ribbon shows no bullets button";
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    EXPECT_EQ(paras[1]->QueryBulletType(sheet), ES_BULLET_SYMBOL);
    EXPECT_EQ(paras[0]->QueryBulletType(sheet), 0);
    ExpectText(doc, kFirst + u"\n" + kSecond, "formatted");

    // Bold shows checked with the caret in the first line, unchecked in the second.
    xToolbarButton* boldButton = MainToolButton(epcmd::kBold);
    ASSERT_NE(boldButton, nullptr);
    session.Advance(1000);
    EXPECT_TRUE(WaitUntil([&] { return (boldButton->GetFlags() & kButtonChecked) == 0; }, 2000))
        << "unchecked in the second line";
    const int bodySize = std::abs(FontAt(doc, paras[1], 3)->m_nHeight);
    EXPECT_TRUE(WaitUntil([&] { return sizeBox.GetFontSizeFromText(FALSE) == bodySize; }, 2000))
        << "the size box shows the second line's size";
    Key(VK_HOME, ui::kCtrl);
    Key(VK_RIGHT);
    session.Advance(1000);
    EXPECT_TRUE(WaitUntil([&] { return (boldButton->GetFlags() & kButtonChecked) != 0; }, 2000))
        << "checked in the first line";
    EXPECT_TRUE(WaitUntil([&] { return sizeBox.GetFontSizeFromText(FALSE) == 2400; }, 2000))
        << "the size box shows 24 in the first line";
    CString face;
    static_cast<xToolbarFontButton*>(item)->GetNameBox().GetWindowText(face);
    EXPECT_GT(face.GetLength(), 0) << "the face box names the first line's face";
    Shot("formatted");

    // Ctrl+Z for each of the five steps: the first pixels again.
    for (int i = 0; i < 5; ++i)
        Key('Z', ui::kCtrl);
    EXPECT_EQ(paras[1]->QueryBulletType(sheet), 0);
    EXPECT_EQ(scenario::HorzAlignOf(doc, paras[0]), 1);
    EXPECT_EQ(FontAt(doc, paras[0], 3)->Is(ES_FONT_TYPE_BOLD | ES_FONT_UNDERLINE), 0u);
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image undone = Shot("undone");
    EXPECT_EQ(ChangedPixels(plain, undone, ViewOnFrame()), 0) << "Ctrl+Z restores the first pixels";

    // A page with a paragraph in each format, kept as a picture.
    session.AnswerMessageBox(IDNO);
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* sampler = NewDocument();
    ASSERT_NE(sampler, nullptr);
    const std::vector<std::u16string> lines = {u"Plain text",        u"Bold text",      u"Italic text",
                                               u"Underlined text",   u"Struck text",    u"Text at 24 points",
                                               u"Twice as wide",     u"Centred text",   u"Right-aligned text",
                                               u"A bulleted item"};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i) Key(VK_RETURN);
        Type(lines[i]);
    }
    auto selectLine = [&](int index)
    {
        Key(VK_HOME, ui::kCtrl);
        for (int i = 0; i < index; ++i)
            Key(VK_DOWN);
        Key(VK_HOME);
        Key(VK_END, ui::kShift);
    };
    selectLine(1);
    Key('B', ui::kCtrl);
    selectLine(2);
    Key('I', ui::kCtrl);
    selectLine(3);
    Key('U', ui::kCtrl);
    selectLine(4);
    EXPECT_TRUE(ClickMainToolButton(epcmd::kStrikethrough));
    selectLine(5);
    ASSERT_TRUE(TypeInMainSizeBox(u"24"));
    selectLine(6);
    main->SendMessage(WM_COMMAND, kWidthDouble, 0);
    session.PumpUntilIdle();
    selectLine(7);
    Key('E', ui::kCtrl);
    selectLine(8);
    Key('R', ui::kCtrl);
    selectLine(9);
    EXPECT_TRUE(ClickMainToolButton(epcmd::kBullets));
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const std::vector<esPara*> samples = Paragraphs(sampler);
    ASSERT_EQ(samples.size(), lines.size());
    EXPECT_NE(FontAt(sampler, samples[1], 2)->Is(ES_FONT_TYPE_BOLD), 0u);
    EXPECT_NE(FontAt(sampler, samples[3], 2)->Is(ES_FONT_UNDERLINE), 0u);
    EXPECT_EQ(FontAt(sampler, samples[5], 2)->m_nHeight, 2400);
    EXPECT_EQ(scenario::HorzAlignOf(sampler, samples[7]), 2);
    EXPECT_EQ(samples[9]->QueryBulletType(sampler->GetDocument()->GetStyleSheet()), ES_BULLET_SYMBOL);
    const ui::Image page = Shot("each-format");
    if (scenario::g_screen == "headless")
    {
        EXPECT_TRUE(page.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/text-formatting.png"));
    }

    // Saved and opened again: every format of the page is in the file, and only where it was.
    const int plainAlign = scenario::HorzAlignOf(sampler, samples[0]);
    epDoc* reopened = SaveNewAndReopen(UserFile("formats.qrd"));
    ASSERT_NE(reopened, nullptr);
    const std::vector<esPara*> again = Paragraphs(reopened);
    ASSERT_EQ(again.size(), lines.size());
    esStyleSheet* reopenedSheet = reopened->GetDocument()->GetStyleSheet();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "line " << i);
        EXPECT_EQ(Text(reopened).find(lines[i]) != std::u16string::npos, true);
        const esFont* font = FontAt(reopened, again[i], 2);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->IsBold(), i == 1 ? 1 : 0);
        EXPECT_EQ(font->IsItalic(), i == 2 ? 1 : 0);
        EXPECT_EQ(font->Is(ES_FONT_UNDERLINE) != 0, i == 3);
        EXPECT_EQ(font->Is(ES_FONT_STRIKE) != 0, i == 4);
        EXPECT_EQ(font->m_nHeight == 2400, i == 5);
        EXPECT_EQ(font->m_wWidth, i == 6 ? 200 : 0);
        EXPECT_EQ(scenario::HorzAlignOf(reopened, again[i]), i == 7 ? 2 : i == 8 ? 3 : plainAlign);
        EXPECT_EQ(again[i]->QueryBulletType(reopenedSheet), i == 9 ? ES_BULLET_SYMBOL : 0);
    }
    EXPECT_EQ(Finish(), 0);
}
