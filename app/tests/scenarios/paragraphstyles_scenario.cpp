// A user numbers, drops and restyles paragraphs through the paragraph dialogs: a title and two
// paragraphs typed; the two paragraphs selected and given numbers in the bullets and numbering
// dialog ("1." and "2." in front of them), then customised with "(" and ")" ("(1)" and "(2)"); a
// drop cap on the title over two lines; the style manager opened on a body paragraph, the body
// style edited to 20 points and the page's paragraphs updated (laid out larger). One Ctrl+Z per
// step brings back the pixels from before it. Last, the two paragraphs given a symbol bullet whose
// character is chosen in the special-characters dialog (Edit...) and whose font is made bold in
// the paragraph font dialog (Font...): the chosen character stands in front of both, bold.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/dialogs/text/epdlgcusnumber.h"
#include "app/dialogs/text/epdlgdropcap.h"
#include "app/dialogs/text/epdlgeditbullet.h"
#include "app/dialogs/text/epdlgnewstyle.h"
#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/epparastylelist.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/dialogs/text/epsymbollistctrl.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kTitle = u"Weather of the week";
const std::u16string kLines[] = {u"Rain comes on Monday", u"Sun follows on Tuesday"};

std::u16string HeadOf(esPara* para)
{
    const esBullet* bullet = para ? para->GetBullet() : nullptr;
    return bullet ? std::u16string(bullet->GetString().GetString()) : std::u16string();
}

// A combo's choice as the user's selection change.
void Choose(ui::Session& session, HWND dialog, int id, int index)
{
    HWND combo = ::GetDlgItem(dialog, id);
    ::SendMessageW(combo, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
    session.PumpUntilIdle();
}

// An edit's text as typed, with its change notification.
void SetEdit(ui::Session& session, HWND dialog, int id, const WCHAR* text)
{
    ::SetDlgItemTextW(dialog, id, text);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), (LPARAM)::GetDlgItem(dialog, id));
    session.PumpUntilIdle();
}
} // namespace

