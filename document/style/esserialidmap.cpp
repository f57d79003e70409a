// The serial-ID map.
#include "document/style/esserialidmap.h"
#include <cstring>
#include "document/style/eswordarray.h"

// Hands out 16-bit IDs from a running counter and, while active, records in a growing table which
// fresh ID each nonzero stored ID received, so asking again gives the same answer. Reset drops the
// table but leaves the counter alone.
WORD esSerialIdMap::Acquire(WORD id)
{
    if (id && id < m_nCapacity && m_pMap[id]) return m_pMap[id];
    WORD result = m_wNext++;
    if (!result) result = m_wNext++;
    if (!m_wNext) m_wNext = 1;
    if (!m_dwActive || !id) return result;
    if (id >= m_nCapacity)
    {
        // Whole blocks of 64; the last block ends at 0x10000.
        const unsigned capacity = (unsigned)(id & ~63u) + 64u;
        WORD* map = new WORD[capacity];
        // Zero means not yet seen, so the new tail must be cleared. ID 130 gives 128 + 64 = 192
        // entries.
        memset(map, 0, capacity * sizeof(WORD));
        if (m_pMap) memcpy(map, m_pMap, m_nCapacity * sizeof(WORD));
        delete[] m_pMap;
        m_pMap = map;
        m_nCapacity = capacity;
    }
    m_pMap[id] = result;
    return result;
}

void esSerialIdMap::Reset(int active)
{
    delete[] m_pMap;
    m_pMap = nullptr;
    m_nCapacity = 0;
    m_dwActive = (DWORD)active;
}

void esSerialIdMap::CopyFrom(const esSerialIdMap& other)
{
    if (&other == this) return;
    esAssignWords(m_pMap, m_nCapacity, other.m_pMap, other.m_nCapacity);
    m_wNext = other.m_wNext;
    m_dwActive = other.m_dwActive;
}
