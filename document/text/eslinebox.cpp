// Boxes of lines: the chain, look-ups, stored forms, copies, roles and the lines record.
#include "document/text/eslinebox.h"
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/animation/esrolecopy.h"
#include "document/core/eslistlinks.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"
#include "document/text/estextsink.h"

const WCHAR esLineBox::classid_esLineBox[] = u"esLineBox";
ZOBJECT_IDENTITY(esLineBox, esTextObj)

namespace eslinebox_detail
{
// The width of the lines record for boxes that are neither cells nor equation boxes.
const int kFreeWidth = 64000;
// The smallest stored line: base font and an empty count.
const int kMinStoredLine = 6;
} // namespace eslinebox_detail

esLineBox::~esLineBox()
{
    RemoveAllItems();
}

// ---------------------------------------------------------------- the chain

void esLineBox::Link(esTextLine* line, esTextLine* prev, esTextLine* next)
{
    // A null neighbour means the line becomes that end of the chain, so m_pFirst or m_pLast moves
    // with it. The line's former links are overwritten, so it must not still hang in another
    // chain.
    line->m_pPrev = prev;
    line->m_pNext = next;
    if (prev)
        prev->m_pNext = line;
    else
        m_pFirst = line;
    if (next)
        next->m_pPrev = line;
    else
        m_pLast = line;
}

void esLineBox::Append(esTextLine* line)
{
    if (!line) return;
    line->SetParent(this);
    // Takes the last line's order, so that orders never fall along the chain, which GetAt relies
    // on. Unlike Insert, Append does not mark the box modified.
    if (m_pLast) line->m_nOrder = m_pLast->m_nOrder;
    Link(line, m_pLast, nullptr);
}

// Stops at the first object that is not a text line; the lines appended before it stay in the box.
void esLineBox::AddLines(int n)
{
    for (int i = 0; i < n; i++)
    {
        esObject* created = CreateObject(0);
        if (!created) return;
        if (!created->isKindOf(esTextLine::ID()))
        {
            delete created;
            return;
        }
        Append(static_cast<esTextLine*>(created));
    }
}

void esLineBox::Insert(esObject* obj, esObject* reference, int after)
{
    // Anything but a text line is refused without being deleted, so it stays with the caller.
    if (!obj || !obj->isKindOf(esTextLine::ID())) return;
    esTextLine* line = static_cast<esTextLine*>(obj);
    // A reference that is not a direct line of this box counts as no reference.
    esTextLine* ref = reference && reference->isKindOf(esTextLine::ID()) && reference->GetParent() == this
                          ? static_cast<esTextLine*>(reference)
                          : nullptr;
    line->SetParent(this);
    // Without a reference, after puts the line at the front and before puts it at the end.
    if (after)
        ref ? Link(line, ref, ref->m_pNext) : Link(line, nullptr, m_pFirst);
    else
        ref ? Link(line, ref->m_pPrev, ref) : Link(line, m_pLast, nullptr);
    // The new line shares the order of its reference, or else of a neighbour, which keeps the
    // orders ascending without renumbering the lines behind it.
    if (ref)
        line->m_nOrder = ref->m_nOrder;
    else if (line->m_pPrev)
        line->m_nOrder = line->m_pPrev->m_nOrder;
    else if (line->m_pNext)
        line->m_nOrder = line->m_pNext->m_nOrder;
    SetModifiedFlags(0);
}

// Splices a ready chain in without copying. The reference must be null or a line of this box, as
// it is not checked here, and the lines keep the orders they came with.
void esLineBox::InsertTextLines(esTextLine* reference, esTextLine* first, esTextLine* last, int after)
{
    if (!first) return;
    esTextLine* tail = first;
    // With last null or not met, the whole rest of the chain is taken, and tail ends on its final
    // line.
    for (esTextLine* l = first; l; l = l->m_pNext)
    {
        l->SetParent(this);
        l->SetModifiedFlags(0);
        tail = l;
        if (l == last) break;
    }
    // The chain's own ends link into the box.
    esTextLine* prev;
    esTextLine* next;
    if (after)
        prev = reference, next = reference ? reference->m_pNext : m_pFirst;
    else
        prev = reference ? reference->m_pPrev : m_pLast, next = reference;
    first->m_pPrev = prev;
    tail->m_pNext = next;
    if (prev) prev->m_pNext = first;
    else m_pFirst = first;
    if (next) next->m_pPrev = tail;
    else m_pLast = tail;
    SetModifiedFlags(0);
}

