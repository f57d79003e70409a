// Automatic text styling of a table: the lines of every cell.
#include "document/tables/estable.h"

void esTable::StylizeFonts(esFontTyper* typer, esUndo* undo)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) cell->StylizeFonts(typer, undo);
}
