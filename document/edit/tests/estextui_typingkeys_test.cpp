// The editing keys' results on small texts: Space after a punctuation mark beside CJK text and at
// the end of math input, Backspace on a question head, Tab and Shift+Tab as level changes, and
// the tone and u keys of a pinyin box. Each row types one key into its own fixture and reads the
// text, the caret and the result back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/formula/estemplates.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/tables/escell.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/text/esequbox.h"

using linetest::Text;

namespace
{
const DWORD kAutoSpace = 0x800;

// Holds Shift down through the thread's key state while alive.
struct TypingShift
{
    explicit TypingShift(bool on) { Set(on ? 0x80 : 0); }
    ~TypingShift() { Set(0); }
    static void Set(BYTE state)
    {
        BYTE keys[256] = {};
        keys[VK_SHIFT] = state;
        SetKeyboardState(keys);
    }
};

// Option word one as a row wants it, restored after the row.
struct TypingOptions
{
    explicit TypingOptions(DWORD set) : saved(esSetting::m_Options.Options1)
    {
        esSetting::m_Options.Options1 = (saved & ~kAutoSpace) | set;
    }
    ~TypingOptions() { esSetting::m_Options.Options1 = saved; }
    DWORD saved;
};

// A body of paragraphs in font 0, laid out, with a controller on it.
struct Typing
{
    explicit Typing(std::initializer_list<std::u16string> texts) : body(ES_TYPE_TOP_TABLE, texts), ui(doc.GetStyleSheet())
    {
        body.SetParent(doc.get_ppl());
        sheet()->CheckMakeFont0();
        body.LayOut(column, sheet());
        ui.SetTextUI(&body);
    }
    ~Typing() { ui.SetTextUI(nullptr); }
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    int Type(const std::u16string& keys)
    {
        for (char16_t c : keys) ui.OnChar(c, 1, 0);
        esUpdateRect rect(0, 0);
        return ui.FlushTyping(&doc, &rect).edit;
    }
    void Caret(esTextLine* line, int pos) { ui.CancelSel(ePos(line, pos, ES_TRIM_NORMAL)); }
    // Font 0 in another face, registered.
    WORD FontInFace(WORD face)
    {
        esFont* font = sheet()->GetFont(0, 1.0f)->Clone();
        font->m_wFontID = face;
        return (WORD)sheet()->GetIndex(font);
    }

    edittest::WritingDoc doc;
    edittest::TextTable body;
    esTextUI ui;
    layouttest::LineColumn column{400000};
};

// An installed face that has both characters, or 0xFFFF.
WORD FaceWith(esFontList& list, WCHAR a, WCHAR b)
{
    for (WORD id = 0; id < list.GetFontCount(); id++)
        if (list.IsHasChr(id, a) && list.IsHasChr(id, b)) return id;
    return 0xFFFF;
}

// A pinyin template after the paragraph's first character whose slot reads text; the caret at
// the slot's end.
esTextLine* PinyinBox(Typing& t, const std::u16string& text)
{
    esPara* para = t.body.Para(0);
    auto* tmpl = new esTmplPinYin();
    tmpl->AddChild(1, 0);
    if (!para->AddChrObj(tmpl, 1, nullptr)) return nullptr;
    esTextLine* slot = tmpl->First()->GetFirst();
    linetest::Fill(*slot, text, 0);
    t.Caret(slot, slot->length());
    return slot;
}
} // namespace

