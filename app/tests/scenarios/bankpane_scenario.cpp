// The question-bank pane of the main frame: a new user opens it from its tab in the strip at the
// frame's right edge, opens a bank file they were given (Open Bank, 673, from the local banks'
// caption's context menu, through the Open dialog), adds a folder with 655 under its subject and
// a question to that folder, refreshes the folder with 665, finds the question by expanding,
// folds and opens the folder with a click on its box, rests the mouse on the question to preview
// it, opens the preview again from the keyboard (Down twice from the subject, then Return), and
// adds a second folder with the New Folder button on the pane's bar, and with sixty questions drags
// the pane's scroll thumb to move the rows. The folder's question comes from a document: pasted
// there, selected with the keys, copied with Ctrl+C and pasted into the folder with the bar's Paste
// button. The pictures are read from the screen.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/copiedquestions.h"
#include "app/tests/scenarios/bankrows.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/exam/epdlgbnkfolder.h"
#include "app/exam/epwndbankbar.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "base/zsystem.h"
#include "document/doc/esdocpage.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/pages_fixture.h"
#include "ui/controls/xscrollbar.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
using bankrows::ClientRow;
using bankrows::Middle;

} // namespace

TEST_F(Scenario, BankPane)
{
    ASSERT_TRUE(Start());
    const std::string file = UserFile("Class.qdb");
    {
        esQBank bank(zwstr(testsupport::U16(file).c_str()));
        esQItem item;
        ASSERT_TRUE(bankrows::CreateWithSubject(bank, u"Class bank", u"Algebra", item));
    }

    // The bank pane's tab stands in the collapsed strip at the frame's right edge; a click on
    // it opens the pane.
    epWndBankBar* bar = main->GetBankBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetParent(), nullptr) << "the bank pane is docked";
    auto* container = static_cast<xToolbarContainer*>(bar->GetParent());
    HWND site = container->GetDockSite()->GetSafeHwnd();
    epWndBankView* pane = &bar->GetView();
    ASSERT_TRUE(OpenFromStrip(bar, [&] { return pane->GetSafeHwnd() && pane->IsWindowVisible(); }))
        << "the pane opened";
    RECT paneRect;
    pane->GetClientRect(&paneRect);
    EXPECT_GT(paneRect.right, zPixel(100));
    EXPECT_GT(paneRect.bottom, zPixel(100));
    session.PumpUntilIdle();
    xTreeView& tree = pane->GetBankTree();
    ASSERT_EQ(epGetBankTree().GetCount(), 3) << "a new user has no banks yet";
    Shot("bank-pane-opened");

    // A right click on the local banks' caption opens its menu; its Open Bank entry asks for the
    // file.
    xPopupMenu* menu = nullptr;
    xToolbarButton* open = LocalBanksOpenEntry(pane, menu);
    ASSERT_EQ(tree.GetSelectedItem(), tree.GetRootAt(2));
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->GetFlags() & 0x4) << "enabled on the local banks' caption";
    const ui::Image shownMenu = session.Snapshot(menu->m_hWnd);
    ASSERT_TRUE(shownMenu.valid());
    EXPECT_TRUE(shownMenu.SavePng(PicturePath("menu")));
    EXPECT_GT(InkIn(shownMenu, RECT{0, 0, shownMenu.width(), shownMenu.height()}).dark, 50)
        << "the menu shows its captions";
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(file)); });
    ClickMenuEntry(menu, open);
    EXPECT_TRUE(WaitUntil([&] { return epGetBankTree().GetCount() == 4; }, 5000)) << "the bank was opened";
    ASSERT_EQ(epGetBankTree().GetCount(), 4);
    xTreeItem* bank = tree.GetRootAt(3);
    EXPECT_EQ(std::u16string(bank->GetText().GetString()), u"Class bank");

    // Its expansion button, then the subject: the click on the box loads the bank and its
    // subject's row appears below it.
    RECT row;
    ASSERT_TRUE(tree.GetItemRect(bank, &row));
    xTreeItem* selectedBefore = tree.GetSelectedItem();
    QuickClick(pane->m_hWnd, Middle(row, xTreeView::Indent() / 2));
    session.PumpUntilIdle();
    ASSERT_EQ(bank->GetChildCount(), 1);
    EXPECT_TRUE(bank->IsExpanded());
    xTreeItem* subject = bank->GetChild(0);
    EXPECT_EQ(tree.GetSelectedItem(), selectedBefore) << "the box does not move the selection";
    {
        const ui::Image opened = session.Snapshot(pane->m_hWnd);
        ASSERT_TRUE(opened.valid());
        EXPECT_GT(InkIn(opened, ClientRow(tree, pane, subject)).dark, 10) << "the subject's row is drawn";
    }
    ASSERT_TRUE(tree.GetItemRect(subject, &row));
    QuickClick(pane->m_hWnd, Middle(row, xTreeView::Indent() + 60));
    session.PumpUntilIdle();
    ASSERT_EQ(tree.GetSelectedItem(), subject);
    pane->SendMessage(WM_COMMAND, 655);
    session.PumpUntilIdle();
    xTreeItem* folder = tree.GetSelectedItem();
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->GetParent(), subject);

    // A question copied in a document with Ctrl+C, then pasted into the folder with the bar's
    // Paste button.
    {
        UINT format = 0;
        HGLOBAL block = scenario::CopiedQuestions({u"What is 2 + 2?", u"Four."}, format);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ASSERT_NE(::SetClipboardData(format, block), nullptr);
        ::CloseClipboard();
    }
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Key('V', ui::kCtrl);
    ASSERT_TRUE(WaitUntil([&] { return Text(doc).rfind(u"What is 2 + 2?\nFour.", 0) == 0; }, 5000))
        << "the question went into the document: " << testsupport::U8(Text(doc));
    Key(VK_HOME, ui::kCtrl);
    Key(VK_DOWN, ui::kShift);
    for (int i = 0; i < 5; ++i)
        Key(VK_RIGHT, ui::kShift);
    Key('C', ui::kCtrl);
    session.PumpUntilIdle();
    ASSERT_TRUE(::IsClipboardFormatAvailable(epWndBankView::GetSingleFormat())) << "Ctrl+C copied the question";
    // The document has done its part: closed without keeping it.
    session.AnswerMessageBox(IDNO);
    CloseActiveDocument();
    session.PumpUntilIdle();
    ASSERT_TRUE(::IsClipboardFormatAvailable(epWndBankView::GetSingleFormat())) << "the copy outlives its document";
    ::Sleep(600);
    QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, folder), xTreeView::Indent() * 2 + 40));
    session.PumpUntilIdle();
    ASSERT_EQ(tree.GetSelectedItem(), folder);
    session.PumpUntilIdle();
    {
        ASSERT_NE(bar->GetToolbar(), nullptr);
        xToolbarButton* paste = bar->GetToolbar()->FindButton(epWndBankView::ID_BANK_PASTE);
        ASSERT_NE(paste, nullptr) << "the bar carries Paste";
        EXPECT_FALSE(paste->GetFlags() & 0x4) << "enabled on a folder with a question on the clipboard";
        const zRect face = paste->GetButtonRect();
        RestAndClick(site, POINT{(face.left + face.right) / 2, (face.top + face.bottom) / 2});
        session.PumpUntilIdle();
    }
    ASSERT_TRUE(WaitUntil([&] { return folder->GetChildCount() == 1; }, 5000)) << "the paste put the question in";
    EXPECT_EQ(std::u16string(folder->GetChild(0)->GetText().GetString()), u"1. What is 2 + 2?");
    pane->SendMessage(WM_COMMAND, 665);
    session.PumpUntilIdle();
    ASSERT_EQ(folder->GetChildCount(), 1);
    EXPECT_TRUE(folder->IsExpanded());
    xTreeItem* question = folder->GetChild(0);
    EXPECT_EQ(std::u16string(question->GetText().GetString()), u"1. What is 2 + 2?");

    // The folder's box folds it and opens it again: the question's row goes and comes back.
    // The presses are apart by more than the double-click time: a double click's second press
    // toggles nothing on a box.
    {
        const RECT folderRow = ClientRow(tree, pane, folder);
        ::Sleep(600);
        QuickClick(pane->m_hWnd, Middle(folderRow, xTreeView::Indent() / 2));
        session.PumpUntilIdle();
        EXPECT_FALSE(folder->IsExpanded());
        RECT hidden;
        EXPECT_FALSE(tree.GetItemRect(question, &hidden)) << "a folded question has no row";
        ::Sleep(600);
        QuickClick(pane->m_hWnd, Middle(folderRow, xTreeView::Indent() / 2));
        session.PumpUntilIdle();
        EXPECT_TRUE(folder->IsExpanded());
        const ui::Image reopened = session.Snapshot(pane->m_hWnd);
        ASSERT_TRUE(reopened.valid());
        EXPECT_GT(InkIn(reopened, ClientRow(tree, pane, question)).dark, 10) << "the question's row is drawn again";
    }
    ASSERT_TRUE(tree.GetItemRect(question, &row));
    const CPoint scroll = pane->GetDeviceScrollPos();
    row.left -= scroll.x, row.right -= scroll.x;
    row.top -= scroll.y, row.bottom -= scroll.y;
    QuickClick(pane->m_hWnd, Middle(row, xTreeView::Indent() * 3 + 40));
    session.PumpUntilIdle();
    EXPECT_EQ(tree.GetSelectedItem(), question);
    session.PumpUntilIdle();

    ui::Image shot = Shot("bank-pane");
    ASSERT_TRUE(shot.valid());
    std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output/panes");
    shot.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/panes/bank-pane-" + scenario::g_screen + ".png");
    // The selected question's row shows the selection box on the frame's picture.
    const COLORREF fill = xVisualManager::GetInstance()->GetColor(45);
    EXPECT_GT(shot.Count(0xFF000000u | ((DWORD)GetRValue(fill) << 16) | ((DWORD)GetGValue(fill) << 8) | GetBValue(fill)), 100);

    // Resting the mouse on the question previews it beside the pane.
    session.MoveTo(pane->m_hWnd, Middle(row, xTreeView::Indent() * 3 + 44));
    session.PumpUntilIdle();
    epWndExamView& preview = pane->GetPreview();
    auto previewShown = [&] { return preview.GetSafeHwnd() && preview.IsWindowVisible(); };
    // It waits for the mouse to rest: 100 ms, then 200 ms more.
    EXPECT_FALSE(previewShown());
    for (int i = 0; i < 10 && !previewShown(); ++i)
        session.Advance(100);
    ASSERT_TRUE(WaitUntil(previewShown, 5000)) << "the question's preview shows";
    EXPECT_EQ(preview.GetShownItem(), question);
    session.PumpUntilIdle();
    ui::Image popup = session.Snapshot(preview.GetSafeHwnd());
    ASSERT_TRUE(popup.valid());
    popup.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/panes/bank-preview-" + scenario::g_screen + ".png");
    EXPECT_GT(popup.Count(0xFFFFFFFFu), popup.width() * popup.height() / 3) << "the preview's white face shows";
    EXPECT_GT(InkIn(popup, RECT{0, 0, popup.width() - 4, popup.height() - 4}).dark, 10) << "the question's text shows";
    {
        // Beside the question's row: the pane stands in the screen's right half, so to its left.
        RECT onScreen = row, popupRect;
        ::MapWindowPoints(pane->m_hWnd, nullptr, (POINT*)&onScreen, 2);
        preview.GetWindowRect(&popupRect);
        EXPECT_LE(popupRect.right, onScreen.left);
        EXPECT_LT(popupRect.top, onScreen.bottom + zPixel(50));
    }
    // Moving the mouse off the question, onto the subject's row, takes it away.
    session.MoveTo(pane->m_hWnd, Middle(ClientRow(tree, pane, subject), xTreeView::Indent() + 60));
    session.PumpUntilIdle();
    for (int i = 0; i < 10 && previewShown(); ++i)
        session.Advance(100);
    EXPECT_TRUE(WaitUntil([&] { return !previewShown(); }, 5000)) << "the preview leaves with the mouse";

    // From the subject, Down twice reaches the question and Return opens its preview.
    QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, subject), xTreeView::Indent() + 60));
    session.PumpUntilIdle();
    ASSERT_EQ(tree.GetSelectedItem(), subject);
    session.MoveTo(pane->m_hWnd, POINT{2, paneRect.bottom - 2});
    session.Key(VK_DOWN);
    EXPECT_EQ(tree.GetSelectedItem(), folder);
    session.Key(VK_DOWN);
    EXPECT_EQ(tree.GetSelectedItem(), question);
    session.Key(VK_RETURN);
    for (int i = 0; i < 10 && !previewShown(); ++i)
        session.Advance(100);
    EXPECT_TRUE(WaitUntil(previewShown, 5000))
        << "Return on the question opens its preview";
    EXPECT_EQ(preview.GetShownItem(), question);
    pane->ClosePreview(1);
    session.PumpUntilIdle();
    EXPECT_FALSE(preview.IsWindowVisible());
    // Longer than the double-click time, so the next click on the subject is a click again.
    ::Sleep(600);

    // The bar's New Folder button, with the subject selected: the folder dialog proposes the
    // next number and takes the title.
    ASSERT_TRUE(tree.GetItemRect(subject, &row));
    QuickClick(pane->m_hWnd, Middle(row, xTreeView::Indent() + 60));
    session.PumpUntilIdle();
    ASSERT_EQ(tree.GetSelectedItem(), subject);
    session.PumpUntilIdle();
    ASSERT_NE(bar->GetToolbar(), nullptr);
    xToolbarButton* newFolder = bar->GetToolbar()->FindButton(epWndBankView::ID_BANK_NEW_FOLDER);
    ASSERT_NE(newFolder, nullptr) << "the bar carries New Folder";
    EXPECT_FALSE(newFolder->GetFlags() & 0x4) << "enabled on a subject";
    int asked = 0;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_BANK_FOLDER_SERIAL) != nullptr; },
                    [&](HWND dialog) {
                        ++asked;
                        ::SetDlgItemTextW(dialog, IDC_BANK_FOLDER_TITLE, u"Geometry");
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                    });
    // Resting on the button shows its tip beside it; moving off takes it away.
    const zRect face = newFolder->GetButtonRect();
    {
        xWndToolTip* tip = main->GetToolTipWindow();
        ASSERT_NE(tip, nullptr);
        auto tipShown = [&] { return tip->GetSafeHwnd() && ::IsWindowVisible(tip->GetSafeHwnd()); };
        const POINT onButton{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
        session.MoveTo(site, POINT{onButton.x - 3, onButton.y});
        session.MoveTo(site, onButton);
        for (int i = 0; i < 20 && !tipShown(); ++i) session.Advance(100);
        EXPECT_TRUE(WaitUntil(tipShown, 3000)) << "resting on New Folder shows its tip";
        if (tipShown())
        {
            EXPECT_EQ(tip->GetTipInfo(), newFolder->GetButtonInfo());
            RECT placed, button = face;
            ::GetWindowRect(tip->GetSafeHwnd(), &placed);
            ::MapWindowPoints(site, nullptr, (POINT*)&button, 2);
            const bool overlaps = placed.left < button.right && button.left < placed.right && placed.top < button.bottom &&
                                  button.top < placed.bottom;
            EXPECT_FALSE(overlaps) << "beside the button, not over it";
            const int gap = std::max({(int)(button.left - placed.right), (int)(placed.left - button.right),
                                      (int)(button.top - placed.bottom), (int)(placed.top - button.bottom)});
            EXPECT_LE(gap, zPixel(40)) << "next to the button";
            const ui::Image tipShot = Shot("new-folder-tip", tip->GetSafeHwnd());
            ASSERT_TRUE(tipShot.valid());
            EXPECT_GT(tipShot.InkApart(RECT{0, 0, tipShot.width(), tipShot.height()}, 90), 30) << "the tip shows its text";
        }
        session.MoveTo(pane->m_hWnd, POINT{2, paneRect.bottom - 2});
        for (int i = 0; i < 5 && tipShown(); ++i) session.Advance(100);
        EXPECT_TRUE(WaitUntil([&] { return !tipShown(); }, 3000)) << "moving off hides the tip";
    }
    // The hand comes to the button and rests there before it clicks, as on any bar button.
    RestAndClick(site, POINT{(face.left + face.right) / 2, (face.top + face.bottom) / 2});
    session.PumpUntilIdle();
    EXPECT_EQ(asked, 1);
    xTreeItem* made = tree.GetSelectedItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), subject);
    EXPECT_EQ(std::u16string(made->GetText().GetString()), u"1. Geometry");
    Shot("bank-pane-new-folder");

    // The question dragged onto the new folder moves there, in the tree and in the file.
    {
        ::Sleep(600);
        const RECT from = ClientRow(tree, pane, question), to = ClientRow(tree, pane, made);
        const POINT press = Middle(from, xTreeView::Indent() * 3 + 40);
        const POINT drop = Middle(to, xTreeView::Indent() * 2 + 40);
        std::vector<POINT> moves;
        for (int i = 1; i <= 6; ++i)
            moves.push_back(POINT{press.x + (drop.x - press.x) * i / 6, press.y + (drop.y - press.y) * i / 6});
        moves.push_back(drop);
        // The drag starts as the tree's held press starts it, and the hand moves and lets go once
        // its loop waits for the mouse, on either screen: through the X server the moves raced the
        // tree's wait to tell a held press from a click, and a loaded server lost that race
        // (without a server every message would wait in the queue already when the press is
        // handled, which the tree takes for a click).
        HWND paneWnd = pane->m_hWnd;
        session.OnModal([paneWnd](HWND loop) { return loop == paneWnd; },
                        [&](HWND) {
                            for (const POINT& at : moves)
                            {
                                POINT screen = at;
                                ::ClientToScreen(paneWnd, &screen);
                                PlatformInjectMouse(WM_MOUSEMOVE, screen, MK_LBUTTON);
                            }
                            POINT screen = drop;
                            ::ClientToScreen(paneWnd, &screen);
                            PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
                        });
        ::SetCapture(paneWnd);
        pane->StartDrag(question);
        ::ReleaseCapture();
        session.PumpUntilIdle();
        ASSERT_TRUE(WaitUntil([&] { return question->GetParent() == made; }, 5000)) << "the drop moved the question";
        EXPECT_EQ(folder->GetChildCount(), 0);
        EXPECT_EQ(std::u16string(question->GetText().GetString()), u"1. What is 2 + 2?");
        EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
        EXPECT_FALSE(IsBankTransferActive());
        esQBank reread(zwstr(testsupport::U16(file).c_str()));
        ASSERT_EQ(reread.Open(1), 1);
        std::vector<std::u16string> inMade;
        reread.LoadItems(GetBankItem(nullptr, made)->m_nID,
                         [&](std::unique_ptr<esQItem>& item) { inMade.push_back(item->GetTitle().GetString()); });
        EXPECT_EQ(inMade, (std::vector<std::u16string>{u"1. What is 2 + 2?"}));
        Shot("bank-pane-dragged");
    }

    // Enough questions for the pane to scroll: a drag on its vertical bar's thumb moves the rows.
    {
        esQBank store(zwstr(testsupport::U16(file).c_str()));
        // Sixty: the first question went to the other folder.
        for (int serial = 2; serial <= 61; ++serial)
        {
            esQExam exam;
            exam.m_strPlain.Format(u"Question number %d", serial);
            exam.m_body.WriteString(exam.m_strPlain.GetString());
            exam.Initialize();
            esQItem item;
            item.m_nPID = GetBankItem(nullptr, folder)->m_nID;
            item.m_nSerial = serial;
            item.m_strTitle = exam.MakeTitle();
            ASSERT_EQ(store.InsertExam(&item, exam), 1);
        }
    }
    ::Sleep(600);
    QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, folder), xTreeView::Indent() * 2 + 40));
    session.PumpUntilIdle();
    ASSERT_EQ(tree.GetSelectedItem(), folder);
    pane->SendMessage(WM_COMMAND, 665);
    session.PumpUntilIdle();
    ASSERT_EQ(folder->GetChildCount(), 60);
    auto* vbar = dynamic_cast<xScrollBar*>(pane->GetScrollBarCtrl(1));
    ASSERT_NE(vbar, nullptr) << "the pane's bar is the framework's own";
    ASSERT_TRUE(vbar->IsWindowVisible()) << "sixty questions scroll";
    ASSERT_TRUE(vbar->UpdateDataScrollBarInfo());
    const SCROLLBARINFO geometry = *vbar->GetScrollBarInfo();
    ASSERT_GT(geometry.xyThumbBottom, geometry.xyThumbTop);
    const LONG before = pane->GetDeviceScrollPos().y;
    const ui::Image rowsBefore = Shot("bank-pane-long", pane->m_hWnd);
    const int x = (geometry.rcScrollBar.right - geometry.rcScrollBar.left) / 2;
    POINT grip{x, geometry.xyThumbTop + 2}, dropped{x, geometry.xyThumbTop + 2 + zPixel(60)};
    ::ClientToScreen(vbar->m_hWnd, &grip);
    ::ClientToScreen(vbar->m_hWnd, &dropped);
    // A question's preview the hand's rest brought up would take the press on the grip (a
    // click elsewhere closes it): the hand rests on the grip first, with no preview shown.
    pane->ClosePreview(1);
    if (ui::InputRoad* road = session.Road())
    {
        road->Mouse(WM_MOUSEMOVE, grip, 0);
        road->Settle();
        session.PumpUntilIdle();
        pane->ClosePreview(1);
        road->Mouse(WM_LBUTTONDOWN, grip, MK_LBUTTON);
        road->Mouse(WM_MOUSEMOVE, POINT{grip.x, (grip.y + dropped.y) / 2}, MK_LBUTTON);
        road->Mouse(WM_MOUSEMOVE, dropped, MK_LBUTTON);
        road->Mouse(WM_LBUTTONUP, dropped, 0);
        road->Settle();
    }
    else
    {
        PlatformInjectMouse(WM_MOUSEMOVE, grip, 0);
        PlatformInjectMouse(WM_LBUTTONDOWN, grip, MK_LBUTTON);
        PlatformInjectMouse(WM_MOUSEMOVE, POINT{grip.x, (grip.y + dropped.y) / 2}, MK_LBUTTON);
        PlatformInjectMouse(WM_MOUSEMOVE, dropped, MK_LBUTTON);
        PlatformInjectMouse(WM_LBUTTONUP, dropped, 0);
    }
    session.PumpUntilIdle();
    EXPECT_GT(pane->GetDeviceScrollPos().y, before) << "the thumb drag scrolled the pane";
    const ui::Image rowsAfter = Shot("bank-pane-scrolled", pane->m_hWnd);
    ASSERT_TRUE(rowsBefore.valid() && rowsAfter.valid());
    int changed = 0;
    for (int y = 0; y < rowsAfter.height() && y < rowsBefore.height(); ++y)
        for (int px = 0; px < rowsAfter.width() / 2 && px < rowsBefore.width(); ++px)
            if (rowsAfter.Pixel(px, y) != rowsBefore.Pixel(px, y)) changed++;
    EXPECT_GT(changed, 100) << "the rows moved on the screen";

    EXPECT_EQ(Finish(), 0);
}
