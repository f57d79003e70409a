// The dimension style dialog's pages: lines and arrows, text, fit.
#include "app/dialogs/function/epdlgbzstyle.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esdrawfuctions.h"
#include "document/core/esprop.h"

namespace
{
constexpr DWORD kBzLabel = SS_LEFT;
constexpr DWORD kBzRadio = BS_AUTORADIOBUTTON;

// The preview frame every page has at the same place, top right.
#define BZ_PREVIEW_FRAME {u"Static", IDC_BZ_PREVIEW, u"", 194, 8, 112, 58, SS_LEFT, 0}

// Items of group 0x0700.
enum : WORD
{
    kFont1 = 0x702, kFont2 = 0x703, kWidth1 = 0x704, kWidth2 = 0x705, kStyle1 = 0x706, kStyle2 = 0x707,
    kSize = 0x708, kTextColour = 0x709, kTextBack = 0x70E, kVertical = 0x711, kHorizontal = 0x712,
    kAlign = 0x713, kBorder = 0x714, kFit = 0x718, kSuppress = 0x719, kOver = 0x71A, kLeader = 0x71B,
    kArrow1 = 0x721, kArrow2 = 0x722, kArrowLeader = 0x723, kArrowSize = 0x724, kLineColour = 0x725,
    kLineWidth = 0x726, kBaseSpacing = 0x727, kExtColour = 0x728, kExtWidth = 0x729, kExtBeyond = 0x72A,
    // The four hide items must stay consecutive and in the same order as controls 5403 to 5406,
    // because OnHideClicked converts one to the other by offset.
    kExtOffset = 0x72B, kLineStyle = 0x72C, kHideDim1 = 0x731, kHideDim2 = 0x732, kHideExt1 = 0x733,
    kHideExt2 = 0x734,
};

#include "app/dialogs/function/epdlgbzstyle_pages.dlg.h"

// Registers all three templates at once. Every page constructor calls it, so the order in which
// pages are built does not matter.
void RegisterBzPageTemplates()
{
    epRegisterDialogTemplates(
        {{IDD_BZ_POINTER, kPointerTemplate}, {IDD_BZ_TEXT, kTextTemplate}, {IDD_BZ_AUTO, kAutoTemplate}});
}

// The colour button shows the item's colour only while the objects agree; disabled without it.
void LoadColour(xDialog* page, xColorButton& button, esPropGroup* group, WORD id)
{
    // The group is used without a test: LoadFromGroup has returned already when it is null.
    esPropItem* item = group->Find(id);
    if (!item)
        page->EnableDlgItem((UINT)button.GetDlgCtrlID(), FALSE);
    else if (item->GetModifyState() == 1)
        button.InitColor(item->GetDWordValue());
}
} // namespace

// ---------------------------------------------------------------- lines and arrows

BEGIN_MESSAGE_MAP(epTabBzPointer, epTabBzPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BZ_HIDE_DIM1, IDC_BZ_HIDE_EXT2, OnHideClicked)
END_MESSAGE_MAP()

epTabBzPointer::epTabBzPointer(CWnd* parent) : epTabBzPage(IDD_BZ_POINTER, parent)
{
    RegisterBzPageTemplates();
}

void epTabBzPointer::DoDataExchange(CDataExchange* dx)
{
    epTabBzPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_BZ_LINE_COLOR, m_lineColor);
    DDX_Control(dx, IDC_BZ_EXT_COLOR, m_extColor);
    DDX_Control(dx, IDC_BZ_LINE_WIDTH, m_lineWidth);
    DDX_Control(dx, IDC_BZ_EXT_WIDTH, m_extWidth);
    DDX_Control(dx, IDC_BZ_LINE_STYLE, m_lineStyle);
    DDX_Control(dx, IDC_BZ_BASE_SPACING, m_baseSpacing);
    DDX_Control(dx, IDC_BZ_EXT_BEYOND, m_extBeyond);
    DDX_Control(dx, IDC_BZ_EXT_OFFSET, m_extOffset);
    DDX_Control(dx, IDC_BZ_ARROW1, m_arrow1);
    DDX_Control(dx, IDC_BZ_ARROW2, m_arrow2);
    DDX_Control(dx, IDC_BZ_ARROW_LEADER, m_arrowLeader);
    DDX_Control(dx, IDC_BZ_ARROW_SIZE, m_arrowSize);
}

