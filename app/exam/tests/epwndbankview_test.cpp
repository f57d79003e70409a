// The bank pane: its context menus and enabling rules, the commands that change banks (typed
// folders, renumbering, reordering, deleting to the trash), showing a bank file, and the window:
// clicks through the scroll position, the busy spinner, the drop-target expansion and its
// pixels.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgrename.h"
#include "app/exam/epbankshell.h"
#include "app/exam/epdlgbanknewsubject.h"
#include "app/exam/epdlgbnkfolder.h"
#include "app/exam/epdlgnewbank.h"
#include "app/exam/epdlgquesexport.h"
#include "app/exam/epwndbankview.h"
#include "app/exam/tests/bankfixture.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopupmenu.h"
#include <afxoledrag.h>
#include <algorithm>
#include <cstring>

using namespace banktest;
using testsupport::U16;
using testsupport::U8;

namespace
{
// The pane counts the spinners it paints.
class CountingView : public epWndBankView
{
public:
    // Counts a call when it is for the item the tree marks as busy, and then paints as the base
    // class does. Calls with null or for another item are not counted, so spinners stays 0 as long
    // as no busy item is painted.
    void PaintCyclone(xTreeItem* item) override
    {
        if (item && item == GetTreeCtrl()->GetCycloneItem()) ++spinners;
        epWndBankView::PaintCyclone(item);
    }
    int spinners = 0;
};

// A pane in a host window over a bank: subject "Algebra" with folders Early (3) and Later (7)
// and questions Three (3) and Seven (7); the pane's own lists read the list file.
struct Pane
{
    // Makes host and pane, fills the tree and remembers the bank's root. The host is 40 wider and
    // 60 higher than the pane, which leaves a strip the pane does not cover; small sizes serve the
    // tests that need a tree larger than the pane.
    explicit Pane(SIZE size = SIZE{260, 300})
    {
        host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, size.cx + 40, size.cy + 60),
                      nullptr, 0);
        view.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), &host,
                      epWndBankView::kControlId);
        view.FillTree();
        session.PumpUntilIdle();
        // The three captions take the places 0 to 2, so the bank is the root at 3.
        root = view.GetBankTree().GetRootAt(3);
        // The preview shows only in a program with a main window.
        app.m_pMainWnd = &host;
    }
    // The windows go first, while the fixture with the bank and the session are still there. The
    // application object gives up its pointer to the host before the host is destroyed.
    ~Pane()
    {
        app.m_pMainWnd = nullptr;
        view.DestroyWindow();
        host.DestroyWindow();
    }
    void Select(xTreeItem* item) { view.SelectItem(item); }
    // The scroll sizes follow the tree as expanded, and the messages that brings are handled.
    void Relayout()
    {
        view.UpdateScrollSizes();
        session.PumpUntilIdle();
    }
    // Expands the bank before its child is fetched. The subject itself stays collapsed, which the
    // test of the drop expansion relies on.
    xTreeItem* Subject()
    {
        view.GetBankTree().Expand(root);
        return root->GetChild(0);
    }
    // Expands bank and subject and gives the subject's child: 0 is Early, 1 Later, 2 Three and 3
    // Seven. Folders stand before questions, and each kind is in the order of its serials. The
    // pointer holds until the subject's children are loaded again.
    xTreeItem* Child(int i)
    {
        xTreeItem* s = Subject();
        view.GetBankTree().Expand(s);
        return s->GetChild(i);
    }
    std::vector<std::u16string> Texts(xTreeItem* parent) { return fixture.Texts(parent); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // view and the host go before the fixture, the session and the application object.
    CWinApp app;
    ui::Session session;
    FilledBank fixture{0, 1};
    CWnd host;
    CountingView view;
    xTreeItem* root = nullptr;
};
} // namespace

TEST(BankPaneCommands, ContextMenusFollowTheSelection)
{
    Pane p;
    // The menu for a caption is also the one for no selection at all, hence its own name. A 0 in
    // these lists is a separator.
    const std::vector<UINT> caption = {650, 673, 0, 666, 665};
    p.Select(nullptr);
    EXPECT_EQ(p.view.GetContextCommands(), caption);
    // One row for each kind of item: caption, bank, subject, folder and question. Building the
    // table expands the tree, but it selects nothing; the loop does that.
    const struct
    {
        xTreeItem* item;
        std::vector<UINT> menu;
    } rows[] = {
        {p.view.GetBankTree().GetRootAt(0), caption},
        {p.root, {651, 0, 669, 0, 674, 663, 0, 666, 665, 670, 0, 679}},
        {p.Subject(), {652, 0, 667, 668, 669, 663, 0, 676, 675, 666, 665, 0, 680}},
        {p.Child(0), {652, 0, 655, 656, 657, 658, 0, 667, 668, 669, 663, 0, 676, 678, 677, 0, 674, 666, 665, 0, 680}},
        {p.Child(2), {671, 0, 667, 668, 669, 664, 663, 0, 674, 665, 0, 680}},
    };
    for (const auto& r : rows)
    {
        p.Select(r.item);
        EXPECT_EQ(p.view.GetContextCommands(), r.menu) << U8(std::u16string(r.item->GetText().GetString()));
    }
    EXPECT_EQ(epWndBankView::GetToolbarCommands(), (std::vector<UINT>{652, 0, 667, 668, 669, 663, 0, 676, 678, 677}));
}

TEST(BankPaneCommands, NewAndOpenAreEnabledOnlyOnTheLocalCaption)
{
    Pane p;
    for (int i = 0; i < 3; ++i)
    {
        xTreeItem* caption = p.view.GetBankTree().GetRootAt(i);
        // A root that is no caption gives null here and is skipped, so that the group is not read
        // from nothing.
        if (!GetBankCaption(caption)) continue;
        p.Select(caption);
        // The caption of group -3 is the one for local banks. On the other captions the same two
        // commands stand in the menu but are disabled.
        const bool local = GetBankCaption(caption)->GetGroup() == -3;
        EXPECT_EQ(p.view.IsCommandEnabled(650), local);
        EXPECT_EQ(p.view.IsCommandEnabled(673), local);
        EXPECT_FALSE(p.view.IsCommandEnabled(663));
    }
    p.Select(p.root);
    // 666 is in a bank's menu and yet disabled on it: the menu lists and the enabling rules are
    // separate, so a change to one has to be checked against the other.
    EXPECT_FALSE(p.view.IsCommandEnabled(666));
    EXPECT_FALSE(p.view.IsCommandEnabled(650));
    EXPECT_TRUE(p.view.IsCommandEnabled(679));
    p.Select(p.Child(3));
    EXPECT_TRUE(p.view.IsCommandEnabled(680));
    EXPECT_FALSE(p.view.IsCommandEnabled(652));
}

