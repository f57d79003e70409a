// The font button's face and size fields: filling, drawing, typed input and the reports to
// the button.
#include "ui/controls/xfontcombobox.h"

#include <algorithm>

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xtoolbarfontbutton.h"

IMPLEMENT_DYNAMIC(xFontComboBoxEx, xComboBox)
IMPLEMENT_DYNAMIC(xFontSizeComboBoxEx, xTextComboBox)

namespace
{
esFontList* g_painterFontList = nullptr;

constexpr WORD kIdsBadSizeRange = 1003;
constexpr WORD kIdsBadSizeText = 1004;
constexpr COLORREF kSubstituteColour = 0x0000FF;
constexpr COLORREF kRecentLine = 0x404040;
// The standard sizes, largest first, in hundredths of a point.
constexpr int kSizes[] = {7200, 4800, 4200, 3600, 2800, 2600, 2400, 2200, 2000, 1800, 1600, 1500,
                          1400, 1200, 1100, 1050, 1000, 900,  800,  750,  650,  550,  500};

COLORREF ManagerColor(int index)
{
    xVisualManager* manager = xVisualManager::GetInstance();
    return manager ? manager->GetColor(index) : ::GetSysColor(COLOR_WINDOWTEXT);
}

// The user is typing when the focus is in the combo's own edit field.
BOOL IsTyping(const CWnd* combo)
{
    HWND focus = ::GetFocus();
    return focus && combo->GetSafeHwnd() && ::GetParent(focus) == combo->GetSafeHwnd();
}

void DrawLine(HDC dc, const WCHAR* text, RECT rect, COLORREF colour, HFONT font)
{
    const COLORREF oldColour = ::SetTextColor(dc, colour);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    ::DrawTextW(dc, text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont) ::SelectObject(dc, oldFont);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColour);
}

CString WindowText(const CWnd* wnd)
{
    CString text;
    if (wnd && wnd->GetSafeHwnd()) wnd->GetWindowText(text);
    return text;
}
} // namespace

// ---------------------------------------------------------------- the face box

BEGIN_MESSAGE_MAP(xFontComboBoxEx, xComboBox)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnCbnSelchange)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

xFontComboBoxEx::xFontComboBoxEx(xToolbarFontButton* owner) : m_nButtonHeight(zPixel(20)), m_pOwner(owner)
{
    SetToolbarMode();
}

int xFontComboBoxEx::CheckModifier(int stamp)
{
    if (stamp == m_nModifier) return 0;
    m_nModifier = stamp;
    return 1;
}

void xFontComboBoxEx::RemoveRecentItems()
{
    for (; m_nRecentFontCount > 0; --m_nRecentFontCount)
        if (GetSafeHwnd() && GetCount() > 0) DeleteString(0);
}

esFontItem* xFontComboBoxEx::GetItemFont(int index) const
{
    if (!GetSafeHwnd() || index < 0 || index >= GetCount()) return nullptr;
    void* data = GetItemDataPtr(index);
    return data == (void*)-1 ? nullptr : static_cast<esFontItem*>(data);
}

const WCHAR* xFontComboBoxEx::GetSelFontName() const
{
    if (!GetSafeHwnd()) return nullptr;
    esFontItem* item = GetItemFont(GetCurSel());
    return item ? (const WCHAR*)item->GetDisplayName() : nullptr;
}

int xFontComboBoxEx::SelectFont(const WCHAR* name)
{
    if (!GetSafeHwnd() || IsTyping(this)) return 0;
    // Shown again on every update pass: the same name leaves the field as it is.
    if (GetCurSel() < 0 && zwstr((const WCHAR*)WindowText(this)).Compare(name ? name : u"") == 0) return 1;
    SetCurSel(-1);
    SetWindowText(name ? name : u"");
    return 1;
}

void xFontComboBoxEx::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item) return;
    if ((int)item->itemID == -1)
    {
        xVisualManager* manager = xVisualManager::GetInstance();
        item->itemHeight = (UINT)(manager ? manager->GetControlHeight(0) : zPixel(20));
        m_nButtonHeight = (int)item->itemHeight;
    }
    else
        item->itemHeight = (UINT)zPixel(26);
}

