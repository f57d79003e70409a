// The paragraph tag page.
#include "app/dialogs/text/eptabparatag.h"

#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/epedgecombobox.h"
#include "app/dialogs/text/epheadlist.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/dimensions/esedgestyle.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Edits a paragraph's tag: its text, font, indent, distance, alignment and edge template. The
// constructor builds a working style, font and template from the bag, copying what comes from the
// style sheet; OnInitDialog then shows them. Control handlers change those working copies and set
// bits in m_dwMask, with m_bLoading holding back the reports that filling the controls would
// raise. CheckData is the way out: it validates, lets Commit settle the working style and place
// font and template in the sheet, and has WriteTagBag store the result. LoadFromHeader replaces
// the working style as a whole.
constexpr WORD kTagGroup = 0x5100;
constexpr WORD kFontGroup = 0x5000;
constexpr WORD kItemParaFont = 0x511D;
constexpr WORD kItemIndex = 0x5125;
constexpr WORD kItemAlign = 0x5128;
constexpr WORD kItemDistance = 0x5129;
constexpr WORD kItemTemplate = 0x5130;
constexpr WORD kItemFont = 0x5132;
constexpr WORD kItemNoAnimation = 0x5133;
constexpr WORD kItemType = 0x5134;
constexpr WORD kItemCustom = 0x5135;
constexpr WORD kItemAbsolute = 0x5136;
constexpr WORD kItemIndent = 0x5137;
constexpr WORD kItemText = 0x5138;
// As a font, style or edge index this means there is none to look up; WriteChangedItems also
// stores it for fonts that differ.
constexpr WORD kNone = 0xFFFF;
constexpr WCHAR kFixedCode = 127;
constexpr WCHAR kAutoCode = 31;
constexpr WCHAR kNoHead = 32;
constexpr BYTE kFlagNoAnimation = 0x08;
constexpr BYTE kFlagCustom = 0x10;
constexpr BYTE kFlagAbsolute = 0x20;
// Hundredths of a character, in the order of the first four entries of kIndentModes. Indices 4 and
// 5 are the custom and absolute entries, so list, array and index constants must change together.
constexpr int kPresets[4] = {0, 100, 150, 200};
constexpr int kAbsoluteIndex = 5;
constexpr int kCustomIndex = 4;
constexpr UINT kIdsAlignments = 2321;
constexpr UINT kIdsMillimetres = 2515;
constexpr UINT kIdsLines = 2517;
// The indent combo's entries, shown in the interface language.
const WCHAR* const kIndentModes[] = {u"None", u"1 char", u"1.5 chars", u"2 chars", u"Custom", u"Absolute (mm)"};
const WCHAR kNeedIndent[] = u"必须填写缩进值";
constexpr int kMaxContent = 20;

#include "app/dialogs/text/eptabparatag.dlg.h"

// The item of the tag group, null when missing; agreeing tells whether the objects agree on it.
esPropItem* Item(esPropGroup* group, WORD id, BOOL* agreeing = nullptr)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    // States 0 and 1 count as agreement; a missing item does not.
    if (agreeing) *agreeing = item && item->GetModifyState() <= 1;
    return item;
}

// A unit label after the number.
zwstr Unit(UINT id)
{
    zwstr unit(u" ");
    unit += eString((WORD)id);
    return unit;
}

// The items are written as int or DWORD by different writers.
DWORD Num(esPropItem* item)
{
    if (!item) return 0;
    return dynamic_cast<esPropDWordItem*>(item) ? item->GetDWordValue() : (DWORD)item->GetIntValue();
}

int PresetIndex(int value)
{
    for (int i = 0; i < 4; i++)
        if (kPresets[i] == value) return i;
    return kCustomIndex;
}
} // namespace

