// The drop-cap dialog.
#include "app/dialogs/text/epdlgdropcap.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/dialogs/controls/epchilditems.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/esprop.h"
#include "document/style/esfontlist.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Shows two property groups in one dialog and writes each change back through OnChangeNotify and
// WriteItem as it happens. Loading runs once, from OnInitDialog, and turns items that differ
// across the selection into indeterminate boxes or empty edits. The numeric and colour controls
// are given item ids as their notification ids, so a notification names the item to write. The
// check boxes and the face list have handlers that call OnChangeNotify themselves. OnOK has little
// left to do: it makes the numeric edits take their text and decides how the dialog ends.
constexpr WORD kDcGroupDrop = 0x5600;
constexpr WORD kDcGroupFont = 0x5000;
constexpr WORD kDcItemRemove = 0x5601;
constexpr WORD kDcItemIgnoreIndent = 0x5603;
constexpr WORD kDcItemNoMix = 0x5604;
constexpr WORD kDcItemLines = 0x5605;
constexpr WORD kDcItemDistance = 0x5606;
constexpr WORD kDcItemOwnFont = 0x5607;
constexpr WORD kDcItemFace = 0x5001;
constexpr WORD kDcItemColor = 0x5003;
constexpr WORD kDcItemBack = 0x5004;
constexpr WORD kDcItemStyle = 0x5007;
constexpr WORD kDcItemShadow = 0x500C;
constexpr WORD kDcItemOutline = 0x500D;
constexpr WORD kDcItemEmboss = 0x500E;
constexpr WORD kDcItemEngrave = 0x501F;
constexpr WORD kDcItemRaise = 0x5023;

constexpr UINT kDcIdsStyles = 2246;
// Unit kinds of the numeric edits: string 2522 (lines), 2515 (mm), " %".
constexpr int kDcUnitTimes = 8;
constexpr int kDcUnitMm = 0;

// Three states are needed because an item whose values differ is shown as indeterminate.
constexpr DWORD kDcCheck = WS_TABSTOP | BS_AUTO3STATE;
constexpr DWORD kDcFaces =
    WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

#include "app/dialogs/text/epdlgdropcap.dlg.h"

void RegisterDropcapTemplate()
{
    epRegisterDialogTemplate(IDD_DROPCAP, kDropcapTemplate);
}

// A box's state from an item: the value when agreed, indeterminate when differing.
int DcCheckOf(esPropGroup* group, WORD id, int missing)
{
    // A null group and an absent item are treated alike: the caller's default for a missing item
    // is returned.
    esPropItem* item = group ? group->Find(id) : nullptr;
    if (!item) return missing;
    if (item->GetModifyState() >= 2) return 2;
    // Any nonzero number becomes 1, so 2 is left to mean indeterminate.
    return epItemNumber(item) ? 1 : 0;
}

// The effects a clicked one clears.
struct DcEffectRule
{
    int box;
    WORD item;
    int cleared[3];
};
// Emboss and engrave exclude each other and also shadow and outline, while shadow and outline may
// be on together. The 0 fills an unused place and is skipped by OnEffect.
constexpr DcEffectRule kDcEffectRules[] = {
    {IDC_DROPCAP_SHADOW, kDcItemShadow, {IDC_DROPCAP_EMBOSS, IDC_DROPCAP_ENGRAVE, 0}},
    {IDC_DROPCAP_OUTLINE, kDcItemOutline, {IDC_DROPCAP_EMBOSS, IDC_DROPCAP_ENGRAVE, 0}},
    {IDC_DROPCAP_EMBOSS, kDcItemEmboss, {IDC_DROPCAP_ENGRAVE, IDC_DROPCAP_SHADOW, IDC_DROPCAP_OUTLINE}},
    {IDC_DROPCAP_ENGRAVE, kDcItemEngrave, {IDC_DROPCAP_EMBOSS, IDC_DROPCAP_SHADOW, IDC_DROPCAP_OUTLINE}},
};

// Returns 0 for a box without a rule, which OnEffect takes as nothing to do.
WORD DcEffectItem(int box)
{
    for (const DcEffectRule& r : kDcEffectRules)
        if (r.box == box) return r.item;
    return 0;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgDropcap, xDialog)
