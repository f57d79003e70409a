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
constexpr DWORD kBlkPageStyle = WS_CHILD | DS_CONTROL | DS_3DLOOK;
// The font of blank contents changes: the blank boxes take it.
constexpr DWORD kBlkRefreshBlankFont = 0x10000;

#include "app/exam/epfrmexam_blank.dlg.h"

void RegisterBlankTemplate()
{
    static const BOOL registered = epRegisterDialogTemplate(IDD_EXAMBLANK, kBlankTemplate);
    (void)registered;
}

struct BlkEditRow
{
    xNumEdit epFrmBlankBox::*edit;
    int id;
    esExamPages::eByte field;
    UINT notify;
};
const BlkEditRow kBlankEdits[] = {
    {&epFrmBlankBox::m_defaultWidth, IDC_EXAMBLK_DEFAULT_WIDTH, esExamPages::kBlankDefaultWidth, epExamNotify::kDefaultWidth},
    {&epFrmBlankBox::m_alignWidth, IDC_EXAMBLK_ALIGN_WIDTH, esExamPages::kBlankAlignWidth, epExamNotify::kAlignWidth},
    {&epFrmBlankBox::m_minMargin, IDC_EXAMBLK_MIN_MARGIN, esExamPages::kBlankMinMargin, epExamNotify::kMinMargin},
    {&epFrmBlankBox::m_minWidth, IDC_EXAMBLK_MIN_WIDTH, esExamPages::kBlankMinWidth, epExamNotify::kMinWidth},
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
    RegisterBlankTemplate();
}

BOOL epFrmBlankBox::OnInitDialog()
{
    epTabExam::OnInitDialog();
    for (const BlkEditRow& row : kBlankEdits)
    {
        xNumEdit& edit = this->*row.edit;
        edit.SubclassDlgItem(row.id, this);
        const esExamPages::ByteField& f = esExamPages::GetByteField(row.field);
        edit.Format(f.minimum, f.maximum, 3, 1, FALSE, 10);
        edit.SetID((int)row.notify);
    }
    InitBrackets();
    LoadFromStyle();
    return TRUE;
}

void epFrmBlankBox::LoadFromStyle()
{
    esQuesStyle* style = GetStyle();
    if (!style) return;
    for (const BlkEditRow& row : kBlankEdits) (this->*row.edit).SetValue(esExamPages::GetByte(*style, row.field));
    LoadBracketsAndBoxes(*style);
}

BOOL epFrmBlankBox::CheckDDX()
{
    return UpdateData(TRUE) && m_defaultWidth.UpdateData(TRUE) && m_minMargin.UpdateData(TRUE) &&
           m_alignWidth.UpdateData(TRUE);
}

BOOL epFrmBlankBox::OnChangeNotify(UINT id, long value)
{
    esQuesStyle* style = GetStyle();
    if (!style) return TRUE;
    for (const BlkEditRow& row : kBlankEdits)
        if (id == row.notify)
        {
            Refresh(esExamPages::SetByte(*style, row.field, value));
            return TRUE;
        }
    OnBracketNotify(id, value);
    return TRUE;
}

void epFrmBlankBox::OnFont()
{
    esQuesStyle* style = GetStyle();
    if (style && PickFont(style->m_wFonts[esQuesStyle::kBlankFont])) Refresh(kBlkRefreshBlankFont);
}

