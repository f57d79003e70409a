#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/text/escaret.h"
#include "document/text/escaretkeeper.h"
#include "document/import/mtarchive.h"
#include "document/text/estextitem.h"
#include "document/testing/eseq_fixture.h"

using namespace eqtest;

namespace
{
// An item whose boxes hold one line each with the texts.
void Build(esTextItem& item, std::initializer_list<std::u16string> texts)
{
    item.AddChild((int)texts.size(), 0);
    int i = 0;
    for (const std::u16string& t : texts)
    {
        esTextLine* line = item.box(i++)->GetFirst();
        line->InsertString(t.data(), (int)t.size(), 3, -1);
    }
}

std::u16string BoxText(esEquBox* box)
{
    return PlainText(*box);
}

class RecordingKeeper : public esCaretKeeper
{
public:
    void OnDelete(esTextLine* line, int start, int count) override { chars.push_back({line, start, count}); }
    void OnDelete(esTextLine* line) override { lines.push_back(line); }
    struct Chars
    {
        esTextLine* line;
        int start, count;
    };
    std::vector<Chars> chars;
    std::vector<esTextLine*> lines;
};
} // namespace

// The plain text is the boxes' texts in parentheses, separated by commas.
TEST(TextItems, TextIsTheBoxesInParentheses)
{
    esTextItem item;
    EXPECT_EQ(PlainText(item), u"()");
    Build(item, {u"a", u"b"});
    EXPECT_EQ(PlainText(item), u"(a,b)");
    item.box(1)->AddLines(1);
    item.box(1)->GetLast()->InsertString(u"c", 1, 3, -1);
    EXPECT_EQ(PlainText(item), u"(a,b,c)");
}

// Box access checks its bounds; neighbours and indexes answer only for the item's own boxes.
TEST(TextItems, BoxAccessIsBoundedAndKnowsItsOwnBoxes)
{
    esTextItem item, other;
    Build(item, {u"a", u"b", u"c"});
    Build(other, {u"x"});
    EXPECT_EQ(item.GetBoxCount(), 3);
    EXPECT_EQ(item.box(-1), nullptr);
    EXPECT_EQ(item.box(3), nullptr);
    EXPECT_EQ(item.GetBox(3), nullptr);
    EXPECT_EQ(item.First(), item.box(0));
    EXPECT_EQ(item.Last(), item.box(2));
    EXPECT_EQ(item.Next(item.box(0)), item.box(1));
    EXPECT_EQ(item.Next(item.box(2)), nullptr);
    EXPECT_EQ(item.Back(item.box(0)), nullptr);
    EXPECT_EQ(item.Back(item.box(2)), item.box(1));
    EXPECT_EQ(item.Next(other.box(0)), nullptr);
    EXPECT_EQ(item.GetBoxIndex(item.box(2)), 2);
    EXPECT_EQ(item.GetBoxIndex(other.box(0)), 0);
    EXPECT_EQ(item.box(1)->GetParent(), &item);
    EXPECT_EQ(item.box(1)->GetBoxIndex(), 1);
    EXPECT_EQ(item.begin().Owner(), item.box(0)->GetFirst());

    esTextItem empty;
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Last(), nullptr);
    EXPECT_FALSE(empty.begin().IsValid());
    // The stored count is a byte.
    empty.AddChild(300, 0);
    EXPECT_EQ(empty.GetBoxCount(), 255);
}

// Clear empties the first box down to one empty line, tells the keeper each removal, and leaves
// the other boxes alone.
TEST(TextItems, ClearKeepsOneEmptyLineInTheFirstBox)
{
    esTextItem item;
    Build(item, {u"xy", u"q"});
    esEquBox* first = item.box(0);
    first->AddLines(2);
    esTextLine* second = first->GetFirst()->m_pNext;
    second->InsertString(u"z", 1, 3, -1);
    RecordingKeeper keeper;
    EXPECT_EQ(item.Clear(&keeper), 1);
    EXPECT_EQ(first->GetLineCount(), 1u);
    EXPECT_EQ(first->GetFirst()->length(), 0);
    EXPECT_EQ(BoxText(item.box(1)), u"q");
    ASSERT_EQ(keeper.chars.size(), 1u);
    EXPECT_EQ(keeper.chars[0].line, first->GetFirst());
    EXPECT_EQ(keeper.chars[0].count, 2);
    EXPECT_EQ(keeper.lines.size(), 2u);
    EXPECT_FALSE(item.IsAllBoxEmpty());

    EXPECT_EQ(item.Clear(nullptr), 0);
    item.box(1)->GetFirst()->DeleteChar(0);
    EXPECT_TRUE(item.IsAllBoxEmpty());
}

