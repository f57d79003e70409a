// The exam style dialog and the part its pages share.
#include "app/exam/epdlgexam.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/text/epdlgminifont.h"
#include "app/exam/epfrmexam.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/esobject.h"
#include "document/exam/esexampages.h"
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The page titles.
constexpr UINT kIdsGeneralPage = 3826, kIdsChoicePage = 3827, kIdsBlankPage = 3828;
constexpr WCHAR kRevertQuestion[] = u"确认将当前试题样式恢复到默认样式吗？";
constexpr UINT kRevertFlags = 68;
// The low 17 bits all set. A revert may change any part of the style, so it asks for every kind of
// layout at once.
constexpr DWORD kRefreshAll = 0x1FFFF;
constexpr WCHAR kSampleFile[] = u"ques.dt";

#include "app/exam/epdlgexam.dlg.h"
} // namespace

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(epDlgExam, xDialog)
ON_BN_CLICKED(IDC_EXAMSTYLE_REVERT, OnRevert)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgExam::epDlgExam(esStyleSheet* target, CWnd* parent, const WCHAR* sampleFolder)
    : epModalDialog(IDD_EXAMSTYLE, parent), m_pTarget(target), m_preview(0xFF02)
{
    epRegisterDialogTemplateOnce<kExamStyleTemplate>(IDD_EXAMSTYLE);
    m_preview.Initialize(45000, 2000, 0);
    LoadSamples(sampleFolder);
    // The pages edit the target's style: a preview of the defaults would write them over it.
    esStyleSheet* sheet = m_preview.GetStyleSheet();
    if (sheet && m_pTarget)
    {
        // Has to follow LoadSamples, so that the target's style replaces whatever style the
        // preview sheet holds after the load.
        sheet->CopyExamStyleFrom(m_pTarget);
        sheet->m_autoHeads.CopyFrom(m_pTarget);
    }
}

epDlgExam::~epDlgExam() = default;

void epDlgExam::LoadSamples(const WCHAR* folder)
{
    // The user's own samples in the data folder, else the program's.
    const zwstr places[2] = {folder ? zwstr(folder) : epGetDataPath(u"Prodata", 1),
                             folder ? zwstr() : epGetAppPath() + u"preview"};
    // The first place that loads wins. With a folder given, the second entry is empty and skipped,
    // so the program's own samples never stand in for a missing test file.
    for (zwstr path : places)
    {
        if (path.IsEmpty()) continue;
        // Only a forward slash counts as an ending: "data" and "data/" both become "data/ques.dt".
        if (path[path.GetLength() - 1] != u'/') path += u"/";
        path += kSampleFile;
        // A missing or damaged sample file leaves the preview empty; the dialog still works.
        if (zApiFileExists(path.GetString()) && m_preview.Load(path.GetString()))
        {
            m_bSamples = TRUE;
            return;
        }
    }
}

void epDlgExam::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EXAMSTYLE_TAB, m_tab);
}

BOOL epDlgExam::HasDocument() const
{
    return m_pTarget && m_pTarget->GetEpDocument();
}

esQuesStyle* epDlgExam::GetPreviewStyle()
{
    esStyleSheet* sheet = m_preview.GetStyleSheet();
    return sheet ? sheet->GetExamStyle() : nullptr;
}

BOOL epDlgExam::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Lets the Tab key move from the dialog into the controls of the pages, which sit inside the
    // tab control.
    m_tab.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_pGeneral = new epFrmExamGeneral(HasDocument(), nullptr);
    m_pChoice = new epFrmChoiceBox(nullptr);
    m_pBlank = new epFrmBlankBox(nullptr);
    m_tab.AddPage(m_pGeneral, IDD_EXAMGENERAL, kIdsGeneralPage);
    m_tab.AddPage(m_pChoice, IDD_EXAMCHOICE, kIdsChoicePage);
    m_tab.AddPage(m_pBlank, IDD_EXAMBLANK, kIdsBlankPage);
    // A sheet of no document has no paragraphs to apply to and is no default's source.
    if (!HasDocument())
        for (int id : {IDC_EXAMSTYLE_DEFAULT, IDC_EXAMSTYLE_APPLY_ALL})
            if (CWnd* box = GetDlgItem(id)) box->ShowWindow(SW_HIDE);
    return TRUE;
}

