// The character store: its arrays with their gap, the queries and the edits that keep the
// characters, their font words and the object list consistent.
#include "document/text/estext.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <new>
#include "base/zsystem.h"
#include "document/core/eptext.h"
#include "document/core/esundo.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/esarithmeticreader.h"
#include "document/text/eschrobj.h"

namespace estext_detail
{
// Arrays come from new[] (adopted arrays do too); exhaustion is the memory exception.
template <class T> T* NewArray(int n)
{
    // The elements start undefined, so whoever takes the array has to fill each place before it is
    // read; MakeRelations clears its new array for that reason.
    T* p = new (std::nothrow) T[(size_t)n];
    if (!p) zApiThrowMemoryException();
    return p;
}

// Moves count elements of each present array; the three arrays move together.
template <class T> void MoveRun(T* a, int to, int from, int count)
{
    // Indexes here are array indexes, gap included, not text positions. The two stretches may
    // overlap, which is why memmove is used; an array that does not exist is passed over.
    if (a && count > 0) memmove(a + to, a + from, (size_t)count * sizeof(T));
}

// A new array of newCap elements holding [0, gapPos) at the start and the tail of count
// elements (found at from) at to; the old array is released.
template <class T> T* Regrow(T* old, int gapPos, int from, int tail, int to, int newCap)
{
    if (!old) return nullptr;
    T* p = NewArray<T>(newCap);
    if (gapPos) memcpy(p, old, (size_t)gapPos * sizeof(T));
    if (tail) memcpy(p + to, old + from, (size_t)tail * sizeof(T));
    delete[] old;
    return p;
}

// A small record block for the undo history (which frees it with free()).
void* UndoInts(int a, int b)
{
    int* p = static_cast<int*>(malloc(sizeof(int) * 2));
    if (!p) zApiThrowMemoryException();
    p[0] = a;
    p[1] = b;
    return p;
}

} // namespace estext_detail

using namespace estext_detail;

const WCHAR esText::classid_esText[] = u"esText";
ZOBJECT_IDENTITY(esText, esTextObj)

esText::esText()
    : m_wFont(0), m_wLineExtra(0), m_wState(0), m_pText(nullptr), m_pFonts(nullptr), m_wObjCount(0),
      m_pRelation(nullptr), m_pPos(nullptr), m_ppObjs(nullptr), m_nLength(0), m_nGapPos(0), m_nGapLen(0),
      m_bRelationsCleared(false), m_nCapacity(0), m_nObjCapacity(0)
{
}

// A dying text marks nobody: its owner may already be half destroyed.
esText::~esText()
{
    Release(1);
}

// ---------------------------------------------------------------- storage

void esText::MoveGap(int at) const
{
    // A text position p lies at index p in front of the gap and at p + m_nGapLen from m_nGapPos
    // on. With no gap the two agree everywhere, so the gap's place can change without moving a
    // character.
    if (m_nGapLen == 0 || at == m_nGapPos)
    {
        m_nGapPos = at;
        return;
    }
    int to, from, count;
    if (at < m_nGapPos)
    {
        // [at, gapPos) moves up behind the gap.
        to = at + m_nGapLen;
        // With length 10, gap place 8 and gap length 4, moving to 5 takes the 3 elements at 5 to 7
        // up to 9 to 11; the gap then covers 5 to 8.
        from = at;
        count = m_nGapPos - at;
    }
    else
    {
        // [gapPos + gapLen, at + gapLen) moves down in front of the gap.
        to = m_nGapPos;
        from = m_nGapPos + m_nGapLen;
        count = at - m_nGapPos;
    }
    MoveRun(m_pText, to, from, count);
    MoveRun(m_pFonts, to, from, count);
    // Words that are all to be zeroed need not travel.
    if (!m_bRelationsCleared) MoveRun(m_pRelation, to, from, count);
    m_nGapPos = at;
}

void esText::CloseGapNow() const
{
    // With the gap behind the last character, positions and array indexes agree, and the arrays
    // can be read as plain ones until the next edit.
    MoveGap(m_nLength);
    if (m_bRelationsCleared)
    {
        // The clearing that OnChrChange put off is done here. The flag is set only while
        // m_pRelation exists, so the pointer needs no test.
        memset(m_pRelation, 0, sizeof(DWORD) * (size_t)m_nLength);
        m_bRelationsCleared = false;
    }
}

// The gap a text keeps at its edit place: large enough that the tail behind it rarely has to
// move to widen it (at most once per 64th of the text inserted), small enough that moving the
// gap reads and writes the same cache lines, as a plain insertion would.
static int GapRoom(int length)
{
    return length / 64 > 64 ? length / 64 : 64;
}

