#pragma once
// A document parsed from text for the tests of the .docx and Office Math readers; the root
// element is the one a test reads.
#include <string>

#include "base/znocopy.h"
#include "base/zxml.h"

namespace docxtest
{
class ParsedXml
{
public:
    explicit ParsedXml(const WCHAR* text) { m_ok = m_doc.Load(text) == 0; }
    explicit ParsedXml(const std::u16string& text) : ParsedXml(text.c_str()) {}
    Z_NO_COPY(ParsedXml);
    bool Ok() const { return m_ok; }
    zXmlElement* Root() const
    {
        for (zXmlNode* n = m_doc.FirstChild(); n; n = n->NextSibling())
            if (n->isOf(zXmlElement::ID())) return static_cast<zXmlElement*>(n);
        return nullptr;
    }

private:
    zXmlDocument m_doc;
    bool m_ok = false;
};
} // namespace docxtest
