// The bank pane's transfer of questions: the drop effects, questions pasted with their serials,
// cut, copy and paste of bank items within and across banks, the replace question, the
// clipboard's refusals, damaged blocks, and the new-bank dialog's browse button.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/exam/epdlgnewbank.h"
#include "app/exam/epwndbankview.h"
#include "app/exam/tests/bankfixture.h"
#include "base/zsqlite.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "platform/testing/uidriver.h"
#include "platform/win32/src/win32_clipboard_internal.h"
#include <afxoledrag.h>

using namespace banktest;
using testsupport::U16;
using testsupport::U8;

namespace
{
// Builds the clipboard form of questions: a DWORD magic, a WORD count, then the questions one
// after another. The header is therefore six bytes long with the count at offset 4, which the
// damaged-block test relies on when it overwrites those two bytes.
std::string QuestionBlock(const std::vector<Paragraphs>& questions, DWORD magic = 0x4D415845)
{
    zMemory m;
    {
        // The archive lives in its own scope so that it is finished with the memory before the
        // bytes are taken from it.
        zArchive ar(&m, 0);
        ar.WriteDWord(magic);
        ar.WriteWord((WORD)questions.size());
        for (const Paragraphs& q : questions)
            WriteQuestion(ar, q);
    }
    return Bytes(m);
}

// Copies bytes into a movable global block, the kind the clipboard requires. The caller hands the
// block on: to SetClipboardData in Put, or to a COleDataSource in Offered, and does not free it.
// The bytes must not be empty, since a movable block of size 0 has no memory to lock.
HGLOBAL Global(const std::string& bytes)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

// Serialises the place of an item in the tree, as a dragged or copied bank item is offered. The
// temporary path lasts until the end of the full expression, so its data is still there while
// Bytes makes the string.
std::string PathBytes(xTreeItem* item, int cut)
{
    return Bytes(*xTreePath(item, cut).GetData());
}

std::u16string Text(const zwstr& s)
{
    return std::u16string(s.GetString());
}

// Two banks in a pane: "Filled" (subject Algebra: folders Early (3) with Inner, Later (7) with a
// question of serial 4; questions Three (3), Seven (7)) and "Other" (subject Geometry with folder
// Target).
struct TransferPane
{
    // The order matters: both bank files are filled and their connections closed, then the list
    // naming them is written, and the tree is built from that list last. An item inserted into a
    // bank after FillTree would not be in the nodes the tests start from.
    TransferPane()
    {
        {
            // Find leaves this connection open, and the inserts below go through the same object.
            // The scope ends it before the pane reads the file.
            esQBank bank(zwstr(fixture.path.c_str()));
            esQItem early = Find(bank, fixture.subject.m_nID, u"Early");
            esQItem inner;
            inner.m_nPID = early.m_nID;
            inner.m_nSerial = 1;
            inner.m_strTitle = u"Inner";
            EXPECT_EQ(bank.InsertFolder(&inner), 1);
            esQItem later = Find(bank, fixture.subject.m_nID, u"Later");
            esQExam exam;
            exam.m_strPlain = u"Four";
            exam.m_body.WriteString(u"Four");
            exam.Initialize();
            esQItem four;
            four.m_nPID = later.m_nID;
            // Serial 4 is what the paste tests count on from: the next question pasted into Later
            // becomes 5.
            four.m_nSerial = 4;
            four.m_strTitle = exam.MakeTitle();
            EXPECT_EQ(bank.InsertExam(&four, exam), 1);
        }
        other = fixture.MakeBank("Other.qdb", u"Other");
        {
            esQBank bank(zwstr(other.c_str()));
            esQSubject s;
            s.m_strName = u"Geometry";
            esQItem subject, target;
            EXPECT_EQ(bank.InsertSubject(&subject, s), 1);
            target.m_nPID = subject.m_nID;
            target.m_nSerial = 1;
            target.m_strTitle = u"Target";
            EXPECT_EQ(bank.InsertFolder(&target), 1);
        }
        // The order of the list decides the order of the roots: the fixture's bank comes out at
        // index 3 and Other at index 4.
        fixture.WriteList("$local.qdb", {fixture.path, other});
        host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 460), nullptr, 0);
        view.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 400), &host,
                      epWndBankView::kControlId);
        view.FillTree();
        session.PumpUntilIdle();
        // The rows before index 3 are not these banks; the drop test uses the one at index 2 as a
        // caption.
        root = view.GetBankTree().GetRootAt(3);
        otherRoot = view.GetBankTree().GetRootAt(4);
    }
    ~TransferPane()
    {
        // The transfer item is static and outlives the pane, so it is cleared before the tree that
        // owns the node goes. The clipboard is emptied for the same reason: a block left there
        // would enable Paste in a later test.
        epWndTreeView::SetTransferItem(nullptr);
        if (::OpenClipboard(nullptr))
        {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        // The child window goes before its host, while both C++ objects still exist.
        view.DestroyWindow();
        host.DestroyWindow();
    }
    // The child of parentId titled title.
    static esQItem Find(esQBank& bank, int parentId, const char16_t* title)
    {
        esQItem found;
        EXPECT_EQ(bank.Open(1), 1);
        bank.LoadItems(parentId, [&](std::unique_ptr<esQItem>& item) {
            if (Text(item->m_strTitle) == title) found = *item;
        });
        EXPECT_GT(found.m_nID, 0) << U8(title);
        return found;
    }

    // Expands the item and returns it, so that calls can be chained down the tree. The accessors
    // below go through it because children are looked up by index under an expanded parent.
    xTreeItem* Open(xTreeItem* item)
    {
        view.GetBankTree().Expand(item);
        return item;
    }
    xTreeItem* Subject() { return Open(root)->GetChild(0); }
    // Looks the child up afresh on every call, so an index follows the present tree. Child(2) is
    // Three at first and Seven once Three has been deleted or moved away. A test that must follow
    // one node keeps the pointer instead.
    xTreeItem* Child(int i) { return Open(Subject())->GetChild(i); }
    xTreeItem* Early() { return Child(0); }
    xTreeItem* Inner() { return Open(Early())->GetChild(0); }
    xTreeItem* Later() { return Child(1); }
    xTreeItem* Three() { return Child(2); }
    xTreeItem* Geometry() { return Open(otherRoot)->GetChild(0); }
    xTreeItem* Target() { return Open(Geometry())->GetChild(0); }
    void Select(xTreeItem* item) { view.SelectItem(item); }
    // Leaves exactly one format on the clipboard. The view's window opens it, so EmptyClipboard
    // makes that window the owner, and SetClipboardData then takes over the global block. A failed
    // assertion returns from Put alone, not from the calling test.
    void Put(UINT format, const std::string& bytes)
    {
        ASSERT_TRUE(::OpenClipboard(view.GetSafeHwnd()));
        ::EmptyClipboard();
        ::SetClipboardData(format, Global(bytes));
        ::CloseClipboard();
    }
    std::vector<std::u16string> Texts(xTreeItem* parent) { return fixture.Texts(Open(parent)); }
    esQItem* Q(xTreeItem* item) { return GetBankItem(nullptr, item); }

    // Members are destroyed in reverse order, so the session and the bank fixture outlive the
    // windows that use them.
    ui::Session session;
    FilledBank fixture{0};
    std::u16string other;
    CWnd host;
    epWndBankView view;
    xTreeItem* root = nullptr;
    xTreeItem* otherRoot = nullptr;
};
} // namespace

