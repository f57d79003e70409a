// The undo records of a character store: recording deletions, and replaying every record the
// store writes into the reverse record. A record is outside input once a history has been
// stored and read back, so each block is checked against its size and the text before anything
// changes; a block that does not fit is handed back unchanged with its code.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esfields.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"

namespace estextundo_detail
{

// Blocks come from malloc because they are released with free. A failed allocation throws, so
// callers use the result without a null test.
void* NewBlock(int size)
{
    void* block = malloc((size_t)size);
    if (!block) zApiThrowMemoryException();
    return block;
}

// For codes 4 to 8 the font entry is an index into the object list, not a font, so a raw run
// containing one cannot be inserted without its object.
bool HasObjectCode(const WCHAR* codes, int n)
{
    for (int i = 0; i < n; i++)
        if (codes[i] >= 4 && codes[i] <= 8) return true;
    return false;
}
} // namespace estextundo_detail

using namespace estextundo_detail;

// Must run before the characters are removed, since it reads them from the text. The range is
// clamped first, and an empty one records nothing.
void esText::RecordDeletion(int a, int b)
{
    if (!m_pUndo) return;
    if (a < 0) a = 0;
    if (b > m_nLength) b = m_nLength;
    if (a >= b) return;
    int size = 0;
    // The last argument 0 asks for the rich form, the one that ES_UNDO_RICH_CHARS revives; 1 would
    // give raw codes and fonts.
    void* data = GetData(a, b - a, size, 0);
    m_pUndo->Rec_Data(this, ES_UNDO_RICH_CHARS, data, size);
}

// Replaces p characters at position at by the s characters in the block and returns the record
// that swaps them back. The block is a head of three fields (at, s, p), then s codes, then s
// fonts. Null means the record was refused before the text, code or size changed.
void* esText::ReplaceStringForUndo(WORD& code, const void* block, int& size)
{
    const bool longForm = code == ES_UNDO_REPLACE_STRING_LONG;
    const int head = longForm ? 12 : 6;
    if (!block || size < head) return nullptr;
    const int at = longForm ? esRecordField<int>(block, 0) : esRecordField<WORD>(block, 0);
    const int s = longForm ? esRecordField<int>(block, 4) : esRecordField<WORD>(block, 2);
    const int p = longForm ? esRecordField<int>(block, 8) : esRecordField<WORD>(block, 4);
    // The limits are tested by division and subtraction so that large counts cannot overflow. A
    // short record of 14 bytes leaves 8 after its head, so s may be 2 at most.
    if (at < 0 || s < 0 || p < 0 || s > (size - head) / 4 || at > m_nLength || p > m_nLength - at)
        return nullptr;
    // The spare element keeps data() pointing at real storage when s is 0.
    std::vector<WCHAR> codes((size_t)s + 1);
    std::vector<WORD> fonts((size_t)s + 1);
    if (s)
    {
        memcpy(codes.data(), static_cast<const BYTE*>(block) + head, (size_t)s * 2);
        memcpy(fonts.data(), static_cast<const BYTE*>(block) + head + 2 * (size_t)s, (size_t)s * 2);
    }
    // Object characters never travel in this record: a placeholder without its object, or an
    // object dropped without a trace, would break the text.
    if (HasObjectCode(codes.data(), s)) return nullptr;
    for (int i = at; i < at + p; i++)
        if (GetAt(i) >= 4 && GetAt(i) <= 8) return nullptr;
    // The reverse takes the short form whenever it fits, so that short records keep their bytes.
    const bool longReverse = at > 0xFFFF || p > 0xFFFF || s > 0xFFFF;
    const int reverseHead = longReverse ? 12 : 6;
    // Each replaced character takes four bytes, two for its code and two for its font: replacing 3
    // characters gives a short reverse of 6 + 12 = 18 bytes.
    const int reverseSize = reverseHead + 4 * p;
    BYTE* reverse = static_cast<BYTE*>(NewBlock(reverseSize));
    if (longReverse)
    {
        // The counts trade places: p is stored where s was read, so replaying the reverse inserts
        // the old characters and removes the new ones.
        const int32_t fields[3] = {at, p, s};
        memcpy(reverse, fields, sizeof(fields));
    }
    else
    {
        esPutRecordField<WORD>(reverse, 0, (WORD)at);
        esPutRecordField<WORD>(reverse, 2, (WORD)p);
        esPutRecordField<WORD>(reverse, 4, (WORD)s);
    }
    // The old characters must be copied before the deletion below. The fonts follow all the codes:
    // with p = 3 in the short form, codes sit at 6, 8 and 10 and fonts at 12, 14 and 16.
    for (int i = 0; i < p; i++)
    {
        esPutRecordField<WORD>(reverse, reverseHead + 2 * i, GetAt(at + i));
        esPutRecordField<WORD>(reverse, reverseHead + 2 * p + 2 * i, GetFontAt(at + i));
    }
    // Until it is returned, the reverse block belongs to this method, so it is freed if the edit
    // throws.
    try
    {
        DeleteForRange(at, at + p, 1);
        InsertChar_Sub(at, codes.data(), fonts.data(), s);
    }
    catch (...)
    {
        free(reverse);
        throw;
    }
    SetModifiedFlags(0);
    code = longReverse ? ES_UNDO_REPLACE_STRING_LONG : ES_UNDO_REPLACE_STRING;
    size = reverseSize;
    return reverse;
}

