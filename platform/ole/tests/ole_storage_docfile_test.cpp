// Compound files on disk: what is written here is read by the outside judges (olefile, gsf), what
// they write is read here, edits round-trip, sharing is exclusive, and damage is refused.
#include <gtest/gtest.h>

#include <ole2.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "testsupport/compoundfile.h"
#include "testsupport/filebytes.h"
#include "testsupport/testsupport.h"

namespace
{
// The root's and the library's class ids differ in the last byte only, so mixing up the two
// storages shows in the comparisons.
const CLSID kRootClass = {0x5885F665, 0x47CF, 0x4DC9, {0xAC, 0x04, 0x6A, 0x58, 0x4F, 0x61, 0x8F, 0x00}};
const CLSID kTopClass = {0x5885F665, 0x47CF, 0x4DC9, {0xAC, 0x04, 0x6A, 0x58, 0x4F, 0x61, 0x8F, 0x01}};
const DWORD kOpen = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// STGM_CREATE replaces what already has the name; without it an existing file is refused, as the
// stream size test checks.
const DWORD kMake = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// Borrows the string's buffer. A temporary such as dir.Path(...) lives until the end of the full
// expression, so the result may be used inside the call but not kept.
LPCWSTR W(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR>(s.c_str());
}

// FILETIME counts 100-nanosecond steps from 1601, and the added constant is 1970 on that scale.
// 1700000000 seconds become 133444736000000000, split into two 32-bit halves.
FILETIME UnixTime(long long seconds)
{
    const unsigned long long t = (unsigned long long)seconds * 10000000ull + 116444736000000000ull;
    FILETIME f;
    f.dwLowDateTime = (DWORD)t;
    f.dwHighDateTime = (DWORD)(t >> 32);
    return f;
}

// Returns what the command printed to standard output, zero bytes included. The exit status is
// dropped and a failed popen gives an empty string, so callers have to judge by the text.
std::string Shell(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Every element as olefile sees it: storages with class id and creation time (Unix seconds),
// streams with their length, a position-weighted sum of their bytes and their first bytes.
std::string OleFileListing(const std::string& path)
{
    // The script stands between double quotes on the shell's command line, so its own strings use
    // single quotes.
    const std::string script =
        "import olefile,sys,calendar\n"
        "o=olefile.OleFileIO(sys.argv[1])\n"
        "print('R',o.root.clsid)\n"
        "for e in sorted(o.listdir(streams=True,storages=True)):\n"
        "  p='/'.join(e)\n"
        "  if o.get_type(e)==olefile.STGTY_STORAGE:\n"
        "    c=o.getctime(e)\n"
        "    print('D',p,o.getclsid(e),calendar.timegm(c.utctimetuple()) if c else 0)\n"
        "  else:\n"
        "    b=o.openstream(e).read()\n"
        "    print('F',p,len(b),sum(i*x for i,x in enumerate(b))%4294967296,b[:16].hex())\n";
    // Error output is merged in, so a missing module or a refused file appears in the failed
    // comparison instead of an empty listing.
    return Shell("/usr/bin/python3 -c \"" + script + "\" '" + path + "' 2>&1");
}

std::string ReadAll(IStorage* storage, const char16_t* name)
{
    IStream* stream = nullptr;
    if (FAILED(storage->OpenStream(reinterpret_cast<LPCWSTR>(name), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                   &stream)))
        return "<none>";
    std::string out(1 << 16, '\0');
    ULONG read = 0;
    stream->Read(out.data(), (ULONG)out.size(), &read);
    out.resize(read);
    stream->Release();
    return out;
}

// A failed ASSERT returns from this helper only; the calling test records the failure and goes on.
// The stream is released at the end because an open element cannot be opened a second time.
void Put(IStorage* storage, const char16_t* name, const std::string& bytes)
{
    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(reinterpret_cast<LPCWSTR>(name), kMake, 0, 0, &stream), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.data(), (ULONG)bytes.size(), &written), S_OK);
    stream->Release();
}

