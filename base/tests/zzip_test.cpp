// Zip packages: entries read, added and removed, unsafe names refused.
#include "base/zmemory.h"
#include "base/zzip.h"
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
class ZipPackage : public ::testing::Test
{
protected:
    void SetUp() override { m_path = testsupport::U16((m_dir / "package.zip").string()); }

    // A copy of a fixture in the test's own folder.
    std::u16string Fixture(const char* name)
    {
        std::filesystem::path target = m_dir / name;
        std::filesystem::copy_file(std::filesystem::path(VARNICA_TESTDATA) / "zip" / name, target);
        return testsupport::U16(target.string());
    }

    std::vector<std::u16string> Names(zipArchive& zip)
    {
        std::vector<std::u16string> names;
        zip.EnumEntries([&](const WCHAR* n) { names.push_back(n); });
        return names;
    }

    testsupport::TempDir m_tmp{"zip"};
    std::filesystem::path m_dir{m_tmp.path()};
    std::u16string m_path;
};

std::string Content(zipArchive& zip, const WCHAR* name)
{
    zipFileItem item(&zip, name);
    zMemory memory;
    if (!item.Load(memory)) return "<missing>";
    return std::string(reinterpret_cast<const char*>(memory.GetData()), (size_t)memory.GetLength());
}
} // namespace

TEST_F(ZipPackage, CreateWriteAndReadBack)
{
    {
        zipArchive zip(m_path.c_str());
        EXPECT_EQ(-1, zip.GetFileCount());
        EXPECT_EQ(0, zip.Open()); // no such file yet
        ASSERT_EQ(1, zip.Create());
        EXPECT_EQ(0, zip.GetFileCount());
        EXPECT_EQ(1, zip.AddDir(u"media"));
        EXPECT_EQ(1, zip.AddTextFile(u"profile.xml", u"<a>题目</a>"));
        const unsigned char bytes[] = {0, 1, 2, 3, 255};
        EXPECT_EQ(1, zip.AddBinaryFile(u"media/image1.bin", bytes, 5));
        // The second text under one name wins.
        EXPECT_EQ(1, zip.AddTextFile(u"notes.txt", u"first"));
        EXPECT_EQ(1, zip.AddTextFile(u"notes.txt", u"second"));
        ASSERT_EQ(1, zip.Close());
        EXPECT_EQ(-1, zip.GetFileCount());
    }
    // Creating over an existing file fails.
    zipArchive again(m_path.c_str());
    EXPECT_EQ(0, again.Create());

    zipArchive zip(m_path.c_str());
    ASSERT_EQ(1, zip.Open());
    EXPECT_EQ(4, zip.GetFileCount());
    EXPECT_EQ((std::vector<std::u16string>{u"media/", u"profile.xml", u"media/image1.bin", u"notes.txt"}),
              Names(zip));
    EXPECT_EQ("<a>\xE9\xA2\x98\xE7\x9B\xAE</a>", Content(zip, u"profile.xml"));
    EXPECT_EQ(std::string("\0\1\2\3\xFF", 5), Content(zip, u"media/image1.bin"));
    EXPECT_EQ("second", Content(zip, u"notes.txt"));

    zipFileItem item(&zip, 2);
    ASSERT_EQ(1, item.Exist());
    EXPECT_EQ(5, item.GetLength());
    EXPECT_EQ(std::u16string(u"media/image1.bin"), item.GetFileName().GetString());

    zipFileItem missing(&zip, u"nothing.txt");
    EXPECT_EQ(0, missing.Exist());
    EXPECT_EQ(0, missing.GetLength());
    EXPECT_EQ(0, missing.Open());
    zMemory memory;
    EXPECT_EQ(0, missing.Load(memory));
    EXPECT_EQ(0, zipFileItem(&zip, 99).Exist());
}

