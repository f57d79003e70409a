// The symbol tool box: its groups, layout, cached rendering, hover, switching, picking,
// dragging, dropping and commands.
#include "app/panes/epwndtoolbox.h"
#include <gdi_dib.h>

#include <afxcmdui.h>
#include <afxole.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/panes/eprestreectrl.h"
#include "app/panes/epsidepanes.h"
#include "app/panes/epstorage.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/eptoolboxselection.h"
#include "app/shell/services/epprogramcursor.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

// Draws a pane of symbol groups, one of them open between the stacked headers, and turns mouse,
// wheel, drag and command input into changes to it. Layout gives headers, contents and arrows in
// unscrolled coordinates; Render draws them into a cached bitmap and copies out the part
// headerScroll selects, so later paints and hover repairs are plain copies. HitTest sets the hot
// fields that the mouse, cursor and menu handlers act on, and Refresh clears them. After symbols
// are added, LayoutNow must run before maxRow is used. A group's symbol list is loaded on first
// use.
IMPLEMENT_DYNAMIC(epWndToolBox, CWnd)

namespace
{
enum : UINT
{
    kTbRemoveGroup = 742,
    // The view commands form one contiguous range, and a list's view mode is the command less
    // kTbViewFirst: 743 gives mode 0, 748 gives mode 5. Renumbering them changes the modes that
    // OnViewMode stores.
    kTbViewFirst = 743,
    kTbViewLast = 748,
    kTbEditSymbol = 750,
    kTbOpenGroup = 770,
    kTbDeleteSymbol = 396,
    kTbPaste = 901,
    kTbCopy = 902,
    kTbReplace = 903,
};
const WORD kTbConfirmDelete = 2056;

// Right and bottom edges are outside, so stacked headers share no pixel row: with headers at 1 to
// 23 and 23 to 45, y = 23 belongs to the second alone.
bool TbInside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool TbEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

void TbOffset(RECT& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

bool TbSameText(const zwstr& a, const zwstr& b)
{
    return a.CompareNoCase(b) == 0;
}

// Library paths come upper-case and with either separator ("Symbols.lst", "RootList.lst").
bool TbSamePath(const zwstr& a, const zwstr& b)
{
    if (a.GetLength() != b.GetLength()) return false;
    for (int i = 0; i < a.GetLength(); ++i)
    {
        WCHAR x = a[(unsigned)i], y = b[(unsigned)i];
        if (x == u'\\') x = u'/';
        if (y == u'\\') y = u'/';
        if (x >= u'a' && x <= u'z') x = (WCHAR)(x - 32);
        if (y >= u'a' && y <= u'z') y = (WCHAR)(y - 32);
        if (x != y) return false;
    }
    return true;
}
// The pane's renderings are 32-bit top-down bitmaps whose pixels the symbol drawing can reach,
// so that it copies the symbols' kept pictures instead of drawing them again.
BOOL TbCreateRendering(CBitmap& bitmap, int width, int height)
{
    HBITMAP made = GdiCreateDib32(width, height);
    return made && bitmap.Attach(made);
}
} // namespace

// ---------------------------------------------------------------- groups

epSymbolGroup::~epSymbolGroup()
{
    delete list;
}

// File, folder and caption together identify a group; no two groups should agree in all three,
// which is why LoadGroups and AddLibrary call Find before they append.
BOOL epSymbolGroup::IsEqual(const zwstr& file, const zwstr& folder, const zwstr& name) const
{
    return TbSameText(caption, name) && TbSameText(folderPath, folder) && TbSamePath(filePath, file);
}

// Creates and loads the list on the first call and keeps it even when loading leaves it
// unavailable, so later calls return the same object without reading again. Code that must not
// cause a load reads the list field instead.
epSymbolList* epSymbolGroup::GetList()
{
    if (!list)
    {
        list = new epSymbolList;
        list->filePath = filePath;
        list->folderPath = folderPath;
        list->streamName = caption;
        list->Load();
    }
    return list;
}

// Takes ownership of the group, links it at the end and makes it the open one. After a run of
// appends the last group added is therefore current.
void epSymbolGroupList::Append(epSymbolGroup* group)
{
    group->prev = last;
    group->next = nullptr;
    (last ? last->next : first) = group;
    last = group;
    ++count;
    current = group;
}

// Unlinks and deletes the group, so no pointer to it may be used afterwards. If it was open, the
// group before it opens, or the one after it when it was first: with A, B, C and B open, removing
// B opens A. Removing the sole group leaves current null.
void epSymbolGroupList::Remove(epSymbolGroup* group)
{
    if (!group) return;
    if (current == group) current = group->prev ? group->prev : group->next;
    (group->prev ? group->prev->next : first) = group->next;
    (group->next ? group->next->prev : last) = group->prev;
    --count;
    delete group;
    // A width of -1 matches no real client size, so the next OnSize lays out again even when the
    // window's size is unchanged.
    lastWidth = lastHeight = -1;
}

void epSymbolGroupList::RemoveAll()
{
    while (first) Remove(first);
    current = nullptr;
}

epSymbolGroup* epSymbolGroupList::Find(const zwstr& file, const zwstr& folder, const zwstr& name) const
{
    for (epSymbolGroup* g = first; g; g = g->next)
        if (g->IsEqual(file, folder, name)) return g;
    return nullptr;
}

int epSymbolGroupList::IndexOf(const epSymbolGroup* group) const
{
    int i = 0;
    for (epSymbolGroup* g = first; g; g = g->next, ++i)
        if (g == group) return i;
    return -1;
}

// Stacks the headers down to the open group from the top and the later ones up from the bottom,
// leaving the contents between. With height 400, h 22 and the second of four groups open, headers
// lie at 1 to 23 and 23 to 45, then 355 to 377 and 377 to 399. Positions ignore headerScroll, so
// callers shift by headerScroll * h when drawing or hit testing.
void epSymbolGroupList::Layout(int width, int height, int h)
{
    content = downArrow = upArrow = RECT{0, 0, 0, 0};
    if (!first) return;
    lastWidth = width;
    lastHeight = height;
    const RECT area{1, 1, width - 1, height - 1};
    int y = area.top;
    epSymbolGroup* g = first;
    // Without an open group this loop runs through the whole chain, and the upward loop below does
    // nothing, so the headers simply stack from the top.
    for (; g; g = g->next)
    {
        g->header = RECT{area.left, y, area.right, y + h};
        y += h;
        if (g == current) break;
    }
    int bottom = area.bottom;
    for (epSymbolGroup* after = last; after && after != current && current; after = after->prev)
    {
        after->header = RECT{area.left, bottom - h, area.right, bottom};
        bottom -= h;
    }
    overflow = 0;
    if (current)
    {
        // The margins of zPixel(8) above and below the contents are taken off here and appear
        // again in the content rectangle. This height may be negative in a small pane; the request
        // below is then still five header heights.
        const int available = bottom - y - 2 * zPixel(8);
        int needed = available > 5 * h ? available : 5 * h;
        epSymbolList* list = current->GetList();
        current->maxRow = list->Layout(width - 2 * zPixel(5), height, needed);
        // The last group has no following header to carry the down arrow, so one more header
        // height is reserved under its symbols.
        needed = list->visibleHeight + (current == last ? h : 0);
        // Fewer symbols, a wider pane or another view mode can lower maxRow, so a row scrolled to
        // earlier is pulled back into range before anything is drawn.
        if (current->firstRow > current->maxRow) current->firstRow = current->maxRow;
        if (available < needed)
        {
            // Pushes the later headers below the client area by whole header heights, so
            // headerScroll can bring them into view. With 60 available, 110 needed and h 22,
            // overflow is 50 / 22 + 1 = 3; the headers move down 66 and the contents gain the
            // same, giving 126.
            overflow = (needed - available) / h + 1;
            for (epSymbolGroup* after = current->next; after; after = after->next)
                TbOffset(after->header, 0, overflow * h);
            bottom += overflow * h;
        }
        content = RECT{area.left + zPixel(5), y + zPixel(8), area.right - zPixel(5), bottom - zPixel(8)};
        if (current == last) content.bottom -= h;
        // Keeps the rectangle from turning upside down in a very low pane; an empty one is skipped
        // by DrawContent and matches no point.
        if (content.bottom < content.top) content.bottom = content.top;
        // The up arrow is cut from the right end of the open header and the down arrow from the
        // next one, narrowing both so that text and hit area stay clear of the buttons. Narrower
        // panes get no arrows and scroll by wheel.
        if (width > zPixel(50))
        {
            RECT& head = current->header;
            upArrow = RECT{head.right - h, head.top, head.right, head.top + h};
            head.right -= h;
            if (current->next)
            {
                RECT& nextHead = current->next->header;
                downArrow = RECT{nextHead.right - h, nextHead.top, nextHead.right, nextHead.top + h};
                nextHead.right -= h;
            }
            else if (content.bottom - content.top >= zPixel(40))
            {
                downArrow = RECT{content.right - h, content.bottom - h, content.right, content.bottom};
                TbOffset(downArrow, zPixel(5), zPixel(25));
            }
        }
    }
    // The rendering is taller than the client by count headers, so a larger scroll would copy from
    // beyond its end. Removing groups can leave the old value too high.
    if (headerScroll > count) headerScroll = count;
}

// ---------------------------------------------------------------- the pane

BEGIN_MESSAGE_MAP(epWndToolBox, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_WM_CONTEXTMENU()
ON_MESSAGE(EP_WM_DRAGENTER, OnDragOverMsg)
ON_MESSAGE(EP_WM_DRAGOVER, OnDragOverMsg)
ON_MESSAGE(EP_WM_DROPEX, OnDropMsg)
ON_MESSAGE(EP_WM_DRAGLEAVE, OnDragLeaveMsg)
ON_MESSAGE(epWndToolBox::kLoadMessage, OnLoadList)
ON_COMMAND(kTbRemoveGroup, OnRemoveGroup)
ON_COMMAND_RANGE(kTbViewFirst, kTbViewLast, OnViewMode)
ON_UPDATE_COMMAND_UI_RANGE(kTbViewFirst, kTbViewLast, OnUpdateViewMode)
ON_COMMAND(kTbEditSymbol, OnEditSymbol)
ON_COMMAND(kTbOpenGroup, OnOpenGroup)
ON_COMMAND(kTbDeleteSymbol, OnDeleteSymbol)
ON_COMMAND(kTbPaste, OnPaste)
ON_COMMAND(kTbCopy, OnCopy)
ON_COMMAND(kTbReplace, OnReplace)
ON_UPDATE_COMMAND_UI(kTbRemoveGroup, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(kTbEditSymbol, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(kTbOpenGroup, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(kTbDeleteSymbol, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(kTbPaste, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(kTbCopy, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(kTbReplace, OnUpdateCommand)
END_MESSAGE_MAP()

epWndToolBox::epWndToolBox() = default;

// Covers a pane whose window was never made or already destroyed; OnDestroy sets the pointer to
// null, so the bitmap is not freed twice.
epWndToolBox::~epWndToolBox()
{
    delete cache;
}

int epWndToolBox::GetHeaderHeight() const
{
    // The fallback matters because Layout and DragHeaders work in units of this height and Layout
    // divides by it.
    const int h = xVisualControl::GetButtonHeight(0);
    return h > 0 ? h : zPixel(22);
}

CWnd* epWndToolBox::GetMainFrame() const
{
    for (CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr; frame; frame = frame->GetParentFrame())
        if (dynamic_cast<xMDIFrameWnd*>(frame)) return frame;
    // Outside a main frame (a floating test host) the top-level window takes the command.
    return m_hWnd ? GetTopLevelParent() : nullptr;
}

// Loads the open group's list if needed. Null means that no group is open or its list is
// unavailable, and callers treat both alike by doing nothing or disabling the command.
epSymbolList* epWndToolBox::OpenList() const
{
    epSymbolList* list = groups.current ? groups.current->GetList() : nullptr;
    return list && !list->unavailable ? list : nullptr;
}

int epWndToolBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1) return -1;
    dropTarget.Register(this);
    return 0;
}

void epWndToolBox::OnDestroy()
{
    // The drop target is withdrawn while the window handle still exists. The groups are then freed
    // without saving, so the stored list keeps them for the next start.
    dropTarget.Revoke();
    delete cache;
    cache = nullptr;
    groups.RemoveAll();
    CWnd::OnDestroy();
}

void epWndToolBox::LoadGroups()
{
    std::vector<epSymbolGroupEntry> entries;
    epSymbolListFile::Read(epSymbolListFile::GetPath(), entries);
    for (const epSymbolGroupEntry& e : entries)
    {
        // Entries whose library file is missing or that repeat a listed group are skipped. The
        // stored list is not rewritten here, so a file that is absent for now returns on a later
        // load, unless SaveGroups has run in between.
        if (!epFileExist(e.filePath, 0) || groups.Find(e.filePath, e.folderPath, e.caption)) continue;
        auto* group = new epSymbolGroup;
        group->filePath = e.filePath;
        group->folderPath = e.folderPath;
        group->caption = e.caption;
        groups.Append(group);
    }
}

void epWndToolBox::SaveGroups()
{
    std::vector<epSymbolGroupEntry> entries;
    // The entry is filled by position: caption, then file, then folder. Swapping two of them would
    // compile, since they are strings alike, but would store a wrong group.
    for (epSymbolGroup* g = groups.first; g; g = g->next) entries.push_back({g->caption, g->filePath, g->folderPath});
    epSymbolListFile::Write(epSymbolListFile::GetPath(), entries);
}

// Opens the group if it is already listed, otherwise appends it, which also opens it, and saves
// the list. It returns 1 in both cases.
int epWndToolBox::AddLibrary(const epResItemRef& item)
{
    if (epSymbolGroup* group = groups.Find(item.file, item.folder, item.name))
    {
        if (group != groups.current) SwitchGroup(group);
    }
    else
    {
        auto* added = new epSymbolGroup;
        added->filePath = item.file;
        added->folderPath = item.folder;
        added->caption = item.name;
        groups.Append(added);
        SaveGroups();
        LayoutNow();
    }
    NotifyEndInsertion();
    Refresh();
    return 1;
}

// Follows a change in a library: with newValues the matching groups take the new file, folder or
// name, without them they are removed. Kind 2 matches by file alone, kind 3 by the start of the
// folder path and kind 6 by exact folder and name. The list is saved and redrawn once at the end,
// and not when nothing changed.
void epWndToolBox::OnLibraryChanged(const epResItemRef& change, const epResItemRef* newValues)
{
    BOOL changed = FALSE;
    for (epSymbolGroup* g = groups.first; g;)
    {
        // Taken before the body because Remove deletes the group, and with it the link to the next
        // one.
        epSymbolGroup* next = g->next;
        bool match = false;
        if (TbSamePath(g->filePath, change.file))
        {
            if (change.kind == 2)
                match = true;
            else if (change.kind == 3)
                match = g->folderPath.GetLength() >= change.folder.GetLength() &&
                        TbSameText(g->folderPath.Left((unsigned)change.folder.GetLength()), change.folder);
            else if (change.kind == 6)
                match = g->folderPath.Compare(change.folder) == 0 && g->caption.Compare(change.name) == 0;
        }
        if (match && newValues)
        {
            // Replaces the leading part and keeps the rest: when folder "A\B" becomes "A\C", a
            // group in "A\B\D" keeps the 5 - 3 = 2 characters "\D" and ends up in "A\C\D".
            if (change.kind == 3)
                g->folderPath = newValues->folder + g->folderPath.Mid((unsigned)change.folder.GetLength(), (unsigned)(g->folderPath.GetLength() - change.folder.GetLength()));
            else if (change.kind == 6)
            {
                g->folderPath = newValues->folder;
                g->caption = newValues->name;
            }
            g->filePath = newValues->file;
            // A loaded list has its own path fields, filled when GetList made it, so they must be
            // changed together with the group's. A list not yet loaded takes the new values later.
            if (g->list)
            {
                g->list->filePath = g->filePath;
                g->list->folderPath = g->folderPath;
                g->list->streamName = g->caption;
            }
            changed = TRUE;
        }
        // Tested after the new path is set, so a renamed library is looked for under its new name.
        // A group whose file has gone is dropped even if this change did not concern it.
        if ((match && !newValues) || !epFileExist(g->filePath, 0))
        {
            groups.Remove(g);
            changed = TRUE;
        }
        g = next;
    }
    if (!changed) return;
    SaveGroups();
    if (groups.current) LayoutNow();
    Refresh();
}

// Clears the highlight unless a menu is open, whose commands work on the selected symbol, or the
// symbol is still this pane's pick in epToolBoxSelection. It reads the list field directly, so a
// group not yet loaded is not loaded just for this.
void epWndToolBox::DeselectSymbol()
{
    epSymbolList* list = groups.current ? groups.current->list : nullptr;
    if (!m_hWnd || !list || !list->selected || xPopupMenu::GetActiveMenu()) return;
    if (epToolBoxSelection::owner == this && epToolBoxSelection::symbol == list->selected) return;
    hotSymbol = nullptr;
    list->selected = nullptr;
    Refresh();
}

// Reaches the active view through the main frame and does nothing if any link is missing, as with
// no document open or in a host without a main frame.
void epWndToolBox::NotifyEndInsertion()
{
    auto* frame = dynamic_cast<xMDIFrameWnd*>(GetMainFrame());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    if (CView* view = child ? child->GetActiveView() : nullptr) view->SendMessage(kEndInsertion, 0, 0);
}

// ---------------------------------------------------------------- layout and rendering

void epWndToolBox::LayoutNow()
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    groups.Layout(client.Width(), client.Height(), GetHeaderHeight());
}

void epWndToolBox::DrawHeader(CDC* dc, epSymbolGroup* group, int hover)
{
    xVisualManager* visual = xVisualManager::GetInstance();
    if (!visual || TbEmpty(group->header)) return;
    RECT r = group->header;
    visual->OnFillBackground(dc, &r, 1, 0);
    // Selects the drawing state: 0 open, 1 closed, 2 closed under the mouse, 3 open under the
    // mouse.
    DWORD flags = hover ? (group == groups.current ? 3u : 2u) : (group == groups.current ? 0u : 1u);
    // The two high bits tell where an unbroken run of headers starts and ends, the contents being
    // the break. With A, B, C, D and B open, A and C get the first bit, B and D the second.
    if (!group->prev || group->prev == groups.current) flags |= 0x8000000;
    if (!group->next || group == groups.current) flags |= 0x4000000;
    visual->DrawListItem(dc, r, 1, flags);
    RECT text{r.left + zPixel(10), r.top + zPixel(2), r.right - zPixel(10), r.bottom};
    visual->DrawSingleString(dc, group->caption, &text, hover ? 36 : 0, hover ? (COLORREF)-1 : visual->GetColor(11), 0);
}

// Draws the pane unscrolled, from back to front: ground, symbols, frame, headers, arrows. Headers
// must follow the symbols because cells may reach past the content's edge and are covered there.
void epWndToolBox::DrawContent(CDC* dc, int width, int height)
{
    xVisualManager* visual = xVisualManager::GetInstance();
    // The new picture has no hover mark, so there is nothing left for DrawHover to repair.
    hoverShown = 0;
    RECT all{0, 0, width, height};
    if (visual) visual->OnFillBackground(dc, &all, 19, 0);
    if (groups.current && !TbEmpty(groups.content))
        if (epSymbolList* list = groups.current->GetList())
        {
            // Cells may reach zPixel(5) beyond the content's right and bottom edges (the layout
            // width is the client's less the margins alone); further ones wait for the scroll.
            const RECT& c = groups.content;
            list->Draw(dc, RECT{c.left, c.top, c.right + zPixel(5), c.bottom + zPixel(5)}, groups.current->firstRow,
                       showSelection);
        }
    HBRUSH frame = ::CreateSolidBrush(visual ? visual->GetColor(13) : RGB(128, 128, 128));
    // The height passed in includes one header height per group of scroll room; taking it off
    // again leaves the client height for the frame.
    RECT edge{0, 0, width, height - GetHeaderHeight() * groups.count};
    ::FrameRect(dc->GetSafeHdc(), &edge, frame);
    ::DeleteObject(frame);
    for (epSymbolGroup* g = groups.first; g; g = g->next) DrawHeader(dc, g, 0);
    if (!visual || !groups.current) return;
    const int firstRow = groups.current->firstRow, maxRow = groups.current->maxRow;
    if (!TbEmpty(groups.upArrow))
    {
        RECT b{groups.upArrow.left + zPixel(2), groups.upArrow.top + zPixel(2) + 1, groups.upArrow.right - zPixel(2),
               groups.upArrow.bottom - zPixel(2)};
        // The state is 1 while the rows can still move that way and 4 at the end; HitTest applies
        // the same row limits before it treats an arrow as hot.
        visual->DrawScrollButton(dc, &b, firstRow > 0 ? 1 : 4, 2);
    }
    if (!TbEmpty(groups.downArrow))
    {
        RECT b{groups.downArrow.left + zPixel(2), groups.downArrow.top + zPixel(2) + 1, groups.downArrow.right - zPixel(2),
               groups.downArrow.bottom - zPixel(2)};
        visual->DrawScrollButton(dc, &b, firstRow < maxRow ? 1 : 4, 8);
    }
}

void epWndToolBox::Render(CDC* target)
{
    if (!m_hWnd || !target) return;
    CRect client;
    GetClientRect(&client);
    const int h = GetHeaderHeight();
    // The extra rows let any headerScroll be shown by moving the copy's start. With a client
    // height of 400, h 22 and three groups the bitmap is 466 high, and scroll 2 copies rows 44 to
    // 443.
    const int width = client.Width(), height = client.Height() + h * groups.count;
    if (width <= 0 || client.Height() <= 0) return;
    ++renders;
    // A cache of the same size is drawn over whole: a fresh bitmap would only be cleared first.
    BITMAP kept{};
    CBitmap* bitmap = cache;
    if (!cache || !cache->GetSafeHandle() || cache->GetObject(sizeof kept, &kept) != (int)sizeof kept ||
        kept.bmWidth != width || kept.bmHeight != height || kept.bmBitsPixel != 32)
    {
        bitmap = new CBitmap;
        if (!TbCreateRendering(*bitmap, width, height))
        {
            // The previous cache stays in place on failure, so later paints still have a picture
            // to copy.
            delete bitmap;
            return;
        }
    }
    CDC mem;
    mem.CreateCompatibleDC(target);
    HGDIOBJ old = mem.SelectObject(bitmap);
    DrawContent(&mem, width, height);
    target->BitBlt(0, 0, width, client.Height(), &mem, 0, groups.headerScroll * h, SRCCOPY);
    // A bitmap must leave the device context before it can be deleted or selected elsewhere. The
    // old cache is freed only after the new one is complete.
    mem.SelectObject(old);
    if (bitmap != cache) delete cache;
    cache = bitmap;
}

// Lays out and draws at once, without waiting for a paint message. It clears hotSymbol and
// hotGroup, so a caller that still needs them must save them first or set them again.
void epWndToolBox::Refresh()
{
    if (!m_hWnd) return;
    hotSymbol = nullptr;
    hotGroup = nullptr;
    hoverShown = 0;
    LayoutNow();
    CClientDC dc(this);
    Render(&dc);
}

void epWndToolBox::OnPaint()
{
    // The paint object is made first because it validates the window's update region; without it
    // the system would keep sending paint messages.
    CPaintDC paint(this);
    // The copied picture shows no hover mark, so the hot fields are cleared too; otherwise HitTest
    // would see no change under a resting mouse and not draw the mark again.
    hotSymbol = nullptr;
    hotGroup = nullptr;
    if (!cache)
    {
        if (groups.lastWidth < 0) LayoutNow();
        Render(&paint);
        return;
    }
    hoverShown = 0;
    CRect client;
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&paint);
    HGDIOBJ old = mem.SelectObject(cache);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, groups.headerScroll * GetHeaderHeight(), SRCCOPY);
    mem.SelectObject(old);
}

BOOL epWndToolBox::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole client area, so erasing first would only cause flicker.
    return TRUE;
}

void epWndToolBox::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Layout runs now so that hit tests before the next paint use the new positions; the bitmap is
    // dropped and made again by OnPaint.
    if (cx != groups.lastWidth || cy != groups.lastHeight) groups.Layout(cx, cy, GetHeaderHeight());
    delete cache;
    cache = nullptr;
}

// ---------------------------------------------------------------- hover

void epWndToolBox::DrawHover(const RECT& rect, int kind)
{
    if (kind == 0)
    {
        hoverShown = 0;
        return;
    }
    const int shift = groups.headerScroll * GetHeaderHeight();
    CClientDC dc(this);
    if (hoverShown)
    {
        hoverShown = 0;
        if (cache)
        {
            CDC mem;
            mem.CreateCompatibleDC(&dc);
            HGDIOBJ old = mem.SelectObject(cache);
            // The old mark is removed by copying its place from the cache. The source stays
            // unscrolled while the target moves up by shift: at scroll 1 with h 22, a cell at y =
            // 50 is restored at 28.
            dc.BitBlt(hoverRect.left, hoverRect.top - shift, hoverRect.right - hoverRect.left, hoverRect.bottom - hoverRect.top,
                      &mem, hoverRect.left, hoverRect.top, SRCCOPY);
            mem.SelectObject(old);
        }
        else
        {
            RECT r = hoverRect;
            TbOffset(r, 0, -shift);
            InvalidateRect(&r, FALSE);
        }
    }
    if (kind == 1) return;
    xVisualManager* visual = xVisualManager::GetInstance();
    if (!visual) return;
    RECT r = rect;
    TbOffset(r, 0, -shift);
    if (kind == 2 && hotGroup)
        DrawHeader(&dc, hotGroup, 1);
    else if (kind == 3 && hotSymbol && groups.current && groups.current->list)
    {
        visual->OnDrawItemBox(&dc, zRect(r), 2, 0);
        groups.current->list->DrawItem(&dc, hotSymbol, r, groups.current->list->GetViewMode(), 1);
    }
    else if (kind == 4)
    {
        visual->OnFillBackground(&dc, &r, 1, 0);
        visual->DrawScrollButton(&dc, &r, 2, hotArrow == 1 ? 8 : 2);
    }
    hoverRect = rect;
    hoverShown = 1;
}

// Returns the symbol or group under the point, the pane itself for free ground, or null. The
// result has no type, so callers compare it with hotSymbol and this, and what remains is a group.
// Arrows also return null but leave hotArrow at 0 for up or 1 for down. The call redraws the hover
// mark as a side effect.
void* epWndToolBox::HitTest(CPoint point)
{
    hotArrow = -1;
    // pressed equals the pane while DragHeaders runs, so the headers are not marked as they move.
    // This exit leaves the hot symbol and group as they were.
    if (xPopupMenu::GetActiveMenu() || pressed == this || !OpenList()) return nullptr;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
    {
        hotSymbol = nullptr;
        hotGroup = nullptr;
        DrawHover(RECT{}, 1);
        return nullptr;
    }
    POINT p{point.x, point.y + groups.headerScroll * GetHeaderHeight()};
    if (TbInside(groups.upArrow, p)) hotArrow = 0;
    if (TbInside(groups.downArrow, p)) hotArrow = 1;
    if (hotArrow >= 0)
    {
        hotSymbol = nullptr;
        hotGroup = nullptr;
        const epSymbolGroup* g = groups.current;
        // An arrow with no rows left in its direction is treated as no hit, so hotArrow returns to
        // -1 and a press on it starts no scrolling.
        const bool can = hotArrow == 0 ? g->firstRow > 0 : g->firstRow < g->maxRow;
        if (!can)
        {
            DrawHover(RECT{}, 1);
            hotArrow = -1;
            return nullptr;
        }
        DrawHover(hotArrow == 0 ? groups.upArrow : groups.downArrow, 4);
        return nullptr;
    }
    if (TbInside(groups.content, p))
    {
        RECT cell{};
        POINT local{p.x - groups.content.left, p.y - groups.content.top};
        epSbGrap* symbol = groups.current->list->HitTest(groups.current->firstRow, local, &cell);
        if (symbol)
        {
            TbOffset(cell, groups.content.left, groups.content.top);
            // A cell may pass the content's edge by zPixel(5), the margin DrawContent allows when
            // drawing. One reaching further is not fully shown and cannot be picked until it is
            // scrolled in.
            const RECT bound{groups.content.left - zPixel(5), groups.content.top - zPixel(5), groups.content.right + zPixel(5),
                             groups.content.bottom + zPixel(5)};
            if (cell.left < bound.left || cell.top < bound.top || cell.right > bound.right || cell.bottom > bound.bottom)
                symbol = nullptr;
        }
        if (symbol)
        {
            // Mouse moves and cursor requests both come here, so the mark is redrawn only when the
            // item changes.
            if (symbol != hotSymbol || hotGroup)
            {
                hotGroup = nullptr;
                hotSymbol = symbol;
                DrawHover(cell, 3);
            }
            return symbol;
        }
    }
    else
        for (epSymbolGroup* g = groups.first; g; g = g->next)
        {
            // The strip at the right end, where the arrows sit, does not count as header; a press
            // there starts a header drag instead of switching groups.
            if (!TbInside(g->header, p) || point.x >= client.right - zPixel(25)) continue;
            if (g != hotGroup || hotSymbol)
            {
                hotSymbol = nullptr;
                hotGroup = g;
                DrawHover(g->header, 2);
            }
            return g;
        }
    hotSymbol = nullptr;
    hotGroup = nullptr;
    DrawHover(RECT{}, 1);
    return groups.first ? this : nullptr;
}

// ---------------------------------------------------------------- switching

void epWndToolBox::SwitchGroup(epSymbolGroup* target)
{
    NotifyEndInsertion();
    hotSymbol = nullptr;
    hotGroup = nullptr;
    hoverShown = 0;
    epSymbolGroup* old = groups.current;
    groups.current = target;
    switchFrames = 0;
    if (old == target || !m_hWnd) return;
    CClientDC dc(this);
    if (!cache)
    {
        LayoutNow();
        Render(&dc);
        return;
    }
    // The old places of the headers and contents, before the new layout moves them.
    std::vector<RECT> oldHeaders;
    for (epSymbolGroup* g = groups.first; g; g = g->next) oldHeaders.push_back(g->header);
    const RECT oldContent = groups.content;
    const int oldScroll = groups.headerScroll;
    CBitmap* oldCache = cache;
    // Ownership passes to oldCache, which each path below must delete. With cache null, Render in
    // the failure path makes a new bitmap.
    cache = nullptr;
    LayoutNow();
    CRect client;
    GetClientRect(&client);
    const int h = GetHeaderHeight();
    const int height = client.Height() + h * groups.count;
    CBitmap fresh;
    if (!TbCreateRendering(fresh, client.Width(), height))
    {
        delete oldCache;
        Render(&dc);
        return;
    }
    CDC next, prior, frame;
    next.CreateCompatibleDC(&dc);
    prior.CreateCompatibleDC(&dc);
    frame.CreateCompatibleDC(&dc);
    HGDIOBJ nextOld = next.SelectObject(&fresh);
    DrawContent(&next, client.Width(), height);
    HGDIOBJ priorOld = prior.SelectObject(oldCache);
    CBitmap frameBitmap;
    frameBitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    HGDIOBJ frameOld = frame.SelectObject(&frameBitmap);
    xVisualManager* visual = xVisualManager::GetInstance();
    const COLORREF ground = visual ? visual->GetColor(13) : RGB(128, 128, 128);
    const RECT newContent = groups.content;
    // Angles 0.1 to 1.5 give 15 frames, and their sine makes the movement fast at first and slow
    // at the end. The last factor is about 0.997, so the copy after the loop is needed to reach
    // the exact final picture.
    for (double angle = 0.1; angle < 1.570796326794895; angle += 0.1)
    {
        const double f = std::sin(angle);
        const int origin = (int)(oldScroll * h + (groups.headerScroll - oldScroll) * h * f);
        const RECT whole{0, 0, client.Width(), client.Height()};
        frame.FillSolidRect(&whole, ground);
        // The old content folds away, the new one unfolds.
        const int oldH = (int)((oldContent.bottom - oldContent.top) * (1 - f));
        // The old contents keep their top rows and the new ones show their bottom rows. With both
        // 200 high and f = 0.5, 100 rows of each are visible.
        const int newH = (int)((newContent.bottom - newContent.top) * f);
        if (oldH > 0)
            frame.BitBlt(0, oldContent.top - origin, client.Width(), oldH, &prior, 0, oldContent.top, SRCCOPY);
        if (newH > 0)
            frame.BitBlt(0, newContent.bottom - newH - origin, client.Width(), newH, &next, 0, newContent.bottom - newH,
                         SRCCOPY);
        int i = 0;
        for (epSymbolGroup* g = groups.first; g; g = g->next, ++i)
        {
            const RECT from = oldHeaders[(size_t)i];
            // Headers go over both contents and are copied from the new picture, so their final
            // look moves from the old place to the new: from 355 to 45, half way is 200. The index
            // matches oldHeaders because the chain keeps its order during the switch.
            const int top = (int)(from.top + (g->header.top - from.top) * f);
            frame.BitBlt(0, top - origin, client.Width(), h, &next, 0, g->header.top, SRCCOPY);
        }
        dc.BitBlt(0, 0, client.Width(), client.Height(), &frame, 0, 0, SRCCOPY);
        ++switchFrames;
        ::Sleep(kFrameMs);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &next, 0, groups.headerScroll * h, SRCCOPY);
    // The bitmaps leave their device contexts before any is deleted or handed on. The finished
    // picture then becomes the cache by moving its handle, which saves drawing it again.
    frame.SelectObject(frameOld);
    prior.SelectObject(priorOld);
    next.SelectObject(nextOld);
    delete oldCache;
    cache = new CBitmap;
    cache->Attach(fresh.Detach());
    ++renders;
}

// ---------------------------------------------------------------- mouse

void epWndToolBox::OnMouseMove(UINT flags, CPoint point)
{
    // Tracking must be requested for the window to get its leave message, which clears the hover
    // mark.
    xMouseTracker::StartTrack(m_hWnd);
    // With a button down the mark stays on the pressed item.
    if (!xPopupMenu::GetActiveMenu() && !(flags & (MK_LBUTTON | MK_RBUTTON))) HitTest(point);
    Default();
}

LRESULT epWndToolBox::OnMouseLeave(WPARAM, LPARAM)
{
    xMouseTracker::EndTrack(m_hWnd);
    hotSymbol = nullptr;
    hotGroup = nullptr;
    DrawHover(RECT{}, 1);
    return Default();
}

// Remembers what was pressed, and OnLButtonUp acts if the release is on the same item. A symbol is
// selected at once and may start a drag, free ground drags the headers, and an arrow scrolls until
// release; the last two run their own loops and return when finished.
void epWndToolBox::OnLButtonDown(UINT flags, CPoint point)
{
    pressed = nullptr;
    if (!xPopupMenu::GetActiveMenu()) pressed = HitTest(point);
    if (pressed && pressed == hotSymbol)
    {
        epSymbolList* list = groups.current->list;
        if (list->selected != hotSymbol)
        {
            list->selected = hotSymbol;
            Refresh();
            // Refresh cleared the hot symbol, so it is restored from pressed, which HitTest
            // returned as this same symbol.
            hotSymbol = static_cast<epSbGrap*>(pressed);
        }
        // Held longer than a click, the press drags the symbol out.
        ::Sleep(kPickMs);
        MSG msg;
        // The release is looked for but left in the queue: if it is there the press was a click,
        // and OnLButtonUp still gets it. If not, the capture is given up and the drag begins.
        if (!::PeekMessage(&msg, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE))
        {
            ::ReleaseCapture();
            pressed = nullptr;
            BeginDrag(list->selected);
            return;
        }
    }
    else if (pressed == this)
    {
        DragHeaders(point);
        // The release went to the drag: what a click on the pane does still follows.
        NotifyEndInsertion();
        if (::GetFocus() != m_hWnd) SetFocus();
        return;
    }
    else if (!pressed && hotArrow >= 0)
    {
        AutoScroll(hotArrow);
        return;
    }
    CWnd::OnLButtonDown(flags, point);
}

void epWndToolBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press of two quick ones arrives as a double click, so it has to scroll as well or
    // fast clicking would lose steps.
    if (!xPopupMenu::GetActiveMenu() && !HitTest(point) && hotArrow >= 0)
    {
        AutoScroll(hotArrow);
        return;
    }
    CWnd::OnLButtonDblClk(flags, point);
}