// Replays one record and returns its reverse, setting code and size to match. A refused record
// comes back as the same pointer with code and size untouched. Some cases also return the same
// block on success, rewritten or relabelled as its own reverse, so pointer equality alone does not
// mean refusal.
void* esText::Undata(WORD& code, void* data, int& size)
{
    try
    {
        switch (code)
        {
        case ES_UNDO_TYPED:
        case ES_UNDO_COMPOSED:
        case ES_UNDO_INSERTED_TEXT:
        {
            if (!data || size < 8) return data;
            const int start = esRecordField<int>(data, 0), n = esRecordField<int>(data, 4);
            // Comparing with the remaining length avoids overflow in start + n. In a text of 10
            // characters, start 8 with n 3 is refused because only 2 remain.
            if (start < 0 || n < 0 || start > m_nLength || n > m_nLength - start) return data;
            const int rich = code == ES_UNDO_INSERTED_TEXT;
            // Raw data carries no objects: a typed run that now holds one stays, rather than
            // losing the object for good.
            if (!rich)
                for (int i = start; i < start + n; i++)
                    if (GetAt(i) >= 4 && GetAt(i) <= 8) return data;
            int length = 0;
            // The characters have to be saved before DeleteForRange removes them.
            void* reverse = GetData(start, n, length, rich ? 0 : 1);
            DeleteForRange(start, start + n, 1);
            code = rich ? ES_UNDO_RICH_CHARS : ES_UNDO_RAW_CHARS;
            size = length;
            return reverse;
        }
        case ES_UNDO_RAW_CHARS:
        {
            if (!data || size < 8) return data;
            const int start = esRecordField<int>(data, 0), n = esRecordField<int>(data, 4);
            // Eight bytes of head and four per character: a block of 20 bytes can hold 3
            // characters at most.
            if (start < 0 || start > m_nLength || n < 0 || n > (size - 8) / 4) return data;
            const WCHAR* codes = reinterpret_cast<const WCHAR*>(static_cast<const BYTE*>(data) + 8);
            const WORD* fonts = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(data) + 8 + 2 * n);
            if (HasObjectCode(codes, n)) return data;
            InsertChar_Sub(start, codes, fonts, n);
            // The block starts with the same start and count that ES_UNDO_TYPED reads, so it
            // serves as the reverse once its size is cut to 8.
            code = ES_UNDO_TYPED;
            size = 8;
            return data;
        }
        case ES_UNDO_RICH_CHARS:
        {
            ReviveChars(data, size, m_pUndo ? m_pUndo->GetOleDoc() : nullptr);
            // As with raw characters, the block is reused: the reverse reads just its first two
            // ints, as start and count.
            code = ES_UNDO_INSERTED_TEXT;
            size = 8;
            return data;
        }
        case ES_UNDO_OBJECT_ADDED:
        {
            if (!data || size < 4) return data;
            const int pos = esRecordField<int>(data, 0);
            esChrObj* obj = GetChrObj(pos);
            if (!obj) return data;
            zMemory memory(4096);
            zArchive ar(&memory, 0);
            // The object is written out while it still exists; the deletion below takes it from
            // the text.
            obj->SerializeForRevive(ar);
            ar.Close();
            obj->SetModifiedFlags(0);
            DeleteForRange(pos, pos + 1, 1);
            code = ES_UNDO_OBJECT_DATA;
            size = (int)memory.GetLength();
            // Detach hands the buffer to the caller, so it outlives the local memory file.
            return memory.Detach();
        }
        case ES_UNDO_OBJECT_DATA:
        {
            esChrObj* obj = ReviveObj(data, size, m_pUndo ? m_pUndo->GetOleDoc() : nullptr);
            if (!obj) return data;
            obj->SetModifiedFlags(0);
            void* reverse = NewBlock(4);
            // The position is taken from the revived object itself, and those four bytes are all
            // that removing it again needs.
            const int pos = obj->Pos();
            memcpy(reverse, &pos, 4);
            code = ES_UNDO_OBJECT_ADDED;
            size = 4;
            return reverse;
        }
        case ES_UNDO_REPLACE_STRING:
        case ES_UNDO_REPLACE_STRING_LONG:
        {
            int length = size;
            void* reverse = ReplaceStringForUndo(code, data, length);
            if (!reverse) return data;
            size = length;
            return reverse;
        }
        case ES_UNDO_FONTS_SHORT:
        case ES_UNDO_FONTS_LONG:
        {
            const int longForm = code == ES_UNDO_FONTS_LONG;
            // The font comes first, then start at 2 and the count at 4 (short, 6 bytes) or at 6
            // (long, 10 bytes).
            if (!data || size < (longForm ? 10 : 6)) return data;
            const WORD font = esRecordField<WORD>(data, 0);
            const int start = longForm ? esRecordField<int>(data, 2) : esRecordField<WORD>(data, 2);
            int n = longForm ? esRecordField<int>(data, 6) : esRecordField<WORD>(data, 4);
            if (start < 0 || start >= m_nLength || n <= 0) return data;
            // A run that reaches past the end is cut, not refused: start 8 and n 5 in a text of 10
            // characters become n 2.
            if (n > m_nLength - start) n = m_nLength - start;
            // The former font replaces the new one in the block before the run is overwritten, so
            // the block is its own redo and keeps its code. One font is read for the whole run,
            // which therefore must have had a single font.
            esPutRecordField<WORD>(data, 0, GetFontAt(start));
            CloseGap();
            // Object characters keep their list index and codes 0 to 3 their own value.
            for (int i = start; i < start + n; i++)
                if (m_pText[i] > 8) m_pFonts[i] = font;
            OnChrChange(start, n);
            SetModifiedFlags(0);
            return data;
        }
        case ES_UNDO_ACCENT_ADDED:
        {
            if (!data || size < 4) return data;
            int length = 0;
            // Without an undo argument the accent data is returned here instead of being recorded,
            // and it becomes the reverse.
            void* reverse = UpperToChar(esRecordField<int>(data, 0), length, nullptr);
            if (!reverse) return data;
            code = ES_UNDO_ACCENT_DATA;
            size = length;
            return reverse;
        }
        case ES_UNDO_ACCENT_DATA:
        {
            const int at = CharToModifier(data, size);
            if (at < 0) return data;
            void* reverse = NewBlock(4);
            memcpy(reverse, &at, 4);
            code = ES_UNDO_ACCENT_ADDED;
            size = 4;
            return reverse;
        }
        case ES_UNDO_REPLACE_FONT:
        {
            // Each pair's font is exchanged with the character's, so the block is its own redo.
            if (!data) return data;
            CloseGap();
            // A pair is two words, position and font; bytes left over after the last whole pair
            // are ignored.
            for (int k = size / 4 - 1; k >= 0; k--)
            {
                const int at = esRecordField<WORD>(data, 4 * k);
                // Positions past the end are skipped, and so are codes up to 8, where an object's
                // list index must not be exchanged for a font.
                if (at >= m_nLength || m_pText[at] <= 8) continue;
                const WORD font = esRecordField<WORD>(data, 4 * k + 2);
                esPutRecordField<WORD>(data, 4 * k + 2, m_pFonts[at]);
                m_pFonts[at] = font;
                OnChrChange(at, 1);
            }
            SetModifiedFlags(0);
            return data;
        }
        default:
            return esTextObj::Undata(code, data, size);
        }
    }
    catch (int)
    {
        // Damaged data: nothing changed.
        return data;
    }
}

