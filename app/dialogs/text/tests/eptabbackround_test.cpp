// The paragraph dialog's background page through the UI driver: the defaults a paragraph
// without a frame gets, the two frame variants sharing one place, the pattern switch following
// the hatch colour, the remembered line width after OK but not after Cancel, a value out of
// range keeping the dialog open, and the preview's paragraphs taking the edited block.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/dialogs/text/eprecentchars.h"
#include "app/dialogs/text/eptabbackround.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/dialogs/text/tests/parapagesfixture.h"
#include "base/znocopy.h"
#include "document/core/esprop.h"
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/exam/esdialog.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using paratest::Text;

// Drives the paragraph dialog's background page by clicks, typing and calls to its controls, and
// checks the items of group 0x5200, the visible controls and the preview's blocks. FillPlain
// leaves only the fill in the bag, so the page has to supply the other items from defaults that
// outlive a dialog. As those are shared, the fixture resets them before and after each test. Most
// tests show the dialog without a modal loop through Show; those about OK and Cancel register a
// callback with OnModal and then call DoModal.
class BackgroundPageTest : public paratest::ParaPagesFixture
{
protected:
    BackgroundPageTest()
        : ParaPagesFixture({{2248, u"Indents and Spacing"},
                            {2017, u"Background"},
                            {2339, u"Asian Typography"},
                            {2515, u"mm"},
                            {2526, u"Enter a number from %s to %s."}})
    {
        epTabBackround::ResetDefaults();
    }
    ~BackgroundPageTest() override { epTabBackround::ResetDefaults(); }

    // A paragraph without a block: only the fill, none.
    void FillPlain()
    {
        // Emptying first lets a test call this again for a second dialog without meeting the first
        // one's items.
        bag.RemoveAllItems();
        bag.GetPropGroup(0x5200, nullptr)->AddItem(0x5201, (DWORD)0);
    }
    esPropItem* Find(WORD id) { return bag.FindGroup(0x5200)->Find(id); }
    // Null when the dialog could not be shown, so callers check the result before using the page.
    epTabBackround* Show(epDlgPara& d) { return ShowOnBag(d) ? FrontPage(d) : nullptr; }
    // The dialog's background page, brought to the front of its tabs.
    epTabBackround* FrontPage(epDlgPara& d)
    {
        // Also used alone inside the modal callbacks, where DoModal has already created the window
        // and Show would be wrong.
        epTabBackround* page = d.GetBackgroundPage();
        BringToFront(d, page);
        return page;
    }
    void ClickOn(CWnd* page, int id) { session.Click(::GetDlgItem(page->m_hWnd, id), POINT{4, 4}); }
    // IsWindowVisible is true only if the parents are visible too. The page therefore has to be in
    // front, or the checks for hidden controls would pass for the wrong reason.
    bool Visible(CWnd* page, int id) { return ::IsWindowVisible(::GetDlgItem(page->m_hWnd, id)) != FALSE; }

    paratest::BoxMessages messages;
};
} // namespace