// Moves the open group one row if the cursor is on the arrow at this moment, and returns 1 if a
// row moved. Sliding off the arrow thus pauses the repeat without ending it.
int epWndToolBox::ScrollStep(int arrow)
{
    epSymbolGroup* g = groups.current;
    if (!g) return 0;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const POINT p{point.x, point.y + groups.headerScroll * GetHeaderHeight()};
    if (!TbInside(arrow == 0 ? groups.upArrow : groups.downArrow, p)) return 0;
    const int before = g->firstRow;
    if (arrow == 0 && g->firstRow > 0) --g->firstRow;
    if (arrow == 1 && g->firstRow < g->maxRow) ++g->firstRow;
    if (g->firstRow == before) return 0;
    Refresh();
    return 1;
}

void epWndToolBox::AutoScroll(int arrow)
{
    SetCapture();
    // The first step at once, the second after 600 ms, then one every 100 ms.
    DWORD due = ::GetTickCount();
    DWORD wait = 600;
    for (bool going = true; going && ::GetCapture() == m_hWnd;)
    {
        // The signed difference stays right when the tick count wraps: due at 0xFFFFFFF0 and now
        // at 0x10 gives 32, which counts as reached.
        if ((LONG)(::GetTickCount() - due) >= 0)
        {
            scrollSteps += ScrollStep(arrow);
            due = ::GetTickCount() + wait;
            wait = 100;
        }
        // The message is first looked at without removal, so that a new press can stay queued.
        // Others are removed and dispatched, which keeps painting and timers going during the
        // scroll.
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            // Nothing to do: the platform's idle turn (a test's hand lets go there), else a pause.
            if (!PlatformRunModalIdle(m_hWnd)) ::Sleep(10);
            continue;
        }
        const UINT m = msg.message;
        const bool button = m >= WM_LBUTTONDOWN && m <= WM_MBUTTONDBLCLK;
        // A press stays queued for whoever it is for; a release or Escape ends the loop here.
        if (button && (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN)) break;
        ::PeekMessageW(&msg, nullptr, m, m, PM_REMOVE);
        if (button || (m == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) going = false;
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    hotArrow = -1;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void epWndToolBox::DragHeaders(CPoint start)
{
    const int h = GetHeaderHeight();
    const int startScroll = groups.headerScroll;
    CRect client;
    GetClientRect(&client);
    if (h > 0)
    {
        xDrager drag(m_hWnd, 1);
        while (UINT got = drag.GetMouseMsg())
        {
            if (got != 1) continue;
            const zPoint& at = drag.GetPoint();
            if (at.x < client.left || at.x >= client.right) continue;
            const int dy = at.y - start.y, distance = dy < 0 ? -dy : dy;
            // Rounds the distance to whole headers, exactly half rounding down: with h 22, moving
            // 33 pixels gives 1 and 34 gives 2. It is measured from the press, so returning to the
            // start restores the first scroll position.
            const int n = distance / h + (distance % h > h / 2 ? 1 : 0);
            // Moving up brings the later headers into view.
            int scroll = dy < 0 ? startScroll + n : startScroll - n;
            scroll = scroll < 0 ? 0 : scroll > groups.count ? groups.count : scroll;
                    if (scroll == groups.headerScroll) continue;
            groups.headerScroll = scroll;
            Invalidate(FALSE);
            // Paints at once inside the loop. While a cache exists this is just a copy from
            // another row of it.
            UpdateWindow();
            epDoEvent(-1);
        }
    }
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    pressed = nullptr;
}

void epWndToolBox::Pick(epSbGrap* symbol)
{
    epSymbolList* list = groups.current ? groups.current->list : nullptr;
    // Nothing to pick clears the shared selection instead of leaving an earlier symbol in it.
    if (!list || !symbol)
    {
        epToolBoxSelection::SetSelection(nullptr, -1, nullptr, nullptr);
        return;
    }
    if (list->selected != symbol)
    {
        list->selected = symbol;
        Refresh();
    }
    // The selection must be set before the command goes out, because the command itself does not
    // say which symbol is meant.
    epToolBoxSelection::SetSelection(this, groups.IndexOf(groups.current), list, symbol);
    if (CWnd* frame = GetMainFrame()) frame->SendMessage(WM_COMMAND, kInsertPicked, 0);
}

void epWndToolBox::OnLButtonUp(UINT flags, CPoint point)
{
    void* item = HitTest(point);
    bool picked = false;
    if (item && item == pressed)
    {
        if (item == hotSymbol)
        {
            Pick(hotSymbol);
            picked = true;
        }
        else if (item != this)
        {
            auto* group = static_cast<epSymbolGroup*>(item);
            // A closed header opens its group. A click on the open header opens the last group
            // instead, unless it is the last already, in which case nothing changes.
            if (group != groups.current)
                SwitchGroup(group);
            else if (group != groups.last)
                SwitchGroup(groups.last);
        }
    }
    pressed = nullptr;
    // After a pick the insertion it just started must go on, so this end notice and the change of
    // focus are left out.
    if (!picked)
    {
        NotifyEndInsertion();
        if (::GetFocus() != m_hWnd) SetFocus();
    }
    CWnd::OnLButtonUp(flags, point);
}

void epWndToolBox::OnRButtonDown(UINT flags, CPoint point)
{
    // Forgets a left press still waiting for its release, so that release picks or switches
    // nothing.
    pressed = nullptr;
    CWnd::OnRButtonDown(flags, point);
}

void epWndToolBox::OnRButtonUp(UINT flags, CPoint point)
{
    CWnd::OnRButtonUp(flags, point);
    // The window layer does not turn the release into the menu request by itself.
    CPoint screen = point;
    ClientToScreen(&screen);
    SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(screen.x, screen.y));
}

// Rows of the open group move first, and the headers scroll once the rows reach their end. With
// firstRow 1 and headerScroll 2, three turns up give row 0, then scroll 1, then scroll 0; after
// that nothing is redrawn.
void epWndToolBox::Wheel(int up)
{
    epSymbolGroup* g = groups.current;
    const int h = GetHeaderHeight();
    if (up)
    {
        if (g && g->firstRow > 0)
            --g->firstRow;
        else if (groups.headerScroll > 0)
            --groups.headerScroll;
        else
            return;
    }
    else
    {
        if (g && g->firstRow < g->maxRow)
            ++g->firstRow;
        else if (groups.headerScroll < groups.count)
            ++groups.headerScroll;
        else
            return;
    }
    (void)h;
    Refresh();
}

BOOL epWndToolBox::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (xPopupMenu::GetActiveMenu() || hitTest != HTCLIENT) return CWnd::OnSetCursor(wnd, hitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    void* item = HitTest(point);
    // The test for a null item is needed because hotSymbol is null too when nothing is hit, and
    // the two would compare equal.
    const int id = item == this ? kHeaderDragCursor : item && item == hotSymbol ? kSymbolCursor : 0;
    ::SetCursor(id ? epLoadProgramCursor(id) : ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL epWndToolBox::OnMouseWheel(UINT, short delta, CPoint)
{
    Wheel(delta > 0);
    return TRUE;
}

void epWndToolBox::OnContextMenu(CWnd*, CPoint screen)
{
    if (xPopupMenu::GetActiveMenu() || !OpenList()) return;
    CPoint client = screen;
    ScreenToClient(&client);
    CRect inner;
    GetClientRect(&inner);
    inner.DeflateRect(1, 1);
    if (!inner.PtInRect(client)) return;
    HitTest(client);
    if (hotArrow >= 0) return;
    ::ReleaseCapture();
    // Kept apart from hotGroup, which the Refresh below and later mouse moves change before a
    // command runs. Null means that the menu was opened on the contents.
    menuGroup = hotGroup;
    NotifyEndInsertion();
    showSelection = 1;
    epSymbolList* list = groups.current->list;
    // On free ground hotSymbol is null, so the selection is cleared and OnUpdateCommand disables
    // the commands that need a symbol.
    if (!hotGroup && hotSymbol != list->selected)
    {
        list->selected = hotSymbol;
        Refresh();
    }
    auto* panelMenu = new xPopupMenuPanel(this, TRUE);
    const std::vector<UINT> ids =
        menuGroup ? std::vector<UINT>{kTbOpenGroup, kTbRemoveGroup}
                  : std::vector<UINT>{kTbEditSymbol, kTbCopy, kTbPaste, kTbDeleteSymbol, kTbReplace, 0, 743, 744, 745, 746,
                                      748, 747, 0, kTbRemoveGroup};
    for (UINT id : ids)
    {
        if (id == 0)
            panelMenu->InsertSeparator();
        else
            panelMenu->AddButton(id, 0);
    }
    xPopupMenu::OpenAt(this, panelMenu, zPoint(screen.x, screen.y));
}

// ---------------------------------------------------------------- drag and drop

void epWndToolBox::BeginDrag(epSbGrap* symbol)
{
    epSymbolList* list = groups.current ? groups.current->list : nullptr;
    if (!list || !symbol) return;
    HGLOBAL block = list->MakeSymbolData(symbol);
    if (!block) return;
    epResDragSource& record = epResDragSource::Current();
    record.kind = symbol->IsGraphic() ? 4 : 5;
    record.file = groups.current->filePath;
    record.folder = groups.current->folderPath;
    record.name = groups.current->caption;
    record.index = list->IndexOf(symbol);
    record.text = symbol->name;
    {
        COleDataSource source;
        // The data source takes over the block and frees it, so it is not freed here.
        source.CacheGlobalData((CLIPFORMAT)(symbol->IsGraphic() ? esSetting::YGK_Grap : esSetting::YGK_Text), block);
        source.DoDragDrop(DROPEFFECT_COPY);
    }
    epResDragSource::Clear(0);
}

// Copying is allowed onto the contents of an open, available group when the data has a graphic or
// text symbol. OnDropMsg asks again at the drop, since the point or the open group may have
// changed since the last move.
DROPEFFECT epWndToolBox::DropEffectAt(COleDataObject* data, CPoint point)
{
    if (!data || !OpenList()) return DROPEFFECT_NONE;
    if (!data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_Grap) && !data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_Text))
        return DROPEFFECT_NONE;
    const POINT p{point.x, point.y + groups.headerScroll * GetHeaderHeight()};
    if (!TbInside(groups.content, p)) return DROPEFFECT_NONE;
    // A group never takes its own symbols.
    const epResDragSource& source = epResDragSource::Current();
    if (source.index >= 0 && groups.current->IsEqual(source.file, source.folder, source.name)) return DROPEFFECT_NONE;
    return DROPEFFECT_COPY;
}

LRESULT epWndToolBox::OnDragOverMsg(WPARAM wParam, LPARAM)
{
    auto* info = reinterpret_cast<epOleDropInfo*>(wParam);
    if (!info) return DROPEFFECT_NONE;
    // Called even where no drop is possible: resting on another header, which refuses the drop, is
    // what opens that group.
    DwellOver(info->point);
    return DropEffectAt(info->pDataObject, info->point);
}

epSymbolGroup* epWndToolBox::OtherHeaderAt(CPoint point) const
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    const POINT p{point.x, point.y + groups.headerScroll * GetHeaderHeight()};
    if (p.x >= client.right - zPixel(25)) return nullptr;
    for (epSymbolGroup* g = groups.first; g; g = g->next)
        if (g != groups.current && TbInside(g->header, p)) return g;
    return nullptr;
}

