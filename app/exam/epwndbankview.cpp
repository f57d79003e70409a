/*
 * Shows the question banks as a tree in a scrolling window and runs the pane's commands on the
 * selected item. The window passes mouse, key, size and paint messages to the tree control, which
 * works in the coordinates of the scrolled content and calls back through its host for redrawing,
 * capture and events. A command goes from OnCmdMsg through IsCommandEnabled and RunCommand to its
 * handler. A handler that edits a bank changes the file first, and the tree follows only on
 * success. The transfer item, shared by the windows here, holds back hover handling while a drag
 * runs.
 */
#include "app/exam/epwndbankview.h"
#include "app/exam/epdataposter.h"
#include "base/znocopy.h"

#include <afxdlgs.h>
#include <afxoledrag.h>
#include <cstring>
#include <algorithm>
#include "app/dialogs/page/epdlgrename.h"
#include "app/exam/epbankshell.h"
#include "app/exam/epdlgbanknewsubject.h"
#include "app/exam/epdlgbnkfolder.h"
#include "app/exam/epdlgnewbank.h"
#include "app/exam/epoldbank.h"
#include "app/exam/epdlgquesexport.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xzfile.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// Callers add the scroll position to go from client to tree coordinates and subtract it to go
// back.
void Shift(RECT* r, int dx, int dy)
{
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

// The pane's command states follow its selection: a new selection has the bars update their
// buttons at the next idle time, as a command does.
class SelectionWatch
{
public:
    // The selection is noted at construction and compared in the destructor, so the watch must be
    // made before the call that may change it. The old item is only compared as a pointer and
    // never read, so it may be deleted in between.
    explicit SelectionWatch(xTreeView* tree) : m_pTree(tree), m_pBefore(tree ? tree->GetSelectedItem() : nullptr) {}
    ~SelectionWatch()
    {
        if (m_pTree && m_pTree->GetSelectedItem() != m_pBefore) zUI::UpdateCommandUI(1);
    }
    Z_NO_COPY(SelectionWatch);

private:
    xTreeView* m_pTree;
    xTreeItem* m_pBefore;
};
} // namespace

// ---------------------------------------------------------------- the tree control's host

CWnd* epTreeView::Host() const
{
    // The host counts only while its window exists. The callbacks below therefore do nothing
    // before the window is made or after it is destroyed.
    return m_pHost && ::IsWindow(m_pHost->GetSafeHwnd()) ? m_pHost : nullptr;
}

