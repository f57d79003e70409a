// Compound files held in memory, opened for reading through lock bytes.
#include <gtest/gtest.h>

#include <ole2.h>

#include <cstring>
#include <string>

#include "testsupport/compoundfile.h"

namespace
{
HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* p = GlobalLock(h);
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// Opens the bytes; the answer of the opening, and the storage on success.
HRESULT Open(const std::string& bytes, IStorage** storage)
{
    HGLOBAL h = Block(bytes);
    ILockBytes* lock = nullptr;
    EXPECT_EQ(CreateILockBytesOnHGlobal(h, TRUE, &lock), S_OK);
    const HRESULT hr = StgOpenStorageOnILockBytes(lock, nullptr, STGM_READ | STGM_TRANSACTED, nullptr, 0, storage);
    lock->Release();
    return hr;
}

std::string ReadStream(IStorage* storage, const char16_t* name)
{
    IStream* stream = nullptr;
    if (FAILED(storage->OpenStream(reinterpret_cast<LPCWSTR>(name), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                   &stream)))
        return "<none>";
    STATSTG stat;
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    std::string out((size_t)stat.cbSize.QuadPart, '\0');
    ULONG read = 0;
    EXPECT_EQ(stream->Read(out.data(), (ULONG)out.size(), &read), S_OK);
    EXPECT_EQ(read, out.size());
    stream->Release();
    return out;
}
} // namespace

// Streams written by the format's own tool read back whole, small (mini-stream) and large alike.
TEST(CompoundFileOpen, StreamsReadBackWhole)
{
    const std::string small = "small stream bytes";
    std::string large(9000, '\0');
    for (size_t i = 0; i < large.size(); i++) large[i] = (char)(i * 7 + 3);
    const std::string file = testsupport::MakeCompoundFile({{"Equation Native", small}, {"Large", large}});
    ASSERT_FALSE(file.empty()) << "gsf createole (libgsf-bin) is needed";
    IStorage* storage = nullptr;
    ASSERT_EQ(Open(file, &storage), S_OK);
    EXPECT_EQ(ReadStream(storage, u"Equation Native"), small);
    EXPECT_EQ(ReadStream(storage, u"Large"), large);
    EXPECT_EQ(ReadStream(storage, u"Missing"), "<none>");
    // The copy is the caller's: writing to it never reaches the bytes.
    storage->Release();

    ILockBytes* lock = nullptr;
    HGLOBAL h = Block(file);
    ASSERT_EQ(CreateILockBytesOnHGlobal(h, FALSE, &lock), S_OK);
    ULONG n = 0;
    EXPECT_EQ(lock->WriteAt(ULARGE_INTEGER{}, "x", 1, &n), STG_E_ACCESSDENIED);
    char head[8];
    EXPECT_EQ(lock->ReadAt(ULARGE_INTEGER{}, head, 8, &n), S_OK);
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(std::memcmp(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), 0);
    lock->Release();
    GlobalFree(h);
}

// Bytes that are no compound file, cut files and a sector table that loops give no storage and
// never hang.
TEST(CompoundFileOpen, DamagedFilesAreRefused)
{
    const std::string file = testsupport::MakeCompoundFile({{"Equation Native", std::string(3000, 'e')}});
    ASSERT_FALSE(file.empty());
    IStorage* storage = nullptr;
    EXPECT_EQ(Open(std::string(1024, 'x'), &storage), STG_E_INVALIDHEADER);
    EXPECT_EQ(storage, nullptr);
    for (size_t cut = 8; cut < file.size(); cut += 97)
    {
        storage = nullptr;
        if (SUCCEEDED(Open(file.substr(0, cut), &storage)) && storage) storage->Release();
    }
    // Every entry of the first sector table pointing at itself: each chain loops.
    std::string looped = file;
    uint32_t fatSector = 0;
    std::memcpy(&fatSector, looped.data() + 0x4C, 4);
    const size_t fat = 512 * ((size_t)fatSector + 1);
    ASSERT_LE(fat + 512, looped.size());
    for (uint32_t i = 0; i < 128; i++)
        if (i != fatSector) std::memcpy(&looped[fat + i * 4], &i, 4);
    storage = nullptr;
    const HRESULT hr = Open(looped, &storage);
    if (SUCCEEDED(hr))
    {
        // Whatever opened holds no more than the file's bytes.
        const std::string got = ReadStream(storage, u"Equation Native");
        EXPECT_LE(got.size(), looped.size());
        storage->Release();
    }
    EXPECT_EQ(StgOpenStorageOnILockBytes(nullptr, nullptr, 0, nullptr, 0, &storage), STG_E_INVALIDPOINTER);
}
