// The indents and spacing page of the paragraph dialog.
#include "app/dialogs/text/eptabindent.h"
#include "app/dialogs/controls/epitemrect.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/dialogs/text/epminipreview.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Moves paragraph indents and spacing between the items of one property group and the controls of
// a dialog page. OnInitDialog attaches the controls and must have run before
// LoadParaGroupToIndentTab decodes the items into them. Loading keeps m_pGroup null until its end,
// and that pointer is the switch for writing: the list handlers and OnChangeNotify do nothing
// without it. Once it is set, a choice or typed number is encoded, stored through WriteInt or
// WriteDWord, and passed on to the preview's paragraph. Unit and value share one number in several
// items, told apart by sign or by flag bits.
constexpr WORD kIpGroup = 0x5100;
// The ids from here to kIpCharAlign must stay consecutive, because the load walks that range by
// number to fill the preview.
constexpr WORD kIpSpecial = 0x5101;
constexpr WORD kIpLeft = 0x5102;
constexpr WORD kIpRight = 0x5103;
constexpr WORD kIpLineSpacing = 0x5104;
constexpr WORD kIpMinLeading = 0x5105;
constexpr WORD kIpBefore = 0x5106;
constexpr WORD kIpAfter = 0x5107;
constexpr WORD kIpAlign = 0x5108;
constexpr WORD kIpCharAlign = 0x5109;
constexpr WORD kIpGroupSpacing = 0x5140;
// The paragraph dialog's family of the bag (the toolbar's is 1).
constexpr DWORD kIpDialogFamily = 2;

// Special indent bits: the amount, relative, kind 2 and kind 3.
constexpr DWORD kIpAmountMask = 0x7FFF;
constexpr DWORD kIpRelativeBit = 0x10000000;
constexpr DWORD kIpHangingBit = 0x80000000;
// Kind 3 includes kIpHangingBit, so a decoder has to test that bit first and then 0x40000000 to
// tell kind 3 from kind 2.
constexpr DWORD kIpKind3Bits = 0xC0000000;

// Fixed spacings are held in layout units, four to the hundredth of a millimetre shown.
constexpr int kIpFixedScale = 4;
// Layout units to a tenth of a millimetre.
constexpr int kIpLayoutPerTenth = 40;

// Unit kinds of the value edits.
constexpr int kIpUnitLength = 0;
constexpr int kIpUnitFontHeight = 3;

// A spacing list holds its presets first, then the multiple entry, then the fixed one. Four line
// presets take 0 to 3, multiple is 4 and fixed is 5, so a preset added to an array must move its
// fixed index too.
constexpr int kIpLineFixedIndex = 5;
constexpr int kIpLeadFixedIndex = 4;
constexpr int kIpLinePresets[] = {0, 100, 150, 200};
constexpr int kIpLeadPresets[] = {0, 20, 50};

constexpr WORD kIpIdsSpecialKinds = 2249;
constexpr WORD kIpIdsLineSpacing = 2154;
constexpr WORD kIpIdsMinLeading = 2337;
constexpr WORD kIpIdsAlign = 2323;
constexpr WORD kIpIdsCharAlign = 2347;

// The preview: its background colour-set value and its frame, 50000 layout units (125 mm) wide.
constexpr DWORD kIpPreviewBack = 0xFF02;
constexpr int kIpPreviewWidth = 50000;
constexpr int kIpPreviewHeight = 2000;
constexpr const WCHAR* kIpPreviewFile = u"preview\\unita.dt";

// Tab order is template order; the unit toggles are made beside their edits. The group boxes
// come last, below the controls they frame, so that clicks reach the controls.
#include "app/dialogs/text/eptabindent.dlg.h"

void RegisterIndentTemplate()
{
    epRegisterDialogTemplate(IDD_PARA_INDENT, kIpIndentTemplate);
}

} // namespace

