// Library files: their shape, item headers, chains opened down to a folder (shared between
// two places of one file), and item payloads read and replaced.
#include <gtest/gtest.h>

#include <ole2.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/panes/epstorage.h"
#include "base/zlist.h"
#include "base/zmemory.h"
#include "testsupport/testsupport.h"

namespace
{
// STGM_CREATE replaces an element of the same name, and compound files demand exclusive sharing
// for every storage or stream made inside them.
const DWORD kMake = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

zwstr Z(const std::u16string& s)
{
    return zwstr(s.c_str());
}

// Appends in the order given, so the list runs from the top storage down to the deepest folder.
// The file's own root is not named.
void Names(zWstrList& list, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* n : names) list.AddTail(n);
}

// A library "Lib" with folders A\B (B holding a 5-byte stream "Short" and an item "Item") and
// an empty folder C.
zwstr MakeLibrary(testsupport::TempDir& dir)
{
    const zwstr path = Z(dir.Path("Res1.sds"));
    EXPECT_TRUE(epStorage::CreateLibrary(path, u"Lib"));
    IStorage* root = nullptr;
    EXPECT_EQ(StgOpenStorage(path, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
    IStorage *lib = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
    EXPECT_EQ(root->OpenStorage(u"Lib", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &lib), S_OK);
    EXPECT_EQ(lib->CreateStorage(u"A", kMake, 0, 0, &a), S_OK);
    EXPECT_EQ(lib->CreateStorage(u"C", kMake, 0, 0, &c), S_OK);
    EXPECT_EQ(a->CreateStorage(u"B", kMake, 0, 0, &b), S_OK);
    IStream* s = nullptr;
    // Written straight through IStream, so these 5 bytes carry no item header. That makes the
    // stream shorter than the 8 bytes a header takes.
    EXPECT_EQ(b->CreateStream(u"Short", kMake, 0, 0, &s), S_OK);
    ULONG n = 0;
    s->Write("12345", 5, &n);
    s->Release();
    epStorage storage;
    // The length 8 is the lead byte plus the seven letters of "payload"; the literal's closing
    // null is left out. With the 8-byte header the stored item is 16 bytes long.
    zSharedMemory payload((void*)"\x04payload", 8);
    EXPECT_TRUE(storage.WriteNewStream(b, u"Item", &payload));
    // Children go before their parents, because a child storage becomes unusable once its parent
    // is released. The root must go too: it holds the file exclusively, and the tests open the
    // returned path themselves.
    for (IStorage* x : {b, a, c, lib, root}) x->Release();
    return path;
}

std::string StreamBytes(IStorage* storage, const char16_t* name)
{
    IStream* s = nullptr;
    if (FAILED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s))) return "<none>";
    std::string out(4096, '\0');
    ULONG n = 0;
    s->Read(out.data(), (ULONG)out.size(), &n);
    out.resize(n);
    s->Release();
    return out;
}

// Takes ownership of the block and deletes it, so the result of ReadStream can be passed in
// directly and must not be used afterwards. A null block gives "<null>", which differs from an
// empty payload's "".
std::string Text(zSharedMemory* memory)
{
    if (!memory) return "<null>";
    std::string out((size_t)memory->GetLength(), '\0');
    memory->Seek(0, 0);
    if (!out.empty()) memory->Read(out.data(), (unsigned)out.size());
    delete memory;
    return out;
}
} // namespace

