// The shared part of effects and actions: their place in the film and the reserved block.
#include "document/animation/anshow.h"
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/style/esstylesheet.h"

// Handles a show's place in its film's chain: unlinking, finding neighbours and turning
// film-relative frames into absolute ones. Frames are derived on demand from the film's position
// and the previous show's end, so they follow edits made elsewhere in the chain. Storing and
// loading add the reserved block and branch on the style sheet's version.
const WCHAR anShow::classid_anShow[] = u"anShow";
ZOBJECT_IDENTITY(anShow, anObject)

anShow::SegListSkipper anShow::m_pfnSkipSegList = nullptr;

void anShow::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    if (!other || !other->isKindOf(ID())) return;
    anObject::CopyFrom(other, exchanger);
    memcpy(m_reserved, static_cast<const anShow*>(other)->m_reserved, sizeof(m_reserved));
}

int anShow::GetNextObjID()
{
    return m_pNext ? m_pNext->GetID(0) : 0;
}

// The film's ends change only if they point at this show, so detaching a show that is not in a
// chain leaves the film alone.
void anShow::Detach()
{
    anFilm* film = GetFilm();
    if (m_pPrev) m_pPrev->m_pNext = m_pNext;
    else if (film && film->m_pFirst == this) film->m_pFirst = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    else if (film && film->m_pLast == this) film->m_pLast = m_pPrev;
    m_pNext = m_pPrev = nullptr;
    m_pParent = nullptr;
}

void anShow::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    anObject::Serialize(ar, sheet, flags);
    const DWORD v = esStyleSheet::version(sheet);
    if (ar.IsStoring())
    {
        for (BYTE b : m_reserved)
            ar.WriteByte(b);
        // An empty list. The loader reads this count for versions 0x01070613 to 0x0200002E.
        if (v <= 0x0200002E) ar.WriteWord(0);
        return;
    }
    if (v >= 0x0107010E)
    {
        // Read whole before taking, so a record cut inside leaves the old bytes.
        BYTE reserved[sizeof m_reserved];
        for (BYTE& b : reserved)
            b = ar.ReadByte();
        std::memcpy(m_reserved, reserved, sizeof m_reserved);
    }
    else
    {
        memset(m_reserved, 0, sizeof(m_reserved));
        // Files from 0x0106070B up to, but not including, 0x0107010E hold a DWORD here. It is read
        // and dropped so that the following data stays in step.
        if (v >= 0x0106070B) ar.ReadDWord();
    }
    if (v < 0x01070613 || v > 0x0200002E) return;
    // The obsolete list: entries of an ignored WORD and a count of segment lists.
    const WORD entries = ar.ReadWord();
    for (WORD i = 0; i < entries; i++)
    {
        ar.ReadWord();
        const WORD lists = ar.ReadWord();
        for (WORD k = 0; k < lists; k++)
        {
            // Without the skipper the list's extent is unknown and reading could not continue
            // behind it.
            if (!m_pfnSkipSegList) zApiThrowMemoryException();
            m_pfnSkipSegList(ar, sheet);
        }
    }
}

anFilm* anShow::GetFilm() const
{
    return m_pParent && m_pParent->isKindOf(anFilm::ID()) ? static_cast<anFilm*>(m_pParent) : nullptr;
}

esRole* anShow::GetRole() const
{
    anFilm* film = GetFilm();
    return film ? film->GetRole() : nullptr;
}

anShow* anShow::GetPrevious() const
{
    if (m_pPrev) return m_pPrev;
    anFilm* film = GetFilm();
    anFilm* before = film ? film->GetPrevFilm() : nullptr;
    return before ? before->GetLastShow() : nullptr;
}

// Keeps the tweening length from going negative for a non-negative pos. With the previous end at
// 8, pos 10 gives 2 tweening frames; pos 5 counts from 0 and gives 5.
int anShow::GetStartPos() const
{
    const int start = m_pPrev ? m_pPrev->endPos() : 0;
    return m_nPos >= start ? start : 0;
}

// Uses the previous end even if the key lies before it, unlike GetStartPos.
int anShow::GetStartFrame() const
{
    anFilm* film = GetFilm();
    return (film ? film->pos() : 0) + (m_pPrev ? m_pPrev->endPos() : 0);
}

int anShow::GetKeyFrame() const
{
    anFilm* film = GetFilm();
    return (film ? film->pos() : 0) + m_nPos;
}

int anShow::GetEndFrame() const
{
    anFilm* film = GetFilm();
    return (film ? film->pos() : 0) + endPos();
}
