// Films: their shows, repeats and start conditions, stored, converted from old files, copied
// between documents and exchanged with the property bag.
#include "document/animation/anfilm.h"
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zlinks.h"
#include "base/zsystem.h"
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/esrole.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"

// Holds a film's chain of shows with its repeat word and three stop words, and carries them
// through storing, copying, comparison, undo and the property bag. What the upper half of dwParam
// means depends on kind and target in the stop word: a wait for kind 3, a page for kind 4 with
// target 4, a string for kind 4 with target 5. Serialize and CopyFrom therefore remap it last,
// once kind and target are final. SaveProp edits local copies of the words and records the old
// ones before replacing the members, so that Undata can swap them back.
const WCHAR anFilm::classid_anFilm[] = u"anFilm";
ZOBJECT_IDENTITY(anFilm, anObject)

namespace
{
// Stop word fields.
const int kKind = 0, kTarget = 4, kTrigger = 8, kCloseUp = 17, kDelay = 22;
// These are masks already in place, while the constants above are shifts for anGetBits and
// anPutBits. Bits 3, 7 and 16 lie in the gaps between the fields: kind 0-2, target 4-6, trigger
// 8-15, close-up 17-19, delay 22-29.
const DWORD kReplay = 1u << 3, kNoReturn = 1u << 7, kAsync = 1u << 16;
// Second close-up value that LoadProp shows while no close-up is set and SaveProp stores when one
// is switched on without a value.
const int kCloseUpTwoDefault = 150;

// Copies old words into a malloc block for the undo history. It throws when memory runs out, and
// callers build the block before they change the film, so a failure leaves the members as they
// were.
void* FilmBlock(const void* from, int size)
{
    void* data = malloc((size_t)size);
    if (!data) zApiThrowMemoryException();
    memcpy(data, from, (size_t)size);
    return data;
}

// Replaces only the upper 16 bits; the lower half holds the two close-up values and must survive.
// WithParam(0x00050096, 7) gives 0x00070096.
DWORD WithParam(DWORD param, DWORD value)
{
    return (param & 0xFFFF) | ((value & 0xFFFF) << 16);
}
} // namespace

anFilm::~anFilm()
{
    while (m_pFirst)
    {
        anShow* show = m_pFirst;
        // The next link is read before the delete, as the show's memory is gone afterwards.
        m_pFirst = show->m_pNext;
        delete show;
    }
    m_pLast = nullptr;
}

int anFilm::GetShowCount() const
{
    int n = 0;
    for (anShow* s = m_pFirst; s; s = s->m_pNext)
        n++;
    return n;
}

esObject* anFilm::CreateObject(WORD type) const
{
    if (type == 1) return new anEffect();
    if (type == 2) return new anAction();
    return nullptr;
}

esRole* anFilm::GetRole() const
{
    // Null both for a film without an owner and for an owner that is not a role, so callers have
    // to test the result.
    return dynamic_cast<esRole*>(m_pParent);
}

void anFilm::Add(anShow* show)
{
    if (!show) return;
    show->m_pParent = this;
    zLinks<anShow>{&anShow::m_pNext, &anShow::m_pPrev, m_pFirst, m_pLast}.AtTail(show);
}

void anFilm::Insert(esObject* obj, esObject* other, int after)
{
    if (!obj || !obj->isKindOf(anShow::ID())) return;
    anShow* show = static_cast<anShow*>(obj);
    // A reference show counts only when it belongs to this film; linking next to a show of another
    // film would mix two chains. Any other reference is treated as none.
    anShow* ref = other && other->isKindOf(anShow::ID()) && other->GetParent() == this ? static_cast<anShow*>(other) : nullptr;
    show->m_pParent = this;
    // After: behind ref, or in front without one; otherwise before ref, or at the end without one.
    zLinks<anShow>{&anShow::m_pNext, &anShow::m_pPrev, m_pFirst, m_pLast}.Insert(ref, show, after != 0);
    SetModifiedFlags(0);
}

