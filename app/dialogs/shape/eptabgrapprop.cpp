// The graphic page of the object property dialog.
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/shape/eptabgroupprop.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "ui/controls/xprofile.h"

namespace
{
constexpr DWORD kGrapLabel = SS_LEFT;
// In tab order: each label before the control its mnemonic reaches.
#include "app/dialogs/shape/eptabgrapprop.dlg.h"

// Run from the page's constructor, so the template is registered before a window is created from
// it.
void RegisterGrapTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABGRAPPROP, kGrapTemplate);
}

// Selects the item's value, nothing when the objects differ; disables the combo without it.
void GrapLoadCombo(xDialog* page, CComboBox& combo, esPropGroup* group, WORD id, int offset)
{
    esPropItem* item = group->Find(id);
    if (!item)
    {
        page->EnableDlgItem((UINT)combo.GetDlgCtrlID(), FALSE);
        return;
    }
    // State 1 means the objects agree. The offset turns the item's value into a list index: arrow
    // sizes count from 1 and use -1, so size 3 selects index 2. An index of -1 clears the
    // selection.
    combo.SetCurSel(item->GetModifyState() == 1 ? esPropItemValue(item) + offset : -1);
}

// The divisor turns the item's unit into the edit's: a width of 80 with divisor 4 becomes 20. The
// division drops the remainder, so 83 also shows as 20. Differing objects leave the edit empty,
// and a missing item disables it.
void GrapLoadEdit(xDialog* page, xNumEdit& edit, esPropGroup* group, WORD id, int divisor)
{
    esPropItem* item = group->Find(id);
    if (!item)
        page->EnableDlgItem((UINT)edit.GetDlgCtrlID(), FALSE);
    else if (item->GetModifyState() == 1)
        edit.SetValue(esPropItemValue(item) / divisor);
    else
        edit.SetEmpty();
}
} // namespace

// Only the two cap lists need entries here; the other controls report to OnChangeNotify under the
// ids set in OnInitDialog.
BEGIN_MESSAGE_MAP(epTabGrapProp, xDialog)
ON_CBN_SELCHANGE(IDC_GRAP_STARTCAP, OnSelchangeStartCap)
ON_CBN_SELCHANGE(IDC_GRAP_ENDCAP, OnSelchangeEndCap)
END_MESSAGE_MAP()

epTabGrapProp::epTabGrapProp(CWnd* parent) : xDialog(IDD_EPTABGRAPPROP, parent)
{
    RegisterGrapTemplate();
}

void epTabGrapProp::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRAP_BRUSH, m_brush);
    DDX_Control(dx, IDC_GRAP_FILLTRANS, m_fillTrans);
    DDX_Control(dx, IDC_GRAP_BRIGHT, m_bright);
    DDX_Control(dx, IDC_GRAP_PENCOLOR, m_penColor);
    DDX_Control(dx, IDC_GRAP_PENTRANS, m_penTrans);
    DDX_Control(dx, IDC_GRAP_PENSTYLE, m_penStyle);
    DDX_Control(dx, IDC_GRAP_WIDTH, m_width);
    DDX_Control(dx, IDC_GRAP_STARTARROW, m_startArrow);
    DDX_Control(dx, IDC_GRAP_ENDARROW, m_endArrow);
    DDX_Control(dx, IDC_GRAP_STARTSIZE, m_startSize);
    DDX_Control(dx, IDC_GRAP_ENDSIZE, m_endSize);
}

