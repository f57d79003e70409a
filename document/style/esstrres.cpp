// The string resource's copies and equality.
#include "document/style/esstrres.h"
#include <cstring>
#include <string>
#include "base/zarchive.h"
#include "document/style/esstylelist.h"

// Keeps length-counted UTF-16 strings and the sheet that lists them under 16-bit indexes. IsEqual
// and Serialize go by the held length and not by a terminator, so an embedded zero is compared and
// stored like any other unit. Strings read back pass through GetIndex and may share an entry,
// while Append adds without a search.
esStrRes::esStrRes(const WCHAR* text) : m_strText(text) {}

esStrRes::esStrRes(const WCHAR* text, int length) : m_wIndex(0)
{
    if (text && length > 0) m_strText.SetString(text, length);
}

esStrRes* esStrRes::Clone() const
{
    return esCopyOutOfList(*this);
}

int esStrRes::IsEqual(const esStrRes* other) const
{
    if (!other || GetLength() != other->GetLength()) return 0;
    // The lengths are equal by now, so one byte count fits both buffers; two empty strings compare
    // zero bytes and are equal.
    return std::memcmp((const WCHAR*)m_strText, (const WCHAR*)other->m_strText, (size_t)GetLength() * sizeof(WCHAR)) == 0;
}

int esStrRes::IsEqualString(const WCHAR* text) const
{
    return m_strText == text;
}

WCHAR* esStrRes::Reset(const WCHAR* text)
{
    const int length = GetLength();
    // The old text is copied before the assignment below replaces it. The extra unit holds the
    // terminator, so even an empty text yields a buffer the caller can read and delete.
    WCHAR* previous = new WCHAR[length + 1];
    if (length) std::memcpy(previous, (const WCHAR*)m_strText, (size_t)length * sizeof(WCHAR));
    previous[length] = 0;
    m_strText = text ? text : u"";
    return previous;
}

void esStrRes::Serialize(zArchive& ar, esStyleSheet*, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteDWord((DWORD)GetLength());
        ar.WriteWord(m_wIndex);
        const WCHAR* text = m_strText;
        for (int i = 0; i < GetLength(); i++)
            ar.WriteWord(text[i]);
        return;
    }
    const DWORD length = ar.ReadDWord();
    const WORD index = ar.ReadWord();
    // Twice 0x3FFFFFFF is 0x7FFFFFFE, so the byte size of an accepted length still fits a signed
    // 32-bit number.
    if (length > 0x3FFFFFFF) zApiThrowMemoryException();
    // In pieces, so that a length the data cannot hold fails at its end, not at an allocation.
    std::u16string text;
    WCHAR chunk[2048];
    for (DWORD done = 0; done < length;)
    {
        // A length of 5000 is read as 2048, 2048 and 904 units.
        const DWORD n = length - done < 2048 ? length - done : 2048;
        if (ar.Read(chunk, n * sizeof(WCHAR)) != (LONG)(n * sizeof(WCHAR))) zApiThrowMemoryException();
        text.append(chunk, n);
        done += n;
    }
    // Set only after the last piece has arrived: a short read raises earlier and leaves the old
    // index and text in place.
    m_wIndex = index;
    m_strText.SetString(text.data(), (int)text.size());
}

esStringSheet::esStringSheet(esStyleSheet* owner) : esRecordSheet(owner)
{
    Add(new esStrRes(u""));
}

const WCHAR* esStringSheet::GetText(int index) const
{
    const esStrRes* text = (*this)[index];
    return text ? text->GetText() : nullptr;
}

WORD esStringSheet::Append(esStrRes* text)
{
    if (!text) return 0xFFFF;
    const int index = Add(text);
    return index < 0 ? 0xFFFF : (WORD)index;
}

void esStringSheet::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        WriteUsed(ar, sheet, flags);
        return;
    }
    // The first callback makes a blank string for the reader to fill, the second files it and
    // answers the index it has from now on.
    ReadUsed(
        ar, sheet, flags, [](zArchive&) { return new esStrRes(); },
        [this](esStrRes* text) {
            // Equal names stored under two indexes become one entry.
            text->m_wIndex = 0xFFFF;
            return GetIndex(text);
        });
}
