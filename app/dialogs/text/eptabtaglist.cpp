// The tag list pages of the paragraph tag dialog.
#include "app/dialogs/text/eptabtaglist.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>

#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/epheadlist.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Both heights pass through zPixel where they are used. Of a row's 50 units the title band takes
// 18, which leaves 32 for the sample paragraph below it.
constexpr int kRowHeight = 50;
constexpr int kTitleHeight = 18;
// Indexed by the sub kind minus 2, so the order here must match the sub kinds 2 to 4 that GetTitle
// lets through.
constexpr WORD kSubKindNames[] = {5072, 5073, 5074};
const WCHAR kEmptyText[] = u"空空如也~";
const WCHAR kPredefinedMark[] = u"预定义";

#include "app/dialogs/text/eptabtaglist.dlg.h"
// Not catalogued: this template exists in Chinese only and keeps its texts in every language.

void FillSys(HDC hdc, const RECT& r, int colour) { ::FillRect(hdc, &r, ::GetSysColorBrush(colour)); }
} // namespace

// ------------------------------------------------------------------------------ list box

IMPLEMENT_DYNAMIC(epHeadListBox, CListBox)

BEGIN_MESSAGE_MAP(epHeadListBox, CListBox)
ON_WM_PAINT()
END_MESSAGE_MAP()

epHeadListBox::epHeadListBox() : m_sheet(nullptr), m_preview(&m_sheet, 4) { m_sheet.CheckMakeFont0(); }

// The preview was given the address of m_sheet. Declaring the sheet first also makes it outlive
// the preview when the members are destroyed.
epHeadListBox::~epHeadListBox() { m_preview.Clear(); }

void epHeadListBox::Fill()
{
    if (!GetSafeHwnd()) return;
    ResetContent();
    for (int i = 0; m_pList && i < m_pList->GetCount(); i++)
    {
        if (m_pList->GetAt(i).flags & ES_HEAD_DELETED) continue;
        const int line = AddString(u" ");
        if (line >= 0) SetItemData(line, (DWORD_PTR)i);
    }
}

int epHeadListBox::GetEntryIndex(int line) const
{
    // The range check also takes the -1 that GetCurSel returns without a selection, so callers
    // pass its result on untested.
    if (!GetSafeHwnd() || line < 0 || line >= GetCount()) return -1;
    return (int)GetItemData(line);
}

void epHeadListBox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = (UINT)zPixel(kRowHeight); }

zwstr epHeadListBox::GetTitle(const ESHEADER& entry)
{
    // The predefined key is compared as a whole, before any of its bits are read as fields.
    if (entry.key == ES_HEAD_KEY_PREDEFINED) return zwstr(u" / 预定义段落标签");
    zwstr title(u" / ");
    zwstr name;
    if (ESCOMPOS::GetParaTypeName(entry.key, name)) title += name;
    // Bits 12 to 15 of the key hold the sub kind and bits 8 to 11 the indent level. A key of
    // 0x3200 that gets here has sub kind 3, which picks the second name, 5073, and level 2. Level
    // 0 adds no text.
    const int sub = (entry.key >> 12) & 0xF;
    if (sub >= 2 && sub <= 4)
    {
        title += u"(";
        title += eString(kSubKindNames[sub - 2]);
        title += u")";
    }
    const int level = (entry.key >> 8) & 0xF;
    if (level)
    {
        zwstr text;
        text.Format(PlatformDialogText(u" / 缩进%d级"), level);
        title += text;
    }
    switch (entry.flags & ES_HEAD_KIND_MASK)
    {
    case ES_HEAD_KIND_NORMAL: title += u" / 普通"; break;
    case ES_HEAD_KIND_AUTO: title += u" / 自动"; break;
    case ES_HEAD_KIND_EXTERNAL: title += u" / 外来"; break;
    default: break;
    }
    return title;
}

void epHeadListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item) return;
    HDC hdc = item->hDC;
    const RECT all = item->rcItem;
    FillSys(hdc, all, COLOR_WINDOW);
    const int line = (int)item->itemID;
    // For a list box without items the system sends an itemID of (UINT)-1. The cast makes it
    // negative, and the entry index becomes -1 too.
    const int index = line >= 0 ? GetEntryIndex(line) : -1;
    const ESHEADER entry = m_pList ? m_pList->GetAt(index) : ESHEADER{};
    // The background is already filled, so leaving here shows a blank row.
    if (!m_pList || !m_pList->GetSheet() || !entry.style) return;
    const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
    const RECT band{all.left, all.top, all.right, all.top + zPixel(kTitleHeight)};
    FillSys(hdc, band, selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    const HGDIOBJ oldFont = ::SelectObject(hdc, (HGDIOBJ)SendMessage(WM_GETFONT));
    RECT text{band.left + zPixel(5), band.top, band.right - zPixel(4), band.bottom};
    const zwstr title = GetTitle(entry);
    ::DrawTextW(hdc, title, title.GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // This mark follows the entry's flag, while the predefined title in GetTitle follows its key;
    // the two are tested independently.
    if (entry.flags & ES_HEAD_PREDEFINED)
        ::DrawTextW(hdc, kPredefinedMark, -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (oldFont) ::SelectObject(hdc, oldFont);
    const RECT sample{all.left, band.bottom, all.right, all.bottom};
    if (sample.bottom <= sample.top) return;
    m_preview.ShowTagSample(&sample, entry.style, m_pList->GetSheet());
    // The device context belongs to the list box. Without the Detach below, the CDC destructor
    // would delete it.
    CDC dc;
    dc.Attach(hdc);
    m_preview.Draw(&dc, &sample, FALSE);
    dc.Detach();
}

void epHeadListBox::DrawEmpty(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    ::FillRect(dc->GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_WINDOW));
    ::SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
    ::SetTextColor(dc->GetSafeHdc(), ::GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), (HGDIOBJ)SendMessage(WM_GETFONT));
    ::DrawTextW(dc->GetSafeHdc(), kEmptyText, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont) ::SelectObject(dc->GetSafeHdc(), oldFont);
}

void epHeadListBox::OnPaint()
{
    // Default has to run before any CPaintDC exists: BeginPaint would validate the update region
    // and leave the control nothing to paint its rows in.
    if (GetCount() > 0)
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    DrawEmpty(&dc);
}

// ------------------------------------------------------------------------------ page

IMPLEMENT_DYNAMIC(epTabTagList, xDialog)

BEGIN_MESSAGE_MAP(epTabTagList, xDialog)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_CONTROL(LBN_SELCHANGE, IDC_TAGLIST_LIST, OnSelChange)
ON_CONTROL(LBN_DBLCLK, IDC_TAGLIST_LIST, OnUse)
ON_BN_CLICKED(IDC_TAGLIST_USE, OnUse)
ON_BN_CLICKED(IDC_TAGLIST_DELETE, OnDelete)
ON_BN_CLICKED(IDC_TAGLIST_PREDEFINE, OnSetPredefined)
END_MESSAGE_MAP()

epTabTagList::epTabTagList(epDlgParaTag* owner, epHeadList* list, CWnd* parent)
    : xDialog(IDD_TAGLIST_PAGE, parent), m_pOwner(owner), m_pList(list)
{
    epRegisterDialogTemplateOnce<kTagListTemplate>(IDD_TAGLIST_PAGE);
    m_box.SetList(list);
}

BOOL epTabTagList::IsDocumentPage() const { return m_pList && m_pList->IsDocumentList(); }

void epTabTagList::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // Until this attaches m_box to the control it has no window, hence the GetSafeHwnd tests in
    // the box and in AddLine.
    DDX_Control(dx, IDC_TAGLIST_LIST, m_box);
}

BOOL epTabTagList::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The lines were measured before the list had its object.
    if (m_box.GetSafeHwnd()) m_box.SetItemHeight(0, (UINT)zPixel(kRowHeight));
    // Fill returns at once while the box has no window, so it must come after the control is
    // attached.
    m_box.Fill();
    if (!IsDocumentPage())
        if (CWnd* button = GetDlgItem(IDC_TAGLIST_PREDEFINE)) button->ShowWindow(SW_HIDE);
    UpdateButtons();
    return TRUE;
}