void epTreeView::RedrawView(const RECT* rect)
{
    // RDW_UPDATENOW paints before the call returns, while InvalidateView leaves the painting to
    // the next WM_PAINT.
    if (CWnd* host = Host()) host->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void epTreeView::InvalidateView(const RECT* rect)
{
    if (CWnd* host = Host()) host->InvalidateRect(rect, TRUE);
}

void epTreeView::CaptureMouse()
{
    if (CWnd* host = Host()) host->SetCapture();
}

void epTreeView::ReleaseMouse()
{
    if (Host()) ::ReleaseCapture();
}

void epTreeView::OnContentSizeChanged()
{
    if (Host()) m_pHost->UpdateScrollSizes();
}

void epTreeView::GetViewRect(RECT* rect)
{
    if (!rect) return;
    if (!Host())
    {
        xTreeView::GetViewRect(rect);
        return;
    }
    // The visible part in tree coordinates: a client area from 0 to 300 with the view scrolled
    // down by 120 becomes 120 to 420.
    m_pHost->GetClientRegion(rect, TRUE);
    const CPoint pos = m_pHost->GetDeviceScrollPos();
    Shift(rect, pos.x, pos.y);
}

int epTreeView::OnEvent(const zqTreeMsg& msg)
{
    // Tests the pointer and not Host(), so events reach OnTreeEvent even while the host has no
    // window. Handlers that need the window must check for it themselves.
    if (m_pHost) return m_pHost->OnTreeEvent(msg);
    return xTreeView::OnEvent(msg);
}

// ---------------------------------------------------------------- icons

void epResourceIconPainter::DrawIcon(HDC dc, RECT* rect, int image, int enabled)
{
    if (!rect) return;
    const RECT& r = *rect;
    // Glyphs of the item kinds: a globe for the centre, a cloud for online banks, a drum for a
    // bank, a book for a subject, a folder and a sheet for a question.
    COLORREF colour;
    // An unknown image number returns here, before any GDI object is made, so there is nothing to
    // restore or delete on that path.
    switch (image)
    {
    case 13: colour = RGB(0x2E, 0x7D, 0x32); break;
    case 15: colour = RGB(0x15, 0x65, 0xC0); break;
    case 16:
    case 18: colour = RGB(0x6A, 0x1B, 0x9A); break;
    case 17: colour = RGB(0x45, 0x5A, 0x64); break;
    case 19: colour = RGB(0xC6, 0x28, 0x28); break;
    case 21: colour = RGB(0xF9, 0xA8, 0x25); break;
    case 25: colour = RGB(0x03, 0x9B, 0xE5); break;
    default: return;
    }
    if (!enabled) colour = RGB(0xB0, 0xB0, 0xB0);
    HBRUSH brush = ::CreateSolidBrush(colour);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    // Without a pen the shapes have no outline, and GDI draws a rectangle one pixel short at the
    // right and bottom.
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    const int w = r.right - r.left, h = r.bottom - r.top;
    switch (image)
    {
    case 13:
    case 15: ::Ellipse(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1); break;
    // A body with a tab on its left half. At a height of 16 the body starts at 4 and the tab runs
    // from 2 to 5; the row lost to the missing pen makes the tab end exactly where the body
    // begins.
    case 21:
        ::Rectangle(dc, r.left + 1, r.top + h / 4, r.right - 1, r.bottom - 2);
        ::Rectangle(dc, r.left + 1, r.top + h / 8, r.left + w / 2, r.top + h / 4 + 1);
        break;
    case 25: ::Rectangle(dc, r.left + w / 5, r.top + 1, r.right - w / 5, r.bottom - 1); break;
    default: ::Rectangle(dc, r.left + 2, r.top + 2, r.right - 2, r.bottom - 2); break;
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
}

// ---------------------------------------------------------------- epWndTreeView

IMPLEMENT_DYNAMIC(epWndTreeView, xScrollWnd)

BEGIN_MESSAGE_MAP(epWndTreeView, xScrollWnd)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_MESSAGE(epWndTreeView::WM_DATA_MAIL, OnDataMail)
END_MESSAGE_MAP()

namespace
{
// The item being dragged, or null. It is one variable for all tree windows and not an owning
// pointer: StartDrag sets it before the drag and clears it afterwards, and a non-null value stops
// hover and mouse-move handling.
xTreeItem* g_transfer = nullptr;
} // namespace

xTreeItem* epWndTreeView::GetTransferItem()
{
    return g_transfer;
}

void epWndTreeView::SetTransferItem(xTreeItem* item)
{
    g_transfer = item;
}

int IsBankTransferActive()
{
    return g_transfer != nullptr;
}

epWndTreeView::epWndTreeView() : xScrollWnd(WS_HSCROLL | WS_VSCROLL) {}

epWndTreeView::~epWndTreeView() = default;

int epWndTreeView::OnDataPosted(xTreeItem*, zq_base*, LPARAM)
{
    return 1;
}

LRESULT epWndTreeView::OnDataMail(WPARAM call, LPARAM mail)
{
    return epDataMail::ServeOnWindow(this, call, mail);
}

int epWndTreeView::OnTreeEvent(const zqTreeMsg&)
{
    return 1;
}

// Example: with the view scrolled down by 100, a click at client (10, 20) is (10, 120) in the
// tree. Every point given to OnMouseEvent or HitTest has to pass through here.
POINT epWndTreeView::ToTree(CPoint client)
{
    const CPoint pos = GetDeviceScrollPos();
    return POINT{client.x + pos.x, client.y + pos.y};
}

void epWndTreeView::OnSize(UINT type, int cx, int cy)
{
    xScrollWnd::OnSize(type, cx, cy);
    // The tree learns its new size before the scroll ranges are worked out, because
    // UpdateScrollSizes lays out a modified tree and then reads its total size.
    if (m_pTree) m_pTree->OnResize((UINT)cx, (UINT)cy);
    UpdateScrollSizes();
}

void epWndTreeView::UpdateScrollSizes()
{
    if (!::IsWindow(GetSafeHwnd()) || !m_pTree) return;
    RECT client;
    GetClientRect(&client);
    // A modified tree is laid out first, or GetSize would give the extent from before the change.
    if (m_pTree->IsModified()) m_pTree->CalcRelayout();
    const SIZE total = m_pTree->GetSize();
    SetScrollSizes(total, SIZE{client.right - client.left, client.bottom - client.top}, SIZE{20, 20});
    Invalidate(TRUE);
}

void epWndTreeView::OnLButtonDown(UINT flags, CPoint p)
{
    // Takes the focus so that the following key presses arrive at OnKeyDown.
    SetFocus();
    SelectionWatch watch(m_pTree);
    if (m_pTree) m_pTree->OnMouseEvent(0, ToTree(p), flags);
    xScrollWnd::OnLButtonDown(flags, p);
}

void epWndTreeView::OnLButtonDblClk(UINT flags, CPoint p)
{
    if (m_pTree) m_pTree->OnMouseEvent(5, ToTree(p), flags);
    xScrollWnd::OnLButtonDblClk(flags, p);
}

void epWndTreeView::OnRButtonDown(UINT flags, CPoint p)
{
    SelectionWatch watch(m_pTree);
    // A right click selects the row before the menu opens.
    xTreeItem* item = nullptr;
    // A click beside the rows leaves the selection as it was. The window's SelectItem is used and
    // not the tree's, because it also scrolls the row into view and repaints.
    if (m_pTree && m_pTree->HitTest(ToTree(p), &item) != xTreeView::HitNone && item) SelectItem(item);
    xScrollWnd::OnRButtonDown(flags, p);
}

void epWndTreeView::OnRButtonUp(UINT flags, CPoint p)
{
    xScrollWnd::OnRButtonUp(flags, p);
}

void epWndTreeView::OnMouseMove(UINT flags, CPoint p)
{
    // A drag or a paste in progress owns the mouse.
    if (m_pTree && !g_transfer) m_pTree->OnMouseEvent(6, ToTree(p), flags);
    xScrollWnd::OnMouseMove(flags, p);
}

void epWndTreeView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    SelectionWatch watch(m_pTree);
    if (m_pTree) m_pTree->OnKeyEvent(7, key);
    xScrollWnd::OnKeyDown(key, repeat, flags);
}

void epWndTreeView::OnTimer(UINT_PTR id)
{
    if (m_pTree && id == kTimerSpinner)
    {
        const int counter = m_pTree->GetCyclone(1);
        // A negative count ends the timer, yet this last tick still repaints the row below, which
        // removes the spinner from the screen.
        if (counter < 0) KillTimer(kTimerSpinner);
        // The first ticks paint nothing: a short operation shows no spinner at all.
        if (m_pTree->GetCycloneItem() && (counter < 0 || counter > 5)) PaintCyclone(m_pTree->GetCycloneItem());
    }
    else if (m_pTree && id == kTimerDropExpand)
    {
        // A branch opens on the second tick over the same target. The first tick just remembers
        // the target, so rows the drag passes over quickly stay closed.
        xTreeItem* target = m_pTree->GetDropHilightItem();
        if (target && target != m_pLastDropTarget)
            m_pLastDropTarget = target;
        else if (target && !target->IsExpanded())
        {
            m_pTree->Expand(target);
            UpdateScrollSizes();
        }
    }
    xScrollWnd::OnTimer(id);
}

void epWndTreeView::SetBusyItem(xTreeItem* item)
{
    if (!m_pTree) return;
    // Read before the new item replaces it, since its row still shows the spinner and has to be
    // painted once more.
    xTreeItem* previous = m_pTree->GetCycloneItem();
    m_pTree->SetCycloneItem(item);
    // A stopped spinner lets its item go at once, so the repaint below shows the plain row.
    if (!item) m_pTree->GetCyclone(0);
    // Must follow SetCycloneItem: PaintCyclone draws the spinner only on the tree's current busy
    // item, so the former one now gets the plain background.
    if (previous && previous != item) PaintCyclone(previous);
    // Starting the timer again under the same id restarts it. It is not stopped here for a null
    // item; OnTimer does that when the count turns negative.
    if (item) SetTimer(kTimerSpinner, 50, nullptr);
}

// Returns the tree's answer, nonzero for a changed selection; the scrolling and the repaint happen
// only then. A null item skips the scrolling.
int epWndTreeView::SelectItem(xTreeItem* item)
{
    if (!m_pTree) return 0;
    SelectionWatch watch(m_pTree);
    const int changed = m_pTree->SelectItem(item, 0);
    if (changed && ::IsWindow(GetSafeHwnd()))
    {
        RECT row;
        if (item && m_pTree->GetItemRect(item, &row)) ScrollByRect(&row);
        Invalidate(TRUE);
    }
    return changed;
}

void epWndTreeView::SetDropHighlight(xTreeItem* item)
{
    if (m_pTree && m_pTree->SetDropHilightItem(item) && ::IsWindow(GetSafeHwnd())) Invalidate(TRUE);
}

void epWndTreeView::PaintCyclone(xTreeItem* item)
{
    // The item must belong to this tree and be visible, otherwise its rectangle says nothing about
    // this window.
    if (!m_pTree || !item || !::IsWindow(GetSafeHwnd()) || item->GetOwner() != m_pTree || !item->IsVisible()) return;
    // The spinner's rectangle is taken from the layout, so pending changes are laid out before it
    // is read.
    if (m_pTree->IsModified()) m_pTree->CalcRelayout();
    RECT r = item->GetCycloneRect();
    const CPoint pos = GetDeviceScrollPos();
    // Two rectangles are kept: r in tree coordinates for the drawing origin, client for the place
    // on the screen. With r.top at 500 and a scroll position of 480, client.top is 20.
    RECT client = r;
    Shift(&client, -pos.x, -pos.y);
    // Painting straight to the window keeps a tick to the spinner's small area and leaves the
    // other rows alone.
    CClientDC dc(this);
    {
        xMemDC mem(&dc, &client);
        if (mem.GetSafeHdc())
        {
            mem.FillBack(xVisualManager::GetInstance() ? xVisualManager::GetInstance()->GetColor(0) : RGB(255, 255, 255));
            ::SetViewportOrgEx(mem.GetSafeHdc(), -r.left, -r.top, nullptr);
            m_pTree->GetCyclone(1);
            // The busy item is compared again after GetCyclone, which can make the tree let go of
            // it. If it no longer matches, the area gets the background alone.
            if (item == m_pTree->GetCycloneItem()) m_pTree->DrawCyclone(mem.GetSafeHdc(), item);
            ::SetViewportOrgEx(mem.GetSafeHdc(), 0, 0, nullptr);
            mem.EndPaint(SRCCOPY);
        }
    }
}

void epWndTreeView::OnDraw(CDC* dc, zRect clip)
{
    if (!m_pTree || clip.IsRectEmpty()) return;
    // The map mode and window origin set below are undone by RestoreDC, so the caller gets its
    // device context back as it was.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    ::SetWindowOrgEx(dc->GetSafeHdc(), 0, 0, nullptr);
    {
        RECT area = clip;
        xMemDC mem(dc, &area);
        if (mem.GetSafeHdc())
        {
            mem.FillBack(xVisualManager::GetInstance() ? xVisualManager::GetInstance()->GetColor(0) : RGB(255, 255, 255));
            // The viewport origin puts the clip's corner at the bitmap's corner. Scrolled down by
            // 300 with clip.top at 50, tree row 350 lands on bitmap row 0.
            const CPoint pos = GetDeviceScrollPos();
            ::SetViewportOrgEx(mem.GetSafeHdc(), -(pos.x + clip.left), -(pos.y + clip.top), nullptr);
            m_pTree->OnDraw(mem.GetSafeHdc());
            ::SetViewportOrgEx(mem.GetSafeHdc(), 0, 0, nullptr);
            mem.EndPaint(SRCCOPY);
        }
    }
    dc->RestoreDC(saved);
}

// ---------------------------------------------------------------- epWndBankView

IMPLEMENT_DYNAMIC(epWndBankView, epWndTreeView)

BEGIN_MESSAGE_MAP(epWndBankView, epWndTreeView)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_RBUTTONUP()
ON_WM_DESTROY()
ON_MESSAGE(epWndBankView::WM_BANK_HOVER_PREVIEW, OnHoverPreview)
ON_MESSAGE(EP_WM_DRAGENTER, OnDragEnterMessage)
ON_MESSAGE(EP_WM_DRAGOVER, OnDragOverMessage)
ON_MESSAGE(EP_WM_DROPEX, OnDropExMessage)
ON_MESSAGE(EP_WM_DRAGLEAVE, OnDragLeaveMessage)
END_MESSAGE_MAP()

epWndBankView::epWndBankView() : m_private(u"QBank", u"$private.qdb"), m_local(u"QBank", u"$local.qdb"), m_tree(this)
{
    // The base class reaches the tree through this pointer. It can be set only here, because the
    // base constructor runs before m_tree exists.
    m_pTree = &m_tree;
    SetTransferItem(nullptr);
}

epWndBankView::~epWndBankView()
{
    // The bank roots point at entries of this pane's lists, which go with it: the model is
    // emptied, and a later pane fills it again from the list files.
    m_tree.OnDestory();
    epGetBankTree().RemoveAllChildrenItems();
}

int epWndBankView::OnCreate(LPCREATESTRUCT cs)
{
    if (epWndTreeView::OnCreate(cs) == -1) return -1;
    m_tree.SetIconPainter(new epResourceIconPainter());
    // Registering a drop target needs a window, so it waits until the base class has created it.
    m_dropTarget.Register(this);
    return 0;
}

void epWndBankView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Return on a question opens its preview; on a branch the tree toggles it.
    xTreeItem* selected = m_tree.GetSelectedItem();
    // Any other key, and Return on something that is not a question, gives null here and goes on
    // to the tree.
    const esQItem* q = key == VK_RETURN ? GetBankItem(&m_tree, selected) : nullptr;
    if (q && q->isExam())
    {
        ShowExamPreview(selected, 1);
        return;
    }
    epWndTreeView::OnKeyDown(key, repeat, flags);
}