BEGIN_MESSAGE_MAP(epTabParaTag, xDialog)
ON_BN_CLICKED(IDC_TAG_FONT, OnFont)
ON_EN_CHANGE(IDC_TAG_CONTENT, OnContentChange)
ON_BN_CLICKED(IDC_TAG_CUSTOM, OnCustomIndent)
ON_BN_CLICKED(IDC_TAG_SET_TEMPLATE, OnSetTemplate)
ON_BN_CLICKED(IDC_TAG_CLEAR, OnClearTemplate)
ON_BN_CLICKED(IDC_TAG_COLLECT, OnCollectTemplate)
ON_BN_CLICKED(IDC_TAG_FIXED, OnTypeRadio)
ON_BN_CLICKED(IDC_TAG_AUTO, OnTypeRadio)
ON_BN_CLICKED(IDC_TAG_HEADTEXT, OnTypeRadio)
ON_BN_CLICKED(IDC_TAG_NO_ANIMATION, OnNoAnimation)
END_MESSAGE_MAP()

epTabParaTag::epTabParaTag(esPropManager* bag, esPara* paragraph, esColorScheme* scheme, CWnd* parent)
    : xDialog(IDD_PARATAG_PAGE, parent), m_pBag(bag), m_pPara(paragraph), m_pScheme(scheme),
      m_pSheet(bag ? bag->GetSheet() : nullptr), m_style(kFixedCode)
{
    epRegisterDialogTemplateOnce<kTagTemplate>(IDD_PARATAG_PAGE);
    // Runs before there is a window, so it fills the working members and leaves showing them to
    // OnInitDialog.
    BuildWorkingStyle();
}

epTabParaTag::~epTabParaTag() = default;

void epTabParaTag::BuildWorkingStyle()
{
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kTagGroup) : nullptr;
    esPropItem* paraFont = Item(group, kItemParaFont);
    const WORD baseFont = paraFont ? (WORD)Num(paraFont) : 0;
    if (m_pSheet)
        if (const esFont* font = m_pSheet->GetStyleObj(baseFont)) m_preview.SetSampleFont(font);
    if (esPropItem* font = Item(group, kItemFont); font && m_pSheet)
    {
        const WORD index = (WORD)Num(font);
        if (const esFont* stored = index != kNone ? m_pSheet->GetStyleObj(index) : nullptr)
        {
            // A clone, because OnFont changes it and the sheet's own font must stay as it is.
            m_pFont.reset(stored->Clone());
            m_style.m_wFont = index;
        }
    }
    if (esPropItem* index = Item(group, kItemIndex); index && m_pSheet)
    {
        const WORD i = (WORD)Num(index);
        if (i == kNone)
        {
            m_pBag->SetAllModifyFlags(0);
            m_style.SavePropForLable(m_pBag);
        }
        else if (const esBultStyle* stored = m_pSheet->m_bulletSheet[i])
            m_style.SetAs(stored);
    }
    BOOL agreeing = FALSE;
    if (esPropItem* tmpl = Item(group, kItemTemplate, &agreeing); tmpl && agreeing && m_pSheet)
    {
        const WORD i = (WORD)Num(tmpl);
        // kNone or a number past the end of the edge sheet leaves the page without a template.
        if (i != kNone && i < (WORD)m_pSheet->m_edgeSheet.GetCount())
            if (const esEdgeStyle* stored = m_pSheet->m_edgeSheet[i]) m_pTemplate.reset(stored->Clone());
    }
    // The separate no-animation item overrides the flag that came with the style, but only where
    // the objects agree.
    if (esPropItem* still = Item(group, kItemNoAnimation, &agreeing); still && agreeing)
        m_style.m_byFlags = (BYTE)(still->GetIntValue() ? m_style.m_byFlags | kFlagNoAnimation
                                                        : m_style.m_byFlags & ~kFlagNoAnimation);
    // With a stored font loaded, the style read so far stands; without one the defaults below
    // replace its code, font, edge and flags.
    if (m_pFont || !m_pSheet) return;
    // No tag among the selection: a fixed tag in the paragraph's font.
    if (const esFont* font = m_pSheet->GetStyleObj(baseFont))
    {
        m_pFont.reset(font->Clone());
        m_pFont->m_dwFlags &= 0x360C0;
    }
    m_style.m_wCode = kFixedCode;
    m_style.m_wFont = 0;
    m_style.m_wEdge = kNone;
    m_style.m_byFlags = kFlagCustom;
    m_nIndentIndex = 0;
}

