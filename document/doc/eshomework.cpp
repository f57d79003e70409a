// The homework record and its stored form.
#include "document/doc/eshomework.h"
#include <random>
#include "base/zarchive.h"
#include "document/doc/esdocument.h"
#include "document/style/esquesstyle.h"

zwstr esHomework::m_strLastGUID;

esHomework::esHomework(int makeId) : m_guid{}, m_dwClass(0)
{
    if (!makeId) return;
    // A random (version 4) identifier: templates only need to be told apart.
    std::random_device source;
    BYTE bytes[16];
    for (int i = 0; i < 16; i += 4)
    {
        unsigned int r = source();
        for (int k = 0; k < 4; k++)
            bytes[i + k] = (BYTE)(r >> (8 * k));
    }
    bytes[7] = (BYTE)((bytes[7] & 0x0F) | 0x40);
    bytes[8] = (BYTE)((bytes[8] & 0x3F) | 0x80);
    m_guid.Data1 = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | ((DWORD)bytes[3] << 24);
    m_guid.Data2 = (WORD)(bytes[4] | (bytes[5] << 8));
    m_guid.Data3 = (WORD)(bytes[6] | (bytes[7] << 8));
    for (int i = 0; i < 8; i++)
        m_guid.Data4[i] = bytes[8 + i];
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
