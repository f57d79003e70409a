// The panel base, the tab object and the highlight record.
#include "base/znocopy.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "base/zsystem.h"
#include "base/ztime.h"
#include "document/core/epinput.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xpanellist.h"

#include <algorithm>
#include <cstdlib>

// ---------------------------------------------------------------- description access

UINT xpanel::InfoCommand(const xBtnInfo* info)
{
    return info ? info->m_nID : 0;
}

const WCHAR* xpanel::InfoCaption(const xBtnInfo* info)
{
    return info ? (const WCHAR*)info->m_tip : nullptr;
}

const WCHAR* xpanel::InfoShortCaption(const xBtnInfo* info)
{
    return info ? (const WCHAR*)info->m_short : nullptr;
}

// The missing value is -1, not 0, because 0 counts as a usable image id: Draw and Draw32Button
// both test for ids of 0 and above before they paint.
int xpanel::InfoImage(const xBtnInfo* info, BOOL large)
{
    return info ? info->GetImageID(large) : -1;
}

// Paints one picture of the image set that imageId selects. An unknown set or a set without a
// bitmap draws nothing, so callers need no check of their own. The rectangle is copied because
// DrawImage takes a pointer to a modifiable one.
void xpanel::DrawCommandImage(CDC* dc, int imageId, int index, const zRect& rect, UINT state)
{
    xBaseImage* set = xBtnInfoList::GetImage(imageId);
    xBitmap* bitmap = set ? set->GetBitmap() : nullptr;
    if (!bitmap) return;
    zRect place = rect;
    bitmap->DrawImage(dc, index, &place, state);
}

// Falls back to the stock GUI font while the shared interface font has no handle, so text can be
// drawn and selected in either case. The handle is borrowed in both cases; callers select it and
// must not delete it.
HGDIOBJ xpanel::InterfaceFont()
{
    HGDIOBJ font = globalData.uiFont.GetSafeHandle();
    return font ? font : ::GetStockObject(DEFAULT_GUI_FONT);
}

namespace
{
// The gap of tab texts, scaled once.
int TabMargin()
{
    return xGetLengths().tabMargin;
}

// Text drawn transparently in the interface font, the DC's state put back afterwards.
class TextScope
{
public:
    // Each setter returns the value it replaces, so the initialisers save the old state while they
    // apply the new one. They run in the order the members are declared, which is why m_dc comes
    // first and the saved values follow it.
    TextScope(CDC* dc, COLORREF color)
        : m_dc(dc), m_color(dc->SetTextColor(color)), m_mode(dc->SetBkMode(TRANSPARENT)),
          m_font(dc->SelectObject(xpanel::InterfaceFont()))
    {
    }
    ~TextScope()
    {
        m_dc->SelectObject(m_font);
        m_dc->SetBkMode(m_mode);
        m_dc->SetTextColor(m_color);
    }
    Z_NO_COPY(TextScope);

private:
    // Borrowed; the device context must outlive the scope, because the destructor still writes to
    // it.
    CDC* m_dc;
    COLORREF m_color;
    int m_mode;
    HGDIOBJ m_font;
};

const DWORD kTabTextFormat = 0x8025; // DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS

// The rectangle's corners from wnd's client area to the screen.
zRect ClientRectToScreen(CWnd* wnd, zRect r)
{
    wnd->ClientToScreen(&r.TopLeft());
    wnd->ClientToScreen(&r.BottomRight());
    return r;
}
} // namespace

// ---------------------------------------------------------------- xTabObj

UINT xTabObj::GetID() const
{
    return xpanel::InfoCommand(m_pInfo);
}

const WCHAR* xTabObj::GetText() const
{
    return xpanel::InfoShortCaption(m_pInfo);
}

// The right and bottom edges do not count as inside. Side-by-side tabs share a pixel column, so a
// tab at 10 to 70 and the next one starting at 69 both contain x = 69, and the tab tested first
// wins.
BOOL xTabObj::PtInTab(CPoint point) const
{
    return CRect(m_rcTab).PtInRect(point);
}

