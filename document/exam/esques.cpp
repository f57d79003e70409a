// The stored record of a question.
#include "document/exam/esques.h"
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylesheet.h"

namespace
{
// From this version on a question writes only the fields that differ from the defaults.
const DWORD kQuesPresenceVersion = 0x02000836;
const WORD kQuesStoredSpace = 100;
} // namespace

void esQues::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        BYTE present = 0;
        if (esStyleSheet::version(sheet) >= kQuesPresenceVersion)
        {
            if ((WORD)m_dwFlags) present |= 1;
            if (m_wBlank != kQuesStoredSpace) present |= 2;
            if (m_wBlankMin != kQuesStoredSpace) present |= 4;
        }
        ar.WriteWord(m_wIndex);
        ar.WriteByte(present);
        ar.Write(m_byAttrs, sizeof(m_byAttrs));
        if (present & 1) ar.WriteWord((WORD)m_dwFlags);
        if (present & 2) ar.WriteWord(m_wBlank);
        if (present & 4) ar.WriteWord(m_wBlankMin);
        return;
    }
    const WORD index = ar.ReadWord();
    const BYTE present = ar.ReadByte();
    BYTE attrs[sizeof(m_byAttrs)];
    if (ar.Read(attrs, sizeof(attrs)) != (LONG)sizeof(attrs)) zApiThrowMemoryException();
    const WORD flags = (present & 1) ? ar.ReadWord() : 0;
    const WORD blank = (present & 2) ? ar.ReadWord() : kQuesStoredSpace;
    const WORD blankMin = (present & 4) ? ar.ReadWord() : kQuesStoredSpace;
    // Fields change only once the whole record has arrived.
    m_wIndex = index;
    memcpy(m_byAttrs, attrs, sizeof(attrs));
    m_dwFlags = (m_dwFlags & 0xFFFF0000u) | flags;
    m_wBlank = blank;
    m_wBlankMin = blankMin;
}
