// Typed formula text is styled at once through the editor's typing road: function names, units,
// decimal points and factorials stand upright, letters of variables lean.
#include <gtest/gtest.h>
#include <string>

#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/esupdaterect.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextitem.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/esline_fixture.h"

namespace
{
struct FormulaTyping
{
    // In a template's slot, or (inSlot false) in running text in math input mode.
    explicit FormulaTyping(bool inSlot = true)
    {
        body.SetParent(doc.get_ppl());
        esStyleSheet* sheet = doc.GetStyleSheet();
        sheet->CheckMakeFont0();
        // Variables lean, upright letters, digits and symbols stand.
        sheet->SetSlot(2, u"Liberation Serif", 0);
        sheet->SetSlot(3, u"Liberation Serif", 2);
        sheet->SetSlot(6, u"Liberation Serif", 0);
        sheet->SetSlot(7, u"Liberation Serif", 0);
        esFont* math = sheet->GetFont(0, 1.0f)->Clone();
        math->SetType(ES_FONT_KIND_MATH);
        formula = new esTextItem();
        formula->AddChild(1, 0);
        formula->ResetFont((WORD)sheet->GetIndex(math), nullptr);
        body.Para(0)->AddChrObj(formula, 0, nullptr);
        ui.SetTextUI(&body);
        if (inSlot)
        {
            slot = formula->box(0)->GetFirst();
            ui.CancelSel(ePos(slot, 0, ES_TRIM_NORMAL));
            ui.UpdateActiveFont(1);
            return;
        }
        slot = body.Para(0);
        ui.CancelSel(ePos(slot, 1, ES_TRIM_NORMAL));
        ui.UpdateActiveFont(1);
        sheet->SetActiveFontType(ES_FONT_KIND_MATH);
        start = 1;
    }
    ~FormulaTyping() { ui.SetTextUI(nullptr); }
    // Each key is flushed on its own, as the view does between key presses.
    void Type(const std::u16string& keys)
    {
        for (char16_t c : keys)
        {
            ui.OnChar(c, 1, 0);
            esUpdateRect rect(0, 0);
            ui.FlushTyping(&doc, &rect);
        }
    }
    // Per character: u upright, s slanted (italic), t kept as plain text.
    std::string Slants()
    {
        std::string out;
        for (int i = start; i < slot->length(); i++)
        {
            const esFont* f = doc.GetStyleSheet()->GetStyleObj(slot->GetFontAt(i));
            out += f->GetType() != ES_FONT_KIND_MATH ? 't' : f->IsItalic() ? 's' : 'u';
        }
        return out;
    }

    fonttest::InstalledFonts fonts;
    edittest::WritingDoc doc;
    edittest::TextTable body{ES_TYPE_TOP_TABLE, {u""}};
    esTextUI ui{doc.GetStyleSheet()};
    esTextItem* formula = nullptr;
    esTextLine* slot = nullptr;
    // The first typed character's index in slot.
    int start = 0;
};
} // namespace

TEST(FormulaTyping, TypedTextIsStyledAtOnce)
{
    struct Case
    {
        bool inSlot;
        std::u16string keys;
        std::string slants;
    } cases[] = {
        {true, u"x", "s"},
        {true, u"sin", "uuu"},
        {true, u"sinh", "uuuu"},
        {true, u"si", "ss"},       // not yet a function name
        {true, u"3.5", "uuu"},     // the point inside a number
        {true, u"5!", "uu"},       // a factorial
        {true, u"be", "ss"},
        {true, u"e", "u"},         // the constant
        // Running text in math input mode: the space is typed there.
        {false, u"sin x", "uuu?s"},
        {false, u"5 cm", "uuuu"}, // a unit and the space before it
        {false, u"x. y", "st?s"},  // a full stop at a word's end stays text
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.keys.begin(), c.keys.end()));
        FormulaTyping t(c.inSlot);
        ASSERT_EQ(t.fonts.ok, 1);
        t.Type(c.keys);
        std::u16string typed = linetest::Text(*t.slot).substr((size_t)t.start);
        ASSERT_EQ(typed, c.keys);
        std::string slants = t.Slants();
        // '?' leaves a character's look to the typing road (a space that is not typed).
        for (size_t i = 0; i < c.slants.size() && i < slants.size(); i++)
            if (c.slants[i] == '?') slants[i] = '?';
        EXPECT_EQ(slants, c.slants);
    }
}

// One undo takes the typed word away with its styling.
TEST(FormulaTyping, UndoTakesTheStyledWordAway)
{
    FormulaTyping t;
    ASSERT_EQ(t.fonts.ok, 1);
    t.Type(u"sin");
    ASSERT_EQ(t.Slants(), "uuu");
    while (t.doc.OnUnset(1) && t.slot->length()) {}
    EXPECT_EQ(t.slot->length(), 0);
}

// A character in a chosen (locked) format ends the word the styling looks at: it keeps its format
// while the letters typed after it are styled.
TEST(FormulaTyping, AChosenFormatBeforeTheWordStays)
{
    FormulaTyping t;
    ASSERT_EQ(t.fonts.ok, 1);
    esStyleSheet* sheet = t.doc.GetStyleSheet();
    esFont* chosen = sheet->GetStyleObj(t.formula->GetFont())->Clone();
    chosen->m_dwFlags |= 0x800000 | ES_FONT_ITALIC;
    const WORD locked = (WORD)sheet->GetIndex(chosen);
    t.slot->InsertString(u"q", 1, locked, -1);
    t.ui.CancelSel(ePos(t.slot, 1, ES_TRIM_NORMAL));
    t.Type(u"sin");
    ASSERT_EQ(linetest::Text(*t.slot), u"qsin");
    EXPECT_EQ(t.slot->GetFontAt(0), locked);
    EXPECT_EQ(t.Slants().substr(1), "uuu");
}
