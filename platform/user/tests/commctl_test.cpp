// The common controls as a user drives them: tabs that the parent may refuse to leave, tree
// check boxes and label editing, list-view check boxes, progress, tooltips on the program clock,
// and image lists. The parent is a spy window; WM_NOTIFY is answered and recorded by the test.
#include "platform/testing/uidriver.h"
#include <gdi_dib.h>
#include "platform/user/include/commctrl_lists.h"
#include "spy.h"
#include "testsupport/testsupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <windows.h>

namespace
{

// One notification as the parent saw it, with what the tests look at.
struct Heard
{
    // The code is the one required value. The other members keep defaults that mean "not carried":
    // item stays -1 for notifications without an item, and hasText stays false.
    explicit Heard(UINT c) : code(c) {}
    UINT code;
    int item = -1;
    UINT oldState = 0, newState = 0;
    std::u16string text;
    bool hasText = false;
};

// Fixture for all the tests here. Controls are children of one spy window, whose WM_NOTIFY handler
// records each notification in heard and replies with the value found in answers. A test therefore
// sets answers before an action to steer the control, and reads heard afterwards through Codes and
// Last.
class CommonControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Answers().clear();
        parent = spy::Shown(100, 100, 400, 300);
        // The handler captures this fixture, while the table it is stored in lies outside it.
        // TearDown clears the table so that no handler is left pointing at a finished test.
        spy::Answers()[WM_NOTIFY] = [this](HWND, UINT, WPARAM, LPARAM lParam) -> LRESULT
        {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            Heard h{hdr->code};
            if (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_ITEMCHANGING)
            {
                auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
                h.item = nm->iItem;
                h.oldState = nm->uOldState;
                h.newState = nm->uNewState;
            }
            // A null pszText means that the edit was cancelled, which differs from an edit that
            // ended with empty text. hasText keeps the two apart, and the text is copied because
            // the pointer belongs to the notification.
            if (hdr->code == TVN_ENDLABELEDITW)
            {
                auto* nm = reinterpret_cast<NMTVDISPINFOW*>(lParam);
                h.hasText = nm->item.pszText != nullptr;
                if (h.hasText) h.text = nm->item.pszText;
            }
            // Recorded before the reply is looked up, so refused changes appear in heard too.
            heard.push_back(h);
            auto it = answers.find(hdr->code);
            // Codes without an entry get 0, which for the "changing" notifications used here lets
            // the change go ahead.
            return it == answers.end() ? 0 : it->second;
        };
    }
    void TearDown() override { spy::Answers().clear(); }
    HWND Make(LPCWSTR cls, DWORD style, int id, int cx = 300, int cy = 200)
    {
        // For a child window the menu argument carries the control id, the same number that
        // session.Tab(200) later uses to find the tabs.
        HWND c = CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy, parent,
                                 (HMENU)(INT_PTR)id, nullptr, nullptr);
        session.PumpUntilIdle();
        // Notifications from creating the control are dropped, so a test counts only what it
        // causes itself. Those caused by filling the control afterwards are still recorded.
        heard.clear();
        return c;
    }
    // The last notification with that code (a default one when none came).
    Heard Last(UINT code)
    {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->code == code) return *it;
        // The default also has hasText false, so a check for missing text proves something only
        // after Codes has shown that the notification came.
        return Heard{0};
    }
    // Keeps arrival order and repeats, so the result can be compared both for sequence and for
    // number.
    std::vector<UINT> Codes(std::initializer_list<UINT> only)
    {
        std::vector<UINT> out;
        for (const Heard& h : heard)
            if (std::find(only.begin(), only.end(), h.code) != only.end()) out.push_back(h.code);
        return out;
    }
    ui::Session session;
    HWND parent = nullptr;
    std::vector<Heard> heard;
    std::map<UINT, LRESULT> answers;
};

// Appends the node after its last sibling, so the order of the calls is the order of the rows.
HTREEITEM AddNode(HWND tree, HTREEITEM under, LPCWSTR text)
{
    TVINSERTSTRUCTW ins{};
    ins.hParent = under;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<LPWSTR>(text);
    return (HTREEITEM)SendMessageW(tree, TVM_INSERTITEMW, 0, (LPARAM)&ins);
}

std::u16string NodeText(HWND tree, HTREEITEM item)
{
    // Zeroed so that a request the tree refuses yields an empty string. TreeNavigationAndDeletion
    // relies on this when it asks for a deleted item.
    WCHAR buf[64] = {};
    TVITEMW it{};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = buf;
    it.cchTextMax = 64;
    SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&it);
    return buf;
}

// The item's row (or its label) as TVM_GETITEMRECT gives it: the handle goes in the rectangle.
RECT ItemRect(HWND tree, HTREEITEM item, BOOL labelOnly)
{
    RECT r{};
    // The handle fills only the first bytes of the rectangle. The tree reads it from there and
    // then overwrites the whole structure with the answer.
    std::memcpy(&r, &item, sizeof item);
    if (!SendMessageW(tree, TVM_GETITEMRECT, labelOnly, (LPARAM)&r)) return RECT{};
    return r;
}

