// Controller bindings: their two stored forms, the list's links, copies, undo blocks and the
// targets that resolve through exchange numbers or undo identifiers, and damaged records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/shapes/esctrlitem.h"
#include "document/shapes/esptrexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "ctrltest_fixture.h"

using ctrltest::XY;

namespace
{
// A polyline whose code says it is an arc, whose vertices 1 and 2 changed places in old files.
class ArcLike : public esSegGon
{
public:
    explicit ArcLike(const std::vector<POINT>& pts) : esSegGon(pts.data(), (int)pts.size(), nullptr) { m_wType = 0x4307; }
};

std::vector<const esCtrlItem*> Forward(const esCtrlList& list)
{
    std::vector<const esCtrlItem*> out;
    for (const esCtrlItem* i = list.GetHead(); i; i = i->GetNext()) out.push_back(i);
    return out;
}

std::vector<const esCtrlItem*> Backward(const esCtrlList& list)
{
    std::vector<const esCtrlItem*> out;
    for (const esCtrlItem* i = list.GetTail(); i; i = i->GetPrev()) out.insert(out.begin(), i);
    return out;
}
} // namespace

TEST(CtrlItemStore, TheExchangeFormIsIndexRoleAndNumber)
{
    esCtrlItem item(nullptr, 5, 0x1000);
    item.m_wExIndex = 7;
    const std::vector<BYTE> bytes = ctrltest::Bytes(item, 2);
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x05, 0x00, 0x00, 0x00, 0x00, 0x10, 0x07, 0x00}));
    esCtrlItem back;
    ASSERT_TRUE(ctrltest::Load(back, bytes, 2));
    EXPECT_EQ(back.m_nIndex, 5);
    EXPECT_EQ(back.m_wRole, 0x1000);
    EXPECT_EQ(back.m_wExIndex, 7);
    EXPECT_EQ(back.m_pTarget, nullptr);
}

// Only numbered targets are stored and copied: an item whose target is outside the numbered
// set stores a count of 0 and copies to nothing.
TEST(CtrlListStore, ItemsOutsideTheNumberedSetAreNeitherStoredNorCopied)
{
    std::unique_ptr<esShapeLine> line(ctrltest::Polyline({{0, 0}, {10, 0}}));
    line->m_wObjIndex = 0xFFFF;
    ctrltest::SegOf(line.get())->m_wExtra = 0xFFFF;
    esCtrlList list;
    list.AddNewItem(new esCtrlItem(line.get(), -1, 0x1000));
    list.AddNewItem(new esCtrlItem(nullptr, 0, 0x1000));
    EXPECT_EQ(ctrltest::Bytes(list, 2), (std::vector<BYTE>{0x00, 0x00}));
    esCtrlList copy;
    copy.CopyFrom(&list, nullptr);
    EXPECT_EQ(copy.GetCount(), 0);

    // Numbered, the shape item is stored with the shape's number, the vertex item with the
    // segment's.
    line->m_wObjIndex = 4;
    ctrltest::SegOf(line.get())->m_wExtra = 5;
    list.AddNewItem(new esCtrlItem(ctrltest::SegOf(line.get()), 1, 0x0008));
    EXPECT_EQ(ctrltest::Bytes(list, 2),
              (std::vector<BYTE>{0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x10, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x05, 0x00}));
    copy.CopyFrom(&list, nullptr);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetHead()->m_wExIndex, 4);
    EXPECT_EQ(copy.GetTail()->m_wExIndex, 5);
    EXPECT_EQ(copy.GetTail()->m_nIndex, 1);
    EXPECT_EQ(copy.GetTail()->m_pTarget, nullptr) << "targets come from the exchanger";
}

// The undo form names targets by undo identifier: a round trip keeps order, targets, indexes
// and roles and replaces what the list held.
TEST(CtrlListStore, TheUndoFormRoundTripKeepsTheItemsAndReplacesThePresentOnes)
{
    linetest::OpenHistory h;
    std::unique_ptr<esShapeLine> a(ctrltest::Polyline({{0, 0}, {10, 0}, {20, 0}}));
    std::unique_ptr<esShapeLine> b(ctrltest::Polyline({{0, 5}, {10, 5}}));
    esCtrlList list;
    list.AddNewItem(new esCtrlItem(ctrltest::SegOf(a.get()), 2, 0x0020));
    list.AddNewItem(new esCtrlItem(b.get(), -1, 0x1000));
    list.AddNewItem(new esCtrlItem(ctrltest::SegOf(b.get()), 0, 0x0004));
    int size = 0;
    void* block = list.GetLinkInfo(size);
    ASSERT_NE(block, nullptr);

    esCtrlList other;
    other.AddNewItem(new esCtrlItem(a.get(), -1, 0x0001));
    other.SetLinkInfo(static_cast<BYTE*>(block), size);
    free(block);
    EXPECT_TRUE(other.IsEqual(&list, nullptr));
    const std::vector<const esCtrlItem*> items = Forward(other);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->m_pTarget, ctrltest::SegOf(a.get()));
    EXPECT_EQ(items[0]->m_nIndex, 2);
    EXPECT_EQ(items[0]->m_wRole, 0x0020);
    EXPECT_EQ(items[1]->m_pTarget, b.get());
    EXPECT_EQ(items[2]->m_wRole, 0x0004);
    EXPECT_EQ(Backward(other), items);
}

