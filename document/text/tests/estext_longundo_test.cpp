// Undo records of a long text: font changes and string replacements past character 0xFFFF are
// recorded in the long forms and undone and redone at their own places; short records keep
// their bytes, and the records older histories hold still replay.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "document/core/esundo.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/text/erange.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/undo_block.h"
#include "undo_records.h"

using namespace linetest;

namespace
{
const int kLength = 70000;
using undotest::Block;
using undotest::Bytes;
using undotest::Out;
using undotest::Record;
using Pieces = std::vector<std::pair<int, int>>;
const Pieces kNone;

// A paragraph of kLength letters in one small font, and a larger font for the changes.
struct LongPara
{
    LongPara()
    {
        esFont* small = ts.sheet.GetStyleObj(0)->Clone();
        small->m_nHeight = 1000;
        font = (WORD)ts.sheet.GetIndex(small);
        big.m_nHeight = 2400;
        std::u16string text(kLength, u'a');
        para.InsertString(text.data(), kLength, font, -1);
    }
    // The places whose font is not the paragraph's own, as [first, last] pieces.
    Pieces Changed() const
    {
        Pieces out;
        for (int i = 0; i < para.length(); i++)
        {
            if (para.GetFontAt(i) == font) continue;
            if (!out.empty() && out.back().second == i - 1)
                out.back().second = i;
            else
                out.push_back({i, i});
        }
        return out;
    }

    layouttest::TestSheet ts;
    esPara para;
    WORD font = 0;
    esFont big;
};

// The data records of the open set, oldest first.
std::vector<Record> Records(esUndo& undo)
{
    return undotest::Records(undo, false);
}
} // namespace

// A size change of ten characters far into a long paragraph: undo gives exactly those ten their
// font back and touches nothing else; redo changes exactly them again.
TEST(LongTextUndo, ASizeChangePastTheSixteenBitLimitUndoesAndRedoesExactlyItsCharacters)
{
    LongPara p;
    OpenHistory h;
    p.para.ModifyFonts(&p.big, 0x10, 0, &p.ts.sheet, eRange(&p.para, 66000, 66010), &h.undo);
    const WORD changed = p.para.GetFontAt(66000);
    ASSERT_NE(changed, p.font);
    EXPECT_EQ(p.ts.sheet.GetStyleObj(changed)->m_nHeight, 2400);
    const Pieces range = {{66000, 66009}};
    ASSERT_EQ(p.Changed(), range);

    h.UndoLast();
    EXPECT_EQ(p.Changed(), kNone);
    h.RedoLast();
    EXPECT_EQ(p.Changed(), range);
    EXPECT_EQ(p.para.GetFontAt(66009), changed);
}

// A run whose start and count fit 16 bits keeps the short record's six bytes; a start or a
// count past them takes the long record.
TEST(LongTextUndo, FontRunsAreRecordedShortWhereTheyFitAndLongPastIt)
{
    struct Case
    {
        const char* name;
        int start, end;
        WORD code;
        bool wide;
    } cases[] = {
        {"short", 3, 5, 0x5051, false},
        {"the last start a word holds", 0xFFFF, 0x10001, 0x5051, false},
        {"start past a word", 66000, 66010, 0x5052, true},
        {"count past a word", 0, kLength, 0x5052, true},
    };
    for (const Case& c : cases)
    {
        LongPara p;
        OpenHistory h;
        p.para.ModifyFonts(&p.big, 0x10, 0, &p.ts.sheet, eRange(&p.para, c.start, c.end), &h.undo);
        const std::vector<Record> records = Records(h.undo);
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_EQ(records[0].code, c.code) << c.name;
        Out want;
        want.W(p.font);
        if (c.wide)
            want.I(c.start).I(c.end - c.start);
        else
            want.W((WORD)c.start).W((WORD)(c.end - c.start));
        EXPECT_EQ(records[0].data, want.b) << c.name;
    }
}

