// An embedded object's edit period: the shape keeps the item's bytes when the edit begins and,
// when it ends, records them for undo only if the item changed; undo swaps the items back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "document/segments/essegrect.h"
#include "document/shapes/tests/olehost_fixture.h"

using oletest::ByteItems;
using oletest::OleFixture;

TEST(OleShapeEdit, AnEditThatChangedNothingRecordsNothingAndEndsThePeriod)
{
    OleFixture f;
    f.Open();
    EXPECT_EQ(f.shape->GetOleObj()->GetParent(), f.shape.get());
    EXPECT_EQ(f.shape->IsModifying(), 0);
    f.shape->OnOpen();
    EXPECT_EQ(f.shape->IsModifying(), 1);
    f.shape->OnClose();
    EXPECT_EQ(f.shape->IsModifying(), 0);
    EXPECT_EQ(f.FirstRecord(), nullptr);
}

// A changed item leaves its old bytes in the history under 0x05FF; undoing puts an item made of
// them in place and hands the newer bytes to the redo record.
TEST(OleShapeEdit, AChangedItemIsRecordedAndUndoSwapsTheItemsBack)
{
    for (const std::vector<BYTE>& edited : {std::vector<BYTE>{1, 2, 4}, std::vector<BYTE>{1, 2, 3, 0}})
    {
        OleFixture f;
        f.Open();
        f.shape->OnOpen();
        f.item->bytes = edited; // the server changed the object
        f.shape->OnClose();
        EXPECT_EQ(f.shape->IsModifying(), 0);
        esUnData* record = f.FirstRecord();
        ASSERT_NE(record, nullptr) << "length " << edited.size();
        EXPECT_EQ(record->GetCode(), ES_UNDO_OLE_DATA);
        ASSERT_EQ(record->GetLength(), 3);
        EXPECT_EQ(memcmp(record->GetData(), "\1\2\3", 3), 0);

        std::unique_ptr<esUnBase> redo(record->Undo(&f.undo));
        auto* now = static_cast<ByteItems::Item*>(f.shape->GetOleObj()->GetOleItem());
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->bytes, (std::vector<BYTE>{1, 2, 3}));
        EXPECT_EQ(f.host.deleted, 1) << "the edited item went";
        auto* back = dynamic_cast<esUnData*>(redo.get());
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->GetLength(), (int)edited.size());
        EXPECT_EQ(memcmp(back->GetData(), edited.data(), edited.size()), 0);
    }
}

TEST(OleShapeEdit, WithoutAHistoryOrASnapshotNothingIsRecorded)
{
    OleFixture f; // no open history
    f.shape->OnOpen();
    f.item->bytes = {9};
    f.shape->OnClose();
    EXPECT_EQ(f.shape->IsModifying(), 0);

    f.Open();
    f.shape->OnClose(); // no period began
    EXPECT_EQ(f.FirstRecord(), nullptr);

    esShapeOle empty;
    empty.OnOpen();
    EXPECT_EQ(empty.IsModifying(), 0);
    empty.OnClose();
}

// A host that cannot rebuild an item keeps the current one and the record keeps its block.
TEST(OleShapeEdit, AnItemThatCannotBeRebuiltStaysAsItIs)
{
    OleFixture f;
    f.Open();
    f.shape->OnOpen();
    f.item->bytes = {7, 7};
    f.shape->OnClose();
    esUnData* record = f.FirstRecord();
    ASSERT_NE(record, nullptr);
    f.host.refuseRebuild = true;
    std::unique_ptr<esUnBase> redo(record->Undo(&f.undo));
    EXPECT_EQ(f.shape->GetOleObj()->GetOleItem(), f.item);
    EXPECT_EQ(f.item->bytes, (std::vector<BYTE>{7, 7}));
    EXPECT_EQ(f.host.deleted, 0);
}

// The shape deletes its object and, through the host, the object's item.
TEST(OleShapeEdit, DeletingTheShapeDeletesTheObjectsItem)
{
    OleFixture f;
    f.shape->OnOpen();
    f.shape.reset();
    EXPECT_EQ(f.host.deleted, 1);
    EXPECT_TRUE(f.host.live.empty());
}