TEST(ResourceLibraryFile, ANewLibraryIsTheLibraryClassHoldingOneTopStorage)
{
    testsupport::TempDir dir("reslib");
    const zwstr path = Z(dir.Path("Res1.sds"));
    ASSERT_TRUE(epStorage::CreateLibrary(path, u"My Library"));
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
    STATSTG stat;
    // STATFLAG_NONAME leaves the name out, so nothing has to be freed here. The enumeration below
    // does return names, and each one is freed with CoTaskMemFree.
    ASSERT_EQ(root->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_TRUE(IsEqualGUID(stat.clsid, CLSID_epResLibrary));
    IEnumSTATSTG* e = nullptr;
    ASSERT_EQ(root->EnumElements(0, nullptr, 0, &e), S_OK);
    std::vector<std::u16string> names;
    ULONG got = 0;
    while (e->Next(1, &stat, &got) == S_OK && got == 1)
    {
        names.push_back(reinterpret_cast<const char16_t*>(stat.pwcsName));
        EXPECT_EQ(stat.type, (DWORD)STGTY_STORAGE);
        EXPECT_TRUE(IsEqualGUID(stat.clsid, CLSID_epResLibraryTop));
        CoTaskMemFree(stat.pwcsName);
    }
    e->Release();
    // The root is held with exclusive sharing, so it has to be released before GetLibraryName can
    // open the same path.
    root->Release();
    EXPECT_EQ(names, std::vector<std::u16string>{u"My Library"});
    EXPECT_EQ(std::u16string(epStorage::GetLibraryName(path).GetString()), u"My Library");

    // A compound file of another class, a plain file and a missing one are no libraries.
    const zwstr other = Z(dir.Path("other.sds"));
    ASSERT_EQ(StgCreateDocfile(other, kMake, 0, &root), S_OK);
    IStorage* top = nullptr;
    // This file has a top storage just as a library does, but no class is set on its root, so the
    // class is what tells the two apart.
    ASSERT_EQ(root->CreateStorage(u"Top", kMake, 0, 0, &top), S_OK);
    top->Release();
    root->Release();
    dir.Write("plain.sds", std::string(1024, 'p'));
    for (const zwstr& no : {other, Z(dir.Path("plain.sds")), Z(dir.Path("missing.sds"))})
        EXPECT_TRUE(epStorage::GetLibraryName(no).IsEmpty());
    // Res1.sds is taken.
    EXPECT_EQ(std::u16string(epStorage::NewLibraryPath(Z(testsupport::U16(dir.path()))).GetString()),
              testsupport::U16(dir.path()) + u"\\Res2.sds");
}

TEST(ResourceLibraryFile, ANewSymbolGroupIsTheHeaderAndTheEmptyList)
{
    testsupport::TempDir dir("reslib");
    const zwstr path = MakeLibrary(dir);
    epStorage storage(path);
    // The mode is set before the chain is opened, since a storage opened for reading only could
    // not take the new stream.
    storage.SetAccessMode(STGM_READWRITE);
    zWstrList names;
    Names(names, {u"Lib"});
    IStorage* lib = storage.OpenChain(names);
    ASSERT_NE(lib, nullptr);
    const BYTE empty[] = {0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41};
    zSharedMemory payload((void*)empty, sizeof empty);
    // The two clock readings bracket the write, so the stamp can be checked without knowing the
    // exact second.
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(storage.WriteNewStream(lib, u"Group", &payload));
    const std::time_t after = std::time(nullptr);
    const std::string bytes = StreamBytes(lib, u"Group");
    // 18 is the 8-byte header plus the 10 payload bytes. The payload therefore starts at offset 8,
    // which is where the next check cuts.
    ASSERT_EQ(bytes.size(), 18u);
    EXPECT_EQ(bytes.substr(8), std::string(reinterpret_cast<const char*>(empty), sizeof empty));
    EXPECT_EQ(bytes[0], 8);
    // The header is the local time of the write, field by field.
    epStreamInfo info;
    IStream* s = storage.OpenStream(lib, u"Group", STGM_READ);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(info.ReadHeader(s));
    s->Release();
    EXPECT_EQ(info.size, 18u);
    std::time_t stamped = 0;
    ASSERT_TRUE(info.GetTime(stamped));
    // The header holds whole seconds, so one second of slack on either side keeps a tick during
    // the write from failing the test.
    EXPECT_GE(stamped, before - 1);
    EXPECT_LE(stamped, after + 1);
    std::tm local{};
    localtime_r(&stamped, &local);
    const BYTE* b = reinterpret_cast<const BYTE*>(bytes.data());
    EXPECT_EQ(b[1], local.tm_sec);
    EXPECT_EQ(b[2], local.tm_min);
    EXPECT_EQ(b[3], local.tm_hour);
    EXPECT_EQ(b[4], local.tm_mday);
    EXPECT_EQ(b[5], local.tm_mon + 1);
    // The year is stored low byte first: 2024 is 0x07E8, so byte 6 is 0xE8 and byte 7 is 0x07. The
    // shift binds tighter than the bitwise or, so no brackets are needed.
    EXPECT_EQ(b[6] | b[7] << 8, local.tm_year + 1900);
}

// Headers that form no time, and one that does.
TEST(ResourceLibraryFile, GetTimeAnswersOnlyForAValidHeader)
{
    struct Case
    {
        const char* what;
        DWORD time, date;
        BOOL valid;
    };
    // Packs the first header word as a little-endian read sees it, with the marker in the lowest
    // byte. 12:34:56 with marker 8 gives 0x0C223808.
    const auto T = [](DWORD h, DWORD m, DWORD s, DWORD marker) { return h << 24 | m << 16 | s << 8 | marker; };
    // Packs the second word, day lowest and year in the upper half: 29 February 2024 gives
    // 0x07E8021D.
    const auto D = [](DWORD y, DWORD m, DWORD d) { return y << 16 | m << 8 | d; };
    const Case cases[] = {
        {"time word 0", 0, D(2024, 5, 6), FALSE},
        {"low byte 7", T(10, 20, 30, 7), D(2024, 5, 6), FALSE},
        {"month 13", T(10, 20, 30, 8), D(2024, 13, 6), FALSE},
        {"month 0", T(10, 20, 30, 8), D(2024, 0, 6), FALSE},
        {"30 February", T(10, 20, 30, 8), D(2024, 2, 30), FALSE},
        {"29 February of a common year", T(10, 20, 30, 8), D(2023, 2, 29), FALSE},
        {"hour 24", T(24, 0, 0, 8), D(2024, 5, 6), FALSE},
        {"minute 60", T(1, 60, 0, 8), D(2024, 5, 6), FALSE},
        {"year 1899", T(1, 2, 3, 8), D(1899, 5, 6), FALSE},
        {"29 February of a leap year", T(12, 34, 56, 8), D(2024, 2, 29), TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        epStreamInfo info;
        info.time = c.time;
        info.date = c.date;
        std::time_t t = 0;
        EXPECT_EQ(info.GetTime(t), c.valid);
        // A refused header is checked by its return value alone; the time left in t is not looked
        // at.
        if (!c.valid) continue;
        std::tm local{};
        localtime_r(&t, &local);
        // The expected fields are fixed to the single valid row, so another valid row would need
        // expected values of its own.
        EXPECT_EQ(local.tm_year + 1900, 2024);
        EXPECT_EQ(local.tm_mon + 1, 2);
        EXPECT_EQ(local.tm_mday, 29);
        EXPECT_EQ(local.tm_hour, 12);
        EXPECT_EQ(local.tm_min, 34);
        EXPECT_EQ(local.tm_sec, 56);
    }
}

TEST(ResourceLibraryFile, OpenPathTakesTheNamesBetweenBackslashes)
{
    testsupport::TempDir dir("reslib");
    const zwstr path = MakeLibrary(dir);
    struct Case
    {
        const char16_t* folder;
        // Counts the open storages with the file's root included, so "\Lib\A\" gives 3: root, Lib
        // and A. Text before the first backslash and after the last one is ignored, which is why
        // "Root\Lib\A\tail" also gives 3.
        int count; // 0: null
    };
    const Case cases[] = {
        {u"Root\\", 0},          {u"NoBackslash", 0},     {u"Root\\Lib\\A\\B\\", 4},
        {u"\\Lib\\A\\", 3},      {u"Root\\Lib\\A\\tail", 3}, {u"Root\\Lib\\Missing\\", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testsupport::U8(c.folder));
        // Made anew for each case, so the chain of the previous case is closed before the file is
        // opened again.
        epStorage storage(path);
        IStorage* at = storage.OpenPath(c.folder);
        EXPECT_EQ(at != nullptr, c.count != 0);
        EXPECT_EQ(storage.GetCount(), c.count);
        if (at)
        {
            // Index 0 is the file's root, so the deepest storage sits at count - 1.
            EXPECT_EQ(storage.GetStorage(c.count - 1), at);
        }
    }
}

TEST(ResourceLibraryFile, OpenChainFromSharesTheOtherChainsCommonHead)
{
    testsupport::TempDir dir("reslib");
    const zwstr path = MakeLibrary(dir);
    epStorage other(path);
    zWstrList otherNames;
    Names(otherNames, {u"Lib", u"A", u"B"});
    IStorage* deepest = other.OpenChain(otherNames);
    ASSERT_NE(deepest, nullptr);
    {
        // Has no path of its own, so whatever it returns must come from the other chain.
        epStorage same;
        zWstrList names;
        // The lower-case names still match "Lib", "A" and "B", so the comparison ignores case.
        Names(names, {u"lib", u"a", u"b"});
        EXPECT_EQ(same.OpenChainFrom(names, otherNames, other), deepest);
    }
    {
        epStorage prefix;
        zWstrList names;
        Names(names, {u"Lib", u"A"});
        // Index 2 is A, after the root at 0 and Lib at 1. The shorter chain ends on the other
        // chain's own pointer, not on a second open.
        EXPECT_EQ(prefix.OpenChainFrom(names, otherNames, other), other.GetStorage(2));
    }
    {
        // A second open of the file fails; the shared chain reaches C beside A.
        epStorage second(path);
        zWstrList names;
        Names(names, {u"Lib", u"C"});
        EXPECT_EQ(second.OpenChain(names), nullptr);
        // The two name lists part after Lib, so C is opened from the Lib storage that the other
        // chain already holds.
        IStorage* c = second.OpenChainFrom(names, otherNames, other);
        ASSERT_NE(c, nullptr);
        STATSTG stat;
        ASSERT_EQ(c->Stat(&stat, STATFLAG_DEFAULT), S_OK);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(stat.pwcsName)), u"C");
        CoTaskMemFree(stat.pwcsName);
    }
    // Other's chain outlives the chains that borrowed from it.
    EXPECT_EQ(StreamBytes(deepest, u"Short"), "12345");
    // Closing the owner must free the file. A root reference left behind by a borrowing chain
    // would keep it locked, and the open below would fail.
    other.Close();
    zWstrList names;
    Names(names, {u"Lib"});
    epStorage after(path);
    EXPECT_NE(after.OpenChain(names), nullptr);
}