void esText::Reserve(int n)
{
    // On return the gap holds at least n places and still starts at m_nGapPos. The text length is
    // unchanged; the caller takes places from the gap by moving m_nGapPos, m_nGapLen and m_nLength
    // together.
    if (m_nGapLen >= n) return;
    // The bound keeps the sums below, which add gap room and a quarter on top, inside the int
    // range.
    if (n > INT_MAX / 4 - m_nLength) zApiThrowMemoryException();
    const int tail = m_nLength - m_nGapPos;
    const int tailAt = m_nGapPos + m_nGapLen;
    const int want = n + GapRoom(m_nLength + n);
    // tailAt + tail is the array index where the characters end; the tail shifts by want -
    // m_nGapLen, and that shift has to fit into the capacity.
    if (m_pText && tailAt + tail + (want - m_nGapLen) <= m_nCapacity)
    {
        // The room behind the tail widens the gap.
        MoveRun(m_pText, m_nGapPos + want, tailAt, tail);
        MoveRun(m_pFonts, m_nGapPos + want, tailAt, tail);
        if (!m_bRelationsCleared) MoveRun(m_pRelation, m_nGapPos + want, tailAt, tail);
        m_nGapLen = want;
        return;
    }
    // Capacity grows geometrically, with a quarter more room than the text needs.
    const int need = m_nLength + want;
    int newCap = m_nCapacity < INT_MAX / 4 ? m_nCapacity * 2 : INT_MAX / 2;
    // A first single character gives want = 1 + 64 = 65, need = 65 and a capacity of 65 + 16 = 81;
    // the 16 places behind the tail let a later call widen the gap without a new array.
    if (newCap < need + need / 4) newCap = need + need / 4;
    if (newCap < 16) newCap = 16;
    // Codes and font words always exist together; a text without them has nothing to keep.
    if (!m_pText)
    {
        // Both arrays are obtained before either member is set, so a failure leaves the text as it
        // was, still without arrays.
        WCHAR* text = NewArray<WCHAR>(newCap);
        WORD* fonts = new (std::nothrow) WORD[(size_t)newCap];
        if (!fonts)
        {
            delete[] text;
            zApiThrowMemoryException();
        }
        m_pText = text;
        m_pFonts = fonts;
    }
    else
    {
        m_pText = Regrow(m_pText, m_nGapPos, tailAt, tail, m_nGapPos + want, newCap);
        m_pFonts = Regrow(m_pFonts, m_nGapPos, tailAt, tail, m_nGapPos + want, newCap);
        // Regrow passes a missing relation array through as null, so a text without relations does
        // not gain them by growing.
        m_pRelation = Regrow(m_pRelation, m_nGapPos, tailAt, tail, m_nGapPos + want, newCap);
    }
    m_nCapacity = newCap;
    m_nGapLen = want;
}

void esText::Compact()
{
    // Small arrays are left alone. Shrinking starts below a quarter full and ends half full, so a
    // few insertions after it do not force growth at once: capacity 4096 with 1000 characters
    // becomes 2000.
    if (m_nCapacity <= 1024 || m_nLength >= m_nCapacity / 4) return;
    const int newCap = m_nLength * 2 > 16 ? m_nLength * 2 : 16;
    const int tail = m_nLength - m_nGapPos;
    const int tailAt = m_nGapPos + m_nGapLen;
    // The tail goes to the very end of the new array, so the spare room all becomes gap: 2000
    // places for 1000 characters leave a gap of 1000.
    m_pText = Regrow(m_pText, m_nGapPos, tailAt, tail, newCap - tail, newCap);
    m_pFonts = Regrow(m_pFonts, m_nGapPos, tailAt, tail, newCap - tail, newCap);
    m_pRelation = Regrow(m_pRelation, m_nGapPos, tailAt, tail, newCap - tail, newCap);
    m_nCapacity = newCap;
    m_nGapLen = newCap - m_nLength;
}

DWORD* esText::MakeRelations()
{
    // Closing the gap first lets the caller index the returned array by text position, and also
    // carries out a pending clear. The result is null for a text that has no character array yet.
    CloseGap();
    if (!m_pRelation && m_pText)
    {
        m_pRelation = NewArray<DWORD>(m_nCapacity);
        memset(m_pRelation, 0, sizeof(DWORD) * (size_t)m_nCapacity);
    }
    return m_pRelation;
}

void esText::ReserveObjs(int count)
{
    if (count <= m_nObjCapacity) return;
    // An object's slot number is stored in a WORD font word and the count in a WORD as well, so
    // the list has a hard limit; passing it raises the memory exception before anything has
    // changed.
    if (count > ES_MAX_TEXT_OBJS) zApiThrowMemoryException();
    int cap = m_nObjCapacity ? m_nObjCapacity * 2 : 4;
    if (cap < count) cap = count;
    if (cap > ES_MAX_TEXT_OBJS) cap = ES_MAX_TEXT_OBJS;
    esChrObj** list = NewArray<esChrObj*>(cap);
    if (m_wObjCount) memcpy(list, m_ppObjs, sizeof(esChrObj*) * m_wObjCount);
    delete[] m_ppObjs;
    m_ppObjs = list;
    m_nObjCapacity = cap;
}

void esText::ReleaseObjectList()
{
    // The objects themselves are neither deleted nor detached: this is for a list whose objects
    // have already found another owner.
    delete[] m_ppObjs;
    m_ppObjs = nullptr;
    m_wObjCount = 0;
    m_nObjCapacity = 0;
}

void esText::SwapStorage(esText& other)
{
    // Characters, objects and gap state change hands as one set, since font words hold slot
    // numbers of the matching object list. The text's own font, line extra and state words stay
    // where they are.
    std::swap(m_pText, other.m_pText);
    std::swap(m_pFonts, other.m_pFonts);
    std::swap(m_wObjCount, other.m_wObjCount);
    std::swap(m_pRelation, other.m_pRelation);
    std::swap(m_pPos, other.m_pPos);
    std::swap(m_ppObjs, other.m_ppObjs);
    std::swap(m_nLength, other.m_nLength);
    std::swap(m_nGapPos, other.m_nGapPos);
    std::swap(m_nGapLen, other.m_nGapLen);
    std::swap(m_bRelationsCleared, other.m_bRelationsCleared);
    std::swap(m_nCapacity, other.m_nCapacity);
    std::swap(m_nObjCapacity, other.m_nObjCapacity);
    // Each object points back to the text that holds it, so after the swap both lists have to be
    // given their new parent.
    for (int k = 0; k < m_wObjCount; k++)
        if (m_ppObjs[k]) m_ppObjs[k]->SetParent(this);
    for (int k = 0; k < other.m_wObjCount; k++)
        if (other.m_ppObjs[k]) other.m_ppObjs[k]->SetParent(&other);
}