// An edit that changed the item and, through the server, the rectangle records the item's old
// record on the shape and the rectangle's old size (8 bytes: width, height) on the segment;
// undoing the size puts the old rectangle back.
TEST(OleShapeEdit, AnEditThatAlsoResizedRecordsTheOldSizeOnTheSegment)
{
    OleFixture f;
    f.Open();
    auto* seg = dynamic_cast<esSegRectEx*>(f.shape->GetSeg());
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->GetRectSize(), zSize(100, 50)) << "the object's natural size";
    f.shape->OnOpen();
    f.item->bytes = {4};
    seg->SetRectSize(300, 200);
    f.shape->OnClose();

    std::vector<esUnData*> records = f.Records();
    ASSERT_EQ(records.size(), 2u);
    ASSERT_NE(records[0], nullptr);
    ASSERT_NE(records[1], nullptr);
    EXPECT_EQ(records[0]->GetCode(), ES_UNDO_OLE_DATA);
    EXPECT_EQ(records[0]->GetObjID(), f.shape->GetID(0));
    EXPECT_EQ(records[1]->GetCode(), ES_UNDO_RECT_SIZE);
    EXPECT_EQ(records[1]->GetObjID(), seg->GetID(0));
    ASSERT_EQ(records[1]->GetLength(), 8);
    int wh[2];
    memcpy(wh, records[1]->GetData(), sizeof wh);
    EXPECT_EQ(wh[0], 100);
    EXPECT_EQ(wh[1], 50);

    std::unique_ptr<esUnBase> redo(records[1]->Undo(&f.undo));
    EXPECT_EQ(seg->GetRectSize(), zSize(100, 50));
}

// An item changed at the same size records its old record alone; a resize without a changed
// item records nothing, since the server saved nothing new.
TEST(OleShapeEdit, OnlyAChangedItemCarriesTheSizeRecordWithIt)
{
    {
        OleFixture f;
        f.Open();
        f.shape->OnOpen();
        f.item->bytes = {4};
        f.shape->OnClose();
        std::vector<esUnData*> records = f.Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]->GetCode(), ES_UNDO_OLE_DATA);
    }
    {
        OleFixture f;
        f.Open();
        f.shape->OnOpen();
        static_cast<esSegRectEx*>(f.shape->GetSeg())->SetRectSize(10, 10);
        f.shape->OnClose();
        EXPECT_TRUE(f.Records().empty());
        EXPECT_EQ(f.shape->IsModifying(), 0);
    }
}

// The scales are the rectangle's size over the item's natural size (100 x 50 here); applying
// a size multiplies it by them, each side rounded half up. An item without extent has nothing
// to scale against: its scales stay one instead of becoming infinite.
TEST(OleShapeScale, ApplyingASizeScalesItAndRoundsHalfUp)
{
    struct Case
    {
        SIZE natural;
        zSize measured;
        zSize applied;
        zSize expected;
    };
    const Case cases[] = {
        {{100, 50}, zSize(50, 25), zSize(101, 99), zSize(51, 50)},  // 50.5, 49.5
        {{100, 50}, zSize(50, 25), zSize(99, 97), zSize(50, 49)},   // 49.5, 48.5
        {{100, 50}, zSize(300, 100), zSize(10, 10), zSize(30, 20)}, // scales 3, 2
        {{100, 50}, zSize(33, 50), zSize(100, 7), zSize(33, 7)},    // 33.0, 7
        {{0, 0}, zSize(40, 40), zSize(101, 99), zSize(101, 99)},    // no extent: scales 1
        {{0, 50}, zSize(40, 25), zSize(101, 99), zSize(101, 50)},   // one axis without
    };
    for (const Case& c : cases)
    {
        OleFixture f;
        f.item->extent = c.natural;
        f.shape->Resize(c.measured, 0);
        f.shape->Resize(c.applied, 1);
        EXPECT_EQ(static_cast<esSegRectEx*>(f.shape->GetSeg())->GetRectSize(), c.expected)
            << c.natural.cx << " x " << c.natural.cy << " measured " << c.measured.cx << " x "
            << c.measured.cy;
    }
}

// Resize() measures the rectangle itself: a rectangle at the natural size gives scales 1.
TEST(OleShapeScale, MeasuringTheRectangleTakesItsOwnSize)
{
    OleFixture f;
    static_cast<esSegRectEx*>(f.shape->GetSeg())->SetRectSize(200, 25);
    f.shape->Resize();
    EXPECT_DOUBLE_EQ(f.shape->GetScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(f.shape->GetScaleY(), 0.5);

    esShapeOle empty; // no object: nothing to measure against
    empty.Resize(zSize(10, 10), 0);
    EXPECT_DOUBLE_EQ(empty.GetScaleX(), 1.0);
    EXPECT_DOUBLE_EQ(empty.GetScaleY(), 1.0);
}