// Space behind a punctuation mark: after CJK text in a face with the CJK form, the mark takes
// that form and the space is consumed; with automatic spacing the mark keeps its form in the
// CJK face and the space is typed; after Latin text nothing is corrected. Undo gives the comma
// back.
TEST(TypingKeys, SpaceCorrectsAPunctuationMarkAfterCjkText)
{
    fonttest::InstalledFonts fonts;
    ASSERT_EQ(fonts.ok, 1);
    const WORD cjkFace = FaceWith(fonts.list, 0x4E2D, 0xFF0C);
    if (cjkFace == 0xFFFF) GTEST_SKIP() << "no installed face has U+4E2D and U+FF0C";
    struct Row
    {
        const char* name;
        std::u16string text;
        bool cjkFont;
        DWORD options;
        int result;
        std::u16string after;
        bool markInCjkFace;
    } rows[] = {
        {"CJK form", u"\u4E2D,", true, 0, ES_EDIT_LINE, u"\u4E2D\uFF0C", true},
        {"automatic spacing", u"\u4E2D,", true, kAutoSpace, ES_EDIT_LINE, u"\u4E2D, ", true},
        {"after Latin", u"ab,", false, 0, ES_EDIT_LINE, u"ab, ", false},
        {"no mark", u"\u4E2D\u6587", true, 0, ES_EDIT_LINE, u"\u4E2D\u6587 ", true},
    };
    for (const Row& r : rows)
    {
        TypingOptions options(r.options);
        Typing t{u""};
        esPara* para = t.body.Para(0);
        const WORD font = r.cjkFont ? t.FontInFace(cjkFace) : 0;
        linetest::Fill(*para, r.text, font);
        t.Caret(para, para->length());
        const int steps = t.doc.get_ppl()->GetUndoObj()->GetCount();
        EXPECT_EQ(t.Type(u" "), r.result) << r.name;
        EXPECT_EQ(Text(*para), r.after) << r.name;
        const esFont* mark = t.sheet()->GetStyleObj(para->GetFontAt((int)r.text.size() - 1));
        ASSERT_NE(mark, nullptr) << r.name;
        EXPECT_EQ(mark->m_wFontID == cjkFace, r.markInCjkFace) << r.name;
        EXPECT_EQ(t.ui.caret().Pos(), (int)r.after.size()) << r.name;
        ASSERT_EQ(t.doc.get_ppl()->GetUndoObj()->GetCount(), steps + 1) << r.name;
        EXPECT_EQ(t.doc.OnUnset(1), 1);
        EXPECT_EQ(Text(*para), r.text) << r.name << ": undone";
        EXPECT_EQ(para->GetFontAt((int)r.text.size() - 1), font) << r.name << ": the font undone";
    }
}

// Space that ends math input at a top line: the mode becomes text and the caret answers; with
// automatic spacing and no space around the caret the space is typed, in text mode.
TEST(TypingKeys, SpaceEndsMathInputAndWithAutomaticSpacingIsTyped)
{
    struct Row
    {
        DWORD options;
        std::u16string text;
        int result;
        std::u16string after;
    } rows[] = {
        {0, u"abc", ES_EDIT_CARET, u"abc"},
        {kAutoSpace, u"abc", ES_EDIT_LINE, u"abc "},
        {kAutoSpace, u"abc ", ES_EDIT_CARET, u"abc "},
    };
    for (const Row& r : rows)
    {
        TypingOptions options(r.options);
        Typing t{r.text};
        t.Caret(t.body.Para(0), (int)r.text.size());
        t.sheet()->SetActiveFontType(ES_FONT_KIND_MATH);
        ASSERT_EQ(t.ui.GetInputMode(), ES_INPUT_MATH);
        const WORD old = t.ui.BeginContrl(esTextUI::ES_CONTRL_SPACE_ENDS_MATH, 0);
        t.ui.m_keyTimes.nSpaceState = 1;
        t.ui.OnChar(' ', 1, 0);
        EXPECT_EQ(t.ui.EndCharEx(nullptr), r.result) << std::hex << r.options << " " << (int)r.text.size();
        t.ui.EndContrl(old);
        EXPECT_EQ(t.ui.GetInputMode(), ES_INPUT_TEXT);
        EXPECT_EQ(Text(*t.body.Para(0)), r.after);
    }
}

