#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <thread>
#include "base/zmemory.h"
#include "document/core/tests/esobject_fixture.h"

using namespace estest;

namespace
{
const esUnItem* NewestItem(esUndo& undo)
{
    return dynamic_cast<const esUnItem*>(undo.GetCurRec()->GetFirst());
}
} // namespace

// Each recorder stores the 16-bit code and the old value in its own width, little-endian.
TEST(UndoPropertyRecords, EveryRecorderStoresTheCodeAndTheValueInItsWidth)
{
    OpenUndo open;
    Leaf leaf;
    esUndo& u = open.undo;
    struct Case
    {
        std::function<void()> record;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {[&] { u.Rec_Int(&leaf, 7, 0x12345678); }, {0x07, 0x00, 0x78, 0x56, 0x34, 0x12}},
        {[&] { u.Rec_Byte(&leaf, 0x0102, 0xAB); }, {0x02, 0x01, 0xAB}},
        {[&] { u.Rec_UShort(&leaf, 3, 0xBEEF); }, {0x03, 0x00, 0xEF, 0xBE}},
        {[&] { u.Rec_Short(&leaf, 3, (short)-2); }, {0x03, 0x00, 0xFE, 0xFF}},
        {[&] { u.Rec_DWord(&leaf, 4, 0xFF01u); }, {0x04, 0x00, 0x01, 0xFF, 0x00, 0x00}},
        {[&] { u.Rec_Long(&leaf, 4, -1); }, {0x04, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {[&] { u.Rec_Float(&leaf, 5, 1.0f); }, {0x05, 0x00, 0x00, 0x00, 0x80, 0x3F}},
        {[&] { u.Rec_Point(&leaf, 6, POINT{1, -1}); }, {0x06, 0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {[&] { u.Rec_String(&leaf, 8, zwstr(u"A")); }, {0x08, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00}},
    };
    int count = 0;
    for (const Case& c : cases)
    {
        c.record();
        ++count;
        const esUnItem* item = NewestItem(u);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetType(), ES_UN_ITEM);
        EXPECT_EQ(Bytes(item->GetData(), item->GetLength()), c.bytes);
        EXPECT_EQ(item->GetObjID(), 1u);
        EXPECT_EQ(item->GetDataSize(), (int)c.bytes.size() + 4);
    }
    EXPECT_EQ(u.GetPoint(), count);
    EXPECT_EQ(u.GetCurRec()->GetCount(), count);
}

TEST(UndoPropertyRecords, ARecordGivesTheObjectTheNextFreeIdentifier)
{
    OpenUndo open;
    Leaf first, second;
    first.GetID(0);
    EXPECT_EQ(second.GetID(1), 0);
    open.undo.Rec_Int(&second, kValueCode, 5);
    EXPECT_EQ(second.GetID(1), 2);
    EXPECT_EQ(NewestItem(open.undo)->GetObjID(), 2u);
}

// Playback applies the old value, marks the object and keeps the object's current value as the
// reverse record; a reverse of only the code is empty, and an empty record plays nothing.
TEST(UndoPropertyRecords, PlaybackSwapsValuesAndAReverseOfOnlyTheCodeIsEmpty)
{
    OpenUndo open;
    Box box;
    Leaf* leaf = box.AddLeaf(10);
    open.undo.Rec_Int(leaf, kValueCode, 3);
    leaf->EraseModifyFlags(1);
    esUnBase* record = open.undo.GetCurRec()->GetFirst();
    esUnBase* reverse = record->Undo(&open.undo);
    EXPECT_EQ(leaf->value, 3);
    EXPECT_EQ(leaf->IsModified(), 1);
    EXPECT_EQ(box.IsModified(), 1) << "marked with force";
    auto* item = dynamic_cast<esUnItem*>(reverse);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Bytes(item->GetData(), item->GetLength()), (std::vector<BYTE>{7, 0, 10, 0, 0, 0}));
    delete reverse->Undo(&open.undo);
    EXPECT_EQ(leaf->value, 10);
    delete reverse;

    for (int writes : {2, 0})
    {
        leaf->writeReverse = writes;
        esUnBase* reverseOfCode = record->Undo(&open.undo);
        auto* codeItem = dynamic_cast<esUnItem*>(reverseOfCode);
        ASSERT_NE(codeItem, nullptr);
        EXPECT_EQ(codeItem->GetLength(), 0) << writes;
        EXPECT_EQ(codeItem->GetData(), nullptr);
        delete reverseOfCode;
    }
    esUnBase* empty = record->Undo(&open.undo);
    esUnBase* again = empty->Undo(&open.undo);
    ASSERT_NE(dynamic_cast<esUnItem*>(again), nullptr);
    EXPECT_EQ(dynamic_cast<esUnItem*>(again)->GetLength(), 0);
    delete again;
    delete empty;

    // A record whose object has left the table plays nothing.
    BYTE* data = static_cast<BYTE*>(malloc(6));
    std::memcpy(data, "\x07\x00\x01\x00\x00\x00", 6);
    esUnItem orphan(40, data, 6);
    EXPECT_EQ(orphan.Undo(&open.undo), nullptr);
}

TEST(UndoDataRecords, UndataExchangesTheBlockAndTheReverseRecordTakesIt)
{
    OpenUndo open;
    Leaf leaf;
    leaf.matrix.Translate(5, 0);
    leaf.matrix.Save(&leaf, &open.undo);
    auto* record = dynamic_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), ES_UNDO_MATRIX);
    EXPECT_EQ(record->GetLength(), 24);
    EXPECT_EQ(record->GetDataSize(), 34);
    leaf.matrix.Reset();
    leaf.EraseModifyFlags(0);
    esUnBase* reverse = record->Undo(&open.undo);
    EXPECT_EQ(leaf.matrix.OffsetX(), 5.0f);
    EXPECT_EQ(leaf.IsModified(), 1);
    auto* data = dynamic_cast<esUnData*>(reverse);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLength(), 24);
    const float* e = static_cast<const float*>(data->GetData());
    EXPECT_EQ(e[0], 1.0f);
    EXPECT_EQ(e[4], 0.0f);
    delete reverse;

    esUnData empty;
    esUnBase* emptyReverse = empty.Undo(&open.undo);
    ASSERT_NE(dynamic_cast<esUnData*>(emptyReverse), nullptr);
    EXPECT_EQ(dynamic_cast<esUnData*>(emptyReverse)->GetCode(), 0);
    delete emptyReverse;

    // The base Undata applies nothing.
    esObject plain;
    WORD code = 9;
    int size = 0;
    EXPECT_EQ(plain.Undata(code, nullptr, size), nullptr);
}