// The names under the storage in enumeration order, storages marked with a trailing '/'.
std::string Names(IStorage* storage)
{
    IEnumSTATSTG* e = nullptr;
    if (FAILED(storage->EnumElements(0, nullptr, 0, &e))) return "<fail>";
    std::string out;
    STATSTG stat;
    ULONG got = 0;
    while (e->Next(1, &stat, &got) == S_OK && got == 1)
    {
        out += testsupport::U8(reinterpret_cast<const char16_t*>(stat.pwcsName));
        if (stat.type == STGTY_STORAGE) out += "/";
        out += " ";
        // Next hands over a name from the task allocator with each element, and the caller has to
        // free it.
        CoTaskMemFree(stat.pwcsName);
    }
    e->Release();
    return out;
}

// A library-shaped file: root class …00, storage "Lib" (class …01, fixed creation time) with a
// small and a large stream and an empty folder.
void MakeLibrary(const std::u16string& path, const std::string& large)
{
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(W(path), kMake, 0, &root), S_OK);
    ASSERT_EQ(root->SetClass(kRootClass), S_OK);
    IStorage* lib = nullptr;
    ASSERT_EQ(root->CreateStorage(u"Lib", kMake, 0, 0, &lib), S_OK);
    ASSERT_EQ(lib->SetClass(kTopClass), S_OK);
    // The escape \x03 ends at the 'p' because that is no hex digit; a text starting with a to f
    // would be drawn into it. The stream holds 11 bytes.
    Put(lib, u"Item", "\x08\x01\x02\x03payload");
    Put(lib, u"Big", large);
    IStorage* folder = nullptr;
    ASSERT_EQ(lib->CreateStorage(u"Folder", kMake, 0, 0, &folder), S_OK);
    folder->Release();
    // Both storages get the same fixed time, which the listing test expects back from olefile as
    // 1700000000.
    const FILETIME when = UnixTime(1700000000);
    ASSERT_EQ(lib->SetElementTimes(u"Folder", &when, nullptr, &when), S_OK);
    lib->Release();
    ASSERT_EQ(root->SetElementTimes(u"Lib", &when, nullptr, &when), S_OK);
    // No Commit is called: releasing the root is what writes the file, and the exclusive hold ends
    // with it so the tests can open the path.
    root->Release();
}

// Declared ahead because Hex calls it before its definition.
std::string HexOnly(const std::string& bytes);
std::string Hex(const std::string& bytes)
{
    return HexOnly(bytes.substr(0, 16));
}

// Builds the part of a stream's line that follows its path in the listing, in the script's format.
// The bytes 08 01 02 03 give the sum 0*8 + 1*1 + 2*2 + 3*3 = 14 and so "4 14 08010203".
std::string Listed(const std::string& bytes)
{
    unsigned long long sum = 0;
    // Without the cast, bytes from 0x80 up would count as negative where char is signed, while
    // Python sums them as 128 to 255.
    for (size_t i = 0; i < bytes.size(); i++) sum += i * (unsigned char)bytes[i];
    return std::to_string(bytes.size()) + " " + std::to_string(sum % 4294967296ull) + " " + Hex(bytes);
}

std::string HexOnly(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}
} // namespace

