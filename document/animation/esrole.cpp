// The role's copies and equality.
#include "document/animation/esrole.h"
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zlinks.h"
#include "base/zsystem.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/style/esstylelist.h"
#include "document/style/esstylesheet.h"

const WCHAR esRole::classid_esRole[] = u"esRole";
ZOBJECT_IDENTITY(esRole, esObject)

esRole::FeatureProbe esRole::m_pfnFeature = nullptr;

esRole* esRole::Clone() const
{
    esRole* copy = esCopyOutOfList(*this);
    // The copy ctor of the base may carry the holder along, so the parent is cleared here: Read
    // takes a role with a parent for one that is in use. The user count starts again at 0 because
    // nobody has bound the copy yet.
    copy->SetParent(nullptr);
    copy->m_nUsers = 0;
    return copy;
}

void esRole::CloneFrom(const esRole* src)
{
    // Copying from itself has to stop here, since the next step destroys the films that would be
    // the source.
    if (src == this) return;
    RemoveAllFilms();
    if (!src)
    {
        m_matrix.Reset();
        return;
    }
    m_wType = src->m_wType;
    m_wStyle = src->m_wStyle;
    m_crColor = src->m_crColor;
    m_strName = src->m_strName;
    m_matrix = src->m_matrix;
    for (anFilm* f = src->m_pFirstFilm; f; f = f->GetNextFilm())
        AddFilm(f->Clone());
}

// Walks both film chains in step and stops at the first pair that differs. The final test catches
// chains of unequal length: with 2 films against 3, a ends as null while b still points to the
// third, so the answer is 0.
int esRole::IsEqual(const esRole* other) const
{
    if (!other) return 0;
    if (other == this) return 1;
    if (m_wStyle != other->m_wStyle || m_strName != (const WCHAR*)other->m_strName) return 0;
    if (!m_matrix.Equals(&other->m_matrix)) return 0;
    anFilm* a = m_pFirstFilm;
    anFilm* b = other->m_pFirstFilm;
    for (; a && b; a = a->GetNextFilm(), b = b->GetNextFilm())
        if (!a->IsEqual(static_cast<esObject*>(b))) return 0;
    return !a && !b;
}

int esRole::IsEqual(esObject* other, esStyleSheet* sheet)
{
    // The kind test has to come before the cast below, as other may be any model object. The cast
    // to const esRole* then picks the one-argument comparison, which adds flags, name, matrix and
    // films to what the base compared.
    if (!other || !other->isKindOf(ID()) || !esObject::IsEqual(other, sheet)) return 0;
    return IsEqual(static_cast<const esRole*>(other));
}

void esRole::SetName(const WCHAR* name)
{
    int length = 0;
    // A null name gives length 0 and ends as unnamed, the same as an empty string. A name of 300
    // units stops counting at 255.
    while (name && name[length] && length < kMaxName)
        length++;
    if (!length) m_strName.Empty();
    else m_strName.SetString(name, length);
}

void esRole::Rename(const zwstr& name)
{
    if (name.IsEmpty()) return;
    zwstr cut;
    cut.SetString(name, name.GetLength() > kMaxName ? kMaxName : name.GetLength());
    // The comparison uses the cut text, so a 300-unit name whose first 255 units equal the present
    // name counts as unchanged and leaves no undo record.
    if (cut == (const WCHAR*)m_strName) return;
    if (esUndo* undo = esObject::GetUndo())
    {
        // The old name with its terminator; an empty block for none.
        const int n = m_strName.GetLength();
        // Sizes are in bytes with 2 per unit plus 2 for the terminator: "Ab" gives 2 * 2 + 2 = 6.
        // Undata builds and reads blocks of the same layout, so both places have to change
        // together.
        const int bytes = n ? 2 * n + 2 : 0;
        void* data = nullptr;
        if (bytes)
        {
            data = malloc((size_t)bytes);
            if (!data) zApiThrowMemoryException();
            memcpy(data, (const WCHAR*)m_strName, (size_t)bytes);
        }
        // The record is made before m_strName changes, because it has to carry the old text. The
        // malloc block goes with it and is not freed here.
        undo->Rec_Data(this, kUndoName, data, bytes);
    }
    m_strName = cut;
    // The argument does not matter: the role's override ignores it and sets m_bModified, so 0 does
    // not clear the mark.
    SetModifiedFlags(0);
}