UINT CheckOf(HWND tree, HTREEITEM item)
{
    TVITEMW it{};
    it.mask = TVIF_STATE;
    it.hItem = item;
    it.stateMask = TVIS_STATEIMAGEMASK;
    SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&it);
    // The state image index sits in bits 12 to 15, so 0x1000 gives 1 (unchecked) and 0x2000 gives
    // 2 (checked). Zero would mean no check box at all.
    return it.state >> 12;
}

} // namespace

TEST_F(CommonControls, ATabTheParentRefusesToLeaveStays)
{
    HWND tabs = Make(WC_TABCONTROLW, 0, 200);
    for (LPCWSTR t : {u"General", u"View", u"Print"})
    {
        TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(t), 0, -1, 0};
        // An index past the end appends, so 99 keeps the tabs in the order General, View, Print.
        SendMessageW(tabs, TCM_INSERTITEMW, 99, (LPARAM)&item);
    }
    EXPECT_EQ(3, SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    EXPECT_EQ(0, SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
    // The return value is the previous selection, 0, not the new one. A selection made by message
    // also notifies nobody, which the next check confirms.
    EXPECT_EQ(0, SendMessageW(tabs, TCM_SETCURSEL, 2, 0));
    EXPECT_TRUE(Codes({TCN_SELCHANGING, TCN_SELCHANGE}).empty());
    // TRUE is the refusal here: it tells the control to keep the current tab.
    answers[TCN_SELCHANGING] = TRUE;
    session.Tab(200).Select(1);
    EXPECT_EQ(2, SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
    // A refused change ends after the question, so TCN_SELCHANGE must not follow.
    EXPECT_EQ(std::vector<UINT>{TCN_SELCHANGING}, Codes({TCN_SELCHANGING, TCN_SELCHANGE}));
    // Both are reset: the answer so that the same selection now succeeds, and the record so that
    // the refused attempt is not counted again.
    answers.clear();
    heard.clear();
    session.Tab(200).Select(1);
    EXPECT_EQ(1, SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
    EXPECT_EQ((std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}), Codes({TCN_SELCHANGING, TCN_SELCHANGE}));
    WCHAR buf[16] = {};
    TCITEMW item{TCIF_TEXT, 0, 0, buf, 16, 0, 0};
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMW, 1, (LPARAM)&item));
    EXPECT_EQ(std::u16string(u"View"), buf);
    RECT display{0, 0, 300, 200};
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, (LPARAM)&display);
    // With FALSE the message turns a window rectangle into the display area, so the top edge moves
    // down past the row of tabs.
    EXPECT_GT(display.top, 20);
}

TEST_F(CommonControls, SpaceAndClicksToggleTreeCheckBoxes)
{
    HWND tree = Make(WC_TREEVIEWW, TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_LINESATROOT, 210);
    HTREEITEM root = AddNode(tree, TVI_ROOT, u"Chapter");
    HTREEITEM leaf = AddNode(tree, root, u"Section");
    EXPECT_EQ(2, SendMessageW(tree, TVM_GETCOUNT, 0, 0));
    EXPECT_EQ(1u, CheckOf(tree, root));
    // The tree needs the focus for the keys, and a caret item for Space to act on.
    SetFocus(tree);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)root);
    session.Key(VK_SPACE);
    EXPECT_EQ(2u, CheckOf(tree, root));
    session.Key(VK_SPACE);
    EXPECT_EQ(1u, CheckOf(tree, root));
    session.Key(VK_RIGHT); // opens the branch
    session.Key(VK_DOWN);
    EXPECT_EQ(leaf, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // A click on the box checks without asking the keyboard.
    RECT r{};
    // The item goes in where the rectangle's bytes begin.
    memcpy(&r, &leaf, sizeof leaf);
    // TRUE asks for the label only. Its left edge is the reference for the click below: the state
    // image stands just before the label, so 8 pixels to the left falls on the box.
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&r));
    session.Click(tree, POINT{r.left - 8, (r.top + r.bottom) / 2});
    EXPECT_EQ(2u, CheckOf(tree, leaf));
    // Two presses of Space and one click make three changes, each announced once.
    EXPECT_EQ(3u, Codes({NM_TVSTATEIMAGECHANGING}).size());
    EXPECT_FALSE(Codes({TVN_SELCHANGEDW}).empty());
}