TEST_F(ZipPackage, LoadAndReadEntries)
{
    {
        zipArchive zip(m_path.c_str());
        ASSERT_EQ(1, zip.Create());
        ASSERT_EQ(1, zip.AddTextFile(u"five.txt", u"hello"));
        ASSERT_EQ(1, zip.Close());
    }
    zipArchive zip(m_path.c_str());
    ASSERT_EQ(1, zip.Open());
    zipFileItem item(&zip, u"five.txt");
    ASSERT_EQ(1, item.Exist());

    // The block holds the five bytes, then two zeros beyond its size.
    zMemory memory;
    memory.Write("garbage", 7);
    ASSERT_EQ(1, item.Load(memory));
    EXPECT_EQ(5, memory.GetLength());
    EXPECT_EQ(0, memory.GetPosition());
    EXPECT_EQ(0, std::memcmp(memory.GetData(), "hello\0\0", 7));

    // The whole-entry read wants room for all of it, and leaves the buffer alone otherwise.
    char buffer[8] = "-------";
    EXPECT_EQ(0, item.Read(buffer, 4));
    EXPECT_EQ(std::string("-------"), buffer);
    EXPECT_EQ(0, item.Read(nullptr, 8));
    ASSERT_EQ(1, item.Read(buffer, 5));
    EXPECT_EQ(std::string("hello--"), buffer);

    // Piecewise reads of an opened entry.
    ASSERT_EQ(1, item.Open());
    char part[4] = {0};
    EXPECT_EQ(1, item.Read(part, 3u));
    EXPECT_EQ(std::string("hel"), part);
    EXPECT_EQ(0, item.Read(part, 3u)); // only two left
    EXPECT_EQ(0, item.Seek(0, 7));
    EXPECT_EQ(1, item.Close());
    EXPECT_EQ(0, item.Seek(0, 0)); // not open
}

TEST_F(ZipPackage, AdditionErrorsAndDiscard)
{
    zipArchive closed(m_path.c_str());
    EXPECT_EQ(0, closed.AddTextFile(u"a.txt", u"x"));
    EXPECT_EQ(std::u16string(u"error adding text file"), zipArchive::GetZipLastError().GetString());
    EXPECT_EQ(0, closed.AddBinaryFile(u"a.bin", "x", 1));
    EXPECT_EQ(std::u16string(u"error adding binary file"), zipArchive::GetZipLastError().GetString());
    EXPECT_EQ(0, closed.AddDir(u"d"));

    zipArchive zip(m_path.c_str());
    ASSERT_EQ(1, zip.Create());
    // Empty content: 0 without a message.
    EXPECT_EQ(0, zip.AddTextFile(u"empty.txt", u""));
    EXPECT_TRUE(zipArchive::GetZipLastError().IsEmpty());
    EXPECT_EQ(0, zip.AddBinaryFile(u"empty.bin", "x", 0));
    EXPECT_TRUE(zipArchive::GetZipLastError().IsEmpty());
    ASSERT_EQ(1, zip.AddTextFile(u"kept.txt", u"kept"));
    ASSERT_EQ(1, zip.Close());

    // Changes made after Open are lost when the archive is discarded, and the log says so.
    testsupport::DiagnosticCapture diagnostics;
    {
        zipArchive edit(m_path.c_str());
        ASSERT_EQ(1, edit.Open());
        ASSERT_EQ(1, edit.AddTextFile(u"lost.txt", u"lost"));
    }
    std::string log = diagnostics.Take();
    EXPECT_NE(std::string::npos, log.find("discarding unsaved changes")) << log;

    // An untouched archive is discarded silently.
    {
        zipArchive look(m_path.c_str());
        ASSERT_EQ(1, look.Open());
        look.Discard();
        EXPECT_EQ("", diagnostics.Take());
    }

    zipArchive check(m_path.c_str());
    ASSERT_EQ(1, check.Open());
    EXPECT_EQ(1, check.GetFileCount());
    EXPECT_EQ(0, zipFileItem(&check, u"lost.txt").Exist());
}

TEST_F(ZipPackage, DeleteTakesEffectOnClose)
{
    {
        zipArchive zip(m_path.c_str());
        ASSERT_EQ(1, zip.Create());
        ASSERT_EQ(1, zip.AddTextFile(u"a.txt", u"a"));
        ASSERT_EQ(1, zip.AddTextFile(u"b.txt", u"b"));
        ASSERT_EQ(1, zip.Close());
    }
    {
        zipArchive zip(m_path.c_str());
        ASSERT_EQ(1, zip.Open());
        zipFileItem item(&zip, u"a.txt");
        ASSERT_EQ(1, item.Delete());
        ASSERT_EQ(1, zip.Close());
    }
    zipArchive zip(m_path.c_str());
    ASSERT_EQ(1, zip.Open());
    EXPECT_EQ(1, zip.GetFileCount());
    EXPECT_EQ((std::vector<std::u16string>{u"b.txt"}), Names(zip));
    EXPECT_EQ(0, zipFileItem(&zip, u"a.txt").Exist());
}

