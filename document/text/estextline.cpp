// Text lines: owners, links, stored style records, and the moves of text between lines.
#include "document/style/esfields.h"
#include "document/text/estextline.h"
#include "document/para/escompgroup.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zbytes.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/layout/estmplmark.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextsink.h"

// Keeps a line of text, with its embedded objects, linked among its siblings and moves characters
// and objects between lines. Text and fonts are parallel arrays behind a gap; for an object
// character the font entry is instead its index in the object list, so code that moves or drops
// objects rewrites those entries. Moves go through AppendSpan and MoveTail, single-character
// exchanges through EvictChar and PlaceObject. Code that indexes the arrays directly closes the
// gap first. Undo blocks name lines by identifier, and Undata turns a replayed block into its own
// reverse.
const WCHAR esTextLine::classid_esTextLine[] = u"esTextLine";
ZOBJECT_IDENTITY(esTextLine, esText)

// ---------------------------------------------------------------- owners

esLineBox* esTextLine::GetOwnBox() const
{
    return m_pParent && m_pParent->isKindOf(esLineBox::ID()) ? static_cast<esLineBox*>(m_pParent) : nullptr;
}

esObject* esTextLine::GetOwnObj() const
{
    esLineBox* box = GetOwnBox();
    return box ? box->GetParent() : nullptr;
}

// Climbs from a line inside a formula to the line that carries the formula: equation box, owning
// object, then that object's line. The box type is compared by its low byte only. pos receives the
// object's position there, and stays untouched when the climb fails before reaching an object.
esTextLine* esTextLine::GetOwnLine(int* pos) const
{
    esLineBox* box = GetOwnBox();
    if (!box || (box->type() & 0xFF) != ES_BOX_EQUATION) return nullptr;
    esObject* owner = box->GetParent();
    if (!owner || !owner->isKindOf(esChrObj::ID())) return nullptr;
    esChrObj* obj = static_cast<esChrObj*>(owner);
    if (pos) *pos = obj->Pos();
    return obj->GetOwnLine();
}

// A paragraph is a top line even without a parent; another line needs a parent, and one that is
// not an equation box.
int esTextLine::IsTopLine() const
{
    if (Is(ES_TYPE_PARA)) return 1;
    return m_pParent && m_pParent->type() != ES_BOX_EQUATION ? 1 : 0;
}

int esTextLine::GetNextObjID()
{
    return m_pNext ? m_pNext->GetID(0) : 0;
}

ePos esTextLine::begin()
{
    return ePos(this, 0, GetBulletType() ? ES_TRIM_BEFORE : ES_TRIM_NORMAL);
}

// ---------------------------------------------------------------- queries

int esTextLine::GetSkipPos(int pos, WORD limit, int backward) const
{
    if (backward)
    {
        int p = pos < m_nLength ? pos : m_nLength;
        while (p > 0 && GetAt(p - 1) < limit) p--;
        return p;
    }
    int p = pos > 0 ? pos : 0;
    while (p < m_nLength && GetAt(p) < limit) p++;
    return p;
}

// Counts what is neither blank nor control, plus objects, whose code is below 32 and so needs its
// own test. The range is half open and clipped to the line: "a b" over 0 to 3 gives 2.
int esTextLine::GetBatchesCount(const eRange& range) const
{
    int count = 0;
    const int b = range.GetEnd() < m_nLength ? range.GetEnd() : m_nLength;
    for (int i = range.GetStart() > 0 ? range.GetStart() : 0; i < b; i++)
    {
        const WCHAR c = GetAt(i);
        if (c > 32 || c == ES_CHR_OBJECT) count++;
    }
    return count;
}

