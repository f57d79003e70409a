// The dialogs' small toolbar: layout, drawing, the mouse and the idle button states.
#include "app/dialogs/controls/epminitoolbar.h"

#include "app/shell/services/epuifunc.h"
#include "app/shell/services/epcmdui.h"
#include "base/zsystem.h"
#include "ui/controls/xmemdc.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"

// Runs a row of command buttons inside a dialog as one child window that does its own layout,
// painting and mouse tracking. Buttons and separators are added first, then RecalcLayout gives
// them rectangles and tooltips, which needs the window to exist. The mouse handlers and the
// painting share the hot index and the pressed flag, and a completed click goes to OnButtonClick.
// At idle time each command is asked for its state through UpdateButton, and the bar is repainted
// when a state differs.
epToolButon::epToolButon(int command, int image, const WCHAR* text)
    : m_nImage(image), m_nCommand(command), m_state(0), m_strTip(text ? text : u"")
{
}

IMPLEMENT_DYNAMIC(epMiniToolbar, CWnd)

BEGIN_MESSAGE_MAP(epMiniToolbar, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

epMiniToolbar::epMiniToolbar()
    : m_pImages(nullptr), m_nHot(-1), m_bPressed(FALSE), m_btnSize(zPixel(22), zPixel(21)), m_totalSize(0, 0),
      m_clrBack(::GetSysColor(COLOR_BTNFACE)), m_buttons(64)
{
}

epMiniToolbar::~epMiniToolbar()
{
    delete m_pImages;
    m_buttons.Clear();
}

BOOL epMiniToolbar::Create(CWnd* parent, const RECT& rect, UINT id)
{
    // Without CS_DBLCLKS Windows would send no double-click message, and OnLButtonDblClk, which
    // treats the second click as another press, would not run.
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, u"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void epMiniToolbar::AddButton(int command)
{
    const xBtnInfo* info = xBtnInfoList::Find((UINT)command);
    // An unknown command adds nothing, so the indices of later buttons follow what was really
    // added, separators included.
    if (!info) return;
    m_buttons.Add(new epToolButon(command, info->GetImageID(0), info->m_tip.GetString()));
}

void epMiniToolbar::AddSeparator()
{
    m_buttons.Add(new epToolButon(0, -1, nullptr));
}

void epMiniToolbar::SetImageStrip(xBitmap* strip)
{
    // The toolbar deletes its strip, so setting the same one again must not free it while it stays
    // in use.
    if (strip == m_pImages) return;
    delete m_pImages;
    m_pImages = strip;
}

void epMiniToolbar::RecalcLayout()
{
    if (!m_tooltip.GetSafeHwnd())
    {
        // Without a tooltip window the layout is left undone.
        if (!m_tooltip.Create(this)) return;
        m_tooltip.Activate(TRUE);
    }
    int x = 0, gap = 0;
    const int n = GetButtonCount();
    for (int i = 0; i < n; ++i)
    {
        epToolButon* b = m_buttons[(unsigned)i];
        if (b->IsSeparator())
        {
            // A separator swallows the gap before it.
            const int w = zPixel(5);
            b->m_rect = zRect(x, 0, x + w, m_btnSize.cy);
            x += w;
            gap = 0;
        }
        else
        {
            // The gap is put before a button and not after it. If zPixel changes nothing, two
            // buttons take 0 to 22 and 24 to 46, a separator 46 to 51, and the next button starts
            // at 51.
            b->m_rect = zRect(x + gap, 0, x + gap + m_btnSize.cx, m_btnSize.cy);
            x = b->m_rect.right;
            gap = zPixel(2);
        }
    }
    for (int i = 0; i < n; ++i)
    {
        epToolButon* b = m_buttons[(unsigned)i];
        if (b->IsSeparator() || b->m_strTip.IsEmpty()) continue;
        RECT r = b->m_rect;
        // Tool ids start at 1, because MFC requires a non-zero id for a tool given by a rectangle.
        m_tooltip.AddTool(this, b->m_strTip.GetString(), &r, (UINT_PTR)(i + 1));
    }
    m_totalSize = zSize(x + gap, m_btnSize.cy);
}

int epMiniToolbar::HitTest(POINT point) const
{
    const int n = GetButtonCount();
    for (int i = 0; i < n; ++i)
    {
        const epToolButon* b = m_buttons[(unsigned)i];
        // Right and bottom edges are outside, as the window's own hit tests have them.
        const zRect& r = b->m_rect;
        // Separators are passed over, but disabled buttons count as hits.
        if (!b->IsSeparator() && point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return i;
    }
    return -1;
}

epToolButon* epMiniToolbar::GetButton(int index) const
{
    return index >= 0 && index < GetButtonCount() ? m_buttons[(unsigned)index] : nullptr;
}

BOOL epMiniToolbar::PreTranslateMessage(MSG* msg)
{
    // The tooltip sees the mouse messages only because they are relayed here before they are
    // dispatched.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

void epMiniToolbar::UpdateButton(CCmdUI*) {}

BOOL epMiniToolbar::OnButtonClick(int)
{
    // Returning TRUE would make OnLButtonUp redraw the bar once more after the click.
    return FALSE;
}

void epMiniToolbar::DrawButton(CDC* dc, epToolButon* b, int index)
{
    RECT r = b->m_rect;
    if (b->IsSeparator())
    {
        const int x = (r.left + r.right) / 2;
        HDC hdc = dc->GetSafeHdc();
        HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        // The old pen is kept and selected back before the two pens are deleted, as a pen must not
        // be deleted while a DC holds it. The two lines lie side by side and look like a groove.
        HGDIOBJ old = ::SelectObject(hdc, shadow);
        ::MoveToEx(hdc, x, r.top + zPixel(2), nullptr);
        ::LineTo(hdc, x, r.bottom - zPixel(2));
        ::SelectObject(hdc, light);
        ::MoveToEx(hdc, x + 1, r.top + zPixel(2), nullptr);
        ::LineTo(hdc, x + 1, r.bottom - zPixel(2));
        ::SelectObject(hdc, old);
        ::DeleteObject(shadow);
        ::DeleteObject(light);
        return;
    }
    const BOOL enabled = !(b->m_state & epToolButon::Disabled);
    const BOOL hot = index == m_nHot;
    if (enabled)
    {
        // A checked button gets the flat frame even while hot or pressed; a disabled one gets no
        // frame at all.
        if (b->m_state & epToolButon::Checked)
            epDrawFlatFrame(dc, &r, hot);
        else if (hot)
            epDrawButtonFrame(dc, &r, m_bPressed);
    }
    if (m_pImages)
    {
        m_pImages->DrawImageEx(dc, b->m_nImage, &r, b->m_state);
        return;
    }
    // The whole image number finds the set, and its low 12 bits are the place in it: 0x2005 is
    // picture 5.
    xBaseImage* set = xBtnInfoList::GetImage(b->m_nImage);
    xBitmap* bitmap = set ? set->GetBitmap() : nullptr;
    if (!bitmap) return;
    const int side = zPixel(16);
    const int left = r.left + (r.right - r.left - side) / 2;
    const int top = r.top + (r.bottom - r.top - side) / 2;
    RECT icon = {left, top, left + side, top + side};
    bitmap->DrawImage(dc, b->m_nImage & 0xFFF, &icon, b->m_state);
}

void epMiniToolbar::DrawToolbar(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    RECT area = client;
    // Everything is drawn in memory and copied at EndPaint, so the bar does not flicker as it is
    // redrawn on mouse moves.
    xMemDC mem(dc, &area);
    mem.FillBack(m_clrBack);
    const int n = GetButtonCount();
    for (int i = 0; i < n; ++i)
        DrawButton(&mem, m_buttons[(unsigned)i], i);
    mem.EndPaint(SRCCOPY);
}

void epMiniToolbar::OnPaint()
{
    CPaintDC dc(this);
    DrawToolbar(&dc);
}

BOOL epMiniToolbar::OnEraseBkgnd(CDC*)
{
    // DrawToolbar fills the whole client area itself, so erasing first would only add flicker.
    return FALSE;
}

void epMiniToolbar::RedrawNow()
{
    CClientDC dc(this);
    DrawToolbar(&dc);
}

void epMiniToolbar::Press(CPoint point)
{
    m_bPressed = TRUE;
    // The capture brings the button release here even when the mouse has left the window by then.
    SetCapture();
    const int hit = HitTest(point);
    if (hit != m_nHot)
    {
        m_nHot = hit;
        RedrawNow();
    }
}

void epMiniToolbar::Hover(CPoint point)
{
    const int hit = HitTest(point);
    if (hit == m_nHot) return;
    // The capture is taken on entering the first button, so that a move out of the window is still
    // reported and the hot frame can be removed.
    if (m_nHot < 0) SetCapture();
    m_nHot = hit;
    RedrawNow();
    if (m_nHot < 0 && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
}

void epMiniToolbar::OnLButtonDown(UINT flags, CPoint point)
{
    Press(point);
    CWnd::OnLButtonDown(flags, point);
}

void epMiniToolbar::OnLButtonDblClk(UINT flags, CPoint point)
{
    Press(point);
    CWnd::OnLButtonDblClk(flags, point);
}

void epMiniToolbar::OnMouseMove(UINT flags, CPoint point)
{
    // While the left button is down the hot index stays on the pressed button, and OnLButtonUp
    // compares the release with it.
    if (!(flags & MK_LBUTTON))
    {
        m_bPressed = FALSE;
        Hover(point);
    }
    CWnd::OnMouseMove(flags, point);
}

void epMiniToolbar::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bPressed)
    {
        // The flag is cleared before the redraw, so the button already looks released when
        // OnButtonClick runs.
        m_bPressed = FALSE;
        const int hit = HitTest(point);
        if (hit == m_nHot)
        {
            RedrawNow();
            if (hit >= 0 && OnButtonClick(hit)) RedrawNow();
            // A press and release over no button would otherwise keep the mouse captured.
            if (m_nHot < 0 && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
        }
        else
            Hover(point);
    }
    CWnd::OnLButtonUp(flags, point);
}

BOOL epMiniToolbar::RefreshStates()
{
    BOOL changed = FALSE;
    const int n = GetButtonCount();
    for (int i = 0; i < n; ++i)
    {
        epToolButon* b = m_buttons[(unsigned)i];
        if (b->IsSeparator()) continue;
        epCmdUI cmdUI((UINT)b->m_nCommand, 0, 0);
        cmdUI.m_nIndex = (UINT)i;
        UpdateButton(&cmdUI);
        // Any non-zero check state counts as checked, so the third state of a command looks the
        // same as the second.
        const WORD state = (WORD)((cmdUI.GetEnabled() ? 0 : epToolButon::Disabled) |
                                  (cmdUI.m_nCheckState ? epToolButon::Checked : 0));
        if (state != b->m_state)
        {
            b->m_state = state;
            changed = TRUE;
        }
    }
    return changed;
}

void epMiniToolbar::UpdateButtonStates()
{
    if (!GetSafeHwnd() || !IsWindowVisible()) return;
    // This runs at each idle update, so the window is invalidated only when some state really
    // changed.
    if (RefreshStates()) Invalidate();
}

LRESULT epMiniToolbar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateButtonStates();
    return 1;
}