TEST(ResourceLibraryFile, AChainThatFailsLeavesTheFileClosed)
{
    testsupport::TempDir dir("reslib");
    const zwstr path = MakeLibrary(dir);
    epStorage storage(path);
    zWstrList broken;
    Names(broken, {u"Lib", u"A", u"Missing"});
    EXPECT_EQ(storage.OpenChain(broken), nullptr);
    // Lib and A open before "Missing" fails, so a count of 0 shows that the part already opened
    // was dropped.
    EXPECT_EQ(storage.GetCount(), 0);
    zWstrList good;
    Names(good, {u"Lib", u"A"});
    // The first object is still in scope here, so this open succeeds only if the failed chain has
    // let go of the file.
    epStorage again(path);
    EXPECT_NE(again.OpenChain(good), nullptr);
    // Without a file there is no chain.
    epStorage none(Z(dir.Path("missing.sds")));
    // A path to a file that does not exist is not kept by the constructor, so an empty path is the
    // sign that there is no file.
    EXPECT_TRUE(none.GetPath().IsEmpty());
    EXPECT_EQ(none.OpenChain(good), nullptr);
}

TEST(ResourceLibraryFile, PayloadsReadAfterTheHeaderAndReplacedWhole)
{
    testsupport::TempDir dir("reslib");
    const zwstr path = MakeLibrary(dir);
    epStorage storage(path);
    storage.SetAccessMode(STGM_READWRITE);
    IStorage* b = storage.OpenPath(u"\\Lib\\A\\B\\");
    ASSERT_NE(b, nullptr);
    // A stream shorter than its header has no payload.
    IStream* s = storage.OpenStream(b, u"Short", STGM_READ);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(storage.ReadStream(s), nullptr);
    s->Release();
    s = storage.OpenStream(b, u"Item", STGM_READWRITE);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(storage.ReadStream(s)), std::string("\x04payload"));
    // A shorter payload written from the start leaves no old tail.
    LARGE_INTEGER start{};
    // Reading has moved the stream position, so it is set back to 0 before the header and payload
    // are written over the old ones.
    s->Seek(start, STREAM_SEEK_SET, nullptr);
    zSharedMemory shorter((void*)"\x05xy", 3);
    EXPECT_TRUE(storage.WriteStream(s, &shorter));
    // There is no seek between the write and this read, so the caller does not have to rewind
    // before reading.
    EXPECT_EQ(Text(storage.ReadStream(s)), std::string("\x05xy"));
    s->Release();
    EXPECT_EQ(storage.GetStreamSize(b, u"Item"), 11u);
    // A missing stream gives size 0 and no error, so a size of 0 does not prove that the stream
    // exists.
    EXPECT_EQ(storage.GetStreamSize(b, u"Missing"), 0u);
    EXPECT_EQ(storage.OpenStream(b, u"Missing", STGM_READ), nullptr);
}