int esTextLine::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esObject::IsEqual(other, sheet) || !other->isKindOf(esTextLine::ID())) return 0;
    esTextLine* o = static_cast<esTextLine*>(other);
    if (o->m_wFont != m_wFont || o->m_nLength != m_nLength || o->m_wObjCount != m_wObjCount ||
        o->m_wLineExtra != m_wLineExtra)
        return 0;
    for (int i = 0; i < m_nLength; i++)
    {
        if (o->GetAt(i) != GetAt(i)) return 0;
        // Object characters carry list indexes, compared through the objects below.
        if (GetAt(i) > 8 && o->GetFontAt(i) != GetFontAt(i)) return 0;
        // An object present on one side only makes the lines differ; a position without an object
        // on either side passes.
        esChrObj* a = GetChrObj(i);
        esChrObj* b = o->GetChrObj(i);
        if ((a == nullptr) != (b == nullptr) || (a && !a->IsEqual(b, sheet))) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- tree

void esTextLine::Detach()
{
    esLineBox* box = GetOwnBox();
    if (m_pNext)
        m_pNext->m_pPrev = m_pPrev;
    else if (box && box->m_pLast == this)
        box->m_pLast = m_pPrev;
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    else if (box && box->m_pFirst == this)
        box->m_pFirst = m_pNext;
    m_pNext = m_pPrev = nullptr;
    SetParent(nullptr);
}

// With keep set nothing happens and the line itself is returned; otherwise the line is freed and
// the answer is null. The caret must move before Detach, which clears the neighbour links used to
// find it a new place.
esObject* esTextLine::DeleteSlef(int, int keep)
{
    if (keep) return this;
    // A controller whose caret stands on this line, or on a line within it (a formula in an
    // undone paragraph), moves to a neighbour first, so it never holds a freed line.
    if (esTextSink* ui = GetTextSink())
    {
        if (HoldsObject(ui->GetCaretOwner()))
            if (esTextLine* other = m_pPrev ? m_pPrev : m_pNext)
                ui->CancelSel(ePos(other, 0, ES_TRIM_NORMAL));
        // A composition shown here ends with it: the group must not keep a freed line.
        if (HoldsObject(ui->GetCompositionLine())) ui->EndComposition();
    }
    Detach();
    delete this;
    return nullptr;
}

void esTextLine::NoramlizeType()
{
    m_wType = isKindOf(u"esParaLine") ? ES_TYPE_PARA : ES_TYPE_EQLINE;
}

void esTextLine::OnPreInsert(esStyleSheet*)
{
    if (!m_wObjCount) return;
    // Runs from the end because a deletion shifts the characters behind it; the positions still to
    // visit keep their indexes.
    for (int i = m_nLength - 1; i >= 0; i--)
    {
        const WCHAR c = GetAt(i);
        if (c < ES_CHR_BOOKMARK || c > ES_CHR_OBJECT) continue;
        esChrObj* obj = GetChrObj(i);
        // A paragraph loses objects of type 130 that are not registered, while an equation line
        // loses any code in this range except the object code itself.
        bool remove = false;
        if (Is(ES_TYPE_PARA))
            remove = obj && obj->Is(130) && !static_cast<esTmplBookMark*>(obj)->IsRegistered();
        else if (Is(ES_TYPE_EQLINE))
            remove = c != ES_CHR_OBJECT;
        if (remove) DeleteForRange(i, i + 1, 1);
    }
}

void esTextLine::SetModifiedFlagsDown()
{
    // A line already marked is not descended into again, so objects are reached only on the first
    // marking.
    if (m_bModified) return;
    for (int k = 0; k < m_wObjCount; k++)
        if (m_ppObjs[k]) m_ppObjs[k]->SetModifiedFlags(0);
    m_bModified = 1;
}

// Compacts the object list in place, keeping the first n non-null entries in order, and rewrites
// the font entry at each kept object's position to its new index. Callers that cleared a slot
// count the survivors and pass that number: a list of A, null, B with n 2 becomes A, B, and B's
// character changes from index 2 to 1.
void esTextLine::RebuildObjectList(WORD n)
{
    CloseGap();
    int kept = 0;
    for (int k = 0; k < m_wObjCount && kept < n; k++)
    {
        esChrObj* obj = m_ppObjs[k];
        if (!obj) continue;
        m_ppObjs[kept] = obj;
        if (obj->Pos() >= 0 && obj->Pos() < m_nLength) m_pFonts[obj->Pos()] = (WORD)kept;
        kept++;
    }
    m_wObjCount = (WORD)kept;
    if (!kept) ReleaseObjectList();
}

int esTextLine::IsTaller()
{
    for (int i = 0; i < m_nLength; i++)
    {
        if (GetAt(i) != ES_CHR_OBJECT) continue;
        esChrObj* obj = GetChrObj(i);
        if (obj && obj->IsTaller()) return 1;
    }
    return 0;
}

// Asks each object even after one has reported a change; the line is marked modified when at least
// one did.
int esTextLine::CheckDynamicChange()
{
    int changed = 0;
    for (int k = 0; k < m_wObjCount; k++)
        if (m_ppObjs[k] && m_ppObjs[k]->CheckDynamicChange()) changed = 1;
    if (changed) m_bModified = 1;
    return changed;
}

// ---------------------------------------------------------------- stored forms

void esTextLine::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esText::CopyFrom(other, exchanger);
    if (!other || other == this || !other->isKindOf(esTextLine::ID())) return;
    m_wLineExtra = static_cast<const esTextLine*>(other)->m_wLineExtra;
}

void esTextLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esText::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
        ar.WriteShort(m_wLineExtra);
    else if (!sheet || sheet->version() > 0x01080620)
        m_wLineExtra = ar.ReadInt16();
}

void esTextLine::WriteStyle(zArchive& ar, esStyleSheet*, const eRange&)
{
    ar.WriteShort(m_wLineExtra);
}

// Must consume exactly the bytes the record holds for its version, since whatever follows is read
// from where this stops. An equation line answers 3; a paragraph's record answers the flag byte
// found in it, and the line becomes an equation line.
BYTE esTextLine::ReadStyle(zArchive& ar, esStyleSheet* sheet)
{
    const DWORD v = esStyleSheet::version(sheet);
    if (Is(ES_TYPE_EQLINE))
    {
        m_wLineExtra = v >= 0x01080621 ? ar.ReadInt16() : 0;
        return 3;
    }
    // A paragraph's record: read and dropped, since this line is not a paragraph.
    BYTE result = 0;
    if (v >= 0x0200012F)
    {
        ar.ReadWord();
        result = ar.ReadByte();
        ar.ReadInt16();
        ar.ReadInt16();
        if (v >= 0x02000432)
        {
            ar.ReadWord();
            ar.ReadWord();
        }
        // Each of the three low bits announces one more word: props 5 is followed by two words,
        // props 0 by none.
        const BYTE props = ar.ReadByte();
        for (int bit = 0; bit < 3; bit++)
            if (props & (1 << bit)) ar.ReadWord();
    }
    else
    {
        // The older form grows with the version. At 0x01080621 with the top style bit clear it is
        // the style word, two shorts and one word, 8 bytes in all, and the result stays 0.
        const WORD style = ar.ReadWord();
        if (style & 0x8000)
        {
            if (v >= 0x01070614) result = ar.ReadByte();
            else result |= 2;
        }
        ar.ReadInt16();
        if (v >= 0x01080621) ar.ReadInt16();
        if (v >= 0x0106070B) ar.ReadWord();
        if (v >= 0x0200002E) ar.ReadWord();
    }
    m_wLineExtra = 0;
    m_wType = ES_TYPE_EQLINE;
    return result;
}

// ---------------------------------------------------------------- moving text

