// Colour schemes: resolving references, the standard schemes, stored records and scheme files.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include "document/style/escolorscheme.h"
#include "document/style/esfillstyle.h"
#include "document/brushes/esbrush.h"
#include "document/testing/esrecord_fixture.h"
#include "testsupport/testsupport.h"

using estest::Hex;
using estest::RecordBytes;
using estest::StoredBytes;

TEST(ColorScheme, ResolvesReferencesAsTheTableSays)
{
    // A default scheme carries the standard colours, so slots 1 and 2 are black and white here and
    // slot 6 is 0xFFC0504D. The expected values below depend on that.
    const esColorScheme scheme;
    // A reference has a zero top byte, then tint or shade, alpha and slot. In the tint byte, 0x80
    // selects shade and the low seven bits are the percentage. So 0x998006 reads as slot 6, alpha
    // 0x80 and 0x99 = 0x80 + 25, a 25 % shade. C0, 50 and 4D are scaled by 75 % to 90, 3C and 39,
    // with 57.75 cut to 57, giving 0x80903C39.
    struct Case
    {
        DWORD reference;
        DWORD expected;
    } cases[] = {
        {0x12345678, 0x12345678}, // direct colours unchanged
        {0x0005, 0},              // alpha 0
        {0xFF00, 0},              // slot 0
        {0xFF0D, 0},              // slots 13 to 15
        {0xFF0F, 0},
        {0x32FF02, 0xFFFFFFFF},   // 50 % tint of white
        {0xB2FF01, 0xFF000000},   // 50 % shade of black
        {0x64FF05, 0xFFFFFFFF},   // 100 % tint
        {0x7FFF05, 0xFFFFFFFF},   // 127 % acts as 100
        {0x998006, 0x80903C39},   // 25 % shade of slot 6, alpha 0x80
    };
    for (const Case& c : cases)
        EXPECT_EQ(scheme.GetColor(c.reference), c.expected) << std::hex << c.reference;
    // Slots outside 1 to 12 do not read alike: 0 gives zero, while 13 gives opaque black. A
    // reference to slot 13 still resolves to 0, as the table shows, so GetColor does not simply
    // pass on what GetSchemeColor returns.
    EXPECT_EQ(scheme.GetSchemeColor(0), 0u);
    EXPECT_EQ(scheme.GetSchemeColor(13), 0xFF000000u);
}

TEST(ColorScheme, DefaultAndStandardSchemes)
{
    const esColorScheme scheme;
    // The array counts from 0 and the slots from 1, hence the i - 1 in the loop.
    const DWORD expected[12] = {0xFF000000, 0xFFFFFFFF, 0xFFEEECFF, 0xFF1F497D, 0xFF4F81BD, 0xFFC0504D,
                                0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFFF79646, 0xFF0000FF, 0xFF800080};
    for (UINT i = 1; i <= 12; i++)
        EXPECT_EQ(scheme.GetSchemeColor(i), expected[i - 1]) << i;

    esColorSheet list(nullptr);
    list.LoadStandardScheme();
    ASSERT_EQ(list.GetCount(), 10);
    // The first standard scheme must stay identical to the default constructor's colours; changing
    // one without the other fails here.
    EXPECT_TRUE(list[0]->IsEqual(&scheme));
    EXPECT_EQ(list[1]->GetSchemeColor(4), 0xFF4D5D2Du);
    EXPECT_EQ(list[4]->GetSchemeColor(12), 0xFF00A800u);
    EXPECT_EQ(list[9]->GetSchemeColor(12), 0xFFE9DCB9u);
    // Loading has to number the schemes by position and leave each with its depth unswapped.
    for (int i = 0; i < 10; i++)
    {
        EXPECT_EQ(list[i]->m_wIndex, i);
        EXPECT_EQ(list[i]->IsSwap(), 0);
    }
    list.LoadStandardScheme();
    EXPECT_EQ(list.GetCount(), 20) << "appended without clearing";
}

// The record is 13 little-endian DWORDs, 4 + 12 * 4 = 52 bytes: the swap flag, then slots 1 to 12.
// After ExchangeDepth the flag is 1 and slot 1 holds 0xFFEEECFF, which appears as FF EC EE FF.
TEST(ColorScheme, StoredRecordIsTheDepthAndTwelveColours)
{
    esColorScheme scheme;
    scheme.ExchangeDepth();
    const std::string bytes = RecordBytes(scheme);
    ASSERT_EQ(bytes.size(), 52u);
    EXPECT_EQ(Hex(bytes.substr(0, 8)), "01 00 00 00 FF EC EE FF");
    // Starting from twelve zero colours makes the later equality depend on what was read, not on
    // defaults that already match.
    esColorScheme read(0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u);
    EXPECT_EQ(estest::ReadRecord(read, bytes), 0);
    EXPECT_TRUE(read.IsEqual(&scheme));

    // Twenty bytes hold the flag and four colours, so the read fails midway. The flag and colours
    // in the bytes differ from the defaults, so storing them into the object as they arrive would
    // break the comparison below.
    esColorScheme shortRead;
    EXPECT_ANY_THROW(estest::ReadRecord(shortRead, bytes.substr(0, 20)));
    EXPECT_TRUE(shortRead.IsEqual(std::make_unique<esColorScheme>().get())) << "a short record changes nothing";
}