int esRole::IsEqualName(const WCHAR* name) const
{
    if (m_strName.IsEmpty() || !name) return 0;
    const WCHAR* own = m_strName;
    int i = 0;
    // Folding covers the letters A to Z and nothing else, so accented letters must match exactly.
    // The loop ends at the first terminator of either name, and the last line then demands that
    // both ended: "Auto" equals "AUTO", but against "Auto2" it compares 0 with '2' and fails.
    for (; own[i] && name[i]; i++)
    {
        WCHAR a = own[i], b = name[i];
        if (a >= u'A' && a <= u'Z') a = (WCHAR)(a + 32);
        if (b >= u'A' && b <= u'Z') b = (WCHAR)(b + 32);
        if (a != b) return 0;
    }
    return own[i] == name[i] ? 1 : 0;
}

int esRole::AddStyle(WORD bits, esUndo* undo)
{
    // One bit in common is enough to refuse the whole call. With flags 0x0001, adding 0x0003
    // returns 0 and leaves 0x0002 unset, so callers pass bits singly when they need each one
    // handled on its own.
    if (m_wStyle & bits) return 0;
    if (undo) undo->Rec_UShort(this, kUndoStyle, m_wStyle);
    m_wStyle |= bits;
    return 1;
}

int esRole::RemoveStyle(WORD bits, esUndo* undo)
{
    // Unlike AddStyle this goes ahead when at least one of the bits is set: with flags 0x0001,
    // removing 0x0003 gives 0 and returns 1.
    if (!(m_wStyle & bits)) return 0;
    if (undo) undo->Rec_UShort(this, kUndoStyle, m_wStyle);
    m_wStyle &= (WORD)~bits;
    return 1;
}

void esRole::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != kUndoStyle) return esObject::Undo(code, out, in);
    // The present flags are written to the reverse record before the stored ones are read in,
    // otherwise the step could not be replayed in the other direction.
    out << code << m_wStyle;
    const WORD low = (WORD)(m_wStyle & 0xFF);
    m_wStyle = (WORD)(in.ReadWord() | low);
}

// Works as a swap: the caller's block supplies the state to restore, and the returned block with
// the updated size holds the state that was replaced. The code stays as it is for the name and
// matrix, so the same branch serves undo and redo.
void* esRole::Undata(WORD& code, void* data, int& size)
{
    if (code == kUndoName)
    {
        // The old name is copied out before m_strName is overwritten. If the role is unnamed, old
        // stays null and size becomes 0, which the next pass reads back as no name.
        const int n = m_strName.GetLength();
        const int bytes = n ? 2 * n + 2 : 0;
        void* old = nullptr;
        if (bytes)
        {
            old = malloc((size_t)bytes);
            if (!old) zApiThrowMemoryException();
            memcpy(old, (const WCHAR*)m_strName, (size_t)bytes);
        }
        // The block holds the name and its terminator; anything else is read up to its end.
        const int units = data && size >= 2 ? size / 2 : 0;
        int length = 0;
        const WCHAR* text = static_cast<const WCHAR*>(data);
        // Both limits matter: the terminator ends a normal name, and units ends a block without
        // one. An 8-byte block with "Xyz" gives units 4 and length 3.
        while (length < units && text[length])
            length++;
        if (length) m_strName.SetString(text, length);
        else m_strName.Empty();
        // The record keeps its block; the old name goes to the reverse record.
        size = bytes;
        return old;
    }
    if (code == ES_UNDO_MATRIX)
    {
        // A block shorter than 24 bytes is refused with the matrix unchanged; for a longer one
        // size is brought down to 24 to describe the block handed back.
        if (!data || size < 24) return nullptr;
        size = 24;
        return m_matrix.Restore(data);
    }
    return esObject::Undata(code, data, size);
}

