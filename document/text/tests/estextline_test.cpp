#include <gtest/gtest.h>
#include "base/zarchive.h"
#include "document/text/escaret.h"
#include "document/layout/estmplmark.h"
#include "document/tables/esintext.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/tests/estext_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/historybox_fixture.h"

using namespace linetest;

namespace
{
// Every placeholder of the line names an object at its place whose parent is the line.
void ExpectObjectsHome(const esTextLine& line)
{
    for (int i = 0; i < line.length(); i++)
    {
        if (line.GetAt(i) != ES_CHR_OBJECT) continue;
        esChrObj* obj = line.GetChrObj(i);
        ASSERT_NE(obj, nullptr) << i;
        EXPECT_EQ(obj->Pos(), i);
        EXPECT_EQ(obj->GetParent(), &line);
    }
}
} // namespace

// BreakAt at the end makes an empty line after this one; at 0 it moves everything. Each is
// undone and redone through the history.
TEST(TextLines, BreakAtSplitsAndUndoJoinsAgain)
{
    struct Case
    {
        int at;
        const char16_t* left;
        const char16_t* right;
    };
    for (const Case& c : {Case{5, u"ab\x08" u"de", u""}, Case{0, u"", u"ab\x08" u"de"}, Case{2, u"ab", u"\x08" u"de"}})
    {
        HistoryBox history({u"abde"});
        auto& [open, box] = history;
        esTextLine* line = box.GetFirst();
        line->AddChrObj(new texttest::Probe(), 2, nullptr);
        esTextLine* made = line->BreakAt(c.at, 0, &open.undo);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(line->m_pNext, made);
        EXPECT_EQ(box.GetLast(), made);
        EXPECT_EQ(Text(*line), c.left);
        EXPECT_EQ(Text(*made), c.right);
        ExpectObjectsHome(*line);
        ExpectObjectsHome(*made);

        open.UndoLast();
        ASSERT_EQ(box.GetLineCount(), 1u) << c.at;
        EXPECT_EQ(Text(*box.GetFirst()), u"ab\x08" u"de");
        ExpectObjectsHome(*box.GetFirst());
        open.RedoLast();
        ASSERT_EQ(box.GetLineCount(), 2u);
        EXPECT_EQ(Text(*box.GetFirst()), c.left);
        EXPECT_EQ(Text(*box.GetLast()), c.right);
        ExpectObjectsHome(*box.GetLast());
    }
    // Outside the text or without an owner: nothing.
    TestBox box;
    Build(box, {u"ab"});
    EXPECT_EQ(box.GetFirst()->BreakAt(3, 0, nullptr), nullptr);
    EXPECT_EQ(box.GetFirst()->BreakAt(-1, 0, nullptr), nullptr);
    PlainLine alone;
    EXPECT_EQ(alone.BreakAt(0, 0, nullptr), nullptr);
}