TEST(ColorScheme, DepthAndColourExchanges)
{
    esColorScheme scheme, original;
    // ExchangeDepth swaps slot 1 with 3 and slot 2 with 4 and toggles the flag. A second call
    // therefore restores the scheme exactly.
    scheme.ExchangeDepth();
    EXPECT_EQ(scheme.IsSwap(), 1);
    EXPECT_EQ(scheme.GetSchemeColor(1), 0xFFEEECFFu);
    EXPECT_EQ(scheme.GetSchemeColor(2), 0xFF1F497Du);
    EXPECT_EQ(scheme.GetSchemeColor(3), 0xFF000000u);
    EXPECT_EQ(scheme.GetSchemeColor(4), 0xFFFFFFFFu);
    scheme.ExchangeDepth();
    EXPECT_TRUE(scheme.IsEqual(&original));

    // The two sides differ in colours and in the flag, which shows that ExchangeColor trades both:
    // scheme takes over the 1, and other ends up equal to the untouched original.
    esColorScheme other(0xFF111111, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    other.SetSwap(1);
    scheme.ExchangeColor(&other);
    EXPECT_EQ(scheme.GetSchemeColor(1), 0xFF111111u);
    EXPECT_EQ(scheme.IsSwap(), 1);
    EXPECT_TRUE(other.IsEqual(&original));

    scheme.SetSchemeColor(0, 5);
    scheme.SetSchemeColor(13, 5);
    EXPECT_EQ(scheme.GetSchemeColor(12), 12u) << "slots outside 1 to 12 are ignored";
}

// The active scheme is reached through a static call and so outlives a single test. OnActive
// returns 1 when it changes the scheme in force and 0 when there is nothing to change.
TEST(ColorScheme, ActiveSchemeFollowsOnActive)
{
    esColorScheme dark(0xFF101010, 0xFF202020, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    const esColorScheme standard;
    EXPECT_EQ(dark.OnActive(), 1);
    EXPECT_EQ(dark.OnActive(), 0) << "already in force";
    EXPECT_TRUE(esColorScheme::GetActiveColorScheme()->IsEqual(&dark));
    // Ending on the standard scheme keeps the dark colours from carrying over into later tests of
    // the same process.
    standard.OnActive();
    EXPECT_TRUE(esColorScheme::GetActiveColorScheme()->IsEqual(&standard));
}

TEST(ColorSheet, InsertAndDeleteRenumber)
{
    esColorSheet list(nullptr);
    list.LoadStandardScheme();
    // The list takes over the scheme once it is inserted. The raw pointer is kept to follow the
    // same object through renumbering, and it stays valid because the later DeleteAt removes a
    // different entry.
    esColorScheme* extra = new esColorScheme(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    EXPECT_EQ(list.InsertAt(11, new esColorScheme()), 0) << "beyond the count: the scheme is deleted";
    EXPECT_EQ(list.InsertAt(2, extra), 1);
    ASSERT_EQ(list.GetCount(), 11);
    EXPECT_EQ(list[2], extra);
    // Inserting in the middle shifts the entries behind it, so their stored indexes must be
    // rewritten to match their positions.
    for (int i = 0; i < list.GetCount(); i++)
        EXPECT_EQ(list[i]->m_wIndex, i);
    EXPECT_EQ(list.InsertAt(11, new esColorScheme()), 1) << "at the count: appended";
    // The list now holds 12 schemes, which makes 12 the first index past the end. Insertion
    // accepts an index equal to the count, deletion does not.
    EXPECT_EQ(list.DeleteAt(12), 0);
    EXPECT_EQ(list.DeleteAt(-1), 0);
    EXPECT_EQ(list.DeleteAt(0), 1);
    EXPECT_EQ(list[1], extra);
    EXPECT_EQ(extra->m_wIndex, 1);
}

// Builds scheme files by hand, so that a header can disagree with the records that follow it,
// which saving a real list would not produce.
class SchemeFiles : public ::testing::Test
{
protected:
    // The count in the header and the number of records written are separate arguments. Each
    // record gets its own first colour, 0xFF000000 plus its index.
    std::u16string Write(const std::string& name, DWORD version, DWORD count, int schemes)
    {
        const std::string bytes = StoredBytes([&](zArchive& ar) {
            ar.WriteDWord(version);
            ar.WriteDWord(count);
            for (int i = 0; i < schemes; i++)
                esColorScheme(0xFF000000u + (DWORD)i, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12).Serialize(ar);
        });
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before its path is returned.
        std::ofstream(dir.Native(name), std::ios::binary) << bytes;
        return dir.Path(name);
    }
    testsupport::TempDir dir;
};

TEST_F(SchemeFiles, RoundTripThroughAFile)
{
    esColorSheet list(nullptr), read(nullptr);
    list.LoadStandardScheme();
    // One scheme with swapped depth makes the flag differ between records, so a load that dropped
    // it would fail the comparison.
    list[3]->ExchangeDepth();
    const std::u16string path = dir.Path("ColorSchemes.Sav");
    ASSERT_EQ(list.SaveToPath(path.c_str()), 1);
    ASSERT_EQ(read.LoadFromPath(path.c_str()), 1);
    ASSERT_EQ(read.GetCount(), 10);
    for (int i = 0; i < 10; i++)
        EXPECT_TRUE(read[i]->IsEqual(list[i])) << i;
    std::ifstream file(dir.Native("ColorSchemes.Sav"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    // An 8-byte header of version 1 and count 10, followed by ten records of 52 bytes, comes to
    // 528 bytes.
    EXPECT_EQ(bytes.size(), 8u + 10 * 52);
    EXPECT_EQ(Hex(bytes.substr(0, 8)), "01 00 00 00 0A 00 00 00");
}

TEST_F(SchemeFiles, CountsOutsideTheRangeLoadNone)
{
    // Both counts are reported as a successful load that replaces the ten schemes with none. They
    // differ from 32766 in the next test, which is taken as a real count and fails for lack of
    // data.
    for (DWORD count : {0u, 32767u})
    {
        esColorSheet list(nullptr);
        list.LoadStandardScheme();
        const std::u16string path = Write("counted.Sav", 1, count, 0);
        EXPECT_EQ(list.LoadFromPath(path.c_str()), 1) << count;
        EXPECT_EQ(list.GetCount(), 0) << count;
    }
}

// A load is all or nothing: on failure the list keeps its previous ten schemes, even if some
// records in the file were readable.
TEST_F(SchemeFiles, MissingNewerAndDamagedFilesKeepTheList)
{
    struct Case
    {
        const char* what;
        DWORD version, count;
        int schemes;
    } cases[] = {
        {"newer", 0x02000635, 1, 1},
        {"count beyond the data", 1, 3, 2},
        {"huge count", 1, 32766, 1},
    };
    for (const Case& c : cases)
    {
        esColorSheet list(nullptr);
        list.LoadStandardScheme();
        const std::u16string path = Write("bad.Sav", c.version, c.count, c.schemes);
        EXPECT_EQ(list.LoadFromPath(path.c_str()), 0) << c.what;
        EXPECT_EQ(list.GetCount(), 10) << c.what;
    }
    esColorSheet list(nullptr);
    list.LoadStandardScheme();
    EXPECT_EQ(list.LoadFromPath(dir.Path("missing.Sav").c_str()), 0);
    EXPECT_EQ(list.GetCount(), 10);
    const std::u16string truncated = Write("truncated.Sav", 1, 2, 2);
    // Keeps the header, one whole record and 10 bytes of the second. The first scheme reads well,
    // yet must not reach the list.
    std::filesystem::resize_file(dir.Native("truncated.Sav"), 8 + 52 + 10);
    EXPECT_EQ(list.LoadFromPath(truncated.c_str()), 0);
    EXPECT_EQ(list.GetCount(), 10);
}

TEST(FillStyle, EqualityAndStoredForms)
{
    esBrushSheet sheet(nullptr);
    ASSERT_EQ(sheet.GetCount(), 1);
    esFillStyle none;
    EXPECT_TRUE(sheet[0]->IsEqual(&none)) << "two fills without brush are equal";
    EXPECT_EQ(Hex(RecordBytes(none)), "00");

    esFillStyle red(new esSolidBrush(0xFFFF0000, 128));
    // A separate brush with the same values, so equality has to compare contents and not pointers.
    esFillStyle red2(new esSolidBrush(0xFFFF0000, 128));
    esFillStyle blue(new esSolidBrush(0xFF0000FF, 128));
    EXPECT_TRUE(red.IsEqual(&red2));
    EXPECT_FALSE(red.IsEqual(&blue));
    EXPECT_FALSE(red.IsEqual(&none));
    // Kind 1, the byte 0x80 for 128, then the colour 0xFFFF0000 in little-endian order. A fill
    // without a brush is the single kind byte 0.
    EXPECT_EQ(Hex(RecordBytes(red)), "01 80 00 00 FF FF");

    esFillStyle hatch(new esHatchBrushEx(7, 0xFF01, 0, 200));
    const std::string bytes = RecordBytes(hatch);
    esFillStyle read;
    EXPECT_EQ(estest::ReadRecord(read, bytes), 0);
    EXPECT_TRUE(read.IsEqual(&hatch));
    EXPECT_EQ(read.GetBrush()->GetKind(), 20);

    esFillStyle unknown;
    // Kind 7 is followed by five bytes, the length of a solid brush's data, and the read still
    // reports success.
    EXPECT_EQ(estest::ReadRecord(unknown, std::string("\x07\xFF\x01\x02\x03\x04", 6)), 0);
    ASSERT_TRUE(unknown.GetBrush());
    EXPECT_EQ(unknown.GetBrush()->GetKind(), 1) << "an unknown kind reads as a solid brush";
}
