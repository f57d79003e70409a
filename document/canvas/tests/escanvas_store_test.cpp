// Canvases in files: the guide lines' record in its three layouts, the canvas record by version
// and frame type, the list record of drawing and text lists, and what a reader refuses.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/canvas/tests/anchoredfigure_fixture.h"

namespace
{
// Reads lines from bytes stored under a sheet of version.
void ReadUnder(DWORD version, zMemory& bytes, esRefLine& lines)
{
    CanvasStoreSheet sheet(version);
    zArchive ar(&bytes, 1);
    lines.Serialize(ar, &sheet.sheet, 0);
}
} // namespace

TEST(CanvasStore, GuideLinesRoundTripAndReadTheOldOriginForm)
{
    esRefLine lines(nullptr);
    lines.SetRefLine(0x1234);
    lines.SetOrigin(1.5f, -2.0f);
    lines.SetLines(1, {100, 200});
    lines.SetLines(0, {-7});
    zMemory block;
    {
        zArchive ar(&block, 0);
        lines.Serialize(ar, nullptr, 0);
        ar.Close();
    }
    // Option word, two floats, the counts, then horizontal and vertical positions.
    EXPECT_EQ(block.GetLength(), 12 + 4 + 3 * 4);
    esRefLine back(nullptr);
    {
        zArchive ar(&block, 1);
        back.Serialize(ar, nullptr, 0);
    }
    EXPECT_TRUE(back.IsEqual(&lines));
    back.SetLines(0, {});
    EXPECT_FALSE(back.IsEqual(&lines));

    // Files from 1.6.5.9 to before 1.7.0.13: a flag byte and an integer point; the guide kind
    // comes from the low bits, the axis directions from bits 6 and 7.
    zMemory old;
    {
        zArchive ar(&old, 0);
        ar.WriteByte(0xC3);
        ar.WriteInt32(400);
        ar.WriteInt32(-800);
        ar.WriteWord(0);
        ar.WriteWord(1);
        ar.WriteInt32(55);
        ar.Close();
    }
    esRefLine read(nullptr);
    read.SetRefLine(0x0F08);
    ReadUnder(0x0107000C, old, read);
    EXPECT_EQ(read.GetRefLine(), 0x0FC3u);
    tag_REFLINE_OPTION option;
    read.GetRefLine(option);
    EXPECT_EQ(option.xOrigin, 400.0f);
    EXPECT_EQ(option.yOrigin, -800.0f);
    EXPECT_TRUE(read.GetLines(1).empty());
    EXPECT_EQ(read.GetLines(0), std::vector<int>{55});

    // Older still: no option at all, the constructed one stays.
    zMemory oldest;
    {
        zArchive ar(&oldest, 0);
        ar.WriteWord(1);
        ar.WriteWord(0);
        ar.WriteInt32(9);
        ar.Close();
    }
    esRefLine kept(nullptr);
    kept.SetRefLine(0x21);
    ReadUnder(0x01060508, oldest, kept);
    EXPECT_EQ(kept.GetRefLine(), 0x21u);
    EXPECT_EQ(kept.GetLines(1), std::vector<int>{9});
}

// A damaged origin (not a number or infinite, as fuzzing found in an in-line canvas) reads as
// the page's origin, so the guide lines read back equal to themselves; a finite one is kept.
TEST(CanvasStore, GuideLinesWithADamagedOriginReadThePageOrigin)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float x, y, wantX, wantY;
    } cases[] = {{nan, 3.0f, 0, 3.0f}, {-2.5f, inf, -2.5f, 0}, {-inf, nan, 0, 0}, {7.0f, -8.0f, 7.0f, -8.0f}};
    for (const Case& c : cases)
    {
        zMemory block;
        {
            zArchive ar(&block, 0);
            ar.WriteDWord(0x1234);
            ar.WriteFloat(c.x);
            ar.WriteFloat(c.y);
            ar.WriteWord(1);
            ar.WriteWord(0);
            ar.WriteInt32(40);
            ar.Close();
        }
        esRefLine read(nullptr);
        {
            zArchive ar(&block, 1);
            read.Serialize(ar, nullptr, 0);
        }
        tag_REFLINE_OPTION option;
        read.GetRefLine(option);
        EXPECT_EQ(option.xOrigin, c.wantX) << c.x;
        EXPECT_EQ(option.yOrigin, c.wantY) << c.y;
        EXPECT_EQ(option.dwFlags, 0x1234u);
        EXPECT_EQ(read.GetLines(1), (std::vector<int>{40}));
        esRefLine again(nullptr);
        again.SetRefLine(0x1234);
        again.SetOrigin(c.wantX, c.wantY);
        again.SetLines(1, {40});
        EXPECT_TRUE(read.IsEqual(&read));
        EXPECT_TRUE(read.IsEqual(&again));
    }
}

