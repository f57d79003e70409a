// The tree view items and the tree view: expansion state, navigation in display order, rows and
// hit codes, notifications with their order and vetoes, the toggle throttle and the held press
// on the program clock, deletions moving the selection, two views of one tree, and the painted
// rows (pixels of an off-screen surface).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xtreeview.h"
#include "ui/controls/xvisualmanager.h"
#include <user_backend.h>

namespace
{
// Builds an item, sets its loaded mark before insertion and hands it to the view; callers keep the
// pointer InsertItem returns. With loaded 0 the item stays unloaded, which gives it an expand
// button even without children.
xTreeItem* Add(xTreeView& view, xTreeItem* parent, const char16_t* text, int image = 0, int loaded = 1)
{
    auto* item = new xTreeItem(text);
    item->SetImageIndex1(image);
    if (loaded) item->NotifyItemLoaded();
    return view.InsertItem(item, parent);
}

// A null item becomes "(null)", so a first selection of a, with nothing selected before, logs as
// "5:a<(null)".
std::u16string Name(const xTreeItem* item)
{
    return item ? std::u16string(item->GetText().GetString()) : u"(null)";
}

// Logs every notification; answers 0 to the codes listed in veto. Code 2 loads two children
// into a node that is not loaded, as the program's hosts do.
class LogView : public xTreeView
{
public:
    using xTreeView::xTreeView;
    int OnEvent(const zqTreeMsg& msg) override
    {
        // The entry reads code, item, previous item: code 5 for b while a is selected gives
        // "5:b<a". It is written before the veto is looked up, so refused notifications show in
        // the log too.
        log.push_back(std::to_string(msg.code) + ":" + std::string(Narrow(Name(msg.item))) + "<" +
                      Narrow(Name(msg.previous)));
        // The veto is answered before the loading below, so a refused code 2 adds no children and
        // leaves the node unloaded.
        for (int code : veto)
            if (code == msg.code) return 0;
        // Only an unloaded node is filled. That makes loads a count of real fillings rather than
        // of code 2 notifications.
        if (msg.code == zqTreeMsg::Expanding && load && !msg.item->IsLoaded())
        {
            ++loads;
            Add(*this, msg.item, u"b");
            Add(*this, msg.item, u"a");
            // Set only once both children are in. Without this mark the node would count as
            // unloaded, and the next code 2 would fill it again.
            msg.item->NotifyItemLoaded();
        }
        return 1;
    }
    void OnDeleteItem(xItem* deleted, xItem* next) override
    {
        // The names are read while both items still exist. A null deleted item logs as an empty
        // name, a null next item as "(null)".
        log.push_back("del:" + Narrow(deleted ? deleted->GetText().GetString() : u"") + ">" +
                      Narrow(next ? next->GetText().GetString() : u"(null)"));
        // The base is called after the entry is written, so whatever it reports in turn stands
        // behind the "del:" entry.
        xTreeView::OnDeleteItem(deleted, next);
    }
    // Capture and release are only counted and not passed on, so a test can check their pairing
    // without a host window.
    void CaptureMouse() override { ++captures; }
    void ReleaseMouse() override { ++releases; }
    // A fixed 400 by 400 area stands in for a window's client area.
    void GetViewRect(RECT* rect) override { *rect = RECT{0, 0, 400, 400}; }
    // Cuts each UTF-16 unit down to one char, which is faithful for ASCII only; item names that
    // are compared through the log must stay ASCII.
    static std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
    std::vector<std::string> log;
    std::vector<int> veto;
    int load = 1;
    int loads = 0;
    int captures = 0;
    int releases = 0;
};

// The manual clock for one test, with a clean throttle.
struct Clock
{
    Clock()
    {
        // The manual clock starts at 100000 and moves by Advance or by a wait inside the code
        // under test. The last toggle is static and shared by all views, so it is forgotten here;
        // otherwise a toggle from an earlier test could make the first one of this test come too
        // soon.
        PlatformClockSetManual(100000);
        xTreeView::ForgetLastToggle();
    }
    ~Clock()
    {
        // The last toggle is forgotten again after the switch to the real clock, so a manual time
        // stamp is never compared with real time.
        PlatformClockSetReal();
        xTreeView::ForgetLastToggle();
    }
    void Advance(int ms) { PlatformClockAdvance((ULONGLONG)ms); }
};

// A point in host coordinates on the item's label (or x pixels into its row).
POINT OnLabel(xTreeView& view, xTreeItem* item)
{
    RECT r;
    EXPECT_TRUE(view.GetItemRect(item, &r));
    // Row offsets are added to r.left because the image rectangle is in tree coordinates and r in
    // host coordinates: subtracting the item's own x leaves the icon's right edge within the row.
    // The point is then halfway between the label's start and the row's end.
    const int label = r.left + (item->GetImageRect().right - item->GetPos().x) + zPixel(2);
    return POINT{(label + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT OnBox(xTreeView& view, xTreeItem* item)
{
    RECT r;
    EXPECT_TRUE(view.GetItemRect(item, &r));
    // Half an indent into the row is the middle of the expand column, where the box is drawn.
    return POINT{r.left + xTreeView::Indent() / 2, (r.top + r.bottom) / 2};
}
} // namespace

// ---------------------------------------------------------------- items

TEST(TreeItems, ExpansionStateFollowsTheLoadedMarkAndTheChildren)
{
    // The tree is declared before its views in each test: locals are destroyed in reverse order,
    // so the views go first and never outlive the tree they point to.
    xTree tree;
    LogView view(&tree);
    xTreeItem* leaf = Add(view, nullptr, u"leaf");
    // Unloaded and childless: it has a button because its children are still unknown, whereas the
    // loaded leaf is known to have none.
    xTreeItem* unloaded = Add(view, nullptr, u"unloaded", 0, 0);
    xTreeItem* parent = Add(view, nullptr, u"parent");
    Add(view, parent, u"child");
    EXPECT_TRUE(leaf->IsExpanded()) << "a loaded leaf counts as expanded";
    EXPECT_FALSE(leaf->HasButton());
    EXPECT_FALSE(unloaded->IsExpanded());
    EXPECT_TRUE(unloaded->HasButton());
    EXPECT_FALSE(parent->IsExpanded());
    parent->SetImageIndex1(3);
    EXPECT_EQ(parent->GetImageIndex(), 3) << "image2 0: image1 also when expanded";
    view.Expand(parent);
    EXPECT_EQ(parent->GetImageIndex(), 3);
    parent->SetImageIndex2(4);
    EXPECT_EQ(parent->GetImageIndex(), 4);
    // FindChild looks up by node id, not by position. Id 0 matches nothing, even though a child
    // stands at index 0.
    EXPECT_EQ(parent->FindChild(0), nullptr);
    EXPECT_EQ(parent->FindChild(parent->GetChild(0)->id()), parent->GetChild(0));
    // Visible here means that the ancestors are expanded. No layout has run in this test, so it
    // says nothing about a position on the screen.
    EXPECT_TRUE(parent->GetChild(0)->IsVisible());
    view.Collapse(parent);
    EXPECT_FALSE(parent->GetChild(0)->IsVisible());
    EXPECT_TRUE(parent->IsContainItem(parent->GetChild(0)));
    EXPECT_TRUE(parent->GetChild(0)->IsContainedBy(parent));
    EXPECT_FALSE(parent->IsContainItem(nullptr));
}

TEST(TreeItems, DisplayOrderWalksVisibleRowsOnly)
{
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* a1 = Add(view, a, u"a1");
    xTreeItem* a2 = Add(view, a, u"a2");
    xTreeItem* a21 = Add(view, a2, u"a21");
    xTreeItem* b = Add(view, nullptr, u"b");
    xTreeItem* b1 = Add(view, b, u"b1");
    // The view's Expand is not held back by the toggle throttle: three calls in a row take effect
    // without any time passing. The item's own Expand, used in the view tests, is throttled.
    view.Expand(a);
    view.Expand(a2);
    view.Expand(b);
    // Down the rows.
    std::vector<std::u16string> down;
    for (xTreeItem* i = a; i; i = i->GetNextItemEx())
        down.push_back(Name(i));
    EXPECT_EQ(down, (std::vector<std::u16string>{u"a", u"a1", u"a2", u"a21", u"b", u"b1"}));
    EXPECT_EQ(b1->GetNextItemEx(), nullptr) << "after the last row";
    EXPECT_EQ(a->GetPreviousItemEx(), nullptr) << "before the first root";
    // Going up from b does not stop at its sibling a: the walk goes down through the last expanded
    // child each time, a to a2 to a21. Once a2 is collapsed it ends at a2.
    EXPECT_EQ(b->GetPreviousItemEx(), a21) << "the deepest visible descendant of an expanded sibling";
    EXPECT_EQ(a1->GetPreviousItemEx(), a) << "a first child's previous is its parent, not its last sibling";
    EXPECT_EQ(a21->GetPreviousItemEx(), a2);
    EXPECT_EQ(b1->GetPreviousItemEx(), b);
    view.Collapse(a2);
    EXPECT_EQ(b->GetPreviousItemEx(), a2);
    EXPECT_EQ(a2->GetNextItemEx(), b);
    // The plain variants stay among siblings. From a2 the display order goes on to b, but a2 has
    // no next sibling and so gives null.
    EXPECT_EQ(a->GetNextItem(), b);
    EXPECT_EQ(b->GetPreviousItem(), a);
    EXPECT_EQ(a2->GetNextItem(), nullptr);
}

TEST(TreeItems, RowsAreMeasuredIndentedAndHitStrictlyInside)
{
    xTree tree;
    LogView view(&tree);
    xTreeItem* caption = Add(view, nullptr, u"Caption", 7);
    caption->SetCaptionItem(1);
    xTreeItem* top = Add(view, nullptr, u"Top", 7);
    xTreeItem* child = Add(view, top, u"Child");
    view.Expand(top);
    // Positions and widths are valid only after a layout, and expanding top has just changed the
    // rows.
    view.CalcRelayout();
    const zSize label = xVisualManager::CalcTextSize(u"Top", 0, zPixel(13));
    EXPECT_EQ(top->GetRowHeight(), label.cy + 2 * zPixel(2));
    EXPECT_EQ(xTreeView::RowHeight(), top->GetRowHeight());
    // The width is the text plus 4 on each side, 18 for the expand column and 16 for the icon. The
    // caption further down lacks the 18.
    EXPECT_EQ(top->GetWidth(), label.cx + 2 * zPixel(4) + zPixel(18) + zPixel(16));
    EXPECT_EQ(child->GetPos().x, top->GetPos().x + zPixel(18)) << "indent 18";
    EXPECT_EQ(child->GetPos().y, top->GetRowHeight()) << "below its parent's row, relative to it";
    // A caption has no expand column: its icon starts at posX + 2.
    EXPECT_EQ(caption->GetImageRect().left, caption->GetPos().x + zPixel(2));
    EXPECT_EQ(top->GetImageRect().left, top->GetPos().x + zPixel(2) + zPixel(18));
    EXPECT_EQ(caption->GetWidth(),
              xVisualManager::CalcTextSize(u"Caption", 0, zPixel(13)).cx + 2 * zPixel(4) + zPixel(16));
    // Hit codes across a row.
    const int x0 = top->GetPos().x;
    // Codes run from left to right: 1 before the row, 2 the expand column, 3 the icon, 4 the
    // label, 5 past the row. The right edge belongs to the outside, so x0 plus the full width
    // already gives 5.
    EXPECT_EQ(top->GetHitCode(x0 - 1), 1);
    EXPECT_EQ(top->GetHitCode(x0 + 5), 2);
    EXPECT_EQ(top->GetHitCode(top->GetImageRect().left + 3), 3);
    EXPECT_EQ(top->GetHitCode(top->GetImageRect().right + 3), 4);
    EXPECT_EQ(top->GetHitCode(x0 + top->GetWidth()), 5);
    EXPECT_EQ(child->GetHitCode(child->GetImageRect().right + 1), 4) << "no image: straight to the label";
    // GetAt: strictly inside a row; its top edge hits nothing.
    const int topY = top->GetPos().y;
    // A y on the border between two rows belongs to neither of them, so one pixel is added to
    // reach a row.
    EXPECT_EQ(view.GetAt(topY), nullptr);
    EXPECT_EQ(view.GetAt(topY + 1), top);
    EXPECT_EQ(view.GetAt(topY + top->GetRowHeight() + 1), child);
    EXPECT_EQ(view.GetAt(10000), nullptr);
    RECT r;
    ASSERT_TRUE(view.GetItemRect(child, &r));
    // The item's x already contains the indentation of all its levels, so only the border is
    // added. Its y is relative to the parent, so the next check sums the parent's y as well.
    EXPECT_EQ(r.left, child->GetPos().x + view.GetLeftBoder());
    EXPECT_EQ(r.top, top->GetPos().y + child->GetPos().y + view.GetTopBoder());
    const zRect spin = child->GetCycloneRect();
    // The spinner is a square as high as the row, starting one pixel beyond the row's right edge.
    // It therefore lies outside the item's own rectangle.
    EXPECT_EQ(spin.left, r.right + 1);
    EXPECT_EQ(spin.Width(), child->GetRowHeight());
}

// ---------------------------------------------------------------- the view

TEST(TreeView, AnEmptyTreeLaysOutToTheBordersAndKeysDoNothing)
{
    xTree tree;
    LogView view(&tree);
    view.SetBoders(9, 9, 9, 9);
    view.CalcRelayout();
    EXPECT_EQ(view.GetSize().cx, zPixel(2) + 20) << "a relayout resets the borders";
    EXPECT_EQ(view.GetSize().cy, zPixel(2) + 20);
    // Event 7 is a key press. With no rows there is neither a selection to move nor an item to
    // toggle, so not even a refused notification may appear.
    for (UINT key : {VK_UP, VK_DOWN, VK_RETURN})
        view.OnKeyEvent(7, key);
    EXPECT_TRUE(view.log.empty());
    testsupport::DibSurface surface(40, 40);
    // The surface starts as opaque white, so a single drawn pixel of another colour would be
    // counted.
    surface.Fill(0xFFFFFFFF);
    view.OnDraw(surface.dc());
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF), 0);
}

TEST(TreeView, SelectionChangesAreAskedThenToldAndCanBeVetoed)
{
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* b = Add(view, nullptr, u"b");
    // SelectItem returns 1 only when the selection changed. It sends code 5 as the question, sets
    // the item, then sends code 6 as the news; selecting the same item again or a veto of 5
    // returns 0.
    EXPECT_EQ(view.SelectItem(a, 4), 1);
    EXPECT_EQ(view.log, (std::vector<std::string>{"5:a<(null)", "6:a<(null)"}));
    EXPECT_EQ(view.SelectItem(a, 4), 0) << "the same item";
    view.log.clear();
    view.veto = {5};
    EXPECT_EQ(view.SelectItem(b, 0), 0);
    EXPECT_EQ(view.GetSelectedItem(), a);
    // After the veto no code 6 follows. The entry still names a as the previous item, because the
    // selection has not moved.
    EXPECT_EQ(view.log, (std::vector<std::string>{"5:b<a"}));
}

TEST(TreeView, ExpandingAnUnloadedNodeResetsItFirstAndAVetoLeavesItCollapsed)
{
    Clock clock;
    xTree tree;
    LogView view(&tree);
    xTreeItem* branch = Add(view, nullptr, u"branch", 0, 0);
    // Stale children from before: an unloaded node drops them before it asks to be filled.
    Add(view, branch, u"stale");
    // The order matters here: the stale child is deleted before code 2 is sent, so a veto cannot
    // bring it back. The branch ends up empty, collapsed and still unloaded, and the next attempt
    // asks to be filled again.
    view.veto = {2};
    branch->Expand(1);
    EXPECT_EQ(view.log, (std::vector<std::string>{"del:stale>(null)", "2:branch<branch"}));
    EXPECT_FALSE(branch->IsExpanded());
    EXPECT_FALSE(branch->IsLoaded());
    EXPECT_EQ(branch->GetChildCount(), 0);

    view.veto.clear();
    view.log.clear();
    // The item's Expand goes through the throttle, so each further toggle in this test first lets
    // 300 ms pass.
    clock.Advance(300);
    branch->Expand(1);
    // Code 2 lets the host fill the node, code 3 reports the finished expansion. The two
    // insertions between them happen inside the code 2 call, so the view must cope with the tree
    // changing while it expands.
    EXPECT_EQ(view.log, (std::vector<std::string>{"2:branch<branch", "3:branch<branch"}));
    EXPECT_TRUE(branch->IsExpanded());
    EXPECT_EQ(view.loads, 1);
    clock.Advance(300);
    branch->Expand(0);
    clock.Advance(300);
    branch->Expand(1);
    // The count would grow if code 2 came for an unloaded node, so staying at 1 shows that
    // collapsing keeps the loaded mark and the children.
    EXPECT_EQ(view.loads, 1) << "a loaded branch is not filled again";
}

// Toggles of any items share one throttle on the program clock.
TEST(TreeView, TogglesCloserThan300MillisecondsAreRefused)
{
    Clock clock;
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    Add(view, a, u"a1");
    xTreeItem* b = Add(view, nullptr, u"b");
    Add(view, b, u"b1");
    a->Expand(1);
    EXPECT_TRUE(a->IsExpanded()) << "the first toggle after start is taken";
    // With the clock at 100000 for the toggle of a, the attempt on b comes at 100299. The throttle
    // is shared, so it is refused although b itself was never toggled.
    clock.Advance(299);
    b->Expand(1);
    EXPECT_FALSE(b->IsExpanded()) << "299 ms later: refused";
    // Now 100300, exactly 300 after the accepted toggle. The refused attempt at 100299 did not
    // start a new wait; if it had, only 1 ms would have passed and this one would fail too.
    clock.Advance(1);
    b->Expand(1);
    EXPECT_TRUE(b->IsExpanded()) << "300 ms after the last accepted one: taken";
}

TEST(TreeView, ExpandingOverTheSelectionClearsItSilently)
{
    Clock clock;
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* a1 = Add(view, a, u"a1");
    view.Expand(a);
    view.SelectItem(a1, 0);
    // Collapsing leaves the selection on a row that is no longer shown. It is the next expansion
    // through the item that drops it.
    view.Collapse(a);
    EXPECT_EQ(view.GetSelectedItem(), a1) << "collapsing leaves the hidden selection";
    view.log.clear();
    a->Expand(1);
    EXPECT_EQ(view.GetSelectedItem(), nullptr);
    // Neither code 5 nor code 6 appears: a host that follows the selection by these codes alone
    // does not hear of this change.
    EXPECT_EQ(view.log, (std::vector<std::string>{"2:a<a", "3:a<a"}));
}

TEST(TreeView, KeysWalkTheRowsAndReturnToggles)
{
    Clock clock;
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* a1 = Add(view, a, u"a1");
    xTreeItem* b = Add(view, nullptr, u"b");
    view.SelectItem(a, 0);
    view.OnKeyEvent(7, VK_RETURN);
    EXPECT_TRUE(a->IsExpanded());
    // The step goes into the branch because Return has just opened it; with a collapsed, the next
    // row would be b.
    view.OnKeyEvent(7, VK_DOWN);
    EXPECT_EQ(view.GetSelectedItem(), a1);
    view.OnKeyEvent(7, VK_DOWN);
    EXPECT_EQ(view.GetSelectedItem(), b);
    view.OnKeyEvent(7, VK_DOWN);
    EXPECT_EQ(view.GetSelectedItem(), b) << "Down on the last row stays";
    view.OnKeyEvent(7, VK_UP);
    EXPECT_EQ(view.GetSelectedItem(), a1);
    // The first Up goes from a1 to its parent a, the second finds no row above and changes
    // nothing.
    view.OnKeyEvent(7, VK_UP);
    view.OnKeyEvent(7, VK_UP);
    EXPECT_EQ(view.GetSelectedItem(), a) << "Up on the first root stays";
    view.OnKeyEvent(8, VK_DOWN);
    EXPECT_EQ(view.GetSelectedItem(), a) << "key up does nothing";
}

TEST(TreeView, AClickSelectsOrTogglesAndAHeldPressStartsADrag)
{
    Clock clock;
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    Add(view, a, u"a1");
    xTreeItem* b = Add(view, nullptr, u"b");
    // Hit testing uses the laid out rows, so the layout must be there before points are computed.
    view.CalcRelayout();
    // The box toggles without selecting; the press is complete at once (the release waits).
    const POINT box = OnBox(view, a);
    // Event 0 is the left button going down. On the box it toggles at once, sends no selection and
    // does not wait to see whether the press turns into a drag.
    view.OnMouseEvent(0, box, MK_LBUTTON);
    EXPECT_TRUE(a->IsExpanded());
    EXPECT_EQ(view.GetSelectedItem(), nullptr);
    // A press on b's label held 250 ms: selected (5, 6), then asked (1), then the drag (8).
    PlatformInjectMouse(WM_LBUTTONDOWN, POINT{-5000, -5000}, MK_LBUTTON);
    MSG msg;
    // The queue is emptied so that the injected message itself plays no part in the click. What
    // remains is the button being held, which the press below waits on.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
    view.log.clear();
    const DWORD before = GetTickCount();
    // The point is computed afresh because b moved down one row when a was opened.
    view.OnMouseEvent(0, OnLabel(view, b), MK_LBUTTON);
    // The test does not advance the clock here, so the 250 ms must pass within the press handler's
    // own wait.
    EXPECT_GE(GetTickCount() - before, 250u);
    EXPECT_EQ(view.log, (std::vector<std::string>{"5:b<(null)", "6:b<(null)", "1:b<(null)", "8:b<(null)"}));
    // A veto of code 1 ends the click there.
    view.log.clear();
    view.veto = {1};
    // b is already selected, so codes 5 and 6 are not sent again. The button is still held, yet
    // code 8 does not come: code 1 is asked before the wait for a drag matters.
    view.OnMouseEvent(0, OnLabel(view, b), MK_LBUTTON);
    EXPECT_EQ(view.log, (std::vector<std::string>{"1:b<(null)"}));
    // Released at once on the selected item: no drag, the click toggles (nothing to toggle on
    // a leaf).
    view.veto.clear();
    PlatformInjectMouse(WM_LBUTTONUP, POINT{-5000, -5000}, 0);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
    view.log.clear();
    // The button is up now, so the wait ends without a drag. The click then tries to toggle b, but
    // a loaded leaf has nothing to open and so no code 2 appears.
    view.OnMouseEvent(0, OnLabel(view, b), MK_LBUTTON);
    EXPECT_EQ(view.log, (std::vector<std::string>{"1:b<(null)"}));
    // A double click on the selected item's label toggles it.
    view.veto.clear();
    view.SelectItem(a, 0);
    // The collapse by double click is throttled like any toggle, so 300 ms pass first. Event 5
    // below is the double click.
    clock.Advance(300);
    view.OnMouseEvent(5, OnLabel(view, a), 0);
    EXPECT_FALSE(a->IsExpanded());
    // Outside every row nothing happens.
    view.log.clear();
    view.OnMouseEvent(0, POINT{5, 5000}, MK_LBUTTON);
    EXPECT_TRUE(view.log.empty());
}

TEST(TreeView, LeavingAllRowsSendsHoverOnceAndReleasesTheCapture)
{
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    view.CalcRelayout();
    // Event 6 is a mouse move. The first one over a row takes the capture, which is what lets the
    // view notice the pointer leaving.
    view.OnMouseEvent(6, OnLabel(view, a), 0);
    EXPECT_EQ(view.captures, 1);
    EXPECT_EQ(view.GetHilightItem(), a);
    view.OnMouseEvent(6, OnLabel(view, a), 0);
    view.log.clear();
    // The first move outside clears the hovered item and sends code 7 with no item and a as the
    // previous one. The second finds nothing hovered, so neither another notification nor another
    // release follows.
    view.OnMouseEvent(6, POINT{3, 3000}, 0);
    view.OnMouseEvent(6, POINT{3, 3001}, 0);
    EXPECT_EQ(view.log, (std::vector<std::string>{"7:(null)<a"}));
    EXPECT_EQ(view.releases, 1);
    EXPECT_EQ(view.GetHilightItem(), nullptr);
}

TEST(TreeView, DeletingTheSelectionMovesItToTheNextThePreviousOrTheParent)
{
    xTree tree;
    LogView view(&tree);
    xTreeItem* p = Add(view, nullptr, u"p");
    xTreeItem* x = Add(view, p, u"x");
    xTreeItem* y = Add(view, p, u"y");
    xTreeItem* z = Add(view, p, u"z");
    view.Expand(p);
    // The replacement is chosen in a fixed order: x has the next sibling y; z is last and falls
    // back to y; y, by then alone, falls back to the parent p.
    view.SelectItem(x, 0);
    EXPECT_EQ(view.DeleteItem(x), 1);
    EXPECT_EQ(view.GetSelectedItem(), y) << "the next sibling";
    view.SelectItem(z, 0);
    EXPECT_EQ(view.DeleteItem(z), 1);
    EXPECT_EQ(view.GetSelectedItem(), y) << "the previous sibling";
    // A veto of a deletion's reselection is ignored: the selection never stays on a deleted item.
    view.veto = {5};
    view.log.clear();
    // Code 5 is still sent and logged, but its answer does not count here, and code 6 follows as
    // usual. Were the veto obeyed, the selection would point to an item that is about to vanish.
    EXPECT_EQ(view.DeleteItem(y), 1);
    EXPECT_EQ(view.GetSelectedItem(), p) << "the parent";
    EXPECT_EQ(view.log, (std::vector<std::string>{"del:y>p", "5:p<y", "6:p<y"}));
}

TEST(TreeView, DeletingARootClearsThatViewsMarksAndMovesTheOtherViews)
{
    xTree tree;
    LogView first(&tree);
    LogView second(&tree);
    xTreeItem* a = Add(first, nullptr, u"a");
    Add(first, nullptr, u"b");
    first.CalcRelayout();
    second.CalcRelayout();
    // Both views hang on one tree, so the roots added through the first appear in the second as
    // well. Items belong to a view; the node behind them is shared.
    xTreeItem* a2 = second.GetRootAt(0);
    ASSERT_NE(a2, a) << "each view has its own items";
    EXPECT_EQ(a2->GetNode(), a->GetNode());
    first.SelectItem(a, 0);
    // Each mark that can point to an item is set on a: selection, drop target, spinner and hovered
    // row. Any one left uncleared would dangle once a is gone.
    first.SelectDropTarget(a);
    first.SetCycloneItem(a);
    first.OnMouseEvent(6, OnLabel(first, a), 0);
    second.SelectItem(a2, 0);
    first.log.clear();
    EXPECT_EQ(first.DeleteItem(a), 1);
    // Unlike the deletion of a child, deleting a root leaves this view without a selection, even
    // though b is reported as the next item in the "del:" entry.
    EXPECT_EQ(first.GetSelectedItem(), nullptr);
    EXPECT_EQ(first.GetDropHilightItem(), nullptr);
    EXPECT_EQ(first.GetHilightItem(), nullptr);
    EXPECT_EQ(first.GetCycloneItem(), nullptr);
    EXPECT_EQ(first.log, (std::vector<std::string>{"del:a>b"}))
        << "no selection notices in the deleting view";
    ASSERT_NE(second.GetSelectedItem(), nullptr);
    EXPECT_EQ(Name(second.GetSelectedItem()), u"b") << "the other view moves to the next root";
    EXPECT_EQ(tree.GetCount(), 1);
}

TEST(TreeView, TwoViewsKeepTheirOwnExpansionAndAnUpdateRefreshesBoth)
{
    Clock clock;
    xTree tree;
    LogView first(&tree);
    LogView second(&tree);
    xTreeItem* a = Add(first, nullptr, u"a");
    Add(first, a, u"a1");
    first.Expand(a);
    // The node is the link between the views: ItemOf turns it into the second view's own item,
    // whose expansion is separate.
    xTreeItem* other = second.ItemOf(a->GetNode());
    EXPECT_TRUE(a->IsExpanded());
    EXPECT_FALSE(other->IsExpanded());
    first.CalcRelayout();
    second.CalcRelayout();
    // The first view lays out two rows, a and a1, the second only the collapsed a.
    EXPECT_GT(first.GetSize().cy, second.GetSize().cy);
    a->SetText(u"renamed");
    EXPECT_TRUE(second.IsModified()) << "a label change marks every view";
    first.Update();
    EXPECT_FALSE(second.IsModified()) << "updating one view refreshes the stale other";
}

TEST(TreeView, TheSpinnerRunsOnTheNearestVisibleItemUntilCleared)
{
    Clock clock;
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* a1 = Add(view, a, u"a1");
    view.SetCycloneItem(a1);
    // An argument of 0 reads the counter, 1 moves it on first: 0, then 1.
    EXPECT_EQ(view.GetCyclone(0), 0);
    EXPECT_EQ(view.GetCyclone(1), 1);
    EXPECT_EQ(view.GetCycloneItem(), a) << "inside a collapsed branch it shows on the ancestor";
    view.Expand(a);
    // The shown item is worked out at each call from the current expansion, so opening a moves the
    // spinner to a1 without setting it again.
    EXPECT_EQ(view.GetCycloneItem(), a1);
    // Null only asks the spinner to stop. The next stepping call returns -1 and lets go of the
    // item, so code that wants it gone at once must step the counter as well.
    view.SetCycloneItem(nullptr);
    EXPECT_EQ(view.GetCycloneItem(), a1) << "kept until the next look at the counter";
    EXPECT_EQ(view.GetCyclone(1), -1);
    EXPECT_EQ(view.GetCycloneItem(), nullptr);
}

// ---------------------------------------------------------------- pictures

namespace
{
// Draws its images as squares of one colour; disabled ones grey.
class SquarePainter : public esIconPainter
{
public:
    // The image index is ignored, so only the enabled state shows. The picture tests count the two
    // results as 0xFFC80000 (200 is 0xC8) and 0xFFA0A0A0 (160 is 0xA0).
    void DrawIcon(HDC dc, RECT* rect, int, int enabled) override
    {
        HBRUSH brush = ::CreateSolidBrush(enabled ? RGB(200, 0, 0) : RGB(160, 160, 160));
        ::FillRect(dc, rect, brush);
        ::DeleteObject(brush);
    }
};

// A COLORREF keeps red in the low byte, the surface's pixels keep it above green and blue with a
// full alpha on top. RGB(200, 0, 0) is 0x000000C8 and becomes 0xFFC80000.
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// The pixel of least brightness within r: a label's ink, whatever the smoothing of its edges.
DWORD Darkest(const testsupport::DibSurface& surface, const RECT& r)
{
    DWORD best = 0xFFFFFFFF;
    // Starts above the largest possible sum, 3 * 255 = 765, so the first pixel looked at is taken.
    // If the rectangle lies wholly off the surface the result stays white.
    int bestSum = 1 << 20;
    for (int y = std::max(0, (int)r.top); y < std::min(surface.height(), (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(surface.width(), (int)r.right); ++x)
        {
            const DWORD p = surface.Pixel(x, y);
            const int sum = (int)((p >> 16) & 0xFF) + (int)((p >> 8) & 0xFF) + (int)(p & 0xFF);
            if (sum < bestSum) bestSum = sum, best = p;
        }
    return best;
}

void Save(const testsupport::DibSurface& surface, const std::string& name)
{
    // The pictures are kept for looking at and are not compared with anything. create_directories
    // accepts an existing directory but throws when it cannot make one.
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output/controls";
    std::filesystem::create_directories(dir);
    surface.SavePng(dir + "/" + name + ".png");
}
} // namespace

TEST(TreePictures, LinesBoxesSelectionAndTheCutLabelInEachStyle)
{
    Clock clock;
    xVisualManager* vm = xVisualManager::GetInstance();
    // The style is a static shared by the whole program, so it is saved here and put back after
    // the loop; otherwise later tests would run in style 2.
    const int style = xVisualManager::m_nVisualStyle;
    for (int s = 0; s < 3; ++s)
    {
        xVisualManager::m_nVisualStyle = s;
        // Toggling an icon option there and back refreshes the scheme for the style.
        vm->SetIconOption(0);
        vm->SetIconOption(0);
        xTree tree;
        LogView view(&tree);
        view.SetIconPainter(new SquarePainter());
        xTreeItem* caption = Add(view, nullptr, u"Caption", 1);
        caption->SetCaptionItem(1);
        xTreeItem* top = Add(view, nullptr, u"Branch", 2);
        xTreeItem* leaf = Add(view, top, u"Leaf", 3);
        xTreeItem* cut = Add(view, top, u"Cut", 3);
        // Unloaded and without children, which gives a closed box with a plus that needs no
        // further rows.
        Add(view, nullptr, u"Closed", 2, 0);
        view.Expand(top);
        view.SelectItem(leaf, 0);
        view.SetCuttingItem(cut);
        view.CalcRelayout();
        testsupport::DibSurface surface(160, 120);
        const COLORREF back = RGB(255, 255, 255);
        surface.Fill(Argb(back));
        view.OnDraw(surface.dc());
        Save(surface, "tree-style" + std::to_string(s));
        RECT row;
        // The selection box of the leaf's label.
        ASSERT_TRUE(view.GetItemRect(leaf, &row));
        EXPECT_GT(surface.Count(Argb(vm->GetColor(45)), row.left, row.top, row.right, row.bottom), 20) << s;
        // Drawn as the visual manager's unframed item box: no border colour around it.
        if (vm->GetColor(47) != vm->GetColor(45) && vm->GetColor(47) != vm->GetColor(43))
        {
            EXPECT_EQ(surface.Count(Argb(vm->GetColor(47)), row.left, row.top, row.right, row.bottom), 0) << s;
        }
        // The cut node's icon in the disabled look, and its label in colour 7 (nowhere else
        // in colour 7 than that row).
        ASSERT_TRUE(view.GetItemRect(cut, &row));
        EXPECT_GT(surface.Count(0xFFA0A0A0, row.left, row.top, row.right, row.bottom), 50) << s;
        EXPECT_EQ(surface.Count(0xFFC80000, row.left, row.top, row.right, row.bottom), 0) << s;
        RECT leafRow;
        ASSERT_TRUE(view.GetItemRect(leaf, &leafRow));
        // The first 38 pixels are skipped: 2 of margin, 18 of expand column, 16 of icon and 2 of
        // gap. Without that the darkest pixel could come from the link line or the icon instead of
        // the label.
        const DWORD cutInk = Darkest(surface, RECT{row.left + zPixel(38), row.top, row.right, row.bottom});
        EXPECT_TRUE(testsupport::NearColor(cutInk, Argb(vm->GetColor(7)), 60))
            << std::hex << cutInk << " s=" << s;
        const DWORD otherInk =
            Darkest(surface, RECT{leafRow.left + zPixel(38), leafRow.top, leafRow.right, leafRow.bottom});
        EXPECT_FALSE(testsupport::NearColor(cutInk, otherInk, 20)) << "another colour than an uncut label's";
        // The closed node's box: its four sides and the plus, in colour 11, centred in the
        // expand column.
        RECT closed;
        // Root 2 is "Closed", after the caption and "Branch"; the two children of "Branch" do not
        // count as roots.
        ASSERT_TRUE(view.GetItemRect(view.GetRootAt(2), &closed));
        const int cx = closed.left + zPixel(18) / 2;
        int cy = (closed.top + closed.bottom) / 2;
        // The centre is expected on an odd line: a row from 80 to 100 has its middle at 90, which
        // becomes 91. The box's top is then at 87 and the plus's upper arm at 89.
        if (cy % 2 == 0) ++cy;
        const DWORD ink = Argb(vm->GetColor(11));
        EXPECT_EQ(surface.Pixel(cx, cy - 4), ink) << "the box's top side, s=" << s;
        EXPECT_EQ(surface.Pixel(cx, cy - 2), ink) << "the plus bar";
        EXPECT_EQ(surface.Pixel(cx - 2, cy), ink) << "the minus bar";
        // The leaf's dotted link line: every other pixel of the vertical run.
        ASSERT_TRUE(view.GetItemRect(leaf, &row));
        // The middle of the leaf's own expand column. The leaf has a sibling below it, so the link
        // line runs on through its row.
        const int lx = row.left + zPixel(18) / 2;
        int inked = 0, gaps = 0;
        for (int y = row.top; y < row.bottom; ++y)
            (surface.Pixel(lx, y) == ink ? inked : gaps)++;
        EXPECT_GT(inked, 2) << s;
        EXPECT_GT(gaps, 2) << "dotted, not solid";
        // The caption row: no link line and no box in its expand column.
        ASSERT_TRUE(view.GetItemRect(caption, &row));
        EXPECT_EQ(surface.Count(ink, row.left + zPixel(18) + zPixel(2), row.top,
                                row.left + zPixel(18) + zPixel(2) + 1, row.bottom),
                  0);
        // Only the first 18 pixels are counted. Behind an expand column the icon would start at 20
        // and nothing would be found here.
        EXPECT_GT(surface.Count(0xFFC80000, row.left, row.top, row.left + zPixel(2) + zPixel(16), row.bottom),
                  50)
            << "its icon starts at posX + 2";
    }
    xVisualManager::m_nVisualStyle = style;
    vm->SetIconOption(0);
    vm->SetIconOption(0);
}

TEST(TreePictures, TheSpinnerPaintsARingRightOfTheRow)
{
    Clock clock;
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"Loading");
    view.CalcRelayout();
    view.SetCycloneItem(a);
    testsupport::DibSurface surface(200, 40);
    surface.Fill(0xFFFFFFFF);
    // The square lies right of the row, so it is drawn by its own call and checked against its own
    // rectangle rather than the row's.
    const zRect r = a->GetCycloneRect();
    view.DrawCyclone(surface.dc(), a);
    Save(surface, "tree-spinner");
    const int inside = surface.CountNot(0xFFFFFFFF);
    EXPECT_GT(inside, 10);
    int outside = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.Pixel(x, y) != 0xFFFFFFFF &&
                !(x >= r.left && x < r.right && y >= r.top && y < r.bottom))
                ++outside;
    EXPECT_EQ(outside, 0) << "only inside the spinner square";
    view.SetCycloneItem(nullptr);
    // Needed for the stop to take effect: setting null alone would keep the item until the counter
    // is next stepped.
    view.GetCyclone(1);
    surface.Fill(0xFFFFFFFF);
    view.DrawCyclone(surface.dc(), a);
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF), 0) << "a stopped spinner paints nothing";
}