TEST_F(BackgroundPageTest, AParagraphWithoutAFrameGetsTheDefaultsUnderNone)
{
    FillPlain();
    epDlgPara d(-1, nullptr);
    epTabBackround* page = Show(d);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsDlgButtonChecked(IDC_BACK_NONE), (UINT)BST_CHECKED);
    EXPECT_EQ(page->GetFrameType(), 0);
    // The remembered values, to be written (state 0); the block ignores them while there is no frame.
    const struct
    {
        WORD id;
        int value;
    } defaults[] = {{0x5204, 8},   {0x5211, 0},   {0x5212, 25},  {0x5214, 126}, {0x5216, 250}, {0x5219, 0},
                    {0x521A, 1},   {0x521C, 0},   {0x521D, 0},   {0x521E, 0},   {0x5217, 200}, {0x5218, 100},
                    {0x5220, 0},   {0x5221, 0},   {0x521B, 0}};
    for (const auto& x : defaults)
    {
        // Only 0x5201 was filled in, so finding these items at all shows that the page added them.
        esPropItem* item = Find(x.id);
        ASSERT_NE(item, nullptr) << std::hex << x.id;
        EXPECT_EQ(item->GetModifyState(), 0) << std::hex << x.id;
        // 0x5214 holds a character code and is read as a DWORD: 126 is the "~" of the laces. The
        // line width 0x5212 is in hundredths, so 25 stands for 0.25.
        EXPECT_EQ(item->GetID() == 0x5214 ? (int)item->GetDWordValue() : item->GetIntValue(), x.value) << std::hex << x.id;
    }
    EXPECT_EQ(Find(0x5205)->GetDWordValue(), 0xFF01u);
    EXPECT_EQ(Find(0x5213)->GetDWordValue(), 0xFF04u);
    // Without a frame neither variant's controls show.
    EXPECT_FALSE(Visible(page, IDC_BACK_LINE_TYPE));
    EXPECT_FALSE(Visible(page, IDC_BACK_CHAR));
    d.DestroyWindow();
}

TEST_F(BackgroundPageTest, LacesShowTheCharacterWhereTheLineControlsWere)
{
    FillPlain();
    epDlgPara d(-1, nullptr);
    epTabBackround* page = Show(d);
    ASSERT_NE(page, nullptr);
    ClickOn(page, IDC_BACK_LINEAR);
    EXPECT_EQ(Find(0x5210)->GetIntValue(), 1);
    EXPECT_TRUE(Visible(page, IDC_BACK_LINE_TYPE));
    EXPECT_TRUE(Visible(page, IDC_BACK_LINE_WIDTH));
    EXPECT_FALSE(Visible(page, IDC_BACK_CHAR));
    // Taken before the switch to laces. Both rectangles are in screen coordinates and the dialog
    // does not move, so they can be compared directly.
    RECT lineWidth{};
    ::GetWindowRect(::GetDlgItem(page->m_hWnd, IDC_BACK_LINE_WIDTH), &lineWidth);
    ClickOn(page, IDC_BACK_LACES);
    EXPECT_EQ(Find(0x5210)->GetIntValue(), 2);
    EXPECT_EQ(Find(0x5210)->GetModifyState(), 0);
    EXPECT_TRUE(Visible(page, IDC_BACK_CHAR));
    EXPECT_TRUE(Visible(page, IDC_BACK_SIZE));
    EXPECT_FALSE(Visible(page, IDC_BACK_LINE_TYPE));
    EXPECT_EQ(Text(::GetDlgItem(page->m_hWnd, IDC_BACK_CHAR)), u"~");
    RECT size{};
    ::GetWindowRect(::GetDlgItem(page->m_hWnd, IDC_BACK_SIZE), &size);
    EXPECT_EQ(size.left, lineWidth.left) << "the size takes the line width's place";
    EXPECT_EQ(size.top, lineWidth.top);
    // Back to none: the frame's checks go away.
    ClickOn(page, IDC_BACK_NONE);
    EXPECT_FALSE(Visible(page, IDC_BACK_ROUND));
    d.DestroyWindow();
}

