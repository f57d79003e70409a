// Accents over characters: a mark turns a character into an accent object and further marks
// stack on it; undo turns the object back into its character and redo brings the accent back,
// through the text's records 0xE058/0xE059 and the object's own 0xE070/0xE071.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/tables/esintext.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
esTmplAcc* AccentAt(esText& t, int i)
{
    esChrObj* obj = t.GetChrObj(i);
    return obj && obj->isKindOf(esTmplAcc::ID()) ? static_cast<esTmplAcc*>(obj) : nullptr;
}
} // namespace

TEST(TextAccents, MarksTurnACharacterIntoAnAccentAndUndoTurnsItBack)
{
    OpenHistory open;
    PlainLine line;
    Fill(line, u"ab");
    line.InsertString(u"c", 1, 9, -1);
    // Mark 7 on "c" (before place 3), then mark 3 stacked on it.
    EXPECT_EQ(line.InsertTopChar(3, 7, &open.undo), 1);
    EXPECT_EQ(Text(line), u"ab\b");
    esTmplAcc* acc = AccentAt(line, 2);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->GetBaseChar(), u'c');
    EXPECT_EQ(acc->GetFont(), 9);
    EXPECT_EQ(acc->GetMarkCount(), 1);
    EXPECT_EQ(acc->GetMark(0), 0xF027);
    // The open history records the stacked mark on the object itself.
    EXPECT_EQ(line.InsertTopChar(3, 3, &open.undo), 1);
    EXPECT_EQ(acc->GetMarkCount(), 2);
    EXPECT_EQ(acc->GetMark(1), 0xF023);

    open.UndoLast();
    EXPECT_EQ(Text(line), u"abc");
    EXPECT_EQ(line.GetFontAt(2), 9);
    EXPECT_EQ(line.GetChrObj(2), nullptr);
    open.RedoLast();
    acc = AccentAt(line, 2);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->GetBaseChar(), u'c');
    EXPECT_EQ(acc->GetMarkCount(), 2);
    EXPECT_EQ(acc->GetMark(0), 0xF027);
    EXPECT_EQ(acc->GetMark(1), 0xF023);
}

// Refused: nothing before the place, a blank or control code before it; a full stack of 14.
TEST(TextAccents, RefusedPlacesAndAFullStack)
{
    PlainLine line;
    Fill(line, u"a \tb");
    EXPECT_EQ(line.InsertTopChar(0, 1, nullptr), 0);
    EXPECT_EQ(line.InsertTopChar(2, 1, nullptr), 0);
    EXPECT_EQ(line.InsertTopChar(3, 1, nullptr), 0);
    EXPECT_EQ(line.InsertTopChar(9, 1, nullptr), 0);
    EXPECT_EQ(Text(line), u"a \tb");
    EXPECT_EQ(line.InsertTopChar(4, 0, nullptr), 1);
    for (int n = 1; n < esTmplAcc::kMaxMarks; n++) EXPECT_EQ(line.InsertTopChar(4, n, nullptr), 1);
    EXPECT_EQ(line.InsertTopChar(4, 1, nullptr), 0);
    EXPECT_EQ(AccentAt(line, 3)->GetMarkCount(), 14);
    // Backspace takes marks off down to the last.
    for (int n = 1; n < esTmplAcc::kMaxMarks; n++) EXPECT_EQ(AccentAt(line, 3)->RemoveTopChar(), 1);
    EXPECT_EQ(AccentAt(line, 3)->RemoveTopChar(), 0);
}

// The accent data: int32 place, then the object's stored form (type, object part, font, mark
// count, base character, marks). Objects behind the accent keep their characters when it goes.
TEST(TextAccents, AccentDataBytesAndTheObjectsBehind)
{
    PlainLine line;
    Fill(line, u"xyz", 5);
    ASSERT_EQ(line.InsertTopChar(1, 9, nullptr), 1);
    esBlankBox* blank = new esBlankBox();
    ASSERT_EQ(line.AddChrObj(blank, 3, nullptr), 1);
    int size = 0;
    void* data = line.UpperToChar(0, size, nullptr);
    ASSERT_NE(data, nullptr);
    const BYTE* b = static_cast<const BYTE*>(data);
    const std::vector<BYTE> bytes(b, b + size);
    // Place 0; type 34; the object part; font 5; count 1; 'x'; mark 0xF029.
    ASSERT_GE(size, 14);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 6), (std::vector<BYTE>{0, 0, 0, 0, 34, 0}));
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 8, bytes.end()), (std::vector<BYTE>{5, 0, 1, 0, 'x', 0, 0x29, 0xF0}));
    EXPECT_EQ(Text(line), u"xyz\b");
    EXPECT_EQ(line.GetChrObj(3), blank) << "the blank's slot moved down";
    // Back again: the same bytes make the accent over 'x'.
    EXPECT_EQ(line.CharToModifier(data, size), 0);
    EXPECT_EQ(Text(line), u"\byz\b");
    EXPECT_EQ(AccentAt(line, 0)->GetMark(0), 0xF029);
    EXPECT_EQ(line.GetChrObj(3), blank);
    // Damaged or misplaced data changes nothing.
    EXPECT_EQ(line.CharToModifier(data, size), -1) << "an object is there";
    EXPECT_EQ(line.CharToModifier(data, size - 1), -1) << "marks cut";
    std::vector<BYTE> far = bytes;
    far[0] = 40;
    EXPECT_EQ(line.CharToModifier(far.data(), (int)far.size()), -1);
    std::vector<BYTE> many = bytes;
    many[size - 6] = 15;
    EXPECT_EQ(line.CharToModifier(many.data(), (int)many.size()), -1) << "15 marks";
    EXPECT_EQ(Text(line), u"\byz\b");
    free(data);
    EXPECT_EQ(line.UpperToChar(1, size, nullptr), nullptr) << "no accent at 1";
}
