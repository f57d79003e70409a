// The font combos: filling, drawing, typed input and the reports to the toolbar button.
#include "ui/controls/xfontcombobox.h"

#include <algorithm>
#include <cmath>

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xtoolbarfontbutton.h"

IMPLEMENT_DYNAMIC(xFontComboBox, xComboBox)
IMPLEMENT_DYNAMIC(xFontComboBoxEx, xFontComboBox)
IMPLEMENT_DYNAMIC(xFontSizeComboBox, xTextComboBox)
IMPLEMENT_DYNAMIC(xFontSizeComboBoxEx, xFontSizeComboBox)

xFontNameMap xFontComboBoxEx::m_font_map;

namespace
{
// COLORREF keeps red in the low byte, so this is pure red.
constexpr COLORREF kSubstituteColour = 0x0000FF;
constexpr COLORREF kRecentLine = 0x404040;
// Leaves room for the type icon, which is drawn 3 pixels from the left edge.
constexpr int kTextIndent = 22;

COLORREF ManagerColor(int index)
{
    xVisualManager* manager = xVisualManager::GetInstance();
    return manager ? manager->GetColor(index) : ::GetSysColor(COLOR_WINDOWTEXT);
}

// The user is typing when the focus is in the combo's own edit field.
BOOL IsTyping(const CWnd* combo)
{
    // The edit field is a child window of the combo, so its parent is compared. Focus on the combo
    // itself does not count as typing.
    HWND focus = ::GetFocus();
    return focus && combo->GetSafeHwnd() && ::GetParent(focus) == combo->GetSafeHwnd();
}

// Puts the colour, background mode and font of the DC back afterwards. A null font keeps the one
// already selected, and DT_NOPREFIX shows an ampersand in a name as it is.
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

// ---------------------------------------------------------------- the face box of the dialogs

BEGIN_MESSAGE_MAP(xFontComboBox, xComboBox)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

xFontComboBox::~xFontComboBox()
{
    // A window still standing here takes its descriptions with it.
    if (!IsToolbarMode() && GetSafeHwnd()) CleanUp();
}

// Reached from both PreSubclassWindow and OnCreate. A second run is harmless, as Setup only
// empties the box again.
void xFontComboBox::Init()
{
    if (!IsToolbarMode()) Setup(7, 1, 0);
}

void xFontComboBox::PreSubclassWindow()
{
    xComboBox::PreSubclassWindow();
    // An existing control of a dialog: no WM_CREATE comes to do it.
    Init();
}

// Returning -1 makes the window creation fail, so Init runs only on a box the base class has
// accepted.
int xFontComboBox::OnCreate(LPCREATESTRUCT cs)
{
    if (xComboBox::OnCreate(cs) == -1) return -1;
    Init();
    return 0;
}

void xFontComboBox::OnDestroy()
{
    // Must precede the base handler: the descriptions are reached through the item data, which
    // needs the window and its list.
    CleanUp();
    xComboBox::OnDestroy();
}

// Ignores its arguments here: it empties the box and returns 1, or returns 0 in toolbar mode
// without touching the items.
int xFontComboBox::Setup(int, BYTE, BYTE)
{
    if (IsToolbarMode()) return 0;
    CleanUp();
    return 1;
}

// Outside toolbar mode the box owns the descriptions in its item data and deletes them here. In
// toolbar mode they are borrowed, so nothing is done.
void xFontComboBox::CleanUp()
{
    if (IsToolbarMode() || !GetSafeHwnd()) return;
    for (int i = 0; i < GetCount(); ++i)
    {
        delete GetFont(i);
        // Cleared so that GetFont cannot hand out a deleted description while the items still
        // stand.
        SetItemDataPtr(i, nullptr);
    }
    ResetContent();
}

// Outside toolbar mode the box takes over `font`: CleanUp deletes it later, or this method does at
// once if the string cannot be added. The caller must not use it after such a failure.
int xFontComboBox::AddFont(esFontDesc* font)
{
    if (!font || !GetSafeHwnd()) return -1;
    const int at = AddString(font->GetDisplayName());
    // The pointer goes to the index AddString returned, which in a sorted list need not be the
    // last. Error results are negative.
    if (at >= 0)
        SetItemDataPtr(at, font);
    else if (!IsToolbarMode())
        delete font;
    return at;
}

esFontDesc* xFontComboBox::GetFont(int index) const
{
    if (!GetSafeHwnd() || index < 0 || index >= GetCount()) return nullptr;
    void* data = GetItemDataPtr(index);
    // The control reports a failed read as -1, which must not be used as a pointer.
    return data == (void*)-1 ? nullptr : static_cast<esFontDesc*>(data);
}

esFontDesc* xFontComboBox::GetSelFont() const
{
    return GetSafeHwnd() ? GetFont(GetCurSel()) : nullptr;
}

// Does nothing while the combo itself has the focus. Returns 1 only when an equal entry was found;
// otherwise the selection stays. SetCurSel sends no CBN_SELCHANGE, so a selection made here is not
// reported as the user's choice.
int xFontComboBox::SelectFont(esFontDesc* font)
{
    if (!font || !GetSafeHwnd() || ::GetFocus() == GetSafeHwnd()) return 0;
    for (int i = 0; i < GetCount(); ++i)
        if (esFontDesc* entry = GetFont(i); entry && *entry == *font)
        {
            SetCurSel(i);
            return 1;
        }
    return 0;
}

// The result tells whether the selection was changed, not whether the name exists: it is 0 when
// the selected entry already bears the name. While the user types, the field is left alone.
int xFontComboBox::SelectFont(const WCHAR* name, BYTE charset)
{
    if (!name || !GetSafeHwnd() || IsTyping(this)) return 0;
    if (esFontDesc* sel = GetSelFont(); sel && sel->GetDisplayName().Compare(name) == 0) return 0;
    for (int i = 0; i < GetCount(); ++i)
    {
        esFontDesc* entry = GetFont(i);
        if (!entry || entry->GetDisplayName().Compare(name) != 0) continue;
        // Set 1 is the default set: it takes an entry of any set.
        if (charset != DEFAULT_CHARSET && entry->GetCharSet() != charset) continue;
        SetCurSel(i);
        return 1;
    }
    return 0;
}

// Compares the list texts without regard to case. An invalid first index sorts before everything
// and an invalid second one after: (-1, 2) gives -1 and (2, -1) gives 1.
int xFontComboBox::CompareItem(int first, int second) const
{
    if (first < 0 || !GetSafeHwnd() || first >= GetCount()) return -1;
    if (second < 0 || second >= GetCount()) return 1;
    CString a, b;
    GetLBText(first, a);
    GetLBText(second, b);
    return ::lstrcmpiW(a, b);
}

void xFontComboBox::DrawItem(LPDRAWITEMSTRUCT di)
{
    if (!di || !di->hDC) return;
    HDC dc = di->hDC;
    const RECT rc = di->rcItem;
    if (di->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rc);
    const bool selected = (di->itemState & ODS_SELECTED) != 0;
    HBRUSH back = ::CreateSolidBrush(selected ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetBkColor(dc));
    ::FillRect(dc, &rc, back);
    ::DeleteObject(back);
    // The item number is -1 when there is no item to draw; GetFont then returns null and only the
    // background is painted.
    esFontDesc* font = GetFont((int)di->itemID);
    if (!font) return;
    DrawTypeIcon(font, dc, rc.left + 3, rc.top + (rc.bottom - rc.top - kTypeIconHeight) / 2);
    RECT text = rc;
    text.left += kTextIndent;
    CString entry;
    GetLBText((int)di->itemID, entry);
    DrawLine(dc, entry, text, font->IsSubstitute() ? kSubstituteColour : ::GetSysColor(COLOR_WINDOWTEXT),
             (HFONT)globalData.uiFont.GetSafeHandle());
}

// ---------------------------------------------------------------- the toolbar face box

BEGIN_MESSAGE_MAP(xFontComboBoxEx, xFontComboBox)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnCbnSelchange)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

