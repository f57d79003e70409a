// The bullets dialog's share of a paragraph line's properties.
#include "document/para/esparabullet_prop.h"

#include "document/core/esprop.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

namespace
{
const WORD kBulletGroup = 0x5100;
const WORD kItemBulletOn = 0x5121;
const WORD kItemBulletIndent = 0x5131;
const WORD kItemBulletPanel = 0x5160;
// A bullet style with this code counts as no bullet and is never entered in the sheet.
const WCHAR kNoBullet = 32;
} // namespace

void SaveParaBulletProp(esParaLine& line, esParaModifier& modifier, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    esPropGroup* group = bag ? bag->FindGroup(kBulletGroup) : nullptr;
    if (!sheet || !group || !modifier.m_pStyle) return;
    const WORD index = modifier.m_pStyle->m_wBullet;
    // Both 0 and 0xFFFF stand for no bullet, so neither may be used to index the sheet.
    const esBultStyle* own = index && index != 0xFFFF ? sheet->m_bulletSheet[index] : nullptr;
    if (!own)
    {
        // A paragraph without a bullet gets one only when the dialog switched it on.
        esPropItem* panel = group->Find(kItemBulletPanel);
        esPropItem* on = esModifiedItem(group, kItemBulletOn);
        if ((panel && panel->GetIntValue() != 0) || !on || on->GetIntValue() == 0) return;
    }
    esBultStyle* clone = own ? own->Clone() : new esBultStyle(kNoBullet);
    clone->SavePropForBullet(bag);
    // Index 0 stays for a bullet that came out as none. That clone is deleted here because it
    // never reaches the list; one handed to GetIndex is not touched again.
    WORD entered = 0;
    if (clone->m_wCode == kNoBullet)
        delete clone;
    else
    {
        const int at = sheet->m_bulletSheet.GetIndex(clone);
        if (at < 0) return;
        entered = (WORD)at;
    }
    // The indent counts only while a bullet remains. With the same bullet and no changed indent
    // the function ends before the paragraph style is cloned.
    esPropItem* indent = entered ? esModifiedItem(group, kItemBulletIndent) : nullptr;
    if (entered == index && !indent) return;
    // A new bullet brings its item template's font to the text (nothing for the own one).
    if (entered != index && line.isKindOf(esPara::ID())) static_cast<esPara&>(line).ApplyEdgeFont(sheet, entered);
    // The modifier may still point at a style it does not own, so it gets its own copy before the
    // first write; a later save finds that copy and writes into it.
    if (!modifier.IsOwnStyle()) modifier.m_pStyle = modifier.m_pStyle->Clone();
    esParaStyle* style = modifier.m_pStyle;
    style->m_wBullet = entered;
    const esIndentStyle* ownIndent = indent ? sheet->m_indentSheet[style->m_wIndent] : nullptr;
    if (!ownIndent) return;
    esIndentStyle* indentClone = ownIndent->Clone();
    WORD word = style->GetStyle();
    indentClone->SetSpecialIndent(indent->GetDWordValue(), word);
    style->ResetStyle(word);
    const int at = sheet->m_indentSheet.GetIndex(indentClone);
    // If the list refuses the indent clone, the style keeps its former indent index.
    if (at >= 0) style->m_wIndent = (WORD)at;
}
