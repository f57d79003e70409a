// Completion entries and formula lines put in at the caret: what goes in, where the caret goes,
// the exact payload the formula lines travel in, and one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/formula/estemplates.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/text/epos.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/erange.h"

using linetest::Text;

namespace
{
// A body table of one paragraph laid out in a wide column; the controller bound to it.
struct InsertBody
{
    explicit InsertBody(const std::u16string& text) : InsertBody({text}) {}
    // Members are built in the order they are declared, not in the order of this list, so the
    // document exists before the controller asks it for its style sheet. The body then sets up in
    // steps: the table gets its parent, font 0 is made, the text is laid out with that sheet, and
    // only then is the controller bound to the finished table.
    InsertBody(std::initializer_list<std::u16string> texts)
        : table(ES_TYPE_TOP_TABLE, texts), ui(doc.GetStyleSheet()), column(20000)
    {
        table.SetParent(doc.get_ppl());
        doc.GetStyleSheet()->CheckMakeFont0();
        table.LayOut(column, doc.GetStyleSheet());
        ui.SetTextUI(&table);
    }
    // Unbinds the controller while the table is still alive; members are destroyed only after this
    // body has run.
    ~InsertBody() { ui.SetTextUI(nullptr); }
    esPara* para() const { return table.Para(0); }
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    // Puts a bare caret in the first paragraph and drops a selection if there is one; pos counts
    // the characters in front of the caret.
    void At(int pos) { ui.CancelSel(ePos(para(), pos, ES_TRIM_NORMAL)); }
    // Runs edit inside one modification of the document (undo command 501), as the host does.
    template <class Edit> void Modified(Edit edit)
    {
        // A failed ASSERT returns only from this function, with edit not run. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, which stops the test itself.
        ASSERT_NE(doc.OnBeginModify(501), nullptr);
        edit();
        doc.OnEndModify(0, 0);
    }
    // The stored bytes of the body's lines.
    std::vector<BYTE> Bytes() { return estest::StoreBytes(*table.GetFirstCell(), sheet()); }
    // A formula box of plain lines in font 0.
    static std::unique_ptr<esEquBox> Box(std::initializer_list<std::u16string> texts)
    {
        auto box = std::make_unique<esEquBox>();
        for (const std::u16string& t : texts)
        {
            // The line is never deleted here: Append hands it to the box, which the caller owns
            // through the returned pointer.
            auto* line = new esEQLine();
            linetest::Fill(*line, t, 0);
            box->Append(line);
        }
        return box;
    }

    edittest::WritingDoc doc;
    edittest::TextTable table;
    esTextUI ui;
    layouttest::LineColumn column;
};
} // namespace

TEST(FormulaLinesInsert, ThePayloadHoldsTheFieldsInOrder)
{
    InsertBody b(u"abc");
    auto box = InsertBody::Box({u"x+y", u"z"});
    zMemory m;
    {
        // The scope ends the writing archive before the second archive reads the same memory.
        zArchive out(&m, 0);
        ASSERT_EQ(esTextUI::WriteEquationPayload(out, box.get(), b.sheet()), 1);
    }
    ASSERT_FALSE(b.sheet()->IsLocked()) << "the writing pass is ended";
    zArchive in(&m, 1);
    // The reader needs a pass of its own on the sheet, closed by EndSerilize below. The sheet
    // comes first in the payload, ahead of the type, the width, the count and the lines, so it
    // must be read first or the later reads start at the wrong place.
    ASSERT_TRUE(b.sheet()->BeginSerilize(2, 0x02000837));
    b.sheet()->Serialize(in, 0xFFFF);
    EXPECT_EQ(in.ReadWord(), box->type()) << "source type";
    EXPECT_EQ(in.ReadInt32(), 2000) << "width";
    ASSERT_EQ(in.ReadDWord(), 2u) << "line count";
    const std::u16string texts[] = {u"x+y", u"z"};
    for (const std::u16string& t : texts)
    {
        EXPECT_EQ(in.ReadWord(), (WORD)ES_TYPE_EQLINE);
        esEQLine line;
        // The type word in front of the line has already been consumed by the check above, so the
        // type is set by hand before the text and then the style are read.
        line.SetType(ES_TYPE_EQLINE);
        line.ReadText(in, b.sheet());
        line.ReadStyle(in, b.sheet());
        EXPECT_EQ(Text(line), t);
    }
    EXPECT_EQ(in.ReadDWord(), 0u) << "end mark";
    EXPECT_EQ(in.GetPosition(), (LONG)m.GetLength()) << "nothing after the end mark";
    b.sheet()->EndSerilize();
}

