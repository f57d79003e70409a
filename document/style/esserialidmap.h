#pragma once
// The serial-ID map: hands out the 16-bit IDs of pages (and films) and renumbers stored IDs
// while a document is read, so that IDs from different sources never collide in one document.
// The style sheet holds the one map of a document; it is active while the sheet reads.
#include <windows.h>
#include "base/znocopy.h"

class esSerialIdMap
{
public:
    esSerialIdMap() : m_wNext(1), m_pMap(nullptr), m_nCapacity(0), m_dwActive(0) {}
    Z_NO_COPY(esSerialIdMap);
    ~esSerialIdMap() { delete[] m_pMap; }

    // The ID recorded for id while the map is active, else a fresh one (recorded when active);
    // id 0 always gets a fresh one. Fresh IDs are never 0 ("none"), also after they wrap.
    WORD Acquire(WORD id);
    // 0 stays 0.
    WORD Remap(WORD id) { return id ? Acquire(id) : 0; }
    // Forgets the recorded IDs; the next fresh ID goes on from where it was.
    void Reset(int active);
    // Other's state in place of this one's: the next ID, the recorded IDs and whether it is
    // active (a sheet's copy goes on handing out IDs that do not collide with the source's).
    void CopyFrom(const esSerialIdMap& other);
    int IsActive() const { return m_dwActive ? 1 : 0; }
    // Entries the map has room for (0 while it records nothing).
    unsigned GetCapacity() const { return m_nCapacity; }

private:
    WORD m_wNext;
    // Owned; m_nCapacity entries, 0 for an ID not yet seen. The count is 32-bit: the last block
    // of stored IDs (0xFFC0 to 0xFFFF) needs 0x10000 entries.
    WORD* m_pMap;
    unsigned m_nCapacity;
    DWORD m_dwActive;
};
