// "SysTreeView32": items in a tree with expansion, the caret (selected) item, check boxes as
// state images (1 unchecked, 2 checked; Space or a click on the box toggles, or with a state
// image list of three pictures after the blank one cycles 1, 2, 3), and label editing in an
// Edit child (Enter keeps the text, Escape drops it). Every paint ends with NM_CUSTOMDRAW
// (CDDS_POSTPAINT) to the parent. Handles are never reused: a deleted item's memory is kept
// until the control dies, so a stale handle never names a new item.
#include "platform/user/src/user_ctl_internal.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace user
{
namespace ctl
{
namespace tree
{

// Depth moves a row right by this many pixels, and the expansion button takes the same width just
// left of the row's content. At depth 2 without TVS_LINESATROOT the content starts at 2 + 2 * 19 =
// 40 and the button spans 21 to 40.
constexpr int kIndent = 19;
// Side of the check box when no state image list gives a usable size.
constexpr int kBox = 13;

// The system's drag square: a press moved further than this becomes a drag.
constexpr int kDragSlop = 4;

// One item. Its address serves as the HTREEITEM, so it must not move in memory while the control
// lives. The parent and children pointers own nothing; TreeState holds the memory.
struct Node
{
    // Null for a top-level item, whose siblings are then TreeState::roots.
    Node* parent = nullptr;
    std::vector<Node*> children;
    std::u16string text;
    int image = 0;
    int selectedImage = 0;
    // The owner's word on whether there are children. It counts while `children` is empty: it
    // makes Paint draw a button for a branch not yet filled.
    int cChildren = 0;
    // TVIS_ bits, with the state image index (the check mark) held in bits 12 to 15.
    UINT state = 0;
    LPARAM param = 0;
};

// The state of one control. `nodes` owns the live items while `roots` and each item's `children`
// give their order, so Insert and Remove must change both sides together. The caret, edited and
// pressed items are plain pointers into `nodes`.
struct TreeState : Base
{
    std::map<Node*, std::unique_ptr<Node>> nodes; // every item, for checking handles
    std::vector<std::unique_ptr<Node>> deleted;   // kept so that no new item takes their address
    std::vector<Node*> roots;
    Node* caret = nullptr;
    // An index into the list Rows builds, not a pixel offset. Closing or deleting items can leave
    // it too large until UpdateBars clamps it at the next paint.
    int top = 0; // first visible row
    int wheel = 0; // the wheel's turn short of a notch
    HIMAGELIST normal = nullptr; // borrowed
    HIMAGELIST stateImages = nullptr;
    int rowHeight = kRowHeight; // TVM_SETITEMHEIGHT
    // Set while a label edit is under way. It is cleared before the window is destroyed, which is
    // how LabelEditProc knows that the edit has already ended.
    HWND edit = nullptr;
    Node* editing = nullptr;
    WNDPROC editProc = nullptr;
    // A left press on an item: moving the pointer this far with the button held begins a drag.
    Node* pressed = nullptr;
    // Client coordinates of the press, meaningful while `pressed` is set.
    POINT pressedAt{0, 0};
};


// Turns a caller's handle into an item, or null. The handle is looked up as a key and not
// dereferenced, so a null, stale or invented one does no harm here.
Node* Valid(TreeState* s, HTREEITEM h)
{
    auto it = s->nodes.find(reinterpret_cast<Node*>(h));
    return it == s->nodes.end() ? nullptr : it->second.get();
}

HTREEITEM H(Node* n)
{
    return reinterpret_cast<HTREEITEM>(n);
}

// The live list that holds the item, not a copy: Remove erases through this reference.
std::vector<Node*>& SiblingsOf(TreeState* s, Node* n)
{
    return n->parent ? n->parent->children : s->roots;
}

// Rows as shown: items whose ancestors are all expanded, with their depth.
void Rows(const std::vector<Node*>& list, int depth, std::vector<std::pair<Node*, int>>& out)
{
    // Parents come before their children, so an entry's position in `out` is its row number. With
    // A open over B and C, followed by D, the rows are A0, B1, C1, D0; with A closed they are A0,
    // D0.
    for (Node* n : list)
    {
        out.push_back({n, depth});
        if (n->state & TVIS_EXPANDED) Rows(n->children, depth + 1, out);
    }
}

// Built anew on each call. Row numbers taken from it go stale as soon as an item is inserted,
// removed, opened or closed, which a notification handler may do.
std::vector<std::pair<Node*, int>> Rows(TreeState* s)
{
    std::vector<std::pair<Node*, int>> out;
    Rows(s->roots, 0, out);
    return out;
}

bool Checkboxes(HWND hwnd)
{
    return (StyleOf(hwnd) & TVS_CHECKBOXES) != 0;
}

int StateImage(const Node* n)
{
    // A state of 0x2020 gives 2, the checked picture; 0 means that the item has no state image.
    return (int)((n->state & TVIS_STATEIMAGEMASK) >> 12);
}

// The parts of a row: expansion button, check box, image, label.
struct RowParts
{
    // A part the control does not show stays an empty rectangle at zero: the box without
    // TVS_CHECKBOXES, the icon without an image list.
    RECT button, box, icon, label;
};

// The image list's image size, or 0 x 0 without a list.
SIZE IconSize(const TreeState* s)
{
    int cx = 0, cy = 0;
    if (!s->normal || !ImageList_GetIconSize(s->normal, &cx, &cy)) return SIZE{0, 0};
    return SIZE{cx, cy};
}

// The check box's size: the state pictures' when a state list is set.
SIZE BoxSize(const TreeState* s)
{
    int cx = 0, cy = 0;
    if (s->stateImages && ImageList_GetIconSize(s->stateImages, &cx, &cy) && cx > 0) return SIZE{cx, cy};
    return SIZE{kBox, kBox};
}

// Lays out one row in client coordinates. `row` counts from the first row of the tree, so rows
// above `top` get negative positions. Paint, Hit and BeginEdit share this layout, which keeps
// clicks and the label box in line with what is drawn.
RowParts PartsOf(HWND hwnd, TreeState* s, Node* n, int depth, int row)
{
    const int h = s->rowHeight;
    // With top 3 and rows 20 pixels high, row 5 starts at (5 - 3) * 20 = 40.
    int y = (row - s->top) * h;
    int x = 2 + depth * kIndent;
    // Without this style a root's button would span -17 to 2, off the left edge; the shift brings
    // it to 2 to 21.
    if (StyleOf(hwnd) & TVS_LINESATROOT) x += kIndent;
    RowParts p{};
    p.button = RECT{x - kIndent, y, x, y + h};
    if (Checkboxes(hwnd))
    {
        const SIZE box = BoxSize(s);
        // Centred in the row: a 13 pixel box in a 20 pixel row starts (20 - 13) / 2 = 3 pixels
        // down.
        p.box = RECT{x, y + (h - box.cy) / 2, x + box.cx, y + (h - box.cy) / 2 + box.cy};
        x += box.cx + 3;
    }
    // With an image list every row has the image's place before its label, centred in the row.
    const SIZE icon = IconSize(s);
    if (icon.cx > 0)
    {
        p.icon = RECT{x, y + (h - icon.cy) / 2, x + icon.cx, y + (h - icon.cy) / 2 + icon.cy};
        x += icon.cx + 3;
    }
    HDC dc = GetDC(hwnd);
    // The label's width depends on the font, so the control's own font is selected for measuring
    // and the old one put back before the DC is released.
    HGDIOBJ old = SelectObject(dc, s->font ? (HGDIOBJ)s->font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    if (!n->text.empty()) GetTextExtentPoint32W(dc, n->text.c_str(), (int)n->text.size(), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // The 4 extra pixels leave room for the 2 pixel inset Paint puts before the text. An empty
    // label is still 4 pixels wide.
    p.label = RECT{x, y, x + (int)size.cx + 4, y + h};
    return p;
}

// Describes an item for a notification. A null item gives a null handle and zeros, which stands
// for no old or no new item. The label edit callers set pszText themselves afterwards.
void Fill(TVITEMW& item, Node* n)
{
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_TEXT;
    item.hItem = H(n);
    item.state = n ? n->state : 0;
    item.stateMask = 0xFFFF;
    item.lParam = n ? n->param : 0;
    item.pszText = nullptr;
}

// Returns the parent's answer. Select and Expand read nonzero as a refusal for the "changing" and
// "expanding" codes and ignore the answer to the others.
LRESULT NotifyTree(HWND hwnd, UINT code, Node* oldNode, Node* newNode, UINT action)
{
    NMTREEVIEWW nm{};
    nm.action = action;
    Fill(nm.itemOld, oldNode);
    Fill(nm.itemNew, newNode);
    return Notify(hwnd, code, &nm.hdr);
}

// Moves the caret, or clears it when `n` is null. Returns false if the parent refused the change;
// choosing the present caret again succeeds without a notification.
bool Select(HWND hwnd, TreeState* s, Node* n, UINT action)
{
    if (n == s->caret) return true;
    if (NotifyTree(hwnd, TVN_SELCHANGINGW, s->caret, n, action)) return false;
    // Read after the notification, since the parent may have deleted the old caret item while
    // handling it, and Remove then sets the caret to null.
    Node* old = s->caret;
    if (old && Valid(s, H(old))) old->state &= ~TVIS_SELECTED;
    s->caret = n;
    if (n)
    {
        n->state |= TVIS_SELECTED;
        // Its ancestors open, and its row comes into view.
        for (Node* p = n->parent; p; p = p->parent)
            p->state |= TVIS_EXPANDED;
        // Taken after the ancestors were opened: an item in a closed branch has no row to scroll
        // to.
        auto rows = Rows(s);
        RECT r;
        GetClientRect(hwnd, &r);
        int visible = std::max(1, (int)(r.bottom / s->rowHeight));
        for (int i = 0; i < (int)rows.size(); ++i)
            if (rows[(size_t)i].first == n)
            {
                // Scrolls as little as possible. With 10 visible rows and top 0, row 12 gives top
                // 12 - 10 + 1 = 3 and becomes the last visible row.
                if (i < s->top) s->top = i;
                if (i >= s->top + visible) s->top = i - visible + 1;
            }
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    // Sent last, so a handler that asks for the caret or the item states sees the new selection.
    NotifyTree(hwnd, TVN_SELCHANGEDW, old, n, action);
    return true;
}

// Rows that fit the client area whole (at least one).
int VisibleRows(HWND hwnd, const TreeState* s)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // A partly shown row does not count: 105 pixels with 20 pixel rows gives 5. The row height is
    // kept at 1 or more, so the division is defined.
    return std::max(1, (int)(r.bottom / s->rowHeight));
}

// The vertical bar shows the rows: shown while they do not all fit, the first visible row its
// position. Showing or hiding it changes the client area, so the page is taken again after.
void UpdateBars(HWND hwnd, TreeState* s)
{
    const int rows = (int)Rows(s).size();
    // The first pass may show or hide the bar and so change how many rows fit; the second sets the
    // bar for the new size. If nothing needs changing, the comparison below returns early.
    for (int pass = 0; pass < 2; ++pass)
    {
        const int visible = VisibleRows(hwnd, s);
        // The outer max wins when all rows fit: 5 rows with room for 10 gives -5, then 0. With 30
        // rows, 10 visible and top 25, the result is 20.
        s->top = std::max(0, std::min(s->top, rows - visible));
        SCROLLINFO now{};
        now.cbSize = sizeof now;
        now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        GetScrollInfo(hwnd, SB_VERT, &now);
        if (now.nMin == 0 && now.nMax == rows - 1 && now.nPage == (UINT)visible && now.nPos == s->top) return;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        // The range is inclusive, so 30 rows run from 0 to 29. With a page of 10 the furthest
        // position is 20, the same limit as the clamp on `top`.
        info.nMax = rows - 1;
        info.nPage = (UINT)visible;
        info.nPos = s->top;
        RECT before{}, after{};
        GetClientRect(hwnd, &before);
        SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
        GetClientRect(hwnd, &after);
        // The bar came or went: the tree's owner hears of the new client size, as with a resize.
        if (after.right != before.right || after.bottom != before.bottom)
            SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.right, after.bottom));
    }
}

// Scrolls so that `top` is the first visible row (kept within the rows).
void ScrollTo(HWND hwnd, TreeState* s, int top)
{
    const int rows = (int)Rows(s).size();
    // Callers may pass positions outside the rows, such as -1 from a line up at the top; they are
    // brought into range here.
    top = std::max(0, std::min(top, rows - VisibleRows(hwnd, s)));
    if (top == s->top) return;
    s->top = top;
    SetScrollPos(hwnd, SB_VERT, top, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Gives the row a scroll request asks for, unclamped; ScrollTo does the limiting.
int ScrolledTop(HWND hwnd, const TreeState* s, WPARAM request)
{
    const int visible = VisibleRows(hwnd, s);
    switch (LOWORD(request))
    {
    case SB_LINEUP:
        return s->top - 1;
    case SB_LINEDOWN:
        return s->top + 1;
    case SB_PAGEUP:
        return s->top - visible;
    case SB_PAGEDOWN:
        return s->top + visible;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb position arrives in 16 bits, so it can name rows up to 65535.
        return (int)HIWORD(request);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        // Larger than any row number, so ScrollTo cuts it down to the last full page.
        return 0x7FFFFFFF;
    default:
        // Other requests, such as the end of a scroll, ask for the present row, and ScrollTo then
        // does nothing.
        return s->top;
    }
}

// Opens, closes or toggles one item. Returns false if the parent refused. An item already in the
// wanted state succeeds without notifications.
bool Expand(HWND hwnd, TreeState* s, Node* n, UINT code)
{
    bool open = (n->state & TVIS_EXPANDED) != 0;
    // A code that is neither expand nor collapse toggles.
    bool want = code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !open;
    if (want == open) return true;
    if (NotifyTree(hwnd, TVN_ITEMEXPANDINGW, nullptr, n, want ? TVE_EXPAND : TVE_COLLAPSE)) return false;
    if (want) n->state |= TVIS_EXPANDED;
    else n->state &= ~TVIS_EXPANDED;
    // The caret does not stay inside a closed branch.
    if (!want)
        for (Node* p = s->caret ? s->caret->parent : nullptr; p; p = p->parent)
            if (p == n)
            {
                // Select opens the ancestors of `n` but not `n` itself, so the branch just closed
                // stays closed.
                Select(hwnd, s, n, TVC_UNKNOWN);
                break;
            }
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyTree(hwnd, TVN_ITEMEXPANDEDW, nullptr, n, want ? TVE_EXPAND : TVE_COLLAPSE);
    return true;
}

void ToggleCheck(HWND hwnd, TreeState* s, Node* n)
{
    int old = StateImage(n);
    // Three state pictures after the blank one: unticked, ticked, partly ticked in turn.
    const int states = s->stateImages && ImageList_GetImageCount(s->stateImages) >= 4 ? 3 : 2;
    // Two states go 1, 2, 1; three go 1, 2, 3, 1. An item with no state image, or an index past
    // the last state, starts again at 1.
    int next = old >= states || old < 1 ? 1 : old + 1;
    NMTVSTATEIMAGECHANGING nm{};
    nm.hti = H(n);
    nm.iOldStateImageIndex = old;
    nm.iNewStateImageIndex = next;
    // Sent before the state changes, so a handler reading the item still gets the old picture. The
    // answer is not used.
    Notify(hwnd, NM_TVSTATEIMAGECHANGING, &nm.hdr);
    n->state = (n->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(next);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Deletes an item with its whole branch. The caret is cleared without a selection notification,
// and repainting is left to the caller.
void Remove(HWND hwnd, TreeState* s, Node* n)
{
    // Each call takes the last child out of this list, so the loop ends. For A over B and C the
    // parent hears of C, B, then A.
    while (!n->children.empty())
        Remove(hwnd, s, n->children.back());
    // Sent while the item is still in `nodes`, so the parent can still read it through its handle.
    NotifyTree(hwnd, TVN_DELETEITEMW, n, nullptr, 0);
    if (s->editing == n && s->edit)
    {
        HWND e = s->edit;
        // Cleared before the window goes, so a focus loss during DestroyWindow does not start
        // EndEdit for the deleted item. The typed text is dropped.
        s->edit = nullptr;
        s->editing = nullptr;
        DestroyWindow(e);
    }
    std::vector<Node*>& sib = SiblingsOf(s, n);
    sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
    if (s->caret == n) s->caret = nullptr;
    auto it = s->nodes.find(n);
    if (it == s->nodes.end()) return;
    // Ownership moves over before the map entry is erased; erasing first would free the memory and
    // let a new item take the same address.
    s->deleted.push_back(std::move(it->second));
    s->nodes.erase(it);
}

// Ends the label edit: with the edit's text (keep) or without (cancel). The parent's TRUE
// answer to TVN_ENDLABELEDITW makes the text the item's.
void EndEdit(HWND hwnd, TreeState* s, bool keep)
{
    if (!s->edit) return;
    HWND edit = s->edit;
    Node* n = s->editing;
    // Cleared before anything below can send messages. Moving the focus or destroying the edit may
    // bring WM_KILLFOCUS to LabelEditProc, which would otherwise end the same edit a second time.
    s->edit = nullptr;
    s->editing = nullptr;
    std::u16string text = TextOf(edit);
    NMTVDISPINFOW nm{};
    Fill(nm.item, n);
    // A null text tells the parent that the edit was cancelled.
    nm.item.pszText = keep ? text.data() : nullptr;
    nm.item.cchTextMax = (int)text.size() + 1;
    LRESULT accepted = Notify(hwnd, TVN_ENDLABELEDITW, &nm.hdr);
    // The parent may have deleted the item while handling the notification, so the handle is
    // checked again before the text is stored.
    if (keep && accepted && n && Valid(s, H(n))) n->text = text;
    // The tree takes the focus from an edit that still has it; focus that has already gone
    // elsewhere is not pulled back.
    if (GetFocus() == edit) SetFocus(hwnd);
    DestroyWindow(edit);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Stands in front of the edit's own procedure to catch the keys and the focus loss that end a
// label edit.
LRESULT CALLBACK LabelEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND tree = GetParent(edit);
    TreeState* s = StateOf<TreeState>(tree);
    WNDPROC base = s && s->editProc ? s->editProc : (WNDPROC)GetClassLongPtrW(edit, GCLP_WNDPROC);
    // Once EndEdit has cleared `s->edit`, the remaining messages of the dying window go straight
    // to the base procedure.
    if (s && s->edit == edit)
    {
        // Asks a surrounding dialog to leave Enter and Escape to the edit instead of treating them
        // as its default and cancel buttons.
        if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS | CallWindowProcW(base, edit, msg, wParam, lParam);
        if (msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE))
        {
            EndEdit(tree, s, wParam == VK_RETURN);
            return 0;
        }
        if (msg == WM_CHAR && (wParam == u'\r' || wParam == 0x1B)) return 0;
        if (msg == WM_KILLFOCUS)
        {
            // The base procedure runs first because EndEdit destroys this window.
            LRESULT r = CallWindowProcW(base, edit, msg, wParam, lParam);
            EndEdit(tree, s, true);
            return r;
        }
    }
    return CallWindowProcW(base, edit, msg, wParam, lParam);
}

// Opens an edit over the item's label. Returns null if there is no item, the parent refuses or the
// window cannot be created.
HWND BeginEdit(HWND hwnd, TreeState* s, Node* n)
{
    if (!n) return nullptr;
    // One edit at a time: an open one is ended first, and its text is offered to the parent.
    EndEdit(hwnd, s, true);
    Select(hwnd, s, n, TVC_UNKNOWN);
    NMTVDISPINFOW nm{};
    Fill(nm.item, n);
    nm.item.pszText = n->text.data();
    if (Notify(hwnd, TVN_BEGINLABELEDITW, &nm.hdr)) return nullptr;
    auto rows = Rows(s);
    RECT label{};
    for (int i = 0; i < (int)rows.size(); ++i)
        if (rows[(size_t)i].first == n) label = PartsOf(hwnd, s, n, rows[(size_t)i].second, i).label;
    RECT client;
    GetClientRect(hwnd, &client);
    // The box runs to 2 pixels before the client's right edge but is at least 60 wide: a client
    // 200 wide with the label at 40 gives 158.
    HWND edit = CreateWindowExW(0, WC_EDITW, n->text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                label.left, label.top, std::max<LONG>(60, client.right - label.left - 2), s->rowHeight + 2,
                                hwnd, nullptr, nullptr, nullptr);
    if (!edit) return nullptr;
    SendMessageW(edit, WM_SETFONT, (WPARAM)s->font, FALSE);
    // The old procedure is kept because LabelEditProc passes on to it whatever it does not handle
    // itself.
    s->editProc = (WNDPROC)SetWindowLongPtrW(edit, GWLP_WNDPROC, (LONG_PTR)&LabelEditProc);
    s->edit = edit;
    s->editing = n;
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    return edit;
}

void CopyOut(Node* n, TVITEMW* item)
{
    if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0)
    {
        // One place is kept for the terminating zero: a buffer of 5 receives "fold" from "folder".
        size_t k = std::min(n->text.size(), (size_t)item->cchTextMax - 1);
        std::copy_n(n->text.data(), k, item->pszText);
        item->pszText[k] = 0;
    }
    if (item->mask & TVIF_IMAGE) item->iImage = n->image;
    if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
    if (item->mask & TVIF_PARAM) item->lParam = n->param;
    if (item->mask & TVIF_STATE) item->state = n->state & item->stateMask;
    // Real children outweigh the stored value and are reported as 1, however many there are.
    if (item->mask & TVIF_CHILDREN) item->cChildren = n->children.empty() ? n->cChildren : 1;
}

void CopyIn(Node* n, const TVITEMW* item)
{
    // LPSTR_TEXTCALLBACKW is a marker, not a string, and must not be read as one; the item keeps
    // the text it had.
    if ((item->mask & TVIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACKW) n->text = item->pszText;
    if (item->mask & TVIF_IMAGE) n->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE) n->selectedImage = item->iSelectedImage;
    if (item->mask & TVIF_PARAM) n->param = item->lParam;
    // Bits outside the mask survive: state 0x1020 with mask 0xF000 and new state 0x2000 becomes
    // 0x2020, so checking an item leaves it expanded.
    if (item->mask & TVIF_STATE) n->state = (n->state & ~item->stateMask) | (item->state & item->stateMask);
    if (item->mask & TVIF_CHILDREN) n->cChildren = item->cChildren;
}

// Adds an item and returns it, or null for a parent handle that is not a live item. A null parent
// or TVI_ROOT means the top level.
Node* Insert(HWND hwnd, TreeState* s, const TVINSERTSTRUCTW* ins)
{
    Node* parent = nullptr;
    if (ins->hParent && ins->hParent != TVI_ROOT)
    {
        parent = Valid(s, ins->hParent);
        if (!parent) return nullptr;
    }
    auto owned = std::make_unique<Node>();
    Node* n = owned.get();
    n->parent = parent;
    CopyIn(n, &ins->item);
    // The selected bit goes with the caret, which Select alone sets to an item, so a new item
    // cannot bring it along.
    n->state &= ~TVIS_SELECTED;
    if (Checkboxes(hwnd) && !StateImage(n)) n->state |= INDEXTOSTATEIMAGEMASK(1);
    std::vector<Node*>& sib = parent ? parent->children : s->roots;
    HTREEITEM after = ins->hInsertAfter;
    // The end is the default, used too when the item to insert after is not among these siblings.
    size_t at = sib.size();
    if (after == TVI_FIRST) at = 0;
    else if (after == TVI_SORT)
    {
        at = 0;
        // Takes the siblings to be in order already. Equal texts go after the existing ones, and
        // the comparison is by character code, so "Z" comes before "a".
        while (at < sib.size() && sib[at]->text <= n->text)
            ++at;
    }
    else if (after != TVI_LAST && after)
    {
        auto it = std::find(sib.begin(), sib.end(), reinterpret_cast<Node*>(after));
        if (it != sib.end()) at = (size_t)(it - sib.begin()) + 1;
    }
    sib.insert(sib.begin() + (std::ptrdiff_t)at, n);
    // From here on Valid accepts the handle; the list above holds the order, the map the memory.
    s->nodes[n] = std::move(owned);
    InvalidateRect(hwnd, nullptr, TRUE);
    return n;
}

Node* Next(TreeState* s, UINT flag, Node* n)
{
    // These flags need no starting item, so they are answered before the null check.
    switch (flag)
    {
    case TVGN_ROOT:
        return s->roots.empty() ? nullptr : s->roots.front();
    case TVGN_CARET:
        return s->caret;
    case TVGN_DROPHILITE:
        for (auto& entry : s->nodes)
            if (entry.second->state & TVIS_DROPHILITED) return entry.second.get();
        return nullptr;
    case TVGN_FIRSTVISIBLE:
    {
        auto rows = Rows(s);
        // `top` can lie past the end after a branch closed and before the next paint clamps it.
        return s->top < (int)rows.size() ? rows[(size_t)s->top].first : nullptr;
    }
    default:
        break;
    }
    if (!n) return nullptr;
    std::vector<Node*>& sib = SiblingsOf(s, n);
    auto it = std::find(sib.begin(), sib.end(), n);
    switch (flag)
    {
    case TVGN_NEXT:
        return it + 1 < sib.end() ? *(it + 1) : nullptr;
    case TVGN_PREVIOUS:
        return it > sib.begin() ? *(it - 1) : nullptr;
    case TVGN_PARENT:
        return n->parent;
    case TVGN_CHILD:
        return n->children.empty() ? nullptr : n->children.front();
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE:
    {
        // Visible neighbours cross levels: after the last child comes the parent's next sibling.
        // An item inside a closed branch has no row and so no neighbours.
        auto rows = Rows(s);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].first == n)
            {
                if (flag == TVGN_NEXTVISIBLE) return i + 1 < rows.size() ? rows[i + 1].first : nullptr;
                return i > 0 ? rows[i - 1].first : nullptr;
            }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

void Key(HWND hwnd, TreeState* s, UINT key)
{
    NMTVKEYDOWN kd{};
    kd.wVKey = (WORD)key;
    Notify(hwnd, TVN_KEYDOWN, &kd.hdr);
    // Read after the notification, whose handler may have moved or deleted the caret.
    Node* c = s->caret;
    if (!c)
    {
        if (!s->roots.empty() && (key == VK_DOWN || key == VK_UP || key == VK_HOME)) Select(hwnd, s, s->roots.front(), TVC_BYKEYBOARD);
        return;
    }
    switch (key)
    {
    case VK_DOWN:
    case VK_UP:
        if (Node* n = Next(s, key == VK_DOWN ? TVGN_NEXTVISIBLE : TVGN_PREVIOUSVISIBLE, c)) Select(hwnd, s, n, TVC_BYKEYBOARD);
        break;
    case VK_HOME:
        // A caret implies at least one root, so neither this nor the last row under VK_END meets
        // an empty list.
        Select(hwnd, s, s->roots.front(), TVC_BYKEYBOARD);
        break;
    case VK_END:
    {
        auto rows = Rows(s);
        Select(hwnd, s, rows.back().first, TVC_BYKEYBOARD);
        break;
    }
    case VK_LEFT:
        // Left first closes an open branch; pressed again it goes to the parent.
        if ((c->state & TVIS_EXPANDED) && !c->children.empty()) Expand(hwnd, s, c, TVE_COLLAPSE);
        else if (c->parent) Select(hwnd, s, c->parent, TVC_BYKEYBOARD);
        break;
    case VK_RIGHT:
        if (!c->children.empty())
        {
            // Right first opens the branch; pressed again it goes to the first child.
            if (!(c->state & TVIS_EXPANDED)) Expand(hwnd, s, c, TVE_EXPAND);
            else Select(hwnd, s, c->children.front(), TVC_BYKEYBOARD);
        }
        break;
    case VK_SPACE:
        if (Checkboxes(hwnd)) ToggleCheck(hwnd, s, c);
        break;
    case VK_F2:
        if (StyleOf(hwnd) & TVS_EDITLABELS) BeginEdit(hwnd, s, c);
        break;
    default:
        break;
    }
}

// The pointer left the press's square while the left button stayed down: TVN_BEGINDRAG, once.
void DetectDrag(HWND hwnd, TreeState* s, WPARAM keys, POINT pt)
{
    // A move without the button also forgets the press, which covers a release the control did not
    // see.
    if (!s->pressed || !(keys & MK_LBUTTON))
    {
        s->pressed = nullptr;
        return;
    }
    const int dx = pt.x - s->pressedAt.x, dy = pt.y - s->pressedAt.y;
    // The limit is inclusive: 4 pixels either way is still a click, 5 begins a drag.
    if (std::abs(dx) <= kDragSlop && std::abs(dy) <= kDragSlop) return;
    // The item may have been deleted since the press. Remove leaves `pressed` alone, so it is
    // checked here before use.
    Node* n = Valid(s, H(s->pressed));
    s->pressed = nullptr;
    if (!n) return;
    NMTREEVIEWW nm{};
    nm.action = 0;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    nm.itemNew.hItem = H(n);
    nm.itemNew.lParam = n->param;
    nm.itemNew.state = n->state;
    // The point of the press, not the pointer's present place.
    nm.ptDrag = s->pressedAt;
    Notify(hwnd, TVN_BEGINDRAGW, &nm.hdr);
}

// What lies under a client point.
Node* Hit(HWND hwnd, TreeState* s, POINT pt, UINT* flags)
{
    auto rows = Rows(s);
    // Negative heights are sorted out first because integer division rounds towards zero: -5 / 20
    // is 0 and would hit the first row. With top 3 and rows of 20, a y of 45 is row 5.
    int row = pt.y < 0 ? -1 : s->top + pt.y / s->rowHeight;
    *flags = TVHT_NOWHERE;
    if (row < 0 || row >= (int)rows.size()) return nullptr;
    Node* n = rows[(size_t)row].first;
    RowParts p = PartsOf(hwnd, s, n, rows[(size_t)row].second, row);
    // The row already settles the height, so only x is compared; a click just above the box but in
    // its row still counts as on the box.
    auto in = [&](const RECT& r) { return pt.x >= r.left && pt.x < r.right; };
    if (Checkboxes(hwnd) && in(p.box)) *flags = TVHT_ONITEMSTATEICON;
    else if (p.icon.right > p.icon.left && in(p.icon)) *flags = TVHT_ONITEMICON;
    else if (in(p.label)) *flags = TVHT_ONITEMLABEL;
    else if (in(p.button)) *flags = TVHT_ONITEMBUTTON;
    else *flags = TVHT_ONITEMINDENT;
    return n;
}

void Paint(HWND hwnd, TreeState* s)
{
    Painter p(hwnd, s->font);
    RECT r = p.client();
    FillSys(p.dc(), r, COLOR_WINDOW);
    auto rows = Rows(s);
    for (int i = s->top; i < (int)rows.size(); ++i)
    {
        Node* n = rows[(size_t)i].first;
        RowParts parts = PartsOf(hwnd, s, n, rows[(size_t)i].second, i);
        // Rows further down lie below the client area, so painting stops here.
        if (parts.label.top > r.bottom) break;
        if (!n->children.empty() || n->cChildren)
        {
            RECT b{parts.button.left + 4, parts.button.top + 4, parts.button.left + 13, parts.button.top + 13};
            FrameSys(p.dc(), b, COLOR_BTNSHADOW);
            // The horizontal bar makes a minus; a closed item gets the vertical bar as well, which
            // turns it into a plus.
            FillSys(p.dc(), RECT{b.left + 2, b.top + 4, b.right - 2, b.top + 5}, COLOR_WINDOWTEXT);
            if (!(n->state & TVIS_EXPANDED)) FillSys(p.dc(), RECT{b.left + 4, b.top + 2, b.left + 5, b.bottom - 2}, COLOR_WINDOWTEXT);
        }
        if (Checkboxes(hwnd) && s->stateImages)
            ImageList_Draw(s->stateImages, StateImage(n), p.dc(), parts.box.left, parts.box.top, ILD_TRANSPARENT);
        else if (Checkboxes(hwnd))
        {
            FrameSys(p.dc(), parts.box, COLOR_WINDOWFRAME);
            if (StateImage(n) == 2)
                FillSys(p.dc(), RECT{parts.box.left + 3, parts.box.top + 3, parts.box.right - 3, parts.box.bottom - 3},
                        COLOR_WINDOWTEXT);
        }
        if (parts.icon.right > parts.icon.left)
        {
            // The selected item shows its selected image.
            const int image = n == s->caret ? n->selectedImage : n->image;
            ImageList_Draw(s->normal, image, p.dc(), parts.icon.left, parts.icon.top, ILD_TRANSPARENT);
        }
        // The caret shows while the tree has the focus or the style asks for it; a drop target
        // shows either way.
        bool sel = (n == s->caret && (GetFocus() == hwnd || (StyleOf(hwnd) & TVS_SHOWSELALWAYS))) ||
                   (n->state & TVIS_DROPHILITED);
        if (sel) FillSys(p.dc(), parts.label, COLOR_HIGHLIGHT);
        Text(p.dc(), n->text, RECT{parts.label.left + 2, parts.label.top, parts.label.right, parts.label.bottom},
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
}

// A left press or double click: notify, then check, expand or select as the hit part says.
void LeftPress(HWND hwnd, TreeState* s, UINT msg, LPARAM lParam)
{
    // Comes before the hit test because taking the focus ends an open label edit, which can change
    // a label's text and width.
    SetFocus(hwnd);
    UINT flags = 0;
    Node* n = Hit(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &flags);
    // The parent hears of clicks on empty space too, and a nonzero answer stops the tree's own
    // handling.
    if (Notify(hwnd, msg == WM_LBUTTONDOWN ? NM_CLICK : NM_DBLCLK)) return;
    if (!n) return;
    if (flags == TVHT_ONITEMSTATEICON) ToggleCheck(hwnd, s, n);
    else if (flags == TVHT_ONITEMBUTTON || msg == WM_LBUTTONDBLCLK) Expand(hwnd, s, n, TVE_TOGGLE);
    // A press on the button opens or closes without moving the caret; a press on the check box
    // both toggles and selects.
    if (flags != TVHT_ONITEMBUTTON) Select(hwnd, s, n, TVC_BYMOUSE);
    if (msg == WM_LBUTTONDOWN && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)))
    {
        s->pressed = n;
        s->pressedAt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    }
}

// TVM_SELECTITEM: the caret, the first visible row or the drop target.
LRESULT SelectItemMessage(HWND hwnd, TreeState* s, WPARAM wParam, LPARAM lParam)
{
    Node* n = Valid(s, (HTREEITEM)lParam);
    // A null handle is a valid request to clear the caret or the drop target; an unknown handle is
    // refused.
    if (lParam && !n) return FALSE;
    if (wParam == TVGN_CARET) return Select(hwnd, s, n, TVC_UNKNOWN);
    if (wParam == TVGN_DROPHILITE)
    {
        // One drop target at a time, drawn as the selection is.
        for (auto& entry : s->nodes) entry.second->state &= ~(UINT)TVIS_DROPHILITED;
        if (n) n->state |= TVIS_DROPHILITED;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    if (wParam == TVGN_FIRSTVISIBLE && n)
    {
        // An item in a closed branch has no row, so `top` stays as it was. A row too near the end
        // is pulled back by UpdateBars at the next paint.
        auto rows = Rows(s);
        for (int i = 0; i < (int)rows.size(); ++i)
            if (rows[(size_t)i].first == n) s->top = i;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    return FALSE;
}

// Handles the control's messages. Cases that break out of the switch go on to DefWindowProcW.
LRESULT TreeProc(HWND hwnd, TreeState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case TVM_INSERTITEMW:
        return lParam ? (LRESULT)Insert(hwnd, s, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)) : 0;
    case TVM_DELETEITEM:
    {
        HTREEITEM h = (HTREEITEM)lParam;
        // A null handle counts as TVI_ROOT here and empties the tree.
        if (!h || h == TVI_ROOT)
        {
            while (!s->roots.empty())
                Remove(hwnd, s, s->roots.back());
            s->top = 0;
        }
        else if (Node* n = Valid(s, h))
            Remove(hwnd, s, n);
        else
            return FALSE;
        // With 4 rows left and top 9, top becomes 3; with none left it becomes 0.
        s->top = std::min(s->top, std::max(0, (int)Rows(s).size() - 1));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TVM_GETCOUNT:
        return (LRESULT)s->nodes.size();
    case TVM_GETNEXTITEM:
    {
        Node* n = Valid(s, (HTREEITEM)lParam);
        // These four flags ignore the item, so an unknown handle matters just for the others.
        if (lParam && !n && wParam != TVGN_ROOT && wParam != TVGN_CARET && wParam != TVGN_FIRSTVISIBLE &&
            wParam != TVGN_DROPHILITE)
            return 0;
        return (LRESULT)H(Next(s, (UINT)wParam, n));
    }
    case TVM_SELECTITEM:
        return SelectItemMessage(hwnd, s, wParam, lParam);
    case TVM_GETITEMW:
    case TVM_SETITEMW:
    {
        auto* item = reinterpret_cast<TVITEMW*>(lParam);
        Node* n = item ? Valid(s, item->hItem) : nullptr;
        if (!n) return FALSE;
        if (msg == TVM_GETITEMW) CopyOut(n, item);
        else
        {
            // Worked on as a copy so that the caller's structure keeps its mask.
            TVITEMW copy = *item;
            copy.stateMask &= ~TVIS_SELECTED; // the selection moves only through the caret
            CopyIn(n, &copy);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return TRUE;
    }
    case TVM_EXPAND:
    {
        Node* n = Valid(s, (HTREEITEM)lParam);
        // The low two bits hold the action; other flags in wParam are ignored.
        return n ? Expand(hwnd, s, n, (UINT)wParam & 3) : FALSE;
    }
    case TVM_GETITEMRECT:
    {
        if (!lParam) return FALSE;
        // The caller puts the handle at the start of the rectangle that will receive the answer,
        // so it must be read before the result is written.
        Node* n = Valid(s, *reinterpret_cast<HTREEITEM*>(lParam));
        auto rows = Rows(s);
        for (int i = 0; n && i < (int)rows.size(); ++i)
            if (rows[(size_t)i].first == n)
            {
                RowParts p = PartsOf(hwnd, s, n, rows[(size_t)i].second, i);
                RECT c;
                GetClientRect(hwnd, &c);
                *reinterpret_cast<RECT*>(lParam) = wParam ? p.label : RECT{0, p.label.top, c.right, p.label.bottom};
                return TRUE;
            }
        return FALSE;
    }
    case TVM_HITTEST:
    {
        auto* hit = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!hit) return 0;
        hit->hItem = H(Hit(hwnd, s, hit->pt, &hit->flags));
        return (LRESULT)hit->hItem;
    }
    case TVM_SETIMAGELIST:
    {
        HIMAGELIST& slot = wParam == 2 ? s->stateImages : s->normal;
        HIMAGELIST old = slot;
        slot = (HIMAGELIST)lParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        // The previous list goes back to the caller; the control does not destroy it.
        return (LRESULT)old;
    }
    case TVM_SETITEMHEIGHT:
    {
        // -1 gives the default back; a row is at least one pixel high.
        const int old = s->rowHeight;
        // The cast through short turns 0xFFFF into -1, the request for the default height.
        const int h = (int)(short)LOWORD(wParam);
        s->rowHeight = h == -1 ? kRowHeight : std::max(h, 1);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return s->rowHeight;
    case TVM_EDITLABELW:
        return (LRESULT)BeginEdit(hwnd, s, Valid(s, (HTREEITEM)lParam));
    case TVM_ENDEDITLABELNOW:
    {
        // Noted first, since EndEdit clears the field.
        bool had = s->edit != nullptr;
        EndEdit(hwnd, s, wParam == 0);
        return had;
    }
    case TVM_GETEDITCONTROL:
        return (LRESULT)s->edit;
    case TVM_SORTCHILDRENCB:
    {
        auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
        if (!sort || !sort->lpfnCompare) return FALSE;
        Node* parent = nullptr;
        if (sort->hParent && sort->hParent != TVI_ROOT && !(parent = Valid(s, sort->hParent))) return FALSE;
        std::vector<Node*>& list = parent ? parent->children : s->roots;
        // Sorts the direct children alone, by their lParam values. Items the callback calls equal
        // keep their order.
        std::stable_sort(list.begin(), list.end(), [sort](Node* a, Node* b) {
            return sort->lpfnCompare(a->param, b->param, sort->lParam) < 0;
        });
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_KEYDOWN:
        Key(hwnd, s, (UINT)wParam);
        return 0;
    case WM_CHAR:
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        LeftPress(hwnd, s, msg, lParam);
        return 0;
    case WM_MOUSEMOVE:
        DetectDrag(hwnd, s, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        s->pressed = nullptr;
        return 0;
    case WM_RBUTTONDOWN:
        Notify(hwnd, NM_RCLICK);
        return 0;
    case WM_VSCROLL:
        // The label box would stay behind over another row: the text typed so far is kept.
        if (s->edit) EndEdit(hwnd, s, true);
        ScrollTo(hwnd, s, ScrolledTop(hwnd, s, wParam));
        return 0;
    case WM_MOUSEWHEEL:
    {
        // Three rows a notch while the rows do not all fit; else the parents have it.
        if ((int)Rows(s).size() <= VisibleRows(hwnd, s)) break;
        // Small turns add up: three of 50 make 150, which is one notch of 120 with 30 kept for
        // later, and the view moves up 3 rows.
        s->wheel += (short)HIWORD(wParam);
        const int notches = s->wheel / WHEEL_DELTA;
        s->wheel -= notches * WHEEL_DELTA;
        if (notches) ScrollTo(hwnd, s, s->top - 3 * notches);
        return 0;
    }
    case WM_SETFOCUS:
        DialogFocusChanged(hwnd);
        Notify(hwnd, NM_SETFOCUS);
        // The caret's highlight depends on the focus, so gaining or losing it needs a repaint.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KILLFOCUS:
        Notify(hwnd, NM_KILLFOCUS);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_DESTROY:
        if (s->edit)
        {
            HWND e = s->edit;
            // Cleared before the edit is destroyed, so its focus loss does not send an end-of-edit
            // notification from a dying tree.
            s->edit = nullptr;
            DestroyWindow(e);
        }
        break;
    case WM_PAINT:
    {
        // Before painting, since it may change both the client area and the first visible row.
        UpdateBars(hwnd, s);
        Paint(hwnd, s);
        NMCUSTOMDRAW cd{};
        cd.dwDrawStage = CDDS_POSTPAINT;
        GetClientRect(hwnd, &cd.rc);
        Notify(hwnd, NM_CUSTOMDRAW, &cd.hdr);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace tree

void RegisterTree()
{
    // CS_DBLCLKS is what makes the system send the double clicks that LeftPress uses to open and
    // close items.
    RegisterControlClass(WC_TREEVIEWW, &ControlProc<tree::TreeState, &tree::TreeProc>, CS_DBLCLKS | CS_PARENTDC, 0);
}

} // namespace ctl
} // namespace user