TEST(FormulaLinesInsert, TheLinesGoInAsFormulaTextInOneUndoStep)
{
    InsertBody b(u"abc");
    b.At(1);
    const std::vector<BYTE> before = b.Bytes();
    // The font of "a", the character in front of the caret at 1, supplies the height expected of
    // the inserted text.
    const esFont* caretFont = b.sheet()->GetStyleObj(b.para()->GetFontAt(0));
    ASSERT_NE(caretFont, nullptr);
    const int height = caretFont->m_nHeight;
    // The box's lines in a format of another height.
    esFont* big = b.sheet()->GetStyleObj(0)->Clone();
    // Doubling the height makes the check below meaningful: lines already as high as the caret's
    // text would pass without being adjusted.
    big->m_nHeight = height * 2;
    const WORD bigIndex = (WORD)b.sheet()->GetIndex(big);
    auto box = InsertBody::Box({u"x+y"});
    // Box filled the line in font 0, so it is emptied and filled again with the taller font's
    // index.
    box->GetFirst()->ClearAllContent(1);
    linetest::Fill(*box->GetFirst(), u"x+y", bigIndex);
    // The current undo object is noted before the step opens and again inside it. InsertEquation
    // has to leave the inner one in place, and OnEndModify has to bring back the outer one.
    esUndo* outside = esObject::GetUndo();
    ASSERT_NE(b.doc.OnBeginModify(670), nullptr);
    esUndo* open = esObject::GetUndo();
    b.ui.InsertEquation(box.get());
    EXPECT_EQ(esObject::GetUndo(), open) << "recording is restored";
    b.doc.OnEndModify(0, 0);
    EXPECT_EQ(esObject::GetUndo(), outside);
    EXPECT_EQ(Text(*b.para()), u"ax+ybc");
    EXPECT_EQ(b.ui.caret().Owner(), b.para());
    EXPECT_EQ(b.ui.caret().Pos(), 4) << "the caret behind the lines";
    // The three inserted characters stand at 1 to 3: "x+y" went in at 1, which also gives the
    // caret 1 + 3 = 4.
    for (int i = 1; i < 4; i++)
    {
        const esFont* f = b.sheet()->GetStyleObj(b.para()->GetFontAt(i));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->m_nHeight, height) << "character " << i << " takes the caret's height";
    }
    EXPECT_FALSE(b.sheet()->IsLocked());
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*b.para()), u"abc");
    EXPECT_EQ(b.Bytes(), before) << "undo restores the stored bytes";
}

TEST(FormulaLinesInsert, NothingHappensWithoutLinesOrCaretLine)
{
    InsertBody b(u"abc");
    b.At(2);
    const std::vector<BYTE> before = b.Bytes();
    esEquBox empty;
    b.ui.InsertEquation(&empty);
    b.ui.InsertEquation(nullptr);
    EXPECT_EQ(b.Bytes(), before);
    EXPECT_EQ(b.ui.caret().Pos(), 2);
    // This controller is never given a text, so it has no caret to insert at.
    esTextUI idle(b.sheet());
    auto box = InsertBody::Box({u"x"});
    idle.InsertEquation(box.get());
    EXPECT_EQ(Text(*box->GetFirst()), u"x") << "no caret line: the box is left alone";
}