// The stored form is the count byte and each box; loading into a filled item replaces its
// boxes, and undo snapshots carry each box's type code.
TEST(TextItems, StoredItemsRoundTripAndReplaceWhatWasThere)
{
    esTextItem item;
    Build(item, {u"ab", u"c"});
    item.box(1)->m_nLineOffset = 7;
    zMemory m(256);
    {
        zArchive out(&m, 0);
        item.Serialize(out, nullptr, 0);
    }
    esTextItem loaded;
    Build(loaded, {u"old", u"old", u"old"});
    {
        zArchive in(&m, 1);
        in.ReadWord();
        loaded.Serialize(in, nullptr, 0);
    }
    ASSERT_EQ(loaded.GetBoxCount(), 2);
    EXPECT_EQ(PlainText(loaded), u"(ab,c)");
    EXPECT_EQ(loaded.box(1)->m_nLineOffset, 7);
    EXPECT_EQ(loaded.box(0)->GetParent(), &loaded);
    EXPECT_TRUE(loaded.IsEqual(&item, nullptr));

    // Every shorter prefix raises and leaves the item without boxes.
    const std::vector<BYTE> bytes(m.GetData(), m.GetData() + m.GetLength());
    for (size_t n = 2; n < bytes.size(); n++)
    {
        zMemory part(64);
        part.Write(bytes.data(), (unsigned)n);
        esTextItem damaged;
        Build(damaged, {u"x"});
        zArchive in(&part, 1);
        in.ReadWord();
        bool raised = false;
        try
        {
            damaged.Serialize(in, nullptr, 0);
        }
        catch (...)
        {
            raised = true;
        }
        EXPECT_TRUE(raised) << n;
        EXPECT_EQ(damaged.GetBoxCount(), 0) << n;
    }
}

// Copies and clones are deep: new boxes under the new item, equal to the source's.
TEST(TextItems, CopiesAndClonesOwnTheirBoxes)
{
    esTextItem item;
    Build(item, {u"a", u"bc"});
    item.box(0)->SetFlags(0x10);

    esTextItem copy;
    Build(copy, {u"zzz"});
    copy.CopyFrom(&item, nullptr);
    ASSERT_EQ(copy.GetBoxCount(), 2);
    EXPECT_NE(copy.box(0), item.box(0));
    EXPECT_EQ(copy.box(0)->GetParent(), &copy);
    EXPECT_EQ(copy.box(0)->GetFlags(), 0x10);
    EXPECT_TRUE(copy.IsEqual(&item, nullptr));
    copy.box(1)->GetFirst()->DeleteChar(0);
    EXPECT_FALSE(copy.IsEqual(&item, nullptr));
    EXPECT_EQ(PlainText(item), u"(a,bc)");

    esTextItem clone;
    item.OnClone(&clone, nullptr);
    ASSERT_EQ(clone.GetBoxCount(), 2);
    EXPECT_EQ(clone.box(1)->GetParent(), &clone);
    EXPECT_EQ(PlainText(clone), u"(a,bc)");
}

// The line walk stops only on an answer of exactly 1; the box walk on any non-zero answer.
TEST(TextItems, WalksStopAsTheirCallbacksAsk)
{
    esTextItem item;
    Build(item, {u"a", u"b", u"c"});
    struct Case
    {
        int answer;
        int result;
        int visited;
    };
    const Case cases[] = {{0, 0, 3}, {1, 1, 1}, {2, 0, 3}};
    for (const Case& c : cases)
    {
        int visited = 0;
        EXPECT_EQ(item.EnumTextLines([&](esTextLine*) {
            visited++;
            return c.answer;
        }),
                  c.result);
        EXPECT_EQ(visited, c.visited) << c.answer;
    }
    int visited = 0;
    EXPECT_EQ(item.EnumAllTextLines([&](esTextLine*) { return ++visited == 2 ? 2 : 0; }), 1);
    EXPECT_EQ(visited, 2);
}

