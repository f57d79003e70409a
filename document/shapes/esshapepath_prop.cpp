// The path shape's property items: the fill, the brightness and the liquid as the shape dialogs
// read and apply them, each change recorded in the active history.
#include <cstdlib>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
// Request bits of the property exchange.
const DWORD kRequestLoneSegment = 0x01000000;
const DWORD kRequestFill = 8;
const DWORD kRequestBright = 0x02000000;
// Tested against the request and m_dwFlags together, so both must carry the bit: request 0x40 on a
// shape whose flags lack 0x40 gives 0 and no liquid is exchanged.
const DWORD kRequestLiquid = 0x40;
// The fill's group and items.
const WORD kPropFillGroup = 1280;
const WORD kPropBrush = 1281;
const WORD kPropBright = 1282;
// The liquid attribute acts as a group property.
const DWORD kFlagGroupLiquid = 0x400000;
} // namespace

// Puts the current values into the manager's groups, where SaveProp later looks for them under the
// same group and item codes.
void esShapePath::LoadProp(esPropManager* manager, DWORD request)
{
    if (!manager) return;
    // Set only when the path is one list with one segment; an empty list also has equal ends, but
    // then both are null and the segment step is skipped.
    esSeg* lone = m_pFirstList && !m_pFirstList->GetNextList() && m_pFirstList->GetFirst() == m_pFirstList->GetLast() ? m_pFirstList->GetFirst() : nullptr;
    if ((request & kRequestLoneSegment) && lone) lone->LoadProp(manager, 0);
    esShapeCap::LoadProp(manager, request);
    if (request & kRequestFill)
    {
        esPropGroup* group = manager->GetPropGroup(kPropFillGroup, this);
        // A brush item already in the group is handed this shape's brush, so the group doesn't
        // gain a second one.
        if (auto* item = dynamic_cast<esPropBrushItem*>(group->Find(kPropBrush)))
            item->SetBrush(m_pBrush);
        else
            group->AddNew(new esPropBrushItem(m_pBrush));
        if (request & kRequestBright) group->AddItem(kPropBright, (int)m_byBright);
        // A fill request ends here: with 0x48 the fill is loaded and the liquid is not. SaveProp
        // splits the two the same way.
        return;
    }
    // Only a shape that offers a liquid gives or takes one.
    if (!(request & m_dwFlags & kRequestLiquid)) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_LIQUID, this);
    if (m_pLiquid)
        m_pLiquid->LoadProp(group);
    else
        group->AddItem(ES_PROP_LIQUID_ON, 0);
}

void esShapePath::SaveProp(esPropManager* manager, DWORD request)
{
    if (!manager) return;
    esSeg* lone = m_pFirstList && !m_pFirstList->GetNextList() && m_pFirstList->GetFirst() == m_pFirstList->GetLast() ? m_pFirstList->GetFirst() : nullptr;
    if ((request & kRequestLoneSegment) && lone) lone->SaveProp(manager, 0);
    esShapeCap::SaveProp(manager, request);
    esUndo* undo = GetUndo();
    if (request & kRequestFill)
    {
        esPropGroup* group = manager->FindGroup(kPropFillGroup);
        if (!group) return;
        esPropItem* brush = group->Find(kPropBrush);
        // UpdateBrush writes its own undo record, so none is made here.
        if (brush && brush->IsModified() && brush->GetBrushInfo()) UpdateBrush(manager->GetSheet(), brush->GetBrushInfo());
        esPropItem* bright = (request & kRequestBright) ? group->Find(kPropBright) : nullptr;
        // Compared as a byte, the width it is stored in, so setting the present value again leaves
        // no record.
        if (bright && bright->IsModified() && (BYTE)bright->GetIntValue() != m_byBright)
        {
            if (undo)
            {
                // The record takes over this block, which must be exactly one byte: Undata ignores
                // a brightness record of any other size.
                BYTE* old = static_cast<BYTE*>(malloc(1));
                *old = m_byBright;
                undo->Rec_Data(this, ES_UNDO_PATH_BRIGHT, old, 1);
            }
            m_byBright = (BYTE)bright->GetIntValue();
        }
        return;
    }
    // Only a shape that offers a liquid gives or takes one.
    if (!(request & m_dwFlags & kRequestLiquid)) return;
    esPropGroup* group = manager->FindGroup(ES_PROP_LIQUID);
    if (!group) return;
    esPropItem* on = group->Find(ES_PROP_LIQUID_ON);
    if (!on || !on->IsModified())
    {
        // With the switch untouched, an existing liquid still takes changes to its other items.
        if (m_pLiquid) m_pLiquid->SaveProp(undo, this, group);
        return;
    }
    if (on->GetIntValue())
    {
        if (m_pLiquid)
        {
            m_pLiquid->SaveProp(undo, this, group);
            return;
        }
        // No data is needed: undoing this record reads the liquid then present before dropping it.
        if (undo) undo->Rec_Data(this, ES_UNDO_PATH_LIQUID_ADDED, nullptr, 0);
        m_pLiquid = new esLiquid(group);
        if (!(m_dwFlags & kFlagGroupLiquid))
        {
            // The flags are recorded before the bit is set, so that undo gets the old value.
            if (undo) undo->Rec_DWord(this, ES_UNDO_SHAPE_FLAGS, m_dwFlags);
            m_dwFlags |= kFlagGroupLiquid;
        }
        return;
    }
    if (!m_pLiquid) return;
    if (undo)
    {
        // The liquid's data has to be taken while it still exists; Undata rebuilds the liquid from
        // it.
        int size = 0;
        BYTE* data = m_pLiquid->GetObjData(size);
        undo->Rec_Data(this, ES_UNDO_PATH_LIQUID_REMOVED, data, size);
    }
    SetLiquid(nullptr);
}
