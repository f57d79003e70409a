// The font page of the font dialog.
#include "app/dialogs/text/eptabfont.h"
#include "app/dialogs/controls/epchilditems.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/text/epdlgfont.h"
#include "app/dialogs/text/eptabcharoffset.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"

namespace
{
constexpr WORD kIdsStyles = 2246;
constexpr WORD kIdsUnknownFace = 2231;
constexpr WORD kIdsUnknownStyle = 2344;

// CBS_HASSTRINGS makes the owner-drawn combo box keep its item text itself.
constexpr DWORD kFpOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
// The third state lets a box show that the selection has no single value for its item.
constexpr DWORD kFpCheck = WS_TABSTOP | BS_AUTO3STATE;

// Tab order is template order; group boxes come last so that clicks reach the controls.
#include "app/dialogs/text/eptabfont.dlg.h"

void RegisterFontPageTemplate()
{
    epRegisterDialogTemplate(IDD_FONT_PAGE, kFpTemplate);
}

// The effect boxes and their items.
struct Effect
{
    int control;
    WORD item;
};
// Read in both directions: LoadFromGroup walks it to set the boxes, and EffectItem finds the item
// for a clicked box. The strikethrough boxes are here for loading; their clicks go through
// ClickStrike.
constexpr Effect kEffects[] = {
    {IDC_FONT_EMPHASIS, EP_FI_EMPHASIS}, {IDC_FONT_STRIKE, EP_FI_STRIKE},   {IDC_FONT_DSTRIKE, EP_FI_DSTRIKE},
    {IDC_FONT_EMBOSS, EP_FI_EMBOSS},     {IDC_FONT_ENGRAVE, EP_FI_ENGRAVE}, {IDC_FONT_SHADOW, EP_FI_SHADOW},
    {IDC_FONT_OUTLINE, EP_FI_OUTLINE},
};

// Gives 0 for a control outside the table, which OnEffect takes as nothing to write.
WORD EffectItem(int control)
{
    for (const Effect& e : kEffects)
        if (e.control == control) return e.item;
    return 0;
}

void SelectTextAndFocus(CComboBox& combo)
{
    combo.SetEditSel(0, -1);
    combo.SetFocus();
}
} // namespace

BEGIN_MESSAGE_MAP(epTabFont, xDialog)
ON_CBN_SELCHANGE(IDC_FONT_ASIAN, OnSelchangeAsian)
ON_CBN_SELCHANGE(IDC_FONT_LATIN, OnSelchangeLatin)
ON_BN_CLICKED(IDC_FONT_ASIAN_SAME, OnAsianSame)
ON_BN_CLICKED(IDC_FONT_LATIN_SAME, OnLatinSame)
ON_CBN_SELCHANGE(IDC_FONT_STYLE, OnSelchangeStyle)
ON_CBN_EDITCHANGE(IDC_FONT_STYLE, OnEditchangeStyle)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSelchangeSize)
ON_CBN_EDITCHANGE(IDC_FONT_SIZE, OnEditchangeSize)
ON_CBN_SELCHANGE(IDC_FONT_UNDERLINE, OnSelchangeUnderline)
ON_BN_CLICKED(IDC_FONT_STRIKE, OnStrike)
ON_BN_CLICKED(IDC_FONT_DSTRIKE, OnDoubleStrike)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FONT_SHADOW, IDC_FONT_OUTLINE, OnEffect)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FONT_EMBOSS, IDC_FONT_EMPHASIS, OnEffect)
ON_WM_PAINT()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epTabFont::epTabFont(CWnd* parent) : xDialog(IDD_FONT_PAGE, parent)
{
    RegisterFontPageTemplate();
}

void epTabFont::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FONT_ASIAN, m_asian);
    DDX_Control(dx, IDC_FONT_LATIN, m_latin);
    DDX_Control(dx, IDC_FONT_SIZE, m_size);
    DDX_Control(dx, IDC_FONT_STYLE, m_style);
    DDX_Control(dx, IDC_FONT_TEXT_COLOR, m_textColor);
    DDX_Control(dx, IDC_FONT_UNDER_COLOR, m_underColor);
    DDX_Control(dx, IDC_FONT_HIGHLIGHT, m_highlight);
    DDX_Control(dx, IDC_FONT_UNDERLINE, m_underline);
}