TEST_F(ZipPackage, NamesThatEscapeAFolderAreRefused)
{
    EXPECT_EQ(1, zipArchive::IsSafeEntryName(u"word/document.xml"));
    EXPECT_EQ(1, zipArchive::IsSafeEntryName(u"a..b/c.."));
    for (const WCHAR* bad : {u"../x", u"a/../../b", u"..", u"a\\..\\b", u"/etc/passwd", u"\\x", u"C:/x", u""})
        EXPECT_EQ(0, zipArchive::IsSafeEntryName(bad))
            << std::string(bad, bad + std::char_traits<WCHAR>::length(bad));

    zipArchive zip(m_path.c_str());
    ASSERT_EQ(1, zip.Create());
    EXPECT_EQ(0, zip.AddTextFile(u"../x", u"text"));
    EXPECT_NE(std::u16string::npos,
              std::u16string(zipArchive::GetZipLastError().GetString()).find(u"error adding text file"));
    EXPECT_EQ(0, zip.AddBinaryFile(u"/abs", "x", 1));
    EXPECT_EQ(0, zip.AddDir(u"up/../.."));
    EXPECT_EQ(0, zip.GetFileCount());
    zip.Discard();

    // A package that already holds such names does not hand them out as entry names.
    zipArchive package(Fixture("unsafe.zip").c_str());
    ASSERT_EQ(1, package.Open());
    EXPECT_EQ(6, package.GetFileCount());
    testsupport::DiagnosticCapture diagnostics;
    EXPECT_EQ((std::vector<std::u16string>{u"ok.txt", u"a..b/c.."}), Names(package));
    std::string log = diagnostics.Take();
    EXPECT_NE(std::string::npos, log.find("../x")) << log;
    // Nor does any other way to an entry: by name or by index, such an entry does not exist.
    testing::internal::CaptureStderr();
    EXPECT_EQ("<missing>", Content(package, u"../x"));
    std::vector<std::u16string> reachable;
    for (int i = 0; i < package.GetFileCount(); ++i)
    {
        zipFileItem item(&package, i);
        if (item.Exist()) reachable.push_back(item.GetFileName().GetString());
        EXPECT_EQ(item.Exist(), item.Open()) << i;
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Names(package), reachable);
}

TEST_F(ZipPackage, RecordedSizeLargerThanTheData)
{
    zipArchive package(Fixture("liar.zip").c_str());
    ASSERT_EQ(1, package.Open());
    zipFileItem item(&package, u"big.bin");
    if (!item.Exist()) GTEST_SKIP() << "this libzip refuses the damaged entry outright";
    zMemory memory;
    EXPECT_EQ(0, item.Load(memory));
    // The block follows the bytes that arrived, not the recorded size.
    EXPECT_LT(memory.GetLength(), 1 << 20);
}

TEST_F(ZipPackage, SavingGoesThroughTheAtomicSave)
{
    namespace fs = std::filesystem;
    fs::create_directory(m_dir / "real");
    fs::path link = m_dir / "link.zip";
    ASSERT_EQ(0, symlink("real/package.zip", link.c_str()));
    std::u16string linkPath = testsupport::U16(link.string());
    // Created through a link: the link stays, the file it names is written.
    {
        zipArchive zip(linkPath.c_str());
        ASSERT_EQ(1, zip.Create());
        EXPECT_EQ(1, zip.AddTextFile(u"a.txt", u"one"));
        ASSERT_EQ(1, zip.Close());
    }
    EXPECT_TRUE(fs::is_symlink(link));
    ASSERT_TRUE(fs::is_regular_file(m_dir / "real/package.zip"));
    chmod((m_dir / "real/package.zip").c_str(), 0604);
    // Changed through the link: the same, and the file keeps its permissions.
    {
        zipArchive zip(linkPath.c_str());
        ASSERT_EQ(1, zip.Open());
        EXPECT_EQ(1, zip.AddTextFile(u"b.txt", u"two"));
        ASSERT_EQ(1, zip.Close());
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::perms(0604), fs::status(m_dir / "real/package.zip").permissions());
    {
        zipArchive zip(linkPath.c_str());
        ASSERT_EQ(1, zip.Open());
        EXPECT_EQ("one", Content(zip, u"a.txt"));
        EXPECT_EQ("two", Content(zip, u"b.txt"));
        zip.Discard();
    }
    // A read-only archive is not replaced: the close fails, the archive stays open with its
    // changes, and the file is as it was.
    std::string before;
    {
        std::ifstream in(m_dir / "real/package.zip", std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    chmod((m_dir / "real/package.zip").c_str(), 0444);
    {
        zipArchive zip(linkPath.c_str());
        ASSERT_EQ(1, zip.Open());
        EXPECT_EQ(1, zip.AddTextFile(u"c.txt", u"three"));
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, zip.Close());
        EXPECT_EQ(1, zip.IsOpen());
        zip.Discard();
        testing::internal::GetCapturedStderr();
    }
    std::ifstream in(m_dir / "real/package.zip", std::ios::binary);
    EXPECT_EQ(before, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_dir / "real"), fs::directory_iterator()));
    in.close();

    // An archive left without entries goes; through a link, the file it names goes.
    chmod((m_dir / "real/package.zip").c_str(), 0644);
    {
        zipArchive zip(linkPath.c_str());
        ASSERT_EQ(1, zip.Open());
        for (int i = zip.GetFileCount() - 1; i >= 0; --i)
            EXPECT_EQ(1, zipFileItem(&zip, i).Delete());
        ASSERT_EQ(1, zip.Close());
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(m_dir / "real/package.zip"));
}

