// The relation pass: a class byte per character and, between neighbouring classified
// characters, the relation byte that says where a line may break, which punctuation is
// compressed and where an automatic space goes.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/eskinsoku.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"

namespace
{
// Word layout: bits 0-3 class, 4-6 punctuation kind, 7 class valid, 8-15 relation byte, 16-19
// tab leader, 20-22 font kind.
const DWORD kRelClassValid = 0x80;
const DWORD kRelByteMask = 0xFF00;
const DWORD kRelKindMask = 0x700000;
const DWORD kRelLeaderMask = 0xF0000;
const DWORD kRelPunct = 0x10;
const DWORD kRelSentenceEnd = 0x20;
const DWORD kRelKindStart = 0x1C0000;

// The relation byte of word w, and the word with byte b or-ed in.
inline DWORD RelByte(DWORD w) { return (w >> 8) & 0xFF; }
inline void RelOr(DWORD& w, DWORD b) { w |= (b & 0xFF) << 8; }
inline void RelSet(DWORD& w, DWORD b) { w = (w & ~kRelByteMask) | ((b & 0xFF) << 8); }
inline void RelClear(DWORD& w, DWORD b) { w &= ~((b & 0xFF) << 8); }

// The class of every code in text and math fonts and its punctuation kind, found once: the
// pass asks them for every character, the range tables would search and IsPunc scans lists.
// A code's three bytes lie together, so that a character of a script spread over many pages
// (CJK) costs one cache line, not three.
struct RelCode
{
    BYTE text, math, punct, mathClass;
};
struct RelCodeTables
{
    RelCode code[0x10000];
};

const RelCodeTables& RelCodes()
{
    static const RelCodeTables* tables = [] {
        RelCodeTables* t = new RelCodeTables;
        for (DWORD k = 0; k < 0x10000; k++)
        {
            t->code[k] = RelCode{(BYTE)esText::GetChrType_ForText((WCHAR)k), (BYTE)esText::GetChrType_ForMath((WCHAR)k),
                                 (BYTE)esFontSheet::IsPunc((WCHAR)k), 0};
            t->code[k].mathClass = (BYTE)(t->code[k].punct | t->code[k].math);
        }
        t->code[32].mathClass = 0;
        return t;
    }();
    return *tables;
}

// One kinsoku set's head and tail characters as bits, so that a query is one load. The thread
// keeps the bits of the last set it saw with a copy of its codes: a set is compared with its
// copy (a few hundred codes) rather than searched for every character.
class RelKinsokuBits
{
public:
    // Out of line: inlined, the compiler would fetch the thread's copy again at every use.
    [[gnu::noinline]] static const RelKinsokuBits& Of(const esKKChars* set)
    {
        // On the heap: in the thread's static storage its tables would make every thread's
        // least stack that much larger.
        thread_local std::unique_ptr<RelKinsokuBits> kept;
        if (!kept) kept = std::make_unique<RelKinsokuBits>();
        if (!kept->Same(set)) kept->Make(set);
        return *kept;
    }
    // 9 tail, 8 head, 0 neither (as esKKChars::Query).
    WORD Query(WCHAR c) const
    {
        if (Holds(m_tails, c)) return 9;
        return Holds(m_heads, c) ? 8 : 0;
    }
    bool IsHead(WCHAR c) const { return Holds(m_heads, c); }
    bool IsTail(WCHAR c) const { return Holds(m_tails, c); }
    // The class byte of c in a text font under this set: its punctuation kind with the set's
    // class, else the text class.
    BYTE TextClass(WCHAR c) const { return m_textClass[c]; }

private:
    static bool Holds(const unsigned long long* bits, WCHAR c) { return (bits[c >> 6] >> (c & 63)) & 1; }
    bool Same(const esKKChars* set) const
    {
        if (!m_bMade || m_bNull != (set == nullptr)) return false;
        if (!set) return true;
        return std::u16string_view(set->GetFirst(), (size_t)set->GetFirstLength()) == m_first &&
               std::u16string_view(set->GetLast(), (size_t)set->GetLastLength()) == m_last;
    }
    void Make(const esKKChars* set)
    {
        m_bMade = true;
        m_bNull = set == nullptr;
        m_first.assign(set ? set->GetFirst() : u"", set ? (size_t)set->GetFirstLength() : 0);
        m_last.assign(set ? set->GetLast() : u"", set ? (size_t)set->GetLastLength() : 0);
        std::fill(std::begin(m_heads), std::end(m_heads), 0ull);
        std::fill(std::begin(m_tails), std::end(m_tails), 0ull);
        for (WCHAR c : m_first) m_heads[c >> 6] |= 1ull << (c & 63);
        for (WCHAR c : m_last) m_tails[c >> 6] |= 1ull << (c & 63);
        const RelCodeTables& codes = RelCodes();
        for (DWORD k = 0; k < 0x10000; k++)
        {
            const WORD q = Query((WCHAR)k);
            m_textClass[k] = (BYTE)(codes.code[k].punct | (q ? q : codes.code[k].text));
        }
        m_textClass[32] = 0; // a space is class 0 whatever the set holds

    }