void epWndBankView::OnDestroy()
{
    // The tree is released while the window still exists. The destructor calls the same method
    // again, so it has to stand a second call.
    m_tree.OnDestory();
    epWndTreeView::OnDestroy();
}

int epWndBankView::OnTreeEvent(const zqTreeMsg& msg)
{
    switch (msg.code)
    {
    case zqTreeMsg::Hover:
        // While a drag runs, hovering neither opens nor closes a preview.
        if (GetTransferItem()) return 0;
        // Only the item's icon and text open a preview; anywhere else hides it.
        if (msg.item && (msg.hitCode == xTreeView::HitIcon || msg.hitCode == xTreeView::HitText) &&
            ShowExamPreview(msg.item) == 1)
            return 1;
        ClosePreview(0);
        return 1;
    case zqTreeMsg::Expanding:
        // A branch is read from its bank at the first expansion. One that is loaded or already has
        // children opens without touching the file; otherwise the result of LoadChildren is the
        // answer to the event.
        if (!msg.item || msg.item->IsLoaded() || msg.item->HasChildren()) return 1;
        return LoadChildren(&m_tree, msg.item);
    case zqTreeMsg::BeginDrag:
        // Returns only when the drag is over, because StartDrag runs the whole drag and drop loop.
        if (msg.item) StartDrag(msg.item);
        return 1;
    default:
        return 1;
    }
}