BOOL epTabFont::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The frame only gives the preview's place: the page draws the preview there itself.
    if (CWnd* frame = GetDlgItem(IDC_FONT_PREVIEW)) frame->ShowWindow(SW_HIDE);
    m_asian.FillFontList();
    m_latin.FillFontList();
    LoadComboboxStrings(IDC_FONT_STYLE, kIdsStyles, 0, 4);
    m_size.SetupList();
    m_underline.InitItems(IDC_FONT_UNDERLINE);
    m_highlight.EnableNoneButton(TRUE, u"");
    // These ids come back in OnChangeNotify, where they select the item that receives the colour.
    m_textColor.SetNotifyProtocol(EP_NOTIFY_TEXT_COLOR);
    m_underColor.SetNotifyProtocol(EP_NOTIFY_UNDER_COLOR);
    m_highlight.SetNotifyProtocol(EP_NOTIFY_HIGHLIGHT);
    UpdateData(FALSE);
    return TRUE;
}

// The group is stored last, because WriteItem and MarkItem do nothing without it; notifications
// raised while the controls are filled therefore change no item. An item without a single value
// leaves its list unselected, its face text empty or its box in the third state. The colour
// buttons simply keep their present colour in that case.
void epTabFont::LoadFromGroup(esPropGroup* group)
{
    m_pGroup = nullptr; // what follows shows values; it changes none
    if (esPropItem* item = epSingleItem(group, EP_FI_ASIAN_FACE))
        m_asian.SelectFontID((WORD)epFontItemValue(item));
    else
        m_asian.SetWindowText(u"");
    if (esPropItem* item = epSingleItem(group, EP_FI_LATIN_FACE))
        m_latin.SelectFontID((WORD)epFontItemValue(item));
    else
        m_latin.SetWindowText(u"");
    if (esPropItem* item = epSingleItem(group, EP_FI_STYLE))
        m_style.SetCurSel(epFontItemValue(item) & 3);
    else
        m_style.SetCurSel(-1);
    if (esPropItem* item = epSingleItem(group, EP_FI_TEXT_COLOR))
        m_textColor.InitColor((DWORD)epFontItemValue(item));
    if (esPropItem* item = epSingleItem(group, EP_FI_HIGHLIGHT))
        m_highlight.InitColor((DWORD)epFontItemValue(item));
    if (esPropItem* item = epSingleItem(group, EP_FI_UNDERLINE_COLOR))
        m_underColor.InitColor((DWORD)epFontItemValue(item));
    if (esPropItem* item = epSingleItem(group, EP_FI_SIZE))
        m_size.SetFontSize(epFontItemValue(item));
    else
        m_size.SetCurSel(-1);
    if (esPropItem* item = epSingleItem(group, EP_FI_UNDERLINE))
        m_underline.SetCurSel(epFontItemValue(item));
    else
        m_underline.SetCurSel(-1);
    // Entry 0 means no underline, so its colour is disabled. A mixed underline gives -1 and leaves
    // the button enabled.
    m_underColor.EnableWindow(m_underline.GetCurSel() != 0);
    for (const Effect& e : kEffects)
    {
        esPropItem* item = epSingleItem(group, e.item);
        CheckDlgButton(e.control, item ? (epFontItemValue(item) > 0 ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
    }
    m_pGroup = group;
}

// The preview is redrawn after the value and state are set, so it shows the new value. Nothing is
// drawn when the item is not found.
void epTabFont::WriteItem(WORD id, int value)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    if (!item) return;
    item->SetValue(value);
    item->SetModifyState(0);
    UpdatePreview();
}

// Changes the state but leaves the value alone. The state matters later, because CheckDDX checks
// the face, style and size texts only for items that are modified.
void epTabFont::MarkItem(WORD id, int state)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    if (!item) return;
    item->SetModifyState(state);
    UpdatePreview();
}

void epTabFont::OnSelchangeUnderline()
{
    const int sel = m_underline.GetCurSel();
    // With no entry selected there is no value to store, so the item stays as it was.
    if (sel < 0) return;
    m_underColor.EnableWindow(sel > 0);
    m_underColor.Invalidate();
    // The list index is itself the stored underline value, the same number LoadFromGroup selects
    // by.
    WriteItem(EP_FI_UNDERLINE, sel);
}

// Reduces a click to on or off. The box has already advanced when this runs: unchecked arrives as
// checked and gives 1, while checked arrives as the third state and is set back to unchecked,
// giving 0. A box that was in the third state has moved to unchecked and also gives 0. The third
// state thus appears through loading, not through a click.
int epTabFont::ClickedCheck(int id)
{
    int check = (int)IsDlgButtonChecked(id);
    // The automatic three-state box would go on from checked to the third state.
    if (check == BST_INDETERMINATE)
    {
        CheckDlgButton(id, BST_UNCHECKED);
        check = BST_UNCHECKED;
    }
    return check;
}

// The other kind is switched off even when this click switches its own box off, so a mixed value
// there is settled to 0 too. Its item is cleared before WriteItem runs, because WriteItem redraws
// the preview and both items must be right by then.
void epTabFont::ClickStrike(int id, int other, WORD item, WORD otherItem)
{
    const int check = ClickedCheck(id);
    // Single and double strikethrough exclude each other.
    CheckDlgButton(other, BST_UNCHECKED);
    if (esPropItem* cleared = m_pGroup ? m_pGroup->Find(otherItem) : nullptr)
    {
        cleared->SetValue(0);
        cleared->SetModifyState(0);
    }
    WriteItem(item, check);
}