TEST(BankPaneCommands, TypedFoldersAreMadeWithoutAskingAndReorderingNeedsDifferentSerials)
{
    Pane p;
    xTreeItem* subject = p.Subject();
    p.view.GetBankTree().Expand(subject);
    // RunCommand works on the selected item, so the subject is selected first. The new folder
    // takes over the selection, which is how the test gets hold of it.
    p.Select(subject);
    EXPECT_TRUE(p.view.RunCommand(655));
    xTreeItem* made = p.view.GetBankTree().GetSelectedItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), subject);
    // The text is the bare title: a serial of 0 puts no number in front, whereas Early with serial
    // 3 reads "3. Early".
    EXPECT_EQ(std::u16string(made->GetText().GetString()), std::u16string(eString(5051).GetString()));
    EXPECT_EQ(GetBankItem(nullptr, made)->m_nSerial, 0);
    EXPECT_EQ(made->GetImageIndex1(), 21);
    // 659 is not offered in any menu but makes its folder the same way.
    p.Select(subject);
    EXPECT_TRUE(p.view.RunCommand(659));
    EXPECT_EQ(std::u16string(p.view.GetBankTree().GetSelectedItem()->GetText().GetString()),
              std::u16string(eString(5056).GetString()));
    // The bank holds both.
    LoadChildren(&p.view.GetBankTree(), subject);
    ASSERT_EQ(subject->GetChildCount(), 6);
    xTreeItem* first = subject->GetChild(0);
    xTreeItem* second = subject->GetChild(1);
    EXPECT_EQ(GetBankItem(nullptr, first)->m_nSerial, 0);

    // First and last children, and equal serials, refuse the moves.
    p.Select(first);
    EXPECT_FALSE(p.view.IsCommandEnabled(678));
    EXPECT_FALSE(p.view.IsCommandEnabled(677)); // the next folder has serial 0 too
    // Child 5 is Seven, the last question. It cannot go down, but Three above it has serial 3
    // against its 7, so it can go up.
    p.Select(subject->GetChild(5));
    EXPECT_FALSE(p.view.IsCommandEnabled(677));
    EXPECT_TRUE(p.view.IsCommandEnabled(678));
    // The second new folder can go down, since 0 and Early's 3 differ, but not up, where the first
    // new folder also has 0.
    p.Select(second);
    EXPECT_TRUE(p.view.IsCommandEnabled(677)); // Early has 3
    EXPECT_FALSE(p.view.IsCommandEnabled(678));
}

TEST(BankPaneCommands, MovingDownSwapsSerialsInTheBankAndInTheTree)
{
    Pane p;
    xTreeItem* early = p.Child(0);
    xTreeItem* subject = early->GetParent();
    p.Select(early);
    EXPECT_TRUE(p.view.RunCommand(677));
    // Early gives its 3 to Later and takes 7, so the two change places. The questions carry the
    // same numbers 3 and 7 and keep them, because the exchange concerns the two folders alone.
    EXPECT_EQ(p.Texts(subject), (std::vector<std::u16string>{u"3. Later", u"7. Early", u"3. Three", u"7. Seven"}));
    // The first comparison saw the tree as the command left it. After the reload the same texts
    // come from the bank, which shows that both serials were stored.
    LoadChildren(&p.view.GetBankTree(), subject);
    EXPECT_EQ(p.Texts(subject), (std::vector<std::u16string>{u"3. Later", u"7. Early", u"3. Three", u"7. Seven"}));
}

TEST(BankPaneCommands, RenumberingByTitleThenInOrderGivesTheSameNumbers)
{
    Pane p;
    xTreeItem* subject = p.Subject();
    p.view.GetBankTree().Expand(subject);
    p.Select(subject);
    // Folders and questions are numbered separately, each kind from 1. By title Seven comes before
    // Three, so Seven goes from 7 to 1 and Three from 3 to 2.
    const std::vector<std::u16string> numbered = {u"1. Early", u"2. Later", u"1. Seven", u"2. Three"};
    EXPECT_TRUE(p.view.RunCommand(666));
    EXPECT_EQ(p.Texts(subject), numbered);
    // 676 numbers the items in the order they stand in. That order is already the one by title, so
    // nothing may change.
    EXPECT_TRUE(p.view.RunCommand(676));
    EXPECT_EQ(p.Texts(subject), numbered);
    LoadChildren(&p.view.GetBankTree(), subject);
    EXPECT_EQ(p.Texts(subject), numbered);
}

// Removing a bank moves its file to the user's trash (never deletes it) and drops its entry
// from the list file.
TEST(BankPaneCommands, DeletingABankPutsItsFileInTheTrashAndItsEntryOutOfTheList)
{
    Pane p;
    const std::string file = U8(p.fixture.path);
    p.Select(p.root);
    // The user says no first. RunCommand still returns true, so its result does not tell whether a
    // bank was removed; the tree and the file do.
    p.fixture.dialogs.answer = IDNO;
    EXPECT_TRUE(p.view.RunCommand(663));
    EXPECT_EQ(epGetBankTree().GetCount(), 4);
    EXPECT_TRUE(std::filesystem::exists(file));

    // Cleared so that the two messages checked below belong to the second run alone.
    p.fixture.dialogs.shown.clear();
    p.fixture.dialogs.answer = IDYES;
    EXPECT_TRUE(p.view.RunCommand(663));
    EXPECT_FALSE(std::filesystem::exists(file));
    const std::string trash = p.fixture.folders.data + "/Trash";
    EXPECT_EQ(epTrashFolder(), trash);
    EXPECT_TRUE(std::filesystem::exists(trash + "/files/Filled.qdb"));
    const std::string info = p.fixture.folders.dir.Read("data/Trash/info/Filled.qdb.trashinfo");
    // The info file is checked in two pieces, its beginning and the end of the path with the key
    // after it, because the folder in between and the date differ from run to run.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=/", 0), 0u) << info;
    EXPECT_NE(info.find("/QBank/Filled.qdb\nDeletionDate="), std::string::npos) << info;
    EXPECT_EQ(epGetBankTree().GetCount(), 3);
    // The question comes first, with 4105, and then the text of 3819 as the outcome.
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 2u);
    EXPECT_EQ(p.fixture.dialogs.shown[0].text.rfind(u"#4105 ", 0), 0u);
    EXPECT_EQ(p.fixture.dialogs.shown[1].text, std::u16string(eString(3819).GetString()));
    // A second list object reads the file again, so this checks what was saved and not what the
    // pane holds in memory.
    epSourceList again(u"QBank", u"$local.qdb");
    again.Load();
    EXPECT_EQ(again.GetCount(), 0);
    // The length is given because a string made from the literal alone would end at its first zero
    // byte and be empty. A list without entries is stored as four zero bytes.
    EXPECT_EQ(p.fixture.folders.dir.Read("data/plumera/QBank/$local.qdb"), std::string("\0\0\0\0", 4));
}

TEST(BankPaneCommands, ATrashThatRefusesKeepsTheBankAndItsEntry)
{
    Pane p;
    // The trash's place is taken by a plain file.
    p.fixture.folders.dir.Write("data/Trash", "not a folder");
    p.Select(p.root);
    p.fixture.dialogs.answer = IDYES;
    // True once more, although the bank could not be moved. The failure shows in the second
    // message and in the entry and the file that stay.
    EXPECT_TRUE(p.view.RunCommand(663));
    EXPECT_TRUE(std::filesystem::exists(U8(p.fixture.path)));
    EXPECT_EQ(epGetBankTree().GetCount(), 4);
    EXPECT_EQ(p.view.GetLocalList().GetCount(), 1);
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 2u);
    EXPECT_EQ(p.fixture.dialogs.shown[1].text.rfind(u"#3820 ", 0), 0u);
    EXPECT_EQ(p.fixture.dialogs.shown[1].type, (UINT)MB_ICONERROR);
}

TEST(BankPaneCommands, DeletingAnItemClearsTheCutMark)
{
    Pane p;
    xTreeItem* early = p.Child(0);
    xTreeItem* subject = early->GetParent();
    // The mark is on Later while Early is deleted, so it goes even though the marked item itself
    // stays in the tree.
    p.view.GetBankTree().SetCuttingItem(subject->GetChild(1));
    p.Select(early);
    p.fixture.dialogs.answer = IDYES;
    EXPECT_TRUE(p.view.RunCommand(663));
    EXPECT_EQ(p.view.GetBankTree().GetCuttingItem(), nullptr);
    // The items left keep their serials: Later is still 7, and the gap at 3 is not closed.
    EXPECT_EQ(p.Texts(subject), (std::vector<std::u16string>{u"7. Later", u"3. Three", u"7. Seven"}));
    LoadChildren(&p.view.GetBankTree(), subject);
    EXPECT_EQ(subject->GetChildCount(), 3);
    EXPECT_EQ(p.fixture.dialogs.shown[0].text.rfind(u"#4102 ", 0), 0u);
}

