#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextitem.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/esline_fixture.h"

using namespace eqtest;

namespace
{
// A box of measured lines, marked for layout.
void Fill(esEquBox& box, std::initializer_list<MeasuredLine*> lines)
{
    for (MeasuredLine* l : lines)
    {
        box.Append(l);
        l->EraseModifyFlags(0);
    }
    box.SetModifiedFlags(1);
}

esEQLine* Line(esEquBox& box, int i)
{
    esTextLine* l = box.GetFirst();
    while (i-- > 0) l = l->m_pNext;
    return static_cast<esEQLine*>(l);
}
} // namespace

// Two lines of height 100 with offset 10 at scale 1: gap 20, tops 0 and 120, and the box centred
// on the first line by half of (240 - 20 - 100).
TEST(EquationBoxes, StackedLinesStepByHeightAndTwiceTheOffset)
{
    esEquBox box;
    box.m_nLineOffset = 10;
    Fill(box, {new MeasuredLine(u"ab", 15, 80, 20), new MeasuredLine(u"cde", 20, 70, 30)});
    EXPECT_FLOAT_EQ(box.Resize(nullptr, nullptr, 0, 1.0f, 0), 1.0f);
    EXPECT_EQ(Line(box, 0)->m_nY, 0);
    EXPECT_EQ(Line(box, 1)->m_nY, 120);
    EXPECT_EQ(box.m_nAscent, 80 + 60);
    EXPECT_EQ(box.m_nDescent, 20 + 60);
    EXPECT_EQ(box.m_nWidth, 60);
    EXPECT_EQ(Line(box, 1)->m_nOrder, 1u);
    EXPECT_FALSE(box.IsModified());

    // Laid out only while marked.
    box.m_nLineOffset = 50;
    box.Resize(nullptr, nullptr, 0, 1.0f, 0);
    EXPECT_EQ(Line(box, 1)->m_nY, 120);
}

// Left, centre and right place each line in the widest; relation and decimal points give the
// box its alignment position.
TEST(EquationBoxes, StackedLinesAlignInTheWidestLine)
{
    struct Case
    {
        WORD arrangement;
        int x0, x1, align;
    };
    const Case cases[] = {
        {0x00, 0, 0, 0}, {0x10, 10, 0, 25}, {0x20, 20, 0, 50},
        // "x=1" has "=" at 10; "yy=22" at 20.
        {0x30, 0, 0, 20},
    };
    for (const Case& c : cases)
    {
        esEquBox box;
        box.SetFlags(c.arrangement);
        Fill(box, {new MeasuredLine(u"x=1", 10, 8, 2), new MeasuredLine(u"yy=22", 10, 8, 2)});
        box.Resize(nullptr, nullptr, 0, 1.0f, 0);
        EXPECT_EQ(Line(box, 0)->m_nX, c.x0) << c.arrangement;
        EXPECT_EQ(Line(box, 1)->m_nX, c.x1) << c.arrangement;
        EXPECT_EQ(box.m_nAlignPos, c.align) << c.arrangement;
    }
}

// Lines 30 and 40 wide with offset 5 side by side: 75 wide, starting at 0 and 35, on a common
// baseline.
TEST(EquationBoxes, SideBySideLinesAreSeparatedByTheOffset)
{
    esEquBox box;
    box.SetFlags(ES_EQB_SIDE_BY_SIDE);
    box.m_nLineOffset = 5;
    Fill(box, {new MeasuredLine(u"abc", 10, 60, 10), new MeasuredLine(u"de", 20, 80, 30)});
    box.Resize(nullptr, nullptr, 0, 1.0f, 1);
    EXPECT_EQ(box.m_nWidth, 75);
    EXPECT_EQ(Line(box, 0)->m_nX, 0);
    EXPECT_EQ(Line(box, 1)->m_nX, 35);
    EXPECT_EQ(box.m_nAscent, 80);
    EXPECT_EQ(box.m_nDescent, 30);
    EXPECT_EQ(Line(box, 0)->m_nY, 20);
    EXPECT_EQ(Line(box, 1)->m_nY, 0);
}

