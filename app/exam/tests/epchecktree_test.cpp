// The check tree and the hidden-paragraph manager through the UI driver: propagation down and
// up, clicks and Space on the boxes, deletion, grouping items, the double click's edit, the
// state pictures by DPI; the manager's entries, names, record and pictures.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/exam/epchecktreectrl.h"
#include "app/exam/epdlghidemanager.h"
#include "app/shell/epbitmaploader.h"
#include "app/tests/appfixture.h"
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// A dialog holding only the tree: the manager's template, its items made by the test.
class TreeHost : public epDlgForTree
{
public:
    // build runs inside OnInitDialog, when the tree control already exists, so it can insert and
    // tick items; nothing is built at construction.
    explicit TreeHost(std::function<void(TreeHost&)> build) : epDlgForTree(IDD_HIDEMANAGER, nullptr), m_build(build)
    {
        BYTE none[33] = {};
        // Constructed only for what its constructor does. The object is gone when this body ends,
        // before DoModal runs.
        epDlgHideManager registers(none, nullptr);
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_CHECKTREE, tree); }
    BOOL OnInitDialog() override
    {
        // The base call comes first: MFC's dialog initialisation runs DoDataExchange, which
        // attaches tree to its control, and both the picture setup and m_build need that window.
        epDlgForTree::OnInitDialog();
        blockEndDialog = FALSE;
        images = tree.InitCheckImages(list);
        m_build(*this);
        return TRUE;
    }
    // Records the item and opens nothing, so a test can compare the exact sequence of edits asked
    // for.
    void OnEditItem(HTREEITEM item) override { edited.push_back(item); }
    // A null parent makes a root, and TVI_LAST keeps siblings in the order of the calls. The tests
    // give grouping items data 0 and leaves a nonzero value; DeletingAndEmptyGroups depends on
    // that difference once the items have no children.
    HTREEITEM Add(const char16_t* text, HTREEITEM parent, DWORD data)
    {
        HTREEITEM item = tree.InsertItem(text, parent ? parent : TVI_ROOT, TVI_LAST);
        tree.SetItemData(item, data);
        return item;
    }

    epCheckTreeCtrl tree;
    CImageList list;
    int images = 0;
    std::vector<HTREEITEM> edited;

private:
    std::function<void(TreeHost&)> m_build;
};

class CheckTree : public paratest::DialogTest
{
protected:
    CheckTree() : DialogTest({}) {}
    void TearDown() override
    {
        // The DPI setting outlives a dialog, and StatePicturesByDpi ends with it at 120, so it
        // goes back to 0 after every test.
        zApiSetDIP(0);
        paratest::DialogTest::TearDown();
    }
    // The middle of the item's label, and of its box just left of it.
    POINT LabelPoint(epCheckTreeCtrl& tree, HTREEITEM item)
    {
        RECT r{};
        tree.GetItemRect(item, &r, TRUE);
        return {r.left + 4, (r.top + r.bottom) / 2};
    }
    // Works leftwards from the label: with the label at x = 60, the small box gives 60 - 3 - 7 =
    // 50 and the large one 60 - 3 - 10 = 47. A tree control gives no rectangle for an item under a
    // collapsed parent, so the item must be shown.
    POINT BoxPoint(epCheckTreeCtrl& tree, HTREEITEM item)
    {
        RECT r{};
        tree.GetItemRect(item, &r, TRUE);
        const int box = epCheckTreeCtrl::UseSmallImages() ? 15 : 20;
        return {r.left - 3 - box / 2, (r.top + r.bottom) / 2};
    }
    // The handler is registered before DoModal, which does not return until the dialog closes. A
    // failed ASSERT inside fn leaves only fn, so the Cancel click still follows and the dialog
    // does not stay open.
    void Run(TreeHost& host, std::function<void(HWND)> fn)
    {
        session.OnModal(IDD_HIDEMANAGER, [&, fn](HWND dialog) {
            fn(dialog);
            session.Click(IDCANCEL);
        });
        host.DoModal();
        // Without this check, a dialog that never opened would skip the expectations in fn and the
        // test would still pass.
        session.ExpectModalsDone();
    }

    epBitmapLoader loader;
    apptest::RecordingDialogs dialogs;
};
} // namespace

