// The tree model: identities, deletion notices and their `next`, sorting, moving, resetting,
// the cutting mark, the stored form of a path and its reader; the window-less base control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "ui/controls/xbasecontrl.h"
#include "ui/controls/xtree.h"
#include "ui/controls/xtreeview.h"

namespace
{
// Orders by a rank; rank 0 leaves the order to the image and the text.
class Ranked : public xItemData
{
public:
    explicit Ranked(int rank) : m_rank(rank) {}
    // The sign of the difference gives the order: rank 1 against rank 2 yields -1, so the first
    // goes ahead. Data of another type, or null, makes the cast yield null and the result 0, which
    // decides nothing. The subtraction suits the small ranks used here; ranks far apart could
    // overflow it.
    int Compare(const xItemData* other) const override
    {
        const auto* o = dynamic_cast<const Ranked*>(other);
        return o ? m_rank - o->m_rank : 0;
    }

private:
    int m_rank;
};

// Records the deletion notices the tree sends, then handles them as any view does.
class RecordingView : public xTreeView
{
public:
    using xTreeView::xTreeView;
    static std::u16string Text(xItem* node)
    {
        return node ? std::u16string(node->GetText().GetString()) : u"(null)";
    }
    // The texts are copied before the base class handles the notice, so the record does not depend
    // on the items living on afterwards.
    void OnDeleteItem(xItem* deleted, xItem* next) override
    {
        notices.emplace_back(Text(deleted), Text(next));
        xTreeView::OnDeleteItem(deleted, next);
    }
    // Pairs of deleted text and next text, in order of arrival.
    std::vector<std::pair<std::u16string, std::u16string>> notices;
};

// Builds an item completely, with image, rank data and loaded mark, before it enters the view. A
// null parent makes it a root. The callers keep the returned pointer without taking a reference of
// their own.
xTreeItem* Add(xTreeView& view, xTreeItem* parent, const char16_t* text, int image = 0, int rank = 0)
{
    auto* item = new xTreeItem(text);
    item->SetImageIndex1(image);
    // Rank 0 attaches no data at all, so such an item never reaches Ranked::Compare through its
    // own data.
    if (rank) item->SetData(new Ranked(rank));
    item->NotifyItemLoaded();
    return view.InsertItem(item, parent);
}

// Lists the direct children only, in the order held by the model's node, which is what Sort and
// deletion are checked against.
std::vector<std::u16string> Texts(const xTreeItem* parent)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < parent->GetChildCount(); ++i)
        out.emplace_back(parent->GetNode()->GetChildAt(i)->GetText().GetString());
    return out;
}

// The explicit length keeps zero bytes, which the stored 32-bit numbers are full of.
std::string Bytes(const zMemory& m)
{
    return std::string((const char*)m.GetData(), (size_t)m.GetLength());
}
} // namespace

TEST(TreeModel, IdentitiesAreUniqueAndNeverZero)
{
    xItem* a = new xItem(u"same");
    xItem* b = new xItem(u"same");
    EXPECT_NE(a->id(), 0u);
    // Holds only while no other node is made between the two constructions.
    EXPECT_EQ(b->id(), a->id() + 1) << "two nodes of one text differ, taken in turn from the counter";
    const std::string digits = std::to_string(a->id());
    // The name is the identity in decimal, not the text. Digits are ASCII, so widening them one by
    // one gives the right UTF-16 string.
    EXPECT_EQ(std::u16string(a->name().GetString()), std::u16string(digits.begin(), digits.end()));
    a->Release();
    b->Release();
}

// Each case: the children of one parent, the one deleted, and its notice's `next`.
TEST(TreeModel, DeletionNoticesNameTheNextItem)
{
    struct Case
    {
        // `deleted` is an index into `children`; `next` is the text expected in the notice.
        std::vector<const char16_t*> children;
        int deleted;
        std::u16string next;
    };
    // The next item is the following sibling, else the preceding one, else the parent. Deleting
    // index 1 of a, b, c names c; deleting index 2 has nothing after it and names b.
    const Case cases[] = {
        {{u"only"}, 0, u"parent"},
        {{u"a", u"b", u"c"}, 0, u"b"},
        {{u"a", u"b", u"c"}, 2, u"b"},
        {{u"a", u"b", u"c"}, 1, u"c"},
    };
    for (const Case& c : cases)
    {
        // A new tree and view for each case, so the list of notices starts empty and must end with
        // exactly one.
        xTree tree;
        RecordingView view(&tree);
        xTreeItem* parent = Add(view, nullptr, u"parent");
        std::vector<xTreeItem*> kids;
        for (const char16_t* t : c.children)
            kids.push_back(Add(view, parent, t));
        // Copied before the deletion, so that the check afterwards does not read the deleted item.
        const std::u16string name = kids[(size_t)c.deleted]->GetText().GetString();
        EXPECT_EQ(kids[(size_t)c.deleted]->Delete(), 1);
        ASSERT_EQ(view.notices.size(), 1u);
        EXPECT_EQ(view.notices[0].first, name);
        EXPECT_EQ(view.notices[0].second, c.next);
        EXPECT_EQ(parent->GetChildCount(), (int)c.children.size() - 1);
    }
    // DeleteChild on the view takes roots only. A nested item or null returns 0 and sends no
    // notice.
    xTree tree;
    RecordingView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* b = Add(view, a, u"b");
    EXPECT_EQ(view.DeleteChild(b), 0) << "not a root";
    EXPECT_EQ(view.DeleteChild(nullptr), 0);
    EXPECT_TRUE(view.notices.empty());
}