TEST_F(BackgroundPageTest, TheHatchColourSwitchesThePatternOnAndOff)
{
    FillPlain();
    epDlgPara d(-1, nullptr);
    epTabBackround* page = Show(d);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->m_pattern.IsWindowEnabled()) << "no pattern colour yet";
    page->m_dash.ChooseColor(0xFF336699);
    // Lets pending messages be handled before the bag and the state of the pattern control are
    // read.
    session.PumpUntilIdle();
    EXPECT_EQ(Find(0x5203)->GetIntValue(), 1);
    EXPECT_EQ(Find(0x5203)->GetModifyState(), 0);
    EXPECT_EQ(Find(0x5205)->GetDWordValue(), 0xFF336699u);
    EXPECT_TRUE(page->m_pattern.IsWindowEnabled());
    // The colour button's "none": the pattern goes off, its colour stays as it was.
    page->m_dash.InitColor(0);
    // The test calls the page's handler itself after setting the button to 0. The notice names the
    // colour item, 0x5205, but the item that changes is the pattern switch, 0x5203.
    page->OnChangeNotify(0x5205, 0);
    EXPECT_EQ(Find(0x5203)->GetIntValue(), 0);
    EXPECT_EQ(Find(0x5205)->GetDWordValue(), 0xFF336699u);
    EXPECT_FALSE(page->m_pattern.IsWindowEnabled());
    d.DestroyWindow();
}

TEST_F(BackgroundPageTest, ALineWidthIsRememberedAfterOkButNotAfterCancel)
{
    // Cancel has to come first. The remembered width outlasts a round, so after OK it would be 50
    // and the Cancel round could no longer find 25.
    for (int button : {IDC_PARA_CANCEL, IDC_PARA_OK})
    {
        SCOPED_TRACE(button);
        FillPlain();
        {
            epDlgPara d(-1, nullptr);
            d.SetPropManager(&bag);
            // Registered before DoModal, which returns only when the dialog has closed; the steps
            // have to run from inside its loop.
            session.OnModal(IDD_PARAGRAPH,
                            [&](HWND)
                            {
                                epTabBackround* page = FrontPage(d);
                                ASSERT_NE(page, nullptr);
                                ClickOn(page, IDC_BACK_LINEAR);
                                session.Edit(IDC_BACK_LINE_WIDTH).Type(u"0.5");
                                // Tab takes the focus off the box before the bag is read. The
                                // typed 0.5 is stored as 50.
                                session.Key(VK_TAB);
                                EXPECT_EQ(Find(0x5212)->GetIntValue(), 50);
                                session.Click(button);
                            });
            d.DoModal();
            session.ExpectModalsDone();
        }
        // The next dialog over a paragraph without a frame.
        FillPlain();
        // The bag was refilled just above; otherwise the 50 typed into the first dialog would
        // still be in it, and the width would not come from the defaults.
        epDlgPara next(-1, nullptr);
        ASSERT_NE(Show(next), nullptr);
        EXPECT_EQ(Find(0x5212)->GetIntValue(), button == IDC_PARA_OK ? 50 : 25);
        next.DestroyWindow();
    }
}

TEST_F(BackgroundPageTest, AValueOutOfRangeIsToldAndKeepsTheDialogOpen)
{
    FillPlain();
    epDlgPara d(-1, nullptr);
    d.SetPropManager(&bag);
    // Starts as false, so a callback that leaves early at its ASSERT also fails the test.
    bool open = false;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        epTabBackround* page = FrontPage(d);
                        ASSERT_NE(page, nullptr);
                        ClickOn(page, IDC_BACK_LINEAR);
                        // 3 lies above the upper limit, which the message gives as 2.00.
                        session.Edit(IDC_BACK_LINE_WIDTH).Type(u"3");
                        open = OkStaysOpen(dialog);
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_TRUE(open);
    // Calling back() on an empty list is undefined, so an absent message has to end the test here.
    ASSERT_FALSE(session.MessageBoxTexts().empty());
    EXPECT_NE(session.MessageBoxTexts().back().find(u"2.00"), std::u16string::npos) << "the range is told";
}

