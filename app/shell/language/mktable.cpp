// Builds a language table document from its text source, with the document library's own
// writer, so that the program reads it exactly as it reads any document of its format.
//
//   plumera-mktable <columns> <source.txt> <out.qrd>
//
// The source is UTF-8, one row per line, cells separated by tabs; lines starting with '#' and
// empty lines are skipped. The first column of a text row is its id. The table gets heading rows
// first: one for a two-column string table, four for the five-column interface text table.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/zencoder.h"
#include "base/zstring.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

namespace
{
std::u16string FromUtf8(const std::string& bytes)
{
    return zEncoder::Utf8ToUnicode(bytes.c_str());
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

void FillCell(esCell* cell, const std::u16string& text)
{
    cell->RemoveAllItems();
    auto* para = new esPara();
    if (!text.empty()) para->InsertString((const WCHAR*)text.data(), (int)text.size(), 0, -1);
    cell->Append(para);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: plumera-mktable <columns> <source.txt> <out.qrd>\n";
        return 2;
    }
    const int columns = std::atoi(argv[1]);
    if (columns != 2 && columns != 5)
    {
        std::cerr << "plumera-mktable: a table has 2 or 5 columns\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in)
    {
        std::cerr << "plumera-mktable: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::vector<std::vector<std::string>> rows(columns == 2 ? 1 : 4, std::vector<std::string>());
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        if ((int)cells.size() > columns || std::atoi(cells[0].c_str()) <= 0 || std::atoi(cells[0].c_str()) > 0xFFFF)
        {
            std::cerr << argv[2] << ":" << number << ": a row is an id from 1 to 65535 and at most " << columns - 1
                      << " texts\n";
            return 1;
        }
        rows.push_back(cells);
    }
    if (rows.size() > 0xFFFF)
    {
        std::cerr << "plumera-mktable: too many rows\n";
        return 1;
    }

    esDocument doc(nullptr);
    doc.GetStyleSheet()->CheckMakeFont0();
    esDocPage* first = doc.InitFirstPage(ES_KIND_WRITING);
    auto* page = dynamic_cast<esTextPage*>(first);
    if (!page)
    {
        std::cerr << "plumera-mktable: no text page\n";
        return 1;
    }
    auto* table = new esTopTable();
    table->SetTableMode(1);
    table->SetGrid((WORD)columns, (WORD)rows.size());
    esCell* cell = table->GetFirstCell();
    for (const std::vector<std::string>& row : rows)
        for (int c = 0; c < columns && cell; ++c, cell = cell->m_pNext)
            FillCell(cell, c < (int)row.size() ? FromUtf8(row[c]) : std::u16string());
    page->SetTopTable(table);
    first->GetPageID();

    const zwstr out = FromUtf8(argv[3]).c_str();
    if (doc.SaveDocument(out) != 0)
    {
        std::cerr << "plumera-mktable: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
