// The format brush: the format at the caret is picked up once and painted onto the next
// selection the user makes, as one command.
#include "document/edit/estextui.h"

#include "document/core/esprop.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextline.h"

namespace
{
// The brush kinds: the font, the paragraph format.
const UINT kBrushFont = 2;
const UINT kBrushParagraph = 3;
// What the paragraph brush carries (the paragraph families of the property bag).
const DWORD kBrushParaParts = 26;
// Every member of a font but its identity.
const DWORD kBrushFontParts = 0xFFFFF0;
} // namespace

UINT esTextUI::OnBrushFormat(UINT type)
{
    if (type == 0)
    {
        m_nBrushType = 0;
        if (!m_pBrushProps) m_pBrushProps = std::make_shared<esPropManager>(m_pSheet);
        m_pBrushProps->RemoveAllItems();
        const esTextLine* line = caret().Owner();
        const int state = GetSelState();
        if (state == 0 && line && line->type() == ES_TYPE_PARA)
        {
            LoadProp(m_pBrushProps.get(), kBrushParaParts);
            m_pBrushProps->SetAllModifyFlags(0);
            return m_nBrushType = kBrushParagraph;
        }
        if ((state == 1 || GetFB()) && m_pSheet)
        {
            if (!m_pBrushFont) m_pBrushFont = std::make_shared<esFont>();
            m_pBrushFont->CopyFrom(*m_pSheet->GetActiveFont());
            return m_nBrushType = kBrushFont;
        }
        return 0;
    }
    if (type != m_nBrushType) return 0;
    if (type == kBrushFont && m_pBrushFont)
    {
        if (m_selector.GetCommonParent()) OnModifyFonts(m_pBrushFont.get(), kBrushFontParts, esFontSheet::get_shield(0xFFFFFFFF));
    }
    else if (type == kBrushParagraph && m_pBrushProps)
    {
        const esTextLine* line = caret().Owner();
        if (line && line->type() == ES_TYPE_PARA) SaveProp(m_pBrushProps.get(), kBrushParaParts);
    }
    return 0;
}