void epDlgExam::OnRevert()
{
    if (esMsgBox(kRevertQuestion, kRevertFlags) != IDYES) return;
    esStyleSheet* sheet = m_preview.GetStyleSheet();
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (!sheet || !global) return;
    // Only the preview's sheet changes here. The target is written on OK, so Cancel still discards
    // a revert.
    sheet->CopyExamStyleFrom(global);
    // A page without a window has no controls to reload.
    for (epTabExam* page : {(epTabExam*)m_pGeneral, (epTabExam*)m_pChoice, (epTabExam*)m_pBlank})
        if (page && page->GetSafeHwnd()) page->LoadFromStyle();
    // One layout is enough, as the three pages share one preview document. It comes after the
    // style copy, so it lays out the reverted style.
    if (m_pGeneral) m_pGeneral->Refresh(kRefreshAll);
    // The other pages show the same preview when they come to the front.
    for (epTabExam* page : {(epTabExam*)m_pChoice, (epTabExam*)m_pBlank})
        if (page && page->GetSafeHwnd()) page->Invalidate(FALSE);
}

void epDlgExam::OnOK()
{
    // The message map catches the click on the button; this override sends any other call of OnOK
    // through the same checks and copy.
    OnOkClicked();
}

void epDlgExam::OnOkClicked()
{
    if (!UpdateData(TRUE)) return;
    // All checks run before the target is touched: one failing page leaves the dialog open and the
    // target as it was. Pages without a window are skipped, since the user cannot have edited
    // them.
    for (epTabExam* page : {(epTabExam*)m_pGeneral, (epTabExam*)m_pChoice, (epTabExam*)m_pBlank})
        if (page && page->GetSafeHwnd() && !page->CheckDDX()) return;
    if (m_pGeneral) m_pGeneral->SaveOnOk();
    // Without a document the two boxes are hidden and both flags keep their initial 0.
    if (HasDocument())
    {
        m_bSetDefault = IsDlgButtonChecked(IDC_EXAMSTYLE_DEFAULT) == BST_CHECKED;
        m_bApplyAll = IsDlgButtonChecked(IDC_EXAMSTYLE_APPLY_ALL) == BST_CHECKED;
    }
    if (m_pTarget) m_pTarget->CopyExamStyleFrom(m_preview.GetStyleSheet());
    EndDialog(IDOK);
}

