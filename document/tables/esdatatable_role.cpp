// A data table's animation role: held by index in the sheet's role list, made, let go and
// swapped back by undo; it takes part in equality, messages and the styles a save marks.
#include "document/tables/esdatatable.h"

#include <cstdlib>

#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/animation/esrolecopy.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"

namespace
{
// Undo data of the table's role: a WORD index in the role list, 0xFFFF none.
const WORD kRoleRecord = 0x0523;
} // namespace

esDataTable::~esDataTable()
{
    RemoveAllRows();
    AttachRole(nullptr);
    // The cells' columns list the rows' columns: they go with the cells in the base.
}

void esDataTable::AttachRole(esRole* role)
{
    esRole::Bind(m_pRole, role, this);
}

WORD esDataTable::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    if (m_pRole) return 0;
    if (!name) return m_wType;
    esRole* role = esRole::CreateRole(this, sheet, 1);
    if (!role) return 0;
    role->SetName(name);
    AttachRole(role);
    return m_wType;
}

int esDataTable::DeleteRole()
{
    if (!m_pRole) return 0;
    if (esUndo* undo = GetUndo())
    {
        // The history frees its blocks with free().
        auto* data = static_cast<WORD*>(std::malloc(sizeof(WORD)));
        if (!data) zApiThrowMemoryException();
        *data = m_pRole->m_wIndex;
        undo->Rec_Data(this, kRoleRecord, data, sizeof(WORD));
    }
    AttachRole(nullptr);
    return 1;
}

void* esDataTable::Undata(WORD& code, void* data, int& size)
{
    if (code != kRoleRecord) return esTable::Undata(code, data, size);
    esUndo* undo = GetUndo();
    esRole* role = nullptr;
    if (!esSwapRoleIndex(data, size, m_pRole, undo ? undo->GetStyleSheet() : nullptr, role)) return data;
    AttachRole(role);
    SetModifiedFlags(0);
    return data;
}

int esDataTable::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esTable::IsEqual(other, sheet) || !other->isKindOf(esDataTable::ID())) return 0;
    const auto* o = static_cast<const esDataTable*>(other);
    if (!m_pRole != !o->m_pRole) return 0;
    if (m_pRole && !m_pRole->IsEqual(static_cast<const esRole*>(o->m_pRole))) return 0;
    return m_nX == o->m_nX && m_nY == o->m_nY && m_wTopRows == o->m_wTopRows && m_dwFlags == o->m_dwFlags &&
                   m_nLeftDist == o->m_nLeftDist && m_nTopDist == o->m_nTopDist &&
                   m_nRightDist == o->m_nRightDist && m_nBottomDist == o->m_nBottomDist
               ? 1
               : 0;
}

int esDataTable::OnMessage(esMessage* msg, DWORD pass)
{
    if (m_pRole && m_pRole->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esTable::OnMessage(msg, pass);
}

void esDataTable::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    esTable::CollectStyles(sheet, flags);
    if (m_pRole) m_pRole->CollectStyles(sheet);
}