ON_WM_MEASUREITEM()
ON_BN_CLICKED(IDC_DROPCAP_ENABLE, OnEnableDropcap)
ON_CBN_SELCHANGE(IDC_DROPCAP_FACE, OnFontName)
ON_BN_CLICKED(IDC_DROPCAP_OWNFONT, OnOwnFont)
ON_CONTROL_RANGE(BN_CLICKED, IDC_DROPCAP_OUTLINE, IDC_DROPCAP_SHADOW, OnEffect)
ON_CONTROL_RANGE(BN_CLICKED, IDC_DROPCAP_ENGRAVE, IDC_DROPCAP_EMBOSS, OnEffect)
ON_BN_CLICKED(IDC_DROPCAP_IGNORE_INDENT, OnIgnoreIndent)
ON_BN_CLICKED(IDC_DROPCAP_NO_MIX, OnNoMix)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgDropcap::epDlgDropcap(esPropManager* bag, int allowApplyAll, CWnd* parent)
    : epModalDialog(IDD_DROPCAP, parent), m_bApplyAll(allowApplyAll ? 1 : 0), m_pBag(bag)
{
    RegisterDropcapTemplate();
    // Either pointer can be null, for a null bag or an absent group. Loading then falls back to
    // defaults and OnChangeNotify writes nothing.
    m_pDrop = bag ? bag->FindGroup(kDcGroupDrop) : nullptr;
    m_pFont = bag ? bag->FindGroup(kDcGroupFont) : nullptr;
}

void epDlgDropcap::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DROPCAP_LINES, m_lines);
    DDX_Control(dx, IDC_DROPCAP_DISTANCE, m_distance);
    DDX_Control(dx, IDC_DROPCAP_RAISE, m_raise);
    DDX_Control(dx, IDC_DROPCAP_FACE, m_face);
    DDX_Control(dx, IDC_DROPCAP_STYLE, m_style);
    DDX_Control(dx, IDC_DROPCAP_COLOR, m_color);
    DDX_Control(dx, IDC_DROPCAP_BACK, m_back);
}

BOOL epDlgDropcap::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The ranges are set before LoadControls puts values into the edits.
    m_lines.Format(0, 5, kDcUnitTimes, 0, FALSE, -1);
    m_distance.Format(0, 200, kDcUnitMm, 1, FALSE, -1);
    m_raise.FormatEx(u" %", -500, 500, 1, FALSE, -1);
    m_face.FillFontList();
    // This choice stays visible when the faces differ or are missing, because LoadFontControls
    // changes the face only for an agreed item.
    m_face.SelectFontID(esFontList::GetDefaultFontID());
    // From here the controls get item ids for their notifications. OnChangeNotify passes such an
    // id straight to WriteItem, so a control given another id would have its changes ignored.
    m_color.SetNotifyProtocol(kDcItemColor);
    m_back.SetNotifyProtocol(kDcItemBack);
    m_back.EnableNoneButton(TRUE, u"");
    m_style.Init(kDcItemStyle, kDcIdsStyles);
    m_lines.SetID(kDcItemLines);
    m_distance.SetID(kDcItemDistance);
    m_raise.SetID(kDcItemRaise);
    LoadControls();
    UpdateData(FALSE);
    // Must follow LoadControls, which can withdraw the permission to apply to all.
    EnableDlgItem(IDC_DROPCAP_ALL, m_bApplyAll);
    SetButtonCheck(IDC_DROPCAP_ALL, m_bApplyAll ? 1 : 0);
    UpdateEnableState();
    return TRUE;
}

void epDlgDropcap::LoadControls()
{
    // The item says that there is no drop cap, so the box shows its inverse: value 1 unchecks the
    // box, value 0 checks it. A missing item counts as no drop cap. In both cases without a drop
    // cap, applying to all is withdrawn; with differing values it stays as the caller allowed it.
    esPropItem* remove = m_pDrop ? m_pDrop->Find(kDcItemRemove) : nullptr;
    if (!remove)
    {
        SetButtonCheck(IDC_DROPCAP_ENABLE, 0);
        m_bApplyAll = 0;
    }
    else if (remove->GetModifyState() >= 2)
        SetButtonCheck(IDC_DROPCAP_ENABLE, 2);
    else
    {
        const int v = epItemNumber(remove) ? 1 : 0;
        SetButtonCheck(IDC_DROPCAP_ENABLE, 1 - v);
        if (v) m_bApplyAll = 0;
    }
    // The last argument is the state for a missing item: own font and ignore indent then appear
    // checked, the no-mix box unchecked.
    SetButtonCheck(IDC_DROPCAP_OWNFONT, DcCheckOf(m_pDrop, kDcItemOwnFont, 1));
    SetButtonCheck(IDC_DROPCAP_IGNORE_INDENT, DcCheckOf(m_pDrop, kDcItemIgnoreIndent, 1));
    SetButtonCheck(IDC_DROPCAP_NO_MIX, DcCheckOf(m_pDrop, kDcItemNoMix, 0));
    // Without an agreed item the edit is left empty, so no single number is shown for differing
    // values.
    if (esPropItem* lines = epAgreedItem(m_pDrop, kDcItemLines))
        m_lines.SetValue(epItemNumber(lines));
    else
        m_lines.SetEmpty();
    if (esPropItem* distance = epAgreedItem(m_pDrop, kDcItemDistance))
        m_distance.SetValue(epItemNumber(distance));
    else
        m_distance.SetEmpty();
    LoadFontControls();
}

