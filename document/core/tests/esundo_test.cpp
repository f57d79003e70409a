/*
 * Exercises the undo history from single records up to whole streams. An object change first
 * records the old value in the current set, and a commit files that set as a step. Playing a
 * record applies its old state and returns a reverse record that the caller owns, which is what
 * makes redo work. Records name objects by identifier in a table whose slot 0 stays null, and Open
 * makes one history the active one that static writers and object hooks record into. Helpers in
 * the unnamed namespaces imitate how a document commits and replays steps.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <tuple>
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/testing/esobject_fixture.h"
#include "document/core/zoledoc.h"

using namespace estest;

namespace
{
// The recorders put a new record at the front of the set, so the first one is the newest. The cast
// gives null when that record is of another class, which the tests check before using it.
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
    // The first row shows the layout: code 7 becomes 07 00 and 0x12345678 follows as 78 56 34 12,
    // six bytes in all. The string row stores the marker FF FE FF, a one-byte character count and
    // then the UTF-16 text without a terminator.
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
        // The leaf receives identifier 1 with its first record and keeps it for the later rows,
        // since recording the same object again must not use up another number.
        EXPECT_EQ(item->GetObjID(), 1u);
        // The size charged for an item is its data plus 4, so the six-byte integer record counts
        // as 10.
        EXPECT_EQ(item->GetDataSize(), (int)c.bytes.size() + 4);
    }
    EXPECT_EQ(u.GetPoint(), count);
    EXPECT_EQ(u.GetCurRec()->GetCount(), count);
}

TEST(UndoPropertyRecords, ARecordGivesTheObjectTheNextFreeIdentifier)
{
    OpenUndo open;
    Leaf first, second;
    // Argument 0 assigns an identifier when the object has none, while argument 1 only asks and
    // answers 0 for an object that was not numbered yet. The first leaf therefore holds 1, and
    // recording the second one gives it 2.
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
    // Clearing the flag first proves that the mark checked below comes from the playback and not
    // from building the leaf.
    leaf->EraseModifyFlags(1);
    esUnBase* record = open.undo.GetCurRec()->GetFirst();
    // Playing does not use the record up: the same record is played again further down. The
    // returned reverse is a separate object that the test has to delete.
    esUnBase* reverse = record->Undo(&open.undo);
    EXPECT_EQ(leaf->value, 3);
    EXPECT_EQ(leaf->IsModified(), 1);
    EXPECT_EQ(box.IsModified(), 1) << "marked with force";
    auto* item = dynamic_cast<esUnItem*>(reverse);
    ASSERT_NE(item, nullptr);
    // The reverse holds code 7 and the value 10 that the leaf had just before playback put 3 in
    // its place.
    EXPECT_EQ(Bytes(item->GetData(), item->GetLength()), (std::vector<BYTE>{7, 0, 10, 0, 0, 0}));
    // Playing the reverse brings back 10. The record it returns in turn is not needed and is
    // deleted at once.
    delete reverse->Undo(&open.undo);
    EXPECT_EQ(leaf->value, 10);
    delete reverse;

    // Both settings must give an item with no data instead of a null record. The last one, 0,
    // stays in force for the playback after the loop.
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
    // An empty item still answers with another empty item, so a caller that collects reverse
    // records gets a record here as well.
    esUnBase* again = empty->Undo(&open.undo);
    ASSERT_NE(dynamic_cast<esUnItem*>(again), nullptr);
    EXPECT_EQ(dynamic_cast<esUnItem*>(again)->GetLength(), 0);
    delete again;
    delete empty;

    // A record whose object has left the table plays nothing.
    BYTE* data = static_cast<BYTE*>(malloc(6));
    // The six bytes are a well-formed record, code 7 and value 1, so the null result can come only
    // from identifier 40 having no object. The record takes over the malloc block, which is why
    // the test does not free it.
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
    // The matrix block is six floats, 24 bytes, and a data record is charged 10 bytes on top of
    // its block, which gives the 34 checked next.
    EXPECT_EQ(record->GetLength(), 24);
    EXPECT_EQ(record->GetDataSize(), 34);
    // The matrix goes back to identity so that playback has something to exchange: the offset 5
    // returns to the leaf, and the identity values move into the reverse record.
    leaf.matrix.Reset();
    leaf.EraseModifyFlags(0);
    esUnBase* reverse = record->Undo(&open.undo);
    EXPECT_EQ(leaf.matrix.OffsetX(), 5.0f);
    EXPECT_EQ(leaf.IsModified(), 1);
    auto* data = dynamic_cast<esUnData*>(reverse);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLength(), 24);
    const float* e = static_cast<const float*>(data->GetData());
    // Element 0 is the scale 1 and element 4 the offset 0 of the identity matrix that was in place
    // when the record played.
    EXPECT_EQ(e[0], 1.0f);
    EXPECT_EQ(e[4], 0.0f);
    delete reverse;

    esUnData empty;
    esUnBase* emptyReverse = empty.Undo(&open.undo);
    // A data record without content yields an empty record with code 0, not null.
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
        // Code and size are passed by reference, so the object can rename the record on the way.
        // With 2 in the block and 1 in the object, the swap leaves 2 in the object and 1 in the
        // block. Returning the pointer it was given tells the record that the block now belongs to
        // the reverse.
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
    // The played record has to let go of the block it passed on, otherwise the history and the
    // reverse record would both free the same memory.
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
        // Restoring a deleted child needs an object of the right class from the stored type. The
        // parent makes a Kid, because a plain Leaf would lack the two overrides below.
        esObject* CreateObject(WORD type) const override { return type == kLeafType ? new Kid() : nullptr; }
        class Kid : public Leaf
        {
        public:
            // Undoing an add detaches the object before it goes, and this is what takes it out of
            // the parent's child list. An object without a parent is left as it is.
            void Detach() override
            {
                if (auto* p = static_cast<Parent*>(GetParent())) p->Remove(this);
            }
            // Gives the identifier of the sibling that follows, or 0 for the last child, so a
            // deletion can remember its place. The object must still be attached, as the parent is
            // used directly.
            int GetNextObjID() override { return static_cast<Parent*>(GetParent())->GetChildNextID(this); }
        };
    };
    OpenUndo open;
    Parent box;
    // The parent gets its identifier up front, since the deletion record refers to it by number
    // and not by pointer.
    box.GetID(0);
    Leaf* first = new Parent::Kid();
    first->value = 1;
    box.Insert(first, nullptr, 0);
    Leaf* second = new Parent::Kid();
    second->value = 2;
    box.Insert(second, nullptr, 0);
    first->SetUnAddInfo();
    // The identifier is read now because undoing the add deletes the object, after which the
    // pointer must not be used.
    int firstId = first->GetID(1);
    auto* add = dynamic_cast<esUnAdd*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetObjID(), firstId);

    // Undoing the add removes the first child and returns a deletion that notes the parent and the
    // sibling in front of which the child stood.
    esUnBase* del = add->Undo(&open.undo);
    ASSERT_EQ(box.children.size(), 1u);
    EXPECT_EQ(open.undo.GetAt(firstId), nullptr) << "the deleted object left its entry";
    auto* delRecord = dynamic_cast<esUnDel*>(del);
    ASSERT_NE(delRecord, nullptr);
    EXPECT_EQ(delRecord->GetParentID(), box.GetID(1));
    EXPECT_EQ(delRecord->GetNextID(), second->GetID(1));

    // Playing the deletion builds a new object, loads value 1 from the snapshot and inserts it
    // before the second child, hence index 0. It takes its old identifier again, so older records
    // that name this number still find it.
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
    // The second child is the last one, so there is no following sibling and the stored identifier
    // is 0.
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
    // Closing the archive completes the block before its bytes are compared and read back.
    out.Close();
    EXPECT_EQ(Bytes(block.GetData(), block.GetLength()),
              (std::vector<BYTE>{1, 0, 0, 0, 6, 0, 0, 0, 0x07, 0x00, 0x78, 0x56, 0x34, 0x12}));
    esUnItem loaded;
    zArchive in(&block, 1);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetObjID(), 1u);
    EXPECT_EQ(Bytes(loaded.GetData(), loaded.GetLength()), (std::vector<BYTE>{0x07, 0x00, 0x78, 0x56, 0x34, 0x12}));

    // The length field claims 0x7FFFFFFF bytes while two follow. Loading must throw instead of
    // trusting the field. The data record below has the same length after its two-byte code, with
    // a single byte behind it.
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
    // The history is set up by hand here, as the test needs to see it before it is opened. The
    // null entry occupies slot 0, so identifier 0 can mean no object.
    zArray<esObject*> table;
    table.Add(nullptr);
    esUndo undo;
    undo.Initialize(nullptr, &table, nullptr);
    EXPECT_EQ(esObject::GetUndo(), nullptr);
    EXPECT_EQ(undo.Open(), 1);
    EXPECT_EQ(esObject::GetUndo(), &undo);
    undo.Close();
    EXPECT_EQ(esObject::GetUndo(), nullptr);
    // Lookups outside the table, negative or past its end, give null, and they work on a closed
    // history too.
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
    // Both threads run this on a table and history of their own. Mismatches are counted through a
    // pointer to a counter that belongs to one thread, and the sum is checked after both have
    // joined.
    auto work = [](int* mismatches) {
        zArray<esObject*> table;
        table.Add(nullptr);
        esUndo undo;
        undo.Initialize(nullptr, &table, nullptr);
        for (int i = 0; i < 300; i++)
        {
            undo.Open();
            esObject obj;
            // Round i must hand out i + 1: slot 0 is taken by the null entry, and the numbers of
            // earlier, recycled objects are not used again. If the other thread's history were
            // active, the number would come from its table and the sequences would mix.
            if (obj.GetID(0) != i + 1) ++*mismatches;
            undo.Rec_Int(&obj, 7, i);
            if (esObject::GetUndo() != &undo) ++*mismatches;
            // The object is recycled while its own history is still active, before Close lets the
            // other thread in.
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

namespace
{
// A character record block: start and count, then (for deletions) the characters and fonts.
void* CharBlock(int start, int count, const std::vector<WORD>& chars = {}, const std::vector<WORD>& fonts = {})
{
    // An insertion needs just the 8 bytes of start and count. A deletion of two characters adds
    // two WORDs of text and two of fonts, 16 bytes in all. The block comes from malloc, as the
    // record it is given to takes it over.
    int length = 8 + 2 * (int)(chars.size() + fonts.size());
    BYTE* block = (BYTE*)malloc((size_t)length);
    memcpy(block, &start, 4);
    memcpy(block + 4, &count, 4);
    BYTE* at = block + 8;
    for (const std::vector<WORD>* v : {&chars, &fonts})
        for (WORD w : *v)
            memcpy(at, &w, 2), at += 2;
    return block;
}

// Has to agree with what CharBlock allocates: 2 bytes of text and 2 of font for a deleted
// character, so one deletion is 12 bytes long and an insertion stays at 8 whatever its count.
int BlockLength(int count, bool deleted)
{
    return deleted ? 8 + 4 * count : 8;
}

// One step as the document commits it: a command, the records the change makes, the link.
int Step(esUndo& undo, int command, const std::function<void()>& change, int link = 0)
{
    // The result is the command when the step was committed or folded into the one before, and 0
    // when nothing was kept.
    undo.BeginUndoSet(command);
    change();
    return undo.EndUndoSet(link, nullptr);
}

// Replays a set as the document does for undo and redo.
void Replay(esUndo& undo, esUnRecoder* set)
{
    ASSERT_NE(set, nullptr);
    // The reverse records gather in a current set that carries the same command. The walk runs
    // from the newest record to the oldest, so an old value meets the state that its change left
    // behind.
    undo.BeginUndoSet(set->GetCommand());
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext)
        undo.GetCurRec()->Add(r->Undo(&undo));
    // Ends the replay: the set keeps its place in the history and takes the reverse records, so
    // its next replay runs in the other direction.
    undo.UndoReset(set);
}

// The count follows the 4-byte start. The record must hold at least 8 bytes, and copying avoids an
// unaligned read.
int RecordCount(const esUnData* r)
{
    int count;
    memcpy(&count, (const BYTE*)r->GetData() + 4, 4);
    return count;
}

// A property item whose value the test sets.
class Item : public esPropItem
{
public:
    // State 0 stands for a value the dialog set. The tests use 1 and 2 for items whose value must
    // be ignored.
    Item(WORD id, INT64 v, int state = 0) : esPropItem(id), value(v) { SetModifyState(state); }
    int GetIntValue() override { return (int)value; }
    DWORD GetDWordValue() override { return (DWORD)value; }
    const WCHAR* GetStringValue() override { return text; }
    // Wide enough for both negative numbers and the full unsigned 32-bit range; the getters cut it
    // down to the type that is asked for.
    INT64 value;
    const WCHAR* text = nullptr;
};
} // namespace

TEST(UndoHistory, StepsWithoutRecordsOrCommandCommitNothing)
{
    OpenUndo open;
    Leaf leaf;
    EXPECT_EQ(Step(open.undo, 300, [] {}), 0);
    // A record alone is not enough: with command 0 the step is dropped.
    EXPECT_EQ(Step(open.undo, 0, [&] { open.undo.Rec_Int(&leaf, kValueCode, 1); }), 0);
    EXPECT_EQ(open.undo.GetCount(), 0);
    EXPECT_EQ(open.undo.CanUnBack(), 0);
    EXPECT_EQ(open.undo.CanUnNext(), 0);
    // After a rejected step the current set is still there but emptied, so the dropped record
    // cannot slip into the next step.
    ASSERT_NE(open.undo.GetCurRec(), nullptr);
    EXPECT_EQ(open.undo.GetCurRec()->GetCommand(), 0);
    EXPECT_EQ(open.undo.GetCurRec()->GetFirst(), nullptr);
}

TEST(UndoHistory, UndoAndRedoReplaySetsAndANewStepDropsTheRedoPart)
{
    OpenUndo open;
    Leaf leaf;
    // The old value is recorded before the change. Two calls take the leaf from 0 to 1 to 2 and
    // leave two steps that hold 0 and 1.
    auto set = [&](int v) {
        return Step(open.undo, 300, [&] {
            open.undo.Rec_Int(&leaf, kValueCode, leaf.value);
            leaf.value = v;
        });
    };
    EXPECT_EQ(set(1), 300);
    EXPECT_EQ(set(2), 300);
    EXPECT_EQ(open.undo.GetCount(), 2);
    Replay(open.undo, open.undo.GetUnBackData());
    EXPECT_EQ(leaf.value, 1);
    EXPECT_EQ(open.undo.CanUnNext(), 1);
    Replay(open.undo, open.undo.GetUnBackData());
    EXPECT_EQ(leaf.value, 0);
    EXPECT_EQ(open.undo.CanUnBack(), 0);
    // With both steps undone there is nothing further back, and the history answers null instead
    // of repeating the oldest set.
    EXPECT_EQ(open.undo.GetUnBackData(), nullptr);
    Replay(open.undo, open.undo.GetUnNextData());
    EXPECT_EQ(leaf.value, 1);
    EXPECT_EQ(open.undo.GetCount(), 2) << "replays keep every set in its place";

    set(5);
    // One step was redone and one was still waiting for redo. The new step replaces the waiting
    // one, so the count stays at 2.
    EXPECT_EQ(open.undo.GetCount(), 2);
    EXPECT_EQ(open.undo.CanUnNext(), 0) << "the redo part went";
    Replay(open.undo, open.undo.GetUnBackData());
    EXPECT_EQ(leaf.value, 1);
}

TEST(UndoHistory, ARepeatedCommandOnAnUnchangedSelectionFoldsAndKeepsTheRedoPart)
{
    OpenUndo open;
    Leaf leaf;
    // A link of 1 allows the step to fold into the one before, 0 forbids it. The callback raises
    // the value by one after recording it.
    auto nudge = [&](int link) {
        return Step(
            open.undo, 100,
            [&] {
                open.undo.Rec_Int(&leaf, kValueCode, leaf.value);
                leaf.value++;
            },
            link);
    };
    nudge(1);
    nudge(1);
    EXPECT_EQ(open.undo.GetCount(), 1) << "folded into the first step";
    // The leaf goes from 2 to 3 in a step of its own. Undoing that step brings back 2 and leaves
    // it as the redo part.
    nudge(0);
    EXPECT_EQ(open.undo.GetCount(), 2) << "no link, no fold";
    Replay(open.undo, open.undo.GetUnBackData());
    // This nudge folds into the first step, and a fold still returns the command. The value is 3
    // again, but the step holds the original 0.
    EXPECT_EQ(nudge(1), 100);
    EXPECT_EQ(open.undo.CanUnNext(), 1) << "a fold keeps the redo part";
    // The fold kept the older value: one undo goes back to before the first step.
    Replay(open.undo, open.undo.GetUnBackData());
    EXPECT_EQ(leaf.value, 0);

    // A different selection does not fold.
    Replay(open.undo, open.undo.GetUnNextData());
    // The first step was just redone and has no word selection, while this one carries four bytes
    // of it. Command and link match, so the selection alone prevents the fold. The new step then
    // replaces the redo part, which leaves two.
    Step(
        open.undo, 100,
        [&] {
            open.undo.GetCurRec()->SetWordSelInfo(calloc(1, 4), 4);
            open.undo.Rec_Int(&leaf, kValueCode, leaf.value);
        },
        1);
    EXPECT_EQ(open.undo.GetCount(), 2);
    EXPECT_EQ(open.undo.CanUnNext(), 0);
}

TEST(UndoTyping, TypedRunsMergeIntoOneRecordWithinTheLinkLimit)
{
    // (link, characters typed one by one) -> sets left, characters in the newest record
    struct Case
    {
        // A link of 1 lets a run grow while it holds at most 20 characters, 2 sets no such limit
        // for the runs tried here, and 0 keeps the steps apart.
        int link;
        int typed;
        int sets;
        int lastCount;
    } cases[] = {
        {2, 3, 1, 3},
        {2, 30, 1, 30},
        {1, 21, 1, 21}, // the run reaches 21 characters
        {1, 23, 2, 2},  // beyond 20 it stops growing: the 22nd character starts a set
        {0, 3, 3, 1},
    };
    for (const Case& c : cases)
    {
        // A fresh history and object for the row, so runs from earlier rows cannot merge with this
        // one.
        OpenUndo open;
        Leaf text;
        for (int i = 0; i < c.typed; i++)
            Step(open.undo, 501, [&] { open.undo.Rec_Data(&text, 0xE051, CharBlock(i, 1), 8); }, c.link);
        EXPECT_EQ(open.undo.GetCount(), c.sets) << c.link << " " << c.typed;
        auto* newest = dynamic_cast<esUnData*>(open.undo.GetCurActiveRec()->GetFirst());
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ(RecordCount(newest), c.sets == 1 ? c.typed : c.lastCount) << c.link << " " << c.typed;
        // A typed run stays at 8 data bytes plus 10 for the record however long it gets, because
        // merging only changes the count. Two sets therefore total 36.
        EXPECT_EQ(open.undo.GetTotalSize(), c.sets * 18) << "merged records are not counted twice";
    }
}

TEST(UndoTyping, DeletingWhatWasTypedShrinksAndThenRemovesTheStep)
{
    OpenUndo open;
    Leaf text;
    // An unrelated step lies underneath, to show that removing the typing step makes this one
    // current again.
    Step(open.undo, 300, [&] { open.undo.Rec_Int(&text, kValueCode, 0); });
    Step(open.undo, 501, [&] { open.undo.Rec_Data(&text, 0xE051, CharBlock(4, 2), 8); });
    ASSERT_EQ(open.undo.GetCount(), 2);
    // Records the deletion of one character under the typing command and with link 1, so it can be
    // set off against what was typed. The run covers positions 4 and 5: deleting 5 leaves a count
    // of 1, deleting 4 leaves 0.
    auto backspace = [&](int start) {
        Step(
            open.undo, 501,
            [&] { open.undo.Rec_Data(&text, 0xE052, CharBlock(start, 1, {u'x'}, {0}), BlockLength(1, true)); }, 1);
    };
    backspace(5);
    ASSERT_EQ(open.undo.GetCount(), 2);
    EXPECT_EQ(RecordCount(static_cast<esUnData*>(open.undo.GetCurActiveRec()->GetFirst())), 1);
    backspace(4);
    EXPECT_EQ(open.undo.GetCount(), 1) << "nothing typed is left: the step is gone";
    EXPECT_EQ(open.undo.GetCurActiveRec()->GetCommand(), 300);
    EXPECT_EQ(open.undo.CanUnNext(), 0);
}

TEST(UndoTyping, CharacterRecordsJoinOnlyWhereTheyMeet)
{
    Leaf text, other;
    OpenUndo open;
    auto rec = [&](esObject* obj, WORD code, void* block, int length) { return new esUnData(obj, code, block, length); };
    // Two deletions backwards: the newer character stands first in both arrays.
    esUnData* older = rec(&text, 0xE052, CharBlock(5, 1, {u'b'}, {2}), 12);
    esUnData* newer = rec(&text, 0xE052, CharBlock(4, 1, {u'a'}, {1}), 12);
    // The newer deletion ends at 4 + 1 = 5, exactly where the older one starts, so they join to
    // start 4 and count 2, which is the return value. The newer record remains the caller's to
    // delete.
    EXPECT_EQ(older->UnionData_AddOrDelChar(newer, 1), 2);
    ASSERT_EQ(older->GetLength(), 16);
    void* expected = CharBlock(4, 2, {u'a', u'b'}, {1, 2});
    EXPECT_EQ(Bytes(older->GetData(), 16), Bytes(expected, 16));
    free(expected);

    // The result is the character count after joining, 0 when a deletion cancels the whole run,
    // and -1 when the records must stay apart. Typing joins where the old run ends: start 0 and
    // count 3 accept a record at 3 but not at 4.
    struct Case
    {
        const char* what;
        esObject* obj;
        WORD oldCode;
        int os, oc;
        WORD newCode;
        int ns, nc;
        int link;
        int result;
    } cases[] = {
        {"typing on", &text, 0xE051, 0, 3, 0xE051, 3, 2, 1, 5},
        {"typing elsewhere", &text, 0xE051, 0, 3, 0xE051, 4, 1, 1, -1},
        {"another object", &other, 0xE051, 0, 3, 0xE051, 3, 1, 1, -1},
        {"composition on", &text, 0xE053, 0, 3, 0xE053, 3, 1, 1, 4},
        {"mixed insert kinds", &text, 0xE051, 0, 3, 0xE053, 3, 1, 1, -1},
        {"link 1 past 20", &text, 0xE051, 0, 21, 0xE051, 21, 1, 1, -1},
        {"link 2 past 20", &text, 0xE051, 0, 21, 0xE051, 21, 1, 2, 22},
        {"deleting the typed end", &text, 0xE051, 0, 3, 0xE052, 2, 1, 1, 2},
        {"deleting the whole run", &text, 0xE051, 0, 3, 0xE052, 0, 3, 1, 0},
        {"deleting more than typed", &text, 0xE051, 2, 1, 0xE052, 0, 3, 1, -1},
        {"forward deletions", &text, 0xE052, 4, 1, 0xE052, 5, 1, 1, -1},
    };
    for (const Case& c : cases)
    {
        // Deletion records get zero-filled text and font arrays of the full count, so the block
        // length is valid and the positions decide the result.
        bool del = c.oldCode == 0xE052;
        esUnData o(&text, c.oldCode, CharBlock(c.os, c.oc, std::vector<WORD>(del ? c.oc : 0), std::vector<WORD>(del ? c.oc : 0)),
                   BlockLength(c.oc, del));
        bool ndel = c.newCode == 0xE052;
        esUnData n(c.obj, c.newCode, CharBlock(c.ns, c.nc, std::vector<WORD>(ndel ? c.nc : 0), std::vector<WORD>(ndel ? c.nc : 0)),
                   BlockLength(c.nc, ndel));
        EXPECT_EQ(o.UnionData_AddOrDelChar(&n, c.link), c.result) << c.what;
    }
    // A stored deletion whose count does not fit its block never merges.
    esUnData shortBlock(&text, 0xE052, CharBlock(5, 9), 8);
    // This deletion ends at 5, where the other one starts, so the positions would allow a join.
    // The refusal comes from the count of 9, which needs 44 bytes where the block has 8.
    esUnData fine(&text, 0xE052, CharBlock(4, 1, {1}, {1}), 12);
    EXPECT_EQ(shortBlock.UnionData_AddOrDelChar(&fine, 1), -1);
    delete older;
    delete newer;
}

TEST(UndoHistory, SmallSetsAreAllKeptAndLargeOnesTrimmedToFifty)
{
    // (sets, bytes per set) -> sets kept
    struct Case
    {
        // Sixty sets of 50 bytes come to 3000 and all stay. Sixty of 400 come to 24000 and are cut
        // to fifty. Fifty of 4000 stay although they are larger still, because trimming does not
        // go below fifty.
        int sets;
        int bytes;
        int kept;
    } cases[] = {{60, 50, 60}, {60, 400, 50}, {50, 4000, 50}};
    for (const Case& c : cases)
    {
        OpenUndo open;
        Leaf leaf;
        // The payload is the wanted size less 6: two bytes go to the code and four are charged for
        // the record. For 400 bytes that means writing 394.
        for (int i = 0; i < c.sets; i++)
            Step(open.undo, 300, [&] { open.undo.Write(&leaf, kValueCode, std::vector<BYTE>(c.bytes - 4 - 2).data(), c.bytes - 6); });
        EXPECT_EQ(open.undo.GetCurActiveRec()->CalcDataSize(), c.bytes);
        EXPECT_EQ(open.undo.GetCount(), c.kept) << c.sets << " x " << c.bytes;
        // The chain is walked as well, since trimming must keep the links, the counter and the
        // total size in step.
        int listed = 0;
        for (esUnRecoder* s = open.undo.GetFirstRec(); s; s = s->m_pNext)
            ++listed;
        EXPECT_EQ(listed, c.kept);
        EXPECT_EQ(open.undo.GetTotalSize(), c.kept * c.bytes);
    }
}

TEST(UndoHistory, SavePointsFollowUndo)
{
    OpenUndo open;
    Leaf leaf;
    // The post-increment hands the old value to the recorder and changes the leaf afterwards.
    auto change = [&] { Step(open.undo, 300, [&] { open.undo.Rec_Int(&leaf, kValueCode, leaf.value++); }); };
    EXPECT_EQ(open.undo.IsChanged(0), 0) << "an empty history is unchanged";
    change();
    // Argument 1 marks a real save, which is the point that IsChanged(0) compares with. The other
    // point, set with 0, is the one IsChanged(1) uses.
    open.undo.SetSavePoint(1);
    EXPECT_EQ(open.undo.IsChanged(0), 0);
    change();
    EXPECT_EQ(open.undo.IsChanged(0), 1);
    open.undo.SetSavePoint(0);
    EXPECT_EQ(open.undo.IsChanged(1), 0);
    EXPECT_EQ(open.undo.IsChanged(0), 1) << "only a real save moves the first point";
    // Going back one step reaches the real save again, so that comparison turns clean while the
    // later point now differs.
    Replay(open.undo, open.undo.GetUnBackData());
    EXPECT_EQ(open.undo.IsChanged(0), 0);
    EXPECT_EQ(open.undo.IsChanged(1), 1);
}

TEST(UndoHistory, AHistoryRoundTripsThroughItsStream)
{
    // Covers a history with nothing to redo, one with steps on both sides and one with nothing
    // left to undo.
    for (int undone : {0, 1, 3})
    {
        OpenUndo open;
        Leaf leaf;
        for (int i = 0; i < 3; i++)
            Step(open.undo, 300 + i, [&] {
                open.undo.Rec_Int(&leaf, kValueCode, i);
                // The set takes over the calloc block of selection bytes, so the test does not
                // free it.
                open.undo.GetCurRec()->SetGrapSelInfo(calloc(1, 3), 3);
                tag_VIEW_STATUS view{150, 0xF123, 2, {7, 8}};
                open.undo.GetCurRec()->SetViewStatus(&view);
            });
        open.undo.SetSavePoint(1);
        for (int i = 0; i < undone; i++)
            Replay(open.undo, open.undo.GetUnBackData());
        zMemory block;
        {
            // The inner scope destroys the archive, which finishes the block before it is read.
            zArchive out(&block, 0);
            open.undo.Serialize(out);
        }
        OpenUndo other;
        zArchive in(&block, 1);
        other.undo.Serialize(in);
        // Written again before anything asks for a point (points are handed out on demand).
        zMemory again;
        {
            zArchive out(&again, 0);
            other.undo.Serialize(out);
        }
        // Comparing the rewritten bytes covers the fields that no getter in this test reaches.
        EXPECT_EQ(Bytes(again.GetData(), again.GetLength()), Bytes(block.GetData(), block.GetLength()));
        EXPECT_EQ(other.undo.GetCount(), 3);
        EXPECT_EQ(other.undo.CanUnBack(), undone < 3 ? 1 : 0) << undone;
        EXPECT_EQ(other.undo.CanUnNext(), undone > 0 ? 1 : 0) << undone;
        EXPECT_EQ(other.undo.IsChanged(0), open.undo.IsChanged(0)) << "the points travel";
        EXPECT_EQ(other.undo.GetTotalSize(), open.undo.GetTotalSize());
        // A replayed set takes the state saved during its replay (none here).
        tag_VIEW_STATUS view;
        other.undo.GetFirstRec()->GetViewStatus(&view);
        // The first set is replayed only when all three steps are undone; its view then reads as
        // zero. Otherwise 0xF123 comes back as 0x0123.
        EXPECT_EQ(view.dwView1, undone < 3 ? 0x0123u : 0u) << "bits 12 to 15 are cleared";
        EXPECT_EQ(view.ptView.y, undone < 3 ? 8 : 0);

        // Every truncation and an unknown record type raise; nothing leaks.
        for (LONG n = 0; n < block.GetLength(); n += 5)
        {
            zMemory cut;
            cut.CopyFrom(block.GetData(), (unsigned)n);
            zArchive cutIn(&cut, 1);
            EXPECT_THROW(other.undo.Serialize(cutIn), int) << n;
        }
    }
    const BYTE badType[] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 9};
    zMemory bad;
    bad.CopyFrom(badType, sizeof(badType));
    zArchive badIn(&bad, 1);
    OpenUndo other;
    EXPECT_THROW(other.undo.Serialize(badIn), int);
    // For type numbers 0 and 8 the creator throws an int instead of handing back a null record.
    EXPECT_THROW(esUnBase::CreateObj(0), int);
    EXPECT_THROW(esUnBase::CreateObj(8), int);
}

TEST(UndoRecordsReplay, CommandsSnapshotsAndMovesReplayTheirInverse)
{
    class Doer : public Leaf
    {
    public:
        // Notes the commands it is given, so the test can see what the playback carried out.
        void ExecuteCommand(int command) override { done.push_back(command); }
        std::vector<int> done;
    };
    OpenUndo open;
    Doer doer;
    // Playing runs the stored number, 5, and the reverse holds it negated, so the sign tells the
    // direction.
    esUnCommand command(&doer, 5);
    esUnBase* back = command.Undo(&open.undo);
    ASSERT_NE(dynamic_cast<esUnCommand*>(back), nullptr);
    EXPECT_EQ(static_cast<esUnCommand*>(back)->GetValue(), -5);
    EXPECT_EQ(doer.done, std::vector<int>{5});
    delete back;

    // A snapshot reloads the old state and yields the present one.
    Leaf leaf;
    leaf.value = 1;
    // The snapshot is taken in the constructor, while the value is 1. The object may be changed
    // only after that.
    esUnReset reset(&leaf);
    leaf.value = 2;
    // The present state, value 2, is captured for the reverse record before the old one is loaded;
    // the other order would store 1 twice.
    esUnBase* redo = reset.Undo(&open.undo);
    EXPECT_EQ(leaf.value, 1);
    ASSERT_NE(redo, nullptr);
    delete redo->Undo(&open.undo);
    EXPECT_EQ(leaf.value, 2);
    delete redo;
    // An empty one or one whose object went changes nothing.
    esUnReset empty;
    esUnBase* stillEmpty = empty.Undo(&open.undo);
    EXPECT_EQ(static_cast<esUnReset*>(stillEmpty)->GetObjID(), 0);
    delete stillEmpty;

    // A command record of a missing object yields nothing.
    esUnCommand orphan;
    EXPECT_EQ(orphan.Undo(&open.undo), nullptr);

    // The newest record, still open for linking, is closed by renaming its code.
    Step(open.undo, 501, [&] { open.undo.Rec_Data(&leaf, 0xE053, CharBlock(0, 1), 8); });
    // The call succeeds while the newest record carries the first code and gives it the second
    // one. Insertions under these two codes do not join, so later composition starts a record of
    // its own. The repeated call finds the code gone and returns 0.
    EXPECT_EQ(open.undo.EndLinkUndo(0xE053, 0xE051), 1);
    EXPECT_EQ(static_cast<esUnData*>(open.undo.GetCurActiveRec()->GetFirst())->GetCode(), 0xE051);
    EXPECT_EQ(open.undo.EndLinkUndo(0xE053, 0xE051), 0);
}

TEST(UndoDataRecorder, BytesCollectPerOwnerAndCode)
{
    OpenUndo open;
    Leaf a, b;
    {
        // The recorder lives in an inner scope because its destructor submits what is still
        // pending.
        esUnDataRecoder rec(&open.undo);
        rec.SetOnwer(&a, 9);
        int v = 1;
        rec.Write(&v, 4);
        // Naming the same owner and code again does not submit, so both 4-byte writes end up in
        // one record of 8 bytes.
        rec.SetOnwer(&a, 9);
        rec.Write(&v, 4);
        EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 0);
        rec.SetOnwer(&b, 9);
        EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 1) << "switching owner submits";
        auto* first = static_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
        EXPECT_EQ(first->GetLength(), 8);
        EXPECT_EQ(first->GetObjID(), a.GetID(1));
        // These two bytes belong to the second leaf and reach the set when the scope ends.
        rec.Write(&v, 2);
    }
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 2) << "the recorder submits when it goes";
}

TEST(UndoPropertyWrites, ItemsTheDialogSetChangeMembersAndRecordTheOldValue)
{
    OpenUndo open;
    Leaf leaf;
    // (member kind, item value, factor, state) -> changed, member after
    BYTE b = 3;
    WORD w = 3;
    short sh = -3;
    int i = 3;
    DWORD dw = 3;
    struct Case
    {
        // A write multiplies the item's value by the factor and cuts the result to the member's
        // width: 200 times 2 is 400, which leaves 144 in a byte. The writers are static and record
        // into the active history, the one opened above.
        const char* what;
        std::function<int(Item&)> write;
        INT64 value;
        int state;
        int changed;
        std::function<INT64()> member;
    } cases[] = {
        {"byte", [&](Item& it) { return esUndo::CheckWrite(&leaf, b, &it, 2); }, 200, 0, 1, [&] { return (INT64)b; }},
        {"byte cut to width", [&](Item& it) { return esUndo::CheckWrite_DW(&leaf, b, &it, 1); }, 0x1FF, 0, 1, [&] { return (INT64)b; }},
        {"word unchanged", [&](Item& it) { return esUndo::CheckWrite(&leaf, w, &it, 1); }, 3, 0, 0, [&] { return (INT64)w; }},
        {"word", [&](Item& it) { return esUndo::CheckWrite_DW(&leaf, w, &it, 10); }, 7, 0, 1, [&] { return (INT64)w; }},
        {"short negative factor", [&](Item& it) { return esUndo::CheckWrite(&leaf, sh, &it, -1); }, 5, 0, 1, [&] { return (INT64)sh; }},
        {"int mixed state", [&](Item& it) { return esUndo::CheckWrite(&leaf, i, &it, 1); }, 9, 2, 0, [&] { return (INT64)i; }},
        {"dword", [&](Item& it) { return esUndo::CheckWrite(&leaf, dw, &it, 1); }, 0xFFFFFFFF, 0, 1, [&] { return (INT64)dw; }},
    };
    // Rows run in order on shared members, so the second byte row starts from 144. The third and
    // sixth rows keep 3, one because the value is equal and the other because its state is not 0.
    const INT64 after[] = {144, 255, 3, 70, -5, 3, 0xFFFFFFFF};
    int recorded = 0;
    for (size_t k = 0; k < sizeof(cases) / sizeof(cases[0]); k++)
    {
        Item item(0x1234, cases[k].value, cases[k].state);
        EXPECT_EQ(cases[k].write(item), cases[k].changed) << cases[k].what;
        EXPECT_EQ(cases[k].member(), after[k]) << cases[k].what;
        recorded += cases[k].changed;
        // The number of records rises only with a real change, so a write that leaves the member
        // alone also leaves the set alone.
        EXPECT_EQ(open.undo.GetCurRec()->GetCount(), recorded) << cases[k].what;
    }
    // A property missing from the dialog's data arrives as null and counts as no change.
    EXPECT_EQ(esUndo::CheckWrite(&leaf, i, nullptr, 1), 0);

    zwstr text(u"old");
    Item named(0x1235, 0);
    named.text = u"new";
    EXPECT_EQ(esUndo::CheckWrite(&leaf, text, &named), 1);
    EXPECT_EQ(std::u16string(text), u"new");
    // The text now equals the item, so the second write reports no change.
    EXPECT_EQ(esUndo::CheckWrite(&leaf, text, &named), 0);

    // Colour words: (old, colour item, alpha item) -> new
    struct Colour
    {
        // Alpha sits in the top byte of a direct colour and in the second lowest byte of a scheme
        // colour: 0x0000FF03 with alpha 0x40 becomes 0x00004003. A state of 1 marks the item of
        // the pair that must be ignored.
        DWORD old;
        INT64 colour;
        int colourState;
        INT64 alpha;
        int alphaState;
        DWORD result;
    } colours[] = {
        {0xFF112233, 0, 1, 0x80, 0, 0x80112233},  // direct colour, new alpha
        {0x0000FF03, 0, 1, 0x40, 0, 0x00004003},  // scheme colour, new alpha
        {0xFF112233, 0, 1, 0, 0, 0},              // alpha 0: no colour
        {0, 0xFF445566, 0, 0, 1, 0},              // no colour has alpha 0
        {0x80112233, 0x00650007, 0, 0, 1, 0x00658007}, // scheme colour keeps the old alpha
    };
    for (const Colour& c : colours)
    {
        esPropGroup group(0x2000);
        group.AddNew(new Item(0x2001, c.colour, c.colourState));
        group.AddNew(new Item(0x2002, c.alpha, c.alphaState));
        DWORD word = c.old;
        int changed = esUndo::CheckWriteColor(&leaf, word, &group, 0x2001, 0x2002);
        // The fourth row supplies a colour but ends at the old word 0, so it has to report no
        // change.
        EXPECT_EQ(changed, c.result != c.old ? 1 : 0);
        EXPECT_EQ(word, c.result) << std::hex << c.old;
    }
}

namespace
{
// A host document that counts how often its modified flag is set.
class CountingHost : public zOleDoc
{
public:
    CDocument* GetDocument() override { return nullptr; }
    // Counts the calls that set the flag and ignores those that clear it. The result is 1 while
    // the count stands at one.
    int SetModified(int modified) override
    {
        if (modified) ++marked;
        return marked == 1 ? 1 : 0;
    }
    void NotifyChanged() override {}
    int marked = 0;
};

// A leaf that remembers the host each archive it reads or writes through carries.
class HostProbe : public Leaf
{
public:
    // Runs when a snapshot is written and when it is loaded, so it sees the archives of both
    // directions.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override
    {
        seen.push_back(ar.GetOleDoc());
        Leaf::Serialize(ar, sheet, flags);
    }
    // Playing a property record passes two archives, one for the reverse data and one for the old
    // value, and both are noted.
    void Undo(WORD code, zArchive& out, zArchive& in) override
    {
        seen.push_back(out.GetOleDoc());
        seen.push_back(in.GetOleDoc());
        Leaf::Undo(code, out, in);
    }
    std::vector<zOleDoc*> seen;
};
} // namespace

// Snapshots and replays hand the history's host document to the objects that rebuild
// themselves, and only a committed step (not a fold or an empty set) marks the host modified.
TEST(UndoHost, EveryArchiveOfAHistoryCarriesItsHostAndACommitMarksTheHost)
{
    CountingHost host;
    zArray<esObject*> table(64);
    table.Add(nullptr);
    esUndo undo(nullptr);
    undo.Initialize(nullptr, &table, &host);
    undo.Open();

    HostProbe probe;
    probe.value = 1;
    EXPECT_EQ(Step(undo, 300, [&] { undo.Rec_Int(&probe, kValueCode, probe.value); }), 300);
    EXPECT_EQ(host.marked, 1);
    // The recorder's own archive carries the host as well: its block replays through it.
    esUnBase* reverse = undo.GetCurActiveRec()->GetFirst()->Undo(&undo);
    // Recording the integer did not go through the probe, so both entries come from this one
    // playback.
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_EQ(probe.seen[0], &host);
    EXPECT_EQ(probe.seen[1], &host);
    delete reverse;

    // Clearing the list keeps the archives of the property record out of the count for the
    // snapshot.
    probe.seen.clear();
    EXPECT_EQ(Step(undo, 301, [&] { undo.Rec_Add(new esUnReset(&probe)); }), 301);
    EXPECT_EQ(host.marked, 2);
    esUnBase* back = undo.GetCurActiveRec()->GetFirst()->Undo(&undo);
    // The recorded snapshot, the one taken for the reverse record and the reading of the first.
    ASSERT_EQ(probe.seen.size(), 3u);
    for (zOleDoc* seen : probe.seen)
        EXPECT_EQ(seen, &host);
    delete back;

    // Nothing committed: the host hears nothing.
    EXPECT_EQ(Step(undo, 302, [] {}), 0);
    // The empty step returned 0 and the count is still 2. The direct playbacks above committed
    // nothing either.
    EXPECT_EQ(host.marked, 2);
    // Closed first, because the next history becomes the active one for the whole process.
    undo.Close();

    // A private history without a host gives its archives none.
    OpenUndo open;
    HostProbe alone;
    esUnReset reset(&alone);
    // Building the snapshot writes the object once, through an archive that takes its host from
    // the active history, and that one has none.
    ASSERT_EQ(alone.seen.size(), 1u);
    EXPECT_EQ(alone.seen[0], nullptr);
}
