#pragma once
// Documents for the PDF export tests: a writing document of numbered body paragraphs laid out
// over a given number of papers, and the command-line readers that judge the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>

#include "app/tests/scenarios/longdocument.h"
#include "document/doc/espagelist.h"
#include "testsupport/testsupport.h"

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
    esTextPage* page = nullptr;
    esTopTable* body = nullptr;
    epDocument* doc = scenario::NewWritingDocument(page, body);
    // The last paper is begun, half full.
    const int perPage = scenario::ParagraphsPerPaper(doc, page, ParaText(100));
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

using testsupport::HaveTool;

inline std::string Run(const std::string& command, int& code)
{
    return testsupport::CommandOutput(command, &code);
}
} // namespace pdfexporttest
