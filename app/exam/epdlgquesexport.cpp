// The question export dialog.
#include "app/exam/epdlgquesexport.h"
#include "platform/user/include/user_dlgtext.h"

#include <memory>
#include "app/exam/epbanktree.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"

namespace
{
const PLATFORM_DLGITEM kExportItems[] = {
    {u"Static", IDC_QUES_EXPORT_PATH, u"", 7, 7, 286, 10, SS_NOPREFIX, 0},
    {u"Static", IDC_QUES_EXPORT_NUMBER, u"", 7, 24, 286, 10, 0, 0},
    {u"Button", IDOK, u"导出到文件...", 163, 44, 70, 14, WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"关闭", 237, 44, 56, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kExportTemplate = {
    u"导出试题", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 300, 66, nullptr, 0, kExportItems,
    (int)(sizeof kExportItems / sizeof kExportItems[0])};
PLATFORM_CATALOGUE_DIALOG(kExportTemplate);

void RegisterExportTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_QUES_EXPORT), &kExportTemplate, sizeof kExportTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgQuesExport::epDlgQuesExport(const xTreePath* path, int count, CWnd* parent)
    : xDialog(IDD_QUES_EXPORT, parent), m_nCount(count), m_pPath(path),
      m_pStyle(std::make_unique<esStyleSheet>(nullptr))
{
    m_pStyle->CheckMakeFont0();
    m_pStyle->m_colorSheet.LoadStandardScheme();
    RegisterExportTemplate();
}

epDlgQuesExport::~epDlgQuesExport() = default;

BOOL epDlgQuesExport::OnInitDialog()
{
    xDialog::OnInitDialog();
    zwstr title;
    if (m_pPath)
    {
        std::unique_ptr<esQBank> bank;
        if (esQItem* item = FindBankItem(*m_pPath, bank))
        {
            title = item->GetTitle();
            bank->Close();
        }
    }
    SetDlgItemText(IDC_QUES_EXPORT_PATH, title.GetString());
    zwstr count;
    count.Format(u"1 / %d", m_nCount);
    SetDlgItemText(IDC_QUES_EXPORT_NUMBER, count.GetString());
    return TRUE;
}
