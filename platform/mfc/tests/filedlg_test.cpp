// CFileDialog: the framework's filter form, the object as the dialog's hook window (its parent
// the dialog with the name field), and the notifications as virtual functions.
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

#include <afxwin.h>
#include <gtest/gtest.h>

namespace
{

// Subclasses the framework's file dialog to count its notifications and steer two of them, then
// drives it through scripted modal runs. The first test switches the file type, presses OK twice
// and compares the path parts that remain readable after the dialog has closed; the second
// cancels. Each script is queued before DoModal, which blocks until the script ends the dialog.
class CCountingDialog : public CFileDialog
{
public:
    using CFileDialog::CFileDialog;
    // m_refusals is the number of OK presses still to be turned down.
    int m_inits = 0, m_typeChanges = 0, m_refusals = 1;
    bool m_sawNameField = false;
    CString m_folder;

protected:
    BOOL OnInitDialog() override
    {
        m_inits++;
        m_sawNameField = GetParent() && GetParent()->GetDlgItem(cmb13) != nullptr;
        return CFileDialog::OnInitDialog();
    }
    void OnTypeChange() override
    {
        // Filter indexes count from 1, so 2 is the Data entry.
        m_typeChanges++;
        // A save dialog puts the new type's extension on the name, as the program's does.
        SetControlText(edt1, GetOFN().nFilterIndex == 2 ? u"name.dat" : u"name.txt");
    }
    BOOL OnFileNameOK() override
    {
        m_folder = GetFolderPath();
        // Nonzero refuses the name and keeps the dialog open. Starting from 1, the first call
        // answers TRUE and the second FALSE.
        return m_refusals-- > 0;
    }
};

} // namespace

TEST(FrameworkFileDialog, NotificationsReachTheObjectAndAFirstRefusalKeepsTheDialog)
{
    testsupport::TempDir dir;
    ui::Session session;
    CCountingDialog dialog(FALSE, u"txt", u"name.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           u"Text (*.txt)|*.txt|Data (*.dat)|*.dat||");
    std::u16string folder = dir.Path("");
    // Drops the trailing separator, so the folder compares equal to GetFolderPath. The string must
    // outlive DoModal, because lpstrInitialDir only points into it.
    folder.pop_back();
    dialog.GetOFN().lpstrInitialDir = folder.c_str();
    session.AnswerFileDialog(
        [&](HWND hwnd)
        {
            SendDlgItemMessageW(hwnd, cmb1, CB_SETCURSEL, 1, 0);
            // CB_SETCURSEL sends no notification of its own, so the selection change is announced
            // by hand.
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM)GetDlgItem(hwnd, cmb1));
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); // refused once
            session.PumpUntilIdle();
            EXPECT_TRUE(IsWindow(hwnd));
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            session.PumpUntilIdle();
        });
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(1, dialog.m_inits);
    EXPECT_TRUE(dialog.m_sawNameField);
    EXPECT_EQ(1, dialog.m_typeChanges);
    EXPECT_EQ(CString(folder.c_str()), dialog.m_folder);
    EXPECT_EQ(CString((folder + u"/name.dat").c_str()), dialog.GetPathName());
    EXPECT_EQ(CString(u"name.dat"), dialog.GetFileName());
    EXPECT_EQ(CString(u"dat"), dialog.GetFileExt());
    EXPECT_EQ(CString(u"name"), dialog.GetFileTitle());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    // Frees the temporary window objects that GetParent and GetDlgItem created, as no idle loop
    // runs here to do it.
    CWnd::DeleteTempMap();
}

TEST(FrameworkFileDialog, CancelAnswersCancelAndKeepsTheName)
{
    ui::Session session;
    CFileDialog dialog(TRUE, nullptr, u"kept.txt");
    session.AnswerFileDialog([&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(CString(u"kept.txt"), dialog.GetPathName());
    CWnd::DeleteTempMap();
}
