// The controller's document-wide paragraph clean-ups: additions of one nature removed, and the
// selected kinds of paragraphs hidden. Moving paragraphs is in estextui_para.cpp.
#include "document/edit/estextui.h"

#include <map>
#include <vector>

#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "document/text/escaret.h"
#include "document/text/escaretkeeper.h"

void esTextUI::RemoveAddition(esPageList* wholeDocument, UINT nature)
{
    esCaretKeeper keeper(caret());
    // Gathered first: deleting while the walk runs would pull lines from under it.
    std::vector<esPara*> scope;
    const auto gather = [&scope](esPara* para) {
        scope.push_back(para);
        return 0;
    };
    if (wholeDocument)
        wholeDocument->EnumParagraphs(m_pSheet, gather, 0);
    else
        EnumAllPara(GetSelCount() ? 1 : 0, gather);
    // Last first: a paragraph inside an object of another one is handled before its holder goes.
    for (auto it = scope.rbegin(); it != scope.rend(); ++it)
    {
        esPara* para = *it;
        const bool alone = !para->m_pPrev && !para->m_pNext;
        if ((UINT)para->GetNature() == nature && !para->IsQueHead() && !alone)
        {
            keeper.OnDelete(para);
            para->SetModifiedFlags(0);
            if (esObject::GetUndo()) para->SetUnDelInfo();
            para->DeleteSlef(0, 0);
            continue;
        }
        para->RemoveAddition(nature, &keeper);
    }
    esCaret back = caret();
    keeper.GetCaret(back);
    m_selector.ResetCaret(back);
    SetCaretToSafePosition();
    m_selector.CancelSel(nullptr, 0, ES_TRIM_NORMAL);
}

int esTextUI::HideSimplePara()
{
    if (!m_pSheet) return 0;
    std::map<UINT, BYTE> levels;
    EnumSelParas([&](esPara* para) {
        levels[esStyleSheet::GetHiddenIndex(para->GetCompos())] |= (BYTE)(1u << (para->GetLevel() & 7));
        return 0;
    });
    int hidden = 0;
    for (const auto& entry : levels)
        if (m_pSheet->HideParaForIndex((int)entry.first, entry.second) == 1) hidden = 1;
    return hidden;
}
