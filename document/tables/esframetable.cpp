// The frame table: its making, its layout by owner, drawing, hit tests, caret moves between rows
// and dragging a column border.
#include "document/tables/esframetable.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/doc/esminidoc.h"
#include "document/layout/escolumn.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esnumallocator.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/escellwalk.h"
#include "document/text/escaret.h"
#include "document/text/esdrawinfo.h"
#include "document/text/estextholder.h"
#include "document/text/estextsink.h"

namespace
{
// A header frame's text never runs past one paper's height, and its height starts from this.
const int kFrameTableMaxHeight = 118800;
const int kFrameTableStartHeight = 2000;
// A segment's table has no height limit of its own.
const int kFrameTableSegMaxHeight = 0xFFFFFF;
// The narrowest a dragged column becomes.
const int kFrameTableMinColWidth = 800;
// The owner type codes the layout goes by.
const WORD kFrameTableOwnerSeg = 0xA001;
const WORD kFrameTableOwnerMiniDoc = 0x2000;
// The level SearchUp answers the frame at.
const UINT kFrameTableSearchLevel = 4;

int FrameCellHasPara(const esCell* cell)
{
    for (const esTextLine* l = cell ? cell->GetFirst() : nullptr; l; l = l->m_pNext)
        if (l->isKindOf(esPara::ID())) return 1;
    return 0;
}
} // namespace

const WCHAR esFrameTable::classid_esFrameTable[] = u"esFrameTable";
ZOBJECT_IDENTITY(esFrameTable, esMainTable)

// Type code 384: the owner kind the edit controller takes a frame table as.
esFrameTable::esFrameTable()
{
    m_wType = ES_UI_FRAMETABLE;
}

esFrameTable::~esFrameTable()
{
    if (esTextSink* ui = esSinkOf(m_pUI)) ui->BindOwner(nullptr);
}

void esFrameTable::SetModifiedFlags(int force)
{
    if (esTextSink* ui = esSinkOf(m_pUI)) ui->OwnerChanged(force);
    esMainTable::SetModifiedFlags(force);
}

esObject* esFrameTable::SearchUp(UINT level)
{
    return level == kFrameTableSearchLevel ? this : esMainTable::SearchUp(level);
}

WORD esFrameTable::GetCellStyle() const
{
    return m_pFirstCell ? m_pFirstCell->m_wStyle : 0;
}

void esFrameTable::SetCellStyle(WORD style)
{
    if (m_pFirstCell) m_pFirstCell->m_wStyle = style;
}

void esFrameTable::Create(esStyleSheet* sheet, const RECT& rect, DWORD size)
{
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    m_pSheet = sheet;
    CreateItem(size, sheet, (int)width);
    m_nWidth = std::max<LONG>(width, 1000);
    m_nHeight = std::max<LONG>(height, 1000);
    m_nX = rect.left;
    m_nY = rect.top;
    SetModifiedFlags(0);
}

void esFrameTable::RecalcLayout()
{
    if (!IsModified() || IsLocked() || !m_pSheet || !m_pFirstCell) return;
    LockAccess();
    if (!IsValid())
    {
        ResetGUArray(m_nGridMode);
        m_nGridMode = 0;
    }
    esLayoutInfo info;
    info.m_pStyleSheet = m_pSheet;
    info.m_dwFlags = esLayoutInfo::LAYOUT_SINGLE_FLOW;
    int height = kFrameTableStartHeight;
    esObject* owner = GetParent();
    esTextHolder* seg = owner && owner->type() == kFrameTableOwnerSeg ? dynamic_cast<esTextHolder*>(owner) : nullptr;
    if (seg && seg->IsTableHolder())
    {
        // The segment's rectangle gives the frame its place and size.
        seg->ResetHeldSize();
        info.m_nPageHeight = kFrameTableSegMaxHeight;
        height = (int)m_nHeight;
    }
    else if (owner && owner->type() == kFrameTableOwnerMiniDoc && owner->isKindOf(esMiniDoc::ID()))
    {
        info.m_nPageHeight = kFrameTableMaxHeight;
        static_cast<esMiniDoc*>(owner)->OnBeginAdjust(&info);
    }
    else
        info.m_nPageHeight = kFrameTableMaxHeight;
    // Layout records nothing: the frame's rows are not the document's changes.
    esUndo* undo = esObject::m_pUndo;
    esObject::m_pUndo = nullptr;
    // The cells are laid out in the frame's own coordinates: drawing and hit tests move by the
    // origin, which the owner changes without a new layout.
    const LONG ox = m_nX, oy = m_nY;
    m_nX = m_nY = 0;
    esNumAllocator numbers;
    RecalcLayout_SubProc(&info, &numbers);
    m_nX = ox;
    m_nY = oy;
    esObject::m_pUndo = undo;
    height = GetFirstPageMinHeight(height);
    if (!m_rowPos.empty()) m_rowPos.back() = height;
    m_nHeight = height;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
            if (c->isKindOf(esMainColumn::ID())) static_cast<esMainColumn*>(c)->OnEndRecalcLayout(height);
    EraseModifyFlags(0);
    UnlockAccess();
}

