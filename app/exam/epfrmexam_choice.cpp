// The exam style dialog's choice-box page: option columns and spacing, the answer box's
// brackets, the option labels' numbering and colour, the true and false marks.
#include "app/exam/epfrmexam.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/text/epdlgcusnumber.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/exam/esexampages.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// Edits the choice-box part of the preview's exam style: spacing, brackets, option labels and the
// two answer marks. Edits and check boxes run through tables handled by the shared box page, while
// colours, numbering and marks have their own code. Fonts are held in the style as indexes into
// the preview's style sheet, so a font change clones the font, gets an index for the clone and
// stores that index. UpdateLabelPreviews then redraws the three sample labels from the style.
constexpr UINT kChoIdsNoColour = 2443, kChoIdsColumns = 7209, kChoIdsNumberingCaption = 9515;
constexpr DWORD kChoPageStyle = WS_CHILD | DS_CONTROL | DS_3DLOOK;
// The label previews paint themselves: owner-drawn statics, which the themed text labels leave alone.
constexpr DWORD kChoPreview = SS_OWNERDRAW;

#include "app/exam/epfrmexam_choice.dlg.h"

// The extra space has unit 0 and step 1, unlike the other three rows with 3 and 10.
const epExamEditRow<epFrmChoiceBox> kChoiceEdits[] = {
    {&epFrmChoiceBox::m_rightSpace, IDC_EXAMCHO_RIGHT_SPACE, esExamPages::kChoiceRightSpace, 3, 10,
     epExamNotify::kRightSpace},
    {&epFrmChoiceBox::m_optionDistance, IDC_EXAMCHO_OPTION_DISTANCE, esExamPages::kOptionDistance, 3, 10,
     epExamNotify::kOptionDistance},
    {&epFrmChoiceBox::m_extraSpace, IDC_EXAMCHO_EXTRA_SPACE, esExamPages::kOptionExtraSpace, 0, 1,
     epExamNotify::kExtraSpace},
    {&epFrmChoiceBox::m_boxWidth, IDC_EXAMCHO_BOX_WIDTH, esExamPages::kChoiceBoxWidth, 3, 10,
     epExamNotify::kBoxWidth},
};

const epExamBoxRow kChoiceBoxes[] = {
    {IDC_EXAMCHO_LARGE_MARKS, esExamPages::kLargeMarks},
    {IDC_EXAMCHO_UNDERLINE, esExamPages::kChoiceUnderline},
    {IDC_EXAMCHO_TRIANGLE, esExamPages::kChoiceTriangle},
};

// Null for a missing sheet or an index past its end. The font returned is the sheet's own object,
// so callers clone it before changing anything.
esFont* ChoFontAt(esStyleSheet* sheet, WORD index)
{
    return sheet && index < sheet->GetCount() ? sheet->GetStyleObj(index) : nullptr;
}
} // namespace

BEGIN_MESSAGE_MAP(epFrmChoiceBox, epTabExamBoxPage)
ON_CBN_SELCHANGE(IDC_EXAMCHO_COLUMNS, OnColumns)
ON_BN_CLICKED(IDC_EXAMCHO_NUMBERING, OnNumbering)
ON_BN_CLICKED(IDC_EXAMCHO_TRUE_MARK, OnTrueMark)
ON_BN_CLICKED(IDC_EXAMCHO_FALSE_MARK, OnFalseMark)
// The box check boxes' ids run together; the handler takes only the table's.
ON_CONTROL_RANGE(BN_CLICKED, IDC_EXAMCHO_TRIANGLE, IDC_EXAMCHO_LARGE_MARKS, OnBoxClicked)
END_MESSAGE_MAP()

epFrmChoiceBox::epFrmChoiceBox(CWnd* parent)
    : epTabExamBoxPage(IDD_EXAMCHOICE, esExamPages::kChoiceBrackets, 0, kChoiceBoxes, parent)
{
    epRegisterDialogTemplateOnce<kChoiceTemplate>(IDD_EXAMCHOICE);
}