void epTabParaTag::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAG_DISTANCE, m_distance);
    DDX_Control(dx, IDC_TAG_INDENT, m_indent);
    DDX_Control(dx, IDC_TAG_ALIGN, m_align);
    DDX_Control(dx, IDC_TAG_INDENT_MODE, m_indentMode);
    DDX_Text(dx, IDC_TAG_CONTENT, m_strContent);
}

BOOL epTabParaTag::OnInitDialog()
{
    // Set before the base class runs, because its first data exchange already fills the content
    // box, and the change message from that must not mark the text as edited.
    m_bLoading = TRUE;
    xDialog::OnInitDialog();
    m_distance.FormatEx(Unit(kIdsLines), 0, 200, 2, FALSE, 10);
    m_distance.SetID(kItemDistance);
    m_indent.SetID(kItemIndent);
    m_align.Init(kItemAlign, kIdsAlignments);
    CString modes;
    for (const WCHAR* mode : kIndentModes)
    {
        modes += PlatformDialogText(mode);
        modes += u"\t";
    }
    // This list reports under kItemAbsolute, with its entry index as the value and not the item's
    // 0 or 1.
    m_indentMode.Init(kItemAbsolute, modes);
    // The limit applies to typing; text set by the program may be longer.
    if (CWnd* content = GetDlgItem(IDC_TAG_CONTENT)) content->SendMessage(EM_LIMITTEXT, kMaxContent, 0);
    LoadFromBag();
    m_indentMode.SetCurSel(m_nIndentIndex);
    ApplyIndentMode();
    RECT area{};
    if (GetItemRect(IDC_TAG_PREVIEW, &area)) m_preview.Create(this, area, IDC_TAG_PREVIEW + 1);
    if (m_pPara)
        SetButtonCheck(IDC_TAG_UPDATE_ALL, BST_CHECKED);
    else
        HideDlgItem(IDC_TAG_UPDATE_ALL);
    UpdateData(FALSE);
    m_bLoading = FALSE;
    UpdateEnableState();
    UpdatePreview();
    return TRUE;
}

void epTabParaTag::LoadFromBag()
{
    m_nAvail = 0;
    if (m_pPara)
    {
        // Bits 0, 1 and 2 allow the fixed, automatic and head-text radios. Without a paragraph the
        // value stays 0 and UpdateEnableState disables the three.
        m_nAvail = 0x1 | 0x4;
        esPropItem* type = Item(m_pBag ? m_pBag->FindGroup(kTagGroup) : nullptr, kItemType);
        if ((type && type->GetIntValue() == 1) || m_pPara->CompareFamily(m_pPara->back()) >= 0) m_nAvail |= 0x2;
    }
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kTagGroup) : nullptr;
    if (Item(group, kItemType))
    {
        LoadTaggedSelection();
        // Nothing has been changed yet, so accepting the page as it stands makes WriteTagBag
        // return at once.
        m_dwMask = 0;
        return;
    }
    SetButtonCheck(IDC_TAG_CUSTOM, BST_CHECKED);
    m_nType = (!m_pPara || (m_nAvail & 0x2)) ? 1 : 0;
    CheckRadioButton(IDC_TAG_FIXED, IDC_TAG_HEADTEXT, IDC_TAG_FIXED + m_nType);
    m_distance.SetValue(m_style.m_byLeading);
    m_align.SetCurSel(m_style.m_byFlags & 3);
    if (m_style.m_wCode == kFixedCode) m_strContent = (const WCHAR*)m_style.m_strPrefix;
    // A new tag has no stored items to fall back on, so it is marked changed from the start and
    // WriteTagBag does not skip it when no control was touched.
    m_dwMask = 0xFFFF;
}