void esTextLine::AppendSpan(esTextLine* src, int start, int n)
{
    src->CloseGap();
    std::vector<int> moving;
    for (int k = 0; k < src->m_wObjCount; k++)
    {
        esChrObj* obj = src->m_ppObjs[k];
        if (obj && obj->Pos() >= start && obj->Pos() < start + n) moving.push_back(k);
    }
    // Both ends are noted before room is made, because the new characters and list slots are
    // addressed from them.
    const int at = m_nLength;
    const int base = m_wObjCount;
    AllocMemory(at, n, (int)moving.size());
    memcpy(m_pText + at, src->m_pText + start, sizeof(WCHAR) * (size_t)n);
    memcpy(m_pFonts + at, src->m_pFonts + start, sizeof(WORD) * (size_t)n);
    for (size_t j = 0; j < moving.size(); j++)
    {
        esChrObj* obj = src->m_ppObjs[moving[j]];
        // The source forgets the object, so that cutting its span destroys nothing.
        src->m_ppObjs[moving[j]] = nullptr;
        m_ppObjs[base + j] = obj;
        // An object at 2 in a span starting at 1, appended at 10, lands on 11. Its copied font
        // entry still holds the index from the source's list, so it is replaced below by the index
        // in this one.
        obj->SetPos(obj->Pos() - start + at);
        obj->SetParent(this);
        m_pFonts[obj->Pos()] = (WORD)(base + j);
    }
}

void esTextLine::MoveTail(esTextLine* src, int from)
{
    const int n = src->m_nLength - from;
    if (n <= 0) return;
    AppendSpan(src, from, n);
    src->DeleteForRange(from, src->m_nLength, 1);
}

// Takes the last n characters of src, not the first, and appends them here: n 2 from "abcdef"
// brings "ef" and leaves "abcd". A larger n is clipped to the whole line. Answers 0 when nothing
// moves.
int esTextLine::TransferText(esTextLine* src, int n, esUndo* undo)
{
    if (!src || src == this || n <= 0) return 0;
    if (n > src->m_nLength) n = src->m_nLength;
    if (n <= 0) return 0;
    if (undo)
    {
        int* block = static_cast<int*>(malloc(3 * sizeof(int)));
        if (block)
        {
            // Receiver, source, count. Undata finds the lines again through these identifiers and
            // swaps the first two to make the redo.
            block[0] = GetID(0);
            block[1] = src->GetID(0);
            block[2] = n;
            undo->Rec_Data(this, ES_UNDO_TRANSFER_TEXT, block, 3 * sizeof(int));
        }
    }
    MoveTail(src, src->m_nLength - n);
    if (src->m_nLength == 0) src->ClearAllContent(1);
    SetModifiedFlags(0);
    src->SetModifiedFlags(0);
    return 1;
}

// Appends the whole of src without an undo record. Unlike TransferAppend it does not report the
// new characters through OnChrChange.
void esTextLine::TransferFrom(esTextLine* src)
{
    if (!src || src == this || src->m_nLength == 0) return;
    MoveTail(src, 0);
    src->ClearAllContent(1);
    SetModifiedFlags(0);
}

void esTextLine::TransferAppend(esTextLine* src)
{
    if (!src || src == this || src->m_nLength == 0) return;
    const int at = m_nLength;
    MoveTail(src, 0);
    src->ClearAllContent(1);
    OnChrChange(at, m_nLength - at);
    SetModifiedFlags(0);
}

// Moves a span but keeps the source's length: blanks with font 0 take its place, so positions
// behind it stay valid. A span running past the end is clipped; start 8 and n 5 in a line of 10
// moves 2 characters.
void esTextLine::TransferFromEx(esTextLine* src, int start, int n)
{
    if (!src || src == this || n <= 0 || start < 0 || start >= src->m_nLength) return;
    if (n > src->m_nLength - start) n = src->m_nLength - start;
    AppendSpan(src, start, n);
    for (int i = start; i < start + n; i++)
    {
        src->m_pText[i] = 32;
        src->m_pFonts[i] = 0;
    }
    // The moved objects left null slots. Passing the exact number of survivors closes the holes
    // without dropping a live object.
    int kept = 0;
    for (int k = 0; k < src->m_wObjCount; k++)
        if (src->m_ppObjs[k]) kept++;
    src->RebuildObjectList((WORD)kept);
    src->OnChrChange(start, n);
    src->SetModifiedFlags(0);
    SetModifiedFlags(0);
}

