#pragma once
// An object that copies another's role (a shape, a canvas, a data table) holds the target
// sheet's entry for the copy, never the copy itself: the sheet's list owns its roles.
#include "document/animation/esrole.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"

// The target sheet's entry for the exchanger's copy of role in held (null when the list does
// not hold it); false, and held untouched, when there is nothing to attach: no role, no
// exchanger, no target sheet, or an exchanger that copies no roles.
inline bool esCopyRoleToSheet(esStyleExchanger* exchanger, const esRole* role, esRole*& held)
{
    if (!role || !exchanger) return false;
    esStyleSheet* dest = exchanger->GetDestSheet();
    if (!dest) return false;
    esRole* copy = exchanger->CopyRole(role);
    if (!copy) return false;
    const int index = dest->m_roleSheet.GetIndex(copy);
    held = index >= 0 ? dest->m_roleSheet[index] : nullptr;
    return true;
}

// The role an undo record names swapped with the one held: the record takes held's sheet index
// (0xFFFF without one) and role the sheet's entry at the record's old index (null for 0xFFFF, an
// index the sheet lacks, or no sheet); false, all untouched, when the record holds no index.
inline bool esSwapRoleIndex(void* data, int size, const esRole* held, esStyleSheet* sheet, esRole*& role)
{
    if (!data || size < (int)sizeof(WORD)) return false;
    WORD* index = static_cast<WORD*>(data);
    const WORD stored = *index;
    *index = held ? held->GetIndex() : (WORD)0xFFFF;
    role = sheet && stored != 0xFFFF && stored < sheet->m_roleSheet.GetCount() ? sheet->m_roleSheet[stored]
                                                                               : nullptr;
    return true;
}