TEST(BankPaneCommands, ShowingABankFileAsksTheFileManagerThenOpensTheFolderWithoutAShell)
{
    // The path is full of characters that mean something to a shell or to the command that gets
    // it. The comma matters most: dbus-send splits an array at commas, so left as it is it would
    // turn one file into two. In the address it becomes %2C.
    const auto commands = epShowFileCommands(u"/data/My banks, 2024/a&b;$(x).qdb");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], (std::vector<std::string>{"dbus-send", "--session", "--print-reply", "--reply-timeout=3000",
                                                     "--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1.ShowItems",
                                                     "array:string:file:///data/My%20banks%2C%202024/a%26b%3B%24%28x%29.qdb",
                                                     "string:"}));
    // The second command gets the plain folder path as a single argument. It is not encoded or
    // quoted, because no shell takes it apart.
    EXPECT_EQ(commands[1], (std::vector<std::string>{"xdg-open", "/data/My banks, 2024"}));

    Pane p;
    std::vector<std::vector<std::string>> started;
    epSpawnProc old = epSetSpawnProc([&](const std::vector<std::string>& argv, int) {
        started.push_back(argv);
        return argv[0] == "xdg-open";
    });
    p.Select(p.root);
    EXPECT_TRUE(p.view.RunCommand(679));
    // Put back as soon as the command has run, since the lambda refers to started, which ends with
    // this test.
    epSetSpawnProc(old);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0][0], "dbus-send");
    // QBank() ends in a slash and the folder handed to xdg-open does not, so the last character is
    // cut off.
    EXPECT_EQ(started[1][1], p.fixture.QBank().substr(0, p.fixture.QBank().size() - 1));
}

TEST(BankPaneWindow, AClickReachesTheTreeThroughTheScrollPosition)
{
    // The pane is made far smaller than the expanded tree, so that there is something to scroll in
    // both directions.
    Pane p(SIZE{90, 70});
    p.view.GetBankTree().Expand(p.root);
    p.view.GetBankTree().Expand(p.Subject());
    // The scroll range has to follow the expanded tree before ScrollClient is called; with the old
    // range the position asked for might not be reachable.
    p.Relayout();
    p.view.ScrollClient(12, 44);
    p.session.PumpUntilIdle();
    const CPoint pos = p.view.GetDeviceScrollPos();
    EXPECT_EQ(pos.x, 12);
    EXPECT_EQ(pos.y, 44);
    const POINT click{40, 10};
    xTreeItem* expected = nullptr;
    // The tree counts from its own origin, so the scroll position is added to the click: (40, 10)
    // becomes (52, 54).
    p.view.GetBankTree().HitTest(POINT{click.x + pos.x, click.y + pos.y}, &expected);
    ASSERT_NE(expected, nullptr);
    xTreeItem* unscrolled = nullptr;
    p.view.GetBankTree().HitTest(click, &unscrolled);
    // Makes sure the test can tell the difference. If both points lay on the same item, a pane
    // that ignored the scroll position would pass as well.
    EXPECT_NE(expected, unscrolled);
    // Its release already queued, as a user's is: the tree takes a press held 250 ms for a drag.
    p.session.QueuedClick(p.view.GetSafeHwnd(), click);
    EXPECT_EQ(p.view.GetBankTree().GetSelectedItem(), expected);
}

TEST(BankPaneWindow, ASpinnerClearedWithin250MillisecondsNeverPaints)
{
    Pane p;
    // Five steps of 50 ms make the 250 ms of the test's name. The mark is then removed, and five
    // more steps show that no late tick paints it.
    p.view.SetBusyItem(p.root);
    for (int i = 0; i < 5; ++i)
        p.session.Advance(50);
    p.view.SetBusyItem(nullptr);
    for (int i = 0; i < 5; ++i)
        p.session.Advance(50);
    EXPECT_EQ(p.view.spinners, 0);
    // One that stays shows from the sixth tick on.
    p.view.SetBusyItem(p.root);
    for (int i = 0; i < 5; ++i)
        p.session.Advance(50);
    EXPECT_EQ(p.view.spinners, 0);
    // The sixth step, at 300 ms, is the first that may paint. The check just before it fixes the
    // lower bound, this one the upper.
    p.session.Advance(50);
    EXPECT_GT(p.view.spinners, 0);
    // Taken off again and given time, so that the busy state does not last into the end of the
    // test.
    p.view.SetBusyItem(nullptr);
    p.session.Advance(100);
}

TEST(BankPaneWindow, ADragRestingOnACollapsedBranchExpandsItByTheSecondTick)
{
    Pane p;
    // Fetching the subject expands the bank but leaves the subject itself collapsed, which is the
    // state the timer has to change.
    xTreeItem* subject = p.Subject();
    EXPECT_FALSE(subject->IsExpanded());
    // What the drag-enter handler starts.
    p.view.SetTimer(epWndTreeView::kTimerDropExpand, 500, nullptr);
    // The highlight stands for the mouse resting on the subject during a drag. The first tick
    // after it leaves the branch closed, and the second, at 1000 ms, opens it.
    p.view.SetDropHighlight(subject);
    p.session.Advance(500);
    EXPECT_FALSE(subject->IsExpanded());
    p.session.Advance(500);
    EXPECT_TRUE(subject->IsExpanded());
    EXPECT_EQ(subject->GetChildCount(), 4);
    // The test started the timer itself, with no drag whose end could stop it.
    p.view.KillTimer(epWndTreeView::kTimerDropExpand);
}

TEST(BankPaneWindow, TheExpandedBankIsPainted)
{
    Pane p;
    xTreeItem* subject = p.Subject();
    p.view.GetBankTree().Expand(subject);
    p.view.SelectItem(subject->GetChild(2));
    // Needed after the expansion and the selection, so that the picture is taken of the final
    // layout.
    p.Relayout();
    ui::Image shot = p.session.Snapshot(p.view.GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output/panes");
    shot.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/panes/bank-pane.png");
    const int row = xTreeView::RowHeight();
    const COLORREF fill = xVisualManager::GetInstance()->GetColor(45);
    // A COLORREF holds its red in the lowest byte, while the picture's pixels have alpha on top
    // and then red, green and blue. Pure red is 0x000000FF in the first form and 0xFFFF0000 in the
    // second, so the parts are taken out and put together anew.
    const DWORD box = 0xFF000000u | ((DWORD)GetRValue(fill) << 16) | ((DWORD)GetGValue(fill) << 8) | GetBValue(fill);
    // The selected question's row (the eighth: three captions, the bank, the subject, two
    // folders, then the question) carries the selection box; the folders their glyph.
    EXPECT_GT(shot.Count(box, 0, 7 * row, shot.width(), 8 * row), 50);
    EXPECT_EQ(shot.Count(box, 0, 0, shot.width(), 7 * row), 0);
    // Rows 5 and 6 are the two folders. A minimum is asked for and not an exact count, so small
    // changes to the glyph do not fail the test.
    EXPECT_GT(shot.Count(0xFFF9A825, 0, 5 * row, shot.width(), 7 * row), 20);
    // Captions carry their own glyph: the centre's globe on the first row.
    EXPECT_GT(shot.Count(0xFF2E7D32, 0, 0, shot.width(), row), 20);
}

TEST(BankPaneCommands, OpeningABankFileAddsItOnceAndRefusesWhatIsNoBank)
{
    Pane p;
    // This bank lies outside the bank folder and is not in the list yet, unlike the one the
    // fixture has filled.
    const std::u16string other = p.fixture.MakeBank("", u"Other bank", 0, p.fixture.folders.dir.Native("Other.qdb"));
    EXPECT_EQ(p.view.OpenBankFile(other.c_str()), 1);
    ASSERT_EQ(epGetBankTree().GetCount(), 5);
    xTreeItem* added = p.view.GetBankTree().GetRootAt(4);
    EXPECT_EQ(std::u16string(added->GetText().GetString()), u"Other bank");
    EXPECT_EQ(added->GetImageIndex1(), 18);
    EXPECT_EQ(p.view.GetBankTree().GetSelectedItem(), added);
    // Read from the file by a second list object: the entry was saved when the bank was opened,
    // not put off until the pane closes.
    epSourceList saved(u"QBank", u"$local.qdb");
    saved.Load();
    EXPECT_EQ(saved.GetCount(), 2);

    // Again, under another case: the list knows it.
    std::u16string shouted = other;
    for (auto& c : shouted)
        if (c >= u'a' && c <= u'z') c = (char16_t)(c - 32);
    p.fixture.dialogs.shown.clear();
    EXPECT_EQ(p.view.OpenBankFile(shouted.c_str()), 0);
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.fixture.dialogs.shown[0].text.rfind(u"#2352 ", 0), 0u);
    EXPECT_EQ(epGetBankTree().GetCount(), 5);

    // A file that is no database: SQLite's reason, as an error.
    p.fixture.folders.dir.Write("plain.qdb", std::string(200, 'x'));
    p.fixture.dialogs.shown.clear();
    EXPECT_EQ(p.view.OpenBankFile(p.fixture.folders.dir.Path("plain.qdb").c_str()), 0);
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.fixture.dialogs.shown[0].text.rfind(u"Error ", 0), 0u);
    EXPECT_NE(p.fixture.dialogs.shown[0].text.find(u"plain.qdb"), std::u16string::npos) << "the message names the file";
    EXPECT_EQ(p.fixture.dialogs.shown[0].type, (UINT)MB_ICONERROR);
    // Still the fixture's bank and "Other bank": neither refusal left an entry behind.
    EXPECT_EQ(p.view.GetLocalList().GetCount(), 2);
}