BOOL epFrmChoiceBox::OnInitDialog()
{
    // Controls are attached first, since LoadFromStyle at the end writes to all of them and
    // UpdateLabelPreviews returns early while the label preview has no window.
    epTabExam::OnInitDialog();
    InitEdits(kChoiceEdits);
    InitBrackets();
    m_labelPreview.SubclassDlgItem(IDC_EXAMCHO_LABEL_PREVIEW, this);
    m_truePreview.SubclassDlgItem(IDC_EXAMCHO_TRUE_PREVIEW, this);
    m_falsePreview.SubclassDlgItem(IDC_EXAMCHO_FALSE_PREVIEW, this);
    const struct
    {
        xColorButtonEx* button;
        int id;
        UINT notify;
    } colours[] = {{&m_trueColor, IDC_EXAMCHO_TRUE_COLOR, epExamNotify::kTrueColour},
                   {&m_falseColor, IDC_EXAMCHO_FALSE_COLOR, epExamNotify::kFalseColour},
                   {&m_labelColor, IDC_EXAMCHO_LABEL_COLOR, epExamNotify::kLabelColour},
                   {&m_optionColor, IDC_EXAMCHO_OPTION_COLOR, epExamNotify::kOptionColour}};
    // The notify id given to a button is the one OnChangeNotify tests, so a new colour needs both
    // a row above and a branch there.
    for (const auto& c : colours)
    {
        c.button->SubclassDlgItem(c.id, this);
        c.button->EnableAutoColorButton(1, nullptr);
        c.button->EnableNoneColorButton(1, eString((WORD)kChoIdsNoColour));
        c.button->SetNotifyProtocol(c.notify);
    }
    // The list needs its entries before LoadFromStyle selects one, because CB_SETCURSEL fails on
    // an index the list doesn't have.
    LoadComboboxStrings(IDC_EXAMCHO_COLUMNS, kChoIdsColumns, -1, 1000);
    LoadFromStyle();
    return TRUE;
}

void epFrmChoiceBox::LoadFromStyle()
{
    esQuesStyle* style = GetStyle();
    esStyleSheet* sheet = GetPreviewSheet();
    if (!style || !sheet) return;
    LoadEdits(*style, kChoiceEdits);
    auto colourOf = [&](WORD index) { return sheet->GetFont(index, 1.0f)->GetColor(); };
    m_trueColor.SetColor(colourOf(style->m_wFonts[esQuesStyle::kRightMarkFont]));
    m_falseColor.SetColor(colourOf(style->m_wFonts[esQuesStyle::kWrongMarkFont]));
    // The label colour is a field of the style itself; the other three colours belong to fonts.
    m_labelColor.SetColor(style->m_crChoice);
    m_optionColor.SetColor(colourOf(style->m_wFonts[esQuesStyle::kChoiceFont]));
    LoadBracketsAndBoxes(*style);
    // The column setting serves directly as the zero-based list index, and OnColumns stores the
    // selected index the same way.
    SendDlgItemMessage(IDC_EXAMCHO_COLUMNS, CB_SETCURSEL, (WPARAM)esExamPages::GetColumns(*style), 0);
    UpdateLabelPreviews();
}

BOOL epFrmChoiceBox::CheckDDX()
{
    return UpdateData(TRUE) && m_rightSpace.UpdateData(TRUE) && m_optionDistance.UpdateData(TRUE) &&
           m_extraSpace.UpdateData(TRUE);
}

// Works on a clone so that other users of the same font index keep their colour. The new index is
// written through the reference, into the style's own slot; when the font is missing, the slot
// stays as it was.
BOOL epFrmChoiceBox::RecolourFont(WORD& index, DWORD colour)
{
    esStyleSheet* sheet = GetPreviewSheet();
    esFont* font = ChoFontAt(sheet, index);
    if (!font) return FALSE;
    esFont* copy = font->Clone();
    copy->SetColor(colour);
    index = (WORD)sheet->GetIndex(copy);
    return TRUE;
}

