// Paragraph lines and their paragraph style: the composition word derived from the style, the
// bullet and feature fonts, generalised styles and the style's share of the property bag.
#include <functional>
#include "document/core/esprop.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esblockstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextitem.h"

namespace
{
// Property items of the paragraph style that the dialogs send back.
enum : WORD
{
    kParaItemHorzAlign = 0x5108,
    kParaItemVertAlign = 0x5109,
    kBlockGroup = 0x5200,
    kAsianGroup = 0x5400,
    kAsianItemKinsoku = 0x5408,
};

// The Asian typography switches of group 0x5400 and the style flag each one sets.
const struct
{
    // SaveStyleItems walks this table: item 0x5401 sets or clears flag 16, item 0x5407 flag 8. A
    // further switch needs only a new row.
    WORD id;
    WORD flag;
} kAsianSwitches[] = {{0x5401, 16}, {0x5407, 8}, {0x5402, 32}, {0x5403, 64},
                      {0x5404, 128}, {0x5406, 4}, {0x5405, 256}};

// The index the list gives a clone (the list takes it over); fallback when the list is full.
template <class List, class Style> WORD EnterStyle(List& list, Style* clone, WORD fallback)
{
    // After the call the clone belongs to the list, so callers must read what they need from it
    // beforehand and must not delete it.
    const int index = list.GetIndex(clone);
    return index >= 0 ? (WORD)index : fallback;
}
} // namespace

// ---------------------------------------------------------------- composition

void esParaLine::ResetCompos(esStyleSheet* sheet)
{
    if (!sheet) return;
    // Without a sheet or a style the present composition word is left as it is.
    if (const esParaStyle* style = GetStyle(sheet)) style->MakeCompos(m_compos, this, sheet);
}

ESCOMPOS esParaLine::UpdateCompos(esStyleSheet* sheet)
{
    ResetCompos(sheet);
    return m_compos;
}

void esParaLine::SetCompos(const ESCOMPOS& compos, esStyleSheet* sheet, const std::function<void(esParaStyle*)>& adjust)
{
    // The word is stored even without a sheet; in that case the style index does not follow it.
    m_compos = compos;
    if (!sheet) return;
    const esParaStyle* style = GetStyle(sheet);
    // A line whose style cannot be found starts from a fresh default style.
    esParaStyle* clone = style ? style->Clone() : new esParaStyle();
    clone->ResetFromCompos(compos);
    if (adjust) adjust(clone);
    // The bullet bits are read back after adjust, which may have changed the bullet, and before
    // the clone is handed to the list. Only the low three bits are kept.
    m_compos.set_bullet(clone->GetBulletType(sheet) & 7);
    m_wStyle = EnterStyle(sheet->m_paraSheet, clone, m_wStyle);
}

int esParaLine::QueryBulletType(esStyleSheet* sheet) const
{
    const esParaStyle* style = GetStyle(sheet);
    // The style decides when there is one; the bullet bits in the composition word are only the
    // fallback.
    if (style) return style->GetBulletType(sheet) & 0xFF;
    return m_compos.bullet();
}

WORD esParaLine::GetBulletFont(const esStyleSheet* sheet) const
{
    const esParaStyle* style = GetStyle(sheet);
    if (style && style->m_wBullet && style->m_wBullet != 0xFFFF)
        if (const esBultStyle* bullet = sheet->m_bulletSheet[style->m_wBullet]) return bullet->m_wFont;
    // Without a usable bullet style the font is that of the first character, or the line's default
    // font when the line is empty.
    return m_nLength ? GetFontAt(0) : m_wFont;
}

WORD esParaLine::GetFeatureFont(esFontSheet* fonts) const
{
    if (!Is(ES_TYPE_PARA) || !fonts) return m_wFont;
    // No WORD index equals -1, so the first visible character always causes a lookup.
    int last = -1;
    DWORD lastType = 1;
    for (int i = 0; i < m_nLength; i++)
    {
        if (GetAt(i) <= 32) continue;
        const WORD index = GetFontAt(i);
        // A format is looked up only when the index changes.
        if (index != last)
        {
            last = index;
            const esFont* font = (*fonts)[index];
            lastType = font ? font->GetType() : 1;
        }
        // The first character above code 32 whose font has type 0 decides. With font indexes 4, 4,
        // 7 of types 1, 1, 0, font 4 is looked up once and the answer is 7. A missing font counts
        // as type 1 and does not match.
        if (lastType == 0) return index;
    }
    return m_wFont;
}