TEST(DictionaryEntryInsert, TheEntryReplacesTheTypedKey)
{
    // The key runs from index to the caret. In "abc" with caret 3 and index 1, "bc" goes and XYZ
    // ends at 1 + 3 = 4. In the fourth row the text is a\bc: the key starts at 2, the single
    // backslash at 1 goes with it, and the caret again ends at 4. With two backslashes both stay,
    // so the caret ends at 3 + 3 = 6.
    const struct
    {
        const char* what;
        std::u16string text;
        int caret, index;
        std::u16string after;
        int caretAfter;
    } cases[] = {
        {"a key typed from 1", u"abc", 3, 1, u"aXYZ", 4},
        {"no key (index at the caret)", u"abc", 2, 2, u"abXYZc", 5},
        {"no key (index -1)", u"abc", 2, -1, u"abXYZc", 5},
        {"a key after one backslash takes it", u"a\\bc", 4, 2, u"aXYZ", 4},
        {"a key after two backslashes leaves them", u"a\\\\bc", 5, 3, u"a\\\\XYZ", 6},
    };
    for (const auto& c : cases)
    {
        // Each row gets a fresh document, so neither text nor undo steps carry over from the row
        // before.
        InsertBody b(c.text);
        b.At(c.caret);
        const std::vector<BYTE> before = b.Bytes();
        esPara entry;
        linetest::Fill(entry, u"XYZ", 0);
        ASSERT_NE(b.doc.OnBeginModify(680), nullptr);
        b.ui.InsertDictEntries(&entry, c.index, 0);
        b.doc.OnEndModify(0, 0);
        EXPECT_EQ(Text(*b.para()), c.after) << c.what;
        EXPECT_EQ(b.ui.caret().Owner(), b.para()) << c.what;
        EXPECT_EQ(b.ui.caret().Pos(), c.caretAfter) << c.what;
        EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(Text(*b.para()), c.text) << c.what;
        EXPECT_EQ(b.Bytes(), before) << c.what << ": undo restores the stored bytes";
    }
}

TEST(DictionaryEntryInsert, ASelectionIsReplacedByTheEntry)
{
    InsertBody b(u"abcd");
    b.ui.GetSelector()->Select(b.para(), 1, 3);
    ASSERT_NE(b.ui.GetSelState(), 0);
    const std::vector<BYTE> before = b.Bytes();
    esPara entry;
    linetest::Fill(entry, u"XY", 0);
    ASSERT_NE(b.doc.OnBeginModify(680), nullptr);
    // Index 0 would name "a" as part of a typed key, yet "a" stays: with a selection the index is
    // not used. "bc" goes and the caret ends at 1 + 2 = 3.
    b.ui.InsertDictEntries(&entry, 0, 0);
    b.doc.OnEndModify(0, 0);
    EXPECT_EQ(Text(*b.para()), u"aXYd") << "only the selection goes, not a key";
    EXPECT_EQ(b.ui.caret().Pos(), 3);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Bytes(), before);
}

TEST(EqualLineInsert, InsideAQuestionTheLineGoesAfterTheQuestionsTail)
{
    InsertBody b({u"Question?", u"more", u"after"});
    esStyleSheet* sheet = b.sheet();
    esPara* head = b.table.Para(0);
    esPara* text = b.table.Para(1);
    // The head must have its type first, because the second paragraph takes its own from it. The
    // two asserts after that confirm that the question spans exactly paragraphs 0 and 1.
    ASSERT_EQ(head->OnSetFirstParaType(sheet, 8, 0, -1), 1);
    text->OnSetNextParaTypes(sheet, head);
    ASSERT_EQ(text->GetExamHead(), head);
    ASSERT_EQ(head->GetExamTail(), text);
    // The caret stands in the head, so a line put merely after the caret's paragraph would land at
    // 1; the expected place is 2, behind the tail.
    b.At(2);
    const std::vector<BYTE> before = b.Bytes();
    ASSERT_NO_FATAL_FAILURE(b.Modified([&] { b.ui.InsertEqualLine(); }));
    ASSERT_EQ(b.table.Count(), 4);
    esPara* added = b.table.Para(2);
    EXPECT_EQ(added->length(), 0) << "the new line after the question's last paragraph";
    EXPECT_EQ(Text(*b.table.Para(3)), u"after");
    EXPECT_EQ(b.ui.caret().Owner(), added);
    EXPECT_EQ(b.ui.caret().Pos(), 0);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.table.Count(), 3);
    EXPECT_EQ(b.Bytes(), before) << "undo restores the stored bytes";
}

