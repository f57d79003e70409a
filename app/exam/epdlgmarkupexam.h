#pragma once
// The mark-up dialog: it shows the process-wide mark plan that turns typed paragraphs into
// questions and the parts of the document the selection lies in, and ends with IDYES (mark up)
// or IDCANCEL. A plan without an enabled question-head basis is offered the default one first:
// a number in the first numbering style followed by a full stop, removed from the text.
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class esMarkPlan;

constexpr UINT IDD_MARKUPEXAM = 2353;
constexpr int IDC_MARKUPEXAM_PLAN = 5000;
constexpr int IDC_MARKUPEXAM_PARTS = 5001;

// The process-wide plan; loaded from the user's plan file on first use.
esMarkPlan& epGetMarkPlan();

class epDlgMarkupExam : public xDialog
{
public:
    // belongs: bit n for each part n the selection touches (esTextUI::GetSelectedBelongs).
    epDlgMarkupExam(WORD belongs, CWnd* parent);

    WORD GetBelongs() const { return m_wBelongs; }
    // The plan's lines as the dialog shows them, one basis a line.
    static zwstr PlanText(const esMarkPlan& plan);
    // The default question head added when the plan has no enabled one; 1 when added.
    static int EnsureQuestionHead(esMarkPlan& plan);

    BOOL OnInitDialog() override;
    void OnOK() override { EndDialog(IDYES); }
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    WORD m_wBelongs;
};
