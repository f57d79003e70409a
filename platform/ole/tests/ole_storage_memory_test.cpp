// Storages in memory: their elements, copies, enumeration and image.
#include <gtest/gtest.h>

#include <ole2.h>

#include <string>
#include <vector>

namespace
{
// Every byte is non-zero, so this id cannot be mistaken for the null class id that an empty
// storage carries in its image.
const CLSID kStgTestClass = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

// Owns one reference and drops it at scope exit, so an ASSERT that returns early still releases
// the storage. Pass &p to a creating call only while p is null, or the earlier reference is lost.
// Don't copy it: both copies would release the same reference.
struct StgRef
{
    IStorage* p = nullptr;
    ~StgRef()
    {
        if (p) p->Release();
    }
};

// The name must be new in this storage, since STGM_CREATE is not passed and a used name is
// refused. A failed ASSERT returns only from this helper, not from the test that called it.
void StgPut(IStorage* storage, const char16_t* name, const std::string& bytes)
{
    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.data(), (ULONG)bytes.size(), &written), S_OK);
    stream->Release();
}

std::string StgGet(IStorage* storage, const char16_t* name)
{
    IStream* stream = nullptr;
    if (storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream) != S_OK) return "<none>";
    std::string out(4096, '\0');
    ULONG read = 0;
    stream->Read(out.data(), (ULONG)out.size(), &read);
    stream->Release();
    out.resize(read);
    return out;
}

// Copies the image out and frees its block, so callers can compare images as plain vectors. No
// block gives an empty vector.
std::vector<BYTE> StgImage(IStorage* storage)
{
    HGLOBAL image = nullptr;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void.
    EXPECT_EQ(PlatformWriteStorageImage(storage, &image), S_OK);
    if (!image) return {};
    const auto* p = static_cast<const BYTE*>(GlobalLock(image));
    std::vector<BYTE> bytes(p, p + GlobalSize(image));
    GlobalUnlock(image);
    GlobalFree(image);
    return bytes;
}

// A root with a class, two streams and a sub-storage holding one more.
void StgFill(IStorage* root)
{
    ASSERT_EQ(WriteClassStg(root, kStgTestClass), S_OK);
    StgPut(root, u"Contents", "equation bytes");
    // The length is given because the bytes start with a zero; without it the string would end up
    // empty.
    StgPut(root, u"\1Ole", std::string("\0\1\2", 3));
    IStorage* sub = nullptr;
    ASSERT_EQ(root->CreateStorage(u"Sub", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &sub), S_OK);
    StgPut(sub, u"Inner", "deep");
    // Only the handle goes away here; the sub-storage stays in the root and can be opened again by
    // name.
    sub->Release();
}

TEST(MemoryStorage, StreamsAndSubStoragesKeepWhatWasWritten)
{
    StgRef root;
    ASSERT_EQ(PlatformCreateMemoryStorage(&root.p), S_OK);
    StgFill(root.p);
    EXPECT_EQ(StgGet(root.p, u"Contents"), "equation bytes");
    EXPECT_EQ(StgGet(root.p, u"\1Ole"), std::string("\0\1\2", 3));
    EXPECT_EQ(StgGet(root.p, u"Missing"), "<none>");
    StgRef sub;
    ASSERT_EQ(root.p->OpenStorage(u"Sub", nullptr, STGM_READWRITE, nullptr, 0, &sub.p), S_OK);
    EXPECT_EQ(StgGet(sub.p, u"Inner"), "deep");
    // A stream is no storage, nor the other way round.
    IStorage* wrong = nullptr;
    // A name of the wrong kind gives the same error as a name that does not exist, and the out
    // pointer stays null.
    EXPECT_EQ(root.p->OpenStorage(u"Contents", nullptr, STGM_READWRITE, nullptr, 0, &wrong), STG_E_FILENOTFOUND);
    EXPECT_EQ(wrong, nullptr);
    EXPECT_EQ(StgGet(root.p, u"Sub"), "<none>");
    CLSID clsid{};
    EXPECT_EQ(ReadClassStg(root.p, &clsid), S_OK);
    EXPECT_TRUE(IsEqualGUID(clsid, kStgTestClass));
}

