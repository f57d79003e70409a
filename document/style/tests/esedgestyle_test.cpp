/*
 * Pins down the stored bytes of edge styles and of named lists of them, and checks that loading
 * and cloning reproduce the same content. A sample style is built, written through an archive into
 * a memory block, and then compared byte by byte or read back from a second block. Archives are
 * opened with 0 to store and 1 to load. Other tests cover how cut-in positions are put in order,
 * how a style sheet adjusts a style it takes in, and what a list does with unstyled items,
 * repeated names and cut-off data.
 */
#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/dimensions/esedgelist.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/edgeshape_fixture.h"

namespace
{
template <class Write> std::string Bytes(Write write)
{
    zMemory block;
    {
        // The inner scope ends the archive before the block is read, so bytes it writes on closing
        // are included in the result.
        zArchive ar(&block, 0);
        write(ar);
    }
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}

void Read(const std::string& bytes, esEdgeStyle& style)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    style.Serialize(ar, nullptr, 0);
}

// Gives the caller a new style to own, with distinct values in most fields so that a swapped or
// skipped field changes the bytes.
esEdgeStyle* Triangle()
{
    auto* style = new esEdgeStyle;
    const POINT points[] = {{0, 0}, {10, 0}, {10, 5}};
    const BYTE types[] = {0, 1, 1};
    style->Append(edgeshape::Shape(points, types, 3, true, 0xFF112233, 0x005, 20, nullptr));
    style->m_wOption = 0x2200;
    style->m_wBulletLimit = 50;
    style->m_ptBullet = {3, 4};
    style->m_nBaseY = 7;
    style->m_nX1 = 100;
    style->m_nX2 = 200;
    style->m_rcEdge = zRect(0, 0, 250, 30);
    style->SetFont0(1);
    style->SetFont1(2);
    // All ten positions must be filled, unused ones with kNoCutin. Setting one real position also
    // turns on option 0x80, so the 0x2200 above is stored as 0x2280.
    int cuts[10];
    for (int& c : cuts)
        c = esEdgeStyle::kNoCutin;
    cuts[3] = 150;
    style->SetExtraCutinPos(cuts);
    return style;
}
} // namespace

TEST(EdgeStyleStoredForm, TheRecordHasItsExactLayout)
{
    std::unique_ptr<esEdgeStyle> style(Triangle());
    const std::string bytes = Bytes([&](zArchive& ar) { style->Serialize(ar, nullptr, 0); });
    // Lengths are given explicitly because the literals contain zero bytes, at which a plain
    // conversion to std::string would stop. The last point type is 0x81, type 1 plus 0x80 for the
    // closed figure. The cut-in at index 3 is stored as a count of 1 and the value 150 (0x96),
    // without its index.
    const std::string expected = std::string("\x01\x01\x00", 3) +                        // group, one child
                                 std::string("\x02\x05\x10\x33\x22\x11\xFF\x14\x00", 9) + // shape, flags, colour, width
                                 std::string("\x03\x00", 2) +                             // three points
                                 std::string(8, '\0') + std::string("\x0A\0\0\0\0\0\0\0", 8) +
                                 std::string("\x0A\0\0\0\x05\0\0\0", 8) + std::string("\x00\x01\x81", 3) +
                                 std::string("\x00", 1) +                   // identity matrix
                                 std::string("\x80\x22\x7E\x04\0\0\x32\0", 8) + // options, size 1150, limit 50
                                 std::string("\x03\0\0\0\x04\0\0\0\x07\0\0\0\x64\0\0\0\xC8\0\0\0", 20) +
                                 std::string("\0\0\0\0\0\0\0\0\xFA\0\0\0\x1E\0\0\0", 16) +
                                 std::string("\x01\0\x02\0\x01\0\x96\0\0\0", 10);
    EXPECT_EQ(bytes, expected);
}

TEST(EdgeStyleStoredForm, StylesRoundTripAndCopiesAreDeep)
{
    std::unique_ptr<esEdgeStyle> style(Triangle());
    // A group inside the style's own group checks that storing, comparing and copying go down
    // through nested levels.
    auto* group = new etGroup;
    const POINT points[] = {{-5, 2}, {6, 9}};
    const BYTE types[] = {0, 1};
    etShape* filled = edgeshape::Shape(points, types, 2, false, 0, 0x8F0, 0, new esSolidBrush(0xFF00FF00, 128));
    group->Append(filled);
    style->Append(group);
    // Bounds are recalculated after the drawing is complete. The new points pull the left edge
    // from 0 to -5 and the bottom from 5 to 9.
    style->RecalcRect();
    EXPECT_EQ(style->GetRect().left, -5);
    EXPECT_EQ(style->GetRect().bottom, 9);
    // The brightness comes from bits 4 to 7 of the options: 0x8F0 >> 4 & 0x0F is 0x0F.
    EXPECT_EQ(filled->GetBrushBright(), 0x0F);

    const std::string bytes = Bytes([&](zArchive& ar) { style->Serialize(ar, nullptr, 0); });
    esEdgeStyle back;
    Read(bytes, back);
    EXPECT_TRUE(back.IsEqual(style.get()));
    EXPECT_EQ(back.GetRect().left, -5) << "bounds recomputed";

    std::unique_ptr<esEdgeStyle> clone(style->Clone());
    // A clone belongs to no sheet yet, which the index 0xFFFF marks.
    EXPECT_EQ(clone->m_wIndex, 0xFFFF);
    EXPECT_TRUE(clone->IsEqual(style.get()));
    EXPECT_NE(clone->GetHead(), style->GetHead()) << "the drawing is copied, not shared";
    // The source is destroyed before the clone is stored, so a node still shared between them
    // would be a dangling pointer here.
    style.reset();
    EXPECT_EQ(Bytes([&](zArchive& ar) { clone->Serialize(ar, nullptr, 0); }), bytes);

    // Any difference of the drawing or the fields tells them apart.
    esEdgeStyle moved;
    Read(bytes, moved);
    // The bounds and drawing stay equal, which leaves this single field to decide the comparison.
    moved.m_nBaseY++;
    EXPECT_FALSE(moved.IsEqual(clone.get()));
    esEdgeStyle bare;
    EXPECT_FALSE(bare.IsEqual(clone.get()));
}

