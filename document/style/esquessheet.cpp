// The question list: records of their own for every question paragraph, and its stored form.
#include "document/style/esquessheet.h"

esQuesSheet::esQuesSheet(esStyleSheet* owner) : esRecordSheet(owner)
{
    Add(new esQues());
}

void esQuesSheet::Update(WORD& index) const
{
    index = (index == 0xFFFF || index == 0) ? 0 : UpdateIndex(index);
}

esQues* esQuesSheet::MakeExam(esPara* para)
{
    esQues* exam = new esQues();
    if (Add(exam) < 0) return nullptr;
    exam->Bind(para);
    return exam;
}

esQues* esQuesSheet::GetSafeExam(esQues* exam, esPara* para)
{
    if (!GetOwner()) return nullptr;
    if (!exam || exam->m_wIndex == 0xFFFF) return MakeExam(para);
    if (exam->GetOwner() && exam->GetOwner() != para)
    {
        exam = exam->Clone();
        if (Add(exam) < 0) return nullptr;
    }
    exam->Bind(para);
    return exam;
}

esQues* esQuesSheet::GetSafeExam(esPara* para, WORD index)
{
    if (!GetOwner() || index == 0xFFFF) return nullptr;
    if (index == 0) return MakeExam(para);
    return GetSafeExam((*this)[index], para);
}

void esQuesSheet::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        WriteUsed(ar, sheet, flags);
        return;
    }
    ReadUsed(
        ar, sheet, flags, [](zArchive&) { return new esQues(); }, [this](esQues* ques) { return Add(ques); });
}
