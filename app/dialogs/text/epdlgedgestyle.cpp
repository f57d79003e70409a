// The item template dialog.
#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epedgecoloreditor.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "app/dialogs/text/epsinglefont.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esedgestyle_clip.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Edits one edge style, which the dialog owns, along with working copies of its item and body
// fonts. Options, margins and sizes go straight into the style, after which the preview and
// control states are refreshed; choosing, deleting or recolouring a template swaps the whole style
// through ReplaceStyle. The fonts reach the style sheet only in CommitEdits, which both saving and
// OK run. Mode 1 hides the template list and makes OK save the style as a template;
// epMakeItemTemplate uses it for a style made from a canvas. SetData must come before the dialog
// runs, since OnInitDialog loads the controls from it.
const WCHAR kAskDelete[] = u"确认删除当前选定样式吗?";
const WCHAR kCopied[] = u"图形已复制到剪贴板，请解除一次群组后修改.";
const WCHAR kCopyFailed[] = u"怎嘛会儿？复制失败！";
const WCHAR kNoColours[] = u"未找到可编辑的颜色!";
constexpr UINT kIdsAlignments = 2323;
constexpr UINT kIdsNoColour = 2443;
// Notification ids that tie the numeric edits and colour buttons to the cases in OnChangeNotify.
constexpr UINT kNotifyScale = 20778;
constexpr UINT kNotifyItemColour = 20779;
constexpr UINT kNotifyBodyColour = 20780;
constexpr UINT kNotifyWidth = 20781;
constexpr UINT kNotifyLMargin = 20782;
constexpr UINT kNotifyRMargin = 20783;

// The dialog's texts are Chinese in every interface language: the template is not catalogued.
#include "app/dialogs/text/epdlgedgestyle.dlg.h"

void RegisterEdgeStyleTemplate()
{
    epRegisterDialogTemplate(IDD_EDGESTYLE, kEdgeStyleTemplate);
}

// The controls that work only on a template.
constexpr UINT kTemplateControls[] = {IDC_EDGE_LMARGIN,  IDC_EDGE_RMARGIN,     IDC_EDGE_SAVE,     IDC_EDGE_COLOURS,
                                      IDC_EDGE_ITEM_COLOUR, IDC_EDGE_BODY_COLOUR, IDC_EDGE_BODY_WIDEN, IDC_EDGE_HIDE_TEXTS,
                                      IDC_EDGE_ITEM_WIDEN, IDC_EDGE_BASELINE,   IDC_EDGE_FULL_WIDTH, IDC_EDGE_COPY,
                                      IDC_EDGE_SCALE,    IDC_EDGE_WIDTH,       IDC_EDGE_ITEM_OWN, IDC_EDGE_BODY_OWN,
                                      IDC_EDGE_ALIGN};
} // namespace

IMPLEMENT_DYNAMIC(epDlgEdgeStyle, xDialog)

BEGIN_MESSAGE_MAP(epDlgEdgeStyle, xDialog)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epDlgEdgeStyle::epDlgEdgeStyle(int mode, CWnd* parent)
    : xDialog(IDD_EDGESTYLE, parent), m_nMode(mode), m_editor(&m_itemFont, &m_bodyFont)
{
    RegisterEdgeStyleTemplate();
}

epDlgEdgeStyle::~epDlgEdgeStyle() = default;

void epDlgEdgeStyle::SetData(esEdgeStyle* style, esStyleSheet* fonts, esColorScheme* scheme)
{
    // The dialog takes ownership of the style and deletes any earlier one. The sheet and the
    // scheme are kept as plain pointers and must outlive the dialog's use of them.
    m_pStyle.reset(style);
    m_pFonts = fonts;
    m_pScheme = scheme;
    // The sample for the preview starts with the sheet's first font. Without a sheet it keeps the
    // font it has.
    if (const esFont* first = fonts ? fonts->GetStyleObj(0) : nullptr) m_sample.m_font.CopyFrom(*first);
    m_sample.m_wCode = 127;
    m_sample.m_wFont = 1;
    m_sample.SetABChar(u"0", u"");
}

