// The reading context of a .docx import.
#include "document/import/docx/oxcontext.h"
#include "base/zxml.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/style/esfont.h"

const WCHAR oxContext::classid_oxContext[] = u"oxContext";

oxContext::oxContext(esStyleSheet* sheet) : oxBase(0, nullptr), m_pSheet(sheet) {}

oxContext::~oxContext() {}

ZOBJECT_IDENTITY(oxContext, oxBase)

namespace
{
std::u16string Key(const WCHAR* text)
{
    return text ? std::u16string(text) : std::u16string();
}
} // namespace

BOOL oxContext::QueryFont(oxFontRequest* request)
{
    if (!m_pDefaultRun) return 0;
    if (m_pDefaultRun->QueryFont(request)) return 1;
    esFont* font = m_pDefaultRun->GetFont(this);
    request->faceId = request->slot == oxRunStyle::SlotEastAsian ? font->m_wRefFont1 : font->m_wRefFont2;
    return 1;
}

DWORD oxContext::ReadColor(const zXmlElement* element, DWORD def) const
{
    const zXmlAttribute* val = element ? element->FindAttribute(u"w:val") : nullptr;
    return val ? val->toColor() : def;
}

oxFont* oxContext::FindFont(const WCHAR* name) const
{
    auto it = m_fonts.find(Key(name));
    return it == m_fonts.end() ? nullptr : it->second.get();
}

oxThemeFont* oxContext::FindThemeFont(const WCHAR* value) const
{
    auto it = m_themeFonts.find(Key(value));
    return it == m_themeFonts.end() ? nullptr : it->second.get();
}

void oxContext::AddFont(std::unique_ptr<oxFont> font)
{
    if (!font) return;
    std::u16string key = Key(font->name);
    m_fonts.try_emplace(key, std::move(font));
}

void oxContext::AddThemeFont(const WCHAR* value, std::unique_ptr<oxThemeFont> font)
{
    if (!font) return;
    m_themeFonts.try_emplace(Key(value), std::move(font));
}

oxRunStyle* oxContext::FindCharStyle(const WCHAR* id) const
{
    auto it = m_charStyles.find(Key(id));
    return it == m_charStyles.end() ? nullptr : it->second.get();
}

void oxContext::AddCharStyle(const WCHAR* id, std::unique_ptr<oxRunStyle> style)
{
    if (!style) return;
    m_charStyles.try_emplace(Key(id), std::move(style));
}

WORD oxContext::GetDefaultFontIndex()
{
    return m_pDefaultRun ? m_pDefaultRun->GetFontIndex(this) : 0;
}

void oxContext::SetDefaultRun(std::unique_ptr<oxRunStyle> run)
{
    m_pDefaultRun = std::move(run);
}
