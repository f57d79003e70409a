// The master scheme pane's bar, panel and view switches.
#include "app/panes/epschemepanel.h"
#include <memory>
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Shows the master scheme pane: a dockable bar hosts a panel, which stacks a strip of three text
// switches above the grid. The panel creates both child windows and then gives each a pointer to
// the other. The strip keeps no mode of its own: it asks the grid for mode and selection when
// painting, and a click sets the grid's mode. A switch's index therefore is the mode's number, and
// the strip has to be painted again when mode or selection changes.
const WORD kSchemeSwitchTexts[3] = {3368, 3369, 3380};
}

// ------------------------------------------------------------------------------------ switches

BEGIN_MESSAGE_MAP(epWndTopPanel, CWnd)
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void epWndTopPanel::SetupSwitches(epWndScheme* grid)
{
    m_pView = grid;
    // Cleared first, so a second call replaces the three rectangles and does not add three more.
    m_switches.clear();
    RECT r{zPixel(10), zPixel(5), zPixel(100), zPixel(5) + xVisualControl::GetButtonHeight(1)};
    for (int i = 0; i < 3; i++)
    {
        m_switches.push_back(r);
        // If zPixel leaves values unchanged and a button is 20 high, the step is 23 and the
        // switches span 5 to 25, 28 to 48 and 51 to 71.
        const LONG step = (r.bottom - r.top) + zPixel(3);
        r.top += step;
        r.bottom += step;
    }
}

int epWndTopPanel::HitTest(POINT p) const
{
    for (size_t i = 0; i < m_switches.size(); i++)
    {
        const RECT& r = m_switches[i];
        // Right and bottom edges are outside, as usual for a RECT. A point in the gap between two
        // switches hits none.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return (int)i;
    }
    return -1;
}

void epWndTopPanel::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // The CPaintDC above has already validated the area, so returning here does not bring the
    // paint message back.
    if (client.IsRectEmpty()) return;
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    // All drawing goes to this bitmap and reaches the screen in one BitBlt. As OnEraseBkgnd clears
    // nothing, the strip does not flicker.
    HGDIOBJ old = memory.SelectObject(&bitmap);
    xVisualManager* visual = xVisualManager::GetInstance();
    if (visual)
    {
        visual->OnFillBackground(&memory, &client, 1, 0);
        const int disabled = !m_pView || !m_pView->GetSelectedMaster();
        for (size_t i = 0; i < m_switches.size(); i++)
        {
            COLORREF colour = visual->GetColor(11);
            // Greying is tested before the current mode, so without a selected master switches 1
            // and 2 are grey even when one of them is the mode. Switch 0 is never greyed.
            if (i > 0 && disabled)
                colour = visual->GetColor(7);
            else if (m_pView && (int)i == m_pView->GetMode())
                colour = visual->GetColor(12);
            RECT r = m_switches[i];
            visual->DrawSingleString(&memory, eString(kSchemeSwitchTexts[i]), &r, 0x24, colour, 0);
        }
        xVisualManager::draw_line(&memory, visual->GetColor(17), client.left + zPixel(20), client.bottom - zPixel(6),
                                  client.right - zPixel(20), client.bottom - zPixel(6));
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is declared after the memory DC and so destroyed before it; GDI does not delete a
    // bitmap that is still selected into a DC.
    memory.SelectObject(old);
}

BOOL epWndTopPanel::OnSetCursor(CWnd* wnd, UINT hit, UINT message)
{
    POINT p;
    ::GetCursorPos(&p);
    // GetCursorPos gives screen coordinates, while HitTest expects client ones.
    ScreenToClient(&p);
    const int at = HitTest(p);
    // The hand appears only where a click would change the mode, not over the current switch.
    // Without a grid it appears over each switch.
    if (at >= 0 && (!m_pView || at != m_pView->GetMode()))
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hit, message);
}

void epWndTopPanel::OnLButtonDown(UINT flags, CPoint p)
{
    SetFocus();
    const int at = HitTest(p);
    if (at >= 0 && m_pView && at != m_pView->GetMode())
    {
        m_pView->SetMode(at);
        Invalidate(FALSE);
    }
    CWnd::OnLButtonDown(flags, p);
}

// ------------------------------------------------------------------------------------ the panel

BEGIN_MESSAGE_MAP(epSchemePanel, CStatic)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