TEST(CanvasStore, MarginsAreStoredInHundredthsOfAMillimetreAndTheRecordRoundTrips)
{
    esCanvas canvas;
    canvas.SetAsDefaultEmbeddedStyle();
    zMemory block;
    {
        zArchive ar(&block, 0);
        canvas.Serialize(ar, nullptr, 0);
        ar.Close();
    }
    const std::vector<BYTE> bytes = estest::MemoryBytes(block);
    // Type code, no role, guide lines (12 + 4 bytes: a new canvas's option word is the origin
    // arrows and the default grid style), flags 0, no background, no shapes, margins 100 each,
    // identity transform (flag byte 0).
    std::vector<BYTE> expected = {0x20, 0x20, 0xFF, 0xFF, (BYTE)((esRefLine::m_def_grid_state & 3) << 4), 0, 1};
    expected.insert(expected.end(), 16 + 12 - 3, 0);
    expected.insert(expected.end(), {100, 0, 100, 0, 100, 0, 100, 0, 0});
    EXPECT_EQ(bytes, expected);

    // The list reads the type code; the canvas the rest.
    esCanvas back;
    {
        zArchive ar(&block, 1);
        EXPECT_EQ(ar.ReadWord(), 0x2020);
        back.Serialize(ar, nullptr, 0);
    }
    EXPECT_EQ(back.GetFrameType(), 0);
    EXPECT_TRUE(back.GetMargins() == zRect(400, 400, 400, 400));
    EXPECT_TRUE(back.IsEqual(&canvas, nullptr));

    // Odd margins lose what hundredths cannot hold, truncated toward zero.
    zMemory odd;
    {
        zArchive ar(&odd, 0);
        ar.WriteWord(0xFFFF);
        esRefLine(nullptr).Serialize(ar, nullptr, 0);
        ar.WriteDWord(0);
        ar.WriteDWord(0);
        ar.WriteDWord(0);
        for (short v : {100, 0, 1, -1}) ar.WriteInt16(v);
        ar.WriteByte(0);
        ar.Close();
    }
    esCanvas margins;
    {
        zArchive ar(&odd, 1);
        margins.Serialize(ar, nullptr, 0);
    }
    EXPECT_TRUE(margins.GetMargins() == zRect(400, 0, 4, -4));
}

TEST(CanvasStore, TheRecordFollowsTheFileVersion)
{
    // Mid versions: a 16-bit flag word; bit 15 brings a background, and the mask keeps bits the
    // later form still has.
    zMemory mid;
    {
        zArchive ar(&mid, 0);
        ar.WriteWord(0xFFFF);
        esRefLine(nullptr).Serialize(ar, nullptr, 0);
        ar.WriteWord(0x8C00);
        ar.WriteDWord(0xFF00FF00);
        ar.WriteDWord(0);
        for (short v : {1, 2, 3, 4}) ar.WriteInt16(v);
        ar.WriteByte(0);
        ar.Close();
    }
    {
        CanvasStoreSheet s(0x01090628);
        esCanvas canvas;
        zArchive ar(&mid, 1);
        canvas.Serialize(ar, &s.sheet, 0);
        EXPECT_EQ(canvas.GetFlags(), 0u);
        EXPECT_EQ(canvas.GetBackground(), 0xFF00FF00u);
        EXPECT_TRUE(canvas.GetMargins() == zRect(4, 8, 12, 16));
    }

    // Before 1.7.0.13: the figure's page and the guide lines' origin, no transform.
    zMemory old;
    {
        zArchive ar(&old, 0);
        ar.WriteWord(0xFFFF);
        ar.WriteWord(3);
        ar.WriteInt32(120);
        ar.WriteInt32(240);
        ar.WriteWord(0x1000);
        ar.WriteDWord(0);
        ar << RECT{0, 0, 500, 600};
        ar.Close();
    }
    {
        CanvasStoreSheet s(0x0107000C);
        esCanvas canvas;
        zArchive ar(&old, 1);
        canvas.Serialize(ar, &s.sheet, 0);
        EXPECT_EQ(ar.GetPosition(), old.GetLength()) << "no transform in the old record";
        EXPECT_EQ(canvas.page(), 3);
        tag_REFLINE_OPTION option;
        canvas.GetRefLine()->GetRefLine(option);
        EXPECT_EQ(option.xOrigin, 120.0f);
        EXPECT_EQ(option.yOrigin, 240.0f);
        EXPECT_EQ(canvas.GetFrameType(), 1);
        EXPECT_TRUE(canvas.GetMargins() == zRect(0, 0, 500, 600));
    }
}