xFontComboBoxEx::xFontComboBoxEx(xToolbarFontButton* owner) : m_nButtonHeight(zPixel(20)), m_pOwner(owner)
{
    // Switches off the deleting code of the base class: entries of this box are borrowed, and
    // neither CleanUp nor AddFont frees them.
    SetToolbarMode();
}

// Returns 1 once for each change of the stamp and remembers it. Starting from 2, the stamps 3, 3,
// 4 give 1, 0, 1.
int xFontComboBoxEx::CheckModifier(int stamp)
{
    if (stamp == m_nModifier) return 0;
    m_nModifier = stamp;
    return 1;
}

// The recent fonts are the first entries, so deleting entry 0 repeatedly removes them: with 3
// recent and 100 other entries, 100 remain. The count reaches 0 even without a window.
void xFontComboBoxEx::RemoveRecentItems()
{
    for (; m_nRecentFontCount > 0; --m_nRecentFontCount)
        if (GetSafeHwnd() && GetCount() > 0) DeleteString(0);
}

esFontItem* xFontComboBoxEx::GetItemFont(int index) const
{
    if (!GetSafeHwnd() || index < 0 || index >= GetCount()) return nullptr;
    void* data = GetItemDataPtr(index);
    // The pointer was stored as an esFontDesc*, so it must be turned back into that type before
    // the step down to esFontItem. Every entry of this box therefore has to be an esFontItem.
    return data == (void*)-1 ? nullptr : static_cast<esFontItem*>(static_cast<esFontDesc*>(data));
}