void epDlgDropcap::LoadFontControls()
{
    if (esPropItem* face = epAgreedItem(m_pFont, kDcItemFace))
    {
        const WORD id = (WORD)epItemNumber(face);
        // Font id 0 names no face of its own here and selects the default font.
        m_face.SelectFontID(id ? id : esFontList::GetDefaultFontID());
    }
    esPropItem* style = epAgreedItem(m_pFont, kDcItemStyle);
    // The low two bits pick one of four entries, so a value of 5 selects entry 1. Without an
    // agreed style -1 leaves nothing selected.
    m_style.SetCurSel(style ? (epItemNumber(style) & 3) : -1);
    if (esPropItem* color = epAgreedItem(m_pFont, kDcItemColor)) m_color.InitColor(color->GetDWordValue());
    if (esPropItem* back = epAgreedItem(m_pFont, kDcItemBack)) m_back.InitColor(back->GetDWordValue());
    if (esPropItem* raise = epAgreedItem(m_pFont, kDcItemRaise))
        m_raise.SetValue(raise->GetIntValue());
    else
        m_raise.SetEmpty();
    SetButtonCheck(IDC_DROPCAP_SHADOW, DcCheckOf(m_pFont, kDcItemShadow, 0));
    SetButtonCheck(IDC_DROPCAP_OUTLINE, DcCheckOf(m_pFont, kDcItemOutline, 0));
    SetButtonCheck(IDC_DROPCAP_EMBOSS, DcCheckOf(m_pFont, kDcItemEmboss, 0));
    SetButtonCheck(IDC_DROPCAP_ENGRAVE, DcCheckOf(m_pFont, kDcItemEngrave, 0));
}

void epDlgDropcap::UpdateEnableState()
{
    // Nonzero includes the indeterminate state 2, so the controls stay usable when only some of
    // the selected places have a drop cap.
    const BOOL e = GetButtonCheck(IDC_DROPCAP_ENABLE, FALSE) != 0;
    // The font controls need both boxes. Switching the drop cap off disables them even while the
    // own-font box stays checked.
    const BOOL f = e && GetButtonCheck(IDC_DROPCAP_OWNFONT, FALSE) != 0;
    for (UINT id : {IDC_DROPCAP_LINES_LABEL, IDC_DROPCAP_DISTANCE_LABEL, IDC_DROPCAP_LINES,
                    IDC_DROPCAP_DISTANCE, IDC_DROPCAP_OWNFONT, IDC_DROPCAP_IGNORE_INDENT, IDC_DROPCAP_NO_MIX})
        EnableDlgItem(id, e);
    for (UINT id :
         {IDC_DROPCAP_RAISE, IDC_DROPCAP_FACE_LABEL, IDC_DROPCAP_STYLE_LABEL, IDC_DROPCAP_COLOR_LABEL,
          IDC_DROPCAP_BACK_LABEL, IDC_DROPCAP_EFFECT_LABEL, IDC_DROPCAP_RAISE_LABEL, IDC_DROPCAP_FACE,
          IDC_DROPCAP_COLOR, IDC_DROPCAP_BACK, IDC_DROPCAP_STYLE, IDC_DROPCAP_OUTLINE, IDC_DROPCAP_SHADOW,
          IDC_DROPCAP_ENGRAVE, IDC_DROPCAP_EMBOSS})
        EnableDlgItem(id, f);
}

void epDlgDropcap::WriteItem(WORD id, long value)
{
    // The high byte of the id selects the group: 0x5605 masks to 0x5600 and goes to the drop
    // group, 0x5001 to the font group. Any other high byte would also land in the font group, so
    // OnChangeNotify lets through known ids only.
    esPropGroup* group = (id & 0xFF00) == kDcGroupDrop ? m_pDrop : m_pFont;
    if (!group) return;
    if (esPropItem* item = group->Find(id))
    {
        // The item keeps the kind it was loaded with: the model reads it back by that kind.
        item->SetValue((int)value);
        // A state below 2 also ends the differing state: the item now has one value for the whole
        // selection.
        item->SetModifyState(0);
        return;
    }
    // A new item of the font group is read back as a DWORD, the raise as an int.
    if (group == m_pFont && id != kDcItemRaise)
        group->UpdateItem(id, (DWORD)value, 1);
    else
        group->UpdateItem(id, (int)value, 1);
}

