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
    FormulaTyping()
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
        body.Para(0)->AddChrObj(formula, 1, nullptr);
        slot = formula->box(0)->GetFirst();
        ui.SetTextUI(&body);
        ui.CancelSel(ePos(slot, 0, ES_TRIM_NORMAL));
        ui.UpdateActiveFont(1);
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
        for (int i = 0; i < slot->length(); i++)
        {
            const esFont* f = doc.GetStyleSheet()->GetStyleObj(slot->GetFontAt(i));
            out += f->GetType() != ES_FONT_KIND_MATH ? 't' : f->IsItalic() ? 's' : 'u';
        }
        return out;
    }

    fonttest::InstalledFonts fonts;
    edittest::WritingDoc doc;
    edittest::TextTable body{ES_TYPE_TOP_TABLE, {u"ab"}};
    esTextUI ui{doc.GetStyleSheet()};
    esTextItem* formula = nullptr;
    esTextLine* slot = nullptr;
};
} // namespace

TEST(FormulaTyping, TypedTextIsStyledAtOnce)
{
    struct Case
    {
        std::u16string keys;
        std::string slants;
    } cases[] = {
        {u"x", "s"},
        {u"sin x", "uuuts"},   // the space is not typed
        {u"sinh", "uuuu"},
        {u"si", "ss"},         // not yet a function name
        {u"3.5", "uuu"},       // the point inside a number
        {u"5!", "uu"},         // a factorial
        {u"5 cm", "uuuu"},     // a unit and the space before it
        {u"be", "ss"},
    };
    for (const Case& c : cases)
    {
        FormulaTyping t;
        ASSERT_EQ(t.fonts.ok, 1);
        t.Type(c.keys);
        ASSERT_EQ(linetest::Text(*t.slot), c.keys);
        EXPECT_EQ(t.Slants(), c.slants) << std::string(c.keys.begin(), c.keys.end());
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