TEST(ResourceLibraryFile, CountingAndEmptiness)
{
    testsupport::TempDir dir("reslib");
    const zwstr path = MakeLibrary(dir);
    epStorage storage(path);
    IStorage* lib = storage.OpenPath(u"\\Lib\\");
    ASSERT_NE(lib, nullptr);
    int folders = 0, items = 0, bytes = 0;
    // Counts the whole tree below the given storage, not just its direct children: B lies inside
    // A. Lib itself is not counted.
    storage.CountElements(lib, folders, items, bytes);
    // A, B and C; Short (5) and Item (16).
    EXPECT_EQ(folders, 3);
    EXPECT_EQ(items, 2);
    // Sizes are whole stream lengths, item headers included: 5 + 16 = 21.
    EXPECT_EQ(bytes, 21);
    IMalloc* malloc = nullptr;
    ASSERT_EQ(CoGetMalloc(1, &malloc), S_OK);
    // A holds only the folder B and no stream of its own, so a subfolder alone makes a folder
    // non-empty.
    EXPECT_TRUE(storage.HasElements(lib, u"A", malloc));
    EXPECT_FALSE(storage.HasElements(lib, u"C", malloc));
    // A missing folder answers the same as an empty one, so FALSE does not show that the folder
    // exists.
    EXPECT_FALSE(storage.HasElements(lib, u"Missing", malloc));
    malloc->Release();
}
