// The tree model and the tree control's own behaviour: sibling order, paths, the marks a
// deletion must clear, hit codes, keys and expansion through the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/xtree.h"
#include "ui/controls/xtreeview.h"

namespace
{
// Orders by a rank; rank 0 leaves the order to the image and the text.
class Ranked : public xItemData
{
public:
    explicit Ranked(int rank) : m_rank(rank) {}
    int Compare(const xItemData* other) const override
    {
        const auto* o = dynamic_cast<const Ranked*>(other);
        return o ? m_rank - o->m_rank : 0;
    }

private:
    int m_rank;
};

xTreeItem* Add(xTreeView& view, xTreeItem* parent, const char16_t* text, int image = 0, int rank = 0)
{
    auto* item = new xTreeItem(text);
    item->SetImageIndex1(image);
    if (rank) item->SetData(new Ranked(rank));
    item->NotifyItemLoaded();
    return view.InsertItem(item, parent);
}

std::vector<std::u16string> Texts(const xTreeItem* parent)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < parent->GetChildCount(); ++i)
        out.emplace_back(parent->GetChild(i)->GetText().GetString());
    return out;
}

// Loads two children into an item on its first expansion, as an application does.
class LoadingView : public xTreeView
{
public:
    using xTreeView::xTreeView;
    int OnEvent(xTreeEvent& event) override
    {
        if (event.code != xTreeEvent::Expanding) return 1;
        ++loads;
        Add(*this, event.item, u"b");
        Add(*this, event.item, u"a");
        event.item->NotifyItemLoaded();
        return 1;
    }
    int loads = 0;
};
} // namespace

TEST(TreeModel, SiblingsSortByDataThenImageThenTextIgnoringCase)
{
    xTree tree;
    xTreeView view(&tree);
    xTreeItem* parent = Add(view, nullptr, u"p");
    Add(view, parent, u"beta", 5);
    Add(view, parent, u"Alpha", 5);
    Add(view, parent, u"zulu", 1);
    Add(view, parent, u"second", 9, 2);
    Add(view, parent, u"first", 9, 1);
    parent->Sort();
    // Ranked pairs compare by rank; the others fall back to the image, then the text.
    EXPECT_EQ(Texts(parent), (std::vector<std::u16string>{u"zulu", u"Alpha", u"beta", u"first", u"second"}));
    EXPECT_EQ(parent->GetChild(0)->GetPreviousItem(), nullptr);
    EXPECT_EQ(parent->GetChild(0)->GetNextItem(), parent->GetChild(1));
    EXPECT_EQ(parent->GetChild(4)->GetNextItem(), nullptr);
    EXPECT_EQ(parent->GetChild(2)->GetRoot(), parent);
    EXPECT_TRUE(parent->IsTopLevel());
    EXPECT_EQ(parent->GetChild(2)->GetParent(), parent);
}

TEST(TreeModel, PathsNameItemsAndDeletedItemsLeaveNoMarks)
{
    xTree tree;
    LoadingView view(&tree);
    xTreeItem* top = Add(view, nullptr, u"top");
    xTreeItem* child = Add(view, top, u"child");
    xTreeItem* leaf = Add(view, child, u"leaf");
    const xTreePath path(leaf, 0);
    EXPECT_EQ(path.GetIds(), (std::vector<int>{top->id(), child->id(), leaf->id()}));
    EXPECT_EQ(tree.GetItem(path), leaf);
    EXPECT_EQ(tree.GetItem(xTreePath()), nullptr);

    view.SelectItem(leaf);
    view.SetCuttingItem(leaf);
    view.SetDropHilightItem(child);
    view.SetCycloneItem(leaf);
    EXPECT_EQ(view.GetCyclone(0), 0);
    EXPECT_EQ(view.DeleteChild(child), 1);
    EXPECT_EQ(view.GetSelectedItem(), nullptr);
    EXPECT_EQ(view.GetCuttingItem(), nullptr);
    EXPECT_EQ(view.GetDropHilightItem(), nullptr);
    EXPECT_EQ(view.GetCycloneItem(), nullptr);
    EXPECT_EQ(view.GetCyclone(1), -1);
    EXPECT_EQ(tree.GetItem(path), nullptr) << "the path names nothing once its item is gone";
}

TEST(TreeControl, ExpansionLoadsOnceAndKeysAndClicksMoveThroughTheRows)
{
    xTree tree;
    LoadingView view(&tree);
    view.OnResize(200, 200);
    auto* unloaded = new xTreeItem(u"branch");
    view.InsertItem(unloaded);
    Add(view, nullptr, u"last");
    EXPECT_TRUE(unloaded->HasButton());
    EXPECT_EQ(view.Expand(unloaded), 1);
    EXPECT_EQ(view.loads, 1);
    unloaded->Sort();
    EXPECT_EQ(Texts(unloaded), (std::vector<std::u16string>{u"a", u"b"}));
    view.Collapse(unloaded);
    EXPECT_EQ(view.Expand(unloaded), 1);
    EXPECT_EQ(view.loads, 1) << "a loaded branch is not loaded again";

    const int h = xTreeView::RowHeight(), indent = xTreeView::Indent();
    xTreeItem* hit = nullptr;
    EXPECT_EQ(view.HitTest(POINT{indent / 2, h / 2}, &hit), xTreeView::HitButton);
    EXPECT_EQ(hit, unloaded);
    EXPECT_EQ(view.HitTest(POINT{2 * indent + 40, h + h / 2}, &hit), xTreeView::HitText);
    EXPECT_EQ(hit, unloaded->GetChild(0));
    EXPECT_EQ(view.HitTest(POINT{5, 10 * h}, &hit), xTreeView::HitNone);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(view.GetSize().cy, 4 * h);

    // A click on the text selects; on the button it folds the branch.
    view.OnMouseEvent(0, POINT{2 * indent + 40, 2 * h + h / 2}, MK_LBUTTON);
    EXPECT_EQ(view.GetSelectedItem(), unloaded->GetChild(1));
    view.OnKeyEvent(7, VK_UP);
    EXPECT_EQ(view.GetSelectedItem(), unloaded->GetChild(0));
    view.OnKeyEvent(7, VK_LEFT);
    EXPECT_EQ(view.GetSelectedItem(), unloaded);
    view.OnKeyEvent(7, VK_LEFT);
    EXPECT_FALSE(unloaded->IsExpanded());
    view.OnKeyEvent(7, VK_DOWN);
    EXPECT_EQ(view.GetSelectedItem(), tree.GetAt(1));
    view.OnMouseEvent(0, POINT{indent / 2, h / 2}, MK_LBUTTON);
    EXPECT_TRUE(unloaded->IsExpanded());
    EXPECT_EQ(view.GetSelectedItem(), tree.GetAt(1)) << "the button does not select";
}
