// The action's word, core point, matrix and path: stored, copied, compared, undone.
#include "document/animation/anaction.h"
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"

// Keeps an action's state in step across property pages, undo, files and copies. Most settings are
// packed into one 32-bit word, which a single field table unpacks into property items and packs
// again. Changes made through the property and hide routes record the old word before the new one
// is stored, and undoing swaps the recorded state with the current one, so the same code serves
// redo. The path is replaced through one setter, which owns the array and keeps its count in step.
const WCHAR anAction::classid_anAction[] = u"anAction";
ZOBJECT_IDENTITY(anAction, anShow)

namespace
{
// Bit fields of the action word with their property items.
struct ActionField
{
    WORD id;
    int shift;
    // Applied after the shift, so it is written as if the field began at bit 0.
    DWORD mask;
};
// With the default word 0xFF010000, item 0x840A reads (word >> 24) & 0xFF = 255 and the others
// read 0. Bit 16, the relative flag, and bit 21, the clip flag, are not listed: the first is not
// edited here and the second depends on the role.
const ActionField kActionFields[] = {
    {0x8402, 0, 3},  {0x8403, 2, 0x3F},  {0x8404, 8, 3},  {0x8405, 10, 0x3F}, {0x840A, 24, 0xFF},
    {0x8408, 17, 1}, {0x8409, 18, 1},    {0x8406, 19, 1}, {0x8407, 20, 1},
};
const DWORD kClipBit = 1u << 21;
const DWORD kHideBit = 1u << 19;

// Keeps the old action word in an open history, for undo to put back.
void RecordWord(esUndo* undo, anAction* action, DWORD old)
{
    if (!undo) return;
    DWORD* data = static_cast<DWORD*>(malloc(sizeof(DWORD)));
    if (!data) zApiThrowMemoryException();
    *data = old;
    undo->Rec_Data(action, AN_UNDO_ACTION, data, sizeof(DWORD));
}
} // namespace

anAction::~anAction()
{
    delete[] m_pPath;
}

int anAction::CanClip() const
{
    // An action without a role, or whose role has no parent, cannot clip.
    esRole* role = GetRole();
    esObject* owner = role ? role->GetParent() : nullptr;
    // Canvases, shape groups, table cells and data tables hold what a clip region cuts; a shape
    // holder's text object is not reached from here, so holders do not offer it.
    return owner && owner->Is(0x2020, 0x3008, 6) ? 1 : owner && owner->Is(0x106, 0x80) ? 1 : 0;
}

void anAction::LoadProp(esPropManager* bag, DWORD flags)
{
    esPropGroup* group = bag ? bag->GetPropGroup(0x8400, this) : nullptr;
    if (group)
    {
        for (const ActionField& f : kActionFields)
            group->AddItem(f.id, (int)((m_dwAction >> f.shift) & f.mask));
        if (CanClip()) group->AddItem(0x840E, (m_dwAction & kClipBit) ? 1 : 0);
    }
    // The show part adds its items even when this group is not available.
    anShow::LoadProp(bag, flags);
}

void anAction::SaveProp(esPropManager* bag, DWORD flags)
{
    esPropGroup* group = bag ? bag->FindGroup(0x8400) : nullptr;
    if (group)
    {
        const DWORD old = m_dwAction;
        // Edits gather in a local copy, so several changed items make one undo record and one
        // modified mark.
        DWORD w = old;
        for (const ActionField& f : kActionFields)
        {
            esPropItem* item = group->Find(f.id);
            // An untouched item leaves its bits as they were.
            if (!item || !item->IsModified()) continue;
            const int v = item->GetIntValue();
            // The angle item is a check box: only 1 sets it.
            w = anPutBits(w, f.shift, f.mask, f.id == 0x8407 ? (v == 1 ? 1 : 0) : (DWORD)v);
        }
        esPropItem* clip = group->Find(0x840E);
        if (clip && clip->IsModified()) w = clip->GetIntValue() == 1 ? (w | kClipBit) : (w & ~kClipBit);
        // Runs even when no item was modified, so a clip bit left from a role that could clip is
        // dropped here, and that alone counts as a change.
        if (!CanClip()) w &= ~kClipBit;
        if (w != old)
        {
            RecordWord(m_pUndo, this, old);
            m_dwAction = w;
            SetModifiedFlags(0);
        }
    }
    anShow::SaveProp(bag, flags);
}

// Makes no undo record and sets no modified flag; that is left to the callers. Null points or a
// count of 0 or less remove the path, and the upper limit is what the WORD count can hold.
void anAction::SetPath(const POINT* points, int count)
{
    if (count < 0) count = 0;
    if (count > 0xFFFF) count = 0xFFFF;
    // The copy is made before the old array is freed, so the points may come from the current
    // path, and a failed allocation leaves that path in place.
    POINT* path = count && points ? new POINT[count] : nullptr;
    if (path) memcpy(path, points, sizeof(POINT) * (size_t)count);
    delete[] m_pPath;
    m_pPath = path;
    m_nPathCount = path ? (WORD)count : 0;
}

void anAction::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    // The kind check is what makes the cast below valid.
    if (!other || !other->isKindOf(ID()) || other == this) return;
    // The reserved block of the show part stays.
    anObject::CopyFrom(other, exchanger);
    const anAction* src = static_cast<const anAction*>(other);
    m_matrix = src->m_matrix;
    m_ptCore = src->m_ptCore;
    SetPath(src->m_pPath, src->m_nPathCount);
    m_dwAction = src->m_dwAction;
}