// Call it after SetData, which would overwrite the sample's code, font and characters. A null
// bullet leaves the default sample in place.
void epDlgEdgeStyle::SetBulletSample(const esBulletObj* bullet)
{
    if (!bullet) return;
    m_sample.Reset(bullet);
    m_sample.m_wFont = bullet->m_wFont;
}

void epDlgEdgeStyle::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDGE_LIST, m_list);
    DDX_Control(dx, IDC_EDGE_ALIGN, m_align);
    DDX_Control(dx, IDC_EDGE_SCALE, m_scale);
    DDX_Control(dx, IDC_EDGE_WIDTH, m_width);
    DDX_Control(dx, IDC_EDGE_LMARGIN, m_lmargin);
    DDX_Control(dx, IDC_EDGE_RMARGIN, m_rmargin);
    DDX_Control(dx, IDC_EDGE_ITEM_COLOUR, m_itemColour);
    DDX_Control(dx, IDC_EDGE_BODY_COLOUR, m_bodyColour);
}

void epDlgEdgeStyle::FormatMargins()
{
    // The limit depends on the style, so the ranges are set again whenever another style is
    // loaded. Without a style they run from -100 to 100.
    const int limit = m_pStyle ? m_pStyle->GetLimitMargin(1) : 100;
    m_lmargin.Format(-limit, limit, 0, 2, FALSE, 1);
    m_rmargin.Format(-limit, limit, 0, 2, FALSE, 1);
}

void epDlgEdgeStyle::ShowMargins()
{
    m_lmargin.SetValue(m_pStyle ? m_pStyle->GetLMargin() : 0);
    m_rmargin.SetValue(m_pStyle ? m_pStyle->GetRMargin() : 0);
}

BOOL epDlgEdgeStyle::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    FormatMargins();
    ShowMargins();
    // The base width is a share of the font size and the design scale a size in points.
    m_width.FormatEx(u"", 0, 1000, 2, FALSE, 2);
    m_scale.FormatEx(u" pt", 500, 5000, 2, FALSE, 10);
    LoadComboboxStrings(IDC_EDGE_ALIGN, kIdsAlignments, -1, 4);
    m_scale.SetID((int)kNotifyScale);
    m_width.SetID((int)kNotifyWidth);
    m_lmargin.SetID((int)kNotifyLMargin);
    m_rmargin.SetID((int)kNotifyRMargin);
    const zwstr none = eString(kIdsNoColour);
    for (xColorButtonEx* button : {&m_itemColour, &m_bodyColour})
    {
        button->EnableNoneColorButton(1, none);
        button->SetNoneColor(0);
    }
    m_itemColour.SetNotifyProtocol(kNotifyItemColour);
    m_bodyColour.SetNotifyProtocol(kNotifyBodyColour);
    RECT area{};
    // The template's control only marks a place: its rectangle is read, it is hidden, and the
    // editor is created there. The preview below is placed the same way.
    GetItemRect(IDC_EDGE_EDITOR, &area);
    HideDlgItem(IDC_EDGE_EDITOR);
    m_editor.Create(area, this, IDC_EDGE_GUIDES);
    ClipChildren(TRUE);
    GetItemRect(IDC_EDGE_PREVIEW, &area);
    HideDlgItem(IDC_EDGE_PREVIEW);
    m_preview.Create(this, area, IDC_PREBOX);
    if (m_nMode == 1)
    {
        // The list stays attached though hidden, because SaveAsTemplate still takes the template's
        // name from its text. It is not filled in this mode.
        EnableDlgItem(IDC_EDGE_LIST, FALSE);
        for (UINT id : {IDC_EDGE_DELETE, IDC_EDGE_SAVE, IDC_EDGE_LIST_LABEL, IDC_EDGE_LIST}) HideDlgItem(id);
    }
    else
        m_list.FillList(m_pStyle.get(), m_pFonts);
    LoadStyleToControls();
    // Set after the first load, so that notifications raised while the controls are being filled
    // do not write back into the style.
    m_bReady = TRUE;
    UpdatePreview();
    return TRUE;
}

