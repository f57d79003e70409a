// The registry of a document's text bookmarks.
#include "document/doc/esbookmarks.h"
#include <algorithm>
#include "document/doc/esdocpage.h"
#include "document/style/esstrres.h"

// Keeps a list of borrowed bookmarks, each pointing back at the registry that lists it, and turns
// 16-bit indexes into names. Registering and unregistering change the list and the back pointer
// together. Lookup by name resolves each mark's index through GetName, which reads the bound
// string sheet or else the registry's own names.
esBookMarks::~esBookMarks()
{
    for (esTmplBookMark* mark : m_marks) mark->m_pRegistry = nullptr;
}

void esBookMarks::Register(esTmplBookMark* mark)
{
    if (mark->m_pRegistry == this) return;
    // Were the mark left in its former registry's list, that registry's destructor would clear the
    // pointer set below.
    if (mark->m_pRegistry) mark->m_pRegistry->Unregister(mark);
    m_marks.push_back(mark);
    mark->m_pRegistry = this;
}

void esBookMarks::Unregister(esTmplBookMark* mark)
{
    m_marks.erase(std::remove(m_marks.begin(), m_marks.end(), mark), m_marks.end());
    // A mark held by another registry keeps its pointer.
    if (mark->m_pRegistry == this) mark->m_pRegistry = nullptr;
}

esTmplBookMark* esBookMarks::Find(const WCHAR* name) const
{
    if (!name) return nullptr;
    for (esTmplBookMark* mark : m_marks)
    {
        const WCHAR* own = GetName(mark->GetNameIndex());
        if (own && zwstr(own).CompareNoCase(name) == 0) return mark;
    }
    return nullptr;
}

esTmplBookMark* esBookMarks::Find(WORD index) const
{
    // When several marks share an index, the one registered first wins.
    for (esTmplBookMark* mark : m_marks)
        if (mark->GetNameIndex() == index) return mark;
    return nullptr;
}

void esBookMarks::Rename(WORD from, WORD to)
{
    for (esTmplBookMark* mark : m_marks)
        if (mark->GetNameIndex() == from) mark->SetNameIndex(to);
}

WORD esBookMarks::AddName(const WCHAR* name)
{
    if (!name || !*name) return 0;
    if (m_pStrings)
    {
        // Index 0 is the sheet's empty string, never a name.
        const int index = m_pStrings->GetIndex(new esStrRes(name));
        return index > 0 && index < 0xFFFF ? (WORD)index : 0;
    }
    for (size_t i = 0; i < m_names.size(); i++)
        if (m_names[i].CompareNoCase(name) == 0) return (WORD)(i + 1);
    // The index is 16 bits wide: no name beyond it.
    if (m_names.size() >= 0xFFFF) return 0;
    m_names.emplace_back(name);
    // The size after appending is the one-based index: the first name gets 1 and GetName(1) reads
    // entry 0.
    return (WORD)m_names.size();
}

const WCHAR* esBookMarks::GetName(WORD index) const
{
    if (m_pStrings) return index > 0 && index < m_pStrings->GetCount() ? m_pStrings->GetText(index) : nullptr;
    if (index == 0 || index > m_names.size()) return nullptr;
    return m_names[index - 1];
}
