// The question a paragraph belongs to as a whole: its head and tail, and the question record the
// exam copy carries (the head writes the run of paragraphs that share its question, with the
// styles they use).
#include "document/para/espara.h"
#include "base/zarchive.h"
#include "document/animation/esrole.h"
#include "document/exam/esques.h"
#include "document/layout/eslinehead.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

namespace
{
// Records of these versions carry the question link by itself; later ones the property byte.
const DWORD kParaExamPropsVersion = 0x0200012F;
const DWORD kParaExamStyleQuesVersion = 0x0200002E;
} // namespace

esPara* esPara::GetExamHead() const
{
    return m_pQues ? m_pQues->GetOwner() : nullptr;
}

esPara* esPara::GetExamTail() const
{
    if (!m_pQues) return nullptr;
    const esPara* tail = this;
    for (esPara* n = tail->next(); n && n->m_pQues == m_pQues; n = n->next()) tail = n;
    return const_cast<esPara*>(tail);
}

void esPara::CollectStyles(esStyleSheet* sheet, WORD flags, const eRange& range) const
{
    if (!sheet) return;
    esParaLine::CollectStyles(sheet, flags, range);
    // Only the head carries its question's record.
    if (m_pQues && m_pQues->IsBoundTo(this) && examID()) sheet->m_quesSheet.CollectStyles(examID(), 1);
    // An exam record stores no role.
    if (m_pRole && !sheet->IsExamMode()) m_pRole->CollectStyles(sheet);
    // An automatic tag the style does not name travels with the paragraph (its property word).
    const esTag* tag = m_pLineHead ? m_pLineHead->GetParaTag() : nullptr;
    const esParaStyle* style = GetStyle(sheet);
    if (tag && tag->IsAutomatic() && style && !style->m_wAutoHead && tag->GetStyleIdx())
        sheet->m_bulletSheet.CollectStyles(tag->GetStyleIdx(), 1);
}

int esPara::WriteExam(zArchive& ar, esStyleSheet* sheet)
{
    if (!m_pQues || !m_pQues->IsBoundTo(this) || !sheet ||
        !sheet->BeginSerilize(5, esStyleSheet::kCurrentVersion))
    {
        ar.WriteWord(0);
        return 0;
    }
    esQues* ques = m_pQues;
    WORD count = 0;
    try
    {
        for (const esPara* p = this; p && p->m_pQues == ques && count < 0xFFFF; p = p->next())
        {
            p->CollectStyles(sheet, 15, eRange(const_cast<esPara*>(p)));
            count++;
        }
        ar.WriteWord(count);
        ar.WriteDWord(sheet->version());
        sheet->Serialize(ar, 0xFFFF);
        esPara* p = this;
        for (WORD i = 0; i < count && p; i++, p = p->next()) p->SerializeExam(ar, sheet);
    }
    catch (...)
    {
        // The pass must end whatever the store did, or the sheet stays locked for every later
        // save.
        sheet->EndSerilize();
        throw;
    }
    sheet->EndSerilize();
    return 1;
}

void esPara::SerializeExam(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wStyle);
        esText::Serialize(ar, sheet, 0);
        SerializeProperties(ar, sheet, 6);
        return;
    }
    WORD style = ar.ReadWord();
    if (sheet) sheet->m_paraSheet.Update(style);
    esText::Serialize(ar, sheet, 0);
    m_wStyle = style;
    const DWORD v = esStyleSheet::version(sheet);
    if (v < kParaExamPropsVersion)
    {
        const esParaStyle* s = GetStyle(sheet);
        if (s && s->IsExamHead())
        {
            if (v < kParaExamStyleQuesVersion && sheet)
                BindQues(sheet->m_quesSheet.MakeExam(this));
            else
                ReadParaExam(ar, sheet);
        }
    }
    else
        SerializeProperties(ar, sheet, 0xFF);
    if (const esParaStyle* s = GetStyle(sheet)) m_wStyle = s->GetNormalised(sheet);
    set_modify_flag();
}