// A relayout walks a collapsed branch again only when something in it changed: a label changed
// deep inside still widens the content, a moved branch takes its new indentation, and a branch
// opened later shows its rows where a full layout puts them.
TEST(TreeView, ARelayoutKeepsCleanCollapsedBranchesAndRedoesChangedOnes)
{
    xTree tree;
    LogView view(&tree);
    xTreeItem* a = Add(view, nullptr, u"a");
    xTreeItem* b = Add(view, a, u"b");
    xTreeItem* c = Add(view, b, u"c");
    xTreeItem* other = Add(view, nullptr, u"other");
    view.CalcRelayout();
    const int narrow = view.GetSize().cx;
    // c lies two collapsed levels down. Its change must mark the branches above it as well, or the
    // relayout would skip them and keep the old width.
    c->SetText(u"a much longer label deep inside a collapsed branch");
    view.CalcRelayout();
    EXPECT_GT(view.GetSize().cx, narrow) << "the collapsed label's new width counts";
    const int wide = view.GetSize().cx;
    view.Expand(a);
    view.Expand(b);
    RECT row;
    ASSERT_TRUE(view.GetItemRect(c, &row));
    EXPECT_EQ(row.right, wide - 20) << "its row ends where the content's width says";
    EXPECT_EQ(row.left, view.GetLeftBoder() + 2 * xTreeView::Indent());
    // Moved under `other` (collapsed) and opened: one level less deep.
    view.Collapse(b);
    EXPECT_EQ(b->MoveTo(other), 1);
    view.CalcRelayout();
    view.Expand(other);
    view.Expand(b);
    ASSERT_TRUE(view.GetItemRect(c, &row));
    // b was the child of one root and is now the child of another, so c still stands two indents
    // in.
    EXPECT_EQ(row.left, view.GetLeftBoder() + 2 * xTreeView::Indent());
    RECT otherRow, bRow;
    ASSERT_TRUE(view.GetItemRect(other, &otherRow));
    ASSERT_TRUE(view.GetItemRect(b, &bRow));
    EXPECT_EQ(bRow.top, otherRow.bottom);
    EXPECT_EQ(row.top, bRow.bottom);
    // A fresh view of the same tree lays the same rows out from nothing.
    LogView fresh(&tree);
    fresh.ItemOf(other->GetNode());
    fresh.Expand(fresh.ItemOf(other->GetNode()));
    fresh.Expand(fresh.ItemOf(b->GetNode()));
    // a has no children left after the move, so opening it adds no row; it only repeats the state
    // of the first view, where a is open too.
    fresh.Expand(fresh.ItemOf(a->GetNode()));
    RECT again;
    ASSERT_TRUE(fresh.GetItemRect(fresh.ItemOf(c->GetNode()), &again));
    EXPECT_EQ(again.top, row.top);
    EXPECT_EQ(again.left, row.left);
    EXPECT_EQ(again.right, row.right);
}

