// The caret's text state for the status bar and the ruler metrics of the caret's row, both
// cached until the caret moves (another index, another row).
#include "document/edit/estextui.h"

#include "document/edit/esselector.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/eschrobj.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"
#include "document/text/estextobj.h"

// Works out the caret's row, column, level and bullet, and the measures of its row, column and
// table, answering each from a cache while its key still matches. GetTextState keys on line, text
// stamp and index; GetUiMetrics keys on the row and its paragraph's stamp. Both answer null while
// the text is being changed, since rows and stamps then don't fit the text. The text state is
// static, one for all controllers, and each method returns a pointer into its cache, so the next
// call may overwrite it.
TEXT_STATE esTextUI::m_text_state;
int esTextUI::m_nTextStateRuns = 0;

namespace
{
// The type-code bits of the objects a caret is lifted out of.
constexpr WORD kStateObjectBits = 0x70;

// The line's 0-based place in its box.
int StateLineNo(const esTextLine* line)
{
    // Counts the lines before this one, so the first line and a null line both give 0.
    int n = 0;
    for (const esTextLine* l = line ? line->m_pPrev : nullptr; l; l = l->m_pPrev) n++;
    return n;
}
} // namespace

void esTextUI::ForgetTextState()
{
    // A null pLine or m_pMetricsRow is enough to fail the cache tests, as those compare with a
    // line and a row already known not to be null.
    m_text_state.pLine = nullptr;
    m_text_state.dwStamp = 0;
    m_pMetricsRow = nullptr;
    m_metrics.pRow = nullptr;
    m_dwMetricsStamp = 0;
}

TEXT_STATE* esTextUI::GetTextState()
{
    if (!m_pOwner || IsModified()) return nullptr;
    esTextLine* line = GetCaretOwner();
    if (!line || line->IsInvisiable(1) || line->IsModified()) return nullptr;
    TEXT_STATE& state = m_text_state;
    int index = caret().Pos();
    // Read before the cache test, because the character can differ while line and index stay the
    // same.
    state.wChar = caret().PosEx() < 0 ? 0 : line->GetPosChar(index);
    // The stamp keeps a new line at a freed line's address from answering its state.
    if (state.pLine == line && state.dwStamp == line->GetTextStamp() && state.nIndex == index) return &state;
    ++m_nTextStateRuns;
    state.pLine = line;
    state.dwStamp = line->GetTextStamp();
    state.nIndex = index;
    state.nDepth = 0;
    state.nBullet = 0;
    state.nParaType = -1;

    esPara* para = esTypedParaOf(line);
    esParaRow* row = nullptr;
    if (para)
        row = para->GetRow(caret());
    else
    {
        // Out of the embedded objects into the line that holds them.
        while (!esTypedParaOf(line))
        {
            // Three steps up per round: the line's box, the embedded object that owns the box, and
            // the line that holds the object. A caret at 3 inside an object that is character 12
            // of its paragraph becomes index 12 with nDepth 1. A chain that doesn't fit stops the
            // climb at the line reached so far.
            esObject* box = line->GetParent();
            esObject* object = box ? box->GetParent() : nullptr;
            esObject* host = object ? object->GetParent() : nullptr;
            if (!object || !(object->type() & kStateObjectBits) || !object->isKindOf(esChrObj::ID())) break;
            if (!host || !(host->Is(ES_TYPE_PARA) || host->Is(ES_TYPE_EQLINE)) || !host->isKindOf(esTextLine::ID())) break;
            index = static_cast<esChrObj*>(object)->Pos();
            line = static_cast<esTextLine*>(host);
            state.nDepth++;
        }
        para = esTypedParaOf(line);
        if (!para)
        {
            // With no paragraph around it there are no layout rows to ask, so the row is the
            // line's 1-based place in its box and the column is the plain index.
            state.nColumn = index;
            state.nRow = StateLineNo(line) + 1;
            state.nLevel = 0;
            state.pLine = line;
            state.dwStamp = line->GetTextStamp();
            return &state;
        }
        // The caret itself is still inside the object, so the row is looked up from the lifted
        // index.
        row = para->GetRow(ePos(para, index, ES_TRIM_NORMAL));
    }
    if (index < 0) index = 0;
    state.nIndex = index;
    if (!row)
    {
        // Computed again on the next call.
        state.pLine = nullptr;
        return &state;
    }
    state.nRow = (int)row->GetLineNumber();
    // Counted from the row's first character, so the column starts over on each wrapped row.
    state.nColumn = para->GetChCount(row->m_nFirst, index);
    // Three fields packed in one value: 0x21000030 gives type 2, bullet 1 and level 3.
    const DWORD compos = para->GetCompos().value();
    state.nParaType = (int)((compos >> 28) & 0xF);
    state.nLevel = (int)((compos >> 4) & 0x7);
    state.nBullet = (int)((compos >> 24) & 0x7);
    // Keyed to the paragraph the climb ended at, not to the inner line it began from.
    state.pLine = para;
    state.dwStamp = para->GetTextStamp();
    return &state;
}

