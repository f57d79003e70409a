// The file dialog behind GetOpenFileNameW / GetSaveFileNameW, driven inside its modal loop: the
// list by folder and type, typed names, folders and patterns, the flags' checks, the default
// extension, the hook's notifications and refusal, and the caller's buffer.
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

namespace
{

// Runs the open and save dialogs and checks what they list, what they hand back and what the hook
// is told. Both calls stay in a modal loop until the dialog ends, so a test queues a callback with
// AnswerFileDialog beforehand; it runs inside that loop, drives the dialog and copies out what it
// sees, often through ListItems, which reads the list box row by row. The hook has no context of
// its own here and shares g_notes and g_refuseOk with the tests, so the fixture resets both.
// Within one test the record and its buffer carry over from one dialog to the next.
std::vector<std::u16string> ListItems(HWND dialog)
{
    std::vector<std::u16string> items;
    int n = (int)SendDlgItemMessageW(dialog, lst1, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++)
    {
        WCHAR text[300]{};
        SendDlgItemMessageW(dialog, lst1, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

// Notification codes in the order the hook received them.
std::vector<UINT> g_notes;
// Nonzero makes the hook refuse the chosen name; a test may change it while the dialog is open.
UINT_PTR g_refuseOk = 0;
UINT_PTR CALLBACK Hook(HWND hwnd, UINT msg, WPARAM, LPARAM lParam)
{
    if (msg != WM_NOTIFY) return 0;
    auto* n = reinterpret_cast<OFNOTIFYW*>(lParam);
    g_notes.push_back(n->hdr.code);
    if (n->hdr.code == CDN_FILEOK)
    {
        // A dialog procedure's return value only says whether the message was handled; the result
        // itself travels in DWLP_MSGRESULT. A refusal needs both to be nonzero, and with 0 in both
        // the name is accepted.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, (LONG_PTR)g_refuseOk);
        return g_refuseOk;
    }
    return 0;
}

class FileDialog : public ::testing::Test
{
protected:
    FileDialog()
    {
        for (const char* name : {"a.txt", "b.TXT", "c.dat"})
            m_dir.Write(name, "x");
        std::filesystem::create_directory(m_dir.Native("sub"));
        m_dir.Write("sub/inner.txt", "y");
        m_folder = m_dir.Path("");
        // The expected paths are built as m_folder + u"/name", so a separator left here would
        // appear twice.
        m_folder.pop_back(); // no trailing separator
        m_ofn.lStructSize = sizeof m_ofn;
        // Pairs of label and pattern, each ended by a zero; the literal's own terminator adds the
        // second zero that closes the list.
        m_ofn.lpstrFilter = u"Text (*.txt)\0*.txt\0All files\0*.*\0";
        m_ofn.lpstrFile = m_file;
        // Counted in characters, not bytes, and must match the length of m_file.
        m_ofn.nMaxFile = 512;
        // Points into m_folder, which therefore must not change or go away while m_ofn is in use.
        m_ofn.lpstrInitialDir = m_folder.c_str();
        g_notes.clear();
        g_refuseOk = 0;
    }
    // Declared before the session and so destroyed after it: the folder outlasts any dialog that
    // is still showing it.
    testsupport::TempDir m_dir;
    std::u16string m_folder;
    ui::Session m_session;
    OPENFILENAMEW m_ofn{};
    WCHAR m_file[512]{};
};

} // namespace

TEST_F(FileDialog, TheListShowsFoldersThenFilesOfTheChosenTypeWithoutRegardToCase)
{
    m_ofn.Flags = OFN_ENABLEHOOK;
    m_ofn.lpfnHook = &Hook;
    std::vector<std::u16string> text, all;
    m_session.AnswerFileDialog(
        [&](HWND dialog)
        {
            text = ListItems(dialog);
            SendDlgItemMessageW(dialog, cmb1, CB_SETCURSEL, 1, 0);
            // CB_SETCURSEL does not notify the parent, so the change is announced by hand; without
            // this the list would keep the old type.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, cmb1));
            all = ListItems(dialog);
            m_session.FileDialogChoose(dialog, u"c.dat");
        });
    ASSERT_TRUE(GetOpenFileNameW(&m_ofn));
    EXPECT_EQ((std::vector<std::u16string>{u"[..]", u"[sub]", u"a.txt", u"b.TXT"}), text);
    EXPECT_EQ((std::vector<std::u16string>{u"[..]", u"[sub]", u"a.txt", u"b.TXT", u"c.dat"}), all);
    EXPECT_EQ(m_folder + u"/c.dat", std::u16string(m_file));
    // The filter index counts from 1, so the combo box's item 1 comes back as 2.
    EXPECT_EQ(2u, m_ofn.nFilterIndex);
    // Skips the folder and one separator: with a folder of 20 characters the name starts at index
    // 21.
    EXPECT_EQ(m_folder.size() + 1, m_ofn.nFileOffset);
    EXPECT_EQ(u"dat", std::u16string(m_file + m_ofn.nFileExtension));
    // The comparison is exact, so a further notification, for instance for a folder or selection
    // change, would fail it.
    EXPECT_EQ((std::vector<UINT>{CDN_INITDONE, CDN_TYPECHANGE, CDN_FILEOK}), g_notes);
}

TEST_F(FileDialog, TypedFoldersAndPatternsChangeTheListAndDoNotEndTheDialog)
{
    std::vector<std::u16string> inSub, pattern;
    m_session.AnswerFileDialog(
        [&](HWND dialog)
        {
            m_session.FileDialogChoose(dialog, u"sub");
            inSub = ListItems(dialog);
            // Names are taken relative to the folder on show, so this step has to come back from
            // sub before the pattern is tried.
            m_session.FileDialogChoose(dialog, u"..");
            // The typed pattern takes the place of the chosen type *.txt, while folders stay
            // listed whatever the pattern.
            m_session.FileDialogChoose(dialog, u"*.dat");
            pattern = ListItems(dialog);
            // A path that names an existing file ends the dialog, even though the list shows
            // another folder at that moment.
            m_session.FileDialogChoose(dialog, u"sub/inner.txt");
        });
    ASSERT_TRUE(GetOpenFileNameW(&m_ofn));
    EXPECT_EQ((std::vector<std::u16string>{u"[..]", u"inner.txt"}), inSub);
    EXPECT_EQ((std::vector<std::u16string>{u"[..]", u"[sub]", u"c.dat"}), pattern);
    EXPECT_EQ(m_folder + u"/sub/inner.txt", std::u16string(m_file));
}

TEST_F(FileDialog, FlagsCheckTheNameBeforeTheDialogEnds)
{
    // A file that must exist and does not: told, and the dialog stays until cancelled.
    m_ofn.Flags = OFN_FILEMUSTEXIST;
    m_session.AnswerMessageBox(IDOK);
    m_session.AnswerFileDialog(
        [&](HWND dialog)
        {
            m_session.FileDialogChoose(dialog, u"missing.txt");
            EXPECT_TRUE(IsWindow(dialog));
            // The refused name leaves the modal loop running, so the callback must end the dialog
            // itself or the call below would not return.
            m_session.Click(IDCANCEL);
        });
    EXPECT_FALSE(GetOpenFileNameW(&m_ofn));
    // Zero tells a cancelled dialog from one that failed; both return FALSE.
    EXPECT_EQ(0u, CommDlgExtendedError());
    ASSERT_EQ(1u, m_session.MessageBoxTexts().size());
    EXPECT_NE(std::u16string::npos, m_session.MessageBoxTexts()[0].find(u"missing.txt"));

    // Saving over a file asks; No keeps the dialog, Yes takes the name.
    m_ofn.Flags = OFN_OVERWRITEPROMPT;
    // Answers are used in the order queued: No for the first attempt, Yes for the second.
    m_session.AnswerMessageBox(IDNO);
    m_session.AnswerMessageBox(IDYES);
    m_session.AnswerFileDialog(
        [&](HWND dialog)
        {
            m_session.FileDialogChoose(dialog, u"a.txt");
            EXPECT_TRUE(IsWindow(dialog));
            m_session.FileDialogChoose(dialog, u"a.txt");
        });
    ASSERT_TRUE(GetSaveFileNameW(&m_ofn));
    // The session keeps the texts of all its boxes: one for the missing file above and two
    // overwrite questions.
    EXPECT_EQ(3u, m_session.MessageBoxTexts().size());
    EXPECT_EQ(m_folder + u"/a.txt", std::u16string(m_file));
}

TEST_F(FileDialog, ADefaultExtensionCompletesABareName)
{
    // Given without the dot, which the dialog puts in: report becomes report.txt.
    m_ofn.lpstrDefExt = u"txt";
    m_session.AnswerFileDialog([&](HWND dialog) { m_session.FileDialogChoose(dialog, u"report"); });
    ASSERT_TRUE(GetSaveFileNameW(&m_ofn));
    EXPECT_EQ(m_folder + u"/report.txt", std::u16string(m_file));
    // A name with its own extension keeps it and is flagged as different.
    m_session.AnswerFileDialog([&](HWND dialog) { m_session.FileDialogChoose(dialog, u"report.csv"); });
    ASSERT_TRUE(GetSaveFileNameW(&m_ofn));
    EXPECT_EQ(m_folder + u"/report.csv", std::u16string(m_file));
    // Flags also carries results back: csv is not the default txt, so the dialog sets this bit in
    // the caller's record.
    EXPECT_TRUE(m_ofn.Flags & OFN_EXTENSIONDIFFERENT);
}

TEST_F(FileDialog, TheHookMayRefuseANameAndSetTheNameField)
{
    m_ofn.Flags = OFN_ENABLEHOOK;
    m_ofn.lpfnHook = &Hook;
    g_refuseOk = 1;
    m_session.AnswerFileDialog(
        [&](HWND dialog)
        {
            // The hook refuses this name, so the dialog has to be still open for the steps that
            // follow.
            m_session.FileDialogChoose(dialog, u"a.txt");
            EXPECT_TRUE(IsWindow(dialog));
            // The name field answers to edt1 as the hooks expect.
            SendMessageW(dialog, CDM_SETCONTROLTEXT, edt1, (LPARAM)u"b.TXT");
            WCHAR typed[64]{};
            SendMessageW(dialog, CDM_GETSPEC, 64, (LPARAM)typed);
            EXPECT_EQ(std::u16string(u"b.TXT"), typed);
            // Lifted before OK is pressed again, or the hook would turn down the second name as
            // well.
            g_refuseOk = 0;
            // OK is pressed directly, without typing a name through FileDialogChoose, so the
            // result proves that the text set by CDM_SETCONTROLTEXT is the one used.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            m_session.PumpUntilIdle();
        });
    ASSERT_TRUE(GetOpenFileNameW(&m_ofn));
    EXPECT_EQ(m_folder + u"/b.TXT", std::u16string(m_file));
}

TEST_F(FileDialog, ABufferTooSmallFailsWithTheSizeNeeded)
{
    m_ofn.nMaxFile = 4;
    m_session.AnswerFileDialog([&](HWND dialog) { m_session.FileDialogChoose(dialog, u"a.txt"); });
    EXPECT_FALSE(GetOpenFileNameW(&m_ofn));
    EXPECT_EQ((DWORD)FNERR_BUFFERTOOSMALL, CommDlgExtendedError());
    // The needed size is left in the buffer's first character: the folder, 6 characters for /a.txt
    // and 1 for the terminator. A folder of 20 characters gives 27.
    EXPECT_EQ(m_folder.size() + 7, (size_t)m_file[0]);
    // A structure of the wrong size is refused before anything is shown.
    m_ofn.lStructSize = 8;
    EXPECT_FALSE(GetOpenFileNameW(&m_ofn));
    EXPECT_EQ((DWORD)CDERR_STRUCTSIZE, CommDlgExtendedError());
}

// Where the list starts: the folder of the name given, else the caller's folder, else where the
// last dialog ended, else the user's documents (the variable, else user-dirs.dirs, when the folder
// exists), else home; never the working folder the program happened to start in. "@" stands for
// the case's own folder, which goes with the case, so that no case's last dialog reaches the next.
TEST(FileDialogStart, TheListStartsInTheNamesFolderElseTheCallersElseTheLastElseTheUsersDocuments)
{
    struct Case
    {
        // Printed when a check fails, to tell which row of the table it was.
        const char* what;
        const char* userDirs;    // XDG_DOCUMENTS_DIR's value in user-dirs.dirs; null: no file
        const char* variable;    // XDG_DOCUMENTS_DIR; null: unset
        const char* file;        // lpstrFile
        // An empty string is a case of its own, apart from null: the dialog gets a pointer to it
        // and must still move on to the next choice.
        const char* initialDir;  // lpstrInitialDir; null: none
        const char* chosenFirst; // a file an earlier dialog of the process ended with; null: none
        const char* expected;
    };
    const Case cases[] = {
        {"user-dirs.dirs names a folder", "$HOME/Documents", nullptr, "report.txt", nullptr, nullptr,
         "@/home/Documents"},
        {"user-dirs.dirs names a missing folder", "$HOME/Missing", nullptr, "report.txt", nullptr, nullptr,
         "@/home"},
        {"the variable wins over the file", "$HOME/Documents", "@/papers", "report.txt", nullptr, nullptr,
         "@/papers"},
        {"nothing configured", nullptr, nullptr, "report.txt", nullptr, nullptr, "@/home"},
        {"the name's folder wins over the caller's", "$HOME/Documents", nullptr, "@/given/report.txt",
         "@/initial", nullptr, "@/given"},
        {"the caller's folder", "$HOME/Documents", nullptr, "report.txt", "@/initial", nullptr, "@/initial"},
        {"an empty caller's folder is none", "$HOME/Documents", nullptr, "report.txt", "", nullptr,
         "@/home/Documents"},
        {"the last dialog's folder", "$HOME/Documents", nullptr, "report.txt", nullptr, "@/chosen/first.txt",
         "@/chosen"},
        {"the caller's folder over the last dialog's", "$HOME/Documents", nullptr, "report.txt", "@/initial",
         "@/chosen/first.txt", "@/initial"},
    };
    ui::Session session;
    for (const Case& c : cases)
    {
        // Made anew for each case, although the session and the folder remembered from the last
        // dialog live on across the loop.
        testsupport::TempDir dir;
        // Replaces a leading @ by the case's folder: with /tmp/x, "@/home" gives /tmp/x/home. Text
        // without it comes back unchanged and null becomes an empty string, so callers that care
        // about null must test the original pointer.
        auto at = [&](const char* text)
        {
            std::string s = text ? text : "";
            if (s.compare(0, 1, "@") == 0) s.replace(0, 1, dir.path());
            return s;
        };
        // Missing is deliberately not among these, so the case that names it has to fall back to
        // home.
        for (const char* folder : {"home/Documents", "config", "papers", "given", "initial", "chosen"})
            std::filesystem::create_directories(dir.Native(folder));
        // $HOME is written as it stands, for the dialog to expand against the HOME set below.
        // Without a value no file is written, though its folder exists.
        if (c.userDirs)
            dir.Write("config/user-dirs.dirs", std::string("XDG_DOCUMENTS_DIR=\"") + c.userDirs + "\"\n");
        testsupport::ScopedEnv home("HOME", dir.Native("home").c_str());
        testsupport::ScopedEnv config("XDG_CONFIG_HOME", dir.Native("config").c_str());
        std::string variable = at(c.variable);
        // All three variables are set for every case, so the account running the tests has no
        // influence on where the list starts.
        testsupport::ScopedEnv documents("XDG_DOCUMENTS_DIR", c.variable ? variable.c_str() : nullptr);

        OPENFILENAMEW ofn{};
        WCHAR file[512]{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = file;
        ofn.nMaxFile = 512;
        if (c.chosenFirst)
        {
            std::u16string chosen = testsupport::U16(at(c.chosenFirst));
            // A full path is chosen and accepted, since it is an accepted name that makes this the
            // last dialog's folder.
            session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, chosen); });
            ASSERT_TRUE(GetSaveFileNameW(&ofn)) << c.what;
            ASSERT_EQ(chosen, std::u16string(file)) << c.what;
        }
        std::u16string name = testsupport::U16(at(c.file));
        std::copy(name.begin(), name.end(), file);
        // The buffer may still hold the longer path of the first dialog. For report.txt the zero
        // goes to index 10 and cuts off what is left of it.
        file[name.size()] = 0;
        std::u16string initialDir = testsupport::U16(at(c.initialDir));
        // Decided by the table's pointer, because initialDir is an empty string both for null and
        // for "".
        ofn.lpstrInitialDir = c.initialDir ? initialDir.c_str() : nullptr;
        std::u16string folder, shownName;
        session.AnswerFileDialog(
            [&](HWND dialog)
            {
                WCHAR text[512]{};
                SendMessageW(dialog, CDM_GETFOLDERPATH, 512, (LPARAM)text);
                folder = text;
                SendMessageW(dialog, CDM_GETSPEC, 512, (LPARAM)text);
                shownName = text;
                // The folder and name are already copied out, so cancelling is enough, and the
                // call below returns FALSE.
                session.Click(IDCANCEL);
            });
        EXPECT_FALSE(GetSaveFileNameW(&ofn)) << c.what;
        session.ExpectModalsDone();
        // The folder is compared without a trailing separator, as the table writes it.
        EXPECT_EQ(at(c.expected), testsupport::U8(folder)) << c.what;
        // Holds for the row whose file has a folder too: @/given/report.txt sends the list to
        // given and leaves the bare name in the field.
        EXPECT_EQ(u"report.txt", shownName) << c.what;
    }
}