TEST(TreeModel, ADeletedBranchReportsItsDescendantsInPreOrderWithNullNextFirst)
{
    xTree tree;
    RecordingView view(&tree);
    xTreeItem* top = Add(view, nullptr, u"top");
    xTreeItem* branch = Add(view, top, u"branch");
    xTreeItem* a = Add(view, branch, u"a");
    Add(view, a, u"a1");
    Add(view, branch, u"b");
    Add(view, top, u"after");
    EXPECT_EQ(view.DeleteItem(branch), 1);
    // The branch itself comes last, and only its notice carries a next item. Comparing whole
    // vectors checks the order as well as the number of notices.
    const std::vector<std::pair<std::u16string, std::u16string>> expected{
        {u"a", u"(null)"}, {u"a1", u"(null)"}, {u"b", u"(null)"}, {u"branch", u"after"}};
    EXPECT_EQ(view.notices, expected);
    EXPECT_EQ(Texts(top), (std::vector<std::u16string>{u"after"}));
}

TEST(TreeModel, SortingChangesOnlyWhatIsOutOfOrder)
{
    xTree tree;
    RecordingView view(&tree);
    xTreeItem* parent = Add(view, nullptr, u"p");
    view.CalcRelayout();
    EXPECT_EQ(parent->Sort(), 0) << "no children";
    Add(view, parent, u"one");
    // Clears the modified mark left by the insertion, so that the IsModified check below sees only
    // what Sort does.
    view.CalcRelayout();
    EXPECT_EQ(parent->Sort(), 0) << "one child";
    EXPECT_FALSE(view.IsModified());
    Add(view, parent, u"two");
    Add(view, parent, u"zz");
    view.CalcRelayout();
    EXPECT_EQ(parent->Sort(), 0) << "already in order";
    EXPECT_FALSE(view.IsModified()) << "no notice without a change";

    xTreeItem* mixed = Add(view, nullptr, u"mixed");
    // Worked order: zulu leads with image 1; the three with image 5 follow as Alpha, beta, BETA2,
    // the shorter text ahead of the one it begins; image 9 comes last, where ranks 1 and 2 put
    // first before second.
    Add(view, mixed, u"beta", 5);
    Add(view, mixed, u"Alpha", 5);
    Add(view, mixed, u"zulu", 1);
    Add(view, mixed, u"second", 9, 2);
    Add(view, mixed, u"first", 9, 1);
    Add(view, mixed, u"BETA2", 5, 0);
    view.CalcRelayout();
    // Sort returns 1 only when it changed the order, and then the view is marked as modified too.
    EXPECT_EQ(mixed->Sort(), 1);
    EXPECT_TRUE(view.IsModified());
    // Ranked pairs compare by rank; the others fall back to the image, then the text, case ignored.
    EXPECT_EQ(Texts(mixed),
              (std::vector<std::u16string>{u"zulu", u"Alpha", u"beta", u"BETA2", u"first", u"second"}));
}

