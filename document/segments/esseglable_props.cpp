// The label segment's property bag: fonts, flags, position, margin and, from the label dialog,
// the text, each change recorded for undo.
#include "document/segments/esseglable.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

namespace
{
// SaveProp compares the whole mode with this value, so a mode with further bits set does not save
// the text.
const DWORD kLableTextMode = 0x1000000;

// The stored parts follow each other without separators, so a part can only be cut out by its
// start and length. No text or a length of 0 gives an empty string.
zwstr LablePartOf(const WCHAR* text, int from, int n)
{
    return text && n > 0 ? zwstr(text + from, n) : zwstr();
}
} // namespace

void esSegLable::LoadProp(esPropManager* manager, DWORD flags)
{
    esSeg::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_LABLE, nullptr);
    esStyleSheet* sheet = manager->GetSheet();
    // Without a sheet or a font the five font items are left out, while the label's own items
    // below are still added.
    if (esFont* font = sheet ? sheet->GetFont(m_wFont, 1.0f) : nullptr)
    {
        group->AddItem(ES_PROP_LABLE_FACE, (int)font->m_wFontID);
        group->AddItem(ES_PROP_LABLE_SIZE, font->m_nHeight);
        group->AddItem(ES_PROP_LABLE_COLOR, font->m_crColor);
        group->AddItem(ES_PROP_LABLE_BACK, font->m_crBack);
        group->AddItem(ES_PROP_LABLE_STYLE, (DWORD)(font->m_dwFlags & 3));
    }
    // The bag shows a quarter of the stored margin, rounded down: 40 and 43 both show as 10.
    // SaveFlagProps passes the same 4 to CheckWrite.
    group->AddItem(ES_PROP_LABLE_MARGIN, (int)m_wMargin / 4);
    group->AddItem(ES_PROP_LABLE_DOT, (m_btFlags & ES_LABLE_DOT) ? 1 : 0);
    group->AddItem(ES_PROP_LABLE_FRAME, (m_btFlags & ES_LABLE_FRAME) ? 1 : 0);
    group->AddItem(ES_PROP_LABLE_FRACTION, (m_btFlags & ES_LABLE_FRACTION) ? 1 : 0);
    group->AddItem(ES_PROP_LABLE_MAIN, LablePartOf(m_pText, 0, m_btLen1));
    // The upper part starts where the main part ends: for "ab23" with lengths 2, 1, 1 the parts
    // start at 0, 2 and 3.
    group->AddItem(ES_PROP_LABLE_UPPER, LablePartOf(m_pText, m_btLen1, m_btLen2));
    group->AddItem(ES_PROP_LABLE_LOWER, LablePartOf(m_pText, m_btLen1 + m_btLen2, m_btLen3));
    // Codes from 16 up mean a free position, which has no grid cell to show, so they appear as -1.
    group->AddItem(ES_PROP_LABLE_POS, m_btPos < 16 ? (int)m_btPos : -1);
    group->AddItem(ES_PROP_LABLE_MATHTYPE, (m_btFlags & ES_LABLE_MATH) ? 1 : 0);
}

// The label holds only an index into the style sheet, so a font change means finding an index for
// the changed font and pointing the label at it.
int esSegLable::SaveFontProps(esPropManager* manager, esPropGroup* group)
{
    esStyleSheet* sheet = manager->GetSheet();
    esFont* current = sheet ? sheet->GetFont(m_wFont, 1.0f) : nullptr;
    if (!current) return 0;
    // The changes go into a clone because other objects may use the sheet's font under the same
    // index.
    std::unique_ptr<esFont> clone(current->Clone());
    if (esPropItem* item = esModifiedItem(group, ES_PROP_LABLE_FACE))
        clone->m_wFontID = (WORD)item->GetIntValue();
    // Both reference fonts follow the face, even when the face item itself was not modified.
    clone->m_wRefFont1 = clone->m_wRefFont2 = clone->m_wFontID;
    if (esPropItem* item = esModifiedItem(group, ES_PROP_LABLE_STYLE))
        clone->m_dwFlags = item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, ES_PROP_LABLE_SIZE)) clone->m_nHeight = item->GetIntValue();
    if (esPropItem* item = esModifiedItem(group, ES_PROP_LABLE_COLOR)) clone->SetColor(item->GetDWordValue());
    if (esPropItem* item = esModifiedItem(group, ES_PROP_LABLE_BACK)) clone->m_crBack = item->GetDWordValue();
    if (clone->IsEqual(current)) return 0;
    // The clone is given up here and must not be used after this call. A negative index, or the
    // one already in use, leaves the label unchanged and records nothing.
    const int index = sheet->GetIndex(clone.release());
    if (index < 0 || (WORD)index == m_wFont) return 0;
    // The old index has to be recorded before it is overwritten. Undo finds the field again by
    // this code.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_PROP_LABLE_FACE, m_wFont);
    m_wFont = (WORD)index;
    return 1;
}