// Lines at the end of the range (a damaged file) lay out in every arrangement without overflow;
// side by side, the positions are the low 32 bits of the exact sums, as they always were.
TEST(EquationBoxes, LinesAtTheEndOfTheRangeLayOut)
{
    esEquBox side;
    side.SetFlags(ES_EQB_SIDE_BY_SIDE);
    side.m_nLineOffset = 5;
    Fill(side, {new MeasuredLine(u"a", INT32_MAX, 60, 10), new MeasuredLine(u"d", INT32_MAX, 80, 30)});
    side.Resize(nullptr, nullptr, 0, 1.0f, 1);
    EXPECT_EQ(Line(side, 1)->m_nX, (int)(std::uint32_t)(INT32_MAX + 5LL));
    EXPECT_EQ(side.m_nWidth, (int)(std::uint32_t)(2LL * INT32_MAX + 5));
    for (WORD flags : {(WORD)(ES_EQB_GRID | ES_EQB_SIDE_BY_SIDE), (WORD)ES_EQB_GRID, (WORD)0})
        for (short offset : {(short)SHRT_MAX, (short)SHRT_MIN})
        {
            esEquBox box;
            box.SetFlags(flags);
            box.m_nLineOffset = offset;
            // Each line's own height still fits; their sums and the widths do not.
            const int half = INT32_MAX / 2;
            Fill(box, {new MeasuredLine(u"a", INT32_MAX, half, half), new MeasuredLine(u"b", INT32_MIN, half, 1),
                       new MeasuredLine(u"c", 5, -half, half)});
            box.Resize(nullptr, nullptr, 0, 1.0f, 0);
            box.SetModifiedFlags(1);
            const int width = box.m_nWidth;
            box.Resize(nullptr, nullptr, 0, 1.0f, 0);
            EXPECT_EQ(width, box.m_nWidth) << "the same layout every time";
        }
}

// The grid layout gives every line a cell of ascent + descent + 5 x offset; a narrow line sits in
// the middle of its cell, stacked lines in the middle of their rows.
TEST(EquationBoxes, GridLayoutCentresNarrowLinesInTheirCells)
{
    esEquBox row;
    row.SetFlags(ES_EQB_GRID | ES_EQB_SIDE_BY_SIDE);
    row.m_nLineOffset = 2;
    // Cell 8 + 2 + 10 = 20; slots of 20 (slack 16, halves 8) and 52 (no slack).
    Fill(row, {new MeasuredLine(u"a", 2, 8, 2), new MeasuredLine(u"bbbbb", 10, 6, 1)});
    row.Resize(nullptr, nullptr, 0, 1.0f, 0);
    EXPECT_EQ(Line(row, 0)->m_nX, 0);
    EXPECT_EQ(Line(row, 1)->m_nX, 2 + 2 + 8);
    EXPECT_EQ(row.m_nWidth, 12 + 50);

    esEquBox column;
    column.SetFlags(ES_EQB_GRID);
    column.m_nLineOffset = 2;
    // Rows of 10 + 10 = 20: the 4-high line is placed 8 into its row.
    Fill(column, {new MeasuredLine(u"a", 5, 8, 2), new MeasuredLine(u"b", 5, 3, 1)});
    column.Resize(nullptr, nullptr, 0, 1.0f, 0);
    EXPECT_EQ(Line(column, 0)->m_nY, 5);
    EXPECT_EQ(Line(column, 1)->m_nY, 20 + 8);
    EXPECT_EQ(column.m_nAscent, 8 + 15);
}

// Lines with tabs line their segments up in shared columns, each tabbed column followed by the
// height of the first line's font.
TEST(EquationBoxes, TabbedLinesShareColumns)
{
    esEquBox box;
    Fill(box, {new MeasuredLine(u"a\tbb", 10, 8, 2), new MeasuredLine(u"ccc\td", 10, 8, 2)});
    box.Resize(nullptr, nullptr, 0, 1.0f, 0);
    // Columns: 30 wide (tabbed) and 20 wide; no sheet, so no extra tab gap.
    esEQLine* a = Line(box, 0);
    esEQLine* c = Line(box, 1);
    EXPECT_EQ(box.m_nWidth, 50);
    EXPECT_EQ(a->CharX(2), 30);
    EXPECT_EQ(c->CharX(4), 30);
    EXPECT_EQ(a->m_nWidth, 50);
    EXPECT_EQ(c->m_nWidth, 40);
}