// The number formats are set before the base call, which attaches the members to their controls.
// Ids and list entries follow it, and all of this precedes LoadFromGroup, which selects among
// those entries.
BOOL epTabBzPointer::OnInitDialog()
{
    // Hundredths of a millimetre shown with two decimals.
    m_baseSpacing.Format(0, 10000, 0, 2, TRUE, -1);
    // The limit of 1000 hundredths is 10.00 mm, against 100.00 mm for the base spacing above.
    m_extBeyond.Format(0, 1000, 0, 2, TRUE, -1);
    m_extOffset.Format(0, 1000, 0, 2, TRUE, -1);
    epTabBzPage::OnInitDialog();
    // Each control is given the id of its property item rather than its control id. OnChangeNotify
    // receives that id and can pass it straight to Report.
    m_baseSpacing.SetID(kBaseSpacing);
    m_extBeyond.SetID(kExtBeyond);
    m_extOffset.SetID(kExtOffset);
    m_lineColor.SetNotifyProtocol(kLineColour);
    m_extColor.SetNotifyProtocol(kExtColour);
    m_lineWidth.InitItems(kLineWidth, 0);
    m_extWidth.InitItems(kExtWidth, 0);
    m_lineStyle.InitItems(kLineStyle);
    m_arrow1.InitItems(kArrow1, FALSE);
    m_arrow2.InitItems(kArrow2, TRUE);
    m_arrowLeader.InitItems(kArrowLeader, FALSE);
    m_arrowSize.InitItems(kArrowSize);
    return TRUE;
}

void epTabBzPointer::LoadFromGroup(esPropGroup* group)
{
    if (!group) return;
    // Must come before the loads below: LoadList, LoadEdit and LoadCheck look items up through
    // m_pGroup. From here on the change handlers also stop ignoring the controls.
    m_pGroup = group;
    LoadColour(this, m_lineColor, group, kLineColour);
    LoadColour(this, m_extColor, group, kExtColour);
    for (auto [combo, id] : {std::pair{&m_lineWidth, kLineWidth}, std::pair{&m_extWidth, kExtWidth}})
    {
        esPropItem* item = group->Find(id);
        // No item disables the list; a mixed width leaves its selection alone.
        if (!item)
            combo->EnableWindow(FALSE);
        else if (item->GetModifyState() == 1)
            combo->SetPenWidth(item->GetIntValue());
    }
    LoadList(m_lineStyle, kLineStyle);
    LoadEdit(m_baseSpacing, kBaseSpacing);
    LoadEdit(m_extBeyond, kExtBeyond);
    LoadEdit(m_extOffset, kExtOffset);
    // Arrowheads and their size select their entry whatever the objects say.
    for (auto [combo, id] : {std::pair<CComboBox*, WORD>{&m_arrow1, kArrow1}, {&m_arrow2, kArrow2},
                             {&m_arrowLeader, kArrowLeader}, {&m_arrowSize, kArrowSize}})
    {
        esPropItem* item = group->Find(id);
        if (item)
            combo->SetCurSel(item->GetIntValue());
        else
            combo->EnableWindow(FALSE);
    }
    LoadCheck(IDC_BZ_HIDE_DIM1, kHideDim1);
    LoadCheck(IDC_BZ_HIDE_DIM2, kHideDim2);
    LoadCheck(IDC_BZ_HIDE_EXT1, kHideExt1);
    LoadCheck(IDC_BZ_HIDE_EXT2, kHideExt2);
}

// Ids need no filtering here, because Report does nothing for an id the group lacks. The preview
// gets id 0, as none of these settings is a shared text setting.
BOOL epTabBzPointer::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return 0;
    Report((WORD)id, value, FALSE);
    RefreshPreview(0, 0);
    return 0;
}

void epTabBzPointer::OnHideClicked(UINT id)
{
    if (!m_pGroup) return;
    // Offset from the first control to the first item: control 5405 gives 0x731 + 2 = 0x733, the
    // first extension line.
    const WORD item = (WORD)(kHideDim1 + (id - IDC_BZ_HIDE_DIM1));
    // TRUE marks the value as a check, so a 2 keeps the objects' differing values instead of being
    // stored as a number.
    Report(item, ReadCheck(id), TRUE);
    RefreshPreview(0, 0);
}

// ---------------------------------------------------------------- text

BEGIN_MESSAGE_MAP(epTabBzText, epTabBzPage)
ON_CBN_SELCHANGE(IDC_BZ_FONT1, OnFont1)
ON_CBN_SELCHANGE(IDC_BZ_FONT2, OnFont2)
ON_CBN_SELCHANGE(IDC_BZ_SIZE, OnSizeSelected)
ON_CBN_EDITCHANGE(IDC_BZ_SIZE, OnSizeTyped)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BZ_RADIO0, IDC_BZ_RADIO0 + 2, OnAlignClicked)
ON_BN_CLICKED(IDC_BZ_BORDER, OnBorderClicked)
END_MESSAGE_MAP()

