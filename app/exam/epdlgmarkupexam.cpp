// The mark-up dialog and the process-wide mark plan.
#include "app/exam/epdlgmarkupexam.h"

#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/exam/marks/esmarkplan.h"

namespace
{
// Ours: the dialog's title, the plan's heading, the parts line and the mark-up button.
constexpr WORD kIdsTitle = 2498, kIdsPlan = 2499, kIdsParts = 2501, kIdsMarkUp = 2502, kIdsCancel = 2503;

const PLATFORM_DLGITEM kMarkupItems[] = {
    {u"Static", IDC_MARKUPEXAM_PLAN, nullptr, 7, 7, 220, 80, 0, 0},
    {u"Static", IDC_MARKUPEXAM_PARTS, nullptr, 7, 92, 220, 10, 0, 0},
    {u"Button", IDOK, nullptr, 123, 108, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, nullptr, 177, 108, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kMarkupTemplate = {nullptr,
                                              DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                              0,
                                              0,
                                              0,
                                              234,
                                              129,
                                              nullptr,
                                              0,
                                              kMarkupItems,
                                              (int)(sizeof kMarkupItems / sizeof kMarkupItems[0])};
PLATFORM_CATALOGUE_DIALOG(kMarkupTemplate);

void RegisterMarkupTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_MARKUPEXAM), &kMarkupTemplate, sizeof kMarkupTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

const WCHAR* Text(WORD id)
{
    const WCHAR* text = esHelper::LoadAppString(id);
    return text ? text : u"";
}
} // namespace

esMarkPlan& epGetMarkPlan()
{
    static esMarkPlan* plan = [] {
        auto* p = new esMarkPlan();
        p->Load(0);
        return p;
    }();
    return *plan;
}

epDlgMarkupExam::epDlgMarkupExam(WORD belongs, CWnd* parent) : xDialog(IDD_MARKUPEXAM, parent), m_wBelongs(belongs)
{
    RegisterMarkupTemplate();
}

int epDlgMarkupExam::EnsureQuestionHead(esMarkPlan& plan)
{
    if (plan.GetMarkMask() & 1) return 0;
    auto* basis = new esHeadBasis(0);
    basis->m_nNumberStyle = 1;
    basis->m_strSuffix = zwstr(u".");
    basis->m_wFlags = ES_HB_ENABLED | ES_HB_REMOVE;
    plan.Add(basis);
    return 1;
}

zwstr epDlgMarkupExam::PlanText(const esMarkPlan& plan)
{
    zwstr text(Text(kIdsPlan));
    for (unsigned i = 0; i < plan.GetCount(); ++i)
    {
        const esHeadBasis* basis = plan.GetAt(i);
        if (!basis || !(basis->GetFlags() & ES_HB_ENABLED)) continue;
        text += u"\n";
        // MakeText's buffer is shared: it is copied at once.
        text += zwstr(basis->MakeText());
    }
    return text;
}

BOOL epDlgMarkupExam::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    esMarkPlan& plan = epGetMarkPlan();
    EnsureQuestionHead(plan);
    SetWindowText(Text(kIdsTitle));
    SetDlgItemText(IDC_MARKUPEXAM_PLAN, PlanText(plan));
    zwstr parts;
    for (int n = 0; n < 16; ++n)
        if (m_wBelongs & (1u << n))
        {
            zwstr one;
            one.Format(u"%d", n);
            if (!parts.IsEmpty()) parts += u", ";
            parts += one;
        }
    zwstr line;
    line.Format(Text(kIdsParts), parts.GetString());
    SetDlgItemText(IDC_MARKUPEXAM_PARTS, line);
    SetDlgItemText(IDOK, Text(kIdsMarkUp));
    SetDlgItemText(IDCANCEL, Text(kIdsCancel));
    return TRUE;
}