// Unlinking at either end or in the middle keeps both directions and the ends right.
TEST(CtrlList, RemoveAtTheHeadTailOrMiddleKeepsTheLinksRight)
{
    for (int removed = 0; removed < 3; removed++)
    {
        esCtrlList list;
        std::vector<esCtrlItem*> items;
        for (int i = 0; i < 3; i++)
        {
            items.push_back(new esCtrlItem(nullptr, i, 0));
            list.AddNewItem(items.back());
        }
        list.RemoveAt(items[(size_t)removed]);
        items.erase(items.begin() + removed);
        std::vector<const esCtrlItem*> want(items.begin(), items.end());
        EXPECT_EQ(Forward(list), want) << removed;
        EXPECT_EQ(Backward(list), want) << removed;

        // An item that is not in the list is left alone.
        esCtrlItem stranger;
        list.RemoveAt(&stranger);
        EXPECT_EQ(list.GetCount(), 2);

        // Detach and insert at both ends and in front of an item.
        esCtrlItem* first = items[0];
        first->Detach();
        EXPECT_EQ(first->GetParent(), nullptr);
        EXPECT_EQ(Forward(list), (std::vector<const esCtrlItem*>{items[1]}));
        list.Insert(first, nullptr, 0);
        EXPECT_EQ(Forward(list), (std::vector<const esCtrlItem*>{items[1], first}));
        auto* front = new esCtrlItem(nullptr, 9, 0);
        list.Insert(front, nullptr, 1);
        auto* middle = new esCtrlItem(nullptr, 8, 0);
        list.Insert(middle, first, 0);
        want = {front, items[1], middle, first};
        EXPECT_EQ(Forward(list), want) << removed;
        EXPECT_EQ(Backward(list), want) << removed;
    }
}

// Old files numbered an arc's second and third vertices the other way round.
TEST(CtrlItemResolve, AnArcVertexOfAnOlderFileSwapsOnResolving)
{
    esShapeBox box;
    auto* line = new esShapeLine();
    line->Insert(new ArcLike({{0, 0}, {10, 0}, {20, 0}}), nullptr, 0);
    box.AddItem(line);
    box.AddItem(ctrltest::Control(0x7101, {0, 0}));
    esPtrExchanger ex;
    ctrltest::Resolve(box, ex);

    const struct
    {
        DWORD version;
        int index;
        int bound;
    } table[] = {
        {0x0107010D, 1, 2}, {0x0107010D, 2, 1}, {0x0107010D, 0, 0}, {0x0107010E, 1, 1}, {0x0107010E, 2, 2},
    };
    for (const auto& row : table)
    {
        esStyleSheet sheet(nullptr);
        sheet.BeginSerilize(2, row.version);
        ASSERT_EQ(sheet.version(), row.version);
        esCtrlItem item(nullptr, row.index, 0x1000);
        item.m_wExIndex = 1;
        EXPECT_EQ(item.IndexToPtr(&ex, &sheet), 1);
        EXPECT_EQ(item.m_pTarget, line->GetSeg());
        EXPECT_EQ(item.m_nIndex, row.bound) << std::hex << row.version << " " << row.index;
        sheet.EndSerilize();
    }
}

// Targets that do not resolve, or are of the wrong kind for their index, are dropped.
TEST(CtrlItemResolve, UnresolvedOrMistypedTargetsAreDropped)
{
    esShapeBox box;
    esShapeLine* line = ctrltest::Polyline({{0, 0}, {10, 0}});
    box.AddItem(line);
    box.AddItem(ctrltest::Control(0x7101, {0, 0}));
    esPtrExchanger ex;
    ctrltest::Resolve(box, ex);

    const struct
    {
        WORD number;
        int index;
        int kept;
    } table[] = {
        {0, -1, 1},      // the shape
        {1, 1, 1},       // its segment's last vertex
        {1, 2, 0},       // past the segment's vertices
        {0, 0, 0},       // a shape is not a segment
        {1, -1, 0},      // a segment is not a shape
        {0, -2, 0},      // a line is no group
        {9, -1, 0},      // past the table
        {0xFFFF, -1, 0}, // not numbered
    };
    for (const auto& row : table)
    {
        esCtrlList list;
        auto* item = new esCtrlItem(nullptr, row.index, 0x1000);
        item->m_wExIndex = row.number;
        list.AddNewItem(item);
        list.IndexToPtr(&ex, nullptr);
        EXPECT_EQ(list.GetCount(), row.kept) << row.number << " " << row.index;
    }
}

