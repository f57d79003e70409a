// The exam style dialog's blank-box page: the widths and margin of fill-in boxes, their
// brackets, font, underline and what they show while an answer is hidden.
#include "app/exam/epfrmexam.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/exam/esexampages.h"
#include "document/style/esquesstyle.h"

namespace
{
// Binds the page's controls to the blank-box fields of the preview's exam style. Two tables
// describe the numeric edits and the check boxes, and the shared box page walks them to set up,
// load and store values, so little is coded by hand here. Initialisation prepares the controls and
// then loads them from the style; later changes arrive through OnChangeNotify or the message map
// and go straight into the style.
constexpr DWORD kBlkPageStyle = WS_CHILD | DS_CONTROL | DS_3DLOOK;
// The font of blank contents changes: the blank boxes take it.
constexpr DWORD kBlkRefreshBlankFont = 0x10000;

#include "app/exam/epfrmexam_blank.dlg.h"

// InitEdits, LoadEdits and OnEditNotify all walk this table. The two numbers are the edit's unit
// and step; its limits come from GetByteField.
const epExamEditRow<epFrmBlankBox> kBlankEdits[] = {
    {&epFrmBlankBox::m_defaultWidth, IDC_EXAMBLK_DEFAULT_WIDTH, esExamPages::kBlankDefaultWidth, 3, 10,
     epExamNotify::kDefaultWidth},
    {&epFrmBlankBox::m_alignWidth, IDC_EXAMBLK_ALIGN_WIDTH, esExamPages::kBlankAlignWidth, 3, 10,
     epExamNotify::kAlignWidth},
    {&epFrmBlankBox::m_minMargin, IDC_EXAMBLK_MIN_MARGIN, esExamPages::kBlankMinMargin, 3, 10,
     epExamNotify::kMinMargin},
    {&epFrmBlankBox::m_minWidth, IDC_EXAMBLK_MIN_WIDTH, esExamPages::kBlankMinWidth, 3, 10,
     epExamNotify::kMinWidth},
};

const epExamBoxRow kBlankBoxes[] = {
    {IDC_EXAMBLK_OWN_HEIGHT, esExamPages::kOwnHiddenHeight}, {IDC_EXAMBLK_UNIFORM_HEIGHT, esExamPages::kUniformHeight},
    {IDC_EXAMBLK_HIDE_PLAYING, esExamPages::kHideWhenPlaying}, {IDC_EXAMBLK_UNDERLINE, esExamPages::kBlankUnderline},
    {IDC_EXAMBLK_TRIANGLE, esExamPages::kBlankTriangle},
};
} // namespace

BEGIN_MESSAGE_MAP(epFrmBlankBox, epTabExamBoxPage)
ON_BN_CLICKED(IDC_EXAMBLK_FONT, OnFont)
// The box check boxes' ids run together; the handler takes only the table's.
ON_CONTROL_RANGE(BN_CLICKED, IDC_EXAMBLK_TRIANGLE, IDC_EXAMBLK_OWN_HEIGHT, OnBoxClicked)
END_MESSAGE_MAP()

epFrmBlankBox::epFrmBlankBox(CWnd* parent)
    : epTabExamBoxPage(IDD_EXAMBLANK, esExamPages::kBlankBrackets, 4, kBlankBoxes, parent)
{
    // The base constructor receives just the template's id; the template behind it is registered
    // here, ahead of the window's creation.
    epRegisterDialogTemplateOnce<kBlankTemplate>(IDD_EXAMBLANK);
}

BOOL epFrmBlankBox::OnInitDialog()
{
    // The edits and bracket lists must be attached before LoadFromStyle puts values into them.
    epTabExam::OnInitDialog();
    InitEdits(kBlankEdits);
    InitBrackets();
    LoadFromStyle();
    return TRUE;
}

void epFrmBlankBox::LoadFromStyle()
{
    esQuesStyle* style = GetStyle();
    if (!style) return;
    LoadEdits(*style, kBlankEdits);
    LoadBracketsAndBoxes(*style);
}

BOOL epFrmBlankBox::CheckDDX()
{
    // The chain stops at the first control that fails, so the ones after it are not read.
    return UpdateData(TRUE) && m_defaultWidth.UpdateData(TRUE) && m_minMargin.UpdateData(TRUE) &&
           m_alignWidth.UpdateData(TRUE);
}

BOOL epFrmBlankBox::OnChangeNotify(UINT id, long value)
{
    esQuesStyle* style = GetStyle();
    if (!style) return TRUE;
    // The bracket lists are tried only when no edit row has this id.
    if (!OnEditNotify(*style, id, value, kBlankEdits)) OnBracketNotify(id, value);
    return TRUE;
}

void epFrmBlankBox::OnFont()
{
    esQuesStyle* style = GetStyle();
    if (style && PickFont(style->m_wFonts[esQuesStyle::kBlankFont])) Refresh(kBlkRefreshBlankFont);
}