void epDlgExam::OnCancelClicked()
{
    // Nothing needs undoing: the edits live in the preview, which is a member of the dialog and
    // goes with it.
    EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------- the pages' shared part

BEGIN_MESSAGE_MAP(epTabExam, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabExam::epTabExam(UINT templateId, CWnd* parent) : xDialog(templateId, parent) {}

BOOL epTabExam::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The static only marks the place: the page paints the preview there.
    if (CWnd* place = GetDlgItem(IDC_EXAMPAGE_PREVIEW)) place->ShowWindow(SW_HIDE);
    return TRUE;
}

epDlgExam* epTabExam::GetExamDialog()
{
    // Gives null when the page is not inside an exam style dialog, so the helpers built on this
    // check the result before using it.
    return dynamic_cast<epDlgExam*>(GetParentDialog());
}

esStyleSheet* epTabExam::GetPreviewSheet()
{
    epDlgExam* dialog = GetExamDialog();
    return dialog ? dialog->GetPreview().GetStyleSheet() : nullptr;
}

esQuesStyle* epTabExam::GetStyle()
{
    epDlgExam* dialog = GetExamDialog();
    return dialog ? dialog->GetPreviewStyle() : nullptr;
}

void epTabExam::Refresh(DWORD flags)
{
    epDlgExam* dialog = GetExamDialog();
    esStyleSheet* sheet = GetPreviewSheet();
    if (flags && dialog && sheet)
    {
        esMiniMainTable* table = dialog->GetPreview().GetMainTable();
        esCell* cell = table ? table->GetFirstCell() : nullptr;
        // A preview without samples may have no cell or an empty one; there is then nothing to lay
        // out, but the page is still painted below.
        if (cell && cell->GetFirst())
        {
            esMessage message(sheet, EPM_PARASTYLE_CHANGED, flags, (LONG_PTR)sheet);
            // The message goes straight to the preview's main table, carrying the sheet and the
            // flags that tell which parts of the style changed.
            table->OnMessage(&message, flags);
            table->SetModifiedFlags(0);
        }
    }
    // Tested only after the layout, so the shared preview is brought up to date even when this
    // page has no window to paint on.
    if (!GetSafeHwnd()) return;
    // Paints at once instead of waiting for a paint message, so the change shows as soon as the
    // control is used.
    CClientDC dc(this);
    PaintPreview(&dc);
}

void epTabExam::PaintPreview(CDC* dc)
{
    epDlgExam* dialog = GetExamDialog();
    CWnd* place = GetDlgItem(IDC_EXAMPAGE_PREVIEW);
    if (!dc || !dialog || !place) return;
    CRect rect;
    // The hidden static still has its rectangle. It comes in screen coordinates and is converted
    // because dc belongs to the page.
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    if (rect.IsRectEmpty()) return;
    RECT area = rect;
    // Everything is drawn into a memory bitmap and copied over in one step by EndPaint, which
    // avoids flicker while typing.
    xMemDC mem(dc, &area);
    mem.FillBack((COLORREF)esColorSet::GetGdiColor(0xFF02));
    esMiniDoc& preview = dialog->GetPreview();
    preview.GetMainTable()->RecalcLayout();
    // Measured from the corner of the preview place, leaving a margin inside the border. A place
    // of 300 by 200 gives 4, 2 to 296, 198; one at most 8 wide or 4 high gets only background and
    // border.
    RECT inner{4, 2, rect.Width() - 4, rect.Height() - 2};
    if (inner.right > inner.left && inner.bottom > inner.top)
    {
        // Saves the state so that the clip to the inner area can be undone; otherwise the border,
        // which lies outside it, would be cut off.
        const int saved = mem.SaveDC();
        ::IntersectClipRect(mem.GetSafeHdc(), inner.left, inner.top, inner.right, inner.bottom);
        eg_gui::GDC gdc(mem.GetSafeHdc());
        preview.DrawMTG(&gdc, &inner, 0, nullptr);
        // Releases the device context before gdc goes out of scope, because mem still draws with
        // it.
        gdc.Detach();
        mem.RestoreDC(saved);
    }
    mem.DrawBoder();
    mem.EndPaint(SRCCOPY);
}

void epTabExam::OnPaint()
{
    // Must be created even when PaintPreview returns early: it validates the update region,
    // without which Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    PaintPreview(&dc);
}

BOOL epTabExam::PickFont(WORD& index)
{
    esStyleSheet* sheet = GetPreviewSheet();
    // An index at or past the sheet's font count gives no font, and the call ends with FALSE.
    esFont* font = sheet && index < sheet->GetCount() ? sheet->GetStyleObj(index) : nullptr;
    if (!font) return FALSE;
    epDlgMiniFont dialog(font, FALSE, FALSE, TRUE, this);
    if (RunModalDialog(&dialog) != IDOK) return FALSE;
    esFont* edited = dialog.TakeFont();
    if (!edited) return FALSE;
    // The sheet keeps the font, or deletes it for an equal one it lists.
    const WORD chosen = (WORD)sheet->GetIndex(edited);
    // Resolving to the same index means nothing changed, so the caller has nothing to refresh.
    if (chosen == index) return FALSE;
    index = chosen;
    return TRUE;
}

void epTabExam::FillBrackets(xCboStrBox& left, xCboStrBox& right)
{
    // Side 0 fills the left list and side 1 the right. Each entry is followed by a tab, the last
    // one too, and entries keep the order of the bracket table.
    for (int side : {0, 1})
    {
        CString items;
        for (int i = 0; i < esExamPages::GetBracketCount(); i++)
        {
            items += side ? esExamPages::GetRightBracket(i) : esExamPages::GetLeftBracket(i);
            items += u"\t";
        }
        (side ? right : left).Init(side ? epExamNotify::kRightBracket : epExamNotify::kLeftBracket, items);
    }
}

void epTabExam::ChooseBracket(xCboStrBox& combo, int pair, int right, long index)
{
    esQuesStyle* style = GetStyle();
    // Null for an entry the list does not have, or without a style; the choice is then ignored.
    const WCHAR* item = style ? combo.GetItemString((int)index) : nullptr;
    if (!item) return;
    const auto brackets = (esExamPages::eBrackets)pair;
    combo.SetWindowText(esExamPages::ChooseBracket(*style, brackets, right, item).GetString());
    Refresh(esExamPages::GetBracketRefresh(brackets));
}

void epTabExam::TypeBracket(xCboStrBox& combo, int pair, int right)
{
    esQuesStyle* style = GetStyle();
    if (!style) return;
    CString text;
    combo.GetWindowText(text);
    const auto brackets = (esExamPages::eBrackets)pair;
    // Unlike a chosen entry, typed text is not written back to the combo, since resetting it at
    // each keystroke would move the caret.
    esExamPages::TypeBracket(*style, brackets, right, (const WCHAR*)text);
    Refresh(esExamPages::GetBracketRefresh(brackets));
}

BEGIN_MESSAGE_MAP(epTabExamBoxPage, epTabExam)
ON_CBN_EDITCHANGE(IDC_EXAMPAGE_LEFT_BRACKET, OnLeftEdited)
ON_CBN_EDITCHANGE(IDC_EXAMPAGE_RIGHT_BRACKET, OnRightEdited)
END_MESSAGE_MAP()

epTabExamBoxPage::epTabExamBoxPage(UINT templateId, esExamPages::eBrackets pair, int leftText,
                                   std::span<const epExamBoxRow> boxes, CWnd* parent)
    : epTabExam(templateId, parent), m_pair(pair), m_leftText(leftText), m_boxes(boxes)
{
}

void epTabExamBoxPage::InitBrackets()
{
    // Both combos must be attached to their controls before FillBrackets initializes them.
    m_left.SubclassDlgItem(IDC_EXAMPAGE_LEFT_BRACKET, this);
    m_right.SubclassDlgItem(IDC_EXAMPAGE_RIGHT_BRACKET, this);
    FillBrackets(m_left, m_right);
}

void epTabExamBoxPage::LoadBracketsAndBoxes(const esQuesStyle& style)
{
    // The two brackets of a pair are neighbours in the style's strings: a left text at 4 would
    // have its right one at 5.
    m_left.SetWindowText(style.m_strTexts[m_leftText].GetString());
    m_right.SetWindowText(style.m_strTexts[m_leftText + 1].GetString());
    for (const epExamBoxRow& row : m_boxes)
        CheckDlgButton(row.id, esExamPages::GetBox(style, row.box));
}

BOOL epTabExamBoxPage::OnBracketNotify(UINT id, long value)
{
    // FALSE tells the page that the notification is not about brackets and is left for it to
    // handle.
    if (id != epExamNotify::kLeftBracket && id != epExamNotify::kRightBracket) return FALSE;
    const int right = id == epExamNotify::kRightBracket;
    ChooseBracket(right ? m_right : m_left, m_pair, right, value);
    return TRUE;
}

void epTabExamBoxPage::OnLeftEdited()
{
    TypeBracket(m_left, m_pair, 0);
}

void epTabExamBoxPage::OnRightEdited()
{
    TypeBracket(m_right, m_pair, 1);
}

void epTabExamBoxPage::OnBoxClicked(UINT id)
{
    esQuesStyle* style = GetStyle();
    for (const epExamBoxRow& row : m_boxes)
    {
        // Ids outside the page's table match no row and change nothing.
        if (row.id != (int)id || !style) continue;
        UpdateData(TRUE);
        const DWORD refresh = esExamPages::SetBox(*style, row.box, IsDlgButtonChecked(row.id) == BST_CHECKED);
        // Called after the style has the new value and before the redraw, so that anything a page
        // changes here is already in place when the preview is painted.
        OnBoxSet(row.box);
        Refresh(refresh);
    }
}
