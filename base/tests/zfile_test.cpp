// Files: zFile over a file handle, and the zBufferFile spill file.
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "base/zfile.h"
#include "base/zstring.h"

namespace
{
class FileTest : public ::testing::Test
{
protected:
    std::u16string Path(const std::string& name) { return tmp.Path(name); }
    std::string Native(const std::string& name) { return tmp.Native(name); }
    std::string Contents(const std::string& name) { return tmp.Read(name); }
    void Put(const std::string& name, const std::string& bytes) { tmp.Write(name, bytes); }
    testsupport::TempDir tmp{"zfile"};
};
} // namespace

TEST_F(FileTest, OpenModes)
{
    std::u16string path = Path("a.bin");
    zFile missing;
    EXPECT_EQ(missing.Open(path.c_str(), zFile::modeRead, 1), 0);
    EXPECT_EQ(missing.Open(path.c_str(), zFile::modeReadWrite, 1), 0);
    EXPECT_EQ(missing.IsOpen(), 0);

    Put("a.bin", "old contents");
    {
        zFile f(path.c_str(), zFile::modeWrite, 0);
        ASSERT_EQ(f.IsOpen(), 1);
        EXPECT_EQ(f.GetLength(), 0) << "opening for writing truncates";
        EXPECT_EQ(f.Write("0123456789", 10), 1);
    }
    EXPECT_EQ(Contents("a.bin"), "0123456789");
    zFile f(path.c_str(), 2, 0);
    ASSERT_EQ(f.IsOpen(), 1);
    EXPECT_EQ(f.GetLength(), 10);
    EXPECT_EQ(f.Seek(-2, 2), 1);
    EXPECT_EQ(f.GetPosition(), 8);
    char buf[4] = {};
    EXPECT_EQ(f.Read(buf, 2), 1);
    EXPECT_STREQ(buf, "89");
    EXPECT_EQ(f.Read(nullptr, 1), -1);
    f.Seek(8, 0);
    EXPECT_EQ(f.Read(buf, 3), 0) << "a short read fails";
    EXPECT_EQ(f.GetPosition(), 10) << "past the bytes that did arrive";
    EXPECT_EQ(f.SetFileSize(4), 1);
    EXPECT_EQ(f.GetLength(), 4);
    f.Close();
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_EQ(f.GetLength(), 0);
    EXPECT_EQ(f.GetPosition(), -1);
    EXPECT_EQ(f.Seek(0, 0), 0);
    EXPECT_EQ(f.SetFileSize(0), 0);
    EXPECT_EQ(f.Read(buf, 1), 0);
    EXPECT_EQ(f.Write("x", 1), 0);
    EXPECT_EQ(Contents("a.bin"), "0123");
}

TEST_F(FileTest, SharingBetweenHandles)
{
    std::u16string path = Path("s.bin");
    zFile writer(path.c_str(), zFile::modeWrite, 1);
    ASSERT_EQ(writer.IsOpen(), 1);
    zFile reader;
    EXPECT_EQ(reader.Open(path.c_str(), zFile::modeRead, 1), 0) << "writer shares writing only";
    writer.Close();
    EXPECT_EQ(reader.Open(path.c_str(), zFile::modeRead, 1), 1);
    zFile second(path.c_str(), zFile::modeRead, 1);
    EXPECT_EQ(second.IsOpen(), 1) << "two readers that share reading";
    zFile exclusive(path.c_str(), zFile::modeRead, 0);
    EXPECT_EQ(exclusive.IsOpen(), 0);
    reader.Close();
    second.Close();
    EXPECT_EQ(exclusive.Open(path.c_str(), zFile::modeRead, 0), 1);
    EXPECT_EQ(zFile::VerifyAccess(path.c_str()), 0) << "open elsewhere";
    exclusive.Close();
    EXPECT_EQ(zFile::VerifyAccess(path.c_str()), 1);
}