int anFilm::GetNextObjID()
{
    return m_pNext ? m_pNext->GetID(0) : 0;
}

void anFilm::Detach()
{
    // The role is fetched first because its end pointers may need moving and m_pParent is cleared
    // below. An end pointer moves only if it names this film, so a film that was never linked
    // leaves the role's chain alone.
    esRole* role = GetRole();
    if (m_pPrev) m_pPrev->m_pNext = m_pNext;
    else if (role && role->m_pFirstFilm == this) role->m_pFirstFilm = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    else if (role && role->m_pLastFilm == this) role->m_pLastFilm = m_pPrev;
    m_pNext = m_pPrev = nullptr;
    m_pParent = nullptr;
}

int anFilm::IsBatchble() const
{
    esRole* role = GetRole();
    esObject* owner = role ? role->GetParent() : nullptr;
    return owner ? owner->IsBatchble() : 0;
}

void anFilm::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    // Only for kind 4 with target 5 is the parameter a string index, and 0 stands for no string.
    if (GetExtype() == 4 && GetTargetType() == 5 && GetParam()) sheet->m_stringSheet.CollectStyles((WORD)GetParam(), 1);
    for (anShow* s = m_pFirst; s; s = s->m_pNext)
        s->CollectStyles(sheet);
}

int anFilm::OnMessage(esMessage* msg, DWORD)
{
    // The same test as in CollectStyles decides whether the parameter is a string index; a page or
    // wait value that happens to equal the old index must not be renumbered.
    if (msg && msg->GetCode() == EPM_STYLE_REPLACED && GetExtype() == 4 && GetTargetType() == 5 &&
        GetParam() == (UINT)msg->GetFirst())
        m_stop.dwParam = WithParam(m_stop.dwParam, (DWORD)msg->GetSecond());
    return 0;
}

// ---------------------------------------------------------------- storing