TEST_F(CommonControls, TreeLabelEditsEndWithTheTextOnEnterAndWithNoneOnEscape)
{
    HWND tree = Make(WC_TREEVIEWW, TVS_EDITLABELS, 211);
    HTREEITEM item = AddNode(tree, TVI_ROOT, u"Old");
    SetFocus(tree);
    // For this notification TRUE accepts the new label, unlike the "changing" codes, where TRUE
    // refuses.
    answers[TVN_ENDLABELEDITW] = TRUE;
    HWND edit = (HWND)SendMessageW(tree, TVM_EDITLABELW, 0, (LPARAM)item);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(edit, (HWND)SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    // The typed text replaces the old label, so the result is "New" and not a mixture with "Old".
    session.Type(u"New");
    session.Key(VK_RETURN);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(u"New", NodeText(tree, item));
    ASSERT_EQ(1u, Codes({TVN_ENDLABELEDITW}).size());
    EXPECT_TRUE(Last(TVN_ENDLABELEDITW).hasText);
    EXPECT_EQ(u"New", Last(TVN_ENDLABELEDITW).text);

    heard.clear();
    session.Key(VK_F2);
    ASSERT_NE(nullptr, (HWND)SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    session.Type(u"Dropped");
    session.Key(VK_ESCAPE);
    EXPECT_EQ(u"New", NodeText(tree, item));
    // Both codes are checked for, in order, before Last is used below: an edit that never began
    // would also give hasText false.
    ASSERT_EQ((std::vector<UINT>{TVN_BEGINLABELEDITW, TVN_ENDLABELEDITW}),
              Codes({TVN_BEGINLABELEDITW, TVN_ENDLABELEDITW}));
    EXPECT_FALSE(Last(TVN_ENDLABELEDITW).hasText);

    // A parent that refuses the label keeps the old one.
    answers[TVN_ENDLABELEDITW] = FALSE;
    // The edit ends with Enter as in the first case, so the parent's answer alone decides that
    // "Refused" is dropped.
    SendMessageW(tree, TVM_EDITLABELW, 0, (LPARAM)item);
    session.Type(u"Refused");
    session.Key(VK_RETURN);
    EXPECT_EQ(u"New", NodeText(tree, item));
}

TEST_F(CommonControls, TreeNavigationAndDeletion)
{
    HWND tree = Make(WC_TREEVIEWW, TVS_HASBUTTONS, 212);
    // The tree is A with the child A1, followed by B at the root. A1 is added before B, yet B is
    // still the next sibling of A.
    HTREEITEM a = AddNode(tree, TVI_ROOT, u"A");
    HTREEITEM a1 = AddNode(tree, a, u"A1");
    HTREEITEM b = AddNode(tree, TVI_ROOT, u"B");
    EXPECT_EQ(a, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    EXPECT_EQ(b, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)a));
    EXPECT_EQ(a1, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)a));
    EXPECT_EQ(a, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)a1));
    // A1 is hidden in the closed branch.
    EXPECT_EQ(b, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)a));
    // TRUE refuses the expansion, so the next visible item after A remains B.
    answers[TVN_ITEMEXPANDINGW] = TRUE;
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)a);
    EXPECT_EQ(b, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)a));
    // Without the refusal the same message opens the branch, and A1 comes between A and B.
    answers.clear();
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)a);
    EXPECT_EQ(a1, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)a));
    heard.clear();
    EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, (LPARAM)a));
    // Deleting A takes A1 with it, and each of the two is announced. The count then falls from 3
    // to 1.
    EXPECT_EQ(2u, Codes({TVN_DELETEITEMW}).size());
    EXPECT_EQ(1, SendMessageW(tree, TVM_GETCOUNT, 0, 0));
    // Handles of deleted items are refused, not followed.
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, (LPARAM)a1));
    EXPECT_EQ(u"", NodeText(tree, a1));
}

// A press on a label moved beyond the drag square with the button held begins one drag; a
// drop target is one item at a time, marked in its state.
TEST_F(CommonControls, TreePressesMovedFarBeginADragAndDropTargetsAreMarked)
{
    HWND tree = Make(WC_TREEVIEWW, TVS_HASBUTTONS, 213);
    HTREEITEM a = AddNode(tree, TVI_ROOT, u"Alpha");
    HTREEITEM b = AddNode(tree, TVI_ROOT, u"Beta");
    RECT r{};
    memcpy(&r, &a, sizeof a);
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&r));
    // The middle of the label, so that the press counts as one on the item and not on the empty
    // part of the row.
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    heard.clear();
    // The mouse messages are sent directly, so the held button is whatever wParam says. That lets
    // the later case move the pointer with no button reported.
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(tree, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 2, at.y + 1));
    EXPECT_TRUE(Codes({TVN_BEGINDRAGW}).empty()) << "inside the drag square";
    SendMessageW(tree, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 12, at.y + 1));
    // A further move while the same button is held must not start a second drag, so the count
    // stays at one.
    SendMessageW(tree, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 20, at.y + 1));
    EXPECT_EQ(1u, Codes({TVN_BEGINDRAGW}).size());
    SendMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 20, at.y + 1));
    // Without the button, moving never drags.
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(tree, WM_MOUSEMOVE, 0, MAKELPARAM(at.x + 30, at.y));
    EXPECT_EQ(1u, Codes({TVN_BEGINDRAGW}).size());

    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, (LPARAM)a);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, (LPARAM)b);
    // Reads the mark from the item's own state, so the test sees that moving the mark to b removed
    // it from a, and not merely which item the tree names.
    auto state = [&](HTREEITEM item) {
        TVITEMW tv{};
        tv.mask = TVIF_STATE;
        tv.hItem = item;
        tv.stateMask = TVIS_DROPHILITED;
        SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&tv);
        return tv.state & TVIS_DROPHILITED;
    };
    EXPECT_EQ(0u, state(a));
    EXPECT_EQ((UINT)TVIS_DROPHILITED, state(b));
    EXPECT_EQ(b, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0));
    // A null item clears the target without choosing another.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    EXPECT_EQ(nullptr, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0));
}

