// The small font dialog of the paragraph-style and bullet dialogs.
#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/controls/epitemrect.h"
#include "app/dialogs/controls/epchilditems.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"

namespace
{
constexpr WORD kPfIdsStyles = 2246;
constexpr DWORD kPfOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr DWORD kPfCheck = WS_TABSTOP | BS_AUTO3STATE;

// Tab order is template order; the group boxes come last so that clicks reach the controls.
#include "app/dialogs/text/epdlgparafont.dlg.h"

// LoadFromGroup uses the table to set the check boxes and OnEffect to find the item of a clicked
// one. A new effect needs a row here and a control id within the message map's range, 5278 to
// 5281.
const struct
{
    int control;
    WORD item;
} kPfEffects[] = {{IDC_PARAFONT_EMBOSS, EP_FI_EMBOSS},
                  {IDC_PARAFONT_ENGRAVE, EP_FI_ENGRAVE},
                  {IDC_PARAFONT_SHADOW, EP_FI_SHADOW},
                  {IDC_PARAFONT_OUTLINE, EP_FI_OUTLINE}};

// The item when its value is one the dialog may show: loaded alike (1) or set here (0).
esPropItem* ShownFontItem(esPropItem* item)
{
    // A missing item and one with a state above 1 both give null, so callers have a single "show
    // blank" case.
    return item && item->GetModifyState() <= 1 ? item : nullptr;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgParaFont, epDlgFontBase)
ON_CBN_SELCHANGE(IDC_PARAFONT_ASIAN, OnSelchangeAsian)
ON_CBN_SELCHANGE(IDC_PARAFONT_LATIN, OnSelchangeLatin)
ON_BN_CLICKED(IDC_PARAFONT_ASIAN_SAME, OnAsianSame)
ON_BN_CLICKED(IDC_PARAFONT_LATIN_SAME, OnLatinSame)
ON_CBN_SELCHANGE(IDC_PARAFONT_STYLE, OnSelchangeStyle)
ON_CBN_EDITCHANGE(IDC_PARAFONT_STYLE, OnEditchangeStyle)
ON_CBN_SELCHANGE(IDC_PARAFONT_SIZE, OnSelchangeSize)
ON_CBN_EDITCHANGE(IDC_PARAFONT_SIZE, OnEditchangeSize)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PARAFONT_SHADOW, IDC_PARAFONT_ENGRAVE, OnEffect)
ON_BN_CLICKED(IDOK, OnBnClickedOk)
ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
ON_WM_PAINT()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epDlgParaFont::epDlgParaFont(BOOL fixedSize, CWnd* parent) : epDlgFontBase(IDD_PARA_FONT, parent), m_bFixedSize(fixedSize)
{
    // The template has to be known before the dialog is created, hence the registration in the
    // constructor.
    epRegisterDialogTemplateOnce<kPfTemplate>(IDD_PARA_FONT);
}

void epDlgParaFont::DoDataExchange(CDataExchange* dx)
{
    epDlgFontBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_PARAFONT_ASIAN, m_asian);
    DDX_Control(dx, IDC_PARAFONT_LATIN, m_latin);
    DDX_Control(dx, IDC_PARAFONT_SIZE, m_size);
    DDX_Control(dx, IDC_PARAFONT_STYLE, m_style);
    DDX_Control(dx, IDC_PARAFONT_COLOR, m_color);
}

BOOL epDlgParaFont::OnInitDialog()
{
    epDlgFontBase::OnInitDialog();
    // The frame only gives the preview's place: the dialog draws the preview there itself.
    if (CWnd* frame = GetDlgItem(IDC_PARAFONT_PREVIEW)) frame->ShowWindow(SW_HIDE);
    // In fixed-size mode the list is not even filled, since LoadFromGroup then uses the size only
    // for the sample's scale.
    if (m_bFixedSize)
        m_size.EnableWindow(FALSE);
    else
        m_size.SetupList();
    // The lists are filled before LoadFromGroup, which selects from them.
    m_asian.FillFontList();
    m_latin.FillFontList();
    LoadComboboxStrings(IDC_PARAFONT_STYLE, kPfIdsStyles, -1, 4);
    // The button reports a new colour to OnChangeNotify under this id.
    m_color.SetNotifyProtocol(EP_NOTIFY_PARAFONT_COLOR);
    LoadFromGroup();
    UpdateData(FALSE);
    return TRUE;
}

