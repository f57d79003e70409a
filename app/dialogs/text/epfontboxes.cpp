// The face and size boxes of the font page.
#include "app/dialogs/text/epfontboxes.h"

#include <algorithm>

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/core/eptext.h"
#include "graphics/render/gdc.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
zwstr WindowTextOf(const CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return zwstr(text);
}

// Bitmap 186: two 15 x 12 icons over magenta, the printer font's and the TrueType font's.
constexpr UINT kFontKindsId = 186;
constexpr int kFontKindCx = 15;
constexpr int kFontKindCy = 12;

bool SameTextNoCase(const zwstr& a, const zwstr& b)
{
    return a.GetLength() == b.GetLength() && a.CompareNoCase((const WCHAR*)b) == 0;
}
} // namespace

// ---------------------------------------------------------------- faces

IMPLEMENT_DYNAMIC(epFontComboBox, xComboBox)
// The _EX forms: the parent still hears of the focus and the edits.
BEGIN_MESSAGE_MAP(epFontComboBox, xComboBox)
ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillFocusReflect)
ON_CONTROL_REFLECT_EX(CBN_EDITUPDATE, OnEditUpdateReflect)
ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDownReflect)
ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUpReflect)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace
{
// The entry previewed last, one for every font list of the process.
int g_nPreviewed = -1;
} // namespace

BOOL epFontComboBox::OnDropDownReflect()
{
    xComboBox::OnCbnDropdown();
    if (!m_tip.GetSafeHwnd()) m_tip.CreateTip(this);
    SetTimer(kPreviewTimer, kPreviewPeriod, nullptr);
    return FALSE;
}

BOOL epFontComboBox::OnCloseUpReflect()
{
    xComboBox::OnCbnCloseup();
    KillTimer(kPreviewTimer);
    if (m_tip.GetSafeHwnd())
    {
        m_tip.ShowWindow(SW_HIDE);
        m_tip.DestroyWindow();
    }
    return FALSE;
}

void epFontComboBox::OnTimer(UINT_PTR id)
{
    const int sel = GetCurSel();
    if (id == kPreviewTimer && GetDroppedState())
    {
        if (sel >= 0 && sel != g_nPreviewed && m_tip.GetSafeHwnd())
        {
            RECT dropped{};
            SendMessage(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dropped);
            const int row = sel - (int)SendMessage(CB_GETTOPINDEX) + 1;
            CString name;
            GetLBText(sel, name);
            m_tip.ShowTip(dropped.right + 5, dropped.top + GetItemHeight(0) * row, zwstr((LPCWSTR)name));
        }
        g_nPreviewed = sel;
    }
    else
        g_nPreviewed = -1;
    xComboBox::OnTimer(id);
}

// ---------------------------------------------------------------- the preview tip

BEGIN_MESSAGE_MAP(epWndTip, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL epWndTip::CreateTip(CWnd*)
{
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), u"", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, 0);
}

HFONT epWndTip::MakeFont() const
{
    LOGFONTW lf{};
    GetDefLogFont(&lf, 1);
    lf.lfHeight = -24;
    const int n = std::min<int>(m_strText.GetLength(), LF_FACESIZE - 1);
    for (int i = 0; i < n; ++i) lf.lfFaceName[i] = m_strText.GetString()[i];
    lf.lfFaceName[n] = 0;
    return ::CreateFontIndirectW(&lf);
}

