// The pinyin table and the reading's font.
#include "document/text/espinyin.h"

#include "base/zfile.h"
#include "base/zstring.h"
#include "document/core/ephost.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"

#include <algorithm>
#include <cstring>

namespace espinyin
{
const WCHAR kFirstIdeograph = 0x4E00;
// Entries past U+FFFF name no character.
const int kMaxEntries = 0x10000 - kFirstIdeograph;

// Indexed by identifier minus 1. The order matters: 1 to 26 follow the alphabet, so GetPinYinID1
// and IsValid compute them from the letter.
const char* const kInitials[29] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",  "l",  "m", "n", "o",
                                   "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "zh", "ch", "sh"};
// The finals 1-41; '~' stands for ü.
const char* const kFinals[41] = {"a",   "ai",  "an",   "ang", "ao",  "e",  "ei",  "en",  "eng", "er",  "i",
                                 "ia",  "ian", "iang", "iao", "ie",  "in", "ing", "iong", "iu", "o",   "ong",
                                 "ou",  "u",   "ua",   "uai", "uan", "uang", "ue", "ui",  "un",  "uo",  "~",
                                 "~a",  "~ai", "~an",  "~ang", "~e", "~i",  "~n",  "~o"};

const WCHAR kUmlautU = 0x00FC;

// The initial letters each final 1-41 may follow.
const char* const kAllowed[41] = {
    "abcdfghklmnprstwyz", "abcdghklmnpstwz", "abcdfghklmnprstwyz", "abcdfghklmnprstwyz", "abcdghklmnprstyz",
    "bcdeghklmnrstyz", "bdefghklmnpswz", "bcdefghkmnprswyz", "bcdefghklmnprstwz", "e", "bcdjklmnpqrstxyz",
    "djqx", "bdjlmnpqtx", "jlnqx", "bdfjlmnpqtx", "bdjlmnpqtx", "bjlmnpqxy", "bdjlmnpqtxy", "jqx", "djlmnqx",
    "bfglmopswyz", "cdghklnrstyz", "cdfghjklmnoprstyz", "bcdfghjklmnpqrstwxyz", "ghksz", "cghksz",
    "cdghjklnqrstxyz", "cghksz", "jlnqxy", "cdghkrstz", "cdghjklnqrstxyz", "cdghklnrstz",
    "bcdfghjklmnpqrstwxyz", "ghksz", "cghksz", "cdghjklnqrstxyz", "cghksz", "jlnqxy", "cdghkrstz",
    "cdghjklnqrstxyz", "cdghklnrstz"};
const WCHAR kToneless_a = 0x0251;
// The longest syllables, such as "zhuang", have six letters.
const int kMaxSyllable = 6;

// Marked vowels by tone 1-4, and the toneless form.
struct ToneRow
{
    WCHAR plain;
    WCHAR marked[4];
    WCHAR toneless;
};
// Only the row of a has a toneless form that differs from its plain letter.
const ToneRow kTones[] = {
    {u'a', {0x0101, 0x00E1, 0x01CE, 0x00E0}, 0x0251}, {u'e', {0x0113, 0x00E9, 0x011B, 0x00E8}, u'e'},
    {u'i', {0x012B, 0x00ED, 0x01D0, 0x00EC}, u'i'},   {u'o', {0x014D, 0x00F3, 0x01D2, 0x00F2}, u'o'},
    {u'u', {0x016B, 0x00FA, 0x01D4, 0x00F9}, u'u'},   {kUmlautU, {0x01D6, 0x01D8, 0x01DA, 0x01DC}, kUmlautU},
};

// Returns the length without the terminating 0, so out needs one place more. The longest initial
// takes 3 places and the longest final 5.
int CopyPinyinText(const char* text, WCHAR* out)
{
    int n = 0;
    for (; text[n]; n++) out[n] = text[n] == '~' ? kUmlautU : (WCHAR)text[n];
    out[n] = 0;
    return n;
}
} // namespace espinyin

using namespace espinyin;

esPinYin::esPinYin(DWORD colour, WORD face) : m_wFace(face), m_crColor(colour)
{
    const zwstr path = epGetAppPath() + u"preview/py_data.lib";
    Load(path);
}

esPinYin::esPinYin(DWORD colour, WORD face, const WCHAR* file) : m_wFace(face), m_crColor(colour)
{
    Load(file);
}

esPinYin::~esPinYin() = default;