void epTabParaTag::LoadTaggedSelection()
{
    esPropGroup* group = m_pBag->FindGroup(kTagGroup);
    BOOL agreeing = FALSE;
    esPropItem* type = Item(group, kItemType, &agreeing);
    m_nType = agreeing ? type->GetIntValue() : -1;
    if (m_nType >= 0 && m_nType <= 2)
        CheckRadioButton(IDC_TAG_FIXED, IDC_TAG_HEADTEXT, IDC_TAG_FIXED + m_nType);
    m_nIndentIndex = -1;
    esPropItem* value = Item(group, kItemIndent, &agreeing);
    const BOOL hasValue = value && agreeing;
    if (!hasValue) m_indent.SetEmpty();
    const int indent = hasValue ? value->GetIntValue() : 0;
    if (esPropItem* absolute = Item(group, kItemAbsolute, &agreeing); absolute && agreeing)
    {
        // The flag decides how the number is read. With 1, a value of 85 is kept as absolute and
        // selects entry 5; with 0, 150 selects preset entry 2 and 120 the custom entry 4.
        if (absolute->GetIntValue() == 1)
        {
            m_nIndentIndex = kAbsoluteIndex;
            m_nAbsolute = indent;
        }
        else
            SetRelativeIndex(indent);
    }
    if (esPropItem* text = Item(group, kItemText, &agreeing); text && agreeing && text->GetStringValue())
        m_strContent = text->GetStringValue();
    esPropItem* custom = Item(group, kItemCustom, &agreeing);
    SetButtonCheck(IDC_TAG_CUSTOM, custom && agreeing ? (custom->GetIntValue() ? BST_CHECKED : BST_UNCHECKED)
                                                      : BST_INDETERMINATE);
    if (esPropItem* distance = Item(group, kItemDistance, &agreeing); distance && agreeing)
        m_distance.SetValue(distance->GetIntValue());
    else
        m_distance.SetEmpty();
    esPropItem* align = Item(group, kItemAlign, &agreeing);
    m_align.SetCurSel(align && agreeing ? (align->GetIntValue() & 3) : -1);
    esPropItem* still = Item(group, kItemNoAnimation, &agreeing);
    SetButtonCheck(IDC_TAG_NO_ANIMATION, still && agreeing ? (still->GetIntValue() ? BST_CHECKED : BST_UNCHECKED)
                                                           : BST_INDETERMINATE);
}

void epTabParaTag::SetRelativeIndex(int value)
{
    m_nRelative = value;
    m_nIndentIndex = PresetIndex(value);
}

