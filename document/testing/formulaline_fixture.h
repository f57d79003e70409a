#pragma once
// A formula box holding one equation line with a fraction and a script, for the tests of the
// caret's keys and of what the line finds in it.
#include "document/formula/estemplates.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"

namespace formulatest
{
// A formula box holding one equation line "a", fraction, "b", script, "c": the fraction's
// numerator holds "1", its denominator "2", the script's two boxes "3" and "4".
struct FormulaLine
{
    explicit FormulaLine(bool emptyNumerator = false) : history(&fs.sheet())
    {
        line = new esEQLine();
        box.Append(line);
        line->InsertString(u"a", 1, 0, -1);
        frac = new esTmplFrac();
        frac->CreateItem(0, &fs.sheet());
        line->AppendChrObj(frac);
        line->InsertString(u"b", 1, 0, -1);
        script = new esTmplScript();
        script->CreateItem(2, &fs.sheet());
        line->AppendChrObj(script);
        line->InsertString(u"c", 1, 0, -1);
        if (!emptyNumerator) Slot(frac, 0)->InsertString(u"1", 1, 0, -1);
        Slot(frac, 1)->InsertString(u"2", 1, 0, -1);
        Slot(script, 0)->InsertString(u"3", 1, 0, -1);
        Slot(script, 1)->InsertString(u"4", 1, 0, -1);
    }
    static esTextLine* Slot(esTextItem* item, int k) { return item->box(k)->GetFirst(); }

    FormulaSheet fs;
    // Templates are editable only where a sheet is known: the history's.
    linetest::OpenHistory history;
    esFormulaBox box;
    esEQLine* line;
    esTmplFrac* frac;
    esTmplScript* script;
};
} // namespace formulatest
