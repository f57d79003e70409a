// The question list: records of their own for every question paragraph, and its stored form.
#include "document/style/esquessheet.h"
#include "document/style/esblanklist.h"
#include "document/style/esstylesheet.h"

// Hands question paragraphs their records: a request ends in a new record, a listed clone or the
// given record, and Bind then ties it to the paragraph. The constructor adds the default record
// first so that it takes index 0, which lets GetSafeExam treat a stored 0 as a request for a new
// record. Reading lists its records through Add as well, inside the base class's frame.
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
    // A document's new question starts from the program-wide default answer space.
    const esStyleSheet* sheet = GetOwner();
    if (sheet && sheet->GetEpDocument())
        if (const esBlankScheme* scheme = esStyleSheet::GetBlanks()->GetDefaulScheme())
        {
            // Only the low four bits come from the scheme: flags 0x1230 with options 0x7 give
            // 0x1237.
            exam->m_wFlags = (WORD)((exam->m_wFlags & 0xFFF0) | (scheme->m_dwOptions & 0xF));
            exam->m_wBlank = scheme->m_wBestHeight;
            exam->m_wBlankMin = scheme->m_wMinHeight;
        }
    if (Add(exam) < 0) return nullptr;
    exam->Bind(para);
    return exam;
}

esQues* esQuesSheet::GetSafeExam(esQues* exam, esPara* para)
{
    if (!GetOwner()) return nullptr;
    if (!exam || exam->m_wIndex == 0xFFFF) return MakeExam(para);
    // Binding a record that another paragraph owns would take it away from that paragraph, so a
    // clone is listed instead. A record without an owner is bound as it is.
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

esExamBlank& esExamBlank::operator=(const esExamBlank& other)
{
    if (this == &other) return *this;
    DWORD* entries = other.m_byCount ? new DWORD[other.m_byCount] : nullptr;
    for (int i = 0; i < other.m_byCount; i++)
        entries[i] = other.m_pEntries[i];
    // The old array goes only after the new one is filled, so a failed allocation leaves this
    // object intact. For the copy constructor the pointer is still null here.
    delete[] m_pEntries;
    m_pEntries = entries;
    m_strText = other.m_strText;
    m_wValue = other.m_wValue;
    m_byKind = other.m_byKind;
    m_byCount = other.m_byCount;
    return *this;
}

void esExamBlank::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteByte(m_byKind);
        ar.WriteByte(m_byCount);
        for (int i = 0; i < m_byCount; i++)
            ar.WriteDWord(m_pEntries[i]);
        return;
    }
    // Kind and count wait in locals until all entries are read; a failed read then leaves the old
    // array and its count matching.
    const BYTE kind = ar.ReadByte();
    const BYTE count = ar.ReadByte();
    DWORD* entries = count ? new DWORD[count] : nullptr;
    try
    {
        for (int i = 0; i < count; i++)
            entries[i] = ar.ReadDWord();
    }
    catch (...)
    {
        delete[] entries;
        throw;
    }
    delete[] m_pEntries;
    m_pEntries = entries;
    m_byKind = kind;
    m_byCount = count;
}
