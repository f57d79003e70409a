// The formatting a paragraph of a new table cell starts with. The style sheet answers it, but it
// depends on the kind of table, so it lives with the tables.
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

void esStyleSheet::MakeDefault(esPara* para, esTable* table)
{
    if (!para || !table) return;
    if (table->type() == ES_TYPE_TOP_TABLE)
    {
        // A page's body text: the model of a plain paragraph; without one the paragraph keeps
        // what it has.
        ESCOMPOS plain;
        plain.set_perfected(1);
        const esParaModel* model = FindModel(plain);
        if (!model) return;
        para->CopyStylesFrom(model);
        // A new cell's first paragraph starts no page or column of its own.
        const esParaStyle* style = para->GetStyle(this);
        if (style && style->GetBreaks())
        {
            esParaStyle* clear = style->Clone();
            clear->Remove(0x3000);
            para->SetStyleIdx((WORD)m_paraSheet.GetIndex(clear));
        }
        return;
    }
    esFont* font = CheckMakeFont0()->Clone();
    font->m_wFontID = font->m_wRefFont1 = GetSlot(1).m_wFontID;
    font->m_wRefFont2 = GetSlot(0).m_wFontID;
    font->m_dwFlags = 0;
    font->m_nHeight = 1050;
    const int fontIndex = GetIndex(font);
    auto* indent = new esIndentStyle();
    indent->m_nSpecial = 0;
    const int indentIndex = m_indentSheet.GetIndex(indent);
    auto* style = new esParaStyle();
    style->SetHorzAlign(1);
    style->m_wIndent = (WORD)(indentIndex < 0 ? 0 : indentIndex);
    const int styleIndex = m_paraSheet.GetIndex(style);
    if (fontIndex >= 0) para->m_wFont = (WORD)fontIndex;
    if (styleIndex >= 0) para->SetStyleIdx((WORD)styleIndex);
    // A data table's lines sit closer than a frame's.
    const bool data = table->type() == ES_TYPE_DATA_TABLE;
    para->SetLeadingValue(data ? 0 : 20);
    para->SetSpacingValue(data ? 100 : 120);
}