TEST_F(CommonControls, TreeRowsTakeTheSetHeightAndShowTheirImageBeforeTheLabel)
{
    HWND tree = Make(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_SHOWSELALWAYS, 213);
    HTREEITEM a = AddNode(tree, TVI_ROOT, u"A");
    HTREEITEM b = AddNode(tree, TVI_ROOT, u"B");
    const int initial = (int)SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0);
    // Setting the height returns the one it replaces.
    EXPECT_EQ(initial, SendMessageW(tree, TVM_SETITEMHEIGHT, 18, 0));
    EXPECT_EQ(18, SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0));
    // B is the second row, so with a height of 18 it spans 1 * 18 = 18 to 36. The point at y = 34
    // used below lies inside that span.
    const RECT row = ItemRect(tree, b, FALSE);
    EXPECT_EQ(18, row.top);
    EXPECT_EQ(36, row.bottom);
    // A click in the second row's lower part reaches B, not A.
    TVHITTESTINFO hit{};
    hit.pt = POINT{row.left + 40, 34};
    EXPECT_EQ(b, (HTREEITEM)SendMessageW(tree, TVM_HITTEST, 0, (LPARAM)&hit));

    // Two 16 x 16 images: blue, then green; the selected item shows its selected image.
    void* bits = nullptr;
    HBITMAP strip = GdiCreateDib32(32, 16, &bits);
    ASSERT_NE(nullptr, strip);
    auto* px = static_cast<DWORD*>(bits);
    // The strip is 32 pixels wide, so a pixel is at y * 32 + x: columns 0 to 15 form the first
    // image and 16 to 31 the second.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) px[y * 32 + x] = x < 16 ? 0xFF0000FFu : 0xFF00FF00u;
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
    // The result is the index of the first image added, 0, although the strip holds two. The mask
    // colour, red, occurs nowhere in it, so both images stay fully opaque.
    ASSERT_EQ(0, ImageList_AddMasked(list, strip, RGB(255, 0, 0)));
    // The image list keeps its own copy of the pixels, so the strip can go at once.
    DeleteObject(strip);
    for (HTREEITEM item : {a, b})
    {
        TVITEMW it{};
        it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        it.hItem = item;
        it.iImage = 0;
        it.iSelectedImage = 1;
        SendMessageW(tree, TVM_SETITEMW, 0, (LPARAM)&it);
    }
    // Taken before the image list is set, so that the shift of the label can be measured and not
    // assumed.
    const RECT labelBefore = ItemRect(tree, a, TRUE);
    EXPECT_EQ(nullptr, (HIMAGELIST)SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)list));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)b);
    const RECT label = ItemRect(tree, a, TRUE);
    EXPECT_EQ(labelBefore.left + 16 + 3, label.left); // the image's place and a gap
    // The image spans label.left - 19 to label.left - 3, so 10 pixels before the label falls
    // inside it.
    hit.pt = POINT{label.left - 10, 9};
    EXPECT_EQ(a, (HTREEITEM)SendMessageW(tree, TVM_HITTEST, 0, (LPARAM)&hit));
    EXPECT_EQ((UINT)TVHT_ONITEMICON, hit.flags);

    session.PumpUntilIdle();
    ui::Image shot = session.Snapshot(tree);
    ASSERT_TRUE(shot.valid());
    // Undoes the label's shift: back over the gap of 3 and the image's 16 pixels.
    const int iconLeft = label.left - 3 - 16;
    // Rows of 18 hold 16-pixel images one pixel down; A shows image 0, the selected B image 1.
    EXPECT_EQ(0xFF0000FFu, shot.Pixel(iconLeft + 8, 9));
    EXPECT_EQ(0xFF00FF00u, shot.Pixel(iconLeft + 8, 18 + 9));
    // All 256 pixels must have the exact colour, so an image that is clipped, tinted by the
    // selection or covered by its neighbour fails.
    EXPECT_EQ(16 * 16, shot.Count(0xFF0000FFu, iconLeft, 0, iconLeft + 16, 18));
    EXPECT_EQ(16 * 16, shot.Count(0xFF00FF00u, iconLeft, 18, iconLeft + 16, 36));
    // The list is detached before it is destroyed, so the tree is not left holding a dead handle.
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    ImageList_Destroy(list);
}