UINT epWndBankView::GetItemFormat()
{
    // Registering the same name again returns the same format number, so no caller has to keep it.
    return ::RegisterClipboardFormatW(u"Varnica Question Item");
}

BOOL epWndBankView::OnMouseWheel(UINT flags, short delta, CPoint p)
{
    // An open preview takes the wheel wherever the pointer is, and the tree stays where it was.
    if (m_preview.GetSafeHwnd() && m_preview.IsWindowVisible())
    {
        m_preview.ScrollByWheel(delta);
        return TRUE;
    }
    return epWndTreeView::OnMouseWheel(flags, delta, p);
}

LRESULT epWndBankView::OnHoverPreview(WPARAM, LPARAM)
{
    if (IsBankTransferActive()) return 1;
    // The pointer is read now and not taken from the message, since it may have moved while the
    // message waited.
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    xTreeItem* item = nullptr;
    m_tree.HitTest(ToTree(cursor), &item);
    if (item) ShowExamPreview(item);
    return 1;
}

// Returns 1 when the preview shows the item already or is now given it, and also when its window
// cannot be made. With 0 the hover handler goes on to hide the preview. The checks run from cheap
// to costly, so the bank is opened only for a question that is not on show yet.
int epWndBankView::ShowExamPreview(xTreeItem* item, int fromKey)
{
    CRect r;
    if (!item || !::IsWindow(GetSafeHwnd()) || !m_tree.GetItemRect(item, &r)) return 0;
    const CPoint pos = GetDeviceScrollPos();
    // The row goes from tree to client to screen coordinates: a top of 500 at scroll position 480
    // is 20 in the window, and 220 on the screen if the client area starts at 200.
    Shift(&r, -pos.x, -pos.y);
    ClientToScreen(&r);
    POINT cursor;
    // A preview asked for by mouse needs the pointer inside the row. One opened by key skips this,
    // as the pointer may be anywhere.
    if (!fromKey && (!::GetCursorPos(&cursor) || !r.PtInRect(cursor))) return 0;
    // Not over a dialog, while the user walks the tree with the Left key, or under a menu.
    auto* frame = dynamic_cast<xMDIFrameWnd*>(AfxGetMainWnd());
    if ((frame && frame->IsModalDlgOpened()) || ::GetKeyState(VK_LEFT) < 0 || xPopupMenu::GetActiveMenu()) return 0;
    if (!m_preview.GetSafeHwnd() && !m_preview.CreatePreview(this)) return 1;
    // Moving the mouse within a row raises this again and again; leaving here saves reading the
    // question from the file each time.
    if (m_preview.IsShowing(item)) return 1;
    esQItem* q = GetBankItem(&m_tree, item);
    if (!q || !q->isExam()) return 0;
    esQExam exam;
    // The lambda's result comes back through InOpenBank, so a bank that does not open and a
    // question that is not found both end here.
    if (!InOpenBank(item, [&](esQBank& bank) { return bank.GetExam(q->m_nIID, exam); })) return 0;
    // The question's stems as the editor takes them (a version, the sheet, the paragraphs); the
    // preview owns the block. A row whose body is no question gives its raw bytes, which the
    // preview refuses by their version.
    zMemory stems;
    int made = 0;
    try
    {
        made = exam.GetData(stems, 0);
    }
    catch (int)
    {
        made = 0;
    }
    const zMemory& body = made ? stems : exam.m_body;
    const LONG size = body.GetLength();
    if (size <= 0) return 0;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)size);
    void* bytes = block ? ::GlobalLock(block) : nullptr;
    if (!bytes)
    {
        // Until ShowQuestion takes the block it belongs to this method, so a failed lock has to
        // free it.
        if (block) ::GlobalFree(block);
        return 0;
    }
    memcpy(bytes, body.GetData(), (size_t)size);
    ::GlobalUnlock(block);
    r.InflateRect(zPixel(5), zPixel(5));
    m_preview.ShowQuestion(item, &r, block);
    return 1;
}

int epWndBankView::ClosePreview(int immediately)
{
    if (!m_preview.GetSafeHwnd()) return 0;
    // The immediate form hides at once. The other hands over a null item and leaves the hiding to
    // the preview.
    if (immediately)
        m_preview.HideNow();
    else
        m_preview.ShowQuestion(nullptr, nullptr, nullptr);
    epDoEvent(-1);
    return 1;
}

void epWndBankView::StartDrag(xTreeItem* item)
{
    esQItem* q = GetBankItem(&m_tree, item);
    // Roots and captions cannot be dragged; trying it just closes the preview.
    if (!q || !(q->isSubject() || q->isFolder() || q->isExam()))
    {
        ClosePreview(0);
        return;
    }
    // Set before anything else happens, so that hover events arriving from here on do not open a
    // preview again.
    SetTransferItem(item);
    ClosePreview(1);
    epDoEvent(-1);
    SelectItem(item);
    SetDropHighlight(nullptr);
    // What travels is the item's path in the tree and not its pointer, so the data still has a
    // meaning after the tree is rebuilt.
    const std::unique_ptr<zMemory> path = xTreePath(item, 0).GetData();
    HGLOBAL block = path ? ::GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)path->GetLength()) : nullptr;
    if (block)
    {
        if (void* bytes = ::GlobalLock(block))
        {
            memcpy(bytes, path->GetData(), (size_t)path->GetLength());
            ::GlobalUnlock(block);
        }
        COleDataSource source;
        // The data source takes over the block and releases it, so there is no GlobalFree here.
        source.CacheGlobalData((CLIPFORMAT)GetItemFormat(), block);
        source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    }
    // Cleared on every way out of the drag, also when no block could be made; a value left behind
    // would keep hovering switched off.
    SetTransferItem(nullptr);
    SetDropHighlight(nullptr);
    // DoDragDrop runs its own message loop, in which the window can be destroyed, hence the check
    // before the timer is touched.
    if (::IsWindow(GetSafeHwnd())) KillTimer(kTimerDropExpand);
}

