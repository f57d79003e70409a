// Line-breaking sets: the built-in tables, the pairs with their stored and undo forms, and the
// word count's accumulator.
#include "document/style/eskinsoku.h"
#include <algorithm>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstyleinternal.h"

// Terminated like every set, so that a pair's pointer always reads as a string.
const WCHAR g_Preceding_Cn[] = {0x0024, 0x0028, 0x005B, 0x007B, 0x00A3, 0x00A5, 0x00B7, 0x2018, 0x201C, 0x3008,
                                0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x301D, 0xFE59, 0xFE5B, 0xFE5D,
                                0xFF04, 0x0028, 0xFF08, 0xFF3B, 0xFF5B, 0xFFE1, 0xFFE5, 0};
// The tables may repeat a unit: the copy adds to the stored length, but a lookup stops at the
// first match, so it gives the same answer as a single entry.
const WCHAR g_Trailing_Cn[] = {
    0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003E, 0x003F, 0x005D, 0x007D, 0x00A2, 0x00A8, 0x00B0,
    0x00B7, 0x02C7, 0x02C9, 0x2015, 0x2016, 0x2019, 0x201D, 0x2026, 0x2030, 0x2032, 0x2033, 0x203A, 0x2103, 0x2236,
    0x3001, 0x3002, 0x3003, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x301E, 0xFE36, 0xFE3A, 0xFE3E,
    0xFE40, 0xFE44, 0xFE5A, 0xFE5C, 0xFE5E, 0xFF01, 0xFF02, 0xFF05, 0xFF07, 0x0029, 0xFF09, 0x002C, 0xFF0C, 0xFF0E,
    0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF40, 0xFF5C, 0xFF5D, 0xFF5E, 0xFFE0, 0xFF0C, 0};
const WCHAR g_Preceding_Tw[] = {0x0028, 0x005B, 0x007B, 0x00A3, 0x00A5, 0x2018, 0x201C, 0x2035, 0x3008, 0x300A,
                                0x300C, 0x300E, 0x3010, 0x3014, 0x301D, 0xFE35, 0xFE37, 0xFE39, 0xFE3B, 0xFE3D,
                                0xFE3F, 0xFE41, 0xFE43, 0xFE59, 0xFE5B, 0xFE5D, 0x0028, 0xFF5B, 0};
const WCHAR g_Trailing_Tw[] = {
    0x0021, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2, 0x00B7, 0x2013, 0x2014,
    0x2019, 0x201D, 0x2022, 0x2025, 0x2026, 0x2027, 0x2032, 0x2574, 0x3001, 0x3002, 0x3009, 0x300B, 0x300D,
    0x300F, 0x3011, 0x3015, 0x301E, 0xFE30, 0xFE31, 0xFE33, 0xFE34, 0xFE36, 0xFE38, 0xFE3A, 0xFE3C, 0xFE3E,
    0xFE40, 0xFE42, 0xFE44, 0xFE4F, 0xFE50, 0xFE51, 0xFE52, 0xFE54, 0xFE55, 0xFE56, 0xFE57, 0xFE5A, 0xFE5C,
    0xFE5E, 0xFF01, 0x0029, 0x002C, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF5C, 0xFF5D, 0xFF64, 0};
const WCHAR g_Preceding_Kr[] = {0x0028, 0x005B, 0x005C, 0x007B, 0x00A3, 0x00A5, 0x2018, 0x201C, 0x3008, 0x300A,
                                0x300C, 0x300E, 0x3010, 0x3014, 0xFF04, 0x0028, 0xFF3B, 0xFF5B, 0xFFE6, 0};
const WCHAR g_Trailing_Kr[] = {0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D,
                               0x007D, 0x00A2, 0x00B0, 0x2019, 0x201D, 0x2032, 0x2033, 0x2103, 0x3009,
                               0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0xFF01, 0xFF05, 0x0029, 0xFF0C,
                               0x002C, 0xFF0E, 0xFE30, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFFE0, 0};
const WCHAR g_Preceding_Jpa[] = {0x0024, 0x0028, 0x005B, 0x005C, 0x007B, 0x00A3, 0x00A5, 0x2018,
                                 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0xFF04,
                                 0x0028, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5, 0};
const WCHAR g_Trailing_Jpa[] = {0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2,
                                0x00B0, 0x2019, 0x201D, 0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009,
                                0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x309B, 0x309C, 0x309D, 0x309E, 0x30FB, 0x30FD,
                                0x30FE, 0xFF01, 0xFF05, 0x0029, 0x002C, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D,
                                0xFF5D, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF9E, 0xFF9F, 0xFFE0, 0};
