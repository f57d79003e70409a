#pragma once
// One question record's body as a document's copy writes it: the sheet's version, the sheet and
// each paragraph's exam record, the paragraphs of the natures and texts given (8 stem, 9 answer).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/zarchive.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

namespace questionrecord
{
using Paragraphs = std::vector<std::pair<int, std::u16string>>;

// Writes the body into ar from a fresh sheet; head: the first paragraph is the question's head.
// A sheet that would not begin storing is a fatal failure, and nothing is written.
inline void Write(zArchive& ar, const Paragraphs& paras, bool head = false)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    std::vector<WORD> styles;
    for (const auto& p : paras)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(p.first);
        if (head && &p == &paras.front()) style->SetExamHead(1);
        styles.push_back((WORD)sheet.m_paraSheet.GetIndex(style));
    }
    ASSERT_EQ(sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion), 1);
    std::vector<std::unique_ptr<esPara>> lines;
    for (size_t i = 0; i < paras.size(); ++i)
    {
        lines.push_back(std::make_unique<esPara>());
        lines.back()->InsertString(paras[i].second.data(), (int)paras[i].second.size(), 0, -1);
        lines.back()->ResetParaSIdx(styles[i], nullptr);
        lines.back()->CollectStyles(&sheet, 15, eRange(lines.back().get()));
    }
    ar.WriteDWord(sheet.version());
    sheet.Serialize(ar, 0xFFFF);
    for (auto& p : lines)
        p->SerializeExam(ar, &sheet);
    sheet.EndSerilize();
}
} // namespace questionrecord
