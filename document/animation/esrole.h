#pragma once
// Animation roles as the style sheet keeps them: a role is a model object with a 16-bit index
// in the sheet's role list, and the role list (esRoleList) is the sheet's record of the roles'
// defaults.
//
// This share holds what the sheet needs of them: the type code, the name, the own index,
// copies and equality; the films and the role behaviour join with the animation model.
#include <windows.h>
#include "base/zstring.h"
#include "document/core/esobject.h"

class esRole : public esObject
{
public:
    // An empty role outside any list.
    esRole() = default;
    // Copies start without users.
    esRole(const esRole& other) : esObject(other), m_wIndex(other.m_wIndex), m_strName(other.m_strName) {}
    esRole& operator=(const esRole& other)
    {
        esObject::operator=(other);
        m_wIndex = other.m_wIndex;
        m_strName = other.m_strName;
        return *this;
    }

    // A heap copy outside any list.
    esRole* Clone() const;
    using esObject::IsEqual;
    // Type code and name.
    int IsEqual(const esRole* other) const;
    void SetName(const WCHAR* name) { m_strName = name; }
    const WCHAR* GetName() const { return m_strName; }
    void SetType(WORD type) { m_wType = type; }

    // The objects that hold the role; the sheet's list owns it, so a release never deletes it.
    void AddRef() { m_nUsers++; }
    void Release(esObject*)
    {
        if (m_nUsers > 0) m_nUsers--;
    }
    int GetUsers() const { return m_nUsers; }

    // Own index in the role list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    zwstr m_strName;
    int m_nUsers = 0;
};

// The sheet's role settings: bit 0 of the flag word is set when the sheet takes defaults.
class esRoleList
{
public:
    // The sheet is borrowed: it owns the list.
    explicit esRoleList(esStyleSheet* sheet) : m_pSheet(sheet) {}
    esRoleList(const esRoleList&) = delete;
    esRoleList& operator=(const esRoleList&) = delete;

    void CopyFrom(const esRoleList& other) { m_dwFlags = other.m_dwFlags; }
    esStyleSheet* GetSheet() const { return m_pSheet; }

    DWORD m_dwFlags = 0;

private:
    esStyleSheet* m_pSheet;
};