// A new empty line of this line's kind, made by the parent and inserted after (or before) this
// one; null without a parent or when the parent makes no line of that kind.
esTextLine* esTextLine::InsertSibling(int after, esUndo* undo)
{
    if (!m_pParent) return nullptr;
    esObject* created = m_pParent->CreateObject(m_wType);
    if (!created) return nullptr;
    // Nothing has taken the object over yet, so one of the wrong kind is deleted here.
    if (!created->isKindOf(esTextLine::ID()))
    {
        delete created;
        return nullptr;
    }
    esTextLine* line = static_cast<esTextLine*>(created);
    line->m_wFont = m_wFont;
    m_pParent->Insert(line, this, after);
    if (undo) line->SetUnAddInfo();
    return line;
}

// Moves the text from pos on to a new line after this one and returns that line; pos equal to the
// length gives an empty line. Adding the line is recorded before the text move, so undoing in
// reverse returns the text before the line goes.
esTextLine* esTextLine::BreakAt(int pos, WORD, esUndo* undo)
{
    if (pos < 0 || pos > m_nLength || IsInvisiable(1)) return nullptr;
    esTextLine* line = InsertSibling(1, undo);
    if (!line) return nullptr;
    line->TransferText(this, m_nLength - pos, undo);
    OnContentChanged();
    SetModifiedFlags(0);
    return line;
}

esTextLine* esTextLine::BreakAtFirst(WORD, esUndo* undo)
{
    return InsertSibling(0, undo);
}

// Joins this line to the end of the previous one and frees it, so the caller must go on with the
// returned line. Null means nothing changed.
esTextLine* esTextLine::LinkToBackLine(esStyleSheet*, esCaret* caret)
{
    esTextLine* prev = m_pPrev;
    if (!prev || IsInvisiable(1) || prev->IsInvisiable(1)) return nullptr;
    const int old = prev->m_nLength;
    if (caret && caret->WellUpin(this, 1))
    {
        // Read before the transfer empties the line. With 5 characters in the previous line and
        // the caret at 2, it ends at 7.
        const int index = caret->Pos();
        prev->TransferText(this, m_nLength, m_pUndo);
        caret->Reset(prev, old + index, ES_TRIM_NORMAL);
    }
    else if (m_nLength)
        prev->TransferText(this, m_nLength, m_pUndo);
    SetModifiedFlags(0);
    // Recorded after the text has left and while the line is still linked; undo then brings the
    // line back before the text is returned to it.
    SetUnDelInfo();
    Detach();
    delete this;
    return prev;
}

// Puts a new line before this one and swaps storage with it, so the new line carries the text and
// this one keeps the storage the new line came with.
esTextLine* esTextLine::Reproduce()
{
    esLineBox* box = GetOwnBox();
    if (!box) return nullptr;
    esTextLine* fresh = MakeNew();
    if (!fresh) return nullptr;
    fresh->m_wType = m_wType;
    fresh->m_wFont = m_wFont;
    fresh->m_wLineExtra = m_wLineExtra;
    fresh->SwapStorage(*this);
    box->Insert(fresh, this, 0);
    fresh->SetModifiedFlags(0);
    SetModifiedFlags(0);
    return fresh;
}

// ---------------------------------------------------------------- replacing one character

