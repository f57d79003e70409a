// The font item: the two boxes' places, visibility and enabled state, and their commands.
#include "ui/frame/xtoolbarfontbutton.h"

#include <algorithm>

#include "base/zsystem.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
int SizeWidth()
{
    return zPixel(65);
}

int NameDropHeight()
{
    return zPixel(450);
}

int SizeDropHeight()
{
    return zPixel(260);
}

int ControlHeight()
{
    xVisualManager* manager = xVisualManager::GetInstance();
    return manager ? manager->GetControlHeight(1) : zPixel(20);
}

// Moves box into part; only a box of another size is sized. The boxes may be made before the
// button has its place, when the part is only half as tall as it will be.
void Place(CWnd& box, const zRect& part)
{
    if (!box.GetSafeHwnd()) return;
    CRect now;
    // These are screen coordinates while part is in the parent's, but only widths and heights are
    // compared, so no conversion is needed.
    box.GetWindowRect(&now);
    if (now.Width() == part.Width() && now.Height() == part.Height())
        box.SetWindowPos(nullptr, part.left, part.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        // The platform's drop-down box takes its list's height from its creation; the window
        // itself is as tall as its field.
        box.SetWindowPos(nullptr, part.left, part.top, part.Width(), part.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Sizing a drop-down box can leave its field's text selected; a start of -1 takes any
    // selection away.
    box.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(-1, -1));
}
} // namespace

DWORD xToolbarFontButton::BoxStyle(BOOL visible)
{
    // The scroll bar is the dropped list's: the platform's box takes it off its own frame.
    return WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_AUTOHSCROLL |
           CBS_HASSTRINGS | (visible ? WS_VISIBLE : 0);
}

int xToolbarFontButton::DropHeight(BOOL nameBox)
{
    return nameBox ? NameDropHeight() : SizeDropHeight();
}

int xToolbarFontButton::Inset()
{
    static const int inset = zPixel(6);
    return inset;
}

xToolbarFontButton::xToolbarFontButton() : m_nameBox(this), m_sizeBox(this)
{
}

xToolbarFontButton::xToolbarFontButton(xBtnInfo* nameInfo, xBtnInfo* sizeInfo)
    : xToolbarButton(nameInfo, 0, 0, 0), m_pSizeInfo(sizeInfo), m_nameBox(this), m_sizeBox(this)
{
}

// The windows go here, while both box members are still whole. A box whose window was already
// destroyed with its parent has no handle left and is skipped.
xToolbarFontButton::~xToolbarFontButton()
{
    if (m_nameBox.GetSafeHwnd()) m_nameBox.DestroyWindow();
    if (m_sizeBox.GetSafeHwnd()) m_sizeBox.DestroyWindow();
}

int xToolbarFontButton::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int xToolbarFontButton::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || xToolbarButton::isKindOf(name);
}

const WCHAR* xToolbarFontButton::className() const
{
    return ID();
}

// At a scale of one, an item at left 100 and 246 wide has its face part from 106 to 285, as 106 +
// 246 - 65 - 2 = 285. The size part starts at 100 + 6 + 246 - 65 = 287, which leaves the gap of 2.
zRect xToolbarFontButton::GetFontNameButtonRect() const
{
    const zRect r = GetButtonRect();
    const int s = Inset(), h = m_nameBox.GetButtonHeight();
    // The field, h tall, is centred in the item and moved down by zPixel(2): between 0 and 30 with
    // h = 22 the bottom is 4 + 2 + 22 = 28. An item not placed yet, from 0 to 0, gives only -11 +
    // 2 + 22 = 13.
    const int bottom = (r.top + r.bottom - h) / 2 + zPixel(2) + h;
    return zRect(r.left + s, r.top, r.left + s + (r.Width() - SizeWidth() - zPixel(2)), bottom);
}

zRect xToolbarFontButton::GetFontSizeButtonRect() const
{
    const zRect r = GetButtonRect();
    const int s = Inset(), h = m_nameBox.GetButtonHeight();
    const int bottom = (r.top + r.bottom - h) / 2 + zPixel(2) + h;
    const int left = r.left + s + r.Width() - SizeWidth();
    return zRect(left, r.top, left + SizeWidth(), bottom);
}

BOOL xToolbarFontButton::GetHitcode(CPoint pt, X_HIT_CODE* hit)
{
    if (!hit || !CRect(GetButtonRect()).PtInRect(pt)) return FALSE;
    const zRect name = GetFontNameButtonRect();
    // The gap between the boxes belongs to the size command: with a face part ending at 285, 286
    // is already the size's.
    if (pt.x > name.right)
    {
        hit->pInfo = m_pSizeInfo;
        hit->rect = GetFontSizeButtonRect();
    }
    else
    {
        hit->pInfo = GetButtonInfo();
        hit->rect = name;
    }
    // Code 0 makes the panel's OnMouseMove clear the highlight instead of setting one, while the
    // filled pInfo still lets it ask for the tooltip.
    hit->nHitCode = 0;
    return TRUE;
}

// OnShowControls only hides the boxes; they come back here, at the next paint, without taking the
// activation.
void xToolbarFontButton::DrawButton(CDC*, const RECT*, int)
{
    for (CWnd* box : {(CWnd*)&m_nameBox, (CWnd*)&m_sizeBox})
        if (box->GetSafeHwnd() && !box->IsWindowVisible()) box->ShowWindow(SW_SHOWNOACTIVATE);
}

zSize xToolbarFontButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    SetButtonSize(zPixel(240) + Inset(), ControlHeight());
    return GetSize();
}

