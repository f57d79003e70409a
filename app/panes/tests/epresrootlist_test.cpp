// "RootList.lst": exact bytes, the read-only root kept last, missing libraries dropped, and
// damaged files read as far as they go and kept aside before they are replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/panes/epresrootlist.h"
#include "app/panes/epstorage.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "ui/tests/uifixture.h"

namespace
{
using testsupport::U16;
using testsupport::U8;

// Rewinds the memory and copies its whole length, leaving the position at the end. Empty memory
// gives an empty string without a read.
std::string Bytes(zMemory& m)
{
    std::string out((size_t)m.GetLength(), '\0');
    m.Seek(0, 0);
    if (!out.empty()) m.Read(out.data(), (unsigned)out.size());
    return out;
}

// The archive's bytes of the values, for the expected file.
struct Expected
{
    zMemory m;
    // Writes into m, so m must be declared first: it is then constructed before the archive and
    // destroyed after it.
    zArchive ar{&m, 0};
    // Four bytes, used for the counts of roots and libraries. Like the other writers it returns
    // the object, so that an expected file can be written as one chain in the order of its fields.
    Expected& Word(DWORD v)
    {
        ar << v;
        return *this;
    }
    Expected& Byte(BYTE v)
    {
        ar << v;
        return *this;
    }
    Expected& Text(const std::u16string& s)
    {
        ar << zwstr(s.c_str());
        return *this;
    }
    std::string Done()
    {
        // The archive is closed before the bytes are taken, so nothing is left in its buffer.
        // Nothing can be added afterwards, which makes this the last call of a chain.
        ar.Close();
        return Bytes(m);
    }
};

struct RootListFolders
{
    uitest::UserFolders folders;
    std::string Data() const { return folders.data + "/plumera/Data"; }
    std::string ListFile() const { return Data() + "/RootList.lst"; }
    std::string Read(const std::string& native) const
    {
        FILE* f = std::fopen(native.c_str(), "rb");
        if (!f) return "<none>";
        std::string out;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
        std::fclose(f);
        return out;
    }
    // Replaces the whole file, so each step of a test starts from exactly these bytes. A failed
    // open ends only this helper, not the test that called it.
    void Write(const std::string& native, const std::string& bytes) const
    {
        FILE* f = std::fopen(native.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // A library file at the native path.
    void Library(const std::string& native) const
    {
        ASSERT_TRUE(epStorage::CreateLibrary(zwstr(U16(native).c_str()), u"Lib"));
    }
};

// Library paths are stored in upper case, so expected paths go through this. The unsigned char
// parameter matters because toupper is undefined for negative values other than EOF.
std::u16string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::toupper(c); });
    return U16(s);
}

// Returns a bare pointer that the tests pass to a list's Insert and do not delete themselves.
epResRoot* NewRoot(BYTE kind, const char16_t* name)
{
    auto* root = new epResRoot;
    root->kind = kind;
    root->name = name;
    return root;
}
} // namespace

TEST(ResourceRootList, SavedBytesHoldDataFolderPathsFromTheFolderOn)
{
    RootListFolders f;
    // The library and the list file both live in this folder, so it is settled before either is
    // written.
    ASSERT_FALSE(epGetDataPath(u"Data", 1).IsEmpty());
    f.Library(f.Data() + "/res1.sds");
    const std::string elsewhere = f.folders.dir.Native("Elsewhere.sds");
    f.Library(elsewhere);
    epResRootList list;
    epResRoot* root = NewRoot(4, u"Mine");
    root->NewLibrary(zwstr(U16(f.Data() + "/res1.sds").c_str()), nullptr);
    root->NewLibrary(zwstr(U16(elsewhere).c_str()), nullptr);
    list.Insert(root);
    list.Save();
    // One root of kind 4 with two libraries. The one in the data folder keeps only the part from
    // the backslash on, "\RES1.SDS", while the one outside keeps its full path; both are in upper
    // case.
    const std::string expected =
        Expected().Word(1).Byte(4).Text(u"Mine").Word(2).Text(u"\\RES1.SDS").Text(Upper(elsewhere)).Done();
    EXPECT_EQ(f.Read(f.ListFile()), expected);

    // Read back, both resolve to their files.
    epResRootList again;
    // A second list object, so that everything checked below comes from the file and not from
    // memory.
    again.Load();
    ASSERT_EQ(again.GetCount(), 1);
    EXPECT_EQ(again.first->kind, 4);
    EXPECT_EQ(std::u16string(again.first->name.GetString()), u"Mine");
    ASSERT_EQ(again.first->GetLibraryCount(), 2);
    // The file was created as "res1.sds" and stored in upper case, so finding it needs a lookup
    // that ignores case.
    EXPECT_TRUE(epFileExist(again.first->first->path, 0));
    EXPECT_TRUE(epFileExist(again.first->last->path, 0));
    EXPECT_EQ(again.FindLibrary(zwstr(U16(elsewhere).c_str()), nullptr), nullptr); // no tree item yet
}