namespace
{
// A paragraph of kind 8 belongs to the stem and one of kind 9 to the answer. kTwo gets its title
// from the stem alone, and kAnswerOnly has nothing to make a title from.
const Paragraphs kOne{{8, u"One"}};
const Paragraphs kTwo{{8, u"Two"}, {9, u"the answer"}};
const Paragraphs kThree{{8, u"Three more"}};
const Paragraphs kAnswerOnly{{9, u"no stem"}};

// Data as a drag would offer it, in a single format. The source is declared before the data object
// attached to it, so the object is destroyed first and does not outlast its source.
struct Offered
{
    explicit Offered(UINT format, const std::string& bytes)
    {
        // The source takes over the global block made here.
        source.CacheGlobalData((CLIPFORMAT)format, Global(bytes));
        data.PlatformAttachSource(&source);
    }
    COleDataSource source;
    COleDataObject data;
};
} // namespace

// Runs a table of drops through GetDropEffect. The expected numbers are the OLE values: 0 none, 1
// copy, 2 move. A single question moves, a set of questions is copied, and a bank item moves if
// the target may hold it and is neither its present parent nor part of itself.
TEST(BankTransfer, DropEffectsFollowTheFormatTheTargetAndTheDraggedItem)
{
    TransferPane p;
    xTreeItem* root = p.root;
    xTreeItem* subject = p.Subject();
    xTreeItem* early = p.Early();
    xTreeItem* inner = p.Inner();
    xTreeItem* later = p.Later();
    xTreeItem* three = p.Three();
    xTreeItem* seven = p.Child(3);
    xTreeItem* target = p.Target();
    xTreeItem* geometry = p.Geometry();
    xTreeItem* caption = p.view.GetBankTree().GetRootAt(2);
    const std::string single = QuestionBlock({kOne});
    struct Case
    {
        const char* name;
        UINT format;
        xTreeItem* dragged; // the block names it; also the transfer item unless transfer says
        xTreeItem* transfer;
        xTreeItem* target;
        DROPEFFECT effect;
    };
    const UINT S = epWndBankView::GetSingleFormat(), M = epWndBankView::GetMultipleFormat(),
               I = epWndBankView::GetItemFormat();
    // A single question may land on a question, where it replaces it, but a set may not. A folder
    // is refused by itself, its child and its present parent, yet accepted by a folder or subject
    // of another bank. A subject fits on a bank root, and its own root is refused as its present
    // parent.
    const Case cases[] = {
        {"single on a folder", S, nullptr, nullptr, later, 2},
        {"single on a subject", S, nullptr, nullptr, subject, 2},
        {"single on a question", S, nullptr, nullptr, three, 2},
        {"single on a root", S, nullptr, nullptr, root, 0},
        {"single on a caption", S, nullptr, nullptr, caption, 0},
        {"multiple on a folder", M, nullptr, nullptr, later, 1},
        {"multiple on a subject", M, nullptr, nullptr, subject, 1},
        {"multiple on a question", M, nullptr, nullptr, three, 0},
        {"multiple on a root", M, nullptr, nullptr, root, 0},
        {"folder on a sibling folder", I, early, early, later, 2},
        {"folder on a folder of another bank", I, early, early, target, 2},
        {"folder on another bank's subject", I, early, early, geometry, 2},
        {"folder on its own child", I, early, early, inner, 0},
        {"folder on itself", I, early, early, early, 0},
        {"folder on its parent", I, early, early, subject, 0},
        {"folder on a root", I, early, early, root, 0},
        {"folder on a question", I, early, early, seven, 0},
        {"question on a folder", I, three, three, early, 2},
        {"question on its parent", I, three, three, subject, 0},
        {"question on a question", I, three, three, seven, 0},
        {"subject on another bank's root", I, subject, subject, p.otherRoot, 2},
        {"subject on its own root", I, subject, subject, root, 0},
        {"subject on a folder", I, subject, subject, target, 0},
        {"no drag of the pane's", I, early, nullptr, later, 0},
        {"another item than the one dragged", I, early, three, later, 0},
    };
    for (const Case& c : cases)
    {
        // The question cases have no dragged item; the conditional keeps PathBytes from being
        // called with null for them.
        Offered offered(c.format, c.format == I ? PathBytes(c.dragged, 0) : single);
        // Set for each case, null included, so nothing is left over from the case before. The last
        // two cases show that the path in the block and the transfer item must name the same node:
        // either one alone gives no effect.
        epWndTreeView::SetTransferItem(c.transfer);
        EXPECT_EQ(p.view.GetDropEffect(c.target, &offered.data), c.effect) << c.name;
    }
    // A path from another copy of the program names nothing here.
    epWndTreeView::SetTransferItem(early);
    const std::string ours = PathBytes(early, 0);
    // The identity is swapped just while the foreign path is made and put back before the question
    // is asked. The transfer item is still Early, and Early on Later gave 2 in the table, so the 0
    // expected below comes from the identity in the block alone.
    xTreePath::ForgetAppId();
    xTreePath::Initialize(u"another-process");
    const std::string foreign = PathBytes(early, 0);
    xTreePath::ForgetAppId();
    xTreePath::Initialize(u"plumera-test");
    {
        Offered offered(I, foreign);
        EXPECT_EQ(p.view.GetDropEffect(later, &offered.data), 0u);
    }
    xTreePath::ForgetAppId();
    epWndTreeView::SetTransferItem(nullptr);
    (void)ours;
}