// Size classes scale by the sheet's first-level factor at level 0 and its deeper factor above,
// and classes 2 to 4 go one level down; class 1 never changes the level.
TEST(EquationBoxes, SizeClassesScaleAndDeepenTheLevel)
{
    esFontSheet sheet;
    sheet.m_fRatiosA[1] = 0.9f;
    sheet.m_fRatiosB[1] = 0.8f;
    sheet.m_fRatiosA[2] = 0.7f;
    sheet.m_fRatiosB[2] = 0.5f;
    struct Case
    {
        WORD sizeClass;
        int level;
        float scale;
        int levelAfter;
    };
    const Case cases[] = {
        {2, 0, 0.7f, 1}, {2, 1, 0.5f, 2}, {2, 2, 1.0f, 3}, {1, 0, 0.9f, 0}, {1, 3, 0.8f, 3}, {0, 1, 1.0f, 1},
    };
    for (const Case& c : cases)
    {
        esEquBox box;
        box.SetFlags(c.sizeClass);
        int level = c.level;
        float scale = 1.0f;
        box.ToLocal(level, scale, &sheet);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.sizeClass << " at " << c.level;
        EXPECT_EQ(level, c.levelAfter) << c.sizeClass << " at " << c.level;
    }
}

// The offset moves in steps of 20 inside 0..8000, each change recorded as 0x5802; alignment
// changes record the flags as 0x5801; both replay backward and forward.
TEST(EquationBoxes, OffsetAndAlignmentCommandsClampAndUndo)
{
    struct Case
    {
        short from;
        int up;
        short to;
    };
    const Case cases[] = {{10, 0, 0}, {7990, 1, 8000}, {8000, 1, 8000}, {0, 0, 0}, {100, 1, 120}};
    for (const Case& c : cases)
    {
        esEquBox box;
        box.m_nLineOffset = c.from;
        box.EraseModifyFlags(0);
        box.OnAdjustLineOffset(c.up);
        EXPECT_EQ(box.m_nLineOffset, c.to) << c.from;
        EXPECT_EQ(box.IsModified() != 0, c.from != c.to) << c.from;
    }

    esEquBox box;
    box.m_nLineOffset = 40;
    {
        linetest::OpenHistory history;
        box.OnAdjustLineOffset(1);
        box.SetHorzAlign(0x10);
        EXPECT_EQ(box.m_nLineOffset, 60);
        EXPECT_EQ(box.GetFlags(), 0x10);
        history.UndoLast();
        EXPECT_EQ(box.m_nLineOffset, 40);
        EXPECT_EQ(box.GetFlags(), 0);
        history.RedoLast();
        EXPECT_EQ(box.m_nLineOffset, 60);
        EXPECT_EQ(box.GetFlags(), 0x10);
    }

    // A box aligned at the decimal point keeps it.
    esEquBox decimal;
    decimal.SetFlags(0x40);
    decimal.SetHorzAlign(0x10);
    EXPECT_EQ(decimal.GetFlags(), 0x40);
}

// The percentage form takes (percent - 100) / 200 of the item's font height, at most 2000, and
// only for a box inside an item.
TEST(EquationBoxes, PercentOffsetFollowsTheItemFont)
{
    esStyleSheet sheet(nullptr);
    esFont* font = sheet.CheckMakeFont0();
    ASSERT_NE(font, nullptr);
    // trunc(1701 x 1.41111111) = 2400.
    font->m_nHeight = 1701;
    ASSERT_EQ(sheet.GetFontHeight(0, 1.0f), 2400);

    esTextItem item;
    item.AddChild(1, 0);
    esEquBox* box = item.First();
    struct Case
    {
        int percent;
        short offset;
    };
    const Case cases[] = {{100, 0}, {50, 0}, {150, 600}, {300, 2000}};
    for (const Case& c : cases)
    {
        box->OnSetLineOffset(&sheet, c.percent);
        EXPECT_EQ(box->m_nLineOffset, c.offset) << c.percent;
    }

    esEquBox alone;
    alone.OnSetLineOffset(&sheet, 300);
    EXPECT_EQ(alone.m_nLineOffset, 0);
}