TEST(TreeModel, MovingRefusesTheParentItselfAndItsSubtree)
{
    xTree tree;
    xTreeView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* child = Add(view, a, u"child");
    xTreeItem* grandchild = Add(view, child, u"grandchild");
    xTreeItem* b = Add(view, nullptr, u"b");
    EXPECT_EQ(child->MoveTo(a), 0) << "onto its parent";
    EXPECT_EQ(child->MoveTo(child), 0) << "onto itself";
    EXPECT_EQ(child->MoveTo(grandchild), 0) << "into its subtree";
    // A null target is refused as well, so MoveTo cannot be used to turn a child into a root.
    EXPECT_EQ(child->MoveTo(nullptr), 0);
    xTree other;
    xTreeView elsewhere(&other);
    xTreeItem* stranger = Add(elsewhere, nullptr, u"stranger");
    EXPECT_EQ(child->MoveTo(stranger), 0) << "into another tree";
    // The one accepted target: another item of the same tree, outside the moved subtree.
    EXPECT_EQ(child->MoveTo(b), 1);
    EXPECT_EQ(child->GetParent(), b);
    EXPECT_EQ(grandchild->GetRoot(), b) << "the subtree moves with it";
    EXPECT_EQ(a->GetChildCount(), 0);
    EXPECT_EQ(child->GetNode()->GetRefCount(), 2)
        << "the list's reference moved, none added: list and view item";
}

TEST(TreeModel, ResetOnADetachedNodeOnlyClearsLoaded)
{
    xItem* node = new xItem(u"detached");
    // The test's own reference keeps the node readable through the whole test; it is given back
    // last, after the item built on the node.
    node->AddRef();
    xTreeItem* holder = new xTreeItem(node);
    holder->AddRef();
    holder->NotifyItemLoaded();
    xTreeItem* child = new xTreeItem(u"child");
    holder->Insert(child);
    EXPECT_EQ(node->GetChildCount(), 1);
    holder->Reset();
    EXPECT_FALSE(holder->IsLoaded());
    EXPECT_EQ(node->GetChildCount(), 1) << "a node without a tree keeps its children";
    child->Release();
    holder->Release();
    node->Release();
}

TEST(TreeModel, ADetachedSubtreeForgetsItsTreeWhollySoAKeptDescendantNeverCallsIt)
{
    xTreeItem* kept = nullptr;
    {
        // On the heap, so that the tree can be destroyed while the kept item lives on.
        auto* tree = new xTree();
        xTreeView view(tree);
        xTreeItem* top = Add(view, nullptr, u"top");
        xTreeItem* middle = Add(view, top, u"middle");
        kept = Add(view, middle, u"deep");
        // Without this reference the item could go away with its branch, and the checks below
        // would read freed memory.
        kept->AddRef();
        EXPECT_EQ(view.DeleteItem(middle), 1);
        // Clearing the owner of the branch's top alone would not do: the later SetText goes
        // through this node, and a remaining owner would point at the deleted tree.
        EXPECT_EQ(kept->GetNode()->GetOwner(), nullptr) << "the descendant left the tree with its branch";
        // The view lives to the end of the block, longer than the tree, so it is shut down while
        // the tree still exists.
        view.OnDestory();
        delete tree;
    }
    // The tree is gone: a label change on the kept node must not reach it.
    kept->SetText(u"renamed");
    EXPECT_EQ(std::u16string(kept->GetText().GetString()), u"renamed");
    kept->Release();
}

TEST(TreeModel, TheCuttingMarkClearsOnANoticeAboutItsBranch)
{
    xTree tree;
    xTreeView view(&tree);
    xTreeItem* top = Add(view, nullptr, u"top");
    xTreeItem* child = Add(view, top, u"child");
    xTreeItem* other = Add(view, nullptr, u"other");
    // Returns 1 when the mark changes and 0 when the item already carries it.
    EXPECT_EQ(view.SetCuttingItem(child), 1);
    EXPECT_EQ(view.SetCuttingItem(child), 0);
    EXPECT_TRUE(child->IsCuttingItem());
    other->SetText(u"other2");
    EXPECT_TRUE(child->IsCuttingItem()) << "a notice elsewhere keeps it";
    top->SetText(u"top2");
    EXPECT_FALSE(child->IsCuttingItem()) << "a notice on an ancestor clears it";
    // Marked again because the notice above cleared it; deleting the item must then leave the view
    // with no mark on an item that is gone.
    view.SetCuttingItem(child);
    EXPECT_EQ(view.DeleteItem(child), 1);
    EXPECT_FALSE(view.HasCuttingItem());
}

// ---------------------------------------------------------------- paths