void xFontComboBoxEx::DrawFontName(esFontItem* item, CDC* dc, const RECT& cell, COLORREF colour)
{
    if (!item || !dc) return;
    LOGFONTW lf{};
    lf.lfHeight = -zPixel(20);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = 5;
    lf.lfPitchAndFamily = 4;
    // A substitute has no face of its own: it shows in the face it stands on.
    const zwstr& face = item->GetFontName().GetLength() ? item->GetFontName() : item->GetDisplayName();
    const int n = std::min<int>(face.GetLength(), LF_FACESIZE - 1);
    for (int i = 0; i < n; ++i) lf.lfFaceName[i] = face[i];
    HFONT font = ::CreateFontIndirectW(&lf);
    DrawTypeIcon(item, dc->GetSafeHdc(), cell.left + 3, cell.top + 5);
    RECT text = cell;
    text.left += 20;
    DrawLine(dc->GetSafeHdc(), item->GetDisplayName(), text, item->IsSubstitute() ? kSubstituteColour : colour,
             font);
    if (font) ::DeleteObject(font);
}

void xFontComboBoxEx::DrawItem(LPDRAWITEMSTRUCT di)
{
    if (!di || !di->hDC) return;
    CDC target;
    target.Attach(di->hDC);
    RECT area = di->rcItem;
    xMemDC mem(&target, &area);
    if (!mem.GetSafeHdc())
    {
        target.Detach();
        return;
    }
    // The buffer's origin is the item's top-left corner.
    const RECT cell{0, 0, area.right - area.left, area.bottom - area.top};
    HDC dc = mem.GetSafeHdc();
    const int index = (int)di->itemID;
    if (index >= 0) ::SetBkMode(dc, TRANSPARENT);
    esFontItem* font = GetItemFont(index);
    if (di->itemState & ODS_SELECTED)
    {
        mem.FillSolidRect(&cell, ManagerColor(15));
        zwstr text;
        if (font)
        {
            DrawTypeIcon(font, dc, cell.left + 3, cell.top + (cell.bottom - cell.top - kTypeIconHeight) / 2);
            text = font->GetFullName();
        }
        else if (index >= 0)
        {
            CString entry;
            GetLBText(index, entry);
            text = zwstr((const WCHAR*)entry);
        }
        RECT r = cell;
        r.left += 22;
        DrawLine(dc, text, r, ManagerColor(11), (HFONT)globalData.uiFont.GetSafeHandle());
    }
    else
    {
        mem.FillSolidRect(&cell, ManagerColor(19));
        if (font) DrawFontName(font, &mem, cell, ManagerColor(11));
        if (index >= 0 && m_nRecentFontCount > 0 && index == m_nRecentFontCount - 1)
        {
            const RECT line{cell.left, cell.bottom - 1, cell.right, cell.bottom};
            mem.FillSolidRect(&line, kRecentLine);
        }
    }
    if (di->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &cell);
    mem.EndPaint(SRCCOPY);
    target.Detach();
}

void xFontComboBoxEx::OnKeyReturn()
{
    if (!m_pOwner || !GetSafeHwnd()) return;
    if (GetDroppedState())
    {
        ShowDropDown(FALSE);
        if (GetCurSel() < 0) return;
    }
    else
    {
        const CString typed = WindowText(this);
        const int count = GetCount();
        int found = -1;
        if (typed.GetLength() && count > 0)
        {
            // The prefix search begins after entry 0 and wraps round to it.
            found = FindString(0, typed);
        }
        if (found < 0) return;
        CString entry;
        GetLBText(found, entry);
        if (zwstr((const WCHAR*)entry).Compare((const WCHAR*)typed) != 0)
        {
            ShowDropDown(TRUE);
            SetCurSel(found);
            return;
        }
        if (GetCurSel() != found) SetCurSel(found);
    }
    m_pOwner->OnEndInput(TRUE);
}

LRESULT xFontComboBoxEx::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (auto* app = dynamic_cast<xWinApp*>(AfxGetApp())) app->OnLoadFonts(this);
    return 0;
}

void xFontComboBoxEx::OnCbnSelchange()
{
    if (m_pOwner) m_pOwner->OnSelChange(TRUE);
}

void xFontComboBoxEx::SetFontList(esFontList* list)
{
    if (!g_painterFontList) g_painterFontList = list;
}

esFontList* xFontComboBoxEx::GetFontList()
{
    return g_painterFontList;
}

// ---------------------------------------------------------------- the size box

BEGIN_MESSAGE_MAP(xFontSizeComboBoxEx, xTextComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnCbnSelchange)
END_MESSAGE_MAP()

