// The holder's conversions (a placeholder filled with a video, a picture or a table), the undo of
// a replaced segment, and the touch properties.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zobject.h"
#include "document/core/esdtimg.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegmedia.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/essegtable.h"
#include "document/segments/essegtextbox.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"

namespace
{
// The touch items of bits 0 to 7, in bit order; 2057 holds the top four bits.
const WORD kHolderTouchItems[8] = {2049, 2052, 2054, 2053, 2050, 2051, 2055, 2056};
const WORD kHolderTouchAction = 2057;
// Bit 1, so item 2052 of the table above carries it. The undo code ES_UNDO_HOLD_TOUCH is 2052 as
// well, but it stands for the whole touch word.
const WORD kHolderTouchMovable = 0x0002;
// Bit 6, carried by item 2055.
const WORD kHolderTouchHidden = 0x0040;
// Request bit that leaves the touch items out.
const DWORD kHolderNoTouchItems = 0x200;

// Null for a null segment and for one outside the holder family; the conversions then fall back on
// the shape's own rectangle.
esSegHolder* AsHolderSeg(esSeg* seg)
{
    return seg && seg->isKindOf(esSegHolder::ID()) ? static_cast<esSegHolder*>(seg) : nullptr;
}
} // namespace

// UndataSegment checks a recorded type code here before it builds a segment, so a kind missing
// from this list cannot be brought back by undo or redo.
int esShapeHolder::IsHolderKind(WORD code)
{
    switch (code)
    {
    case ES_SEG_HOLDER_TABLE:
    case ES_SEG_FORMULABOX:
    case ES_SEG_TEXTBOX:
    case ES_SEG_PLACEHOLDER_FILLED:
    case ES_SEG_HOLDER_IMAGE:
    case ES_SEG_HOLDER_VIDEO:
    case ES_SEG_HOLDER_AUDIO:
    case ES_SEG_HOLDER_PHOTO:
    case ES_SEG_PLACEHOLDER_EMPTY:
        return 1;
    default:
        return 0;
    }
}

BYTE* esShapeHolder::ResetSegObj(esSeg* seg, int& size)
{
    size = 0;
    // The record has to be taken before the delete below. The block passes to the caller, who
    // frees it or hands it to the history.
    BYTE* data = m_pSeg ? m_pSeg->GetObjData(size) : nullptr;
    delete m_pSeg;
    m_pSeg = seg;
    if (seg) seg->SetParent(this);
    return data;
}

void esShapeHolder::InstallConverted(esSeg* seg)
{
    esUndo* undo = GetUndo();
    SetFlags(ES_HOLDER_FLAGS, undo);
    // The new content takes the old one's place and turn.
    esSegHolder* old = AsHolderSeg(m_pSeg);
    esSegHolder* made = AsHolderSeg(seg);
    if (old && made)
    {
        // The position is read while the old segment still exists, as ResetSegObj deletes it; the
        // pointer frees the returned record.
        std::unique_ptr<tag_HOLDERPOSITION> pos(old->GetHoldInfo());
        made->ResetObjectPostion(pos.get(), nullptr);
    }
    int size = 0;
    BYTE* data = ResetSegObj(seg, size);
    if (undo)
        undo->Rec_Data(this, ES_UNDO_HOLD_SEGMENT, data, size);
    else
        std::free(data);
    SetModifiedFlags(0);
}

void esShapeHolder::ConvertToVideo(const WCHAR* file)
{
    if (!file) return;
    esSegHolder* old = AsHolderSeg(m_pSeg);
    // A copy of the bounds, taken first because InstallConverted deletes the old segment.
    RECT r = old ? (RECT)old->GetBounds(0, 0) : (RECT)GetSolidRect(1);
    InstallConverted(new esSegVideo(&r, file));
}

int esShapeHolder::ConvertToImage(esDtImg* image, esStyleSheet* sheet)
{
    if (!image || !sheet) return 0;
    esImageObj* entry = esImageObj::SafeAdd(sheet, new esImageObj(image));
    if (!entry) return 0;
    // No rectangles are given here: an old holder segment passes its position on inside
    // InstallConverted.
    InstallConverted(new esSegImage(entry, nullptr, nullptr));
    return 1;
}