namespace
{
// Builds the expected block field by field with the archive alone, so the path class is not
// checked against its own writer. The count comes from the vector and so matches the identities;
// blocks with a wrong count are built by hand in their test.
std::string ExpectedPathBytes(const std::u16string& app, const std::vector<int>& ids, int cut)
{
    zMemory m;
    zArchive ar(&m, 0);
    ar << zwstr(app.c_str());
    ar.WriteInt32((int)ids.size());
    for (int id : ids)
        ar.WriteInt32(id);
    // The bytes are taken while the archive is still open, which relies on its writes reaching the
    // memory at once.
    ar.WriteInt32(cut);
    return Bytes(m);
}

// The program identity is shared by the whole process and the first one set wins. It is therefore
// forgotten before setting and again at the end, so that tests do not depend on their order. Keep
// the object as a named variable, or it is gone after its own statement.
struct AppId
{
    explicit AppId(const char16_t* id)
    {
        xTreePath::ForgetAppId();
        xTreePath::Initialize(id);
    }
    ~AppId() { xTreePath::ForgetAppId(); }
};
} // namespace

TEST(TreePath, AThreeLevelPathIsStoredByteForByteAndReadsBack)
{
    AppId app(u"Tree test");
    xTree tree;
    xTreeView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* b = Add(view, a, u"b");
    xTreeItem* c = Add(view, b, u"c");
    // Made from the deepest item; the identities are still stored from the root down. The second
    // argument is the cut flag.
    const xTreePath path(c, 1);
    ASSERT_EQ(path.GetCount(), 3);
    const std::unique_ptr<zMemory> data = path.GetData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(*data), ExpectedPathBytes(u"Tree test", {a->id(), b->id(), c->id()}, 1));
    // The string form: a length, then UTF-16 units; then count, ids root first, cut flag.
    const std::string bytes = Bytes(*data);
    // Five 32-bit fields make 20 bytes: the count, three identities and the cut flag. Counting
    // back from the end avoids having to step over the string, whose length varies.
    const size_t tail = bytes.size() - 20;
    int fields[5];
    memcpy(fields, bytes.data() + tail, sizeof fields);
    EXPECT_EQ(fields[0], 3);
    EXPECT_EQ(fields[1], a->id());
    EXPECT_EQ(fields[3], c->id());
    EXPECT_EQ(fields[4], 1);
    const xTreePath back(data->GetData(), (size_t)data->GetLength());
    EXPECT_EQ(back.GetIds(), path.GetIds());
    EXPECT_TRUE(back.IsCut());
    EXPECT_EQ(view.GetItem(back), c);
    EXPECT_EQ(back.GetItem(&view), c);
    EXPECT_EQ(back.GetItem(nullptr), nullptr);
    EXPECT_EQ(tree.GetItem(xTreePath()), nullptr);
    EXPECT_EQ(xTreePath().GetData(), nullptr) << "an empty path has no stored form";
}

TEST(TreePath, TheFirstIdentityWinsAndAnotherProgramsPathReadsEmpty)
{
    AppId app(u"first");
    xTreePath::Initialize(u"second");
    EXPECT_EQ(std::u16string(xTreePath::GetAppId().GetString()), u"first");
    // Well formed apart from the name, so only the foreign identity can be the cause of the empty
    // path.
    const std::string foreign = ExpectedPathBytes(u"other program", {1, 2}, 0);
    const xTreePath path(foreign.data(), foreign.size());
    EXPECT_FALSE(path.IsValid());
    EXPECT_FALSE(path.IsCut());
}

// Outside input: counts that do not fit the bytes, or exceed the depth bound, give an empty path.
TEST(TreePath, TruncatedOversizedAndDamagedBlocksReadAsEmptyPaths)
{
    AppId app(u"Tree test");
    const std::string good = ExpectedPathBytes(u"Tree test", {7, 8, 9}, 0);
    EXPECT_TRUE(xTreePath(good.data(), good.size()).IsValid());
    // Covers each shorter length from 0 up. The last lacks a single byte of the cut flag, so a
    // block with all its identities complete is still refused.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(xTreePath(good.data(), n).IsValid()) << "truncated to " << n;
    struct Case
    {
        const char* what;
        // The count written into the block; `ids` is how many identities really follow it.
        int count;
        size_t ids;
    };
    // The first count times 4 bytes is 0xFFFFFFFC, which is -4 as a signed 32-bit number, so a
    // careless size check would let it pass. With count 4 and three identities stored, the cut
    // flag would be read as the fourth and nothing would be left for the flag. The 1025 identities
    // are all present, so only the bound can refuse them.
    const Case cases[] = {
        {"a count far beyond the bytes", 0x3FFFFFFF, 3},
        {"a negative count", -1, 3},
        {"a zero count", 0, 0},
        {"one identity more than stored", 4, 3},
        {"above the depth bound", 1025, 1025},
    };
    for (const Case& c : cases)
    {
        zMemory m;
        zArchive ar(&m, 0);
        ar << zwstr(u"Tree test");
        ar.WriteInt32(c.count);
        for (size_t i = 0; i < c.ids; ++i)
            ar.WriteInt32((int)i + 1);
        ar.WriteInt32(0);
        const xTreePath path(m.GetData(), (size_t)m.GetLength());
        EXPECT_FALSE(path.IsValid()) << c.what;
    }
    // At the bound it is read.
    std::vector<int> deep(1024, 5);
    const std::string atBound = ExpectedPathBytes(u"Tree test", deep, 0);
    // The reader accepts 1024 equal identities: it checks the shape of the block, not whether the
    // items exist or differ.
    EXPECT_EQ(xTreePath(atBound.data(), atBound.size()).GetCount(), 1024);
    // A string length that runs past the block raises the archive's exception inside.
    std::string damaged = good;
    damaged[0] = '\x7f';
    damaged[1] = '\x7f';
    // The constructor must catch that exception and leave the path empty; one that escaped would
    // fail the test.
    EXPECT_FALSE(xTreePath(damaged.data(), damaged.size()).IsValid());
}