// Pastes two sets of questions into Later, which holds serial 4, and follows the numbering in the
// tree and then in the file. Command 669 is Paste.
TEST(BankTransfer, PastedQuestionsTakeTheNextSerialsInListOrder)
{
    TransferPane p;
    xTreeItem* later = p.Later();
    p.Select(later);
    p.Put(epWndBankView::GetMultipleFormat(), QuestionBlock({kOne, kTwo, kThree}));
    ASSERT_TRUE(p.view.IsCommandEnabled(669));
    EXPECT_TRUE(p.view.RunCommand(669));
    // The first free serial is one past the highest: 4 + 1 = 5, then 6 and 7 in the order of the
    // block. The answer paragraph of Two does not show in its title.
    EXPECT_EQ(p.Texts(later), (std::vector<std::u16string>{u"4. Four", u"5. One", u"6. Two", u"7. Three more"}));
    EXPECT_EQ(p.view.GetBankTree().GetSelectedItem(), later->GetChild(3)) << "the last added is selected";

    // A question without a stem takes no serial; one the bank refuses uses its serial up.
    {
        // The trigger is stored in the bank file, so it also acts on the pane's own connection.
        // RAISE(ABORT) makes just the insert of the matching title fail, which stands for a bank
        // that refuses one question in the middle of a set.
        sqDatabase db(zwstr(p.fixture.path.c_str()));
        ASSERT_EQ(db.Open(1), 1);
        sqQuery q(db);
        ASSERT_EQ(q.ExecDML("CREATE TRIGGER no_b BEFORE INSERT ON db_directory WHEN NEW.TITLE LIKE '%Refused%' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  1);
    }
    // The paste before left the last added question selected, and a question accepts no paste, so
    // the folder has to be selected again.
    p.Select(later);
    // Counting on from 7: One takes 8, the question with an answer alone takes none, Refused uses
    // up 9 and fails, the empty question takes none, and Last takes 10. The failure does not stop
    // the questions after it.
    p.Put(epWndBankView::GetMultipleFormat(),
          QuestionBlock({kOne, kAnswerOnly, {{8, u"Refused"}}, {}, {{8, u"Last"}}}));
    EXPECT_TRUE(p.view.RunCommand(669));
    EXPECT_EQ(p.Texts(later), (std::vector<std::u16string>{u"4. Four", u"5. One", u"6. Two", u"7. Three more", u"8. One",
                                                           u"10. Last"}));
    // The bank holds what the tree shows.
    esQBank bank(zwstr(p.fixture.path.c_str()));
    std::vector<int> serials;
    ASSERT_EQ(bank.Open(1), 1);
    // Read through a separate connection, so the serials come from the file and not from the
    // nodes. The gap at 9 is there too.
    bank.LoadItems(p.Q(later)->m_nID, [&](std::unique_ptr<esQItem>& item) { serials.push_back(item->m_nSerial); });
    EXPECT_EQ(serials, (std::vector<int>{4, 5, 6, 7, 8, 10}));
}

// Follows one question through a cut answered with No, a cut answered with Yes, and a copy. The
// paste inserts the copy first and asks about the source afterwards, so No leaves two questions
// rather than undoing the paste. Command 668 is Cut, 667 Copy and 669 Paste.
TEST(BankTransfer, CutPasteAsksToDeleteTheSourceAndCopyPasteOnlyCopies)
{
    TransferPane p;
    xTreeItem* three = p.Three();
    xTreeItem* later = p.Later();
    p.Select(three);
    ASSERT_TRUE(p.view.IsCommandEnabled(668));
    EXPECT_TRUE(p.view.RunCommand(668));
    EXPECT_EQ(p.view.GetBankTree().GetCuttingItem(), three);
    p.Select(later);
    ASSERT_TRUE(p.view.IsCommandEnabled(669));
    // The dialog fixture gives this answer to message boxes and records them, so the test neither
    // blocks nor needs a user.
    p.fixture.dialogs.answer = IDNO;
    EXPECT_TRUE(p.view.RunCommand(669));
    ASSERT_EQ(p.fixture.dialogs.Numbers(), (std::vector<WORD>{0})) << "the delete question";
    // The pasted question is numbered for its new folder: Three had serial 3 and becomes 5 after
    // Four.
    EXPECT_EQ(p.Texts(later), (std::vector<std::u16string>{u"4. Four", u"5. Three"}));
    EXPECT_EQ(p.Texts(p.Subject()).size(), 4u) << "No keeps the source";

    // Yes deletes it.
    p.fixture.dialogs.shown.clear();
    p.fixture.dialogs.answer = IDYES;
    // After the No, Three is still under the subject and can be cut again.
    p.Select(p.Three());
    EXPECT_TRUE(p.view.RunCommand(668));
    p.Select(p.Early());
    EXPECT_TRUE(p.view.RunCommand(669));
    EXPECT_EQ(p.fixture.dialogs.Numbers().size(), 1u);
    // Two sevens may stand side by side: Later and Seven had equal serials from the start, and
    // deleting Three renumbers nothing.
    EXPECT_EQ(p.Texts(p.Subject()), (std::vector<std::u16string>{u"3. Early", u"7. Later", u"7. Seven"}));

    // A copy marks the item too, but its paste only copies and asks nothing.
    p.fixture.dialogs.shown.clear();
    // With Three deleted, index 2 is now Seven.
    xTreeItem* seven = p.Child(2);
    p.Select(seven);
    EXPECT_TRUE(p.view.RunCommand(667));
    EXPECT_EQ(p.view.GetBankTree().GetCuttingItem(), seven);
    p.Select(p.Later());
    EXPECT_TRUE(p.view.RunCommand(669));
    EXPECT_TRUE(p.fixture.dialogs.shown.empty());
    // Seven had serial 7 but takes 6, the next one in Later, so a question does not bring its old
    // number along.
    EXPECT_EQ(p.Texts(p.Later()), (std::vector<std::u16string>{u"4. Four", u"5. Three", u"6. Seven"}));
    EXPECT_EQ(p.Texts(p.Subject()).size(), 3u);
    // Paste is off on a question and on a root for a question.
    p.Select(p.Child(2));
    EXPECT_FALSE(p.view.IsCommandEnabled(669));
    p.Select(p.root);
    EXPECT_FALSE(p.view.IsCommandEnabled(669));
}

// Pasting a folder below itself could feed the copy into its own source without end. The test
// counts the descendants after a copy and after a cut to show that the folder is taken as it stood
// before the paste.
TEST(BankTransfer, AFolderPastedIntoItsOwnChildIsCopiedOnce)
{
    TransferPane p;
    p.Select(p.Early());
    EXPECT_TRUE(p.view.RunCommand(667));
    xTreeItem* inner = p.Inner();
    p.Select(inner);
    ASSERT_TRUE(p.view.IsCommandEnabled(669));
    EXPECT_TRUE(p.view.RunCommand(669));
    // The pasted folder shows its own serial 3 although Inner was empty, unlike a pasted question,
    // which is renumbered.
    ASSERT_EQ(p.Texts(inner), (std::vector<std::u16string>{u"3. Early"}));
    xTreeItem* copy = inner->GetChild(0);
    EXPECT_EQ(p.Texts(copy), (std::vector<std::u16string>{u"1. Inner"}));
    // Early was copied as it stood, when Inner had no child; otherwise the new copy of Early would
    // turn up here again.
    EXPECT_EQ(p.Texts(copy->GetChild(0)), std::vector<std::u16string>{}) << "the copy of Inner is empty";
    esQBank bank(zwstr(p.fixture.path.c_str()));
    int below = 0;
    // The callback returns the running count, which is nonzero from the first item on, so the walk
    // goes through to the end and reports 1.
    EXPECT_EQ(bank.EnumChildrenItems(p.Q(p.Early()), [&](esQItem*) { return ++below; }), 1);
    EXPECT_EQ(below, 3) << "Inner, the copy of Early and its Inner";
    // This connection is let go before the next paste writes to the same file; the enumeration
    // below uses the object again.
    bank.Close();

    // Cut and pasted into its own child, the folder is copied and kept: deleting it would delete
    // the copy as well.
    p.fixture.dialogs.answer = IDYES;
    p.Select(p.Early());
    EXPECT_TRUE(p.view.RunCommand(668));
    // This folder lies three levels below Early, so recognising it as part of the cut folder takes
    // a walk up through its ancestors, not a look at the direct parent.
    xTreeItem* innerCopy = copy->GetChild(0);
    p.Select(innerCopy);
    ASSERT_TRUE(p.view.IsCommandEnabled(669));
    EXPECT_TRUE(p.view.RunCommand(669));
    EXPECT_TRUE(p.fixture.dialogs.shown.empty()) << "no delete is offered";
    EXPECT_EQ(p.Texts(innerCopy), (std::vector<std::u16string>{u"3. Early"}));
    EXPECT_EQ(p.Texts(p.Subject()).size(), 4u) << "Early stays";
    below = 0;
    EXPECT_EQ(bank.EnumChildrenItems(p.Q(p.Early()), [&](esQItem*) { return ++below; }), 1);
    // Three were there before: Inner, the first copy of Early and its Inner. The second paste adds
    // one Early and those same three below it: 3 + 1 + 3 = 7.
    EXPECT_EQ(below, 7) << "the three before and a copy of Early with its three, as they stood";
}

// Moves a folder to another bank by a drop and checks that nodes, ids and parent ids agree with
// the target file. A second part tries a move between two roots that show one file, where copying
// and then deleting would remove the very rows just handled.
TEST(BankTransfer, MovesRemapIdsAcrossBanksAndRefuseTheSameFile)
{
    TransferPane p;
    xTreeItem* early = p.Early();
    xTreeItem* inner = p.Inner();
    xTreeItem* target = p.Target();
    // A node the tree holds that the bank never stored has no new id: 0.
    auto* ghost = new esQItem();
    ghost->m_nID = 9999;
    ghost->m_nPID = p.Q(early)->m_nID;
    ghost->m_strTitle = u"Ghost";
    xTreeItem* stray = AddChildItem(&p.view.GetBankTree(), early, ghost);
    ASSERT_NE(stray, nullptr);
    // Kept now because the move overwrites the id in the node, and the old one is needed to look
    // in the source bank afterwards.
    const int oldId = p.Q(early)->m_nID;

    epWndTreeView::SetTransferItem(early);
    Offered offered(epWndBankView::GetItemFormat(), PathBytes(early, 0));
    epOleDropInfo info{&offered.data, 0, DROPEFFECT_MOVE, DROPEFFECT_MOVE | DROPEFFECT_COPY, CPoint(0, 0)};
    EXPECT_EQ(p.view.SendMessage(EP_WM_DRAGENTER, (WPARAM)&info), 1);
    // Stands in for the drag-over step. The drop goes to the highlighted item, not to the point in
    // info, which is just 0,0 here.
    p.view.GetBankTree().SetDropHilightItem(target);
    EXPECT_EQ(p.view.SendMessage(EP_WM_DROPEX, (WPARAM)&info), 1);
    epWndTreeView::SetTransferItem(nullptr);
    // The node itself is moved rather than built anew, so the pointers early, inner and stray stay
    // good after the drop.
    EXPECT_EQ(early->GetParent(), target);
    esQBank to(zwstr(p.other.c_str()));
    esQItem stored;
    // The id in the node must now be one of the target bank. Reading it from that file and
    // comparing the title catches an old id that happens to exist there as well.
    ASSERT_EQ(to.ReadItem(p.Q(early)->m_nID, stored), 1);
    EXPECT_EQ(Text(stored.m_strTitle), u"Early");
    EXPECT_EQ(p.Q(early)->m_nPID, p.Q(target)->m_nID);
    ASSERT_EQ(inner->GetParent(), early);
    ASSERT_EQ(to.ReadItem(p.Q(inner)->m_nID, stored), 1);
    EXPECT_EQ(Text(stored.m_strTitle), u"Inner");
    // Parent ids are remapped along with the ids: Inner has to point to the new id of Early, not
    // to the one it had in the source bank.
    EXPECT_EQ(p.Q(inner)->m_nPID, p.Q(early)->m_nID);
    // Although the ghost gets no id of its own, its parent id still follows Early to the new bank.
    EXPECT_EQ(p.Q(stray)->m_nID, 0);
    EXPECT_EQ(p.Q(stray)->m_nPID, p.Q(early)->m_nID);
    esQBank from(zwstr(p.fixture.path.c_str()));
    EXPECT_EQ(from.ReadItem(oldId, stored), 0) << "gone from the source";

    // Two roots over one file: nothing moves.
    p.fixture.WriteList("$private.qdb", {p.fixture.path});
    p.view.GetPrivateList().Load();
    // The private list names the same file as the first root, so the tree now holds two separate
    // nodes for each item of that bank.
    xTreeItem* twin = AddBankRoot(&p.view.GetBankTree(), p.view.GetPrivateList().GetHead(), kBankImagePrivate);
    ASSERT_NE(twin, nullptr);
    p.Open(twin);
    xTreeItem* twinSubject = twin->GetChild(0);
    xTreeItem* later = p.Later();
    const size_t before = p.Texts(later).size();
    // Early has left this subject, so child 0 of the twin is Later itself under its other root.
    // Comparing node pointers would not reveal that; the refusal has to go by the bank file.
    EXPECT_EQ(p.view.MoveBankItem(later, p.Open(twinSubject)->GetChild(0)), 0);
    EXPECT_EQ(p.Texts(later).size(), before);
    EXPECT_EQ(p.Texts(twinSubject).size(), 3u);
}

// Covers two ways to replace a question, a drop that asks first and command 664 that does not. In
// both the question keeps its place and serial while its content and title change.
TEST(BankTransfer, SingleDataOnAQuestionAsksBeforeReplacingAndReplaceDoesNot)
{
    TransferPane p;
    xTreeItem* three = p.Three();
    p.fixture.dialogs.answer = IDNO;
    const std::string block = QuestionBlock({{{8, u"Replaced"}}});
    {
        Offered offered(epWndBankView::GetSingleFormat(), block);
        // Highlighted by hand, since no drag-over message is sent; the drop replaces the
        // highlighted question.
        p.view.GetBankTree().SetDropHilightItem(three);
        epOleDropInfo info{&offered.data, 0, DROPEFFECT_MOVE, DROPEFFECT_MOVE, CPoint(0, 0)};
        EXPECT_EQ(p.view.SendMessage(EP_WM_DROPEX, (WPARAM)&info), 1);
    }
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 1u);
    // The text asks whether the user wants to replace the question. The box offers Yes and No, so
    // No must leave the bank as it was.
    EXPECT_EQ(p.fixture.dialogs.shown[0].text, u"你要替换试题吗?");
    EXPECT_EQ(p.fixture.dialogs.shown[0].type, (UINT)(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_EQ(Text(three->GetText()), u"3. Three") << "No keeps it";

    p.fixture.dialogs.answer = IDYES;
    {
        Offered offered(epWndBankView::GetSingleFormat(), block);
        // Set again for the second drop, because a drop clears the highlight, as the check after
        // this block confirms.
        p.view.GetBankTree().SetDropHilightItem(three);
        epOleDropInfo info{&offered.data, 0, DROPEFFECT_MOVE, DROPEFFECT_MOVE, CPoint(0, 0)};
        EXPECT_EQ(p.view.SendMessage(EP_WM_DROPEX, (WPARAM)&info), 1);
    }
    // The serial stays 3 and just the title follows the new content.
    EXPECT_EQ(Text(three->GetText()), u"3. Replaced");
    EXPECT_EQ(p.view.GetBankTree().GetDropHilightItem(), nullptr);

    // 664 replaces at once; two questions are no replacement.
    p.fixture.dialogs.shown.clear();
    p.Select(three);
    p.Put(epWndBankView::GetSingleFormat(), QuestionBlock({{{8, u"Again"}}}));
    ASSERT_TRUE(p.view.IsCommandEnabled(664));
    EXPECT_TRUE(p.view.RunCommand(664));
    EXPECT_TRUE(p.fixture.dialogs.shown.empty());
    EXPECT_EQ(Text(three->GetText()), u"3. Again");
    // The format says single but the block holds two questions. The command still reports that it
    // ran, yet the question is left as it is, since there is no telling which of the two should
    // take its place.
    p.Put(epWndBankView::GetSingleFormat(), QuestionBlock({kOne, kTwo}));
    EXPECT_TRUE(p.view.RunCommand(664));
    EXPECT_EQ(Text(three->GetText()), u"3. Again");
    p.Select(p.Later());
    EXPECT_FALSE(p.view.IsCommandEnabled(664)) << "a folder is no question";
}

// Holds the clipboard open from a second thread so that the view's attempts to open it fail, then
// checks that Paste and Replace each say so once and change nothing.
TEST(BankTransfer, ABusyClipboardIsSaidForPasteAndReplace)
{
    TransferPane p;
    xTreeItem* three = p.Three();
    p.Put(epWndBankView::GetSingleFormat(), QuestionBlock({kOne}));
    std::mutex lock;
    std::condition_variable changed;
    // Guarded by lock and used both ways: the holder sets 1 and waits for 2, the test waits for 1
    // and sets 2. The waits check the value, so a notification sent before the other side waits is
    // not lost.
    int state = 0; // 1 held by the other thread, 2 let go
    // One thread both opens and closes the clipboard, because Windows ties an open clipboard to
    // the thread that opened it.
    std::thread holder([&] {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        {
            std::lock_guard<std::mutex> hold(lock);
            state = 1;
        }
        changed.notify_all();
        std::unique_lock<std::mutex> wait(lock);
        changed.wait(wait, [&] { return state == 2; });
        ::CloseClipboard();
    });
    {
        // The commands must not run before the clipboard is really held, or they would succeed and
        // show no message.
        std::unique_lock<std::mutex> wait(lock);
        changed.wait(wait, [&] { return state == 1; });
    }
    p.Select(p.Later());
    // The handlers are called directly, so what is tested is their own handling of the failed open
    // and not whether the commands are enabled.
    p.view.OnPaste();
    p.Select(three);
    p.view.OnReplaceQuestion();
    {
        // Let go before the join; the holder does not end until it sees 2.
        std::lock_guard<std::mutex> hold(lock);
        state = 2;
    }
    changed.notify_all();
    holder.join();
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 2u);
    for (const auto& shown : p.fixture.dialogs.shown)
    {
        EXPECT_EQ(shown.number, 2005);
        EXPECT_EQ(shown.type, (UINT)MB_ICONINFORMATION);
    }
    // Four alone: the valid question on the clipboard was not pasted.
    EXPECT_EQ(p.Texts(p.Later()).size(), 1u);
}

namespace
{
// Another program owns the clipboard: it announces the question formats but hands over nothing
// when asked for them.
class EmptyOwner : public win32_clipboard::Bridge
{
public:
    explicit EmptyOwner(std::vector<UINT> formats) : m_formats(std::move(formats)) {}
    // What this process puts on the clipboard is ignored.
    void Publish(win32_clipboard::Formats) override {}
    // A fixed nonzero owner makes the clipboard count as belonging to another program.
    unsigned long ForeignOwner() override { return 0x4711; }
    std::vector<UINT> ForeignFormats() override { return m_formats; }
    // Notes the format before failing, so the test can tell how often and for which form the
    // commands asked.
    bool Fetch(UINT format, std::vector<BYTE>&) override
    {
        fetched.push_back(format);
        return false;
    }
    std::vector<UINT> fetched;

private:
    std::vector<UINT> m_formats;
};

// Installs a bridge for the length of a scope. The bridge is not owned and must outlive this
// object, so a test declares it first.
struct InstalledBridge
{
    explicit InstalledBridge(win32_clipboard::Bridge* bridge) { win32_clipboard::SetBridge(bridge); }
    ~InstalledBridge()
    {
        // The bridge is removed before the clipboard is emptied, so the emptying acts on this
        // process's own clipboard again.
        win32_clipboard::SetBridge(nullptr);
        // This process takes the clipboard back, emptied, for the tests that follow.
        if (::OpenClipboard(nullptr))
        {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
};
} // namespace

// Announced by another program but empty when read: Paste and Replace say so (2006) and
// change nothing.
TEST(BankTransfer, AnAnnouncedButEmptyClipboardIsSaidForPasteAndReplace)
{
    TransferPane p;
    xTreeItem* three = p.Three();
    const std::u16string before = Text(three->GetText());
    EmptyOwner owner({epWndBankView::GetSingleFormat(), epWndBankView::GetMultipleFormat()});
    {
        InstalledBridge installed(&owner);
        // The announced format alone passes this check, and it is also what enables both commands
        // below; the missing data shows up when they read it.
        ASSERT_TRUE(::IsClipboardFormatAvailable(epWndBankView::GetSingleFormat()));
        p.Select(p.Later());
        ASSERT_TRUE(p.view.IsCommandEnabled(669));
        p.view.OnPaste();
        p.Select(three);
        ASSERT_TRUE(p.view.IsCommandEnabled(664));
        p.view.OnReplaceQuestion();
    }
    ASSERT_EQ(p.fixture.dialogs.shown.size(), 2u);
    for (const auto& shown : p.fixture.dialogs.shown)
    {
        EXPECT_EQ(shown.number, 2006);
        EXPECT_EQ(shown.type, (UINT)MB_ICONINFORMATION);
    }
    // The owner announces the set form as well, but Paste does not go on to it once the single
    // form has failed.
    EXPECT_EQ(owner.fetched, (std::vector<UINT>{epWndBankView::GetSingleFormat(), epWndBankView::GetSingleFormat()}))
        << "each command asked the owner once, for the single form first";
    EXPECT_EQ(p.Texts(p.Later()).size(), 1u) << "nothing pasted";
    EXPECT_EQ(Text(three->GetText()), before) << "nothing replaced";
}

// Feeds PasteQuestionData blocks that are wrong in one way each and expects Later to keep its
// single question. A block is taken whole or not at all: a prefix long enough to hold One complete
// but not Two must not insert One either.
TEST(BankTransfer, DamagedBlocksInsertNothing)
{
    TransferPane p;
    xTreeItem* later = p.Later();
    const std::string good = QuestionBlock({kOne, kTwo});
    std::vector<std::pair<std::string, std::string>> blocks{
        {"another magic", QuestionBlock({kOne, kTwo}, 0x4D415846)},
        {"a count above what the block holds", good.substr(0, 4) + std::string("\xFF\xFF", 2) + good.substr(6)},
    };
    // Tries every shorter length from 0 to one byte less than the whole, which cuts inside the
    // magic, the count, between the questions and within their text.
    for (size_t n = 0; n < good.size(); ++n)
        blocks.emplace_back("cut at " + std::to_string(n), good.substr(0, n));
    const UINT formats[] = {epWndBankView::GetSingleFormat(), epWndBankView::GetMultipleFormat()};
    for (const auto& [name, bytes] : blocks)
        for (UINT format : formats)
        {
            zSharedMemory memory((void*)bytes.data(), (unsigned)bytes.size());
            p.view.PasteQuestionData(later, memory, format);
            EXPECT_EQ(p.Texts(later).size(), 1u) << name;
        }
    // A block past the limit is not read at all, whatever it holds.
    std::string huge = good;
    // The growth adds zero bytes behind a block that is valid from its first byte, so its length
    // alone, one above the limit, is the reason to refuse it.
    huge.resize(kMaxExamDataBlock + 1);
    zSharedMemory memory((void*)huge.data(), (unsigned)huge.size());
    p.view.PasteQuestionData(later, memory, formats[1]);
    EXPECT_EQ(p.Texts(later).size(), 1u);
    // The good block pastes.
    zSharedMemory whole((void*)good.data(), (unsigned)good.size());
    // The counterpart that shows the refusals came from the damage: the same bytes undamaged add
    // two questions to the one in Later, and the bank also counts 3.
    p.view.PasteQuestionData(later, whole, formats[1]);
    EXPECT_EQ(p.Texts(later).size(), 3u);
    esQBank bank(zwstr(p.fixture.path.c_str()));
    EXPECT_EQ(bank.GetNumberOfExamContained(p.Q(later)), 3);
}

// Drives the new-bank dialog and the file dialog nested in it. The browse button puts the chosen
// path into the field unchanged; OK supplies the extension when the bank is made.
TEST(BankTransfer, BrowseFillsThePathAndOkCompletesItsExtension)
{
    struct Case
    {
        const char* chosen;
        const char* made;
    };
    // A name without an extension gets .qdb, a trailing dot is not doubled, and an extension that
    // is already there is kept even if it is another one.
    const Case cases[] = {{"b", "b.qdb"}, {"c.", "c.qdb"}, {"bank.db", "bank.db"}};
    for (const Case& c : cases)
    {
        BankFixture f;
        ui::Session session;
        std::filesystem::create_directories(f.folders.dir.Native("picked"));
        const std::u16string chosen = U16(f.folders.dir.Native(std::string("picked/") + c.chosen));
        std::u16string shown, initial;
        // Registered ahead of CreateLocalBank, which does not return until the dialog has closed;
        // the handler does the user's part from inside that call.
        session.OnModal(HoldingItem(IDC_NEW_BANK_BROWSE), [&](HWND dialog) {
            initial = DlgItemText(dialog, IDC_NEW_BANK_PATH);
            // Has to be in place before the click, since the click is sent and comes back after
            // the file dialog has been answered.
            session.AnswerFileDialog([&](HWND files) { session.FileDialogChoose(files, chosen); });
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_NEW_BANK_BROWSE, BN_CLICKED),
                           (LPARAM)::GetDlgItem(dialog, IDC_NEW_BANK_BROWSE));
            // Read before OK is pressed, so it shows the path as chosen, for example ending in "b"
            // while the file made later ends in "b.qdb".
            shown = DlgItemText(dialog, IDC_NEW_BANK_PATH);
            ::SetDlgItemTextW(dialog, IDC_NEW_BANK_NAME, u"Picked");
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_NEW_BANK_OK, BN_CLICKED), 0);
        });
        const zwstr made = CreateLocalBank(zwstr(), nullptr);
        EXPECT_EQ(initial, U16(f.QBank() + "MyBank.qdb")) << c.chosen;
        EXPECT_EQ(shown, chosen) << c.chosen;
        EXPECT_EQ(U8(Text(made)), f.folders.dir.Native(std::string("picked/") + c.made)) << c.chosen;
    }
}