// olefile reads the same tree, class ids, creation times and bytes; gsf gives the same bytes.
TEST(CompoundFileDisk, FilesWrittenHereReadTheSameInTheOutsideReaders)
{
    testsupport::TempDir dir("docfile");
    // 10000 bytes lie above the 4096-byte cut-off and are stored in ordinary sectors, while the 11
    // bytes of Item go to the mini-stream. One file thus covers both ways of storing.
    std::string large(10000, '\0');
    for (size_t i = 0; i < large.size(); i++) large[i] = (char)(i * 13 + 1);
    MakeLibrary(dir.Path("lib.sds"), large);
    // The lines follow Python's sorting of the paths, not the order in the file. Folder has no
    // class id, so the script prints an empty field and two spaces stand before its time.
    const std::string expected = "R 5885F665-47CF-4DC9-AC04-6A584F618F00\n"
                                 "D Lib 5885F665-47CF-4DC9-AC04-6A584F618F01 1700000000\n"
                                 "F Lib/Big " +
                                 Listed(large) +
                                 "\n"
                                 "D Lib/Folder  1700000000\n"
                                 "F Lib/Item " +
                                 Listed("\x08\x01\x02\x03payload") + "\n";
    EXPECT_EQ(OleFileListing(dir.Native("lib.sds")), expected);
    EXPECT_EQ(Shell("gsf cat '" + dir.Native("lib.sds") + "' Lib/Big 2>/dev/null"), large);
    EXPECT_EQ(Shell("gsf cat '" + dir.Native("lib.sds") + "' Lib/Item 2>/dev/null"), "\x08\x01\x02\x03payload");
    // Version 3: 512-byte sectors.
    const std::string bytes = testsupport::FileBytes(dir.Native("lib.sds"));
    // Must stop the test on failure, since the next line indexes into the header.
    ASSERT_GE(bytes.size(), 512u);
    EXPECT_EQ((unsigned char)bytes[0x1A], 3);

    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(W(dir.Path("lib.sds")), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              S_OK);
    STATSTG stat;
    ASSERT_EQ(root->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_TRUE(IsEqualGUID(stat.clsid, kRootClass));
    IStorage* lib = nullptr;
    // The file holds "Lib"; opening "lib" shows that lookup ignores case, and the Stat below that
    // the stored spelling is what comes back.
    ASSERT_EQ(root->OpenStorage(u"lib", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &lib), S_OK);
    ASSERT_EQ(lib->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_TRUE(IsEqualGUID(stat.clsid, kTopClass));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(stat.pwcsName)), u"Lib");
    EXPECT_EQ(stat.ctime.dwLowDateTime, UnixTime(1700000000).dwLowDateTime);
    CoTaskMemFree(stat.pwcsName);
    // The format's order: shorter names first, then by upper-cased units.
    EXPECT_EQ(Names(lib), "Big Item Folder/ ");
    EXPECT_EQ(ReadAll(lib, u"BIG"), large);
    // A read-only open refuses changes.
    IStream* s = nullptr;
    // The call asks for write access, but the root was opened with STGM_READ, so the storage below
    // it must refuse.
    EXPECT_EQ(lib->CreateStream(u"New", kMake, 0, 0, &s), STG_E_ACCESSDENIED);
    lib->Release();
    root->Release();
}

TEST(CompoundFileDisk, FilesWrittenByGsfReadHere)
{
    testsupport::TempDir dir("docfile");
    // The two sizes fall on either side of the 4096-byte cut-off, so both the mini-stream and the
    // ordinary sectors of a foreign file are read.
    const std::string file = testsupport::MakeCompoundFile({{"alpha", "first"}, {"beta", std::string(5000, 'b')}});
    ASSERT_FALSE(file.empty()) << "gsf createole (libgsf-bin) is needed";
    dir.Write("gsf.ole", file);
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(W(dir.Path("gsf.ole")), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              S_OK);
    // "beta" comes first because it is shorter, although "alpha" precedes it in the alphabet.
    EXPECT_EQ(Names(root), "beta alpha ");
    EXPECT_EQ(ReadAll(root, u"alpha"), "first");
    EXPECT_EQ(ReadAll(root, u"beta"), std::string(5000, 'b'));
    root->Release();
}