BOOL epFrmChoiceBox::OnChangeNotify(UINT id, long value)
{
    esQuesStyle* style = GetStyle();
    if (!style) return TRUE;
    // Edits and brackets are finished by the shared page; only colour ids go on from here, and an
    // unknown id returns without a refresh.
    if (OnEditNotify(*style, id, value, kChoiceEdits) || OnBracketNotify(id, value)) return TRUE;
    BOOL changed = TRUE;
    if (id == epExamNotify::kTrueColour)
        changed = RecolourFont(style->m_wFonts[esQuesStyle::kRightMarkFont], (DWORD)value);
    else if (id == epExamNotify::kFalseColour)
        changed = RecolourFont(style->m_wFonts[esQuesStyle::kWrongMarkFont], (DWORD)value);
    else if (id == epExamNotify::kLabelColour)
        style->m_crChoice = (DWORD)value;
    else if (id == epExamNotify::kOptionColour)
        changed = RecolourFont(style->m_wFonts[esQuesStyle::kChoiceFont], (DWORD)value);
    else
        return TRUE;
    // RecolourFont found no font at the stored index, so nothing changed and there is nothing to
    // redraw.
    if (!changed) return FALSE;
    // The option colour can't show in the previews: the label sample is drawn with m_crChoice in
    // its place, and the marks use their own fonts.
    if (id != epExamNotify::kOptionColour) UpdateLabelPreviews();
    Refresh(0);
    return TRUE;
}

void epFrmChoiceBox::OnColumns()
{
    // CB_GETCURSEL gives -1 when nothing is selected; 0 is a valid choice.
    const int sel = (int)SendDlgItemMessage(IDC_EXAMCHO_COLUMNS, CB_GETCURSEL, 0, 0);
    if (esQuesStyle* style = GetStyle())
        if (sel >= 0) esExamPages::SetColumns(*style, sel);
}

void epFrmChoiceBox::OnNumbering()
{
    esQuesStyle* style = GetStyle();
    esStyleSheet* sheet = GetPreviewSheet();
    // With no style, 0xFFFF serves as an index past the sheet's end, so the single font test below
    // covers a missing style, sheet or font.
    esFont* font = ChoFontAt(sheet, style ? style->m_wFonts[esQuesStyle::kChoiceFont] : 0xFFFF);
    if (!font) return;
    esBulletObj bullet;
    bullet.m_wCode = (WCHAR)style->GetChoiceKind();
    bullet.m_font.CopyFrom(*font);
    // Texts 2 and 3 surround the option number; texts 0 and 1 are this page's answer brackets, and
    // the blank page's pair starts at 4.
    bullet.m_strPrefix = style->m_strTexts[2];
    bullet.m_strSuffix = style->m_strTexts[3];
    epDlgCusNumber dialog(&bullet, TRUE, this);
    dialog.SetCaption(eString((WORD)kChoIdsNumberingCaption));
    if (RunModalDialog(&dialog) != IDOK) return;
    const esBulletObj& chosen = dialog.GetBullet();
    BOOL changed = FALSE;
    if ((int)chosen.m_wCode != style->GetChoiceKind())
    {
        // The kind occupies bits 16 to 19 and the other bits are kept: layout 0x50001 with code 3
        // becomes 0x30001. Only the low four bits of the code fit.
        style->m_dwLayout[0] = (style->m_dwLayout[0] & ~0xF0000u) | (((DWORD)chosen.m_wCode & 0xF) << 16);
        changed = TRUE;
    }
    esFont* copy = chosen.m_font.Clone();
    m_optionColor.SetColor(copy->GetColor());
    // When GetIndex gives back the index already in use, the font counts as unchanged.
    const WORD index = (WORD)sheet->GetIndex(copy);
    if (index != style->m_wFonts[esQuesStyle::kChoiceFont])
    {
        style->m_wFonts[esQuesStyle::kChoiceFont] = index;
        changed = TRUE;
    }
    if (chosen.m_strPrefix != style->m_strTexts[2] || chosen.m_strSuffix != style->m_strTexts[3])
    {
        style->m_strTexts[2] = chosen.m_strPrefix;
        style->m_strTexts[3] = chosen.m_strSuffix;
        changed = TRUE;
    }
    // OK without any real change skips the new layout.
    if (!changed) return;
    UpdateLabelPreviews();
    Refresh(5);
}

