// A holder's segment replaced by content (a picture or a table) where it stood, inside the
// caller's open undo history: the old segment goes into the history as its stored bytes, so
// that undo brings it back whole (a placeholder with its prompt) and redo the content again.
#include "document/shapes/esshapeholder.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/zsystem.h"
#include "document/core/esdtimg.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/segments/essegholder.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegtable.h"
#include "document/style/esstylesheet.h"

BYTE* esShapeHolder::ResetSegObj(esSeg* seg, int& size)
{
    size = 0;
    BYTE* data = m_pSeg ? m_pSeg->GetObjData(size) : nullptr;
    SetSeg(seg);
    return data;
}

zRect esShapeHolder::GetSegBounds() const
{
    if (m_pSeg && m_pSeg->isKindOf(esSegHolder::ID())) return static_cast<esSegHolder*>(m_pSeg)->GetBounds(0, 0);
    return m_pSeg ? m_pSeg->GetSolidRect(1) : zRect();
}

void esShapeHolder::ReplaceSeg(esSeg* seg)
{
    esUndo* undo = esObject::GetUndo();
    SetFlags(ES_HOLDER_FLAGS, undo);
    // The content takes the place the old segment had.
    if (m_pSeg && m_pSeg->isKindOf(esSegHolder::ID()) && seg->isKindOf(esSegHolder::ID()))
    {
        std::unique_ptr<tag_HOLDERPOSITION> pos(static_cast<esSegHolder*>(m_pSeg)->GetHoldInfo());
        if (pos) static_cast<esSegHolder*>(seg)->ResetObjectPostion(pos.get(), nullptr);
    }
    int size = 0;
    BYTE* old = ResetSegObj(seg, size);
    if (undo && old)
        undo->Rec_Data(this, ES_UNDO_HOLD_SEGMENT, old, size);
    else
        std::free(old);
    SetModifiedFlags(0);
}

int esShapeHolder::ConvertToImage(esDtImg* image, esStyleSheet* sheet)
{
    if (!image || !sheet || !m_pSeg) return 0;
    esImageObj* entry = esImageObj::SafeAdd(sheet, new esImageObj(image));
    if (!entry) return 0;
    const zRect bounds = GetSegBounds();
    const RECT frame{bounds.left, bounds.top, bounds.right, bounds.bottom};
    ReplaceSeg(new esSegImage(entry, &frame, nullptr));
    return 1;
}

int esShapeHolder::ConvertToTable(DWORD size, esStyleSheet* sheet)
{
    if (!sheet || !m_pSeg) return 0;
    const zRect bounds = GetSegBounds();
    const RECT rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
    auto table = std::make_unique<esSegTable>(&rect);
    table->CreateTable(sheet, size);
    ReplaceSeg(table.release());
    return 1;
}

void* esShapeHolder::UndoSegment(void* data, int& size)
{
    // The stored segment leads with its type code; it is read whole before anything changes.
    if (!data || size < 2)
    {
        size = 0;
        return nullptr;
    }
    WORD code = 0;
    std::memcpy(&code, data, sizeof code);
    std::unique_ptr<esSeg> seg(esSeg::Create(code));
    if (!seg) zApiThrowMemoryException();
    seg->SetParent(this);
    seg->SetObjData(static_cast<BYTE*>(data), size, 1);
    int backSize = 0;
    BYTE* back = ResetSegObj(seg.release(), backSize);
    size = backSize;
    SetModifiedFlags(0);
    return back;
}
