// The exam style dialog's general page: the question distance, the answer boxes' brackets and
// underline, and the questions the navigation pane shows.
#include "app/exam/epfrmexam.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/exam/esexampages.h"
#include "document/style/esquesstyle.h"

namespace
{
constexpr UINT kGenIdsNoColour = 2443;
constexpr DWORD kGenPageStyle = WS_CHILD | DS_CONTROL | DS_3DLOOK;

#include "app/exam/epfrmexam_general.dlg.h"

using esExamPages::GetBox;
using esExamPages::SetBox;
} // namespace

BEGIN_MESSAGE_MAP(epFrmExamGeneral, epTabExam)
ON_BN_CLICKED(IDC_EXAMGEN_FONT, OnFont)
ON_BN_CLICKED(IDC_EXAMGEN_COMPRESS, OnCompress)
ON_BN_CLICKED(IDC_EXAMGEN_THICKER, OnThicker)
END_MESSAGE_MAP()

epFrmExamGeneral::epFrmExamGeneral(BOOL hasDocument, CWnd* parent)
    : epTabExam(IDD_EXAMGENERAL, parent), m_bHasDocument(hasDocument)
{
    epRegisterDialogTemplateOnce<kGeneralTemplate>(IDD_EXAMGENERAL);
}

// The base class runs first, then each control is subclassed before it is formatted, because the
// calls on m_distance and m_underline need a window behind them. LoadFromStyle comes last, since
// it writes values into the controls prepared here.
BOOL epFrmExamGeneral::OnInitDialog()
{
    epTabExam::OnInitDialog();
    m_distance.SubclassDlgItem(IDC_EXAMGEN_DISTANCE, this);
    m_underline.SubclassDlgItem(IDC_EXAMGEN_UNDERLINE_COLOR, this);
    m_distance.Format(0, 200, 0, 1, FALSE, 10);
    // OnChangeNotify tells the two controls apart by the ids given here, so these must stay the
    // same constants it compares with.
    m_distance.SetID((int)epExamNotify::kDistance);
    m_underline.EnableAutoColorButton(1, nullptr);
    m_underline.EnableNoneColorButton(1, eString((WORD)kGenIdsNoColour));
    m_underline.SetNotifyProtocol(epExamNotify::kUnderlineColour);
    LoadFromStyle();
    return TRUE;
}

void epFrmExamGeneral::LoadFromStyle()
{
    esQuesStyle* style = GetStyle();
    if (!style) return;
    m_underline.SetColor(style->m_crUnderline);
    CheckDlgButton(IDC_EXAMGEN_THICKER, GetBox(*style, esExamPages::kThickUnderline));
    CheckDlgButton(IDC_EXAMGEN_COMPRESS, GetBox(*style, esExamPages::kCompressBrackets));
    const int levels[3] = {IDC_EXAMGEN_LEVEL1, IDC_EXAMGEN_LEVEL2, IDC_EXAMGEN_LEVEL3};
    if (m_bHasDocument)
    {
        m_distance.SetValue(esExamPages::GetByte(*style, esExamPages::kQuestionDistance));
        // The cast relies on the three level flags being consecutive enumerators: i = 0, 1, 2
        // reaches kLevel1InNavigation and the two values after it. SaveOnOk counts the same way.
        for (int i = 0; i < 3; i++)
            CheckDlgButton(levels[i], GetBox(*style, (esExamPages::eBox)(esExamPages::kLevel1InNavigation + i)));
        if (CWnd* box = GetDlgItem(IDC_EXAMGEN_HIDE_ON_EXPORT)) box->ShowWindow(SW_HIDE);
        return;
    }
    // Questions exported alone are spaced by the export, not by the document.
    esExamPages::FixDistanceWithoutDocument(*style);
    // Read after FixDistanceWithoutDocument, so the disabled field shows the distance the style is
    // left with.
    m_distance.SetValue(esExamPages::GetByte(*style, esExamPages::kQuestionDistance));
    m_distance.EnableWindow(FALSE);
    CheckDlgButton(IDC_EXAMGEN_HIDE_ON_EXPORT, GetBox(*style, esExamPages::kHideAnswersOnExport));
    for (int id : {IDC_EXAMGEN_LEVEL_NOTE, levels[0], levels[1], levels[2]})
        if (CWnd* item = GetDlgItem(id))
        {
            item->ShowWindow(SW_HIDE);
            item->EnableWindow(FALSE);
        }
}

BOOL epFrmExamGeneral::CheckDDX()
{
    // Without a document the distance field is disabled and its check is skipped, so a value the
    // user cannot edit does not keep the dialog from closing.
    return UpdateData(TRUE) && (!m_distance.IsWindowEnabled() || m_distance.UpdateData(TRUE));
}

BOOL epFrmExamGeneral::OnChangeNotify(UINT id, long value)
{
    esQuesStyle* style = GetStyle();
    if (!style) return TRUE;
    if (id == epExamNotify::kDistance)
        Refresh(esExamPages::SetByte(*style, esExamPages::kQuestionDistance, value));
    else if (id == epExamNotify::kUnderlineColour)
    {
        // The colour goes straight into the style and is always followed by a refresh, while the
        // distance passes on whatever SetByte returns.
        style->m_crUnderline = (DWORD)value;
        Refresh(3);
    }
    return TRUE;
}

void epFrmExamGeneral::OnFont()
{
    esQuesStyle* style = GetStyle();
    // PickFont works on the style's own bracket font entry; a zero result leaves the page without
    // a refresh.
    if (style && PickFont(style->m_wFonts[esQuesStyle::kBracketFont])) Refresh(3);
}

void epFrmExamGeneral::OnCompress()
{
    // This box and the thicker underline are written to the style at the click; the navigation and
    // export boxes wait for SaveOnOk.
    if (esQuesStyle* style = GetStyle())
        Refresh(SetBox(*style, esExamPages::kCompressBrackets, IsDlgButtonChecked(IDC_EXAMGEN_COMPRESS) == BST_CHECKED));
}

void epFrmExamGeneral::OnThicker()
{
    if (esQuesStyle* style = GetStyle())
        Refresh(SetBox(*style, esExamPages::kThickUnderline, IsDlgButtonChecked(IDC_EXAMGEN_THICKER) == BST_CHECKED));
}

void epFrmExamGeneral::SaveOnOk()
{
    esQuesStyle* style = GetStyle();
    // With no window there are no boxes to read, so the style keeps its flags.
    if (!style || !GetSafeHwnd()) return;
    // The branches mirror LoadFromStyle: the boxes hidden in the other mode were never loaded from
    // the style, and saving them would overwrite its flags with unchecked boxes.
    if (!m_bHasDocument)
    {
        SetBox(*style, esExamPages::kHideAnswersOnExport, IsDlgButtonChecked(IDC_EXAMGEN_HIDE_ON_EXPORT) == BST_CHECKED);
        return;
    }
    const int levels[3] = {IDC_EXAMGEN_LEVEL1, IDC_EXAMGEN_LEVEL2, IDC_EXAMGEN_LEVEL3};
    for (int i = 0; i < 3; i++)
        SetBox(*style, (esExamPages::eBox)(esExamPages::kLevel1InNavigation + i), IsDlgButtonChecked(levels[i]) == BST_CHECKED);
}