// The edges are passed by reference, so a container can call this for tab after tab with the same
// variables, and each visible tab moves the start for the next one. Only the start moves; the far
// edge stays as the limit of the strip.
void xTabObj::Reposition(int& left, int& right, int& top, int& bottom, int minLen, int maxLen, eu_positon pos)
{
    m_nPosition = pos;
    const int m = TabMargin();
    const WCHAR* text = GetText();
    // A tab without text is measured with an empty caption, so it still gets a length from the
    // margins and minLen.
    CString caption(text ? text : u"");
    BOOL sideBySide = pos == 1 || pos == 3;
    zSize size = xVisualManager::GetInstance()->CalcTabTextSize(caption, sideBySide);
    // The upper bound is applied last, so maxLen wins should minLen be larger.
    auto limit = [&](int n) { return std::min(std::max(n, minLen), maxLen); };
    if (sideBySide)
    {
        int length = limit(size.cx + 3 * m);
        m_rcTab.top = top;
        m_rcTab.bottom = bottom;
        // A tab that does not fit leaves the start where it was, so a shorter tab tried after it
        // can still take the space.
        m_bVisible = std::abs(right - left) >= length;
        if (m_bVisible)
        {
            m_rcTab.left = left;
            m_rcTab.right = left + length;
            // With left at 10 and a length of 60, the tab covers 10 to 70 and the next one starts
            // at 69.
            left = m_rcTab.right - 1; // neighbours share one pixel
        }
        else
            m_rcTab.left = m_rcTab.right = 0;
        return;
    }
    int length = limit(size.cy) + 3 * m;
    m_rcTab.left = left;
    m_rcTab.right = right;
    m_bVisible = std::abs(bottom - top) >= length;
    if (m_bVisible)
    {
        m_rcTab.top = top;
        m_rcTab.bottom = top + length;
        // The step back grows with the strip's width. For a strip 24 wide, a tab from 0 to 80 puts
        // the next start at 80 - 1 - 16 = 63, so 17 pixels overlap.
        top = m_rcTab.bottom - 1 - 2 * m_rcTab.Width() / 3; // stacked tabs overlap
    }
    else
        m_rcTab.top = m_rcTab.bottom = 0;
}

BOOL xTabObj::DrawFace(CDC* dc, BOOL active, BOOL highlighted, BOOL first, const RECT* clip, BOOL alt,
                       COLORREF& textColor)
{
    // A tab outside the clip returns before textColor is set, so callers must not draw text after
    // FALSE.
    if (xpanel::Misses(m_rcTab, clip)) return FALSE;
    xVisualManager* manager = xVisualManager::GetInstance();
    manager->OnDrawTab(dc, m_rcTab, active, highlighted, alt, first, m_nPosition);
    // A colour set on the tab wins over the visual manager's. The value -1 cannot collide with a
    // real colour, since RGB values leave the top byte zero.
    textColor = m_clrText != (COLORREF)-1 ? m_clrText : manager->GetColor(active || alt ? 11 : 28);
    return TRUE;
}

void xTabObj::Draw(CDC* dc, BOOL active, BOOL highlighted, BOOL first, const RECT* clip, BOOL alt)
{
    COLORREF color = 0;
    // The face is painted before the description is looked at, so a tab without one still appears,
    // only without a caption.
    if (!DrawFace(dc, active, highlighted, first, clip, alt, color) || !m_pInfo) return;
    const WCHAR* caption = xpanel::InfoCaption(m_pInfo);
    if (!caption) return;
    TextScope scope(dc, color);
    zRect r = m_rcTab;
    r.DeflateRect(TabMargin(), 0);
    dc->DrawText(caption, -1, &r, kTabTextFormat);
}

void xTabObj::DrawTabText(CDC* dc, RECT* rect, UINT dtFormat)
{
    const WCHAR* text = GetText();
    if (text) dc->DrawText(text, -1, rect, dtFormat);
}