// ---------------------------------------------------------------- base control

TEST(BaseControl, StylesChangeOnlyWhenTheyDifferAndBordersConvertBothWays)
{
    xBaseContrl control;
    EXPECT_TRUE(control.IsModified());
    EXPECT_EQ(control.GetSize().cx, 0);
    EXPECT_EQ(control.GetLeftBoder(), zPixel(2));
    // The results below fit (style | added) & ~removed, with 1 returned only when that differs
    // from the old style.
    EXPECT_EQ(control.ModifyStyle(0, 0), 0);
    EXPECT_EQ(control.ModifyStyle(0x5, 0), 1);
    EXPECT_EQ(control.ModifyStyle(0x1, 0), 0) << "bits already set";
    EXPECT_EQ(control.CheckStyle(0x4), 0x4u);
    // 0x5 with 0x2 added is 0x7, and removing 0x2 gives 0x5 again, so nothing changed.
    EXPECT_EQ(control.ModifyStyle(0x2, 0x2), 0) << "the removal wins: a clear bit stays clear";
    EXPECT_EQ(control.CheckStyle(0x7), 0x5u);
    EXPECT_EQ(control.ModifyStyle(0x1, 0x1), 1) << "a set bit is cleared";
    EXPECT_EQ(control.CheckStyle(0x7), 0x4u);
    EXPECT_EQ(control.ModifyStyle(0x1, 0), 1);
    // The line before made 0x5; adding and removing 0x4 leaves 0x1.
    EXPECT_EQ(control.ModifyStyle(0x4, 0x4), 1);
    EXPECT_EQ(control.CheckStyle(0x7), 0x1u);
    for (int border : {0, 3, -7, 250})
    {
        // The top border is twice the left, so mixing up the axes would show. With -7, x = 37
        // becomes 30 and y = 37 becomes 23, and both convert back to 37.
        control.SetBoders(border, border * 2, 1, 1);
        for (int x : {-1000, -1, 0, 1, 37, 99999})
        {
            EXPECT_EQ(control.toLpX(control.toDpX(x)), x);
            EXPECT_EQ(control.toLpY(control.toDpY(x)), x);
            EXPECT_EQ(control.toDpX(x), x + border);
            EXPECT_EQ(control.toDpY(x), x + border * 2);
        }
    }
    control.SetLeftBoder(4);
    control.SetTopBoder(5);
    control.SetRightBoder(6);
    control.SetBottomBoder(7);
    // 4 + 5 + 6 + 7. The loop left 250, 500, 1 and 1, so a setter that missed its border would
    // spoil the sum.
    EXPECT_EQ(control.GetLeftBoder() + control.GetTopBoder() + control.GetRightBoder() +
                  control.GetBottomBoder(),
              22);
    xBaseContrl copy(control);
    EXPECT_EQ(copy.CheckStyle(0xFF), control.CheckStyle(0xFF));
    EXPECT_EQ(copy.toDpX(0), 4);
}

// Identities count from 1 in each run of the program, one more for each node, whatever its text:
// checked in a fresh process of this test program, where no node was made before.
TEST(TreeModel, TheFirstNodeOfARunHasIdentityOneAndTwoNodesOfOneTextDiffer)
{
    // This style runs the test program anew for the child instead of only forking it, so the
    // identity counter has not been advanced by earlier tests. It must be set before the statement
    // below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, since expectations failing there would not reach
    // the parent. It leaves through _exit at once, so the two nodes are not released.
    EXPECT_EXIT(
        {
            auto* first = new xItem(u"same");
            auto* second = new xItem(u"same");
            _exit(first->id() == 1 && second->id() == 2 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