// Null when no entry is selected, which is also the state SelectFont leaves behind, since it only
// writes the name into the field.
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
    // Clearing the selection also empties the edit field, so the name has to be written
    // afterwards.
    SetCurSel(-1);
    SetWindowText(name ? name : u"");
    return 1;
}

void xFontComboBoxEx::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item) return;
    // Item -1 stands for the field itself, whose height is kept in m_nButtonHeight; other numbers
    // are rows of the list.
    if ((int)item->itemID == -1)
    {
        xVisualManager* manager = xVisualManager::GetInstance();
        item->itemHeight = (UINT)(manager ? manager->GetControlHeight(0) : zPixel(20));
        m_nButtonHeight = (int)item->itemHeight;
    }
    else
        item->itemHeight = (UINT)zPixel(26);
}

// Paints into a memory buffer and copies it once, which avoids flicker. A selected item shows its
// icon and full name in the interface font; other items with a font are drawn by m_font_map.
void xFontComboBoxEx::DrawItem(LPDRAWITEMSTRUCT di)
{
    if (!di || !di->hDC) return;
    CDC target;
    target.Attach(di->hDC);
    RECT area = di->rcItem;
    xMemDC mem(&target, &area);
    if (!mem.GetSafeHdc())
    {
        // The DC belongs to the caller. Each way out after Attach must detach it, or the
        // destructor of `target` would delete it.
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
        if (font) m_font_map.DrawFont(font, &mem, cell);
        // Separates the recent fonts from the rest: with 3 of them the line lies under index 2. A
        // selected row does not get it.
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

// With the list open, Enter closes it and accepts the selected entry. With it closed, the typed
// text is looked up as a prefix: "Ari" that finds "Arial" opens the list on that entry and waits
// for a second Enter, while "Arial" typed in full is accepted at once.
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
    // Start is called only in state 0, so later idle passes do not repeat it. The height matches
    // the list rows of MeasureItem.
    if (m_font_map.GetState() == 0 && GetSafeHwnd()) m_font_map.Start(GetDroppedWidth() - zPixel(18), zPixel(26));
    return 0;
}

// The notification is reflected back by the parent, so the combo can pass its own selection change
// to the toolbar button.
void xFontComboBoxEx::OnCbnSelchange()
{
    if (m_pOwner) m_pOwner->OnSelChange(TRUE);
}

void xFontComboBoxEx::SetFontList(esFontList* list)
{
    // The map is static, so a list set through one toolbar box serves all of them.
    m_font_map.SetFontList(list);
}

esFontList* xFontComboBoxEx::GetFontList()
{
    return m_font_map.GetFontList();
}

void xFontComboBoxEx::OnExitApp()
{
    // Closes the map shared by all toolbar face boxes, so it must not be called while another one
    // still draws with it.
    m_font_map.Close();
}

void xFontComboBoxEx::OnDrawdownListBox()
{
    // Selecting entry 0 also puts its text into the edit field; an empty list leaves the field as
    // it is.
    if (GetSafeHwnd() && GetCount() > 0) SetCurSel(0);
}