// Null means no metrics can be given now; a result whose pRow is null means the caret stands in no
// paragraph row, and its other fields are then not refreshed.
tag_UIMETRICS* esTextUI::GetUiMetrics()
{
    if (!m_pOwner || GetFB() || !GetCaretOwner()) return nullptr;
    esParaRow* row = caret().GetParaRow();
    if (!row)
    {
        m_pMetricsRow = nullptr;
        m_metrics.pRow = nullptr;
        return &m_metrics;
    }
    esPara* para = row->GetPara();
    // Only the row, the stamp and the modified flag are compared. A change of selection or offset
    // alone is not seen here; ForgetTextState makes the next call measure again.
    if (para && row == m_pMetricsRow && para->GetTextStamp() == m_dwMetricsStamp && !para->IsModified()) return &m_metrics;
    if (!para || para->IsModified())
    {
        m_pMetricsRow = nullptr;
        m_metrics.pRow = nullptr;
        return nullptr;
    }
    tag_UIMETRICS& m = m_metrics;
    // Cleared first, so that the fields the early returns below skip read as empty and not as the
    // last row's.
    m = tag_UIMETRICS{};
    para->GetMetrics(m_pSheet, &m);
    m.pRow = row;
    m_pMetricsRow = row;
    m_dwMetricsStamp = para->GetTextStamp();

    const zRect column = row->m_pColumn ? row->m_pColumn->m_rcColumn : zRect();
    m.nChoiceCols = para->GetColumns();
    if (m.nChoiceCols)
    {
        const PARA_CACHE& cache = para->GetCache();
        // The width left for choices once line start and right indent are taken off. With a column
        // of 9000, a start of 600 and an indent of 400, w is 8000; four choices with a space of
        // 200 step by 1950, while a single one takes all 8000.
        const int w = column.Width() - cache.GetMaxLineStart() - cache.GetLength(PARA_CACHE::RIGHT_INDENT);
        m.nRowX = row->m_rcRow.left;
        const int space = m_pSheet ? m_pSheet->GetChoiceLineRightSpace() : 0;
        m.nStepWidth = m.nChoiceCols == 1 ? w : (w - space) / m.nChoiceCols;
    }
    else
    {
        m.nRowX = 0;
        m.nStepWidth = para->GetTabSetpSize();
    }
    if (GetSelState() != 0)
    {
        // From here on the paragraphs only add the bits of what differs.
        m.bCompare = 1;
        esStyleSheet* sheet = m_pSheet;
        m_selector.EnumSelPara([para, sheet, &m](esPara* other) {
            if (other != para) other->GetMetrics(sheet, &m);
            return 0;
        });
    }
    m.nColLeft = column.left;
    m.nColWidth = column.Width();
    m.ptOffset = GetOffset();

    if (m_wOwnerType == ES_UI_TEXTBOX)
    {
        if (esTextBox* box = GetTB()) m.rcBounds = box->GetBounds();
        return &m;
    }
    if (esTopTable* top = GetTopTable(-1, nullptr))
    {
        m.rcBounds = top->GetClientRect();
    }
    else if (m_wOwnerType == ES_TYPE_FRAMETABLE)
    {
        if (esMainTable* main = GetMainTable(-1, nullptr)) m.rcBounds = main->GetBounds();
    }

    // Only a paragraph directly in a table's cell gets the table figures; for others the metrics
    // end here with pTable null.
    esObject* parent = para->GetParent();
    if (!parent || !parent->isKindOf(esCell::ID())) return &m;
    esCell* cell = static_cast<esCell*>(parent);
    esTable* table = cell->GetParent() && cell->GetParent()->isKindOf(esTable::ID()) ? static_cast<esTable*>(cell->GetParent()) : nullptr;
    if (!table) return &m;
    m.pTable = table;
    m.nCellCol = cell->m_wCol0;
    m.nCellRow = cell->m_wRow0;
    int height = 0;
    if (table->type() == ES_TYPE_DATATABLE && table->isKindOf(esDataTable::ID()))
    {
        // The inner top-left of the table row in the main column's coordinates; a row outside
        // any table row leaves the offsets 0 and scans with a height of 0.
        const esDataTable* data = static_cast<const esDataTable*>(table);
        if (esTableRow* tableRow = row->GetParentTableRow())
        {
            int x = data->m_nLeftDist;
            int y = data->m_nTopDist;
            if (tableRow->m_pColumn) tableRow->m_pColumn->OffXY(x, y, 1);
            m.nTableX = x + tableRow->m_rcRow.left;
            m.nTableY = y + tableRow->m_rcRow.top;
            m.nPageOffY = tableRow->m_nBaseline;
            height = tableRow->height() - data->m_nTopDist - data->m_nBottomDist;
        }
    }
    else if (esMainTable* main = GetMainTable(-1, nullptr))
    {
        if (row->m_pColumn && row->m_pColumn->isKindOf(esMainColumn::ID()))
            m.nPageOffY = static_cast<esMainColumn*>(row->m_pColumn)->GetPageOffY();
        if (main->type() == ES_TYPE_TOPTABLE && main->isKindOf(esTopTable::ID()))
        {
            // A top table shows one page's client height at a time; other main tables are measured
            // over their whole height.
            const RECT client = static_cast<esTopTable*>(main)->GetClientRect();
            height = client.bottom - client.top;
        }
        else
            height = (int)main->GetHeight();
    }
    // The rows the ruler shows: scanned by whole cells of the caret cell's column.
    const int rows = table->GetRowCount();
    // The whole table is the default, kept when a scan finds no row at the edge. With row
    // positions 0, 500, 1100, 1800, 2600, nPageOffY 1000, height 1500 and the caret in row 3, the
    // upward scan stops at row 1 (500 <= 1000) and the downward one at 4 (2600 >= 2500).
    m.nFirstRow = 0;
    m.nLastRow = rows;
    for (int i = m.nCellRow; i > 0;)
    {
        const esCell* c = table->GetCellByCR(m.nCellCol, i, 0);
        // Jumps to the top row of a merged cell, so the range never begins inside one.
        if (c) i = c->m_wRow0;
        if (table->GetRowPos(i) <= m.nPageOffY)
        {
            m.nFirstRow = i;
            break;
        }
        i--;
    }
    const int bottom = m.nPageOffY + height;
    for (int j = m.nCellRow; j < rows;)
    {
        const esCell* c = table->GetCellByCR(m.nCellCol, j, 0);
        j = c && c->m_wRow1 > j ? c->m_wRow1 : j + 1;
        if (table->GetRowPos(j) >= bottom)
        {
            m.nLastRow = j;
            break;
        }
    }
    return &m;
}
