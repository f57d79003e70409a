// Character restyling through the controller: the style shield with its two extra bits (Shift
// held through the injected key state, a small selection), the order of the three typing passes
// over every line, a layout placeholder's text box formatting by level, and the character count
// of a selection over two lines.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/testing/esobject_fixture.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/segments/essegplaceholder.h"
#include "document/style/eskinsoku.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/esfonttyper.h"

namespace
{
// Holds Shift down in the injected key state (what GetAsyncKeyState reads) while alive.
struct AsyncShift
{
    // The press is undone in the destructor, so Shift is released even when a failed ASSERT leaves
    // the test early; otherwise later tests would run with the key still down.
    AsyncShift() { keybd_event(VK_SHIFT, 0, 0, 0); }
    ~AsyncShift() { keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0); }
};

// Keeps the library's shield base and puts it back.
struct ShieldBase
{
    ShieldBase() : saved(esFontSheet::get_shield_ex(0xFFFFFFFF)) {}
    ~ShieldBase() { Set(saved); }
    // Removes every bit before adding the new ones, so no bit of the previous base survives into
    // the next case.
    static void Set(DWORD base)
    {
        esFontSheet::remove_shield(0xFFFFFFFF);
        esFontSheet::add_shield(base);
    }
    DWORD saved;
};

struct Styling : edittest::BoundTable
{
    explicit Styling(std::initializer_list<std::u16string> texts) : BoundTable(texts) {}
    void Select(int para, int from, int to) { ui.GetSelector()->Select(body.Para(para), from, to); }
};

// An object in a line that records the typing kind of every pass that reaches it.
class PassRecorder : public esCharEx
{
public:
    // The log is borrowed, so it must outlive every pass that can reach this object.
    PassRecorder(int line, std::vector<std::pair<int, DWORD>>* log) : m_line(line), m_log(log) {}
    // Only notes the pass and changes no font. The order of the log entries is therefore the order
    // in which the passes visited the lines.
    void StylizeFonts(esFontTyper* typer, esUndo*) override { m_log->emplace_back(m_line, typer->GetMode()); }

private:
    int m_line;
    std::vector<std::pair<int, DWORD>>* m_log;
};
} // namespace

TEST(StyleShield, TheBaseOrTheNarrowedBaseWithTheControllersExtras)
{
    // The shield base is shared by the whole process. This guard is declared first so that it is
    // destroyed last and puts the base back after the loop has overwritten it.
    ShieldBase keep;
    Styling s({u"abc def"});
    // With bit 31 set and no extra, the base comes back whole. Any extra drops the low bits 0x54
    // and is or-ed in: 0x80038054 with Shift gives 0x80838000, with both extras 0x80C38000. With
    // bit 31 clear the base adds nothing and just the extras remain, 0 or 0xC00000.
    const struct
    {
        const char* what;
        DWORD base;
        bool shift;
        bool small;
        DWORD expected;
    } cases[] = {
        {"no extras", 0x80038054, false, false, 0x80038054},
        {"Shift held", 0x80038054, true, false, 0x80038000 | 0x800000},
        {"a small selection", 0x80038054, false, true, 0x80038000 | 0x400000},
        {"both", 0x80038054, true, true, 0x80038000 | 0x400000 | 0x800000},
        {"shield off, no extras", 0x00038054, false, false, 0},
        {"shield off, both extras", 0x00038054, true, true, 0x400000 | 0x800000},
    };
    for (const auto& c : cases)
    {
        ShieldBase::Set(c.base);
        if (c.small)
            s.Select(0, 0, 3);
        else
            s.ui.CancelSel(ePos(s.body.Para(0), 1, ES_TRIM_NORMAL));
        // Checks the setup before the shield: three selected characters count as a small
        // selection, a bare caret does not. A wrong mode here would make the shield comparison
        // below meaningless.
        ASSERT_EQ(s.ui.IsSmallSelMode(), c.small ? 1 : 0) << c.what;
        if (c.shift)
        {
            // Lives just for this block, so the key is up again before the next case asks for its
            // shield.
            AsyncShift shift;
            EXPECT_EQ(s.ui.GetStyleShield(), c.expected) << c.what;
        }
        else
            EXPECT_EQ(s.ui.GetStyleShield(), c.expected) << c.what;
    }
}

