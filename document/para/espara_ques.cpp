// What a question record learns from its paragraphs: the owner binding, the answer summary and
// the answer-space paragraphs marked after a change.
#include <functional>
#include "document/exam/esques.h"
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"

namespace
{
// Each paragraph from the question's owner on while it belongs to the question.
void EnumQuesParas(esQues* q, const std::function<void(esPara*)>& visit)
{
    esPara* head = q->GetOwner();
    for (esTextLine* l = head; l && l->isKindOf(esPara::ID()) && static_cast<esPara*>(l)->GetQues() == q; l = l->m_pNext)
        visit(static_cast<esPara*>(l));
}

WORD ParaAnswerTypes(esPara* p)
{
    const ESCOMPOS& c = p->GetCompos();
    if (c.genre() == 12) return 0x8000;
    if (c.genre() == 11) return 0x3000;
    if (c.nature() != 8 || !p->GetObjCount()) return 0;
    WORD kinds = 0;
    for (int i = 0; i < p->length(); i++)
    {
        if (p->GetAt(i) != ES_CHR_OBJECT) continue;
        esChrObj* obj = p->GetChrObj(i);
        if (!obj) continue;
        if (obj->isKindOf(esChoiBox::ID()))
            kinds |= (WORD)(0x80 << static_cast<esChoiBox*>(obj)->GetBoxType());
        else if (obj->isKindOf(esBlankBox::ID()))
            kinds |= 0x800;
    }
    return kinds;
}
} // namespace

void esQues::Bind(esPara* para)
{
    m_pOwner = para;
    SetParent(para);
}

void esQues::Unbind(const esPara* para)
{
    if (para != m_pOwner) return;
    m_pOwner = nullptr;
    SetParent(nullptr);
}

WORD esQues::GetAnswerTypes(int recompute)
{
    if (!recompute || !(m_wSummary & 0x8000)) return m_wSummary;
    if (!m_pOwner) return 0;
    WORD kinds = 0;
    EnumQuesParas(this, [&kinds](esPara* p) { kinds |= ParaAnswerTypes(p); });
    if (kinds < 0x80)
        kinds |= 0x4000;
    else if (kinds & 0x8000)
        kinds &= (WORD)~0x800;
    m_wSummary = kinds;
    return kinds;
}

void esQues::MarkAnswerSpaces()
{
    if (!m_pOwner) return;
    EnumQuesParas(this, [](esPara* p) {
        if (p->GetNature() == 11) p->SetModifiedFlags(0);
    });
}

esQues* esReadParaExam(esPara* para, zArchive& ar, esStyleSheet* sheet)
{
    WORD index = 0;
    if (!sheet)
    {
        index = ar.ReadWord();
        esUndo* undo = esObject::GetUndo();
        sheet = undo ? undo->GetStyleSheet() : nullptr;
    }
    else if (sheet->version() > 0x0109082A)
    {
        index = ar.ReadWord();
        if ((index & 0x8000) && sheet->version() <= 0x0109092D)
            index = 0;
        else
            sheet->m_quesSheet.Update(index);
    }
    if (!sheet || !para) return nullptr;
    const esParaStyle* style = para->GetStyle(sheet);
    if (!style || !style->GetExhead()) return nullptr;
    // Old records carry the link twice (line and paragraph): the second "none" keeps the
    // question the first made rather than leaving it behind unowned.
    esQues* own = para->GetQues();
    if (index == 0 && own && own->IsBoundTo(para) && own->m_wIndex != 0xFFFF) return own;
    return sheet->m_quesSheet.GetSafeExam(para, index);
}
