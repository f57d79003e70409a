// The answer boxes and choice marks of a question as a played page loads them: the question's
// play state and the click areas over them.
#include "document/para/espara.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elfpage.h"
#include "document/scene/extestitem.h"
#include "document/tables/esintext.h"

#include <memory>

namespace
{
// The question of the object's nearest paragraph on a play page; null elsewhere.
exTestItem* PlayQuestion(esObject* obj, elfPage* page)
{
    if (!page || !page->isKindOf(elfPPage::ID())) return nullptr;
    for (esObject* up = obj->GetParent(); up; up = up->GetParent())
        if (up->isKindOf(esPara::ID())) return static_cast<elfPPage*>(page)->exGetTestItem(static_cast<esPara*>(up));
    return nullptr;
}
} // namespace

void esChoiBox::Load(elfPage* page, elfSubject* subject, int x, int y, int, float)
{
    if (!subject) return;
    exTestItem* question = PlayQuestion(this, page);
    if (!question) return;
    std::unique_ptr<exBaseBox> box;
    const WCHAR* answer = GetAnswer();
    if (GetBoxType() == 3)
        box = std::make_unique<exTorFBox>(answer ? answer[0] : (WCHAR)0);
    else
        box = std::make_unique<exChoiceBox>(answer);
    OffXY(x, y);
    const RECT rc{x, y, x + Width(), y + m_nAscent + m_nDescent};
    subject->Add(page, new elfChoiceBox(subject, question->AddBox(std::move(box)), &rc), 1);
}

void esChoice::Load(elfPage* page, elfSubject* subject, int x, int y, int, float)
{
    if (!subject || !IsValid()) return;
    exTestItem* question = PlayQuestion(this, page);
    if (!question) return;
    esPara* para = question->GetPara();
    exChoice* choice = question->AddChoice(std::make_unique<exChoice>(GetNumber(), para));
    OffXY(x, y);
    const RECT rc{x, y, x + Width(), y + m_nAscent + m_nDescent};
    subject->Add(page, new elfChoiceArea(subject, choice, &rc), 1);
}
