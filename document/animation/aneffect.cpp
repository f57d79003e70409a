// The effect word: stored, converted from old files, exchanged with the property bag.
#include "document/animation/aneffect.h"
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"

// Keeps one visual effect packed in the single DWORD m_dwEffect and moves it between archive,
// property bag, copies and undo history. LoadProp unpacks the word into the items of group 0x8300,
// and SaveProp packs modified items back, recording the old word first. Undata swaps the recorded
// word with the current one, so the block afterwards holds what a step in the other direction
// needs. Loading, saving, copying and storing also run the anShow part.
const WCHAR anEffect::classid_anEffect[] = u"anEffect";
ZOBJECT_IDENTITY(anEffect, anShow)

void anEffect::LoadProp(esPropManager* bag, DWORD flags)
{
    esPropGroup* group = bag ? bag->GetPropGroup(0x8300, this) : nullptr;
    if (group)
    {
        const DWORD w = m_dwEffect;
        const bool marked = (w & 0x80000000u) != 0;
        group->AddItem(0x8302, (int)anGetBits(w, 0, 3));
        group->AddItem(0x8307, (int)anGetBits(w, 30, 1));
        group->AddItem(0x8303, (int)anGetBits(w, 2, 1));
        group->AddItem(0x8304, (int)anGetBits(w, 3, 1));
        // Number 15 is shown as plain 15, with 0x8305 at 0. Every other id joins group and number:
        // group 1 with number 3 gives 0x1003.
        group->AddItem(0x8306, marked ? 15 : (int)EffectID(w));
        group->AddItem(0x8305, marked ? 0 : (int)anGetBits(w, 4, 0xF));
        group->AddItem(0x8308, (int)anGetBits(w, 20, 0xFF));
        group->AddItem(0x8309, (int)anGetBits(w, 28, 3));
    }
    anShow::LoadProp(bag, flags);
}

void anEffect::SaveProp(esPropManager* bag, DWORD flags)
{
    esPropGroup* group = bag ? bag->FindGroup(0x8300) : nullptr;
    if (group)
    {
        const DWORD old = m_dwEffect;
        DWORD w = old;
        if (esPropItem* mode = esModifiedItem(group, 0x8302))
        {
            w = anPutBits(w, 0, 3, (DWORD)mode->GetIntValue());
            // The id is read only along with a modified mode, and through Find, so it counts even
            // when it was not modified itself. An id of 0x1003 puts 3 into bits 8-15 and 1 into
            // bits 16-19.
            if (esPropItem* id = group->Find(0x8306))
            {
                const DWORD effect = (DWORD)id->GetIntValue();
                w = anPutBits(w, 8, 0xFF, effect & 0xFF);
                w = anPutBits(w, 16, 0xF, effect >> 12);
            }
            w = anPutBits(w, 31, 1, anGetBits(w, 8, 0xFF) == 15 ? 1 : 0);
        }
        if (esPropItem* item = esModifiedItem(group, 0x8305))
            w = anPutBits(w, 4, 0xF, (DWORD)item->GetIntValue());
        // Mode 1 never fades by choice: the group's third bit decides.
        if (anGetBits(w, 0, 3) == 1)
            w = anPutBits(w, 30, 1, anGetBits(w, 18, 1));
        else if (esPropItem* item = esModifiedItem(group, 0x8307))
            w = anPutBits(w, 30, 1, item->GetIntValue() ? 1 : 0);
        if (esPropItem* item = esModifiedItem(group, 0x8303))
            w = anPutBits(w, 2, 1, item->GetIntValue() ? 1 : 0);
        if (esPropItem* item = esModifiedItem(group, 0x8304))
            w = anPutBits(w, 3, 1, item->GetIntValue() ? 1 : 0);
        if (esPropItem* item = esModifiedItem(group, 0x8308))
            w = anPutBits(w, 20, 0xFF, (DWORD)item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, 0x8309))
            w = anPutBits(w, 28, 3, (DWORD)item->GetIntValue());
        // An unchanged word leaves neither an undo record nor a modified flag. Otherwise the old
        // word is recorded before m_dwEffect is replaced.
        if (w != old)
        {
            if (m_pUndo)
            {
                DWORD* data = static_cast<DWORD*>(malloc(sizeof(DWORD)));
                if (!data) zApiThrowMemoryException();
                *data = old;
                m_pUndo->Rec_Data(this, AN_UNDO_EFFECT, data, sizeof(DWORD));
            }
            m_dwEffect = w;
            SetModifiedFlags(0);
        }
    }
    anShow::SaveProp(bag, flags);
}

void anEffect::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    if (!other || !other->isKindOf(ID())) return;
    anShow::CopyFrom(other, exchanger);
    m_dwEffect = static_cast<const anEffect*>(other)->m_dwEffect;
}

void* anEffect::Undata(WORD& code, void* data, int& size)
{
    // A foreign code, a null block or one too short for a DWORD goes to the base class with its
    // size unchanged.
    if (code != AN_UNDO_EFFECT || !data || size < 4) return anShow::Undata(code, data, size);
    DWORD old;
    memcpy(&old, data, 4);
    memcpy(data, &m_dwEffect, 4);
    m_dwEffect = old;
    size = 4;
    return data;
}

void anEffect::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    anShow::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteDWord(m_dwEffect);
        return;
    }
    m_dwEffect = ar.ReadDWord();
    if (sheet && sheet->version() <= 0x0106060A)
    {
        // Bits 2, 3 and 31 are cleared before the fixed id goes in: 0x80000F0D becomes 0x00010301,
        // for which EffectID gives 0x1003. Without a sheet there is no version to test, and the
        // word stays as read.
        DWORD w = m_dwEffect & ~0x0000000Cu & ~0x80000000u;
        w = anPutBits(w, 16, 0xF, 1);
        w = anPutBits(w, 8, 0xFF, 3);
        m_dwEffect = w;
    }
}

int anEffect::IsEqual(esObject* other) const
{
    // The kind test has to stand before the cast, since && stops at the first test that fails.
    return anObject::IsEqual(other) && other->isKindOf(ID()) && static_cast<anEffect*>(other)->m_dwEffect == m_dwEffect;
}

anShow* anEffect::Clone() const
{
    anEffect* copy = new anEffect();
    copy->CopyFrom(this, nullptr);
    return copy;
}
