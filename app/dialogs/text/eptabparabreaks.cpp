// The line and page breaks page of the paragraph dialog.
#include "app/dialogs/text/eptabparabreaks.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"

namespace
{
// Edits the break before a paragraph and seven keep options directly in a borrowed property group.
// LoadBreaksGroup fills the controls and sets m_pGroup; clicks then go through OnChangeNotify,
// which writes the item and sets its state to 0. UpdateExamEnable decides which options can be
// used from the apply type and the keep-exam check, so it is called after either changes.
constexpr WORD kPbBreaksGroup = 0x5300;
constexpr WORD kPbBreakItem = 0x5301;
constexpr WORD kPbFirstKeepItem = 0x5302;
// The seven items from 0x5302 run parallel to the check boxes from IDC_BREAKS_ORPHAN, so one
// offset serves for both: keep-exam is offset 3, item 0x5305.
constexpr int kPbKeepCount = 7;

constexpr DWORD kPbCheck = WS_TABSTOP | BS_AUTO3STATE;

// Tab order is template order; the group boxes come last so that clicks reach the controls.
#include "app/dialogs/text/eptabparabreaks.dlg.h"

// The radios in order show the break values 0, 3, 2 and 1.
constexpr int kPbRadioOfValue[4] = {0, 3, 2, 1};
// The mapping swaps 1 and 3 and is its own inverse, so both tables hold the same numbers.
constexpr int kPbValueOfRadio[4] = {0, 3, 2, 1};
} // namespace

BEGIN_MESSAGE_MAP(epTabParaBreaks, xDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BREAKS_NONE, IDC_BREAKS_PAGE, OnBreakRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BREAKS_ORPHAN, IDC_BREAKS_BLANKS, OnBreakCheck)
END_MESSAGE_MAP()

epTabParaBreaks::epTabParaBreaks(CWnd* parent) : xDialog(IDD_PARA_BREAKS, parent)
{
    epRegisterDialogTemplateOnce<kPbBreaksTemplate>(IDD_PARA_BREAKS);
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
    // State 1 shows the value as on or off; a different state shows the third, indeterminate,
    // check.
    SetButtonCheck(IDC_BREAKS_ORPHAN + index, item->GetModifyState() == 1 ? (item->GetIntValue() != 0 ? 1 : 0) : 2);
}

void epTabParaBreaks::LoadBreaksGroup(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kPbBreaksGroup) : nullptr;
    if (!group) return;
    m_pGroup = group;
    esPropItem* item = epSingleItem(group, kPbBreakItem);
    const int value = item ? item->GetIntValue() : -1;
    // Value 1 selects radio 3; a missing item or a value outside 0 to 3 selects none.
    m_nRadio = value >= 0 && value < 4 ? kPbRadioOfValue[value] : -1;
    for (int i = 0; i < kPbKeepCount; ++i) LoadBreakCheck(i);
    UpdateData(FALSE);
    // The checks are loaded by now, and the keep-exam one decides about the three parts.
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
    // Bits 16 to 19 hold the part: 0x00030000 gives 3, an exam part. The initial 0xFFFFFFFF gives
    // 15, so the exam options start disabled.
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