void epDlgEdgeStyle::LoadStyleToControls()
{
    // The editor gets the current style first, or null when there is none, and so drops its
    // pointer to a style that ReplaceStyle has just deleted.
    m_editor.SetEdgeStyle(m_pStyle.get(), m_pFonts, m_pScheme);
    m_editor.Invalidate(FALSE);
    if (m_pStyle)
    {
        m_scale.SetValue(m_pStyle->GetFontSize());
        m_width.SetValue(m_pStyle->GetBulletSpace());
        const esFont* item = m_pFonts ? m_pFonts->GetStyleObj(m_pStyle->GetFontIdx0()) : nullptr;
        const esFont* body = m_pFonts ? m_pFonts->GetStyleObj(m_pStyle->GetFontIdx1()) : nullptr;
        // Copied into the existing objects because the editor was constructed with their
        // addresses. A font missing from the sheet leaves the earlier working copy unchanged.
        if (item) m_itemFont.CopyFrom(*item);
        if (body) m_bodyFont.CopyFrom(*body);
        m_itemColour.SetColor(m_itemFont.m_crColor);
        m_bodyColour.SetColor(m_bodyFont.m_crColor);
        SetButtonCheck(IDC_EDGE_BASELINE, m_pStyle->CheckOption(0x2000));
        SetButtonCheck(IDC_EDGE_HIDE_TEXTS, m_pStyle->CheckOption(0x1000));
        SetButtonCheck(IDC_EDGE_ITEM_OWN, m_pStyle->CheckOption(0x0004));
        SetButtonCheck(IDC_EDGE_BODY_OWN, m_pStyle->CheckOption(0x0008));
        m_align.SetCurSel(m_pStyle->GetHorzAlign());
    }
    else
    {
        for (UINT id : {IDC_EDGE_HIDE_TEXTS, IDC_EDGE_BASELINE, IDC_EDGE_ITEM_OWN, IDC_EDGE_BODY_OWN})
            SetButtonCheck(id, 0);
        m_align.SetCurSel(-1);
        m_scale.SetEmpty();
        m_width.SetEmpty();
        m_itemColour.SetColor(0);
        m_bodyColour.SetColor(0);
    }
    // The ranges come before the values, since the new style may allow a different limit.
    FormatMargins();
    ShowMargins();
    UpdateControlStates();
}

void epDlgEdgeStyle::UpdateControlStates()
{
    const BOOL on = m_pStyle != nullptr;
    for (UINT id : kTemplateControls) EnableDlgItem(id, on);
    // A font button needs both a style and that text's own-font option. The test of the pointer
    // comes first and guards the call through it.
    EnableDlgItem(IDC_EDGE_ITEM_FONT, on && m_pStyle->CheckOption(0x0004));
    EnableDlgItem(IDC_EDGE_BODY_FONT, on && m_pStyle->CheckOption(0x0008));
    SetButtonCheck(IDC_EDGE_BODY_WIDEN, on && m_pStyle->CheckOption(0x0200));
    SetButtonCheck(IDC_EDGE_FULL_WIDTH, on && m_pStyle->CheckOption(0x0400));
    SetButtonCheck(IDC_EDGE_ITEM_WIDEN, on && m_pStyle->CheckOption(0x0100));
    EnableDlgItem(IDC_EDGE_DELETE, m_list.GetSafeHwnd() && m_list.GetCurSel() >= 0);
}

void epDlgEdgeStyle::UpdatePreview()
{
    // Nothing can be drawn before OnInitDialog has created the preview window.
    if (!m_preview.GetSafeHwnd()) return;
    // The preview gets a copy, so that the edge set on it below does not alter the stored sample.
    esBultStyle bullet(u' ');
    bullet.CopyFrom(&m_sample);
    bullet.m_wEdge = 0xFFFF;
    // The sample bullet carries its font itself: the box's sheet indexes a copy of it.
    m_preview.ShowBulletSample(m_pFonts, &bullet, m_pStyle.get(), &m_sample.m_font, &m_itemFont, &m_bodyFont);
}