void epWndTip::ShowTip(int x, int y, const zwstr& name)
{
    if (!m_hWnd) return;
    m_strText = name;
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = MakeFont();
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, m_strText.GetString(), m_strText.GetLength(), &extent);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(m_hWnd, dc);
    SetWindowPos(nullptr, x, y, extent.cx + 8, extent.cy + 8, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL epWndTip::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void epWndTip::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    ::FillRect(dc.m_hDC, &client, ::GetSysColorBrush(COLOR_INFOBK));
    HFONT font = MakeFont();
    HGDIOBJ old = ::SelectObject(dc.m_hDC, font);
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    ::SetTextColor(dc.m_hDC, ::GetSysColor(COLOR_INFOTEXT));
    ::DrawTextW(dc.m_hDC, m_strText.GetString(), m_strText.GetLength(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(font);
}

void epFontComboBox::SelectAndNotify(int i)
{
    const DWORD edit = GetEditSel();
    SetCurSel(i);
    if (i >= 0) m_nRemembered = i;
    SetEditSel((short)LOWORD(edit), (short)HIWORD(edit));
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), (LPARAM)m_hWnd);
}

BOOL epFontComboBox::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) return xComboBox::PreTranslateMessage(msg);
    if (GetDroppedState())
    {
        ShowDropDown(FALSE);
        const int sel = GetCurSel();
        if (sel >= 0 && sel != m_nRemembered) SelectAndNotify(sel);
        SetEditSel(-1, -1);
        return TRUE;
    }
    const zwstr typed = WindowTextOf(this);
    ShowDropDown(TRUE);
    const int hit = typed.GetLength() ? FindString(0, typed.GetString()) : -1;
    if (hit >= 0) SelectAndNotify(hit);
    return TRUE;
}

BOOL epFontComboBox::OnSetFocusReflect()
{
    if (GetCurSel() >= 0) m_nRemembered = GetCurSel();
    return FALSE;
}

BOOL epFontComboBox::OnKillFocusReflect()
{
    const zwstr typed = WindowTextOf(this);
    if (epFindComboEntry(this) < 0)
    {
        const int hit = typed.GetLength() ? FindString(0, typed.GetString()) : -1;
        if (hit >= 0) m_nRemembered = hit;
        if (m_nRemembered >= 0) SelectAndNotify(m_nRemembered);
    }
    return FALSE;
}

BOOL epFontComboBox::OnEditUpdateReflect()
{
    const int match = epFindComboEntry(this);
    if (match >= 0 && match != GetCurSel()) SelectAndNotify(match);
    return FALSE;
}

void epFontComboBox::FillFontList()
{
    ResetContent();
    esFontList* list = esSetting::m_pFontList;
    if (!list) return;
    for (esFontItem* item = list->GetFirstItem(); item; item = item->m_pNext)
    {
        const int at = AddString(item->GetFontName());
        if (at >= 0) SetItemData(at, item->GetFontID());
    }
}

int epFontComboBox::SelectFontName(const WCHAR* name)
{
    const int count = GetCount();
    for (int i = 0; name && i < count; ++i)
    {
        CString entry;
        GetLBText(i, entry);
        if (zwstr((LPCWSTR)entry).CompareNoCase(name) == 0)
        {
            SetCurSel(i);
            return i;
        }
    }
    SetCurSel(-1);
    return -1;
}

void epFontComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC || (int)item->itemID < 0) return;
    HDC hdc = item->hDC;
    RECT rc = item->rcItem;
    const BOOL enabled = (item->itemState & ODS_DISABLED) == 0;
    const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
    if (item->itemState & ODS_FOCUS) ::DrawFocusRect(hdc, &rc);
    const COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : xVisualControl::GetBackColor(enabled);
    const COLORREF text = selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : xVisualControl::GetTextColor(enabled);
    HBRUSH fill = ::CreateSolidBrush(back);
    ::FillRect(hdc, &rc, fill);
    ::DeleteObject(fill);
    if (selected) ::DrawFocusRect(hdc, &rc);
    CString name;
    GetLBText((int)item->itemID, name);
    const esFontItem* face = esSetting::m_pFontList ? esSetting::m_pFontList->GetFont((WORD)item->itemData) : nullptr;
    const bool alias = face && face->IsSubstitute();
    if (face && !alias) DrawKindIcon(hdc, rc, face->GetFontType(), (item->itemState & ODS_DISABLED) != 0, back);
    RECT box = rc;
    box.left += 17;
    ::SetBkMode(hdc, TRANSPARENT);
    // An alias entry lists a face under a second name: red.
    ::SetTextColor(hdc, alias ? RGB(255, 0, 0) : text);
    // Each face shows in itself, at the size of the list's own font.
    LOGFONTW lf{};
    HFONT own = nullptr;
    HGDIOBJ listFont = ::GetCurrentObject(hdc, OBJ_FONT);
    if (listFont && ::GetObjectW(listFont, sizeof(lf), &lf))
    {
        const int n = std::min<int>(name.GetLength(), LF_FACESIZE - 1);
        for (int i = 0; i < n; ++i)
            lf.lfFaceName[i] = name[i];
        lf.lfFaceName[n] = 0;
        lf.lfCharSet = DEFAULT_CHARSET;
        own = ::CreateFontIndirectW(&lf);
    }
    HGDIOBJ old = own ? ::SelectObject(hdc, own) : nullptr;
    ::DrawTextW(hdc, name, name.GetLength(), &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    if (old) ::SelectObject(hdc, old);
    if (own) ::DeleteObject(own);
}