void anFilm::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    anObject::Serialize(ar, sheet, flags);
    const DWORD v = esStyleSheet::version(sheet);
    if (ar.IsStoring())
    {
        ar.WriteWord((WORD)GetShowCount());
        for (anShow* s = m_pFirst; s; s = s->m_pNext)
            s->Serialize(ar, sheet, flags);
        ar.WriteDWord(m_dwRepeat);
        ar.WriteDWord(m_dwReserved);
        ar.WriteDWord(m_stop.dwStop);
        ar.WriteDWord(m_stop.crMask);
        ar.WriteDWord(m_stop.dwParam);
        return;
    }
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        // The type code is read here because it decides which class is built; the show itself then
        // reads the rest of its record.
        esObject* obj = CreateObject(ar.ReadWord());
        if (!obj) zApiThrowMemoryException();
        anShow* show = static_cast<anShow*>(obj);
        // Owned before it reads, so that a damaged record leaves nothing behind.
        Add(show);
        show->Serialize(ar, sheet, flags);
    }
    // These files have a single WORD in place of the two repeat words. It is read only to keep the
    // archive position right, and its value is dropped.
    if (v <= 0x0106060A)
        ar.ReadWord();
    else
    {
        m_dwRepeat = ar.ReadDWord();
        m_dwReserved = ar.ReadDWord();
    }
    DWORD s = ar.ReadDWord();
    DWORD c = ar.ReadDWord();
    DWORD param = 0;
    if (v >= 0x0107010E)
    {
        param = ar.ReadDWord();
    }
    else
    {
        // The second word held a delay or a page identifier, not a colour.
        const DWORD kind = anGetBits(s, kKind, 7);
        DWORD target = anGetBits(s, kTarget, 7);
        if (kind == 1 && target == 0)
            s = anPutBits(s, kDelay, 0xFF, 0);
        else if (kind == 1)
        {
            s = anPutBits(s, kKind, 7, 2);
            s = anPutBits(s, kDelay, 0xFF, target == 2 ? (c & 0xFF) : 0);
            s = anPutBits(s, kTarget, 7, 0);
        }
        else if (kind == 2)
        {
            s = anPutBits(s, kDelay, 0xFF, 0);
            target = (target + 1) % 8;
            // Together with the step above this maps the old targets 0 to 7 onto 1, 2, 4, 3, 1, 1,
            // 1, 0. Old target 2 thus becomes 4, the page target, and takes its page from the
            // upper half of c.
            target = target == 4 ? 3 : target == 3 ? 4 : target > 4 ? 1 : target;
            s = anPutBits(s, kTarget, 7, target);
            if (target == 4) param = WithParam(param, c >> 16);
        }
        c = 0;
    }
    // Files older than 0x0107010E pass through this conversion too, so it has to come after the
    // one above and expects its numbering.
    if (v < 0x0200012F)
    {
        // Kinds split by whether a delay was set.
        const DWORD kind = anGetBits(s, kKind, 7);
        if (kind)
        {
            const DWORD delay = anGetBits(s, kDelay, 0xFF);
            // Kind 1 becomes 1 with a delay and 2 without, kind 2 becomes 3 or 4, kind 3 becomes 5
            // or 6, and kind 4 becomes 7 or, by the remainder, 0. Only the new kind 3 keeps the
            // delay, as its parameter.
            const DWORD next = (delay ? 2 * kind - 1 : 2 * kind) % 8;
            s = anPutBits(s, kKind, 7, next);
            if (next == 3) param = WithParam(param, delay);
            s = anPutBits(s, kDelay, 0xFF, 0);
        }
    }
    m_stop.dwStop = s;
    m_stop.crMask = c;
    m_stop.dwParam = param;
    // The getters below read m_stop, so the words have to be assigned first. A parameter of 0
    // names nothing and needs no mapping.
    if (!sheet || !GetParam()) return;
    const DWORD kind = GetExtype(), target = GetTargetType();
    if (kind == 4 && target == 5)
        m_stop.dwParam = WithParam(param, sheet->m_stringSheet.UpdateIndex((WORD)GetParam()));
    else if (kind == 4 && target == 4)
        m_stop.dwParam = WithParam(param, sheet->GetSerialIdMap().Remap((WORD)GetParam()));
    else if (kind != 3)
        m_stop.dwParam = WithParam(param, 0);
}

// ---------------------------------------------------------------- copies and comparison

void anFilm::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    // Copying a film onto itself must stop here: the loop below appends to the chain it walks and
    // would never reach the end.
    if (!other || !other->isKindOf(ID()) || other == this) return;
    anObject::CopyFrom(other, exchanger);
    const anFilm* src = static_cast<const anFilm*>(other);
    m_dwRepeat = src->m_dwRepeat;
    m_dwReserved = src->m_dwReserved;
    m_stop = src->m_stop;
    for (anShow* s = src->m_pFirst; s; s = s->m_pNext)
    {
        esObject* obj = CreateObject(s->type());
        // A show whose type CreateObject does not know is left out of the copy, whereas Serialize
        // raises an exception for an unknown code.
        if (!obj) continue;
        anShow* show = static_cast<anShow*>(obj);
        Add(show);
        show->CopyFrom(s, exchanger);
    }
    // Without an exchanger, as in Clone, the string index or page stays as it is. With one, it is
    // translated by the same cases as in Serialize.
    if (!exchanger || !GetParam()) return;
    const DWORD kind = GetExtype(), target = GetTargetType();
    if (kind == 4 && target == 5)
        m_stop.dwParam = WithParam(m_stop.dwParam, exchanger->GetStringIdx((WORD)GetParam()));
    else if (kind == 4 && target == 4)
    {
        esStyleSheet* dest = exchanger->GetDestSheet();
        // Without a destination sheet there is no map to ask, and the page parameter is kept.
        if (dest) m_stop.dwParam = WithParam(m_stop.dwParam, dest->GetSerialIdMap().Remap((WORD)GetParam()));
    }
    else if (kind != 3)
        m_stop.dwParam = WithParam(m_stop.dwParam, 0);
}