// Besides preparing the controls, this gives them the numbers of their property items as
// notification ids, which lets OnChangeNotify find the item from the id alone. The values set here
// are starting values until LoadGroup fills in the objects' own.
BOOL epTabGrapProp::OnInitDialog()
{
    m_bright.Format(0, 200, 2, 0, 0, -1);
    // Two decimals always show: a width reads as a measure (0.10 mm), not a fraction.
    const WCHAR* unit = esHelper::LoadAppString(2515);
    const zwstr suffix = unit ? zwstr(u" ") + zwstr(unit) : zwstr();
    m_width.FormatEx(suffix, 0, 1000, 2, 1, -1);
    xDialog::OnInitDialog();
    // Ties the transparency button to the button whose colour it belongs to; the pen's pair is
    // tied the same way below.
    m_fillTrans.SetColorButton(&m_brush);
    m_penColor.EnableNoneButton(1, nullptr);
    m_penTrans.SetColorButton(&m_penColor);
    m_bright.SetValue(100);
    m_width.SetValue(20);
    m_bright.SetID(0x0502);
    m_width.SetID(0x0506);
    m_brush.SetNotifyProtocol(0x0501);
    // The fill's transparency has no item of its own: it is part of the brush in item 0x0501, and
    // OnChangeNotify translates this id.
    m_fillTrans.SetID(0x0541);
    m_penColor.SetNotifyProtocol(0x0503);
    m_penTrans.SetID(0x0504);
    m_startArrow.InitItems(0x0508, FALSE);
    m_endArrow.InitItems(0x0509, TRUE);
    m_startSize.InitItems(0x050A);
    m_endSize.InitItems(0x050B);
    m_penStyle.InitItems(0x0507);
    LoadComboboxStrings(IDC_GRAP_STARTCAP, 2307, -1, 100);
    LoadComboboxStrings(IDC_GRAP_ENDCAP, 2307, -1, 100);
    return TRUE;
}

void epTabGrapProp::LoadGroup(esPropGroup* group)
{
    if (!group) return;
    esPropItem* alpha = group->Find(0x0504);
    esPropItem* colour = group->Find(0x0503);
    // Without a transparency item the pen's colour is disabled as well, together with both default
    // boxes, even if a colour item exists.
    if (!alpha)
    {
        for (UINT id : {IDC_GRAP_PENTRANS, IDC_GRAP_PENCOLOR, IDC_GRAP_PENDEFAULT, IDC_GRAP_ARROWDEFAULT})
            EnableDlgItem(id, FALSE);
    }
    else if (!colour)
        EnableDlgItem(IDC_GRAP_PENCOLOR, FALSE);
    else if (alpha->GetModifyState() == 1)
    {
        if (colour->GetModifyState() == 1)
            m_penColor.InitColor(
                esColorSet::MakeEpColorForAlpha(colour->GetDWordValue(), (UINT)esPropItemValue(alpha)));
    }
    else
    {
        // The objects agree on the colour but not on its transparency: the colour shows opaque.
        if (colour->GetModifyState() == 1) m_penColor.InitColor(esColorSet::MakeEpColorForAlpha(colour->GetDWordValue(), 255));
        m_penTrans.SetValue(-1, 0);
    }

    // The button receives the item's own brush description and the picker edits it in place, which
    // is why OnChangeNotify has no value to store for 0x0501. Unlike the other items, it is handed
    // over without asking whether the objects agree.
    if (esPropItem* brush = group->Find(0x0501))
        m_brush.SetBrushInfo(brush->GetBrushInfo(), 0);
    else
    {
        EnableDlgItem(IDC_GRAP_BRUSH, FALSE);
        EnableDlgItem(IDC_GRAP_FILLTRANS, FALSE);
    }

    GrapLoadEdit(this, m_bright, group, 0x0502, 1);
    GrapLoadEdit(this, m_width, group, 0x0506, 4);
    GrapLoadCombo(this, m_penStyle, group, 0x0507, 0);

    // The index becomes -1 both for a missing item and for differing objects; only the missing
    // item disables the list. The selections are set at the end from these indices.
    const auto cap = [&](WORD id, UINT control, int& index)
    {
        esPropItem* item = group->Find(id);
        if (!item) EnableDlgItem(control, FALSE);
        index = item && item->GetModifyState() == 1 ? esPropItemValue(item) : -1;
    };
    cap(0x0511, IDC_GRAP_STARTCAP, m_nStartCap);
    cap(0x0512, IDC_GRAP_ENDCAP, m_nEndCap);

    // A missing item also disables its label. Missing arrow items disable the arrow default box
    // too, while missing sizes leave it usable.
    const auto arrow = [&](CComboBox& combo, WORD id, UINT label, int offset, BOOL withDefault)
    {
        if (!group->Find(id))
        {
            EnableDlgItem(label, FALSE);
            if (withDefault) EnableDlgItem(IDC_GRAP_ARROWDEFAULT, FALSE);
        }
        GrapLoadCombo(this, combo, group, id, offset);
    };
    arrow(m_startArrow, 0x0508, IDC_GRAP_STARTARROW_LABEL, 0, TRUE);
    arrow(m_endArrow, 0x0509, IDC_GRAP_ENDARROW_LABEL, 0, TRUE);
    arrow(m_startSize, 0x050A, IDC_GRAP_STARTSIZE_LABEL, -1, FALSE);
    arrow(m_endSize, 0x050B, IDC_GRAP_ENDSIZE_LABEL, -1, FALSE);

    ::SendDlgItemMessageW(m_hWnd, IDC_GRAP_STARTCAP, CB_SETCURSEL, (WPARAM)m_nStartCap, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_GRAP_ENDCAP, CB_SETCURSEL, (WPARAM)m_nEndCap, 0);
    // Set last: during the first load OnChangeNotify still finds no group and returns, so filling
    // the controls cannot write anything back into the items.
    m_pGroup = group;
}