TEST(CanvasStore, ThePageCanvasIsNeverTurnedAndLooseCanvasesKeepTheirTransform)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    EXPECT_EQ(list.type(), 0x2011);
    auto* loose = new esCanvas(1000, 1000);
    list.Append(loose);
    list.GetFirst()->matrix()->Rotate(30);
    loose->matrix()->Rotate(30);

    zMemory block;
    esStyleSheet sheet(nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteThroughSheet(list, sheet, block));
    // Read without a sheet into a list that drops nothing: every canvas comes back, the loose
    // one with its transform.
    esCanvasList copy;
    {
        zArchive ar(&block, 1);
        copy.Serialize(ar, nullptr, 0);
    }
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_TRUE(copy.GetFirst()->matrix()->IsIdentity());
    EXPECT_FALSE(copy.GetLast()->matrix()->IsIdentity());
    EXPECT_EQ(copy.GetActive(1), copy.GetFirst());
    EXPECT_TRUE(copy.GetLast()->IsEqual(loose, nullptr));

    // In a document a loose canvas without shapes is dropped on reading.
    CanvasStoreSheet s(esStyleSheet::kCurrentVersion);
    esCanvasList read;
    read.Initialize(&owner);
    {
        zArchive ar(&block, 1);
        read.Serialize(ar, &s.sheet, 0);
        EXPECT_EQ(ar.GetPosition(), block.GetLength());
    }
    EXPECT_EQ(read.GetCount(), 1);
    EXPECT_FALSE(read.IsEqual(&list, nullptr));
}

TEST(CanvasStore, ATextPagesListStoresItsPageCanvasAlone)
{
    TextPageOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    list.GetFirst()->SetAsBorderRect(0, 0, 3000, 2000);
    list.Append(new esCanvas(10, 10));
    esStyleSheet sheet(nullptr);
    zMemory block;
    ASSERT_NO_FATAL_FAILURE(WriteThroughSheet(list, sheet, block));
    EXPECT_EQ(estest::MemoryBytes(block)[0], 0x20) << "the canvas's type code, no count";
    CanvasStoreSheet s(esStyleSheet::kCurrentVersion);
    esCanvasList back;
    back.Initialize(&owner);
    {
        zArchive ar(&block, 1);
        back.Serialize(ar, &s.sheet, 0);
    }
    EXPECT_EQ(back.GetCount(), 1);
    EXPECT_TRUE(back.GetFirst()->GetMargins() == zRect(0, 0, 3000, 2000));
}

// An unlisted role index is refused where a sheet maps the roles (escanvas_shapes_test.cpp); read
// without a sheet or history the index is passed over.
TEST(CanvasStore, DamagedShapesAndForeignCodesAreRefusedAndAnUnmappedRoleIsPassedOver)
{
    // A list of two canvases whose second one carries the code, role and shape count given.
    auto record = [](zMemory& block, WORD code, WORD role, DWORD shapes) {
        zArchive ar(&block, 0);
        ar.WriteWord(2);
        esCanvas().Serialize(ar, nullptr, 0);
        ar.WriteWord(code);
        ar.WriteWord(role);
        esRefLine(nullptr).Serialize(ar, nullptr, 0);
        ar.WriteDWord(0x1000);
        ar.WriteDWord(0);
        ar.WriteDWord(shapes);
        ar << RECT{0, 0, 1, 1};
        ar.WriteByte(0);
        ar.Close();
    };
    struct Case
    {
        WORD code;
        WORD role;
        DWORD shapes;
        bool refused;
    };
    for (const Case& c : {Case{0x2020, 0xFFFF, 0, false}, Case{0x2020, 0xFFFF, 2, true}, Case{0x2020, 4, 0, false},
                          Case{0x2021, 0xFFFF, 0, true}})
    {
        zMemory block;
        record(block, c.code, c.role, c.shapes);
        esCanvasList list;
        zArchive ar(&block, 1);
        bool threw = false;
        try
        {
            list.Serialize(ar, nullptr, 0);
        }
        catch (...)
        {
            threw = true;
        }
        EXPECT_EQ(threw, c.refused) << c.code << " " << c.role << " " << c.shapes;
        if (!threw)
        {
            EXPECT_EQ(list.GetCount(), 2);
        }
    }
}
