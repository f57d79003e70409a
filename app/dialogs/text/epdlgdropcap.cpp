// The drop-cap dialog.
#include "app/dialogs/text/epdlgdropcap.h"

#include "document/core/esprop.h"
#include "document/style/esfontlist.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr WORD kGroupDrop = 0x5600;
constexpr WORD kGroupFont = 0x5000;
constexpr WORD kItemRemove = 0x5601;
constexpr WORD kItemIgnoreIndent = 0x5603;
constexpr WORD kItemNoMix = 0x5604;
constexpr WORD kItemLines = 0x5605;
constexpr WORD kItemDistance = 0x5606;
constexpr WORD kItemOwnFont = 0x5607;
constexpr WORD kItemFace = 0x5001;
constexpr WORD kItemColor = 0x5003;
constexpr WORD kItemBack = 0x5004;
constexpr WORD kItemStyle = 0x5007;
constexpr WORD kItemShadow = 0x500C;
constexpr WORD kItemOutline = 0x500D;
constexpr WORD kItemEmboss = 0x500E;
constexpr WORD kItemEngrave = 0x501F;
constexpr WORD kItemRaise = 0x5023;

constexpr UINT kIdsStyles = 2246;
// Unit kinds of the numeric edits: string 2522 (lines), 2515 (mm), " %".
constexpr int kUnitTimes = 8;
constexpr int kUnitMm = 0;

constexpr DWORD kDcCheck = WS_TABSTOP | BS_AUTO3STATE;
constexpr DWORD kDcEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDcFaces = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr DWORD kDcList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

const PLATFORM_DLGITEM kDropcapItems[] = {
    {u"Button", IDC_DROPCAP_ENABLE, u"En&able drop cap", 14, 16, 110, 10, kDcCheck, 0},
    {u"Static", IDC_DROPCAP_LINES_LABEL, u"&Lines", 14, 32, 40, 10, SS_LEFT, 0},
    {WC_EDITW, IDC_DROPCAP_LINES, u"", 56, 30, 60, 12, kDcEdit, 0},
    {u"Static", IDC_DROPCAP_DISTANCE_LABEL, u"Dis&tance", 126, 32, 40, 10, SS_LEFT, 0},
    {WC_EDITW, IDC_DROPCAP_DISTANCE, u"", 168, 30, 70, 12, kDcEdit, 0},
    {u"Button", IDC_DROPCAP_OWNFONT, u"Defined font of d&ropped chars", 14, 48, 150, 10, kDcCheck, 0},
    {u"Static", IDC_DROPCAP_FACE_LABEL, u"&Name", 14, 80, 40, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_DROPCAP_FACE, u"", 56, 78, 100, 120, kDcFaces, 0},
    {u"Static", IDC_DROPCAP_STYLE_LABEL, u"&Style", 164, 80, 24, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_DROPCAP_STYLE, u"", 190, 78, 56, 80, kDcList, 0},
    {u"Static", IDC_DROPCAP_COLOR_LABEL, u"&Color", 14, 98, 40, 10, SS_LEFT, 0},
    {u"Button", IDC_DROPCAP_COLOR, u"", 56, 96, 44, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Static", IDC_DROPCAP_BACK_LABEL, u"&Back color", 108, 98, 44, 10, SS_LEFT, 0},
    {u"Button", IDC_DROPCAP_BACK, u"", 154, 96, 44, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Static", IDC_DROPCAP_RAISE_LABEL, u"Li&fting", 14, 116, 40, 10, SS_LEFT, 0},
    {WC_EDITW, IDC_DROPCAP_RAISE, u"", 56, 114, 60, 12, kDcEdit, 0},
    {u"Static", IDC_DROPCAP_EFFECT_LABEL, u"Effect", 14, 134, 40, 10, SS_LEFT, 0},
    {u"Button", IDC_DROPCAP_SHADOW, u"Shado&w", 56, 133, 46, 10, kDcCheck, 0},
    {u"Button", IDC_DROPCAP_OUTLINE, u"&Outline", 104, 133, 46, 10, kDcCheck, 0},
    {u"Button", IDC_DROPCAP_EMBOSS, u"&Emboss", 152, 133, 46, 10, kDcCheck, 0},
    {u"Button", IDC_DROPCAP_ENGRAVE, u"En&grave", 200, 133, 46, 10, kDcCheck, 0},
    {u"Button", IDC_DROPCAP_IGNORE_INDENT, u"&Ignore first line indentation", 14, 166, 150, 10, kDcCheck, 0},
    {u"Button", IDC_DROPCAP_NO_MIX, u"&Disable mix with next paragraph", 14, 180, 150, 10, kDcCheck, 0},
    {u"Button", IDC_DROPCAP_ALL, u"Apply the change to all drop caps", 14, 194, 150, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"OK", 146, 214, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 202, 214, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    // Group boxes last: below the controls they frame.
    {u"Button", -1, u"Setting", 7, 4, 246, 60, BS_GROUPBOX, 0},
    {u"Button", -1, u"Font", 7, 66, 246, 84, BS_GROUPBOX, 0},
    {u"Button", -1, u"Other", 7, 154, 246, 56, BS_GROUPBOX, 0},
};
const PLATFORM_DLGTEMPLATE kDropcapTemplate = {
    u"Drop Cap", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 260, 234, u"MS Shell Dlg", 8,
    kDropcapItems, (int)(sizeof kDropcapItems / sizeof kDropcapItems[0])};
PLATFORM_CATALOGUE_DIALOG(kDropcapTemplate);

void RegisterDropcapTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_DROPCAP), &kDropcapTemplate, sizeof kDropcapTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

// The item when every object agrees on it; null when missing or differing.
esPropItem* Agreed(esPropGroup* group, WORD id)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->GetModifyState() < 2 ? item : nullptr;
}

int ValueOf(esPropItem* item)
{
    if (!item) return 0;
    const int value = item->GetIntValue();
    return value ? value : (int)item->GetDWordValue();
}

// A box's state from an item: the value when agreed, indeterminate when differing.
int CheckOf(esPropGroup* group, WORD id, int missing)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    if (!item) return missing;
    if (item->GetModifyState() >= 2) return 2;
    return ValueOf(item) ? 1 : 0;
}