void esRole::Insert(esObject* obj, esObject* other, int after)
{
    if (!obj || !obj->isKindOf(anFilm::ID())) return;
    anFilm* film = static_cast<anFilm*>(obj);
    // A reference film counts when this role is its parent. One from another role is treated as no
    // reference, which puts the film at the front or the end instead of linking two chains
    // together.
    anFilm* ref = other && other->isKindOf(anFilm::ID()) && other->GetParent() == this ? static_cast<anFilm*>(other) : nullptr;
    film->SetParent(this);
    // After: behind ref, or in front without one; otherwise before ref, or at the end without one.
    const zLinks<anFilm> films{&anFilm::m_pNext, &anFilm::m_pPrev, m_pFirstFilm, m_pLastFilm};
    films.Insert(ref, film, after != 0);
    SetModifiedFlags(0);
}

esObject* esRole::CreateObject(WORD) const
{
    return new anFilm();
}

void esRole::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    // Rejecting src == this matters because the films are removed before the source chain is
    // walked.
    if (!src || src == this || !src->isKindOf(ID())) return;
    const esRole* role = static_cast<const esRole*>(src);
    m_wStyle = role->m_wStyle;
    m_crColor = role->m_crColor;
    m_strName = role->m_strName;
    RemoveAllFilms();
    for (anFilm* f = role->m_pFirstFilm; f; f = f->GetNextFilm())
    {
        anFilm* film = new anFilm();
        // The new film joins the role first, so that its parent is already set while it copies its
        // content through the exchanger.
        AddFilm(film);
        film->CopyFrom(f, exchanger);
    }
    m_matrix = role->m_matrix;
}

// Decided by the type code of the parent alone; the role's own kind and films play no part, and a
// role without a parent answers 0.
int esRole::IsClipable() const
{
    esObject* owner = GetParent();
    if (!owner) return 0;
    const WORD t = owner->type();
    if (t == 0x2020 || t == 0x3008 || t == 6 || t == 0x106 || t == 0x80) return 1;
    // A shape holder offers it when it holds a text object: its text object is its child.
    return 0;
}

// Only a relative role with a parent can qualify. The parent's class picks the branch, and an
// esEquBox is judged one level further up, by the class of its own parent. Paragraphs depend on
// the probe set through SetFeatureProbe and answer 0xFFFF until there is one.
WORD esRole::CheckAutoable() const
{
    esObject* owner = GetParent();
    if (!IsRelative() || !owner) return 0xFFFF;
    if (owner->isKindOf(u"esPara")) return m_pfnFeature ? m_pfnFeature(owner) : (WORD)0xFFFF;
    if (owner->isKindOf(u"esDataTable")) return owner->type() == 0x80 ? 0x8080 : 0xFFFF;
    if (owner->isKindOf(u"esCell")) return owner->type() == 6 ? 0x8006 : 0xFFFF;
    if (owner->isKindOf(u"esEquBox"))
    {
        esObject* box = owner->GetParent();
        if (box && box->isKindOf(u"esBlankBox")) return 0x8010;
        if (box && box->isKindOf(u"esTemplateBox")) return 0x8030;
        return 0xFFFF;
    }
    // A canvas role of kind 0x8001 belongs to a canvas that is not fixed.
    if (owner->isKindOf(u"esCanvas") && m_wType == 0x8001) return 0x80FF;
    return 0xFFFF;
}