void esPinYin::Load(const WCHAR* file)
{
    if (!file) return;
    zFile in;
    if (!in.Open(file, zFile::modeRead, 1)) return;
    const LONG length = in.GetLength();
    if (length < 2) return;
    // Every whole entry the file holds is kept (up to the last character there is); the
    // allocation always matches what is read.
    const int entries = std::min((int)(length / 2), kMaxEntries);
    std::unique_ptr<WORD[]> table(new WORD[(size_t)entries + 1]());
    const unsigned bytes = (unsigned)entries * 2;
    // The members are still untouched here, so a failed read leaves the object without a table.
    if (in.Read(table.get(), bytes) != 1) return;
    for (int i = 0; i < entries; i++)
    {
        const BYTE* b = reinterpret_cast<const BYTE*>(&table[(size_t)i]);
        // Building the value from its bytes makes the result independent of the machine's byte
        // order: bytes 34 12 give 0x1234.
        table[(size_t)i] = (WORD)(b[0] | (b[1] << 8));
    }
    m_pTable = std::move(table);
    m_nEntries = entries;
}

const WCHAR* esPinYin::GetPinYin(WCHAR ch) const
{
    if (!m_pTable || ch < kFirstIdeograph) return nullptr;
    const int index = ch - kFirstIdeograph;
    if (index >= m_nEntries) return nullptr;
    const WORD entry = m_pTable[(size_t)index];
    if (!entry) return nullptr;
    // Entry 0x36B1 splits into initial 27 (zh), final 22 (ong) and tone 1, which gives "zhōng".
    return GetPinYinWord((WORD)((entry >> 9) & 0x1F), (WORD)((entry >> 3) & 0x3F), (WORD)(entry & 7));
}

WORD esPinYin::GetPyFont(WORD fontIndex, esFontSheet* sheet)
{
    // The font index alone is the key, so a cached answer holds only for the sheet it was made
    // with. Both members start as 0xFFFF, so that index is answered with 0xFFFF at once.
    if (fontIndex == m_wSourceFont) return m_wPinYinFont;
    if (!sheet) return 0xFFFF;
    esFont* source = sheet->GetFont(fontIndex, 1.0f);
    esFont* font = new esFont();
    // Without a source font the new font keeps its default height.
    if (source) font->m_nHeight = source->m_nHeight;
    font->m_wFontID = font->m_wRefFont1 = font->m_wRefFont2 = m_wFace;
    font->SetColor(m_crColor);
    const int index = sheet->GetIndex(font);
    // A failure is not cached, so the next call for this font tries again.
    if (index < 0) return 0xFFFF;
    m_wSourceFont = fontIndex;
    m_wPinYinFont = (WORD)index;
    return m_wPinYinFont;
}

const WCHAR* esPinYin::GetPinYinWord(WORD initial, WORD final, WORD tone)
{
    static WCHAR buffer[16];
    WCHAR head[4], tail[8];
    if (!GetPinYin1(initial, head) || !GetPinYin2(final, tail)) return nullptr;
    // A syllable without a consonant stores its first vowel as the initial: the final is all.
    int n = 0;
    // The syllable "an" is stored as initial a and final an; copying both would give "aan".
    if (head[0] != u'a' && head[0] != u'e' && head[0] != u'o')
        for (int k = 0; head[k]; k++) buffer[n++] = head[k];
    for (int k = 0; tail[k]; k++) buffer[n++] = tail[k];
    buffer[n] = 0;
    // Tone 0 leaves the plain letters, so an a stays u'a' here. A tone of 5 to 7, which three bits
    // can also hold, reaches GetVChar and gets the toneless form.
    if (tone)
    {
        const int pos = GetVoicePos(final);
        // The position counts from the end: "zhong" has n 5 and position 3, so index 2, the o, is
        // marked.
        if (pos > 0 && pos <= n) buffer[n - pos] = GetVChar(buffer[n - pos], tone);
    }
    return buffer;
}

int esPinYin::GetPinYin1(WORD id, WCHAR* out)
{
    if (!out || id < 1 || id > 29) return 0;
    return CopyPinyinText(kInitials[id - 1], out);
}

int esPinYin::GetPinYin2(WORD id, WCHAR* out)
{
    if (!out || id < 1 || id > 41) return 0;
    return CopyPinyinText(kFinals[id - 1], out);
}

int esPinYin::GetVoicePos(WORD final)
{
    // In "uang" (28) the a is third from the end. Finals marked on their last letter, such as "iu"
    // and "ui", fall to the default.
    switch (final)
    {
    case 2: case 3: case 5: case 7: case 8: case 10: case 13: case 15: case 17: case 23: case 26: case 27:
    case 31: case 35: case 36: case 40:
        return 2;
    case 4: case 9: case 14: case 18: case 19: case 22: case 28: case 37:
        return 3;
    default:
        return final >= 1 && final <= 41 ? 1 : 0;
    }
}

WCHAR esPinYin::GetVChar(WCHAR vowel, WORD tone)
{
    // A tone of 0 or above 4 selects the toneless form, which keeps the index into marked within 0
    // to 3.
    for (const ToneRow& row : kTones)
        if (row.plain == vowel) return tone >= 1 && tone <= 4 ? row.marked[tone - 1] : row.toneless;
    return vowel;
}

