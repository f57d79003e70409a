// The role list: roles of their own for every object, and its stored form.
#include "document/style/esrolesheet.h"

esRole* esRoleSheet::CreateNew(esObject* object)
{
    esRole* role = esRole::Create(esRole::GetRoleTypeByObject(object));
    if (Add(role) < 0) return nullptr;
    role->SetParent(object);
    return role;
}

esRole* esRoleSheet::GetSafeRole(WORD index, esObject* object)
{
    if (!GetOwner() || index == 0xFFFF || GetCount() == 0) return nullptr;
    esRole* role = (*this)[index];
    if (role->GetParent())
    {
        role = role->Clone();
        if (Add(role) < 0) return nullptr;
    }
    role->SetParent(object);
    return role;
}

int esRoleSheet::IsHasLink(WORD) const
{
    return 0;
}

void esRoleSheet::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        WriteUsed(ar, sheet, flags);
        return;
    }
    ReadUsed(
        ar, sheet, flags,
        [](zArchive& in) {
            const WORD type = in.ReadWord();
            // Text-object roles were once stored under type 4.
            return esRole::Create(type == 4 ? 0x8004 : type);
        },
        [this](esRole* role) { return Add(role); });
}