void epWndToolBox::DwellOver(CPoint point)
{
    epSymbolGroup* over = OtherHeaderAt(point);
    // Movement within one header does not restart the delay. Going to another header sets the
    // timer anew under the same id, and leaving the headers stops it.
    if (over == dwellGroup) return;
    dwellGroup = over;
    if (over)
        SetTimer(kDwellTimer, xMDIFrameWnd::m_dwButtonDelay, nullptr);
    else
        KillTimer(kDwellTimer);
}

void epWndToolBox::OnTimer(UINT_PTR id)
{
    if (id != kDwellTimer)
    {
        CWnd::OnTimer(id);
        return;
    }
    // A window timer repeats until it is killed, and the group should open once for each rest.
    KillTimer(kDwellTimer);
    // Still resting on the header while the drag goes on: its group opens to take the drop.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The drag's leave and drop clear the header, so one still set means the drag goes on.
    epSymbolGroup* over = OtherHeaderAt(point);
    if (over && over == dwellGroup) SwitchGroup(over);
    dwellGroup = nullptr;
}

LRESULT epWndToolBox::OnDropMsg(WPARAM wParam, LPARAM)
{
    dwellGroup = nullptr;
    KillTimer(kDwellTimer);
    auto* info = reinterpret_cast<epOleDropInfo*>(wParam);
    if (!info || DropEffectAt(info->pDataObject, info->point) != DROPEFFECT_COPY) return 0;
    UINT format = esSetting::YGK_Grap;
    if (!info->pDataObject->IsDataAvailable((CLIPFORMAT)format)) format = esSetting::YGK_Text;
    // The data object returns a block that the receiver must free, which happens below on both
    // outcomes of the parsing.
    HGLOBAL block = info->pDataObject->GetGlobalData((CLIPFORMAT)format);
    if (!block) return 0;
    const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(block));
    std::unique_ptr<epSymbolList> source(bytes ? epSymbolList::FromBytes(bytes, ::GlobalSize(block)) : nullptr);
    if (bytes) ::GlobalUnlock(block);
    ::GlobalFree(block);
    if (!source || !groups.current->list->AddSymbol(this, source.get(), -1)) return 0;
    // maxRow is known anew only after this layout; with the old value the pane could stop short of
    // the symbol just added.
    LayoutNow();
    groups.current->firstRow = groups.current->maxRow;
    Refresh();
    return 1;
}