TEST_F(FileTest, VerifyAccessRefusesMissingAndReadOnlyFiles)
{
    EXPECT_EQ(zFile::VerifyAccess(Path("none").c_str()), 0);
    Put("ro.txt", "x");
    chmod(Native("ro.txt").c_str(), 0444);
    EXPECT_EQ(zFile::VerifyAccess(Path("ro.txt").c_str()), 0);
    zFile f;
    EXPECT_EQ(f.Open(Path("ro.txt").c_str(), zFile::modeWrite, 0), 0);
    EXPECT_EQ(Contents("ro.txt"), "x") << "a refused open leaves the file alone";
}

TEST_F(FileTest, TextWriters)
{
    std::u16string path = Path("t.txt");
    zFile f(path.c_str(), zFile::modeWrite, 0);
    EXPECT_EQ(f.WriteAsUTF8(u"", 0), 1);
    EXPECT_EQ(f.WriteAsUTF8(nullptr, 0), 0);
    EXPECT_EQ(f.WriteAsUTF8(u"\u00E9", 0), 1);
    EXPECT_EQ(f.WriteAsUTF8(u"abcdef", 2), 1);
    EXPECT_EQ(f.WriteStr("|"), 1);
    EXPECT_EQ(f.WriteWStr(u"中"), 1);
    // 1366 three-byte characters make 4098 bytes: too long for the fixed area, nothing written.
    std::u16string longText(1366, u'中');
    EXPECT_EQ(f.WriteWStr(longText.c_str()), 1);
    // 1365 of them (4095 bytes) fit.
    std::u16string fits(1365, u'中');
    EXPECT_EQ(f.WriteWStr(fits.c_str()), 1);
    f.Close();
    std::string c = Contents("t.txt");
    EXPECT_EQ(c.substr(0, 8), "\xC3\xA9"
                              "ab|\xE4\xB8\xAD");
    EXPECT_EQ(c.size(), 8u + 4095u);
}

TEST_F(FileTest, PathsAreMatchedWithoutRegardToCase)
{
    mkdir(Native("Prodata").c_str(), 0755);
    Put("Prodata/Setting.DAT", "cfg");
    zFile f(Path("PRODATA\\setting.dat").c_str(), zFile::modeRead, 1);
    ASSERT_EQ(f.IsOpen(), 1);
    char buf[4] = {};
    f.Read(buf, 3);
    EXPECT_STREQ(buf, "cfg");
    // A new file in an existing folder of another case is created as spelt, in that folder.
    zFile out(Path("prodata\\New.bin").c_str(), zFile::modeWrite, 0);
    ASSERT_EQ(out.IsOpen(), 1);
    EXPECT_EQ(access(Native("Prodata/New.bin").c_str(), F_OK), 0);
}

TEST_F(FileTest, BufferFileAppendsAndReadsBack)
{
    zwstr path((const WCHAR*)Path("spill.tmp").c_str());
    {
        zBufferFile spill(path);
        EXPECT_EQ(spill.Write("ABCDE", 5), 0);
        EXPECT_EQ(spill.Write("fghij", 5), 5);
        std::unique_ptr<unsigned char[]> part(spill.Read(5, 3));
        ASSERT_TRUE(part);
        EXPECT_EQ(memcmp(part.get(), "fgh", 3), 0);
        EXPECT_EQ(spill.Read(20, 3), nullptr);
        EXPECT_EQ(spill.Read(8, 3), nullptr) << "past the end";
        EXPECT_EQ(spill.Read(0, 0x7FFFFFFF), nullptr) << "no huge allocation for a bad count";
        EXPECT_EQ(access(Native("spill.tmp").c_str(), F_OK), 0);
    }
    EXPECT_NE(access(Native("spill.tmp").c_str(), F_OK), 0) << "deleted on release";
    {
        zBufferFile keep(path, 0);
        keep.Write("x", 1);
    }
    EXPECT_EQ(access(Native("spill.tmp").c_str(), F_OK), 0) << "kept";
    zBufferFile none;
    EXPECT_EQ(none.Write("x", 1), -1);
    EXPECT_EQ(none.Read(0, 1), nullptr);

    zBufferFile reset(path, 1);
    reset.ResetFile(zwstr((const WCHAR*)Path("other.tmp").c_str()));
    EXPECT_NE(access(Native("spill.tmp").c_str(), F_OK), 0);
}
