#pragma once
// Text and tables shared by the selection tests: a box of paragraphs numbered in order, tables
// whose cells hold filled lines or paragraphs, and a page list of text pages whose page tables
// hold one line of text per cell.
#include <memory>
#include <string>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace seltest
{
// Gives the lines of a box their ordinals 0, 1, 2...
inline void Number(esLineBox& box)
{
    UINT n = 0;
    for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext) l->m_nOrder = n++;
}

inline esTextLine* LineAt(const esLineBox& box, int i)
{
    esTextLine* l = box.GetFirst();
    while (l && i-- > 0) l = l->m_pNext;
    return l;
}

// A text box of paragraphs.
struct Paras
{
    Paras(std::initializer_list<std::u16string> texts, WORD type = 7) : box(type)
    {
        linetest::Build(box, texts, true);
        Number(box);
    }
    esTextLine* line(int i) const { return LineAt(box, i); }
    ePos at(int line_, int index) const { return ePos(line(line_), index, ES_TRIM_NORMAL); }
    linetest::TestBox box;
};

// The cell's one line replaced by a paragraph with the text.
inline esPara* ParaInCell(esCell* cell, const std::u16string& text)
{
    esTextLine* old = cell->GetFirst();
    cell->DetachLines(old, old);
    delete old;
    esPara* para = new esPara();
    linetest::Fill(*para, text);
    cell->Append(para);
    return para;
}

// Every cell's line filled with the text.
inline void FillCells(esTable& table, const std::u16string& text)
{
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext) linetest::Fill(*cell->GetFirst(), text);
}

// The pages of a page list, each a text page whose page table has rows cells of one column, each
// cell's line holding "p<page>r<row>".
struct Pages
{
    explicit Pages(int count, WORD rows = 2) : list(nullptr)
    {
        for (int p = 0; p < count; ++p)
        {
            esTextPage* page = new esTextPage();
            esTopTable* table = new esTopTable();
            table->SetGrid(1, rows);
            int r = 0;
            for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext, ++r)
            {
                std::u16string text = u"p";
                text += (char16_t)(u'0' + p);
                text += u"r";
                text += (char16_t)(u'0' + r);
                linetest::Fill(*cell->GetFirst(), text);
            }
            page->SetTopTable(table);
            list.Add(page);
            pages.push_back(page);
        }
    }
    esTopTable* table(int p) const { return pages[p]->GetTopTable(); }
    esTextLine* line(int p, int row) const { return table(p)->GetCellByCR(0, row, FALSE)->GetFirst(); }
    int Count() const { return list.GetCount(); }

    esPageList list;
    // Borrowed: the list owns them.
    std::vector<esTextPage*> pages;
};
} // namespace seltest