// root - group - {a ticked, b unticked}, root - c ticked: the group is partly ticked, and so the root.
TEST_F(CheckTree, ParentsFollowTheirChildren)
{
    // The handles live outside both lambdas: the build step fills them during OnInitDialog, and
    // the checks read them later through references.
    HTREEITEM root = nullptr, group = nullptr, a = nullptr, b = nullptr, c = nullptr;
    TreeHost host([&](TreeHost& h) {
        root = h.Add(u"root", nullptr, 0);
        group = h.Add(u"group", root, 0);
        a = h.Add(u"a", group, 1);
        b = h.Add(u"b", group, 2);
        c = h.Add(u"c", root, 3);
        h.tree.CheckItem(a, 1);
        h.tree.CheckItem(c, 1);
        EXPECT_EQ(h.tree.GetCheckState(group), 0) << "no propagation before InitCheckStates";
        // States are 0 unticked, 1 ticked and 2 partly ticked. Here a = 1 and b = 0 make group 2,
        // and a partly ticked group beside c = 1 makes root 2.
        h.tree.InitCheckStates(TRUE);
        h.tree.Expand(group, TVE_EXPAND);
    });
    Run(host, [&](HWND) {
        epCheckTreeCtrl& t = host.tree;
        EXPECT_EQ(t.GetCheckState(group), 2);
        EXPECT_EQ(t.GetCheckState(root), 2);
        EXPECT_EQ(t.GetShownState(group), 2);
        // Now a and b are both 1, so group becomes 1; with c also 1, root becomes 1 in the same
        // call.
        t.CheckItem(b, 1);
        EXPECT_EQ(t.GetCheckState(group), 1);
        EXPECT_EQ(t.GetCheckState(root), 1) << "ticked up to the root";
        // The change climbs from c to root only. Root has children 1 and 0 and becomes 2, while
        // the sibling group keeps its 1.
        t.CheckItem(c, 0);
        EXPECT_EQ(t.GetCheckState(root), 2);
        EXPECT_EQ(t.GetCheckState(group), 1);
    });
}

// A click on a box: unticked becomes ticked, partly ticked unticks the whole subtree; Space on
// a ticked item unticks it.
TEST_F(CheckTree, ClicksAndSpaceCheckWithPropagation)
{
    HTREEITEM root = nullptr, a = nullptr, b = nullptr;
    TreeHost host([&](TreeHost& h) {
        root = h.Add(u"root", nullptr, 0);
        a = h.Add(u"a", root, 1);
        b = h.Add(u"b", root, 2);
        h.tree.CheckItem(a, 1);
        h.tree.InitCheckStates(TRUE);
    });
    Run(host, [&](HWND) {
        epCheckTreeCtrl& t = host.tree;
        HWND tree = t.GetSafeHwnd();
        ASSERT_EQ(t.GetCheckState(root), 2);
        session.Click(tree, BoxPoint(t, root));
        EXPECT_EQ(t.GetCheckState(root), 0) << "a partly ticked parent unticks";
        EXPECT_EQ(t.GetCheckState(a), 0);
        EXPECT_EQ(t.GetShownState(a), 0);
        // With a = 0 and b = 1 the root returns to 2, this time from a change made by the mouse on
        // a child.
        session.Click(tree, BoxPoint(t, b));
        EXPECT_EQ(t.GetCheckState(b), 1);
        EXPECT_EQ(t.GetCheckState(root), 2);
        EXPECT_EQ(t.GetSelectedItem(), b) << "the changed item is selected";
        // A click on the label selects a without ticking it. If it ticked as well, the first Space
        // would untick a and the next expectation would fail.
        session.Click(tree, LabelPoint(t, a));
        session.Key(VK_SPACE);
        EXPECT_EQ(t.GetCheckState(a), 1);
        EXPECT_EQ(t.GetCheckState(root), 1);
        session.Key(VK_SPACE);
        EXPECT_EQ(t.GetCheckState(a), 0);
        EXPECT_EQ(t.GetCheckState(root), 2);
        // After all the clicks and keys, no item may still be reported as changed but not yet
        // handled.
        EXPECT_EQ(t.FindChangedItem(nullptr), nullptr);
    });
}

