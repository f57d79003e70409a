// Button values, their store and the command parameters.
#include "ui/frame/xbuttonvalue.h"

#include "base/zchain.h"

// A linked chain of keyed values, searched from its head, so the cost of a lookup grows with the
// chain. GetValue, SetValue and AddNew look for the key before they append, which keeps one object
// per key and lets pointers given out earlier stay current.
ZOBJECT_IDENTITY(xButtonValue, zObject)
ZOBJECT_IDENTITY(xBtnValueEx, xButtonValue)

BOOL xButtonValue::SetValue(DWORD v)
{
    if (v == m_value) return 0;
    m_value = v;
    return 1;
}

xValueManager::~xValueManager()
{
    xButtonValue* v = m_pFirst;
    m_pFirst = m_pLast = nullptr;
    while (v)
    {
        // The link is read before the delete, since it lies inside the object.
        xButtonValue* next = v->m_pNext;
        delete v;
        v = next;
    }
}

xButtonValue* xValueManager::Find(eValID key) const
{
    for (xButtonValue* v = m_pFirst; v; v = v->m_pNext)
        if (v->m_key == key) return v;
    return nullptr;
}

DWORD xValueManager::GetValue(eValID key, DWORD def)
{
    if (xButtonValue* v = Find(key)) return v->m_value;
    Add(key, def);
    return def;
}

xButtonValue* xValueManager::SetValue(eValID key, DWORD value, BOOL)
{
    xButtonValue* v = Find(key);
    if (!v) return Add(key, value);
    v->m_value = value;
    return v;
}

xButtonValue* xValueManager::AddNew(xButtonValue* v)
{
    if (!v) return nullptr;
    if (xButtonValue* stored = Find(v->m_key))
    {
        // The same object entered twice stays; only a second object of the key goes.
        if (stored != v) delete v;
        return stored;
    }
    Append(v);
    return v;
}

xButtonValue* xValueManager::Add(eValID key, DWORD value)
{
    // No search here: both callers in this class have just found the key missing.
    xButtonValue* v = new xButtonValue(key, value);
    Append(v);
    return v;
}

void xValueManager::Append(xButtonValue* v)
{
    zChain<xButtonValue>{&xButtonValue::m_pNext, m_pFirst, m_pLast}.Append(v);
}