// Writes a control's new value straight into its item, undoing the conversion LoadGroup made for
// display. Before a group is loaded, or for an id without an item, nothing happens.
BOOL epTabGrapProp::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return 0;
    esPropItem* item = m_pGroup->Find((WORD)(id == 0x0541 ? 0x0501 : id));
    if (!item) return 0;
    item->SetModifyState(0);
    switch (id)
    {
    case 0x0502:
    case 0x0507:
    case 0x0511:
    case 0x0512: item->SetValue((int)value); break;
    case 0x0503:
    case 0x0504:
    case 0x0508:
    case 0x0509: item->SetValue((DWORD)value); break;
    // The reverse of the divisor in LoadGroup: 25 in the edit is stored as 100.
    case 0x0506: item->SetValue((int)value * 4); break;
    case 0x050A:
    // List index 0 is size 1, matching the offset of -1 used when loading.
    case 0x050B: item->SetValue((DWORD)value + 1); break;
    case 0x0541:
        if (esBrushInfo* brush = item->GetBrushInfo())
        {
            brush->m_byAlpha = (BYTE)value;
            // The transparency was written directly into the field, so the brush has to be told
            // about the change separately.
            brush->OnChange(0x01000000);
        }
        break;
    default: break; // 0x0501: the picker already changed the description the item holds
    }
    return 0;
}

// The list index itself is the cap's value, so the order of the texts in the list must match the
// cap values. The change then takes the same way as those of the other controls.
void epTabGrapProp::OnSelchangeStartCap()
{
    m_nStartCap = (int)::SendDlgItemMessageW(m_hWnd, IDC_GRAP_STARTCAP, CB_GETCURSEL, 0, 0);
    OnChangeNotify(0x0511, m_nStartCap);
}

void epTabGrapProp::OnSelchangeEndCap()
{
    m_nEndCap = (int)::SendDlgItemMessageW(m_hWnd, IDC_GRAP_ENDCAP, CB_GETCURSEL, 0, 0);
    OnChangeNotify(0x0512, m_nEndCap);
}