void esText::Release(int destroy)
{
    // m_nLength is left as it is, so between this call and a reset the length speaks of characters
    // that are gone. ClearAllContent resets it, and BeginSetText calls this with a length of 0.
    delete[] m_pRelation;
    delete[] m_pText;
    delete[] m_pFonts;
    delete[] m_pPos;
    m_pRelation = nullptr;
    m_pText = nullptr;
    m_pFonts = nullptr;
    m_pPos = nullptr;
    m_nGapPos = m_nGapLen = m_nCapacity = 0;
    m_bRelationsCleared = false;
    for (int k = 0; k < m_wObjCount; k++)
    {
        esChrObj* obj = m_ppObjs[k];
        if (!obj) continue;
        // Without destroy the objects live on with no parent, and whoever asked for that has to
        // hold them already, because the list is freed below.
        if (destroy)
            delete obj;
        else
            obj->SetParent(nullptr);
    }
    delete[] m_ppObjs;
    m_ppObjs = nullptr;
    m_wObjCount = 0;
    m_nObjCapacity = 0;
}

int esText::AllocMemory(int at, int nChars, int nObjs)
{
    // Asking for ownIndex puts the gap directly behind the opened places, so callers may fill them
    // at index at, at + 1 and so on without adding the gap length.
    OpenPlaces(at, nChars, nObjs, true);
    return 1;
}

int esText::OpenPlaces(int at, int nChars, int nObjs, bool ownIndex)
{
    if (nObjs > 0)
    {
        // Slots are reserved first so that a refusal leaves the characters untouched.
        ReserveObjs(m_wObjCount + nObjs);
    }
    int write = at;
    if (nChars > 0)
    {
        if (at < 0) at = 0;
        if (at > m_nLength) at = m_nLength;
        // The cheaper move wins: with the gap at 100, length 1000 and an insertion at 990,
        // shifting 10 characters replaces moving the gap across 890. It needs room behind the tail
        // and a caller that uses the returned index.
        if (!ownIndex && m_nGapLen > 0 && at > m_nGapPos && m_nLength - at < at - m_nGapPos &&
            m_nLength + m_nGapLen + nChars <= m_nCapacity)
        {
            // Behind the gap and nearer the end: the rest of the tail moves up into the room behind
            // it, as a deletion there closes up, instead of the gap travelling all the way.
            write = at + m_nGapLen;
            const int count = m_nLength - at;
            MoveRun(m_pText, write + nChars, write, count);
            MoveRun(m_pFonts, write + nChars, write, count);
            if (!m_bRelationsCleared) MoveRun(m_pRelation, write + nChars, write, count);
        }
        else
        {
            MoveGap(at);
            Reserve(nChars);
            write = at;
            // The opened places are cut from the front of the gap. They hold leftovers until the
            // caller fills them; their relation words are cleared by OnChrChange below.
            m_nGapPos += nChars;
            m_nGapLen -= nChars;
        }
        m_nLength += nChars;
        // This has to follow the changes of length and gap, because it finds the relation words
        // through the new values.
        OnChrChange(at, nChars);
        for (int k = 0; k < m_wObjCount; k++)
        {
            esChrObj* obj = m_ppObjs[k];
            // An object standing exactly at the insertion place moves too, since the new
            // characters come in front of it. The caller's new objects are not in the list yet and
            // so are not shifted.
            if (obj && obj->Pos() >= at) obj->SetPos(obj->Pos() + nChars);
        }
    }
    if (nObjs > 0)
    {
        // New slots start as null, a state the queries and edits test for, until the caller puts
        // its objects in.
        for (int k = 0; k < nObjs; k++) m_ppObjs[m_wObjCount + k] = nullptr;
        m_wObjCount = (WORD)(m_wObjCount + nObjs);
    }
    SetModifiedFlags(0);
    return write;
}

// ---------------------------------------------------------------- queries

void esText::PutShownCode(int i, WCHAR code)
{
    // An object placeholder can neither be written nor overwritten here: its font word is a slot
    // number, and changing the code alone would part the two.
    if (i < 0 || i >= m_nLength || code == ES_CHR_OBJECT) return;
    WCHAR& at = m_pText[i < m_nGapPos ? i : i + m_nGapLen];
    if (at != ES_CHR_OBJECT) at = code;
}

int esText::GetChars(int from, int count, WCHAR* out) const
{
    if (from < 0)
    {
        // A negative start costs the places before the text: from = -2 with count = 5 copies the 3
        // characters from 0.
        count += from;
        from = 0;
    }
    count = std::min(count, m_nLength - from);
    if (count <= 0 || !out) return 0;
    // The number of wanted characters in front of the gap, from none to all of them; the rest is
    // read from behind the gap, so the gap does not move for this query.
    const int before = std::clamp(m_nGapPos - from, 0, count);
    if (before) memcpy(out, m_pText + from, sizeof(WCHAR) * (size_t)before);
    if (count > before)
        memcpy(out + before, m_pText + from + before + m_nGapLen, sizeof(WCHAR) * (size_t)(count - before));
    return count;
}

