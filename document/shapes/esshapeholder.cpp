/*
 * Wraps one segment (text box, formula, table, picture, media or placeholder) in a line shape and
 * ties it to a layout through a hold word, an owned position record that may be absent, and a
 * touch word. The constructors and CreateForeHolder install segments through SetSeg, and the
 * record is replaced only through TakeHoldPos, so ownership is settled in those two. An empty
 * placeholder makes page holders with CreateForeHolder, ResetPlace moves a holder to a layout's
 * place, and NormalObject cuts the tie. Undoable changes record the old value first; Undo and
 * Undata then exchange it with the present one.
 */
#include "document/shapes/esshapeholder.h"

#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/core/esundo.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegmedia.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/essegtable.h"
#include "document/segments/essegtextbox.h"
#include "document/segments/esundofield.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "document/tables/estextbox.h"
#include "document/text/esformulabox.h"

const WCHAR esShapeHolder::classid_esShapeHolder[] = u"esShapeHolder";

namespace
{
// Files before this version end a holder with the line shape's record.
const DWORD kVerHolderWord = 0x0106070B;
// Stored-word markers: a position record follows (bit 31), a touch word follows (bit 29).
const DWORD kStoredHoldPos = 0x80000000;
const DWORD kStoredTouch = 0x20000000;
// The hold-type bits a layout placeholder must carry for pages to take its place.
const DWORD kPlaceableKinds = 0x3F0F;
// A placeholder that lives on a page is ordinary content in a closed frame.
const DWORD kPagePlaceholderFlags = 0x1000;
// Four 32-bit coordinates (16 bytes) and six floats (24 bytes) make 40. No padding is left over,
// so records can be compared and copied as raw bytes.
const int kHoldPosSize = (int)sizeof(tag_HOLDERPOSITION);
static_assert(sizeof(tag_HOLDERPOSITION) == 40, "the position record is stored as 40 bytes");

// Each holder deletes its own record, so a copy must never share the pointer.
tag_HOLDERPOSITION* CopyPos(const tag_HOLDERPOSITION* pos)
{
    return pos ? new tag_HOLDERPOSITION(*pos) : nullptr;
}

// The fields are written one by one in the order ReadPos takes them; a change to either must be
// made in both.
void WritePos(zArchive& ar, const tag_HOLDERPOSITION& pos)
{
    ar.WriteInt32(pos.ptFirst.x);
    ar.WriteInt32(pos.ptFirst.y);
    ar.WriteInt32(pos.ptSecond.x);
    ar.WriteInt32(pos.ptSecond.y);
    for (float f : pos.fMatrix) ar.WriteFloat(f);
}

tag_HOLDERPOSITION ReadPos(zArchive& ar)
{
    tag_HOLDERPOSITION pos;
    pos.ptFirst.x = ar.ReadInt32();
    pos.ptFirst.y = ar.ReadInt32();
    pos.ptSecond.x = ar.ReadInt32();
    pos.ptSecond.y = ar.ReadInt32();
    for (float& f : pos.fMatrix) f = ar.ReadFloat();
    return pos;
}

// The touch word of a new video.
const WORD kVideoTouch = 0x5000;

// Both tests are needed: the flag says that the segment still shows its prompt, the class check
// makes the cast valid.
esSegPlaceHolder* EmptyPlaceholderOf(esSeg* seg)
{
    if (!seg || !seg->Is(ES_SEG_HOLDER_PROMPT) || !seg->isKindOf(esSegPlaceHolder::ID())) return nullptr;
    return static_cast<esSegPlaceHolder*>(seg);
}
} // namespace

esShapeHolder::esShapeHolder()
{
    m_wType = ES_TYPE_SHAPE_HOLDER;
    m_dwFlags = ES_HOLDER_FLAGS;
}