// Cuts out the range without freeing it, so the caller must insert or delete the lines. Both ends
// must belong to this box, with first not behind last. Links inside the range survive, so it can
// go straight to InsertTextLines; the lines still name this box as parent until then.
void esLineBox::DetachLines(esTextLine* first, esTextLine* last)
{
    if (!first || !last) return;
    esTextLine* prev = first->m_pPrev;
    esTextLine* next = last->m_pNext;
    if (prev) prev->m_pNext = next;
    else m_pFirst = next;
    if (next) next->m_pPrev = prev;
    else m_pLast = prev;
    first->m_pPrev = nullptr;
    last->m_pNext = nullptr;
    SetModifiedFlags(0);
}

void esLineBox::RemoveAllItems()
{
    esDeleteOwnedList(zLinks<esTextLine>{&esTextLine::m_pNext, &esTextLine::m_pPrev, m_pFirst, m_pLast});
}

void esLineBox::TransferFrom(esLineBox* other)
{
    // Moving a box into itself has to stop here, as RemoveAllItems would destroy the very lines to
    // be moved.
    if (!other || other == this) return;
    RemoveAllItems();
    m_pFirst = other->m_pFirst;
    m_pLast = other->m_pLast;
    // The source is emptied so that its destructor does not free lines that now belong to this
    // box.
    other->m_pFirst = other->m_pLast = nullptr;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext) l->SetParent(this);
}

// ---------------------------------------------------------------- look-ups

UINT esLineBox::GetLineCount() const
{
    UINT n = 0;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext) n++;
    return n;
}

ePos esLineBox::begin() const
{
    return m_pFirst ? m_pFirst->begin() : ePos();
}

ePos esLineBox::end() const
{
    return m_pLast ? m_pLast->end() : ePos();
}

// Forward: the line with the index, else the line before the first larger one (the first line
// when that is the first), else the last. Backward mirrors it from the last line.
esTextLine* esLineBox::GetAt(UINT index, int forward) const
{
    // Needs orders that never fall. With orders 0, 1, 1, 3, index 1 gives the first of the two
    // equal lines forward and the second backward; the absent index 2 gives the second 1 forward
    // and the 3 backward.
    if (!m_pFirst) return nullptr;
    if (forward)
    {
        for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        {
            if (l->m_nOrder == index) return l;
            if (l->m_nOrder > index) return l->m_pPrev ? l->m_pPrev : l;
        }
        return m_pLast;
    }
    for (esTextLine* l = m_pLast; l; l = l->m_pPrev)
    {
        if (l->m_nOrder == index) return l;
        if (l->m_nOrder < index) return l->m_pNext ? l->m_pNext : l;
    }
    return m_pFirst;
}

// A box without lines, or with nothing but spaces and control characters, is empty. The object
// character is tested by itself, so a line holding just an embedded object counts as content
// whatever that character's code is.
int esLineBox::IsEmpty() const
{
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
    {
        for (int i = 0; i < l->length(); i++)
        {
            const WCHAR c = l->GetAt(i);
            if (c > 32 || c == ES_CHR_OBJECT) return 0;
        }
    }
    return 1;
}

// ---------------------------------------------------------------- stored forms

void esLineBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The record holds flags, line count, lines, role index and then the base's part, and the
    // reading branch has to take them in this same order.
    if (ar.IsStoring())
    {
        if (!sheet) ar.WriteWord(m_wType);
        ar.WriteWord(m_wFlags);
        ar.WriteDWord(GetLineCount());
        for (esTextLine* l = m_pFirst; l; l = l->m_pNext) l->Serialize(ar, sheet, flags);
        // 0xFFFF stands for no role. It is also written without a sheet, because the index means
        // something only within a sheet's role list.
        const bool noRole = !m_pRole || !sheet || sheet->IsExamMode();
        ar.WriteWord(noRole ? (WORD)0xFFFF : m_pRole->m_wIndex);
        esTextObj::Serialize(ar, sheet, flags);
        return;
    }
    // A controller whose caret stands in the lines about to be replaced (an undo restoring this
    // box) would keep a freed line: it moves to the box's new first line once they are read.
    esTextSink* sink = GetTextSink();
    // Climbs the parents, so a caret in a box nested inside one of the lines is found as well.
    auto within = [this](const esObject* line) {
        for (const esObject* o = line; o; o = o->GetParent())
            if (o == this) return true;
        return false;
    };
    const bool caretInside = sink && within(sink->GetCaretOwner());
    // Composition and selection end while the old lines still exist; after RemoveAllItems the
    // controller would be working on freed ones.
    if (sink && within(sink->GetCompositionLine())) sink->EndComposition();
    if (caretInside) sink->CancelSelection();
    RemoveAllItems();
    DWORD count;
    if (sheet && sheet->version() < 0x01050005)
    {
        BYTE b = ar.ReadByte();
        // The older form keeps the flags in one byte, where bit 0x08 announces a stored count.
        // 0x0A gives flags 0x02 and a count to read; 0x02 alone means one line.
        if (b & 0x08)
        {
            b &= ~0x08;
            count = ar.ReadDWord();
        }
        else
            count = 1;
        m_wFlags = b;
    }
    else
    {
        m_wFlags = ar.ReadWord();
        count = ar.ReadDWord();
    }
    // Rejects a damaged count before any line is created: with 60 bytes left, at most 10 lines of
    // 6 bytes can follow.
    if (count > (DWORD)(esArchiveBytesLeft(ar) / eslinebox_detail::kMinStoredLine)) zApiThrowMemoryException();
    try
    {
        for (DWORD i = 0; i < count; i++)
        {
            if (!sheet) ar.ReadWord();
            esObject* created = CreateObject(0);
            if (!created || !created->isKindOf(esTextLine::ID()))
            {
                delete created;
                zApiThrowMemoryException();
            }
            esTextLine* line = static_cast<esTextLine*>(created);
            // Appended before it is read, so the line knows its parent while reading, and the
            // handler below frees it if reading throws.
            Append(line);
            line->Serialize(ar, sheet, flags);
        }
        if (!sheet || sheet->version() >= 0x0106070B)
        {
            const WORD role = ar.ReadWord();
            m_pRole = role != 0xFFFF && sheet ? sheet->m_roleSheet[role] : nullptr;
            if (role != 0xFFFF && sheet && role >= sheet->m_roleSheet.GetCount()) m_pRole = nullptr;
        }
        esTextObj::Serialize(ar, sheet, flags);
    }
    catch (...)
    {
        // A failed read leaves the box empty instead of half filled, and the caller still gets the
        // exception.
        RemoveAllItems();
        throw;
    }
    if (caretInside && m_pFirst) sink->CancelSel(ePos(m_pFirst, 0, ES_TRIM_NORMAL));
}

void esLineBox::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextObj::CopyFrom(other, exchanger);
    // Copying from itself ends here, before RemoveAllItems could destroy the source lines.
    if (!other || other == this || !other->isKindOf(esLineBox::ID())) return;
    const esLineBox* src = static_cast<const esLineBox*>(other);
    m_wFlags = src->m_wFlags;
    RemoveAllItems();
    for (esTextLine* l = src->m_pFirst; l; l = l->m_pNext)
    {
        esObject* created = CreateObject(l->type());
        if (!created) continue;
        // A source line for which this box creates no text line is left out, so the copy can have
        // fewer lines than its source.
        if (!created->isKindOf(esTextLine::ID()))
        {
            delete created;
            continue;
        }
        esTextLine* line = static_cast<esTextLine*>(created);
        Append(line);
        line->CopyFrom(l, exchanger);
    }
    // Roles between documents pass through the exchanger once it copies them.
    if (src->m_pRole && !exchanger) m_pRole = src->m_pRole;
}

int esLineBox::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esTextObj::IsEqual(other, sheet) || !other->isKindOf(esLineBox::ID())) return 0;
    esLineBox* o = static_cast<esLineBox*>(other);
    if (o->m_wFlags != m_wFlags) return 0;
    // Both boxes need a role or neither may have one; this also ensures that the comparison below
    // gets two roles.
    if ((m_pRole == nullptr) != (o->m_pRole == nullptr)) return 0;
    if (m_pRole && !m_pRole->IsEqual(o->m_pRole)) return 0;
    esTextLine* a = m_pFirst;
    esTextLine* b = o->m_pFirst;
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
        if (!a->IsEqual(b, sheet)) return 0;
    // Equal only when both chains end together: two lines against three leave b set and answer 0.
    return a == nullptr && b == nullptr ? 1 : 0;
}