BEGIN_MESSAGE_MAP(epTabIndent, epMiniPreviewPage)
ON_CBN_SELCHANGE(IDC_INDENT_ALIGN, OnSelchangeAlign)
ON_CBN_SELCHANGE(IDC_INDENT_CHARALIGN, OnSelchangeCharAlign)
ON_CBN_SELCHANGE(IDC_INDENT_SPECIAL, OnSelchangeSpecial)
ON_CBN_SELCHANGE(IDC_INDENT_LINESPACING, OnSelchangeLineSpacing)
ON_CBN_SELCHANGE(IDC_INDENT_MINLEADING, OnSelchangeMinLeading)
END_MESSAGE_MAP()

epTabIndent::epTabIndent(int mode, CWnd* parent)
    : epMiniPreviewPage(IDD_PARA_INDENT, parent, kIpPreviewBack), m_nMode(mode)
{
    RegisterIndentTemplate();
}

epTabIndent::~epTabIndent() = default;

void epTabIndent::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_INDENT_LEFT, m_left);
    DDX_Control(dx, IDC_INDENT_RIGHT, m_right);
    DDX_Control(dx, IDC_INDENT_BY, m_by);
    DDX_Control(dx, IDC_INDENT_BEFORE, m_before);
    DDX_Control(dx, IDC_INDENT_AFTER, m_after);
    DDX_Control(dx, IDC_INDENT_GROUP, m_group);
    DDX_Control(dx, IDC_INDENT_LINEVALUE, m_lineValue);
    DDX_Control(dx, IDC_INDENT_LEADVALUE, m_leadValue);
    DDX_Control(dx, IDC_INDENT_SPECIAL, m_special);
    DDX_Control(dx, IDC_INDENT_LINESPACING, m_lineSpacing);
    DDX_Control(dx, IDC_INDENT_MINLEADING, m_minLeading);
    DDX_Control(dx, IDC_INDENT_ALIGN, m_align);
    DDX_Control(dx, IDC_INDENT_CHARALIGN, m_charAlign);
}

int epTabIndent::GroupSpacingFromDisplay(int value, BOOL relative)
{
    // Here absolute lengths are the negative ones, the reverse of the indents and of the spacing
    // before and after. An absolute 5 becomes -(5 * 40) = -200, a relative 50 stays 50.
    return relative ? value : -(value * kIpLayoutPerTenth);
}

int epTabIndent::GroupSpacingToDisplay(int field, BOOL& relative)
{
    // Zero carries no sign and reads as absolute. -200 shows as 5; -230 also shows as 5, since the
    // division drops the remainder.
    relative = field > 0;
    return field > 0 ? field : -field / kIpLayoutPerTenth;
}

BOOL epTabIndent::OnInitDialog()
{
    xDialog::OnInitDialog();
    // One row per edit that has a unit toggle. The special indent alone passes non-zero amounts to
    // Bind: 80 absolute (8 mm) and 200 relative (two font heights). The last column is TRUE for
    // before and after, whose zero also loads as absolute.
    struct Bound
    {
        xNumEdit* edit;
        epSwitchButton* button;
        UINT buttonId;
        WORD item;
        int absoluteValue, relativeValue;
        BOOL absolute;
    } const bound[] = {
        {&m_left, &m_swLeft, IDC_INDENT_SW_LEFT, kIpLeft, 0, 0, FALSE},
        {&m_right, &m_swRight, IDC_INDENT_SW_RIGHT, kIpRight, 0, 0, FALSE},
        {&m_by, &m_swBy, IDC_INDENT_SW_BY, kIpSpecial, 80, 200, FALSE},
        {&m_before, &m_swBefore, IDC_INDENT_SW_BEFORE, kIpBefore, 0, 0, TRUE},
        {&m_after, &m_swAfter, IDC_INDENT_SW_AFTER, kIpAfter, 0, 0, TRUE},
        {&m_group, &m_swGroup, IDC_INDENT_SW_GROUP, kIpGroupSpacing, 0, 0, FALSE},
    };
    for (const Bound& b : bound)
    {
        // Window rectangles are in screen coordinates and the toggle is placed in the page's own.
        // It is a square as high as the edit, two pixels to its right: an edit ending at x 100 and
        // running from y 20 to 34 gets a button from x 102 to 116.
        CRect edit;
        b.edit->GetWindowRect(&edit);
        ScreenToClient(&edit);
        const int side = edit.Height();
        b.button->Create(this, CRect(edit.right + 2, edit.top, edit.right + 2 + side, edit.bottom), b.buttonId);
        b.button->Bind(b.edit, b.absoluteValue, b.relativeValue, b.absolute);
        b.edit->SetID(b.item);
    }
    m_lineValue.SetID(kIpLineSpacing);
    m_leadValue.SetID(kIpMinLeading);

    LoadComboboxStrings(IDC_INDENT_SPECIAL, kIpIdsSpecialKinds, -1, 1000);
    LoadComboboxStrings(IDC_INDENT_MINLEADING, kIpIdsMinLeading, -1, 1000);
    LoadComboboxStrings(IDC_INDENT_LINESPACING, kIpIdsLineSpacing, -1, 1000);
    // A question head offers only the first two alignments.
    LoadComboboxStrings(IDC_INDENT_ALIGN, kIpIdsAlign, -1, m_nMode == 15 ? 2 : 1000);
    if (m_nMode > 0)
        EnableControl(IDC_INDENT_CHARALIGN, FALSE);
    else
        LoadComboboxStrings(IDC_INDENT_CHARALIGN, kIpIdsCharAlign, -1, 1000);
    EnableControl(IDC_INDENT_BY, FALSE);
    m_swBy.EnableWindow(FALSE);
    EnableControl(IDC_INDENT_LINEVALUE, FALSE);
    EnableControl(IDC_INDENT_LEADVALUE, FALSE);

    OpenPreview(IDC_INDENT_PREVIEW, kIpPreviewWidth, kIpPreviewHeight, kIpPreviewFile);
    return TRUE;
}