TEST_F(CheckTree, DeletingAndEmptyGroups)
{
    HTREEITEM root = nullptr, a = nullptr, b = nullptr, c = nullptr, empty = nullptr, lone = nullptr;
    TreeHost host([&](TreeHost& h) {
        root = h.Add(u"root", nullptr, 0);
        a = h.Add(u"a", root, 1);
        b = h.Add(u"b", root, 2);
        c = h.Add(u"c", root, 3);
        h.tree.CheckItem(b, 1);
        empty = h.Add(u"empty", nullptr, 0);
        // SetCheckState plants marks that do not fit the items, 1 on a childless item with data 0
        // and 2 on a leaf, so that InitCheckStates has something to correct.
        h.tree.SetCheckState(empty, 1);
        lone = h.Add(u"lone", nullptr, 9);
        h.tree.SetCheckState(lone, 2);
        h.tree.InitCheckStates(TRUE);
    });
    Run(host, [&](HWND) {
        epCheckTreeCtrl& t = host.tree;
        EXPECT_EQ(t.GetCheckState(empty), 0) << "an empty grouping item is unticked";
        EXPECT_EQ(t.GetCheckState(lone), 0) << "a partly ticked leaf is unticked";
        EXPECT_EQ(t.GetCheckState(root), 2);
        // The root's children were 0, 1, 0; without b they are 0 and 0, so deletion has to
        // recompute the parent.
        t.DeleteCheckItem(b);
        EXPECT_EQ(t.GetCheckState(root), 0) << "the only ticked child gone";
        EXPECT_FALSE(t.IsRecorded(b)) << "the deleted item's entry is erased";
        // A new item never takes the deleted one's handle.
        HTREEITEM fresh = host.Add(u"fresh", root, 4);
        EXPECT_NE(fresh, b);
        EXPECT_EQ(t.GetCheckState(fresh), 0);
        // With fresh ticked, deleting a leaves c = 0 and fresh = 1, still partly ticked. Deleting
        // c leaves only fresh, so the root becomes 1.
        t.CheckItem(fresh, 1);
        t.DeleteCheckItem(a);
        t.DeleteCheckItem(c);
        EXPECT_EQ(t.GetCheckState(root), 1);
        t.DeleteCheckItem(fresh);
        EXPECT_EQ(t.GetCheckState(root), 1) << "a parent left without children keeps its mark";
        std::vector<DWORD_PTR> leaves;
        // A null start covers the whole tree. By now root and empty have no children either, but
        // their data is 0, so only lone, with data 9, counts as a leaf.
        t.EnumLeaves(nullptr, [&](HTREEITEM leaf) { leaves.push_back(t.GetItemData(leaf)); });
        EXPECT_EQ(leaves, std::vector<DWORD_PTR>({9}));
    });
}

TEST_F(CheckTree, DoubleClickEditsSelectedItemsBelowARoot)
{
    HTREEITEM root = nullptr, a = nullptr;
    TreeHost host([&](TreeHost& h) {
        root = h.Add(u"root", nullptr, 0);
        a = h.Add(u"a", root, 1);
        h.tree.InitCheckStates(TRUE);
    });
    Run(host, [&](HWND) {
        epCheckTreeCtrl& t = host.tree;
        session.DoubleClick(t.GetSafeHwnd(), LabelPoint(t, root));
        EXPECT_TRUE(host.edited.empty()) << "a root is not edited";
        EXPECT_FALSE(t.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) << "the default collapse follows";
        t.Expand(root, TVE_EXPAND);
        // Moves the clock past the double-click time, so that the next click counts as a single
        // one and is not joined to the clicks before it.
        session.Advance(1000);
        session.Click(t.GetSafeHwnd(), LabelPoint(t, root));
        session.Advance(1000);
        session.Click(t.GetSafeHwnd(), LabelPoint(t, a));
        session.Advance(1000);
        session.DoubleClick(t.GetSafeHwnd(), LabelPoint(t, a));
        // Exactly one entry: the single clicks that selected root and a asked for no edit.
        EXPECT_EQ(host.edited, std::vector<HTREEITEM>({a}));
    });
}

