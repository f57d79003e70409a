// The selector's side of a mouse gesture: the press that starts a selection, the moves that
// stretch it, the release that merges it with the ranges it touches, and the drag-and-drop tests
// the controller asks before a selection is dragged or dropped.
//
// While a gesture runs its items stay unchecked, so that a move can pop exactly the items this
// gesture made and leave the ranges of earlier gestures (added with Ctrl) alone.
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/text/estextline.h"

namespace
{
// Gesture flags.
const UINT kExtend = 0x4;
const UINT kAdd = 0x8;
const UINT kKeepBackups = 0x100;
const UINT kWholeRows = 0x1000;
// The state flag of selected search results: a gesture then always starts afresh.
const DWORD kSearchHits = 0x10000000;

// The position stands at the end of its line.
int AtLineEnd(const ePos& pos)
{
    const esTextLine* line = pos.Owner();
    return line && pos.Pos() >= line->length() ? 1 : 0;
}

// As esCaret::NormalPos: a place behind the line's end becomes the plain end; the other forms of
// the end (before it, at a row's end) stay.
void NormalEnd(ePos& pos)
{
    esTextLine* line = pos.Owner();
    if (line && (INT64)pos.GetValue() > 2 * (INT64)line->length() + 2) pos.Reset(line, line->length(), ES_TRIM_NORMAL);
}
} // namespace

void esSelector::OnBeginSel(esCaret& at, UINT flags)
{
    if (GetFlags() & kSearchHits) flags &= ~(kExtend | kAdd | kKeepBackups);
    if (!(flags & kKeepBackups)) RemoveBackupItems();
    if (flags & kAdd)
    {
        // The ranges selected so far are finished: the new gesture adds to them.
        for (esSelItem* item = m_pFirst; item && !item->IsChecked(); item = item->m_pNext) item->CheckSel();
        m_prevCaret = m_caret;
        m_anchor = at;
        m_caret = m_anchor;
    }
    else
    {
        if (m_pFirst) BackupAllSelection(1);
        else
        {
            m_anchor = m_caret;
            m_prevCaret = m_anchor;
        }
        m_caret = at;
        if (!(flags & kExtend)) m_anchor.ResetEx(static_cast<const ePos&>(m_caret));
        if (flags & (kExtend | kWholeRows))
        {
            if (const esSelItem* item = SelBy(m_caret, m_anchor, (flags & kWholeRows) ? 1 : 0))
                m_caret.ResetEx(item->GetCaretPos());
        }
    }
    m_caret.UpdateXY(1);
    m_dwModified |= ES_SELM_ALL;
}

void esSelector::OnSel(esCaret& at, UINT flags)
{
    if (!m_anchor.Owner()) return;
    if (!(flags & kKeepBackups)) RemoveBackupItems();
    ePos a(m_anchor);
    // An end-of-line position on the near side of the stretch counts as the plain line end.
    if (AtLineEnd(a) && ePos::CompreEx(a, at) <= 0)
        NormalEnd(a);
    else if (AtLineEnd(at) && ePos::CompreEx(at, a) <= 0)
        at.NormalPos();
    if (m_caret == at) return;
    // The items this gesture made so far give way to the new stretch.
    while (m_pLast && m_pLast->IsActive())
    {
        esSelItem* item = m_pLast;
        DetachItem(item);
        BackupItem(item);
    }
    if (const esSelItem* item = SelBy(at, a, (flags & kWholeRows) ? 1 : 0))
    {
        m_prevCaret = m_caret;
        m_caret.ResetEx(item->GetCaretPos());
        m_caret.UpdateXY(1);
    }
    m_dwModified |= ES_SELM_ALL;
}

esSelItem* esSelector::UnionSelRange(esSelItem* item)
{
    int merged = 0;
    for (esSelItem* p = item->m_pPrev; p;)
    {
        esSelItem* before = p->m_pPrev;
        if (esSelItem* q = item->Union(p))
        {
            DetachItem(p);
            BackupItem(p);
            if (q != item)
            {
                ReplaceItem(item, q);
                BackupItem(item);
                item = q;
            }
            merged = 1;
        }
        p = before;
    }
    if (merged) m_dwModified |= ES_SELM_ALL;
    return item;
}

int esSelector::OnEndSel(int keep, int saveX)
{
    if (keep)
    {
        // The gesture's items are the unchecked ones at the end of the chain.
        esSelItem* item = m_pLast;
        while (item && item->IsActive() && item->m_pPrev && item->m_pPrev->IsActive()) item = item->m_pPrev;
        while (item && item->IsActive())
        {
            esSelItem* merged = UnionSelRange(item);
            if (merged != item) merged->Update();
            merged->CheckSel();
            item = merged->m_pNext;
        }
    }
    else
    {
        RemoveBackupItems();
        if (m_pFirst)
        {
            m_pFirst->CheckSel();
            while (m_pLast != m_pFirst)
            {
                esSelItem* item = m_pLast;
                DetachItem(item);
                delete item;
            }
        }
    }
    m_caret.NormalPos();
    if (esTextUI* ui = m_caret.GetTUI())
    {
        ui->UpdateSelInfo(0, 1);
        if (saveX) SaveX();
    }
    return IsModified(ES_SELM_REPAINT);
}

void esSelector::ResetCaret(const esCaret& c)
{
    if (c.Owner()) m_caret = c;
    else m_caret = m_anchor;
    m_caret.UpdateXY(1);
    RemoveBackupItems();
}

int esSelector::IsDraggable(esCaret& c, zPoint pt, int page)
{
    for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
        if (item->IsDraggable(c, pt, page)) return 1;
    return 0;
}

int esSelector::IsDrappable(esCaret& c)
{
    for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
        if (!item->IsDrappable(c)) return 0;
    return 1;
}