TEST_F(CommonControls, ListViewCheckBoxesReportStateImageOneToTwo)
{
    HWND list = Make(WC_LISTVIEWW, LVS_REPORT, 220);
    // The first value is the mask and the second the new bits, so the other extended styles stay
    // as they are.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH, 0, 120, const_cast<LPWSTR>(u"Name"), 0, 0};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, (LPARAM)&col);
    col.pszText = const_cast<LPWSTR>(u"Score");
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, (LPARAM)&col);
    for (int i = 0; i < 3; ++i)
    {
        LVITEMW item{LVIF_TEXT, i, 0, 0, 0, const_cast<LPWSTR>(i == 0 ? u"Ann" : i == 1 ? u"Bo" : u"Cy"), 0, 0, 0};
        EXPECT_EQ(i, SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item));
        // The same structure is reused for the second column. Column 0 is the item itself, so
        // subitem 1 is "Score".
        item.iSubItem = 1;
        item.pszText = const_cast<LPWSTR>(u"90");
        SendMessageW(list, LVM_SETITEMTEXTW, i, (LPARAM)&item);
    }
    heard.clear();
    RECT r{};
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 1, (LPARAM)&r));
    // x = 6 is near the left edge of the row, where the box stands. The later click at x = 60
    // falls on the label and selects instead.
    session.Click(list, POINT{6, (r.top + r.bottom) / 2});
    std::vector<Heard> changed;
    for (const Heard& h : heard)
        if (h.code == LVN_ITEMCHANGED) changed.push_back(h);
    // The click on the box gives exactly one change, from state image 1 to 2, and no separate one
    // for selecting the row.
    ASSERT_EQ(1u, changed.size());
    EXPECT_EQ(1, changed[0].item);
    EXPECT_EQ(1u, (changed[0].oldState & LVIS_STATEIMAGEMASK) >> 12);
    EXPECT_EQ(2u, (changed[0].newState & LVIS_STATEIMAGEMASK) >> 12);
    // The parent may refuse a change.
    answers[LVN_ITEMCHANGING] = TRUE;
    // The box was already checked. Had the refusal been ignored, this click would have cleared it
    // and the state image would be 1, not 2.
    session.Click(list, POINT{6, (r.top + r.bottom) / 2});
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(2), (UINT)SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK));
    answers.clear();
    // A click on the label selects; Space on the focused item toggles its box.
    session.Click(list, POINT{60, (r.top + r.bottom) / 2});
    EXPECT_EQ(1, SendMessageW(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED));
    session.Key(VK_SPACE);
    // Space clears the box that the first click checked, which also shows that the refused click
    // left no trace.
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(1), (UINT)SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK));
    WCHAR buf[8] = {};
    LVITEMW get{0, 0, 1, 0, 0, buf, 8, 0, 0};
    // The return value is the number of characters copied, 2 for "90", without the terminator.
    EXPECT_EQ(2, SendMessageW(list, LVM_GETITEMTEXTW, 2, (LPARAM)&get));
    EXPECT_EQ(std::u16string(u"90"), buf);
}

// With a small image list each row's image leads its first column, and LVM_SETITEM moves a
// row's image, state and data to another row: what a dialog that swaps rows relies on.
TEST_F(CommonControls, ListViewRowsShowTheirSmallImageAndTakeAnotherRowsImageStateAndData)
{
    HWND list = Make(WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS, 221);
    LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH | LVCF_FMT, LVCFMT_CENTER, 60, const_cast<LPWSTR>(u"No."), 0, 0};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, (LPARAM)&col);
    void* bits = nullptr;
    HBITMAP strip = GdiCreateDib32(26, 13, &bits);
    ASSERT_NE(nullptr, strip);
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 26; ++x) px[y * 26 + x] = x < 13 ? 0xFF0000FFu : 0xFF00C000u;
    HIMAGELIST images = ImageList_Create(13, 13, ILC_COLOR32 | ILC_MASK, 2, 2);
    ASSERT_EQ(0, ImageList_AddMasked(images, strip, RGB(255, 255, 255)));
    DeleteObject(strip);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)images);
    for (int i = 0; i < 2; ++i)
    {
        // Row i gets image i and data 100 + i, so each value read back later tells which row it
        // came from.
        LVITEMW item{LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, i, 0, 0, 0, const_cast<LPWSTR>(i ? u"2" : u"1"), 0, i, 100 + i};
        SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item);
    }
    LVITEMW select{0, 0, 0, LVIS_SELECTED, LVIS_SELECTED, nullptr, 0, 0, 0};
    SendMessageW(list, LVM_SETITEMSTATE, 0, (LPARAM)&select);
    RECT first{}, second{};
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 0, (LPARAM)&first));
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 1, (LPARAM)&second));
    session.PumpUntilIdle();
    ui::Image shot = session.Snapshot(list);
    ASSERT_TRUE(shot.valid());
    // The first 30 pixels are half of the 60-pixel column. Its text is centred, but the whole 13 x
    // 13 image must still lie here, and in its own colour although row 1 is selected.
    EXPECT_EQ(13 * 13, shot.Count(0xFF0000FFu, 0, first.top, 30, first.bottom)) << "image 0 leads row 1";
    EXPECT_EQ(13 * 13, shot.Count(0xFF00C000u, 0, second.top, 30, second.bottom)) << "image 1 leads row 2";

    // Row 1's image, state and data given to row 2 and back the other way.
    LVITEMW a{LVIF_IMAGE | LVIF_STATE | LVIF_PARAM, 0, 0, 0, (UINT)-1, nullptr, 0, 0, 0};
    // b copies a's mask and its state mask of all bits. With every state bit included, writing a
    // record also clears the bits it lacks, so the selection moves instead of being duplicated.
    LVITEMW b = a;
    b.iItem = 1;
    // Both rows are read before either is written. Otherwise the second read would return values
    // that had just been overwritten.
    SendMessageW(list, LVM_GETITEMW, 0, (LPARAM)&a);
    SendMessageW(list, LVM_GETITEMW, 0, (LPARAM)&b);
    // Swapping only the indexes sends each record to the other row. The text is not in the mask,
    // so it stays where it was.
    a.iItem = 1;
    b.iItem = 0;
    SendMessageW(list, LVM_SETITEMW, 0, (LPARAM)&a);
    SendMessageW(list, LVM_SETITEMW, 0, (LPARAM)&b);
    EXPECT_EQ(1, SendMessageW(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED)) << "the selection moved";
    LVITEMW got{LVIF_IMAGE | LVIF_PARAM, 0, 0, 0, 0, nullptr, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMW, 0, (LPARAM)&got);
    EXPECT_EQ(1, got.iImage);
    // 100 + 1: the first row now carries the second row's data.
    EXPECT_EQ(101, got.lParam);
    session.PumpUntilIdle();
    shot = session.Snapshot(list);
    EXPECT_EQ(13 * 13, shot.Count(0xFF00C000u, 0, first.top, 30, first.bottom));
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    ImageList_Destroy(images);
}