// Copy formatting across the 16-bit limit: the places a pair holds go as pairs, the rest as a
// long run, and undo and redo reach exactly the changed characters.
TEST(LongTextUndo, FontReplacementAcrossTheSixteenBitLimitRecordsALongRunForTheFarPlaces)
{
    LongPara p;
    esFont* red = p.ts.sheet.GetStyleObj(p.font)->Clone();
    red->m_crColor = red->m_crBase = 0xFFFF0000;
    const WORD redIndex = (WORD)p.ts.sheet.GetIndex(red);
    const std::vector<WORD> fonts(10, redIndex);
    OpenHistory h;
    {
        esUnDataRecoder recorder(&h.undo);
        EXPECT_EQ(p.para.ReplaceFont(fonts.data(), 65530, 65540, &p.ts.sheet, &recorder, 0), 1);
    }
    const Pieces range = {{65530, 65539}};
    ASSERT_EQ(p.Changed(), range);
    const std::vector<Record> records = Records(h.undo);
    ASSERT_EQ(records.size(), 2u);
    Out pairs, run;
    for (int i = 65530; i <= 0xFFFF; i++)
        pairs.W((WORD)i).W(p.font);
    run.W(p.font).I(0x10000).I(4);
    EXPECT_EQ(records[0].code, 0xE061);
    EXPECT_EQ(records[0].data, pairs.b);
    EXPECT_EQ(records[1].code, 0x5052);
    EXPECT_EQ(records[1].data, run.b);

    h.UndoLast();
    EXPECT_EQ(p.Changed(), kNone);
    h.RedoLast();
    EXPECT_EQ(p.Changed(), range);
}

// The records histories stored before the long forms still replay: position and font pairs of
// a font change, each its own redo.
TEST(LongTextUndo, AnOldFontPairRecordStillReplays)
{
    LongPara p;
    Out pairs;
    pairs.W(3).W(9).W(5).W(11);
    WORD code = 0xE061;
    int size = (int)pairs.b.size();
    void* block = Block(pairs.b);
    void* reverse = p.para.Undata(code, block, size);
    ASSERT_EQ(reverse, block);
    EXPECT_EQ(code, 0xE061);
    EXPECT_EQ(p.para.GetFontAt(3), 9);
    EXPECT_EQ(p.para.GetFontAt(5), 11);
    const Pieces changed = {{3, 3}, {5, 5}};
    EXPECT_EQ(p.Changed(), changed);
    Out back;
    back.W(3).W(p.font).W(5).W(p.font);
    EXPECT_EQ(Bytes(static_cast<BYTE*>(reverse), static_cast<BYTE*>(reverse) + size), back.b);
    reverse = p.para.Undata(code, reverse, size);
    EXPECT_EQ(p.Changed(), kNone);
    free(reverse);
}

// A string replacement past 0xFFFF travels in the long form, and its reverse, also long, brings
// the text back; a damaged long record changes nothing.
TEST(LongTextUndo, AStringReplacementPastTheSixteenBitLimitReplaysInTheLongForm)
{
    LongPara p;
    Out block;
    block.I(66000).I(2).I(3).W('X').W('Y').W(p.font).W(p.font);
    WORD code = 0xE067;
    int size = (int)block.b.size();
    void* reverse = p.para.Undata(code, block.b.data(), size);
    ASSERT_NE(reverse, (void*)block.b.data());
    EXPECT_EQ(code, 0xE067);
    EXPECT_EQ(p.para.length(), kLength - 1);
    EXPECT_EQ(p.para.GetAt(65999), u'a');
    EXPECT_EQ(p.para.GetAt(66000), u'X');
    EXPECT_EQ(p.para.GetAt(66001), u'Y');
    EXPECT_EQ(p.para.GetAt(66002), u'a');
    Out want;
    want.I(66000).I(3).I(2).W('a').W('a').W('a').W(p.font).W(p.font).W(p.font);
    ASSERT_EQ(size, (int)want.b.size());
    EXPECT_EQ(Bytes(static_cast<BYTE*>(reverse), static_cast<BYTE*>(reverse) + size), want.b);

    void* again = p.para.Undata(code, reverse, size);
    EXPECT_EQ(p.para.length(), kLength);
    EXPECT_EQ(Text(p.para), std::u16string(kLength, u'a'));
    EXPECT_EQ(code, 0xE067);
    if (again != reverse) free(reverse);
    free(again);

    // A count beyond the block, and a negative place.
    Out cut, negative;
    cut.I(0).I(0x40000000).I(0).W('x');
    negative.I(-1).I(0).I(0);
    for (Bytes* b : {&cut.b, &negative.b})
    {
        WORD c = 0xE067;
        int n = (int)b->size();
        EXPECT_EQ(p.para.Undata(c, b->data(), n), (void*)b->data());
        EXPECT_EQ(p.para.length(), kLength);
    }
}
