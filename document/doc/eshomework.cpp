// The homework record and its stored form.
#include "document/doc/eshomework.h"
#include <ole2.h>
#include "base/zarchive.h"
#include "document/doc/esdocument.h"
#include "document/style/esquesstyle.h"

zwstr esHomework::m_strLastGUID;

esHomework::esHomework(int makeId) : m_guid{}, m_dwClass(0)
{
    if (!makeId) return;
    // A random (version 4) identifier: templates only need to be told apart. Without a source
    // of randomness the identifier stays zero rather than guessable.
    if (CoCreateGuid(&m_guid) != S_OK) m_guid = GUID{};
    GetGUID(m_strLastGUID);
}

void esHomework::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteDWord(m_guid.Data1);
        ar.WriteWord(m_guid.Data2);
        ar.WriteWord(m_guid.Data3);
        for (BYTE b : m_guid.Data4)
            ar.WriteByte(b);
        ar.WriteDWord(m_dwClass);
        ar << m_strName;
        return;
    }
    m_guid.Data1 = ar.ReadDWord();
    m_guid.Data2 = ar.ReadWord();
    m_guid.Data3 = ar.ReadWord();
    for (BYTE& b : m_guid.Data4)
        b = ar.ReadByte();
    m_dwClass = ar.ReadDWord();
    ar >> m_strName;
}

void esHomework::GetGUID(zwstr& out) const
{
    out.Format(u"%08X-%04X%04X-%02X%02X%02X%02X", (unsigned)m_guid.Data1, (unsigned)m_guid.Data2,
               (unsigned)m_guid.Data3, m_guid.Data4[0], m_guid.Data4[1], m_guid.Data4[2], m_guid.Data4[3]);
}

void esHomework::SetClass(DWORD level, DWORD cls)
{
    m_dwClass = (m_dwClass & 0xFFF) | ((cls & 0xF) << 12) | ((level & 0xF) << 16);
}

void esHomework::SetNum(DWORD num)
{
    m_dwClass = (m_dwClass & ~0xFFFu) | (num & 0xFFF);
}

void esHomework::GetClass(zwstr& out) const
{
    out.Format(u" %d 年 %d 班", (int)GetLevel(), (int)GetClass());
}

// ---------------------------------------------------------------- a student starts

void esDocument::OnBeginHomework(const esHomework* student)
{
    if (!m_pHomework || !student) return;
    esQuesStyle* style = m_sheet.GetExamStyle();
    // Answers and analyses hidden in both display states, answer spaces shielded.
    style->m_dwLayout[2] |= 0x001E0000;
    style->m_dwLayout[3] |= 0x00000010;
    m_pHomework->m_strName = student->m_strName;
    m_pHomework->SetClass(student->GetLevel(), student->GetClass());
    m_pHomework->SetNum(student->GetNum());
}
