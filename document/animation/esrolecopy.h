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