esShapeHolder::esShapeHolder(zPoint p, WORD kind) : esShapeHolder()
{
    esSeg* seg = nullptr;
    // Kinds that leave the switch by break end with pen colour 0; those that return keep the pen
    // of the line shape. An unknown kind leaves a holder without a segment, for which
    // esShapeCreator::MakesFigure answers 0.
    switch (kind)
    {
    case ES_SEG_FORMULABOX:
        seg = new esSegFormulaBox(p);
        break;
    case ES_SEG_TEXTBOX:
        seg = new esSegTextBox(p, kind);
        break;
    case ES_SEG_PLACEHOLDER_FILLED:
    case ES_SEG_PLACEHOLDER_EMPTY:
        seg = new esSegPlaceHolder(p, kind);
        break;
    case ES_SEG_HOLDER_TABLE:
        seg = new esSegTable(p);
        break;
    case ES_SEG_HOLDER_VIDEO:
        seg = new esSegVideo(p, kind);
        m_wTouchProp = kVideoTouch;
        break;
    case ES_SEG_HOLDER_AUDIO:
        // Sounds and photo frames keep the line shape's outline.
        SetSeg(new esSegAudio(p, kind));
        return;
    case ES_SEG_HOLDER_PHOTO:
        SetSeg(new esSegPhoto(p, kind));
        return;
    default:
        return;
    }
    SetSeg(seg);
    m_penInfo.m_crColor = 0;
}

// The answer is the tool to go on with, or 0 to change nothing. A new table of one row and one
// column gives the pencil; one of 3 by 2 gives 0, as does a holder of anything but a table.
int esShapeHolder::InitTextObj()
{
    esSeg* seg = GetSeg();
    if (!seg || !seg->isKindOf(esSegTable::ID())) return 0;
    m_penInfo.m_crColor = 0;
    esFrameTable* table = static_cast<esSegTable*>(seg)->GetTable();
    table->SetSolidLineStyle();
    // A table of one cell is split further with the table pencil.
    return table->GetColCount() == 1 && table->GetRowCount() == 1 ? kTablePencilTool : 0;
}

esShapeHolder::esShapeHolder(WORD kind, WORD holdType, const RECT* r) : esShapeHolder()
{
    // Without a frame the holder stays empty. The hold type is used for an empty placeholder only;
    // the other kinds ignore it.
    if (!r) return;
    switch (kind)
    {
    case ES_SEG_PLACEHOLDER_EMPTY:
        SetSeg(new esSegPlaceHolder(r));
        m_dwHoldType = holdType;
        m_penInfo.m_crColor = 0;
        break;
    case ES_SEG_HOLDER_VIDEO:
        SetSeg(new esSegVideo(r, nullptr));
        m_wTouchProp = kVideoTouch;
        m_penInfo.m_crColor = 0;
        break;
    case ES_SEG_HOLDER_AUDIO:
        SetSeg(new esSegAudio(r));
        break;
    case ES_SEG_HOLDER_PHOTO:
        SetSeg(new esSegPhoto(r));
        break;
    default:
        break;
    }
}

esShapeHolder::esShapeHolder(esSegRect* seg) : esShapeHolder()
{
    SetSeg(seg);
    m_penInfo.m_crColor = 0xFF01;
}

esShapeHolder::esShapeHolder(WORD image, esStyleSheet* sheet, const RECT* frame, const RECT* crop) : esShapeHolder()
{
    // The colour is cleared before the checks, so a holder whose image is not found has neither
    // segment nor outline.
    m_penInfo.m_crColor = 0;
    esImageSheet* list = sheet ? sheet->GetImageSheet() : nullptr;
    // The list answers its first entry for an index outside it: check the index first.
    if (!list || image >= list->GetCount()) return;
    SetSeg(new esSegImage(list->GetStyleObj(image), frame, crop));
}

esShapeHolder::~esShapeHolder()
{
    delete m_pHoldPos;
}

int esShapeHolder::isOf(const WCHAR* name) const
{
    // This matches the class itself alone, while isKindOf below also accepts the names of its base
    // classes.
    return zObject::IsSameName(name, ID());
}