int esShapeHolder::ConvertToTable(DWORD size, esStyleSheet* sheet)
{
    if (!sheet) return 0;
    esSegHolder* old = AsHolderSeg(m_pSeg);
    RECT r = old ? (RECT)old->GetBounds(0, 0) : (RECT)GetSolidRect(1);
    auto* table = new esSegTable(&r);
    // A size of 0x00030002 makes three columns and two rows. The table is built completely before
    // it replaces the old segment.
    table->CreateTable(sheet, size);
    InstallConverted(table);
    return 1;
}

// Serves undo and redo alike, since the segment it removes is returned as the record for the
// opposite step. Empty data leaves the holder without a segment.
void* esShapeHolder::UndataSegment(void* data, int& size)
{
    std::unique_ptr<esSeg> seg;
    if (data && size > 0)
    {
        zMemory block;
        block.CopyFrom(data, (unsigned)size);
        zArchive ar(&block, 1);
        // Reading the code moves the archive past it, so Serialize below starts at the segment's
        // own fields.
        const WORD code = ar.ReadWord();
        // Only a holder's content may come back; anything else is damaged data.
        if (!IsHolderKind(code)) zApiThrowMemoryException();
        seg.reset(esSeg::Create(code));
        seg->SetParent(this);
        seg->Serialize(ar, nullptr, 0);
    }
    int backSize = 0;
    // The swap comes last: if reading throws, the present segment is untouched and the unfinished
    // one is freed by its pointer.
    BYTE* back = ResetSegObj(seg.release(), backSize);
    size = backSize;
    SetModifiedFlags(0);
    return back;
}

// ---------------------------------------------------------------- touch properties

void esShapeHolder::LoadProp(esPropManager* manager, DWORD flags)
{
    esShapeLine::LoadProp(manager, flags);
    if (!manager || (flags & kHolderNoTouchItems)) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_HOLD_TOUCH, this);
    for (int bit = 0; bit < 8; bit++)
        group->AddItem(kHolderTouchItems[bit], (int)((m_wTouchProp >> bit) & 1));
    // A touch word of 0x5000 gives 5 here and 0 for the eight single bits.
    group->AddItem(kHolderTouchAction, (int)(m_wTouchProp >> 12));
}

void esShapeHolder::SaveProp(esPropManager* manager, DWORD flags)
{
    esShapeLine::SaveProp(manager, flags);
    if (!manager || (flags & kHolderNoTouchItems)) return;
    esPropGroup* group = manager->FindGroup(ES_PROP_HOLD_TOUCH);
    if (!group) return;
    // Changes gather in a copy, so that several modified items make one undo record. For example,
    // clearing item 2052 in 0x0042 leaves 0x0040, and the movable rule then brings it to 0.
    WORD word = m_wTouchProp;
    for (int bit = 0; bit < 8; bit++)
    {
        esPropItem* item = group->Find(kHolderTouchItems[bit]);
        if (!item || !item->IsModified()) continue;
        if (item->GetIntValue())
            word |= (WORD)(1u << bit);
        else
            word &= (WORD) ~(1u << bit);
    }
    // Hidden until touched only makes sense for what can be moved.
    if (!(word & kHolderTouchMovable)) word &= (WORD)~kHolderTouchHidden;
    esPropItem* action = group->Find(kHolderTouchAction);
    // Action 3 turns 0x5003 into 0x3003; the mask keeps a larger value from spilling out of the
    // four bits.
    if (action && action->IsModified()) word = (WORD)((word & 0x0FFF) | ((action->GetIntValue() & 15) << 12));
    // Leaving here when nothing changed keeps empty steps out of the history and the shape
    // unmarked.
    if (word == m_wTouchProp) return;
    if (esUndo* undo = GetUndo())
    {
        void* old = std::malloc(2);
        if (!old) zApiThrowMemoryException();
        std::memcpy(old, &m_wTouchProp, 2);
        undo->Rec_Data(this, ES_UNDO_HOLD_TOUCH, old, 2);
    }
    m_wTouchProp = word;
    SetModifiedFlags(0);
}