TEST(UndoDataRecords, AnUndataReturningTheSameBlockMovesItToTheReverseRecord)
{
    class Swapper : public Leaf
    {
    public:
        void* Undata(WORD& code, void* data, int& size) override
        {
            std::swap(*static_cast<int*>(data), value);
            code = 0x51;
            size = 4;
            return data;
        }
    };
    OpenUndo open;
    Swapper obj;
    obj.value = 1;
    int* block = static_cast<int*>(malloc(sizeof(int)));
    *block = 2;
    open.undo.Rec_Data(&obj, 0x50, block, 4);
    auto* record = dynamic_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    esUnBase* reverse = record->Undo(&open.undo);
    EXPECT_EQ(obj.value, 2);
    EXPECT_EQ(record->GetData(), nullptr);
    EXPECT_EQ(record->GetLength(), 0);
    auto* data = dynamic_cast<esUnData*>(reverse);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetData(), block);
    EXPECT_EQ(data->GetCode(), 0x51);
    EXPECT_EQ(*static_cast<const int*>(data->GetData()), 1);
    delete reverse;
}

// Adding records an esUnAdd; undoing it deletes the object and yields a deletion that puts it
// back before the same sibling with its old identifier.
TEST(UndoAddAndDelete, UndoingAnAddDeletesAndRedoingRestoresThePlaceAndIdentifier)
{
    class Parent : public Box
    {
    public:
        esObject* CreateObject(WORD type) const override { return type == kLeafType ? new Kid() : nullptr; }
        class Kid : public Leaf
        {
        public:
            void Detach() override
            {
                if (auto* p = static_cast<Parent*>(GetParent())) p->Remove(this);
            }
            int GetNextObjID() override { return static_cast<Parent*>(GetParent())->GetChildNextID(this); }
        };
    };
    OpenUndo open;
    Parent box;
    box.GetID(0);
    Leaf* first = new Parent::Kid();
    first->value = 1;
    box.Insert(first, nullptr, 0);
    Leaf* second = new Parent::Kid();
    second->value = 2;
    box.Insert(second, nullptr, 0);
    first->SetUnAddInfo();
    int firstId = first->GetID(1);
    auto* add = dynamic_cast<esUnAdd*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetObjID(), firstId);

    esUnBase* del = add->Undo(&open.undo);
    ASSERT_EQ(box.children.size(), 1u);
    EXPECT_EQ(open.undo.GetAt(firstId), nullptr) << "the deleted object left its entry";
    auto* delRecord = dynamic_cast<esUnDel*>(del);
    ASSERT_NE(delRecord, nullptr);
    EXPECT_EQ(delRecord->GetParentID(), box.GetID(1));
    EXPECT_EQ(delRecord->GetNextID(), second->GetID(1));

    esUnBase* readd = del->Undo(&open.undo);
    ASSERT_EQ(box.children.size(), 2u);
    auto* back = static_cast<Leaf*>(box.children[0]);
    EXPECT_EQ(back->value, 1);
    EXPECT_EQ(back->GetID(1), firstId);
    EXPECT_EQ(back->GetParent(), &box);
    ASSERT_NE(dynamic_cast<esUnAdd*>(readd), nullptr);
    delete readd;
    delete del;

    // The deletion hook records the snapshot before anything changes.
    second->SetUnDelInfo();
    auto* delInfo = dynamic_cast<esUnDel*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(delInfo, nullptr);
    EXPECT_EQ(delInfo->GetNextID(), 0);
    EXPECT_EQ(delInfo->GetDataSize(), (int)delInfo->GetSnapshot()->GetLength() + 8);
}

