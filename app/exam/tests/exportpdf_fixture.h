#pragma once
// Documents for the PDF export tests: a writing document of numbered body paragraphs laid out
// over a given number of papers, and the command-line readers that judge the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>

#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"

namespace pdfexporttest
{
// The text of paragraph n.
inline std::u16string ParaText(int n)
{
    std::string s = "Item" + std::to_string(n) + " of the exported lesson";
    return std::u16string(s.begin(), s.end());
}

// A writing document whose body runs over `papers` papers; the caller releases it. compos, when
// given, gives paragraph n (1-based) its composition word from the number of paragraphs a
// paper holds (0 keeps body text).
inline epDocument* MakeDocument(int papers, int& paragraphs,
                                const std::function<DWORD(int n, int perPage)>& compos = nullptr)
{
    epDocument* doc = new epDocument(nullptr);
    doc->AddRef();
    esTextPage* page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
    auto* body = new esTopTable();
    body->SetGrid(1, 1);
    body->GetFirstCell()->RemoveAllItems();
    page->SetTopTable(body);
    doc->GetStyleSheet()->CheckMakeFont0();
    // As many paragraphs as the papers hold at the default font, counted by the laid-out
    // height of one, and a few more so that the last paper is begun.
    const SIZE paper = page->GetMstPage()->GetPageClientSize();
    esPara sample;
    linetest::Fill(sample, ParaText(100), 0);
    layouttest::LineColumn column(paper.cx);
    column.Layout(sample, doc->GetStyleSheet());
    int height = 0;
    for (esBaseParaRow* row = sample.GetFirstRow(); row; row = row->m_pNextRow)
        height += row->m_rcRow.bottom - row->m_rcRow.top;
    const int perPage = height > 0 ? std::max(1, (int)paper.cy / height) : 20;
    paragraphs = perPage * (papers - 1) + perPage / 2;
    for (int i = 1; i <= paragraphs; i++)
    {
        esPara* para = new esPara();
        linetest::Fill(*para, ParaText(i), 0);
        body->GetFirstCell()->Append(para);
        if (compos)
            if (const DWORD word = compos(i, perPage))
                para->SetCompos(ESCOMPOS(word), doc->GetStyleSheet(), nullptr);
    }
    doc->AdjustLayoutPages(1);
    return doc;
}

inline bool HaveTool(const std::string& name)
{
    return system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Run(const std::string& command, int& code)
{
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
    {
        code = -1;
        return out;
    }
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    const int status = pclose(p);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}
} // namespace pdfexporttest
