#pragma once
// Text shared by the editing tests: a box of two paragraphs, "12" and a paragraph with a formula
// template of two boxes at a given index, whose first box's line holds "xyz"; a text box of
// paragraphs as the controller edits one; a document of one writing page and a table of one
// cell of paragraphs, such as a page's body.
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "base/zarchive.h"
#include "base/znocopy.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/writingdoc_fixture.h"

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
    Z_NO_COPY(FormulaInPara);

    // The line of the formula's first box.
    esTextLine* inner() { return item->box(0)->GetFirst(); }

    linetest::TestBox box{ES_BOX_CELL};
    esPara first, para;
    // Owned by the paragraph.
    Item* item;
};

// A text box (the controller's owner type 7) of paragraphs of the texts, in font 0.
class TextBox : public esLineBox
{
public:
    explicit TextBox(std::initializer_list<std::u16string> texts)
    {
        m_wType = ES_UI_TEXTBOX;
        linetest::AppendParas(*this, texts);
    }
    esTextLine* Line(int i) const
    {
        esTextLine* line = GetFirst();
        while (i-- > 0 && line) line = line->m_pNext;
        return line;
    }
    esPara* Para(int i) const { return static_cast<esPara*>(Line(i)); }
    // The line's place in the box; -1 for a line of another box.
    int LineNo(const esTextLine* line) const
    {
        int n = 0;
        for (esTextLine* l = GetFirst(); l; l = l->m_pNext, ++n)
            if (l == line) return n;
        return -1;
    }
    std::vector<std::u16string> Texts() const { return linetest::LineTexts(this); }
};

// A document of one writing page, laid out.
using doctest::WritingDoc;

// A table of that type code whose one cell holds the paragraphs of the texts, in font 0.
class TextTable : public esTopTable
{
public:
    TextTable(WORD type, std::initializer_list<std::u16string> texts)
    {
        m_wType = type;
        // A stream body unless a test asks for the grid.
        SetTableMode(0);
        SetGrid(1, 1);
        GetFirstCell()->RemoveAllItems();
        linetest::AppendParas(*GetFirstCell(), texts);
    }
    esPara* Para(int i) const
    {
        esTextLine* line = GetFirstCell()->GetFirst();
        while (i-- > 0 && line) line = line->m_pNext;
        return static_cast<esPara*>(line);
    }
    int Count() const
    {
        int n = 0;
        for (esTextLine* line = GetFirstCell()->GetFirst(); line; line = line->m_pNext) n++;
        return n;
    }
    // The paragraphs' texts, in order.
    std::vector<std::u16string> Lines() const { return linetest::LineTexts(GetFirstCell()); }
    // The paragraphs' texts joined by "|".
    std::u16string Texts() const
    {
        std::u16string s;
        for (int i = 0; i < Count(); i++) s += (i ? u"|" : u"") + linetest::Text(*Para(i));
        return s;
    }
    // Every paragraph laid out in column as a layout pass leaves it: rows made, modified marks
    // cleared.
    void LayOut(layouttest::LineColumn& column, esStyleSheet* sheet)
    {
        for (int i = 0; i < Count(); i++)
        {
            column.Layout(*Para(i), sheet);
            Para(i)->EraseModifyFlags(1);
        }
    }
};
// The first writing page's body holding these paragraphs (font 0), laid out by the document
// itself so that its rows stand in real columns, with a controller bound to it while this lives.
class BoundBody
{
public:
    explicit BoundBody(const std::vector<std::u16string>& texts)
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        if (!table->GetFirstCell()) table->SetGrid(1, 1);
        esCell* cell = table->GetFirstCell();
        cell->RemoveAllItems();
        linetest::AppendParas(*cell, texts, &paras);
        table->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
        ui.emplace(doc.GetStyleSheet());
        ui->SetTextUI(table);
    }
    ~BoundBody() { ui->SetTextUI(nullptr); }
    Z_NO_COPY(BoundBody);

    esDocument doc{nullptr};
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    std::vector<esPara*> paras;
    std::optional<esTextUI> ui;
};

// Reads a clip's kind, stored form and style sheet into sheet and pastes the rest at the caret
// or over the selection: PastData's answer, 0 when the sheet refuses the stored form.
inline UINT PasteClip(esTextUI& ui, esStyleSheet* sheet, zArchive& ar, int flag)
{
    const BYTE kind = ar.ReadByte();
    esSheetPass pass(sheet, 2, ar.ReadDWord());
    EXPECT_TRUE(pass);
    if (!pass) return 0;
    sheet->Serialize(ar, 0xF10FFFF);
    return ui.PastData(ar, kind, flag, 0);
}
} // namespace edittest
