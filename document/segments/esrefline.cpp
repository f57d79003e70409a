// The guide lines' stored form.
#include "document/segments/esrefline.h"

#include "base/zarchive.h"
#include "document/style/esstylesheet.h"

namespace
{
// From this version the option word and origin are stored as they lie.
const DWORD kVerRefLineOption = 0x0107000D;
// Files before this one keep no option at all.
const DWORD kVerRefLineOldOption = 0x01060509;
} // namespace

void esRefLine::SetCoorInfo_forOld(POINT origin, WORD flags)
{
    m_xOrigin = (float)origin.x;
    m_yOrigin = (float)origin.y;
    m_dwOption = (m_dwOption & ~(DWORD)0xCF) | (flags & 0xC0) | (flags & 7);
}

void esRefLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteDWord(m_dwOption);
        ar.WriteFloat(m_xOrigin);
        ar.WriteFloat(m_yOrigin);
        ar.WriteWord((WORD)m_horz.size());
        ar.WriteWord((WORD)m_vert.size());
        for (int y : m_horz) ar.WriteInt32(y);
        for (int x : m_vert) ar.WriteInt32(x);
        return;
    }
    const DWORD version = esStyleSheet::version(sheet);
    if (!sheet || version >= kVerRefLineOption)
    {
        m_dwOption = ar.ReadDWord();
        m_xOrigin = ar.ReadFloat();
        m_yOrigin = ar.ReadFloat();
    }
    else if (version >= kVerRefLineOldOption)
    {
        const BYTE flags = ar.ReadByte();
        POINT origin;
        origin.x = ar.ReadInt32();
        origin.y = ar.ReadInt32();
        SetCoorInfo_forOld(origin, flags);
    }
    const WORD horz = ar.ReadWord();
    const WORD vert = ar.ReadWord();
    // Read one by one: a damaged count ends at the end of the stream, not in a huge allocation.
    std::vector<int> lines[2];
    for (int i = 0; i < horz; i++) lines[0].push_back(ar.ReadInt32());
    for (int i = 0; i < vert; i++) lines[1].push_back(ar.ReadInt32());
    m_horz = std::move(lines[0]);
    m_vert = std::move(lines[1]);
}

int esRefLine::IsEqual(const esRefLine* other) const
{
    return other && m_dwOption == other->m_dwOption && m_xOrigin == other->m_xOrigin &&
           m_yOrigin == other->m_yOrigin && m_horz == other->m_horz && m_vert == other->m_vert;
}
