// Files: zFile over a file handle, and the zBufferFile spill file.
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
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

struct Step
{
    char what; // r read, s seek
    LONG n;    // bytes, or the seek's offset
    z_seek origin;
};

// Runs the steps on a file that reads ahead and on one read straight through its handle: each
// read must answer the same bytes and result, each seek the same result, and both stand at the
// same position after every step.
void ExpectTheSameSteps(zFile& ahead, zFile& straight, const std::vector<Step>& steps)
{
    int k = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "step " << k++);
        if (step.what == 'r')
        {
            std::string a(step.n, '\1'), b(step.n, '\1');
            EXPECT_EQ(ahead.Read(a.data(), step.n), straight.Read(b.data(), step.n));
            EXPECT_EQ(a, b);
        }
        else
        {
            EXPECT_EQ(ahead.Seek(step.n, step.origin), straight.Seek(step.n, step.origin));
        }
        EXPECT_EQ(ahead.GetPosition(), straight.GetPosition());
    }
}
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

// A file opened for reading reads ahead; what its reads, seeks and positions answer must be what
// the same steps answer on a file read straight through its handle (opened for reading and
// writing), across the read-ahead's edges, from the end, past it and before the start.
TEST_F(FileTest, ReadingAheadAnswersAsReadingStraight)
{
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (char)(i * 7 + i / 251);
    Put("big.bin", bytes);
    Put("copy.bin", bytes);
    zFile ahead(Path("big.bin").c_str(), zFile::modeRead, 1);
    zFile straight(Path("copy.bin").c_str(), zFile::modeReadWrite, 1);
    ASSERT_TRUE(ahead.IsOpen() && straight.IsOpen());

    const std::vector<Step> steps = {
        {'r', 3, 0},       {'r', 65530, 0},  {'r', 10, 0},     {'s', -20, 1},    {'r', 40, 0},
        {'s', 100, 0},     {'r', 4, 0},      {'s', 70000, 0},  {'r', 1, 0},      {'s', -69000, 1},
        {'r', 70000, 0},   {'r', 2, 0},      {'s', -10, 2},    {'r', 4, 0},      {'r', 20, 0},
        {'s', 5, 0},       {'s', -6, 1},     {'r', 4, 0},      {'s', 131000, 0}, {'r', 65536, 0},
        {'s', 1, 0},       {'r', 199999, 0}, {'s', 0, 0},      {'r', 8, 0},      {'s', 500, 1},
        {'r', 70000, 0},   {'s', 300000, 0}, {'r', 1, 0},      {'s', -12, 2},    {'r', 12, 0},
    };
    ExpectTheSameSteps(ahead, straight, steps);
    // Reading the whole file in small pieces gives its bytes.
    ASSERT_EQ(ahead.Seek(0, 0), 1);
    std::string again;
    char piece[13];
    while (ahead.Read(piece, sizeof piece) == 1)
        again.append(piece, sizeof piece);
    EXPECT_EQ(again, bytes.substr(0, bytes.size() / 13 * 13));
    EXPECT_EQ(ahead.GetPosition(), (LONG)bytes.size());
}

// A read that takes the rest of a file, or runs past its end, answers as reading straight does,
// for files smaller than, as large as and larger than what is read ahead at once.
TEST_F(FileTest, ReadingToTheEndAnswersAsReadingStraight)
{
    for (const size_t size : {(size_t)0, (size_t)1, (size_t)441, (size_t)65535, (size_t)65536, (size_t)65537})
    {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = (char)(i * 13 + 5);
        Put("end.bin", bytes);
        Put("end-copy.bin", bytes);
        zFile ahead(Path("end.bin").c_str(), zFile::modeRead, 1);
        zFile straight(Path("end-copy.bin").c_str(), zFile::modeReadWrite, 1);
        ASSERT_TRUE(ahead.IsOpen() && straight.IsOpen());
        EXPECT_EQ(ahead.GetLength(), (LONG)size);
        const LONG n = (LONG)size;
        ExpectTheSameSteps(ahead, straight,
                           {{'r', n, 0}, {'r', 1, 0}, {'s', 0, 0}, {'r', n > 0 ? n - 1 : 0, 0}, {'r', 2, 0},
                            {'s', n / 2, 0}, {'r', n - n / 2, 0}, {'r', 1, 0}});
        ahead.Close();
        straight.Close();
    }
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
