// Office Math equation arrays and matrices: rows as lines of one box, and a matrix either as a
// matrix template or, when it is large or sparse, as a group of tab-separated lines.
#include "base/zxml.h"
#include "document/formula/estemplates.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/omml/oxeqreader.h"
#include "document/import/omml/oxeqshared.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include <algorithm>
#include <string_view>
#include <vector>

int oxEqReader::ReadEquationArray(esText* line, const zXmlElement* e, oxContext* context)
{
    if (!line) return 1;
    esText* row = nullptr;
    return oxeq::EachElement(e, [&](const zXmlElement* c) {
        if (oxeq::Name(c) != u"m:e") return 1;
        if (row)
        {
            esEQLine* current = dynamic_cast<esEQLine*>(row);
            row = current ? current->MakeNewLine() : nullptr;
        }
        else if (line->Is(4))
        {
            esTmplBrace* group = oxeq::AppendGroup(line, context);
            row = group && group->First() ? group->First()->GetFirst() : nullptr;
        }
        else
            row = line;
        // A row that finds no line of its own is skipped.
        return row ? ReadChildren(row, c, context) : 1;
    });
}

namespace
{
// The declared columns of one matrix. A count is outside input (2^31 is a valid number): only
// the alignments a template can use are kept, with the total and the last column's.
struct EqColumns
{
    static constexpr int Kept = 16;
    WORD first[Kept] = {};
    long long count = 0;
    WORD last = 0x10;

    void Add(WORD align, int n)
    {
        for (int i = 0; i < n && count + i < Kept; i++) first[count + i] = align;
        count = std::min<long long>(count + n, 0x7FFFFFFF);
        last = align;
    }
    WORD At(long long i) const { return i >= 0 && i < Kept && i < count ? first[i] : last; }
};

// An m:mc's columns; 0 (the matrix's reading ends) without m:mcPr or a count of at least 1.
int EqReadColumn(EqColumns& columns, const zXmlElement* mc)
{
    const zXmlElement* pr = nullptr;
    oxeq::EachElement(mc, [&](const zXmlElement* c) {
        if (!pr && oxeq::Name(c) == u"m:mcPr") pr = c;
        return 1;
    });
    if (!pr) return 0;
    WORD align = 0x10;
    int count = 0;
    oxeq::EachElement(pr, [&](const zXmlElement* p) {
        const std::u16string_view name = oxeq::Name(p);
        if (name == u"m:count")
        {
            const zXmlAttribute* val = p->FindAttribute(u"m:val");
            count = val ? val->toInt(0) : 0;
        }
        else if (name == u"m:mcJc")
        {
            const std::u16string_view v = oxeq::ValView(p);
            if (v == u"left" || v == u"inside") align = 0;
            else if (v == u"center" || v == u"outside") align = 0x10;
            else if (v == u"right") align = 0x20;
        }
        return 1;
    });
    if (count < 1) return 0;
    columns.Add(align, count);
    return 1;
}

// Reads m:mPr and collects the rows; stops where a column declaration fails.
void EqCollectMatrix(const zXmlElement* m, EqColumns& columns, std::vector<const zXmlElement*>& rows)
{
    oxeq::EachElement(m, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:mr")
        {
            if ((int)rows.size() < oxEqReader::MaxMatrixRows) rows.push_back(c);
        }
        else if (name == u"m:mPr")
            return oxeq::EachElement(c, [&](const zXmlElement* p) {
                if (oxeq::Name(p) != u"m:mcs") return 1;
                return oxeq::EachElement(p, [&](const zXmlElement* mc) {
                    return oxeq::Name(mc) == u"m:mc" ? EqReadColumn(columns, mc) : 1;
                });
            });
        return 1;
    });
}
} // namespace

int oxEqReader::ReadMatrix(esText* line, const zXmlElement* e, oxContext* context)
{
    EqColumns columns;
    std::vector<const zXmlElement*> rows;
    EqCollectMatrix(e, columns, rows);
    if (rows.empty() || columns.count == 0) return 1;
    std::vector<int> filled(rows.size(), 0);
    long long full = 0, empty = 0;
    for (size_t j = 0; j < rows.size(); j++)
        oxeq::EachElement(rows[j], [&](const zXmlElement* c) {
            if (oxeq::Name(c) != u"m:e") return 1;
            if (c->IsEmpty())
                empty++;
            else
                filled[j]++, full++;
            return 1;
        });
    if (full == 0) return 1;
    const long long r = (long long)rows.size(), cols = columns.count;
    if (r <= 15 && cols <= 15 && full >= 2 * empty)
    {
        auto* matrix = static_cast<esTmplMatrix*>(
            oxeq::AppendTemplate(line, new esTmplMatrix(), 0x17001100 | (DWORD)(r * 16 + cols), context));
        if (!matrix) return 1;
        for (size_t j = 0; j < rows.size(); j++)
        {
            int col = 0;
            oxeq::EachElement(rows[j], [&](const zXmlElement* c) {
                if (oxeq::Name(c) != u"m:e") return 1;
                if (esEquBox* cell = matrix->GetCell((int)j, col))
                {
                    if (!c->IsEmpty()) ReadArgument(cell, c, context);
                    cell->SetHorzAlign(columns.At(col));
                }
                col++;
                return 1;
            });
        }
        return 1;
    }
    esTmplBrace* group = oxeq::AppendGroup(line, context);
    esEquBox* box = group ? group->First() : nullptr;
    if (!box) return 1;
    box->SetHorzAlign(columns.last);
    for (size_t k = 0; k < rows.size(); k++)
    {
        if (filled[k] == 0) continue;
        if (k > 0) box->Append(new esEQLine());
        long long cell = 0;
        oxeq::EachElement(rows[k], [&](const zXmlElement* c) {
            if (oxeq::Name(c) != u"m:e") return 1;
            // Cells past the declared columns are not read.
            if (cell >= cols) return 0;
            if (cell > 0) box->GetLast()->AppendChar(u'\t', (WORD)0);
            if (!c->IsEmpty()) ReadArgument(box, c, context);
            cell++;
            return 1;
        });
    }
    return 1;
}