int esLineBox::GetData(zArchive& ar, esStyleSheet* sheet)
{
    // Nothing written is answered as such, so that no caller takes an empty record for data.
    if (!sheet || !sheet->BeginSerilize(1, esStyleSheet::kCurrentVersion)) return 0;
    // The styles the lines and their objects use are the styles the record carries.
    CollectStyles(sheet, 255);
    // SetData starts at the type word, so the leading byte, the version and the sheet must have
    // been read before it is called. From BeginSerilize on, the path has to reach EndSerilize.
    ar.WriteByte(5);
    ar.WriteDWord(sheet->version());
    sheet->Serialize(ar, 0x10FFFF);
    ar.WriteWord(m_wType);
    int width = eslinebox_detail::kFreeWidth;
    // A cell tells the width its text has, an equation box in a formula its laid-out width.
    if (GetParent() && isKindOf(esCell::ID()))
        width = static_cast<const esCell*>(this)->GetSpacing();
    else if (GetParent() && isKindOf(esEquBox::ID()))
        width = static_cast<const esEquBox*>(this)->m_nWidth + 400;
    ar.WriteInt32(width);
    const eRange all(this);
    ar.WriteDWord((DWORD)all.GetLineCount());
    all.StremLines(ar, sheet);
    sheet->EndSerilize();
    return 1;
}

int esLineBox::SetData(zArchive& ar, esStyleSheet* sheet)
{
    // Only the low byte of the stored type is kept; it tells whether the text came from an
    // equation box.
    const BYTE source = (BYTE)ar.ReadWord();
    const WORD defaultCode = source == ES_BOX_EQUATION ? ES_TYPE_EQLINE : ES_TYPE_PARA;
    // The lone cell of a main table takes the width the text was written for.
    const int width = ar.ReadInt32();
    esObject* parent = GetParent();
    if (width > 0 && parent && parent->isKindOf(esMainTable::ID())) static_cast<esMainTable*>(parent)->FitSingleCell(width);
    RemoveAllItems();
    const DWORD count = ar.ReadDWord();
    if (count > (DWORD)(esArchiveBytesLeft(ar) / eslinebox_detail::kMinStoredLine)) zApiThrowMemoryException();
    try
    {
        for (DWORD i = 0; i < count; i++)
        {
            // The kind of line created follows this box, while the type code set below follows the
            // record.
            esObject* created = CreateObject(Is(ES_BOX_EQUATION) ? ES_TYPE_EQLINE : ES_TYPE_PARA);
            if (!created || !created->isKindOf(esTextLine::ID()))
            {
                delete created;
                zApiThrowMemoryException();
            }
            esTextLine* line = static_cast<esTextLine*>(created);
            Append(line);
            // Records from version 0x02000634 on carry a type word before each line. Older ones
            // have none, and reading one would shift everything after it, so the type is derived
            // from the source box.
            line->SetType(esStyleSheet::version(sheet) >= 0x02000634 ? ar.ReadWord() : defaultCode);
            line->ReadText(ar, sheet);
            line->ReadStyle(ar, sheet);
        }
    }
    catch (...)
    {
        RemoveAllItems();
        throw;
    }
    return m_pFirst ? 1 : 0;
}

void esLineBox::GetText(zArchive& ar)
{
    const bool cell = (m_wType & 0xFF) == ES_BOX_CELL;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
    {
        l->GetText(ar, eRange(l));
        // Separators stand between lines only: two lines a and b give "a,b", or in a cell a, CR
        // LF, b.
        if (!l->m_pNext) break;
        if (cell)
        {
            ar.WriteChar((WCHAR)13);
            ar.WriteChar((WCHAR)10);
        }
        else
            ar.WriteChar((WCHAR)',');
    }
}

// ---------------------------------------------------------------- roles