// Each edit, committed by the root's release and read back from the file.
TEST(CompoundFileDisk, EditsRoundTripThroughTheFile)
{
    // An edit is a plain function pointer, which the lambdas fit as they capture nothing. It
    // checks its own result, while names is compared after the file was closed and opened again.
    struct Case
    {
        const char* what;
        void (*edit)(IStorage* lib);
        const char* names;
    };
    // The expected lists follow the format's order: Renamed with 7 letters comes after Folder with
    // 6, and Copy before Item as both have 4. The refused edits use "big" and "BIG" against the
    // stored "Big", so the clash must be found without regard to case.
    const Case cases[] = {
        {"rename", [](IStorage* lib) { EXPECT_EQ(lib->RenameElement(u"Item", u"Renamed"), S_OK); },
         "Big Folder/ Renamed "},
        {"rename onto a used name", [](IStorage* lib) { EXPECT_EQ(lib->RenameElement(u"Item", u"big"), STG_E_ACCESSDENIED); },
         "Big Item Folder/ "},
        {"destroy", [](IStorage* lib) { EXPECT_EQ(lib->DestroyElement(u"big"), S_OK); }, "Item Folder/ "},
        {"move into folder",
         [](IStorage* lib) {
             IStorage* folder = nullptr;
             ASSERT_EQ(lib->OpenStorage(u"Folder", nullptr, kOpen, nullptr, 0, &folder), S_OK);
             EXPECT_EQ(lib->MoveElementTo(u"Item", folder, u"Moved", STGMOVE_MOVE), S_OK);
             EXPECT_EQ(Names(folder), "Moved ");
             folder->Release();
         },
         "Big Folder/ "},
        {"copy beside",
         [](IStorage* lib) { EXPECT_EQ(lib->MoveElementTo(u"Item", lib, u"Copy", STGMOVE_COPY), S_OK); },
         "Big Copy Item Folder/ "},
        {"copy onto a used name",
         [](IStorage* lib) { EXPECT_EQ(lib->MoveElementTo(u"Item", lib, u"BIG", STGMOVE_COPY), STG_E_FILEALREADYEXISTS); },
         "Big Item Folder/ "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new directory and library for each case, so no edit builds on the one before.
        testsupport::TempDir dir("docfile");
        MakeLibrary(dir.Path("lib.sds"), "large");
        IStorage* root = nullptr;
        ASSERT_EQ(StgOpenStorage(W(dir.Path("lib.sds")), nullptr, kOpen, nullptr, 0, &root), S_OK);
        IStorage* lib = nullptr;
        ASSERT_EQ(root->OpenStorage(u"Lib", nullptr, kOpen, nullptr, 0, &lib), S_OK);
        c.edit(lib);
        lib->Release();
        // This release saves the edit. The second opening then reads the names from disk and not
        // from the storage that was edited.
        root->Release();
        ASSERT_EQ(StgOpenStorage(W(dir.Path("lib.sds")), nullptr, kOpen, nullptr, 0, &root), S_OK);
        ASSERT_EQ(root->OpenStorage(u"Lib", nullptr, kOpen, nullptr, 0, &lib), S_OK);
        EXPECT_EQ(Names(lib), c.names);
        lib->Release();
        root->Release();
    }
}

// Goes through the levels at which a second opening must fail: the file within this process, the
// file from another process, a storage and a stream. Releasing the holder has to make the stream
// and the file available again.
TEST(CompoundFileDisk, SharingIsExclusive)
{
    testsupport::TempDir dir("docfile");
    MakeLibrary(dir.Path("lib.sds"), "large");
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(W(dir.Path("lib.sds")), nullptr, kOpen, nullptr, 0, &root), S_OK);
    IStorage* second = nullptr;
    EXPECT_EQ(StgOpenStorage(W(dir.Path("lib.sds")), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &second),
              STG_E_ACCESSDENIED);
    EXPECT_EQ(second, nullptr);
    // STGM_CREATE would replace the file, so this also proves that an open file is not
    // overwritten.
    EXPECT_EQ(StgCreateDocfile(W(dir.Path("lib.sds")), kMake, 0, &second), STG_E_ACCESSDENIED);
    // Another process is kept out by the lock as well.
    const std::string probe = "/usr/bin/python3 -c \"import fcntl,sys\nf=open(sys.argv[1],'rb')\ntry:\n fcntl.flock(f,"
                              "fcntl.LOCK_EX|fcntl.LOCK_NB)\n print('got')\nexcept OSError:\n print('held')\" '" +
                              dir.Native("lib.sds") + "'";
    // The probe asks for the lock without waiting, so it prints "held" at once instead of blocking
    // the test.
    EXPECT_EQ(Shell(probe), "held\n");
    IStorage* lib = nullptr;
    IStorage* again = nullptr;
    ASSERT_EQ(root->OpenStorage(u"Lib", nullptr, kOpen, nullptr, 0, &lib), S_OK);
    // The spelling differs from the first opening, so the check has to recognise the element and
    // not its text.
    EXPECT_EQ(root->OpenStorage(u"LIB", nullptr, kOpen, nullptr, 0, &again), STG_E_ACCESSDENIED);
    IStream* s1 = nullptr;
    IStream* s2 = nullptr;
    ASSERT_EQ(lib->OpenStream(u"Item", nullptr, kOpen, 0, &s1), S_OK);
    EXPECT_EQ(lib->OpenStream(u"Item", nullptr, kOpen, 0, &s2), STG_E_ACCESSDENIED);
    s1->Release();
    EXPECT_EQ(lib->OpenStream(u"Item", nullptr, kOpen, 0, &s2), S_OK);
    s2->Release();
    lib->Release();
    root->Release();
    // The same probe now gets the lock, which shows that the root's release gave it up.
    EXPECT_EQ(Shell(probe), "got\n");
    ASSERT_EQ(StgOpenStorage(W(dir.Path("lib.sds")), nullptr, kOpen, nullptr, 0, &second), S_OK);
    second->Release();
}