TEST(TextLines, LinkToBackLineJoinsAndCarriesTheCaret)
{
    HistoryBox history({u"abc", u"de"});
    auto& [open, box] = history;
    esTextLine* first = box.GetFirst();
    esTextLine* second = box.GetLast();
    esCaret caret(first, 1, ES_TRIM_NORMAL);
    // The first line has nothing before it: nothing changes.
    EXPECT_EQ(first->LinkToBackLine(nullptr, &caret), nullptr);
    EXPECT_EQ(caret.Owner(), first);
    EXPECT_EQ(caret.Pos(), 1);

    caret.Reset(second, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(second->LinkToBackLine(nullptr, &caret), first);
    EXPECT_EQ(box.GetLineCount(), 1u);
    EXPECT_EQ(Text(*first), u"abcde");
    EXPECT_EQ(caret.Owner(), first);
    EXPECT_EQ(caret.Pos(), 4);

    open.UndoLast();
    ASSERT_EQ(box.GetLineCount(), 2u);
    EXPECT_EQ(Text(*box.GetFirst()), u"abc");
    EXPECT_EQ(Text(*box.GetLast()), u"de");
    open.RedoLast();
    ASSERT_EQ(box.GetLineCount(), 1u);
    EXPECT_EQ(Text(*box.GetFirst()), u"abcde");

    // An empty line with the caret in it: the caret lands at the end of the previous line.
    PlainLine* empty = new PlainLine();
    box.Append(empty);
    esCaret inEmpty(empty, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(empty->LinkToBackLine(nullptr, &inEmpty), box.GetFirst());
    EXPECT_EQ(inEmpty.Pos(), 5);
}

TEST(TextLines, TransferTextThatEmptiesItsSourceClearsItAndUndoMovesTheObjectsBack)
{
    HistoryBox history({u"xy", u"ab"});
    auto& [open, box] = history;
    esTextLine* to = box.GetFirst();
    esTextLine* from = box.GetLast();
    from->AddChrObj(new texttest::Probe(), 1, nullptr);
    ASSERT_EQ(Text(*from), u"a\x08" u"b");
    EXPECT_EQ(to->TransferText(from, 3, &open.undo), 1);
    EXPECT_EQ(Text(*to), u"xya\x08" u"b");
    EXPECT_EQ(from->length(), 0);
    EXPECT_EQ(from->GetChrObj(0), nullptr);
    ExpectObjectsHome(*to);

    open.UndoLast();
    EXPECT_EQ(Text(*to), u"xy");
    EXPECT_EQ(Text(*from), u"a\x08" u"b");
    ExpectObjectsHome(*from);
    open.RedoLast();
    EXPECT_EQ(Text(*to), u"xya\x08" u"b");
    ExpectObjectsHome(*to);

    // Nothing to move, or the line itself: 0.
    EXPECT_EQ(to->TransferText(from, 1, nullptr), 0);
    EXPECT_EQ(to->TransferText(to, 1, nullptr), 0);
    EXPECT_EQ(to->TransferText(from, 0, nullptr), 0);
}

// The style record of pasted lines, chosen by the type code set before and the sheet's version;
// the table gives the bytes written and what is read back.
TEST(TextLines, ReadStyleReadsTheRecordOfEachVersion)
{
    struct Case
    {
        WORD type;
        DWORD version;
        std::vector<BYTE> bytes;
        BYTE result;
        short extra;
    };
    const Case cases[] = {
        {3, 0x01080621, {0x2C, 0x01}, 3, 300},
        {3, 0x01080620, {}, 3, 0}, // older equation records hold nothing
        // Paragraph record: style, flags byte 2, two shorts, two WORDs, props 0x05 and two WORDs.
        {4, 0x02000837, {1, 0, 2, 9, 0, 9, 0, 1, 0, 1, 0, 5, 7, 0, 7, 0}, 2, 0},
        {4, 0x02000431, {1, 0, 1, 9, 0, 9, 0, 0}, 1, 0},
        // Old paragraph record with bit 15: flags byte, shorts, two WORDs by version.
        {4, 0x0200002E, {0, 0x80, 3, 1, 0, 2, 0, 3, 0, 4, 0}, 3, 0},
        {4, 0x01070613, {0, 0x80, 1, 0, 5, 0}, 2, 0},
    };
    esStyleSheet sheet(nullptr);
    for (const Case& c : cases)
    {
        PlainLine line;
        line.SetType(c.type);
        line.m_wLineExtra = 77;
        zMemory m(64);
        Put(m, c.bytes);
        zArchive ar(&m, 1);
        ASSERT_TRUE(sheet.BeginSerilize(4, c.version));
        EXPECT_EQ(line.ReadStyle(ar, &sheet), c.result) << std::hex << c.version;
        sheet.EndSerilize();
        EXPECT_EQ(line.m_wLineExtra, c.extra);
        EXPECT_EQ(line.type(), 3) << "a paragraph record leaves an equation line";
        EXPECT_EQ(ar.GetPosition(), (LONG)c.bytes.size()) << "the whole record was read";
    }
}

TEST(TextLines, SerializeWritesTheTextThenTheExtraHeight)
{
    PlainLine line;
    Fill(line, u"ab\tc");
    line.m_wLineExtra = -5;
    zMemory m(64);
    {
        zArchive out(&m, 0);
        line.Serialize(out, nullptr, 0);
    }
    // Type, base font, count 4, codes, one run of 4, the extra height.
    const BYTE expect[] = {3, 0, 0, 0, 4, 0, 0, 0, 'a', 0, 'b', 0, 9, 0, 'c', 0, 4, 0, 7, 0, 0xFB, 0xFF};
    ASSERT_EQ(m.GetLength(), (LONG)sizeof(expect));
    EXPECT_EQ(memcmp(m.GetData(), expect, sizeof(expect)), 0);
    zArchive in(&m, 1);
    in.ReadWord();
    PlainLine back;
    back.Serialize(in, nullptr, 0);
    EXPECT_EQ(back.IsEqual(&line, nullptr), 1);
    EXPECT_EQ(line.GetNextObjID(), 0) << "no next line";
}

// The brace template's first line takes a span of the line with its objects; the span becomes
// spaces of font 0 and the objects behind it keep their places.
TEST(TextLines, TransferFromExLeavesSpacesAndMovesTheSpansObjects)
{
    PlainLine src;
    Fill(src, u"abcde");
    src.AddChrObj(new texttest::Probe(), 2, nullptr);
    src.AddChrObj(new texttest::Probe(), 5, nullptr);
    ASSERT_EQ(Text(src), u"ab\x08" u"cd\x08" u"e");
    PlainLine to;
    to.TransferFromEx(&src, 1, 3);
    EXPECT_EQ(Text(to), u"b\x08" u"c");
    EXPECT_EQ(Text(src), u"a   d\x08" u"e");
    EXPECT_EQ(src.GetFontAt(2), 0);
    ExpectObjectsHome(to);
    ExpectObjectsHome(src);
    to.TransferFromEx(&src, 0, 0);
    EXPECT_EQ(to.length(), 3) << "nothing for n 0";
}

// Before pasting: an equation line keeps only inline objects, a paragraph drops bookmarks that
// no registry lists.
TEST(TextLines, OnPreInsertRemovesObjectsThatDoNotBelong)
{
    PlainLine eq;
    Fill(eq, u"ab");
    eq.AddChrObj(new esTmplBookMark(0), 1, nullptr);
    eq.AddChrObj(new texttest::Probe(), 0, nullptr);
    eq.OnPreInsert(nullptr);
    EXPECT_EQ(Text(eq), u"\x08" u"ab");
    ExpectObjectsHome(eq);
    esPara para;
    Fill(para, u"ab");
    para.AddChrObj(new esTmplBookMark(0), 1, nullptr);
    para.OnPreInsert(nullptr);
    EXPECT_EQ(Text(para), u"ab");
}

namespace
{
esPrivateChar* PrivateChar(WORD font)
{
    esPrivateChar* c = new esPrivateChar();
    c->ResetFont(font, nullptr);
    return c;
}
} // namespace

// Replacing single characters: a letter, an object by a letter, a letter by an object; control
// characters refuse. One undo brings back the letters, the object and its font; redo repeats.
TEST(TextLines, ReplaceSwapsOneCharacterAndUndoRestoresObjectsAndFonts)
{
    HistoryBox history({u"abc\t"});
    auto& [open, box] = history;
    esTextLine* line = box.GetFirst();
    ASSERT_EQ(line->AddChrObj(PrivateChar(9), 1, nullptr), 1);
    ASSERT_EQ(Text(*line), u"a\x08" u"bc\t");

    EXPECT_EQ(line->Replace(0, u'x', 0, nullptr), 1);
    EXPECT_EQ(line->Replace(1, u'y', 0, nullptr), 1);
    EXPECT_EQ(line->GetChrObj(1), nullptr);
    EXPECT_EQ(line->GetFontAt(1), 9) << "the object's font stays without a sheet";
    esPrivateChar* added = PrivateChar(11);
    EXPECT_EQ(line->Replace(2, added), 1);
    EXPECT_EQ(Text(*line), u"xy\x08" u"c\t");
    EXPECT_EQ(line->GetChrObj(2), added);
    ExpectObjectsHome(*line);

    // A tab, a placeholder code, a position outside: nothing changes.
    esPrivateChar refused;
    EXPECT_EQ(line->Replace(4, u'z', 0, nullptr), 0);
    EXPECT_EQ(line->Replace(4, &refused), 0);
    EXPECT_EQ(line->Replace(0, (WCHAR)5, 0, nullptr), 0);
    EXPECT_EQ(line->Replace(9, u'z', 0, nullptr), 0);
    EXPECT_EQ(refused.GetParent(), nullptr);
    EXPECT_EQ(Text(*line), u"xy\x08" u"c\t");

    open.UndoLast();
    EXPECT_EQ(Text(*line), u"a\x08" u"bc\t");
    EXPECT_EQ(line->GetFontAt(0), 7);
    EXPECT_EQ(line->GetFontAt(2), 7);
    ASSERT_NE(line->GetChrObj(1), nullptr);
    EXPECT_TRUE(line->GetChrObj(1)->isKindOf(esPrivateChar::ID()));
    EXPECT_EQ(static_cast<esCharEx*>(line->GetChrObj(1))->GetFont(), 9);
    ExpectObjectsHome(*line);

    open.RedoLast();
    EXPECT_EQ(Text(*line), u"xy\x08" u"c\t");
    ASSERT_NE(line->GetChrObj(2), nullptr);
    EXPECT_EQ(static_cast<esCharEx*>(line->GetChrObj(2))->GetFont(), 11);
    ExpectObjectsHome(*line);
}

// Past character 65,535 the record still names the replaced character: its position was kept
// in 16 bits, so undo restored a character 65,536 places earlier.
TEST(TextLines, UndoingAReplacePastSixtyFiveThousandRestoresTheRightCharacter)
{
    HistoryBox history({std::u16string(70000, u'a')});
    auto& [open, box] = history;
    esTextLine* line = box.GetFirst();
    ASSERT_EQ(line->length(), 70000);
    const int far = 69000, near = far - 65536;
    EXPECT_EQ(line->Replace(far, u'x', 0, nullptr), 1);
    esPrivateChar* added = PrivateChar(11);
    EXPECT_EQ(line->Replace(far + 1, added), 1);
    open.UndoLast();
    EXPECT_EQ(line->GetAt(far), u'a');
    EXPECT_EQ(line->GetAt(far + 1), u'a');
    EXPECT_EQ(line->GetAt(near), u'a');
    EXPECT_EQ(line->GetAt(near + 1), u'a');
    EXPECT_EQ(Text(*line), std::u16string(70000, u'a'));
    open.RedoLast();
    EXPECT_EQ(line->GetAt(far), u'x');
    ASSERT_NE(line->GetChrObj(far + 1), nullptr);
    EXPECT_EQ(line->GetAt(near), u'a');
}

// A block that names no character or object to restore is handed back and changes nothing.
TEST(TextLines, UnreplaceHandsBackADamagedBlockUnchanged)
{
    PlainLine line;
    Fill(line, u"ab");
    const std::vector<std::vector<BYTE>> blocks = {
        {0, 0, 0, 0, 'x'},                  // short
        {5, 0, 0, 0, 'x', 0, 7, 0},         // past the end
        {0, 0, 1, 0, 'x', 0, 7, 0},         // past the end by its high word
        {0, 0, 0, 0, 5, 0, 7, 0},           // a placeholder code without an object
        {0, 0, 0, 0, 8, 0, 0xFF, 0},        // an object of an unknown type
        {0, 0, 0, 0, 8, 0, 37, 0, 1},       // an object cut short
    };
    for (const std::vector<BYTE>& b : blocks)
    {
        std::vector<BYTE> copy = b;
        int size = (int)copy.size();
        EXPECT_EQ(line.Unreplace(copy.data(), size), copy.data());
        EXPECT_EQ(size, (int)b.size());
        EXPECT_EQ(Text(line), u"ab");
        EXPECT_EQ(line.GetFontAt(0), 7);
    }
}

// Reproduce hands the whole content, objects included, to a fresh paragraph before the line,
// which stays empty; a line class without MakeNew and a line outside a box change nothing.
TEST(TextLines, ReproduceMovesTheContentIntoAFreshLineBefore)
{
    TestBox box(ES_BOX_CELL);
    Build(box, {u"one", u"two"}, true);
    esTextLine* old = box.GetLast();
    old->m_wFont = 3;
    old->m_wLineExtra = 40;
    old->AddChrObj(PrivateChar(9), 1, nullptr);
    esTextLine* fresh = old->Reproduce();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isKindOf(esPara::ID()));
    EXPECT_EQ(box.GetLineCount(), 3u);
    EXPECT_EQ(old->m_pPrev, fresh);
    EXPECT_EQ(fresh->m_pPrev, box.GetFirst());
    EXPECT_EQ(fresh->GetParent(), &box);
    EXPECT_EQ(Text(*fresh), u"t\x08" u"wo");
    EXPECT_EQ(fresh->m_wFont, 3);
    EXPECT_EQ(fresh->m_wLineExtra, 40);
    ExpectObjectsHome(*fresh);
    EXPECT_EQ(old->length(), 0);
    EXPECT_EQ(old->GetChrObj(1), nullptr);
    // The fresh line edits like any other.
    fresh->InsertString(u"!", 1, 7, -1);
    EXPECT_EQ(Text(*fresh), u"t\x08" u"wo!");

    TestBox plain;
    Build(plain, {u"ab"});
    EXPECT_EQ(plain.GetFirst()->Reproduce(), nullptr);
    EXPECT_EQ(plain.GetLineCount(), 1u);
    PlainLine loose;
    EXPECT_EQ(loose.Reproduce(), nullptr);
}