// Finds the second line of the main table's first cell and gives up quietly if the preview, the
// cell or the line is missing, or that line is no paragraph.
void epTabIndent::PushItemToPreview(esPropItem* item)
{
    if (!m_pPreview || !item) return;
    esCell* cell = m_pPreview->GetMainTable()->GetFirstCell();
    esTextLine* first = cell ? cell->GetFirst() : nullptr;
    esTextLine* edited = first ? first->m_pNext : nullptr;
    if (!edited || !edited->isKindOf(esPara::ID())) return;
    // A bag of the one item, marked changed, applied to the paragraph on the preview's sheet.
    esPropManager single(m_pPreview->GetStyleSheet());
    esPropGroup* group = single.GetPropGroup(kIpGroup, nullptr);
    if (item->GetID() == kIpSpecial)
        group->UpdateItem(kIpSpecial, item->GetDWordValue(), 1);
    else
        group->UpdateItem(item->GetID(), item->GetIntValue(), 1);
    // The active undo is set aside while the preview changes and put back afterwards, so that the
    // user's undo list does not collect preview edits.
    esUndo* undo = esObject::SetActiveUndo(nullptr);
    static_cast<esPara*>(edited)->SaveProp(&single, kIpDialogFamily);
    esObject::SetActiveUndo(undo);
}

RECT epTabIndent::GetPreviewRect()
{
    return epItemRectIn(this, IDC_INDENT_PREVIEW, RECT{0, 0, 0, 0});
}

void epTabIndent::ShowWritten(esPropItem* item)
{
    PushItemToPreview(item);
    Redraw();
}

BOOL epTabIndent::CheckDDX()
{
    if (!xDialog::CheckDDX()) return FALSE;
    for (xNumEdit* edit : {&m_left, &m_right, &m_by, &m_group, &m_before, &m_after, &m_lineValue, &m_leadValue})
        if (!edit->IsValidState(TRUE)) return FALSE;
    return TRUE;
}

void epTabIndent::EnableControl(UINT id, BOOL enable)
{
    if (HWND control = ::GetDlgItem(m_hWnd, (int)id)) ::EnableWindow(control, enable);
}

