#pragma once
// One name table of the .docx reader: a name (UTF-16, compared exactly and case-sensitively) to a
// nonzero 32-bit identifier. The table copies every name it enters, so that callers may pass
// texts they build on the fly; a lookup takes a view and allocates nothing.
#include <windows.h>
#include <forward_list>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include "base/znocopy.h"

class oxNameTable
{
public:
    oxNameTable() = default;
    // The map's keys point into m_names: a copy would point into the other table's texts.
    Z_NO_COPY(oxNameTable);

    // Enters name with id (nonzero) unless the table holds the name already: the first
    // identifier stays. The identifier the name has afterwards; 0 for an empty name or id 0.
    DWORD Register(std::u16string_view name, DWORD id);
    // 0 for a name the table does not hold.
    DWORD Find(std::u16string_view name) const;
    size_t GetCount() const { return m_map.size(); }
    // Every entry once, in no particular order.
    void Enum(const std::function<void(std::u16string_view, DWORD)>& fn) const;

private:
    std::forward_list<std::u16string> m_names;
    std::unordered_map<std::u16string_view, DWORD> m_map;
};

// The four tables of the reader, filled by oxInitNameTables (oxbase.h) and never changed after.
enum class oxNameKind
{
    Element,
    Attribute,
    Value,
    StyleProperty,
};

// The filled table of that kind (filling the tables first when they are not).
const oxNameTable& oxGetNameTable(oxNameKind kind);