anFilm* anFilm::Clone() const
{
    anFilm* copy = new anFilm();
    copy->CopyFrom(this, nullptr);
    return copy;
}

int anFilm::IsEqual(esObject* other) const
{
    if (!anObject::IsEqual(other) || !other->isKindOf(ID())) return 0;
    const anFilm* o = static_cast<const anFilm*>(other);
    if (o->m_dwRepeat != m_dwRepeat || o->m_dwReserved != m_dwReserved) return 0;
    if (o->m_stop.dwStop != m_stop.dwStop || o->m_stop.crMask != m_stop.crMask || o->m_stop.dwParam != m_stop.dwParam)
        return 0;
    anShow* a = m_pFirst;
    anShow* b = o->m_pFirst;
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
        if (!a->IsEqual(static_cast<esObject*>(b))) return 0;
    // The loop ends as soon as one chain runs out, so films are equal only if both ended together;
    // two shows against three gives 0.
    return !a && !b;
}

// ---------------------------------------------------------------- undo

void* anFilm::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case AN_UNDO_REPEAT:
    {
        // A block that is missing or too short breaks out of the switch to the base class before
        // any member is touched.
        if (!data || size < 8) break;
        DWORD old[2];
        memcpy(old, data, 8);
        const DWORD now[2] = {m_dwRepeat, m_dwReserved};
        memcpy(data, now, 8);
        m_dwRepeat = old[0];
        m_dwReserved = old[1];
        size = 8;
        return data;
    }
    case AN_UNDO_STOPBIT:
    {
        if (!data || size < 12) break;
        DWORD old[3];
        memcpy(old, data, 12);
        const DWORD now[3] = {m_stop.dwStop, m_stop.crMask, m_stop.dwParam};
        memcpy(data, now, 12);
        // The brace list follows the member order of tag_STOPBIT, the same order in which
        // SetExtype and SaveProp fill the block: stop word, mask, parameter.
        m_stop = {old[0], old[1], old[2]};
        size = 12;
        return data;
    }
    case AN_UNDO_REPLAY:
        // Toggling is its own reverse, so this record needs no data block and serves undo and redo
        // alike.
        m_stop.dwStop ^= kReplay;
        return data;
    case AN_UNDO_BACKWARD:
    case AN_UNDO_FORWARD:
    {
        // The shift to apply; the reverse shift goes back into the block.
        if (!data || size < 4) break;
        int d;
        memcpy(&d, data, 4);
        // The shift covers this film and all that follow it in one direction. With 10 in the block
        // each pos grows by 10 and -10 is written back, so the next call restores the old frames.
        for (anFilm* f = this; f; f = code == AN_UNDO_BACKWARD ? f->m_pNext : f->m_pPrev)
            f->m_nPos += d;
        d = -d;
        memcpy(data, &d, 4);
        size = 4;
        return data;
    }
    default:
        break;
    }
    return anObject::Undata(code, data, size);
}

void anFilm::SetExtype(UINT kind)
{
    // Setting the kind the film already has must not clear its target and parameter, so it ends
    // here. Only the low three bits of the argument count.
    if ((kind & 7) == GetExtype()) return;
    const DWORD old[3] = {m_stop.dwStop, m_stop.crMask, m_stop.dwParam};
    if (m_pUndo) m_pUndo->Rec_Data(this, AN_UNDO_STOPBIT, FilmBlock(old, 12), 12);
    m_stop.dwStop = anPutBits(m_stop.dwStop, kKind, 7, kind);
    m_stop.dwStop = anPutBits(m_stop.dwStop, kTarget, 7, 0);
    // Target and parameter are meaningful only for the old kind. The close-up values in the lower
    // half remain.
    m_stop.dwParam = WithParam(m_stop.dwParam, 0);
    SetModifiedFlags(0);
}

