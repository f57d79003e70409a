// The style sheet's clone mode and serialization pass.
#include "document/style/esstylesheet.h"
#include "base/zarchive.h"
#include "base/zsystem.h"

int esStyleSheet::m_bCorrectMode = 0;

namespace
{
// From this version on the stream starts with its section flags, written twice.
const DWORD kVerSectionFlags = 0x01090528;
// Flags older streams imply.
const DWORD kOldSectionFlags = 0xF311FFFF;
} // namespace

int esStyleSheet::SetAsCloneMode(int mode)
{
    int was = m_nCloneMode;
    m_nCloneMode = mode ? 1 : 0;
    return was;
}

int esStyleSheet::BeginSerilize(enmSMode mode, DWORD version)
{
    if (m_nCloneMode || m_nSerialMode) return 0;
    m_nSerialMode = mode;
    m_dwVersion = version;
    return 1;
}

void esStyleSheet::EndSerilize()
{
    m_nSerialMode = 0;
    m_dwVersion = kCurrentVersion;
    m_dwSFlags = 0;
}

void esStyleSheet::CollectDocStyles(DWORD) {}

void esStyleSheet::Serialize(zArchive& ar, DWORD allow)
{
    if (ar.IsStoring())
    {
        // No list holds a marked style, so no section is selected whatever the mask allows.
        (void)allow;
        m_dwSFlags = 0;
        ar.WriteDWord(m_dwSFlags);
        ar.WriteDWord(m_dwSFlags);
        return;
    }
    DWORD stored = kOldSectionFlags;
    if (m_dwVersion >= kVerSectionFlags)
    {
        DWORD first = ar.ReadDWord();
        DWORD second = ar.ReadDWord();
        if (first != second)
        {
            m_dwSFlags = 0;
            zApiThrowMemoryException();
        }
        stored = first;
    }
    // Sections this share cannot read would leave the stream misaligned: refuse them.
    if (stored != 0) zApiThrowMemoryException();
    m_dwSFlags = stored;
}
