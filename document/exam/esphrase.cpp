// A phrase's record in the dictionaries, its archive form, its marked text and its key search.
// Records come from files: every count is checked against the record before it is read.
#include "document/exam/esphrase.h"
#include <cstring>
#include "base/zarchive.h"
#include "document/exam/esdictmanager.h"

namespace
{
// A bounded reader over one record.
struct RecordReader
{
    // Borrowed, so the record must outlive the reader.
    const BYTE* p;
    int length;
    int at = 0;
    int Byte(BYTE& v)
    {
        if (at + 1 > length) return 0;
        v = p[at++];
        return 1;
    }
    int Word(WORD& v)
    {
        if (at + 2 > length) return 0;
        v = (WORD)(p[at] | (p[at + 1] << 8));
        at += 2;
        return 1;
    }
    int Float(float& v)
    {
        if (at + 4 > length) return 0;
        std::memcpy(&v, p + at, 4);
        at += 4;
        return 1;
    }
    // BYTE n, n units and the WORD terminator.
    int String(zwstr& out)
    {
        BYTE n = 0;
        // The count byte alone proves nothing: the units and the terminator must fit as well. With
        // n = 2 six more bytes are needed, so a record with only five left is refused before a
        // unit is read.
        if (!Byte(n) || at + 2 * n + 2 > length) return 0;
        std::u16string text;
        for (int i = 0; i < n; ++i)
            text.push_back((char16_t)(p[at + 2 * i] | (p[at + 2 * i + 1] << 8)));
        at += 2 * n + 2;
        out = text;
        return 1;
    }
};

// The digit's value, 0 to 15, or -1, which ends the digit run in CheckText.
int HexValue(WCHAR c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}
} // namespace

void esPhrase::ResetText(const WCHAR* text)
{
    m_strMarked = text;
    m_strText = text;
    m_strKey = text;
}

int esPhrase::SetData(const BYTE* record, int length, const esFontManager* fonts)
{
    if (!record || length < 1) return 0;
    RecordReader r{record, length};
    BYTE flags = 0, font = 0;
    WORD word = 0, fontIndex = 0;
    float factor = 1.0f;
    // Everything is decoded into locals first, because any later read may still fail and the
    // fields must then keep their old values.
    zwstr text, marked, face;
    if (!r.Byte(flags) || !r.String(text)) return 0;
    if (flags & 0x01)
    {
        if (!r.String(marked)) return 0;
    }
    else
        marked = text;
    // The optional parts follow in the order of their flag bits, the same order GetData writes
    // them in. A part left out keeps the local's initial value: word 0, factor 1.0, style and face
    // kind 0.
    if ((flags & 0x02) && !r.Word(word)) return 0;
    if ((flags & 0x04) && !r.Float(factor)) return 0;
    if ((flags & 0x08) && !r.Byte(font)) return 0;
    if (flags & 0x10)
    {
        if (!r.Word(fontIndex)) return 0;
        // Without a font manager, or without a name for the index, the face ends up empty and the
        // record still loads with its face kind.
        const WCHAR* name = fonts ? fonts->GetFont(fontIndex) : nullptr;
        if (name) face = name;
    }
    m_strText = text;
    m_strMarked = marked;
    m_wFlags = word;
    m_fSize = factor;
    // The high four bits are the style and the low four the face kind: 0x21 gives style 2 and kind
    // 1.
    m_byStyle = (BYTE)(font >> 4);
    m_byFaceKind = (BYTE)(font & 0x0F);
    m_strFace = face;
    m_dwSpare = 0;
    return 1;
}

int esPhrase::GetData(zArchive& out, WORD fontIndex) const
{
    // Both lengths are tested before the first byte goes out. WriteString would refuse a long text
    // too, but by then the flags byte would already be in the archive.
    if (!out.IsStoring() || m_strText.GetLength() > kMaxTextUnits || m_strMarked.GetLength() > kMaxTextUnits) return 0;
    BYTE flags = 0;
    const int markedDiffers = m_strMarked.Compare(m_strText.GetString()) != 0;
    if (markedDiffers) flags |= 0x01;
    if (m_wFlags) flags |= 0x02;
    // The factor is written only beside a non-zero word and when above 1.0; in the other cases
    // SetData sets it to 1.0.
    if (m_wFlags && m_fSize > 1.0f) flags |= 0x04;
    if (m_byStyle || m_byFaceKind) flags |= 0x08;
    if (m_byFaceKind == ES_PHRASE_FACE_NAMED) flags |= 0x10;
    out.WriteByte(flags);
    WriteString(out, m_strText.GetString());
    if (flags & 0x01) WriteString(out, m_strMarked.GetString());
    if (flags & 0x02) out.WriteWord(m_wFlags);
    if (flags & 0x04) out.WriteFloat(m_fSize);
    if (flags & 0x08) out.WriteByte((BYTE)((m_byStyle << 4) | (m_byFaceKind & 0x0F)));
    if (flags & 0x10) out.WriteWord(fontIndex);
    return 1;
}