void epWndBankView::RefreshCutMark()
{
    // With nothing marked the clipboard is not opened at all. The method can therefore move or
    // clear a mark but never makes the first one.
    if (!::IsWindow(GetSafeHwnd()) || !m_tree.GetCuttingItem()) return;
    xTreeItem* cut = nullptr;
    const UINT format = GetItemFormat();
    if (::IsClipboardFormatAvailable(format) && ::OpenClipboard(GetSafeHwnd()))
    {
        if (HANDLE data = ::GetClipboardData(format))
        {
            const void* bytes = ::GlobalLock((HGLOBAL)data);
            if (bytes)
            {
                const xTreePath path(bytes, (size_t)::GlobalSize((HGLOBAL)data));
                ::GlobalUnlock((HGLOBAL)data);
                // The mark survives only if the clipboard still holds a cut path that leads to an
                // item. After a copy, or when another format has replaced the data, cut stays null
                // and the mark goes.
                if (path.IsCut()) cut = m_tree.GetItem(path);
            }
        }
        ::CloseClipboard();
    }
    if (cut != m_tree.GetCuttingItem())
    {
        m_tree.SetCuttingItem(cut);
        RefreshTree();
    }
}

void epWndBankView::RefreshTree()
{
    m_tree.Update();
}

// ---------------------------------------------------------------- commands

namespace
{
// The kind of the selection's bank item: -1 none (a caption or nothing), 1 root, 2 subject,
// 3 folder, 5 question, 0 anything else.
int SelectionKind(xTreeItem* item)
{
    epBankData* data = GetBankData(item);
    if (!data) return -1;
    const esQItem* q = data->GetItem();
    // The id is tested before the kinds, since id 0 is what marks a bank's root in this pane.
    if (q->m_nID == 0) return 1;
    if (q->isSubject()) return 2;
    if (q->isFolder()) return 3;
    if (q->isExam()) return 5;
    return 0;
}

int IsBankReadOnly(xTreeItem* item)
{
    const zwstr path = GetBankFilePath(item);
    // An empty path or a missing file counts as read-only too, which switches the commands that
    // ask here off.
    return path.IsEmpty() || !epFileExist(path.GetString(), 0) || epFileReadOnly(path, 0);
}

zwstr Formatted(WORD number, const zwstr& value)
{
    eString format(number);
    zwstr text;
    text.Format(format.GetString(), value.GetString());
    return text;
}

void RefreshText(xTreeItem* item)
{
    // The row keeps its own text, so a new title or number in the data shows only after this.
    if (epBankData* data = GetBankData(item)) item->SetText(data->GetText());
}
} // namespace

std::vector<UINT> epWndBankView::GetContextCommands()
{
    // The lists are in menu order, with 0 for a separator. A kind without a list gives an empty
    // one, and OnRButtonUp then opens no menu.
    switch (SelectionKind(m_tree.GetSelectedItem()))
    {
    case -1: return {650, 673, 0, 666, 665};
    case 3: return {652, 0, 655, 656, 657, 658, 0, 667, 668, 669, 663, 0, 676, 678, 677, 0, 674, 666, 665, 0, 680};
    case 2: return {652, 0, 667, 668, 669, 663, 0, 676, 675, 666, 665, 0, 680};
    case 5: return {671, 0, 667, 668, 669, 664, 663, 0, 674, 665, 0, 680};
    case 1: return {651, 0, 669, 0, 674, 663, 0, 666, 665, 670, 0, 679};
    default: return {};
    }
}

std::vector<UINT> epWndBankView::GetToolbarCommands()
{
    return {652, 0, 667, 668, 669, 663, 0, 676, 678, 677};
}

// The state is worked out from the selection and the file at every call and nothing is stored, so
// a changed selection or a file made read-only counts at the next update.
BOOL epWndBankView::IsCommandEnabled(UINT id)
{
    xTreeItem* item = m_tree.GetSelectedItem();
    const int kind = SelectionKind(item);
    epBankCaption* caption = GetBankCaption(item);
    switch (id)
    {
    case ID_BANK_NEW:
    case ID_BANK_OPEN: return caption && caption->GetGroup() == -3;
    case ID_BANK_NEW_SUBJECT: return kind == 1;
    case ID_BANK_NEW_FOLDER: return kind == 2 || kind == 3;
    // Kind 1 passes too: on a bank's root, delete means the whole bank, which OnDelete tells
    // apart.
    case ID_BANK_DELETE: return kind >= 0 && !IsBankReadOnly(item);
    case ID_BANK_REFRESH: return kind >= 0;
    case ID_BANK_RENUMBER_TITLE:
    case ID_BANK_RENUMBER_ORDER: return (kind == 2 || kind == 3) && !IsBankReadOnly(item);
    // The kind is tested first, because a kind of 0 or more means there is a bank item behind the
    // pointer that is read next.
    case ID_BANK_RENAME: return kind >= 0 && GetBankItem(&m_tree, item)->m_nID >= 0;
    case ID_BANK_SUBJECT_PROPS: return TRUE;
    // The last argument makes MoveItem answer whether the exchange is possible without doing it.
    // At the end of a branch the neighbour is null and the answer is 0.
    case ID_BANK_MOVE_DOWN: return item && MoveItem(item, item->GetNextItem(), 1);
    case ID_BANK_MOVE_UP: return item && MoveItem(item, item->GetPreviousItem(), 1);
    case ID_BANK_SHOW_FILE:
        return item && item->IsTopLevel() && GetBankRoot(item) && epFileExist(GetBankFilePath(item).GetString(), 0);
    case ID_BANK_EXPORT: return item && !item->IsTopLevel() && (kind == 2 || kind == 3 || kind == 5);
    case ID_BANK_COPY: return kind > 0 && GetBankItem(&m_tree, item)->m_nID > 0;
    case ID_BANK_CUT: return kind > 0 && GetBankItem(&m_tree, item)->m_nID > 0 && !IsBankReadOnly(item);
    case ID_BANK_PASTE: return CanPaste();
    case ID_BANK_REPLACE: return CanReplace();
    default:
        if (id >= ID_BANK_TYPED_FOLDER_FIRST && id <= ID_BANK_TYPED_FOLDER_LAST) return kind == 2 || kind == 3;
        return FALSE;
    }
}