// The stored box is the line box followed by the offset; copies and clones keep it, and an
// equal box compares equal.
TEST(EquationBoxes, StoredFormCopiesAndClonesKeepTheOffset)
{
    esEquBox box;
    box.SetFlags(0x18);
    box.m_nLineOffset = -3;
    Fill(box, {new MeasuredLine(u"xy", 5, 4, 1), new MeasuredLine(u"z", 5, 4, 1)});

    zMemory m(256);
    {
        zArchive out(&m, 0);
        box.Serialize(out, nullptr, 0);
    }
    const BYTE* bytes = m.GetData();
    const LONG n = m.GetLength();
    ASSERT_GE(n, 2);
    EXPECT_EQ(bytes[n - 2], 0xFD);
    EXPECT_EQ(bytes[n - 1], 0xFF);

    esEquBox loaded;
    {
        zArchive in(&m, 1);
        EXPECT_EQ(in.ReadWord(), ES_BOX_EQUATION);
        loaded.Serialize(in, nullptr, 0);
    }
    EXPECT_EQ(loaded.m_nLineOffset, -3);
    EXPECT_EQ(loaded.GetLineCount(), 2u);
    EXPECT_TRUE(loaded.GetFirst()->isKindOf(esEQLine::ID()));
    EXPECT_TRUE(loaded.IsEqual(&box, nullptr));

    esEquBox copy;
    copy.CopyFrom(&box, nullptr);
    EXPECT_EQ(copy.m_nLineOffset, -3);
    EXPECT_TRUE(copy.IsEqual(&box, nullptr));
    copy.m_nLineOffset = 4;
    EXPECT_FALSE(copy.IsEqual(&box, nullptr));

    esEquBox* clone = box.Clone(nullptr);
    EXPECT_EQ(clone->GetFlags(), 0x18);
    EXPECT_EQ(clone->m_nLineOffset, -3);
    EXPECT_EQ(Text(*clone->GetFirst()), u"xy");
    EXPECT_EQ(Text(*clone->GetLast()), u"z");
    delete clone;
}

// Files older than the size-class change kept display (7) and grid (6) among the classes.
TEST(EquationBoxes, OldSizeClassesBecomeDisplayAndGridFlags)
{
    struct Case
    {
        BYTE stored;
        WORD flags;
    };
    const Case cases[] = {{0x07, 0x08}, {0x06, 0x100}, {0x12, 0x12}, {0x17, 0x18}};
    for (const Case& c : cases)
    {
        const DWORD old = 0x01050004;
        // Old layout: one flags byte (one line), one empty line, the offset.
        esStyleSheet writer(nullptr);
        ASSERT_EQ(writer.BeginSerilize(3, old), 1);
        esEQLine model;
        zMemory lineBytes(64);
        {
            zArchive out(&lineBytes, 0);
            model.Serialize(out, &writer, 0);
        }
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, old), 1);
        zMemory m(64);
        {
            zArchive out(&m, 0);
            out.WriteByte(c.stored);
            out.Write(lineBytes.GetData(), (DWORD)lineBytes.GetLength());
            out.WriteShort(0);
        }
        esEquBox box;
        zArchive in(&m, 1);
        box.Serialize(in, &sheet, 0);
        EXPECT_EQ(box.GetFlags(), c.flags) << (int)c.stored;
    }
}

// Size-setting messages mark only boxes of a named class.
TEST(EquationBoxes, SizeMessagesMarkBoxesOfTheNamedClass)
{
    struct Case
    {
        WORD flags;
        UINT_PTR first;
        bool marked;
    };
    const Case cases[] = {{2, 1u << 18, true}, {2, 1u << 17, false}, {0, ~(UINT_PTR)0, false}};
    for (const Case& c : cases)
    {
        esEquBox box;
        box.SetFlags(c.flags);
        box.EraseModifyFlags(0);
        esMessage msg(nullptr, EPM_TEXTSTYLE_CHANGED2, c.first, 0);
        box.OnMessage(&msg, 0);
        EXPECT_EQ(box.IsModified() != 0, c.marked) << c.flags;
    }
}

// A single line's expression is wrapped in parentheses unless one pair already encloses it all.
TEST(EquationBoxes, ArithmeticTextIsParenthesisedOnce)
{
    struct Case
    {
        std::u16string text;
        int paren;
        std::u16string out;
    };
    const Case cases[] = {
        {u"(1)+(2)", 1, u"((1)+(2))"}, {u"(1+2)", 1, u"(1+2)"}, {u"1+2", 1, u"(1+2)"}, {u"1+2", 0, u"1+2"},
    };
    for (const Case& c : cases)
    {
        esEquBox box;
        Fill(box, {new MeasuredLine(c.text, 5, 4, 1)});
        zwstr out;
        ASSERT_EQ(box.GetArithmeticType(out, c.paren), 1);
        EXPECT_EQ(std::u16string(out.GetString(), out.GetLength()), c.out);
    }
    esEquBox two;
    Fill(two, {new MeasuredLine(u"1", 5, 4, 1), new MeasuredLine(u"2", 5, 4, 1)});
    zwstr out;
    EXPECT_EQ(two.GetArithmeticType(out, 1), 0);
}