TEST(StylizeText, WithoutASelectionEveryLineTakesTheThreeKindsInOrder)
{
    // A text box: the whole edited text is its paragraphs.
    layouttest::TestSheet ts;
    edittest::TextBox box({u"ab", u"cd", u"ef"});
    esTextUI ui(&ts.sheet);
    ui.SetTextUI(&box);
    std::vector<std::pair<int, DWORD>> log;
    // Each recorder goes in behind the first character, so every line grows from two to three
    // positions.
    for (int i = 0; i < 3; i++) box.Para(i)->AddChrObj(new PassRecorder(i, &log), 1, nullptr);
    // The caret stands in the middle paragraph, so a run that began at the caret or stayed in its
    // line would miss entries of the expected log.
    ui.CancelSel(ePos(box.Para(1), 0, ES_TRIM_NORMAL));
    ui.OnStylizeText();
    std::vector<std::pair<int, DWORD>> expected;
    for (int i = 0; i < 3; i++)
        for (DWORD kind : {0x40000u, 0x80000u, 0x100000u}) expected.emplace_back(i, kind);
    EXPECT_EQ(log, expected);

    // With a selection only its line is restyled, in the same order.
    log.clear();
    // The end is 3 because the recorder at index 1 lengthened "ef"; the range covers the whole
    // line with the object in it.
    ui.GetSelector()->Select(box.Para(2), 0, 3);
    ui.OnStylizeText();
    EXPECT_EQ(log, (std::vector<std::pair<int, DWORD>>{{2, 0x40000}, {2, 0x80000}, {2, 0x100000}}));
    ui.SetTextUI(nullptr);
}

TEST(SelectionCount, ASelectionOverTwoLinesCountsEachLinePart)
{
    Styling s({u"ab cd", u"ef gh"});
    esStyleSheet* sheet = s.doc.GetStyleSheet();
    // Runs from index 3 of the first line to index 2 of the second. Both spaces sit at index 2,
    // just before the start and just at the excluded end, which is why the space count is 0.
    s.ui.GetSelector()->Select(ePos(s.body.Para(0), 3, ES_TRIM_NORMAL), ePos(s.body.Para(1), 2, ES_TRIM_NORMAL), 0);
    esCharInfo info(sheet);
    EXPECT_EQ(s.ui.CountCharacters(&info), 1);
    EXPECT_EQ(info.m_nCount[esCharInfo::LATIN], 4) << "\"cd\" and \"ef\"";
    EXPECT_EQ(info.m_nCount[esCharInfo::SPACE], 0);
    // The same as the two parts counted by their lines with every category.
    esCharInfo parts(sheet);
    s.body.Para(0)->CountCharacters(&parts, 15, eRange(s.body.Para(0), 3, 5));
    s.body.Para(1)->CountCharacters(&parts, 15, eRange(s.body.Para(1), 0, 2));
    for (int i = 0; i < esCharInfo::COUNTERS; i++) EXPECT_EQ(info.m_nCount[i], parts.m_nCount[i]) << i;
}

namespace
{
struct Placeholder
{
    Placeholder() : holder(new esSegPlaceHolder(&kArea)), ui(&ts.sheet)
    {
        holder->CreateTextBox(&ts.sheet, 1);
        esTextBox* box = holder->GetTextBox();
        linetest::Fill(*box->GetFirst(), u"first", 0);
        for (const char16_t* t : {u"second", u"deeper"})
        {
            auto* para = new esPara();
            linetest::Fill(*para, t, 0);
            box->Append(para);
        }
        // The third paragraph stands one level down.
        esPara* deeper = Para(2);
        // The level is set on a clone, so the style in use by the other two paragraphs stays at
        // level 0.
        esParaStyle* style = deeper->GetStyle(&ts.sheet)->Clone();
        style->SetLevel(1);
        deeper->ApplyStyleClone(&ts.sheet, style, nullptr);
        ui.SetTextUI(box);
    }
    ~Placeholder()
    {
        // The controller lets go of the text box before the holder that created it is deleted, so
        // it never points at a destroyed box.
        ui.SetTextUI(nullptr);
        delete holder;
    }
    // Walks the line chain from the first paragraph and returns null when i lies past the last
    // one; Size does not check for that, so its index must be valid.
    esPara* Para(int i) const
    {
        esTextLine* line = holder->GetTextBox()->GetFirst();
        while (i-- > 0 && line) line = line->m_pNext;
        return static_cast<esPara*>(line);
    }
    // Looks the font up anew on each call through the index stored at character 1, so a restyled
    // paragraph shows its new height. The result is -1 when the sheet has no such font.
    int Size(int para)
    {
        const esFont* font = ts.sheet.GetFont(Para(para)->GetFontAt(1), 1.0f);
        return font ? font->m_nHeight : -1;
    }

    static constexpr RECT kArea{0, 0, 8000, 4000};
    layouttest::TestSheet ts;
    esSegPlaceHolder* holder;
    esTextUI ui;
};
} // namespace

