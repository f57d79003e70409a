// The face and size boxes of the font page.
#include "app/dialogs/text/epfontboxes.h"

#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr WORD kIdsBadSizeRange = 1003;
constexpr WORD kIdsBadSizeText = 1004;
constexpr int kMinSize = 500;
constexpr int kMaxSize = 20000;

zwstr WindowTextOf(const CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return zwstr(text);
}

bool SameTextNoCase(const zwstr& a, const zwstr& b)
{
    return a.GetLength() == b.GetLength() && a.CompareNoCase((const WCHAR*)b) == 0;
}
} // namespace

// ---------------------------------------------------------------- faces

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
    RECT box = rc;
    box.left += 17;
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, text);
    ::DrawTextW(hdc, name, name.GetLength(), &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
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

// ---------------------------------------------------------------- sizes

zwstr xFontSizeComboBox::GetSizeName(int size)
{
    return esFont::GetSizeName(size);
}

void xFontSizeComboBox::SetupList()
{
    ResetContent();
    // The program's size table: the named sizes of the interface language, then the numbers.
    esFont::EnumFontSize(
        [this](int size, const WCHAR* name)
        {
            const int at = AddString(name);
            if (at >= 0) SetItemData(at, (DWORD_PTR)size);
        });
}

void xFontSizeComboBox::SetFontSize(int size)
{
    for (int i = 0; i < GetCount(); ++i)
        if ((int)GetItemData(i) == size)
        {
            SetCurSel(i);
            return;
        }
    SetCurSel(-1);
    SetWindowText(GetSizeName(size));
}

int xFontSizeComboBox::GetFontSizeFromSel() const
{
    const int sel = GetCurSel();
    return sel < 0 ? -1 : (int)GetItemData(sel);
}

int xFontSizeComboBox::ParseFontSize(const zwstr& raw, BOOL& outOfRange)
{
    outOfRange = FALSE;
    const zwstr text = raw.Trim();
    if (!text.GetLength()) return -2;
    // Digits with at most one point; two digits after it count, further ones are dropped.
    long long whole = 0;
    int fraction = 0, fractionDigits = 0, digits = 0;
    bool point = false;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR c = text[i];
        if (c == u'.')
        {
            if (point) return -1;
            point = true;
        }
        else if (c >= u'0' && c <= u'9')
        {
            ++digits;
            if (!point)
            {
                whole = whole * 10 + (c - u'0');
                if (whole > 1000000) whole = 1000000; // far beyond the range; no overflow
            }
            else if (fractionDigits < 2)
            {
                fraction = fraction * 10 + (c - u'0');
                ++fractionDigits;
            }
        }
        else
            return -1;
    }
    if (!digits) return -1;
    if (fractionDigits == 1) fraction *= 10;
    const long long size = whole * 100 + fraction;
    if (size < kMinSize || size > kMaxSize)
    {
        outOfRange = TRUE;
        return -1;
    }
    return (int)size;
}

int xFontSizeComboBox::GetFontSizeFromText(BOOL report)
{
    const zwstr text = WindowTextOf(this);
    // A name of the size table ("10.5" as well as a named size) gives its size.
    if (text.GetLength())
        if (const int named = esFont::GetSizeByName(text.GetString())) return named;
    for (int i = 0; i < GetCount(); ++i)
    {
        CString entry;
        GetLBText(i, entry);
        if (zwstr(entry).Compare(text) == 0) return (int)GetItemData(i);
    }
    BOOL outOfRange = FALSE;
    const int size = ParseFontSize(text, outOfRange);
    if (size == -1 && report) esMsgBox(outOfRange ? kIdsBadSizeRange : kIdsBadSizeText, MB_ICONINFORMATION);
    return size;
}
