#pragma once
// The stored animation model: what of an object's animation lives in the document and is
// written with the page, copied, compared and restored by undo. A role owns a chain of films
// (anFilm); a film owns a chain of shows (anShow), each an effect (anEffect) or an action
// (anAction). Time is counted in whole frames: a film's position is an absolute frame of the
// page timeline, a show's position is relative to its film's start.
//
// These objects keep no modified flag of their own: a change is passed to the owner, so that it
// marks the role and through it the animated object.
//
// Owned chains are not copyable: copies go through CopyFrom and Clone, which make new links.
#include <windows.h>
#include "base/znocopy.h"
#include "document/core/esobject.h"

// A selected frame range of the timeline: first and last frame, both absolute, last inclusive.
struct FRAMESELINFO
{
    int nFirst;
    int nLast;
};

// The frames [nMin, nMax) and timeline rows [nRowMin, nRowMax) a move of selected frames spans.
struct CRRANGE
{
    int nMin;
    int nMax;
    int nRowMin;
    int nRowMax;
};

// Undo codes of the stored animation objects.
enum : WORD
{
    AN_UNDO_POS = 0x8204,
    AN_UNDO_LENGTH = 0x8205,
    AN_UNDO_COREPOINT = 0x820A,
    AN_UNDO_TRANSFER = 0x8203,
    AN_UNDO_OFFSETAFTERS = 0x8206,
    AN_UNDO_EFFECT = 0x8301,
    AN_UNDO_ACTION = 0x8401,
    AN_UNDO_PATH = 0x8501,
    AN_UNDO_PATHSLICE = 0x8502,
    AN_UNDO_REPEAT = 0x8101,
    AN_UNDO_BACKWARD = 0x810A,
    AN_UNDO_FORWARD = 0x810B,
    AN_UNDO_STOPBIT = 0x8601,
    AN_UNDO_REPLAY = 0x8607,
};

// A field of a stored word: mask is the field's width, shift its lowest bit.
inline DWORD anGetBits(DWORD word, int shift, DWORD mask)
{
    return (word >> shift) & mask;
}
inline DWORD anPutBits(DWORD word, int shift, DWORD mask, DWORD value)
{
    return (word & ~(mask << shift)) | ((value & mask) << shift);
}

class anObject : public esObject
{
public:
    anObject() = default;
    anObject(int pos, int length) : m_nPos(pos), m_nLength(length) {}
    Z_NO_COPY(anObject);
    ~anObject() override = default;

    ZOBJECT_IDENTITY_DECL(anObject);

    // Pos and length, when other is of this kind.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    int DeleteRole() override { return 0; }
    // 0x8204 pos and 0x8205 length.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    int GetNextObjID() override { return 0; }
    void Detach() override {}
    void Insert(esObject*, esObject*, int) override {}
    // Storing: WORD type code, int32 pos, int32 length; loading starts at pos (the creator read
    // the type code). Then the object part.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Passed to the owner: no flag of its own.
    void SetModifiedFlags(int force) override;
    int IsEqual(esObject* other, esStyleSheet*) override { return IsEqual(other); }
    int IsBatchble() const override { return 0; }
    esObject* CreateObject(WORD) const override { return nullptr; }
    // Equal type codes, other of this kind, equal pos and length.
    virtual int IsEqual(esObject* other) const;

    int pos() const { return m_nPos; }
    int length() const { return m_nLength; }
    int endPos() const { return m_nPos + m_nLength; }
    // Plain stores, no undo.
    void ResetPos(int pos) { m_nPos = pos; }
    void ResetLength(int length) { m_nLength = length; }
    // Recorded (0x8204, 0x8205) when the value changes.
    void SetPos(int pos);
    void SetLength(int length);
    void Set(int pos, int length)
    {
        SetPos(pos);
        SetLength(length);
    }
    // Recorded additions; nothing for 0.
    void Offset(int d);
    void AdjustLength(int d);
    // Records the deletion when a history is open, marks the owner, then detaches and destroys
    // this object: it must not be used afterwards.
    void Delete();

protected:
    int m_nPos = 0;
    int m_nLength = 1;
};