WORD esLineBox::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    // An existing role is not replaced; DeleteRole has to come first.
    if (m_pRole) return 0;
    // A null name only asks for the box's type code: no role is set and nothing is recorded for
    // undo.
    if (!name)
    {
        if (Is(ES_BOX_CELLEX)) return m_pParent && m_pParent->Is(0x380) ? ES_BOX_CELLEX : ES_BOX_CELL;
        return m_wType;
    }
    if (!sheet) return 0;
    esRole* role = new esRole();
    role->SetName(name);
    const int index = sheet->m_roleSheet.GetIndex(role);
    if (index < 0) return 0;
    m_pRole = sheet->m_roleSheet[index];
    // The role carries its own index, which Serialize writes and DeleteRole records.
    m_pRole->m_wIndex = (WORD)index;
    if (m_pUndo)
    {
        // The undo record holds the state before the change, and 0xFFFF says there was no role. If
        // the allocation fails, the role is still set, but without an undo step.
        WORD* none = static_cast<WORD*>(malloc(sizeof(WORD)));
        if (none)
        {
            *none = 0xFFFF;
            m_pUndo->Rec_Data(this, ES_UNDO_BOX_ROLE, none, sizeof(WORD));
        }
    }
    return m_wType;
}

int esLineBox::DeleteRole()
{
    if (!m_pRole) return 0;
    // The index is saved before the pointer is cleared. The role object itself is not deleted, as
    // the box only refers to it.
    if (m_pUndo)
    {
        WORD* index = static_cast<WORD*>(malloc(sizeof(WORD)));
        if (index)
        {
            *index = m_pRole->m_wIndex;
            m_pUndo->Rec_Data(this, ES_UNDO_BOX_ROLE, index, sizeof(WORD));
        }
    }
    m_pRole = nullptr;
    return 1;
}

void* esLineBox::Undata(WORD& code, void* data, int& size)
{
    // Takes the one-word records that SetRole and DeleteRole write and leaves other codes to the
    // base. When the swap fails, the current role stays.
    if (code != ES_UNDO_BOX_ROLE) return esTextObj::Undata(code, data, size);
    esRole* role = nullptr;
    if (!esSwapRoleIndex(data, size, m_pRole, m_pUndo ? m_pUndo->GetStyleSheet() : nullptr, role))
        return data;
    m_pRole = role;
    if (m_pRole) m_pRole->SetParent(this);
    return data;
}

// ---------------------------------------------------------------- fan-out

int esLineBox::OnMessage(esMessage* msg, DWORD pass)
{
    if (msg && msg->GetCode() == ES_MSG_CELL_LAYOUT)
    {
        // A cell layout message ends at a box that is not a cell, so neither its role nor its
        // lines see it. A cell marks itself modified and passes the message on.
        if ((m_wType & 0xFF) != ES_BOX_CELL) return 0;
        SetModifiedFlags(0);
    }
    if (m_pRole && m_pRole->OnMessage(msg, pass)) SetModifiedFlags(0);
    // Each line gets the message, even after an earlier one has answered; any answer marks the box
    // modified.
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        if (l->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esTextObj::OnMessage(msg, pass);
}

int esLineBox::EnumAllTextLines(const std::function<int(esTextLine*)>& fn, int) const
{
    // Visits the box's direct lines and stops at the first nonzero answer. The next link is read
    // after the call, so fn must not delete the line it is given.
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        if (fn(l)) return 1;
    return 0;
}

// ---------------------------------------------------------------- caret

esTextLine* esLineBox::CheckCaretPos(ePos& pos, int before) const
{
    esTextLine* line = pos.Owner();
    if (!line) return nullptr;
    // A position already in a direct line of this box is returned unchanged.
    if (line->GetParent() == this) return line;
    esObject* below = line;
    esObject* up = line->GetParent();
    // Climbs until up is a direct line of this box; below then is the object in that line through
    // which the position is nested.
    while (up && !(up->isKindOf(esTextLine::ID()) && up->GetParent() == this))
    {
        below = up;
        up = up->GetParent();
    }
    // A position outside this box, or one not reached through a character object, answers null and
    // leaves pos as it was.
    if (!up || !below->isKindOf(esChrObj::ID())) return nullptr;
    esChrObj* obj = static_cast<esChrObj*>(below);
    int index = obj->Pos();
    // A laid-out object decides by the nearer side and ignores before: with a width of 20, an
    // offset of 12 puts the caret behind it, 10 or less in front. Without a valid layout, before
    // decides.
    if (obj->isKindOf(esCharEx::ID()) && !obj->IsModified())
    {
        const esCharEx* chr = static_cast<const esCharEx*>(obj);
        if (chr->GetPosOffset(pos).cx > chr->Width() / 2) index++;
    }
    else if (!before)
        index++;
    esTextLine* top = static_cast<esTextLine*>(up);
    pos.Reset(top, index, ES_TRIM_NORMAL);
    return top;
}