namespace
{
WORD BlockWord(const void* data, int offset)
{
    return zWordAt(static_cast<const BYTE*>(data) + offset);
}

// Stores the words low byte first and sets size in bytes. The block comes from malloc because
// RecordReplace releases an unrecorded one with free.
void* MallocWords(std::initializer_list<WORD> words, int& size)
{
    size = (int)(words.size() * 2);
    BYTE* block = static_cast<BYTE*>(malloc((size_t)size));
    if (!block) zApiThrowMemoryException();
    int k = 0;
    for (WORD w : words)
    {
        block[k++] = (BYTE)(w & 0xFF);
        block[k++] = (BYTE)(w >> 8);
    }
    return block;
}
} // namespace

// Returns a malloc block from which Unreplace can restore the character at i, or null with nothing
// changed when i is outside the line, the code is another control, or the object is not an
// esCharEx. A plain character stays in place for the caller to overwrite; an object is destroyed.
void* esTextLine::EvictChar(int i, int& size, WORD& font)
{
    if (i < 0 || i >= m_nLength) return nullptr;
    CloseGap();
    const WCHAR c = m_pText[i];
    if (c >= 32)
    {
        font = m_pFonts[i];
        // The position is split into two words: 70000 is stored as 0x1170 and 0x0001. With
        // character and font the block has 8 bytes.
        return MallocWords({(WORD)(i & 0xFFFF), (WORD)((DWORD)i >> 16), (WORD)c, font}, size);
    }
    if (c != ES_CHR_OBJECT) return nullptr;
    esChrObj* obj = GetChrObj(i);
    if (!obj || !obj->isKindOf(esCharEx::ID())) return nullptr;
    zMemory memory(256);
    {
        zArchive out(&memory, 0);
        out.WriteDWord((DWORD)i);
        out.WriteWord(ES_CHR_OBJECT);
        obj->Serialize(out, nullptr, 0);
        out.Close();
    }
    // Taken from the object, since the font entry at its position is a list index.
    font = static_cast<esCharEx*>(obj)->GetFont();
    size = (int)memory.GetLength();
    void* block = memory.Detach();
    if (!block) zApiThrowMemoryException();
    // The object goes; until the caller stores the new character a space stands in its place,
    // so the line never names a missing object.
    const WORD k = m_pFonts[i];
    m_ppObjs[k] = nullptr;
    delete obj;
    m_pText[i] = 32;
    m_pFonts[i] = 0;
    int kept = 0;
    for (int j = 0; j < m_wObjCount; j++)
        if (m_ppObjs[j]) kept++;
    RebuildObjectList((WORD)kept);
    return block;
}

// The eviction's block goes to the open history, or is freed without one.
static void RecordReplace(esTextLine* line, void* block, int size)
{
    if (esObject::GetUndo())
        esObject::GetUndo()->Rec_Data(line, ES_UNDO_REPLACE_CHAR, block, size);
    else
        free(block);
}

// Overwrites the character at i, so the length does not change. Any object that stood there must
// already have been evicted, or its list slot would lose its character.
void esTextLine::PlaceObject(int i, esChrObj* obj)
{
    const int k = AppendChrObjt(obj);
    obj->SetPos(i);
    CloseGap();
    m_pText[i] = ES_CHR_OBJECT;
    m_pFonts[i] = (WORD)k;
}

int esTextLine::Replace(int i, WCHAR ch, int kind, esFontSheet* sheet)
{
    // Codes below 32 are placeholders and controls: a bare one would break the line.
    if (ch < 32) return 0;
    int size = 0;
    WORD old = 0;
    void* block = EvictChar(i, size, old);
    if (!block) return 0;
    RecordReplace(this, block, size);
    CloseGap();
    m_pText[i] = ch;
    // With a sheet the new font is derived from the evicted character's font; without one that
    // font is kept as it is.
    m_pFonts[i] = sheet ? sheet->MakeMathFont(ch, kind, old, 0) : old;
    OnChrChange(i, 1);
    SetModifiedFlags(0);
    return 1;
}

