// The reading context of a .docx import.
#include "document/import/docx/oxcontext.h"
#include "base/zxml.h"
#include "document/import/docx/oxnumbering.h"
#include "document/import/docx/oxprgstyle.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"

const WCHAR oxContext::classid_oxContext[] = u"oxContext";

oxContext::oxContext(esStyleSheet* sheet) : oxBase(0, nullptr), m_pSheet(sheet) {}

oxContext::~oxContext() {}

ZOBJECT_IDENTITY(oxContext, oxBase)

namespace
{
std::u16string ContextKey(const WCHAR* text)
{
    return text ? std::u16string(text) : std::u16string();
}
} // namespace

BOOL oxContext::QueryFont(oxFontRequest* request)
{
    return GetStyles()->QueryFont(request);
}

zwstr oxContext::GetDefaultFontName() const
{
    if (!m_pSheet || !esSetting::m_pFontList) return zwstr();
    esFont* font = m_pSheet->GetFont(0, 1.0f);
    return font ? esSetting::m_pFontList->GetFontName(font->m_wFontID, 1) : zwstr();
}

DWORD oxContext::ReadColor(const zXmlElement* element, DWORD def) const
{
    const zXmlAttribute* val = element ? element->FindAttribute(u"w:val") : nullptr;
    return val ? val->toColor() : def;
}

oxFont* oxContext::FindFont(const WCHAR* name) const
{
    auto it = m_fonts.find(ContextKey(name));
    return it == m_fonts.end() ? nullptr : it->second.get();
}

oxThemeFont* oxContext::FindThemeFont(const WCHAR* value) const
{
    auto it = m_themeFonts.find(ContextKey(value));
    return it == m_themeFonts.end() ? nullptr : it->second.get();
}

void oxContext::AddFont(std::unique_ptr<oxFont> font)
{
    if (!font) return;
    std::u16string key = ContextKey(font->name);
    m_fonts.try_emplace(key, std::move(font));
}

void oxContext::AddThemeFont(const WCHAR* value, std::unique_ptr<oxThemeFont> font)
{
    if (!font) return;
    m_themeFonts.try_emplace(ContextKey(value), std::move(font));
}

oxStyles* oxContext::GetStyles()
{
    if (!m_pStyles) m_pStyles = std::make_unique<oxStyles>(this);
    return m_pStyles.get();
}

int oxContext::ReadStyles(const zXmlElement* styles)
{
    return GetStyles()->Read(styles, this);
}

oxPrgStyle* oxContext::FindParaStyle(const WCHAR* id)
{
    return GetStyles()->FindParaStyle(id);
}

oxRunStyle* oxContext::FindCharStyle(const WCHAR* id)
{
    return GetStyles()->FindCharStyle(id);
}

WORD oxContext::GetDefaultFontIndex()
{
    return GetStyles()->GetDefaultFontIndex(this);
}
