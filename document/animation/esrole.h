#pragma once
// Animation roles as the style sheet keeps them: a role is a model object with a 16-bit index
// in the sheet's role list, and the role list (esRoleList) is the sheet's record of the roles'
// defaults.
//
// This share holds what the sheet needs of them: the type code, the name, the own index,
// copies, equality and the stored record; the films and the role behaviour join with the
// animation model.
//
// Stored role: WORD type code, WORD index, WORD flags, DWORD colour, BYTE name length n (255 at
// most), n UTF-16 units, WORD film count, the films (each with its type code 3 first), the role
// matrix. Readers take the type code first to make the role, which then reads from the index on.
// A film that fails to read is destroyed with its shows: the role keeps no half film.
#include <windows.h>
#include <cstdint>
#include "base/zstring.h"
#include "document/animation/esbatchinfo.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"

class anFilm;

class esRole : public esObject
{
public:
    // An empty role outside any list.
    esRole() = default;
    // Copies start without users and with copies of the films.
    esRole(const esRole& other)
        : esObject(other), m_wIndex(other.m_wIndex), m_wStyle(other.m_wStyle), m_crColor(other.m_crColor),
          m_strName(other.m_strName), m_matrix(other.m_matrix)
    {
        CopyFilms(other);
    }
    esRole& operator=(const esRole& other)
    {
        if (this == &other) return *this;
        esObject::operator=(other);
        m_wIndex = other.m_wIndex;
        m_wStyle = other.m_wStyle;
        m_crColor = other.m_crColor;
        m_strName = other.m_strName;
        m_matrix = other.m_matrix;
        CopyFilms(other);
        return *this;
    }
    // Destroys the films.
    ~esRole() override;

    // The film chain, owned. AddFilm appends and sets the film's owner; RemoveAllFilms
    // destroys them first to last.
    anFilm* GetFirstFilm() const { return m_pFirstFilm; }
    anFilm* GetLastFilm() const { return m_pLastFilm; }
    void AddFilm(anFilm* film);
    void RemoveAllFilms();

    // A new role of the type code.
    static esRole* Create(WORD type);
    // The type code a role of the object gets: 0x8004 for text objects, 3 shapes, 2 shape
    // groups, 0x8001 canvases, else 0.
    static WORD GetRoleTypeByObject(esObject* object);

    // A heap copy outside any list.
    esRole* Clone() const;
    using esObject::IsEqual;
    // Type code and name.
    int IsEqual(const esRole* other) const;
    void SetName(const WCHAR* name) { m_strName = name; }
    const WCHAR* GetName() const { return m_strName; }
    void SetType(WORD type) { m_wType = type; }
    WORD GetType() const { return m_wType; }
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Marks the role's own index in the role list, so that a save writes it; nothing in an exam
    // pass, whose records hold no roles.
    void CollectStyles(esStyleSheet* sheet) const override;

    // The objects that hold the role; the sheet's list owns it, so a release never deletes it.
    // The releasing object stops being the role's parent.
    void AddRef() { m_nUsers++; }
    void Release(esObject* obj)
    {
        if (m_nUsers > 0) m_nUsers--;
        if (obj && GetParent() == obj) SetParent(nullptr);
    }
    // Points an object's role slot at role: the old role is released, the new one takes the
    // object as its parent and a reference.
    static void Bind(esRole*& slot, esRole* role, esObject* obj)
    {
        if (role == slot) return;
        if (slot) slot->Release(obj);
        slot = role;
        if (!role) return;
        role->SetParent(obj);
        role->AddRef();
    }

    // How objects keep their roles. A new role of the object's kind in the sheet's list, with
    // the object as its parent (which takes the reference); with record set and a history open,
    // the object's "no role" before is recorded as its undo data 1315 (a WORD 0xFFFF). Null
    // without a sheet or when the list is full.
    static esRole* CreateRole(esObject* obj, esStyleSheet* sheet, int record);
    // The role's index in the list as a WORD; 0xFFFF without one or in an exam pass.
    static void Write(const esRole* role, zArchive& ar, esStyleSheet* sheet);
    // Nothing is read (null) from a file older than minVersion. Else the stored index: 0xFFFF is
    // no role; with a sheet it is mapped through the list's read buffer, without one (an undo
    // snapshot) it names a role of the open history's sheet (none without a history). An index
    // the list does not hold is damaged data and raises the memory exception. A role that
    // another object holds is cloned into the list, so that every object has its own; owner
    // becomes the answer's parent and takes the reference.
    static esRole* Read(esObject* owner, zArchive& ar, esStyleSheet* sheet, DWORD minVersion);

    // The role matrix follows its object's transforms (the steps of esMatrixObj::MatrixPro).
    void AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo) { m_matrix.AppendMatrix(m, this, undo); }
    void MatrixProc(UINT step) { m_matrix.MatrixPro(this, step); }
    // Bit 15 of the type code: the role's paths are relative to its object's rectangle.
    int IsRelative() const { return (m_wType & 0x8000) ? 1 : 0; }
    // The role matrix.
    const esMatrixObj& GetMatrix() const { return m_matrix; }
    // The low four bits of the type code.
    WORD typeX() const { return (WORD)(m_wType & 0xF); }
    // The role's paths become relative to frame: the role matrix goes back to the identity and
    // bit 15 is set. Films hold the paths, and a role read here has none to re-express.
    void ConvertToRelative(const zRect& frame);
    int GetUsers() const { return m_nUsers; }

    // Own index in the role list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

    // Display flags of the role.
    WORD m_wStyle = 0;
    // The role's row colour in the timeline; 0 none chosen.
    DWORD m_crColor = 0;

private:
    friend class anFilm;
    // Replaces the films by copies of other's.
    void CopyFilms(const esRole& other);

    zwstr m_strName;
    esMatrixObj m_matrix;
    int m_nUsers = 0;
    anFilm* m_pFirstFilm = nullptr;
    anFilm* m_pLastFilm = nullptr;
};

// The sheet's role settings: bit 0 of the flag word is set when the sheet takes defaults.
class esRoleList
{
public:
    // The sheet is borrowed: it owns the list.
    explicit esRoleList(esStyleSheet* sheet) : m_pSheet(sheet) {}
    esRoleList(const esRoleList&) = delete;
    esRoleList& operator=(const esRoleList&) = delete;

    void CopyFrom(const esRoleList& other)
    {
        m_dwFlags = other.m_dwFlags;
        m_wOptions = other.m_wOptions;
    }
    esStyleSheet* GetSheet() const { return m_pSheet; }

    // Play starts: the automatic-role mask is recomputed and the batches of the last show go.
    // The mask is the union of the selected items' bits; bit 0 of the options switches automatic
    // roles off and leaves it 0. The list holds no items yet, so nothing adds a bit.
    void OnBeginPlay()
    {
        m_qwAniMask = 0;
        m_batch.Clear();
    }
    uint64_t GetAniMask() const { return m_qwAniMask; }
    esBatchInfo* GetBatchInfo() { return &m_batch; }
    // The automatic role of an object that has none: the first enabled item that matches it.
    // The list holds no items yet, so no object gets one.
    esRole* GetAutoRole(esObject*) const { return nullptr; }

    DWORD m_dwFlags = 0;
    // Bit 0: automatic roles are off for the document.
    WORD m_wOptions = 0;

private:
    esStyleSheet* m_pSheet;
    uint64_t m_qwAniMask = 0;
    esBatchInfo m_batch;
};