TEST(PlaceholderTextBox, AnEmptyLayoutPlaceholdersBoxIsRecognised)
{
    Placeholder p;
    ASSERT_NE(p.ui.GetTB(), nullptr);
    EXPECT_EQ(p.ui.IsPlaceHolderTextBox(), 1) << "no saved box";
    auto* prompt = new esTextBox();
    prompt->Initialize(RECT{0, 0, 100, 100}, &p.ts.sheet);
    linetest::Fill(*prompt->GetFirst(), u"Click to add", 0);
    p.holder->SetHolderBox(prompt);
    EXPECT_EQ(p.ui.IsPlaceHolderTextBox(), 0) << "the saved box holds text";
    // Back to the state that answered 1 above, so the 0 that follows can come only from the filled
    // mark.
    p.holder->SetHolderBox(nullptr);
    p.holder->MarkFilled();
    EXPECT_EQ(p.ui.IsPlaceHolderTextBox(), 0) << "a filled placeholder is a plain text box";

    edittest::TextBox plain({u"x"});
    esTextUI other(&p.ts.sheet);
    other.SetTextUI(&plain);
    EXPECT_EQ(other.IsPlaceHolderTextBox(), 0) << "no placeholder parent";
    other.SetTextUI(nullptr);
}

TEST(PlaceholderTextBox, AFontChangeReachesEveryParagraphOfTheCaretsLevel)
{
    Placeholder p;
    ASSERT_EQ(p.ui.IsPlaceHolderTextBox(), 1);
    p.ui.CancelSel(ePos(p.Para(0), 2, ES_TRIM_NORMAL));
    const int before = p.Size(2);
    // If the size were 3000 already, the last check could not tell an untouched paragraph from a
    // changed one.
    ASSERT_NE(before, 3000);
    esFont font;
    font.m_nHeight = 3000;
    // The modify bit of the size.
    p.ui.OnModifyFonts(&font, 0x10, 0);
    EXPECT_EQ(p.Size(0), 3000) << "the caret's paragraph, although nothing is selected";
    EXPECT_EQ(p.Size(1), 3000) << "the other paragraph of level 0";
    EXPECT_EQ(p.Size(2), before) << "level 1 is not touched";
}

TEST(BlankRemoval, TheSelectedBlanksGiveWayToTheirTextInOneUndoStep)
{
    Styling s({u"a|b|c"});
    esPara* para = s.body.Para(0);
    esStyleSheet* sheet = s.doc.GetStyleSheet();
    // Blanks at 3 and 1 (the bars' places): "xy" and "z" written into them.
    for (const auto& [at, text] : {std::pair<int, const char16_t*>{3, u"z"}, {1, u"xy"}})
    {
        para->DeleteContent(eRange(para, at, at + 1), 1);
        auto* blank = new esBlankBox();
        blank->CreateItem(0, sheet);
        ASSERT_EQ(para->AddChrObj(blank, at, nullptr), 1);
        ASSERT_NE(blank->First(), nullptr);
        linetest::Fill(*blank->First()->GetFirst(), text, 0);
    }
    ASSERT_EQ(linetest::Text(*para), u"a\bb\bc");
    // Compares the stored form of the whole cell, which also catches differences that the plain
    // text would not show.
    const auto stored = [&] { return estest::StoreBytes(*s.body.GetFirstCell(), sheet); };
    const std::vector<BYTE> before = stored();

    // Without a selection nothing happens.
    s.ui.CancelSel(ePos(para, 5, ES_TRIM_NORMAL));
    s.ui.RemoveAllBlankBoxs();
    EXPECT_EQ(stored(), before);

    // Only the first blank is selected.
    s.Select(0, 0, 2);
    ASSERT_NE(s.doc.OnBeginModify(664), nullptr);
    s.ui.RemoveAllBlankBoxs();
    s.doc.OnEndModify(0, 0);
    EXPECT_EQ(linetest::Text(*para), u"axyb\bc");
    // The text grew from 5 to 6 positions, and the caret must still lie within it.
    EXPECT_LE(s.ui.caret().Pos(), para->length());

    // The length is read again because the first removal changed it; the second blank now sits at
    // index 4.
    s.Select(0, 0, para->length());
    ASSERT_NE(s.doc.OnBeginModify(664), nullptr);
    s.ui.RemoveAllBlankBoxs();
    s.doc.OnEndModify(0, 0);
    EXPECT_EQ(linetest::Text(*para), u"axybzc");

    // Each begin and end pair above made one undo step, so the first call brings back the second
    // blank and the next one the first.
    EXPECT_EQ(s.doc.OnUnset(1), 1);
    EXPECT_EQ(s.doc.OnUnset(1), 1);
    EXPECT_EQ(stored(), before) << "two undo steps back to the stored bytes";
}