int anFilm::CheckResualbe(int direction, esUndo* undo)
{
    int mine = -1;
    if (GetExtype() && IsReplay())
    {
        // Without a history this is a pure query: the walk stops at the first replayed film and
        // changes nothing.
        if (!undo) return m_nPos;
        undo->Rec_Data(this, AN_UNDO_REPLAY, nullptr, 0);
        m_stop.dwStop &= ~kReplay;
        SetModifiedFlags(0);
        mine = m_nPos;
    }
    anFilm* next = direction ? m_pPrev : m_pNext;
    if (next)
    {
        // With a history the recursion goes on to the end of the chain even after a hit, so every
        // replayed film with a trigger in that direction loses its bit, each with its own record.
        const int found = next->CheckResualbe(direction, undo);
        if (found >= 0) return found;
    }
    return mine;
}

DWORD anFilm::GetHoldInfo(const FRAMESELINFO* sel) const
{
    // Kind 3 gives 8. A selection of just one show's key frame makes it 0x108, and any other
    // selection 0x208.
    DWORD info = 1u << GetExtype();
    if (!sel) return info;
    if (sel->nFirst == sel->nLast)
        for (anShow* s = m_pFirst; s; s = s->m_pNext)
            if (s->GetKeyFrame() == sel->nFirst) return info + 0x100;
    return info + 0x200;
}

// ---------------------------------------------------------------- property bag

void anFilm::LoadProp(esPropManager* bag, DWORD flags)
{
    esPropGroup* repeat = bag ? bag->GetPropGroup(0x8100, this) : nullptr;
    if (!repeat) return;
    const DWORD r = m_dwRepeat;
    repeat->AddItem(0x8103, (int)anGetBits(r, 6, 3));
    repeat->AddItem(0x8104, (int)anGetBits(r, 8, 0xFF));
    repeat->AddItem(0x8105, (int)anGetBits(r, 17, 3));
    repeat->AddItem(0x8106, (int)anGetBits(r, 16, 1));
    // The items 0x8108 and 0x8109 are offered only when the animated object allows it; SaveProp
    // asks the same question before it reads them.
    if (IsBatchble())
    {
        repeat->AddItem(0x8108, (int)anGetBits(r, 19, 3));
        repeat->AddItem(0x8109, (int)anGetBits(r, 21, 1));
    }
    esPropGroup* stop = bag->GetPropGroup(0x8600, this);
    if (stop)
    {
        const DWORD s = m_stop.dwStop, p = m_stop.dwParam;
        const UINT kind = GetExtype(), target = GetTargetType(), closeUp = anGetBits(s, kCloseUp, 7);
        // The page items carry the whole parameter, the wait item its low byte.
        if (kind == 3) stop->AddItem(0x8609, (int)(GetParam() & 0xFF));
        stop->AddItem(0x8605, kind == 4 && target == 4 ? (int)GetParam() : 0);
        stop->AddItem(0x8606, kind == 4 && target == 5 ? (int)GetParam() : 0);
        stop->AddItem(0x8602, (int)kind);
        stop->AddItem(0x8604, (int)GetTrigerID());
        stop->AddItem(0x8607, IsReplay());
        stop->AddItem(0x860B, (s & kAsync) ? 1 : 0);
        stop->AddItem(0x860D, (int)closeUp);
        stop->AddItem(0x860E, closeUp ? m_stop.crMask : (DWORD)0);
        // Close-up style 4 has no first value and shows 0, matching SaveProp, which stores 0 for
        // it.
        stop->AddItem(0x860C, closeUp && closeUp != 4 ? (int)anGetBits(p, 0, 0xFF) : 0);
        stop->AddItem(0x860F, closeUp ? (int)anGetBits(p, 8, 0xFF) : kCloseUpTwoDefault);
        stop->AddItem(0x860A, (int)anGetBits(s, kDelay, 0xFF));
        if (kind == 4)
        {
            stop->AddItem(0x8603, (int)target);
            if (target == 4 || target == 5) stop->AddItem(0x8608, (s & kNoReturn) ? 1 : 0);
        }
    }
    anObject::LoadProp(bag, flags);
}

