#pragma once
// The style sheet's animation roles. Roles are found by their equality, but every role offered
// is appended: two objects never share one role. Stored in the frame of esRecordSheet with a
// DWORD count; each role's record starts with its type code (a stored 4 is read as 0x8004).
#include <windows.h>
#include "document/animation/esrole.h"
#include "document/style/esrecordsheet.h"

class esRoleSheet : public esRecordSheet<esRole, DWORD>
{
public:
    explicit esRoleSheet(esStyleSheet* owner) : esRecordSheet(owner) {}
    int GetIndex(esRole* role) override { return role ? Add(role) : 0; }

    // A new role of the object's type, listed, with the object as its parent; null when full.
    esRole* CreateNew(esObject* object);
    // The role at index for object: null without an owner sheet, for 0xFFFF or an empty list;
    // beyond the list role 0. A role that already has a parent is copied and the copy listed,
    // so that every object owns its role; null when that copy finds the list full.
    esRole* GetSafeRole(WORD index, esObject* object);
    // Films are not kept yet, so no role links to target: 0.
    int IsHasLink(WORD target) const;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
};