void esText::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UNDO_BASE_FONT) return esTextObj::Undo(code, out, in);
    esSwapFieldValue(code, out, in, m_wFont);
    OnChrChange(0, -1);
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- accents

int esText::InsertTopChar(int at, int accent, esUndo* undo)
{
    if (at <= 0 || at > m_nLength) return 0;
    const int i = at - 1;
    const WCHAR code = GetAt(i);
    if (code == 8)
    {
        esChrObj* obj = GetChrObj(i);
        if (obj && obj->Is(34) && obj->isKindOf(esTmplAcc::ID())) return static_cast<esTmplAcc*>(obj)->InsertTopChar(accent);
    }
    if (code <= 32 || m_wObjCount >= ES_MAX_TEXT_OBJS) return 0;
    esTmplAcc* acc = new esTmplAcc();
    // The accent fills bits 16 to 23 and the character the low word: accent 2 over code 0x61 gives
    // 0x020061.
    acc->CreateItem(((DWORD)(accent & 0xFF) << 16) | code, nullptr);
    acc->SetPos(i);
    // The font must be read before the entry at i is overwritten with the list index below.
    acc->ResetFont(GetFontAt(i), nullptr);
    const int k = AppendChrObjt(acc);
    CloseGap();
    m_pFonts[i] = (WORD)k;
    m_pText[i] = 8;
    OnChrChange(i, 1);
    if (undo)
    {
        void* block = NewBlock(4);
        memcpy(block, &i, 4);
        undo->Rec_Data(this, ES_UNDO_ACCENT_ADDED, block, 4);
    }
    return 1;
}