const WCHAR g_Preceding_Jpb[] = {0x0024, 0x0028, 0x005B, 0x005C, 0x007B, 0x00A3, 0x00A5, 0x2018,
                                 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0xFF04,
                                 0x0028, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5, 0};
const WCHAR g_Trailing_Jpb[] = {
    0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2, 0x00B0, 0x2019, 0x201D, 0x2030,
    0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3041, 0x3043, 0x3045,
    0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x309B, 0x309C, 0x309D, 0x309E, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
    0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF05, 0x0029,
    0x002C, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF67, 0xFF68, 0xFF69,
    0xFF6A, 0xFF6B, 0xFF6C, 0xFF6D, 0xFF6E, 0xFF6F, 0xFF70, 0xFF9E, 0xFF9F, 0xFFE0, 0};

namespace
{
// Lengths travel beside the pointers because searches and stores count units and don't look for
// the terminator. The pointers name static arrays, so a pair that shares them has nothing to free.
struct BuiltInPair
{
    const WCHAR* first;
    WORD firstLen;
    const WCHAR* last;
    WORD lastLen;
};
template <size_t N> constexpr WORD Units(const WCHAR (&)[N])
{
    // N counts the closing zero, which is no member of the set. An array written as {0x0028,
    // 0x005B, 0} has N = 3 and gives 2.
    return (WORD)(N - 1);
}
// Per language and level; only Japanese differs between its levels.
const BuiltInPair kBuiltIn[4][2] = {
    {{g_Preceding_Cn, Units(g_Preceding_Cn), g_Trailing_Cn, Units(g_Trailing_Cn)},
     {g_Preceding_Cn, Units(g_Preceding_Cn), g_Trailing_Cn, Units(g_Trailing_Cn)}},
    {{g_Preceding_Tw, Units(g_Preceding_Tw), g_Trailing_Tw, Units(g_Trailing_Tw)},
     {g_Preceding_Tw, Units(g_Preceding_Tw), g_Trailing_Tw, Units(g_Trailing_Tw)}},
    {{g_Preceding_Kr, Units(g_Preceding_Kr), g_Trailing_Kr, Units(g_Trailing_Kr)},
     {g_Preceding_Kr, Units(g_Preceding_Kr), g_Trailing_Kr, Units(g_Trailing_Kr)}},
    {{g_Preceding_Jpa, Units(g_Preceding_Jpa), g_Trailing_Jpa, Units(g_Trailing_Jpa)},
     {g_Preceding_Jpb, Units(g_Preceding_Jpb), g_Trailing_Jpb, Units(g_Trailing_Jpb)}},
};

// Only the counted units are searched, so the terminator never matches. A null set holds nothing
// and answers 0, which covers a pair whose sets have been dropped.
int SetHolds(const WCHAR* set, WORD length, WCHAR c)
{
    return set && std::find(set, set + length, c) != set + length ? 1 : 0;
}

// The zero-terminated length of a set, cut to what a WORD length can name.
int SetLength(const WCHAR* text)
{
    // A null text counts as empty. A text of 70000 units answers 65535, so the later cast to WORD
    // can't wrap to a small number.
    return text ? std::min(unicode_string_manager::StrLen(text), 0xFFFF) : 0;
}
} // namespace

esKKChars::esKKChars(int language) : m_nLanguage(language)
{
    // The mode already reads 0 here, but the set pointers are still null, so Initialize doesn't
    // take its early return and does fill in the tables.
    SetFactorySetting();
}

// The language is copied here because the assignment in the body leaves it alone. The other
// members start from their defaults, so the assignment finds empty sets to replace.
esKKChars::esKKChars(const esKKChars& other) : m_nLanguage(other.m_nLanguage)
{
    *this = other;
}

esKKChars& esKKChars::operator=(const esKKChars& other)
{
    // Without this test a built-in pair assigned to itself would have its pointers cleared by
    // DropSets and then copy those nulls back.
    if (this == &other) return *this;
    if (other.m_wMode == 2)
    {
        // Two customised pairs must not point at one buffer, as each frees its own when it is
        // changed or destroyed.
        TakeCopies(other.m_pFirst, other.m_wFirstLen, other.m_pLast, other.m_wLastLen);
    }
    else
    {
        // This comes before the pointers are taken over because it clears them along with the
        // lengths. It also frees buffers left from a customised state.
        DropSets();
        m_pFirst = other.m_pFirst;
        m_pLast = other.m_pLast;
        m_wFirstLen = other.m_wFirstLen;
        m_wLastLen = other.m_wLastLen;
    }
    m_wMode = other.m_wMode;
    return *this;
}

