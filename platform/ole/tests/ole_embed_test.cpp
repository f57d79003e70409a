// Embedded objects as the platform keeps them: the block they travel in, read back exactly, and
// damaged blocks refused whole.
#include <gtest/gtest.h>

#include <ole2.h>
#include <oleembed.h>

#include <cstring>
#include <vector>

namespace
{
const CLSID kClass{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};

// Consumes the block: the handle is freed here and must not be used afterwards. The comparison
// with the expected bytes relies on GlobalSize giving the exact length written.
std::vector<BYTE> BytesOf(HGLOBAL h)
{
    std::vector<BYTE> out(GlobalSize(h));
    if (!out.empty()) std::memcpy(out.data(), GlobalLock(h), out.size());
    GlobalUnlock(h);
    GlobalFree(h);
    return out;
}

// The extent counts hundredths of a millimetre, so 2540 by 1270 is one inch by half an inch. The
// data ends in a zero byte, which a reader treating it as text would lose.
PlatformEmbeddedObject Sample()
{
    PlatformEmbeddedObject object;
    object.clsid = kClass;
    object.extent = SIZE{2540, 1270};
    object.data = {0xDE, 0xAD, 0xBE, 0xEF, 0x00};
    return object;
}

// Stores the value low byte first, as the block does: 2540 is 0x000009EC and becomes EC 09 00 00.
// The four bytes must already exist, since nothing is appended.
void PutDWord(std::vector<BYTE>& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (BYTE)(v >> (8 * i));
}
} // namespace

// Comparing raw bytes pins the layout itself; a round trip alone would pass if writer and reader
// changed together. The fixed part takes 36 bytes, 5 of data follow, and the picture length at 41
// ends the block at 45.
TEST(EmbeddedObjects, TheBlockHoldsItsFieldsInOrderAndReadsBackEqual)
{
    const std::vector<BYTE> block = BytesOf(PlatformWriteEmbeddedObject(Sample()));
    const std::vector<BYTE> expected = {'V', 'O', 'B', 'J', 1, 0, 0, 0,                 // signature, version
                                        0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, // class id
                                        1, 2, 3, 4, 5, 6, 7, 8,
                                        0xEC, 0x09, 0, 0, 0xF6, 0x04, 0, 0,             // 2540 x 1270
                                        5, 0, 0, 0, 0xDE, 0xAD, 0xBE, 0xEF, 0x00,       // the data
                                        0, 0, 0, 0};                                    // no picture
    EXPECT_EQ(block, expected);
    PlatformEmbeddedObject read;
    ASSERT_TRUE(PlatformReadEmbeddedObject(block.data(), block.size(), read));
    EXPECT_TRUE(IsEqualGUID(read.clsid, kClass));
    EXPECT_EQ(read.extent.cx, 2540);
    EXPECT_EQ(read.extent.cy, 1270);
    EXPECT_EQ(read.data, Sample().data);
    EXPECT_TRUE(read.picture.empty());
}

TEST(EmbeddedObjects, APictureTravelsAsItsMetafileBytes)
{
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    Rectangle(dc, 0, 0, 50, 30);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    ASSERT_NE(emf, nullptr);
    PlatformEmbeddedObject object = Sample();
    // With a null buffer the call returns the size needed; the second call then fills the picture.
    object.picture.resize(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)object.picture.size(), object.picture.data());
    DeleteEnhMetaFile(emf);
    ASSERT_FALSE(object.picture.empty());
    const std::vector<BYTE> block = BytesOf(PlatformWriteEmbeddedObject(object));
    PlatformEmbeddedObject read;
    ASSERT_TRUE(PlatformReadEmbeddedObject(block.data(), block.size(), read));
    EXPECT_EQ(read.picture, object.picture);
}

// Every damage refuses the whole block and leaves the caller's object as it was.
TEST(EmbeddedObjects, DamagedBlocksAreRefusedWhole)
{
    // Each case changes one thing in this valid block, so a refusal can be put down to that
    // change.
    const std::vector<BYTE> good = BytesOf(PlatformWriteEmbeddedObject(Sample()));
    // Offsets: version 4, extent 24 and 28, data length 32, picture length 41.
    auto with = [&](size_t at, DWORD v) {
        std::vector<BYTE> b = good;
        PutDWord(b, at, v);
        return b;
    };
    std::vector<BYTE> badSignature = good;
    badSignature[0] = 'X';
    // The length 4 matches the four bytes appended below, so the length checks pass and the
    // refusal must come from the content.
    std::vector<BYTE> notAPicture = with(41, 4);
    notAPicture.insert(notAPicture.end(), {1, 2, 3, 4});
    // The cut at 20 falls inside the class id and the cut at 38 leaves 2 of the 5 data bytes. The
    // data length 0xFFFFFFF0 added to offset 36 would wrap to 20 in 32 bits and seem to fit, so
    // the reader must not test it with such a sum.
    const struct
    {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"shorter than its fixed part", std::vector<BYTE>(good.begin(), good.begin() + 20)},
        {"cut inside the data", std::vector<BYTE>(good.begin(), good.begin() + 38)},
        {"without the picture length", std::vector<BYTE>(good.begin(), good.end() - 4)},
        {"another signature", badSignature},
        {"another version", with(4, 2)},
        {"no width", with(24, 0)},
        {"a negative height", with(28, 0xFFFFFFFF)},
        {"wider than ten metres", with(24, 1000001)},
        {"data longer than the block", with(32, 0xFFFFFFF0)},
        {"picture longer than the block", with(41, 1)},
        {"a picture that is no metafile", notAPicture},
    };
    for (const auto& c : cases)
    {
        PlatformEmbeddedObject read = Sample();
        // A value that no block here contains, so any partial result written into the object would
        // show.
        read.data = {9};
        EXPECT_FALSE(PlatformReadEmbeddedObject(c.bytes.data(), c.bytes.size(), read)) << c.what;
        EXPECT_EQ(read.data, std::vector<BYTE>{9}) << c.what;
    }
    // The writer applies the extent rule too, and returns a null handle instead of a block that
    // the reader would refuse.
    PlatformEmbeddedObject wrong = Sample();
    wrong.extent.cx = 0;
    EXPECT_EQ(PlatformWriteEmbeddedObject(wrong), nullptr) << "an object without extent is not written";
}

// A null program name in the second call leaves the first one standing while the document name is
// replaced. The query raises the count to 2, so the two releases answer 1 and 0.
TEST(EmbeddedObjects, TheStoredObjectKeepsItsContainersNames)
{
    PlatformStoredObject* object = PlatformStoredObject::Create(Sample());
    EXPECT_EQ(object->SetHostNames(u"Program", u"Lesson"), S_OK);
    EXPECT_EQ(object->SetHostNames(nullptr, u"Lesson 2"), S_OK);
    EXPECT_EQ(object->HostApp(), u"Program");
    EXPECT_EQ(object->HostDocument(), u"Lesson 2");
    IUnknown* unknown = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
}
