/*
 * Tests text positions and the ranges built from two of them. A position is a line, an index and a
 * trim that tells apart places sharing an index, such as before or after a bullet or a paragraph
 * end. The first tests settle how index and trim are normalised; comparison, stepping and storing
 * build on that, and the range tests build on positions. Paragraphs and plain lines are set side
 * by side because their ends follow different rules. Tests that read a stored position keep a
 * history open, since the line is found through it.
 */
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
// A paragraph of length 5, optionally bulleted, and a plain line of length 5.
struct Lines
{
    Lines(bool bullet = false)
    {
        Fill(para, u"abcde");
        Fill(plain, u"abcde");
        // This bit gives the paragraph its bullet. The plain line never gets one, so one set of
        // lines shows both behaviours.
        if (bullet) para.SetCompos(1u << 24);
    }
    esPara para;
    PlainLine plain;
};

struct Index
{
    int index;
    int trim;
};

Index Of(const ePos& p)
{
    return {p.Pos(), p.GetTrim()};
}
} // namespace

// Normalisation by Reset(line, index, trim), on a paragraph and on a plain line of length 5.
TEST(Positions, ResetNormalisesIndexAndTrimByLineKind)
{
    struct Case
    {
        int index;
        eTrim trim;
        Index onPara, onPlain;
    };
    // Expected trims are plain numbers: BEFORE is 0, ROWEND 1, NORMAL 2 and AFTER 4.
    const Case cases[] = {
        {-1, ES_TRIM_AFTER, {5, 4}, {5, 2}},  // -1 is the end
        {-3, ES_TRIM_BEFORE, {5, 4}, {5, 2}}, // every negative index is the end
        {9, ES_TRIM_NORMAL, {5, 4}, {5, 2}},  // beyond the end too
        {0, ES_TRIM_BEFORE, {0, 0}, {0, 2}},  // plain lines keep only trim 2 at their start
        {5, ES_TRIM_AFTER, {5, 4}, {5, 2}},   // and at their end
        {5, ES_TRIM_ROWEND, {5, 1}, {5, 1}},  // below 2 at the end stays
        {2, ES_TRIM_AFTER, {2, 4}, {2, 4}},   // interior places keep any trim
    };
    for (const Case& c : cases)
    {
        // Each row gets new lines, so no state passes from one case to the next.
        Lines l;
        ePos p(&l.para, c.index, c.trim), q(&l.plain, c.index, c.trim);
        EXPECT_EQ(Of(p).index, c.onPara.index) << c.index;
        EXPECT_EQ(Of(p).trim, c.onPara.trim) << c.index;
        EXPECT_EQ(Of(q).index, c.onPlain.index) << c.index;
        EXPECT_EQ(Of(q).trim, c.onPlain.trim) << c.index;
        // The packed value is 2 * index + trim: index 2 with trim 4 gives 8, and the paragraph's
        // end, 5 with trim 4, gives 14.
        EXPECT_EQ(p.GetValue(), c.onPara.trim + 2 * c.onPara.index);
    }
    // On an empty plain line index 0 is the length: trim 0 stays.
    PlainLine empty;
    EXPECT_EQ(ePos(&empty, 0, ES_TRIM_BEFORE).GetTrim(), ES_TRIM_BEFORE);
    // Without a line: value 0, trim 0.
    ePos none(nullptr, 3, ES_TRIM_AFTER);
    EXPECT_EQ(none.GetValue(), 0);
    EXPECT_EQ(none.GetTrim(), ES_TRIM_BEFORE);
}