// A new user opens a bank file from the Open dialog, adds a folder with 655 and a question to
// it, refreshes the folder with 665 and finds the question by expanding it.
TEST(BankPaneCommands, ABankOpenedFromTheDialogTakesAFolderAndAQuestion)
{
    Pane p;
    const std::u16string file = p.fixture.MakeBank("", u"Class bank", 1, p.fixture.folders.dir.Native("Class.qdb"));
    // The Open command is enabled on the local caption and not on a bank, so the caption is
    // selected before the command is run.
    p.Select(p.view.GetBankTree().GetRootAt(2));
    ASSERT_TRUE(p.view.IsCommandEnabled(673));
    // Registered before the command, which does not return until the file dialog is closed. The
    // lambda refers to file, which lives as long as the test.
    p.session.AnswerFileDialog([&](HWND dialog) { p.session.FileDialogChoose(dialog, file); });
    EXPECT_TRUE(p.view.RunCommand(673));
    xTreeItem* bank = p.view.GetBankTree().GetSelectedItem();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(std::u16string(bank->GetText().GetString()), u"Class bank");

    p.view.GetBankTree().Expand(bank);
    ASSERT_EQ(bank->GetChildCount(), 1);
    xTreeItem* subject = bank->GetChild(0);
    p.Select(subject);
    EXPECT_TRUE(p.view.RunCommand(655));
    xTreeItem* folder = p.view.GetBankTree().GetSelectedItem();
    ASSERT_NE(folder, nullptr);
    // A folder without children shows no button to expand it. The question has to change that
    // after the refresh.
    EXPECT_FALSE(folder->HasButton());

    {
        // The question is written through a second bank object, past the pane, so the tree knows
        // nothing of it until the refresh. The block ends that object before the pane reads the
        // bank again.
        esQBank store(zwstr(file.c_str()));
        esQExam exam;
        exam.m_strPlain = u"What is 2 + 2?";
        exam.m_body.WriteString(exam.m_strPlain.GetString());
        exam.Initialize();
        esQItem item;
        item.m_nPID = GetBankItem(nullptr, folder)->m_nID;
        // The folder is empty, so the next serial is 1, which the text "1. What is 2 + 2?"
        // confirms further down.
        item.m_nSerial = store.GetNextExamSerial(GetBankItem(nullptr, folder));
        item.m_strTitle = exam.MakeTitle();
        ASSERT_EQ(store.InsertExam(&item, exam), 1);
    }
    p.Select(folder);
    EXPECT_TRUE(p.view.RunCommand(665));
    // The refresh replaces the children and keeps the item itself, so the pointer taken before it
    // is still good. It also leaves the folder expanded.
    EXPECT_EQ(p.view.GetBankTree().GetSelectedItem(), folder) << "a refreshed item stays selected";
    EXPECT_TRUE(folder->IsExpanded());
    ASSERT_EQ(folder->GetChildCount(), 1);
    EXPECT_EQ(std::u16string(folder->GetChild(0)->GetText().GetString()), u"1. What is 2 + 2?");
    EXPECT_EQ(folder->GetChild(0)->GetImageIndex1(), 25);
}

namespace
{
// Picks the rename dialog by its controls: it has the text field, and a dialog that also has
// control 5678 is not taken for it.
bool IsRename(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_RENAME_TEXT) != nullptr && ::GetDlgItem(dialog, 5678) == nullptr;
}
} // namespace