void epTabFont::OnStrike()
{
    ClickStrike(IDC_FONT_STRIKE, IDC_FONT_DSTRIKE, EP_FI_STRIKE, EP_FI_DSTRIKE);
}

void epTabFont::OnDoubleStrike()
{
    ClickStrike(IDC_FONT_DSTRIKE, IDC_FONT_STRIKE, EP_FI_DSTRIKE, EP_FI_STRIKE);
}

void epTabFont::OnEffect(UINT id)
{
    // The strikethrough boxes have handlers of their own, which also clear the opposite box, so
    // they are left out here.
    if (id == (UINT)IDC_FONT_STRIKE || id == (UINT)IDC_FONT_DSTRIKE) return;
    const WORD item = EffectItem((int)id);
    if (!item) return;
    WriteItem(item, ClickedCheck((int)id));
}

BOOL epTabFont::OnChangeNotify(UINT id, long value)
{
    switch (id)
    {
    case EP_NOTIFY_TEXT_COLOR:
        WriteItem(EP_FI_TEXT_COLOR, (int)value);
        break;
    case EP_NOTIFY_UNDER_COLOR:
        WriteItem(EP_FI_UNDERLINE_COLOR, (int)value);
        break;
    case EP_NOTIFY_HIGHLIGHT:
        WriteItem(EP_FI_HIGHLIGHT, (int)value);
        break;
    default:
        return xDialog::OnChangeNotify(id, value);
    }
    return 0;
}

// Checks typed text in the order face, style, size, and stops at the first failure with that field
// selected and focused. Items that are not modified are skipped, so a field left blank for a mixed
// selection does not block the dialog.
BOOL epTabFont::CheckDDX()
{
    if (!UpdateData(TRUE)) return FALSE;
    esPropItem* face = m_pGroup ? m_pGroup->Find(EP_FI_FACE) : nullptr;
    if (face && face->IsModified())
    {
        CString typed;
        m_asian.GetWindowText(typed);
        // An empty face passes and leaves the item's value alone; an empty style, further down, is
        // refused.
        if (!typed.IsEmpty())
        {
            WORD id = 0;
            if (!m_asian.GetFontIDFromText(id))
            {
                zwstr text;
                text.Format(eString(kIdsUnknownFace), (const WCHAR*)typed);
                esMsgBox(text, MB_ICONINFORMATION);
                SelectTextAndFocus(m_asian);
                return FALSE;
            }
            // The typed name is turned into a font id here, so the item gets its value at this
            // point and not while the user types.
            face->SetValue((DWORD)id);
        }
    }
    esPropItem* style = m_pGroup ? m_pGroup->Find(EP_FI_STYLE) : nullptr;
    if (style && style->IsModified())
    {
        CString typed;
        m_style.GetWindowText(typed);
        // The style text must match an entry of the list; free text is refused.
        if (typed.IsEmpty() || epFindComboEntry(&m_style) < 0)
        {
            esMsgBox(kIdsUnknownStyle, MB_ICONINFORMATION);
            SelectTextAndFocus(m_style);
            return FALSE;
        }
    }
    esPropItem* size = m_pGroup ? m_pGroup->Find(EP_FI_SIZE) : nullptr;
    // The size text is parsed only when the item is modified, and a negative result means that it
    // gave no usable size.
    if (size && size->IsModified() && m_size.GetFontSizeFromText(TRUE) < 0)
    {
        SelectTextAndFocus(m_size);
        return FALSE;
    }
    return TRUE;
}

void epTabFont::UpdatePreview()
{
    // Without a window there is nothing to draw on, and a client DC for a null window would be
    // that of the whole screen.
    if (!m_hWnd) return;
    CClientDC dc(this);
    epDrawFontPagePreview(this, &dc, TRUE);
}

// Windows asks the parent for owner-drawn item heights while the combo boxes are being created,
// before DoDataExchange has attached the members to them. The page therefore matches the control
// id to its member itself and passes other ids to the base class.
void epTabFont::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(idCtl, item, epChild(IDC_FONT_ASIAN, m_asian), epChild(IDC_FONT_LATIN, m_latin),
                            epChild(IDC_FONT_UNDERLINE, m_underline)))
        xDialog::OnMeasureItem(idCtl, item);
}

void epTabFont::OnPaint()
{
    CPaintDC dc(this);
    // FALSE keeps the present sample font; changes to the items have already refreshed it through
    // UpdatePreview.
    epDrawFontPagePreview(this, &dc, FALSE);
}