void esFrameTable::Draw(esRender* render, int x, int y)
{
    if (!render || IsLocked()) return;
    // A frame read without a sheet measures with the one it is drawn with.
    if (!m_pSheet) m_pSheet = render->GetStyleSheet();
    if (IsModified()) RecalcLayout();
    if (IsModified()) return;
    x += m_nX;
    y += m_nY;
    esDrawInfo info(render);
    // The editing view's selection shows over the text.
    if (render->IsEditMode()) info.m_pSelector = render->GetDrawSelector();
    RECT clip{};
    if (!render->GetClipBounds(&clip)) return;
    if (GetStartRow(clip.top - y) >= m_wRows) return;
    zRect frame;
    if (const RECT* page = render->GetPageRect())
        frame = zRect(*page);
    else
        frame = zRect(x, y, x + m_nWidth, y + m_nHeight);
    if (m_wCellSpacing) frame.InflateRect(m_wCellSpacing / 2, m_wCellSpacing / 2);
    if (m_crBack)
    {
        zRect shown;
        if (shown.IntersectRect(&frame, &clip)) FillBackRound(render, &shown);
    }
    if (m_wFirstBackRow <= m_wLastBackRow) DrawCellBack(render, x, y, frame);
    DrawContent(render, &info, x, y);
    RECT lines = frame;
    DrawTableLines(render, x, y, &lines);
    if (info.m_dwFlags) DrawOthers(render, &info);
}

void esFrameTable::DrawContent(esRender* render, esDrawInfo* info, int x, int y)
{
    if (!render) return;
    RECT clip{};
    if (!render->GetClipBounds(&clip)) return;
    esCellWalk walk;
    walk.Start(this, &clip, x, y);
    RECT shown;
    while (esCell* cell = walk.Next(&shown))
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
        {
            if (c->isKindOf(esMainColumn::ID()))
                static_cast<esMainColumn*>(c)->DrawEx(render, info, x, y);
            else
                c->Draw(render, info, x, y);
        }
}

int esFrameTable::HitTest(zPoint pt) const
{
    if (IsModified()) return 0;
    const zPoint local(pt.x - m_nX, pt.y - m_nY);
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (cell->isKindOf(esCellEx::ID()) && static_cast<esCellEx*>(cell)->IsPtInColumn(local)) return 1;
    return 0;
}

esCaret* esFrameTable::HitTestCaret(int x, int y, esCaret* caret, int, int)
{
    if (!caret) caret = new esCaret();
    // The cells' rows stand in the frame's own coordinates.
    if (!IsModified()) HitTestCaretEx(zPoint(x - m_nX, y - m_nY), caret);
    return caret;
}

int esFrameTable::CaretVertMove(zPoint pt, esCell* cell, esCaret* caret, UINT key)
{
    if (!cell || !caret) return 0;
    const int row = key == 38 ? (int)cell->m_wRow0 - 1 : (int)cell->m_wRow1;
    if (row < 0 || row >= (int)m_wRows) return 0;
    int col = (int)m_wCols - 1;
    for (int i = 0; i <= (int)m_wCols; ++i)
        if (pt.x < GetColPos(i))
        {
            col = i - 1;
            break;
        }
    col = std::max(col, 0);
    esCell* target = GetCellByCR(col, row, FALSE);
    if (!target || !FrameCellHasPara(target)) return 0;
    target->HitTestCaretPos(pt, caret, -1);
    return 1;
}

int esFrameTable::OnMoveCol(int line, int delta)
{
    esObject* owner = GetParent();
    esTextHolder* seg = dynamic_cast<esTextHolder*>(owner);
    if (!seg || !seg->IsTableHolder()) return 0;
    if (line <= 0 || line > (int)m_wCols) return 1;
    const int c = line - 1;
    const int old = GetColPos(c + 1) - GetColPos(c);
    const int wider = std::max(old + delta, kFrameTableMinColWidth);
    if (esUndo* undo = esObject::GetUndo())
    {
        // The history owns the block and frees it with free().
        auto* block = static_cast<BYTE*>(std::malloc(8));
        if (!block) zApiThrowMemoryException();
        const int32_t fields[2] = {c, GetColWidth(c)};
        std::memcpy(block, fields, sizeof(fields));
        undo->Rec_Data(this, ES_UNDO_TABLE_COL_WIDTHS, block, 8);
    }
    SetColWidth(c, (int)((float)wider * GetColScale()));
    m_nWidth += wider - old;
    seg->OnHeldSizeChange(m_nWidth, m_nHeight);
    SetModifiedFlags(0);
    return 1;
}

void esFrameTable::GetRect(zRect& rect) const
{
    rect = zRect(m_nX, m_nY, m_nWidth, m_nHeight);
}
