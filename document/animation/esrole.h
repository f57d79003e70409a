#pragma once
// Animation roles as the style sheet keeps them: a role is a model object with a 16-bit index
// in the sheet's role list, and the role list (esRoleList) is the sheet's record of the roles'
// defaults.
//
// A role is the animation script of one page object: its films, a role matrix that places the
// animation relative to the object, a name, a timeline colour and a word of display flags.
//
// Stored role: WORD type code, WORD index, WORD flags, DWORD colour, BYTE name length n (255 at
// most: longer names are cut, never wrapped), n UTF-16 units, WORD film count, the films (each
// with its type code 3 first), the role matrix, the object part. Readers take the type code
// first to make the role, which then reads from the index on. A film that fails to read is
// destroyed with its shows: the role keeps no half film.
#include <windows.h>
#include <cstdint>
#include <functional>
#include "base/zstring.h"
#include "document/animation/anobject.h"
#include "document/animation/esbatchinfo.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"

class anAction;
class anFilm;
class anShow;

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

    ZOBJECT_IDENTITY_DECL(esRole);

    // Style flags.
    enum : WORD
    {
        kInvisible = 0x0001,
        kLocked = 0x0002,
        kMarked = 0x0004,
        kClosed = 0x0010,
        kShowMode = 0x0300,
        kPerform = 0x1000,
    };
    // Undo codes of the role.
    enum : WORD
    {
        kUndoStyle = 0x8001,
        kUndoName = 0x8002,
    };
    // Names longer than this are cut: the stored length is one byte.
    static const int kMaxName = 255;

    // The film chain, owned. AddFilm appends and sets the film's owner; RemoveAllFilms
    // destroys them first to last.
    anFilm* GetFirstFilm() const { return m_pFirstFilm; }
    anFilm* GetLastFilm() const { return m_pLastFilm; }
    void AddFilm(anFilm* film);
    void Add(anFilm* film) { AddFilm(film); }
    void RemoveAllFilms();
    void Empty() { RemoveAllFilms(); }
    int IsEmpty() const { return m_pFirstFilm ? 0 : 1; }

    // A new role of the type code.
    static esRole* Create(WORD type);
    // The type code a role of the object gets: 0x8004 for text objects, 3 shapes, 2 shape
    // groups, 0x8001 canvases, else 0.
    static WORD GetRoleTypeByObject(esObject* object);

    // A heap copy outside any list and without a parent.
    esRole* Clone() const;
    // Removes the films; with src takes its kind, flags, colour, name, matrix and copies of its
    // films, with null only resets the matrix.
    void CloneFrom(const esRole* src);
    using esObject::IsEqual;
    // Flags, names, matrices and the films in order; kind and colour do not count.
    int IsEqual(const esRole* other) const;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // A copy of the name cut to kMaxName characters; empty or null leaves the role unnamed.
    void SetName(const WCHAR* name);
    // As SetName, but recorded (0x8002) and marking the role; an empty or unchanged name is
    // ignored.
    void Rename(const zwstr& name);
    const WCHAR* GetName() const { return m_strName.IsEmpty() ? nullptr : (const WCHAR*)m_strName; }
    // Case-insensitive; 0 when unnamed.
    int IsEqualName(const WCHAR* name) const;
    void SetType(WORD type) { m_wType = type; }
    WORD GetType() const { return m_wType; }

    // 0 when one of bits is set already (AddStyle) or none is (RemoveStyle); else the flag word
    // is recorded (0x8001) when a history is given and changed.
    int AddStyle(WORD bits, esUndo* undo);
    int RemoveStyle(WORD bits, esUndo* undo);
    WORD GetStyle() const { return m_wStyle; }
    int IsInvisable() const { return (m_wStyle & kInvisible) ? 1 : 0; }
    int IsLocked() const { return (m_wStyle & kLocked) ? 1 : 0; }
    int IsPerform() const { return (m_wStyle & kPerform) ? 1 : 0; }
    // 1 when it changed.
    int SetColor(DWORD color)
    {
        if (color == m_crColor) return 0;
        m_crColor = color;
        return 1;
    }
    DWORD GetColor() const { return m_crColor; }
    int IsForgin() const { return m_wIndex == 0xFFFF ? 1 : 0; }
    // The role's index in the sheet's role list; 0xFFFF outside one.
    WORD GetIndex() const { return m_wIndex; }
    int IsModified() const { return m_bModified ? 1 : 0; }
    int IsCatchable() const { return 1; }
    // Whether the animated object holds what a clip region cuts.
    int IsClipable() const;
    // The automatic-role type word the role's object could serve, or 0xFFFF.
    WORD CheckAutoable() const;
    // A template: kind 0x8000, identity matrix, name "Auto", no flags or colour, and no jump
    // details in the films.
    void SetAsAutoRole();

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Marks the role's own index in the role list, so that a save writes it; nothing in an exam
    // pass, whose records hold no roles.
    void CollectStyles(esStyleSheet* sheet) const override;
    // Flags, colour, name, copies of the films (through the exchanger) and the matrix; kind and
    // index stay. The films the role held before are dropped, so that a copy never doubles them.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // 0x8002 the name, 2 the matrix.
    void* Undata(WORD& code, void* data, int& size) override;
    // 0x8001 the flags; the low byte's bits that are set stay set.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // Links a film before other (at the end without one), or after it (at the front).
    void Insert(esObject* film, esObject* other, int after) override;
    // The role's own flag only: the object is not marked through it.
    void SetModifiedFlags(int) override { m_bModified = 1; }
    void EraseModifyFlags(int) override { m_bModified = 0; }
    // A film, whatever the code.
    esObject* CreateObject(WORD type) const override;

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
    // the list does not hold gives null. A role that another object holds is cloned into the
    // list, so that every object has its own; owner becomes the answer's parent.
    static esRole* Read(esObject* owner, zArchive& ar, esStyleSheet* sheet, DWORD minVersion);

    // The role matrix follows its object's transforms (the steps of esMatrixObj::MatrixPro).
    void AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo) { m_matrix.AppendMatrix(m, this, undo); }
    void MatrixProc(UINT step) { m_matrix.MatrixPro(this, step); }
    // The role matrix goes into every action; it becomes the identity (saved when a history is
    // given). Nothing for an identity.
    void ResetMatrix(esUndo* undo);
    // Through the role matrix, unless the role is relative.
    void TransfrmPoints(Gdiplus::Point* pts, int n) const;
    void TransfrmPoints(POINT* pts, int n) const;
    // Through its inverse: 1 for a relative role; 0 when the matrix cannot be inverted.
    int InvertPoints(Gdiplus::Point* pts, int n) const;
    int InvertPoints(POINT* pts, int n) const;
    // Bit 15 of the type code: the role's paths are relative to its object's rectangle.
    int IsRelative() const { return (m_wType & 0x8000) ? 1 : 0; }
    // The role matrix.
    const esMatrixObj& GetMatrix() const { return m_matrix; }
    // The low four bits of the type code.
    WORD typeX() const { return (WORD)(m_wType & 0xF); }
    // The role's paths become relative to frame: every action re-expresses its path, the role
    // matrix goes back to the identity and bit 15 is set.
    void ConvertToRelative(const zRect& frame);
    int GetUsers() const { return m_nUsers; }

    // Every show (or action) of every film, in order.
    void EnumShow(const std::function<void(anShow*)>& fn) const;
    void EnumAction(const std::function<void(anAction*)>& fn) const;
    // Frame-range edits over the selection: films it touches merge into the first (1 when any
    // merged); the frames are deleted and the later films close the gap (1 when a film changed).
    int UnionFilms(const FRAMESELINFO* sel);
    int DeleteFrame(const FRAMESELINFO* sel);

    // Answers the feature word of a paragraph the role animates, 0xFFFF for any other object;
    // installed by the paragraphs, which live above the animation model.
    using FeatureProbe = WORD (*)(esObject* obj);
    static void SetFeatureProbe(FeatureProbe probe) { m_pfnFeature = probe; }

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

    static FeatureProbe m_pfnFeature;
};

// The sheet's automatic-role items and settings.
#include "document/animation/esrolelist.h"
