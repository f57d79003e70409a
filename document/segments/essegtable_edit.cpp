// The table segment's copies, margins in the property bag, handle moves and scene.
#include <memory>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegtable.h"
#include "document/tables/esframetable.h"

// The source's table is copied into the table this segment already owns, so m_pTable keeps
// pointing at the same object. A null source, the segment itself or another kind of segment gets
// no further than the holder part.
void esSegTable::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegHolder::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esSegTable::ID())) return;
    auto* from = static_cast<const esSegTable*>(src);
    m_wMarginX = from->m_wMarginX;
    m_wMarginY = from->m_wMarginY;
    m_pTable->CopyFrom(from->m_pTable, exchanger);
    // A copy without an exchanger measures with the source's sheet.
    if (!exchanger) m_pTable->SetStyleSheet(from->m_pTable->GetStyleSheet());
    // The table reaches its segment through its parent, so it must name this one after the copy,
    // not the source.
    m_pTable->SetParent(this);
    SetModifiedFlags(0);
}

void esSegTable::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check)
{
    if (m_nVertex < 2)
    {
        esSegHolder::MovePoint(pt, handle, flags, check);
        return;
    }
    // The bounds read next are only current after a layout, so a modified table is built first.
    if (m_pTable->IsModified() || !m_pPts) Build(0);
    const RECT b = m_pTable->GetBounds();
    // With margins of 200, table bounds of 1000 to 31000 become 800 to 31200, the box whose
    // handles are moved.
    POINT r[2] = {{b.left - (LONG)m_wMarginX, b.top - (LONG)m_wMarginY},
                  {b.right + (LONG)m_wMarginX, b.bottom + (LONG)m_wMarginY}};
    MovePointForFree(r, Invert(POINT{pt.x, pt.y}), handle, flags);
    TakeHandleCorners(m_pVertex, r, handle);
    ResetLockedScale();
    // The margins added above come off again here, so a move does not add them to the table's
    // size.
    ResetTextObjSize();
    SetModifiedFlags(0);
}

void esSegTable::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!GetParent() || !subject) return;
    if (m_pTable->IsModified() || !m_pPts) Build(0);
    const RECT r = m_pTable->GetBounds();
    subject->SetRectB(&r, &m_matrix);
    if (page)
    {
        // The table's lines load inside its own rectangle; the page's part is put back after.
        const RECT saved = page->GetLoadRect();
        page->SetLoadContext(&r, page->GetLoadPageID(), page->GetLoadPageNumber(), page->GetLoadNumberResult());
        m_pTable->Load(page, subject, 0, 0);
        page->SetLoadContext(&saved, page->GetLoadPageID(), page->GetLoadPageNumber(), page->GetLoadNumberResult());
    }
    else
        m_pTable->Load(page, subject, 0, 0);
    // Without a pen the table is still in the scene; only the frame is left out. The frame follows
    // the table's bounds, not the margins.
    if (!dp || !subject->AddPen(page, dp->pen, 1)) return;
    auto* geometry = new elfSimpleGeometry(1);
    geometry->AddRectangle(&r);
    subject->Add(page, geometry, 1);
}

namespace
{
// The segment's property group and its two margin items (the dialog shows a quarter).
const WORD kSegTablePropGroup = 0x2200;
const WORD kSegTablePropMarginX = 0x2203;
const WORD kSegTablePropMarginY = 0x2204;
const int kSegTableMarginScale = 4;
} // namespace

void esSegTable::LoadProp(esPropManager* manager, DWORD flags)
{
    esSegHolder::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(kSegTablePropGroup, this);
    if (!group) return;
    // The division drops the remainder: a margin of 203 is listed as 50, which stands for 200.
    group->AddItem(kSegTablePropMarginX, (int)(m_wMarginX / kSegTableMarginScale));
    group->AddItem(kSegTablePropMarginY, (int)(m_wMarginY / kSegTableMarginScale));
}

void esSegTable::SaveProp(esPropManager* manager, DWORD flags)
{
    esSegHolder::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(kSegTablePropGroup) : nullptr;
    if (!group) return;
    int changed = esUndo::CheckWrite(this, m_wMarginX, group->Find(kSegTablePropMarginX), kSegTableMarginScale);
    // The |= makes sure the vertical margin is checked even when the horizontal one has already
    // changed.
    changed |= esUndo::CheckWrite(this, m_wMarginY, group->Find(kSegTablePropMarginY), kSegTableMarginScale);
    if (!changed) return;
    // The margins decide the table's size, so the table is marked too and Build lays it out again.
    m_pTable->SetModifiedFlags(0);
    SetModifiedFlags(0);
}

void esSegTable::Undo(WORD code, zArchive& out, zArchive& in)
{
    WORD* margin = code == kSegTablePropMarginX ? &m_wMarginX : code == kSegTablePropMarginY ? &m_wMarginY : nullptr;
    if (!margin)
    {
        esSegRect::Undo(code, out, in);
        return;
    }
    // The current margin goes out before the recorded one is read into the same field. Swapping
    // the two lines would lose the value needed to reverse this step.
    out << code << *margin;
    in >> *margin;
    m_pTable->SetModifiedFlags(0);
    SetModifiedFlags(0);
}