const WCHAR* esText::GetCharsInPlace(int from, int count) const
{
    from = std::max(from, 0);
    count = std::min(count, m_nLength - from);
    if (count <= 0) return nullptr;
    // A gap strictly inside the stretch splits it; one at either end does not.
    if (m_nGapLen > 0 && m_nGapPos > from && m_nGapPos < from + count) CloseGap();
    // The pointer holds until the next edit or gap move. A stretch starting at or behind the gap
    // is reached past it; otherwise it ends at or before the gap, or the gap has just been closed.
    return m_nGapPos <= from ? m_pText + from + m_nGapLen : m_pText + from;
}

WCHAR esText::GetBeforChar(int i) const
{
    const int p = GetBeforPos(i);
    return p < 0 ? 0 : GetAt(p);
}

int esText::GetBeforPos(int i) const
{
    // Codes 0 to 7 are stepped over, and the character at i itself counts. A place past the end
    // starts the search at the last character; -1 means nothing was found.
    if (i >= m_nLength) i = m_nLength - 1;
    for (; i >= 0; i--)
        if (GetAt(i) > 7) return i;
    return -1;
}

WCHAR esText::GetAfterChar(int i) const
{
    const int p = GetAfterPos(i);
    return p < 0 ? 0 : GetAt(p);
}

int esText::GetAfterPos(int i) const
{
    if (i < 0) i = 0;
    for (; i < m_nLength; i++)
        if (GetAt(i) > 7) return i;
    return -1;
}

WCHAR esText::IsChar() const
{
    return m_nLength == 1 && GetAt(0) > 8 ? GetAt(0) : 0;
}

esChrObj* esText::GetChrObj(int i) const
{
    const WCHAR c = GetAt(i);
    // For codes 4 to 8 the font word is not a font but the object's slot in m_ppObjs. A slot
    // beyond the list gives null, and so does one whose object has been forgotten.
    if (c < 4 || c > 8) return nullptr;
    const WORD k = m_pFonts[i < m_nGapPos ? i : i + m_nGapLen];
    return k < m_wObjCount ? m_ppObjs[k] : nullptr;
}

esChrObj* esText::FindObj(int, WORD type) const
{
    esChrObj* best = nullptr;
    for (int k = 0; k < m_wObjCount; k++)
    {
        esChrObj* obj = m_ppObjs[k];
        // Slots follow the order in which objects were added, not their order in the text, so the
        // positions are compared to find the first one of the type.
        if (obj && obj->Is(type) && (!best || obj->Pos() < best->Pos())) best = obj;
    }
    return best;
}

int esText::FindChar(int from, WCHAR ch) const
{
    for (int i = from < 0 ? 0 : from; i < m_nLength; i++)
        if (GetAt(i) == ch) return i;
    return -1;
}

int esText::IsContain(int from, const WCHAR* set) const
{
    if (!set) return -1;
    for (int i = from < 0 ? 0 : from; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        for (const WCHAR* s = set; *s; s++)
            if (*s == c) return i;
    }
    return -1;
}

int esText::IsDecimal(int) const
{
    // Digits, one point, one more digit; codes 0 to 6 (marks and anchors) do not count.
    int stage = 0;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c <= 6) continue;
        const bool digit = c >= '0' && c <= '9';
        if (stage == 0)
        {
            if (!digit) return 0;
            stage = 1;
        }
        else if (stage == 1)
        {
            if (digit) continue;
            if (c != '.') return 0;
            stage = 2;
        }
        else
            return digit ? 1 : 0;
    }
    return 0;
}

int esText::IsHasTab(int choices) const
{
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == 9) return 1;
        if (choices && c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->Is(39)) return 1;
        }
    }
    return 0;
}

int esText::IsEqObj(int i, WORD type)
{
    if (GetAt(i) != ES_CHR_OBJECT) return 0;
    const int p = i < m_nGapPos ? i : i + m_nGapLen;
    if (m_pFonts[p] >= m_wObjCount)
    {
        // A damaged placeholder is turned into a plain space rather than followed.
        m_pText[p] = 32;
        m_pFonts[p] = 0;
        return 0;
    }
    return m_ppObjs[m_pFonts[p]] && m_ppObjs[m_pFonts[p]]->Is(type) ? 1 : 0;
}

esDataTable* esText::IsTable(int i) const
{
    if (GetAt(i) != ES_CHR_TABLE_ANCHOR) return nullptr;
    return GetTable(i);
}

esDataTable* esText::GetTable(int i) const
{
    esChrObj* obj = GetChrObj(i);
    if (!obj || !obj->isKindOf(esTableAnchor::ID())) return nullptr;
    return static_cast<esTableAnchor*>(obj)->GetTable();
}

int esText::IsHasAhchor(const eRange& range) const
{
    for (int k = 0; k < m_wObjCount; k++)
    {
        esChrObj* obj = m_ppObjs[k];
        if (obj && obj->Is(129, 80) && obj->Pos() >= range.GetStart() && obj->Pos() < range.GetEnd()) return 1;
    }
    return 0;
}

int esText::IsNothingChar(int a, int b) const
{
    // A negative b means up to the end, and an empty range counts as holding nothing, so the
    // answer is then 1.
    if (b < 0 || b > m_nLength) b = m_nLength;
    for (int i = a < 0 ? 0 : a; i < b; i++)
        if (GetAt(i) > 6) return 0;
    return 1;
}