TEST(BankPaneCommands, RenamingABankAndAQuestionGoesThroughTheRenameDialog)
{
    Pane p;
    p.Select(p.root);
    // The handler must be registered before RunCommand, which returns when the dialog is closed.
    // The blanks around the name are there to be trimmed.
    p.session.OnModal(IsRename, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_RENAME_TEXT, u"  Geometry  ");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(p.view.RunCommand(674));
    EXPECT_EQ(std::u16string(p.root->GetText().GetString()), u"Geometry");
    {
        // A second bank object reads the name from the file, so the new title is shown to be
        // stored and not just drawn. The block closes it before the pane goes on.
        esQBank bank(zwstr(p.fixture.path.c_str()));
        ASSERT_EQ(bank.Open(1), 1);
        BANK_INFO info;
        ASSERT_EQ(bank.GetBankInfo(&info), 1);
        EXPECT_EQ(std::u16string(info.strName.GetString()), u"Geometry");
    }

    xTreeItem* question = p.Child(3);
    p.Select(question);
    p.session.OnModal(IsRename, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_RENAME_TEXT, u"Eight");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(p.view.RunCommand(674));
    // The dialog changes the title alone; the serial 7 stays in front.
    EXPECT_EQ(std::u16string(question->GetText().GetString()), u"7. Eight");
    // question is replaced by this load and must not be used afterwards, which is why the next
    // line goes through the root.
    LoadChildren(&p.view.GetBankTree(), question->GetParent());
    EXPECT_EQ(p.Texts(p.root->GetChild(0)), (std::vector<std::u16string>{u"3. Early", u"7. Later", u"3. Three", u"7. Eight"}));

    // Cancelled, nothing changes; a missing bank file is reported before any dialog.
    p.Select(p.root);
    p.session.OnModal(IsRename, [&](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_TRUE(p.view.RunCommand(674));
    EXPECT_EQ(std::u16string(p.root->GetText().GetString()), u"Geometry");
    ASSERT_EQ(remove(U8(p.fixture.path).c_str()), 0);
    p.fixture.dialogs.shown.clear();
    // No handler is registered for this run. The missing file is noticed first, so a message with
    // 2533 appears in place of the dialog.
    EXPECT_TRUE(p.view.RunCommand(674));
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.fixture.dialogs.shown[0].text.rfind(u"#2533 ", 0), 0u);
}

TEST(BankPaneCommands, NewFoldersAndFolderRenamesGoThroughTheFolderDialog)
{
    Pane p;
    xTreeItem* subject = p.Subject();
    p.view.GetBankTree().Expand(subject);
    p.Select(subject);
    std::u16string proposed, parentText;
    // OK is sent three times within one dialog. The empty title is refused with 7001 and the
    // second attempt with 3817; each time the dialog stays open, so the handler can correct the
    // fields and go on. The third attempt, with 5 and "Middle", closes it.
    p.session.OnModal(HoldingItem(IDC_BANK_FOLDER_SERIAL), [&](HWND dialog) {
        proposed = DlgItemText(dialog, IDC_BANK_FOLDER_SERIAL);
        parentText = DlgItemText(dialog, IDC_BANK_FOLDER_PARENT);
        // An empty title is refused with 7001 and the dialog stays.
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        ::SetDlgItemTextW(dialog, IDC_BANK_FOLDER_TITLE, u" Middle");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        ::SetDlgItemTextW(dialog, IDC_BANK_FOLDER_SERIAL, u"5");
        ::SetDlgItemTextW(dialog, IDC_BANK_FOLDER_TITLE, u"Middle");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(p.view.RunCommand(652));
    // The proposal is one more than the highest serial among the folders: 7 + 1 = 8. The
    // questions' serials do not count for it.
    EXPECT_EQ(proposed, u"8"); // the folders have 3 and 7
    EXPECT_EQ(parentText, std::u16string(subject->GetText().GetString()));
    EXPECT_EQ(parentText.rfind(u"Algebra(", 0), 0u);
    EXPECT_EQ(p.fixture.dialogs.Numbers(), (std::vector<WORD>{7001, 3817}));
    // The 5 typed in the dialog puts the new folder between Early with 3 and Later with 7, and the
    // questions still follow the folders.
    EXPECT_EQ(p.Texts(subject), (std::vector<std::u16string>{u"3. Early", u"5. Middle", u"7. Later", u"3. Three", u"7. Seven"}));
    EXPECT_EQ(std::u16string(p.view.GetBankTree().GetSelectedItem()->GetText().GetString()), u"5. Middle");

    // Renaming a folder shows its number and title and stores both.
    p.Select(subject->GetChild(0));
    std::u16string shownTitle;
    p.session.OnModal(HoldingItem(IDC_BANK_FOLDER_SERIAL), [&](HWND dialog) {
        shownTitle = DlgItemText(dialog, IDC_BANK_FOLDER_TITLE);
        ::SetDlgItemTextW(dialog, IDC_BANK_FOLDER_SERIAL, u"9");
        ::SetDlgItemTextW(dialog, IDC_BANK_FOLDER_TITLE, u"Earliest");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(p.view.RunCommand(674));
    EXPECT_EQ(shownTitle, u"Early");
    LoadChildren(&p.view.GetBankTree(), subject);
    // With 9 the folder moves behind Later, but not behind the questions: serials order the items
    // within their kind.
    EXPECT_EQ(p.Texts(subject), (std::vector<std::u16string>{u"5. Middle", u"7. Later", u"9. Earliest", u"3. Three", u"7. Seven"}));
}

TEST(BankPaneWindow, ARightClickSelectsTheItemAndOpensItsMenu)
{
    Pane p;
    RECT row;
    xTreeItem* subject = p.Subject();
    p.Relayout();
    // The rectangle is taken after the layout has settled. The pane is not scrolled here, so the
    // tree's coordinates can be used as the window's without conversion.
    ASSERT_TRUE(p.view.GetBankTree().GetItemRect(subject, &row));
    p.session.Click(p.view.GetSafeHwnd(), POINT{row.left + 60, (row.top + row.bottom) / 2}, ui::Button::Right);
    EXPECT_EQ(p.view.GetBankTree().GetSelectedItem(), subject);
    EXPECT_NE(xPopupMenu::GetActiveMenu(), nullptr);
    // Closes the menu, so that it is not still open when the pane is destroyed.
    p.session.Key(VK_ESCAPE);
    p.session.PumpUntilIdle();
}

namespace
{
// Remembers what a drag offered when it entered, and the transfer item at that moment.
class Catcher : public COleDropTarget
{
public:
    // Takes down what the drag offers on entering. The transfer item has to be read here, since it
    // is gone once the drag has ended. The block obtained from the data object is unlocked and
    // freed by this method.
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override
    {
        ++entered;
        transfer = epWndTreeView::GetTransferItem();
        if (HGLOBAL block = data->GetGlobalData((CLIPFORMAT)epWndBankView::GetItemFormat()))
        {
            path = xTreePath(::GlobalLock(block), (size_t)::GlobalSize(block));
            ::GlobalUnlock(block);
            ::GlobalFree(block);
        }
        return DROPEFFECT_COPY;
    }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override { return TRUE; }
    int entered = 0;
    xTreeItem* transfer = nullptr;
    xTreePath path;
};

// Packs bytes in movable global memory, the form the clipboard asks for. It is not freed here:
// after a successful SetClipboardData the block belongs to the system.
HGLOBAL Block(const zMemory& m)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)m.GetLength());
    memcpy(::GlobalLock(h), m.GetData(), (size_t)m.GetLength());
    ::GlobalUnlock(h);
    return h;
}
} // namespace

TEST(BankPaneWindow, ADragCarriesTheTreePathOfABankItemOnly)
{
    Pane p;
    xTreeItem* question = p.Child(2);
    p.Relayout();
    Catcher catcher;
    ASSERT_TRUE(catcher.Register(&p.host));
    // Roots and captions are not dragged.
    p.Select(question);
    p.view.StartDrag(p.root);
    p.view.StartDrag(p.view.GetBankTree().GetRootAt(0));
    EXPECT_EQ(catcher.entered, 0);
    EXPECT_EQ(p.view.GetBankTree().GetSelectedItem(), question);

    // Beside the pane, which takes drops itself.
    POINT over{275, 250};
    ::ClientToScreen(p.host.GetSafeHwnd(), &over);
    // The move and the release are put in the queue before StartDrag, because it returns only when
    // the drag is over and would otherwise have no release to end it.
    p.host.SetCapture();
    PlatformInjectMouse(WM_MOUSEMOVE, over, MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, over, 0);
    p.view.StartDrag(question);
    ::ReleaseCapture();
    p.session.PumpUntilIdle();
    EXPECT_EQ(catcher.entered, 1);
    EXPECT_EQ(catcher.transfer, question);
    EXPECT_EQ(p.view.GetBankTree().GetItem(catcher.path), question);
    EXPECT_FALSE(catcher.path.IsCut());
    // Whatever the drag set up is taken back when it ends: the transfer item here and the
    // highlighted target in the next check.
    EXPECT_EQ(epWndTreeView::GetTransferItem(), nullptr);
    EXPECT_EQ(p.view.GetBankTree().GetDropHilightItem(), nullptr);
    // The catcher is a local declared after the pane and so ends before the host window does.
    // Revoking it first keeps the host from being left with a target that is gone.
    catcher.Revoke();
}

TEST(BankPaneWindow, TheCutMarkStaysOnlyWhileTheClipboardHoldsTheCutPath)
{
    Pane p;
    xTreeItem* folder = p.Child(0);
    xTreeItem* question = p.Child(2);
    HWND owner = p.view.GetSafeHwnd();
    // Replaces the clipboard's contents with the path of one item; cut becomes part of the path
    // itself. EmptyClipboard comes before SetClipboardData because it makes the window the
    // clipboard's owner. The ASSERT leaves the lambda alone, not the test.
    auto put = [&](xTreeItem* item, int cut) {
        ASSERT_TRUE(::OpenClipboard(owner));
        ::EmptyClipboard();
        ::SetClipboardData(epWndBankView::GetItemFormat(), Block(*xTreePath(item, cut).GetData()));
        ::CloseClipboard();
    };
    put(question, 1);
    // The mark is deliberately put on the wrong item. Refreshing has to follow the clipboard and
    // move it to the question.
    p.view.GetBankTree().SetCuttingItem(folder);
    p.view.RefreshCutMark();
    EXPECT_EQ(p.view.GetBankTree().GetCuttingItem(), question);
    put(question, 0); // copied, not cut
    p.view.RefreshCutMark();
    EXPECT_EQ(p.view.GetBankTree().GetCuttingItem(), nullptr);
    // The clipboard outlives the pane, so it is emptied and no later test finds this path in it.
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    ::CloseClipboard();
}

namespace
{
// Sends the dialog the message a clicked button sends, with the button's own handle. It is handled
// before SendMessage returns, so the caller can look at the result at once.
void Press(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}
} // namespace

TEST(BankPaneCommands, NewBanksTakeTheFirstFreeNameInTheBankFolder)
{
    Pane p;
    p.Select(p.view.GetBankTree().GetRootAt(2));
    std::u16string proposed;
    p.session.OnModal(HoldingItem(IDC_NEW_BANK_DEFAULT), [&](HWND dialog) {
        proposed = DlgItemText(dialog, IDC_NEW_BANK_PATH);
        Press(dialog, IDC_NEW_BANK_OK); // no name: 3814, the dialog stays
        ::SetDlgItemTextW(dialog, IDC_NEW_BANK_NAME, u"Physics");
        Press(dialog, IDC_NEW_BANK_OK);
    });
    EXPECT_TRUE(p.view.RunCommand(650));
    EXPECT_EQ(proposed, U16(p.fixture.QBank() + "MyBank.qdb"));
    // One refusal and no more, recorded under number 0. The second press, with a name, went
    // through without a message.
    EXPECT_EQ(p.fixture.dialogs.Numbers(), (std::vector<WORD>{0}));
    xTreeItem* made = p.view.GetBankTree().GetSelectedItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::u16string(made->GetText().GetString()), u"Physics");
    EXPECT_EQ(made->GetImageIndex1(), 18);
    EXPECT_FALSE(made->HasButton());
    EXPECT_TRUE(std::filesystem::exists(p.fixture.QBank() + "MyBank.qdb"));
    EXPECT_EQ(p.view.GetLocalList().GetCount(), 2);

    // The next proposal skips the file made; a name without extension gets ".qdb"; an
    // existing file is refused with 3810.
    p.Select(p.view.GetBankTree().GetRootAt(2));
    p.fixture.dialogs.shown.clear();
    // The first OK names the file that exists and is refused, and the dialog stays. The second has
    // a path without extension and makes Chem.qdb.
    p.session.OnModal(HoldingItem(IDC_NEW_BANK_DEFAULT), [&](HWND dialog) {
        proposed = DlgItemText(dialog, IDC_NEW_BANK_PATH);
        ::SetDlgItemTextW(dialog, IDC_NEW_BANK_NAME, u"Chemistry");
        ::SetDlgItemTextW(dialog, IDC_NEW_BANK_PATH, U16(p.fixture.QBank() + "MyBank.qdb").c_str());
        Press(dialog, IDC_NEW_BANK_OK);
        ::SetDlgItemTextW(dialog, IDC_NEW_BANK_PATH, U16(p.fixture.folders.dir.Native("more/Chem")).c_str());
        Press(dialog, IDC_NEW_BANK_OK);
    });
    EXPECT_TRUE(p.view.RunCommand(650));
    // MyBank.qdb has been taken by the first bank, so the number 1 is put before the extension.
    EXPECT_EQ(proposed, U16(p.fixture.QBank() + "MyBank1.qdb"));
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.fixture.dialogs.shown[0].text, std::u16string(eString(3810).GetString()));
    EXPECT_TRUE(std::filesystem::exists(p.fixture.folders.dir.Native("more/Chem.qdb")));
    EXPECT_EQ(std::u16string(p.view.GetBankTree().GetSelectedItem()->GetText().GetString()), u"Chemistry");
    // The folder is the default from now on.
    EXPECT_EQ(std::u16string(ProposeBankFile().GetString()), U16(p.fixture.folders.dir.Native("more/MyBank.qdb")));

    // Cancel makes nothing.
    p.Select(p.view.GetBankTree().GetRootAt(2));
    p.session.OnModal(HoldingItem(IDC_NEW_BANK_DEFAULT), [&](HWND dialog) { Press(dialog, IDC_NEW_BANK_CANCEL); });
    EXPECT_TRUE(p.view.RunCommand(650));
    // The fixture's bank, Physics and Chemistry; the cancelled dialog added nothing.
    EXPECT_EQ(p.view.GetLocalList().GetCount(), 3);
}