// Backspace at the start of a question head takes its question type away once the paragraph's
// own steps (its number, level and indent) are gone; it never joins the paragraph before. Undo
// gives the type back.
TEST(TypingKeys, BackspaceOnAQuestionHeadResetsItsType)
{
    Typing t{u"intro", u"What is it?"};
    esPara* head = t.body.Para(1);
    ASSERT_EQ(head->OnSetFirstParaType(t.sheet(), 8, 0, -1), 1);
    ASSERT_TRUE(head->IsQueHead());
    int presses = 0;
    while (t.body.Para(1)->IsQueHead() && presses < 5)
    {
        t.Caret(t.body.Para(1), 0);
        EXPECT_EQ(t.Type(u"\b"), ES_EDIT_STRUCTURE) << presses;
        ASSERT_EQ(t.body.Count(), 2) << "joined at press " << presses;
        presses++;
    }
    EXPECT_FALSE(t.body.Para(1)->IsQueHead()) << "still a question after " << presses << " presses";
    EXPECT_EQ(t.body.Para(1)->GetNature(), 0);
    EXPECT_EQ(Text(*t.body.Para(1)), u"What is it?");
    EXPECT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_TRUE(t.body.Para(1)->IsQueHead()) << "undone";
}

// Tab over a selection that starts its paragraph, and Shift+Tab at a paragraph's start, change
// the level; a selection behind text leaves the Tab to be typed.
TEST(TypingKeys, TabAndShiftTabChangeTheLevelWithASelectionOrAtTheStart)
{
    struct Row
    {
        const char* name;
        int selFrom;
        int selTo;
        bool shift;
        int levelBefore;
        int result;
        int levelAfter;
        std::u16string after;
    } rows[] = {
        {"selection from the start", 0, 3, false, 0, ES_EDIT_STRUCTURE, 1, u"second"},
        {"selection made backwards", 3, 0, false, 0, ES_EDIT_STRUCTURE, 1, u"second"},
        {"selection, Shift", 0, 3, true, 1, ES_EDIT_STRUCTURE, 0, u"second"},
        {"caret at the start, Shift", 0, 0, true, 2, ES_EDIT_STRUCTURE, 1, u"second"},
        {"selection behind text: typed over it", 2, 4, false, 0, ES_EDIT_STRUCTURE, 0, u"se\tnd"},
    };
    for (const Row& r : rows)
    {
        Typing t{u"first", u"second"};
        esPara* para = t.body.Para(1);
        for (int i = 0; i < r.levelBefore; i++) para->OnAdjustLevel(1, t.sheet(), 0, nullptr);
        ASSERT_EQ(para->GetLevel(), r.levelBefore) << r.name;
        if (r.selFrom == r.selTo)
            t.Caret(para, r.selFrom);
        else
            t.ui.GetSelector()->Select(ePos(para, r.selFrom, ES_TRIM_NORMAL), ePos(para, r.selTo, ES_TRIM_NORMAL), 0);
        TypingShift shift(r.shift);
        EXPECT_EQ(t.Type(u"\t"), r.result) << r.name;
        EXPECT_EQ(t.body.Para(1)->GetLevel(), r.levelAfter) << r.name;
        EXPECT_EQ(Text(*t.body.Para(1)), r.after) << r.name;
    }
}