void anFilm::SaveProp(esPropManager* bag, DWORD flags)
{
    esUndo* undo = m_pUndo;
    if (esPropGroup* group = bag ? bag->FindGroup(0x8100) : nullptr)
    {
        DWORD r = m_dwRepeat;
        if (esPropItem* item = esModifiedItem(group, 0x8103))
            r = anPutBits(r, 6, 3, (DWORD)item->GetIntValue());
        // The type is taken from the edited word, so the rules below follow the new choice rather
        // than the stored one.
        const DWORD type = anGetBits(r, 6, 3);
        if (type == 1)
        {
            DWORD count = anGetBits(r, 8, 0xFF);
            if (esPropItem* item = esModifiedItem(group, 0x8104)) count = (DWORD)item->GetIntValue() & 0xFF;
            // Type 1 needs at least one repeat, so a count of 0 is stored as 1. The other types
            // carry no count and get 0.
            r = anPutBits(r, 8, 0xFF, count ? count : 1);
        }
        else
            r = anPutBits(r, 8, 0xFF, 0);
        if (!type)
            r = anPutBits(r, 17, 3, 0);
        else if (esPropItem* item = esModifiedItem(group, 0x8105))
            r = anPutBits(r, 17, 3, (DWORD)item->GetIntValue());
        if (type == 1 || type == 2)
        {
            if (esPropItem* item = esModifiedItem(group, 0x8106))
                r = anPutBits(r, 16, 1, item->GetIntValue() ? 1 : 0);
        }
        else
            r = anPutBits(r, 16, 1, 0);
        if (IsBatchble())
        {
            if (esPropItem* item = esModifiedItem(group, 0x8108))
                r = anPutBits(r, 19, 3, (DWORD)item->GetIntValue());
            if (esPropItem* item = esModifiedItem(group, 0x8109))
                r = anPutBits(r, 21, 1, item->GetIntValue() ? 1 : 0);
        }
        else
            r = anPutBits(r, 19, 3, 0);
        // Items set back to their old values give the same word and leave no undo step.
        if (r != m_dwRepeat)
        {
            const DWORD old[2] = {m_dwRepeat, m_dwReserved};
            if (undo) undo->Rec_Data(this, AN_UNDO_REPEAT, FilmBlock(old, 8), 8);
            m_dwRepeat = r;
            SetModifiedFlags(0);
        }
    }
    if (esPropGroup* group = bag ? bag->FindGroup(0x8600) : nullptr)
    {
        const tag_STOPBIT old = m_stop;
        DWORD s = old.dwStop, mask = old.crMask, p = old.dwParam;
        if (esPropItem* item = esModifiedItem(group, 0x8602))
        {
            const DWORD kind = (DWORD)item->GetIntValue() & 7;
            // A new kind drops target and parameter before their items are read below. Otherwise a
            // wait of 30 could pass for page 30 after a change from kind 3 to 4.
            if (kind != anGetBits(s, kKind, 7))
            {
                s = anPutBits(s, kTarget, 7, 0);
                p = WithParam(p, 0);
            }
            s = anPutBits(s, kKind, 7, kind);
        }
        if (esPropItem* item = esModifiedItem(group, 0x860A))
            s = anPutBits(s, kDelay, 0xFF, (DWORD)item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, 0x860B))
            s = anPutBits(s, 16, 1, item->GetIntValue() ? 1 : 0);
        if (esPropItem* item = esModifiedItem(group, 0x8607))
            s = anPutBits(s, 3, 1, item->GetIntValue() ? 1 : 0);
        if (esPropItem* item = esModifiedItem(group, 0x8604))
            s = anPutBits(s, kTrigger, 0xFF, (DWORD)item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, 0x860D))
            s = anPutBits(s, kCloseUp, 7, (DWORD)item->GetIntValue());
        const DWORD closeUp = anGetBits(s, kCloseUp, 7);
        // Tells a close-up being switched on from one already there: the first gets defaults for
        // values not entered, the second keeps what it had.
        const bool hadCloseUp = anGetBits(old.dwStop, kCloseUp, 7) != 0;
        if (closeUp)
        {
            if (esPropItem* item = esModifiedItem(group, 0x860F))
                p = anPutBits(p, 8, 0xFF, (DWORD)item->GetIntValue());
            else if (!hadCloseUp)
                p = anPutBits(p, 8, 0xFF, kCloseUpTwoDefault);
            if (closeUp == 4)
                p = anPutBits(p, 0, 0xFF, 0);
            else if (esPropItem* item = esModifiedItem(group, 0x860C))
                p = anPutBits(p, 0, 0xFF, (DWORD)item->GetIntValue());
            else if (!hadCloseUp)
                p = anPutBits(p, 0, 0xFF, 0);
            if (esPropItem* item = esModifiedItem(group, 0x860E))
                mask = item->GetDWordValue();
            else if (!hadCloseUp)
                mask = 0;
        }
        else
        {
            // Without a close-up both values and the mask go, but the upper half stays for the
            // kind: 0x00079605 becomes 0x00070000.
            p &= 0xFFFF0000u;
            mask = 0;
        }
        // The kind is read again from the edited word, and the branches below bring target,
        // parameter and bit 7 into line with it.
        const DWORD kind = anGetBits(s, kKind, 7);
        if (kind == 3)
        {
            if (esPropItem* item = esModifiedItem(group, 0x8609))
                p = WithParam(p, (DWORD)item->GetIntValue());
        }
        else if (kind == 4)
        {
            if (esPropItem* item = esModifiedItem(group, 0x8603))
            {
                const DWORD target = (DWORD)item->GetIntValue() & 7;
                // A string index means nothing as a page, so a new target clears the parameter
                // before the matching item is read. Going from target 5 with parameter 9 to target
                // 4 gives 0, or 12 if 0x8605 was modified to 12.
                if (target != anGetBits(s, kTarget, 7)) p = WithParam(p, 0);
                s = anPutBits(s, kTarget, 7, target);
            }
            const DWORD target = anGetBits(s, kTarget, 7);
            if (target == 4 || target == 5)
            {
                // Only the item that fits the target is read; a change in the other one is
                // ignored.
                if (esPropItem* item = esModifiedItem(group, target == 4 ? 0x8605 : 0x8606))
                    p = WithParam(p, (DWORD)item->GetIntValue());
                if (esPropItem* item = esModifiedItem(group, 0x8608))
                    s = anPutBits(s, 7, 1, item->GetIntValue() ? 1 : 0);
            }
            else
            {
                p = WithParam(p, 0);
                s &= ~kNoReturn;
            }
        }
        else
        {
            // Kinds other than 3 and 4 have neither target nor parameter, so leftovers are cleared
            // and cannot make two otherwise equal films differ in IsEqual.
            s = anPutBits(s, kTarget, 7, 0);
            s &= ~kNoReturn;
            p = WithParam(p, 0);
        }
        if (s != old.dwStop || mask != old.crMask || p != old.dwParam)
        {
            // All three words are recorded together even if one changed, since Undata swaps them
            // as one block of 12 bytes.
            const DWORD words[3] = {old.dwStop, old.crMask, old.dwParam};
            if (undo) undo->Rec_Data(this, AN_UNDO_STOPBIT, FilmBlock(words, 12), 12);
            m_stop = {s, mask, p};
            SetModifiedFlags(0);
        }
        // At most one film of the chain may be replayed.
        if (kind && (s & kReplay))
        {
            if (m_pPrev) m_pPrev->CheckResualbe(1, undo);
            if (m_pNext) m_pNext->CheckResualbe(0, undo);
        }
    }
    anObject::SaveProp(bag, flags);
}