// The mode stays as it was, so a caller has to set it or refill the sets afterwards. Until then
// IsHead and IsTail answer 0 for every character.
void esKKChars::DropSets()
{
    m_ownFirst.reset();
    m_ownLast.reset();
    m_pFirst = m_pLast = nullptr;
    m_wFirstLen = m_wLastLen = 0;
}

void esKKChars::TakeCopies(const WCHAR* first, int firstLength, const WCHAR* last, int lastLength)
{
    // Copy before dropping: the sources may be this pair's own buffers.
    std::unique_ptr<WCHAR[]> a(new WCHAR[firstLength + 1]);
    // Both buffers exist before any member changes. If this allocation throws, the first buffer is
    // freed and the pair keeps its former sets.
    std::unique_ptr<WCHAR[]> b(new WCHAR[lastLength + 1]);
    std::copy(first, first + firstLength, a.get());
    std::copy(last, last + lastLength, b.get());
    // The terminator has a place of its own beyond the counted units, so an empty set still gets a
    // one-unit buffer and a pointer that isn't null.
    a[firstLength] = 0;
    b[lastLength] = 0;
    m_ownFirst = std::move(a);
    m_ownLast = std::move(b);
    m_pFirst = m_ownFirst.get();
    m_pLast = m_ownLast.get();
    // The casts lose nothing as long as callers pass lengths from 0 to 0xFFFF: they either cut
    // them with min or read them from a WORD.
    m_wFirstLen = (WORD)firstLength;
    m_wLastLen = (WORD)lastLength;
    m_wMode = 2;
}

void esKKChars::Initialize(WORD level)
{
    if (level > 1) return;
    // Matching the level isn't enough: a new or emptied pair can already hold mode 0 without sets,
    // so both pointers are checked too.
    if (level == m_wMode && m_pFirst && m_pLast) return;
    DropSets();
    m_wMode = level;
    // A language outside 0 to 3 would index past the table. Such a pair keeps the level as its
    // mode but has no sets, which lookups treat as empty.
    if (m_nLanguage < 0 || m_nLanguage > 3) return;
    // Language 3 with level 1, for example, selects g_Preceding_Jpb and g_Trailing_Jpb. For
    // languages 0 to 2 both levels lead to the same arrays, and only the mode tells them apart.
    const BuiltInPair& table = kBuiltIn[m_nLanguage][level];
    m_pFirst = table.first;
    m_pLast = table.last;
    m_wFirstLen = table.firstLen;
    m_wLastLen = table.lastLen;
}

void esKKChars::Customeize(const WCHAR* first, const WCHAR* last)
{
    // Both lengths are measured before anything changes, so the arguments may be the pair's own
    // sets, as SetActiveLFType passes them.
    const int firstLength = SetLength(first), lastLength = SetLength(last);
    if (firstLength == 0 || lastLength == 0) return;
    TakeCopies(first, firstLength, last, lastLength);
}

void esKKChars::SaveCustomize(const WCHAR* first, int firstLength, const WCHAR* last, int)
{
    if (m_wMode != 2 || !first || !last || firstLength < 0) return;
    // The first text is taken by count without a search for its end, so the caller must provide at
    // least firstLength readable units. The last text must be terminated, as its length is
    // measured. Unlike Customeize, this accepts empty sets.
    TakeCopies(first, std::min(firstLength, 0xFFFF), last, SetLength(last));
}

void esKKChars::GetFirstString(zwstr& out) const
{
    // The length is handed over explicitly, so the text is the counted units. A pair without sets
    // yields an empty text instead of passing a null pointer on.
    out.SetString(m_pFirst ? m_pFirst : u"", m_pFirst ? m_wFirstLen : 0);
}

void esKKChars::GetLastString(zwstr& out) const
{
    out.SetString(m_pLast ? m_pLast : u"", m_pLast ? m_wLastLen : 0);
}

int esKKChars::IsHead(WCHAR c) const
{
    return SetHolds(m_pFirst, m_wFirstLen, c);
}

int esKKChars::IsTail(WCHAR c) const
{
    return SetHolds(m_pLast, m_wLastLen, c);
}

