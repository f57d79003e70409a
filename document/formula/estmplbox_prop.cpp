// The framed box in the property bag (group 0x6100): its box style's items, the answer and show
// bits, the style index, the content's font and the box's style word; the box a dialog creates
// from the bag, and a style applied to the similar boxes of a line.
#include "document/core/esobject.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/formula/estemplates.h"
#include "document/style/esboxstyle.h"
#include "document/style/esfont.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
const WORD kBoxPropGroup = 0x6100;
const WORD kPropStyleIndex = 24833;
const WORD kPropFont = 24845;
const WORD kPropBoxStyleWord = 24846;
const WORD kPropAnswer = 24847;
const WORD kPropNoAutoRole = 24848;
const WORD kBoxAnswerBit = 0x1000;
const WORD kBoxNoAutoRoleBit = 0x2000;
const WORD kBoxContentWord = 24;
// What the content takes of the template's font, and how.
const DWORD kContentFontMask = 0x1F0000;
const DWORD kContentFontFlags = 0x80038054;

// A dialog may put a number in as an int or as a DWORD item: both read the same.
DWORD PropValue(esPropItem* item)
{
    return item->GetValueKind() == 1 ? (DWORD)item->GetIntValue() : item->GetDWordValue();
}

// The sheet the bag was made for, else the open history's.
esStyleSheet* PropSheet(esPropManager* manager)
{
    if (manager && manager->GetSheet()) return manager->GetSheet();
    esUndo* undo = esObject::GetUndo();
    return undo ? undo->GetStyleSheet() : nullptr;
}
} // namespace

void esTmplBox::LoadProp(esPropManager* manager, DWORD mode)
{
    esStyleSheet* sheet = PropSheet(manager);
    if (const esBoxStyle* style = manager ? GetBoxStyle(sheet) : nullptr)
    {
        style->LoadProp(manager);
        esPropGroup* group = manager->GetPropGroup(kBoxPropGroup, this);
        group->AddItem(kPropAnswer, (int)((m_wStyle & kBoxAnswerBit) ? 1 : 0));
        group->AddItem(kPropNoAutoRole, (int)((m_wStyle & kBoxNoAutoRoleBit) ? 1 : 0));
        group->AddItem(kPropStyleIndex, (int)m_wBoxStyle);
        if (m_wStyle == 0 && mode == 4)
        {
            esEquBox* b = box(0);
            if (esTextLine* first = b ? b->GetFirst() : nullptr)
                group->AddItem(kPropFont, (int)first->GetPosFont(first->length()));
            if (b) group->AddItem(kPropBoxStyleWord, (int)b->GetFlags());
        }
    }
    esTextItem::LoadProp(manager, mode);
}

void esTmplBox::SaveProp(esPropManager* manager, DWORD mode)
{
    esStyleSheet* sheet = PropSheet(manager);
    esUndo* undo = esObject::GetUndo();
    bool changed = false;
    if (const esBoxStyle* style = manager ? GetBoxStyle(sheet) : nullptr)
    {
        esBoxStyle* copy = style->Clone();
        copy->SaveProp(manager);
        if (copy->IsEqual(style))
            delete copy;
        else
        {
            // The list takes the copy over; a full list leaves the box with its old style.
            const int index = sheet->m_boxSheet.GetIndex(copy);
            if (index >= 0 && index != m_wBoxStyle)
            {
                if (undo) undo->Rec_UShort(this, kUndoBoxStyle, m_wBoxStyle);
                m_wBoxStyle = (WORD)index;
                changed = true;
            }
        }
    }
    if (esPropGroup* group = manager ? manager->FindGroup(kBoxPropGroup) : nullptr)
    {
        WORD kind = m_wStyle;
        const auto bit = [&](WORD id, WORD mask) {
            esPropItem* item = group->Find(id);
            if (item && item->IsModified()) kind = PropValue(item) ? (WORD)(kind | mask) : (WORD)(kind & ~mask);
        };
        bit(kPropAnswer, kBoxAnswerBit);
        bit(kPropNoAutoRole, kBoxNoAutoRoleBit);
        if (kind != m_wStyle)
        {
            if (undo) undo->Rec_UShort(this, ES_UNDO_CHAR_STYLE, m_wStyle);
            m_wStyle = kind;
            changed = true;
        }
        esPropItem* item = group->Find(kPropFont);
        if (item && item->IsModified() && sheet)
            if (const esFont* font = sheet->GetFont((WORD)PropValue(item), 1.0f))
            {
                const int before = undo ? undo->GetPoint() : 0;
                esTextItem::ModifyFonts(font, kContentFontMask, kContentFontFlags, sheet, undo);
                // Without a history nothing tells whether the content took the font: lay out anyway.
                if (!undo || undo->GetPoint() != before) changed = true;
            }
        item = group->Find(kPropBoxStyleWord);
        esEquBox* b = box(0);
        if (item && item->IsModified() && b && (WORD)PropValue(item) != b->GetFlags())
        {
            const WORD old = b->GetFlags();
            if (undo) undo->Rec_UShort(b, ES_UNDO_EQB_ALIGN, old);
            b->SetFlags((WORD)PropValue(item));
            b->SetModifiedFlags(0);
            changed = true;
        }
    }
    if (changed) SetModifiedFlags(0);
    esTextItem::SaveProp(manager, mode);
}

void esTmplBox::CreateFromProps(esPropManager* manager)
{
    RemoveAllItems();
    m_wStyle = 0;
    m_wFont = 0;
    AddChild(1, kBoxContentWord);
    esEquBox* b = box(0);
    esPropGroup* group = manager ? manager->FindGroup(kBoxPropGroup) : nullptr;
    if (!group || !b) return;
    if (esPropItem* item = group->Find(kPropStyleIndex)) m_wBoxStyle = (WORD)PropValue(item);
    if (esPropItem* item = group->Find(kPropAnswer))
        if (PropValue(item)) m_wStyle |= kBoxAnswerBit;
    if (esPropItem* item = group->Find(kPropNoAutoRole))
        if (PropValue(item)) m_wStyle |= kBoxNoAutoRoleBit;
    if (esPropItem* item = group->Find(kPropFont))
    {
        m_wFont = (WORD)PropValue(item);
        if (esTextLine* first = b->GetFirst()) first->m_wFont = m_wFont;
    }
    if (esPropItem* item = group->Find(kPropBoxStyleWord)) b->SetFlags((WORD)PropValue(item));
}

int esTmplBox::ApplyBoxStyle(esPropManager* manager, WORD styleIndex)
{
    esStyleSheet* sheet = PropSheet(manager);
    const esBoxStyle* own = GetBoxStyle(sheet);
    if (!esObject::GetUndo() || !own || !manager || !manager->FindGroup(kBoxPropGroup)) return 0;
    if (styleIndex != m_wBoxStyle)
    {
        const esBoxStyle* given =
            styleIndex < sheet->m_boxSheet.GetCount() ? sheet->m_boxSheet[styleIndex] : nullptr;
        if (!given || !given->IsSimilar(own)) return 0;
    }
    SaveProp(manager, 0);
    return 1;
}

void esTmplBox::OnCreate(esStyleSheet* sheet)
{
    esTextItem::OnCreate(sheet);
    esEquBox* b = box(0);
    esTextLine* first = b ? b->GetFirst() : nullptr;
    if (!sheet || !first || first->length() == 0) return;
    if (const esFont* font = sheet->GetFont(m_wFont, 1.0f))
        esTextItem::ModifyFonts(font, kContentFontMask, kContentFontFlags, sheet, esObject::GetUndo());
}