// On 1 the line owns obj; on 0 nothing changed and obj is still the caller's.
int esTextLine::Replace(int i, esCharEx* obj)
{
    if (!obj) return 0;
    int size = 0;
    WORD old = 0;
    void* block = EvictChar(i, size, old);
    if (!block) return 0;
    RecordReplace(this, block, size);
    PlaceObject(i, obj);
    OnChrChange(i, 1);
    SetModifiedFlags(0);
    return 1;
}

// Exchanges a recorded character with the present one. Getting data itself back means nothing was
// changed; a different pointer is the reverse block, with size set to match, and data is not freed
// here.
void* esTextLine::Unreplace(void* data, int& size)
{
    // Eight bytes are the fixed part: four for the position, two for the character, two for the
    // font or, for an object, its type.
    if (!data || size < 8) return data;
    const DWORD at = (DWORD)BlockWord(data, 0) | ((DWORD)BlockWord(data, 2) << 16);
    const WCHAR ch = BlockWord(data, 4);
    // Compared unsigned, so a position with the top bit set is refused instead of turning into a
    // negative index.
    if (at >= (DWORD)m_nLength || (ch != ES_CHR_OBJECT && ch < 32)) return data;
    const int i = (int)at;
    // The object is read back before anything changes, so a damaged block changes nothing.
    esChrObj* obj = nullptr;
    if (ch == ES_CHR_OBJECT)
    {
        try
        {
            esObject* made = CreateObject(BlockWord(data, 6));
            if (!made) return data;
            if (!made->isKindOf(esCharEx::ID()))
            {
                delete made;
                return data;
            }
            obj = static_cast<esChrObj*>(made);
            zMemory memory(256);
            // The type word at offset 6 has already served to create the object, so its stored
            // form is read from offset 8.
            memory.Write(static_cast<const BYTE*>(data) + 8, (unsigned)(size - 8));
            zArchive in(&memory, 1);
            obj->Serialize(in, nullptr, 0);
        }
        catch (int)
        {
            delete obj;
            return data;
        }
    }
    int redoSize = 0;
    WORD old = 0;
    void* redo = EvictChar(i, redoSize, old);
    if (!redo)
    {
        delete obj;
        return data;
    }
    if (obj)
        PlaceObject(i, obj);
    else
    {
        CloseGap();
        m_pText[i] = ch;
        m_pFonts[i] = BlockWord(data, 6);
    }
    OnChrChange(i, 1);
    SetModifiedFlags(0);
    size = redoSize;
    return redo;
}

// ---------------------------------------------------------------- undo

void* esTextLine::Undata(WORD& code, void* data, int& size)
{
    // A replayed record may destroy an object of this line that holds the controller's caret (a
    // table's cell, a formula's line): the caret waits before that object, so that nothing of the
    // step reads a freed line; the step puts the selection back when it ends.
    if (esTextSink* ui = m_wObjCount ? GetTextSink() : nullptr)
    {
        // Climbs from the caret's owner to the ancestor that is a direct child of this line; it
        // ends in null when the caret is elsewhere.
        const esObject* inner = ui->GetCaretOwner();
        while (inner && inner != this && inner->GetParent() != this) inner = inner->GetParent();
        if (inner && inner != this && inner->isKindOf(esChrObj::ID()))
            ui->CancelSel(ePos(this, std::min(static_cast<const esChrObj*>(inner)->Pos(), m_nLength), ES_TRIM_NORMAL));
    }
    if (code == ES_UNDO_REPLACE_CHAR) return Unreplace(data, size);
    if (code == ES_UNDO_FONT_CORRECTION || code == ES_UNDO_PUNCTUATION) return ExchangeCharForUndo(code, data, size);
    if (code == ES_UNDO_PINYIN_ADDED || code == ES_UNDO_PINYIN_REMOVED)
    {
        // Works on a copy of size, so a failed pinyin step leaves code, data and size as they
        // were.
        int length = size;
        void* reverse = code == ES_UNDO_PINYIN_ADDED ? OnUnPinYin(data, length) : OnPinYin(data, length);
        if (!reverse) return data;
        // The code flips with the block, so that replaying the returned record does the opposite
        // step.
        code = code == ES_UNDO_PINYIN_ADDED ? ES_UNDO_PINYIN_REMOVED : ES_UNDO_PINYIN_ADDED;
        size = length;
        return reverse;
    }
    if (code != ES_UNDO_TRANSFER_TEXT) return esText::Undata(code, data, size);
    if (!data || size < (int)(3 * sizeof(int)) || !m_pUndo) return data;
    int* block = static_cast<int*>(data);
    esObject* first = m_pUndo->GetAt(block[0]);
    esObject* second = m_pUndo->GetAt(block[1]);
    if (!first || !second || !first->isKindOf(esTextLine::ID()) || !second->isKindOf(esTextLine::ID())) return data;
    // The receiver gives the characters back; exchanging the identifiers makes the redo.
    static_cast<esTextLine*>(second)->TransferText(static_cast<esTextLine*>(first), block[2], nullptr);
    std::swap(block[0], block[1]);
    return data;
}

