// The question export dialog.
#include "app/exam/epdlgquesexport.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <memory>
#include "app/exam/epbanktree.h"
#include "app/shell/services/epuifunc.h"
#include <afxdlgs.h>
#include "document/core/ephost.h"
#include "ui/controls/xprofile.h"
#include "document/core/eshelper.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/marks/eqtree.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"

namespace
{
const WCHAR kStyleFilter[] = u"Varnica Topics Styles (qzt)|*.qzt|";

#include "app/exam/epdlgquesexport.dlg.h"

void RegisterExportTemplate()
{
    // Ties the dialog id to the layout from the included table. The constructor calls it, so the
    // template is known before a window is created from the id.
    epRegisterDialogTemplate(IDD_QUES_EXPORT, kExportTemplate);
}
} // namespace

// path may be null: the questions are then those given through SetQuestions, and count stands as
// passed. With a path, OnInitDialog replaces count by the number of questions it holds.
epDlgQuesExport::epDlgQuesExport(const xTreePath* path, int count, CWnd* parent)
    : xDialog(IDD_QUES_EXPORT, parent), m_nCount(count), m_pPath(path),
      m_pStyle(std::make_unique<esStyleSheet>(nullptr))
{
    // The fresh sheet gets font 0 and the standard colour scheme here, so there is something to
    // lay questions out with even when no style file is loaded later.
    m_pStyle->CheckMakeFont0();
    m_pStyle->m_colorSheet.LoadStandardScheme();
    RegisterExportTemplate();
}

// The order matters. The style file is loaded first because SetupPreviewControls copies width,
// background and options from the setting into the controls, and the questions are read before it
// because the number edit takes its range from m_nCount. RefreshPreview comes last since it reads
// the ticked boxes and the finished list.
BOOL epDlgQuesExport::OnInitDialog()
{
    xDialog::OnInitDialog();
    CheckDlgButton(IDC_QUES_EXPORT_AUTOSAVE,
                   xProfile().GetInt(u"Settings", u"AutoSaveExportStyle", 1) ? BST_CHECKED : BST_UNCHECKED);
    const zwstr data = epGetDataPath(u"prodata", 1);
    if (!data.IsEmpty())
    {
        m_strStylePath = data + zwstr(u"export.dat");
        if (GetFileAttributesW(m_strStylePath.GetString()) != INVALID_FILE_ATTRIBUTES) LoadStyle(m_strStylePath.GetString());
        m_pStyle->ShowAllPara();
    }
    zwstr title;
    if (m_pPath)
    {
        std::unique_ptr<esQBank> bank;
        if (esQItem* item = FindBankItem(*m_pPath, bank))
        {
            title = item->GetTitle();
            m_pTree = std::make_unique<eqTreeList>();
            zArray<eqStem*> found;
            // An exception ends the reading quietly; the stems collected up to then are still
            // taken over below.
            try
            {
                bank->GetExamEx(item, m_pTree->GetRoot(), &found);
            }
            catch (...)
            {
            }
            // The pointers lead into m_pTree, a member, so they outlast the local bank that is
            // closed below.
            m_stems.clear();
            for (unsigned i = 0; i < found.GetCount(); ++i)
                m_stems.push_back(found[i]);
            bank->Close();
        }
        m_nCount = (int)m_stems.size();
    }
    // The title stands here until RefreshPreview puts the current question's path in the same
    // control; with no question to show it remains.
    SetDlgItemText(IDC_QUES_EXPORT_PATH, title.GetString());
    if (CWnd* button = GetDlgItem(IDOK)) button->EnableWindow(!m_stems.empty());
    SetupPreviewControls();
    UpdateFormatLabel();
    RefreshPreview();
    return TRUE;
}

BOOL epDlgQuesExport::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // IDOK and IDCANCEL are not listed, so they go on to the base class, from where OnOK and
    // OnCancel are reached.
    if (HIWORD(wParam) == BN_CLICKED)
        switch (LOWORD(wParam))
        {
        case IDC_QUES_EXPORT_SAVE_STYLE:
            OnSaveStyle();
            return TRUE;
        case IDC_QUES_EXPORT_SAVE_STYLE_AS:
            OnSaveStyleAs();
            return TRUE;
        case IDC_QUES_EXPORT_IMPORT_STYLE:
            OnImportStyle();
            return TRUE;
        case IDC_QUES_EXPORT_PREVIOUS:
            OnPrevious();
            return TRUE;
        case IDC_QUES_EXPORT_NEXT:
            OnNext();
            return TRUE;
        case IDC_QUES_EXPORT_GO:
            OnGo();
            return TRUE;
        case IDC_QUES_EXPORT_QUESTION_STYLE:
            OnQuestionStyle();
            return TRUE;
        case IDC_QUES_EXPORT_COLOR_SCHEME:
            OnColorScheme();
            return TRUE;
        case IDC_QUES_EXPORT_TEXT_FORMAT:
            OnTextFormat();
            return TRUE;
        case IDC_QUES_EXPORT_PARAGRAPH_STYLE:
            OnParagraphStyles();
            return TRUE;
        case IDC_QUES_EXPORT_PICTURE_FORMAT:
            OnPictureFormat();
            return TRUE;
        case IDC_QUES_EXPORT_SHOW_STEM:
        case IDC_QUES_EXPORT_SHOW_ANSWER:
        case IDC_QUES_EXPORT_SHOW_EXPLAIN:
        case IDC_QUES_EXPORT_SHOW_BLANK:
            OnPreviewPart();
            return TRUE;
        }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgQuesExport::OnCancel()
{
    ReadOutputOptions();
    // Closing keeps the style when asked to; a save that fails keeps the dialog open.
    const int autoSave = IsDlgButtonChecked(IDC_QUES_EXPORT_AUTOSAVE) == BST_CHECKED;
    // An empty style path, left when no data folder was found, counts as a failed save: the dialog
    // then stays open until the box is unticked.
    if (autoSave && (m_strStylePath.IsEmpty() || !SaveStyle(m_strStylePath.GetString())))
    {
        esMsgBox(7226, MB_ICONERROR);
        return;
    }
    // Reached with the save done or not wanted, so a refused close leaves the stored choice as it
    // was.
    xProfile().WriteInt(u"Settings", u"AutoSaveExportStyle", autoSave);
    EndDialog(IDCANCEL);
}