// A bank that cannot be made in the folder chosen (no file can be made in /proc, whoever runs
// the program) is reported with the file it is about, not with SQLite's bare reason.
TEST(BankPaneCommands, ABankThatCannotBeMadeIsReportedWithItsFile)
{
    Pane p;
    p.Select(p.view.GetBankTree().GetRootAt(2));
    p.fixture.dialogs.shown.clear();
    p.session.OnModal(HoldingItem(IDC_NEW_BANK_DEFAULT),
                      [&](HWND dialog)
                      {
                          ::SetDlgItemTextW(dialog, IDC_NEW_BANK_NAME, u"Physics");
                          ::SetDlgItemTextW(dialog, IDC_NEW_BANK_PATH, u"/proc/Physics.qdb");
                          Press(dialog, IDC_NEW_BANK_OK);
                      });
    EXPECT_TRUE(p.view.RunCommand(650));
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 1u);
    const std::u16string& text = p.fixture.dialogs.shown[0].text;
    // Position 0 means that the message starts with SQLite's name for the failure; the path
    // follows somewhere after it.
    EXPECT_EQ(text.find(u"SQLITE_CANTOPEN"), 0u) << U8(text);
    EXPECT_NE(text.find(u"/proc/Physics.qdb"), std::u16string::npos) << U8(text);
    EXPECT_EQ(p.view.GetLocalList().GetCount(), 1) << "nothing is listed";
    EXPECT_FALSE(std::filesystem::exists("/proc/Physics.qdb"));
}

namespace
{
// CB_SETCURSEL does not send the dialog a CBN_SELCHANGE, so what is chosen here counts when the
// dialog reads the box itself.
void Choose(HWND dialog, int combo, int index)
{
    ::SendDlgItemMessageW(dialog, combo, CB_SETCURSEL, (WPARAM)index, 0);
}
} // namespace