int esText::IsNothingVisible(int a, int b) const
{
    if (b < 0 || b > m_nLength) b = m_nLength;
    for (int i = a < 0 ? 0 : a; i < b; i++)
    {
        const WCHAR c = GetAt(i);
        // Control codes and blanks are passed over, among them the no-break space (160) and the
        // ideographic space (0x3000); codes 7 and 8 count as visible.
        if (c <= 6 || (c >= 9 && c <= 32) || c == 160 || c == 0x3000 || c == 0xFF00) continue;
        return 0;
    }
    return 1;
}

// Paragraph bullets come with the paragraph area; until then a paragraph starts at 0 as any text.
int esText::IsFirstPos(int i) const
{
    return i <= 0 ? 1 : 0;
}

int esText::IsLastPos(int i) const
{
    // In a paragraph the place right behind the last character is not yet the last position, while
    // in other texts it is: with length 5, i = 5 gives 0 for a paragraph and 1 otherwise.
    return Is(ES_TYPE_PARA) ? (i > m_nLength ? 1 : 0) : (i >= m_nLength ? 1 : 0);
}

WCHAR esText::GetPosChar(int i) const
{
    for (i = i < 0 ? 0 : i; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c <= 7 || (c >= 11 && c <= 31)) continue;
        return c;
    }
    // With nothing left to report, the end of the text answers as a carriage return.
    return 13;
}

zwstr esText::GetSelString(int a, int b) const
{
    zwstr s;
    if (a < 0 || a >= b || b > m_nLength) return s;
    // One code below 32, be it a tab, a line break or a placeholder, makes the whole result empty.
    // The gap is closed only after this test, so a refused selection moves nothing.
    for (int i = a; i < b; i++)
        if (GetAt(i) < 32) return zwstr();
    CloseGap();
    s.Append(m_pText + a, b - a);
    return s;
}

int esText::GetArithmeticType(zwstr& out, int from, int to) const
{
    if (to < 0) to = m_nLength;
    if (from < 0 || from >= to) return 0;
    return esArithmeticReader(this, from, to).GetArithmetic(out);
}

void esText::AppendFirstLineText(zwstr& str) const
{
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == 10) break;
        if (c >= 32)
            str.Append(c);
        else if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID())) static_cast<esCharEx*>(obj)->AppendContnts(str);
        }
    }
}

int esText::GetWordClass(WCHAR c)
{
    if (c <= 32) return -1;
    if (c >= '0' && c <= '9') return 0;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return 1;
    // The offset of 10 keeps subset indexes from 0 up clear of the classes -1, 0 and 1 used above.
    return GetUnicodeSubsetIndex(c) + 10;
}

int esText::SelectWord(int i, int& start, int& end) const
{
    if (m_nLength == 0) return 0;
    if (!Is(ES_TYPE_PARA))
    {
        start = 0;
        end = m_nLength;
        return 1;
    }
    if (i < 0) i = 0;
    if (i > m_nLength - 1) i = m_nLength - 1;
    auto wordy = [this](int p) { return GetAt(p) > 32 || GetAt(p) == ES_CHR_OBJECT; };
    if (!wordy(i))
    {
        // From a blank the search goes left first, then right: in "ab  cd" the place 3 finds the b
        // at 1 and selects 0 to 2. If neither side has a word, i stays where it was.
        int p = i - 1;
        while (p >= 0 && !wordy(p)) p--;
        if (p < 0)
        {
            p = i + 1;
            while (p < m_nLength && !wordy(p)) p++;
            if (p >= m_nLength) p = i;
        }
        i = p;
    }
    start = i;
    end = i + 1;
    const WCHAR c = GetAt(i);
    if (c == ES_CHR_OBJECT) return 1;
    // Both bounds have been set to one place by now even though the answer is 0. A plain space
    // goes on and selects its whole run of blanks.
    if (c < 32) return 0;
    const int cls = GetWordClass(c);
    while (start > 0 && GetWordClass(GetAt(start - 1)) == cls) start--;
    while (end < m_nLength && GetWordClass(GetAt(end)) == cls) end++;
    return 1;
}

esText* esText::FloatUp(int& pos, int before)
{
    esText* text = this;
    esChrObj* last = nullptr;
    while (!text->Is(ES_TYPE_PARA))
    {
        // One step up goes from this text to its box, to the character object owning the box, and
        // to the text that object stands in. A break in this chain gives null and leaves pos
        // unchanged.
        esObject* box = text->GetParent();
        esObject* owner = box ? box->GetParent() : nullptr;
        if (!owner || !owner->isKindOf(esChrObj::ID())) return nullptr;
        esObject* up = owner->GetParent();
        if (!up || !up->isKindOf(esText::ID())) return nullptr;
        last = static_cast<esChrObj*>(owner);
        text = static_cast<esText*>(up);
    }
    // The object met last is the one standing in the paragraph itself, so its position is valid
    // there. For a text that is already a paragraph, pos keeps the caller's value.
    if (last) pos = before ? last->Pos() : last->Pos() + 1;
    return text;
}

int esText::IsInvisiable(int mode) const
{
    for (esObject* o = m_pParent; o; o = o->GetParent())
        if (o->isKindOf(esText::ID())) return static_cast<esText*>(o)->IsInvisiable(mode);
    return 0;
}

// ---------------------------------------------------------------- changes