// Each case here installs the recorded state and returns a block with the state it replaced, with
// size describing that block. Blocks that fail a check leave the action unchanged here and go on
// to the show part.
void* anAction::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case AN_UNDO_ACTION:
    {
        if (!data || size < 4) break;
        DWORD old;
        memcpy(&old, data, 4);
        memcpy(data, &m_dwAction, 4);
        m_dwAction = old;
        size = 4;
        return data;
    }
    case AN_UNDO_PATH:
    {
        // The block size gives the count; an empty block means no path.
        const int count = data && size > 0 ? size / (int)sizeof(POINT) : 0;
        // The two paths may differ in length, so the reverse needs its own block: undoing to 3
        // points from 5 reads 24 bytes and returns 40. It must be filled before SetPath frees the
        // current array.
        void* reverse = nullptr;
        const int reverseSize = m_nPathCount * (int)sizeof(POINT);
        if (reverseSize)
        {
            reverse = malloc((size_t)reverseSize);
            if (!reverse) zApiThrowMemoryException();
            memcpy(reverse, m_pPath, (size_t)reverseSize);
        }
        SetPath(static_cast<const POINT*>(data), count);
        size = reverseSize;
        return reverse;
    }
    case AN_UNDO_PATHSLICE:
    {
        // int32 first index, int32 count, then count points: swapped with the path's.
        if (!data || size < 8) break;
        int first, count;
        memcpy(&first, data, 4);
        memcpy(&count, static_cast<BYTE*>(data) + 4, 4);
        // Comparing count with what remains after first avoids overflow in first + count. With 10
        // points, first 8 and count 3 fail because only 2 remain.
        if (first < 0 || count < 0 || first > m_nPathCount || count > m_nPathCount - first ||
            size != 8 + count * (int)sizeof(POINT))
            break;
        BYTE* points = static_cast<BYTE*>(data) + 8;
        for (int i = 0; i < count; i++)
        {
            POINT p;
            memcpy(&p, points + i * sizeof(POINT), sizeof(POINT));
            memcpy(points + i * sizeof(POINT), &m_pPath[first + i], sizeof(POINT));
            m_pPath[first + i] = p;
        }
        return data;
    }
    case ES_UNDO_MATRIX:
        if (!data || size < 24) break;
        size = 24;
        return m_matrix.Restore(data);
    default:
        break;
    }
    return anShow::Undata(code, data, size);
}

void anAction::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != AN_UNDO_COREPOINT) return anShow::Undo(code, out, in);
    // The current point must be written before the read replaces it, or the reverse record would
    // hold the restored value.
    out << code << m_ptCore;
    in >> m_ptCore;
}

void anAction::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    anShow::Serialize(ar, sheet, flags);
    m_matrix.Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_ptCore;
        ar.WriteDWord(m_dwAction);
        ar.WriteWord(m_nPathCount);
        for (int i = 0; i < m_nPathCount; i++)
            ar << m_pPath[i];
        return;
    }
    ar >> m_ptCore;
    m_dwAction = ar.ReadDWord();
    if (sheet && sheet->version() <= 0x0106060A)
    {
        // Opaque, and the fields these files did not have are cleared.
        m_dwAction = anPutBits(m_dwAction, 24, 0xFF, 0xFF);
        // Clears bits 8-15, 17, 18, 20, 22 and 23: an old word 0x00017F05 ends as 0xFF010005.
        m_dwAction &= ~(0xFFu << 8 | 3u << 17 | 1u << 20 | 3u << 22);
    }
    const WORD count = ar.ReadWord();
    // The old path goes before any point is read, so a read that throws leaves an action with no
    // path and a count of 0.
    delete[] m_pPath;
    m_pPath = nullptr;
    m_nPathCount = 0;
    std::vector<POINT> path;
    for (WORD i = 0; i < count; i++)
    {
        POINT p;
        ar >> p;
        path.push_back(p);
    }
    SetPath(path.data(), (int)path.size());
}

int anAction::IsEqual(esObject* other) const
{
    if (!anObject::IsEqual(other) || !other->isKindOf(ID())) return 0;
    const anAction* o = static_cast<const anAction*>(other);
    if (o->m_dwAction != m_dwAction) return 0;
    // The words are equal by now, so testing the relative bit of one covers both.
    if (!(m_dwAction & 0x10000) && (o->m_ptCore.x != m_ptCore.x || o->m_ptCore.y != m_ptCore.y)) return 0;
    if (!o->m_matrix.Equals(&m_matrix)) return 0;
    if (o->m_nPathCount != m_nPathCount) return 0;
    return m_nPathCount == 0 || memcmp(o->m_pPath, m_pPath, sizeof(POINT) * m_nPathCount) == 0;
}

anShow* anAction::Clone() const
{
    anAction* copy = new anAction();
    copy->CopyFrom(this, nullptr);
    return copy;
}

int anAction::Hide(int hide)
{
    if (((m_dwAction & kHideBit) != 0) == (hide != 0)) return 0;
    // Recorded before the flip. The states are known to differ, so the XOR sets the wanted one:
    // 0xFF010000 becomes 0xFF090000 when hiding.
    RecordWord(GetUndo(), this, m_dwAction);
    m_dwAction ^= kHideBit;
    SetModifiedFlags(0);
    return 1;
}