void epDlgEdgeStyle::ReplaceStyle(esEdgeStyle* style)
{
    // Takes ownership of the new style; null leaves the dialog without one. The old style is
    // deleted here while the editor still points to it, so LoadStyleToControls has to follow at
    // once.
    m_pStyle.reset(style);
    LoadStyleToControls();
    UpdatePreview();
}

void epDlgEdgeStyle::OnListSelChange()
{
    const int selection = m_list.GetCurSel();
    // A selection of -1 means that no entry is chosen, and the current style stays.
    if (selection < 0) return;
    // Another template: unsaved changes of the current one are dropped.
    ReplaceStyle(m_list.GetEdgeStyle(selection, m_pFonts));
}

void epDlgEdgeStyle::OnListEditChange()
{
    // While the user types, deleting is offered only if the text is the name of a listed template.
    EnableDlgItem(IDC_EDGE_DELETE, m_list.FindName(m_list.GetText()) >= 0);
}

void epDlgEdgeStyle::OnDeleteTemplate()
{
    const int selection = m_list.GetCurSel();
    // The question is asked only when an entry is selected.
    if (selection < 0 || esMsgBox(kAskDelete, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    m_pStyle.reset();
    m_list.DeleteTemplate(selection);
    m_list.SetFocus();
    const int now = m_list.GetCurSel();
    // Shows whatever the list selects after the deletion. With nothing selected, null empties the
    // controls and disables those that need a style.
    ReplaceStyle(now >= 0 ? m_list.GetEdgeStyle(now, m_pFonts) : nullptr);
}

void epDlgEdgeStyle::OnCopyGraphic()
{
    // Without a style there is no block, and the method goes on to the failure message.
    HGLOBAL block = m_pStyle ? (HGLOBAL)GetGraphicsData(m_pStyle.get(), m_pFonts) : nullptr;
    if (block && ::OpenClipboard(m_hWnd))
    {
        ::EmptyClipboard();
        ::SetClipboardData(esSetting::YGK_Grap, block);
        ::CloseClipboard();
        esMsgBox(kCopied, MB_ICONINFORMATION);
        return;
    }
    // A block that gets here was not handed over, because the clipboard could not be opened. It
    // still belongs to this method and is freed; once the clipboard has accepted a block, the
    // system owns it.
    if (block) ::GlobalFree(block);
    esMsgBox(kCopyFailed, MB_ICONINFORMATION);
}

void epDlgEdgeStyle::OnEditColours()
{
    if (!m_pStyle) return;
    epEdgeColorEditor editor(m_pStyle.get(), m_pFonts, m_pScheme, this);
    // Also fills the colour editor, so it must run before the editor is shown.
    if (!editor.CollectColors())
    {
        esMsgBox(kNoColours, MB_ICONINFORMATION);
        return;
    }
    if (RunModalDialog(&editor) != IDOK) return;
    // Ownership of the edited style passes from the colour editor to this dialog. Cancelling
    // returns earlier and keeps the current style.
    ReplaceStyle(editor.TakeEdgeStyle());
}

void epDlgEdgeStyle::OnOption(UINT id)
{
    if (!m_pStyle) return;
    const BOOL on = GetButtonCheck(id, TRUE) == 1;
    // Sets or clears one bit and leaves the others alone: with 0x0005 and bit 0x0100, on gives
    // 0x0105 and off gives 0x0005 again. The casts bring the int result back to a WORD.
    auto setBit = [&](WORD bit) { m_pStyle->m_wOption = on ? (WORD)(m_pStyle->m_wOption | bit) : (WORD)(m_pStyle->m_wOption & ~bit); };
    switch (id)
    {
    case IDC_EDGE_BASELINE:
        // The editor's handles are updated only if AlignToBaseLine reports a nonzero result.
        if (m_pStyle->AlignToBaseLine(on)) m_editor.ExchangeHandles(0);
        break;
    case IDC_EDGE_HIDE_TEXTS: setBit(0x1000), m_editor.Invalidate(FALSE); break;
    // This and the next two options affect the cut-in information, so it is invalidated before the
    // editor refreshes its flags; the other order could let the editor work from outdated
    // information.
    case IDC_EDGE_ITEM_WIDEN: setBit(0x0100), m_pStyle->InvalidateCutinInfo(), m_editor.RefreshCutinFlags(1); break;
    case IDC_EDGE_BODY_WIDEN: setBit(0x0200), m_pStyle->InvalidateCutinInfo(), m_editor.RefreshCutinFlags(1); break;
    case IDC_EDGE_FULL_WIDTH: setBit(0x0400), m_pStyle->InvalidateCutinInfo(), m_editor.RefreshCutinFlags(1); break;
    case IDC_EDGE_ITEM_OWN: m_pStyle->EnableFont(1, on); break;
    case IDC_EDGE_BODY_OWN: m_pStyle->EnableFont(0, on); break;
    default: return;
    }
    UpdatePreview();
    // Needed after the own-font options in particular, since they decide whether the font buttons
    // are enabled.
    UpdateControlStates();
}

void epDlgEdgeStyle::EditFont(esFont& font, xColorButtonEx& button)
{
    // The font is a working copy edited in place, so the editor, which has its address, needs only
    // a repaint. The sheet is not changed until CommitEdits.
    if (!epEditSingleFont(&font, nullptr, this)) return;
    button.SetColor(font.m_crColor);
    m_editor.Invalidate(FALSE);
    UpdateControlStates();
    UpdatePreview();
}

BOOL epDlgEdgeStyle::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_EDGE_LIST && code == CBN_SELCHANGE) return OnListSelChange(), TRUE;
    if (id == IDC_EDGE_LIST && code == CBN_EDITCHANGE) return OnListEditChange(), TRUE;
    if (id == IDC_EDGE_ALIGN && code == CBN_SELCHANGE)
    {
        const int selection = m_align.GetCurSel();
        // The alignment occupies the low two bits of the options: 0x2001 with selection 2 becomes
        // 0x2002.
        if (m_pStyle && selection >= 0) m_pStyle->m_wOption = (WORD)((m_pStyle->m_wOption & ~3) | (selection & 3));
        UpdatePreview();
        UpdateControlStates();
        return TRUE;
    }
    if (code == BN_CLICKED)
        switch (id)
        {
        case IDC_EDGE_DELETE: OnDeleteTemplate(); return TRUE;
        case IDC_EDGE_SAVE: SaveAsTemplate(TRUE); return TRUE;
        case IDC_EDGE_COPY: OnCopyGraphic(); return TRUE;
        case IDC_EDGE_COLOURS: OnEditColours(); return TRUE;
        case IDC_EDGE_ITEM_FONT: EditFont(m_itemFont, m_itemColour); return TRUE;
        case IDC_EDGE_BODY_FONT: EditFont(m_bodyFont, m_bodyColour); return TRUE;
        case IDC_EDGE_BASELINE:
        case IDC_EDGE_HIDE_TEXTS:
        case IDC_EDGE_ITEM_WIDEN:
        case IDC_EDGE_BODY_WIDEN:
        case IDC_EDGE_FULL_WIDTH:
        case IDC_EDGE_ITEM_OWN:
        case IDC_EDGE_BODY_OWN: OnOption(id); return TRUE;
        default: break;
        }
    // Other commands, OK and Cancel among them, go to the base class and from there to the message
    // map.
    return xDialog::OnCommand(wParam, lParam);
}

