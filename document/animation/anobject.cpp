// Position and length of a stored animation object, with their undo records.
#include "document/animation/anobject.h"
#include "base/zarchive.h"
#include "document/core/esundo.h"

// Stores the position and length of an animation object and keeps every recorded change
// reversible. The recorded setters skip a change that alters nothing, save the old value when a
// history is open, store the new one and then notify the owner. Undo later swaps the saved value
// with the current one.
const WCHAR anObject::classid_anObject[] = u"anObject";
ZOBJECT_IDENTITY(anObject, esObject)

void anObject::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    if (!other || !other->isKindOf(ID())) return;
    esObject::CopyFrom(other, exchanger);
    const anObject* src = static_cast<const anObject*>(other);
    m_nPos = src->m_nPos;
    m_nLength = src->m_nLength;
}

void anObject::Undo(WORD code, zArchive& out, zArchive& in)
{
    int* member = code == AN_UNDO_POS ? &m_nPos : code == AN_UNDO_LENGTH ? &m_nLength : nullptr;
    if (!member) return esObject::Undo(code, out, in);
    // The current value goes out before the saved one replaces it, so the written record can
    // reverse this step in turn.
    out << code << *member;
    *member = in.ReadInt32();
}

void anObject::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
        ar << m_wType << m_nPos << m_nLength;
    else
    {
        m_nPos = ar.ReadInt32();
        m_nLength = ar.ReadInt32();
    }
    esObject::Serialize(ar, sheet, flags);
}

void anObject::SetModifiedFlags(int force)
{
    if (m_pParent) m_pParent->SetModifiedFlags(force);
}

// The type code is compared as well as the kind, so two objects of different types differ even
// with the same frames.
int anObject::IsEqual(esObject* other) const
{
    if (!other || other->type() != m_wType || !other->isKindOf(ID())) return 0;
    const anObject* o = static_cast<const anObject*>(other);
    return o->m_nPos == m_nPos && o->m_nLength == m_nLength;
}

void anObject::SetPos(int pos)
{
    if (pos == m_nPos) return;
    if (m_pUndo) m_pUndo->Rec_Int(this, AN_UNDO_POS, m_nPos);
    m_nPos = pos;
    SetModifiedFlags(0);
}

void anObject::SetLength(int length)
{
    if (length == m_nLength) return;
    if (m_pUndo) m_pUndo->Rec_Int(this, AN_UNDO_LENGTH, m_nLength);
    m_nLength = length;
    SetModifiedFlags(0);
}

void anObject::Offset(int d)
{
    if (!d) return;
    if (m_pUndo) m_pUndo->Rec_Int(this, AN_UNDO_POS, m_nPos);
    m_nPos += d;
    SetModifiedFlags(0);
}

void anObject::AdjustLength(int d)
{
    if (!d) return;
    if (m_pUndo) m_pUndo->Rec_Int(this, AN_UNDO_LENGTH, m_nLength);
    m_nLength += d;
    SetModifiedFlags(0);
}

void anObject::Delete()
{
    if (m_pUndo) SetUnDelInfo();
    // The owner is told before the object is destroyed, since the mark travels through m_pParent
    // and anShow::Detach clears that link.
    SetModifiedFlags(0);
    DeleteSlef(0, 0);
}
