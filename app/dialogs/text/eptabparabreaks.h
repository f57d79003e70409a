#pragma once
// The "Line and Page Breaks" page of the paragraph dialog (template 861), added for the body
// text only. It edits group 0x5300: the break before the paragraph and the keep-together options;
// each click writes its item at once (state 0). The exam options apply only while the dialog's
// ApplyTo choice names an exam part.
#include <afxwin.h>

#include "ui/controls/xdialog.h"

class esPropManager;
class esPropGroup;

constexpr UINT IDD_PARA_BREAKS = 861;
constexpr int IDC_BREAKS_NONE = 5016;
constexpr int IDC_BREAKS_LINE = 5017;
constexpr int IDC_BREAKS_COLUMN = 5018;
constexpr int IDC_BREAKS_PAGE = 5019;
constexpr int IDC_BREAKS_ORPHAN = 5046;
constexpr int IDC_BREAKS_KEEP_LINES = 5047;
constexpr int IDC_BREAKS_KEEP_NEXT = 5048;
constexpr int IDC_BREAKS_KEEP_EXAM = 5049;
constexpr int IDC_BREAKS_ANSWERS = 5050;
constexpr int IDC_BREAKS_ANALYSE = 5051;
constexpr int IDC_BREAKS_BLANKS = 5052;
constexpr int IDC_BREAKS_EXAM_NOTE = 5466;
constexpr int IDC_BREAKS_ORPHAN_NOTE = 5467;
constexpr int IDC_BREAKS_LINES_NOTE = 5468;
constexpr int IDC_BREAKS_NEXT_NOTE = 5469;
constexpr int IDC_BREAKS_ORPHAN_NOTE2 = 5470;

class epTabParaBreaks : public xDialog
{
public:
    explicit epTabParaBreaks(CWnd* parent);

    // Shows group 0x5300 (nothing without it); the keep options a paragraph lacks are added as
    // 0 with state 1, so that saving leaves them alone unless clicked.
    void LoadBreaksGroup(esPropManager* manager);
    // The dialog's ApplyTo type; the exam options follow it.
    void SetApplyType(DWORD type);
    DWORD GetApplyType() const { return m_dwApplyType; }
    int GetRadio() const { return m_nRadio; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

protected:
    afx_msg void OnBreakRadio(UINT id);
    afx_msg void OnBreakCheck(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateExamEnable();
    void LoadBreakCheck(int index);

    esPropGroup* m_pGroup = nullptr; // borrowed from the dialog's bag
    int m_nRadio = -1;
    DWORD m_dwApplyType = 0xFFFFFFFF;
};
