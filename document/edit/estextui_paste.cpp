// Content other than typed characters at the caret: the program's own clip data (text lines,
// table data, paragraph streams) read from an archive.
//
// The clip data is outside input: a damaged block raises the archive's exception while it is
// read, and the lines read so far are dropped, never half inserted.
#include "document/edit/estextui.h"

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/core/esundo.h"
#include "document/tables/escellsel.h"
#include "document/tables/esselitem.h"
#include "document/text/erange.h"
#include "document/edit/estextsel.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esparabox.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/escaret.h"

namespace
{
// A paste into a line that is not a paragraph takes only text lines.
const DWORD kPasteUIErrNotParagraphLine = 2584;

} // namespace

UINT esTextUI::PastData(zArchive& ar, BYTE kind, int a, int b)
{
    if (GetSelState() == 4) DeleteSel(1, 1);
    esTextLine* line = GetCaretOwner();
    if (!line) return 0;
    if (kind != 5 && line->type() == ES_TYPE_EQLINE)
    {
        ::SetLastError(kPasteUIErrNotParagraphLine);
        return 0xFFFFFFFF;
    }
    if ((kind & 0xF) == 4) return PasteDrawing(ar, b);
    if (kind != 5 && kind != 21 && kind != 37) return 0;
    UINT result = 1;
    if (GetSelState() == 2 && m_selector.first() && m_selector.first()->isKindOf(esSelCell::ID()))
    {
        auto* cells = static_cast<esSelCell*>(m_selector.first());
        esObject* owner = cells->GetOwner();
        if (owner && owner->isKindOf(esTable::ID()))
        {
            auto* table = static_cast<esTable*>(owner);
            if (kind == 5)
                table->PastTextDataToCells(cells, ar, m_pSheet, a);
            else if (kind == 21)
                table->PastTableDataToCells(cells, ar, m_pSheet, a);
            else
                table->PastStremDataToCells(cells, ar, m_pSheet, a);
            // The block keeps its cells; the caret goes to the end of its last one.
            esCell* firstCell = cells->GetFirstCell();
            esCell* lastCell = cells->GetLastCell();
            if (firstCell && lastCell)
            {
                cells->UpdateSel(firstCell, lastCell);
                esCaret end(caret());
                end = lastCell->end();
                m_selector.ResetCaret(end);
            }
            return 0;
        }
    }
    int containedLastCR = 0;
    if (GetSelState() == 1 && m_selector.first() && m_selector.first()->isKindOf(esSelLine::ID()))
        containedLastCR = static_cast<esSelLine*>(m_selector.first())->IsContainLastCR();
    if (GetSelState() != 0) DeleteSel(1, 1);
    line = GetCaretOwner();
    esLineBox* box = line ? line->GetOwnBox() : nullptr;
    if (!box) return 0;
    esCaret copy(caret());
    if (kind == 5)
        box->PastLines(&copy, ar, m_pSheet, containedLastCR, a);
    else if (box->isKindOf(esParaBox::ID()))
    {
        auto* paras = static_cast<esParaBox*>(box);
        esObject* parent = box->GetParent();
        esTable* table = parent && parent->isKindOf(esTable::ID()) ? static_cast<esTable*>(parent) : nullptr;
        if (kind == 21)
        {
            auto* cell = box->isKindOf(esCell::ID()) ? static_cast<esCell*>(box) : nullptr;
            if (cell && table && (cell->m_wCol0 != 0 || cell->m_wCol1 != table->GetColCount()))
            {
                table->PastDataForTable(&copy, ar, m_pSheet, a);
                result = 2;
            }
            else
                paras->PastDataForTable(&copy, ar, m_pSheet, a);
        }
        else if (!table || table->IsTableMode())
            paras->PastDataForStrem(&copy, ar, m_pSheet, a);
        else if (table->isKindOf(esTopTable::ID()))
            // A flowing body takes block breaks and pages as blocks and sections.
            static_cast<esTopTable*>(table)->PastDataForStrem(&copy, ar, m_pSheet, a);
    }
    m_selector.CancelSel(ePos(copy.Owner(), copy.Pos(), ES_TRIM_NORMAL));
    return result;
}

namespace
{
// The border rectangle a pasted drawing without objects gets, so that it can be drawn into.
const RECT kPasteUIEmptyDrawing{0, 0, 8000, 28000};
} // namespace

UINT esTextUI::PasteDrawing(zArchive& ar, int flag)
{
    RECT bounds{};
    ar >> bounds;
    auto* canvas = new esCanvas();
    if (!InsertCanvas(canvas, -1))
    {
        delete canvas;
        return 0;
    }
    // The objects come in with their canvas: the in-text object's insert is the one undo record.
    esUndo* undo = esObject::SetActiveUndo(nullptr);
    try
    {
        canvas->SetSelObj(nullptr, 3);
        Gdiplus::Matrix move;
        move.Translate((Gdiplus::REAL)-bounds.left, (Gdiplus::REAL)-bounds.top);
        canvas->OnPast(ar, m_pSheet, nullptr, &move, flag);
    }
    catch (...)
    {
        esObject::SetActiveUndo(undo);
        throw;
    }
    esObject::SetActiveUndo(undo);
    if (canvas->GetShapeCount() > 0)
    {
        if (esCanvasList* list = canvas->GetOwnList(1)) list->CancelSelect(1);
    }
    else
    {
        canvas->SetAsBorderRect(kPasteUIEmptyDrawing.left, kPasteUIEmptyDrawing.top, kPasteUIEmptyDrawing.right,
                                kPasteUIEmptyDrawing.bottom);
        canvas->SetSelObj(nullptr, 3);
        canvas->SetFocus();
    }
    return 0;
}

namespace
{
// The drop effect of a move (the drag's source loses what it gave).
const DWORD kPasteUIDropMove = 2;
} // namespace

UINT esTextUI::OnDrap(zArchive& ar, BYTE kind, DWORD effect, int flag)
{
    ::SetLastError(0);
    if (GetSelState() != 0)
    {
        // A move takes the dragged text away from where it was; a copy leaves it.
        if (effect == kPasteUIDropMove)
            DeleteSel(1, 0);
        else
            CancelSel(ePos(caret().Owner(), caret().Pos(), ES_TRIM_NORMAL));
    }
    return PastData(ar, kind, (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, flag);
}
