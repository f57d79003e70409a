// The main menu view and its left menu.
#include "ui/frame/xmenubar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/zsystem.h"
#include "ui/controls/xform.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xframebuttons.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarcheckbox.h"

ZOBJECT_IDENTITY(xLeftMenuPanel, xToolbarPanel)
ZOBJECT_IDENTITY(xMenuBar, xBaseDockPanel)

namespace
{
// The maker's notice under the version lines; the lowest line first.
const WCHAR kNoticeLow[] = u"All rights reserved.";
const WCHAR kNoticeHigh[] = u"Copyright \u00A9 The Varnica authors";

void DrawLine(CDC* dc, const zwstr& text, zRect r, UINT format)
{
    ::DrawTextW(dc->GetSafeHdc(), (const WCHAR*)text, text.GetLength(), &r, format);
}
} // namespace

// ---------------------------------------------------------------- the left menu

BOOL xLeftMenuPanel::AddReturnButton(UINT commandId)
{
    xBtnInfo* info = xBtnInfoList::Find(commandId);
    if (!info) return FALSE;
    AddToHead(new xReturnButton(info, 0));
    return TRUE;
}

xToolbarButton* xLeftMenuPanel::add_button(xBtnInfo* info, DWORD style, int, int)
{
    auto* button = new xToolbarTextButton(info, style);
    AddTail(button);
    return button;
}

zSize xLeftMenuPanel::CalcSize(int, int, DWORD)
{
    SetMargin(0, zPixel(85), 0, 0);
    LONG cx = zPixel(240), cy = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
    {
        const zSize size = b->CalcButtonSize(panel_normal);
        cx = std::max(cx, size.cx);
        cy += size.cy;
    }
    cx += m_nLeft + m_nRight;
    cy += m_nTop + m_nBottom + zPixel(10);
    m_szMin = zSize(cx, cy);
    return m_szMin;
}

zRect xLeftMenuPanel::RecalcLayout(zRect rect, DWORD flags)
{
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, flags);
    const zRect inside = GetInsiteRect();
    const int x = inside.left, w = inside.Width();
    int y = inside.top;
    xToolbarButton* b = m_pFirstButton;
    if (b && b->isKindOf(xReturnButton::ID()))
    {
        const zSize size = b->GetSize();
        b->SetRect(x + zPixel(22), y, size.cx, size.cy);
        y += size.cy + zPixel(10);
        b = b->GetNext();
    }
    for (; b; b = b->GetNext())
    {
        const zSize size = b->GetSize();
        b->SetRect(x, y, w, size.cy);
        y += size.cy + 1;
    }
    return rest;
}

zwstr xLeftMenuPanel::FormatBuildLine(const char* date, const char* time)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    zwstr line(u"Build: ");
    if (!date || std::strlen(date) != 11 || !time)
        return line + u"??";
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (std::strncmp(date, kMonths[i], 3) == 0) month = i + 1;
    if (!month) return line + u"??";
    char text[40];
    std::snprintf(text, sizeof text, "%s/%02d/%c%c  %.8s", date + 7, month, date[4], date[5], time);
    for (const char* p = text; *p; ++p)
        line += (WCHAR)(unsigned char)*p;
    return line;
}

zwstr xLeftMenuPanel::BuildLine()
{
    // GCC takes both from SOURCE_DATE_EPOCH when it is set, so a build reproduces.
    return FormatBuildLine(__DATE__, __TIME__);
}

zwstr xLeftMenuPanel::ProductLine()
{
    zwstr line(u"Varnica(Release) ");
    zwstr version;
    version.Format(u"V%d.%d.%d", 2, 0, 8);
    return line + version;
}

void xLeftMenuPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnFillBackground(dc, &m_rect, 16, 0);
    xToolbarPanel::DoPaint(dc, clip, flags);
    zRect r = m_rect;
    r.top += m_szMin.cy;
    const int block = zPixel(60);
    if (r.Height() <= block) return;
    HGDIOBJ oldFont = dc->SelectObject(globalData.uiFont.GetSafeHandle() ? (HGDIOBJ)globalData.uiFont.GetSafeHandle()
                                                                         : ::GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(vm->GetColor(18));
    r.bottom -= zPixel(5);
    DrawLine(dc, kNoticeLow, r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    r.bottom -= zPixel(15);
    DrawLine(dc, kNoticeHigh, r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    r.OffsetRect(0, -block / 2);
    r.top = r.bottom - block / 2;
    DrawLine(dc, BuildLine(), r, DT_CENTER | DT_SINGLELINE);
    r.OffsetRect(0, -block / 2);
    DrawLine(dc, ProductLine(), r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

// ---------------------------------------------------------------- the menu view

xMenuBar::xMenuBar()
{
    SetVisible(FALSE);
    SetMargin(0, 0, 0, 0);
}

xMenuBar::~xMenuBar() = default;

BOOL xMenuBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CreateEx(parent, style, id)) return FALSE;
    SetOwner(parent);
    SetVisible((style & WS_VISIBLE) != 0);
    Initialize();
    return TRUE;
}

void xMenuBar::Initialize()
{
    if (m_pLeftMenu) return;
    m_pLeftMenu = new xLeftMenuPanel;
    AddToHead(m_pLeftMenu);
    m_pCaptionBar = new xCaptionBar;
    AddTail(m_pCaptionBar);
    m_pCaptionBar->AddTitleAndStystemButtons();
}

void xMenuBar::SetRightPanel(xxListPanel* panel)
{
    if (panel && panel == m_pRightPanel) return;
    DeleteRightPanel();
    m_pRightPanel = panel;
    if (panel) AddTail(panel);
}

void xMenuBar::DeleteRightPanel()
{
    if (!m_pRightPanel) return;
    xxListPanel* panel = m_pRightPanel;
    m_pRightPanel = nullptr;
    panel->Detach();
    delete panel;
}

void xMenuBar::SetDocumentTitle(LPCWSTR title)
{
    if (m_pCaptionBar) m_pCaptionBar->SetDocumentTitle(title);
}

void xMenuBar::UpdateCaptionArea()
{
    if (!m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return;
    zRect band = m_rect;
    if (xPanelWnd* wnd = GetPanelWnd(); wnd && ::IsWindow(wnd->GetSafeHwnd())) band = wnd->GetPlaceRect();
    band.bottom = band.top + ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYBORDER);
    m_pDockSite->RedrawWindow(&band, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void xMenuBar::RecalcLayout()
{
    AdjustLayoutChildrenPostion();
    xPanelWnd* wnd = GetPanelWnd();
    if (wnd && ::IsWindow(wnd->GetSafeHwnd()) && ::IsWindowVisible(wnd->GetSafeHwnd()))
        wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

zSize xMenuBar::CalcSize(int cx, int cy, DWORD)
{
    m_szMin = zSize(cx, cy);
    return m_szMin;
}

zRect xMenuBar::RecalcLayout(zRect rect, DWORD flags)
{
    SetMargin(0, 0, 0, 0);
    CalcSize(rect.Width(), rect.Height(), 0);
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, flags);
    AdjustLayoutChildrenPostion();
    return rest;
}

void xMenuBar::AdjustLayoutChildrenPostion()
{
    zRect r = GetInsiteRect();
    if (r.IsRectEmpty()) return;
    if (m_pLeftMenu)
    {
        m_pLeftMenu->CalcSize(r.Width(), r.Height(), 0x2000);
        r = m_pLeftMenu->RecalcLayout(r, 0x1000);
        m_pLeftMenu->Reposition(nullptr, 0, nullptr);
    }
    if (m_pCaptionBar)
    {
        // Its size follows its children (the title and the window buttons).
        m_pCaptionBar->CalcSize(r.Width(), r.Height(), 0);
        r = m_pCaptionBar->RecalcLayout(r, 0x2000);
        m_pCaptionBar->Reposition(nullptr, 0, nullptr);
    }
    if (m_pRightPanel)
    {
        m_pRightPanel->CalcSize(r.Width(), r.Height(), 0x2000);
        m_pRightPanel->RecalcLayout(r, 0x2000);
        m_pRightPanel->Reposition(nullptr, 0, nullptr);
    }
}

void xMenuBar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!dc) return;
    xVisualManager::GetInstance()->OnFillBackground(dc, &m_rect, 15, 0);
    xPanelList::DoPaint(dc, clip, flags & 0xFFF);
}