LRESULT epWndToolBox::OnDragLeaveMsg(WPARAM, LPARAM)
{
    dwellGroup = nullptr;
    KillTimer(kDwellTimer);
    return 0;
}

LRESULT epWndToolBox::OnLoadList(WPARAM, LPARAM)
{
    if (groups.current) groups.current->GetList();
    return 0;
}

// ---------------------------------------------------------------- commands

void epWndToolBox::OnRemoveGroup()
{
    epSymbolGroup* group = menuGroup ? menuGroup : groups.current;
    // Cleared before the removal, since the group it may point to is deleted and a later command
    // would otherwise use it.
    menuGroup = nullptr;
    if (!group) return;
    groups.Remove(group);
    SaveGroups();
    LayoutNow();
    NotifyEndInsertion();
    Refresh();
}

void epWndToolBox::OnViewMode(UINT id)
{
    epSymbolList* list = OpenList();
    // Choosing the mode already in use ends here, so the library is not written for nothing.
    if (!list || list->GetViewMode() == (int)(id - kTbViewFirst)) return;
    list->SetViewMode((int)(id - kTbViewFirst));
    LayoutNow();
    list->Save();
    Refresh();
}

void epWndToolBox::OnUpdateViewMode(CCmdUI* ui)
{
    epSymbolList* list = OpenList();
    ui->Enable(list != nullptr);
    ui->SetCheck(list && list->GetViewMode() == (int)(ui->m_nID - kTbViewFirst));
}

