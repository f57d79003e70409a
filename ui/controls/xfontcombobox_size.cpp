// The size boxes: the program's size table as the list, and typed sizes read in hundredths of a
// point.
#include "ui/controls/xfontcombobox.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/style/esfont.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xtoolbarfontbutton.h"

namespace
{
constexpr WORD kIdsSizeOutOfRange = 1003;
constexpr WORD kIdsSizeNotANumber = 1004;

COLORREF SizeBoxColor(int index)
{
    xVisualManager* manager = xVisualManager::GetInstance();
    return manager ? manager->GetColor(index) : ::GetSysColor(index == 11 ? COLOR_WINDOWTEXT : COLOR_WINDOW);
}

// The user is typing when the focus is in the combo's own edit field.
BOOL SizeBoxTyping(const CWnd* combo)
{
    // A drop-down combo's edit field is its child window, so the parent of the focus window is
    // compared. Focus on the combo itself does not count as typing.
    HWND focus = ::GetFocus();
    return focus && combo->GetSafeHwnd() && ::GetParent(focus) == combo->GetSafeHwnd();
}

int SizeBoxControlHeight()
{
    xVisualManager* manager = xVisualManager::GetInstance();
    return manager ? manager->GetControlHeight(0) : zPixel(20);
}
} // namespace

// ---------------------------------------------------------------- the size box of the dialogs

BEGIN_MESSAGE_MAP(xFontSizeComboBox, xTextComboBox)
ON_WM_CREATE()
END_MESSAGE_MAP()

int xFontSizeComboBox::OnCreate(LPCREATESTRUCT cs)
{
    // The base creates its part first, since the list can only be filled once the window exists. A
    // control subclassed from a dialog template gets no WM_CREATE here, so SetupList must be
    // called for it.
    if (xTextComboBox::OnCreate(cs) == -1) return -1;
    SetupList();
    return 0;
}

// Entries must stay in table order: GetFontSizeFromSel and SetFontSize use a list position
// directly as a table index.
void xFontSizeComboBox::SetupList()
{
    if (!GetSafeHwnd()) return;
    ResetContent();
    esFont::EnumFontSize(
        [this](int size, const WCHAR* name)
        {
            const int at = AddString(name);
            if (at >= 0) SetItemData(at, (DWORD_PTR)size);
        });
}

int xFontSizeComboBox::GetSelIndex(int size)
{
    return esFont::GetSizeIndex(size);
}

int xFontSizeComboBox::GetFontSizeFromSel() const
{
    if (!GetSafeHwnd()) return -1;
    const int sel = GetCurSel();
    return sel < 0 ? -1 : esFont::GetSizeByIndex(sel);
}

int xFontSizeComboBox::GetFontSize(const WCHAR* text, BOOL showMessage)
{
    if (!text || !*text) return -2;
    // Names are tried before digits, because the parser below would reject their letters.
    if (const int named = esFont::GetSizeByName(text); named > 0) return named;
    // The digits collect in one integer without the point, and fractionDigits remembers the scale:
    // "10.5" gives 105 with one fraction digit, then 1050.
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
            // A third fraction digit is checked but dropped, not rounded: "10.559" gives 1055.
            value = value * 10 + (*p - u'0');
            ++fractionDigits;
        }
        // Far past the largest size, whatever digits follow: no overflow either.
        if (!error && value > kMaxSize) error = 2;
    }
    if (!error)
    {
        value *= fractionDigits == 0 ? 100 : fractionDigits == 1 ? 10 : 1;
        // The check in the loop sees the unscaled number, so the range is tested again here: "201"
        // passes there but becomes 20100 and fails.
        if (value < kMinSize || value > kMaxSize) error = 2;
    }
    if (error)
    {
        if (showMessage) esMsgBox(error == 1 ? kIdsSizeNotANumber : kIdsSizeOutOfRange, MB_ICONINFORMATION);
        return -1;
    }
    return value;
}

int xFontSizeComboBox::GetFontSizeFromText(BOOL showMessage)
{
    CString text;
    // Without a window the text stays empty and the result is -2.
    if (GetSafeHwnd()) GetWindowText(text);
    return GetFontSize(text, showMessage);
}

void xFontSizeComboBox::SetFontSize(int size)
{
    if (!GetSafeHwnd() || SizeBoxTyping(this)) return;
    // Text that already means this size is left as typed: "12.0" stays when size is 1200.
    if (size == GetFontSizeFromText(FALSE)) return;
    const int index = GetSelIndex(size);
    if (index >= 0 && index < GetCount())
    {
        SetCurSel(index);
        return;
    }
    // Clearing the selection also empties the edit field, so it has to come before the text is
    // set.
    SetCurSel(-1);
    SetWindowText(esFont::MakeSizeNmae(size));
    // Reached only for a size shown as free text; choosing a listed one leaves the earlier value.
    m_nLastFreeSize = size;
}

void xFontSizeComboBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    // The item ID is ignored, so the field and the entries get the same height.
    if (item) item->itemHeight = (UINT)SizeBoxControlHeight();
}

// ---------------------------------------------------------------- the toolbar size box

BEGIN_MESSAGE_MAP(xFontSizeComboBoxEx, xFontSizeComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnCbnSelchange)
END_MESSAGE_MAP()

xFontSizeComboBoxEx::xFontSizeComboBoxEx(xToolbarFontButton* owner) : m_pOwner(owner)
{
    SetToolbarMode();
}

void xFontSizeComboBoxEx::DrawItem(LPDRAWITEMSTRUCT di)
{
    if (!di || !di->hDC) return;
    COLORREF back = SizeBoxColor(19), text = SizeBoxColor(11);
    // Disabled is tested first and wins over selected.
    if (di->itemState & ODS_DISABLED)
        back = SizeBoxColor(13), text = SizeBoxColor(7);
    else if (di->itemState & ODS_SELECTED)
        back = SizeBoxColor(15);
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(di->hDC, &di->rcItem, brush);
    ::DeleteObject(brush);
    // An item ID of -1 means there is no entry to draw, so only the background is painted.
    if ((int)di->itemID < 0) return;
    CString entry;
    GetLBText((int)di->itemID, entry);
    RECT r = di->rcItem;
    r.left += 1, r.top += 1, r.right -= 1, r.bottom -= 1;
    const COLORREF oldColour = ::SetTextColor(di->hDC, text);
    const int oldMode = ::SetBkMode(di->hDC, TRANSPARENT);
    ::DrawTextW(di->hDC, entry, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetBkMode(di->hDC, oldMode);
    ::SetTextColor(di->hDC, oldColour);
}

void xFontSizeComboBoxEx::OnKeyReturn()
{
    if (m_pOwner) m_pOwner->OnEndInput(FALSE);
}

// The combo's own notification is reflected back to it. SetCurSel sends none, so a size set by
// SetFontSize is not reported to the owner.
void xFontSizeComboBoxEx::OnCbnSelchange()
{
    if (m_pOwner) m_pOwner->OnSelChange(FALSE);
}
