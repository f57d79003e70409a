#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "document/animation/esrole.h"
#include "document/formula/estemplates.h"
#include "document/text/esequbox.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"

using namespace linetest;

// Lines indexed 0, 0, 5, 9 (forward) and 5, 9 (backward).
TEST(LineBoxes, GetAtFindsTheLineByIndex)
{
    TestBox box;
    Build(box, {u"a", u"b", u"c", u"d"});
    const UINT orders[] = {0, 0, 5, 9};
    int k = 0;
    for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext) l->m_nOrder = orders[k++];
    struct Case
    {
        UINT index;
        int forward;
        UINT found;
    };
    for (const Case& c : {Case{7, 1, 5}, Case{7, 0, 9}, Case{12, 1, 9}, Case{5, 0, 5}, Case{0, 1, 0}})
    {
        esTextLine* l = box.GetAt(c.index, c.forward);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->m_nOrder, c.found) << c.index << " " << c.forward;
    }
    TestBox two;
    Build(two, {u"a", u"b"});
    two.GetFirst()->m_nOrder = 5;
    two.GetLast()->m_nOrder = 9;
    EXPECT_EQ(two.GetAt(3, 0), two.GetFirst());
    TestBox empty;
    EXPECT_EQ(empty.GetAt(0, 1), nullptr);
    EXPECT_FALSE(empty.begin().IsValid()) << "an empty box answers a position without a line";
    EXPECT_FALSE(empty.end().IsValid());
    EXPECT_EQ(empty.IsEmpty(), 1);
}

TEST(LineBoxes, TheChainKeepsItsEndsAndIndexes)
{
    TestBox box;
    esTextLine* a = new PlainLine();
    box.Append(a);
    EXPECT_EQ(box.GetFirst(), a);
    EXPECT_EQ(box.GetLast(), a);
    EXPECT_EQ(a->m_pPrev, nullptr);
    a->m_nOrder = 4;
    esTextLine* b = new PlainLine();
    box.Append(b);
    EXPECT_EQ(b->m_nOrder, 4u) << "an appended line takes the last line's index";
    esTextLine* front = new PlainLine();
    box.Insert(front, nullptr, 1);
    EXPECT_EQ(box.GetFirst(), front);
    esTextLine* back = new PlainLine();
    box.Insert(back, nullptr, 0);
    EXPECT_EQ(box.GetLast(), back);
    EXPECT_EQ(back->GetParent(), &box);
    box.DetachLines(a, b);
    EXPECT_EQ(front->m_pNext, back);
    EXPECT_EQ(back->m_pPrev, front);
    box.InsertTextLines(front, a, b, 1);
    EXPECT_EQ(box.GetLineCount(), 4u);
    EXPECT_EQ(front->m_pNext, a);
    EXPECT_EQ(b->m_pNext, back);
    back->DeleteSlef(0, 0);
    EXPECT_EQ(box.GetLast(), b);
    EXPECT_EQ(b->m_pNext, nullptr);
}

// Spaces, tabs and line breaks leave a box empty; one inline object does not.
TEST(LineBoxes, IsEmptyLooksForVisibleCharactersAndObjects)
{
    TestBox box;
    Build(box, {u" \t ", u"\n"});
    EXPECT_EQ(box.IsEmpty(), 1);
    box.GetLast()->AddChrObj(new esCharEx(), 0, nullptr);
    EXPECT_EQ(box.IsEmpty(), 0);
}

TEST(LineBoxes, PlainTextJoinsCellLinesWithCrLfAndOthersWithAComma)
{
    TestBox cell(ES_BOX_CELL);
    Build(cell, {u"ab", u"cd"});
    EXPECT_EQ(eqtest::PlainText(cell), u"ab\r\ncd");
    TestBox equation(ES_BOX_EQUATION);
    Build(equation, {u"ab", u"cd"});
    EXPECT_EQ(eqtest::PlainText(equation), u"ab,cd");
    TestBox empty;
    EXPECT_EQ(eqtest::PlainText(empty), u"");
}