zSize xTabObj::GetImageSize() const
{
    return zSize(zPixel(32), zPixel(32));
}

// Measures the button and also stores the result as the tab's rectangle at the origin, discarding
// any earlier place; the container has to move it afterwards. With unscaled lengths, a caption 40
// wide and 26 high gives a width of 40 + 10 = 50 and a height of 32 + 2 + 26 + 10 = 70.
SIZE xTabObj::Calc32ButtonSize()
{
    zSize size = GetImageSize();
    const WCHAR* text = GetText();
    if (text && *text)
    {
        SIZE extent = xVisualManager::CalcTextSize(text, 1, zPixel(13));
        size.cx = std::max(size.cx, extent.cx);
        size.cy += zPixel(2) + extent.cy;
    }
    size.cx += zPixel(10);
    size.cy += zPixel(10);
    m_rcTab = zRect(0, 0, size.cx, size.cy);
    return size;
}

void xTabObj::Draw32Button(CDC* dc, int imageId, BOOL active, BOOL highlighted, BOOL first, const RECT* clip,
                           BOOL alt)
{
    COLORREF color = 0;
    if (!DrawFace(dc, active, highlighted, first, clip, alt, color)) return;
    // In a button of 50 by 70 at the origin with unscaled lengths, the area runs from 5 to 65, the
    // image sits at x = (50 - 32) / 2 = 9 and y = 5, and the text area starts below it at 37.
    // Without an image the text starts at the top of the area instead.
    zRect area = m_rcTab;
    area.DeflateRect(0, zPixel(5));
    if (imageId >= 0)
    {
        zSize image = GetImageSize();
        zRect place(area.left + (area.Width() - image.cx) / 2, area.top, 0, 0);
        place.SetSize(image.cx, image.cy);
        xpanel::DrawCommandImage(dc, imageId, imageId & 0xFFF, place, 0);
        area.top = place.bottom;
    }
    const WCHAR* text = GetText();
    if (text && *text) Draw32ButtonText(dc, area, color);
}

void xTabObj::Draw32ButtonText(CDC* dc, zRect rect, COLORREF color)
{
    const WCHAR* text = GetText();
    if (!text) return;
    TextScope scope(dc, color);
    const int line = zPixel(13);
    zRect box(rect.left, rect.top, rect.right, rect.top + line);
    // The box is made taller on both sides of the line, which keeps the vertically centred text
    // where it was but gives tall glyphs room. From a top of 37 with unscaled lengths the first
    // box is 32 to 55, and the second, one line lower, 45 to 68.
    box.InflateRect(0, zPixel(5));
    // The first backslash ends the first line and is not drawn itself. Everything after it goes on
    // the second line, further backslashes included, because single-line drawing does not wrap.
    const WCHAR* split = text;
    while (*split && *split != u'\\')
        ++split;
    dc->DrawText(text, (int)(split - text), &box, kTabTextFormat);
    if (!*split) return;
    box.OffsetRect(0, line);
    dc->DrawText(split + 1, -1, &box, kTabTextFormat);
}