TEST(UndoRecordsStored, BodiesRoundTripAndADamagedLengthRaises)
{
    OpenUndo open;
    Leaf leaf;
    open.undo.Rec_Int(&leaf, 7, 0x12345678);
    zMemory block;
    zArchive out(&block, 0);
    open.undo.GetCurRec()->GetFirst()->Serialize(out);
    out.Close();
    EXPECT_EQ(Bytes(block.GetData(), block.GetLength()),
              (std::vector<BYTE>{1, 0, 0, 0, 6, 0, 0, 0, 0x07, 0x00, 0x78, 0x56, 0x34, 0x12}));
    esUnItem loaded;
    zArchive in(&block, 1);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetObjID(), 1u);
    EXPECT_EQ(Bytes(loaded.GetData(), loaded.GetLength()), (std::vector<BYTE>{0x07, 0x00, 0x78, 0x56, 0x34, 0x12}));

    std::vector<BYTE> damaged = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2};
    zMemory bad;
    bad.CopyFrom(damaged.data(), (unsigned)damaged.size());
    zArchive badIn(&bad, 1);
    esUnData data;
    std::vector<BYTE> dataBytes = {1, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1};
    zMemory badData;
    badData.CopyFrom(dataBytes.data(), (unsigned)dataBytes.size());
    zArchive badDataIn(&badData, 1);
    EXPECT_THROW(loaded.Serialize(badIn), int);
    EXPECT_THROW(data.Serialize(badDataIn), int);
}

TEST(UndoHistory, OpenMakesItActiveAndCloseClearsIt)
{
    zArray<esObject*> table;
    table.Add(nullptr);
    esUndo undo;
    undo.Initialize(nullptr, &table, nullptr);
    EXPECT_EQ(esObject::GetUndo(), nullptr);
    EXPECT_EQ(undo.Open(), 1);
    EXPECT_EQ(esObject::GetUndo(), &undo);
    undo.Close();
    EXPECT_EQ(esObject::GetUndo(), nullptr);
    EXPECT_EQ(undo.GetAt(-1), nullptr);
    EXPECT_EQ(undo.GetAt(5), nullptr);
    undo.SetAt(5, nullptr);
    EXPECT_EQ(table.GetCount(), 1u) << "an identifier beyond the table does not grow it";
    undo.BeginUndoSet(12);
    EXPECT_EQ(undo.GetCurRec()->GetCommand(), 12);
}

// Open holds the section all histories share, so the process-wide active history stays the
// opener's until it closes, whichever thread opened it.
TEST(ConcurrencyUndo, EachOpenerSeesItsOwnHistoryUntilItCloses)
{
    auto work = [](int* mismatches) {
        zArray<esObject*> table;
        table.Add(nullptr);
        esUndo undo;
        undo.Initialize(nullptr, &table, nullptr);
        for (int i = 0; i < 300; i++)
        {
            undo.Open();
            esObject obj;
            if (obj.GetID(0) != i + 1) ++*mismatches;
            undo.Rec_Int(&obj, 7, i);
            if (esObject::GetUndo() != &undo) ++*mismatches;
            obj.Recycle();
            undo.Close();
        }
    };
    int a = 0, b = 0;
    std::thread first(work, &a), second(work, &b);
    first.join();
    second.join();
    EXPECT_EQ(a + b, 0);
}