// 96 dpi: zPixel(19) is 19, the 15-pixel pictures; 120 dpi: 23, the 20-pixel ones.
TEST_F(CheckTree, StatePicturesByDpi)
{
    struct Case
    {
        int dpi;
        int small;
        int size;
    } cases[] = {{96, 1, 15}, {120, 0, 20}};
    for (const auto& c : cases)
    {
        // Must come before the dialog opens, because the pictures are chosen and built in
        // OnInitDialog.
        zApiSetDIP(c.dpi);
        EXPECT_EQ(epCheckTreeCtrl::UseSmallImages(), c.small) << c.dpi;
        TreeHost host([&](TreeHost& h) { h.tree.InitCheckStates(TRUE); });
        Run(host, [&](HWND) {
            ASSERT_EQ(host.images, 1) << "the pictures are built beside the program";
            int cx = 0, cy = 0;
            ImageList_GetIconSize(host.list.m_hImageList, &cx, &cy);
            EXPECT_EQ(cx, c.size);
            EXPECT_EQ(cy, c.size);
            EXPECT_EQ(host.list.GetImageCount(), 4);
            // At 120 dpi, 19 * 120 / 96 is 23.75, which is cut to 23 and not rounded up.
            EXPECT_EQ(host.tree.GetItemHeight(), zPixel(19));
        });
    }
}

// ---------------------------------------------------------------- the hidden-paragraph manager

TEST(HideManagerEntries, ClassesKindsAndTheGlobalCover)
{
    // Each case sets record bytes as index and value pairs. In an expected entry the top byte is
    // the class, the third the kind and the lowest the record byte itself: 0x010D0D02 is class 1,
    // kind 13, bits 0x02. In the last two cases bit 1 of byte 32 removes the entry of kind 9 while
    // bit 2 does not, and byte 32 never yields an entry of its own.
    struct Case
    {
        std::vector<std::pair<int, BYTE>> bytes;
        std::vector<DWORD> entries;
    } cases[] = {
        // Headings of kind 3 at levels 1 and 3.
        {{{3, 0x0A}}, {0x00030300 | 0x0A}},
        // Body text, special paragraphs and the table of contents: content, in that order.
        {{{14, 1}, {0, 1}, {13, 2}}, {0x01000001, 0x010D0D02, 0x010E0E01}},
        // Class-2 stems and blank spaces while blank spaces are hidden globally.
        {{{16, 1}, {19, 4}, {32, 4}}, {0x03081001}},
        // Kind 15 of a question class is its body; 13 and 14 are never listed.
        {{{15, 1}, {21, 1}, {22, 1}}, {0x02000F01}},
        {{{9, 1}, {32, 2}}, {0x02090901}},
        {{{9, 1}, {32, 1}}, {}},
    };
    for (const auto& c : cases)
    {
        BYTE record[33] = {};
        for (const auto& [at, value] : c.bytes) record[at] = value;
        EXPECT_EQ(epDlgHideManager::BuildEntries(record), c.entries) << "case " << (&c - cases);
    }
}

TEST(HideManagerEntries, NamesAndLeafCodes)
{
    // A leaf code holds the record index in its second lowest byte and the bit number in the
    // lowest: index 3, bit 1 gives 0x0301. Both codes carry 0x01 on top, where an entry carries
    // its class.
    EXPECT_EQ(epDlgHideManager::LeafData(32, 0), 0x01002000u);
    EXPECT_EQ(epDlgHideManager::LeafData(3, 1), 0x01000301u);
    EXPECT_EQ(std::u16string(epDlgHideManager::ClassName(0).GetString()), u"Headings");
    EXPECT_EQ(std::u16string(epDlgHideManager::ClassName(4).GetString()), u"Class 3 questions");
    // The class decides the name of a kind: kind 0 is body text in class 1 and a question in class
    // 2.
    EXPECT_EQ(std::u16string(epDlgHideManager::KindName(1, 0).GetString()), u"Body text");
    EXPECT_EQ(std::u16string(epDlgHideManager::KindName(2, 0).GetString()), u"Question");
    EXPECT_EQ(std::u16string(epDlgHideManager::KindName(0, 3).GetString()), u"Heading 2");
    EXPECT_EQ(std::u16string(epDlgHideManager::KindName(1, 14).GetString()), u"Table of contents");
    EXPECT_EQ(std::u16string(epDlgHideManager::LevelText(0, 3, 1).GetString()), u"Heading 2 (level 1)");
}

