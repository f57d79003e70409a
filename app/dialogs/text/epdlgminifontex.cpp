// The small font dialog over a mini-mode font group.
#include "app/dialogs/text/epdlgminifontex.h"

#include "app/dialogs/controls/eppropitems.h"
#include "app/dialogs/text/epdlgfontbase.h"
#include "document/core/esprop.h"

namespace
{
// The dialog shows the items of a borrowed property group and writes each change back into it. The
// box handlers and the colour button meet in OnChangeNotify, which drops changes made during
// loading and chooses the value type by item id. Since the group itself is edited, Cancel does not
// take changes back; the caller must apply the group only after IDOK.
constexpr WORD kMfxSize = EP_FI_SIZE;

// An item must be written with the kind of value it holds, int or DWORD. An id added to the dialog
// also has to be added to one of these two tests, or OnChangeNotify ignores it.
bool IsIntItem(UINT id)
{
    return id == EP_FI_SIZE || id == 0x5007 || id == EP_FI_STYLE;
}

bool IsColourOrFaceItem(UINT id)
{
    return id == 0x5003 || id == EP_FI_ASIAN_FACE || id == 0x5013 || id == EP_FI_TEXT_COLOR;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgMiniFontEx, epMiniFontBase)
ON_BN_CLICKED(IDOK, OnBnClickedOk)
END_MESSAGE_MAP()

epDlgMiniFontEx::epDlgMiniFontEx(esPropGroup* group, BOOL requested, CWnd* parent)
    : epMiniFontDialog(parent), m_pGroup(group), m_wStyleItem(requested ? EP_FI_STYLE : 0x5007),
      m_wColorItem(requested ? EP_FI_TEXT_COLOR : 0x5003)
{
}

BOOL epDlgMiniFontEx::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_asian.FillFontList();
    m_latin.FillFontList();
    // The button notifies with the item id itself, so OnChangeNotify can write the colour without
    // a mapping.
    m_color.SetNotifyProtocol(m_wColorItem);
    LoadComboboxStrings(IDC_MINIFONT_STYLE, IDS_MINIFONT_STYLES, -1, 4);
    m_size.SetupList();
    // Comes last because it selects entries in the lists filled above.
    LoadFromGroup();
    return TRUE;
}

void epDlgMiniFontEx::LoadFromGroup()
{
    m_bLoading = TRUE; // showing changes nothing
    // Only a value the selected styles share (state 1) is shown.
    if (esPropItem* item = epSingleItem(m_pGroup, EP_FI_ASIAN_FACE))
        m_asian.SelectFontID((WORD)epFontItemValue(item));
    else
        m_asian.SetCurSel(-1);
    if (esPropItem* item = epSingleItem(m_pGroup, 0x5013))
        m_latin.SelectFontID((WORD)epFontItemValue(item));
    else
        m_latin.SetCurSel(-1);
    esPropItem* colour = epSingleItem(m_pGroup, m_wColorItem);
    // Unlike the boxes, which are left without a selection, the colour button gets 0 when the
    // styles differ.
    m_color.InitColor(colour ? (DWORD)epFontItemValue(colour) : 0);
    // Only the two low bits choose the entry, so a value of 6 selects entry 2.
    if (esPropItem* item = epSingleItem(m_pGroup, m_wStyleItem))
        m_style.SetCurSel(epFontItemValue(item) & 3);
    else
        m_style.SetCurSel(-1);
    if (esPropItem* item = epSingleItem(m_pGroup, kMfxSize))
        m_size.SetFontSize(epFontItemValue(item));
    else
        m_size.SetCurSel(-1);
    m_bLoading = FALSE;
}

BOOL epDlgMiniFontEx::OnChangeNotify(UINT id, long value)
{
    if (m_bLoading || !m_pGroup) return TRUE;
    if (IsIntItem(id))
        m_pGroup->UpdateItem((WORD)id, (int)value, 1);
    else if (IsColourOrFaceItem(id))
        m_pGroup->UpdateItem((WORD)id, (DWORD)value, 1);
    return TRUE;
}

void epDlgMiniFontEx::OnSelchangeAsian()
{
    WORD id = 0;
    if (m_asian.GetSelFontID(id)) OnChangeNotify(EP_FI_ASIAN_FACE, id);
}

void epDlgMiniFontEx::OnSelchangeLatin()
{
    WORD id = 0;
    if (m_latin.GetSelFontID(id)) OnChangeNotify(0x5013, id);
}

void epDlgMiniFontEx::OnSelchangeStyle()
{
    const int sel = m_style.GetCurSel();
    // Without a selection the index is -1, which must not reach the item.
    if (sel >= 0) OnChangeNotify(m_wStyleItem, sel);
}

void epDlgMiniFontEx::OnSelchangeSize()
{
    const int size = m_size.GetFontSizeFromSel();
    if (size > 0) OnChangeNotify(kMfxSize, size);
}

void epDlgMiniFontEx::OnEditchangeSize()
{
    const int size = m_size.GetFontSizeFromText(FALSE);
    // An empty or unreadable size is not written, so the item keeps its last value.
    if (size > 0) OnChangeNotify(kMfxSize, size);
}

void epDlgMiniFontEx::OnBnClickedOk()
{
    EndDialog(IDOK);
}