TEST_F(BackgroundPageTest, ThePreviewParagraphsTakeTheEditedBlock)
{
    paratest::DocumentColours colours;
    FillPlain();
    epDlgPara d(-1, nullptr);
    epTabBackround* page = Show(d);
    ASSERT_NE(page, nullptr);
    const DWORD yellow = 0xFFFFE080;
    page->m_fill.ChooseColor(yellow);
    ClickOn(page, IDC_BACK_LINEAR);
    session.PumpUntilIdle();
    ui::Image image = session.Snapshot(d.m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("para-background.png")));
    EXPECT_EQ(Find(0x5201)->GetDWordValue(), yellow);
    // Every paragraph of the sample takes one block: the fill and a line frame.
    esMiniDoc* preview = page->GetPreview();
    ASSERT_NE(preview, nullptr);
    esStyleSheet* sheet = preview->GetStyleSheet();
    esCell* cell = preview->GetMainTable()->GetFirstCell();
    ASSERT_NE(cell, nullptr);
    int paragraphs = 0;
    for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
    {
        if (!line->isKindOf(esPara::ID())) continue;
        ++paragraphs;
        const esParaStyle* style = static_cast<esPara*>(line)->GetStyle(sheet);
        ASSERT_NE(style, nullptr);
        // Index 0 means that the style has no block. It is turned into null rather than looked up,
        // so that the next check reports the paragraph.
        const esBlockStyle* block = style->m_wBlock ? sheet->m_blockSheet[style->m_wBlock] : nullptr;
        ASSERT_NE(block, nullptr) << "paragraph " << paragraphs;
        EXPECT_EQ(block->m_crFill, yellow);
        // The block's type follows the frame item: the click on the line frame wrote 1 to 0x5210.
        EXPECT_EQ(block->GetType(), 1) << "frame item " << Find(0x5210)->GetIntValue() << " state " << Find(0x5210)->GetModifyState();
    }
    // With no paragraphs the loop would have checked nothing and the test would still pass.
    EXPECT_GE(paragraphs, 2) << "the preview sample beside the program";
    d.DestroyWindow();
}

TEST_F(BackgroundPageTest, TheFrameCharacterIsPickedInTheSymbolDialog)
{
    epRecentChars::Instance().Clear();
    // The list of recent characters is one shared instance. After Clear the pushed "*" is sure to
    // be entry 0, the one clicked below, and the Clear at the end keeps it from other tests.
    epRecentChars::Instance().Push(u'*', 0);
    FillPlain();
    epDlgPara d(-1, nullptr);
    epTabBackround* page = Show(d);
    ASSERT_NE(page, nullptr);
    ClickOn(page, IDC_BACK_LACES);
    bool offered = false;
    session.OnModal(IDD_SYMBOL,
                    [&](HWND dialog)
                    {
                        // FromHandlePermanent returns only an object attached to the window, or
                        // null. A temporary CWnd from FromHandle could never be cast to
                        // epDlgSymbol.
                        auto* symbol = dynamic_cast<epDlgSymbol*>(CWnd::FromHandlePermanent(dialog));
                        epTabSymbol* tab = symbol ? symbol->GetPage() : nullptr;
                        ASSERT_NE(tab, nullptr);
                        offered = symbol->GetMode() == 0;
                        // The recent character, then Insert.
                        const RECT first = tab->m_recent.EntryRect(0);
                        session.Click(tab->m_recent.m_hWnd, POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2});
                        // The Insert button sits on the tab page, so IDOK is looked up there and
                        // not in the dialog.
                        session.Click(::GetDlgItem(tab->m_hWnd, IDOK), POINT{3, 3});
                    });
    ClickOn(page, IDC_BACK_CHAR_PICK);
    session.ExpectModalsDone();
    EXPECT_TRUE(offered) << "a choice, not the insert window";
    EXPECT_EQ(Text(::GetDlgItem(page->m_hWnd, IDC_BACK_CHAR)), u"*");
    // The choice reaches the item as well as the box, and in state 0, so that it counts as set by
    // the user.
    EXPECT_EQ(Find(0x5214)->GetDWordValue(), (DWORD)u'*');
    EXPECT_EQ(Find(0x5214)->GetModifyState(), 0);
    d.DestroyWindow();
    epRecentChars::Instance().Clear();
}