void esParaLine::Generalization(esStyleSheet* sheet, WORD kind)
{
    const esParaStyle* style = GetStyle(sheet);
    if (!style) return;
    esParaStyle* clone = style->Clone();
    clone->Generaliz();
    // This is tested on the clone after Generaliz, so it sees the generalised style and not the
    // one the line had.
    if (kind == 12 && !clone->IsHanging())
    {
        const esIndentStyle* indent = sheet->m_indentSheet[clone->m_wIndent];
        if (indent && indent->m_nSpecial != 0) clone->Set(2);
    }
    // If the list refuses the clone, the line keeps its former style index.
    m_wStyle = EnterStyle(sheet->m_paraSheet, clone, m_wStyle);
}

// ---------------------------------------------------------------- property bag

void esParaLine::LoadExamProp(esPropManager* bag)
{
    if (esParaStyle* style = bag ? GetStyle(bag->GetSheet()) : nullptr) style->LoadExamProp(bag, this);
}

// Changes are written straight into the modifier's style, so it should be a private one, such as
// the clone CopyAttributeFrom makes of a listed style.
void esParaLine::SaveStyleItems(esParaModifier& modifier, esPropManager* bag)
{
    esParaStyle* style = modifier.m_pStyle;
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    if (!style || !sheet) return;

    if (esPropGroup* group = bag->FindGroup(ES_PROP_PARAGRAPH))
    {
        if (esPropItem* item = esModifiedItem(group, kParaItemHorzAlign))
            style->SetHorzAlign(item->GetIntValue() & 0xF);
        // The indents: a clone takes the group's lengths and replaces the style's indent only
        // when it differs.
        const esIndentStyle* indent = sheet->m_indentSheet[style->m_wIndent];
        esIndentStyle* clone = indent ? indent->Clone() : new esIndentStyle();
        WORD styleWord = style->m_wStyle;
        // The alignment must be set before this, since its bit 2 chooses the last argument:
        // alignment 1 passes 1, alignment 3 passes 0. The style word goes in through a local and
        // is stored back afterwards.
        clone->SaveProp(group, styleWord, (style->GetHorzAlign() & 2) ? 0 : 1);
        style->m_wStyle = styleWord;
        // An equal clone is deleted here because it never reaches the list; a changed or newly
        // made one is taken over by it.
        if (indent && clone->IsEqual(indent))
            delete clone;
        else
            style->m_wIndent = EnterStyle(sheet->m_indentSheet, clone, style->m_wIndent);
        if (esPropItem* item = esModifiedItem(group, kParaItemVertAlign))
            style->SetVertAlignment(item->GetIntValue() & 0xFF);
    }

    if (esPropGroup* group = bag->FindGroup(kBlockGroup))
    {
        const esBlockStyle* block = sheet->m_blockSheet[style->m_wBlock];
        esBlockStyle* clone = block ? block->Clone() : new esBlockStyle();
        clone->SaveProp(sheet, group, 0);
        const WORD index = EnterStyle(sheet->m_blockSheet, clone, style->m_wBlock);
        // The neighbours are marked only when the block index really changes, so an unchanged
        // block causes no extra work.
        if (index != style->m_wBlock)
        {
            style->m_wBlock = index;
            // Borders join across paragraphs: the neighbours draw theirs again.
            if (m_pNext) m_pNext->SetModifiedFlags(0);
            if (m_pPrev) m_pPrev->SetModifiedFlags(0);
        }
    }

    if (const esPropGroup* group = bag->FindGroup(kAsianGroup))
    {
        // Each switch is handled by itself: item 0x5402 with value 0 clears flag 32, and a switch
        // with no modified item keeps its flag.
        for (const auto& sw : kAsianSwitches)
            if (esPropItem* item = esModifiedItem(group, sw.id))
                style->Set(sw.flag, item->GetIntValue() ? 1 : 0);
        // This item carries an ID and not an on/off value, so it stands outside the table.
        if (esPropItem* item = esModifiedItem(group, kAsianItemKinsoku))
            style->SetKinsokuID(item->GetIntValue());
    }
}

// ---------------------------------------------------------------- text flags

void esParaLine::ReinitParaText()
{
    SetModifiedFlags(0);
    // Empty object slots and objects that are not text items are passed over.
    for (int i = 0; i < m_wObjCount; i++)
        if (m_ppObjs[i] && m_ppObjs[i]->isKindOf(esTextItem::ID())) static_cast<esTextItem*>(m_ppObjs[i])->ReinitAllText();
    // The change is announced last, when the text items have already been reinitialised.
    OnChrChange(0, -1);
}
