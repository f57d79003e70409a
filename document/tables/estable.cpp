// The table family's grid and cell look-up.
#include "document/tables/estable.h"
#include "document/text/estextline.h"
#include "document/doc/esdocpage.h"

const WCHAR esCell::classid_esCell[] = u"esCell";
ZOBJECT_IDENTITY(esCell, esLineBox)
const WCHAR esTable::classid_esTable[] = u"esTable";
ZOBJECT_IDENTITY(esTable, esTextObj)
const WCHAR esTopTable::classid_esTopTable[] = u"esTopTable";
ZOBJECT_IDENTITY(esTopTable, esTable)

esCell::esCell() : m_wCol0(0), m_wCol1(1), m_wRow0(0), m_wRow1(1), m_wStyle(0), m_pNext(nullptr)
{
    m_wType = ES_BOX_CELL;
}

esObject* esCell::CreateObject(WORD) const
{
    return new esTextLine();
}

esTable::esTable() : m_wCols(0), m_wRows(0), m_pFirstCell(nullptr) {}

esTable::~esTable()
{
    RemoveAllCells();
}

void esTable::RemoveAllCells()
{
    while (m_pFirstCell)
    {
        esCell* next = m_pFirstCell->m_pNext;
        delete m_pFirstCell;
        m_pFirstCell = next;
    }
    m_wCols = m_wRows = 0;
}

void esTable::SetGrid(WORD columns, WORD rows)
{
    RemoveAllCells();
    if (!columns || !rows) return;
    esCell** link = &m_pFirstCell;
    for (WORD r = 0; r < rows; ++r)
        for (WORD c = 0; c < columns; ++c)
        {
            esCell* cell = new esCell();
            cell->m_wCol0 = c;
            cell->m_wCol1 = (WORD)(c + 1);
            cell->m_wRow0 = r;
            cell->m_wRow1 = (WORD)(r + 1);
            cell->SetParent(this);
            cell->AddLines(1);
            *link = cell;
            link = &cell->m_pNext;
        }
    m_wCols = columns;
    m_wRows = rows;
}

esCell* esTable::GetCellByCR(int col, int row, BOOL oneBased) const
{
    if (!m_pFirstCell || !m_wCols || !m_wRows) return nullptr;
    if (oneBased)
    {
        --col;
        --row;
    }
    col = col < 0 ? 0 : (col >= m_wCols ? m_wCols - 1 : col);
    row = row < 0 ? 0 : (row >= m_wRows ? m_wRows - 1 : row);
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (col >= cell->m_wCol0 && col < cell->m_wCol1 && row >= cell->m_wRow0 && row < cell->m_wRow1)
            return cell;
    return nullptr;
}

esTopTable::esTopTable()
{
    m_wType = ES_TYPE_TOP_TABLE;
}

int esTopTable::GetLocalPage(int globalPage) const
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esDocPage::ID())) return -1;
    const int local = globalPage - static_cast<esDocPage*>(parent)->GetStartGPage();
    return local >= 0 && local < m_nPageCount ? local : -1;
}