int esShapeHolder::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esShapeLine::isKindOf(name);
}

void esShapeHolder::TakeHoldPos(tag_HOLDERPOSITION* pos)
{
    // Handing in the record already held must not delete it. Any other pointer becomes the
    // holder's and has to come from new, since it is freed with delete.
    if (pos == m_pHoldPos) return;
    delete m_pHoldPos;
    m_pHoldPos = pos;
}

// ---------------------------------------------------------------- undo

void esShapeHolder::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The slot helper answers nonzero only when the code is that of the hold word, which it has
    // then swapped; every other code goes on to the line shape.
    if (esSwapUndoSlots(code, out, in, esSlot(ES_UNDO_HOLD_TYPE, m_dwHoldType)))
        SetModifiedFlags(0);
    else
        esShapeLine::Undo(code, out, in);
}

void* esShapeHolder::Undata(WORD& code, void* data, int& size)
{
    if (code == ES_UNDO_HOLD_SEGMENT) return UndataSegment(data, size);
    if (code == ES_UNDO_HOLD_TOUCH)
    {
        // A block of the wrong size is refused before anything is touched.
        if (!data || size != 2) return nullptr;
        // The record's word and the present one swap in place.
        WORD old = 0;
        std::memcpy(&old, data, 2);
        // The swap needs no new block: with 0x5000 in the record and 0 in the holder, the holder
        // ends with 0x5000 and the record with 0, ready for the opposite direction.
        std::memcpy(data, &m_wTouchProp, 2);
        m_wTouchProp = old;
        SetModifiedFlags(0);
        return data;
    }
    if (code != ES_UNDO_HOLD_POSITION) return esShapeLine::Undata(code, data, size);
    // The present record goes back as the data of the other direction (none: an empty block).
    void* back = nullptr;
    int backSize = 0;
    if (m_pHoldPos)
    {
        // Undo blocks come from malloc and the holder's records from new, so bytes are copied
        // between them and pointers never change sides. A failed allocation throws before the
        // holder has changed.
        back = std::malloc(kHoldPosSize);
        if (!back) zApiThrowMemoryException();
        std::memcpy(back, m_pHoldPos, kHoldPosSize);
        backSize = kHoldPosSize;
    }
    tag_HOLDERPOSITION* restored = nullptr;
    // An empty block, or one of another size, leaves this null, and the holder then loses its
    // record: the state before a first placement.
    if (data && size == kHoldPosSize)
    {
        restored = new tag_HOLDERPOSITION;
        std::memcpy(restored, data, kHoldPosSize);
    }
    // The record that carries data keeps and frees it.
    TakeHoldPos(restored);
    // The size is both input and output: it arrives as that of the restored data and leaves as
    // that of the returned block.
    size = backSize;
    SetModifiedFlags(0);
    return back;
}

int esShapeHolder::SetFlags(DWORD flags, esUndo* undo)
{
    if (flags == m_dwFlags) return 0;
    // The old flags are recorded under the shape's own code, which Undo leaves to the line shape.
    // Equal flags return earlier, so no empty undo step arises.
    if (undo) undo->Rec_DWord(this, ES_UNDO_SHAPE_FLAGS, m_dwFlags);
    m_dwFlags = flags;
    SetModifiedFlags(0);
    return 1;
}

