// A paragraph's header tag: the tag dialog's share of its properties, the header it makes and the
// item template font a new bullet brings.
#include "document/para/esparatag_prop.h"

#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/dimensions/esedgestyle.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

namespace
{
const WORD kTagPropGroup = 0x5100;
const WORD kTagPropItem = 0x5125;
const WORD kTagPropMode = 0x5134;
const DWORD kTagMsgParaStyles = 0x100000;
const DWORD kTagEdgeFontWhat = 0x80000000 | 0x8000000;
const DWORD kTagEdgeFontHow = 0x80038054;
const int kTagModeAutomatic = 1;
const int kTagModeHeadText = 2;

esBultStyle* TagBulletAt(esStyleSheet* sheet, WORD index)
{
    return sheet && index && index != 0xFFFF ? sheet->m_bulletSheet[index] : nullptr;
}

// The tag the paragraph shows in front of its first row: its head's tag, else a bullet of a
// tag kind; a paragraph not laid out yet by its style's.
esBultStyle* TagShownBy(const esPara& para, esStyleSheet* sheet)
{
    if (const esLineHead* head = para.GetLineHead())
    {
        if (esBultStyle* tag = head->GetTagStyle()) return tag;
        esBultStyle* bullet = head->GetBultStyle();
        return bullet && bullet->IsTag() ? bullet : nullptr;
    }
    const esParaStyle* style = para.GetStyle(sheet);
    if (!style) return nullptr;
    if (esBultStyle* tag = TagBulletAt(sheet, style->m_wAutoHead)) return tag;
    esBultStyle* bullet = TagBulletAt(sheet, style->m_wBullet);
    return bullet && bullet->IsTag() ? bullet : nullptr;
}
} // namespace

int esPara::ApplyEdgeFont(esStyleSheet* sheet, WORD bullet)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!sheet || !own || bullet == 0 || bullet == 0xFFFF || bullet == own->m_wBullet) return 0;
    const esBultStyle* style = sheet->m_bulletSheet[bullet];
    if (!style || style->m_wEdge == 0xFFFF) return 0;
    const esBultStyle* current = TagBulletAt(sheet, own->m_wBullet);
    if (current && current->m_wEdge == style->m_wEdge) return 0;
    const esEdgeStyle* edge = sheet->m_edgeSheet[style->m_wEdge];
    const esFont* font = edge ? edge->GetFont1(sheet) : nullptr;
    const DWORD parts = edge ? edge->GetFontApplyFlags(sheet) : 0;
    if (!font || parts == 0) return 0;
    ModifyFonts(font, parts | kTagEdgeFontWhat, kTagEdgeFontHow, sheet, eRange(this, 0, length()), GetUndo());
    return 1;
}

void esPara::SetHeader(esPropManager* bag, esParaStyle* style, const esBultStyle* bullet, int mode, int wholeDocument)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    const esParaStyle* own = GetStyle(sheet);
    if (!sheet || !own) return;
    esParaStyle* clone = style ? nullptr : own->Clone();
    esParaStyle* target = style ? style : clone;
    esUndo* undo = GetUndo();
    const WORD index = bullet && bullet->m_wIndex != 0xFFFF ? bullet->m_wIndex : 0;
    const WORD feature = GetFeature();
    if (bullet && bullet->IsAutomatic() && index)
    {
        if (mode == -1)
        {
            const esBultStyle* tag = TagBulletAt(sheet, target->m_wAutoHead);
            mode = tag && !tag->IsAutomatic() ? 0 : kTagModeAutomatic;
        }
        if (mode)
        {
            if (sheet->SetAutoHead(feature, index, undo)) bag->SetupMessage(kTagMsgParaStyles);
            target->m_wAutoHead = 0;
        }
        else
            target->m_wAutoHead = index;
    }
    else if (bullet && bullet->IsTag() && index)
    {
        // A fixed tag standing as the bullet is replaced there, not shown twice.
        const esBultStyle* own = TagBulletAt(sheet, target->m_wBullet);
        if (mode == -1 && own && own->IsParaTag()) mode = kTagModeHeadText;
        if (mode == kTagModeHeadText)
        {
            // The edge font follows the paragraph's bullet as it was.
            ApplyEdgeFont(sheet, index);
            target->m_wBullet = index;
            target->m_wAutoHead = 0;
        }
        else
            target->m_wAutoHead = index;
    }
    else
    {
        target->m_wAutoHead = 0;
        // Taking the tag away takes a tag standing as the bullet too.
        if (const esBultStyle* old = TagBulletAt(sheet, target->m_wBullet); old && old->IsTag()) target->m_wBullet = 0;
    }
    if (!(bullet && bullet->IsAutomatic()) && wholeDocument)
    {
        const esBultStyle* shown = TagShownBy(*this, sheet);
        if (shown && shown->IsAutomatic() && shown->m_wIndex != 0xFFFF &&
            sheet->RemoveAutoHeader(feature, shown->m_wIndex, undo))
            bag->SetupMessage(kTagMsgParaStyles);
    }
    // A given style is the caller's to apply; the head follows the sheet's headers at once.
    if (clone) ApplyStyleClone(sheet, clone, undo);
    CheckBulletState(sheet);
}

void LoadParaTagProp(esPara& para, esPropManager* bag)
{
    if (const esBultStyle* tag = bag ? TagShownBy(para, bag->GetSheet()) : nullptr) tag->LoadProp(bag, &para);
}

void SaveParaTagProp(esPara& para, esParaModifier& modifier, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    esPropGroup* group = bag ? bag->FindGroup(kTagPropGroup) : nullptr;
    esPropItem* item = group ? group->Find(kTagPropItem) : nullptr;
    // A bag the dialog left as loaded changes nothing.
    if (!sheet || !item || !modifier.m_pStyle || !group->HasModify()) return;
    if (!modifier.IsOwnStyle()) modifier.m_pStyle = modifier.m_pStyle->Clone();
    esParaStyle* style = modifier.m_pStyle;
    const esBultStyle* chosen = nullptr;
    const esBultStyle* current = TagShownBy(para, sheet);
    if (!item->IsModified())
    {
        // The paragraph's own tag edited: a copy takes the label items.
        if (!current) return;
        esBultStyle* copy = current->Clone();
        copy->SavePropForLable(bag);
        const int at = sheet->m_bulletSheet.GetIndex(copy);
        if (at < 0) return;
        chosen = sheet->m_bulletSheet[at];
    }
    else
    {
        // The index as loaded (int) or as a list writes it (DWORD).
        const WORD index = (WORD)((DWORD)item->GetIntValue() | item->GetDWordValue());
        if (index == 0)
            style->m_wAutoHead = 0;
        else
            chosen = TagBulletAt(sheet, index);
    }
    esPropItem* modeItem = group->Find(kTagPropMode);
    const int mode = modeItem && modeItem->IsModified() ? modeItem->GetIntValue() : -1;
    para.SetHeader(bag, style, chosen, mode, bag->GetParam() != 0);
}