BOOL epWndBankView::RunCommand(UINT id)
{
    // Asked again because the selection may have changed since the button was drawn. The move
    // commands below depend on it: it guarantees that an item is selected.
    if (!IsCommandEnabled(id)) return FALSE;
    switch (id)
    {
    case ID_BANK_OPEN: OnOpenBank(); return TRUE;
    case ID_BANK_DELETE: OnDelete(); return TRUE;
    case ID_BANK_REFRESH: OnRefresh(); return TRUE;
    case ID_BANK_RENUMBER_TITLE: Renumber(1); return TRUE;
    case ID_BANK_RENUMBER_ORDER: Renumber(0); return TRUE;
    case ID_BANK_MOVE_DOWN:
    case ID_BANK_MOVE_UP:
    {
        xTreeItem* item = m_tree.GetSelectedItem();
        MoveItem(item, id == ID_BANK_MOVE_DOWN ? item->GetNextItem() : item->GetPreviousItem(), 0);
        return TRUE;
    }
    case ID_BANK_SHOW_FILE: OnShowInExplorer(); return TRUE;
    case ID_BANK_RENAME: OnRename(); return TRUE;
    case ID_BANK_NEW_FOLDER: OnNewFolder(); return TRUE;
    case ID_BANK_NEW: OnNewBank(); return TRUE;
    case ID_BANK_NEW_SUBJECT: OnNewSubject(); return TRUE;
    case ID_BANK_SUBJECT_PROPS: OnSubjectProperties(); return TRUE;
    case ID_BANK_EXPORT: OnExportQuestions(); return TRUE;
    case ID_BANK_COPY: PutItemOnClipboard(0); return TRUE;
    case ID_BANK_CUT: PutItemOnClipboard(1); return TRUE;
    case ID_BANK_PASTE: OnPaste(); return TRUE;
    case ID_BANK_REPLACE: OnReplaceQuestion(); return TRUE;
    default:
        if (id >= ID_BANK_TYPED_FOLDER_FIRST && id <= ID_BANK_TYPED_FOLDER_LAST)
        {
            OnNewTypedFolder(id);
            return TRUE;
        }
        return FALSE;
    }
}

BOOL epWndBankView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // With handlerInfo set the caller wants to know who would handle the command and not to run
    // it, so the question goes to the base class.
    if (id >= ID_BANK_NEW && id <= ID_BANK_EXPORT && !handlerInfo)
    {
        if (code == (int)CN_UPDATE_COMMAND_UI)
        {
            static_cast<CCmdUI*>(extra)->Enable(IsCommandEnabled(id));
            return TRUE;
        }
        // The command counts as handled even when RunCommand refuses it, which keeps it from
        // travelling on to another handler.
        if (code == CN_COMMAND) return RunCommand(id) || TRUE;
    }
    return epWndTreeView::OnCmdMsg(id, code, extra, handlerInfo);
}

void epWndBankView::OnRButtonUp(UINT flags, CPoint p)
{
    // The selection the right button made is what the menu acts on; its commands come back to
    // this window, which enables them.
    ClosePreview(1);
    const std::vector<UINT> ids = GetContextCommands();
    // A list that is empty or holds nothing but separators opens no menu.
    if (std::any_of(ids.begin(), ids.end(), [](UINT id) { return id != 0; }))
    {
        auto* panel = new xPopupMenuPanel(this, TRUE);
        panel->AddCommands(ids);
        POINT screen = p;
        ClientToScreen(&screen);
        xPopupMenu::OpenAt(this, panel, zPoint(screen.x, screen.y));
    }
    epWndTreeView::OnRButtonUp(flags, p);
}

void epWndBankView::OnNewBank()
{
    ClosePreview(1);
    const zwstr path = CreateLocalBank(zwstr(), this);
    if (path.IsEmpty()) return;
    // The list takes the entry over when Add succeeds. When it refuses, the entry is still ours
    // and is deleted.
    auto* entry = new epSourceFile(path);
    // A bank made over a file the list names already is not listed twice.
    if (!m_local.Add(entry))
    {
        delete entry;
        return;
    }
    m_local.Save();
    AddBankRoot(&m_tree, entry, kBankImageLocal);
    RefreshTree();
}

