// A main toolbar page: its groups' placement, collapse on overflow, and painting.
#include "ui/frame/xdockpanel.h"

#include <algorithm>

#include "base/zobject.h"
#include "base/zsystem.h"
#include "base/ztime.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarpanel.h"

ZOBJECT_IDENTITY(xDockPanel, xPanelList)

int xDockPanel::m_cxOffset = 3;

namespace
{
constexpr DWORD kMotherButton = 0x800, kMotherExpanded = 0x1000;
} // namespace

xDockPanel::xDockPanel()
{
    // The offset is shared by all pages and refreshed whenever one is constructed; the initial 3
    // holds only until then.
    m_cxOffset = xGetLengths().m_cxOffset;
    SetMargin(zPixel(2), zPixel(2), zPixel(2), zPixel(2));
}

xDockPanel::xDockPanel(xBtnInfo* info) : xDockPanel()
{
    // Replaces the even margins the delegated constructor has just set.
    SetMargin(zPixel(2), zPixel(1), zPixel(2), zPixel(3));
    SetInfo(info);
}

xToolbarPanel* xDockPanel::CreateToolbarPanel(xBtnInfo* info)
{
    auto* group = new xToolbarPanel(info, 1);
    Insert(group, nullptr, TRUE);
    return group;
}

void xDockPanel::OnOwnerButtonClicked(xToolbarButton* button)
{
    if (!button || !(button->GetFlags() & kMotherButton)) return;
    if (button->GetFlags() & kMotherExpanded)
        button->ModifyFlags(kMotherExpanded, 0);
    else
    {
        button->ModifyFlags(0, kMotherExpanded);
        // The stamp must be set before RelayoutPosition, which picks the button to collapse by
        // these times.
        button->SetExpandTime(zApiGetTickCount());
    }
    // The groups only get new rectangles here, so the site is invalidated afterwards to show them.
    RelayoutPosition();
    if (m_pDockSite && ::IsWindow(m_pDockSite->GetSafeHwnd())) m_pDockSite->Invalidate(TRUE);
}

zSize xDockPanel::CalcSize(int cx, int cy, DWORD flags)
{
    if (!m_pHead)
    {
        m_szMin = zSize(0, 0);
        return m_szMin;
    }
    m_bCompactPage = (flags & 0x1) ? TRUE : FALSE;
    // The groups measure themselves for the layout that follows; their sizes do not affect the
    // page's height. With a metric of 90 and margins of 2 and 2, the full form is 90 + 1 + 4 = 95
    // high at normal scale.
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        p->CalcSize(cx, cy, flags);
    int height = xVisualManager::GetInstance()->GetMetrics(8, m_bCompactPage);
    if (!m_bCompactPage) height += zPixel(1);
    m_szMin = zSize(cx, height + m_nTop + m_nBottom);
    return m_szMin;
}

zRect xDockPanel::RecalcLayout(zRect rect, DWORD flags)
{
    m_bCompactPage = (flags & 0x1) ? TRUE : FALSE;
    // The page is placed first, because RelayoutPosition starts from its inner rectangle. The
    // space returned does not depend on how the groups fit.
    zRect rest = xBaseControlPanel::RecalcLayout(rect, (flags & 0xFFF) | 0x1000);
    RelayoutPosition();
    return rest;
}

void xDockPanel::RelayoutPosition()
{
    const DWORD flags = 0x1000 | (m_bCompactPage ? 1u : 0u);
    const int caption = xGetLengths().dockCaptionHeight;
    // Each round lays out all groups; if they overflow, one expanded button collapses and the next
    // round tries again.
    for (;;)
    {
        zRect run = GetInsiteRect();
        for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        {
            run = p->RecalcLayout(run, flags);
            // The gap follows the last group too: three groups 100 wide with offset 3 need 318,
            // and at 317 the test below sees an overflow.
            run.left += 2 * m_cxOffset;
            if (xTabObj* tab = p->GetTabObj())
            {
                const zRect group = p->GetRect();
                zRect place(group.left + m_cxOffset, group.bottom - caption, group.right - m_cxOffset, group.bottom);
                tab->SetTabRect(&place);
            }
        }
        if (run.right >= run.left) return;
        DWORD first = 0, last = 0;
        for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
            if (p->isKindOf(xToolbarPanel::ID())) static_cast<xToolbarPanel*>(p)->GetMotherButtonExpandTimes(first, last);
        // With a range of 1000 to 1500, the button stamped 1000 is collapsed. Once both ends are
        // equal the loop stops, and the groups stay too wide.
        if (first >= last) return;
        BOOL collapsed = FALSE;
        for (xBaseControlPanel* p = m_pHead; p && !collapsed; p = p->GetNext())
            if (p->isKindOf(xToolbarPanel::ID())) collapsed = static_cast<xToolbarPanel*>(p)->UnexpandMotherButton(first);
        // Without this exit a round that changes nothing would repeat forever.
        if (!collapsed) return;
    }
}

void xDockPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (xpanel::Misses(GetInsiteRect(), clip)) return;
    m_bCompactPage = (flags & 0x1) ? TRUE : FALSE;
    xVisualManager* vm = xVisualManager::GetInstance();
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        const zRect group = p->GetRect();
        // Groups run from left to right, so nothing after this one can reach the clip.
        if (clip && group.left > clip->right) break;
        if (!xpanel::Misses(group, clip))
        {
            vm->OnDrawRibbonPanelBackround(dc, group, m_bCompactPage);
            xTabObj* tab = p->GetTabObj();
            if (!m_bCompactPage && tab && !xpanel::Misses(tab->GetTabRect(), clip))
                tab->Draw(dc, 0, 0, p->GetPrev() == nullptr, clip, 1);
            p->DoPaint(dc, clip, flags);
        }
        // This is the gap RelayoutPosition leaves behind the group. It is tested separately, since
        // it may need paint when the group does not.
        const zRect strip(group.right, group.top, group.right + 2 * m_cxOffset, group.bottom);
        if (!xpanel::Misses(strip, clip)) vm->OnDrawPanelSeparator(dc, strip, m_bCompactPage);
    }
}