void esShapeHolder::SetHoldWord(DWORD word, esUndo* undo)
{
    if (word == m_dwHoldType) return;
    if (undo) undo->Rec_DWord(this, ES_UNDO_HOLD_TYPE, m_dwHoldType);
    m_dwHoldType = word;
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- storage, copies, equality

void esShapeHolder::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esShapeLine::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The markers of the stored word say what follows, whatever the word held.
        DWORD word = m_dwHoldType & ~(kStoredHoldPos | kStoredTouch);
        if (m_pHoldPos) word |= kStoredHoldPos;
        if (m_wTouchProp) word |= kStoredTouch;
        ar.WriteDWord(word);
        // The touch word comes before the position, the order in which reading takes them.
        if (m_wTouchProp) ar.WriteWord(m_wTouchProp);
        if (m_pHoldPos) WritePos(ar, *m_pHoldPos);
        return;
    }
    // Older files have no hold word here, and reading one would eat into the next object's data.
    // Without a sheet the current layout is assumed.
    if (sheet && esStyleSheet::version(sheet) < kVerHolderWord) return;
    DWORD word = ar.ReadDWord();
    m_wTouchProp = (word & kStoredTouch) ? ar.ReadWord() : 0;
    word &= ~kStoredTouch;
    if (word & kStoredHoldPos)
    {
        // Read whole before it is kept: a record that breaks off raises with nothing allocated.
        const tag_HOLDERPOSITION pos = ReadPos(ar);
        TakeHoldPos(new tag_HOLDERPOSITION(pos));
    }
    else
        TakeHoldPos(nullptr);
    // On disk bit 31 says a place follows; in memory it marks a foreground placeholder, which
    // is what a holder with a place is: the marker stays.
    m_dwHoldType = word;
}

void esShapeHolder::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esShapeLine::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esShapeHolder::ID())) return;
    const esShapeHolder* from = static_cast<const esShapeHolder*>(src);
    m_dwHoldType = from->m_dwHoldType;
    m_wTouchProp = from->m_wTouchProp;
    // The record is duplicated, so either holder can be changed or deleted without the other.
    TakeHoldPos(CopyPos(from->m_pHoldPos));
}

int esShapeHolder::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esShapeLine::IsEqual(other, sheet) || !other->isKindOf(esShapeHolder::ID())) return 0;
    const esShapeHolder* o = static_cast<const esShapeHolder*>(other);
    if (m_dwHoldType != o->m_dwHoldType) return 0;
    // The negations turn both pointers into yes or no: a holder with a record never equals one
    // without.
    if (!m_pHoldPos != !o->m_pHoldPos) return 0;
    return !m_pHoldPos || std::memcmp(m_pHoldPos, o->m_pHoldPos, kHoldPosSize) == 0 ? 1 : 0;
}

// ---------------------------------------------------------------- the segment

void esShapeHolder::SetSeg(esSeg* seg)
{
    // Setting the present segment again must not delete it. Otherwise the old segment is destroyed
    // at once and without an undo record, so no pointer to it may be used afterwards.
    if (seg == m_pSeg) return;
    delete m_pSeg;
    m_pSeg = seg;
    if (seg) seg->SetParent(this);
}

int esShapeHolder::EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags)
{
    return esSegTextBox::EnumParagraphsOf(m_pSeg, sheet, fn, flags);
}

// The object still belongs to the segment and is gone once SetSeg replaces that segment. Callers
// must expect null, for an empty holder or a segment of another kind.
esTextObj* esShapeHolder::GetTextObj() const
{
    if (!m_pSeg) return nullptr;
    if (m_pSeg->isKindOf(esSegFormulaBox::ID())) return static_cast<esSegFormulaBox*>(m_pSeg)->GetFormula();
    if (m_pSeg->isKindOf(esSegTextBox::ID())) return static_cast<esSegTextBox*>(m_pSeg)->GetTextBox();
    if (m_pSeg->isKindOf(esSegTable::ID())) return static_cast<esSegTable*>(m_pSeg)->GetTable();
    return nullptr;
}

int esShapeHolder::IsControllable()
{
    // A segment that still shows its prompt has no content to control yet, so it counts like an
    // empty holder.
    return m_pSeg && !m_pSeg->Is(ES_SEG_HOLDER_PROMPT) ? 1 : 0;
}

void esShapeHolder::Render(esRender* render)
{
    if (!m_pSeg) return;
    esShapeLine::Render(render);
}

elfSubject* esShapeHolder::Load(elfPage* page, elfSubject* parent)
{
    // Empty holders and placeholders add nothing to the page; the caller gets its parent subject
    // back unchanged.
    if (!m_pSeg || IsPlaceHolder()) return parent;
    return esShapeLine::Load(page, parent);
}