namespace
{
std::u16string ItemText(epCheckTreeCtrl& tree, HTREEITEM item)
{
    return std::u16string((const WCHAR*)tree.GetItemText(item));
}
} // namespace

TEST_F(CheckTree, ManagerOfGlobalAnswersAndHeadings)
{
    BYTE record[33] = {};
    record[32] = 1;
    // 0x0A has bits 1 and 3 set, which gives the two heading items for levels 1 and 3 below.
    record[3] = 0x0A;
    epDlgHideManager d(record, nullptr);
    session.OnModal(IDD_HIDEMANAGER, [&](HWND dialog) {
        epCheckTreeCtrl& t = d.GetTree();
        HTREEITEM global = t.GetRootItem();
        ASSERT_NE(global, nullptr);
        EXPECT_EQ(ItemText(t, global), u"Global");
        HTREEITEM answers = t.GetChildItem(global);
        ASSERT_NE(answers, nullptr);
        EXPECT_EQ(ItemText(t, answers), u"Answers");
        EXPECT_EQ(t.GetItemData(answers), 0x01002000u);
        EXPECT_EQ(t.GetNextSiblingItem(answers), nullptr);
        HTREEITEM headings = t.GetNextSiblingItem(global);
        ASSERT_NE(headings, nullptr);
        EXPECT_EQ(ItemText(t, headings), u"Headings");
        HTREEITEM one = t.GetChildItem(headings);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(ItemText(t, one), u"Heading 2 (level 1)");
        HTREEITEM three = t.GetNextSiblingItem(one);
        ASSERT_NE(three, nullptr);
        EXPECT_EQ(ItemText(t, three), u"Heading 2 (level 3)");
        EXPECT_EQ(t.GetNextSiblingItem(headings), nullptr) << "one root per class";
        EXPECT_EQ(t.GetCheckState(global), 1);
        EXPECT_EQ(t.GetCheckState(headings), 1);
        // Taken before the click, so the picture shows the boxes ticked. Only the saving is
        // checked, not the pixels.
        const ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.SavePng(testsupport::OutputDir() + "/hidden_paragraph_manager.png"));
        // Answers is the only child of Global, so unticking it takes the parent straight to 0, not
        // to 2.
        session.Click(t.GetSafeHwnd(), BoxPoint(t, answers));
        EXPECT_EQ(t.GetCheckState(answers), 0);
        EXPECT_EQ(t.GetCheckState(global), 0);
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // The manager writes through the pointer it was given, so the result is read from the caller's
    // array after DoModal returns.
    EXPECT_EQ(record[32], 0) << "the answers show again";
    EXPECT_EQ(record[3], 0x0A);
}

// OK untouched gives the record back byte for byte; Cancel leaves it even after changes.
TEST_F(CheckTree, ManagerRecordRoundTripAndCancel)
{
    BYTE record[33] = {};
    // 0x81 sets the lowest and the highest bit, so a lost bit at either end of a byte would show
    // in the comparison.
    record[0] = 0x81;
    record[5] = 0x02;
    record[16] = 0x03;
    record[19] = 0x10; // a class-2 blank space, listed while blank spaces are not hidden globally
    record[27] = 0x40;
    record[32] = 0x03;
    BYTE before[33];
    // A separate copy is needed because the manager works on record itself.
    std::copy(record, record + 33, before);
    {
        epDlgHideManager d(record, nullptr);
        session.OnModal(IDD_HIDEMANAGER, [&](HWND) { session.Click(IDOK); });
        ASSERT_EQ(d.DoModal(), IDOK);
        EXPECT_TRUE(std::equal(record, record + 33, before));
    }
    epDlgHideManager d(record, nullptr);
    session.OnModal(IDD_HIDEMANAGER, [&](HWND) {
        epCheckTreeCtrl& t = d.GetTree();
        // Unticking every root clears the leaves below it too, so OK would have changed the record
        // here; equal bytes afterwards show that Cancel writes nothing.
        for (HTREEITEM root = t.GetRootItem(); root; root = t.GetNextSiblingItem(root)) t.CheckItem(root, 0);
        session.Click(IDCANCEL);
    });
    ASSERT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(std::equal(record, record + 33, before));
}
