// The line and page breaks page of the paragraph dialog.
#include "app/dialogs/text/eptabparabreaks.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"

namespace
{
constexpr WORD kPbBreaksGroup = 0x5300;
constexpr WORD kPbBreakItem = 0x5301;
constexpr WORD kPbFirstKeepItem = 0x5302;
constexpr int kPbKeepCount = 7;

constexpr DWORD kPbRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kPbCheck = WS_TABSTOP | BS_AUTO3STATE;

// Tab order is template order; the group boxes come last so that clicks reach the controls.
const PLATFORM_DLGITEM kPbBreaksItems[] = {
    {u"Button", IDC_BREAKS_NONE, u"No breaks (Default)", 14, 16, 96, 10, kPbRadio | WS_GROUP, 0},
    {u"Static", -1, u"Immediately after the last line of the last line.", 112, 16, 168, 10, SS_LEFT, 0},
    {u"Button", IDC_BREAKS_LINE, u"Line break before", 14, 30, 96, 10, kPbRadio, 0},
    {u"Static", -1, u"Starting with a hwole wide line.", 112, 30, 168, 10, SS_LEFT, 0},
    {u"Button", IDC_BREAKS_COLUMN, u"Column break before", 14, 44, 96, 10, kPbRadio, 0},
    {u"Static", -1, u"Starting with a new column.", 112, 44, 168, 10, SS_LEFT, 0},
    {u"Button", IDC_BREAKS_PAGE, u"Page break before", 14, 58, 96, 10, kPbRadio, 0},
    {u"Static", -1, u"Starting with a new page.", 112, 58, 168, 10, SS_LEFT, 0},
    {u"Button", IDC_BREAKS_ORPHAN, u"Orphan control", 14, 90, 200, 10, kPbCheck | WS_GROUP, 0},
    {u"Static", IDC_BREAKS_ORPHAN_NOTE2, u"Prevents the orphan line appearing separately at the top or ", 26, 101, 254, 9, SS_LEFT, 0},
    {u"Static", IDC_BREAKS_ORPHAN_NOTE, u"bottom of the page.", 26, 110, 254, 9, SS_LEFT, 0},
    {u"Button", IDC_BREAKS_KEEP_LINES, u"Keep lines together", 14, 122, 200, 10, kPbCheck, 0},
    {u"Static", IDC_BREAKS_LINES_NOTE, u"Layout lines to the same page or column.", 26, 133, 254, 9, SS_LEFT, 0},
    {u"Button", IDC_BREAKS_KEEP_NEXT, u"Keep with next", 14, 146, 200, 10, kPbCheck, 0},
    {u"Static", IDC_BREAKS_NEXT_NOTE, u"The lines and next lines keep on the same of page.", 26, 157, 254, 9, SS_LEFT, 0},
    {u"Button", IDC_BREAKS_KEEP_EXAM, u"Keep Exam together, with: ", 14, 186, 200, 10, kPbCheck, 0},
    {u"Static", IDC_BREAKS_EXAM_NOTE, u"Layout the ques to the same page or column.", 26, 197, 254, 9, SS_LEFT, 0},
    {u"Button", IDC_BREAKS_ANSWERS, u"Answers", 26, 209, 60, 10, kPbCheck, 0},
    {u"Button", IDC_BREAKS_ANALYSE, u"Analyse", 92, 209, 60, 10, kPbCheck, 0},
    {u"Button", IDC_BREAKS_BLANKS, u"Blanks", 158, 209, 60, 10, kPbCheck, 0},
    {u"Static", -1, u"Note: The style of this page is not learned and inherited", 8, 232, 270, 10, SS_LEFT, 0},
    {u"Button", -1, u"Breaks", 4, 2, 278, 74, BS_GROUPBOX, 0},
    {u"Button", -1, u"Pagination", 4, 78, 278, 92, BS_GROUPBOX, 0},
    {u"Button", -1, u"Exam", 4, 174, 278, 50, BS_GROUPBOX, 0},
};
const PLATFORM_DLGTEMPLATE kPbBreaksTemplate = {
    u"", WS_CHILD, 0, 0, 0, 286, 254, u"MS Shell Dlg", 8, kPbBreaksItems,
    (int)(sizeof kPbBreaksItems / sizeof kPbBreaksItems[0])};
PLATFORM_CATALOGUE_DIALOG(kPbBreaksTemplate);

// The radios in order show the break values 0, 3, 2 and 1.
constexpr int kPbRadioOfValue[4] = {0, 3, 2, 1};
constexpr int kPbValueOfRadio[4] = {0, 3, 2, 1};
} // namespace