void xTabObj::CheckShowToolTip(xBaseControlPanel* panel)
{
    // While the highlight is locked, as during a modal drag, no tooltip comes up.
    if (!m_pInfo || xBaseControlPanel::m_hit_manager.IsLocked() || !panel) return;
    CWnd* face = panel->GetFaceWindow();
    if (!face || !::IsWindow(face->GetSafeHwnd())) return;
    UINT id = GetID();
    // Both bounds are exclusive: 51 is the first id that gets a tooltip and 0xEFFF the last.
    if (id <= 50 || id >= 0xF000) return;
    CFrameWnd* frame = face->GetParentFrame();
    if (!frame) return;
    auto* main = DYNAMIC_DOWNCAST(xMDIFrameWnd, panel->GetMainFrame());
    if (!main || !main->GetToolTipWindow()) return;
    POINT offset = panel->GetPanelOffset(face);
    zRect tab = m_rcTab;
    tab.OffsetRect(offset.x, offset.y);
    tab = ClientRectToScreen(face, tab);
    // The limit is passed to the tooltip together with the tab, and both must be in screen
    // coordinates by then. For a toolbar container it is the panel's own rectangle, for other
    // panels the whole client area of the face window.
    zRect limit;
    if (panel->isKindOf(u"xToolbarContainer"))
    {
        limit = panel->GetRect();
        limit.OffsetRect(offset.x, offset.y);
        limit = ClientRectToScreen(face, limit);
        // Across the container's long side the limit is the tab's extent, widened a little.
        if (limit.Width() > limit.Height())
        {
            limit.top = tab.top - zPixel(5);
            limit.bottom = tab.bottom + zPixel(5);
        }
        else
        {
            limit.left = tab.left - zPixel(5);
            limit.right = tab.right + zPixel(5);
        }
    }
    else
    {
        face->GetClientRect(&limit);
        limit = ClientRectToScreen(face, limit);
    }
    main->GetToolTipWindow()->ShowTips(this, tab, limit, m_pInfo, frame);
}

// ---------------------------------------------------------------- xHighlightManager

BOOL xHighlightManager::OnHit(xBaseControlPanel* panel, zRect rect, int code, zObject* obj, BOOL update)
{
    // The 2 extra pixels belong to the repainted place, not to the hit itself; CheckMouseLeave
    // takes them off again before it tests the cursor. A button at 10 to 30 is recorded as 8 to
    // 32.
    rect.InflateRect(2, 2);
    if (Check(panel, code, obj) && rect == m_rect) return 0;
    CWnd* face = panel ? panel->GetFaceWindow() : nullptr;
    // The old handle is kept because m_hWnd is overwritten below, and the old place has to be
    // invalidated while m_rect still describes it.
    HWND old = m_hWnd;
    if (old && ::IsWindow(old))
    {
        ::InvalidateRect(old, &m_rect, TRUE);
        // The old window is painted at once only when the new hit lies in another window. In the
        // same window, the update further down paints both places in one pass.
        if (update && (!face || face->GetSafeHwnd() != old)) ::UpdateWindow(old);
    }
    m_nHitCode = code;
    m_pHitPanel = panel;
    m_rect = rect;
    m_pHitObj = obj;
    // By this point the hit fields hold the new hit, while m_hWnd still names the old window, and
    // it is the old window's main frame that gets told.
    if (old && ::IsWindow(old))
        if (xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(CWnd::FromHandle(old)))
            frame->GetDelayCallback()->OnObjHit(obj);
    if (panel && face)
    {
        POINT offset = panel->GetPanelOffset(face);
        m_rect.OffsetRect(-offset.x, -offset.y);
        m_pWnd = face;
        m_hWnd = face->GetSafeHwnd();
        if (::IsWindow(m_hWnd))
        {
            ::InvalidateRect(m_hWnd, &m_rect, TRUE);
            ::SendMessageW(m_hWnd, WM_SETCURSOR, 0, 0);
            if (update) ::UpdateWindow(m_hWnd);
        }
    }
    return update ? 0 : 1;
}

// While locked, nothing changes, so a drag keeps its highlight. The hit fields are emptied before
// the window is updated, because UpdateWindow paints before it returns and that painting must no
// longer find the old hit. Without a highlight window the hit is still dropped, but the result is
// 0.
BOOL xHighlightManager::Clear(BOOL update)
{
    if (m_bLocked) return 0;
    m_nHitCode = 0;
    m_pHitPanel = nullptr;
    m_pHitObj = nullptr;
    if (!m_pWnd) return 0;
    if (::IsWindow(m_hWnd))
    {
        ::InvalidateRect(m_hWnd, &m_rect, TRUE);
        if (update) ::UpdateWindow(m_hWnd);
        ::PostMessageW(m_hWnd, WM_SETCURSOR, 0, 0);
    }
    m_pWnd = nullptr;
    m_hWnd = nullptr;
    return 1;
}