void epWndToolBox::OnEditSymbol()
{
    epSymbolList* list = OpenList();
    if (list && list->selected && list->EditSymbol(this, list->selected)) Refresh();
}

void epWndToolBox::OnOpenGroup()
{
    if (menuGroup && menuGroup != groups.current) SwitchGroup(menuGroup);
    menuGroup = nullptr;
}

void epWndToolBox::OnDeleteSymbol()
{
    epSymbolList* list = OpenList();
    if (!list || !list->selected) return;
    if (esMsgBox(kTbConfirmDelete, MB_OKCANCEL) != IDOK) return;
    list->Remove(list->selected);
    // The removed symbol must not stay selected, because the layout, save and drawing that follow
    // work on this list.
    list->selected = nullptr;
    LayoutNow();
    list->Save();
    Refresh();
}

void epWndToolBox::OnPaste()
{
    epSymbolList* list = OpenList();
    if (!list || !list->Paste(this)) return;
    LayoutNow();
    // As after a drop, the view goes to the last row, using the maxRow that LayoutNow has just
    // computed.
    groups.current->firstRow = groups.current->maxRow;
    Refresh();
}

void epWndToolBox::OnCopy()
{
    epSymbolList* list = OpenList();
    if (!list || !list->selected) return;
    HGLOBAL block = list->MakeSymbolData(list->selected);
    if (!block) return;
    if (!::OpenClipboard(m_hWnd))
    {
        ::GlobalFree(block);
        return;
    }
    ::EmptyClipboard();
    // The clipboard owns the block once it is accepted, so it is freed here only when the call
    // fails.
    if (!::SetClipboardData(esSetting::YGK_Grap, block)) ::GlobalFree(block);
    ::CloseClipboard();
}

void epWndToolBox::OnReplace()
{
    epSymbolList* list = OpenList();
    if (list && list->selected && list->ReplaceFromClipboard(this, -1)) Refresh();
}

// Symbol commands need a selected symbol, pasting needs an available list and suitable clipboard
// data, and replacing needs both selection and data. Opening a group is enabled only for a menu on
// a closed group's header, as menuGroup is null otherwise.
void epWndToolBox::OnUpdateCommand(CCmdUI* ui)
{
    epSymbolList* list = OpenList();
    const bool selected = list && list->selected;
    const bool clip = ::IsClipboardFormatAvailable(esSetting::YGK_Grap) || ::IsClipboardFormatAvailable(esSetting::YGK_Text);
    switch (ui->m_nID)
    {
    case kTbRemoveGroup:
        ui->Enable(TRUE);
        break;
    case kTbOpenGroup:
        ui->Enable(menuGroup && menuGroup != groups.current);
        break;
    case kTbEditSymbol:
    case kTbDeleteSymbol:
    case kTbCopy:
        ui->Enable(selected);
        break;
    case kTbPaste:
        ui->Enable(list && clip);
        break;
    case kTbReplace:
        ui->Enable(selected && clip);
        break;
    default:
        ui->Enable(FALSE);
    }
}