void epTabIndent::LoadParaGroupToIndentTab(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kIpGroup) : nullptr;
    if (!group) return;
    // The edits tell the page of every value set here; with no group yet nothing is written.
    m_pGroup = nullptr;

    if (esPropItem* item = epSingleItem(group, kIpAlign))
    {
        m_nAlign = item->GetIntValue();
        // The two-entry list has no index above 1, so higher alignments are shown as 1. The item
        // keeps its own value until the user picks one.
        if (m_nMode == 15 && m_nAlign > 1) m_nAlign = 1;
        m_align.SetCurSel(m_nAlign);
    }
    if (esPropItem* item = epSingleItem(group, kIpCharAlign)) m_charAlign.SetCurSel(item->GetIntValue());

    if (esPropItem* item = epSingleItem(group, kIpSpecial))
    {
        const DWORD v = item->GetDWordValue();
        // The low 15 bits are the amount and decide first: with none, the kind is 0 whatever the
        // flags say. 0x900000C8 gives amount 200, kind 2, relative.
        const int amount = (int)(v & kIpAmountMask);
        if (!amount)
            m_nSpecial = 0;
        else
        {
            m_nSpecial = !(v & kIpHangingBit) ? 1 : (v & 0x40000000) ? 3 : 2;
            if (v & kIpRelativeBit)
                m_swBy.SetRelativeValue(amount);
            else
                m_swBy.SetAbsoluteValue(amount);
        }
    }
    else
    {
        m_by.SetEmpty();
        m_nSpecial = -1;
    }
    UpdateSpecialEnable();

    const Spacing spacings[] = {SpacingOf(kIpMinLeading), SpacingOf(kIpLineSpacing)};
    for (const Spacing& s : spacings)
    {
        esPropItem* item = epSingleItem(group, s.id);
        if (!item)
        {
            s.edit->SetEmpty();
            s.edit->EnableWindow(FALSE);
            continue;
        }
        const int v = item->GetIntValue();
        // A negative item is a fixed spacing: -3200 shows as 800 under the fixed entry. Zero and
        // above is a preset or a multiple in hundredths.
        if (v < 0)
        {
            *s.index = s.fixedIndex;
            *s.fixed = -v / kIpFixedScale;
            s.edit->Format(0, 8000, kIpUnitLength, 2, 0, -1);
            s.edit->SetValue(*s.fixed);
        }
        else
        {
            s.edit->Format(0, 1000, kIpUnitFontHeight, 2, 0, -1);
            const int multipleIndex = s.fixedIndex - 1;
            *s.index = multipleIndex;
            // A value that equals a preset selects it, 150 for line spacing giving index 2.
            // Anything else, such as 175, stays on the multiple entry and is remembered there.
            for (int i = 0; i < multipleIndex; ++i)
                if (s.presets[i] == v) *s.index = i;
            if (*s.index == multipleIndex)
            {
                *s.multiple = v;
                s.edit->SetValue(v);
            }
            else
                s.edit->SetEmpty();
        }
        s.list->SetCurSel(*s.index);
        s.edit->EnableWindow(*s.index >= s.fixedIndex - 1);
    }

    for (const auto& [id, button] : {std::pair{kIpLeft, &m_swLeft}, std::pair{kIpRight, &m_swRight}})
    {
        if (esPropItem* item = epSingleItem(group, id))
        {
            // Positive is absolute. Zero has no sign and falls to relative here, but to absolute
            // for the spacing before and after, matching the flags given to Bind in OnInitDialog.
            const int v = item->GetIntValue();
            if (v > 0)
                button->SetAbsoluteValue(v);
            else
                button->SetRelativeValue(-v);
        }
        else
            (id == kIpLeft ? m_left : m_right).SetEmpty();
    }
    for (const auto& [id, button] : {std::pair{kIpBefore, &m_swBefore}, std::pair{kIpAfter, &m_swAfter}})
    {
        if (esPropItem* item = epSingleItem(group, id))
        {
            const int v = item->GetIntValue();
            if (v < 0)
                button->SetRelativeValue(-v);
            else
                button->SetAbsoluteValue(v);
        }
        else
            (id == kIpBefore ? m_before : m_after).SetEmpty();
    }
    if (esPropItem* item = epSingleItem(group, kIpGroupSpacing))
    {
        BOOL relative = FALSE;
        const int shown = GroupSpacingToDisplay(item->GetIntValue(), relative);
        if (relative)
            m_swGroup.SetRelativeValue(shown);
        else
            m_swGroup.SetAbsoluteValue(shown);
    }
    else
        m_group.SetEmpty();

    // The preview's paragraph shows what every selected paragraph has in common.
    for (WORD id = kIpSpecial; id <= kIpCharAlign; ++id)
        PushItemToPreview(epSingleItem(group, id));
    PushItemToPreview(epSingleItem(group, kIpGroupSpacing));
    // Set last: from here on the edits' reports are written to the bag. The pointer is borrowed,
    // so the bag must outlive the page's use of it.
    m_pGroup = group;
    if (m_hWnd) Invalidate(FALSE);
}

