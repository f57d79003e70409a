// The use buffer of the style lists and the frame of their stored block.
#include "document/style/esstylelist.h"
#include "document/style/esstylesheet.h"
#include "document/style/eswordarray.h"

// Manages the one WORD table a list carries through a pass. For writing, CollectStyles fills it
// with use marks and keeps the count and highest index that WriteBlockHead stores. For reading,
// ReadBlockHead sizes it, ReadBlockIndex checks each stored index against that size, and
// UpdateIndex looks up the new index.
esUseInfo::~esUseInfo()
{
    delete[] m_pBuffer;
}

int esUseInfo::IsCloneMode() const
{
    return !m_pOwner || m_pOwner->IsCloneMode();
}

void esUseInfo::ClearBuffer()
{
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_wBufSize = 0;
    m_wHighMark = 0;
    m_wHighIndex = 0;
    m_wCollected = 0;
}

void esUseInfo::CreateBuffer(WORD size)
{
    ClearBuffer();
    m_wBufSize = size ? size : (WORD)m_nCount;
    if (m_wBufSize) m_pBuffer = new WORD[m_wBufSize]();
}

void esUseInfo::CopyUseFrom(const esUseInfo& src)
{
    if (&src == this) return;
    esAssignWords(m_pBuffer, m_wBufSize, src.m_pBuffer, src.m_wBufSize);
    m_wHighMark = src.m_wHighMark;
    m_wHighIndex = src.m_wHighIndex;
    m_wCollected = src.m_wCollected;
}

int esUseInfo::CollectStyles(WORD index, WORD mark)
{
    if (index == 0xFFFF || IsCloneMode() || index >= m_wBufSize) return 0;
    WORD& entry = m_pBuffer[index];
    // Marks only rise: an entry at 2 refuses marks 1 and 2 and accepts 3. The 0 answer also ends
    // the marking of styles already reached.
    if (entry >= mark) return 0;
    // Counted at the first mark only, so raising an entry from 1 to 2 does not count the style
    // twice.
    if (entry == 0) m_wCollected++;
    if (index > m_wHighIndex) m_wHighIndex = index;
    if (mark > m_wHighMark) m_wHighMark = mark;
    entry = mark;
    return 1;
}

void esUseInfo::CollectAll()
{
    if (!m_pBuffer) return;
    for (WORD i = 0; i < m_wBufSize; i++)
        m_pBuffer[i] = 1;
    m_wCollected = m_wBufSize;
    m_wHighIndex = (WORD)(m_wBufSize - 1);
    m_wHighMark = 1;
}

WORD esUseInfo::UpdateIndex(WORD index) const
{
    if (index == 0xFFFF) return index;
    if (m_pBuffer) return index < m_wBufSize ? m_pBuffer[index] : 0;
    return IsCloneMode() ? index : 0;
}

void esUseInfo::WriteBlockHead(zArchive& ar) const
{
    ar.WriteWord(m_wCollected);
    // An empty block is the count alone; ReadBlockHead likewise stops after a zero count.
    if (m_wCollected) ar.WriteWord(m_wHighIndex);
}

WORD esUseInfo::ReadBlockHead(zArchive& ar)
{
    WORD count = ar.ReadWord();
    if (count == 0) return 0;
    WORD highest = ar.ReadWord();
    const WORD size = (WORD)(highest + 1);
    // A highest index of 9 gives size 10 and allows up to 10 styles. A highest of 0xFFFF wraps to
    // size 0, which is below any nonzero count and raises.
    if (size < count) zApiThrowMemoryException();
    CreateBuffer(size);
    return count;
}

WORD esUseInfo::ReadBlockIndex(zArchive& ar) const
{
    WORD stored = ar.ReadWord();
    // The buffer is highest + 1 entries long.
    if (stored >= m_wBufSize) zApiThrowMemoryException();
    return stored;
}