// Small images taller than a row make the rows taller, as the system's list view does: each
// 20-pixel image stands whole in its own row, and a click on a row's lower part picks that row.
TEST_F(CommonControls, ListViewRowsGrowToHoldTallSmallImages)
{
    HWND list = Make(WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS, 222);
    LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH | LVCF_FMT, LVCFMT_LEFT, 80, const_cast<LPWSTR>(u"Name"), 0, 0};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, (LPARAM)&col);
    RECT plain{};
    LVITEMW item{LVIF_TEXT, 0, 0, 0, 0, const_cast<LPWSTR>(u"a"), 0, 0, 0};
    SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item);
    // The row's height without images, measured first because setting the image list changes it.
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 0, (LPARAM)&plain));
    void* bits = nullptr;
    HBITMAP strip = GdiCreateDib32(40, 20, &bits);
    ASSERT_NE(nullptr, strip);
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) px[y * 40 + x] = x < 20 ? 0xFF0000FFu : 0xFF00C000u;
    HIMAGELIST images = ImageList_Create(20, 20, ILC_COLOR32 | ILC_MASK, 2, 2);
    ASSERT_EQ(0, ImageList_AddMasked(images, strip, RGB(255, 255, 255)));
    DeleteObject(strip);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)images);
    // Gives the existing row its image too. The structure still holds index 0 and the text "a".
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iImage = 0;
    SendMessageW(list, LVM_SETITEMW, 0, (LPARAM)&item);
    LVITEMW second{LVIF_TEXT | LVIF_IMAGE, 1, 0, 0, 0, const_cast<LPWSTR>(u"b"), 0, 1, 0};
    SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&second);
    RECT first{}, next{};
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 0, (LPARAM)&first));
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 1, (LPARAM)&next));
    EXPECT_EQ(plain.bottom - plain.top, 16) << "without images rows keep their height";
    EXPECT_GE(first.bottom - first.top, 20);
    // The rows must touch: growing them may leave neither a gap nor an overlap.
    EXPECT_EQ(next.top, first.bottom);
    session.PumpUntilIdle();
    const ui::Image shot = session.Snapshot(list);
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(20 * 20, shot.Count(0xFF0000FFu, 0, first.top, 40, first.bottom)) << "image 0 whole in row 1";
    EXPECT_EQ(20 * 20, shot.Count(0xFF00C000u, 0, next.top, 40, next.bottom)) << "image 1 whole in row 2";
    // With rows of 20 pixels this point is 38 below the top of the first row. Counted in rows of
    // 16 it would fall beyond the second, so drawing and hit testing must use the same height.
    session.Click(list, POINT{60, next.bottom - 2});
    EXPECT_EQ(1, SendMessageW(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED)) << "the lower part is row 2's";
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    ImageList_Destroy(images);
}

TEST_F(CommonControls, ProgressStepsWrapAndPositionsClamp)
{
    HWND bar = Make(PROGRESS_CLASSW, 0, 230, 200, 20);
    SendMessageW(bar, PBM_SETRANGE32, 0, 50);
    SendMessageW(bar, PBM_SETSTEP, 20, 0);
    std::vector<int> positions;
    for (int i = 0; i < 4; ++i)
    {
        SendMessageW(bar, PBM_STEPIT, 0, 0);
        positions.push_back((int)SendMessageW(bar, PBM_GETPOS, 0, 0));
    }
    // The steps go 0, 20, 40; the next would be 60, which passes 50 and wraps to 60 - 50 = 10, and
    // then comes 30.
    EXPECT_EQ((std::vector<int>{20, 40, 10, 30}), positions);
    // Setting returns the old position, 30. Unlike a step, a position of 500 does not wrap but
    // stops at the upper limit.
    EXPECT_EQ(30, SendMessageW(bar, PBM_SETPOS, 500, 0));
    EXPECT_EQ(50, SendMessageW(bar, PBM_GETPOS, 0, 0));
    PBRANGE range{};
    // TRUE makes the return value the low limit, while the structure receives both limits.
    EXPECT_EQ(0, SendMessageW(bar, PBM_GETRANGE, TRUE, (LPARAM)&range));
    EXPECT_EQ(50, range.iHigh);
    ui::Image image = session.Snapshot(bar);
    DWORD c = GetSysColor(COLOR_HIGHLIGHT);
    // GetSysColor keeps red in the lowest byte, but the snapshot's pixels have blue there, so the
    // channels are put together again with full alpha.
    DWORD argb = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    // Full at 50 of 50: the bar is filled inside its frame.
    EXPECT_EQ(198 * 18, image.Count(argb));
}