void epTabIndent::UpdateSpecialEnable()
{
    // Bit 1 of the alignment index rules out a special indent: 2 and 3 disable it, 0, 1 and 4 do
    // not. The unknown value -1 has that bit set too, hence the separate test.
    const BOOL applies = m_nAlign == -1 || !(m_nAlign & 2);
    m_special.SetCurSel(m_nSpecial);
    EnableControl(IDC_INDENT_SPECIAL, applies);
    const BOOL amount = applies && m_nSpecial > 0;
    EnableControl(IDC_INDENT_BY, amount);
    if (m_swBy.m_hWnd) m_swBy.EnableWindow(amount);
}

DWORD epTabIndent::SpecialValue(int kind) const
{
    // The amount has 15 bits; a larger typed amount is held at the largest.
    const DWORD amount = (DWORD)std::clamp(m_swBy.GetValue(), 0, (int)kIpAmountMask);
    // No amount means no special indent, so the kind is not stored either and loads back as 0.
    if (kind <= 0 || !amount) return 0;
    DWORD v = amount;
    // Kind 2 with a relative 200 gives 0x80000000 + 0x10000000 + 0xC8 = 0x900000C8; kind 3 with an
    // absolute 80 gives 0xC0000050. Kind 1 is told by the absence of both high bits.
    if (kind == 2) v |= kIpHangingBit;
    if (kind == 3) v |= kIpKind3Bits;
    if (m_swBy.IsRelative()) v |= kIpRelativeBit;
    return v;
}

void epTabIndent::WriteInt(WORD id, int value)
{
    if (m_pGroup) ShowWritten(m_pGroup->UpdateItem(id, value, 1));
}

void epTabIndent::WriteDWord(WORD id, DWORD value)
{
    if (m_pGroup) ShowWritten(m_pGroup->UpdateItem(id, value, 1));
}

void epTabIndent::OnSelchangeAlign()
{
    if (!m_pGroup) return;
    const int i = m_align.GetCurSel();
    if (i >= 0)
    {
        m_nAlign = i;
        WriteInt(kIpAlign, i);
    }
    UpdateSpecialEnable();
}

void epTabIndent::OnSelchangeCharAlign()
{
    if (!m_pGroup) return;
    const int i = m_charAlign.GetCurSel();
    if (i >= 0) WriteInt(kIpCharAlign, i);
}

void epTabIndent::OnSelchangeSpecial()
{
    if (!m_pGroup) return;
    const int i = m_special.GetCurSel();
    if (i < 0) return;
    m_nSpecial = i;
    // The edit and its toggle are settled before SpecialValue reads amount and unit from the
    // toggle.
    if (i > 0)
        m_swBy.ApplyMode();
    else
        m_by.SetEmpty();
    WriteDWord(kIpSpecial, SpecialValue(i));
    EnableControl(IDC_INDENT_BY, i >= 1);
    m_swBy.EnableWindow(i >= 1);
    if (i > 0) m_by.SetFocus();
}