void epDlgQuesExport::OnSaveStyle()
{
    ReadOutputOptions();
    if (!m_strStylePath.IsEmpty() && SaveStyle(m_strStylePath.GetString()))
        esMsgBox(7225, MB_ICONINFORMATION);
    else
        esMsgBox(7226, MB_ICONERROR);
}

void epDlgQuesExport::OnSaveStyleAs()
{
    ReadOutputOptions();
    const eString name(7218), title(7219);
    CFileDialog dialog(FALSE, u".qzt", name.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       kStyleFilter, this);
    // lpstrTitle just points at the text, so title has to live until the dialog has run.
    dialog.m_ofn.lpstrTitle = title.GetString();
    if (RunModalDialog(&dialog) != IDOK) return;
    // A read-only file is refused by the save itself, which leaves it as it was.
    const CString path = dialog.GetPathName();
    // m_strStylePath is not changed: later saves and the automatic one still go to "export.dat".
    if (!SaveStyle((LPCWSTR)path)) esMsgBox(7221, MB_ICONERROR);
}

void epDlgQuesExport::OnImportStyle()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kStyleFilter, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    const CString path = dialog.GetPathName();
    // A file that does not load changes nothing and says nothing.
    if (LoadStyle((LPCWSTR)path)) UpdateFormatLabel();
}

// The labels follow the format numbers 0 to 8, and those above 3 are bitmaps with a resolution:
// format 5 at 300 gives "JPG DPI:300", format 2 gives "EMF". A number outside the table gives an
// empty label.
zwstr epDlgQuesExport::FormatLabel(const esExportSetting& setting)
{
    static const WCHAR* const kLabels[] = {u"EMF dual", u"EMF plus", u"EMF", u"Wmf", u"Bmp",
                                           u"JPG",      u"GIF",      u"PNG", u"TIF"};
    if (setting.nFormat < 0 || setting.nFormat > 8) return zwstr();
    zwstr label(kLabels[setting.nFormat]);
    if (setting.nFormat > 3)
    {
        zwstr dpi;
        dpi.Format(u" DPI:%d", setting.nDpi);
        label += dpi;
    }
    return label;
}

void epDlgQuesExport::UpdateFormatLabel()
{
    if (GetSafeHwnd()) SetDlgItemText(IDC_QUES_EXPORT_FORMAT, FormatLabel(m_setting).GetString());
}

// "12.Algebra" gives "Algebra", "2024" stays "2024", "3." has nothing left and gives "Export", and
// "1.2 Sets" gives "2 Sets", as one group of digits is dropped. A blank after the digits is kept.
zwstr epDlgQuesExport::ProposedFileName(const zwstr& title, int isQuestion)
{
    if (isQuestion || title.IsEmpty()) return zwstr(u"Export");
    const WCHAR* text = title.GetString();
    int at = 0;
    while (text[at] >= u'0' && text[at] <= u'9')
        ++at;
    if (text[at] == 0) return title;
    if (text[at] == u'.') ++at;
    return text[at] ? zwstr(text + at) : zwstr(u"Export");
}

void epDlgQuesExport::OnOK()
{
    ReadOutputOptions();
    if (m_stems.empty()) return;
    CWnd* owner = AfxGetMainWnd();
    if (!owner) return;
    zwstr title;
    // Starts as a question, so a missing path or an item that is not found ends in the plain name
    // "Export".
    int isQuestion = 1;
    if (m_pPath)
    {
        // The bank was closed at the end of the reading in OnInitDialog, so the item is looked up
        // again for its title.
        std::unique_ptr<esQBank> bank;
        if (esQItem* item = FindBankItem(*m_pPath, bank))
        {
            isQuestion = item->isExam();
            title = item->GetTitle();
            bank->Close();
        }
    }
    const zwstr proposed = ProposedFileName(title, isQuestion);
    CFileDialog dialog(FALSE, u".zip", proposed.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       u" Zip file (zip)|*.zip|", owner);
    dialog.m_ofn.lpstrTitle = u"导出试题";
    if (RunModalDialog(&dialog) != IDOK) return;
    const CString path = dialog.GetPathName();
    ExportToFile((LPCWSTR)path);
}
