// An embedded object's edit period: the shape keeps the item's bytes when the edit begins and,
// when it ends, records them for undo only if the item changed; undo swaps the items back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/zarray.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esoleimple.h"
#include "document/core/esundo.h"
#include "document/shapes/esshapeole.h"

namespace
{
// A host whose items are byte vectors; it counts deletions and can refuse to rebuild items.
class ByteItems : public esOleImple
{
public:
    struct Item
    {
        std::vector<BYTE> bytes;
        esOleObject* owner = nullptr;
    };
    ByteItems() { esOleObject::SetOleImple(this); }
    ~ByteItems() override
    {
        esOleObject::SetOleImple(nullptr);
        for (Item* item : live) delete item;
    }
    Item* Make(std::vector<BYTE> bytes)
    {
        live.push_back(new Item{std::move(bytes)});
        return live.back();
    }
    int GetBaseline(void*) override { return 0; }
    int GetType(void*) override { return 1; }
    void Delete(void* p) override
    {
        auto* item = static_cast<Item*>(p);
        ++deleted;
        std::erase(live, item);
        if (item->owner) item->owner->OnOleDeleted();
        delete item;
    }
    int IsOpen(void*) override { return 0; }
    void Close(void*) override {}
    void Reserved(void*) override {}
    SIZE GetSize(void*) override { return SIZE{100, 50}; }
    void* CreateFromStorage(esOleObject*, IStorage*, esImageSheetrmation*, zOleDoc*) override { return nullptr; }
    void Write(void*, zArchive&) override {}
    void* Read(esOleObject*, zArchive&) override { return nullptr; }
    Gdiplus::Metafile* GetMetafile(void*, DWORD*) override { return nullptr; }
    BYTE* GetData(void* p, int& size) override
    {
        const auto& bytes = static_cast<Item*>(p)->bytes;
        size = (int)bytes.size();
        auto* block = static_cast<BYTE*>(malloc(bytes.size() + 1));
        memcpy(block, bytes.data(), bytes.size());
        return block;
    }
    esOleObject* Clone(esOleObject*, zOleDoc*) override { return nullptr; }
    void* CreateFromData(esOleObject* object, void*, void* data, int size) override
    {
        if (refuseRebuild) return nullptr;
        Item* item = Make(std::vector<BYTE>(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + size));
        item->owner = object;
        return item;
    }

    std::vector<Item*> live;
    int deleted = 0;
    bool refuseRebuild = false;
};

// A shape over a fresh object and item, the host and an open history.
struct OleFixture
{
    OleFixture() : table(16)
    {
        table.Add(nullptr);
        undo.Initialize(nullptr, &table, nullptr);
        item = host.Make({1, 2, 3});
        auto* ole = new esOleObject(item);
        item->owner = ole;
        shape = std::make_unique<esShapeOle>(ole);
    }
    ~OleFixture()
    {
        shape.reset();
        if (open) undo.Close();
    }
    void Open()
    {
        undo.Open();
        open = true;
    }
    esUnData* FirstRecord()
    {
        esUnRecoder* set = undo.GetCurRec();
        return set ? dynamic_cast<esUnData*>(set->GetFirst()) : nullptr;
    }
    ByteItems host;
    zArray<esObject*> table;
    esUndo undo;
    bool open = false;
    ByteItems::Item* item = nullptr;
    std::unique_ptr<esShapeOle> shape;
};
} // namespace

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
