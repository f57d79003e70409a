#pragma once
// The characters shown with one PDF font: each UTF-16 code unit with its glyph, and the set of
// glyphs used. Recorded while pages are drawn; read when the document is saved for the widths,
// the embedded subset and the ToUnicode map.
#include "graphics/pdf/pdfobject.h"

#include <wintypes.h>

#include <map>

namespace eg_pdf
{
class ftOpenTypeDescriptor;

class pdfMapInfo : public pdfItem
{
public:
    // The descriptor is not owned; without one every character maps to glyph 0.
    explicit pdfMapInfo(ftOpenTypeDescriptor* descriptor) : m_pDescriptor(descriptor) {}

    // Nothing for a null array or a count of 0 or less.
    void AddChars(const WCHAR* codes, int count);

    ftOpenTypeDescriptor* GetDescriptor() const { return m_pDescriptor; }

    std::map<WORD, int> m_charMap;   // code unit to glyph
    std::map<int, int> m_glyphSet;   // glyphs used (keys only)
    WORD m_lowest = 0xFFFF;
    WORD m_highest = 0;

private:
    ftOpenTypeDescriptor* m_pDescriptor;
};
} // namespace eg_pdf