TEST(EdgeStyleStoredForm, CutinPositionsAndTheCanonicalForm)
{
    esEdgeStyle style;
    int cuts[10];
    for (int& c : cuts)
        c = esEdgeStyle::kNoCutin;
    // With no real position given, the count is 0 and option 0x80 stays off.
    style.SetExtraCutinPos(cuts);
    EXPECT_EQ(style.GetExtraCutinPos(cuts), 0);
    EXPECT_FALSE(style.CheckOption(0x80));
    // Positions come back packed to the front and in ascending order, whatever their index: 90 at
    // 2 and 30 at 7 return as 30, 90, and the remaining entries hold 0xFFFFFFF.
    cuts[2] = 90;
    cuts[7] = 30;
    style.SetExtraCutinPos(cuts);
    int out[10];
    EXPECT_EQ(style.GetExtraCutinPos(out), 2);
    EXPECT_EQ(out[0], 30);
    EXPECT_EQ(out[1], 90);
    EXPECT_EQ(out[9], 0xFFFFFFF);
    EXPECT_TRUE(style.CheckOption(0x80));

    esStyleSheet sheet(nullptr);
    auto* odd = new esEdgeStyle;
    // The right position lies left of the first one. On entering the sheet it is raised to 500,
    // and the edge rectangle is widened to reach it.
    odd->m_nX1 = 500;
    odd->m_nX2 = 100;
    const int index = sheet.m_edgeSheet.GetIndex(odd);
    // The result is read through the index, because the listed object is the one that later users
    // of the sheet get.
    const esEdgeStyle* listed = sheet.m_edgeSheet.GetStyleObj(index);
    EXPECT_EQ(listed->m_nX2, 500);
    EXPECT_EQ(listed->m_rcEdge.right, 500);
}

// An item without a style (a list left half made) has nothing to store: the block holds the
// other items alone and reads back as them.
TEST(EdgeListStoredForm, AnItemWithoutAStyleIsLeftOutOfTheBlock)
{
    esEdgeList list;
    // The unstyled item comes first, so the count and the data after it must both pass over it.
    // Writing the list's own count of 2 would make a reader expect an item that is not there.
    list.SafeAdd(new esEdgeItem(u"empty", nullptr));
    list.SafeAdd(new esEdgeItem(u"a", Triangle()));
    const std::string bytes = Bytes([&](zArchive& ar) { list.Serialize(ar, nullptr); });
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x00", 2));

    esEdgeList back;
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    back.Serialize(ar, nullptr);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.Find(u"empty"), nullptr);
    ASSERT_NE(back.Find(u"a"), nullptr);
    EXPECT_TRUE(back.Find(u"a")->GetStyle()->IsEqual(list.Find(u"a")->GetStyle()));
}

TEST(EdgeListStoredForm, NamedStylesRoundTripAndDamageRaises)
{
    esEdgeList list;
    list.SafeAdd(new esEdgeItem(u"a", Triangle()));
    list.SafeAdd(new esEdgeItem(u"b", new esEdgeStyle));
    const std::string bytes = Bytes([&](zArchive& ar) { list.Serialize(ar, nullptr); });
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x00", 2));

    esEdgeList back;
    // The existing item shares the name b but has another drawing, which makes it possible to tell
    // it from the loaded b. The order afterwards is old b, a, new b.
    back.SafeAdd(new esEdgeItem(u"b", Triangle()));
    {
        zMemory block;
        block.CopyFrom(bytes.data(), (unsigned)bytes.size());
        zArchive ar(&block, 1);
        back.Serialize(ar, nullptr);
    }
    ASSERT_EQ(back.GetCount(), 3) << "loading appends and merges no names";
    EXPECT_FALSE(back.GetAt(0)->GetStyle()->IsEqual(list.Find(u"b")->GetStyle())) << "the listed item stays";
    EXPECT_TRUE(back.GetAt(1)->GetStyle()->IsEqual(list.Find(u"a")->GetStyle()));
    EXPECT_TRUE(back.GetAt(2)->GetStyle()->IsEqual(list.Find(u"b")->GetStyle()));
    EXPECT_EQ(back.GetAt(2)->GetName(), zwstr(u"b"));
    EXPECT_EQ(back.RemoveAt(0), 1);
    // Two items remain after the removal, so 5 is out of range and nothing is removed.
    EXPECT_EQ(back.RemoveAt(5), 0);

    // The cuts fall inside the two-byte count, early in the first item, halfway through and just
    // before the last byte. Each has to raise and not pass as a shorter list.
    for (size_t cut : {size_t(1), size_t(5), bytes.size() / 2, bytes.size() - 1})
    {
        esEdgeList damaged;
        zMemory block;
        block.CopyFrom(bytes.data(), (unsigned)cut);
        zArchive ar(&block, 1);
        EXPECT_ANY_THROW(damaged.Serialize(ar, nullptr)) << cut;
    }
}