BOOL epTabParaTag::IsCustomChecked() const
{
    // The indeterminate state counts as unchecked, so a selection that differs keeps the indent
    // fields cleared.
    return ::SendDlgItemMessageW(m_hWnd, IDC_TAG_CUSTOM, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void epTabParaTag::ApplyIndentMode()
{
    if (!IsCustomChecked())
    {
        m_indent.SetEmpty();
        m_indentMode.SetCurSel(-1);
        return;
    }
    // A preset is copied into m_nRelative, so moving on to the custom entry starts from it: 1.5
    // chars and then Custom shows 150.
    if (m_nIndentIndex >= 0 && m_nIndentIndex < 4) m_nRelative = kPresets[m_nIndentIndex];
    if (m_nIndentIndex == kAbsoluteIndex)
    {
        m_indent.FormatEx(Unit(kIdsMillimetres), 0, 20000, 1, FALSE, 10);
        m_indent.SetValue(m_nAbsolute);
        m_style.m_byFlags |= kFlagAbsolute;
        // m_wStart carries either kind of indent, and kFlagAbsolute says which, so the two are set
        // together. m_nAbsolute and m_nRelative are kept apart so that switching back from one
        // kind to the other brings its number up again.
        m_style.m_wStart = (WORD)m_nAbsolute;
        return;
    }
    m_indent.FormatEx(Unit(kIdsLines), 0, 10000, 2, FALSE, 10);
    if (m_nIndentIndex == kCustomIndex)
        m_indent.SetValue(m_nRelative);
    else
        m_indent.SetEmpty();
    m_style.m_byFlags &= (BYTE)~kFlagAbsolute;
    m_style.m_wStart = (WORD)m_nRelative;
}

void epTabParaTag::UpdateEnableState()
{
    // Type 2, the head text, takes no custom indent, so the check box and its fields go off
    // together.
    const BOOL custom = m_nType != 2 && IsCustomChecked();
    EnableDlgItem(IDC_TAG_CUSTOM, m_nType != 2);
    EnableDlgItem(IDC_TAG_INDENT, custom && (m_nIndentIndex == kCustomIndex || m_nIndentIndex == kAbsoluteIndex));
    EnableDlgItem(IDC_TAG_INDENT_MODE, custom);
    EnableDlgItem(IDC_TAG_INDENT_LABEL, custom);
    // While a template is set the distance cannot be edited, and CheckData skips its range test
    // for a disabled field.
    EnableDlgItem(IDC_TAG_DISTANCE, !m_pTemplate);
    EnableDlgItem(IDC_TAG_FIXED, (m_nAvail & 0x1) != 0);
    EnableDlgItem(IDC_TAG_AUTO, (m_nAvail & 0x2) != 0);
    EnableDlgItem(IDC_TAG_HEADTEXT, (m_nAvail & 0x4) != 0);
    EnableDlgItem(IDC_TAG_PREDEFINE, m_pPara != nullptr);
    EnableDlgItem(IDC_TAG_CLEAR, m_pTemplate != nullptr);
    EnableDlgItem(IDC_TAG_COLLECT, m_pTemplate != nullptr);
}

void epTabParaTag::UpdatePreview()
{
    if (!m_preview.GetSafeHwnd() || !m_pSheet) return;
    m_preview.ShowBulletSample(m_pSheet, &m_style, m_pTemplate.get(), m_pFont.get(), nullptr, nullptr);
}

BOOL epTabParaTag::OnChangeNotify(UINT id, long value)
{
    if (m_bLoading) return 0;
    switch (id)
    {
    case kItemIndent:
        m_dwMask |= EP_TAG_INDENT;
        // The number belongs to the mode in force; for presets it is ignored, because m_wStart
        // then comes from kPresets.
        if (m_nIndentIndex == kAbsoluteIndex)
            m_nAbsolute = (int)value;
        else if (m_nIndentIndex == kCustomIndex)
            m_nRelative = (int)value;
        if (m_nIndentIndex == kAbsoluteIndex || m_nIndentIndex == kCustomIndex) m_style.m_wStart = (WORD)value;
        break;
    case kItemAbsolute:
        // Changing the mode changes the stored number as well, so both bits are set; otherwise the
        // flag would be written beside an old amount.
        m_dwMask |= EP_TAG_ABSOLUTE | EP_TAG_INDENT;
        m_nIndentIndex = (int)value;
        ApplyIndentMode();
        break;
    case kItemAlign:
        m_dwMask |= EP_TAG_ALIGN;
        m_style.SetAlign((BYTE)value);
        break;
    case kItemDistance:
        m_dwMask |= EP_TAG_DISTANCE;
        m_style.m_byLeading = (BYTE)value;
        break;
    default: return xDialog::OnChangeNotify(id, value);
    }
    UpdateEnableState();
    UpdatePreview();
    return 0;
}

void epTabParaTag::OnCustomIndent()
{
    // A click that lands on the third state is turned into unchecked: a differing state can be
    // loaded, not chosen.
    if (::SendDlgItemMessageW(m_hWnd, IDC_TAG_CUSTOM, BM_GETCHECK, 0, 0) == BST_INDETERMINATE)
        SetButtonCheck(IDC_TAG_CUSTOM, BST_UNCHECKED);
    m_dwMask |= EP_TAG_CUSTOM;
    if (IsCustomChecked())
    {
        m_style.m_byFlags |= kFlagCustom;
        if (m_nIndentIndex < 0) m_nIndentIndex = 0;
        m_indentMode.SetCurSel(m_nIndentIndex);
        ApplyIndentMode();
    }
    else
    {
        m_style.m_byFlags &= (BYTE)~kFlagCustom;
        m_indentMode.SetCurSel(-1);
        m_indent.SetEmpty();
    }
    UpdateEnableState();
}

void epTabParaTag::OnNoAnimation()
{
    if (::SendDlgItemMessageW(m_hWnd, IDC_TAG_NO_ANIMATION, BM_GETCHECK, 0, 0) == BST_INDETERMINATE)
        SetButtonCheck(IDC_TAG_NO_ANIMATION, BST_UNCHECKED);
    m_dwMask |= EP_TAG_NO_ANIMATION;
    const BOOL still = GetButtonCheck(IDC_TAG_NO_ANIMATION, TRUE) == BST_CHECKED;
    m_style.m_byFlags = (BYTE)(still ? m_style.m_byFlags | kFlagNoAnimation : m_style.m_byFlags & ~kFlagNoAnimation);
}

void epTabParaTag::OnContentChange()
{
    if (m_bLoading) return;
    UpdateData(TRUE);
    m_style.m_strPrefix = zwstr((LPCWSTR)m_strContent);
    m_dwMask |= EP_TAG_TEXT;
    UpdatePreview();
    UpdateEnableState();
}

void epTabParaTag::OnTypeRadio()
{
    // m_nType may be -1 for a differing selection; a click gives it 0 to 2. The style's code is
    // not changed here, since WriteTagBag derives it from m_nType.
    for (int i = 0; i < 3; i++)
        if (IsDlgButtonChecked(IDC_TAG_FIXED + i) == BST_CHECKED) m_nType = i;
    m_dwMask |= EP_TAG_TYPE;
    UpdateEnableState();
}

void epTabParaTag::OnFont()
{
    if (!m_pBag || !m_pFont) return;
    // The page's font seeds the font group only when the bag has none, so values already there are
    // not overwritten.
    if (!m_pBag->FindGroup(kFontGroup)) m_pFont->LoadFontProp(m_pBag, 0);
    epDlgParaFont dialog(TRUE, this);
    dialog.SetSampleText(m_strContent);
    dialog.SetPropManager(m_pBag);
    if (dialog.DoModal() != IDOK) return;
    if (dialog.ApplyToFont(m_pFont.get())) m_dwMask |= EP_TAG_FONT;
    UpdatePreview();
}

void epTabParaTag::OnSetTemplate()
{
    epDlgEdgeStyle dialog(0, this);
    // The dialog gets a clone, so cancelling leaves the page's template as it was.
    dialog.SetData(m_pTemplate ? m_pTemplate->Clone() : nullptr, m_pSheet, m_pScheme);
    esBulletObj sample;
    sample.m_wCode = m_style.m_wCode;
    sample.m_dwFlags = m_style.m_byFlags;
    sample.m_strPrefix = m_style.m_strPrefix;
    if (m_pFont) sample.m_font.CopyFrom(*m_pFont);
    dialog.SetBulletSample(&sample);
    if (dialog.DoModal() != IDOK) return;
    // Ownership passes from the dialog to the page; a null result leaves the page without a
    // template.
    m_pTemplate.reset(dialog.TakeEdgeStyle());
    m_dwMask |= EP_TAG_TEMPLATE;
    UpdatePreview();
    UpdateEnableState();
}

void epTabParaTag::OnClearTemplate()
{
    if (!m_pTemplate) return;
    m_pTemplate.reset();
    m_dwMask |= EP_TAG_TEMPLATE;
    UpdatePreview();
    UpdateEnableState();
}

void epTabParaTag::OnCollectTemplate()
{
    if (!m_pTemplate) return;
    zwstr name;
    epSaveEdgeTemplate(m_pSheet, m_pTemplate.get(), name, this);
}

void epTabParaTag::TakeOptions()
{
    UpdateData(TRUE);
    if (!m_pPara) return;
    m_bPredefine = GetButtonCheck(IDC_TAG_PREDEFINE, FALSE) == BST_CHECKED;
    m_bUpdateAll = GetButtonCheck(IDC_TAG_UPDATE_ALL, FALSE) == BST_CHECKED;
}

BOOL epTabParaTag::CheckData()
{
    if ((m_dwMask & EP_TAG_DISTANCE) && m_distance.IsWindowEnabled() && !m_distance.UpdateData(TRUE)) return FALSE;
    // Tested only when the custom bit is set. Presets need no number; the custom and absolute
    // entries do, and having no mode at all is refused too.
    if (IsCustomChecked() && (m_dwMask & EP_TAG_CUSTOM))
    {
        const BOOL needsValue = m_nIndentIndex == kCustomIndex || m_nIndentIndex == kAbsoluteIndex;
        if (m_nIndentIndex < 0 || (needsValue && (m_indent.IsEmpty() || m_indent.GetWindowTextLength() == 0)))
        {
            esMsgBox(kNeedIndent, MB_ICONINFORMATION);
            return FALSE;
        }
    }
    if (!UpdateData(TRUE)) return FALSE;
    TakeOptions();
    // Comes after the checks, because Commit puts the font and template into the style sheet and
    // gives up the page's own pointers; a failed check must not get this far.
    Commit();
    if (m_pBag) WriteTagBag();
    return TRUE;
}

void epTabParaTag::Commit()
{
    // Text or a template makes a tag; with neither, the style is reset to the no-head code below.
    if (!m_style.m_strPrefix.IsEmpty() || m_pTemplate)
    {
        if (IsCustomChecked())
        {
            const BOOL absolute = m_nIndentIndex == kAbsoluteIndex;
            m_style.m_byFlags = (BYTE)(absolute ? m_style.m_byFlags | kFlagAbsolute : m_style.m_byFlags & ~kFlagAbsolute);
            m_style.m_wStart = (WORD)(absolute ? m_nAbsolute : m_nRelative);
            m_style.m_byFlags |= kFlagCustom;
        }
        else
        {
            m_style.m_byFlags &= (BYTE)~kFlagCustom;
            m_style.m_wStart = 0;
        }
        const int align = m_align.GetSafeHwnd() ? m_align.GetCurSel() : -1;
        if (align >= 0) m_style.SetAlign((BYTE)align);
        if (m_pFont && m_pSheet)
        {
            // release gives the font up to the sheet, so m_pFont is null from here on. A negative
            // index falls back to font 0.
            const int index = m_pSheet->GetIndex(m_pFont.release());
            m_style.m_wFont = index < 0 ? 0 : (WORD)index;
        }
        if (m_pTemplate && m_pSheet)
        {
            const int index = m_pSheet->m_edgeSheet.GetIndex(m_pTemplate.release());
            m_style.m_wEdge = index < 0 ? kNone : (WORD)index;
        }
        else if (!m_pTemplate)
            m_style.m_wEdge = kNone;
    }
    else
    {
        m_style.m_wCode = kNoHead;
        m_style.m_wFont = 0;
        m_style.m_wStart = 0;
        m_style.m_byFlags = 0;
        m_style.m_byLeading = 20;
        m_style.m_strPrefix.Empty();
        m_style.m_wEdge = kNone;
    }
    m_style.m_strSuffix.Empty();
}

void epTabParaTag::WriteTagBag()
{
    if (m_dwMask == 0) return;
    esPropGroup* group = m_pBag->FindGroup(kTagGroup);
    // A font item in the group marks a selection whose tag is spread over separate items; those
    // are updated one by one so that untouched ones keep their differences. Otherwise the whole
    // style goes into the sheet and the bag gets its index.
    if (group && group->Find(kItemFont))
    {
        WriteChangedItems();
        return;
    }
    if (!m_pSheet) return;
    // The sheet is given a clone; m_style is a member and must stay the page's own.
    esBultStyle* copy = m_style.Clone();
    copy->m_wCode = m_nType == 1 ? kAutoCode : kFixedCode;
    const int index = m_pSheet->m_bulletSheet.GetIndex(copy);
    group = m_pBag->GetPropGroup(kTagGroup, nullptr);
    group->UpdateItem(kItemIndex, (DWORD)(index < 0 ? 0 : index), 1);
    if (index > 0 && m_pPara && m_nType >= 0) group->UpdateItem(kItemType, m_nType, 1);
}

void epTabParaTag::WriteChangedItems()
{
    esPropGroup* group = m_pBag->FindGroup(kTagGroup);
    // Writes only where the bit is set and the item exists. A bit left clear keeps the item's
    // state, so differing values survive.
    auto set = [&](DWORD bit, WORD id, int value) {
        if (!(m_dwMask & bit)) return;
        if (esPropItem* item = group->Find(id))
        {
            item->SetValue(value);
            item->SetModifyState(0);
        }
    };
    if (m_dwMask & EP_TAG_TEXT) group->UpdateItem(kItemText, m_style.m_strPrefix, 1);
    set(EP_TAG_TYPE, kItemType, m_nType);
    set(EP_TAG_CUSTOM, kItemCustom, (m_style.m_byFlags & kFlagCustom) ? 1 : 0);
    set(EP_TAG_INDENT, kItemIndent, (int)m_style.m_wStart);
    set(EP_TAG_ABSOLUTE, kItemAbsolute, (m_style.m_byFlags & kFlagAbsolute) ? 1 : 0);
    set(EP_TAG_NO_ANIMATION, kItemNoAnimation, (m_style.m_byFlags & kFlagNoAnimation) ? 1 : 0);
    set(EP_TAG_DISTANCE, kItemDistance, m_style.m_byLeading);
    set(EP_TAG_ALIGN, kItemAlign, m_style.m_byFlags & 3);
    if (m_dwMask & EP_TAG_TEMPLATE)
        if (esPropItem* item = group->Find(kItemTemplate))
        {
            item->SetValue((DWORD)m_style.m_wEdge);
            item->SetModifyState(0);
        }
    if (!(m_dwMask & EP_TAG_FONT)) return;
    BOOL differing = FALSE;
    if (esPropGroup* fonts = m_pBag->FindGroup(kFontGroup))
        fonts->EnumItem([&](esPropItem* item) {
            // The callback overwrites differing at each item, so the result depends on the
            // non-zero return ending the walk at the first item in disagreement.
            differing = item->GetModifyState() > 1;
            return differing ? 1 : 0;
        });
    if (esPropItem* item = group->Find(kItemFont))
    {
        item->SetValue((DWORD)(differing ? kNone : m_style.m_wFont));
        item->SetModifyState(0);
    }
}

esBultStyle* epTabParaTag::GetPredefinedCandidate()
{
    if (!m_bPredefine || !m_style.IsTag()) return nullptr;
    // A style with both text and an edge does not qualify; text alone or an edge alone does.
    if (!m_style.m_strPrefix.IsEmpty() && m_style.m_wEdge != kNone) return nullptr;
    // Points at the page's own member: the caller must not delete it, and it lives as long as the
    // page.
    return &m_style;
}

void epTabParaTag::LoadFromHeader(esStyleSheet* sheet, const ESHEADER& entry)
{
    if (!entry.style) return;
    // Works on a clone so that converting it leaves the header entry's style unchanged.
    std::unique_ptr<esBultStyle> copy(entry.style->Clone());
    // Font and edge indices are relative to a sheet, so a style from another sheet is converted
    // before they are used below.
    if (sheet && m_pSheet && sheet != m_pSheet) copy->Convert(sheet, m_pSheet);
    m_style.SetAs(copy.get());
    m_style.m_wCode = m_nType == 1 ? kAutoCode : kFixedCode;
    m_strContent = (const WCHAR*)m_style.m_strPrefix;
    m_bLoading = TRUE;
    // Set before ApplyIndentMode, which reads the box and clears the indent when it is unchecked.
    SetButtonCheck(IDC_TAG_CUSTOM, (m_style.m_byFlags & kFlagCustom) ? BST_CHECKED : BST_UNCHECKED);
    if (m_style.m_byFlags & kFlagAbsolute)
    {
        m_nIndentIndex = kAbsoluteIndex;
        m_nAbsolute = m_style.m_wStart;
    }
    else
        SetRelativeIndex(m_style.m_wStart);
    if (m_indentMode.GetSafeHwnd()) m_indentMode.SetCurSel(m_nIndentIndex);
    ApplyIndentMode();
    m_distance.SetValue(m_style.m_byLeading);
    m_align.SetCurSel(m_style.m_byFlags & 3);
    m_pTemplate.reset();
    if (m_pSheet && m_style.m_wEdge != kNone && m_style.m_wEdge < (WORD)m_pSheet->m_edgeSheet.GetCount())
        m_pTemplate.reset(m_pSheet->m_edgeSheet[m_style.m_wEdge]->Clone());
    if (m_pSheet)
        if (const esFont* font = m_pSheet->GetStyleObj(m_style.m_wFont)) m_pFont.reset(font->Clone());
    UpdateData(FALSE);
    m_bLoading = FALSE;
    // The style came in whole, so its parts count as changed and replace what differed in the
    // selection.
    m_dwMask = EP_TAG_ALL;
    UpdateEnableState();
    UpdatePreview();
}
