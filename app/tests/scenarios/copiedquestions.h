#pragma once
// The exam block another document's Copy leaves on the clipboard, for the scenarios that paste
// questions.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "document/doc/esdocument.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/pages_fixture.h"

namespace scenario
{
// A document whose paragraphs are the texts, question stems (heads) and their answers by turns,
// all of it selected and copied: the block, and its clipboard format in `format`.
inline HGLOBAL CopiedQuestions(std::initializer_list<const char16_t*> texts, UINT& format)
{
    esDocument source(nullptr);
    auto* frame = doctest::WritingBody(&source);
    esStyleSheet* sheet = source.GetStyleSheet();
    auto style = [&](int nature, int head) {
        esParaStyle* s = sheet->m_paraSheet.GetStyleObj(0)->Clone();
        s->SetNature(nature);
        if (head) s->SetExamHead(1);
        return (WORD)sheet->m_paraSheet.GetIndex(s);
    };
    const WORD stem = style(8, 1), answer = style(9, 0);
    std::vector<esPara*> paras;
    for (const char16_t* text : texts)
    {
        auto* para = new esPara();
        para->InsertString(text, (int)std::char_traits<char16_t>::length(text), 0, -1);
        frame->GetFirstCell()->Append(para);
        para->ResetParaSIdx(paras.size() % 2 ? answer : stem, nullptr);
        para->OnParaStyleChanged(sheet);
        paras.push_back(para);
    }
    for (esPara* p : paras)
        p->ResetupStyles(sheet);
    esTextUI* ui = source.GetTextUI();
    ui->SetTextUI(frame);
    ui->GetSelector()->Select(paras.front(), 0, paras.back(), paras.back()->length());
    HGLOBAL block = (HGLOBAL)source.GetClipExamData(format);
    ui->SetTextUI(nullptr);
    return block;
}
} // namespace scenario
