// A teacher opens a .docx made by python3-docx whose paragraph holds a Word EQ field of a
// fraction: after Ctrl+O the paragraph holds a formula with the fraction, and its line shows
// ink above and below the text's middle (numerator, bar, denominator), taller than a plain line.
// A click into the numerator and typing "3" puts the 3 there, on the screen as well.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "document/formula/estemplates.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

using scenario::Ink;
using scenario::Scenario;

namespace
{
// A plain paragraph, then one whose field code is an EQ fraction.
const char* const kMakeFraction = R"(import sys
import docx
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
d = docx.Document()
d.add_paragraph('A plain line of the lesson')
p = d.add_paragraph('Half is ')
for kind, text in (('begin', None), (None, ' EQ \\f(1,2) '), ('separate', None), ('end', None)):
    r = p.add_run()
    if kind:
        e = OxmlElement('w:fldChar')
        e.set(qn('w:fldCharType'), kind)
    else:
        e = OxmlElement('w:instrText')
        e.set(qn('xml:space'), 'preserve')
        e.text = text
    r._r.append(e)
d.save(sys.argv[1])
)";

// The fraction inside the paragraph's formula; null when none arrived.
esTextItem* FractionIn(esPara* para)
{
    for (int i = 0; i < para->length(); i++)
    {
        esChrObj* obj = para->GetChrObj(i);
        if (!obj || !obj->isKindOf(esTmplBrace::ID())) continue;
        esTextLine* line = static_cast<esTextItem*>(obj)->First()->GetFirst();
        for (int j = 0; line && j < line->length(); j++)
            if (esChrObj* inner = line->GetChrObj(j); inner && inner->isKindOf(esTmplFrac::ID()))
                return static_cast<esTextItem*>(inner);
    }
    return nullptr;
}

} // namespace

TEST_F(Scenario, OpenDocxEqField)
{
    ASSERT_TRUE(Start());
    const std::string file = UserFile("fraction.docx");
    ASSERT_EQ(RunPython(kMakeFraction, "make-fraction.py", {file}), 0)
        << "python3-docx (scripts/install-deps) made no .docx";

    epDoc* doc = Open(file);
    ASSERT_NE(doc, nullptr) << "the .docx did not open";
    const std::vector<esPara*> paragraphs = Paragraphs(doc);
    ASSERT_GE(paragraphs.size(), 2u);
    esPara* plain = paragraphs[0];
    esPara* withField = paragraphs[1];
    esTextItem* fraction = FractionIn(withField);
    ASSERT_NE(fraction, nullptr) << "the EQ field did not arrive as a fraction";
    ASSERT_EQ(fraction->GetBoxCount(), 2);

    ShowFullSizeFromTop(ActiveView());
    const ui::Image shot = Shot("eq-fraction");
    const RECT plainLine = LineOnFrame(plain);
    const RECT line = LineOnFrame(withField);
    ASSERT_LT(line.left, line.right) << "the formula's line is not laid out on the view";
    EXPECT_GT(line.bottom - line.top, plainLine.bottom - plainLine.top) << "a fraction stands taller than text";
    const int middle = (line.top + line.bottom) / 2;
    EXPECT_GT(InkIn(shot, RECT{line.left, line.top, line.right, middle}).dark, 5) << "no numerator on the screen";
    EXPECT_GT(InkIn(shot, RECT{line.left, middle, line.right, line.bottom}).dark, 5) << "no denominator on the screen";

    // Into the numerator, right of its 1, and a 3 typed there.
    ASSERT_NO_FATAL_FAILURE(TypeThreeIntoNumerator(fraction, shot, "eq-fraction-typed"));

    // The changed lesson is not saved.
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
