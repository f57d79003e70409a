// The answer boxes and choice marks of a question as a played page loads them: what they show,
// the question's play state and the click areas over them.
#include "document/para/espara.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elfpage.h"
#include "document/scene/extestitem.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esminitext.h"

#include <memory>

namespace
{
// The question of the object's nearest paragraph on a play page (that paragraph in para);
// null elsewhere.
exTestItem* PlayQuestion(esObject* obj, elfPage* page, esPara** para = nullptr)
{
    if (!page || !page->isKindOf(elfPPage::ID())) return nullptr;
    for (esObject* up = obj->GetParent(); up; up = up->GetParent())
        if (up->isKindOf(esPara::ID()))
        {
            if (para) *para = static_cast<esPara*>(up);
            return static_cast<elfPPage*>(page)->exGetTestItem(static_cast<esPara*>(up));
        }
    return nullptr;
}
} // namespace

void esChoiBox::Load(elfPage* page, elfSubject* subject, int x, int y, int, float zoom)
{
    if (!subject || !page) return;
    OffXY(x, y);
    m_box.Load(page, subject, x, y + m_nAscent, m_wFont, zoom);
    esStyleSheet* sheet = page->GetStyleSheet();
    if (sheet && (sheet->GetExamStyle()->m_dwLayout[2] & kStyleBoxUnderline))
        if (esFont* font = sheet->GetFont(m_wFont, zoom)) m_box.LoadUnderLine(page, subject, font, x, y + m_nAscent);
    if (!page->isKindOf(elfPPage::ID())) return;
    esPara* para = UpdateChoices();
    if (BuildChoices(sheet).IsEmpty()) return;
    exTestItem* question = PlayQuestion(this, page);
    if (!question) return;
    const eGivenFont kind = GetGivenFontType();
    const esFont* given = sheet ? sheet->GetGivenFont(kind, m_wFont, 1.0f) : nullptr;
    const int size = given ? given->GetFontSize() : 0;
    const int d = (given ? given->GetFontHeight() : 0) / 15;
    zRect rc(x, y, x + Width(), y + m_nAscent + m_nDescent);
    rc.InflateRect(d, 0, d, 2 * d);
    const zwstr answer = BuildAnswer(sheet, 0);
    std::unique_ptr<exBaseBox> box;
    if (kind == ES_GIVEN_ANSWER)
        box = std::make_unique<exChoiceBox>(para, answer, size, GetBoxType() != 2);
    else
        box = std::make_unique<exTorFBox>(answer.IsEmpty() ? (WCHAR)0 : answer.GetString()[0], size);
    subject->Add(page, new elfChoiceBox(subject, question->AddBox(std::move(box)), &rc), 1);
}

void esChoice::Load(elfPage* page, elfSubject* subject, int x, int y, int, float zoom)
{
    if (!subject || !page || !IsValid()) return;
    OffXY(x, y);
    esStyleSheet* sheet = page->GetStyleSheet();
    if (esFont* font = sheet ? sheet->GetGivenFont(ES_GIVEN_CHOICE_LABEL, m_wFont, zoom) : nullptr)
        if (m_pLabel && m_pLabel->IsValid()) m_pLabel->Load(page, subject, font, x + font->GetFontHeight() / 8, y + m_nAscent);
    esPara* own = nullptr;
    exTestItem* question = PlayQuestion(this, page, &own);
    if (!question) return;
    // The choice belongs to its own paragraph, which the question's answer box reads its
    // choices from.
    exChoice* choice = question->AddChoice(std::make_unique<exChoice>(own, GetNumber()));
    // The tap area reaches a little beyond the label, as the tick's loop does.
    const float w = (float)Width(), h = (float)(m_nAscent + m_nDescent);
    const int left = (int)(x - w / 3), top = (int)(y - h / 4.5f);
    const RECT rc{left, top, left + (int)(w + w / 3.2f), top + (int)(h + h / 3)};
    subject->Add(page, new elfChoiceArea(subject, choice, &rc), 1);
}