// The keys of a pinyin box: tone digits, the grave accent and the space (the next tone) retone
// the syllable; "=" and "-" turn u after the initial into u with diaeresis and back; keys that
// change nothing are consumed; other characters are typed.
TEST(TypingKeys, ThePinyinBoxTakesToneAndUKeys)
{
    struct Row
    {
        std::u16string reading;
        std::u16string key;
        int result;
        std::u16string after;
    } rows[] = {
        {u"ma", u"3", ES_EDIT_LINE, u"m\u01CE"},
        {u"ma", u"9", ES_EDIT_LINE, u"m\u0101"},
        {u"ma", u"5", ES_EDIT_LINE, u"m\u0251"},
        {u"m\u01CE", u" ", ES_EDIT_LINE, u"m\u00E0"},
        {u"m\u00E0", u" ", ES_EDIT_LINE, u"m\u0251"},
        {u"zh\u014Dng", u" ", ES_EDIT_LINE, u"zh\u00F3ng"},
        {u"ai", u"3", ES_EDIT_LINE, u"\u01CEi"},
        {u"m\u01CE", u"3", ES_EDIT_CONSUMED, u"m\u01CE"},
        {u"lu", u"=", ES_EDIT_LINE, u"l\u00FC"},
        {u"l\u01DA", u"-", ES_EDIT_LINE, u"l\u01D4"},
        {u"la", u"=", ES_EDIT_CONSUMED, u"la"},
        {u"xyz", u"2", ES_EDIT_CONSUMED, u"xyz"},
        {u"ma", u"!", ES_EDIT_LINE, u"ma!"},
    };
    for (const Row& r : rows)
    {
        Typing t{u"ab"};
        esTextLine* slot = PinyinBox(t, r.reading);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(t.Type(r.key), r.result) << std::string(r.key.begin(), r.key.end());
        EXPECT_EQ(Text(*slot), r.after) << std::string(r.key.begin(), r.key.end());
        if (r.result == ES_EDIT_LINE && r.key != u"!")
        {
            EXPECT_EQ(t.doc.OnUnset(1), 1);
            EXPECT_EQ(Text(*slot), r.reading) << "undone";
        }
    }
}

// Backspace at the very start of a second body section selects back to the end of the first
// (the caret answers) and changes nothing; a second Backspace deletes the break between them.
TEST(TypingKeys, BackspaceAtASectionsStartSelectsBackThenJoins)
{
    Typing t{u"first", u"second"};
    t.Caret(t.body.Para(1), 3);
    ASSERT_NE(t.ui.InsertSectionBreak(3, 0), nullptr) << "the body splits into two sections";
    esCell* cell = t.body.GetFirstCell();
    ASSERT_NE(cell->m_pNext, nullptr);
    esTextLine* start = cell->m_pNext->GetFirst();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Text(*start), u"ond");
    t.Caret(start, 0);
    EXPECT_EQ(t.Type(u"\b"), ES_EDIT_CARET);
    EXPECT_NE(t.ui.GetSelState(), 0) << "the break is selected";
    EXPECT_EQ(Text(*start), u"ond");
    EXPECT_NE(t.body.GetFirstCell()->m_pNext, nullptr) << "nothing deleted yet";
    EXPECT_EQ(t.Type(u"\b"), ES_EDIT_STRUCTURE);
    EXPECT_EQ(t.body.GetFirstCell()->m_pNext, nullptr) << "one section again";
    std::u16string all;
    for (int i = 0; i < t.body.Count(); i++) all += Text(*t.body.Para(i));
    EXPECT_EQ(all, u"firstsecond") << "no text lost";
}

// Enter at the first position of a bulleted paragraph opens a new paragraph before it and keeps
// the bulleted text whole.
TEST(TypingKeys, EnterAtABulletedStartBreaksBeforeIt)
{
    Typing t{u"intro", u"item"};
    esStyleSheet* sheet = t.sheet();
    const WORD bullet = (WORD)sheet->m_bulletSheet.GetIndex(new esBultStyle(0x25CF));
    esPara* item = t.body.Para(1);
    esParaStyle* style = item->GetStyle(sheet)->Clone();
    style->m_wBullet = bullet;
    item->ApplyStyleClone(sheet, style, nullptr);
    item->CheckBulletState(sheet);
    t.column.Layout(*item, sheet);
    item->EraseModifyFlags(1);
    ASSERT_NE(item->GetBullet(), nullptr);
    t.Caret(item, 0);
    EXPECT_EQ(t.Type(u"\r"), ES_EDIT_STRUCTURE);
    ASSERT_EQ(t.body.Count(), 3);
    EXPECT_EQ(Text(*t.body.Para(1)), u"");
    EXPECT_EQ(Text(*t.body.Para(2)), u"item");
    EXPECT_EQ(t.ui.caret().Pos(), 0);
}