TEST_F(CommonControls, TooltipsShowAfterTheInitialDelayAndPopAfterTheirTime)
{
    HWND target = Make(WC_STATICW, SS_NOTIFY, 240, 100, 40);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, tip);
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    // TTF_IDISHWND makes uId a window handle, so the whole target is the tool. With TTF_SUBCLASS
    // the tip watches the target's mouse messages itself and the test need not relay them.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = parent;
    info.uId = (UINT_PTR)target;
    info.lpszText = const_cast<LPWSTR>(u"Click to open");
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, (LPARAM)&info));
    EXPECT_EQ(1, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
    session.MoveTo(target, POINT{10, 10});
    // 499 + 1 = 500 milliseconds is the initial delay. Stopping one short shows that the tip
    // appears neither early nor late.
    session.Advance(499);
    EXPECT_FALSE(IsWindowVisible(tip));
    session.Advance(1);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(u"Click to open", [&] { WCHAR b[32] = {}; GetWindowTextW(tip, b, 32); return std::u16string(b); }());
    // The display time is counted from when the tip appeared: it is still there after 4999 and
    // gone at 5000.
    session.Advance(4999);
    EXPECT_TRUE(IsWindowVisible(tip));
    session.Advance(1);
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ((std::vector<UINT>{TTN_SHOW, TTN_POP}), Codes({TTN_SHOW, TTN_POP}));
    // The time is in the low word, in milliseconds.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(100, 0));
    EXPECT_EQ(100, SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    SendMessageW(tip, TTM_DELTOOLW, 0, (LPARAM)&info);
    EXPECT_EQ(0, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
}

TEST_F(CommonControls, TrackedTooltipsShowAtOnceWhereTheirOwnerSaysUntilEnded)
{
    HWND target = Make(WC_STATICW, SS_NOTIFY, 241, 100, 40);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, tip);
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    // There is no TTF_SUBCLASS here, because the owner's messages show, move and end the tip.
    // TTF_ABSOLUTE puts it exactly at the position given.
    info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = parent;
    info.uId = (UINT_PTR)target;
    info.lpszText = const_cast<LPWSTR>(u"x = 12");
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, (LPARAM)&info));
    // The position is set before activation, so the tip first appears in the right place.
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(150, 160));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, (LPARAM)&info);
    EXPECT_TRUE(IsWindowVisible(tip)); // no initial delay
    RECT r{};
    GetWindowRect(tip, &r);
    EXPECT_EQ(150, r.left);
    EXPECT_EQ(160, r.top);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(170, 180));
    GetWindowRect(tip, &r);
    EXPECT_EQ(170, r.left);
    EXPECT_EQ(180, r.top);
    // Neither the pointer nor the automatic-pop time takes it away.
    session.MoveTo(target, POINT{10, 10});
    // Four times the 5000 milliseconds after which an ordinary tip pops.
    session.Advance(20000);
    EXPECT_TRUE(IsWindowVisible(tip));
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, (LPARAM)&info);
    EXPECT_FALSE(IsWindowVisible(tip));
    // Moving the tip sent no notification of its own: there is one show and one pop for the whole
    // tracking.
    EXPECT_EQ((std::vector<UINT>{TTN_SHOW, TTN_POP}), Codes({TTN_SHOW, TTN_POP}));

    // Without TTF_ABSOLUTE the tip stays on the screen; a tool without TTF_TRACK is not tracked.
    int screenX = GetSystemMetrics(SM_CXSCREEN);
    // The tool is deleted and added again to give it the new flags. It is found by its window and
    // id, which stay the same.
    info.uFlags = TTF_IDISHWND | TTF_TRACK;
    SendMessageW(tip, TTM_DELTOOLW, 0, (LPARAM)&info);
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, (LPARAM)&info));
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(screenX - 2, 10));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, (LPARAM)&info);
    GetWindowRect(tip, &r);
    // The requested left edge leaves room for only 2 pixels, so the tip is pushed left until its
    // right edge meets the edge of the screen.
    EXPECT_EQ(screenX, r.right);
    SendMessageW(tip, TTM_DELTOOLW, 0, (LPARAM)&info); // deleting the tracked tool ends it
    EXPECT_FALSE(IsWindowVisible(tip));
    info.uFlags = TTF_IDISHWND;
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, (LPARAM)&info));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, (LPARAM)&info);
    EXPECT_FALSE(IsWindowVisible(tip));
    DestroyWindow(tip);
}

