#pragma once
// A question data block as a bank or another program hands it over: the writer's version, the
// style sheet, the paragraph count and the paragraph records. For tests and fuzz seeds alike (no
// test framework here).
#include <array>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esquessheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"

namespace questionblock
{
// Two paragraphs ("Question", "Answer") appended to box, styled as a question's head and its
// answer and bound to one new question of the sheet.
inline std::array<esPara*, 2> TwoParagraphQuestion(esStyleSheet& sheet, esLineBox& box)
{
    std::array<esPara*, 2> paras{};
    const char16_t* texts[] = {u"Question", u"Answer"};
    for (int i = 0; i < 2; i++)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(i ? 9 : 8);
        if (!i) style->SetExamHead(1);
        paras[i] = new esPara();
        paras[i]->InsertString(texts[i], (int)std::char_traits<char16_t>::length(texts[i]), 0, -1);
        box.Append(paras[i]);
        paras[i]->SetStyleIdx((WORD)sheet.m_paraSheet.GetIndex(style));
    }
    esQues* ques = sheet.m_quesSheet.MakeExam(paras[0]);
    paras[1]->BindQues(ques);
    paras[0]->BindQues(ques);
    return paras;
}

// Writes the block of paras; ends (when given) gets where each part ends: the version, the sheet,
// the count and each record. False when the sheet would not begin storing (the block is written
// all the same).
inline bool WriteBlock(zArchive& ar, esStyleSheet& sheet, const std::array<esPara*, 2>& paras,
                       std::vector<LONG>* ends = nullptr)
{
    auto mark = [&] {
        if (ends) ends->push_back(ar.GetPosition());
    };
    ar.WriteDWord(esStyleSheet::kCurrentVersion);
    mark();
    const bool begun = sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion) == 1;
    for (esPara* p : paras) p->CollectStyles(&sheet, 15, eRange(p));
    sheet.Serialize(ar, 0xFFFF);
    mark();
    ar.WriteWord((WORD)paras.size());
    mark();
    for (esPara* p : paras)
    {
        p->SerializeExam(ar, &sheet);
        mark();
    }
    sheet.EndSerilize();
    return begun;
}
} // namespace questionblock
