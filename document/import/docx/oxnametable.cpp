// The name table behind the .docx reader's identifiers.
#include "document/import/docx/oxnametable.h"

DWORD oxNameTable::Register(std::u16string_view name, DWORD id)
{
    if (id == 0 || name.empty()) return 0;
    auto found = m_map.find(name);
    if (found != m_map.end()) return found->second;
    m_names.emplace_front(name);
    m_map.emplace(std::u16string_view(m_names.front()), id);
    return id;
}

DWORD oxNameTable::Find(std::u16string_view name) const
{
    auto found = m_map.find(name);
    return found == m_map.end() ? 0 : found->second;
}

void oxNameTable::Enum(const std::function<void(std::u16string_view, DWORD)>& fn) const
{
    for (const auto& entry : m_map)
        fn(entry.first, entry.second);
}
