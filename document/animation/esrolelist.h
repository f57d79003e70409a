#pragma once
// Automatic roles: the style sheet's list of template roles (esRoleItem), each paired with a
// type word naming a kind of object. Objects that load for play without a role of their own ask
// the list; the first selected item that matches the object lends its role.
//
// Type word: bits 0-7 the kind (a paragraph kind, or the low byte of an object kind), bits 8-11
// the level (0 any; n the object level n-1), bits 12-15 the owner kind (8 for object kinds).
//
// Stored item: the role's stored form (flag word 0x00FF, its kind first), WORD type, WORD flags,
// the name as a wide archive string. Stored list: WORD owner-kind set, WORD options, WORD count,
// the items.
#include <windows.h>
#include <cstdint>
#include "base/zlist.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/animation/esbatchinfo.h"

class esObject;
class esRole;
class esStyleSheet;
class zArchive;

class esRoleItem : public zItem<esRoleItem>
{
public:
    esRoleItem() = default;
    // Takes the role.
    esRoleItem(esRole* role, const WCHAR* name, WORD type, WORD flags);
    // Items own their roles: copies go through Clone.
    Z_NO_COPY(esRoleItem);
    ~esRoleItem() override;

    // Deletes the held role and takes the new values.
    void Reset(esRole* role, const WCHAR* name, WORD type, WORD flags);
    // 1 when the item serves an object of type word w (see the header comment for the levels).
    int Authentication(WORD w) const;
    int GetSelState() const { return (m_wFlags & 0x8000) ? 1 : 0; }
    void SetSelstte(int selected) { m_wFlags = selected ? (WORD)(m_wFlags | 0x8000) : (WORD)(m_wFlags & 0x7FFF); }
    WORD GetType() const { return m_wType; }
    WORD GetFlags() const { return m_wFlags; }
    int GetLevel() const { return (m_wType >> 8) & 0xF; }
    int GetBelong() const { return (m_wType >> 12) & 0xF; }
    esRole* GetRole() const { return m_pRole; }
    const WCHAR* GetName() const { return m_strName; }
    // A new item with a clone of the role, the same name, flags and type.
    esRoleItem* Clone() const;
    // Differing roles are exchanged; name, flags and type are copied. 1 when anything changed.
    int UpdaetFrom(esRoleItem* other);
    void Serialize(zArchive& ar, esStyleSheet* sheet);

    // The old owner kinds above 8 and the old paragraph kinds 0x18 and 0x28 of sheets up to
    // this version.
    static const DWORD kLastOldTypeVersion = 0x02000836;
    static WORD ConvertOldType(WORD type);

private:
    WORD m_wType = 0;
    WORD m_wFlags = 0;
    zwstr m_strName;
    esRole* m_pRole = nullptr;
};

// What an object that might take an automatic role is, as the layers above the animation model
// see it (they install the probe that answers it).
struct esAutoRoleSubject
{
    enum Kind
    {
        kOther,
        kCanvas,
        kDataTable,
        kCell,
        kPara,
        kTextItem,
    };
    int nKind = kOther;
    // Canvas, data table: IsAllowDefAnimat; cell: its box allows cell animation; paragraph: it
    // shows something or its line head is animatable; text item: not all its boxes are empty.
    int bQualifies = 0;
    // Paragraph: its feature word; text item: its text type code (16 blank box, 48 template box).
    WORD wWord = 0xFFFF;
    // The paragraph itself, or the one a text item sits in (null: none).
    esObject* pPara = nullptr;
    // The paragraph's exclusion bits: 0 itself, 1 its blank boxes, 2 its template boxes.
    WORD wExclusions = 0;
};

struct esAutoRoleProbe
{
    // Describes obj.
    void (*describe)(esObject* obj, esAutoRoleSubject& out) = nullptr;
    // 1 when the paragraph's parent is a paragraph box whose animation mask meets mask.
    int (*boxAllows)(esObject* para, DWORD mask) = nullptr;
};

class esRoleList : public zList<esRoleItem>
{
public:
    // The sheet is borrowed: it owns the list.
    explicit esRoleList(esStyleSheet* sheet) : m_pSheet(sheet) {}
    // Copies share no items: CopyFrom is the only copy.
    Z_NO_COPY(esRoleList);

    // Removes all items, copies the two words and appends a clone of every item.
    void CopyFrom(const esRoleList& other);
    esStyleSheet* GetSheet() const { return m_pSheet; }

    // Play starts: the batches of the last show go and the mask becomes the union of the
    // selected items' bits; options bit 0 switches automatic roles off and leaves it 0.
    void OnBeginPlay();
    uint64_t GetAniMask() const { return m_qwAniMask; }
    esBatchInfo* GetBatchInfo() { return &m_batch; }
    // The automatic role of an object that has none: the first selected item that matches it and
    // whose role has a film; null without a probe.
    esRole* GetAutoRole(esObject* obj) const;
    // The stored form; a record that fails to read leaves the list as it was.
    void Serialize(zArchive& ar, esStyleSheet* sheet);
    // Two lists with the same words and equal items in order.
    int IsEqual(const esRoleList& other) const;

    static void SetProbe(const esAutoRoleProbe& probe) { m_probe = probe; }
    static const esAutoRoleProbe& GetProbe() { return m_probe; }

    // The owner-kind set: bit n for the owner kinds the editor's list holds; bit 0 also marks a
    // sheet that took the defaults. Stored as a WORD.
    DWORD m_dwFlags = 0;
    // Bit 0: automatic roles are off for the document.
    WORD m_wOptions = 0;

private:
    // The type word the object asks with (0xFFFF none) and the paragraph box check it needs.
    WORD SubjectWord(esObject* obj) const;

    esStyleSheet* m_pSheet;
    uint64_t m_qwAniMask = 0;
    esBatchInfo m_batch;
    static esAutoRoleProbe m_probe;
};