// Tries three ways to put a storage inside itself: moving it into its child, copying it into
// itself, and CopyTo from it to its child. Following any of them would detach the tree or copy
// without end.
TEST(CompoundFileDisk, MovingIntoItsOwnDescendantFailsAndLeavesTheFile)
{
    testsupport::TempDir dir("docfile");
    MakeLibrary(dir.Path("lib.sds"), "large");
    const std::string before = testsupport::FileBytes(dir.Native("lib.sds"));
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(W(dir.Path("lib.sds")), nullptr, kOpen, nullptr, 0, &root), S_OK);
    IStorage* lib = nullptr;
    ASSERT_EQ(root->OpenStorage(u"Lib", nullptr, kOpen, nullptr, 0, &lib), S_OK);
    IStorage* folder = nullptr;
    ASSERT_EQ(lib->OpenStorage(u"Folder", nullptr, kOpen, nullptr, 0, &folder), S_OK);
    EXPECT_EQ(root->MoveElementTo(u"Lib", folder, u"Lib", STGMOVE_MOVE), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->MoveElementTo(u"Lib", lib, u"Lib2", STGMOVE_COPY), STG_E_ACCESSDENIED);
    EXPECT_EQ(lib->CopyTo(0, nullptr, nullptr, folder), STG_E_ACCESSDENIED);
    folder->Release();
    lib->Release();
    root->Release();
    // Compared after the releases, because releasing the root is the point where changes would
    // reach the disk.
    EXPECT_EQ(testsupport::FileBytes(dir.Native("lib.sds")), before);
}

namespace
{
// Global because the hook is a plain function without a context argument, so it has no other way
// to pass the bytes to the test.
std::string g_seenTemporary;
// Keeps the temporary file's bytes and answers FALSE, which stops the save before the rename, as a
// crash at that moment would.
BOOL CrashBeforeRename(const char* temporaryPath)
{
    g_seenTemporary = testsupport::FileBytes(temporaryPath);
    return FALSE;
}
} // namespace