// An undo snapshot: type code, flags, count, then per line its type code and content, the role
// word and nothing of the object part outside a history.
TEST(LineBoxes, AnUndoSnapshotWritesTypeFlagsCountAndLines)
{
    TestBox box(ES_BOX_EQUATION);
    box.SetFlags(0x21);
    Build(box, {u"a", u""});
    zMemory m(64);
    {
        zArchive out(&m, 0);
        box.Serialize(out, nullptr, 0);
    }
    const std::vector<BYTE> expect = {
        5, 0, 0x21, 0, 2, 0, 0, 0,                    // type, flags, count
        3, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 1, 0, 7, 0, 0, 0, // line 1 and its extra height
        3, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // line 2: empty
        0xFF, 0xFF,                                   // no role
    };
    EXPECT_EQ(estest::MemoryBytes(m), expect);
    zArchive in(&m, 1);
    in.ReadWord();
    TestBox back(ES_BOX_EQUATION);
    back.Serialize(in, nullptr, 0);
    EXPECT_EQ(back.IsEqual(&box, nullptr), 1);
    EXPECT_EQ(back.GetLineCount(), 2u);
}

// Before version 0x01050005 the flags are one byte; bit 3 says a 32-bit count follows.
TEST(LineBoxes, OldDocumentsStoreTheFlagsInOneByte)
{
    struct Case
    {
        std::vector<BYTE> head;
        WORD flags;
        UINT lines;
    };
    const Case cases[] = {{{0x0B, 2, 0, 0, 0}, 0x03, 2}, {{0x03}, 0x03, 1}};
    esStyleSheet sheet(nullptr);
    for (const Case& c : cases)
    {
        std::vector<BYTE> data = c.head;
        for (UINT i = 0; i < c.lines; i++)
        {
            // An empty line: base font, count 0 (no extra height in these versions).
            const BYTE line[] = {0, 0, 0, 0, 0, 0};
            data.insert(data.end(), line, line + sizeof(line));
        }
        zMemory m(64);
        Put(m, data);
        zArchive in(&m, 1);
        ASSERT_TRUE(sheet.BeginSerilize(4, 0x01050004));
        TestBox box;
        box.Serialize(in, &sheet, 0);
        sheet.EndSerilize();
        EXPECT_EQ(box.GetFlags(), c.flags);
        EXPECT_EQ(box.GetLineCount(), c.lines);
        EXPECT_EQ(in.GetPosition(), (LONG)data.size());
    }
}

