#pragma once
// Formats a test makes from another format of its sheet: a copy changed in its kind or flags,
// added to the sheet.
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

namespace fonttest
{
// A copy of `from` with the style flags added, its kind kept: its index in the sheet.
inline WORD FlaggedCopy(esStyleSheet& sheet, const esFont* from, DWORD flags)
{
    esFont* f = from->Clone();
    f->m_dwFlags |= flags;
    return (WORD)sheet.GetIndex(f);
}

// A copy of `from` of the given kind: its index in the sheet.
inline WORD KindCopy(esStyleSheet& sheet, const esFont* from, DWORD kind)
{
    esFont* f = from->Clone();
    f->SetType(kind);
    return (WORD)sheet.GetIndex(f);
}
} // namespace fonttest