TEST(CtrlItem, TheCompValueTellsWhatAnItemDrives)
{
    esShapeBox box;
    esShapeLine* line = ctrltest::Polyline({{0, 0}, {10, 0}});
    esShapeControl* other = ctrltest::Control(0x7101, {5, 5});
    box.AddItem(line);
    box.AddItem(other);
    EXPECT_EQ(esCtrlItem(nullptr, 0, 0).GetCompValue(), 0);
    EXPECT_EQ(esCtrlItem(line, -1, 0).GetCompValue(), 1);
    EXPECT_EQ(esCtrlItem(line->GetSeg(), 1, 0).GetCompValue(), 2);
    EXPECT_EQ(esCtrlItem(other->GetSeg(), 0, 0).GetCompValue(), 3);
}

// Damaged undo-form records: a count past the data raises the memory exception; an identifier
// the history does not know, or a vertex past the target, drops the item.
TEST(CtrlListStore, DamagedUndoRecordsRaiseOrDropNeverCrash)
{
    linetest::OpenHistory h;
    std::unique_ptr<esShapeLine> line(ctrltest::Polyline({{0, 0}, {10, 0}}));
    const int id = ctrltest::SegOf(line.get())->GetID(0);
    // Under an open history the list and each item carry their own identifier (0 here).
    auto record = [](std::vector<int> items, WORD count) {
        std::vector<BYTE> b{0, 0, 0, 0, (BYTE)count, (BYTE)(count >> 8)};
        for (size_t i = 0; i + 1 < items.size(); i += 2)
        {
            const int fields[2] = {items[i], items[i + 1]};
            b.push_back(0), b.push_back(0);
            for (int f : fields)
                for (int k = 0; k < 4; k++) b.push_back((BYTE)(f >> (8 * k)));
            b.push_back(0), b.push_back(0x10);
            for (int k = 0; k < 4; k++) b.push_back(0);
        }
        return b;
    };
    const struct
    {
        std::vector<BYTE> bytes;
        bool loads;
        int kept;
    } table[] = {
        {record({id, 1}, 1), true, 1},
        {record({id, 1}, 2), false, 1},
        {record({}, 0xFFFF), false, 0},
        {record({id + 50, 0}, 1), true, 0},
        {record({id, 2}, 1), true, 0},
        {record({id, -1}, 1), true, 0},
        {record({id, 0, 0, 0}, 2), true, 1},
    };
    for (const auto& row : table)
    {
        esCtrlList list;
        EXPECT_EQ(ctrltest::Load(list, row.bytes, 0), row.loads) << row.bytes.size();
        EXPECT_EQ(list.GetCount(), row.kept) << row.bytes.size();
    }
}

// An exchange count past the data raises on the first short item, keeping what was whole.
TEST(CtrlListStore, AnExchangeCountPastTheDataRaises)
{
    esCtrlList list;
    EXPECT_FALSE(ctrltest::Load(list, {0x03, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x10, 0x07, 0x00, 0x01}, 2));
    EXPECT_EQ(list.GetCount(), 1);
}

// The items of a copy, or of a record read back, point at other objects with the same numbers:
// equal, as their stored forms are; unnumbered targets are equal only to themselves.
TEST(CtrlItem, ItemsAreEqualWhenTheirTargetsHaveTheSameNumber)
{
    struct Numbered : ArcLike
    {
        explicit Numbered(int id) : ArcLike({{0, 0}, {10, 0}, {10, 10}}) { m_nID = id; }
    };
    Numbered a(4), b(4), c(5), none(0), none2(0);
    const struct
    {
        esGraphObject* x;
        esGraphObject* y;
        bool equal;
    } cases[] = {
        {&a, &b, true},          {&a, &a, true},      {&a, &c, false},       {&a, nullptr, false},
        {nullptr, nullptr, true}, {&none, &none2, false}, {&none, &none, true},
    };
    int n = 0;
    for (const auto& k : cases)
    {
        esCtrlItem p(k.x, 2, 0x10), q(k.y, 2, 0x10);
        EXPECT_EQ(p.IsEqual(&q, nullptr) != 0, k.equal) << n;
        EXPECT_EQ(q.IsEqual(&p, nullptr) != 0, k.equal) << n++;
    }
    esCtrlItem other(&b, 3, 0x10), p(&a, 2, 0x10);
    EXPECT_FALSE(p.IsEqual(&other, nullptr)) << "another vertex";
}