void epFontComboBox::DrawKindIcon(HDC hdc, const RECT& rc, DWORD fontType, bool disabled, COLORREF back)
{
    // Icon 1 TrueType, icon 0 a device font; other fonts show none.
    const int icon = (fontType & TRUETYPE_FONTTYPE) ? 1 : (fontType & DEVICE_FONTTYPE) ? 0 : -1;
    if (icon < 0) return;
    if (!m_hKinds && !m_bKindsTried)
    {
        m_bKindsTried = TRUE;
        m_hKinds = eg_gui::GBitmapLoader::LoadBitmapW(kFontKindsId);
    }
    if (!m_hKinds) return;
    const int top = rc.top + (rc.bottom - rc.top - 14) / 2;
    HDC source = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = ::SelectObject(source, m_hKinds);
    zTransBitBlt(hdc, rc.left, top, kFontKindCx, kFontKindCy, source, icon * kFontKindCx, 0, RGB(255, 0, 255));
    ::SelectObject(source, old);
    ::DeleteDC(source);
    // A disabled list greys its icons: whatever differs from the back turns to the shadow colour.
    if (disabled)
        zTransBitBltEx(hdc, rc.left, top, rc.right - rc.left, rc.bottom - top, hdc, rc.left, top, back,
                       ::GetSysColor(COLOR_BTNSHADOW));
}

epFontComboBox::~epFontComboBox()
{
    if (m_hKinds) ::DeleteObject(m_hKinds);
}

int epFontComboBox::SelectFontID(WORD id)
{
    for (int i = 0; i < GetCount(); ++i)
        if ((WORD)GetItemData(i) == id)
        {
            SetCurSel(i);
            return i;
        }
    SetCurSel(-1);
    SetWindowText(u"");
    return -1;
}

BOOL epFontComboBox::GetSelFontID(WORD& id) const
{
    const int sel = GetCurSel();
    if (sel < 0) return FALSE;
    id = (WORD)GetItemData(sel);
    return TRUE;
}

BOOL epFontComboBox::GetFontIDFromText(WORD& id) const
{
    const zwstr typed = WindowTextOf(this);
    if (!typed.GetLength()) return FALSE;
    for (int i = 0; i < GetCount(); ++i)
    {
        CString entry;
        GetLBText(i, entry);
        if (SameTextNoCase(zwstr(entry), typed))
        {
            id = (WORD)GetItemData(i);
            return TRUE;
        }
    }
    return FALSE;
}

int epFindComboEntry(CComboBox* combo)
{
    if (!combo) return -1;
    const zwstr typed = WindowTextOf(combo);
    if (!typed.GetLength()) return -1;
    for (int i = 0; i < combo->GetCount(); ++i)
    {
        CString entry;
        combo->GetLBText(i, entry);
        if (SameTextNoCase(zwstr(entry), typed)) return i;
    }
    return -1;
}