TEST(CompoundFileDisk, AnInterruptedSaveLeavesTheOldFile)
{
    testsupport::TempDir dir("docfile");
    MakeLibrary(dir.Path("lib.sds"), "large");
    const std::string before = testsupport::FileBytes(dir.Native("lib.sds"));
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(W(dir.Path("lib.sds")), nullptr, kOpen, nullptr, 0, &root), S_OK);
    // A real change is needed, so that the new file differs from the old and the comparisons below
    // can tell which one is on disk.
    ASSERT_EQ(root->DestroyElement(u"Lib"), S_OK);
    PlatformSetCompoundSaveHook(CrashBeforeRename);
    EXPECT_EQ(root->Commit(STGC_DEFAULT), STG_E_MEDIUMFULL);
    // The hook stays set over the release, so a save attempted there is stopped too. It is removed
    // afterwards because it would act on later tests as well.
    root->Release();
    PlatformSetCompoundSaveHook(nullptr);
    // The new file was whole before the rename that never came.
    EXPECT_NE(g_seenTemporary.substr(0, 8), std::string());
    EXPECT_NE(g_seenTemporary, before);
    EXPECT_EQ(testsupport::FileBytes(dir.Native("lib.sds")), before);
    // The listing includes hidden names, so a temporary file left behind would show up.
    EXPECT_EQ(Shell("ls -A '" + dir.path() + "'"), "lib.sds\n");
}

namespace
{
// Copies the bytes instead of casting the pointer, so the offset need not be aligned. The value
// has the host's byte order, which is the file's on little-endian machines.
uint32_t Le32(const std::string& s, size_t at)
{
    uint32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}
void Set32(std::string& s, size_t at, uint32_t v)
{
    std::memcpy(&s[at], &v, 4);
}
void Set16(std::string& s, size_t at, uint16_t v)
{
    std::memcpy(&s[at], &v, 2);
}
} // namespace