int epSchemePanel::OnCreate(LPCREATESTRUCT cs)
{
    if (CStatic::OnCreate(cs) == -1) return -1;
    const CRect none(0, 0, 0, 0);
    // Both children start with an empty rectangle and get their real size from LayoutChildren.
    // Returning -1 from here makes the creation of the panel itself fail.
    if (!m_wndTop.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, none, this, epWndTopPanel::kControlId))
        return -1;
    if (!m_wndScheme.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, none, this, kGridId))
        return -1;
    m_wndTop.SetupSwitches(&m_wndScheme);
    m_wndScheme.SetTopPanel(&m_wndTop);
    LayoutChildren();
    return 0;
}

void epSchemePanel::OnSize(UINT type, int cx, int cy)
{
    CStatic::OnSize(type, cx, cy);
    LayoutChildren();
}

void epSchemePanel::OnPaint()
{
    // Constructing the CPaintDC validates the area, which ends the paint request. The children
    // draw the visible content.
    CPaintDC paint(this);
}

void epSchemePanel::LayoutChildren()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    CRect top = client, grid = client;
    const int split = zPixel(80);
    // With a split of 80, a client 300 high gives the strip 0 to 80 and the grid 80 to 300. One 60
    // high goes wholly to the strip, and the grid becomes empty.
    if (client.Height() < split)
        grid.SetRectEmpty();
    else
    {
        top.bottom = top.top + split;
        grid.top = top.bottom;
    }
    // Each handle is tested because a resize can arrive before the child windows exist.
    if (m_wndTop.m_hWnd)
        m_wndTop.SetWindowPos(nullptr, top.left, top.top, top.Width(), top.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    if (m_wndScheme.m_hWnd)
        m_wndScheme.SetWindowPos(nullptr, grid.left, grid.top, grid.Width(), grid.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
}

void epSchemePanel::OnMasterSaved(const WCHAR* path)
{
    // The grid goes first: the strip's greying depends on the master selected there.
    m_wndScheme.ShowMasterFile(path);
    if (m_wndTop.m_hWnd) m_wndTop.Invalidate(FALSE);
}

// ------------------------------------------------------------------------------------ the bar

const WCHAR epSchemeViewBar::classid_epSchemeViewBar[] = u"epSchemeViewBar";
ZOBJECT_IDENTITY(epSchemeViewBar, xDockingControlBar)

epSchemeViewBar::~epSchemeViewBar()
{
    // Destroyed while the panel object is still whole, so its handlers can run during the
    // destruction.
    if (m_wndPanel.GetSafeHwnd()) m_wndPanel.DestroyWindow();
}

BOOL epSchemeViewBar::OnCreateControls(BOOL show)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    // The window is made once; later calls reuse it. Its 1 x 1 size is only a start.
    if (!m_wndPanel.GetSafeHwnd() &&
        !m_wndPanel.Create(u"", WS_CHILD | (show ? WS_VISIBLE : 0), CRect(0, 0, 1, 1), parent, 0xFFFF))
        return 0;
    SetMiniSize(zPixel(50), zPixel(50));
    m_rect.right = m_rect.left + zPixel(100);
    m_rect.bottom = m_rect.top + zPixel(100);
    SetClientWnd(&m_wndPanel);
    return xDockingControlBar::OnCreateControls(show);
}

void epSchemeViewBar::OnUpdateWindow()
{
    if (!m_wndPanel.GetSafeHwnd()) return;
    m_wndPanel.Invalidate(FALSE);
    if (m_wndPanel.GetTopPanel().GetSafeHwnd()) m_wndPanel.GetTopPanel().Invalidate(FALSE);
    epWndScheme& grid = m_wndPanel.GetGrid();
    if (grid.GetSafeHwnd())
    {
        grid.Refresh();
        grid.Invalidate(FALSE);
    }
}

void epSchemeViewBar::UpdateItem(UINT id, const zwstr& text)
{
    // Stored even when there is no window to redraw, so GetItemText finds it later. A second text
    // for the same id replaces the first.
    m_items[id] = text;
    CWnd* site = GetParentWnd();
    if (site && site->GetSafeHwnd())
    {
        RECT area = GetRect();
        site->InvalidateRect(&area, TRUE);
    }
}

zwstr epSchemeViewBar::GetItemText(UINT id) const
{
    // Looked up with find, so asking for an unknown id does not add an entry.
    auto it = m_items.find(id);
    return it == m_items.end() ? zwstr() : it->second;
}