// Sets up the value edit for the chosen entry, writes the item, then moves the focus. With line
// spacing's defaults, index 5 writes -(800 * 4) = -3200, index 4 writes 150 and index 1 writes the
// preset 100.
void epTabIndent::ChooseSpacing(int index, int fixedIndex, xNumEdit& edit, int& fixed, int& multiple, WORD item,
                                const int* presets)
{
    edit.EnableWindow(index >= fixedIndex - 1);
    int value = 0;
    if (index == fixedIndex)
    {
        edit.Format(0, 8000, kIpUnitLength, 2, 0, -1);
        edit.SetValue(fixed);
        value = -(fixed * kIpFixedScale);
    }
    else if (index == fixedIndex - 1)
    {
        edit.Format(0, 1000, kIpUnitFontHeight, 2, 0, -1);
        edit.SetValue(multiple);
        value = multiple;
    }
    else
    {
        edit.Format(0, 0, -1, 0, 0, -1);
        edit.SetEmpty();
        value = presets[index];
    }
    WriteInt(item, value);
    if (index >= fixedIndex - 1)
    {
        edit.SetFocus();
        edit.SetSel(0, -1);
    }
}

epTabIndent::Spacing epTabIndent::SpacingOf(WORD id)
{
    // Any id other than line spacing yields the minimum leading set; the callers pass just these
    // two. The pointers lead to the page's own members, so choices made through the result
    // persist.
    if (id == kIpLineSpacing)
        return {kIpLineSpacing, &m_lineSpacing,  &m_lineValue,  kIpLineFixedIndex,
                kIpLinePresets, &m_nLineSpacing, &m_nLineFixed, &m_nLineMultiple};
    return {kIpMinLeading,  &m_minLeading,  &m_leadValue,  kIpLeadFixedIndex,
            kIpLeadPresets, &m_nMinLeading, &m_nLeadFixed, &m_nLeadMultiple};
}

void epTabIndent::OnSpacingList(const Spacing& s)
{
    if (!m_pGroup) return;
    const int i = s.list->GetCurSel();
    // Picking the entry already in force is ignored, which keeps an unchanged item unwritten. The
    // range tests guard the preset lookup in ChooseSpacing.
    if (i < 0 || i == *s.index || i > s.fixedIndex) return;
    *s.index = i;
    // The index is stored before this call, since a number the edit reports while being filled
    // reaches WriteSpacing, which tells fixed from multiple by that index.
    ChooseSpacing(i, s.fixedIndex, *s.edit, *s.fixed, *s.multiple, s.id, s.presets);
}

void epTabIndent::OnSelchangeLineSpacing()
{
    OnSpacingList(SpacingOf(kIpLineSpacing));
}

void epTabIndent::OnSelchangeMinLeading()
{
    OnSpacingList(SpacingOf(kIpMinLeading));
}

void epTabIndent::WriteSpacing(const Spacing& s, int value)
{
    // A typed 900 is remembered as 900 either way; it is written as -3600 under the fixed entry
    // and as 900 under the multiple one.
    if (*s.index == s.fixedIndex)
    {
        *s.fixed = value;
        WriteInt(s.id, -(value * kIpFixedScale));
    }
    else
    {
        *s.multiple = value;
        WriteInt(s.id, value);
    }
}

BOOL epTabIndent::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return 0;
    const int v = (int)value;
    switch (id)
    {
    case kIpSpecial:
        if (m_nSpecial > 0) m_swBy.SetValue(v);
        WriteDWord(kIpSpecial, SpecialValue(m_nSpecial));
        break;
    case kIpLeft:
    case kIpRight:
    case kIpBefore:
    case kIpAfter:
    case kIpGroupSpacing:
    {
        epSwitchButton& button = id == kIpLeft     ? m_swLeft
                                 : id == kIpRight  ? m_swRight
                                 : id == kIpBefore ? m_swBefore
                                 : id == kIpAfter  ? m_swAfter
                                                   : m_swGroup;
        button.SetValue(v);
        // Group spacing has its own sign rule and scale; the other four store relative amounts as
        // negatives, so a relative 50 becomes -50 for the left indent and 50 for group spacing.
        if (id == kIpGroupSpacing)
            WriteInt(kIpGroupSpacing, GroupSpacingFromDisplay(v, button.IsRelative()));
        else
            WriteInt((WORD)id, button.IsRelative() ? -v : v);
        break;
    }
    case kIpLineSpacing:
    case kIpMinLeading:
        WriteSpacing(SpacingOf((WORD)id), v);
        break;
    default:
        break;
    }
    return 0;
}