WORD esKKChars::Query(WCHAR c) const
{
    // The tail set is asked first, so a character in both sets counts as tail. In the Simplified
    // Chinese tables 0x00B7 is in both and answers 9, though IsHead also holds for it.
    if (IsTail(c)) return 9;
    return IsHead(c) ? 8 : 0;
}

void esKKChars::Serialize(int, zArchive& ar, DWORD)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wMode);
        // A built-in pair needs nothing more, because reading finds the tables again from the
        // level and the pair's own language.
        if (m_wMode != 2) return;
        // Both lengths go out ahead of the units so that the reader can check their sum against
        // the remaining bytes first. The undo form orders these fields differently, so the two
        // can't be exchanged.
        ar.WriteWord(m_wFirstLen);
        ar.WriteWord(m_wLastLen);
        ar.WriteText(m_pFirst, m_wFirstLen);
        ar.WriteText(m_pLast, m_wLastLen);
        return;
    }
    // Everything is read before the pair changes, so a damaged pair leaves it as it was.
    const WORD mode = ar.ReadWord();
    if (mode > 2) zApiThrowMemoryException();
    if (mode != 2)
    {
        // The level the document stored, as the undo path restores it. Without sets Initialize
        // never skips.
        DropSets();
        Initialize(mode);
        return;
    }
    const WORD firstLength = ar.ReadWord();
    const WORD lastLength = ar.ReadWord();
    // Both sets must lie in the data before anything is allocated.
    if ((INT64)(firstLength + lastLength) * 2 > esArchiveBytesLeft(ar)) zApiThrowMemoryException();
    // The sum is computed as int and reaches at most 131070, so it can't wrap as a WORD would.
    // Lengths 3 and 5 require 16 bytes in the archive and then read 8 units in one run.
    std::unique_ptr<WCHAR[]> units(new WCHAR[firstLength + lastLength + 1]);
    for (int i = 0; i < firstLength + lastLength; i++)
        units[i] = (WCHAR)ar.ReadWord();
    // The last set starts right behind the first in the temporary array. TakeCopies splits the run
    // into two terminated buffers and sets mode 2.
    TakeCopies(units.get(), firstLength, units.get() + firstLength, lastLength);
}

// A caller can measure with a null out, allocate that many WORDs and call again to fill them. The
// size has to be known beforehand, since no limit is passed in.
int esKKChars::GetUndoDataPro(WORD* out) const
{
    if (m_wMode != 2)
    {
        if (out) out[0] = m_wMode;
        return 1;
    }
    if (out)
    {
        WORD* p = out;
        *p++ = m_wMode;
        *p++ = m_wFirstLen;
        p = std::copy(m_pFirst, m_pFirst + m_wFirstLen, p);
        *p++ = m_wLastLen;
        std::copy(m_pLast, m_pLast + m_wLastLen, p);
    }
    // The three extra WORDs are the mode and the two lengths; terminators aren't stored. Sets of 2
    // and 3 units give 2 + 3 + 3 = 8.
    return m_wFirstLen + m_wLastLen + 3;
}

int esKKChars::GetUndoData(const esKKChars* previous, WORD* out) const
{
    // Equality matters only while measuring. With out given, the form is written even if nothing
    // differs, so a caller that wants to skip unchanged pairs must act on the 0 from the measuring
    // call.
    if (!out && previous && !(*this != *previous)) return 0;
    return GetUndoDataPro(out);
}

// The data carries no total size, so it must be a complete form as GetUndoDataPro writes it. The
// answer lets a caller step on to whatever follows.
int esKKChars::SetUndoDataPro(const WORD* data)
{
    const WORD mode = data[0];
    if (mode != 2)
    {
        // The comparison turns the mode into level 0 or 1. Going back from a customised pair frees
        // its copies; a pair already at that level is left alone, and the one WORD still counts as
        // taken.
        Initialize(mode != 0);
        return 1;
    }
    const WORD firstLength = data[1];
    const WCHAR* first = (const WCHAR*)(data + 2);
    // The last length sits behind the first set's units, so its place depends on the first length.
    // With 2 units in the first set it is data[4], and the last set starts at data + 5.
    const WORD lastLength = data[2 + firstLength];
    const WCHAR* last = (const WCHAR*)(data + 3 + firstLength);
    TakeCopies(first, firstLength, last, lastLength);
    return firstLength + lastLength + 3;
}