// Runs a whole drag with the pane as both source and target, using mouse input queued beforehand,
// and checks the tree, the bank and the state left behind.
TEST(BankTransfer, AQuestionDraggedOntoAnotherFolderMovesThere)
{
    TransferPane p;
    xTreeItem* three = p.Three();
    xTreeItem* early = p.Early();
    p.view.UpdateScrollSizes();
    p.session.PumpUntilIdle();
    RECT row;
    ASSERT_TRUE(p.view.GetBankTree().GetItemRect(early, &row));
    const CPoint scroll = p.view.GetDeviceScrollPos();
    // Item rectangles are in the coordinates of the scrolled content, so the scroll position is
    // taken off to get a client point. The 60 pixels to the right bring the point onto the row's
    // text.
    POINT over{row.left + 60 - scroll.x, (row.top + row.bottom) / 2 - scroll.y};
    ::ClientToScreen(p.view.GetSafeHwnd(), &over);
    // The drag loop reads the moves and the release already queued.
    p.view.SetCapture();
    PlatformInjectMouse(WM_MOUSEMOVE, over, MK_LBUTTON);
    PlatformInjectMouse(WM_MOUSEMOVE, over, MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, over, 0);
    // Does not return until the loop has seen the button released; without the queued release it
    // would keep waiting.
    p.view.StartDrag(three);
    ::ReleaseCapture();
    p.session.PumpUntilIdle();
    EXPECT_EQ(three->GetParent(), early);
    EXPECT_EQ(p.Q(three)->m_nPID, p.Q(early)->m_nID);
    EXPECT_EQ(p.view.GetBankTree().GetDropHilightItem(), nullptr);
    // The transfer item is static, so a drag that left it set would affect later drops.
    EXPECT_FALSE(IsBankTransferActive());
    esQBank bank(zwstr(p.fixture.path.c_str()));
    esQItem stored;
    ASSERT_EQ(bank.ReadItem(p.Q(three)->m_nID, stored), 1);
    EXPECT_EQ(stored.m_nPID, p.Q(early)->m_nID) << "the bank moved it too";
}