BOOL epDlgEdgeStyle::OnChangeNotify(UINT id, long value)
{
    // Notifications are ignored until the first load is finished and while no style is present.
    if (!m_bReady || !m_pStyle) return FALSE;
    switch (id)
    {
    case kNotifyScale: m_pStyle->SetFontSize((int)value); break;
    case kNotifyItemColour: m_itemFont.SetColor((DWORD)value); break;
    case kNotifyBodyColour: m_bodyFont.SetColor((DWORD)value); break;
    case kNotifyWidth: m_pStyle->SetBulletLimitSize((int)value); break;
    case kNotifyLMargin: m_pStyle->SetLeftMargin((int)value); break;
    case kNotifyRMargin: m_pStyle->SetRightMargin((int)value); break;
    default: return FALSE;
    }
    // The style or font already has the new value at this point, so the editor, the control states
    // and the preview all refresh from the same state.
    m_editor.ExchangeHandles(0);
    UpdateControlStates();
    UpdatePreview();
    return TRUE;
}

void epDlgEdgeStyle::OnEditorMargin(int x, BOOL left)
{
    // Only shows the margin that belongs to the editor's position x. OnEditorChanged later reads
    // the margins from the style itself.
    if (!m_pStyle) return;
    (left ? m_lmargin : m_rmargin).SetValue(m_pStyle->CalcMargin(x, left));
}