TEST_F(Scenario, ParagraphStyles)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(kTitle);
    Key(VK_RETURN);
    Type(kLines[0]);
    Key(VK_RETURN);
    Type(kLines[1]);
    session.Advance(1000);
    const std::u16string all = kTitle + u"\n" + kLines[0] + u"\n" + kLines[1];
    ExpectText(doc, all, "typed");
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 3u);
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    const RECT view = ViewOnFrame();
    // The caret parked where every picture of the steps takes it.
    auto park = [&](const std::string& step)
    {
        Key(VK_HOME, ui::kCtrl);
        session.Advance(1000);
        return Shot(step);
    };
    // A command from the home tab's button where it shows, else as the menu sends it.
    auto command = [&](UINT id)
    {
        if (!MainToolButton(id)) ShowMainToolPage(eptabs::kTabHome);
        SendUnlessClicked(MainToolButton(id) && ClickMainToolButton(id), id);
        session.PumpUntilIdle();
        session.Advance(1000);
    };
    auto selectBody = [&]()
    {
        Key(VK_HOME, ui::kCtrl);
        Key(VK_DOWN);
        Key(VK_HOME);
        Key(VK_END, ui::kCtrl | ui::kShift);
        session.Advance(500);
    };
    const ui::Image typed = park("typed");

    // The two paragraphs numbered: "1." and "2." in front of them.
    selectBody();
    bool numbered = false;
    session.OnModal(IDD_EDITBULLET,
                    [&](HWND dialog)
                    {
                        Choose(session, dialog, IDC_EDITBULLET_TYPE, 2);
                        numbered = true;
                        session.Click(IDOK);
                    });
    command(epcmd::kBulletsAndNumbering);
    session.ExpectModalsDone();
    ASSERT_TRUE(numbered);
    EXPECT_EQ(HeadOf(paras[1]), u"1.");
    EXPECT_EQ(HeadOf(paras[2]), u"2.");
    EXPECT_EQ(HeadOf(paras[0]), u"") << "the title has none";
    const ui::Image withNumbers = park("numbered");
    EXPECT_GT(InkIn(withNumbers, view).dark, InkIn(typed, view).dark) << "the numbers add ink";

    // Customised with "(" and ")": "(1)" and "(2)".
    selectBody();
    session.OnModal(IDD_EDITBULLET,
                    [&](HWND)
                    {
                        session.OnModal(IDD_CUSNUMBER,
                                        [&](HWND number)
                                        {
                                            SetEdit(session, number, IDC_CUSNUMBER_PREFIX, u"(");
                                            SetEdit(session, number, IDC_CUSNUMBER_SUFFIX, u")");
                                            session.Click(IDOK);
                                        });
                        session.Click(IDC_EDITBULLET_EDIT);
                        session.Click(IDOK);
                    });
    command(epcmd::kBulletsAndNumbering);
    session.ExpectModalsDone();
    EXPECT_EQ(HeadOf(paras[1]), u"(1)");
    EXPECT_EQ(HeadOf(paras[2]), u"(2)");
    const ui::Image customised = park("customised");
    EXPECT_GT(ChangedPixels(withNumbers, customised, view), 20) << "the heads changed on the screen";
    // A drop cap on the title over two lines.
    Key(VK_HOME, ui::kCtrl);
    const RECT titleBefore = LineOnFrame(paras[0]);
    session.OnModal(IDD_DROPCAP,
                    [&](HWND)
                    {
                        session.Click(IDC_DROPCAP_ENABLE);
                        session.Click(IDOK);
                    });
    command(epcmd::kDropCap);
    session.ExpectModalsDone();
    const esParaStyle* titleStyle = paras[0]->GetStyle(sheet);
    ASSERT_NE(titleStyle->m_wDropcap, 0) << "the title has a drop cap";
    EXPECT_EQ(sheet->m_dropcapSheet.GetStyleObj(titleStyle->m_wDropcap)->GetLines(), 2);
    const ui::Image dropped = park("drop-cap");
    EXPECT_GT(ChangedPixels(customised, dropped, titleBefore), 20) << "the title's first letter grew";
    // The manager on a body paragraph: the body style at 20 points, the page updated.
    Key(VK_HOME, ui::kCtrl);
    Key(VK_DOWN);
    session.Advance(500);
    const int before = paras[1]->GetFontAt(0);
    const int sizeBefore = sheet->GetStyleObj((WORD)before)->GetFontSize();
    bool edited = false;
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND dialog)
                    {
                        auto* manager = dynamic_cast<epDlgPsManager*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(manager, nullptr);
                        ASSERT_EQ(manager->GetActiveIndex(), 0) << "the body page";
                        epParaStyleListBox& list = manager->GetActivePage()->GetList();
                        if (list.GetCount() == 0)
                        {
                            // A document without styles of its own: the program's built-in ones first.
                            session.OnModal(IDD_STYLERESET, [&](HWND) { session.Click(IDOK); });
                            session.Click(IDC_PSMANAGER_RESET);
                            session.PumpUntilIdle();
                        }
                        ASSERT_GE(list.GetCurSel(), 0) << "the body style is selected";
                        session.OnModal(IDD_PARASTYLE,
                                        [&](HWND style)
                                        {
                                            HWND size = ::GetDlgItem(style, IDC_PS_SIZE);
                                            ::SetWindowTextW(size, u"20");
                                            ::SendMessageW(style, WM_COMMAND,
                                                           MAKEWPARAM(IDC_PS_SIZE, CBN_EDITCHANGE),
                                                           (LPARAM)size);
                                            session.PumpUntilIdle();
                                            edited = true;
                                            session.Click(IDOK);
                                        });
                        RECT row{};
                        list.GetItemRect(list.GetCurSel(), &row);
                        // The selected row's sample, below its strip, in the dialog's pixels.
                        auto sampleInk = [&](const std::string& step)
                        {
                            RECT sample{row.left, row.top + epParaStyleListBox::StripHeight(), row.right, row.bottom};
                            ::MapWindowPoints(list.GetSafeHwnd(), nullptr, (POINT*)&sample, 2);
                            RECT frame{};
                            ::GetWindowRect(dialog, &frame);
                            sample = RECT{sample.left - frame.left, sample.top - frame.top, sample.right - frame.left,
                                          sample.bottom - frame.top};
                            ::InvalidateRect(list.GetSafeHwnd(), nullptr, TRUE);
                            session.PumpUntilIdle();
                            return InkIn(Shot(step, dialog), sample).dark;
                        };
                        const int inkBefore = sampleInk("manager-sample");
                        EXPECT_GT(inkBefore, 0) << "the body style's row shows its sample";
                        // The edit link: the leftmost of the three, found by its hit part.
                        POINT link{row.right - 1, row.top + epParaStyleListBox::StripHeight() / 2};
                        while (link.x > row.left && (list.HitTest(link) & 0xFF) != 2)
                            link.x--;
                        session.Click(list.GetSafeHwnd(), link);
                        session.PumpUntilIdle();
                        EXPECT_GT(sampleInk("manager-sample-20pt"), inkBefore)
                            << "the sample is laid out again in the larger size";
                        session.Click(IDC_PSMANAGER_UPDATE);
                    });
    command(epcmd::kParagraphStyles);
    session.ExpectModalsDone();
    ASSERT_TRUE(edited);
    const int sizeAfter = sheet->GetStyleObj(paras[1]->GetFontAt(0))->GetFontSize();
    EXPECT_EQ(sizeAfter, 2000) << "the body paragraphs are at 20 points";
    EXPECT_GT(sizeAfter, sizeBefore);
    const ui::Image larger = park("larger");
    EXPECT_GT(InkIn(larger, LineOnFrame(paras[2])).height(), InkIn(dropped, LineOnFrame(paras[2])).height())
        << "laid out larger";
    // One Ctrl+Z per step, each bringing back the pixels from before it.
    const ui::Image* earlier[] = {&dropped, &customised, &withNumbers, &typed};
    const char* names[] = {"undo-update", "undo-drop-cap", "undo-customised", "undo-numbers"};
    for (int i = 0; i < 4; i++)
    {
        Key('Z', ui::kCtrl);
        session.Advance(1000);
        const ui::Image back = park(names[i]);
        EXPECT_LT(ChangedPixels(*earlier[i], back, view), 80) << names[i];
    }
    ExpectText(doc, all, "after the undoing");
    EXPECT_EQ(HeadOf(paras[1]), u"");

    // A symbol bullet: its character from the special-characters dialog, its font made bold in
    // the paragraph font dialog.
    selectBody();
    WCHAR chosen = 0;
    bool fixedSize = false;
    session.OnModal(IDD_EDITBULLET,
                    [&](HWND dialog)
                    {
                        Choose(session, dialog, IDC_EDITBULLET_TYPE, 1);
                        session.OnModal(IDD_SYMBOL,
                                        [&](HWND h)
                                        {
                                            auto* symbol = dynamic_cast<epDlgSymbol*>(CWnd::FromHandlePermanent(h));
                                            ASSERT_NE(symbol, nullptr);
                                            epTabSymbol* page = symbol->GetPage();
                                            ASSERT_NE(page, nullptr);
                                            // The grid's eleventh cell, clicked as the user does.
                                            const RECT cell = page->m_grid.CellRect(10);
                                            session.Click(page->m_grid.m_hWnd,
                                                          POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
                                            chosen = page->m_grid.GetChosen();
                                            session.Click(::GetDlgItem(page->m_hWnd, IDOK), POINT{3, 3});
                                        });
                        session.Click(IDC_EDITBULLET_EDIT);
                        session.OnModal(IDD_PARA_FONT,
                                        [&](HWND h)
                                        {
                                            auto* font = dynamic_cast<epDlgParaFont*>(CWnd::FromHandlePermanent(h));
                                            ASSERT_NE(font, nullptr);
                                            fixedSize = font->IsFixedSize();
                                            Choose(session, h, IDC_PARAFONT_STYLE, 1);
                                            session.Click(IDOK);
                                        });
                        session.Click(IDC_EDITBULLET_FONT);
                        session.Click(IDOK);
                    });
    command(epcmd::kBulletsAndNumbering);
    session.ExpectModalsDone();
    ASSERT_GT(chosen, 32) << "a character was chosen";
    EXPECT_TRUE(fixedSize) << "the bullet's size follows its paragraph";
    for (int p : {1, 2})
    {
        EXPECT_EQ(HeadOf(paras[(size_t)p]), std::u16string(1, chosen)) << p;
        const esBullet* bullet = paras[(size_t)p]->GetBullet();
        ASSERT_NE(bullet, nullptr);
        const esBultStyle* style = sheet->m_bulletSheet.GetStyleObj(paras[(size_t)p]->GetStyle(sheet)->m_wBullet);
        ASSERT_NE(style, nullptr);
        const esFont* font = sheet->GetStyleObj(style->m_wFont);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->IsBold()) << p << ": the bullet is bold";
    }
    const ui::Image symbols = park("symbol-bullets");
    EXPECT_GT(ChangedPixels(typed, symbols, view), 20) << "the bullets show";
    ASSERT_TRUE(SaveAs(UserFile("styles.qrd")));
    EXPECT_EQ(Finish(), 0);
}