xToolbarButton* xHighlightManager::GetActiveButton() const
{
    return m_nHitCode ? xpanel::AsToolbarButton(m_pHitObj) : nullptr;
}

void xHighlightManager::InvalidateRect()
{
    // RDW_UPDATENOW makes the window repaint before this call returns rather than at the next idle
    // paint.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::RedrawWindow(m_hWnd, &m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Polls the real cursor position instead of relying on a mouse message, since a window gets no
// ordinary move messages once the cursor is outside it.
void xHighlightManager::CheckMouseLeave()
{
    if (!m_pHitPanel || !m_nHitCode || m_bLocked || !m_hWnd || !::IsWindow(m_hWnd)) return;
    // Fetched before Clear, which sets both the hit panel and the window handle to null; the final
    // cursor message still needs the window.
    CWnd* face = m_pHitPanel->GetFaceWindow();
    if (!face || !::IsWindow(face->GetSafeHwnd())) return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    face->ScreenToClient(&cursor);
    zRect inner = m_rect;
    inner.DeflateRect(2, 2);
    if (CRect(inner).PtInRect(cursor)) return;
    Clear(TRUE);
    ::PostMessageW(face->GetSafeHwnd(), WM_SETCURSOR, 0, 0);
}

// The point must be in wnd's client coordinates. The test uses the inflated rectangle, so unlike
// CheckMouseLeave it tolerates a 2-pixel border around the hit. The result is 1 only for the call
// that took the highlight off; while locked, or with nothing highlighted beforehand, it is 0.
BOOL xHighlightManager::PreMoveMove(CWnd* wnd, POINT pt)
{
    if (m_bLocked || !m_pWnd) return 0;
    if (wnd != m_pWnd || !CRect(m_rect).PtInRect(pt)) Clear(TRUE);
    return m_pWnd == nullptr;
}

// Only addresses are compared, so this may run while the object is being destroyed. The lock is
// ignored because a locked hit would otherwise keep a dangling pointer. Window and rectangle stay
// recorded, which lets a later Clear still repaint the place.
void xHighlightManager::Forget(const void* gone)
{
    if (m_pHitPanel == gone || m_pHitObj == gone)
    {
        m_pHitPanel = nullptr;
        m_pHitObj = nullptr;
        m_nHitCode = 0;
    }
}

// ---------------------------------------------------------------- xBaseControlPanel

ZOBJECT_IDENTITY(xBaseControlPanel, zObject)

xBaseControlPanel::xBaseControlPanel()
{
    m_nLeft = m_nRight = m_nTop = m_nBottom = zPixel(2);
}

// Parent and sibling links are left at null on purpose: a copy that shared them would relink the
// original's neighbours when detached. Dock site and owner are shared, since both are borrowed.
xBaseControlPanel::xBaseControlPanel(const xBaseControlPanel& other)
    : zObject(other), m_szMin(other.m_szMin), m_nPanelID(other.m_nPanelID),
      m_pTabObj(other.m_pTabObj ? new xTabObj(*other.m_pTabObj) : nullptr), m_bAutoDelete(other.m_bAutoDelete),
      m_bVisible(other.m_bVisible), m_nLeft(other.m_nLeft), m_nRight(other.m_nRight), m_nTop(other.m_nTop),
      m_nBottom(other.m_nBottom), m_rect(other.m_rect), m_pDockSite(other.m_pDockSite), m_pOwner(other.m_pOwner)
{
}

xBaseControlPanel& xBaseControlPanel::operator=(const xBaseControlPanel& other)
{
    if (this == &other) return *this;
    // The new tab is made before the old one is deleted, so a failing allocation leaves this panel
    // unchanged.
    xTabObj* tab = other.m_pTabObj ? new xTabObj(*other.m_pTabObj) : nullptr;
    delete m_pTabObj;
    m_pTabObj = tab;
    m_szMin = other.m_szMin;
    m_nPanelID = other.m_nPanelID;
    m_bAutoDelete = other.m_bAutoDelete;
    m_bVisible = other.m_bVisible;
    m_nLeft = other.m_nLeft;
    m_nRight = other.m_nRight;
    m_nTop = other.m_nTop;
    m_nBottom = other.m_nBottom;
    m_rect = other.m_rect;
    m_pDockSite = other.m_pDockSite;
    m_pOwner = other.m_pOwner;
    return *this;
}

xBaseControlPanel::~xBaseControlPanel()
{
    // A hit that outlived its panel would be reached by the next mouse move.
    m_hit_manager.Forget(this);
    delete m_pTabObj;
}

// Each dimension can only shrink here: a minimum of 100 by 30 asked for 80 by 40 becomes 80 by 30.
// Growing it again takes a new CalcSize.
zSize xBaseControlPanel::RecalcSize(int cx, int cy, DWORD)
{
    if (cx < m_szMin.cx) m_szMin.cx = cx;
    if (cy < m_szMin.cy) m_szMin.cy = cy;
    return m_szMin;
}

// The request climbs from parent to parent until an override handles it; at a root without one it
// ends silently.
void xBaseControlPanel::OnRelayout()
{
    if (m_pParent) m_pParent->OnRelayout();
}

void xBaseControlPanel::DoPaint(CDC* dc, const RECT*, DWORD)
{
    dc->FillSolidRect(&m_rect, RGB(255, 0, 255));
}

zRect xBaseControlPanel::GetInsiteRect()
{
    zRect r = m_rect;
    r.DeflateRect(m_nLeft, m_nTop, m_nRight, m_nBottom);
    return r;
}

zSize xBaseControlPanel::CalcSize(int, int, DWORD)
{
    m_szMin = zSize(0, 0);
    return m_szMin;
}

// The panel takes its minimum size along the docking direction and the full extent across it. A
// minimum of 50 by 30 in bounds of 200 by 100 with 0x1000 gets 0 to 50 at full height and returns
// 50 to 200. An alignment matched by no case fills the bounds and consumes nothing.
zRect xBaseControlPanel::RecalcLayout(zRect bounds, DWORD style)
{
    m_rect = bounds;
    // A larger minimum keeps its full size, but only the space there is is consumed.
    const LONG takenX = std::min(m_szMin.cx, bounds.Width());
    // With 30 pixels of height left and a minimum of 50, the panel is 50 high, but the remaining
    // space becomes empty instead of turning inside out.
    const LONG takenY = std::min(m_szMin.cy, bounds.Height());
    switch (style & 0xF000)
    {
    case 0:
    case 0x2000:
        m_rect.bottom = bounds.top + m_szMin.cy;
        bounds.top += takenY;
        break;
    case 0x1000:
        m_rect.right = bounds.left + m_szMin.cx;
        bounds.left += takenX;
        break;
    case 0x4000:
        m_rect.left = bounds.right - m_szMin.cx;
        bounds.right -= takenX;
        break;
    case 0x8000:
        m_rect.top = bounds.bottom - m_szMin.cy;
        bounds.bottom -= takenY;
        break;
    default:
        break;
    }
    if (xPanelWnd* wnd = GetPanelWnd())
    {
        // The placement in the parent window must be handed over before the next line moves m_rect
        // to the origin, where it serves as the own window's client rectangle. Reposition later
        // moves the window to that placement.
        wnd->SetPlaceRect(m_rect);
        m_rect.OffsetRect(-m_rect.left, -m_rect.top);
    }
    return bounds;
}

// Callers must carry on with the returned handle, because DeferWindowPos may give back a different
// one or null. With a null handle the window is moved at once. A null after means the top of the Z
// order unless flags contain SWP_NOZORDER.
void* xBaseControlPanel::Reposition(const CWnd* after, UINT flags, void* hdwp)
{
    xPanelWnd* wnd = GetPanelWnd();
    if (!m_pDockSite || !wnd || !::IsWindow(wnd->GetSafeHwnd())) return hdwp;
    zRect current;
    wnd->GetWindowRect(&current);
    ::MapWindowPoints(nullptr, ::GetParent(wnd->GetSafeHwnd()), reinterpret_cast<POINT*>(&current), 2);
    const zRect place = wnd->GetPlaceRect();
    // Both rectangles are now in the parent's client coordinates, so a window already in place is
    // left alone, without a repaint or a size notification.
    if (current == place) return hdwp;
    if (hdwp)
        hdwp = ::DeferWindowPos((HDWP)hdwp, wnd->GetSafeHwnd(), after ? after->GetSafeHwnd() : nullptr, place.left,
                                place.top, place.Width(), place.Height(), flags);
    else
        wnd->SetWindowPos(after, place.left, place.top, place.Width(), place.Height(), flags | SWP_NOACTIVATE);
    // A deferred move has not happened yet at this point, so the panel is told the target size
    // rather than one read from the window.
    OnWindowPosChanged(place.Width(), place.Height());
    wnd->Invalidate(TRUE);
    return hdwp;
}

// Works only under an xPanelList; with another kind of parent the links stay as they are. A
// missing neighbour means this panel is at that end, so the list's head or tail moves instead:
// taking A out of A, B, C makes B the head. With the parent cleared, a second call does nothing.
void xBaseControlPanel::Detach()
{
    if (!m_pParent || !m_pParent->isKindOf(u"xPanelList")) return;
    auto* list = static_cast<xPanelList*>(m_pParent);
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    else if (list->m_pHead == this)
        list->m_pHead = m_pNext;
    if (m_pNext)
        m_pNext->m_pPrev = m_pPrev;
    else if (list->m_pTail == this)
        list->m_pTail = m_pPrev;
    m_pNext = m_pPrev = nullptr;
    m_pParent = nullptr;
}

LONG xBaseControlPanel::OnIdleUpdateCmdUI(UINT, LONG)
{
    if (!m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd()) || !m_pDockSite->IsWindowVisible()) return 0;
    // The owner receives the command updates only if it is a frame; otherwise the frame around the
    // dock site does.
    CWnd* target = m_pOwner && m_pOwner->IsFrameWnd() ? m_pOwner : m_pDockSite->GetParentFrame();
    if (target) OnUpdateCmdUI(target, TRUE);
    return 0;
}