// Read before any test runs: other tests of the same program open archives first.
const bool s_zipLoadedAtStart = testsupport::LibraryLoaded("libzip");

// The zip library (and the crypto library under it) is loaded with the first archive opened, not
// with the program: a start that opens none does not pay for it.
TEST_F(ZipPackage, TheLibraryLoadsWithTheFirstArchive)
{
    EXPECT_FALSE(s_zipLoadedAtStart);
    zipArchive zip(m_path.c_str());
    ASSERT_EQ(1, zip.Create());
    EXPECT_TRUE(testsupport::LibraryLoaded("libzip"));
    EXPECT_EQ(1, zip.AddTextFile(u"a.txt", u"a"));
    EXPECT_EQ(1, zip.Close());
}

// Past the kept-bytes threshold each entry waits in a temporary file beside the archive; the
// written archive holds every entry whole, and the temporary files are gone after Close, and
// after Discard too.
TEST_F(ZipPackage, EntriesPastTheThresholdWaitOnDiskAndTheirFilesGo)
{
    auto spills = [&] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            if (entry.path().filename().string().find(".part") != std::string::npos) n++;
        return n;
    };
    const std::string a(800, 'a'), b(800, 'b'), c(800, 'c');
    {
        zipArchive zip(m_path.c_str());
        ASSERT_EQ(1, zip.Create());
        zip.SetSpillThreshold(1000);
        EXPECT_EQ(1, zip.AddBinaryFile(u"a.bin", a.data(), (int)a.size()));
        EXPECT_EQ(1, zip.AddBinaryFile(u"b.bin", b.data(), (int)b.size()));
        EXPECT_EQ(1, zip.AddBinaryFile(u"c.bin", c.data(), (int)c.size()));
        EXPECT_EQ(zip.GetKeptBytes(), 800u) << "only the first is held in memory";
        EXPECT_EQ(zip.GetSpilledCount(), 2u);
        EXPECT_EQ(spills(), 2);
        ASSERT_EQ(1, zip.Close());
        EXPECT_EQ(spills(), 0) << "written: the waiting files are removed";
    }
    zipArchive read(m_path.c_str());
    ASSERT_EQ(1, read.Open());
    EXPECT_EQ(Content(read, u"a.bin"), a);
    EXPECT_EQ(Content(read, u"b.bin"), b);
    EXPECT_EQ(Content(read, u"c.bin"), c);
    read.Discard();

    const std::u16string other = testsupport::U16((m_dir / "discarded.zip").string());
    zipArchive discarded(other.c_str());
    ASSERT_EQ(1, discarded.Create());
    discarded.SetSpillThreshold(0);
    EXPECT_EQ(1, discarded.AddBinaryFile(u"a.bin", a.data(), (int)a.size()));
    EXPECT_EQ(spills(), 1);
    discarded.Discard();
    EXPECT_EQ(spills(), 0) << "discarded: nothing left behind";
    EXPECT_FALSE(std::filesystem::exists(m_dir / "discarded.zip"));
}