// Fractions, braces and big operators are always taller; other items when a box is.
TEST(TextItems, TallnessComesFromTheKindOrTheBoxes)
{
    esTextItem item;
    Build(item, {u"a", u"b"});
    EXPECT_EQ(item.IsTaller(), 0);
    item.box(1)->AddLines(1);
    EXPECT_EQ(item.IsTaller(), 1);
}

namespace
{
// A MathType block of version 3: nibble tags with their options in the high nibble.
std::vector<BYTE> CharRecord(char c)
{
    // CHAR, typeface 3 (0x83), 16-bit code.
    return {0x02, 0x83, (BYTE)c, 0x00};
}

std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> all;
    for (const std::vector<BYTE>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

int ReadSlots(esTextItem& item, const std::vector<BYTE>& bytes)
{
    mtArchive ar(bytes.data(), (DWORD)bytes.size());
    ar.SetVersion(3);
    mtMtefReader reader(nullptr, 5);
    return item.mtReadMTEF(ar, nullptr, &reader);
}
} // namespace

// Slots are read as LINE or PILE records in order; a null line takes no slot; templates inside
// the item, missing slots and every truncation fail.
TEST(TextItems, MathTypeSlotsFillTheBoxesInOrder)
{
    const std::vector<BYTE> end = {0x00};
    // LINE, its characters and end; a null LINE (option 1); a PILE (halign, valign) holding one
    // LINE; the item's end.
    const std::vector<BYTE> good = Join({{0x01}, CharRecord('a'), CharRecord('b'), end, {0x11},
                                         {0x04, 0x00, 0x00}, {0x01}, CharRecord('c'), end, end, end});
    esTextItem item;
    item.AddChild(2, 0);
    ASSERT_EQ(ReadSlots(item, good), 1);
    EXPECT_EQ(PlainText(item), u"(ab,c)");
    EXPECT_EQ(item.box(0)->GetFirst()->GetFontAt(0), 5);

    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        int boxes;
    };
    const Case cases[] = {
        {"a template in the item", Join({{0x03}, end}), 2},
        {"more slots than boxes", Join({{0x01}, end, {0x01}, end, {0x01}, end, end}), 2},
        {"a template in a line", Join({{0x01}, {0x03}, end}), 2},
        {"an unknown record", Join({{0x08}, end}), 2},
    };
    for (const Case& c : cases)
    {
        esTextItem bad;
        bad.AddChild(c.boxes, 0);
        EXPECT_EQ(ReadSlots(bad, c.bytes), 0) << c.what;
    }
    for (size_t n = 0; n < good.size(); n++)
    {
        esTextItem cut;
        cut.AddChild(2, 0);
        EXPECT_EQ(ReadSlots(cut, std::vector<BYTE>(good.begin(), good.begin() + n)), 0) << n;
    }
}

// The caret moves between boxes of an item, up to the nearest box whose bottom lies above the
// point and down to the nearest whose top lies below it, for points over a box or within 1000
// units beside it.
TEST(TextItems, VerticalCaretMovesFindTheNearestBox)
{
    esTextItem item;
    item.AddChild(3, 0);
    const int tops[] = {0, 100, 300};
    for (int i = 0; i < 3; i++)
    {
        esEquBox* b = item.box(i);
        b->RemoveAllItems();
        b->Append(new MeasuredLine(u"ab", 10, 40, 10));
        b->m_nY = tops[i];
        b->m_nWidth = 20;
        b->m_nAscent = 40;
        b->m_nDescent = 10;
    }
    esCaret caret;
    EXPECT_EQ(item.CaretVertMove(zPoint(12, 200), item.box(2), &caret, 38), 1);
    EXPECT_EQ(caret.Owner(), item.box(1)->GetFirst());
    EXPECT_EQ(caret.Pos(), 1);
    EXPECT_EQ(item.CaretVertMove(zPoint(12, 60), item.box(0), &caret, 40), 1);
    EXPECT_EQ(caret.Owner(), item.box(1)->GetFirst());
    EXPECT_EQ(item.CaretVertMove(zPoint(-900, 160), item.box(1), &caret, 40), 1);
    EXPECT_EQ(caret.Owner(), item.box(2)->GetFirst());
    EXPECT_EQ(caret.Pos(), 0);
    // Beyond the band, and with no owner line to hand over to.
    EXPECT_EQ(item.CaretVertMove(zPoint(1100, 200), item.box(2), &caret, 38), 0);
    EXPECT_EQ(item.CaretVertMove(zPoint(12, -5), item.box(0), &caret, 38), 0);
}