// Every prefix of a stored box raises the memory exception and leaves the box empty.
TEST(LineBoxes, EveryPrefixOfAStoredBoxRaises)
{
    TestBox box;
    Build(box, {u"ab\tc", u"de"});
    box.GetFirst()->AddChrObj(new esBlankBox(), 1, nullptr);
    zMemory m(64);
    {
        zArchive out(&m, 0);
        box.Serialize(out, nullptr, 0);
    }
    const std::vector<BYTE> whole = estest::MemoryBytes(m);
    for (size_t cut = 2; cut < whole.size(); cut++)
    {
        zMemory pm(64);
        Put(pm, std::vector<BYTE>(whole.begin() + 2, whole.begin() + cut));
        zArchive in(&pm, 1);
        TestBox back;
        EXPECT_THROW(back.Serialize(in, nullptr, 0), int) << cut;
        EXPECT_EQ(back.GetLineCount(), 0u) << cut;
    }
    // A count far beyond the data raises before anything is made.
    zMemory hm(64);
    Put(hm, {0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    zArchive in(&hm, 1);
    TestBox back;
    EXPECT_THROW(back.Serialize(in, nullptr, 0), int);
}

// The lines record: kind 5, the version, the sheet, the source type, width 64000, the count and
// per line its type, text and style; SetData reads it back from the source type on.
TEST(LineBoxes, TheLinesRecordRoundTrips)
{
    esStyleSheet sheet(nullptr);
    TestBox box(ES_BOX_EQUATION);
    Build(box, {u"ab", u"c"});
    box.GetFirst()->m_wLineExtra = 12;
    zMemory m(256);
    {
        zArchive out(&m, 0);
        EXPECT_EQ(box.GetData(out, &sheet), 1);
    }
    zArchive in(&m, 1);
    EXPECT_EQ(in.ReadByte(), 5);
    EXPECT_EQ(in.ReadDWord(), (DWORD)esStyleSheet::kCurrentVersion);
    esStyleSheet reading(nullptr);
    ASSERT_TRUE(reading.BeginSerilize(2, esStyleSheet::kCurrentVersion));
    reading.Serialize(in, 0x10FFFF);
    const LONG at = in.GetPosition();
    EXPECT_EQ(in.ReadWord(), ES_BOX_EQUATION);
    EXPECT_EQ(in.ReadInt32(), 64000);
    EXPECT_EQ(in.ReadDWord(), 2u);
    in.Seek(at, 0);
    TestBox back(ES_BOX_EQUATION);
    EXPECT_EQ(back.SetData(in, &reading), 1);
    reading.EndSerilize();
    ASSERT_EQ(back.GetLineCount(), 2u);
    EXPECT_EQ(Text(*back.GetFirst()), u"ab");
    EXPECT_EQ(back.GetFirst()->m_wLineExtra, 12);
    EXPECT_EQ(Text(*back.GetLast()), u"c");
    // A sheet that cannot begin writes nothing and answers 0.
    ASSERT_TRUE(sheet.BeginSerilize(4, esStyleSheet::kCurrentVersion));
    zMemory none(64);
    zArchive out(&none, 0);
    EXPECT_EQ(box.GetData(out, &sheet), 0);
    EXPECT_EQ(none.GetLength(), 0);
    sheet.EndSerilize();
}

TEST(LineBoxes, SetRoleOnABoxThatHasOneAnswersZero)
{
    esStyleSheet sheet(nullptr);
    OpenHistory open;
    TestBox box(ES_BOX_CELL);
    EXPECT_EQ(box.SetRole(&sheet, nullptr), ES_BOX_CELL) << "without a name only the code";
    EXPECT_EQ(box.GetRole(), nullptr);
    EXPECT_EQ(box.SetRole(&sheet, u"first"), ES_BOX_CELL);
    esRole* role = box.GetRole();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(box.SetRole(&sheet, u"second"), 0);
    EXPECT_EQ(box.GetRole(), role);
    EXPECT_STREQ(reinterpret_cast<const char*>(zwstr(role->GetName()).GetString()),
                 reinterpret_cast<const char*>(zwstr(u"first").GetString()));
    // A box with a role and one without are not equal.
    TestBox plain(ES_BOX_CELL);
    EXPECT_EQ(plain.IsEqual(&box, nullptr), 0);
    EXPECT_EQ(box.DeleteRole(), 1);
    EXPECT_EQ(box.DeleteRole(), 0);
}

// What this table proves: undoing a role record swaps the box's role with the one the record
// names, the record taking the box's old index (0xFFFF for none) and the new role the box as its
// parent; a record without a whole index word changes nothing.
TEST(LineBoxes, UndoingARoleRecordSwapsTheRoleWithTheRecordsIndex)
{
    const struct
    {
        const char* what;
        WORD stored;
        int size;
        int role; // the box's role after: -1 none, else its index in the sheet
    } rows[] = {
        {"another role", 1, 2, 1},
        {"no role", 0xFFFF, 2, -1},
        {"an index the sheet lacks", 9, 2, -1},
        {"a short record", 1, 1, 0},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        OpenHistory open(&sheet);
        TestBox box(ES_BOX_CELL);
        ASSERT_EQ(box.SetRole(&sheet, u"first"), ES_BOX_CELL) << r.what;
        esRole* other = esRole::Create(4);
        other->SetName(u"second");
        ASSERT_EQ(sheet.m_roleSheet.GetIndex(other), 1) << r.what;
        WORD data = r.stored;
        WORD code = ES_UNDO_BOX_ROLE;
        int size = r.size;
        EXPECT_EQ(box.Undata(code, &data, size), &data) << r.what;
        EXPECT_EQ(data, r.size == 2 ? 0 : r.stored) << r.what;
        if (r.role < 0)
        {
            EXPECT_EQ(box.GetRole(), nullptr) << r.what;
            continue;
        }
        ASSERT_EQ(box.GetRole(), sheet.m_roleSheet[r.role]) << r.what;
        if (r.size == 2)
        {
            EXPECT_EQ(box.GetRole()->GetParent(), &box) << r.what;
        }
    }
}

namespace
{
// An in-text object whose layout can be made current.
class LaidOutChar : public esPrivateChar
{
public:
    void Settle() { m_bModified = 0; }
};
} // namespace

// A position inside an object of one of the box's lines is lifted onto that line: behind the
// object only when before is 0 for a stale object; a current object at its origin keeps it in
// front. Positions already in the box stay; ones outside the box or under no object give null.
TEST(LineBoxes, CheckCaretPosLiftsAPositionOutOfAnObject)
{
    TestBox box(ES_BOX_CELL);
    Build(box, {u"abc"});
    esTextLine* line = box.GetFirst();
    LaidOutChar* obj = new LaidOutChar();
    ASSERT_EQ(line->AddChrObj(obj, 1, nullptr), 1);
    TestBox inner;
    inner.SetParent(obj);
    Build(inner, {u"xy"});
    esTextLine* deep = inner.GetFirst();

    struct Case
    {
        bool settled;
        int before;
        int index;
    };
    for (const Case& c : {Case{false, 1, 1}, Case{false, 0, 2}, Case{true, 0, 1}, Case{true, 1, 1}})
    {
        if (c.settled) obj->Settle();
        ePos pos(deep, 1, ES_TRIM_NORMAL);
        EXPECT_EQ(box.CheckCaretPos(pos, c.before), line);
        EXPECT_EQ(pos.Owner(), line);
        EXPECT_EQ(pos.Pos(), c.index) << c.settled << c.before;
        EXPECT_EQ(pos.GetTrim(), ES_TRIM_NORMAL);
    }

    ePos here(line, 3, ES_TRIM_AFTER);
    const ePos kept = here;
    EXPECT_EQ(box.CheckCaretPos(here, 0), line);
    EXPECT_EQ(here, kept);
    EXPECT_EQ(here.GetTrim(), ES_TRIM_AFTER);

    TestBox other;
    Build(other, {u"q"});
    ePos outside(other.GetFirst(), 0, ES_TRIM_NORMAL);
    EXPECT_EQ(box.CheckCaretPos(outside, 0), nullptr);
    EXPECT_EQ(outside.Owner(), other.GetFirst());
    ePos none;
    EXPECT_EQ(box.CheckCaretPos(none, 0), nullptr);

    // A box hung straight under the line, not under one of its objects.
    TestBox hung;
    hung.SetParent(line);
    Build(hung, {u"z"});
    ePos underLine(hung.GetFirst(), 0, ES_TRIM_NORMAL);
    EXPECT_EQ(box.CheckCaretPos(underLine, 0), nullptr);
}

// Scripts holding one line of one box give way to that line's text, nested ones too; scripts
// with more boxes or lines stay. The box does it for every line.
TEST(LineBoxScripts, SingleLineScriptsDissolveIntoTheirText)
{
    auto script = [](int boxes, std::initializer_list<std::u16string> lines) {
        auto* s = new esTmplScript();
        s->AddChild(boxes, 0);
        esEquBox* box = s->box(0);
        bool first = true;
        for (const std::u16string& t : lines)
        {
            if (!first) box->AddLines(1);
            esTextLine* line = box->GetFirst();
            while (line->m_pNext) line = line->m_pNext;
            Fill(*line, t);
            first = false;
        }
        return s;
    };
    TestBox box;
    Build(box, {u"a", u"c", u"e", u"g"});
    esTextLine* one = box.GetFirst();
    one->AppendChrObj(script(1, {u"2"}));
    Fill(*one, u"b");
    esTextLine* two = one->m_pNext;
    two->AppendChrObj(script(2, {u"2"}));
    esTextLine* three = two->m_pNext;
    three->AppendChrObj(script(1, {u"2", u"3"}));
    esTextLine* four = three->m_pNext;
    esTmplScript* outer = script(1, {u""});
    outer->box(0)->GetFirst()->AppendChrObj(script(1, {u"xy"}));
    four->AppendChrObj(outer);

    box.ReleaseSupAndSubs();
    EXPECT_EQ(Text(*one), u"a2b");
    EXPECT_EQ(Text(*four), u"gxy") << "the inner script dissolves in its turn";
    for (esTextLine* line : {one, four})
        for (int i = 0; i < line->length(); i++) EXPECT_EQ(line->GetChrObj(i), nullptr);
    ASSERT_NE(two->GetChrObj(1), nullptr) << "two boxes stay";
    ASSERT_NE(three->GetChrObj(1), nullptr) << "two lines stay";
    EXPECT_EQ(two->length(), 2);
    EXPECT_EQ(three->length(), 2);
}