// Shows the bag's font items in the controls. Without a bag the controls stay as they are.
void epDlgParaFont::LoadFromGroup()
{
    if (!m_pPropManager) return;
    m_bLoading = TRUE; // what follows shows values; it changes none
    if (esPropItem* item = ShownFontItem(FindFontItem(EP_FI_ASIAN_FACE)))
        m_asian.SelectFontID((WORD)epFontItemValue(item));
    else
        m_asian.SetWindowText(u"");
    if (esPropItem* item = ShownFontItem(FindFontItem(EP_FI_LATIN_FACE)))
        m_latin.SelectFontID((WORD)epFontItemValue(item));
    else
        m_latin.SetWindowText(u"");
    // The item's low two bits are the row of the style list, 0 to 3; -1 leaves the box without a
    // selection.
    if (esPropItem* item = ShownFontItem(FindFontItem(EP_FI_STYLE)))
        m_style.SetCurSel(epFontItemValue(item) & 3);
    else
        m_style.SetCurSel(-1);
    // There is no blank state for the colour: without a value to show, the button keeps the colour
    // it has.
    if (esPropItem* item = ShownFontItem(FindFontItem(EP_FI_TEXT_COLOR))) m_color.InitColor((DWORD)epFontItemValue(item));
    esPropItem* size = ShownFontItem(FindFontItem(EP_FI_SIZE));
    if (m_bFixedSize)
        m_nScale = FixedSizeScale(size ? epFontItemValue(size) : 0);
    else if (size)
        m_size.SetFontSize(epFontItemValue(size));
    else
        m_size.SetCurSel(-1);
    for (const auto& e : kPfEffects)
    {
        esPropItem* item = FindFontItem(e.item);
        // A missing item shows unchecked, an item with a shown value checked or unchecked, and one
        // with a state above 1 the third, undetermined state.
        const int shown = !item ? 0 : item->GetModifyState() <= 1 ? (epFontItemValue(item) > 0 ? 1 : 0) : 2;
        SetButtonCheck(e.control, shown);
    }
    m_bLoading = FALSE;
}

// Every value change goes through here. It does nothing while LoadFromGroup is showing values, nor
// for an item the bag lacks, as items are never added. State 0 marks the value as set here, so
// ShownFontItem accepts it afterwards.
void epDlgParaFont::WriteItem(WORD id, int value)
{
    esPropItem* item = m_bLoading ? nullptr : FindFontItem(id);
    if (!item) return;
    item->SetValue(value);
    item->SetModifyState(0);
    UpdatePreview();
}

// Changes the state alone and leaves the old value in the item. A state above 1 makes
// ShownFontItem treat the item as having nothing to show.
void epDlgParaFont::MarkItem(WORD id, int state)
{
    esPropItem* item = m_bLoading ? nullptr : FindFontItem(id);
    if (!item) return;
    item->SetModifyState(state);
    UpdatePreview();
}

void epDlgParaFont::OnEffect(UINT id)
{
    for (const auto& e : kPfEffects)
        if (e.control == (int)id) WriteItem(e.item, GetButtonCheck(id, TRUE));
}

// Only the colour button's id writes an item; other notifications are answered TRUE without
// effect.
BOOL epDlgParaFont::OnChangeNotify(UINT id, long value)
{
    if (id == EP_NOTIFY_PARAFONT_COLOR) WriteItem(EP_FI_TEXT_COLOR, (int)value);
    return TRUE;
}

RECT epDlgParaFont::PreviewRect()
{
    return epItemRectIn(this, IDC_PARAFONT_PREVIEW, RECT{23, 275, 417, 374});
}

// Rebuilds the sample font from the changed items and draws at once, without waiting for WM_PAINT.
// The font must be updated before the drawing, or the sample would lag one change behind.
void epDlgParaFont::UpdatePreview()
{
    if (!m_hWnd) return;
    UpdateSampleFont();
    CClientDC dc(this);
    RECT area = PreviewRect();
    DrawPreview(&dc, &area);
}

// A repaint draws with the current sample font; only UpdatePreview renews it.
void epDlgParaFont::OnPaint()
{
    CPaintDC dc(this);
    RECT area = PreviewRect();
    DrawPreview(&dc, &area);
}

void epDlgParaFont::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    // Owner-drawn combo boxes ask for their height while the dialog is being created, before
    // DoDataExchange has attached m_asian and m_latin, so their ids are passed along with the
    // objects.
    if (!epMeasureChildItem(idCtl, item, epChild(IDC_PARAFONT_ASIAN, m_asian),
                            epChild(IDC_PARAFONT_LATIN, m_latin)))
        epDlgFontBase::OnMeasureItem(idCtl, item);
}

void epDlgParaFont::OnBnClickedOk()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

// Cancel undoes nothing: what WriteItem has stored stays in the bag, so the caller must not take
// it over.
void epDlgParaFont::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}