// ---------------------------------------------------------------- placeholders

esShapeHolder* esShapeHolder::CreateForeHolder(esStyleSheet* sheet)
{
    esSegPlaceHolder* master = EmptyPlaceholderOf(m_pSeg);
    if (!master) return nullptr;
    esSegPlaceHolder* seg = master->CreateForeHolder(sheet);
    if (!seg) return nullptr;
    // The holder is made only once the segment exists, so a failure above leaves nothing to free.
    auto* holder = new esShapeHolder();
    m_penInfo.CopyTo(&holder->m_penInfo);
    holder->m_dwFlags = kPagePlaceholderFlags;
    holder->m_dwHoldType = m_dwHoldType | ES_HOLD_FOREGROUND;
    holder->SetSeg(seg);
    // GetHoldInfo hands out a record the receiver must free, as ResetPlace also relies on, so the
    // new holder simply takes it over.
    holder->TakeHoldPos(seg->GetHoldInfo());
    return holder;
}

void esShapeHolder::ResetPlace(esShapeHolder* layout)
{
    esUndo* undo = GetUndo();
    // All checks come before GetHoldInfo allocates, so an early return leaks nothing. A layout
    // word of 0x10 shares no bit with 0x3F0F and is refused; one of 0x1 passes. Without an undo
    // manager nothing moves at all.
    if (!undo || !layout || !(layout->m_dwHoldType & kPlaceableKinds)) return;
    if (!layout->m_pSeg || !layout->m_pSeg->isKindOf(esSegHolder::ID())) return;
    tag_HOLDERPOSITION* pos = static_cast<esSegHolder*>(layout->m_pSeg)->GetHoldInfo();
    if (!m_pHoldPos)
        // No record before: undo takes the new one away again (an empty block).
        undo->Rec_Data(this, ES_UNDO_HOLD_POSITION, nullptr, 0);
    else if (std::memcmp(m_pHoldPos, pos, kHoldPosSize) != 0)
    {
        // The old record is copied into the undo block because TakeHoldPos below deletes it. An
        // unchanged place skips this and records nothing.
        void* old = std::malloc(kHoldPosSize);
        if (!old)
        {
            delete pos;
            zApiThrowMemoryException();
        }
        std::memcpy(old, m_pHoldPos, kHoldPosSize);
        undo->Rec_Data(this, ES_UNDO_HOLD_POSITION, old, kHoldPosSize);
    }
    TakeHoldPos(pos);
    SetHoldWord(layout->m_dwHoldType | ES_HOLD_PLACED, undo);
    m_dwHoldType |= ES_HOLD_FOREGROUND;
    // The content follows the layout's place; a text box lays its box out anew there.
    if (m_pSeg && m_pSeg->isKindOf(esSegHolder::ID()))
        static_cast<esSegHolder*>(m_pSeg)->ResetObjectPostion(m_pHoldPos, undo);
    SetModifiedFlags(0);
}

int esShapeHolder::NormalObject(int onBackground)
{
    // A hold word of 0 marks ordinary content with no tie to a layout, so there is nothing to
    // undo.
    if (!m_dwHoldType) return 1;
    TakeHoldPos(nullptr);
    esSegPlaceHolder* place = EmptyPlaceholderOf(m_pSeg);
    if (!place)
    {
        // A holder with real content just drops its hold word and keeps its segment and flags.
        m_dwHoldType = 0;
        return 1;
    }
    if (onBackground)
    {
        // On a background the empty placeholder stays one and keeps its hold word; it gets back
        // the flags a new holder starts with.
        m_dwFlags = ES_HOLDER_FLAGS;
        place->SetHolderBox(nullptr);
        return 1;
    }
    // Only an empty placeholder off the background gets here, and 0 is its answer alone; the other
    // paths return 1.
    m_dwFlags = kPagePlaceholderFlags;
    return 0;
}
