// The frame table of headers and footers: its record, its set-up, and its cell of paragraphs
// laid out in one column of the frame's width and drawn row by row.
#include "document/tables/esframetable.h"
#include <algorithm>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/text/escaret.h"
#include "document/text/estextsink.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayouter.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

namespace
{
// A frame's text never runs past one paper's height.
const LONG kFrameMaxHeight = 118800;
// The height a frame starts from at each layout.
const LONG kFrameMinHeight = 2000;

// A cell of one empty line has nothing to store: frames without text keep their short record.
int HasText(const esCell* cell)
{
    const esTextLine* first = cell ? cell->GetFirst() : nullptr;
    return first && (first->m_pNext || first->length() > 0) ? 1 : 0;
}

// The frame's cell holds paragraphs only: every line it reads or makes is one.
class esFrameCell : public esCell
{
public:
    esObject* CreateObject(WORD) const override { return new esPara(); }
};

esCell* NewCell(esObject* parent)
{
    esCell* cell = new esFrameCell();
    cell->SetParent(parent);
    return cell;
}

esPara* FirstPara(esCell* cell)
{
    for (esTextLine* l = cell ? cell->GetFirst() : nullptr; l; l = l->m_pNext)
        if (l->isKindOf(esPara::ID())) return static_cast<esPara*>(l);
    return nullptr;
}
} // namespace

const WCHAR esFrameTable::classid_esFrameTable[] = u"esFrameTable";

// Type code 384: the owner kind the edit controller takes a frame table as.
esFrameTable::esFrameTable() : m_nX(0), m_nY(0), m_nWidth(0), m_nHeight(0), m_wCellStyle(1)
{
    m_wType = ES_UI_FRAMETABLE;
}

esFrameTable::~esFrameTable()
{
    if (esTextSink* ui = esSinkOf(m_pUI)) ui->BindOwner(nullptr);
    ClearLayout();
}

void esFrameTable::SetModifiedFlags(int force)
{
    if (esTextSink* ui = esSinkOf(m_pUI)) ui->OwnerChanged(force);
    esObject::SetModifiedFlags(force);
}

esCaret* esFrameTable::HitTestCaret(int x, int y, esCaret* caret, int, int)
{
    if (!caret) caret = new esCaret();
    // The rows stand in the frame's own coordinates.
    if (!IsModified() && m_pCell) m_pCell->HitTestCaretPos(zPoint(x - m_nX, y - m_nY), caret, -1);
    return caret;
}

int esFrameTable::CaretVertMove(zPoint pt, esCell* cell, esCaret* caret, UINT key)
{
    if (!cell || !caret) return 0;
    // The frame's grid is its one cell: one row, one column.
    const int rows = 1;
    const int row = key == 38 ? (int)cell->m_wRow0 - 1 : (int)cell->m_wRow1;
    if (row < 0 || row >= rows) return 0;
    esCell* target = m_pCell.get();
    if (!target || !FirstPara(target)) return 0;
    target->HitTestCaretPos(pt, caret, -1);
    return 1;
}

int esFrameTable::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esFrameTable::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, esFrameTable::ID()) || esObject::isKindOf(name);
}

void esFrameTable::Initialize(esStyleSheet* sheet, LONG width, LONG height)
{
    if (sheet) m_pSheet = sheet;
    m_nWidth = std::max<LONG>(width, 1000);
    m_nHeight = std::max<LONG>(height, 1000);
    if (!m_pCell)
    {
        m_pCell.reset(NewCell(this));
        m_pCell->Append(new esPara());
    }
    SetModifiedFlags(0);
}

void esFrameTable::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        ar.WriteInt32(m_nX);
        ar.WriteInt32(m_nY);
        ar.WriteInt32(m_nWidth);
        ar.WriteInt32(m_nHeight);
        ar.WriteWord(m_wCellStyle);
        const int text = HasText(m_pCell.get());
        ar.WriteByte(text ? 1 : 0);
        if (text)
        {
            // The box's type word stands in every record, as the box writes it only for undo.
            if (sheet) ar.WriteWord(m_pCell->type());
            m_pCell->esLineBox::Serialize(ar, sheet, flags);
        }
    }
    else
    {
        ClearLayout();
        m_nX = ar.ReadInt32();
        m_nY = ar.ReadInt32();
        m_nWidth = ar.ReadInt32();
        m_nHeight = ar.ReadInt32();
        m_wCellStyle = ar.ReadWord();
        if (sheet) sheet->m_cellSheet.Update(m_wCellStyle);
        m_pCell.reset(NewCell(this));
        if (ar.ReadByte())
        {
            ar.ReadWord();
            m_pCell->esLineBox::Serialize(ar, sheet, flags);
        }
        if (!m_pCell->GetFirst()) m_pCell->Append(new esPara());
        if (sheet) m_pSheet = sheet;
        SetModifiedFlags(0);
    }
    esObject::Serialize(ar, sheet, flags);
}