void esTextLine::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UNDO_LINE_EXTRA) return esText::Undo(code, out, in);
    esSwapFieldValue(code, out, in, m_wLineExtra);
}

// An end of the range narrows the work only when it belongs to this line: in a line of 10, a start
// at 4 here and an end in another line cover 4 to 10. A negative end position counts as the line's
// end.
void esTextLine::Relayout(const eRange& range)
{
    int a = 0, b = m_nLength;
    if (range.pos1().Owner() == this) a = std::max(0, range.pos1().Pos());
    if (range.pos2().Owner() == this && range.pos2().Pos() >= 0) b = std::min(m_nLength, range.pos2().Pos());
    for (int i = a; i < b; i++)
    {
        if (GetAt(i) != 8) continue;
        esChrObj* obj = GetChrObj(i);
        if (!obj) continue;
        // Template items lay out again through their own boxes; other objects are only marked.
        if (obj->isKindOf(esTextItem::ID()))
            static_cast<esTextItem*>(obj)->Relayout();
        else
            obj->SetModifiedFlags(0);
    }
    SetModifiedFlags(0);
}

// Looks at the direct parent only, so a line in a formula inside a cell gets null; the table
// getters below look exactly one level higher.
esCell* esTextLine::GetOwnCell() const
{
    return m_pParent && m_pParent->isKindOf(esCell::ID()) ? static_cast<esCell*>(m_pParent) : nullptr;
}

esCellEx* esTextLine::GetOwnCellEx() const
{
    return m_pParent && m_pParent->isKindOf(esCellEx::ID()) ? static_cast<esCellEx*>(m_pParent) : nullptr;
}

esTable* esTextLine::GetOwnTable() const
{
    esObject* owner = m_pParent ? m_pParent->GetParent() : nullptr;
    return owner && owner->isKindOf(esTable::ID()) ? static_cast<esTable*>(owner) : nullptr;
}

esTopTable* esTextLine::GetOwnTopTable() const
{
    esObject* owner = m_pParent ? m_pParent->GetParent() : nullptr;
    return owner && owner->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(owner) : nullptr;
}

// Dissolves a template with one box and one non-empty line into its text, placed at the template's
// position. item must be the object at at. A slot of 3 characters at 4 then fills 4 to 6 and the
// answer is 3; on 0 nothing changed and item still exists.
int esTextLine::TransferInsert(int at, esTextItem* item)
{
    if (!item || item->GetBoxCount() != 1 || at < 0 || at >= m_nLength) return 0;
    esTextLine* src = item->box(0)->GetFirst();
    if (!src || src->m_pNext || src->length() == 0) return 0;
    const int n = src->length();
    // The template's character goes; its slot is no longer in the list.
    DeleteForRange(at, at + 1, 0);
    // src belongs to the item's box, so the item may be deleted only after this insertion.
    InsertText(src, at, 0);
    delete item;
    return n;
}