void xToolbarFontButton::OnEnable()
{
    const BOOL enable = (GetFlags() & 0x4) == 0;
    for (CWnd* box : {(CWnd*)&m_nameBox, (CWnd*)&m_sizeBox})
        if (box->GetSafeHwnd()) box->EnableWindow(enable);
}

void xToolbarFontButton::OnAdjustControlPosition()
{
    if (!m_pTargetWnd) return;
    Place(m_nameBox, GetFontNameButtonRect());
    Place(m_sizeBox, GetFontSizeButtonRect());
}

void xToolbarFontButton::OnShowControls(BOOL show)
{
    if (show) return; // the next paint shows them
    for (CWnd* box : {(CWnd*)&m_nameBox, (CWnd*)&m_sizeBox})
        if (box->GetSafeHwnd() && box->IsWindowVisible()) box->ShowWindow(SW_HIDE);
}

BOOL xToolbarFontButton::OnCreateControls(CWnd* parent, BOOL visible)
{
    if (!dynamic_cast<xWinApp*>(AfxGetApp()) || !parent || !parent->GetSafeHwnd()) return FALSE;
    // An owned site answers with its owner; a child site has none, so its parent is taken instead.
    // That window receives the commands from Send.
    HWND owner = ::GetWindow(parent->GetSafeHwnd(), GW_OWNER);
    if (!owner) owner = ::GetParent(parent->GetSafeHwnd());
    m_pTargetWnd = owner ? CWnd::FromHandle(owner) : nullptr;
    xBtnInfo* info = GetButtonInfo();
    if (!m_pTargetWnd || !info || !m_pSizeInfo)
    {
        m_pTargetWnd = nullptr;
        return FALSE;
    }
    const DWORD style = BoxStyle(visible);
    // A box that already has its window is kept, so the call can be repeated. The width of 1 is
    // provisional; OnAdjustControlPosition below sets the real one.
    if (!m_nameBox.GetSafeHwnd() &&
        !m_nameBox.Create(style, CRect(0, 0, 1, NameDropHeight()), parent, info->m_nID))
        return FALSE;
    if (!m_sizeBox.GetSafeHwnd() &&
        !m_sizeBox.Create(style, CRect(0, 0, 1, SizeDropHeight()), parent, m_pSizeInfo->m_nID))
        return FALSE;
    // A repeated call leaves a list that is already filled alone.
    if (m_sizeBox.GetCount() == 0) m_sizeBox.SetupList();
    for (CWnd* box : {(CWnd*)&m_nameBox, (CWnd*)&m_sizeBox})
        box->SendMessage(WM_SETFONT, (WPARAM)globalData.uiFont.GetSafeHandle(), TRUE);
    // An item not placed yet is 0 wide, and 0 - 6 turned into a UINT would be a huge width; the
    // lower bound of 0 prevents that.
    m_nameBox.SetDroppedWidth((UINT)std::max(0, GetButtonRect().Width() - Inset()));
    // The application fills the face box now rather than at the first idle pass.
    if (auto* app = dynamic_cast<xWinApp*>(AfxGetApp())) app->OnLoadFonts(&m_nameBox);
    OnAdjustControlPosition();
    return TRUE;
}

void xToolbarFontButton::SetRect(int x, int y, int cx, int cy)
{
    xToolbarButton::SetRect(x, y, cx, cy);
}

void xToolbarFontButton::SetFontName(const WCHAR* name)
{
    m_nameBox.SelectFont(name);
}

void xToolbarFontButton::SetFontSize(int size)
{
    m_sizeBox.SetFontSize(size);
}

void xToolbarFontButton::Send(UINT id)
{
    xCommandParameters::m_nCmdID = id;
    // The zero notification code and zero lParam give the message the form of a menu command, not
    // of a control's notice.
    if (m_pTargetWnd && m_pTargetWnd->GetSafeHwnd()) m_pTargetWnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void xToolbarFontButton::OnSelChange(BOOL nameBox)
{
    xBtnInfo* info = GetButtonInfo();
    if (!m_pTargetWnd || !info) return;
    if (nameBox)
    {
        const WCHAR* name = m_nameBox.GetSelFontName();
        xCommandParameters::m_strParam = name ? name : u"";
        Send(info->m_nID);
    }
    else if (m_pSizeInfo)
    {
        xCommandParameters::m_intParam = m_sizeBox.GetFontSizeFromSel();
        Send(m_pSizeInfo->m_nID);
    }
}

void xToolbarFontButton::OnEndInput(BOOL nameBox)
{
    if (!m_pTargetWnd) return;
    if (nameBox)
    {
        xBtnInfo* info = GetButtonInfo();
        HWND focus = ::GetFocus();
        // The box's field is a child window of the box, so the typed text is read only while that
        // field has the focus; otherwise nothing is sent.
        if (!info || !focus || !m_nameBox.GetSafeHwnd() || ::GetParent(focus) != m_nameBox.GetSafeHwnd()) return;
        WCHAR text[kNameTextChars] = {};
        ::GetWindowTextW(focus, text, kNameTextChars);
        // An empty field sends nothing, unlike OnSelChange, which passes an empty name on. Longer
        // names arrive cut to 126 characters, as the buffer also holds the terminator.
        if (!text[0]) return;
        xCommandParameters::m_strParam = text;
        Send(info->m_nID);
    }
    else if (m_pSizeInfo)
    {
        xCommandParameters::m_intParam = m_sizeBox.GetFontSizeFromText(TRUE);
        Send(m_pSizeInfo->m_nID);
    }
}