TEST(EqualLineInsert, TheNewLineTakesNoBreaks)
{
    InsertBody b({u"first", u"second"});
    esStyleSheet* sheet = b.sheet();
    // The breaks are set on a clone, so other paragraphs using the same style keep theirs.
    esParaStyle* broken = b.table.Para(0)->GetStyle(sheet)->Clone();
    broken->SetBreaks(0x2000);
    const int index = sheet->m_paraSheet.GetIndex(broken);
    ASSERT_GE(index, 0);
    b.table.Para(0)->SetStyleIdx((WORD)index);
    b.At(1);
    // Taken after the style change, so undo has to return to a paragraph that still has its
    // breaks.
    const std::vector<BYTE> before = b.Bytes();
    ASSERT_NO_FATAL_FAILURE(b.Modified([&] { b.ui.InsertEqualLine(); }));
    ASSERT_EQ(b.table.Count(), 3);
    esPara* added = b.table.Para(1);
    EXPECT_EQ(added->length(), 0);
    EXPECT_EQ(Text(*b.table.Para(2)), u"second") << "after the caret paragraph";
    ASSERT_NE(added->GetStyle(sheet), nullptr);
    EXPECT_EQ(added->GetStyle(sheet)->GetBreaks(), 0);
    EXPECT_EQ(b.table.Para(0)->GetStyle(sheet)->GetBreaks(), 0x2000) << "the reference keeps its breaks";
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Bytes(), before);
}

TEST(SymbolCharInsert, InChemistryModeAForeignFontMarksTheCharacterAndMakesItPlain)
{
    const struct
    {
        const char* what;
        bool foreign;
        DWORD type;
        bool marked;
    } cases[] = {
        {"the mode's own font", false, ES_FONT_KIND_CUSTOM1, false},
        {"a foreign font", true, ES_FONT_KIND_PLAIN, true},
    };
    for (const auto& c : cases)
    {
        InsertBody b(u"abc");
        esStyleSheet* sheet = b.sheet();
        b.At(1);
        const WCHAR ch = u'H';
        // The expected font depends on the character: slot 6 if the sheet counts it as a custom
        // symbol, slot 9 otherwise. Adding 1 to that ID gives one that is certain to differ.
        const WORD own = sheet->GetSlot(sheet->IsCustSymbolChar(ch) ? 6 : 9).m_wFontID;
        const WORD fontId = c.foreign ? (WORD)(own + 1) : own;
        sheet->GetActiveFont()->SetType(ES_FONT_KIND_CUSTOM1);
        const std::vector<BYTE> before = b.Bytes();
        ASSERT_NO_FATAL_FAILURE(b.Modified([&] { b.ui.InsertSymbolChar(ch, fontId, nullptr); }));
        ASSERT_EQ(Text(*b.para()), u"aHbc") << c.what;
        const esFont* font = sheet->GetStyleObj(b.para()->GetFontAt(1));
        ASSERT_NE(font, nullptr) << c.what;
        EXPECT_EQ(font->GetType(), c.type) << c.what;
        EXPECT_EQ((font->m_dwFlags & 0x800000) != 0, c.marked) << c.what;
        // The font ID is compared only for the mode's own font; the foreign row checks just the
        // type and the mark.
        if (!c.foreign)
        {
            EXPECT_EQ(font->m_wFontID, own) << c.what;
        }
        EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(b.Bytes(), before) << c.what;
    }
}

TEST(DictionaryEntryInsert, AnEntryWithAFormulaPutsTheCaretInItsFirstEmptyBox)
{
    InsertBody b(u"ab");
    b.At(2);
    const std::vector<BYTE> before = b.Bytes();
    esPara entry;
    linetest::Fill(entry, u"x", 0);
    auto* frac = new esTmplFrac();
    frac->CreateItem(0, b.sheet());
    // The formula passes to the entry here and on to the text with the insertion, so the test
    // never deletes it.
    entry.AppendChrObj(frac);
    ASSERT_NE(b.doc.OnBeginModify(680), nullptr);
    b.ui.InsertDictEntries(&entry, -1, 0);
    b.doc.OnEndModify(0, 0);
    // "ab" plus "x" plus the formula, which counts as one character, makes 4 and puts the formula
    // at 3. The same pointer is expected there, so the object itself is moved and not copied.
    ASSERT_EQ(b.para()->length(), 4);
    EXPECT_EQ(b.para()->GetChrObj(3), frac) << "the formula moved into the text";
    ASSERT_NE(frac->box(0), nullptr);
    EXPECT_EQ(b.ui.caret().Owner(), frac->box(0)->GetFirst()) << "the caret in the empty numerator";
    // From here on frac is not used again, since undo takes the formula out of the text.
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*b.para()), u"ab");
    EXPECT_EQ(b.Bytes(), before);
}