TEST(Positions, ResetFromAPositionSendsANegativeIndexToTheStart)
{
    OpenHistory open;
    Lines l;
    // A stored place of index -4 (value -7, trim 1) on the paragraph.
    zMemory m(64);
    {
        zArchive out(&m, 0);
        out.WriteInt32(l.para.GetID(0));
        // 2 * -4 + 1 = -7; the trim byte that follows lets the reader take the two apart again.
        out.WriteInt32(-7);
        out.WriteByte(1);
    }
    zArchive in(&m, 1);
    ePos stored;
    stored.Read(in, &open.undo);
    ASSERT_EQ(stored.Owner(), &l.para);
    // The answer 1 reports that normalising changed the position.
    EXPECT_EQ(stored.Normalize(), 1);
    EXPECT_EQ(Of(stored).index, 0) << "Reset(ePos) goes to the start";
    EXPECT_EQ(Of(stored).trim, 2) << "no bullet: trim below 2 at the start becomes 2";
    // Reset(line, -3, trim) goes to the end instead.
    EXPECT_EQ(Of(ePos(&l.para, -3, ES_TRIM_NORMAL)).index, 5);
}

// Offset moves within the line: below 0 to the start with trim 0, past the end to the end.
TEST(Positions, OffsetClampsToTheEndsOfTheLine)
{
    Lines l;
    ePos p(&l.plain, 2, ES_TRIM_NORMAL);
    // 2 - 10 = -8 lies before the line, so the position stops at index 0.
    p.Offset(-10);
    EXPECT_EQ(Of(p).index, 0);
    EXPECT_EQ(Of(p).trim, 2) << "trim 0 normalised on a plain line";
    ePos q(&l.para, 2, ES_TRIM_NORMAL);
    q.Offset(-10);
    EXPECT_EQ(Of(q).trim, 0) << "a paragraph keeps trim 0";
    // The answer tells whether the position moved: 1 here, although the move was cut short at 5,
    // and 0 for the zero offset below.
    EXPECT_EQ(q.Offset(100), 1);
    EXPECT_EQ(Of(q).index, 5);
    EXPECT_EQ(Of(q).trim, 4);
    EXPECT_EQ(q.Offset(0), 0) << "nothing changed";
    // Adjust follows a move of the text into another line.
    ePos moved(&l.plain, 4, ES_TRIM_NORMAL);
    // Text from index 3 on moves by -3 into the paragraph, so index 4 becomes 1 and the owner
    // changes with it.
    EXPECT_EQ(moved.Adjust(&l.plain, &l.para, 3, -3), 1);
    EXPECT_EQ(moved.Owner(), &l.para);
    EXPECT_EQ(Of(moved).index, 1);
    // Index 1 lies before the moved text, so the position stays and the answer is 0.
    ePos before(&l.plain, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(before.Adjust(&l.plain, &l.plain, 3, -3), 0);
}

TEST(Positions, CompreExOrdersByIndexThenTrimAndCompreOnlyByIndex)
{
    Lines l;
    const ePos a(&l.para, 3, ES_TRIM_AFTER), b(&l.para, 4, ES_TRIM_BEFORE), c(&l.para, 4, ES_TRIM_NORMAL);
    // The low half is 4 * index + trim + 5: 4 * 3 + 4 + 5 and 4 * 4 + 0 + 5 are both 21. Equal
    // keys therefore do not prove equal positions.
    EXPECT_EQ(a.Value(), b.Value()) << "index 3 trim 4 and index 4 trim 0 share a key";
    // CompreEx compares the index before the trim, which separates the two positions that share a
    // key.
    EXPECT_EQ(ePos::CompreEx(a, b), -1);
    EXPECT_EQ(ePos::CompreEx(b, c), -1);
    EXPECT_EQ(ePos::CompreEx(c, a), 1);
    // Compre ignores the trim, so trims 0 and 2 at index 4 count as the same place.
    EXPECT_EQ(ePos::Compre(b, c), 0);
    EXPECT_TRUE(a < b && b < c && c > a && b <= c && c >= c);
    // Positions without a line come first.
    EXPECT_EQ(ePos::CompreEx(ePos(), a), -1);
    EXPECT_EQ(ePos::CompreEx(a, ePos()), 1);
}

TEST(Positions, ValueIsTheOrderInTheHighHalfAndTheSignExtendedPlaceInTheLow)
{
    Lines l;
    l.para.m_nOrder = 7;
    for (int index = 0; index <= 5; index++)
    {
        for (eTrim trim : {ES_TRIM_BEFORE, ES_TRIM_NORMAL, ES_TRIM_BETWEEN})
        {
            const ePos p(&l.para, index, trim);
            // Index and trim are read back from the position because normalising may have changed
            // them: at index 5 the paragraph's trim becomes 4. Index 2 with trim 2 gives 15 in the
            // low half.
            EXPECT_EQ(p.Value(), ((INT64)7 << 32) | (4 * p.Pos() + p.GetTrim() + 5));
        }
    }
    // The largest order stays unsigned in the high half.
    l.para.m_nOrder = 0xFFFFFFFFu;
    // The low half is 4 * 1 + 2 + 5 = 11. The comparison is unsigned because this order fills the
    // sign bit of the 64-bit value.
    EXPECT_EQ((UINT64)ePos(&l.para, 1, ES_TRIM_NORMAL).Value(), ((UINT64)0xFFFFFFFFu << 32) | 11u);
    // Even index 0 with trim 0 has 5 in its low half, so 0 is left for a position without a line.
    EXPECT_EQ(ePos().Value(), 0);
}

TEST(Positions, PosExCountsTheBulletAndTheParagraphEnd)
{
    Lines bulleted(true);
    // The place before the bullet counts as -1 and the place after the paragraph end as length +
    // 1, here 6. A plain line has neither, so its end stays at 5.
    EXPECT_EQ(ePos(&bulleted.para, 0, ES_TRIM_BEFORE).PosEx(), -1);
    EXPECT_EQ(ePos(&bulleted.para, -1, ES_TRIM_AFTER).PosEx(), 6);
    EXPECT_EQ(ePos(&bulleted.plain, -1, ES_TRIM_AFTER).PosEx(), 5);
    Lines plain;
    EXPECT_EQ(ePos(&plain.para, 0, ES_TRIM_BEFORE).PosEx(), 0) << "no bullet: no place before the text";
    EXPECT_EQ(ePos(&plain.para, 2, ES_TRIM_NORMAL).PosEx(), 2);
    // The range from the bullet to index 0 selects the bullet.
    eRange r(ePos(&bulleted.para, 0, ES_TRIM_BEFORE), ePos(&bulleted.para, 0, ES_TRIM_NORMAL));
    EXPECT_EQ(r.IsBulletSelected(), 1);
    EXPECT_EQ(eRange(&plain.para, 0, 1).IsBulletSelected(), 0);
}

TEST(Positions, FirstLastAndInsertPlaces)
{
    Lines l(true);
    EXPECT_EQ(ePos(&l.para, 0, ES_TRIM_BEFORE).IsFirstPos(), 1);
    EXPECT_EQ(ePos(&l.para, 0, ES_TRIM_NORMAL).IsFirstPos(), 0) << "a bulleted paragraph starts at its bullet";
    EXPECT_EQ(ePos(&l.plain, 0, ES_TRIM_NORMAL).IsFirstPos(), 1);
    // At index 5, trim 2 still stands before the paragraph end and trim 4 behind it. A plain line
    // has no such end, so trim 2 is already its last place.
    EXPECT_EQ(ePos(&l.para, 5, ES_TRIM_NORMAL).IsLastPos(), 0);
    EXPECT_EQ(ePos(&l.para, 5, ES_TRIM_AFTER).IsLastPos(), 1);
    EXPECT_EQ(ePos(&l.para, 5, ES_TRIM_AFTER).IsContainBreak(), 1);
    EXPECT_EQ(ePos(&l.plain, 5, ES_TRIM_NORMAL).IsLastPos(), 1);
    EXPECT_EQ(ePos(&l.plain, 5, ES_TRIM_NORMAL).IsContainBreak(), 0);
    // An argument of 1 lets the place before the bullet come back as -1; with 0 the answer is an
    // index into the text.
    EXPECT_EQ(ePos(&l.para, 0, ES_TRIM_BEFORE).GetInsertPos(1), -1);
    EXPECT_EQ(ePos(&l.para, 0, ES_TRIM_BEFORE).GetInsertPos(0), 0);
    EXPECT_EQ(ePos(&l.para, -1, ES_TRIM_AFTER).GetInsertPos(0), 5);
    PlainLine broken;
    // The break is character 2, so index 3 begins the second row. Seen as the end of the first
    // row, the same index inserts before the break, at 2.
    Fill(broken, u"ab\ncd");
    EXPECT_EQ(ePos(&broken, 3, ES_TRIM_ROWEND).GetInsertPos(0), 2) << "a soft end before a line break";
    EXPECT_EQ(ePos(&broken, 3, ES_TRIM_NORMAL).GetInsertPos(0), 3);
}

TEST(Positions, MovesStepAcrossLinesOfABox)
{
    TestBox box;
    Build(box, {u"ab", u"cd"});
    esTextLine* first = box.GetFirst();
    esTextLine* second = box.GetLast();
    ePos p(second, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(p.ToPrevious(), 0);
    EXPECT_EQ(p.Owner(), first);
    EXPECT_EQ(p.Pos(), 2);
    EXPECT_EQ(p.ToNext(), 0);
    EXPECT_EQ(p.Owner(), second);
    EXPECT_EQ(p.ToNext(), 1);
    EXPECT_EQ(p.Pos(), 1);
    // At index 1 of "cd" one character lies on each side, and GetChar gives the one after the
    // position.
    EXPECT_EQ(p.AfterCount(), 1);
    EXPECT_EQ(p.BeforeCount(), 1);
    EXPECT_EQ(p.GetChar(), u'd');
    EXPECT_EQ(p.box(), &box);
    EXPECT_EQ(p.IsConsistIn(&box), 1);
}

TEST(Positions, LinesOfOneBoxAreOrderedByIndexAndByWalkingBackWhenIndexesTie)
{
    TestBox box;
    Build(box, {u"a", u"b", u"c"});
    esTextLine* l1 = box.GetFirst();
    esTextLine* l2 = l1->m_pNext;
    esTextLine* l3 = box.GetLast();
    // The orders are set by hand so that the last two lines tie and their order has to come from
    // the links between the lines.
    l1->m_nOrder = 0;
    l2->m_nOrder = 7;
    l3->m_nOrder = 7; // appended after the last renumbering
    EXPECT_EQ(ePos::CompreEx(ePos(l1, 1, ES_TRIM_NORMAL), ePos(l2, 0, ES_TRIM_NORMAL)), -1);
    // Compared by index alone, 0 in the third line would come before 1 in the second; the line has
    // to decide first.
    EXPECT_EQ(ePos::CompreEx(ePos(l3, 0, ES_TRIM_NORMAL), ePos(l2, 1, ES_TRIM_NORMAL)), 1);
    EXPECT_EQ(ePos::CompreEx(ePos(l2, 1, ES_TRIM_NORMAL), ePos(l3, 0, ES_TRIM_NORMAL)), -1);
}

TEST(Positions, TheStoredFormIsNineBytesAndFindsItsLineInTheHistory)
{
    OpenHistory open;
    PlainLine line;
    Fill(line, u"abcdef");
    const ePos p(&line, 3, ES_TRIM_ROWEND);
    zMemory m(64);
    {
        zArchive out(&m, 0);
        p.Write(out);
        // A position without a line is stored as well, and takes the same nine bytes.
        ePos().Write(out);
    }
    // Two positions of nine bytes: four for the line's id, four for the value, one for the trim.
    ASSERT_EQ(m.GetLength(), 18);
    const BYTE* b = static_cast<const BYTE*>(m.GetData());
    int id, value;
    memcpy(&id, b, 4);
    memcpy(&value, b + 4, 4);
    EXPECT_EQ(id, line.GetID(1));
    // 2 * 3 + 1 = 7, index 3 with the row-end trim.
    EXPECT_EQ(value, 7);
    EXPECT_EQ(b[8], 1);
    zArchive in(&m, 1);
    // The second target starts with a valid line, which shows that reading an empty position
    // clears it.
    ePos back, none(&line, 1, ES_TRIM_NORMAL);
    back.Read(in, &open.undo);
    none.Read(in, &open.undo);
    EXPECT_TRUE(back == p);
    EXPECT_EQ(none.IsValid(), 0);
    // Without a history the line cannot be found.
    zArchive again(&m, 1);
    ePos lost;
    lost.Read(again, nullptr);
    EXPECT_EQ(lost.IsValid(), 0);
}

TEST(Ranges, ConstructionAndAssignment)
{
    Lines l;
    const ePos a(&l.plain, 4, ES_TRIM_NORMAL), b(&l.plain, 1, ES_TRIM_NORMAL);
    // An end before the start is not swapped: the range collapses onto the first position.
    eRange inverted(a, b);
    EXPECT_TRUE(inverted.IsEmpty());
    EXPECT_TRUE(inverted.pos1() == a);
    eRange whole(&l.para);
    EXPECT_EQ(whole.pos1().Pos(), 0);
    EXPECT_EQ(whole.pos2().GetTrim(), ES_TRIM_AFTER);
    // The end stands behind the paragraph end, yet the size counts the five characters alone.
    EXPECT_EQ(whole.GetSize(), 5);
    // Copying keeps the anchors flag; assigning keeps the target's.
    eRange anchorLess(&l.plain, 0, 2);
    anchorLess.RidAnchors();
    eRange copied(anchorLess);
    EXPECT_EQ(copied.IsAnchorLess(), 1);
    eRange assigned(&l.plain, 1, 1);
    assigned = anchorLess;
    EXPECT_EQ(assigned.IsAnchorLess(), 0);
    EXPECT_EQ(assigned.GetEnd(), 2);
    EXPECT_EQ(eRange(&l.plain, 1, 3).IsValid(nullptr), 1);
    EXPECT_EQ(eRange(&l.plain, 1, 1).IsInvalid(nullptr), 1) << "an empty range is invalid";
    // The end index is exclusive: of 1 to 3, character 2 is selected and character 3 is not.
    EXPECT_EQ(eRange(&l.plain, 1, 3).IsSelected(&l.plain, 2), 1);
    EXPECT_EQ(eRange(&l.plain, 1, 3).IsSelected(&l.plain, 3), 0);
}

TEST(Ranges, EnumTextLinesVisitsEachPieceAndStopsOnOne)
{
    TestBox box;
    Build(box, {u"abc", u"def", u"ghi"});
    esTextLine* l1 = box.GetFirst();
    esTextLine* l3 = box.GetLast();
    // The range starts inside the first line and ends inside the third, so the pieces should be
    // the tail, the whole middle line and the head.
    const eRange r(ePos(l1, 1, ES_TRIM_NORMAL), ePos(l3, 2, ES_TRIM_NORMAL));
    std::vector<std::pair<int, int>> pieces;
    EXPECT_EQ(r.EnumTextLines([&](const eRange& piece) {
        pieces.push_back({piece.GetStart(), piece.GetEnd()});
        return 0;
    }), 0);
    EXPECT_EQ(pieces, (std::vector<std::pair<int, int>>{{1, 3}, {0, 3}, {0, 2}}));
    EXPECT_EQ(r.GetLineCount(), 3);
    int calls = 0;
    // A non-zero answer ends the walk at once and becomes its result; the counter shows that the
    // other two lines were not visited.
    EXPECT_EQ(r.EnumTextLines([&](const eRange&) { return ++calls == 1 ? 1 : 0; }), 1);
    EXPECT_EQ(calls, 1);
    // A single line answers the callback's own answer.
    EXPECT_EQ(eRange(l1, 0, 2).EnumTextLines([](const eRange&) { return 7; }), 7);
    // The whole-line flags of the extended walk.
    std::vector<int> whole;
    r.EnumTextLineEx([&](const eRange&, int w) { whole.push_back(w); });
    // Only the middle line is covered from end to end, so it alone has the flag set.
    EXPECT_EQ(whole, (std::vector<int>{0, 1, 0}));
    // Lines of different boxes give nothing.
    PlainLine alone;
    // The callback would answer 1, so a result of 0 cannot come from it.
    EXPECT_EQ(eRange::EnumTextLines(ePos(l1, 0, ES_TRIM_NORMAL), ePos(&alone, 0, ES_TRIM_NORMAL),
                                    [](const eRange&) { return 1; }),
              0);
}

TEST(Ranges, LinkFlagsAndContent)
{
    TestBox box;
    Build(box, {u"ab", u"cd"});
    esTextLine* l1 = box.GetFirst();
    esTextLine* l2 = box.GetLast();
    EXPECT_EQ(eRange::GetLinkFlags(ePos(l1, 0, ES_TRIM_NORMAL), ePos(l1, -1, ES_TRIM_NORMAL)), 1);
    EXPECT_EQ(eRange::GetLinkFlags(ePos(l1, 0, ES_TRIM_NORMAL), ePos(l2, -1, ES_TRIM_NORMAL)), 0);
    // This range and the next differ only in their start: from the end of the first line, index 2,
    // the answer is 1, from inside it 2.
    EXPECT_EQ(eRange::GetLinkFlags(ePos(l1, 2, ES_TRIM_NORMAL), ePos(l2, 1, ES_TRIM_NORMAL)), 1);
    EXPECT_EQ(eRange::GetLinkFlags(ePos(l1, 1, ES_TRIM_NORMAL), ePos(l2, 1, ES_TRIM_NORMAL)), 2);
    EXPECT_EQ(eRange::GetLinkFlags(ePos(l1, 1, ES_TRIM_NORMAL), ePos()), 0);
    // Only a line end between the end of one line and the start of the next.
    EXPECT_EQ(eRange(ePos(l1, 2, ES_TRIM_NORMAL), ePos(l2, 0, ES_TRIM_NORMAL)).IsCotainConent(), 0);
    // Starting one character earlier takes in the "b", which counts as content.
    EXPECT_EQ(eRange(ePos(l1, 1, ES_TRIM_NORMAL), ePos(l2, 0, ES_TRIM_NORMAL)).IsCotainConent(), 1);
    EXPECT_EQ(eRange(&box).GetOwnBox(), &box);
}

// In the mode, 0x01 writes capitals and 0x02 small letters throughout, while 0x10 and 0x20 do the
// same for the first letter alone. 0x12 combines two of them: small letters with a leading
// capital.
TEST(Ranges, AppendQuoteToAppliesTheCaseMode)
{
    struct Case
    {
        const char16_t* text;
        WORD mode;
        const char16_t* result;
    };
    const Case cases[] = {
        {u"hELLO wORLD", 0x12, u"Hello world"},
        {u"hELLO wORLD", 0x01, u"HELLO WORLD"},
        {u"hELLO wORLD", 0x02, u"hello world"},
        {u"hELLO wORLD", 0x10, u"HELLO wORLD"},
        {u"1abc", 0x10, u"1abc"}, // a leading digit spends the first-letter bits
        {u"Abc", 0x20, u"abc"},
    };
    for (const Case& c : cases)
    {
        PlainLine line;
        Fill(line, c.text);
        QuoteMaker maker;
        // The mode is passed by reference and changed by the call, so the row's value is copied.
        WORD mode = c.mode;
        eRange(&line).AppendQuoteTo(nullptr, &maker, mode);
        EXPECT_EQ(maker.text, c.result) << c.mode;
        // The first-letter bits are used up by the call and the lower two remain, so text appended
        // next with the same mode does not get a second leading capital.
        EXPECT_EQ(mode, c.mode & 3);
    }
    TestBox box;
    Build(box, {u"ab", u"cd"});
    QuoteMaker maker;
    WORD mode = 0x01;
    eRange(ePos(box.GetFirst(), 1, ES_TRIM_NORMAL), ePos(box.GetLast(), 1, ES_TRIM_NORMAL))
        .AppendQuoteTo(nullptr, &maker, mode);
    // The range takes "b" and "c" from the two lines; both are capitals because the lower mode
    // bits last across the line end, which shows as the bar.
    EXPECT_EQ(maker.text, u"B|C");
}