// Turns an accent object back into its base character. With an undo the saved data goes there and
// null is returned even on success; without one, the caller gets the block and its size, and null
// means nothing changed.
void* esText::UpperToChar(int i, int& size, esUndo* undo)
{
    size = 0;
    esChrObj* obj = i >= 0 && i < m_nLength && GetAt(i) == 8 ? GetChrObj(i) : nullptr;
    if (!obj || !obj->isKindOf(esTmplAcc::ID())) return nullptr;
    esTmplAcc* acc = static_cast<esTmplAcc*>(obj);
    zMemory memory(4096);
    {
        zArchive ar(&memory, 0);
        // The index goes first because CharToModifier reads it back before it creates the object.
        ar.WriteInt32(i);
        acc->Serialize(ar, nullptr, 0);
        ar.Close();
    }
    const int length = (int)memory.GetLength();
    void* block = memory.Detach();
    CloseGap();
    // The list index has to be saved before the entry becomes a font again.
    const int slot = m_pFonts[i];
    // A placeholder must keep an object: a damaged base code comes back as a space.
    m_pText[i] = acc->GetBaseChar() >= 32 ? acc->GetBaseChar() : 32;
    m_pFonts[i] = acc->GetFont();
    delete acc;
    // Closing the hole renumbers the later objects, and each one's character must follow. With
    // slot 1 of 4 removed, objects 2 and 3 become 1 and 2, and their font entries are rewritten to
    // match.
    for (int k = slot + 1; k < m_wObjCount; k++)
    {
        esChrObj* moved = m_ppObjs[k];
        m_ppObjs[k - 1] = moved;
        if (moved && moved->Pos() >= 0 && moved->Pos() < m_nLength) m_pFonts[moved->Pos()] = (WORD)(k - 1);
    }
    m_ppObjs[--m_wObjCount] = nullptr;
    SetModifiedFlags(0);
    OnChrChange(i, 1);
    if (undo)
    {
        undo->Rec_Data(this, ES_UNDO_ACCENT_DATA, block, length);
        return nullptr;
    }
    size = length;
    return block;
}

// Puts a saved accent object back over its base character and returns the index, or -1 with the
// text unchanged. Six bytes are the least that hold the index and the class word.
int esText::CharToModifier(const void* block, int size)
{
    if (!block || size < 6 || m_wObjCount >= ES_MAX_TEXT_OBJS) return -1;
    std::unique_ptr<esChrObj> obj;
    int i = -1;
    try
    {
        zMemory memory(256);
        memory.Write(block, (unsigned)size);
        zArchive ar(&memory, 1);
        i = ar.ReadInt32();
        std::unique_ptr<esObject> made(CreateObject(ar.ReadWord()));
        // An object of another class is destroyed on return, as made still owns it.
        if (!made || !made->isKindOf(esTmplAcc::ID())) return -1;
        obj.reset(static_cast<esChrObj*>(made.release()));
        obj->Serialize(ar, nullptr, 0);
    }
    catch (int)
    {
        return -1;
    }
    // Only a plain character takes the accent back: an object there would lose its slot.
    if (i < 0 || i >= m_nLength || GetAt(i) < 32) return -1;
    obj->SetPos(i);
    // Ownership passes from the smart pointer to the text's object list here.
    esChrObj* placed = obj.release();
    const int k = AppendChrObjt(placed);
    CloseGap();
    m_pFonts[i] = (WORD)k;
    m_pText[i] = placed->GetPlaceHolder();
    OnChrChange(i, 1);
    return i;
}