    bool m_bMade = false;
    bool m_bNull = true;
    std::u16string m_first, m_last;
    unsigned long long m_heads[1024] = {};
    unsigned long long m_tails[1024] = {};
    BYTE m_textClass[0x10000] = {};
};

bool RelIsSign(WCHAR c)
{
    return c == u'+' || c == u'-' || c == 0x00B1 || c == 0x2213;
}

// Compression of the first classified character by the mode (0 to 3).
void RelCompressFirst(DWORD& w, int pmode)
{
    if (pmode == 1)
        RelOr(w, 0x04);
    else if (pmode == 3)
        RelOr(w, 0x08);
    else if (!(w & kRelSentenceEnd))
        RelOr(w, 0x04);
}

// Compression of a punctuation character w in an ordinary font after pw.
void RelCompress(DWORD& w, DWORD& pw, int pmode)
{
    if (pmode == 1)
        RelOr(w, 0x04);
    else if (pmode == 2)
    {
        if (!(w & kRelSentenceEnd)) RelOr(w, 0x04);
        if ((w & 0x60) && (pw & kRelSentenceEnd) && (pw & kRelPunct)) RelOr(pw, 0x04);
    }
    else if (pmode == 3)
        RelOr(w, 0x08);
}

// The relation byte where the font kind changes between classes a and b.
DWORD RelKindBoundary(WORD a, WORD b)
{
    if (b == 1) return 0x22;
    if (a == 8 || a == 12 || b == 9 || b == 10) return 0x20;
    return (a > 2 && b > 2 && !(a == 7 && b == 7)) ? 0x32 : 0x22;
}
} // namespace

// Rows: the previous class, columns: the current one.
const BYTE esText::m_chtbl_text[10][10] = {
    {0x21, 0x03, 0x00, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23},
    {0x03, 0x03, 0x00, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x13},
    {0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03},
    {0x23, 0x03, 0x00, 0x11, 0x21, 0x21, 0x23, 0x23, 0x23, 0x11},
    {0x23, 0x03, 0x00, 0x21, 0x11, 0x23, 0x23, 0x23, 0x23, 0x11},
    {0x23, 0x03, 0x00, 0x21, 0x23, 0x11, 0x23, 0x23, 0x23, 0x11},
    {0x23, 0x03, 0x00, 0x23, 0x23, 0x21, 0x11, 0x23, 0x23, 0x11},
    {0x23, 0x03, 0x00, 0x23, 0x23, 0x21, 0x23, 0x23, 0x23, 0x21},
    {0x23, 0x03, 0x00, 0x11, 0x11, 0x11, 0x11, 0x21, 0x11, 0x11},
    {0x23, 0x03, 0x00, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x11},
};

namespace
{
// The pair rule, inlined into the pass.
inline WORD RelTextPair(WORD a, WORD b, WORD options)
{
    if (b == 1) a = 1;
    if (a > 9) a = 6;
    if (b > 9) b = 6;
    const WORD r = esText::m_chtbl_text[a][b];
    if (a == b) return (a == 4 && (options & 0x10)) ? (WORD)(r | 0x02) : r;
    if (a != 6 && a != 7 && b != 6 && b != 7) return r;
    // Asian text beside digits or Latin letters: the automatic space is the options' to give.
    if (a == 3 || b == 3) return (options & 0x20) ? (WORD)(r | 0x30) : (WORD)((r & 0x0F) | 0x10);
    if (a == 4 || b == 4) return (options & 0x40) ? (WORD)(r | 0x30) : (WORD)((r & 0x0F) | 0x10);
    return r;
}

// The pair bytes of every class pair under each of the eight settings of options 0x10-0x40,
// made once: a lookup, where the rule's branches would be mispredicted at every word's end.
using RelPairTable = BYTE[16][16];
const RelPairTable& RelTextPairs(WORD options)
{
    static const auto* tables = [] {
        auto* t = new BYTE[8][16][16];
        for (WORD o = 0; o < 8; o++)
            for (WORD a = 0; a < 16; a++)
                for (WORD b = 0; b < 16; b++) t[o][a][b] = (BYTE)RelTextPair(a, b, (WORD)(o << 4));
        return t;
    }();
    return tables[(options >> 4) & 7];
}
} // namespace