// Only items on which the objects agree replace a default; the rest keep their former value. Each
// box is handled on its own, and a box that is not checked leaves its defaults untouched.
WORD epTabGrapProp::SaveDefaults()
{
    if (!m_pGroup) return 0;
    WORD flags = 0;
    xProfile profile;
    if (GetButtonCheck(IDC_GRAP_PENDEFAULT, FALSE) == 1)
    {
        // A reference to the live settings, so the assignments below take effect at once,
        // alongside the profile.
        esPenInfo& pen = esSetting::m_def_pen;
        DWORD colour = pen.m_crColor;
        // Colour and transparency are stored as one value but may agree separately. Starting from
        // the present default lets an agreed colour keep the old transparency, and the other way
        // round.
        UINT alpha = (UINT)esColorSet::GetAlpha(colour);
        if (esPropItem* item = epAgreedItem(m_pGroup, 0x0503))
        {
            colour = item->GetDWordValue();
            flags |= EP_DEF_PEN_COLOR;
        }
        if (esPropItem* item = epAgreedItem(m_pGroup, 0x0504))
        {
            alpha = (UINT)esPropItemValue(item);
            flags |= EP_DEF_PEN_ALPHA;
        }
        pen.m_crColor = esColorSet::MakeEpColorForAlpha(colour, alpha);
        profile.WriteInt(u"DefPen", u"Color", (int)pen.m_crColor);
        if (esPropItem* item = epAgreedItem(m_pGroup, 0x0506))
        {
            // Stored in the item's unit, not the edit's: a width shown from the value 20 is kept
            // as 80.
            pen.m_nWidth = esPropItemValue(item);
            profile.WriteInt(u"DefPen", u"Width", pen.m_nWidth);
            flags |= EP_DEF_PEN_WIDTH;
        }
        // The style packs several values: the line style in bits 0 to 3, the start cap in bits 8
        // to 11 and the end cap in bits 12 to 15. Each step clears and refills only its own four
        // bits. Line style 1 with start cap 2 and end cap 1 gives 0x1201, if no other bits were
        // set.
        DWORD style = pen.m_dwStyle;
        if (esPropItem* item = epAgreedItem(m_pGroup, 0x0507))
        {
            profile.WriteInt(u"DefPen", u"Style", esPropItemValue(item));
            style = (style & ~0xFu) | ((DWORD)esPropItemValue(item) & 0xF);
            flags |= EP_DEF_PEN_STYLE;
        }
        if (esPropItem* item = epAgreedItem(m_pGroup, 0x0511))
        {
            profile.WriteInt(u"DefPen", u"StartCap", esPropItemValue(item));
            style = (style & ~0xF00u) | (((DWORD)esPropItemValue(item) & 0xF) << 8);
        }
        if (esPropItem* item = epAgreedItem(m_pGroup, 0x0512))
        {
            profile.WriteInt(u"DefPen", u"EndCap", esPropItemValue(item));
            style = (style & ~0xF000u) | (((DWORD)esPropItemValue(item) & 0xF) << 12);
        }
        pen.m_dwStyle = style;
    }
    if (GetButtonCheck(IDC_GRAP_ARROWDEFAULT, FALSE) == 1)
    {
        // The present default is split into bytes so that parts without agreement survive. From
        // the lowest byte up these are end arrow, end size, start arrow and start size. Start
        // arrow 2 and end arrow 1, both of size 3, join to 0x03020301.
        BYTE bytes[4] = {(BYTE)esSetting::m_dwDefArrow, (BYTE)(esSetting::m_dwDefArrow >> 8),
                         (BYTE)(esSetting::m_dwDefArrow >> 16), (BYTE)(esSetting::m_dwDefArrow >> 24)};
        const struct
        {
            WORD item;
            int byte;
            WORD flag;
        } parts[] = {{0x0508, 2, EP_DEF_START_ARROW}, {0x050A, 3, EP_DEF_START_SIZE}, {0x0509, 0, EP_DEF_END_ARROW}, {0x050B, 1, EP_DEF_END_SIZE}};
        // Collected apart from the pen's flags, so that the arrow default is written only when at
        // least one arrow part was agreed.
        WORD arrows = 0;
        for (const auto& p : parts)
            if (esPropItem* item = epAgreedItem(m_pGroup, p.item))
            {
                bytes[p.byte] = (BYTE)esPropItemValue(item);
                arrows |= p.flag;
            }
        if (arrows)
        {
            const DWORD joined = (DWORD)bytes[0] | ((DWORD)bytes[1] << 8) | ((DWORD)bytes[2] << 16) | ((DWORD)bytes[3] << 24);
            profile.WriteInt(u"DefPen", u"Arrow", (int)joined);
            esSetting::m_dwDefArrow = joined;
        }
        flags |= arrows;
    }
    return flags;
}
