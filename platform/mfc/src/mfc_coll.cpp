// Run-time classes of the collections and the word map's iteration.
#include "platform/mfc/src/mfc_internal.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CUIntArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

void CMapWordToPtr::GetNextAssoc(POSITION& pos, WORD& key, void*& value) const
{
    if (!pos) AfxThrowInvalidArgException();
    auto it = m_map.find((WORD)((UINT_PTR)pos - 1));
    if (it == m_map.end()) AfxThrowInvalidArgException(); // the key was removed meanwhile
    key = it->first;
    value = it->second;
    ++it;
    pos = it == m_map.end() ? nullptr : Encode(it->first);
}