WORD esText::GetFenliInfo_ForText(WORD a, WORD b, WORD options)
{
    return RelTextPair(a, b, options);
}

WCHAR esText::CheckPuncReplace(WCHAR c)
{
    switch (c)
    {
    case u',':
    case 0xFF0C: return 0xFF0C;
    case u'.':
    case 0x3002: return 0xFF0E;
    case u'/':
    case u'\\':
    case 0x3001: return 0x3001;
    case u':':
    case 0xFF1A: return 0xFF1A;
    case u';':
    case 0xFF1B: return 0xFF1B;
    case u'?':
    case 0xFF1F: return 0xFF1F;
    default: return c;
    }
}

void esText::InvalidateRelations()
{
    OnChrChange(0, -1);
}

DWORD esText::ResetChrRelation(esFontSheet* sheet)
{
    CloseGap();
    if (m_nLength == 0)
    {
        delete[] m_pRelation;
        m_pRelation = nullptr;
        m_bRelationsCleared = false;
        m_wState &= (WORD)~ES_TS_HAS_ANCHORS;
        if (!(m_wState & ES_TS_RELATION_VALID))
        {
            OnContentChanged();
            m_wState |= ES_TS_RELATION_VALID;
        }
        return 0x8000;
    }
    const bool made = m_pRelation != nullptr;
    DWORD* rel = MakeRelations();
    if (!rel) return 0;
    if (m_bRelationsCleared) CloseGapNow();
    // Already valid: only what the callers ask of bit 0 (an anchor wants a full layout).
    if (made && (m_wState & ES_TS_RELATION_VALID)) return (m_wState & ES_TS_HAS_ANCHORS) ? 1 : 0;

    // Bits 4 to 6 (tabs, choices) stay as the paragraph keeps them: its layout reads them as
    // the columned arrangement, which is its own to decide.
    m_wState = (WORD)((m_wState & ~ES_TS_HAS_ANCHORS) | ES_TS_RELATION_VALID);
    esStyleSheet* styles = dynamic_cast<esStyleSheet*>(sheet);
    if (!styles && sheet) styles = sheet->GetOwner();
    const WORD options = GetTextLayoutOptions(styles);
    const WORD sheetOptions = sheet ? sheet->m_wLayoutOptions : 0;
    const int pmode = sheetOptions & 3;
    const esKKChars* kinsoku = sheet ? sheet->m_kinsoku.GetAt((options >> 9) & 7) : nullptr;
    const RelKinsokuBits& kk = RelKinsokuBits::Of(kinsoku);
    const RelCodeTables& codes = RelCodes();
    const RelPairTable& textPairs = RelTextPairs(options);
    const esFont* baseFont = sheet ? sheet->GetStyleObj(m_wFont) : nullptr;

    WCHAR* text = m_pText;
    WORD* fonts = m_pFonts;
    const int length = m_nLength;
    int o = -1, o2 = -1;
    WCHAR l = 0, l2 = 0;
    WORD m = 15, m2 = 15;
    DWORD g = kRelKindStart, g2 = 0;
    WORD lastFont = 0xFFFF;
    DWORD kind = kRelKindStart;
    DWORD prevWord = 0;
    bool choices = false, anchors = false;
    // Choice marks are numbered in text order, each after the one before.
    esChoice* lastChoice = nullptr;
    for (int i = 0; i < length; i++)
    {
        const WCHAR c = text[i];
        // The words of this and the previous classified character live in registers: in
        // memory, every change of the one written last would wait for its own store.
        DWORD w = rel[i];
        if (c == ES_CHR_CANVAS_ANCHOR || c == ES_CHR_TABLE_ANCHOR) anchors = true;
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esChoice::ID()))
            {
                choices = true;
                lastChoice = static_cast<esChoice*>(obj)->UpdateNumber(lastChoice);
            }
        }
        else if (c == 9 && sheet)
        {
            const esFont* tab = sheet->GetStyleObj(fonts[i]);
            if (!tab || !tab->IsExtraFont())
            {
                fonts[i] = sheet->MakeExtraFont(baseFont, 0);
                tab = sheet->GetStyleObj(fonts[i]);
            }
            const WORD extra = tab ? tab->m_wEdge : 0;
            w = (w & ~kRelLeaderMask) | ((DWORD)(extra & 0xF) << 16);
        }
        w &= ~kRelByteMask;
        // The font kind of the character, fetched only when its font differs from the last.
        bool classified = true;
        if (c >= 32)
        {
            const WORD index = fonts[i];
            if (index != lastFont)
            {
                lastFont = index;
                const esFont* f = sheet && index < sheet->GetCount() ? sheet->GetStyleObj(index) : nullptr;
                kind = f ? f->GetType() : 0;
            }
        }
        else if (c != 9 && c != 10)
            classified = CheckCharType(i, sheet, lastFont, kind) != 0;
        if (!classified)
        {
            rel[i] = (w & ~(kRelKindMask | 0xFF)) | 0x8F;
            continue;
        }
        w = (w & ~kRelKindMask) | (((kind >> 18) & 7) << 20);
        if (!(w & kRelClassValid))
        {
            WORD cls;
            if (c < 32)
                cls = GetCharacterType(sheet, const_cast<esKKChars*>(kinsoku), i, kind);
            else
            {
                cls = kind == ES_FONT_KIND_MATH ? codes.code[c].mathClass : kk.TextClass(c);
            }
            w = (w & ~0xFFu) | cls | kRelClassValid;
        }
        const WORD t = (WORD)(w & 0x0F);
        if (t == 15)
        {
            rel[i] = w;
            continue;
        }

        // A sign after an operator or at the start of a formula is a prefix sign.
        WORD mm = m;
        if (kind == ES_FONT_KIND_MATH && g == ES_FONT_KIND_MATH && RelIsSign(l) && l2 != l && l2 != u'+' &&
            l2 != u'-' && l2 != 8 && (o2 < 0 || g2 != ES_FONT_KIND_MATH || (m2 != 3 && m2 != 4 && m2 != 14)))
            mm = 12;

        if (o < 0)
        {
            if ((w & kRelPunct) && (sheetOptions & 0x10)) RelCompressFirst(w, pmode);
        }
        else
        {
            DWORD& pw = prevWord;
            if (kind == 0 && (w & kRelPunct)) RelCompress(w, pw, pmode);
            if (g == kind)
            {
                if ((c == u'_' || c == 0xFF3F) && mm == t)
                    RelOr(pw, 0x02);
                else if (kind == ES_FONT_KIND_MATH)
                {
                    if (l == u'.' && t == 3 && m2 == 3 && g2 == g)
                        RelSet(pw, 0x11);
                    else
                    {
                        RelOr(pw, GetClipInfoForMath(mm, t, options));
                        if ((RelByte(pw) & 0x30) == 0x30)
                        {
                            // A short bracketed term keeps its brackets tight.
                            if (t == 14 && (mm == 3 || mm == 4) && o2 >= 0 && m2 == 13)
                            {
                                RelClear(pw, 0x20);
                                RelClear(rel[o2], 0x20);
                            }
                            else if (mm == t)
                                RelClear(pw, 0x20);
                        }
                    }
                }
                else
                    RelOr(pw, textPairs[mm][t]);
                // Without branches: a space is too common a character to guess.
                const DWORD spaceRun = (DWORD)((c == 32) & (l == 32)) * 0x40;
                RelOr(pw, spaceRun);
                RelOr(w, spaceRun);
                if (c == u'(' && l >= u'a' && l <= u'z') RelClear(pw, 0x03);
            }
            else if ((kind == ES_FONT_KIND_MATH && kk.IsTail(c)) || (g == ES_FONT_KIND_MATH && kk.IsHead(l)))
                RelSet(pw, 0x21);
            else
                RelOr(pw, RelKindBoundary(mm, t));
            if (mm == 8 || mm == 12 || t == 9 || t == 10)
            {
                RelClear(pw, 0x03);
                if (c == l) RelOr(pw, 0x02);
            }
            // The two halves of a surrogate pair are one character: no break of any kind.
            if (l >= 0xD800 && l <= 0xDBFF && c >= 0xDC00 && c <= 0xDFFF) RelClear(pw, 0x03);
        }
        if (o >= 0) rel[o] = prevWord;
        prevWord = w;
        o2 = o;
        l2 = l;
        m2 = m;
        g2 = g;
        o = i;
        l = c;
        m = t;
        g = kind;
    }
    if (o >= 0) rel[o] = prevWord;
    if (anchors) m_wState |= ES_TS_HAS_ANCHORS;
    OnContentChanged();
    // OnContentChanged marks the relations stale; the words were just made.
    m_wState |= ES_TS_RELATION_VALID;
    return 0x8000 | ((choices || anchors) ? 1u : 0u);
}