void epTabTagList::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    // Owner-draw messages go to the list's parent, so the page passes them on to m_box.
    // MeasureItem works from a constant and needs no window.
    if (!epMeasureChildItem(id, item, epChild(IDC_TAGLIST_LIST, m_box))) xDialog::OnMeasureItem(id, item);
}

void epTabTagList::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (!epDrawChildItem(id, item, epAttachedChild(IDC_TAGLIST_LIST, m_box))) xDialog::OnDrawItem(id, item);
}

void epTabTagList::OnSelChange() { UpdateButtons(); }

void epTabTagList::UpdateButtons()
{
    const int line = m_box.GetSafeHwnd() ? m_box.GetCurSel() : -1;
    const ESHEADER entry = m_pList ? m_pList->GetAt(m_box.GetEntryIndex(line)) : ESHEADER{};
    const BOOL any = line >= 0 && entry.style;
    // A tag of another kind can be used but not deleted. OnDelete repeats this condition, so
    // change both together.
    const BOOL removable = any && (entry.key == ES_HEAD_KEY_PREDEFINED || (entry.flags & ES_HEAD_KIND_MASK) == ES_HEAD_KIND_AUTO);
    if (CWnd* use = GetDlgItem(IDC_TAGLIST_USE)) use->EnableWindow(any);
    if (CWnd* del = GetDlgItem(IDC_TAGLIST_DELETE)) del->EnableWindow(removable);
    if (CWnd* set = GetDlgItem(IDC_TAGLIST_PREDEFINE))
        set->EnableWindow(any && IsDocumentPage() && !(entry.flags & ES_HEAD_PREDEFINED));
}

void epTabTagList::Refill()
{
    const int line = m_box.GetCurSel();
    m_box.Fill();
    if (line >= 0 && m_box.GetCount() > 0) m_box.SetCurSel(std::min(line, m_box.GetCount() - 1));
    m_box.Invalidate(TRUE);
    UpdateButtons();
}

void epTabTagList::AddLine(int entry)
{
    // Nothing is lost when the page has no window yet, as Fill reads the whole list when the
    // dialog opens.
    if (!m_box.GetSafeHwnd() || entry < 0) return;
    for (int i = 0; i < m_box.GetCount(); i++)
        if (m_box.GetEntryIndex(i) == entry) return;
    const int line = m_box.AddString(u" ");
    if (line >= 0) m_box.SetItemData(line, (DWORD_PTR)entry);
    m_box.Invalidate(TRUE);
}

void epTabTagList::OnUse()
{
    const int index = m_box.GetEntryIndex(m_box.GetCurSel());
    // A double click also arrives here, whatever the state of the Use button, so the entry is
    // tested again.
    if (!m_pList || !m_pList->GetAt(index).style || !m_pOwner) return;
    m_pOwner->UseHeader(m_pList, index);
}

void epTabTagList::OnDelete()
{
    const int line = m_box.GetCurSel();
    ESHEADER* entry = m_pList ? m_pList->GetEntry(m_box.GetEntryIndex(line)) : nullptr;
    if (!entry || !entry->style) return;
    if (entry->key != ES_HEAD_KEY_PREDEFINED && (entry->flags & ES_HEAD_KIND_MASK) != ES_HEAD_KIND_AUTO) return;
    // The entry is flagged, not removed, which keeps the indices stored in the other lines valid.
    entry->flags = (WORD)((entry->flags & ~ES_HEAD_ADDED) | ES_HEAD_DELETED);
    m_box.DeleteString((UINT)line);
    // The line that moved up takes the place; after the last line, the new last one.
    const int count = m_box.GetCount();
    if (count > 0) m_box.SetCurSel(std::min(line, count - 1));
    m_box.Invalidate(TRUE);
    if (!IsDocumentPage() && m_pOwner) m_pOwner->MarkPredefined();
    UpdateButtons();
}

void epTabTagList::OnSetPredefined()
{
    if (!IsDocumentPage() || !m_pOwner) return;
    const int index = m_box.GetEntryIndex(m_box.GetCurSel());
    if (index < 0) return;
    m_pOwner->SetPredefined(index);
    // The mark in the title band and the state of the predefine button both depend on the entry's
    // flags, so both are refreshed after the owner's call.
    m_box.Invalidate(TRUE);
    UpdateButtons();
}