int esText::AddChrObj(esChrObj* obj, int at, esUndo* undo)
{
    if (!obj || at < 0 || at > m_nLength) return 0;
    const int k = m_wObjCount;
    // Refused on every path alike: the caller may hold the object (an anchor moving itself).
    if (k >= ES_MAX_TEXT_OBJS) return 0;
    const int w = OpenPlaces(at, 1, 1, false);
    // w is an array index and may differ from at when the gap lies in front; the object itself
    // keeps the text position.
    m_pText[w] = obj->GetPlaceHolder();
    m_pFonts[w] = (WORD)k;
    m_ppObjs[k] = obj;
    obj->SetParent(this);
    obj->SetPos(at);
    if (undo) undo->Rec_Data(this, ES_UNDO_OBJECT_ADDED, UndoInts(at, 0), 4);
    return 1;
}

int esText::AppendChrObjt(esChrObj* obj)
{
    // This fills a slot only: no placeholder is inserted and no position set. The returned slot
    // number is what the placeholder's font word has to hold.
    ReserveObjs(m_wObjCount + 1);
    const int k = m_wObjCount++;
    m_ppObjs[k] = obj;
    obj->SetParent(this);
    return k;
}

int esText::InsertString(const WCHAR* src, int n, WORD font, int at)
{
    if (at < 0 || at > m_nLength) at = m_nLength;
    if (!src || n <= 0) return at;
    const int w = OpenPlaces(at, n, 0, false);
    // The opened places lie side by side on one side of the gap, so one copy is enough. src must
    // not point into this text's own array, which OpenPlaces may have moved or released.
    memcpy(m_pText + w, src, sizeof(WCHAR) * (size_t)n);
    for (int i = 0; i < n; i++) m_pFonts[w + i] = font;
    return at + n;
}

int esText::InsertChar_Sub(int at, const WCHAR* src, const WORD* fonts, int n)
{
    if (!src || n <= 0) return 1;
    if (at < 0 || at > m_nLength) at = m_nLength;
    const int w = OpenPlaces(at, n, 0, false);
    memcpy(m_pText + w, src, sizeof(WCHAR) * (size_t)n);
    if (fonts)
        memcpy(m_pFonts + w, fonts, sizeof(WORD) * (size_t)n);
    else
        memset(m_pFonts + w, 0, sizeof(WORD) * (size_t)n);
    return 1;
}

int esText::InsertText(esText* line, int at, int take)
{
    if (at < 0) at = 0;
    if (at > m_nLength) at = m_nLength;
    if (!line || line == this) return at;
    const int n = line->m_nLength;
    const int m = line->m_wObjCount;
    if (n > 0)
    {
        // Tested before either text changes, so on refusal the line still owns its objects.
        if (m_wObjCount + m > ES_MAX_TEXT_OBJS) zApiThrowMemoryException();
        line->CloseGap();
        const int base = m_wObjCount;
        AllocMemory(at, n, m);
        memcpy(m_pText + at, line->m_pText, sizeof(WCHAR) * (size_t)n);
        memcpy(m_pFonts + at, line->m_pFonts, sizeof(WORD) * (size_t)n);
        for (int j = 0; j < m; j++)
        {
            esChrObj* obj = line->m_ppObjs[j];
            m_ppObjs[base + j] = obj;
            if (!obj) continue;
            obj->SetPos(obj->Pos() + at);
            obj->SetParent(this);
            // Slots are renumbered on arrival: with 3 objects here, the line's slot 0 becomes 3,
            // and the font word copied from the line has to follow.
            if (obj->Pos() >= at && obj->Pos() < at + n) m_pFonts[obj->Pos()] = (WORD)(base + j);
        }
        if (m)
        {
            // The objects now belong to this text. Emptying the line's list keeps its destructor
            // from deleting them when take is set.
            delete[] line->m_ppObjs;
            line->m_ppObjs = nullptr;
            line->m_wObjCount = 0;
            line->m_nObjCapacity = 0;
        }
        OnChrChange(at, n);
        if (m_pUndo) m_pUndo->Rec_Data(this, ES_UNDO_INSERTED_TEXT, UndoInts(at, n), 8);
        at += n;
    }
    if (take) delete line;
    return at;
}

void esText::Append(const WCHAR* src, int n, WORD font)
{
    int count = 0;
    // Counting first lets the places be opened once and in the exact number; codes below 32 are
    // dropped, not replaced.
    for (int i = 0; src && i < n; i++)
        if (src[i] >= 32) count++;
    if (!count) return;
    const int at = m_nLength;
    AllocMemory(at, count, 0);
    int p = at;
    for (int i = 0; i < n; i++)
    {
        if (src[i] < 32) continue;
        m_pText[p] = src[i];
        m_pFonts[p++] = font;
    }
}

void esText::AppendEx(const WCHAR* src, int n, const std::function<WORD(WCHAR&)>& fontOf)
{
    auto kept = [](WCHAR c) { return c >= 32 || c == 9 || c == 10; };
    int count = 0;
    for (int i = 0; src && i < n; i++)
        if (kept(src[i])) count++;
    if (!count) return;
    const int at = m_nLength;
    AllocMemory(at, count, 0);
    int p = at;
    for (int i = 0; i < n; i++)
    {
        if (!kept(src[i])) continue;
        WCHAR c = src[i];
        // fontOf receives the character by reference and may replace it, so it has to run before
        // the code is stored.
        m_pFonts[p] = fontOf(c);
        m_pText[p++] = c;
    }
}

