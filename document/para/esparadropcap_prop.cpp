// The drop-cap dialog's share of a paragraph's properties.
#include "document/para/esparadropcap_prop.h"

#include "document/core/esprop.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

namespace
{
const WORD kDropGroup = 0x5600;
const WORD kFontGroup = 0x5000;
const WORD kItemRemove = 0x5601;
// The drop cap is on (flag 8) and spans some lines.
const WORD kDropCapOn = 0x8;

// A style that is switched off or spans no lines counts as no drop cap, so loading then shows the
// defaults and saving starts from a new style instead of cloning this one.
const esDropcapStyle* ActiveDrop(const esParaStyle* style, esStyleSheet* sheet)
{
    if (!style || !style->m_wDropcap) return nullptr;
    const esDropcapStyle* drop = sheet->m_dropcapSheet.GetStyleObj(style->m_wDropcap);
    return drop && (drop->m_wFlags & kDropCapOn) && drop->GetLines() ? drop : nullptr;
}
} // namespace

void LoadParaDropcapProp(esPara& para, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    if (!sheet) return;
    if (const esDropcapStyle* drop = ActiveDrop(para.GetStyle(sheet), sheet))
    {
        drop->LoadProp(bag);
        return;
    }
    esPropGroup* group = bag->GetPropGroup(kDropGroup, nullptr);
    const struct
    {
        WORD id;
        int value;
    } defaults[] = {{kItemRemove, 1}, {0x5603, 1}, {0x5604, 0}, {0x5607, 1}, {0x5605, 2}, {0x5606, 5}};
    for (const auto& d : defaults) group->AddItem(d.id, d.value);
    const int fontIndex = para.GetDropcapInfo(1, sheet);
    // A negative index means there is no font to show, and the font group is then left unfilled.
    if (const esFont* font = fontIndex >= 0 ? sheet->GetStyleObj((WORD)fontIndex) : nullptr)
        font->ReadFontProp(bag->GetPropGroup(kFontGroup, nullptr), 3, 0);
}

void SaveParaDropcapProp(esPara& para, esParaModifier& modifier, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    esPropGroup* group = bag ? bag->FindGroup(kDropGroup) : nullptr;
    // The remove item marks that the dialog's values are in the bag; without it the paragraph
    // keeps its drop cap untouched.
    if (!sheet || !group || !group->Find(kItemRemove) || !modifier.m_pStyle) return;
    const esDropcapStyle* own = ActiveDrop(modifier.m_pStyle, sheet);
    esDropcapStyle* clone = own ? own->Clone() : new esDropcapStyle();
    // A new drop cap starts in the font of the letter it enlarges.
    if (!own)
    {
        const int fontIndex = para.GetDropcapInfo(1, sheet);
        // The letter's font is set before SaveProp, so that whatever the bag writes comes last.
        if (fontIndex >= 0) clone->m_wFont = (WORD)fontIndex;
    }
    clone->SaveProp(bag);
    const int at = sheet->m_dropcapSheet.GetIndex(clone);
    // Getting back the index already in use means nothing changed, which spares both the style
    // clone and the new layout.
    if (at < 0 || (WORD)at == modifier.m_pStyle->m_wDropcap) return;
    // The style is copied unless the modifier already owns it, so that the new index does not
    // reach other users of the same style.
    if (!modifier.IsOwnStyle()) modifier.m_pStyle = modifier.m_pStyle->Clone();
    modifier.m_pStyle->m_wDropcap = (WORD)at;
    para.Relayout(eRange(&para));
}