WCHAR esPinYin::GetNude(WCHAR c)
{
    if (c >= u'a' && c <= u'z') return c;
    // The toneless a is in neither column searched below, so it needs its own test.
    if (c == kToneless_a) return u'a';
    for (const ToneRow& row : kTones)
    {
        if (c == row.plain) return row.plain;
        for (WCHAR m : row.marked)
            if (c == m) return row.plain;
    }
    return 0;
}

WORD esPinYin::GetVoice(WCHAR c)
{
    for (const ToneRow& row : kTones)
        for (int t = 0; t < 4; t++)
            if (c == row.marked[t]) return (WORD)(t + 1);
    return 0;
}

int esPinYin::GetPinYinClipPos(const WCHAR* text, int length)
{
    if (!text || length <= 0 || text[0] < u'a' || text[0] > u'z') return -1;
    const WCHAR c = text[0];
    // The vowel belongs to the final, so the clip position is 0 and the final is read from the
    // first letter on.
    if (c == u'a' || c == u'e' || c == u'o') return 0;
    if (c == u'i' || c == u'u' || c == u'v') return -1;
    if ((c == u'c' || c == u's' || c == u'z') && length > 1 && text[1] == u'h') return 2;
    return 1;
}

WORD esPinYin::GetPinYinID1(const WCHAR* text)
{
    if (!text || text[0] < u'a' || text[0] > u'z') return 0xFFFF;
    if (!text[1]) return (WORD)(text[0] - u'a' + 1);
    if (text[1] == u'h' && !text[2])
    {
        if (text[0] == u'z') return 27;
        if (text[0] == u'c') return 28;
        if (text[0] == u's') return 29;
    }
    return 0xFFFF;
}

WORD esPinYin::GetPinYinID2(const WCHAR* text)
{
    if (!text || !text[0]) return 0;
    WCHAR final[8];
    for (WORD id = 1; id <= 41; id++)
    {
        const int n = CopyPinyinText(kFinals[id - 1], final);
        int k = 0;
        while (k < n && text[k] == final[k]) k++;
        // Both texts must end together. For "ang" the final "an" matches two letters, but the g is
        // left over, so the search goes on to "ang".
        if (k == n && !text[k]) return id;
    }
    return 0;
}

int esPinYin::IsValid(WORD initial, WORD final)
{
    if (initial < 1 || initial > 29 || final < 1 || final > 41) return 0;
    const char letter = initial == 27 ? 'z' : initial == 28 ? 'c' : initial == 29 ? 's' : (char)('a' + initial - 1);
    // The letter is never 0, so strchr cannot match the string's terminator.
    return std::strchr(kAllowed[final - 1], letter) ? 1 : 0;
}

const WCHAR* esPinYin::ResetPinYinPitch(const WCHAR* text, int length, WORD tone)
{
    // This buffer is separate from GetPinYinWord's, so a syllable from there stays intact. Text
    // must not be an earlier result of this method: the marks are still read from text after the
    // buffer has been overwritten.
    static WCHAR buffer[kMaxSyllable + 1];
    if (!text || length <= 0 || length > kMaxSyllable) return nullptr;
    for (int i = 0; i < length; i++)
    {
        // Marks are stripped first because the initials and finals are matched in plain letters.
        // One character without a plain form rejects the whole text.
        buffer[i] = GetNude(text[i]);
        if (!buffer[i]) return nullptr;
    }
    buffer[length] = 0;
    const int clip = GetPinYinClipPos(buffer, length);
    if (clip < 0) return nullptr;
    // With clip 0 the head is the leading vowel itself, so "an" gives initial 1 and final 3, the
    // same pair the table stores.
    WCHAR head[3] = {buffer[0], clip == 2 ? u'h' : (WCHAR)0, 0};
    const WORD initial = GetPinYinID1(head);
    const WORD final = GetPinYinID2(buffer + clip);
    if (!final || !IsValid(initial, final)) return nullptr;
    const int p = GetVoicePos(final);
    if (p <= 0 || p > length) return nullptr;
    const int at = length - p;
    if (tone > 4)
    {
        // The tones run in a cycle: an unmarked vowel gets tone 1, tone 1 becomes 2, and tone 4
        // would become 5 and wraps to 0.
        tone = (WORD)(GetVoice(text[at]) + 1);
        if (tone > 4) tone = 0;
    }
    buffer[at] = GetVChar(buffer[at], tone);
    // Compared with the marked input, not the stripped copy: "zhōng" with tone 1 gives null, while
    // "ma" with tone 0 is returned because its a becomes U+0251.
    for (int i = 0; i < length; i++)
        if (buffer[i] != text[i]) return buffer;
    return nullptr;
}