xFontSizeComboBoxEx::xFontSizeComboBoxEx(xToolbarFontButton* owner) : m_pOwner(owner)
{
    SetToolbarMode();
}

zwstr xFontSizeComboBoxEx::MakeSizeName(int size)
{
    zwstr name;
    if (size % 100 == 0)
        name.Format(u"%d", size / 100);
    else if (size % 10 == 0)
        name.Format(u"%d.%d", size / 100, (size / 10) % 10);
    else
        name.Format(u"%d.%02d", size / 100, size % 100);
    return name;
}

void xFontSizeComboBoxEx::SetupList()
{
    if (!GetSafeHwnd()) return;
    ResetContent();
    for (int size : kSizes)
    {
        const int at = AddString(MakeSizeName(size));
        if (at >= 0) SetItemData(at, (DWORD_PTR)size);
    }
}

int xFontSizeComboBoxEx::GetSelIndex(int size)
{
    for (int i = 0; i < (int)std::size(kSizes); ++i)
        if (kSizes[i] == size) return i;
    return -1;
}

int xFontSizeComboBoxEx::GetFontSizeFromSel() const
{
    if (!GetSafeHwnd()) return -1;
    const int sel = GetCurSel();
    return sel < 0 ? -1 : (int)GetItemData(sel);
}

int xFontSizeComboBoxEx::GetFontSize(const WCHAR* text, BOOL showMessage)
{
    if (!text || !*text) return -2;
    int value = 0, fractionDigits = 0, error = 0;
    bool point = false;
    for (const WCHAR* p = text; *p && !error; ++p)
    {
        if (*p == u'.')
        {
            if (point) error = 1;
            point = true;
        }
        else if (*p < u'0' || *p > u'9')
            error = 1;
        else if (!point)
            value = value * 10 + (*p - u'0');
        else if (fractionDigits < 2)
        {
            value = value * 10 + (*p - u'0');
            ++fractionDigits;
        }
        // Far past the largest size, whatever digits follow: no overflow either.
        if (!error && value > kMaxSize) error = 2;
    }
    if (!error)
    {
        value *= fractionDigits == 0 ? 100 : fractionDigits == 1 ? 10 : 1;
        if (value < kMinSize || value > kMaxSize) error = 2;
    }
    if (error)
    {
        if (showMessage) esMsgBox(error == 1 ? kIdsBadSizeText : kIdsBadSizeRange, MB_ICONINFORMATION);
        return -1;
    }
    return value;
}

int xFontSizeComboBoxEx::GetFontSizeFromText(BOOL showMessage)
{
    return GetFontSize(WindowText(this), showMessage);
}

void xFontSizeComboBoxEx::SetFontSize(int size)
{
    if (!GetSafeHwnd() || IsTyping(this)) return;
    if (size == GetFontSizeFromText(FALSE)) return;
    const int index = GetSelIndex(size);
    if (index >= 0 && index < GetCount())
    {
        SetCurSel(index);
        return;
    }
    SetCurSel(-1);
    SetWindowText(MakeSizeName(size));
    m_nLastFreeSize = size;
}

void xFontSizeComboBoxEx::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item) return;
    xVisualManager* manager = xVisualManager::GetInstance();
    item->itemHeight = (UINT)(manager ? manager->GetControlHeight(0) : zPixel(20));
}

void xFontSizeComboBoxEx::DrawItem(LPDRAWITEMSTRUCT di)
{
    if (!di || !di->hDC) return;
    COLORREF back = ManagerColor(19), text = ManagerColor(11);
    if (di->itemState & ODS_DISABLED)
        back = ManagerColor(13), text = ManagerColor(7);
    else if (di->itemState & ODS_SELECTED)
        back = ManagerColor(15);
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(di->hDC, &di->rcItem, brush);
    ::DeleteObject(brush);
    if ((int)di->itemID < 0) return;
    CString entry;
    GetLBText((int)di->itemID, entry);
    RECT r = di->rcItem;
    r.left += 1, r.top += 1, r.right -= 1, r.bottom -= 1;
    DrawLine(di->hDC, entry, r, text, nullptr);
}

void xFontSizeComboBoxEx::OnKeyReturn()
{
    if (m_pOwner) m_pOwner->OnEndInput(FALSE);
}

void xFontSizeComboBoxEx::OnCbnSelchange()
{
    if (m_pOwner) m_pOwner->OnSelChange(FALSE);
}