TEST(ResourceRootList, ANewRootGoesBeforeALastReadOnlyRoot)
{
    RootListFolders f;
    epResRootList list;
    list.Insert(NewRoot(2, u"Fixed"));
    list.Insert(NewRoot(1, u"ReadOnly"));
    // Kind 1 is the read-only root. "New" goes in front of it, and "Newer" again in front of it
    // but behind "New", so additions keep their own order.
    list.Insert(NewRoot(4, u"New"));
    list.Insert(NewRoot(4, u"Newer"));
    std::u16string order;
    for (epResRoot* r = list.first; r; r = r->next) order += std::u16string(r->name.GetString()) + u" ";
    EXPECT_EQ(order, u"Fixed New Newer ReadOnly ");
    std::u16string back;
    // Walking back from last checks the prev links, which the forward walk does not touch.
    for (epResRoot* r = list.last; r; r = r->prev) back += std::u16string(r->name.GetString()) + u" ";
    EXPECT_EQ(back, u"ReadOnly Newer New Fixed ");
    list.Save();
    epResRootList again;
    again.Load();
    ASSERT_EQ(again.GetCount(), 4);
    // The order has to survive the file as well, with the read-only root still last after loading.
    EXPECT_EQ(again.last->kind, 1);
    EXPECT_EQ(std::u16string(again.last->prev->name.GetString()), u"Newer");
    // Takes out "New", the second of four, so both neighbours must be joined again: "Fixed" now
    // points to "Newer" and "Newer" back to "Fixed".
    list.Remove(list.first->next);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(std::u16string(list.first->next->name.GetString()), u"Newer");
    EXPECT_EQ(list.first->next->prev, list.first);
}

TEST(ResourceRootList, AMissingLibraryIsDroppedAtLoadAndGoneAfterTheNextSave)
{
    RootListFolders f;
    ASSERT_FALSE(epGetDataPath(u"Data", 1).IsEmpty());
    f.Library(f.Data() + "/Res1.sds");
    // The file names two libraries, but only Res1.sds exists on disk.
    f.Write(f.ListFile(), Expected().Word(1).Byte(4).Text(u"Mine").Word(2).Text(u"\\RES1.SDS").Text(u"\\GONE.SDS").Done());
    epResRootList list;
    list.Load();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.first->GetLibraryCount(), 1);
    list.Save();
    // The library count is written from what was loaded, so it drops from 2 to 1 along with the
    // missing path.
    EXPECT_EQ(f.Read(f.ListFile()), Expected().Word(1).Byte(4).Text(u"Mine").Word(1).Text(u"\\RES1.SDS").Done());
    // A doubled backslash is read as one.
    f.Write(f.ListFile(), Expected().Word(1).Byte(2).Text(u"R").Word(1).Text(u"\\\\RES1.SDS").Done());
    epResRootList doubled;
    doubled.Load();
    ASSERT_EQ(doubled.GetCount(), 1);
    EXPECT_EQ(doubled.first->GetLibraryCount(), 1);
}

// Every cut of a good file loads without a crash and keeps whole roots read before the cut; the
// damaged file is copied aside before it is replaced.
TEST(ResourceRootList, TruncatedAndLyingFilesLoadWhatTheyHold)
{
    RootListFolders f;
    ASSERT_FALSE(epGetDataPath(u"Data", 1).IsEmpty());
    f.Library(f.Data() + "/Res1.sds");
    const std::string good = Expected()
                                 .Word(2)
                                 .Byte(4)
                                 .Text(u"First")
                                 .Word(1)
                                 .Text(u"\\RES1.SDS")
                                 .Byte(2)
                                 .Text(u"Second")
                                 .Word(1)
                                 .Text(u"\\RES1.SDS")
                                 .Done();
    // The length of the first root with the leading root count: 4 for the count, 1 for the kind, 4
    // + 10 for "First", 4 for the library count and 4 + 18 for "\RES1.SDS", 45 bytes in all. A
    // text takes four bytes ahead of its characters and two for each character.
    const size_t firstEnds = 4 + 1 + (4 + 10) + 4 + (4 + 18);
    // The cut stays below the full size, so the second root is never complete and at most one root
    // can be expected.
    for (size_t cut = 0; cut < good.size(); cut++)
    {
        SCOPED_TRACE(cut);
        f.Write(f.ListFile(), good.substr(0, cut));
        epResRootList list;
        list.Load();
        // From 45 bytes on the first root counts, however much of the second follows; a cut at 44
        // leaves it incomplete and the list empty.
        EXPECT_EQ(list.GetCount(), cut >= firstEnds ? 1 : 0);
        if (list.first && cut >= firstEnds)
        {
            EXPECT_EQ(list.first->GetLibraryCount(), 1);
        }
    }
    // Counts far beyond the bytes are damage, not allocations.
    for (const std::string& lie : {Expected().Word(0x7FFFFFFF).Done(),
                                   Expected().Word(1).Byte(4).Text(u"X").Word(0x40000000).Done()})
    {
        f.Write(f.ListFile(), lie);
        epResRootList list;
        list.Load();
        // An upper bound only: the second file holds a readable kind and name before its false
        // library count, and the test leaves open whether that root is kept.
        EXPECT_LE(list.GetCount(), 1);
    }
    // 48 bytes: the whole first root, then the second's kind and two of the four bytes ahead of
    // its name.
    const std::string cutFile = good.substr(0, firstEnds + 3);
    f.Write(f.ListFile(), cutFile);
    epResRootList list;
    list.Load();
    ASSERT_EQ(list.GetCount(), 1);
    list.Save();
    // The copy must match the damaged file byte for byte, so what could not be read is still on
    // disk after the save.
    EXPECT_EQ(f.Read(f.ListFile() + ".bak"), cutFile);
}