int esSegLable::SaveFlagProps(esPropGroup* group)
{
    int changed = 0;
    esUndo* undo = esObject::GetUndo();
    // The comparison uses the byte form: -1 from the bag becomes 255, which is again a free
    // position.
    if (esPropItem* item = esModifiedItem(group, ES_PROP_LABLE_POS);
        item && (BYTE)item->GetIntValue() != m_btPos)
    {
        if (undo) undo->Rec_Byte(this, ES_PROP_LABLE_POS, m_btPos);
        m_btPos = (BYTE)item->GetIntValue();
        changed = 1;
    }
    // The four switches are gathered in a copy first, so that changing several of them makes one
    // undo record.
    BYTE bits = m_btFlags;
    const struct
    {
        WORD id;
        BYTE bit;
    } flagItems[] = {{ES_PROP_LABLE_DOT, ES_LABLE_DOT},
                     {ES_PROP_LABLE_FRAME, ES_LABLE_FRAME},
                     {ES_PROP_LABLE_FRACTION, ES_LABLE_FRACTION},
                     {ES_PROP_LABLE_MATHTYPE, ES_LABLE_MATH}};
    // A value above 0 sets the bit, anything else clears it, and the grid bits stay: 0x14 with the
    // frame switched on and the dot off becomes 0x24.
    for (const auto& f : flagItems)
        if (esPropItem* item = esModifiedItem(group, f.id))
            bits = (BYTE)(item->GetIntValue() > 0 ? bits | f.bit : bits & ~f.bit);
    if (bits != m_btFlags)
    {
        if (undo) undo->Rec_Byte(this, ES_UNDO_LABLE_FLAGS, m_btFlags);
        m_btFlags = bits;
        changed = 1;
    }
    changed |= esUndo::CheckWrite(this, m_wMargin, group->Find(ES_PROP_LABLE_MARGIN), 4);
    return changed;
}

int esSegLable::SaveTextProps(esPropGroup* group)
{
    esPropItem* items[3] = {group->Find(ES_PROP_LABLE_MAIN), group->Find(ES_PROP_LABLE_UPPER),
                            group->Find(ES_PROP_LABLE_LOWER)};
    const int offsets[3] = {0, m_btLen1, m_btLen1 + m_btLen2};
    const int lengths[3] = {m_btLen1, m_btLen2, m_btLen3};
    zwstr parts[3];
    int modified = 0;
    for (int i = 0; i < 3; i++)
    {
        const WCHAR* s = items[i] ? items[i]->GetStringValue() : nullptr;
        // A part without an item or a string keeps its present text, so editing one part does not
        // lose the others.
        parts[i] = s ? zwstr(s) : LablePartOf(m_pText, offsets[i], lengths[i]);
        if (items[i] && items[i]->IsModified()) modified = 1;
    }
    // A label needs its main text unless both other parts are given.
    if (!modified || (parts[0].IsEmpty() && (parts[1].IsEmpty() || parts[2].IsEmpty()))) return 0;
    // The comparison uses the cut length that SetParts will store: a part of 300 units whose first
    // 255 match a present part of 255 is no change.
    int same = 1;
    for (int i = 0; i < 3; i++)
    {
        const int n = std::min<int>(parts[i].GetLength(), 255);
        if (n != lengths[i] || !std::equal(parts[i].GetString(), parts[i].GetString() + n, m_pText + offsets[i])) same = 0;
    }
    if (same) return 0;
    if (esUndo* undo = esObject::GetUndo())
    {
        int size = 0;
        // This frees the present text, so it must come after the parts are gathered and compared.
        // The three lengths stay as they were until SetParts sets new ones.
        void* blob = GetTextData(size);
        if (blob) undo->Rec_Data(this, ES_UNDO_LABLE_TEXT, blob, size);
    }
    SetParts(parts[0], parts[1], parts[2]);
    return 1;
}

// Each step reports whether it changed something, and the results are joined with |= so that an
// earlier change does not skip a later step. The label is marked modified once, at the end.
void esSegLable::SaveProp(esPropManager* manager, DWORD mode)
{
    esSeg::SaveProp(manager, mode);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_LABLE) : nullptr;
    if (!group) return;
    int changed = SaveFontProps(manager, group);
    changed |= SaveFlagProps(group);
    if (mode == kLableTextMode) changed |= SaveTextProps(group);
    if (changed) SetModifiedFlags(0);
}