TEST(BankPaneCommands, SubjectsAreMadeAndChangedThroughTheSubjectDialog)
{
    Pane p;
    p.Select(p.root);
    // The first OK comes before a level is chosen and is refused with 3816. Name and dialog stay,
    // so the handler can fill in the rest and confirm again.
    p.session.OnModal(HoldingItem(IDC_SUBJECT_LEVEL), [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_SUBJECT_NAME, u"Geometry");
        // No level yet: 3816, the dialog stays.
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        Choose(dialog, IDC_SUBJECT_LEVEL, 1);
        Choose(dialog, IDC_SUBJECT_GRADE, 2);
        Choose(dialog, IDC_SUBJECT_VOLUME, 0);
        ::SetDlgItemTextW(dialog, IDC_SUBJECT_ISSUER, u"School press");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(p.view.RunCommand(651));
    EXPECT_EQ(p.fixture.dialogs.Numbers(), (std::vector<WORD>{3816}));
    xTreeItem* made = p.view.GetBankTree().GetSelectedItem();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetParent(), p.root);
    // The expected title is built by the subject class itself from the same values, so the test
    // does not repeat how a title is worded. Level 1 and grade 2 are expected as 12.
    esQSubject expected;
    expected.m_strName = u"Geometry";
    expected.m_nLevelGrade = 12;
    expected.m_strIssuer = u"School press";
    EXPECT_EQ(std::u16string(made->GetText().GetString()), std::u16string(expected.MakeTitle().GetString()));
    EXPECT_EQ(made->GetImageIndex1(), 19);
    EXPECT_FALSE(made->HasButton());
    EXPECT_EQ(p.root->GetChildCount(), 2);

    // Its properties: the stored values shown, a remark added, the title follows.
    p.Select(made);
    // Starts at -1, so the check for 1 fails if the handler does not run or the box has no
    // selection.
    int level = -1;
    std::u16string name;
    p.session.OnModal(HoldingItem(IDC_SUBJECT_LEVEL), [&](HWND dialog) {
        level = (int)::SendDlgItemMessageW(dialog, IDC_SUBJECT_LEVEL, CB_GETCURSEL, 0, 0);
        name = DlgItemText(dialog, IDC_SUBJECT_NAME);
        ::SetDlgItemTextW(dialog, IDC_SUBJECT_REMARK, u" Plane ");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(p.view.RunCommand(675));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(name, u"Geometry");
    // The item keeps its place in the tree and just its text changes. The remark is trimmed and
    // stands in brackets after the name.
    EXPECT_EQ(std::u16string(made->GetText().GetString()), u"Geometry(Plane)");
    // This load replaces made. The title is then searched for among the bank's children, so the
    // test does not depend on the order of the two subjects.
    LoadChildren(&p.view.GetBankTree(), p.root);
    std::vector<std::u16string> texts = p.Texts(p.root);
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Geometry(Plane)"), texts.end());
}

TEST(BankPaneWindow, APaneThatGoesTakesItsBanksOutOfTheTreeAndANewOneShowsThemAgain)
{
    Pane p;
    EXPECT_EQ(epGetBankTree().GetCount(), 4);
    {
        // The panes share one tree of banks. When the second is destroyed the roots go, the first
        // pane's among them, so p.root must not be used from here on.
        CountingView second;
        ASSERT_TRUE(second.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD, CRect(0, 0, 100, 100), &p.host, 2));
        second.DestroyWindow();
    }
    EXPECT_EQ(epGetBankTree().GetCount(), 0) << "no root may keep an entry of a list that is gone";
    CountingView third;
    ASSERT_TRUE(third.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD, CRect(0, 0, 100, 100), &p.host, 3));
    third.FillTree();
    ASSERT_EQ(epGetBankTree().GetCount(), 4);
    // The root refers to an entry of the new pane's own list and not to one of the pane that is
    // still open or the one that went.
    EXPECT_EQ(GetBankRoot(third.GetBankTree().GetRootAt(3))->GetEntry(), third.GetLocalList().GetHead());
    // Destroyed while p and its host window still exist; the host is this pane's parent.
    third.DestroyWindow();
}

TEST(BankPaneCommands, RefreshingReloadsTheChildrenAndKeepsTheItemSelected)
{
    Pane p;
    xTreeItem* early = p.Child(0);
    xTreeItem* subject = early->GetParent();
    // The mark is set on a child of the item to be refreshed. Reloading replaces that child, so a
    // mark left in place would point at an item that is gone, and early must not be used after the
    // command either.
    p.view.GetBankTree().SetCuttingItem(early);
    p.Select(subject);
    EXPECT_TRUE(p.view.RunCommand(665));
    EXPECT_EQ(p.view.GetBankTree().GetSelectedItem(), subject);
    EXPECT_EQ(p.view.GetBankTree().GetCuttingItem(), nullptr) << "the marked child was replaced";
    EXPECT_TRUE(subject->IsExpanded());
    EXPECT_EQ(p.Texts(subject), (std::vector<std::u16string>{u"3. Early", u"7. Later", u"3. Three", u"7. Seven"}));
}

namespace
{
// The middle of an item's text in the pane's client coordinates.
POINT OnText(Pane& p, xTreeItem* item)
{
    // GetItemRect gives the row in the tree's coordinates, so the scroll position is subtracted to
    // reach the window's. A row from 54 to 72 in a pane scrolled down by 44 gives y = 63 - 44 =
    // 19.
    RECT row{};
    p.view.GetBankTree().GetItemRect(item, &row);
    const CPoint pos = p.view.GetDeviceScrollPos();
    return POINT{row.left + xTreeView::Indent() * 2 + 30 - pos.x, (row.top + row.bottom) / 2 - pos.y};
}

// The mouse moves onto the item's text; the messages of the move are handled.
void HoverOver(Pane& p, xTreeItem* item)
{
    p.session.MoveTo(p.view.GetSafeHwnd(), OnText(p, item));
    p.session.PumpUntilIdle();
}

// The mouse rests: the preview's timer fires (100 ms) and its handler waits 200 ms more.
void Rest(Pane& p)
{
    p.session.Advance(100);
    p.session.PumpUntilIdle();
}

bool PreviewShown(Pane& p)
{
    // The handle is asked first, because the preview has no window until one has been needed.
    epWndExamView& preview = p.view.GetPreview();
    return preview.GetSafeHwnd() && preview.IsWindowVisible();
}
} // namespace

// Resting on a question shows its preview beside it; the same question again reads nothing
// (its bank row may even be gone); a folder, or a drag started on a root, hides it.
TEST(BankPanePreview, HoveringAQuestionPreviewsItOnceAndAFolderHidesIt)
{
    Pane p;
    xTreeItem* three = p.Child(2);
    xTreeItem* early = p.Child(0);
    p.Relayout();
    EXPECT_EQ(p.view.ClosePreview(1), 0) << "no preview made yet";

    HoverOver(p, three);
    EXPECT_FALSE(PreviewShown(p)) << "placed, waiting for the mouse to rest";
    // The preview already belongs to the question while it is still hidden. IsShowing therefore
    // does not say that it can be seen; PreviewShown does.
    EXPECT_TRUE(p.view.GetPreview().IsShowing(three));
    Rest(p);
    ASSERT_TRUE(PreviewShown(p));
    EXPECT_EQ(p.view.GetPreview().GetShownItem(), three);
    EXPECT_EQ(std::u16string(p.view.GetPreview().GetShownText().GetString()), u"3. Three");
    EXPECT_TRUE(p.view.GetPreview().IsShowing(three));
    RECT popup, row;
    p.view.GetPreview().GetWindowRect(&popup);
    p.view.GetBankTree().GetItemRect(three, &row);
    // The preview's rectangle is in screen coordinates, so the row is converted before the two are
    // compared.
    p.view.ClientToScreen(&row);
    // The row moved up by 50 pixels: the pop-up starts at its bottom, 50 pixels right of its left.
    EXPECT_EQ(popup.top, row.bottom - zPixel(50));
    EXPECT_EQ(popup.left, row.left + zPixel(50));

    {
        std::unique_ptr<esQBank> bank = OpenBankOf(three);
        // The question is deleted from the bank without the tree being told. Reading it again
        // would now fail, so the 1 that ShowExamPreview returns below can come only from the
        // preview already shown.
        ASSERT_EQ(bank->DeleteItem(GetBankItem(nullptr, three)), 1);
    }
    HoverOver(p, three);
    EXPECT_EQ(p.view.ShowExamPreview(three), 1) << "shown already: the bank is not read again";
    Rest(p);
    EXPECT_TRUE(PreviewShown(p));

    HoverOver(p, early);
    EXPECT_FALSE(PreviewShown(p));
    EXPECT_EQ(p.view.GetPreview().GetShownItem(), nullptr);

    // Seven is still in the bank; a drag on the bank root starts nothing but hides it.
    xTreeItem* seven = p.Child(3);
    HoverOver(p, seven);
    Rest(p);
    ASSERT_TRUE(PreviewShown(p));
    // A root is not dragged, so no transfer begins, but the call hides the preview all the same.
    p.view.StartDrag(p.root);
    p.session.PumpUntilIdle();
    EXPECT_FALSE(PreviewShown(p));
    EXPECT_FALSE(IsBankTransferActive());
}