// A new description keeps the existing tab object with its rectangle and colours, while null
// deletes it, so pointers obtained from GetTabObj must not be kept across such a call.
void xBaseControlPanel::SetInfo(xBtnInfo* info)
{
    if (!info)
    {
        delete m_pTabObj;
        m_pTabObj = nullptr;
        return;
    }
    if (!m_pTabObj) m_pTabObj = new xTabObj;
    m_pTabObj->SetInfo(info);
}

int xBaseControlPanel::GetImage(BOOL large) const
{
    return m_pTabObj && m_pTabObj->GetInfo() ? xpanel::InfoImage(m_pTabObj->GetInfo(), large) : -1;
}

void xBaseControlPanel::SetMargin(int left, int top, int right, int bottom)
{
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
}

zRect xBaseControlPanel::GetWindowRect() const
{
    if (!m_pDockSite) return m_rect;
    return ClientRectToScreen(m_pDockSite, m_rect);
}

CWnd* xBaseControlPanel::GetFaceWindow()
{
    if (xPanelWnd* wnd = GetPanelWnd()) return wnd;
    return m_pDockSite;
}

CWnd* xBaseControlPanel::GetMainFrame() const
{
    if (!m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return nullptr;
    return xMDIFrameWnd::GetMainFrame(m_pDockSite);
}

// Starts with the direct parent and lets one ancestor after another convert the running point. The
// ancestor that owns wnd still converts before the walk stops; if none owns it, the walk goes on
// to the root.
POINT xBaseControlPanel::GetPanelOffset(CWnd* wnd)
{
    POINT pt{0, 0};
    for (xBaseControlPanel* p = m_pParent; p; p = p->m_pParent)
    {
        pt = p->ToLocalPoint(pt);
        CWnd* own = p->GetPanelWnd();
        if (own && own == wnd) break;
    }
    return pt;
}

void xBaseControlPanel::ShowBar(BOOL show, BOOL recalc)
{
    // The flag is changed only together with a new layout. ShowBar(FALSE, FALSE) therefore hides
    // the window for the time being, and ShowBar(TRUE, FALSE) brings it back only if the panel is
    // still marked visible.
    if (recalc) m_bVisible = show;
    xPanelWnd* wnd = GetPanelWnd();
    if (wnd && ::IsWindow(wnd->GetSafeHwnd()))
    {
        if (show)
        {
            if (m_bVisible && !wnd->IsWindowVisible()) wnd->ShowWindow(SW_SHOW);
        }
        else if (wnd->IsWindowVisible())
            wnd->ShowWindow(SW_HIDE);
    }
    if (recalc) OnRelayout();
}

void xBaseControlPanel::SetActive()
{
    // Only a panel of an expanded toolbar container becomes its active panel; the bars have no
    // container class yet, so no parent is one.
}

void xBaseControlPanel::Draw(CDC* dc, UINT state)
{
    if (!m_pTabObj) return;
    zRect r = m_pTabObj->GetTabRect();
    xVisualManager* manager = xVisualManager::GetInstance();
    if (state) manager->OnDrawToolbarMenuButton(dc, nullptr, r, (int)state);
    int id = GetImage(0);
    if (id >= 0)
    {
        // The image is centred in a square at the left end. In an entry 120 wide and 22 high with
        // a size of 17, it is inset by (22 - 17) / 2 = 2 pixels, and the text begins at 22.
        const int side = std::min(r.Height(), r.Width());
        int size = zPixel(16);
        if (size == 16) size = 17;
        zRect square(r.left, r.top, r.left + side, r.top + side);
        zRect place(square.left + (side - size) / 2, square.top + (side - size) / 2, 0, 0);
        place.SetSize(size, size);
        xpanel::DrawCommandImage(dc, id, id & 0xFFFF, place, state);
    }
    r.left += r.Height();
    const WCHAR* text = m_pTabObj->GetText();
    if (r.Width() > zPixel(5) && text)
    {
        CString caption(text);
        manager->OnDrawMenuText(dc, r, caption, 0);
    }
}

// ---------------------------------------------------------------- modal-drag polling

namespace
{
POINT g_lastDragCursor{-1, -1};
const DWORD kMouseWake = QS_MOUSE | QS_KEY;
} // namespace

UINT xBaseControlPanel::GetMouseState(UINT vkey, BOOL pump)
{
    if (!vkey)
    {
        // A drag starts with this call. The stored position is shared by the whole process, and
        // without the reset a position left by an earlier drag could hide the first one of the new
        // drag.
        g_lastDragCursor = POINT{-1, -1};
        return 2;
    }
    if (::GetAsyncKeyState((int)vkey))
    {
        POINT cursor;
        ::GetCursorPos(&cursor);
        if (cursor.x != g_lastDragCursor.x || cursor.y != g_lastDragCursor.y)
        {
            g_lastDragCursor = cursor;
            return 1;
        }
        if (pump)
            epDoEvent(-1);
        else
            // Waits for input instead of spinning: at most one polling step of 20 ms.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, kMouseWake);
        return 2;
    }
    // The message is taken off the queue without being dispatched, so no window sees it.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_REMOVE);
    return 0;
}

UINT xBaseControlPanel::PeekMouseMessageEx(DWORD ms)
{
    const DWORD start = zApiGetTickCount();
    for (;;)
    {
        MSG msg;
        // The message stays in the queue, so the caller only learns its id and normal dispatch can
        // still deliver it.
        if (::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_NOREMOVE)) return msg.message;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32. The remaining time is worked out anew in each round, so early wake-ups do not
        // lengthen the total wait, and an ms of 0 makes a single check.
        const DWORD waited = zApiGetTickCount() - start;
        if (waited >= ms) return 0;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - waited, QS_MOUSE);
    }
}
