// OLE shapes in documents and copies: the line shape's record followed by the host's item
// record, read back into a new object bound to the shape; damaged records refused; copies with
// a clone of the object made in the exchanger's OLE document; equality by the item's record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/tests/olehost_fixture.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/style/esstyleexchanger.h"

using oletest::ByteItems;
using oletest::OleFixture;

// The record is the line shape's (type 0x3700, the rectangle segment, the pen) and then the
// item's; reading it back gives a closed shape over a new object bound to it, equal to the
// first, whose record is the same to the byte.
TEST(OleShapeRecord, AShapeReadsBackWithItsItemToTheByte)
{
    OleFixture f;
    f.shape->GetPenInfo()->m_crColor = 0xFF102030;
    EXPECT_EQ(f.shape->m_dwFlags, 0x4000087u) << "a placed object";
    // A shape read back is closed; one that is closed already stores the same bytes again.
    f.shape->m_dwFlags |= ES_SHAPE_CLOSED;
    const std::vector<BYTE> bytes = shapetest::Stored(*f.shape);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x37);
    const std::vector<BYTE> tail(bytes.end() - 4, bytes.end());
    EXPECT_EQ(tail, (std::vector<BYTE>{3, 1, 2, 3})) << "the host's item record closes the shape's";

    esShapeOle back;
    shapetest::Load(back, shapetest::Body(bytes));
    ASSERT_NE(back.GetOleObj(), nullptr);
    EXPECT_EQ(back.GetOleObj()->GetParent(), &back);
    ByteItems::Item* item = ByteItems::ItemOf(back.GetOleObj());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->bytes, (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(item->owner, back.GetOleObj());
    EXPECT_EQ(back.m_dwFlags, 0x4000087u | ES_SHAPE_CLOSED);
    EXPECT_EQ(back.GetPenInfo()->m_crColor, 0xFF102030u);
    auto* seg = dynamic_cast<esSegRectEx*>(back.GetSeg());
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->GetRectSize(), zSize(100, 50));
    EXPECT_EQ(shapetest::Stored(back), bytes);
    EXPECT_EQ(back.IsEqual(f.shape.get(), nullptr), 1);
}

// A canvas's shape box builds an OLE shape for the type code it reads.
TEST(OleShapeRecord, AShapeBoxReadsOleShapesBack)
{
    ByteItems host;
    esShapeBox box;
    box.AddItem(new esShapeOle(zPoint(0, 0), host.MakeObject({4, 5})));
    const std::vector<BYTE> bytes = shapetest::Stored(box);
    esShapeBox back;
    shapetest::Load(back, bytes);
    ASSERT_EQ(back.GetChildCount(), 1);
    auto* shape = dynamic_cast<esShapeOle*>(back.GetFirstChild());
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->GetOleObj(), nullptr);
    EXPECT_EQ(ByteItems::ItemOf(shape->GetOleObj())->bytes, (std::vector<BYTE>{4, 5}));
}

// A shape whose item the host deleted, or that never had an object, still stores an item
// record (empty here), so that the reader finds where the shape ends and what follows it.
TEST(OleShapeRecord, AShapeWithoutItemStillStoresAnItemRecord)
{
    // Stores the shape, a marker behind it, and reads both back.
    auto markerAfter = [](esShapeOle& shape)
    {
        std::vector<BYTE> bytes = shapetest::Stored(shape);
        bytes.push_back(0x5A);
        zMemory block;
        block.CopyFrom(bytes.data() + 2, (unsigned)bytes.size() - 2);
        zArchive ar(&block, 1);
        esShapeOle back;
        back.Serialize(ar, nullptr, 0);
        EXPECT_NE(back.GetOleObj(), nullptr);
        return ar.ReadByte();
    };
    OleFixture f;
    f.shape->GetOleObj()->Delete(0);
    ASSERT_EQ(f.shape->GetOleObj()->GetOleItem(), nullptr);
    EXPECT_EQ(markerAfter(*f.shape), 0x5A);

    esShapeOle none;
    none.Insert(new esSegRectEx(zPoint(0, 0), zPoint(10, 10)), nullptr, 0);
    EXPECT_EQ(markerAfter(none), 0x5A);
}

