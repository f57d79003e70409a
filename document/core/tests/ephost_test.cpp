/*
 * Checks how the data folder is found, how folders and files are tested or made, and how property
 * labels are fetched from the hosting program. The probe is tried both with explicit places and
 * through the process-wide call, which reads the environment and keeps its first answer until it
 * is reset. File checks run on temporary folders, with a stand-alone host recording the messages
 * that would be shown. Label lookups go through a registered object that has to be unregistered
 * before it dies.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include "document/core/ephost.h"
#include "document/testing/esobject_fixture.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
std::string S(const zwstr& s)
{
    return U8(std::u16string(s.GetString()));
}

// Makes one level only, so parents come first. A failed assertion leaves just this helper; the
// calling test records the failure and goes on.
void MakeDir(const std::string& path)
{
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
}

// The three places of the probe under one temporary tree.
struct Places
{
    // Declared before the paths because their initialisers use it; members are set up in the order
    // of declaration.
    TempDir dir{"dataprobe"};
    std::string app = dir.Native("app"), user = dir.Native("user"), common = dir.Native("common");
    Places()
    {
        MakeDir(app);
        MakeDir(user);
        MakeDir(common);
        // The per-user and all-users places are searched in a subfolder, whereas the program's
        // folder is searched directly.
        MakeDir(user + "/plumera");
        MakeDir(common + "/plumera");
    }
    int Probe(zwstr& base) const
    {
        return epProbeDataPath(zwstr(U16(app)), zwstr(U16(user)), zwstr(U16(common)), base);
    }
};

// The process-wide probe over a temporary per-user data folder and all-users list.
class DataFolder : public ::testing::Test
{
protected:
    // The remembered answer outlives a test, so it is dropped before and after each one; otherwise
    // a path in a deleted temporary folder would reach the next test.
    void SetUp() override { epResetDataPathForTest(); }
    void TearDown() override { epResetDataPathForTest(); }
    TempDir dir{"datafolder"};
    std::string user = dir.Native("user"), common = dir.Native("common");
};

class LabelHost : public es_app_implement
{
public:
    UINT GetPropitemStringID(UINT id) override
    {
        // Pairs of property id and string id; an id without a row falls through to 0, meaning no
        // label.
        static const UINT table[][2] = {{0x1802, 2329}, {0x1A02, 2330}, {0x1E02, 2327},
                                        {0x1F01, 2328}, {0x1F05, 2326}, {0x2104, 2325},
                                        {0x2201, 2331}, {0x2402, 3823}, {0x2403, 3822}};
        for (auto& row : table)
            if (row[0] == id) return row[1];
        return 0;
    }
};
} // namespace

// Each place wins only when it holds "prodata", the program's folder first.
TEST(DataProbe, StatusFollowsTheFirstPlaceHoldingProdata)
{
    Places p;
    // Starts non-empty to show that a failed probe clears the output.
    zwstr base = u"unchanged";
    EXPECT_EQ(p.Probe(base), 0);
    EXPECT_TRUE(base.IsEmpty());

    MakeDir(p.common + "/plumera/Prodata"); // found whatever its case
    EXPECT_EQ(p.Probe(base), 3);
    EXPECT_EQ(S(base), p.common + "/plumera");

    // The folders are added from the lowest priority to the highest, so each new one must take
    // over from the one found before: 3, then 2, then 1.
    MakeDir(p.user + "/plumera/prodata");
    EXPECT_EQ(p.Probe(base), 2);
    EXPECT_EQ(S(base), p.user + "/plumera");

    MakeDir(p.app + "/prodata");
    EXPECT_EQ(p.Probe(base), 1);
    EXPECT_EQ(S(base), p.app) << "the program's folder itself, without prodata";
}

TEST_F(DataFolder, ProbedOnceThroughTheXdgFolders)
{
    MakeDir(user);
    MakeDir(common);
    // The environment has to be in place before the first process-wide call, since that call fixes
    // the answer.
    ScopedEnv home("XDG_DATA_HOME", user.c_str());
    // The relative entry is skipped, as the XDG rules require, so the second entry is the one that
    // supplies the folder.
    std::string dirs = "relative/ignored:" + common + ":/elsewhere";
    ScopedEnv list("XDG_DATA_DIRS", dirs.c_str());
    MakeDir(common + "/plumera");
    MakeDir(common + "/plumera/prodata");
    zwstr base;
    ASSERT_EQ(epGetDataPath(base), 3);
    EXPECT_EQ(S(base), common + "/plumera");

    // Made later: not seen until the process starts again.
    MakeDir(user + "/plumera");
    MakeDir(user + "/plumera/prodata");
    EXPECT_EQ(epGetDataPath(base), 3);

    // After the reset the probe runs afresh, and the per-user folder now wins over the all-users
    // one.
    epResetDataPathForTest();
    EXPECT_EQ(epGetDataPath(base), 2);
    EXPECT_EQ(S(base), user + "/plumera");
}

TEST_F(DataFolder, NoDataFolderGivesNothingAndStaysSo)
{
    MakeDir(user);
    MakeDir(common);
    ScopedEnv home("XDG_DATA_HOME", user.c_str());
    ScopedEnv list("XDG_DATA_DIRS", common.c_str());
    zwstr base = u"x";
    EXPECT_EQ(epGetDataPath(base), 0);
    EXPECT_TRUE(base.IsEmpty());
    EXPECT_TRUE(epGetDataPath(u"Prodata", 1).IsEmpty());
    // Unlike the probe itself, these two leave the caller's string alone when there is no data
    // folder.
    zwstr out = u"kept";
    EXPECT_EQ(epGetStatePath(out), 0);
    EXPECT_EQ(epGetBackupPath(out), 0);
    EXPECT_EQ(S(out), "kept");
    MakeDir(user + "/plumera");
    MakeDir(user + "/plumera/prodata");
    EXPECT_TRUE(epGetDataPath(u"Prodata", 1).IsEmpty()) << "the first answer holds for the run";
}

TEST_F(DataFolder, NamedFoldersAreMadeWithOrWithoutASeparator)
{
    MakeDir(user);
    ScopedEnv home("XDG_DATA_HOME", user.c_str());
    MakeDir(user + "/plumera");
    MakeDir(user + "/plumera/prodata");
    const std::string base = user + "/plumera";

    // The second argument decides only whether the path ends in a separator; the named folder is
    // made either way if it is missing.
    EXPECT_EQ(S(epGetDataPath(u"Backup", 1)), base + "/Backup/");
    // A directory answers 16, not 1, so callers can test for nonzero but must not compare with 1.
    EXPECT_EQ(epIsDirectory(U16(base + "/Backup").c_str()), 16);
    EXPECT_EQ(S(epGetDataPath(u"Backup", 0)), base + "/Backup");
    EXPECT_EQ(S(epGetDataPath(nullptr, 0)), base);
    EXPECT_EQ(S(epGetDataPath(nullptr, 1)), base + "/");
    // The existing folder is spelled in lower case, yet the returned path keeps the caller's
    // spelling.
    EXPECT_EQ(S(epGetDataPath(u"PRODATA", 0)), base + "/PRODATA") << "found without regard to case";

    zwstr out;
    EXPECT_EQ(epGetStatePath(out), 1);
    EXPECT_EQ(S(out), base + "/EState/");
    EXPECT_EQ(epGetBackupPath(out), 1);
    EXPECT_EQ(S(out), base + "/Backup/");

    // One level only: a missing parent makes the folder impossible.
    EXPECT_TRUE(epGetDataPath(u"missing/child", 1).IsEmpty());
}

TEST(FileTests, DirectoryFileAndMissingPath)
{
    TempDir dir("filetests");
    dir.Write("plain.txt", "x");
    EXPECT_EQ(epIsDirectory(U16(dir.path()).c_str()), 16);
    EXPECT_EQ(epIsDirectory(dir.Path("plain.txt").c_str()), 0);
    EXPECT_EQ(epIsDirectory(dir.Path("none").c_str()), 0);

    estest::Host host;
    // The host supplies the message texts by id and keeps each shown message with its flags, so
    // the test can check text and icon.
    host.strings.push_back({2585, u"Missing: %s"});
    host.strings.push_back({2586, u"Read-only: %s"});
    EXPECT_EQ(epFileExist(dir.Path("plain.txt").c_str(), 1), 1);
    EXPECT_EQ(epFileExist(dir.Path("none").c_str(), 0), 0);
    EXPECT_TRUE(host.shown.empty()) << "nothing shown unless asked";
    EXPECT_EQ(epFileExist(dir.Path("none").c_str(), 1), 0);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, u"Missing: " + dir.Path("none"));
    EXPECT_EQ(host.shown[0].second, (UINT)MB_ICONINFORMATION);

    EXPECT_EQ(epFileReadOnly(zwstr(dir.Path("plain.txt")), 1), 0);
    EXPECT_EQ(epFileReadOnly(zwstr(dir.Path("none")), 1), 0) << "a missing file is not read-only";
    ASSERT_EQ(chmod(dir.Native("plain.txt").c_str(), 0444), 0);
    EXPECT_EQ(epFileReadOnly(zwstr(dir.Path("plain.txt")), 0), 1);
    // The count is still 1: the read-only check just made was told to stay silent.
    EXPECT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(epFileReadOnly(zwstr(dir.Path("plain.txt")), 1), 1);
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[1].first, u"Read-only: " + dir.Path("plain.txt"));
    // Gives back write permission, undoing the change made for the check.
    chmod(dir.Native("plain.txt").c_str(), 0644);
}

TEST(FileTests, LocalFileBesideTheProgramOrInTheCommonFolder)
{
    // The test program itself lies beside the program.
    std::string self = S(epGetAppPath());
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self.back(), '/');

    TempDir dir("localfile");
    // Sends the all-users folder into the temporary tree, so the fallback path is predictable and
    // nothing is written elsewhere.
    ScopedEnv list("XDG_DATA_DIRS", dir.path().c_str());
    // A file that exists beside the program wins.
    WCHAR module[1024];
    DWORD n = GetModuleFileNameW(nullptr, module, 1024);
    ASSERT_GT(n, 0u);
    std::u16string exe(module, n);
    // The running executable is the one file sure to exist beside the program, so its bare name
    // must resolve to its full path.
    std::u16string name = exe.substr(exe.rfind(u'/') + 1);
    EXPECT_EQ(std::u16string(epGetLocalFileName(name.c_str()).GetString()), exe);

    EXPECT_EQ(S(epGetLocalFileName(u"settings.dat")), dir.path() + "/plumera/settings.dat");
    EXPECT_EQ(epIsDirectory(U16(dir.path() + "/plumera").c_str()), 16) << "the folder is made";
    EXPECT_EQ(epFileExist(U16(dir.path() + "/plumera/settings.dat").c_str(), 0), 0) << "the file is not";
    // Without a name the result is the common folder itself, with its separator.
    EXPECT_EQ(S(epGetLocalFileName(nullptr)), dir.path() + "/plumera/");
}

TEST(HostHook, LabelsOnlyThroughTheRegisteredProgram)
{
    EXPECT_EQ(es_static_object::GetPropitemStringID(0x1802), 0u);
    LabelHost host;
    es_static_object::set_implement(&host);
    // The last row, 0x2105, is unknown to the host and must give 0.
    const UINT expected[][2] = {{0x1802, 2329}, {0x1A02, 2330}, {0x1E02, 2327}, {0x1F01, 2328}, {0x1F05, 2326},
                                {0x2104, 2325}, {0x2201, 2331}, {0x2402, 3823}, {0x2403, 3822}, {0x2105, 0}};
    for (auto& row : expected)
        EXPECT_EQ(es_static_object::GetPropitemStringID(row[0]), row[1]) << std::hex << row[0];
    // The host is a local object, so the pointer to it is taken back before the test ends; lookups
    // then give 0 again.
    es_static_object::set_implement(nullptr);
    EXPECT_EQ(es_static_object::GetPropitemStringID(0x1802), 0u);
}