void epWndBankView::OnNewSubject()
{
    ClosePreview(1);
    xTreeItem* root = m_tree.GetSelectedItem();
    if (!GetBankRoot(root)) return;
    epDlgBankNewSubject dialog(nullptr, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    esQSubject subject;
    if (!dialog.GetSubject(&subject)) return;
    esQBank bank(GetBankFilePath(root));
    auto item = std::make_unique<esQItem>();
    if (!bank.InsertSubject(item.get(), subject)) return;
    // Closed before the tree changes, since expanding the root may read the same file.
    bank.Close();
    item->m_nPID = 0;
    // Kept apart because release() below gives the item away, while the id is still needed to find
    // the row.
    const int id = item->m_nID;
    // A root never opened reads its subjects from the file, the new one among them; adding a row
    // as well would show it twice. A loaded root gets just the new row and is sorted.
    if (!root->IsLoaded() && !root->HasChildren())
        m_tree.Expand(root);
    else
    {
        AddChildItem(&m_tree, root, item.release())->NotifyItemLoaded();
        root->Sort();
        m_tree.Expand(root);
    }
    // Looked up by id, which works for both ways above: the row may come from the file or have
    // been moved by the sort.
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (GetBankItem(&m_tree, root->GetChild(i))->m_nID == id) SelectItem(root->GetChild(i));
    RefreshTree();
}

void epWndBankView::OnSubjectProperties()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    esQItem* q = GetBankItem(&m_tree, item);
    if (!q || !q->isSubject()) return;
    std::unique_ptr<esQBank> bank = OpenBankOf(item);
    if (!bank->Open(1)) return;
    esQSubject subject;
    if (!bank->GetSubject(q, subject)) return;
    // The bank is not held open while the user fills in the dialog. It is opened again for the
    // change.
    bank->Close();
    epDlgBankNewSubject dialog(&subject, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    dialog.GetSubject(&subject);
    if (!bank->Open(1) || !bank->ModifySubject(q, subject)) return;
    bank->Close();
    // The text is rebuilt before the sort, so the branch is ordered with the row's new contents.
    RefreshText(item);
    if (xTreeItem* parent = item->GetParent()) parent->Sort();
    RefreshTree();
}

void epWndBankView::OnNewFolder()
{
    ClosePreview(1);
    xTreeItem* parent = m_tree.GetSelectedItem();
    esQItem* selection = GetBankItem(&m_tree, parent);
    if (!selection || !(selection->isSubject() || selection->isFolder())) return;
    epDlgBnkFolder dialog(parent, nullptr, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    auto item = std::make_unique<esQItem>();
    dialog.GetFolder(item.get());
    // The folder goes directly under the selected subject or folder; the bank needs this parent id
    // when the row is inserted.
    item->m_nPID = selection->m_nID;
    std::unique_ptr<esQBank> bank = OpenBankOf(parent);
    if (!bank->InsertFolder(item.get())) return;
    bank->Close();
    const int id = item->m_nID;
    // As with a new subject: an unloaded branch gets the folder by reading the file, a loaded one
    // by adding the row.
    if (!parent->IsLoaded() && !parent->HasChildren())
        m_tree.Expand(parent);
    else
    {
        AddChildItem(&m_tree, parent, item.release());
        parent->Sort();
        m_tree.Expand(parent);
    }
    for (int i = 0; i < parent->GetChildCount(); ++i)
        if (GetBankItem(&m_tree, parent->GetChild(i))->m_nID == id) SelectItem(parent->GetChild(i));
    RefreshTree();
}

void epWndBankView::OnNewTypedFolder(UINT id)
{
    const int index = (int)id - ID_BANK_TYPED_FOLDER_FIRST;
    if (index < 0 || index > 7) return;
    // Number 5 is left out: indexes 0 to 3 give 1 to 4, and indexes 4 to 7 give 6 to 9. The titles
    // are thus the texts 5051 to 5054 and 5056 to 5059.
    const int number = index < 4 ? index + 1 : index + 2;
    ClosePreview(1);
    xTreeItem* parent = m_tree.GetSelectedItem();
    esQItem* selection = GetBankItem(&m_tree, parent);
    if (!selection || !(selection->isSubject() || selection->isFolder())) return;
    auto item = std::make_unique<esQItem>();
    item->m_strTitle = eString((WORD)(5050 + number));
    item->m_nSerial = 0;
    item->m_nPID = selection->m_nID;
    std::unique_ptr<esQBank> bank = OpenBankOf(parent);
    if (!bank->InsertFolder(item.get())) return;
    bank->Close();
    // A branch not loaded yet loads the new folder with the others.
    if (!parent->IsLoaded() && !parent->HasChildren())
    {
        m_tree.Expand(parent);
        xTreeItem* made = nullptr;
        // The item was not released on this path, so its id can still be read; the rows compared
        // here are the ones loaded from the file.
        for (int i = 0; i < parent->GetChildCount() && !made; ++i)
            if (GetBankItem(&m_tree, parent->GetChild(i))->m_nID == item->m_nID) made = parent->GetChild(i);
        if (made) SelectItem(made);
        RefreshTree();
        return;
    }
    xTreeItem* child = AddChildItem(&m_tree, parent, item.release());
    parent->Sort();
    m_tree.Expand(parent);
    SelectItem(child);
    RefreshTree();
}

void epWndBankView::OnDelete()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    if (!item) return;
    // The preview may show an item of the branch that goes.
    ClosePreview(1);
    // A top-level item stands for a bank file and its list entry, anything below it for a record
    // inside the bank.
    if (item->IsTopLevel())
        RemoveLocalBank(item);
    else
        DeleteBankItem(item);
}

int epWndBankView::RemoveLocalBank(xTreeItem* item)
{
    epBankRoot* root = GetBankRoot(item);
    if (!item || !item->IsTopLevel() || !root || root->GetItem()->m_nID != 0) return 0;
    if (esMsgBox(Formatted(4105, item->GetText()).GetString(), MB_YESNO | MB_ICONINFORMATION) != IDYES) return 0;
    epSourceFile* entry = root->GetEntry();
    if (!entry) return 0;
    const zwstr path = entry->GetPath();
    // The file goes first: if it cannot be moved, the list and the tree keep the bank. Afterwards
    // the list is saved, so a later start does not name a file that is gone.
    if (!RecycleBankFile(path)) return 0;
    epSourceList* list = entry->GetOwner();
    if (list)
    {
        list->Remove(entry);
        list->Save();
    }
    m_tree.DeleteItem(item);
    RefreshTree();
    esMsgBox(eString(3819).GetString(), MB_ICONINFORMATION);
    return 1;
}

int epWndBankView::RecycleBankFile(const zwstr& path)
{
    if (!epFileExist(path.GetString(), 0)) return 0;
    if (!epMoveToTrash(path))
    {
        esMsgBox(Formatted(3820, path).GetString(), MB_ICONERROR);
        SetFocus();
        return 0;
    }
    // The file is looked for once more, so a move that reports success but leaves the file in
    // place counts as a failure.
    return !epFileExist(path.GetString(), 0);
}

int epWndBankView::DeleteBankItem(xTreeItem* item)
{
    esQItem* q = GetBankItem(&m_tree, item);
    // Ids of 0 and below are refused, which leaves the records stored in the bank.
    if (!item || item->IsTopLevel() || !q || q->m_nID <= 0) return 0;
    WORD question;
    if (q->isExam())
        question = 4103;
    else if (q->isFolder())
        question = 4102;
    else if (q->isSubject())
        question = 4104;
    else
        return 0;
    if (esMsgBox(Formatted(question, q->GetTitle()).GetString(), MB_YESNO | MB_ICONINFORMATION) != IDYES) return 0;
    std::unique_ptr<esQBank> bank = OpenBankOf(item);
    // A refused deletion leaves the row in place, so the tree goes on showing what the bank holds.
    if (!bank->DeleteItem(q)) return 0;
    bank->Close();
    m_tree.DeleteItem(item);
    RefreshTree();
    // The cut item may have been inside the deleted branch, so the mark is dropped whichever item
    // carried it.
    m_tree.SetCuttingItem(nullptr);
    return 1;
}

void epWndBankView::OnRefresh()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    esQItem* q = GetBankItem(&m_tree, item);
    if (!q || q->m_nID < 0) return;
    ClosePreview(1);
    // Reads the children again even when the branch is loaded, unlike expanding, which keeps what
    // is there.
    LoadChildren(&m_tree, item);
    m_tree.Expand(item);
    RefreshTree();
}

void epWndBankView::Renumber(int byTitle)
{
    xTreeItem* item = m_tree.GetSelectedItem();
    esQItem* q = GetBankItem(&m_tree, item);
    if (!q || !(q->isSubject() || q->isFolder())) return;
    std::unique_ptr<esQBank> bank = OpenBankOf(item);
    if (!bank->Open(1)) return;
    // Filled by RenumberChildren with item id to new number, from which the loaded rows are
    // brought up to date without reading the bank again.
    zMapIntToInt map;
    if (!bank->RenumberChildren(q, map, byTitle)) return;
    bank->Close();
    for (int i = 0; i < item->GetChildCount(); ++i)
    {
        xTreeItem* child = item->GetChild(i);
        epBankData* data = GetBankData(child);
        if (!data) continue;
        const int serial = map.Find(data->GetItem()->m_nID, 0);
        // Find gives 0 for an id that is not in the map; such a child keeps its number and text.
        if (serial == 0) continue;
        data->GetItem()->m_nSerial = serial;
        RefreshText(child);
    }
    item->Sort();
    RefreshTree();
}

