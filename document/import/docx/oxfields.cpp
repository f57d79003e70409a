// The field tracker of a .docx paragraph.
#include "document/import/docx/oxfields.h"
#include "base/zxml.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/import/eqfield/esmseqparser.h"
#include "document/text/estextitem.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include <string_view>

const WCHAR oxFields::classid_oxFields[] = u"oxFields";

ZOBJECT_IDENTITY(oxFields, oxBase)

oxFields::oxFields() : oxBase(0, nullptr) {}

oxFields::~oxFields() {}

esEQLine* oxFields::GetInnermost() const
{
    return m_lines.empty() ? nullptr : m_lines.back().get();
}

BOOL oxFields::AppendToOpenField(WCHAR c, WORD font)
{
    if (m_lines.empty()) return 0;
    // A field past the bound keeps nothing of its code.
    if (m_nIgnored == 0) m_lines.back()->AppendChar(c, font);
    return 1;
}

int oxFields::ReadFieldChar(const zXmlElement* fldChar, const CodeHandler& handler)
{
    const zXmlAttribute* type = fldChar ? fldChar->FindAttribute(u"w:fldCharType") : nullptr;
    if (!type) return 1;
    const std::u16string_view value(type->toString());
    if (value == u"begin")
    {
        if ((int)m_lines.size() >= MaxOpenFields)
            m_nIgnored++;
        else
            m_lines.push_back(std::make_unique<esEQLine>());
    }
    else if (value == u"separate")
    {
        if (m_lines.empty() || m_nIgnored) return 1;
        esEQLine* below = m_lines.size() > 1 ? m_lines[m_lines.size() - 2].get() : nullptr;
        if (handler) handler(m_lines.back().get(), below);
        // The code is not evaluated a second time at the end.
        m_lines.back()->ClearAllContent(1);
    }
    else if (value == u"end")
    {
        if (m_nIgnored)
        {
            m_nIgnored--;
            return 1;
        }
        if (m_lines.empty()) return 1;
        std::unique_ptr<esEQLine> line = std::move(m_lines.back());
        m_lines.pop_back();
        if (handler) handler(line.get(), GetInnermost());
    }
    return 1;
}

void oxFields::ReadInstrText(oxRunStyle* style, const zXmlElement* instrText, oxContext* context)
{
    if (!style || !instrText) return;
    const DWORD previous = style->LimitFontFlags();
    if (!m_lines.empty() && m_nIgnored == 0)
    {
        esEQLine* line = m_lines.back().get();
        instrText->EnumText([&](const zXmlText* text) {
            style->AppendText(line, text->GetText().c_str(), (int)text->GetText().length(), context);
        });
    }
    style->fontFlagMask = previous;
}

esChrObj* oxParseFieldCode(esEQLine* code, oxRunStyle*, esStyleSheet* sheet)
{
    esMSEQParser parser(sheet, 0, code);
    return parser.Parse();
}

void oxEvaluateFieldCode(esEQLine* line, esEQLine* enclosing, esText* runText, oxRunStyle* style,
                         esStyleSheet* sheet, const oxFieldParser& parser)
{
    if (!line || line->length() <= 3 || !parser) return;
    esChrObj* formula = parser(line, style, sheet);
    if (!formula) return;
    esText* target = enclosing ? static_cast<esText*>(enclosing) : runText;
    if (!target || !target->AppendChrObj(formula)) delete formula;
}