void esText::doAppendText(int n, const std::function<int(int, WCHAR*, WORD*)>& fill)
{
    if (n <= 0) return;
    const int old = m_nLength;
    AllocMemory(old, n, 0);
    // The gap now lies behind the opened places: the arrays are closed for the filler.
    int got = fill(old, m_pText, m_pFonts);
    // A filler that claims more than it was given would expose undefined places.
    if (got < old) got = old;
    if (got > old + n) got = old + n;
    // Unused places go back to the gap: old = 10, n = 20 and a filler that returns 25 move the gap
    // place from 30 to 25 and add 5 to its length.
    m_nGapPos -= old + n - got;
    m_nGapLen += old + n - got;
    m_nLength = got;
}

void esText::AppendChar(WCHAR ch, WORD font)
{
    if (ch <= 8 || (ch >= 11 && ch <= 31)) return;
    AppendCharFont(ch, font);
}

void esText::AppendCharFont(WCHAR ch, WORD font)
{
    const int at = m_nLength;
    AllocMemory(at, 1, 0);
    m_pText[at] = ch;
    m_pFonts[at] = font;
}

int esText::AppendLineBreak()
{
    AppendCharFont(10, m_wFont);
    return 1;
}

void esText::SetText(WCHAR* text, WORD* fonts, int n)
{
    // The arrays passed in are owned from here on and freed with delete[]. Their exact size
    // becomes the capacity, so there is no gap and the first insertion allocates.
    if (m_pText) ClearAllContent(1);
    m_pText = text;
    m_pFonts = fonts;
    m_nLength = text && fonts && n > 0 ? n : 0;
    m_nCapacity = m_nLength;
    m_nGapPos = m_nLength;
    m_nGapLen = 0;
    OnChrChange(0, m_nLength);
    SetModifiedFlags(0);
}

int esText::BeginSetText(const WCHAR* src, int n)
{
    if (!src || n <= 0) return 0;
    if (m_nLength || m_wObjCount) ClearAllContent(1);
    Release(1);
    Reserve(n);
    // The gap starts at 0 in a fresh array, so index and position agree. The font words are still
    // undefined afterwards: a caller has to set them all and then report the change.
    memcpy(m_pText, src, sizeof(WCHAR) * (size_t)n);
    m_nLength = n;
    m_nGapPos = n;
    m_nGapLen -= n;
    SetModifiedFlags(0);
    return 1;
}

void esText::SetText(const WCHAR* src, int n, std::nullptr_t, WORD font)
{
    if (!BeginSetText(src, n)) return;
    for (int i = 0; i < n; i++)
    {
        if (m_pText[i] < 32) m_pText[i] = 32;
        m_pFonts[i] = font;
    }
    OnChrChange(0, n);
}

void esText::SetText(const WCHAR* src, int n, esFontSheet* sheet, WORD font)
{
    if (!sheet)
    {
        SetText(src, n, nullptr, font);
        return;
    }
    if (!BeginSetText(src, n)) return;
    // The font word 0xFFFF stands for the text's own font.
    const esFont* current = sheet->GetFont(font == 0xFFFF ? m_wFont : font, 1.0f);
    for (int i = 0; i < m_nLength; i++)
    {
        WCHAR& c = m_pText[i];
        if (c == 9 || c == 10)
            m_pFonts[i] = sheet->MakeExtraFont(current, 0);
        else
        {
            if (c < 32) c = 32;
            m_pFonts[i] = sheet->MakeFont(c, current);
        }
        // Each character's font is the starting point for the next, so what the sheet chose for
        // one character carries on through the text.
        current = sheet->GetFont(m_pFonts[i], 1.0f);
    }
    OnChrChange(0, m_nLength);
}

void esText::AppendChar(WCHAR ch, esFontSheet* sheet)
{
    const int pound = sheet->GetActiveFontPound();
    WORD font;
    if (ch == 9 || ch == 10)
        font = sheet->MakeExtraFont(nullptr, 0);
    else
    {
        if (ch < 32) ch = 32;
        font = sheet->BuildFont(ch, pound, IsNot(ES_TYPE_EQLINE));
    }
    AppendCharFont(ch, font);
}

void esText::AppendTab(WORD kind, esFontSheet* sheet)
{
    AppendTabFont(kind && sheet ? sheet->MakeExtraFont(sheet->GetFont(m_wFont, 1.0f), kind) : 0);
}

void esText::DeleteChar(int i)
{
    // The deletion is recorded while the character and its object are still there; after
    // DeleteForRange there would be nothing left to record.
    RecordDeletion(i, i + 1);
    DeleteForRange(i, i + 1, 1);
}

