// The exam style dialog.
#include "app/exam/epdlgexam.h"

#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// Ours: the title, the six texts' labels and the two choices; OK and Cancel are shared.
constexpr WORD kIdsExamStyleTitle = 2548, kIdsExamStyleLabelFirst = 2549, kIdsExamStyleDefault = 2555,
               kIdsExamStyleApplyAll = 2556, kIdsExamStyleOk = 2527, kIdsExamStyleCancel = 2503;
// A bracket or label is a few characters; longer text would not fit a question line.
constexpr int kExamStyleTextLimit = 16;

#define EXAM_STYLE_ROW(i)                                                                                      \
    {u"Static", IDC_EXAMSTYLE_LABEL_FIRST + (i), nullptr, 7, 9 + 16 * (i), 110, 10, SS_LEFT, 0},               \
    {                                                                                                          \
        u"Edit", IDC_EXAMSTYLE_TEXT_FIRST + (i), nullptr, 120, 7 + 16 * (i), 50, 13,                           \
            WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0                                                         \
    }
const PLATFORM_DLGITEM kExamStyleItems[] = {
    EXAM_STYLE_ROW(0),
    EXAM_STYLE_ROW(1),
    EXAM_STYLE_ROW(2),
    EXAM_STYLE_ROW(3),
    EXAM_STYLE_ROW(4),
    EXAM_STYLE_ROW(5),
    {u"Button", IDC_EXAMSTYLE_APPLY_ALL, nullptr, 7, 104, 163, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_EXAMSTYLE_DEFAULT, nullptr, 7, 119, 163, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, nullptr, 66, 138, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, nullptr, 120, 138, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
#undef EXAM_STYLE_ROW
const PLATFORM_DLGTEMPLATE kExamStyleTemplate = {nullptr,
                                                 DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                 0,
                                                 0,
                                                 0,
                                                 177,
                                                 159,
                                                 nullptr,
                                                 0,
                                                 kExamStyleItems,
                                                 (int)(sizeof kExamStyleItems / sizeof kExamStyleItems[0])};
PLATFORM_CATALOGUE_DIALOG(kExamStyleTemplate);

void RegisterExamStyleTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EXAMSTYLE), &kExamStyleTemplate, sizeof kExamStyleTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

const WCHAR* ExamStyleText(WORD id)
{
    const WCHAR* text = esHelper::LoadAppString(id);
    return text ? text : u"";
}
} // namespace

epDlgExam::epDlgExam(esStyleSheet* target, CWnd* parent) : xDialog(IDD_EXAMSTYLE, parent), m_pTarget(target)
{
    RegisterExamStyleTemplate();
}

BOOL epDlgExam::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    SetWindowText(ExamStyleText(kIdsExamStyleTitle));
    const esQuesStyle* style = m_pTarget ? m_pTarget->GetExamStyle() : nullptr;
    for (int i = 0; i < kExamStyleTexts; i++)
    {
        SetDlgItemText(IDC_EXAMSTYLE_LABEL_FIRST + i, ExamStyleText((WORD)(kIdsExamStyleLabelFirst + i)));
        SetDlgItemText(IDC_EXAMSTYLE_TEXT_FIRST + i, style ? style->m_strTexts[i].GetString() : u"");
        SendDlgItemMessage(IDC_EXAMSTYLE_TEXT_FIRST + i, EM_LIMITTEXT, kExamStyleTextLimit, 0);
    }
    SetDlgItemText(IDC_EXAMSTYLE_APPLY_ALL, ExamStyleText(kIdsExamStyleApplyAll));
    SetDlgItemText(IDC_EXAMSTYLE_DEFAULT, ExamStyleText(kIdsExamStyleDefault));
    // A sheet of no document has no paragraphs to apply to and is no default's source.
    if (!m_pTarget || !m_pTarget->GetEpDocument())
        for (int id : {IDC_EXAMSTYLE_APPLY_ALL, IDC_EXAMSTYLE_DEFAULT})
            if (CWnd* box = GetDlgItem(id)) box->ShowWindow(SW_HIDE);
    SetDlgItemText(IDOK, ExamStyleText(kIdsExamStyleOk));
    SetDlgItemText(IDCANCEL, ExamStyleText(kIdsExamStyleCancel));
    return TRUE;
}

void epDlgExam::OnOK()
{
    if (esQuesStyle* style = m_pTarget ? m_pTarget->GetExamStyle() : nullptr)
        for (int i = 0; i < kExamStyleTexts; i++)
        {
            CString text;
            GetDlgItemText(IDC_EXAMSTYLE_TEXT_FIRST + i, text);
            style->m_strTexts[i] = (const WCHAR*)text;
        }
    const int withDocument = m_pTarget && m_pTarget->GetEpDocument();
    m_bApplyAll = withDocument && IsDlgButtonChecked(IDC_EXAMSTYLE_APPLY_ALL) == BST_CHECKED;
    m_bSetDefault = withDocument && IsDlgButtonChecked(IDC_EXAMSTYLE_DEFAULT) == BST_CHECKED;
    EndDialog(IDOK);
}