// No preview away from the cursor, with the Left key held down, for a question whose bank row is
// gone, or while a transfer runs; the hover message finds the question under the cursor.
TEST(BankPanePreview, NoPreviewOpensAtTheWrongMomentAndTheHoverMessageFindsTheQuestion)
{
    Pane p;
    xTreeItem* three = p.Child(2);
    xTreeItem* seven = p.Child(3);
    p.Relayout();
    const POINT away{2, 2};
    // The cursor is put near the pane's corner, so that its position is the reason for the
    // refusal.
    p.session.MoveTo(p.view.GetSafeHwnd(), away);
    EXPECT_EQ(p.view.ShowExamPreview(three), 0) << "the cursor is not on it";

    // The key goes elsewhere, so that it folds no branch of the tree.
    p.host.SetFocus();
    p.session.KeyDown(VK_LEFT);
    HoverOver(p, three);
    EXPECT_EQ(p.view.ShowExamPreview(three), 0);
    EXPECT_FALSE(PreviewShown(p));
    // Released before the next part, because the key's state would otherwise go on blocking the
    // preview.
    p.session.KeyUp(VK_LEFT);

    // Setting the transfer item makes the pane believe that a drag is running, without starting
    // one. The value belongs to the class and not to this pane, so it must be set back to null or
    // it would affect what follows.
    epWndTreeView::SetTransferItem(seven);
    EXPECT_TRUE(IsBankTransferActive());
    p.view.SendMessage(epWndBankView::WM_BANK_HOVER_PREVIEW);
    p.session.PumpUntilIdle();
    EXPECT_FALSE(PreviewShown(p)) << "a drag owns the mouse";
    epWndTreeView::SetTransferItem(nullptr);
    EXPECT_FALSE(IsBankTransferActive());

    // The cursor still rests on Three from the earlier hover. With key and transfer gone, the same
    // message now finds the question and answers 1.
    EXPECT_EQ(p.view.SendMessage(epWndBankView::WM_BANK_HOVER_PREVIEW), 1);
    p.session.PumpUntilIdle();
    Rest(p);
    ASSERT_TRUE(PreviewShown(p));
    EXPECT_EQ(p.view.GetPreview().GetShownItem(), three);
    // 1 says that a preview was there to close; the test before this one gets 0 where none had
    // been made.
    EXPECT_EQ(p.view.ClosePreview(1), 1);
    EXPECT_FALSE(PreviewShown(p));
    EXPECT_FALSE(p.view.GetPreview().IsShowing(three));

    {
        std::unique_ptr<esQBank> bank = OpenBankOf(seven);
        ASSERT_EQ(bank->DeleteItem(GetBankItem(nullptr, seven)), 1);
    }
    // The cursor is on Seven and no key or drag is in the way, so the deleted row is the one
    // reason left for the refusal.
    p.session.MoveTo(p.view.GetSafeHwnd(), OnText(p, seven));
    EXPECT_EQ(p.view.ShowExamPreview(seven), 0) << "a question that does not read";
    EXPECT_FALSE(PreviewShown(p));
}

// The wheel scrolls the tree, except while a preview shows: then the preview has it.
TEST(BankPanePreview, TheWheelGoesToAShownPreviewInsteadOfTheTree)
{
    Pane p(SIZE{200, 60});
    xTreeItem* three = p.Child(2);
    p.Relayout();
    // Scrolled down to the question, so that the wheel can turn back up.
    RECT row;
    ASSERT_TRUE(p.view.GetBankTree().GetItemRect(three, &row));
    // Puts the question's row 20 pixels below the upper edge of a pane 60 high, so that the cursor
    // can be placed on it.
    p.view.ScrollClient(0, row.top - 20);
    p.session.PumpUntilIdle();
    const CPoint before = p.view.GetDeviceScrollPos();
    // If the pane were still at the top, the wheel could not move it up, and the first check would
    // pass whoever got the message.
    ASSERT_GT(before.y, 0);
    HoverOver(p, three);
    Rest(p);
    ASSERT_TRUE(PreviewShown(p));
    // A positive delta turns the wheel upwards. The same message is sent twice, with the preview
    // shown and then closed, so the different outcome is due to the preview alone.
    p.view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(p.view.GetDeviceScrollPos(), before);
    p.view.ClosePreview(1);
    p.view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_LT(p.view.GetDeviceScrollPos().y, before.y);
}

// Exporting a subject runs the export dialog with its questions' count; a folder without
// questions says so instead; roots and captions export nothing.
TEST(BankPaneCommands, ExportingRunsTheDialogWithTheCountOrSaysThereAreNoQuestions)
{
    Pane p;
    xTreeItem* subject = p.Subject();
    int runs = 0;
    std::u16string counted, named;
    // The handler cancels the dialog, so nothing is exported. It counts its runs, which is how the
    // test sees that the empty folder brings up no dialog.
    p.session.OnModal(IDD_QUES_EXPORT, [&](HWND dialog) {
        ++runs;
        counted = DlgItemText(dialog, IDC_QUES_EXPORT_NUMBER);
        named = DlgItemText(dialog, IDC_QUES_EXPORT_PATH);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDOK))) << "the questions are there to export";
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    p.Select(subject);
    EXPECT_TRUE(p.view.RunCommand(680));
    EXPECT_EQ(runs, 1);
    // The first of two: Three and Seven stand directly in the subject, and its folders hold no
    // questions.
    EXPECT_EQ(counted, u"1 / 2");
    // The path of the first question, under the subject.
    EXPECT_EQ(named.rfind(std::u16string(GetBankItem(nullptr, subject)->GetTitle().GetString()), 0), 0u);
    EXPECT_EQ(named.rfind(u"Algebra", 0), 0u);
    EXPECT_TRUE(p.fixture.dialogs.shown.empty());

    p.Select(p.Child(0));
    EXPECT_TRUE(p.view.RunCommand(680));
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.fixture.dialogs.shown[0].text, u"选定课目或目录内未找到试题!");
    EXPECT_EQ(p.fixture.dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);

    p.Select(p.root);
    // False, unlike the empty folder: for a bank the command is not carried out at all, so no
    // message is added either.
    EXPECT_FALSE(p.view.RunCommand(680));
    EXPECT_EQ(p.fixture.dialogs.shown.size(), 1u);
}

// Deleting or reloading a branch hides the preview first: it may show an item that goes.
TEST(BankPanePreview, DeletingOrRefreshingHidesThePreviewFirst)
{
    Pane p;
    xTreeItem* subject = p.Subject();
    xTreeItem* seven = p.Child(3);
    p.Relayout();
    HoverOver(p, seven);
    Rest(p);
    ASSERT_TRUE(PreviewShown(p));
    p.Select(seven);
    p.fixture.dialogs.answer = IDYES;
    EXPECT_TRUE(p.view.RunCommand(663));
    EXPECT_EQ(subject->GetChildCount(), 3);
    EXPECT_FALSE(PreviewShown(p));
    EXPECT_EQ(p.view.GetPreview().GetShownItem(), nullptr);

    // Seven was the last child, so the places before it are unchanged and 2 is still Three.
    xTreeItem* three = subject->GetChild(2);
    HoverOver(p, three);
    Rest(p);
    ASSERT_TRUE(PreviewShown(p));
    p.Select(subject);
    // The refresh replaces the subject's children, three among them. The preview has to let go of
    // it before that, and the test does not use the pointer afterwards.
    EXPECT_TRUE(p.view.RunCommand(665));
    EXPECT_FALSE(PreviewShown(p));
}
