// A question's answers as its paragraphs hold them: the answer boxes, the answer key they give,
// and where an exam part ends.
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"

// Reads a paragraph's answers in text order: a character equal to ES_CHR_OBJECT leads to its
// object, whose class decides whether it takes part. Found boxes are appended to the caller's
// queue, which is not emptied first, while the written answers of choice and blank boxes go one
// after another into a single output line. The remaining checks look only at the paragraph's
// property word and its neighbour's.
int esPara::GetAnswerBoxs(zQueue<esChoiBox*>& queue)
{
    int n = 0;
    for (int i = 0; i < m_nLength; i++)
    {
        if (GetAt(i) != ES_CHR_OBJECT) continue;
        esChrObj* obj = GetChrObj(i);
        if (!obj || !obj->isKindOf(esChoiBox::ID())) continue;
        queue.Append(static_cast<esChoiBox*>(obj));
        n++;
    }
    return n;
}

void esPara::GetBoxAnswer(esTextLine* out, esStyleSheet* sheet, WCHAR separator, WORD font)
{
    if (!out) return;
    for (int i = 0; i < m_nLength; i++)
    {
        if (GetAt(i) != ES_CHR_OBJECT) continue;
        const esChrObj* obj = GetChrObj(i);
        if (obj && obj->isKindOf(esChoiBox::ID()))
            static_cast<const esChoiBox*>(obj)->GetAnswer(out, sheet, separator, font);
        else if (obj && obj->isKindOf(esBlankBox::ID()))
            static_cast<const esBlankBox*>(obj)->GetAnswer(out, sheet, separator, font);
    }
}

int esPara::IsExamTail() const
{
    if (!m_compos.IsExam()) return 0;
    const esPara* n = next();
    // An exam paragraph with head class 0 continues the part; no neighbour, a non-exam one or a
    // new head ends it.
    return n && n->IsExam() && n->GetCompos().examhead() == 0 ? 0 : 1;
}

int esPara::CheckFeatre(int nature, int headClass, int level, int bulletType) const
{
    // Nature and head class must match exactly, even when 0; a negative level or bullet type
    // matches anything.
    if (m_compos.nature() != nature || m_compos.examhead() != headClass) return 0;
    if (level >= 0 && m_compos.level() != level) return 0;
    if (bulletType >= 0 && m_compos.bullet() != bulletType) return 0;
    return 1;
}