bool esKKChars::operator!=(const esKKChars& other) const
{
    if (m_wMode != other.m_wMode || m_wFirstLen != other.m_wFirstLen || m_wLastLen != other.m_wLastLen) return true;
    // Built-in pairs share the static tables, so comparing pointers is enough and also separates
    // languages with the same level and equal lengths.
    if (m_wMode != 2) return m_pFirst != other.m_pFirst || m_pLast != other.m_pLast;
    // Customised pairs own separate buffers, so the units themselves are compared. The lengths
    // were found equal above, which keeps the reads of the other pair's buffers within bounds.
    return !std::equal(m_pFirst, m_pFirst + m_wFirstLen, other.m_pFirst) ||
           !std::equal(m_pLast, m_pLast + m_wLastLen, other.m_pLast);
}

// Each pair's place in the array equals the language it is given; GetAt and Serialize rely on
// that.
esKinsoku::esKinsoku() : m_pairs{esKKChars(0), esKKChars(1), esKKChars(2), esKKChars(3)} {}

esKKChars* esKinsoku::GetAt(int language)
{
    // The active language is stored as a plain byte and isn't checked when read, so the range test
    // here keeps the index valid: 200 leads to pair 0.
    return &m_pairs[language >= 1 && language <= 3 ? language : 0];
}

const esKKChars* esKinsoku::GetAt(int language) const
{
    return &m_pairs[language >= 1 && language <= 3 ? language : 0];
}

void esKinsoku::SetActiveLFType(int type)
{
    esKKChars* pair = GetActiveKinsoku();
    if (type == 2)
    {
        // The customised sets start as copies of the level in use. A pair already in mode 2 is
        // skipped and keeps the sets it has.
        if (pair->GetMode() != 2) pair->Customeize(pair->GetFirst(), pair->GetLast());
        return;
    }
    // Leaving mode 2 this way discards the customised sets; choosing type 2 again starts from the
    // built-in ones.
    pair->Initialize(type == 0 ? 0 : 1);
}

void esKinsoku::SetFactorySetting()
{
    m_byActive = 0;
    for (esKKChars& pair : m_pairs)
        pair.Initialize(0);
}

int esKinsoku::Update(const esKinsoku* other)
{
    int changed = m_byActive != other->m_byActive;
    m_byActive = other->m_byActive;
    for (int i = 0; i < 4; i++)
    {
        // Equal pairs are passed over, which avoids needless copies and keeps the result at 0 when
        // nothing differs.
        if (!(m_pairs[i] != other->m_pairs[i])) continue;
        m_pairs[i] = other->m_pairs[i];
        changed = 1;
    }
    return changed;
}

void esKinsoku::Serialize(zArchive& ar, DWORD version)
{
    if (ar.IsStoring())
        ar.WriteByte(m_byActive);
    else
        m_byActive = ar.ReadByte();
    // The order in the archive alone says which language a pair belongs to. The index and version
    // are handed on, but the pair's Serialize uses neither.
    for (int i = 0; i < 4; i++)
        m_pairs[i].Serialize(i, ar, version);
}

bool esKinsoku::operator==(const esKinsoku& other) const
{
    if (m_byActive != other.m_byActive) return false;
    for (int i = 0; i < 4; i++)
        if (m_pairs[i] != other.m_pairs[i]) return false;
    return true;
}

esCharInfo::esCharInfo(esStyleSheet* sheet) : m_pSheet(sheet) {}

// Each counted unit raises exactly one counter. Characters outside the basic plane arrive as two
// surrogate units, and each of those counts under OTHER.
void esCharInfo::CheckChar(WCHAR c)
{
    if (c < 0x20) return;
    auto in = [c](WCHAR from, WCHAR to) { return c >= from && c <= to; };
    int counter = OTHER;
    // Full-width digits and letters count as LATIN with the plain ones: 0xFF11 falls in 0xFF10 to
    // 0xFF19. Half-width katakana such as 0xFF71 matches no range and stays in OTHER.
    if (in(u'0', u'9') || in(u'A', u'Z') || in(u'a', u'z') || in(0xFF10, 0xFF19) || in(0xFF21, 0xFF3A) ||
        in(0xFF41, 0xFF5A))
        counter = LATIN;
    else if (in(0x4E00, 0x9FAF))
        counter = IDEOGRAPH;
    else if (in(0xAC00, 0xD7A3))
        counter = HANGUL;
    else if (in(0x3040, 0x30FF))
        counter = KANA;
    else if (c == 0x20)
        counter = SPACE;
    m_nCount[counter]++;
}