// Damage: a record cut anywhere, or one whose segment is no rectangle by corner and size,
// raises the memory exception; the partly read shape still frees what it holds.
TEST(OleShapeRecord, DamagedRecordsRaiseTheMemoryException)
{
    OleFixture f;
    const std::vector<BYTE> body = shapetest::Body(shapetest::Stored(*f.shape));
    for (size_t n = 0; n < body.size(); n++)
    {
        esShapeOle back;
        EXPECT_ANY_THROW(shapetest::Load(back, std::vector<BYTE>(body.begin(), body.begin() + (long)n))) << n;
    }

    // The same shape over a plain rectangle segment (0x4281).
    esShapeOle other;
    const RECT r{0, 0, 10, 10};
    other.Insert(new esSegRect(&r), nullptr, 0);
    std::vector<BYTE> bytes = shapetest::Body(shapetest::Stored(other));
    esShapeOle back;
    EXPECT_ANY_THROW(shapetest::Load(back, bytes));
    EXPECT_EQ(back.GetOleObj(), nullptr);
}

// Without a host the item's record can be neither written nor read past: both raise, rather
// than a file that cannot be read again.
TEST(OleShapeRecord, WithoutAHostTheRecordIsRefusedBothWays)
{
    std::vector<BYTE> body;
    {
        OleFixture f;
        body = shapetest::Body(shapetest::Stored(*f.shape));
        f.shape->GetOleObj()->Delete(0);
    }
    ASSERT_EQ(esOleObject::GetOleImple(), nullptr);
    esShapeOle back;
    EXPECT_ANY_THROW(shapetest::Load(back, body));
    esShapeOle lone(zPoint(0, 0), new esOleObject(nullptr));
    EXPECT_ANY_THROW(shapetest::Stored(lone));
}

// A copy clones the source's object into the exchanger's OLE document and binds the clone to
// itself; a source without object, or a host that makes no clone, gives a copy without one.
TEST(OleShapeCopy, ACopyHoldsAClonedObjectMadeInTheTargetDocument)
{
    OleFixture f;
    f.shape->GetPenInfo()->m_crColor = 0xFF0000FF;
    auto* doc = reinterpret_cast<zOleDoc*>(&f); // any address: the host only keeps it
    esStyleExchanger exchanger(nullptr, nullptr, doc);
    esShapeOle copy;
    copy.CopyFrom(f.shape.get(), &exchanger);
    EXPECT_EQ(f.host.cloneDoc, doc);
    ASSERT_NE(copy.GetOleObj(), nullptr);
    EXPECT_NE(copy.GetOleObj(), f.shape->GetOleObj());
    EXPECT_EQ(copy.GetOleObj()->GetParent(), &copy);
    EXPECT_EQ(ByteItems::ItemOf(copy.GetOleObj())->bytes, (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(copy.GetPenInfo()->m_crColor, 0xFF0000FFu);
    EXPECT_NE(copy.m_dwFlags & ES_SHAPE_CLOSED, 0u);
    ASSERT_NE(dynamic_cast<esSegRectEx*>(copy.GetSeg()), nullptr);
    EXPECT_NE(copy.GetSeg(), f.shape->GetSeg());
    copy.m_dwFlags = f.shape->m_dwFlags;
    EXPECT_EQ(copy.IsEqual(f.shape.get(), nullptr), 1);

    // Copying again replaces the object held, whose item goes with it.
    const int before = f.host.deleted;
    copy.CopyFrom(f.shape.get(), &exchanger);
    EXPECT_EQ(f.host.deleted, before + 1);

    f.host.refuseClone = true;
    esShapeOle refused;
    refused.CopyFrom(f.shape.get(), nullptr);
    EXPECT_EQ(refused.GetOleObj(), nullptr);
    EXPECT_NE(refused.m_dwFlags & ES_SHAPE_CLOSED, 0u);
}

// Equal shapes need equal line shapes and equal item records; a shape without object equals
// nothing, not even a copy of itself.
TEST(OleShapeCopy, ShapesAreEqualOnlyWithEqualItems)
{
    ByteItems host;
    esShapeOle a(zPoint(0, 0), host.MakeObject({1, 2})), b(zPoint(0, 0), host.MakeObject({1, 2}));
    esShapeOle c(zPoint(0, 0), host.MakeObject({1, 2, 0})), moved(zPoint(5, 0), host.MakeObject({1, 2}));
    EXPECT_EQ(a.IsEqual(&b, nullptr), 1);
    EXPECT_EQ(a.IsEqual(&c, nullptr), 0) << "records differing only in length";
    EXPECT_EQ(a.IsEqual(&moved, nullptr), 0) << "the rectangles differ";
    esShapeOle none(zPoint(0, 0), nullptr), none2(zPoint(0, 0), nullptr);
    EXPECT_EQ(none.IsEqual(&none2, nullptr), 0);
    EXPECT_EQ(a.IsEqual(&none, nullptr), 0);
}
