// The application's command line, profile in the registry and recent-file list.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "testsupport/testsupport.h"

#include <memory>

namespace
{

class CProfileApp : public CWinApp
{
public:
    CProfileApp() : CWinApp(u"Editor") {}
};

// A fresh registry file for the test.
class Profile : public ::testing::Test
{
protected:
    Profile() : m_env("XDG_CONFIG_HOME", m_dir.path().c_str()) { PlatformRegistryReload(); }
    ~Profile() override { PlatformRegistryReload(); }
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
};

} // namespace

TEST(CommandLine, ParseCommandLineTable)
{
    struct Case
    {
        const char16_t* line;
        int command;
        const char16_t* file;
        BOOL embedded;
    } cases[] = {
        {u"", CCommandLineInfo::FileNew, u"", FALSE},
        {u"a.qrd", CCommandLineInfo::FileOpen, u"a.qrd", FALSE},
        {u"\"C:\\My Files\\a b.qrd\"", CCommandLineInfo::FileOpen, u"C:\\My Files\\a b.qrd", FALSE},
        {u"/p a.qrd", CCommandLineInfo::FilePrint, u"a.qrd", FALSE},
        {u"-P a.qrd", CCommandLineInfo::FilePrint, u"a.qrd", FALSE},
        {u"/Embedding", CCommandLineInfo::FileNothing, u"", TRUE},
        {u"/Embedding a.qrd", CCommandLineInfo::FileOpen, u"a.qrd", TRUE},
        {u"/p /home/user/a.qrd", CCommandLineInfo::FilePrint, u"/home/user/a.qrd", FALSE},
        {u"/tmp/b.qrd", CCommandLineInfo::FileOpen, u"/tmp/b.qrd", FALSE},
    };
    for (const Case& c : cases)
    {
        CProfileApp app;
        std::u16string line = c.line;
        app.m_lpCmdLine = line.data();
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(c.command, info.m_nShellCommand) << testsupport::U8(c.line);
        EXPECT_EQ(CString(c.file), info.m_strFileName) << testsupport::U8(c.line);
        EXPECT_EQ(c.embedded, info.m_bRunEmbedded) << testsupport::U8(c.line);
    }
}

TEST_F(Profile, ValuesLiveUnderTheRegistryKeyAndProfileName)
{
    CProfileApp app;
    EXPECT_EQ(nullptr, app.GetAppRegistryKey()); // no key set: the file form is not ours
    app.SetRegistryKey(u"Maker");
    EXPECT_EQ(CString(u"Editor"), app.m_pszProfileName);

    EXPECT_TRUE(app.WriteProfileInt(u"Settings", u"Count", 42));
    EXPECT_TRUE(app.WriteProfileString(u"Settings", u"Name", u"value"));
    BYTE blob[] = {1, 2, 3};
    EXPECT_TRUE(app.WriteProfileBinary(u"Settings", u"Blob", blob, 3));

    PlatformRegistryReload();
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Maker\\Editor\\Settings", 0, KEY_READ, &key));
    RegCloseKey(key);
    EXPECT_EQ(42u, app.GetProfileInt(u"Settings", u"Count", 7));
    EXPECT_EQ(7u, app.GetProfileInt(u"Settings", u"Missing", 7));
    EXPECT_EQ(CString(u"value"), app.GetProfileString(u"Settings", u"Name"));
    EXPECT_EQ(CString(u"none"), app.GetProfileString(u"Settings", u"Missing", u"none"));
    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(u"Settings", u"Blob", &data, &bytes));
    std::unique_ptr<BYTE[]> own(data);
    ASSERT_EQ(3u, bytes);
    EXPECT_EQ(3, data[2]);

    // A null value deletes the entry, a null entry the section.
    EXPECT_TRUE(app.WriteProfileString(u"Settings", u"Name", nullptr));
    EXPECT_EQ(CString(u"gone"), app.GetProfileString(u"Settings", u"Name", u"gone"));
    EXPECT_TRUE(app.WriteProfileString(u"Settings", nullptr, nullptr));
    EXPECT_EQ(7u, app.GetProfileInt(u"Settings", u"Count", 7));
}

// Thirty files, newest first; a path opened again moves to the top; the list survives a restart.
TEST_F(Profile, RecentFilesKeepThirtyNewestFirst)
{
    auto name = [](int i)
    {
        CString s;
        s.Format(u"C:\\docs\\file%d.qrd", i);
        return s;
    };
    {
        CProfileApp app;
        app.SetRegistryKey(u"Maker");
        app.LoadStdProfileSettings(30);
        ASSERT_NE(nullptr, app.m_pRecentFileList);
        for (int i = 1; i <= 35; i++)
            app.AddToRecentFileList(name(i));
        CRecentFileList& list = *app.m_pRecentFileList;
        ASSERT_EQ(30, list.GetSize());
        EXPECT_EQ(name(35), list[0]);
        EXPECT_EQ(name(6), list[29]);

        app.AddToRecentFileList(u"c:/DOCS/file20.qrd"); // the same file, spelt otherwise
        EXPECT_EQ(CString(u"c:/DOCS/file20.qrd"), list[0]);
        EXPECT_EQ(name(35), list[1]);
        EXPECT_EQ(name(21), list[15]);
        EXPECT_EQ(name(19), list[16]);
        EXPECT_EQ(name(6), list[29]);
        EXPECT_EQ(0, app.ExitInstance());
    }
    CProfileApp again;
    again.SetRegistryKey(u"Maker");
    again.LoadStdProfileSettings(30);
    EXPECT_EQ(CString(u"c:/DOCS/file20.qrd"), (*again.m_pRecentFileList)[0]);
    EXPECT_EQ(name(6), (*again.m_pRecentFileList)[29]);
}

// The framework's texts exist in each language the program ships.
TEST(FrameworkTexts, EachTextInEachLanguage)
{
    CProfileApp app;
    const UINT ids[] = {AFX_IDS_IDLEMESSAGE,          AFX_IDS_SAVEFILE,           AFX_IDS_SAVEFILECOPY,
                        AFX_IDS_PREVIEWPAGEDESC,      AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_ASK_TO_SAVE,
                        AFX_IDP_FAILED_TO_CREATE_DOC, AFX_IDP_COMMAND_FAILURE,    AFX_IDP_PARSE_INT,
                        AFX_IDP_PARSE_REAL_RANGE};
    const LANGID languages[] = {LANGID_ENGLISH_US, LANGID_CHINESE_SIMPLIFIED, LANGID_KOREAN};
    for (UINT id : ids)
    {
        CString seen[3];
        for (int i = 0; i < 3; i++)
        {
            SetThreadUILanguage(languages[i]);
            EXPECT_TRUE(seen[i].LoadString(id)) << id << " " << languages[i];
            EXPECT_TRUE(FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), languages[i]))
                << id;
        }
        EXPECT_NE(seen[0], seen[1]) << id;
        EXPECT_NE(seen[0], seen[2]) << id;
    }
    SetThreadUILanguage(0);
    CString ready;
    ready.LoadString(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(CString(u"Ready"), ready);
}