epTabBzText::epTabBzText(CWnd* parent) : epTabBzPage(IDD_BZ_TEXT, parent)
{
    RegisterBzPageTemplates();
}

void epTabBzText::DoDataExchange(CDataExchange* dx)
{
    epTabBzPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_BZ_FONT1, m_font1);
    DDX_Control(dx, IDC_BZ_FONT2, m_font2);
    DDX_Control(dx, IDC_BZ_SIZE, m_size);
    DDX_Control(dx, IDC_BZ_WIDTH1, m_width1);
    DDX_Control(dx, IDC_BZ_WIDTH2, m_width2);
    DDX_Control(dx, IDC_BZ_STYLE1, m_style1);
    DDX_Control(dx, IDC_BZ_STYLE2, m_style2);
    DDX_Control(dx, IDC_BZ_VERTICAL, m_vertical);
    DDX_Control(dx, IDC_BZ_HORIZONTAL, m_horizontal);
    DDX_Control(dx, IDC_BZ_TEXT_COLOR, m_textColor);
    DDX_Control(dx, IDC_BZ_BACK_COLOR, m_backColor);
}

BOOL epTabBzText::OnInitDialog()
{
    // Both width fields accept whole numbers from 30 to 200.
    m_width1.Format(30, 200, 2, 0, FALSE, -1);
    m_width2.Format(30, 200, 2, 0, FALSE, -1);
    epTabBzPage::OnInitDialog();
    // As on the lines page, the controls report under their item ids, which the switch in
    // OnChangeNotify expects. The size list gets no id, since its combo messages are handled by
    // TakeSize.
    m_width1.SetID(kWidth1);
    m_width2.SetID(kWidth2);
    m_vertical.Init(kVertical, 2413);
    m_horizontal.Init(kHorizontal, 2414);
    m_style1.Init(kStyle1, 2246);
    m_style2.Init(kStyle2, 2246);
    // The font lists have to be filled before LoadFromGroup, which selects their entries by font
    // id.
    m_font1.FillFontList();
    m_font2.FillFontList();
    m_size.SetupList();
    m_textColor.SetNotifyProtocol(kTextColour);
    m_backColor.SetNotifyProtocol(kTextBack);
    // The background colour alone offers a choice of no colour.
    m_backColor.EnableNoneButton(1, nullptr);
    return TRUE;
}

void epTabBzText::LoadFromGroup(esPropGroup* group)
{
    if (!group) return;
    m_pGroup = group;
    for (auto [combo, id] : {std::pair{&m_font1, kFont1}, std::pair{&m_font2, kFont2}})
    {
        // A font is stored as a number and selected by that id, not by its position in the list.
        // Mixed fonts select nothing.
        esPropItem* item = group->Find(id);
        if (!item)
            combo->EnableWindow(FALSE);
        else if (item->GetModifyState() == 1)
            combo->SelectFontID((WORD)item->GetIntValue());
    }
    // Handled apart from LoadEdit and LoadList because the size box takes a font size, neither a
    // plain number field's value nor an entry index.
    if (esPropItem* size = group->Find(kSize); !size)
        m_size.EnableWindow(FALSE);
    else if (size->GetModifyState() == 1)
        m_size.SetFontSize(size->GetIntValue());
    LoadEdit(m_width1, kWidth1);
    LoadEdit(m_width2, kWidth2);
    LoadList(m_style1, kStyle1);
    LoadList(m_style2, kStyle2);
    LoadList(m_vertical, kVertical);
    LoadList(m_horizontal, kHorizontal);
    LoadColour(this, m_textColor, group, kTextColour);
    LoadColour(this, m_backColor, group, kTextBack);
    LoadRadios(IDC_BZ_RADIO0, 3, kAlign);
    LoadCheck(IDC_BZ_BORDER, kBorder);
}

// The common path for this page's settings except the size: controls notify it directly, and the
// font, alignment and border handlers call it. Ids not listed, kSize among them, change nothing
// and do not redraw.
BOOL epTabBzText::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return 0;
    switch (id)
    {
    case kFont1: case kFont2: case kWidth1: case kWidth2: case kStyle1: case kStyle2:
    case kTextColour: case kTextBack: case kVertical: case kHorizontal: case kAlign: case kBorder:
        // The border is the only check among these, so for it alone 2 means mixed. For an
        // alignment or a list entry 2 is an ordinary value and must be stored.
        Report((WORD)id, value, id == kBorder);
        break;
    default: return 0;
    }
    // Unlike on the other pages the id goes along, so that the preview also takes the new value as
    // a shared text setting after the bag is applied.
    RefreshPreview(id, (int)value);
    return 0;
}

void epTabBzText::ReportFont(epFontComboBox& combo, WORD id)
{
    WORD font = 0;
    // Without a selected font nothing is reported and the item keeps its font.
    if (combo.GetSelFontID(font)) OnChangeNotify(id, font);
}

