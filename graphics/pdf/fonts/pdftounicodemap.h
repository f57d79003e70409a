#pragma once
// The /ToUnicode stream of a Type0 font: a CMap from the 2-byte glyph indices the text is written
// with back to the UTF-16 code units that produced them, so that readers can search and copy it.
#include "graphics/pdf/pdfobject.h"

#include <string>

namespace eg_pdf
{
class pdfMapInfo;
class pdfDocument;

class pdfToUnicodeMap : public pdfDictionary
{
public:
    // The character map is not owned.
    pdfToUnicodeMap(pdfDocument* document, pdfMapInfo* characters);
    int ObjectIs(const WCHAR* className) const override;
    // Builds the CMap once; a second call changes nothing.
    void PrepareForSave() override;

    // The CMap text of a character map; empty when it holds no character.
    static std::string BuildText(const pdfMapInfo& characters);

private:
    pdfMapInfo* m_pCharacters;
};
} // namespace eg_pdf