// Each damage is refused as corrupt, never followed.
TEST(CompoundFileDisk, DamagedStructuresAreCorrupt)
{
    testsupport::TempDir dir("docfile");
    // 6000 bytes exceed the mini-stream cut-off, so the file has a stream with a sector chain of
    // its own.
    MakeLibrary(dir.Path("lib.sds"), std::string(6000, 'x'));
    const std::string good = testsupport::FileBytes(dir.Native("lib.sds"));
    // The 512-byte header comes before sector 0, so sector n starts at 512 * (n + 1): sector 1 is
    // at 1024. Offset 0x30 holds the first directory sector and 0x4C the first sector of the FAT.
    const size_t dirAt = 512 * ((size_t)Le32(good, 0x30) + 1);
    const size_t fatAt = 512 * ((size_t)Le32(good, 0x4C) + 1);
    struct Case
    {
        const char* what;
        void (*damage)(std::string& f, size_t dirAt, size_t fatAt);
    };
    // Offsets below 0x4C are header fields: 0x1E the sector shift, where 10 means 1024-byte
    // sectors, 0x38 the mini-stream cut-off and 0x2C the number of FAT sectors. Directory entries
    // take 128 bytes, with the left sibling at 0x44 and the child at 0x4C.
    const Case cases[] = {
        {"sector shift", [](std::string& f, size_t, size_t) { Set16(f, 0x1E, 10); }},
        {"mini-stream cut-off", [](std::string& f, size_t, size_t) { Set32(f, 0x38, 100); }},
        {"directory chain loops", [](std::string& f, size_t, size_t fat) {
             // Makes the FAT entry of the first directory sector name that same sector, so a
             // reader following the chain without a limit would never finish.
             const uint32_t d = Le32(f, 0x30);
             Set32(f, fat + 4 * d, d);
         }},
        {"sibling tree loops on the root's child", [](std::string& f, size_t d, size_t) {
             // Entry 1 becomes its own left sibling, so a plain recursive walk of the names would
             // not end.
             Set32(f, d + 128 * 1 + 0x44, 1);
         }},
        {"storage child points back to the root", [](std::string& f, size_t d, size_t) {
             Set32(f, d + 128 * 1 + 0x4C, 0);
         }},
        {"stream larger than the file", [](std::string& f, size_t d, size_t) {
             // Passes over entries 1 to 4 and changes those whose type byte at 0x42 is 2, a
             // stream; storages keep their size field.
             for (size_t e = 1; e < 5; e++)
                 if (f[d + 128 * e + 0x42] == 2) Set32(f, d + 128 * e + 0x78, 0x7FFFFFF0);
         }},
        {"FAT sector count beyond the file", [](std::string& f, size_t, size_t) { Set32(f, 0x2C, 100000); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        c.damage(bad, dirAt, fatAt);
        dir.Write("bad.sds", bad);
        IStorage* root = nullptr;
        EXPECT_EQ(StgOpenStorage(W(dir.Path("bad.sds")), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
                  STG_E_DOCFILECORRUPT);
        // A caller that looks at the pointer instead of the result must not find a half-opened
        // storage.
        EXPECT_EQ(root, nullptr);
    }
    // Without the signature the file is not a compound file at all, which has its own error,
    // distinct from a damaged one.
    dir.Write("text.sds", std::string(2048, 't'));
    IStorage* root = nullptr;
    EXPECT_EQ(StgOpenStorage(W(dir.Path("text.sds")), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              STG_E_INVALIDHEADER);
    EXPECT_EQ(StgOpenStorage(W(dir.Path("missing.sds")), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              STG_E_FILENOTFOUND);
}

TEST(CompoundFileDisk, StreamsSizeAndTheTaskAllocator)
{
    testsupport::TempDir dir("docfile");
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(W(dir.Path("s.ole")), kMake, 0, &root), S_OK);
    IStorage* other = nullptr;
    // Without STGM_CREATE an existing file is refused, even though this test itself still has it
    // open.
    EXPECT_EQ(StgCreateDocfile(W(dir.Path("s.ole")), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &other),
              STG_E_FILEALREADYEXISTS);
    Put(root, u"s", "0123456789");
    IStream* s = nullptr;
    // Stored as "s" and opened as "S", so stream names ignore case as well. The shortened length
    // must hold for the next opening and for the enumeration below.
    ASSERT_EQ(root->OpenStream(u"S", nullptr, kOpen, 0, &s), S_OK);
    ULARGE_INTEGER size;
    size.QuadPart = 4;
    ASSERT_EQ(s->SetSize(size), S_OK);
    s->Release();
    EXPECT_EQ(ReadAll(root, u"s"), "0123");
    IMalloc* malloc = nullptr;
    ASSERT_EQ(CoGetMalloc(1, &malloc), S_OK);
    IEnumSTATSTG* e = nullptr;
    ASSERT_EQ(root->EnumElements(0, nullptr, 0, &e), S_OK);
    STATSTG stat;
    ULONG got = 0;
    ASSERT_EQ(e->Next(1, &stat, &got), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 4u);
    // The name is freed through the IMalloc object, while the other tests use CoTaskMemFree: both
    // lead to the same task allocator.
    malloc->Free(stat.pwcsName);
    e->Release();
    malloc->Release();
    root->Release();
}

namespace
{
// A version 4 file (4096-byte sectors) made byte by byte: the sector table in sector 0, the
// directory in sector 1 (the root and one stream "Data"), the stream's 5000 bytes in sectors 2-3.
std::string VersionFour(const std::string& payload)
{
    const size_t sector = 4096;
    // The header fills a whole 4096-byte sector in this version and four sectors follow, 20480
    // bytes in all. The payload has to fit the last two, so it may have at most 8192 bytes.
    std::string f(sector * 5, '\0');
    std::memcpy(&f[0], "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    Set16(f, 0x18, 0x3E);
    Set16(f, 0x1A, 4);
    Set16(f, 0x1C, 0xFFFE);
    Set16(f, 0x1E, 12);
    Set16(f, 0x20, 6);
    Set32(f, 0x28, 1);
    Set32(f, 0x2C, 1);
    Set32(f, 0x30, 1);
    Set32(f, 0x38, 4096);
    // 0xFFFFFFFE ends a chain, so here and at 0x44 it says that there is no mini FAT and no
    // further list of FAT sectors. The unused places in the header's own list hold 0xFFFFFFFF,
    // which means free.
    Set32(f, 0x3C, 0xFFFFFFFE);
    Set32(f, 0x44, 0xFFFFFFFE);
    Set32(f, 0x4C, 0);
    for (int i = 1; i < 109; i++) Set32(f, 0x4C + 4 * i, 0xFFFFFFFF);
    const size_t fat = sector;
    for (size_t i = 0; i < sector / 4; i++) Set32(f, fat + 4 * i, 0xFFFFFFFF);
    // The sector table in four entries: sector 0 is marked as the table itself, sector 1 ends the
    // directory's chain, sector 2 leads to 3, and 3 ends the stream.
    Set32(f, fat + 0, 0xFFFFFFFD);
    Set32(f, fat + 4, 0xFFFFFFFE);
    Set32(f, fat + 8, 3);
    Set32(f, fat + 12, 0xFFFFFFFE);
    const size_t dir = 2 * sector;
    auto entry = [&](size_t at, const std::u16string& name, BYTE type, uint32_t child, uint32_t start, uint32_t size) {
        for (size_t i = 0; i < name.size(); i++) Set16(f, at + 2 * i, name[i]);
        // The length is in bytes and counts the closing zero, so "Data" gives (4 + 1) * 2 = 10.
        Set16(f, at + 0x40, (uint16_t)((name.size() + 1) * 2));
        f[at + 0x42] = (char)type;
        f[at + 0x43] = 1;
        Set32(f, at + 0x44, 0xFFFFFFFF);
        Set32(f, at + 0x48, 0xFFFFFFFF);
        Set32(f, at + 0x4C, child);
        Set32(f, at + 0x74, start);
        Set32(f, at + 0x78, size);
    };
    // Type 5 is the root and its child is entry 1. It has no start sector and size 0, because
    // nothing is kept in a mini-stream; that holds only for payloads of at least 4096 bytes.
    entry(dir, u"Root Entry", 5, 1, 0xFFFFFFFE, 0);
    entry(dir + 128, u"Data", 2, 0xFFFFFFFF, 2, (uint32_t)payload.size());
    // Sector 2 starts at 3 * 4096, since the header takes the place of one sector.
    std::memcpy(&f[3 * sector], payload.data(), payload.size());
    return f;
}
} // namespace

// 5000 bytes run over from sector 2 into sector 3, so the read has to follow the chain with the
// larger sector size.
TEST(CompoundFileDisk, VersionFourFilesRead)
{
    testsupport::TempDir dir("docfile");
    std::string payload(5000, '\0');
    for (size_t i = 0; i < payload.size(); i++) payload[i] = (char)(i * 31 + 7);
    const std::string file = VersionFour(payload);
    dir.Write("v4.ole", file);
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(W(dir.Path("v4.ole")), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              S_OK);
    EXPECT_EQ(Names(root), "Data ");
    EXPECT_EQ(ReadAll(root, u"data"), payload);
    root->Release();
    // The same file claiming version 3 with 4096-byte sectors is refused.
    std::string lying = file;
    // Only the version field changes. Version 3 requires 512-byte sectors, so the untouched shift
    // of 12 now contradicts it.
    Set16(lying, 0x1A, 3);
    dir.Write("lying.ole", lying);
    EXPECT_EQ(StgOpenStorage(W(dir.Path("lying.ole")), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              STG_E_DOCFILECORRUPT);
}