void epTabBzText::OnFont1()
{
    ReportFont(m_font1, kFont1);
}

void epTabBzText::OnFont2()
{
    ReportFont(m_font2, kFont2);
}

void epTabBzText::TakeSize(int size)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(kSize) : nullptr;
    if (!item || size < 0) return;
    // An equal size is skipped only while the objects agree. If the item holds 350 in state 2 and
    // 350 is chosen, it is still written and set to state 0, which gives every object that size.
    if (size == item->GetIntValue() && item->GetModifyState() <= 1) return;
    item->SetValue(size);
    item->SetModifyState(0);
    RefreshPreview(kSize, size);
}

void epTabBzText::OnSizeSelected()
{
    // Reads the selected entry, not the edit text, because the text of a combo box is not yet
    // updated when CBN_SELCHANGE arrives.
    TakeSize(m_size.GetFontSizeFromSel());
}

void epTabBzText::OnSizeTyped()
{
    CString text;
    m_size.GetWindowText(text);
    // The field is empty for a moment while a size is being retyped; the last size then stays in
    // force. Text that yields a negative size is dropped by TakeSize.
    if (text.IsEmpty()) return;
    TakeSize(xFontSizeComboBox::GetFontSize((const WCHAR*)text, FALSE));
}

void epTabBzText::OnAlignClicked(UINT id)
{
    if (!m_pGroup) return;
    // The offset from the first radio button is the stored value: button 5017 gives 1. Going
    // through OnChangeNotify also passes the alignment to the preview.
    OnChangeNotify(kAlign, (long)(id - IDC_BZ_RADIO0));
}

void epTabBzText::OnBorderClicked()
{
    if (!m_pGroup) return;
    // ReadCheck can return 2 here if the border was mixed when loaded; Report then leaves the
    // value alone.
    OnChangeNotify(kBorder, ReadCheck(IDC_BZ_BORDER));
}

// ---------------------------------------------------------------- fit

BEGIN_MESSAGE_MAP(epTabBzAuto, epTabBzPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BZ_RADIO0, IDC_BZ_RADIO0 + 4, OnFitClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BZ_BESIDE, IDC_BZ_OVER, OnPlaceClicked)
ON_BN_CLICKED(IDC_BZ_SUPPRESS, OnSuppressClicked)
ON_BN_CLICKED(IDC_BZ_NO_LEADER, OnLeaderClicked)
END_MESSAGE_MAP()

epTabBzAuto::epTabBzAuto(CWnd* parent) : epTabBzPage(IDD_BZ_AUTO, parent)
{
    RegisterBzPageTemplates();
}

// This page has only plain buttons, so it needs no attached controls or start of its own. Its ids
// may repeat the text page's 5016 onwards because each page is a separate window.
void epTabBzAuto::LoadFromGroup(esPropGroup* group)
{
    if (!group) return;
    m_pGroup = group;
    // Five buttons, 5016 to 5020, stand for the values 0 to 4.
    LoadRadios(IDC_BZ_RADIO0, 5, kFit);
    LoadRadios(IDC_BZ_BESIDE, 2, kOver);
    LoadCheck(IDC_BZ_SUPPRESS, kSuppress);
    LoadCheck(IDC_BZ_NO_LEADER, kLeader);
}

void epTabBzAuto::OnFitClicked(UINT id)
{
    if (!m_pGroup) return;
    // Button 5019 stores 3. The handler's message range and the count in LoadFromGroup must cover
    // the same buttons.
    Report(kFit, (long)(id - IDC_BZ_RADIO0), FALSE);
    RefreshPreview(0, 0);
}

void epTabBzAuto::OnPlaceClicked(UINT id)
{
    if (!m_pGroup) return;
    // Button 5385 stores 0 and 5386 stores 1, matching the pair loaded from kOver.
    Report(kOver, (long)(id - IDC_BZ_BESIDE), FALSE);
    RefreshPreview(0, 0);
}

void epTabBzAuto::OnSuppressClicked()
{
    if (!m_pGroup) return;
    // Reported as a check, so returning a mixed box to its third state restores state 2 without
    // touching the value.
    Report(kSuppress, ReadCheck(IDC_BZ_SUPPRESS), TRUE);
    RefreshPreview(0, 0);
}

void epTabBzAuto::OnLeaderClicked()
{
    if (!m_pGroup) return;
    // The box's state is stored as it is, without inversion, and LoadCheck reads it back the same
    // way. Changing one side alone would flip the setting.
    Report(kLeader, ReadCheck(IDC_BZ_NO_LEADER), TRUE);
    RefreshPreview(0, 0);
}