BOOL epDlgDropcap::OnChangeNotify(UINT id, long value)
{
    // Both groups are required, even for a change that concerns just one of them.
    if (!m_pDrop || !m_pFont) return 0;
    // The list of cases is a filter: a new item needs a case here, or its changes never reach the
    // bag. The result is 0 for handled and ignored ids alike.
    switch (id)
    {
    case kDcItemFace:
    case kDcItemColor:
    case kDcItemBack:
    case kDcItemStyle:
    case kDcItemShadow:
    case kDcItemOutline:
    case kDcItemEmboss:
    case kDcItemEngrave:
    case kDcItemRaise:
    case kDcItemRemove:
    case kDcItemIgnoreIndent:
    case kDcItemNoMix:
    case kDcItemLines:
    case kDcItemDistance:
    case kDcItemOwnFont:
        WriteItem((WORD)id, value);
        break;
    default:
        break;
    }
    return 0;
}

void epDlgDropcap::OnEnableDropcap()
{
    const int c = GetButtonCheck(IDC_DROPCAP_ENABLE, TRUE);
    UpdateEnableState();
    // Inverted as in LoadControls: a checked box (1) writes 0, an unchecked one (0) writes 1.
    OnChangeNotify(kDcItemRemove, 1 - c);
}

void epDlgDropcap::OnOwnFont()
{
    OnChangeNotify(kDcItemOwnFont, GetButtonCheck(IDC_DROPCAP_OWNFONT, TRUE));
    UpdateEnableState();
}

void epDlgDropcap::OnIgnoreIndent()
{
    OnChangeNotify(kDcItemIgnoreIndent, GetButtonCheck(IDC_DROPCAP_IGNORE_INDENT, TRUE));
}

void epDlgDropcap::OnNoMix()
{
    OnChangeNotify(kDcItemNoMix, GetButtonCheck(IDC_DROPCAP_NO_MIX, TRUE));
}

void epDlgDropcap::OnFontName()
{
    WORD id = 0;
    // The list selection is tried first, then the typed text. If neither gives a font, 0 is
    // written, which LoadFontControls would show as the default font.
    if (!m_face.GetSelFontID(id) && !m_face.GetFontIDFromText(id)) id = 0;
    OnChangeNotify(kDcItemFace, id);
}

void epDlgDropcap::OnEffect(UINT box)
{
    const WORD item = DcEffectItem((int)box);
    if (!item) return;
    // The clicked effect is written first, then those it excludes. Clicking shadow writes 0x500C,
    // then clears emboss and engrave by writing 0 to 0x500E and 0x501F.
    OnChangeNotify(item, GetButtonCheck(box, TRUE));
    for (const DcEffectRule& r : kDcEffectRules)
    {
        if (r.box != (int)box) continue;
        for (int other : r.cleared)
        {
            if (!other) continue;
            SetButtonCheck((UINT)other, 0);
            // Clearing the box alone would leave the old value in the bag, so the 0 is written as
            // well.
            OnChangeNotify(DcEffectItem(other), 0);
        }
    }
}

void epDlgDropcap::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    // An owner-drawn combo box asks for its item height while the dialog is being created, before
    // DoDataExchange has attached the members.
    if (!epMeasureChildItem(id, item, epAttachedChild(IDC_DROPCAP_FACE, m_face),
                            epAttachedChild(IDC_DROPCAP_STYLE, m_style)))
        xDialog::OnMeasureItem(id, item);
}

void epDlgDropcap::OnOK()
{
    // Runs before the test for modifications, so that text still pending in an edit is dealt with
    // first. An edit that refuses its text keeps the dialog open.
    for (xNumEdit* edit : {&m_lines, &m_distance, &m_raise})
        if (!edit->UpdateData(TRUE)) return;
    // A missing group counts as unmodified. Ticking the apply-to-all box is no modification by
    // itself, so with nothing else changed it has no effect.
    const BOOL modified = (m_pDrop && m_pDrop->HasModify()) || (m_pFont && m_pFont->HasModify());
    if (!modified)
    {
        EndDialog(IDCANCEL);
        return;
    }
    // The box is read only while the permission still stands, so a withdrawn permission cannot
    // come back here.
    if (m_bApplyAll) m_bApplyAll = GetButtonCheck(IDC_DROPCAP_ALL, TRUE) == 1 ? 1 : 0;
    EndDialog(IDOK);
}