TEST_F(CommonControls, ImageListsCutMaskAndDrawImages)
{
    // Two 4 x 4 images side by side: red, then green with a white corner.
    void* bits = nullptr;
    HBITMAP strip = GdiCreateDib32(8, 4, &bits);
    ASSERT_NE(nullptr, strip);
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            px[y * 8 + x] = x < 4 ? 0xFFFF0000u : 0xFF00FF00u;
    // Index 4 is the first row's x = 4, which is pixel (0, 0) of the second image once the strip
    // is cut.
    px[4] = 0xFFFFFFFFu;
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0, ImageList_AddMasked(list, strip, RGB(255, 255, 255)));
    EXPECT_EQ(2, ImageList_GetImageCount(list));
    EXPECT_EQ(0xFFFF0000u, PlatformImageListPixel(list, 0, 1, 1));
    EXPECT_EQ(0u, PlatformImageListPixel(list, 1, 0, 0)); // the mask colour is transparent
    EXPECT_EQ(0xFF00FF00u, PlatformImageListPixel(list, 1, 1, 0));
    testsupport::DibSurface surface(8, 8);
    ASSERT_TRUE(ImageList_Draw(list, 1, surface.dc(), 2, 2, ILD_NORMAL));
    // Drawn at (2, 2), the image's pixel (1, 0) lands on (3, 2). Alpha is forced to full because
    // only the colour is being compared.
    EXPECT_EQ(0xFF00FF00u, surface.Pixel(3, 2) | 0xFF000000u);
    EXPECT_TRUE(ImageList_Remove(list, 0));
    // The images after the removed one move down, so the green image would now be index 0.
    EXPECT_EQ(1, ImageList_GetImageCount(list));
    EXPECT_TRUE(ImageList_Destroy(list));
    // A handle that has been destroyed is refused: the second destroy returns FALSE and adding to
    // the list gives -1.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(-1, ImageList_Add(list, strip, nullptr));
    // The strip is kept until here because the refused call above still needs a valid bitmap.
    DeleteObject(strip);
}

TEST_F(CommonControls, ImageListIconsScaleInReplaceAndComeBackAsIcons)
{
    // 2 x 2: opaque red, clear, half-transparent white, opaque blue (premultiplied).
    const DWORD quad[] = {0xFFFF0000u, 0u, 0x80808080u, 0xFF0000FFu};
    // The pixels run row by row from the top: red and clear above, half-transparent white and blue
    // below.
    HICON icon = PlatformCreateIconFromPixels(TRUE, 2, 2, POINT{0, 0}, quad);
    ASSERT_NE(nullptr, icon);
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0, ImageList_AddIcon(list, icon));
    // The same icon may be added twice and gets a new index each time. The list was made with room
    // for one image, so this also makes it grow.
    EXPECT_EQ(1, ImageList_AddIcon(list, icon));
    // Scaled to the list's size, each icon pixel covering two by two.
    EXPECT_EQ(0xFFFF0000u, PlatformImageListPixel(list, 0, 1, 1));
    // Each coordinate is halved to find the source pixel: (3, 0) comes from (1, 0), the clear one,
    // and (0, 3) from (0, 1), whose half alpha must survive the scaling.
    EXPECT_EQ(0u, PlatformImageListPixel(list, 0, 3, 0));
    EXPECT_EQ(0x80808080u, PlatformImageListPixel(list, 0, 0, 3));
    EXPECT_EQ(0xFF0000FFu, PlatformImageListPixel(list, 0, 2, 2));

    const DWORD green[] = {0xFF00FF00u};
    HICON dot = PlatformCreateIconFromPixels(TRUE, 1, 1, POINT{0, 0}, green);
    // Replacing returns the same index and leaves the count at 2.
    EXPECT_EQ(1, ImageList_ReplaceIcon(list, 1, dot));
    EXPECT_EQ(2, ImageList_GetImageCount(list));
    EXPECT_EQ(0xFF00FF00u, PlatformImageListPixel(list, 1, 3, 3));
    // Index 2 is one past the end. -2 is tried because -1 is a valid request, the one that
    // appends.
    for (int bad : {2, -2})
        EXPECT_EQ(-1, ImageList_ReplaceIcon(list, bad, dot)) << bad;
    EXPECT_EQ(-1, ImageList_AddIcon(list, nullptr));

    // This makes a new icon that the caller owns, so it is destroyed below separately from the one
    // that was added.
    HICON back = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ASSERT_NE(nullptr, back);
    PLATFORM_ICON_PIXELS p{};
    ASSERT_TRUE(PlatformGetIconPixels(back, &p));
    EXPECT_EQ(4, p.width);
    EXPECT_EQ(4, p.height);
    // The last pixel of the 4 x 4 image, index 15, comes from the blue corner. The icon has the
    // list's size, not the 2 x 2 it started with.
    EXPECT_EQ(0xFF0000FFu, p.argb[3 * 4 + 3]);
    testsupport::DibSurface surface(8, 8);
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
    ASSERT_TRUE(DrawIconEx(surface.dc(), 0, 0, back, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(0xFFFF0000u, surface.Pixel(0, 0) | 0xFF000000u);
    EXPECT_EQ(nullptr, ImageList_GetIcon(list, 2, ILD_NORMAL));
    EXPECT_TRUE(DestroyIcon(back));
    EXPECT_TRUE(DestroyIcon(dot));
    EXPECT_TRUE(DestroyIcon(icon));
    ImageList_Destroy(list);
}