void esText::DeleteForRange(int a, int b, int destroy)
{
    if (b > m_nLength) b = m_nLength;
    if (a < 0) a = 0;
    if (a >= b) return;
    const int cut = b - a;
    if (m_nLength - cut == 0)
    {
        ClearAllContent(destroy);
        return;
    }
    const int tailAt = m_nGapPos + m_nGapLen;
    // The mirror of the choice in OpenPlaces: with the gap at 100 and length 1000, deleting 980 to
    // 990 shifts the last 10 characters down instead of moving the gap across 880.
    if (a >= m_nGapPos && m_nLength - b < a - m_nGapPos)
    {
        // Behind the gap and nearer the end: the rest of the tail closes up instead.
        const int count = m_nLength - b;
        MoveRun(m_pText, tailAt + a - m_nGapPos, tailAt + b - m_nGapPos, count);
        MoveRun(m_pFonts, tailAt + a - m_nGapPos, tailAt + b - m_nGapPos, count);
        if (!m_bRelationsCleared) MoveRun(m_pRelation, tailAt + a - m_nGapPos, tailAt + b - m_nGapPos, count);
    }
    else
    {
        // The deleted places join the gap; nothing behind them moves.
        MoveGap(a);
        m_nGapLen += cut;
    }
    m_nLength -= cut;
    // The object list is packed in place: null slots and deleted objects drop out. Since a
    // surviving object's slot can change, its font word is rewritten, at an index worked out from
    // the new length and gap.
    int kept = 0;
    for (int k = 0; k < m_wObjCount; k++)
    {
        esChrObj* obj = m_ppObjs[k];
        if (!obj) continue;
        int p = obj->Pos();
        if (p >= a && p < b)
        {
            if (destroy)
                delete obj;
            else
                obj->SetParent(nullptr);
            continue;
        }
        // Objects behind the cut move down before their font word is written; an object at 12
        // after a cut of 5 to 8 ends at 9.
        if (p >= b) obj->SetPos(p -= cut);
        if (p >= 0 && p < m_nLength) m_pFonts[p < m_nGapPos ? p : p + m_nGapLen] = (WORD)kept;
        m_ppObjs[kept++] = obj;
    }
    m_wObjCount = (WORD)kept;
    if (!kept)
    {
        delete[] m_ppObjs;
        m_ppObjs = nullptr;
        m_nObjCapacity = 0;
    }
    OnChrChange(0, -1);
    Compact();
    SetModifiedFlags(0);
}

int esText::DeleteContent(const eRange& range, int destroy)
{
    int start = range.GetStart() < 0 ? 0 : range.GetStart();
    int end = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    if (IsInvisiable(1) || start >= end) return start;
    const int kept = m_nLength - end;
    if (range.IsAnchorLess())
    {
        // Anchors of canvases and tables survive; the text around them goes.
        for (int p = end - 1; p >= start; p--)
        {
            const WCHAR c = GetAt(p);
            if (c != ES_CHR_CANVAS_ANCHOR && c != ES_CHR_TABLE_ANCHOR) continue;
            RecordDeletion(p + 1, end);
            DeleteForRange(p + 1, end, destroy);
            end = p;
        }
    }
    RecordDeletion(start, end);
    DeleteForRange(start, end, destroy);
    // What stood behind the range keeps its length, so this is the place just before it: length 10
    // and range 2 to 6 give 2, or 3 if one anchor survived.
    return m_nLength - kept;
}

void esText::ForgetObject(const esChrObj* obj, int pos)
{
    if (pos < 0 || pos >= m_nLength) return;
    const int at = pos < m_nGapPos ? pos : pos + m_nGapLen;
    const WORD slot = m_pFonts[at];
    // The slot is emptied, not removed, so the slot numbers in other font words stay right; a
    // later DeleteForRange packs the list. The object is not deleted here.
    if (slot < m_wObjCount && m_ppObjs[slot] == obj) m_ppObjs[slot] = nullptr;
    m_pText[at] = 32;
    m_pFonts[at] = 0;
    OnChrChange(pos, 1);
}

void esText::ClearAllContent(int destroy)
{
    // The length is noted before Release because a text that was already empty is not marked as
    // modified.
    const int had = m_nLength;
    Release(destroy);
    if (had > 0)
    {
        m_nLength = 0;
        SetModifiedFlags(0);
    }
}

// ---------------------------------------------------------------- notifications

void esText::OnChrChange(int at, int n)
{
    m_wState &= (WORD)~ES_TS_RELATION_VALID;
    // While a full clear is pending the words count as zero already, so a smaller range needs no
    // work.
    if (!m_pRelation || m_nLength == 0 || m_bRelationsCleared) return;
    if (at < 0) at = 0;
    if (at == 0 && n < 0)
    {
        // Clearing every word waits for the next reader (CloseGap), so that repeated edits do
        // not each sweep the whole text.
        m_bRelationsCleared = true;
        return;
    }
    // A negative n, or one reaching past the end, means up to the end of the text.
    int to = n < 0 || n > m_nLength - at ? m_nLength : at + n;
    // The logical range lies in front of the gap, behind it, or on both sides.
    if (at < m_nGapPos)
    {
        // For at = 5, n = 10, gap place 8 and gap length 64, this clears 5 to 7, and the step
        // below clears indexes 72 to 78 for positions 8 to 14.
        const int stop = to < m_nGapPos ? to : m_nGapPos;
        memset(m_pRelation + at, 0, sizeof(DWORD) * (size_t)(stop - at));
        at = stop;
    }
    if (at < to) memset(m_pRelation + at + m_nGapLen, 0, sizeof(DWORD) * (size_t)(to - at));
}

void esText::OnContentChanged()
{
    m_wState &= (WORD)~ES_TS_RELATION_VALID;
    if (Is(ES_TYPE_PARA))
    {
        m_wState |= ES_TS_CONTENT_CHANGED;
        return;
    }
    // A text inside a box passes the news to the nearest paragraph above it, which is where the
    // changed flag is kept; without such a paragraph no flag is set.
    for (esObject* o = m_pParent; o; o = o->GetParent())
    {
        if (o->Is(ES_TYPE_PARA) && o->isKindOf(esText::ID()))
        {
            static_cast<esText*>(o)->OnContentChanged();
            return;
        }
    }
}

int esText::IsContentChanged()
{
    // The flag is reported once and then cleared. While the text is still marked modified the
    // answer is 0 and the flag stays for a later call.
    if (!(m_wState & ES_TS_CONTENT_CHANGED) || IsModified()) return 0;
    m_wState &= (WORD)~ES_TS_CONTENT_CHANGED;
    return 1;
}