int esPhrase::IsSimpleWord() const
{
    return m_strKey.Compare(m_strText.GetString()) == 0 && m_strText.Compare(m_strMarked.GetString()) == 0 && m_byStyle == 0 &&
           m_byFaceKind == 0 && m_wFlags == 0;
}

int esPhrase::CheckText()
{
    const int n = m_strMarked.GetLength();
    const WCHAR* m = m_strMarked.GetString();
    zwstr text;
    for (int i = 0; i < n;)
    {
        const WCHAR c = m[i];
        // The text is emptied here, so a caller gets no half-decoded result along with the
        // position.
        if (c < 0x20)
        {
            m_strText.Empty();
            return i;
        }
        if (c == u'[')
        {
            int j = i + 1, code = 0;
            // Takes up to four hex digits after the bracket: "[41]" gives 4 * 16 + 1 = 65, the
            // letter 'A'.
            while (j < n && j - i - 1 < 4 && HexValue(m[j]) >= 0)
                code = code * 16 + HexValue(m[j++]);
            // Without a digit, without the closing bracket, or with a code up to 0x20, the bracket
            // counts as an ordinary character. "[20]" therefore stays as four characters, and a
            // control code cannot enter through the brackets.
            if (j > i + 1 && j < n && m[j] == u']' && code > 0x20)
            {
                text.Append((WCHAR)code);
                i = j + 1;
                continue;
            }
        }
        text.Append(c);
        ++i;
    }
    m_strText = text;
    return -1;
}

void esPhrase::Copy(const esPhrase* other)
{
    if (!other || other == this) return;
    m_strFace = other->m_strFace;
    m_strText = other->m_strText;
    m_strMarked = other->m_strMarked;
    m_strKey = other->m_strKey;
    m_byStyle = other->m_byStyle;
    m_byFaceKind = other->m_byFaceKind;
    m_wFlags = other->m_wFlags;
    m_fSize = other->m_fSize;
}

void esPhrase::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        // The loading branch reads in this same order; a field added or moved on one side must
        // change on the other.
        ar << m_strKey << m_strText << m_strMarked << m_strFace;
        ar.WriteByte(m_byStyle);
        ar.WriteWord(m_wFlags);
        ar.WriteFloat(m_fSize);
        ar.WriteByte(m_byFaceKind);
        ar.WriteByte(0);
        return;
    }
    ar >> m_strKey >> m_strText >> m_strMarked >> m_strFace;
    m_byStyle = ar.ReadByte();
    m_wFlags = ar.ReadWord();
    ar >> m_fSize;
    m_byFaceKind = ar.ReadByte();
    // Reads past the zero byte that ends the stored form, leaving the archive at whatever follows
    // the phrase.
    ar.ReadByte();
}

int esPhrase::Find(const WCHAR* text, int pos) const
{
    const int k = m_strKey.GetLength();
    if (!text || k == 0) return -1;
    const std::u16string haystack(text), key(m_strKey.GetString(), (size_t)k);
    // The search resumes one unit further on, not a key length, so overlapping occurrences count.
    // Key "aa" in "aaa" with pos 2: the match at 0 covers 0 and 1, the next at 1 covers pos, and 1
    // is returned.
    for (size_t at = haystack.find(key); at != std::u16string::npos; at = haystack.find(key, at + 1))
    {
        const int start = (int)at;
        // Starts only grow, so once one lies beyond pos no later occurrence can cover it.
        if (start > pos) return -1;
        if (pos < start + k) return start;
    }
    return -1;
}

int esPhrase::WriteString(zArchive& ar, const WCHAR* text)
{
    // Null is written like an empty text: count 0 and the terminator, three bytes.
    const int n = text ? (int)std::char_traits<char16_t>::length(text) : 0;
    if (n > kMaxTextUnits) return 0;
    ar.WriteByte((BYTE)n);
    for (int i = 0; i < n; ++i)
        ar.WriteWord((WORD)text[i]);
    ar.WriteWord(0);
    return 1;
}

void esPhrase::ReadString(zArchive& ar, zwstr& out)
{
    const int n = ar.ReadByte();
    std::u16string text;
    for (int i = 0; i < n; ++i)
        text.push_back((char16_t)ar.ReadWord());
    // The terminator is consumed but not checked; leaving it would shift every later read by two
    // bytes.
    ar.ReadWord();
    out = text;
}