TEST(MemoryStorage, NamesAreCheckedAndUsedNamesNeedCreate)
{
    StgRef root;
    ASSERT_EQ(PlatformCreateMemoryStorage(&root.p), S_OK);
    const struct
    {
        const char16_t* name;
        HRESULT expected;
    } cases[] = {
        {u"", STG_E_INVALIDNAME},
        {u"a/b", STG_E_INVALIDNAME},
        {u"a\\b", STG_E_INVALIDNAME},
        {u"a:b", STG_E_INVALIDNAME},
        {u"a!b", STG_E_INVALIDNAME},
        {u"0123456789012345678901234567890", S_OK},         // 31 characters
        {u"01234567890123456789012345678901", STG_E_INVALIDNAME}, // 32
    };
    for (const auto& c : cases)
    {
        IStream* stream = nullptr;
        EXPECT_EQ(root.p->CreateStream(c.name, STGM_READWRITE, 0, 0, &stream), c.expected);
        // A stream must come back exactly when the call succeeds, so both a null on success and a
        // leftover pointer on failure are caught.
        EXPECT_EQ(stream != nullptr, c.expected == S_OK);
        if (stream) stream->Release();
    }
    StgPut(root.p, u"Once", "first");
    IStream* again = nullptr;
    // Without STGM_CREATE a used name is refused and its bytes are left alone, as the next read
    // shows.
    EXPECT_EQ(root.p->CreateStream(u"Once", STGM_READWRITE, 0, 0, &again), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(StgGet(root.p, u"Once"), "first");
    ASSERT_EQ(root.p->CreateStream(u"Once", STGM_CREATE | STGM_READWRITE, 0, 0, &again), S_OK);
    again->Release();
    EXPECT_EQ(StgGet(root.p, u"Once"), "");
    EXPECT_EQ(root.p->DestroyElement(u"Once"), S_OK);
    EXPECT_EQ(root.p->DestroyElement(u"Once"), STG_E_FILENOTFOUND);
}

TEST(MemoryStorage, AStreamOutlivesItsStorage)
{
    // A plain pointer instead of StgRef, because the storage has to be released in the middle of
    // the test.
    IStorage* root = nullptr;
    ASSERT_EQ(PlatformCreateMemoryStorage(&root), S_OK);
    StgPut(root, u"Kept", "still here");
    IStream* stream = nullptr;
    ASSERT_EQ(root->OpenStream(u"Kept", nullptr, STGM_READ, 0, &stream), S_OK);
    root->Release();
    char buffer[16] = {};
    ULONG read = 0;
    // The buffer holds 16 bytes and the stream 10, so this is also a short read that still returns
    // S_OK.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "still here");
    stream->Release();
}

// StgFill makes Contents before \1Ole, yet \1Ole is expected first, so the order is not that of
// creation. It fits comparing the names by code unit: 1, then 'C', then 'S'.
TEST(MemoryStorage, EnumerationGivesNamesInOrderWithTypesAndSizes)
{
    StgRef root;
    ASSERT_EQ(PlatformCreateMemoryStorage(&root.p), S_OK);
    StgFill(root.p);
    IEnumSTATSTG* elements = nullptr;
    ASSERT_EQ(root.p->EnumElements(0, nullptr, 0, &elements), S_OK);
    const struct
    {
        std::u16string name;
        DWORD type;
        ULONGLONG size;
    } expected[] = {{u"\1Ole", STGTY_STREAM, 3}, {u"Contents", STGTY_STREAM, 14}, {u"Sub", STGTY_STORAGE, 0}};
    for (const auto& e : expected)
    {
        STATSTG stat;
        ULONG fetched = 0;
        ASSERT_EQ(elements->Next(1, &stat, &fetched), S_OK);
        ASSERT_EQ(fetched, 1u);
        EXPECT_EQ(std::u16string(stat.pwcsName), e.name);
        EXPECT_EQ(stat.type, e.type);
        EXPECT_EQ(stat.cbSize.QuadPart, e.size);
        // Next allocates each name with the task allocator and the caller has to free it.
        CoTaskMemFree(stat.pwcsName);
    }
    STATSTG stat;
    // Starts at 7 so that the check for 0 proves Next wrote the count at the end of the list.
    ULONG fetched = 7;
    EXPECT_EQ(elements->Next(1, &stat, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(elements->Reset(), S_OK);
    // After Reset there are three elements ahead, so skipping four runs out and gives S_FALSE.
    EXPECT_EQ(elements->Skip(4), S_FALSE);
    elements->Release();
}

TEST(MemoryStorage, CopyToCarriesEverythingAndTheCopyIsIndependent)
{
    StgRef from, to;
    ASSERT_EQ(PlatformCreateMemoryStorage(&from.p), S_OK);
    ASSERT_EQ(PlatformCreateMemoryStorage(&to.p), S_OK);
    StgFill(from.p);
    // Gives the target a stream that the copy must replace. If "old" survived, the two images
    // would differ.
    StgPut(to.p, u"Contents", "old");
    ASSERT_EQ(from.p->CopyTo(0, nullptr, nullptr, to.p), S_OK);
    // Comparing images covers the class id, the streams and the nested storage at once.
    EXPECT_EQ(StgImage(to.p), StgImage(from.p));
    StgPut(from.p, u"Later", "x");
    EXPECT_EQ(StgGet(to.p, u"Later"), "<none>");
    // Copying a storage onto itself is refused.
    EXPECT_EQ(from.p->CopyTo(0, nullptr, nullptr, from.p), STG_E_ACCESSDENIED);
    EXPECT_EQ(from.p->Commit(STGC_OVERWRITE), S_OK);
}

TEST(MemoryStorage, TheImageReadsBackToTheSameStorage)
{
    StgRef root;
    ASSERT_EQ(PlatformCreateMemoryStorage(&root.p), S_OK);
    StgFill(root.p);
    const std::vector<BYTE> image = StgImage(root.p);
    ASSERT_FALSE(image.empty());
    StgRef back;
    ASSERT_EQ(PlatformReadStorageImage(image.data(), image.size(), &back.p), S_OK);
    EXPECT_EQ(StgImage(back.p), image);
    // Checked by content as well, since two equal images could both lack the same stream.
    EXPECT_EQ(StgGet(back.p, u"Contents"), "equation bytes");
    // Exact bytes of an empty storage: signature, version, null class id, no elements.
    StgRef empty;
    ASSERT_EQ(PlatformCreateMemoryStorage(&empty.p), S_OK);
    std::vector<BYTE> expected = {'V', 'S', 'T', 'G', 1, 0, 0, 0};
    // Adds 16 bytes of class id and 4 of element count to the 8 above, so the whole image is 28
    // bytes.
    expected.resize(expected.size() + 16 + 4, 0);
    EXPECT_EQ(StgImage(empty.p), expected);
}

TEST(MemoryStorage, DamagedImagesAreRefusedWithNothingMade)
{
    StgRef root;
    ASSERT_EQ(PlatformCreateMemoryStorage(&root.p), S_OK);
    StgFill(root.p);
    const std::vector<BYTE> good = StgImage(root.p);
    // Every cut short of the whole image is refused.
    for (size_t n = 0; n < good.size(); ++n)
    {
        // A non-null marker, never used as an object: it shows that a refused image sets the
        // pointer to null.
        IStorage* made = reinterpret_cast<IStorage*>(1);
        EXPECT_EQ(PlatformReadStorageImage(good.data(), n, &made), STG_E_INVALIDHEADER) << n;
        EXPECT_EQ(made, nullptr);
    }
    std::vector<BYTE> trailing = good;
    trailing.push_back(0);
    std::vector<BYTE> version = good;
    // Byte 4 is the low byte of the little-endian version, so version 1 becomes 2.
    version[4] = 2;
    // A huge element count and a stream length past the end.
    std::vector<BYTE> count = good;
    // The count follows 8 bytes of signature and version and 16 of class id, hence offset 24. It
    // becomes 0xFFFFFFFF.
    count[24] = count[25] = count[26] = count[27] = 0xFF;
    std::vector<BYTE> length = good;
    // The first element is "\1Ole" (4 units): its length follows type, name length and name.
    const size_t lengthAt = 28 + 4 + 4 + 8;
    // lengthAt is 44, and byte 47 is the top byte of the little-endian length. The stored 3
    // becomes 0x7F000003, far past the end of the image.
    length[lengthAt + 3] = 0x7F;
    for (const auto* bad : {&trailing, &version, &count, &length})
    {
        IStorage* made = nullptr;
        EXPECT_EQ(PlatformReadStorageImage(bad->data(), bad->size(), &made), STG_E_INVALIDHEADER);
        EXPECT_EQ(made, nullptr);
    }
}

TEST(MemoryStorage, NestingDeeperThanTheCapIsRefused)
{
    // Each level: class id, count 1, then a storage element named "s".
    auto nested = [](int levels) {
        std::vector<BYTE> out = {'V', 'S', 'T', 'G', 1, 0, 0, 0};
        for (int i = 0; i < levels; ++i)
        {
            out.resize(out.size() + 16, 0);
            // The count, type, name length and one UTF-16 unit take 14 bytes, so a level adds 30
            // with its class id.
            const BYTE element[] = {1, 0, 0, 0, STGTY_STORAGE, 0, 0, 0, 1, 0, 0, 0, 's', 0};
            out.insert(out.end(), element, element + sizeof element);
        }
        // Closes the innermost storage with a null class id and no elements. Without it the image
        // would be cut short and refused for that reason instead of its depth.
        out.resize(out.size() + 16 + 4, 0);
        return out;
    };
    // The two images differ only in depth, so the pair pins the limit: 32 nested levels are
    // accepted and 33 are not.
    const std::vector<BYTE> ok = nested(32), deep = nested(33);
    StgRef made;
    EXPECT_EQ(PlatformReadStorageImage(ok.data(), ok.size(), &made.p), S_OK);
    IStorage* none = nullptr;
    EXPECT_EQ(PlatformReadStorageImage(deep.data(), deep.size(), &none), STG_E_INVALIDHEADER);
    EXPECT_EQ(none, nullptr);
}
} // namespace