void epDlgEdgeStyle::OnEditorChanged()
{
    ShowMargins();
    UpdateControlStates();
    UpdatePreview();
}

void epDlgEdgeStyle::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(id, item, epChild(IDC_EDGE_LIST, m_list))) xDialog::OnMeasureItem(id, item);
}

BOOL epDlgEdgeStyle::CommitEdits()
{
    if (!UpdateData(TRUE)) return FALSE;
    // Having no style is a success, so OK can close the dialog after the last template was
    // deleted.
    if (!m_pStyle) return TRUE;
    // The first edit that refuses its text stops the commit, and the dialog stays open.
    for (xNumEdit* edit : {&m_scale, &m_width, &m_lmargin, &m_rmargin})
        if (!edit->UpdateData(TRUE)) return FALSE;
    m_editor.ExchangeHandles(1);
    if (m_pFonts)
    {
        // The sheet is given a clone, which leaves the working font with the dialog. A negative
        // index becomes 0, the first font; cast directly, -1 would turn into 65535.
        m_pStyle->SetFont0((WORD)std::max(0, m_pFonts->GetIndex(m_itemFont.Clone())));
        m_pStyle->SetFont1((WORD)std::max(0, m_pFonts->GetIndex(m_bodyFont.Clone())));
    }
    return TRUE;
}

BOOL epDlgEdgeStyle::SaveAsTemplate(BOOL refresh)
{
    // Committing first puts the latest edits and font indices into the style that is saved.
    if (!m_pStyle || !CommitEdits()) return FALSE;
    zwstr name = m_list.GetText();
    // A longer name is cut, and the cut name is also the one the list is refreshed with.
    if (name.GetLength() > kEdgeNameMax) name = name.Left(kEdgeNameMax);
    if (!epSaveEdgeTemplate(m_pFonts, m_pStyle.get(), name, this)) return FALSE;
    if (refresh) m_list.RefreshTemplate(name);
    UpdateControlStates();
    UpdatePreview();
    return TRUE;
}

void epDlgEdgeStyle::OnOkClicked()
{
    // In mode 1 closing depends on a successful save, which needs a style; otherwise committing is
    // enough. After a failure the dialog stays open.
    if (m_nMode == 1 ? SaveAsTemplate(FALSE) : CommitEdits()) EndDialog(IDOK);
}

UINT epMakeItemTemplate(esCanvas* canvas, esStyleSheet* sheet, esColorScheme* scheme, CWnd* parent)
{
    // Returns 4 without a message, unlike the failures below.
    if (!canvas || !sheet) return 4;
    auto* style = new esEdgeStyle;
    const UINT result = canvas->MakeEdgeStyle(sheet, style);
    // Results 1 to 4 are failures, each with its own text at consecutive ids: result 3 shows
    // IDS_EDGE_MAKE_FAILED + 2. The dialog has not taken the style yet, so it is deleted here.
    if (result >= 1 && result <= 4)
    {
        delete style;
        esMsgBox((WORD)(IDS_EDGE_MAKE_FAILED + result - 1), MB_ICONINFORMATION);
        return result;
    }
    epDlgEdgeStyle dialog(1, parent);
    // From here the dialog owns the style and deletes it when it goes out of scope.
    dialog.SetData(style, sheet, scheme);
    RunModalDialog(&dialog);
    // 0 means that the dialog was run, whether the user saved the template or cancelled.
    return 0;
}