void esRole::SetAsAutoRole()
{
    m_wType = 0x8000;
    m_matrix.Reset();
    m_strName = u"Auto";
    m_wStyle = 0;
    m_crColor = 0;
    for (anFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
    {
        // The kind is taken before dwStop is rewritten, so the test below sees the film as it was
        // on entry.
        const UINT kind = f->GetExtype();
        f->m_stop.dwStop = anPutBits(f->m_stop.dwStop, 4, 7, 0);
        if (kind == 4) f->m_stop.dwParam &= 0xFFFF;
    }
}

void esRole::ResetMatrix(esUndo* undo)
{
    if (m_matrix.IsIdentity()) return;
    // The order counts: the actions take the matrix in while it still holds its value, then it is
    // saved for undo, and last it is reset. Resetting earlier would hand every action an identity
    // and lose the placement.
    EnumAction([&](anAction* a) { a->AppendMatrix(m_matrix, undo); });
    if (undo) m_matrix.Save(this, undo);
    m_matrix.Reset();
}

void esRole::TransfrmPoints(Gdiplus::Point* pts, int n) const
{
    // A relative role returns with the points unchanged, as does a null array or a count of 0 or
    // less.
    if (!IsRelative() && pts && n > 0) m_matrix.TransformPoints(pts, n);
}

void esRole::TransfrmPoints(POINT* pts, int n) const
{
    if (IsRelative() || !pts) return;
    for (int i = 0; i < n; i++)
    {
        Gdiplus::Point p(pts[i].x, pts[i].y);
        m_matrix.TransformPoints(&p, 1);
        pts[i] = POINT{p.X, p.Y};
    }
}

int esRole::InvertPoints(Gdiplus::Point* pts, int n) const
{
    if (IsRelative()) return 1;
    return epInvertPoints(&m_matrix, pts, n);
}

int esRole::InvertPoints(POINT* pts, int n) const
{
    if (IsRelative()) return 1;
    if (!pts || n <= 0) return 1;
    // The inversion works on a copy and pts is written after it succeeded, so a matrix without an
    // inverse returns 0 with the caller's points untouched.
    std::vector<Gdiplus::Point> q((size_t)n);
    for (int i = 0; i < n; i++)
        q[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    if (!epInvertPoints(&m_matrix, q.data(), n)) return 0;
    for (int i = 0; i < n; i++)
        pts[i] = POINT{q[(size_t)i].X, q[(size_t)i].Y};
    return 1;
}

void esRole::EnumShow(const std::function<void(anShow*)>& fn) const
{
    for (anFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
        for (anShow* s = f->GetFirstShow(); s;)
        {
            // The next show is fetched before the call, so fn may delete the show it gets. It must
            // leave the following show and the film itself alive, because the loops still use
            // both.
            anShow* next = s->GetNext();
            fn(s);
            s = next;
        }
}

void esRole::EnumAction(const std::function<void(anAction*)>& fn) const
{
    EnumShow([&](anShow* s) {
        if (s->isKindOf(anAction::ID())) fn(static_cast<anAction*>(s));
    });
}

// Films cover pos() up to but not including endPos(), while nLast is part of the selection; hence
// the <= on one side and the > on the other. The first film touched becomes the target and each
// later one is merged into it and deleted.
int esRole::UnionFilms(const FRAMESELINFO* sel)
{
    if (!sel) return 0;
    anFilm* target = nullptr;
    int merged = 0;
    for (anFilm* f = m_pFirstFilm; f && f->pos() <= sel->nLast;)
    {
        anFilm* next = f->GetNextFilm();
        if (f->endPos() > sel->nFirst)
        {
            if (!target)
                target = f;
            else
            {
                // The target is first stretched, or shortened, to end where f begins: with an end
                // of 10 and f at 15 it changes by +5. The shows move over afterwards, and f is
                // deleted last, once they are out of it.
                target->IncOrDecLenght(f->pos() - target->endPos());
                if (f->GetFirstShow()) f->GetFirstShow()->TransferAftersTo(target, esObject::GetUndo());
                f->Delete();
                merged = 1;
            }
        }
        f = next;
    }
    return merged;
}

int esRole::DeleteFrame(const FRAMESELINFO* sel)
{
    if (!sel) return 0;
    // The inclusive selection becomes the half-open range from first to b. Frames 5 to 9 give
    // first 5 and b 10, so films starting at 10 or later shift by 5 - 10 = -5.
    const int first = sel->nFirst, b = sel->nLast + 1;
    if (first >= b) return 0;
    int changed = 0;
    for (anFilm* f = m_pFirstFilm; f;)
    {
        anFilm* next = f->GetNextFilm();
        if (f->pos() >= b)
        {
            // One call on the first film behind the range ends the walk, so the loop does not
            // visit the films after it.
            f->OffsetOfBackward(first - b, esObject::GetUndo());
            return 1;
        }
        if (f->endPos() > first)
        {
            f->DeleteFrame(first, b);
            changed = 1;
        }
        f = next;
    }
    return changed;
}

// The caller owns the result; it has index 0xFFFF and no parent until a list and an object take
// it.
esRole* esRole::Create(WORD type)
{
    esRole* role = new esRole();
    role->m_wType = type;
    return role;
}

void esRole::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet || sheet->IsExamMode()) return;
    sheet->m_roleSheet.CollectStyles(m_wIndex, 1);
    for (anFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
        f->CollectStyles(sheet);
}

WORD esRole::GetRoleTypeByObject(esObject* object)
{
    if (!object) return 0;
    // The first match wins, so the order decides for an object that answers to more than one
    // class: a group that is also an esShapeBase gets 2, not 3.
    if (object->isKindOf(u"esTextObj")) return 0x8004;
    if (object->isKindOf(u"esShapeGroup")) return 2;
    if (object->isKindOf(u"esShapeBase")) return 3;
    if (object->isKindOf(u"esCanvas")) return 0x8001;
    return 0;
}

// The two directions are not mirror images. Storing starts with the type code, while loading
// starts at the index, because the caller has already read the code, as esRoleItem::Serialize
// does.
void esRole::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wType);
        ar.WriteWord(m_wIndex);
        ar.WriteWord(m_wStyle);
        ar.WriteDWord(m_crColor);
        const int length = m_strName.GetLength() > kMaxName ? kMaxName : m_strName.GetLength();
        ar.WriteByte((BYTE)length);
        const WCHAR* name = m_strName;
        for (int i = 0; i < length; i++)
            ar.WriteWord(name[i]);
        WORD films = 0;
        for (anFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
            films++;
        ar.WriteWord(films);
        for (anFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
            f->Serialize(ar, sheet, flags);
        m_matrix.Serialize(ar);
        esObject::Serialize(ar, sheet, flags);
        return;
    }
    // The layouts differ in order and in size, 4 bytes here against 6 in the older form, so the
    // wrong branch would shift every field that follows.
    if (esStyleSheet::version(sheet) >= 0x0106070B)
    {
        m_wIndex = ar.ReadWord();
        m_wStyle = ar.ReadWord();
    }
    else
    {
        // Older files keep the flags first and the index in a DWORD.
        m_wStyle = ar.ReadWord();
        m_wIndex = (WORD)ar.ReadDWord();
    }
    m_crColor = ar.ReadDWord();
    const BYTE length = ar.ReadByte();
    WCHAR name[256];
    // A BYTE length reaches 255 at most, which fits the 256 units of name. No terminator is added,
    // since SetString gets the length.
    for (int i = 0; i < length; i++)
        name[i] = ar.ReadWord();
    m_strName.SetString(name, length);
    RemoveAllFilms();
    const WORD films = ar.ReadWord();
    for (WORD i = 0; i < films; i++)
    {
        // The film's type code is consumed here, and its own Serialize continues behind it. Any
        // other code ends the load with an exception; films added so far stay with the role and go
        // with it.
        if (ar.ReadWord() != 3) zApiThrowMemoryException();
        anFilm* film = new anFilm();
        try
        {
            film->Serialize(ar, sheet, flags);
        }
        catch (...)
        {
            delete film;
            throw;
        }
        AddFilm(film);
    }
    m_matrix.Serialize(ar);
    // Without a sheet there is no file version to judge by, and the matrix stays as read. The
    // reset keeps the placement from counting twice once the paths contain it.
    if (sheet && esStyleSheet::version(sheet) < 0x0200002E)
    {
        // Older files kept the role matrix apart: the action paths take it in.
        const Gdiplus::Matrix m(m_matrix);
        EnumAction([&](anAction* a) { a->relative_matrix(m, esStyleSheet::version(sheet)); });
        m_matrix.Reset();
    }
    esObject::Serialize(ar, sheet, flags);
}

esRole::~esRole()
{
    RemoveAllFilms();
}

void esRole::AddFilm(anFilm* film)
{
    if (!film) return;
    film->SetParent(this);
    zLinks<anFilm>{&anFilm::m_pNext, &anFilm::m_pPrev, m_pFirstFilm, m_pLastFilm}.AtTail(film);
}

void esRole::RemoveAllFilms()
{
    while (m_pFirstFilm)
    {
        anFilm* film = m_pFirstFilm;
        // The chain moves on before the delete, as the link is gone with the film.
        m_pFirstFilm = film->m_pNext;
        delete film;
    }
    m_pLastFilm = nullptr;
}

// Callers must not pass the role itself, since its films would be destroyed before the copy; the
// assignment operator checks for that. In the copy constructor the chain is still empty and the
// removal does nothing.
void esRole::CopyFilms(const esRole& other)
{
    RemoveAllFilms();
    for (anFilm* f = other.m_pFirstFilm; f; f = f->GetNextFilm())
        AddFilm(f->Clone());
}

// ---------------------------------------------------------------- how objects keep roles

namespace
{
// The undo data of an object's role: the WORD index it held (0xFFFF none).
const WORD kRoleUndoData = 1315;
} // namespace

esRole* esRole::CreateRole(esObject* obj, esStyleSheet* sheet, int record)
{
    if (!obj || !sheet) return nullptr;
    esRole* role = sheet->m_roleSheet.CreateNew(obj);
    if (!role) return nullptr;
    esUndo* undo = esObject::GetUndo();
    if (record && undo)
    {
        WORD* data = static_cast<WORD*>(malloc(sizeof(WORD)));
        if (!data) zApiThrowMemoryException();
        *data = 0xFFFF;
        // Recorded on the object and not on the role, because it is the object's slot that undo
        // has to set back.
        undo->Rec_Data(obj, kRoleUndoData, data, sizeof(WORD));
    }
    return role;
}

void esRole::Write(const esRole* role, zArchive& ar, esStyleSheet* sheet)
{
    // An absent sheet counts as not being in an exam pass, so an undo snapshot written without one
    // still gets the real index.
    ar.WriteWord(role && !(sheet && sheet->IsExamMode()) ? role->m_wIndex : (WORD)0xFFFF);
}

esRole* esRole::Read(esObject* owner, zArchive& ar, esStyleSheet* sheet, DWORD minVersion)
{
    // Returns before touching the archive, so the read position stays right for files that hold no
    // index at this point. Every later exit has consumed the WORD.
    if (sheet && esStyleSheet::version(sheet) < minVersion) return nullptr;
    WORD index = ar.ReadWord();
    if (index == 0xFFFF) return nullptr;
    esStyleSheet* from = sheet;
    if (sheet)
    {
        // The read buffer maps every index the file's list held; one beyond it names nothing.
        if (sheet->m_roleSheet.GetBufferSize() && index >= sheet->m_roleSheet.GetBufferSize()) return nullptr;
        sheet->m_roleSheet.Update(index);
    }
    else
    {
        esUndo* undo = esObject::GetUndo();
        from = undo ? undo->GetStyleSheet() : nullptr;
        if (!from) return nullptr;
    }
    esRoleSheet& roles = from->m_roleSheet;
    if (index >= roles.GetCount()) return nullptr;
    esRole* role = roles[index];
    // If index 3 belongs to object A and B reads 3 as well, B gets an entry made from a clone. The
    // role is fetched again by index, since the list's entry is what counts, not the pointer
    // passed in. No reference is counted here; Bind does that.
    if (role->GetParent() && role->GetParent() != owner)
    {
        const int copy = roles.GetIndex(role->Clone());
        if (copy < 0) return nullptr;
        role = roles[copy];
    }
    role->SetParent(owner);
    return role;
}

void esRole::ConvertToRelative(const zRect& frame)
{
    // The actions are converted while the matrix and bit 15 still have their old values; both
    // change after the last action is done.
    EnumAction([&](anAction* a) { a->RoRelative(frame); });
    m_matrix.Reset();
    m_wType |= 0x8000;
}
