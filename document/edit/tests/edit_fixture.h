#pragma once
// Text shared by the editing tests: a box of two paragraphs, "12" and a paragraph with a formula
// template of two boxes at a given index, whose first box's line holds "xyz".
#include <string>
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/testing/esline_fixture.h"

namespace edittest
{
template <class Item = esTextItem> struct FormulaInPara
{
    FormulaInPara(const std::u16string& text, int at)
    {
        linetest::Fill(first, u"12");
        linetest::Fill(para, text);
        item = new Item();
        item->AddChild(2, 0);
        linetest::Fill(*inner(), u"xyz");
        para.AddChrObj(item, at, nullptr);
        box.Append(&first);
        box.Append(&para);
    }
    ~FormulaInPara() { box.DetachLines(&first, &para); }
    FormulaInPara(const FormulaInPara&) = delete;
    FormulaInPara& operator=(const FormulaInPara&) = delete;

    // The line of the formula's first box.
    esTextLine* inner() { return item->box(0)->GetFirst(); }

    linetest::TestBox box{ES_BOX_CELL};
    esPara first, para;
    // Owned by the paragraph.
    Item* item;
};
} // namespace edittest
