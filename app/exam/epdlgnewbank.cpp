// The new-bank dialog.
#include "app/exam/epdlgnewbank.h"
#include "platform/user/include/user_dlgtext.h"

#include <afxdlgs.h>
#include <algorithm>
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/exam/bank/esqbank.h"
#include "ui/controls/xprofile.h"

namespace
{
#include "app/exam/epdlgnewbank.dlg.h"

// A number without text shows no box; the caller refuses the input all the same.
void ShowIfAny(WORD number)
{
    eString text(number);
    if (!text.IsEmpty()) esMsgBox(text.GetString(), MB_ICONINFORMATION);
}

// Both separators are accepted, even mixed, and the later one wins: "C:/Banks\a.qdb" gives 8. With
// neither, the result is negative.
int LastSeparator(const zwstr& path)
{
    return std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
}
} // namespace

epDlgNewBank::epDlgNewBank(const zwstr& path, const zwstr& name, CWnd* owner)
    : epModalDialog(IDD_NEW_BANK, owner), m_strName(name.GetString()), m_strPath(path.GetString())
{
    InitModalIndirect(&kNewBankTemplate, owner);
}

BOOL epDlgNewBank::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // EM_LIMITTEXT restricts what the user types, not text set by the program, so the proposed
    // values are shown whole.
    SendDlgItemMessage(IDC_NEW_BANK_NAME, EM_LIMITTEXT, kMaxName, 0);
    SendDlgItemMessage(IDC_NEW_BANK_PATH, EM_LIMITTEXT, kMaxPath, 0);
    UpdateData(FALSE);
    return TRUE;
}

void epDlgNewBank::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NEW_BANK_NAME, m_strName);
    DDX_Text(dx, IDC_NEW_BANK_PATH, m_strPath);
    DDX_Check(dx, IDC_NEW_BANK_DEFAULT, m_nDefault);
}

BOOL epDlgNewBank::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The template's own OK and Cancel buttons.
    if (LOWORD(wParam) == IDC_NEW_BANK_OK && HIWORD(wParam) == BN_CLICKED)
    {
        OnOK();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_NEW_BANK_CANCEL && HIWORD(wParam) == BN_CLICKED)
    {
        OnCancel();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_NEW_BANK_BROWSE && HIWORD(wParam) == BN_CLICKED)
    {
        OnBrowse();
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgNewBank::OnBrowse()
{
    CString initial;
    // Read straight from the edit, so the chooser starts from a path just typed and not from the
    // older member.
    GetDlgItemText(IDC_NEW_BANK_PATH, initial);
    const eString filter(3811);
    // A new bank's file does not exist yet: a chooser that insists on an existing file could
    // only give a path that OK refuses as taken.
    CFileDialog dialog(FALSE, nullptr, (LPCWSTR)initial, OFN_READONLY | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       filter.GetString(), this);
    if (RunModalDialog(&dialog) != IDOK) return;
    m_strPath = dialog.GetPathName();
    // Both edits show the members again (a name typed since the dialog opened goes with it).
    UpdateData(FALSE);
}

void epDlgNewBank::OnOK()
{
    if (!UpdateData(TRUE)) return;
    const zwstr name = GetName();
    // The name is checked before the path because ValidateBankPath may create a folder and store a
    // setting, which a refused name must not cause.
    if (name.IsEmpty())
    {
        ShowIfAny(3814);
        return;
    }
    if (zApiCheckFilename(name.GetString()) != 0)
    {
        ShowIfAny(3812);
        return;
    }
    if (ValidateBankPath()) EndDialog(IDOK);
}

int epDlgNewBank::ValidateBankPath()
{
    const zwstr path = GetPath();
    const int slash = LastSeparator(path);
    // Refuses a bare file name and also a path whose only separator is its first character, as in
    // "/a.qdb", since neither leaves a folder part.
    if (slash <= 0)
    {
        ShowIfAny(3809);
        return 0;
    }
    const zwstr folder = path.Left((unsigned)slash);
    zwstr file = path.Mid((unsigned)slash + 1, (unsigned)(path.GetLength() - slash - 1));
    // Completes the extension: "a." and "a" both become "a.qdb", while "a.b" stays as typed.
    if (!file.IsEmpty() && file.GetLast() == u'.')
        file.Append(u"qdb");
    else if (file.Find(u'.') < 0)
        file.Append(u".qdb");
    if (folder.IsEmpty() || zApiCheckFilename(file.GetString()) != 0)
    {
        ShowIfAny(3809);
        return 0;
    }
    const WCHAR separator = path.GetAt((unsigned)slash);
    zwstr full(folder);
    full.Append(separator);
    full.Append(file.GetString());
    // Tested with the extension added, so typing "a" is refused when "a.qdb" exists. A folder of
    // that name counts as taken too.
    if (GetFileAttributesW(full.GetString()) != INVALID_FILE_ATTRIBUTES)
    {
        ShowIfAny(3810);
        return 0;
    }
    // A folder part of two characters, such as "C:", is a bare drive and is neither looked up nor
    // created. Any other missing folder is created here, before the dialog closes.
    if (folder.GetLength() > 2 && !zApiIsDir(folder.GetString()) && !zApiCreateDir(folder.GetString()))
    {
        ShowIfAny(3809);
        return 0;
    }
    // Stores the completed path, so the caller creates the bank under the very name that was
    // checked.
    m_strPath = full.GetString();
    xProfile().WriteString(u"Settings", u"DefBankPath", folder.GetString());
    return 1;
}

zwstr ProposeBankFile()
{
    zwstr folder = xProfile().GetString(u"Settings", u"DefBankPath", u"");
    // ValidateBankPath stores the folder without its last separator, so one is added before the
    // file name is joined on.
    if (!folder.IsEmpty() && folder.GetLast() != u'\\' && folder.GetLast() != u'/') folder.Append(u'/');
    if (folder.IsEmpty()) folder = epGetDataPath(u"QBank", 1);
    zwstr candidate = folder + zwstr(u"MyBank.qdb");
    // Takes the first free name: with MyBank.qdb and MyBank1.qdb present it proposes MyBank2.qdb.
    for (int n = 1; GetFileAttributesW(candidate.GetString()) != INVALID_FILE_ATTRIBUTES; ++n)
    {
        zwstr name;
        name.Format(u"MyBank%d.qdb", n);
        candidate = folder + name;
    }
    return candidate;
}

// Returns the new bank's path, or an empty string both when the user cancels and when creation
// fails; a failure has already been shown by then, so the caller need not report it.
zwstr CreateLocalBank(const zwstr& proposedName, CWnd* owner)
{
    epDlgNewBank dialog(ProposeBankFile(), proposedName, owner);
    if (RunModalDialog(&dialog) != IDOK) return zwstr();
    const zwstr name = dialog.GetName();
    if (name.IsEmpty()) return zwstr();
    const zwstr path = dialog.GetPath();
    esQBank bank(path);
    const int made = bank.Create(0, name);
    bank.Close();
    if (!made)
    {
        // The reason, then the file it is about when the reason does not name it already.
        zwstr message = bank.GetLastErrorMessage();
        if (message.Find(path.GetString()) < 0) message << u"\n" << path.GetString();
        esMsgBox(message.GetString(), MB_ICONINFORMATION);
        return zwstr();
    }
    return path;
}