// Moves an item by exchanging its number with the neighbour's and sorting again: with numbers 3
// and 5 the item takes 5, the neighbour 3, and the sort swaps the rows. Both must have the same
// parent.
int epWndBankView::MoveItem(xTreeItem* item, xTreeItem* sibling, int checkOnly)
{
    if (!item || !sibling || item == sibling || item->GetParent() != sibling->GetParent()) return 0;
    esQItem* a = GetBankItem(&m_tree, item);
    esQItem* b = GetBankItem(&m_tree, sibling);
    // Equal numbers are refused, because exchanging them would change nothing.
    if (!a || !b || a->m_nSerial == b->m_nSerial) return 0;
    if (checkOnly) return 1;
    if (!InOpenBank(item, [&](esQBank& bank) { return bank.ExchangeSerial(a, b); })) return 0;
    // The texts are made from a and b, so this counts on ExchangeSerial having changed both
    // objects along with the file.
    RefreshText(item);
    RefreshText(sibling);
    // A top-level item has no parent to sort, so the tree itself is sorted.
    if (xTreeItem* parent = item->GetParent())
        parent->Sort();
    else
        m_tree.Sort(nullptr);
    RefreshTree();
    return 1;
}

void epWndBankView::OnShowInExplorer()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    if (!item || !item->IsTopLevel() || !GetBankRoot(item)) return;
    const zwstr path = GetBankFilePath(item);
    if (xzFileExist(path.GetString(), 1))
        epShowFileInFolder(path);
    else
        SetFocus();
}

void epWndBankView::OnRename()
{
    ClosePreview(1);
    xTreeItem* item = m_tree.GetSelectedItem();
    epBankData* data = GetBankData(item);
    if (!data || data->GetItem()->m_nID < 0) return;
    esQItem* q = data->GetItem();
    const zwstr path = GetBankFilePath(item);
    if (path.IsEmpty() || !xzFileExist(path.GetString(), 1)) return;
    // For a root the title stored in the bank changes; the file keeps its name and path.
    if (q->m_nID == 0)
    {
        epDlgRename dialog(q->m_strTitle, this);
        if (RunModalDialog(&dialog) != IDOK || !dialog.IsChanged(q->m_strTitle)) return;
        const zwstr name = dialog.GetName();
        esQBank bank(path);
        if (!bank.RenameBank(name)) return;
        bank.Close();
        q->m_strTitle = name;
        item->SetText(name);
        RefreshTree();
        return;
    }
    if (q->isFolder())
    {
        epDlgBnkFolder dialog(item->GetParent(), q, this);
        if (RunModalDialog(&dialog) != IDOK) return;
        esQItem entered;
        dialog.GetFolder(&entered);
        // An unchanged title and number end here, without writing to the bank.
        if (entered.m_strTitle.Compare(q->m_strTitle.GetString()) == 0 && entered.m_nSerial == q->m_nSerial) return;
        esQBank bank(path);
        if (!bank.RenameItem(q, entered.m_nSerial, entered.m_strTitle)) return;
        bank.Close();
        RefreshText(item);
        if (xTreeItem* parent = item->GetParent()) parent->Sort();
        RefreshTree();
        return;
    }
    // Subjects change through their properties.
    if (!q->isExam()) return;
    epDlgRename dialog(q->m_strTitle, this);
    if (RunModalDialog(&dialog) != IDOK || !dialog.IsChanged(q->m_strTitle)) return;
    esQBank bank(path);
    // The question keeps its number: a new title is no reason to lose its place.
    if (!bank.RenameItem(q, q->m_nSerial, dialog.GetName())) return;
    bank.Close();
    RefreshText(item);
    RefreshTree();
}

int epWndBankView::OpenBankFile(const zwstr& path)
{
    if (!epFileExist(path.GetString(), 1)) return 0;
    // A bank already in the list is reported and not added again.
    if (m_local.Find(path))
    {
        esMsgBox(Formatted(2352, path).GetString(), MB_ICONINFORMATION);
        return 0;
    }
    zwstr error;
    int read = 0;
    {
        esQBank bank(path);
        if (bank.Open(1))
        {
            // Opening is not enough: the file counts as a bank only when its information can be
            // read as well.
            BANK_INFO info;
            read = bank.GetBankInfo(&info);
        }
        if (!read && !bank.GetLastErrorMessage().IsEmpty())
        {
            // The text is put together while the bank object still exists but shown later, because
            // the file may yet turn out to be an older bank that can be converted.
            error.Format(u"Error %d: ", bank.GetLastErrorCode());
            // The reason, then the file it is about (any length).
            error << bank.GetLastErrorMessage().GetString() << u"\n" << path.GetString();
        }
        bank.Close();
    }
    // A successful conversion replaces this with the new bank's path, so the entry made below
    // names the new file and not the one the user chose.
    zwstr added = path;
    // A bank of the older format is converted when the user agrees; the new bank is added.
    const int converted = read ? 0 : ConvertOldBank(this, added);
    if (!read && converted <= 0)
    {
        // A failed conversion told the user itself.
        if (converted == 0 && !error.IsEmpty())
        {
            esMsgBox(error.GetString(), MB_ICONERROR);
            SetFocus();
        }
        return 0;
    }
    auto* entry = new epSourceFile(added);
    if (!m_local.Add(entry))
    {
        delete entry;
        return 0;
    }
    m_local.Save();
    AddBankRoot(&m_tree, entry, kBankImageLocal);
    RefreshTree();
    return 1;
}

void epWndBankView::OnOpenBank()
{
    static int s_firstTime = 1;
    eString filter(4098);
    CFileDialog dialog(TRUE, u"qdb", nullptr, OFN_READONLY | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.GetString(), this);
    // Declared outside the block because the dialog keeps a pointer to its text, which has to stay
    // valid until the dialog closes.
    zwstr folder;
    if (s_firstTime)
    {
        folder = epGetDataPath(u"QBank", 1);
        dialog.GetOFN().lpstrInitialDir = folder.GetString();
    }
    if (RunModalDialog(&dialog) != IDOK) return;
    // Cleared only after a file was chosen. A cancelled dialog starts in the bank folder again the
    // next time; afterwards the dialog picks its own starting folder.
    s_firstTime = 0;
    const CString chosen = dialog.GetPathName();
    OpenBankFile(zwstr((const WCHAR*)chosen));
}

void epWndBankView::OnExportQuestions()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    esQItem* q = GetBankItem(&m_tree, item);
    if (!item || item->IsTopLevel() || !q || !(q->isSubject() || q->isFolder() || q->isExam())) return;
    // The dialog gets a pointer to this local path, which is valid for as long as the modal dialog
    // runs.
    xTreePath path(item, 0);
    const int count = CountExamsAt(path);
    // The questions are counted beforehand, so an empty subject or folder gives a message in place
    // of a dialog with nothing to export.
    if (count > 0)
    {
        epDlgQuesExport dialog(&path, count, this);
        RunModalDialog(&dialog);
    }
    else
        esMsgBox(u"选定课目或目录内未找到试题!", MB_ICONINFORMATION);
}