int esFrameTable::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esObject::IsEqual(other, sheet) || !other->isKindOf(ID())) return 0;
    esFrameTable* o = static_cast<esFrameTable*>(other);
    if (m_nX != o->m_nX || m_nY != o->m_nY || m_nWidth != o->m_nWidth || m_nHeight != o->m_nHeight ||
        m_wCellStyle != o->m_wCellStyle)
        return 0;
    const int text = HasText(m_pCell.get());
    if (text != HasText(o->m_pCell.get())) return 0;
    return !text || m_pCell->IsEqual(o->m_pCell.get(), sheet);
}

void esFrameTable::CollectStyles(esStyleSheet* sheet, WORD mark) const
{
    if (!sheet) return;
    sheet->m_cellSheet.CollectStyles(m_wCellStyle, mark);
    if (m_pCell) m_pCell->esLineBox::CollectStyles(sheet, (WORD)(mark & 0x0F));
}

void esFrameTable::ClearLayout()
{
    if (m_pCell) m_pCell->RemoveParaRows();
    m_pLayouter.reset();
    m_pLayoutInfo.reset();
}

void esFrameTable::RecalcLayout()
{
    if (!IsModified() || !m_pSheet) return;
    ClearLayout();
    esPara* first = FirstPara(m_pCell.get());
    LONG bottom = 0;
    if (first)
    {
        // Layout records nothing: the frame's rows are not the document's changes.
        esUndo* undo = esObject::m_pUndo;
        esObject::m_pUndo = nullptr;
        m_pLayoutInfo = std::make_unique<esLayoutInfo>();
        m_pLayoutInfo->m_pStyleSheet = m_pSheet;
        m_pLayoutInfo->m_nPageHeight = kFrameMaxHeight;
        m_pLayouter = std::make_unique<esLayouter>(m_pLayoutInfo.get(), nullptr);
        m_pLayouter->SetEntireHeight(kFrameMaxHeight);
        const RECT rc{0, 0, m_nWidth, kFrameMaxHeight};
        esColumnItem* item = new esColumnItem(m_pLayouter.get(), &rc, 1, 0, 0, 0);
        m_pLayouter->AddColumnItem(item);
        m_pLayouter->SwitchColumn(item);
        int count = 0;
        for (esTextLine* l = m_pCell->GetFirst(); l; l = l->m_pNext)
        {
            l->m_nOrder = (UINT)count++;
            if (l->isKindOf(esPara::ID())) static_cast<esPara*>(l)->RecalcLayout(nullptr, m_pSheet, 1, nullptr);
        }
        m_pLayouter->InitSlots(count + 1);
        m_pLayouter->RebuildCellRows(first);
        esObject::m_pUndo = undo;
        for (esTextLine* l = m_pCell->GetFirst(); l; l = l->m_pNext)
        {
            if (!l->isKindOf(esPara::ID())) continue;
            for (esBaseParaRow* r = static_cast<esPara*>(l)->GetFirstRow(); r; r = r->m_pNextRow)
                bottom = std::max<LONG>(bottom, r->m_rcRow.bottom);
        }
    }
    m_nHeight = std::max(kFrameMinHeight, std::min(bottom, kFrameMaxHeight));
    // The cell was laid out with the frame: a later change in its text climbs past it again.
    if (m_pCell) m_pCell->EraseModifyFlags(0);
    EraseModifyFlags(0);
}

RECT esFrameTable::GetBounds() const
{
    return RECT{m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight};
}

void esFrameTable::Draw(esRender* render, int x, int y)
{
    if (!render) return;
    if (!m_pSheet) m_pSheet = render->GetStyleSheet();
    if (IsModified()) RecalcLayout();
    if (IsModified() || !m_pCell) return;
    x += m_nX;
    y += m_nY;
    const zRect area(0, 0, m_nWidth, 0);
    for (esTextLine* l = m_pCell->GetFirst(); l; l = l->m_pNext)
    {
        if (!l->isKindOf(esPara::ID())) continue;
        for (esBaseParaRow* r = static_cast<esPara*>(l)->GetFirstRow(); r; r = r->m_pNextRow)
            if (r->isKindOf(esParaRow::ID())) static_cast<esParaRow*>(r)->Draw(render, area, x, y, nullptr, 0);
    }
}