// Serves both marks: trueMark selects the font slot here and the character in SetMark. The index
// is held as a pointer so that a new font goes back into the same slot.
void epFrmChoiceBox::PickMark(int trueMark)
{
    esQuesStyle* style = GetStyle();
    esStyleSheet* sheet = GetPreviewSheet();
    WORD* index = style ? &style->m_wFonts[trueMark ? esQuesStyle::kRightMarkFont : esQuesStyle::kWrongMarkFont] : nullptr;
    esFont* font = index ? ChoFontAt(sheet, *index) : nullptr;
    if (!font) return;
    epDlgSymbol dialog(0, this);
    if (esSetting::m_pFontList) dialog.SetFontName(esSetting::m_pFontList->GetFontName(font->m_wFontID, 0).GetString());
    if (RunModalDialog(&dialog) != IDOK) return;
    esExamPages::SetMark(*style, trueMark, dialog.GetSelChar());
    // 0xFFFF means that no face was determined, either because there is no font list or because
    // the dialog returned no name. The mark's character is still changed, and its font stays.
    const WORD face = esSetting::m_pFontList && !dialog.GetFontName().IsEmpty()
                          ? esSetting::m_pFontList->GetFontID(dialog.GetFontName().GetString(), nullptr)
                          : (WORD)0xFFFF;
    if (face != 0xFFFF && face != font->m_wFontID)
    {
        esFont* copy = font->Clone();
        // All three font ids get the new face, so none still refers to the old one.
        copy->m_wFontID = copy->m_wRefFont1 = copy->m_wRefFont2 = face;
        // Keeps the two lowest flag bits and clears the rest, so 0x17 becomes 0x3.
        copy->m_dwFlags &= 3;
        *index = (WORD)sheet->GetIndex(copy);
    }
    UpdateLabelPreviews();
}

void epFrmChoiceBox::OnTrueMark()
{
    PickMark(1);
}

void epFrmChoiceBox::OnFalseMark()
{
    PickMark(0);
}

void epFrmChoiceBox::OnBoxSet(esExamPages::eBox box)
{
    // Of the page's boxes, only this one affects the samples, through their scale.
    if (box == esExamPages::kLargeMarks) UpdateLabelPreviews();
}

void epFrmChoiceBox::UpdateLabelPreviews()
{
    esQuesStyle* style = GetStyle();
    esStyleSheet* sheet = GetPreviewSheet();
    if (!style || !sheet || !m_labelPreview.GetSafeHwnd()) return;
    if (esFont* font = ChoFontAt(sheet, style->m_wFonts[esQuesStyle::kChoiceFont]))
    {
        // The clone takes the label colour for the sample only: its index goes to the preview and
        // is not stored in the style, so the option font keeps its own colour. Without a font the
        // label keeps its old text, but the marks are still updated.
        esFont* copy = font->Clone();
        copy->SetColor(style->m_crChoice);
        m_labelPreview.SetText(esExamPages::BuildLabelPreview(*style), sheet, sheet->GetIndex(copy));
    }
    const float scale = esExamPages::GetBox(*style, esExamPages::kLargeMarks) ? 1.3f : 1.0f;
    // Each mark becomes a one-character string with its terminator; a mark of 0 gives an empty
    // one.
    const WCHAR marks[2][2] = {{(WCHAR)style->m_wRightMark, 0}, {(WCHAR)style->m_wWrongMark, 0}};
    m_truePreview.SetScale(scale);
    m_falsePreview.SetScale(scale);
    m_truePreview.SetText(zwstr(marks[0]), sheet, style->m_wFonts[esQuesStyle::kRightMarkFont]);
    m_falsePreview.SetText(zwstr(marks[1]), sheet, style->m_wFonts[esQuesStyle::kWrongMarkFont]);
    for (CWnd* label : {(CWnd*)&m_labelPreview, (CWnd*)&m_truePreview, (CWnd*)&m_falsePreview}) label->Invalidate(TRUE);
}