// The effects a clicked one clears.
struct EffectRule
{
    int box;
    WORD item;
    int cleared[3];
};
constexpr EffectRule kEffectRules[] = {
    {IDC_DROPCAP_SHADOW, kItemShadow, {IDC_DROPCAP_EMBOSS, IDC_DROPCAP_ENGRAVE, 0}},
    {IDC_DROPCAP_OUTLINE, kItemOutline, {IDC_DROPCAP_EMBOSS, IDC_DROPCAP_ENGRAVE, 0}},
    {IDC_DROPCAP_EMBOSS, kItemEmboss, {IDC_DROPCAP_ENGRAVE, IDC_DROPCAP_SHADOW, IDC_DROPCAP_OUTLINE}},
    {IDC_DROPCAP_ENGRAVE, kItemEngrave, {IDC_DROPCAP_EMBOSS, IDC_DROPCAP_SHADOW, IDC_DROPCAP_OUTLINE}},
};

WORD EffectItem(int box)
{
    for (const EffectRule& r : kEffectRules)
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
    : xDialog(IDD_DROPCAP, parent), m_bApplyAll(allowApplyAll ? 1 : 0), m_pBag(bag)
{
    RegisterDropcapTemplate();
    m_pDrop = bag ? bag->FindGroup(kGroupDrop) : nullptr;
    m_pFont = bag ? bag->FindGroup(kGroupFont) : nullptr;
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
    m_lines.Format(0, 5, kUnitTimes, 0, FALSE, -1);
    m_distance.Format(0, 200, kUnitMm, 1, FALSE, -1);
    m_raise.FormatEx(u" %", -500, 500, 1, FALSE, -1);
    m_face.FillFontList();
    m_face.SelectFontID(esFontList::GetDefaultFontID());
    m_color.SetNotifyProtocol(kItemColor);
    m_back.SetNotifyProtocol(kItemBack);
    m_back.EnableNoneButton(TRUE, u"");
    m_style.Init(kItemStyle, kIdsStyles);
    m_lines.SetID(kItemLines);
    m_distance.SetID(kItemDistance);
    m_raise.SetID(kItemRaise);
    LoadControls();
    UpdateData(FALSE);
    EnableDlgItem(IDC_DROPCAP_ALL, m_bApplyAll);
    SetButtonCheck(IDC_DROPCAP_ALL, m_bApplyAll ? 1 : 0);
    UpdateEnableState();
    return TRUE;
}

void epDlgDropcap::LoadControls()
{
    esPropItem* remove = m_pDrop ? m_pDrop->Find(kItemRemove) : nullptr;
    if (!remove)
    {
        SetButtonCheck(IDC_DROPCAP_ENABLE, 0);
        m_bApplyAll = 0;
    }
    else if (remove->GetModifyState() >= 2)
        SetButtonCheck(IDC_DROPCAP_ENABLE, 2);
    else
    {
        const int v = ValueOf(remove) ? 1 : 0;
        SetButtonCheck(IDC_DROPCAP_ENABLE, 1 - v);
        if (v) m_bApplyAll = 0;
    }
    SetButtonCheck(IDC_DROPCAP_OWNFONT, CheckOf(m_pDrop, kItemOwnFont, 1));
    SetButtonCheck(IDC_DROPCAP_IGNORE_INDENT, CheckOf(m_pDrop, kItemIgnoreIndent, 1));
    SetButtonCheck(IDC_DROPCAP_NO_MIX, CheckOf(m_pDrop, kItemNoMix, 0));
    if (esPropItem* lines = Agreed(m_pDrop, kItemLines))
        m_lines.SetValue(ValueOf(lines));
    else
        m_lines.SetEmpty();
    if (esPropItem* distance = Agreed(m_pDrop, kItemDistance))
        m_distance.SetValue(ValueOf(distance));
    else
        m_distance.SetEmpty();
    LoadFontControls();
}

void epDlgDropcap::LoadFontControls()
{
    if (esPropItem* face = Agreed(m_pFont, kItemFace))
    {
        const WORD id = (WORD)ValueOf(face);
        m_face.SelectFontID(id ? id : esFontList::GetDefaultFontID());
    }
    esPropItem* style = Agreed(m_pFont, kItemStyle);
    m_style.SetCurSel(style ? (ValueOf(style) & 3) : -1);
    if (esPropItem* color = Agreed(m_pFont, kItemColor)) m_color.InitColor(color->GetDWordValue());
    if (esPropItem* back = Agreed(m_pFont, kItemBack)) m_back.InitColor(back->GetDWordValue());
    if (esPropItem* raise = Agreed(m_pFont, kItemRaise))
        m_raise.SetValue(raise->GetIntValue());
    else
        m_raise.SetEmpty();
    SetButtonCheck(IDC_DROPCAP_SHADOW, CheckOf(m_pFont, kItemShadow, 0));
    SetButtonCheck(IDC_DROPCAP_OUTLINE, CheckOf(m_pFont, kItemOutline, 0));
    SetButtonCheck(IDC_DROPCAP_EMBOSS, CheckOf(m_pFont, kItemEmboss, 0));
    SetButtonCheck(IDC_DROPCAP_ENGRAVE, CheckOf(m_pFont, kItemEngrave, 0));
}

void epDlgDropcap::UpdateEnableState()
{
    const BOOL e = GetButtonCheck(IDC_DROPCAP_ENABLE, FALSE) != 0;
    const BOOL f = e && GetButtonCheck(IDC_DROPCAP_OWNFONT, FALSE) != 0;
    for (UINT id : {IDC_DROPCAP_LINES_LABEL, IDC_DROPCAP_DISTANCE_LABEL, IDC_DROPCAP_LINES, IDC_DROPCAP_DISTANCE,
                    IDC_DROPCAP_OWNFONT, IDC_DROPCAP_IGNORE_INDENT, IDC_DROPCAP_NO_MIX})
        EnableDlgItem(id, e);
    for (UINT id : {IDC_DROPCAP_RAISE, IDC_DROPCAP_FACE_LABEL, IDC_DROPCAP_STYLE_LABEL, IDC_DROPCAP_COLOR_LABEL,
                    IDC_DROPCAP_BACK_LABEL, IDC_DROPCAP_EFFECT_LABEL, IDC_DROPCAP_RAISE_LABEL, IDC_DROPCAP_FACE,
                    IDC_DROPCAP_COLOR, IDC_DROPCAP_BACK, IDC_DROPCAP_STYLE, IDC_DROPCAP_OUTLINE, IDC_DROPCAP_SHADOW,
                    IDC_DROPCAP_ENGRAVE, IDC_DROPCAP_EMBOSS})
        EnableDlgItem(id, f);
}

void epDlgDropcap::WriteItem(WORD id, long value)
{
    esPropGroup* group = (id & 0xFF00) == kGroupDrop ? m_pDrop : m_pFont;
    if (!group) return;
    if (esPropItem* item = group->Find(id))
    {
        // The item keeps the kind it was loaded with: the model reads it back by that kind.
        item->SetValue((int)value);
        item->SetModifyState(0);
        return;
    }
    // A new item of the font group is read back as a DWORD, the raise as an int.
    if (group == m_pFont && id != kItemRaise)
        group->UpdateItem(id, (DWORD)value, 1);
    else
        group->UpdateItem(id, (int)value, 1);
}

BOOL epDlgDropcap::OnChangeNotify(UINT id, long value)
{
    if (!m_pDrop || !m_pFont) return 0;
    switch (id)
    {
    case kItemFace:
    case kItemColor:
    case kItemBack:
    case kItemStyle:
    case kItemShadow:
    case kItemOutline:
    case kItemEmboss:
    case kItemEngrave:
    case kItemRaise:
    case kItemRemove:
    case kItemIgnoreIndent:
    case kItemNoMix:
    case kItemLines:
    case kItemDistance:
    case kItemOwnFont: WriteItem((WORD)id, value); break;
    default: break;
    }
    return 0;
}

void epDlgDropcap::OnEnableDropcap()
{
    const int c = GetButtonCheck(IDC_DROPCAP_ENABLE, TRUE);
    UpdateEnableState();
    OnChangeNotify(kItemRemove, 1 - c);
}

void epDlgDropcap::OnOwnFont()
{
    OnChangeNotify(kItemOwnFont, GetButtonCheck(IDC_DROPCAP_OWNFONT, TRUE));
    UpdateEnableState();
}

void epDlgDropcap::OnIgnoreIndent()
{
    OnChangeNotify(kItemIgnoreIndent, GetButtonCheck(IDC_DROPCAP_IGNORE_INDENT, TRUE));
}

void epDlgDropcap::OnNoMix()
{
    OnChangeNotify(kItemNoMix, GetButtonCheck(IDC_DROPCAP_NO_MIX, TRUE));
}

void epDlgDropcap::OnFontName()
{
    WORD id = 0;
    if (!m_face.GetSelFontID(id) && !m_face.GetFontIDFromText(id)) id = 0;
    OnChangeNotify(kItemFace, id);
}

void epDlgDropcap::OnEffect(UINT box)
{
    const WORD item = EffectItem((int)box);
    if (!item) return;
    OnChangeNotify(item, GetButtonCheck(box, TRUE));
    for (const EffectRule& r : kEffectRules)
    {
        if (r.box != (int)box) continue;
        for (int other : r.cleared)
        {
            if (!other) continue;
            SetButtonCheck((UINT)other, 0);
            OnChangeNotify(EffectItem(other), 0);
        }
    }
}

void epDlgDropcap::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (id == IDC_DROPCAP_FACE && m_face.GetSafeHwnd())
        m_face.MeasureItem(item);
    else if (id == IDC_DROPCAP_STYLE && m_style.GetSafeHwnd())
        m_style.MeasureItem(item);
    else
        xDialog::OnMeasureItem(id, item);
}

void epDlgDropcap::OnOK()
{
    for (xNumEdit* edit : {&m_lines, &m_distance, &m_raise})
        if (!edit->UpdateData(TRUE)) return;
    const BOOL modified = (m_pDrop && m_pDrop->HasModify()) || (m_pFont && m_pFont->HasModify());
    if (!modified)
    {
        EndDialog(IDCANCEL);
        return;
    }
    if (m_bApplyAll) m_bApplyAll = GetButtonCheck(IDC_DROPCAP_ALL, TRUE) == 1 ? 1 : 0;
    EndDialog(IDOK);
}