BEGIN_MESSAGE_MAP(epTabParaBreaks, xDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BREAKS_NONE, IDC_BREAKS_PAGE, OnBreakRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BREAKS_ORPHAN, IDC_BREAKS_BLANKS, OnBreakCheck)
END_MESSAGE_MAP()

epTabParaBreaks::epTabParaBreaks(CWnd* parent) : xDialog(IDD_PARA_BREAKS, parent)
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_PARA_BREAKS), &kPbBreaksTemplate, sizeof kPbBreaksTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}

void epTabParaBreaks::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_BREAKS_NONE, m_nRadio);
}

BOOL epTabParaBreaks::OnInitDialog()
{
    xDialog::OnInitDialog();
    UpdateExamEnable();
    return TRUE;
}

void epTabParaBreaks::LoadBreakCheck(int index)
{
    const WORD id = (WORD)(kPbFirstKeepItem + index);
    esPropItem* item = m_pGroup->Find(id);
    if (!item)
    {
        item = m_pGroup->AddItem(id, 0);
        if (item) item->SetModifyState(1);
    }
    if (!item) return;
    SetButtonCheck(IDC_BREAKS_ORPHAN + index, item->GetModifyState() == 1 ? (item->GetIntValue() != 0 ? 1 : 0) : 2);
}

void epTabParaBreaks::LoadBreaksGroup(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kPbBreaksGroup) : nullptr;
    if (!group) return;
    m_pGroup = group;
    esPropItem* item = group->Find(kPbBreakItem);
    const int value = item && item->GetModifyState() == 1 ? item->GetIntValue() : -1;
    m_nRadio = value >= 0 && value < 4 ? kPbRadioOfValue[value] : -1;
    for (int i = 0; i < kPbKeepCount; ++i) LoadBreakCheck(i);
    UpdateData(FALSE);
    UpdateExamEnable();
}

void epTabParaBreaks::SetApplyType(DWORD type)
{
    if (type == m_dwApplyType) return;
    m_dwApplyType = type;
    UpdateExamEnable();
}

void epTabParaBreaks::UpdateExamEnable()
{
    if (!m_hWnd) return;
    const DWORD part = (m_dwApplyType >> 16) & 0xF;
    const BOOL exam = part >= 2 && part <= 4;
    for (UINT id : {IDC_BREAKS_ORPHAN, IDC_BREAKS_KEEP_LINES, IDC_BREAKS_KEEP_NEXT, IDC_BREAKS_ORPHAN_NOTE,
                    IDC_BREAKS_LINES_NOTE, IDC_BREAKS_NEXT_NOTE})
        EnableDlgItem(id, !exam);
    EnableDlgItem(IDC_BREAKS_KEEP_EXAM, exam);
    EnableDlgItem(IDC_BREAKS_EXAM_NOTE, exam);
    // The parts go with the question only while it is kept together (or differs).
    const BOOL parts = exam && GetButtonCheck(IDC_BREAKS_KEEP_EXAM, FALSE) != 0;
    for (UINT id : {IDC_BREAKS_ANSWERS, IDC_BREAKS_ANALYSE, IDC_BREAKS_BLANKS}) EnableDlgItem(id, parts);
}

BOOL epTabParaBreaks::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return TRUE;
    if (esPropItem* item = m_pGroup->Find((WORD)id))
    {
        item->SetValue((int)value);
        item->SetModifyState(0);
    }
    return TRUE;
}

void epTabParaBreaks::OnBreakRadio(UINT)
{
    UpdateData(TRUE);
    const int value = m_nRadio >= 0 && m_nRadio < 4 ? kPbValueOfRadio[m_nRadio] : 0;
    OnChangeNotify(kPbBreakItem, value);
}

void epTabParaBreaks::OnBreakCheck(UINT id)
{
    const int state = GetButtonCheck(id, TRUE);
    OnChangeNotify((UINT)(kPbFirstKeepItem + (id - IDC_BREAKS_ORPHAN)), state);
    if (id == IDC_BREAKS_KEEP_EXAM) UpdateExamEnable();
}
