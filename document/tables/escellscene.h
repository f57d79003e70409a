#pragma once
// A table cell loaded into the scene, written once for the tables and the frame tables.
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"

class esTableRow;

// A subject over rc under parent for the cell of table: the table's back colour, the cell
// style's back colour, the cell's contents at (x, y) in row (null outside a layout row) and the
// style's table lines. Nothing when the scene makes no subject.
inline void esLoadCellSubject(elfPage* scene, esObject* table, DWORD tableBack, esStyleSheet* sheet,
                              elfSubject* parent, RECT& rc, esCell* cell, int x, int y, esTableRow* row)
{
    elfSubject* subject = scene->NewSubj(table, parent, &rc, 1, nullptr);
    if (!subject) return;
    if (tableBack) subject->AddRectangle(scene, tableBack, &rc, 2);
    const DWORD back = sheet ? sheet->m_cellSheet.GetBkColor(cell->m_wStyle) : 0;
    if (back) subject->AddRectangle(scene, back, &rc, 2);
    cell->Load(scene, subject, x, y, row);
    if (sheet) sheet->m_cellSheet.LoadTableLine(scene, subject, &rc, cell->m_wStyle);
}