// The caret goes to the line nearest the point, at the nearest character boundary.
TEST(EquationBoxes, HitTestPlacesTheCaretOnTheNearestLine)
{
    esEquBox box;
    Fill(box, {new MeasuredLine(u"abc", 10, 8, 2), new MeasuredLine(u"defg", 10, 8, 2)});
    box.Resize(nullptr, nullptr, 0, 1.0f, 0);
    struct Case
    {
        int x, y;
        int line;
        int index;
    };
    const Case cases[] = {{12, 3, 0, 1}, {27, 15, 1, 3}, {500, 500, 1, 4}, {-5, -50, 0, 0}};
    for (const Case& c : cases)
    {
        esCaret caret;
        box.HitTestCaretPos(zPoint(c.x, c.y), &caret);
        EXPECT_EQ(caret.Owner(), Line(box, c.line)) << c.x << "," << c.y;
        EXPECT_EQ(caret.Pos(), c.index) << c.x << "," << c.y;
    }
}

// The dialogs show automatic spacing as 1 when flag 0x80 is clear; a changed value flips the
// flag with undo 21508, and only with the mask bit 0x200.
TEST(EquationBoxes, SpacingSwitchTravelsThroughThePropertyBag)
{
    esEquBox box;
    box.SetFlags(ES_EQB_SIDE_BY_SIDE | ES_EQB_NO_SPACING);
    {
        esPropManager bag;
        box.LoadProp(&bag, 0x100);
        EXPECT_EQ(bag.FindGroup(0x5400), nullptr);
        box.LoadProp(&bag, 0x200);
        esPropGroup* group = bag.FindGroup(0x5400);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->Find(21508), nullptr);
        EXPECT_EQ(group->Find(21508)->GetIntValue(), 0);
    }
    esPropManager bag;
    bag.GetPropGroup(0x5400, nullptr)->UpdateItem(21508, 1, 1);
    box.EraseModifyFlags(0);
    box.SaveProp(&bag, 0x100);
    EXPECT_EQ(box.GetFlags(), ES_EQB_SIDE_BY_SIDE | ES_EQB_NO_SPACING);
    {
        linetest::OpenHistory history;
        box.SaveProp(&bag, 0x200);
        EXPECT_EQ(box.GetFlags(), ES_EQB_SIDE_BY_SIDE);
        EXPECT_TRUE(box.IsModified());
        history.UndoLast();
        EXPECT_EQ(box.GetFlags(), ES_EQB_SIDE_BY_SIDE | ES_EQB_NO_SPACING);
        history.RedoLast();
        EXPECT_EQ(box.GetFlags(), ES_EQB_SIDE_BY_SIDE);
    }
}

// A damaged file can put a box at the far end of the coordinate range (its span read as the
// largest number): its rectangle ends there rather than wrapping round.
TEST(EquationBoxes, ABoxAtTheFarEndOfTheRangeEndsThere)
{
    esEquBox box;
    box.m_nX = INT_MAX - 1;
    box.m_nY = INT_MAX - 10;
    box.m_nWidth = 50;
    box.m_nAscent = 30;
    box.m_nDescent = 20;
    RECT rc{};
    box.GetBoxRect(&rc);
    EXPECT_EQ(rc.left, INT_MAX - 1);
    EXPECT_EQ(rc.right, INT_MAX);
    EXPECT_EQ(rc.top, INT_MAX - 10);
    EXPECT_EQ(rc.bottom, INT_MAX);
}

// A line or box taller than the range, as a damaged file can make one: the height is held at the
// range's ends instead of wrapping.
TEST(EquationBoxes, HeightsBeyondTheRangeAreHeldAtItsEnds)
{
    esEQLine line;
    esEquBox box;
    const struct
    {
        int ascent, descent, height;
    } cases[] = {
        {INT32_MAX - 200, 255, INT32_MAX},
        {INT32_MIN + 5, -10, INT32_MIN},
        {INT32_MAX / 2, INT32_MAX / 2 + 1, INT32_MAX},
        {120, 40, 160},
    };
    for (const auto& c : cases)
    {
        line.m_nAscent = box.m_nAscent = c.ascent;
        line.m_nDescent = box.m_nDescent = c.descent;
        EXPECT_EQ(line.Height(), c.height) << c.ascent;
        EXPECT_EQ(box.Height(), c.height) << c.ascent;
    }
}