// Sends drag messages at heights 85, 45 and 5 of a pane 90 high, standing for the bottom band, the
// middle and the top band, and compares the scroll position after each.
TEST(BankTransfer, ADragNearTheTopOrBottomEdgeScrollsThePane)
{
    TransferPane p;
    // Called for their side effect: they expand both banks, so the tree becomes taller than the 90
    // pixels set below and has somewhere to scroll.
    p.Three();
    p.Target();
    p.view.MoveWindow(0, 0, 260, 90);
    p.view.UpdateScrollSizes();
    p.session.PumpUntilIdle();
    // A point on some row's text at the height y of the client area (only icons and texts hit).
    auto onText = [&](int y) {
        // Finds a point for the scroll position of the moment, so it must be called again after
        // the pane has scrolled. Client points are shifted by the scroll position, because hit
        // testing works on the content's coordinates.
        const CPoint scroll = p.view.GetDeviceScrollPos();
        for (int x = 0; x < 250; x += 2)
            if (p.view.GetBankTree().HitTestItem(POINT{x + scroll.x, y + scroll.y})) return CPoint(x, y);
        ADD_FAILURE() << "no row's text at " << y;
        return CPoint(0, y);
    };
    Offered offered(epWndBankView::GetMultipleFormat(), QuestionBlock({kOne}));
    epOleDropInfo info{&offered.data, 0, DROPEFFECT_COPY, DROPEFFECT_COPY, onText(85)};
    p.view.SendMessage(EP_WM_DRAGENTER, (WPARAM)&info);
    // Measured after the enter message, so that the change is due to the drag-over alone.
    const int before = p.view.GetDeviceScrollPos().y;
    p.view.SendMessage(EP_WM_DRAGOVER, (WPARAM)&info);
    const int down = p.view.GetDeviceScrollPos().y;
    EXPECT_GT(down, before) << "the bottom band scrolls down";
    EXPECT_NE(p.view.GetBankTree().GetDropHilightItem(), nullptr);
    // The middle scrolls nothing; the top band scrolls back up.
    info.point = onText(45);
    p.view.SendMessage(EP_WM_DRAGOVER, (WPARAM)&info);
    EXPECT_EQ(p.view.GetDeviceScrollPos().y, down);
    // Scrolled on to the bank's rows (captions carry no bank data and scroll nothing).
    p.view.ScrollClient(0, 100);
    p.session.PumpUntilIdle();
    const int further = p.view.GetDeviceScrollPos().y;
    ASSERT_GT(further, down);
    info.point = onText(5);
    p.view.SendMessage(EP_WM_DRAGOVER, (WPARAM)&info);
    EXPECT_LT(p.view.GetDeviceScrollPos().y, further);
    EXPECT_EQ(p.view.SendMessage(EP_WM_DRAGLEAVE, (WPARAM)&info), 1);
    EXPECT_EQ(p.view.GetBankTree().GetDropHilightItem(), nullptr);
    // Without a drop record the answer is none.
    EXPECT_EQ(p.view.SendMessage(EP_WM_DRAGOVER, 0), 0);
}