// A caption is drawn bold: its whole label shows, not one cut to the regular font's extent.
TEST(TreePictures, ACaptionsBoldLabelIsDrawnWhole)
{
    // The interface fonts as a program has them, given back after the test.
    const bool hadFonts = globalData.uiFont.GetSafeHandle() != nullptr;
    // The fonts are made only when they are missing, and the same flag decides at the end whether
    // they are cleaned up, so fonts that were already there survive the test.
    if (!hadFonts) globalData.UpdateFonts();
    ASSERT_NE(globalData.uiBoldFont.GetSafeHandle(), nullptr);
    xTree tree;
    LogView view(&tree);
    view.SetIconPainter(new SquarePainter());
    const std::u16string text = u"Question Centre of the Whole School Year";
    xTreeItem* caption = Add(view, nullptr, text.c_str(), 1);
    caption->SetCaptionItem(1);
    view.CalcRelayout();
    testsupport::DibSurface surface(600, 40);
    surface.Fill(0xFFFFFFFF);
    view.OnDraw(surface.dc());
    Save(surface, "tree-caption");
    SIZE bold{0, 0};
    // The expected extent is measured with the bold font itself. The previous font is selected
    // back afterwards, so the bold one is not left in use by the surface.
    HGDIOBJ old = ::SelectObject(surface.dc(), globalData.uiBoldFont.GetSafeHandle());
    ASSERT_TRUE(::GetTextExtentPoint32W(surface.dc(), text.c_str(), (int)text.size(), &bold));
    ::SelectObject(surface.dc(), old);
    RECT row;
    ASSERT_TRUE(view.GetItemRect(caption, &row));
    // The label's ink: dark pixels right of the icon.
    int first = -1, last = -1;
    // Starts just past the icon, 2 + 16 + 1 pixels in. The icon's red has a sum of only 200 and
    // would otherwise pass the darkness test below and be taken for ink.
    for (int x = row.left + zPixel(2) + zPixel(16) + 1; x < surface.width(); ++x)
        for (int y = std::max(0, (int)row.top); y < std::min(surface.height(), (int)row.bottom); ++y)
        {
            const DWORD p = surface.Pixel(x, y);
            // The limit is 384, the sum of a middle grey, so white at 765 and faint smoothed edges
            // do not count.
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128)
            {
                if (first < 0) first = x;
                last = x;
                // One dark pixel is enough for a column. This leaves only the inner loop, so the
                // scan goes on to the right and last ends on the rightmost inked column.
                break;
            }
        }
    ASSERT_GE(first, 0) << "the label is drawn";
    // A few pixels are allowed because the extent also includes the blank space beside the first
    // and last letters, which leaves no ink.
    EXPECT_GE(last - first, bold.cx - 6) << "ink from " << first << " to " << last << ", bold extent " << bold.cx;
    if (!hadFonts)
    {
        globalData.CleanUp();
        globalData.UpdateSysColors();
    }
}
